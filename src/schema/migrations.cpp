/*
 * Turns a folder of schema files into numbered versions and brings a connected database up to the
 * last of them. versionsIn() groups the files by number and gathers what is wrong with them;
 * appendSteps() makes one file into runnable steps for the server at hand; upgrade() runs those
 * steps and records the version, which installedVersion() reads back on the next pass. The
 * program's own versions are read once and then shared, and a problem in them stops upgrade()
 * before the database is touched. What a version writes, its own record included, is committed
 * together or rolled back together.
 */
#include "schema/migrations.h"

#include "schema/code_steps.h"
#include "schema/operator_views.h"
#include "schema/script.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSqlQuery>
#include <algorithm>
#include <optional>

namespace schema {
namespace {

const QString kProgramFolder = QStringLiteral(":/schema");

// A statement ready to run (or a step in code), with where it was written.
struct Step {
    QString sql;
    QString where;  // "file line N", or the .step file
    // When set, this function is the step and `sql` stays empty; when null, `sql` is executed.
    CodeStep code = nullptr;
};

// Captures the part between the second number and the suffix: v0002_01_room_board_mark.step gives
// room_board_mark, the key codeStep() looks up.
const QRegularExpression &codeStepName()
{
    static const QRegularExpression name(QStringLiteral(R"(^v\d{4}_\d{2}_([A-Za-z0-9_]+)\.step$)"));
    return name;
}

// `error` must not be null here. nullopt means unreadable; an empty file gives an empty string,
// which is no error at this point.
std::optional<QString> readText(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: cannot be read (%2)").arg(QFileInfo(path).fileName(), file.errorString());
        return std::nullopt;
    }
    return QString::fromUtf8(file.readAll());
}

// A plain text replacement, so a token is replaced wherever it stands, inside a quoted string too.
// The parentheses around the current time let it follow DEFAULT, where SQLite takes an expression
// only in parentheses.
QString withTokens(QString sql, const Dialect &dialect)
{
    sql.replace(QLatin1String("@ID@"), dialect.identityColumn());
    sql.replace(QLatin1String("@NOW@"), QLatin1Char('(') + dialect.now() + QLatin1Char(')'));
    sql.replace(QLatin1String("@BLOB@"), dialect.blobType());
    return sql;
}

// The steps of one file for this server; false with `error` set when the file breaks a rule.
bool appendSteps(const QString &path, const Dialect &dialect, QList<Step> *steps, QString *error)
{
    const QString fileName = QFileInfo(path).fileName();
    // A .step file is recognised by name alone and its text is not read, so the name must lead to
    // a function in the program.
    if (const auto match = codeStepName().match(fileName); match.hasMatch()) {
        const CodeStep code = codeStep(match.captured(1));
        if (!code) {
            *error = QStringLiteral("%1: no step in code is named %2 (schema/code_steps.cpp)").arg(fileName, match.captured(1));
            return false;
        }
        steps->append({QString(), fileName, code});
        return true;
    }
    const auto text = readText(path, error);
    if (!text)
        return false;
    const auto statements = parseScript(*text, fileName, error);
    if (!statements)
        return false;
    for (const ScriptStatement &statement : *statements) {
        // No server named means the statement runs on every server. Statements for other servers
        // are dropped here, so a file may add no step at all and still succeed.
        if (statement.servers.isEmpty() || statement.servers.contains(dialect.name()))
            steps->append({withTokens(statement.sql, dialect), QStringLiteral("%1 line %2").arg(fileName).arg(statement.line)});
    }
    return true;
}

// Expects the list in ascending order and reports the first gap only: with 1, 2, 4 the entry at
// index 2 is 4 instead of 3, so version 3 is named as missing.
QString numbersProblem(const QList<Version> &list)
{
    for (int index = 0; index < list.size(); ++index) {
        if (list.at(index).number != index + 1)
            return QStringLiteral("versions are numbered 1, 2, 3… without gaps: version %1 is missing").arg(index + 1);
    }
    return {};
}

} // namespace

