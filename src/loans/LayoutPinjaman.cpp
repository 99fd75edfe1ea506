/*
 * Builds the page layouts of the loan reports: headings, table columns, totals and footers,
 * without data. The analysis reports pass their columns to analisa, the two loan cards go through
 * kartu, and the later lists start with awal and add their own table and summary. A table is built
 * before its totals, because the totals row is placed from the table's columns. Column fields and
 * label names are plain strings, which the queries and the windows that fill a report must match
 * exactly.
 */
#include "loans/LayoutPinjaman.h"
#include "platform/report/LayoutBuilder.h"

using namespace rpt;

namespace {

// These are the names under which the heading lines of the analysis reports can be filled.
// jatuhTempo uses some of the same names for other lines.
HeadingNames kop() {
    HeadingNames n;
    n.company = QStringLiteral("lblNamaPt");
    n.address = QStringLiteral("lblAlamat");
    n.city = QStringLiteral("lblKota");
    n.title = QStringLiteral("lblJudul");
    n.period = QStringLiteral("lblPeriode");
    return n;
}

Layout analisa(const char *nama, const char *judul, const QList<Column> &kolom, const QStringList &total) {
    LayoutBuilder b(QString::fromLatin1(nama), QString::fromLatin1(judul));
    b.a4(true).margins(8, 10, 8, 10);
    b.layout().font.size = 7;
    // The title is written to the heading's fourth element, here and in the other builders, so
    // they depend on the order in which heading() creates its lines.
    b.heading(kop()).band().elements[3].text = QString::fromLatin1(judul);
    TableStyle gaya;
    gaya.headerHeight = 9;
    gaya.rowHeight = 4.5;
    Table t = b.table(kolom, gaya);
    // t carries the column positions, which puts each sum under the column whose field is listed
    // in total. A field in that list should also be a column of the table.
    b.totals(b.band(BandKind::Summary, QStringLiteral("SummaryBand"), 7), t, QStringLiteral("TOTAL"), total);
    b.footer();
    return b.take();
}

// The default width of 19 is chosen for tables with many amounts. A final total gets 21 from its
// caller, since it holds larger sums.
Column uang(const char *judul, const char *field, double w = 19) {
    return {QString::fromLatin1(judul), QString::fromLatin1(field), w, Whole, Align::Right};
}

}  // namespace

// The columns take 241 mm of the 281 that landscape A4 leaves between margins of 8: 68 for the
// first three, eight amounts of 19 and a total of 21. A new column has to fit in the remaining 40.
Layout LayoutPinjaman::posisiPiutangPeriode() {
    return analisa("LapPosisiPiutangPeriode", "LAPORAN SISA PINJAMAN",
                   {{QStringLiteral("NO."), {}, 8, {}, Align::Right, true},
                    {QStringLiteral("NO PK"), QStringLiteral("No_PK"), 22},
                    {QStringLiteral("NAMA"), QStringLiteral("NamaCust"), 38},
                    uang("SALDO AWAL\nPOKOK", "SaldoAwal"), uang("SALDO AWAL\nBUNGA", "SaldoAwalBunga"),
                    uang("PINJAMAN\nPOKOK", "PosisiHutang"), uang("PINJAMAN\nBUNGA", "PinjamanBunga"),
                    uang("PEMBAYARAN\nPOKOK", "Pembayaran"), uang("PEMBAYARAN\nBUNGA", "PembayaranBunga"),
                    uang("SO AKHIR\nPOKOK", "SOPOKOK"), uang("SO AKHIR\nBUNGA", "SOBUNGA"),
                    uang("SO AKHIR\nTOTAL", "Sisa", 21)},
                   {"SaldoAwal", "SaldoAwalBunga", "PosisiHutang", "PinjamanBunga", "Pembayaran", "PembayaranBunga",
                    "SOPOKOK", "SOBUNGA", "Sisa"});
}

