// "Master Anggota" driven offscreen: numbers typed and picked, a new member
// with a photo, editing it, the checks, the photo buttons, the deletes and
// the register's rows.
#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QDateEdit>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include "master/ListAnggota.h"
#include "master/TFAnggota.h"
#include "master/TFPrintMasterAnggota.h"
#include "platform/DatePicker.h"
#include "platform/LookupCombo.h"
#include "platform/PagedQueryModel.h"
#include "platform/Screenshot.h"
#include "platform/report/Preview.h"
#include "support/AppFixture.h"
#include "support/ListWait.h"

namespace {
// Makes a small photo in memory, a coloured ground with a lighter block in the middle, and returns
// its encoded bytes, so that a test can compare what the database holds byte for byte.
QByteArray jpegBytes(QColor c) {
    QImage img(120, 160, QImage::Format_RGB32);
    img.fill(c);
    for (int y = 40; y < 120; ++y)
        for (int x = 30; x < 90; ++x) img.setPixelColor(x, y, QColor(240, 200, 160));
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPG");
    return b;
}

// Runs the member window inside the main window on three known members: 00001 and 00002 registered
// in 2013, 00003 in 2014. The file dialog is replaced, so a "chosen" photo is just a path.
class TFAnggotaTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // Kind, identity and religion differ between the rows on purpose, so that a test can tell
        // a loaded value from the default of a new member.
        TestDb::runSql("DELETE FROM tm_anggota; DELETE FROM tm_area;"
                       "INSERT INTO tm_area (area_id, area) VALUES ('01','KOTA BANDUNG'),('02','KAB. GARUT');"
                       "INSERT INTO tm_anggota (anggota_id, nama, alamat, tgl_buka, jab_id, identitas_id, jk, agama_id, area_id) VALUES"
                       " ('00001','ANDI SUSANTO','JL. MAWAR 1','2013-02-01 08:00:00',1,'K','L',1,'01'),"
                       " ('00002','BUDI HARTONO','JL. MELATI 2','2013-06-01 08:00:00',2,'S','L',2,'02'),"
                       " ('00003','CITRA DEWI','JL. KENANGA 3','2014-01-05 08:00:00',3,'K','P',1,'01');");
        dir.reset(new QTemporaryDir);
        jpeg = jpegBytes(QColor(40, 90, 160));
        fotoPath = dir->filePath("foto.jpg");
        QFile f(fotoPath);
        f.open(QIODevice::WriteOnly);
        f.write(jpeg);
        f.close();
        chosen = fotoPath;
        // The chooser reads the member variable at the moment it is called, so a test switches
        // files by assigning to it; an empty path stands for a cancelled dialog.
        TFAnggota::setFileChooser([this](QWidget *) { return chosen; });
    }
    void TearDown() override {
        // The chooser holds a pointer to this fixture, so it must be removed before the fixture is
        // destroyed.
        TFAnggota::setFileChooser(nullptr);
        AppFixture::TearDown();
    }
    // Opens the window the way a user does, through the menu, with a login date in 2013 that the
    // year field then shows. It returns null if the window is not found, as the expectation does
    // not stop the test.
    TFAnggota *open(bool superUser = true) {
        loginAs("admin", "ADMIN", superUser, QDate(2013, 7, 1));
        utama->show();
        utama->item("Anggota2")->trigger();
        auto *w = qobject_cast<TFAnggota *>(utama->findMdi(&TFAnggota::staticMetaObject));
        EXPECT_NE(w, nullptr);
        QApplication::processEvents();
        // Messages from the login and the opening are thrown away, so a test sees what its own
        // steps caused. Answers must therefore be queued after open().
        Dialogs::Script::clear();
        return w;
    }
    // Return is what sets off the lookup of the number. A known number brings up a question during
    // this call, so its answer has to be queued beforehand.
    void typeNumber(TFAnggota *w, const QString &n) {
        w->dbAnggota_id->setFocus();
        w->dbAnggota_id->setText(n);
        QTest::keyClick(w->dbAnggota_id, Qt::Key_Return);
        QApplication::processEvents();
    }
    // A column name cannot be a bound parameter and is put into the text; the id is bound. The
    // tests read an invalid result as "no such row" and a null one as "nothing stored".
    QVariant col(const QString &id, const QString &c) {
        return Db::scalar(db(), QString("SELECT %1 FROM tm_anggota WHERE anggota_id = ?").arg(c), {id});
    }
    // The field with the focus in the main window (which need not be the
    // active window offscreen after a modal list has been shown).
    bool focused(QWidget *f) const { return f && utama->focusWidget() == f; }
    std::unique_ptr<QTemporaryDir> dir;
    QByteArray jpeg;
    QString fotoPath;
    QString chosen;
};

