/*
 * Fetches ledger rows for a date and account range, lists them in a grid that can be sorted and
 * filtered, and prints the rows left in view. RefreshGrid fills rows_ and then model_ in the same
 * order, so row i of the model is rows_[i]; the grid sees the model only through proxy_, which
 * does the sorting and filtering. The report depends on that match when it maps visible rows back
 * to rows_. Dates and criteria are kept with the result, so that the heading and the filter belong
 * to the rows listed.
 */
#include "statements/TFPrintBukuBesarFilter.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include "app/Laporan.h"
#include "app/TFUtama.h"
#include "app/Umum.h"
#include "app/dm.h"
#include "statements/JurnalDaftarPanel.h"
#include "ledger/LedgerUi.h"
#include "platform/Db.h"
#include "platform/EntryKeys.h"
#include "platform/FilterDialog.h"
#include "platform/JagaDb.h"
#include "platform/LookupCombo.h"
#include "platform/Modal.h"
#include "platform/SqlRowsModel.h"
#include "platform/WindowStyle.h"

namespace {
// The order is that of the model's columns. The column numbers in the constructor, the items
// appended in RefreshGrid and the filter's lookup by title rely on it, so a new column means a
// change in each place, and no title may occur twice.
const QStringList kJudul{QStringLiteral("KODE PERK"), QStringLiteral("TANGGAL"), QStringLiteral("NO BUKTI"),
                         QStringLiteral("TRANS"), QStringLiteral("KETERANGAN"), QStringLiteral("DEBET"),
                         QStringLiteral("KREDIT"), QStringLiteral("SALDO")};
}  // namespace

// Holds the criteria last accepted: the dialog opens with them, the row filter reads them at each
// test, and RefreshGrid empties them.
struct TFPrintBukuBesarFilter::Filter {
    FilterKriteria kriteria;
};

// Both boxes share one model and start on its first code, so the range first covers a single
// account. Without accounts for the year both are left blank. Calling this again overwrites what
// was chosen.
void TFPrintBukuBesarFilter::isiPerkiraan(SqlRowsModel *model, LookupCombo *perk1, LookupCombo *perk2, int tahun) {
    model->load(Dmodul()->dbVyx(),
                QStringLiteral("SELECT kode_perk, nama_perk FROM mperkiraan WHERE tahun = ? AND sub_perk = 'True'"
                               " ORDER BY kode_perk"),
                {tahun});
    for (LookupCombo *c : {perk1, perk2}) {
        c->setLookup(model, 0, {0, 1}, {QStringLiteral("KODE PERK"), QStringLiteral("NAMA PERK")});
        c->setText(model->rowCount() > 0 ? model->value(0, 0).toString() : QString());
    }
}

