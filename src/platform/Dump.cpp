/*
 * Backs up a database by running the server's dump tool into a file, plain or as a zlib stream,
 * and restores such a file without touching the live tables until the very end. A restore first
 * copies the whole script to a temporary file while checking its statements, then replays that
 * copy into a scratch database, and only then swaps the tables into the live database with one
 * rename. Views, triggers and routines cannot follow by rename, so their statements are kept and
 * run again on the live database. The order is what lets an early failure report the live database
 * as unchanged.
 */
#include "platform/Dump.h"
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryFile>
#include <QDir>
#include <vector>
#include <zlib.h>

#include "platform/Db.h"
#include "platform/SqlScript.h"
#include "platform/ToolAccount.h"

namespace Dump {
namespace {
// Unit of file reads, 1 MiB; the inflate output buffer is four times this.
constexpr qint64 kChunk = 1 << 20;

// Quotes a name for SQL, where it cannot be a bound value. A backtick inside is doubled, so a`b
// becomes `a``b`.
QString ident(const QString &name) {
    QString n = name;
    n.replace(QLatin1Char('`'), QStringLiteral("``"));
    return QLatin1Char('`') + n + QLatin1Char('`');
}

// The total for the progress bar. information_schema.TABLES lists views too, so 8 tables and 1
// view give 9, plus 1 for the routines: 10.
int objectCount(QSqlDatabase db) {
    return Db::scalar(db, QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE()"))
               .toInt() +
           1;  // the routines come last, as one object
}

// Compresses a stream piece by piece into out, which must outlive it. The stream is complete only
// after a write() with last set; the destructor frees zlib's memory but writes nothing.
class Deflater {
public:
    explicit Deflater(QIODevice &out) : out_(out) {
        if (deflateInit(&z_, Z_DEFAULT_COMPRESSION) != Z_OK) throw Error(QStringLiteral("zlib tidak dapat dipakai."));
    }
    ~Deflater() { deflateEnd(&z_); }
    void write(const QByteArray &in, bool last) {
        z_.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(in.constData()));
        z_.avail_in = static_cast<uInt>(in.size());
        char buf[1 << 16];
        int rc;
        // A completely filled buffer means zlib may hold more output, so it is called again. On
        // the last write the loop goes on until Z_STREAM_END, since the end of the stream may need
        // several rounds. The result of out_.write() is not needed here: QSaveFile remembers a
        // failed write and its commit() then returns false.
        do {
            z_.next_out = reinterpret_cast<Bytef *>(buf);
            z_.avail_out = sizeof buf;
            rc = deflate(&z_, last ? Z_FINISH : Z_NO_FLUSH);
            out_.write(buf, qint64(sizeof buf - z_.avail_out));
        } while (z_.avail_out == 0 || (last && rc != Z_STREAM_END));
    }
private:
    QIODevice &out_;
    // Zeroed because deflateInit reads the allocator fields; null there selects zlib's own.
    z_stream z_{};
};
}  // namespace

// Runs the dump tool and waits for it, feeding progress from its messages. Compressed output
// passes through the program into a QSaveFile; plain output goes to a ".part" file. Either way the
// data gets the name path only after the tool has ended with code 0.
void backup(QSqlDatabase db, const QString &path, bool compress, const Progress &progress) {
    const QString program = ToolAccount::findProgram({QStringLiteral("mariadb-dump"), QStringLiteral("mysqldump")});
    if (program.isEmpty()) throw Error(QStringLiteral("Program mariadb-dump tidak ditemukan."));
    const ConnectionSettings s = ToolAccount::of(db);
    const int total = objectCount(db);
    // Must live until the tool has ended, so it is held for the whole function.
    ToolAccount::DefaultsFile account(s);
    // The dump holds every password hash and balance: only its owner may read it.
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    QSaveFile out(path);
    const QString part = path + QStringLiteral(".part");
    std::unique_ptr<Deflater> z;
    if (compress) {
        if (!out.open(QIODevice::WriteOnly))
            throw Error(QStringLiteral("File %1 tidak dapat ditulis: %2").arg(path, out.errorString()));
        z = std::make_unique<Deflater>(out);
    } else {
        // Plain text goes from the tool straight into the file, with no copy
        // through the program; it takes the backup's name once complete.
        QFile f(part);
        // The file is created empty and restricted before the tool starts, so no dump data is ever
        // written to it under wider permissions.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || !f.setPermissions(ownerOnly))
            throw Error(QStringLiteral("File %1 tidak dapat ditulis: %2").arg(path, f.errorString()));
    }

    QProcess p;
    if (!compress) p.setStandardOutputFile(part, QIODevice::Truncate);
    // account.argument() stays first: the client tools accept an option naming a defaults file
    // only there. --single-transaction reads InnoDB tables from one snapshot without locking out
    // other users, --verbose produces the lines that readErr counts, and "--" keeps a database
    // name that starts with a dash from being read as an option.
    p.start(program, {account.argument(), QStringLiteral("--single-transaction"), QStringLiteral("--routines"),
                      QStringLiteral("--triggers"), QStringLiteral("--hex-blob"), QStringLiteral("--quote-names"),
                      QStringLiteral("--skip-add-locks"), QStringLiteral("--verbose"),
                      QStringLiteral("--default-character-set=utf8mb4"), QStringLiteral("--"), s.database});
    if (!p.waitForStarted()) throw Error(QStringLiteral("Program %1 tidak dapat dijalankan.").arg(program));
    int done = 0;
    QByteArray errors, line;
    // Standard error arrives in arbitrary pieces, so an unfinished line stays in line until a
    // later call brings its newline.
    const auto readErr = [&] {
        for (char c : p.readAllStandardError()) {
            if (c != '\n') { line += c; continue; }
            // --verbose names each object as it starts: the one before is complete.
            if (line.startsWith("-- Retrieving table structure") || line.startsWith("-- Retrieving view structure") ||
                line.startsWith("-- Dumping routines")) {
                // With total 10, the fourth name arrives while done is 3 and reports 30 percent.
                // The min keeps the figure at 100 or less if the tool names more objects than were
                // counted.
                if (progress && done > 0) progress(100.0 * std::min(done, total) / total);
                ++done;
            } else if (!line.startsWith("-- ")) {
                // Anything but the "-- " chatter is kept as the message for a failed run; after a
                // successful one it is not used.
                errors += line + '\n';
            }
            line.clear();
        }
    };
    // Takes what has arrived so far, so a large dump does not pile up in QProcess's memory.
    // Without compression the output bypasses the program and there is nothing to take.
    const auto readOut = [&] {
        if (!z) return;
        QByteArray chunk = p.readAllStandardOutput();
        if (chunk.isEmpty()) return;
        z->write(chunk, false);
    };
    // waitForFinished reads both pipes while it waits.
    while (!p.waitForFinished(20) && p.state() != QProcess::NotRunning) {
        // Reached about every 20 ms while the tool runs. Progress 0 is repeated until the first
        // object is named, so the caller is still called during a slow start.
        readOut();
        readErr();
        if (progress && done == 0) progress(0);
    }
    // Output that came between the last round and the end of the process is still buffered; it
    // must go in before the stream is closed.
    readOut();
    readErr();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        // cancelWriting() discards the temporary data, so a backup already at path stays as it
        // was.
        if (compress) out.cancelWriting();
        else QFile::remove(part);
        QString msg = QString::fromUtf8(errors).trimmed();
        throw Error(msg.isEmpty() ? QStringLiteral("Backup gagal (kode %1).").arg(p.exitCode()) : msg);
    }
    if (z) {
        // Ends the zlib stream before the commit; without its end copyAndCheck() would reject the
        // file as incomplete.
        z->write({}, true);
        if (!out.commit()) throw Error(QStringLiteral("File %1 tidak dapat ditulis: %2").arg(path, out.errorString()));
    } else if ((QFile::exists(path) && !QFile::remove(path)) || !QFile::rename(part, path)) {
        QFile::remove(part);
        throw Error(QStringLiteral("File %1 tidak dapat ditulis.").arg(path));
    }
    QFile::setPermissions(path, ownerOnly);
    if (progress) progress(100.0);
}

