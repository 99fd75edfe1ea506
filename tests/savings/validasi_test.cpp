/*
 * Compares the print job that ValidasiTabungan::isi builds, byte for byte, with a stored fixture,
 * then checks its line endings, the fixed column of the amount and the file that cetak writes. The
 * tests share the sample record of contoh(), so changing it also means replacing the fixture.
 */
#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>
#include "app/Umum.h"
#include "savings/ValidasiTabungan.h"

static QByteArray fixture(const char *name) {
    QFile f(QStringLiteral(KOPERASI_SOURCE_DIR "/tests/savings/fixtures/") + QString::fromLatin1(name));
    // EXPECT, because ASSERT cannot be used in a function that returns a value; a missing file
    // then also fails the comparison.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

static DataValidasi contoh() {
    DataValidasi d;
    d.waktu = QStringLiteral("05-01-2026   09:15:30");
    d.norek = QStringLiteral("1001.00012");
    d.nama = QStringLiteral("SITI AMINAH");
    d.sandi = QStringLiteral("01");
    d.jumlah = Currency::fromUnits(1500000);
    return d;
}

TEST(ValidasiTabungan, TheBytesAreExactlyTheFixture) {
    EXPECT_EQ(ValidasiTabungan::isi(contoh()), fixture("validasi-setoran.prn"));
}

TEST(ValidasiTabungan, SevenLinesTheLastHoldingTheFormFeed) {
    QByteArray b = ValidasiTabungan::isi(contoh());
    QList<QByteArray> lines = b.split('\n');
    ASSERT_EQ(lines.size(), 8);  // seven lines, each ended, and nothing after the last
    EXPECT_TRUE(lines.last().isEmpty());
    for (int i = 0; i < 7; ++i) EXPECT_TRUE(lines[i].endsWith('\r')) << i;
    EXPECT_EQ(lines[6], QByteArray("\x0c\r"));
}

TEST(ValidasiTabungan, TheAmountAlwaysStartsInTheSameColumn) {
    for (const char *sandi : {"1", "01A", "0123456789"}) {
        DataValidasi d = contoh();
        d.sandi = QString::fromLatin1(sandi);
        QList<QByteArray> lines = ValidasiTabungan::isi(d).split('\n');
        // Column 19 whether the code has 1, 3 or 10 characters: shorter ones must be padded to
        // ten.
        EXPECT_EQ(lines[5].indexOf("1.500.000,00"), 6 + 10 + 3) << sandi;
    }
}

TEST(ValidasiTabungan, PrintsToThePrinterOfTheConfiguration) {
    QTemporaryDir dir;
    // The relative name must land in the folder passed last.
    ASSERT_TRUE(ValidasiTabungan::cetak(contoh(), "validasi.prn", dir.path()));
    QFile f(dir.filePath("validasi.prn"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), fixture("validasi-setoran.prn"));
    EXPECT_FALSE(ValidasiTabungan::cetak(contoh(), "/no/such/folder/x.prn", dir.path()));
}
