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
