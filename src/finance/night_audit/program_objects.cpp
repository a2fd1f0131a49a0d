#include "finance/night_audit/program_objects.h"

#include "platform/transaction.h"

namespace program_objects {

namespace {

// Table-like objects are compared only while they stay (see differences()).
const QString kRelation = QStringLiteral("表");

// Read with the search path of the server's own catalog alone, so that no operator or function a
// statement has just made in the program's schema takes part in reading what it made. Each object
// is keyed by what stays when it is changed (its table's identity and its name, its signature).
const QString kServerObjects = QStringLiteral(R"(
SELECT kind, key, name, detail FROM (
    SELECT '触发器' AS kind, format('%s/%s', t.tgrelid, t.tgname) AS key, format('%s（%s）', t.tgname, c.relname) AS name,
           format('%s|%s', t.tgenabled, pg_get_triggerdef(t.oid)) AS detail
    FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid WHERE NOT t.tgisinternal
    UNION ALL
    SELECT '规则', format('%s/%s', r.ev_class, r.rulename), format('%s（%s）', r.rulename, c.relname),
           format('%s|%s', r.ev_enabled, pg_get_ruledef(r.oid))
    FROM pg_rewrite r JOIN pg_class c ON c.oid = r.ev_class WHERE r.rulename <> '_RETURN'
    UNION ALL
    SELECT '行级安全', c.oid::text, c.relname::text, format('%s|%s', c.relrowsecurity, c.relforcerowsecurity)
    FROM pg_class c WHERE c.relrowsecurity OR c.relforcerowsecurity
    UNION ALL
    SELECT '行级安全策略', format('%s/%s', p.polrelid, p.polname), format('%s（%s）', p.polname, c.relname),
           format('%s|%s|%s|%s|%s', p.polcmd, p.polpermissive, p.polroles::regrole[], pg_get_expr(p.polqual, p.polrelid),
                  pg_get_expr(p.polwithcheck, p.polrelid))
    FROM pg_policy p JOIN pg_class c ON c.oid = p.polrelid
    UNION ALL
    SELECT CASE p.prokind WHEN 'p' THEN '过程' WHEN 'a' THEN '聚合函数' ELSE '函数' END, p.oid::regprocedure::text,
           p.oid::regprocedure::text,
           format('%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s', p.prokind, p.prorettype::regtype, p.proretset, p.prolang,
                  p.prosecdef, p.provolatile, p.proisstrict, p.proconfig, p.proowner::regrole, p.proacl, md5(p.prosrc),
                  p.probin)
    FROM pg_proc p WHERE p.pronamespace = 'public'::regnamespace
    UNION ALL
    SELECT '运算符', o.oid::regoperator::text, o.oid::regoperator::text,
           format('%s|%s|%s|%s|%s', o.oprcode::regprocedure, o.oprrest, o.oprjoin, o.oprcom, o.oprnegate)
    FROM pg_operator o WHERE o.oprnamespace = 'public'::regnamespace
    UNION ALL
    SELECT '类型转换', format('%s/%s', c.castsource, c.casttarget), format('%s → %s', c.castsource::regtype, c.casttarget::regtype),
           format('%s|%s|%s', c.castfunc::regprocedure, c.castcontext, c.castmethod)
    FROM pg_cast c WHERE c.oid >= 16384
    UNION ALL
    SELECT '数据库的连接设置', d.oid::text, d.datname::text,
           format('%s|%s|%s|%s', d.datconnlimit, d.datallowconn, d.datacl, d.datdba::regrole)
    FROM pg_database d WHERE d.datname = current_database()
    UNION ALL
    SELECT '登录用户的属性', r.oid::text, r.rolname::text,
           format('%s|%s|%s|%s|%s|%s|%s|%s|%s', r.rolcanlogin, r.rolconnlimit, r.rolvaliduntil, r.rolsuper, r.rolinherit,
                  r.rolcreaterole, r.rolcreatedb, r.rolreplication, r.rolbypassrls)
    FROM pg_roles r WHERE r.rolname = session_user
    UNION ALL
    SELECT '默认设置', format('%s/%s', s.setrole, s.setdatabase),
           format('%s / %s', CASE WHEN s.setrole = 0 THEN 'ALL' ELSE s.setrole::regrole::text END,
                  CASE WHEN s.setdatabase = 0 THEN 'ALL' ELSE d.datname::text END),
           s.setconfig::text
    FROM pg_db_role_setting s LEFT JOIN pg_database d ON d.oid = s.setdatabase
    WHERE s.setrole IN (0, (SELECT oid FROM pg_roles WHERE rolname = session_user))
      AND s.setdatabase IN (0, (SELECT oid FROM pg_database WHERE datname = current_database()))
    UNION ALL
    SELECT '模式', n.oid::text, n.nspname::text, format('%s|%s|%s', n.nspname, n.nspowner::regrole, n.nspacl)
    FROM pg_namespace n WHERE n.nspname = 'public'
    UNION ALL
    SELECT '表', c.oid::text, c.relname::text, format('%s|%s|%s', c.relnamespace::regnamespace, c.relowner::regrole, c.relacl)
    FROM pg_class c
    WHERE c.relkind IN ('r', 'p', 'S', 'v', 'm', 'f')
      AND c.relnamespace NOT IN ('pg_catalog'::regnamespace, 'information_schema'::regnamespace, 'pg_toast'::regnamespace)
) AS objects)");

const QString kSavepoint = QStringLiteral("program_objects");

// The program's own settings of its sessions, kept in the database (its clock's time zone).
const QString kSessionSettingsTable = QStringLiteral("public.db_session_settings");

bool add(Snapshot &snapshot, const QList<Row> &rows, const Transaction &t)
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

Snapshot readServer(Transaction &t)
{
    Snapshot snapshot;
    // The path is the catalog's alone until the savepoint is rolled back to, which sets it back.
    if (!t.savepoint(kSavepoint))
        return snapshot;
    const std::optional<Row> probe = t.selectOne(QStringLiteral(
        "SELECT pg_catalog.set_config('search_path', 'pg_catalog', true) AS path,"
        " pg_catalog.to_regclass('%1') IS NOT NULL AS settings").arg(kSessionSettingsTable));
    bool read = probe && add(snapshot, t.select(kServerObjects), t);
    if (read && probe->value(QStringLiteral("settings")).toBool()) {
        read = add(snapshot,
                   t.select(QStringLiteral("SELECT '程序的会话设置' AS kind, s.name AS key, s.name, s.value AS detail FROM %1 s")
                                .arg(kSessionSettingsTable)),
                   t);
    }
    // A failed read leaves the transaction to the caller's rollback, with the read's failure.
    snapshot.read = read && t.rollbackToSavepoint(kSavepoint) && t.releaseSavepoint(kSavepoint);
    return snapshot;
}

Snapshot readEmbedded(Transaction &t)
{
    Snapshot snapshot;
    snapshot.read = add(snapshot,
                        t.select(QStringLiteral("SELECT '触发器' AS kind, name AS key, name || '（' || tbl_name || '）' AS name,"
                                                " sql AS detail FROM sqlite_master WHERE type = 'trigger'")),
                        t);
    return snapshot;
}

} // namespace

Snapshot read(Transaction &t)
{
    switch (t.dialect().backend()) {
    case Dialect::Backend::Postgres: return readServer(t);
    case Dialect::Backend::Sqlite: return readEmbedded(t);
    case Dialect::Backend::SqlServer: break;
    }
    Snapshot none;
    none.read = true;
    return none;
}

QStringList differences(const Snapshot &before, const Snapshot &after)
{
    QStringList lines;
    for (auto was = before.objects.cbegin(); was != before.objects.cend(); ++was) {
        const auto now = after.objects.constFind(was.key());
        if (now == after.objects.cend()) {
            if (was->kind != kRelation)
                lines << QStringLiteral("删除%1 %2").arg(was->kind, was->name);
        } else if (now->detail != was->detail) {
            const QString kind = was->kind == kRelation ? QStringLiteral("表的权限、所有者或模式") : was->kind;
            lines << QStringLiteral("修改%1 %2").arg(kind, was->name);
        }
    }
    for (auto now = after.objects.cbegin(); now != after.objects.cend(); ++now) {
        if (now->kind != kRelation && !before.objects.contains(now.key()))
            lines << QStringLiteral("新增%1 %2").arg(now->kind, now->name);
    }
    return lines;
}

bool keepSequencesAhead(Transaction &t)
{
    if (t.dialect().backend() != Dialect::Backend::Postgres)
        return true;
    // One round trip; the server's own functions and operators alone.
    return t.execute(QStringLiteral(R"(DO $$
DECLARE
    key record;
BEGIN
    PERFORM pg_catalog.set_config('search_path', 'pg_catalog', true);
    FOR key IN
        SELECT s.oid::regclass AS sequence, c.oid::regclass AS owner, a.attname AS column_name
        FROM pg_depend d
        JOIN pg_class s ON s.oid = d.objid AND s.relkind = 'S'
        JOIN pg_class c ON c.oid = d.refobjid
        JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum = d.refobjsubid
        WHERE d.classid = 'pg_class'::regclass AND d.refclassid = 'pg_class'::regclass AND d.deptype IN ('a', 'i')
          AND c.relnamespace = 'public'::regnamespace
    LOOP
        EXECUTE format('SELECT pg_catalog.setval(%L, m.largest) FROM (SELECT pg_catalog.max(%I)::bigint AS largest FROM %s) m,'
                       ' %s q, pg_sequence p WHERE p.seqrelid = %L::regclass AND m.largest IS NOT NULL'
                       ' AND (CASE WHEN q.is_called THEN q.last_value + p.seqincrement ELSE q.last_value END) <= m.largest',
                       key.sequence, key.column_name, key.owner, key.sequence, key.sequence);
    END LOOP;
END
$$)"))
        && t.commit();
}

} // namespace program_objects
