/*
 * Shows the rows of a statement in a paged grid with a search box, a filter, sortable titles and a
 * row count, and hands the chosen row to the caller or to a master list's edit action. Columns,
 * start sort and return fields are set before the first show, because FormShow takes its sort from
 * them and runs the first query. Typing starts pauseTimer, which leads to RefreshGrid; searches,
 * filters and title clicks all go through runQuery, which gives the rows to Qlist and the matching
 * count statement to counter_. The count arrives later by signal, after the rows.
 */
#include "app/TFlist.h"
#include "app/TFUtama.h"
#include "app/Umum.h"
#include "app/dm.h"
#include "platform/Dialogs.h"
#include "platform/BackgroundCount.h"
#include "platform/JagaDb.h"
#include "platform/Modal.h"
#include "platform/SqlLike.h"
#include "platform/Trigram.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// A date may arrive as a date, a date with time or text. Text is read by its first ten characters,
// so "2024-05-31 10:15:00" gives 31 May 2024; other text gives an invalid QDate.
QDate asDate(const QVariant &v) {
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    QString s = v.toString();
    QDate d = QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
    return d;
}

std::function<QString(const QVariant &)> displayOf(PickFormat f) {
    switch (f) {
    case PickFormat::Text: return {};
    case PickFormat::Date:
        return [](const QVariant &v) { QDate d = asDate(v); return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); };
    case PickFormat::DateTime:
        return [](const QVariant &v) {
            QDateTime t = v.toDateTime();
            return t.isValid() ? t.toString(QStringLiteral("dd/MM/yyyy HH:mm")) : QString();
        };
    case PickFormat::Year:
        return [](const QVariant &v) { QDate d = asDate(v); return d.isValid() ? QString::number(d.year()) : QString(); };
    case PickFormat::Amount:
        return [](const QVariant &v) { return FormatAngka(Db::money(v), 2, true); };
    case PickFormat::Number:
        return [](const QVariant &v) { return FormatAngka(Db::money(v), 0, false); };
    }
    return {};
}

// The first occurrence of a keyword as a whole word, without regard to case.
qsizetype findWord(const QString &sql, const QString &word, bool last) {
    // escape() writes the blank of "order by" as a backslash and a blank, which is then widened to
    // a run of white space, so the words are found even when a line break parts them.
    QRegularExpression re(QStringLiteral("\\b") + QRegularExpression::escape(word).replace(QStringLiteral("\\ "), QStringLiteral("\\s+")) + QStringLiteral("\\b"),
                          QRegularExpression::CaseInsensitiveOption);
    qsizetype found = -1;
    auto it = re.globalMatch(sql);
    while (it.hasNext()) {
        auto m = it.next();
        found = m.capturedStart();
        if (!last) break;
    }
    return found;
}
}  // namespace

