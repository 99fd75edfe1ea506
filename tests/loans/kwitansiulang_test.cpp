// The reprint of a receipt: per product kind and code, the title (always
// that of an instalment), the remaining-debt caption and amount (a flat
// loan's read from the schedule at the time of printing), the amount in
// words with " Rupiah"; and the window opened by "&Cetak Ulang".
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include "loans/KwitansiAngsuran.h"
#include "loans/KwitansiUlang.h"
#include "loans/PinjamanFixture.h"
#include "loans/TFPrintKwitansiAngsuran.h"
#include "platform/report/Preview.h"

class KwitansiUlangTest : public PinjamanFixture {
protected:
    void SetUp() override {
        PinjamanFixture::SetUp();
        TestDb::runSql("DELETE FROM tuser WHERE userid = 'kasir';"
                       "INSERT INTO tuser (Userid, UserName) VALUES ('kasir', 'Kasir Satu');");
        t = aturan(false);
        flat = buka("00001", "00001", "1000000", 3, "2");
        menurun = buka("00001", "00002", "1200000", 3, "2", 2, "04");
        cair(t, flat);
        cair(t, menurun);
        ok(bayar(t, flat, "32", QDate(2026, 12, 20), 1, 1));
        ok(bayar(t, menurun, "32", QDate(2026, 12, 20), 1, 1));
        ok(bayar(t, menurun, "33", QDate(2026, 12, 21), 2, 3));
    }
    TransaksiPinjaman t{QSqlDatabase()};
    QString flat, menurun;
};

TEST_F(KwitansiUlangTest, KindAndCodeGiveTheCaptionAmountAndTitle) {
    KwitansiUlang k(db(), "32", "33");
    EXPECT_EQ(k.tanggal(flat).size(), 1);
    ASSERT_EQ(k.tanggal(menurun).size(), 2);
    struct Case {
        const char *name;
        QString norek;
        int ke;
        const char *label, *sisa;
    } cases[] = {
        {"flat instalment", flat, 0, "Sisa Pokok+Bunga", ""},
        {"declining instalment", menurun, 0, "Sisa Pokok", "800000"},
        {"declining payoff", menurun, 1, "Sisa Pokok", "0"},
    };
    // The flat loan's two open rows: principal and interest as scheduled.
    const Currency sisaFlat = Db::money(Db::scalar(db(), "SELECT SUM(POKOK) + SUM(BUNGA) FROM tp_pinj_d"
                                                         " WHERE NOREK_PINJ = ? AND STATUS_ANGS = 0", {flat}));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TanggalKwitansi tg = k.tanggal(c.norek)[c.ke];
        auto r = k.kwitansi(c.norek, tg.tglTrans, tg.noNota, "KOPERASI MAJU", "Jl. Raya 1");
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->judul, "BUKTI PEMBAYARAN ANGSURAN");
        EXPECT_EQ(r->labelSisa, c.label);
        EXPECT_EQ(r->sisa, c.norek == flat ? sisaFlat : rp(c.sisa));
        EXPECT_EQ(r->totalSetoran, r->angsPokok + r->angsBunga + r->biayaDenda);
        EXPECT_TRUE(r->terbilang.endsWith(" Rupiah"));
        EXPECT_EQ(r->userName, "Kasir Satu");
        EXPECT_EQ(r->namaPerusahaan, "KOPERASI MAJU");
    }
    EXPECT_EQ(k.kwitansi(flat, QDate(2026, 12, 19), k.tanggal(flat)[0].noNota, "", ""), std::nullopt);
}

