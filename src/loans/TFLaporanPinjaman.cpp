/*
 * Holds the print forms for loan lists, payments, loans falling due and loans per member. A form's
 * constructor adds its filter fields to the panel from TFMasterPrint and ends with FormShow(),
 * which fills lists and start values. The shared print step then calls the form's baca(), which
 * turns the fields into a filter and queries DaftarPinjaman, and siapkanLayout(), which readies
 * the layout and its labels, before the preview opens. The sort buttons, the filter structures and
 * the enums they are cast to must stay in step.
 */
#include "loans/TFLaporanPinjaman.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include "app/Laporan.h"
#include "app/TFUtama.h"
#include "app/dm.h"
#include "loans/AnalisaPinjaman.h"
#include "loans/LayoutPinjaman.h"
#include "loans/TFlistPinjaman.h"
#include "loans/TagihanPinjaman.h"
#include "master/ListAnggota.h"
#include "platform/DatePicker.h"
#include "platform/Db.h"
#include "platform/Dialogs.h"
#include "platform/EntryKeys.h"
#include "platform/JagaDb.h"
#include "platform/Modal.h"

namespace {
// Asks for the connection at each use, so no form keeps its own copy.
QSqlDatabase db() { return Dmodul()->dbVyx(); }
// Puts two fields in one row with a text between them. The new layout has no parent until the
// caller passes it to addRow(), which takes it over.
QHBoxLayout *baris(QWidget *p, QWidget *a, const char *antara, QWidget *b) {
    auto *h = new QHBoxLayout;
    h->addWidget(a);
    h->addWidget(new QLabel(QString::fromLatin1(antara), p));
    h->addWidget(b);
    h->addStretch();
    return h;
}
// Shows the name and keeps the code as item data. The blank first entry has no data, so
// currentData().toString() gives an empty code, which the forms read as no choice.
void isiPasangan(QComboBox *c, const QList<std::pair<QString, QString>> &l, bool kosong = true) {
    c->clear();
    if (kosong) c->addItem(QString());
    for (const auto &[kode, nama] : l) c->addItem(nama, kode);
}
QString pesanAngka() { return QStringLiteral("Nomor hanya boleh diisi angka"); }
}  // namespace

// ---- shared ----

TFLaporanPinjamanBase::TFLaporanPinjamanBase(const QString &caption, QWidget *parent) : TFMasterPrint(parent) {
    setWindowTitle(caption);
    lblForm->setText(caption);
    btnDesign = new QPushButton(QStringLiteral("&Design"), FlatPanel1);
    btnDesign->setAutoDefault(false);
    // The cast is unchecked: it relies on TFMasterPrint giving FlatPanel1 a QHBoxLayout. Index 0
    // puts the button in front of those already there.
    static_cast<QHBoxLayout *>(FlatPanel1->layout())->insertWidget(0, btnDesign);
    connect(btnCetak, &QPushButton::clicked, this, &TFLaporanPinjamanBase::btnCetakClick);
    connect(btnDesign, &QPushButton::clicked, this, &TFLaporanPinjamanBase::btnDesignClick);
}

// Makes the row of sort buttons. A button's id is its position in captions, and the filter()
// methods cast that id to their Urut enum, so the captions must be in the order of the enum
// values. A new caption in the middle would shift the ones after it.
QButtonGroup *TFLaporanPinjamanBase::urut(const QStringList &captions, int checked) {
    grupUrut = new QButtonGroup(this);
    auto *h = new QHBoxLayout;
    for (int i = 0; i < captions.size(); ++i) {
        auto *r = new QRadioButton(captions[i], pnlIsi);
        grupUrut->addButton(r, i);
        h->addWidget(r);
        // One button is checked from the start, so checkedId() does not give -1 as long as checked
        // is a valid index.
        r->setChecked(i == checked);
    }
    h->addStretch();
    formIsi->addRow(QStringLiteral("Setting Urut"), h);
    return grupUrut;
}

