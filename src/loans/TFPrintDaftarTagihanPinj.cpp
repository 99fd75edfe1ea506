/*
 * Collects the criteria for a billing list, reads the matching instalments and hands them to a
 * report for preview or design. The constructor builds the form and ends with FormShow, which
 * loads the choices, the defaults and the report layout. Printing and designing both go through
 * siapkanLaporan, which takes the criteria from filter() at that moment, so no copy of them is
 * kept between runs. The report object is a member and is reused, so each preparation has to
 * overwrite what the last one left.
 */
#include "loans/TFPrintDaftarTagihanPinj.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include "app/Laporan.h"
#include "app/TFUtama.h"
#include "app/dm.h"
#include "loans/AnalisaPinjaman.h"
#include "loans/LayoutPinjaman.h"
#include "loans/TFlistPinjaman.h"
#include "loans/TransaksiPinjaman.h"
#include "platform/DatePicker.h"
#include "platform/Db.h"
#include "platform/EntryKeys.h"
#include "platform/JagaDb.h"
#include "platform/Modal.h"
#include "platform/report/Format.h"

rpt::Layout TFPrintDaftarTagihanPinj::layoutBawaan() { return LayoutPinjaman::tagihanHarian(); }

// The base class constructor has to supply pnlIsi, formIsi, FlatPanel1, btnCetak, lblForm and keys
// before this body runs. FormShow comes last because it writes to the widgets created here.
TFPrintDaftarTagihanPinj::TFPrintDaftarTagihanPinj(QWidget *parent) : TFMasterPrint(parent) {
    setObjectName(QStringLiteral("FPrintDaftarTagihanPinj"));
    setWindowTitle(QStringLiteral("Daftar Tagihan Harian"));
    lblForm->setText(QStringLiteral("Daftar Tagihan Harian"));
    // Lays two fields side by side with a word between them. A null hint adds no label, so the
    // date row reads field, "S/d", field, while the account row reads field, F1, "S/d", field, F2.
    auto baris = [&](QWidget *a, const char *antara, QWidget *b, const char *hint1 = nullptr, const char *hint2 = nullptr) {
        auto *h = new QHBoxLayout;
        h->addWidget(a);
        if (hint1) h->addWidget(new QLabel(QString::fromLatin1(hint1), pnlIsi));
        h->addWidget(new QLabel(QString::fromLatin1(antara), pnlIsi));
        h->addWidget(b);
        if (hint2) h->addWidget(new QLabel(QString::fromLatin1(hint2), pnlIsi));
        h->addStretch();
        return h;
    };
    dbTanggal1 = new DatePicker(pnlIsi);
    dbTanggal2 = new DatePicker(pnlIsi);
    formIsi->addRow(QStringLiteral("Tanggal Angs"), baris(dbTanggal1, "S/d", dbTanggal2));
    dbNorek_pinj1 = new QLineEdit(pnlIsi);
    dbNorek_pinj2 = new QLineEdit(pnlIsi);
    formIsi->addRow(QStringLiteral("No. Rekening"), baris(dbNorek_pinj1, "S/d", dbNorek_pinj2, "F1", "F2"));
    cbJnsProduk = new QCheckBox(QStringLiteral("Jenis Produk"), pnlIsi);
    dbJenisProduk = new QComboBox(pnlIsi);
    formIsi->addRow(cbJnsProduk, dbJenisProduk);
    cbAo = new QCheckBox(QStringLiteral("Credit Officer"), pnlIsi);
    dbAO = new QComboBox(pnlIsi);
    formIsi->addRow(cbAo, dbAO);
    dbArea = new QComboBox(pnlIsi);
    formIsi->addRow(QStringLiteral("Bagian"), dbArea);
    cbBlmBayar = new QCheckBox(QStringLiteral("Belum Bayar"), pnlIsi);
    formIsi->addRow(QString(), cbBlmBayar);
    rbNama = new QRadioButton(QStringLiteral("Nama"), pnlIsi);
    rbNorek_pinj = new QRadioButton(QStringLiteral("No Rekening"), pnlIsi);
    auto *urut = new QHBoxLayout;
    urut->addWidget(rbNama);
    urut->addWidget(rbNorek_pinj);
    urut->addStretch();
    formIsi->addRow(QStringLiteral("Setting Urut"), urut);
    btnDesign = new QPushButton(QStringLiteral("&Design"), FlatPanel1);
    btnDesign->setAutoDefault(false);
    // Inserted at index 0 to stand before the base class's buttons. The cast is unchecked, so
    // FlatPanel1 must keep a QHBoxLayout.
    static_cast<QHBoxLayout *>(FlatPanel1->layout())->insertWidget(0, btnDesign);

    // clicked and activated fire on user action, not on setChecked or on filling a combo box.
    // FormShow can therefore set its defaults without starting these handlers and their queries.
    connect(cbJnsProduk, &QCheckBox::clicked, this, &TFPrintDaftarTagihanPinj::cbJnsProdukClick);
    connect(dbJenisProduk, &QComboBox::activated, this, &TFPrintDaftarTagihanPinj::dbJenisProdukCloseUp);
    connect(cbAo, &QCheckBox::clicked, this, &TFPrintDaftarTagihanPinj::cbAoClick);
    connect(btnCetak, &QPushButton::clicked, this, &TFPrintDaftarTagihanPinj::btnCetakClick);
    connect(btnDesign, &QPushButton::clicked, this, &TFPrintDaftarTagihanPinj::btnDesignClick);
    // The keys must agree with the F1 and F2 hints shown beside the two account fields.
    keys->bind(Qt::Key_F1, [this] { dbNorek_pinj1CustomDlg(); });
    keys->bind(Qt::Key_F2, [this] { dbNorek_pinj2CustomDlg(); });
    FormShow();
}

