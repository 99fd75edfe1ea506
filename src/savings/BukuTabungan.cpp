/*
 * Prints the pages of a savings passbook, or writes them as text, and records which lines have
 * been printed. cetak loads the account, its rows and the layout settings; CetakBukutabungan picks
 * the first page and row, then drives one Jalan through kepala, tulis for each row, and akhir.
 * Jalan chooses printer or text file anew at each page header and turns the page when its lines
 * are full. Status codes for newly printed lines gather per page and are stored once that page is
 * done, so a run that stops midway can resume from the stored codes.
 */
#include "savings/BukuTabungan.h"
#include <QSqlQuery>
#include "app/Umum.h"
#include "platform/Db.h"
#include "platform/TextPrinter.h"

namespace {

// The printer's state of the passbook: 1/6 inch lines, 10 cpi, double
// width off, condensed, and every emphasis off.
QByteArray setelanPrinter() {
    return EscP::lineSpacing6Lpi() + EscP::pitch10Cpi() + EscP::doubleWidth(false) + EscP::condensedOn() +
           EscP::boldOff() + EscP::doubleStrikeOff() + EscP::underlineOff() + EscP::italicOff() +
           EscP::superSubscriptOff() + EscP::superSubscriptOff();
}

QByteArray blank(int n) { return QByteArray(std::max(n, 0), ' '); }

// Printing stops here on "Printer GAGAL!" or a write error.
struct Berhenti {
    QString pesan;
};

// The state of one run (CetakBukutabungan and its two nested steps).
class Jalan {
public:
    // Keeps references only, so the account, settings, request and both callbacks must outlive the
    // run.
    Jalan(const RekeningBuku &rek, const SetPrint &s, const PermintaanBuku &r, const std::function<void()> &pindahBuku,
          const std::function<void(const std::vector<std::pair<int, QString>> &)> &simpanCap)
        : rek_(rek), s_(s), r_(r), pindahBuku_(pindahBuku), simpanCap_(simpanCap) {}

    int halaman = 0;

    void bukaTeks() {
        if (!out_.open(r_.fileTeks)) throw Berhenti{QStringLiteral("Printer GAGAL!")};
        keTeks_ = true;
    }

    // CetakKepalaHalaman
    void kepala() {
        ++halaman;
        baris_ = 0;
        // A reprint goes through the pages from 1 and sends those outside hal1 to hal2 to the text
        // file: with 2 and 3, page 1 is text, pages 2 and 3 go to the printer and page 4 is text
        // again.
        printer_ = r_.mode == ModeBuku::Cetak && (!r_.cetakUlang || (halaman >= r_.hal1 && halaman <= r_.hal2));
        // The output is reopened only when the destination changes; consecutive printer pages
        // share one opening and one set of printer settings.
        if (printer_ && keTeks_) {
            out_.close();
            if (!out_.open(r_.printer, r_.folder)) throw Berhenti{QStringLiteral("Printer GAGAL!")};
            keTeks_ = false;
            out_.writeLine(setelanPrinter());
        } else if (!printer_ && !keTeks_) {
            out_.close();
            bukaTeks();   // from here it holds only the pages that follow
        }
        for (int i = 0; i < s_.TB_ATAS; ++i) out_.writeLine();
        // Four pieces of 28 characters, from 0-27 up to 84-111; text beyond that is left out, and
        // a short address gives empty pieces, so a[0] to a[3] exist.
        const QString alamat = PecahBaris(rek_.alamat, 28);
        QStringList a;
        for (int i = 0; i < 4; ++i) a << alamat.mid(i * 28, 28);
        if (r_.cetakNama || gantiHalaman_) {
            if (printer_) blokNamaPrinter(a);
            else if (r_.mode == ModeBuku::Lihat) blokNamaLihat(a);
        } else if (printer_) {
            // As high as the name block, so every page starts its rows on
            // the same line whether the block is printed or not.
            for (int i = 0; i < 6; ++i) out_.writeLine();
        }
        gantiHalaman_ = false;
        for (int i = 0; i < s_.TT_ATAS; ++i) out_.writeLine();
    }

