#include "platform/BackgroundCount.h"
#include <QAtomicInteger>
#include <QMetaObject>
#include <QSqlError>
#include <QThread>
#include "platform/Db.h"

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
    const qint64 id = worker_->connectionId.loadAcquire();
    if (running && id > 0 && killer_.isOpen()) {
        QSqlQuery q(killer_);
        q.exec(QStringLiteral("KILL QUERY %1").arg(id));
    }
}

void BackgroundCount::finished(int serial, qint64 rows, const QString &error) {
    if (serial != pending_) return;   // cancelled or overtaken
    pending_ = 0;
    if (error.isEmpty()) emit counted(serial, rows);
    else emit failed(serial, error);
}

#include "BackgroundCount.moc"