TFPrintBukuBesarFilter::TFPrintBukuBesarFilter(QWidget *parent) : QWidget(parent), filter_(new Filter) {
    setObjectName(QStringLiteral("FPrintBukuBesarFilter"));
    setWindowTitle(QStringLiteral("Buku Besar Pembantu"));
    const QDate hariIni = tanggalKerja();
    auto *top = new QWidget(this);
    auto *tl = new QGridLayout(top);
    tl->addWidget(new QLabel(QStringLiteral("Tanggal Awal"), top), 0, 0);
    dbTanggal = LedgerUi::tanggal(top, QStringLiteral("dbTanggal"), hariIni);
    tl->addWidget(dbTanggal, 0, 1);
    tl->addWidget(new QLabel(QStringLiteral("s/d"), top), 0, 2);
    dbTanggal1 = LedgerUi::tanggal(top, QStringLiteral("dbTanggal1"), hariIni);
    tl->addWidget(dbTanggal1, 0, 3);
    tl->addWidget(new QLabel(QStringLiteral("Kode Perkiraan"), top), 1, 0);
    dbPerk1 = new LookupCombo(top);
    dbPerk1->setObjectName(QStringLiteral("dbPerk1"));
    tl->addWidget(dbPerk1, 1, 1);
    tl->addWidget(new QLabel(QStringLiteral("s/d"), top), 1, 2);
    dbPerk2 = new LookupCombo(top);
    dbPerk2->setObjectName(QStringLiteral("dbPerk2"));
    tl->addWidget(dbPerk2, 1, 3);
    CbDebetKredit = new QCheckBox(QStringLiteral("Tampilkan Semua"), top);
    CbDebetKredit->setObjectName(QStringLiteral("CbDebetKredit"));
    tl->addWidget(CbDebetKredit, 2, 1);
    btnOK = WindowStyle::fieldButton(top, QStringLiteral("btnOK"), QStringLiteral("Display"));
    tl->addWidget(btnOK, 2, 2);
    btnFilter = WindowStyle::fieldButton(top, QStringLiteral("btnFilter"), QStringLiteral("&Filter"));
    tl->addWidget(btnFilter, 2, 3);
    tl->setColumnStretch(4, 1);

    model_ = new QStandardItemModel(this);
    model_->setHorizontalHeaderLabels(kJudul);
    proxy_ = new ListFilterProxy(this);
    proxy_->setSourceModel(model_);
    // Sorting uses the values stored beside the text: as text, "02/01/2025" would come before
    // "31/12/2024".
    proxy_->setSortRole(Qt::UserRole + 1);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(proxy_);
    DBGrid1->setSortingEnabled(true);
    // Must follow setSortingEnabled, which sorts at once by the header's current column; -1 brings
    // back the order of the source rows until a header is clicked.
    DBGrid1->sortByColumn(-1, Qt::AscendingOrder);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->horizontalHeader()->setSectionResizeMode(4, QHeaderView::Stretch);
    // The description takes the room; debit, credit and the running balance
    // keep a width for sums in the hundreds of billions.
    for (int c = 5; c < 8; ++c) DBGrid1->setColumnWidth(c, WindowStyle::lebarJumlah(DBGrid1));
    {
        // The code, date and transaction columns as wide as their titles and
        // contents need, no wider; a long description is cut, not wrapped.
        const QFontMetrics fm = DBGrid1->fontMetrics();
        // The wider of title and sample text, plus 16 pixels of room.
        const auto lebar = [&](const QString &a, const QString &b) {
            return qMax(fm.horizontalAdvance(a), fm.horizontalAdvance(b)) + 16;
        };
        DBGrid1->setColumnWidth(0, lebar(kJudul.at(0), QStringLiteral("0000000000")));
        DBGrid1->setColumnWidth(1, lebar(kJudul.at(1), QStringLiteral("00/00/0000")));
        DBGrid1->setColumnWidth(3, lebar(kJudul.at(3), QStringLiteral("000")));
        DBGrid1->setWordWrap(false);
    }

    auto *bottom = new QWidget(this);
    auto *bl = new QHBoxLayout(bottom);
    btnDesign = WindowStyle::button(bottom, QStringLiteral("btnDesign"), QStringLiteral("&Design"));
    btnCetak = WindowStyle::button(bottom, QStringLiteral("btnCetak"), QStringLiteral("F9 - Cetak"));
    btnKeluar = WindowStyle::button(bottom, QStringLiteral("btnKeluar"), QStringLiteral("F10 - &Keluar"));
    bl->addWidget(btnDesign);
    bl->addStretch(1);
    bl->addWidget(btnCetak);
    bl->addWidget(btnKeluar);
    auto *l = new QVBoxLayout(this);
    l->addWidget(top);
    l->addWidget(DBGrid1, 1);
    l->addWidget(bottom);

    perkiraan_ = new SqlRowsModel(this);
    // Run through jagaDb, so a database error while the accounts load does not escape from the
    // constructor.
    jagaDb([&] { isiPerkiraan(perkiraan_, dbPerk1, dbPerk2, hariIni.year()); });
    connect(btnOK, &QPushButton::clicked, this, &TFPrintBukuBesarFilter::btnOKClick);
    connect(btnFilter, &QPushButton::clicked, this, &TFPrintBukuBesarFilter::btnFilterClick);
    connect(btnCetak, &QPushButton::clicked, this, &TFPrintBukuBesarFilter::btnCetakClick);
    connect(btnDesign, &QPushButton::clicked, this, &TFPrintBukuBesarFilter::btnDesignClick);
    connect(btnKeluar, &QPushButton::clicked, this, &QWidget::close);
    auto *k = new EntryKeys(this);
    k->bindButton(Qt::Key_F9, btnCetak);
    k->bindButton(Qt::Key_F10, btnKeluar);
    FormShow();
}

