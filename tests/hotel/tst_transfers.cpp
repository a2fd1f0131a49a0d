/*
 * Checks, against a real database, what the transfers of a front desk's cash write and what makes
 * them refuse. A test builds a Fixture, which fills the session globals and two terminals with
 * known figures, then passes a Step to run(), which gives it one Operation and commits only if the
 * step returned a key. The outcome is read back from three tables: the journal 交缴接表, the cash
 * account u_zbyb and the terminal row u_zdszb. Expected accounts are the starting figures plus a
 * small hash of changes, so an untouched column is checked as strictly as a changed one. The
 * session globals are shared by the whole process, which is why the fixture resets them at both
 * ends.
 */
#include "hotel/cash_journal.h"
#include "hotel/session.h"
#include "hotel/transfers.h"
#include "hotel_builder.h"
#include "platform/globals.h"
#include "platform/operation.h"
#include "refused_updates.h"
#include "test_database.h"
#include "test_environment.h"

#include <QTest>
#include <functional>

// The transfers of the shift's cash: one journal row with the key the insert gave, and the
// relative changes of the terminal's account and of its handed-up deposits.
using namespace transfers;

namespace {

// The constants of this namespace are initialised in the order they are declared. kDeskShift is
// built from kOnDuty, kStart and yuan(), so it has to stay below them.
const QString kDesk = QStringLiteral("总台1");
const QString kOtherDesk = QStringLiteral("总台2");
const QString kOnDuty = QStringLiteral("张三");
// The person who receives a hand-up, gives a hand-down or is named by a correction; it is compared
// with the column 接班人员.
const QString kFinance = QStringLiteral("钱六");
// Has to equal the start stored in the account row: the hand-over is refused when the session's
// start and the stored one differ, even by an hour with the same operator.
const QDateTime kStart = at(QStringLiteral("2026-05-10 08:00:00"));
// Serves both as the fixed server time and as the usual time of a transfer. The boundary tests
// count their seconds from here, before and after it.
const QDateTime kAt = at(QStringLiteral("2026-05-10 20:00:00"));

// Amounts are given as text such as "200.25" or "0.01", so no expected value is written as a
// floating-point literal.
Money yuan(const char *text)
{
    return Money::parseOrZero(QString::fromLatin1(text));
}

// The account of 总台1 before every transfer.
const fixtures::ShiftFacts kDeskShift{.onDuty = kOnDuty,
                                      .start = kStart,
                                      .carriedDeposits = yuan("1000"),
                                      .carriedTakings = yuan("2000"),
                                      .periodDeposits = yuan("300"),
                                      .periodTakings = yuan("500"),
                                      .upDeposits = yuan("40"),
                                      .upTakings = yuan("60"),
                                      .downDeposits = yuan("10"),
                                      .downTakings = yuan("20")};

// The first letters pair up: j is carried from earlier shifts, q taken in the period, sj handed
// up, xf handed down. The ending yf marks deposits and yy takings. A hand-over sums the last six
// into the first two, so deposits go 1000 + 300 + 10 − 40 = 1270.
const QStringList kColumns{QStringLiteral("jyf"),  QStringLiteral("jyy"),  QStringLiteral("qyf"),
                           QStringLiteral("qyy"),  QStringLiteral("sjyf"), QStringLiteral("sjyy"),
                           QStringLiteral("xfyf"), QStringLiteral("xfyy")};

using Step = std::function<std::optional<qint64>(Operation &)>;

// The state of one test: database, clock, reporter and session globals. A test declares it first
// and puts REQUIRE_DATABASE directly after it, because the constructor may end early without
// having written any rows.
struct Fixture {
    TestDatabase database;
    FakeServerClock clock{kAt};
    // Collects the messages instead of showing them, so a test can compare the exact text of a
    // refusal or print the reason when a transfer fails unexpectedly.
    CollectingReporter reporter;

    Fixture()
    {
        // Clears what an earlier test left in the globals before the login, terminal and shift are
        // set; the order matters, since a later reset would wipe them.
        resetGlobals();
        // The user logged in is 李四 while the shift belongs to 张三. A journal row that named the
        // login instead of the operator on duty would therefore fail the check of 交班人员.
        session::logIn(QStringLiteral("李四"), QStringLiteral("前台"), QString(), kStart);
        session::setTerminal(kDesk);
        // The operator and start the session believes in. They match the rows inserted below, and
        // a hand-over goes through only while the database still agrees with them.
        session::setFrontDesk(kOnDuty, kStart);
        // With no database there is nothing to fill. The globals are set by now, and the
        // destructor resets them on this path as well.
        if (!database.isReady())
            return;
        fixtures::Hotel h(t());
        // The second terminal has its own account row, so a statement that forgot to limit itself
        // to the session's terminal would show up there.
        h.terminal(kDesk, {.onDuty = kOnDuty}).shift(kDesk, kDeskShift).terminal(kOtherDesk).shift(kOtherDesk);
        QVERIFY2(h.ok(), qPrintable(h.error()));
        // Handed-up deposits start at 100 and not 0, which tells a relative change from an
        // overwrite: a hand-up of 300 must leave 400, and a hand-down of 100 must leave 0. The
        // commit makes the value visible to the operations that follow.
        QVERIFY(t().execute(QStringLiteral("UPDATE u_zdszb SET zsjyf = 100 WHERE zdh = ?"), {kDesk}) && t().commit());
    }
    // The destructor's body runs before the members are destroyed, so the globals are cleared
    // while the database and reporter still exist.
    ~Fixture() { resetGlobals(); }

