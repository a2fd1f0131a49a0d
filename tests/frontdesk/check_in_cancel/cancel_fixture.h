/*
 * Builds one known hotel for a test and reads the tables back as text that can be compared with
 * literals. The Fixture constructor sets the process-wide session, fills the database and commits;
 * ready() tells whether all of that worked, and a test checks it before acting. A test then adds
 * its own rows through commit(), calls the code under test with t(), and reads the result through
 * state(), qyf(), rows() or snapshot(). Reads made by rows() end with a rollback, so setup that
 * was only executed is lost at the first of them.
 */
#pragma once

#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/globals.h"
#include "test_database.h"
#include "test_environment.h"

#include <QStringList>

// The hotel the cancel tests start from: 赵一 alone in 101 (one bed, 标准间) with 300.00 of
// deposit and a wake-up call; 钱二 and 孙三 share 201 (豪华间, three beds, 1 + 2 used); 周五 in 102
// and 103 with 200.00. Terminal 总台1's shift holds 1000.00 of deposits; the clerk 李四 is logged
// in there and on duty.
namespace cancel_test {

// Drives the fake clock, the login and the start of duty. Tests also spell it out in expected rows
// as "2026-05-10 14:30", and kCheckIn as "2026-05-10 09:15", so a change here has to be made there
// too.
inline const QDateTime kNow = at(QStringLiteral("2026-05-10 14:30:00"));
inline const QDateTime kCheckIn = at(QStringLiteral("2026-05-10 09:15:00"));
inline const QString kDesk = QStringLiteral("总台1");
inline const QString kClerk = QStringLiteral("李四");
inline const QString kZhao = QStringLiteral("26-05-10001");
inline const QString kQian = QStringLiteral("26-05-10002");
inline const QString kSun = QStringLiteral("26-05-10003");
inline const QString kZhou = QStringLiteral("26-05-10004");

// Members are constructed in declaration order before the constructor's body runs, so the settings
// precede the database, and the fake clock and the recorder are in place before the hotel is
// filled.
struct Fixture {
    TemporarySettings settings;
    TestDatabase database;
    FakeServerClock clock{kNow};
    MessageRecorder messages;

    Fixture()
    {
        resetGlobals();
        // The clerk logged in is also the one on duty, which paying a deposit back requires. A
        // test of the other case calls setFrontDesk again with another name after construction.
        session::logIn(kClerk, QStringLiteral("前台"), QString(), kNow);
        session::setTerminal(kDesk);
        session::setFrontDesk(kClerk, kNow);
        // Leaves ready_ false, with the session already set but no table filled.
        if (!database.isReady())
            return;
        // 周五's deposit is recorded against 102 alone, so cancelling 102 and cancelling 103 are
        // different cases: one gives up the room carrying the 200.00, the other keeps it. The
        // shift's 1000.00 exceeds both deposits together; paying 赵一's 300.00 back in cash leaves
        // 700.00.
        fixtures::Hotel h(t());
        h.type(QStringLiteral("豪华间"))
            .type(QStringLiteral("标准间"))
            .floor(QStringLiteral("一楼"))
            .room(QStringLiteral("101"), {.beds = 1})
            .room(QStringLiteral("102"))
            .room(QStringLiteral("103"))
            .room(QStringLiteral("201"), {.type = QStringLiteral("豪华间"), .beds = 3})
            .guest(QStringLiteral("赵一"), {.number = kZhao, .kind = QStringLiteral("团体")})
            .guest(QStringLiteral("钱二"), {.number = kQian, .sex = 0})
            .guest(QStringLiteral("孙三"), {.number = kSun})
            .guest(QStringLiteral("周五"), {.number = kZhou})
            .stay(kZhao, QStringLiteral("101"), {.checkIn = kCheckIn, .occupy = true})
            .stay(kQian, QStringLiteral("201"), {.beds = 1, .occupy = true})
            .stay(kSun, QStringLiteral("201"), {.beds = 2, .occupy = true})
            .stay(kZhou, QStringLiteral("102"), {.occupy = true})
            .stay(kZhou, QStringLiteral("103"), {.occupy = true})
            .deposit(kZhao, Money::fromYuan(300), {.room = QStringLiteral("101")})
            .deposit(kZhou, Money::fromYuan(200), {.room = QStringLiteral("102")})
            .terminal(kDesk)
            .shift(kDesk, {.periodDeposits = Money::fromYuan(1000)});
        // The chain stops at the first failure, so ready_ becomes true only after the commit. 钱二's
        // row is there to show that cancelling 赵一's stay removes his own row and no other.
        ready_ = h.ok() && exec("INSERT INTO u_krhx (krbh, xm, fjh, bz) VALUES (?, '赵一', '101', '叫醒')", {kZhao})
            && exec("INSERT INTO u_krhx (krbh, xm, fjh, bz) VALUES (?, '钱二', '201', '留言')", {kQian}) && t().commit();
    }
    // The session functions act on no object, so what they set would otherwise outlive this
    // fixture and reach the next test. The body runs before the members are destroyed.
    ~Fixture() { resetGlobals(); }

