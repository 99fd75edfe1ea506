#pragma once
// The layout editor of the "&Design" buttons: the bands and elements of the
// window's layout in a tree, their properties in a grid, and a live preview
// of the window's own data. Elements are added, removed, moved and sized
// through their properties; bands change height and visibility. Saving
// writes the layout file through the save function the window gives.
// Without saving, closing puts the window's layout back as it was.
#include <QDialog>
#include <functional>
#include "platform/report/Layout.h"

class QComboBox;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;
class QTreeWidget;
class QTreeWidgetItem;
class QSpinBox;

namespace rpt {

class Report;
class PreviewWidget;
class Document;

class Designer : public QDialog {
    Q_OBJECT
public:
    // Returns the path written; throws LayoutError.
    using SaveFunction = std::function<QString(const Layout &)>;
    Designer(Report &report, SaveFunction save, QWidget *parent = nullptr);

    // Selection in the tree.
    bool selectPage();
    bool selectGroup(const QString &name);
    bool selectBand(const QString &name);
    bool selectElement(const QString &name);
    // The property grid: sets the value in its row as a user would
    // (text, number, tick or choice); false for a property not shown.
    bool setProperty(const QString &property, const QString &value);
    QString property(const QString &property) const;
    QStringList properties() const;

    // Toolbar actions.
    void addLabel();
    void addField();
    void addLine();
    void addElement(Element e, const QString &prefix, const QString &what);
    void addBand(BandKind kind);
    void deleteSelected();
    bool save();            // false when the file could not be written
    QString savedPath() const { return savedPath_; }
    bool isDirty() const { return dirty_; }

    const Layout &layout() const;
    PreviewWidget *preview() const { return preview_; }
    QTreeWidget *tree() const { return tree_; }
    QTableWidget *grid() const { return grid_; }
    QPushButton *btnSimpan = nullptr;
    QPushButton *btnTutup = nullptr;

protected:
    void done(int r) override;

private:
    enum class Sel { None, Page, Group, Band, Element };
    // One property of the selection: how the grid shows it, and how its
    // value is read from and written into the layout (no set: read only).
    // renames: the selection tree shows it, and is rebuilt after a change.
    struct Prop {
        QString key;
        QString caption;
        enum Kind { Text, Number, Bool, Choice, EditChoice, ReadOnly } kind;
        QStringList choices;
        std::function<QString()> get;
        std::function<void(const QString &)> set;
        bool renames = false;
    };
    void rebuildTree();
    void onTreeSelection();
    void fillGrid();
    void onItemChanged(QTableWidgetItem *item);
    void commit(const QString &key, const QString &value);
    void refreshPreview();
    Element *currentElement();
    Band *currentBand();
    Group *currentGroup();
    QString currentValue(const QString &key) const;
    QStringList columnChoices() const;
    int rowOf(const QString &key) const;

    Report &report_;
    SaveFunction saveFn_;
    Layout original_;
    QTreeWidget *tree_;
    QTableWidget *grid_;
    PreviewWidget *preview_;
    QSpinBox *spnPage_;
    QComboBox *cbBand_;
    QList<Prop> props_;
    Sel sel_ = Sel::None;
    int band_ = -1, element_ = -1, group_ = -1;
    bool filling_ = false;
    bool dirty_ = false;
    QString savedPath_;
};

// Opens the designer on the report (modal through Modal::runModal).
int design(Report &report, Designer::SaveFunction save, QWidget *parent = nullptr);

}  // namespace rpt
