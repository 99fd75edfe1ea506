#pragma once
// "Back Up": the whole database into a script file of the Backup folder,
// named by the time the dialog opened and the typed note.
#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TFBackUP : public QDialog {
    Q_OBJECT
public:
    explicit TFBackUP(QWidget *parent = nullptr);
    void FormShow();
    void btnProsesClick();
    void MyDumpBackupProgress(double percent);
    void XPButton2Click() { reject(); }
    // The file of the last backup that succeeded.
    QString fileTerakhir() const { return file_; }

    QLabel *lblForm = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QLabel *Label1 = nullptr;
    QPushButton *btnProses = nullptr;
    QPushButton *XPButton2 = nullptr;
private:
    QString file_;
};