// The common print path: read, refuse an empty result, ready the layout, fill in heading and rows,
// preview. A step that fails ends it and leaves the form open.
void TFLaporanPinjamanBase::btnCetakClick() {
    Laporan::CetakGuard guard(btnCetak);
    TabelPinjaman rows;
    if (!jagaDb([&] { rows = baca(); })) return;
    // baca() has to return a table even when nothing matches, as the pointer is used here without
    // a null test. bolehKosong() lets a form print an empty report.
    if (rows->rowCount() == 0 && !bolehKosong()) {
        Dialogs::information(DaftarPinjaman::pesanTidakAda());
        return;
    }
    // Comes after the read, so a form that loads its layout here does so only when there is
    // something to print.
    if (!siapkanLayout()) return;
    Laporan::isiKop(ppReport1);
    ppReport1.setData(rows);
    Laporan::pratinjau(this, ppReport1);
}

void TFLaporanPinjamanBase::btnDesignClick() {
    // The right to design is tested first, so without it the layout is not loaded and no rows are
    // read.
    if (!Laporan::bolehDesain(desainSemuaUser()) || !siapkanLayout()) return;
    TabelPinjaman rows;
    // A failed read only leaves out the new rows; the designer opens all the same.
    if (jagaDb([&] { rows = baca(); })) ppReport1.setData(rows);
    Laporan::desain(this, ppReport1);
}

// ---- loan list ----

TFPrintDaftarPinjaman::TFPrintDaftarPinjaman(QWidget *parent)
    : TFLaporanPinjamanBase(QStringLiteral("Laporan Daftar Pinjaman"), parent) {
    setObjectName(QStringLiteral("FPrintDaftarPinjaman"));
    cbJnsProduk = new QCheckBox(QStringLiteral("Jenis Produk"), pnlIsi);
    dbJenisProduk = new QComboBox(pnlIsi);
    // The check box stands where the row's label would be and switches the product box beside it
    // on and off.
    formIsi->addRow(cbJnsProduk, dbJenisProduk);
    dbArea = new QComboBox(pnlIsi);
    formIsi->addRow(QStringLiteral("Area"), dbArea);
    dbtgl1 = new DatePicker(pnlIsi);
    dbtgl2 = new DatePicker(pnlIsi);
    formIsi->addRow(QStringLiteral("Tanggal"), baris(pnlIsi, dbtgl1, "S/D", dbtgl2));
    dbAO = new QComboBox(pnlIsi);
    formIsi->addRow(QStringLiteral("AO"), dbAO);
    // The positions match FilterDaftarPinjaman::Urut. The form starts with position 2, which is
    // "No. Rekening" counted from 0.
    urut({QStringLiteral("Tgl Pinjam"), QStringLiteral("Nama"), QStringLiteral("No. Rekening"),
          QStringLiteral("Tgl J.Tempo"), QStringLiteral("No. Rekening ( Tanpa Jns Produk )")},
         2);
    // clicked is sent for user actions and not for setChecked(), which is why FormShow() disables
    // the product box itself.
    connect(cbJnsProduk, &QCheckBox::clicked, this, &TFPrintDaftarPinjaman::cbJnsProdukClick);
    FormShow();
}

void TFPrintDaftarPinjaman::FormShow() {
    // The result is not tested: if the read fails, the form still opens and the lists hold what
    // was loaded up to then.
    jagaDb([&] {
        TagihanPinjaman t(db());
        // No blank entry here, because the check box already says whether the product counts.
        isiPasangan(dbJenisProduk, t.produk(), false);
        isiPasangan(dbArea, t.area());
        dbAO->clear();
        dbAO->addItem(QString());
        dbAO->addItems(AnalisaPinjaman(db()).daftarAO());
    });
    cbJnsProduk->setChecked(false);
    dbJenisProduk->setEnabled(false);
    // The period starts empty, unlike in the payment and due date forms, which start at the
    // working date.
    dbtgl1->setDate(QDate());
    dbtgl2->setDate(QDate());
    Laporan::muatLayout(ppReport1, QStringLiteral("lapdaftarpinjaman"), LayoutPinjaman::daftarPinjaman());
    btnDesign->setVisible(true);
}

