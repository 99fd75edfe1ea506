#pragma once
// The two month-end processes of the time deposits and their superuser
// cancellations (windows TFProsesPerpanjanganDep and TFProsesPindahBuku):
// the roll-over of maturing deposits into a new term, and the monthly
// interest payout (into savings or as payable cash). Each run is one
// transaction on rows read FOR UPDATE, the deposits first, then the
// savings accounts; the payout writes its rows a batch at a time. No
// widgets here.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>
#include <variant>
#include "deposits/SimpBerjangka.h"

// ---- Roll-over ----

// A listed deposit; rate and certificate number are the user's to change.
struct BarisJatuhTempo {
    QString norek, nama, alamat, produkId;
    int perpanjanganKe = 0;
    QDate tglBuka, tglJtempo;
    Currency nominal, bunga, pajak;
    Currency bungaPa;     // editable: the rate of the new term
    QString noBilyet;     // editable: the certificate of the new term
};

struct HasilProses {
    int diproses = 0;
    QStringList dilewati;  // rows left out, to be shown after the commit
};

class PerpanjanganDep {
public:
    explicit PerpanjanganDep(QSqlDatabase db);
    // Placed, open deposits maturing in the range (both days included).
    QList<BarisJatuhTempo> daftar(const QDate &awal, const QDate &akhir) const;
    // Rolled-over, open deposits whose current term began in the range.
    QList<BarisJatuhTempo> daftarBatal(const QDate &awal, const QDate &akhir) const;
    // A row the user left without a rate or a certificate number.
    static std::optional<QString> periksa(const QList<BarisJatuhTempo> &rows);
    // Rolls every row over (a deposit changed meanwhile is left out).
    HasilProses proses(const QList<BarisJatuhTempo> &rows) const;
    // Takes the roll-overs back; a deposit with a booked month of its
    // current term is left out with its message.
    HasilProses batal(const QList<BarisJatuhTempo> &rows) const;

private:
    QList<BarisJatuhTempo> baca(const QString &kondisi, const QDate &awal, const QDate &akhir) const;
    QSqlDatabase db_;
};

// ---- Interest payout ----

struct BarisBunga {
    QString norekDep;
    int detId = 0, perpanjanganKe = 0, nomor = 0;
    QDate tglBunga;
    Currency bunga, pajak;
    QString statusProses, statusAmbil, noNota;
    QString norekSimp, anggotaId, nama, caraBayar;
    QDate tglTransSimp;   // the savings account's latest movement (savings payout)
};

struct PermintaanBunga {
    QDate awal, akhir;
    QDateTime sekarang;   // the processing time
    QString userId, userName;
    int tahunKerja = 0;
};

class PindahBukuBunga {
public:
    // produkTabungan: the savings product whose account a savings credit books to.
    PindahBukuBunga(QSqlDatabase db, const QString &produkTabungan);

    // The closing-month rule of "Tanggal Awal".
    QString cek_tgl(const QDate &awal) const;
    // The unbooked months in the range of open deposits.
    QList<BarisBunga> daftar(const QDate &awal, const QDate &akhir) const;
    // Every unbooked month (for viewing).
    QList<BarisBunga> lihatSemua() const;
    // The booked months in the range of open deposits (cancel view).
    QList<BarisBunga> daftarBatal(const QDate &awal, const QDate &akhir) const;

    // The checks before the question: rows, the savings accounts' dates,
    // a savings account that is missing.
    std::optional<QString> periksa(const QDate &awal, const QDate &akhir) const;
    // The run: everything or nothing. A stop (closing month, a savings
    // movement after the interest date, a chart account missing) rolls back
    // and returns its message; rows skipped (a closed savings account) are
    // listed in the result.
    std::variant<HasilProses, QString> proses(const PermintaanBunga &r) const;

    // Cancellation: the checks, then the run.
    std::optional<QString> periksaBatal(const QDate &awal, const QDate &akhir) const;
    std::variant<HasilProses, QString> batal(const QDate &awal, const QDate &akhir) const;

    static QString tidakAdaData() { return QStringLiteral("Tidak Ada Data Yang Akan Diproses ..!"); }
    // Statements sent since the last reset (benchmarks).
    int statements() const { return statements_; }
    void resetStatements() { statements_ = 0; }

private:
    QList<BarisBunga> baca(const QString &kondisi, const QVariantList &params, bool kunci) const;
    std::optional<QString> cekBatal(const QList<BarisBunga> &rows, const QDate &awal, const QDate &akhir, bool kunci) const;
    QSqlQuery exec(const QString &sql, const QVariantList &params = {}) const;
    QSqlDatabase db_;
    QString produkTabungan_;
    SimpBerjangka::Sandi sandi_;
    mutable int statements_ = 0;
};
