// The check-out commit of the leaving guest (bench_leaving_guest.h) against its least SQL.
#include "bench_leaving_guest.h"
#include "cases.h"
#include "frontdesk/check_out/check_out_commit.h"
#include "hotel/room_state.h"
#include "platform/dialect.h"

#include <algorithm>

namespace cases {

namespace {

using namespace leaving_guest;

// The star levels, lowest first: the order the member's level is looked for in.
const QStringList kStarLevels{QStringLiteral("一星"), QStringLiteral("二星"), QStringLiteral("三星"), QStringLiteral("四星"),
                              QStringLiteral("五星")};
// The one-card cards that earn points at check-out, and the place their journal rows name.
const QString kDiscountCard = QStringLiteral("折扣卡");
const QString kFrontDesk = QStringLiteral("客房中心");

// The least SQL of the commit: the server time; the rooms locked at once; one read of the stays
// with their luggage left; the undo copies copied over; the history rows in one insert; the stays
// and the wake-up calls deleted and the rooms' states set, each at once; the member's spend with
// the level it reaches in one update; the card's kind with the points rule; its points and its
// journal row.
bool leastCheckOut(bench::BareSql &sql, const Dialect &dialect, const check_out::Request &leaving)
{
    const QString out = Dialect::canonical(
        sql.rows(QStringLiteral("SELECT %1 FROM 系统设置表 WHERE 编号 = 1").arg(dialect.now())).value(0).value(0).toDateTime());
    QStringList marks;
    QVariantList rooms;
    for (const check_out::LeavingRoom &room : leaving.leaving) {
        marks << QStringLiteral("?");
        rooms << room.room;
    }
    const QString inRooms = QStringLiteral("(%1)").arg(marks.join(QStringLiteral(", ")));
    const QVariantList guestAndRooms = QVariantList{kGuest} + rooms;
    const QString columns = QStringLiteral("房间名称, 床位使用数, 入住时间, 预住天数, 客人编号, 姓名, 折扣, 预定价格, 入住处理服务员, 入住说明, 预付款, 记价方式");
    sql.begin();
    sql.rows(QStringLiteral("UPDATE 客房信息表 SET 当前状态 = 当前状态 WHERE 房间名称 IN ") + inRooms, rooms);
    const QList<QVariantList> stays =
        sql.rows(QStringLiteral("SELECT %1, ys_flag, (SELECT COUNT(*) FROM 物品寄存表 l WHERE l.房间号 = s.房间名称 AND l.寄存者姓名 = s.姓名 "
                               "AND l.已取回 = 0) FROM 客房客人入住表 s WHERE s.客人编号 = ? AND s.房间名称 IN %2")
                    .arg(columns, inRooms),
                guestAndRooms);
    if (stays.size() != leaving.leaving.size())
        return sql.fail();
    sql.rows(QStringLiteral("INSERT INTO 客房客人入住表备份 (%1) SELECT %1 FROM 客房客人入住表 WHERE 客人编号 = ? AND 房间名称 IN %2").arg(columns, inRooms),
            guestAndRooms);
    QVariantList history;
    for (const QVariantList &stay : stays) {
        const QString room = stay.value(0).toString();
        const auto left = std::find_if(leaving.leaving.begin(), leaving.leaving.end(),
                                       [&](const check_out::LeavingRoom &r) { return r.room == room; });
        history << room << left->type << stay.value(1) << stay.value(2) << out << stay.value(3)
                << QString::number(double(left->days.halves) / 2.0, 'f', 1) << stay.value(4) << stay.value(5) << stay.value(6)
                << Money::fromVariant(stay.value(7)).toSql() << left->amount.toSql() << stay.value(8) << kClerk << stay.value(9)
                << Money::fromVariant(stay.value(10)).toSql() << stay.value(11) << stay.value(12);
    }
    const QString oneRow = QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, 0, ?, ?, '', '', '', ?)");
    sql.rows(QStringLiteral("INSERT INTO 客房客人入住历史表 (房间名称, 规格名称, 床位使用数, 入住时间, 退房时间, 预住天数, 实住天数, 客人编号, "
                           "姓名, 折扣, 预定价格, 应付价格, 已结账, 开房处理服务员, 退房处理服务员, 说明, 已提成, 预付款, 记价方式, "
                           "czflag, czsm, hffj, ys_flag) VALUES ")
                + QStringList(stays.size(), oneRow).join(QStringLiteral(", ")),
            history);
    sql.rows(QStringLiteral("DELETE FROM 客房客人入住表 WHERE 客人编号 = ? AND 房间名称 IN ") + inRooms, guestAndRooms);
    sql.rows(QStringLiteral("DELETE FROM u_krhx WHERE krbh = ? AND fjh IN ") + inRooms, guestAndRooms);
    sql.rows(QStringLiteral("UPDATE 客房信息表 SET 当前状态 = CASE WHEN EXISTS (SELECT 1 FROM 客房客人入住表 s WHERE s.房间名称 = 客房信息表.房间名称) "
                           "THEN %1 ELSE %2 END WHERE 房间名称 IN %3")
                .arg(int(room_state::PartlyOccupied))
                .arg(int(room_state::ToClean))
                .arg(inRooms),
            rooms);