namespace {
// Copies the file's script text (inflated when it is a zlib stream) into an
// owner-only temporary file, checking every statement on the way.
void copyAndCheck(const QString &path, QTemporaryFile &copy, QSet<QString> databases, const RestoreOptions &o) {
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("File %1 tidak dapat dibaca: %2").arg(path, in.errorString()));
    QString refusal;
    // Only the first refusal is kept, and it is thrown after the whole file was read. An error in
    // reading, inflating or size therefore comes up before a refusal does.
    SqlScript::Splitter splitter([&](const QByteArray &st) {
        if (!refusal.isEmpty()) return;
        SqlScript::Checked c = SqlScript::check(st, databases);
        if (!c.refusal.isEmpty()) refusal = c.refusal;
    });
    qint64 total = 0;
    // Takes each piece of script text, already inflated. The limit thus counts the real script
    // size, not the file's, and stops a small file that expands enormously; exactly maxScriptBytes
    // still passes.
    const auto take = [&](const char *data, qint64 n) {
        total += n;
        if (total > o.maxScriptBytes)
            throw Error(QStringLiteral("Isi file melebihi batas %1 byte; restore dibatalkan.").arg(o.maxScriptBytes));
        if (copy.write(data, n) != n)
            throw Error(QStringLiteral("File sementara tidak dapat ditulis: %1").arg(copy.errorString()));
        splitter.feed(data, n);
    };
    // peek() leaves the bytes to be read again. A zlib header has 8 in the low four bits of its
    // first byte and, read as one big-endian number, divides by 31: 0x78 0x9C is 30876 = 31 * 996.
    // A script starting with "--" (0x2D) fails the first test and is read as plain text.
    QByteArray head = in.peek(2);
    const bool zlib = head.size() == 2 && (uchar(head[0]) & 0x0F) == 8 &&
                      ((uchar(head[0]) << 8) | uchar(head[1])) % 31 == 0;
    if (zlib) {
        z_stream z{};
        if (inflateInit(&z) != Z_OK) throw Error(QStringLiteral("zlib tidak dapat dipakai."));
        std::vector<char> inBuf(kChunk), outBuf(4 * kChunk);
        int rc = Z_OK;
        try {
            while (rc != Z_STREAM_END) {
                qint64 n = in.read(inBuf.data(), kChunk);
                if (n <= 0) break;
                z.next_in = reinterpret_cast<Bytef *>(inBuf.data());
                z.avail_in = uInt(n);
                // One input chunk can inflate to far more than the output buffer holds, so the
                // buffer is emptied through take() and offered again until the chunk is used up.
                // Bytes after the end of the stream are ignored.
                while (z.avail_in > 0 && rc != Z_STREAM_END) {
                    z.next_out = reinterpret_cast<Bytef *>(outBuf.data());
                    z.avail_out = uInt(outBuf.size());
                    rc = inflate(&z, Z_NO_FLUSH);
                    if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR)
                        throw Error(QStringLiteral("File terkompresi rusak: %1")
                                        .arg(QString::fromLatin1(z.msg ? z.msg : "zlib")));
                    take(outBuf.data(), qint64(outBuf.size() - z.avail_out));
                }
            }
        } catch (...) {
            // z_stream has no destructor, and take() may throw from inside the loop.
            inflateEnd(&z);
            throw;
        }
        inflateEnd(&z);
        // The input ran out before the stream's end mark: a truncated file.
        if (rc != Z_STREAM_END) throw Error(QStringLiteral("File terkompresi tidak lengkap."));
    } else {
        std::vector<char> buf(kChunk);
        for (qint64 n; (n = in.read(buf.data(), kChunk)) > 0;) take(buf.data(), n);
    }
    splitter.finish();
    // Buffered data must reach the file now, so that a full disk shows up before anything is
    // restored.
    if (!copy.flush()) throw Error(QStringLiteral("File sementara tidak dapat ditulis."));
    if (!refusal.isEmpty())
        throw Error(QStringLiteral("File ini bukan backup satu database (berisi \"%1\"); tidak ada yang dijalankan.")
                        .arg(refusal));
}

