#pragma once
// Display masks of the reports, Indonesian style: "," is the decimal point
// and "." groups the thousands.
//   numbers  "#,##0.00;(#,##0.00)"  "#,##0"  "#,0;-#,0"  "#,0;(#,0)"  "#,##0.00;(#,##0.00);-  "
//            sections positive;negative;zero, "0" a digit, "#" an optional
//            digit, "," in the whole part turns grouping on, text in quotes
//            or any other character is copied
//   dates    "dd/mm/yyyy"  "dd mmmm yyyy"  "d mmm yyyy"  "MMMM, YYYY"  "d" ...
//            (platform/DateFormat.h)
// Amounts are rounded half to even, as FormatUang does.
#include <QString>
#include <QVariant>
#include <optional>
#include "platform/Currency.h"

namespace rpt {

// A value as an exact number: Currency, integers, doubles (rounded at
// 1/10000) and number text such as a DECIMAL column read as text ("1500.2500").
// Text that is not a plain number (already formatted amounts) gives nothing.
std::optional<Currency> toNumber(const QVariant &v);
// A value as a date: QDate, QDateTime or "yyyy-mm-dd[ hh:mm:ss]" text.
std::optional<QDateTime> toDateTime(const QVariant &v);

QString formatNumber(const Currency &value, const QString &mask);
// The value as the mask shows it. Without a mask, or when the value does not
// fit the mask (text under a number mask), the value's own text; dates
// without a mask as "dd/mm/yyyy". Null gives empty text.
QString formatValue(const QVariant &v, const QString &mask);

}  // namespace rpt
