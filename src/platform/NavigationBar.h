#pragma once
// The navigation bar on the left of the main window: headers that open and
// close independently, each with small flat buttons bound to menu actions.
// A button shows only while its action is visible; a header shows only while
// one of its buttons does.
#include <QWidget>
#include <vector>

class QAction;
class QToolButton;
class QVBoxLayout;
class QLabel;

class NavigationBar : public QWidget {
    Q_OBJECT
public:
    explicit NavigationBar(QWidget *parent = nullptr);
    int addSection(const QString &title, bool open);
    void addButton(int section, const QString &text, QAction *action);
    // A caption without a handler; with an action it shows while the action
    // does, without one while some button of its header does.
    void addLabel(int section, const QString &text, QAction *action = nullptr);
    void setOpen(int section, bool open);
    bool isOpen(int section) const;
    bool isSectionVisible(int section) const;
    // Texts of the buttons now visible (for tests).
    QStringList visibleButtons() const;
    int sectionCount() const { return int(sections_.size()); }
    QString sectionTitle(int section) const;
    void refresh();
private:
    struct Item { QWidget *widget; QAction *action; QAction *labelAction; };
    struct Section {
        QToolButton *header;
        QWidget *body;
        QVBoxLayout *layout;
        std::vector<Item> items;
        bool open;
    };
    std::vector<Section> sections_;
    QVBoxLayout *layout_;
};
