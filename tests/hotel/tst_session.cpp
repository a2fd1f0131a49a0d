/*
 * Checks the operator session, the hand-over values, the login journal and the room states, partly
 * in memory and partly through SQL on a test database. Session and hand-over values are
 * process-wide, so each test sets them through the namespace functions and reads them back through
 * current() or the predicates. Tests that need tables open their own TestDatabase and pass
 * REQUIRE_DATABASE before touching the connection. Most take their cases from a matching _data()
 * function.
 */
#include "hotel/handover.h"
#include "hotel/login_journal.h"
#include "hotel/room_state.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/globals.h"
#include "platform/operation.h"
#include "test_database.h"
#include "test_environment.h"

#include <QTest>

// The hotel's shared vocabulary: the operator's session, the hand-over between windows, the
// login journal and the room states.
class SessionTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs init() before every test function and again before every data row, so a login or
    // picked room left by one case cannot decide the next.
    void init() { resetGlobals(); }

    // On duty: the shift's operator is the one logged in. Another on duty: both are known and
    // differ; an unknown one makes no difference.
    void onDutyNeedsTheShiftOfTheSameNonEmptyName_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("front");
        QTest::addColumn<bool>("duty");
        QTest::addColumn<bool>("another");
        QTest::newRow("same") << QStringLiteral("张三") << QStringLiteral("张三") << true << false;
        QTest::newRow("other") << QStringLiteral("张三") << QStringLiteral("李四") << false << true;
        // Both answers are false here: anotherOnDuty() is not simply the opposite of onDuty(),
        // because it also needs a shift name to compare with.
        QTest::newRow("no shift") << QStringLiteral("张三") << QString() << false << false;
        // Two empty names are equal, yet nobody is on duty; a plain comparison would wrongly say
        // true.
        QTest::newRow("both empty") << QString() << QString() << false << false;
        // Names are compared case-sensitively, so abc and ABC are two operators.
        QTest::newRow("case differs") << QStringLiteral("abc") << QStringLiteral("ABC") << false << true;
    }
    void onDutyNeedsTheShiftOfTheSameNonEmptyName()
    {
        QFETCH(QString, login);
        QFETCH(QString, front);
        QFETCH(bool, duty);
        QFETCH(bool, another);
        // The password stays empty and both times invalid, so the expected answers rest on the two
        // names alone.
        session::logIn(login, QStringLiteral("前台"), QString(), QDateTime());
        session::setFrontDesk(front, QDateTime());
        QCOMPARE(session::onDuty(), duty);
        QCOMPARE(session::anotherOnDuty(), another);
    }

    // A flag is granted only when it is exactly 1; packing gives flag k the weight 2^k and
    // nothing when a flag is null.
    void rightsAreExactlyOne()
    {
        session::Rights rights;
        rights.flags.fill(0);
        // The array counts from 0 and granted() from 1: flags[0] is right 1 and flags[16] is right
        // 17.
        rights.flags[0] = 1;
        rights.flags[16] = 1;
        // A value of 2 is not a grant, but packing still counts it, with its value as a factor.
        rights.flags[8] = 2;
        QVERIFY(rights.granted(1));
        QVERIFY(rights.granted(17));
        QVERIFY(!rights.granted(9));
        // Numbers on either side of the flags, 0 and 19, are answered with false.
        QVERIFY(!rights.granted(0));
        QVERIFY(!rights.granted(19));
        // Flag 1 gives 2, flag 17 gives 131072 and flag 9, holding 2, gives 2 * 512 = 1024,
        // together 132098.
        QCOMPARE(rights.packed(), std::optional<qint64>(2 + (qint64(1) << 17) + 2 * (qint64(1) << 9)));
        // One null flag is enough to leave the whole number empty; the other flags do not yield a
        // partial sum.
        rights.flags[4].reset();
        QVERIFY(!rights.packed());
    }

    // The rights come from the operator's level, never from the packed number (which the shift
    // hand-over repacks with fewer flags).
    void rightsAreReadFromTheLevel()
    {
        TestDatabase database;
        REQUIRE_DATABASE(database);
        Transaction &t = database.sqlca();
        QVERIFY(fixtures::Hotel(t).level(QStringLiteral("前台"), {1, 17}).ok());
        session::logIn(QStringLiteral("张三"), QStringLiteral("前台"), QString(), QDateTime());
        // Right 17 is missing from this number, so rights(17) can only be true below if
        // loadRights() took it from the level's row.
        session::setPower(2);  // flag 1 only, as a 15-flag repacking leaves it
        QVERIFY(session::loadRights(t));
        QVERIFY(session::rights(1));
        QVERIFY(session::rights(17));
        QVERIFY(!session::rights(2));

        // For a level that does not exist loadRights() reports false, and right 1, granted a
        // moment ago, must not survive from the earlier login.
        session::logIn(QStringLiteral("张三"), QStringLiteral("无此等级"), QString(), QDateTime());
        QVERIFY(!session::loadRights(t));
        QVERIFY(!session::rights(1));
    }

    // The log-out empties the operator, his power and his rights; the terminal and its shift stay.
    void logOutClearsTheOperator()
    {
        session::logIn(QStringLiteral("张三"), QStringLiteral("前台"), QStringLiteral("abc"), QDateTime::currentDateTime());
        // 524286 is 2^19 - 2, which is the bits 1 to 18 set and bit 0 clear.
        session::setPower(524286);
        session::Rights all;
        all.flags.fill(1);
        session::setRights(all);
        session::setMenuGrants(1, QStringLiteral("1"));
        session::setTerminal(QStringLiteral("总台1"));
        session::setFrontDesk(QStringLiteral("张三"), QDateTime::currentDateTime());
        session::logOut();
        const Session &s = session::current();
        QVERIFY(s.login_name.isEmpty() && s.login_type.isEmpty() && s.login_pwd.isEmpty());
        QCOMPARE(s.login_power, 0);
        QVERIFY(!s.rights);
        QVERIFY(!session::rights(1));
        // The menu grants go back to the number 0 and the text "0", not to an empty string.
        QCOMPARE(s.g_xgfj, 0);
        QCOMPARE(s.g_ggqx, QStringLiteral("0"));
        // The shift still names 张三, but the login name is now empty, so the two no longer match.
        QVERIFY(!session::onDuty());
        QCOMPARE(s.g_zd, QStringLiteral("总台1"));
        QCOMPARE(s.login_front_name, QStringLiteral("张三"));
    }

    void resetGlobalsResetsSessionAndHandOver()
    {
        session::logIn(QStringLiteral("张三"), QStringLiteral("前台"), QString(), QDateTime());
        handover::pickRoom(QStringLiteral("101"), QStringLiteral("26-01-01001"), QStringLiteral("王五"));
        // Copies the picked room number into g_xffjh, a second value that the reset has to clear
        // as well as g_fjh.
        handover::postToPickedRoom();
        // Checked before the reset, so that the empty values afterwards prove something was
        // cleared.
        QCOMPARE(handover::current().g_xffjh, QStringLiteral("101"));
        resetGlobals();
        QVERIFY(session::current().login_name.isEmpty());
        QVERIFY(handover::current().g_fjh.isEmpty());
        QVERIFY(handover::current().g_xffjh.isEmpty());
    }

    // A right click on another room leaves no guest of the room before.
    void pickingARoomReplacesItsGuest()
    {
        handover::pickRoom(QStringLiteral("101"), QStringLiteral("26-01-01001"), QStringLiteral("王五"));
        // Called with the room alone, pickRoom() still overwrites the guest's number and name,
        // here with empty values.
        handover::pickRoom(QStringLiteral("102"));
        QCOMPARE(handover::current().g_fjh, QStringLiteral("102"));
        QVERIFY(handover::current().g_userid.isEmpty());
        QVERIFY(handover::current().g_username.isEmpty());
        handover::forgetRoom();
        QVERIFY(handover::current().g_fjh.isEmpty());
    }

    // The journal row takes the program's one server clock (here replaced).
    void journalRowsTakeTheServerClock()
    {
        TestDatabase database;
        REQUIRE_DATABASE(database);
        // The date lies far in the past, so a row stamped from the real clock could not match it
        // by accident.
        FakeServerClock clock(at(QStringLiteral("1999-01-01 00:00:00")));
        Transaction &t = database.sqlca();
        {
            // The operation is committed and ends with this block, before the row is read back on
            // the same connection.
            Operation op(t);
            QVERIFY(login_journal::write(op, login_journal::Exit, QStringLiteral("张三"), 6, QStringLiteral("写入出错")));
            QVERIFY(op.commit());
        }
        // There is no WHERE clause: the test relies on the row just written being the only one in
        // the table.
        const auto row = t.selectOne(QStringLiteral("SELECT 登录事件, 登录时间, 员工名称, 登录权限 FROM 员工登录表"));
        QVERIFY(row);
        QCOMPARE(row->integer(QStringLiteral("登录事件")), 2);
        QCOMPARE(row->integer(QStringLiteral("登录权限")), 6);
        QCOMPARE(row->dateTime(QStringLiteral("登录时间")), at(QStringLiteral("1999-01-01 00:00:00")));
    }

    void stateTexts_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("word");
        QTest::newRow("vacant") << "0" << 0 << "空闲房" << "空闲";
        QTest::newRow("occupied") << "1" << 1 << "入住房" << "入住";
        QTest::newRow("to clean") << "2" << 2 << "打扫房" << "打扫";
        QTest::newRow("partly") << "5" << 5 << "未满房" << "未满";
        QTest::newRow("house use") << "7" << 7 << "自用房" << "自用";
        // 6 falls between the valid codes 5 and 7, so checking only the range would not be enough
        // to parse a code.
        QTest::newRow("six is no state") << "6" << -1 << "" << "";
        QTest::newRow("empty") << "" << -1 << "" << "";
        QTest::newRow("text") << "x" << -1 << "" << "";
    }
    void stateTexts()
    {
        QFETCH(QString, code);
        QFETCH(int, state);
        QFETCH(QString, name);
        QFETCH(QString, word);
        const auto parsed = room_state::fromCodeText(code);
        // -1 stands for "no state" in the data rows, where the parser returns an empty optional.
        QCOMPARE(parsed ? int(*parsed) : -1, state);
        if (state < 0)
            return;
        QCOMPARE(room_state::name(state), name);
        QCOMPARE(room_state::word(state), word);
        QCOMPARE(room_state::fromName(name), std::optional<room_state::State>(room_state::State(state)));
    }

    // The shared conditions select what they say on every server.
    void stateConditionsInSql()
    {
        TestDatabase database;
        REQUIRE_DATABASE(database);
        Transaction &t = database.sqlca();
        fixtures::Hotel hotel(t);
        // One room per state, numbered 100 to 107 with gaps, so each count below equals the number
        // of states a condition accepts. State 6 is the unknown one.
        for (int state : {0, 1, 2, 5, 6, 7})
            hotel.room(QString::number(100 + state), {.state = state});
        QVERIFY(hotel.ok());
        auto count = [&](const QString &condition) {
            const auto row = t.selectOne(QStringLiteral("SELECT COUNT(*) AS n FROM 客房信息表 r WHERE ") + condition);
            // A failed query gives -1, which no expected count can equal.
            return row ? row->integer(QStringLiteral("n")) : -1;
        };
        QCOMPARE(count(room_state::heldByStaySql(QStringLiteral("r.当前状态"))), 2);
        // 2 and 4 add up to all six rooms, so the room with the unknown state is not lost between
        // the two conditions.
        QCOMPARE(count(room_state::notHeldByStaySql(QStringLiteral("r.当前状态"))), 4);
        QCOMPARE(count(room_state::knownSql(QStringLiteral("r.当前状态"))), 5);
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// here, after the class.
QTEST_MAIN(SessionTest)
#include "tst_session.moc"
