/*
 * Prints the list of deposits, either account by account with subtotals per product or as one line
 * per product. The radio buttons choose the form, and that one choice selects the query, the
 * layout and the title together. The account range applies to both forms, the sort order to the
 * detailed one alone. report() and the two layouts are independent of the window's state.
 */
#include "deposits/TFPrintDaftarNominatifDep.h"
#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include "app/Laporan.h"
#include "app/dm.h"
#include "platform/JagaDb.h"
#include "platform/report/LayoutBuilder.h"

namespace LD = LaporanSimpBerjangka;

TFPrintDaftarNominatifDep::TFPrintDaftarNominatifDep(QWidget *parent)
    : LapDepositoForm(QStringLiteral("FPrintDaftarNominatifDep"), QStringLiteral("Daftar Nominatif Simpanan Berjangka"),
                      parent) {
    tambahRekening();
    // Both buttons have pnlIsi as parent, and Qt makes radio buttons of the same parent exclusive,
    // so no button group is needed.
    rbDetail = new QRadioButton(QStringLiteral("Detail"), pnlIsi);
    rbSummary = new QRadioButton(QStringLiteral("Summary"), pnlIsi);
    auto *h = new QHBoxLayout;
    h->addWidget(rbDetail);
    h->addWidget(rbSummary);
    h->addStretch(1);
    formIsi->addRow(QStringLiteral("Laporan"), h);
    // Each caption is paired with the order it stands for, so the entries can be rearranged
    // without touching the query; the first one is the default that FormShow selects.
    tambahUrut({{QStringLiteral("No. Rekening"), LD::Urutan::NoRekening},
                {QStringLiteral("Nama"), LD::Urutan::Nama},
                {QStringLiteral("Tgl Buka"), LD::Urutan::TglBuka},
                {QStringLiteral("Tgl J. Tempo"), LD::Urutan::TglJTempo},
                {QStringLiteral("No. Bilyet"), LD::Urutan::NoBilyet},
                {QStringLiteral("Bunga"), LD::Urutan::Bunga},
                {QStringLiteral("Nominal"), LD::Urutan::Nominal}});
    connect(btnCetak, &QPushButton::clicked, this, &TFPrintDaftarNominatifDep::btnCetakClick);
    FormShow();
}

// Restores the defaults: detailed form, first sort order, focus on the first product field. It
// uses the radio buttons and dbUrut, so the constructor calls it after they are set up.
void TFPrintDaftarNominatifDep::FormShow() {
    isiBawaan();
    rbDetail->setChecked(true);
    dbUrut->setCurrentIndex(0);
    dbProduk1->setFocus();
}

rpt::Layout TFPrintDaftarNominatifDep::layoutDetail() {
    using rpt::Align;
    rpt::LayoutBuilder b(QStringLiteral("LapNominatifDepDetail"), QStringLiteral("Daftar Nominatif Simpanan Berjangka"));
    kepala(b, false);
    const QString grp = QStringLiteral("grpProduk");
    // Grouping goes by produk_id while the header prints nama_produk, so two products that share a
    // name still get separate subtotals.
    b.group(grp, {QStringLiteral("produk_id")});
    rpt::BandBuilder gh = b.groupHeader(grp, QStringLiteral("ppGroupHeaderBand1"), 7);
    gh.field(QStringLiteral("ppNamaProduk"), QStringLiteral("nama_produk"), 0.8, 1, 120, 5).font.bold = true;
    rpt::Table t = b.table({{QStringLiteral("NO. REK"), QStringLiteral("norek_dep"), 22},
                            {QStringLiteral("NO. REG"), QStringLiteral("anggota_id"), 14},
                            {QStringLiteral("NAMA"), QStringLiteral("nama"), 44},
                            {QStringLiteral("TGL BUKA"), QStringLiteral("tgl_buka"), 20, rpt::Date, Align::Center},
                            {QStringLiteral("TGL J. TEMPO"), QStringLiteral("tgl_jtempo"), 20, rpt::Date, Align::Center},
                            {QStringLiteral("NO. BILYET"), QStringLiteral("no_bilyet"), 20},
                            {QStringLiteral("BUNGA"), QStringLiteral("bunga_pa"), 14, QStringLiteral("#,##0.00"), Align::Right},
                            {QStringLiteral("NOMINAL"), QStringLiteral("nominal"), 30, rpt::Whole, Align::Right}});
    // The subtotal is tied to the product group. Its last argument gives it a name part of its
    // own, setting its element apart from the grand total over the same column below.
    b.totals(b.groupFooter(grp, QStringLiteral("ppGroupFooterBand1"), 7), t, QStringLiteral("Sub Total"),
             {QStringLiteral("nominal")}, grp, QStringLiteral("grp"));
    b.totals(b.band(rpt::BandKind::Summary, QStringLiteral("ppSummaryBand1"), 8), t, QStringLiteral("Grand Total"),
             {QStringLiteral("nominal")});
    b.footer(QStringLiteral("ppFooterBand1"));
    return b.take();
}

rpt::Layout TFPrintDaftarNominatifDep::layoutSummary() {
    using rpt::Align;
    rpt::LayoutBuilder b(QStringLiteral("LapNominatifDepSummary"), QStringLiteral("Daftar Nominatif Simpanan Berjangka"));
    kepala(b, false);
    // The first column names no field, so its number does not come from the rows. The other three
    // must be present in the summary query's result.
    rpt::Table t = b.table({{QStringLiteral("NO. "), {}, 12, {}, Align::Right, true, QStringLiteral("no")},
                            {QStringLiteral("NAMA PRODUK"), QStringLiteral("nama_produk"), 80},
                            {QStringLiteral("JUMLAH NASABAH"), QStringLiteral("jumlah"), 36, rpt::Whole, Align::Right},
                            {QStringLiteral("TOTAL"), QStringLiteral("total"), 50, rpt::Whole, Align::Right}});
    b.totals(b.band(rpt::BandKind::Summary, QStringLiteral("ppSummaryBand1"), 8), t, QStringLiteral("TOTAL"),
             {QStringLiteral("jumlah"), QStringLiteral("total")});
    b.footer(QStringLiteral("ppFooterBand1"));
    return b.take();
}

// The flag must match the query that produced the rows: the detailed layout reads columns such as
// norek_dep and nominal, the summary reads jumlah and total.
rpt::Report TFPrintDaftarNominatifDep::report(const LD::Rows &rows, bool detail) {
    rpt::Report r(detail ? layoutDetail() : layoutSummary());
    r.setData(rows);
    // The last argument is empty because the list has no period to print.
    isiKepala(r, detail ? QStringLiteral("DAFTAR NOMINATIF S. BERJANGKA - DETAIL")
                        : QStringLiteral("DAFTAR NOMINATIF S. BERJANGKA - SUMMARY"),
              QString());
    return r;
}

void TFPrintDaftarNominatifDep::btnCetakClick() {
    Laporan::CetakGuard guard(btnCetak);
    LD::Rows rows;
    // Read once and used for both the query and the report, so the rows and the layout agree.
    const bool detail = rbDetail->isChecked();
    if (!jagaDb([&] {
        // The summary has no sort argument, so the choice in dbUrut has no effect on it. If the
        // read fails, no preview opens.
        rows = detail ? LD::nominatifDetail(Dmodul()->dbVyx(), rekening1(), rekening2(), urutan())
                      : LD::nominatifSummary(Dmodul()->dbVyx(), rekening1(), rekening2());
    })) return;
    rpt::Report r = report(rows, detail);
    Laporan::pratinjau(this, r);
}