// The window is opened twice, with and without the rights of a super user, and closed in between
// to see that it empties its status panels.
TEST_F(TFAnggotaTest, OpensWithTheGridAndTheRightsOfTheUser) {
    TFAnggota *w = open(true);
    EXPECT_EQ(w->windowTitle(), "Master Anggota");
    EXPECT_EQ(w->dbTahun->date().year(), 2013);
    // All three members are counted, the one of 2014 included, although the year field stands at
    // 2013.
    EXPECT_EQ(w->QAnggota->total(), 3);
    EXPECT_EQ(utama->statusPanel(3), "Jumlah Tampil: 3");
    EXPECT_EQ(w->gridRow(), 2) << "the grid stands on its last row";
    // Column 7 is the year of registration and column 3 the identity spelled out: the stored "S"
    // of the second row shows as SIM.
    EXPECT_EQ(w->QAnggota->data(w->QAnggota->index(0, 7)).toString(), "2013");
    EXPECT_EQ(w->QAnggota->data(w->QAnggota->index(1, 3)).toString(), "SIM");
    EXPECT_TRUE(w->btnHapus->isVisible());
    EXPECT_TRUE(w->btnHapusTampil->isVisible());
    EXPECT_EQ(w->btnHapus->text(), "&Hapus 1 Data");
    EXPECT_EQ(w->findChild<QWidget *>("dbCombo"), nullptr);   // no code field of a code-and-name window
    EXPECT_TRUE(focused(w->dbAnggota_id));
    w->close();
    QApplication::processEvents();
    EXPECT_EQ(utama->statusPanel(3), "");
    EXPECT_EQ(utama->statusPanel(2), "");

    TFAnggota *n = open(false);
    EXPECT_FALSE(n->btnHapus->isVisible());
    EXPECT_FALSE(n->btnHapusTampil->isVisible());
    // The handler itself refuses too.
    n->wwDBGrid1->setCurrentIndex(n->QAnggota->index(0, 0));
    // The button is hidden, so the handler is called directly, with a row selected; without its
    // own check of the rights it would have something to delete.
    n->btnHapusClick();
    EXPECT_TRUE(Dialogs::Script::texts().isEmpty());
    EXPECT_EQ(Db::scalar(db(), "SELECT COUNT(*) FROM tm_anggota").toInt(), 3);
}

