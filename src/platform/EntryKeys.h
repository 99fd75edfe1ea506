#pragma once
// The keys of the data-entry windows: Enter moves to the next field, Esc to
// the previous one, in every kind of field (text, date, drop-down, spin box,
// check box), and function keys press the buttons whose captions name them.
// Installed once on a window; every field inside it follows. A field with its
// own Enter handling (onEnter) runs it, then the focus moves on, unless the
// handler put the focus somewhere itself.
#include <QHash>
#include <QObject>
#include <functional>
#include <vector>

class QWidget;
class QAbstractButton;

class EntryKeys : public QObject {
    Q_OBJECT
public:
    explicit EntryKeys(QWidget *window);
    // Bind a function key (Qt::Key_F1 ...) to an action. When onlyIfEnabled
    // is given, the key works only while that button is enabled.
    void bind(int key, std::function<void()> action, QAbstractButton *onlyIfEnabled = nullptr);
    void bindButton(int key, QAbstractButton *button);  // presses it while enabled
    void setEnterEscNavigation(bool on) { nav_ = on; }
    // Enter on the field (or a part of it, as the text of a date field) runs
    // fn before the field's own handling of the key. The field's window has
    // its keys already (the keys of the nearest window around the field).
    static void onEnter(QWidget *field, std::function<void()> fn);
    // Any key on the field runs fn once the field has handled the key (the
    // value it shows then is the new one).
    static void afterKey(QWidget *field, std::function<void()> fn);
    // Enter on the field stays with it: a grid of entry lines that goes on
    // to its next cell itself, and would otherwise be left for the next field.
    static void setMovesItself(QWidget *field);
protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
private:
    QWidget *window_;
    bool nav_ = true;
    struct Binding { std::function<void()> action; QAbstractButton *button; };
    QHash<int, Binding> keys_;
    struct Hook { QWidget *field; std::function<void()> fn; };
    std::vector<Hook> enter_, after_;
    void moveLater(QWidget *w, bool back);
    static bool isPartOfField(QWidget *w);
    static EntryKeys *of(QWidget *field);
    static const Hook *hookFor(const std::vector<Hook> &hooks, QWidget *w);
};
