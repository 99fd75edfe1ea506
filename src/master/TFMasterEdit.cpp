#include "master/TFMasterEdit.h"
#include "platform/LookupCombo.h"
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

TFMasterEdit::TFMasterEdit(QWidget *parent) : TFEditWindow(parent) {
    // Label1/dbCombo on row 0, Label2/dbNama on row 1, in columns 0 and 1;
    // descendants add their fields below or beside.
    Label1 = new QLabel(QStringLiteral("Nomor"), Panel2);
    Label2 = new QLabel(QStringLiteral("Nama"), Panel2);
    dbCombo = new LookupCombo(Panel2);
    dbCombo->setObjectName(QStringLiteral("dbCombo"));
    dbNama = new QLineEdit(Panel2);
    dbNama->setObjectName(QStringLiteral("dbNama"));
    Label1->setBuddy(dbCombo);
    Label2->setBuddy(dbNama);
    dbCombo->setMinimumWidth(120);
    dbNama->setMinimumWidth(320);
    QGridLayout *g = entryLayout();
    g->addWidget(Label1, 0, 0);
    g->addWidget(dbCombo, 0, 1, Qt::AlignLeft);
    g->addWidget(Label2, 1, 0);
    g->addWidget(dbNama, 1, 1, Qt::AlignLeft);
    // The two fields come first in the focus order, before the grid and the
    // buttons the base made.
    setTabOrder(dbCombo, dbNama);
    setTabOrder(dbNama, wwDBGrid1);
    setTabOrder(wwDBGrid1, btnHapus);
    setTabOrder(btnHapus, btnSimpan);
    setTabOrder(btnSimpan, btnClose);
}
