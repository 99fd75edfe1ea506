/*
 * Keeps the widgets of the dialog as public pointers and the data of a run in private lists.
 * FormShow fills the lists, btnHapusClick shortens them and btnProsesClick works through them.
 */
#pragma once
// "Proses Replikasi": copies the changed rows of the replicated tables from
// the source database to the target (Replikasi), with the counts per table.
#include <QDialog>
#include "admin/Replikasi.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

class TFProsesReplikasi : public QDialog {
    Q_OBJECT
public:
    explicit TFProsesReplikasi(QWidget *parent = nullptr);
    ~TFProsesReplikasi() override;
    void FormShow();
    void btnConSourceClick();
    void btnConTargetClick();
    void btnProsesClick();
    void btnHapusClick();
    void Hapus1Click() { btnHapusClick(); }
    void btnCloseClick() { reject(); }

    QGroupBox *grpSource = nullptr, *grpTarget = nullptr;
    QLineEdit *dbHostSource = nullptr, *dbDatabaseSource = nullptr, *dbUserNameSource = nullptr;
    QLineEdit *dbHostTarget = nullptr, *dbDatabaseTarget = nullptr, *dbUserNameTarget = nullptr;
    QPushButton *btnConSource = nullptr, *btnConTarget = nullptr;
    QTableWidget *DBGrid1 = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QLabel *lblJmlRecord = nullptr, *lblTabel = nullptr, *lblNomor = nullptr;
    QPushButton *btnProses = nullptr, *btnHapus = nullptr, *btnClose = nullptr;

    // Fixed keys in Qt's global connection list; connect, btnProsesClick and the destructor have
    // to agree on them.
    static QString sourceName() { return QStringLiteral("replikasi-source"); }
    static QString targetName() { return QStringLiteral("replikasi-target"); }
    bool targetConnected() const { return targetConnected_; }
private:
    bool connect(const QString &name, QLineEdit *host, QLineEdit *database, QLineEdit *user);
    void tandai(QGroupBox *g, QPushButton *b);
    void isiGrid();
    QList<Replikasi::Kontrol> kontrol_;
    // Inserts first, updates second, at the same index as the entry in kontrol_.
    QList<std::pair<int, int>> jumlah_;
    // Set by btnConTargetClick once the target is open, cleared by FormShow.
    bool targetConnected_ = false;
};
