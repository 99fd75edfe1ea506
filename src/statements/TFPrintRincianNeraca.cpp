/*
 * Prints and exports the detailed balance sheet, the detailed profit and loss at a date, and the
 * same profit and loss for a date range. The three windows follow one pattern: a print handler
 * fetches a RincianHasil, lets siapkan set title, date and signature on a temporary page, adds the
 * result and previews it. The export handlers take another route, fetching flat account balances
 * and passing them to ekspor. Database work runs under jagaDb, and a false return ends the handler
 * before a page or an export starts.
 */
#include "statements/TFPrintRincianNeraca.h"
#include "statements/Neraca.h"
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include "app/Laporan.h"
#include "app/Umum.h"
#include "app/dm.h"
#include "ledger/LedgerUi.h"
#include "platform/Dialogs.h"
#include "platform/JagaDb.h"
#include "platform/export/Export.h"
#include "statements/TFQrRincianRL.h"

namespace {
// Title, period and signature of a detail page.
void siapkan(TFQrRincianNeraca &page, const QString &judul, const QDate &tanggal, const char *jabatan,
             const char *nama) {
    page.QRepMasterPrint.setLabel(QStringLiteral("lblJudul1"), judul);
    page.QRepMasterPrint.setLabel(QStringLiteral("lblPeriode1"),
                                  QStringLiteral("Tanggal ") + FormatTanggal(tanggal, QStringLiteral("dd-mmmm-yyyy")));
    // The two names are keys, not printed text: bacaTandaTangan looks up the signatory's title and
    // name with them. The city comes back in the same result and is joined with the report's date,
    // not with today's.
    const Laporan::TandaTangan t =
        Laporan::bacaTandaTangan(QString::fromLatin1(jabatan), QString::fromLatin1(nama));
    page.setTandaTangan(Laporan::tempatTanggal(t.kota, tanggal, QStringLiteral("dd-mmmm-yyyy")), t.jabatan, t.nama);
}
// Asks for the file and writes the balances.
void ekspor(QWidget *parent, const QList<Rincian::Ekspor> &rows, const QString &nama) {
    // The row source lives on the stack, which is enough because exportRows is called before it
    // goes out of scope. The values in addRow must keep the order of these columns.
    rpt::MemoryRowSource data(
        QStringList{QStringLiteral("kode_perk"), QStringLiteral("nama_perk"), QStringLiteral("saldo")});
    for (const Rincian::Ekspor &e : rows) data.addRow({e.kodePerk, e.namaPerk, QVariant::fromValue(e.saldo)});
    Export::exportRows(parent, data, Export::columnsOf(data), nama);
}

// The caption is a parameter because the windows differ in it: "&Export To Excel" gives the button
// the shortcut Alt+E, plain "Export To Excel" gives none. The base constructor must have created
// pnlIsi and formIsi before this is called.
QPushButton *tombolEkspor(TFMasterPrint *w, const QString &caption) {
    auto *b = LedgerUi::tombol(w->pnlIsi, QStringLiteral("XPButton1"), caption);
    w->formIsi->addRow(QString(), b);
    return b;
}
}  // namespace

TFPrintRincianNeraca::TFPrintRincianNeraca(QWidget *parent) : TFMasterPrint(parent) {
    setObjectName(QStringLiteral("FPrintRincianNeraca"));
    setWindowTitle(QStringLiteral("Cetak Rincian Neraca"));
    lblForm->setText(QStringLiteral("Cetak Rincian Neraca"));
    DBTanggal = LedgerUi::tanggal(pnlIsi, QStringLiteral("DBTanggal"), tanggalKerja());
    formIsi->addRow(QStringLiteral("Tanggal"), DBTanggal);
    XPButton1 = tombolEkspor(this, QStringLiteral("Export To Excel"));
    connect(btnCetak, &QPushButton::clicked, this, &TFPrintRincianNeraca::btnCetakClick);
    connect(XPButton1, &QPushButton::clicked, this, &TFPrintRincianNeraca::XPButton1Click);
    FormShow();
}

// Sets the picker back to the work date, so a date chosen earlier is lost when this runs again.
void TFPrintRincianNeraca::FormShow() {
    DBTanggal->setDate(tanggalKerja());
    DBTanggal->setFocus();
}

void TFPrintRincianNeraca::btnCetakClick() {
    Laporan::CetakGuard guard(btnCetak);
    const QDate tanggal = DBTanggal->date();
    bool ada = false;
    // Checks first that the year has data for the balance sheet, so that a year without it gets an
    // explanation and not an empty page. For 17 May 2024 the year asked for is 2024. The flag ada
    // needs its own test, because jagaDb returning true says that the query ran, not that it found
    // the year.
    if (!jagaDb([&] { ada = NeracaBuilder(Dmodul()->dbVyx()).adaTahun(tanggal.year()); })) return;
    if (!ada) {
        Dialogs::warning(NeracaBuilder::pesanBelumAda(tanggal.year()));
        return;
    }
    RincianHasil h;
    if (!jagaDb([&] { h = Rincian::neraca(Dmodul()->dbVyx(), tanggal); })) return;
    // An unbalanced result is a warning and not a stop: the page is still built and previewed, so
    // the user can look for the difference on it.
    if (!h.balance) Dialogs::warning(QStringLiteral("Rincian Neraca Tidak Balance ..!"));
    TFQrRincianNeraca page(this);
    siapkan(page, QStringLiteral("RINCIAN NERACA"), tanggal, "JbtNeraca", "NmNeraca");
    page.setHasil(h);
    page.Preview(this);
}

