#include "../frontdesk/check_in/check_in_window_fixture.h"
#include "faults_departure_support.h"
#include "frontdesk/account_changes/names.h"
#include "frontdesk/charge_entry/names.h"
#include "frontdesk/charge_posting/names.h"
#include "frontdesk/check_in_cancel/names.h"
#include "frontdesk/deposits/names.h"
#include "frontdesk/settlement/names.h"
#include "frontdesk/settlement/settlement_data.h"
#include "hotel/stay_guests.h"
#include "test_server.h"
#include "uikit/guest_tree.h"

#include <QTest>

// The database server goes away (stopped at once, as a crash or a lost network does) and comes
// back while the program runs: the operation that met the loss fails whole with the plain words,
// the next action connects again, and the same process then completes it.
namespace {

const QString kGone = Transaction::failureText(Transaction::Failure::Unreachable);

// A fault plan that stops the server just before the action's statement `statement`.
Transaction::FaultPlan haltAt(int statement, test_server::OwnServer &server)
{
    Transaction::FaultPlan plan;
    plan.failStatement = statement;
    plan.atStatement = [&server] { QVERIFY(server.halt()); };
    return plan;
}

// The operation's failure was shown under `title` with the plain words, and no box showed the
// server library's own text.
bool toldGone(const MessageRecorder &messages, const QString &title)
{
    bool told = false;
    for (const msg::Box &box : messages.boxes()) {
        if (box.text.contains(QLatin1String("server closed")) || box.text.contains(QLatin1String("no connection")))
            return false;
        told = told || (box.title == title && box.text.endsWith(kGone));
    }
    return told;
}

} // namespace

class ServerRestartTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_server.emplace();
        if (!m_server->isRunning())
            QSKIP(qPrintable(m_server->problem()));
        registerAllWindows();
        for (const char *board : {names::w_search_room_info, names::w_search_room_info_e}) {
            const QString name = QString::fromLatin1(board);
            windows::registerWindow(name, [name] { return new CountingBoard(name); });
        }
    }
    void cleanupTestCase() { m_server.reset(); }
    // A test that failed while the server was halted leaves it running for the next.
    void cleanup()
    {
        if (m_server && m_server->isRunning())
            m_server->resume();
    }

    // A transaction whose connection is lost refuses everything until it is rolled back, and
    // nothing of it is kept; the statement after the rollback connects again.
    void lostConnectionEndsTheTransaction()
    {
        TestDatabase database;
        REQUIRE_DATABASE(database);
        Transaction &t = database.sqlca();
        const QString insert = QStringLiteral("INSERT INTO 房间楼层表 (楼层名称) VALUES (?)");
        QVERIFY(t.execute(insert, {QStringLiteral("一楼")}));
        QVERIFY(m_server->halt());
        QVERIFY(!t.execute(insert, {QStringLiteral("二楼")}));
        QCOMPARE(t.failure, Transaction::Failure::Unreachable);
        QCOMPARE(t.failureReason(), kGone);
        QVERIFY(m_server->resume());
        QVERIFY(!t.execute(insert, {QStringLiteral("三楼")}));
        QVERIFY(!t.commit());
        QVERIFY(t.rollback());

        const auto floors = t.selectTexts(QStringLiteral("SELECT 楼层名称 FROM 房间楼层表"));
        QVERIFY2(floors, qPrintable(t.sqlerrtext));
        QCOMPARE(*floors, QStringList{});
        QVERIFY(t.execute(insert, {QStringLiteral("四楼")}) && t.commit());
        QCOMPARE(database.scalar(QStringLiteral("SELECT 楼层名称 FROM 房间楼层表")).toString(), QStringLiteral("四楼"));
    }

    // 完成 of the walk-in check-in with the server stopped in its middle (before its 6th statement): nothing is written and
    // the operator reads the plain words; with the server back the same window completes it.
    void checkInCompletesAfterTheServerCameBack()
    {
        using namespace check_in_window;
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QPointer<w_trans_stay> w = f.open(Language::Chinese, QStringLiteral("101"));
        QVERIFY(w);
        driver::click(*w, QStringLiteral("cb_1"));  // the room into the basket
        QCOMPARE(listed(*w, "dw_2"), QStringList{QStringLiteral("101")});
        retype(*w, "em_3", QStringLiteral("800"));
        const auto complete = [&] {
            f.messages.clear();
            f.messages.answer(1);  // the voucher
            driver::click(*w, QStringLiteral("cb_5"));
            driver::settle();
        };

        f.t().armFaults(haltAt(6, *m_server));
        complete();
        f.t().disarmFaults();
        QVERIFY2(f.t().faultHit(), qPrintable(QStringLiteral("%1 statements: ").arg(f.t().countedStatements()) + f.messages.texts().join(u'\n')));
        QVERIFY(m_server->resume());
        QVERIFY(w);
        QVERIFY2(toldGone(f.messages, check_in::kWriteFailedTitle), qPrintable(f.messages.texts().join(u'\n')));
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT COUNT(*) FROM 客房客人入住表 WHERE 房间名称 = '101'")).toInt(), 0);
        QVERIFY(f.locks.checkIns.isEmpty());

        complete();
        QVERIFY2(!w, qPrintable(f.messages.texts().join(u'\n')));
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT COUNT(*) FROM 客房客人入住表 WHERE 房间名称 = '101'")).toInt(), 1);
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT 当前状态 FROM 客房信息表 WHERE 房间名称 = '101'")).toInt(), 1);
        QCOMPARE(f.locks.checkIns.size(), 1);
    }

    // The cash settlement of a guest who has checked out, the server stopped in its middle
    // (before its 8th statement); its failure is told under no title.
    void settlementCompletesAfterTheServerCameBack()
    {
        const QDateTime now = at(QStringLiteral("2026-06-01 11:00:00"));
        const QString desk = QStringLiteral("总台1");
        const QString clerk = QStringLiteral("李四");
        const QString guest = QStringLiteral("26-05-28001");
        TemporarySettings settings;
        TestDatabase database;
        REQUIRE_DATABASE(database);
        FakeServerClock clock{now};
        MessageRecorder messages;
        ResponseScript responses;
        resetGlobals();
        driver::closeWorkWindows();
        session::logIn(clerk, QStringLiteral("前台"), QString(), now);
        session::setTerminal(desk);
        session::setFrontDesk(clerk, now);
        session::setMenuGrants(1, QStringLiteral("0"));
        departure_faults::Outputs outputs;
        fixtures::Hotel hotel(database.sqlca());
        hotel.type(QStringLiteral("标准间"), {Money::fromYuan(200)})
            .floor(QStringLiteral("三楼"))
            .room(QStringLiteral("301"))
            .terminal(desk)
            .shift(desk, {.onDuty = clerk, .periodDeposits = Money::fromYuan(1000), .periodTakings = Money::fromYuan(2000)})
            .guest(QStringLiteral("赵一"), {.number = guest, .payment = 1})
            .pastStay(guest, QStringLiteral("301"), {.due = Money::fromYuan(380)})
            .deposit(guest, Money::fromYuan(500));
        QVERIFY(hotel.ok());
        handover::handToSettlement(guest, QStringLiteral("赵一"));
        QPointer<SheetWindow> w = windows::openByName(QString::fromLatin1(names::w_trans_pay));
        driver::settle();
        QVERIFY(w);
        const auto settle = [&] {
            messages.clear();
            messages.answer(1);  // to the voucher
            driver::click(*w, QStringLiteral("cb_2"));
            driver::settle();
        };
        const QString left = QStringLiteral("SELECT 离开 FROM 客人信息表 WHERE 客人编号 = ?");

        database.sqlca().armFaults(haltAt(8, *m_server));
        settle();
        database.sqlca().disarmFaults();
        QVERIFY2(database.sqlca().faultHit(), qPrintable(messages.texts().join(u'\n')));
        QVERIFY(m_server->resume());
        QVERIFY(w);
        QVERIFY2(toldGone(messages, QString()), qPrintable(messages.texts().join(u'\n')));
        QCOMPARE(database.scalar(left, {guest}).toInt(), 0);
        QVERIFY(departure_faults::made().prints.isEmpty());

        settle();
        QVERIFY2(!w, qPrintable(messages.texts().join(u'\n')));
        QCOMPARE(database.scalar(left, {guest}).toInt(), 1);
        QCOMPARE(Money::fromVariant(database.scalar(QStringLiteral("SELECT 实付款 FROM 客人信息表 WHERE 客人编号 = ?"),
                                                    {guest})).toPlain(),
                 QStringLiteral("380.00"));
        QCOMPARE(departure_faults::made().prints.size(), 1);
        driver::closeWorkWindows();
        resetGlobals();
    }

    // The guest trees of the front-desk windows say that they could not be read; opened again
    // with the server back, they list the guests.
    void guestTreesSayTheyCouldNotBeRead_data()
    {
        QTest::addColumn<QString>("window");
        for (const char *name : {names::w_trans_jnyj, names::w_kffz, names::w_trans_zz, names::w_krxf,
                                 names::w_trans_telephone, names::w_trans_qxstay})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void guestTreesSayTheyCouldNotBeRead()
    {
        QFETCH(QString, window);
        using namespace check_in_window;
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.hotel->stay(kOther, QStringLiteral("301"));
        QVERIFY(f.hotel->ok());
        const auto open = [&] {
            QPointer<QWidget> w = windows::openByName(window);
            driver::settle();
            return w;
        };

        QVERIFY(m_server->halt());
        QPointer<QWidget> w = open();
        QVERIFY(m_server->resume());
        QVERIFY(w);
        QCOMPARE(driver::child<GuestTree>(*w, QStringLiteral("tv_1"))->topLevelItemCount(), 0);
        const QString told = stay_guests::kReadFailed + QLatin1Char('\n') + kGone;
        QVERIFY2(f.messages.texts().contains(told), qPrintable(f.messages.texts().join(u'\n')));
        QCOMPARE(f.messages.texts().count(told), 1);
        driver::closeWorkWindows();

        f.messages.clear();
        w = open();
        QVERIFY(w);
        QVERIFY2(driver::child<GuestTree>(*w, QStringLiteral("tv_1"))->topLevelItemCount() == 1, qPrintable(f.messages.texts().join(u'\n') + f.database.scalar(QStringLiteral("SELECT COUNT(*) FROM 客房客人入住表")).toString()));
        QVERIFY2(!f.messages.texts().contains(told), qPrintable(f.messages.texts().join(u'\n')));
    }

private:
    std::optional<test_server::OwnServer> m_server;
};

QTEST_MAIN(ServerRestartTest)
#include "tst_server_restart.moc"
