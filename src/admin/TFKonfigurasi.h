/*
 * Window class for one configuration record. Most edits are reached through field by column name,
 * so that loading, clearing and collecting are loops; the named pointers serve the special cases.
 * rules_ holds the checks and the database access.
 */
#pragma once
// "Setting Konfigurasi" (menu Master, Konfigurasi): the company, branch,
// signatories, code lengths and statement accounts of the configuration
// record.
#include <QHash>
#include <QWidget>
#include "admin/MKonfigurasi.h"

class EntryKeys;
class LookupCombo;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SqlRowsModel;

class TFKonfigurasi : public QWidget {
    Q_OBJECT
public:
    explicit TFKonfigurasi(QWidget *parent = nullptr);

    QHash<QString, QLineEdit *> field;     // column -> its edit
    QHash<QString, QLabel *> caption;      // column -> its label
    QLineEdit *wwNamaPT = nullptr;
    QLineEdit *DBAlamat = nullptr;
    QLineEdit *DbKota = nullptr;
    LookupCombo *dbCabang = nullptr;
    QLabel *lblNama_cabang = nullptr;
    QLineEdit *dbPanjangKodePerk = nullptr;
    QLineEdit *dbPanjangSubKodePerk = nullptr;
    // Holds the record id as text; empty when no record is shown.
    QLineEdit *DBidKon = nullptr;          // hidden
    SqlRowsModel *QCabang = nullptr;
    QPushButton *btnHapus = nullptr;
    QPushButton *btnSimpan = nullptr;
    QPushButton *btnKeluar = nullptr;

    void FormShow();
    void btnSimpanClick();
    void XPButton3Click();   // delete
    void dbCabangCloseUp(int row);
    void btnKeluarClick();

protected:
    void showEvent(QShowEvent *e) override;

private:
    bool komperatif() const;
    bool perubahanModal() const;
    void tampilkan(const MKonfigurasiData &d);
    void kosongkan();
    MKonfigurasiData isian() const;
    MKonfigurasi rules_;
    EntryKeys *keys_ = nullptr;
    // Name of the chosen branch, saved together with its code; it must change whenever dbCabang
    // does.
    QString namaCabang_;
    // Set at the first show, so that FormShow runs once from showEvent.
    bool shown_ = false;
};
