/*
 * Logs a clerk in at a fixed time, fills a test database with a small hotel and reads its tables
 * back as lines of text. A test builds a Fixture, optionally from a changed Setup, checks ready(),
 * runs the code under test and then compares rows(), state() or two snapshot() lists. Fixture
 * helpers work through the one transaction that t() returns, and rows() ends with a rollback on
 * it. Changes made with exec() therefore have to be committed before the next read, or they are
 * lost.
 */
#pragma once

#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/globals.h"
#include "test_database.h"
#include "test_environment.h"

#include <QStringList>
#include <optional>

// The hotel the room-change tests start from: 赵一 in room 101 (标准间) since two days, by the day
// for 3 days at 300.00 with a deposit of 300.00, an open and a settled charge row with their
// detail lines; 钱二 in room 103; vacant rooms 102 (标准间) and 201 (豪华间, 3 beds). Price types
// 1..8 of 标准间 are 100..800, of 豪华间 110..810 (价格一 .. 价格八); settings rows 8..10 name
// 长住入住, 员工入住 and 协议入住. The operator 张三 is logged in.
namespace room_change_test {

inline const QDateTime kNow = at(QStringLiteral("2026-05-10 14:30:00"));
inline const QDateTime kCheckIn = at(QStringLiteral("2026-05-08 10:00:00"));
inline const QString kClerk = QStringLiteral("张三");
inline const QString kGuest = QStringLiteral("26-05-08001");
inline const QString kName = QStringLiteral("赵一");
inline const QString kOther = QStringLiteral("26-05-08002");
inline const QString kStandard = QStringLiteral("标准间");
inline const QString kSuite = QStringLiteral("豪华间");
inline const QString kUnit = QStringLiteral("长城公司");

inline Money yuan(const char *text)
{
    return Money::parseOrZero(QString::fromLatin1(text));
}

// The entry at index i is the price of type i + 1. With first = 110 the second entry is 110 + 100
// * 1 = 210.00, which is 价格二 of 豪华间.
inline QList<Money> prices(int first)
{
    QList<Money> list;
    for (int i = 0; i < 8; ++i)
        list << Money::fromYuan(first + 100 * i);
    return list;
}

// An aggregate with defaults, so a test names just what differs, as in Fixture({.stayType =
// stayType}), and keeps the rest of the usual stay.
struct Setup {
    bool priceRight = false;
    int planned = 3;                // 预住天数 of 赵一's stay
    QDateTime checkIn = kCheckIn;
    QString stayType = QStringLiteral("标准入住");  // 客人类型 of 赵一
};

struct Fixture {
    TemporarySettings settings;
    TestDatabase database;
    FakeServerClock clock{kNow};
    MessageRecorder messages;  // none may appear: the actions show nothing
    // Empty until the database is known to be ready. It is built on database.sqlca() and declared
    // after database, so it is destroyed first.
    std::optional<fixtures::Hotel> hotel;

    // Both early returns leave ready_ false and the hotel missing or incomplete, so a test has to
    // check ready() before it relies on any row. The globals are reset before the login, so the
    // session set up here starts from that reset state.
    explicit Fixture(const Setup &setup = {})
    {
        resetGlobals();
        session::logIn(kClerk, QStringLiteral("前台"), QString(), kNow);
        session::setMenuGrants(setup.priceRight ? 1 : 0, QStringLiteral("0"));
        if (!database.isReady())
            return;
        hotel.emplace(database.sqlca());
        hotel->setting(8, {.text200 = QStringLiteral("长住入住")})
            .setting(9, {.text200 = QStringLiteral("员工入住")})
            .setting(10, {.text200 = QStringLiteral("协议入住")})
            .type(kSuite, prices(110))
            .type(kStandard, prices(100))
            .floor(QStringLiteral("一楼"))
            .room(QStringLiteral("101"))
            .room(QStringLiteral("102"))
            .room(QStringLiteral("103"))
            .room(QStringLiteral("201"), {.type = kSuite, .beds = 3})
            .guest(kName, {.number = kGuest})
            .guest(QStringLiteral("钱二"), {.number = kOther})
            .stay(kGuest, QStringLiteral("101"),
                  {.checkIn = setup.checkIn, .days = setup.planned, .price = yuan("300"), .beds = 1, .discount = 90,
                   .note = QStringLiteral("旧说明"), .privacy = QStringLiteral("保密"), .occupy = true})
            .stay(kOther, QStringLiteral("103"), {.checkIn = kCheckIn, .days = 2, .occupy = true})
            .deposit(kGuest, Money::fromYuan(300), {.room = QStringLiteral("101")});
        if (!hotel->ok())
            return;
        // The && chain stops at the first statement that fails, and ready_ turns true only after
        // the commit. The open charge row of 101 (10, 20, 30) matches the three detail lines
        // below. The settled row (5) and the row of 103 (7) are there to show whether a change
        // touches more than the open charges of 赵一.
        ready_ = exec("UPDATE 客人信息表 SET 客人类型 = ?, 协议单位 = ? WHERE 客人编号 = ?", {setup.stayType, kUnit, kGuest})
            && exec("INSERT INTO 附加费用表 (房间名称, 客人编号, 电话费, 餐饮费, 杂费, 结账) VALUES ('101', ?, 10, 20, 30, 0)", {kGuest})
            && exec("INSERT INTO 附加费用表 (房间名称, 客人编号, 电话费, 餐饮费, 杂费, 结账) VALUES ('101', ?, 5, 0, 0, 1)", {kGuest})
            && exec("INSERT INTO 附加费用表 (房间名称, 客人编号, 电话费, 餐饮费, 杂费, 结账) VALUES ('103', ?, 7, 0, 0, 0)", {kOther})
            && exec("INSERT INTO u_dhfqd (krbh, fjh, je) VALUES (?, '101', 10)", {kGuest})
            && exec("INSERT INTO u_cyfqd (krbh, fjh, je) VALUES (?, '101', 20)", {kGuest})
            && exec("INSERT INTO 杂费详单表 (krbh, krxm, fjh, xmmc, je) VALUES (?, '赵一', '101', '洗衣', 30)", {kGuest})
            && t().commit();
    }
    // The body runs before the members are destroyed, so the globals are reset while the database
    // and the settings still exist.
    ~Fixture() { resetGlobals(); }

