// The Utility dialogs over the test database: back up with a note, restore
// it over a changed row, refuse a note that could leave the Backup folder,
// keep the data when the restore fails, and report the repair tool's result
// only after it has run.
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "admin/Cadangan.h"
#include "admin/TFBackUP.h"
#include "admin/TFRepairDatabase.h"
#include "admin/TFRestore.h"
#include "platform/FileDialogs.h"
#include "platform/Screenshot.h"
#include "support/AppFixture.h"

// Fixture that logs in with superuser rights and resets tm_area to two known rows, so that a test
// can tell restored data from changed data. The helpers work through the dialogs' own button
// handlers, and the dialogs' messages are read back from Dialogs::Script.
class BackupTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        loginAs("ADM", "Admin", true);
        // The Backup folder is expected under this path, so the files land in the temporary
        // directory and vanish with it.
        utama->FolderProgram = dir.path();
        Db::exec(db(), "DELETE FROM tm_area");
        Db::exec(db(), "INSERT INTO tm_area (area_id, area) VALUES ('01', 'Pasar Baru'), ('02', 'Kampung Jawa')");
    }
    void TearDown() override {
        // The handler set by choose outlasts the test body; without this the next test would still
        // be given the old file.
        FileDialogs::clearHandler();
        AppFixture::TearDown();
    }
    QString area(const QString &id) { return Db::scalar(db(), "SELECT area FROM tm_area WHERE area_id = ?", {id}).toString(); }
    // Backs up through the dialog; returns the file written.
    QString backUp(const QString &note, bool compress) {
        // The messages and widgets are checked straight after the click, so the backup must have
        // finished when the handler returns. A failed EXPECT here does not stop the test that
        // called.
        TFBackUP w;
        w.Edit2->setText(note);
        w.CheckBox1->setChecked(compress);
        w.btnProsesClick();
        EXPECT_EQ(Dialogs::Script::last(), "Backup Selesai");
        EXPECT_TRUE(w.btnProses->isEnabled());
        EXPECT_TRUE(w.Label1->isHidden());
        return w.fileTerakhir();
    }
    void choose(TFRestore &w, const QString &file) {
        // The path is captured by value because the handler stays installed after this method has
        // returned.
        FileDialogs::setHandler([file](const QString &, const QString &, const QString &) { return file; });
        w.XPButton3Click();
    }
    QTemporaryDir dir;
};

TEST_F(BackupTest, TheFileIsNamedByTheTimeAndTheNoteInTheBackupFolder) {
    TFBackUP w;
    saveScreenshot(&w, "TFBackUP");
    EXPECT_TRUE(QRegularExpression("^\\d{8}-\\d{6}$").match(w.Edit1->text()).hasMatch()) << w.Edit1->text().toStdString();
    EXPECT_TRUE(w.CheckBox1->isChecked());
    for (bool compress : {true, false}) {
        // The space at the end of the note must be gone from the file name, which is why the
        // expected ending has ".sql" directly after the "a".
        const QString file = backUp("  akhir bulan_12-a ", compress);
        ASSERT_FALSE(file.isEmpty());
        EXPECT_EQ(QFileInfo(file).absolutePath(), QDir(dir.filePath("Backup")).absolutePath());
        EXPECT_TRUE(QFileInfo(file).fileName().endsWith(" akhir bulan_12-a.sql")) << file.toStdString();
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray head = f.read(2);
        // A zlib stream commonly starts with the byte 0x78, which tells a compressed backup from a
        // plain script.
        EXPECT_EQ(uchar(head[0]) == 0x78, compress);
    }
    // With an empty note the space that separates it from the time remains before ".sql".
    EXPECT_EQ(Cadangan::fileBackup("/b", "20261226-101500", ""), "/b/20261226-101500 .sql");
}

TEST_F(BackupTest, ANoteThatCouldChangeTheFolderIsRefused) {
    // Each note holds at least one character outside the permitted set. The last has a tab, which
    // shows that only the plain space is accepted, not white space in general.
    for (const char *note : {"../naik", "a/b", "c:\\x", "titik.dua", "x;y", "tab\there"}) {
        SCOPED_TRACE(note);
        TFBackUP w;
        w.Edit2->setText(note);
        Dialogs::Script::clear();
        w.btnProsesClick();
        EXPECT_EQ(Dialogs::Script::texts(),
                  QStringList{"Keterangan File hanya boleh berisi huruf, angka, spasi, \"-\" dan \"_\" ..!"});
        EXPECT_EQ(w.Edit2->text(), note);
        EXPECT_TRUE(w.fileTerakhir().isEmpty());
    }
    // The folder may exist after a refusal, but it must be empty.
    EXPECT_FALSE(QDir(dir.filePath("Backup")).exists() && !QDir(dir.filePath("Backup")).isEmpty());
}

