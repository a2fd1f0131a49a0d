/*
 * Runs a test database through the schema upgrade and checks what comes out: version rows, tables
 * and columns, first rows, unique keys and column widths. Tests that pass false to TestDatabase
 * start at version 0 and call schema::upgrade themselves; the others expect the schema to be in
 * place once REQUIRE_DATABASE is passed. SQL runs through the Transaction from sqlca(), whose
 * sqlcode and sqlerrtext tell how the last statement went. Two tests need no database: they hand
 * statements to the table reader and compare what it read and what it left unread.
 */
#include "platform/text.h"
#include "schema/migrations.h"
#include "schema/operator_views.h"
#include "schema/program_tables.h"
#include "test_database.h"

#include <QTest>

// Qt Test runs the private slots as tests, and a slot ending in _data fills the table of rows for
// the slot of the same name. The class has no fields and each test that needs a database builds
// its own, so no test may count on rows another one left behind.
class SchemaTest : public QObject {
    Q_OBJECT
private slots:
    // An empty database gets the whole schema and its first rows; running again changes nothing.
    void upgradesAnEmptyDatabaseOnce()
    {
        // With false the schema is not made, which is why version 0 is expected below and the
        // first upgrade has work to do.
        TestDatabase database(false);
        REQUIRE_DATABASE(database);
        Transaction &t = database.sqlca();
        QCOMPARE(schema::installedVersion(t), 0);
        QString error;
        QVERIFY2(schema::upgrade(t, &error), qPrintable(error));
        QCOMPARE(schema::installedVersion(t), schema::latestVersion());
        // The second run must succeed without recording anything: the count below wants one row
        // per version. With three versions, a run that recorded them again would leave six rows.
        QVERIFY2(schema::upgrade(t, &error), qPrintable(error));
        QCOMPARE(database.scalar(QStringLiteral("SELECT COUNT(*) FROM db_schema_version")).toInt(), schema::versions().size());
        // settingsRowsOfANewDatabase looks at nine of these rows, numbers 1 to 8 and 10, so this
        // count is what notices a row too many or too few.
        QCOMPARE(database.scalar(QStringLiteral("SELECT COUNT(*) FROM 系统设置表")).toInt(), 10);
        // The upgrade must hand the connection back with nothing open, or the caller's next commit
        // or rollback would also decide over the upgrade's work.
        QVERIFY(!t.inTransaction());
    }

    // The program's tables, as read from its versions, are the tables and columns a new database
    // has (the embedded database's own tables, sqlite_*, and a full-text index's shadows aside;
    // the table of the operator's views kept aside is made by the upgrade that first needs it).
    void programTablesAreWhatTheVersionsMake()
    {
        TestDatabase database;
        REQUIRE_DATABASE(database);
        // Two catalogues are known here: PostgreSQL's, and for any other backend name SQLite's. A
        // further backend needs its own query, giving the same two columns, tbl and col.
        const bool server = TestDatabase::backend() == QLatin1String("postgres");
        // In PostgreSQL, attnum > 0 leaves out system columns such as ctid, and attisdropped
        // leaves out dropped columns, which stay listed in pg_attribute. In the SQLite patterns
        // the underscore is escaped because a bare one matches any character: x_trigram_data is
        // left out, while x_trigram itself is kept.
        const QString read = server ? QStringLiteral("SELECT c.relname AS tbl, a.attname AS col FROM pg_class c"
                                                     " JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped"
                                                     " WHERE c.relkind = 'r' AND c.relnamespace = 'public'::regnamespace")
                                    : QStringLiteral("SELECT m.name AS tbl, c.name AS col FROM sqlite_master m"
                                                     " JOIN pragma_table_info(m.name) c WHERE m.type = 'table'"
                                                     " AND m.name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"
                                                     " AND m.name NOT LIKE '%trigram\\_%' ESCAPE '\\'");
        Transaction &t = database.sqlca();
        schema::ProgramTables made;
        // The read gives one row per column, so a table's set is created at its first column and
        // grows from there. Both names are put in lower case, and the sets from programTables()
        // must be in lower case too for the comparison to hold.
        for (const Row &row : t.select(read))
            made[row.text(QStringLiteral("tbl")).toLower()].insert(row.text(QStringLiteral("col")).toLower());
        // A failed read would otherwise look like a database without tables. The check has to come
        // before t runs another statement, since sqlcode speaks of the last one.
        QVERIFY2(t.sqlcode == 0, qPrintable(t.sqlerrtext));
        const schema::ProgramTables &versions = schema::programTables(t.dialect().backend());
        QStringList differ;
        // This pass finds tables the versions do not know, for which value() gives an empty set,
        // and tables whose columns differ in either direction. If the database has x(a,b) and the
        // versions have x(a), x is listed here.
        for (auto table = made.cbegin(); table != made.cend(); ++table) {
            if (versions.value(table.key()) != *table)
                differ << table.key();
        }
        // Only tables missing from the database are left to find, so a table whose columns differ
        // is not listed twice. The views-aside table may be absent, but if it is present the first
        // pass compares it like the others.
        for (auto table = versions.cbegin(); table != versions.cend(); ++table) {
            if (!made.contains(table.key()) && table.key() != schema::kViewsAsideTable)
                differ << table.key();
        }
        QVERIFY2(differ.isEmpty(), qPrintable(differ.join(QLatin1String(", "))));
        // Two empty maps would also show no difference. Naming one known column proves that the
        // versions were really read, and that a table name in Chinese characters survives the
        // reading.
        QVERIFY(versions.value(QStringLiteral("期内发生明细表")).contains(QStringLiteral("zdh")));
    }

