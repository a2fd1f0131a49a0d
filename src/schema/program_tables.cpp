#include "schema/program_tables.h"

#include "schema/code_steps.h"
#include "schema/migrations.h"
#include "schema/operator_views.h"

#include "platform/sql_words.h"

#include <array>
#include <initializer_list>
#include <mutex>

namespace schema {
namespace {

// The next word past blanks and comments; empty when none is there (a quoted name is none).
QString nextWord(sql::Scanner &scanner)
{
    return scanner.skipGaps() ? scanner.takeWord() : QString();
}

// Past these words when they come next; left where it is otherwise.
bool takeWords(sql::Scanner &scanner, std::initializer_list<const char *> words)
{
    const qsizetype mark = scanner.position();
    for (const char *word : words) {
        if (nextWord(scanner) != QLatin1String(word)) {
            scanner.moveTo(mark);
            return false;
        }
    }
    return true;
}

// A table's name, bare and unqualified, and past the blanks after it; empty for a quoted name or
// one with its schema.
QString bareName(sql::Scanner &scanner)
{
    const QString name = nextWord(scanner);
    if (!scanner.skipGaps() || scanner.at(u'.'))
        return {};
    return name;
}

// Whether nothing but blanks, comments and a closing `;` follow.
bool atStatementEnd(sql::Scanner &scanner)
{
    if (scanner.skipGaps() && scanner.at(u';'))
        scanner.advance();
    return scanner.skipGaps() && scanner.atEnd();
}

// Whether the item of a column list (or an ADD) that starts with `first` is a constraint: EXCLUDE
// is one only as EXCLUDE USING … or EXCLUDE (…), else it names a column.
bool isConstraint(const QString &first, sql::Scanner &scanner)
{
    static const QSet<QString> words{QStringLiteral("constraint"), QStringLiteral("primary"), QStringLiteral("unique"),
                                     QStringLiteral("check"), QStringLiteral("foreign")};
    if (words.contains(first))
        return true;
    if (first != QLatin1String("exclude"))
        return false;
    const qsizetype mark = scanner.position();
    const bool constraint = (scanner.skipGaps() && scanner.at(u'(')) || nextWord(scanner) == QLatin1String("using");
    scanner.moveTo(mark);
    return constraint;
}

// Past the rest of one item of a list up to the comma after it (taken) or the bracket that closes
// the list (left). False when the list ends there or the text does.
bool toNextItem(sql::Scanner &scanner)
{
    while (scanner.skipGaps() && !scanner.atEnd()) {
        if (scanner.at(u',')) {
            scanner.advance();
            return true;
        }
        if (scanner.at(u')'))
            return false;
        if (scanner.at(u'(') ? !scanner.skipGroup() : !scanner.step())
            return false;
    }
    return false;
}

// Whether what follows a table's column list adds no columns: no INHERITS (…) and no AS ….
bool plainTail(sql::Scanner &scanner)
{
    while (scanner.skipGaps() && !scanner.atEnd()) {
        const QString word = scanner.takeWord();
        if (word == QLatin1String("inherits") || word == QLatin1String("as"))
            return false;
        if (word.isEmpty() && (scanner.at(u'(') ? !scanner.skipGroup() : !scanner.step()))
            return false;
    }
    return scanner.atEnd();
}

// CREATE TABLE [IF NOT EXISTS] name (columns and constraints) and clauses that add no columns.
bool createTable(sql::Scanner &scanner, ProgramTables &tables)
{
    const bool ifNotExists = takeWords(scanner, {"if", "not", "exists"});
    const QString name = bareName(scanner);
    if (name.isEmpty() || !scanner.at(u'('))
        return false;
    scanner.advance();
    QSet<QString> columns;
    do {
        const QString first = nextWord(scanner);
        // LIKE takes another table's columns (a column named so is left unread too).
        if (first.isEmpty() || first == QLatin1String("like"))
            return false;
        if (!isConstraint(first, scanner))
            columns.insert(first);
    } while (toNextItem(scanner));
    if (!scanner.at(u')'))
        return false;
    scanner.advance();
    if (!plainTail(scanner))
        return false;
    if (!ifNotExists || !tables.contains(name))
        tables.insert(name, columns);
    return true;
}

// ADD [COLUMN] [IF NOT EXISTS] column …, or ADD of a constraint.
bool addColumn(sql::Scanner &scanner, QSet<QString> &columns)
{
    const bool column = takeWords(scanner, {"column"});
    takeWords(scanner, {"if", "not", "exists"});
    const QString name = nextWord(scanner);
    if (name.isEmpty())
        return false;
    if (column || !isConstraint(name, scanner))
        columns.insert(name);
    return true;
}

// DROP [COLUMN] [IF EXISTS] column …, or DROP CONSTRAINT ….
bool dropColumn(sql::Scanner &scanner, QSet<QString> &columns)
{
    const bool column = takeWords(scanner, {"column"});
    takeWords(scanner, {"if", "exists"});
    const QString name = nextWord(scanner);
    if (name.isEmpty())
        return false;
    if (column || name != QLatin1String("constraint"))
        columns.remove(name);
    return true;
}

// RENAME [COLUMN] column TO column, or RENAME CONSTRAINT … TO ….
bool renameColumn(sql::Scanner &scanner, QSet<QString> &columns)
{
    const bool column = takeWords(scanner, {"column"});
    const QString from = nextWord(scanner);
    if (!column && from == QLatin1String("constraint"))
        return true;
    if (from.isEmpty() || !takeWords(scanner, {"to"}))
        return false;
    const QString to = nextWord(scanner);
    if (to.isEmpty())
        return false;
    if (columns.remove(from))
        columns.insert(to);
    return true;
}

// ALTER TABLE [IF EXISTS] [ONLY] name RENAME TO name, or its actions on columns and constraints.
bool alterTable(sql::Scanner &scanner, ProgramTables &tables)
{
    const bool ifExists = takeWords(scanner, {"if", "exists"});
    takeWords(scanner, {"only"});
    const QString name = bareName(scanner);
    if (name.isEmpty())
        return false;
    if (!tables.contains(name))
        return ifExists;
    if (takeWords(scanner, {"rename", "to"})) {
        const QString renamed = bareName(scanner);
        if (renamed.isEmpty() || !atStatementEnd(scanner))
            return false;
        tables.insert(renamed, tables.take(name));
        return true;
    }
    QSet<QString> &columns = tables[name];
    do {
        const QString action = nextWord(scanner);
        const bool read = action == QLatin1String("add")      ? addColumn(scanner, columns)
                          : action == QLatin1String("drop")   ? dropColumn(scanner, columns)
                          : action == QLatin1String("rename") ? renameColumn(scanner, columns)
                                                              : action == QLatin1String("alter");
        if (!read)
            return false;
    } while (toNextItem(scanner));
    return scanner.atEnd();
}

// DROP TABLE [IF EXISTS] name, … [CASCADE | RESTRICT].
bool dropTables(sql::Scanner &scanner, ProgramTables &tables)
{
    const bool ifExists = takeWords(scanner, {"if", "exists"});
    for (;;) {
        const QString name = bareName(scanner);
        if (name.isEmpty() || (!tables.remove(name) && !ifExists))
            return false;
        if (!scanner.at(u','))
            break;
        scanner.advance();
    }
    if (!takeWords(scanner, {"cascade"}))
        takeWords(scanner, {"restrict"});
    return atStatementEnd(scanner);
}

// What one statement makes or changes of the tables (CREATE TABLE, ALTER TABLE, DROP TABLE; any
// other kind leaves them as they are). False when it is a form the reading does not follow.
bool applyStatement(const QString &statement, Dialect::Backend backend, ProgramTables &tables)
{
    static const QSet<QString> kinds{QStringLiteral("temp"), QStringLiteral("temporary"), QStringLiteral("unlogged"),
                                     QStringLiteral("global"), QStringLiteral("local")};
    sql::Scanner scanner(statement, backend);
    const QString first = nextWord(scanner);
    QString second = nextWord(scanner);
    if (first == QLatin1String("create")) {
        while (kinds.contains(second))
            second = nextWord(scanner);
        if (second == QLatin1String("table"))
            return createTable(scanner, tables);
        return !((second == QLatin1String("virtual") || second == QLatin1String("foreign"))
                 && nextWord(scanner) == QLatin1String("table"));
    }
    if (first == QLatin1String("alter") && second == QLatin1String("table"))
        return alterTable(scanner, tables);
    if (first == QLatin1String("drop") && second == QLatin1String("table"))
        return dropTables(scanner, tables);
    return true;
}

void readStatement(const QString &statement, Dialect::Backend backend, ReadTables &read)
{
    ProgramTables tables = read.tables;
    if (applyStatement(statement, backend, tables))
        read.tables = std::move(tables);
    else
        read.unread.append(statement);
}

} // namespace

ReadTables readTables(const QStringList &statements, Dialect::Backend backend)
{
    ReadTables read;
    for (const QString &statement : statements)
        readStatement(statement, backend, read);
    return read;
}

ReadTables readProgramTables(Dialect::Backend backend)
{
    const Dialect dialect(backend);
    ReadTables read;
    readStatement(versionTableStatement(), backend, read);
    readStatement(viewsAsideTableStatement(), backend, read);
    for (const Version &version : versions()) {
        for (const QString &file : version.files) {
            if (const QString step = codeStepOf(file); !step.isEmpty()) {
                for (const MadeColumns &made : madeByCodeStep(step, backend)) {
                    for (const QString &column : made.columns)
                        read.tables[made.table.toLower()].insert(column.toLower());
                }
                continue;
            }
            for (const QString &statement : statementsOf(file, dialect))
                readStatement(statement, backend, read);
        }
    }
    return read;
}

const ProgramTables &programTables(Dialect::Backend backend)
{
    static std::array<ProgramTables, 3> read;
    static std::array<std::once_flag, 3> once;
    const auto index = std::size_t(backend);
    std::call_once(once.at(index), [&] {
        ReadTables versions = readProgramTables(backend);
        if (!versions.unread.isEmpty())
            qFatal("The program's tables on %s cannot be read from these statements of its versions:\n%s",
                   qPrintable(Dialect(backend).name()), qPrintable(versions.unread.join(QLatin1String("\n--\n"))));
        read.at(index) = std::move(versions.tables);
    });
    return read.at(index);
}

} // namespace schema
