#include "finance/night_audit/program_catalogs.h"

#include "platform/transaction.h"

#include <QRegularExpression>

namespace program_objects {

namespace {

// The schemas a statement can make things in: all but the server's own, its temporary ones and
// their toast (every name beginning "pg_" is the server's).
const QString kUserSchema = QStringLiteral("(%1.nspname <> 'information_schema' AND %1.nspname NOT LIKE 'pg\\_%')");

QString userSchema(const QString &alias)
{
    return kUserSchema.arg(alias);
}

// Tables, views and sequences, each with what the program's own hold whole; a sequence with its
// table's column and where it stands.
QString relationsQuery()
{
    return QStringLiteral(R"(
SELECT c.oid::pg_catalog.text AS key, n.nspname::pg_catalog.text AS schema, c.relname::pg_catalog.text AS name,
       c.relkind::pg_catalog.text AS kind,
       pg_catalog.format('%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s',
           n.nspname, c.relname, c.relkind, c.relpersistence, c.relowner::pg_catalog.regrole, c.relacl, c.relreplident,
           c.reloftype, c.relispartition, c.relam,
           (SELECT pg_catalog.array_agg(i.inhparent ORDER BY i.inhseqno) FROM pg_catalog.pg_inherits i WHERE i.inhrelid = c.oid),
           (SELECT pg_catalog.array_agg(i.inhrelid ORDER BY i.inhrelid) FROM pg_catalog.pg_inherits i WHERE i.inhparent = c.oid),
           (SELECT pg_catalog.array_agg(r.prpubid ORDER BY r.prpubid) FROM pg_catalog.pg_publication_rel r WHERE r.prrelid = c.oid),
           s.seqtypid, s.seqmin, s.seqmax, s.seqincrement, s.seqcycle, d.refobjid, d.refobjsubid, d.deptype) AS detail,
       d.refobjid::pg_catalog.text AS owner_table, c.oid::pg_catalog.regclass::pg_catalog.text AS qualified,
       d.refobjid::pg_catalog.regclass::pg_catalog.text AS table_name, pg_catalog.quote_ident(a.attname) AS column_name,
       CASE WHEN c.relkind = 'S' THEN CASE WHEN pg_catalog.has_sequence_privilege(c.oid, 'SELECT,USAGE')
            THEN pg_catalog.pg_sequence_last_value(c.oid) END END AS last_value,
       s.seqstart AS start, s.seqincrement AS increment
FROM pg_catalog.pg_class c
JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace
LEFT JOIN pg_catalog.pg_sequence s ON s.seqrelid = c.oid
LEFT JOIN pg_catalog.pg_depend d ON c.relkind = 'S' AND d.classid = 'pg_catalog.pg_class'::pg_catalog.regclass
     AND d.objid = c.oid AND d.refclassid = 'pg_catalog.pg_class'::pg_catalog.regclass AND d.deptype IN ('a', 'i')
LEFT JOIN pg_catalog.pg_attribute a ON a.attrelid = d.refobjid AND a.attnum = d.refobjsubid
WHERE c.relkind IN ('r', 'p', 'S', 'v', 'm', 'f') AND %1)").arg(userSchema(QStringLiteral("n")));
}

// The columns of tables, their constraints (also another table's that refers to them) and their
// unique indexes, each with the tables it belongs to.
QString partsQuery(int serverVersion)
{
    const QString generated = serverVersion >= 120000 ? QStringLiteral("a.attgenerated") : QStringLiteral("''::pg_catalog.char");
    return QStringLiteral(R"(
SELECT '列' AS kind, a.attrelid::pg_catalog.text || '/' || a.attnum::pg_catalog.text AS key,
       pg_catalog.format('%s（%s）', a.attname, c.relname) AS name, a.attname::pg_catalog.text AS column_name,
       pg_catalog.format('%s|%s|%s|%s|%s|%s|%s|%s', a.attname, pg_catalog.format_type(a.atttypid, a.atttypmod),
           a.attnotnull, pg_catalog.pg_get_expr(ad.adbin, ad.adrelid), %2, a.attidentity, a.attcollation, a.attacl) AS detail,
       a.attrelid::pg_catalog.text AS table_key, NULL::pg_catalog.text AS refers_to,
       (%2 = '' AND a.attidentity = '' AND (NOT a.attnotnull OR ad.adbin IS NOT NULL)) AS omittable,
       pg_catalog.pg_get_expr(ad.adbin, ad.adrelid) AS default_value
FROM pg_catalog.pg_attribute a
JOIN pg_catalog.pg_class c ON c.oid = a.attrelid
JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace
LEFT JOIN pg_catalog.pg_attrdef ad ON ad.adrelid = a.attrelid AND ad.adnum = a.attnum
WHERE a.attnum > 0 AND NOT a.attisdropped AND c.relkind IN ('r', 'p') AND %1
UNION ALL
SELECT '约束', co.conrelid::pg_catalog.text || '/' || co.conname::pg_catalog.text, pg_catalog.format('%s（%s）', co.conname, c.relname),
       NULL, pg_catalog.format('%s|%s|%s|%s|%s', co.contype, pg_catalog.pg_get_constraintdef(co.oid), co.condeferrable,
           co.condeferred, co.convalidated),
       co.conrelid::pg_catalog.text, NULLIF(co.confrelid, 0)::pg_catalog.text, false, NULL
FROM pg_catalog.pg_constraint co JOIN pg_catalog.pg_class c ON c.oid = co.conrelid
UNION ALL
SELECT '唯一索引', x.indrelid::pg_catalog.text || '/' || i.relname::pg_catalog.text, pg_catalog.format('%s（%s）', i.relname, c.relname),
       NULL, pg_catalog.format('%s|%s', pg_catalog.pg_get_indexdef(x.indexrelid), x.indimmediate),
       x.indrelid::pg_catalog.text, NULL, false, NULL
FROM pg_catalog.pg_index x
JOIN pg_catalog.pg_class i ON i.oid = x.indexrelid
JOIN pg_catalog.pg_class c ON c.oid = x.indrelid
WHERE x.indisunique)")
        .arg(userSchema(QStringLiteral("n")), generated);
}

// Everything compared whole, wherever it is: what runs inside the program's statements or decides
// who connects. Each is keyed by what stays when it is changed (its table's identity and its name,
// its signature).
QString wholeQuery(int serverVersion)
{
    const QString viaRoot = serverVersion >= 130000 ? QStringLiteral("pb.pubviaroot") : QStringLiteral("NULL");
    const QString publishedSchemas =
        serverVersion >= 150000
            ? QStringLiteral("(SELECT pg_catalog.array_agg(ps.pnnspid ORDER BY ps.pnnspid) FROM pg_catalog.pg_publication_namespace ps"
                             " WHERE ps.pnpubid = pb.oid)")
            : QStringLiteral("NULL");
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

const QString kSavepoint = QStringLiteral("program_objects");

// A default an insert takes without running anything: a literal, with its casts as the server
// writes them ("500", "'0'::character varying", "NULL::numeric").
bool isConstant(const QString &defaultValue)
{
    static const QRegularExpression constant(QStringLiteral(
        R"re(^(NULL|true|false|-?\d+(\.\d+)?([eE][+-]?\d+)?|'([^']|'')*')(::[a-z"][a-z0-9_ ."]*(\(\d+(, *\d+)?\))?(\[\])?)*$)re"));
    return constant.match(defaultValue).hasMatch();
}

std::optional<qint64> optionalInteger(const Row &row, const QString &column)
{
    if (row.isNull(column))
        return std::nullopt;
    return row.integer(column);
}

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
        relation.detail = row.text(QStringLiteral("detail"));
        relation.ownerTable = row.text(QStringLiteral("owner_table"));
        relation.qualifiedName = row.text(QStringLiteral("qualified"));
        relation.tableName = row.text(QStringLiteral("table_name"));
        relation.column = row.text(QStringLiteral("column_name"));
        relation.lastValue = optionalInteger(row, QStringLiteral("last_value"));
        relation.start = row.integer(QStringLiteral("start"));
        relation.increment = row.integer(QStringLiteral("increment"));
        snapshot.relations.insert(row.text(QStringLiteral("key")), relation);
    }
    return true;
}

bool readParts(Transaction &t, Snapshot &snapshot, int serverVersion)
{
    const QList<Row> rows = t.select(partsQuery(serverVersion));
    if (t.sqlcode < 0)
        return false;
    for (const Row &row : rows) {
        TablePart part;
        part.object = {row.text(QStringLiteral("kind")), row.text(QStringLiteral("name")), row.text(QStringLiteral("detail"))};
        part.tables << row.text(QStringLiteral("table_key"));
        if (!row.isNull(QStringLiteral("refers_to")))
            part.tables << row.text(QStringLiteral("refers_to"));
        part.column = !row.isNull(QStringLiteral("column_name"));
        part.columnName = row.text(QStringLiteral("column_name"));
        part.omittable = row.value(QStringLiteral("omittable")).toBool()
                         && (row.isNull(QStringLiteral("default_value"))
                             || isConstant(row.text(QStringLiteral("default_value"))));
        snapshot.parts.insert(part.object.kind + QLatin1Char(' ') + row.text(QStringLiteral("key")), part);
    }
    return true;
}

bool addWhole(Snapshot &snapshot, const QList<Row> &rows, const Transaction &t)
{
    if (t.sqlcode < 0)
        return false;
    for (const Row &row : rows) {
        const Object object{row.text(QStringLiteral("kind")), row.text(QStringLiteral("name")),
                            row.text(QStringLiteral("detail"))};
        snapshot.objects.insert(object.kind + QLatin1Char(' ') + row.text(QStringLiteral("key")), object);
    }
    return true;
}

} // namespace

