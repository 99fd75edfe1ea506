#pragma once
// Small helpers the loan rules' files share. No widgets here.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include "app/Umum.h"
#include "platform/Db.h"
#include "loans/TransaksiPinjaman.h"

namespace PinjamanDetail {
inline const QString kFormatTgl = QStringLiteral("dd/MM/yyyy");
inline const Currency kNol;

// A DATE or DATETIME column as a date; NULL and the zero date are invalid.
inline QDate tanggalDari(const QVariant &v) {
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    return QDate::fromString(v.toString().left(10), QStringLiteral("yyyy-MM-dd"));
}
// The schedule's empty values are NULL.
inline QVariant teksAtauNull(const QString &s) { return s.isEmpty() ? QVariant() : QVariant(s); }
inline QVariant tglAtauNull(const QDate &d) { return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant(); }

inline PenolakanPinjaman tolak(const QString &pesan, FokusPinjaman f) { return {pesan, f}; }
// The description of a fee voucher: the two texts of the settings around
// the product's journal kind.
inline QString keteranganBiaya(QSqlDatabase db, const char *sub1, const char *sub2, const RekeningPinjaman &rek) {
    QSqlQuery t = Db::exec(db, QStringLiteral("SELECT subgroups, nilaichar FROM tm_setupall WHERE `groups` = 'KetJurnal'"
                                              " AND subgroups IN (?, ?)"),
                           {QLatin1String(sub1), QLatin1String(sub2)});
    QString t1, t2;
    while (t.next()) (t.value(0).toString() == QLatin1String(sub1) ? t1 : t2) = t.value(1).toString();
    return t1 + ' ' + HurufBesarAwal(rek.produk.autoJurnal) + t2 + ' ' + rek.norek + QStringLiteral(" a.n ") + rek.nama;
}
}  // namespace PinjamanDetail
