/*
 * Finds a zip entry through the central directory at the end of the file, then unpacks it from its
 * local header. directory() lists the entries for both entries() and read(), and the file is held
 * in memory as a whole. Numbers are little-endian, and reads beyond the data give 0, which matches
 * no signature, so a cut-off directory ends the listing.
 */
#include "support/Zip.h"
#include <QFile>
#include <zlib.h>

namespace Zip {
namespace {

quint32 u32(const QByteArray &b, qsizetype at) {
    if (at < 0 || at + 4 > b.size()) return 0;
    auto *p = reinterpret_cast<const uchar *>(b.constData() + at);
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}
quint16 u16(const QByteArray &b, qsizetype at) {
    if (at < 0 || at + 2 > b.size()) return 0;
    auto *p = reinterpret_cast<const uchar *>(b.constData() + at);
    return quint16(p[0] | p[1] << 8);
}

struct Entry {
    QString name;
    quint16 method;
    quint32 csize, usize, offset;
};

QList<Entry> directory(const QByteArray &z) {
    QList<Entry> out;
    qsizetype eocd = -1;
    // The end record is 22 bytes plus a comment of up to 65535, so the search runs backwards from
    // the last place it can start.
    for (qsizetype i = z.size() - 22; i >= 0 && i >= z.size() - 22 - 65535; --i)
        if (u32(z, i) == 0x06054b50) { eocd = i; break; }
    if (eocd < 0) return out;
    int count = u16(z, eocd + 10);
    qsizetype at = u32(z, eocd + 16);
    for (int n = 0; n < count && u32(z, at) == 0x02014b50; ++n) {
        Entry e;
        e.method = u16(z, at + 10);
        e.csize = u32(z, at + 20);
        e.usize = u32(z, at + 24);
        int nlen = u16(z, at + 28), xlen = u16(z, at + 30), clen = u16(z, at + 32);
        e.offset = u32(z, at + 42);
        e.name = QString::fromUtf8(z.mid(at + 46, nlen));
        out << e;
        // A directory record has 46 fixed bytes, then name, extra field and comment: lengths 11, 0
        // and 0 move on by 57.
        at += 46 + nlen + xlen + clen;
    }
    return out;
}

QByteArray fileBytes(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

}  // namespace

QStringList entries(const QString &path) {
    QStringList out;
    for (const Entry &e : directory(fileBytes(path))) out << e.name;
    return out;
}

QByteArray read(const QString &path, const QString &entry) {
    QByteArray z = fileBytes(path);
    for (const Entry &e : directory(z)) {
        if (e.name != entry) continue;
        // The local header repeats the name and extra lengths, and its extra field may differ from
        // the directory's, so both are read here. With offset 100, name 11 and extra 4, the data
        // starts at 145.
        qsizetype data = e.offset + 30 + u16(z, e.offset + 26) + u16(z, e.offset + 28);
        QByteArray packed = z.mid(data, e.csize);
        if (e.method == 0) return packed;
        QByteArray out(qsizetype(e.usize), Qt::Uninitialized);
        z_stream s{};
        // Negative window bits select raw deflate data, as zip entries carry no zlib header.
        if (inflateInit2(&s, -MAX_WBITS) != Z_OK) return {};
        s.next_in = reinterpret_cast<Bytef *>(packed.data());
        s.avail_in = uInt(packed.size());
        s.next_out = reinterpret_cast<Bytef *>(out.data());
        s.avail_out = uInt(out.size());
        // The output buffer has the full unpacked size, so one call must reach the end of the
        // stream; any other result yields empty bytes.
        int rc = inflate(&s, Z_FINISH);
        inflateEnd(&s);
        if (rc != Z_STREAM_END) return {};
        return out;
    }
    return {};
}

}  // namespace Zip
