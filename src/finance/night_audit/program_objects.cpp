#include "finance/night_audit/program_objects.h"

#include "finance/night_audit/program_catalogs.h"

#include "platform/server_session.h"
#include "platform/transaction.h"
#include "schema/program_tables.h"

#include <QSet>

namespace program_objects {

namespace {

bool isTable(const Relation &relation)
{
    return relation.kind == QLatin1String("r") || relation.kind == QLatin1String("p");
}

// The keys of the program's tables and of their sequences in `snapshot`.
struct Program {
    QSet<QString> tables;
    QSet<QString> sequences;
};

Program programIn(const Snapshot &snapshot)
{
    const schema::ProgramTables &made = schema::programTables(snapshot.backend);
    const bool server = snapshot.backend == Dialect::Backend::Postgres;
    Program program;
    for (auto relation = snapshot.relations.cbegin(); relation != snapshot.relations.cend(); ++relation) {
        if (isTable(*relation) && (!server || relation->schema == server_session::kSchema)
            && made.contains(relation->name.toLower()))
            program.tables.insert(relation.key());
    }
    for (auto relation = snapshot.relations.cbegin(); relation != snapshot.relations.cend(); ++relation) {
        if (relation->kind == QLatin1String("S") && program.tables.contains(relation->ownerTable))
            program.sequences.insert(relation.key());
    }
    return program;
}

bool touches(const TablePart &part, const QSet<QString> &tables)
{
    for (const QString &table : part.tables) {
        if (tables.contains(table))
            return true;
    }
    return false;
}

} // namespace

Snapshot read(Transaction &t)
{
    Snapshot snapshot;
    snapshot.backend = t.dialect().backend();
    switch (snapshot.backend) {
    case Dialect::Backend::Postgres: snapshot.read = readServerCatalogs(t, snapshot); break;
    case Dialect::Backend::Sqlite: snapshot.read = readEmbeddedCatalog(t, snapshot); break;
    case Dialect::Backend::SqlServer: snapshot.read = true; break;
    }
    return snapshot;
}

QStringList differences(const Snapshot &before, const Snapshot &after)
{
    const Program program = programIn(before);
    const schema::ProgramTables &made = schema::programTables(before.backend);
    QStringList lines;

    // The program's tables and sequences, whole.
    for (const QSet<QString> *keys : {&program.tables, &program.sequences}) {
        for (const QString &key : *keys) {
            const Relation &was = before.relations.value(key);
            const QString kind = isTable(was) ? QStringLiteral("表") : QStringLiteral("序列");
            const auto now = after.relations.constFind(key);
            if (now == after.relations.cend())
                lines << QStringLiteral("删除%1 %2").arg(kind, was.name);
            else if (now->detail != was.detail)
                lines << QStringLiteral("修改%1 %2").arg(kind, was.name);
        }
    }

    // Their columns, constraints and unique indexes. A column that is not the program's is the
    // operator's as long as an insert can leave it out.
    const auto programColumn = [&](const TablePart &part) {
        const QString table = part.tables.value(0);
        return program.tables.contains(table)
               && made.value(before.relations.value(table).name.toLower()).contains(part.columnName.toLower());
    };
    for (auto was = before.parts.cbegin(); was != before.parts.cend(); ++was) {
        if (!touches(*was, program.tables) || (was->column && !programColumn(*was)))
            continue;
        const auto now = after.parts.constFind(was.key());
        if (now == after.parts.cend())
            lines << QStringLiteral("删除%1 %2").arg(was->object.kind, was->object.name);
        else if (now->object.detail != was->object.detail)
            lines << QStringLiteral("修改%1 %2").arg(was->object.kind, was->object.name);
    }
    for (auto now = after.parts.cbegin(); now != after.parts.cend(); ++now) {
        if (!touches(*now, program.tables))
            continue;
        const auto was = before.parts.constFind(now.key());
        const bool existed = was != before.parts.cend();
        if (existed && (!was->column || programColumn(*was)))
            continue;  // compared above
        if (now->column && (now->omittable || (existed && was->object.detail == now->object.detail)))
            continue;
        lines << QStringLiteral("%1%2 %3").arg(existed ? QStringLiteral("修改") : QStringLiteral("新增"), now->object.kind,
                                               now->object.name);
    }

    // Everything else that is compared, whole.
    for (auto was = before.objects.cbegin(); was != before.objects.cend(); ++was) {
        const auto now = after.objects.constFind(was.key());
        if (now == after.objects.cend())
            lines << QStringLiteral("删除%1 %2").arg(was->kind, was->name);
        else if (now->detail != was->detail)
            lines << QStringLiteral("修改%1 %2").arg(was->kind, was->name);
    }
    for (auto now = after.objects.cbegin(); now != after.objects.cend(); ++now) {
        if (!before.objects.contains(now.key()))
            lines << QStringLiteral("新增%1 %2").arg(now->kind, now->name);
    }
    return lines;
}

QList<Relation> programSequences(const Snapshot &snapshot)
{
    QList<Relation> sequences;
    for (const QString &key : programIn(snapshot).sequences)
        sequences << snapshot.relations.value(key);
    return sequences;
}

} // namespace program_objects
