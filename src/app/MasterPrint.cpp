/*
 * Builds the white dialog that report windows derive from: a title strip, a criteria panel that
 * takes the spare height, and a button panel at the bottom. The constructor wires btnKeluar to
 * reject() and binds F8 and F10 to the buttons. A derived class sets the title text, adds rows to
 * formIsi and connects btnCetak, whose click has no handler here.
 */
#include "app/MasterPrint.h"
#include "platform/EntryKeys.h"
#include "platform/WindowStyle.h"
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFMasterPrint::TFMasterPrint(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFMasterPrint"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    // Makes the widget paint its background from the palette's Window colour, which is the white
    // set above.
    setAutoFillBackground(true);
    auto *lay = new QVBoxLayout(this);
    // No outer margin, so the button panel and its top border reach the window edges; each panel
    // sets its own padding.
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);

    auto *top = new QWidget(this);
    auto *tl = new QVBoxLayout(top);
    tl->setContentsMargins(16, 12, 16, 8);
    lblForm = new QLabel(top);
    lblForm->setObjectName(QStringLiteral("lblForm"));
    QFont f = lblForm->font();
    // Scales with the font in use: 10 pt becomes 13.5 pt.
    f.setPointSizeF(f.pointSizeF() * 1.35);
    f.setBold(true);
    lblForm->setFont(f);
    lblForm->setStyleSheet(QStringLiteral("color: #1f3f6e;"));
    tl->addWidget(lblForm);
    auto *rule = new QFrame(top);
    rule->setFrameShape(QFrame::HLine);
    rule->setStyleSheet(QStringLiteral("color: #9fb3cc;"));
    tl->addWidget(rule);
    lay->addWidget(top);

    pnlIsi = new QWidget(this);
    formIsi = new QFormLayout(pnlIsi);
    formIsi->setContentsMargins(24, 8, 24, 12);
    formIsi->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lay->addWidget(pnlIsi, 1);

    FlatPanel1 = new QFrame(this);
    FlatPanel1->setObjectName(QStringLiteral("FlatPanel1"));
    FlatPanel1->setFrameShape(QFrame::StyledPanel);
    // The selector depends on the object name set above and keeps the background and border off
    // the buttons inside the panel.
    FlatPanel1->setStyleSheet(QStringLiteral("#FlatPanel1 { background: #eef2f7; border-top: 1px solid #c5d0de; }"));
    auto *bl = new QHBoxLayout(FlatPanel1);
    bl->setContentsMargins(12, 8, 12, 8);
    bl->addStretch(1);
    btnCetak = WindowStyle::button(FlatPanel1, QStringLiteral("btnCetak"), QStringLiteral("F8 - &Cetak"));
    btnKeluar = WindowStyle::button(FlatPanel1, QStringLiteral("btnKeluar"), QStringLiteral("F10 - &Keluar"));
    bl->addWidget(btnCetak);
    bl->addWidget(btnKeluar);
    lay->addWidget(FlatPanel1);

    connect(btnKeluar, &QPushButton::clicked, this, &TFMasterPrint::btnKeluarClick);
    keys = new EntryKeys(this);
    // F8 goes through the button, so a report that connects clicked gets the key as well.
    keys->bindButton(Qt::Key_F8, btnCetak);
    keys->bindButton(Qt::Key_F10, btnKeluar);
    resize(460, 240);
}

void TFMasterPrint::btnKeluarClick() { reject(); }