    // Each form of table statement, read after t (a, b) and u (c) are made: the tables it leaves,
    // or unread with the tables left as they were.
    void tablesAreReadFromEachForm_data()
    {
        QTest::addColumn<Dialect::Backend>("backend");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<bool>("read");
        QTest::addColumn<QString>("tables");
        const auto sqlite = Dialect::Backend::Sqlite;
        const auto postgres = Dialect::Backend::Postgres;
        // The expected text lists tables in sorted order, separated by a space, each with its
        // sorted columns in brackets. Write new rows in that form, whatever order the statement
        // uses.
        const auto read = [](const char *name, Dialect::Backend backend, const char *statement, const char *tables) {
            QTest::newRow(name) << backend << QString::fromUtf8(statement) << true << QString::fromUtf8(tables);
        };
        // An unread statement must leave no trace, so the expected tables are always the two made
        // beforehand. A reader that applied half a statement before giving up would fail here.
        const auto unread = [](const char *name, Dialect::Backend backend, const char *statement) {
            QTest::newRow(name) << backend << QString::fromUtf8(statement) << false << QStringLiteral("t(a,b) u(c)");
        };
        // The same word is a column or a constraint depending on what follows it: a type makes it
        // a column, while USING or a bracket makes it a constraint. Of the four items only the
        // first is a column, so v has just exclude.
        read("a column named exclude", postgres,
             "CREATE TABLE v (exclude INTEGER, EXCLUDE USING gist (exclude WITH =), EXCLUDE (exclude WITH <>),"
             " CONSTRAINT k PRIMARY KEY (exclude))",
             "t(a,b) u(c) v(exclude)");
        read("clauses after the columns", sqlite, "CREATE TABLE v (x INTEGER PRIMARY KEY) WITHOUT ROWID;", "t(a,b) u(c) v(x)");
        // The table t exists already, so the statement is read but changes nothing: t keeps a and
        // b, and z does not appear.
        read("create if not exists of a made table", sqlite, "CREATE TABLE IF NOT EXISTS t (z INTEGER)", "t(a,b) u(c)");
        // No table is left, so the joined description is the empty text.
        read("drop of two tables", sqlite, "DROP TABLE t, u;", "");
        // IF EXISTS excuses the missing table and t is still dropped. Without it, as in "drop of
        // no table" below, the statement counts as unread and t stays.
        read("drop if exists", postgres, "DROP TABLE IF EXISTS gone, t CASCADE", "u(c)");
        // Starting from a and b, the first action adds a column called exclude, the second adds a
        // constraint and no column, and the third drops b although the word COLUMN is left out.
        // That leaves a and exclude.
        read("add and drop", postgres,
             "ALTER TABLE ONLY t ADD COLUMN IF NOT EXISTS exclude INTEGER, ADD EXCLUDE USING gist (a WITH =), DROP b CASCADE",
             "t(a,exclude) u(c)");
        read("column renamed", sqlite, "ALTER TABLE t RENAME COLUMN b TO d", "t(a,d) u(c)");
        read("table renamed", sqlite, "ALTER TABLE t RENAME TO w;", "u(c) w(a,b)");
        read("alter if exists of no table", postgres, "ALTER TABLE IF EXISTS gone ADD x INTEGER", "t(a,b) u(c)");
        // PostgreSQL folds unquoted names to lower case but keeps quoted ones as written, so "Y"
        // and y can be two different columns. The reader is expected to refuse quoted names in
        // each quoting style rather than match them wrongly.
        unread("quoted name", postgres, "CREATE TABLE \"v\" (x INTEGER)");
        unread("backquoted name", sqlite, "CREATE TABLE `v` (x INTEGER)");
        unread("bracketed name", sqlite, "CREATE TABLE [v] (x INTEGER)");
        unread("name with its schema", postgres, "CREATE TABLE public.v (x INTEGER)");
        // From here to "inherits", the table's columns come wholly or partly from somewhere other
        // than its own column list, so a set taken from the list could be incomplete.
        unread("like", postgres, "CREATE TABLE v (LIKE t)");
        unread("as", sqlite, "CREATE TABLE v AS SELECT * FROM t");
        // The list names one column but the query gives two, so the table would have a second
        // column that the list does not show.
        unread("columns as", postgres, "CREATE TABLE v (x) AS SELECT 1, 2");
        unread("of a type", postgres, "CREATE TABLE v OF pair");
        unread("partition of", postgres, "CREATE TABLE v PARTITION OF t FOR VALUES IN (1)");
        unread("inherits", postgres, "CREATE TABLE v (x INTEGER) INHERITS (t)");
        unread("quoted column", postgres, "CREATE TABLE v (x INTEGER, \"Y\" INTEGER)");
        unread("virtual table", sqlite, "CREATE VIRTUAL TABLE v USING fts5(x)");
        unread("foreign table", postgres, "CREATE FOREIGN TABLE v (x INTEGER) SERVER elsewhere");
        unread("alter of a quoted name", postgres, "ALTER TABLE \"t\" ADD COLUMN x INTEGER");
        unread("alter of a name with its schema", postgres, "ALTER TABLE public.t ADD COLUMN x INTEGER");
        unread("added column bracketed", sqlite, "ALTER TABLE t ADD COLUMN [x] INTEGER");
        unread("column renamed quoted", postgres, "ALTER TABLE t RENAME COLUMN a TO \"X\"");
        unread("table renamed quoted", postgres, "ALTER TABLE t RENAME TO \"W\"");
        // The added column could be read on its own, but one unreadable action makes the whole
        // statement unread, so x must not be kept.
        unread("another action after an add", postgres, "ALTER TABLE t ADD x INTEGER, INHERIT u");
        unread("set schema", postgres, "ALTER TABLE t SET SCHEMA archive");
        unread("alter of no table", sqlite, "ALTER TABLE gone ADD x INTEGER");
        unread("drop of a name with its schema", postgres, "DROP TABLE public.t");
        unread("drop of a quoted name", sqlite, "DROP TABLE \"t\"");
        unread("drop of no table", postgres, "DROP TABLE t, gone");
    }
    void tablesAreReadFromEachForm()
    {
        QFETCH(Dialect::Backend, backend);
        QFETCH(QString, statement);
        QFETCH(bool, read);
        QFETCH(QString, tables);
        // The two CREATE statements go first so that the statement under test has tables to
        // change; the result is the state after all three.
        const schema::ReadTables result = schema::readTables(
            {QStringLiteral("CREATE TABLE t (a INTEGER, b TEXT)"), QStringLiteral("CREATE TABLE u (c INTEGER)"), statement}, backend);
        // The unread list holds the statement's exact text, closing semicolon included. Comparing
        // the whole list also proves that the two CREATE statements were read.
        QCOMPARE(result.unread, read ? QStringList() : QStringList{statement});
        QStringList described;
        for (auto table = result.tables.cbegin(); table != result.tables.cend(); ++table) {
            // The columns are sorted because the order in which the reader's container gives them
            // is not relied on. A table t holding b and a is described as t(a,b).
            QStringList columns(table->cbegin(), table->cend());
            columns.sort();
            described << table.key() + QLatin1Char('(') + columns.join(QLatin1Char(',')) + QLatin1Char(')');
        }
        described.sort();
        QCOMPARE(described.join(QLatin1Char(' ')), tables);
    }

