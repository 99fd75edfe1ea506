// The amount field typed as the staff type it: an amount with more decimals
// than the field shows ("5,5" in a whole-rupiah field) was shown rounded (6)
// while the exact 5,5 was kept and saved. It is refused now, the text kept as
// typed and the focus kept, like any other text that is no amount.
#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include "platform/AmountField.h"
#include "platform/Dialogs.h"

TEST(AmountField, TypedDecimalsBeyondTheFieldAreRefusedNotRounded) {
    struct Case { int decimals; const char *typed; const char *shown; bool refused; };
    const Case cases[] = {
        {0, "5000000", "5.000.000", false},
        {0, "5.000.000", "5.000.000", false},
        {0, "5,5", "5,5", true},
        {0, "1.250,00", "1.250", false},
        {2, "5,5", "5,50", false},
        {2, "6,125", "6,125", true},
        {4, "1,2345", "1,2345", false},
        {4, "1,23456", "1,23456", true},
    };
    Dialogs::Script::install();
    for (const Case &c : cases) {
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Tab}) {
            Dialogs::Script::clear();
            QWidget w;
            auto *l = new QVBoxLayout(&w);
            auto *f = new AmountField(c.decimals, &w);
            auto *after = new QLineEdit(&w);
            l->addWidget(f);
            l->addWidget(after);
            w.show();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
            f->setFocus();
            QTest::keyClicks(f, QString::fromLatin1(c.typed));
            QTest::keyClick(f, key);
            QApplication::processEvents();
            const std::string what = std::string(c.typed) + (key == Qt::Key_Tab ? " Tab" : " Enter");
            EXPECT_EQ(f->text(), QString::fromLatin1(c.shown)) << what;
            if (c.refused) {
                ASSERT_EQ(Dialogs::Script::shown().size(), 1u) << what;
                EXPECT_TRUE(Dialogs::Script::last().startsWith("Pengisian data salah ..!")) << what;
                EXPECT_FALSE(f->value().has_value()) << what;
                EXPECT_TRUE(f->hasFocus()) << what;
            } else {
                EXPECT_TRUE(Dialogs::Script::shown().empty()) << what << " " << Dialogs::Script::last().toStdString();
                ASSERT_TRUE(f->value().has_value()) << what;
                EXPECT_EQ(f->value()->toDisplay(c.decimals, false), QString::fromLatin1(c.shown)) << what;
            }
        }
    }
    Dialogs::Script::uninstall();
}