// The fields have the same names as in posisiPiutangPeriode but hold age classes here: SaldoAwal
// is the principal older than 90 days, PosisiHutang that of 61 to 90, Pembayaran that of 31 to 60
// and SOPOKOK that of 0 to 30. The data must be filled by age, whatever the field names suggest.
Layout LayoutPinjaman::umurPiutang() {
    return analisa("LapUmurPiutang", "LAPORAN UMUR PIUTANG",
                   {{QStringLiteral("NO."), {}, 8, {}, Align::Right, true},
                    {QStringLiteral("NO PK"), QStringLiteral("No_PK"), 22},
                    {QStringLiteral("NAMA"), QStringLiteral("NamaCust"), 34},
                    {QStringLiteral("ANGS\nKE"), QStringLiteral("Angs_ke"), 9, {}, Align::Right},
                    uang("UMUR > 90\nPOKOK", "SaldoAwal", 18), uang("UMUR > 90\nBUNGA", "SaldoAwalBunga", 18),
                    uang("61 S/D 90\nPOKOK", "PosisiHutang", 18), uang("61 S/D 90\nBUNGA", "PinjamanBunga", 18),
                    uang("31 S/D 60\nPOKOK", "Pembayaran", 18), uang("31 S/D 60\nBUNGA", "PembayaranBunga", 18),
                    uang("00 S/D 30\nPOKOK", "SOPOKOK", 18), uang("00 S/D 30\nBUNGA", "SOBUNGA", 18),
                    uang("TOTAL", "Sisa", 21)},
                   {"SaldoAwal", "SaldoAwalBunga", "PosisiHutang", "PinjamanBunga", "Pembayaran", "PembayaranBunga",
                    "SOPOKOK", "SOBUNGA", "Sisa"});
}

// Each class of collectability has a column of its own, between the plafond and the remaining
// loan. ANGS_KE is a number too, but it is left out of the totals because a sum of instalment
// numbers means nothing.
Layout LayoutPinjaman::kolektabilitas() {
    return analisa("LapKolektabilitasPinjaman", "LAPORAN KOLEKTABILITAS PINJAMAN",
                   {{QStringLiteral("NO."), {}, 8, {}, Align::Right, true},
                    {QStringLiteral("NOREK"), QStringLiteral("NOREK_PINJ"), 18},
                    {QStringLiteral("NAMA"), QStringLiteral("NAMA"), 34},
                    {QStringLiteral("TANGGAL\nBUKA"), QStringLiteral("tgl_buka"), 17, Date, Align::Center},
                    uang("PLAFON", "PLAFON"),
                    {QStringLiteral("ANGS\nKE"), QStringLiteral("ANGS_KE"), 9, {}, Align::Right},
                    uang("LANCAR", "LANCAR"), uang("DLM\nPERHATIAN", "DLMPERHATIAN"), uang("KURANG\nLANCAR", "KRGLANCAR"),
                    uang("DIRAGUKAN", "DIRAGUKAN"), uang("MACET", "MACET"), uang("SISA\nPINJAMAN", "SISAPINJAMAN", 21)},
                   {"PLAFON", "LANCAR", "DLMPERHATIAN", "KRGLANCAR", "DIRAGUKAN", "MACET", "SISAPINJAMAN"});
}

Layout LayoutPinjaman::tagihanHarian() {
    LayoutBuilder b(QStringLiteral("LapTagihanHarianPinjaman"), QStringLiteral("DAFTAR TAGIHAN HARIAN"));
    b.a4(true).margins(6, 10, 6, 10);
    b.layout().font.size = 6.5;
    HeadingNames n = HeadingNames::reportBuilder();
    BandBuilder h = b.heading(n);
    h.band().elements[3].text = QStringLiteral("DAFTAR TAGIHAN HARIAN");
    // The heading is made taller for the filter and area labels, which start at 29 and end at
    // 33.5. They have no text here and are filled by name.
    h.height(40);
    h.label(QStringLiteral("lblFilter"), QString(), 0, 29, 140, 4.5);
    h.label(QStringLiteral("lblArea"), QString(), 140, 29, 140, 4.5);
    TableStyle gaya;
    gaya.headerHeight = 8;
    gaya.rowHeight = 4.2;
    // Eleven amounts have to share the page, so they are 16 wide: 176 for them and 77 for the
    // first five columns make 253 of the 285 mm available.
    auto u = [](const char *t, const char *f) {
        return Column{QString::fromLatin1(t), QString::fromLatin1(f), 16, Whole, Align::Right};
    };
    Table t = b.table({{QStringLiteral("No."), {}, 7, {}, Align::Right, true},
                       {QStringLiteral("Tgl. Angs."), QStringLiteral("tgl_angs"), 15, Date, Align::Center},
                       {QStringLiteral("No.Rek."), QStringLiteral("norek_pinj"), 16},
                       {QStringLiteral("Nama"), QStringLiteral("nama"), 33},
                       {QStringLiteral("Byr"), QStringLiteral("status_angs"), 6, {}, Align::Center},
                       u("Pokok", "pokok"), u("Bunga", "bunga"), u("Total Angs.", "total_angs"),
                       u("Baki Debet", "baki_debet"), u("Tot. Bunga", "total_bunga"), u("Pokok Byr", "pokok_byr"),
                       u("Bunga Byr", "bunga_byr"), u("Tungg Pok", "tungg_pokok"), u("Tungg Bng", "tungg_bunga"),
                       u("Lebih Pok", "lebih_pokok"), u("Lebih Bng", "lebih_bunga")},
                      gaya);
    b.group(QStringLiteral("grpRek"), {QStringLiteral("norek_pinj")});
    // The loan's own amounts once per loan: the window fills these labels
    // (the sums of the rows would count a loan once per billed row).
    BandBuilder s = b.band(BandKind::Summary, QStringLiteral("SummaryBand"), 7);
    // These three belong to the billed row itself, so adding up the rows is right for them.
    b.totals(s, t, QStringLiteral("TOTAL"), {"pokok", "bunga", "total_angs"});
    for (const char *f : {"pokok_byr", "bunga_byr", "tungg_pokok", "tungg_bunga", "lebih_pokok", "lebih_bunga"}) {
        // The position is looked up by field, so the label follows its column when the table is
        // rearranged. Every name in this list must stay a column of the table, because the index
        // is used directly.
        const int i = t.indexOf(QString::fromLatin1(f));
        // The label's name is "tot" plus the field, as in totpokok_byr, and the text must be set
        // under that name. It is inset by 0.8 on both sides, which leaves 14.4 of a 16 mm column.
        s.label(QStringLiteral("tot") + QString::fromLatin1(f), QString(), t.x[i] + 0.8, 1, t.columns[i].width - 1.6,
                gaya.rowHeight, Align::Right)
            .font.bold = true;
    }
    b.footer();
    return b.take();
}