// Sends one script statement as plain text, with no bound values. The error keeps only the first
// 300 characters, as one INSERT of a dump can be very long; a code that is not a number becomes 0,
// DbError's "not known".
void run(QSqlDatabase db, const QByteArray &statement) {
    QSqlQuery q(db);
    // The program's own account restores what another account (the one that
    // made the schema) created.
    const QString sql = SqlScript::definerSendiri(SqlScript::toText(statement));
    if (!q.exec(sql)) throw DbError(q.lastError().text(), sql.left(300), q.lastError().nativeErrorCode().toInt());
}

// The first column of every row as text; an empty list when there are no rows.
QStringList column(QSqlDatabase db, const QString &sql, const QVariantList &params = {}) {
    QStringList r;
    QSqlQuery q = Db::exec(db, sql, params);
    while (q.next()) r << q.value(0).toString();
    return r;
}

// A connection like db's, to another database, with the program's session.
class Clone {
public:
    Clone(QSqlDatabase db, const QString &database) {
        // A random name keeps two clones apart in Qt's global list of connections.
        name_ = QStringLiteral("restore-%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        {
            QSqlDatabase c = QSqlDatabase::cloneDatabase(db, name_);
            c.setDatabaseName(database);
            if (!c.open()) {
                QString e = c.lastError().text();
                // Qt wants no handle left on a connection when it is removed, so c is emptied
                // first.
                c = {};
                QSqlDatabase::removeDatabase(name_);
                throw Error(e);
            }
            Db::prepareSession(c);
        }
    }
    // Queries made on this connection must be gone by now; run() keeps its own local for that
    // reason.
    ~Clone() {
        QSqlDatabase::database(name_, false).close();
        QSqlDatabase::removeDatabase(name_);
    }
    QSqlDatabase db() const { return QSqlDatabase::database(name_, false); }
private:
    QString name_;
};
}  // namespace

