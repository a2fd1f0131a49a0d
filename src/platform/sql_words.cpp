#include "platform/sql_words.h"

namespace sql {

namespace {

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// Past blanks, comments and opening brackets. False when nothing follows them.
bool skipOpenings(Scanner &scanner)
{
    for (;;) {
        if (!scanner.skipGaps() || scanner.atEnd())
            return false;
        if (!scanner.at(u'('))
            return true;
        scanner.advance();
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

// Past PostgreSQL's SEARCH … SET column and CYCLE … USING column clauses after a part.
void skipSearchAndCycle(Scanner &scanner)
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
            if (!scanner.skipGaps() || scanner.atEnd())
                return;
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

void collectKeywords(const QString &text, Dialect::Backend backend, QStringList &keywords)
{
    Scanner scanner(text, backend);
    if (!skipOpenings(scanner))
        return;
    const QString word = scanner.takeWord();
    if (word != QLatin1String("with")) {
        if (!word.isEmpty())
            keywords << word;
        return;
    }
    for (bool first = true;; first = false) {
        if (!scanner.skipGaps())
            return;
        const qsizetype mark = scanner.position();
        if (first && scanner.takeWord() == QLatin1String("recursive")) {
            if (!scanner.skipGaps())
                return;
        } else {
            scanner.moveTo(mark);
        }
        if (!skipName(scanner) || !scanner.skipGaps())
            return;
        if (scanner.at(u'(') && (!scanner.skipGroup() || !scanner.skipGaps()))
            return;  // the part's column names
        if (scanner.takeWord() != QLatin1String("as"))
            return;
        for (;;) {
            if (!scanner.skipGaps())
                return;
            const qsizetype before = scanner.position();
            const QString option = scanner.takeWord();
            if (option.isEmpty())
                break;
            if (option != QLatin1String("not") && option != QLatin1String("materialized")) {
                scanner.moveTo(before);
                return;
            }
        }
        if (!scanner.at(u'('))
            return;
        const qsizetype bodyStart = scanner.position() + 1;
        if (!scanner.skipGroup())
            return;
        collectKeywords(text.mid(bodyStart, scanner.position() - 1 - bodyStart), backend, keywords);
        skipSearchAndCycle(scanner);
        if (!scanner.skipGaps())
            return;
        if (scanner.at(u',')) {
            scanner.advance();
            continue;
        }
        collectKeywords(text.mid(scanner.position()), backend, keywords);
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