TFPrintRinRugiLaba::TFPrintRinRugiLaba(QWidget *parent) : TFMasterPrint(parent) {
    setObjectName(QStringLiteral("FPrintRinRugiLaba"));
    setWindowTitle(QStringLiteral("Cetak Rincian Laba Rugi"));
    lblForm->setText(QStringLiteral("Cetak Rincian Laba Rugi"));
    dbTanggal = LedgerUi::tanggal(pnlIsi, QStringLiteral("dbTanggal"), tanggalKerja());
    formIsi->addRow(QStringLiteral("Tanggal"), dbTanggal);
    XPButton1 = tombolEkspor(this, QStringLiteral("&Export To Excel"));
    connect(btnCetak, &QPushButton::clicked, this, &TFPrintRinRugiLaba::btnCetakClick);
    connect(XPButton1, &QPushButton::clicked, this, &TFPrintRinRugiLaba::XPButton1Click);
    FormShow();
}

void TFPrintRinRugiLaba::FormShow() {
    dbTanggal->setDate(tanggalKerja());
    dbTanggal->setFocus();
}

void TFPrintRinRugiLaba::btnCetakClick() {
    Laporan::CetakGuard guard(btnCetak);
    const QDate tanggal = dbTanggal->date();
    RincianHasil h;
    // Unlike the balance sheet, this handler does not test beforehand whether the year has data;
    // it prints what Rincian::rugiLaba returns.
    if (!jagaDb([&] { h = Rincian::rugiLaba(Dmodul()->dbVyx(), tanggal); })) return;
    TFQrRincianRL page(this);
    siapkan(page, QStringLiteral("RINCIAN LABA RUGI"), tanggal, "JbtRugiLaba", "NmRugiLaba");
    page.setHasil(h);
    page.Preview(this);
}

TFLapRugilabaperPeriode::TFLapRugilabaperPeriode(QWidget *parent) : TFMasterPrint(parent) {
    setObjectName(QStringLiteral("FLapRugilabaperPeriode"));
    setWindowTitle(QStringLiteral("Cetak Rincian Laba Rugi Per Periode"));
    lblForm->setText(QStringLiteral("Cetak Rincian Laba Rugi Per Periode"));
    auto *row = new QWidget(pnlIsi);
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    // Both dates start at the work date, so the range covers a single day until the user widens
    // it.
    dbTanggal0 = LedgerUi::tanggal(row, QStringLiteral("dbTanggal0"), tanggalKerja());
    dbTanggal = LedgerUi::tanggal(row, QStringLiteral("dbTanggal"), tanggalKerja());
    h->addWidget(dbTanggal0);
    h->addWidget(new QLabel(QStringLiteral("S/D"), row));
    h->addWidget(dbTanggal);
    h->addStretch(1);
    formIsi->addRow(QStringLiteral("Tanggal"), row);
    XPButton1 = tombolEkspor(this, QStringLiteral("&Export To Excel"));
    connect(btnCetak, &QPushButton::clicked, this, &TFLapRugilabaperPeriode::btnCetakClick);
    connect(XPButton1, &QPushButton::clicked, this, &TFLapRugilabaperPeriode::XPButton1Click);
    dbTanggal0->setFocus();
}

void TFLapRugilabaperPeriode::btnCetakClick() {
    Laporan::CetakGuard guard(btnCetak);
    // Both dates are read once before the query. The end date is the one handed to siapkan, so it
    // is the date beside the signature.
    const QDate awal = dbTanggal0->date(), akhir = dbTanggal->date();
    RincianHasil h;
    if (!jagaDb([&] { h = Rincian::rugiLabaPeriode(Dmodul()->dbVyx(), awal, akhir); })) return;
    TFQrRincianRL page(this);
    siapkan(page, QStringLiteral("RINCIAN LABA RUGI"), akhir, "JbtRugiLaba", "NmRugiLaba");
    page.setHasil(h);
    page.Preview(this);
}

void TFPrintRincianNeraca::XPButton1Click() {
    QList<Rincian::Ekspor> rows;
    // The picker is read inside the lambda, directly before the query. The year check and the
    // balance warning of btnCetakClick are not part of the export.
    if (!jagaDb([&] { rows = Rincian::eksporNeraca(Dmodul()->dbVyx(), DBTanggal->date()); })) return;
    ekspor(this, rows, QStringLiteral("RincianNeraca"));
}

void TFPrintRinRugiLaba::XPButton1Click() {
    const QDate t = dbTanggal->date();
    QList<Rincian::Ekspor> rows;
    if (!jagaDb([&] {
        // The export query wants a range, so the start is taken as 1 January of the chosen year:
        // 17 May 2024 gives 1 January to 17 May 2024. With an invalid date a null start is passed
        // along with it.
        rows = Rincian::eksporRugiLaba(Dmodul()->dbVyx(), t.isValid() ? QDate(t.year(), 1, 1) : QDate(), t);
    })) return;
    ekspor(this, rows, QStringLiteral("RincianLabaRugi"));
}

void TFLapRugilabaperPeriode::XPButton1Click() {
    QList<Rincian::Ekspor> rows;
    // Here the range comes straight from the two pickers, with no start of year derived as in the
    // export at a date.
    if (!jagaDb([&] { rows = Rincian::eksporRugiLaba(Dmodul()->dbVyx(), dbTanggal0->date(), dbTanggal->date()); }))
        return;
    ekspor(this, rows, QStringLiteral("RugiLabaPerPeriode"));
}
