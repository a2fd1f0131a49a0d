/*
 * Cuts the text of a schema file into statements and checks each one before it is accepted.
 * parseScript walks the file line by line, gathering lines until a GO line, and hands the gathered
 * text to scanStatement, which looks for a forgotten GO or an unclosed quote, comment or block.
 * The first broken rule ends the reading with nullopt, so a caller gets the whole list or nothing.
 * Servers named by a marker line wait in the statement being gathered and go out with it.
 */
#include "schema/script.h"

#include "platform/dialect.h"

#include <QRegularExpression>

namespace schema {
namespace {

// Matched against a trimmed line, so the marker may be indented; the word `only` must be in lower
// case. Capture 1 is the raw server list after the colon.
const QRegularExpression &onlyMarker()
{
    static const QRegularExpression marker(QStringLiteral(R"(^--\s*only\s*:(.*)$)"));
    return marker;
}

// Taken from Dialect itself, so the names a marker may use cannot drift from those Dialect::name()
// gives. The comparison with them is case-sensitive.
QStringList knownServers()
{
    QStringList names;
    for (const auto backend : {Dialect::Backend::Sqlite, Dialect::Backend::Postgres, Dialect::Backend::SqlServer})
        names.append(Dialect(backend).name());
    return names;
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// Where a statement's text breaks the one-statement rule: the offset of a `;` that more SQL
// follows, or of a quote, comment or dollar-quoted block that is never closed.
struct ScanProblem {
    int offset = -1;
    QString what;
};

// One pass from left to right that jumps over comments, quoted texts and dollar blocks whole, so a
// `;` inside them is not seen. An offset of -1 means the statement keeps the rule.
ScanProblem scanStatement(const QString &sql)
{
    static const QRegularExpression dollarTag(QStringLiteral(R"(\$([A-Za-z_][A-Za-z0-9_]*)?\$)"));
    const int size = int(sql.size());
    int semicolon = -1;
    int at = 0;
    while (at < size) {
        const QChar c = sql.at(at);
        const QChar next = at + 1 < size ? sql.at(at + 1) : QChar();
        if (c.isSpace()) {
            ++at;
            continue;
        }
        // Blanks and comments are passed before the semicolon test below, so `SELECT 1; -- done`
        // is accepted, while `SELECT 1; SELECT 2` fails at offset 8, the place of the `;`.
        if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            at = int(sql.indexOf(QLatin1Char('\n'), at));
            if (at < 0)
                at = size;
            continue;
        }
        if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            const int end = int(sql.indexOf(QLatin1String("*/"), at + 2));
            if (end < 0)
                return {at, QStringLiteral("a /* comment that is never closed")};
            at = end + 2;
            continue;
        }
        // Anything that gets here after a `;` counts as more SQL, a second `;` included.
        if (semicolon >= 0)
            return {semicolon, QStringLiteral("a second statement follows this `;`: end each statement with a GO line")};
        if (c == QLatin1Char(';')) {
            semicolon = at++;
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A doubled quote needs no case of its own: 'it''s' is read as two quoted texts side
            // by side, which ends at the same place.
            const int end = int(sql.indexOf(c, at + 1));
            if (end < 0)
                return {at, QStringLiteral("a quoted text that is never closed")};
            at = end + 1;
            continue;
        }
        if (c == QLatin1Char('$')) {
            const auto tag = dollarTag.match(sql, at, QRegularExpression::NormalMatch,
                                             QRegularExpression::AnchorAtOffsetMatchOption);
            if (tag.hasMatch()) {
                // The block closes at the same tag that opened it, so a `$$` inside `$body$ …
                // $body$` does not end it.
                const int end = int(sql.indexOf(tag.captured(0), tag.capturedEnd()));
                if (end < 0)
                    return {at, QStringLiteral("a %1 block that is never closed").arg(tag.captured(0))};
                at = end + int(tag.capturedLength());
                continue;
            }
        }
        // A word is taken whole, so the dollars in a name such as a$b$ do not open a block. A `$`
        // that starts no tag, as in $1, is passed here too.
        if (isWordChar(c)) {
            while (at < size && isWordChar(sql.at(at)))
                ++at;
            continue;
        }
        ++at;
    }
    return {};
}

} // namespace

std::optional<QList<ScriptStatement>> parseScript(const QString &text, const QString &fileName, QString *error)
{
    auto fail = [&](int line, const QString &what) -> std::optional<QList<ScriptStatement>> {
        if (error)
            *error = line > 0 ? QStringLiteral("%1 line %2: %3").arg(fileName).arg(line).arg(what)
                              : QStringLiteral("%1: %2").arg(fileName, what);
        return std::nullopt;
    };

    QList<ScriptStatement> statements;
    ScriptStatement current;
    QStringList lines;
    int markerLine = 0;
    const QStringList fileLines = text.split(QLatin1Char('\n'));
    for (int index = 0; index < fileLines.size(); ++index) {
        const int lineNumber = index + 1;
        QString line = fileLines.at(index);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QString trimmed = line.trimmed();

        // Tested before all else, so a GO line inside a quoted text or block comment also ends the
        // statement, and the scan then reports what was left open.
        if (trimmed.compare(QLatin1String("GO"), Qt::CaseInsensitive) == 0) {
            if (lines.isEmpty())
                return fail(lineNumber, QStringLiteral("GO without a statement before it"));
            current.sql = lines.join(QLatin1Char('\n')).trimmed();
            const ScanProblem problem = scanStatement(current.sql);
            if (problem.offset >= 0)
                return fail(current.line + int(current.sql.left(problem.offset).count(QLatin1Char('\n'))), problem.what);
            statements.append(current);
            // A fresh statement, so that the servers of this one do not limit the next.
            current = ScriptStatement();
            lines.clear();
            markerLine = 0;
            continue;
        }

        const auto marker = onlyMarker().match(trimmed);
        if (!lines.isEmpty()) {
            if (marker.hasMatch())
                return fail(lineNumber, QStringLiteral("`-- only:` must stand before a statement, after the GO of the one before"));
            lines.append(line);
            continue;
        }
        if (trimmed.isEmpty())
            continue;
        if (marker.hasMatch()) {
            if (markerLine > 0)
                return fail(lineNumber, QStringLiteral("a second `-- only:` line for one statement"));
            markerLine = lineNumber;
            const QStringList known = knownServers();
            // An empty entry, from a trailing comma or a bare `-- only:`, is no known server and
            // fails; an empty list would otherwise mean every server.
            for (const QString &name : marker.captured(1).split(QLatin1Char(','))) {
                const QString server = name.trimmed();
                if (!known.contains(server))
                    return fail(lineNumber, QStringLiteral("unknown server \"%1\" after `-- only:` (known: %2)")
                                                .arg(server, known.join(QStringLiteral(", "))));
                current.servers.append(server);
            }
            continue;
        }
        // Comment lines ahead of a statement are left out of its SQL, whereas those within it are
        // kept. The marker test has to come first, as a marker is such a line too.
        if (trimmed.startsWith(QLatin1String("--")))
            continue;
        current.line = lineNumber;
        lines.append(line);
    }
    if (!lines.isEmpty())
        return fail(current.line, QStringLiteral("the statement starting here has no GO line after it"));
    if (markerLine > 0)
        return fail(markerLine, QStringLiteral("`-- only:` without a statement after it"));
    if (statements.isEmpty())
        return fail(0, QStringLiteral("holds no statement"));
    return statements;
}

} // namespace schema
