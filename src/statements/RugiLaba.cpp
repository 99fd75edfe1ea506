/*
 * Turns the layout file into a computed statement: baca cuts the bytes into lines, jenisBaris
 * gives each line its kind, hitung walks the lines once with running sums, and jalankan supplies
 * the balances and stores the outcome in laprugilaba. The work table is the hand-over point, since
 * jalankan returns what bacaCetak reads from it and not its own rows. The code lengths K and D
 * decide how a line is split, so parsing and computing must use the same ones. The other functions
 * find, load and save the layout file.
 */
#include "statements/RugiLaba.h"
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSqlQuery>
#include "app/Umum.h"
#include "ledger/BalanceBuilder.h"
#include "ledger/LedgerWorkLock.h"
#include "platform/Db.h"
#include "platform/FileLookup.h"

namespace RugiLaba {
namespace {
const QString kFile = QStringLiteral("LapRugiLaba.txt");
constexpr int kUraian = 80;

QString tanpaKananSpasi(QString s) {
    int n = int(s.size());
    while (n > 0 && s[n - 1].isSpace()) --n;
    s.truncate(n);
    return s;
}
}  // namespace

// The first test that fits wins, so their order is part of the file format. On a wrong length the
// line is still filled in as plain text, and a caller may go on and merely report it.
bool jenisBaris(const QString &raw, int K, int D, Baris *out) {
    const QString line = tanpaKananSpasi(raw);
    const int n = int(line.size());
    out->kode.clear();
    auto isi = [&](Jenis j, const QString &uraian, const QString &kode = {}) {
        out->jenis = j;
        out->uraian = uraian.left(kUraian);
        out->kode = kode;
    };
    const QChar last = n > 0 ? line[n - 1] : QChar();
    if (last == QLatin1Char('~')) {
        isi(Jenis::Seksi, QString());
        return true;
    }
    if (last == QLatin1Char('#')) {
        // caption, one separator, a D-character code, "#"
        if (n < D + 2) {
            isi(Jenis::Teks, line);
            return false;
        }
        // With D = 5, "Beban lain 60001#" has 17 characters: the caption is the first 10, the code
        // the 5 from position 11, and the separator at position 10 is dropped.
        isi(Jenis::DetailPenutup, line.left(n - D - 2), line.mid(n - 1 - D, D));
        return true;
    }
    static const QString tanda = QStringLiteral("@$%&");
    // The position in tanda picks the entry of j, so the two lists must keep the same order. An
    // empty line has a null last and is kept out by n > 0.
    if (const int t = int(tanda.indexOf(last)); n > 0 && t >= 0) {
        const Jenis j[] = {Jenis::SubTotal, Jenis::Selisih, Jenis::Hasil, Jenis::SetelahPajak};
        isi(j[t], line.left(n - 1));
        return true;
    }
    // The mark is looked for at one fixed distance from the end: with D = 5, "Kas!10101" has it at
    // position 3 of 9.
    if (n > D && line[n - 1 - D] == QLatin1Char('!')) {
        isi(Jenis::Detail, line.left(n - 1 - D), line.right(D));
        return true;
    }
    if (n > K && line[n - 1 - K] == QLatin1Char('#')) {
        isi(Jenis::Grup, line.left(n - 1 - K), line.right(K));
        return true;
    }
    isi(Jenis::Teks, line);
    // A text line that ends in "!" or "#" and digits was meant as an account
    // line with a code of another length.
    static const QRegularExpression kodeSalah(QStringLiteral("[!#][0-9]+$"));
    // With K = 3 and D = 5, "Kas!1010" ends up here, because the "!" does not stand directly
    // before the last 5 characters.
    return !kodeSalah.match(line).hasMatch();
}

Format baca(const QByteArray &bytes, int K, int D) {
    Format f;
    f.crlf = bytes.contains("\r\n");
    QList<QByteArray> lines = bytes.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();   // the final line end
    for (int i = 0; i < lines.size(); ++i) {
        QByteArray l = lines[i];
        // Stripped line by line, so a file with mixed line ends parses too, although crlf is set
        // by a single CR LF anywhere.
        if (l.endsWith('\r')) l.chop(1);
        Baris b;
        b.nomor = i + 1;
        const QString text = QString::fromLatin1(l);
        // A bad line goes into baris as well, so the later lines keep their places and numbers.
        if (!jenisBaris(text, K, D, &b)) f.salah << QStringLiteral("%1: %2").arg(b.nomor).arg(tanpaKananSpasi(text));
        f.baris << b;
    }
    return f;
}

// G to C are cleared once handed on, B and T stay. Example: accounts 100 and 40, the second
// closing its group, give G = 140, and "@" puts 140 into E; a further group of 90 and "@" put 90
// into D; "$" adds 50 to C, "%" moves 50 to B, a group 600 of 5 sets T, and "&" shows 45.
QList<Hasil> hitung(const QList<Baris> &baris, const std::function<Currency(const QString &)> &saldo, int K) {
    Currency G, F, E, D, C, B, T;
    int j = 1;
    bool kolomDua = false;
    int s = 1;
    QList<Hasil> out;
    const QString titik = QStringLiteral(" :");
    for (const Baris &b : baris) {
        Hasil r;
        r.rowId = b.nomor;
        r.uraian = b.uraian;
        switch (b.jenis) {
        // The number goes up before kelompok is set, so the break row itself is the first row of
        // the new section.
        case Jenis::Seksi: r.kode = QStringLiteral("~"); ++s; break;
        case Jenis::DetailPenutup: r.kode = QStringLiteral("#"); break;
        case Jenis::SubTotal: r.kode = QStringLiteral("@"); break;
        case Jenis::Selisih: r.kode = QStringLiteral("$"); break;
        case Jenis::Hasil: r.kode = QStringLiteral("%"); break;
        case Jenis::SetelahPajak: r.kode = QStringLiteral("&"); break;
        case Jenis::Detail: kolomDua = false; break;
        // kolomDua stays set until the next Detail line, so a DetailPenutup that follows a Grup
        // also goes into the second column, without jumlah1.
        case Jenis::Grup: r.kode = QStringLiteral("#"); kolomDua = true; break;
        case Jenis::Teks: break;
        }
        r.kelompok = s;
        if (!b.kode.isEmpty()) {
            const Currency amount = saldo(b.kode);
            r.jumlah1 = amount;
            if (!kolomDua) {
                r.perk1 = b.kode + titik;
                if (r.kode == QLatin1String("#")) r.perk2 = titik;
            } else {
                r.jumlah1.reset();
                r.perk2 = b.kode + titik;
            }
            G += amount;
        }
        // Grup and DetailPenutup share this code because both close the open group: a Grup after
        // open details adds its own balance to theirs.
        if (r.kode == QLatin1String("#")) {
            F += G;
            r.jumlah2 = G;
            G = Currency();
        } else if (r.kode == QLatin1String("@")) {
            (j == 1 ? E : D) = F;
            r.perk2 = titik;
            r.jumlah2 = F;
            F = Currency();
            // "$" does not reset j, so two "@" lines before each "$" keep the first of them as the
            // amount subtracted from.
            j = j == 1 ? 2 : 1;
        } else if (r.kode == QLatin1String("$")) {
            C += E - D;
            r.perk2 = titik;
            r.jumlah2 = E - D;
            E = D = Currency();
        } else if (r.kode == QLatin1String("%")) {
            B = C;
            r.perk2 = titik;
            r.jumlah2 = C;
            C = Currency();
        }
        // Must come after the chain above, where jumlah2 gets the group's total. perk2 holds a
        // code only in the second column, so a 600 account shown in the first column leaves T
        // alone.
        if (r.perk2.left(K) == QLatin1String("600")) T = r.jumlah2.value_or(Currency());
        if (r.kode == QLatin1String("&")) {
            r.perk2 = titik;
            r.jumlah2 = B - T;
        }
        out << r;
    }
    return out;
}

QString fileBaca(const QString &programFolder) {
    QString f = FileLookup::find(FileLookup::userDataFolder(), QStringLiteral("Report"), kFile);
    if (f.isEmpty()) f = FileLookup::find(programFolder, QStringLiteral("Report"), kFile);
    return f;
}

QString fileSimpan(const QString &programFolder) {
    const QString program = QDir(FileLookup::subFolder(programFolder, QStringLiteral("Report"))).filePath(kFile);
    const QString user = QDir(FileLookup::subFolder(FileLookup::userDataFolder(), QStringLiteral("Report"))).filePath(kFile);
    // A copy in the user's folder is what is read first: it stays the one saved.
    if (QFileInfo::exists(user)) return user;
    return FileLookup::canWrite(program) ? program : user;
}

QString pesanTidakAda(const QString &programFolder) {
    return QStringLiteral("File %1 tidak ditemukan di %2 atau di %3")
        .arg(kFile, QDir(programFolder).filePath(QStringLiteral("Report")),
             QDir(FileLookup::userDataFolder()).filePath(QStringLiteral("Report")));
}

QString pesanSalah(const QString &file, const QStringList &salah) {
    return QStringLiteral("Panjang kode perkiraan salah di %1, baris:\n").arg(file) + salah.join(QLatin1Char('\n'));
}

QString teks(const QByteArray &bytes) {
    QString t = QString::fromLatin1(bytes);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t;
}

QString simpan(const QString &path, const QString &text, bool crlf) {
    // Checked before the file is touched, since toLatin1 would put a substitute for such a
    // character without reporting it.
    for (QChar c : text)
        if (c.unicode() > 0xFF) return QStringLiteral("Huruf \"%1\" tidak dapat disimpan di %2").arg(c, path);
    QString t = text;
    // The text must come with bare "\n" ends, as teks gives them; a CR LF already present would
    // become CR CR LF.
    if (crlf) t.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return QStringLiteral("File %1 tidak dapat ditulis: %2").arg(path, f.errorString());
    // No test is needed here: QSaveFile remembers a failed write, and commit then returns false
    // and leaves the old file in place.
    f.write(t.toLatin1());
    if (!f.commit()) return QStringLiteral("File %1 tidak dapat ditulis: %2").arg(path, f.errorString());
    return {};
}

Konfigurasi bacaKonfigurasi(QSqlDatabase db) {
    QSqlQuery q = Db::exec(db, QStringLiteral("SELECT PanjangKodePerk, PanjangSubKodePerk FROM mkonfigurasi"
                                              " WHERE idKonfigurasi = 1"));
    Konfigurasi k;
    if (q.next()) {
        k.panjangKode = q.value(0).toInt();
        k.panjangSub = q.value(1).toInt();
    }
    return k;
}

QList<Cetak> jalankan(QSqlDatabase db, const QDate &tanggal, const QList<Baris> &baris, int K) {
    if (!tanggal.isValid()) throw DbError(QStringLiteral("Tanggal tidak valid"));
    // Taken before the balances are computed and held until the return, so no other holder of the
    // lock can change the tables between the steps.
    LedgerWorkLock lock(db);
    BalanceBuilder(db).HitungSaldo(tanggal);
    QHash<QString, Currency> saldo;
    QSqlQuery q = Db::exec(db, QStringLiteral("SELECT kode_perk, saldo FROM mperkiraan WHERE tahun = ?"),
                           {tanggal.year()});
    while (q.next()) saldo.insert(q.value(0).toString(), Db::money(q.value(1)));
    const QList<Hasil> rows = hitung(baris, [&](const QString &k) { return saldo.value(k); }, K);
    // An absent amount is stored as an empty text, not formatted as a zero.
    auto uang = [](const std::optional<Currency> &c) { return c ? FormatUang(1, *c) : QString(); };
    // The block may run more than once. It begins with the DELETE and only reads rows, so a repeat
    // writes the same content.
    Db::retryOnDeadlock([&] {
        Db::Transaction t(db);
        Db::exec(db, QStringLiteral("DELETE FROM laprugilaba"));
        // One statement per batch of rows, values bound.
        for (int i = 0; i < rows.size(); i += 200) {
            // 450 rows go out as 200, 200 and 50; without rows there is no INSERT and the table is
            // just emptied.
            QStringList ph;
            QVariantList v;
            for (int k = i; k < std::min<int>(i + 200, int(rows.size())); ++k) {
                const Hasil &r = rows[k];
                ph << QStringLiteral("(?,?,?,?,?,?,?,?)");
                v << r.kelompok << QString::number(r.rowId) << r.uraian << r.perk1 << r.perk2 << r.kode
                  << uang(r.jumlah1) << uang(r.jumlah2);
            }
            Db::exec(db,
                     QStringLiteral("INSERT INTO laprugilaba (Kelompok, Row_id, Uraian, perk1, perk2, kode, jumlah1,"
                                    " jumlah2) VALUES ") + ph.join(QLatin1Char(',')),
                     v);
        }
        t.commit();
    });
    return bacaCetak(db);
}

QList<Cetak> bacaCetak(QSqlDatabase db) {
    // Row_id is stored as text, hence the CAST: compared as text, "10" would come before "2".
    QSqlQuery q = Db::exec(db, QStringLiteral("SELECT Kelompok, Row_id, Uraian, perk1, perk2, kode, jumlah1, jumlah2"
                                              " FROM laprugilaba ORDER BY Kelompok, CAST(Row_id AS UNSIGNED)"));
    QList<Cetak> out;
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                    q.value(4).toString(), q.value(5).toString(), q.value(6).toString(), q.value(7).toString()});
    return out;
}

}  // namespace RugiLaba
