/*
 * Maintains two kinds of records, products and transaction codes, each on its own tab with one
 * shared button bar. A code that is typed or picked is loaded through rules_ or sandi_ into the
 * fields. A save reads the fields back, lets the rules refuse, asks the user, and only then
 * writes. The account and amount fields of the product page sit in the maps akun, namaAkun and
 * angka under their column names, and loading, saving and clearing go through these maps. The
 * building methods only prepare empty lists; the first show fills them.
 */
#include "master/TFKonfigurasiProduk.h"
#include <functional>
#include "platform/AmountField.h"
#include "app/TFUtama.h"
#include "app/dm.h"
#include "platform/Dialogs.h"
#include "platform/EntryKeys.h"
#include "platform/JagaDb.h"
#include "platform/LookupCombo.h"
#include "platform/SqlRowsModel.h"
#include "platform/TableUse.h"
#include "platform/WindowStyle.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// The minimum width is the measured text plus 4 pixels, so a narrow window cannot squeeze the
// caption until it is cut: a text of 100 pixels keeps at least 104.
QLabel *caption(const QString &text, QWidget *parent) {
    auto *l = new QLabel(text, parent);
    l->setMinimumWidth(l->fontMetrics().horizontalAdvance(text) + 4);
    return l;
}
}  // namespace

// Both rule objects get the same database as the list queries in FormShow. No list is loaded here;
// that waits for the first show.
TFKonfigurasiProduk::TFKonfigurasiProduk(QWidget *parent)
    : QWidget(parent), rules_(Dmodul()->dbVyx()), sandi_(Dmodul()->dbVyx()) {
    setObjectName(QStringLiteral("FKonfigurasiProduk"));
    setWindowTitle(QStringLiteral("Setting Konfigurasi Produk"));
    setWindowState(Qt::WindowMaximized);
    // The three models must exist before the pages are built, because buildProduk and buildSandi
    // hand them to the lookups and the grid.
    QProduk = new SqlRowsModel(this);
    QPerkiraan = new SqlRowsModel(this);
    QSandi = new SqlRowsModel(this);

    tabs = new QTabWidget(this);
    // The product page has to stay at index 0. The save, delete and F1 handlers test for that
    // index and treat any other page as the transaction codes, so a third tab would need its own
    // branch in them.
    tabs->addTab(buildProduk(), QStringLiteral("Produk"));
    tabs->addTab(buildSandi(), QStringLiteral("Sandi Transaksi"));

    QFrame *bar = WindowStyle::newButtonBar(this);
    btnHapus = WindowStyle::addButton(bar, QStringLiteral("&Hapus"));
    btnSimpan = WindowStyle::addButton(bar, QStringLiteral("F9 - &Simpan"));
    btnKeluar = WindowStyle::addButton(bar, QStringLiteral("F10 - &Keluar"));
    QVBoxLayout *l = WindowStyle::column(this);
    l->addWidget(tabs, 1);
    l->addWidget(bar);

    keys_ = new EntryKeys(this);
    keys_->bind(Qt::Key_F1, [this] { dbKodeProdukKeyDown(Qt::Key_F1); });
    // F9 and F10 are tied to the buttons instead of to the handlers, so F9 passes the same page
    // test as a click on the save button.
    keys_->bindButton(Qt::Key_F9, btnSimpan);
    keys_->bindButton(Qt::Key_F10, btnKeluar);
    // The buttons act on the page shown.
    connect(btnSimpan, &QPushButton::clicked, this, [this] {
        if (tabs->currentIndex() == 0) btnSimpanClick();
        else SimpanSandi();
    });
    connect(btnHapus, &QPushButton::clicked, this, [this] {
        if (tabs->currentIndex() == 0) XPButton3Click();
        else HapusSandi();
    });
    connect(btnKeluar, &QPushButton::clicked, this, &TFKonfigurasiProduk::btnKeluarClick);
}

