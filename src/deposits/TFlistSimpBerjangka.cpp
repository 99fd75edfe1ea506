/*
 * Supplies two searchable lists of time-deposit accounts joined to their members: one bound to a
 * single product prefix, one with filter controls. statement() gives the base list its select and
 * from parts and addConditions() narrows them, so column names must match the select aliases. In
 * the wider list each filter control leads to filterBerubah(), and addConditions() reads the
 * controls afresh on every search.
 */
#include "deposits/TFlistSimpBerjangka.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QSqlQuery>
#include "app/dm.h"
#include "platform/Db.h"
#include "platform/Dialogs.h"
#include "platform/JagaDb.h"

namespace {
// The field must equal an alias in statement(), while expr is the SQL behind it, since a where
// clause cannot use select aliases. NO REK shows five digits, yet its expr is the whole number.
PickColumn kolom(const char *field, const char *title, int width, const QString &expr, PickFormat f = PickFormat::Text,
                 bool visible = true) {
    PickColumn c;
    c.field = QLatin1String(field);
    c.title = QLatin1String(title);
    c.width = width;
    c.expr = expr;
    c.format = f;
    c.visible = visible;
    return c;
}
}  // namespace

TFlistSimpBerjangka::TFlistSimpBerjangka(QWidget *owner) : TFlist(owner) {
    setObjectName(QStringLiteral("TFlistSimpBerjangka"));
    setWindowTitle(QStringLiteral("List Simpanan Berjangka"));
    // After a click on "NO REK" the typed text is found anywhere in the full number.
    setColumns({kolom("norek_dep", "NO REK", 10, QStringLiteral("a.norek_dep")),
                kolom("nama", "NAMA", 23, QStringLiteral("b.nama")),
                kolom("alamat", "ALAMAT", 79, QStringLiteral("b.alamat")),
                kolom("anggota_id", "NO REG", 8, QStringLiteral("a.anggota_id"), PickFormat::Text, false)});
    setStartSort(QStringLiteral("nama"));
    setKeyField(QStringLiteral("norek_dep"));
    setReturnFields(QStringLiteral("norek_dep"), QStringLiteral("nama"), QStringLiteral("alamat"));
    SearchOnShow = false;
}

TFlist::Statement TFlistSimpBerjangka::statement() const {
    // The always-true condition lets further ones be joined on with "and". For 3101.00012 the
    // alias norek_dep holds 00012.
    return {QStringLiteral("select distinct right(a.norek_dep, 5) as norek_dep, a.anggota_id, b.nama, b.alamat"),
            QStringLiteral("from td_dep_m a join tm_anggota b on b.anggota_id = a.anggota_id where true")};
}

void TFlistSimpBerjangka::addConditions(QStringList &conditions, QVariantList &params) const {
    // Binding is by position, so a condition and its parameter are added together. PrefixProduk
    // starts empty and must be set before a search, or no account with a product id matches.
    conditions << QStringLiteral("a.produk_id = ?");
    params << PrefixProduk;
}

QString TFlistSimpBerjangkaAll::sqlTglBunga() {
    // Works only in a query where td_dep_m has the alias a. The tests on a.status_setor and
    // a.cara_bayar sit inside the subquery, so an account not yet placed or not paid in cash gives
    // null instead of dropping out of the list. With 5 March and 5 April untaken, the result is 5
    // March.
    return QStringLiteral("(select min(d.tgl_bunga) from td_dep_d d where d.norek_dep = a.norek_dep and d.status_proses = '1'"
                          " and d.status_ambil = '0' and (d.no_nota is null or d.no_nota = '')"
                          " and a.status_setor = '1' and a.cara_bayar = 'T')");
}

