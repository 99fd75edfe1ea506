/*
 * Lays out the payment receipt and fills it from a KwitansiPinjaman. tataLetak places the
 * captions, the data fields and a number of labels left without text; tataLetakUlang takes that
 * layout and changes it for the reprint. laporan then supplies one data row for the fields and
 * sets the empty labels by name. The element and column names are therefore the link between the
 * layout and the filling, and a rename has to be made on both sides.
 */
#include "loans/KwitansiAngsuran.h"
#include "platform/report/LayoutBuilder.h"
#include "platform/report/RowSource.h"
#include "app/Umum.h"

namespace KwitansiAngsuran {

namespace {
// The part after the semicolon is the form for negative amounts: -1500 prints as (1,500).
const QString kUang = QStringLiteral("#,##0;(#,##0)");
}

rpt::Layout tataLetak() {
    rpt::LayoutBuilder b(NamaLayout, QStringLiteral("Kwitansi Angsuran"));
    b.paper(208.28, 139.7).margins(12.7, 6.35, 12.7, 6.35);
    // One title band holds the whole receipt. Its height of 126 fits the 127 left when the two
    // margins of 6.35 are taken from 139.7.
    rpt::BandBuilder h = b.band(rpt::BandKind::Title, QStringLiteral("HeaderBand"), 126);
    const double w = b.contentWidth();
    // The element is returned by reference, so the helper can wrap the call that creates a label.
    auto tebal = [](rpt::Element &e, double size = 0) -> rpt::Element & {
        e.font.bold = true;
        e.font.size = size;
        return e;
    };
    tebal(h.label(QStringLiteral("ppGroupPT"), {}, 0, 0, 120, 5));
    h.label(QStringLiteral("ppAlamat"), {}, 0, 5, 120, 5);
    // The label stays in the layout under its name but is not printed.
    h.label(QStringLiteral("ppCabang"), {}, 0, 10, 120, 5).visible = false;
    tebal(h.label(QStringLiteral("ppLabel1"), QStringLiteral("KWITANSI"), 0, 12, w, 7, rpt::Align::Center), 14);
    tebal(h.label(QStringLiteral("ppLabel11"), {}, 0, 19, w, 6, rpt::Align::Center), 11);
    h.hline(0, 26, w);

    // The member, left; the loan, right.
    struct Baris { const char *label; const char *nama; const char *kolom; const char *mask; };
    const Baris kiri[] = {{"Tanggal", "dbTgl_trans", "Tgl_trans", "dd mmm yyyy"},
                          {"No Reg.", "dbAnggota_id", "Anggota_id", ""},
                          {"Nama   :", "dbNama", "Nama", ""},
                          {"Alamat :", "dbAlamat", "Alamat", ""}};
    double y = 29;
    int n = 0;
    for (const Baris &r : kiri) {
        h.label(QStringLiteral("ppKiri%1").arg(++n), QString::fromLatin1(r.label), 0, y, 22, 5);
        h.field(QLatin1String(r.nama), QLatin1String(r.kolom), 24, y, 70, 5, QLatin1String(r.mask)).wordWrap = true;
        y += 5.5;
    }
    // The due date row reads Tgl_Buka with the mask "d", so it prints just the day of the month: a
    // loan opened on 17 March shows 17. This block's order also numbers the captions ppKanan1 to
    // ppKanan5, and tataLetakUlang looks up the fifth.
    const Baris kanan[] = {{"Angsuran Ke", "dbAngs_ke", "Angs_ke", ""},
                           {"Tanggal Pinjam", "dbTgl_Buka", "Tgl_Buka", "d mmm yyyy"},
                           {"Tanggal Tempo", "dbTgl_Tempo", "Tgl_Buka", "d"},
                           {"Jangka Waktu", "dbJW", "JW", ""},
                           {"Plafond", "dbPlafon", "Plafon", "#,##0;(#,##0)"}};
    // Both blocks start at 29 in steps of 5.5. The fifth row here begins at 51 and ends at 56,
    // above the amounts that start at 59.
    y = 29;
    n = 0;
    for (const Baris &r : kanan) {
        h.label(QStringLiteral("ppKanan%1").arg(++n), QString::fromLatin1(r.label), 100, y, 30, 5);
        h.field(QLatin1String(r.nama), QLatin1String(r.kolom), 132, y, 30, 5, QLatin1String(r.mask),
                QLatin1String(r.kolom) == QLatin1String("Plafon") ? rpt::Align::Right : rpt::Align::Left);
        y += 5.5;
    }
    h.label(QStringLiteral("ppBulan"), QStringLiteral("Bulan"), 145, 29, 15, 5);

    // The mask member is left empty because the loop below gives these fields kUang.
    const Baris uang[] = {{"Angsuran Pokok", "dbAngs_pokok", "Angs_pokok", ""},
                          {"Angsuran Bunga", "dbAngs_bunga", "Angs_bunga", ""},
                          {"Denda / Lain", "dbBiaya_denda", "Biaya_denda", ""},
                          {"Total Setoran", "dbTotal_setoran", "Total_setoran", ""}};
    y = 59;
    n = 0;
    for (const Baris &r : uang) {
        // n is raised here, before the caption is named, so the captions are ppUang1 to ppUang4
        // and the fourth row is the total, with a rule above it and bold type.
        const bool total = ++n == 4;
        if (total) h.hline(40, y - 0.5, 45);
        rpt::Element &l = h.label(QStringLiteral("ppUang%1").arg(n), QString::fromLatin1(r.label), 0, y, 38, 5);
        rpt::Element &f = h.field(QLatin1String(r.nama), QLatin1String(r.kolom), 40, y, 45, 5, kUang, rpt::Align::Right);
        if (total) {
            l.font.bold = true;
            f.font.bold = true;
        }
        y += 5.5;
    }
    // These two, like the other labels without text, are filled by laporan: the caption says what
    // kind of remainder is shown, and the value next to it arrives as formatted text.
    h.label(QStringLiteral("ppLabel8"), {}, 100, 59, 32, 5);
    h.label(QStringLiteral("lblsisaPokokBunga"), {}, 132, 59, 30, 5, rpt::Align::Right);

    h.label(QStringLiteral("ppLabelTerbilang"), QStringLiteral("Terbilang : "), 0, 84, 20, 5);
    rpt::Element &t = h.label(QStringLiteral("ppTerbilang"), {}, 20, 84, w - 20, 5);
    t.wordWrap = true;
    t.font.italic = true;
    h.label(QStringLiteral("ppLabelCatatan"), QStringLiteral("Catatan : "), 0, 97, 20, 5);
    h.label(QStringLiteral("ppCatatan1"), {}, 20, 97, 110, 5);
    h.label(QStringLiteral("ppCatatan2"), {}, 20, 102, 110, 5);
    h.label(QStringLiteral("ppLabelPetugas"), QStringLiteral("PETUGAS"), 135, 97, w - 135, 5, rpt::Align::Center);
    h.field(QStringLiteral("dbUserName"), QStringLiteral("UserName"), 135, 117, w - 135, 5, {}, rpt::Align::Center);
    return b.layout();
}

rpt::Layout tataLetakUlang() {
    rpt::Layout l = tataLetak();
    rpt::Band &h = l.bands.first();
    // ppKanan5 is the Plafond caption, named by the counter in tataLetak. Reordering the right
    // block there would rename a different caption here.
    h.element(QStringLiteral("ppKanan5"))->text = QStringLiteral("Plafon");
    // Where the receipt is paid: fixed text, a site's own layout file says its own.
    rpt::BandBuilder b(&l, 0);
    // b works on band 0 of l itself, so the label is added to the layout that is returned.
    b.label(QStringLiteral("ppLokasi"), QStringLiteral("Tempat Pembayaran : Kantor Koperasi"), 110, 0,
            l.page.contentWidth() - 110, 5, rpt::Align::Right);
    return l;
}

rpt::Report laporan(const KwitansiPinjaman &k, rpt::Layout layout) {
    auto rows = std::make_shared<rpt::MemoryRowSource>(QStringList{
        "Nama", "Alamat", "Anggota_id", "Tgl_trans", "Angs_ke", "Angs_pokok", "Angs_bunga", "Biaya_denda",
        "Total_setoran", "Plafon", "JW", "Tgl_Buka", "Tgl_Jtempo", "Baki_debet", "UserName", "NOREK_PINJ",
        "jns_pinj", "sisa_pinjaman"});
    auto angka = [](const Currency &c) { return QVariant::fromValue(c); };
    // The values are matched to the column list above by position, eighteen on each side, so a
    // change to one order needs the same change to the other. Some columns, such as NOREK_PINJ,
    // jns_pinj and sisa_pinjaman, have no field in the built-in layout; a site's own layout can
    // use them.
    rows->addRow({k.nama, k.alamat, k.anggotaId, k.tglTrans, k.angsKe, angka(k.angsPokok), angka(k.angsBunga),
                  angka(k.biayaDenda), angka(k.totalSetoran), angka(k.plafon), k.jw, k.tglBuka, k.tglJtempo,
                  angka(k.bakiDebet), k.userName, k.norek, k.jnsPinj, angka(k.sisaPinjaman)});
    rpt::Report r(std::move(layout));
    r.setData(rows);
    r.setLabel(QStringLiteral("ppGroupPT"), k.namaPerusahaan);
    r.setLabel(QStringLiteral("ppAlamat"), k.alamatKantor);
    r.setLabel(QStringLiteral("ppLabel11"), k.judul);
    r.setLabel(QStringLiteral("ppLabel8"), k.labelSisa);
    // The remainder is not a column of the row, so it is turned into text here, with no decimals.
    r.setLabel(QStringLiteral("lblsisaPokokBunga"), FormatAngka(k.sisa, 0, false));
    r.setLabel(QStringLiteral("ppTerbilang"), k.terbilang);
    r.setLabel(QStringLiteral("ppCatatan1"), k.catatan1);
    r.setLabel(QStringLiteral("ppCatatan2"), k.catatan2);
    return r;
}

}  // namespace KwitansiAngsuran
