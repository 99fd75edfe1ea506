/*
 * Turns one loan account and the typed salary figures into a printable report of two sections, a
 * loan application and a credit agreement. pinjaman() and penandatangan() read the database,
 * catatan() checks the input and adds up the totals, and laporan() puts the resulting record into
 * a one-row data source for a layout. tataLetak() builds that layout through Penulis and its
 * helpers, without any loan data. The two sides meet by name: the columns and the labels ending in
 * "1" and "2" must be spelled alike in laporan() and tataLetak().
 */
#include "loans/PerjanjianKredit.h"
#include <QSqlQuery>
#include <algorithm>
#include "platform/DateFormat.h"
#include "platform/Db.h"
#include "platform/report/LayoutBuilder.h"
#include "platform/report/RowSource.h"

PerjanjianKredit::PerjanjianKredit(QSqlDatabase db) : db_(db) {}

// The member and the area are LEFT JOINed, so a loan whose member or area row is missing is still
// found, with those texts empty and the birth date invalid. The values are read by position, 0 to
// 12: a column put into the middle of the SELECT shifts every index after it.
std::optional<PinjamanPK> PerjanjianKredit::pinjaman(const QString &norek) const {
    // The first schedule row by its number (the key's order), one row read.
    QSqlQuery q = Db::exec(
        db_,
        QStringLiteral("SELECT a.NOREK_PINJ, a.NO_PK, a.ANGGOTA_ID, b.nama, b.alamat, b.no_telp, b.tempat_lahir,"
                       " b.tgl_lahir, r.area, a.TGL_BUKA, a.PLAFON, a.JW,"
                       " (SELECT d.TOTAL_ANGS FROM tp_pinj_d d WHERE d.NOREK_PINJ = a.NOREK_PINJ"
                       "  ORDER BY d.NOMOR LIMIT 1)"
                       " FROM tp_pinj_m a LEFT JOIN tm_anggota b ON b.anggota_id = a.ANGGOTA_ID"
                       " LEFT JOIN tm_area r ON r.area_id = b.area_id"
                       " WHERE a.NOREK_PINJ = ?"),
        {norek});
    if (!q.next()) return std::nullopt;
    PinjamanPK p;
    p.norek = q.value(0).toString();
    p.noPK = q.value(1).toString();
    p.anggotaId = q.value(2).toString();
    p.nama = q.value(3).toString();
    p.alamat = q.value(4).toString();
    p.noTelp = q.value(5).toString();
    p.tempatLahir = q.value(6).toString();
    p.tglLahir = q.value(7).toDate();
    p.bagian = q.value(8).toString();
    p.tglBuka = q.value(9).toDate();
    p.plafon = Db::money(q.value(10));
    p.jw = q.value(11).toInt();
    // The subquery gives NULL when the loan has no schedule row. angsuran then stays empty and
    // prints blank, which keeps it apart from an instalment of 0.
    if (!q.value(12).isNull()) p.angsuran = Db::money(q.value(12));
    return p;
}

Penandatangan PerjanjianKredit::penandatangan() const {
    // Position alone decides which text is which: with a single row, its value goes to nama
    // whatever its subgroup is. The column groups is in backquotes because the word is reserved in
    // newer MySQL.
    QSqlQuery q = Db::exec(db_, QStringLiteral("SELECT nilaichar FROM tm_setupall WHERE `groups` = 'SettingCetakPK'"
                                               " ORDER BY subgroups LIMIT 2"));
    Penandatangan p;
    if (q.next()) p.nama = q.value(0).toString();
    if (q.next()) p.jabatan = q.value(0).toString();
    return p;
}

