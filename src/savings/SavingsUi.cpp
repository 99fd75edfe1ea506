/*
 * Builds two recurring pieces of the savings windows, a code input with a pick button and a name
 * and address block. The new widgets are handed back through pointer references, and the caller
 * connects their signals and sets their texts.
 */
#include "savings/SavingsUi.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace SavingsUi {
QHBoxLayout *kodeDenganDaftar(QWidget *parent, const QString &fieldName, int maxLength, const QString &tooltip,
                              QLineEdit *&field, QToolButton *&button, QLabel *prefix) {
    auto *row = new QHBoxLayout;
    row->setSpacing(2);
    field = new QLineEdit(parent);
    field->setObjectName(fieldName);
    field->setMaxLength(maxLength);
    // Room for one digit more than the limit plus 16 pixels: a limit of 5 gives the width of six
    // zeros.
    field->setFixedWidth(field->fontMetrics().horizontalAdvance(QString(maxLength + 1, '0')) + 16);
    button = new QToolButton(parent);
    button->setText(QStringLiteral("…"));
    // The button takes no focus, so a click leaves the cursor where it was.
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(tooltip);
    if (prefix) row->addWidget(prefix);
    row->addWidget(field);
    row->addWidget(button);
    row->addSpacing(6);
    // Only a hint; the key itself has to be bound by the caller.
    row->addWidget(new QLabel(QStringLiteral("F1"), parent));
    row->addStretch(1);
    return row;
}

// Fills columns 0 and 1 of two grid rows, so the caller's next free row is row + 2.
void namaAlamat(QWidget *parent, QGridLayout *g, int row, QLabel *&nama, QLabel *&alamat) {
    nama = new QLabel(parent);
    nama->setObjectName(QStringLiteral("lblNama"));
    QFont bold = nama->font();
    bold.setBold(true);
    nama->setFont(bold);
    alamat = new QLabel(parent);
    alamat->setObjectName(QStringLiteral("lblAlamat"));
    g->addWidget(new QLabel(QStringLiteral("Nama"), parent), row, 0);
    g->addWidget(nama, row, 1);
    g->addWidget(new QLabel(QStringLiteral("Alamat"), parent), row + 1, 0);
    g->addWidget(alamat, row + 1, 1);
}
}  // namespace SavingsUi
