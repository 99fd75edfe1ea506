#pragma once
// The rules of a savings movement: the checks of a save, the save itself
// (movement row, account balance, journal lines) in one transaction, the
// undo of an account's last movement, and the balances and rows the window
// shows. No widgets here; TFTabungan reads its controls and calls these.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <optional>
#include <variant>
#include <vector>
#include "platform/Currency.h"
#include "platform/Db.h"
#include "platform/Refusal.h"
#include "savings/ValidasiTabungan.h"

// A transaction code of the savings business (tm_sandi_trans, category "1").
struct SandiTabungan {
    QString id;
    QString nama;
    QString dk;       // "D" the balance goes down, "K" it goes up
    QString noNota;   // role letters
};

// What the window reads once at show: the savings product, the code roles.
struct PengaturanTabungan {
    QString produkId;            // FUtama()->ProdukTabungan
    QString prefix;              // FUtama()->PrefixRekTabungan
    QString noAkun;              // the product's savings account
    QString penutupanNoAkun;     // closure account
    Currency saldoMin;
    Currency setorMin;
    QString bungaNoAkunDep12;    // interest account of product "DEP12"
    QString sandiST, sandiOB, sandiSY, sandiSN, sandiPK;
    QStringList sandiTutupBuku;  // the month-end closing codes
    QList<SandiTabungan> sandi;  // every savings code, by id

    const SandiTabungan *cariSandi(const QString &id) const;
};

// The account loaded in the window.
struct RekeningTabungan {
    bool ada = false;
    QString norek;          // full number
    QString anggotaId;
    QString nama;
    QString alamat;
    Currency saldoAwal;     // SALDO_AWAL
    Currency saldo;         // the current balance
    QString statusTutup;    // "0" open, "1" closed
    bool adaMutasi = false;
    // What the checks before the question need from the database, read with
    // the account for the month of the date it was loaded for (bulan, the
    // first day; invalid: not read). A check that refuses on these looks at
    // the database again first, and the save checks them all again on the
    // locked rows, so values that aged only cost a read.
    struct Keadaan {
        QDate bulan;
        QDate tglTutupBuku;   // the last month-end closing
        QDate tglTerakhir;    // the account's latest movement date
        bool terkunci = false;  // posted closing lines in that month
    } keadaan;
};

// One movement row as the grid shows it.
struct MutasiTabungan {
    QDateTime tglTrans;
    int detId = 0;
    QString sandi;
    QString noNota;
    Currency tarik;
    Currency setor;
    Currency saldo;
};

// Where the window puts the focus after a refusal.
enum class FokusTabungan { Tanggal, Rekening, Sandi, Jumlah, Perkiraan };

// A refusal: the message and the field to go back to.
using PenolakanTabungan = Refusal<FokusTabungan>;

// What the user asks for.
struct PermintaanTabungan {
    QDateTime tglTrans;      // the chosen date with the clock time of the save
    QDateTime tglEdit;       // now
    QString norek;           // full number
    QString sandi;
    Currency jumlah;
    bool pakaiPerkiraan = false;  // the ledger-account field is shown (book transfer)
    QString perkiraan;            // the chosen ledger account
    QDate tglKerja;          // working date (year of the account names)
    QString userId;
    QString userName;
};

// One journal line before it is written.
struct BarisJurnalTabungan {
    QString kodePerk;
    Currency debet;
    Currency kredit;
    bool operator==(const BarisJurnalTabungan &) const = default;
};

struct HasilSimpanTabungan {
    QString noNota;
    int detId = 0;
    Currency setor;
    Currency tarik;
    Currency saldo;          // the account's balance after the movement
    bool ditutup = false;    // the movement closed the account
    std::vector<BarisJurnalTabungan> jurnal;
    DataValidasi validasi;
};

class TransaksiTabungan {
public:
    explicit TransaksiTabungan(QSqlDatabase db);

    // Reads the savings product, the "DEP12" interest account and the codes.
    void muatPengaturan(const QString &produkId, const QString &prefix);
    const PengaturanTabungan &pengaturan() const { return p_; }
    PengaturanTabungan &pengaturan() { return p_; }

    // "12" -> "00012": a short entry is read as a number and padded.
    static QString padNorek(const QString &entry);
    QString norekPenuh(const QString &limaDigit) const { return p_.prefix + '.' + limaDigit; }
    // The account of a five-digit entry; ada is false when there is none.
    // With a date, also what the checks of a save in its month look up.
    RekeningTabungan muatRekening(const QString &limaDigit, const QDate &tanggal = QDate()) const;

