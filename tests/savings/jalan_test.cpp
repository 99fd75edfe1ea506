// The road of one request, through the menu: a savings account is opened
// for a member, money goes in and out of it, is transferred, the account is
// closed and the closure taken back; every movement shows in the month grid
// with its balance, its journal lines wait for journal validation, and after
// validation and posting they are in the balance sheet and the trial balance.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include "support/Workstations.h"
#include "ledger/JurnalProses.h"
#include "platform/DatePicker.h"
#include "platform/AmountField.h"
#include "savings/TFTabungan.h"
#include "savings/TFTambahAcTab.h"
#include "statements/Neraca.h"
#include "statements/NeracaSaldo.h"
#include "support/AppFixture.h"
#include "support/QtPrint.h"

namespace {
}

class Jalan : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        TestDb::runFile(QStringLiteral(KOPERASI_SOURCE_DIR "/db/demo.sql"));
        y = QDate::currentDate().year();
        // The sample chart keeps the members' savings on 21001.
        TestDb::runSql(QStringLiteral(
            "UPDATE tm_produk SET no_akun = '21001', penutupan_no_akun = '42002' WHERE jns_produk = 'TAB1';"
            "UPDATE mkonfigurasi SET TglProsesTtpBuku = '%1-11-30' WHERE idKonfigurasi = 1;"
            "DELETE FROM tm_anggota WHERE anggota_id = '00901';"
            "INSERT INTO tm_anggota (anggota_id, nama, alamat) VALUES ('00901', 'RATNA SARI', 'Jl. Cendana 9, Bandung');")
                           .arg(y));
        dm->MuatPengaturan();
        loginAs("kasir", "Kasir Satu", true, QDate(y, 12, 21));
        utama->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(utama));
    }

    // Validates and posts every voucher of the year; the balance sheet and
    // the trial balance at the end of the year.
    void validasiPosting() {
        auto v = JurnalProses::daftarValidasi(db(), QDate(y, 1, 1), QDate(y, 12, 31));
        for (auto &x : v) x.ticked = true;
        JurnalProses::validasi(db(), v);
        JurnalProses::posting(db(), JurnalProses::daftarPosting(db(), QDate(y, 1, 1), QDate(y, 12, 31)));
    }
    Currency saldoPerkiraan(const char *kode) {
        return Db::money(Db::scalar(db(), "SELECT saldo FROM mperkiraan WHERE tahun = ? AND kode_perk = ?", {y, kode}));
    }

    int y = 0;
};

