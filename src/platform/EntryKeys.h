#pragma once
// The keys of the data-entry windows: Enter moves to the next field, Esc to
// the previous one, and function keys press the buttons whose captions name
// them. Installed once on a window; every field inside it follows.
#include <QHash>
#include <QObject>
#include <functional>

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
protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
private:
    QWidget *window_;
    bool nav_ = true;
    struct Binding { std::function<void()> action; QAbstractButton *button; };
    QHash<int, Binding> keys_;
};
