#pragma once
// Plain text for the dot-matrix printer: the passbook and the validation
// print write their lines and Epson ESC/P codes here. The printer is a name
// from configuration.ini: "lpt1" to "lpt3" are the parallel ports
// /dev/lp0 to /dev/lp2; any other name is a device or a file, a relative one
// taken from the given folder. The output is rewritten on each open.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <stdexcept>

class TextPrinterError : public std::runtime_error {
public:
    explicit TextPrinterError(const QString &message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString &message() const { return message_; }
private:
    QString message_;
};

// Epson ESC/P control codes, by what they do.
namespace EscP {
inline constexpr char ESC = '\x1B';
inline QByteArray code(std::initializer_list<int> bytes) {
    QByteArray b;
    for (int c : bytes) b += char(c);
    return b;
}
inline QByteArray lineSpacing6Lpi() { return code({0x1B, 0x32}); }        // 1/6 inch
inline QByteArray proportionalOff() { return code({0x1B, 0x70, 0x00}); }
inline QByteArray nearLetterQualityOn() { return code({0x1B, 0x78, 0x01}); }
inline QByteArray typefaceRoman() { return code({0x1B, 0x6B, 0x00}); }
inline QByteArray pitch10Cpi() { return code({0x1B, 0x50}); }
inline QByteArray pitch12Cpi() { return code({0x1B, 0x4D}); }
inline QByteArray doubleWidth(bool on) { return code({0x1B, 0x57, on ? 0x01 : 0x00}); }
inline QByteArray condensedOn() { return code({0x0F}); }
inline QByteArray condensedOff() { return code({0x12}); }
// Absolute horizontal position in 1/60 inch.
inline QByteArray absolutePosition(int sixtieths) {
    return code({0x1B, 0x24, sixtieths & 0xFF, (sixtieths >> 8) & 0xFF});
}
inline QByteArray boldOff() { return code({0x1B, 0x46}); }
inline QByteArray doubleStrikeOff() { return code({0x1B, 0x48}); }
inline QByteArray underlineOff() { return code({0x1B, 0x2D, 0x00}); }
inline QByteArray italicOff() { return code({0x1B, 0x35}); }
inline QByteArray superSubscriptOff() { return code({0x1B, 0x54}); }
inline QByteArray formFeed() { return code({0x0C}); }
}  // namespace EscP

class TextPrinter {
public:
    TextPrinter() = default;
    ~TextPrinter();
    TextPrinter(const TextPrinter &) = delete;
    TextPrinter &operator=(const TextPrinter &) = delete;

    // The path a printer name stands for.
    static QString devicePath(const QString &printer, const QString &folder = {});

    // Opens the printer for writing, emptying a file. False when it cannot
    // be opened (errorString() says why); nothing is written then.
    bool open(const QString &printer, const QString &folder = {});
    bool isOpen() const { return file_.isOpen(); }
    QString path() const { return file_.fileName(); }
    QString errorString() const { return file_.errorString(); }

    // Writing throws TextPrinterError with the system's message on an
    // input/output error.
    void write(const QByteArray &bytes);
    void write(const QString &text);
    // The text (or bytes), then carriage return and line feed.
    void writeLine(const QString &text = {});
    void writeLine(const QByteArray &bytes);
    // Flushes and closes; throws when the last bytes cannot be written.
    void close();

    // Text as the printer's bytes: Latin-1, a character outside it as "?".
    static QByteArray encode(const QString &text);
    static QByteArray lineEnd() { return QByteArrayLiteral("\r\n"); }

private:
    QFile file_;
};
