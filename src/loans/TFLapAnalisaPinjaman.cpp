/*
 * Builds and runs the report windows over loan accounts: a filter panel, a grid and a print or
 * design step. The base constructor makes the shared widgets, and a report class then lays out its
 * dates and AO field and calls FormShow(), which sets start dates and empties the grid. Display
 * checks the dates, reads rows through baca() and hands them to the model. Print takes the rows
 * held by the model, reading first if there are none, then loads the layout, fills its labels and
 * opens the preview. The period reports share one class and differ in columns and in the rule they
 * pass to it.
 */
#include "loans/TFLapAnalisaPinjaman.h"
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include "app/Laporan.h"
#include "app/TFUtama.h"
#include "app/dm.h"
#include "loans/TFlistPinjaman.h"
#include "loans/TransaksiPinjaman.h"
#include "platform/DatePicker.h"
#include "platform/Dialogs.h"
#include "platform/EntryKeys.h"
#include "platform/JagaDb.h"
#include "platform/Modal.h"

namespace {
// An invalid date gives an empty string here, because QDate::toString() does.
QString tgl(const QDate &d) { return d.toString(QStringLiteral("dd-MM-yyyy")); }
QDate awalBulan(const QDate &d) { return QDate(d.year(), d.month(), 1); }
// Takes the length of the month from the calendar, so 10-02-2024 gives 29-02-2024 and 10-02-2023
// gives 28-02-2023.
QDate akhirBulan(const QDate &d) { return QDate(d.year(), d.month(), d.daysInMonth()); }
}  // namespace