    Transaction &t() { return database.sqlca(); }

    // Runs the step in one operation and commits it when it succeeds.
    std::optional<qint64> run(const Step &step)
    {
        // The operation lives only as long as this call. When the step fails, it goes out of scope
        // without a commit, and the tests of refusals then check that nothing stayed written.
        Operation op(t(), QStringLiteral("错误"), &reporter);
        const auto key = step(op);
        // The test is for the presence of a key and not for its value, so a step may return 0 and
        // still count as done. A failed commit also gives no key, because the caller must not get
        // the number of a row that was not kept.
        if (!key || !op.commit())
            return std::nullopt;
        return key;
    }

    // Reads the eight money columns of one account row into a hash by column name, which QCOMPARE
    // can match as a whole. The default terminal is 总台1, whatever terminal the session has been
    // set to.
    QHash<QString, Money> account(const QString &terminal = kDesk) const
    {
        QHash<QString, Money> figures;
        // A column name cannot be bound as a parameter, so it is put into the text, one query for
        // each column; the names come from kColumns. The terminal is a value and is bound.
        for (const QString &column : kColumns)
            figures.insert(column, Money::fromVariant(database.scalar(
                                       QStringLiteral("SELECT %1 FROM u_zbyb WHERE zdh = ?").arg(column), {terminal})));
        return figures;
    }
    // Returns the raw variant, so a test can compare the stored value before and after without
    // converting it.
    QVariant terminalValue(const QString &column, const QString &terminal = kDesk) const
    {
        return database.scalar(QStringLiteral("SELECT %1 FROM u_zdszb WHERE zdh = ?").arg(column), {terminal});
    }
    // The text goes straight after FROM, so a caller can pass a bare table name or a table with
    // its WHERE clause.
    int count(const QString &from) const
    {
        return database.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(from)).toInt();
    }
    QList<Row> records()
    {
        // Sorted by key, so the last row is the one with the highest key. Tests with two transfers
        // rely on this order to tell the rows apart.
        const QList<Row> rows = t().select(QStringLiteral("SELECT 交缴编号, 交缴时间, 交缴方式, 交班人员, 接班人员, 预付款, 营业款, "
                                                          "说明, zdh FROM 交缴接表 ORDER BY 交缴编号"));
        // Ends the transaction the select ran in, so a later step starts on a fresh one. The rows
        // are held in the list by then.
        t().rollback();
        return rows;
    }
};

// The account with `changes` added to the columns they name.
QHash<QString, Money> changed(QHash<QString, Money> figures, const QHash<QString, Money> &changes)
{
    // The hash is taken by value, so the caller's figures stay as they were. A misspelt column
    // would be inserted by operator[] as an extra entry and make the comparison fail, not pass
    // unnoticed.
    for (auto it = changes.begin(); it != changes.end(); ++it)
        figures[it.key()] += it.value();
    return figures;
}

// The same figures as the rows the fixture inserts, under their column names. They are read from
// kDeskShift, so a changed starting amount reaches both sides; the totals written out in the
// tests, such as 1270 or 2440, have to be worked out again by hand.
QHash<QString, Money> before()
{
    return {{QStringLiteral("jyf"), kDeskShift.carriedDeposits}, {QStringLiteral("jyy"), kDeskShift.carriedTakings},
            {QStringLiteral("qyf"), kDeskShift.periodDeposits},  {QStringLiteral("qyy"), kDeskShift.periodTakings},
            {QStringLiteral("sjyf"), kDeskShift.upDeposits},     {QStringLiteral("sjyy"), kDeskShift.upTakings},
            {QStringLiteral("xfyf"), kDeskShift.downDeposits},   {QStringLiteral("xfyy"), kDeskShift.downTakings}};
}

using Changes = QHash<QString, Money>;

} // namespace

// QTest stores the data columns as QVariant, which needs these declarations at global scope. The
// alias Changes is required here: the comma in QHash<QString, Money> would split the macro's
// argument.
Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(Changes)

