#include "schema/program_tables.h"

#include "schema/code_steps.h"
#include "schema/migrations.h"

#include "platform/sql_words.h"

#include <array>
#include <mutex>

namespace schema {
namespace {

bool isConstraintWord(const QString &word)
{
    static const QSet<QString> words{QStringLiteral("constraint"), QStringLiteral("primary"), QStringLiteral("unique"),
                                     QStringLiteral("check"),      QStringLiteral("foreign"), QStringLiteral("exclude")};
    return words.contains(word);
}

// The next word past blanks and comments; empty when none is there.
QString nextWord(sql::Scanner &scanner)
{
    return scanner.skipGaps() ? scanner.takeWord() : QString();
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

// A table's name, past IF [NOT] EXISTS and ONLY.
QString tableName(sql::Scanner &scanner)
{
    QString name = nextWord(scanner);
    if (name == QLatin1String("if")) {
        if (nextWord(scanner) == QLatin1String("not"))
            nextWord(scanner);
        name = nextWord(scanner);
    }
    if (name == QLatin1String("only"))
        name = nextWord(scanner);
    return name;
}

void createTable(sql::Scanner &scanner, ProgramTables &tables)
{
    const QString name = tableName(scanner);
    if (name.isEmpty())
        return;
    QSet<QString> &columns = tables[name];
    columns.clear();
    if (!scanner.skipGaps() || !scanner.at(u'('))
        return;
    scanner.advance();
    do {
        const QString first = nextWord(scanner);
        if (!first.isEmpty() && !isConstraintWord(first))
            columns.insert(first);
    } while (toNextItem(scanner));
}

void alterTable(sql::Scanner &scanner, ProgramTables &tables)
{
    const QString name = tableName(scanner);
    if (!tables.contains(name))
        return;
    do {
        const QString action = nextWord(scanner);
        QString word = nextWord(scanner);
        if (action == QLatin1String("add")) {
            if (word == QLatin1String("column"))
                word = nextWord(scanner);
            if (word == QLatin1String("if")) {
                nextWord(scanner);
                nextWord(scanner);
                word = nextWord(scanner);
            }
            if (!word.isEmpty() && !isConstraintWord(word))
                tables[name].insert(word);
        } else if (action == QLatin1String("drop")) {
            if (word == QLatin1String("column"))
                word = nextWord(scanner);
            if (word == QLatin1String("if")) {
                nextWord(scanner);
                word = nextWord(scanner);
            }
            if (word != QLatin1String("constraint"))
                tables[name].remove(word);
        } else if (action == QLatin1String("rename")) {
            if (word == QLatin1String("to")) {
                const QString renamed = nextWord(scanner);
                tables.insert(renamed, tables.take(name));
                return;
            }
            if (word == QLatin1String("column"))
                word = nextWord(scanner);
            if (word != QLatin1String("constraint") && nextWord(scanner) == QLatin1String("to")
                && tables[name].remove(word))
                tables[name].insert(nextWord(scanner));
        }
    } while (toNextItem(scanner));
}

// What one statement of the schema makes or changes of the tables: CREATE TABLE, ALTER TABLE …
// ADD, DROP or RENAME, and DROP TABLE; anything else leaves them as they are.
void applyStatement(const QString &statement, Dialect::Backend backend, ProgramTables &tables)
{
    sql::Scanner scanner(statement, backend);
    const QString first = nextWord(scanner);
    QString second = nextWord(scanner);
    if (first == QLatin1String("create")) {
        while (second == QLatin1String("temp") || second == QLatin1String("temporary") || second == QLatin1String("unlogged"))
            second = nextWord(scanner);
        if (second == QLatin1String("table"))
            createTable(scanner, tables);
    } else if (first == QLatin1String("alter") && second == QLatin1String("table")) {
        alterTable(scanner, tables);
    } else if (first == QLatin1String("drop") && second == QLatin1String("table")) {
        tables.remove(tableName(scanner));
    }
}

ProgramTables readProgramTables(Dialect::Backend backend)
{
    const Dialect dialect(backend);
    ProgramTables tables;
    applyStatement(versionTableStatement(), backend, tables);
    for (const Version &version : versions()) {
        for (const QString &file : version.files) {
            if (const QString step = codeStepOf(file); !step.isEmpty()) {
                for (const MadeColumns &made : madeByCodeStep(step, backend)) {
                    for (const QString &column : made.columns)
                        tables[made.table.toLower()].insert(column.toLower());
                }
                continue;
            }
            for (const QString &statement : statementsOf(file, dialect))
                applyStatement(statement, backend, tables);
        }
    }
    return tables;
}

} // namespace

const ProgramTables &programTables(Dialect::Backend backend)
{
    static std::array<ProgramTables, 3> read;
    static std::array<std::once_flag, 3> once;
    const auto index = std::size_t(backend);
    std::call_once(once.at(index), [&] { read.at(index) = readProgramTables(backend); });
    return read.at(index);
}

} // namespace schema