// Follows one member from a new number through save, search, edit and printed register. The steps
// depend on each other, and the stored date and photo of the first save are compared again after
// the edit.
TEST_F(TFAnggotaTest, NewMemberWithPhotoFoundByNameEditedAndListed) {
    TFAnggota *w = open();
    // One digit is enough: Enter pads the number to five places, finds no such member and fills in
    // the defaults checked below.
    typeNumber(w, "7");
    EXPECT_EQ(w->dbAnggota_id->text(), "00007");
    EXPECT_TRUE(Dialogs::Script::texts().isEmpty()) << "a new number asks nothing";
    EXPECT_EQ(w->dbAgama_id->text(), "1");
    EXPECT_EQ(w->dbAgama->text(), "ISLAM");
    EXPECT_EQ(w->dbJab_id->text(), "2");
    EXPECT_EQ(w->dbJab->text(), "CALON ANGGOTA");
    EXPECT_EQ(w->dbIdentitas_id->currentText(), "K");
    EXPECT_EQ(w->dbJK->currentText(), "L");
    EXPECT_TRUE(focused(w->dbNama)) << "Enter moves on from the number";

    // Sent as key strokes, because turning letters into capitals is part of what is tested; the
    // fields after it are set directly.
    QTest::keyClicks(w->dbNama, "siti aminah");
    EXPECT_EQ(w->dbNama->text(), "SITI AMINAH") << "typed in capitals";
    w->dbAlamat->setText("JL. CEMPAKA NO. 12");
    w->dbTempatLahir->setText("GARUT");
    w->dbTglLahir->setDate(QDate(1985, 4, 17));
    w->dbNo_identitas->setText("3205012345670001");
    w->dbJK->setCurrentText("P");
    // A code field with a list is made of several widgets, so the keys go to its inner edit; the
    // name beside it follows the code.
    QTest::keyClicks(w->dbArea_id->edit(), "02");
    EXPECT_EQ(w->dbArea->text(), "KAB. GARUT");
    w->dbNo_telp->setText("0812 3456 789");
    w->btnOpenPictureClick();
    EXPECT_TRUE(w->adaFoto());
    // A chosen photo is shown at once but stays pending in the window until the member is saved.
    EXPECT_TRUE(w->fotoTertunda());
    EXPECT_TRUE(col("00007", "nama").isNull()) << "nothing is written before the save";
    saveScreenshot(utama, "TFAnggota");

    // The question comes up inside the key press, so the answer has to be waiting before F9 is
    // sent.
    answer({Yes});
    QTest::keyClick(w->dbNo_telp, Qt::Key_F9);
    EXPECT_EQ(Dialogs::Script::texts(), QStringList({"Simpan Data Baru..?"}));
    EXPECT_EQ(col("00007", "nama").toString(), "SITI AMINAH");
    EXPECT_EQ(col("00007", "jk").toString(), "P");
    EXPECT_EQ(col("00007", "area_id").toString(), "02");
    EXPECT_EQ(col("00007", "tgl_lahir").toDate(), QDate(1985, 4, 17));
    EXPECT_EQ(col("00007", "status_replikasi").toString(), "0");
    // Kept for later, since editing must not move the date of registration. A minute's difference
    // is allowed between the clock at the save and the clock here.
    const QDateTime buka = col("00007", "tgl_buka").toDateTime();
    EXPECT_LE(qAbs(buka.secsTo(QDateTime::currentDateTime())), 60);
    QByteArray raw = col("00007", "foto_anggota").toByteArray();
    // The stored value is one zero byte followed by the unchanged file, hence one byte longer than
    // the JPEG.
    ASSERT_EQ(raw.size(), jpeg.size() + 1);
    EXPECT_EQ(raw.at(0), '\0');
    EXPECT_EQ(raw.mid(1), jpeg);
    EXPECT_FALSE(w->fotoTertunda());
    EXPECT_EQ(w->QAnggota->total(), 4);
    EXPECT_EQ(utama->statusPanel(3), "Jumlah Tampil: 4");
    EXPECT_TRUE(focused(w->dbAnggota_id));

    // Found again in the pick list by a part of the name.
    w->dbAnggota_id->clear();
    // Set up before F1, which opens the list and waits for it. The list is shown, searched and
    // chosen from inside this function, and its result is handed back as the answer.
    onModal([](QDialog *d) {
        auto *l = qobject_cast<TFlistAnggota *>(d);
        EXPECT_NE(l, nullptr);
        l->show();
        // The list takes over the year of the member window.
        EXPECT_EQ(l->dbTahun->date().year(), 2013);
        l->editCari->setText("AMIN");
        settle(*l);
        EXPECT_EQ(l->recordCount(), 1);
        l->GridlistDblClick();
        return l->result();
    });
    QTest::keyClick(w->dbAnggota_id, Qt::Key_F1);
    EXPECT_EQ(w->dbAnggota_id->text(), "00007");

    // Loaded, edited and saved.
    answer({Yes});
    // This time the number exists, so Enter asks before it loads the member.
    typeNumber(w, w->dbAnggota_id->text());
    EXPECT_EQ(Dialogs::Script::last(), "Edit Nomor Registrasi 00007..?");
    EXPECT_EQ(w->dbNama->text(), "SITI AMINAH");
    EXPECT_EQ(w->dbArea->text(), "KAB. GARUT");
    EXPECT_EQ(w->dbJab->text(), "CALON ANGGOTA");
    EXPECT_EQ(w->dbTglLahir->date(), QDate(1985, 4, 17));
    EXPECT_TRUE(w->adaFoto()) << "the stored photo is shown";
    EXPECT_TRUE(focused(w->dbNama));
    w->dbNama->setText("SITI AMINAH BINTI ALI");
    w->dbJab_id->setText("1");
    // Sets the mark to 1 behind the window's back, so that the 0 found afterwards can only come
    // from the edit.
    TestDb::runSql("UPDATE tm_anggota SET status_replikasi = '1' WHERE anggota_id = '00007'");
    answer({Yes});
    w->btnSimpan->click();
    EXPECT_EQ(Dialogs::Script::last(), "Simpan Edit Data..?");
    EXPECT_EQ(col("00007", "nama").toString(), "SITI AMINAH BINTI ALI");
    EXPECT_EQ(col("00007", "jab_id").toInt(), 1);
    EXPECT_EQ(col("00007", "tgl_buka").toDateTime(), buka) << "the registration stays";
    EXPECT_EQ(col("00007", "status_replikasi").toString(), "0");
    // Compared with the whole stored value, zero byte included: saving without choosing a new
    // photo must not wrap or clear the old one.
    EXPECT_EQ(col("00007", "foto_anggota").toByteArray(), raw) << "the photo stays";

    // In the register.
    onModal([this](QDialog *d) {
        auto *p = qobject_cast<TFPrintMasterAnggota *>(d);
        EXPECT_NE(p, nullptr);
        EXPECT_EQ(p->windowTitle(), "Cetak Daftar Anggota");
        EXPECT_TRUE(p->cbSemua->isChecked());
        EXPECT_FALSE(p->dbTahun->isEnabled());
        auto rows = p->rows();
        EXPECT_EQ(rows.size(), 4);
        EXPECT_EQ(rows.last().anggota_id, "00007");
        EXPECT_EQ(rows.last().nama, "SITI AMINAH BINTI ALI");
        // "Y" because the edit above changed the kind from 2 to 1.
        EXPECT_EQ(rows.last().anggota, "Y");
        EXPECT_EQ(rows.last().identitas, "KTP");
        EXPECT_EQ(rows.last().agama, "ISLAM");
        p->cbSemua->setChecked(false);
        EXPECT_TRUE(p->dbTahun->isEnabled());
        p->dbTahun->setDate(QDate(2013, 1, 1));
        p->rbNama->setChecked(true);
        rows = p->rows();
        // For 2013 that leaves ANDI and BUDI: CITRA registered in 2014, and SITI when this test
        // ran.
        EXPECT_EQ(rows.size(), 2);
        EXPECT_EQ(rows.first().nama, "ANDI SUSANTO");
        saveScreenshot(p, "TFPrintMasterAnggota");
        // The register of 2013 by name, in the preview.
        onModal([this](QDialog *d) {
            auto *pv = qobject_cast<rpt::PreviewDialog *>(d);
            EXPECT_NE(pv, nullptr);
            // The ASSERT macros need a function without a return value, so the handler leaves by
            // hand before a null pointer is used.
            if (!pv) return int(QDialog::Rejected);
            const rpt::Document &doc = pv->document();
            EXPECT_EQ(doc.pageCount(), 1);
            EXPECT_GT(doc.pages[0].size.width(), doc.pages[0].size.height()) << "landscape";
            const QStringList lines = doc.lines(0);
            const QString text = lines.join('\n');
            EXPECT_TRUE(text.contains("DAFTAR  ANGGOTA"));
            EXPECT_TRUE(text.contains(utama->NamaPerusahaan.trimmed()));
            for (const char *t : {"NO", "NO. REG.", "TGL. REG.", "NAMA", "ALAMAT", "L/P", "ID.", "NO. IDENTITAS", "AGAMA",
                                  "AREA", "NO. TELP.", "ANGGOTA"})
                EXPECT_NE(doc.findText(0, QString::fromLatin1(t)), nullptr) << t;
            // -1 marks a name that was not found, which the checks below report as a failure
            // before the lines are used.
            int andi = -1, budi = -1;
            for (int i = 0; i < lines.size(); ++i) {
                if (lines[i].contains("ANDI SUSANTO")) andi = i;
                if (lines[i].contains("BUDI HARTONO")) budi = i;
            }
            EXPECT_GE(andi, 0);
            EXPECT_GT(budi, andi) << "ordered by name";
            // Without this return, a missing name would index the list with -1.
            if (andi < 0 || budi < 0) return int(QDialog::Rejected);
            // A line starts with the running number, the member number, the date as day/month/year
            // and the name, with two spaces between the cells.
            EXPECT_TRUE(lines[andi].startsWith("1  00001  01/02/2013  ANDI SUSANTO")) << lines[andi].toStdString();
            EXPECT_TRUE(lines[andi].contains("KTP")) << lines[andi].toStdString();
            EXPECT_TRUE(lines[andi].endsWith("Y")) << lines[andi].toStdString();
            EXPECT_TRUE(lines[budi].startsWith("2  00002")) << lines[budi].toStdString();
            // BUDI has kind 2, a candidate, and so gets "T" where ANDI with kind 1 gets "Y".
            EXPECT_TRUE(lines[budi].endsWith("T")) << lines[budi].toStdString();
            EXPECT_FALSE(text.contains("CITRA DEWI")) << "another year";
            EXPECT_TRUE(text.contains("Hal. 1"));
            EXPECT_TRUE(doc.warnings.isEmpty()) << doc.warnings.join(", ").toStdString();
            // The picture of the page is written only when the environment names a folder for it.
            if (!qEnvironmentVariableIsEmpty("KOPERASI_SCREENSHOTS"))
                doc.image(0, 110).save(qEnvironmentVariable("KOPERASI_SCREENSHOTS") + "/DaftarAnggota.png");
            return int(QDialog::Accepted);
        });
        p->btnCetak->click();
        EXPECT_TRUE(p->btnCetak->isEnabled());
        return int(QDialog::Rejected);
    });
    QTest::keyClick(w->dbNama, Qt::Key_F8);
}

