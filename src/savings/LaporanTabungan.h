#pragma once
// The rows of the five savings reports (windows TFPrintTransaksiTabungan,
// TFPrintLapBulananTabungan, TFPrintLapMutasiRekTab,
// TFPrintDaftarNominatifSimp, TFSaldoTabungan). No widgets here: each
// report is one read-only statement with every value bound; account bounds
// are full account numbers compared as text, both ends included.
//
// The two balance rules:
//   before a date X: the saldo of the account's row with the highest det_id
//     among its rows dated before X, else the account's SALDO_AWAL;
//   at the end of a day X: the saldo of the last row (date part, then det_id)
//     dated on or before X, else SALDO_AWAL.
#include <QDate>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <memory>
#include "platform/report/RowSource.h"

namespace LaporanTabungan {

using Rows = std::shared_ptr<rpt::MemoryRowSource>;

// Columns norek_simp, nama, tgl_trans, sandi_trans_id, no_nota, tarik,
// setor, saldo; by account, tgl_trans, det_id.
Rows mutasiHarian(QSqlDatabase db, const QDate &dari, const QDate &sampai, const QString &rek1,
                  const QString &rek2, const QString &sandi1, const QString &sandi2);

// One line per account of the range: norek_simp, nama, saldo_awal, debet,
// kredit, saldo_akhir. An account is listed when its opening balance is not
// 0 (a balance below zero stays listed) or it moved in the month.
Rows mutasiBulanan(QSqlDatabase db, const QDate &bulan, const QString &rek1, const QString &rek2);

// Per account an opening line ("SALDO AWAL", no date, no amounts) and its
// rows of the range: norek_simp, nama, tgl_trans, keterangan, debet, kredit,
// saldo.
Rows mutasiRekening(QSqlDatabase db, const QDate &dari, const QDate &sampai, const QString &rek1,
                    const QString &rek2);

// The open accounts of the range with their deposits of codes 01A, 01B,
// 01C and all withdrawals up to the month's last day: norek_simp, nama,
// pokok, wajib, lain, tarik, saldo_akhir (= pokok + wajib + lain - tarik).
Rows nominatif(QSqlDatabase db, const QDate &bulan, const QString &rek1, const QString &rek2);

// Every account whose balance at the end of D is not 0: norek_simp, nama,
// saldo1 (end of D - 1), saldo2 (end of D), selisih.
Rows saldo(QSqlDatabase db, const QDate &tanggal);

// The codes the daily report offers: category 1 and the time-deposit
// interest credited to savings (category 2, pros_ttp_buku "Y"), by code.
QStringList daftarSandi(QSqlDatabase db);
// The five-digit parts of the first and the last account (by number).
QPair<QString, QString> rekeningAwalAkhir(QSqlDatabase db);

}  // namespace LaporanTabungan
