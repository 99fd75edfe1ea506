// The report dialog and page bases, the heading and signature routine, the
// "&Design" right and the layout rules of the report windows, against the
// test database. Also a sample report rendered to PDF and PNG to look at.
#include "support/AppFixture.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include "app/Laporan.h"
#include "app/MasterPrint.h"
#include "app/QrMasterPrint.h"
#include "platform/Currency.h"
#include "platform/Screenshot.h"
#include "platform/report/Designer.h"
#include "platform/report/LayoutBuilder.h"
#include "platform/report/Preview.h"

using namespace rpt;

namespace {

// Renders reports against the test database and compares the text of their pages, with dialogs
// answered by handlers instead of a user. SetUp supplies the two sources of the printed heading
// and signature: the fields of utama for the heading and the row in mkonfigurasi for the
// signature. A small page class and a small layout serve as samples for the page base, the Laporan
// routines and the layout files. The remaining tests cover the right to open the designer, the
// keys and guard of the print dialog, and a full sample report.
class ReportBases : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // The city is stored with spaces around it, unlike the one in utama, so a printed line
        // shows which source it came from and whether it was trimmed.
        TestDb::runSql(QStringLiteral("DELETE FROM mkonfigurasi; INSERT INTO mkonfigurasi (idKonfigurasi, AlamatKantor, KotaTdTgn) "
                                      "VALUES (1, 'Jl. Merdeka No. 17', ' Malang ');"));
        utama->NamaPerusahaan = QStringLiteral("KOPERASI SIMPAN PINJAM SEJAHTERA");
        utama->AlamatKantor = QStringLiteral("Jl. Merdeka No. 17");
        utama->KotaTdTgn = QStringLiteral("Malang");
        // Each test gets an empty data folder of its own. The variable must be set before code
        // asks Qt for the data location, and TearDown removes it again.
        data_.reset(new QTemporaryDir);
        qputenv("XDG_DATA_HOME", data_->path().toLocal8Bit());
    }
    void TearDown() override {
        qunsetenv("XDG_DATA_HOME");
        AppFixture::TearDown();
    }
    std::unique_ptr<QTemporaryDir> data_;
};

// The smallest page on the master print base: it only names its columns by heading, field and
// width. The widths add up to 184, and the Money format gives the balance its thousands points and
// its brackets for negatives.
class TFQrContoh : public TFQrMasterPrint {
public:
    explicit TFQrContoh(QObject *owner = nullptr) : TFQrMasterPrint(owner) {
        kolom({{"KODE PERKIRAAN", "kode_perk", 35},
               {"NAMA PERKIRAAN", "nama_perk", 105},
               {"SALDO AWAL", "saldo_awal", 44, Money, Align::Right}});
    }
};

// Builds a layout with heading, one table column and signature. The title goes into an extra
// label, so a test can tell from the printed text which copy of the layout was loaded.
Layout contohLayout(const QString &title) {
    LayoutBuilder b(QStringLiteral("LapContoh"));
    b.heading(HeadingNames::reportBuilder());
    b.band(BandKind::PageHeader, QStringLiteral("PageHeaderBand")).label(QStringLiteral("ppAsal"), title, 0, 24, 40, 4);
    b.table({{"NO", "no", 20}});
    b.band(BandKind::Summary, QStringLiteral("SummaryBand"), 2);
    // Refers to the summary band by name, so the band is added first.
    b.signature(QStringLiteral("SummaryBand"), HeadingNames::reportBuilder());
    return b.take();
}

}  // namespace