// A table of wrong entries: each case spoils one field of an otherwise filled form and names the
// single message and the field that must then have the focus.
TEST_F(TFAnggotaTest, ChecksStopTheSaveAndWriteNothing) {
    TFAnggota *w = open();
    struct Case {
        const char *what;
        // Spoils the field; it runs after the form is filled, so the filling cannot repair it.
        std::function<void(TFAnggota *)> change;
        const char *message;
        // A function rather than a fixed widget, because the table is written without a window;
        // for code fields it returns the inner edit, which is where the focus really lands.
        std::function<QWidget *(TFAnggota *)> focus;
    };
    const Case cases[] = {
        {"sex X", [](TFAnggota *w) { w->dbJK->setCurrentText("X"); }, "Pengisian data Jenis Kelamin Harus L atau P ..!",
         [](TFAnggota *w) -> QWidget * { return w->dbJK; }},
        {"identity P", [](TFAnggota *w) { w->dbIdentitas_id->setCurrentText("P"); }, "Pengisian data Identitas Harus K atau S ..!",
         [](TFAnggota *w) -> QWidget * { return w->dbIdentitas_id; }},
        {"no name", [](TFAnggota *w) { w->dbNama->clear(); }, "Pengisian data Nama Anggota tidak lengkap ..!",
         [](TFAnggota *w) -> QWidget * { return w->dbNama; }},
        {"area", [](TFAnggota *w) { w->dbArea_id->setText("99"); }, "Pengisian data area tidak benar ..!",
         [](TFAnggota *w) -> QWidget * { return w->dbArea_id->edit(); }},
        {"kind", [](TFAnggota *w) { w->dbJab_id->setText("7"); }, "Pengisian data anggota tidak benar ..!",
         [](TFAnggota *w) -> QWidget * { return w->dbJab_id->edit(); }},
        {"religion", [](TFAnggota *w) { w->dbAgama_id->setText(""); }, "Pengisian data Angama tidak lengkap ..!",
         [](TFAnggota *w) -> QWidget * { return w->dbAgama_id->edit(); }},
        {"number", [](TFAnggota *w) { w->dbAnggota_id->setText("12A"); }, "Nomor Registrasi '12A' bukan angka ..!",
         [](TFAnggota *w) -> QWidget * { return w->dbAnggota_id; }},
        {"no number", [](TFAnggota *w) { w->dbAnggota_id->clear(); }, "Pengisian data Nomor Anggota tidak lengkap ..!",
         [](TFAnggota *w) -> QWidget * { return w->dbAnggota_id; }},
    };
    for (const Case &c : cases) {
        // Number 50 stays a new one in each round, since no round gets as far as writing, so no
        // question about editing comes up.
        typeNumber(w, "50");
        w->dbNama->setText("EKO");
        w->dbArea_id->setText("01");
        c.change(w);
        Dialogs::Script::clear();
        w->btnSimpanClick();
        // The whole list is compared: one message and nothing else also means that the question to
        // save was not asked.
        EXPECT_EQ(Dialogs::Script::texts(), QStringList({QString::fromUtf8(c.message)})) << c.what;
        EXPECT_TRUE(focused(c.focus(w))) << c.what;
        // Looks for the padded and the unpadded form of the number, and for the text that is no
        // number.
        EXPECT_FALSE(Db::scalar(db(), "SELECT COUNT(*) FROM tm_anggota WHERE anggota_id IN ('00050','50','12A')").toInt())
            << c.what;
    }
    // A number saved without Enter is stored as five digits.
    w->dbAnggota_id->setText("51");
    // No Enter follows the number this time and the last case left it empty, so the fields the
    // save checks are set one by one.
    w->dbNama->setText("EKO");
    w->dbJK->setCurrentText("L");
    w->dbIdentitas_id->setCurrentText("K");
    w->dbAgama_id->setText("1");
    w->dbJab_id->setText("2");
    w->dbArea_id->setText("01");
    Dialogs::Script::clear();
    answer({Yes});
    w->btnSimpanClick();
    EXPECT_EQ(col("00051", "nama").toString(), "EKO");
    EXPECT_EQ(w->dbAnggota_id->text(), "00051");
}

