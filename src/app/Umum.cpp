/*
 * Turns amounts, dates and text into SQL literals, display strings and Indonesian number words,
 * looks up this computer's address and decrypts text. Nothing is stored here between calls, so the
 * functions need no order. Money and date formats come from Currency and DateFormat. Terbilang
 * splits a number with BagiBulat and SisaBagi; PecahBaris breaks text with cut and pads it with
 * IsiSpasiKanan.
 */
#include "app/Umum.h"
#include "platform/Cipher.h"
#include "platform/DateFormat.h"
#include <QHostInfo>
#include <QNetworkInterface>
#include <cmath>

QString AngkaSQL(const Currency &value) { return value.toSql(); }

// The kinds are tested as bits, and Date wins when both are set. The quotes are part of the
// result; with neither bit set it is empty, without quotes.
QString TglSQL(TglKind kinds, const QDateTime &value) {
    int k = int(kinds);
    if (k & int(TglKind::Date)) return '\'' + value.date().toString(QStringLiteral("yyyy-MM-dd")) + '\'';
    if (k & int(TglKind::DateTime)) return '\'' + value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + '\'';
    return {};
}

QString FormatAngka(const Currency &value, int decimals, bool parentheses) {
    return value.toDisplay(decimals, parentheses);
}

QString FormatUang(int mode, const Currency &value) {
    // Only a zero depends on the mode: 1 shows a dash, 0 a blank, any other mode the formatted
    // zero.
    if (value.isZero() && mode == 1) return QStringLiteral("-  ");
    if (value.isZero() && mode == 0) return {};
    return FormatAngka(value, 2, true);
}

// Truncation goes towards zero, so the remainder keeps the sign of value: -7 by 2 gives -3 and -1.
double BagiBulat(double value, double divisor) { return std::trunc(value / divisor); }
double SisaBagi(double value, double divisor) { return value - divisor * BagiBulat(value, divisor); }

// Zero, fractions and numbers outside 1 to 9 give an empty text; Terbilang relies on this to leave
// out zero digits.
QString KataAngka(double value) {
    static const char *words[] = {"", "Satu", "Dua", "Tiga", "Empat", "Lima", "Enam", "Tujuh", "Delapan", "Sembilan"};
    if (value >= 1 && value <= 9 && value == std::trunc(value)) return QString::fromLatin1(words[int(value)]);
    return {};
}

QString Terbilang(const Currency &value) {
    // The integer division drops the fraction before the amount becomes a double.
    return Terbilang(double(value.raw() / Currency::Scale));
}

// Names the highest group, then calls itself for the rest: 1250 gives "Seribu ", then "Dua Ratus "
// for 250 and "Lima Puluh " for 50. Zero, negative numbers and 1e12 or more give an empty text.
QString Terbilang(double value) {
    value = std::trunc(value);
    if (value < 10) return KataAngka(value);
    if (value < 20) {
        if (value == 11) return QStringLiteral("Sebelas");
        if (value == 10) return QStringLiteral("Sepuluh");
        return KataAngka(SisaBagi(value, 10)) + QStringLiteral(" Belas");
    }
    if (value < 100)
        return KataAngka(BagiBulat(value, 10)) + QStringLiteral(" Puluh ") + KataAngka(SisaBagi(value, 10));
    if (value < 1000) {
        double h = BagiBulat(value, 100), rest = SisaBagi(value, 100);
        if (h == 1) return QStringLiteral("Seratus ") + Terbilang(rest);
        return KataAngka(h) + QStringLiteral(" Ratus ") + Terbilang(rest);
    }
    if (value < 1e6) {
        double t = BagiBulat(value, 1000), rest = SisaBagi(value, 1000);
        if (t == 1) return QStringLiteral("Seribu ") + Terbilang(rest);
        return Terbilang(t) + QStringLiteral(" Ribu ") + Terbilang(rest);
    }
    if (value < 1e9)
        return Terbilang(BagiBulat(value, 1e6)) + QStringLiteral(" Juta ") + Terbilang(SisaBagi(value, 1e6));
    if (value < 1e12)
        return Terbilang(BagiBulat(value, 1e9)) + QStringLiteral(" Milyar ") + Terbilang(SisaBagi(value, 1e9));
    return {};
}

// The unit's text sets both the step (its length) and the wanted digit (its first). With the text
// "500" the step is 100 and the digit 5: 1234 rounds to 1200, whose digit 2 is raised to 5, giving
// 1500; 1780 rounds to 1800, whose 8 is past 5, giving 2000; 1040 gives 1000.
Currency Pembulatan(const Currency &value, const Currency &unit) {
    QString unitText = unit.toSql();
    if (unitText.startsWith('-')) unitText = unitText.mid(1);
    int L = unitText.size();
    if (L == 0 || !unitText[0].isDigit()) return value;
    int u = unitText[0].digitValue();
    // Work in whole units of 1/10000: a multiple of 10^(L-1) currency units.
    int64_t step = Currency::Scale;
    for (int i = 1; i < L; ++i) step *= 10;
    int64_t R = divRound(value.raw(), step, Currency::Rounding::HalfEven) * step;
    if (u == 1) return Currency::fromRaw(R);
    int64_t absR = R < 0 ? -R : R;
    int d = int((absR / step) % 10);
    int sign = R < 0 ? -1 : 1;
    if (d > u) {
        int64_t big = step * 10;
        // Rounds the original value, not R, so that it is not rounded twice: with the text "200",
        // 1460 gives 1000, while its R of 1500 would go on to 2000.
        return Currency::fromRaw(divRound(value.raw(), big, Currency::Rounding::HalfEven) * big);
    }
    if (d == u || d == 0) return Currency::fromRaw(R);
    // The sign moves a negative amount away from zero, as a positive one.
    return Currency::fromRaw(R + sign * (u - d) * step);
}

