#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include "platform/DatePicker.h"
#include "platform/EntryKeys.h"
#include "platform/WindowStyle.h"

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

// Enter and Esc move through every kind of field the windows use, in the
// order they stand; a field with its own Enter handling runs it first.
TEST(EntryKeys, EveryKindOfFieldMovesOnAndRunsItsEnterHandler) {
    QWidget w;
    auto *l = new QVBoxLayout(&w);
    auto *teks = new QLineEdit(&w);
    auto *tanggal = new DatePicker(&w);
    auto *pilihan = new QComboBox(&w);
    pilihan->addItems({"A", "B"});
    auto *ketik = new QComboBox(&w);
    ketik->setEditable(true);
    auto *angka = new QSpinBox(&w);
    auto *centang = new QCheckBox("Aktif", &w);
    auto *akhir = new QLineEdit(&w);
    const std::vector<QWidget *> fields = {teks, tanggal, pilihan, ketik, angka, centang, akhir};
    for (QWidget *x : fields) l->addWidget(x);
    new EntryKeys(&w);   // the window's keys; the hooks find them
    QStringList ran;
    EntryKeys::onEnter(tanggal, [&] { ran << "tanggal:" + tanggal->date().toString("yyyy-MM-dd"); });
    EntryKeys::onEnter(centang, [&] { ran << "centang"; });
    // A handler that puts the focus elsewhere keeps it there.
    EntryKeys::onEnter(akhir, [&] { ran << "akhir"; teks->setFocus(); });
    tanggal->setDate(QDate(2026, 12, 21));
    w.show();
    QApplication::setActiveWindow(&w);
    teks->setFocus();
    settle();

    auto inField = [](QWidget *f) {
        QWidget *fw = QApplication::focusWidget();
        return fw == f || (fw && f->isAncestorOf(fw));
    };
    for (size_t i = 0; i + 1 < fields.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        settle();
        EXPECT_TRUE(inField(fields[i + 1])) << "Enter after field " << i;
    }
    EXPECT_EQ(ran, QStringList({"tanggal:2026-12-21", "centang"}));
    EXPECT_FALSE(centang->isChecked());  // Enter moves on, it does not tick
    for (size_t i = fields.size() - 1; i > 0; --i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        settle();
        EXPECT_TRUE(inField(fields[i - 1])) << "Esc before field " << i;
    }
    akhir->setFocus();
    settle();
    QTest::keyClick(akhir, Qt::Key_Return);
    settle();
    EXPECT_TRUE(inField(teks));
    EXPECT_EQ(ran.last(), "akhir");
}

TEST(EntryKeys, AfterKeyRunsOnceTheFieldHasTakenTheKey) {
    QWidget w;
    auto *l = new QVBoxLayout(&w);
    auto *tanggal = new DatePicker(&w);
    l->addWidget(tanggal);
    l->addWidget(new QLineEdit(&w));
    new EntryKeys(&w);
    QList<QDate> seen;
    EntryKeys::afterKey(tanggal, [&] { seen << tanggal->date(); });
    tanggal->setDate(QDate(2025, 3, 1));
    w.show();
    QApplication::setActiveWindow(&w);
    tanggal->setFocus();
    settle();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    settle();
    ASSERT_EQ(seen.size(), 1);
    EXPECT_NE(seen[0], QDate(2025, 3, 1));
}

// In a window that is a dialog, Esc in a field steps back and nothing more:
// it used to reach the dialog too, which closed and lost what was typed.
TEST(EntryKeys, EscInADialogStepsBackWithoutClosingIt) {
    QDialog d;
    auto *l = new QVBoxLayout(&d);
    auto *a = new QLineEdit(&d), *b = new QLineEdit(&d);
    l->addWidget(a);
    l->addWidget(b);
    new EntryKeys(&d);
    int rejected = 0;
    QObject::connect(&d, &QDialog::rejected, [&] { ++rejected; });
    d.show();
    QApplication::setActiveWindow(&d);
    b->setFocus();
    settle();
    QTest::keyClicks(b, "BLT-0001");
    QTest::keyClick(b, Qt::Key_Escape);
    settle();
    EXPECT_EQ(rejected, 0);
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(a->hasFocus());
    EXPECT_EQ(b->text(), "BLT-0001");
}