TFlist::TFlist(QWidget *owner) : QDialog(owner) {
    setObjectName(QStringLiteral("TFlist"));
    setModal(true);
    auto *v = new QVBoxLayout(this);
    lblForm = new QLabel(this);
    lblForm->setObjectName(QStringLiteral("lblForm"));
    QFont f = lblForm->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.2);
    lblForm->setFont(f);
    lblForm->setAlignment(Qt::AlignCenter);
    lblForm->hide();
    v->addWidget(lblForm);

    topBar = new QHBoxLayout;
    auto *lblCari = new QLabel(QStringLiteral("Cari"), this);
    editCari = new QLineEdit(this);
    editCari->setObjectName(QStringLiteral("editCari"));
    editCari->setMinimumWidth(260);
    lblCari->setBuddy(editCari);
    btnCari = new QPushButton(QStringLiteral("Filter"), this);
    btnCari->setObjectName(QStringLiteral("btnCari"));
    btnCari->setAutoDefault(false);
    topBar->addWidget(lblCari);
    topBar->addWidget(editCari, 1);
    topBar->addWidget(btnCari);
    v->addLayout(topBar);

    Gridlist = new QTableView(this);
    Gridlist->setObjectName(QStringLiteral("Gridlist"));
    Qlist = new PagedQueryModel(this);
    Qlist->setObjectName(QStringLiteral("Qlist"));
    Gridlist->setModel(Qlist);
    Gridlist->setSelectionBehavior(QAbstractItemView::SelectRows);
    Gridlist->setSelectionMode(QAbstractItemView::SingleSelection);
    Gridlist->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Gridlist->setAlternatingRowColors(true);
    Gridlist->setWordWrap(false);
    Gridlist->verticalHeader()->setDefaultSectionSize(Gridlist->fontMetrics().height() + 6);
    Gridlist->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Gridlist->verticalHeader()->hide();
    Gridlist->horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    Gridlist->horizontalHeader()->setSectionsClickable(true);
    Gridlist->horizontalHeader()->setSortIndicatorShown(true);
    Gridlist->horizontalHeader()->setHighlightSections(false);
    Gridlist->horizontalHeader()->setMinimumHeight(2 * Gridlist->fontMetrics().height() + 8);
    v->addWidget(Gridlist, 1);

    auto *bottom = bottomBar_ = new QHBoxLayout;
    lblJmlRecord = new QLabel(this);
    lblJmlRecord->setObjectName(QStringLiteral("lblJmlRecord"));
    btnKeluar = new QPushButton(QStringLiteral("&Keluar"), this);
    btnKeluar->setObjectName(QStringLiteral("btnKeluar"));
    btnKeluar->setAutoDefault(false);
    bottom->addWidget(lblJmlRecord);
    bottom->addStretch();
    bottom->addWidget(btnKeluar);
    v->addLayout(bottom);

    connect(editCari, &QLineEdit::textChanged, this, [this] { editCariChange(); });
    connect(btnCari, &QPushButton::clicked, this, [this] { btnCariClick(); });
    connect(btnKeluar, &QPushButton::clicked, this, [this] { btnKeluarClick(); });
    connect(Gridlist, &QTableView::doubleClicked, this, [this] { GridlistDblClick(); });
    // Sections are numbered over the visible columns, the ones Qlist holds, so the number indexes
    // Qlist->columns() and not columns_.
    connect(Gridlist->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (section >= 0 && section < Qlist->columns().size()) GridlistTitleButtonClick(Qlist->columns()[section].field);
    });
    editCari->installEventFilter(this);
    Gridlist->installEventFilter(this);

    pauseTimer = new QTimer(this);
    pauseTimer->setObjectName(QStringLiteral("pauseTimer"));
    pauseTimer->setSingleShot(true);
    connect(pauseTimer, &QTimer::timeout, this, [this] { jagaDb([&] { RefreshGrid(); }); });
    counter_ = new BackgroundCount(this);
    connect(counter_, &BackgroundCount::counted, this, [this](int, qint64 n) {
        Qlist->setTotal(int(n));
        showCount(true);
    });
    connect(counter_, &BackgroundCount::failed, this, [this](int, const QString &message) {
        // A stop meant for the count before may reach this one: once again.
        if (!countRetried_ && message.contains(QLatin1String("interrupted"))) {
            // Allows one restart per count: a second interruption is reported like other failures.
            // Each newly requested count clears the flag.
            countRetried_ = true;
            counter_->start(Dmodul()->dbVyx(), countSql_, countParams_);
            return;
        }
        jagaDb([&] { throw DbError(message); });
    });
    resize(900, 520);
}

TFlist::~TFlist() { restorePanel(); }