// Makes the widgets that the reports share. It does not call FormShow(), because that calls
// awal(), which is pure virtual here and cannot be dispatched to a report class while the base is
// still being built; the derived constructors call it last.
TFLapAnalisaPinjaman::TFLapAnalisaPinjaman(const QString &objectName, const QString &caption,
                                           const QString &layoutName, QList<KolomGrid> columns, QWidget *parent)
    : QDialog(parent), layoutName_(layoutName) {
    setObjectName(objectName);
    setWindowTitle(caption);
    auto *v = new QVBoxLayout(this);
    auto *filterBox = new QGroupBox(QStringLiteral("Filter Laporan"), this);
    form = new QFormLayout(filterBox);
    auto *rek = new QHBoxLayout;
    dbNoRek = new QLineEdit(filterBox);
    dbNoRek->setObjectName(QStringLiteral("dbNoRek"));
    btnNoRek = new QToolButton(filterBox);
    btnNoRek->setText(QStringLiteral("..."));
    rek->addWidget(dbNoRek);
    rek->addWidget(btnNoRek);
    rek->addWidget(new QLabel(QStringLiteral("F1"), filterBox));
    rek->addStretch();
    form->addRow(QStringLiteral("No Rek"), rek);
    // The date fields and the AO box are created here but not added to the form. Each derived
    // constructor places them under its own captions, so a new report must do this as well or hide
    // those it does not use.
    dbTgl1 = new DatePicker(filterBox);
    dbTgl1->setObjectName(QStringLiteral("dbTgl1"));
    dbTgl2 = new DatePicker(filterBox);
    dbTgl2->setObjectName(QStringLiteral("dbTgl2"));
    dbAO = new QComboBox(filterBox);
    dbAO->setObjectName(QStringLiteral("dbAO"));
    // Editable, so an AO can also be typed; filter() reads the text and not the list index.
    dbAO->setEditable(true);
    v->addWidget(filterBox);

    GridLap = new QTableView(this);
    GridLap->setObjectName(QStringLiteral("GridLap"));
    // The columns are moved into the model, so from here on they must be read through
    // model->columns(), as the width loop below does.
    model = new TabelLaporanModel(std::move(columns), GridLap);
    GridLap->setModel(model);
    GridLap->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridLap->setSelectionBehavior(QAbstractItemView::SelectRows);
    const int cw = GridLap->fontMetrics().averageCharWidth();
    // Column widths are given in characters. With an average character of 7 pixels, a width of 15
    // becomes 15 * 7 + 8 = 113 pixels.
    for (int i = 0; i < model->columns().size(); ++i) GridLap->setColumnWidth(i, model->columns()[i].width * cw + 8);
    v->addWidget(GridLap, 1);

    auto *bawah = new QHBoxLayout;
    grpDesign = new QGroupBox(QStringLiteral("Design Report"), this);
    auto *gd = new QHBoxLayout(grpDesign);
    btn1 = new QPushButton(QStringLiteral("1"), grpDesign);
    gd->addWidget(btn1);
    bawah->addWidget(grpDesign);
    bawah->addStretch();
    btnDisplay = new QPushButton(QStringLiteral("Display"), this);
    btnDisplay->setToolTip(QStringLiteral("F3"));
    btnCetakNilai = new QPushButton(QStringLiteral("F8 - &Print"), this);
    btnKeluar = new QPushButton(QStringLiteral("F10 - &Keluar"), this);
    // Push buttons in a QDialog are auto-default, so without this Enter in a filter field could
    // press one of them.
    for (QPushButton *b : {btn1, btnDisplay, btnCetakNilai, btnKeluar}) b->setAutoDefault(false);
    bawah->addWidget(btnDisplay);
    bawah->addWidget(btnCetakNilai);
    bawah->addWidget(btnKeluar);
    v->addLayout(bawah);

    connect(btnNoRek, &QToolButton::clicked, this, &TFLapAnalisaPinjaman::dbNoRekCustomDlg);
    connect(btnDisplay, &QPushButton::clicked, this, &TFLapAnalisaPinjaman::btnDisplayClick);
    connect(btnCetakNilai, &QPushButton::clicked, this, &TFLapAnalisaPinjaman::btnCetakNilaiClick);
    connect(btnKeluar, &QPushButton::clicked, this, &TFLapAnalisaPinjaman::btnKeluarClick);
    connect(btn1, &QPushButton::clicked, this, &TFLapAnalisaPinjaman::btn1Click);
    keys = new EntryKeys(this);
    // F1 and F2 both open the loan list, as this window has a single account field.
    keys->bind(Qt::Key_F1, [this] { dbNoRekCustomDlg(); });
    keys->bind(Qt::Key_F2, [this] { dbNoRekCustomDlg(); });
    keys->bindButton(Qt::Key_F3, btnDisplay);
    keys->bindButton(Qt::Key_F8, btnCetakNilai);
    keys->bindButton(Qt::Key_F10, btnKeluar);
}

// Puts the window in its start state. The derived constructors call it once their own fields
// exist, since awal() writes to those fields.
void TFLapAnalisaPinjaman::FormShow() {
    awal();
    grpDesign->setVisible(Laporan::bolehDesain());
    // Null means that nothing has been read yet; btnCetakNilaiClick() tests for it to decide
    // whether it must read first.
    model->setRows(nullptr);
    dbAOBeforeDropDown();
    dbNoRek->setFocus();
}

// The order of the checks decides which field gets the focus in tampil(): with both dates empty it
// is dbTgl1.
DatePicker *TFLapAnalisaPinjaman::tanggalKosong() const {
    if (!dbTgl1->date().isValid()) return dbTgl1;
    if (!dbTgl2->date().isValid()) return dbTgl2;
    return nullptr;
}

FilterAnalisa TFLapAnalisaPinjaman::filter() const { return {dbNoRek->text().trimmed(), dbAO->currentText().trimmed()}; }

// Returns true when fresh rows are in the model. With a date missing or a failed read the model is
// not touched, so rows from an earlier Display stay in the grid.
bool TFLapAnalisaPinjaman::tampil() {
    if (DatePicker *d = tanggalKosong()) {
        Dialogs::information(AnalisaPinjaman::pesanTanggal());
        d->setFocus();
        return false;
    }
    // Read into a local first, so that the model changes only after the read has succeeded.
    TabelPinjaman rows;
    if (!jagaDb([&] { rows = baca(); })) return false;
    model->setRows(rows);
    return true;
}

