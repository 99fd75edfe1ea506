#pragma once
// The profit-and-loss statement at a date, laid out by the text file
// "LapRugiLaba.txt" (window TFPrintRugiLaba, editor TFFormatRugiLaba).
// No widgets here.
//
// Each line of the file is one line of the statement, of the kind its end
// says (tested in this order, K and D the lengths of group and detail
// codes):
//   "~"                          section break: a new page
//   caption, separator, D-code "#" a detail account closing its group
//   "@" / "$" / "%" / "&"         subtotal / difference of two subtotals /
//                                result (sum of differences) / result - tax
//   caption "!" D-code           a detail account, first column
//   caption "#" K-code           an account (a group) in the second column
//   anything else                a caption or a blank line
// Trailing blanks are dropped; leading blanks indent the caption. The file
// is single-byte text; its bytes are kept as they are.
#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include "platform/Currency.h"

namespace RugiLaba {

enum class Jenis { Seksi, DetailPenutup, SubTotal, Selisih, Hasil, SetelahPajak, Detail, Grup, Teks };

struct Baris {
    int nomor = 0;       // line number from 1
    Jenis jenis = Jenis::Teks;
    QString uraian;      // the caption (at most 80 characters)
    QString kode;        // the account code of Detail, DetailPenutup, Grup
};

struct Format {
    QList<Baris> baris;
    // Lines whose account code has the wrong length ("number: text").
    QStringList salah;
    bool crlf = false;   // the file's lines end in CR LF
};

// The lines of the file's bytes.
Format baca(const QByteArray &bytes, int panjangKode, int panjangSub);
// One line (after its trailing blanks are dropped); false when its code has
// the wrong length.
bool jenisBaris(const QString &line, int panjangKode, int panjangSub, Baris *out);

// One line of the statement (a row of laprugilaba).
struct Hasil {
    int kelompok = 1;
    int rowId = 0;
    QString uraian, perk1, perk2, kode;
    std::optional<Currency> jumlah1, jumlah2;
    bool operator==(const Hasil &) const = default;
};

// The statement of the lines with the balances given (an unknown code 0).
QList<Hasil> hitung(const QList<Baris> &baris, const std::function<Currency(const QString &)> &saldo,
                    int panjangKode);

// The file: the user's data folder's copy first, else the one in "Report"
// of the program folder. Empty when neither exists.
QString fileBaca(const QString &programFolder);
// Where a save goes: the program folder's "Report" when it can be written,
// else the user's data folder.
QString fileSimpan(const QString &programFolder);
// "File ... tidak ditemukan" naming where it was looked for.
QString pesanTidakAda(const QString &programFolder);
// The message for lines with a code of the wrong length.
QString pesanSalah(const QString &file, const QStringList &salah);
// Writes the text whole (a crash leaves the old file), single-byte; returns
// an empty text or the message of the failure. Characters a single byte
// cannot hold are refused.
QString simpan(const QString &path, const QString &text, bool crlf);
// The file's text for the editor (lines joined by "\n").
QString teks(const QByteArray &bytes);

struct Konfigurasi {
    int panjangKode = 3, panjangSub = 5;
};
Konfigurasi bacaKonfigurasi(QSqlDatabase db);

// The rows of laprugilaba in line order, amounts formatted.
struct Cetak {
    int kelompok;
    QString rowId, uraian, perk1, perk2, kode, jumlah1, jumlah2;
};
QList<Cetak> bacaCetak(QSqlDatabase db);
// The whole run: balances at the date into mperkiraan.saldo, the statement
// into laprugilaba (replacing its rows), and its rows read back in line
// order, under the ledger work lock. Throws DbError.
QList<Cetak> jalankan(QSqlDatabase db, const QDate &tanggal, const QList<Baris> &baris, int panjangKode);

}  // namespace RugiLaba