// Resets the form to its defaults. The lists are cleared before they are filled, so a second call
// does not double them. The result of the guarded block is not tested; the check boxes and the
// layout are set after it either way.
void TFPrintDaftarTagihanPinj::FormShow() {
    QSqlDatabase db = Dmodul()->dbVyx();
    jagaDb([&] {
        TagihanPinjaman t(db);
        dbAO->clear();
        dbAO->addItems(AnalisaPinjaman(db).daftarAO());
        dbArea->clear();
        // The blank first entry carries no code. While it is selected, filter() returns an empty
        // area and the report's area label stays blank.
        dbArea->addItem(QString());
        // The name is displayed and the code is stored as item data; filter() reads the code back
        // through currentData. Officers have no separate code and are read by their text.
        for (const auto &[kode, nama] : t.area()) dbArea->addItem(nama, kode);
        dbJenisProduk->clear();
        for (const auto &[kode, nama] : t.produk()) dbJenisProduk->addItem(nama, kode);
        const auto [d1, d2] = TagihanPinjaman::periodeAwal(tanggalKerja());
        dbTanggal1->setDate(d1);
        dbTanggal2->setDate(d2);
        const auto [r1, r2] = t.rentangRekening();
        dbNorek_pinj1->setText(r1);
        dbNorek_pinj2->setText(r2);
    });
    cbJnsProduk->setChecked(false);
    // Disabled by hand, because setChecked does not emit clicked and so cbJnsProdukClick does not
    // run. The officer list below needs the same.
    dbJenisProduk->setEnabled(false);
    cbAo->setChecked(false);
    dbAO->setEnabled(false);
    cbBlmBayar->setChecked(true);
    rbNorek_pinj->setChecked(true);
    // Loaded once here; siapkanLaporan later changes just data and labels, so the layout has to be
    // in place before the first print.
    Laporan::muatLayout(ppReport1, QStringLiteral("LapTagihanHarianPinjaman"), layoutBawaan());
    btnDesign->setVisible(Laporan::bolehDesain());
    dbTanggal1->setFocus();
}

// Runs the range lookup for ticking and unticking alike, so removing the product also brings back
// the range for no particular product.
void TFPrintDaftarTagihanPinj::cbJnsProdukClick() {
    dbJenisProduk->setEnabled(cbJnsProduk->isChecked());
    dbJenisProdukCloseUp();
}

// Replaces both account limits with the range found for the product, including any the user typed.
// With the box unticked the product is passed as an empty string, even though the combo box still
// shows one.
void TFPrintDaftarTagihanPinj::dbJenisProdukCloseUp() {
    const QString produk = cbJnsProduk->isChecked() ? dbJenisProduk->currentData().toString() : QString();
    jagaDb([&] {
        const auto [r1, r2] = TagihanPinjaman(Dmodul()->dbVyx()).rentangRekening(produk);
        dbNorek_pinj1->setText(r1);
        dbNorek_pinj2->setText(r2);
    });
}

void TFPrintDaftarTagihanPinj::cbAoClick() { dbAO->setEnabled(cbAo->isChecked()); }

// Lets the user pick an account for one of the two limits. An empty KodePilih after the dialog
// means nothing was chosen, and the field keeps its text.
void TFPrintDaftarTagihanPinj::pilihRekening(QLineEdit *field) {
    if (cbJnsProduk->isChecked()) {
        const QString produk = dbJenisProduk->currentData().toString();
        const QString prefix = produk + FUtama()->Cabang;
        TFlistPinjaman list(this);
        list.SqlList = TFlistPinjaman::sqlProduk(prefix);
        list.lblForm->setText(dbJenisProduk->currentText());
        Modal::runModal(&list);
        // The product list returns just the part after the dot, so the prefix is put back: product
        // "01", branch value "02" and choice "00015" give "0102.00015". The general list below
        // already returns the text to use as it is.
        if (!list.KodePilih.isEmpty()) field->setText(prefix + QLatin1Char('.') + list.KodePilih);
    } else {
        TFlistPinjamanAll list(this);
        list.SqlList = TransaksiPinjaman::sqlDaftar();
        Modal::runModal(&list);
        if (!list.KodePilih.isEmpty()) field->setText(list.KodePilih);
    }
}