bool readServerCatalogs(Transaction &t, Snapshot &snapshot)
{
    // The path is the catalog's, the temporary schema after it, until the savepoint is rolled
    // back to, which sets it back: no table a statement made in its session stands in for a
    // catalog, and no operator or function of another schema takes part in reading them.
    if (!t.savepoint(kSavepoint))
        return false;
    const std::optional<Row> probe = t.selectOne(QStringLiteral(
        "SELECT pg_catalog.set_config('search_path', 'pg_catalog, pg_temp', true) AS path,"
        " pg_catalog.current_setting('server_version_num')::pg_catalog.int4 AS version,"
        " pg_catalog.to_regclass('%1') IS NOT NULL AS settings").arg(kSessionSettingsTable));
    const int version = probe ? int(probe->integer(QStringLiteral("version"))) : 0;
    bool read = probe && readRelations(t, snapshot) && readParts(t, snapshot, version)
                && addWhole(snapshot, t.select(wholeQuery(version)), t);
    if (read && probe->value(QStringLiteral("settings")).toBool()) {
        read = addWhole(snapshot,
                        t.select(QStringLiteral("SELECT '程序的会话设置' AS kind, s.name AS key, s.name, s.value AS detail FROM %1 s")
                                     .arg(kSessionSettingsTable)),
                        t);
    }
    // A failed read leaves the transaction to the caller's rollback, with the read's failure.
    return read && t.rollbackToSavepoint(kSavepoint) && t.releaseSavepoint(kSavepoint);
}

