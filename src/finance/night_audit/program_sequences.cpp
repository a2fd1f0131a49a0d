#include "finance/night_audit/program_sequences.h"

#include "finance/night_audit/program_objects.h"

#include "platform/server_session.h"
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

// The row of where `sequence` stands and its table's largest key, numbered `i`. The names come
// from the server's own quoting of the catalog's.
QString standingSelect(const Relation &sequence, qsizetype i)
{
    return QStringLiteral("SELECT %1 AS i, s.last_value, s.is_called,"
                          " (SELECT pg_catalog.max(k.%2)::pg_catalog.int8 FROM %3 k) AS largest FROM %4 s")
        .arg(i)
        .arg(sequence.column, sequence.tableName, sequence.qualifiedName);
}

Standing standingOf(const Row &row, const Relation &sequence)
{
    Standing now;
    const qint64 last = row.integer(QStringLiteral("last_value"));
    now.next = row.value(QStringLiteral("is_called")).toBool() ? last + sequence.increment : last;
    if (!row.isNull(QStringLiteral("largest")))
        now.largest = row.integer(QStringLiteral("largest"));
    return now;
}

std::optional<Standing> standing(Transaction &t, const Relation &sequence)
{
    const std::optional<Row> row = t.selectOne(standingSelect(sequence, 0));
    if (!row)
        return std::nullopt;
    return standingOf(*row, sequence);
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

// The sequences owned by a column of a table of the program's schema, with their tables' names as
// the catalog holds them; the names a statement uses as the server quotes them, qualified.
const QString kOwnedSequences = QStringLiteral(R"(
SELECT s.seqrelid::pg_catalog.regclass::pg_catalog.text AS qualified, t.relname::pg_catalog.text AS table_plain,
       t.oid::pg_catalog.regclass::pg_catalog.text AS table_name, pg_catalog.quote_ident(a.attname) AS column_name,
       s.seqstart AS start, s.seqincrement AS increment, s.seqmax AS maximum
FROM pg_catalog.pg_sequence s
JOIN pg_catalog.pg_depend d ON d.classid = 'pg_catalog.pg_class'::pg_catalog.regclass AND d.objid = s.seqrelid
     AND d.refclassid = 'pg_catalog.pg_class'::pg_catalog.regclass AND d.deptype IN ('a', 'i')
JOIN pg_catalog.pg_class t ON t.oid = d.refobjid AND t.relkind IN ('r', 'p')
JOIN pg_catalog.pg_namespace n ON n.oid = t.relnamespace
JOIN pg_catalog.pg_attribute a ON a.attrelid = t.oid AND a.attnum = d.refobjsubid
WHERE n.nspname = ?)");

// A program sequence counting upwards, with its end.
struct Counted {
    Relation sequence;
    qint64 maximum = 0;
};

// The program's sequences counting upwards; none when they could not be read. Inside the open
// transaction, whose path is the catalog's.
std::optional<QList<Counted>> ownedSequences(Transaction &t)
{
    const QList<Row> rows = t.select(kOwnedSequences, {server_session::kSchema});
    if (t.sqlcode < 0)
        return std::nullopt;
    const schema::ProgramTables &made = schema::programTables(Dialect::Backend::Postgres);
    QList<Counted> counted;
    for (const Row &row : rows) {
        Counted one;
        Relation &sequence = one.sequence;
        sequence.qualifiedName = row.text(QStringLiteral("qualified"));
        sequence.tableName = row.text(QStringLiteral("table_name"));
        sequence.column = row.text(QStringLiteral("column_name"));
        sequence.start = row.integer(QStringLiteral("start"));
        sequence.increment = row.integer(QStringLiteral("increment"));
        one.maximum = row.integer(QStringLiteral("maximum"));
        if (sequence.increment > 0 && made.contains(row.text(QStringLiteral("table_plain")).toLower()))
            counted << one;
    }
    return counted;
}

// Of the program's sequences, those at their end or at or below their table's largest key, as
// sequences that gave nothing before: restoreSequence() sets them past that key. Read at one moment;
// none when they could not be read.
std::optional<QList<Relation>> wrongSequences(Transaction &t)
{
    QList<Relation> wrong;
    const bool read = t.readOnly([&] {
        if (!t.selectOne(QStringLiteral("SELECT pg_catalog.set_config('search_path', 'pg_catalog, pg_temp', true)")))
            return false;
        const std::optional<QList<Counted>> counted = ownedSequences(t);
        if (!counted)
            return false;
        if (counted->isEmpty())
            return true;
        QStringList selects;
        for (qsizetype i = 0; i < counted->size(); ++i)
            selects << standingSelect(counted->at(i).sequence, i);
        const QList<Row> rows = t.select(selects.join(QStringLiteral(" UNION ALL ")));
        if (t.sqlcode < 0)
            return false;
        for (const Row &row : rows) {
            const Counted &one = counted->at(row.integer(QStringLiteral("i")));
            const bool atItsEnd = row.value(QStringLiteral("is_called")).toBool()
                                  && row.integer(QStringLiteral("last_value")) > one.maximum - one.sequence.increment;
            const Standing now = standingOf(row, one.sequence);
            if (atItsEnd || (now.largest && now.next <= *now.largest))
                wrong << one.sequence;
        }
        return true;
    });
    if (!read)
        return std::nullopt;
    return wrong;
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

std::optional<QList<Unrestored>> repairSequences(Transaction &t)
{
    if (t.dialect().backend() != Dialect::Backend::Postgres)
        return QList<Unrestored>{};
    const std::optional<QList<Relation>> wrong = wrongSequences(t);
    if (!wrong)
        return std::nullopt;
    return restoreSequences(t, *wrong);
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
