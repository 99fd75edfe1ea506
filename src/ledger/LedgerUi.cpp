/*
 * Builds the shared input and dialog pieces of the ledger windows as Qt widgets parented to the
 * caller's widget. The two date fields differ in display format and width. The print dialog frame
 * is stacked as heading, form and button row, and the caller's callback fills the form partway
 * through. The returned DialogCetak holds plain pointers, which stay usable only as long as the
 * dialog lives.
 */
#include "ledger/LedgerUi.h"
#include <QDateEdit>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QPushButton>
#include "platform/DatePicker.h"
#include "platform/EntryKeys.h"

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

DialogCetak dialogCetak(QDialog *d, const QString &judul, const QString &kiriNama, const QString &kiriCaption,
                        int tombolKeluar, const std::function<void(QFormLayout *)> &isi) {
    DialogCetak w;
    auto *l = new QVBoxLayout(d);
    w.judul = new QLabel(judul, d);
    w.judul->setObjectName(QStringLiteral("lblForm"));
    QFont f = w.judul->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.35);
    w.judul->setFont(f);
    l->addWidget(w.judul);
    auto *form = new QFormLayout;
    // The stretch of 1 gives spare height to the form and keeps the button row at the bottom.
    l->addLayout(form, 1);
    isi(form);
    auto *bl = new QHBoxLayout;
    w.kiri = WindowStyle::button(d, kiriNama, kiriCaption);
    w.cetak = WindowStyle::button(d, QStringLiteral("btnCetak"), QStringLiteral("F8 - &Cetak"));
    // A key other than F9 counts as F10, here and in the binding below, so caption and shortcut
    // agree.
    const QString fKeluar = tombolKeluar == Qt::Key_F9 ? QStringLiteral("F9") : QStringLiteral("F10");
    w.keluar = WindowStyle::button(d, QStringLiteral("btnKeluar"), fKeluar + QStringLiteral(" - &Keluar"));
    bl->addWidget(w.kiri);
    bl->addStretch(1);
    bl->addWidget(w.cetak);
    bl->addWidget(w.keluar);
    l->addLayout(bl);
    // Only the close button is connected here; the clicks of kiri and cetak are for the caller to
    // connect through the returned pointers.
    QObject::connect(w.keluar, &QPushButton::clicked, d, &QDialog::reject);
    auto *k = new EntryKeys(d);
    k->bindButton(Qt::Key_F8, w.cetak);
    k->bindButton(tombolKeluar == Qt::Key_F9 ? Qt::Key_F9 : Qt::Key_F10, w.keluar);
    return w;
}

}  // namespace LedgerUi
