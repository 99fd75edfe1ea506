/*
 * Writes raw bytes to a printer device or file through one unbuffered QFile. open() resolves the
 * name and must succeed before any write; the text overloads encode first and end in the byte
 * version of write(), where errors become exceptions.
 */
#include "platform/TextPrinter.h"
#include <QDir>
#include <QRegularExpression>

// Closes without reporting an error, as a destructor must not throw; call close() to learn of one.
TextPrinter::~TextPrinter() {
    if (file_.isOpen()) file_.close();
}

QString TextPrinter::devicePath(const QString &printer, const QString &folder) {
    QString name = printer.trimmed();
    static const QRegularExpression lpt(QStringLiteral("^lpt([1-3]):?$"), QRegularExpression::CaseInsensitiveOption);
    QRegularExpressionMatch m = lpt.match(name);
    // Ports count from 1 and devices from 0: "LPT2:" gives /dev/lp1.
    if (m.hasMatch()) return QStringLiteral("/dev/lp%1").arg(m.captured(1).toInt() - 1);
    if (name.isEmpty() || QDir::isAbsolutePath(name) || folder.isEmpty()) return name;
    return QDir(folder).filePath(name);
}

bool TextPrinter::open(const QString &printer, const QString &folder) {
    if (file_.isOpen()) file_.close();
    QString path = devicePath(printer, folder);
    file_.setFileName(path);
    if (path.isEmpty()) return false;
    // Unbuffered, so that a port that stops taking bytes reports it at the
    // line being written, not somewhere later.
    return file_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered);
}

void TextPrinter::write(const QByteArray &bytes) {
    if (!file_.isOpen()) throw TextPrinterError(QStringLiteral("I/O error: printer not open"));
    // A short write counts as a failure, just like -1.
    if (file_.write(bytes) != bytes.size()) throw TextPrinterError(file_.errorString());
}

void TextPrinter::write(const QString &text) { write(encode(text)); }

void TextPrinter::writeLine(const QString &text) { write(encode(text) + lineEnd()); }

void TextPrinter::writeLine(const QByteArray &bytes) { write(bytes + lineEnd()); }

void TextPrinter::close() {
    if (!file_.isOpen()) return;
    bool ok = file_.flush();
    // Read before closing, which can reset the error.
    QString err = file_.errorString();
    file_.close();
    if (!ok) throw TextPrinterError(err);
}

QByteArray TextPrinter::encode(const QString &text) { return text.toLatin1(); }
