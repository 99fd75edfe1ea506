/*
 * Shows one deposit's card: an account number is typed or picked, its account block goes into
 * labels and its interest rows into a grid. Leaving the number field runs dbNorek_depExit, which
 * calls OpenDeposito for the labels and then RefreshGrid for the rows. The rows are kept in rows_,
 * which the grid, the print and the export share, while norekTampil_ remembers the number they
 * belong to. The print takes its account block from the labels, so it needs no further database
 * read.
 */
#include "deposits/TFKartuSimpBerjangka.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include "app/Laporan.h"
#include "app/TFUtama.h"
#include "app/Umum.h"
#include "app/dm.h"
#include "deposits/TFlistSimpBerjangka.h"
#include "platform/EntryKeys.h"
#include "platform/JagaDb.h"
#include "platform/Modal.h"
#include "platform/WindowStyle.h"
#include "platform/export/Export.h"
#include "platform/report/Format.h"
#include "platform/report/LayoutBuilder.h"

namespace {
// One column of the card, used for both the grid and the export. The mask does more than format a
// value: it also decides the alignment in the grid and the type in the export, so changing it
// changes all three. The printed table has its own column list in layout().
struct KolomKartu {
    const char *field, *title;
    QString mask;
};
const QList<KolomKartu> &kolom() {
    static const QList<KolomKartu> k{{"nomor", "NO.", {}},
                                     {"tgl_bunga", "TGL BUNGA", rpt::Date},
                                     {"no_nota", "NO NOTA", {}},
                                     {"bunga", "BUNGA", rpt::Whole},
                                     {"pajak", "PAJAK", rpt::Whole},
                                     {"bunga_net", "BUNGA NET", rpt::Whole},
                                     {"tgl_realisasi", "TGL REALISASI", rpt::Date},
                                     {"staff_id", "STAFF ID", {}}};
    return k;
}
QString uang(const Currency &c) { return rpt::formatNumber(c, rpt::Whole); }
}  // namespace

TFKartuSimpBerjangka::TFKartuSimpBerjangka(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FKartuSimpBerjangka"));
    setWindowTitle(QStringLiteral("Kartu Simpanan Berjangka"));
    auto *v = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    dbNorek_dep = new QLineEdit(this);
    dbNorek_dep->setObjectName(QStringLiteral("dbNorek_dep"));
    dbNorek_dep->setMaxLength(10);
    btnNorek_dep = new QToolButton(this);
    btnNorek_dep->setText(QStringLiteral("..."));
    auto *rek = new QHBoxLayout;
    rek->addWidget(dbNorek_dep);
    rek->addWidget(btnNorek_dep);
    rek->addStretch(1);
    g->addWidget(new QLabel(QStringLiteral("No. Rekening"), this), 0, 0);
    g->addLayout(rek, 0, 1);
    // Adds a caption and, in the next grid column, an empty value label, which is stored in the
    // member passed by reference. A call with column 2 therefore fills columns 2 and 3.
    auto label = [&](QLabel *&l, const char *name, const char *caption, int row, int col) {
        l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        g->addWidget(new QLabel(QString::fromLatin1(caption), this), row, col);
        g->addWidget(l, row, col + 1);
    };
    label(lblJnsDeposito, "lblJnsDeposito", "Jenis Simpanan", 1, 0);
    label(lblNama, "lblNama", "Nama", 2, 0);
    label(lblAlamat, "lblAlamat", "Alamat", 3, 0);
    label(lblNominal, "lblNominal", "Nominal", 1, 2);
    label(lblBunga_Pa, "lblBunga_Pa", "Bunga % p.a.", 2, 2);
    label(lblBunga, "lblBunga", "Bunga / Bulan", 3, 2);
    label(lblPajak, "lblPajak", "Pajak / Bulan", 4, 2);
    label(lblTgl_Buka, "lblTgl_Buka", "Tgl Buka", 4, 0);
    label(lblTgl_JTempo, "lblTgl_JTempo", "Tgl Jatuh Tempo", 5, 0);
    g->setColumnStretch(4, 1);   // the two label columns stay side by side at the left
    g->setColumnMinimumWidth(1, 260);
    v->addLayout(g);
    grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    model_ = new QStandardItemModel(this);
    grid->setModel(model_);
    v->addWidget(grid, 1);
    auto *b = new QHBoxLayout;
    b->addStretch(1);
    btnCetak = WindowStyle::button(this, QStringLiteral("btnCetak"), QStringLiteral("F8 - Cetak"));
    btnExport = WindowStyle::button(this, QStringLiteral("btnExport"), QStringLiteral("F9 - Export"));
    btnKeluar = WindowStyle::button(this, QStringLiteral("btnKeluar"), QStringLiteral("F10 - Keluar"));
    for (QPushButton *p : {btnCetak, btnExport, btnKeluar}) b->addWidget(p);
    v->addLayout(b);

    auto *keys = new EntryKeys(this);
    keys->bind(Qt::Key_F1, [this] { dbNorek_depCustomDlg(); });
    keys->bindButton(Qt::Key_F8, btnCetak);
    keys->bindButton(Qt::Key_F9, btnExport);
    keys->bindButton(Qt::Key_F10, btnKeluar);
    connect(btnNorek_dep, &QToolButton::clicked, this, [this] { dbNorek_depCustomDlg(); });
    connect(dbNorek_dep, &QLineEdit::editingFinished, this, [this] { dbNorek_depExit(); });
    connect(btnCetak, &QPushButton::clicked, this, [this] { btnCetakClick(); });
    connect(btnExport, &QPushButton::clicked, this, [this] { btnExportClick(); });
    connect(btnKeluar, &QPushButton::clicked, this, [this] { btnKeluarClick(); });
    resize(760, 480);
    // Comes last because it fills the model and reads the number field, both of which must exist
    // by then.
    FormShow();
}