void TFlist::setColumns(const QList<PickColumn> &columns) {
    columns_ = columns;
    QList<PagedQueryModel::Column> shown;
    NoSortFields.clear();
    for (const PickColumn &c : columns_) {
        if (!c.sortable && !NoSortFields.contains(c.field, Qt::CaseInsensitive)) NoSortFields << c.field;
        if (!c.visible) continue;
        PagedQueryModel::Column m;
        m.field = c.field;
        m.title = c.title;
        m.display = displayOf(c.format);
        if (c.format == PickFormat::Amount || c.format == PickFormat::Number) m.alignment = Qt::AlignRight | Qt::AlignVCenter;
        shown << m;
    }
    NoSortFields.sort(Qt::CaseInsensitive);
    Qlist->setColumns(shown);
    const int cw = Gridlist->fontMetrics().averageCharWidth();
    int i = 0;
    for (const PickColumn &c : columns_) {
        if (!c.visible) continue;
        // The width is in characters, at least 2: a width of 10 with characters of 7 pixels gives
        // 10 * 7 + 12 = 82. i counts visible columns only, to match the grid's numbering.
        Gridlist->setColumnWidth(i++, qMax(c.width, 2) * cw + 12);
    }
    // Without a key the first column becomes the key, hidden or not; one set through setKeyField
    // is kept.
    if (keyField_.isEmpty() && !columns_.isEmpty()) keyField_ = columns_.first().field;
}

void TFlist::setStartSort(const QString &field, const QString &order) {
    startSort_ = field;
    startOrder_ = order;
}

void TFlist::setKeyField(const QString &field) { keyField_ = field; }

// An empty kode returns the key column instead; each of the other three, left empty, leaves its
// result unchanged when a row is chosen.
void TFlist::setReturnFields(const QString &kode, const QString &nama, const QString &alamat, const QString &tanggal) {
    retKode_ = kode;
    retNama_ = nama;
    retAlamat_ = alamat;
    retTanggal_ = tanggal;
}