// A number that is refused must stay as typed. Padding it first would turn "1X" into "0001X" in
// the field.
TEST_F(TFAnggotaTest, NotANumberOnEnterIsRefusedAndNotPadded) {
    TFAnggota *w = open();
    typeNumber(w, "1X");
    EXPECT_EQ(Dialogs::Script::texts(), QStringList({"Nomor Registrasi '1X' bukan angka ..!"}));
    EXPECT_EQ(w->dbAnggota_id->text(), "1X");
    typeNumber(w, "   ");
    // The count is still 1 because the earlier message was not cleared; the blanks added none.
    EXPECT_EQ(Dialogs::Script::texts().size(), 1) << "an empty number only keeps the focus";
    EXPECT_TRUE(focused(w->dbAnggota_id));
}

// After "No" the known number stands in the field with empty data. A save at that point would
// overwrite ANDI with blanks, and the check on the name is what stops it.
TEST_F(TFAnggotaTest, AnsweringNoLeavesTheFieldsEmptyAndTheSaveStopsAtTheName) {
    TFAnggota *w = open();
    answer({No});
    typeNumber(w, "1");
    EXPECT_EQ(Dialogs::Script::last(), "Edit Nomor Registrasi 00001..?");
    EXPECT_EQ(w->dbNama->text(), "");
    Dialogs::Script::clear();
    w->btnSimpanClick();
    EXPECT_EQ(Dialogs::Script::texts(), QStringList({"Pengisian data Nama Anggota tidak lengkap ..!"}));
    EXPECT_EQ(col("00001", "nama").toString(), "ANDI SUSANTO");
}

// Double-clicking a row does the same as typing its number with Enter, question included. Row 1 is
// 00002, whose codes all differ from the defaults in identity and religion, so the values must
// come from the table.
TEST_F(TFAnggotaTest, GridDoubleClickLoadsTheMember) {
    TFAnggota *w = open();
    w->wwDBGrid1->setCurrentIndex(w->QAnggota->index(1, 0));
    answer({Yes});
    w->wwDBGrid1DblClick();
    EXPECT_EQ(Dialogs::Script::last(), "Edit Nomor Registrasi 00002..?");
    EXPECT_EQ(w->dbAnggota_id->text(), "00002");
    EXPECT_EQ(w->dbNama->text(), "BUDI HARTONO");
    EXPECT_EQ(w->dbIdentitas_id->currentText(), "S");
    EXPECT_EQ(w->dbJab->text(), "CALON ANGGOTA");
    EXPECT_EQ(w->dbAgama->text(), "KRISTEN");
    EXPECT_EQ(w->anggotaLayar(), "00002");
    EXPECT_TRUE(focused(w->dbNama));
}

