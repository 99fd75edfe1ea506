/*
 * Turns a SQL dump, fed in chunks of any size, into single statements, and checks or rewrites such
 * statements one at a time. Fed bytes collect in buf_; process() runs them through a small state
 * machine that builds the current statement in cur_ and hands it to the callback at a delimiter.
 * finish() has to come last, because it reads the tail that feed() holds back. check() breaks one
 * statement into tokens and answers with a refusal or a kind. toText() and definerSendiri() keep
 * no state between calls and work on the statement text alone.
 */
#include "platform/SqlScript.h"
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringList>
#include <cctype>
#include <vector>

namespace SqlScript {

Splitter::Splitter(std::function<void(const QByteArray &)> onStatement) : on_(std::move(onStatement)) {}

// Blank text, as between two delimiters in a row, makes no call.
void Splitter::emitStatement() {
    QByteArray s = cur_.trimmed();
    cur_.clear();
    if (!s.isEmpty()) on_(s);
}

void Splitter::feed(const char *data, qint64 size) {
    buf_.append(data, size);
    process(false);
}

// Reads what was fed, keeping back a short tail (and a DELIMITER line that
// has not ended yet) until more comes or the script ends.
void Splitter::process(bool final) {
    const char *data = buf_.constData();
    const qint64 size = buf_.size();
    const qint64 safe = final ? size : size - 4;
    qint64 i = pos_;
    for (; i < safe; ++i) {
        const char c = data[i];
        switch (st_) {
        case State::Single:
        case State::Double:
        case State::Back: {
            cur_ += c;
            const char q = st_ == State::Single ? '\'' : st_ == State::Double ? '"' : '`';
            // escape_ is a member because the backslash can be the last byte read in one call and
            // the escaped byte the first of the next. Backslashes do not escape inside backticks.
            if (escape_) escape_ = false;
            else if (c == '\\' && st_ != State::Back) escape_ = true;
            else if (c == q) st_ = State::Code;  // a doubled quote reopens at once
            continue;
        }
        case State::LineComment:
            // The comment text is dropped but its line break is kept, so the words before and
            // after it stay apart.
            if (c == '\n') { st_ = State::Code; lineStart_ = true; cur_ += '\n'; }
            continue;
        case State::BlockComment:
            if (keepComment_) cur_ += c;
            if (c == '*' && data[i + 1] == '/') {
                if (keepComment_) cur_ += '/';
                ++i;
                st_ = State::Code;
            }
            continue;
        case State::Code:
            break;
        }
        // A DELIMITER command is a line of its own at the start of a statement.
        if (lineStart_ && (c == 'd' || c == 'D') && cur_.trimmed().isEmpty()) {
            qint64 end = i;
            while (end < size && data[end] != '\n') ++end;
            // i still points at the D and lineStart_ is still true, so the line stays in buf_ and
            // the next call tests it again from its start.
            if (end == size && !final) break;  // wait for the rest of the line
            QByteArray line = QByteArray(data + i, end - i).trimmed();
            // The line is already trimmed, so one longer than ten bytes has something after
            // "DELIMITER " and delim_ cannot become empty; an empty one would match after every
            // byte.
            if (line.size() > 10 && line.left(10).toUpper() == "DELIMITER ") {
                delim_ = line.mid(10).trimmed();
                cur_.clear();
                // The loop's own increment then steps over the line break, which is why lineStart_
                // is set by hand.
                i = end;
                lineStart_ = true;
                continue;
            }
        }
        // Updated only after the DELIMITER test, which needs to know whether the previous byte
        // ended a line.
        lineStart_ = c == '\n';
        if (c == '\'') { st_ = State::Single; cur_ += c; continue; }
        if (c == '"') { st_ = State::Double; cur_ += c; continue; }
        if (c == '`') { st_ = State::Back; cur_ += c; continue; }
        if (c == '#') { st_ = State::LineComment; continue; }
        // Two dashes open a comment only when white space follows, so an expression such as 5--3
        // stays code.
        if (c == '-' && i + 2 < size && data[i + 1] == '-' &&
            (data[i + 2] == ' ' || data[i + 2] == '\t' || data[i + 2] == '\n' || data[i + 2] == '\r')) {
            st_ = State::LineComment;
            continue;
        }
        if (c == '/' && i + 1 < size && data[i + 1] == '*') {
            // Executable comments (/*! and /*M!) are part of the statement;
            // other comments are left out.
            keepComment_ = i + 2 < size && (data[i + 2] == '!' || data[i + 2] == 'M');
            st_ = State::BlockComment;
            if (keepComment_) cur_ += "/*";
            ++i;
            continue;
        }
        cur_ += c;
        // Tested after each code byte, so a longer delimiter matches when its last byte arrives.
        // With ";;" set, a single ";" inside a trigger body passes, and "END;;" loses two bytes
        // and goes out as "END". Quoted text and comments skip this test.
        if (cur_.endsWith(delim_)) {
            cur_.chop(delim_.size());
            emitStatement();
        }
    }
    buf_.remove(0, i);
    pos_ = 0;
}

// A splitter serves one script: the delimiter and the state in force at the end are not reset
// here.
void Splitter::finish() {
    process(true);
    emitStatement();
}


namespace {
struct Token {
    QString text;  // upper case for words; identifiers as written
    bool quoted = false;
};

// Words, quoted identifiers and punctuation of a statement, with string
// literals dropped and executable comments opened up (so their content is
// checked like any other code).
std::vector<Token> tokens(const QByteArray &s) {
    std::vector<Token> out;
    const qint64 n = s.size();
    for (qint64 i = 0; i < n;) {
        char c = s[i];
        if (c == '\'' || c == '"') {
            const char q = c;
            ++i;
            while (i < n) {
                if (s[i] == '\\') { i += 2; continue; }
                if (s[i] == q) { if (i + 1 < n && s[i + 1] == q) { i += 2; continue; } ++i; break; }
                ++i;
            }
            // One placeholder stands for the whole literal: its content matches no keyword, yet
            // the tokens around it do not become neighbours.
            out.push_back({QStringLiteral("'"), false});
            continue;
        }
        if (c == '`') {
            qint64 j = i + 1;
            QByteArray id;
            while (j < n) {
                if (s[j] == '`') { if (j + 1 < n && s[j + 1] == '`') { id += '`'; j += 2; continue; } break; }
                id += s[j++];
            }
            out.push_back({QString::fromUtf8(id), true});
            i = j + 1;
            continue;
        }
        if (c == '/' && i + 1 < n && s[i + 1] == '*') {
            // An executable comment only loses its opening and version number here; the main loop
            // then reads its content as ordinary tokens. A plain comment is skipped up to its end.
            i += 2;
            if (i < n && s[i] == 'M') ++i;
            if (i < n && s[i] == '!') {
                ++i;
                qint64 d = i;
                while (i < n && s[i] >= '0' && s[i] <= '9') ++i;
                // A version no server reaches ("/*M!999999\- enable the sandbox
                // mode */" of newer dumps) makes a plain comment.
                if (!s.mid(d, i - d).startsWith("99999")) continue;
            }
            while (i + 1 < n && !(s[i] == '*' && s[i + 1] == '/')) ++i;
            i += 2;
            continue;
        }
        // The end mark of an executable comment opened above, dropped so that it does not come
        // between two words that are compared as neighbours.
        if (c == '*' && i + 1 < n && s[i + 1] == '/') { i += 2; continue; }
        // Bytes of 0x80 and above count as letters, which keeps a multi-byte UTF-8 character
        // inside one token.
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || (c & 0x80)) {
            qint64 j = i;
            while (j < n && (std::isalnum(static_cast<unsigned char>(s[j])) || s[j] == '_' || s[j] == '$' ||
                             (s[j] & 0x80)))
                ++j;
            out.push_back({QString::fromUtf8(s.mid(i, j - i)).toUpper(), false});
            i = j;
            continue;
        }
        if (!std::isspace(static_cast<unsigned char>(c))) out.push_back({QString(QChar(c)), false});
        ++i;
    }
    return out;
}

// A quoted identifier is not a keyword: a table named `grant` passes where the bare word GRANT
// would match.
bool word(const Token &t, const char *w) { return !t.quoted && t.text == QLatin1String(w); }
}  // namespace