std::variant<CatatanPK, Refusal<FieldPK>> PerjanjianKredit::catatan(const std::optional<PinjamanPK> &pinjaman,
                                                                   const IsianPK &isian) {
    // Must come first, since the record below is filled from *pinjaman, which needs a value. The
    // field in a refusal tells the caller which input it concerns.
    if (!pinjaman) return Refusal<FieldPK>{pesanNoPK(), FieldPK::NoPK};
    // The order of the entries is the order of checking: with BRI and Dresk both negative, the
    // refusal names BRI. Each entry refers to the amount inside isian and does not copy it.
    const struct {
        const std::optional<Currency> &v;
        const char *caption;
        FieldPK field;
    } jumlah[] = {{isian.gajiBersih, "Gaji Bersih", FieldPK::GajiBersih}, {isian.bri, "BRI", FieldPK::BRI},
                  {isian.bJatim, "B. Jatim", FieldPK::BJatim},         {isian.potPajak, "Pot Pajak", FieldPK::PotPajak},
                  {isian.dresk, "Dresk", FieldPK::Dresk},               {isian.swKopkar, "SW. Kopkar", FieldPK::SWKopkar}};
    // An empty amount passes like 0 does; the typed texts (manager, jabatan, rencanaPenggunaan)
    // are not checked at all.
    for (const auto &j : jumlah)
        if (j.v && j.v->isNegative()) return Refusal<FieldPK>{pesanNegatif(QString::fromLatin1(j.caption)), j.field};
    CatatanPK c;
    c.pinjaman = *pinjaman;
    c.isian = isian;
    const Currency nol;
    // Empty amounts count as 0 here but stay empty in c.isian, so they still print blank. With BRI
    // 1,000,000, Pot Pajak 250,000 and the rest empty, the total is 1,250,000. The instalment of
    // this loan is not among the deductions.
    c.totalPotongan = isian.bri.value_or(nol) + isian.bJatim.value_or(nol) + isian.potPajak.value_or(nol) +
                      isian.dresk.value_or(nol) + isian.swKopkar.value_or(nol);
    // A salary of 5,000,000 less 1,250,000 gives 3,750,000. The result is negative when the
    // deductions exceed the salary, and that is not refused.
    c.totalGajiBersih = isian.gajiBersih.value_or(nol) - c.totalPotongan;
    return c;
}

rpt::Report PerjanjianKredit::laporan(const CatatanPK &c, const KopPK &kop, rpt::Layout layout) {
    // The values of addRow() below are matched to these 24 names by position, so a column must be
    // added or moved in both lists at once. The layout's fields look the names up as they are
    // spelled here.
    auto rows = std::make_shared<rpt::MemoryRowSource>(QStringList{
        "NoPK", "NamaCust", "TglLahir", "TempatLahir", "NPP", "NoAnggota", "Alamat", "NoTelp", "Bagian", "TglBuka",
        "Plafon", "JangkaWaktu", "Angsuran", "GajiBersih", "BRI", "BJatim", "PotPajak", "Dresk", "SWKopkar",
        "TotalPotongan", "TotalGajiBersih", "Manager", "Jabatan", "RencanaPenggunaan"});
    // An empty amount becomes a null value rather than 0. The two totals do not pass through here,
    // so they print a number even when nothing was typed.
    auto uang = [](const std::optional<Currency> &v) { return v ? QVariant::fromValue(*v) : QVariant(); };
    const PinjamanPK &p = c.pinjaman;
    const IsianPK &i = c.isian;
    // An invalid birth date is passed as null too. The member's id is given twice, once for NPP
    // and once for NoAnggota, as the two sections use different columns.
    rows->addRow({p.noPK, p.nama, p.tglLahir.isValid() ? QVariant(p.tglLahir) : QVariant(), p.tempatLahir, p.anggotaId,
                  p.anggotaId, p.alamat, p.noTelp, p.bagian, p.tglBuka, QVariant::fromValue(p.plafon), p.jw,
                  uang(p.angsuran), uang(i.gajiBersih), uang(i.bri), uang(i.bJatim), uang(i.potPajak), uang(i.dresk),
                  uang(i.swKopkar), QVariant::fromValue(c.totalPotongan), QVariant::fromValue(c.totalGajiBersih),
                  i.manager, i.jabatan, i.rencanaPenggunaan});
    rpt::Report r(std::move(layout));
    r.setData(rows);
    const QString tempatTanggal = kop.kota + QStringLiteral(", ") +
                                  DateFormat::format(kop.tanggalCetak, QStringLiteral("dd mmmm yyyy"));
    // Each section has its own set of heading labels, told apart by the suffix that tataLetak()
    // gives to kop() and tandaTangan(). ppGroupPT takes the company name for the large first line
    // and ppNamaPT the office address for the smaller line under it.
    for (const char *s : {"1", "2"}) {
        r.setLabel(QStringLiteral("ppGroupPT") + QLatin1String(s), kop.namaPerusahaan);
        r.setLabel(QStringLiteral("ppNamaPT") + QLatin1String(s), kop.alamatKantor);
        r.setLabel(QStringLiteral("ppTglCetak") + QLatin1String(s), tempatTanggal);
    }
    return r;
}

