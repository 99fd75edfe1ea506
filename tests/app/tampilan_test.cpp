// Every window once had its own look: the member and savings windows a
// gradient, validation, posting, chart and users plain grey, all with the Qt
// logo, and grid columns cut short while the grid had room. Every window the
// menu opens now carries the program's icon and the one background, and its
// grids fit their columns and fill their width.
#include <QApplication>
#include <QHeaderView>
#include <QMdiSubWindow>
#include <QSet>
#include <QTableView>
#include "platform/Modal.h"
#include "platform/Screenshot.h"
#include "platform/WindowStyle.h"
#include "support/AppFixture.h"

class Tampilan : public AppFixture {};

TEST_F(Tampilan, EveryWindowOfTheMenuHasTheOneLook) {
    loginAs("admin", "ADMIN", true, QDate(2026, 12, 21));
    utama->show();
    const qint64 icon = WindowStyle::ikon().cacheKey();
    EXPECT_EQ(utama->windowIcon().cacheKey(), icon);
    const QStringList items = {"SettingLevelUser1", "Konfigurasi1", "Setupall1", "SettingUser1", "KonfigurasiProduk1",
                               "Area1", "Harilibur1", "Anggota2", "Perkiraan1", "ValidasiJurnal1",
                               "KoreksiValidasiJurnal1", "PostingHarian1", "RekeningBaruTab1", "TransaksiTabungan"};
    QColor background;
    for (const QString &item : items) {
        SCOPED_TRACE(item.toStdString());
        Dialogs::Script::clear();
        utama->item(item)->trigger();
        QApplication::processEvents();
        QList<QWidget *> open = utama->mdiWindows();
        ASSERT_FALSE(open.isEmpty());
        QWidget *w = open.last();
        EXPECT_EQ(w->windowIcon().cacheKey(), icon);
        EXPECT_EQ(qobject_cast<QMdiSubWindow *>(w->parentWidget())->windowIcon().cacheKey(), icon);
        EXPECT_TRUE(w->autoFillBackground());
        const QBrush b = w->palette().brush(QPalette::Window);
        ASSERT_NE(b.gradient(), nullptr);
        const QColor top = b.gradient()->stops().first().second;
        if (!background.isValid()) background = top;
        EXPECT_EQ(top, background);
        // The columns fill the grid: the last one stretches, or the room is
        // given to a column of names, or the window's own modes fill it.
        for (QTableView *g : w->findChildren<QTableView *>())
            if (g->isVisibleTo(w)) {
                QHeaderView *h = g->horizontalHeader();
                EXPECT_TRUE(h->stretchLastSection() || h->length() >= g->viewport()->width())
                    << g->objectName().toStdString() << " " << h->length() << " " << g->viewport()->width();
            }
        w->close();
        QApplication::processEvents();
    }
}

TEST_F(Tampilan, GridColumnsFitTheirContents) {
    loginAs("admin", "ADMIN", true, QDate(2026, 12, 21));
    utama->show();
    TestDb::runSql("INSERT INTO tm_anggota (anggota_id, nama, alamat, tgl_buka, jab_id, identitas_id, jk, agama_id, area_id)"
                   " VALUES ('00001', 'RADEN AYU SITI NURHALIZA KUSUMAWARDHANI', 'JL. JENDERAL SUDIRMAN NO. 123', "
                   "'2026-01-02 08:00:00', 1, 'K', 'P', 1, '01')");
    utama->item("Anggota2")->trigger();
    QApplication::processEvents();
    QApplication::processEvents();
    QWidget *w = utama->mdiWindows().last();
    QTableView *g = w->findChild<QTableView *>();
    ASSERT_NE(g, nullptr);
    const int nama = 1;  // "NAMA"
    const QString text = g->model()->index(0, nama).data().toString();
    ASSERT_EQ(text, "RADEN AYU SITI NURHALIZA KUSUMAWARDHANI");
    EXPECT_GE(g->columnWidth(nama), g->fontMetrics().horizontalAdvance(text)) << "the name is not cut";
}

// The loan windows' grids numbered their rows twice: in their own "No."
// column and again in the row titles beside it. No grid of any window the
// menu opens (nor of a dialog it shows) does so now.
TEST_F(Tampilan, NoGridNumbersItsRowsTwice) {
    loginAs("admin", "ADMIN", true, QDate(2026, 12, 21));
    utama->CetakNeracaKomperatif = QStringLiteral("Y");
    utama->CetakPerubahanModal = QStringLiteral("Y");
    utama->BukaMenu();
    utama->resize(1280, 800);
    utama->show();
    // Only the looks are looked at here: questions are answered "No" and
    // dialogs closed once their grids are seen.
    Dialogs::Script::onUnscripted([](const QString &) {});
    QStringList dua;
    auto periksa = [&dua](QWidget *w, const QString &item) {
        saveScreenshot(w, QStringLiteral("jendela-") + item);
        for (QTableView *g : w->findChildren<QTableView *>()) {
            if (!g->model() || qobject_cast<QHeaderView *>(g)) continue;
            if (WindowStyle::kolomNomor(g) && !g->verticalHeader()->isHidden())
                dua << item + QLatin1Char('/') + g->objectName();
        }
    };
    QString item;
    int grids = 0;
    QSet<QWidget *> dilihat;
    Modal::setHandler([&](QDialog *d) {
        QApplication::processEvents();
        periksa(d, item);
        return int(QDialog::Rejected);
    });
    for (const QString &n : utama->itemNames()) {
        if (!utama->hasWindow(n) || !utama->item(n)->isVisible()) continue;
        item = n;
        Dialogs::Script::clear();
        utama->item(n)->trigger();
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        for (QWidget *w : utama->mdiWindows()) {
            if (dilihat.contains(w)) continue;
            dilihat.insert(w);
            periksa(w, n);
            for (QTableView *g : w->findChildren<QTableView *>()) grids += WindowStyle::kolomNomor(g);
            w->close();
        }
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w != utama && w->isVisible()) {
                periksa(w, n);
                w->close();
            }
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(dua.isEmpty()) << dua.join(QLatin1Char(' ')).toStdString();
    // The loan windows, among others, were looked at.
    EXPECT_GE(grids, 3);
    Dialogs::Script::clear();
}
