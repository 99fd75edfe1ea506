// The member rules: numbers, the checks of a save (a table of cases), the
// round trip of a member with its photo, the photo file checks and the
// deletes that refuse to leave accounts without their member.
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QSqlQuery>
#include <QTemporaryDir>
#include "master/AnggotaRules.h"
#include "support/DbFixture.h"

using namespace AnggotaRules;

namespace {
// Encodes a one-colour picture to JPEG in memory; the buffer writes straight into b, so b holds
// the finished bytes when it is returned. JPEG is lossy, so the tests compare these bytes and not
// pixels. The default size of 120 by 160 is what the round trip expects after decoding.
QByteArray makeJpeg(QColor c = Qt::darkCyan, int w = 120, int h = 160) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPG");
    return b;
}

// The QFile is a local, so it is flushed and closed on return and the caller can read the whole
// content at the returned path. Empty data still leaves an existing file of zero bytes.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &data) {
    QString p = dir.filePath(name);
    QFile f(p);
    f.open(QIODevice::WriteOnly);
    f.write(data);
    return p;
}

// A member that passes check() as it stands, so a test spoils just the fields it is about. Its
// area '01' has to be among the rows SetUp puts in tm_area. tgl_buka stays unset, as the time
// comes from the argument of save().
Anggota sample(const QString &id = "00012") {
    Anggota a;
    a.anggota_id = id;
    a.nama = "SITI AMINAH";
    a.alamat = "JL. CEMPAKA 12";
    a.tempat_lahir = "GARUT";
    a.tgl_lahir = QDate(1980, 2, 29);
    a.jab_id = "2";
    a.identitas_id = "K";
    a.no_identitas = "3205123456780001";
    a.no_telp = "0812-345";
    a.jk = "P";
    a.agama_id = "1";
    a.area_id = "01";
    return a;
}

class AnggotaRulesTest : public DbFixture {
protected:
    void SetUp() override {
        DbFixture::SetUp();
        // Puts tm_area into a known state whether or not the table was there before: '01' passes
        // the area check, 'ZZ' fails it, and load() can return KOTA as the name.
        TestDb::runSql("CREATE TABLE IF NOT EXISTS tm_area (area_id VARCHAR(2) NOT NULL PRIMARY KEY, "
                       "area VARCHAR(50) NOT NULL DEFAULT '') ENGINE=InnoDB;"
                       "DELETE FROM tm_area; INSERT INTO tm_area (area_id, area) VALUES ('01','KOTA'),('02','DESA');");
        TestDb::clear({"tm_anggota"});
    }
    // The column name is pasted into the statement because a placeholder can stand for a value but
    // not for a name; that also lets a test pass an expression such as CAST(tgl_lahir AS CHAR).
    // Pass fixed text for col; the id is bound.
    QVariant column(const QString &id, const QString &col) {
        return Db::scalar(db(), QString("SELECT %1 FROM tm_anggota WHERE anggota_id = ?").arg(col), {id});
    }
};

// Spaces around the number are cut, then zeros fill it on the left to five digits: ' 42 ' gives
// '00042'. Five is a minimum, so '123456' stays as typed. Ten digits still pass and eleven are
// refused; signs, inner spaces and points count as non-digits.
TEST(AnggotaNomor, PaddedToFiveDigitsOrRefused) {
    struct Case {
        const char *typed;
        const char *kept;   // nullptr: refused
    } cases[] = {
        {"7", "00007"}, {"12", "00012"}, {"0012", "00012"}, {" 42 ", "00042"}, {"12345", "12345"},
        {"123456", "123456"}, {"0000000001", "0000000001"}, {"12A", nullptr}, {"-1", nullptr}, {"+1", nullptr},
        {"1 2", nullptr}, {"12345678901", nullptr}, {"", nullptr}, {"'; --", nullptr}, {"1.5", nullptr},
    };
    for (const Case &c : cases) {
        QString err;
        auto r = padNomor(QString::fromLatin1(c.typed), &err);
        if (c.kept) {
            ASSERT_TRUE(r.has_value()) << c.typed;
            EXPECT_EQ(*r, QString::fromLatin1(c.kept)) << c.typed;
        } else {
            EXPECT_FALSE(r.has_value()) << c.typed;
            EXPECT_FALSE(err.isEmpty()) << c.typed;
        }
    }
    QString err;
    padNomor("12A", &err);
    EXPECT_EQ(err, "Nomor Registrasi '12A' bukan angka ..!");
}