    bool ready() const { return ready_; }
    Transaction &t() { return database.sqlca(); }
    bool exec(const char *sql, const QVariantList &binds = {}) { return t().execute(QString::fromUtf8(sql), binds); }
    // When the statement fails, nothing is committed and the result is false.
    bool commit(const char *sql, const QVariantList &binds = {}) { return exec(sql, binds) && t().commit(); }

    QVariant scalar(const QString &sql, const QVariantList &binds = {}) const { return database.scalar(sql, binds); }
    int state(const QString &room) const
    {
        // A room that is not found also reads as 0, because an invalid QVariant converts to 0.
        return scalar(QStringLiteral("SELECT 当前状态 FROM 客房信息表 WHERE 房间名称 = ?"), {room}).toInt();
    }
    QString qyf() const
    {
        return Money::fromVariant(scalar(QStringLiteral("SELECT qyf FROM u_zbyb WHERE zdh = ?"), {kDesk})).toPlain();
    }

    // Each row's columns as text joined by '|': money to the cent in the columns named, times
    // (columns named …时间, rq, rzsj, qxsj) to the minute.
    QStringList rows(const QString &sql, const QStringList &money = {})
    {
        QStringList found;
        for (const Row &row : t().select(sql)) {
            QStringList values;
            for (const QString &column : row.columns()) {
                // The money list is checked first, so it wins over the time rule. With 预付款 named,
                // 离开 3 and a deposit of zero become "3|0.00".
                if (money.contains(column))
                    values << row.money(column).toPlain();
                else if (column.endsWith(QStringLiteral("时间")) || QStringList{"rq", "rzsj", "qxsj"}.contains(column))
                    values << row.dateTime(column).toString(QStringLiteral("yyyy-MM-dd hh:mm"));
                else
                    values << row.text(column);
            }
            found << values.join(QLatin1Char('|'));
        }
        // Ends the transaction the read took part in; uncommitted changes on t() go with it.
        t().rollback();
        return found;
    }

    // Every table a cancellation writes, to compare before and after.
    QStringList snapshot()
    {
        QStringList all;
        // Each query's text precedes its rows, so an empty table still adds an entry and equal
        // rows from two tables cannot be confused. The ORDER BY clauses matter because SQL
        // promises no row order without one.
        const auto dump = [&](const char *sql, const QStringList &money = {}) {
            all << QString::fromUtf8(sql) << rows(QString::fromUtf8(sql), money);
        };
        dump("SELECT 房间名称, 客人编号, 预付款 FROM 客房客人入住表 ORDER BY 房间名称, 客人编号", {QStringLiteral("预付款")});
        dump("SELECT 房间名称, 当前状态 FROM 客房信息表 ORDER BY 房间名称");
        dump("SELECT 客人编号, 离开, 预付款 FROM 客人信息表 ORDER BY 客人编号", {QStringLiteral("预付款")});
        dump("SELECT zdh, qyf FROM u_zbyb ORDER BY zdh", {QStringLiteral("qyf")});
        dump("SELECT 客人编号, 预付款 FROM 期内发生明细表 ORDER BY 客人编号", {QStringLiteral("预付款")});
        dump("SELECT krbh, je, sm FROM jd_yjb ORDER BY u_id", {QStringLiteral("je")});
        dump("SELECT krbh, je, flag FROM jd_yhjz ORDER BY u_id", {QStringLiteral("je")});
        dump("SELECT krbh, fjh FROM 取消入住表 ORDER BY krbh");
        dump("SELECT krbh, fjh FROM u_krhx ORDER BY krbh");
        return all;
    }

private:
    bool ready_ = false;
};

} // namespace cancel_test