    // GantiHalaman
    void ganti() {
        // The finished page's codes are stored before the callback runs, and printer_ still
        // describes that page until kepala decides the next one.
        simpanHalaman();
        pindahBuku_();
        if ((printer_ || r_.mode == ModeBuku::Lihat) && ulangTercetak_)
            out_.writeLine(blank(81) + QByteArrayLiteral("PINDAH BUKU...."));
        out_.writeLine();
        gantiHalaman_ = true;
        kepala();
    }

    void tulis(BarisBuku &b) {
        // Rows that print nothing still count, which keeps later rows on their own line.
        ++baris_;
        if (r_.cetakUlang) {
            if (printer_ || r_.mode == ModeBuku::Lihat) {
                out_.writeLine(BukuTabungan::barisTransaksi(s_, b, b.statusCetak, false));
                ulangTercetak_ = true;
            }
        } else if (!b.statusCetak.endsWith(QLatin1Char('0'))) {
            out_.writeLine();   // the paper moves over the printed line
        } else {
            QString status = b.statusCetak;
            if (printer_) {
                // Only paper gets a new code; a preview shows the stored one and changes nothing
                // in the database.
                status = BukuTabungan::cap(halaman, baris_);
                cap_.emplace_back(b.detId, status);
            }
            out_.writeLine(BukuTabungan::barisTransaksi(s_, b, status, true));
        }
        if (baris_ >= s_.TT_MAXBARIS) ganti();
    }

    void akhir() {
        if (printer_) out_.writeLine(EscP::formFeed());
        else {
            out_.writeLine();
            out_.writeLine();
        }
        out_.close();
        simpanHalaman();
    }

private:
    // The states of the page just written: its lines are on the device
    // (the printer is written unbuffered).
    void simpanHalaman() {
        // simpanCap cannot take an empty list, since its IN () would be invalid SQL.
        if (cap_.empty()) return;
        simpanCap_(cap_);
        cap_.clear();
    }

    // Writes six lines, the height kepala leaves blank when the block is off. Control codes are
    // joined as raw bytes and only the texts are encoded.
    void blokNamaPrinter(const QStringList &a) {
        const QByteArray S = blank(s_.TB_SPASIMASUK);
        const QByteArray A = EscP::pitch10Cpi() + EscP::doubleWidth(true) + EscP::condensedOn();
        const QByteArray B = EscP::pitch12Cpi() + EscP::doubleWidth(true) + EscP::condensedOff();
        const QByteArray C = EscP::pitch12Cpi() + EscP::doubleWidth(false) + EscP::condensedOff();
        out_.writeLine(S + A + blank(10) + TextPrinter::encode(rek_.norek) + A);
        out_.writeLine(S + B + TextPrinter::encode(rek_.nama) + C);
        out_.writeLine(S + blank(8) + TextPrinter::encode(a[0]) + C);
        for (int i = 1; i < 4; ++i) out_.writeLine(S + C + blank(12) + TextPrinter::encode(a[i]) + C);
    }

    void blokNamaLihat(const QStringList &a) {
        out_.writeLine(QStringLiteral("NO REK.  :") + rek_.norek);
        out_.writeLine(QStringLiteral("NAMA     :") + rek_.nama);
        out_.writeLine(QStringLiteral("ALAMAT   :") + a[0]);
        for (int i = 1; i < 4; ++i) out_.writeLine(QString(10, QLatin1Char(' ')) + a[i]);
    }

