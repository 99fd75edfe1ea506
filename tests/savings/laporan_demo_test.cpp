// Every savings and time-deposit report through its menu item over the
// sample cooperative of db/demo.sql, with the windows' defaults (wide date
// ranges where the defaults would pick only today): each preview holds the
// sample accounts and saves a PDF. The session has no deposit prefix here,
// so the deposit bounds take the first deposit product's.
#include <QDateEdit>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include "deposits/LapDepositoForm.h"
#include "platform/DatePicker.h"
#include "platform/report/Preview.h"
#include "savings/LapTabunganForm.h"
#include "savings/TFSaldoTabungan.h"
#include "support/AppFixture.h"
#include "support/QtPrint.h"

// Drives ten report menu items end to end, from the trigger to a PDF on disk. Each item needs two
// modal handlers queued beforehand: the first fills the report window and clicks its print button,
// the second takes the preview that opens inside that click and copies its pages out. The checks
// run on that copy once the trigger has returned. SetUp loads the sample data before logging in
// and empties the deposit prefix last, so that nothing set at login stays in it.
class LaporanDemoTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        TestDb::runFile(QStringLiteral(KOPERASI_SOURCE_DIR "/db/demo.sql"));
        loginAs("admin", "Admin", true, QDate::currentDate());
        utama->PrefixRekSimpBerjangka.clear();
    }
};

TEST_F(LaporanDemoTest, EveryReportPreviewsTheSampleData) {
    struct Case {
        const char *item, *expected;
    };
    // The deposit items look just for the dot and leading zeros of an account number, because the
    // prefix in front of it depends on the sample's product; the savings items look for one full
    // number.
    const QList<Case> cases{{"LaporanMutasiHarian", "0101.00001"},  {"LaporanMutasiBulanan", "0101.00001"},
                            {"MutasiPerRekening1", "0101.00001"},   {"NominatifSimpanan1", "0101.00001"},
                            {"SaldoTabungan1", "0101.00001"},       {"LapmutasiharianSimpBerjangka1", ".0000"},
                            {"NominatifSimpBerjangka1", ".0000"},   {"JatuhTempoSimpBerjangka1", ".0000"},
                            {"BungaSimpBerjangka1", ".0000"},       {"RencPembyBungaSimpBerjangka1", ".0000"}};
    QTemporaryDir dir;
    for (const Case &c : cases) {
        rpt::Document doc;
        onModal([&](QDialog *d) {
            const QDate awal(2000, 1, 1), akhir(2099, 12, 31);
            // A failed cast gives null, so a window takes the branch of its own family or none;
            // one without a date range has no dbTanggal1 and keeps its defaults.
            if (auto *t = qobject_cast<LapTabunganForm *>(d); t && t->dbTanggal1) {
                t->dbTanggal1->setDate(awal);
                t->dbTanggal2->setDate(akhir);
            }
            if (auto *t = qobject_cast<LapDepositoForm *>(d); t && t->dbTanggal1) {
                t->dbTanggal1->setDate(awal);
                t->dbTanggal2->setDate(akhir);
            }
            if (auto *p = d->findChild<QPushButton *>(QStringLiteral("btnCetak"))) p->click();
            else ADD_FAILURE() << c.item;
            return int(QDialog::Rejected);
        });
        onModal([&](QDialog *d) {
            auto *p = qobject_cast<rpt::PreviewDialog *>(d);
            EXPECT_TRUE(p) << c.item;
            if (p) doc = p->document();
            return int(QDialog::Accepted);
        });
        utama->item(QString::fromLatin1(c.item))->trigger();
        EXPECT_TRUE(modalQueue.empty()) << c.item;
        // A handler left over from a failed item would otherwise be served to the next item's
        // window.
        modalQueue.clear();
        ASSERT_GE(doc.pageCount(), 1) << c.item;
        EXPECT_TRUE(doc.text().contains(QString::fromLatin1(c.expected))) << c.item << "\n" << doc.text().toStdString();
        EXPECT_TRUE(doc.warnings.isEmpty()) << c.item << doc.warnings.join('\n').toStdString();
        const QString pdf = dir.filePath(QString::fromLatin1(c.item) + QStringLiteral(".pdf"));
        EXPECT_TRUE(doc.writePdf(pdf)) << c.item;
        EXPECT_GT(QFileInfo(pdf).size(), 1000) << c.item;
    }
    // The message texts are read once after the loop, so a box raised by an earlier item still
    // shows here.
    EXPECT_TRUE(Dialogs::Script::texts().isEmpty()) << Dialogs::Script::texts().join('\n').toStdString();
}
