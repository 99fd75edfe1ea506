#pragma once
// The base report dialog: a white form with the title label lblForm at the
// top left, a panel for the report's criteria, and the bottom panel with
// "F8 - &Cetak" (bound by each report) and "F10 - &Keluar". Enter and Esc
// move between the fields; F8 and F10 press the buttons.
//
//   class TFPrintPerkiraan : public TFMasterPrint {
//       TFPrintPerkiraan() {
//           dbTahun = new QDateEdit; formIsi->addRow("Tahun", dbTahun);
//           connect(btnCetak, &QPushButton::clicked, this, &TFPrintPerkiraan::btnCetakClick);
//       }
//   };
#include <QDialog>

class QFormLayout;
class QFrame;
class QLabel;
class QPushButton;
class EntryKeys;

class TFMasterPrint : public QDialog {
    Q_OBJECT
public:
    explicit TFMasterPrint(QWidget *parent = nullptr);

    QLabel *lblForm = nullptr;
    QWidget *pnlIsi = nullptr;        // the criteria of the report
    QFormLayout *formIsi = nullptr;   // its layout: caption, field
    QFrame *FlatPanel1 = nullptr;
    QPushButton *btnCetak = nullptr;
    QPushButton *btnKeluar = nullptr;
    EntryKeys *keys = nullptr;

    void btnKeluarClick();
};
