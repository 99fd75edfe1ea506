// The date field: "dd/mm/yyyy", two-digit years from 1950.
#include <gtest/gtest.h>
#include "platform/DatePicker.h"

#include <QLineEdit>
#include <QTest>

TEST(DatePicker, ParsesShortAndLongYears) {
    struct Case { const char *text; QDate date; };
    const Case cases[] = {
        {"15/08/1945", QDate(1945, 8, 15)},
        {"15/08/45", QDate(2045, 8, 15)},
        {"01/01/49", QDate(2049, 1, 1)},
        {"01/01/50", QDate(1950, 1, 1)},
        {"31/12/99", QDate(1999, 12, 31)},
        {"1/2/00", QDate(2000, 2, 1)},
        {"1/2/7", QDate(2007, 2, 1)},
        {"29/02/24", QDate(2024, 2, 29)},
        {"29/02/23", QDate()},
        {"32/01/2026", QDate()},
        {"01/13/2026", QDate()},
        {"01/01/202", QDate()},
        {"abc", QDate()},
        {"", QDate()},
    };
    for (const Case &c : cases) EXPECT_EQ(DatePicker::parse(QString::fromLatin1(c.text)), c.date) << c.text;
}

TEST(DatePicker, TypedShortYearBecomesTheFullDate) {
    // Typed as the staff type it, after Tab from the field before; ended by
    // Enter or by leaving the field.
    struct Case { const char *typed; QDate date; };
    const Case cases[] = {
        {"14/03/49", QDate(2049, 3, 14)},
        {"14/03/50", QDate(1950, 3, 14)},
        {"14/3/49", QDate(2049, 3, 14)},
        {"4/3/49", QDate(2049, 3, 4)},
        {"140349", QDate(2049, 3, 14)},
        {"1/1/5", QDate(2005, 1, 1)},
        {"31/12/99", QDate(1999, 12, 31)},
        {"14/03/2026", QDate(2026, 3, 14)},
        {"1/3/1949", QDate(1949, 3, 1)},
    };
    for (int leave = 0; leave < 2; ++leave) {
        for (const Case &c : cases) {
            QWidget w;
            auto *before = new QLineEdit(&w);
            auto *d = new DatePicker(&w);
            auto *after = new QLineEdit(&w);
            d->move(0, 30);
            after->move(0, 60);
            d->setDate(QDate(2026, 1, 1));
            w.show();
            w.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
            EXPECT_EQ(d->displayFormat(), QStringLiteral("dd/MM/yyyy"));
            before->setFocus();
            QTest::keyClick(before, Qt::Key_Tab);
            ASSERT_TRUE(d->hasFocus());
            for (const char *p = c.typed; *p; ++p) QTest::keyClick(d, *p);
            QTest::keyClick(d, leave ? Qt::Key_Tab : Qt::Key_Return);
            EXPECT_EQ(d->date(), c.date) << c.typed << (leave ? " Tab" : " Enter");
        }
    }
}

// Typed dates used to come back as other dates: "31/01/2026" over 10/02/2026
// as 01/01/2000, "31/12/2026" as 30/12/2026, "31/02/2026" as 28/02/2026,
// "01021985" as 01/01/2000. Each row: the date shown, the keys typed over it,
// the key that ends the entry, and the date then held or the refusal.
#include <QCoreApplication>
#include "platform/Dialogs.h"

namespace {
struct Ketik {
    QDate shown;
    const char *typed;
    Qt::Key key;
    QDate stored;       // when no refusal
    bool refused;
};

struct Bench {
    QWidget w;
    QLineEdit *before = new QLineEdit(&w);
    DatePicker *d = new DatePicker(&w);
    QLineEdit *after = new QLineEdit(&w);
    Bench() {
        d->move(0, 30);
        after->move(0, 60);
        w.show();
        w.activateWindow();
    }
};
}  // namespace