// ---- the shipped layout ----

namespace {

using rpt::Align;

// Writes one section top to bottom: caption-and-value rows, paragraphs,
// headings. y is where the next line goes.
class Penulis {
public:
    Penulis(rpt::BandBuilder band, QString prefix, double width) : b_(band), prefix_(std::move(prefix)), w_(width) {}
    double y = 0;

    // "Caption  :  value"; a money value gets "Rp" and is right aligned.
    rpt::Element &baris(const QString &caption, const QString &column, const QString &mask = {}, double indent = 0,
                        double height = Baris) {
        // The caption ends 4 mm before the value column and the colon fills the last 3 mm. An
        // indent moves the caption alone and takes its width from it: with an indent of 5 the
        // caption is 62 - 4 - 5 = 53 wide, and the colons and values stay in line.
        b_.label(nama(), caption, indent, y, KolomNilai - 4 - indent, Baris);
        b_.label(nama(), QStringLiteral(":"), KolomNilai - 3, y, 3, Baris);
        rpt::Element *e = nullptr;
        // The mask itself selects the money form, so an amount must be given exactly Uang. The
        // amount runs from 62 + 8 = 70 to 108, which puts the right edges of all amounts in one
        // column.
        if (mask == Uang) {
            b_.label(nama(), QStringLiteral("Rp"), KolomNilai, y, 8, Baris);
            e = &b_.field(nama(), column, KolomNilai + 8, y, 38, Baris, Uang, Align::Right);
        } else {
            // A text of several lines starts level with its caption.
            const double turun = height > Baris ? 0.75 : 0;
            // What is added at the top is taken off the height, so the field still ends where the
            // row ends: a row of 10 has its field 0.75 lower and 9.25 high.
            e = &b_.field(nama(), column, KolomNilai, y + turun, w_ - KolomNilai, height - turun, mask);
            e->wordWrap = height > Baris;
        }
        y += height;
        return *e;
    }
    // A value followed by a unit ("12  bulan").
    void barisSatuan(const QString &caption, const QString &column, const QString &satuan, double indent = 0) {
        // baris() has already moved y to the next line, so the unit goes one Baris back up. The
        // value is narrowed to 12 to leave room for the unit, which begins at 62 + 13 = 75.
        baris(caption, column, {}, indent).w = 12;
        b_.label(nama(), satuan, KolomNilai + 13, y - Baris, 40, Baris);
    }
    // The caller states how many lines to reserve; the text is not measured. One line takes 4.6 +
    // 0.9 = 5.5, the same as a Baris, and two take 10.1. A text that needs more than the stated
    // lines does not push the next row down.
    rpt::Element &teks(const QString &text, double lines = 1, double indent = 0) {
        rpt::Element &e = b_.label(nama(), text, indent, y, w_ - indent, lines * 4.6 + 0.9);
        e.wordWrap = lines > 1;
        y += lines * 4.6 + 0.9;
        return e;
    }
    // A heading larger than size 10 gets a line of 7, others the usual 5.5. Label height and step
    // must use the same test, or the next line overlaps or leaves a gap.
    rpt::Element &judul(const QString &text, double size = 10, Align a = Align::Left) {
        rpt::Element &e = b_.label(nama(), text, 0, y, w_, size > 10 ? 7 : Baris, a);
        e.font.bold = true;
        e.font.size = size;
        y += size > 10 ? 7 : Baris;
        return e;
    }
    void jarak(double mm) { y += mm; }
    // The band ends under the last line; over half a page, so that the two
    // sections never share one.
    void tutup() { b_.height(std::max(y + 1, 140.0)); }
    // "I.", "II." in front of a party's rows.
    void nomor(const QString &n) { b_.label(nama(), n, 0, y, 7, Baris); }
    rpt::BandBuilder &band() { return b_; }
    // Each call uses up a number: the prefix "lblMohon" gives lblMohon01, lblMohon02 and so on.
    // The names follow the order of the calls, so a row inserted in the middle renames the
    // elements after it. The two sections need different prefixes to keep their names apart.
    QString nama() { return QStringLiteral("%1%2").arg(prefix_).arg(++n_, 2, 10, QLatin1Char('0')); }