    // Every server's versions read whole: programTables() stops the program otherwise.
    void theVersionsLeaveNothingUnread()
    {
        // This reads only the versions' statements and opens no connection, so all three servers
        // are covered whichever backend the tests run on. It uses readProgramTables(), which
        // returns the unread statements so that they can be shown.
        for (const Dialect::Backend backend : {Dialect::Backend::Sqlite, Dialect::Backend::Postgres, Dialect::Backend::SqlServer}) {
            const QStringList unread = schema::readProgramTables(backend).unread;
            QVERIFY2(unread.isEmpty(), qPrintable(Dialect(backend).name() + QLatin1String(": ") + unread.join(QLatin1String("\n"))));
        }
    }

    // A new server database keeps the time zone of the session that made it, and every later
    // session reads that zone, whatever the database's default says by then.
    void aServerDatabaseKeepsTheZoneItWasMadeIn()
    {
        TestDatabase database(false);
        REQUIRE_DATABASE(database);
        if (TestDatabase::backend() != QLatin1String("postgres"))
            QSKIP("the server's session");
        const ConnectionSpec target = database.connectionSpec();
        const QString zone = QStringLiteral("SELECT pg_catalog.current_setting('TimeZone') AS zone");
        // PostgreSQL applies a database's default to sessions opened afterwards, not to those
        // already open, so it must be committed before the session under test connects. The lambda
        // returns a bool because a failing QVERIFY inside it would leave only the lambda, not the
        // test.
        const auto setDefault = [&](const QString &value) {
            Transaction &owner = database.sqlca();
            return owner.execute(QStringLiteral("ALTER DATABASE \"%1\" SET TimeZone = '%2'").arg(target.database, value)) && owner.commit();
        };
        QVERIFY(setDefault(QStringLiteral("Asia/Kathmandu")));
        {
            // This connection is opened after the default became Asia/Kathmandu, so it starts in
            // that zone, and the upgrade it runs has that zone to keep. It lives only in this
            // block; the later checks read through database instead.
            Transaction first(QStringLiteral("first pc"));
            QVERIFY2(first.connect(target), qPrintable(first.sqlerrtext));
            QCOMPARE(first.selectOne(zone)->text(QStringLiteral("zone")), QStringLiteral("Asia/Kathmandu"));
            QString error;
            QVERIFY2(schema::upgrade(first, &error), qPrintable(error));
        }
        // The default now differs from the zone kept at the upgrade. A session that simply
        // followed the default would read America/Lima and fail the next check.
        QVERIFY(setDefault(QStringLiteral("America/Lima")));
        QCOMPARE(database.scalar(zone).toString(), QStringLiteral("Asia/Kathmandu"));
        QCOMPARE(database.scalar(QStringLiteral("SELECT value FROM db_session_settings WHERE name = 'TimeZone'")).toString(),
                 QStringLiteral("Asia/Kathmandu"));
    }

