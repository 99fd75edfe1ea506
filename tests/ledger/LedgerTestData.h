#pragma once
// Small fixtures shared by the ledger tests: a chart of accounts, codes of
// the three businesses, and journal lines written straight into tjurnal.
#include <QDate>
#include <QString>
#include "support/Workstations.h"
#include "platform/Currency.h"
#include "platform/Db.h"
#include "support/TestDb.h"

#include "support/QtPrint.h"

namespace LedgerTestData {

// Closes the windows of the main window before the fixture deletes it (a
// main window destroyed while shown with MDI children open crashes in its
// panel layout).
template <class W> void tutupJendela(W *utama) {
    if (!utama) return;
    utama->mdiArea()->closeAllSubWindows();
    utama->hide();
}


inline void konfigurasi(int panjang = 3, int panjangSub = 5) {
    TestDb::runSql(QStringLiteral(
        "DELETE FROM mkonfigurasi;"
        "INSERT INTO mkonfigurasi (idKonfigurasi, AlamatKantor, KotaTdTgn, Cabang, Nama_Cabang, PanjangKodePerk,"
        " PanjangSubKodePerk) VALUES (1, 'Jl. Merdeka 10', 'Bandung', '01', 'Pusat', %1, %2);"
        "UPDATE mkonfigurasi SET NmNeraca = 'Budi Santoso', JbtNeraca = 'Ketua', PerkiraanSHUThnLalu = '37000';")
                       .arg(panjang)
                       .arg(panjangSub));
}

inline void sandi() {
    TestDb::runSql(QStringLiteral(
        "DELETE FROM tm_sandi_trans;"
        "INSERT INTO tm_sandi_trans (sandi_trans_id, nama, kategori_id, dk, no_nota, pros_ttp_buku, Urutan_ctk_buku)"
        " VALUES ('01', 'SETORAN TUNAI', '1', 'K', 'SY', '', ''),"
        " ('10', 'BUNGA TABUNGAN', '1', 'K', 'SB', 'T', '1'),"
        " ('11', 'ADMINISTRASI TABUNGAN', '1', 'D', 'SA', 'T', '2'),"
        " ('12', 'KOREKSI TUTUP BUKU', '1', 'K', 'SX', 'T', ''),"
        " ('20', 'PENEMPATAN DEPOSITO', '2', 'K', 'DY', '', ''),"
        " ('21', 'BUNGA DEPOSITO', '2', 'K', 'DB', 'Y', ''),"
        " ('30', 'REALISASI PINJAMAN', '3', 'D', 'PJR', '', ''),"
        " ('31', 'ANGSURAN PINJAMAN', '3', 'K', 'PJA', '', '');"));
}

// One journal line, written as the given state.
struct Line {
    const char *jns = "JU";
    QDate tanggal = QDate();   // invalid: the zero date
    const char *noBukti = "";
    int rowId = 1;
    QDate tglValidasi = QDate();   // invalid: the same as tanggal
    const char *kodePerk = "";
    const char *debet = "0";
    const char *kredit = "0";
    int pst = 0;
    const char *statusVal = "0";
    const char *sandi = "";
    const char *norekSimp = "";
    const char *norekPinj = "";
    const char *norekDep = "";
    const char *keterangan = "";
};

inline void tulis(QSqlDatabase db, const Line &l) {
    QDate tv = l.tglValidasi.isValid() ? l.tglValidasi : l.tanggal;
    Db::exec(db,
             QStringLiteral("INSERT INTO tjurnal (Jns_Jurnal, Tanggal, No_bukti, Row_id, Tgl_validasi, Tahun, Keterangan,"
                            " Kode_perk, Nama_perk, Debet, Kredit, Pst, Tgl_Edit, User, Sandi_Trans_Id, Norek_Simp,"
                            " Norek_Pinj, Norek_Dep, Status_Val) VALUES (?,?,?,?,?,?,?,?,'',?,?,?,NOW(),'tes',?,?,?,?,?)"),
             {QString::fromLatin1(l.jns), Db::date(l.tanggal), QString::fromLatin1(l.noBukti), l.rowId, Db::date(tv),
              tv.isValid() ? tv.year() : 0, QString::fromLatin1(l.keterangan), QString::fromLatin1(l.kodePerk),
              QString::fromLatin1(l.debet), QString::fromLatin1(l.kredit), l.pst, QString::fromLatin1(l.sandi),
              QString::fromLatin1(l.norekSimp), QString::fromLatin1(l.norekPinj), QString::fromLatin1(l.norekDep),
              QString::fromLatin1(l.statusVal)});
}

// A voucher of two lines: the amount on the debit account and on the credit one.
inline void bukti(QSqlDatabase db, QDate d, const char *noBukti, const char *debet, const char *kredit,
                  const char *jumlah) {
    tulis(db, {.tanggal = d, .noBukti = noBukti, .rowId = 1, .kodePerk = debet, .debet = jumlah});
    tulis(db, {.tanggal = d, .noBukti = noBukti, .rowId = 2, .kodePerk = kredit, .kredit = jumlah});
}

struct Akun {
    const char *kode;
    const char *nama;
    const char *saldoAwal;
    int neraca;
    const char *dk;
    const char *sub = "";
};

inline void akun(QSqlDatabase db, int tahun, std::initializer_list<Akun> list) {
    for (const Akun &a : list)
        Db::exec(db,
                 QStringLiteral("INSERT INTO mperkiraan (tahun, kode_perk, nama_perk, saldo_awal, sub_perk, neraca, dk,"
                                " saldo, ketsub, sub) VALUES (?,?,?,?,?,?,?,0,'',?)"),
                 {tahun, QString::fromLatin1(a.kode), QString::fromLatin1(a.nama),
                  a.saldoAwal ? QVariant(QString::fromLatin1(a.saldoAwal)) : QVariant(),
                  a.neraca == 2 ? QStringLiteral("True") : QStringLiteral("False"), a.neraca,
                  QString::fromLatin1(a.dk), QString::fromLatin1(a.sub)});
}

}  // namespace LedgerTestData
