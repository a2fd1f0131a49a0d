// Extending stays: 客人续住 (one more day and a cash deposit) and 异价续房 (the segment closed as a
// history row, two days at a new price, a cash deposit), each by an operator without the
// room-price right, against the bare SQL that reads and writes the same.
#include "bare_sql.h"
#include "bench_hotel.h"
#include "cases.h"
#include "frontdesk/extend_stay/extend_stay_data.h"
#include "frontdesk/extend_stay/extension.h"
#include "frontdesk/extend_stay/extension_figures.h"
#include "platform/dialect.h"

#include <functional>

namespace cases {

namespace {

const Money kDeposit = Money::fromYuan(100);

struct StayToExtend {
    qint64 id = 0;
    QString guest;
    QString name;
    QString room;
};

// The stays of the first `count` rooms, taken from the front of `rooms`; empty when one of them
// holds no single stay.
QList<StayToExtend> takeStays(Transaction &t, QList<int> &rooms, int count)
{
    QList<StayToExtend> stays;
    for (int i = 0; i < count && !rooms.isEmpty(); ++i) {
        const QList<Row> rows = t.select(QStringLiteral("SELECT 序号, 客人编号, 姓名, 房间名称 FROM 客房客人入住表 WHERE 房间名称 = ?"),
                                         {bench_hotel::roomName(rooms.takeFirst())});
        if (rows.size() != 1)
            return {};
        const Row &row = rows.first();
        stays.append({row.integer(QStringLiteral("序号")), row.text(QStringLiteral("客人编号")), row.text(QStringLiteral("姓名")),
                      row.text(QStringLiteral("房间名称"))});
    }
    t.rollback();
    return stays.size() == count ? stays : QList<StayToExtend>();
}

// Whether a reservation of the room shares a day with first..last, as the program asks it.
QString reservedSql(const Dialect &sql)
{
    return QStringLiteral("SELECT CASE WHEN EXISTS (SELECT 1 FROM u_kfydb WHERE fjh = ? AND %1 <= %2 AND %1 <= ? AND %2 >= ?) "
                          "THEN 1 ELSE 0 END AS taken")
        .arg(sql.dateText(QStringLiteral("ksrq")), sql.dateText(QStringLiteral("jcrq")));
}

bool reservedBetween(bench::BareSql &sql, const QString &room, const QDate &first, const QDate &last)
{
    return sql.row(reservedSql(sql.dialect()), {room, last.toString(Qt::ISODate), first.toString(Qt::ISODate)}).value(0).toInt() != 0;
}

const QString kStayWhere = QStringLiteral("序号 = ? AND 客人编号 = ? AND 房间名称 = ?");
const QString kSameStay =
    QStringLiteral(" AND 预住天数 = ? AND round(coalesce(预定价格, 0), 2) = round(?, 2) AND 入住时间 = ?");
const QString kHandedOverSql =
    QStringLiteral("SELECT COUNT(*) AS n FROM 交缴接表 WHERE zdh = ? AND 交缴方式 = 0 AND 交缴时间 >= ?");

// A stay's price a day, by hand: its booked total `booked` over its `plannedDays`, to the cent
// half away from zero; 0 below a planned day.
Money unitOf(const QVariant &booked, const QVariant &plannedDays)
{
    const int planned = plannedDays.toInt();
    return planned >= 1 ? Money::fromVariant(booked).times(1, planned) : Money();
}

// The deposit's rows after the stay's: the account, the deposit row, the journal row, the shift
// and the hand-over check after it.
void depositRows(bench::BareSql &sql, const StayToExtend &s, const QString &at)
{
    const QString amount = kDeposit.toSql();
    sql.check(sql.change(QStringLiteral("UPDATE 客人信息表 SET 预付款 = round(预付款 + ?, 2) WHERE 客人编号 = ? AND 姓名 = ?"),
                         {amount, s.guest, s.name})
              == 1);
    sql.change(QStringLiteral("INSERT INTO jd_yjb (krbh, xm, fjh, je, rq, czr, sm) VALUES (?, ?, ?, ?, ?, ?, '补加押金')"),
               {s.guest, s.name, s.room, amount, at, kClerk});
    sql.change(QStringLiteral("INSERT INTO 期内发生明细表 (客人编号, 姓名, 房间名称, 预付款, 营业款, 发生时间, 操作人员, zdh) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
               {s.guest, s.name, s.room, amount, QVariant(), at, kClerk, kDesk});
    sql.check(sql.change(QStringLiteral("UPDATE u_zbyb SET qyf = round(qyf + ?, 2) WHERE zdh = ?"), {amount, kDesk}) == 1);
    sql.check(sql.row(kHandedOverSql, {kDesk, at}).value(0).toInt() == 0);
}

// 客人续住's least SQL: one read of the time and the stay, the reservations of the day added, the
// stay lengthened by a day at its price a day (unitOf) with its deposit in the same statement,
// the deposit's other rows.
bool leastExtension(bench::BareSql &sql, const StayToExtend &s)
{
    sql.begin();
    const QVariantList stay = sql.row(QStringLiteral("SELECT %1 AS now, 入住时间, 预住天数, 预定价格, 记价方式 FROM 客房客人入住表 WHERE ")
                                          .arg(sql.dialect().now())
                                          + kStayWhere,
                                      {s.id, s.guest, s.room});
    const QString at = Dialect::canonical(stay.value(0).toDateTime());
    const QDate added = stay.value(1).toDateTime().date().addDays(stay.value(2).toInt());
    sql.check(!reservedBetween(sql, s.room, added, added));
    sql.check(sql.change(QStringLiteral("UPDATE 客房客人入住表 SET 预住天数 = 预住天数 + ?, 预定价格 = round(预定价格 + ?, 2), 入住说明 = ?, "
                                        "预付款 = round(预付款 + ?, 2) WHERE ")
                             + kStayWhere + kSameStay,
                         {1, unitOf(stay.value(3), stay.value(2)).toSql(), QStringLiteral("续住"), kDeposit.toSql(), s.id, s.guest, s.room,
                          stay.value(2), stay.value(3).toString(), Dialect::canonical(stay.value(1).toDateTime())})
              == 1);
    depositRows(sql, s, at);
    return sql.commit();
}

const QString kHistoryInsert =
    QStringLiteral("INSERT INTO 客房客人入住历史表 (房间名称, 规格名称, 床位使用数, 入住时间, 退房时间, 预住天数, 实住天数, 客人编号, "
                   "姓名, 折扣, 预定价格, 应付价格, 已结账, 开房处理服务员, 退房处理服务员, 说明, 已提成, 预付款, 记价方式, czflag, "
                   "czsm, hffj) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, 0, 0, ?, '异价续房', ?, '')");

// 异价续房 goes on for two days at the stay's own price a day (no room-price right).
constexpr int kNewPriceDays = 2;

// The figures of 异价续房, by hand from the stay row read (its columns from `c` on) at `at`: the
// price a day (unitOf), the calendar days from the check-in's to `at`'s (0 on the day of the
// check-in, never below 0) and the fee they ran up at that price, the new booked total for
// kNewPriceDays at it.
struct NewPriceFigures {
    Money unit;
    qint64 daysSoFar = 0;
    Money fee;
    Money booked;
};

NewPriceFigures newPriceFigures(const QVariantList &row, int c, const QString &at)
{
    NewPriceFigures f;
    f.unit = unitOf(row.value(c + 6), row.value(c + 2));
    const QDateTime checkIn = Dialect::toDateTime(row.value(c + 1));
    f.daysSoFar = checkIn.isValid() ? std::max<qint64>(0, checkIn.date().daysTo(Dialect::toDateTime(at).date())) : 0;
    f.fee = f.unit * f.daysSoFar;
    f.booked = f.unit * kNewPriceDays;
    return f;
}

// A text column as the program writes it: '' for none.
QString textOf(const QVariant &value)
{
    return QStringLiteral("") + value.toString();
}

// The closed segment's history row, from the stay row read (its columns from `c` on): the days
// stayed by now, the fee they ran up as its booked price and its due, the old and the new unit
// price in its change note.
QVariantList historyRow(const StayToExtend &s, const QString &type, const QVariantList &row, int c, const QString &at)
{
    const NewPriceFigures f = newPriceFigures(row, c, at);
    const QString price = bench::plainAmount(f.unit);
    return {s.room, type, row.value(c), Dialect::canonical(row.value(c + 1).toDateTime()), at, row.value(c + 2), double(f.daysSoFar),
            s.guest, s.name, row.value(c + 5), f.fee.toSql(), f.fee.toSql(), row.value(c + 7), kClerk, textOf(row.value(c + 8)),
            row.value(c + 10), QStringLiteral("原房价:") + price + QStringLiteral("新房价:") + price};
}

QVariantList restartBinds(const StayToExtend &s, const QVariantList &row, int c, const QString &at)
{
    return {at, kNewPriceDays, newPriceFigures(row, c, at).booked.toSql(), QStringLiteral("异价续房"), s.id, s.guest, s.room, row.value(c + 2),
            row.value(c + 6).toString(), Dialect::canonical(row.value(c + 1).toDateTime())};
}

// 异价续房's least SQL: one read of the time, the stay and its room's type, the reservations of the
// new days, the history row, the restart with the deposit in the same statement, the deposit's
// other rows.
bool leastNewPrice(bench::BareSql &sql, const StayToExtend &s)
{
    sql.begin();
    const QVariantList row = sql.row(QStringLiteral("SELECT %1 AS now, r.规格名称, s.床位使用数, s.入住时间, s.预住天数, s.客人编号, s.姓名, "
                                                    "s.折扣, s.预定价格, s.入住处理服务员, s.入住说明, s.预付款, s.记价方式 "
                                                    "FROM 客房客人入住表 s LEFT JOIN 客房信息表 r ON r.房间名称 = s.房间名称 "
                                                    "WHERE s.序号 = ? AND s.客人编号 = ? AND s.房间名称 = ?")
                                         .arg(sql.dialect().now()),
                                     {s.id, s.guest, s.room});
    const QString at = Dialect::canonical(row.value(0).toDateTime());
    const QDate today = row.value(0).toDateTime().date();
    sql.check(!reservedBetween(sql, s.room, today, today.addDays(1)));
    sql.change(kHistoryInsert, historyRow(s, row.value(1).toString(), row, 2, at));
    QVariantList binds = restartBinds(s, row, 2, at);
    binds.insert(4, kDeposit.toSql());
    sql.check(sql.change(QStringLiteral("UPDATE 客房客人入住表 SET 入住时间 = ?, 预住天数 = ?, 预定价格 = ?, 入住说明 = ?, "
                                        "预付款 = round(预付款 + ?, 2) WHERE ")
                             + kStayWhere + kSameStay,
                         binds)
              == 1);
    depositRows(sql, s, at);
    return sql.commit();
}

// The request the window makes for a stay, with the stay's own figures (no room-price right).
std::optional<extend_stay::Extension> extension(Transaction &t, const StayToExtend &s)
{
    const auto row = t.selectOne(QStringLiteral("SELECT 预住天数, 预定价格 FROM 客房客人入住表 WHERE 序号 = ?"), {s.id});
    t.rollback();
    const auto unit = row ? extend_stay::unitPrice(row->money(QStringLiteral("预定价格")), int(row->integer(QStringLiteral("预住天数"))))
                          : std::nullopt;
    if (!unit)
        return std::nullopt;
    extend_stay::Extension e;
    e.stay = {s.id, s.guest, s.name, s.room};
    e.days = 1;
    e.charge = extend_stay::chargeFor(1, *unit);
    e.deposit = kDeposit;
    e.remark = QStringLiteral("续住");
    return e;
}

std::optional<extend_stay::NewPriceExtension> newPriceExtension(Transaction &t, const StayToExtend &s)
{
    const auto row = t.selectOne(QStringLiteral("SELECT 预住天数, 预定价格 FROM 客房客人入住表 WHERE 序号 = ?"), {s.id});
    const auto unit = row ? extend_stay::unitPrice(row->money(QStringLiteral("预定价格")), int(row->integer(QStringLiteral("预住天数"))))
                          : std::nullopt;
    t.rollback();
    if (!unit)
        return std::nullopt;
    // No fee: without the right the extension closes the segment at what it ran up.
    extend_stay::NewPriceExtension e;
    e.stay = {s.id, s.guest, s.name, s.room};
    e.days = kNewPriceDays;
    e.newPrice = *unit;
    e.deposit = kDeposit;
    e.remark = QStringLiteral("异价续房");
    e.oldPriceText = extend_stay::amountText(*unit);
    e.newPriceText = e.oldPriceText;
    return e;
}

// The rows an extension of `s` leaves in `run`, its room and guest left out, its times as whether
// they are the run's and its prices in units of its room type's price; the deposit's and the
// movement's name the stay's.
QStringList writtenBy(Transaction &t, const StayToExtend &s, const Run &run)
{
    const QString ofType = QStringLiteral("round(%1 / (SELECT p.价格一 FROM 客房信息表 r JOIN 客房规格表 p ON p.规格名称 = r.规格名称 "
                                          "WHERE r.房间名称 = ?), 4)");
    const QString beds = QStringLiteral("(SELECT r.床位数 FROM 客房信息表 r WHERE r.房间名称 = ?)");
    const QString stayName = QStringLiteral("(SELECT s.姓名 FROM 客房客人入住表 s WHERE s.客人编号 = ? AND s.房间名称 = ?)");
    return rowTexts(t, QStringLiteral("SELECT 'stay', 预住天数, %1, 入住说明, 预付款, 记价方式, 床位使用数 = %2 FROM 客房客人入住表 "
                                      "WHERE 客人编号 = ? AND 房间名称 = ?")
                           .arg(ofType.arg(QStringLiteral("预定价格")), beds),
                    {s.room, s.room, s.guest, s.room})
           + rowTexts(t, QStringLiteral("SELECT 'history', 规格名称 = (SELECT r.规格名称 FROM 客房信息表 r WHERE r.房间名称 = h.房间名称), "
                                        "床位使用数 = %3, 预住天数, 实住天数, %1, %2, %4, %5, 已结账, 开房处理服务员, 退房处理服务员, 说明, 预付款, 记价方式, "
                                        "czflag, length(czsm), hffj, ys_flag FROM 客房客人入住历史表 h WHERE 客人编号 = ? AND 房间名称 = ?")
                             .arg(ofType.arg(QStringLiteral("预定价格")), ofType.arg(QStringLiteral("应付价格")), beds,
                                  Run::holds(QStringLiteral("入住时间")), Run::holds(QStringLiteral("退房时间"))),
                         QVariantList{s.room, s.room, s.room} + run.span() + run.span() + QVariantList{s.guest, s.room})
           + rowTexts(t, QStringLiteral("SELECT 'account', 预付款 FROM 客人信息表 WHERE 客人编号 = ?"), {s.guest})
           + rowTexts(t, QStringLiteral("SELECT 'deposit', xm = %1, je, czr, sm, fjh = ?, %2 FROM jd_yjb WHERE krbh = ?")
                             .arg(stayName, Run::holds(QStringLiteral("rq"))),
                      QVariantList{s.guest, s.room, s.room} + run.span() + QVariantList{s.guest})
           + rowTexts(t, QStringLiteral("SELECT 'journal', 姓名 = %1, 预付款, 营业款, 操作人员, zdh, 房间名称 = ?, %2 FROM 期内发生明细表 WHERE 客人编号 = ?")
                             .arg(stayName, Run::holds(QStringLiteral("发生时间"))),
                      QVariantList{s.guest, s.room, s.room} + run.span() + QVariantList{s.guest})
           + rowTexts(t, QStringLiteral("SELECT 'shift', qyf, qyy FROM u_zbyb WHERE zdh = ?"), {kDesk});
}

// `work` on requests `prepare` made for half of the stays before the timing, against `least` on
// the other half.
template <typename Request>
Result measure(Transaction &t, int rounds, QList<int> &letRooms,
               const std::function<std::optional<Request>(Transaction &, const StayToExtend &)> &prepare,
               const std::function<bool(const Request &)> &work,
               const std::function<bool(bench::BareSql &, const StayToExtend &)> &least)
{
    Result result;
    const QList<StayToExtend> stays = takeStays(t, letRooms, extendStays(rounds));
    if (stays.isEmpty()) {
        result.allDone = false;
        return result;
    }
    QList<Request> requests;
    QList<StayToExtend> workStays, leastStays;
    for (qsizetype i = 0; i + 1 < stays.size(); i += 2) {
        const auto request = prepare(t, stays.at(i));
        result.allDone = request.has_value() && result.allDone;
        if (request) {
            requests << *request;
            workStays << stays.at(i);
        }
        leastStays << stays.at(i + 1);
    }
    qsizetype nextWork = 0, nextLeast = 0;
    StayToExtend last;
    Sides sides;
    // The desk's shift sums at 0 before each run: the rows a run leaves hold its own amounts alone.
    bool restored = true;
    sides.restore = [&] { restored = t.execute(QStringLiteral("UPDATE u_zbyb SET qyf = 0 WHERE zdh = ?"), {kDesk}) && t.commit() && restored; };
    sides.program = [&] {
        if (nextWork < workStays.size())
            last = workStays.at(nextWork);
        return nextWork < requests.size() && work(requests.at(nextWork++));
    };
    sides.least = [&](bench::BareSql &sql) {
        if (nextLeast < leastStays.size())
            last = leastStays.at(nextLeast);
        return nextLeast < leastStays.size() && least(sql, leastStays.at(nextLeast++));
    };
    sides.written = [&](const Run &run) { return writtenBy(t, last, run); };
    const bool prepared = result.allDone;
    result = againstLeastSql(t, rounds, sides);
    result.allDone = result.allDone && prepared && restored;
    return result;
}

} // namespace

bool addReservations(Transaction &t)
{
    const QDate from = std::max(QDate::currentDate(), bench_hotel::kNow.date());
    return bench::insertRows(t, QStringLiteral("INSERT INTO u_kfydb (fjh, krbh, xm, ydczy, ksrq, jcrq, ts, fj, zk)"), 9, kReservations,
                             [&](int i) {
                                 const int guest = bench_hotel::roomCount() + i % (bench_hotel::guestCount() - bench_hotel::roomCount());
                                 const QDate arrival = from.addDays(40 + (i * 7) % 700);
                                 return QVariantList{bench_hotel::roomName(i % bench_hotel::roomCount()), bench_hotel::guestNumber(guest),
                                                     bench_hotel::guestName(guest), kClerk, arrival, arrival.addDays(2), 3, 600, 100};
                             });
}

int extendStays(int rounds)
{
    return 2 * (rounds + 1);  // the work's and the least SQL's, warm-up included
}

Result extend(Transaction &t, int rounds, QList<int> &letRooms)
{
    return measure<extend_stay::Extension>(
        t, rounds, letRooms, extension,
        [](const extend_stay::Extension &e) { return extend_stay::extend(e).kind == extend_stay::Outcome::Kind::Extended; },
        leastExtension);
}

Result extendAtNewPrice(Transaction &t, int rounds, QList<int> &letRooms)
{
    return measure<extend_stay::NewPriceExtension>(
        t, rounds, letRooms, newPriceExtension,
        [](const extend_stay::NewPriceExtension &e) {
            return extend_stay::extendAtNewPrice(e).kind == extend_stay::Outcome::Kind::Extended;
        },
        leastNewPrice);
}

} // namespace cases