TFPrintBukuBesarFilter::~TFPrintBukuBesarFilter() {
    // The row count in this panel belongs to this window and goes with it; there may be no main
    // window left to clear it in.
    if (FUtama()) FUtama()->setStatusPanel(3, QString());
}

void TFPrintBukuBesarFilter::FormShow() {
    Laporan::muatLayoutTerpasang(ppReport1, QStringLiteral("LapBukuBesarFilter"));
    // The names are given by position, so their order must follow the members of
    // BukuBesar::Pindahan. They refer to parts of the layout loaded just before, and a part
    // renamed there must be renamed here too.
    BukuBesar::Pindahan p{QStringLiteral("grpPerk"), QStringLiteral("ppDetailBand1"),
                          QStringLiteral("ppGroupHeaderBand1"), QStringLiteral("ppKetA"), QStringLiteral("ppxSaldo"),
                          QStringLiteral("ppxDebet"), QStringLiteral("ppxKredit"), QStringLiteral("ppFooterBand1"),
                          QStringLiteral("ppKetB"), QStringLiteral("ppKeluarDebet"), QStringLiteral("ppKeluarKredit")};
    p.teksAwal = QStringLiteral("Saldo Awal");
    p.teksLanjut = QStringLiteral("Pemindahkan");
    p.teksKeluar = QStringLiteral("Dipindahkan");
    p.totalAwal = true;
    BukuBesar::pasangPindahan(ppReport1, p);
    btnDesign->setVisible(Laporan::bolehDesain());
    dbTanggal->setFocus();
}

void TFPrintBukuBesarFilter::btnOKClick() {
    RefreshGrid();
    DBGrid1->setFocus();
}

void TFPrintBukuBesarFilter::RefreshGrid() {
    // The old filter goes first: its function reads model_, and its criteria were chosen for the
    // previous rows.
    filter_->kriteria = {};
    proxy_->setRowFilter({});
    // Off until the new rows are in place, as btnCetakClick does nothing while the button is
    // disabled.
    btnCetak->setEnabled(false);
    // Kept apart from the input fields, which may be changed after the display; the report's
    // heading then still names the dates of these rows.
    awal_ = dbTanggal->date();
    akhir_ = dbTanggal1->date();
    const BukuBesar::Kriteria k{awal_, akhir_, dbPerk1->text(), dbPerk2->text()};
    if (!jagaDb([&] { rows_ = BukuBesar::pembantu(Dmodul()->dbMydac(), k, CbDebetKredit->isChecked()); }))
        rows_.clear();
    // Removes the rows but keeps the column titles, which clear() would drop as well.
    model_->removeRows(0, model_->rowCount());
    auto item = [](const QString &text, const QVariant &sort) {
        auto *i = new QStandardItem(text);
        i->setData(sort, Qt::UserRole + 1);
        return i;
    };
    // A row without a date shows no debit or credit, only its balance; the raw amounts are still
    // stored for sorting.
    auto uang = [&](const Currency &c, bool ada) {
        auto *i = item(ada ? FormatAngka(c) : QString(), QVariant::fromValue(c.raw()));
        i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return i;
    };
    for (const BukuBesarBaris &r : rows_) {
        const bool ada = r.tanggal.isValid();
        model_->appendRow({item(r.kodePerk, r.kodePerk),
                           item(ada ? FormatTanggal(r.tanggal, QStringLiteral("dd/mm/yyyy")) : QString(), r.tanggal),
                           item(r.noBukti, r.noBukti), item(r.sandiTransId, r.sandiTransId),
                           item(r.keterangan, r.keterangan), uang(r.debet, ada), uang(r.kredit, ada),
                           uang(r.saldo, true)});
    }
    // Counts the rows fetched; a filter set later does not change it, while shownCount follows the
    // filter.
    if (FUtama()) FUtama()->setStatusPanel(3, QStringLiteral("Jumlah Tampil: ") + QString::number(rows_.size()));
    btnCetak->setEnabled(true);
}

