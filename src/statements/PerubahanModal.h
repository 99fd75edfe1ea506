#pragma once
// The statement of changes in equity of the year closed before the period
// date's year (window TFPrintPerubahanModal): five lines with their captions
// from the settings table. Computed straight from the chart and the
// journal; nothing is written. No widgets here.
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>
#include "platform/Currency.h"

struct PerubahanModalBaris {
    QString uraian;
    Currency nominal;    // the first amount column
    Currency nominal1;   // the second: the equity's movements
};

struct PerubahanModalHasil {
    QList<PerubahanModalBaris> baris;   // always five
    Currency modalAkhir;                // the sum of nominal1
    bool dibagi = false;                // the surplus has been distributed
};

namespace PerubahanModal {
// The default period date: the day and month of the setting
// "TglPerubahanModal" in the year after the working year.
QDate periodeAwal(QSqlDatabase db, int tahunKerja);
// Throws DbError (an invalid date too).
PerubahanModalHasil hitung(QSqlDatabase db, const QDate &periode);
}  // namespace PerubahanModal