const PickColumn *TFlist::column(const QString &field) const {
    for (const PickColumn &c : columns_)
        if (c.field.compare(field, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

// The SQL to search in: the column's own expression, or else its quoted name. An empty result
// means an unknown field, on which runQuery drops a filter term.
QString TFlist::searchExpr(const QString &field) const {
    const PickColumn *c = column(field);
    if (!c) return {};
    return c->expr.isEmpty() ? QLatin1Char('`') + c->field + QLatin1Char('`') : c->expr;
}

int TFlist::recordCount() const { return Qlist->total(); }

bool TFlist::countKnown() const { return Qlist->totalKnown() && !counter_->pending(); }

void TFlist::finishSearch() {
    if (!pauseTimer->isActive()) return;
    pauseTimer->stop();
    RefreshGrid();
}

int TFlist::sortColumn() const { return Qlist->columnOf(SortFieldName); }

void TFlist::showEvent(QShowEvent *e) {
    QDialog::showEvent(e);
    if (!formShown_) FormShow();
}

void TFlist::FormShow() {
    formShown_ = true;
    if (lblForm->text().isEmpty()) lblForm->hide(); else lblForm->show();
    // A start field that is not a column falls back to the first column. runQuery orders by
    // SortFieldName, so it must be set before the query below.
    SortFieldName = column(startSort_) ? column(startSort_)->field : (columns_.isEmpty() ? QString() : columns_.first().field);
    SortOrder = startOrder_;
    jagaDb([&] {
        if (SearchOnShow) {
            editCari->blockSignals(true);
            editCari->clear();
            editCari->blockSignals(false);
            RefreshGrid();
        } else {
            runQuery(false);
            showCount(false);
        }
    });
    editCari->setFocus();
    // This one does send textChanged if there was text, but an empty box only stops the timer, so
    // no search follows.
    editCari->clear();
}

// Returns the row statement and its count statement, both built from the same conditions. Values
// are not inserted here: the question marks keep the order of the conditions, and the caller's
// value list has to follow that order.
QPair<QString, QString> TFlist::composeStatement(const Statement &own, const QStringList &conditions) const {
    const QString joined = conditions.join(QStringLiteral(" and "));
    if (!own.select.isEmpty()) {
        // fromWhere must already hold a where clause, since conditions are only added with and:
        // "FROM t WHERE x = 1" plus "a = ?" gives "FROM t WHERE x = 1 and a = ?".
        QString rest = conditions.isEmpty() ? own.fromWhere : own.fromWhere + QStringLiteral(" and ") + joined;
        return {own.select + QLatin1Char(' ') + rest, QStringLiteral("SELECT ") + own.count + QLatin1Char(' ') + rest};
    }
    // A statement from the caller: our own order replaces its order by, and
    // the conditions go in behind its first "where ".
    QString sql = SqlList.trimmed();
    // The text ends up inside parentheses as a derived table, where a semicolon would be a syntax
    // error.
    if (sql.endsWith(QLatin1Char(';'))) sql.chop(1);
    qsizetype ob = findWord(sql, QStringLiteral("order by"), true);
    if (ob >= 0) sql = sql.left(ob);
    if (!conditions.isEmpty()) {
        // Blanks aside, "select a from t where x = 1" with the condition "b = ?" becomes "select a
        // from t where b = ? and x = 1"; w + 5 skips the five letters of the old where.
        qsizetype w = findWord(sql, QStringLiteral("where"), false);
        if (w < 0) sql += QStringLiteral(" where ") + joined;
        else sql = sql.left(w) + QStringLiteral("where ") + joined + QStringLiteral(" and ") + sql.mid(w + 5);
    }
    return {sql, QStringLiteral("SELECT COUNT(*) FROM (") + sql + QStringLiteral(") c")};
}

// Builds and starts every query of the list. conds and params grow side by side and question marks
// take their values by position, so a condition and its values must be added in the same step.
void TFlist::runQuery(bool withSearch, bool count) {
    QStringList conds;
    QVariantList params;
    Statement own = statement();
    // A text of exactly one piece: every row of that piece holds the text
    // (the piece is compared as LIKE compares, character by character in
    // the column's collation), so the count needs no LIKE, only the piece's
    // range of the key.
    bool countWithoutLike = false;
    if (withSearch) {
        // The condition of the last search, in the column it was made in:
        // through the piece table when there is one for the column and the
        // text has pieces (the rows of its rarest piece, each still checked
        // by the LIKE), else over every row.
        const ByTrigram &t = own.byTrigram;
        // toUcs4 counts whole characters, so one stored as a surrogate pair is not taken for two.
        // The cheap tests stand first: piecesKept and rarest get the database connection and are
        // reached only when the column and the text qualify.
        const QString piece = !t.table.isEmpty() && t.field.compare(searchField_, Qt::CaseInsensitive) == 0 &&
                                      searchText_.toUcs4().size() >= Trigram::Length && piecesKept(t)
                                  ? Trigram::rarest(Dmodul()->dbVyx(), t.table, searchText_)
                                  : QString();
        if (!piece.isEmpty()) {
            own.select = t.select;
            own.fromWhere = t.fromWhere;
            conds << QStringLiteral("tg.trigram = ?");
            params << piece;
            conds << QLatin1Char('(') + SqlLike::condition(QStringLiteral("tg.`") + t.field + QLatin1Char('`')) + QLatin1Char(')');
            countWithoutLike = searchText_.toUcs4().size() == Trigram::Length;
        } else {
            conds << QLatin1Char('(') + SqlLike::condition(searchExpr(searchField_)) + QLatin1Char(')');
        }
        params << SqlLike::contains(searchText_);
    }
    if (!Filter.isEmpty()) {
        QStringList terms;
        for (const auto &t : Filter.terms) {
            QString expr = searchExpr(t.field);
            // Skipped before either list grows, so a term on an unknown column leaves no value
            // without its question mark.
            if (expr.isEmpty()) continue;
            terms << SqlLike::condition(expr);
            params << SqlLike::containsWithWildcards(t.value);
        }
        // The parentheses keep an or inside the filter, so the search condition still applies to
        // every row the filter lets through.
        if (!terms.isEmpty())
            conds << QLatin1Char('(') + terms.join(Filter.matchAll ? QStringLiteral(" and ") : QStringLiteral(" or ")) + QLatin1Char(')');
    }
    // Additions have to go behind what is already in both lists, because the count below removes
    // position 1 of each as the LIKE and its value.
    addConditions(conds, params);
    auto [stmt, countSql] = composeStatement(own, conds);
    QVariantList countParams = params;
    if (countWithoutLike) {
        // The LIKE is the second condition and the second value.
        QStringList c = conds;
        c.removeAt(1);
        countParams.removeAt(1);
        countSql = composeStatement(own, c).second;
    }
    // Ordered by the list's own columns, by their names in the result; the
    // key column makes the order unique, so pages neither overlap nor skip.
    const bool desc = SortOrder == QLatin1String("Desc");
    QList<PagedQueryModel::SortKey> order{{SortFieldName, desc}};
    // The key follows the direction of the sort: nama descending with the key kode orders by nama
    // DESC, kode DESC. A list sorted by the key itself does not get it twice.
    if (!keyField_.isEmpty() && keyField_.compare(SortFieldName, Qt::CaseInsensitive) != 0) order.append({keyField_, desc});
    QStringList by;
    for (const auto &k : order) by << QStringLiteral("q.`") + k.field + QLatin1Char('`') + (desc ? QStringLiteral(" DESC") : QString());
    counter_->cancel();
    lastSql_ = QStringLiteral("SELECT * FROM (") + stmt + QStringLiteral(") q ORDER BY ") + by.join(QStringLiteral(", "));
    lastParams_ = params;
    countSql_ = countSql;
    countParams_ = countParams;
    // The server counts on the count's connection while this one reads the
    // first page: the number follows the page closely instead of starting
    // after it. A first page shorter than a page is every row: that count
    // is stopped.
    if (count) {
        countRetried_ = false;
        counter_->start(Dmodul()->dbVyx(), countSql_, countParams_);
    }
    const PickColumn *sortBy = column(SortFieldName);
    Qlist->setWalkFirst(!sortBy || sortBy->indexed);
    // When the rows cannot be read, the count already started must not deliver a number for them;
    // the exception then goes on to the caller.
    try {
        Qlist->setQuery(Dmodul()->dbVyx(), stmt, order, params);
    } catch (...) {
        counter_->cancel();
        throw;
    }
    if (Qlist->totalKnown()) counter_->cancel();
    // Set only after the query succeeded; title clicks and the filter pass it back in to repeat
    // the search or leave it out.
    withSearch_ = withSearch;
    applySortIndicator();
    if (Qlist->total() > 0) Gridlist->setCurrentIndex(Qlist->index(0, 0));
}

// Tells whether the piece table can be used for the search: the table and all its listed triggers
// must exist, otherwise runQuery falls back to the LIKE over every row. With three triggers the
// query has to find 1 + 3 = 4. The answer is kept after the first query; a negative value means
// not asked yet.
bool TFlist::piecesKept(const ByTrigram &t) {
    if (piecesKept_ < 0) {
        QStringList marks;
        QVariantList values{t.table};
        for (const QString &name : t.triggers) {
            marks << QStringLiteral("?");
            values << name;
        }
        // With no triggers listed, IN (NULL) matches nothing and the statement stays valid, which
        // an empty IN () would not be.
        const int found = Db::scalar(Dmodul()->dbVyx(),
                                     QStringLiteral("SELECT (SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = "
                                                    "DATABASE() AND TABLE_NAME = ?) + (SELECT COUNT(*) FROM "
                                                    "information_schema.TRIGGERS WHERE TRIGGER_SCHEMA = DATABASE() AND "
                                                    "TRIGGER_NAME IN (%1))")
                                         .arg(marks.isEmpty() ? QStringLiteral("NULL") : marks.join(QLatin1Char(','))),
                                     values)
                              .toInt();
        piecesKept_ = found == 1 + t.triggers.size() ? 1 : 0;
    }
    return piecesKept_ == 1;
}

// Searches for the box's text in the column the list is sorted by. Field and text are stored, so a
// later title click or filter repeats this search in its old column, not in the new sort column.
void TFlist::RefreshGrid() {
    pauseTimer->stop();
    searchField_ = SortFieldName;
    searchText_ = editCari->text();
    runQuery(true, true);
    showCount(Qlist->totalKnown());
}

// Counts for the statement that the last runQuery left in countSql_, so it has to come after a
// runQuery.
void TFlist::startCount() {
    // A first page shorter than a page is every row: nothing to count.
    if (!Qlist->totalKnown()) {
        countRetried_ = false;
        counter_->start(Dmodul()->dbVyx(), countSql_, countParams_);
    }
    showCount(Qlist->totalKnown());
}

void TFlist::showCount(bool known) {
    // While the count runs the caption stands alone; no count at all (a list
    // shown without a search) leaves the label empty.
    QString text = known ? QStringLiteral("Jumlah Record : ") + QString::number(Qlist->total())
                         : counter_->pending() ? QStringLiteral("Jumlah Record : ") : QString();
    lblJmlRecord->setText(text);
    if (TFUtama *u = FUtama()) {
        // The panel is read once, before the first write; a later read would return this list's
        // own text.
        if (!panelSaved_) {
            panelBefore_ = u->statusPanel(3);
            panelSaved_ = true;
        }
        u->setStatusPanel(3, text);
    }
}

void TFlist::restorePanel() {
    if (!panelSaved_) return;
    // Cleared here so that done() and the destructor can both call this: the second call leaves
    // the panel alone.
    panelSaved_ = false;
    if (TFUtama *u = FUtama()) u->setStatusPanel(3, panelBefore_);
}

void TFlist::done(int r) {
    // A master list edits the row that Enter or a double click chose.
    if (master_.edit && r == Accepted) {
        master_.edit();
        return;
    }
    restorePanel();
    QDialog::done(r);
    if (!master_.edit) return;
    // QDialog::done hides only the dialog itself; an MDI frame around it has to be closed too, or
    // it would stay open and empty.
    if (auto *sw = qobject_cast<QMdiSubWindow *>(parentWidget())) sw->close();
    else close();
}

// A set edit function is what marks a master list, here and in done() and keyPressEvent. hapus and
// ekspor are called without a test of their own, so all three must be given together. Call this
// once, since each call adds three buttons.
void TFlist::setMasterActions(const MasterActions &actions) {
    master_ = actions;
    setModal(false);
    btnEdit = new QPushButton(QStringLiteral("F7 - &Edit"), this);
    btnHapus = new QPushButton(QStringLiteral("F8 - &Hapus"), this);
    btnExport = new QPushButton(QStringLiteral("F9 - E&xport"), this);
    btnKeluar->setText(QStringLiteral("F10 - &Keluar"));
    for (QPushButton *b : {btnEdit, btnHapus, btnExport}) {
        b->setAutoDefault(false);
        bottomBar_->insertWidget(bottomBar_->indexOf(btnKeluar), b);
    }
    connect(btnEdit, &QPushButton::clicked, this, [this] { master_.edit(); });
    connect(btnHapus, &QPushButton::clicked, this, [this] { master_.hapus(); });
    connect(btnExport, &QPushButton::clicked, this, [this] { master_.ekspor(); });
}

void TFlist::keyPressEvent(QKeyEvent *e) {
    if (master_.edit) {
        switch (e->key()) {
        case Qt::Key_F7: master_.edit(); return;
        case Qt::Key_F8: master_.hapus(); return;
        case Qt::Key_F9: master_.ekspor(); return;
        case Qt::Key_F10: done(Rejected); return;
        default: break;
        }
    }
    QDialog::keyPressEvent(e);
}

QString TFlist::nilai(const QString &field) const {
    const QModelIndex cur = Gridlist->currentIndex();
    if (!cur.isValid() || cur.row() >= Qlist->total()) return {};
    return Qlist->value(cur.row(), field).toString();
}

void TFlist::applySortIndicator() {
    int c = sortColumn();
    QHeaderView *h = Gridlist->horizontalHeader();
    // A sort field without a visible column has no section to carry the arrow; -1 takes the arrow
    // away.
    if (c < 0) {
        h->setSortIndicator(-1, Qt::AscendingOrder);
        return;
    }
    h->setSortIndicator(c, SortOrder == QLatin1String("Desc") ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void TFlist::editCariChange() {
    // Every keystroke stops a count still running and waits again; one
    // character or none searches nothing and the last rows stay.
    if (editCari->text().size() <= 1) {
        pauseTimer->stop();
        return;
    }
    counter_->cancel();
    // start() on a running timer begins the wait again, so quick typing leads to one search,
    // JedaCari milliseconds after the last key.
    pauseTimer->start(JedaCari);
}

// A click on the sorted title turns the order round, while another title keeps the present
// direction: from kode descending, clicking nama gives nama descending, and clicking nama again
// gives it ascending.
void TFlist::GridlistTitleButtonClick(const QString &field) {
    const PickColumn *c = column(field);
    if (!c || NoSortFields.contains(c->field, Qt::CaseInsensitive)) return;
    if (c->field.compare(SortFieldName, Qt::CaseInsensitive) == 0)
        SortOrder = SortOrder == QLatin1String("Desc") ? QString() : QStringLiteral("Desc");
    SortFieldName = c->field;
    jagaDb([&] {
        // The same rows in another order: their number stays.
        const bool known = countKnown();
        const int n = Qlist->total();
        // The total is read before this call, which gives the model a new query and cancels a
        // running count.
        runQuery(withSearch_);
        if (known) Qlist->setTotal(n);
        else if (withSearch_) startCount();
    });
}

void TFlist::GridlistDblClick() {
    QModelIndex cur = Gridlist->currentIndex();
    int r = cur.isValid() ? cur.row() : -1;
    // With no row to choose the dialog still accepts, with all results emptied, so a caller has to
    // test KodePilih and not only the dialog's result.
    if (r < 0 || r >= Qlist->total()) {
        KodePilih.clear();
        NamaPilih.clear();
        AlamatPilih.clear();
        TanggalPilih = QDate();
        BarisPilih.clear();
        accept();
        return;
    }
    BarisPilih = Qlist->rowValues(r);
    auto text = [this, r](const QString &f) { return f.isEmpty() ? QString() : Qlist->value(r, f).toString(); };
    KodePilih = text(retKode_.isEmpty() ? keyField_ : retKode_);
    if (!retNama_.isEmpty()) NamaPilih = text(retNama_);
    if (!retAlamat_.isEmpty()) AlamatPilih = text(retAlamat_);
    if (!retTanggal_.isEmpty()) TanggalPilih = asDate(Qlist->value(r, retTanggal_));
    // Comes last because on a master list accept() leads through done() straight into the edit
    // action, with the results already in place.
    accept();
}

void TFlist::btnCariClick() {
    QList<FilterDialog::Field> fields;
    for (const PickColumn &c : columns_)
        if (c.visible) fields.append({c.field, c.title});
    FilterDialog dlg(fields, Filter, this);
    if (Modal::runModal(&dlg) != QDialog::Accepted) return;
    // A cancelled dialog has left Filter and the rows untouched. New criteria join the last search
    // instead of replacing it, since withSearch_ is passed on.
    Filter = dlg.kriteria();
    jagaDb([&] {
        runQuery(withSearch_, true);
        showCount(Qlist->totalKnown());
    });
}

void TFlist::btnKeluarClick() { reject(); }

// Returning true swallows the key, which keeps QDialog from closing on Escape or pressing a button
// on Enter. Escape goes back in stages: from the grid to the search box, then from the box to
// EscTarget, or out of the dialog when there is none.
bool TFlist::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    auto *ke = static_cast<QKeyEvent *>(event);
    const int key = ke->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (watched == editCari) {
        if (enter || (key == Qt::Key_Tab && ke->modifiers() == Qt::NoModifier)) {
            jagaDb([&] { finishSearch(); });   // the grid shows what the box says
            Gridlist->setFocus();
            // Runs after finishSearch, so the row made current belongs to the new result.
            if (!Gridlist->currentIndex().isValid() && Qlist->total() > 0) Gridlist->setCurrentIndex(Qlist->index(0, 0));
            return true;
        }
        if (key == Qt::Key_Escape) {
            if (EscTarget) {
                EscTarget->setFocus();
            } else {
                KodePilih.clear();
                reject();
            }
            return true;
        }
    } else if (watched == Gridlist) {
        if (enter) {
            GridlistDblClick();
            return true;
        }
        if (key == Qt::Key_Escape) {
            editCari->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
