/*
 * Loads a fixed set of members, accounts and movements, and flattens a report's rows into plain
 * strings that a test can compare with literals. isiLaporanFixture has to run before a report
 * reads its data, since it empties the tables and fills them again. barisTeks then takes the row
 * source and the wanted columns, and its output follows the order of both.
 */
#pragma once
// One small cooperative for the savings and time-deposit reports.
//
// Savings (prefix 0101), opening balance and rows:
//   00001 SITI  100.000: 30/11 23:00 +50.000 (150.000); 01/12 15:00 01A +25.000
//         (175.000) and 01/12 08:00 02 -10.000 (165.000), the later det_id at
//         the earlier hour; 31/12 01B +5.000 (170.000); 01/01/2027 -20.000.
//   00002 BUDI   40.000, no row ever.
//   00003 DEWI        0, no row ever.
//   00004 EKO     1.000: 30/11 fee -3.000 (-2.000); 10/12 deposit interest
//         (code 15) +1.000 (-1.000): below zero.
//   00005 FITRI       0, closed: 05/12 +30.000; 21/12 closing -30.000 (0).
// Time deposits (product 02, branch 01; product 04 of three months):
//   0201.00001 SITI 10.000.000, rolled over (term 1): interest rows 15/11 and
//              15/12 of term 0 processed, 15/01/2027 of term 1 pending.
//   0201.00002 BUDI 5.000.000, closed on 01/06/2026.
//   0201.00003 DEWI 2.000.000, cash: 21/11 processed, 21/12 pending.
//   0401.00001 EKO 3.000.000, due 21/12/2026.
#include <QStringList>
#include "platform/report/Format.h"
#include "platform/report/RowSource.h"
#include "support/TestDb.h"

