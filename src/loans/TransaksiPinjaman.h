#pragma once
// The rules of a loan movement (TFTransaksiPinjaman): the disbursement, an
// instalment and the payoff, prepared step by step as the window's fields
// are left, the late-payment penalty, the save (account row, movement,
// schedule, journal lines of both vouchers) in one transaction on rows
// read for update, the undo of the last movement, and the receipt's values.
// No widgets here; the window reads its controls and calls these.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <variant>
#include <vector>
#include "loans/JadwalAngsuran.h"
#include "platform/Currency.h"
#include "platform/Refusal.h"

struct SandiPinjaman {
    QString id;
    QString nama;
    bool tampil = true;   // offered by the code field (status_display '1')
};

// What the window reads once when it opens, and the options it passes in.
struct PengaturanPinjaman {
    QString sandiPJR, sandiPJA, sandiPJL, sandiPPJ;
    QList<SandiPinjaman> sandi;   // every loan code (category "3")
    QString kas;                  // PerkiraanKas of the configuration record
    int modeDenda = 0;            // 1 working days, 2 calendar days after 3 days of grace
    bool cekDenda = false;        // the option CekDendaAngsuran is "Y"

    const SandiPinjaman *cariSandi(const QString &id) const;
};

// The loan product of an account (tm_produk by the first two characters).
struct ProdukPinjaman {
    QString id, nama, jnsPinj, autoJurnal;
    Currency adm, penjMtr, persMtr, denda;
    Currency penjMtrPpj, persMtrPpj;   // stamp duty of an extension
    QString noAkun, bungaNoAkun, dendaNoAkun, admNoAkun, penjMtrNoAkun, persMtrNoAkun;
    bool jenisM() const { return jnsPinj == QLatin1String("M"); }
};

// One movement of tp_pinj_mutasi, and what it does to the account.
struct MutasiPinjaman {
    QString noNota, norek, sandi;
    int noUrut = 0;
    QDate tglTrans;
    Currency nominal, biayaAdm, biayaDenda;
    int angsKe = 0;
    Currency angsPokok, angsBunga, totalAngs, bakiDebet, totalBunga;
    Currency tunggPokok, tunggBunga, lebihPokok, lebihBunga;
    int jw = 0;
    Currency bungaBln;
    // The schedule's last covered row as it was before the movement.
    Currency pokokDtl, bungaDtl;
    int statusDtl = 0;
    std::optional<Currency> totalBungaDtl;
    QDate tglTransDtl;
    QString noNotaDtl;
    // The account after it.
    QString statusLunas = QStringLiteral("0");
    int angsKeRekening = 0;
    Currency pokokByr, bungaByr;
};

struct RekeningPinjaman {
    bool ada = false;
    QString norek, produkId, anggotaId, nama, alamat, sektor, noPk;
    int jenisAngs = 0, jw = 0, angsKe = 0, perpanjanganKe = 0;
    QString hmb;
    QDate tglBuka, tglJtempo;
    Currency plafon, bunga, bungaBln, bakiDebet, biayaAdm, pokokByr, bungaByr;
    Currency tunggPokok, tunggBunga, lebihPokok, lebihBunga;
    QString statusLunas, statusDropping;
    ProdukPinjaman produk;
    std::vector<BarisJadwal> jadwal;      // NOMOR order
    std::optional<MutasiPinjaman> terakhir;  // the newest movement
    QString versi;    // what the save compares: changed means another save came first

    const BarisJadwal *baris(int nomor) const;
};

enum class PeranSandi { Realisasi, Angsuran, Pelunasan, Lain };
// Where the window goes after a refusal. MuatUlang: another workstation
// saved on the account since it was loaded; the window loads it again.
enum class FokusPinjaman { Tanggal, Rekening, Sandi, Dari, Pokok, Biaya, MuatUlang };
using PenolakanPinjaman = Refusal<FokusPinjaman>;