// Covers the life of a photo: pending for one member, refused, cancelled, deleted, and unreadable
// in the database. The path in "chosen" decides what each click on the button picks.
TEST_F(TFAnggotaTest, PhotoButtons) {
    TFAnggota *w = open();
    // Writes the photo as the save does, a zero byte and then the file, but as a hex literal in
    // the statement.
    TestDb::runSql(QString("UPDATE tm_anggota SET foto_anggota = 0x00%1 WHERE anggota_id = '00001'")
                       .arg(QString::fromLatin1(jpeg.toHex())));
    // A photo chosen for one member and not saved is not stored for the next.
    answer({Yes});
    typeNumber(w, "2");
    w->btnOpenPictureClick();
    EXPECT_TRUE(w->fotoTertunda());
    answer({Yes});
    // Loading member 3 must drop the photo still pending for member 2; otherwise the save below
    // would store it under the wrong person.
    typeNumber(w, "3");
    EXPECT_FALSE(w->fotoTertunda());
    EXPECT_FALSE(w->adaFoto()) << "member 3 has no photo";
    answer({Yes});
    w->btnSimpanClick();
    EXPECT_TRUE(col("00002", "foto_anggota").isNull());
    EXPECT_TRUE(col("00003", "foto_anggota").isNull());

    // Not a JPEG, or a file too large: refused, nothing changes.
    answer({Yes});
    typeNumber(w, "1");
    EXPECT_TRUE(w->adaFoto());
    // A real picture of another type, so the refusal is about the type and not about a damaged
    // file.
    QImage png(30, 30, QImage::Format_RGB32);
    png.fill(Qt::red);
    chosen = dir->filePath("foto.png");
    png.save(chosen, "PNG");
    Dialogs::Script::clear();
    w->btnOpenPictureClick();
    EXPECT_EQ(Dialogs::Script::texts(), QStringList({"File gambar harus bertipe JPG ..!"}));
    EXPECT_FALSE(w->fotoTertunda());
    // A refused file leaves the picture of member 1 in place, neither replaced nor marked as
    // changed.
    EXPECT_TRUE(w->adaFoto()) << "the stored photo is still shown";
    chosen = dir->filePath("besar.jpg");
    {
        QFile f(chosen);
        f.open(QIODevice::WriteOnly);
        f.write(jpeg);
        // The file still begins with the proper JPEG and is merely stretched to 20 MB, so its size
        // is the one thing wrong with it.
        f.resize(20 * 1024 * 1024);
    }
    Dialogs::Script::clear();
    w->btnOpenPictureClick();
    ASSERT_EQ(Dialogs::Script::texts().size(), 1);
    EXPECT_TRUE(Dialogs::Script::last().startsWith("File gambar terlalu besar"));
    EXPECT_FALSE(w->fotoTertunda());
    // Cancelling the file dialog does nothing.
    chosen.clear();
    Dialogs::Script::clear();
    w->btnOpenPictureClick();
    EXPECT_TRUE(Dialogs::Script::texts().isEmpty());

    // "Hapus File Gambar" clears the stored photo at once; Cancel keeps it.
    answer({Cancel});
    // Unlike a chosen photo, which waits for the save, the deletion goes to the database as soon
    // as it is confirmed.
    w->btnDeletePictureClick();
    EXPECT_EQ(Dialogs::Script::last(), "Yakin Hapus File Gambar Anggota '00001'..?");
    EXPECT_FALSE(col("00001", "foto_anggota").isNull());
    answer({Yes});
    w->btnDeletePictureClick();
    EXPECT_TRUE(col("00001", "foto_anggota").isNull());
    EXPECT_FALSE(w->adaFoto());

    // A stored value that is no JPEG shows an empty picture.
    TestDb::runSql("UPDATE tm_anggota SET foto_anggota = 0x00FFD8FF0102 WHERE anggota_id = '00002'");
    answer({Yes});
    typeNumber(w, "2");
    EXPECT_FALSE(w->adaFoto());
}

// Both ways to delete ask first and then look for accounts that use the member, here a loan of
// 00002.
TEST_F(TFAnggotaTest, DeletesAskAndKeepMembersThatAccountsUse) {
    // If the table already exists with more columns, the empty sql_mode lets MySQL fill those the
    // insert leaves out instead of refusing the row.
    TestDb::runSql("CREATE TABLE IF NOT EXISTS tp_pinj_m (anggota_id VARCHAR(10));"
                   "SET SESSION sql_mode=''; DELETE FROM tp_pinj_m; INSERT INTO tp_pinj_m (anggota_id) VALUES ('00002');");
    TFAnggota *w = open();
    // A different number is typed on purpose: the deletion must go by the row selected in the
    // grid.
    w->dbAnggota_id->setText("00009");
    w->dbNama->setText("X");
    // The grid's current row, not the number field.
    w->wwDBGrid1->setCurrentIndex(w->QAnggota->index(1, 0));
    answer({Yes});
    w->btnHapus->click();
    // The question comes first and the refusal after the "Yes", so two texts are expected in this
    // order.
    EXPECT_EQ(Dialogs::Script::texts(),
              QStringList({"Yakin Hapus Nomor Anggota '00002'..?",
                           "Nomor Anggota '00002' masih dipakai rekening Pinjaman, tidak bisa dihapus ..!"}));
    EXPECT_EQ(Db::scalar(db(), "SELECT COUNT(*) FROM tm_anggota").toInt(), 3);
    // The entry fields are emptied even though the deletion was refused.
    EXPECT_EQ(w->dbAnggota_id->text(), "");
    EXPECT_EQ(w->dbNama->text(), "");

    // Row 2 is 00003, which has no loan, so here the answer alone decides: Cancel keeps the row,
    // Yes removes it.
    w->wwDBGrid1->setCurrentIndex(w->QAnggota->index(2, 0));
    answer({Cancel});
    w->btnHapus->click();
    EXPECT_EQ(Db::scalar(db(), "SELECT COUNT(*) FROM tm_anggota").toInt(), 3);
    answer({Yes});
    w->btnHapus->click();
    // Invalid rather than null: the row itself is gone.
    EXPECT_FALSE(col("00003", "nama").isValid());
    EXPECT_EQ(w->QAnggota->total(), 2);

    // The year's members: refused while one of them has a loan.
    Dialogs::Script::clear();
    answer({Yes});
    w->btnHapusTampil->click();
    EXPECT_EQ(Dialogs::Script::texts().first(), "Yakin Hapus Nomor Anggota Yang Tampil (Tahun 2013)..?");
    // All or nothing: 00001 has no loan but stays too, because 00002 blocks the whole deletion.
    EXPECT_EQ(Db::scalar(db(), "SELECT COUNT(*) FROM tm_anggota").toInt(), 2);
    TestDb::runSql("DELETE FROM tp_pinj_m");
    answer({Yes});
    w->btnHapusTampil->click();
    // With the loan gone both remaining members, registered in 2013, are deleted together.
    EXPECT_EQ(Db::scalar(db(), "SELECT COUNT(*) FROM tm_anggota").toInt(), 0);
    EXPECT_EQ(utama->statusPanel(3), "Jumlah Tampil: 0");
}
}  // namespace