void TFPrintDaftarPinjaman::cbJnsProdukClick() { dbJenisProduk->setEnabled(cbJnsProduk->isChecked()); }

FilterDaftarPinjaman TFPrintDaftarPinjaman::filter() const {
    FilterDaftarPinjaman f;
    // The product box has a current entry even while it is disabled, so the check box must be
    // asked before its code is used.
    if (cbJnsProduk->isChecked()) f.produk = dbJenisProduk->currentData().toString();
    // The item data is used, which is the area's code; the name shown is needed only for the label
    // in siapkanLayout().
    f.area = dbArea->currentData().toString();
    f.ao = dbAO->currentText();
    f.dari = dbtgl1->date();
    f.sampai = dbtgl2->date();
    f.urut = static_cast<FilterDaftarPinjaman::Urut>(grupUrut->checkedId());
    return f;
}

TabelPinjaman TFPrintDaftarPinjaman::baca() const { return DaftarPinjaman(db()).daftar(filter()); }

// FormShow() has already loaded the layout, so only the labels are set here. Both are written on
// every call, with an empty text where there is no filter, so that a label from an earlier print
// does not stay behind.
bool TFPrintDaftarPinjaman::siapkanLayout() {
    const FilterDaftarPinjaman f = filter();
    const QString m = QStringLiteral("dd-MM-yyyy");
    ppReport1.setLabel(QStringLiteral("ppTanggal"), f.dari.isValid() ? QStringLiteral("PERIODE ") + f.dari.toString(m) +
                                                                           QStringLiteral("S/D") + f.sampai.toString(m)
                                                                     : QString());
    // The filter carries the area's code, while the report shows the name the user sees.
    ppReport1.setLabel(QStringLiteral("ppArea"), f.area.isEmpty() ? QString() : dbArea->currentText());
    return true;
}

// ---- payments ----

TFPrintMutasiHarianPinjaman::TFPrintMutasiHarianPinjaman(QWidget *parent)
    : TFLaporanPinjamanBase(QStringLiteral("Laporan Mutasi Harian Pinjaman"), parent) {
    setObjectName(QStringLiteral("FPrintMutasiHarianPinjaman"));
    btnDesign->hide();
    dbTanggal1 = new DatePicker(pnlIsi);
    dbTanggal2 = new DatePicker(pnlIsi);
    formIsi->addRow(QStringLiteral("Tanggal"), baris(pnlIsi, dbTanggal1, "s/d", dbTanggal2));
    // Builds one end of the account range: product, prefix and number. The pointers are taken by
    // reference so that the members themselves are set, and the lambda can serve both ends.
    auto ujung = [&](QComboBox *&produk, QLabel *&prefix, QLineEdit *&nomor) {
        auto *h = new QHBoxLayout;
        produk = new QComboBox(pnlIsi);
        prefix = new QLabel(pnlIsi);
        nomor = new QLineEdit(pnlIsi);
        // The serial has five characters, the same length that ujungProduk() cuts from an account
        // number.
        nomor->setMaxLength(5);
        // Room for the five digits (the layout would squeeze it to three).
        nomor->setMinimumWidth(nomor->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);
        h->addWidget(produk);
        h->addWidget(prefix);
        h->addWidget(nomor);
        return h;
    };
    auto *rek = new QHBoxLayout;
    rek->addLayout(ujung(dbProduk1, vProduk1, dbNorek_pinj1));
    rek->addWidget(new QLabel(QStringLiteral("s/d"), pnlIsi));
    rek->addLayout(ujung(dbProduk2, vProduk2, dbNorek_pinj2));
    formIsi->addRow(QStringLiteral("No. Rekening"), rek);
    dbAO = new QComboBox(pnlIsi);
    formIsi->addRow(QStringLiteral("AO"), dbAO);
    dbSandi1 = new QComboBox(pnlIsi);
    dbSandi2 = new QComboBox(pnlIsi);
    formIsi->addRow(QStringLiteral("Sandi"), baris(pnlIsi, dbSandi1, "s/d", dbSandi2));
    rbtgltrans = new QRadioButton(QStringLiteral("Urutan Tanggal"), pnlIsi);
    // A radio button standing alone cannot be switched off again while it is auto-exclusive.
    // Without this line neither a second click nor setChecked(false) in FormShow() would clear it.
    rbtgltrans->setAutoExclusive(false);
    formIsi->addRow(QStringLiteral("Filter Pengurutan"), rbtgltrans);
    // activated is sent when the user chooses an entry and not when code fills the list, so
    // FormShow() causes no extra reads.
    connect(dbProduk1, &QComboBox::activated, this, &TFPrintMutasiHarianPinjaman::dbProduk1CloseUp);
    connect(dbProduk2, &QComboBox::activated, this, &TFPrintMutasiHarianPinjaman::dbProduk2CloseUp);
    // Runs on Enter and when the field loses the focus. The result of the check is not used here;
    // the method itself shows the warning and returns the focus.
    connect(dbNorek_pinj1, &QLineEdit::editingFinished, this, [this] { dbNorek_pinjExit(dbNorek_pinj1); });
    connect(dbNorek_pinj2, &QLineEdit::editingFinished, this, [this] { dbNorek_pinjExit(dbNorek_pinj2); });
    // Here the two keys differ: F1 picks the first number of the range and F2 the last.
    keys->bind(Qt::Key_F1, [this] { dbNorek_pinj1CustomDlg(); });
    keys->bind(Qt::Key_F2, [this] { dbNorek_pinj2CustomDlg(); });
    FormShow();
}