void TFPrintDaftarTagihanPinj::dbNorek_pinj1CustomDlg() { pilihRekening(dbNorek_pinj1); }
void TFPrintDaftarTagihanPinj::dbNorek_pinj2CustomDlg() { pilihRekening(dbNorek_pinj2); }

// A product or officer counts only while its box is ticked; otherwise its member stays empty,
// whatever the disabled combo box shows. Sorting falls to the account number unless the name
// button is on.
FilterTagihan TFPrintDaftarTagihanPinj::filter() const {
    FilterTagihan f;
    f.dari = dbTanggal1->date();
    f.sampai = dbTanggal2->date();
    f.norek1 = dbNorek_pinj1->text().trimmed();
    f.norek2 = dbNorek_pinj2->text().trimmed();
    if (cbJnsProduk->isChecked()) f.produk = dbJenisProduk->currentData().toString();
    if (cbAo->isChecked()) f.ao = dbAO->currentText();
    f.area = dbArea->currentData().toString();
    f.belumBayar = cbBlmBayar->isChecked();
    f.urut = rbNama->isChecked() ? FilterTagihan::Urut::Nama : FilterTagihan::Urut::NoRekening;
    return f;
}

void TFPrintDaftarTagihanPinj::siapkanLaporan() {
    // Read once, so that the rows and the period, officer and area printed above them come from
    // the same criteria.
    const FilterTagihan f = filter();
    QList<BarisTagihan> rows;
    if (!jagaDb([&] { rows = TagihanPinjaman(Dmodul()->dbVyx()).baris(f); })) return;
    Laporan::isiKop(ppReport1);
    ppReport1.setLabel(QStringLiteral("ppTanggal"), QStringLiteral("Tanggal: ") +
                                                        f.dari.toString(QStringLiteral("dd/MM/yyyy")) +
                                                        QStringLiteral(" s/d ") +
                                                        f.sampai.toString(QStringLiteral("dd/MM/yyyy")));
    // Set even when there is no officer: the report is reused, and a skipped call would leave the
    // previous run's caption on the page. The area label follows the same rule.
    ppReport1.setLabel(QStringLiteral("lblFilter"), f.ao.isEmpty() ? QString() : QStringLiteral("Credit Officer : ") + f.ao);
    ppReport1.setLabel(QStringLiteral("lblArea"), f.area.isEmpty() ? QString() : dbArea->currentText());
    // Values are matched to these names by position. A column added or moved here needs the same
    // change in addRow below, or amounts land under the wrong name.
    auto data = std::make_shared<rpt::MemoryRowSource>(QStringList{
        "tgl_angs", "ao", "status_angs", "status_lunas", "norek_pinj", "nama", "pokok", "bunga", "total_angs",
        "baki_debet", "total_bunga", "pokok_byr", "bunga_byr", "tungg_pokok", "tungg_bunga", "lebih_pokok",
        "lebih_bunga"});
    auto c = [](const Currency &x) { return QVariant::fromValue(x); };
    for (const BarisTagihan &b : rows)
        data->addRow({b.tgl_angs, b.ao, b.status_angs, b.status_lunas, b.norek_pinj, b.nama, c(b.pokok), c(b.bunga),
                      c(b.total_angs), c(b.baki_debet), c(b.total_bunga), c(b.pokok_byr), c(b.bunga_byr),
                      c(b.tungg_pokok), c(b.tungg_bunga), c(b.lebih_pokok), c(b.lebih_bunga)});
    ppReport1.setData(data);
    // Computed from the same rows that are printed, so totals and lines cannot come from two
    // different reads.
    const TotalTagihan t = TagihanPinjaman::total(rows);
    const QString m = QStringLiteral("#,##0");
    const std::pair<const char *, Currency> once[] = {{"pokok_byr", t.pokok_byr},     {"bunga_byr", t.bunga_byr},
                                                      {"tungg_pokok", t.tungg_pokok}, {"tungg_bunga", t.tungg_bunga},
                                                      {"lebih_pokok", t.lebih_pokok}, {"lebih_bunga", t.lebih_bunga}};
    // The label name is "tot" plus the column name, so pokok_byr fills "totpokok_byr". A layout
    // must use exactly these names to show the totals.
    for (const auto &[n, v] : once) ppReport1.setLabel(QStringLiteral("tot") + QString::fromLatin1(n), rpt::formatNumber(v, m));
}

void TFPrintDaftarTagihanPinj::btnCetakClick() {
    // Lives until the method returns, so it covers both the reading of the rows and the preview.
    Laporan::CetakGuard guard(btnCetak);
    siapkanLaporan();
    Laporan::pratinjau(this, ppReport1);
}

void TFPrintDaftarTagihanPinj::btnDesignClick() {
    // Checked again although FormShow hides the button, because this method is public and can be
    // called without it. The data is prepared first so that the designer opens on a filled report.
    if (!Laporan::bolehDesain()) return;
    siapkanLaporan();
    Laporan::desain(this, ppReport1);
}