// Each row after the first spoils a valid member in one or two fields. Rows with two faults pin
// the order: an empty name is reported ahead of an empty religion, and a wrong sex ahead of a
// wrong identity. Values are trimmed but not case folded: ' L ' passes, 'l' does not.
TEST_F(AnggotaRulesTest, ChecksOfTheSaveInTheirOrder) {
    struct Case {
        const char *what;
        std::function<void(Anggota &)> change;
        std::optional<Field> field;
        const char *message;
    };
    const Case cases[] = {
        {"valid", [](Anggota &) {}, std::nullopt, ""},
        {"sex and identity trimmed", [](Anggota &a) { a.jk = " L "; a.identitas_id = "S "; }, std::nullopt, ""},
        {"no number", [](Anggota &a) { a.anggota_id = "  "; }, Field::Nomor, "Pengisian data Nomor Anggota tidak lengkap ..!"},
        {"number not a number", [](Anggota &a) { a.anggota_id = "12X"; }, Field::Nomor, "Nomor Registrasi '12X' bukan angka ..!"},
        {"number too long", [](Anggota &a) { a.anggota_id = "12345678901"; }, Field::Nomor,
         "Nomor Registrasi paling banyak 10 angka ..!"},
        {"no name", [](Anggota &a) { a.nama = " "; }, Field::Nama, "Pengisian data Nama Anggota tidak lengkap ..!"},
        {"name before religion", [](Anggota &a) { a.nama = ""; a.agama_id = ""; }, Field::Nama,
         "Pengisian data Nama Anggota tidak lengkap ..!"},
        {"no religion", [](Anggota &a) { a.agama_id = ""; }, Field::Agama, "Pengisian data Angama tidak lengkap ..!"},
        {"sex X", [](Anggota &a) { a.jk = "X"; }, Field::JenisKelamin, "Pengisian data Jenis Kelamin Harus L atau P ..!"},
        {"sex empty", [](Anggota &a) { a.jk = ""; }, Field::JenisKelamin, "Pengisian data Jenis Kelamin Harus L atau P ..!"},
        {"sex lower case", [](Anggota &a) { a.jk = "l"; }, Field::JenisKelamin, "Pengisian data Jenis Kelamin Harus L atau P ..!"},
        {"sex before identity", [](Anggota &a) { a.jk = "X"; a.identitas_id = "P"; }, Field::JenisKelamin,
         "Pengisian data Jenis Kelamin Harus L atau P ..!"},
        {"identity P", [](Anggota &a) { a.identitas_id = "P"; }, Field::Identitas, "Pengisian data Identitas Harus K atau S ..!"},
        {"religion unknown", [](Anggota &a) { a.agama_id = "9"; }, Field::Agama, "Pengisian data agama tidak benar ..!"},
        {"religion not a number", [](Anggota &a) { a.agama_id = "1X"; }, Field::Agama, "Pengisian data agama tidak benar ..!"},
        {"kind unknown", [](Anggota &a) { a.jab_id = "4"; }, Field::Jabatan, "Pengisian data anggota tidak benar ..!"},
        {"kind empty", [](Anggota &a) { a.jab_id = ""; }, Field::Jabatan, "Pengisian data anggota tidak benar ..!"},
        {"area unknown", [](Anggota &a) { a.area_id = "ZZ"; }, Field::Area, "Pengisian data area tidak benar ..!"},
        {"area empty", [](Anggota &a) { a.area_id = ""; }, Field::Area, "Pengisian data area tidak benar ..!"},
        {"area with a quote", [](Anggota &a) { a.area_id = "0'"; }, Field::Area, "Pengisian data area tidak benar ..!"},
    };
    for (const Case &c : cases) {
        Anggota a = sample();
        c.change(a);
        auto f = check(db(), a);
        if (!c.field) {
            // The conditional keeps the message from being read when check() found nothing, since
            // an empty optional must not be dereferenced.
            EXPECT_FALSE(f.has_value()) << c.what << ": " << (f ? f->message.toStdString() : "");
            continue;
        }
        ASSERT_TRUE(f.has_value()) << c.what;
        EXPECT_EQ(f->field, *c.field) << c.what;
        EXPECT_EQ(f->message, QString::fromUtf8(c.message)) << c.what;
    }
}

