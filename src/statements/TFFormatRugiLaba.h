#pragma once
// Format Laporan Rugi Laba: the editor of the layout file "LapRugiLaba.txt".
// A missing file opens empty and the save creates it.
#include <QWidget>

class QPlainTextEdit;
class QPushButton;

class TFFormatRugiLaba : public QWidget {
    Q_OBJECT
public:
    explicit TFFormatRugiLaba(QWidget *parent = nullptr);
    void FormShow();
    void btnSimpanClick();

    QPlainTextEdit *ForRugiLaba = nullptr;
    QPushButton *btnSimpan = nullptr;
    QPushButton *btnKeluar = nullptr;
    // Where the text came from (empty: no file) and where a save goes.
    QString fileBaca, fileSimpan;

private:
    bool crlf_ = false;
};
