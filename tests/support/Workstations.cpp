#include "support/Workstations.h"
#include <QThread>
#include "support/TestDb.h"

namespace Workstations {

void bersamaan(const std::function<void(int, QSqlDatabase)> &work) {
    TestDb::settings();
    auto station = [&work](int i) {
        const QString name = QStringLiteral("ws%1").arg(i);
        {
            QSqlDatabase db = TestDb::connection(name);
            work(i, db);
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    };
    QThread *t0 = QThread::create(station, 0), *t1 = QThread::create(station, 1);
    t0->start();
    t1->start();
    t0->wait();
    t1->wait();
    delete t0;
    delete t1;
}

}  // namespace Workstations
