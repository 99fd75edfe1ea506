#pragma once
// What every report window shares: the company heading and the signature
// block, the period line, the layout file rules, the "&Design" right, the
// preview and export.
//
//   rpt::Report ppReport1;
//   Laporan::muatLayout(ppReport1, "LapNeraca", builtInLayout());   // FormShow
//   btnDesign->setVisible(Laporan::bolehDesain());
//   ...
//   Laporan::CetakGuard guard(btnCetak);           // disabled until the preview closes
//   Laporan::isiKop(ppReport1);
//   Laporan::isiTandaTangan(ppReport1, tanggal, "JbtNeraca", "NmNeraca");
//   ppReport1.setLabel("ppTanggal", Laporan::periode(awal, akhir));
//   ppReport1.setData(rows);
//   Laporan::pratinjau(this, ppReport1);
#include <QDate>
#include <QHash>
#include <QPointer>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include "platform/report/Report.h"

class QAbstractButton;
class QWidget;

namespace Laporan {

// The names the heading and signature labels carry in the layouts (both
// the page bases' "lbl" and the report windows' "pp" names; a name the
// layout lacks is skipped).
QStringList labelPerusahaan();   // lblGroupPT, ppGroupPT
QStringList labelAlamat();       // lblNamaPT, ppNamaPT
QStringList labelKota();         // lblAlamat, ppAlamat, lblAlamatPT
QStringList labelKotaTdTgn();    // lblKota_tdtgn, ppKota_tdtgn
QStringList labelJabatanTdTgn(); // lblJabatan_tdtgn, ppJabatan_tdtgn
QStringList labelNamaTdTgn();    // lblNama_tdtgn, ppNama_tdtgn

// The three heading lines of the session: NamaPerusahaan, AlamatKantor and
// KotaTdTgn, into the usual labels, or into the three names given.
void isiKop(rpt::Report &report, const QStringList &names = {});

// Columns of the configuration record mkonfigurasi that the database has
// (names as the server spells them).
QStringList kolomKonfigurasi();
// Values of the configuration record (idKonfigurasi = 1) for the columns
// named; a name that is no column of mkonfigurasi gives empty text. Keys
// are the names as given.
QHash<QString, QString> bacaKonfigurasi(const QStringList &columns);

struct TandaTangan {
    QString kota;      // Kotatdtgn of the configuration record
    QString jabatan;   // the report's title column
    QString nama;      // the report's name column
};
TandaTangan bacaTandaTangan(const QString &kolomJabatan, const QString &kolomNama);
// "Kota, 21 Desember 2026".
QString tempatTanggal(const QString &kota, const QDate &tanggal, const QString &format = QStringLiteral("dd mmmm yyyy"));
// The signature block: place and date, the signatory's title and name from
// the pair of configuration columns the report names. trimmed strips the
// three texts (the reports that trim them say so).
void isiTandaTangan(rpt::Report &report, const QDate &tanggal, const QString &kolomJabatan,
                    const QString &kolomNama, const QString &formatTanggal = QStringLiteral("dd mmmm yyyy"),
                    bool trimmed = false);
void isiTandaTangan(rpt::Report &report, const QString &kotaTanggal, const QString &jabatan, const QString &nama);

// "Tanggal 01-12-2026 s/d 21-12-2026".
QString periode(const QDate &awal, const QDate &akhir);

// "&Design": superusers only, unless the report offers it to every user.
bool bolehDesain(bool semuaUser = false);

// The optional layout file (the start folder's "report" folder) in place of
// the built-in layout. A file that cannot be read is reported and the
// built-in layout prints. Returns whether the file's layout was taken.
bool muatLayout(rpt::Report &report, const QString &nama, const rpt::Layout &bawaan);
// The required layout file (the program folder's "Report" folder). Missing
// or unreadable: the message is shown and false returned; nothing prints.
bool muatLayoutWajib(rpt::Report &report, const QString &nama);

// A layout shipped in the program folder's "Report" folder, replaced by a
// copy in the start folder's "report" folder when present (one that cannot
// be read is reported and the shipped layout prints). Without the shipped
// file: the message is shown and false returned; nothing prints.
bool muatLayoutTerpasang(rpt::Report &report, const QString &nama);
// Before a print: true when the report has its layout, else tries the
// shipped one again (its message shown again when it is still missing).
bool layoutSiap(rpt::Report &report, const QString &nama);

// Opens the layout editor on the report (checks the right again). Saves go
// to the file of the rule the layout follows.
void desain(QWidget *parent, rpt::Report &report, bool wajib = false, bool semuaUser = false);

// The rows of a statement (values bound), for a report's data; on the data
// module's connection unless another is given.
std::shared_ptr<rpt::MemoryRowSource> bacaData(const QString &sql, const QVariantList &params = {},
                                               QSqlDatabase db = QSqlDatabase());

// Renders and shows the preview (maximised, 100 %).
int pratinjau(QWidget *parent, rpt::Report &report);

// Disables a print button while a report is built and shown, and enables it
// again however the print ends.
class CetakGuard {
public:
    explicit CetakGuard(QAbstractButton *button);
    ~CetakGuard();
    CetakGuard(const CetakGuard &) = delete;
    CetakGuard &operator=(const CetakGuard &) = delete;
private:
    QPointer<QAbstractButton> button_;
};

}  // namespace Laporan
