/*
 * Builds a maximised dialog around a read-only text box and fills that box from a file on disk.
 * The constructor leaves the box empty; the text comes in through loadFile, whose result tells
 * whether the file could be opened.
 */
#include "app/TFViewFile.h"
#include <QFile>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFViewFile::TFViewFile(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FViewFile"));
    setWindowState(Qt::WindowMaximized);
    move(0, 0);
    auto *top = new QWidget(this);
    auto *tl = new QHBoxLayout(top);
    tl->setContentsMargins(4, 4, 4, 4);
    btnKeluar = new QPushButton(QStringLiteral("&Keluar"), top);
    tl->addWidget(btnKeluar);
    tl->addStretch(1);
    memLaporan = new QPlainTextEdit(this);
    memLaporan->setObjectName(QStringLiteral("memLaporan"));
    memLaporan->setReadOnly(true);
    // Unwrapped lines in a fixed-width font keep text that is laid out in columns aligned.
    memLaporan->setLineWrapMode(QPlainTextEdit::NoWrap);
    memLaporan->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memLaporan->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont f(QStringLiteral("Lucida Console"));
    f.setStyleHint(QFont::Monospace);
    f.setFamilies({QStringLiteral("Lucida Console"), QStringLiteral("DejaVu Sans Mono")});
    memLaporan->setFont(f);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(top);
    l->addWidget(memLaporan, 1);
    connect(btnKeluar, &QPushButton::clicked, this, &TFViewFile::btnKeluarClick);
}

bool TFViewFile::loadFile(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        memLaporan->clear();
        return false;
    }
    QByteArray data = f.readAll();
    QString text = QString::fromUtf8(data);
    // Bytes that are not valid UTF-8 decode to the replacement character; finding one switches the
    // whole text to Latin-1, where each byte is one character.
    if (text.contains(QChar::ReplacementCharacter)) text = QString::fromLatin1(data);
    memLaporan->setPlainText(text);
    return true;
}
