/*
 * Runs schema upgrades on real test databases and checks what they do to the data. A typical test
 * brings a fresh TestDatabase to the version before the one of interest, adds and commits rows or
 * views, upgrades, and compares what is there afterwards. Some use the program's own versions,
 * others a made-up guest book in a VersionFolder, where files can be broken on purpose.
 * upgradeKeepsRows is the shared path for the real versions and is tested itself. Results are
 * often read through a second connection, which sees only what was committed.
 */
#include "hotel/stored_value.h"
#include "platform/text.h"
#include "schema/migrations.h"
#include "test_database.h"
#include "test_server.h"
#include "version_folder.h"

#include <QFileInfo>
#include <QMap>
#include <QScopeGuard>
#include <QTest>
#include <QThread>

namespace {

// Lists the tables alone, without views, so that an operator's view is never counted as a table.
// On PostgreSQL only the current schema is read; the other branch asks SQLite's catalog and leaves
// out the tables SQLite keeps for itself.
QStringList tablesOf(Transaction &t)
{
    const QString query = t.dialect().backend() == Dialect::Backend::Postgres
        ? QStringLiteral("SELECT table_name FROM information_schema.tables "
                         "WHERE table_schema = current_schema() AND table_type = 'BASE TABLE'")
        : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'");
    QStringList names;
    for (const Row &row : t.select(query))
        names.append(row.value(0).toString());
    return names;
}

QMap<QString, qint64> rowCounts(Transaction &t)
{
    QMap<QString, qint64> counts;
    for (const QString &table : tablesOf(t)) {
        // The name is quoted because table names may hold characters or capitals that a server
        // would otherwise fold or refuse.
        const auto row = t.selectOne(QStringLiteral("SELECT COUNT(*) AS n FROM \"%1\"").arg(table));
        // A count that gives no row is noted as -1. On the side after the upgrade this is below
        // any real count, so the table is reported and not skipped.
        counts.insert(table, row ? row->integer(QStringLiteral("n")) : -1);
    }
    return counts;
}

bool tableExists(Transaction &t, const QString &table)
{
    return t.selectOne(t.dialect().tableExistsQuery(), {table}).has_value();
}

QString rowsFileName(int version)
{
    // Pads the number to four digits: version 6 gives `v0006.sql`.
    return QStringLiteral("v%1.sql").arg(version, 4, 10, QLatin1Char('0'));
}

// Brings the database to version `number - 1`, fills it from `rowsFolder`/vNNNN.sql, upgrades to
// `number` and tells what went wrong: a missing rows file, a failed step, or a table that lost rows.
QString upgradeKeepsRows(Transaction &t, const QList<schema::Version> &versions, int number, const QString &rowsFolder)
{
    QList<schema::Version> before;
    for (const auto &version : versions) {
        if (version.number < number)
            before.append(version);
    }
    const QString rowsFile = rowsFolder + QLatin1Char('/') + rowsFileName(number);
    // Looked for before the database is touched, so a new version without its rows file is refused
    // at once, with the path to write.
    if (!QFileInfo::exists(rowsFile))
        return QStringLiteral("no rows file: write %1 with rows for the tables of version %2").arg(rowsFile).arg(number - 1);
    QString error;
    if (!schema::upgrade(t, before, &error))
        return QStringLiteral("upgrade to version %1: %2").arg(number - 1).arg(error);
    const QStringList rows = schema::statementsOf(rowsFile, t.dialect(), &error);
    // The error decides and not the list, which may be empty for this server without anything
    // being wrong.
    if (!error.isEmpty())
        return error;
    for (const QString &statement : rows) {
        if (!t.execute(statement)) {
            // The message is put together before the rollback, so that it holds the text of the
            // statement that failed whatever the rollback does to sqlerrtext.
            const QString problem = QStringLiteral("%1: %2").arg(rowsFileName(number), t.sqlerrtext);
            t.rollback();
            return problem;
        }
    }
    // The rows have to be committed before the upgrade: they stand for data that was in the
    // database long before, and must not hang on the transaction of the version under test.
    if (!t.commit())
        return QStringLiteral("commit of the rows: ") + t.sqlerrtext;

    const auto countsBefore = rowCounts(t);
    // Gets the full list, so the run does not stop at `number` but goes on to the last version.
    // With versions 1 to 3 and `number` 2, the database goes from 1 to 3, and version 3 has to
    // keep the rows as well.
    if (!schema::upgrade(t, versions, &error))
        return QStringLiteral("upgrade to version %1: %2").arg(number).arg(error);
    if (schema::installedVersion(t) != versions.last().number)
        return QStringLiteral("the database is at version %1 after the upgrade").arg(schema::installedVersion(t));
    const auto countsAfter = rowCounts(t);
    QStringList problems;
    // Goes by the tables that were there before: a new table is no problem, nor is one that gained
    // rows, since a version may add rows of its own. Only the number of rows is compared, so
    // changed values need tests of their own.
    for (auto it = countsBefore.cbegin(); it != countsBefore.cend(); ++it) {
        if (!countsAfter.contains(it.key()))
            problems << QStringLiteral("%1 is gone").arg(it.key());
        else if (countsAfter.value(it.key()) < it.value())
            problems << QStringLiteral("%1: %2 rows before the upgrade, %3 after").arg(it.key()).arg(it.value()).arg(countsAfter.value(it.key()));
    }
    return problems.join(QLatin1Char('\n'));
}

// Two versions of a made-up guest book.
void writeGuestBook(VersionFolder &folder)
{
    // Version 1 makes the table with the name 'first', version 2 adds 'second'. The names thus
    // show which versions ran, and how often, as the column does not refuse duplicates. Tests that
    // need another version 2 write over its file `v0002_01_more.sql`.
    folder.write(QStringLiteral("v0001.txt"), QStringLiteral("guest book\n"))
        .write(QStringLiteral("v0001_01_book.sql"), QStringLiteral("CREATE TABLE book (name VARCHAR(20))\nGO\n"
                                                                   "INSERT INTO book (name) VALUES ('first')\nGO\n"))
        .write(QStringLiteral("v0002.txt"), QStringLiteral("second guest\n"))
        .write(QStringLiteral("v0002_01_more.sql"), QStringLiteral("INSERT INTO book (name) VALUES ('second')\nGO\n"));
}

// The names in the book, read on a connection of its own: what another PC sees.
QStringList namesInBook(const TestDatabase &database)
{
    Transaction reader(QStringLiteral("book reader"));
    if (!reader.connect(database.connectionSpec()))
        return {QStringLiteral("<no connection: %1>").arg(reader.sqlerrtext)};
    QStringList names;
    for (const Row &row : reader.select(QStringLiteral("SELECT name FROM book ORDER BY name")))
        names.append(row.text(QStringLiteral("name")));
    return names;
}

// The version that widens the points columns (u_vipkh.ljjf among them) from INTEGER to BIGINT.
const int kWidePoints = 20;

// The program's versions before `number`.
QList<schema::Version> versionsBefore(int number)
{
    QList<schema::Version> before;
    for (const auto &version : schema::versions()) {
        if (version.number < number)
            before.append(version);
    }
    return before;
}

// True for PostgreSQL only. The tests of operators' views ask this first and are skipped on the
// embedded database.
bool onServer()
{
    return TestDatabase::backend() == QLatin1String("postgres");
}

// Runs each statement; the first failure, or empty.
QString runAll(Transaction &t, const QStringList &statements)
{
    // All statements share one transaction, committed at the end. After a failure the function
    // returns without commit or rollback; its callers check the text and end the test there.
    for (const QString &statement : statements) {
        if (!t.execute(statement))
            return statement + QStringLiteral(": ") + t.sqlerrtext;
    }
    return t.commit() ? QString() : QStringLiteral("commit: ") + t.sqlerrtext;
}

// The relations named probe… of every schema as the catalog describes them: kind, definition,
// owner, options, data, rights and comment; each column's rights and comment; each index with its
// comment.
QStringList probeRelations(Transaction &t)
{
    QStringList described;
    // concat_ws leaves out parts that are NULL, so a view without comment or rights of its own
    // just gives a shorter line. Names are printed through regclass, which adds the schema when
    // the view is not on the search path. Column types are not part of the text, which is why the
    // tests can expect the same lines before and after a column is widened.
    for (const Row &row : t.select(QStringLiteral(R"(
SELECT concat_ws(' | ', c.oid::regclass::text, c.relkind, pg_get_viewdef(c.oid), pg_get_userbyid(c.relowner), c.relacl::text,
       c.reloptions::text, c.relispopulated::text, obj_description(c.oid, 'pg_class'),
       (SELECT string_agg(concat_ws(' ', a.attname, a.attacl::text, col_description(c.oid, a.attnum)), ', ' ORDER BY a.attnum)
        FROM pg_attribute a WHERE a.attrelid = c.oid AND a.attnum > 0),
       (SELECT string_agg(concat_ws(' ', pg_get_indexdef(i.indexrelid), obj_description(i.indexrelid, 'pg_class')), ', '
                          ORDER BY i.indexrelid::regclass::text)
        FROM pg_index i WHERE i.indrelid = c.oid)) AS described
FROM pg_class c WHERE c.relname LIKE 'probe%' AND c.relkind IN ('v', 'm') ORDER BY c.oid::regclass::text)")))
        described << row.text(QStringLiteral("described"));
    // A failed query adds a line with its error, where an empty list could pass for a database
    // without such views.
    if (t.sqlcode == -1)
        described << QStringLiteral("<error: %1>").arg(t.sqlerrtext);
    // Ends the transaction the reading opened, so the upgrade that follows does not start inside
    // it.
    t.rollback();
    return described;
}

} // namespace

class SchemaUpgradeTest : public QObject {
    Q_OBJECT
private slots:
    // Each real version after the first keeps every row a database of the version before holds.
    void everyVersionKeepsTheRowsBeforeIt()
    {
        const auto &versions = schema::versions();
        if (versions.size() < 2) {
            qInfo("Only version 1 exists: no upgrade between versions to check yet.");
            return;
        }
        // Starts at the second version, as the first has none before it whose rows could be lost.
        // Each round takes a new database, because the one before has been taken to the last
        // version.
        for (const auto &version : versions.mid(1)) {
            TestDatabase database(false);
            REQUIRE_DATABASE(database);
            const QString problem = upgradeKeepsRows(database.sqlca(), versions, version.number, QStringLiteral(SCHEMA_ROWS_DIR));
            QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("version %1: %2").arg(version.number).arg(problem)));
        }
    }

