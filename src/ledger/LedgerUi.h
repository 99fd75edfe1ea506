#pragma once
// Small pieces the ledger windows share: the date fields. (Their buttons are
// WindowStyle::button, the working date the main window's tanggalKerja().)
#include <functional>
#include <QDate>
#include <QString>
#include "platform/WindowStyle.h"
class QDateEdit;
class QDialog;
class QFormLayout;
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

// The frame of a small print dialog: its bold heading, a form for its fields,
// and the button row (one button of the window's own on the left, then
// "F8 - &Cetak" and the close button), with F8 and the close key bound and
// the close button rejecting the dialog. `isi` adds the window's rows to the
// form before the buttons are made, so focus and Tab go through the fields first.
struct DialogCetak {
    QLabel *judul = nullptr;
    QPushButton *kiri = nullptr;
    QPushButton *cetak = nullptr;
    QPushButton *keluar = nullptr;
};
DialogCetak dialogCetak(QDialog *d, const QString &judul, const QString &kiriNama, const QString &kiriCaption,
                        int tombolKeluar, const std::function<void(QFormLayout *)> &isi);
}  // namespace LedgerUi
