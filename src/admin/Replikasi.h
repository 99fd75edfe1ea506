#pragma once
// The rules of "Proses Replikasi" (TFProsesReplikasi): one-way copy of the
// rows still flagged '0' from a source database to a target, per control
// row of mReplikasi_m, with the columns that mreplikasi_d names. No widgets
// here.
//
// Every name read from the control rows is checked against both schemas
// before use, and every value is bound. The source row is flagged '1' only
// while its keydate still holds the value copied, so a row changed during
// the run keeps '0' and goes with the next run.
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

namespace Replikasi {

struct Kunci {
    QString nama;
    QString type;  // 'D' date, else compared as text
};

struct Kontrol {
    int idmreplikasi = 0;
    QString NamaTabel, Keterangan, NamaFieldFilter, IsiFieldFilter;
    Kunci key[3];
    QString keydate;
};

struct Hasil {
    int insert = 0;
    int update = 0;
    QStringList masalah;  // keys that matched more than one row (not flagged)
};

class Error : public std::runtime_error {
public:
    explicit Error(const QString &m) : std::runtime_error(m.toStdString()), message_(m) {}
    const QString &message() const { return message_; }
private:
    QString message_;
};

// The control rows with statusproses '1', in idmreplikasi order.
QList<Kontrol> muatKontrol(QSqlDatabase program);

// Copies one control row's table. progress(i, n) per source row. Throws
// Error for a name that is not in both schemas, DbError from the server.
Hasil proses(QSqlDatabase source, QSqlDatabase target, const Kontrol &k,
             const std::function<void(int, int)> &progress = {});

// How a value is written for a mreplikasi_d type: the bound value, or an
// invalid QVariant for a type the program does not know (left out).
QVariant nilai(const QVariant &v, const QString &type);
// A keydate as "yyyymmddhhmmss" (empty for the zero date).
QString waktu(const QVariant &v);
}