TEST(DatePicker, TypedDatesAreKeptOrRefused) {
    const QDate feb10(2026, 2, 10), lama(1999, 7, 7);
    std::vector<Ketik> cases = {
        {feb10, "31/01/2026", Qt::Key_Return, QDate(2026, 1, 31), false},
        {feb10, "31/12/2026", Qt::Key_Tab, QDate(2026, 12, 31), false},
        {feb10, "31/02/2026", Qt::Key_Return, {}, true},
        {feb10, "31/02/2026", Qt::Key_Tab, {}, true},
        {feb10, "01021985", Qt::Key_Return, QDate(1985, 2, 1), false},
        {feb10, "010285", Qt::Key_Tab, QDate(1985, 2, 1), false},
        {feb10, "1-2-85", Qt::Key_Return, QDate(1985, 2, 1), false},
        {feb10, "1.2.49", Qt::Key_Return, QDate(2049, 2, 1), false},
        {feb10, "29/02/2024", Qt::Key_Return, QDate(2024, 2, 29), false},
        {feb10, "29/02/2000", Qt::Key_Return, QDate(2000, 2, 29), false},
        {feb10, "29/02/1900", Qt::Key_Return, {}, true},
        {feb10, "29/02/2026", Qt::Key_Tab, {}, true},
        {feb10, "29/02/23", Qt::Key_Return, {}, true},
        {feb10, "ab/cd/efgh", Qt::Key_Return, {}, true},
        {feb10, "31/04/2026", Qt::Key_Return, {}, true},
        {feb10, "00/01/2026", Qt::Key_Return, {}, true},
        {feb10, "1/1/202", Qt::Key_Return, {}, true},
        {feb10, "", Qt::Key_Return, feb10, false},       // nothing typed: the date shown stays
        {lama, "15/08/1945", Qt::Key_Return, QDate(1945, 8, 15), false},
    };
    // Every month end of a common and of a leap year, typed and ended by Enter.
    static std::vector<std::string> texts;
    texts.reserve(24);
    for (int y : {2026, 2028})
        for (int m = 1; m <= 12; ++m) {
            const QDate end(y, m, QDate(y, m, 1).daysInMonth());
            texts.push_back(end.toString("dd/MM/yyyy").toStdString());
            cases.push_back({feb10, texts.back().c_str(), Qt::Key_Return, end, false});
        }
    Dialogs::Script::install();
    for (const Ketik &c : cases) {
        Dialogs::Script::clear();
        Bench b;
        ASSERT_TRUE(QTest::qWaitForWindowActive(&b.w));
        b.d->setDate(c.shown);
        b.before->setFocus();
        QTest::keyClick(b.before, Qt::Key_Tab);
        ASSERT_TRUE(b.d->hasFocus());
        QTest::keyClicks(b.d, QString::fromLatin1(c.typed));
        QTest::keyClick(b.d, c.key);
        QCoreApplication::processEvents();
        const QString what = QString::fromLatin1(c.typed) + (c.key == Qt::Key_Tab ? " Tab" : " Enter");
        if (c.refused) {
            ASSERT_EQ(Dialogs::Script::shown().size(), 1u) << what.toStdString();
            EXPECT_TRUE(Dialogs::Script::last().startsWith("Pengisian tanggal salah ..!")) << what.toStdString();
            EXPECT_TRUE(b.d->hasFocus()) << what.toStdString();
            EXPECT_EQ(b.d->text(), QString::fromLatin1(c.typed)) << what.toStdString();
            EXPECT_FALSE(b.d->date().isValid()) << what.toStdString();
        } else {
            EXPECT_TRUE(Dialogs::Script::shown().empty()) << what.toStdString() << " " << Dialogs::Script::last().toStdString();
            EXPECT_EQ(b.d->date(), c.stored) << what.toStdString();
            EXPECT_EQ(b.d->text(), c.stored.toString("dd/MM/yyyy")) << what.toStdString();
        }
    }
    Dialogs::Script::uninstall();
}

TEST(DatePicker, AnEmptyDateStaysEmptyOnlyWhereAllowed) {
    Dialogs::Script::install();
    for (bool allowed : {true, false}) {
        Dialogs::Script::clear();
        Bench b;
        ASSERT_TRUE(QTest::qWaitForWindowActive(&b.w));
        b.d->setBolehKosong(allowed);
        b.d->setDate(QDate(1985, 4, 17));
        b.d->setFocus();
        QTest::keyClick(b.d, Qt::Key_End);
        for (int i = 0; i < 10; ++i) QTest::keyClick(b.d, Qt::Key_Backspace);
        QTest::keyClick(b.d, Qt::Key_Tab);
        QCoreApplication::processEvents();
        if (allowed) {
            EXPECT_TRUE(Dialogs::Script::shown().empty());
            EXPECT_FALSE(b.d->date().isValid());
            EXPECT_TRUE(b.after->hasFocus());
        } else {
            EXPECT_EQ(Dialogs::Script::texts(), QStringList{"Pengisian tanggal tidak lengkap ..!"});
            EXPECT_TRUE(b.d->hasFocus());
        }
    }
    // An empty field given no date shows nothing and gives the zero date back.
    Bench b;
    b.d->setBolehKosong(true);
    b.d->setDate(QDate());
    EXPECT_EQ(b.d->text(), QString());
    EXPECT_FALSE(b.d->date().isValid());
    Dialogs::Script::uninstall();
}

TEST(DatePicker, LeavingWithAWrongDateByMouseKeepsTheFocus) {
    Dialogs::Script::install();
    Bench b;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&b.w));
    b.d->setFocus();
    QTest::keyClicks(b.d, "31/02/2026");
    b.after->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(Dialogs::Script::shown().size(), 1u);
    EXPECT_TRUE(b.d->hasFocus());
    // The refused text is selected: typing replaces it, and leaving takes it.
    QTest::keyClicks(b.d, "28/02/2026");
    b.after->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(Dialogs::Script::shown().size(), 1u);
    EXPECT_EQ(b.d->date(), QDate(2026, 2, 28));
    EXPECT_TRUE(b.after->hasFocus());
    Dialogs::Script::uninstall();
}