    // Open charge rows that two PCs opened at once for one guest and room fold into the oldest,
    // which takes the sums of all six money columns; settled rows, other rooms and other guests
    // stay as they were.
    void duplicateOpenChargeRowsFoldIntoTheOldest()
    {
        TestDatabase database(false);
        REQUIRE_DATABASE(database);
        Transaction &t = database.sqlca();
        // The database is brought to version 5, where duplicate open rows can still be written.
        const int foldingVersion = 6;
        QList<schema::Version> before;
        for (const auto &version : schema::versions()) {
            if (version.number < foldingVersion)
                before.append(version);
        }
        QString error;
        QVERIFY2(schema::upgrade(t, before, &error), qPrintable(error));

        // Amounts are texts so that they reach the server as the decimals written here, with no
        // rounding through a floating point number.
        struct ChargeRow {
            QString room;
            QString guest;
            QString telephone, dining, sundry, paidTelephone, paidDining, paidSundry;
            int settled;
        };
        const QString guest = QStringLiteral("26-12-18001");
        // The three open rows of room 101 and the first guest add up as follows: 10.10 + 0.20 +
        // 0.10 = 10.40, 0 + 30 - 5 = 25.00 and 1.25 + 0 + 7.30 = 8.55, then 1.00, 2.50 and 0.25 +
        // 0.50 = 0.75 for the paid columns. The negative amount is there to show that the fold
        // sums and does not pick the largest.
        const QList<ChargeRow> rows{
            {"101", guest, "10.10", "0", "1.25", "1", "0", "0", 0},         // the oldest open row: kept
            {"101", guest, "0.20", "30", "0", "0", "2.50", "0.25", 0},       // folded
            {"101", guest, "99", "0", "0", "0", "0", "0", 1},                // settled: kept
            {"101", guest, "0.10", "-5", "7.30", "0", "0", "0.50", 0},       // folded
            {"102", guest, "4", "0", "0", "0", "0", "0", 0},                 // another room: kept
            {"101", "26-12-18002", "6", "0", "0", "0", "0", "0", 0},         // another guest: kept
        };
        // Inserted one by one in this order, the rows get the numbers 1 to 6, and the first is
        // therefore the oldest.
        for (const ChargeRow &row : rows) {
            QVERIFY2(t.execute(QStringLiteral("INSERT INTO 附加费用表 (房间名称, 客人编号, 电话费, 餐饮费, 杂费, yjdhf, yjcyf, yjzf, 结账) "
                                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                               {row.room, row.guest, row.telephone, row.dining, row.sundry, row.paidTelephone,
                                row.paidDining, row.paidSundry, row.settled}),
                     qPrintable(t.sqlerrtext));
        }
        QVERIFY(t.commit());

        // Called without a list, upgrade uses the program's own versions, up to the latest. The
        // expected rows therefore also have to outlast the versions that come after the fold.
        QVERIFY2(schema::upgrade(t, &error), qPrintable(error));
        QStringList after;
        for (const Row &row : t.select(QStringLiteral("SELECT 附加编号, 房间名称, 客人编号, 电话费, 餐饮费, 杂费, yjdhf, yjcyf, yjzf, 结账 "
                                                      "FROM 附加费用表 ORDER BY 附加编号"))) {
            QStringList fields{row.text(QStringLiteral("附加编号")), row.text(QStringLiteral("房间名称")),
                               row.text(QStringLiteral("客人编号"))};
            // Money is printed through one function with two decimals, so "0" comes back as "0.00"
            // on either server and one expected list serves both.
            for (const char *column : {"电话费", "餐饮费", "杂费", "yjdhf", "yjcyf", "yjzf"})
                fields << row.money(QString::fromUtf8(column)).toPlain();
            fields << row.text(QStringLiteral("结账"));
            after << fields.join(QLatin1Char(' '));
        }
        t.rollback();
        // Numbers 2 and 4 are gone, folded into 1. Row 3 shares room and guest with them but is
        // settled, so its 99.00 must not enter the sum.
        const QStringList expected{
            "1 101 26-12-18001 10.40 25.00 8.55 1.00 2.50 0.75 0",
            "3 101 26-12-18001 99.00 0.00 0.00 0.00 0.00 0.00 1",
            "5 102 26-12-18001 4.00 0.00 0.00 0.00 0.00 0.00 0",
            "6 101 26-12-18002 6.00 0.00 0.00 0.00 0.00 0.00 0",
        };
        QCOMPARE(after, expected);
    }

    // The operator's views over a program table come back after the versions that change the
    // columns they read (u_vipkh.ljjf widened): a view with options, rights item by item (the
    // owner's own reduced, a grant option, PUBLIC, columns) and comments, a view with a check
    // option over it, one in a schema of his over that, and materialized views with their data,
    // options, index and comments, and without data. Each reads as before, over the new columns;
    // nothing is kept aside; the program's tables take a new connection's saves.
    void operatorsViewsComeBack()
    {
        // These two are declared ahead of the guard because it refers to them, and the guard ahead
        // of the database because locals are destroyed in reverse order. The name stays empty
        // until the role exists, so a test that is skipped or fails early drops nothing.
        ConnectionSpec superuser;
        QString reader;
        // Dropped after the database, which holds its rights.
        const auto dropReader = qScopeGuard([&] {
            if (!reader.isEmpty())
                test_server::runOnServer(superuser, QStringLiteral("DROP ROLE IF EXISTS %1").arg(reader));
        });
        TestDatabase database(false);
        REQUIRE_DATABASE(database);
        if (!onServer())
            QSKIP("the embedded database's versions only add columns, which no view stands in the way of");
        Transaction &t = database.sqlca();
        QString error;
        QVERIFY2(schema::upgrade(t, versionsBefore(kWidePoints), &error), qPrintable(error));
        superuser = database.superuserTarget();
        // Roles belong to the whole PostgreSQL server and not to one database. The database's name
        // in the role's name keeps runs on the same server apart.
        QVERIFY2(test_server::runOnServer(superuser, QStringLiteral("CREATE ROLE probe_reader_") + database.connectionSpec().database, &error),
                 qPrintable(error));
        reader = QStringLiteral("probe_reader_") + database.connectionSpec().database;
        // The order matters: the REVOKE first gives the view a list of rights of its own, the
        // GRANTs add to it, and each view is made after the one it reads. Of the two cards only
        // V002 with 40 points passes the `> 10` of probe_top_cards; V001 with 5 does not.
        const QString problem = runAll(t, {
            QStringLiteral("INSERT INTO u_vipkh (vipbh, khmc, ljjf) VALUES ('V001', '张三', 5), ('V002', '李四', 40)"),
            QStringLiteral("CREATE VIEW probe_cards WITH (security_barrier = true) AS SELECT * FROM u_vipkh"),
            QStringLiteral("COMMENT ON VIEW probe_cards IS '会员卡'"),
            QStringLiteral("COMMENT ON COLUMN probe_cards.ljjf IS '累计积分'"),
            QStringLiteral("REVOKE TRUNCATE ON probe_cards FROM CURRENT_USER"),
            QStringLiteral("GRANT SELECT ON probe_cards TO %1 WITH GRANT OPTION").arg(reader),
            QStringLiteral("GRANT INSERT ON probe_cards TO %1").arg(reader),
            QStringLiteral("GRANT SELECT ON probe_cards TO PUBLIC"),
            QStringLiteral("GRANT SELECT (vipbh), UPDATE (khmc) ON probe_cards TO %1").arg(reader),
            QStringLiteral("CREATE VIEW probe_top_cards AS SELECT vipbh, ljjf FROM probe_cards WHERE ljjf > 10 WITH LOCAL CHECK OPTION"),
            QStringLiteral("CREATE SCHEMA probe_reports"),
            QStringLiteral("CREATE VIEW probe_reports.\"probe 积分\" AS SELECT count(*) AS cards, sum(ljjf) AS points FROM probe_top_cards"),
            QStringLiteral("CREATE MATERIALIZED VIEW probe_points WITH (fillfactor = 70) AS SELECT vipbh, ljjf FROM u_vipkh"),
            QStringLiteral("CREATE UNIQUE INDEX probe_points_vipbh ON probe_points (vipbh)"),
            QStringLiteral("COMMENT ON MATERIALIZED VIEW probe_points IS '积分快照'"),
            QStringLiteral("COMMENT ON INDEX probe_points_vipbh IS '按卡号'"),
            QStringLiteral("CREATE MATERIALIZED VIEW probe_points_later AS SELECT vipbh FROM u_vipkh WITH NO DATA"),
        });
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        const QStringList before = probeRelations(t);
        // Five relations: probe_cards, probe_top_cards, the one in probe_reports and the two
        // materialized views. The index is no entry of its own but part of the line of
        // probe_points. The count also makes sure that the comparison after the upgrade is not one
        // of two empty lists.
        QCOMPARE(before.size(), 5);

        // Starts with an entry so that the check below shows that upgrade empties the list itself
        // when no view is kept aside.
        QStringList setAside{QStringLiteral("<not set>")};
        QVERIFY2(schema::upgrade(t, &error, &setAside), qPrintable(error));
        QCOMPARE(schema::installedVersion(t), schema::latestVersion());
        QCOMPARE(setAside, QStringList());
        QCOMPARE(probeRelations(t), before);
        // Asks the view and not the table: a view holds the column types from when it was made, so
        // `bigint` here means that it was made again over the widened column.
        QCOMPARE(database.scalar(QStringLiteral("SELECT format_type(atttypid, atttypmod) FROM pg_attribute "
                                                "WHERE attrelid = 'probe_cards'::regclass AND attname = 'ljjf'")).toString(),
                 QStringLiteral("bigint"));
        // A materialized view that came back without data would refuse to be read; both cards with
        // their old points show that it was filled.
        QCOMPARE(database.scalar(QStringLiteral("SELECT string_agg(vipbh || ':' || ljjf, ',' ORDER BY vipbh) FROM probe_points")).toString(),
                 QStringLiteral("V001:5,V002:40"));
        // to_regclass gives NULL for a name that does not exist, so this holds only when the table
        // for views kept aside is not there.
        QVERIFY(database.scalar(QStringLiteral("SELECT to_regclass('db_views_aside') IS NULL")).toBool());

        // A new connection of the program saves a deposit and a card beyond the old points' range.
        Transaction program(QStringLiteral("program"));
        QVERIFY2(program.connect(database.connectionSpec()), qPrintable(program.sqlerrtext));
        // The insert leaves the row's number to the database and reads it back, which shows that
        // numbering still works after the tables were changed.
        const std::optional<Row> deposit =
            program.selectOne(QStringLiteral("INSERT INTO jd_yjb (krbh, je) VALUES ('26-06-02001', 500) RETURNING u_id"));
        // 3000000000 is above 2147483647, the largest INTEGER, so the insert succeeds only on the
        // widened column.
        QVERIFY2(deposit && program.execute(QStringLiteral("INSERT INTO u_vipkh (vipbh, ljjf) VALUES ('V003', 3000000000)"))
                     && program.commit(),
                 qPrintable(program.sqlerrtext));
        QCOMPARE(database.scalar(QStringLiteral("SELECT je FROM jd_yjb WHERE u_id = ?"), {deposit->value(QStringLiteral("u_id"))}).toString(),
                 QStringLiteral("500.00"));
        // Reads through the whole chain of views: V002 with 40 and the new V003 with 3000000000
        // pass the limit, 2 cards and 3000000040 points, while V001 with 5 stays out.
        QCOMPARE(database.scalar(QStringLiteral("SELECT cards || ' ' || points FROM probe_reports.\"probe 积分\"")).toString(),
                 QStringLiteral("2 3000000040"));
    }

    // A view the new columns no longer fit (int4range takes no BIGINT), and the view over it, are
    // kept aside with the statements that make them again and the server's reason, and named; a
    // view that fits comes back beside them. Their statements make them again once they fit.
    void unfitViewsAreKeptAside()
    {
        TestDatabase database(false);
        REQUIRE_DATABASE(database);
        if (!onServer())
            QSKIP("the embedded database's versions only add columns, which no view stands in the way of");
        Transaction &t = database.sqlca();
        QString error;
        QVERIFY2(schema::upgrade(t, versionsBefore(kWidePoints), &error), qPrintable(error));
        // probe_ranges turns the 5 points into a range from 5 to 6. probe_ranges_named does not
        // use the range at all and is lost only because it reads the other view. probe_cards has
        // nothing to do with either and must not be drawn in.
        QString problem = runAll(t, {
            QStringLiteral("INSERT INTO u_vipkh (vipbh, ljjf) VALUES ('V001', 5)"),
            QStringLiteral("CREATE VIEW probe_ranges AS SELECT vipbh, int4range(ljjf, ljjf + 1) AS r FROM u_vipkh"),
            QStringLiteral("COMMENT ON VIEW probe_ranges IS '积分区间'"),
            QStringLiteral("GRANT SELECT ON probe_ranges TO PUBLIC"),
            QStringLiteral("CREATE VIEW probe_ranges_named AS SELECT vipbh FROM probe_ranges"),
            QStringLiteral("CREATE VIEW probe_cards AS SELECT vipbh, ljjf FROM u_vipkh"),
        });
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        const QStringList before = probeRelations(t);

        QStringList setAside;
        // Views that no longer fit do not make the upgrade fail: it succeeds, reaches the latest
        // version and reports their names in the list.
        QVERIFY2(schema::upgrade(t, &error, &setAside), qPrintable(error));
        QCOMPARE(schema::installedVersion(t), schema::latestVersion());
        // The names carry their schema, and the view that is read comes before the one reading it.
        QCOMPARE(setAside, (QStringList{QStringLiteral("public.probe_ranges"), QStringLiteral("public.probe_ranges_named")}));
        QCOMPARE(probeRelations(t), QStringList{before.first()});  // probe_cards alone
        const QList<Row> aside = t.select(QStringLiteral("SELECT name, kind, version, reason, definition, set_aside FROM db_views_aside ORDER BY name"));
        t.rollback();
        // The rows are sorted by name, so entry 0 is probe_ranges and entry 1 is
        // probe_ranges_named. The count is checked before they are reached by position.
        QCOMPARE(aside.size(), 2);
        for (const Row &row : aside) {
            QCOMPARE(row.text(QStringLiteral("kind")), QStringLiteral("VIEW"));
            // The version noted is the one that stood in the views' way, not the one the database
            // ends up with.
            QCOMPARE(int(row.integer(QStringLiteral("version"))), kWidePoints);
            QVERIFY(!row.isNull(QStringLiteral("set_aside")));
            QVERIFY2(row.text(QStringLiteral("definition")).startsWith(QStringLiteral("CREATE VIEW %1 AS").arg(row.text(QStringLiteral("name")))),
                     qPrintable(row.text(QStringLiteral("definition"))));
        }
        // The first view's reason is the server's complaint about the function with BIGINT
        // arguments. The second one's names probe_ranges, the view it could not find.
        QVERIFY2(aside.at(0).text(QStringLiteral("reason")).contains(QStringLiteral("int4range(bigint, bigint)")),
                 qPrintable(aside.at(0).text(QStringLiteral("reason"))));
        QVERIFY2(aside.at(1).text(QStringLiteral("reason")).contains(QStringLiteral("public.probe_ranges")),
                 qPrintable(aside.at(1).text(QStringLiteral("reason"))));

        // Once a range of BIGINT points is there, the statements kept make each view as it was.
        problem = runAll(t, {QStringLiteral("CREATE FUNCTION int4range(bigint, bigint) RETURNS int4range LANGUAGE sql "
                                            "AS 'SELECT pg_catalog.int4range($1::integer, $2::integer)'"),
                             aside.at(0).text(QStringLiteral("definition")), aside.at(1).text(QStringLiteral("definition"))});
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QCOMPARE(probeRelations(t).size(), 3);
        // Entry 0 is probe_cards, compared above already. The other two have to match with comment
        // and rights included, so the kept definition must hold more than the CREATE VIEW it
        // begins with.
        QCOMPARE(probeRelations(t).mid(1), before.mid(1));
        // One card with 5 points gives the range from 5 up to but without 6.
        QCOMPARE(database.scalar(QStringLiteral("SELECT r::text FROM probe_ranges")).toString(), QStringLiteral("[5,6)"));
    }

    // A version that fails after the operator's views were taken out of its way leaves them where
    // they were, as it leaves the tables.
    void aFailedVersionLeavesTheViews()
    {
        TestDatabase database(false);
        REQUIRE_DATABASE(database);
        if (!onServer())
            QSKIP("the embedded database's versions only add columns, which no view stands in the way of");
        Transaction &t = database.sqlca();
        QString error;
        QVERIFY2(schema::upgrade(t, versionsBefore(kWidePoints), &error), qPrintable(error));
        const QString problem = runAll(t, {QStringLiteral("CREATE VIEW probe_cards AS SELECT vipbh, ljjf FROM u_vipkh"),
                                           QStringLiteral("COMMENT ON VIEW probe_cards IS '会员卡'")});
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        const QStringList before = probeRelations(t);
        VersionFolder folder;
        folder.write(QStringLiteral("v0020_01_wider_then_broken.sql"),
                     QStringLiteral("ALTER TABLE u_vipkh ALTER COLUMN ljjf TYPE BIGINT\nGO\nINSERT INTO no_such_table (x) VALUES (1)\nGO\n"));
        // The program's versions up to 19, with the made-up one in the place of number 20. It is
        // built by hand from number, description and files, so the folder needs no `.txt`.
        const QList<schema::Version> versions =
            versionsBefore(kWidePoints) << schema::Version{kWidePoints, QStringLiteral("wider, then broken"),
                                                           {folder.filePath(QStringLiteral("v0020_01_wider_then_broken.sql"))}};
        QStringList setAside;
        QVERIFY(!schema::upgrade(t, versions, &error, &setAside));
        QVERIFY2(error.startsWith(QStringLiteral("version 20, v0020_01_wider_then_broken.sql line 3: ")), qPrintable(error));
        // The views were taken out and put back by undoing the version, so there is nothing to
        // report as kept aside.
        QCOMPARE(setAside, QStringList());
        QCOMPARE(schema::installedVersion(t), kWidePoints - 1);
        QCOMPARE(probeRelations(t), before);
        // `integer` shows that the widening was undone together with the failed statement.
        // Compared with the view's unchanged description alone, a lasting change of type would go
        // unnoticed.
        QCOMPARE(database.scalar(QStringLiteral("SELECT format_type(atttypid, atttypmod) FROM pg_attribute "
                                                "WHERE attrelid = 'probe_cards'::regclass AND attname = 'ljjf'")).toString(),
                 QStringLiteral("integer"));
    }

    // The check above on made-up versions: it passes a harmless upgrade and names what a bad one lost.
    void rowsCheckFindsLostRows_data()
    {
        QTest::addColumn<QString>("version2");
        QTest::addColumn<bool>("withRows");
        QTest::addColumn<QString>("problem");
        QTest::newRow("adds a column") << "ALTER TABLE book ADD COLUMN room VARCHAR(10)\nGO\n" << true << "";
        // Three rows are there before: 'first' from version 1 and the two names of the rows file.
        // The rebuilt table has the same name but no rows, which a check for missing tables alone
        // would let through.
        QTest::newRow("rebuilds a table")
            << "DROP TABLE book\nGO\nCREATE TABLE book (name VARCHAR(20), room VARCHAR(10))\nGO\n" << true
            << "book: 3 rows before the upgrade, 0 after";
        QTest::newRow("drops a table") << "DROP TABLE book\nGO\n" << true << "book is gone";
        // The version itself does no harm; what is refused is that nobody wrote rows to test it
        // with.
        QTest::newRow("no rows file") << "SELECT 1\nGO\n" << false << "no rows file: write ";
    }
    void rowsCheckFindsLostRows()
    {
        QFETCH(QString, version2);
        QFETCH(bool, withRows);
        QFETCH(QString, problem);
        TestDatabase database(false);
        REQUIRE_DATABASE(database);
        VersionFolder folder;
        writeGuestBook(folder);
        // Replaces the guest book's second script, so 'second' is never added and does not count
        // among the rows.
        folder.write(QStringLiteral("v0002_01_more.sql"), version2);
        // The rows have a folder of their own, as `v0002.sql` lacks the order number and name that
        // a schema file name must have.
        VersionFolder rows;
        if (withRows)
            rows.write(QStringLiteral("v0002.sql"), QStringLiteral("INSERT INTO book (name) VALUES ('甲')\nGO\n"
                                                                   "INSERT INTO book (name) VALUES ('乙')\nGO\n"));
        // The versions end at 2, so here the upgrade under test is also the last one.
        const QString found = upgradeKeepsRows(database.sqlca(), folder.versions(), 2, rows.path());
        if (problem.isEmpty())
            QVERIFY2(found.isEmpty(), qPrintable(found));
        else
            QVERIFY2(found.startsWith(problem), qPrintable(found));
    }

    // A PostgreSQL function body keeps its `;` lines and runs as one statement.
    void functionBodyStaysWhole()
    {
        TestDatabase database(false);
        REQUIRE_DATABASE(database);
        if (TestDatabase::backend() != QLatin1String("postgres"))
            QSKIP("plpgsql is PostgreSQL's");
        VersionFolder folder;
        folder.write(QStringLiteral("v0001.txt"), QStringLiteral("a function\n"))
            .write(QStringLiteral("v0001_01_function.sql"),
                   QStringLiteral("-- only: postgres\n"
                                  "CREATE FUNCTION stay_total(nights INTEGER, price INTEGER) RETURNS INTEGER AS $$\n"
                                  "DECLARE\n"
                                  "    total INTEGER;\n"
                                  "BEGIN\n"
                                  "    total := nights * price;\n"
                                  "    IF total > 1000 THEN\n"
                                  "        total := total - 100;\n"
                                  "    END IF;\n"
                                  "    RETURN total;\n"
                                  "END;\n"
                                  "$$ LANGUAGE plpgsql;\n"
                                  "GO\n"));
        QString error;
        QVERIFY2(schema::upgrade(database.sqlca(), folder.versions(), &error), qPrintable(error));
        // 3 nights at 400 make 1200, which is above 1000, so 100 comes off: 1100. The next call
        // gives 800 and skips the IF, so both ways through the body are seen to have arrived
        // whole.
        QCOMPARE(database.scalar(QStringLiteral("SELECT stay_total(3, 400)")).toInt(), 1100);
        QCOMPARE(database.scalar(QStringLiteral("SELECT stay_total(2, 400)")).toInt(), 800);
    }

    // `-- only:` statements run on their server alone; a version may hold nothing for a server.
    void onlyMarkerRunsOnItsServerAlone()
    {
        TestDatabase database(false);
        REQUIRE_DATABASE(database);
        VersionFolder folder;
        folder.write(QStringLiteral("v0001.txt"), QStringLiteral("servers\n"))
            .write(QStringLiteral("v0001_01_log.sql"), QStringLiteral("CREATE TABLE server_log (server VARCHAR(10))\nGO\n"
                                                                      "-- only: sqlite\nINSERT INTO server_log VALUES ('sqlite')\nGO\n"
                                                                      "-- only: postgres\nINSERT INTO server_log VALUES ('postgres')\nGO\n"
                                                                      "-- only: sqlserver\nINSERT INTO server_log VALUES ('sqlserver')\nGO\n"
                                                                      "-- only: postgres, sqlite\nINSERT INTO server_log VALUES ('both')\nGO\n"))
            // SQLite does not check VARCHAR lengths; PostgreSQL needs the column widened.
            .write(QStringLiteral("v0002.txt"), QStringLiteral("wider server names\n"))
            .write(QStringLiteral("v0002_01_wider.sql"),
                   QStringLiteral("-- only: postgres\nALTER TABLE server_log ALTER COLUMN server TYPE VARCHAR(40)\nGO\n"));
        QString error;
        QVERIFY2(schema::upgrade(database.sqlca(), folder.versions(), &error), qPrintable(error));
        // The second version counts as installed on SQLite too, where its only statement is left
        // out. Were it not recorded, the database would never get past version 1.
        QCOMPARE(schema::installedVersion(database.sqlca()), 2);
        Transaction &t = database.sqlca();
        QStringList servers;
        for (const Row &row : t.select(QStringLiteral("SELECT server FROM server_log ORDER BY server")))
            servers.append(row.text(QStringLiteral("server")));
        // Two rows on either server: its own name and 'both', which sorts ahead of 'postgres' and
        // 'sqlite'. A further name would mean that a statement ran on a server it was not meant
        // for.
        QCOMPARE(servers, (QStringList{QStringLiteral("both"), TestDatabase::backend()}));
        // Forty characters fit only after the widening on PostgreSQL, where the column began with
        // 10, so this shows that the marked statement of version 2 did run there.
        QVERIFY2(t.execute(QStringLiteral("INSERT INTO server_log VALUES (?)"), {QString(40, QLatin1Char('x'))}), qPrintable(t.sqlerrtext));
        QVERIFY(t.commit());
    }

    // A version that fails leaves nothing of itself, and the same upgrade works once fixed.
    void failingVersionLeavesNothing_data()
    {
        QTest::addColumn<int>("failing");
        QTest::addColumn<QString>("broken");
        QTest::addColumn<QString>("error");
        const QString serverRefuses = QStringLiteral("INSERT INTO book (name) VALUES ('third')\nGO\nINSERT INTO no_such_table (x) VALUES (1)\nGO\n");
        QTest::newRow("server refuses in version 2") << 2 << serverRefuses << "version 2, v0002_02_broken.sql line 3: ";
        QTest::newRow("server refuses in version 1") << 1 << serverRefuses << "version 1, v0001_02_broken.sql line 3: ";
        // Here the mistake is in the file's form, found by reading it and not by the server; the
        // outcome has to be the same.
        QTest::newRow("forgotten GO in version 2")
            << 2 << "INSERT INTO book (name) VALUES ('third');\nINSERT INTO book (name) VALUES ('fourth');\nGO\n"
            << "version 2, v0002_02_broken.sql line 1: a second statement";
    }
    void failingVersionLeavesNothing()
    {
        QFETCH(int, failing);
        QFETCH(QString, broken);
        QFETCH(QString, error);
        TestDatabase database(false);
        REQUIRE_DATABASE(database);
        Transaction &t = database.sqlca();
        VersionFolder folder;
        writeGuestBook(folder);
        // Version 2 also makes a table and changes rows before its broken file.
        folder.write(QStringLiteral("v0002_01_more.sql"), QStringLiteral("CREATE TABLE extra (x INTEGER)\nGO\n"
                                                                         "INSERT INTO book (name) VALUES ('second')\nGO\n"
                                                                         "UPDATE book SET name = 'changed'\nGO\n"));
        // Order number 02 puts the broken file after the good one of its version:
        // `v0001_02_broken.sql` for version 1, `v0002_02_broken.sql` for version 2.
        const QString brokenFile = QStringLiteral("v%1_02_broken.sql").arg(failing, 4, 10, QLatin1Char('0'));
        folder.write(brokenFile, broken);

        // The second attempt has to fail in exactly the same way. Had the first left the table
        // `extra` or a name behind, the second would stop at another statement or find other rows.
        for (int attempt = 1; attempt <= 2; ++attempt) {
            QString actual;
            QVERIFY(!schema::upgrade(t, folder.versions(), &actual));
            QVERIFY2(actual.startsWith(error), qPrintable(actual));
            QVERIFY(!t.inTransaction());
            // One below the failing version: 1 when version 2 fails, and 0 when version 1 does,
            // which stands for a database without any version.
            QCOMPARE(schema::installedVersion(t), failing - 1);
            QVERIFY(!tableExists(t, QStringLiteral("extra")));
            if (failing == 1) {
                QVERIFY(!tableExists(t, QStringLiteral("book")));
                // When the very first version fails, even the table that records the versions is
                // gone, so the database is as new.
                QVERIFY(!tableExists(t, QStringLiteral("db_schema_version")));
            } else {
                // 'first' alone, and not 'changed': the insert and the UPDATE made by version 2
                // before its broken file were both undone.
                QCOMPARE(namesInBook(database), QStringList{"first"});
                QCOMPARE(database.scalar(QStringLiteral("SELECT COUNT(*) FROM db_schema_version")).toInt(), 1);
            }
        }

        folder.write(brokenFile, QStringLiteral("INSERT INTO book (name) VALUES ('third')\nGO\n"));
        QString actual;
        QVERIFY2(schema::upgrade(t, folder.versions(), &actual), qPrintable(actual));
        QCOMPARE(schema::installedVersion(t), 2);
        // The place of the mended file decides. In version 1, 'third' is in the book before
        // version 2 renames everything, so all three become 'changed'. In version 2 it runs after
        // the UPDATE and keeps its name.
        const QStringList expected = failing == 1 ? QStringList{"changed", "changed", "changed"} : QStringList{"changed", "changed", "third"};
        QCOMPARE(namesInBook(database), expected);
    }

    // A step in code runs in its version's transaction: a name without code is refused before
    // anything runs, and a step whose statement fails takes its version with it.
    void failingCodeStepLeavesNothing_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("error");
        QTest::newRow("no such step") << "v0002_02_no_such_step.step" << "version 2, v0002_02_no_such_step.step: no step in code";
        // This step does exist in code, but it finds no card table in the guest book, so its
        // statement is refused. The rest of the message is the server's own and differs between
        // servers.
        QTest::newRow("its statement fails") << "v0002_02_card_password_digests.step"
                                             << "version 2, v0002_02_card_password_digests.step: ";
    }
    void failingCodeStepLeavesNothing()
    {
        QFETCH(QString, step);
        QFETCH(QString, error);
        TestDatabase database(false);
        REQUIRE_DATABASE(database);
        Transaction &t = database.sqlca();
        VersionFolder folder;
        writeGuestBook(folder);
        // The first file makes the table `extra` ahead of the step, so that there is something to
        // see undone. The text in the `.step` file only describes it; what runs is chosen by the
        // file's name.
        folder.write(QStringLiteral("v0002_01_more.sql"), QStringLiteral("CREATE TABLE extra (x INTEGER)\nGO\n"))
            .write(step, QStringLiteral("what the step does\n"));  // the made-up book has no card table
        QString actual;
        QVERIFY(!schema::upgrade(t, folder.versions(), &actual));
        // Something has to follow the expected beginning: for the failed statement that is the
        // server's reason, without which the message would not help.
        QVERIFY2(actual.startsWith(error) && actual.size() > error.size(), qPrintable(actual));
        QCOMPARE(schema::installedVersion(t), 1);
        QVERIFY(!tableExists(t, QStringLiteral("extra")));
    }

