#include "finance/night_audit/program_sequences.h"

#include "finance/night_audit/program_objects.h"

#include "platform/server_session.h"
#include "platform/transaction.h"
#include "schema/program_tables.h"

#include <QSet>

namespace program_objects {

namespace {

// The key after `key` in steps of `sequence`'s increment; none past its maximum (or past the
// type's end).
std::optional<qint64> keyAfter(qint64 key, const Relation &sequence)
{
    qint64 next = 0;
    if (qAddOverflow(key, sequence.increment, &next) || next > sequence.maximum)
        return std::nullopt;
    return next;
}

// A name and a text as the embedded database reads them.
QString sqliteName(const QString &name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

QString sqliteLiteral(const QString &text)
{
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// Where `sequence` stands now and its table's largest key, as of this moment.
struct Standing {
    std::optional<qint64> next;  // the key it gives next; none at its end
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
    now.next = row.value(QStringLiteral("is_called")).toBool() ? keyAfter(last, sequence) : last;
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

// The key `sequence` gave next where it stood; none when it stood at its end.
std::optional<qint64> stoodNext(const Relation &sequence)
{
    return sequence.lastValue ? keyAfter(*sequence.lastValue, sequence) : sequence.start;
}

// Where the sequence should stand: where it stood, or past its table's largest key; never past
// its maximum, so that it always gives one more key.
qint64 wanted(const Relation &stood, const Standing &now)
{
    // A sequence found wrong starts from its first key.
    qint64 next = stood.placeKnown ? stoodNext(stood).value_or(stood.maximum) : stood.start;
    if (now.largest)
        next = qMax(next, keyAfter(*now.largest, stood).value_or(stood.maximum));
    return next;
}

// One sequence, in a transaction of its own: set back where it stood, past its table's largest
// key. One the statement left where it stood and past its keys stays as it is; any other waits
// first until no insert into its table is under way, so that a key another PC has drawn and not
// yet saved stays counted.
bool restoreSequence(Transaction &t, const Relation &sequence)
{
    if (!t.begin() || !t.selectOne(QStringLiteral("SELECT pg_catalog.set_config('search_path', 'pg_catalog, pg_temp', true)")))
        return false;
    std::optional<Standing> now = standing(t, sequence);
    if (!now)
        return false;
    if (sequence.placeKnown && now->next == stoodNext(sequence) && now->next == wanted(sequence, *now))
        return t.commit();
    if (!t.execute(QStringLiteral("LOCK TABLE %1 IN SHARE MODE").arg(sequence.tableName)))
        return false;
    now = standing(t, sequence);
    if (!now)
        return false;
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

// The program's sequences counting upwards; none when they could not be read. Inside the open
// transaction, whose path is the catalog's.
std::optional<QList<Relation>> ownedSequences(Transaction &t)
{
    const QList<Row> rows = t.select(kOwnedSequences, {server_session::kSchema});
    if (t.sqlcode < 0)
        return std::nullopt;
    const schema::ProgramTables &made = schema::programTables(Dialect::Backend::Postgres);
    QList<Relation> counted;
    for (const Row &row : rows) {
        Relation sequence;
        sequence.qualifiedName = row.text(QStringLiteral("qualified"));
        sequence.tableName = row.text(QStringLiteral("table_name"));
        sequence.column = row.text(QStringLiteral("column_name"));
        sequence.start = row.integer(QStringLiteral("start"));
        sequence.increment = row.integer(QStringLiteral("increment"));
        sequence.maximum = row.integer(QStringLiteral("maximum"));
        if (sequence.increment > 0 && made.contains(row.text(QStringLiteral("table_plain")).toLower()))
            counted << sequence;
    }
    return counted;
}

// Where each of `sequences` stands, read at one moment in the open transaction; none when it could
// not be read.
std::optional<QList<Standing>> standings(Transaction &t, const QList<Relation> &sequences)
{
    QList<Standing> all(sequences.size());
    if (sequences.isEmpty())
        return all;
    QStringList selects;
    for (qsizetype i = 0; i < sequences.size(); ++i)
        selects << standingSelect(sequences.at(i), i);
    const QList<Row> rows = t.select(selects.join(QStringLiteral(" UNION ALL ")));
    if (t.sqlcode < 0)
        return std::nullopt;
    for (const Row &row : rows) {
        const qsizetype i = row.integer(QStringLiteral("i"));
        all[i] = standingOf(row, sequences.at(i));
    }
    return all;
}

// Of the program's sequences, those at their end or at or below their table's largest key, their
// earlier place unknown: restoreSequence() sets them past that key. Read at one moment; none when
// they could not be read.
std::optional<QList<Relation>> wrongSequences(Transaction &t)
{
    QList<Relation> wrong;
    const bool read = t.readOnly([&] {
        if (!t.selectOne(QStringLiteral("SELECT pg_catalog.set_config('search_path', 'pg_catalog, pg_temp', true)")))
            return false;
        const std::optional<QList<Relation>> counted = ownedSequences(t);
        if (!counted)
            return false;
        const std::optional<QList<Standing>> now = standings(t, *counted);
        if (!now)
            return false;
        for (qsizetype i = 0; i < counted->size(); ++i) {
            const Standing &one = now->at(i);
            if (!one.next || (one.largest && *one.next <= *one.largest)) {
                Relation sequence = counted->at(i);
                sequence.placeKnown = false;
                wrong << sequence;
            }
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

std::optional<QStringList> tablesWithoutNextKey(Transaction &t, const Snapshot &snapshot)
{
    QStringList full;
    if (t.dialect().backend() == Dialect::Backend::Postgres) {
        QList<Relation> counted;
        for (const Relation &sequence : programSequences(snapshot)) {
            if (sequence.increment > 0)
                counted << sequence;
        }
        const std::optional<QList<Standing>> now = standings(t, counted);
        if (!now)
            return std::nullopt;
        for (qsizetype i = 0; i < counted.size(); ++i) {
            if (now->at(i).largest && !keyAfter(*now->at(i).largest, counted.at(i)))
                full << counted.at(i).tableName;
        }
        return full;
    }
    if (t.dialect().backend() != Dialect::Backend::Sqlite)
        return full;
    // A table that counts its keys takes none past the largest rowid.
    const EmbeddedCounters counters = readCounters(t);
    if (!counters.read)
        return std::nullopt;
    const schema::ProgramTables &made = schema::programTables(Dialect::Backend::Sqlite);
    QStringList selects;
    for (auto it = counters.stood.keyBegin(); it != counters.stood.keyEnd(); ++it) {
        if (made.contains(it->toLower()))
            selects << QStringLiteral("SELECT name FROM (SELECT %1 AS name, MAX(rowid) AS k FROM %2) WHERE k = %3")
                           .arg(sqliteLiteral(*it), sqliteName(*it))
                           .arg(std::numeric_limits<qint64>::max());
    }
    if (selects.isEmpty())
        return full;
    const std::optional<QStringList> names = t.selectTexts(selects.join(QStringLiteral(" UNION ALL ")));
    if (!names)
        return std::nullopt;
    return *names;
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
            QStringLiteral("SELECT COALESCE(MAX(rowid), 0) AS k FROM %1").arg(sqliteName(table)));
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
