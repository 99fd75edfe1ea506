/*
 * Dialog that computes the members' shares for a chosen year and either previews them as a report
 * or exports them. Both buttons take the same path: ShuJasaUsaha::hitung runs under jagaDb, an
 * empty result ends with a message, and baris turns the rows into a row source. Only printing uses
 * the layout, which is built once when the dialog is constructed and gets its heading and data
 * anew at each click.
 */
#include "statements/TFlapSHUJasaUsaha.h"
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include "app/Laporan.h"
#include "app/dm.h"
#include "ledger/LedgerUi.h"
#include "platform/Dialogs.h"
#include "platform/EntryKeys.h"
#include "platform/JagaDb.h"
#include "platform/WindowStyle.h"
#include "platform/export/Export.h"
#include "platform/report/LayoutBuilder.h"

namespace {
const QString kMask = QStringLiteral("#,0;-#,0");
// Column names of the row source. The layout's table and the export refer to the same source, so a
// name changed here must be changed in layoutBawaan as well.
const QStringList kKolom{QStringLiteral("Anggota_id"), QStringLiteral("nama"), QStringLiteral("Alamat"),
                         QStringLiteral("Bunga"), QStringLiteral("TotalBunga"), QStringLiteral("shuJasaUsaha"),
                         QStringLiteral("Pajak"), QStringLiteral("SHUTerimaJU")};

// Fills one row per member, with the values in the order of kKolom. The amounts go in as Currency
// wrapped in a QVariant, not as text, so the report's mask can format them.
std::shared_ptr<rpt::MemoryRowSource> baris(const QList<ShuJasaBaris> &rows) {
    auto d = std::make_shared<rpt::MemoryRowSource>(kKolom);
    auto m = [](const Currency &c) { return QVariant::fromValue(c); };
    for (const ShuJasaBaris &r : rows)
        d->addRow({r.anggotaId, r.nama, r.alamat, m(r.bunga), m(r.totalBunga), m(r.shuJasaUsaha), m(r.pajak),
                   m(r.shuTerima)});
    return d;
}
}  // namespace

// Static, because the constructor calls it to initialise ppReport1 before the dialog has any
// widgets. The column widths add up to 18 + 52 + 60 + 24 + 4 * 26 = 258.
rpt::Layout TFlapSHUJasaUsaha::layoutBawaan() {
    rpt::LayoutBuilder b(QStringLiteral("LapSHUJasaUsaha"), QStringLiteral("SHU Jasa Usaha"));
    b.a4(true);
    const rpt::HeadingNames n = rpt::HeadingNames::reportBuilder();
    b.heading(n, QStringLiteral("ppHeaderBand1"));
    const rpt::Table t = b.table({{QStringLiteral("NO"), QStringLiteral("Anggota_id"), 18},
                                  {QStringLiteral("Nama"), QStringLiteral("nama"), 52},
                                  {QStringLiteral("Alamat"), QStringLiteral("Alamat"), 60},
                                  {QStringLiteral("Bunga Pinj"), QStringLiteral("Bunga"), 24, kMask, rpt::Align::Right},
                                  {QStringLiteral("Total Bunga"), QStringLiteral("TotalBunga"), 26, kMask, rpt::Align::Right},
                                  {QStringLiteral("SHU Bagi"), QStringLiteral("shuJasaUsaha"), 26, kMask, rpt::Align::Right},
                                  {QStringLiteral("Pajak Atas SHU"), QStringLiteral("Pajak"), 26, kMask, rpt::Align::Right},
                                  {QStringLiteral("SHU Diterima"), QStringLiteral("SHUTerimaJU"), 26, kMask, rpt::Align::Right}},
                                 {}, QStringLiteral("ppColumnHeaderBand1"), QStringLiteral("ppDetailBand1"));
    rpt::BandBuilder s = b.band(rpt::BandKind::Summary, QStringLiteral("ppSummaryBand1"), 7);
    // Only the share and the amount received are totalled.
    b.totals(s, t, QStringLiteral("JUMLAH"), {QStringLiteral("shuJasaUsaha"), QStringLiteral("SHUTerimaJU")});
    // Gives the totals the same mask as the columns above them; elements without an aggregate,
    // such as the caption, are left alone.
    for (rpt::Element &e : s.band().elements)
        if (e.aggregate != rpt::Aggregate::None) e.mask = kMask;
    b.footer(QStringLiteral("ppFooterBand1"));
    return b.take();
}

