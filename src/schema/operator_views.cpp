#include "schema/operator_views.h"

#include "schema/program_tables.h"

#include "platform/server_session.h"

namespace schema {
namespace {

const QString kReadingSavepoint = QStringLiteral("operator_views_read");
const QString kPuttingBackSavepoint = QStringLiteral("operator_view_back");

// Read with the catalog's path (the temporary schema after it), so that the definitions name
// every relation, routine and type outside pg_catalog with its schema. Bound: the program's
// schema and its tables' names, one a line.
//
// reads: which view reads which relation (its rule's dependencies); chain: the views reading a
// program table, and those reading them, at each depth they are found; views: the operator's of
// them (no extension's), at their greatest depth. Their statements: the definition with its
// options and data, the owner, the rights (the relation's set to none, then each item of the
// server's list granted in its order, so that the list reads as before; then the columns'), the
// comments, the indexes with their comments.
const QString kOperatorViews = QStringLiteral(R"(
WITH RECURSIVE program AS (
    SELECT c.oid FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
    WHERE n.nspname = ? AND c.relkind IN ('r', 'p') AND c.relname = ANY (string_to_array(?, E'\n'))
), reads AS (
    SELECT DISTINCT r.ev_class AS viewer, d.refobjid AS relation
    FROM pg_depend d
    JOIN pg_rewrite r ON r.oid = d.objid
    JOIN pg_class v ON v.oid = r.ev_class AND v.relkind IN ('v', 'm') AND v.relpersistence <> 't'
    WHERE d.classid = 'pg_rewrite'::regclass AND d.refclassid = 'pg_class'::regclass AND d.refobjid <> r.ev_class
), chain (viewer, depth, path) AS (
    SELECT r.viewer, 1, ARRAY[r.viewer] FROM reads r JOIN program p ON p.oid = r.relation
    UNION ALL
    SELECT r.viewer, ch.depth + 1, ch.path || r.viewer FROM chain ch JOIN reads r ON r.relation = ch.viewer
    WHERE r.viewer <> ALL (ch.path)
), views AS (
    SELECT c.oid, max(ch.depth) AS depth, format('%I.%I', n.nspname, c.relname) AS name,
           CASE c.relkind WHEN 'm' THEN 'MATERIALIZED VIEW' ELSE 'VIEW' END AS kind
    FROM chain ch JOIN pg_class c ON c.oid = ch.viewer JOIN pg_namespace n ON n.oid = c.relnamespace
    WHERE NOT EXISTS (SELECT FROM pg_depend e WHERE e.classid = 'pg_class'::regclass AND e.objid = c.oid AND e.deptype = 'e')
    GROUP BY c.oid, n.nspname, c.relname, c.relkind
), rights AS (
    SELECT v.oid, 0 AS attnum, NULL::name AS attname, item.ord, item.acl
    FROM views v JOIN pg_class c ON c.oid = v.oid CROSS JOIN LATERAL unnest(c.relacl) WITH ORDINALITY AS item(acl, ord)
    UNION ALL
    SELECT v.oid, a.attnum, a.attname, item.ord, item.acl
    FROM views v JOIN pg_attribute a ON a.attrelid = v.oid AND a.attnum > 0 AND NOT a.attisdropped
    CROSS JOIN LATERAL unnest(a.attacl) WITH ORDINALITY AS item(acl, ord)
), granted AS (
    SELECT r.oid, r.attnum, r.attname, r.ord, g.is_grantable,
           CASE g.grantee WHEN 0 THEN 'PUBLIC' ELSE quote_ident(pg_get_userbyid(g.grantee)) END AS grantee,
           string_agg(g.privilege_type, ', ' ORDER BY g.privilege_type) AS privileges
    FROM rights r CROSS JOIN LATERAL aclexplode(ARRAY[r.acl]) g
    GROUP BY r.oid, r.attnum, r.attname, r.ord, g.is_grantable, g.grantee
), statements (oid, step, part, ord, statement) AS (
    SELECT v.oid, 1, 0::int8, 0::int8,
           format('CREATE %s %s%s AS %s%s', v.kind, v.name,
                  CASE WHEN c.reloptions IS NULL THEN '' ELSE format(' WITH (%s)', array_to_string(c.reloptions, ', ')) END,
                  btrim(pg_get_viewdef(c.oid), E'; \n'),
                  CASE WHEN c.relkind <> 'm' THEN '' WHEN c.relispopulated THEN ' WITH DATA' ELSE ' WITH NO DATA' END)
    FROM views v JOIN pg_class c ON c.oid = v.oid
    UNION ALL
    SELECT v.oid, 2, 0, 0, format('ALTER %s %s OWNER TO %I', v.kind, v.name, pg_get_userbyid(c.relowner))
    FROM views v JOIN pg_class c ON c.oid = v.oid
    UNION ALL
    SELECT v.oid, 3, 0, 0, format('REVOKE ALL ON %s FROM PUBLIC, %I', v.name, pg_get_userbyid(c.relowner))
    FROM views v JOIN pg_class c ON c.oid = v.oid WHERE c.relacl IS NOT NULL
    UNION ALL
    SELECT g.oid, 4, g.attnum, g.ord * 2 + g.is_grantable::int,
           format('GRANT %s%s ON %s TO %s%s', g.privileges, CASE WHEN g.attnum = 0 THEN '' ELSE format(' (%I)', g.attname) END,
                  v.name, g.grantee, CASE WHEN g.is_grantable THEN ' WITH GRANT OPTION' ELSE '' END)
    FROM granted g JOIN views v ON v.oid = g.oid
    UNION ALL
    SELECT v.oid, 5, d.objsubid, 0,
           CASE WHEN d.objsubid = 0 THEN format('COMMENT ON %s %s IS %L', v.kind, v.name, d.description)
                ELSE format('COMMENT ON COLUMN %s.%I IS %L', v.name, a.attname, d.description) END
    FROM views v JOIN pg_description d ON d.classoid = 'pg_class'::regclass AND d.objoid = v.oid
    LEFT JOIN pg_attribute a ON a.attrelid = v.oid AND a.attnum = d.objsubid
    UNION ALL
    SELECT v.oid, 6, i.indexrelid::int8, 0, pg_get_indexdef(i.indexrelid)
    FROM views v JOIN pg_index i ON i.indrelid = v.oid
    UNION ALL
    SELECT v.oid, 6, i.indexrelid::int8, 1, format('COMMENT ON INDEX %I.%I IS %L', n.nspname, x.relname, d.description)
    FROM views v JOIN pg_index i ON i.indrelid = v.oid JOIN pg_class x ON x.oid = i.indexrelid
    JOIN pg_namespace n ON n.oid = x.relnamespace
    JOIN pg_description d ON d.classoid = 'pg_class'::regclass AND d.objoid = i.indexrelid AND d.objsubid = 0
)
SELECT v.oid::text AS view, v.name, v.kind, s.statement FROM views v JOIN statements s ON s.oid = v.oid
ORDER BY v.depth DESC, v.oid, s.step, s.part, s.ord)");

// The program's tables' names, one a line.
QString programTableNames()
{
    const ProgramTables &tables = programTables(Dialect::Backend::Postgres);
    return QStringList(tables.keyBegin(), tables.keyEnd()).join(QLatin1Char('\n'));
}

// The views as kOperatorViews reads them; nullopt when the read failed (its status stays).
std::optional<QList<OperatorView>> readOperatorViews(Transaction &t)
{
    if (!t.savepoint(kReadingSavepoint))
        return std::nullopt;
    if (!t.selectOne(QStringLiteral("SELECT pg_catalog.set_config('search_path', 'pg_catalog, pg_temp', true)")))
        return std::nullopt;
    const QList<Row> rows = t.select(kOperatorViews, {server_session::kSchema, programTableNames()});
    if (t.sqlcode == -1)
        return std::nullopt;
    // Rolled back to, the savepoint sets the path back.
    if (!t.rollbackToSavepoint(kReadingSavepoint) || !t.releaseSavepoint(kReadingSavepoint))
        return std::nullopt;
    QList<OperatorView> views;
    QString current;
    for (const Row &row : rows) {
        if (views.isEmpty() || row.text(QStringLiteral("view")) != current) {
            current = row.text(QStringLiteral("view"));
            views.append({row.text(QStringLiteral("name")), row.text(QStringLiteral("kind")), {}});
        }
        views.last().statements.append(row.text(QStringLiteral("statement")));
    }
    return views;
}

// Keeps `view` in the aside table with the statements that make it and why they failed.
bool keepAside(Transaction &t, const OperatorView &view, const QString &reason, int version)
{
    return t.execute(viewsAsideTableStatement())
           && t.execute(QStringLiteral("INSERT INTO %1 (name, kind, definition, reason, version, set_aside) VALUES (?, ?, ?, ?, ?, %2)")
                            .arg(kViewsAsideTable, t.dialect().now()),
                        {view.name, view.kind, view.statements.join(QStringLiteral(";\n")) + QLatin1Char(';'), reason, version});
}

} // namespace

QString viewsAsideTableStatement()
{
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (name TEXT NOT NULL, kind TEXT NOT NULL, definition TEXT NOT NULL,"
                          " reason TEXT NOT NULL, version INTEGER NOT NULL, set_aside TIMESTAMP(0) NOT NULL,"
                          " PRIMARY KEY (version, name))")
        .arg(kViewsAsideTable);
}

std::optional<QList<OperatorView>> takeOutOperatorViews(Transaction &t, QString *failed)
{
    if (t.dialect().backend() != Dialect::Backend::Postgres)
        return QList<OperatorView>{};
    const std::optional<QList<OperatorView>> views = readOperatorViews(t);
    if (!views) {
        *failed = QStringLiteral("reading the operator's views");
        return std::nullopt;
    }
    for (const OperatorView &view : *views) {
        if (!t.execute(QStringLiteral("DROP %1 %2").arg(view.kind, view.name))) {
            *failed = QStringLiteral("taking out %1 %2").arg(view.kind.toLower(), view.name);
            return std::nullopt;
        }
    }
    return views;
}

bool putBackOperatorViews(Transaction &t, const QList<OperatorView> &views, int version, QStringList *setAside)
{
    for (auto view = views.crbegin(); view != views.crend(); ++view) {
        if (!t.savepoint(kPuttingBackSavepoint))
            return false;
        bool back = true;
        for (const QString &statement : view->statements) {
            if (!t.execute(statement)) {
                back = false;
                break;
            }
        }
        if (back) {
            if (!t.releaseSavepoint(kPuttingBackSavepoint))
                return false;
            continue;
        }
        const QString reason = t.sqlerrtext;
        if (!t.rollbackToSavepoint(kPuttingBackSavepoint) || !t.releaseSavepoint(kPuttingBackSavepoint)
            || !keepAside(t, *view, reason, version))
            return false;
        setAside->append(view->name);
    }
    return true;
}

} // namespace schema
