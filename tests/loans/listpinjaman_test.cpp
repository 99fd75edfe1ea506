// The two loan pick lists over the callers' statements: the serial or the
// whole number handed back, the search from the second character, and the
// product box of the list over every loan.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include "loans/PinjamanFixture.h"
#include "support/ListWait.h"
#include "loans/TFlistPinjaman.h"
#include "platform/PagedQueryModel.h"

// Opens three loans through the loan fixture and drives the pick lists over them as a user would.
// SetUp gives product 0301 two loans and product 0401 one, with serial 00001 in both products, so
// only the whole number tells those two apart. Each test sets SqlList before show() and waits in
// settle() for the rows. It then reads cells by column name or picks a row, and checks what the
// list leaves in KodePilih.
class ListPinjaman : public PinjamanFixture {
protected:
    void SetUp() override {
        PinjamanFixture::SetUp();
        buka("00001", "00001", "1000000", 3, "2");
        buka("00002", "00002", "500000", 3, "2");
        buka("00001", "00003", "700000", 3, "2", 1, "04");
    }
    static QStringList kolom(TFlist &l, const char *c) {
        QStringList v;
        for (int r = 0; r < l.recordCount(); ++r) v << l.Qlist->value(r, QString::fromLatin1(c)).toString();
        return v;
    }
    // Makes the row current before calling the double-click handler directly, since no mouse event
    // is sent that would select it.
    static void pilih(TFlist &l, int row) {
        l.Gridlist->setCurrentIndex(l.Qlist->index(row, 0));
        l.GridlistDblClick();
    }
};

TEST_F(ListPinjaman, TheListOfOneProductReturnsTheSerial) {
    TFlistPinjaman l;
    // right(..., 5) cuts 0301.00001 down to 00001, which is why this list hands back a serial. The
    // caller has to know the product already, here fixed by the where clause.
    l.SqlList = "select right(a.norek_pinj, 5) as NOREK_PINJ, a.TGL_BUKA, a.tgl_jtempo, a.anggota_id, b.nama, b.alamat,"
                " a.PLAFON, a.baki_debet, a.Pokok_byr, a.bunga_byr, a.ao from tp_pinj_m a join tm_anggota b"
                " on b.anggota_id = a.anggota_id where a.produk_id = '0301' order by nama";
    l.show();
    ASSERT_TRUE(settle(l));
    EXPECT_EQ(l.windowTitle(), "List Pinjaman");
    EXPECT_EQ(kolom(l, "nama"), QStringList({"BUDI SANTOSO", "SITI AMINAH"}));
    l.editCari->setText("S");
    ASSERT_TRUE(settle(l));
    EXPECT_EQ(l.recordCount(), 2);
    // "SI" occurs in SITI AMINAH but not in BUDI SANTOSO, so the second character is what narrows
    // the list to one row.
    l.editCari->setText("SI");
    ASSERT_TRUE(settle(l));
    EXPECT_EQ(kolom(l, "nama"), QStringList({"SITI AMINAH"}));
    pilih(l, 0);
    EXPECT_EQ(l.KodePilih, "00001");
}

TEST_F(ListPinjaman, TheListOfEveryLoanReturnsTheWholeNumberAndFiltersByProduct) {
    TFlistPinjamanAll l;
    l.SqlList = TransaksiPinjaman::sqlDaftar();
    l.show();
    ASSERT_TRUE(settle(l));
    EXPECT_EQ(l.recordCount(), 3);
    EXPECT_EQ(l.dbJnsPinjaman->currentText(), "PINJAMAN ANGGOTA");
    EXPECT_FALSE(l.dbJnsPinjaman->isEnabled());
    // setChecked() does not emit clicked(), so the handler is called by hand. The same holds for
    // the product box below, where setCurrentIndex() does not stand for a user's choice.
    l.cbJnsPinjaman->setChecked(true);
    l.cbJnsPinjamanClick();
    EXPECT_TRUE(l.dbJnsPinjaman->isEnabled());
    EXPECT_EQ(kolom(l, "NOREK_PINJ"), QStringList({"0301.00002", "0301.00001"}));
    l.dbJnsPinjaman->setCurrentIndex(1);
    l.dbJnsPinjamanCloseUp();
    EXPECT_EQ(kolom(l, "NOREK_PINJ"), QStringList({"0401.00001"}));
    pilih(l, 0);
    EXPECT_EQ(l.KodePilih, "0401.00001");
    EXPECT_EQ(l.NamaPilih, "DEWI KARTIKA");
    EXPECT_EQ(l.AlamatPilih, "Jl. Anggrek 7, Bandung");
}

TEST_F(ListPinjaman, LoansPastTheirDueDateArePainted) {
    TestDb::runSql("UPDATE tp_pinj_m SET TGL_JTEMPO = '2020-01-31', STATUS_LUNAS = '1' WHERE NOREK_PINJ = '0301.00002'");
    TFlistPinjamanAll l;
    l.SqlList = TransaksiPinjaman::sqlDaftar();
    l.show();
    ASSERT_TRUE(settle(l));
    // A fixed clock keeps the outcome independent of the day the test runs; only the loan moved to
    // 2020 lies before it.
    const QDateTime now(QDate(2026, 12, 21), QTime(9, 0));
    QStringList lewat;
    for (int r = 0; r < l.recordCount(); ++r)
        if (WarnaPinjaman::lewatTempo(l, r, now)) lewat << l.Qlist->value(r, "NOREK_PINJ").toString();
    EXPECT_EQ(lewat, QStringList({"0301.00002"}));   // paid off, but past its due date all the same
}

// The titles of the two-line columns showed their line mark ("NO~REG.",
// "BAKI~DEBET"): they are two lines, as in the other pick lists.
TEST_F(ListPinjaman, TwoLineTitlesShowAsTwoLines) {
    TFlistPinjaman satu;
    satu.SqlList = "select right(a.norek_pinj, 5) as NOREK_PINJ, a.TGL_BUKA, a.tgl_jtempo, a.anggota_id, b.nama, b.alamat,"
                   " a.PLAFON, a.baki_debet, a.Pokok_byr, a.bunga_byr, a.ao from tp_pinj_m a join tm_anggota b"
                   " on b.anggota_id = a.anggota_id order by nama";
    TFlistPinjamanAll semua;
    semua.SqlList = TransaksiPinjaman::sqlDaftar();
    // The casts to the common base let one loop check both windows.
    for (TFlist *l : {static_cast<TFlist *>(&satu), static_cast<TFlist *>(&semua)}) {
        l->show();
        ASSERT_TRUE(settle(*l));
        QStringList titles;
        for (int c = 0; c < l->Qlist->columnCount(); ++c)
            titles << l->Qlist->headerData(c, Qt::Horizontal).toString();
        for (const QString &t : titles) EXPECT_FALSE(t.contains('~')) << t.toStdString();
        EXPECT_TRUE(titles.contains("NO\nREG.")) << titles.join('|').toStdString();
        EXPECT_TRUE(titles.contains("BAKI\nDEBET")) << titles.join('|').toStdString();
    }
}
