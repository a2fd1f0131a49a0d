/*
 * Checks a deposit top-up end to end against a test database, looking at the tables it leaves
 * behind as well as at its return value. Each data row builds a new Fixture, which seeds one guest
 * with two stays, an account and an open shift, then books through an Operation and commits only
 * on success. The tests compare a one-line summary of balances and row counts from before and
 * after the booking. The session is process-wide state, so the fixture sets up the clerk and
 * terminal before anything is booked.
 */
#include "hotel/deposit_top_up.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "platform/globals.h"
#include "platform/operation.h"
#include "refused_updates.h"
#include "test_database.h"
#include "test_environment.h"

#include <QTest>

// A deposit added to an in-house stay: the stay's and the account's 预付款 grow, and the money is
// booked by how it was paid; a refusal or failure leaves all of it as it was.
using namespace deposit_top_up;

// Lets the enum travel through QVariant, which addColumn and QFETCH need for the paidBy column.
Q_DECLARE_METATYPE(cash_journal::PaidBy)

namespace {

const QString kDesk = QStringLiteral("总台1");
const QString kClerk = QStringLiteral("李四");
const QDateTime kClockNow = at(QStringLiteral("2026-05-10 14:30:00"));
// Two seconds before kClockNow on purpose: the journal row is expected to show 14:29:58, so it
// must carry the time passed in the TopUp and not the clock's.
const QDateTime kAt = at(QStringLiteral("2026-05-10 14:29:58"));
const QString kName = QStringLiteral("赵一");
// Not zero, so that adding to the shift can be told from overwriting it: 1000 plus 50.50 must give
// 1050.50.
const Money kShiftDeposits = Money::fromYuan(1000);

Money yuan(const char *text)
{
    return Money::parseOrZero(QString::fromLatin1(text));
}

// The caller's words for the two balance updates.
FailTexts ownTexts()
{
    // The two texts differ so that a failing row shows which update failed. The journal texts keep
    // their defaults.
    FailTexts texts;
    texts.stay = QStringLiteral("续住押金写入入住表出错!");
    texts.guest = QStringLiteral("续住押金写入客人资料出错!");
    return texts;
}

// 赵一 stays in 101 and 102 with 300 and 100 of deposit; the clerk is on duty at this PC.
struct Fixture {
    TestDatabase database;
    FakeServerClock clock{kClockNow};
    CollectingReporter reporter;
    // Stays empty when the database is not ready, so a test must pass REQUIRE_DATABASE before
    // using it.
    QString guest;

    Fixture()
    {
        resetGlobals();
        session::logIn(kClerk, QStringLiteral("前台"), QString(), kClockNow);
        session::setTerminal(kDesk);
        session::setFrontDesk(kClerk, kClockNow);
        if (!database.isReady())
            return;
        // Seeds the starting point the tests rely on: stays of 300 and 100, an account of 400, two
        // rows in jd_yjb and a shift at 1000.
        fixtures::Hotel h(t());
        h.type(QStringLiteral("标准间"))
            .floor(QStringLiteral("一楼"))
            .room(QStringLiteral("101"))
            .room(QStringLiteral("102"))
            .guest(kName)
            .stay(kName, QStringLiteral("101"), {.occupy = true})
            .stay(kName, QStringLiteral("102"), {.occupy = true})
            .deposit(kName, Money::fromYuan(300), {.room = QStringLiteral("101")})
            .deposit(kName, Money::fromYuan(100), {.room = QStringLiteral("102")})
            .terminal(kDesk)
            .shift(kDesk, {.periodDeposits = kShiftDeposits});
        guest = h.guestNumber(kName);
    }
    ~Fixture() { resetGlobals(); }

    Transaction &t() { return database.sqlca(); }

