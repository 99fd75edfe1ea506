/*
 * Shows one table row per field and turns the filled rows into a FilterKriteria, which can then
 * test a row by its texts. The constructor builds the table and radio buttons, then plays the
 * current kriteria in through setMatchAll() and setValue(), so the dialog opens with the filter
 * already in force. Table row i belongs to fields_[i] throughout, and reading, setting and
 * clearing values all rely on that.
 */
#include "platform/FilterDialog.h"
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QVBoxLayout>

bool FilterKriteria::accepts(const std::function<QString(const QString &)> &textOf) const {
    if (terms.isEmpty()) return true;
    for (const Term &t : terms) {
        // Each piece between "%" signs is escaped and the pieces are joined with ".*": "a.b%c"
        // becomes "a\.b.*c", where the dot is literal. The pattern has no anchors, so it matches
        // anywhere in the text.
        QStringList parts = t.value.split(QLatin1Char('%'));
        for (QString &p : parts) p = QRegularExpression::escape(p);
        QRegularExpression re(parts.join(QStringLiteral(".*")),
                              QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
        bool hit = re.match(textOf(t.field)).hasMatch();
        // One hit settles "or" and one miss settles "and"; the remaining terms are not tried.
        if (hit && !matchAll) return true;
        if (!hit && matchAll) return false;
    }
    // Reached when no term settled it: under "and" all of them hit, under "or" none did.
    return matchAll;
}

FilterDialog::FilterDialog(const QList<Field> &fields, const FilterKriteria &current, QWidget *parent)
    : QDialog(parent), fields_(fields) {
    setObjectName(QStringLiteral("FilterDialog"));
    setWindowTitle(QStringLiteral("Filter"));
    auto *v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Isi nilai yang dicari pada kolomnya (% = sembarang teks):"), this));
    grid_ = new QTableWidget(int(fields.size()), 2, this);
    grid_->setObjectName(QStringLiteral("gridFilter"));
    grid_->setHorizontalHeaderLabels({QStringLiteral("Kolom"), QStringLiteral("Nilai")});
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 8);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setColumnWidth(0, 180);
    for (int i = 0; i < fields.size(); ++i) {
        auto *name = new QTableWidgetItem(fields[i].title);
        name->setFlags(Qt::ItemIsEnabled);
        grid_->setItem(i, 0, name);
        // Each value cell needs its item from the start, since the methods below use item(i, 1)
        // without a null check.
        grid_->setItem(i, 1, new QTableWidgetItem());
    }
    v->addWidget(grid_);
    auto *h = new QHBoxLayout;
    rbAnd_ = new QRadioButton(QStringLiteral("Semua kondisi (and)"), this);
    rbOr_ = new QRadioButton(QStringLiteral("Salah satu kondisi (or)"), this);
    h->addWidget(rbAnd_);
    h->addWidget(rbOr_);
    h->addStretch();
    v->addLayout(h);
    auto *b = new QHBoxLayout;
    auto *btnKosong = new QPushButton(QStringLiteral("&Kosongkan"), this);
    auto *btnOk = new QPushButton(QStringLiteral("&OK"), this);
    auto *btnBatal = new QPushButton(QStringLiteral("&Batal"), this);
    btnKosong->setAutoDefault(false);
    btnBatal->setAutoDefault(false);
    btnOk->setDefault(true);
    b->addWidget(btnKosong);
    b->addStretch();
    b->addWidget(btnOk);
    b->addWidget(btnBatal);
    v->addLayout(b);
    connect(btnKosong, &QPushButton::clicked, this, &FilterDialog::clearValues);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnBatal, &QPushButton::clicked, this, &QDialog::reject);

    // Must come after the table is filled and the radio buttons exist, as both calls write into
    // them.
    setMatchAll(current.matchAll);
    for (const auto &t : current.terms) setValue(t.field, t.value);
    // The height grows by 26 for each field up to 12: 5 fields give 250, 12 or more give 432.
    resize(460, 120 + 26 * int(qMin<qsizetype>(fields.size(), 12)));
}

void FilterDialog::setValue(const QString &field, const QString &value) {
    for (int i = 0; i < fields_.size(); ++i)
        if (fields_[i].field.compare(field, Qt::CaseInsensitive) == 0) grid_->item(i, 1)->setText(value);
}

void FilterDialog::setMatchAll(bool all) { (all ? rbAnd_ : rbOr_)->setChecked(true); }

void FilterDialog::clearValues() {
    for (int i = 0; i < fields_.size(); ++i) grid_->item(i, 1)->setText(QString());
}

FilterKriteria FilterDialog::kriteria() const {
    FilterKriteria s;
    s.matchAll = rbAnd_->isChecked();
    for (int i = 0; i < fields_.size(); ++i) {
        QString v = grid_->item(i, 1)->text();
        // A value of blanks only sets no condition.
        if (!v.trimmed().isEmpty()) s.terms.append({fields_[i].field, v.trimmed()});
    }
    return s;
}
