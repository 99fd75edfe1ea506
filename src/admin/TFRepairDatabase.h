#pragma once
// "Repair Database": checks and repairs every table with the stock
// mariadb-check, waiting for it without freezing, and shows what it said.
#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class TFRepairDatabase : public QDialog {
    Q_OBJECT
public:
    explicit TFRepairDatabase(QWidget *parent = nullptr);
    void FormShow();
    void btnProsesClick();
    void btnKeluarClick() { reject(); }

    QLabel *lblForm = nullptr;
    QPlainTextEdit *memoHasil = nullptr;
    QPushButton *btnProses = nullptr;
    QPushButton *btnKeluar = nullptr;
};
