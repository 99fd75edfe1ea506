/*
 * Turns database errors into Indonesian messages, with the server's or driver's own text on the
 * line below. untukPengguna goes by the error code and, in most cases, also by the wording of the
 * message, and returns at the first case that fits. For a text that is too long it takes the
 * column from the message and the table from the statement, then asks the schema for the width.
 * sebabKoneksi has just the driver's text to go by.
 */
#include "platform/PesanDb.h"
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace PesanDb {

namespace {

QString denganTeksServer(const QString &pesan, const DbError &e) { return pesan + '\n' + e.message(); }

// The table an INSERT, UPDATE, REPLACE or DELETE writes to.
QString tabelDari(const QString &sql) {
    // Anchored at the start, so a table named later, as in a subquery, is not taken. A statement
    // of another kind gives an empty name, and the message then goes without a width.
    static const QRegularExpression re(
        QStringLiteral("^\\s*(?:INSERT(?:\\s+IGNORE)?\\s+INTO|REPLACE\\s+INTO|UPDATE|DELETE\\s+FROM)\\s+`?([A-Za-z0-9_]+)`?"),
        QRegularExpression::CaseInsensitiveOption);
    QRegularExpressionMatch m = re.match(sql);
    return m.hasMatch() ? m.captured(1) : QString();
}

// The width of a text column, from the schema; 0 when not found.
int lebarKolom(const QString &connection, const QString &table, const QString &column) {
    // Runs while another error is being reported, so it gives up with 0 when the connection is
    // unknown or closed. The false argument keeps database() from opening it.
    if (connection.isEmpty() || !QSqlDatabase::contains(connection)) return 0;
    QSqlDatabase db = QSqlDatabase::database(connection, false);
    if (!db.isOpen()) return 0;
    try {
        QVariant v;
        if (!table.isEmpty())
            v = Db::scalar(db, QStringLiteral("SELECT CHARACTER_MAXIMUM_LENGTH FROM information_schema.COLUMNS "
                                              "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ? AND COLUMN_NAME = ?"),
                           {table, column});
        // The schema holds NULL here for columns that are not text, and toInt() makes that 0, as
        // it does the unset value left by an empty table name.
        return v.toInt();
    } catch (const DbError &) {
        // A failed lookup costs the message its width and must not hide the error being reported.
        return 0;
    }
}

// From "Data too long for column 'nama' at row 1" this takes "nama"; a text that names no column
// gives an empty string.
QString kolomDari(const QString &text) {
    static const QRegularExpression re(QStringLiteral("column [`']?([A-Za-z0-9_]+)[`']?"));
    QRegularExpressionMatch m = re.match(text);
    return m.hasMatch() ? m.captured(1) : QString();
}

}  // namespace

QString namaKolom(const QString &column) {
    // Skipping empty parts avoids double spaces: "kode__pos" becomes "Kode Pos".
    QStringList words = column.split('_', Qt::SkipEmptyParts);
    for (QString &w : words) w = w.left(1).toUpper() + w.mid(1).toLower();
    return words.join(' ');
}

QString untukPengguna(const DbError &e) {
    const QString &m = e.message();
    const int code = e.code();
    // Code or wording is enough, so the case is still found when one of them is missing. With
    // column 'tempat_lahir' and a width of 30 the first line reads "Tempat Lahir terlalu panjang,
    // maksimal 30 karakter ..!"; without a column name it starts with "Isian".
    if (code == 1406 || m.startsWith(QLatin1String("Data too long"))) {
        const QString kolom = kolomDari(m);
        const int lebar = lebarKolom(e.connection(), tabelDari(e.sql()), kolom);
        QString pesan = (kolom.isEmpty() ? QStringLiteral("Isian") : namaKolom(kolom)) + QStringLiteral(" terlalu panjang");
        if (lebar > 0) pesan += QStringLiteral(", maksimal %1 karakter").arg(lebar);
        return denganTeksServer(pesan + QStringLiteral(" ..!"), e);
    }
    if (code == 1264 || m.startsWith(QLatin1String("Out of range value"))) {
        const QString kolom = kolomDari(m);
        return denganTeksServer(QStringLiteral("Nilai ") + (kolom.isEmpty() ? QString() : namaKolom(kolom) + ' ')
                                    + QStringLiteral("terlalu besar untuk disimpan ..!"), e);
    }
    if (code == 1062 || m.startsWith(QLatin1String("Duplicate entry"))) {
        // The greedy group runs to the last "' for key", so a value with a quote in it, such as
        // Jum'at, is captured whole.
        static const QRegularExpression re(QStringLiteral("Duplicate entry '(.*)' for key"));
        QRegularExpressionMatch k = re.match(m);
        return denganTeksServer(QStringLiteral("Data ") + (k.hasMatch() ? '\'' + k.captured(1) + QStringLiteral("' ") : QString())
                                    + QStringLiteral("sudah ada, tidak dapat disimpan dua kali ..!"), e);
    }
    // The server ends a deadlock by rolling back one of the transactions, so the work has to be
    // repeated from its start, as the message asks.
    if (code == 1213 || m.contains(QLatin1String("Deadlock found")))
        return denganTeksServer(QStringLiteral("Data yang sama sedang disimpan di komputer lain, simpan dibatalkan ..! "
                                               "Silakan ulangi."), e);
    if (code == 1205 || m.contains(QLatin1String("Lock wait timeout")))
        return denganTeksServer(QStringLiteral("Data sedang dipakai di komputer lain terlalu lama, simpan dibatalkan ..! "
                                               "Tunggu sebentar, lalu ulangi."), e);
    // Several codes and wordings describe a lost connection, depending on whether the client or
    // the server noticed it; they share one reply.
    if (code == 2006 || code == 2013 || code == 1927 || code == 2055 || m.contains(QLatin1String("server has gone away"))
        || m.contains(QLatin1String("Lost connection")) || m.contains(QLatin1String("Connection was killed")))
        return denganTeksServer(QStringLiteral("Koneksi ke database terputus, data tidak tersimpan ..! "
                                               "Periksa jaringan dan server database, lalu ulangi."), e);
    // The two sides of a foreign key: 1451 is a parent row still in use, 1452 a child row whose
    // parent does not exist. One message covers both, and the server's text below tells which.
    if (code == 1451 || code == 1452)
        return denganTeksServer(QStringLiteral("Data masih dipakai oleh data lain atau datanya tidak ada ..!"), e);
    return denganTeksServer(QStringLiteral("Database menolak perintah ini ..!"), e);
}

// The order of the tests decides when a text fits more than one: "Can't connect to server (timed
// out)" gets the reason for a server that is not running, not the one for no answer. An unknown
// text gets a general reason.
QString sebabKoneksi(const QString &driverText) {
    const QString &t = driverText;
    QString sebab;
    if (t.contains(QLatin1String("Access denied")))
        sebab = QStringLiteral("Nama pengguna atau password database salah.");
    else if (t.contains(QLatin1String("Unknown server host")) || t.contains(QLatin1String("Unknown host")))
        sebab = QStringLiteral("Nama server database tidak dikenal.");
    else if (t.contains(QLatin1String("Unknown database")))
        sebab = QStringLiteral("Database tidak ada di server.");
    else if (t.contains(QLatin1String("Can't connect")) || t.contains(QLatin1String("Connection refused")))
        sebab = QStringLiteral("Server database tidak berjalan atau tidak dapat dihubungi.");
    else if (t.contains(QLatin1String("timed out")) || t.contains(QLatin1String("timeout")))
        sebab = QStringLiteral("Server database tidak menjawab.");
    else
        sebab = QStringLiteral("Koneksi ke server database gagal.");
    return QStringLiteral("Sebab: ") + sebab + '\n' + driverText.trimmed();
}

}  // namespace PesanDb
