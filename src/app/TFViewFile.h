#pragma once
// A read-only viewer of a text file (the passbook preview).
#include <QDialog>
class QPlainTextEdit;
class QPushButton;

class TFViewFile : public QDialog {
    Q_OBJECT
public:
    explicit TFViewFile(QWidget *parent = nullptr);
    bool loadFile(const QString &path);
    QPlainTextEdit *memLaporan = nullptr;
    QPushButton *btnKeluar = nullptr;
    void btnKeluarClick() { close(); }
};
