// The four loan lists through the menu on one small book: a day's payments
// (and a day without), the loans falling due from the shipped layout, the
// loan list with the schedule's interest and the area's name, loans per
// member, a range field that takes digits only, the range fields' pick
// lists.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include "loans/LaporanPinjamanFixture.h"
#include "loans/TFLaporanPinjaman.h"
#include "loans/TFlistPinjaman.h"
#include "master/ListAnggota.h"
#include "platform/DatePicker.h"
#include "platform/Screenshot.h"
#include "platform/report/Preview.h"

// The book holds one loan of 300.000 in three instalments, the first paid on the working date.
// Each test opens a report window from the menu, works it inside a queued handler and compares the
// text lines of the preview.
class TFLaporanPinjamanTest : public LaporanPinjamanApp {
protected:
    QTemporaryDir data;
    void SetUp() override {
        // The variable is set and the layout copied before the base SetUp, so whatever that starts
        // already finds the private data directory. mkpath comes first because QFile::copy does
        // not create folders.
        qputenv("XDG_DATA_HOME", data.path().toUtf8());
        QDir().mkpath(data.path() + "/koperasi/Report");
        QFile::copy(QStringLiteral(KOPERASI_SOURCE_DIR "/Report/LapJatuhTempoPinjaman.json"),
                    data.path() + "/koperasi/Report/LapJatuhTempoPinjaman.json");
        LaporanPinjamanApp::SetUp();
        // The working date is the day of the first payment, so the payments list finds a row with
        // its date fields left as they open.
        loginAs("admin", "Admin", true, QDate(2026, 3, 10));
        utama->NamaPerusahaan = QStringLiteral("KOPERASI SEJAHTERA");
        pinjaman({"0301.00002", "00001", "300000", 3, {2026, 2, 10}, "ANTO"});
        angsuran("0301.00002", 1, {2026, 3, 10}, pada({2026, 3, 10}), "100000", "30000");
        angsuran("0301.00002", 2, {2026, 4, 10}, {}, "100000", "20000");
        angsuran("0301.00002", 3, {2026, 5, 10}, {}, "100000", "10000");
        // The payment matches the first instalment: 100000 principal + 30000 interest = 130000,
        // leaving 200000 of the 300000.
        TestDb::runSql("INSERT INTO tp_pinj_mutasi (NO_NOTA, NOREK_PINJ, SANDI_TRANS_ID, NO_URUT, TGL_TRANS, NOMINAL,"
                       " ANGS_KE, ANGS_POKOK, ANGS_BUNGA, BAKI_DEBET) VALUES"
                       " ('K1', '0301.00002', '32', 1, '2026-03-10 09:15:00', 130000, 1, 100000, 30000, 200000)");
    }
    void TearDown() override {
        LaporanPinjamanApp::TearDown();
        // Unset only after the base has finished. Left in place, the variable would point later
        // tests at a directory that is removed with this fixture.
        qunsetenv("XDG_DATA_HOME");
    }
    // Runs main inside the window; returns the preview's pages (none when
    // no preview opened).
    rpt::Document lewat(const char *item, std::function<void(QDialog *)> main, bool preview = true) {
        rpt::Document doc;
        // Handlers are used up in the order the dialogs open: the report window first, then the
        // preview its print button raises while main is still running. The trigger below returns
        // only after both are closed.
        onModal([&](QDialog *d) {
            main(d);
            return int(QDialog::Rejected);
        });
        // Pass false when main raises no preview or queues its own handlers; an unused one would
        // fail the check on the queue below.
        if (preview)
            onModal([&](QDialog *d) {
                if (auto *p = qobject_cast<rpt::PreviewDialog *>(d)) doc = p->document();
                return int(QDialog::Accepted);
            });
        utama->item(QString::fromLatin1(item))->trigger();
        // A handler left over means an expected dialog never opened, and it would go on to answer
        // the wrong dialog later.
        EXPECT_TRUE(modalQueue.empty());
        return doc;
    }
};