    // The member's spend, the leaving rooms' amounts, and the first star level (in their order)
    // it falls in, else his level as it was.
    Money spent;
    for (const check_out::LeavingRoom &room : leaving.leaving)
        spent += room.amount;
    const QString total = spent.toSql();
    QStringList ranks;
    for (qsizetype rank = 0; rank < kStarLevels.size(); ++rank)
        ranks << QStringLiteral("WHEN '%1' THEN %2").arg(kStarLevels.at(rank)).arg(rank);
    const QString spend = QStringLiteral("ROUND(u_hyb.ljxf + ?, 2)");
    sql.rows(QStringLiteral("UPDATE u_hyb SET ljxf = %1, hyjb = COALESCE((SELECT TRIM(x.xjmc) FROM u_xjb x WHERE TRIM(x.xjmc) IN ('%2') "
                           "AND x.je1 <= %1 AND %1 < x.je2 ORDER BY CASE TRIM(x.xjmc) %3 END LIMIT 1), hyjb) "
                           "WHERE TRIM(kh) = TRIM(?) AND TRIM(kh) <> ''")
                .arg(spend, kStarLevels.join(QStringLiteral("', '")), ranks.join(QLatin1Char(' '))),
            {total, total, total, kMemberCard});

    const QList<QVariantList> card =
        sql.rows(QStringLiteral("SELECT hyklx, (SELECT jfjf FROM xy_hysz_hyzc LIMIT 1) FROM xy_hygl WHERE hybh = ?"), {kOneCard});
    if (!card.isEmpty() && card.first().value(0).toString().trimmed() == kDiscountCard) {
        const qint64 points = pointsEarned(spent, card.first().value(1));
        sql.rows(QStringLiteral("UPDATE xy_hygl SET dqjf = COALESCE(dqjf, 0) + ?, xfje = ROUND(COALESCE(xfje, 0) + ?, 2), "
                               "xfcs = COALESCE(xfcs, 0) + 1 WHERE hybh = ?"),
                {points, total, kOneCard});
        sql.rows(QStringLiteral("INSERT INTO xy_hyxf (hykh, zj, rq, xfze, czy, czd, mdmc, bcjf) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                {kOneCard, total, out, total, kClerk, kFrontDesk, QStringLiteral(""), points});
    }
    return sql.commit();
}

// The rows the commit leaves in `run` (numbers of its own left out, its times as whether they are
// the run's).
QStringList writtenByCheckOut(Transaction &t, const Run &run)
{
    const QString rooms = QStringLiteral("('%1')").arg(kLeavingRooms.join(QStringLiteral("', '")));
    return rowTexts(t, QStringLiteral("SELECT 'history', 房间名称, 规格名称, 床位使用数, 入住时间, %1, 预住天数, 实住天数, 姓名, 折扣, 预定价格, 应付价格, "
                                      "已结账, 开房处理服务员, 退房处理服务员, 说明, 已提成, 预付款, 记价方式, czflag, czsm, hffj, ys_flag "
                                      "FROM 客房客人入住历史表 WHERE 客人编号 = ?").arg(Run::holds(QStringLiteral("退房时间"))),
                    run.span() + QVariantList{kGuest})
           + rowTexts(t, QStringLiteral("SELECT 'undo', 房间名称, 床位使用数, 入住时间, 预住天数, 姓名, 折扣, 预定价格, 入住处理服务员, 入住说明, "
                                        "预付款, 记价方式 FROM 客房客人入住表备份 WHERE 客人编号 = ?"),
                      {kGuest})
           + rowTexts(t, QStringLiteral("SELECT 'stay', 房间名称 FROM 客房客人入住表 WHERE 客人编号 = ?"), {kGuest})
           + rowTexts(t, QStringLiteral("SELECT 'wake-up', fjh FROM u_krhx WHERE krbh = ?"), {kGuest})
           + rowTexts(t, QStringLiteral("SELECT 'room', 房间名称, 当前状态 FROM 客房信息表 WHERE 房间名称 IN ") + rooms)
           + rowTexts(t, QStringLiteral("SELECT 'member', ljxf, hyjb FROM u_hyb WHERE kh = ?"), {kMemberCard})
           + rowTexts(t, QStringLiteral("SELECT 'card', dqjf, xfje, xfcs FROM xy_hygl WHERE hybh = ?"), {kOneCard})
           + rowTexts(t, QStringLiteral("SELECT 'card use', zj, xfze, %1, czy, czd, mdmc, bcjf FROM xy_hyxf WHERE hykh = ?").arg(Run::holds(QStringLiteral("rq"))),
                      run.span() + QVariantList{kOneCard});
}

} // namespace

Result checkOut(Transaction &sqlca, int rounds)
{
    const check_out::Request leaving = checkOutRequest();
    // The member's and the card's sums as they were, put back with the stays (the rows a run
    // leaves hold its own amounts alone).
    const QList<Row> member = sqlca.select(QStringLiteral("SELECT ljxf, hyjb FROM u_hyb WHERE kh = ?"), {kMemberCard});
    const QList<Row> card = sqlca.select(QStringLiteral("SELECT dqjf, xfje, xfcs FROM xy_hygl WHERE hybh = ?"), {kOneCard});
    sqlca.rollback();
    bool restored = !member.isEmpty() && !card.isEmpty();
    Sides sides;
    sides.restore = [&] {
        restored = restored
                   && sqlca.execute(QStringLiteral("UPDATE u_hyb SET ljxf = ?, hyjb = ? WHERE kh = ?"),
                                    {member.value(0).value(QStringLiteral("ljxf")), member.value(0).value(QStringLiteral("hyjb")), kMemberCard})
                   && sqlca.execute(QStringLiteral("UPDATE xy_hygl SET dqjf = ?, xfje = ?, xfcs = ? WHERE hybh = ?"),
                                    {card.value(0).value(QStringLiteral("dqjf")), card.value(0).value(QStringLiteral("xfje")),
                                     card.value(0).value(QStringLiteral("xfcs")), kOneCard})
                   && sqlca.execute(QStringLiteral("DELETE FROM xy_hyxf WHERE hykh = ?"), {kOneCard}) && restoreStays(sqlca);
    };
    sides.program = [&] { return check_out::commit(leaving).kind == check_out::Outcome::Kind::Committed; };
    sides.least = [&](bench::BareSql &sql) { return leastCheckOut(sql, sqlca.dialect(), leaving); };
    sides.written = [&](const Run &run) { return writtenByCheckOut(sqlca, run); };
    Result result = againstLeastSql(sqlca, rounds, sides);
    result.allDone = result.allDone && restored;
    return result;
}

} // namespace cases