TEST_F(ReportBases, EmptyPageStillPrintsHeadingTitleAndSignature) {
    loginAs(QStringLiteral("admin"), QStringLiteral("Administrator"));
    TFQrContoh page;
    page.setJudul(QStringLiteral("MASTER PERKIRAAN"), QStringLiteral("Tahun 2026"));
    Laporan::isiTandaTangan(page.QRepMasterPrint, QDate(2026, 12, 21), QStringLiteral("JbtNeraca"), QStringLiteral("NmNeraca"));
    // No row has id 999, so the query returns its columns but no rows, which is the empty report
    // this test is about.
    page.setQuery(QStringLiteral("SELECT 'x' AS kode_perk, 'y' AS nama_perk, 0 AS saldo_awal FROM mkonfigurasi WHERE idKonfigurasi = ?"), {999});
    // A fixed print time makes the footer line comparable.
    page.QRepMasterPrint.setPrintTime(QDateTime(QDate(2026, 12, 21), QTime(10, 0)));
    Document d = page.render();
    ASSERT_EQ(d.pageCount(), 1);
    // The heading has the city from utama, while the signature line keeps the spaces of the
    // settings row, hence " Malang , 21 Desember 2026". Even without rows, the column headings are
    // printed.
    EXPECT_EQ(d.lines(0), (QStringList{"KOPERASI SIMPAN PINJAM SEJAHTERA", "Jl. Merdeka No. 17", "Malang", "MASTER PERKIRAAN",
                                       "Tahun 2026", "KODE PERKIRAAN  NAMA PERKIRAAN  SALDO AWAL", " Malang , 21 Desember 2026",
                                       "Dicetak: 21/12/2026 10:00:00  Hal. 1"}));
    EXPECT_EQ(d.title, "MASTER PERKIRAAN");  // the preview's caption, not "QRepMasterPrint"
    // The print without period and signature (the chart of accounts).
    page.setPeriodeVisible(false);
    page.setTandaTanganVisible(false);
    // The same page object is rendered again, so the switches must act on a page that has already
    // been printed.
    d = page.render();
    EXPECT_FALSE(d.text().contains(QStringLiteral("Tahun 2026")));
    EXPECT_FALSE(d.text().contains(QStringLiteral("Desember 2026 ")));
    EXPECT_FALSE(d.text().contains(QStringLiteral("Malang ,")));
}

TEST_F(ReportBases, PageRowsComeFromItsQuery) {
    TestDb::runSql(QStringLiteral("CREATE TABLE contoh_perk (kode_perk VARCHAR(10), nama_perk VARCHAR(40), saldo_awal DECIMAL(19,4));"
                                  "INSERT INTO contoh_perk VALUES ('100','AKTIVA',0),('101',' - Kas',1500000.5),('102',' - Bank',-250);"));
    TFQrContoh page;
    page.setJudul(QStringLiteral("MASTER PERKIRAAN"));
    page.setQuery(QStringLiteral("SELECT kode_perk, nama_perk, saldo_awal FROM contoh_perk ORDER BY kode_perk"));
    Document d = page.render();
    // Cells are joined by two spaces and the name itself starts with one, which makes three before
    // the dash.
    EXPECT_TRUE(d.lines(0).contains(QStringLiteral("101   - Kas  1.500.000,50")));
    // A negative amount prints in brackets without a minus sign: -250 becomes (250,00).
    EXPECT_TRUE(d.lines(0).contains(QStringLiteral("102   - Bank  (250,00)")));
    EXPECT_TRUE(d.lines(0).contains(QStringLiteral("100  AKTIVA  0,00")));
    int shown = 0;
    // Preview runs a modal dialog that would wait for a user; the handler looks at its document
    // and closes it.
    onModal([&](QDialog *dlg) {
        auto *p = qobject_cast<PreviewDialog *>(dlg);
        EXPECT_TRUE(p);
        if (p) shown = p->document().pageCount();
        return int(QDialog::Accepted);
    });
    page.Preview();
    // Stays 0 if no preview was opened, so this also proves that the dialog appeared.
    EXPECT_EQ(shown, 1);
    // The table is an ordinary one in the test database, and CREATE TABLE would fail on the next
    // run if it stayed.
    TestDb::runSql(QStringLiteral("DROP TABLE contoh_perk;"));
}

