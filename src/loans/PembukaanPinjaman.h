#pragma once
// The rules of opening a loan account (TFTambahAcPinjaman, "Tambah"): the
// product's rates and preset instalment type, the agreement number, the due
// date, the checks of a save, and the save itself (next serial of the
// prefix and the last agreement number, in one transaction). No widgets.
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

enum class FokusBuka { Produk, Noreg, NoPk, Plafon, Jw, JenisAngs, Sektor, Jaminan };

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

private:
    std::variant<QString, PenolakanBuka> simpanSekali(const PermintaanBuka &r) const;
    QSqlDatabase db_;
};
