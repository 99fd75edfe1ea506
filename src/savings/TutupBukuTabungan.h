#pragma once
// The month-end closing of the savings accounts: for every open account of
// a range, the month's interest on daily balances, the monthly fee and the
// tax on the interest become movement rows with their journal lines, the
// balance is rewritten and the last-closing date moves on. No widgets here;
// TFProsesTutupBuku reads its controls and calls these.
//
// The run is one transaction over the range's accounts read FOR UPDATE. It
// reads the range in a few ordered statements and writes its rows and lines
// with multi-row statements, so a month of a large cooperative costs a few
// hundred statements, not several per account.
#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>
#include <variant>
#include <vector>
#include "platform/Currency.h"
#include "platform/Refusal.h"

// One row of the work grid: one interest period of an account.
struct PeriodeBunga {
    QString norek;
    QDate tglLalu;          // start of the period
    QDateTime tglTrans;     // the movement that ends it, or the month end
    int hari = 0;
    Currency debet;         // withdrawal of the movement that opened the period
    Currency kredit;        // its deposit
    Currency saldo;         // balance during the period
    Currency bunga;         // interest of the period (four decimals)
    Currency nomBunga;      // interest so far; the whole interest on the last row
};

// A movement row of the month, as the interest reads it.
struct MutasiBulan {
    QDateTime tglTrans;
    Currency tarik;
    Currency setor;
    Currency saldo;
};

struct BungaBulan {
    Currency bunga;          // I, whole units
    Currency saldoAkhir;     // E: the balance of the month's last movement, or B
    std::vector<PeriodeBunga> periode;
};

// A closing code (tm_sandi_trans).
struct SandiTutupBuku {
    QString id;
    QString nama;
    QString dk;        // "K" adds to the balance
    QString noNota;    // role letters "SB", "SA", "SP"
};

struct PermintaanTutupBuku {
    QDate tanggal;           // the closing date, a month's last day
    QString norekDari;       // range of full account numbers, as text
    QString norekSampai;
    QDate tglKerja;          // working date (year of the account names)
    QString produkId;        // the savings product
    QString userId;          // staff_id of the rows
    QString userName;        // User of the journal lines
    QDateTime mulai;         // start time (edit time of the rows); invalid: now
};

struct HasilTutupBuku {
    int diproses = 0;               // accounts closed
    QStringList dilewati;           // why each skipped account was kept
    std::vector<PeriodeBunga> periode;  // the work grid
};

// The run's refusals go back to the date.
using PenolakanTutupBuku = Refusal<>;

class TutupBukuTabungan {
public:
    explicit TutupBukuTabungan(QSqlDatabase db);

    static bool akhirBulan(const QDate &d) { return d.isValid() && d.day() == d.daysInMonth(); }

    // The stored last-closing date (invalid when none is stored).
    QDate tglProses() const;
    // The date rules of a run, against the stored closing date: a month's
    // last day, not after the working date, not before the stored closing,
    // and the month after it (or the same month again).
    static std::optional<PenolakanTutupBuku> cekTanggal(const QDate &tanggal, const QDate &tglKerja,
                                                        const QDate &tglProses);
    // The checks of a run before its question: the dates and the codes.
    std::optional<PenolakanTutupBuku> periksa(const PermintaanTutupBuku &r) const;
    // The whole run, after the user said yes. A refusal or a database error
    // (DbError) writes nothing; accounts kept by the posting lock or by later
    // movements are listed in the result.
    std::variant<HasilTutupBuku, PenolakanTutupBuku> HitungTabungan(const PermintaanTutupBuku &r) const;

    // "Set Tgl Proses": the last-closing date set to any date.
    void setTglProses(const QDate &tanggal) const;
    static QString pertanyaanSetTgl(const QDate &lama, const QDate &baru);

    // The closing codes in print order; a refusal when they are not the
    // three of interest, fee and tax.
    std::variant<std::vector<SandiTutupBuku>, PenolakanTutupBuku> sandiTutupBuku() const;

    // The interest of one account over the month's movements (closing rows
    // left out), in account order, from the balance B before the month.
    // bunga is the yearly rate in percent.
    static BungaBulan Saldobunga(const QString &norek, const Currency &bunga, const Currency &saldoAwalBulan,
                                 const std::vector<MutasiBulan> &mutasi, const QDate &akhir);
    // Trunc((I - threshold) x rate / 100) when I is above the threshold and
    // the rate above 0; no tax (nullopt) otherwise.
    static std::optional<Currency> pajak(const Currency &bunga, const Currency &saldoKenaPajak, const Currency &persen);
    // Role letters + "MMYY" + the last five characters of the account.
    static QString noBukti(const QString &noNota, const QDate &akhir, const QString &norek);

    static QString pesanPosting(const QString &norek, const QDate &tanggal);
    static QString pesanSesudahnya(const QString &norek, const QDate &tanggal);

private:
    QSqlDatabase db_;
};