TEST_F(TFLaporanPinjamanTest, PaymentsOfTheDayAndADayWithout) {
    // IGNORE lets the insert pass when code 32 is already in the table.
    TestDb::runSql("INSERT IGNORE INTO tm_sandi_trans (sandi_trans_id, nama, kategori_id, status_display) VALUES"
                   " ('32', 'ANGSURAN', '3', '1')");
    rpt::Document doc = lewat("lapmutasiharianpinjaman1", [](QDialog *d) {
        auto *w = qobject_cast<TFPrintMutasiHarianPinjaman *>(d);
        ASSERT_TRUE(w);
        // Both ends of the range open on the working date, which is why the title further down
        // reads 10/03/2026 twice.
        EXPECT_EQ(w->dbTanggal1->date(), QDate(2026, 3, 10));
        w->btnCetak->click();
    });
    QString all = doc.lines(0).join('\n');
    EXPECT_TRUE(all.contains("LAPORAN PEMBAYARAN")) << all.toStdString();
    EXPECT_TRUE(all.contains("TANGGAL :10/03/2026 s/d 10/03/2026")) << all.toStdString();
    // The total stands before its parts: 130.000, then 30.000 interest and 100.000 principal.
    EXPECT_TRUE(all.contains("1  10/03/2026  PK-00002  SITI AMINAH  K1  32  3  1  130.000  30.000  100.000  ANTO"))
        << all.toStdString();
    // Nothing was paid on 11 March, so a message takes the place of the preview and no handler is
    // queued for one.
    lewat("lapmutasiharianpinjaman1", [](QDialog *d) {
        auto *w = qobject_cast<TFPrintMutasiHarianPinjaman *>(d);
        ASSERT_TRUE(w);
        w->dbTanggal1->setDate(QDate(2026, 3, 11));
        w->dbTanggal2->setDate(QDate(2026, 3, 11));
        w->btnCetak->click();
        EXPECT_EQ(Dialogs::Script::last(), " Data Tidak Ada .....!!!!");
        w->dbNorek_pinj1->setText("1a");
        EXPECT_FALSE(w->dbNorek_pinjExit(w->dbNorek_pinj1));
        EXPECT_EQ(w->dbNorek_pinj1->text(), "1a");   // the typed value kept
        // Digits are padded to five places, the form of the serial in 0301.00002. No loan 00012 is
        // in this book and the value is still accepted, so the exit checks the form and not the
        // existence.
        w->dbNorek_pinj1->setText("12");
        EXPECT_TRUE(w->dbNorek_pinjExit(w->dbNorek_pinj1));
        EXPECT_EQ(w->dbNorek_pinj1->text(), "00012");
    }, false);
}