// Makes the code field and the name label for one account column and registers both under the
// column name. Neither has a parent yet; the layout that takes them in gives them one. The caller
// must therefore place both, the label being fetched from namaAkun.
LookupCombo *TFKonfigurasiProduk::akunField(const QString &column) {
    auto *c = new LookupCombo;
    c->setObjectName(QStringLiteral("db_") + column);
    c->setMaxLength(10);
    c->setFixedWidth(c->fontMetrics().averageCharWidth() * 12 + 40);
    c->setLookup(QPerkiraan, 0, {0, 1}, {QStringLiteral("Kode Perkiraan"), QStringLiteral("Nama Perkiraan")});
    auto *n = new QLabel;
    n->setMinimumWidth(180);
    n->setStyleSheet(QStringLiteral("color: #1f3b63;"));
    akun.insert(column, c);
    namaAkun.insert(column, n);
    // Two ways lead to the same name update: closing the list, and leaving the field or pressing
    // Enter after typing. The column is captured by value because the reference parameter is gone
    // by the time the signals arrive.
    connect(c, &LookupCombo::closeUp, this, [this, column] { akunCloseUp(column); });
    connect(c->edit(), &QLineEdit::editingFinished, this, [this, column] { akunCloseUp(column); });
    return c;
}

// Builds the product page and fills akun, namaAkun and angka. Each column listed by
// Produk::akunKolom() and Produk::angkaKolom() needs a field made here: EditProduk and
// btnSimpanClick index the maps by those columns, and a missing key would give a null pointer. The
// other way round, a field whose column is in neither list would be neither loaded nor saved.
QWidget *TFKonfigurasiProduk::buildProduk() {
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(10, 10, 10, 10);
    grid->setSpacing(10);
    // Finds the caption of a column, first among the accounts, then among the amounts. A column in
    // neither list gets an empty caption, which is a quick sign of a misspelt name.
    auto label = [](const QString &column) {
        for (const ProdukKolom &k : Produk::akunKolom())
            if (k.column == column) return k.label;
        for (const ProdukKolom &k : Produk::angkaKolom())
            if (k.column == column) return k.label;
        return QString();
    };
    // The map entry made here is how loading, saving, clearing and the tab order find the field
    // again, so amounts should not be created outside this helper.
    auto amount = [this](const QString &column, int decimals) {
        auto *a = new AmountField(decimals);
        a->setObjectName(QStringLiteral("db_") + column);
        a->setFixedWidth(a->fontMetrics().averageCharWidth() * 16);
        angka.insert(column, a);
        return a;
    };
    // Rows of a group: caption, field, and for an account its name.
    auto addAkun = [&](QGridLayout *g, int row, const QString &column) {
        g->addWidget(caption(label(column), g->parentWidget()), row, 0);
        // This call must come before the next one, since akunField puts the name label into
        // namaAkun. In the other order the lookup would give a null pointer.
        g->addWidget(akunField(column), row, 1);
        g->addWidget(namaAkun.value(column), row, 2);
    };
    auto addAngka = [&](QGridLayout *g, int row, const QString &column, int decimals) {
        g->addWidget(caption(label(column), g->parentWidget()), row, 0);
        g->addWidget(amount(column, decimals), row, 1);
    };

    auto *gProduk = new QGroupBox(QStringLiteral("Produk"), page);
    auto *gp = new QGridLayout(gProduk);
    dbKodeProduk = new LookupCombo(gProduk);
    dbKodeProduk->setObjectName(QStringLiteral("dbKodeProduk"));
    dbKodeProduk->setMaxLength(3);
    dbKodeProduk->setFixedWidth(dbKodeProduk->fontMetrics().averageCharWidth() * 6 + 40);
    dbKodeProduk->setLookup(QProduk, 0, {0, 1}, {QStringLiteral("Kode Produk"), QStringLiteral("Nama")});
    dbNama = new QLineEdit(gProduk);
    dbNama->setObjectName(QStringLiteral("dbNama"));
    dbNama->setMaxLength(75);
    dbNama->setMinimumWidth(dbNama->fontMetrics().averageCharWidth() * 40);
    dbJnsProduk = new QLineEdit(gProduk);
    dbJnsProduk->setObjectName(QStringLiteral("dbJnsProduk"));
    dbJnsProduk->setMaxLength(5);
    dbJnsProduk->setFixedWidth(dbJnsProduk->fontMetrics().averageCharWidth() * 8 + 12);
    auto *kode = new QHBoxLayout;
    kode->addWidget(dbKodeProduk);
    kode->addWidget(new QLabel(QStringLiteral("F1"), gProduk));
    kode->addStretch(1);
    gp->addWidget(caption(QStringLiteral("Kode Produk"), gProduk), 0, 0);
    // The code with its F1 hint spans columns 1 and 2, as does the product name below, so both can
    // run over the column that holds the account names in the later rows.
    gp->addLayout(kode, 0, 1, 1, 2);
    gp->addWidget(caption(QStringLiteral("Nama Produk"), gProduk), 1, 0);
    gp->addWidget(dbNama, 1, 1, 1, 2);
    gp->addWidget(caption(QStringLiteral("Jenis Produk"), gProduk), 2, 0);
    gp->addWidget(dbJnsProduk, 2, 1);
    addAkun(gp, 3, QStringLiteral("no_akun"));
    addAngka(gp, 4, QStringLiteral("bunga"), 2);
    addAngka(gp, 5, QStringLiteral("denda"), 2);
    gp->setColumnStretch(2, 1);

    auto *gAdm = new QGroupBox(QStringLiteral("Administrasi "), page);
    auto *ga = new QGridLayout(gAdm);
    addAngka(ga, 0, QStringLiteral("adm"), 2);
    addAkun(ga, 1, QStringLiteral("biaya_adm_no_akun"));
    addAngka(ga, 2, QStringLiteral("adm_ppj"), 0);
    ga->setColumnStretch(2, 1);

    auto *gPajak = new QGroupBox(QStringLiteral("Pajak dan Saldo"), page);
    auto *gj = new QGridLayout(gPajak);
    addAngka(gj, 0, QStringLiteral("saldo_kena_pajak"), 0);
    addAngka(gj, 1, QStringLiteral("pajak"), 0);
    addAkun(gj, 2, QStringLiteral("pajak_no_akun"));
    addAngka(gj, 3, QStringLiteral("setor_min"), 0);
    addAngka(gj, 4, QStringLiteral("saldo_min"), 0);
    gj->setColumnStretch(2, 1);

    auto *gAkun = new QGroupBox(QStringLiteral("Kode Perkiraan"), page);
    auto *gk = new QGridLayout(gAkun);
    addAkun(gk, 0, QStringLiteral("bunga_no_akun"));
    addAkun(gk, 1, QStringLiteral("penutupan_no_akun"));
    addAkun(gk, 2, QStringLiteral("titip_bunga_no_akun"));
    addAkun(gk, 3, QStringLiteral("pinalty_no_akun"));
    addAkun(gk, 4, QStringLiteral("denda_no_akun"));
    gk->setColumnStretch(2, 1);

    auto *gMtr = new QGroupBox(QStringLiteral("Materai"), page);
    auto *gm = new QGridLayout(gMtr);
    addAkun(gm, 0, QStringLiteral("penjualan_mtr_no_akun"));
    addAkun(gm, 1, QStringLiteral("persediaan_mtr_no_akun"));
    // The stamp amounts form a small table, with these two labels as column heads and two amounts
    // in each row. That is why rows 3 and 4 are placed by hand: addAngka allows only one amount
    // per row and takes its caption from the column list.
    gm->addWidget(new QLabel(QStringLiteral("Perpanjangan Pinj."), gMtr), 2, 1, Qt::AlignCenter);
    gm->addWidget(new QLabel(QStringLiteral("Realisasi Pinj."), gMtr), 2, 2, Qt::AlignLeft);
    gm->addWidget(caption(QStringLiteral("Pend. Penjualan Materai"), gMtr), 3, 0);
    gm->addWidget(amount(QStringLiteral("penjualan_mtr_ppj"), 0), 3, 1);
    gm->addWidget(amount(QStringLiteral("penjualan_mtr_realisasi"), 0), 3, 2, Qt::AlignLeft);
    gm->addWidget(caption(QStringLiteral("Persediaan Materai"), gMtr), 4, 0);
    gm->addWidget(amount(QStringLiteral("persediaan_mtr_ppj"), 0), 4, 1);
    gm->addWidget(amount(QStringLiteral("persediaan_mtr_realisasi"), 0), 4, 2, Qt::AlignLeft);
    gm->setColumnStretch(2, 1);
    // Row 5 is empty and takes the spare height, so the rows stay together at the top although
    // this group is stretched beside two others.
    gm->setRowStretch(5, 1);

    grid->addWidget(gProduk, 0, 0);
    grid->addWidget(gAdm, 1, 0);
    grid->addWidget(gPajak, 2, 0);
    grid->addWidget(gAkun, 0, 1);
    // Spans rows 1 and 2, next to the administration and the tax groups on the left.
    grid->addWidget(gMtr, 1, 1, 2, 1);
    // The empty row 3 takes the height left over, which keeps the groups at the top of the page.
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);

    // The tab order follows the groups.
    QList<QWidget *> order = {dbKodeProduk->edit(), dbNama, dbJnsProduk, akun["no_akun"]->edit(), angka["bunga"],
                              angka["denda"], angka["adm"], akun["biaya_adm_no_akun"]->edit(), angka["adm_ppj"],
                              angka["saldo_kena_pajak"], angka["pajak"], akun["pajak_no_akun"]->edit(),
                              angka["setor_min"], angka["saldo_min"], akun["bunga_no_akun"]->edit(),
                              akun["penutupan_no_akun"]->edit(), akun["titip_bunga_no_akun"]->edit(),
                              akun["pinalty_no_akun"]->edit(), akun["denda_no_akun"]->edit(),
                              akun["penjualan_mtr_no_akun"]->edit(), akun["persediaan_mtr_no_akun"]->edit(),
                              angka["penjualan_mtr_ppj"], angka["penjualan_mtr_realisasi"],
                              angka["persediaan_mtr_ppj"], angka["persediaan_mtr_realisasi"]};
    // Links 25 fields in 24 pairs. This can only run after the fields are in their groups, because
    // setTabOrder needs both widgets in the same window and the account and amount fields start
    // without a parent.
    for (int i = 0; i + 1 < order.size(); ++i) QWidget::setTabOrder(order[i], order[i + 1]);

    // Enter in the code field and the closing of its list both end in EditProduk, so a typed code
    // and a picked one load the same way.
    connect(dbKodeProduk, &LookupCombo::returnPressed, this, &TFKonfigurasiProduk::EditProduk);
    connect(dbKodeProduk, &LookupCombo::closeUp, this, &TFKonfigurasiProduk::dbKodeProdukCloseUp);
    return page;
}