TEST_F(ReportBases, SignatureColumnsThatDoNotExistGiveEmptyText) {
    // The title and name columns are read only when the table has them.
    Laporan::TandaTangan t = Laporan::bacaTandaTangan(QStringLiteral("JbtTidakAda"), QStringLiteral("NmTidakAda"));
    // Missing title and name columns do not spoil the rest: the city is still read, with its
    // spaces.
    EXPECT_EQ(t.kota, QStringLiteral(" Malang "));
    EXPECT_TRUE(t.jabatan.isEmpty());
    EXPECT_TRUE(t.nama.isEmpty());
    // A name from a settings row is a column name only when it is one.
    auto v = Laporan::bacaKonfigurasi({QStringLiteral("KotaTdTgn` FROM tuser; --"), QStringLiteral("kotatdtgn")});
    EXPECT_TRUE(v.value(QStringLiteral("KotaTdTgn` FROM tuser; --")).isEmpty());
    // Column names match regardless of case, and the value is filed under the spelling that was
    // asked for. The unknown name in the same call does not stop this one from being read.
    EXPECT_EQ(v.value(QStringLiteral("kotatdtgn")), QStringLiteral(" Malang "));

    TestDb::runSql(QStringLiteral("UPDATE mkonfigurasi SET JbtJurnal = ' Kepala Akuntansi ', NmJurnal = 'Dra. Wulan Sari' WHERE idKonfigurasi = 1;"));
    t = Laporan::bacaTandaTangan(QStringLiteral("JbtJurnal"), QStringLiteral("NmJurnal"));
    // Reading keeps the spaces as stored; any trimming happens when the report is filled.
    EXPECT_EQ(t.jabatan, QStringLiteral(" Kepala Akuntansi "));
    EXPECT_EQ(t.nama, QStringLiteral("Dra. Wulan Sari"));
    Report r(contohLayout(QString()));
    // The last argument trims the texts, so the city prints as "Malang," without its spaces and
    // the title matches exactly. The date format with a single d gives 5 and not 05.
    Laporan::isiTandaTangan(r, QDate(2026, 3, 5), QStringLiteral("JbtJurnal"), QStringLiteral("NmJurnal"),
                            QStringLiteral("d mmmm yyyy"), true);
    Document d = r.render();
    EXPECT_TRUE(d.lines(0).contains(QStringLiteral("Malang, 5 Maret 2026")));
    EXPECT_TRUE(d.lines(0).contains(QStringLiteral("Kepala Akuntansi")));
    EXPECT_TRUE(d.lines(0).contains(QStringLiteral("Dra. Wulan Sari")));
    EXPECT_EQ(Laporan::periode(QDate(2026, 12, 1), QDate(2026, 12, 21)), QStringLiteral("Tanggal 01-12-2026 s/d 21-12-2026"));
}

TEST_F(ReportBases, HeadingGoesToEitherSpellingOfTheLabels) {
    Report r(contohLayout(QString()));
    Laporan::isiKop(r);
    Document d = r.render();
    // No label names are passed here, so isiKop has to find the heading labels of the layout by
    // itself, and it fills them from utama.
    EXPECT_EQ(d.lines(0).mid(0, 3), (QStringList{"KOPERASI SIMPAN PINJAM SEJAHTERA", "Jl. Merdeka No. 17", "Malang"}));
    // A layout whose labels carry other names takes them in the order given.
    LayoutBuilder b(QStringLiteral("LapKolektabilitasPinjaman"));
    BandBuilder h = b.band(BandKind::PageHeader, QStringLiteral("Header"), 12);
    h.label(QStringLiteral("lblNamaPt"), QString(), 0, 0, 80, 5);
    h.label(QStringLiteral("lblAlamat"), QString(), 0, 5, 80, 5);
    Report k(b.take());
    // The names are taken in the order company, address. Only two are given, so no city is
    // printed.
    Laporan::isiKop(k, {QStringLiteral("lblNamaPt"), QStringLiteral("lblAlamat")});
    EXPECT_EQ(k.render().lines(0), (QStringList{"KOPERASI SIMPAN PINJAM SEJAHTERA", "Jl. Merdeka No. 17"}));
}

