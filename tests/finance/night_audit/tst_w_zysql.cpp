#include "frame_drive.h"
#include "app/all_windows.h"
#include "fault_sweep.h"
#include "finance/night_audit/m_popupmain2.h"
#include "finance/night_audit/names.h"
#include "finance/night_audit/w_zysql.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/dw_control.h"
#include "platform/clock.h"
#include "platform/globals.h"
#include "platform/operation.h"
#include "platform/money.h"
#include "refused_updates.h"
#include "response_script.h"
#include "test_database.h"
#include "test_environment.h"
#include "window_driver.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QElapsedTimer>
#include <QTest>

// The night auditor's SQL console as he meets it: opened from the night audit window with the
// night-audit right, one statement per run, queries read-only with their rows shown, changes
// kept only on Yes, every failure shown with the database's text, the presets and the paste.
using driver::child;

namespace {

const QDateTime kNow = at(QStringLiteral("2026-06-02 01:30:00"));
const QString kAuditor = QStringLiteral("夜审员");
const QString kLevel = QStringLiteral("夜审");
const QString kFirstDesk = QStringLiteral("总台一号机");
const QString kSecondDesk = QStringLiteral("总台二号机");
const QString kAsk = QStringLiteral("SQL语句执行成功影响的记录数为%1是否保存?");
const QString kTwoStatements = QStringLiteral("一次只能执行一条SQL语句！");
const QString kNoRight = QStringLiteral("你没有夜审的权限！");

struct Fixture {
    TemporarySettings settings;
    TestDatabase database;
    FakeServerClock clock{kNow};
    MessageRecorder messages;
    ResponseScript responses;
    std::optional<frame_drive::Frame> frame;
    bool ready = false;

    Fixture()
    {
        driver::closeWorkWindows();
        resetGlobals();
        session::logIn(kAuditor, kLevel, QString(), kNow);
        if (!database.isReady())
            return;
        registerAllWindows();
        fixtures::Hotel h(database.sqlca());
        h.terminal(kFirstDesk)
            .shift(kFirstDesk, {.carriedDeposits = Money::fromYuan(100), .carriedTakings = Money::fromYuan(200)})
            .terminal(kSecondDesk)
            .shift(kSecondDesk, {.carriedDeposits = Money::fromYuan(10)})
            .level(kLevel, {18})
            .account(kAuditor);
        if (!h.ok())
            return;
        frame.emplace();
        ready = frame->frame;
    }
    ~Fixture()
    {
        m_popupmain2::setPopHandler(nullptr);
        frame.reset();
        driver::closeWorkWindows();
        resetGlobals();
    }

    // The console from the night audit window's "执行SQL", handled by `work` while it is open.
    // False when it did not open.
    bool console(const std::function<void(ResponseWindow &)> &work)
    {
        if (!audit)
            audit = frame_drive::fromMenu<SheetWindow>(QStringLiteral("m_夜审"), names::w_ys);
        if (!audit)
            return false;
        responses.on(QString::fromLatin1(names::w_zysql), work);
        const qsizetype before = responses.opened().size();
        driver::click(*audit, QStringLiteral("cb_5"));
        return responses.opened().size() > before;
    }
    QPointer<SheetWindow> audit;  // the night audit window

    // What another PC reads.
    QString figure(const char *column, const QString &desk = kFirstDesk) const
    {
        return Money::fromVariant(database.scalar(QStringLiteral("SELECT %1 FROM u_zbyb WHERE zdh = ?")
                                                      .arg(QLatin1String(column)),
                                                  {desk}))
            .toShortText();
    }
};

QPlainTextEdit *statementBox(ResponseWindow &w)
{
    return child<QPlainTextEdit>(w, QStringLiteral("mle_1"));
}

// Types the statement over whatever the box holds and runs it.
void run(ResponseWindow &w, const QString &statement)
{
    QPlainTextEdit *box = statementBox(w);
    box->setFocus();
    box->clear();
    driver::type(box, statement);
    driver::click(w, QStringLiteral("cb_1"));
}

// Enter in the preset list on the item.
void pickPreset(ResponseWindow &w, const QString &item)
{
    auto *list = child<QComboBox>(w, QStringLiteral("ddlb_1"));
    driver::choose(list, item);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Return);
    driver::settle();
}

