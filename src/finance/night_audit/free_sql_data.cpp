#include "finance/night_audit/free_sql_data.h"

#include "platform/operation.h"
#include "platform/transaction.h"

namespace free_sql {

namespace {

const QString kTwoStatements = QStringLiteral("一次只能执行一条SQL语句！");
const QString kOpenQuote = QStringLiteral("SQL语句中有未结束的引号或注释！");

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// Walks the text as the server's lexer does, as far as quotes and comments go.
class Scanner {
public:
    Scanner(const QString &text, Dialect::Backend backend)
        : m_text(text), m_postgres(backend == Dialect::Backend::Postgres), m_sqlite(backend == Dialect::Backend::Sqlite)
    {
    }

    // Skips what a statement ends with or is separated by: blanks, line breaks and comments.
    // False when a comment is left open.
    bool skipGaps()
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

    // Moves past one token or quoted part of a statement. False when a quote or comment is left
    // open at the end of the text.
    bool step()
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

    bool atEnd() const { return m_pos >= m_text.size(); }
    bool atSemicolon() const { return at(u';'); }
    qsizetype position() const { return m_pos; }
    void advance() { ++m_pos; }

private:
    bool at(char16_t c, qsizetype ahead = 0) const
    {
        return m_pos + ahead < m_text.size() && m_text.at(m_pos + ahead) == QChar(c);
    }

    bool skipBlockComment()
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
    bool escapeString() const
    {
        if (!m_postgres || m_pos == 0)
            return false;
        const QChar before = m_text.at(m_pos - 1);
        if (before != QLatin1Char('E') && before != QLatin1Char('e'))
            return false;
        return m_pos < 2 || !isWordChar(m_text.at(m_pos - 2));
    }

    // Past a quoted part; a doubled closing quote stays inside it.
    bool skipQuoted(char16_t close, bool backslashes)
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
    QString dollarTag() const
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

    const QString &m_text;
    qsizetype m_pos = 0;
    bool m_postgres;
    bool m_sqlite;
};

// The first word of the statement, lower case, past any opening brackets.
QString firstWord(const QString &statement, Dialect::Backend backend)
{
    Scanner scanner(statement, backend);
    for (;;) {
        if (!scanner.skipGaps() || scanner.atEnd())
            return {};
        const QChar c = statement.at(scanner.position());
        if (c != QLatin1Char('('))
            break;
        scanner.advance();
    }
    const qsizetype start = scanner.position();
    qsizetype end = start;
    while (end < statement.size() && statement.at(end).isLetter())
        ++end;
    return statement.mid(start, end - start).toLower();
}

bool isQueryWord(const QString &word)
{
    static const QStringList words{QStringLiteral("select"), QStringLiteral("with"),  QStringLiteral("values"),
                                   QStringLiteral("table"),  QStringLiteral("show"),  QStringLiteral("explain"),
                                   QStringLiteral("pragma")};
    return words.contains(word);
}

} // namespace

const std::array<Preset, 4> &presets()
{
    static const std::array<Preset, 4> list{{
        {QStringLiteral("1  修改接预"), QStringLiteral("update u_zbyb set jyf=***  where zdh='总台一号机';")},
        {QStringLiteral("2  修改接营"), QStringLiteral("update u_zbyb set jyy=***  where zdh='总台一号机';")},
        {QStringLiteral("3  修改期预"), QStringLiteral("update u_zbyb set qyf=***  where zdh='总台一号机';")},
        {QStringLiteral("4  修改期营"), QStringLiteral("update u_zbyb set qyy=***  where zdh='总台一号机';")},
    }};
    return list;
}

Statement read(const QString &typed, Dialect::Backend backend)
{
    // Only the space character is cut; line breaks and tabs stay with the text.
    qsizetype first = 0;
    qsizetype last = typed.size();
    while (first < last && typed.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && typed.at(last - 1) == QLatin1Char(' '))
        --last;
    const QString text = typed.mid(first, last - first);

    Statement statement;
    Scanner scanner(text, backend);
    if (!scanner.skipGaps()) {
        statement.kind = Kind::Refused;
        statement.refusal = kOpenQuote;
        return statement;
    }
    if (scanner.atEnd())
        return statement;  // blank

    qsizetype end = -1;
    while (!scanner.atEnd()) {
        if (scanner.atSemicolon()) {
            end = scanner.position() + 1;
            break;
        }
        if (!scanner.step()) {
            statement.kind = Kind::Refused;
            statement.refusal = kOpenQuote;
            return statement;
        }
    }
    if (end >= 0) {
        scanner.advance();
        if (!scanner.skipGaps()) {
            statement.kind = Kind::Refused;
            statement.refusal = kOpenQuote;
            return statement;
        }
        if (!scanner.atEnd()) {
            statement.kind = Kind::Refused;
            statement.refusal = kTwoStatements;
            return statement;
        }
    }
    statement.text = end >= 0 ? text.left(end) : text;
    statement.kind = isQueryWord(firstWord(statement.text, backend)) ? Kind::Query : Kind::Change;
    return statement;
}

std::optional<Rows> query(Transaction &t, const QString &sql, int keep)
{
    Rows rows;
    const bool ok = t.readOnly([&] {
        return t.selectEach(sql, {}, [&](const QStringList &columns, QVector<QVariant> &values) {
            if (rows.columns.isEmpty())
                rows.columns = columns;
            if (rows.rows.size() < keep)
                rows.rows.append(values);
            ++rows.count;
        });
    });
    if (!ok)
        return std::nullopt;
    return rows;
}

std::optional<qint64> change(Operation &op, const QString &sql)
{
    Transaction &t = op.transaction();
    // The statement runs inside the operation's transaction, whatever its first word.
    if (!t.begin()) {
        op.failWithDatabaseText(QString());
        return std::nullopt;
    }
    if (!op.execute(sql, {}, QString()))
        return std::nullopt;
    return qMax<qint64>(0, t.sqlnrows);
}

} // namespace free_sql
