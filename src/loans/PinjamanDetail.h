#pragma once
// Small helpers the loan rules' files share. No widgets here.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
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
}  // namespace PinjamanDetail
