#pragma once
// The rules of opening a savings account (TFTambahAcTab): one account per
// member, numbered from the savings prefix and the member's number, with an
// opening balance and no movement or journal line. No widgets here.
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <optional>
#include "platform/Currency.h"
#include "platform/Refusal.h"

struct AnggotaTabungan {
    bool ada = false;
    QString anggotaId;   // as stored
    QString nama;
    QString alamat;
};

struct RekeningAnggota {
    bool ada = false;
    QString norek;
    Currency saldoAwal;
    QDateTime tglBuka;
};

class PembukaanTabungan {
public:
    explicit PembukaanTabungan(QSqlDatabase db);

    // The savings product's interest rate and fee, copied into new accounts.
    void muatProduk(const QString &produkId);
    Currency bunga() const { return bunga_; }
    Currency adm() const { return adm_; }

    AnggotaTabungan cariAnggota(const QString &nomor) const;
    RekeningAnggota rekeningAnggota(const QString &anggotaId) const;
    static QString norek(const QString &prefix, const QString &anggotaId) { return prefix + '.' + anggotaId; }

    // "No registrasi '<n>' tidak ada ..!" and "... sudah diinput ..!".
    static QString pesanTidakAda(const QString &nomor);
    static QString pesanSudahAda(const QString &nomor);

    // The save after its question. The member must exist (the refusal's
    // text is returned otherwise and nothing is sent); a member who already
    // has an account gets nothing written and no message. An invalid opening
    // date is refused (Ditolak, with its text) before anything is sent.
    enum class Hasil { Disimpan, SudahAda, AnggotaTidakAda, Ditolak };
    Hasil simpan(const QString &prefix, const QString &nomor, const QDateTime &tglBuka, const Currency &saldoAwal,
                 const QString &staffId, QString *pesan = nullptr) const;

    // Delete: refused while the account has a movement.
    std::optional<Refusal<>> periksaHapus(const QString &norek) const;
    static QString pertanyaanHapus(const QString &norek);
    // After the question; the refusal when a movement came in meanwhile.
    std::optional<Refusal<>> hapus(const QString &norek) const;

    // Every account (joined with its member), and the grid's statement for
    // the accounts opened in a year.
    int jumlahRekening() const;
    static QString sqlGrid();
    static QVariantList paramGrid(int tahun);

private:
    QSqlDatabase db_;
    Currency bunga_;
    Currency adm_;
};
