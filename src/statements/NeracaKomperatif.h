#pragma once
// The comparative balance sheet (window TFPrintNeracaKomperatif): the
// balance sheet at a date laid out as NeracaBuilder lays it out, with beside
// every amount the previous year's at 31 December. The previous year's
// chart is laid out the same way and each of its amounts goes on the row of
// the same account, or of the same subtotal, surplus or total; the rows keep
// this year's numbers, names and codes. No widgets here.
#include <QDate>
#include <QSqlDatabase>
#include <QStringList>
#include "statements/Neraca.h"

struct NeracaKomperatifHasil {
    NeracaHasil neraca;                // this year's rows, each with jumlahL
    Currency TAL, TPL;                 // the previous year's totals
    Currency shuTahunLalu;             // S': the previous year's surplus
    bool balanceLalu() const { return TAL == TPL; }
};

// The names of the configuration columns that hold the three signatories
// (settings "jbtNeracaKomperatif" and "NmNeracaKomperatif", in subgroups
// order); a group with fewer rows leaves the rest empty.
struct PenandatanganKomperatif {
    QStringList kolomJabatan;   // always three
    QStringList kolomNama;
};

class NeracaKomperatif {
public:
    explicit NeracaKomperatif(QSqlDatabase db) : db_(db) {}

    // ProsesNeracaKomperatif: the balances at the date into neracaawal and
    // mperkiraan.saldo of its year (HitungSaldo), and those at 31 December
    // of the year before into the _L columns of neracaawal and the saldo of
    // that year's chart. Returns S', the previous year's surplus.
    Currency ProsesNeracaKomperatif(const QDate &tanggal);

    // Both passes into the work tables and back, in one transaction under
    // the work-table lock. An invalid date is refused (DbError).
    NeracaKomperatifHasil proses(const QDate &tanggal);

    PenandatanganKomperatif penandatangan() const;

    // "2025-12-31": the previous year's column date.
    static QString tanggalLalu(int tahun);

private:
    NeracaKomperatifHasil prosesSekali(const QDate &tanggal);
    QSqlDatabase db_;
};