TEST_F(AnggotaRulesTest, RoundTripWithPhoto) {
    const QByteArray jpeg = makeJpeg();
    const QDateTime first(QDate(2024, 3, 1), QTime(8, 30, 5));
    Anggota a = sample();
    // The true asks for a new row. The time given here ends up in both tgl_buka and tgl_edit, as
    // the checks below confirm.
    save(db(), a, true, first, jpeg);

    auto back = load(db(), "00012");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->nama, "SITI AMINAH");
    EXPECT_EQ(back->alamat, "JL. CEMPAKA 12");
    EXPECT_EQ(back->tempat_lahir, "GARUT");
    EXPECT_EQ(back->tgl_lahir, QDate(1980, 2, 29));
    EXPECT_EQ(back->tgl_buka, first);
    EXPECT_EQ(back->jab_id, "2");
    // sample() sets ids and no names, so jabatan, agama and area show that load() looks the names
    // up: kind '2' gives CALON ANGGOTA and area '01' gives KOTA.
    EXPECT_EQ(back->jabatan, "CALON ANGGOTA");
    EXPECT_EQ(back->agama, "ISLAM");
    EXPECT_EQ(back->area, "KOTA");
    EXPECT_EQ(back->jk, "P");
    EXPECT_EQ(back->no_identitas, "3205123456780001");
    EXPECT_EQ(column("00012", "status_replikasi").toString(), "0");
    EXPECT_EQ(column("00012", "tgl_edit").toDateTime(), first);

    // The column: one leading 0 byte, then the file's bytes.
    QByteArray raw = column("00012", "foto_anggota").toByteArray();
    // Stops the test on a wrong length, because raw.at(0) below may not be called on an empty
    // array.
    ASSERT_EQ(raw.size(), jpeg.size() + 1);
    EXPECT_EQ(raw.at(0), '\0');
    EXPECT_EQ(raw.mid(1), jpeg);
    EXPECT_EQ(readFoto(db(), "00012"), jpeg);
    QImage img;
    EXPECT_TRUE(img.loadFromData(readFoto(db(), "00012"), "JPEG"));
    EXPECT_EQ(img.size(), QSize(120, 160));

    // An edit keeps tgl_buka and the photo, and moves tgl_edit.
    TestDb::runSql("UPDATE tm_anggota SET status_replikasi = '1' WHERE anggota_id = '00012'");
    const QDateTime later(QDate(2025, 7, 9), QTime(14, 0, 0));
    a.nama = "SITI AMINAH BINTI ALI";
    a.tgl_lahir = QDate();
    // Leaving out the photo argument keeps the stored photo; removing it takes clearFoto().
    save(db(), a, false, later);
    back = load(db(), "00012");
    EXPECT_EQ(back->nama, "SITI AMINAH BINTI ALI");
    EXPECT_EQ(back->tgl_buka, first);
    EXPECT_FALSE(back->tgl_lahir.isValid()) << "an empty date of birth is the zero date";
    // Read as text, because a QDate cannot hold 0000-00-00 and would come back invalid, the same
    // as for NULL.
    EXPECT_EQ(column("00012", "CAST(tgl_lahir AS CHAR)").toString(), "0000-00-00");
    EXPECT_EQ(column("00012", "tgl_edit").toDateTime(), later);
    EXPECT_EQ(column("00012", "status_replikasi").toString(), "0");
    EXPECT_EQ(readFoto(db(), "00012"), jpeg);

    // A new photo replaces it; clearing leaves NULL.
    const QByteArray other = makeJpeg(Qt::red);
    save(db(), a, false, later, other);
    EXPECT_EQ(readFoto(db(), "00012"), other);
    clearFoto(db(), "00012");
    EXPECT_TRUE(column("00012", "foto_anggota").isNull());
    EXPECT_TRUE(readFoto(db(), "00012").isEmpty());
    // A value of just the leading 0 byte, with no picture behind it, also counts as no photo.
    EXPECT_TRUE(fotoJpeg(QByteArray(1, '\0')).isEmpty());
}

