/*
 * Sets up two loan pick lists over tp_pinj_m (alias a) joined with tm_anggota (alias b) and
 * colours their overdue rows. Each constructor puts its own account columns in front of a shared
 * set, names the start sort, the key and the returned fields, and installs the same colouring
 * delegate. The second list adds a check box and a combo: a user's change to either ends in
 * RefreshGrid, while addConditions turns their state into an SQL condition with a bound value. The
 * statement from sqlProduk delivers its columns under the field names that the column definitions
 * use.
 */
#include "loans/TFlistPinjaman.h"
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QStyledItemDelegate>
#include <QTableView>
#include "app/dm.h"
#include "platform/Db.h"
#include "platform/Dialogs.h"
#include "platform/JagaDb.h"

namespace {
PickColumn kolom(const char *field, const char *title, int width, const char *expr = "",
                 PickFormat f = PickFormat::Text, bool visible = true) {
    return kolomPinjaman(QLatin1String(field), QLatin1String(title), width, QLatin1String(expr), f, visible);
}

// The columns both lists share, from the opening date on.
QList<PickColumn> kolomBersama() {
    // The expressions rely on the aliases a and b, so a statement feeding these lists has to keep
    // them. The field name tgl_jtempo is also the one lewatTempo looks up in the rows.
    return {kolom("TGL_BUKA", "TGL PJM", 10, "a.TGL_BUKA", PickFormat::Date),
            kolom("tgl_jtempo", "TGL JT", 10, "a.tgl_jtempo", PickFormat::Date),
            kolom("anggota_id", "NO\nREG.", 7, "a.anggota_id"),
            kolom("nama", "NAMA", 25, "b.nama"),
            kolom("alamat", "ALAMAT", 30, "b.alamat"),
            kolom("PLAFON", "PLATFON", 12, "a.PLAFON", PickFormat::Amount),
            kolom("baki_debet", "BAKI\nDEBET", 12, "a.baki_debet", PickFormat::Amount),
            kolom("Pokok_byr", "BAYAR\nPOKOK", 12, "a.pokok_byr", PickFormat::Amount),
            kolom("bunga_byr", "BAYAR\nBUNGA", 12, "a.bunga_byr", PickFormat::Amount),
            kolom("ao", "ACC.\nOFFICER", 12, "a.ao")};
}
class WarnaTempo : public QStyledItemDelegate {
public:
    WarnaTempo(TFlist *list) : QStyledItemDelegate(list), list_(list) {}
protected:
    // The base class runs first because it fills the option from the model and would overwrite the
    // colours set here. The view's row number is used directly as the row in the list's data, so
    // the two must stay in the same order. HighlightedText applies to selected cells only; other
    // cells of an overdue row keep their normal text colour.
    void initStyleOption(QStyleOptionViewItem *o, const QModelIndex &i) const override {
        QStyledItemDelegate::initStyleOption(o, i);
        if (!WarnaPinjaman::lewatTempo(*list_, i.row(), sekarang())) return;
        o->backgroundBrush = QColor(255, 255, 179);
        o->palette.setColor(QPalette::HighlightedText, Qt::red);
    }
private:
    // The clock is read at most once a second, not for every cell painted
    // or measured: each reading looks up the time zone file again.
    QDateTime sekarang() const {
        // The timer is invalid until the first call, which forces the first reading. After that a
        // reading 1000 ms old is still reused and one of 1001 ms is replaced, so a row can change
        // colour about a second late. The members are mutable because painting goes through const
        // methods.
        if (!jam_.isValid() || jam_.elapsed() > 1000) {
            sekarang_ = QDateTime::currentDateTime();
            jam_.start();
        }
        return sekarang_;
    }
    TFlist *list_;
    mutable QDateTime sekarang_;
    mutable QElapsedTimer jam_;
};
}  // namespace

// The index test compares the whole expression, ignoring case: "a.NOREK_PINJ" counts as indexed,
// while "LEFT(a.norek_pinj, 4)" does not, although it reads the same column.
PickColumn kolomPinjaman(const QString &field, const QString &title, int width, const QString &expr, PickFormat f,
                         bool visible) {
    PickColumn c;
    c.field = field;
    c.title = title;
    c.width = width;
    c.expr = expr;
    c.format = f;
    c.visible = visible;
    // Only the account number and the member number have an index of
    // tp_pinj_m that gives their order with the account number behind it;
    // every other order is a sort of the matches.
    c.indexed = expr.compare(QLatin1String("a.norek_pinj"), Qt::CaseInsensitive) == 0 ||
                expr.compare(QLatin1String("a.anggota_id"), Qt::CaseInsensitive) == 0;
    return c;
}

namespace WarnaPinjaman {
bool lewatTempo(const TFlist &list, int row, const QDateTime &now) {
    const QVariant v = list.Qlist->value(row, QStringLiteral("tgl_jtempo"));
    // A plain date counts from its midnight, so a loan due on 10 March is past due as soon as 10
    // March has begun. A NULL date gives an invalid time and the row stays uncoloured.
    const QDateTime t = v.typeId() == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0)) : v.toDateTime();
    return t.isValid() && t < now;
}
// The view does not take ownership of a delegate; the list is its parent and deletes it.
void warnai(TFlist &list) { list.Gridlist->setItemDelegate(new WarnaTempo(&list)); }
}  // namespace WarnaPinjaman

