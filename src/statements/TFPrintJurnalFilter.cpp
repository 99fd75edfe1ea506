/*
 * Reads the vouchers of a period and category into list_, shows them in a panel and loads the
 * journal lines of whichever voucher is current. Panel source rows and list_ share one index, so
 * every row number taken from the view has to pass through the proxy before it is used. The print
 * covers only the vouchers the panel's filter leaves visible, with totals taken from those same
 * vouchers. Period and category are remembered at each Display, so later edits to the fields don't
 * alter the heading of a list already read.
 */
#include "statements/TFPrintJurnalFilter.h"
#include <QComboBox>
#include <QGridLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include "app/Laporan.h"
#include "app/Umum.h"
#include "app/dm.h"
#include "statements/JurnalDaftarPanel.h"
#include "ledger/LedgerUi.h"
#include "platform/EntryKeys.h"
#include "platform/JagaDb.h"
#include "platform/WindowStyle.h"

TFPrintJurnalFilter::TFPrintJurnalFilter(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FPrintJurnalFilter"));
    setWindowTitle(QStringLiteral("Jurnal"));
    const QDate hariIni = tanggalKerja();

    auto *top = new QWidget(this);
    auto *tl = new QGridLayout(top);
    tl->addWidget(new QLabel(QStringLiteral("Tanggal Awal"), top), 0, 0);
    dbTanggal = LedgerUi::tanggal(top, QStringLiteral("dbTanggal"), hariIni);
    tl->addWidget(dbTanggal, 0, 1);
    tl->addWidget(new QLabel(QStringLiteral("Tanggal Akhir"), top), 0, 2);
    dbTanggal1 = LedgerUi::tanggal(top, QStringLiteral("dbTanggal1"), hariIni);
    tl->addWidget(dbTanggal1, 0, 3);
    tl->addWidget(new QLabel(QStringLiteral("Kategori"), top), 1, 0);
    dbKategori = new QComboBox(top);
    dbKategori->setObjectName(QStringLiteral("dbKategori"));
    // The enum value travels as item data and kategori() casts it back, so the meaning of an entry
    // doesn't depend on its position.
    for (auto k : {JurnalFilter::Kategori::SudahDiposting, JurnalFilter::Kategori::BelumDiposting,
                   JurnalFilter::Kategori::Seluruh})
        dbKategori->addItem(JurnalFilter::teksKategori(k), int(k));
    // Index 2 is the third entry added above, Seluruh, which is also the initial value of
    // kategori_. Reordering the loop means changing this number too.
    dbKategori->setCurrentIndex(2);
    tl->addWidget(dbKategori, 1, 1);
    btnOK = WindowStyle::fieldButton(top, QStringLiteral("btnOK"), QStringLiteral("Display"));
    tl->addWidget(btnOK, 1, 2);
    btnFilter = WindowStyle::fieldButton(top, QStringLiteral("btnFilter"), QStringLiteral("&Filter"));
    tl->addWidget(btnFilter, 1, 3);
    tl->setColumnStretch(4, 1);

    panel = new JurnalDaftarPanel({QStringLiteral("TANGGAL"), QStringLiteral("NO BUKTI"), QStringLiteral("SND"),
                                 QStringLiteral("NOREK SIMP"), QStringLiteral("NOREK PINJ"), QStringLiteral("NOREK DEP"),
                                 QStringLiteral("KETERANGAN")},
                                false, JurnalDaftarPanel::Detil::Jurnal, this);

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
    l->addWidget(panel, 1);
    l->addWidget(bottom);

    connect(btnOK, &QPushButton::clicked, this, &TFPrintJurnalFilter::btnOKClick);
    connect(btnFilter, &QPushButton::clicked, this, &TFPrintJurnalFilter::btnFilterClick);
    connect(btnCetak, &QPushButton::clicked, this, &TFPrintJurnalFilter::btnCetakClick);
    connect(btnDesign, &QPushButton::clicked, this, &TFPrintJurnalFilter::btnDesignClick);
    connect(btnKeluar, &QPushButton::clicked, this, &QWidget::close);
    connect(panel, &JurnalDaftarPanel::voucherChosen, this, &TFPrintJurnalFilter::TampilDetil);
    // The view reports proxy rows, while list_ is indexed by source rows. With the first two
    // vouchers filtered out, view row 0 maps to source row 2 and so to list_[2]. The selection
    // model belongs to the model now set on the grid; giving the grid another model later would
    // leave this connection on the old one.
    connect(panel->gridMaster->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &cur) {
                if (cur.isValid()) TampilDetil(panel->proxy()->mapToSource(cur).row());
            });
    auto *k = new EntryKeys(this);
    k->bindButton(Qt::Key_F9, btnCetak);
    k->bindButton(Qt::Key_F10, btnKeluar);
    FormShow();
}

void TFPrintJurnalFilter::FormShow() {
    Laporan::muatLayoutTerpasang(ppReport1, QStringLiteral("LapJurnalFilter"));
    btnDesign->setVisible(Laporan::bolehDesain());
    dbTanggal->setFocus();
}

// Reads the combo as it stands now; kategori_ holds the choice the current list was read with.
JurnalFilter::Kategori TFPrintJurnalFilter::kategori() const {
    return JurnalFilter::Kategori(dbKategori->currentData().toInt());
}