    // The version that keeps card passwords as digests converts the clear ones in place: each
    // still matches what was typed, exactly, and a card without password takes only an empty one.
    void cardPasswordsBecomeTheirDigests()
    {
        TestDatabase database(false);
        REQUIRE_DATABASE(database);
        Transaction &t = database.sqlca();
        const int digestVersion = 20;
        // Both fills and upgrades the database; the cards checked below come from the rows file of
        // this version.
        const QString problem = upgradeKeepsRows(t, schema::versions(), digestVersion, QStringLiteral(SCHEMA_ROWS_DIR));
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QCOMPARE(database.scalar(QStringLiteral("SELECT password FROM xy_hygl WHERE hybh = 'C0001'")).toString(),
                 text::passwordDigest(QStringLiteral("ab 12")));
        // Beside the right password each way of being nearly right is tried: the blank left out,
        // capitals and nothing typed. C0002 and C0003 have no password, and for them a single
        // blank already counts as a wrong one.
        const struct {
            const char *card;
            const char *typed;
            bool matches;
        } cases[] = {
            {"C0001", "ab 12", true}, {"C0001", "ab12", false}, {"C0001", "AB 12", false}, {"C0001", "", false},
            {"C0002", "", true},      {"C0002", "ab 12", false}, {"C0003", "", true},     {"C0003", " ", false},
        };
        // Asks the function the program itself uses, so the digests written by the upgrade and the
        // program's check are tested against each other.
        for (const auto &c : cases)
            QVERIFY2(stored_value::passwordMatches(t, QString::fromUtf8(c.card), QString::fromUtf8(c.typed)) == c.matches,
                     qPrintable(QStringLiteral("%1 typed \"%2\"").arg(QString::fromUtf8(c.card), QString::fromUtf8(c.typed))));
    }