void TFPrintMutasiHarianPinjaman::FormShow() {
    dbTanggal1->setDate(tanggalKerja());
    dbTanggal2->setDate(tanggalKerja());
    // The prefix shown before a product is chosen; ujungProduk() replaces it with product and
    // branch.
    const QString prefix = FUtama()->PrefixRekPinjaman + QLatin1Char('.');
    vProduk1->setText(prefix);
    vProduk2->setText(prefix);
    jagaDb([&] {
        TagihanPinjaman t(db());
        isiPasangan(dbProduk1, t.produk());
        isiPasangan(dbProduk2, t.produk());
        dbAO->clear();
        dbAO->addItem(QString());
        dbAO->addItems(AnalisaPinjaman(db()).daftarAO());
        QSqlQuery q = Db::exec(db(), QStringLiteral("SELECT sandi_trans_id, nama FROM tm_sandi_trans"
                                                    " WHERE kategori_id = '3' AND status_display = '1'"
                                                    " ORDER BY sandi_trans_id"));
        dbSandi1->clear();
        dbSandi2->clear();
        while (q.next()) {
            dbSandi1->addItem(q.value(0).toString());
            dbSandi2->addItem(q.value(0).toString());
        }
        // The first box stays on its first entry and this one goes to its last, so the start range
        // covers all codes in the list. With no codes the index is -1, which means no selection.
        dbSandi2->setCurrentIndex(dbSandi2->count() - 1);
    });
    rbtgltrans->setChecked(false);
    // This form takes its layout straight from LayoutPinjaman, so siapkanLayout() has only the
    // date label to set.
    ppReport1.setLayout(LayoutPinjaman::mutasiHarian());
    dbTanggal1->setFocus();
}

