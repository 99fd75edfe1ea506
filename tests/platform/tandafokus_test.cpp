// A clerk walking a window with Enter could not see where he was once the
// focus left the text fields: drop-downs, check boxes, radio buttons and
// push buttons showed no mark at all (the platform marks them faintly, and
// only after a Tab). Every focusable control of the program's style now
// shows one clear mark, on every window, and no control changes its size
// when the focus comes or goes.
#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include "platform/DatePicker.h"
#include "platform/EntryKeys.h"
#include "platform/PasswordEdit.h"
#include "platform/Screenshot.h"
#include "platform/WindowStyle.h"

namespace {

void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

bool biru(QRgb c) {
    const QColor m = WindowStyle::biruFokus();
    return qAbs(qRed(c) - m.red()) <= 30 && qAbs(qGreen(c) - m.green()) <= 30 && qAbs(qBlue(c) - m.blue()) <= 30;
}

QImage gambar(QWidget *w) { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// The share of the pixels of the widget's outer ring that are the mark's
// blue. A grid shows it on its frame, one pixel wide: its rows cover the rest.
double cincinBiru(const QImage &img, int tebal = 2) {
    int n = 0, b = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            if (x >= tebal && y >= tebal && x < img.width() - tebal && y < img.height() - tebal) continue;
            ++n;
            b += biru(img.pixel(x, y));
        }
    return n ? double(b) / n : 0;
}

int semuaBiru(const QImage &img) {
    int b = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) b += biru(img.pixel(x, y));
    return b;
}

// A window built as the program's are: an entry panel of fields, a grid,
// and a button bar, on the window background.
struct Jendela {
    QWidget w;
    QLineEdit *nama;
    QLineEdit *abu;   // a field a window greys while it may not be typed in
    QComboBox *produk;
    QComboBox *kota;   // editable
    QCheckBox *aktif;
    QRadioButton *tunai;
    QRadioButton *transfer;
    DatePicker *tanggal;
    QDateEdit *jatuhTempo;
    PasswordEdit *sandi;
    QPushButton *tampil;
    QToolButton *cari;   // the list button beside a code field
    QTableView *grid;
    QPushButton *simpan;
    QPushButton *keluar;

    Jendela() {
        auto *col = WindowStyle::column(&w);
        auto *panel = new QFrame(&w);
        WindowStyle::entryPanel(panel);
        auto *pl = new QHBoxLayout(panel);
        nama = new QLineEdit(QStringLiteral("SITI"), panel);
        abu = new QLineEdit(QStringLiteral("0101."), panel);
        abu->setStyleSheet(QStringLiteral("background: lightgrey"));
        produk = new QComboBox(panel);
        produk->addItems({QStringLiteral("Tabungan Umum"), QStringLiteral("Tabungan Pelajar")});
        kota = new QComboBox(panel);
        kota->setEditable(true);
        kota->addItem(QStringLiteral("Medan"));
        aktif = new QCheckBox(QStringLiteral("Aktif"), panel);
        tunai = new QRadioButton(QStringLiteral("Tunai"), panel);
        transfer = new QRadioButton(QStringLiteral("Transfer"), panel);
        tunai->setChecked(true);
        tanggal = new DatePicker(panel);
        tanggal->setDate(QDate(2026, 12, 21));
        jatuhTempo = new QDateEdit(QDate(2027, 12, 21), panel);
        sandi = new PasswordEdit(panel);
        tampil = WindowStyle::fieldButton(panel, QStringLiteral("btnTampil"), QStringLiteral("Display"));
        cari = new QToolButton(panel);
        cari->setText(QStringLiteral("..."));
        cari->setFocusPolicy(Qt::StrongFocus);
        for (QWidget *x : std::initializer_list<QWidget *>{nama, abu, produk, kota, aktif, tunai, transfer, tanggal,
                                                           jatuhTempo, sandi, cari, tampil})
            pl->addWidget(x);
        col->addWidget(panel);
        grid = new QTableView(&w);
        auto *m = new QStandardItemModel(3, 2, grid);
        m->setHorizontalHeaderLabels({QStringLiteral("Kode"), QStringLiteral("Nama")});
        for (int r = 0; r < 3; ++r) m->setItem(r, 1, new QStandardItem(QStringLiteral("Anggota %1").arg(r)));
        grid->setModel(m);
        WindowStyle::grid(grid);
        col->addWidget(grid, 1);
        auto *bar = WindowStyle::newButtonBar(&w);
        simpan = WindowStyle::addButton(bar, QStringLiteral("F9 - &Simpan"));
        keluar = WindowStyle::addButton(bar, QStringLiteral("F10 - &Keluar"));
        col->addWidget(bar);
        new EntryKeys(&w);
        WindowStyle::jendela(&w);
        w.resize(1200, 360);
        w.show();
        QApplication::setActiveWindow(&w);
        settle();
    }
    QList<QWidget *> kontrol() {
        return {nama, abu, produk, kota, aktif, tunai, tanggal, jatuhTempo, sandi, cari, tampil, grid, simpan, keluar};
    }
};

}  // namespace

