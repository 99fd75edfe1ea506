#include "platform/Trigram.h"
#include "platform/Db.h"
#include <QSqlQuery>
#include <QSqlRecord>

namespace Trigram {

QStringList pieces(const QString &text) {
    const QList<uint> cp = text.toUcs4();
    QStringList out;
    for (qsizetype i = 0; i + Length <= cp.size(); ++i) {
        const QString p = QString::fromUcs4(reinterpret_cast<const char32_t *>(cp.constData() + i), Length);
        if (!out.contains(p)) out << p;
    }
    return out;
}

QString rarest(QSqlDatabase db, const QString &table, const QString &text) {
    QStringList all = pieces(text);
    if (all.size() <= 1) return all.value(0);
    // A long text has many pieces; a few spread over it find a rare one
    // just as well, and keep the estimate one short statement.
    constexpr int MaxProbes = 12;
    QStringList probe;
    if (all.size() <= MaxProbes) {
        probe = all;
    } else {
        for (int i = 0; i < MaxProbes; ++i) probe << all[qsizetype(i) * (all.size() - 1) / (MaxProbes - 1)];
        probe.removeDuplicates();
    }
    // The plan of one query per piece: the optimizer's row estimate of each
    // piece's range of the key (two index dives, no rows read).
    QStringList parts;
    QVariantList values;
    for (const QString &p : probe) {
        parts << QStringLiteral("SELECT 1 FROM %1 WHERE trigram = ?").arg(table);
        values << p;
    }
    QSqlQuery q = Db::exec(db, QStringLiteral("EXPLAIN ") + parts.join(QStringLiteral(" UNION ALL ")), values);
    const int idCol = q.record().indexOf(QStringLiteral("id"));
    const int rowsCol = q.record().indexOf(QStringLiteral("rows"));
    QString best = probe.first();
    qint64 fewest = -1;
    while (q.next()) {
        const int id = q.value(idCol).toInt();   // 1.. in the order of the parts
        if (id < 1 || id > probe.size() || q.value(rowsCol).isNull()) continue;
        const qint64 n = q.value(rowsCol).toLongLong();
        if (fewest < 0 || n < fewest) {
            fewest = n;
            best = probe[id - 1];
        }
    }
    return best;
}

}  // namespace Trigram
