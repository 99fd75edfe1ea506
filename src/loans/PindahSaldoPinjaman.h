#pragma once
// The rules of entering a loan that was already running before the system
// (TFPindahSaldoPinjaman, "Pindah Saldo Pinjaman"): the working schedule of
// "&Proses", the range of instalments already paid up to the balance date
// and what the amounts typed for it leave (arrears, advances, paid-off
// state), and the save: the account as disbursed, the schedule with the
// range paid, a disbursement (PJR) and one instalment (PJA) movement, all
// in one transaction. The instalment keeps the before-images of the rows it
// paid, so the loan window's undo takes it back like any other. No journal
// line: such a loan reaches the ledger by a manual voucher. No widgets.
#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <variant>
#include <vector>
#include "loans/JadwalAngsuran.h"
#include "loans/PembukaanPinjaman.h"
#include "loans/TransaksiPinjaman.h"
#include "platform/Refusal.h"

// The fields of the lower panel a refusal goes back to; the account form's
// own fields are FokusBuka.
enum class FokusSaldo { TglSaldo, Dari, Pokok };
using PenolakanPindahSaldo = Refusal<std::variant<FokusBuka, FokusSaldo>>;

// What the user asks for: the account form and the lower panel.
struct PermintaanPindahSaldo {
    PermintaanBuka akun;
    QDate tglSaldo;                // "Tanggal Saldo"
    int dari = 0, sampai = 0;      // "Angsuran Ke" .. "s/d"
    Currency angsPokok, angsBunga; // paid for the range
    QDate tanggalKerja;            // no balance date after it
};

// "&Proses": the number the account will likely get (shown; the save takes
// the next one free) and the working schedule.
struct ProsesPindahSaldo {
    QString norek;
    std::vector<BarisJadwal> jadwal;
};

// The instalment the fields give, with the range's due amounts.
struct AngsuranPindahSaldo {
    HarapanPinjaman harapan;
    MutasiPinjaman mutasi;         // PJA; the account's totals after it
};

struct HasilPindahSaldo {
    QString norek;
    MutasiPinjaman realisasi, angsuran;
    std::vector<BarisJadwal> jadwal;   // as written
};

class PindahSaldoPinjaman {
public:
    explicit PindahSaldoPinjaman(QSqlDatabase db);

    // The disbursement and instalment codes (PJR, PJA of category "3").
    void muatPengaturan();
    const QString &sandiPJR() const { return pjr_; }
    const QString &sandiPJA() const { return pja_; }
    const PembukaanPinjaman &pembukaan() const { return buka_; }
    // The product's kind ("F" or "M"), empty for no such product.
    QString jenisPinjaman(const QString &produkId) const;

    // The schedule of the account's values, from DET_ID 1 on: the rows of a
    // disbursement, unpaid.
    static std::vector<BarisJadwal> jadwal(const PermintaanBuka &akun);
    std::variant<ProsesPindahSaldo, PenolakanPindahSaldo> proses(const PermintaanBuka &akun) const;
    // The range: 1 <= dari <= sampai <= jw, else refused.
    static std::optional<PenolakanPindahSaldo> cekRentang(int jw, int dari, int sampai);
    // The range's due principal and interest (leaving "s/d").
    static std::variant<HarapanPinjaman, PenolakanPindahSaldo> rentang(const PermintaanBuka &akun,
                                                                        const std::vector<BarisJadwal> &jadwal,
                                                                        int dari, int sampai);
    // The instalment the amounts give against that schedule (leaving the
    // interest field); the save computes it again from the fields.
    AngsuranPindahSaldo hitung(const PermintaanPindahSaldo &r, const std::vector<BarisJadwal> &jadwal,
                               bool jenisM) const;

    // Every check before the question, in the order of the save.
    std::optional<PenolakanPindahSaldo> periksa(const PermintaanPindahSaldo &r) const;
    // The save after the user said yes: one transaction, rerun on a
    // deadlock. A refusal writes nothing; a database error throws DbError
    // and writes nothing.
    std::variant<HasilPindahSaldo, PenolakanPindahSaldo> simpan(const PermintaanPindahSaldo &r) const;

private:
    std::variant<HasilPindahSaldo, PenolakanPindahSaldo> simpanSekali(const PermintaanPindahSaldo &r) const;
    std::optional<PenolakanPindahSaldo> cekNilai(const PermintaanPindahSaldo &r) const;
    QSqlDatabase db_;
    PembukaanPinjaman buka_;
    QString pjr_, pja_;
};
