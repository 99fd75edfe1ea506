#pragma once
// Small pieces the ledger windows share: the date fields. (Their buttons are
// WindowStyle::button, the working date the main window's tanggalKerja().)
#include <QDate>
#include <QString>
#include "platform/WindowStyle.h"
class QDateEdit;
#include "platform/DatePicker.h"
class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

// The working date, else today (defined by the main window).
QDate tanggalKerja();

namespace LedgerUi {
// A date picker shown "dd/mm/yyyy" with a calendar, set to the date.
DatePicker *tanggal(QWidget *parent, const QString &objectName, const QDate &d);
// A date picker showing the year only ("yyyy").
DatePicker *tahun(QWidget *parent, const QString &objectName, const QDate &d);
// Names the ledger windows have used for the shared pieces.
inline QPushButton *tombol(QWidget *parent, const QString &objectName, const QString &caption) {
    return WindowStyle::button(parent, objectName, caption);
}
inline QDate tanggalKerja() { return ::tanggalKerja(); }
}  // namespace LedgerUi