TEST_F(Jalan, FromTheMenuToTheBalanceSheet) {
    validasiPosting();
    NeracaHasil awal = NeracaBuilder(db()).proses(QDate(y, 12, 31));
    ASSERT_TRUE(awal.balance());
    const Currency kas0 = saldoPerkiraan("11001"), tab0 = saldoPerkiraan("21001"), bank0 = saldoPerkiraan("12002"),
                   adm0 = saldoPerkiraan("42002");

    // Transaksi, Tabungan, Penambahan Rekening Tabungan.
    utama->item("RekeningBaruTab1")->trigger();
    auto *buka = qobject_cast<TFTambahAcTab *>(utama->findMdi(&TFTambahAcTab::staticMetaObject));
    ASSERT_NE(buka, nullptr);
    ASSERT_TRUE(waitFor([&] { return buka->isVisible(); }));
    buka->dbNoreg->setText("00901");
    QTest::keyClick(buka->dbNoreg, Qt::Key_Return);
    buka->dbTanggal_buka->setDate(QDate(y, 12, 1));
    buka->dbSaldo_awal->setValue(rp("0"));
    answer({Yes});
    buka->btnSimpan->click();
    const QString norek = utama->PrefixRekTabungan + ".00901";
    ASSERT_EQ(Db::scalar(db(), "SELECT COUNT(*) FROM ts_simp_m WHERE norek_simp = ?", {norek}).toInt(), 1);
    buka->close();

    // Transaksi, Tabungan, Transaksi Tabungan.
    utama->item("TransaksiTabungan")->trigger();
    auto *w = qobject_cast<TFTabungan *>(utama->findMdi(&TFTabungan::staticMetaObject));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(waitFor([&] { return w->isVisible(); }));
    auto simpan = [&](const QDate &tgl, const char *sandi, const char *jumlah, const char *perkiraan = nullptr) {
        w->dbTgl_trans->setDate(tgl);
        w->dbNorek->setText("901");
        QTest::keyClick(w->dbNorek, Qt::Key_Return);
        w->dbSandiTrans->setCurrentIndex(w->dbSandiTrans->findData(QString::fromLatin1(sandi)));
        w->dbSandiTransCloseUp();
        if (perkiraan) {
            w->dbPerkiraan->setCurrentIndex(w->dbPerkiraan->findData(QString::fromLatin1(perkiraan)));
            w->dbPerkiraanCloseUp();
        }
        w->dbJumlah->setValue(rp(jumlah));
        answer({Yes, No});
        QTest::keyClick(w->dbJumlah, Qt::Key_F9);
        EXPECT_EQ(Dialogs::Script::last(), "Cetak Validasi ..?");
    };
    simpan(QDate(y, 12, 2), "01", "500000");           // deposit       500.000
    simpan(QDate(y, 12, 5), "02", "120000");           // withdrawal    380.000
    simpan(QDate(y, 12, 9), "03", "70000", "12002");   // transfer in   450.000
    QStringList saldo;
    for (const MutasiTabungan &m : w->barisGrid()) saldo << m.saldo.toSql();
    EXPECT_EQ(saldo, QStringList({"500000", "380000", "450000"}));
    simpan(QDate(y, 12, 21), "04", "400000");          // closure: 400.000 cash, 50.000 fee
    EXPECT_EQ(w->barisGrid().size(), 4);
    EXPECT_EQ(w->barisGrid().last().saldo, Currency());
    // Closed: nothing more goes on it; the superuser takes the closure back.
    w->dbSandiTrans->setCurrentIndex(w->dbSandiTrans->findData("01"));
    w->dbJumlah->setValue(rp("10000"));
    w->btnSimpan->click();
    EXPECT_EQ(Dialogs::Script::last(), "No rekening sudah ditutup, proses simpan tidak dapat dilanjutkan ..!");
    answer({Yes});
    w->btnHapus->click();
    EXPECT_EQ(w->barisGrid().size(), 3);
    EXPECT_EQ(w->rekening().saldo, rp("450000"));
    EXPECT_EQ(w->rekening().statusTutup, "0");

    // Unvalidated lines count nowhere yet.
    NeracaHasil sebelum = NeracaBuilder(db()).proses(QDate(y, 12, 31));
    EXPECT_EQ(sebelum.TA, awal.TA);
    // Journal validation lists the three vouchers of the account.
    auto v = JurnalProses::daftarValidasi(db(), QDate(y, 12, 1), QDate(y, 12, 31));
    int milik = 0;
    for (const JurnalVoucher &x : v)
        if (x.keterangan.contains(norek)) ++milik;
    EXPECT_EQ(milik, 3);

    validasiPosting();
    NeracaHasil akhir = NeracaBuilder(db()).proses(QDate(y, 12, 31));
    EXPECT_TRUE(akhir.balance());
    EXPECT_EQ(akhir.TA, awal.TA + rp("450000"));
    EXPECT_EQ(saldoPerkiraan("11001"), kas0 + rp("380000"));   // 500.000 in, 120.000 out
    EXPECT_EQ(saldoPerkiraan("12002"), bank0 + rp("70000"));
    EXPECT_EQ(saldoPerkiraan("21001"), tab0 + rp("450000"));
    EXPECT_EQ(saldoPerkiraan("42002"), adm0);                   // the closure was taken back
    NeracaSaldoHasil s = NeracaSaldo::hitung(db(), QDate(y, 12, 31));
    EXPECT_EQ(s.debetN, s.kreditN);

    // A posted month can no longer be undone.
    w->btnHapus->click();
    EXPECT_TRUE(Dialogs::Script::last().startsWith("Jurnal untuk nobukti: ")) << Dialogs::Script::last().toStdString();
    EXPECT_EQ(w->barisGrid().size(), 3);
}
