/*
 * Empties the loan and member tables before each test, then offers two inserters, one for a loan's
 * header row and one for its schedule rows, that write SQL directly instead of posting through the
 * loan rules. Nothing ties the two together: the header keeps the paid-off flag and instalment
 * count it was given, whatever rows follow, so a test must set both sides itself. The base class
 * is a template parameter, so one body serves both test environments.
 */
#pragma once
// A small loan book written straight into the tables, for the loan reports:
// two members, loans with schedule rows given one by one (due date, paid
// date or none, principal, interest).
#include <QDate>
#include <QDateTime>
#include "platform/Db.h"
#include "support/AppFixture.h"
#include "support/DbFixture.h"
#include "support/Workstations.h"

// Over the rules (DbFixture) or over the program (AppFixture).
template <class Base>
class LaporanPinjamanT : public Base {
protected:
    using Base::db;
    void SetUp() override {
        Base::SetUp();
        TestDb::clear({"tp_pinj_d", "tp_pinj_mutasi", "tp_pinj_m", "tm_anggota"});
        TestDb::runSql("INSERT INTO tm_anggota (anggota_id, nama, alamat, tgl_buka, area_id, jab_id) VALUES"
                       " ('00001', 'SITI AMINAH', 'Jl. Kenanga 5', '2020-02-01', '01', 1),"
                       " ('00002', 'BUDI SANTOSO', 'Jl. Melati 12', '2021-05-10', '02', 2),"
                       " ('00003', 'ANDI WIJAYA', 'Jl. Mawar 3', '2022-01-10', '01', 1)");
    }

    // Tests fill this by position, as in {"0301.00001", "00002", "600000", 6}, so a field put in
    // the middle would shift the values of existing calls.
    struct Pinjaman {
        const char *norek;
        const char *anggota = "00001";
        const char *plafon = "1200000";
        int jw = 12;
        QDate buka = QDate(2026, 1, 1);
        const char *ao = "ANTO";
        const char *lunas = "0";
        int angsKe = 0;
    };
    // From "0301.00001" come the product "0301" (first four characters) and the contract number
    // "PK-00001" (last five). BAKI_DEBET starts equal to `plafon`, and no schedule row lowers it
    // later.
    void pinjaman(const Pinjaman &p) {
        Db::exec(db(),
                 "INSERT INTO tp_pinj_m (NOREK_PINJ, PRODUK_ID, ANGGOTA_ID, NO_PK, HMB, TGL_BUKA, JW, TGL_JTEMPO,"
                 " PLAFON, BAKI_DEBET, STATUS_LUNAS, ANGS_KE, AO) VALUES (?, ?, ?, ?, 'B', ?, ?, ?, ?, ?, ?, ?, ?)",
                 {QString::fromLatin1(p.norek), QString::fromLatin1(p.norek).left(4), QString::fromLatin1(p.anggota),
                  QStringLiteral("PK-") + QString::fromLatin1(p.norek).right(5), Db::date(p.buka), p.jw,
                  Db::date(p.buka.addMonths(p.jw)), rp(p.plafon).toSql(), rp(p.plafon).toSql(),
                  QString::fromLatin1(p.lunas), p.angsKe, QString::fromLatin1(p.ao)});
    }
    // One schedule row; `bayar` invalid for an unpaid row.
    void angsuran(const char *norek, int nomor, QDate jatuhTempo, QDateTime bayar, const char *pokok = "100000",
                  const char *bunga = "20000") {
        // `bayar` decides both TGL_TRANS and STATUS_ANGS, so paid date and paid flag can't
        // disagree. DET_ID repeats `nomor`, so rows of two loans can share one.
        Db::exec(db(),
                 "INSERT INTO tp_pinj_d (DET_ID, NOREK_PINJ, NOMOR, TGL_ANGS, TGL_TRANS, POKOK, BUNGA, TOTAL_ANGS,"
                 " STATUS_ANGS) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 {nomor, QString::fromLatin1(norek), nomor, Db::date(jatuhTempo),
                  bayar.isValid() ? Db::dateTime(bayar) : QVariant(), rp(pokok).toSql(), rp(bunga).toSql(),
                  (rp(pokok) + rp(bunga)).toSql(), bayar.isValid() ? 1 : 0});
    }
    static QDateTime pada(QDate d, QTime t = QTime(0, 0)) { return QDateTime(d, t); }
};

using LaporanPinjamanFixture = LaporanPinjamanT<DbFixture>;
using LaporanPinjamanApp = LaporanPinjamanT<AppFixture>;