TEST_F(BackupTest, RestoreBringsBackTheRowAsItWas) {
    const QString file = backUp("sebelum", true);
    Db::exec(db(), "UPDATE tm_area SET area = 'Diubah' WHERE area_id = '01'");
    // One row changed and one deleted: the restore has to undo both kinds of change.
    Db::exec(db(), "DELETE FROM tm_area WHERE area_id = '02'");

    TFRestore w;
    w.Edit1->setText("/dipakai/tidak.sql");  // a typed path is not used
    w.btnProsesClick();
    EXPECT_EQ(Dialogs::Script::last(), "Pilih file backup lebih dahulu dengan tombol Browse ..!");

    choose(w, file);
    EXPECT_EQ(w.Edit1->text(), file);
    // Answering No must leave the changed row as it is.
    answer({No});
    w.btnProsesClick();
    EXPECT_EQ(area("01"), "Diubah");

    answer({Yes});
    Dialogs::Script::clear();
    answer({Yes});
    w.btnProsesClick();
    // Two messages are expected, the question that names the database and the notice that it is
    // done.
    ASSERT_EQ(Dialogs::Script::texts().size(), 2);
    EXPECT_TRUE(Dialogs::Script::texts()[0].contains(TestDb::name()));
    EXPECT_EQ(Dialogs::Script::last(), "Proses Restore Database " + TestDb::name() + " telah selesai!");
    EXPECT_EQ(area("01"), "Pasar Baru");
    EXPECT_EQ(area("02"), "Kampung Jawa");
    EXPECT_TRUE(w.btnProses->isEnabled());
    EXPECT_TRUE(w.Label2->isHidden());
    Dialogs::Script::clear();
}

TEST_F(BackupTest, ADamagedFileLeavesTheDataAndSaysSo) {
    // Uncompressed, so that the script can be edited as text.
    const QString file = backUp("", false);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray script = f.readAll();
    f.close();
    // The + 1 steps over the newline, which puts the extra row on a line of its own just before
    // the backup's INSERT. That statement then brings '01' a second time and the restore has to
    // fail midway.
    script.insert(script.indexOf("\nINSERT INTO `tm_area`") + 1, "INSERT INTO `tm_area` VALUES ('01','dua kali');\n");
    const QString bad = dir.filePath("rusak.sql");
    QFile b(bad);
    ASSERT_TRUE(b.open(QIODevice::WriteOnly));
    b.write(script);
    b.close();
    // A third value, neither the backup's 'Pasar Baru' nor the script's 'dua kali', so finding it
    // afterwards proves that the data was not touched.
    Db::exec(db(), "UPDATE tm_area SET area = 'Terbaru' WHERE area_id = '01'");

    TFRestore w;
    choose(w, bad);
    Dialogs::Script::clear();
    answer({Yes});
    w.btnProsesClick();
    ASSERT_EQ(Dialogs::Script::shown().size(), 2u);
    EXPECT_EQ(Dialogs::Script::shown()[1].kind, Dialogs::Kind::Error);
    EXPECT_TRUE(Dialogs::Script::last().contains("tidak diubah")) << Dialogs::Script::last().toStdString();
    EXPECT_EQ(area("01"), "Terbaru");
    EXPECT_TRUE(w.btnProses->isEnabled());
}

TEST_F(BackupTest, OnlyASuperuserRestores) {
    const QString file = backUp("x", false);
    Db::exec(db(), "UPDATE tm_area SET area = 'Diubah' WHERE area_id = '01'");
    // The backup is made before the change of user, so only the restore runs without the right.
    loginAs("OPR", "Operator", false);
    TFRestore w;
    choose(w, file);
    Dialogs::Script::clear();
    w.btnProsesClick();
    // The refusal is the only message: the question about overwriting must not come first.
    EXPECT_EQ(Dialogs::Script::texts(), QStringList{"Anda Tidak Mempunyai Hak Akses Untuk Menu Restore ..!"});
    EXPECT_EQ(area("01"), "Diubah");
}

TEST_F(BackupTest, RepairSaysDoneOnlyWhenTheToolSucceeded) {
    TFRepairDatabase w;
    Dialogs::Script::clear();
    w.btnProsesClick();
    EXPECT_EQ(Dialogs::Script::last(), "Repair Database " + TestDb::name() + ", Sudah Selesai ... ");
    EXPECT_TRUE(w.memoHasil->toPlainText().contains("tm_area")) << w.memoHasil->toPlainText().toStdString();
    EXPECT_TRUE(w.btnProses->isEnabled());

    // The settings are a copy, so the wrong name does not reach the test connection. The tool is
    // called directly here, without the dialog, and its output must name the database it could not
    // repair.
    ConnectionSettings s = TestDb::settings();
    s.database = "no_such_database";
    Cadangan::HasilRepair h = Cadangan::repair(s, {});
    EXPECT_FALSE(h.berhasil);
    EXPECT_TRUE(h.keluaran.contains("no_such_database")) << h.keluaran.toStdString();
}
