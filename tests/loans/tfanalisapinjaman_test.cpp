// The three analysis windows through the menu: the start dates, "Display"
// into the grid, the missing dates, the print laid out from the shipped
// layout (its text asserted on a small book), and a missing layout said
// once while the window stays open.
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include "loans/LaporanPinjamanFixture.h"
#include "loans/LayoutPinjaman.h"
#include "loans/TFLapAnalisaPinjaman.h"
#include "platform/DatePicker.h"
#include "platform/Screenshot.h"
#include "platform/report/Preview.h"

namespace {
// Base names shared by the shipped files, the copies made for the window tests and the branches of
// dibangun().
const QStringList kLayouts = {"LapPosisiPiutangPeriode", "LapUmurPiutang", "LapKolektabilitasPinjaman",
                              "LapJatuhTempoPinjaman"};
// Names without a branch fall through to the collectability layout. A name added to kLayouts
// therefore needs a branch here, or its file would be compared with, or written from, the wrong
// layout.
rpt::Layout dibangun(const QString &n) {
    if (n == "LapPosisiPiutangPeriode") return LayoutPinjaman::posisiPiutangPeriode();
    if (n == "LapUmurPiutang") return LayoutPinjaman::umurPiutang();
    if (n == "LapJatuhTempoPinjaman") return LayoutPinjaman::jatuhTempo();
    return LayoutPinjaman::kolektabilitas();
}
QString shipped(const QString &n) { return QStringLiteral(KOPERASI_SOURCE_DIR "/Report/") + n + ".json"; }
}  // namespace

// The files in Report/ are the layouts built in code (KOPERASI_TULIS_LAYOUT=1
// writes them again after a change there).
TEST(LayoutPinjamanFiles, ShippedLayoutsAreTheOnesBuiltInCode) {
    for (const QString &n : kLayouts) {
        // Writes into the source tree, before the comparison. In such a run the check below only
        // shows that a layout survives saving and loading.
        if (qEnvironmentVariableIsSet("KOPERASI_TULIS_LAYOUT")) dibangun(n).save(shipped(n));
        ASSERT_TRUE(QFile::exists(shipped(n))) << n.toStdString();
        // Both sides go through toJson(), so the spacing of the file on disk does not matter.
        EXPECT_EQ(rpt::Layout::load(shipped(n)).toJson(), dibangun(n).toJson()) << n.toStdString();
    }
}

// Runs the windows against a private data folder and a book of two loans. The layouts are copied
// there so that a test can delete one without touching Report/ in the source tree.
class TFAnalisaPinjamanTest : public LaporanPinjamanApp {
protected:
    QTemporaryDir data;
    void SetUp() override {
        // Qt on Linux takes the user data location from this variable. It is set, and the folder
        // filled, before the base SetUp() so that the application starts with the copies in place.
        qputenv("XDG_DATA_HOME", data.path().toUtf8());
        QDir().mkpath(data.path() + "/koperasi/Report");
        for (const QString &n : kLayouts) QFile::copy(shipped(n), data.path() + "/koperasi/Report/" + n + ".json");
        LaporanPinjamanApp::SetUp();
        // The working date decides the start dates asserted below: 1 to 30 June for the two period
        // windows, 21 June for collectability.
        loginAs("admin", "Admin", true, QDate(2026, 6, 21));
        utama->NamaPerusahaan = QStringLiteral("KOPERASI SEJAHTERA");
        utama->AlamatKantor = QStringLiteral("Jl. Merdeka 10");
        // The last value, 3, comes back in the ageing and collectability grids as the "3" of this
        // loan; the second loan leaves it out and shows 0.
        pinjaman({"0301.00001", "00001", "1200000", 12, {2026, 1, 5}, "ANTO", "0", 3});
        angsuran("0301.00001", 1, {2026, 2, 5}, pada({2026, 2, 5}), "100000", "20000");
        // Due in March but paid on 6 May: absent from the ageing bands in June, and in the second
        // band of the collectability report.
        angsuran("0301.00001", 2, {2026, 3, 5}, pada({2026, 5, 6}), "100000", "20000");
        angsuran("0301.00001", 3, {2026, 4, 5}, {}, "100000", "19000");
        angsuran("0301.00001", 4, {2026, 5, 31}, {}, "100000", "18000");
        angsuran("0301.00001", 5, {2026, 6, 5}, {}, "100000", "17000");
        pinjaman({"0301.00002", "00002", "600000", 6, {2026, 2, 1}, "BUDI"});
        angsuran("0301.00002", 1, {2026, 3, 1}, {}, "100000", "5000");
    }
    void TearDown() override {
        // The reverse of SetUp(). The variable belongs to the whole process and would otherwise
        // point later tests at a temporary folder that is gone.
        LaporanPinjamanApp::TearDown();
        qunsetenv("XDG_DATA_HOME");
    }
    static QStringList grid(TFLapAnalisaPinjaman *w) {
        QStringList l;
        for (int r = 0; r < w->model->rowCount(); ++r) {
            QStringList c;
            for (int i = 0; i < w->model->columnCount(); ++i) c << w->model->text(r, i);
            l << c.join(QLatin1Char('|'));
        }
        return l;
    }
    // Runs the window's handler inside the menu's modal loop; a preview that
    // opens gives its pages.
    rpt::Document lewatMenu(const char *item, std::function<void(QDialog *)> main, bool preview = true) {
        rpt::Document doc;
        onModal([&](QDialog *d) {
            main(d);
            return int(QDialog::Rejected);
        });
        if (preview)
            onModal([&](QDialog *d) {
                // Copied out while the preview still exists. If another dialog opens instead, doc
                // stays empty and the caller's checks on its pages fail.
                if (auto *p = qobject_cast<rpt::PreviewDialog *>(d)) doc = p->document();
                return int(QDialog::Accepted);
            });
        utama->item(QString::fromLatin1(item))->trigger();
        EXPECT_TRUE(modalQueue.empty());
        return doc;
    }
};