int TFPrintBukuBesarFilter::shownCount() const { return proxy_->rowCount(); }

void TFPrintBukuBesarFilter::btnFilterClick() {
    QList<FilterDialog::Field> fields;
    for (const QString &t : kJudul) fields.append({t, t});
    FilterDialog dlg(fields, filter_->kriteria, this);
    // A cancelled dialog leaves the former criteria and row filter as they were.
    if (Modal::runModal(&dlg) != QDialog::Accepted) return;
    filter_->kriteria = dlg.kriteria();
    if (filter_->kriteria.isEmpty()) {
        proxy_->setRowFilter({});
        return;
    }
    // The test compares the displayed text, not the sort value, so a date is matched as
    // "31/12/2024". The function reads filter_ when it runs, hence setting it again after a change
    // of criteria makes the proxy test the rows anew.
    proxy_->setRowFilter([this](int row) {
        return filter_->kriteria.accepts([&](const QString &field) {
            return model_->item(row, int(kJudul.indexOf(field)))->text();
        });
    });
}

void TFPrintBukuBesarFilter::siapkanLaporan() {
    // The rows as shown, in the order of the list (the ledger's order), so
    // that running balances and carry lines stay in sequence.
    QList<int> shown;
    // A grid sorted by a header may show source rows 4, 1, 3; after the sort below they print as
    // 1, 3, 4. Rows hidden by the filter are not among them.
    for (int r = 0; r < proxy_->rowCount(); ++r) shown << proxy_->mapToSource(proxy_->index(r, 0)).row();
    std::sort(shown.begin(), shown.end());
    QList<BukuBesarBaris> rows;
    for (int r : shown) rows << rows_[r];
    Laporan::isiKop(ppReport1);
    Laporan::isiTandaTangan(ppReport1, tanggalKerja(), QStringLiteral("JbtJurnal"), QStringLiteral("NmJurnal"));
    ppReport1.setLabel(QStringLiteral("ppJudul"), QStringLiteral("BUKU BESAR PEMBANTU"));
    // Before the first display the stored dates are invalid, and those in the input fields serve
    // instead.
    const QDate awal = awal_.isValid() ? awal_ : dbTanggal->date();
    const QDate akhir = akhir_.isValid() ? akhir_ : dbTanggal1->date();
    ppReport1.setLabel(QStringLiteral("ppTanggal"), Laporan::periode(awal, akhir));
    ppReport1.setData(BukuBesar::data(rows));
}

void TFPrintBukuBesarFilter::btnCetakClick() {
    if (!btnCetak->isEnabled()) return;
    if (!Laporan::layoutSiap(ppReport1, QStringLiteral("LapBukuBesarFilter"))) return;
    // Lives until the preview returns, so it covers both the filling of the report and its
    // display.
    Laporan::CetakGuard guard(btnCetak);
    siapkanLaporan();
    Laporan::pratinjau(this, ppReport1);
}

void TFPrintBukuBesarFilter::btnDesignClick() {
    // Asked again although FormShow hides the button, so that a call by another way also needs the
    // permission.
    if (!Laporan::bolehDesain()) return;
    Laporan::desain(this, ppReport1);
}