// Enter walks the member's fields in their order, whatever their kind (text,
// date, drop-down, code with a list), and Esc walks back (it used to stick on
// a code with a list); Enter on the year runs its own handler (the grid is
// read again) and still moves on.
TEST_F(TFAnggotaTest, EnterAndEscWalkEveryKindOfField) {
    TFAnggota *w = open();
    typeNumber(w, "00007");
    ASSERT_TRUE(focused(w->dbNama)) << "a new number goes on to the name";
    // The order expected for Enter, with the year at its end. A field added to the window has to
    // be added here at its place.
    const std::vector<QWidget *> order = {w->dbNama, w->dbAlamat, w->dbTempatLahir, w->dbTglLahir,
                                          w->dbIdentitas_id, w->dbNo_identitas, w->dbJK, w->dbAgama_id,
                                          w->dbArea_id, w->dbJab_id, w->dbNo_telp, w->dbTahun};
    // Date and code fields may pass the focus to an edit inside them, so a field also counts as
    // reached when one of its children has the focus.
    auto inField = [this](QWidget *f) {
        QWidget *fw = utama->focusWidget();
        return fw == f || (fw && f->isAncestorOf(fw));
    };
    // Keys go to whatever holds the focus now, as for a real user. The event loop is run several
    // times so that a move of the focus queued by one event is finished before the check.
    auto press = [this](int key) {
        QTest::keyClick(utama->focusWidget(), Qt::Key(key));
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    };
    for (size_t i = 0; i + 1 < order.size(); ++i) {
        press(Qt::Key_Return);
        EXPECT_TRUE(inField(order[i + 1])) << "Enter after field " << i << ": " << order[i]->objectName().toStdString();
    }
    // Counts down to 1 and compares with i - 1, so the unsigned index does not fall below zero.
    for (size_t i = order.size() - 1; i > 0; --i) {
        press(Qt::Key_Escape);
        EXPECT_TRUE(inField(order[i - 1])) << "Esc before field " << i << ": " << order[i]->objectName().toStdString();
    }
    // The year's own Enter.
    w->dbTahun->setFocus();
    // Blanked first, so that the count seen afterwards must come from Enter reading the grid
    // again.
    utama->setStatusPanel(3, QString());
    QApplication::processEvents();
    press(Qt::Key_Return);
    EXPECT_EQ(utama->statusPanel(3), "Jumlah Tampil: 3");
    EXPECT_FALSE(inField(w->dbTahun));
    EXPECT_TRUE(Dialogs::Script::texts().isEmpty());
}