    void everySharedTableExists_data()
    {
        QTest::addColumn<QString>("table");
        // Each name is both the row's tag and its value, so a failure names the missing table. A
        // new shared table needs only its name added here.
        for (const char *name : {"客人信息表", "客房客人入住表", "入住临时表", "客房客人入住历史表", "客房客人入住表备份",
                                 "客房信息表", "客房规格表", "房间楼层表", "操作员工表", "权限等级表", "系统设置表",
                                 "jd_jfgz", "jd_zdjbfgz", "jd_zdxsgz", "u_xfxmb", "u_syd", "附加费用表", "杂费详单表",
                                 "u_dhfqd", "u_cyfqd", "u_zbyb", "期内发生明细表", "交缴接表", "u_zdszb", "员工登录表",
                                 "jd_yjb", "jd_yhjz", "签单结账表", "签单部门表", "u_xydwb", "xy_hygl", "xy_hyxf",
                                 "u_vipkh", "u_kcb", "酒店信息表", "jd_mdmc", "jd_gffb", "jd_gffzb", "xy_hysz",
                                 "xy_hysz_hyzc", "u_krhx", "物品寄存表", "jd_krtz", "xy_yesno", "jd_gzmxb"})
            QTest::newRow(name) << QString::fromUtf8(name);
    }
    void everySharedTableExists()
    {
        QFETCH(QString, table);
        TestDatabase database;
        REQUIRE_DATABASE(database);
        Transaction &t = database.sqlca();
        // A table name cannot be bound as a parameter, so it is joined into the text; the names
        // come from the fixed list above.
        t.select(QStringLiteral("SELECT * FROM ") + table);
        // An empty table is fine, as many are in a new database. Only -1 fails, the code that
        // keysRefuseDuplicates expects after a refused insert.
        QVERIFY2(t.sqlcode != -1, qPrintable(t.sqlerrtext));
    }