class TransfersTest : public QObject {
    Q_OBJECT
private slots:
    // Each kind writes its row (the terminal and the operator on duty in it, the key returned)
    // and changes the account and the handed-up deposits by its amounts, relatively.
    void eachKindWritesItsRowAndChangesTheAccount_data()
    {
        // The step is stored in the row as a closure and called later from the test body, after
        // the data function has returned. Closures here therefore capture by value only.
        QTest::addColumn<Step>("step");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("receiver");
        QTest::addColumn<Money>("deposits");
        QTest::addColumn<Money>("takings");
        QTest::addColumn<QString>("remark");
        // Signed amounts added to the starting account. Columns that are not named must keep their
        // value.
        QTest::addColumn<Changes>("changes");
        QTest::addColumn<Money>("handedUpDeposits");  // u_zdszb.zsjyf after

        const Money zsjyf = yuan("100");
        // The blanks around the remark are cut before the fixed text is joined on, giving 零钱前台投款.
        // A cash drop has the same kind, 1, as a hand-up, but its receiver is empty and it moves
        // takings only: sjyy goes from 60 to 510.
        QTest::newRow("cash drop") << Step([](Operation &op) {
            return cashDrop(op, {kAt, yuan("450"), QStringLiteral("  零钱  ")});
        }) << 1 << "" << Money() << yuan("450") << "零钱前台投款"
                                   << Changes{{QStringLiteral("sjyy"), yuan("450")}} << zsjyf;
        QTest::newRow("cash drop, no remark") << Step([](Operation &op) {
            return cashDrop(op, {kAt, yuan("0.01"), QString()});
        }) << 1 << "" << Money() << yuan("0.01") << "前台投款"
                                               << Changes{{QStringLiteral("sjyy"), yuan("0.01")}} << zsjyf;
        // Deposits and takings go to separate columns: sjyf from 40 to 340, sjyy from 60 to
        // 260.25. The deposits also raise zsjyf from 100 to 400. The receiver's name is trimmed
        // like the remark.
        QTest::newRow("hand-up") << Step([](Operation &op) {
            return handUp(op, {QStringLiteral(" 钱六 "), kAt, yuan("300"), yuan("200.25"), QStringLiteral(" 上缴 ")});
        }) << 1 << kFinance << yuan("300") << yuan("200.25") << "上缴"
                                 << Changes{{QStringLiteral("sjyf"), yuan("300")}, {QStringLiteral("sjyy"), yuan("200.25")}}
                                 << zsjyf + yuan("300");
        // Without deposits zsjyf keeps its 100; takings do not count towards it.
        QTest::newRow("hand-up of takings alone") << Step([](Operation &op) {
            return handUp(op, {kFinance, kAt, Money(), yuan("80"), QString()});
        }) << 1 << kFinance << Money() << yuan("80") << ""
                                                  << Changes{{QStringLiteral("sjyy"), yuan("80")}} << zsjyf;
        // The counterpart of the hand-up: the amounts are added to the xf columns, while the
        // deposits are taken off zsjyf, 100 − 100 = 0.
        QTest::newRow("hand-down") << Step([](Operation &op) {
            return handDown(op, {kFinance, kAt, yuan("100"), yuan("50"), QStringLiteral("下放")});
        }) << 2 << kFinance << yuan("100") << yuan("50") << "下放"
                                   << Changes{{QStringLiteral("xfyf"), yuan("100")}, {QStringLiteral("xfyy"), yuan("50")}}
                                   << Money();
        // Text supplied by the caller. It is stored unchanged ahead of the trimmed remark, and its
        // figures fit the correction below: qyy goes from 500 to 480.
        const QString note = QStringLiteral("【系统消息：将期内营业款从￥500修改为￥480】");
        // A correction's amount is subtracted from its figure, so a positive 20 lowers it by 20.
        // The journal keeps the amount with the sign it was given.
        QTest::newRow("correction of the period's takings") << Step([note](Operation &op) {
            return correct(op, {kFinance, kAt, Figure::PeriodTakings, yuan("20"), note, QStringLiteral(" 输错 ")});
        }) << 3 << kFinance << Money() << yuan("20") << note + QStringLiteral("输错")
                                                            << Changes{{QStringLiteral("qyy"), yuan("-20")}} << zsjyf;
        // The opposite sign: subtracting −15.5 raises jyy from 2000 to 2015.5, and the journal
        // shows −15.5.
        QTest::newRow("correction raising the carried takings") << Step([](Operation &op) {
            return correct(op, {kFinance, kAt, Figure::CarriedTakings, yuan("-15.5"), QString(), QString()});
        }) << 3 << kFinance << Money() << yuan("-15.5") << "" << Changes{{QStringLiteral("jyy"), yuan("15.5")}} << zsjyf;
        // Correcting handed-up money changes its takings column, so zsjyf, which counts deposits,
        // stays at 100.
        QTest::newRow("correction of the handed-up takings") << Step([](Operation &op) {
            return correct(op, {kFinance, kAt, Figure::HandedUp, yuan("10"), QString(), QString()});
        }) << 3 << kFinance << Money() << yuan("10") << "" << Changes{{QStringLiteral("sjyy"), yuan("-10")}} << zsjyf;
        QTest::newRow("correction of the handed-down takings") << Step([](Operation &op) {
            return correct(op, {kFinance, kAt, Figure::HandedDown, yuan("5"), QString(), QString()});
        }) << 3 << kFinance << Money() << yuan("5") << "" << Changes{{QStringLiteral("xfyy"), yuan("-5")}} << zsjyf;
        // With no figure chosen the amount is still recorded in the journal, but there is no
        // column to subtract it from.
        QTest::newRow("correction with no figure: the row alone") << Step([](Operation &op) {
            return correct(op, {kFinance, kAt, std::nullopt, yuan("5"), QString(), QStringLiteral("备注")});
        }) << 3 << kFinance << Money() << yuan("5") << "备注" << Changes{} << zsjyf;
    }
    void eachKindWritesItsRowAndChangesTheAccount()
    {
        QFETCH(Step, step);
        QFETCH(int, kind);
        QFETCH(QString, receiver);
        QFETCH(Money, deposits);
        QFETCH(Money, takings);
        QFETCH(QString, remark);
        QFETCH(Changes, changes);
        QFETCH(Money, handedUpDeposits);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // Read before the step runs, as the reference for the check that the other terminal was
        // left alone.
        const auto otherDesk = f.account(kOtherDesk);

        const auto key = f.run(step);
        QVERIFY2(key, qPrintable(f.reporter.texts().join('\n')));

        const QList<Row> records = f.records();
        QCOMPARE(records.size(), 1);
        const Row &row = records.first();
        QCOMPARE(row.integer(QStringLiteral("交缴编号")), *key);
        QCOMPARE(row.dateTime(QStringLiteral("交缴时间")), kAt);
        QCOMPARE(row.integer(QStringLiteral("交缴方式")), kind);
        QCOMPARE(row.text(QStringLiteral("交班人员")), kOnDuty);
        // For a cash drop the receiver is empty text, and the column must hold that and not NULL.
        QVERIFY(!row.isNull(QStringLiteral("接班人员")));
        QCOMPARE(row.text(QStringLiteral("接班人员")), receiver);
        QCOMPARE(row.money(QStringLiteral("预付款")), deposits);
        QCOMPARE(row.money(QStringLiteral("营业款")), takings);
        QCOMPARE(row.text(QStringLiteral("说明")), remark);
        QCOMPARE(row.text(QStringLiteral("zdh")), kDesk);

        QCOMPARE(f.account(), changed(before(), changes));
        QCOMPARE(Money::fromVariant(f.terminalValue(QStringLiteral("zsjyf"))), handedUpDeposits);
        // These transfers leave the terminal with the same operator; only a hand-over changes zby.
        QCOMPARE(f.terminalValue(QStringLiteral("zby")).toString(), kOnDuty);
        QCOMPARE(f.account(kOtherDesk), otherDesk);
        // A transfer moves money already counted, so it must not add a row to this table.
        QCOMPARE(f.count(QStringLiteral("期内发生明细表")), 0);
    }

