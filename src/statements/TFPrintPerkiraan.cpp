/*
 * Prints the chart of accounts of one year. The dialog supplies the year, and its print handler
 * builds a temporary page, fills it with isi and previews it. The page fixes its columns in its
 * constructor and isi delivers rows under the same field names, so the two lists must agree.
 */
#include "statements/TFPrintPerkiraan.h"
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include "app/dm.h"
#include "ledger/LedgerUi.h"
#include "ledger/Perkiraan.h"
#include "platform/Db.h"
#include "platform/Dialogs.h"
#include "platform/JagaDb.h"
#include "app/Laporan.h"
#include "app/TFUtama.h"

TFQrPerkiraan::TFQrPerkiraan(QObject *owner) : TFQrMasterPrint(owner) {
    // The name column takes what the two fixed columns leave: a width of 190 would give it 190 -
    // 35 - 45 = 110.
    const double w = lebar();
    kolom({{QStringLiteral("KODE PERKIRAAN"), QStringLiteral("kode_perk"), 35},
           {QStringLiteral("NAMA PERKIRAAN"), QStringLiteral("nama_perk"), w - 35 - 45},
           {QStringLiteral("SALDO AWAL"), QStringLiteral("saldo_awal"), 45, rpt::Money, rpt::Align::Right}});
}

void TFQrPerkiraan::isi(int tahun) {
    auto rows = std::make_shared<rpt::MemoryRowSource>(
        QStringList{QStringLiteral("kode_perk"), QStringLiteral("nama_perk"), QStringLiteral("saldo_awal")});
    for (const Perkiraan::BarisCetak &b : Perkiraan::daftarCetak(Dmodul()->dbVyx(), tahun))
        rows->addRow({b.kodePerk, b.namaPerk, QVariant::fromValue(b.saldoAwal)});
    // QryMasterPrint and the report share one row source through the shared pointer.
    QryMasterPrint = rows;
    setData(rows);
}

TFPrintPerkiraan::TFPrintPerkiraan(QWidget *parent) : TFMasterPrint(parent) {
    setObjectName(QStringLiteral("FPrintPerkiraan"));
    setWindowTitle(QStringLiteral("Cetak Perkiraan"));
    lblForm->setText(QStringLiteral("Cetak Perkiraan"));
    dbTahun = LedgerUi::tahun(pnlIsi, QStringLiteral("dbTahun"), tanggalKerja());
    formIsi->addRow(QStringLiteral("Tahun"), dbTahun);
    connect(btnCetak, &QPushButton::clicked, this, &TFPrintPerkiraan::btnCetakClick);
    dbTahun->setFocus();
}

void TFPrintPerkiraan::btnCetakClick() {
    Laporan::CetakGuard guard(btnCetak);
    // The page is local to the lambda, so it is gone once Preview returns or an exception leaves
    // isi. Query and preview both run under jagaDb.
    jagaDb([&] {
        TFQrPerkiraan page(this);
        page.setJudul(QStringLiteral("MASTER PERKIRAAN"));
        page.setPeriodeVisible(false);
        page.setTandaTanganVisible(false);
        page.isi(dbTahun->date().year());
        page.Preview(this);
    });
}
