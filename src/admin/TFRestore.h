#pragma once
// "Restore": replays a backup file (plain or zlib) over the database, only
// for a superuser, after a question naming the database. The database is
// left as it was when the file is damaged or reaches outside it.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TFRestore : public QDialog {
    Q_OBJECT
public:
    explicit TFRestore(QWidget *parent = nullptr);
    void FormShow();
    void XPButton3Click();
    void btnProsesClick();
    void MyDumpRestoreProgress(double percent);
    void btnKeluarClick() { reject(); }

    QLabel *lblForm = nullptr;
    QLineEdit *Edit1 = nullptr;
    QPushButton *XPButton3 = nullptr;
    QLabel *Label2 = nullptr;
    QPushButton *btnProses = nullptr;
    QPushButton *btnKeluar = nullptr;
private:
    QString file_;  // chosen with Browse; a typed path is not used
};
