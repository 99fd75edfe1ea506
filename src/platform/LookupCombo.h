#pragma once
// A code field with a lookup dialog: the user types the code, or opens the
// dialog (the button beside the field, or the window's F1) and picks a row
// of the lookup table. The dialog is captioned "Lookup", has OK and Cancel,
// a grid with titles and whole-row selection. It is shown through
// Modal::runModal, so tests play the user's part.
#include <QDialog>
#include <QStringList>
#include <QWidget>

class QLineEdit;
class QTableView;
class QToolButton;
class QPushButton;
class SqlRowsModel;

class LookupDialog : public QDialog {
    Q_OBJECT
public:
    LookupDialog(SqlRowsModel *model, const QList<int> &columns, const QStringList &titles, QWidget *parent);
    QTableView *grid() const { return grid_; }
    QPushButton *okButton() const { return ok_; }
    // The row of the model now selected, or -1.
    int currentRow() const;
    void setCurrentRow(int row);
private:
    QTableView *grid_;
    QPushButton *ok_;
    QPushButton *cancel_;
    QList<int> columns_;
};

class LookupCombo : public QWidget {
    Q_OBJECT
public:
    explicit LookupCombo(QWidget *parent = nullptr);

    QLineEdit *edit() const { return edit_; }
    QString text() const;
    void setText(const QString &text);
    void setMaxLength(int n);
    // Letters typed become capitals at once.
    void setUpperCase(bool on);

    // The lookup table (not owned), the column whose value goes into the
    // field, and the columns (with titles) the dialog shows.
    void setLookup(SqlRowsModel *model, int keyColumn, const QList<int> &columns, const QStringList &titles);
    SqlRowsModel *model() const { return model_; }
    int keyColumn() const { return keyColumn_; }
    // The row of the lookup table whose key equals the field, or -1.
    int currentRow() const;

    // Opens the dialog on the row of the current code. On OK the field takes
    // the chosen row's key and closeUp(row) follows; returns the row or -1.
    int openLookup();

signals:
    void closeUp(int row);
    void returnPressed();
    void textEdited(const QString &text);

private:
    QLineEdit *edit_;
    QToolButton *button_;
    SqlRowsModel *model_ = nullptr;
    int keyColumn_ = 0;
    QList<int> columns_;
    QStringList titles_;
    bool upper_ = false;
};