TEST_F(ReportBases, DesignIsForSuperusersUnlessTheReportSaysOtherwise) {
    Report r(contohLayout(QString()));
    // The last argument is the superuser right, here withheld.
    loginAs(QStringLiteral("kasir"), QStringLiteral("Kasir"), false);
    EXPECT_FALSE(Laporan::bolehDesain());
    // A report can declare its design open to all, which lifts the superuser rule.
    EXPECT_TRUE(Laporan::bolehDesain(true));
    Laporan::desain(nullptr, r);   // refused again in the handler: no window opens
    int opened = 0;
    onModal([&](QDialog *d) {
        EXPECT_TRUE(qobject_cast<Designer *>(d));
        ++opened;
        return int(QDialog::Accepted);
    });
    // The fourth argument opens the designer to this cashier, who was just refused without it.
    Laporan::desain(nullptr, r, false, true);   // "Design PK": every user
    EXPECT_EQ(opened, 1);
    loginAs(QStringLiteral("admin"), QStringLiteral("Administrator"), true);
    EXPECT_TRUE(Laporan::bolehDesain());
    onModal([&](QDialog *d) {
        EXPECT_TRUE(qobject_cast<Designer *>(d));
        ++opened;
        return int(QDialog::Accepted);
    });
    Laporan::desain(nullptr, r);
    EXPECT_EQ(opened, 2);
}