// Builds the page of transaction codes: the entry fields above, the list of codes below. The
// combos show a readable text but carry the bare code as item data, and EditSandi and SimpanSandi
// work with that data, so the texts can be reworded without touching stored values.
QWidget *TFKonfigurasiProduk::buildSandi() {
    auto *page = new QWidget;
    auto *l = new QVBoxLayout(page);
    l->setContentsMargins(10, 10, 10, 10);
    auto *box = new QGroupBox(QStringLiteral("Sandi Transaksi"), page);
    auto *g = new QGridLayout(box);
    dbSandi = new QLineEdit(box);
    dbSandi->setObjectName(QStringLiteral("dbSandi"));
    dbSandi->setMaxLength(3);
    dbSandi->setFixedWidth(dbSandi->fontMetrics().averageCharWidth() * 6 + 12);
    dbNamaSandi = new QLineEdit(box);
    dbNamaSandi->setMaxLength(50);
    dbNamaSandi->setMinimumWidth(dbNamaSandi->fontMetrics().averageCharWidth() * 40);
    cbKategori = new QComboBox(box);
    cbKategori->addItem(QStringLiteral("1 - Tabungan"), QStringLiteral("1"));
    cbKategori->addItem(QStringLiteral("2 - Simpanan Berjangka"), QStringLiteral("2"));
    cbKategori->addItem(QStringLiteral("3 - Pinjaman"), QStringLiteral("3"));
    cbDK = new QComboBox(box);
    cbDK->addItem(QStringLiteral("D"), QStringLiteral("D"));
    cbDK->addItem(QStringLiteral("K"), QStringLiteral("K"));
    dbNoNota = new QLineEdit(box);
    dbNoNota->setMaxLength(3);
    dbNoNota->setFixedWidth(dbNoNota->fontMetrics().averageCharWidth() * 6 + 12);
    connect(dbNoNota, &QLineEdit::textEdited, this, [this](const QString &s) {
        // setText moves the cursor to the end, so its position is kept and put back. Typing b
        // between A and C gives AbC with the cursor at 2; after the change to ABC it is at 2
        // again, not 3. setText does not emit textEdited, so the handler does not call itself.
        int p = dbNoNota->cursorPosition();
        dbNoNota->setText(s.toUpper());
        dbNoNota->setCursorPosition(p);
    });
    cbTtpBuku = new QComboBox(box);
    cbTtpBuku->addItem(QStringLiteral("-"), QString());
    cbTtpBuku->addItem(QStringLiteral("T - Tutup buku tabungan"), QStringLiteral("T"));
    cbTtpBuku->addItem(QStringLiteral("Y - Bunga simpanan berjangka"), QStringLiteral("Y"));
    dbUrutan = new QLineEdit(box);
    dbUrutan->setMaxLength(2);
    dbUrutan->setFixedWidth(dbUrutan->fontMetrics().averageCharWidth() * 4 + 12);
    chkTampil = new QCheckBox(QStringLiteral("Tampil di daftar sandi"), box);
    int r = 0;
    g->addWidget(caption(QStringLiteral("Sandi"), box), r, 0);
    g->addWidget(dbSandi, r++, 1, Qt::AlignLeft);
    g->addWidget(caption(QStringLiteral("Nama Sandi"), box), r, 0);
    g->addWidget(dbNamaSandi, r++, 1, Qt::AlignLeft);
    g->addWidget(caption(QStringLiteral("Kategori"), box), r, 0);
    g->addWidget(cbKategori, r++, 1, Qt::AlignLeft);
    g->addWidget(caption(QStringLiteral("D/K"), box), r, 0);
    g->addWidget(cbDK, r++, 1, Qt::AlignLeft);
    g->addWidget(caption(QStringLiteral("Huruf Peran"), box), r, 0);
    g->addWidget(dbNoNota, r++, 1, Qt::AlignLeft);
    g->addWidget(caption(QStringLiteral("Tutup Buku"), box), r, 0);
    g->addWidget(cbTtpBuku, r++, 1, Qt::AlignLeft);
    g->addWidget(caption(QStringLiteral("Urutan Cetak"), box), r, 0);
    g->addWidget(dbUrutan, r++, 1, Qt::AlignLeft);
    g->addWidget(chkTampil, r++, 1, Qt::AlignLeft);
    g->setColumnStretch(2, 1);

    GridSandi = new QTableView(page);
    GridSandi->setObjectName(QStringLiteral("GridSandi"));
    GridSandi->setModel(QSandi);
    WindowStyle::grid(GridSandi);
    // The titles name the columns by position and so must follow the column order of
    // SandiTrans::listSql(). The double click below also relies on the code being in column 0.
    QSandi->setTitles({QStringLiteral("SANDI"), QStringLiteral("NAMA"), QStringLiteral("KATEGORI"), QStringLiteral("D/K"),
                       QStringLiteral("PERAN"), QStringLiteral("TUTUP BUKU"), QStringLiteral("URUTAN CETAK"),
                       QStringLiteral("TAMPIL")});
    // Column 1, the name, is left out and keeps its default alignment.
    for (int c : {0, 2, 3, 4, 5, 6, 7}) QSandi->setAlignment(c, Qt::AlignCenter);
    l->addWidget(box);
    l->addWidget(GridSandi, 1);
    connect(dbSandi, &QLineEdit::returnPressed, this, &TFKonfigurasiProduk::EditSandi);
    // A double click on any cell takes the code from column 0 of that row and loads the record
    // through EditSandi, just as Enter in the code field does. The focus then goes to the name,
    // ready for a change.
    connect(GridSandi, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        dbSandi->setText(QSandi->value(i.row(), 0).toString());
        EditSandi();
        dbNamaSandi->setFocus();
    });
    return page;
}