TEST_F(TFAnalisaPinjamanTest, AgeingDisplaysAndPrintsTheBands) {
    rpt::Document doc = lewatMenu("NominatifPinjaman1", [&](QDialog *d) {
        auto *w = qobject_cast<TFLapUmurPiutang *>(d);
        // A failed ASSERT leaves just this lambda, not the test; the checks after lewatMenu()
        // still run.
        ASSERT_TRUE(w);
        EXPECT_EQ(w->windowTitle(), "Laporan Umur Piutang");
        EXPECT_TRUE(w->windowState() & Qt::WindowMaximized);
        EXPECT_EQ(w->dbTgl1->date(), QDate(2026, 6, 1));
        EXPECT_EQ(w->dbTgl2->date(), QDate(2026, 6, 30));
        EXPECT_TRUE(w->grpDesign->isVisibleTo(w));
        w->btnDisplay->click();
        // Bands are pairs of principal and interest by due month. The 1 March row of the second
        // loan is in the first pair, and 5 April, 31 May and 5 June of the first loan fill the
        // next three: 300.000 + 19.000 + 18.000 + 17.000 = 354.000.
        EXPECT_EQ(grid(w), QStringList({"PK-00001|SITI AMINAH|Jl. Kenanga 5|3|0|0|100.000|19.000|100.000|18.000|"
                                        "100.000|17.000|354.000",
                                        "PK-00002|BUDI SANTOSO|Jl. Melati 12|0|100.000|5.000|0|0|0|0|0|0|105.000"}));
        saveScreenshot(w, "umur-piutang");
        // Without a date: the message, the grid as it was.
        w->dbTgl2->setDate(QDate());
        w->btnDisplay->click();
        EXPECT_EQ(Dialogs::Script::last(), "Tanggal harus diisi");
        EXPECT_EQ(w->model->rowCount(), 2);
        // Put back so that the print covers the June period asserted below.
        w->dbTgl2->setDate(QDate(2026, 6, 30));
        w->btnCetakNilai->click();
    });
    ASSERT_EQ(doc.pageCount(), 1);
    const QStringList lines = doc.lines(0);
    ASSERT_GE(lines.size(), 6);
    EXPECT_EQ(lines.mid(0, 4), (QStringList{"KOPERASI SEJAHTERA", "Jl. Merdeka 10", "LAPORAN UMUR PIUTANG",
                                            "Periode 01-06-2026 s/d 30-06-2026"}));
    // The printed row has a running number in front and leaves out the address that the grid
    // shows.
    EXPECT_TRUE(lines.contains("1  PK-00001  SITI AMINAH  3  0  0  100.000  19.000  100.000  18.000  100.000  17.000  "
                               "354.000"))
        << lines.join("\n").toStdString();
    EXPECT_TRUE(lines.contains("TOTAL  100.000  5.000  100.000  19.000  100.000  18.000  100.000  17.000  459.000"))
        << lines.join("\n").toStdString();
}