TFlapSHUJasaUsaha::TFlapSHUJasaUsaha(QWidget *parent) : QDialog(parent), ppReport1(layoutBawaan()) {
    setObjectName(QStringLiteral("FlapSHUJasaUsaha"));
    setWindowTitle(QStringLiteral("Pendapatan SHU Jasa Usaha"));
    // The callback creates the input fields while the dialog is being built. It must have run by
    // the time dialogCetak returns, since dbtahun is used at the end of this constructor.
    const LedgerUi::DialogCetak w = LedgerUi::dialogCetak(
        this, QStringLiteral("Pendapatan SHU Jasa Usaha"), QStringLiteral("btnExport"), QStringLiteral("Export Excel"),
        Qt::Key_F10, [this](QFormLayout *form) {
            dbtahun = LedgerUi::tahun(this, QStringLiteral("dbtahun"), QDate::currentDate());
            form->addRow(QStringLiteral("Tahun"), dbtahun);
            dbAnggota = new QComboBox(this);
            dbAnggota->setObjectName(QStringLiteral("dbAnggota"));
            dbAnggota->addItem(QStringLiteral("Anggota"));
            form->addRow(QString(), dbAnggota);
        });
    lblForm = w.judul;
    btnExport = w.kiri;
    btnCetak = w.cetak;
    btnKeluar = w.keluar;
    resize(460, 220);
    connect(btnCetak, &QPushButton::clicked, this, &TFlapSHUJasaUsaha::btnCetakClick);
    connect(btnExport, &QPushButton::clicked, this, &TFlapSHUJasaUsaha::btnExportClick);
    dbtahun->setFocus();
}

// The title names the year before the one chosen: with 2026 in the field it reads "SHU Jasa Usaha
// Tahun 2025". Expects the chosen year itself, so a caller must not subtract one beforehand.
void TFlapSHUJasaUsaha::siapkanLaporan(const QList<ShuJasaBaris> &rows, int tahun) {
    Laporan::isiKop(ppReport1);
    ppReport1.setLabel(QStringLiteral("ppJudul"), QStringLiteral("SHU Jasa Usaha Tahun %1").arg(tahun - 1));
    ppReport1.setData(baris(rows));
}

void TFlapSHUJasaUsaha::btnCetakClick() {
    // Lives until the method returns, so it covers the early exits as well as the preview.
    Laporan::CetakGuard guard(btnCetak);
    const int tahun = dbtahun->date().year();
    QList<ShuJasaBaris> rows;
    // When jagaDb returns false the click ends here, before the check for empty rows, so a
    // database failure is not reported as missing data.
    if (!jagaDb([&] { rows = ShuJasaUsaha::hitung(Dmodul()->dbVyx(), tahun); })) return;
    if (rows.isEmpty()) {
        Dialogs::information(QStringLiteral("Data Tidak Ada.... !!!"));
        return;
    }
    siapkanLaporan(rows, tahun);
    Laporan::pratinjau(this, ppReport1);
}

void TFlapSHUJasaUsaha::btnExportClick() {
    QList<ShuJasaBaris> rows;
    if (!jagaDb([&] { rows = ShuJasaUsaha::hitung(Dmodul()->dbVyx(), dbtahun->date().year()); })) return;
    if (rows.isEmpty()) {
        Dialogs::information(QStringLiteral("Data Tidak Ada.... !!!"));
        return;
    }
    // The export takes its columns from the row source itself, so it holds all eight, without the
    // report's heading or totals.
    auto d = baris(rows);
    Export::exportRows(this, *d, Export::columnsOf(*d), QStringLiteral("SHUJasaUsaha"));
}