TFlistPinjaman::TFlistPinjaman(QWidget *owner) : TFlist(owner) {
    setObjectName(QStringLiteral("TFlistPinjaman"));
    setWindowTitle(QStringLiteral("List Pinjaman"));
    lblForm->setText(QStringLiteral("Pinjaman Bunga Flat"));
    // A search on the account column looks in the whole account number.
    setColumns(QList<PickColumn>{kolom("NOREK_PINJ", "NOREK\nPINJAMAN", 8, "a.NOREK_PINJ")} + kolomBersama());
    setStartSort(QStringLiteral("nama"));
    setKeyField(QStringLiteral("NOREK_PINJ"));
    setReturnFields(QStringLiteral("NOREK_PINJ"), QStringLiteral("nama"), QStringLiteral("alamat"));
    SearchOnShow = false;
    WarnaPinjaman::warnai(*this);
}

TFlistPinjamanAll::TFlistPinjamanAll(QWidget *owner) : TFlist(owner) {
    setObjectName(QStringLiteral("TFlistPinjamanAll"));
    setWindowTitle(QStringLiteral("List Pinjaman"));
    // The whole account number stays as a hidden column because it is the key and the returned
    // value, while the user sees it in two parts. For a number such as ABCD00012, JENIS shows ABCD
    // and NOREK shows 00012.
    setColumns(QList<PickColumn>{kolom("NOREK_PINJ", "NOREK_PINJ", 10, "a.NOREK_PINJ", PickFormat::Text, false),
                                 kolom("JNS_PINJ", "JENIS", 5, "LEFT(a.norek_pinj, 4)"),
                                 kolom("NOREK", "NOREK", 6, "RIGHT(a.norek_pinj, 5)")}
               + kolomBersama());
    setStartSort(QStringLiteral("nama"));
    setKeyField(QStringLiteral("NOREK_PINJ"));
    setReturnFields(QStringLiteral("NOREK_PINJ"), QStringLiteral("nama"), QStringLiteral("alamat"));

    WarnaPinjaman::warnai(*this);
    cbJnsPinjaman = new QCheckBox(QStringLiteral("Jns Pinjaman"), this);
    cbJnsPinjaman->setObjectName(QStringLiteral("cbJnsPinjaman"));
    dbJnsPinjaman = new QComboBox(this);
    dbJnsPinjaman->setObjectName(QStringLiteral("dbJnsPinjaman"));
    dbJnsPinjaman->setMinimumWidth(220);
    dbJnsPinjaman->setEnabled(false);
    topBar->addWidget(cbJnsPinjaman);
    topBar->addWidget(dbJnsPinjaman);
    // Both signals come from user actions only, so filling the combo or ticking the box from code
    // starts no search.
    connect(cbJnsPinjaman, &QCheckBox::clicked, this, [this] { cbJnsPinjamanClick(); });
    connect(dbJnsPinjaman, qOverload<int>(&QComboBox::activated), this, [this] { dbJnsPinjamanCloseUp(); });
}

void TFlistPinjamanAll::showEvent(QShowEvent *e) {
    // The products are loaded on the first show and kept for later ones; if none arrived, the next
    // show asks again. The first item added becomes the current one, so ticking the box has a
    // product to filter by at once. Each item shows the name and carries produk_id as its data.
    if (dbJnsPinjaman->count() == 0) {
        jagaDb([&] {
            QSqlQuery q = Db::exec(Dmodul()->dbVyx(), QStringLiteral("SELECT produk_id, nama FROM tm_produk"
                                                                     " WHERE jns_produk LIKE 'PINJ%' ORDER BY produk_id"));
            while (q.next()) dbJnsPinjaman->addItem(q.value(1).toString(), q.value(0).toString());
        });
    }
    TFlist::showEvent(e);
}

void TFlistPinjamanAll::addConditions(QStringList &conditions, QVariantList &params) const {
    if (!cbJnsPinjaman->isChecked() || dbJnsPinjaman->currentIndex() < 0) return;
    // Only the first two characters of both codes are compared, so choosing 2101 also lists loans
    // of a product 2102.
    conditions << QStringLiteral("LEFT(a.produk_id, 2) = LEFT(?, 2)");
    params << dbJnsPinjaman->currentData().toString();
}

void TFlistPinjamanAll::cariLagi() {
    jagaDb([&] {
        RefreshGrid();
    });
}

void TFlistPinjamanAll::cbJnsPinjamanClick() {
    // Unticking refreshes too, since addConditions then adds nothing and the loans of every
    // product come back.
    dbJnsPinjaman->setEnabled(cbJnsPinjaman->isChecked());
    cariLagi();
}

void TFlistPinjamanAll::dbJnsPinjamanCloseUp() { cariLagi(); }

// The product code goes into the text as a quoted literal because the result is a finished
// statement without parameters. Both places are filled by one arg call, so a "%2" inside the code
// would not be replaced in turn. The serial order repeats the right() expression, and the inner
// join leaves out loans without a member row.
QString TFlistPinjaman::sqlProduk(const QString &produkCabang, bool urutSerial) {
    return QStringLiteral("select right(a.norek_pinj, 5) as NOREK_PINJ, a.TGL_BUKA, a.tgl_jtempo,"
                          " a.anggota_id, b.nama, b.alamat, a.PLAFON, a.baki_debet, a.Pokok_byr,"
                          " a.bunga_byr, a.ao from tp_pinj_m a join tm_anggota b"
                          " on b.anggota_id = a.anggota_id where a.produk_id = %1 order by %2")
        .arg(Db::quote(produkCabang), urutSerial ? QStringLiteral("right(a.norek_pinj, 5)") : QStringLiteral("nama"));
}