    const RekeningBuku &rek_;
    const SetPrint &s_;
    const PermintaanBuku &r_;
    const std::function<void()> &pindahBuku_;
    const std::function<void(const std::vector<std::pair<int, QString>> &)> &simpanCap_;
    TextPrinter out_;
    // What out_ is open on now, whereas printer_ is where the current page belongs; kepala brings
    // the two into line.
    bool keTeks_ = true;
    bool printer_ = false;
    bool gantiHalaman_ = false;
    bool ulangTercetak_ = false;
    int baris_ = 0;
    std::vector<std::pair<int, QString>> cap_;
};

}  // namespace

BukuTabungan::BukuTabungan(QSqlDatabase db) : db_(db) {}

RekeningBuku BukuTabungan::rekening(const QString &norek) const {
    RekeningBuku r;
    r.norek = norek;
    QSqlQuery q = Db::exec(db_,
                           QStringLiteral("SELECT IFNULL(a.nama, ''), IFNULL(a.alamat, '') FROM ts_simp_m m"
                                          " LEFT JOIN tm_anggota a ON a.anggota_id = m.anggota_id WHERE m.norek_simp = ?"),
                           {norek});
    if (q.next()) {
        r.nama = q.value(0).toString();
        r.alamat = q.value(1).toString();
    }
    return r;
}

std::vector<BarisBuku> BukuTabungan::baris(const QString &norek) const {
    std::vector<BarisBuku> l;
    // A row's place in this order fixes its page and line, so det_id settles the order within a
    // day.
    QSqlQuery q = Db::exec(db_,
                           QStringLiteral("SELECT det_id, status_cetak, tgl_trans, sandi_trans_id, tarik, setor, saldo,"
                                          " staff_id FROM ts_simp_d WHERE norek_simp = ?"
                                          " ORDER BY DATE(tgl_trans), det_id"),
                           {norek});
    while (q.next())
        l.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2).toDateTime(), q.value(3).toString(),
                     Db::money(q.value(4)), Db::money(q.value(5)), Db::money(q.value(6)), q.value(7).toString()});
    return l;
}

QString BukuTabungan::cap(int halaman, int baris) {
    // Pages above 999 and lines above 99 do not fit: their last digits.
    return QStringLiteral("%1").arg(halaman % 1000, 3, 10, QLatin1Char('0')) +
           QStringLiteral("%1").arg(baris % 100, 2, 10, QLatin1Char('0')) + QLatin1Char('1');
}

QByteArray BukuTabungan::barisTransaksi(const SetPrint &s, const BarisBuku &b, const QString &status, bool sandiTengah) {
    // Pads to 17 characters but does not cut, so a longer amount pushes the rest of the line
    // right.
    auto uang = [](const Currency &c) { return FormatUang(0, c).rightJustified(17, QLatin1Char(' ')); };
    QString t = QString(std::max(s.TT_SPASIMASUK, 0), QLatin1Char(' '));
    t += FormatTanggal(b.tglTrans.date(), QStringLiteral("dd/mm/yyyy")).leftJustified(10, QLatin1Char(' '));
    t += QString(std::max(s.TT_SPASITGLKESANDI, 0), QLatin1Char(' '));
    t += sandiTengah ? RataTengah(b.sandi, 2) : b.sandi;
    t += QString(std::max(s.TT_SPASISANDIKEDEBET, 0), QLatin1Char(' '));
    t += uang(b.tarik);
    t += QString(std::max(s.TT_SPASIDEBETKEKREDIT, 0), QLatin1Char(' '));
    t += uang(b.setor);
    t += QString(std::max(s.TT_SPASIKREDITKESALDO, 0), QLatin1Char(' '));
    t += uang(b.saldo);
    t += QString(std::max(s.TT_SPASISALDOKEID, 0), QLatin1Char(' '));
    t += status + QLatin1Char(' ') + b.staffId.leftJustified(5, QLatin1Char(' ')) + QStringLiteral("   ");
    return TextPrinter::encode(t);
}

