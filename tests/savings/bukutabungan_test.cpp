// The passbook print. Pins the bytes of each way a print runs (first print,
// resume, a full page, preview, reprint of chosen pages, the name block on a
// printed book) against fixture files, and that a page's rows are marked
// printed only once its lines reached the printer: a write that fails half
// way down a page leaves that page's rows unmarked.
//
// KOPERASI_UPDATE_FIXTURES=1 rewrites the fixture files from the program's
// output (then read them through `cat -A` before committing).
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <signal.h>
#include <sys/resource.h>
#include "app/TFViewFile.h"
#include "platform/Screenshot.h"
#include "savings/BukuTabungan.h"
#include "savings/TFPrintBukuTabungan.h"
#include "savings/TFTabungan.h"
#include "savings/TabunganFixture.h"

namespace {

QByteArray fixture(const char *name, const QByteArray &actual) {
    const QString path = QStringLiteral(KOPERASI_SOURCE_DIR "/tests/savings/fixtures/") + QString::fromLatin1(name);
    QFile f(path);
    if (qEnvironmentVariableIntValue("KOPERASI_UPDATE_FIXTURES") == 1) {
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << name;
        f.write(actual);
        return actual;
    }
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

QByteArray baca(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

SetPrint tata() {
    SetPrint s;
    s.TB_ATAS = 2;
    s.TB_SPASIMASUK = 3;
    s.TT_ATAS = 1;
    s.TT_SPASIMASUK = 4;
    s.TT_SPASITGLKESANDI = 2;
    s.TT_SPASISANDIKEDEBET = 1;
    s.TT_SPASIDEBETKEKREDIT = 1;
    s.TT_SPASIKREDITKESALDO = 1;
    s.TT_SPASISALDOKEID = 2;
    s.TT_MAXBARIS = 20;
    return s;
}

}  // namespace

class BukuTest : public TabunganFixture {
protected:
    void SetUp() override {
        TabunganFixture::SetUp();
        TestDb::clear({"tm_set_print"});
        SettingCetak::simpan(db(), tata());
        TestDb::runSql("INSERT INTO ts_simp_m (norek_simp, produk_id, anggota_id, tgl_buka, saldo_awal, bunga)"
                       " VALUES ('0101.00001', '01', '00001', '2026-01-05', 0, 3)");
        r.printer = dir.filePath("buku.prn");
        r.fileTeks = dir.filePath("BukuTabungan.txt");
    }

    // n more deposits of the account, one a day, the first of 100,000.
    void tambah(int n) {
        int det = Db::scalar(db(), "SELECT IFNULL(MAX(det_id), 0) FROM ts_simp_d WHERE norek_simp = '0101.00001'").toInt();
        Currency saldo = Db::money(Db::scalar(db(), "SELECT IFNULL(MAX(saldo), 0) FROM ts_simp_d"));
        for (int i = 0; i < n; ++i) {
            ++det;
            const Currency j = Currency::fromUnits(100000 + 2500 * (det - 1));
            saldo += j;
            Db::exec(db(),
                     "INSERT INTO ts_simp_d (norek_simp, det_id, tgl_trans, no_nota, setor, tarik, saldo, sandi_trans_id,"
                     " staff_id) VALUES ('0101.00001', ?, ?, 'N', ?, 0, ?, ?, ?)",
                     {det, Db::dateTime(QDateTime(QDate(2026, 1, 1).addDays(det), QTime(9, 0))), Db::money(j),
                      Db::money(saldo), det % 7 == 0 ? "1" : "01", det % 2 ? "kasir" : "teller2"});
        }
    }

    HasilBuku cetak() {
        return BukuTabungan(db()).cetak("0101.00001", r, [this] { ++pindah; });
    }

    QStringList status() {
        QStringList l;
        QSqlQuery q = Db::exec(db(), "SELECT status_cetak FROM ts_simp_d WHERE norek_simp = '0101.00001' ORDER BY det_id");
        while (q.next()) l << q.value(0).toString();
        return l;
    }
    static QStringList caps(int halaman, int dari, int sampai) {
        QStringList l;
        for (int i = dari; i <= sampai; ++i) l << BukuTabungan::cap(halaman, i);
        return l;
    }

    QTemporaryDir dir;
    PermintaanBuku r;
    int pindah = 0;
};

TEST_F(BukuTest, FirstPrintOfThreeRows) {
    tambah(3);
    HasilBuku h = cetak();
    EXPECT_EQ(h.pesan, "");
    EXPECT_EQ(h.halaman, 1);
    EXPECT_EQ(status(), QStringList({"001011", "001021", "001031"}));
    const QByteArray b = baca(r.printer);
    EXPECT_EQ(b.toStdString(), fixture("buku-pertama.prn", b).toStdString());
    EXPECT_TRUE(b.endsWith("\x0C\r\n"));
    EXPECT_EQ(pindah, 0);
}

TEST_F(BukuTest, NextPrintResumesOnThePageAndSkipsPrintedLines) {
    tambah(3);
    cetak();
    tambah(2);
    HasilBuku h = cetak();
    EXPECT_EQ(h.halaman, 1);
    EXPECT_EQ(status(), QStringList({"001011", "001021", "001031", "001041", "001051"}));
    const QByteArray b = baca(r.printer);
    EXPECT_EQ(b.toStdString(), fixture("buku-lanjut.prn", b).toStdString());
}

// Row 20 fills page 1: the page breaks at once, and the next print resumes
// on page 1, passes over its 20 lines, breaks and prints on page 2.
TEST_F(BukuTest, AFullPageBreaksAndTheNextPrintGoesOnPageTwo) {
    tambah(20);
    HasilBuku h = cetak();
    EXPECT_EQ(h.halaman, 2);
    EXPECT_EQ(pindah, 1);
    EXPECT_EQ(status(), caps(1, 1, 20));
    QByteArray b = baca(r.printer);
    EXPECT_EQ(b.toStdString(), fixture("buku-baris20.prn", b).toStdString());
    tambah(2);
    h = cetak();
    EXPECT_EQ(h.halaman, 2);
    EXPECT_EQ(pindah, 2);
    EXPECT_EQ(status(), caps(1, 1, 20) + caps(2, 1, 2));
    b = baca(r.printer);
    EXPECT_EQ(b.toStdString(), fixture("buku-baris20-lanjut.prn", b).toStdString());
}

TEST_F(BukuTest, PreviewWritesTheTextFileAndMarksNothing) {
    tambah(3);
    cetak();
    tambah(2);
    QFile::remove(r.printer);
    r.mode = ModeBuku::Lihat;
    HasilBuku h = cetak();
    EXPECT_EQ(h.pesan, "");
    EXPECT_EQ(status(), QStringList({"001011", "001021", "001031", "000000", "000000"}));
    EXPECT_FALSE(QFile::exists(r.printer));
    const QByteArray b = baca(r.fileTeks);
    EXPECT_EQ(b.toStdString(), fixture("buku-lihat.txt", b).toStdString());
}

// Pages 2 to 3 of 45 rows: only rows 21-45 reach the printer, with their
// stored states; page 1 goes to the text file and its rows write nothing.
TEST_F(BukuTest, ReprintOfChosenPages) {
    tambah(45);
    cetak();
    ASSERT_EQ(status().mid(20, 5), caps(2, 1, 5));
    TestDb::runSql("UPDATE ts_simp_d SET status_cetak = '000000' WHERE det_id > 40");
    pindah = 0;
    r.cetakUlang = true;
    r.hal1 = 2;
    r.hal2 = 3;
    HasilBuku h = cetak();
    EXPECT_EQ(h.halaman, 3);
    EXPECT_EQ(pindah, 2);
    EXPECT_EQ(status().mid(40), QStringList(5, "000000"));  // reprints change no state
    const QByteArray b = baca(r.printer);
    EXPECT_EQ(b.toStdString(), fixture("buku-ulang.prn", b).toStdString());
    EXPECT_FALSE(b.contains("02/01/2026"));  // row 1, on page 1
    EXPECT_TRUE(b.contains("22/01/2026"));   // row 21, the first of page 2
    EXPECT_TRUE(b.contains("PINDAH BUKU...."));
    // Page 1's header and its page-break line went to the text file.
    EXPECT_EQ(baca(r.fileTeks), QByteArray("\r\n\r\n\r\n\r\n"));
}

TEST_F(BukuTest, APrintedBookIsNotPrintedAgainUnlessTheNameIsAsked) {
    tambah(3);
    cetak();
    QFile::remove(r.printer);
    HasilBuku h = cetak();
    EXPECT_EQ(h.pesan, "Buku Sudah Dicetak ..!");
    EXPECT_FALSE(QFile::exists(r.printer));
    r.cetakNama = true;
    h = cetak();
    EXPECT_EQ(h.pesan, "");
    const QByteArray b = baca(r.printer);
    EXPECT_EQ(b.toStdString(), fixture("buku-nama.prn", b).toStdString());
    EXPECT_EQ(status(), QStringList({"001011", "001021", "001031"}));
}

TEST_F(BukuTest, APrinterThatCannotBeOpened) {
    tambah(1);
    r.printer = dir.filePath("tidak-ada/buku.prn");
    HasilBuku h = cetak();
    EXPECT_EQ(h.pesan, "Printer GAGAL!");
    EXPECT_EQ(status(), QStringList({"000000"}));
    r.fileTeks = dir.filePath("tidak-ada/BukuTabungan.txt");
    h = cetak();
    EXPECT_EQ(h.pesan, "Printer GAGAL!");
    EXPECT_EQ(h.halaman, 0);
}

// The printer stops taking bytes half way down page 2: page 1's rows are
// marked, page 2's rows stay unprinted for the next run.
TEST_F(BukuTest, AWriteFailingMidPageLeavesThePageUnmarked) {
    tambah(30);
    // The size of page 1 and five lines of page 2, from a run to a file.
    r.mode = ModeBuku::Cetak;
    r.printer = dir.filePath("ukur.prn");
    cetak();
    const QByteArray penuh = baca(r.printer);
    TestDb::runSql("UPDATE ts_simp_d SET status_cetak = '000000'");
    int batas = 0;
    for (int i = 0, lines = 0; i < penuh.size(); ++i)
        if (penuh[i] == '\n' && ++lines == 2 + 6 + 1 + 20 + 1 + 2 + 6 + 1 + 5 + 1) batas = i + 1;
    ASSERT_GT(batas, 0);
    r.printer = dir.filePath("buku.prn");
    struct rlimit lama;
    getrlimit(RLIMIT_FSIZE, &lama);
    auto sinyal = signal(SIGXFSZ, SIG_IGN);
    struct rlimit baru = lama;
    baru.rlim_cur = rlim_t(batas);
    setrlimit(RLIMIT_FSIZE, &baru);
    HasilBuku h = cetak();
    setrlimit(RLIMIT_FSIZE, &lama);
    signal(SIGXFSZ, sinyal);
    EXPECT_FALSE(h.selesai);
    EXPECT_FALSE(h.pesan.isEmpty());
    EXPECT_EQ(h.halaman, 2);
    EXPECT_EQ(status(), caps(1, 1, 20) + QStringList(10, "000000"));
    EXPECT_EQ(baca(r.printer), penuh.left(batas));
}

// The window, from the savings transaction window's F8.
class BukuWindow : public BukuTest {};

TEST_F(BukuWindow, OpensFromTheTransactionWindowAndPreviews) {
    tambah(2);
    utama->Printer = dir.filePath("buku.prn");
    utama->FolderProgram = dir.path();
    utama->show();
    utama->item("TransaksiTabungan")->trigger();
    auto *t = qobject_cast<TFTabungan *>(utama->findMdi(&TFTabungan::staticMetaObject));
    ASSERT_NE(t, nullptr);
    t->dbNorek->setText("00001");
    QTest::keyClick(t->dbNorek, Qt::Key_Return);
    Dialogs::Script::clear();
    QString caption, isi;
    onModal([&](QDialog *d) {
        auto *f = qobject_cast<TFPrintBukuTabungan *>(d);
        EXPECT_NE(f, nullptr);
        if (!f) return 0;
        EXPECT_EQ(f->windowTitle(), "Cetak Buku Tabungan");
        EXPECT_EQ(f->dbNorek->currentText(), "0101.00001");
        EXPECT_FALSE(f->vHal1->isEnabled());
        f->cbCetakSemua->setChecked(true);
        EXPECT_TRUE(f->vHal1->isEnabled());
        f->cbCetakSemua->setChecked(false);
        f->cbCetakNama->setChecked(true);
        saveScreenshot(f, "cetak-buku-tabungan");
        f->btnLihat->click();
        EXPECT_EQ(status(), QStringList({"000000", "000000"}));
        f->btnCetakBuku->click();
        EXPECT_EQ(f->vHal2->value(), 1);
        return 0;
    });
    onModal([&](QDialog *d) {
        auto *v = qobject_cast<TFViewFile *>(d);
        EXPECT_NE(v, nullptr);
        if (!v) return 0;
        caption = v->windowTitle();
        saveScreenshot(v, "buku-tabungan-lihat");
        isi = v->memLaporan->toPlainText();
        EXPECT_TRUE(v->memLaporan->isReadOnly());
        return 0;
    });
    QTest::keyClick(t, Qt::Key_F8);
    EXPECT_EQ(caption, "Buku Tabungan");
    EXPECT_TRUE(isi.contains("NO REK.  :0101.00001"));
    EXPECT_TRUE(isi.contains("000000 kasir"));
    EXPECT_EQ(status(), QStringList({"001011", "001021"}));
    EXPECT_TRUE(baca(dir.filePath("buku.prn")).endsWith("\x0C\r\n"));
    EXPECT_TRUE(Dialogs::Script::texts().isEmpty());
}
