/*
 * Builds a column of headers, each over a body of buttons and captions, and shows the parts that
 * the bound actions allow. addSection comes first, since the index it returns is what the other
 * calls take. A button passes its click to its action, and the action's changed signal leads back
 * to refresh, which works out the visibility of everything anew from sections_.
 */
#include "platform/NavigationBar.h"
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

NavigationBar::NavigationBar(QWidget *parent) : QWidget(parent) {
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(6, 6, 6, 6);
    layout_->setSpacing(6);
    layout_->addStretch(1);
    setObjectName(QStringLiteral("OLBar"));
    // A QWidget subclass does not paint a style sheet background without this.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral(
        "#OLBar { background: #2f4f6f; }"
        "QToolButton[navHeader=\"true\"] { color: white; font-weight: bold; text-align: left;"
        "  background: #1f3a56; border: none; padding: 5px; }"
        "QWidget[navBody=\"true\"] { background: #eef3f8; border-radius: 3px; }"
        "QPushButton[navItem=\"true\"] { text-align: left; border: none; padding: 4px 8px; color: #12324f; }"
        "QPushButton[navItem=\"true\"]:hover { background: #d3e2f0; }"
        "QLabel[navLabel=\"true\"] { color: #12324f; font-weight: bold; padding: 3px 6px; }"));
}

int NavigationBar::addSection(const QString &title, bool open) {
    Section s;
    s.header = new QToolButton(this);
    s.header->setText(QString(title).remove('&'));
    s.header->setProperty("navHeader", true);
    s.header->setToolButtonStyle(Qt::ToolButtonTextOnly);
    s.header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    s.body = new QWidget(this);
    s.body->setProperty("navBody", true);
    s.body->setAttribute(Qt::WA_StyledBackground);
    s.layout = new QVBoxLayout(s.body);
    s.layout->setContentsMargins(2, 2, 2, 2);
    s.layout->setSpacing(0);
    s.open = open;
    // The last layout item is the stretch, so inserting at count() - 1 puts the section below the
    // earlier ones and above the empty space.
    layout_->insertWidget(layout_->count() - 1, s.header);
    layout_->insertWidget(layout_->count() - 1, s.body);
    int index = int(sections_.size());
    // The index is captured rather than a pointer to the section, which would dangle when
    // sections_ grows.
    connect(s.header, &QToolButton::clicked, this, [this, index] { setOpen(index, !isOpen(index)); });
    sections_.push_back(s);
    refresh();
    return index;
}

void NavigationBar::addButton(int section, const QString &text, QAction *action) {
    auto *b = new QPushButton(text, sections_[section].body);
    b->setProperty("navItem", true);
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    // A click leaves the keyboard focus where it was.
    b->setFocusPolicy(Qt::NoFocus);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(b, &QPushButton::clicked, action, &QAction::trigger);
    connect(action, &QAction::changed, this, &NavigationBar::refresh);
    sections_[section].layout->addWidget(b);
    // A set action marks the item as a button; captions leave it null, and refresh tells the two
    // apart by that.
    sections_[section].items.push_back({b, action, nullptr});
    refresh();
}

void NavigationBar::addLabel(int section, const QString &text, QAction *action) {
    auto *l = new QLabel(text, sections_[section].body);
    l->setProperty("navLabel", true);
    sections_[section].layout->addWidget(l);
    sections_[section].items.push_back({l, nullptr, action});
    if (action) connect(action, &QAction::changed, this, &NavigationBar::refresh);
    refresh();
}

void NavigationBar::setOpen(int section, bool open) {
    sections_[section].open = open;
    refresh();
}

bool NavigationBar::isOpen(int section) const { return sections_[section].open; }

bool NavigationBar::isSectionVisible(int section) const { return !sections_[section].header->isHidden(); }

QString NavigationBar::sectionTitle(int section) const { return sections_[section].header->text(); }

void NavigationBar::refresh() {
    for (Section &s : sections_) {
        bool any = false;
        for (Item &it : s.items) {
            // Captions wait for the second pass, as they depend on whether some button of the
            // section shows.
            if (!it.action) continue;
            // A disabled action hides its button instead of greying it.
            bool v = it.action->isVisible() && it.action->isEnabled();
            it.widget->setVisible(v);
            any = any || v;
        }
        // A label shows while its own action does, or else while some button
        // of its header does.
        for (Item &it : s.items)
            if (!it.action) it.widget->setVisible(any && (!it.labelAction || it.labelAction->isVisible()));
        // The headers stay whoever is logged in: only the buttons come and go.
        s.header->setVisible(true);
        s.body->setVisible(any && s.open);
    }
}

QStringList NavigationBar::visibleButtons() const {
    QStringList l;
    for (const Section &s : sections_)
        for (const Item &it : s.items)
            if (it.action && !it.widget->isHidden() && !s.header->isHidden()) {
                if (auto *b = qobject_cast<QPushButton *>(it.widget)) l << b->text();
            }
    return l;
}
