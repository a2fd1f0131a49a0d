/*
 * Builds a small committed hotel in a test database and sets the session to match, so that a test
 * can run an extension and compare what the tables hold before and after. Setup carries what a
 * test may vary, and Fixture turns it into globals, rows and the ids of the two stays. Tests check
 * that the database is there, then ready(), before they use the rest. Lookups go through the
 * database's own scalar reader, while rows() and snapshot() read on the program's transaction and
 * end it with a rollback.
 */
#pragma once

#include "frontdesk/extend_stay/extension.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/globals.h"
#include "test_database.h"
#include "test_environment.h"

#include <QStringList>
#include <optional>

// The hotel the extension tests start from: 赵一 in room 101 since two days, by the day for 3 days
// at 300.00 with 200.00 deposit, 钱二 in room 102; the operator 张三 on duty at 总台1, whose
// shift holds 1,000.00 of deposits.
namespace extension_test {

// Together with kCheckIn this gives two calendar days, 8 to 10 May, although the later clock time
// makes it more than 48 hours. Expected day counts and fees rest on this pair.
inline const QDateTime kNow = at(QStringLiteral("2026-05-10 14:30:00"));
inline const QDateTime kCheckIn = at(QStringLiteral("2026-05-08 10:00:00"));
inline const QString kDesk = QStringLiteral("总台1");
inline const QString kClerk = QStringLiteral("张三");
inline const QString kType = QStringLiteral("标准间");
inline const QString kFloor = QStringLiteral("一楼");
inline const QString kGuest = QStringLiteral("26-05-08001");
inline const QString kName = QStringLiteral("赵一");
inline const QString kOtherGuest = QStringLiteral("26-05-08002");
inline const QString kRoom = QStringLiteral("101");
inline const QString kOtherRoom = QStringLiteral("102");
inline const QString kRemark = QStringLiteral("旧说明");
inline const Money kStayDeposit = Money::fromYuan(200);
inline const Money kDeskDeposits = Money::fromYuan(1000);

inline Money yuan(const char *text)
{
    return Money::parseOrZero(QString::fromLatin1(text));
}

struct Setup {
    bool onDuty = true;
    bool priceRight = false;
    // The price is for the planned days together, not for one: 300.00 over 3 days is 100.00 a day.
    Money booked = Money::fromYuan(300);  // 预定价格 of 赵一's stay
    int planned = 3;                      // 预住天数
    QString pricing = QStringLiteral("1");
    QDateTime checkIn = kCheckIn;
    QString hourlyRule{};                 // zdfjf of room 101
};

// Members are destroyed in reverse order, so the hotel builder, which was given the database's
// transaction, goes before the database does.
struct Fixture {
    TemporarySettings settings;
    TestDatabase database;
    FakeServerClock clock{kNow};
    MessageRecorder messages;  // none may appear: the actions show nothing
    std::optional<fixtures::Hotel> hotel;
    qint64 stayId = 0;       // 赵一's stay in 101
    qint64 otherStayId = 0;  // 钱二's stay in 102

    explicit Fixture(const Setup &setup = {})
    {
        // Must come first, since the session calls below fill the state that this clears.
        resetGlobals();
        session::logIn(kClerk, QStringLiteral("前台"), QString(), kNow);
        session::setTerminal(kDesk);
        // With onDuty false the logged-in operator stays 张三 while the desk is held by 李四; the
        // shift row written below names 张三 in both cases.
        session::setFrontDesk(setup.onDuty ? kClerk : QStringLiteral("李四"), kNow);
        session::setMenuGrants(setup.priceRight ? 1 : 0, QStringLiteral("0"));
        // Leaves hotel empty and both ids at 0, so ready() answers false instead of touching a
        // missing database.
        if (!database.isReady())
            return;
        hotel.emplace(database.sqlca());
        hotel->type(kType, {Money::fromYuan(100)})
            .floor(kFloor)
            .room(kRoom, {.hourlyRule = setup.hourlyRule})
            .room(kOtherRoom)
            .terminal(kDesk)
            .shift(kDesk, {.onDuty = kClerk, .periodDeposits = kDeskDeposits})
            .guest(kName, {.number = kGuest})
            .guest(QStringLiteral("钱二"), {.number = kOtherGuest})
            .stay(kGuest, kRoom,
                  {.checkIn = setup.checkIn, .days = setup.planned, .price = setup.booked, .pricing = setup.pricing,
                   .note = kRemark, .occupy = true})
            .stay(kOtherGuest, kOtherRoom, {.checkIn = kCheckIn, .days = 2, .occupy = true})
            .deposit(kGuest, kStayDeposit, {.room = kRoom});
        stayId = idOf(kGuest, kRoom);
        otherStayId = idOf(kOtherGuest, kOtherRoom);
    }
    // Globals outlive the fixture, so they are reset again to keep this login and desk out of the
    // next test.
    ~Fixture() { resetGlobals(); }

