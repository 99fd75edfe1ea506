/*
 * Assembles the shared shell of a dialog and hands its parts back, so that the caller adds its
 * rows to isi, connects btnProses itself and calls centre once the size is settled.
 */
#include "admin/UtilitasUi.h"
#include <QApplication>
#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/EntryKeys.h"
#include "platform/WindowStyle.h"

namespace UtilitasUi {
Frame build(QDialog *d, const QString &objectName, const QString &title, const QString &prosesCaption,
            const QString &prosesName, const QString &keluarName) {
    Frame f{};
    d->setObjectName(objectName);
    d->setWindowTitle(title);
    f.lblForm = new QLabel(title, d);
    f.lblForm->setObjectName(QStringLiteral("lblForm"));
    WindowStyle::heading(f.lblForm);
    f.isi = new QFormLayout;
    f.btnProses = WindowStyle::button(d, prosesName, prosesCaption);
    f.btnKeluar = WindowStyle::button(d, keluarName, QStringLiteral("F10 - &Keluar"));
    auto *tombol = new QHBoxLayout;
    tombol->addStretch(1);
    tombol->addWidget(f.btnProses);
    tombol->addWidget(f.btnKeluar);
    auto *l = new QVBoxLayout(d);
    l->addWidget(f.lblForm);
    l->addLayout(f.isi);
    l->addStretch(1);
    l->addLayout(tombol);
    auto *k = new EntryKeys(d);
    k->bindButton(Qt::Key_F9, f.btnProses);
    k->bindButton(Qt::Key_F10, f.btnKeluar);
    QObject::connect(f.btnKeluar, &QPushButton::clicked, d, &QDialog::reject);
    return f;
}

void centre(QDialog *d) {
    // A usable area centred at (960, 520) and a dialog midpoint of (200, 150) put the top left
    // corner at (760, 370).
    if (QScreen *s = d->screen()) d->move(s->availableGeometry().center() - d->rect().center());
}

// User input stays queued during this call, so a click cannot start a second job in the middle of
// the running one.
void idle() { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }
}  // namespace UtilitasUi