    void settingsRowsOfANewDatabase_data()
    {
        QTest::addColumn<int>("number");
        // A QVariant is used so that a row can expect NULL, written QVariant(), as distinct from
        // 0: row 1 expects NULL and row 3 expects 0.
        QTest::addColumn<QVariant>("integer");
        QTest::addColumn<QString>("shortText");
        QTest::addColumn<QString>("longText");
        QTest::newRow("1 hotel") << 1 << QVariant() << "" << "";
        QTest::newRow("2 duty") << 2 << QVariant(5) << "" << "系统管理员";
        QTest::newRow("3 first use") << 3 << QVariant(0) << "标准价" << "标准入住";
        QTest::newRow("4") << 4 << QVariant(0) << "会员价" << "会员入住";
        QTest::newRow("5") << 5 << QVariant(0) << "团体价" << "团体入住";
        QTest::newRow("6") << 6 << QVariant(0) << "钟点价" << "钟点入住";
        QTest::newRow("7") << 7 << QVariant(0) << "包月价" << "包月入住";
        QTest::newRow("8") << 8 << QVariant() << "" << "";
        QTest::newRow("10") << 10 << QVariant() << "" << "";
    }
    void settingsRowsOfANewDatabase()
    {
        QFETCH(int, number);
        QFETCH(QVariant, integer);
        QFETCH(QString, shortText);
        QFETCH(QString, longText);
        TestDatabase database;
        REQUIRE_DATABASE(database);
        Transaction &t = database.sqlca();
        const auto row = t.selectOne(QStringLiteral("SELECT 整型值, 字串值30, 字串值200, 金币值, 时间值 FROM 系统设置表 WHERE 编号 = ?"), {number});
        QVERIFY(row);
        // Nullness is compared first, in both directions, and the number only where one is
        // expected. A NULL in row 3 or a 0 in row 1 therefore fails here.
        QCOMPARE(row->isNull(QStringLiteral("整型值")), integer.isNull());
        if (!integer.isNull())
            QCOMPARE(row->integer(QStringLiteral("整型值")), integer.toInt());
        QCOMPARE(row->text(QStringLiteral("字串值30")), shortText);
        QCOMPARE(row->text(QStringLiteral("字串值200")), longText);
        if (number >= 2 && number <= 7)
            QCOMPARE(row->money(QStringLiteral("金币值")), Money());
        // The first use sets row 3's date; row 6's empty housekeeping time means 06:00.
        if (number == 3 || number == 6)
            QVERIFY(row->isNull(QStringLiteral("时间值")));
        // Only a valid time is asked for in row 2, not a particular one, whereas row 3 must still
        // be NULL.
        if (number == 2)
            QVERIFY(row->dateTime(QStringLiteral("时间值")).isValid());
    }