QString HurufBesarAwal(const QString &text) {
    QString s = text.toLower();
    if (!s.isEmpty()) s[0] = s[0].toUpper();
    return s;
}

QString HapusSpasiKanan(const QString &text) {
    int n = text.size();
    while (n > 0 && text[n - 1] == ' ') --n;
    return text.left(n);
}

QString IsiSpasiKanan(const QString &text, int width) {
    // A longer text comes back whole, not cut to width.
    if (text.size() >= width) return text;
    return text + QString(width - text.size(), ' ');
}

QString RataTengah(const QString &text, int width) {
    if (text.size() >= width) return text;
    // An odd space goes to the right: 3 characters in 8 get 2 before and 3 after.
    int before = (width - int(text.size())) / 2;
    int after = width - int(text.size()) - before;
    return QString(before, ' ') + text + QString(after, ' ');
}

namespace {
bool isBreak(QChar c) { return c == ' ' || c == ',' || c == '.'; }

// One cut of PecahBaris; positions are 1-based as the rule states them.
void cut(const QString &s, int w, QString &line, QString &rest) {
    auto at = [&](int pos) -> QChar { return pos >= 1 && pos <= s.size() ? s[pos - 1] : QChar(); };
    auto from = [&](int pos) { return pos - 1 < s.size() ? s.mid(pos - 1) : QString(); };
    QChar c = at(w + 1);
    if (w + 1 > s.size() || isBreak(c)) {
        line = s.left(w);
        // A space at the cut is swallowed, but a comma or full stop starts the next line.
        rest = (w + 1 > s.size() || c == ' ') ? from(w + 2) : from(w + 1);
        return;
    }
    // The cut would split a word, so go back to the last break, which stays on this line: "SATU
    // DUA" at width 6 gives "SATU " and "DUA".
    for (int p = w; p >= 2; --p) {
        if (isBreak(at(p))) {
            line = s.left(p);
            rest = from(p + 1);
            return;
        }
    }
    line = s.left(w);
    rest = at(1) == ' ' ? from(w + 2) : from(w + 1);
}
}  // namespace

// Returns four lines joined without separators, each padded to width, so line n starts at (n - 1)
// * width. Text beyond the fourth line is dropped.
QString PecahBaris(const QString &text, int width) {
    QString l1, l2, l3, rest;
    cut(text, width, l1, rest);
    rest = rest.left(110);
    QString s = rest;
    cut(s, width, l2, rest);
    rest = rest.left(110);
    s = rest;
    cut(s, width, l3, rest);
    QString l4 = rest.left(width);
    return IsiSpasiKanan(l1, width) + IsiSpasiKanan(l2, width) + IsiSpasiKanan(l3, width) + IsiSpasiKanan(l4, width);
}

bool AmbilIPLokal(QString &hostName, QString &ip, QString &message) {
    ip.clear();
    message.clear();
    // Filled in before the address search, so the caller has the name even when no address is
    // found.
    hostName = QHostInfo::localHostName();
    if (hostName.isEmpty()) {
        message = QStringLiteral("Nama komputer tidak dapat dibaca.");
        return false;
    }
    // The host name often resolves to 127.0.1.1 on Debian: take the first
    // address of a running interface that is not a loopback address.
    for (const QNetworkInterface &nif : QNetworkInterface::allInterfaces()) {
        if (!(nif.flags() & QNetworkInterface::IsUp) || (nif.flags() & QNetworkInterface::IsLoopBack)) continue;
        for (const QNetworkAddressEntry &e : nif.addressEntries()) {
            QHostAddress a = e.ip();
            if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback()) {
                ip = a.toString();
                return true;
            }
        }
    }
    message = QStringLiteral("Alamat IP komputer ini tidak ditemukan.");
    return false;
}

// A failure gives an empty result, as an empty plain text would; only valid, which may be null,
// tells them apart.
QByteArray DekripString(const QByteArray &passPhrase, const QString &text, bool *valid) {
    auto r = Cipher::decipher(passPhrase, text);
    if (valid) *valid = r.has_value();
    return r.value_or(QByteArray());
}

QString NamaBulan(int m) { return DateFormat::monthName(m); }

QString NamaBulanPendek(int m) { return DateFormat::shortMonthName(m); }

QString FormatTanggal(const QDate &d, const QString &format) { return DateFormat::format(d, format); }