    Transaction &t() { return database.sqlca(); }
    bool ready() const { return ready_; }

    // Leaves the change uncommitted. The SQL is read as UTF-8 because table and column names are
    // Chinese.
    bool exec(const char *sql, const QVariantList &binds = {}) { return t().execute(QString::fromUtf8(sql), binds); }
    bool commit(const char *sql, const QVariantList &binds = {}) { return exec(sql, binds) && t().commit(); }

    // Each row's columns as text, joined by '|': money to the cent where `money` names the
    // column, times to the minute, counted days as the shortest decimal.
    QStringList rows(const QString &sql, const QVariantList &binds = {}, const QStringList &money = {})
    {
        QStringList found;
        for (const Row &row : t().select(sql, binds)) {
            QStringList values;
            for (const QString &column : row.columns()) {
                // The money list is tested first, so a column named there is printed as an amount
                // whatever its name ends with.
                if (money.contains(column))
                    values << row.money(column).toPlain();
                else if (column.endsWith(QStringLiteral("时间")) || column == QLatin1String("sj") || column == QLatin1String("gfrq"))
                    values << row.dateTime(column).toString(QStringLiteral("yyyy-MM-dd hh:mm"));
                else if (column == QStringLiteral("实住天数") || column == QLatin1String("gfcs"))
                    values << QString::number(row.value(column).toDouble());
                else
                    values << row.text(column);
            }
            found << values.join(QLatin1Char('|'));
        }
        // Ends the transaction the select ran in, and drops whatever the caller had not yet
        // committed on t().
        t().rollback();
        return found;
    }
    QVariant scalar(const QString &sql, const QVariantList &binds = {}) const { return database.scalar(sql, binds); }
    int state(const QString &room) const
    {
        return scalar(QStringLiteral("SELECT 当前状态 FROM 客房信息表 WHERE 房间名称 = ?"), {room}).toInt();
    }

    // Every table a room change writes, as text, to compare before and after.
    QStringList snapshot()
    {
        QStringList all;
        // The SQL text goes in front of its rows, so a row cannot be taken for one of another
        // table, and a failed comparison shows which query differs. Amounts are printed here as
        // plain text, since no money columns are passed.
        const auto dump = [&](const QString &sql) { all << sql << rows(sql); };
        dump(QStringLiteral("SELECT 房间名称, 客人编号, 入住时间, 预住天数, 预定价格, 预付款 FROM 客房客人入住表 ORDER BY 房间名称"));
        dump(QStringLiteral("SELECT 房间名称, 当前状态 FROM 客房信息表 ORDER BY 房间名称"));
        // Room 101 has two rows here, so 结账 is the second sort key that puts the open row before
        // the settled one. Without a fixed order, two snapshots of the same data could differ.
        dump(QStringLiteral("SELECT 房间名称, 客人编号, 电话费, 结账 FROM 附加费用表 ORDER BY 房间名称, 结账"));
        // UNION ALL keeps equal rows, so a detail line that was lost or doubled changes the
        // snapshot. The union is sorted by column position.
        dump(QStringLiteral("SELECT krbh, fjh FROM u_dhfqd UNION ALL SELECT krbh, fjh FROM u_cyfqd "
                            "UNION ALL SELECT krbh, fjh FROM 杂费详单表 ORDER BY 1, 2"));
        dump(QStringLiteral("SELECT krbh, fjh, je FROM jd_yjb ORDER BY krbh"));
        dump(QStringLiteral("SELECT 房间名称, 客人编号, czflag, hffj FROM 客房客人入住历史表 ORDER BY 房间名称"));
        dump(QStringLiteral("SELECT krbh, fjh, ff FROM jd_gffb ORDER BY krbh"));
        dump(QStringLiteral("SELECT krbh, fjh, zff, gfcs FROM jd_gffzb ORDER BY krbh"));
        dump(QStringLiteral("SELECT krbh, old_fjh, new_fjh FROM 客人换房表 ORDER BY krbh"));
        dump(QStringLiteral("SELECT 客人编号, 客人类型 FROM 客人信息表 ORDER BY 客人编号"));
        return all;
    }

private:
    bool ready_ = false;
};

} // namespace room_change_test