// What the dispatch of a code prepares.
struct PersiapanPinjaman {
    PeranSandi peran = PeranSandi::Lain;
    bool bolehSimpan = false;
    int dari = 0, sampai = 0;
    Currency angsPokok, angsBunga;   // also the expected amounts
    Currency biayaAdm, penjMtr, persMtr;
};

// The expected principal and interest of a range of rows.
struct HarapanPinjaman {
    Currency pokok, bunga;
};

struct DendaPinjaman {
    int hari = 0;
    Currency nilai;
    bool tampil = false;
};

// What the user asks for: the fields at the moment of the save.
struct PermintaanPinjaman {
    QString norek, sandi;
    QDate tanggal;
    int dari = 0, sampai = 0;
    Currency angsPokok, angsBunga, biayaDenda;
    Currency biayaAdm, penjMtr, persMtr;
    QString versi;           // RekeningPinjaman::versi as loaded
    QDateTime tglEdit;       // the time of the save
    int tahunPerkiraan = 0;  // the year of the working date
    QString userId, userName;
};

struct BarisJurnalPinjaman {
    QString kodePerk;
    Currency debet, kredit;
    int rowId = 0;
    bool operator==(const BarisJurnalPinjaman &) const = default;
};

struct HasilPinjaman {
    MutasiPinjaman mutasi;
    QString noBuktiRealisasi;   // the fee voucher of a disbursement; empty without one
    std::vector<BarisJurnalPinjaman> jurnal, jurnalRealisasi;
    int barisJadwal = 0;        // schedule rows written or rewritten
};

// The receipt of an instalment or a payoff.
struct KwitansiPinjaman {
    QString judul;             // "BUKTI PEMBAYARAN ANGSURAN" / "... PELUNASAN"
    QString namaPerusahaan, alamatKantor;
    QString nama, alamat, anggotaId, userName;
    QDate tglTrans, tglBuka, tglJtempo;
    int angsKe = 0, jw = 0;
    Currency plafon, angsPokok, angsBunga, biayaDenda, totalSetoran, bakiDebet;
    QString labelSisa;         // "Sisa Pokok+Bunga" / "Sisa Pokok"
    Currency sisa;
    QString terbilang, catatan1, catatan2;
    // The reprint's print row also names the account and its product's
    // kind, and what remains by the schedule as agreed (a declining loan:
    // the movement's principal), for a site's own layout file.
    QString norek, jnsPinj;
    Currency sisaPinjaman;
};

struct HasilHapus {
    QDate tanggalSebelum;      // the date of the movement before (the window's date)
};

class TransaksiPinjaman {
public:
    explicit TransaksiPinjaman(QSqlDatabase db);

    void muatPengaturan(bool cekDenda);
    const PengaturanPinjaman &pengaturan() const { return p_; }
    PengaturanPinjaman &pengaturan() { return p_; }
    PeranSandi peran(const QString &sandi) const;

    // The account, its product, member, schedule and newest movement.
    RekeningPinjaman muatRekening(const QString &norek) const;
    // The list statement of the account pick list.
    static QString sqlDaftar();

    // The code dispatch of the window (after the code field is left).
    std::variant<PersiapanPinjaman, PenolakanPinjaman> siapkan(const RekeningPinjaman &rek, const QString &sandi,
                                                               const QDate &tanggal) const;
    // The range of rows: refused past the term, else the expected amounts.
    static std::variant<HarapanPinjaman, PenolakanPinjaman> rentang(const RekeningPinjaman &rek, PeranSandi peran,
                                                                    int dari, int sampai);
    // The movement the fields give: payment difference, balance, paid-off
    // state; the same computation the save makes on the locked rows.
    static MutasiPinjaman hitung(const RekeningPinjaman &rek, PeranSandi peran, const PermintaanPinjaman &r,
                                 const HarapanPinjaman &harapan);

    // What a saved instalment m of the request r brings to the schedule of
    // rek (the account as it was before the payment).
    static PembayaranJadwal pembayaran(const RekeningPinjaman &rek, const MutasiPinjaman &m,
                                       const PermintaanPinjaman &r);