    Transaction &t() { return database.sqlca(); }
    // A stay that was not found has id 0, because a null result converts to 0; the check thus also
    // catches a builder that reported success without the row.
    bool ready() const { return hotel && hotel->ok() && stayId > 0; }

    qint64 idOf(const QString &guest, const QString &room)
    {
        return scalar(QStringLiteral("SELECT 序号 FROM 客房客人入住表 WHERE 客人编号 = ? AND 房间名称 = ?"), {guest, room}).toLongLong();
    }

    extend_stay::StayRef stay() const { return {stayId, kGuest, kName, kRoom}; }

    // A reservation of `room` by another guest from `arrival` to `departure`, committed.
    bool reserve(const QDate &arrival, const QDate &departure, const QString &room = kRoom)
    {
        return t().execute(QStringLiteral("INSERT INTO u_kfydb (fjh, krbh, xm, ydczy, ksrq, jcrq, ts, fj, zk) "
                                          "VALUES (?, '26-05-09009', '孙九', '系统管理员', ?, ?, 1, 100, 100)"),
                           {room, arrival, departure})
            && t().commit();
    }

    // Reads on the program's own transaction and then rolls back, so the read leaves no
    // transaction open. The rollback also drops whatever was written there and not yet committed:
    // commit first if the rows are to last.
    QList<Row> rows(const QString &sql, const QVariantList &binds = {})
    {
        const QList<Row> result = t().select(sql, binds);
        t().rollback();
        return result;
    }
    QVariant scalar(const QString &sql, const QVariantList &binds = {}) const { return database.scalar(sql, binds); }
    // The text goes straight after FROM, so it may carry a WHERE clause with placeholders for the
    // binds.
    int count(const QString &from, const QVariantList &binds = {}) const
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM ") + from, binds).toInt();
    }
    Money money(const QString &sql, const QVariantList &binds = {}) const { return Money::fromVariant(scalar(sql, binds)); }

    // Every row the extensions write, as text, to compare before and after.
    QStringList snapshot()
    {
        // Lines look like "guest: number|deposit", and the sorted queries keep them in a steady
        // order, so two snapshots can be compared as plain lists. A null and an empty text look
        // the same here.
        QStringList lines;
        const auto dump = [&](const QString &what, const QString &sql) {
            for (const Row &row : rows(sql)) {
                QStringList values;
                for (int i = 0; i < row.columnCount(); ++i)
                    values << row.value(i).toString();
                lines << what + QStringLiteral(": ") + values.join(QLatin1Char('|'));
            }
        };
        dump(QStringLiteral("stay"), QStringLiteral("SELECT 序号, 房间名称, 客人编号, 入住时间, 预住天数, 预定价格, 入住说明, 预付款 "
                                                     "FROM 客房客人入住表 ORDER BY 序号"));
        dump(QStringLiteral("guest"), QStringLiteral("SELECT 客人编号, 预付款 FROM 客人信息表 ORDER BY 客人编号"));
        dump(QStringLiteral("shift"), QStringLiteral("SELECT zdh, qyf FROM u_zbyb ORDER BY zdh"));
        dump(QStringLiteral("deposits"), QStringLiteral("SELECT krbh, je, sm FROM jd_yjb ORDER BY krbh, sm"));
        dump(QStringLiteral("movements"), QStringLiteral("SELECT 客人编号, 预付款 FROM 期内发生明细表 ORDER BY 客人编号"));
        dump(QStringLiteral("history"), QStringLiteral("SELECT 房间名称, 客人编号, 应付价格 FROM 客房客人入住历史表 ORDER BY 房间名称"));
        dump(QStringLiteral("postings"), QStringLiteral("SELECT krbh, fjh, ff FROM jd_gffb ORDER BY krbh"));
        dump(QStringLiteral("posted"), QStringLiteral("SELECT krbh, fjh, zff, gfcs FROM jd_gffzb ORDER BY krbh"));
        return lines;
    }
};

} // namespace extension_test