// Gives rows_ an empty source with the card's columns, so that RefreshGrid, the print and the
// export have a valid object before an account is chosen. In the constructor the number field is
// still empty, so RefreshGrid draws the headings without a query.
void TFKartuSimpBerjangka::FormShow() {
    rows_ = std::make_shared<rpt::MemoryRowSource>();
    for (const KolomKartu &k : kolom()) rows_->addColumn(QString::fromLatin1(k.field));
    RefreshGrid();
}

void TFKartuSimpBerjangka::dbNorek_depCustomDlg() {
    TFlistSimpBerjangkaAll l(this);
    l.KodePilih.clear();
    Modal::runModal(&l);
    // An empty KodePilih after the dialog means that nothing was picked, and the card stays as it
    // is.
    if (l.KodePilih.isEmpty()) return;
    dbNorek_dep->setText(l.KodePilih);
    // QLineEdit::setText does not emit editingFinished, so the load has to be started by hand.
    dbNorek_depExit();
}

void TFKartuSimpBerjangka::dbNorek_depExit() {
    // A blank field changes nothing; the same number is not read again.
    const QString norek = dbNorek_dep->text().trimmed();
    // editingFinished can come twice for one entry, on Enter and again when the focus leaves; the
    // comparison saves the second read. norekTampil_ is set only after the rows were read, so a
    // number whose rows failed to load is tried again the next time.
    if (norek.isEmpty() || norek == norekTampil_) return;
    OpenDeposito();
    RefreshGrid();
}

// Fills the account block from a single read. When that read fails, the labels are left alone.
// When it succeeds without an account (k.ada false), the account's labels are blanked so that no
// values of the previous deposit remain, while the product name is still set from the result.
void TFKartuSimpBerjangka::OpenDeposito() {
    const QString norek = dbNorek_dep->text().trimmed();
    if (norek.isEmpty()) return;
    LaporanSimpBerjangka::Kartu k;
    if (!jagaDb([&] { k = LaporanSimpBerjangka::kartu(Dmodul()->dbVyx(), norek); })) return;
    lblJnsDeposito->setText(k.namaProduk);
    lblNama->setText(k.ada ? k.nama : QString());
    lblAlamat->setText(k.ada ? k.alamat : QString());
    lblNominal->setText(k.ada ? uang(k.nominal) : QString());
    lblBunga_Pa->setText(k.ada ? uang(k.bungaPa) : QString());
    lblBunga->setText(k.ada ? uang(k.bunga) : QString());
    lblPajak->setText(k.ada ? uang(k.pajak) : QString());
    lblTgl_Buka->setText(k.ada ? FormatTanggal(k.tglBuka, QStringLiteral("dd/mm/yyyy")) : QString());
    lblTgl_JTempo->setText(k.ada ? FormatTanggal(k.tglJTempo, QStringLiteral("dd/mm/yyyy")) : QString());
}

