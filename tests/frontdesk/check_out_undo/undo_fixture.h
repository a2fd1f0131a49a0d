#pragma once

#include "hotel/session.h"
#include "hotel/stay_history.h"
#include "hotel_builder.h"
#include "platform/globals.h"
#include "platform/operation.h"
#include "test_database.h"
#include "test_environment.h"

#include <QStringList>

// A guest checked out of 101 (two beds of two, 300.50 of deposit, checked in by 张三): the undo
// copy and the check-out's history row, beside what an undo must leave alone: the stay's earlier
// part closed by an extension at a new price, a settled row of an earlier stay in 101, and 钱二,
// who checked out of 102 the same way.
namespace undo_test {

inline const QString kClerk = QStringLiteral("李四");  // logged in: does the undo
inline const QDateTime kNow = at(QStringLiteral("2026-05-10 14:30:00"));
inline const QDateTime kCheckIn = at(QStringLiteral("2026-05-08 14:00:00"));
inline const QDateTime kCheckOut = at(QStringLiteral("2026-05-10 12:00:00"));
inline const QString kName = QStringLiteral("赵一");
inline const QString kOtherName = QStringLiteral("钱二");

struct Fixture {
    TestDatabase database;
    FakeServerClock clock{kNow};
    QString guest;
    QString otherGuest;

    // `state` and `beds` of 101; `bedsUsed` of the stay checked out; without `copy` the undo copy
    // of 101 is missing (already undone elsewhere).
    explicit Fixture(int state = room_state::ToClean, int beds = 2, int bedsUsed = 2, bool copy = true)
    {
        resetGlobals();
        session::logIn(kClerk, QStringLiteral("前台"), QString(), kNow);
        if (!database.isReady())
            return;
        fixtures::Hotel h(database.sqlca());
        h.type(QStringLiteral("标准间"))
            .floor(QStringLiteral("一楼"))
            .room(QStringLiteral("101"), {.state = state, .beds = beds})
            .room(QStringLiteral("102"), {.state = room_state::ToClean})
            .guest(kName)
            .guest(kOtherName)
            .pastStay(kName, QStringLiteral("101"),
                      {.checkOut = kCheckIn, .checkIn = kCheckIn.addDays(-1), .flag = stay_history::kNewPriceExtension})
            .pastStay(kName, QStringLiteral("101"),
                      {.checkOut = kCheckIn.addDays(-10), .settled = 1})
            .pastStay(kName, QStringLiteral("101"), {.checkOut = kCheckOut, .checkIn = kCheckIn, .beds = bedsUsed})
            .pastStay(kOtherName, QStringLiteral("102"), {.checkOut = kCheckOut, .checkIn = kCheckIn});
        guest = h.guestNumber(kName);
        otherGuest = h.guestNumber(kOtherName);
        CollectingReporter reporter;
        Operation op(database.sqlca(), QStringLiteral("错误"), &reporter);
        m_ready = h.ok() && (!copy || stay_history::writeUndoCopy(op, copyOf101(bedsUsed)))
            && stay_history::writeUndoCopy(op, copyOf(otherGuest, kOtherName, QStringLiteral("102"), 2)) && op.commit();
    }
    ~Fixture() { resetGlobals(); }

    bool ready() const { return m_ready; }
    Transaction &t() { return database.sqlca(); }

    stay_history::StayCopy copyOf(const QString &number, const QString &name, const QString &room, int bedsUsed) const
    {
        stay_history::StayCopy stay;
        stay.room = room;
        stay.bedsUsed = bedsUsed;
        stay.checkIn = kCheckIn;
        stay.plannedDays = 3;
        stay.guest = number;
        stay.name = name;
        stay.discount = 90;
        stay.bookedPrice = Money::parseOrZero(QStringLiteral("360.00"));
        stay.checkInClerk = QStringLiteral("张三");
        stay.checkInNote = QStringLiteral("加床一张");
        stay.deposit = Money::parseOrZero(QStringLiteral("300.50"));
        stay.pricing = QStringLiteral("1");
        return stay;
    }
    stay_history::StayCopy copyOf101(int bedsUsed = 2) const { return copyOf(guest, kName, QStringLiteral("101"), bedsUsed); }

    // Every row an undo may touch, as text.
    QStringList snapshot()
    {
        QStringList lines;
        const std::pair<const char *, const char *> tables[] = {
            {"客房客人入住表", "房间名称, 床位数, 床位使用数, 入住时间, 预住天数, 客人编号, 姓名, 折扣, 预定价格, 入住处理服务员, "
                               "入住说明, 预付款, 记价方式"},
            {"客房客人入住表备份", "房间名称, 客人编号, 入住时间"},
            {"客房客人入住历史表", "房间名称, 客人编号, 入住时间, czflag, 已结账"},
            {"客房信息表", "房间名称, 当前状态"},
            {"客人信息表", "客人编号, 离开, 预付款"},
        };
        for (const auto &[table, columns] : tables) {
            QStringList rows;
            const QList<Row> found =
                t().select(QStringLiteral("SELECT %1 FROM %2").arg(QString::fromUtf8(columns), QString::fromUtf8(table)));
            if (t().sqlcode == -1)
                return {QStringLiteral("snapshot failed: ") + t().sqlerrtext};
            for (const Row &row : found) {
                QStringList values;
                for (const QString &column : QString::fromUtf8(columns).split(QStringLiteral(", ")))
                    values << (row.isNull(column) ? QStringLiteral("<null>") : row.text(column));
                rows << values.join(QLatin1Char('|'));
            }
            t().rollback();
            rows.sort();
            lines << QString::fromUtf8(table) + QLatin1Char(':') << rows;
        }
        return lines;
    }
    int roomState(const QString &room) const
    {
        return database.scalar(QStringLiteral("SELECT 当前状态 FROM 客房信息表 WHERE 房间名称 = ?"), {room}).toInt();
    }

private:
    bool m_ready = false;
};

} // namespace undo_test
