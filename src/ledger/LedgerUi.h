#pragma once
// Small pieces the ledger windows share: the date fields. (Their buttons are
// WindowStyle::button, the working date tanggalKerja() of app/TFUtama.h.)
#include <QDate>
#include <QString>
class QDateEdit;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace LedgerUi {
// A date picker shown "dd/mm/yyyy" with a calendar, set to the date.
QDateEdit *tanggal(QWidget *parent, const QString &objectName, const QDate &d);
// A date picker showing the year only ("yyyy").
QDateEdit *tahun(QWidget *parent, const QString &objectName, const QDate &d);
}  // namespace LedgerUi
