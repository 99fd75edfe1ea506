#pragma once
// The rules of a time-deposit account (windows TFTambahAcSijangka and
// TFEditAcSijangka, and the delete of TFMasterSimpBerjangka): the save checks
// in order, the serial of a new account drawn under a lock, the maturity
// date and the monthly interest, the edit of a loaded account, the delete.
// No widgets here.
#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <variant>
#include "deposits/SimpBerjangka.h"

enum class FokusRekDep { Produk, Norek, Anggota, Bilyet, Nominal, Bunga, NorekSimp };
using PenolakanRekDep = Refusal<FokusRekDep>;

// An account as the window holds it.
struct DataRekDep {
    QString norek;          // full number; empty for a new account
    QString produkId;       // two characters
    QString anggotaId;
    QString noBilyet;
    QDate tglBuka;
    QDate tglJtempo;
    Currency nominal;
    Currency bungaPa;
    Currency bunga;
    Currency pajak;
    QString caraBayar = QStringLiteral("T");
    QString norekSimp;      // full savings number for mode 'M', else empty
    QString namaWaris, alamatWaris, telpWaris;
    QString staffId;
    // As stored (loaded accounts only).
    int perpanjanganKe = 0;
    QString statusSetor = QStringLiteral("0");
    QString statusTutup = QStringLiteral("0");
    QString statusPinalty = QStringLiteral("0");
};

class RekeningSimpBerjangka {
public:
    // cabang: the branch code of the account numbers (TFUtama::Cabang).
    RekeningSimpBerjangka(QSqlDatabase db, const QString &cabang);

    QString prefix(const QString &produkId) const { return produkId.left(2) + cabang_; }
    // The maturity of an opening date: the product's term on.
    static QDate jatuhTempo(const QDate &tglBuka, int jw) { return SimpBerjangka::tambahBulan(tglBuka, jw); }

    // The account of a full number.
    std::optional<DataRekDep> muat(const QString &norek) const;
    // The checks before the question, in the order of the save.
    std::optional<PenolakanRekDep> periksa(const DataRekDep &d) const;
    // The save after the user said yes: a new account (empty norek) is an
    // INSERT with a serial drawn while the product row is locked; a loaded
    // one an UPDATE of that row, which keeps its term, its flags and, once
    // placed, its product, dates, principal and rate. Returns the number.
    std::variant<QString, PenolakanRekDep> simpan(const DataRekDep &d, const QDateTime &sekarang) const;

    // The delete: refused while the account has interest rows.
    static QString pesanAdaTransaksi() {
        return QStringLiteral("Master Tidak Dapat Dihapus Karena Sudah Ada Transaksi ..!");
    }
    static QString pertanyaanHapus(const QString &norek) {
        return QStringLiteral("Yakin Hapus Data Norek: ") + norek + QStringLiteral(" ..?");
    }
    bool adaTransaksi(const QString &norek) const;
    // Deletes the row unless it has interest rows (read again under lock).
    std::optional<QString> hapus(const QString &norek) const;

private:
    std::optional<PenolakanRekDep> cekSimpanan(const DataRekDep &d, bool kunci) const;
    QSqlDatabase db_;
    QString cabang_;
};
