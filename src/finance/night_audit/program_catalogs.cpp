/*
 * Reads from the database's own catalogs a snapshot of what the program depends on, to be compared
 * with another one. PostgreSQL and SQLite each have an entry point, and both work in the caller's
 * transaction. Either way the relations come first, programTablesOf() picks the program's tables
 * out of them, and only then are the parts of those tables read, followed by the objects compared
 * wherever they are. An object is filed under a key that survives most changes to it, with a
 * detail text that differs once it was changed. A failed read returns false and can leave the
 * snapshot partly filled.
 */
#include "finance/night_audit/program_catalogs.h"

#include "platform/transaction.h"

#include <QHash>

namespace program_objects {

namespace {

// The schemas a statement can make things in: all but the server's own, its temporary ones and
// their toast (every name beginning "pg_" is the server's).
const QString kUserSchema = QStringLiteral("(%1.nspname <> 'information_schema' AND %1.nspname NOT LIKE 'pg\\_%')");

// The condition for one query's alias of pg_namespace: "n" gives (n.nspname <>
// 'information_schema' AND n.nspname NOT LIKE 'pg\_%'). The backslash makes the underscore a plain
// character; without it a schema named pgdata would be taken for one of the server's.
QString userSchema(const QString &alias)
{
    return kUserSchema.arg(alias);
}

// Tables, views and sequences by their identity; a sequence with its table's column and where it
// stands.
QString relationsQuery()
{
    // The outer CASE keeps has_sequence_privilege() away from relations that are no sequences, for
    // which it fails; the inner one leaves last_value null where the login may not read the
    // sequence. A sequence finds its table through pg_depend: 'a' is the link of a serial or OWNED
    // BY column, 'i' that of an identity column. The regclass texts carry their schema only
    // because readServerCatalogs() has taken every user schema off the search path: a table t of
    // public comes out as public.t, fit to be used under another path.
    return QStringLiteral(R"(
SELECT c.oid::pg_catalog.text AS key, n.nspname::pg_catalog.text AS schema, c.relname::pg_catalog.text AS name,
       c.relkind::pg_catalog.text AS kind,
       d.refobjid::pg_catalog.text AS owner_table, c.oid::pg_catalog.regclass::pg_catalog.text AS qualified,
       d.refobjid::pg_catalog.regclass::pg_catalog.text AS table_name, pg_catalog.quote_ident(a.attname) AS column_name,
       CASE WHEN c.relkind = 'S' THEN CASE WHEN pg_catalog.has_sequence_privilege(c.oid, 'SELECT,USAGE')
            THEN pg_catalog.pg_sequence_last_value(c.oid) END END AS last_value,
       s.seqstart AS start, s.seqincrement AS increment, s.seqmax AS maximum
FROM pg_catalog.pg_class c
JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace
LEFT JOIN pg_catalog.pg_sequence s ON s.seqrelid = c.oid
LEFT JOIN pg_catalog.pg_depend d ON c.relkind = 'S' AND d.classid = 'pg_catalog.pg_class'::pg_catalog.regclass
     AND d.objid = c.oid AND d.refclassid = 'pg_catalog.pg_class'::pg_catalog.regclass AND d.deptype IN ('a', 'i')
LEFT JOIN pg_catalog.pg_attribute a ON a.attrelid = d.refobjid AND a.attnum = d.refobjsubid
WHERE c.relkind IN ('r', 'p', 'S', 'v', 'm', 'f') AND %1)").arg(userSchema(QStringLiteral("n")));
}

// The columns of a relation's catalog row that the server changes by itself (sizes and row
// counts, visibility and freeze horizons, what vacuum finds gone) or that are the operator's (the
// file and tablespace it is stored in, which a truncation and SET TABLESPACE change).
const QString kServersOwnColumns = QStringLiteral(
    "'{relpages,reltuples,relallvisible,relallfrozen,relfrozenxid,relminmxid,relhasindex,relhasrules,relhastriggers,"
    "relhassubclass,relfilenode,reltablespace}'::pg_catalog.text[]");

// Every catalog row that belongs to one of the program's tables (`oids`: their keys, joined by
// commas) or to one of their sequences, whole but for kServersOwnColumns and an index's visibility
// horizon, each object's rows in one digest: the table (with its toast table, inheritance both
// ways, publication membership and what it depends on), its columns with their defaults, its
// indexes, constraints (also another table's referring to it), triggers, rules, policies, and its
// sequences with their parameters and ownership.
QString definitionsQuery(const QString &oids)
{
    // With `oids` "16400,16412" the first part reads '{16400,16412}'::oid[]; with none it is '{}',
    // which matches no table and gives no rows. The word before each JSON text ('class ', 'depend
    // ') keeps rows of different catalogs apart, and the ORDER BY in string_agg() makes the digest
    // independent of the order the server returns them in. A dropped column keeps its pg_attribute
    // row under a name the server gives it, so its key stays and its digest changes. The digest
    // tells that an object changed, not what changed in it.
    return QStringLiteral(R"(
WITH tables AS (
    SELECT c.oid, c.relname::pg_catalog.text AS name FROM pg_catalog.pg_class c WHERE c.oid = ANY ('{%2}'::pg_catalog.oid[])
), indexes AS (
    SELECT x.indexrelid AS oid, CASE WHEN x.indisunique THEN '唯一索引' ELSE '索引' END AS kind,
           pg_catalog.format('%s（%s）', i.relname, t.name) AS name
    FROM tables t JOIN pg_catalog.pg_index x ON x.indrelid = t.oid JOIN pg_catalog.pg_class i ON i.oid = x.indexrelid
), sequences AS (
    SELECT s.oid, s.relname::pg_catalog.text AS name
    FROM tables t
    JOIN pg_catalog.pg_depend d ON d.refobjid = t.oid AND d.refclassid = 'pg_catalog.pg_class'::pg_catalog.regclass
         AND d.classid = 'pg_catalog.pg_class'::pg_catalog.regclass AND d.deptype IN ('a', 'i')
    JOIN pg_catalog.pg_class s ON s.oid = d.objid AND s.relkind = 'S'
), parts AS (
    SELECT '表' AS kind, 'r' || t.oid AS key, t.name, 'class ' || (pg_catalog.to_jsonb(c) - %1)::pg_catalog.text AS part
    FROM tables t JOIN pg_catalog.pg_class c ON c.oid = t.oid
    UNION ALL
    SELECT '表', 'r' || t.oid, t.name, 'toast ' || (pg_catalog.to_jsonb(o) - %1)::pg_catalog.text
    FROM tables t JOIN pg_catalog.pg_class c ON c.oid = t.oid JOIN pg_catalog.pg_class o ON o.oid = c.reltoastrelid
    UNION ALL
    SELECT '表', 'r' || t.oid, t.name, 'inherits ' || pg_catalog.to_jsonb(i)::pg_catalog.text
    FROM tables t JOIN pg_catalog.pg_inherits i ON t.oid IN (i.inhrelid, i.inhparent)
    UNION ALL
    SELECT '表', 'r' || t.oid, t.name, 'publication ' || pg_catalog.to_jsonb(p)::pg_catalog.text
    FROM tables t JOIN pg_catalog.pg_publication_rel p ON p.prrelid = t.oid
    UNION ALL
    SELECT '表', 'r' || t.oid, t.name, 'depend ' || pg_catalog.to_jsonb(d)::pg_catalog.text
    FROM tables t JOIN pg_catalog.pg_depend d ON d.classid = 'pg_catalog.pg_class'::pg_catalog.regclass AND d.objid = t.oid
    UNION ALL
    SELECT '列', 'a' || a.attrelid || '/' || a.attnum, pg_catalog.format('%s（%s）', a.attname, t.name),
           'attribute ' || pg_catalog.to_jsonb(a)::pg_catalog.text
    FROM tables t JOIN pg_catalog.pg_attribute a ON a.attrelid = t.oid AND a.attnum > 0
    UNION ALL
    SELECT '列', 'a' || a.attrelid || '/' || a.attnum, pg_catalog.format('%s（%s）', a.attname, t.name),
           'default ' || pg_catalog.to_jsonb(ad)::pg_catalog.text
    FROM tables t JOIN pg_catalog.pg_attrdef ad ON ad.adrelid = t.oid
    JOIN pg_catalog.pg_attribute a ON a.attrelid = ad.adrelid AND a.attnum = ad.adnum
    UNION ALL
    SELECT i.kind, 'i' || i.oid, i.name, 'index ' || (pg_catalog.to_jsonb(x) - 'indcheckxmin')::pg_catalog.text
    FROM indexes i JOIN pg_catalog.pg_index x ON x.indexrelid = i.oid
    UNION ALL
    SELECT i.kind, 'i' || i.oid, i.name, 'class ' || (pg_catalog.to_jsonb(c) - %1)::pg_catalog.text
    FROM indexes i JOIN pg_catalog.pg_class c ON c.oid = i.oid
    UNION ALL
    SELECT i.kind, 'i' || i.oid, i.name, 'attribute ' || pg_catalog.to_jsonb(a)::pg_catalog.text
    FROM indexes i JOIN pg_catalog.pg_attribute a ON a.attrelid = i.oid AND a.attnum > 0
    UNION ALL
    SELECT i.kind, 'i' || i.oid, i.name, 'depend ' || pg_catalog.to_jsonb(d)::pg_catalog.text
    FROM indexes i JOIN pg_catalog.pg_depend d ON d.classid = 'pg_catalog.pg_class'::pg_catalog.regclass AND d.objid = i.oid
    UNION ALL
    SELECT '约束', 'c' || co.conrelid || '/' || co.conname, pg_catalog.format('%s（%s）', co.conname, c.relname),
           'constraint ' || pg_catalog.to_jsonb(co)::pg_catalog.text
    FROM pg_catalog.pg_constraint co JOIN pg_catalog.pg_class c ON c.oid = co.conrelid
    WHERE co.conrelid IN (SELECT t.oid FROM tables t) OR co.confrelid IN (SELECT t.oid FROM tables t)
    UNION ALL
    SELECT '触发器', 't' || g.tgrelid || '/' || g.tgname, pg_catalog.format('%s（%s）', g.tgname, t.name),
           'trigger ' || pg_catalog.to_jsonb(g)::pg_catalog.text
    FROM tables t JOIN pg_catalog.pg_trigger g ON g.tgrelid = t.oid
    UNION ALL
    SELECT '规则', 'w' || r.ev_class || '/' || r.rulename, pg_catalog.format('%s（%s）', r.rulename, t.name),
           'rule ' || pg_catalog.to_jsonb(r)::pg_catalog.text
    FROM tables t JOIN pg_catalog.pg_rewrite r ON r.ev_class = t.oid
    UNION ALL
    SELECT '行级安全策略', 'p' || p.polrelid || '/' || p.polname, pg_catalog.format('%s（%s）', p.polname, t.name),
           'policy ' || pg_catalog.to_jsonb(p)::pg_catalog.text
    FROM tables t JOIN pg_catalog.pg_policy p ON p.polrelid = t.oid
    UNION ALL
    SELECT '序列', 's' || s.oid, s.name, 'class ' || (pg_catalog.to_jsonb(c) - %1)::pg_catalog.text
    FROM sequences s JOIN pg_catalog.pg_class c ON c.oid = s.oid
    UNION ALL
    SELECT '序列', 's' || s.oid, s.name, 'sequence ' || pg_catalog.to_jsonb(q)::pg_catalog.text
    FROM sequences s JOIN pg_catalog.pg_sequence q ON q.seqrelid = s.oid
    UNION ALL
    SELECT '序列', 's' || s.oid, s.name, 'depend ' || pg_catalog.to_jsonb(d)::pg_catalog.text
    FROM sequences s JOIN pg_catalog.pg_depend d ON d.classid = 'pg_catalog.pg_class'::pg_catalog.regclass AND d.objid = s.oid
)
SELECT p.kind, p.key, pg_catalog.min(p.name) AS name, pg_catalog.md5(pg_catalog.string_agg(p.part, '|' ORDER BY p.part)) AS detail
FROM parts p GROUP BY p.kind, p.key)").arg(kServersOwnColumns, oids);
}

// Everything compared whole, wherever it is: what runs inside the program's statements or decides
// who connects. Each is keyed by what stays when it is changed (its table's identity and its name,
// its signature).
QString wholeQuery(int serverVersion)
{
    // The server rejects a query that names a column or table it does not have, even in a branch
    // it would not take, so the choice is made in the text before it is sent. A version number of
    // 140002 reads pubviaroot but puts NULL for the published schemas; 120005 puts NULL for both.
    // The version does not change between two snapshots of one server, so the NULLs compare equal.
    const QString viaRoot = serverVersion >= 130000 ? QStringLiteral("pb.pubviaroot") : QStringLiteral("NULL");
    const QString publishedSchemas =
        serverVersion >= 150000
            ? QStringLiteral("(SELECT pg_catalog.array_agg(ps.pnnspid ORDER BY ps.pnnspid) FROM pg_catalog.pg_publication_namespace ps"
                             " WHERE ps.pnpubid = pb.oid)")
            : QStringLiteral("NULL");
    // Functions and operators are keyed by signature, so one dropped and made again alike compares
    // equal; types, publications and extensions are keyed by oid, so a remade one counts as
    // another object. Casts belong to no schema, and the bound on their oid takes the place of
    // userSchema() in leaving out the built-in ones. Row types of tables and array types are
    // skipped, since they come and go with the table or element type. Row security is listed only
    // while a flag is on, so switching it on shows as a new object. All lists are aggregated in a
    // fixed order, or equal sets could differ as text.
    return QStringLiteral(R"(
SELECT '触发器' AS kind, pg_catalog.format('%s/%s', t.tgrelid, t.tgname) AS key, pg_catalog.format('%s（%s）', t.tgname, c.relname) AS name,
       pg_catalog.format('%s|%s', t.tgenabled, pg_catalog.pg_get_triggerdef(t.oid)) AS detail
FROM pg_catalog.pg_trigger t JOIN pg_catalog.pg_class c ON c.oid = t.tgrelid WHERE NOT t.tgisinternal
UNION ALL
SELECT '规则', pg_catalog.format('%s/%s', r.ev_class, r.rulename), pg_catalog.format('%s（%s）', r.rulename, c.relname),
       pg_catalog.format('%s|%s', r.ev_enabled, pg_catalog.pg_get_ruledef(r.oid))
FROM pg_catalog.pg_rewrite r JOIN pg_catalog.pg_class c ON c.oid = r.ev_class WHERE r.rulename <> '_RETURN'
UNION ALL
SELECT '行级安全', c.oid::pg_catalog.text, c.relname::pg_catalog.text, pg_catalog.format('%s|%s', c.relrowsecurity, c.relforcerowsecurity)
FROM pg_catalog.pg_class c WHERE c.relrowsecurity OR c.relforcerowsecurity
UNION ALL
SELECT '行级安全策略', pg_catalog.format('%s/%s', p.polrelid, p.polname), pg_catalog.format('%s（%s）', p.polname, c.relname),
       pg_catalog.format('%s|%s|%s|%s|%s', p.polcmd, p.polpermissive, p.polroles::pg_catalog.regrole[],
           pg_catalog.pg_get_expr(p.polqual, p.polrelid), pg_catalog.pg_get_expr(p.polwithcheck, p.polrelid))
FROM pg_catalog.pg_policy p JOIN pg_catalog.pg_class c ON c.oid = p.polrelid
UNION ALL
SELECT CASE p.prokind WHEN 'p' THEN '过程' WHEN 'a' THEN '聚合函数' ELSE '函数' END, p.oid::pg_catalog.regprocedure::pg_catalog.text,
       p.oid::pg_catalog.regprocedure::pg_catalog.text,
       pg_catalog.format('%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s', p.prokind, p.prorettype::pg_catalog.regtype,
           p.proretset, p.prolang, p.prosecdef, p.provolatile, p.proisstrict, p.proconfig, p.proowner::pg_catalog.regrole,
           p.proacl, pg_catalog.md5(p.prosrc), p.probin, ag.aggtransfn, ag.aggfinalfn, ag.aggtranstype)
FROM pg_catalog.pg_proc p JOIN pg_catalog.pg_namespace n ON n.oid = p.pronamespace
LEFT JOIN pg_catalog.pg_aggregate ag ON ag.aggfnoid = p.oid
WHERE %1
UNION ALL
SELECT '运算符', o.oid::pg_catalog.regoperator::pg_catalog.text, o.oid::pg_catalog.regoperator::pg_catalog.text,
       pg_catalog.format('%s|%s|%s|%s|%s', o.oprcode::pg_catalog.regprocedure, o.oprrest, o.oprjoin, o.oprcom, o.oprnegate)
FROM pg_catalog.pg_operator o JOIN pg_catalog.pg_namespace n ON n.oid = o.oprnamespace WHERE %1
UNION ALL
SELECT '类型转换', pg_catalog.format('%s/%s', c.castsource, c.casttarget),
       pg_catalog.format('%s → %s', c.castsource::pg_catalog.regtype, c.casttarget::pg_catalog.regtype),
       pg_catalog.format('%s|%s|%s', c.castfunc::pg_catalog.regprocedure, c.castcontext, c.castmethod)
FROM pg_catalog.pg_cast c WHERE c.oid >= 16384
UNION ALL
SELECT CASE ty.typtype WHEN 'd' THEN '域' ELSE '类型' END, ty.oid::pg_catalog.text, ty.oid::pg_catalog.regtype::pg_catalog.text,
       pg_catalog.format('%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s', ty.typtype, ty.typbasetype::pg_catalog.regtype, ty.typtypmod,
           ty.typnotnull, ty.typdefault, ty.typowner::pg_catalog.regrole, ty.typacl, ty.typinput, ty.typoutput,
           (SELECT pg_catalog.array_agg(pg_catalog.pg_get_constraintdef(k.oid) ORDER BY k.conname)
            FROM pg_catalog.pg_constraint k WHERE k.contypid = ty.oid),
           (SELECT pg_catalog.array_agg(e.enumlabel ORDER BY e.enumsortorder) FROM pg_catalog.pg_enum e WHERE e.enumtypid = ty.oid))
FROM pg_catalog.pg_type ty JOIN pg_catalog.pg_namespace n ON n.oid = ty.typnamespace
LEFT JOIN pg_catalog.pg_class tc ON tc.oid = ty.typrelid
WHERE %1 AND (ty.typrelid = 0 OR tc.relkind = 'c')
  AND NOT EXISTS (SELECT 1 FROM pg_catalog.pg_type el WHERE el.typarray = ty.oid)
UNION ALL
SELECT '编码转换', cv.oid::pg_catalog.text, cv.conname::pg_catalog.text,
       pg_catalog.format('%s|%s|%s|%s', cv.conforencoding, cv.contoencoding, cv.conproc, cv.condefault)
FROM pg_catalog.pg_conversion cv JOIN pg_catalog.pg_namespace n ON n.oid = cv.connamespace WHERE %1
UNION ALL
SELECT '发布', pb.oid::pg_catalog.text, pb.pubname::pg_catalog.text,
       pg_catalog.format('%s|%s|%s|%s|%s|%s|%s|%s|%s', pb.pubowner::pg_catalog.regrole, pb.puballtables, pb.pubinsert,
           pb.pubupdate, pb.pubdelete, pb.pubtruncate, %2,
           (SELECT pg_catalog.array_agg(pr.prrelid ORDER BY pr.prrelid) FROM pg_catalog.pg_publication_rel pr WHERE pr.prpubid = pb.oid),
           %3)
FROM pg_catalog.pg_publication pb
UNION ALL
SELECT '订阅', su.oid::pg_catalog.text, su.subname::pg_catalog.text,
       pg_catalog.format('%s|%s', su.subowner::pg_catalog.regrole, su.subenabled)
FROM pg_catalog.pg_subscription su WHERE su.subdbid = (SELECT d.oid FROM pg_catalog.pg_database d WHERE d.datname = pg_catalog.current_database())
UNION ALL
SELECT '扩展', x.oid::pg_catalog.text, x.extname::pg_catalog.text,
       pg_catalog.format('%s|%s|%s', x.extversion, x.extnamespace, x.extowner::pg_catalog.regrole)
FROM pg_catalog.pg_extension x
UNION ALL
SELECT '事件触发器', et.oid::pg_catalog.text, et.evtname::pg_catalog.text,
       pg_catalog.format('%s|%s|%s|%s', et.evtevent, et.evtenabled, et.evtfoid::pg_catalog.regprocedure, et.evttags)
FROM pg_catalog.pg_event_trigger et
UNION ALL
SELECT '默认权限', da.oid::pg_catalog.text,
       pg_catalog.format('%s / %s', da.defaclrole::pg_catalog.regrole, da.defaclobjtype),
       pg_catalog.format('%s|%s|%s|%s', da.defaclrole, da.defaclnamespace, da.defaclobjtype, da.defaclacl)
FROM pg_catalog.pg_default_acl da
UNION ALL
SELECT '数据库的连接设置', d.oid::pg_catalog.text, d.datname::pg_catalog.text,
       pg_catalog.format('%s|%s|%s|%s|%s', d.datconnlimit, d.datallowconn, d.datacl, d.datdba::pg_catalog.regrole, d.datistemplate)
FROM pg_catalog.pg_database d WHERE d.datname = pg_catalog.current_database()
UNION ALL
SELECT '登录用户的属性', r.oid::pg_catalog.text, r.rolname::pg_catalog.text,
       pg_catalog.format('%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s', r.rolcanlogin, r.rolconnlimit, r.rolvaliduntil, r.rolsuper,
           r.rolinherit, r.rolcreaterole, r.rolcreatedb, r.rolreplication, r.rolbypassrls,
           (SELECT pg_catalog.array_agg(m.roleid ORDER BY m.roleid) FROM pg_catalog.pg_auth_members m WHERE m.member = r.oid),
           (SELECT pg_catalog.array_agg(m.member ORDER BY m.member) FROM pg_catalog.pg_auth_members m WHERE m.roleid = r.oid))
FROM pg_catalog.pg_roles r WHERE r.rolname = pg_catalog.session_user()
UNION ALL
SELECT '默认设置', pg_catalog.format('%s/%s', s.setrole, s.setdatabase),
       pg_catalog.format('%s / %s', CASE WHEN s.setrole = 0 THEN 'ALL' ELSE s.setrole::pg_catalog.regrole::pg_catalog.text END,
           CASE WHEN s.setdatabase = 0 THEN 'ALL' ELSE d.datname::pg_catalog.text END),
       s.setconfig::pg_catalog.text
FROM pg_catalog.pg_db_role_setting s LEFT JOIN pg_catalog.pg_database d ON d.oid = s.setdatabase
WHERE s.setrole IN (0, (SELECT r.oid FROM pg_catalog.pg_roles r WHERE r.rolname = pg_catalog.session_user()))
  AND s.setdatabase IN (0, (SELECT d2.oid FROM pg_catalog.pg_database d2 WHERE d2.datname = pg_catalog.current_database()))
UNION ALL
SELECT '模式', n.oid::pg_catalog.text, n.nspname::pg_catalog.text,
       pg_catalog.format('%s|%s|%s', n.nspname, n.nspowner::pg_catalog.regrole, n.nspacl)
FROM pg_catalog.pg_namespace n WHERE n.nspname = 'public')")
        .arg(userSchema(QStringLiteral("n")), viaRoot, publishedSchemas);
}

// The program's own settings of its sessions, kept in the database (its clock's time zone).
const QString kSessionSettingsTable = QStringLiteral("public.db_session_settings");

// Setting, rolling back to and releasing the savepoint must all use this one name.
const QString kSavepoint = QStringLiteral("program_objects");

// Keeps a null apart from 0: a sequence that has given out no value yet has no last value, which
// is not the same as standing at 0.
std::optional<qint64> optionalInteger(const Row &row, const QString &column)
{
    if (row.isNull(column))
        return std::nullopt;
    return row.integer(column);
}

// Fills snapshot.relations, keyed by the oid as text. The oid outlives a rename or a move to
// another schema, so the relation is found again under the same key with its new name.
bool readRelations(Transaction &t, Snapshot &snapshot)
{
    const QList<Row> rows = t.select(relationsQuery());
    if (t.sqlcode < 0)
        return false;
    for (const Row &row : rows) {
        Relation relation;
        relation.schema = row.text(QStringLiteral("schema"));
        relation.name = row.text(QStringLiteral("name"));
        relation.kind = row.text(QStringLiteral("kind"));
        relation.ownerTable = row.text(QStringLiteral("owner_table"));
        relation.qualifiedName = row.text(QStringLiteral("qualified"));
        relation.tableName = row.text(QStringLiteral("table_name"));
        relation.column = row.text(QStringLiteral("column_name"));
        // None for a table or view, for a sequence not yet used and for one the login may not
        // read.
        relation.lastValue = optionalInteger(row, QStringLiteral("last_value"));
        relation.start = row.integer(QStringLiteral("start"));
        relation.increment = row.integer(QStringLiteral("increment"));
        // A relation without a maximum, such as a table, keeps the value Relation starts with.
        relation.maximum = optionalInteger(row, QStringLiteral("maximum")).value_or(relation.maximum);
        snapshot.relations.insert(row.text(QStringLiteral("key")), relation);
    }
    return true;
}

// The program's own objects are kept apart from those compared wherever they are: a trigger of a
// program table is both.
const QString kProgramKey = QStringLiteral("程序 %1 %2");

// Files the rows of a query that yields kind, key, name and detail; a failed query adds nothing.
// The query runs as the argument, before this body, so t.sqlcode is its result as long as no other
// statement comes between. `keyed` is filled with kind and key: the default makes "触发器 16400/tr"
// of a trigger tr on table 16400, while kProgramKey makes "程序 触发器 t16400/tr" of the same trigger's
// row from definitionsQuery().
bool addWhole(Snapshot &snapshot, const QList<Row> &rows, const Transaction &t, const QString &keyed = QStringLiteral("%1 %2"))
{
    if (t.sqlcode < 0)
        return false;
    for (const Row &row : rows) {
        const Object object{row.text(QStringLiteral("kind")), row.text(QStringLiteral("name")),
                            row.text(QStringLiteral("detail"))};
        snapshot.objects.insert(keyed.arg(object.kind, row.text(QStringLiteral("key"))), object);
    }
    return true;
}

// Needs snapshot.programTables, so it can run only after programTablesOf() has filled it.
bool readDefinitions(Transaction &t, Snapshot &snapshot)
{
    // The keys are the server's oids, written into the text: a statement with values would be
    // kept prepared on the connection, where the operator's statement may have let it go.
    QStringList tables;
    for (const QString &key : std::as_const(snapshot.programTables)) {
        bool number = false;
        // An oid is an unsigned 32-bit number, which is the range toUInt() accepts. A key that
        // does not parse is left out, so it can neither break the array literal nor fail the whole
        // query.
        key.toUInt(&number);
        if (number)
            tables << key;
    }
    return addWhole(snapshot, t.select(definitionsQuery(tables.join(QLatin1Char(',')))), t, kProgramKey);
}

} // namespace

// Must run inside an open transaction, since it works under a savepoint. Nothing it sets remains
// after a successful read: the rollback to the savepoint restores the search path, and the release
// then removes the savepoint itself. `basis` is only handed on to programTablesOf().
bool readServerCatalogs(Transaction &t, Snapshot &snapshot, const Snapshot *basis)
{
    // The path is the catalog's, the temporary schema after it, until the savepoint is rolled
    // back to, which sets it back: no table a statement made in its session stands in for a
    // catalog, and no operator or function of another schema takes part in reading them.
    if (!t.savepoint(kSavepoint))
        return false;
    // One round trip sets the path and asks for the version and the settings table. The new path
    // does not yet hold while this statement is being parsed, hence the pg_catalog before each
    // function and type. The `true` limits the setting to the transaction. pg_temp has to be
    // named: left out of the path, it would be searched before everything else. to_regclass()
    // gives null for a missing table, where a plain cast would fail and abort the transaction.
    const std::optional<Row> probe = t.selectOne(QStringLiteral(
        "SELECT pg_catalog.set_config('search_path', 'pg_catalog, pg_temp', true) AS path,"
        " pg_catalog.current_setting('server_version_num')::pg_catalog.int4 AS version,"
        " pg_catalog.to_regclass('%1') IS NOT NULL AS settings").arg(kSessionSettingsTable));
    // The 0 is not used: without a probe `read` is false and wholeQuery() is not reached.
    const int version = probe ? int(probe->integer(QStringLiteral("version"))) : 0;
    bool read = probe && readRelations(t, snapshot);
    if (read) {
        // Relations have to be complete here, and the definitions come after, because they are
        // asked for by these tables' keys.
        snapshot.programTables = programTablesOf(snapshot, basis);
        read = readDefinitions(t, snapshot) && addWhole(snapshot, t.select(wholeQuery(version)), t);
    }
    // `read` is tested first: it is true only when there is a probe, which makes the dereference
    // valid. A database without the settings table skips this step and is not a failure.
    if (read && probe->value(QStringLiteral("settings")).toBool()) {
        // Each setting becomes an object of its own, with its name as key and its value as detail,
        // so a changed value can be told by the setting's name.
        read = addWhole(snapshot,
                        t.select(QStringLiteral("SELECT '程序的会话设置' AS kind, s.name AS key, s.name, s.value AS detail FROM %1 s")
                                     .arg(kSessionSettingsTable)),
                        t);
    }
    // A failed read leaves the transaction to the caller's rollback, with the read's failure.
    return read && t.rollbackToSavepoint(kSavepoint) && t.releaseSavepoint(kSavepoint);
}

// The SQLite counterpart works from one reading of sqlite_master, gone through twice: first for
// the tables, then for what belongs to the program's tables. The second pass cannot be merged into
// the first, because an index or trigger can be judged only once the program's tables are known.
// No savepoint is needed, as no setting is changed.
bool readEmbeddedCatalog(Transaction &t, Snapshot &snapshot, const Snapshot *basis)
{
    // A table is known by its first page, which a rename keeps; a virtual one by its name.
    const QList<Row> entries = t.select(QStringLiteral(
        "SELECT CASE WHEN m.rootpage > 0 THEN 'p' || m.rootpage ELSE 'n' || lower(m.name) END AS key, m.type, m.name,"
        " m.tbl_name, m.sql FROM sqlite_master m"));
    if (t.sqlcode < 0)
        return false;
    QHash<QString, QString> tableKeys;  // by name in lower case
    for (const Row &row : entries) {
        if (row.text(QStringLiteral("type")) != QLatin1String("table"))
            continue;
        // Only tables become relations here; views, indexes and triggers do not. A table Rooms
        // whose first page is 5 is filed under "p5", and tableKeys leads from "rooms" to "p5".
        // Renamed to Guests, it is still "p5".
        Relation relation;
        relation.name = row.text(QStringLiteral("name"));
        // The same letter relationsQuery() reports for an ordinary table.
        relation.kind = QStringLiteral("r");
        // SQLite stores the statement with its opening words in a uniform form, however it was
        // typed, so a test of the beginning is enough.
        relation.virtualTable = row.text(QStringLiteral("sql")).startsWith(QLatin1String("CREATE VIRTUAL TABLE"), Qt::CaseInsensitive);
        snapshot.relations.insert(row.text(QStringLiteral("key")), relation);
        tableKeys.insert(relation.name.toLower(), row.text(QStringLiteral("key")));
    }
    snapshot.programTables = programTablesOf(snapshot, basis);
    // Other catalog rows name their table by text, and SQLite ignores case in names, so the lookup
    // goes through the lower-case name to the key. The name of a view is not in tableKeys, so
    // views and their triggers do not count as a program table's.
    const auto programTable = [&](const QString &name) {
        return snapshot.programTables.contains(tableKeys.value(name.toLower()));
    };

    // The program's tables, their indexes and triggers by their whole rows.
    for (const Row &row : entries) {
        const QString type = row.text(QStringLiteral("type"));
        const QString name = row.text(QStringLiteral("name"));
        const QString table = row.text(QStringLiteral("tbl_name"));
        if (!programTable(table))
            continue;
        const QString sql = row.text(QStringLiteral("sql"));
        // Name and statement are both part of the detail, so a renamed table differs although its
        // key is unchanged.
        const QString detail = QStringList{type, name, table, sql}.join(QLatin1Char('|'));
        if (type == QLatin1String("table")) {
            snapshot.objects.insert(kProgramKey.arg(QStringLiteral("表"), row.text(QStringLiteral("key"))),
                                    {QStringLiteral("表"), name, detail});
            continue;
        }
        // Stays empty for a row that is neither trigger nor index, which is then not filed.
        QString kind;
        if (type == QLatin1String("trigger"))
            kind = QStringLiteral("触发器");
        else if (type == QLatin1String("index"))
            // A constraint's own index has no statement of its own.
            kind = sql.isEmpty() || sql.startsWith(QLatin1String("CREATE UNIQUE"), Qt::CaseInsensitive) ? QStringLiteral("唯一索引")
                                                                                                      : QStringLiteral("索引");
        // The key uses the catalog's type and not the displayed kind: an index remade as unique
        // under its old name keeps the key "程序 index ..." and shows as changed, not as one index
        // gone and another added.
        if (!kind.isEmpty())
            snapshot.objects.insert(kProgramKey.arg(type, name.toLower()),
                                    {kind, QStringLiteral("%1（%2）").arg(name, table), detail});
    }
    // Their columns, to name the one a statement changes.
    const QList<Row> columns = t.select(QStringLiteral(
        "SELECT m.name AS tbl, c.cid, c.name, c.type, c.\"notnull\" AS required, c.dflt_value, c.pk, c.hidden"
        " FROM sqlite_master m JOIN pragma_table_xinfo(m.name) c WHERE m.type = 'table'"));
    if (t.sqlcode < 0)
        return false;
    for (const Row &row : columns) {
        const QString table = row.text(QStringLiteral("tbl"));
        if (!programTable(table))
            continue;
        const QString column = row.text(QStringLiteral("name"));
        // The key is the table's key with the column's position, such as "程序 列 p5/2" for the third
        // column, since cid counts from 0. A renamed column therefore keeps its key, and its name,
        // being part of the detail, makes it differ. Dropping a column moves the later ones up by
        // one, so those differ as well.
        snapshot.objects.insert(
            kProgramKey.arg(QStringLiteral("列"), tableKeys.value(table.toLower()) + QLatin1Char('/') + row.text(QStringLiteral("cid"))),
            {QStringLiteral("列"), QStringLiteral("%1（%2）").arg(column, table),
             QStringList{column, row.text(QStringLiteral("type")), row.text(QStringLiteral("required")),
                         row.text(QStringLiteral("dflt_value")), row.text(QStringLiteral("pk")), row.text(QStringLiteral("hidden"))}
                 .join(QLatin1Char('|'))});
    }
    // Every trigger, wherever it is.
    return addWhole(snapshot,
                    t.select(QStringLiteral("SELECT '触发器' AS kind, name AS key, name || '（' || tbl_name || '）' AS name,"
                                            " sql AS detail FROM sqlite_master WHERE type = 'trigger'")),
                    t);
}

} // namespace program_objects