namespace {
// nama serves as the layout's name, its description and the printed title. The two cards differ in
// orientation and columns alone.
Layout kartu(const char *nama, bool landscape, const QList<Column> &kolom) {
    LayoutBuilder b(QString::fromLatin1(nama), QString::fromLatin1(nama));
    b.a4(landscape).margins(8, 10, 8, 10);
    b.layout().font.size = 7.5;
    BandBuilder h = b.heading(HeadingNames::reportBuilder());
    h.band().elements[3].text = QString::fromLatin1(nama);
    const double w = b.contentWidth() / 2;
    // The heading lines take the first 30 and the loan's details seven rows of 4.5, 61.5 in all.
    // With two labels to a row there is room for 14, so a LabelKartu above that needs more height.
    h.height(30 + 4.5 * 7);
    // Labels fill the rows from left to right. For i = 5 the name is lblKartu6, in the right half,
    // at 30 + 2 x 4.5 = 39.
    for (int i = 0; i < LayoutPinjaman::LabelKartu; ++i)
        h.label(QStringLiteral("lblKartu%1").arg(i + 1), QString(), (i % 2) * w, 30 + (i / 2) * 4.5, w, 4.5);
    TableStyle gaya;
    gaya.rowHeight = 4.5;
    b.table(kolom, gaya);
    b.footer();
    return b.take();
}
Column kUang(const char *t, const char *f) { return {QString::fromLatin1(t), QString::fromLatin1(f), 24, Whole, Align::Right}; }
}  // namespace

// The fields are the columns of KartuPinjaman::jadwal. TGL_ANGS is the due date and TGL_TRANS the
// day of payment. The widths add up to 208, more than a portrait page holds between these margins,
// hence landscape.
Layout LayoutPinjaman::kartuPinjaman() {
    return kartu("KARTU PINJAMAN", true,
                 {{QStringLiteral("NO."), {}, 10, {}, Align::Right, true},
                  {QStringLiteral("TGL ANGS."), QStringLiteral("TGL_ANGS"), 22, Date, Align::Center},
                  {QStringLiteral("TGL_BAYAR"), QStringLiteral("TGL_TRANS"), 22, Date, Align::Center},
                  kUang("POKOK", "POKOK"), kUang("BUNGA", "BUNGA"), kUang("TOTAL ANGS", "TOTAL_ANGS"),
                  kUang("Sisa", "BAKI_DEBET"), kUang("TOTAL BUNGA", "TOTAL_BUNGA"),
                  {QStringLiteral("BYR"), QStringLiteral("STATUS_ANGS"), 10, {}, Align::Center},
                  {QStringLiteral("AO"), QStringLiteral("AO"), 24}});
}

