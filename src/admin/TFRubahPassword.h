#pragma once
// "Rubah Password": the logged-in user changes their own password (and may
// correct their name).
#include <QWidget>

class PasswordEdit;
class QLineEdit;
class QPushButton;

class TFRubahPassword : public QWidget {
    Q_OBJECT
public:
    explicit TFRubahPassword(QWidget *parent = nullptr);

    QLineEdit *dbUserName = nullptr;        // "Nama"
    QLineEdit *dbUserId = nullptr;          // "User Id" (not editable)
    PasswordEdit *dbPasswordLama = nullptr;
    PasswordEdit *dbPasswordBaru = nullptr;
    PasswordEdit *dbUlangiPassword = nullptr;
    QPushButton *BtnSimpan = nullptr;       // "F9 - &Simpan"
    QPushButton *btnKeluar = nullptr;       // "F10 - &Keluar"

    void FormCreate();
    void dbUserIdKeyPress();
    void BtnSimpanClick();
    void btnKeluarClick();

private:
    void clearPasswords();
};