    TopUp topUp(const char *amount, cash_journal::PaidBy paidBy = cash_journal::PaidBy::Cash) const
    {
        return {guest, kName, QStringLiteral("101"), yuan(amount), paidBy, kAt};
    }
    bool book(const TopUp &what, const FailTexts &texts = ownTexts())
    {
        Operation op(t(), QStringLiteral("错误"), &reporter);
        // The qualified name is needed because this member, also called book, would hide the
        // namespace function. The && skips the commit when booking fails, so the operation then
        // ends uncommitted.
        return deposit_top_up::book(op, what, texts) && op.commit();
    }
    QString failures() const { return reporter.texts().join(QLatin1Char('\n')); }

    Money money(const QString &sql, const QVariantList &binds = {}) const
    {
        return Money::fromVariant(database.scalar(sql, binds));
    }
    // What the top-up touches: "101 stay / 102 stay / account / shift qyf / rows of jd_yjb,
    // 期内发生明细表, jd_yhjz".
    QString state() const
    {
        const QString stay = QStringLiteral("SELECT 预付款 FROM 客房客人入住表 WHERE 客人编号 = ? AND 房间名称 = ?");
        // A table name cannot be a bound parameter, so it is put into the SQL text; fromUtf8 keeps
        // the Chinese names intact.
        const auto rows = [&](const char *table) {
            return database.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromUtf8(table))).toString();
        };
        // The order here must match the expected strings in the data rows, which are compared as
        // whole text.
        return QStringList{money(stay, {guest, QStringLiteral("101")}).toPlain(),
                           money(stay, {guest, QStringLiteral("102")}).toPlain(),
                           money(QStringLiteral("SELECT 预付款 FROM 客人信息表 WHERE 客人编号 = ?"), {guest}).toPlain(),
                           money(QStringLiteral("SELECT qyf FROM u_zbyb WHERE zdh = ?"), {kDesk}).toPlain(),
                           rows("jd_yjb"), rows("期内发生明细表"), rows("jd_yhjz")}
            .join(QLatin1Char(' '));
    }
    // The last deposit journal row: "krbh|xm|fjh|je|rq|czr|sm".
    QString lastDepositRow()
    {
        // The fixture's own deposits are already in this table, so the highest u_id picks out the
        // newest row.
        const auto row = t().selectOne(QStringLiteral("SELECT krbh, xm, fjh, je, rq, czr, sm FROM jd_yjb "
                                                      "WHERE u_id = (SELECT MAX(u_id) FROM jd_yjb)"));
        // Ends the transaction the read was made in, so that none is left open on the shared
        // connection.
        t().rollback();
        if (!row)
            return QStringLiteral("<none>");
        return QStringList{row->text(QStringLiteral("krbh")), row->text(QStringLiteral("xm")), row->text(QStringLiteral("fjh")),
                           row->money(QStringLiteral("je")).toPlain(),
                           row->dateTime(QStringLiteral("rq")).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
                           row->text(QStringLiteral("czr")), row->text(QStringLiteral("sm"))}
            .join(QLatin1Char('|'));
    }
};

} // namespace

// Qt Test runs each test slot once for every row its _data slot of the same name adds, and every
// run has its own Fixture.
class DepositTopUpTest : public QObject {
    Q_OBJECT
private slots:
    // The stay in the room and the account grow by the amount, to the cent; the deposit journal
    // names it "补加押金"; cash goes to this terminal's shift, a card deposit to the card journal.
    void topUpIsBookedByHowItWasPaid_data()
    {
        QTest::addColumn<cash_journal::PaidBy>("paidBy");
        QTest::addColumn<QString>("state");
        // Paying 50.50 in cash turns 300 into 350.50, the account's 400 into 450.50 and the
        // shift's 1000 into 1050.50, and adds one row each to jd_yjb and 期内发生明细表. By card the
        // shift stays at 1000 and the extra row goes to jd_yhjz instead. Room 102 keeps its 100
        // both times.
        QTest::newRow("cash") << cash_journal::PaidBy::Cash << "350.50 100.00 450.50 1050.50 3 1 0";
        QTest::newRow("bank card") << cash_journal::PaidBy::BankCard << "350.50 100.00 450.50 1000.00 3 0 1";
    }
    void topUpIsBookedByHowItWasPaid()
    {
        QFETCH(cash_journal::PaidBy, paidBy);
        QFETCH(QString, state);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QCOMPARE(f.state(), QStringLiteral("300.00 100.00 400.00 1000.00 2 0 0"));

        QVERIFY2(f.book(f.topUp("50.50", paidBy)), qPrintable(f.failures()));
        QCOMPARE(f.state(), state);
        QCOMPARE(f.lastDepositRow(), QStringList({f.guest, kName, "101", "50.50", "2026-05-10 14:29:58", kClerk, kNote}).join(QLatin1Char('|')));
    }