    // The hand-over: what the shift holds goes into jyf and jyy, the six period columns become 0,
    // the receiver and the hand-over time H take the shift; the row keeps the amounts shown and
    // the write-offs in its remark (the shift holds 270 and 460; 500 takings shown, write-offs
    // −20: 440 carried).
    void handOverCarriesTheShiftAndKeepsTheShownAmounts()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        const QString receiver = QStringLiteral("王五");
        const QDateTime h = at(QStringLiteral("2026-05-10 19:59:58"));  // not the clock's now
        // This variable hides the function of the same name, which is why the call below is
        // written transfers::handOver. The takings shown, 500, differ on purpose from the 460 the
        // shift holds, so the test can tell the stored amount from the carried one.
        HandOver handOver{.receiver = QStringLiteral(" 王五 "),
                          .at = h,
                          .shownDeposits = yuan("270"),
                          .shownTakings = yuan("500"),
                          .shownWriteOffs = yuan("-20"),
                          .remark = QStringLiteral("  夜班  "),
                          .shiftWriteOffs = yuan("-20")};

        const auto key = f.run([&](Operation &op) { return transfers::handOver(op, handOver); });
        QVERIFY2(key, qPrintable(f.reporter.texts().join('\n')));

        // Takings: 500 + 20 − 60 − 20 = 440, and 2000 + 440 = 2440. The parentheses around the
        // initialiser keep its commas from splitting the macro's arguments.
        QCOMPARE(f.account(), (Changes{{QStringLiteral("jyf"), yuan("1270")}, {QStringLiteral("jyy"), yuan("2440")},
                                       {QStringLiteral("qyf"), Money()},      {QStringLiteral("qyy"), Money()},
                                       {QStringLiteral("sjyf"), Money()},     {QStringLiteral("sjyy"), Money()},
                                       {QStringLiteral("xfyf"), Money()},     {QStringLiteral("xfyy"), Money()}}));
        const auto shift = f.t().selectOne(QStringLiteral("SELECT zby, jbsj FROM u_zbyb WHERE zdh = ?"), {kDesk});
        f.t().rollback();
        QVERIFY(shift);
        QCOMPARE(shift->text(QStringLiteral("zby")), receiver);
        QCOMPARE(shift->dateTime(QStringLiteral("jbsj")), h);
        // The receiver is written in two places, the account row and the terminal row, and both
        // must agree after the hand-over.
        QCOMPARE(f.terminalValue(QStringLiteral("zby")).toString(), receiver);
        // The deposits handed up so far belong to the terminal and not to the shift, so a
        // hand-over leaves them at 100.
        QCOMPARE(Money::fromVariant(f.terminalValue(QStringLiteral("zsjyf"))), yuan("100"));

