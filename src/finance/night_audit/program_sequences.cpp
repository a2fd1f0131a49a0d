#include "finance/night_audit/program_objects.h"

#include "platform/transaction.h"
#include "schema/program_tables.h"

#include <QSet>

namespace program_objects {

namespace {

// Where `sequence` stands now and its table's largest key, as of this moment.
struct Standing {
    qint64 next = 0;
    std::optional<qint64> largest;
};

std::optional<Standing> standing(Transaction &t, const Relation &sequence)
{
    // The names come from the server's own quoting of the catalog's.
    const std::optional<Row> row = t.selectOne(QStringLiteral(
        "SELECT s.last_value, s.is_called, (SELECT pg_catalog.max(k.%1)::pg_catalog.int8 FROM %2 k) AS largest FROM %3 s")
                                                   .arg(sequence.column, sequence.tableName, sequence.qualifiedName));
    if (!row)
        return std::nullopt;
    Standing now;
    const qint64 last = row->integer(QStringLiteral("last_value"));
    now.next = row->value(QStringLiteral("is_called")).toBool() ? last + sequence.increment : last;
    if (!row->isNull(QStringLiteral("largest")))
        now.largest = row->integer(QStringLiteral("largest"));
    return now;
}

// Where the sequence should stand: where it stood, or past its table's largest key.
qint64 wanted(const Relation &stood, const Standing &now)
{
    const qint64 before = stood.lastValue ? *stood.lastValue + stood.increment : stood.start;
    return now.largest ? qMax(before, *now.largest + stood.increment) : before;
}

// One sequence, in a transaction of its own: set back where it stood, past its table's largest
// key. Setting it back waits until no insert into its table is under way, so that a key another
// PC has drawn and not yet saved stays counted.
bool restoreSequence(Transaction &t, const Relation &sequence)
{
    if (!t.begin() || !t.selectOne(QStringLiteral("SELECT pg_catalog.set_config('search_path', 'pg_catalog, pg_temp', true)")))
        return false;
    std::optional<Standing> now = standing(t, sequence);
    if (!now)
        return false;
    if (now->next > wanted(sequence, *now)) {
        if (!t.execute(QStringLiteral("LOCK TABLE %1 IN SHARE MODE").arg(sequence.tableName)))
            return false;
        now = standing(t, sequence);
        if (!now)
            return false;
    }
    const qint64 next = wanted(sequence, *now);
    if (now->next != next) {
        const bool given = next > sequence.start;
        if (!t.selectOne(QStringLiteral("SELECT pg_catalog.setval(?::pg_catalog.regclass, ?, ?)"),
                         {sequence.qualifiedName, given ? next - sequence.increment : next, given}))
            return false;
    }
    return t.commit();
}

} // namespace

QList<Unrestored> restoreSequences(Transaction &t, const QList<Relation> &stood)
{
    QList<Unrestored> failed;
    if (t.dialect().backend() != Dialect::Backend::Postgres)
        return failed;
    for (const Relation &sequence : stood) {
        // A key counted downwards is left as it stands.
        if (sequence.increment <= 0)
            continue;
        if (!restoreSequence(t, sequence)) {
            failed.append({sequence, t.failureReason()});
            t.rollback();
        }
    }
    return failed;
}

EmbeddedCounters readCounters(Transaction &t)
{
    EmbeddedCounters counters;
    if (t.dialect().backend() != Dialect::Backend::Sqlite) {
        counters.read = true;
        return counters;
    }
    const std::optional<Row> kept =
        t.selectOne(QStringLiteral("SELECT COUNT(*) AS n FROM sqlite_master WHERE type = 'table' AND name = 'sqlite_sequence'"));
    if (!kept)
        return counters;
    if (kept->integer(QStringLiteral("n")) > 0) {
        const QList<Row> rows = t.select(QStringLiteral("SELECT name, seq FROM sqlite_sequence"));
        if (t.sqlcode < 0)
            return counters;
        for (const Row &row : rows)
            counters.stood.insert(row.text(QStringLiteral("name")), row.integer(QStringLiteral("seq")));
    }
    counters.read = true;
    return counters;
}

bool restoreCounters(Transaction &t, const EmbeddedCounters &before)
{
    if (t.dialect().backend() != Dialect::Backend::Sqlite)
        return true;
    const EmbeddedCounters now = readCounters(t);
    if (!now.read)
        return false;
    const schema::ProgramTables &made = schema::programTables(Dialect::Backend::Sqlite);
    QSet<QString> tables(before.stood.keyBegin(), before.stood.keyEnd());
    tables.unite(QSet<QString>(now.stood.keyBegin(), now.stood.keyEnd()));
    for (const QString &table : std::as_const(tables)) {
        const auto current = now.stood.constFind(table);
        if (!made.contains(table.toLower()) || (current != now.stood.cend() && *current == before.stood.value(table)))
            continue;
        const std::optional<Row> largest = t.selectOne(
            QStringLiteral("SELECT COALESCE(MAX(rowid), 0) AS k FROM \"%1\"").arg(QString(table).replace(QLatin1Char('"'), QStringLiteral("\"\""))));
        if (!largest)
            return false;
        const qint64 wanted = qMax(before.stood.value(table), largest->integer(QStringLiteral("k")));
        if (current != now.stood.cend() && *current == wanted)
            continue;
        const bool written = current != now.stood.cend()
                                 ? t.execute(QStringLiteral("UPDATE sqlite_sequence SET seq = ? WHERE name = ?"), {wanted, table})
                                 : t.execute(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)"), {table, wanted});
        if (!written)
            return false;
    }
    return true;
}

} // namespace program_objects