    static constexpr double Baris = 5.5;
    static constexpr double KolomNilai = 62;
    static inline const QString Uang = QStringLiteral("#,##0.00");

private:
    rpt::BandBuilder b_;
    QString prefix_;
    double w_;
    int n_ = 0;
};

// Company name and address at the top left, a rule under them.
void kop(Penulis &p, const char *s, double w) {
    rpt::BandBuilder &b = p.band();
    rpt::Element &g = b.label(QStringLiteral("ppGroupPT") + QLatin1String(s), {}, 0, 0, w, 6);
    g.font.bold = true;
    g.font.size = 12;
    b.label(QStringLiteral("ppNamaPT") + QLatin1String(s), {}, 0, 6, w, 5);
    b.hline(0, 12, w, 0.5);
    b.hline(0, 12.8, w, 0.2);
    p.y = 17;
}

// Place and date, then two signatures side by side. A name or title that
// begins with "=" is a column of the record ("=NamaCust"), any other fixed
// text.
void tandaTangan(Penulis &p, const char *s, double w, const QString &kiriAtas, const QString &kiriJudul,
                 const QString &kiriNama, const QString &kiriJabatan, const QString &kananJudul,
                 const QString &kananNama, bool meterai) {
    rpt::BandBuilder &b = p.band();
    // Both columns are 70 wide, the left one at 0 and the right one ending at w. With w = 170 the
    // right column begins at 100, which leaves 30 between them.
    const double kolom = 70, kanan = w - kolom;
    b.label(QStringLiteral("ppTglCetak") + QLatin1String(s), {}, kanan, p.y, kolom, Penulis::Baris, Align::Center);
    p.jarak(Penulis::Baris);
    if (!kiriAtas.isEmpty()) b.label(p.nama(), kiriAtas, 0, p.y, kolom, Penulis::Baris, Align::Center);
    // The step is taken even when kiriAtas is empty, so the block keeps the same spacing in both
    // sections.
    p.jarak(Penulis::Baris);
    b.label(p.nama(), kiriJudul, 0, p.y, kolom, Penulis::Baris, Align::Center).font.bold = true;
    b.label(p.nama(), kananJudul, kanan, p.y, kolom, Penulis::Baris, Align::Center).font.bold = true;
    // y is still at the line of the two headings here. The mark starts 9 below it and is 4 high,
    // so it ends at 13, inside the 18 left open for the signatures.
    if (meterai) {
        rpt::Element &m = b.label(p.nama(), QStringLiteral("Meterai"), kanan + 5, p.y + 9, 20, 4, Align::Center);
        m.font.size = 7;
        m.font.italic = true;
    }
    p.jarak(18);
    // Draws at the current p.y and does not move it, so the two calls below put both names on one
    // line. "=NamaCust" becomes a field on the column NamaCust, while the dotted line in brackets
    // is printed as it stands.
    auto nama = [&](const QString &v, double x) -> rpt::Element & {
        rpt::Element &e = v.startsWith(QLatin1Char('=')) ? b.field(p.nama(), v.mid(1), x, p.y, kolom, Penulis::Baris,
                                                                   {}, Align::Center)
                                                         : b.label(p.nama(), v, x, p.y, kolom, Penulis::Baris,
                                                                   Align::Center);
        e.font.bold = true;
        e.font.underline = true;
        return e;
    };
    nama(kiriNama, 0);
    nama(kananNama, kanan);
    p.jarak(Penulis::Baris);
    // The title stands under the left name alone, and without one no line is used up.
    if (!kiriJabatan.isEmpty()) {
        if (kiriJabatan.startsWith(QLatin1Char('=')))
            b.field(p.nama(), kiriJabatan.mid(1), 0, p.y, kolom, Penulis::Baris, {}, Align::Center);
        else
            b.label(p.nama(), kiriJabatan, 0, p.y, kolom, Penulis::Baris, Align::Center);
        p.jarak(Penulis::Baris);
    }
}

}  // namespace

