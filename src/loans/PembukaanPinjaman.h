#pragma once
// The rules of opening a loan account (TFTambahAcPinjaman, "Tambah"): the
// product's rates and preset instalment type, the agreement number, the due
// date, the checks of a save, and the save itself (next serial of the
// prefix and the last agreement number, in one transaction). Also the
// editing and the delete of an account with no schedule yet
// (TFEditAcPinjaman, TFMasterPinjaman). No widgets.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <variant>
#include "platform/Currency.h"
#include "platform/Refusal.h"

struct ProdukBuka {
    QString id, nama, autoJurnal;
    Currency bunga;          // per year
};

// What the product choice puts into the form.
struct PilihanProduk {
    QString prefix;          // product id + branch
    Currency bungaBln;       // the yearly rate / 12, to four decimals
    Currency bunga;          // the yearly rate
    std::optional<QString> jenisAngs;  // preset from JNS_PINJ_AUTO_JURNAL
};

struct AnggotaPinjaman {
    bool ada = false;
    QString anggotaId, nama, alamat, noTelp, jk, area;
    QByteArray foto;         // the JPEG data (the leading byte dropped); empty without one
};

enum class FokusBuka { Produk, Norek, Noreg, NoPk, Plafon, Jw, JenisAngs, Sektor, Jaminan };

using PenolakanBuka = Refusal<FokusBuka>;

struct PermintaanBuka {
    QString produkId;        // the two-character product
    QString prefix;          // this window's own prefix (product + branch)
    QString anggotaId, noPk;
    Currency plafon, bungaBln;
    int jw = 0;
    QDate tglBuka;
    QString hmb = QStringLiteral("B");
    QString jenisAngs, sektor, jaminan, jaminanLain, ao;
    QString userId;
    QDateTime tglEdit;
};

// What a new account row starts with: an opened account (not disbursed,
// the balance the plafond), or the position of a loan entered from before
// the system.
struct PosisiRekening {
    QString statusDropping = QStringLiteral("0"), statusLunas = QStringLiteral("0");
    int angsKe = 0;
    std::optional<Currency> bakiDebet;   // unset: the plafond
    Currency pokokByr, bungaByr, tunggPokok, tunggBunga, lebihPokok, lebihBunga;
};

class PembukaanPinjaman {
public:
    explicit PembukaanPinjaman(QSqlDatabase db);

    // The loan products offered (jns_produk beginning with "PIN").
    QList<ProdukBuka> produk() const;
    // The values a product choice sets; showJenisAngsuran is the option of
    // the same name (a type is preset unless it is "Y").
    static PilihanProduk pilihProduk(const ProdukBuka &p, const QString &cabang, const QString &showJenisAngsuran);
    // "12" -> "00012"; other text stays as it is.
    static QString padNoreg(const QString &entry);
    AnggotaPinjaman anggota(const QString &anggotaId) const;
    // The agreement number proposed when the member field is left.
    QString nomorPK(const QDate &tanggalKerja) const;
    static QDate jatuhTempo(const QDate &tglBuka, int jw) { return tglBuka.addMonths(jw); }
    // The officer names (tm_setupall group "AO").
    QStringList ao() const;
    // The rows of a lookup: (code, name).
    enum class Daftar { JenisAngsuran, SektorEkonomi, Jaminan };
    QList<QPair<QString, QString>> daftar(Daftar d) const;
    // Whether the collateral description is entered in capitals.
    bool jaminanHurufBesar() const;

    std::optional<PenolakanBuka> periksa(const PermintaanBuka &r) const;
    // The save after the user said yes: returns the new account number.
    std::variant<QString, PenolakanBuka> simpan(const PermintaanBuka &r) const;

    // The number the next account of the prefix gets: one past the highest
    // serial ("00001" for the first). kunci: that account row locked.
    QString nomorBerikut(const QString &prefix, bool kunci = false) const;
    // Inserts the account under the next serial of its prefix (the prefix's
    // newest account locked first) and returns its number. Call it inside
    // the caller's transaction, after the checks.
    QString tulisRekening(const PermintaanBuka &r, const PosisiRekening &p) const;

    // --- Editing an account that has no schedule yet ---------------------
    // The stored account, or nothing when no row has the number.
    std::optional<PermintaanBuka> muat(const QString &norek) const;
    bool adaJadwal(const QString &norek) const;
    static QString pesanTidakDapatEdit() { return QStringLiteral("Rekening Tidak Dapat Di Edit Karena Sudah Ada Transaksi ..!"); }
    static QString pesanTidakDapatHapus() { return QStringLiteral("Master Tidak Dapat Dihapus Karena Sudah Ada Transaksi ..!"); }
    static QString pertanyaanHapus(const QString &norek) {
        return QStringLiteral("Yakin Hapus Data Norek: ") + norek + QStringLiteral(" ..?");
    }
    // The checks of an edit; serial is the five-digit part of the number
    // (the prefix is the request's).
    std::optional<PenolakanBuka> periksaEdit(const PermintaanBuka &r, const QString &serial) const;
    // Writes the edited account (never inserts one): returns its number.
    // The schedule is checked again on the locked row, so an account
    // disbursed since the check is refused, not changed.
    std::variant<QString, PenolakanBuka> simpanEdit(const PermintaanBuka &r, const QString &serial) const;
    // Deletes an account with no schedule and its extension copy, in one
    // transaction on the locked row; the refusal's message otherwise.
    std::optional<QString> hapus(const QString &norek) const;

private:
    std::optional<PenolakanBuka> cekEditTerkunci(const QString &norek) const;
    std::variant<QString, PenolakanBuka> simpanSekali(const PermintaanBuka &r) const;
    QSqlDatabase db_;
};