void TFKonfigurasiProduk::showEvent(QShowEvent *e) {
    QWidget::showEvent(e);
    // Show events also come when a window is restored. The flag keeps those from reloading the
    // lists and clearing what the user has typed.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

// The year of the working date, not of the computer's clock. The account list and the single name
// lookups both use it, so they read the same year of the chart.
int TFKonfigurasiProduk::tahun() const {
    return tanggalKerja().year();
}

// Loads the lists for both pages, then empties the product form and puts the cursor in the product
// code.
void TFKonfigurasiProduk::FormShow() {
    jagaDb([&] {
        QProduk->load(Dmodul()->dbVyx(), QStringLiteral("SELECT produk_id, nama FROM tm_produk ORDER BY produk_id"));
        // The sub-accounts of the working year's chart, when the chart is there.
        if (TableUse::tableExists(Dmodul()->dbVyx(), QStringLiteral("mperkiraan")))
            QPerkiraan->load(Dmodul()->dbVyx(),
                             QStringLiteral("SELECT kode_perk, nama_perk FROM mperkiraan WHERE sub_perk = 'True' "
                                            "AND tahun = ? ORDER BY kode_perk"),
                             {tahun()});
        RefreshSandi();
    });
    KosongkanForm();
    dbKodeProduk->setFocus();
}

// Empties the product page, the code included. A caller that wants to keep the code must put it
// back afterwards, as EditProduk does. The loops go over the maps, so a newly added account or
// amount field is covered without a change here.
void TFKonfigurasiProduk::KosongkanForm() {
    dbKodeProduk->setText(QString());
    dbNama->clear();
    dbJnsProduk->clear();
    for (LookupCombo *c : std::as_const(akun)) c->setText(QString());
    for (QLabel *n : std::as_const(namaAkun)) n->clear();
    for (AmountField *a : std::as_const(angka)) a->setValue(Currency());
}

// Shows the product whose code is in the field. For a known product the fields are overwritten one
// by one, so nothing is cleared first.
void TFKonfigurasiProduk::EditProduk() {
    // Copied now, because KosongkanForm empties the field before the code is needed again.
    const QString id = dbKodeProduk->text();
    jagaDb([&] {
        std::optional<ProdukData> p = rules_.load(id);
        if (!p) {
            // A new product: everything empty, every amount 0.
            KosongkanForm();
            dbKodeProduk->setText(id);
            return;
        }
        dbNama->setText(p->nama);
        dbJnsProduk->setText(p->jns_produk);
        for (const ProdukKolom &k : Produk::akunKolom()) {
            QString kode = p->akun.value(k.column);
            akun[k.column]->setText(kode);
            // The name is not part of the product record. It is looked up for the working year, so
            // the same account code can show another name, or none, in another year.
            namaAkun[k.column]->setText(rules_.namaPerkiraan(kode, tahun()));
        }
        for (const ProdukKolom &k : Produk::angkaKolom()) angka[k.column]->setValue(p->angka.value(k.column));
    });
}

void TFKonfigurasiProduk::dbKodeProdukKeyDown(int key) {
    // F1 is bound for the whole window, so the page test keeps it from opening the product list
    // while the transaction codes are shown.
    if (key != Qt::Key_F1 || tabs->currentIndex() != 0) return;
    dbKodeProduk->setFocus();
    dbKodeProduk->openLookup();
}

// The row reported is not used: EditProduk reads the code from the field itself.
void TFKonfigurasiProduk::dbKodeProdukCloseUp(int) { EditProduk(); }

// Updates the name beside an account field. With a current list row the name comes from column 1
// of the loaded chart; for a code typed without one it is asked from the database; an empty field
// clears the name.
void TFKonfigurasiProduk::akunCloseUp(const QString &column) {
    LookupCombo *c = akun.value(column);
    int row = c->currentRow();
    QString nama = row >= 0 ? QPerkiraan->value(row, 1).toString() : QString();
    if (row < 0 && !c->text().isEmpty()) {
        try {
            nama = rules_.namaPerkiraan(c->text(), tahun());
        } catch (const DbError &) {
            nama.clear();
        }
    }
    namaAkun.value(column)->setText(nama);
}

// Saves the product page in three stages: the required texts, then the amounts, then the rules and
// the question. Each failure before the write returns with the fields as they were, so the user
// can correct them and try again.
void TFKonfigurasiProduk::btnSimpanClick() {
    ProdukData p;
    p.produk_id = dbKodeProduk->text();
    p.jns_produk = dbJnsProduk->text();
    p.nama = dbNama->text();
    // Trimming serves only this test, so a text of blanks counts as empty; the values themselves
    // go on as typed.
    if (p.produk_id.trimmed().isEmpty() || p.jns_produk.trimmed().isEmpty() || p.nama.trimmed().isEmpty()) {
        Dialogs::warning(QStringLiteral("Pengisian data tidak boleh kosong ..!"));
        dbKodeProduk->setFocus();
        return;
    }
    // Account codes are taken over without a test here, so an empty one passes this point and is
    // left to checkSave.
    for (const ProdukKolom &k : Produk::akunKolom()) p.akun.insert(k.column, akun[k.column]->text());
    for (const ProdukKolom &k : Produk::angkaKolom()) {
        std::optional<Currency> v = angka[k.column]->value();
        // No value means the text could not be read as a number. The first such amount stops the
        // save, is named by its label and gets the focus.
        if (!v) {
            Dialogs::warning(QStringLiteral("Nilai ") + k.label + QStringLiteral(" harus berupa angka ..!"));
            angka[k.column]->setFocus();
            return;
        }
        p.angka.insert(k.column, *v);
    }
    if (!jagaDb([&] {
        // Asked again at the time of saving and not remembered from EditProduk, because the code
        // may have been changed since the fields were filled.
        bool exists = rules_.load(p.produk_id).has_value();
        QString refusal = rules_.checkSave(p, exists);
        if (!refusal.isEmpty()) {
            Dialogs::warning(refusal);
            dbKodeProduk->setFocus();
            return false;
        }
        if (!Dialogs::confirm(Produk::saveQuestion(p.produk_id))) return false;
        // The result tells an update of an existing product (true) from a new one (false) and only
        // chooses the message.
        bool updated = rules_.save(p);
        Dialogs::information(updated ? QStringLiteral("Proses Update Sudah Selesai")
                                     : QStringLiteral("Proses Simpan Sudah Selesai"));
        // Brings a new product or a changed name into the lookup list at once.
        QProduk->reload();
        return true;
    }))
        return;
    // Reached only after a completed save. A refusal or a No to the question makes the function
    // above return false, and the entry stays on the screen.
    KosongkanForm();
    dbKodeProduk->setFocus();
}

namespace {
// The delete of both pages: a code must be given; a refusal, before the
// question or inside the delete, is shown and nothing changes. True when the
// row is gone.
bool hapusKode(const QString &id, QWidget *field, const std::function<QString(const QString &)> &check,
               QString (*question)(const QString &), const std::function<QString(const QString &)> &remove) {
    // The callers clear their page only on true, so this return leaves the fields alone. The check
    // and the delete are std::function because they capture the window; the question is a plain
    // function pointer and takes only functions without state.
    if (id.trimmed().isEmpty()) {
        Dialogs::warning(QStringLiteral("Pengisian data tidak boleh kosong ..!"));
        field->setFocus();
        return false;
    }
    return jagaDb([&] {
        QString refusal = check(id);
        if (refusal.isEmpty()) {
            if (!Dialogs::confirm(question(id))) return false;
            // The delete can refuse as well, and its text lands in the same variable, so the test
            // below handles both refusals in one place. A No to the question leaves before this
            // line without a message.
            refusal = remove(id);
        }
        if (!refusal.isEmpty()) {
            Dialogs::warning(refusal);
            return false;
        }
        Dialogs::warning(QStringLiteral("Data Sudah Dihapus"));
        return true;
    });
}
}  // namespace

// Deletes the product whose code is in the field, even if its record was never loaded on the page.
// The form is emptied only when hapusKode reports that the row is gone.
void TFKonfigurasiProduk::XPButton3Click() {
    if (!hapusKode(dbKodeProduk->text(), dbKodeProduk, [this](const QString &id) { return rules_.checkDelete(id); },
                   &Produk::deleteQuestion, [this](const QString &id) { return rules_.remove(id); }))
        return;
    QProduk->reload();
    KosongkanForm();
    dbKodeProduk->setFocus();
}

void TFKonfigurasiProduk::btnKeluarClick() { close(); }

// ---- Transaction codes ----

void TFKonfigurasiProduk::RefreshSandi() {
    QSandi->load(Dmodul()->dbVyx(), SandiTrans::listSql());
    const int cw = GridSandi->fontMetrics().averageCharWidth();
    const QList<int> widths = {6, 36, 10, 5, 7, 12, 14, 8};
    // With an average character width of 7 the name column gets 36 * 7 + 12 = 264 pixels.
    for (int i = 0; i < widths.size(); ++i) GridSandi->setColumnWidth(i, widths[i] * cw + 12);
}

// Puts the page in the state for a new code: the first entry in each combo, and the display box
// ticked, so a new code is shown in the list unless the user decides otherwise.
void TFKonfigurasiProduk::KosongkanSandi() {
    dbSandi->clear();
    dbNamaSandi->clear();
    cbKategori->setCurrentIndex(0);
    cbDK->setCurrentIndex(0);
    dbNoNota->clear();
    cbTtpBuku->setCurrentIndex(0);
    dbUrutan->clear();
    chkTampil->setChecked(true);
}

// Shows the transaction code typed or double-clicked. An unknown code is taken as a new one: the
// page is reset and the typed code put back, since KosongkanSandi clears it too.
void TFKonfigurasiProduk::EditSandi() {
    const QString id = dbSandi->text();
    jagaDb([&] {
        std::optional<SandiTransData> s = sandi_.load(id);
        if (!s) {
            KosongkanSandi();
            dbSandi->setText(id);
            return;
        }
        dbNamaSandi->setText(s->nama);
        // findData gives -1 for a stored value that is not among the entries, and max turns that
        // into 0, the first entry. An index of -1 would leave the combo without a selection.
        cbKategori->setCurrentIndex(std::max(0, cbKategori->findData(s->kategori_id)));
        // The combo data is in capitals and findData matches case by default, so a stored d has to
        // become D to be found.
        cbDK->setCurrentIndex(std::max(0, cbDK->findData(s->dk.toUpper())));
        dbNoNota->setText(s->no_nota);
        cbTtpBuku->setCurrentIndex(std::max(0, cbTtpBuku->findData(s->pros_ttp_buku.toUpper())));
        dbUrutan->setText(s->urutan_ctk_buku);
        // Only the text 1 ticks the box; SimpanSandi writes 1 or 0 accordingly.
        chkTampil->setChecked(s->status_display == QLatin1String("1"));
    });
}

// Saves the page of transaction codes. No field is tested here: sandi_.checkSave decides, and its
// refusal is shown with the focus put on the code.
void TFKonfigurasiProduk::SimpanSandi() {
    // The values are matched to the members of SandiTransData by position. Most of them are
    // strings, so two swapped lines would still compile and store a value in the wrong place.
    SandiTransData s{dbSandi->text(),
                     dbNamaSandi->text(),
                     cbKategori->currentData().toString(),
                     cbDK->currentData().toString(),
                     dbNoNota->text().trimmed(),
                     cbTtpBuku->currentData().toString(),
                     dbUrutan->text().trimmed(),
                     chkTampil->isChecked() ? QStringLiteral("1") : QStringLiteral("0")};
    if (!jagaDb([&] {
        QString refusal = sandi_.checkSave(s);
        if (!refusal.isEmpty()) {
            Dialogs::warning(refusal);
            dbSandi->setFocus();
            return false;
        }
        if (!Dialogs::confirm(SandiTrans::saveQuestion(s.sandi_trans_id))) return false;
        bool updated = sandi_.save(s);
        Dialogs::information(updated ? QStringLiteral("Proses Update Sudah Selesai")
                                     : QStringLiteral("Proses Simpan Sudah Selesai"));
        // Reloads the grid so that it shows the saved row before the fields are cleared.
        RefreshSandi();
        return true;
    }))
        return;
    KosongkanSandi();
    dbSandi->setFocus();
}

// The same path as the product delete, with the checks, the question and the delete of the
// transaction codes. After a refusal or a No the page keeps its contents.
void TFKonfigurasiProduk::HapusSandi() {
    if (!hapusKode(dbSandi->text(), dbSandi, [this](const QString &id) { return sandi_.checkDelete(id); },
                   &SandiTrans::deleteQuestion, [this](const QString &id) { return sandi_.remove(id); }))
        return;
    RefreshSandi();
    KosongkanSandi();
    dbSandi->setFocus();
}
