/*
 * Checks the rules for schema files in three layers. Script text goes to parseScript, which must
 * cut it into statements with their line numbers or refuse it with a message naming file and line.
 * Files written to a scratch VersionFolder then go through statementsOf, once for each server
 * dialect, and through the reading of versions from file names. A last test runs the same calls
 * over the program's own files under `:/schema`. Most tests are tables: a `_data` slot fills the
 * rows, and the slot of the same name runs once for each row.
 */
#include "schema/migrations.h"
#include "schema/script.h"
#include "version_folder.h"

#include <QTest>

namespace {

QStringList sqlOf(const QList<schema::ScriptStatement> &statements)
{
    QStringList texts;
    for (const auto &statement : statements)
        texts.append(statement.sql);
    return texts;
}

QList<int> linesOf(const QList<schema::ScriptStatement> &statements)
{
    QList<int> lines;
    for (const auto &statement : statements)
        lines.append(statement.line);
    return lines;
}

// "1[a.sql b.sql] 2[c.sql]": numbers and file names of versions, to compare in one go.
QString layoutOf(const QList<schema::Version> &versions)
{
    // The files of a version are full paths; section with index -1 keeps what follows the last
    // slash, so a scratch folder and the resource folder give the same text. Order is kept as it
    // comes, both of versions and of files, so a wrong sort shows in a comparison.
    QStringList parts;
    for (const auto &version : versions) {
        QStringList names;
        for (const QString &file : version.files)
            names.append(file.section(QLatin1Char('/'), -1));
        parts.append(QStringLiteral("%1[%2]").arg(version.number).arg(names.join(QLatin1Char(' '))));
    }
    return parts.join(QLatin1Char(' '));
}

const Dialect kSqlite(Dialect::Backend::Sqlite);
const Dialect kPostgres(Dialect::Backend::Postgres);
const Dialect kSqlServer(Dialect::Backend::SqlServer);

} // namespace