void TFLapAnalisaPinjaman::btnDisplayClick() { tampil(); }

void TFLapAnalisaPinjaman::btnCetakNilaiClick() {
    // The test is for a null table and not for a row count: a table that was read and holds no
    // rows is passed on to print without a second read.
    if (!model->rows() && !tampil()) return;
    // Lives until the method returns, so it also spans the preview and the early return for a
    // missing layout.
    Laporan::CetakGuard guard(btnCetakNilai);
    // A missing layout is said once and the window stays open.
    if (!Laporan::muatLayoutWajib(ppReport1, layoutName_)) return;
    // Heading, period line and rows are put into the report after its layout is loaded and before
    // the preview opens.
    Laporan::isiKop(ppReport1, {QStringLiteral("lblNamaPt"), QStringLiteral("lblAlamat"), QStringLiteral("lblKota")});
    isiLabel();
    ppReport1.setData(model->rows());
    Laporan::pratinjau(this, ppReport1);
}

void TFLapAnalisaPinjaman::btnKeluarClick() { close(); }

void TFLapAnalisaPinjaman::btn1Click() {
    // The right to design is checked again here, although FormShow() already hides the group that
    // holds this button.
    if (!Laporan::bolehDesain()) return;
    if (!Laporan::muatLayoutWajib(ppReport1, layoutName_)) return;
    // Designing works without data; rows are passed along if Display or Print has already fetched
    // them.
    if (model->rows()) ppReport1.setData(model->rows());
    Laporan::desain(this, ppReport1, true);
}

// Refills the AO list and keeps what the user had chosen or typed. The names are read before the
// box is cleared, so a failed read leaves the old list in place.
void TFLapAnalisaPinjaman::dbAOBeforeDropDown() {
    const QString now = dbAO->currentText();
    QStringList ao;
    if (!jagaDb([&] { ao = aturan().daftarAO(); })) return;
    dbAO->clear();
    // The blank first entry lets the user choose no AO.
    dbAO->addItem(QString());
    dbAO->addItems(ao);
    // In an editable box this restores the text even when it is not among the new entries.
    dbAO->setCurrentText(now);
}

void TFLapAnalisaPinjaman::dbNoRekCustomDlg() {
    TFlistPinjamanAll list(this);
    list.SqlList = TransaksiPinjaman::sqlDaftar();
    Modal::runModal(&list);
    // An empty code means that nothing was picked; the account field then keeps its text.
    if (list.KodePilih.isEmpty()) return;
    dbNoRek->setText(list.KodePilih);
    dbNoRek->setEnabled(true);
    dbNoRek->setFocus();
}

// Makes a new rule object for each call, on the connection that Dmodul() gives at that moment.
AnalisaPinjaman TFLapAnalisaPinjaman::aturan() const { return AnalisaPinjaman(Dmodul()->dbVyx()); }

// ---- the two reports of a period ----

TFLapAnalisaPeriode::TFLapAnalisaPeriode(const QString &objectName, const QString &caption, const QString &layoutName,
                                         QList<KolomGrid> columns, Aturan aturan, QWidget *parent)
    : TFLapAnalisaPinjaman(objectName, caption, layoutName, std::move(columns), parent), aturan_(aturan) {
    // The maximised flag is added to the current state, so other state flags are kept.
    setWindowState(windowState() | Qt::WindowMaximized);
    auto *p = new QHBoxLayout;
    // Moves the base class's date fields into one row; with the AO box below, the form is then
    // complete.
    p->addWidget(dbTgl1);
    p->addWidget(new QLabel(QStringLiteral("s/d"), this));
    p->addWidget(dbTgl2);
    p->addStretch();
    form->addRow(QStringLiteral("Periode"), p);
    form->addRow(QStringLiteral("AO"), dbAO);
    // While this constructor runs, the virtual call inside FormShow() reaches awal() of this
    // class. An override in a further subclass would not be called from here.
    FormShow();
}

