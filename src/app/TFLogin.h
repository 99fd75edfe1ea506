#pragma once
// The login dialog: user id, password and working date; checks the password
// and the workstation address and fills the logged-in user on the data
// module. TFUtama::SudahLogin tells the caller whether the login completed.
#include <QDialog>

class QLineEdit;
class QPushButton;
class DatePicker;
class PasswordEdit;

class TFLogin : public QDialog {
    Q_OBJECT
public:
    explicit TFLogin(QWidget *parent = nullptr);

    QLineEdit *dbNama = nullptr;
    PasswordEdit *dbPassword = nullptr;
    DatePicker *dbTanggal = nullptr;
    QPushButton *XPButton1 = nullptr;  // "&Login"
    QPushButton *XPButton2 = nullptr;  // "&Keluar"

    void FormShow();
    void dbTanggalChange();
    void XPButton1Click();
    void XPButton2Click();

protected:
    void keyPressEvent(QKeyEvent *e) override;  // FormKeyDown
    void showEvent(QShowEvent *e) override;
};