    // The penalty of the range's last row for a payment on tanggal.
    DendaPinjaman cekDenda(const RekeningPinjaman &rek, int sampai, const QDate &tanggal,
                           const Currency &totalAngs) const;
    // The amount for a number of days typed over the computed ones.
    static Currency dendaDariHari(const RekeningPinjaman &rek, int sampai, int hari);
    // Working days (mode 1) or calendar days past the grace (mode 2) from
    // due to paid; libur = holiday rows from due to paid, both included.
    static int hariDenda(int mode, const QDate &jatuhTempo, const QDate &bayar, int libur);

    // Every check before the question, in the order of the save.
    std::optional<PenolakanPinjaman> periksa(const PermintaanPinjaman &r, const RekeningPinjaman &rek) const;
    // The save after the user said yes: one transaction, rerun on a
    // deadlock. A refusal writes nothing; a database error throws DbError
    // and writes nothing.
    std::variant<HasilPinjaman, PenolakanPinjaman> simpan(const PermintaanPinjaman &r) const;

    // The journal lines of a movement and of a disbursement's fee voucher;
    // a refusal when an amount would go to an account the product lacks.
    std::variant<std::vector<BarisJurnalPinjaman>, PenolakanPinjaman> barisJurnal(const MutasiPinjaman &m,
                                                                                  const ProdukPinjaman &pr) const;
    std::variant<std::vector<BarisJurnalPinjaman>, PenolakanPinjaman> barisRealisasi(
        const Currency &biayaAdm, const Currency &penjMtr, const Currency &persMtr, const ProdukPinjaman &pr) const;

    // The fee voucher of an extension: cash, fee, stamp-duty sale (row 3)
    // and stock (always row 4), nothing when the fee is 0.
    std::variant<std::vector<BarisJurnalPinjaman>, PenolakanPinjaman> barisPerpanjangan(
        const Currency &biayaAdm, const ProdukPinjaman &pr) const;
    // Writes that voucher (its number drawn here) on this connection: call
    // it inside the extension's own transaction. Returns the voucher
    // number, empty when nothing was written.
    std::variant<QString, PenolakanPinjaman> jurnalPerpanjangan(const RekeningPinjaman &rek, const QDate &tanggal,
                                                                const Currency &biayaAdm, int tahunPerkiraan,
                                                                const QString &userName) const;

    // The undo of the account's last movement: its question, or a refusal.
    std::variant<QString, PenolakanPinjaman> periksaHapus(const RekeningPinjaman &rek) const;
    std::variant<HasilHapus, PenolakanPinjaman> hapus(const RekeningPinjaman &rek) const;

    // The receipt of a saved instalment or payoff (read after the commit).
    KwitansiPinjaman kwitansi(const RekeningPinjaman &rek, const HasilPinjaman &h, int dari,
                              const QString &namaPerusahaan, const QString &alamatKantor,
                              const QString &userName) const;

    int statements() const { return statements_; }
    void resetStatements() { statements_ = 0; }

private:
    QSqlQuery exec(const QString &sql, const QVariantList &params = {}) const;
    std::variant<HasilPinjaman, PenolakanPinjaman> simpanSekali(const PermintaanPinjaman &r) const;
    std::variant<HasilHapus, PenolakanPinjaman> hapusSekali(const RekeningPinjaman &rek) const;
    std::optional<PenolakanPinjaman> cekRekening(const RekeningPinjaman &rek, PeranSandi peran) const;
    void muatJadwal(RekeningPinjaman &rek, int dari, int sampai, bool kunci) const;
    // The account row (locked when kunci); with a request, the posting
    // lock of its movement comes along in the same read.
    void muatAkun(RekeningPinjaman &rek, bool kunci, const PermintaanPinjaman *r = nullptr,
                  bool *terkunci = nullptr) const;
    void muatTerakhir(RekeningPinjaman &rek, bool kunci) const;
    void tulisJadwal(const QString &norek, const std::vector<BarisJadwal> &rows, const std::vector<int> &idx,
                     bool baru) const;

    QSqlDatabase db_;
    PengaturanPinjaman p_;
    mutable int statements_ = 0;
};