        const QList<Row> records = f.records();
        QCOMPARE(records.size(), 1);
        const Row &row = records.first();
        QCOMPARE(row.integer(QStringLiteral("交缴编号")), *key);
        QCOMPARE(row.integer(QStringLiteral("交缴方式")), 0);
        QCOMPARE(row.dateTime(QStringLiteral("交缴时间")), h);
        QCOMPARE(row.text(QStringLiteral("交班人员")), kOnDuty);
        QCOMPARE(row.text(QStringLiteral("接班人员")), receiver);
        QCOMPARE(row.money(QStringLiteral("预付款")), yuan("270"));
        QCOMPARE(row.money(QStringLiteral("营业款")), yuan("500"));
        // The remark is trimmed first, then the write-offs are joined on with their sign.
        QCOMPARE(row.text(QStringLiteral("说明")), QStringLiteral("夜班冲帐金额:-20元"));
        QCOMPARE(row.text(QStringLiteral("zdh")), kDesk);
    }

    // The session read the shift of 张三 begun at 08:00; another PC at the terminal has handed it
    // over since (another operator on duty, or a later start): the hand-over is refused with the
    // reason and writes nothing, the terminal keeps the other PC's shift.
    void aShiftHandedOverElsewhereIsRefused_data()
    {
        QTest::addColumn<QString>("onDuty");
        QTest::addColumn<QDateTime>("start");
        QTest::newRow("another operator on duty") << QStringLiteral("王五") << kStart;
        // The same person, with a start of 09:00 instead of 08:00. The name alone would match, so
        // the start has to be compared too.
        QTest::newRow("a later start") << kOnDuty << kStart.addSecs(3600);
    }
    void aShiftHandedOverElsewhereIsRefused()
    {
        QFETCH(QString, onDuty);
        QFETCH(QDateTime, start);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // Changes only the account row and leaves the session and u_zdszb as they were. The
        // refusal must therefore come from reading the account row, and the later check on u_zdszb
        // still expects 张三.
        QVERIFY(f.t().execute(QStringLiteral("UPDATE u_zbyb SET zby = ?, jbsj = ? WHERE zdh = ?"), {onDuty, start, kDesk})
                && f.t().commit());
        const auto account = f.account();

        QVERIFY(!f.run([](Operation &op) { return handOver(op, {.receiver = QStringLiteral("赵六"), .at = kAt}); }));

        // The whole list is compared, so the refusal must be reported once, as the general text, a
        // line break and the reason.
        QCOMPARE(f.reporter.texts(), QStringList{kHandOverFailed + QLatin1Char('\n') + kHandedOverElsewhereText});
        QCOMPARE(f.account(), account);
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT zby FROM u_zbyb WHERE zdh = ?"), {kDesk}).toString(), onDuty);
        QCOMPARE(f.terminalValue(QStringLiteral("zby")).toString(), kOnDuty);
        QCOMPARE(f.count(QStringLiteral("交缴接表")), 0);
    }

    // Two transfers alike in every value (the same second, people and amounts) each get their
    // own key: the voucher prints the one just written.
    void equalTransfersGetTheirOwnKeys()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        const Step drop = [](Operation &op) { return cashDrop(op, {kAt, yuan("50"), QString()}); };
        const auto first = f.run(drop);
        const auto second = f.run(drop);
        QVERIFY(first && second);
        QVERIFY(*first != *second);
        // Looking the row up by time, people and amount would find both, so the key has to come
        // from the insert itself.
        QCOMPARE(f.records().last().integer(QStringLiteral("交缴编号")), *second);
        QCOMPARE(f.account().value(QStringLiteral("sjyy")), kDeskShift.upTakings + yuan("100"));
    }

    // A terminal without a cash account row fails every transfer with its window's text and the
    // reason; a failed statement anywhere (the journal, the account, the handed-up deposits of
    // u_zdszb) fails it with the database's text. Nothing of it stays written.
    void aFailureWritesNothing_data()
    {
        QTest::addColumn<Step>("step");
        QTest::addColumn<QString>("terminal");
        QTest::addColumn<QString>("refusedTable");
        QTest::addColumn<QString>("refusedEvent");
        QTest::addColumn<QString>("message");

        // Kept as named steps because several rows below reuse them, with a different table
        // refused each time.
        const Step over = [](Operation &op) {
            return handOver(op, {.receiver = QStringLiteral("王五"), .at = kAt, .shownDeposits = yuan("270"),
                                 .shownTakings = yuan("460")});
        };
        const Step drop = [](Operation &op) { return cashDrop(op, {kAt, yuan("50"), QString()}); };
        const Step up = [](Operation &op) { return handUp(op, {kFinance, kAt, yuan("30"), yuan("20"), QString()}); };
        const Step down = [](Operation &op) { return handDown(op, {kFinance, kAt, yuan("30"), yuan("20"), QString()}); };
        const Step correction = [](Operation &op) {
            return correct(op, {kFinance, kAt, Figure::PeriodTakings, yuan("20"), QString(), QString()});
        };
        // 总台9 has neither an account row nor a terminal row. The text is known in full here, so
        // these rows are compared exactly.
        const QString noRow = QStringLiteral("\n前台终端“总台9”没有当班款项记录。");  // the whole text
        QTest::newRow("hand-over, no account row") << over << "总台9" << "" << "" << kHandOverFailed + noRow;
        QTest::newRow("cash drop, no account row") << drop << "总台9" << "" << "" << kCashDropFailed + noRow;
        QTest::newRow("hand-up, no account row") << up << "总台9" << "" << "" << kHandUpFailed + noRow;
        QTest::newRow("hand-down, no account row") << down << "总台9" << "" << "" << kHandDownFailed + noRow;
        QTest::newRow("correction, no account row") << correction << "总台9" << "" << "" << kCorrectionFailed + noRow;
        // The wording after the line break depends on the database, so these rows check the
        // beginning and look for the word refused somewhere in the text.
        const QString refused = QStringLiteral("\n");  // then the database's text, "refused"
        QTest::newRow("hand-over, journal refused") << over << kDesk << "交缴接表" << "INSERT" << kHandOverFailed + refused;
        QTest::newRow("hand-over, account refused") << over << kDesk << "u_zbyb" << "UPDATE" << kHandOverFailed + refused;
        // Refusing different tables in turn covers failures at different points of a transfer:
        // whatever was written to the other tables before has to be undone with it.
        QTest::newRow("hand-over, terminal refused") << over << kDesk << "u_zdszb" << "UPDATE" << kHandOverFailed + refused;
        QTest::newRow("cash drop, account refused") << drop << kDesk << "u_zbyb" << "UPDATE" << kCashDropFailed + refused;
        QTest::newRow("hand-up, journal refused") << up << kDesk << "交缴接表" << "INSERT" << kHandUpFailed + refused;
        QTest::newRow("hand-up, handed-up deposits refused")
            << up << kDesk << "u_zdszb" << "UPDATE" << kHandUpFailed + refused;
        QTest::newRow("hand-down, handed-up deposits refused")
            << down << kDesk << "u_zdszb" << "UPDATE" << kHandDownFailed + refused;
        QTest::newRow("correction, account refused")
            << correction << kDesk << "u_zbyb" << "UPDATE" << kCorrectionFailed + refused;
    }
    void aFailureWritesNothing()
    {
        QFETCH(Step, step);
        QFETCH(QString, terminal);
        QFETCH(QString, refusedTable);
        QFETCH(QString, refusedEvent);
        QFETCH(QString, message);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // Set up before the step and after the fixture's own inserts and updates, which would
        // otherwise be refused as well.
        if (!refusedTable.isEmpty())
            QVERIFY(fixtures::refuseStatements(f.t(), refusedTable, refusedEvent));
        // Replaces the terminal the fixture chose. The checks at the end still read 总台1, which
        // must be unchanged whichever terminal the step ran for.
        session::setTerminal(terminal);
        const auto zsjyf = f.terminalValue(QStringLiteral("zsjyf"));

        QVERIFY(!f.run(step));

        // One failure gives one message, even though several layers take part in the transfer.
        QCOMPARE(f.reporter.texts().size(), 1);
        const QString shown = f.reporter.texts().first();
        if (refusedTable.isEmpty())
            QCOMPARE(shown, message);
        else
            QVERIFY2(shown.startsWith(message) && shown.contains(QStringLiteral("refused")), qPrintable(shown));
        QCOMPARE(f.count(QStringLiteral("交缴接表")), 0);
        QCOMPARE(f.account(), before());
        QCOMPARE(f.terminalValue(QStringLiteral("zsjyf")), zsjyf);
        QCOMPARE(f.terminalValue(QStringLiteral("zby")).toString(), kOnDuty);
    }

    // Takings of 50 another PC at the terminal booked, or a cash drop of 50 it made, in the
    // hand-over's second or a second after it (while the amounts were being confirmed): the first
    // is the shift's and carried, the second would be carried though its time names the next
    // shift, and refuses the hand-over, which then writes nothing.
    void moneyAfterTheHandOverTimeRefusesIt_data()
    {
        QTest::addColumn<bool>("dropped");  // a cash drop, else takings booked
        QTest::addColumn<int>("seconds");
        QTest::addColumn<bool>("handedOver");
        // The limit is inclusive: money timed exactly at the hand-over still belongs to the shift
        // that ends, and one second later it does not.
        QTest::newRow("takings in the hand-over's second") << false << 0 << true;
        QTest::newRow("takings a second after") << false << 1 << false;
        QTest::newRow("a cash drop in the hand-over's second") << true << 0 << true;
        QTest::newRow("a cash drop a second after") << true << 1 << false;
    }
    void moneyAfterTheHandOverTimeRefusesIt()
    {
        QFETCH(bool, dropped);
        QFETCH(int, seconds);
        QFETCH(bool, handedOver);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        const cash_journal::Party guest{QStringLiteral("26-05-10001"), QStringLiteral("赵一"), {QStringLiteral("101")}};
        // Committed before the hand-over starts, as another PC's booking would be. The journal's
        // record() yields no key, so 0 stands for success; run() asks only whether there is a
        // value.
        QVERIFY(f.run([&](Operation &op) -> std::optional<qint64> {
            if (dropped)
                return cashDrop(op, {kAt.addSecs(seconds), yuan("50"), QString()});
            return cash_journal::record(op, cash_journal::Movement::takingsIn(guest, yuan("50"), kAt.addSecs(seconds)))
                       ? std::optional<qint64>(0)
                       : std::nullopt;
        }));
        // A cash drop has left one row in the journal and booked takings none, so a refused
        // hand-over is checked against this count and not against 0.
        const int records = f.count(QStringLiteral("交缴接表"));

        const auto key = f.run([](Operation &op) { return handOver(op, {.receiver = QStringLiteral("王五"), .at = kAt}); });

        QCOMPARE(bool(key), handedOver);
        // On success a drop raises sjyy from 60 to 110, and booked takings raise qyy from 500 to
        // 550; both then end up in jyy.
        if (handedOver) {
            // 2000 + 500 + 20 − 60, and the 50 taken in or dropped.
            QCOMPARE(f.account().value(QStringLiteral("jyy")), dropped ? yuan("2410") : yuan("2510"));
            QCOMPARE(f.account().value(QStringLiteral("qyy")), Money());
            return;
        }
        QCOMPARE(f.reporter.texts(), QStringList{transfers::kHandOverFailed + QStringLiteral("\n交班时间之后本终端又有款项发生，请重新打开交班窗口核对金额后再交班!")});
        QCOMPARE(f.count(QStringLiteral("交缴接表")), records);
        // The other PC's 50 was committed on its own and must survive the refusal, in sjyy or qyy
        // according to its kind.
        QCOMPARE(f.account(), changed(before(), {{dropped ? QStringLiteral("sjyy") : QStringLiteral("qyy"), yuan("50")}}));
        QCOMPARE(f.terminalValue(QStringLiteral("zby")).toString(), kOnDuty);
    }

    // The other order: the terminal was handed over at H (at another PC) before a transfer timed
    // up to H got the terminal's row. By its time it is the shift already carried: refused, with
    // nothing written; timed after H it is the new shift's. A correction without a figure moves
    // no money and is written all the same.
    void aTransferBehindTheHandOverIsRefused_data()
    {
        QTest::addColumn<Step>("step");
        QTest::addColumn<QString>("failText");
        QTest::addColumn<bool>("written");
        QTest::addColumn<Changes>("changes");  // of the new shift, when written
        // Hides the at() that parses a date text within this function. The steps copy it, because
        // they run after this function has ended.
        const auto at = [](int seconds) { return kAt.addSecs(seconds); };
        QTest::newRow("a cash drop before H") << Step([at](Operation &op) {
            return cashDrop(op, {at(-2), yuan("30"), QString()});
        }) << kCashDropFailed << false << Changes{};
        // A transfer in the very second of the hand-over is too late once that hand-over is
        // stored, since money up to and including H has been carried. The preceding test has the
        // other order, where the money came first and was taken along.
        QTest::newRow("a hand-up in H's second") << Step([at](Operation &op) {
            return handUp(op, {kFinance, at(0), yuan("10"), yuan("30"), QString()});
        }) << kHandUpFailed << false << Changes{};
        QTest::newRow("a correction before H") << Step([at](Operation &op) {
            return correct(op, {kFinance, at(-1), Figure::PeriodTakings, yuan("5"), QString(), QString()});
        }) << kCorrectionFailed << false << Changes{};
        // There is no figure to change, so the carried amounts cannot be upset, and the row is
        // accepted although its time lies before H.
        QTest::newRow("a correction with no figure before H") << Step([at](Operation &op) {
            return correct(op, {kFinance, at(-1), std::nullopt, yuan("5"), QString(), QString()});
        }) << kCorrectionFailed << true << Changes{};
        QTest::newRow("a hand-down after H") << Step([at](Operation &op) {
            return handDown(op, {kFinance, at(1), yuan("10"), yuan("30"), QString()});
        }) << kHandDownFailed << true << Changes{{QStringLiteral("xfyf"), yuan("10")}, {QStringLiteral("xfyy"), yuan("30")}};
    }
    void aTransferBehindTheHandOverIsRefused()
    {
        QFETCH(Step, step);
        QFETCH(QString, failText);
        QFETCH(bool, written);
        QFETCH(Changes, changes);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.run([](Operation &op) { return handOver(op, {.receiver = QStringLiteral("王五"), .at = kAt}); }));
        // Read after the hand-over, so the reference is the new shift: jyf 1270, jyy 2460 and 0 in
        // the six period columns.
        const auto handedOver = f.account();
        const QVariant handedUpDeposits = f.terminalValue(QStringLiteral("zsjyf"));

        const auto key = f.run(step);

        QCOMPARE(bool(key), written);
        // The hand-over has its own journal row, so the count is 1 after a refusal and 2 when the
        // transfer was written.
        QCOMPARE(f.count(QStringLiteral("交缴接表")), written ? 2 : 1);
        QCOMPARE(f.account(), changed(handedOver, changes));
        if (written)
            return;
        QCOMPARE(f.reporter.texts(), QStringList{failText + QLatin1Char('\n') + cash_journal::kHandedOverText});
        QCOMPARE(f.terminalValue(QStringLiteral("zsjyf")), handedUpDeposits);
    }

    // A deposit another connection commits while the hand-over runs, just before its account
    // statement, is carried into jyf, not zeroed with the period columns. SQLite lets no other
    // writer in while the hand-over holds its write lock.
    void aPostingDuringTheHandOverIsCarried()
    {
        // Skips before the fixture is built, so no database is opened for a test that cannot run.
        if (TestDatabase::backend() != QStringLiteral("postgres"))
            QSKIP("only a server lets another connection write meanwhile");
        Fixture f;
        REQUIRE_DATABASE(f.database);
        bool posted = false;
        // The callback runs at the second statement of the hand-over and commits a deposit of 100
        // through a connection of its own. The hand-over must therefore add up the columns as they
        // stand when its account statement runs; amounts read earlier would lose the 100 when qyf
        // is set to 0.
        f.t().armFaults({.failStatement = 2, .failCommit = false, .atStatement = [&] {
                             Transaction otherPc(QStringLiteral("otherPc"));
                             posted = otherPc.connect(f.database.connectionSpec())
                                      && otherPc.execute(QStringLiteral("UPDATE u_zbyb SET qyf = qyf + 100 WHERE zdh = ?"), {kDesk})
                                      && otherPc.commit();
                         }});
        const auto key = f.run([](Operation &op) { return handOver(op, {.receiver = QStringLiteral("王五"), .at = kAt}); });
        // Done before the checks, since a failing QVERIFY returns at once and would leave the
        // callback armed. The callback also refers to the local variable posted.
        f.t().disarmFaults();
        // Shows that the other connection really wrote; the expected 1370 makes sense only with
        // its 100.
        QVERIFY(posted);
        QVERIFY2(key, qPrintable(f.reporter.texts().join('\n')));
        QCOMPARE(f.account().value(QStringLiteral("jyf")), yuan("1370"));  // 1000 + 300 + 100 + 10 − 40
        QCOMPARE(f.account().value(QStringLiteral("qyf")), Money());
    }

    // A terminal that has a cash account but no u_zdszb row hands over, up and down all the
    // same, and is given no u_zdszb row.
    void noTerminalRowIsNoFailure()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.t().execute(QStringLiteral("DELETE FROM u_zdszb WHERE zdh = ?"), {kDesk}) && f.t().commit());

        // The update of zsjyf finds no row here, and that must not count as an error. A missing
        // account row, by contrast, refuses the transfer.
        QVERIFY(f.run([](Operation &op) { return handUp(op, {kFinance, kAt, yuan("30"), Money(), QString()}); }));
        QVERIFY(f.run([](Operation &op) { return handDown(op, {kFinance, kAt, yuan("10"), Money(), QString()}); }));
        QVERIFY(f.run([](Operation &op) {
            return handOver(op, {.receiver = QStringLiteral("王五"), .at = kAt});
        }));

        QCOMPARE(f.count(QStringLiteral("u_zdszb WHERE zdh = '总台1'")), 0);
        // One row each for the hand-up, the hand-down and the hand-over. The three share the time
        // kAt, which is allowed because the hand-over comes last.
        QCOMPARE(f.count(QStringLiteral("交缴接表")), 3);
        QCOMPARE(f.account().value(QStringLiteral("jyf")), yuan("1250"));  // 1000 + 300 + 10 + 10 − 40 − 30
    }

    // A hand-up adds to handed-up deposits that were never set (null) as to 0.
    void nullHandedUpDepositsCountAsZero()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // In SQL, NULL + 50 is NULL, so a plain addition would lose the hand-up; the stored NULL
        // has to be read as 0 first.
        QVERIFY(f.t().execute(QStringLiteral("UPDATE u_zdszb SET zsjyf = NULL WHERE zdh = ?"), {kDesk}) && f.t().commit());
        QVERIFY(f.run([](Operation &op) { return handUp(op, {kFinance, kAt, yuan("50"), Money(), QString()}); }));
        QCOMPARE(Money::fromVariant(f.terminalValue(QStringLiteral("zsjyf"))), yuan("50"));
    }

    // A remark of 200 characters keeps whole with what the system adds to it, on every server
    // (the cash drop in the shift after the hand-over).
    void aLongRemarkKeepsWhole()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // The longest text here is 200 characters plus the 17 of the write-off note, 217 together;
        // the cash drop adds 4, giving 204. The column 说明 has to take both uncut.
        const QString remark(200, QChar(u'款'));
        QVERIFY2(f.run([&](Operation &op) {
            return handOver(op, {.receiver = QStringLiteral("王五"), .at = kAt, .shownWriteOffs = yuan("-1234567.89"),
                                 .remark = remark});
        }),
                 qPrintable(f.reporter.texts().join('\n')));
        // Timed one second after the hand-over, because a drop at kAt itself would be refused as
        // belonging to the shift already carried.
        QVERIFY2(f.run([&](Operation &op) { return cashDrop(op, {kAt.addSecs(1), yuan("1"), remark}); }),
                 qPrintable(f.reporter.texts().join('\n')));
        const QList<Row> records = f.records();
        QCOMPARE(records.size(), 2);
        // The write-offs come from shownWriteOffs and are printed with sign and two decimals,
        // without separators between the thousands.
        QCOMPARE(records.at(0).text(QStringLiteral("说明")), remark + QStringLiteral("冲帐金额:-1234567.89元"));
        QCOMPARE(records.at(1).text(QStringLiteral("说明")), remark + QStringLiteral("前台投款"));
    }
};

QTEST_MAIN(TransfersTest)
#include "tst_transfers.moc"