namespace {
// Fills one end of the range after a product is chosen: the prefix from product and branch, and
// the serial from the lowest or highest account of that product. With product 12 and branch 03 the
// prefix reads "1203.".
void ujungProduk(QComboBox *produk, QLabel *prefix, QLineEdit *nomor, bool bawah) {
    const QString id = produk->currentData().toString();
    // Choosing the blank entry leaves prefix and number as they were; filter() decides by the
    // first product box whether they count.
    if (id.isEmpty()) return;
    const QString p = id + FUtama()->Cabang;
    prefix->setText(p + QLatin1Char('.'));
    jagaDb([&] {
        const auto [lo, hi] = TagihanPinjaman(Dmodul()->dbVyx()).rentangRekening(id);
        // Keeps the last five characters, as the rest of the account number is shown by the
        // prefix: "1203.00045" leaves "00045".
        nomor->setText((bawah ? lo : hi).right(5));
    });
}


// The pick list of one end: the loans of its product by serial, headed
// with the product's name; nothing to pick before a product is chosen.
void pilihSerial(QWidget *owner, QComboBox *produk, QLineEdit *nomor) {
    const QString id = produk->currentData().toString();
    if (id.isEmpty()) return;
    TFlistPinjaman list(owner);
    // Uses the same product and branch key that ujungProduk() shows as prefix, so a picked serial
    // fits the prefix beside it.
    list.SqlList = TFlistPinjaman::sqlProduk(id + FUtama()->Cabang, true);
    list.lblForm->setText(produk->currentText());
    Modal::runModal(&list);
    // An empty code means the list was closed without a choice; the old number stays, and the
    // focus returns to the field either way.
    if (!list.KodePilih.isEmpty()) nomor->setText(list.KodePilih);
    nomor->setFocus();
}
}  // namespace

// The last argument chooses the end: true takes the lowest account, false the highest.
void TFPrintMutasiHarianPinjaman::dbProduk1CloseUp() { ujungProduk(dbProduk1, vProduk1, dbNorek_pinj1, true); }
void TFPrintMutasiHarianPinjaman::dbProduk2CloseUp() { ujungProduk(dbProduk2, vProduk2, dbNorek_pinj2, false); }
void TFPrintMutasiHarianPinjaman::dbNorek_pinj1CustomDlg() { pilihSerial(this, dbProduk1, dbNorek_pinj1); }
void TFPrintMutasiHarianPinjaman::dbNorek_pinj2CustomDlg() { pilihSerial(this, dbProduk2, dbNorek_pinj2); }

// nomorLima() gives no value for text it does not accept; the field then keeps the wrong text so
// that the user can correct it. Otherwise the field gets the text in the form that nomorLima()
// returns.
bool TFPrintMutasiHarianPinjaman::dbNorek_pinjExit(QLineEdit *field) {
    const auto n = DaftarPinjaman::nomorLima(field->text());
    if (!n) {
        Dialogs::warning(pesanAngka());
        field->setFocus();
        return false;
    }
    field->setText(*n);
    return true;
}

FilterMutasiPinjaman TFPrintMutasiHarianPinjaman::filter() const {
    FilterMutasiPinjaman f;
    f.dari = dbTanggal1->date();
    f.sampai = dbTanggal2->date();
    // Without a first product both account numbers stay empty in the filter, whatever the number
    // fields hold.
    if (!dbProduk1->currentData().toString().isEmpty()) {
        // The label already ends in a dot, so prefix "1203." and serial "00045" give the account
        // "1203.00045".
        f.norek1 = vProduk1->text() + dbNorek_pinj1->text().trimmed();
        f.norek2 = vProduk2->text() + dbNorek_pinj2->text().trimmed();
    }
    f.ao = dbAO->currentText();
    f.sandi1 = dbSandi1->currentText();
    f.sandi2 = dbSandi2->currentText();
    f.urutTanggal = rbtgltrans->isChecked();
    return f;
}

TabelPinjaman TFPrintMutasiHarianPinjaman::baca() const { return DaftarPinjaman(db()).mutasi(filter()); }

bool TFPrintMutasiHarianPinjaman::siapkanLayout() {
    const QString m = QStringLiteral("dd/MM/yyyy");
    // Written anew for each print or design run, so it shows the dates the rows were asked for.
    ppReport1.setLabel(QStringLiteral("ppTanggal"), QStringLiteral("TANGGAL :") + dbTanggal1->date().toString(m) +
                                                        QStringLiteral(" s/d ") + dbTanggal2->date().toString(m));
    return true;
}

// ---- loans falling due ----

