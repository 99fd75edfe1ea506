#pragma once
// The balance sheet at a date: the two columns (assets; liabilities and
// equity) laid out as a numbered outline of the chart into the work tables
// lapneracaa and lapneracap, and read back paired row by row for the print.
// The comparative balance sheet (NeracaKomperatif) lays out the same way.
// No widgets here.
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include "platform/Currency.h"

// What a layout row stands for: the previous year's amount of the
// comparative balance sheet goes on the row of the same account, or of the
// same subtotal, surplus or total.
enum class NeracaJenis {
    Akun,              // a group, sub-heading or the retained-surplus account
    Kelas,             // a class heading ("I.", "II.", "III."), no amount
    Lanjutan,          // a further line of a long name, no amount
    Kosong,            // the blank row after a subtotal
    JumlahKewajiban,   // "   JUMLAH" of class 200
    ShuBerjalan,       // "-  SHU tahun berjalan"
    JumlahEkuitas,     // "   JUMLAH" of class 300 with the surplus
    Total,             // the column's total (Row_id 99)
};

struct NeracaBaris {
    int rowId = 0;
    QString no;
    QString namaPerk;
    QString kodePerk;
    QString jumlah;    // formatted by FormatUang mode 1, or empty
    QString jumlahL;   // the previous year's amount (comparative only)
    NeracaJenis jenis = NeracaJenis::Kosong;
    QString akun;      // Akun rows: the account's code
};

// One printed line: the assets row and the liabilities row of one number.
struct NeracaPasangan {
    NeracaBaris a;
    NeracaBaris p;
};

// One account of the chart with its balance (mperkiraan.saldo).
struct NeracaAkun {
    QString kode, nama, sub, dk;
    int neraca = 0;
    Currency saldo;
};

// The two columns laid out from one chart, each row number once.
struct NeracaSusunan {
    QList<NeracaBaris> aktiva, pasiva;   // in row order
    NeracaBaris totalAktiva, totalPasiva;
    Currency TA, TP;
};

// The configuration values the layout and its print read.
struct NeracaKonfigurasi {
    QString shuLalu;   // PerkiraanSHUThnLalu
    int panjangKodePerk = 0;
    QString kotaTdTgn, jabatan, nama;
};

struct NeracaHasil {
    QDate tanggal;
    QList<NeracaBaris> aktiva;   // layout rows of each column, in row order
    QList<NeracaBaris> pasiva;
    NeracaBaris totalAktiva;     // the total rows (Row_id 99)
    NeracaBaris totalPasiva;
    Currency TA, TP;
    Currency shuTahunBerjalan;
    bool balance() const { return TA == TP; }
    // Every row number that either column uses, in order, both sides side by
    // side (a number only one column uses has an empty partner).
    QList<NeracaPasangan> cetak;
    // Heading and signature.
    QString kotaTdTgn, jabatan, nama;
};

class NeracaBuilder {
public:
    explicit NeracaBuilder(QSqlDatabase db) : db_(db) {}
    static constexpr int BarisTotal = 99;
    static constexpr int LebarNama = 25;

    // Whether the chart has accounts of that year.
    bool adaTahun(int tahun) const;
    // Recomputes the balances at the date (HitungSaldo), writes both work
    // tables and reads them back, in one transaction under the work-table lock.
    NeracaHasil proses(const QDate &tanggal);

    // The layout of one chart (in code order) with its current-year surplus S.
    // The total rows take row 99, or the row after a column's last when a
    // column needs more.
    static NeracaSusunan susun(const QList<NeracaAkun> &akun, const QString &shuLalu, int panjangKodePerk,
                               const Currency &S);

    // Pieces the comparative balance sheet shares; inside the caller's
    // transaction and work-table lock.
    NeracaKonfigurasi konfigurasi() const;
    QList<NeracaAkun> bacaAkun(int tahun) const;
    // S from neracaawal.saldo_hariini: income less expenses less taxes.
    Currency shuTahunBerjalan() const;
    // Replaces the rows of both work tables with the layout's.
    void tulis(const NeracaSusunan &s);
    // Reads the work tables back into h (rows, totals, print pairs).
    void baca(NeracaHasil &h, const NeracaSusunan &s);

    static QString pesanTidakBalance() { return QStringLiteral("Neraca Tidak Balance ..!"); }
    static QString pesanBelumAda(int tahun) {
        return QStringLiteral("Belum ada data saldo awal tahun ") + QString::number(tahun);
    }

private:
    QSqlDatabase db_;
};