// A clerk who reaches a button with Enter (the "Display" beside two dates)
// presses it with Enter; the buttons of the windows ignore Enter by
// themselves (they are no dialog's default), so Enter stopped there. A
// button that presses itself on Enter is pressed once, not twice; a
// disabled one not at all.
TEST(EntryKeys, EnterOnAButtonPressesItOnce) {
    QWidget w;
    auto *l = new QVBoxLayout(&w);
    auto *awal = new DatePicker(&w), *akhir = new DatePicker(&w);
    auto *display = new QPushButton("Display", &w);
    display->setAutoDefault(false);
    auto *ok = new QPushButton("OK", &w);
    ok->setAutoDefault(true);
    for (QWidget *x : {static_cast<QWidget *>(awal), static_cast<QWidget *>(akhir), static_cast<QWidget *>(display),
                       static_cast<QWidget *>(ok)})
        l->addWidget(x);
    int shown = 0, oked = 0;
    QObject::connect(display, &QPushButton::clicked, [&] { ++shown; });
    QObject::connect(ok, &QPushButton::clicked, [&] { ++oked; });
    new EntryKeys(&w);
    w.show();
    QApplication::setActiveWindow(&w);
    awal->setFocus();
    settle();
    for (QWidget *f : {static_cast<QWidget *>(awal), static_cast<QWidget *>(akhir)}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        settle();
        EXPECT_NE(QApplication::focusWidget(), f);
    }
    ASSERT_EQ(QApplication::focusWidget(), display);
    QTest::keyClick(display, Qt::Key_Return);
    settle();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(oked, 0);
    ok->setFocus();
    settle();
    QTest::keyClick(ok, Qt::Key_Enter);
    settle();
    EXPECT_EQ(oked, 1);
    EXPECT_EQ(shown, 1);
    display->setFocus();
    display->setEnabled(false);
    QTest::keyClick(display, Qt::Key_Return);
    settle();
    EXPECT_EQ(shown, 1);
    // A button of the window's button row waits for its key or a click.
    auto *batal = WindowStyle::button(&w, "btnBatal", "F7 - &Batal");
    l->addWidget(batal);
    int batalkan = 0;
    QObject::connect(batal, &QPushButton::clicked, [&] { ++batalkan; });
    batal->setFocus();
    settle();
    QTest::keyClick(batal, Qt::Key_Return);
    settle();
    EXPECT_EQ(batalkan, 0);
}

// A window that puts the focus in a field itself (when it opens, after a
// refusal) showed the value with the cursor after it: "5" typed over the
// shown margin 2 became 25. Such a field shows its value selected, as a
// field reached by Enter does; a click still places the cursor.
TEST(EntryKeys, AFieldFocusedByTheWindowHasItsValueSelected) {
    QWidget w;
    auto *l = new QVBoxLayout(&w);
    auto *atas = new QLineEdit("2", &w), *kiri = new QLineEdit("3", &w);
    auto *tanggal = new DatePicker(&w);
    l->addWidget(atas);
    l->addWidget(kiri);
    l->addWidget(tanggal);
    new EntryKeys(&w);
    w.show();
    QApplication::setActiveWindow(&w);
    atas->setFocus();
    settle();
    QTest::keyClicks(atas, "5");
    EXPECT_EQ(atas->text(), "5");
    QTest::keyClick(atas, Qt::Key_Return);
    settle();
    ASSERT_TRUE(kiri->hasFocus());
    QTest::keyClicks(kiri, "7");
    EXPECT_EQ(kiri->text(), "7");
    // A click puts the cursor where the clerk clicked.
    QTest::mouseClick(atas, Qt::LeftButton, {}, QPoint(atas->width() - 4, atas->height() / 2));
    settle();
    ASSERT_TRUE(atas->hasFocus());
    QTest::keyClicks(atas, "0");
    EXPECT_EQ(atas->text(), "50");
}