// The grid's rows as "a|b".
QStringList shownRows(ResponseWindow &w)
{
    auto *grid = child<dw::DataWindow>(w, QStringLiteral("dw_1"));
    QStringList rows;
    const int columns = int(grid->store().definition().columns().size());
    for (int row = 1; row <= grid->rowCount(); ++row) {
        QStringList cells;
        for (int column = 1; column <= columns; ++column)
            cells << grid->store().item(row, column).toString();
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

QString rowCountText(ResponseWindow &w)
{
    return child<QLabel>(w, QStringLiteral("st_rows"))->text();
}

} // namespace

class ConsoleTest : public QObject {
    Q_OBJECT

private slots:
    // The console opens with an empty statement and the first preset; Enter in the list copies
    // the chosen preset over what was typed, a mouse choice alone does not.
    void presets()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QStringList items;
        QString atOpen, afterMouse, afterEnter;
        QString caption;
        bool captionShown = true;
        QVERIFY(f.console([&](ResponseWindow &w) {
            auto *list = child<QComboBox>(w, QStringLiteral("ddlb_1"));
            for (int i = 0; i < list->count(); ++i)
                items << list->itemText(i);
            atOpen = list->currentText() + QLatin1Char('|') + statementBox(w)->toPlainText();
            caption = child<QGroupBox>(w, QStringLiteral("gb_1"))->title();
            captionShown = child<QLabel>(w, QStringLiteral("st_2"))->isVisibleTo(&w);
            statementBox(w)->setFocus();
            driver::type(statementBox(w), QStringLiteral("select 1"));
            driver::choose(list, QStringLiteral("3  修改期预"));
            afterMouse = statementBox(w)->toPlainText();
            pickPreset(w, QStringLiteral("3  修改期预"));
            afterEnter = statementBox(w)->toPlainText();
        }));
        QCOMPARE(items, (QStringList{QStringLiteral("1  修改接预"), QStringLiteral("2  修改接营"),
                                     QStringLiteral("3  修改期预"), QStringLiteral("4  修改期营")}));
        QCOMPARE(atOpen, QStringLiteral("1  修改接预|"));
        QCOMPARE(caption, QStringLiteral("写入SQL语句"));
        QVERIFY(!captionShown);
        QCOMPARE(afterMouse, QStringLiteral("select 1"));
        QCOMPARE(afterEnter, QStringLiteral("update u_zbyb set qyf=***  where zdh='总台一号机';"));
        QCOMPARE(f.messages.count(), 0);
    }

    // A preset run with its "***" is refused by the database: the error and its text are shown,
    // no question is asked and nothing stays pending; the same preset with an amount in place
    // asks, and Yes keeps it.
    void presetWithPlaceholder()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QVERIFY(f.console([&](ResponseWindow &w) {
            pickPreset(w, QStringLiteral("1  修改接预"));
            driver::click(w, QStringLiteral("cb_1"));
            QVERIFY(!f.database.sqlca().inTransaction());
            f.messages.answer(1);
            QPlainTextEdit *box = statementBox(w);
            box->setPlainText(box->toPlainText().replace(QStringLiteral("***"), QStringLiteral("123.45")));
            driver::click(w, QStringLiteral("cb_1"));
        }));
        QCOMPARE(f.messages.count(), 2);
        const msg::Box error = f.messages.boxes().at(0);
        QCOMPARE(error.title, QStringLiteral("错误"));
        QCOMPARE(error.icon, msg::Icon::StopSign);
        QVERIFY2(!error.text.trimmed().isEmpty(), "the database's text is shown");
        QCOMPARE(f.messages.boxes().at(1).text, kAsk.arg(1));
        QCOMPARE(f.figure("jyf"), QStringLiteral("123.45"));
        QCOMPARE(f.figure("jyf", kSecondDesk), QStringLiteral("10"));
    }

    // One statement per run: a second one outside quotes and comments is refused before anything
    // runs; a ";" inside quotes or comments, a final ";" and blanks or comments after it are not.
    // Blank text does nothing.
    void oneStatement_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("refusal");  // empty: accepted
        QTest::addColumn<QStringList>("rows");
        const QString none;
        QTest::newRow("two updates") << QStringLiteral("update u_zbyb set jyf = 1; update u_zbyb set jyy = 2")
                                     << kTwoStatements << QStringList();
        QTest::newRow("a select, then a write")
            << QStringLiteral("select zdh from u_zbyb;\ndelete from u_zbyb") << kTwoStatements << QStringList();
        QTest::newRow("a write behind a comment")
            << QStringLiteral("select 1 /* a */; update u_zbyb set jyf = 1 -- b") << kTwoStatements << QStringList();
        QTest::newRow("a second semicolon") << QStringLiteral("select 1;;") << kTwoStatements << QStringList();
        QTest::newRow("an open quote") << QStringLiteral("select 'a; delete from u_zbyb")
                                       << QStringLiteral("SQL语句中有未结束的引号或注释！") << QStringList();
        QTest::newRow("a semicolon quoted") << QStringLiteral("select ';' as a") << none << QStringList{";"};
        QTest::newRow("a quote doubled") << QStringLiteral("select 'it''s; fine' as a;") << none
                                         << QStringList{"it's; fine"};
        QTest::newRow("a quoted name") << QStringLiteral("select 1 as \"a;b\"") << none << QStringList{"1"};
        QTest::newRow("a line comment") << QStringLiteral("select 2 as a -- ; delete from u_zbyb") << none
                                        << QStringList{"2"};
        QTest::newRow("a block comment") << QStringLiteral("select /* ; */ 3 as a") << none << QStringList{"3"};
        QTest::newRow("final semicolon and comments")
            << QStringLiteral("select 4 as a;  \n-- checked\n/* done */  ") << none << QStringList{"4"};
        // Each server's own quoting: PostgreSQL nests comments and has E'…' and $tag$…$tag$ strings.
        const bool postgres = TestDatabase::backend() == QLatin1String("postgres");
        QTest::newRow("nested comment") << QStringLiteral("select 5 as a /* /* */ ; delete from u_zbyb */")
                                        << (postgres ? none : kTwoStatements)
                                        << (postgres ? QStringList{"5"} : QStringList());
        if (postgres) {
            QTest::newRow("dollar quoted") << QStringLiteral("select $x$;$x$ as a") << none << QStringList{";"};
            QTest::newRow("escape string") << QStringLiteral("select E'a\\';b' as a") << none << QStringList{"a';b"};
            QTest::newRow("escape string hiding a write")
                << QStringLiteral("select E'\\' '; delete from u_zbyb; select E'\\' '") << kTwoStatements
                << QStringList();
        }
    }
    void oneStatement()
    {
        QFETCH(QString, statement);
        QFETCH(QString, refusal);
        QFETCH(QStringList, rows);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QStringList shown;
        QVERIFY(f.console([&](ResponseWindow &w) {
            run(w, statement);
            shown = shownRows(w);
        }));
        if (refusal.isEmpty()) {
            QCOMPARE(f.messages.count(), 0);
            QCOMPARE(shown, rows);
        } else {
            QCOMPARE(f.messages.texts(), QStringList{refusal});
            QVERIFY(shown.isEmpty());
        }
        QCOMPARE(f.figure("jyf"), QStringLiteral("100"));
        QCOMPARE(f.figure("jyy"), QStringLiteral("200"));
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT COUNT(*) FROM u_zbyb")).toInt(), 2);
    }

    void blank()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QVERIFY(f.console([&](ResponseWindow &w) {
            for (const QString &text : {QStringLiteral("   "), QStringLiteral("\n\n"), QStringLiteral(" -- nothing\n")})
                run(w, text);
            QVERIFY(!f.database.sqlca().inTransaction());
        }));
        QCOMPARE(f.messages.count(), 0);
    }

    // A query shows its rows and their count without a question and cannot change anything,
    // however it hides a write; the console is writable again afterwards.
    void queryIsReadOnly()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QStringList rows;
        QString count;
        QVERIFY(f.console([&](ResponseWindow &w) {
            run(w, QStringLiteral("select zdh, jyf from u_zbyb order by zdh desc"));
            rows = shownRows(w);
            count = rowCountText(w);
            QVERIFY(!f.database.sqlca().inTransaction());
            QCOMPARE(f.messages.count(), 0);
            run(w, QStringLiteral("with x as (select 1) update u_zbyb set jyf = 999"));
            QCOMPARE(f.messages.count(), 1);
            QCOMPARE(f.messages.last().title, QStringLiteral("错误"));
            QVERIFY(!f.messages.last().text.trimmed().isEmpty());
            QVERIFY(shownRows(w).isEmpty());
            // Writable again: a change asks and keeps on Yes.
            f.messages.answer(1);
            run(w, QStringLiteral("update u_zbyb set jyy = 250 where zdh = '总台一号机'"));
        }));
        QCOMPARE(rows.size(), 2);
        QVERIFY2(rows.at(0).startsWith(kSecondDesk + QLatin1Char('|')), qPrintable(rows.join(QLatin1Char(','))));
        QCOMPARE(Money::parse(rows.at(1).section(QLatin1Char('|'), 1))->toShortText(), QStringLiteral("100"));
        QCOMPARE(count, QStringLiteral("共2条记录"));
        QCOMPARE(f.messages.count(), 2);
        QCOMPARE(f.messages.last().text, kAsk.arg(1));
        QCOMPARE(f.figure("jyf"), QStringLiteral("100"));
        QCOMPARE(f.figure("jyy"), QStringLiteral("250"));
    }

    // A long answer is cut in the grid, and its count says so.
    void queryCut()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        int shown = 0;
        QString count;
        QVERIFY(f.console([&](ResponseWindow &w) {
            run(w, QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                                  "select i from n")
                       .arg(w_zysql::kShownRows + 5));
            shown = child<dw::DataWindow>(w, QStringLiteral("dw_1"))->rowCount();
            count = rowCountText(w);
        }));
        QCOMPARE(shown, w_zysql::kShownRows);
        QCOMPARE(count, QStringLiteral("共%1条记录，只显示前%2条").arg(w_zysql::kShownRows + 5).arg(w_zysql::kShownRows));
        QCOMPARE(f.messages.count(), 0);
    }

    // A change asks with its count: No leaves the database as it was, Yes keeps it (as another
    // PC sees), a change of no row asks nothing, a failed commit is shown and keeps nothing.
    void keepOrDiscard()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        const QString change = QStringLiteral("update u_zbyb set qyy = qyy + 7");
        QVERIFY(f.console([&](ResponseWindow &w) {
            f.messages.answer(2);
            run(w, change);
            QVERIFY(!f.database.sqlca().inTransaction());
            QCOMPARE(f.figure("qyy"), QStringLiteral("0"));

            f.database.sqlca().armFaults({.failCommit = true});
            f.messages.answer(1);
            driver::click(w, QStringLiteral("cb_1"));
            f.database.sqlca().disarmFaults();
            QVERIFY(!f.database.sqlca().inTransaction());
            QCOMPARE(f.figure("qyy"), QStringLiteral("0"));

            f.messages.answer(1);
            driver::click(w, QStringLiteral("cb_1"));
            run(w, QStringLiteral("update u_zbyb set qyy = 1 where zdh = 'none'"));
            QCOMPARE(statementBox(w)->toPlainText(), QStringLiteral("update u_zbyb set qyy = 1 where zdh = 'none'"));
        }));
        QCOMPARE(f.messages.count(), 5);
        const QList<msg::Box> &boxes = f.messages.boxes();
        for (int i : {0, 1, 3}) {
            QCOMPARE(boxes.at(i).title, QStringLiteral("提示："));
            QCOMPARE(boxes.at(i).text, kAsk.arg(2));
            QCOMPARE(boxes.at(i).icon, msg::Icon::Question);
            QCOMPARE(boxes.at(i).buttons, msg::Buttons::YesNo);
            QCOMPARE(boxes.at(i).defaultButton, 2);
        }
        QCOMPARE(boxes.at(2).title, QStringLiteral("错误"));
        QVERIFY(boxes.at(2).text.contains(Transaction::kInjectedFault));
        QVERIFY(!boxes.at(4).text.contains(QStringLiteral("是否保存")));
        QCOMPARE(f.figure("qyy"), QStringLiteral("7"));
        QCOMPARE(f.figure("qyy", kSecondDesk), QStringLiteral("7"));
        // The console writes no journal of its own.
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT COUNT(*) FROM 交缴接表")).toInt(), 0);
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT COUNT(*) FROM 期内发生明细表")).toInt(), 0);
    }

    // A statement that changes the program's connection rather than the data is refused before
    // it runs, however it is written; a change answered No leaves no trace. What each leaves on
    // the connection (read there before and after) stays as it was, and no file is made.
    void connectionUnchanged_data()
    {
        QTest::addColumn<QString>("statement");  // %1: a folder of the test's own
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("state");  // read on the program's connection
        const QString refused = QStringLiteral("不能执行改变数据库连接设置的SQL语句（%1）！");
        const QString pragma = refused.arg(QStringLiteral("PRAGMA"));
        if (TestDatabase::backend() == QLatin1String("postgres")) {
            QTest::newRow("set, kept") << QStringLiteral("SET statement_timeout = 1") << 1
                                       << refused.arg(QStringLiteral("SET")) << QStringLiteral("SELECT current_setting('statement_timeout')");
            QTest::newRow("set behind a comment, kept")
                << QStringLiteral("/* for now */ set search_path to pg_catalog") << 1 << refused.arg(QStringLiteral("SET"))
                << QStringLiteral("SELECT current_setting('search_path')");
            QTest::newRow("reset, kept") << QStringLiteral("reset all") << 1 << refused.arg(QStringLiteral("RESET"))
                                         << QStringLiteral("SELECT current_setting('client_min_messages')");
            QTest::newRow("copy to a file") << QStringLiteral("COPY u_zbyb TO '%1/u_zbyb.csv'") << 2
                                            << refused.arg(QStringLiteral("COPY")) << QStringLiteral("SELECT 1");
            QTest::newRow("copy from a file") << QStringLiteral("copy u_zbyb from '%1/u_zbyb.csv'") << 2
                                              << refused.arg(QStringLiteral("COPY"))
                                              << QStringLiteral("SELECT COUNT(*) FROM u_zbyb");
            QTest::newRow("listen, kept") << QStringLiteral("LISTEN books") << 1 << refused.arg(QStringLiteral("LISTEN"))
                                          << QStringLiteral("SELECT COUNT(*) FROM pg_listening_channels()");
            // What EXPLAIN explains is read past its options.
            QTest::newRow("set explained with options")
                << QStringLiteral("EXPLAIN (COSTS OFF) SET statement_timeout = 1") << 1
                << refused.arg(QStringLiteral("SET")) << QStringLiteral("SELECT current_setting('statement_timeout')");
            QTest::newRow("listen explained, analysed") << QStringLiteral("explain analyse verbose listen books") << 1
                                                        << refused.arg(QStringLiteral("LISTEN"))
                                                        << QStringLiteral("SELECT COUNT(*) FROM pg_listening_channels()");
        } else {
            QTest::newRow("journal off") << QStringLiteral("PRAGMA journal_mode=off") << 2 << pragma
                                         << QStringLiteral("PRAGMA journal_mode");
            QTest::newRow("writable schema, behind comments")
                << QStringLiteral("/* for a moment */ (pragma Writable_Schema = 1);") << 2 << pragma
                << QStringLiteral("PRAGMA writable_schema");
            QTest::newRow("query only off") << QStringLiteral("  PRAGMA query_only = 0") << 2 << pragma
                                            << QStringLiteral("PRAGMA query_only");
            QTest::newRow("attach") << QStringLiteral("ATTACH DATABASE '%1/other.db' AS other") << 2
                                    << refused.arg(QStringLiteral("ATTACH"))
                                    << QStringLiteral("SELECT COUNT(*) FROM pragma_database_list");
            QTest::newRow("detach") << QStringLiteral("detach database main") << 2 << refused.arg(QStringLiteral("DETACH"))
                                    << QStringLiteral("SELECT COUNT(*) FROM pragma_database_list");
            // An explained statement takes effect as it is explained.
            QTest::newRow("writable schema, explained") << QStringLiteral("EXPLAIN PRAGMA writable_schema=1") << 2
                                                        << pragma << QStringLiteral("PRAGMA writable_schema");
            QTest::newRow("checks off, query plan explained")
                << QStringLiteral("explain query plan /* now */ pragma ignore_check_constraints = 1;") << 2 << pragma
                << QStringLiteral("PRAGMA ignore_check_constraints");
            QTest::newRow("attach, explained") << QStringLiteral("explain ATTACH DATABASE '%1/other.db' AS other") << 2
                                               << refused.arg(QStringLiteral("ATTACH"))
                                               << QStringLiteral("SELECT COUNT(*) FROM pragma_database_list");
        }
        QTest::newRow("vacuum") << QStringLiteral("VACUUM") << 2 << refused.arg(QStringLiteral("VACUUM"))
                                << QStringLiteral("SELECT 1");
        QTest::newRow("insert, answered No") << QStringLiteral("insert into u_zbyb (zdh) values ('总台三号机')") << 2
                                             << kAsk.arg(1) << QStringLiteral("SELECT COUNT(*) FROM u_zbyb");
    }
    void connectionUnchanged()
    {
        QFETCH(QString, statement);
        QFETCH(int, answer);
        QFETCH(QString, message);
        QFETCH(QString, state);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // Where the server itself may write.
        QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                 | QFileDevice::WriteOther | QFileDevice::ExeOther);
        Transaction &program = f.database.sqlca();
        const auto stateNow = [&] {
            const std::optional<Row> row = program.selectOne(state);
            return row ? row->value(0).toString() : program.sqlerrtext;
        };
        const QString before = stateNow();
        QVERIFY(f.console([&](ResponseWindow &w) {
            f.messages.answer(answer);
            run(w, statement.contains(QLatin1String("%1")) ? statement.arg(folder.path()) : statement);
            QVERIFY(!program.inTransaction());
        }));
        QCOMPARE(f.messages.texts(), QStringList{message});
        QCOMPARE(stateNow(), before);
        QCOMPARE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT COUNT(*) FROM u_zbyb")).toInt(), 2);
    }

    // A pasted statement whose parts nest many thousand deep is answered like any other (the
    // database refuses it or runs it), and the console runs the next statement as before.
    void deeplyNestedStatement()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        constexpr int depth = 60000;
        QString statement;
        for (int i = 0; i < depth; ++i)
            statement += QStringLiteral("with a as (\n");
        statement += QStringLiteral("select 1");
        for (int i = 0; i < depth; ++i)
            statement += QStringLiteral("\n) select 1");
        m_popupmain2::setPopHandler([](m_popupmain2 &menu) { menu.m_paste->trigger(); });
        QStringList shown;
        QList<msg::Box> answer;
        QVERIFY(f.console([&](ResponseWindow &w) {
            QGuiApplication::clipboard()->setText(statement);
            QPlainTextEdit *box = statementBox(w);
            QTest::mousePress(box->viewport(), Qt::RightButton, {}, QPoint(5, 5));
            QTest::mouseRelease(box->viewport(), Qt::RightButton, {}, QPoint(5, 5));
            driver::settle();
            QCOMPARE(box->toPlainText().size(), statement.size());
            driver::click(w, QStringLiteral("cb_1"));
            shown = shownRows(w);
            answer = f.messages.boxes();
            QVERIFY(!f.database.sqlca().inTransaction());
            f.messages.answer(1);
            run(w, QStringLiteral("update u_zbyb set jyy = 250 where zdh = '总台一号机'"));
        }));
        const bool refused = answer.size() == 1 && answer.first().title == QStringLiteral("错误") && shown.isEmpty();
        const bool ran = answer.isEmpty() && shown == QStringList{QStringLiteral("1")};
        QVERIFY2(refused || ran, qPrintable(f.messages.texts().join(QLatin1String(" / "))));
        QCOMPARE(f.messages.last().text, kAsk.arg(1));
        QCOMPARE(f.figure("jyy"), QStringLiteral("250"));
    }

    // The question counts the rows of the statement asked about, not of one before it.
    void askedCountIsTheStatementsOwn()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QVERIFY(f.console([&](ResponseWindow &w) {
            f.messages.answer(2).answer(2);
            run(w, QStringLiteral("update u_zbyb set qyy = 1"));
            run(w, QStringLiteral("create table scratch_rows (a integer)"));
        }));
        QCOMPARE(f.messages.texts(), (QStringList{kAsk.arg(2), kAsk.arg(0)}));
        QCOMPARE(f.database.scalar(f.database.sqlca().dialect().tableExistsQuery(), {QStringLiteral("scratch_rows")}),
                 QVariant());
        QCOMPARE(f.figure("qyy"), QStringLiteral("0"));
    }

    // A statement that runs long shows so after a moment, and the operator's 停止 ends it at the
    // database: nothing of it is kept, and the console runs the next statement as before.
    void longStatementStops_data()
    {
        QTest::addColumn<QString>("statement");
        const QString endless = TestDatabase::backend() == QLatin1String("postgres")
                                    ? QStringLiteral("(SELECT COUNT(*) FROM pg_sleep(300))")
                                    : QStringLiteral("(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n"
                                                     " WHERE i < 5000000000) SELECT COUNT(*) FROM n)");
        QTest::newRow("query") << QStringLiteral("select %1 as a").arg(endless);
        QTest::newRow("change") << QStringLiteral("update u_zbyb set jyf = %1").arg(endless);
    }
    void longStatementStops()
    {
        QFETCH(QString, statement);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QStringList shown;
        QElapsedTimer running;
        qint64 stoppedAfter = -1;
        QVERIFY(f.console([&](ResponseWindow &w) {
            QTimer watch;
            watch.setInterval(50);
            QObject::connect(&watch, &QTimer::timeout, &w, [&] {
                auto *dialog = w.findChild<QProgressDialog *>(QStringLiteral("dlg_running"));
                if (!dialog || !dialog->isVisible())
                    return;
                watch.stop();
                shown << dialog->windowTitle() << dialog->labelText();
                for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
                    shown << button->text();
                    QTest::mouseClick(button, Qt::LeftButton);
                }
            });
            watch.start();
            running.start();
            run(w, statement);
            stoppedAfter = running.elapsed();
            watch.stop();
            QVERIFY(!f.database.sqlca().inTransaction());
            QVERIFY(!w.findChild<QProgressDialog *>());
            f.messages.answer(1);
            run(w, QStringLiteral("update u_zbyb set jyy = 250 where zdh = '总台一号机'"));
        }));
        QCOMPARE(shown, (QStringList{QStringLiteral("执行SQL"), QStringLiteral("正在执行SQL语句，请稍候……"),
                                     QStringLiteral("停止")}));
        QVERIFY2(stoppedAfter < 30000, qPrintable(QString::number(stoppedAfter)));
        QCOMPARE(f.messages.texts(),
                 (QStringList{QStringLiteral("SQL语句已停止执行，没有保存任何数据！"), kAsk.arg(1)}));
        QCOMPARE(f.figure("jyf"), QStringLiteral("100"));
        QCOMPARE(f.figure("jyy"), QStringLiteral("250"));
    }

    // What a statement leaves in its connection's session stays with the console: the program's
    // next statements reach the real tables (仓库设置 saving a warehouse) and keep their prepared
    // statements, another PC takes the night posting's lock once the statement has ended, and the
    // console's next statement runs as before. The embedded database refuses such statements.
    void sessionStaysWithTheConsole_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<int>("answer");  // to its question, if it asks one
        QTest::addColumn<QStringList>("messages");
        const QString refused = QStringLiteral("不能执行改变数据库连接设置的SQL语句（%1）！");
        const QString warehouses =
            QStringLiteral("create temp table jd_kfckb (u_id integer, bh varchar(10), ckmc varchar(26))");
        const QString desks = QStringLiteral("create temporary view u_zbyb as select 'x' as zdh");
        if (TestDatabase::backend() == QLatin1String("postgres")) {
            const QStringList asked{kAsk.arg(0)};
            QTest::newRow("temporary table of the warehouses' name") << warehouses << 1 << asked;
            QTest::newRow("temporary view of the shifts' name") << desks << 1 << asked;
            QTest::newRow("search path set in a block")
                << QStringLiteral("do $$ begin perform set_config('search_path', 'pg_catalog', false); end $$") << 1
                << asked;
            QTest::newRow("role set in a block") << QStringLiteral("do $$ begin set role pg_monitor; end $$") << 1
                                                 << asked;
            QTest::newRow("the night posting's lock") << QStringLiteral("select pg_advisory_lock(7410312)") << 1
                                                      << QStringList();
            QTest::newRow("prepared statements dropped, answered No") << QStringLiteral("deallocate all") << 2
                                                                      << asked;
        } else {
            const QStringList temp{refused.arg(QStringLiteral("CREATE TEMP"))};
            QTest::newRow("temporary table of the warehouses' name") << warehouses << 1 << temp;
            QTest::newRow("temporary view of the shifts' name") << desks << 1 << temp;
            QTest::newRow("table of the temporary schema") << QStringLiteral("create table temp.u_zbyb (zdh varchar(20))")
                                                           << 1 << temp;
            QTest::newRow("pragma set by explain") << QStringLiteral("explain pragma writable_schema = 1") << 1
                                                   << QStringList{refused.arg(QStringLiteral("PRAGMA"))};
            QTest::newRow("commit of the statement's own transaction") << QStringLiteral("commit") << 1
                                                                       << QStringList{refused.arg(QStringLiteral("COMMIT"))};
        }
    }
    void sessionStaysWithTheConsole()
    {
        QFETCH(QString, statement);
        QFETCH(int, answer);
        QFETCH(QStringList, messages);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        Transaction &program = f.database.sqlca();
        const QString readDesk = QStringLiteral("SELECT zdh FROM u_zbyb WHERE zdh = ?");
        // A statement the program keeps prepared from before.
        QVERIFY(program.selectOne(readDesk, {kFirstDesk}));
        QVERIFY(f.console([&](ResponseWindow &w) {
            f.messages.answerTo(kAsk.arg(0), answer).answerTo(kAsk.arg(1), 1);
            run(w, statement);
            run(w, QStringLiteral("update u_zbyb set jyy = 250 where zdh = '总台一号机'"));
        }));
        QCOMPARE(f.messages.texts(), messages + QStringList{kAsk.arg(1)});
        QCOMPARE(f.figure("jyy"), QStringLiteral("250"));

        const std::optional<Row> desk = program.selectOne(readDesk, {kFirstDesk});
        QVERIFY2(desk, qPrintable(program.sqlerrtext));
        QCOMPARE(desk->text(QStringLiteral("zdh")), kFirstDesk);
        {
            Operation save(program);
            QVERIFY(save.execute(QStringLiteral("INSERT INTO jd_kfckb (bh, ckmc) VALUES (?, ?)"),
                                 {QStringLiteral("01"), QStringLiteral("中心库")}, QStringLiteral("保存数据不成功!")));
            QVERIFY(save.commit());
        }
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT COUNT(*) FROM jd_kfckb WHERE ckmc = ?"), {QStringLiteral("中心库")})
                     .toInt(),
                 1);
        if (TestDatabase::backend() == QLatin1String("postgres"))
            QCOMPARE(f.database.scalar(QStringLiteral("SELECT pg_try_advisory_lock(7410312)")).toBool(), true);
    }

    // While a statement runs (waiting for the rows another PC holds, or until 停止) the program's
    // own connection is free: the server's clock read through it answers meanwhile, and the
    // question counts the statement's rows.
    void programFreeWhileAStatementRuns_data()
    {
        QTest::addColumn<bool>("stop");
        QTest::newRow("waiting for another PC") << false;
        QTest::newRow("stopped") << true;
    }
    void programFreeWhileAStatementRuns()
    {
        QFETCH(bool, stop);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        Transaction &program = f.database.sqlca();
        // The server's own clock, as the frame reads it.
        clocks::setServerClock({});
        Transaction other(QStringLiteral("other"));
        QVERIFY(other.connect(f.database.connectionSpec()));
        const QString endless = TestDatabase::backend() == QLatin1String("postgres")
                                    ? QStringLiteral("(SELECT COUNT(*) FROM pg_sleep(300))")
                                    : QStringLiteral("(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n"
                                                     " WHERE i < 5000000000) SELECT COUNT(*) FROM n)");
        if (!stop)
            QVERIFY(other.execute(QStringLiteral("UPDATE u_zbyb SET qyf = qyf WHERE zdh = ?"), {kFirstDesk}));
        QStringList reads;
        QVERIFY(f.console([&](ResponseWindow &w) {
            QTimer watch;
            watch.setInterval(50);
            QObject::connect(&watch, &QTimer::timeout, &w, [&] {
                auto *dialog = w.findChild<QProgressDialog *>(QStringLiteral("dlg_running"));
                if (!dialog || !dialog->isVisible())
                    return;
                watch.stop();
                for (int i = 0; i < 3; ++i) {
                    const QDateTime now = f_getdate();
                    reads << (program.sqlcode == 0 && now.isValid() ? QStringLiteral("read") : program.sqlerrtext);
                }
                if (stop) {
                    for (QPushButton *button : dialog->findChildren<QPushButton *>())
                        QTest::mouseClick(button, Qt::LeftButton);
                } else {
                    other.rollback();
                }
            });
            watch.start();
            f.messages.answer(1);
            run(w, stop ? QStringLiteral("update u_zbyb set qyy = %1").arg(endless)
                        : QStringLiteral("update u_zbyb set qyy = 5"));
            watch.stop();
        }));
        other.rollback();
        QCOMPARE(reads, QStringList(3, QStringLiteral("read")));
        QCOMPARE(f.messages.texts(), QStringList{stop ? QStringLiteral("SQL语句已停止执行，没有保存任何数据！") : kAsk.arg(2)});
        QCOMPARE(f.figure("qyy"), stop ? QStringLiteral("0") : QStringLiteral("5"));
        QCOMPARE(f.figure("qyy", kSecondDesk), stop ? QStringLiteral("0") : QStringLiteral("5"));
    }

    // The database refusing the statement itself: its text is shown and nothing is kept.
    void refusedChange()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QVERIFY(fixtures::refuseUpdates(f.database.sqlca(), QStringLiteral("u_zbyb")));
        QVERIFY(f.console([&](ResponseWindow &w) { run(w, QStringLiteral("update u_zbyb set jyf = 1")); }));
        QCOMPARE(f.messages.count(), 1);
        QCOMPARE(f.messages.last().title, QStringLiteral("错误"));
        QVERIFY2(f.messages.last().text.contains(QStringLiteral("refused")), qPrintable(f.messages.last().text));
        QCOMPARE(f.figure("jyf"), QStringLiteral("100"));
    }

    // A fault at the statement or at the commit after Yes: "错误" with the database's text,
    // nothing kept and the statement left in the box; the clean run keeps the change.
    void aFaultAnywhereChangesNothing()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        const QString change = QStringLiteral("update u_zbyb set qyy = qyy + 7");
        faults::Result swept;
        QVERIFY(f.console([&](ResponseWindow &w) {
            swept = faults::sweep(f.database.sqlca(), [&] {
                f.messages.clear();
                f.messages.answer(1);
                run(w, change);
            }, [&](const QString &where) {
                const bool told = f.messages.last().title == QStringLiteral("错误")
                                  && f.messages.last().text.contains(Transaction::kInjectedFault);
                const bool kept = statementBox(w)->toPlainText() == change;
                if (!told || !kept)
                    qWarning("%s: %s", qPrintable(where), qPrintable(f.messages.texts().join(QLatin1String(" / "))));
                return told && kept;
            });
        }));
        QVERIFY2(swept.ok, qPrintable(swept.problem));
        QCOMPARE(f.figure("qyy"), QStringLiteral("7"));
    }

    // Without the night-audit right the console neither opens nor runs: a right lost while it
    // is open is checked again at the run.
    void withoutRight()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        const std::optional<session::Rights> granted = session::current().rights;
        QVERIFY(f.console([&](ResponseWindow &w) {
            session::setRights(session::Rights{});
            f.messages.answer(1);
            run(w, QStringLiteral("update u_zbyb set jyf = 1"));
            session::setRights(granted);
        }));
        QCOMPARE(f.messages.texts(), QStringList{kNoRight});
        QCOMPARE(f.figure("jyf"), QStringLiteral("100"));

        f.messages.clear();
        session::setRights(session::Rights{});
        // Refused at the opening: whatever the auditor would run there never runs.
        f.console([&](ResponseWindow &w) {
            QVERIFY(w.closeRequested());
            f.messages.answer(1);
            run(w, QStringLiteral("update u_zbyb set jyf = 1"));
        });
        QCOMPARE(f.messages.texts().value(0), kNoRight);
        QVERIFY(!f.messages.texts().contains(kAsk.arg(2)));
        QCOMPARE(f.figure("jyf"), QStringLiteral("100"));
    }

    // "粘贴" of the right-click menu replaces the whole statement with the clipboard's text
    // (none empties it); the menu closed without a choice changes nothing.
    void paste()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QStringList seen;
        bool choose = true;
        QStringList items;
        m_popupmain2::setPopHandler([&](m_popupmain2 &menu) {
            items.clear();
            for (QAction *action : menu.actions())
                items << action->objectName() + QLatin1Char('=') + action->text();
            if (choose)
                menu.m_paste->trigger();
        });
        QVERIFY(f.console([&](ResponseWindow &w) {
            QPlainTextEdit *box = statementBox(w);
            const auto rightPress = [&] {
                QTest::mousePress(box->viewport(), Qt::RightButton, {}, QPoint(5, 5));
                QTest::mouseRelease(box->viewport(), Qt::RightButton, {}, QPoint(5, 5));
                driver::settle();
                seen << box->toPlainText();
            };
            box->setFocus();
            driver::type(box, QStringLiteral("select 1 as a"));
            box->moveCursor(QTextCursor::Start);
            QGuiApplication::clipboard()->setText(QStringLiteral("select 2 as b"));
            rightPress();
            choose = false;
            QGuiApplication::clipboard()->setText(QStringLiteral("select 3 as c"));
            rightPress();
            choose = true;
            QGuiApplication::clipboard()->clear();
            rightPress();
        }));
        QCOMPARE(items, QStringList{QStringLiteral("m_粘贴=粘贴")});
        QCOMPARE(seen, (QStringList{QStringLiteral("select 2 as b"), QStringLiteral("select 2 as b"), QString()}));
    }
};

QTEST_MAIN(ConsoleTest)
#include "tst_w_zysql.moc"
