/*
 * Loads the layout text into a plain editor and writes it back through the RugiLaba functions. The
 * constructor builds the widgets and then calls FormShow, which settles both paths and remembers
 * the line ends for the save.
 */
#include "statements/TFFormatRugiLaba.h"
#include <QCoreApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include "platform/Dialogs.h"
#include "platform/EntryKeys.h"
#include "platform/WindowStyle.h"
#include "statements/RugiLaba.h"

TFFormatRugiLaba::TFFormatRugiLaba(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FFormatRugiLaba"));
    setWindowTitle(QStringLiteral("Format Laporan Rugi Laba"));
    // Closing also deletes the window, so it must live on the heap and not be used after a
    // successful save.
    setAttribute(Qt::WA_DeleteOnClose);
    ForRugiLaba = new QPlainTextEdit(this);
    ForRugiLaba->setObjectName(QStringLiteral("ForRugiLaba"));
    ForRugiLaba->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    ForRugiLaba->setFont(mono);
    auto *bottom = new QWidget(this);
    auto *bl = new QHBoxLayout(bottom);
    btnSimpan = WindowStyle::button(bottom, QStringLiteral("btnSimpan"), QStringLiteral("F9 - &Simpan"));
    btnKeluar = WindowStyle::button(bottom, QStringLiteral("btnKeluar"), QStringLiteral("F10 - &Keluar"));
    bl->addStretch(1);
    bl->addWidget(btnSimpan);
    bl->addWidget(btnKeluar);
    auto *l = new QVBoxLayout(this);
    l->addWidget(ForRugiLaba, 1);
    l->addWidget(bottom);
    connect(btnSimpan, &QPushButton::clicked, this, &TFFormatRugiLaba::btnSimpanClick);
    connect(btnKeluar, &QPushButton::clicked, this, &QWidget::close);
    auto *k = new EntryKeys(this);
    k->bindButton(Qt::Key_F9, btnSimpan);
    k->bindButton(Qt::Key_F10, btnKeluar);
    // Comes last because it fills the editor created above.
    FormShow();
}

void TFFormatRugiLaba::FormShow() {
    const QString program = QCoreApplication::applicationDirPath();
    fileBaca = RugiLaba::fileBaca(program);
    fileSimpan = RugiLaba::fileSimpan(program);
    QFile f(fileBaca);
    if (fileBaca.isEmpty() || !f.open(QIODevice::ReadOnly)) {
        // An empty fileBaca tells that no text was loaded, also when the file was found but could
        // not be opened.
        fileBaca.clear();
        ForRugiLaba->clear();
        return;
    }
    const QByteArray bytes = f.readAll();
    // Taken from the raw bytes, because teks drops the CRs and the editor's text no longer shows
    // them.
    crlf_ = bytes.contains("\r\n");
    ForRugiLaba->setPlainText(RugiLaba::teks(bytes));
}

void TFFormatRugiLaba::btnSimpanClick() {
    const QString err = RugiLaba::simpan(fileSimpan, ForRugiLaba->toPlainText(), crlf_);
    if (!err.isEmpty()) {
        Dialogs::error(err);   // nothing is lost: the text stays in the editor
        return;
    }
    close();
}