    // Balance before the month of the date, and whether it is "Saldo Bulan
    // Lalu" (a movement before the month) or the opening balance.
    struct SaldoSebelum { Currency saldo; bool bulanLalu = false; };
    SaldoSebelum SaldoAwal(const QString &norek, const QDate &tanggal) const;
    // The balance of the account's last row, or SALDO_AWAL without rows.
    Currency SaldoAkhir(const QString &norek) const;
    // The account's rows of the month of the date, in account order; the
    // statement (columns tgl_trans, sandi_trans_id, no_nota, tarik, setor,
    // saldo, det_id) and its values for a grid.
    QList<MutasiTabungan> mutasiBulan(const QString &norek, const QDate &tanggal) const;
    static QString sqlMutasiBulan();
    static QVariantList paramMutasiBulan(const QString &norek, const QDate &tanggal);

    // The savings-side ledger account of a code: "31001" for "01A", "31002"
    // for "01B", "21001" for "01C", the product's account otherwise.
    QString sisiTabungan(const QString &sandi) const;
    // The balance the amount would leave (0 for a closure).
    Currency saldoProyeksi(const QString &sandi, const Currency &saldo, const Currency &jumlah) const;
    // The minimum-deposit and minimum-balance rules (left amount and save).
    std::optional<PenolakanTabungan> cekMinimum(const QString &sandi, const Currency &saldo,
                                                const Currency &jumlah) const;
    // The closing-date rule for a transaction date.
    std::optional<PenolakanTabungan> cek_tgl(const QDate &tanggal) const;

    // Every check of a save before its question, in the order of the save.
    std::optional<PenolakanTabungan> periksa(const PermintaanTabungan &r, const RekeningTabungan &rek) const;
    // The save, after the user said yes: one transaction, the account row
    // read for update first. A refusal (another workstation changed the
    // account meanwhile) writes nothing; a deadlock or lock wait runs the
    // whole save again a few times; a database error throws DbError and
    // writes nothing, except Db::CommitUnknown: "Commit" got no answer and
    // the movement may be stored (reload the account before saving again).
    // An invalid date, and an amount whose balance no Currency holds, are
    // refused here too.
    std::variant<HasilSimpanTabungan, PenolakanTabungan> simpan(const PermintaanTabungan &r) const;
    // The refusals of a typed date and amount that are no date or too large.
    static PenolakanTabungan tolakTglSalah();
    static PenolakanTabungan tolakTerlaluBesar();

    // The journal lines of a movement, by the rules of its code.
    std::vector<BarisJurnalTabungan> barisJurnal(const SandiTabungan &s, const Currency &jumlah,
                                                 const Currency &saldoSebelum, const QString &kas,
                                                 const QString &perkiraan) const;
    static QString keterangan(const SandiTabungan &s, const QString &norek, const QString &nama);

    // Undo of the account's last movement (the last row of the grid).
    std::optional<PenolakanTabungan> periksaHapus(const QString &norek, const MutasiTabungan &m) const;
    static QString pertanyaanHapus(const QString &norek, const MutasiTabungan &m);
    // Removes the row and its unposted journal lines and rewrites the
    // balance. Returns the refusal when the row is no longer removable.
    std::variant<Currency, PenolakanTabungan> hapus(const QString &norek, const MutasiTabungan &m) const;

private:
    std::optional<PenolakanTabungan> periksaIsi(const PermintaanTabungan &r, const RekeningTabungan &rek) const;
    std::variant<HasilSimpanTabungan, PenolakanTabungan> simpanIsi(const PermintaanTabungan &r) const;
    QSqlQuery exec(const QString &sql, const QVariantList &params = {}) const;
    static std::optional<PenolakanTabungan> cekTglTutup(const QDate &tanggal, const QDate &tutup);
    QVariant scalar(const QString &sql, const QVariantList &params = {}) const;
    static std::optional<PenolakanTabungan> tolakPosting(bool terkunci, const QString &norek, const QDate &tanggal);
    std::optional<PenolakanTabungan> cekSaldo(const SandiTabungan *s, const Currency &saldo, const Currency &jumlah) const;
    static PenolakanTabungan tolakTanggal(const QDate &terakhir);
    static PenolakanTabungan tolakTutup();
    // The balance of the last row of the latest day before the given one
    // (invalid: of all), none without rows.
    std::optional<Currency> saldoHariTerakhir(const QString &norek, const QDate &sebelum) const;
    std::variant<Currency, PenolakanTabungan> hapusSekali(const QString &norek, const MutasiTabungan &m) const;
    // What the checks before the question look up.
    struct CekSimpan {
        QDate tutup, terakhir;
        bool adaRekening = false, adaPerkiraan = false, terkunci = false;
    };
    std::optional<PenolakanTabungan> periksaDengan(const PermintaanTabungan &r, const RekeningTabungan &rek,
                                                   const CekSimpan &c) const;
    // One attempt of the save, in its own transaction.
    std::variant<HasilSimpanTabungan, PenolakanTabungan> simpanSekali(const PermintaanTabungan &r,
                                                                     const SandiTabungan &sandi) const;

    QSqlDatabase db_;
    PengaturanTabungan p_;
    // The statements of every save, prepared once on db_.
    mutable Db::Statement stPeriksa_, stRekening_, stBaca_, stBaris_, stSaldo_, stJurnal_;
};