TFPrintJatuhTempoPinj::TFPrintJatuhTempoPinj(QWidget *parent)
    : TFLaporanPinjamanBase(QStringLiteral("Jatuh Tempo Pinjaman"), parent) {
    setObjectName(QStringLiteral("FPrintJatuhTempoPinj"));
    dbTanggal1 = new DatePicker(pnlIsi);
    dbTanggal2 = new DatePicker(pnlIsi);
    formIsi->addRow(QStringLiteral("Tgl Jatuh Tempo"), baris(pnlIsi, dbTanggal1, "s/d", dbTanggal2));
    cbLunas = new QCheckBox(QStringLiteral("Lunas"), pnlIsi);
    formIsi->addRow(QString(), cbLunas);
    // The positions match FilterJatuhTempo::Urut, and the form starts with 0, "No. Rekening".
    urut({QStringLiteral("No. Rekening"), QStringLiteral("Nama"), QStringLiteral("Tgl Buka"),
          QStringLiteral("Tgl J. Tempo"), QStringLiteral("Plafon"), QStringLiteral("Bunga"), QStringLiteral("Baki Debet")},
         0);
    FormShow();
}

// Sets the fields alone; the layout is loaded by siapkanLayout() each time the user prints or
// designs.
void TFPrintJatuhTempoPinj::FormShow() {
    dbTanggal1->setDate(tanggalKerja());
    dbTanggal2->setDate(tanggalKerja());
    cbLunas->setChecked(false);
    // The button is shown to everyone here, but btnDesignClick() still asks bolehDesain() before
    // it opens the designer.
    btnDesign->setVisible(true);
    dbTanggal1->setFocus();
}

FilterJatuhTempo TFPrintJatuhTempoPinj::filter() const {
    FilterJatuhTempo f;
    f.dari = dbTanggal1->date();
    f.sampai = dbTanggal2->date();
    f.lunas = cbLunas->isChecked();
    // Works because urut() numbers the buttons from 0 in the order of their captions.
    f.urut = static_cast<FilterJatuhTempo::Urut>(grupUrut->checkedId());
    return f;
}

TabelPinjaman TFPrintJatuhTempoPinj::baca() const { return DaftarPinjaman(db()).jatuhTempo(filter()); }

bool TFPrintJatuhTempoPinj::siapkanLayout() {
    // Required: a missing file is said and nothing prints; the window stays.
    if (!Laporan::muatLayoutWajib(ppReport1, QStringLiteral("LapJatuhTempoPinjaman"))) return false;
    // This layout has heading labels with names of its own, so they are filled here in addition to
    // the isiKop() call in btnCetakClick(). It must follow the load above, which brings in the
    // layout.
    Laporan::isiKop(ppReport1, {QStringLiteral("lblGroupPt"), QStringLiteral("lblNamaPt"), QStringLiteral("lblAlamatPt")});
    const QString m = QStringLiteral("dd/MM/yyyy");
    ppReport1.setLabel(QStringLiteral("lblTanggal"), QStringLiteral("Tanggal : ") + dbTanggal1->date().toString(m) +
                                                         QStringLiteral(" - ") + dbTanggal2->date().toString(m));
    return true;
}

// ---- loans per member ----