// Throws when the file or a step fails. Up to and including the RENAME TABLE a database error
// means the live tables are as before; after it they are the backup's.
void restore(QSqlDatabase db, const QString &path, const Progress &progress, const RestoreOptions &o) {
    const QString live = db.databaseName();
    QSet<QString> databases;
    // Lower case, as the set that SqlScript::check() receives with each statement.
    for (const QString &d : column(db, QStringLiteral("SELECT SCHEMA_NAME FROM information_schema.SCHEMATA")))
        databases.insert(d.toLower());

    QTemporaryFile copy(QDir::tempPath() + QStringLiteral("/koperasi-restore-XXXXXX.sql"));
    if (!copy.open()) throw Error(QStringLiteral("File sementara tidak dapat dibuat."));
    copy.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    copyAndCheck(path, copy, databases, o);
    // Called once the whole file has passed and before the first change on the server.
    if (o.checked) o.checked();

    const QString scratch = QStringLiteral("kop_restore_%1")
                                .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
    // The scratch database takes over the live one's defaults, so tables that name no character
    // set or collation are created as they would be there.
    QSqlQuery cs = Db::exec(db, QStringLiteral("SELECT DEFAULT_CHARACTER_SET_NAME, DEFAULT_COLLATION_NAME "
                                               "FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = ?"),
                            {live});
    cs.next();
    Db::exec(db, QStringLiteral("CREATE DATABASE %1 CHARACTER SET %2 COLLATE %3")
                     .arg(ident(scratch), ident(cs.value(0).toString()), ident(cs.value(1).toString())));
    // Drops the scratch database on every way out. After a successful swap its base tables have
    // moved and only the leftovers, such as views, go with it. It uses a bare QSqlQuery because a
    // destructor must not throw, as Db::exec() would.
    struct DropScratch {
        QSqlDatabase db;
        QString name;
        ~DropScratch() {
            QSqlQuery q(db);
            q.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(ident(name)));
        }
    } dropScratch{db, scratch};

    std::vector<QByteArray> objects;  // replayed again on the live database after the swap
    try {
        Clone target(db, scratch);
        const qint64 size = copy.size();
        // Checking left the position at the end of the copy.
        copy.seek(0);
        SqlScript::Splitter splitter([&](const QByteArray &st) {
            SqlScript::Kind k = SqlScript::check(st, databases).kind;
            // These statements run here as well as later, so one that fails is normally found
            // while the live database is still untouched.
            if (k != SqlScript::Kind::Table) objects.push_back(st);
            run(target.db(), st);
        });
        std::vector<char> buf(kChunk);
        qint64 readSoFar = 0;
        for (qint64 n; (n = copy.read(buf.data(), kChunk)) > 0;) {
            splitter.feed(buf.data(), n);
            readSoFar += n;
            // Replay fills the first 99 percent: 50 MiB of 200 gives 24.75. The rest is left for
            // the swap.
            if (progress) progress(size > 0 ? 99.0 * readSoFar / size : 99.0);
        }
        splitter.finish();
    } catch (const DbError &e) {
        throw Error(QStringLiteral("%1\nDatabase %2 tidak diubah.").arg(e.message(), live));
    }

    // Triggers cannot move to another database with their tables: they are
    // recreated from the script after the swap.
    for (const QString &t : column(db, QStringLiteral("SELECT TRIGGER_NAME FROM information_schema.TRIGGERS "
                                                      "WHERE TRIGGER_SCHEMA = ?"), {scratch}))
        Db::exec(db, QStringLiteral("DROP TRIGGER %1.%2").arg(ident(scratch), ident(t)));
    // Base tables only: views are not moved but made again from objects.
    const QStringList tables = column(db, QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES "
                                                         "WHERE TABLE_SCHEMA = ? AND TABLE_TYPE = 'BASE TABLE'"),
                                      {scratch});
    QSet<QString> liveTables;
    for (const QString &t : column(db, QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES "
                                                      "WHERE TABLE_SCHEMA = ? AND TABLE_TYPE = 'BASE TABLE'"),
                                   {live}))
        liveTables.insert(t.toLower());
    // One RENAME TABLE: every table of the backup takes its place at once;
    // the old ones step aside under a scratch name and are dropped after.
    QStringList moves, old;
    // Tables that exist only in the live database are in neither list and stay as they are.
    for (int i = 0; i < tables.size(); ++i) {
        const QString &t = tables[i];
        if (liveTables.contains(t.toLower())) {
            // For table 3 and a scratch name ending in 9f0c12ab this is kop_old_3_9f0c12ab. It
            // does not contain the table's name, so a long one cannot push it over the server's 64
            // characters.
            const QString aside = QStringLiteral("kop_old_%1_%2").arg(i).arg(scratch.right(8));
            moves << QStringLiteral("%1.%2 TO %1.%3").arg(ident(live), ident(t), ident(aside));
            old << aside;
        }
        // Must follow the step-aside entry of the same table: the server renames from left to
        // right, and the live name has to be free by then.
        moves << QStringLiteral("%1.%2 TO %3.%2").arg(ident(scratch), ident(t), ident(live));
    }
    // Views of the live database that the backup holds as tables would block the swap.
    try {
        // A failed RENAME TABLE leaves all names as they were, which the message below relies on.
        // An empty list would make an invalid statement.
        if (!moves.isEmpty()) Db::exec(db, QStringLiteral("RENAME TABLE ") + moves.join(QStringLiteral(", ")));
    } catch (const DbError &e) {
        throw Error(QStringLiteral("%1\nDatabase %2 tidak diubah.").arg(e.message(), live));
    }
    try {
        // A connection of its own, so that switching off the foreign key checks ends with it and
        // db's session keeps them.
        Clone target(db, live);
        run(target.db(), "SET FOREIGN_KEY_CHECKS = 0");
        // The old tables go before the replay: trigger names are unique within a database, and
        // dropping a table drops its triggers, which frees their names. With the checks off, the
        // order of the drops does not matter even where the tables refer to each other.
        for (const QString &t : old) Db::exec(target.db(), QStringLiteral("DROP TABLE %1").arg(ident(t)));
        for (const QByteArray &st : objects) run(target.db(), st);
    } catch (const DbError &e) {
        // The swap is already done here, so the message says the tables are restored and only the
        // other objects failed.
        throw Error(QStringLiteral("Tabel sudah dikembalikan, tetapi view, trigger atau routine gagal dibuat: %1")
                        .arg(e.message()));
    }
    if (progress) progress(100.0);
}
}  // namespace Dump