// Every kind with every code, laid out in the reprint's own layout: the
// title stays that of an instalment; the remaining-debt caption follows the
// kind, its amount is the schedule's at the time of printing (flat: a loan
// paid off since shows 0 on its first receipt too) or the movement's
// principal (declining); the heading carries the location line and the
// plafond's caption reads "Plafon".
TEST_F(KwitansiUlangTest, TheReprintLaysOutEachKindAndCode) {
    const QString lunas = buka("00002", "00003", "600000", 3, "2");
    cair(t, lunas);
    ok(bayar(t, lunas, "32", QDate(2026, 12, 20), 1, 1));
    ok(bayar(t, lunas, "33", QDate(2026, 12, 21), 2, 3));
    KwitansiUlang k(db(), "32", "33");
    struct Case {
        const char *name;
        QString norek;
        int ke;
        const char *sisa, *plafon;
        const char *sisaPinjaman;   // the print row's: as agreed at that movement
    } cases[] = {
        {"flat instalment, rows open", flat, 0, "Sisa Pokok+Bunga  706.650", "Plafon  1.000.000", "706650"},
        {"flat instalment, paid off since", lunas, 0, "Sisa Pokok+Bunga  0", "Plafon  600.000", "424000"},
        {"flat payoff", lunas, 1, "Sisa Pokok+Bunga  0", "Plafon  600.000", "0"},
        {"declining instalment", menurun, 0, "Sisa Pokok  800.000", "Plafon  1.200.000", "800000"},
        {"declining payoff", menurun, 1, "Sisa Pokok  0", "Plafon  1.200.000", "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TanggalKwitansi tg = k.tanggal(c.norek)[c.ke];
        auto r = k.kwitansi(c.norek, tg.tglTrans, tg.noNota, "KOPERASI MAJU", "Jl. Raya 1");
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->sisaPinjaman, rp(c.sisaPinjaman));
        EXPECT_EQ(r->norek, c.norek);
        const rpt::Document d = KwitansiAngsuran::laporan(*r, KwitansiAngsuran::tataLetakUlang()).render();
        if (c.norek == flat && qEnvironmentVariableIsSet("KOPERASI_SCREENSHOTS"))
            d.writePdf(QDir(qEnvironmentVariable("KOPERASI_SCREENSHOTS")).filePath("KwitansiUlang.pdf"));
        const QStringList lines = d.lines(0);
        const QString semua = lines.join('\n');
        ASSERT_GE(lines.size(), 4);
        EXPECT_EQ(lines[0], "KOPERASI MAJU  Tempat Pembayaran : Kantor Koperasi");
        EXPECT_EQ(lines[3], "BUKTI PEMBAYARAN ANGSURAN");
        auto ada = [&](const char *akhir) {
            return std::any_of(lines.begin(), lines.end(), [&](const QString &l) { return l.endsWith(QLatin1String(akhir)); });
        };
        EXPECT_TRUE(ada(c.sisa)) << semua.toStdString();
        EXPECT_TRUE(ada(c.plafon)) << semua.toStdString();
        EXPECT_FALSE(semua.contains("Plafond")) << semua.toStdString();
        EXPECT_TRUE(semua.contains(" Rupiah")) << semua.toStdString();
    }
}

TEST_F(KwitansiUlangTest, TheWindowRefusesWithoutADateAndPreviewsTheChosenReceipt) {
    TFPrintKwitansiAngsuran f;
    f.setRekening(menurun, "BUDI SANTOSO", "Jl. Melati 12, Cimahi");
    f.show();
    EXPECT_EQ(f.windowTitle(), "Cetak Kwitansi Angsuran");
    EXPECT_EQ(f.dbTgl_trans->count(), 2);
    f.btnCetakClick();
    EXPECT_EQ(Dialogs::Script::texts(), QStringList({"Nomor Rekening atau Tanggal Tidak Boleh Blank ..!"}));
    QStringList teks;
    onModal([&](QDialog *d) {
        auto *p = qobject_cast<rpt::PreviewDialog *>(d);
        EXPECT_NE(p, nullptr);
        if (p) teks = p->document().lines(0);
        return 0;
    });
    f.dbTgl_trans->setCurrentIndex(1);
    f.btnCetakClick();
    const QString semua = teks.join('\n');
    EXPECT_TRUE(semua.contains("BUKTI PEMBAYARAN ANGSURAN")) << semua.toStdString();
    EXPECT_TRUE(semua.contains("Rupiah")) << semua.toStdString();
    EXPECT_TRUE(semua.contains("BUDI SANTOSO")) << semua.toStdString();
    EXPECT_TRUE(semua.contains("Tempat Pembayaran : Kantor Koperasi")) << semua.toStdString();
}
