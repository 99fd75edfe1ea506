// The time-deposit pick lists: the accounts of one product (a search in the
// full number after sorting by "NO REK", the serial handed back), and every
// account with the product and payment-mode filters, the earliest cash
// month waiting to be taken, and the full number handed back.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include "deposits/DepositoFixture.h"
#include "deposits/TFlistSimpBerjangka.h"
#include "support/ListWait.h"

class ListDeposito : public DepositoFixture {
protected:
    void SetUp() override {
        DepositoFixture::SetUp();
        const QString simp = bukaTabungan("00004", "100000");
        a = buka(data("02", "00001", QDate(2026, 9, 21), "1000000"));          // 0201.00001, cash, placed
        b = buka(data("02", "00002", QDate(2026, 9, 21), "1000000"));          // 0201.00002, cash, not placed
        c = buka(data("04", "00003", QDate(2026, 9, 21), "1000000"));          // 0401.00001, cash, placed
        m = buka(data("04", "00004", QDate(2026, 9, 21), "1000000", "6", "M", simp));  // 0401.00002, savings
        for (const QString &x : {a, c}) tempatkan(x, QDate(2026, 9, 21));
        tandaiDiproses(a, QDate(2026, 10, 21));
        tandaiDiproses(a, QDate(2026, 11, 21));
        tandaiDiproses(c, QDate(2026, 11, 21));
    }
    static QStringList kolom(TFlist &l, const char *field) {
        QStringList v;
        for (int r = 0; r < l.recordCount(); ++r) v << l.Qlist->value(r, QString::fromLatin1(field)).toString();
        return v;
    }
    QString a, b, c, m;
};

TEST_F(ListDeposito, TheAccountsOfOneProduct) {
    TFlistSimpBerjangka l;
    l.PrefixProduk = "0201";
    l.show();
    EXPECT_EQ(kolom(l, "norek_dep"), QStringList({"00002", "00001"}));   // by name
    // Sorted by "NO REK", the text is found anywhere in the full number.
    l.GridlistTitleButtonClick("norek_dep");
    l.editCari->setText("01.00002");
    settle(l);
    EXPECT_EQ(kolom(l, "norek_dep"), QStringList({"00002"}));
    EXPECT_EQ(l.lastParams().size(), 2);   // the text and the prefix, both bound
    l.Gridlist->setCurrentIndex(l.Qlist->index(0, 0));
    l.GridlistDblClick();
    EXPECT_EQ(l.KodePilih, "00002");
}

TEST_F(ListDeposito, EveryAccountWithTheFilters) {
    TFlistSimpBerjangkaAll l;
    l.show();
    EXPECT_EQ(kolom(l, "NOREK_DEP"), QStringList({"0201.00002", "0401.00001", "0401.00002", "0201.00001"}));  // by name
    EXPECT_EQ(kolom(l, "TGLBUNGA"), QStringList({"", "2026-11-21", "", "2026-10-21"}));
    l.rbTarikBunga->setChecked(true);
    EXPECT_EQ(kolom(l, "NOREK_DEP"), QStringList({"0401.00001", "0201.00001"}));
    l.rbSimpanan->setChecked(true);
    EXPECT_EQ(kolom(l, "NOREK_DEP"), QStringList({"0401.00002"}));
    l.rbSemua->setChecked(true);
    l.dbJnsDeposito->setCurrentIndex(l.dbJnsDeposito->findData("04"));
    l.cbJnsDeposito->setChecked(true);
    EXPECT_EQ(kolom(l, "NOREK_DEP"), QStringList({"0401.00001", "0401.00002"}));
    l.cbJnsDeposito->setChecked(false);
    // Sorted by "TGL BUNGA", a month finds its pending interest dates.
    l.GridlistTitleButtonClick("TGLBUNGA");
    l.editCari->setText("2026-10");
    settle(l);
    EXPECT_EQ(kolom(l, "NOREK_DEP"), QStringList({"0201.00001"}));
    l.Gridlist->setCurrentIndex(l.Qlist->index(0, 0));
    l.GridlistDblClick();
    EXPECT_EQ(l.KodePilih, "0201.00001");
}