TEST_F(TFAnalisaPinjamanTest, RemainingLoanPrintsAndAMissingLayoutIsSaidOnce) {
    rpt::Document doc = lewatMenu("SisaPembayaran1", [&](QDialog *d) {
        auto *w = qobject_cast<TFPrintPosisiHutangPeriode *>(d);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->windowTitle(), "Laporan Sisa Pinjaman");
        EXPECT_TRUE(w->windowState() & Qt::WindowMaximized);
        w->dbNoRek->setText("0301.00002");
        w->btnDisplay->click();
        // The account filter does not drop the other borrower, who stays in the list with zeros.
        // The one instalment of 0301.00002 dates from before June and is unpaid, so the same
        // 100.000 and 5.000 stand in the first and the last pair, and 105.000 is their sum.
        EXPECT_EQ(grid(w), QStringList({"PK-00001|SITI AMINAH|Jl. Kenanga 5|0|0|0|0|0|0|0|0|0",
                                        "PK-00002|BUDI SANTOSO|Jl. Melati 12|100.000|5.000|0|0|0|0|100.000|5.000|"
                                        "105.000"}));
        w->btnCetakNilai->click();
    });
    const QStringList lines = doc.lines(0);
    EXPECT_TRUE(lines.contains("LAPORAN SISA PINJAMAN"));
    EXPECT_TRUE(lines.contains("Periode 01-06-2026 s/d 30-06-2026"));
    EXPECT_TRUE(lines.contains("2  PK-00002  BUDI SANTOSO  100.000  5.000  0  0  0  0  100.000  5.000  105.000"))
        << lines.join("\n").toStdString();

    QFile::remove(data.path() + "/koperasi/Report/LapPosisiPiutangPeriode.json");
    // Forgets earlier messages, so that the count of one below is about the missing layout alone.
    Dialogs::Script::clear();
    lewatMenu("SisaPembayaran1", [&](QDialog *d) {
        auto *w = qobject_cast<TFPrintPosisiHutangPeriode *>(d);
        ASSERT_TRUE(w);
        w->btnCetakNilai->click();
        ASSERT_EQ(Dialogs::Script::texts().size(), 1);
        EXPECT_TRUE(Dialogs::Script::last().contains("LapPosisiPiutangPeriode")) << Dialogs::Script::last().toStdString();
        EXPECT_TRUE(w->btnCetakNilai->isEnabled());   // nothing printed, the window goes on
        // Display was not clicked in this window, so the rows do not depend on it, and the failed
        // print leaves them there.
        EXPECT_EQ(w->model->rowCount(), 2);
    }, false);
}

TEST_F(TFAnalisaPinjamanTest, CollectabilityIsAnMdiWindowAndPrintsPerDate) {
    // An MDI window does not block: trigger() returns with it open, so the test finds it by its
    // meta object and works on it directly instead of through lewatMenu().
    utama->item("KolektabilitasPinjaman1")->trigger();
    auto *w = qobject_cast<TFLapKolektabilitasPinjaman *>(utama->findMdi(&TFLapKolektabilitasPinjaman::staticMetaObject));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->dbTgl1->date(), QDate(2026, 6, 21));
    // This date may stay blank: Display fills the grid without it, whereas a blank dbTgl1 is
    // refused below.
    EXPECT_FALSE(w->dbTglPeriode1->date().isValid());
    w->btnDisplay->click();
    // 0301.00002 (opened later) first; 0301.00001: one row on time, one paid
    // two months late.
    EXPECT_EQ(grid(w), QStringList({"0301.00002|PK-00002|BUDI SANTOSO|Jl. Melati 12|01/02/2026|600.000|0|0|0|0|0|0|"
                                    "600.000",
                                    "0301.00001|PK-00001|SITI AMINAH|Jl. Kenanga 5|05/01/2026|1.200.000|3|100.000|"
                                    "100.000|0|0|0|1.000.000"}));
    w->dbTgl1->setDate(QDate());
    w->btnDisplay->click();
    EXPECT_EQ(Dialogs::Script::last(), "Tanggal harus diisi");
    w->dbTgl1->setDate(QDate(2026, 6, 21));
    rpt::Document doc;
    // Queued before the click, since the preview blocks inside click() until this handler ends it.
    onModal([&](QDialog *d) {
        if (auto *p = qobject_cast<rpt::PreviewDialog *>(d)) doc = p->document();
        return int(QDialog::Accepted);
    });
    w->btnCetakNilai->click();
    const QStringList lines = doc.lines(0);
    EXPECT_TRUE(lines.contains("Per Tanggal 21-06-2026"));
    EXPECT_TRUE(lines.contains("LAPORAN KOLEKTABILITAS PINJAMAN"));
    // The sums of the two loans: 600.000 + 1.200.000 lent, and 600.000 + 1.000.000 left.
    EXPECT_TRUE(lines.contains("TOTAL  1.800.000  100.000  100.000  0  0  0  1.600.000")) << lines.join("\n").toStdString();
    saveScreenshot(w, "kolektabilitas");
    w->close();
}