TEST_F(TFLaporanPinjamanTest, LoansDueLoanListAndLoansPerMember) {
    rpt::Document doc = lewat("JatuhTempoPinjaman1", [](QDialog *d) {
        auto *w = qobject_cast<TFPrintJatuhTempoPinj *>(d);
        ASSERT_TRUE(w);
        // May holds only the last due date, 10/05/2026. The row shows the loan's opening date and
        // its full 300.000, not the 100.000 of that instalment.
        w->dbTanggal1->setDate(QDate(2026, 5, 1));
        w->dbTanggal2->setDate(QDate(2026, 5, 31));
        w->btnCetak->click();
    });
    QString all = doc.lines(0).join('\n');
    EXPECT_TRUE(all.contains("Tanggal : 01/05/2026 - 31/05/2026")) << all.toStdString();
    EXPECT_TRUE(all.contains("1  0301.00002  SITI AMINAH  10/02/2026  10/05/2026  300.000  300.000")) << all.toStdString();

    doc = lewat("LapDaftarPinjaman1", [](QDialog *d) {
        auto *w = qobject_cast<TFPrintDaftarPinjaman *>(d);
        ASSERT_TRUE(w);
        w->btnCetak->click();
    });
    all = doc.lines(0).join('\n');
    EXPECT_TRUE(all.contains("LAPORAN PINJAMAN")) << all.toStdString();
    // Interest: 30.000 + 20.000 + 10.000 of the schedule; MATERAI empty.
    EXPECT_TRUE(all.contains("PK-00002  SITI AMINAH  Jl. Kenanga 5  3  130.000  300.000  60.000  360.000  0  ANTO"))
        << all.toStdString();

    // The chosen area's name prints under the title; the member of area 01
    // is listed, and a cleared area prints no name.
    TestDb::runSql("INSERT INTO tm_area (area_id, area) VALUES ('01', 'FAKULTAS TEKNIK'), ('02', 'FAKULTAS HUKUM')");
    doc = lewat("LapDaftarPinjaman1", [](QDialog *d) {
        auto *w = qobject_cast<TFPrintDaftarPinjaman *>(d);
        ASSERT_TRUE(w);
        // The area is chosen by its stored id, not by the name shown. Both areas are inserted
        // before the window opens, so its list can offer them.
        w->dbArea->setCurrentIndex(w->dbArea->findData("01"));
        w->btnCetak->click();
    });
    all = doc.lines(0).join('\n');
    // The line breaks on both sides tie the name to a line of its own directly under the title.
    EXPECT_TRUE(all.contains("LAPORAN PINJAMAN\nFAKULTAS TEKNIK\n")) << all.toStdString();
    EXPECT_TRUE(doc.warnings.isEmpty()) << doc.warnings.join('\n').toStdString();
    EXPECT_TRUE(all.contains("SITI AMINAH")) << all.toStdString();
    doc = lewat("LapDaftarPinjaman1", [](QDialog *d) {
        auto *w = qobject_cast<TFPrintDaftarPinjaman *>(d);
        ASSERT_TRUE(w);
        // Area 02 has no borrower here. The preview opens all the same, with the area's name and
        // without the member, unlike the payments list with its message.
        w->dbArea->setCurrentIndex(w->dbArea->findData("02"));
        w->btnCetak->click();
    });
    all = doc.lines(0).join('\n');
    EXPECT_TRUE(all.contains("FAKULTAS HUKUM")) << all.toStdString();
    EXPECT_FALSE(all.contains("SITI AMINAH")) << all.toStdString();

    doc = lewat("PinjamanAnggota1", [](QDialog *d) {
        auto *w = qobject_cast<TFPrintPinjamanAnggota *>(d);
        ASSERT_TRUE(w);
        // The range opens on the first and last member numbers, so printing without touching it
        // covers them all.
        EXPECT_EQ(w->dbanggota_id1->text(), "00001");
        EXPECT_EQ(w->dbanggota_id2->text(), "00003");
        w->cbBakiDebet->setChecked(false);
        w->btnCetak->click();
    });
    all = doc.lines(0).join('\n');
    EXPECT_TRUE(all.contains("PINJAMAN ANGGOTA")) << all.toStdString();
    EXPECT_TRUE(all.contains("1  00001  SITI AMINAH  10/02/2026  10/05/2026  3  Bulan  300.000  300.000"))
        << all.toStdString();
    // Number 2 is 00003 and not 00002, because the member status box is still at its default; the
    // next test clears it and 00002 appears.
    EXPECT_TRUE(all.contains("2  00003  ANDI WIJAYA")) << all.toStdString();
}