// The fields are the aliases of KartuPinjaman::realisasi, so the date column shows when a payment
// was made although its field is TGL_ANGS. At 152 of 194 mm the table fits a portrait page.
Layout LayoutPinjaman::realisasiAngsuran() {
    return kartu("REALISASI ANGSURAN", false,
                 {{QStringLiteral("NO."), {}, 10, {}, Align::Right, true},
                  {QStringLiteral("TGL ANGS."), QStringLiteral("TGL_ANGS"), 22, Date, Align::Center},
                  kUang("POKOK", "POKOK"), kUang("BUNGA", "BUNGA"), kUang("TOTAL ANGS", "TOTAL_ANGS"),
                  kUang("BAKI DEBET", "BAKI_DEBET"), kUang("TOTAL BUNGA", "TOTAL_BUNGA")});
}

namespace {
// For amounts: whole numbers, aligned right, 20 wide unless the caller says otherwise.
Column w(const char *t, const char *f, double width = 20) {
    return {QString::fromLatin1(t), QString::fromLatin1(f), width, Whole, Align::Right};
}
// For the remaining columns: text aligned left by default, with a mask and alignment for dates,
// counts and rates.
Column x(const char *t, const char *f, double width, const QString &mask = {}, Align a = Align::Left) {
    return {QString::fromLatin1(t), QString::fromLatin1(f), width, mask, a};
}
Column no() { return {QStringLiteral("NO."), {}, 8, {}, Align::Right, true}; }
// The page and its heading band, titled.
BandBuilder awal(LayoutBuilder &b, bool landscape, const char *judul, HeadingNames n = HeadingNames::reportBuilder()) {
    // The band is returned so that a caller can still add labels to the heading, as daftarPinjaman
    // does.
    b.a4(landscape).margins(8, 10, 8, 10);
    b.layout().font.size = 7;
    BandBuilder h = b.heading(n);
    h.band().elements[3].text = QString::fromLatin1(judul);
    return h;
}
}  // namespace

Layout LayoutPinjaman::daftarPinjaman() {
    LayoutBuilder b(QStringLiteral("lapdaftarpinjaman"), QStringLiteral("LAPORAN PINJAMAN"));
    // The chosen area's name under the period line (empty without one).
    BandBuilder h = awal(b, true, "LAPORAN PINJAMAN");
    // The area label runs from 28.5 to 33, so the band is set to 34 to keep it clear of the table.
    h.height(34);
    h.label(QStringLiteral("ppArea"), QString(), 0, 28.5, b.contentWidth(), 4.5, Align::Center);
    Table t = b.table({no(), x("Tanggal Buka", "TGL_BUKA", 20, QStringLiteral("dd-mmm-yyyy"), Align::Center),
                       x("NO. PK", "NO_PK", 24), x("NAMA", "NAMA", 36), x("ALAMAT", "ALAMAT", 40),
                       x("LAMA PIN", "JW", 12, {}, Align::Right), w("ANGS", "angsuran"), w("POKOK", "PLAFON"),
                       w("BUNGA", "TotBunga"), w("TOTAL ", "Total"), w("ADM", "BIAYA_ADM", 16),
                       w("MATERAI", "MATERAI", 16), x("AO", "AO", 20)});
    BandBuilder s = b.band(BandKind::Summary, QStringLiteral("SummaryBand"), 7);
    b.totals(s, t, QStringLiteral("GRAND TOTAL"), {"angsuran", "PLAFON", "TotBunga", "Total", "BIAYA_ADM"});
    // The sector block is a child of the summary band and follows the grand total. Its last row
    // starts at 6 + 5 x 4.5 = 28.5 and ends at 33, inside the height of 36.
    BandBuilder se = b.child(QStringLiteral("SummaryBand"), QStringLiteral("SektorBand"), 36);
    se.label(QStringLiteral("lblSektor"), QStringLiteral("TOTAL SEKTOR EKONOMI"), 0, 1, 60, 4.5).font.bold = true;
    // The order of the names is tied to the fields SE1 to SE6: the first name labels the sum of
    // SE1, the last that of SE6. Swapping two names without their fields would mislabel the sums.
    const char *nama[] = {"PERTANIAN", "PETERNAKAN", "PERDAGANGAN", "H. INDUSTRI", "JASA", "LAINNYA"};
    for (int i = 0; i < 6; ++i) {
        se.label(QStringLiteral("lblSE%1").arg(i + 1), QString::fromLatin1(nama[i]), 0, 6 + i * 4.5, 40, 4.5);
        // SE1 to SE6 are not columns of the table, but the data must still supply them in its rows
        // for these sums.
        se.sum(QStringLiteral("totSE%1").arg(i + 1), QStringLiteral("SE%1").arg(i + 1), 40, 6 + i * 4.5, 30, 4.5, Whole)
            .align = Align::Right;
    }
    b.footer();
    return b.take();
}

