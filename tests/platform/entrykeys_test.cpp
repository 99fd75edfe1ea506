#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include "platform/EntryKeys.h"

namespace {
void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}
}

TEST(EntryKeys, EnterAndEscMoveBetweenFieldsAndFKeysPressButtons) {
    QWidget w;
    auto *l = new QVBoxLayout(&w);
    auto *a = new QLineEdit(&w), *b = new QLineEdit(&w), *c = new QLineEdit(&w);
    auto *save = new QPushButton("F9 - &Simpan", &w);
    for (QWidget *x : {static_cast<QWidget *>(a), static_cast<QWidget *>(b), static_cast<QWidget *>(c),
                       static_cast<QWidget *>(save)})
        l->addWidget(x);
    int saved = 0, returned = 0;
    QObject::connect(save, &QPushButton::clicked, [&] { ++saved; });
    QObject::connect(a, &QLineEdit::returnPressed, [&] { ++returned; });
    auto *keys = new EntryKeys(&w);
    keys->bindButton(Qt::Key_F9, save);
    w.show();
    QApplication::setActiveWindow(&w);
    a->setFocus();
    settle();

    QTest::keyClick(a, Qt::Key_Return);
    settle();
    EXPECT_EQ(returned, 1);  // the field's own Enter handling runs too
    EXPECT_TRUE(b->hasFocus());
    QTest::keyClick(b, Qt::Key_Enter);
    settle();
    EXPECT_TRUE(c->hasFocus());
    QTest::keyClick(c, Qt::Key_Escape);
    settle();
    EXPECT_TRUE(b->hasFocus());

    QTest::keyClick(b, Qt::Key_F9);
    EXPECT_EQ(saved, 1);
    save->setEnabled(false);
    QTest::keyClick(b, Qt::Key_F9);
    EXPECT_EQ(saved, 1);  // a disabled button is not pressed by its key
}
