/*
 * Pins how a printer name becomes a path and which bytes are sent there. devicePath resolves the
 * name against an optional folder, write sends raw bytes and writeLine ends the line. A failed
 * open returns false, while a failed write throws.
 */
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include "platform/TextPrinter.h"

static QByteArray readAll(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

TEST(TextPrinter, PortNamesMapToTheParallelDevices) {
    EXPECT_EQ(TextPrinter::devicePath("lpt1"), "/dev/lp0");
    EXPECT_EQ(TextPrinter::devicePath("LPT2"), "/dev/lp1");
    // Case, outer spaces and the colon are ignored and the number drops by one, so 3 gives lp2.
    EXPECT_EQ(TextPrinter::devicePath(" Lpt3: "), "/dev/lp2");
    EXPECT_EQ(TextPrinter::devicePath("lpt4", "/srv/kop"), "/srv/kop/lpt4");
    EXPECT_EQ(TextPrinter::devicePath("/dev/usb/lp0", "/srv/kop"), "/dev/usb/lp0");
    EXPECT_EQ(TextPrinter::devicePath("cetak.prn", "/srv/kop"), "/srv/kop/cetak.prn");
    EXPECT_EQ(TextPrinter::devicePath("cetak.prn"), "cetak.prn");
}

TEST(TextPrinter, WritesLinesWithCarriageReturnAndRewritesTheFile) {
    QTemporaryDir dir;
    QFile old(dir.filePath("out.prn"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old content that must go away");
    old.close();

    TextPrinter p;
    ASSERT_TRUE(p.open("out.prn", dir.path()));
    // 288 is 1 * 256 + 32, sent low byte first as 20 01.
    p.write(EscP::lineSpacing6Lpi() + EscP::absolutePosition(288));
    p.writeLine();
    p.writeLine(QStringLiteral("Siti Äminah"));
    // The euro sign has no Latin-1 byte and becomes ?, while Ä above is the single byte C4.
    p.writeLine(QStringLiteral("€"));
    p.write(EscP::formFeed());
    p.close();
    EXPECT_EQ(readAll(dir.filePath("out.prn")), QByteArray("\x1b\x32\x1b\x24\x20\x01\r\nSiti \xc4minah\r\n?\r\n\x0c"));
}

TEST(TextPrinter, APrinterThatCannotBeOpenedReportsIt) {
    TextPrinter p;
    EXPECT_FALSE(p.open("/no/such/folder/out.prn"));
    EXPECT_FALSE(p.isOpen());
    EXPECT_FALSE(p.open(""));
    EXPECT_THROW(p.write(QByteArray("x")), TextPrinterError);
}

TEST(TextPrinter, AWriteErrorStopsThePrintWithTheSystemMessage) {
    if (!QFile::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    TextPrinter p;
    ASSERT_TRUE(p.open("/dev/full"));
    try {
        // /dev/full opens normally but refuses the bytes, so the error has to surface in writeLine
        // itself, before any close.
        p.writeLine(QStringLiteral("baris"));
        FAIL() << "no error";
    } catch (const TextPrinterError &e) {
        EXPECT_FALSE(e.message().isEmpty());
    }
}