TEST_F(ReportBases, OptionalLayoutFromTheStartFolder) {
    QTemporaryDir start;
    // Layout files are looked for in the Report folder below this path, so the test controls what
    // is found.
    utama->FolderProgram = start.path();
    Report r;
    // False means that no file was used, not that loading failed: the built-in layout is in the
    // report and prints.
    EXPECT_FALSE(Laporan::muatLayout(r, QStringLiteral("LapContoh"), contohLayout(QStringLiteral("BAWAAN"))));
    EXPECT_TRUE(r.render().texts(0).contains(QStringLiteral("BAWAAN")));
    QDir().mkpath(start.filePath(QStringLiteral("Report")));
    // The file name is in lower case while the report asks for LapContoh, so the search must not
    // depend on case, even on a file system that does.
    contohLayout(QStringLiteral("BERKAS")).save(start.filePath(QStringLiteral("Report/lapcontoh.json")));
    EXPECT_TRUE(Laporan::muatLayout(r, QStringLiteral("LapContoh"), contohLayout(QStringLiteral("BAWAAN"))));
    EXPECT_TRUE(r.render().texts(0).contains(QStringLiteral("BERKAS")));
    // A damaged file: the message, and the built-in layout prints.
    QFile f(start.filePath(QStringLiteral("Report/lapcontoh.json")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The JSON breaks off inside the list of bands, so the file exists but cannot be parsed.
    f.write("{\"format\": \"koperasi-layout\", \"version\": 1, \"bands\": [");
    f.close();
    EXPECT_FALSE(Laporan::muatLayout(r, QStringLiteral("LapContoh"), contohLayout(QStringLiteral("BAWAAN"))));
    EXPECT_TRUE(Dialogs::Script::last().startsWith(QStringLiteral("Layout laporan \"lapcontoh.json\" tidak dapat dibaca")))
        << Dialogs::Script::last().toStdString();
    EXPECT_TRUE(Dialogs::Script::last().endsWith(QStringLiteral("Layout bawaan yang dipakai.")));
    // The report still held the layout from the file, so this shows that the built-in one really
    // replaced it after the error.
    EXPECT_TRUE(r.render().texts(0).contains(QStringLiteral("BAWAAN")));
}

TEST_F(ReportBases, RequiredLayoutMissingPrintsNothing) {
    Report r;
    // The required variant takes no built-in layout to fall back on, so a missing file means false
    // and a message with the folder where it belongs.
    EXPECT_FALSE(Laporan::muatLayoutWajib(r, QStringLiteral("LapKolektabilitasPinjaman")));
    // The folder is the one beside the running program, so the expected text is put together at
    // run time.
    EXPECT_EQ(Dialogs::Script::last(),
              QStringLiteral("Layout laporan \"LapKolektabilitasPinjaman.json\" tidak ditemukan di %1.")
                  .arg(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Report"))));
}

TEST_F(ReportBases, DialogBaseKeysAndGuard) {
    TFMasterPrint dlg;
    dlg.lblForm->setText(QStringLiteral("Cetak Perkiraan"));
    int printed = 0;
    QObject::connect(dlg.btnCetak, &QPushButton::clicked, [&] { ++printed; });
    dlg.show();
    // Shortcuts reach only the active window, so the dialog is made active before keys are sent.
    QApplication::setActiveWindow(&dlg);
    saveScreenshot(&dlg, QStringLiteral("report-dialog-base"));
    // F8 acts as a click on the print button, and the counter shows that it fires once.
    QTest::keyClick(dlg.btnCetak, Qt::Key_F8);
    EXPECT_EQ(printed, 1);
    {
        // Disables the button while a print runs, so that a second key press cannot start another;
        // leaving the block enables it again.
        Laporan::CetakGuard guard(dlg.btnCetak);
        EXPECT_FALSE(dlg.btnCetak->isEnabled());
        // Sent to the other button, since the guard has disabled the print button; the F8 shortcut
        // must still do nothing.
        QTest::keyClick(dlg.btnKeluar, Qt::Key_F8);   // not while it is disabled
        EXPECT_EQ(printed, 1);
    }
    EXPECT_TRUE(dlg.btnCetak->isEnabled());
    try {
        // An error during printing unwinds through the guard, whose destructor enables the button
        // before the handler below runs. Without that, one failed print would leave the dialog
        // unable to print.
        Laporan::CetakGuard guard(dlg.btnCetak);
        throw DbError(QStringLiteral("gagal"));
    } catch (const DbError &) {
    }
    EXPECT_TRUE(dlg.btnCetak->isEnabled());
    QTest::keyClick(dlg.btnCetak, Qt::Key_F10);
    EXPECT_FALSE(dlg.isVisible());
    // F10 leaves the dialog as a cancel, so a caller sees Rejected and not an accepted result.
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
}

// A sample of what the cooperative gets on paper: written as PDF and PNG
// into the screenshot folder when one is named.
TEST_F(ReportBases, SampleReportOnPaper) {
    LayoutBuilder b(QStringLiteral("LapMutasiHarianTabungan"), QStringLiteral("Laporan Mutasi Harian Tabungan"));
    b.heading(HeadingNames::reportBuilder());
    // A new group starts when the account number changes, so the rows of one account must follow
    // each other, as the loops below produce them.
    b.group(QStringLiteral("grpRek"), {QStringLiteral("norek_simp")});
    BandBuilder gh = b.groupHeader(QStringLiteral("grpRek"), QStringLiteral("GroupHeaderBand"), 6);
    gh.field(QStringLiteral("norek"), QStringLiteral("norek_simp"), 0.8, 0.5, 30, 5).font.bold = true;
    gh.field(QStringLiteral("nama"), QStringLiteral("nama"), 32, 0.5, 80, 5).font.bold = true;
    // The returned table is kept because both totals calls use it to place their sums under the
    // right columns.
    auto t = b.table({{"NO", "", 10, {}, Align::Right, true},
                      {"TANGGAL", "tgl_trans", 22, Date, Align::Center},
                      {"SND", "sandi_trans_id", 12, {}, Align::Center},
                      {"NO NOTA", "no_nota", 30},
                      {"DEBET", "tarik", 36, Money, Align::Right},
                      {"KREDIT", "setor", 36, Money, Align::Right},
                      {"SALDO", "saldo", 38.6, Money, Align::Right}});
    BandBuilder gf = b.groupFooter(QStringLiteral("grpRek"), QStringLiteral("GroupFooterBand"), 7);
    // Naming the group limits these sums to one account; the totals in the summary band name none
    // and cover the whole report.
    b.totals(gf, t, QStringLiteral("Jumlah Rekening"), {QStringLiteral("tarik"), QStringLiteral("setor")}, QStringLiteral("grpRek"), QStringLiteral("grp"));
    BandBuilder s = b.band(BandKind::Summary, QStringLiteral("SummaryBand"), 8);
    b.totals(s, t, QStringLiteral("TOTAL"), {QStringLiteral("tarik"), QStringLiteral("setor")});
    b.signature(QStringLiteral("SummaryBand"), HeadingNames::reportBuilder());
    b.footer();
    Report r(b.take());
    // The names must agree with the fields used in the layout above, and each row must give its
    // values in this order.
    auto rows = std::make_shared<MemoryRowSource>(QStringList{"norek_simp", "nama", "tgl_trans", "sandi_trans_id", "no_nota", "tarik", "setor", "saldo"});
    const char *names[] = {"Ahmad Fauzi", "Sri Rahayu", "Bambang Sutejo", "Dewi Lestari", "Eko Prasetyo", "Ni Made Ayu"};
    int nota = 1;
    for (int a = 0; a < 6; ++a) {
        Currency saldo = Currency::fromUnits(500000 * (a + 1));
        // Accounts get 4, 5, 6, 4, 5 and 6 movements, 30 in all, so group lengths vary.
        for (int i = 0; i < 4 + a % 3; ++i) {
            // Every third movement is a withdrawal, shifted by the account. For the first account
            // these are the first and the fourth.
            bool tarik = (i + a) % 3 == 0;
            Currency amt = Currency::fromUnits(25000 * (i + 2) + 1250 * a);
            // The balance changes before the row is added, so the row shows the balance after its
            // movement. The first account starts at 500000, withdraws 50000 and shows 450000, then
            // deposits 75000 and shows 525000.
            saldo += tarik ? -amt : amt;
            // Account numbers run from 02.00012 to 02.00017, and nota counts on across accounts
            // from ST000001. The side not used gets a zero amount and not a null.
            rows->addRow({QStringLiteral("02.%1").arg(a + 12, 5, 10, QLatin1Char('0')), QString::fromLatin1(names[a]),
                          QDate(2026, 12, 1 + i * 3), tarik ? QStringLiteral("02") : QStringLiteral("01"),
                          QStringLiteral("ST%1").arg(nota++, 6, 10, QLatin1Char('0')),
                          QVariant::fromValue(tarik ? amt : Currency()), QVariant::fromValue(tarik ? Currency() : amt),
                          QVariant::fromValue(saldo)});
        }
    }
    r.setData(rows);
    Laporan::isiKop(r);
    r.setLabel(QStringLiteral("ppJudul"), QStringLiteral("LAPORAN MUTASI HARIAN TABUNGAN"));
    r.setLabel(QStringLiteral("ppTanggal"), QStringLiteral("TANGGAL : 01/12/2026 s/d 21/12/2026"));
    // This overload takes the finished texts and does not look up column names in the settings
    // table.
    Laporan::isiTandaTangan(r, QStringLiteral("Malang, 21 Desember 2026"), QStringLiteral("Manajer"), QStringLiteral("Drs. Hadi Susanto"));
    Document d = r.render();
    EXPECT_TRUE(d.text().contains(QStringLiteral("Jumlah Rekening")));
    // Rendering collects problems in warnings instead of stopping, so an empty list is checked,
    // and the texts are shown if it is not.
    EXPECT_TRUE(d.warnings.isEmpty()) << d.warnings.join('\n').toStdString();
    QByteArray shots = qgetenv("KOPERASI_SCREENSHOTS");
    // Without the variable the test ends here with its checks done; files are written only when a
    // folder is named.
    if (shots.isEmpty()) return;
    QString dir = QString::fromLocal8Bit(shots);
    QDir().mkpath(dir);
    QString pdf = QDir(dir).filePath(QStringLiteral("report-sample.pdf"));
    ASSERT_TRUE(d.writePdf(pdf));
    // Turns the first page into a PNG at 80 dpi with an external tool. The exit code is not
    // checked, so the test also passes where pdftoppm is not installed.
    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"),
                                                   QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), pdf,
                                                   QDir(dir).filePath(QStringLiteral("report-sample"))});
}
