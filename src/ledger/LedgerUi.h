#pragma once
// Small pieces the ledger windows share: the date field, a caption label and
// the button row at the bottom.
#include <QDate>
#include <QString>
class QDateEdit;
#include "platform/DatePicker.h"
class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace LedgerUi {
// A date picker shown "dd/mm/yyyy" with a calendar, set to the date.
DatePicker *tanggal(QWidget *parent, const QString &objectName, const QDate &d);
// A date picker showing the year only ("yyyy").
DatePicker *tahun(QWidget *parent, const QString &objectName, const QDate &d);
QPushButton *tombol(QWidget *parent, const QString &objectName, const QString &caption);
// The working date of the program (today when nobody is logged in).
QDate tanggalKerja();
}  // namespace LedgerUi