// The list comes back even when problems were found, so a caller that goes on to run it has to
// look at `error` first.
QList<Version> versionsIn(const QString &folder, QString *error)
{
    static const QRegularExpression sqlName(QStringLiteral(R"(^v(\d{4})_\d{2}_[A-Za-z0-9_]+\.(sql|step)$)"));
    static const QRegularExpression descriptionName(QStringLiteral(R"(^v(\d{4})\.txt$)"));
    static const QRegularExpression checksumName(QStringLiteral(R"(^v\d{4}\.sha256$)"));

    QStringList problems;
    // The map keeps the versions in number order, and the first file of a number creates its
    // entry. A version with only a description therefore still appears and is reported below as
    // having no files.
    QMap<int, Version> byNumber;
    QStringList names = QDir(folder).entryList(QDir::Files);
    // Sorted by character code, whatever order the folder lists them in. The zero-padded numbers
    // make this the run order: _02_ comes before _10_.
    std::sort(names.begin(), names.end());
    for (const QString &name : names) {
        const QString path = folder + QLatin1Char('/') + name;
        if (const auto match = sqlName.match(name); match.hasMatch()) {
            Version &version = byNumber[match.captured(1).toInt()];
            version.files.append(path);
        } else if (const auto text = descriptionName.match(name); text.hasMatch()) {
            Version &version = byNumber[text.captured(1).toInt()];
            QString readError;
            if (const auto description = readText(path, &readError))
                version.description = description->section(QLatin1Char('\n'), 0, 0).trimmed();
            else
                problems.append(readError);
        } else if (!checksumName.match(name).hasMatch()) {
            problems.append(QStringLiteral("%1: not a schema file name (vNNNN_NN_name.sql, vNNNN_NN_name.step, vNNNN.txt or vNNNN.sha256)").arg(name));
        }
    }

    QList<Version> list;
    for (auto it = byNumber.begin(); it != byNumber.end(); ++it) {
        Version version = it.value();
        version.number = it.key();
        if (version.files.isEmpty())
            problems.append(QStringLiteral("version %1 has no vNNNN_NN_name.sql file").arg(version.number));
        if (version.description.isEmpty())
            problems.append(QStringLiteral("version %1 has no description: write it in v%2.txt")
                                .arg(version.number).arg(version.number, 4, 10, QLatin1Char('0')));
        // Added even when incomplete, so that its number is not reported as a gap as well.
        list.append(version);
    }
    if (list.isEmpty())
        problems.append(QStringLiteral("no schema version in %1").arg(folder));
    else if (const QString gap = numbersProblem(list); !gap.isEmpty())
        problems.append(gap);
    if (error)
        *error = problems.join(QLatin1Char('\n'));
    return list;
}

namespace {
// The program's versions, read once, with what is wrong with their files.
struct ProgramVersions {
    QList<Version> list;
    QString problem;
};

const ProgramVersions &programVersions()
{
    // The function-local static is initialised on the first call only; later calls return the same
    // list and the same problem text.
    static const ProgramVersions read = [] {
        ProgramVersions result;
        result.list = versionsIn(kProgramFolder, &result.problem);
        return result;
    }();
    return read;
}

// After an upgrade the embedded database's planner measures its tables anew (each one sampled),
// as new indexes have none yet; the server keeps its own statistics.
void measureTables(Transaction &transaction)
{
    if (transaction.dialect().backend() != Dialect::Backend::Sqlite)
        return;
    QSqlQuery analyze(transaction.database());
    // The limit belongs to the connection and must be set before ANALYZE, which otherwise scans
    // whole indexes.
    analyze.exec(QStringLiteral("PRAGMA analysis_limit = 1000"));
    analyze.exec(QStringLiteral("ANALYZE"));
}
} // namespace

const QList<Version> &versions()
{
    return programVersions().list;
}

int latestVersion()
{
    return versions().isEmpty() ? 0 : versions().last().number;
}

// An empty result has two meanings: with `error` empty the file has no statement for this server
// or is a .step file, otherwise it could not be used.
QStringList statementsOf(const QString &file, const Dialect &dialect, QString *error)
{
    QList<Step> steps;
    QString problem;
    if (error)
        error->clear();
    if (!appendSteps(file, dialect, &steps, &problem)) {
        if (error)
            *error = problem;
        return {};
    }
    QStringList statements;
    for (const Step &step : steps) {
        if (!step.code)
            statements.append(step.sql);
    }
    return statements;
}

QString versionTableStatement()
{
    return QStringLiteral("CREATE TABLE %1 (version INTEGER NOT NULL PRIMARY KEY, description TEXT, applied TIMESTAMP(0))")
        .arg(kVersionTable);
}

QString codeStepOf(const QString &file)
{
    // Without a match the capture is empty. The name is not checked against codeStep() here.
    return codeStepName().match(QFileInfo(file).fileName()).captured(1);
}