    // The version that ties each card deposit row to its deposit row ties the rows written before
    // to a deposit row of the guest in the same second: one of the same amount first, one for one,
    // else one of the same sign; a card row no deposit row was written with, and a card payment,
    // stay untied.
    void cardDepositRowsTiedToTheirDepositRows()
    {
        TestDatabase database(false);
        REQUIRE_DATABASE(database);
        Transaction &t = database.sqlca();
        const int tieVersion = 32;
        // The card and deposit rows come from this version's rows file and were written before the
        // column that ties them existed.
        const QString problem = upgradeKeepsRows(t, schema::versions(), tieVersion, QStringLiteral(SCHEMA_ROWS_DIR));
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QStringList ties;
        // The LEFT JOIN keeps card rows without a deposit row in the list, shown as "none"; an
        // inner join would drop the very rows that have to stay untied.
        for (const Row &row : t.select(QStringLiteral("SELECT c.xm, c.je, c.flag, d.je AS deposit, d.sm FROM jd_yhjz c "
                                                      "LEFT JOIN jd_yjb d ON d.u_id = c.yjid ORDER BY c.u_id"))) {
            ties << QStringLiteral("%1 %2 %3 -> %4").arg(row.text(QStringLiteral("xm")), row.money(QStringLiteral("je")).toPlain(),
                                                         row.text(QStringLiteral("flag")),
                                                         row.isNull(QStringLiteral("deposit"))
                                                             ? QStringLiteral("none")
                                                             : row.money(QStringLiteral("deposit")).toPlain() + QLatin1Char(' ')
                                                                   + row.text(QStringLiteral("sm")));
        }
        t.rollback();
        // The second line is the fallback: -100.00 is tied to a deposit of -400.00, where only the
        // sign agrees. The last two lines have equal amounts of 200.00 and still go to two
        // different deposit rows, one each. The 400.00 with another flag is a payment and gets
        // none.
        QCOMPARE(ties, (QStringList{"周九 500.00 押金 -> 500.00 补加押金", "周九 -100.00 押金 -> -400.00 退返押金",
                                    "周九 -400.00 押金 -> none", "周九 400.00 结帐 -> none", "吴十 200.00 押金 -> 200.00 入住押金",
                                    "吴十 200.00 押金 -> 200.00 补加押金"}));
    }