// list_ is replaced before the panel gets its rows, because filling the grid can move the current
// row and so call TampilDetil, which looks into list_.
void TFPrintJurnalFilter::RefreshGrid() {
    panel->clearFilter();
    awal_ = dbTanggal->date();
    akhir_ = dbTanggal1->date();
    kategori_ = kategori();
    // A failed read empties the list, so vouchers of the previous period can't stand under the new
    // dates.
    if (!jagaDb([&] { list_ = JurnalFilter::daftar(Dmodul()->dbVyx(), awal_, akhir_, kategori_); })) list_.clear();
    // One row per voucher in list_ order keeps row number and list index equal. The seven values
    // follow the column titles given to the panel in the constructor.
    QList<QStringList> rows;
    for (const JurnalFilterVoucher &v : list_)
        rows << QStringList{FormatTanggal(v.tanggal, QStringLiteral("dd/mm/yyyy")), v.noBukti, v.sandiTransId,
                            v.norekSimp, v.norekPinj, v.norekDep, v.keterangan};
    // With an empty result TampilDetil isn't called below, so the lines of the previous voucher
    // have to go here.
    panel->clearLines();
    panel->setVouchers(rows);
    if (!list_.isEmpty()) TampilDetil(panel->currentRow());
}

void TFPrintJurnalFilter::btnOKClick() {
    RefreshGrid();
    panel->gridMaster->setFocus();
}

// Filtering can hide the current voucher, so the lines are loaded again for whatever row is
// current now, or cleared when there is none.
void TFPrintJurnalFilter::btnFilterClick() {
    panel->btnFilterClick();
    const int r = panel->currentRow();
    if (r >= 0) TampilDetil(r);
    else panel->clearLines();
}

void TFPrintJurnalFilter::TampilDetil(int row) {
    // Callers may pass a row without checking it, such as a negative one when nothing is current.
    if (row < 0 || row >= list_.size()) return;
    jagaDb([&] { panel->showLines(JurnalFilter::baris(Dmodul()->dbVyx(), list_[row].tanggal, list_[row].noBukti)); });
}

// Turns the panel's visible source rows back into vouchers, keeping the panel's order.
QList<JurnalFilterVoucher> TFPrintJurnalFilter::shownVouchers() const {
    QList<JurnalFilterVoucher> out;
    for (int r : panel->shownRows())
        if (r >= 0 && r < list_.size()) out << list_[r];
    return out;
}

// The lines are read before any label is set, so a database failure returns false with the report
// untouched.
bool TFPrintJurnalFilter::siapkanLaporan() {
    // This one list feeds the lines, the totals and the row loop; b.voucher below is an index into
    // it.
    const QList<JurnalFilterVoucher> v = shownVouchers();
    QList<JurnalFilterBaris> baris;
    if (!jagaDb([&] { baris = JurnalFilter::barisCetak(Dmodul()->dbVyx(), v); })) return false;
    Laporan::isiKop(ppReport1);
    Laporan::isiTandaTangan(ppReport1, tanggalKerja(), QStringLiteral("JbtJurnal"), QStringLiteral("NmJurnal"));
    ppReport1.setLabel(QStringLiteral("ppJudul"), QStringLiteral("JURNAL"));
    // Before the first "Display" the dates of the fields stand for the period.
    const QDate awal = awal_.isValid() ? awal_ : dbTanggal->date();
    const QDate akhir = akhir_.isValid() ? akhir_ : dbTanggal1->date();
    ppReport1.setLabel(QStringLiteral("ppTanggal"), Laporan::periode(awal, akhir));
    // A valid awal_ means Display has run, so the remembered category applies, just as with the
    // dates. If the list was read with Seluruh and the combo changed afterwards, the print still
    // names Seluruh.
    const JurnalFilter::Kategori k = awal_.isValid() ? kategori_ : kategori();
    ppReport1.setLabel(QStringLiteral("ppKategori"), QStringLiteral("Kategori: ") + JurnalFilter::teksKategori(k));
    const JurnalFilter::Jumlah j = JurnalFilter::jumlah(v);
    ppReport1.setLabel(QStringLiteral("ppJumlahDebet"), FormatAngka(j.debet));
    ppReport1.setLabel(QStringLiteral("ppJumlahKredit"), FormatAngka(j.kredit));
    ppReport1.setLabel(QStringLiteral("ppBalance"), j.teks());
    // Names and values are paired by position: the nine names here must keep the order of the nine
    // values in addRow.
    auto rows = std::make_shared<rpt::MemoryRowSource>(
        QStringList{QStringLiteral("voucher"), QStringLiteral("tanggal"), QStringLiteral("no_bukti"),
                    QStringLiteral("keterangan"), QStringLiteral("kode_perk"), QStringLiteral("nama_perk"),
                    QStringLiteral("debet"), QStringLiteral("kredit"), QStringLiteral("pst")});
    for (const JurnalFilterBaris &b : baris) {
        // The voucher's heading data is repeated on each of its lines. A voucher at index 0 with
        // three lines gives three rows that all carry voucher 0.
        const JurnalFilterVoucher &h = v[b.voucher];
        rows->addRow({b.voucher, h.tanggal, h.noBukti, h.keterangan, b.baris.kodePerk, b.baris.namaPerk,
                      QVariant::fromValue(b.baris.debet), QVariant::fromValue(b.baris.kredit), b.baris.pst});
    }
    ppReport1.setData(rows);
    return true;
}

void TFPrintJurnalFilter::btnCetakClick() {
    if (!Laporan::layoutSiap(ppReport1, QStringLiteral("LapJurnalFilter"))) return;
    // The guard lives until the method returns, so it spans both the reading of the lines and the
    // preview, and ends on the early return too.
    Laporan::CetakGuard guard(btnCetak);
    if (!siapkanLaporan()) return;
    Laporan::pratinjau(this, ppReport1);
}

void TFPrintJurnalFilter::btnDesignClick() {
    // Checks the permission again, since hiding the button in FormShow only covers the click.
    if (!Laporan::bolehDesain()) return;
    Laporan::desain(this, ppReport1);
}
