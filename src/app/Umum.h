#pragma once
// Routines shared by every window: SQL literals, amount display and words,
// rounding to a unit, fixed-width text layout, the workstation address and
// the configuration password. (The statement and the user log on the data
// module's connection, ExecQuery and CatatLogUser, are in app/dm.h.)
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include "platform/Currency.h"
#include "platform/Db.h"

// An amount as SQL number text with "." as decimal point: 1500, 1234.5, -2.25.
QString AngkaSQL(const Currency &value);

enum class TglKind { None = 0, DateTime = 1, Date = 2, Both = 3 };
// A quoted SQL literal: 'yyyy-mm-dd hh:nn:ss' or (with Date) 'yyyy-mm-dd'.
QString TglSQL(TglKind kinds, const QDateTime &value);
inline QString TglSQL(TglKind kinds, const QDate &value) { return TglSQL(kinds, QDateTime(value, QTime(0, 0))); }

// "#,##0.00;(#,##0.00)" with "," as decimal and "." as thousands separator;
// zero is "-  " in mode 1 and empty in mode 0.
QString FormatUang(int mode, const Currency &value);
// The display mask "#,##0.00;(#,##0.00)" without the zero rule.
QString FormatAngka(const Currency &value, int decimals = 2, bool parentheses = true);

// An amount in Indonesian words, blanks exactly as the words are joined.
QString Terbilang(double value);
// The whole units of an amount in words (the fraction is dropped).
QString Terbilang(const Currency &value);
QString KataAngka(double value);
double BagiBulat(double value, double divisor);
double SisaBagi(double value, double divisor);

// Rounds to the rounding unit (callers pass 50).
Currency Pembulatan(const Currency &value, const Currency &unit);

QString HurufBesarAwal(const QString &text);
QString HapusSpasiKanan(const QString &text);
QString IsiSpasiKanan(const QString &text, int width);
QString RataTengah(const QString &text, int width);
// Text wrapped into four lines of width characters each, joined.
QString PecahBaris(const QString &text, int width);

// The workstation's host name and first non-loopback IPv4 address.
bool AmbilIPLokal(QString &hostName, QString &ip, QString &message);

// Deciphers a configuration password value. *valid is false when the text
// is not Base64.
QByteArray DekripString(const QByteArray &passPhrase, const QString &text, bool *valid = nullptr);

// Indonesian month names for the report date formats.
QString NamaBulan(int month);
QString NamaBulanPendek(int month);
// The original's date formats: "dd/mm/yyyy", "dd mmmm yyyy", "d mmm yyyy",
// "mmmm yyyy", "dd-mm-yyyy", "yyyy-mm-dd" ... with Indonesian month names.
QString FormatTanggal(const QDate &d, const QString &format);