namespace {
bool isUtf8(const QByteArray &b) {
    QStringDecoder d(QStringDecoder::Utf8);
    // Decoding happens on the conversion to QString, so hasError() means something only after this
    // line.
    QString s = d(b);
    return !d.hasError();
}

// The bytes a quoted literal stands for (the server's escapes).
QByteArray unescape(const QByteArray &s, qint64 from, qint64 to, char q) {
    QByteArray r;
    for (qint64 i = from; i < to; ++i) {
        char c = s[i];
        // A backslash at the very end of the range has nothing to escape and is copied as it is.
        if (c == '\\' && i + 1 < to) {
            char e = s[++i];
            switch (e) {
            case '0': r += '\0'; break;
            case 'n': r += '\n'; break;
            case 'r': r += '\r'; break;
            case 't': r += '\t'; break;
            case 'b': r += '\b'; break;
            case 'Z': r += '\x1a'; break;
            // These two keep their backslash, since the server does the same outside a LIKE
            // pattern.
            case '%': case '_': r += '\\'; r += e; break;
            default: r += e;
            }
        } else if (c == q && i + 1 < to && s[i + 1] == q) {
            r += q;
            ++i;
        } else {
            r += c;
        }
    }
    return r;
}
}  // namespace

QString definerSendiri(const QString &sql) {
    // "CREATE", "/*!50003 CREATE*/" or "/*!50001 CREATE ALGORITHM=...": only
    // a CREATE is looked at, never the rows of a table.
    static const QRegularExpression create(QStringLiteral("^\\s*(?:/\\*!\\d*\\s*)?CREATE\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    if (!create.match(sql).hasMatch()) return sql;
    // DEFINER=`user`@`host` (or quoted with ', or bare words).
    static const QRegularExpression definer(
        QStringLiteral("\\bDEFINER\\s*=\\s*(?:`(?:[^`]|``)*`|'(?:[^'\\\\]|\\\\.|'')*'|[\\w.$-]+)\\s*@\\s*"
                       "(?:`(?:[^`]|``)*`|'(?:[^'\\\\]|\\\\.|'')*'|[\\w.%$-]+)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = definer.match(sql);
    if (!m.hasMatch()) return sql;
    QString r = sql;
    r.replace(m.capturedStart(), m.capturedLength(), QStringLiteral("DEFINER=CURRENT_USER"));
    return r;
}

QString toText(const QByteArray &st) {
    QStringDecoder d(QStringDecoder::Utf8);
    QString s = d(st);
    // A statement that is valid UTF-8 as a whole needs no rewriting; the walk below is for the
    // others.
    if (!d.hasError()) return s;
    QByteArray out;
    out.reserve(st.size() * 2);
    const qint64 n = st.size();
    for (qint64 i = 0; i < n;) {
        const char c = st[i];
        if (c != '\'' && c != '"') {
            // Copied as a unit, so that a quote character inside a name does not open a literal.
            if (c == '`') {  // identifiers pass as they are
                qint64 j = st.indexOf('`', i + 1);
                j = j < 0 ? n : j + 1;
                out.append(st.constData() + i, j - i);
                i = j;
                continue;
            }
            out += c;
            ++i;
            continue;
        }
        qint64 j = i + 1;
        while (j < n) {
            if (st[j] == '\\') { j += 2; continue; }
            if (st[j] == c) { if (j + 1 < n && st[j + 1] == c) { j += 2; continue; } break; }
            ++j;
        }
        // A backslash as the last byte carries j to n + 1; the limit keeps the range inside the
        // statement.
        const qint64 end = std::min(j, n);
        const QByteArray literal = st.mid(i, end + 1 - i);
        if (isUtf8(literal)) {
            out += literal;
        } else {
            // Hex literals know no escapes, so these are resolved first: the content bytes 41 5C
            // 6E FF ("A", "\n", FF) become 41 0A FF and are written as 0x410aff.
            const QByteArray bytes = unescape(st, i + 1, end, c);
            out += bytes.isEmpty() ? QByteArray("''") : "0x" + bytes.toHex();
        }
        i = end + 1;
    }
    return QString::fromUtf8(out);
}

Checked check(const QByteArray &statement, const QSet<QString> &otherDatabases) {
    Checked r;
    const std::vector<Token> t = tokens(statement);
    if (t.empty()) return r;
    // A refusal leaves kind at its default, so callers have to look at refusal first.
    const auto refuse = [&](const QString &why) {
        r.refusal = why;
        return r;
    };
    const Token &first = t.front();
    if (word(first, "USE")) return refuse(QStringLiteral("USE"));
    // These count only as the first word, because several are ordinary later on, as in ALTER TABLE
    // ... CHANGE.
    for (const char *w : {"GRANT", "REVOKE", "SHUTDOWN", "KILL", "INSTALL", "UNINSTALL", "FLUSH", "CHANGE",
                          "RESET", "PURGE", "HANDLER", "LOAD", "RENAME"})
        if (word(first, w)) return refuse(first.text);
    // Runs over the whole statement, so the bodies of triggers and routines are checked too.
    for (size_t i = 0; i < t.size(); ++i) {
        const Token &k = t[i];
        const Token *next = i + 1 < t.size() ? &t[i + 1] : nullptr;
        if (next && (word(k, "DATABASE") || word(k, "SCHEMA")) && i > 0 &&
            (word(t[i - 1], "CREATE") || word(t[i - 1], "DROP") || word(t[i - 1], "ALTER")))
            return refuse(t[i - 1].text + QLatin1Char(' ') + k.text);
        if (word(k, "USER") && i > 0 &&
            (word(t[i - 1], "CREATE") || word(t[i - 1], "DROP") || word(t[i - 1], "ALTER") ||
             word(t[i - 1], "RENAME")))
            return refuse(t[i - 1].text + QStringLiteral(" USER"));
        if (next && word(k, "INTO") && (word(*next, "OUTFILE") || word(*next, "DUMPFILE")))
            return refuse(QStringLiteral("INTO ") + next->text);
        if (word(k, "LOAD_FILE")) return refuse(k.text);
        if (i == 1 && word(first, "SET") && (word(k, "PASSWORD") || word(k, "GLOBAL")))
            return refuse(QStringLiteral("SET ") + k.text);
        // Names are compared in lower case: `Toko`.`Barang` is refused when the set holds "toko".
        // Position alone decides, so any name before a dot counts as a qualifier.
        if (next && next->text == QLatin1String(".") && !next->quoted && i + 2 < t.size() &&
            otherDatabases.contains(k.text.toLower()) && (k.quoted || !k.text.isEmpty()))
            return refuse(QStringLiteral("%1.%2").arg(k.text, t[i + 2].text));
        // The tokenizer gives "@@GLOBAL" as three tokens. Reading such a variable is refused as
        // well as setting it.
        if (k.text == QLatin1String("@") && next && next->text == QLatin1String("@") && i + 2 < t.size() &&
            word(t[i + 2], "GLOBAL"))
            return refuse(QStringLiteral("@@GLOBAL"));
    }
    if (word(first, "SET")) {
        r.kind = Kind::Session;
        return r;
    }
    if (word(first, "CREATE") || word(first, "DROP") || word(first, "ALTER")) {
        // The definer and other options may stand before the deciding word: in CREATE
        // ALGORITHM=UNDEFINED DEFINER=`a`@`b` SQL SECURITY DEFINER VIEW it is token 12.
        for (size_t i = 1; i < t.size() && i < 40; ++i) {
            if (t[i].quoted) continue;
            // Ends the search, so a table with a column called event stays Kind::Table.
            if (word(t[i], "TABLE") || word(t[i], "INDEX") || word(t[i], "SEQUENCE")) break;
            if (word(t[i], "VIEW") || word(t[i], "TRIGGER") || word(t[i], "FUNCTION") ||
                word(t[i], "PROCEDURE") || word(t[i], "EVENT")) {
                r.kind = Kind::Object;
                break;
            }
        }
    }
    return r;
}
}  // namespace SqlScript