TFlistSimpBerjangkaAll::TFlistSimpBerjangkaAll(QWidget *owner, bool denganJumlah) : TFlist(owner) {
    setObjectName(QStringLiteral("TFlistSimpBerjangkaAll"));
    setWindowTitle(QStringLiteral("List Simpanan Berjangka"));
    const QString caraBayar = QStringLiteral("(case when a.cara_bayar = 'T' then 'TUNAI' else 'SIMPANAN' end)");
    QList<PickColumn> cols{kolom("JNS_DEP", "DEPOSITO\nJENIS", 5, QStringLiteral("left(a.norek_dep, 4)")),
                           kolom("NOREK", "DEPOSITO\nNOREK", 7, QStringLiteral("right(a.norek_dep, 5)")),
                           kolom("nama", "NAMA", 19, QStringLiteral("b.nama")),
                           kolom("alamat", "ALAMAT", 69, QStringLiteral("b.alamat")),
                           kolom("cara_bayar", "BUNGA\nCARA BAYAR", 13, caraBayar),
                           kolom("TGLBUNGA", "TGL BUNGA", 12, sqlTglBunga(), PickFormat::Date)};
    if (denganJumlah)
        cols << kolom("NOMINAL", "NOMINAL", 10, QStringLiteral("a.nominal"), PickFormat::Number)
             << kolom("BUNGA", "BUNGA", 10, QStringLiteral("a.bunga"), PickFormat::Number);
    // Hidden but needed: NOREK_DEP is the key and the returned value, while the visible columns
    // show it in two pieces.
    cols << kolom("NOREK_DEP", "NO. REKENING", 10, QStringLiteral("a.norek_dep"), PickFormat::Text, false)
         << kolom("anggota_id", "NO REG", 8, QStringLiteral("a.anggota_id"), PickFormat::Text, false);
    setColumns(cols);
    setStartSort(QStringLiteral("nama"));
    setKeyField(QStringLiteral("NOREK_DEP"));
    setReturnFields(QStringLiteral("NOREK_DEP"), QStringLiteral("nama"), QStringLiteral("alamat"));

    cbJnsDeposito = new QCheckBox(QStringLiteral("Jenis Deposito"), this);
    cbJnsDeposito->setObjectName(QStringLiteral("cbJnsDeposito"));
    dbJnsDeposito = new QComboBox(this);
    dbJnsDeposito->setObjectName(QStringLiteral("dbJnsDeposito"));
    dbJnsDeposito->setEnabled(false);
    jagaDb([&] {
        // The id is kept as item data for addConditions(). The first product added becomes
        // current, so ticking the box filters by it at once.
        QSqlQuery q = Db::exec(Dmodul()->dbVyx(), QStringLiteral("SELECT produk_id, nama FROM tm_produk WHERE jns_produk LIKE 'DEP%'"
                                                                 " ORDER BY produk_id"));
        while (q.next()) dbJnsDeposito->addItem(q.value(1).toString(), q.value(0).toString());
    });
    auto *grp = new QGroupBox(QStringLiteral("Cara Bayar Bunga dan Penarikan Bunga"), this);
    auto *h = new QHBoxLayout(grp);
    auto *bg = new QButtonGroup(this);
    rbSemua = new QRadioButton(QStringLiteral("Semua"), grp);
    rbTunai = new QRadioButton(QStringLiteral("Tunai"), grp);
    rbSimpanan = new QRadioButton(QStringLiteral("Simpanan"), grp);
    rbTarikBunga = new QRadioButton(QStringLiteral("Penarikan Bunga"), grp);
    for (QRadioButton *r : {rbSemua, rbTunai, rbSimpanan, rbTarikBunga}) {
        bg->addButton(r);
        h->addWidget(r);
        // A new choice toggles two buttons, one off and one on; reacting only to "on" gives a
        // single search.
        connect(r, &QRadioButton::toggled, this, [this](bool on) { if (on) filterBerubah(); });
    }
    // This fires toggled, but the window is not visible yet, so filterBerubah() returns without
    // searching.
    rbSemua->setChecked(true);
    // The filters have a row of their own under the search: beside it the
    // list was wider than the window area of a 1280-pixel screen.
    auto *filterBar = new QHBoxLayout;
    filterBar->addWidget(cbJnsDeposito);
    filterBar->addWidget(dbJnsDeposito);
    filterBar->addWidget(grp);
    filterBar->addStretch();
    auto *v = static_cast<QBoxLayout *>(layout());
    // The cast relies on the base class having given the window a box layout.
    v->insertLayout(v->indexOf(topBar) + 1, filterBar);
    connect(cbJnsDeposito, &QCheckBox::toggled, this, [this] { cbJnsDepositoClick(); });
    connect(dbJnsDeposito, qOverload<int>(&QComboBox::activated), this, [this] { filterBerubah(); });
}

void TFlistSimpBerjangkaAll::cbJnsDepositoClick() {
    dbJnsDeposito->setEnabled(cbJnsDeposito->isChecked());
    filterBerubah();
}

void TFlistSimpBerjangkaAll::filterBerubah() {
    if (!isVisible()) return;
    jagaDb([&] {
        RefreshGrid();
    });
}

TFlist::Statement TFlistSimpBerjangkaAll::statement() const {
    return {QStringLiteral("select a.norek_dep as NOREK_DEP, right(a.norek_dep, 5) as NOREK, left(a.norek_dep, 4) as JNS_DEP,"
                           " a.anggota_id, b.nama, b.alamat,"
                           " case when a.cara_bayar = 'T' then 'TUNAI' else 'SIMPANAN' end as cara_bayar, ")
                + sqlTglBunga() + QStringLiteral(" as TGLBUNGA, a.nominal as NOMINAL, a.bunga as BUNGA"),
            QStringLiteral("from td_dep_m a join tm_anggota b on b.anggota_id = a.anggota_id where 1=1")};
}

void TFlistSimpBerjangkaAll::addConditions(QStringList &conditions, QVariantList &params) const {
    // An empty combo box has index -1 and adds no condition. Only the product id is compared,
    // without the branch: 31 finds both 3101 and 3102.
    if (cbJnsDeposito->isChecked() && dbJnsDeposito->currentIndex() >= 0) {
        conditions << QStringLiteral("left(a.produk_id, 2) = ?");
        params << dbJnsDeposito->currentData().toString().left(2);
    }
    // "Semua" adds nothing. "Penarikan Bunga" needs no separate test for placement or cash
    // payment, because sqlTglBunga() is null without them.
    if (rbTunai->isChecked()) conditions << QStringLiteral("a.cara_bayar = 'T'");
    else if (rbSimpanan->isChecked()) conditions << QStringLiteral("a.cara_bayar = 'M'");
    else if (rbTarikBunga->isChecked()) conditions << sqlTglBunga() + QStringLiteral(" is not null");
}
