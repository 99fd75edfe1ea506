/*
 * Shows the program's message boxes, or, while a test script is installed, records them and
 * answers questions from a queue without opening a window. Notices go through one helper and
 * questions through ask(); both look at the same shared state first and reach QMessageBox only
 * when no script is installed. A test installs the script, queues answers in the order the
 * questions will come, runs the code and then reads back what was recorded.
 */
#include "platform/Dialogs.h"
#include <QApplication>
#include <QMessageBox>

namespace Dialogs {
namespace {
struct State {
    bool installed = false;
    std::deque<Answer> answers;
    std::vector<Shown> shown;
    std::function<void(const QString &)> unscripted;
};
State &st() { static State s; return s; }

// The active window becomes the parent; with none active this is null and the box stands alone.
QWidget *parentWidget() { return QApplication::activeWindow(); }

void show(Kind kind, const QString &text, const QString &title) {
    // Only kind and text are recorded; the title is dropped.
    if (st().installed) { st().shown.push_back({kind, text}); return; }
    QMessageBox::Icon icon = kind == Kind::Warning ? QMessageBox::Warning
                           : kind == Kind::Error   ? QMessageBox::Critical
                                                   : QMessageBox::Information;
    QMessageBox box(icon, title, text, QMessageBox::Ok, parentWidget());
    box.exec();
}
}  // namespace

void warning(const QString &text, const QString &title) { show(Kind::Warning, text, title); }
void error(const QString &text, const QString &title) { show(Kind::Error, text, title); }
void information(const QString &text, const QString &title) { show(Kind::Information, text, title); }

Answer ask(const QString &text, Buttons buttons, const QString &title) {
    if (st().installed) {
        st().shown.push_back({Kind::Confirmation, text});
        // With the queue empty the callback hears the question's text first, then the caller gets
        // No, so the code under test goes on as if refused.
        if (st().answers.empty()) {
            if (st().unscripted) st().unscripted(text);
            return Answer::No;
        }
        Answer a = st().answers.front();
        st().answers.pop_front();
        return a;
    }
    QMessageBox::StandardButtons b;
    switch (buttons) {
    case Buttons::YesNo: b = QMessageBox::Yes | QMessageBox::No; break;
    case Buttons::OkCancel: b = QMessageBox::Ok | QMessageBox::Cancel; break;
    case Buttons::YesNoCancel: b = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
    }
    QMessageBox box(QMessageBox::Question, title, text, b, parentWidget());
    int r = box.exec();
    // OK counts as Yes, so callers handle OkCancel and YesNo alike.
    if (r == QMessageBox::Yes || r == QMessageBox::Ok) return Answer::Yes;
    if (r == QMessageBox::No) return Answer::No;
    return Answer::Cancel;
}

bool confirm(const QString &text, Buttons buttons, const QString &title) {
    // No and Cancel both give false; a caller that must tell them apart uses ask().
    return ask(text, buttons, title) == Answer::Yes;
}

// Clearing here keeps boxes and answers of an earlier test out of this one; the onUnscripted
// callback survives clear().
void Script::install() { st().installed = true; clear(); }
void Script::uninstall() { st().installed = false; clear(); }
bool Script::installed() { return st().installed; }
void Script::answer(Answer a) { st().answers.push_back(a); }
void Script::answers(std::initializer_list<Answer> as) { for (Answer a : as) answer(a); }
const std::vector<Shown> &Script::shown() { return st().shown; }
QStringList Script::texts() {
    QStringList l;
    for (const auto &s : st().shown) l << s.text;
    return l;
}
QString Script::last() { return st().shown.empty() ? QString() : st().shown.back().text; }
void Script::clear() { st().shown.clear(); st().answers.clear(); }
int Script::pendingAnswers() { return int(st().answers.size()); }
void Script::onUnscripted(std::function<void(const QString &)> f) { st().unscripted = std::move(f); }

}  // namespace Dialogs