int installedVersion(Transaction &transaction)
{
    // Looked up first because selecting from a missing table would fail, and on PostgreSQL a
    // failed statement makes the rest of the transaction unusable.
    const auto exists = transaction.selectOne(transaction.dialect().tableExistsQuery(), {kVersionTable});
    // Checked before `exists`, so that a failed lookup gives -1 and not 0, which upgrade() would
    // take for a new database.
    if (transaction.sqlcode == -1)
        return -1;
    if (!exists)
        return 0;
    const auto row = transaction.selectOne(QStringLiteral("SELECT MAX(version) AS v FROM ") + kVersionTable);
    if (transaction.sqlcode == -1)
        return -1;
    return row ? int(row->integer(QStringLiteral("v"))) : 0;
}

bool upgrade(Transaction &transaction, QString *error, QStringList *setAside)
{
    const ProgramVersions &program = programVersions();
    if (!program.problem.isEmpty()) {
        if (error)
            *error = program.problem;
        return false;
    }
    return upgrade(transaction, program.list, error, setAside);
}

bool upgrade(Transaction &transaction, const QList<Version> &versions, QString *error, QStringList *setAside)
{
    auto failWith = [&](const QString &what) {
        if (error)
            *error = what;
        transaction.rollback();
        return false;
    };
    // The server's error text is copied into the message before failWith() rolls back, so the
    // rollback cannot replace it.
    auto serverFailure = [&](const QString &what) { return failWith(what + QStringLiteral(": ") + transaction.sqlerrtext); };
    bool upgraded = false;
    if (setAside)
        setAside->clear();

    for (const Version &version : versions) {
        // The files are read before anything runs, so a broken file writes nothing.
        QList<Step> steps;
        for (const QString &file : version.files) {
            QString problem;
            if (!appendSteps(file, transaction.dialect(), &steps, &problem))
                return failWith(QStringLiteral("version %1, %2").arg(version.number).arg(problem));
        }

        if (!transaction.begin())
            return serverFailure(QStringLiteral("begin"));
        // Taken before the version is read: a second program upgrading at the same time waits
        // here, then finds the version recorded by the first and skips it. An empty statement
        // means the dialect asks for no lock.
        const QString lock = transaction.dialect().schemaLockStatement();
        if (!lock.isEmpty()) {
            transaction.selectOne(lock);
            if (transaction.sqlcode == -1)
                return serverFailure(QStringLiteral("schema lock"));
        }
        const int installed = installedVersion(transaction);
        if (installed < 0)
            return serverFailure(QStringLiteral("schema version"));
        // With version 3 installed and five in the list, passes 1 to 3 end here and 4 and 5 run.
        // The rollback closes the transaction opened just for this check.
        if (installed >= version.number) {
            transaction.rollback();
            continue;
        }
        if (installed == 0) {
            if (!transaction.execute(versionTableStatement()))
                return serverFailure(kVersionTable);
        }
        QString failed;
        // PostgreSQL refuses to drop or retype a column that a view reads, so the views have to go
        // before the first step runs.
        const std::optional<QList<OperatorView>> views = takeOutOperatorViews(transaction, &failed);
        if (!views)
            return serverFailure(QStringLiteral("version %1, %2").arg(version.number).arg(failed));
        for (const Step &step : steps) {
            if (!(step.code ? step.code(transaction) : transaction.execute(step.sql)))
                return serverFailure(QStringLiteral("version %1, %2").arg(version.number).arg(step.where));
        }
        // Collected per version and passed on only after the commit, so a version that is rolled
        // back reports no views.
        QStringList keptAside;
        // Runs after the last step, so the views are rebuilt on the changed tables, and inside the
        // same transaction, so a failure here also brings back the views as they were.
        if (!putBackOperatorViews(transaction, *views, version.number, &keptAside))
            return serverFailure(QStringLiteral("version %1, putting back the operator's views").arg(version.number));
        if (!transaction.execute(QStringLiteral("INSERT INTO %1 (version, description, applied) VALUES (?, ?, %2)")
                                     .arg(kVersionTable, transaction.dialect().now()),
                                 {version.number, version.description}))
            return serverFailure(kVersionTable);
        if (!transaction.commit())
            return serverFailure(QStringLiteral("commit"));
        if (setAside)
            *setAside << keptAside;
        upgraded = true;
    }
    // Skipped when the database was already up to date, so an ordinary start does not pay for the
    // measuring.
    if (upgraded)
        measureTables(transaction);
    return true;
}

} // namespace schema