bool readEmbeddedCatalog(Transaction &t, Snapshot &snapshot)
{
    // A table is known by its first page, which a rename keeps; a virtual one by its name.
    const QString key = QStringLiteral("CASE WHEN m.rootpage > 0 THEN 'p' || m.rootpage ELSE 'n' || lower(m.name) END");
    const QList<Row> tables =
        t.select(QStringLiteral("SELECT %1 AS key, m.name FROM sqlite_master m WHERE m.type = 'table'").arg(key));
    if (t.sqlcode < 0)
        return false;
    for (const Row &row : tables) {
        Relation relation;
        relation.name = row.text(QStringLiteral("name"));
        relation.kind = QStringLiteral("r");
        relation.detail = relation.name;
        snapshot.relations.insert(row.text(QStringLiteral("key")), relation);
    }
    const QList<Row> columns = t.select(QStringLiteral(
        "SELECT %1 AS key, m.name AS tbl, c.cid, c.name, c.type, c.\"notnull\" AS required, c.dflt_value, c.pk, c.hidden"
        " FROM sqlite_master m JOIN pragma_table_xinfo(m.name) c WHERE m.type = 'table'").arg(key));
    if (t.sqlcode < 0)
        return false;
    for (const Row &row : columns) {
        const QString column = row.text(QStringLiteral("name"));
        TablePart part;
        part.object = {QStringLiteral("列"), QStringLiteral("%1（%2）").arg(column, row.text(QStringLiteral("tbl"))),
                       QStringLiteral("%1|%2|%3|%4|%5|%6")
                           .arg(column, row.text(QStringLiteral("type")), row.text(QStringLiteral("required")),
                                row.text(QStringLiteral("dflt_value")), row.text(QStringLiteral("pk")),
                                row.text(QStringLiteral("hidden")))};
        part.tables << row.text(QStringLiteral("key"));
        part.column = true;
        part.columnName = column;
        // A column added to a table can only have a constant default here.
        part.omittable = row.integer(QStringLiteral("hidden")) == 0
                         && (row.integer(QStringLiteral("required")) == 0 || !row.isNull(QStringLiteral("dflt_value")));
        snapshot.parts.insert(QStringLiteral("列 %1/%2").arg(part.tables.first(), row.text(QStringLiteral("cid"))), part);
    }
    return addWhole(snapshot,
                    t.select(QStringLiteral("SELECT '触发器' AS kind, name AS key, name || '（' || tbl_name || '）' AS name,"
                                            " sql AS detail FROM sqlite_master WHERE type = 'trigger'")),
                    t);
}

} // namespace program_objects