class SchemaFilesTest : public QObject {
    Q_OBJECT
private slots:
    // A `;` inside a statement is left alone; only GO lines split.
    void splitsAtGoLinesOnly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<QList<int>>("lines");
        QTest::newRow("trailing semicolons and comments")
            << "-- rooms\n\nCREATE TABLE a (x INTEGER);\nGO\n-- b follows\nCREATE INDEX ix_a ON a(x); -- by x\nGO\n"
            << QStringList{"CREATE TABLE a (x INTEGER);", "CREATE INDEX ix_a ON a(x); -- by x"} << QList<int>{3, 6};
        QTest::newRow("function body")
            << "CREATE FUNCTION f(n INTEGER) RETURNS INTEGER AS $$\nDECLARE\n    m INTEGER;\nBEGIN\n    m := n * 2;\n"
               "    RETURN m;\nEND;\n$$ LANGUAGE plpgsql;\nGO\nSELECT 1\nGO\n"
            << QStringList{"CREATE FUNCTION f(n INTEGER) RETURNS INTEGER AS $$\nDECLARE\n    m INTEGER;\nBEGIN\n    m := n * 2;\n"
                           "    RETURN m;\nEND;\n$$ LANGUAGE plpgsql;",
                           "SELECT 1"}
            << QList<int>{1, 10};
        // `$$` inside a block opened with `$body$` must not close it; otherwise the `;` after it
        // would look like the end of the statement, with a second one following.
        QTest::newRow("tagged dollar quote holding $$")
            << "DO $body$ BEGIN RAISE NOTICE '$$;'; PERFORM 1; END $body$;\nGO\n"
            << QStringList{"DO $body$ BEGIN RAISE NOTICE '$$;'; PERFORM 1; END $body$;"} << QList<int>{1};
        // Each `;` here but the last sits in a quoted name, a text, or a block comment. The
        // doubled `''` is a quote character within the text, so the `;` after it is still inside.
        QTest::newRow("semicolons in texts, names and comments")
            << "INSERT INTO \"a;b\" (x) VALUES ('1;2', 'it''s; here') /* one; two */;\nGO\n"
            << QStringList{"INSERT INTO \"a;b\" (x) VALUES ('1;2', 'it''s; here') /* one; two */;"} << QList<int>{1};
        // A `$` within a name or before a digit opens no dollar quote. Taken for one, it would
        // swallow the rest of the file and end in the error for a block never closed.
        QTest::newRow("parameters and dollar names are no quotes")
            << "SELECT a$b, $1 FROM t;\nGO\n" << QStringList{"SELECT a$b, $1 FROM t;"} << QList<int>{1};
        QTest::newRow("go in any case with spaces, CRLF lines")
            << "SELECT 1\r\n  go  \r\nSELECT 2\r\nGo\r\n" << QStringList{"SELECT 1", "SELECT 2"} << QList<int>{1, 3};
    }
    void splitsAtGoLinesOnly()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, statements);
        QFETCH(QList<int>, lines);
        QString error;
        const auto parsed = schema::parseScript(text, QStringLiteral("f.sql"), &error);
        // The result can be tested like a pointer and is dereferenced below only after this check
        // has passed; a refused text ends the row here with the parser's message.
        QVERIFY2(parsed, qPrintable(error));
        QCOMPARE(sqlOf(*parsed), statements);
        QCOMPARE(linesOf(*parsed), lines);
    }

    // Each broken rule is refused with the file and the line to look at.
    void refusesBrokenFiles_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        QTest::newRow("forgotten GO") << "CREATE TABLE a (x INTEGER);\nCREATE TABLE b (x INTEGER);\nGO\n"
                                      << "f.sql line 1: a second statement follows this `;`";
        QTest::newRow("forgotten GO further down")
            << "SELECT 1\nGO\nCREATE TABLE a (\n    x INTEGER\n);\n-- next\nCREATE TABLE b (x INTEGER);\nGO\n"
            << "f.sql line 5: a second statement follows";
        QTest::newRow("no GO after the last statement") << "SELECT 1\nGO\n\nSELECT 2;\n" << "f.sql line 4: the statement starting here has no GO";
        QTest::newRow("GO without statement") << "SELECT 1\nGO\n-- nothing\nGO\n" << "f.sql line 4: GO without a statement";
        QTest::newRow("GO inside a function body")
            << "CREATE FUNCTION f() RETURNS INTEGER AS $$\nBEGIN\nGO\nRETURN 1;\nEND;\n$$ LANGUAGE plpgsql;\nGO\n"
            << "f.sql line 1: a $$ block that is never closed";
        QTest::newRow("quote never closed") << "SELECT 1\nGO\nINSERT INTO a VALUES ('x);\nGO\n" << "f.sql line 3: a quoted text";
        QTest::newRow("unknown server") << "-- only: oracle\nSELECT 1\nGO\n" << "f.sql line 1: unknown server \"oracle\"";
        // One known name in the list does not save it: each name has to be known, or a misspelt
        // server would silently miss its statement.
        QTest::newRow("server list with a typo") << "-- only: postgres, sqlight\nSELECT 1\nGO\n" << "f.sql line 1: unknown server \"sqlight\"";
        QTest::newRow("marker inside a statement") << "SELECT 1\n-- only: postgres\nGO\n" << "f.sql line 2: `-- only:` must stand before";
        QTest::newRow("two markers") << "-- only: postgres\n-- only: sqlite\nSELECT 1\nGO\n" << "f.sql line 2: a second `-- only:`";
        QTest::newRow("marker at the end") << "SELECT 1\nGO\n-- only: sqlite\n" << "f.sql line 3: `-- only:` without a statement";
        QTest::newRow("comments only") << "-- nothing yet\n\n" << "f.sql: holds no statement";
    }
    void refusesBrokenFiles()
    {
        QFETCH(QString, text);
        QFETCH(QString, error);
        QString actual;
        QVERIFY(!schema::parseScript(text, QStringLiteral("f.sql"), &actual));
        // The rows give only the beginning of each message, up to what identifies the rule and the
        // line, so the advice after it can be reworded freely.
        QVERIFY2(actual.startsWith(error), qPrintable(actual));
    }

    // statementsOf keeps a server's own statements and fills in its tokens.
    void statementsForOneServer_data()
    {
        QTest::addColumn<int>("backend");
        QTest::addColumn<QStringList>("statements");
        // The brackets around the default come with the text that replaces `@NOW@`; the file
        // written by the test has none there.
        const QString table = QStringLiteral("CREATE TABLE t (id %1, at TIMESTAMP(0) DEFAULT (%2), data %3)");
        for (const Dialect &dialect : {kSqlite, kPostgres, kSqlServer}) {
            // The three values go in through a single arg call, which replaces all markers in one
            // pass, so a `%` in a dialect's text could not be taken for a marker. SQLite ends up
            // with one statement, SQL Server with two and PostgreSQL with three.
            QStringList expected{table.arg(dialect.identityColumn(), dialect.now(), dialect.blobType())};
            if (dialect.backend() == Dialect::Backend::Postgres)
                expected << "ALTER TABLE t ALTER COLUMN data TYPE TEXT";
            if (dialect.backend() != Dialect::Backend::Sqlite)
                expected << "CREATE UNIQUE INDEX ix_t ON t(id) WHERE id > 0";
            QTest::newRow(qPrintable(dialect.name())) << int(dialect.backend()) << expected;
        }
    }
    void statementsForOneServer()
    {
        QFETCH(int, backend);
        QFETCH(QStringList, statements);
        VersionFolder folder;
        // The last statement has an ordinary comment ahead of its marker, which is allowed: `--
        // only:` has to stand before the statement, not directly after the previous GO.
        folder.write(QStringLiteral("v0001_01_t.sql"),
                     QStringLiteral("CREATE TABLE t (id @ID@, at TIMESTAMP(0) DEFAULT @NOW@, data @BLOB@)\nGO\n"
                                    "-- only: postgres\nALTER TABLE t ALTER COLUMN data TYPE TEXT\nGO\n"
                                    "-- a partial index\n-- only: postgres, sqlserver\nCREATE UNIQUE INDEX ix_t ON t(id) WHERE id > 0\nGO\n"));
        QString error;
        QCOMPARE(schema::statementsOf(folder.filePath(QStringLiteral("v0001_01_t.sql")), Dialect(Dialect::Backend(backend)), &error),
                 statements);
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    void statementsOfAMissingOrBrokenFile()
    {
        VersionFolder folder;
        QString error;
        // An empty list alone does not mean failure, since a file may hold nothing for a server;
        // callers have to look at the error text.
        QVERIFY(schema::statementsOf(folder.filePath(QStringLiteral("v0001_01_none.sql")), kSqlite, &error).isEmpty());
        QVERIFY2(error.startsWith(QStringLiteral("v0001_01_none.sql: cannot be read")), qPrintable(error));

        // A statement for another server is still checked: its mistake shows on every server.
        folder.write(QStringLiteral("v0001_01_t.sql"), QStringLiteral("SELECT 1\nGO\n-- only: postgres\nSELECT 2; SELECT 3\nGO\n"));
        QVERIFY(schema::statementsOf(folder.filePath(QStringLiteral("v0001_01_t.sql")), kSqlite, &error).isEmpty());
        QVERIFY2(error.startsWith(QStringLiteral("v0001_01_t.sql line 4: a second statement")), qPrintable(error));
    }

    // File names make the versions: number, order and description, no list to edit.
    void versionsFromFileNames_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("error");
        // The names are handed over out of order: versions must come back by number and files by
        // their order number, 02 before 10. The `.txt` and `.sha256` files belong to a version but
        // are not among the files it runs.
        QTest::newRow("two versions")
            << QStringList{"v0002_01_c.sql", "v0001_10_b.sql", "v0001_02_a.sql", "v0001.txt", "v0002.txt", "v0001.sha256"}
            << "1[v0001_02_a.sql v0001_10_b.sql] 2[v0002_01_c.sql]" << "";
        // A `.step` file takes its place among the `.sql` files by its order number, so code can
        // run between two scripts.
        QTest::newRow("step in code in its place")
            << QStringList{"v0001_03_c.sql", "v0001_02_digests.step", "v0001_01_a.sql", "v0001.txt"}
            << "1[v0001_01_a.sql v0001_02_digests.step v0001_03_c.sql]" << "";
        QTest::newRow("file naming no version") << QStringList{"v0001_01_a.sql", "v0001.txt", "notes.sql"} << ""
                                                << "notes.sql: not a schema file name";
        QTest::newRow("three-digit version") << QStringList{"v0001_01_a.sql", "v0001.txt", "v002_01_b.sql"} << ""
                                             << "v002_01_b.sql: not a schema file name";
        QTest::newRow("no order number") << QStringList{"v0001_a.sql", "v0001.txt"} << "" << "v0001_a.sql: not a schema file name";
        QTest::newRow("no description") << QStringList{"v0001_01_a.sql", "v0001.txt", "v0002_01_b.sql"} << ""
                                        << "version 2 has no description: write it in v0002.txt";
        QTest::newRow("description without files") << QStringList{"v0001_01_a.sql", "v0001.txt", "v0002.txt"} << ""
                                                   << "version 2 has no vNNNN_NN_name.sql file";
        QTest::newRow("gap") << QStringList{"v0001_01_a.sql", "v0001.txt", "v0003_01_c.sql", "v0003.txt"} << ""
                             << "versions are numbered 1, 2, 3… without gaps: version 2 is missing";
        QTest::newRow("empty folder") << QStringList{} << "" << "no schema version in";
    }
    void versionsFromFileNames()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, layout);
        QFETCH(QString, error);
        VersionFolder folder;
        // Descriptions get two lines so that the check below can show that only the first one is
        // taken. Every other file gets one valid statement, whatever its ending.
        for (const QString &name : files)
            folder.write(name, name.endsWith(QLatin1String(".txt")) ? QStringLiteral("about %1\nmore\n").arg(name) : QStringLiteral("SELECT 1\nGO\n"));
        QString actual;
        const auto versions = folder.versions(&actual);
        if (error.isEmpty()) {
            QVERIFY2(actual.isEmpty(), qPrintable(actual));
            QCOMPARE(layoutOf(versions), layout);
            QCOMPARE(versions.first().description, QStringLiteral("about v0001.txt"));
        } else {
            QVERIFY2(actual.contains(error), qPrintable(actual));
        }
    }

    // The program's own files follow every rule, for every server.
    void programFilesFollowTheRules()
    {
        QString error;
        const auto versions = schema::versionsIn(QStringLiteral(":/schema"), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // Compares the folder as read here with the list the program uses, by numbers and file
        // names.
        QCOMPARE(layoutOf(versions), layoutOf(schema::versions()));
        // Taking the last and first version needs a list that is not empty; a folder without
        // versions is reported as an error, which was ruled out above.
        QCOMPARE(schema::latestVersion(), versions.last().number);
        // Databases in use hold this row for version 1.
        QCOMPARE(versions.first().description, QStringLiteral("hotel tables and first rows"));
        for (const auto &version : versions) {
            for (const QString &file : version.files) {
                for (const Dialect &dialect : {kSqlite, kPostgres, kSqlServer}) {
                    // The statements are not looked at, as none at all is a valid answer for a
                    // server. Running each file through the three dialects is what brings up an
                    // error.
                    schema::statementsOf(file, dialect, &error);
                    QVERIFY2(error.isEmpty(), qPrintable(error));
                }
            }
        }
    }
};

QTEST_GUILESS_MAIN(SchemaFilesTest)
#include "tst_schema_files.moc"