Layout LayoutPinjaman::mutasiHarian() {
    LayoutBuilder b(QStringLiteral("LapMutasiHarianPinjaman"), QStringLiteral("LAPORAN PEMBAYARAN"));
    awal(b, true, "LAPORAN PEMBAYARAN");
    Table t = b.table({no(), x("TANGGAL", "TGL_TRANS", 20, Date, Align::Center), x("NO PK", "NO_PK", 24),
                       x("NAMA", "NAMA", 40), x("NO KWITANSI", "NO_NOTA", 26), x("SND", "SANDI_TRANS_ID", 10),
                       x("JW", "JW", 10, {}, Align::Right), x("ANG KE", "ANGS_KE", 12, {}, Align::Right),
                       w("TOTAL\nBAYAR", "NOMINAL", 24), w("BUNGA", "ANGS_BUNGA", 24), w("POKOK\nANGSURAN", "ANGS_POKOK", 24),
                       x("AO", "AO", 20)});
    // The group is keyed on NOREK_PINJ while the table prints NO_PK, so the data needs both
    // fields.
    b.group(QStringLiteral("grpRek"), {QStringLiteral("NOREK_PINJ")});
    b.totals(b.band(BandKind::Summary, QStringLiteral("SummaryBand"), 7), t, QStringLiteral("GRAND TOTAL"),
             {"NOMINAL", "ANGS_BUNGA", "ANGS_POKOK"});
    b.footer();
    return b.take();
}

Layout LayoutPinjaman::jatuhTempo() {
    HeadingNames n;
    // The names sit one line lower than in kop: lblNamaPt is the first line there and the second
    // here, below lblGroupPt. Code that fills headings by name must know which set a layout uses.
    n.company = QStringLiteral("lblGroupPt");
    n.address = QStringLiteral("lblNamaPt");
    n.city = QStringLiteral("lblAlamatPt");
    n.title = QStringLiteral("lblJudul");
    n.period = QStringLiteral("lblTanggal");
    LayoutBuilder b(QStringLiteral("LapJatuhTempoPinjaman"), QStringLiteral("JATUH TEMPO PINJAMAN"));
    awal(b, true, "LAPORAN PINJAMAN JATUH TEMPO", n);
    // BUNGA has a mask with two decimals, since Whole would drop the fraction of a value such as
    // 1.25. It has no total, and neither does ANGS_KE.
    Table t = b.table({no(), x("NO. REKENING", "NOREK_PINJ", 22), x("NAMA", "NAMA", 44),
                       x("TGL BUKA", "TGL_BUKA", 20, Date, Align::Center),
                       x("TGL J.TEMPO", "TGL_JTEMPO", 20, Date, Align::Center), w("PLAFON", "PLAFON", 26),
                       w("BAKI DEBET", "BAKI_DEBET", 26), x("BUNGA", "BUNGA", 14, QStringLiteral("#,##0.00"), Align::Right),
                       x("ANGS KE", "ANGS_KE", 12, {}, Align::Right), w("NILAI ANGSURAN", "NilaiAngsuran", 26)});
    b.totals(b.band(BandKind::Summary, QStringLiteral("SummaryBand"), 7), t, QStringLiteral("TOTAL"),
             {"PLAFON", "BAKI_DEBET", "NilaiAngsuran"});
    b.footer();
    return b.take();
}

Layout LayoutPinjaman::pinjamanAnggota() {
    LayoutBuilder b(QStringLiteral("LapPinjamanAnggota"), QStringLiteral("PINJAMAN ANGGOTA"));
    awal(b, false, "PINJAMAN ANGGOTA");
    // The widths come to 182 of the 194 mm that portrait A4 leaves here, so 12 are left before a
    // new column would call for landscape or narrower ones.
    Table t = b.table({no(), x("NO. REG", "ANGGOTA_ID", 15), x("NAMA", "NAMA", 45),
                       x("TGL. BUKA", "TGL_BUKA", 18, Date, Align::Center),
                       x("TGL. JTEMPO", "TGL_JTEMPO", 18, Date, Align::Center), x("JW", "JW", 8, {}, Align::Right),
                       x("WAKTU", "waktu", 14), w("PLAFON", "PLAFON", 28), w("BAKI DEBET", "BAKI_DEBET", 28)});
    b.totals(b.band(BandKind::Summary, QStringLiteral("SummaryBand"), 7), t, QStringLiteral("TOTAL"),
             {"PLAFON", "BAKI_DEBET"});
    b.footer();
    return b.take();
}