void TFLapAnalisaPeriode::awal() {
    // A working date of 15-04-2024 gives the period 01-04-2024 to 30-04-2024.
    dbTgl1->setDate(awalBulan(tanggalKerja()));
    dbTgl2->setDate(akhirBulan(tanggalKerja()));
}

TabelPinjaman TFLapAnalisaPeriode::baca() const {
    // aturan_ is a pointer to a member function of AnalisaPinjaman, called on the temporary object
    // from aturan(). This is how one class serves both posisiHutang and umurPiutang.
    return AnalisaPinjaman::tabel((aturan().*aturan_)(dbTgl1->date(), dbTgl2->date(), filter()));
}

void TFLapAnalisaPeriode::isiLabel() {
    ppReport1.setLabel(QStringLiteral("lblPeriode"),
                       QStringLiteral("Periode ") + tgl(dbTgl1->date()) + QStringLiteral(" s/d ") + tgl(dbTgl2->date()));
}

namespace {
// The leading columns common to both period reports: field name, heading and width in characters.
QList<KolomGrid> kolomCustomer() {
    return {{QStringLiteral("No_PK"), QStringLiteral("NO PK"), 15},
            {QStringLiteral("NamaCust"), QStringLiteral("NAMA"), 30},
            {QStringLiteral("AlamatCust"), QStringLiteral("ALAMAT"), 30}};
}
}  // namespace

TFPrintPosisiHutangPeriode::TFPrintPosisiHutangPeriode(QWidget *parent)
    : TFLapAnalisaPeriode(QStringLiteral("FPrintPosisiHutangPeriode"), QStringLiteral("Laporan Sisa Pinjaman"),
                          QStringLiteral("LapPosisiPiutangPeriode"),
                          kolomCustomer() + QList<KolomGrid>{
                              {"SaldoAwal", "SALDO AWAL\nPOKOK", 15}, {"SaldoAwalBunga", "SALDO AWAL\nBUNGA", 15},
                              {"PosisiHutang", "PINJAMAN\nPOKOK", 15}, {"PinjamanBunga", "PINJAMAN\nBUNGA", 15},
                              {"Pembayaran", "PEMBAYARAN\nPOKOK", 15}, {"PembayaranBunga", "PEMBAYARAN\nBUNGA", 15},
                              {"SOPOKOK", "SO AKHIR\nPOKOK", 15}, {"SOBUNGA", "SO AKHIR\nBUNGA", 15},
                              {"Sisa", "SO AKHIR\nTOTAL", 15}},
                          &AnalisaPinjaman::posisiHutang, parent) {
    // Replaces the object name set by the base constructor, so a lookup by "dbNoRek" does not find
    // the field in this window.
    dbNoRek->setObjectName(QStringLiteral("dbKodeCust"));
}

// The field names are those of the remaining loan report, but the headings give them another
// meaning: SaldoAwal is the band over 90 days, PosisiHutang 61 to 90, Pembayaran 31 to 60 and
// SOPOKOK 0 to 30. Go by the headings when changing a column.
TFLapUmurPiutang::TFLapUmurPiutang(QWidget *parent)
    : TFLapAnalisaPeriode(QStringLiteral("FLapUmurPiutang"), QStringLiteral("Laporan Umur Piutang"),
                          QStringLiteral("LapUmurPiutang"),
                          kolomCustomer() + QList<KolomGrid>{
                              {"Angs_ke", "ANGS KE", 8},
                              {"SaldoAwal", "UMUR > 90\nPOKOK", 15}, {"SaldoAwalBunga", "UMUR > 90\nBUNGA", 15},
                              {"PosisiHutang", "UMUR 61 S/D 90\nPOKOK", 15},
                              {"PinjamanBunga", "UMUR 61 S/D 90\nBUNGA", 15},
                              {"Pembayaran", "UMUR 31 S/D 60\nPOKOK", 15},
                              {"PembayaranBunga", "UMUR 31 S/D 60\nBUNGA", 15},
                              {"SOPOKOK", "UMUR 00 S/D 30\nPOKOK", 15}, {"SOBUNGA", "UMUR 00 S/D 30\nBUNGA", 15},
                              {"Sisa", "TOTAL", 15}},
                          &AnalisaPinjaman::umurPiutang, parent) {}