// A year field (the registration year of the member window and its lists)
// takes the year typed over the one shown and keeps its day and month.
TEST(DatePicker, AYearFieldTakesTheYearTyped) {
    Dialogs::Script::install();
    struct C { const char *typed; QDate stored; bool refused; };
    const C cases[] = {
        {"2013", QDate(2013, 2, 28), false}, {"13", QDate(2013, 2, 28), false}, {"2024", QDate(2024, 2, 29), false},
        {"88", QDate(1988, 2, 29), false},   {"abcd", {}, true},                {"201", {}, true},
    };
    for (const C &c : cases) {
        Dialogs::Script::clear();
        Bench b;
        ASSERT_TRUE(QTest::qWaitForWindowActive(&b.w));
        b.d->setDisplayFormat("yyyy");
        b.d->setDate(QDate(2028, 2, 29));
        EXPECT_EQ(b.d->text(), "2028");
        b.d->setFocus();
        QTest::keyClicks(b.d, c.typed);
        QTest::keyClick(b.d, Qt::Key_Return);
        QCoreApplication::processEvents();
        if (c.refused) {
            EXPECT_TRUE(Dialogs::Script::last().startsWith("Pengisian tahun salah ..!")) << c.typed;
            EXPECT_TRUE(b.d->hasFocus()) << c.typed;
        } else {
            EXPECT_TRUE(Dialogs::Script::shown().empty()) << c.typed;
            EXPECT_EQ(b.d->date(), c.stored) << c.typed;
        }
    }
    Dialogs::Script::uninstall();
}

// A date shown for reading only (the working date of a time-deposit
// transaction, a maturity date) was changed by the keys: the arrows stepped
// it, the first digit typed cleared it (and leaving the emptied field then
// refused it), and its calendar could put another date in it.
#include <QAction>
#include <QApplication>
TEST(DatePicker, AReadOnlyDateKeepsItsDate) {
    Dialogs::Script::install();
    Bench b;
    const QDate kerja(2026, 12, 26);
    b.d->setDate(kerja);
    b.d->setReadOnly(true);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&b.w));
    b.before->setFocus();
    QTest::keyClick(b.before, Qt::Key_Tab);
    ASSERT_TRUE(b.d->hasFocus());
    QTest::keyClick(b.d, Qt::Key_Down);
    QTest::keyClick(b.d, Qt::Key_Up);
    QTest::keyClick(b.d, Qt::Key_Up);
    QTest::keyClicks(b.d, "01021985");
    QTest::keyClick(b.d, Qt::Key_Backspace);
    QTest::keyClick(b.d, Qt::Key_Delete);
    EXPECT_EQ(b.d->date(), kerja);
    EXPECT_EQ(b.d->text(), QStringLiteral("26/12/2026"));
    QTest::keyClick(b.d, Qt::Key_Tab);
    EXPECT_TRUE(b.after->hasFocus());
    EXPECT_EQ(b.d->date(), kerja);
    EXPECT_TRUE(Dialogs::Script::shown().empty());
    // No calendar on a read-only date; one again once it may be typed.
    const QList<QAction *> a = b.d->actions();
    ASSERT_EQ(a.size(), 1);
    EXPECT_FALSE(a[0]->isVisible());
    a[0]->trigger();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    b.d->setReadOnly(false);
    EXPECT_TRUE(a[0]->isVisible());
    Dialogs::Script::uninstall();
}

// A month field ("Periode", "mm/yyyy") takes the month typed over the one
// shown, with or without the separator and with a two-digit year.
TEST(DatePicker, AMonthFieldTakesTheMonthTyped) {
    struct Case { const char *typed; QDate date; };
    const Case cases[] = {
        {"12/2025", QDate(2025, 12, 21)}, {"122025", QDate(2025, 12, 21)}, {"12/25", QDate(2025, 12, 21)},
        {"1225", QDate(2025, 12, 21)},    {"2/2026", QDate(2026, 2, 21)},  {"02-26", QDate(2026, 2, 21)},
        {"13/2026", QDate()},             {"0/2026", QDate()},            {"12/202", QDate()},
        {"abc", QDate()},
    };
    Dialogs::Script::install();
    for (const Case &c : cases) {
        Dialogs::Script::clear();
        Bench b;
        ASSERT_TRUE(QTest::qWaitForWindowActive(&b.w));
        b.d->setDisplayFormat("MM/yyyy");
        b.d->setDate(QDate(2026, 3, 21));
        EXPECT_EQ(b.d->text(), "03/2026");
        b.before->setFocus();
        QTest::keyClick(b.before, Qt::Key_Tab);
        QTest::keyClicks(b.d, c.typed);
        QTest::keyClick(b.d, Qt::Key_Return);
        if (c.date.isValid()) {
            EXPECT_EQ(b.d->date(), c.date) << c.typed;
            EXPECT_TRUE(Dialogs::Script::shown().empty()) << c.typed;
        } else {
            EXPECT_EQ(b.d->text(), QString::fromLatin1(c.typed));
            ASSERT_EQ(Dialogs::Script::shown().size(), 1u) << c.typed;
            EXPECT_TRUE(Dialogs::Script::last().startsWith("Pengisian periode salah ..!")) << c.typed;
        }
    }
    Dialogs::Script::uninstall();
}