inline void isiLaporanFixture() {
    // The list goes from detail tables to their masters, with the members last. tm_produk is not
    // in it, so the SQL below deletes product 04 alone before inserting it, which lets the
    // function run again on the same database.
    TestDb::clear({"ts_simp_d", "ts_simp_m", "td_dep_d", "td_dep_mutasi", "td_dep_m", "tm_anggota"});
    // Monthly interest is NOMINAL * BUNGA_PA / 100 / 12: 10.000.000 at 6 gives 50.000, and the
    // tax, where there is one, is a fifth of that, 10.000. In td_dep_d, det_id runs on through a
    // rollover while nomor restarts with the term: 0201.00001 has nomor 11 and 12 in term 0, then
    // 1 in term 1. PRODUK_ID of a deposit joins product and branch, so 0201 ends in the Cabang set
    // here.
    TestDb::runSql(
        "DELETE FROM tm_produk WHERE produk_id = '04';"
        "INSERT INTO tm_produk (produk_id, jns_produk, nama, jw) VALUES ('04', 'DEP3', 'SIMPANAN BERJANGKA 3 BULAN', 3);"
        "UPDATE mkonfigurasi SET Cabang = '01' WHERE idKonfigurasi = 1;"
        "INSERT INTO tm_anggota (anggota_id, nama, alamat) VALUES ('00001', 'SITI AMINAH', 'Jl. Kenanga 5'),"
        " ('00002', 'BUDI SANTOSO', 'Jl. Melati 12'), ('00003', 'DEWI KARTIKA', 'Jl. Anggrek 7'),"
        " ('00004', 'EKO PRASETYO', 'Jl. Mawar 9'), ('00005', 'FITRI HANDAYANI', 'Jl. Dahlia 1');"
        "INSERT INTO ts_simp_m (norek_simp, PRODUK_ID, ANGGOTA_ID, TGL_BUKA, SALDO_AWAL, SALDO_AKHIR, STATUS_TUTUP) VALUES"
        " ('0101.00001', '01', '00001', '2026-01-01', 100000, 150000, '0'),"
        " ('0101.00002', '01', '00002', '2026-01-01', 40000, 40000, '0'),"
        " ('0101.00003', '01', '00003', '2026-01-01', 0, 0, '0'),"
        " ('0101.00004', '01', '00004', '2026-01-01', 1000, -1000, '0'),"
        " ('0101.00005', '01', '00005', '2026-01-01', 0, 0, '1');"
        "INSERT INTO ts_simp_d (NOREK_SIMP, DET_ID, TGL_TRANS, NO_NOTA, SETOR, TARIK, SALDO, SANDI_TRANS_ID) VALUES"
        " ('0101.00001', 1, '2026-11-30 23:00:00', 'N1', 50000, 0, 150000, '01'),"
        " ('0101.00001', 2, '2026-12-01 15:00:00', 'N2', 25000, 0, 175000, '01A'),"
        " ('0101.00001', 3, '2026-12-01 08:00:00', 'N3', 0, 10000, 165000, '02'),"
        " ('0101.00001', 4, '2026-12-31 10:00:00', 'N4', 5000, 0, 170000, '01B'),"
        " ('0101.00001', 5, '2027-01-01 00:00:00', 'N5', 0, 20000, 150000, '02'),"
        " ('0101.00004', 1, '2026-11-30 00:00:00', 'N6', 0, 3000, -2000, '07'),"
        " ('0101.00004', 2, '2026-12-10 00:00:00', 'N7', 1000, 0, -1000, '15'),"
        " ('0101.00005', 1, '2026-12-05 09:00:00', 'N8', 30000, 0, 30000, '01'),"
        " ('0101.00005', 2, '2026-12-21 11:00:00', 'N9', 0, 30000, 0, '04');"
        "INSERT INTO td_dep_m (NOREK_DEP, PRODUK_ID, ANGGOTA_ID, NO_BILYET, TGL_BUKA, TGL_JTEMPO, NOMINAL, BUNGA_PA,"
        " BUNGA, PAJAK, CARA_BAYAR, NOREK_SIMP, PERPANJANGAN_KE, STATUS_TUTUP) VALUES"
        " ('0201.00001', '0201', '00001', 'B-001', '2025-12-15', '2027-12-15', 10000000, 6, 50000, 10000, 'S', '0101.00001', 1, '0'),"
        " ('0201.00002', '0201', '00002', 'B-002', '2025-06-01', '2026-06-01', 5000000, 6, 25000, 5000, 'T', '', 0, '1'),"
        " ('0201.00003', '0201', '00003', 'B-003', '2026-10-21', '2027-10-21', 2000000, 6, 10000, 0, 'T', '', 0, '0'),"
        " ('0401.00001', '0401', '00004', 'B-004', '2026-09-21', '2026-12-21', 3000000, 6, 15000, 0, 'T', '', 0, '0');"
        "INSERT INTO td_dep_d (norek_dep, det_id, perpanjangan_ke, nomor, bunga_pa, tgl_bunga, bunga, pajak, status_proses,"
        " tgl_realisasi, staff_id, no_nota) VALUES"
        " ('0201.00001', 1, 0, 11, 6, '2026-11-15', 50000, 10000, '1', '2026-11-15 09:00:00', 'kasir', 'DB-1'),"
        " ('0201.00001', 2, 0, 12, 6, '2026-12-15', 50000, 10000, '1', '2026-12-15 09:00:00', 'kasir', 'DB-2'),"
        " ('0201.00001', 3, 1, 1, 6, '2027-01-15', 50000, 10000, '0', NULL, NULL, NULL),"
        " ('0201.00003', 1, 0, 1, 6, '2026-11-21', 10000, 0, '1', '2026-11-21 10:00:00', 'kasir', 'DB-3'),"
        " ('0201.00003', 2, 0, 2, 6, '2026-12-21', 10000, 0, '0', NULL, NULL, NULL);"
        "INSERT INTO td_dep_mutasi (NO_NOTA, NO_URUT, NOREK_DEP, SANDI_TRANS_ID, TGL_TRANS, NOMINAL) VALUES"
        " ('M1', 1, '0201.00001', '11', '2025-12-15', 10000000),"
        " ('M2', 1, '0201.00002', '13', '2026-06-01', 5000000),"
        " ('M3', 1, '0201.00003', '11', '2026-10-21', 2000000),"
        " ('M4', 2, '0201.00003', '12', '2026-12-21', 10000),"
        " ('M5', 1, '0401.00001', '11', '2026-09-21', 3000000);");
}

// Each row as "value|value|...": numbers "#,##0", dates "dd/mm/yyyy", a
// null as empty text.
inline QStringList barisTeks(const rpt::RowSource &rows, const QStringList &columns) {
    QStringList out;
    for (int r = 0; r < rows.rowCount(); ++r) {
        QStringList v;
        for (const QString &c : columns) {
            const QVariant x = rows.value(r, c);
            const int t = x.metaType().id();
            // The order of these cases matters. Dates go first, by the type of the value. Text is
            // kept as it is only when the column is text too, so a code such as 00001 keeps its
            // zeros, while a number that arrives as a string in a column of another type still
            // goes through toNumber. What toNumber cannot read falls back to its plain text.
            if (t == QMetaType::QDate || t == QMetaType::QDateTime) v << rpt::formatValue(x, QStringLiteral("dd/mm/yyyy"));
            else if (x.isNull()) v << QString();
            else if (t == QMetaType::QString && rows.columnType(rows.columnIndex(c)).id() == QMetaType::QString) v << x.toString();
            else if (auto n = rpt::toNumber(x)) v << rpt::formatNumber(*n, QStringLiteral("#,##0;-#,##0"));
            else v << x.toString();
        }
        // Each requested column adds one part, even an empty one, so the positions between the
        // bars stay fixed.
        out << v.join(QLatin1Char('|'));
    }
    return out;
}
