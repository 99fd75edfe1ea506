#pragma once
// The filter dialog of the lists: a value per column, found anywhere in the
// column's value ("%" inside a value is a wildcard, everything else is
// literal), all values required ("and") or any one of them ("or").
// A list turns the kriteria into bound LIKE conditions (SqlLike); rows held in
// memory can be tested with accepts().
#include <QDialog>
#include <QList>
#include <QString>
#include <functional>

class QTableWidget;
class QRadioButton;

struct FilterKriteria {
    struct Term {
        QString field;
        QString value;
    };
    QList<Term> terms;      // only columns with a value
    bool matchAll = true;   // "and"; false: "or"

    bool isEmpty() const { return terms.isEmpty(); }
    // Whether a row passes, given the text of each field.
    bool accepts(const std::function<QString(const QString &field)> &textOf) const;
};

class FilterDialog : public QDialog {
    Q_OBJECT
public:
    struct Field {
        QString field;
        QString title;
    };
    FilterDialog(const QList<Field> &fields, const FilterKriteria &current, QWidget *parent = nullptr);
    FilterKriteria kriteria() const;

    // What the user does in the dialog (the tests play it too).
    void setValue(const QString &field, const QString &value);
    void setMatchAll(bool all);
    void clearValues();

    QTableWidget *grid() const { return grid_; }

private:
    QList<Field> fields_;
    QTableWidget *grid_ = nullptr;
    QRadioButton *rbAnd_ = nullptr;
    QRadioButton *rbOr_ = nullptr;
};