    // Upgrades apply only what a database lacks: again is a no-op, a later version comes alone.
    void upgradeAppliesOnlyWhatIsMissing()
    {
        TestDatabase database(false);
        REQUIRE_DATABASE(database);
        Transaction &t = database.sqlca();
        VersionFolder folder;
        writeGuestBook(folder);
        QString error;
        // Stops at version 1 first, as a database would stand that was last opened by an older
        // program.
        QVERIFY2(schema::upgrade(t, folder.versionsUpTo(1), &error), qPrintable(error));
        QCOMPARE(schema::installedVersion(t), 1);
        QCOMPARE(namesInBook(database), QStringList{"first"});
        // The first run adds version 2 alone; running version 1 again would fail on its CREATE
        // TABLE. The second run finds nothing to do; applying version 2 once more would put
        // 'second' in the book twice.
        for (int run = 1; run <= 2; ++run) {
            QVERIFY2(schema::upgrade(t, folder.versions(), &error), qPrintable(error));
            QVERIFY(!t.inTransaction());
            QCOMPARE(schema::installedVersion(t), 2);
            QCOMPARE(namesInBook(database), (QStringList{"first", "second"}));
            QCOMPARE(database.scalar(QStringLiteral("SELECT COUNT(*) FROM db_schema_version")).toInt(), 2);
        }
        // The description recorded in the database is the text of `v0002.txt`.
        QCOMPARE(database.scalar(QStringLiteral("SELECT description FROM db_schema_version WHERE version = 2")).toString(),
                 QStringLiteral("second guest"));
    }

