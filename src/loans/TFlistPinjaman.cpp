#include "loans/TFlistPinjaman.h"
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QStyledItemDelegate>
#include <QTableView>
#include "app/dm.h"
#include "platform/Dialogs.h"
#include "platform/JagaDb.h"

namespace {
PickColumn kolom(const char *field, const char *title, int width, const char *expr = "",
                 PickFormat f = PickFormat::Text, bool visible = true) {
    PickColumn c;
    c.field = QLatin1String(field);
    c.title = QLatin1String(title);
    c.width = width;
    c.expr = QLatin1String(expr);
    c.format = f;
    c.visible = visible;
    return c;
}

// The columns both lists share, from the opening date on.
QList<PickColumn> kolomBersama() {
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
    void initStyleOption(QStyleOptionViewItem *o, const QModelIndex &i) const override {
        QStyledItemDelegate::initStyleOption(o, i);
        if (!WarnaPinjaman::lewatTempo(*list_, i.row(), QDateTime::currentDateTime())) return;
        o->backgroundBrush = QColor(255, 255, 179);
        o->palette.setColor(QPalette::HighlightedText, Qt::red);
    }
private:
    TFlist *list_;
};
}  // namespace

namespace WarnaPinjaman {
bool lewatTempo(const TFlist &list, int row, const QDateTime &now) {
    const QVariant v = list.Qlist->value(row, QStringLiteral("tgl_jtempo"));
    const QDateTime t = v.typeId() == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0)) : v.toDateTime();
    return t.isValid() && t < now;
}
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
    connect(cbJnsPinjaman, &QCheckBox::clicked, this, [this] { cbJnsPinjamanClick(); });
    connect(dbJnsPinjaman, qOverload<int>(&QComboBox::activated), this, [this] { dbJnsPinjamanCloseUp(); });
}

void TFlistPinjamanAll::showEvent(QShowEvent *e) {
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
    conditions << QStringLiteral("LEFT(a.produk_id, 2) = LEFT(?, 2)");
    params << dbJnsPinjaman->currentData().toString();
}

void TFlistPinjamanAll::cariLagi() {
    jagaDb([&] {
        RefreshGrid();
    });
}

void TFlistPinjamanAll::cbJnsPinjamanClick() {
    dbJnsPinjaman->setEnabled(cbJnsPinjaman->isChecked());
    cariLagi();
}

void TFlistPinjamanAll::dbJnsPinjamanCloseUp() { cariLagi(); }