void BukuTabungan::simpanCap(const QString &norek, const std::vector<std::pair<int, QString>> &cap) const {
    Db::retryOnDeadlock([&] {
        Db::Transaction trx(db_);
        Db::exec(db_, QStringLiteral("SELECT norek_simp FROM ts_simp_m WHERE norek_simp = ? FOR UPDATE"), {norek});
        // Built inside the retried function, so a second attempt starts from empty strings.
        // Placeholders bind by position: for two rows the values are id, status, id, status,
        // norek, id, id.
        QString kasus, daftar;
        QVariantList v;
        for (const auto &[det, status] : cap) {
            kasus += QStringLiteral(" WHEN ? THEN ?");
            v << det << status;
        }
        v << norek;
        for (size_t i = 0; i < cap.size(); ++i) {
            daftar += i ? QStringLiteral(", ?") : QStringLiteral("?");
            v << cap[i].first;
        }
        // CASE has no ELSE and yields NULL for other ids; the IN list keeps those rows out of the
        // update.
        Db::exec(db_, QStringLiteral("UPDATE ts_simp_d SET status_cetak = CASE det_id%1 END"
                                     " WHERE norek_simp = ? AND det_id IN (%2)")
                          .arg(kasus, daftar),
                 v);
        trx.commit();
    });
}

HasilBuku BukuTabungan::cetak(const QString &norek, const PermintaanBuku &r,
                              const std::function<void()> &pindahBuku) const {
    return CetakBukutabungan(rekening(norek), baris(norek), SettingCetak::baca(db_).value_or(SetPrint{}), r,
                             pindahBuku);
}

HasilBuku BukuTabungan::CetakBukutabungan(const RekeningBuku &rek, std::vector<BarisBuku> rows, const SetPrint &s,
                                          const PermintaanBuku &r, const std::function<void()> &pindahBuku) const {
    HasilBuku h;
    size_t mulai = 0;
    int halaman = 0;
    if (!r.cetakUlang) {
        // Resume on the first row of the page of the last printed row.
        int terakhir = -1;
        // Searches from the end for the last row marked printed; -1 means that no row is.
        for (int i = int(rows.size()) - 1; i >= 0 && terakhir < 0; --i)
            if (rows[size_t(i)].statusCetak.endsWith(QLatin1Char('1'))) terakhir = i;
        // With cetakNama the run goes on even when all is printed, to put the name block on the
        // page.
        if (!rows.empty() && terakhir == int(rows.size()) - 1 && !r.cetakNama) {
            h.pesan = QStringLiteral("Buku Sudah Dicetak ..!");
            return h;
        }
        // Status 003121 with 30 lines a page gives P = 3, so the run starts at row index 60 and
        // halaman is 2 until kepala makes it 3. Page digits of 000 count as page 1, and the start
        // never passes the end of the rows.
        const int P = terakhir < 0 ? 1 : std::max(rows[size_t(terakhir)].statusCetak.left(3).toInt(), 1);
        mulai = std::min(size_t(P - 1) * size_t(std::max(s.TT_MAXBARIS, 0)), rows.size());
        halaman = P - 1;
    }
    // A named object, since Jalan keeps a reference to it; a lambda passed directly would become a
    // temporary that dies after the constructor.
    const std::function<void(const std::vector<std::pair<int, QString>> &)> simpan =
        [&](const std::vector<std::pair<int, QString>> &c) { simpanCap(rek.norek, c); };
    Jalan j(rek, s, r, pindahBuku, simpan);
    j.halaman = halaman;
    try {
        j.bukaTeks();
        j.kepala();
        for (size_t i = mulai; i < rows.size(); ++i) j.tulis(rows[i]);
        j.akhir();
        h.selesai = true;
    } catch (const Berhenti &b) {
        h.pesan = b.pesan;
        // No page was begun, so the result counts none; a printer that fails to open in kepala has
        // already raised the number.
        if (j.halaman == halaman) return {0, b.pesan, false};
    } catch (const TextPrinterError &e) {
        h.pesan = e.message();
    }
    h.halaman = j.halaman;
    return h;
}