// "01021985" + Enter in "Tanggal Lahir" was stored as 01/01/2000. Typed key
// by key as a clerk types, Enter through the fields: the birth date is the
// one typed, a wrong one is refused before anything is written, and an
// empty one is stored as no date.
TEST_F(TFAnggotaTest, ABirthDateTypedIsTheBirthDateStored) {
    TFAnggota *w = open();
    EXPECT_EQ(w->dbTglLahir->text(), QString()) << "no birth date until one is typed";
    auto key = [&](Qt::Key k) {
        QTest::keyClick(QApplication::focusWidget(), k);
        QApplication::processEvents();
    };
    // Types a text and closes it with Enter, which also moves on; the calls below must therefore
    // follow the order of the fields.
    auto type = [&](const char *text) {
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(text));
        key(Qt::Key_Return);
    };
    struct C { const char *nomor; const char *typed; QDate stored; bool refused; };
    // Eight digits are read as day, month and year, so 01021985 is 1 February 1985. "29/2/88"
    // gives the leap day of 1988 from a short year, an empty entry stores no date, and 31 February
    // does not exist.
    const C cases[] = {
        {"8", "01021985", QDate(1985, 2, 1), false},
        {"9", "29/2/88", QDate(1988, 2, 29), false},
        {"10", "", QDate(), false},
        {"11", "31/02/1985", QDate(), true},
    };
    for (const C &c : cases) {
        SCOPED_TRACE(c.nomor);
        Dialogs::Script::clear();
        w->dbAnggota_id->clear();
        w->dbAnggota_id->setFocus();
        type(c.nomor);
        ASSERT_TRUE(focused(w->dbNama));
        type("rina");
        type("jl. dahlia 4");
        type("bogor");
        ASSERT_TRUE(focused(w->dbTglLahir));
        type(c.typed);
        // Pads with zeros on the left to five places, as the window does: "8" becomes "00008" and
        // "10" becomes "00010".
        const QString id = QStringLiteral("%1").arg(QString::fromLatin1(c.nomor), 5, '0');
        if (c.refused) {
            // Enter must not leave the field, or the wrong date could be passed over unnoticed.
            EXPECT_TRUE(focused(w->dbTglLahir)) << "a wrong date keeps the focus";
            ASSERT_EQ(Dialogs::Script::texts().size(), 1);
            EXPECT_TRUE(Dialogs::Script::last().startsWith("Pengisian tanggal salah ..!"));
            key(Qt::Key_F9);  // and the save refuses it too, asking nothing
            // One message from Enter and one from F9; a question to save would show up here as a
            // further text.
            EXPECT_EQ(Dialogs::Script::texts().size(), 2);
            EXPECT_TRUE(Dialogs::Script::last().startsWith("Pengisian tanggal salah ..!"));
            EXPECT_FALSE(col(id, "anggota_id").isValid()) << "nothing written";
            EXPECT_EQ(w->dbTglLahir->text(), QString::fromLatin1(c.typed)) << "what was typed stays";
            continue;
        }
        EXPECT_TRUE(Dialogs::Script::texts().isEmpty());
        EXPECT_TRUE(focused(w->dbIdentitas_id)) << "Enter moves on from the date";
        // The save refuses an area it does not know, so a valid one is filled in before F9.
        w->dbArea_id->edit()->setText("01");
        answer({Yes});
        key(Qt::Key_F9);
        EXPECT_EQ(Dialogs::Script::texts(), QStringList({"Simpan Data Baru..?"}));
        EXPECT_EQ(col(id, "nama").toString(), "RINA");
        EXPECT_EQ(col(id, "tgl_lahir").toDate(), c.stored);
        EXPECT_EQ(col(id, "tgl_lahir").toDate().isValid(), c.stored.isValid());
    }
}

// A member with a SIM and a woman, loaded and walked through with Enter, then
// saved: the drop-downs keep "S" and "P" (they showed them, but their chosen
// entry stayed the first, and Enter put back "K" and "L"). A letter typed
// over them is kept too.
TEST_F(TFAnggotaTest, TheDropDownsKeepTheMembersValuesThroughEnterAndTheSave) {
    TFAnggota *w = open();
    // Changed after the window was opened, so the "P" shown later must have been read from the
    // table when the number was entered.
    TestDb::runSql("UPDATE tm_anggota SET identitas_id = 'S', jk = 'P' WHERE anggota_id = '00002';");
    auto key = [&](Qt::Key k) {
        QTest::keyClick(utama->focusWidget(), k);
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    };
    answer({Yes});
    typeNumber(w, "00002");
    ASSERT_TRUE(focused(w->dbNama));
    EXPECT_EQ(w->dbIdentitas_id->currentText(), "S");
    EXPECT_EQ(w->dbJK->currentText(), "P");
    // Enter passes through both drop-downs on the way to the telephone field. The assertion inside
    // also ends the loop if the focus leaves the window, which would otherwise keep it running.
    while (!focused(w->dbNo_telp)) {
        key(Qt::Key_Return);
        ASSERT_TRUE(utama->focusWidget() && w->isAncestorOf(utama->focusWidget()));
    }
    EXPECT_EQ(w->dbIdentitas_id->currentText(), "S");
    EXPECT_EQ(w->dbJK->currentText(), "P");
    answer({Yes});
    key(Qt::Key_F9);
    // Checked in the table as well as on the screen, since the text shown and the entry chosen in
    // a drop-down can differ.
    EXPECT_EQ(col("00002", "identitas_id").toString(), "S");
    EXPECT_EQ(col("00002", "jk").toString(), "P");

    // Typed over: "k" and "l" become the member's "K" and "L".
    answer({Yes});
    typeNumber(w, "00002");
    w->dbIdentitas_id->setFocus();
    // Selecting the old letter makes the typed one replace it; without that the field would hold
    // two letters.
    w->dbIdentitas_id->lineEdit()->selectAll();
    QTest::keyClicks(w->dbIdentitas_id, "k");
    key(Qt::Key_Return);
    w->dbJK->setFocus();
    w->dbJK->lineEdit()->selectAll();
    QTest::keyClicks(w->dbJK, "l");
    key(Qt::Key_Return);
    answer({Yes});
    w->dbNo_telp->setFocus();
    key(Qt::Key_F9);
    // The small letters typed must arrive as capitals, the form in which the save accepts them.
    EXPECT_EQ(col("00002", "identitas_id").toString(), "K");
    EXPECT_EQ(col("00002", "jk").toString(), "L");
}