    // Nothing above 0 is no top-up; an operator not on duty, a stay or account that is gone and
    // a refused statement fail it with their text; in every case nothing changes.
    void refusalsAndFailuresChangeNothing_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("onDuty");
        QTest::addColumn<QString>("room");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("refusing");  // "table event"
        QTest::addColumn<QString>("reported");  // empty: done without a failure
        QTest::addColumn<bool>("withDatabaseText");

        const FailTexts texts = ownTexts();
        QTest::newRow("0") << "0" << true << "101" << kName << "" << "" << false;
        QTest::newRow("negative") << "-10" << true << "101" << kName << "" << "" << false;
        // With nothing to book, success is expected even off duty, so the amount has to be checked
        // before the duty.
        QTest::newRow("0, not on duty") << "0" << false << "101" << kName << "" << "" << false;
        QTest::newRow("not on duty") << "50" << false << "101" << kName << "" << kNotOnDuty << false;
        QTest::newRow("no stay in the room") << "50" << true << "103" << kName << "" << texts.stay << false;
        // The stay in 101 exists, so the failure is expected only at the account; the stay's
        // balance must still end up unchanged.
        QTest::newRow("account of another name") << "50" << true << "101" << "钱二" << "" << texts.guest << false;
        QTest::newRow("stay refused") << "50" << true << "101" << kName << "客房客人入住表 UPDATE" << texts.stay << true;
        QTest::newRow("account refused") << "50" << true << "101" << kName << "客人信息表 UPDATE" << texts.guest << true;
        QTest::newRow("deposit journal refused")
            << "50" << true << "101" << kName << "jd_yjb INSERT" << texts.journal.depositJournal << true;
        QTest::newRow("shift refused") << "50" << true << "101" << kName << "u_zbyb UPDATE" << texts.journal.shift << true;
    }
    void refusalsAndFailuresChangeNothing()
    {
        QFETCH(QString, amount);
        QFETCH(bool, onDuty);
        QFETCH(QString, room);
        QFETCH(QString, name);
        QFETCH(QString, refusing);
        QFETCH(QString, reported);
        QFETCH(bool, withDatabaseText);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // Puts another clerk on the front desk while 李四 remains logged in.
        if (!onDuty)
            session::setFrontDesk(QStringLiteral("王五"), kClockNow);
        // Splits at the first space: "jd_yjb INSERT" gives the table jd_yjb and the event INSERT.
        // This comes after the fixture has seeded its rows, so only the top-up meets the refusal.
        if (!refusing.isEmpty())
            QVERIFY(fixtures::refuseStatements(f.t(), refusing.section(QLatin1Char(' '), 0, 0),
                                               refusing.section(QLatin1Char(' '), 1)));
        const QString before = f.state();

        TopUp topUp = f.topUp(amount.toLatin1().constData());
        topUp.room = room;
        topUp.name = name;
        QCOMPARE(f.book(topUp), reported.isEmpty());
        // The database's own wording follows ours after a line break, so only the start and the
        // word "refused" are checked. Otherwise the text must match exactly, and an empty one
        // means nothing was reported.
        if (withDatabaseText)
            QVERIFY2(f.failures().startsWith(reported + QLatin1Char('\n')) && f.failures().contains(QStringLiteral("refused")),
                     qPrintable(f.failures()));
        else
            QCOMPARE(f.failures(), reported);
        QCOMPARE(f.state(), before);
    }
};

QTEST_GUILESS_MAIN(DepositTopUpTest)
#include "tst_deposit_top_up.moc"
