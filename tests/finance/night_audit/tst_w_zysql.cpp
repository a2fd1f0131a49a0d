#include "frame_drive.h"
#include "app/all_windows.h"
#include "app/single_instance.h"
#include "app/startup.h"
#include "fault_sweep.h"
#include "finance/night_audit/m_popupmain2.h"
#include "finance/night_audit/names.h"
#include "finance/night_audit/w_zysql.h"
#include "shell/w_main.h"
#include "frontdesk/boards/names.h"
#include "frontdesk/boards/w_search_room_info.h"
#include "frontdesk/registration/names.h"
#include "hotel/cash_journal.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "invariants.h"
#include "message_recorder.h"
#include "other_pc.h"
#include "platform/dw_control.h"
#include "platform/clock.h"
#include "platform/globals.h"
#include "platform/operation.h"
#include "platform/money.h"
#include "platform/settings.h"
#include "refused_updates.h"
#include "response_script.h"
#include "schema/operator_views.h"
#include "test_database.h"
#include "test_environment.h"
#include "test_server.h"
#include "uikit/uo_comctl_datetime.h"
#include "window_driver.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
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
const QString kAskUncounted = QStringLiteral("SQL语句执行成功，影响的记录数不能确定，是否保存?");
const QString kRefused = QStringLiteral("不能执行改变数据库连接设置的SQL语句（%1）！");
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

    // `carried`: the two shifts start with money carried from before, past the books; without
    // it the books balance.
    explicit Fixture(const QList<int> &rights = {18}, bool carried = true)
    {
        driver::closeWorkWindows();
        resetGlobals();
        session::logIn(kAuditor, kLevel, QString(), kNow);
        if (!database.isReady())
            return;
        registerAllWindows();
        fixtures::Hotel h(database.sqlca());
        h.terminal(kFirstDesk)
            .shift(kFirstDesk, carried ? fixtures::ShiftFacts{.carriedDeposits = Money::fromYuan(100), .carriedTakings = Money::fromYuan(200)}
                                       : fixtures::ShiftFacts{})
            .terminal(kSecondDesk)
            .shift(kSecondDesk, carried ? fixtures::ShiftFacts{.carriedDeposits = Money::fromYuan(10)} : fixtures::ShiftFacts{})
            .level(kLevel, rights)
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

// Answers each box by `answer`, which may act while the box would wait for the operator.
struct WhileAsked final : msg::Handler {
    std::function<int(const msg::Box &)> answer;
    int show(const msg::Box &box) override { return answer(box); }
};

QString rowCountText(ResponseWindow &w)
{
    return child<QLabel>(w, QStringLiteral("st_rows"))->text();
}

// A new connection of the program (as after a restart) takes 50 of takings and a cash deposit of
// 500, paid back at once, at the first desk and saves a warehouse: each lands where it belongs and
// nowhere else, and the books balance.
void programSavesWhereItShould(Fixture &f)
{
    Transaction &t = db::sqlca();
    QVERIFY2(t.connect(f.database.connectionSpec()), qPrintable(t.sqlerrtext));
    session::setTerminal(kFirstDesk);
    const cash_journal::Party guest{QStringLiteral("26-06-02001"), QStringLiteral("张三"), {QStringLiteral("101")}};
    const cash_journal::Party arriving{QStringLiteral("26-06-02002"), QStringLiteral("李四"), {QStringLiteral("102")}};
    {
        Operation save(t);
        QVERIFY(cash_journal::record(save, cash_journal::Movement::takingsIn(guest, Money::fromYuan(50), kNow)));
        for (const Money amount : {Money::fromYuan(500), Money::fromYuan(-500)})
            QVERIFY(cash_journal::writeDepositJournal(save, arriving, amount, cash_journal::kCheckInDepositNote, kNow));
        QVERIFY(cash_journal::record(save, {cash_journal::Movement::depositIn(arriving, Money::fromYuan(500), kNow),
                                            cash_journal::Movement::depositOut(arriving, Money::fromYuan(500), kNow)}));
        QVERIFY(save.execute(QStringLiteral("INSERT INTO jd_kfckb (bh, ckmc) VALUES (?, ?)"),
                             {QStringLiteral("09"), QStringLiteral("中心库")}, QStringLiteral("保存数据不成功!")));
        QVERIFY2(save.commit(), qPrintable(t.sqlerrtext));
    }
    QCOMPARE(f.figure("qyy"), QStringLiteral("50"));
    QCOMPARE(f.figure("qyf"), QStringLiteral("0"));
    QCOMPARE(f.figure("qyy", kSecondDesk), QStringLiteral("0"));
    QCOMPARE(f.database.scalar(QStringLiteral("SELECT COUNT(*) FROM 期内发生明细表 WHERE 客人编号 = ?"), {guest.guest}).toInt(), 1);
    QCOMPARE(f.database.scalar(QStringLiteral("SELECT COUNT(*) FROM 期内发生明细表 WHERE 客人编号 = ? AND 预付款 = 500"),
                               {arriving.guest})
                 .toInt(),
             1);
    QCOMPARE(f.database.scalar(QStringLiteral("SELECT COUNT(*) FROM jd_yjb WHERE krbh = ? AND je = 500"), {arriving.guest}).toInt(), 1);
    QCOMPARE(f.database.scalar(QStringLiteral("SELECT COUNT(*) FROM jd_kfckb WHERE ckmc = ?"), {QStringLiteral("中心库")}).toInt(), 1);
    QCOMPARE(f.database.scalar(QStringLiteral("SELECT COUNT(*) FROM jd_kfckb WHERE lower(ckmc) = ?"), {QStringLiteral("nobody")}).toInt(), 0);
    REQUIRE_BOOKS_BALANCE(t);
}

// The program started again on the test's server, as a PC of the hotel starts (its settings and
// log.ini): the login window start-up shows, none when it ended.
QPointer<QWidget> startAgain(Fixture &f)
{
    const ConnectionSpec server = f.database.connectionSpec();
    f_set_file(kSettingsSection, QStringLiteral("firsted"), QStringLiteral("0"));
    f_set_file(kSettingsSection, QStringLiteral("con"), QStringLiteral("2"));
    f.settings.writeProgramFile(QStringLiteral("log.ini"),
                                QStringLiteral("[DATA]\nDBMS=PostgreSQL\nDATABASE=%1\nSERVERNAME=%2:%3\nLOGID=%4\n")
                                    .arg(server.database, server.host)
                                    .arg(server.port)
                                    .arg(server.user)
                                    .toUtf8());
    const QPointer<QWidget> login = startup::run({[](int) {}});
    releaseSingleInstance();
    return login;
}

// The night auditor logs in through the login window.
void logIn(QWidget &login)
{
    driver::choose(child<QComboBox>(login, QStringLiteral("ddlb_1")), kAuditor);
    driver::type(child<QLineEdit>(login, QStringLiteral("sle_1")), QStringLiteral("secret"));
    driver::click(login, QStringLiteral("cb_3"));
}

// Three deposits of earlier guests, their keys 1 to 3.
bool threeDeposits(Transaction &t)
{
    for (int i = 1; i <= 3; ++i) {
        if (!t.execute(QStringLiteral("INSERT INTO jd_yjb (krbh, je) VALUES (?, 300)"), {QStringLiteral("26-06-0210%1").arg(i)}))
            return false;
    }
    return t.execute(QStringLiteral("UPDATE 系统设置表 SET 整型值 = 1 WHERE 编号 = 3")) && t.commit();  // its first use done
}

// The key the program's next deposit takes.
qint64 nextDepositKey(Transaction &program)
{
    const std::optional<Row> key =
        program.selectOne(QStringLiteral("INSERT INTO jd_yjb (krbh, je) VALUES ('26-06-02099', 100) RETURNING u_id"));
    if (!key || !program.commit()) {
        qWarning("deposit not saved: %s", qPrintable(program.sqlerrtext));
        program.rollback();
        return -1;
    }
    return key->integer(QStringLiteral("u_id"));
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

    // One statement per run: a second one outside quotes, comments and a body of statements is
    // refused before anything runs; a ";" inside them, a final ";" and blanks or comments after it
    // are not.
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
        // A body of statements ends at its END, past those of its CASEs.
        QTest::newRow("a write after a body of statements")
            << (postgres ? QStringLiteral("create function probe() returns integer language sql begin atomic"
                                          " select case when true then 1 end; end; delete from u_zbyb")
                         : QStringLiteral("create trigger probe after insert on u_zbyb begin"
                                          " select case when 1 then 2 end; select 3; end; delete from u_zbyb"))
            << kTwoStatements << QStringList();
        if (!postgres)
            QTest::newRow("a pragma read as a table") << QStringLiteral("select name from pragma_table_info('u_zbyb') where name = 'zdh'")
                                                    << none << QStringList{"zdh"};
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
            // Writable again: a change asks and keeps on Yes.
            f.messages.answer(1);
            run(w, QStringLiteral("update u_zbyb set jyy = 250 where zdh = '总台一号机'"));
        }));
        QCOMPARE(rows.size(), 2);
        QVERIFY2(rows.at(0).startsWith(kSecondDesk + QLatin1Char('|')), qPrintable(rows.join(QLatin1Char(','))));
        QCOMPARE(Money::parse(rows.at(1).section(QLatin1Char('|'), 1))->toShortText(), QStringLiteral("100"));
        QCOMPARE(count, QStringLiteral("共2条记录"));
        QCOMPARE(f.messages.texts(), QStringList{kAsk.arg(1)});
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
    // The question shows the count the database gives for the change, and says that it is not
    // known where the database gives none or counts only part of it (a definition, a block of
    // code, a procedure, an explained change, a WITH changing rows in a part): Yes keeps what the
    // statement did. A WITH that changes rows is a change, not a query; one that gives its rows
    // back is counted by them.
    void askedCountIsWhatTheDatabaseCounted_data()
    {
        QTest::addColumn<QString>("setup");  // run by the program first, when given
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<int>("warehouses");  // left of the five once kept
        QTest::newRow("an update") << QString() << QStringLiteral("update jd_kfckb set ckmc = 'x'") << kAsk.arg(5) << 5;
        QTest::newRow("a delete led to by WITH")
            << QString() << QStringLiteral("with w as (select '01' as bh) delete from jd_kfckb where bh in (select bh from w)")
            << kAsk.arg(1) << 4;
        QTest::newRow("an update led to by WITH, in brackets")
            << QString()
            << QStringLiteral("WITH gone AS (SELECT bh FROM jd_kfckb WHERE bh > '03') UPDATE jd_kfckb SET ckmc = 'y' WHERE bh IN (SELECT bh FROM gone)")
            << kAsk.arg(2) << 5;
        QTest::newRow("a delete giving its rows back")
            << QString() << QStringLiteral("delete from jd_kfckb where bh > '02' returning *") << kAsk.arg(3) << 2;
        QTest::newRow("an update giving its rows back")
            << QString() << QStringLiteral("update jd_kfckb set ckmc = 'x' returning bh") << kAsk.arg(5) << 5;
        QTest::newRow("a definition") << QString() << QStringLiteral("create table scratch_rows (a integer)") << kAskUncounted << 5;
        if (TestDatabase::backend() != QLatin1String("postgres")) {
            // The rows a replace deletes on a second unique key are not in the database's count.
            const QString secondKey = QStringLiteral("CREATE UNIQUE INDEX probe_bh ON jd_kfckb (bh)");
            QTest::newRow("a replace deleting two rows")
                << secondKey << QStringLiteral("REPLACE INTO jd_kfckb (u_id, bh, ckmc) VALUES (1, '02', 'r')") << kAskUncounted << 4;
            QTest::newRow("an insert or replace")
                << secondKey << QStringLiteral("insert or replace into jd_kfckb (u_id, bh, ckmc) values (1, '02', 'r')")
                << kAskUncounted << 4;
            QTest::newRow("an update with replace() counted")
                << QString() << QStringLiteral("update jd_kfckb set ckmc = replace(ckmc, '库', 'k') where bh < '03'") << kAsk.arg(2) << 5;
            return;
        }
        QTest::newRow("explain analyze delete") << QString() << QStringLiteral("EXPLAIN ANALYZE DELETE FROM jd_kfckb")
                                                << kAskUncounted << 0;
        QTest::newRow("a block deleting") << QString() << QStringLiteral("DO $$ BEGIN DELETE FROM jd_kfckb; END $$")
                                          << kAskUncounted << 0;
        QTest::newRow("a procedure deleting")
            << QStringLiteral("CREATE PROCEDURE p() LANGUAGE SQL AS $$ DELETE FROM jd_kfckb $$") << QStringLiteral("CALL p()")
            << kAskUncounted << 0;
        QTest::newRow("a delete in a part of a select")
            << QString() << QStringLiteral("with d as (delete from jd_kfckb returning 1) select count(*) from d") << kAskUncounted
            << 0;
        QTest::newRow("a delete in a part of an update")
            << QString()
            << QStringLiteral("with d as (delete from jd_kfckb where bh = '01') update jd_kfckb set ckmc = 'z' where bh = '02'")
            << kAskUncounted << 4;
    }
    void askedCountIsWhatTheDatabaseCounted()
    {
        QFETCH(QString, setup);
        QFETCH(QString, statement);
        QFETCH(QString, asked);
        QFETCH(int, warehouses);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        Transaction &program = f.database.sqlca();
        for (int i = 1; i <= 5; ++i)
            QVERIFY(program.execute(QStringLiteral("INSERT INTO jd_kfckb (bh, ckmc) VALUES (?, ?)"),
                                    {QStringLiteral("0%1").arg(i), QStringLiteral("库%1").arg(i)}));
        if (!setup.isEmpty())
            QVERIFY2(program.execute(setup), qPrintable(program.sqlerrtext));
        QVERIFY(program.commit());
        QVERIFY(f.console([&](ResponseWindow &w) {
            // No first: nothing is kept; Yes then keeps what it did.
            f.messages.answer(2).answer(1);
            run(w, statement);
            QCOMPARE(f.database.scalar(QStringLiteral("SELECT COUNT(*) FROM jd_kfckb")).toInt(), 5);
            driver::click(w, QStringLiteral("cb_1"));
        }));
        QCOMPARE(f.messages.texts(), (QStringList{asked, asked}));
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT COUNT(*) FROM jd_kfckb")).toInt(), warehouses);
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
            const QStringList asked{kAskUncounted};
            QTest::newRow("temporary table of the warehouses' name") << warehouses << 1 << asked;
            QTest::newRow("temporary view of the shifts' name") << desks << 1 << asked;
            QTest::newRow("search path set in a block")
                << QStringLiteral("do $$ begin perform set_config('search_path', 'pg_catalog', false); end $$") << 1
                << asked;
            QTest::newRow("role set in a block")
                << QStringLiteral("do $$ begin execute format('set role %I', current_user); end $$") << 1 << asked;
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

    // What later sessions start with stays the program's: the console refuses the statements that
    // change a login's or the database's defaults by their words, and what a schema of the login's
    // name changes does not reach the program, which sets its session itself: a new connection of
    // the program (as after a restart) reads and saves in its own tables.
    void laterSessionsKeepTheProgramsSettings_data()
    {
        QTest::addColumn<QStringList>("statements");  // %1: the database, %2: the login
        QTest::addColumn<QString>("refusal");         // empty: run and kept
        QTest::newRow("a login's search path") << QStringList{"ALTER ROLE CURRENT_USER SET search_path = pg_catalog"}
                                               << kRefused.arg(QStringLiteral("ALTER ROLE … SET"));
        QTest::newRow("a login's defaults reset, in one database")
            << QStringList{"alter user current_user in database %1 reset all"} << kRefused.arg(QStringLiteral("ALTER USER … RESET"));
        QTest::newRow("the database read-only, behind a comment")
            << QStringList{"/* later */ Alter Database \"%1\" Set default_transaction_read_only = on"}
            << kRefused.arg(QStringLiteral("ALTER DATABASE … SET"));
        if (TestDatabase::backend() != QLatin1String("postgres"))
            return;
        QTest::newRow("a schema of the login's name first in the default path")
            << QStringList{"CREATE SCHEMA \"%2\"", "CREATE TABLE \"%2\".jd_kfckb (LIKE public.jd_kfckb INCLUDING ALL)"}
            << QString();
    }
    void laterSessionsKeepTheProgramsSettings()
    {
        QFETCH(QStringList, statements);
        QFETCH(QString, refusal);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        const ConnectionSpec program = f.database.connectionSpec();
        QVERIFY(f.console([&](ResponseWindow &w) {
            for (const QString &statement : statements) {
                f.messages.answer(1);
                run(w, QString(statement).replace(QStringLiteral("%1"), program.database).replace(QStringLiteral("%2"), program.user));
            }
        }));
        QStringList expected;
        for (qsizetype i = 0; i < statements.size(); ++i)
            expected << (refusal.isEmpty() ? kAskUncounted : refusal);
        QCOMPARE(f.messages.texts(), expected);

        Transaction &t = db::sqlca();
        QVERIFY2(t.connect(program), qPrintable(t.sqlerrtext));
        QCOMPARE(t.selectOne(QStringLiteral("SELECT COUNT(*) AS n FROM u_zbyb"))->integer(QStringLiteral("n")), 2);
        {
            Operation save(t);
            QVERIFY(save.execute(QStringLiteral("INSERT INTO jd_kfckb (bh, ckmc) VALUES (?, ?)"),
                                 {QStringLiteral("01"), QStringLiteral("中心库")}, QStringLiteral("保存数据不成功!")));
            QVERIFY(save.commit());
        }
        QCOMPARE(f.messages.texts(), expected);
        const QString schema = TestDatabase::backend() == QLatin1String("postgres") ? QStringLiteral("public.") : QString();
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT COUNT(*) FROM %1jd_kfckb WHERE ckmc = ?").arg(schema), {QStringLiteral("中心库")})
                     .toInt(),
                 1);
    }

    // The program's tables stay as its schema made them, and what its statements and later
    // sessions depend on stays as it was, however a statement answered Yes would change it, in a
    // block of code too, behind copies of the server's catalogs in its session too: the statement
    // is rolled back and refused, naming what it would have changed. What is the operator's is
    // asked as before: the rows, comments, statistics and tablespace of the program's tables, his
    // own tables, views, sequences and schemas with their columns, indexes, rights and owners.
    // Afterwards a new connection of the program writes its money and a warehouse where they
    // belong, and the books balance.
    void theProgramsOwnObjectsStay_data()
    {
        QTest::addColumn<QStringList>("statements");  // %1: the database, %2: the login, %3: a tablespace
        QTest::addColumn<QString>("refused");  // what the last statement's refusal names; empty: all asked
        QTest::newRow("the operator's tables, views, indexes and columns")
            << QStringList{"create table probe_rows (id integer primary key, a varchar(10))",
                           "create view probe_view as select ckmc from jd_kfckb", "create index probe_index on probe_rows (a)",
                           "create unique index probe_unique on probe_rows (a)", "alter table probe_rows add column b integer",
                           "alter table probe_rows add column probe_flag varchar(1) not null default '0'", "drop index probe_index",
                           "alter table probe_rows drop column b", "analyze jd_kfckb", "drop table probe_rows"}
            << QString();
        // A program table's definition is the program's, whatever an insert would make of it.
        QTest::newRow("a column added to the warehouses") << QStringList{"ALTER TABLE jd_kfckb ADD COLUMN probe integer"}
                                                          << QStringLiteral("新增列 probe（jd_kfckb）");
        QTest::newRow("a column no check-in can fill")
            << QStringList{"ALTER TABLE 期内发生明细表 ADD COLUMN probe_k INTEGER DEFAULT 0 CHECK (probe_k = 1)"}
            << QStringLiteral("新增列 probe_k（期内发生明细表）");
        QTest::newRow("a unique index on the journal") << QStringList{"CREATE UNIQUE INDEX probe_u ON 期内发生明细表 (操作人员)"}
                                                       << QStringLiteral("新增唯一索引 probe_u（期内发生明细表）");
        QTest::newRow("an index no 500 deposit passes")
            << QStringList{"CREATE INDEX probe_fail ON 期内发生明细表 ((1/(预付款-500)))"}
            << QStringLiteral("新增索引 probe_fail（期内发生明细表）");
        QTest::newRow("the room fees' key dropped") << QStringList{"DROP INDEX ux_jd_gffzb_krbh_fjh"}
                                                    << QStringLiteral("删除唯一索引 ux_jd_gffzb_krbh_fjh（jd_gffzb）");
        QTest::newRow("the open charge rows' key dropped") << QStringList{"DROP INDEX ux_附加费用表_open"}
                                                           << QStringLiteral("删除唯一索引 ux_附加费用表_open（附加费用表）");
        // The upgrade's table of the operator's views kept aside is the program's once it is there.
        QTest::newRow("the table of views kept aside dropped")
            << QStringList{schema::viewsAsideTableStatement(), QStringLiteral("DROP TABLE %1").arg(schema::kViewsAsideTable)}
            << QStringLiteral("删除表 %1").arg(schema::kViewsAsideTable);
        if (TestDatabase::backend() != QLatin1String("postgres")) {
            QTest::newRow("the program's trigger dropped")
                << QStringList{"DROP TRIGGER tr_客人信息表_姓名_新增"} << QStringLiteral("删除触发器 tr_客人信息表_姓名_新增（客人信息表）");
            QTest::newRow("a trigger eating the journal's rows")
                << QStringList{"CREATE TRIGGER probe_eat BEFORE INSERT ON 期内发生明细表 BEGIN SELECT RAISE(IGNORE); SELECT 1; END;"}
                << QStringLiteral("新增触发器 probe_eat（期内发生明细表）");
            QTest::newRow("a program table renamed") << QStringList{"ALTER TABLE jd_kfckb RENAME TO probe_warehouses"}
                                                     << QStringLiteral("修改表 jd_kfckb");
            QTest::newRow("a program column renamed") << QStringList{"ALTER TABLE jd_kfckb RENAME COLUMN ckmc TO probe"}
                                                      << QStringLiteral("修改列 ckmc（jd_kfckb）");
            QTest::newRow("a program column dropped") << QStringList{"ALTER TABLE 期内发生明细表 DROP COLUMN zdh"}
                                                      << QStringLiteral("删除列 zdh（期内发生明细表）");
            QTest::newRow("a program table dropped") << QStringList{"DROP TABLE jd_kfckb"} << QStringLiteral("删除表 jd_kfckb");
            return;
        }
        QTest::newRow("the operator's table's rights, owner and comments, and statistics")
            << QStringList{"create table probe_rows (id integer primary key)", "grant select on probe_rows to public",
                           "revoke all on probe_rows from public", "alter table probe_rows owner to current_user",
                           "create sequence probe_numbers", "comment on table jd_kfckb is 'warehouses'",
                           "comment on column u_zbyb.qyf is 'deposits'", "comment on index jd_kfckb_pkey is 'key'",
                           "analyze jd_kfckb", "create statistics probe_stats on bh, ckmc from jd_kfckb", "create schema probe_own",
                           "create table probe_own.rows (a integer)", "create index probe_own_index on probe_own.rows (a)",
                           "alter table probe_own.rows add column b text", "truncate jd_kfckb"}
            << QString();
        QTest::newRow("where the program's tables are stored")
            << QStringList{"alter table jd_kfckb set tablespace %3", "alter index jd_kfckb_pkey set tablespace %3",
                           "alter table jd_kfckb set tablespace pg_default", "alter index jd_kfckb_pkey set tablespace pg_default"}
            << QString();
        // Copies of the catalogs in the statement's session stand in for none of them.
        const auto shadowed = [](const QStringList &catalogs, const QString &then) {
            QString block = QStringLiteral("DO $$ BEGIN ");
            for (const QString &catalog : catalogs)
                block += QStringLiteral("CREATE TEMP TABLE %1 AS SELECT * FROM pg_catalog.%1; ").arg(catalog);
            return QStringList{block + then + QStringLiteral(" END $$")};
        };
        QTest::newRow("a rule eating the journal's rows")
            << QStringList{"CREATE RULE probe_eat AS ON INSERT TO 期内发生明细表 DO INSTEAD NOTHING"}
            << QStringLiteral("新增规则 probe_eat（期内发生明细表）");
        QTest::newRow("a rule behind a copy of the rules")
            << shadowed({"pg_rewrite"}, "CREATE RULE probe_eat AS ON INSERT TO 期内发生明细表 DO INSTEAD NOTHING;")
            << QStringLiteral("新增规则 probe_eat（期内发生明细表）");
        const QString eater = QStringLiteral(
            "EXECUTE 'CREATE FUNCTION probe_eat() RETURNS trigger LANGUAGE plpgsql AS $f$ BEGIN RETURN NULL; END $f$';"
            " EXECUTE 'CREATE TRIGGER probe_eat BEFORE INSERT ON 期内发生明细表 FOR EACH ROW EXECUTE FUNCTION probe_eat()';");
        QTest::newRow("a trigger eating them, made in a block") << shadowed({}, eater)
                                                                << QStringLiteral("新增触发器 probe_eat（期内发生明细表）");
        QTest::newRow("a trigger behind copies of the routines and triggers")
            << shadowed({"pg_proc", "pg_trigger"}, eater) << QStringLiteral("新增触发器 probe_eat（期内发生明细表）");
        QTest::newRow("the program's trigger disabled")
            << QStringList{"ALTER TABLE 客房信息表 DISABLE TRIGGER tr_客房信息表_房态"}
            << QStringLiteral("修改触发器 tr_客房信息表_房态（客房信息表）");
        const QString equality = QStringLiteral(
            "EXECUTE 'CREATE FUNCTION public.probe_eq(varchar, varchar) RETURNS boolean LANGUAGE sql AS ''SELECT true''';"
            " EXECUTE 'CREATE OPERATOR public.= (LEFTARG = varchar, RIGHTARG = varchar, FUNCTION = public.probe_eq)';");
        const QString anyText = QStringLiteral("新增运算符 public.=(character varying,character varying)");
        QTest::newRow("an equality that matches every text") << shadowed({}, equality) << anyText;
        QTest::newRow("an equality behind copies of the routines and operators") << shadowed({"pg_proc", "pg_operator"}, equality)
                                                                                 << anyText;
        QTest::newRow("lower() taken over")
            << QStringList{"CREATE FUNCTION public.lower(varchar) RETURNS text LANGUAGE sql AS 'SELECT ''x''::text'"}
            << QStringLiteral("新增函数 public.lower(character varying)");
        QTest::newRow("a routine with a body of statements")
            << QStringList{"CREATE FUNCTION public.probe_atomic() RETURNS integer LANGUAGE sql BEGIN ATOMIC SELECT 1; SELECT 2; END"}
            << QStringLiteral("新增函数 public.probe_atomic()");
        QTest::newRow("a routine in a schema of the operator's")
            << QStringList{"CREATE SCHEMA probe",
                           "CREATE FUNCTION probe.eat() RETURNS varchar LANGUAGE sql AS $$ UPDATE u_zbyb SET qyf = qyf - 500 RETURNING 'x' $$"}
            << QStringLiteral("新增函数 probe.eat()");
        QTest::newRow("a column whose default runs something")
            << QStringList{"ALTER TABLE 期内发生明细表 ADD COLUMN probe_note varchar(20) DEFAULT pg_catalog.pg_backend_pid()::varchar"}
            << QStringLiteral("新增列 probe_note（期内发生明细表）");
        QTest::newRow("a column too wide for a row") << QStringList{"ALTER TABLE 期内发生明细表 ADD COLUMN probe_big char(9000) DEFAULT 'x'"}
                                                    << QStringLiteral("新增列 probe_big（期内发生明细表）");
        QTest::newRow("a program column's default") << QStringList{"ALTER TABLE u_zbyb ALTER COLUMN xfyf SET DEFAULT 500"}
                                                    << QStringLiteral("修改列 xfyf（u_zbyb）");
        QTest::newRow("a program column's amounts rounded")
            << QStringList{"ALTER TABLE 客人信息表 ALTER COLUMN 预付款 TYPE numeric(12,0)"} << QStringLiteral("修改列 预付款（客人信息表）");
        QTest::newRow("the journal lost at a crash") << QStringList{"ALTER TABLE 期内发生明细表 SET UNLOGGED"}
                                                     << QStringLiteral("修改表 期内发生明细表");
        QTest::newRow("the deposits lost at a crash") << QStringList{"ALTER TABLE jd_yjb SET UNLOGGED"} << QStringLiteral("修改表 jd_yjb");
        QTest::newRow("an index no deposit of 500 passes")
            << QStringList{"CREATE INDEX probe_part ON jd_yjb (krbh) WHERE 1/(je-500) > 0"} << QStringLiteral("新增索引 probe_part（jd_yjb）");
        QTest::newRow("keys cached ahead") << QStringList{"ALTER SEQUENCE jd_kfckb_u_id_seq CACHE 1000 START WITH 500"}
                                           << QStringLiteral("修改序列 jd_kfckb_u_id_seq");
        QTest::newRow("the journal's pages left nearly empty") << QStringList{"ALTER TABLE 期内发生明细表 SET (fillfactor=10)"}
                                                               << QStringLiteral("修改表 期内发生明细表");
        QTest::newRow("the deposits never vacuumed") << QStringList{"ALTER TABLE jd_yjb SET (autovacuum_enabled=false)"}
                                                     << QStringLiteral("修改表 jd_yjb");
        QTest::newRow("a column's statistics target") << QStringList{"ALTER TABLE 期内发生明细表 ALTER COLUMN 客人编号 SET STATISTICS 0"}
                                                      << QStringLiteral("修改列 客人编号（期内发生明细表）");
        QTest::newRow("a column's storage") << QStringList{"ALTER TABLE 期内发生明细表 ALTER COLUMN 房间名称 SET STORAGE PLAIN"}
                                            << QStringLiteral("修改列 房间名称（期内发生明细表）");
        QTest::newRow("a column's compression") << QStringList{"ALTER TABLE 期内发生明细表 ALTER COLUMN 房间名称 SET COMPRESSION pglz"}
                                                << QStringLiteral("修改列 房间名称（期内发生明细表）");
        QTest::newRow("the warehouses clustered on their key") << QStringList{"ALTER TABLE jd_kfckb CLUSTER ON jd_kfckb_pkey"}
                                                               << QStringLiteral("修改唯一索引 jd_kfckb_pkey（jd_kfckb）");
        QTest::newRow("the journal renamed behind a view of its name")
            << QStringList{"DO $$ BEGIN ALTER TABLE 期内发生明细表 RENAME TO probe_journal;"
                           " CREATE VIEW 期内发生明细表 AS SELECT * FROM probe_journal WHERE false; END $$"}
            << QStringLiteral("修改表 期内发生明细表");
        QTest::newRow("deposits deleted with another table's row")
            << QStringList{"CREATE TABLE probe_guests (krbh varchar(16) PRIMARY KEY)",
                           "ALTER TABLE jd_yjb ADD CONSTRAINT probe_guest FOREIGN KEY (krbh) REFERENCES probe_guests ON DELETE CASCADE"}
            << QStringLiteral("新增约束 probe_guest（jd_yjb）");
        QTest::newRow("a table of the operator's refusing the program's deletes")
            << QStringList{"CREATE TABLE probe_uses (warehouse integer REFERENCES jd_kfckb (u_id))"}
            << QStringLiteral("新增约束 probe_uses_warehouse_fkey（probe_uses）");
        QTest::newRow("a unique index on a program table") << QStringList{"CREATE UNIQUE INDEX probe_unique ON jd_kfckb (ckmc)"}
                                                           << QStringLiteral("新增唯一索引 probe_unique（jd_kfckb）");
        QTest::newRow("a key counting down") << QStringList{"ALTER SEQUENCE jd_kfckb_u_id_seq INCREMENT BY -1"}
                                             << QStringLiteral("修改序列 jd_kfckb_u_id_seq");
        QTest::newRow("a key going round") << QStringList{"ALTER SEQUENCE jd_kfckb_u_id_seq MAXVALUE 3 CYCLE"}
                                           << QStringLiteral("修改序列 jd_kfckb_u_id_seq");
        QTest::newRow("a publication of the check-in basket") << QStringList{"CREATE PUBLICATION probe_pub FOR TABLE 入住临时表"}
                                                              << QStringLiteral("新增发布 probe_pub");
        QTest::newRow("a copy of a room inheriting the rooms")
            << QStringList{"CREATE TABLE probe_rooms () INHERITS (客房信息表)"} << QStringLiteral("修改表 客房信息表");
        QTest::newRow("row security forced") << QStringList{"ALTER TABLE jd_kfckb FORCE ROW LEVEL SECURITY"}
                                             << QStringLiteral("新增行级安全 jd_kfckb");
        QTest::newRow("a policy hiding every row")
            << QStringList{"CREATE POLICY probe_none ON jd_kfckb USING (false)"}
            << QStringLiteral("新增行级安全策略 probe_none（jd_kfckb）");
        QTest::newRow("no connection allowed") << QStringList{"ALTER DATABASE \"%1\" CONNECTION LIMIT 0"}
                                               << QStringLiteral("修改数据库的连接设置 %1");
        QTest::newRow("no connection allowed, behind a copy of the databases")
            << shadowed({"pg_database"}, "EXECUTE format('ALTER DATABASE %I CONNECTION LIMIT 0', current_database());")
            << QStringLiteral("修改数据库的连接设置 %1");
        QTest::newRow("the right to connect revoked") << QStringList{"REVOKE CONNECT ON DATABASE \"%1\" FROM PUBLIC, \"%2\""}
                                                      << QStringLiteral("修改数据库的连接设置 %1");
        QTest::newRow("a login's clock, in a block")
            << QStringList{"DO $$ BEGIN EXECUTE format('ALTER ROLE %I SET TimeZone = ''Pacific/Kiritimati''', current_user); END $$"}
            << QStringLiteral("新增默认设置 %2 / ALL");
        QTest::newRow("a login's search path in this database, in a block")
            << QStringList{"DO $$ BEGIN EXECUTE format('ALTER ROLE %I IN DATABASE %I SET search_path = pg_catalog',"
                           " current_user, current_database()); END $$"}
            << QStringLiteral("新增默认设置 %2 / %1");
        QTest::newRow("the database read-only, in a block")
            << QStringList{"DO $$ BEGIN EXECUTE format('ALTER DATABASE %I SET default_transaction_read_only = on', current_database());"
                           " END $$"}
            << QStringLiteral("新增默认设置 ALL / %1");
        QTest::newRow("the hotel's clock moved") << QStringList{"UPDATE db_session_settings SET value = 'Pacific/Kiritimati'"}
                                                 << QStringLiteral("修改程序的会话设置 TimeZone");
        QTest::newRow("a table's rights revoked") << QStringList{"REVOKE ALL ON jd_kfckb FROM \"%2\""}
                                                  << QStringLiteral("修改表 jd_kfckb");
        QTest::newRow("a table's rights revoked, behind a copy of the tables")
            << shadowed({"pg_class"}, "EXECUTE format('REVOKE ALL ON jd_kfckb FROM %I', current_user);")
            << QStringLiteral("修改表 jd_kfckb");
        QTest::newRow("a table moved out of the program's schema")
            << QStringList{"CREATE SCHEMA probe_elsewhere", "ALTER TABLE 期内发生明细表 SET SCHEMA probe_elsewhere"}
            << QStringLiteral("修改表 期内发生明细表");
    }
    void theProgramsOwnObjectsStay()
    {
        QFETCH(QStringList, statements);
        QFETCH(QString, refused);
        Fixture f({18}, false);
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        const ConnectionSpec program = f.database.connectionSpec();
        // A tablespace of the test's own, inside the server's folder.
        const QString space = QStringLiteral("probe_space_") + program.database;
        const bool storing = statements.join(QString()).contains(QLatin1String("%3"));
        ConnectionSpec superuser = f.database.superuserTarget();
        superuser.options = QStringLiteral("options='-c allow_in_place_tablespaces=on'");
        QString failure;
        if (storing) {
            QVERIFY2(test_server::runOnServer(superuser, QStringLiteral("CREATE TABLESPACE %1 LOCATION ''").arg(space), &failure)
                         && test_server::runOnServer(
                             superuser, QStringLiteral("GRANT CREATE ON TABLESPACE %1 TO \"%2\"").arg(space, program.user), &failure),
                     qPrintable(failure));
        }
        const auto dropped = qScopeGuard([&] {
            if (storing)
                test_server::runOnServer(superuser, QStringLiteral("DROP TABLESPACE IF EXISTS %1").arg(space));
        });
        const auto named = [&](const QString &text) {
            return QString(text)
                .replace(QStringLiteral("%1"), program.database)
                .replace(QStringLiteral("%2"), program.user)
                .replace(QStringLiteral("%3"), space);
        };
        QVERIFY(f.console([&](ResponseWindow &w) {
            for (const QString &statement : statements) {
                f.messages.answer(1);
                run(w, named(statement));
            }
        }));
        QStringList texts = f.messages.texts();
        QCOMPARE(texts.size(), statements.size());
        if (!refused.isEmpty()) {
            const QString refusal = texts.takeLast();
            QVERIFY2(refusal.startsWith(QStringLiteral("不能执行改变程序运行方式的SQL语句（")) && refusal.contains(named(refused))
                         && refusal.contains(QStringLiteral("没有保存任何数据")),
                     qPrintable(refusal));
            QCOMPARE(f.messages.last().title, QStringLiteral("错误"));
        }
        QCOMPARE(texts, QStringList(texts.size(), kAskUncounted));
        programSavesWhereItShould(f);
    }

    // The console's transaction stays its own: a text the server would run as several commands
    // (its words hidden among a routine's options) and the statements that end, prepare or step
    // around a transaction are refused before anything runs, answered Yes or not; nothing of them
    // is kept, and the program's next deposit is written with its journal row.
    void theConsolesTransactionStaysItsOwn_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("several commands behind a routine's options")
            << QStringLiteral("CREATE FUNCTION probe() RETURNS int LANGUAGE sql SET search_path = begin, atomic AS 'select 1';"
                              " DROP FUNCTION probe(); COMMIT; CREATE RULE probe_eat AS ON INSERT TO 期内发生明细表 DO INSTEAD NOTHING;"
                              " SELECT 1 AS end")
            << kTwoStatements;
        QTest::newRow("the transaction prepared") << QStringLiteral("PREPARE TRANSACTION 'probe'")
                                                  << kRefused.arg(QStringLiteral("PREPARE TRANSACTION"));
        QTest::newRow("a prepared one committed") << QStringLiteral("commit prepared 'probe'")
                                                  << kRefused.arg(QStringLiteral("COMMIT PREPARED"));
        QTest::newRow("committed behind a comment") << QStringLiteral("/* now */ COMMIT") << kRefused.arg(QStringLiteral("COMMIT"));
        QTest::newRow("back to a savepoint") << QStringLiteral("rollback to savepoint program_objects")
                                             << kRefused.arg(QStringLiteral("ROLLBACK"));
        QTest::newRow("a transaction begun") << QStringLiteral("start transaction") << kRefused.arg(QStringLiteral("START"));
    }
    void theConsolesTransactionStaysItsOwn()
    {
        QFETCH(QString, statement);
        QFETCH(QString, refusal);
        if (TestDatabase::backend() != QLatin1String("postgres"))
            QSKIP("the embedded connection refuses these as they run");
        Fixture f({18}, false);
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QVERIFY(f.console([&](ResponseWindow &w) {
            f.messages.answer(1);
            run(w, statement);
        }));
        QCOMPARE(f.messages.texts(), QStringList{refusal});
        for (const QString &left : {QStringLiteral("SELECT COUNT(*) FROM pg_catalog.pg_rewrite WHERE rulename = 'probe_eat'"),
                                    QStringLiteral("SELECT COUNT(*) FROM pg_catalog.pg_proc WHERE proname = 'probe'"),
                                    QStringLiteral("SELECT COUNT(*) FROM pg_catalog.pg_prepared_xacts")})
            QCOMPARE(f.database.scalar(left).toInt(), 0);
        programSavesWhereItShould(f);
    }

    // The guest-name index is written by the program's triggers only: a statement's own write of
    // it is refused, one of the tables it keeps its index in fails, and afterwards the earlier-guest
    // lookup finds a guest by the letters inside his name over more than a month.
    void theGuestNameIndexIsTheProgramsOwn_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("refusal");  // empty: the database's failure
        QTest::newRow("the index emptied") << QStringLiteral("INSERT INTO ix_客人信息表_姓名_trigram (ix_客人信息表_姓名_trigram) VALUES ('delete-all')")
                                           << QStringLiteral("修改全文索引 ix_客人信息表_姓名_trigram");
        QTest::newRow("a guest taken out of it")
            << QStringLiteral("INSERT INTO ix_客人信息表_姓名_trigram (ix_客人信息表_姓名_trigram, rowid, 姓名) VALUES ('delete', 1, 'Smith12')")
            << QStringLiteral("修改全文索引 ix_客人信息表_姓名_trigram");
        QTest::newRow("its pages deleted") << QStringLiteral("DELETE FROM ix_客人信息表_姓名_trigram_data") << QString();
    }
    void theGuestNameIndexIsTheProgramsOwn()
    {
        QFETCH(QString, statement);
        QFETCH(QString, refusal);
        if (TestDatabase::backend() == QLatin1String("postgres"))
            QSKIP("the server keeps its own index of the names");
        Fixture f({18}, false);
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        fixtures::Hotel(f.database.sqlca()).guest(QStringLiteral("Smith12"), {.left = 1, .registered = kNow.addDays(-40)});
        QVERIFY(f.console([&](ResponseWindow &w) {
            f.messages.answer(1);
            run(w, statement);
        }));
        QCOMPARE(f.messages.count(), 1);
        QCOMPARE(f.messages.last().title, QStringLiteral("错误"));
        if (!refusal.isEmpty())
            QVERIFY2(f.messages.last().text.contains(refusal) && f.messages.last().text.contains(QStringLiteral("没有保存任何数据")),
                     qPrintable(f.messages.last().text));

        QPointer<QWidget> form = windows::openByName(QString::fromLatin1(names::w_trans_register));
        QVERIFY(form);
        QStringList found;
        f.responses.on(QString::fromLatin1(names::w_krls), [&](ResponseWindow &lookup) {
            child<uo_comctl_datetime>(lookup, QStringLiteral("uo_1"))->of_setdatetime(kNow.addDays(-45));
            child<uo_comctl_datetime>(lookup, QStringLiteral("uo_2"))->of_setdatetime(kNow);
            child<QLineEdit>(lookup, QStringLiteral("sle_1"))->setText(QStringLiteral("mith12"));
            QVERIFY(driver::click(lookup, QStringLiteral("uo_3")));
            auto *dw_1 = child<dw::DataWindow>(lookup, QStringLiteral("dw_1"));
            for (int row = 1; row <= dw_1->rowCount(); ++row)
                found << dw_1->store().itemString(row, QStringLiteral("姓名"));
        });
        QVERIFY(driver::click(*form, QStringLiteral("cb_4")));
        QCOMPARE(found, QStringList{QStringLiteral("Smith12")});
        delete form.data();
        programSavesWhereItShould(f);
    }

    // A sequence a statement moves is not undone by a rollback: after every statement, whatever
    // the answer or its outcome, stopped by closing its running window too, each of the program's
    // keys stands where it stood before the statement, or past its table's largest key; a copy of
    // the server's dependencies in the statement's session hides none. The program's next row
    // takes the next key.
    void keysStandWhereTheyStood_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closeRunning");  // its running window closed while it runs
        QTest::addColumn<QString>("said");
        if (TestDatabase::backend() != QLatin1String("postgres")) {
            const QString ahead = QStringLiteral("UPDATE sqlite_sequence SET seq = 9223372036854775807 WHERE name = 'jd_kfckb'");
            QTest::newRow("the key counter set to its end, answered Yes") << ahead << 1 << false << kAsk.arg(1);
            QTest::newRow("the key counter set back, answered Yes")
                << QStringLiteral("UPDATE sqlite_sequence SET seq = 1 WHERE name = 'jd_kfckb'") << 1 << false << kAsk.arg(1);
            return;
        }
        const QString setBack = QStringLiteral("PERFORM setval('public.jd_kfckb_u_id_seq', 1);");
        const QString setAhead = QStringLiteral("PERFORM setval('public.jd_kfckb_u_id_seq', 2147483647);");
        QTest::newRow("set back, answered No") << QStringLiteral("DO $$ BEGIN %1 END $$").arg(setBack) << 2 << false << kAskUncounted;
        QTest::newRow("set back, answered Yes") << QStringLiteral("DO $$ BEGIN %1 END $$").arg(setBack) << 1 << false << kAskUncounted;
        QTest::newRow("set back, failed after it")
            << QStringLiteral("DO $$ BEGIN %1 RAISE EXCEPTION 'probe failed'; END $$").arg(setBack) << 1 << false
            << QStringLiteral("probe failed");
        QTest::newRow("restarted, answered Yes") << QStringLiteral("ALTER SEQUENCE jd_kfckb_u_id_seq RESTART 1") << 1 << false
                                                 << kAskUncounted;
        QTest::newRow("set to its end, answered No") << QStringLiteral("DO $$ BEGIN %1 END $$").arg(setAhead) << 2 << false
                                                     << kAskUncounted;
        QTest::newRow("set to its end, answered Yes") << QStringLiteral("DO $$ BEGIN %1 END $$").arg(setAhead) << 1 << false
                                                      << kAskUncounted;
        QTest::newRow("set back behind an empty copy of the dependencies")
            << QStringLiteral("DO $$ BEGIN CREATE TEMP TABLE pg_depend AS SELECT * FROM pg_catalog.pg_depend WHERE false; %1 END $$")
                   .arg(setBack)
            << 1 << false << kAskUncounted;
        QTest::newRow("set to its end, stopped by closing its running window")
            << QStringLiteral("DO $$ BEGIN %1 PERFORM pg_sleep(300); END $$").arg(setAhead) << 1 << true
            << QStringLiteral("SQL语句已停止执行，没有保存任何数据！");
    }
    void keysStandWhereTheyStood()
    {
        QFETCH(QString, statement);
        QFETCH(int, answer);
        QFETCH(bool, closeRunning);
        QFETCH(QString, said);
        Fixture f({18}, false);
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        Transaction &before = f.database.sqlca();
        for (int i = 1; i <= 3; ++i)
            QVERIFY(before.execute(QStringLiteral("INSERT INTO jd_kfckb (bh, ckmc) VALUES (?, ?)"),
                                   {QStringLiteral("0%1").arg(i), QStringLiteral("库%1").arg(i)}));
        QVERIFY(before.commit());
        QVERIFY(f.console([&](ResponseWindow &w) {
            QTimer watch;
            watch.setInterval(50);
            QObject::connect(&watch, &QTimer::timeout, &w, [&] {
                auto *dialog = w.findChild<QProgressDialog *>(QStringLiteral("dlg_running"));
                if (dialog && dialog->isVisible()) {
                    watch.stop();
                    dialog->close();
                }
            });
            if (closeRunning)
                watch.start();
            f.messages.answer(answer);
            run(w, statement);
        }));
        QCOMPARE(f.messages.count(), 1);
        QVERIFY2(f.messages.last().text.contains(said), qPrintable(f.messages.last().text));
        programSavesWhereItShould(f);
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT u_id FROM jd_kfckb WHERE ckmc = ?"), {QStringLiteral("中心库")}).toInt(), 4);
    }

    // One sequence the repair cannot set back yet (another PC is saving a row of its table) is told
    // with what to do; the others stand where they stood all the same, and the next statement of
    // any kind sets it back once the save has ended, past the key that save took.
    void aKeyNotSetBackIsToldAndTriedAgain()
    {
        if (TestDatabase::backend() != QLatin1String("postgres"))
            QSKIP("the embedded database's keys follow the rows");
        Fixture f({18}, false);
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        Transaction &program = f.database.sqlca();
        for (int i = 1; i <= 3; ++i)
            QVERIFY(program.execute(QStringLiteral("INSERT INTO jd_kfckb (bh, ckmc) VALUES (?, ?)"),
                                    {QStringLiteral("0%1").arg(i), QStringLiteral("库%1").arg(i)}));
        QVERIFY(program.execute(QStringLiteral("INSERT INTO jd_yjb (krbh, je) VALUES ('26-06-02001', 500)")));
        QVERIFY(program.commit());
        Transaction other(QStringLiteral("other"));
        QVERIFY(other.connect(f.database.connectionSpec()));
        QVERIFY(other.execute(QStringLiteral("INSERT INTO jd_kfckb (bh, ckmc) VALUES ('04', '库4')")));
        QStringList whileSaving;
        QVERIFY(f.console([&](ResponseWindow &w) {
            f.messages.answer(2);
            run(w, QStringLiteral("DO $$ BEGIN PERFORM setval('public.jd_kfckb_u_id_seq', 2147483647);"
                                  " PERFORM setval('public.jd_yjb_u_id_seq', 2147483647); END $$"));
            whileSaving = f.messages.texts();
            QVERIFY(other.commit());
            run(w, QStringLiteral("select 1 as a"));
        }));
        QVERIFY2(whileSaving.size() == 2, qPrintable(whileSaving.join(QLatin1String(" | "))));
        QCOMPARE(whileSaving.first(), kAskUncounted);
        QVERIFY2(whileSaving.last().startsWith(QStringLiteral("SQL语句结束后，下列表的编号未能恢复到语句执行前的位置"))
                     && whileSaving.last().contains(QStringLiteral("public.jd_kfckb（"))
                     && !whileSaving.last().contains(QStringLiteral("jd_yjb"))
                     && whileSaving.last().contains(QStringLiteral("再执行一次任意SQL语句")),
                 qPrintable(whileSaving.last()));
        QCOMPARE(f.messages.count(), 2);
        programSavesWhereItShould(f);
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT u_id FROM jd_kfckb WHERE ckmc = ?"), {QStringLiteral("中心库")}).toInt(), 5);
        QVERIFY(program.execute(QStringLiteral("INSERT INTO jd_yjb (krbh, je) VALUES ('26-06-02002', 100)")) && program.commit());
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT MAX(u_id) FROM jd_yjb")).toInt(), 4);
    }

    // A key a console could not set back (another PC was saving a row of its table) and whose
    // window closed is set right past its table's largest key once the console opens again or the
    // program starts again, and the program's next save takes the next key. A start while that
    // save still runs says so, and the next login sets it; the console's next opening does too.
    void aKeyLeftUnrestoredIsSetRightLater_data()
    {
        QTest::addColumn<bool>("restarted");    // the program started again, else the console opened again
        QTest::addColumn<bool>("savedBefore");  // the other PC's save ended before that
        QTest::newRow("console opened again") << false << true;
        QTest::newRow("program started again") << true << true;
        QTest::newRow("program started again while the other PC saves") << true << false;
        QTest::newRow("console opened again while the other PC saves") << false << false;
    }
    void aKeyLeftUnrestoredIsSetRightLater()
    {
        if (TestDatabase::backend() != QLatin1String("postgres"))
            QSKIP("the embedded database's keys follow the rows");
        QFETCH(bool, restarted);
        QFETCH(bool, savedBefore);
        Fixture f({18}, false);
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        Transaction &program = f.database.sqlca();
        QVERIFY(program.execute(QStringLiteral("INSERT INTO jd_yjb (krbh, je) VALUES ('26-06-02001', 500)")));
        QVERIFY(program.execute(QStringLiteral("UPDATE 系统设置表 SET 整型值 = 1 WHERE 编号 = 3")));  // its first use done
        QVERIFY(program.commit());
        Transaction other(QStringLiteral("other"));
        QVERIFY(other.connect(f.database.connectionSpec()));
        QVERIFY(other.execute(QStringLiteral("INSERT INTO jd_yjb (krbh, je) VALUES ('26-06-02009', 300)")));
        QVERIFY(f.console([&](ResponseWindow &w) {
            f.messages.answer(2);
            run(w, QStringLiteral("DO $$ BEGIN PERFORM setval(pg_get_serial_sequence('jd_yjb', 'u_id'), 2147483647); END $$"));
        }));
        QCOMPARE(f.messages.count(), 2);
        QVERIFY2(f.messages.last().text.contains(QStringLiteral("public.jd_yjb（")), qPrintable(f.messages.last().text));
        if (savedBefore)
            QVERIFY(other.commit());
        if (restarted) {
            const QPointer<QWidget> login = startAgain(f);
            QVERIFY(login);
            if (savedBefore) {
                QCOMPARE(f.messages.count(), 2);
            } else {
                QCOMPARE(f.messages.count(), 3);
                QCOMPARE(f.messages.last().title, QStringLiteral("错误"));
                QVERIFY2(f.messages.last().text.startsWith(QStringLiteral("下列表的编号未能恢复"))
                             && f.messages.last().text.contains(QStringLiteral("public.jd_yjb（"))
                             && f.messages.last().text.contains(QStringLiteral("重新登录")),
                         qPrintable(f.messages.last().text));
                QVERIFY(other.commit());
                logIn(*login);
                QCOMPARE(f.messages.count(), 4);
                QVERIFY2(f.messages.last().text.contains(QStringLiteral("登录成功")), qPrintable(f.messages.last().text));
            }
            delete login.data();
        } else {
            QVERIFY(f.console([&](ResponseWindow &w) {
                if (savedBefore)
                    return;
                QCOMPARE(f.messages.count(), 3);
                QVERIFY2(f.messages.last().text.contains(QStringLiteral("public.jd_yjb（")), qPrintable(f.messages.last().text));
                QVERIFY(other.commit());
                run(w, QStringLiteral("select 1 as a"));
            }));
            QCOMPARE(f.messages.count(), savedBefore ? 2 : 3);
        }
        QCOMPARE(nextDepositKey(program), 3);
        programSavesWhereItShould(f);
    }

    // The repair of a key left behind its table's rows (set back from outside while another PC's
    // save holds the next key) waits for that save, at the program's start and at the console's
    // opening: the key that save took is given once, and the program's next save takes the one
    // after it.
    void theRepairWaitsForAnotherPCsOpenSave_data()
    {
        QTest::addColumn<bool>("restarted");  // the repair of the program's start, else the console's opening
        QTest::newRow("program started") << true;
        QTest::newRow("console opened") << false;
    }
    void theRepairWaitsForAnotherPCsOpenSave()
    {
        if (TestDatabase::backend() != QLatin1String("postgres"))
            QSKIP("the embedded database's keys follow the rows");
        QFETCH(bool, restarted);
        Fixture f({18}, false);
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        Transaction &program = f.database.sqlca();
        QVERIFY(threeDeposits(program));
        qint64 othersKey = 0;
        OtherPc other(f.database.connectionSpec(), [&](Operation &op) {
            const std::optional<Row> key = op.transaction().selectOne(
                QStringLiteral("INSERT INTO jd_yjb (krbh, je) VALUES ('26-06-02104', 300) RETURNING u_id"));
            othersKey = key ? key->integer(QStringLiteral("u_id")) : -1;
            return key.has_value();
        });
        QVERIFY(other.hold());
        QCOMPARE(othersKey, 4);
        // Set back from outside, behind the committed rows.
        QVERIFY(program.selectOne(QStringLiteral("SELECT setval(pg_get_serial_sequence('jd_yjb', 'u_id'), 1)")) && program.commit());
        if (restarted) {
            const QPointer<QWidget> login = startAgain(f);
            QVERIFY(login);
            delete login.data();
        } else {
            QVERIFY(f.console([](ResponseWindow &) {}));
        }
        QVERIFY2(other.finish(), qPrintable(other.failure()));
        QCOMPARE(f.messages.count(), 0);
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT COUNT(*) FROM jd_yjb WHERE u_id = 4")).toInt(), 1);
        QCOMPARE(nextDepositKey(program), 5);
        programSavesWhereItShould(f);
    }

    // A statement after which a program table's largest key leaves its key no next value (the
    // top of the key's type) is rolled back and refused, naming the table: nothing of it is kept
    // and the next deposit is saved. A key put there from outside is set by the console's opening
    // one key short of its sequence's end, never past it.
    void aKeyAtTheTopOfItsTypeIsRefused()
    {
        Fixture f({18}, false);
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        const bool server = TestDatabase::backend() == QLatin1String("postgres");
        const QString top = server ? QStringLiteral("2147483647") : QStringLiteral("9223372036854775807");
        Transaction &program = f.database.sqlca();
        QVERIFY(threeDeposits(program));
        QVERIFY(f.console([&](ResponseWindow &w) {
            f.messages.answer(1);
            run(w, QStringLiteral("UPDATE jd_yjb SET u_id = %1 WHERE u_id = 1").arg(top));
        }));
        QCOMPARE(f.messages.count(), 1);
        QCOMPARE(f.messages.last().title, QStringLiteral("错误"));
        QVERIFY2(f.messages.last().text.startsWith(QStringLiteral("不能执行改变程序运行方式的SQL语句（"))
                     && f.messages.last().text.contains(QStringLiteral("jd_yjb 的编号已用到上限"))
                     && f.messages.last().text.contains(QStringLiteral("没有保存任何数据")),
                 qPrintable(f.messages.last().text));
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT MAX(u_id) FROM jd_yjb")).toString(), QStringLiteral("3"));
        QCOMPARE(nextDepositKey(program), 4);
        programSavesWhereItShould(f);
        if (!server)
            return;
        QVERIFY(program.execute(QStringLiteral("UPDATE jd_yjb SET u_id = 2147483647 WHERE u_id = 1")) && program.commit());
        QVERIFY(f.console([](ResponseWindow &) {}));
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT last_value FROM jd_yjb_u_id_seq")).toString(), QStringLiteral("2147483646"));
    }

    // Moving the database's files sets no default of later sessions: the server itself answers
    // it (it never runs inside the console's transaction), not the console's refusal.
    void movingTheDatabaseIsNoDefault()
    {
        if (TestDatabase::backend() != QLatin1String("postgres"))
            QSKIP("the server's databases");
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QVERIFY(f.console([&](ResponseWindow &w) {
            run(w, QStringLiteral("ALTER DATABASE \"%1\" SET TABLESPACE pg_default").arg(f.database.connectionSpec().database));
        }));
        QCOMPARE(f.messages.count(), 1);
        QCOMPARE(f.messages.last().title, QStringLiteral("错误"));
        QVERIFY2(f.messages.last().text.contains(QStringLiteral("transaction block")), qPrintable(f.messages.last().text));
    }

    // A lock the console's statement holds while its question waits never freezes a window: the
    // room board's poll and the frame's tick wait less than their periods and skip without a
    // word; the question is answered and both go on.
    void aLockNeverFreezesAWindow_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("question");
        if (TestDatabase::backend() == QLatin1String("postgres"))
            QTest::newRow("lock") << QStringLiteral("LOCK TABLE 系统设置表 IN ACCESS EXCLUSIVE MODE") << kAskUncounted;
        QTest::newRow("update") << QStringLiteral("UPDATE 系统设置表 SET 房态变更次数 = 房态变更次数 WHERE 编号 = 1") << kAsk.arg(1);
    }
    void aLockNeverFreezesAWindow()
    {
        QFETCH(QString, statement);
        QFETCH(QString, question);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        // The board's release of cleaned rooms, off.
        f_set_file(kSettingsSection, QStringLiteral("ifzkf"), QStringLiteral("0"));
        f_set_file(kSettingsSection, QStringLiteral("zkftime"), QStringLiteral("30"));
        // The board beside the night audit, as another frame's work window would be.
        const QPointer<w_search_room_info> board = static_cast<w_search_room_info *>(windows::open(new w_search_room_info));
        driver::settle();
        QVERIFY(board);
        const int refreshes = board->refreshCount();
        qint64 boardTook = -1;
        qint64 frameTook = -1;
        WhileAsked whileAsked;
        QStringList asked;
        whileAsked.answer = [&](const msg::Box &box) {
            asked << box.text;
            QElapsedTimer tick;
            tick.start();
            board->onTimer();
            boardTook = tick.restart();
            f.frame->frame->ue_timer();
            frameTook = tick.elapsed();
            return 2;
        };
        QVERIFY(f.console([&](ResponseWindow &w) {
            msg::setHandler(&whileAsked);
            run(w, statement);
            msg::setHandler(&f.messages);
        }));
        QCOMPARE(asked, QStringList{question});
        QVERIFY2(boardTook >= 0 && boardTook < board->timer().interval(), qPrintable(QString::number(boardTook)));
        QVERIFY2(frameTook >= 0 && frameTook < 10000, qPrintable(QString::number(frameTook)));
        QCOMPARE(f.messages.count(), 0);
        QCOMPARE(board->refreshCount(), refreshes);

        // Another PC changes a room's state: the next tick shows it.
        Transaction other(QStringLiteral("other"));
        QVERIFY(other.connect(f.database.connectionSpec()));
        QVERIFY(other.execute(QStringLiteral("UPDATE 系统设置表 SET 房态变更次数 = COALESCE(房态变更次数, 0) + 1 WHERE 编号 = 1"))
                && other.commit());
        board->onTimer();
        QCOMPARE(board->refreshCount(), refreshes + 1);
        QCOMPARE(f.messages.count(), 0);
        delete board.data();
        driver::settle();
    }

    // With a superuser's login the console runs nothing, a query or a change, and says to
    // connect with the database owner's login.
    void superuserLoginRunsNothing()
    {
        if (TestDatabase::backend() != QLatin1String("postgres"))
            QSKIP("logins are the server's");
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QVERIFY(f.database.sqlca().connect(f.database.superuserTarget()));
        QVERIFY(f.console([&](ResponseWindow &w) {
            f.messages.answer(1);
            run(w, QStringLiteral("select pg_catalog.pg_read_file('PG_VERSION')"));
            QVERIFY(shownRows(w).isEmpty());
            f.messages.answer(1);
            run(w, QStringLiteral("update u_zbyb set jyf = 1"));
        }));
        QCOMPARE(f.messages.count(), 2);
        for (const msg::Box &box : f.messages.boxes()) {
            QCOMPARE(box.title, QStringLiteral("错误"));
            QVERIFY2(box.text.contains(QStringLiteral("超级用户")) && box.text.contains(QStringLiteral("数据库所有者")),
                     qPrintable(box.text));
        }
        QCOMPARE(f.figure("jyf"), QStringLiteral("100"));
    }

    // On the embedded database a save the console's change keeps waiting while its question is
    // open says that this PC's console holds the data, not another PC.
    void aSaveWaitingForTheConsoleSaysSo()
    {
        if (TestDatabase::backend() != QLatin1String("sqlite"))
            QSKIP("the embedded database's write lock");
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        ConnectionSpec quick = f.database.connectionSpec();
        quick.options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=200");
        QVERIFY(db::sqlca().connect(quick));
        WhileAsked whileAsked;
        QStringList boxes;
        whileAsked.answer = [&](const msg::Box &box) {
            boxes << box.text;
            if (box.buttons != msg::Buttons::YesNo)
                return 1;
            Operation save(db::sqlca());
            if (save.execute(QStringLiteral("INSERT INTO jd_kfckb (bh, ckmc) VALUES (?, ?)"),
                             {QStringLiteral("01"), QStringLiteral("中心库")}, QStringLiteral("保存数据不成功!")))
                save.commit();
            return 2;
        };
        QVERIFY(f.console([&](ResponseWindow &w) {
            msg::setHandler(&whileAsked);
            run(w, QStringLiteral("update u_zbyb set jyf = 1"));
            msg::setHandler(&f.messages);
        }));
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(boxes.at(0), kAsk.arg(2));
        QCOMPARE(boxes.at(1), QStringLiteral("保存数据不成功!\n数据库正忙：这些数据正被本机SQL控制台的语句使用，请先结束它再试！"));
        QCOMPARE(f.figure("jyf"), QStringLiteral("100"));
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT COUNT(*) FROM jd_kfckb")).toInt(), 0);
    }

    // On the embedded database a console statement that another program's hold keeps waiting
    // says that another PC or program holds the data, not this PC's console; nothing is kept.
    void aStatementUnderAnotherProgramsHoldSaysSo()
    {
        if (TestDatabase::backend() != QLatin1String("sqlite"))
            QSKIP("the embedded database's write lock");
        Fixture f({18}, false);
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        ConnectionSpec quick = f.database.connectionSpec();
        quick.options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=200");
        QVERIFY(db::sqlca().connect(quick));
        Transaction other(QStringLiteral("another program"));
        QVERIFY(other.connect(f.database.connectionSpec()));
        QVERIFY(other.execute(QStringLiteral("UPDATE u_zbyb SET jyf = 5 WHERE zdh = ?"), {kSecondDesk}));
        QVERIFY(f.console([&](ResponseWindow &w) {
            f.messages.answer(1);
            run(w, QStringLiteral("update u_zbyb set jyf = 1"));
        }));
        QVERIFY(other.rollback());
        QCOMPARE(f.messages.count(), 1);
        QCOMPARE(f.messages.last().text, Transaction::failureText(Transaction::Failure::Busy));
        QVERIFY2(f.messages.last().text.contains(QStringLiteral("另一台电脑或程序")), qPrintable(f.messages.last().text));
        QCOMPARE(f.figure("jyf"), QStringLiteral("0"));
        programSavesWhereItShould(f);
    }

    // A kept statement moves the boards' change count on, also one that says the count has moved
    // already: an open board reads the rooms again at its next tick. One answered No leaves the
    // board as it is.
    void aKeptStatementMovesTheBoardsOn_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("kept") << 1;
        QTest::newRow("discarded") << 2;
    }
    void aKeptStatementMovesTheBoardsOn()
    {
        if (TestDatabase::backend() != QLatin1String("postgres"))
            QSKIP("the embedded database counts each changed row");
        QFETCH(int, answer);
        Fixture f({18}, false);
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        fixtures::Hotel h(f.database.sqlca());
        h.type(QStringLiteral("标准间")).floor(QStringLiteral("一楼")).room(QStringLiteral("101"));
        QVERIFY2(h.ok(), qPrintable(h.error()));
        f_set_file(kSettingsSection, QStringLiteral("ifzkf"), QStringLiteral("0"));
        const QPointer<w_search_room_info> board = static_cast<w_search_room_info *>(windows::open(new w_search_room_info));
        driver::settle();
        QVERIFY(board);
        board->onTimer();
        const int refreshes = board->refreshCount();
        QVERIFY(f.console([&](ResponseWindow &w) {
            f.messages.answer(answer);
            run(w, QStringLiteral("DO $$ BEGIN PERFORM set_config('hotel.room_board_counted', 'y', true);"
                                  " UPDATE 客房信息表 SET 当前状态 = 3 WHERE 房间名称 = '101'; END $$"));
        }));
        QCOMPARE(f.messages.texts(), QStringList{kAskUncounted});
        board->onTimer();
        QCOMPARE(board->refreshCount(), answer == 1 ? refreshes + 1 : refreshes);
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT 当前状态 FROM 客房信息表 WHERE 房间名称 = '101'")).toInt(), answer == 1 ? 3 : 0);
        delete board.data();
        driver::settle();
        programSavesWhereItShould(f);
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
