#include "platform/sql_words.h"

#include <initializer_list>
#include <optional>

namespace sql {

namespace {

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

bool isOneOf(const QString &word, std::initializer_list<const char *> words)
{
    for (const char *candidate : words) {
        if (word == QLatin1String(candidate))
            return true;
    }
    return false;
}

// Past blanks, comments and opening brackets, counted in `opened`. False when nothing follows
// them.
bool skipOpenings(Scanner &scanner, qsizetype *opened = nullptr)
{
    for (;;) {
        if (!scanner.skipGaps() || scanner.atEnd())
            return false;
        if (!scanner.at(u'('))
            return true;
        scanner.advance();
        if (opened)
            ++*opened;
    }
}

// A name, bare or quoted; false when none starts here.
bool skipName(Scanner &scanner)
{
    if (!scanner.takeWord().isEmpty())
        return true;
    if (scanner.atEnd() || !(scanner.at(u'"') || scanner.at(u'`') || scanner.at(u'[')))
        return false;
    return scanner.step();
}

// Past PostgreSQL's SEARCH … SET column and CYCLE … USING column clauses after a part, its
// brackets counted in `depth`; they end at the latest with the bracket that closes the body they
// stand in (`floor`, when they stand in one).
void skipSearchAndCycle(Scanner &scanner, qsizetype &depth, std::optional<qsizetype> floor)
{
    for (;;) {
        if (!scanner.skipGaps())
            return;
        const qsizetype mark = scanner.position();
        const QString clause = scanner.takeWord();
        if (clause != QLatin1String("search") && clause != QLatin1String("cycle")) {
            scanner.moveTo(mark);
            return;
        }
        const QLatin1String last(clause == QLatin1String("search") ? "set" : "using");
        for (;;) {
            if (!scanner.skipGaps() || scanner.atEnd() || (floor && scanner.at(u')') && depth - 1 <= *floor))
                return;
            if (scanner.at(u'('))
                ++depth;
            else if (scanner.at(u')'))
                --depth;
            const QString word = scanner.takeWord();
            if (word == last)
                break;
            if (word.isEmpty() && !scanner.step())
                return;
        }
        if (!scanner.skipGaps() || !skipName(scanner))
            return;
    }
}

// Past a part's head up to its body's opening bracket: [RECURSIVE] name [(columns)] AS
// [[NOT] MATERIALIZED]. False when what follows is no such head.
bool skipPartHead(Scanner &scanner, bool first)
{
    if (!scanner.skipGaps())
        return false;
    const qsizetype mark = scanner.position();
    if (first && scanner.takeWord() == QLatin1String("recursive")) {
        if (!scanner.skipGaps())
            return false;
    } else {
        scanner.moveTo(mark);
    }
    if (!skipName(scanner) || !scanner.skipGaps())
        return false;
    if (scanner.at(u'(') && (!scanner.skipGroup() || !scanner.skipGaps()))
        return false;  // the part's column names
    if (scanner.takeWord() != QLatin1String("as"))
        return false;
    for (;;) {
        if (!scanner.skipGaps())
            return false;
        const qsizetype before = scanner.position();
        const QString option = scanner.takeWord();
        if (option.isEmpty())
            break;
        if (option != QLatin1String("not") && option != QLatin1String("materialized")) {
            scanner.moveTo(before);
            return false;
        }
    }
    return scanner.at(u'(');
}

// Past the bracket that brings the depth of open brackets back to `outside`, from `depth`.
// False when the text ends first or a quote or comment is left open.
bool closeBody(Scanner &scanner, qsizetype &depth, qsizetype outside)
{
    while (!scanner.atEnd()) {
        if (scanner.at(u'(')) {
            ++depth;
            scanner.advance();
        } else if (scanner.at(u')')) {
            scanner.advance();
            if (--depth <= outside)
                return true;
        } else if (!scanner.step()) {
            return false;
        }
    }
    return false;
}

// One pass from the start to the end: a part's body is read where it stands, the bodies open
// around it kept as the depth of brackets outside each, so that neither time nor memory grows
// with the nesting more than with the length.
void collectKeywords(const QString &text, Dialect::Backend backend, QStringList &keywords)
{
    Scanner scanner(text, backend);
    QList<qsizetype> bodies;  // the depth outside each open part body, the innermost last
    qsizetype depth = 0;
    enum class Next { Statement, Part, End };
    Next next = Next::Statement;
    bool first = true;
    for (;;) {
        if (next == Next::Statement) {
            next = Next::End;
            if (skipOpenings(scanner, &depth)) {
                const QString word = scanner.takeWord();
                if (word == QLatin1String("with")) {
                    next = Next::Part;
                    first = true;
                } else if (!word.isEmpty()) {
                    keywords << word;
                }
            }
        }
        if (next == Next::Part) {
            next = Next::End;
            if (skipPartHead(scanner, first)) {
                scanner.advance();
                bodies.append(depth);
                ++depth;
                next = Next::Statement;
                continue;
            }
        }
        // The statement read so far ends with the body it stands in; the part after it or the
        // statement the parts lead to comes next.
        if (bodies.isEmpty())
            return;
        if (!closeBody(scanner, depth, bodies.takeLast()))
            return;
        skipSearchAndCycle(scanner, depth, bodies.isEmpty() ? std::nullopt : std::optional(bodies.last()));
        if (!scanner.skipGaps())
            return;
        if (scanner.at(u',')) {
            scanner.advance();
            next = Next::Part;
            first = false;
        } else {
            next = Next::Statement;
        }
    }
}

// Past what EXPLAIN takes before the statement it explains: QUERY PLAN on SQLite; on PostgreSQL
// ANALYZE and VERBOSE, or a bracketed list of options.
void skipExplainOptions(Scanner &scanner, Dialect::Backend backend)
{
    for (;;) {
        if (!scanner.skipGaps())
            return;
        const qsizetype mark = scanner.position();
        if (backend == Dialect::Backend::Postgres && scanner.at(u'(')) {
            // A bracket opening a statement instead starts with one of its words or another bracket.
            scanner.advance();
            const bool statement = !scanner.skipGaps() || scanner.at(u'(')
                                   || isOneOf(scanner.takeWord(), {"select", "with", "values", "table"});
            scanner.moveTo(mark);
            if (statement || !scanner.skipGroup()) {
                scanner.moveTo(mark);
                return;
            }
            continue;
        }
        const QString word = scanner.takeWord();
        if (backend == Dialect::Backend::Postgres && isOneOf(word, {"analyze", "analyse", "verbose"}))
            continue;
        if (backend == Dialect::Backend::Sqlite && word == QLatin1String("query") && scanner.skipGaps()
            && scanner.takeWord() == QLatin1String("plan"))
            return;
        scanner.moveTo(mark);
        return;
    }
}

} // namespace

Scanner::Scanner(const QString &text, Dialect::Backend backend)
    : m_text(text), m_postgres(backend == Dialect::Backend::Postgres), m_sqlite(backend == Dialect::Backend::Sqlite)
{
}

bool Scanner::skipGaps()
{
    for (;;) {
        while (m_pos < m_text.size() && m_text.at(m_pos).isSpace())
            ++m_pos;
        if (at(u'-') && at(u'-', 1)) {
            while (m_pos < m_text.size() && m_text.at(m_pos) != QLatin1Char('\n'))
                ++m_pos;
        } else if (at(u'/') && at(u'*', 1)) {
            if (!skipBlockComment())
                return false;
        } else {
            return true;
        }
    }
}

bool Scanner::step()
{
    const QChar c = m_text.at(m_pos);
    if (at(u'-') && at(u'-', 1)) {
        while (m_pos < m_text.size() && m_text.at(m_pos) != QLatin1Char('\n'))
            ++m_pos;
        return true;
    }
    if (at(u'/') && at(u'*', 1))
        return skipBlockComment();
    if (c == QLatin1Char('\''))
        return skipQuoted(u'\'', escapeString());
    if (c == QLatin1Char('"'))
        return skipQuoted(u'"', false);
    if (m_sqlite && c == QLatin1Char('`'))
        return skipQuoted(u'`', false);
    if (m_sqlite && c == QLatin1Char('['))
        return skipQuoted(u']', false);
    if (m_postgres && c == QLatin1Char('$')) {
        const QString tag = dollarTag();
        if (!tag.isEmpty()) {
            const qsizetype end = m_text.indexOf(tag, m_pos + tag.size());
            if (end < 0)
                return false;
            m_pos = end + tag.size();
            return true;
        }
    }
    // A word goes whole, so that a "$" inside it opens no quote.
    if (isWordChar(c)) {
        while (m_pos < m_text.size() && isWordChar(m_text.at(m_pos)))
            ++m_pos;
        return true;
    }
    ++m_pos;
    return true;
}

bool Scanner::skipGroup()
{
    int depth = 0;
    while (!atEnd()) {
        if (at(u'(')) {
            ++depth;
            ++m_pos;
        } else if (at(u')')) {
            ++m_pos;
            if (--depth <= 0)
                return true;
        } else if (!step()) {
            return false;
        }
    }
    return false;
}

QString Scanner::takeWord()
{
    // A "$" opens no word: on PostgreSQL it may open a quoted string.
    if (atEnd() || !isWordChar(m_text.at(m_pos)) || m_text.at(m_pos) == QLatin1Char('$'))
        return {};
    const qsizetype start = m_pos;
    while (m_pos < m_text.size() && isWordChar(m_text.at(m_pos)))
        ++m_pos;
    return m_text.mid(start, m_pos - start).toLower();
}

bool Scanner::skipBlockComment()
{
    int depth = 0;
    while (m_pos < m_text.size()) {
        if (at(u'/') && at(u'*', 1)) {
            // Only PostgreSQL nests comments.
            if (depth == 0 || m_postgres)
                ++depth;
            m_pos += 2;
        } else if (at(u'*') && at(u'/', 1)) {
            m_pos += 2;
            if (--depth == 0)
                return true;
        } else {
            ++m_pos;
        }
    }
    return false;
}

// A string written E'…' on PostgreSQL takes backslash escapes.
bool Scanner::escapeString() const
{
    if (!m_postgres || m_pos == 0)
        return false;
    const QChar before = m_text.at(m_pos - 1);
    if (before != QLatin1Char('E') && before != QLatin1Char('e'))
        return false;
    return m_pos < 2 || !isWordChar(m_text.at(m_pos - 2));
}

// Past a quoted part; a doubled closing quote stays inside it.
bool Scanner::skipQuoted(char16_t close, bool backslashes)
{
    ++m_pos;
    while (m_pos < m_text.size()) {
        const QChar c = m_text.at(m_pos);
        if (backslashes && c == QLatin1Char('\\')) {
            m_pos += 2;
            continue;
        }
        ++m_pos;
        if (c == QChar(close)) {
            if (close != u']' && at(close)) {
                ++m_pos;
                continue;
            }
            return true;
        }
    }
    return false;
}

// "$tag$" (or "$$") opening a dollar-quoted string here, else empty.
QString Scanner::dollarTag() const
{
    if (m_pos > 0 && isWordChar(m_text.at(m_pos - 1)))
        return {};
    qsizetype end = m_pos + 1;
    if (end < m_text.size() && m_text.at(end).isDigit())
        return {};
    while (end < m_text.size() && m_text.at(end) != QLatin1Char('$')) {
        const QChar c = m_text.at(end);
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_')))
            return {};
        ++end;
    }
    if (end >= m_text.size())
        return {};
    return m_text.mid(m_pos, end - m_pos + 1);
}

QString leadingKeyword(const QString &statement, Dialect::Backend backend)
{
    Scanner scanner(statement, backend);
    if (!skipOpenings(scanner))
        return {};
    return scanner.takeWord();
}

QString explainedStatement(const QString &statement, Dialect::Backend backend)
{
    Scanner scanner(statement, backend);
    qsizetype start = 0;
    for (;;) {
        if (!skipOpenings(scanner) || scanner.takeWord() != QLatin1String("explain"))
            return statement.mid(start);
        skipExplainOptions(scanner, backend);
        start = scanner.position();
    }
}

QString explainedKeyword(const QString &statement, Dialect::Backend backend)
{
    return leadingKeyword(explainedStatement(statement, backend), backend);
}

QStringList statementKeywords(const QString &statement, Dialect::Backend backend)
{
    QStringList keywords;
    collectKeywords(statement, backend, keywords);
    return keywords;
}

bool changesRows(const QStringList &keywords)
{
    static const QStringList writing{QStringLiteral("insert"), QStringLiteral("update"), QStringLiteral("delete"),
                                     QStringLiteral("replace"), QStringLiteral("merge")};
    for (const QString &keyword : keywords) {
        if (writing.contains(keyword))
            return true;
    }
    return false;
}

} // namespace sql
