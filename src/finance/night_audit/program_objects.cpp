/*
 * Captures what a transaction sees of the database as a Snapshot and compares two of them. read()
 * picks the catalog reader by backend, and the reader fills the snapshot it is handed.
 * differences() then matches the objects of two snapshots by key and words each change as a line.
 * The remaining functions work on relations and programTables, so they give nothing useful until a
 * read has filled both.
 */
#include "finance/night_audit/program_objects.h"

#include "finance/night_audit/program_catalogs.h"

#include "platform/server_session.h"
#include "platform/transaction.h"
#include "schema/program_tables.h"

#include <QSet>

#include <array>

namespace program_objects {

namespace {

bool isTable(const Relation &relation)
{
    return relation.kind == QLatin1String("r") || relation.kind == QLatin1String("p");
}

// On SQLite, whether `name` (lower case) is a table a full-text index of `virtualTables` keeps
// its index in.
bool isShadowTable(const QString &name, const QStringList &virtualTables)
{
    static const QStringList parts{QStringLiteral("data"), QStringLiteral("idx"), QStringLiteral("docsize"),
                                   QStringLiteral("config"), QStringLiteral("content")};
    for (const QString &index : virtualTables) {
        // For an index "notes_fts", the name "notes_fts_data" leaves "data" after the underscore
        // and matches, while "notes_fts_data_old" leaves "data_old" and does not.
        if (name.startsWith(index + QLatin1Char('_')) && parts.contains(name.mid(index.size() + 1)))
            return true;
    }
    return false;
}

} // namespace

QSet<QString> programTablesOf(const Snapshot &snapshot, const Snapshot *basis)
{
    // Handed on without a check against this snapshot's relations, so a key may have no relation
    // here once a statement has dropped its table.
    if (basis)
        return basis->programTables;
    const schema::ProgramTables &made = schema::programTables(snapshot.backend);
    const bool server = snapshot.backend == Dialect::Backend::Postgres;
    QSet<QString> tables;
    QStringList virtualTables;
    for (auto relation = snapshot.relations.cbegin(); relation != snapshot.relations.cend(); ++relation) {
        if (isTable(*relation) && (!server || relation->schema == server_session::kSchema)
            && made.contains(relation->name.toLower())) {
            tables.insert(relation.key());
            if (relation->virtualTable)
                virtualTables << relation->name.toLower();
        }
    }
    // Needs a pass of its own: relations come in key order, so a full-text index's tables may be
    // met before the index itself is in virtualTables.
    for (auto relation = snapshot.relations.cbegin(); relation != snapshot.relations.cend(); ++relation) {
        if (!server && isTable(*relation) && isShadowTable(relation->name.toLower(), virtualTables))
            tables.insert(relation.key());
    }
    return tables;
}

Snapshot read(Transaction &t, const Snapshot *basis)
{
    Snapshot snapshot;
    snapshot.backend = t.dialect().backend();
    switch (snapshot.backend) {
    case Dialect::Backend::Postgres: snapshot.read = readServerCatalogs(t, snapshot, basis); break;
    case Dialect::Backend::Sqlite: snapshot.read = readEmbeddedCatalog(t, snapshot, basis); break;
    // Nothing is read here, so the snapshot counts as read with no objects, and two of them never
    // differ.
    case Dialect::Backend::SqlServer: snapshot.read = true; break;
    }
    return snapshot;
}

QStringList differences(const Snapshot &before, const Snapshot &after)
{
    // A table first, then its columns, then what else it holds: what a change of a table's
    // definition carries along with it comes after the table.
    std::array<QStringList, 3> lines;
    const auto add = [&](const QString &change, const Object &object) {
        const std::size_t rank = object.kind == u"表" ? 0 : object.kind == u"列" ? 1 : 2;
        lines.at(rank) << QStringLiteral("%1%2 %3").arg(change, object.kind, object.name);
    };
    for (auto was = before.objects.cbegin(); was != before.objects.cend(); ++was) {
        // Only the detail decides whether an object changed, and the line carries its earlier
        // name. An object whose key changed appears twice, as removed and as added.
        const auto now = after.objects.constFind(was.key());
        if (now == after.objects.cend())
            add(QStringLiteral("删除"), *was);
        else if (now->detail != was->detail)
            add(QStringLiteral("修改"), *was);
    }
    for (auto now = after.objects.cbegin(); now != after.objects.cend(); ++now) {
        if (!before.objects.contains(now.key()))
            add(QStringLiteral("新增"), *now);
    }
    // Within each rank, removals and changes come first in key order, then additions.
    QStringList all = lines.at(0) + lines.at(1) + lines.at(2);
    // A program table's trigger, say, is compared with the table and with every trigger.
    all.removeDuplicates();
    return all;
}

QList<Relation> programSequences(const Snapshot &snapshot)
{
    QList<Relation> sequences;
    for (const Relation &relation : snapshot.relations) {
        if (relation.kind == QLatin1String("S") && snapshot.programTables.contains(relation.ownerTable))
            sequences << relation;
    }
    return sequences;
}

QStringList writtenByTriggersOnly(const Snapshot &snapshot)
{
    QStringList tables;
    for (const QString &key : snapshot.programTables) {
        // A key without a relation yields a default Relation, whose virtualTable is false, so it
        // is passed over. The set has no fixed order, and neither do the names returned.
        const Relation &relation = snapshot.relations.value(key);
        if (relation.virtualTable)
            tables << relation.name;
    }
    return tables;
}

} // namespace program_objects