TFPrintPinjamanAnggota::TFPrintPinjamanAnggota(QWidget *parent)
    : TFLaporanPinjamanBase(QStringLiteral("Pinjaman Anggota"), parent) {
    setObjectName(QStringLiteral("FPrintPinjamanAnggota"));
    dbanggota_id1 = new QLineEdit(pnlIsi);
    dbanggota_id2 = new QLineEdit(pnlIsi);
    formIsi->addRow(QStringLiteral("No. Registrasi"), baris(pnlIsi, dbanggota_id1, "s/d", dbanggota_id2));
    cbBakiDebet = new QCheckBox(QStringLiteral("Baki Debet > 0"), pnlIsi);
    cbStatusAnggota = new QCheckBox(QStringLiteral("Status Anggota"), pnlIsi);
    formIsi->addRow(QString(), cbBakiDebet);
    formIsi->addRow(QString(), cbStatusAnggota);
    // The positions match FilterPinjamanAnggota::Urut, and the form starts with 0, "No. Reg".
    urut({QStringLiteral("No. Reg"), QStringLiteral("Nama"), QStringLiteral("Tgl Buka"), QStringLiteral("Tgl J. Tempo"),
          QStringLiteral("Jangka Waktu"), QStringLiteral("Plafon"), QStringLiteral("Baki Debet")},
         0);
    connect(dbanggota_id1, &QLineEdit::editingFinished, this, [this] { dbanggota_idExit(dbanggota_id1); });
    connect(dbanggota_id2, &QLineEdit::editingFinished, this, [this] { dbanggota_idExit(dbanggota_id2); });
    keys->bind(Qt::Key_F1, [this] { dbanggota_id1CustomDlg(); });
    keys->bind(Qt::Key_F2, [this] { dbanggota_id2CustomDlg(); });
    FormShow();
}

void TFPrintPinjamanAnggota::FormShow() {
    // Loaded once when the form opens and kept for later prints; siapkanLayout() relies on this.
    Laporan::muatLayout(ppReport1, QStringLiteral("LapPinjamanAnggota"), LayoutPinjaman::pinjamanAnggota());
    btnDesign->setVisible(Laporan::bolehDesain());
    jagaDb([&] {
        // Gives the two ends of the registration numbers, so the form starts with the whole range.
        // If the read fails, both fields keep their text.
        const auto [a, b] = DaftarPinjaman(db()).rentangAnggota();
        dbanggota_id1->setText(a);
        dbanggota_id2->setText(b);
    });
    // Both restrictions start switched on; the user has to clear them for a wider list.
    cbBakiDebet->setChecked(true);
    cbStatusAnggota->setChecked(true);
}

namespace {
// The member pick list with the registration year of the working date.
void pilihAnggota(QWidget *owner, QLineEdit *field) {
    TFlistAnggota list(owner);
    list.dbTahun->setDate(tanggalKerja());
    // Cleared before the list opens, so that a code found afterwards can only come from this run.
    list.KodePilih.clear();
    Modal::runModal(&list);
    // With nothing picked the field keeps its number.
    if (!list.KodePilih.isEmpty()) field->setText(list.KodePilih);
    field->setFocus();
}
}  // namespace

void TFPrintPinjamanAnggota::dbanggota_id1CustomDlg() { pilihAnggota(this, dbanggota_id1); }
void TFPrintPinjamanAnggota::dbanggota_id2CustomDlg() { pilihAnggota(this, dbanggota_id2); }

// The same check as for account serials: text that nomorLima() refuses stays in the field with a
// warning, and accepted text is written back in its returned form.
bool TFPrintPinjamanAnggota::dbanggota_idExit(QLineEdit *field) {
    const auto n = DaftarPinjaman::nomorLima(field->text());
    if (!n) {
        Dialogs::warning(pesanAngka());
        field->setFocus();
        return false;
    }
    field->setText(*n);
    return true;
}

FilterPinjamanAnggota TFPrintPinjamanAnggota::filter() const {
    FilterPinjamanAnggota f;
    // Trimmed again, because a number set by the pick list or by FormShow() has not gone through
    // dbanggota_idExit().
    f.anggota1 = dbanggota_id1->text().trimmed();
    f.anggota2 = dbanggota_id2->text().trimmed();
    f.bakiDebet = cbBakiDebet->isChecked();
    f.statusAnggota = cbStatusAnggota->isChecked();
    f.urut = static_cast<FilterPinjamanAnggota::Urut>(grupUrut->checkedId());
    return f;
}

TabelPinjaman TFPrintPinjamanAnggota::baca() const { return DaftarPinjaman(db()).pinjamanAnggota(filter()); }

// Nothing to do at print time: the layout was loaded in FormShow(), and this form sets no labels
// of its own.
bool TFPrintPinjamanAnggota::siapkanLayout() { return true; }
