/*
 * Prints the ledger book for a range of dates and a range of accounts. The constructor builds two
 * from-to rows and fills both account combos from one shared model. Computing the balances and
 * printing are separate actions: btnHitungClick runs BalanceBuilder for the start date, while
 * btnCetakClick reads the rows through BukuBesar::rekap and passes them to a temporary page.
 */
#include "statements/TFPrintRekapBukuBesar.h"
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include "app/Laporan.h"
#include "app/dm.h"
#include "ledger/BalanceBuilder.h"
#include "ledger/LedgerUi.h"
#include "platform/Dialogs.h"
#include "platform/JagaDb.h"
#include "platform/LookupCombo.h"
#include "platform/SqlRowsModel.h"
#include "statements/BukuBesar.h"
#include "statements/TFQrPrintRekapBukuBesar.h"
#include "statements/TFPrintBukuBesarFilter.h"

TFPrintRekapBukuBesar::TFPrintRekapBukuBesar(QWidget *parent) : TFMasterPrint(parent) {
    setObjectName(QStringLiteral("FPrintRekapBukuBesar"));
    setWindowTitle(QStringLiteral("Cetak Buku Besar"));
    lblForm->setText(QStringLiteral("Cetak Buku Besar"));
    const QDate hariIni = tanggalKerja();
    // Puts two inputs on one form row with "s/d" between them. Adding them to the layout makes row
    // their parent, so they are deleted with it.
    auto pasang = [this](QWidget *a, QWidget *b) {
        auto *row = new QWidget(pnlIsi);
        auto *h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(a);
        h->addWidget(new QLabel(QStringLiteral("s/d"), row));
        h->addWidget(b);
        h->addStretch(1);
        return row;
    };
    dbTanggal1 = LedgerUi::tanggal(pnlIsi, QStringLiteral("dbTanggal1"), hariIni);
    dbTanggal2 = LedgerUi::tanggal(pnlIsi, QStringLiteral("dbTanggal2"), hariIni);
    formIsi->addRow(QStringLiteral("Tanggal"), pasang(dbTanggal1, dbTanggal2));
    perkiraan_ = new SqlRowsModel(this);
    dbPerk1 = new LookupCombo(pnlIsi);
    dbPerk1->setObjectName(QStringLiteral("dbPerk1"));
    dbPerk2 = new LookupCombo(pnlIsi);
    dbPerk2->setObjectName(QStringLiteral("dbPerk2"));
    formIsi->addRow(QStringLiteral("Kode Perkiraan"), pasang(dbPerk1, dbPerk2));
    btnHitung = WindowStyle::fieldButton(pnlIsi, QStringLiteral("btnHitung"), QStringLiteral("Hitung Saldo"));
    formIsi->addRow(QString(), btnHitung);
    btnCetak->setText(QStringLiteral("F8  - &Cetak"));
    // The accounts are loaded once, for the year of the work date; a failure here leaves the
    // window open with whatever the combos hold.
    jagaDb([&] { TFPrintBukuBesarFilter::isiPerkiraan(perkiraan_, dbPerk1, dbPerk2, hariIni.year()); });
    connect(btnHitung, &QPushButton::clicked, this, &TFPrintRekapBukuBesar::btnHitungClick);
    connect(btnCetak, &QPushButton::clicked, this, &TFPrintRekapBukuBesar::btnCetakClick);
    dbTanggal1->setFocus();
}

void TFPrintRekapBukuBesar::btnHitungClick() {
    jagaDb([&] {
        const QDate awal = dbTanggal1->date();
        // Thrown inside jagaDb so that an invalid date takes the same path as a database error,
        // before any balance is computed.
        if (!awal.isValid()) throw DbError(QStringLiteral("Tanggal tidak valid"));
        BalanceBuilder(Dmodul()->dbVyx()).HitungSaldoBukuBesar(awal);
    });
}

void TFPrintRekapBukuBesar::btnCetakClick() {
    Laporan::CetakGuard guard(btnCetak);
    QList<BukuBesarBaris> rows;
    // The criteria are read once, so the query and the period in the title use the same dates.
    const BukuBesar::Kriteria k{dbTanggal1->date(), dbTanggal2->date(), dbPerk1->text(), dbPerk2->text()};
    if (!jagaDb([&] { rows = BukuBesar::rekap(Dmodul()->dbVyx(), k); })) return;
    // An empty result ends in a warning, and no page is built.
    if (rows.isEmpty()) {
        Dialogs::warning(QStringLiteral("Tidak ada data ..!"));
        return;
    }
    TFQrPrintRekapBukuBesar page(this);
    const Laporan::TandaTangan t = Laporan::bacaTandaTangan(QStringLiteral("JbtBukuBesar"), QStringLiteral("NmBukuBesar"));
    // The signature carries the work date, not the end of the printed range.
    page.setTandaTangan(Laporan::tempatTanggal(t.kota, tanggalKerja()), t.jabatan, t.nama);
    page.setJudul(QStringLiteral("BUKU BESAR"), Laporan::periode(k.awal, k.akhir));
    page.setRows(rows);
    page.Preview(this);
}