// save() is told whether a new row or an edit was agreed to, and throws DbError when the table no
// longer fits that. The second connection plays the other workstation that changes the row in
// between.
TEST_F(AnggotaRulesTest, SaveThatNoLongerMatchesTheRowWritesNothing) {
    QSqlDatabase other = TestDb::connection("second");
    Anggota a = sample("00020");
    // Asked "Simpan Data Baru", but another workstation stored the number meanwhile.
    Db::exec(other, "INSERT INTO tm_anggota (anggota_id, nama) VALUES ('00020', 'LAIN')");
    EXPECT_THROW(save(db(), a, true, QDateTime::currentDateTime(), makeJpeg()), DbError);
    EXPECT_EQ(column("00020", "nama").toString(), "LAIN");
    EXPECT_TRUE(column("00020", "foto_anggota").isNull());
    // Asked "Simpan Edit Data", but the row went.
    Db::exec(other, "DELETE FROM tm_anggota WHERE anggota_id = '00020'");
    // The reverse case: an edit does not turn into an insert, so a deleted member is not brought
    // back.
    EXPECT_THROW(save(db(), a, false, QDateTime::currentDateTime()), DbError);
    EXPECT_FALSE(exists(db(), "00020"));
    // The connection is not left inside a transaction.
    EXPECT_EQ(Db::scalar(db(), "SELECT @@autocommit").toInt(), 1);
}

TEST_F(AnggotaRulesTest, PhotoFilesThatAreNotJpegOrTooLargeAreRefused) {
    QTemporaryDir dir;
    const QByteArray jpeg = makeJpeg();
    QImage img(40, 40, QImage::Format_RGB32);
    img.fill(Qt::blue);
    img.save(dir.filePath("foto.png"), "PNG");
    QByteArray png;
    {
        QFile f(dir.filePath("foto.png"));
        f.open(QIODevice::ReadOnly);
        png = f.readAll();
    }
    // Keeps the first three bytes of a real JPEG and fills up with 500 letters, so the start looks
    // right but no picture can be decoded. The refusal shows that the opening bytes alone do not
    // suffice.
    QByteArray fakeJpeg = jpeg.left(3) + QByteArray(500, 'x');
    QString big = dir.filePath("besar.jpg");
    {
        // The block closes the file before readFotoFile opens it. 17 * 1024 * 1024 is 17825792
        // bytes, above the 16777214 checked at the end of this test. The data still starts with a
        // whole JPEG, so the message has to be about the size.
        QFile f(big);
        f.open(QIODevice::WriteOnly);
        f.write(jpeg);
        f.resize(17 * 1024 * 1024);   // more than the column holds
    }
    // The content decides, not the name: JPEG bytes without a suffix pass, PNG bytes named .jpg do
    // not. A null message marks the case whose text ends in a limit, so just its start is
    // compared.
    struct Case {
        QString path;
        bool ok;
        const char *message;
    } cases[] = {
        {writeFile(dir, "foto.jpg", jpeg), true, ""},
        {writeFile(dir, "foto-tanpa-akhiran", jpeg), true, ""},
        {dir.filePath("foto.png"), false, "File gambar harus bertipe JPG ..!"},
        {writeFile(dir, "png-dengan-nama.jpg", png), false, "File gambar harus bertipe JPG ..!"},
        {writeFile(dir, "kosong.jpg", QByteArray()), false, "File gambar harus bertipe JPG ..!"},
        {writeFile(dir, "palsu.jpg", fakeJpeg), false, "File gambar harus bertipe JPG ..!"},
        {writeFile(dir, "teks.jpg", "bukan gambar"), false, "File gambar harus bertipe JPG ..!"},
        {dir.filePath("tidak-ada.jpg"), false, "File gambar tidak ada ..!"},
        {big, false, nullptr},
    };
    for (const Case &c : cases) {
        QString err;
        auto data = readFotoFile(db(), c.path, &err);
        EXPECT_EQ(data.has_value(), c.ok) << c.path.toStdString();
        if (c.ok) EXPECT_EQ(*data, jpeg);
        else if (c.message) EXPECT_EQ(err, QString::fromUtf8(c.message)) << c.path.toStdString();
        else EXPECT_TRUE(err.startsWith("File gambar terlalu besar, paling besar ")) << err.toStdString();
    }
    // A MySQL MEDIUMBLOB takes at most 16777215 bytes, and the stored photo is one byte longer
    // than its file, which leaves 16777214.
    EXPECT_LE(maxFotoBytes(db()), 16777214);
    EXPECT_GT(maxFotoBytes(db()), 1024 * 1024);
}

