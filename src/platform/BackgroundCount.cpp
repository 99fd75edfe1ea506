#include "platform/BackgroundCount.h"
#include <QAtomicInteger>
#include <QMetaObject>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QThread>
#include <QTimer>
#include "platform/Db.h"

namespace {
// How often (every 10 ms) a count still opening its tables is looked at
// again before it is left to end by itself.
constexpr int kStopTries = 100;
}  // namespace

// Lives in the count's thread and owns its connection there (a Qt SQL
// connection is used only by the thread that opened it).
class BackgroundCountWorker : public QObject {
    Q_OBJECT
public:
    QAtomicInteger<qint64> connectionId{0};   // the server's id of our connection
    QAtomicInt running{0};                    // serial of the count on the server
    QAtomicInt wanted{0};                     // serial of the count still awaited

    void run(int serial, const QString &like, const QString &sql, const QVariantList &params) {
        qint64 rows = -1;
        QString error;
        try {
            open(like);
            running.storeRelease(serial);
            // Stopped before it began (a short first page is every row):
            // the server is spared the count.
            if (wanted.loadAcquire() != serial) {
                running.storeRelease(0);
                emit done(serial, -1, {});
                return;
            }
            rows = Db::scalar(QSqlDatabase::database(name_, false), sql, params).toLongLong();
        } catch (const DbError &e) {
            error = e.message();
        }
        running.storeRelease(0);
        emit done(serial, rows, error);
    }

    void closeConnection() {
        if (name_.isEmpty()) return;
        QSqlDatabase::database(name_, false).close();
        QSqlDatabase::removeDatabase(name_);
        name_.clear();
    }

signals:
    void done(int serial, qint64 rows, const QString &error);

private:
    void open(const QString &like) {
        if (!name_.isEmpty() && QSqlDatabase::database(name_, false).isOpen()) return;
        static QAtomicInt serial;
        name_ = QStringLiteral("count-%1").arg(serial.fetchAndAddRelaxed(1));
        // The name overload of cloneDatabase may be called from any thread.
        QSqlDatabase db = QSqlDatabase::cloneDatabase(like, name_);
        db.setNumericalPrecisionPolicy(QSql::HighPrecision);
        if (!db.open()) {
            QString e = db.lastError().text();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name_);
            name_.clear();
            throw DbError(e);
        }
        Db::prepareSession(db);
        connectionId.storeRelease(Db::scalar(db, QStringLiteral("SELECT CONNECTION_ID()")).toLongLong());
    }
    QString name_;
};

BackgroundCount::BackgroundCount(QObject *parent) : QObject(parent) {
    thread_ = new QThread(this);
    worker_ = new BackgroundCountWorker;
    worker_->moveToThread(thread_);
    connect(worker_, &BackgroundCountWorker::done, this, &BackgroundCount::finished, Qt::QueuedConnection);
    thread_->start();
}

BackgroundCount::~BackgroundCount() {
    cancel();
    // The connection closes once its count has ended: one still opening its
    // tables is stopped as soon as it may be.
    for (int i = 0; i < kStopTries; ++i) {
        const int running = worker_->running.loadAcquire();
        if (!running || tryStop(running)) break;
        QThread::msleep(10);
    }
    QMetaObject::invokeMethod(worker_, [w = worker_] { w->closeConnection(); }, Qt::BlockingQueuedConnection);
    thread_->quit();
    thread_->wait();
    delete worker_;
}

int BackgroundCount::start(QSqlDatabase db, const QString &countSql, const QVariantList &params) {
    cancel();
    killer_ = db;
    const int serial = ++serial_;
    pending_ = serial;
    worker_->wanted.storeRelease(serial);
    const QString like = db.connectionName();
    QMetaObject::invokeMethod(worker_, [w = worker_, serial, like, countSql, params] { w->run(serial, like, countSql, params); },
                              Qt::QueuedConnection);
    return serial;
}

void BackgroundCount::cancel() {
    if (!pending_) return;
    pending_ = 0;
    worker_->wanted.storeRelease(0);
    // Only a count still on the server is stopped; one not yet begun starts,
    // and its result is not reported.
    const int running = worker_->running.loadAcquire();
    if (running) stopOnServer(running, 0);
}

namespace {
// The stages a statement reaches only once its tables are open and their
// triggers read (the server's own names, compared case-folded).
bool pastOpeningTables(const QString &state) {
    static const QStringList stages = {
        QStringLiteral("sending data"),         QStringLiteral("executing"),
        QStringLiteral("statistics"),           QStringLiteral("preparing"),
        QStringLiteral("optimizing"),           QStringLiteral("creating sort index"),
        QStringLiteral("sorting result"),       QStringLiteral("creating tmp table"),
        QStringLiteral("copying to tmp table"), QStringLiteral("copying to tmp table on disk"),
        QStringLiteral("removing duplicates"),  QStringLiteral("converting heap to aria"),
        QStringLiteral("sending to client"),    QStringLiteral("user sleep")};
    return stages.contains(state.trimmed().toLower());
}
}  // namespace

bool BackgroundCount::tryStop(int serial) {
    // A statement stopped while the server opens a table and reads its
    // triggers leaves a broken copy of them in the server's table cache
    // (MariaDB 10.11), and every later write of that table, from any
    // session, fails with "Trigger ... has an error in its body". So a count
    // is stopped only once it is past that point, and by the id of the very
    // statement seen there: should it end meanwhile, nothing else is stopped.
    const qint64 id = worker_->connectionId.loadAcquire();
    if (id <= 0 || !killer_.isOpen()) return true;
    QSqlQuery q(killer_);
    q.prepare(QStringLiteral("SELECT QUERY_ID, STATE FROM information_schema.PROCESSLIST WHERE ID = ? AND COMMAND = 'Query'"));
    q.addBindValue(id);
    if (!q.exec()) return true;
    const bool seen = q.next();
    const qint64 queryId = seen ? q.value(0).toLongLong() : 0;
    const QString state = seen ? q.value(1).toString() : QString();
    q.finish();
    // Looked at after the server was asked: while `running` holds the
    // serial, the worker's connection runs no statement but that count, so
    // what the server showed was it (or nothing yet).
    if (worker_->running.loadAcquire() != serial) return true;
    if (!seen || !pastOpeningTables(state)) return false;
    QSqlQuery kill(killer_);
    kill.exec(QStringLiteral("KILL QUERY ID %1").arg(queryId));
    return true;
}

void BackgroundCount::stopOnServer(int serial, int tries) {
    if (tryStop(serial) || tries >= kStopTries) return;
    QTimer::singleShot(10, this, [this, serial, tries] { stopOnServer(serial, tries + 1); });
}

void BackgroundCount::finished(int serial, qint64 rows, const QString &error) {
    if (serial != pending_) return;   // cancelled or overtaken
    pending_ = 0;
    if (error.isEmpty()) emit counted(serial, rows);
    else emit failed(serial, error);
}

#include "BackgroundCount.moc"
