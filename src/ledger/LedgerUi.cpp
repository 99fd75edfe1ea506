#include "ledger/LedgerUi.h"
#include <QDateEdit>
#include <QPushButton>
#include "app/TFUtama.h"
#include "platform/DatePicker.h"

namespace LedgerUi {

DatePicker *tanggal(QWidget *parent, const QString &objectName, const QDate &d) {
    auto *e = new DatePicker(parent);
    e->setObjectName(objectName);
    e->setDate(d);
    e->setMinimumWidth(110);
    e->setMaximumWidth(150);
    return e;
}

DatePicker *tahun(QWidget *parent, const QString &objectName, const QDate &d) {
    auto *e = new DatePicker(parent);
    e->setObjectName(objectName);
    e->setDisplayFormat(QStringLiteral("yyyy"));
    e->setDate(d);
    e->setMinimumWidth(80);
    e->setMaximumWidth(100);
    return e;
}

QPushButton *tombol(QWidget *parent, const QString &objectName, const QString &caption) {
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(objectName);
    b->setAutoDefault(false);
    b->setMinimumWidth(110);
    return b;
}

QDate tanggalKerja() {
    if (FUtama() && FUtama()->tglTransaksi().isValid()) return FUtama()->tglTransaksi();
    return QDate::currentDate();
}

}  // namespace LedgerUi