    void firstRowsOfANewDatabase()
    {
        TestDatabase database;
        REQUIRE_DATABASE(database);
        Transaction &t = database.sqlca();

        const auto terminals = t.select(QStringLiteral("SELECT zdh, zc FROM u_zdszb"));
        // A failed QCOMPARE leaves the test at once, so first() below is not called on an empty
        // list. The same order is kept for the other reads that use first().
        QCOMPARE(terminals.size(), 1);
        QCOMPARE(terminals.first().text(QStringLiteral("zdh")), QStringLiteral("总台一号机"));
        QCOMPARE(terminals.first().text(QStringLiteral("zc")), QStringLiteral("否"));

        const auto rule = t.select(QStringLiteral("SELECT gffgz FROM jd_jfgz"));
        QCOMPARE(rule.size(), 1);
        QCOMPARE(rule.first().integer(QStringLiteral("gffgz")), 1);

        const auto level = t.selectOne(QStringLiteral("SELECT * FROM 权限等级表 WHERE 等级名称 = '系统管理员'"));
        QVERIFY(level);
        // The level's flag columns are numbered from 1 to 18, and the first operator's level must
        // have each of them set. The operator read below has to belong to this same level.
        for (int flag = 1; flag <= 18; ++flag)
            QCOMPARE(level->integer(QStringLiteral("权限位%1").arg(flag)), 1);

        const auto operators = t.select(QStringLiteral("SELECT 姓名, 密码, 禁止登录, 等级名称 FROM 操作员工表"));
        QCOMPARE(operators.size(), 1);
        const Row &admin = operators.first();
        QCOMPARE(admin.text(QStringLiteral("姓名")), QStringLiteral("系统管理员"));
        QCOMPARE(admin.text(QStringLiteral("等级名称")), QStringLiteral("系统管理员"));
        QCOMPARE(admin.integer(QStringLiteral("禁止登录")), 0);
        // No password ships: nothing typed matches until the first use sets one.
        for (const QString &typed : {QString(), QStringLiteral("admin"), QStringLiteral("系统管理员")})
            QVERIFY(!text::passwordMatches(admin.text(QStringLiteral("密码")), typed));

        const auto cashPoint = t.selectOne(QStringLiteral("SELECT syd FROM u_syd WHERE bh = '000'"));
        QVERIFY(cashPoint);
        QCOMPARE(cashPoint->text(QStringLiteral("syd")), QStringLiteral("前台杂费"));

        // Card payments ask for the card's password until the hotel says otherwise.
        const auto cardOption = t.select(QStringLiteral("SELECT cardyesno FROM xy_yesno"));
        QCOMPARE(cardOption.size(), 1);
        QCOMPARE(cardOption.first().text(QStringLiteral("cardyesno")), QStringLiteral("需要"));

        // Nothing else ships: no rooms, guests, stays or shift rows.
        for (const char *table : {"客房信息表", "客人信息表", "客房客人入住表", "u_zbyb", "员工登录表"})
            QCOMPARE(database.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromUtf8(table)).toInt(), 0);
    }

    void keysRefuseDuplicates_data()
    {
        QTest::addColumn<QString>("insert");
        // The first three rows repeat a key that a new database already holds, so a single insert
        // is enough to collide.
        QTest::newRow("terminal name") << "INSERT INTO u_zdszb (zdh, zc) VALUES ('总台一号机', '否')";
        QTest::newRow("operator") << "INSERT INTO 操作员工表 (姓名, 等级名称) VALUES ('系统管理员', '系统管理员')";
        QTest::newRow("settings row") << "INSERT INTO 系统设置表 (编号) VALUES (1)";
        // No stay ships with a new database, so the statement has to bring both rows itself, and
        // the second collides with the first.
        QTest::newRow("guest and room of a stay")
            << "INSERT INTO 客房客人入住表 (房间名称, 客人编号) VALUES ('101', '26-12-17001'), ('101', '26-12-17001')";
        // The two amounts differ, 100 and 50, so the refusal must come from guest and room and not
        // from two wholly equal rows.
        QTest::newRow("guest and room of the posted room fees")
            << "INSERT INTO jd_gffzb (krbh, fjh, zff, gfcs) VALUES ('26-12-17001', '101', 100, 1), ('26-12-17001', '101', 50, 1)";
    }
    void keysRefuseDuplicates()
    {
        QFETCH(QString, insert);
        TestDatabase database;
        REQUIRE_DATABASE(database);
        Transaction &t = database.sqlca();
        QVERIFY(!t.execute(insert));
        QCOMPARE(t.sqlcode, -1);
        // After a failed statement PostgreSQL accepts nothing more in the transaction until it is
        // rolled back.
        t.rollback();
    }

    // A guest has at most one open charge row (结账 = 0) per room; settled rows and other rooms
    // or guests are not limited.
    void oneOpenChargeRowPerGuestAndRoom_data()
    {
        QTest::addColumn<QString>("secondGuest");
        QTest::addColumn<QString>("secondRoom");
        QTest::addColumn<int>("firstSettled");
        QTest::addColumn<int>("secondSettled");
        QTest::addColumn<bool>("refused");
        QTest::newRow("second open row") << "26-12-18001" << "101" << 0 << 0 << true;
        // Only two rows that are both open, for the same guest and room, may collide. Each row
        // from here on changes one thing, or settles both charges, and must be accepted.
        QTest::newRow("open beside settled") << "26-12-18001" << "101" << 1 << 0 << false;
        QTest::newRow("settled beside open") << "26-12-18001" << "101" << 0 << 1 << false;
        QTest::newRow("two settled") << "26-12-18001" << "101" << 1 << 1 << false;
        QTest::newRow("open in another room") << "26-12-18001" << "102" << 0 << 0 << false;
        QTest::newRow("another guest's open row") << "26-12-18002" << "101" << 0 << 0 << false;
    }
    void oneOpenChargeRowPerGuestAndRoom()
    {
        QFETCH(QString, secondGuest);
        QFETCH(QString, secondRoom);
        QFETCH(int, firstSettled);
        QFETCH(int, secondSettled);
        QFETCH(bool, refused);
        TestDatabase database;
        REQUIRE_DATABASE(database);
        Transaction &t = database.sqlca();
        const QString insert = QStringLiteral("INSERT INTO 附加费用表 (房间名称, 客人编号, 电话费, 餐饮费, 杂费, 结账) VALUES (?, ?, 0, 0, 0, ?)");
        QVERIFY2(t.execute(insert, {QStringLiteral("101"), QStringLiteral("26-12-18001"), firstSettled}), qPrintable(t.sqlerrtext));
        // The first row is committed on its own so that undoing a refused second one cannot take
        // it along. Without this commit, the rollback would leave 0 rows instead of 1.
        QVERIFY(t.commit());
        QCOMPARE(t.execute(insert, {secondRoom, secondGuest, secondSettled}), !refused);
        QVERIFY(refused ? t.rollback() : t.commit());
        // A refused insert is rolled back and leaves the first row alone, so 1; an accepted one is
        // committed beside it, so 2.
        QCOMPARE(database.scalar(QStringLiteral("SELECT COUNT(*) FROM 附加费用表")).toInt(), refused ? 1 : 2);
    }

    // A guest number is 11 characters today and its columns take at least 16 everywhere.
    void guestNumberColumnsAreWideEnough()
    {
        TestDatabase database;
        REQUIRE_DATABASE(database);
        Transaction &t = database.sqlca();
        // The 11 characters of a real guest number and 5 more make exactly 16, the least width
        // that the columns must take.
        const QString number = QStringLiteral("26-12-17001abcde");  // 16 characters
        // PostgreSQL refuses a text longer than its column, while SQLite does not enforce a
        // declared length, so a column that is too narrow shows up only on a server.
        QVERIFY2(t.execute(QStringLiteral("INSERT INTO 客人信息表 (客人编号, 姓名) VALUES (?, '张三')"), {number}), qPrintable(t.sqlerrtext));
        QVERIFY2(t.execute(QStringLiteral("INSERT INTO 客房客人入住表 (房间名称, 客人编号) VALUES ('101', ?)"), {number}), qPrintable(t.sqlerrtext));
        QVERIFY2(t.execute(QStringLiteral("INSERT INTO 期内发生明细表 (客人编号) VALUES (?)"), {number}), qPrintable(t.sqlerrtext));
        for (const char *insert : {"INSERT INTO jd_gffb (krbh) VALUES (?)", "INSERT INTO jd_gffzb (krbh, fjh) VALUES (?, '101')",
                                   "INSERT INTO u_krhx (krbh) VALUES (?)"})
            QVERIFY2(t.execute(QString::fromUtf8(insert), {number}), qPrintable(t.sqlerrtext));
        QVERIFY2(t.execute(QStringLiteral("INSERT INTO 附加费用表 (房间名称, 客人编号, 电话费, 餐饮费, 杂费, 结账) VALUES ('101', ?, 0, 0, 0, 0)"), {number}),
                 qPrintable(t.sqlerrtext));
        QVERIFY(t.commit());
    }
};

// The guiless main creates a QCoreApplication, so the tests run without a display. The moc file is
// included after the class because Q_OBJECT stands in a source file, and the generated code needs
// the full class before it.
QTEST_GUILESS_MAIN(SchemaTest)
#include "tst_schema.moc"