TEST_F(AnggotaRulesTest, MembersStillUsedByAccountsAreNotDeleted) {
    // Comparing the numbers as texts works because they are padded to the same length: 00001 and
    // 00002 open in 2013, 00003 and 00004 in 2014.
    for (const char *id : {"00001", "00002", "00003", "00004"})
        Db::exec(db(), "INSERT INTO tm_anggota (anggota_id, nama, tgl_buka) VALUES (?, 'X', ?)",
                 {QString(id), QString(id) <= "00002" ? "2013-05-01 10:00:00" : "2014-01-01 00:00:00"});
    // Account tables that this database has; those of later parts may be missing.
    for (const char *t : {"ts_simp_m", "tp_pinj_m"})
        TestDb::runSql(QString("CREATE TABLE IF NOT EXISTS %1 (anggota_id VARCHAR(10));").arg(t));
    // Clearing sql_mode switches strict mode off for this session, so an insert naming just
    // anggota_id also works where the account tables already exist with further required columns.
    TestDb::runSql("SET SESSION sql_mode=''; DELETE FROM ts_simp_m; DELETE FROM tp_pinj_m;"
                   "INSERT INTO ts_simp_m (anggota_id) VALUES ('00001');"
                   "INSERT INTO tp_pinj_m (anggota_id) VALUES ('00003');");

    EXPECT_EQ(usedBy(db(), "00001"), QStringList({"Tabungan"}));
    EXPECT_TRUE(usedBy(db(), "00002").isEmpty());

    DeleteResult r = hapus(db(), "00001");
    EXPECT_EQ(r.deleted, 0);
    EXPECT_EQ(r.refusal->message, "Nomor Anggota '00001' masih dipakai rekening Tabungan, tidak bisa dihapus ..!");
    EXPECT_TRUE(exists(db(), "00001"));
    r = hapus(db(), "00003");
    EXPECT_EQ(r.refusal->message, "Nomor Anggota '00003' masih dipakai rekening Pinjaman, tidak bisa dihapus ..!");

    // 2013 holds 00001, which has a savings account, and 00002, which has none. One member in use
    // is enough to refuse the whole year, so deleted is 0 and the message counts 1.
    r = hapusTahun(db(), 2013);
    EXPECT_EQ(r.deleted, 0);
    EXPECT_EQ(r.refusal->message, "1 anggota tahun 2013 masih dipakai rekening (antara lain '00001'), tidak ada yang dihapus ..!");
    EXPECT_TRUE(exists(db(), "00002")) << "none of the year is deleted";

    r = hapus(db(), "00002");
    EXPECT_EQ(r.deleted, 1);
    EXPECT_FALSE(r.refusal.has_value());

    // With the savings account gone and 00002 deleted above, 00001 is the one member left in 2013,
    // hence the count of 1.
    TestDb::runSql("DELETE FROM ts_simp_m");
    r = hapusTahun(db(), 2013);
    EXPECT_EQ(r.deleted, 1);
    EXPECT_FALSE(exists(db(), "00001"));
    EXPECT_TRUE(exists(db(), "00003")) << "other years stay";
    EXPECT_TRUE(exists(db(), "00004"));
    EXPECT_EQ(Db::scalar(db(), "SELECT @@autocommit").toInt(), 1);
}
}  // namespace
