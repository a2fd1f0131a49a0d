#pragma once

#include "platform/dialect.h"

#include <QString>
#include <QStringList>

// Reading a statement's text as the server's lexer does, as far as quotes and comments go: a
// word inside quotes ('…', "…", on SQLite `…` and […], on PostgreSQL E'…' and $tag$…$tag$) or
// comments (-- …, /* … */, nested on PostgreSQL) is no word of the statement. Every reading
// goes through the text once, however deep its brackets nest.
namespace sql {

class Scanner {
public:
    Scanner(const QString &text, Dialect::Backend backend);

    // Skips what a statement ends with or is separated by: blanks, line breaks and comments.
    // False when a comment is left open.
    bool skipGaps();
    // Moves past one token or quoted part of a statement. False when a quote or comment is left
    // open at the end of the text.
    bool step();
    // Past the bracketed group that opens here, its own brackets included. False when it is
    // left open.
    bool skipGroup();
    // The word (letters, digits, '_', '$') that starts here, in lower case, and past it; empty
    // when none starts here.
    QString takeWord();

    bool atEnd() const { return m_pos >= m_text.size(); }
    bool at(char16_t c, qsizetype ahead = 0) const
    {
        return m_pos + ahead < m_text.size() && m_text.at(m_pos + ahead) == QChar(c);
    }
    qsizetype position() const { return m_pos; }
    void advance() { ++m_pos; }
    void moveTo(qsizetype position) { m_pos = position; }

private:
    bool skipBlockComment();
    bool escapeString() const;
    bool skipQuoted(char16_t close, bool backslashes);
    QString dollarTag() const;

    const QString &m_text;
    qsizetype m_pos = 0;
    bool m_postgres;
    bool m_sqlite;
};

// The statement's first word in lower case, past blanks, comments and opening brackets; empty
// when there is none.
QString leadingKeyword(const QString &statement, Dialect::Backend backend);

// The first word of the statement an EXPLAIN explains (past EXPLAIN QUERY PLAN on SQLite; on
// PostgreSQL past ANALYZE, VERBOSE or a bracketed list of options), read as leadingKeyword reads
// it; for any other statement its leading keyword.
QString explainedKeyword(const QString &statement, Dialect::Backend backend);

// The statement an EXPLAIN explains (read past EXPLAIN and its options as explainedKeyword reads
// them); any other statement whole.
QString explainedStatement(const QString &statement, Dialect::Backend backend);

// The first words of what the statement runs: for a WITH, those of each of its parts (a part's
// own WITH followed alike) and last that of the statement the parts lead to; for any other
// statement its first word alone.
QStringList statementKeywords(const QString &statement, Dialect::Backend backend);

// Whether a statement with these keywords changes rows: one of them is INSERT, UPDATE, DELETE,
// REPLACE or MERGE.
bool changesRows(const QStringList &keywords);

} // namespace sql
