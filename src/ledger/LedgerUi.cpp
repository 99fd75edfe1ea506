#include "ledger/LedgerUi.h"
#include <QDateEdit>
#include <QPushButton>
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

}  // namespace LedgerUi