    // Two PCs starting on one new database at once: one applies each version, the other finds it done.
    void twoPcsUpgradeAtOnce()
    {
        TestDatabase database(false);
        REQUIRE_DATABASE(database);
        VersionFolder folder;
        writeGuestBook(folder);
        // On PostgreSQL version 1 takes a while, so that the two runs overlap.
        folder.write(QStringLiteral("v0001_02_slow.sql"),
                     QStringLiteral("-- only: postgres\nDO $$\nBEGIN\n    PERFORM pg_sleep(0.5);\nEND;\n$$;\nGO\n"));
        const auto versions = folder.versions();
        const ConnectionSpec target = database.connectionSpec();

        // Each thread writes only to its own entry, and the entries are read after both threads
        // have ended, so no lock is needed.
        QString errors[2];
        bool done[2] = {false, false};
        QList<QThread *> pcs;
        for (int pc = 0; pc < 2; ++pc) {
            // The number is captured by value because the loop goes on changing it; the rest is
            // captured by reference and lives until the threads have been waited for.
            pcs.append(QThread::create([&, pc] {
                // Each thread makes its own connection under its own name, as two PCs would;
                // sharing one would test nothing about two upgrades meeting.
                Transaction own(QStringLiteral("pc%1").arg(pc));
                if (!own.connect(target)) {
                    errors[pc] = own.sqlerrtext;
                    return;
                }
                done[pc] = schema::upgrade(own, versions, &errors[pc]);
            }));
        }
        // Started in a loop of their own, after both have been created, to let them begin as close
        // together as possible.
        for (QThread *pc : pcs)
            pc->start();
        for (QThread *pc : pcs) {
            // Waits at most a minute, so two runs that block each other fail the test instead of
            // hanging it. The thread made by QThread::create belongs to the caller and is deleted
            // once it has ended.
            QVERIFY(pc->wait(60000));
            delete pc;
        }
        // Both have to report success: the one that comes second must not fail on tables that
        // exist already, but see that the work is done.
        QVERIFY2(done[0], qPrintable(errors[0]));
        QVERIFY2(done[1], qPrintable(errors[1]));
        // Two rows for two versions, and each name once in the book, so neither version was
        // applied or recorded twice.
        QCOMPARE(database.scalar(QStringLiteral("SELECT COUNT(*) FROM db_schema_version")).toInt(), 2);
        QCOMPARE(namesInBook(database), (QStringList{"first", "second"}));
    }
};

QTEST_GUILESS_MAIN(SchemaUpgradeTest)
#include "tst_schema_upgrade.moc"
