/*
 * Runs one user action repeatedly against the same Transaction, making a chosen commit or
 * statement fail each time, and compares the database before and after. sweep takes one Snapshot
 * up front, and runFailing holds each faulty run against it, so a failed run that leaves a trace
 * ends the sweep with its problem text. The commit fault goes first because that run gets through
 * the statements before the commit and so yields the count the statement loop needs. The run
 * without a fault comes last, since it changes the data and the first Snapshot no longer applies.
 */
#include "fault_sweep.h"

#include <QDateTime>
#include <algorithm>

namespace faults {

namespace {

QStringList tableNames(Transaction &t)
{
    const bool sqlite = t.dialect().backend() == Dialect::Backend::Sqlite;
    // The tables of rows: a full-text index's table and the tables it keeps its index in
    // (virtual, shadow) are an index of the rows, as an index is, and change with them.
    const QString sql = sqlite ? QStringLiteral("SELECT name FROM pragma_table_list WHERE schema = 'main' AND type = 'table' "
                                                "AND name NOT LIKE 'sqlite_%' ORDER BY name")
                               : QStringLiteral("SELECT table_name FROM information_schema.tables "
                                                "WHERE table_schema = current_schema() AND table_type = 'BASE TABLE' "
                                                "ORDER BY table_name");
    // A failed query becomes an empty list, which take() treats as unreadable.
    return t.selectTexts(sql).value_or(QStringList());
}

QString cellText(const QVariant &value)
{
    // Tested before any conversion, so that NULL and an empty string stay different texts and a
    // change from one to the other shows.
    if (value.isNull())
        return QStringLiteral("<null>");
    // Milliseconds are kept, so two times within the same second still compare as different.
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime().toString(Qt::ISODateWithMs);
    return value.toString();
}

} // namespace

Snapshot Snapshot::take(Transaction &t)
{
    Snapshot snapshot;
    const QStringList tables = tableNames(t);
    if (tables.isEmpty())
        return snapshot;
    for (const QString &table : tables) {
        QStringList rows;
        // The names come from the database's own catalogue.
        const QString sql = QStringLiteral("SELECT * FROM \"%1\"").arg(table);
        const bool read = t.selectEach(sql, {}, [&rows](const QStringList &, QVector<QVariant> &values) {
                                           QStringList cells;
                                           cells.reserve(values.size());
                                           for (const QVariant &value : values)
                                               cells.append(cellText(value));
                                           rows.append(cells.join(QLatin1Char('|')));
                                       });
        if (!read)
            return Snapshot();
        // The SELECT has no ORDER BY and the backend may return rows in any order; sorting makes
        // equal contents give equal lists.
        std::sort(rows.begin(), rows.end());
        snapshot.m_tables.insert(table, rows);
    }
    // Set only once every table was read, so a partial read never passes for a full one.
    snapshot.m_valid = true;
    return snapshot;
}

QString Snapshot::difference(const Snapshot &after) const
{
    // The text is not empty here, so a caller that tests for an empty difference takes a failed
    // read as a failure.
    if (!m_valid || !after.m_valid)
        return QStringLiteral("a snapshot could not be read");
    QStringList lines;
    QStringList tables = m_tables.keys();
    for (const QString &table : after.m_tables.keys())
        if (!tables.contains(table))
            tables.append(table);
    for (const QString &table : tables) {
        // A table known to one side only reads as an empty list on the other, so its rows all
        // appear as added or removed.
        const QStringList before = m_tables.value(table);
        const QStringList now = after.m_tables.value(table);
        if (before == now)
            continue;
        lines.append(QStringLiteral("table %1:").arg(table));
        // Membership ignores how often a row occurs: if equal rows go from two to one, the table's
        // heading is listed with no row under it, and the result is still not empty.
        for (const QString &row : before)
            if (!now.contains(row))
                lines.append(QStringLiteral("  - ") + row);
        for (const QString &row : now)
            if (!before.contains(row))
                lines.append(QStringLiteral("  + ") + row);
    }
    return lines.join(QLatin1Char('\n'));
}

namespace {

// One run with `plan` armed; a problem text, or empty when it failed cleanly and passed the check.
QString runFailing(Transaction &t, const Snapshot &before, const Transaction::FaultPlan &plan, const QString &where,
                   const std::function<void()> &action, const std::function<bool(const QString &)> &check)
{
    t.armFaults(plan);
    action();
    // Read before disarming, while the plan is still in force; the disarm then keeps the fault
    // away from the snapshot's own selects.
    const bool hit = t.faultHit();
    t.disarmFaults();
    if (!hit)
        return QStringLiteral("%1: the fault was never reached (the action ran no operation, or committed nothing)").arg(where);
    // Must precede the snapshot, which reads through the same transaction and would see its
    // uncommitted rows.
    if (t.inTransaction())
        return QStringLiteral("%1: the transaction was left open").arg(where);
    const QString difference = before.difference(Snapshot::take(t));
    if (!difference.isEmpty())
        return QStringLiteral("%1: the database changed:\n%2").arg(where, difference);
    if (!check(where))
        return QStringLiteral("%1: the check failed").arg(where);
    return {};
}

} // namespace

Result sweep(Transaction &t, const std::function<void()> &action, const std::function<bool(const QString &)> &check)
{
    Result result;
    const Snapshot before = Snapshot::take(t);
    if (!before.isValid()) {
        result.problem = QStringLiteral("the database could not be read before the action");
        return result;
    }
    result.problem = runFailing(t, before, {0, true}, QStringLiteral("the commit"), action, check);
    result.statements = t.countedStatements();
    if (!result.problem.isEmpty())
        return result;
    // Statements are numbered from 1, as 0 in the commit run's plan picks none. With 7 counted, n
    // runs from 1 to 7, each run starting from the state the previous one left unchanged.
    for (int n = 1; n <= result.statements; ++n) {
        const QString where = QStringLiteral("statement %1 of %2").arg(n).arg(result.statements);
        result.problem = runFailing(t, before, {n, false}, where, action, check);
        if (!result.problem.isEmpty())
            return result;
    }
    // The clean run: counted, nothing failing.
    t.armFaults({});
    action();
    const int statements = t.countedStatements();
    const int commits = t.countedCommits();
    t.disarmFaults();
    // Up to the commit the clean run repeats the failed ones; what it counts beyond them ran after
    // its one commit, in operations that wrote nothing (a follow-up's reads).
    result.followUps = statements - result.statements;
    // With 7 statements before the commit, a clean run of 9 passes with 2 follow-ups, while one of
    // 6, or a second commit, is refused.
    if (commits != 1 || statements < result.statements) {
        result.problem = QStringLiteral("without a fault the action committed %1 times after %2 statements "
                                        "(one commit after %3 expected)")
                             .arg(commits).arg(statements).arg(result.statements);
        return result;
    }
    if (t.inTransaction()) {
        result.problem = QStringLiteral("without a fault the action left a transaction open");
        return result;
    }
    result.ok = true;
    return result;
}

} // namespace faults