// F1 and F2 on the range fields open the pick lists as a clerk presses
// them: the loans of the end's product, headed with the product's name;
// the members with the working date's year. The row chosen by its key.
TEST_F(TFLaporanPinjamanTest, RangeFieldsPickWithF1AndF2) {
    // A second loan under another member gives the product two serials with a gap, so its lowest
    // and highest differ and each end of the range can be told apart.
    pinjaman({"0301.00005", "00003", "500000", 5, {2026, 2, 12}, "BUDI"});
    // Chooses the row whose `field` is `key` in the next list; `shown` gets
    // the keys the list offered.
    auto pilih = [this](const char *field, const QString &key, QStringList *shown, std::function<void(TFlist *)> periksa) {
        // Captured by value, since the handler runs after pilih has returned. The list behind
        // shown is only pointed to and must outlive the dialog.
        onModal([=](QDialog *l) {
            auto *list = qobject_cast<TFlist *>(l);
            EXPECT_TRUE(list);
            // EXPECT does not stop the handler, and ASSERT cannot be used in a lambda that returns
            // a value, hence the explicit way out.
            if (!list) return 0;
            list->show();
            periksa(list);
            int row = -1;
            for (int i = 0; i < list->recordCount(); ++i) {
                const QString v = list->Qlist->value(i, QString::fromLatin1(field)).toString();
                *shown << v;
                if (v == key) row = i;
            }
            EXPECT_GE(row, 0) << key.toStdString();
            list->Gridlist->setCurrentIndex(list->Qlist->index(row, 0));
            // The choice goes through the list's own double-click handler, so the field is filled
            // the way a real pick fills it.
            list->GridlistDblClick();
            return 1;
        });
    };
    lewat("lapmutasiharianpinjaman1", [&](QDialog *d) {
        auto *w = qobject_cast<TFPrintMutasiHarianPinjaman *>(d);
        ASSERT_TRUE(w);
        w->show();   // keys reach a window on screen
        QTest::keyClick(w->dbNorek_pinj1, Qt::Key_F1);   // no product yet: no list
        EXPECT_TRUE(modalQueue.empty());
        // Both products are set before either close-up handler runs. The handlers then fill the
        // ends with the product's lowest and highest serial, 00002 and 00005.
        for (QComboBox *c : {w->dbProduk1, w->dbProduk2}) c->setCurrentIndex(c->findData("03"));
        w->dbProduk1CloseUp();
        w->dbProduk2CloseUp();
        EXPECT_EQ(w->dbNorek_pinj1->text(), "00002");
        EXPECT_EQ(w->dbNorek_pinj2->text(), "00005");
        auto judul = [w](TFlist *list) {
            EXPECT_TRUE(qobject_cast<TFlistPinjaman *>(list));
            EXPECT_EQ(list->lblForm->text(), w->dbProduk1->currentText());
        };
        QStringList serials;
        // Queued before the key press, because F1 opens the list modally and returns only when a
        // row was chosen.
        pilih("NOREK_PINJ", "00005", &serials, judul);
        QTest::keyClick(w->dbNorek_pinj1, Qt::Key_F1);
        // Sorted so that the check is on which loans are offered, not on their order in the list.
        serials.sort();
        EXPECT_EQ(serials, QStringList({"00002", "00005"}));
        EXPECT_EQ(w->dbNorek_pinj1->text(), "00005");
        // pilih only appends, so the serials of the first list are removed before the second.
        serials.clear();
        pilih("NOREK_PINJ", "00002", &serials, judul);
        QTest::keyClick(w->dbNorek_pinj2, Qt::Key_F2);
        EXPECT_EQ(w->dbNorek_pinj2->text(), "00002");
        saveScreenshot(w, "mutasi-harian-pinjaman");
    }, false);

    rpt::Document doc;
    // The preview handler is not queued by lewat here: it would stand ahead of the two pick lists
    // and be used up by the first of them. It is added inside, after both picks, and the document
    // is kept in the outer variable.
    lewat("PinjamanAnggota1", [&](QDialog *d) {
        auto *w = qobject_cast<TFPrintPinjamanAnggota *>(d);
        ASSERT_TRUE(w);
        w->show();
        auto tahun = [](TFlist *list) {
            auto *a = qobject_cast<TFlistAnggota *>(list);
            EXPECT_TRUE(a);
            if (a) {
                EXPECT_EQ(a->dbTahun->date(), QDate(2026, 3, 10));
            }
        };
        QStringList shown;
        pilih("anggota_id", "00002", &shown, tahun);
        // The range starts at 00001, so picking 00002 both proves the choice was taken over and
        // drops SITI AMINAH from the print.
        QTest::keyClick(w->dbanggota_id1, Qt::Key_F1);
        EXPECT_EQ(w->dbanggota_id1->text(), "00002");
        pilih("anggota_id", "00003", &shown, tahun);
        QTest::keyClick(w->dbanggota_id2, Qt::Key_F2);
        EXPECT_EQ(w->dbanggota_id2->text(), "00003");
        w->cbBakiDebet->setChecked(false);
        w->cbStatusAnggota->setChecked(false);   // 00002 is not jab_id 1
        saveScreenshot(w, "pinjaman-anggota");
        onModal([&](QDialog *p) {
            if (auto *v = qobject_cast<rpt::PreviewDialog *>(p)) doc = v->document();
            return int(QDialog::Accepted);
        });
        w->btnCetak->click();
    }, false);
    const QString all = doc.lines(0).join('\n');
    EXPECT_TRUE(all.contains("1  00002  BUDI SANTOSO")) << all.toStdString();
    // 12/02/2026 is the opening date of the loan added at the start of this test.
    EXPECT_TRUE(all.contains("2  00003  ANDI WIJAYA  12/02/2026")) << all.toStdString();
    EXPECT_FALSE(all.contains("SITI AMINAH")) << all.toStdString();
}