TEST(TandaFokus, EveryControlShowsTheMarkWhileItHasTheFocusAndOnlyThen) {
    Jendela j;
    // Nothing in the window has the focus yet: no control shows the mark.
    if (QWidget *f = QApplication::focusWidget()) f->clearFocus();
    settle();
    const QImage judulTanpa = gambar(j.grid->horizontalHeader());
    QHash<QWidget *, QImage> tanpa;
    QHash<QWidget *, QRect> letak;
    for (QWidget *k : j.kontrol()) {
        tanpa.insert(k, gambar(k));
        letak.insert(k, k->geometry());
        EXPECT_LT(cincinBiru(tanpa[k]), 0.05) << k->metaObject()->className();
    }
    for (QWidget *k : j.kontrol()) {
        SCOPED_TRACE(k->metaObject()->className() + std::string(" ") + k->objectName().toStdString());
        // The way the window's own code puts the focus on a field.
        k->setFocus(Qt::OtherFocusReason);
        settle();
        ASSERT_TRUE(k->hasFocus() || k->isAncestorOf(QApplication::focusWidget()));
        const QImage ada = gambar(k);
        if (qobject_cast<QCheckBox *>(k) || qobject_cast<QRadioButton *>(k)) {
            // Marked around its caption.
            const int lebar = k->fontMetrics().horizontalAdvance(static_cast<QAbstractButton *>(k)->text());
            EXPECT_GE(semuaBiru(ada) - semuaBiru(tanpa[k]), 2 * lebar);
        } else {
            EXPECT_GE(cincinBiru(ada, qobject_cast<QTableView *>(k) ? 1 : 2), 0.6);
            // A grid's titles take a wash of the blue.
            if (k == j.grid) {
                EXPECT_NE(gambar(j.grid->horizontalHeader()), judulTanpa);
            }
        }
        saveScreenshot(&j.w, QStringLiteral("tandafokus-") + QString::fromLatin1(k->metaObject()->className()));
        // No control moved or changed its size.
        for (QWidget *x : j.kontrol()) EXPECT_EQ(x->geometry(), letak[x]) << x->metaObject()->className();
    }
}

TEST(TandaFokus, EnterWalkingTheFieldsCarriesTheMarkAlong) {
    Jendela j;
    j.nama->setFocus();
    settle();
    // Enter, not Tab: the platform's own mark never showed after it.
    for (QWidget *k : std::initializer_list<QWidget *>{j.abu, j.produk, j.kota}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        settle();
        ASSERT_TRUE(k->hasFocus() || k->isAncestorOf(QApplication::focusWidget()));
        EXPECT_GE(cincinBiru(gambar(k)), 0.6) << k->metaObject()->className();
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settle();
    ASSERT_TRUE(j.aktif->hasFocus());
    saveScreenshot(&j.w, QStringLiteral("tandafokus-checkbox"));
    // The mark went with the focus: the drop-down it left shows none.
    EXPECT_LT(cincinBiru(gambar(j.kota)), 0.05);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settle();
    ASSERT_TRUE(j.tunai->hasFocus());
    saveScreenshot(&j.w, QStringLiteral("tandafokus-radio"));
    j.produk->setFocus();
    settle();
    saveScreenshot(&j.w, QStringLiteral("tandafokus-combo"));
}

// A clerk who tabbed into a list of rows had to walk every cell of it
// before the buttons below came.
TEST(TandaFokus, TabLeavesAGridOfRows) {
    Jendela j;
    j.grid->setFocus(Qt::TabFocusReason);
    j.grid->setCurrentIndex(j.grid->model()->index(0, 0));
    settle();
    QTest::keyClick(j.grid, Qt::Key_Tab);
    settle();
    EXPECT_TRUE(j.simpan->hasFocus());
    EXPECT_GE(cincinBiru(gambar(j.simpan)), 0.6);
}

// Fields, buttons and group boxes laid straight on a window, not on its
// entry panel, were framed in black: the style takes its frame colour from
// the window's background, and the background's gradient had none.
TEST(TandaFokus, FieldsOnTheWindowAreFramedInTheWindowsBlueGrey) {
    QWidget w;
    auto *l = new QVBoxLayout(&w);
    auto *e = new QLineEdit(&w);
    auto *b = new QPushButton(QStringLiteral("F8 - Cetak"), &w);
    l->addWidget(e);
    l->addWidget(b);
    WindowStyle::jendela(&w);
    w.resize(300, 120);
    w.show();
    settle();
    for (QWidget *k : std::initializer_list<QWidget *>{e, b}) {
        const QImage img = gambar(k);
        // The darkest pixel of the frame's left edge, half way down.
        int gelap = 255;
        for (int x = 0; x < 3; ++x) gelap = qMin(gelap, qGray(img.pixel(x, img.height() / 2)));
        EXPECT_GT(gelap, 80) << k->metaObject()->className();
    }
}
