#pragma once
// The analysis reports over the open loans: the remaining loan of a period
// (TFPrintPosisiHutangPeriode), the ageing of unpaid instalments
// (TFLapUmurPiutang) and the collectability of paid ones
// (TFLapKolektabilitasPinjaman). No widgets here: the windows, the tests and
// the benchmark call these as they are. Each report is one statement: the
// sums per loan are grouped on the server, so the cost does not grow with a
// query per loan. The rows live in memory (no work table on the server).
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include "loans/DaftarPinjaman.h"
#include "platform/Currency.h"

// "No Rek" and "AO": empty means no restriction. They restrict the amounts
// only; every open loan is still listed.
struct FilterAnalisa {
    QString norek;
    QString ao;
};

// One row of the in-memory work table dmdData; the meaning of the amount
// fields differs by report (see each builder).
struct BarisAnalisa {
    QString KodeCust, NamaCust, AlamatCust, No_PK;
    int Angs_ke = 0;
    Currency SaldoAwal, SaldoAwalBunga, PosisiHutang, PinjamanBunga, Pembayaran, PembayaranBunga, SOPOKOK, SOBUNGA,
        Sisa;
};

// The four ageing bands, contiguous: each older band ends the day before the
// younger one begins, so a due date falls in exactly one band (or none when
// it is after P2).
struct BandUmur {
    QDate dari1, sampai1;   // "Umur 00 S/D 30": P1 .. P2
    QDate dari2, sampai2;   // "Umur 31 S/D 60": P1 - 1 month .. P1 - 1 day
    QDate dari3, sampai3;   // "Umur 61 S/D 90": P1 - 2 months .. P1 - 1 month - 1 day
    QDate sebelum4;         // "Umur > 90": before P1 - 2 months
    static BandUmur dari(const QDate &p1, const QDate &p2);
    // 1..4 for the bands above, 0 for none.
    int band(const QDate &jatuhTempo) const;
};

class AnalisaPinjaman {
public:
    explicit AnalisaPinjaman(QSqlDatabase db) : db_(db) {}

    // The account officers: nilaichar of the settings of group 'AO'.
    QStringList daftarAO() const;

    static QString pesanTanggal() { return QStringLiteral("Tanggal harus diisi"); }
    static QString pesanTanggalKolektabilitas() { return QStringLiteral("Tanggal Kolektabilitas harap di pilih!"); }

    // Remaining loan. SaldoAwal/SaldoAwalBunga: unpaid principal and
    // interest (any due date); Pembayaran/PembayaranBunga and
    // PosisiHutang/PinjamanBunga: the paid rows due in the period; SO* the
    // unpaid principal and interest; Sisa their sum. Open loans by opening
    // date. Throws std::invalid_argument on an invalid date.
    QList<BarisAnalisa> posisiHutang(const QDate &p1, const QDate &p2, const FilterAnalisa &f) const;

    // Ageing of the unpaid rows: SOPOKOK/SOBUNGA band 1, Pembayaran/
    // PembayaranBunga band 2, PosisiHutang/PinjamanBunga band 3,
    // SaldoAwal/SaldoAwalBunga band 4, Sisa the eight summed.
    QList<BarisAnalisa> umurPiutang(const QDate &p1, const QDate &p2, const FilterAnalisa &f) const;

    struct Kolektabilitas {
        QString NOREK_PINJ, No_PK, NAMA, ALAMAT;
        QDate tgl_buka;
        int ANGS_KE = 0;
        Currency PLAFON;
        Currency LANCAR, DLMPERHATIAN, KRGLANCAR, DIRAGUKAN, MACET, SISAPINJAMAN;
    };
    struct FilterKolektabilitas {
        QString norek, ao;
        QDate bukaDari, bukaSampai;   // both set, or no opening-date condition
    };
    // Classes of the rows paid on or before the date, by how late each was
    // paid against its due date moved by whole calendar months. Open loans,
    // newest opening first.
    QList<Kolektabilitas> kolektabilitas(const QDate &tanggal, const FilterKolektabilitas &f) const;
    // count x plafon / jw to a whole unit, a half to even; 0 without a term.
    static Currency nilaiKelas(int jumlahBaris, const Currency &plafon, int jw);

    // The rows as the grid and the print read them, under the work fields'
    // and the query's column names.
    static TabelPinjaman tabel(const QList<BarisAnalisa> &rows);
    static TabelPinjaman tabel(const QList<Kolektabilitas> &rows);

private:
    QSqlDatabase db_;
};
