/*
 * Previews the savings movements of a date range, narrowed by an account range and a range of
 * transaction codes. The base form supplies dates and accounts, and the constructor adds the two
 * code boxes, which FormShow fills from the database. btnCetakClick passes all three ranges to
 * LaporanTabungan::mutasiHarian, and report() puts the rows on the layout. The rows are grouped by
 * account only to tell where an account begins; there is no header or footer per account.
 */
#include "savings/TFPrintTransaksiTabungan.h"
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include "app/Laporan.h"
#include "platform/DatePicker.h"
#include "app/dm.h"
#include "platform/JagaDb.h"
#include "platform/report/LayoutBuilder.h"

TFPrintTransaksiTabungan::TFPrintTransaksiTabungan(QWidget *parent)
    : LapTabunganForm(QStringLiteral("FPrintTransaksiTabungan"), QStringLiteral("Laporan Mutasi Harian Tabungan"),
                      parent) {
    tambahTanggal();
    tambahRekening();
    dbSandi1 = new QComboBox(grpSetting);
    dbSandi1->setObjectName(QStringLiteral("dbSandi1"));
    dbSandi2 = new QComboBox(grpSetting);
    dbSandi2->setObjectName(QStringLiteral("dbSandi2"));
    auto *h = new QHBoxLayout;
    h->addWidget(dbSandi1);
    h->addWidget(new QLabel(QStringLiteral("s/d")));
    h->addWidget(dbSandi2);
    h->addStretch(1);
    // The cast is unchecked: it holds only while the base form gives grpSetting a QFormLayout, and
    // another layout type there would make this call undefined.
    static_cast<QFormLayout *>(grpSetting->layout())->addRow(QStringLiteral("Sandi"), h);
    connect(btnCetak, &QPushButton::clicked, this, &TFPrintTransaksiTabungan::btnCetakClick);
    // Must follow the creation of both code boxes, because FormShow clears and fills them.
    FormShow();
}

void TFPrintTransaksiTabungan::FormShow() {
    isiBawaan();
    QStringList sandi;
    // The result is not tested: after a failed query sandi is still empty, and the window opens
    // with empty code boxes.
    jagaDb([&] { sandi = LaporanTabungan::daftarSandi(Dmodul()->dbVyx()); });
    for (QComboBox *c : {dbSandi1, dbSandi2}) {
        // Cleared first, so that a repeated FormShow does not list the codes twice.
        c->clear();
        c->addItems(sandi);
    }
    dbSandi1->setCurrentIndex(sandi.isEmpty() ? -1 : 0);
    // The last code, so the default range runs over the full list: with 5 codes the boxes stand at
    // 0 and 4. An empty list gives -1, which is no selection.
    dbSandi2->setCurrentIndex(int(sandi.size()) - 1);
    dbTanggal1->setFocus();
}

rpt::Layout TFPrintTransaksiTabungan::layout() {
    using rpt::Align;
    rpt::LayoutBuilder b(QStringLiteral("LapMutasiHarianTabungan"), QStringLiteral("Laporan Mutasi Harian Tabungan"));
    b.a4(false);
    b.heading(rpt::HeadingNames::reportBuilder());
    b.group(QStringLiteral("grpRek"), {QStringLiteral("norek_simp")});
    // The titles follow the ledger side, not the field names: withdrawals (tarik) stand under
    // DEBET and deposits (setor) under KREDIT. The widths add up to 184.
    rpt::Table t = b.table({{QStringLiteral("NO. REK"), QStringLiteral("norek_simp"), 22},
                            {QStringLiteral("NAMA"), QStringLiteral("nama"), 40},
                            {QStringLiteral("TANGGAL"), QStringLiteral("tgl_trans"), 20, rpt::Date, Align::Center},
                            {QStringLiteral("SND"), QStringLiteral("sandi_trans_id"), 10, {}, Align::Center},
                            {QStringLiteral("NO NOTA"), QStringLiteral("no_nota"), 22},
                            {QStringLiteral("DEBET"), QStringLiteral("tarik"), 23, rpt::Whole, Align::Right},
                            {QStringLiteral("KREDIT"), QStringLiteral("setor"), 23, rpt::Whole, Align::Right},
                            {QStringLiteral("SALDO"), QStringLiteral("saldo"), 24, rpt::Whole, Align::Right}});
    // SALDO is left out, since balances of successive movements have no meaningful sum.
    b.totals(b.band(rpt::BandKind::Summary, QStringLiteral("ppSummaryBand1"), 8), t, QStringLiteral("TOTAL"),
             {QStringLiteral("tarik"), QStringLiteral("setor")});
    b.footer(QStringLiteral("ppFooterBand1"));
    return b.take();
}

rpt::Report TFPrintTransaksiTabungan::report(const LaporanTabungan::Rows &rows, const QDate &dari, const QDate &sampai) {
    rpt::Report r(layout());
    r.setData(rows);
    Laporan::isiKop(r);
    r.setLabel(QStringLiteral("ppJudul"), QStringLiteral("LAPORAN MUTASI HARIAN TABUNGAN"));
    r.setLabel(QStringLiteral("ppTanggal"), periodeTanggal(dari, sampai));
    // The account and the name on the first line of each account only.
    r.before(QStringLiteral("DetailBand"), [](rpt::Context &c) {
        // Set on each detail line, both ways: a field hidden on an account's second line has to be
        // shown again when the next account starts.
        const bool awal = c.isFirstInGroup(QStringLiteral("grpRek"));
        c.setVisible(QStringLiteral("norek_simp"), awal);
        c.setVisible(QStringLiteral("nama"), awal);
    });
    return r;
}

void TFPrintTransaksiTabungan::btnCetakClick() {
    Laporan::CetakGuard guard(btnCetak);
    LaporanTabungan::Rows rows;
    if (!dbTanggal1->terimaKetikan() || !dbTanggal2->terimaKetikan()) return;
    const QDate d1 = dbTanggal1->date(), d2 = dbTanggal2->date();
    if (!jagaDb([&] {
        // The codes go as the text of the boxes, which is empty when nothing is selected.
        rows = LaporanTabungan::mutasiHarian(Dmodul()->dbVyx(), d1, d2, rekening1(), rekening2(),
                                             dbSandi1->currentText(), dbSandi2->currentText());
    })) return;
    rpt::Report r = report(rows, d1, d2);
    Laporan::pratinjau(this, r);
}
