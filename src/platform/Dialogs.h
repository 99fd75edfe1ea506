#pragma once
// Every message box of the program goes through here. A test installs a
// script: boxes are then recorded instead of shown, confirmations take the
// next scripted answer, and a confirmation without one is reported as a
// failure (and answered "No") instead of waiting on a modal loop.
#include <QString>
#include <QStringList>
#include <functional>
#include <deque>

class QWidget;

namespace Dialogs {

enum class Kind { Warning, Error, Information, Confirmation };
enum class Buttons { YesNo, OkCancel, YesNoCancel };
enum class Answer { Yes, No, Cancel };

void warning(const QString &text, const QString &title = QStringLiteral("Warning"));
void error(const QString &text, const QString &title = QStringLiteral("Error"));
void information(const QString &text, const QString &title = QStringLiteral("Information"));
// True for Yes / OK.
bool confirm(const QString &text, Buttons buttons = Buttons::YesNo,
             const QString &title = QStringLiteral("Confirm"));
Answer ask(const QString &text, Buttons buttons, const QString &title = QStringLiteral("Confirm"));

struct Shown {
    Kind kind;
    QString text;
};

// The test script. While installed, nothing is shown on screen.
class Script {
public:
    static void install();
    static void uninstall();
    static bool installed();
    static void answer(Answer a);              // queue one answer
    static void answers(std::initializer_list<Answer> as);
    static const std::vector<Shown> &shown();
    static QStringList texts();                // texts of every box so far
    static QString last();
    static void clear();                       // forget shown boxes and answers
    static int pendingAnswers();
    // Called for a confirmation with no scripted answer (tests fail there).
    static void onUnscripted(std::function<void(const QString &)> f);
};

}  // namespace Dialogs
