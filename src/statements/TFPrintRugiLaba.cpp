/*
 * Prints the profit and loss statement from a format file that describes its lines. btnFormatClick
 * reads and checks that file with the code lengths from the database; btnCetakClick then runs the
 * parsed lines for the chosen date and previews the rows. The format is read again for each print,
 * so an edited file takes effect without reopening the window.
 */
#include "statements/TFPrintRugiLaba.h"
#include <QCoreApplication>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include "app/Laporan.h"
#include "app/Umum.h"
#include "app/dm.h"
#include "ledger/LedgerUi.h"
#include "platform/Dialogs.h"
#include "platform/JagaDb.h"
#include "statements/TFQrPrintRugiLaba.h"

TFPrintRugiLaba::TFPrintRugiLaba(QWidget *parent) : TFMasterPrint(parent) {
    setObjectName(QStringLiteral("FPrintRugiLaba"));
    setWindowTitle(QStringLiteral("Cetak Laba Rugi"));
    lblForm->setText(QStringLiteral("Cetak Laba Rugi"));
    dbTanggal = LedgerUi::tanggal(pnlIsi, QStringLiteral("dbTanggal"), tanggalKerja());
    formIsi->addRow(QStringLiteral("Tanggal"), dbTanggal);
    connect(btnCetak, &QPushButton::clicked, this, &TFPrintRugiLaba::btnCetakClick);
    FormShow();
}

void TFPrintRugiLaba::FormShow() {
    dbTanggal->setDate(tanggalKerja());
    dbTanggal->setFocus();
}

// Returns true only when the file was read and parsed without errors. The two outputs are written
// just before that, so after a false return they still hold the caller's values.
bool TFPrintRugiLaba::btnFormatClick(QList<RugiLaba::Baris> *baris, int *panjangKode) {
    const QString program = QCoreApplication::applicationDirPath();
    const QString path = RugiLaba::fileBaca(program);
    QFile f(path);
    // An empty path is tested first, so open is not tried on it; a file that cannot be opened
    // gives the same message as one that was not found.
    if (path.isEmpty() || !f.open(QIODevice::ReadOnly)) {
        Dialogs::error(RugiLaba::pesanTidakAda(program));
        return false;
    }
    RugiLaba::Konfigurasi k;
    if (!jagaDb([&] { k = RugiLaba::bacaKonfigurasi(Dmodul()->dbVyx()); })) return false;
    // The code lengths are needed to parse the file, hence the database read before it.
    const RugiLaba::Format fmt = RugiLaba::baca(f.readAll(), k.panjangKode, k.panjangSub);
    if (!fmt.salah.isEmpty()) {
        Dialogs::error(RugiLaba::pesanSalah(path, fmt.salah));
        return false;
    }
    *baris = fmt.baris;
    *panjangKode = k.panjangKode;
    return true;
}

void TFPrintRugiLaba::btnCetakClick() {
    Laporan::CetakGuard guard(btnCetak);
    QList<RugiLaba::Baris> baris;
    // The 3 is a starting value that btnFormatClick replaces on success, so it does not reach
    // jalankan.
    int k = 3;
    if (!btnFormatClick(&baris, &k)) return;
    const QDate tanggal = dbTanggal->date();
    QList<RugiLaba::Cetak> rows;
    if (!jagaDb([&] { rows = RugiLaba::jalankan(Dmodul()->dbVyx(), tanggal, baris, k); })) return;
    TFQrPrintRugiLaba page(this);
    page.setJudul(QStringLiteral("PERHITUNGAN LABA RUGI"),
                  QStringLiteral("Per ") + FormatTanggal(tanggal, QStringLiteral("dd-mmmm-yyyy")));
    const Laporan::TandaTangan t = Laporan::bacaTandaTangan(QStringLiteral("JbtRugiLaba"), QStringLiteral("NmRugiLaba"));
    page.setTandaTangan(Laporan::tempatTanggal(t.kota, tanggal, QStringLiteral("dd-mmmm-yyyy")), t.jabatan, t.nama);
    page.setRows(rows);
    page.Preview(this);
}
