#pragma once
// Reading a SQL dump script as the mariadb client does: statements split at
// the current delimiter (DELIMITER lines change it), outside quotes and
// comments. And the check a restore makes before it runs anything: a dump of
// one database, nothing that reaches outside it.
#include <QByteArray>
#include <QSet>
#include <QString>
#include <functional>

namespace SqlScript {

// Fed chunks of the script in order; calls onStatement with each complete
// statement (without its delimiter; "--" and "#" comments left out).
class Splitter {
public:
    explicit Splitter(std::function<void(const QByteArray &)> onStatement);
    void feed(const char *data, qint64 size);
    void finish();  // the text after the last delimiter, if any
private:
    void emitStatement();
    void process(bool final);
    QByteArray buf_;  // fed bytes not yet read
    qint64 pos_ = 0;
    enum class State { Code, Single, Double, Back, LineComment, BlockComment };
    std::function<void(const QByteArray &)> on_;
    QByteArray cur_;
    QByteArray delim_ = ";";
    State st_ = State::Code;
    bool escape_ = false;
    bool lineStart_ = true;
    bool keepComment_ = false;
};

enum class Kind {
    Table,    // tables and their rows: replayed into the scratch database
    Object,   // views, triggers, functions, procedures, events: also recreated after the swap
    Session,  // SET of session variables: needed in both places
};

struct Checked {
    Kind kind = Kind::Table;
    QString refusal;  // empty when the statement may run
};

// The statement as text for the server. Dumps made without --hex-blob hold
// raw bytes in their string literals; a literal that is not UTF-8 goes as a
// hex literal instead, so the bytes arrive exactly as they were dumped.
QString toText(const QByteArray &statement);

// A CREATE of a view, trigger, routine or event that names the account that
// made it (the dump tool writes its DEFINER): the account replaying it
// becomes its definer instead, so that a restore needs no right to act as
// another account. Any other statement comes back as it was.
QString definerSendiri(const QString &sql);

// otherDatabases: lower-case names of the databases on the server; a
// qualified name with one of them as qualifier is refused.
Checked check(const QByteArray &statement, const QSet<QString> &otherDatabases);
}