// ---- collectability ----

TFLapKolektabilitasPinjaman::TFLapKolektabilitasPinjaman(QWidget *parent)
    : TFLapAnalisaPinjaman(QStringLiteral("FLapKolektabilitasPinjaman"),
                           QStringLiteral("Laporan Kolektabilitas Pinjaman"), QStringLiteral("LapKolektabilitasPinjaman"),
                           {{"NOREK_PINJ", "NOREK", 10}, {"No_PK", "NO PK", 15}, {"NAMA", "NAMA", 25},
                            {"ALAMAT", "ALAMAT", 25}, {"tgl_buka", "TANGGAL BUKA", 10}, {"PLAFON", "PLAFON", 15},
                            {"ANGS_KE", "ANGS KE", 10}, {"LANCAR", "LANCAR", 10}, {"DLMPERHATIAN", "DLMPERHATIAN", 10},
                            {"KRGLANCAR", "KRGLANCAR", 10}, {"DIRAGUKAN", "DIRAGUKAN", 10}, {"MACET", "MACET", 10},
                            {"SISAPINJAMAN", "SISA PINJAMAN", 10}},
                           parent) {
    // Drops the dialog window type that QDialog sets, so with a parent the form is shown inside it
    // and not as a window of its own.
    setWindowFlags(Qt::Widget);
    // This report works on a single date. The second field still exists from the base constructor
    // and is in no layout, so it must be hidden.
    dbTgl2->hide();
    form->addRow(QStringLiteral("Tgl Kolektabilitas"), dbTgl1);
    dbTglPeriode1 = new DatePicker(this);
    dbTglPeriode1->setObjectName(QStringLiteral("dbTglPeriode1"));
    dbTglPeriode2 = new DatePicker(this);
    dbTglPeriode2->setObjectName(QStringLiteral("dbTglPeriode2"));
    auto *p = new QHBoxLayout;
    p->addWidget(dbTglPeriode1);
    p->addWidget(new QLabel(QStringLiteral("s/d"), this));
    p->addWidget(dbTglPeriode2);
    p->addStretch();
    form->addRow(QStringLiteral("Periode Buka"), p);
    form->addRow(QStringLiteral("AO"), dbAO);
    FormShow();
}

void TFLapKolektabilitasPinjaman::awal() {
    dbTgl1->setDate(tanggalKerja());
    // The opening period starts empty and may stay so, because tanggalKosong() does not ask for
    // it.
    dbTglPeriode1->setDate(QDate());
    dbTglPeriode2->setDate(QDate());
}

// Overridden because the base version would also demand dbTgl2, which is hidden here and gets no
// date from awal().
DatePicker *TFLapKolektabilitasPinjaman::tanggalKosong() const { return dbTgl1->date().isValid() ? nullptr : dbTgl1; }

TabelPinjaman TFLapKolektabilitasPinjaman::baca() const {
    // Has its own filter type, as the opening period goes along with account and AO; empty dates
    // are passed on as invalid QDate values.
    AnalisaPinjaman::FilterKolektabilitas f{dbNoRek->text().trimmed(), dbAO->currentText().trimmed(),
                                            dbTglPeriode1->date(), dbTglPeriode2->date()};
    return AnalisaPinjaman::tabel(aturan().kolektabilitas(dbTgl1->date(), f));
}

void TFLapKolektabilitasPinjaman::isiLabel() {
    ppReport1.setLabel(QStringLiteral("lblPeriode"), QStringLiteral("Per Tanggal ") + tgl(dbTgl1->date()));
}
