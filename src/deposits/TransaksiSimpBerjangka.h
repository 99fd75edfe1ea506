#pragma once
// The rules of a time-deposit movement (window TFSijangka): placement (DY),
// cash interest withdrawal (DN), closing at maturity (DT) and early closing
// with a penalty (DP): the checks in order, the save in one transaction on
// the locked account row (movement row, status, interest rows, journal
// lines), and the superuser's undo of the account's last movement,
// including an interest booking of the payout and a roll-over left without
// movements. No widgets here.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <variant>
#include <vector>
#include "deposits/SimpBerjangka.h"

enum class FokusDep { Tanggal, Rekening, Sandi, Pinalty };
using PenolakanDep = Refusal<FokusDep>;

// The account loaded in the window.
struct RekeningDep {
    bool ada = false;
    QString norek;
    QString anggotaId, nama, alamat;
    QString produkNama;
    int jw = 0;
    QString noBilyet;
    QDate tglBuka, tglJtempo;
    Currency nominal, bungaPa, bunga, pajak;
    QString caraBayar = QStringLiteral("T");
    QString norekSimp;
    int perpanjanganKe = 0;
    QString statusSetor = QStringLiteral("0"), statusTutup = QStringLiteral("0"), statusPinalty = QStringLiteral("0");
};

struct MutasiDep {
    int noUrut = 0;
    QDate tglTrans;
    QString sandi, namaSandi, noNota;
    Currency nominal;
    int perpanjanganKe = 0;
};

struct PermintaanDep {
    QDate tglTrans;
    QString norek;
    QString sandi;
    Currency pinalty;          // DP only
    QDateTime tglEdit;         // now
    int tahunKerja = 0;        // the year of the working date (chart names)
    QString userId, userName;
};

struct BarisJurnalDep {
    QString kodePerk;
    Currency debet, kredit;
    bool operator==(const BarisJurnalDep &) const = default;
};

struct HasilDep {
    QString noNota;
    int noUrut = 0;
    std::vector<BarisJurnalDep> jurnal;
};

// What the undo will remove, with its question.
struct HapusDep {
    MutasiDep mutasi;
    QString pertanyaan;
};

class TransaksiSimpBerjangka {
public:
    explicit TransaksiSimpBerjangka(QSqlDatabase db);

    const SimpBerjangka::Sandi &sandi() const { return sandi_; }
    RekeningDep muatRekening(const QString &norek) const;
    QList<MutasiDep> mutasi(const QString &norek) const;
    // The earliest booked cash month not yet taken (any term): what DN pays.
    QDate tglBungaTertunda(const QString &norek) const;
    // The information line of a code (part B): "Tgl Bunga: ..." and so on.
    QString info(const RekeningDep &rek, const QString &sandi) const;
    // The closing-date rule of a transaction date.
    std::optional<PenolakanDep> cek_tgl(const QDate &tgl) const;

    // Every check before the question, in order.
    std::optional<PenolakanDep> periksa(const PermintaanDep &r, const RekeningDep &rek) const;
    QString pertanyaan(const RekeningDep &rek) const {
        return QStringLiteral("Simpan Transaksi No. Rekening ") + rek.norek + QStringLiteral(" a.n ") + rek.nama
             + QStringLiteral(" ..?");
    }
    // The save after the user said yes; the account row is locked first and
    // every check that depends on it is made again there.
    std::variant<HasilDep, PenolakanDep> simpan(const PermintaanDep &r) const;

    // The journal lines of a movement by its code and the code's side.
    static std::vector<BarisJurnalDep> barisJurnal(const SimpBerjangka::Kode &k, bool dn, bool dp,
                                                   const SimpBerjangka::Produk &p, const QString &kas,
                                                   const Currency &nominal, const Currency &bunga,
                                                   const Currency &pinalty);

    // Undo of the last movement: the checks (steps 1 to 4) and the question.
    std::variant<HapusDep, PenolakanDep> periksaHapus(const QString &norek) const;
    // Steps 6 to 8 in one transaction; the last movement is read again
    // under lock and must still be the one asked about.
    std::optional<PenolakanDep> hapus(const QString &norek, const MutasiDep &m) const;

private:
    PenolakanDep tolak(const RekeningDep &rek, const char *akhir, FokusDep f = FokusDep::Rekening) const;
    std::optional<PenolakanDep> cekAkun(const RekeningDep &rek, const PermintaanDep &r, const QDate &tglBunga,
                                        bool adaBaris) const;
    QSqlDatabase db_;
    SimpBerjangka::Sandi sandi_;
};
