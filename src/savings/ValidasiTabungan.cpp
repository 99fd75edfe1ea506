/*
 * Builds one savings movement as a single block of bytes, with set-up codes, three text lines and
 * a form feed, and sends it in one write once the printer has opened.
 */
#include "savings/ValidasiTabungan.h"
#include "app/Umum.h"
#include "platform/TextPrinter.h"

namespace ValidasiTabungan {

QByteArray setelanPrinter() {
    using namespace EscP;
    return lineSpacing6Lpi() + proportionalOff() + nearLetterQualityOn() + typefaceRoman() + pitch12Cpi()
         + doubleWidth(false) + condensedOn() + absolutePosition(288) + boldOff() + doubleStrikeOff()
         + underlineOff() + italicOff() + superSubscriptOff() + superSubscriptOff();
}

QByteArray isi(const DataValidasi &d) {
    const QByteArray crlf = TextPrinter::lineEnd();
    const QString margin(6, ' ');
    // The set-up bytes share the first line, so the three line ends in a row put the time on the
    // fourth line.
    QByteArray out = setelanPrinter() + crlf;
    out += crlf;
    out += crlf;
    out += TextPrinter::encode(margin + d.waktu) + crlf;
    out += TextPrinter::encode(margin + d.norek + QStringLiteral(" - ") + d.nama) + crlf;
    out += TextPrinter::encode(margin + IsiSpasiKanan(d.sandi, 10) + QString(3, ' ') + FormatUang(1, d.jumlah)) + crlf;
    out += EscP::formFeed() + crlf;
    return out;
}

bool cetak(const DataValidasi &d, const QString &printer, const QString &folder) {
    TextPrinter p;
    if (!p.open(printer, folder)) return false;
    p.write(isi(d));
    p.close();
    return true;
}

}  // namespace ValidasiTabungan
