#pragma once
// "Setting User": superusers add, change and delete the program's users.
#include <QWidget>

class LookupCombo;
class PasswordEdit;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class SqlRowsModel;

class TFUser : public QWidget {
    Q_OBJECT
public:
    explicit TFUser(QWidget *parent = nullptr);

    QLineEdit *dbUserId = nullptr;       // "User ID"; F1 or its button: TFlistUser
    QToolButton *btnUserId = nullptr;
    QLineEdit *dbNama = nullptr;         // "Nama User"
    PasswordEdit *dbPassword = nullptr;  // "Password"
    QLineEdit *dbIp = nullptr;           // "Ip Login"
    LookupCombo *cbHakakses = nullptr;   // "Level User"
    QLabel *lblKet_level = nullptr;
    QCheckBox *dbSuperUser = nullptr;    // "Super User"
    QPushButton *XPButton3 = nullptr;    // "&Hapus"
    QPushButton *btnSimpan = nullptr;    // "F9 - &Simpan"
    QPushButton *XPButton2 = nullptr;    // "F10 - &Keluar"
    SqlRowsModel *QLevel = nullptr;

    void FormShow();
    void dbUserIdCustomDlg();
    void dbUserIdKeyDown();
    void EditUser();
    void cbHakaksesCloseUp();
    void btnSimpanClick();
    void XPButton3Click();
    void XPButton2Click();

    // The id whose row the form shows (read by EditUser), empty for a new user.
    const QString &userDibaca() const { return dibaca_; }

protected:
    void showEvent(QShowEvent *e) override;

private:
    bool checkSuperUser();
    void kosongkan();
    QString dibaca_;
    bool shown_ = false;
};
