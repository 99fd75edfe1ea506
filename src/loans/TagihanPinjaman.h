#pragma once
// The billing list of TFPrintDaftarTagihanPinj: the schedule rows of open
// loans billed in a period, for the collectors. No widgets here.
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <utility>
#include "platform/Currency.h"

struct FilterTagihan {
    QDate dari, sampai;          // the window's dates, one month before the due dates
    QString norek1, norek2;      // the account range, both included, always applied
    QString produk;              // "Jenis Produk" checked: the product's produk_id
    QString ao;                  // "Credit Officer" checked: the officer
    QString area;                // an area chosen
    bool belumBayar = true;      // unpaid rows only
    enum class Urut { Nama, NoRekening } urut = Urut::NoRekening;
};

struct BarisTagihan {
    QDate tgl_angs;
    QString ao, norek_pinj, nama, status_lunas;
    int status_angs = 0;
    // The schedule row.
    Currency pokok, bunga, total_angs, baki_debet, total_bunga;
    // The loan's: repeated on each of its rows.
    Currency pokok_byr, bunga_byr, tungg_pokok, tungg_bunga, lebih_pokok, lebih_bunga;
};

struct TotalTagihan {
    Currency pokok, bunga, total_angs;
    Currency pokok_byr, bunga_byr, tungg_pokok, tungg_bunga, lebih_pokok, lebih_bunga;
};

class TagihanPinjaman {
public:
    explicit TagihanPinjaman(QSqlDatabase db) : db_(db) {}

    // The start dates: the 16th of the month before the working date's
    // month and the 15th of its month.
    static std::pair<QDate, QDate> periodeAwal(const QDate &tanggalKerja);
    // The lowest and highest loan number among loans with a member, of one
    // product (its produk_id, the number's first two characters) or all.
    std::pair<QString, QString> rentangRekening(const QString &produk = {}) const;

    // Loan products (jns_produk beginning "PIN") and areas, as (code, name).
    QList<std::pair<QString, QString>> produk() const;
    QList<std::pair<QString, QString>> area() const;

    // Throws std::invalid_argument on an invalid date.
    QList<BarisTagihan> baris(const FilterTagihan &f) const;
    // The row amounts summed over every row; the loan's amounts once per
    // loan, however many of its rows are billed.
    static TotalTagihan total(const QList<BarisTagihan> &rows);

private:
    QSqlDatabase db_;
};