// The statements below run in printing order, since each helper places its line at the y left by
// the one before. Every column named here must exist in the row source of laporan().
rpt::Layout PerjanjianKredit::tataLetak() {
    rpt::LayoutBuilder lb(NamaLayout, QStringLiteral("Cetak Perjanjian Kredit"));
    lb.a4().margins(20, 12.7, 20, 12.7);
    lb.font(QStringLiteral("DejaVu Sans"), 9.5);
    // Taken after the paper and the margins are set, since the width depends on them.
    const double w = lb.contentWidth();
    const QString uang = Penulis::Uang;
    const QString tanggal = QStringLiteral("dd mmmm yyyy");

    // The application fills the first page; the agreement does not fit
    // under it and so begins the second.
    Penulis a(lb.band(rpt::BandKind::Detail, QStringLiteral("PermohonanBand"), 262), QStringLiteral("lblMohon"), w);
    kop(a, "1", w);
    a.judul(QStringLiteral("SURAT PERMOHONAN PINJAMAN"), 13, Align::Center);
    a.jarak(2);
    // The opening date of the loan, shown here as month and year. The agreement prints the same
    // column as a full date.
    a.baris(QStringLiteral("Bulan"), QStringLiteral("TglBuka"), QStringLiteral("MMMM, YYYY"));
    a.baris(QStringLiteral("Nomor PK"), QStringLiteral("NoPK"));
    a.jarak(3);
    a.teks(QStringLiteral("Yang bertanda tangan di bawah ini:"));
    a.baris(QStringLiteral("Nama"), QStringLiteral("NamaCust"));
    a.baris(QStringLiteral("Tempat Lahir"), QStringLiteral("TempatLahir"));
    a.baris(QStringLiteral("Tanggal Lahir"), QStringLiteral("TglLahir"), tanggal);
    a.baris(QStringLiteral("Bagian"), QStringLiteral("Bagian"));
    a.baris(QStringLiteral("No. Telepon"), QStringLiteral("NoTelp"));
    a.baris(QStringLiteral("NPP / No. Anggota"), QStringLiteral("NPP"));
    a.baris(QStringLiteral("Gaji per Bulan"), QStringLiteral("GajiBersih"), uang);
    // A height of 10 turns on word wrap, so that a long address can take a second line.
    a.baris(QStringLiteral("Alamat Rumah"), QStringLiteral("Alamat"), {}, 0, 10);
    a.jarak(2);
    a.teks(QStringLiteral("dengan ini mengajukan permohonan pinjaman kepada koperasi dengan rincian sebagai berikut:"), 2);
    a.baris(QStringLiteral("Jumlah Pinjaman"), QStringLiteral("Plafon"), uang);
    a.barisSatuan(QStringLiteral("Jangka Waktu"), QStringLiteral("JangkaWaktu"), QStringLiteral("bulan"));
    a.baris(QStringLiteral("Angsuran per Bulan"), QStringLiteral("Angsuran"), uang);
    a.baris(QStringLiteral("Rencana Penggunaan"), QStringLiteral("RencanaPenggunaan"), {}, 0, 14);
    a.jarak(3);
    a.judul(QStringLiteral("Rincian Gaji dan Potongan"));
    a.baris(QStringLiteral("Gaji Bersih"), QStringLiteral("GajiBersih"), uang);
    a.teks(QStringLiteral("Potongan:"));
    a.baris(QStringLiteral("Angsuran BRI"), QStringLiteral("BRI"), uang, 5);
    a.baris(QStringLiteral("Angsuran Bank Jatim"), QStringLiteral("BJatim"), uang, 5);
    a.baris(QStringLiteral("Pajak"), QStringLiteral("PotPajak"), uang, 5);
    a.baris(QStringLiteral("Dresk"), QStringLiteral("Dresk"), uang, 5);
    a.baris(QStringLiteral("Simpanan Wajib Kopkar"), QStringLiteral("SWKopkar"), uang, 5);
    // The rule is 46 long, the 8 of "Rp" plus the 38 of the amount, so it spans exactly the money
    // column above the totals. The 0.8 after it keeps the next row clear of the line.
    a.band().hline(Penulis::KolomNilai, a.y + 0.3, 46);
    a.jarak(0.8);
    a.baris(QStringLiteral("Jumlah Potongan"), QStringLiteral("TotalPotongan"), uang).font.bold = true;
    a.baris(QStringLiteral("Gaji Bersih setelah Potongan"), QStringLiteral("TotalGajiBersih"), uang).font.bold = true;
    a.jarak(3);
    a.teks(QStringLiteral("Saya bersedia angsuran pinjaman ini dipotong langsung dari gaji saya setiap bulan sampai "
                          "pinjaman lunas."),
           2);
    a.jarak(6);
    // The superior's name is not in the record, so a dotted line is left to be filled in by hand.
    tandaTangan(a, "1", w, QStringLiteral("Mengetahui,"), QStringLiteral("Atasan Pemohon"),
                QStringLiteral("(.............................)"), {}, QStringLiteral("Pemohon"),
                QStringLiteral("=NamaCust"), false);
    a.tutup();

    // Attached to the application by the name of its band, which must match the one given above.
    // The child follows its parent, so the agreement is printed after the application of the same
    // record.
    Penulis p(lb.child(QStringLiteral("PermohonanBand"), QStringLiteral("PerjanjianBand"), 262),
              QStringLiteral("lblJanji"), w);
    kop(p, "2", w);
    p.judul(QStringLiteral("SURAT PERJANJIAN KREDIT"), 13, Align::Center);
    {
        rpt::BandBuilder &b = p.band();
        // The caption ends 1 mm left of the middle and the number starts 1 mm right of it, so the
        // pair looks centred whatever the length of the number. Two elements on one line need the
        // step of y done by hand.
        b.label(p.nama(), QStringLiteral("Nomor :"), 0, p.y, w / 2 - 1, Penulis::Baris, Align::Right);
        b.field(p.nama(), QStringLiteral("NoPK"), w / 2 + 1, p.y, w / 2 - 1, Penulis::Baris);
        p.jarak(Penulis::Baris + 3);
    }
    p.baris(QStringLiteral("Tanggal Perjanjian"), QStringLiteral("TglBuka"), tanggal);
    p.jarak(2);
    p.teks(QStringLiteral("Yang bertanda tangan di bawah ini:"));
    p.nomor(QStringLiteral("I."));
    p.baris(QStringLiteral("Nama"), QStringLiteral("Manager"), {}, 7);
    p.baris(QStringLiteral("Jabatan"), QStringLiteral("Jabatan"), {}, 7);
    p.teks(QStringLiteral("dalam hal ini bertindak untuk dan atas nama koperasi, selanjutnya disebut PIHAK PERTAMA."),
           1, 7);
    p.jarak(2);
    p.nomor(QStringLiteral("II."));
    p.baris(QStringLiteral("Nama"), QStringLiteral("NamaCust"), {}, 7);
    p.baris(QStringLiteral("No. Anggota"), QStringLiteral("NoAnggota"), {}, 7);
    p.baris(QStringLiteral("Bagian"), QStringLiteral("Bagian"), {}, 7);
    p.baris(QStringLiteral("Gaji per Bulan"), QStringLiteral("GajiBersih"), uang, 7);
    p.teks(QStringLiteral("dalam hal ini bertindak untuk dan atas nama diri sendiri, selanjutnya disebut PIHAK KEDUA."),
           1, 7);
    p.jarak(2);
    p.teks(QStringLiteral("Kedua belah pihak sepakat mengadakan perjanjian kredit dengan ketentuan sebagai berikut:"));
    p.jarak(1.5);
    p.judul(QStringLiteral("Pasal 1"), 10, Align::Center);
    p.teks(QStringLiteral("PIHAK PERTAMA memberikan pinjaman kepada PIHAK KEDUA, dan PIHAK KEDUA menerimanya, dengan "
                          "rincian sebagai berikut:"),
           2);
    p.baris(QStringLiteral("Jumlah Pinjaman"), QStringLiteral("Plafon"), uang, 5);
    p.barisSatuan(QStringLiteral("Jangka Waktu"), QStringLiteral("JangkaWaktu"), QStringLiteral("bulan"), 5);
    p.baris(QStringLiteral("Angsuran per Bulan"), QStringLiteral("Angsuran"), uang, 5);
    p.baris(QStringLiteral("Penggunaan"), QStringLiteral("RencanaPenggunaan"), {}, 5, 11);
    p.jarak(1.5);
    p.judul(QStringLiteral("Pasal 2"), 10, Align::Center);
    p.teks(QStringLiteral("PIHAK KEDUA mengakui berutang kepada PIHAK PERTAMA dan wajib melunasinya melalui "
                          "pemotongan gaji setiap bulan, sebagai berikut:"),
           2);
    p.baris(QStringLiteral("Pokok Pinjaman"), QStringLiteral("Plafon"), uang, 5);
    // The term in months serves as the number of instalments as well, one being due each month.
    p.barisSatuan(QStringLiteral("Banyaknya Angsuran"), QStringLiteral("JangkaWaktu"), QStringLiteral("kali"), 5);
    p.baris(QStringLiteral("Angsuran per Bulan"), QStringLiteral("Angsuran"), uang, 5);
    p.jarak(1.5);
    p.judul(QStringLiteral("Pasal 3"), 10, Align::Center);
    p.teks(QStringLiteral("Apabila PIHAK KEDUA berhenti menjadi anggota atau berhenti bekerja sebelum pinjaman lunas, "
                          "sisa pinjaman wajib dilunasi sekaligus."),
           2);
    p.jarak(1.5);
    p.judul(QStringLiteral("Pasal 4"), 10, Align::Center);
    p.teks(QStringLiteral("Hal-hal yang belum diatur dalam perjanjian ini diselesaikan oleh kedua belah pihak secara "
                          "musyawarah untuk mufakat."),
           2);
    p.jarak(2);
    p.teks(QStringLiteral("Demikian perjanjian ini dibuat rangkap dua dan ditandatangani oleh kedua belah pihak tanpa "
                          "paksaan dari pihak mana pun."),
           2);
    p.jarak(5);
    // Here the left party comes from the record too, with the typed title under the name. The
    // place for the duty stamp is on the borrower's side.
    tandaTangan(p, "2", w, {}, QStringLiteral("PIHAK PERTAMA"), QStringLiteral("=Manager"),
                QStringLiteral("=Jabatan"), QStringLiteral("PIHAK KEDUA"), QStringLiteral("=NamaCust"), true);
    p.tutup();
    return lb.take();
}
