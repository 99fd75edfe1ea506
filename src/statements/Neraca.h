#pragma once
// The balance sheet at a date: the two columns (assets; liabilities and
// equity) laid out as a numbered outline of the chart into the work tables
// lapneracaa and lapneracap, and read back paired row by row for the print.
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include "platform/Currency.h"

struct NeracaBaris {
    int rowId = 0;
    QString no;
    QString namaPerk;
    QString kodePerk;
    QString jumlah;   // formatted by FormatUang mode 1, or empty
};

// One printed line: the assets row and the liabilities row of one number.
struct NeracaPasangan {
    NeracaBaris a;
    NeracaBaris p;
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

    static QString pesanTidakBalance() { return QStringLiteral("Neraca Tidak Balance ..!"); }
    static QString pesanBelumAda(int tahun) {
        return QStringLiteral("Belum ada data saldo awal tahun ") + QString::number(tahun);
    }

private:
    QSqlDatabase db_;
};
