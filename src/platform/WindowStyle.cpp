#include "platform/WindowStyle.h"
#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QPushButton>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>

namespace WindowStyle {

void entryPanel(QFrame *panel) {
    if (panel->objectName().isEmpty()) panel->setObjectName(QStringLiteral("entryPanel"));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setStyleSheet(QStringLiteral("QFrame#%1 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                        "stop:0 #e8eef6, stop:1 #c9d6e8); }")
                             .arg(panel->objectName()));
}

void buttonBar(QFrame *bar) {
    if (bar->objectName().isEmpty()) bar->setObjectName(QStringLiteral("buttonBar"));
    bar->setFrameShape(QFrame::StyledPanel);
    bar->setStyleSheet(QStringLiteral("QFrame#%1 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                      "stop:0 #c9d6e8, stop:1 #9fb3cf); }")
                           .arg(bar->objectName()));
}

QFrame *newButtonBar(QWidget *window) {
    auto *bar = new QFrame(window);
    bar->setObjectName(QStringLiteral("Panel1"));
    buttonBar(bar);
    return bar;
}

QVBoxLayout *column(QWidget *window) {
    auto *l = new QVBoxLayout(window);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    return l;
}

QPushButton *button(QWidget *parent, const QString &objectName, const QString &caption) {
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(objectName);
    b->setMinimumSize(120, 30);
    b->setAutoDefault(false);
    return b;
}

QPushButton *addButton(QFrame *bar, const QString &caption) {
    auto *bl = qobject_cast<QHBoxLayout *>(bar->layout());
    if (!bl) {
        bl = new QHBoxLayout(bar);
        bl->setContentsMargins(10, 6, 10, 6);
        bl->addStretch(1);
    }
    QPushButton *b = button(bar, QString(), caption);
    bl->addWidget(b);
    return b;
}

void grid(QTableView *g) {
    g->setAlternatingRowColors(true);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
    g->verticalHeader()->setMinimumWidth(18);
    g->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter | Qt::Alignment(Qt::TextWordWrap));
    g->horizontalHeader()->setMinimumHeight(2 * g->fontMetrics().height() + 8);
    g->horizontalHeader()->setHighlightSections(false);
    g->setStyleSheet(QStringLiteral("QTableView { alternate-background-color: #eef3fa; }"));
}

void heading(QLabel *label) {
    QFont f = label->font();
    f.setPointSizeF(f.pointSizeF() * 1.4);
    f.setBold(true);
    label->setFont(f);
    label->setStyleSheet(QStringLiteral("color: #1f3b63;"));
}

}  // namespace WindowStyle