// With a number in the field the rows are read first; with an empty field the present rows_ are
// drawn again. The rows go into a local and replace rows_ only after a successful read, so a
// failure leaves grid, print and export on the old rows.
void TFKartuSimpBerjangka::RefreshGrid() {
    const QString norek = dbNorek_dep->text().trimmed();
    if (!norek.isEmpty()) {
        LaporanSimpBerjangka::Rows r;
        if (!jagaDb([&] { r = LaporanSimpBerjangka::kartuRows(Dmodul()->dbVyx(), norek); })) return;
        rows_ = r;
        norekTampil_ = norek;
    }
    // clear() also drops the header labels, so they are set again on each refresh.
    model_->clear();
    QStringList titles;
    for (const KolomKartu &k : kolom()) titles << QString::fromLatin1(k.title);
    model_->setHorizontalHeaderLabels(titles);
    for (int i = 0; i < rows_->rowCount(); ++i) {
        QList<QStandardItem *> items;
        for (const KolomKartu &k : kolom()) {
            auto *it = new QStandardItem(rpt::formatValue(rows_->value(i, QString::fromLatin1(k.field)), k.mask));
            // Amounts line up on the right; date and text columns keep the default alignment.
            if (k.mask == rpt::Whole) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            items << it;
        }
        // The model takes ownership of the items here.
        model_->appendRow(items);
    }
}

// Builds the printed form without data or window state. The element names are the link to
// report(), which fills the labels by name; a label renamed here must be renamed there too.
rpt::Layout TFKartuSimpBerjangka::layout() {
    using rpt::Align;
    rpt::LayoutBuilder b(QStringLiteral("KartuSimpBerjangka"), QStringLiteral("Kartu Simpanan Berjangka"));
    b.a4(false);
    rpt::HeadingNames n = rpt::HeadingNames::reportBuilder();
    // These three names replace the builder's defaults and must match the list that report() hands
    // to Laporan::isiKop.
    n.company = QStringLiteral("lblGroupPT");
    n.address = QStringLiteral("lblNamaPT");
    n.city = QStringLiteral("lblAlamatPT");
    b.heading(n);
    // The account block under the title, on the first page.
    rpt::BandBuilder t = b.band(rpt::BandKind::Title, QStringLiteral("ppTitleBand1"), 26);
    // Positions of the account block in two columns. A caption is 28 wide and its value starts 30
    // further right and is 60 wide, so the left column ends at 90, before the right one starts at
    // 95. The lowest entry, at 21 with a height of 5, just fills the band's 26; another line below
    // it needs a higher band.
    const struct { const char *caption, *name; double x, y; } blok[] = {
        {"No. Rekening", "ppNorek", 0, 1},      {"Nama", "ppNama", 0, 6},
        {"Jenis Simpanan", "ppJnsProduk", 0, 11}, {"Nominal", "ppNominal", 0, 16},
        {"Tgl Buka", "ppTglBuka", 95, 1},       {"Tgl J. Tempo", "ppTglJTempo", 95, 6},
        {"Bunga % p.a.", "ppBungaPa", 95, 11},  {"Bunga / Bulan", "ppBunga", 95, 16},
        {"Pajak / Bulan", "ppPajak", 95, 21}};
    for (const auto &e : blok) {
        t.label(QStringLiteral("cap_") + QString::fromLatin1(e.name), QString::fromLatin1(e.caption), e.x, e.y, 28, 5);
        t.label(QString::fromLatin1(e.name), QString(), e.x + 30, e.y, 60, 5);
    }
    // Each column as wide as its title, an amount of nine digits, a voucher
    // number or a user's name ("Administrator") needs: 184 mm in all.
    rpt::Table tb = b.table({{QStringLiteral("NO."), QStringLiteral("nomor"), 9, {}, Align::Right},
                             {QStringLiteral("TGL BUNGA"), QStringLiteral("tgl_bunga"), 23, rpt::Date, Align::Center},
                             {QStringLiteral("NO NOTA"), QStringLiteral("no_nota"), 29},
                             {QStringLiteral("BUNGA"), QStringLiteral("bunga"), 23, rpt::Whole, Align::Right},
                             {QStringLiteral("PAJAK"), QStringLiteral("pajak"), 19, rpt::Whole, Align::Right},
                             {QStringLiteral("BUNGA NET"), QStringLiteral("bunga_net"), 23, rpt::Whole, Align::Right},
                             {QStringLiteral("TGL REALISASI"), QStringLiteral("tgl_realisasi"), 29, rpt::Date, Align::Center},
                             {QStringLiteral("STAFF ID"), QStringLiteral("staff_id"), 29}});
    // The summary adds up the three amount columns; the other columns get no total.
    b.totals(b.band(rpt::BandKind::Summary, QStringLiteral("ppSummaryBand1"), 8), tb, QStringLiteral("TOTAL"),
             {QStringLiteral("bunga"), QStringLiteral("pajak"), QStringLiteral("bunga_net")});
    b.footer(QStringLiteral("ppFooterBand1"));
    return b.take();
}

