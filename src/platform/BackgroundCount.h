#pragma once
// Counts the rows of a statement on a connection of its own, in a thread of
// its own, so a list shows its first page while the server still counts.
// A new count (or cancel()) stops the one running: the server is told to
// end that statement (KILL QUERY ID) once its tables are open, and its
// result, should it still come, is not reported.
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

class QThread;
class BackgroundCountWorker;

class BackgroundCount : public QObject {
    Q_OBJECT
public:
    explicit BackgroundCount(QObject *parent = nullptr);
    ~BackgroundCount() override;

    // Starts counting (one row, one column) on a connection like `db`;
    // returns the serial the result will carry. `db` is also the connection
    // that tells the server to stop a count.
    int start(QSqlDatabase db, const QString &countSql, const QVariantList &params);
    void cancel();
    // The serial of the count still awaited, 0 when none.
    int pending() const { return pending_; }

signals:
    void counted(int serial, qint64 rows);
    void failed(int serial, const QString &message);

private:
    void finished(int serial, qint64 rows, const QString &error);
    // Stops the count of that serial on the server once it may be stopped
    // (now, or looked at again later); tryStop says whether that is done.
    void stopOnServer(int serial, int tries);
    bool tryStop(int serial);

    QThread *thread_ = nullptr;
    BackgroundCountWorker *worker_ = nullptr;
    QSqlDatabase killer_;
    int serial_ = 0;
    int pending_ = 0;
};