// Puts the layout, the current rows_ and the texts of the window together. The amounts and dates
// are copied as already formatted in the labels, so the print shows them exactly as the screen
// does.
rpt::Report TFKartuSimpBerjangka::report() const {
    rpt::Report r(layout());
    r.setData(rows_);
    Laporan::isiKop(r, {QStringLiteral("lblGroupPT"), QStringLiteral("lblNamaPT"), QStringLiteral("lblAlamatPT")});
    r.setLabel(QStringLiteral("ppJudul"), QStringLiteral("KARTU SIMPANAN BERJANGKA"));
    // The card has no period or date line, so this heading label is blanked.
    r.setLabel(QStringLiteral("ppTanggal"), QString());
    r.setLabel(QStringLiteral("ppNorek"), dbNorek_dep->text());
    r.setLabel(QStringLiteral("ppNama"), lblNama->text());
    r.setLabel(QStringLiteral("ppJnsProduk"), lblJnsDeposito->text());
    r.setLabel(QStringLiteral("ppNominal"), lblNominal->text());
    r.setLabel(QStringLiteral("ppTglBuka"), lblTgl_Buka->text());
    r.setLabel(QStringLiteral("ppTglJTempo"), lblTgl_JTempo->text());
    r.setLabel(QStringLiteral("ppBungaPa"), lblBunga_Pa->text());
    r.setLabel(QStringLiteral("ppBunga"), lblBunga->text());
    r.setLabel(QStringLiteral("ppPajak"), lblPajak->text());
    return r;
}

void TFKartuSimpBerjangka::btnCetakClick() {
    // The guard lives until the end of the method and so covers building the report as well as the
    // preview.
    Laporan::CetakGuard guard(btnCetak);
    rpt::Report r = report();
    Laporan::pratinjau(this, r);
}

void TFKartuSimpBerjangka::btnExportClick() {
    // Dates and amounts go as values; no program-wide format is changed.
    using Export::Kind;
    QList<Export::Column> cols;
    for (const KolomKartu &k : kolom()) {
        // The type follows from the mask: tgl_bunga becomes a date and bunga an amount. The
        // running number has no mask and is recognised by its field name; what is left, such as
        // no_nota and staff_id, goes out as text.
        Kind kind = Kind::Text;
        if (k.mask == rpt::Date) kind = Kind::Date;
        else if (k.mask == rpt::Whole) kind = Kind::Money;
        else if (QLatin1String(k.field) == QLatin1String("nomor")) kind = Kind::Integer;
        cols.push_back({QString::fromLatin1(k.field), QString::fromLatin1(k.title), kind});
    }
    Export::exportRows(this, *rows_, cols, QStringLiteral("KartuSimpBerjangka"));
}

void TFKartuSimpBerjangka::btnKeluarClick() { close(); }
