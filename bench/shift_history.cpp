/*
 * Builds a synthetic front-desk history of a hotel from a seed and settings, keeps the finished
 * database for later runs, and connects `db::sqlca()` to it or to a copy. The generator first
 * plays the rooms' stays, which write most rows through bulk inserts and leave cash movements and
 * sign bills in memory. The units' payments then complete those bills and add cash of their own,
 * so the terminals' shifts are replayed after both. The room states at the end come from what the
 * stays left behind. A marker row with the summary goes in last, and a kept database without it
 * counts as incomplete. `generateOn()` ties this together: reuse, else upgrade an earlier schema
 * version, else generate.
 */
#include "shift_history.h"

#include "bench_hotel.h"
#include "bench_support.h"
#include "platform/dialect.h"
#include "hotel/cash_journal.h"
#include "hotel/room_state.h"
#include "hotel/stay_history.h"
#include "invariants.h"
#include "platform/money.h"
#include "schema/migrations.h"
#include "test_server.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <memory>
#include <queue>
#include <vector>

namespace shift_history {

// Terminals are counted from 0 in the code and from 1 in their names: terminal 0 is 总台1.
QString terminalName(int terminal)
{
    return QStringLiteral("总台%1").arg(terminal + 1);
}

// Operators are numbered through the whole hotel, not per terminal. With three to a terminal, the
// first operator of terminal 1 is 1 * 3 + 0 + 1 = 4, written 收银员04.
QString operatorName(int terminal, int which)
{
    return QStringLiteral("收银员%1").arg(terminal * kOperatorsPerTerminal + which + 1, 2, 10, QLatin1Char('0'));
}

// Adds up the counts that stand for rows of a table. Counts such as `stays`, `settledStays`,
// `handOvers` or `unitPayments` are left out, because they describe rows already counted under
// another name.
qint64 Summary::rows() const
{
    return guests + charges + historyRows + inHouse + movements + deposits + cardRows + sundries + telephoneLines + diningLines
         + roomChanges + signBills + writeOffs + transfers + postings + postingTotals + basketRows + ledgerLines + ledgerMonths + units + salespersons
         + cancellations + runAways + bookLines;
}

namespace {

using bench::BulkInsert;

// Times inside the generator are whole seconds since midnight of the history's first day, so
// dividing by `kDay` or `kShift` gives the number of a day or a shift, both from 0.
constexpr qint64 kDay = 86400;
constexpr qint64 kHour = 3600;
constexpr qint64 kShift = 8 * kHour;
// Amounts are whole cents held in `qint64`, so that sums and splits stay exact; an amount thought
// of in yuan is multiplied by this.
constexpr qint64 kYuan = 100;  // cents

using bench::Random;

// Turns cents into the form in which amounts are bound to statements; amounts become text here and
// not earlier.
QVariant money(qint64 cents)
{
    return Money::fromCents(cents).toSql();
}

// An invalid variant, bound as SQL NULL. It marks a value a row does not have, such as the
// settlement time of an open bill, as opposed to 0 or an empty text.
const QVariant kNull;

// Text of a bound date-time, fast: the day's text once, then the time.
class Clock {
public:
    // The table of day texts reaches 40 days past `days` to leave slack after the end. `at()` and
    // `dayText()` index it directly, so a time given to them must not be negative or lie beyond
    // that slack.
    Clock(const QDateTime &first, int days)
    {
        dayTexts_.reserve(days + 40);
        for (int d = 0; d < days + 40; ++d)
            dayTexts_ << first.date().addDays(d).toString(QStringLiteral("yyyy-MM-dd "));
    }
    QVariant at(qint64 secs) const
    {
        // For example 93784 seconds are day 1 and 7384 seconds, which are 2 hours, 3 minutes and 4
        // seconds: the text of the second day followed by 02:03:04.
        const qint64 day = secs / kDay;
        const qint64 s = secs % kDay;
        // The time is appended to a copy of the day's text, so the table entry stays as it is for
        // the next call.
        return QString(dayTexts_.at(day)).append(QStringLiteral("%1:%2:%3")
                                                     .arg(s / kHour, 2, 10, QLatin1Char('0'))
                                                     .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
                                                     .arg(s % 60, 2, 10, QLatin1Char('0')));
    }
    // The text ends in a space, ready for the time to follow; `guestNumber()` cuts it off.
    QString dayText(qint64 secs) const { return dayTexts_.at(secs / kDay); }

private:
    QStringList dayTexts_;
};

// Picked from by position, as are the lists below. Adding or removing an entry gives other rows
// for the same seed, which calls for a new `kGeneratorRevision`.
const QStringList kSundryItems{QStringLiteral("洗衣费"), QStringLiteral("迷你吧"), QStringLiteral("加床"),   QStringLiteral("停车费"),
                               QStringLiteral("赔偿"),   QStringLiteral("租借物品"), QStringLiteral("商务中心"), QStringLiteral("送餐"),
                               QStringLiteral("商务费"), QStringLiteral("会场费"),   QStringLiteral("超市费")};

// The guests' nationalities (gb), most of them domestic, a few left empty.
const QStringList kCountries{QStringLiteral("中国"), QStringLiteral("美国"), QStringLiteral("日本"), QStringLiteral("韩国"),
                             QStringLiteral("英国"), QStringLiteral("德国"), QStringLiteral("法国"), QStringLiteral("俄罗斯")};
// The agencies have no table written here; their names are numbered 01 to 12 when a guest's
// details are drawn.
constexpr int kTravelAgencies = 12;

// The income and expense book's items.
const QStringList kIncomeItems{QStringLiteral("废品回收"), QStringLiteral("场地出租"), QStringLiteral("赔偿收入")};
const QStringList kExpenseItems{QStringLiteral("办公用品"), QStringLiteral("维修费"), QStringLiteral("员工餐"), QStringLiteral("洗涤费")};

// Written to `czflag` and also compared with: a part of a stay closed with this flag gets a row in
// 客人换房表, one closed with the extension flag below does not.
const QString kRoomChange = QStringLiteral("换房");
const QString kNewPriceExtension = QStringLiteral("异价续房");

// A sign bill as the settlement wrote it, and when its unit paid it.
struct SignBill {
    QString guest;
    QString room;
    // Position of the unit, from 0; `unitName()` turns it into the name that the rows hold.
    int unit;
    QString signer;
    qint64 amount;
    qint64 at;
    // Empty until `payments()` finds the month in which the unit pays. `payer` and `paidBy` are
    // filled at the same moment and are read only when this is set.
    std::optional<qint64> paidAt;
    QString payer;
    QString paidBy;
};

// One movement of the cash journal at a terminal: the signed change of qyf and qyy.
struct Cash {
    // Movements are collected in the order the stays are made, not in time order; `shifts()` sorts
    // them before it adds them up.
    qint64 at;
    qint64 deposits;
    qint64 takings;
};

// A part of a stay spent in one room at one price.
struct Segment {
    int room;
    qint64 from;
    // The first second that no longer belongs to this part. The next part begins at the same
    // second, so a moment equal to `to` is already spent in the next room or at the next price.
    qint64 to;
    // In cents. For an hourly stay this holds the price of one hour, and the hours take the place
    // of the nights.
    qint64 dailyPrice;
    QString flag;     // czflag of the part: 换房, 异价续房, or empty for the check-out
    QString movedTo;  // hffj: the room a room change went on in
    QString closedBy; // 退房处理服务员 of a part closed before the check-out
};

// Writes one history in a single transaction. Rows go into the bulk inserts as they are made,
// while what later steps need is kept in memory: the cash of each terminal, the sign bills, the
// stays holding each room and the last departures. Three random streams, derived from the one
// seed, keep the draws for credit and guest details from shifting those for the stays. An object
// serves one `run()`.
class Generator {
public:
    // Members are initialised in the order of their declaration, not of this list: `first_` must
    // exist before `endSecs_` and `clock_` are computed from it. The number after each INSERT is
    // its count of columns, and the rows added must have as many values in the same order. For the
    // guests that is 26: 20 given by the caller and the 6 of `guestDetails()`.
    Generator(Transaction &t, const Settings &settings)
        : t_(t), size_(settings.size), credit_(settings.credit), random_(settings.seed),
          creditRandom_(quint64(settings.seed) ^ 0xC4ED17A5C4ED17A5ULL), detailRandom_(quint64(settings.seed) ^ 0x6E57F10A6E57F10AULL),
          end_(settings.end),
          first_(settings.end.date().addDays(-settings.size.days).startOfDay()),
          endSecs_(wallClock(first_).secsTo(wallClock(settings.end))), clock_(first_, settings.size.days + 1),
          guests_(t, QStringLiteral("INSERT INTO 客人信息表 (客人编号, 姓名, 登记时间, 登记处理服务员, 客人类型, 客人类别, 付费方式, "
                                    "预付款, 离开, 实付款, csyfk, 离开时间, 离开处理服务员, xj, ykt, qd, yhk, 房间名称, 业务员编号, 签单部门, "
                                    "gb, lxs, 随行人数, yd_flag, 黑名单, 理由)"),
                  26),
          stays_(t, QStringLiteral("INSERT INTO 客房客人入住表 (房间名称, 客人编号, 姓名, 入住时间, 床位数, 床位使用数, 预住天数, 预定价格, "
                                   "记价方式, 入住处理服务员, 预付款, 折扣)"),
                 12),
          history_(t, QStringLiteral("INSERT INTO 客房客人入住历史表 (房间名称, 规格名称, 床位使用数, 入住时间, 退房时间, 预住天数, 实住天数, "
                                     "客人编号, 姓名, 折扣, 预定价格, 应付价格, 已结账, 开房处理服务员, 退房处理服务员, 预付款, 记价方式, "
                                     "czflag, hffj, 结帐时间, 结帐处理服务员, 说明)"),
                   22),
          movements_(t, QStringLiteral("INSERT INTO 期内发生明细表 (客人编号, 姓名, 房间名称, 预付款, 营业款, 发生时间, 操作人员, zdh)"), 8),
          deposits_(t, QStringLiteral("INSERT INTO jd_yjb (krbh, xm, fjh, je, rq, czr, sm)"), 7),
          cards_(t, QStringLiteral("INSERT INTO jd_yhjz (krbh, xm, fjh, je, rq, czr, flag)"), 7),
          sundries_(t, QStringLiteral("INSERT INTO 杂费详单表 (krbh, krxm, fjh, xmmc, je, syy, rq)"), 7),
          telephoneLines_(t, QStringLiteral("INSERT INTO u_dhfqd (krbh, fjh, je, rq, czy)"), 5),
          diningLines_(t, QStringLiteral("INSERT INTO u_cyfqd (krbh, fjh, je, rq, czy)"), 5),
          charges_(t, QStringLiteral("INSERT INTO 附加费用表 (房间名称, 客人编号, 电话费, 餐饮费, 杂费, 结账, 结账日期, 操作员)"), 8),
          roomChanges_(t, QStringLiteral("INSERT INTO 客人换房表 (krbh, xm, krlb, old_fjh, new_fjh, old_gg, new_gg, old_fj, new_fj, czy, sj)"),
                       11),
          signBills_(t, QStringLiteral("INSERT INTO 签单结账表 (客人编号, 房间号, 部门名称, 签单人, 签单金额, 已结账, 签单日期, 结账人, "
                                       "结账日期, 结账操作员)"),
                     10),
          writeOffs_(t, QStringLiteral("INSERT INTO 冲帐费用表 (zdh, cznr, je, czr, czsj)"), 5),
          transfers_(t, QStringLiteral("INSERT INTO 交缴接表 (交缴时间, 交缴方式, 交班人员, 接班人员, 预付款, 营业款, 说明, zdh)"), 8),
          postings_(t, QStringLiteral("INSERT INTO jd_gffb (krbh, fjh, gg, ff, rzrq, gfrq, czr, bz)"), 8),
          postingTotals_(t, QStringLiteral("INSERT INTO jd_gffzb (krbh, fjh, gg, zff, gfcs)"), 5),
          ledgerLines_(t, QStringLiteral("INSERT INTO jd_gzmxb (gzdw, rq, zy, jfje, dfje)"), 5),
          ledgerMonths_(t, QStringLiteral("INSERT INTO jd_gzyb (gzdw, qcye, bqjf, bqdf, qmye, yf)"), 6),
          cancellations_(t, QStringLiteral("INSERT INTO 取消入住表 (krbh, krlb, xm, fjh, gg, rzsj, qxsj, reason, czy)"), 9),
          runAways_(t, QStringLiteral("INSERT INTO jd_krtz (krbh, xm, fjh, yjje, sjje, tzje, rq, czr)"), 8),
          bookLines_(t, QStringLiteral("INSERT INTO u_szb (lb, xm, je, rq, jsr, spr, bz)"), 7),
          cash_(size_.terminals), baskets_(settings.baskets)
    {
        // The terminals and operators are named before anything is written, because `operators()`
        // inserts the names from the summary.
        summary_.first = first_;
        summary_.end = end_;
        for (int z = 0; z < size_.terminals; ++z) {
            summary_.terminals << terminalName(z);
            for (int k = 0; k < kOperatorsPerTerminal; ++k)
                summary_.operators << operatorName(z, k);
        }
    }

    // Seconds are counted on the wall clock (the texts the rows hold), whatever the time zone.
    static QDateTime wallClock(const QDateTime &local) { return QDateTime(local.date(), local.time(), Qt::UTC); }

    std::optional<Summary> run()
    {
        // The tables filled by the bulk inserts, their indexes set aside while the rows go in. A
        // table added to the generator's bulk inserts belongs both here and in `flushAll()`.
        bench::IndexesAside indexes(t_, {QStringLiteral("客人信息表"), QStringLiteral("客房客人入住表"), QStringLiteral("客房客人入住历史表"),
                                         QStringLiteral("期内发生明细表"), QStringLiteral("jd_yjb"), QStringLiteral("jd_yhjz"),
                                         QStringLiteral("杂费详单表"), QStringLiteral("u_dhfqd"), QStringLiteral("u_cyfqd"),
                                         QStringLiteral("附加费用表"), QStringLiteral("客人换房表"),
                                         QStringLiteral("签单结账表"), QStringLiteral("冲帐费用表"), QStringLiteral("交缴接表"),
                                         QStringLiteral("jd_gffb"), QStringLiteral("jd_gffzb"), QStringLiteral("jd_gzmxb"),
                                         QStringLiteral("jd_gzyb"), QStringLiteral("取消入住表"), QStringLiteral("jd_krtz"),
                                         QStringLiteral("u_szb")});
        // The order carries the data. `rooms()` collects bills and cash, `accounts()` pays bills
        // and adds the cash of those payments, and `shifts()` needs the cash complete. `night()`
        // reads the occupied rooms and departures that `rooms()` noted. `tieCardDeposits()` needs
        // its rows flushed, and looks up a deposit for each card row, so it comes after the
        // indexes are back. The chain stops at the first step that fails.
        const bool ok = t_.begin() && indexes.drop() && operators() && rooms() && accounts() && salespersons() && shifts()
                     && cancellations() && incomeBook() && flushAll() && night(baskets_) && indexes.restore() && tieCardDeposits() && t_.commit();
        if (!ok) {
            // The text of the failure is carried over the rollback, so that the caller can report
            // the cause and not the outcome of the rollback.
            const QString error = t_.sqlerrtext;
            t_.rollback();
            t_.sqlerrtext = error;
            return std::nullopt;
        }
        // The row counts come from the inserts themselves, after the final flush. Counts with no
        // insert of their own, such as the settled stays, were kept while the rows were made.
        summary_.guests = guests_.written();
        summary_.inHouse = stays_.written();
        summary_.charges = charges_.written();
        summary_.historyRows = history_.written();
        summary_.movements = movements_.written();
        summary_.deposits = deposits_.written();
        summary_.cardRows = cards_.written();
        summary_.sundries = sundries_.written();
        summary_.telephoneLines = telephoneLines_.written();
        summary_.diningLines = diningLines_.written();
        summary_.roomChanges = roomChanges_.written();
        summary_.signBills = signBills_.written();
        summary_.writeOffs = writeOffs_.written();
        summary_.transfers = transfers_.written();
        summary_.postings = postings_.written();
        summary_.postingTotals = postingTotals_.written();
        summary_.ledgerLines = ledgerLines_.written();
        summary_.ledgerMonths = ledgerMonths_.written();
        summary_.cancellations = cancellations_.written();
        summary_.runAways = runAways_.written();
        summary_.bookLines = bookLines_.written();
        return summary_;
    }

private:
    // Each card deposit row of a check-in names the deposit row written with it, as the program
    // ties them when it writes them (here they are written in bulk, their keys not known).
    bool tieCardDeposits()
    {
        // The two rows share the guest and the exact time text, since both are made from the same
        // moment at check-in. `je > 0` leaves out the negative rows that give a deposit back, and
        // the fixed `sm` leaves out later top-ups and refunds in `jd_yjb`.
        return t_.execute(QStringLiteral("UPDATE jd_yhjz SET yjid = (SELECT MIN(d.u_id) FROM jd_yjb d WHERE d.krbh = jd_yhjz.krbh "
                                         "AND d.rq = jd_yhjz.rq AND d.sm = '入住押金') WHERE flag = '押金' AND je > 0"));
    }

    // The operator on duty at a terminal in shift s: the terminal's three take the three shifts
    // of a day and move on by one shift each week.
    QString onDuty(int terminal, qint64 shift) const
    {
        // 21 shifts make a week. Shift 20 gives (20 + 0) % 3 = 2 and shift 21 gives (21 + 1) % 3 =
        // 1, so the turn of a week is a step of two, and with three operators nobody takes two
        // shifts running.
        return operatorName(terminal, int((shift + shift / 21) % kOperatorsPerTerminal));
    }
    // A moment exactly on a hand-over counts for the shift that begins then. Business is moved off
    // such moments by `offHandOver()`, so that the clerk named in a row and the shift that counts
    // its cash agree.
    QString onDutyAt(int terminal, qint64 at) const { return onDuty(terminal, at / kShift); }
    // Takes a draw from the main stream. Adding, dropping or moving a call changes what is drawn
    // after it for the same seed.
    int someTerminal() { return int(random_.below(size_.terminals)); }
    // A moment of business never falls on a hand-over.
    static qint64 offHandOver(qint64 at) { return at % kShift == 0 ? at + 1 : at; }
    // A random moment in [from, to).
    qint64 between(qint64 from, qint64 to) { return offHandOver(from + random_.below(std::max<qint64>(1, to - from))); }

    bool operators()
    {
        // Finance receives hand-ups and approves the income book, so it needs an account too. It
        // is added to this copy only; the summary lists the people who take shifts.
        QStringList names = summary_.operators;
        names << kFinance;
        return bench::insertRows(t_, QStringLiteral("INSERT INTO 操作员工表 (姓名, 密码, 禁止登录, 等级名称)"), 4, int(names.size()),
                                 [&](int i) { return QVariantList{names.at(i), QString(), 0, QStringLiteral("系统管理员")}; });
    }

    // Each room's stays, one after another from the first days to the end; the rooms picked to
    // be in house at the end have a stay reaching it, the others none.
    bool rooms()
    {
        // The rooms in random order; the first `wanted` of them become the ones in house at the
        // end.
        std::vector<int> order(size_t(size_.rooms));
        for (int room = 0; room < size_.rooms; ++room)
            order[size_t(room)] = room;
        // A Fisher-Yates shuffle: each position from the back is swapped with one at or before it.
        for (int i = size_.rooms - 1; i > 0; --i)
            std::swap(order[size_t(i)], order[size_t(random_.below(i + 1))]);
        // `inHouse` is a share in thousandths: 200 rooms at 850 give 170. The product is taken in
        // 64 bits, and the clamp keeps the loop below inside `order` whatever the setting.
        const int wanted = std::clamp(int(qint64(size_.rooms) * size_.inHouse / 1000), 0, size_.rooms);
        std::vector<bool> inHouse(size_t(size_.rooms), false);
        for (int i = 0; i < wanted; ++i)
            inHouse[size_t(order[size_t(i)])] = true;

        // The rooms' stays are made in the order of their check-in days, room after room on each
        // day, so that the rows go in roughly in time order, as a hotel writes them.
        struct Next {
            // The first day on which the room can be let again, from 0. `lastOut` is the second of
            // its last departure, or -1 while it has not been let.
            qint64 day;
            int room;
            qint64 lastOut;
        };
        // A priority queue puts its greatest element on top. With "later" as the order, that is
        // the earliest day and, on the same day, the lowest room number.
        const auto later = [](const Next &a, const Next &b) { return a.day != b.day ? a.day > b.day : a.room > b.room; };
        std::priority_queue<Next, std::vector<Next>, decltype(later)> queue(later);
        // The first stays are spread over the first three days, so that the hotel does not fill up
        // on a single afternoon.
        for (int room = 0; room < size_.rooms; ++room)
            queue.push({random_.below(3), room, -1});
        // Number of the day on which the history ends. That day is usually cut short, so a time on
        // it may still lie past `endSecs_`.
        const qint64 endDay = endSecs_ / kDay;
        while (!queue.empty()) {
            const Next next = queue.top();
            queue.pop();
            const int room = next.room;
            const bool stays = inHouse[size_t(room)];
            qint64 day = next.day;
            qint64 lastOut = next.lastOut;
            // Check-in falls between 14:00 and 22:00. Departures are over by then, so a room can
            // be let again on the day it was left.
            qint64 checkIn = day * kDay + 14 * kHour + random_.below(8 * kHour);
            // `pick` gives the position of the weight drawn, so one to five nights come out with
            // weights 30, 30, 20, 12 and 8.
            int nights = 1 + random_.pick({30, 30, 20, 12, 8});
            // The next stay would begin after the end. A room meant to be empty is finished and
            // leaves the queue; one meant to be in house gets a last stay moved forward.
            if (checkIn >= endSecs_) {
                if (!stays)
                    continue;
                // Let again before the end, for a few nights past it.
                day = std::max(lastOut < 0 ? 0 : lastOut / kDay, endDay - random_.below(3));
                // The day chosen is not before the room's last departure. On that same day the
                // afternoon check-in still comes after a departure, which is over by 14:00.
                checkIn = day * kDay + 14 * kHour + random_.below(8 * kHour);
                if (checkIn >= endSecs_) {
                    // The afternoon of the end's day may itself lie past the end. The guest then
                    // comes at some moment after 06:00 and after the last departure; the cap at
                    // `endSecs_ - 1` leaves at least one second to draw from.
                    const qint64 from = std::min(std::max(lastOut + 1, day * kDay + 6 * kHour), endSecs_ - 1);
                    checkIn = between(from, endSecs_);
                }
                // The stay must reach beyond the end. With `day` two days before the end's day and
                // a pick of 1 it has 2 + 1 + 1 = 4 nights, so the guest would leave two days after
                // the end's day.
                nights = int(endDay - day) + 1 + random_.pick({40, 30, 20, 10});
            }
            // Between 08:00 and 13:00, before the earliest check-in at 14:00, so that a gap of 0
            // days is possible.
            qint64 checkOut = (day + nights) * kDay + 8 * kHour + random_.below(5 * kHour);
            // A room not picked for the end must not have a stay that reaches it, or the share of
            // rooms in house would be exceeded.
            if (checkOut >= endSecs_ && !stays) {
                // Gone on the last morning, or not let at all.
                const qint64 from = std::max(checkIn + kHour, std::min(endDay * kDay + 8 * kHour, endSecs_ - 1800));
                // Coming on the end's day would leave no night, and without an hour's stay before
                // the end there is no departure to draw. The room is dropped from the queue, as
                // nothing later fits either.
                if (day >= endDay || from >= endSecs_)
                    continue;
                // The nights follow the earlier departure, since the deposit and the rows of the
                // stay are reckoned from them.
                nights = int(endDay - day);
                checkOut = between(from, std::min(endSecs_, endDay * kDay + 13 * kHour));
            }
            if (!stay(room, checkIn, nights, checkOut))
                return false;
            // A stay that reaches the end is the room's last; it is not put back into the queue.
            if (checkOut >= endSecs_)
                continue;
            lastOut = checkOut;
            // From 0 to `vacantDaysMax` days empty, both included.
            const qint64 gap = random_.below(size_.vacantDaysMax + 1);
            // Without an empty day there is no morning to use, and then the share is not drawn at
            // all.
            if (gap > 0 && random_.percent(size_.hourlyShare)) {
                // An hourly stay on a morning of the days the room stands empty, gone by 14:00.
                const qint64 on = day + nights + 1 + random_.below(gap);
                // With a check-out on day 10 and a gap of 2, the morning is that of day 11 or 12.
                // Day 12 is also the day of the next check-in, which is why the hourly guest has
                // to be gone by 14:00.
                const qint64 from = offHandOver(on * kDay + 9 * kHour + random_.below(2 * kHour));
                const int hours = 1 + int(random_.below(3));
                // The guest leaves 10 to 30 minutes before the hours paid for are over. The latest
                // case, arriving just before 11:00 for three hours, ends by 13:50.
                const qint64 to = from + hours * kHour - 600 - random_.below(20 * 60);
                // An hourly stay that would run past the end is left out, since `stay()` expects
                // hourly stays to be over before it.
                if (to < endSecs_) {
                    if (!stay(room, from, 0, to, hours))
                        return false;
                    // The later departure counts from now on, so a last stay moved forward does
                    // not begin before this one is over.
                    lastOut = to;
                }
            }
            // The next stay may begin `gap` days after the check-out day.
            day += nights + gap;
            queue.push({day, room, lastOut});
        }
        return true;
    }

    // The night audit's moment on the morning after `day`: the same for every room.
    qint64 auditAfter(qint64 day) const { return (day + 1) * kDay + 2 * kHour + qint64(day * 7919 % 1800); }

    // The room fee of each night of a stay by the day until `until`, posted at the audit after
    // it (rzrq the posting time) at the price of the part the guest is in then, in the room the
    // stay ends in (a room change takes the postings along); and the guest's total for that room.
    bool postFees(const QString &guest, int room, const std::vector<Segment> &parts, qint64 until)
    {
        // Nights and their sum are counted along the way, for the one row of totals at the end.
        qint64 count = 0;
        qint64 total = 0;
        size_t part = 0;
        bool ok = true;
        // The first night is posted on the morning after check-in, and the loop ends at the first
        // audit not before `until`. A guest who comes on day 3 and leaves on day 5 at 10:00 passes
        // the audits on the mornings of days 4 and 5: two postings.
        for (qint64 day = parts.front().from / kDay;; ++day) {
            const qint64 at = auditAfter(day);
            if (at >= until)
                break;
            // The parts are in time order and the audits only move forward, so the position is
            // kept between nights. The last part is not left, even if the audit lies past it.
            while (part + 1 < parts.size() && at >= parts[part].to)
                ++part;
            const qint64 fee = parts[part].dailyPrice;
            ++count;
            total += fee;
            const QVariant when = clock_.at(at);
            // Both dates of the posting are the audit's moment. The audit is done at terminal 0,
            // by whoever is on duty there at night.
            ok = ok && postings_.add({guest, roomName(room), typeName(room), money(fee), when, when, onDutyAt(0, at), QStringLiteral("")});
        }
        // A stay with no audit in it, such as one begun on the last evening, has no postings and
        // gets no row of totals.
        if (count == 0)
            return ok;
        return ok && postingTotals_.add({guest, roomName(room), typeName(room), money(total), count});
    }

    // A stay reaching the end: the room held, the open charges, the guest account in house.
    bool inHouseStay(int room, const QString &guest, const QString &name, qint64 checkIn, int nights, qint64 dailyPrice,
                     qint64 deposit, qint64 taken, const QString &clerk, qint64 telephone, qint64 dining, qint64 sundry)
    {
        // `night()` derives the room's state from this count. A companion adds a second stay to
        // the same room.
        ++occupied_[room];
        // `deposit` is what the hotel still holds, `taken` what it took in all, so the two differ
        // after a refund. The guest stays open: 离开 is 0 and there are no settlement values. One
        // part is enough for the fees, as `segments()` does not split a stay that reaches the end.
        return stays_.add({roomName(room), guest, name, clock_.at(checkIn), bench_hotel::bedsOf(room), 1, nights,
                           money(dailyPrice * nights), QStringLiteral("1"), clerk, money(deposit), 100})
            && charges_.add({roomName(room), guest, money(telephone), money(dining), money(sundry), 0, kNull, kNull})
            && guests_.add(QVariantList{guest, name, clock_.at(checkIn), clerk, QStringLiteral("散客"), QStringLiteral("散客"), kNull,
                            money(deposit), 0, money(0), money(taken), kNull, kNull, kNull, kNull, kNull, kNull, roomName(room),
                            salespersonOf(), kNull} + guestDetails())
            && postFees(guest, room, {{room, checkIn, endSecs_, dailyPrice, QString(), QString(), QString()}}, endSecs_);
    }

    // A second guest account in a room of several beds, come within a day of the first, with a
    // cash deposit.
    bool companion(int room, qint64 firstCheckIn, int nights)
    {
        // With less than ten minutes left nobody else arrives. That is no failure, so the caller
        // carries on.
        if (firstCheckIn + 600 >= endSecs_)
            return true;
        // The counter also numbers the guests' names, so it goes up before the name is made.
        ++summary_.stays;
        // Between ten minutes and a day after the first guest, and before the end.
        const qint64 at = between(firstCheckIn + 600, std::min(endSecs_, firstCheckIn + kDay));
        const QString guest = guestNumber(at);
        const QString name = QStringLiteral("客人%1").arg(summary_.stays);
        const int z = someTerminal();
        const QString clerk = onDutyAt(z, at);
        // The same rule as for the first guest's deposit in `stay()`: rounded up to a full 100
        // yuan, and 100 yuan more.
        const qint64 deposit = ((priceOf(room) * nights + 99 * kYuan) / (100 * kYuan) + 1) * 100 * kYuan;
        // The deposit row and the cash movement carry the same amount and moment, so the guest's
        // account and the terminal's cash agree. Having no charges, the companion gets a charges
        // row of zeros.
        return deposits_.add({guest, name, roomName(room), money(deposit), clock_.at(at), clerk, QStringLiteral("入住押金")})
            && move(z, at, guest, name, roomName(room), deposit, std::nullopt)
            && inHouseStay(room, guest, name, at, nights, priceOf(room), deposit, deposit, clerk, 0, 0, 0);
    }

    // The rooms' states at the end: held by their stays (full, or partly let when a shared room
    // has a bed left), waiting to be cleaned when left today and not cleaned yet, else vacant;
    // the occupied ones cleaned or not; the open baskets on vacant rooms.
    bool night(int baskets)
    {
        // Runs after the stays are made, since it depends on `occupied_` and `lastLeft_` being
        // complete. Its draws come last in the main stream, so the number of baskets has no effect
        // on the rows made earlier.
        const qint64 endDay = endSecs_ / kDay;
        states_.assign(size_t(size_.rooms), room_state::Vacant);
        QStringList dirty;
        QList<int> vacant;
        for (int room = 0; room < size_.rooms; ++room) {
            const int stays = occupied_.value(room);
            if (stays > 0) {
                const bool full = stays >= bench_hotel::bedsOf(room);
                // One stay makes the room occupied even when beds are free. Two stays in a room of
                // three beds leave it partly occupied, two in a room of two beds fill it.
                states_[size_t(room)] = stays == 1 || full ? room_state::Occupied : room_state::PartlyOccupied;
                ++summary_.occupiedRooms;
                if (stays > 1)
                    ++summary_.sharedRooms;
                // Remembered here and written further down, because the rooms themselves are not
                // inserted yet.
                if (random_.percent(15)) {
                    dirty << roomName(room);
                    ++summary_.dirtyRooms;
                }
            } else if (const auto left = lastLeft_.find(room); left != lastLeft_.end() && *left / kDay == endDay && random_.percent(70)) {
                // Of the rooms last left on the end's day, about 70 in 100 still wait to be
                // cleaned; the others fall through to the vacant ones.
                states_[size_t(room)] = room_state::ToClean;
                ++summary_.toCleanRooms;
            } else {
                // Only these rooms can go into a basket.
                vacant << room;
            }
        }
        // The rooms of bench_hotel beyond the history's stand vacant.
        if (!bench_hotel::addRooms(t_, [&](int room) { return room < size_.rooms ? states_[size_t(room)] : int(room_state::Vacant); }))
            return false;
        // The occupied rooms are first marked cleaned in one statement, then the dirty ones set
        // back one by one. In the other order this statement would undo the single ones.
        if (!t_.execute(QStringLiteral("UPDATE 客房信息表 SET 清洁 = '是' WHERE 当前状态 IN (1, 5)")))
            return false;
        for (const QString &room : std::as_const(dirty)) {
            if (!t_.execute(QStringLiteral("UPDATE 客房信息表 SET 清洁 = '否' WHERE 房间名称 = ?"), {room}))
                return false;
        }
        // This insert is local because the final flush of the others has already run, so it has to
        // be flushed here before its rows are counted.
        BulkInsert basketRows(t_, QStringLiteral("INSERT INTO 入住临时表 (房间名称, 规格名称, 预住天数, 预定价格, 折扣, 说明, 使用床位数, 记价方式, krbh)"), 9);
        // At most one open basket for each terminal, however many are asked for.
        for (int b = 0; b < std::min(baskets, size_.terminals); ++b) {
            // Taken from the same counter as the guests of the end's day, so that a basket does
            // not share its number with one of them.
            const QString guest = guestNumber(endSecs_);
            const int rooms = 1 + int(random_.below(3));
            for (int i = 0; i < rooms && !vacant.isEmpty(); ++i) {
                // Taking the room out of the list keeps it from landing in two baskets. When the
                // list runs out, a basket ends up with fewer rooms, or with none.
                const int room = vacant.takeAt(random_.below(vacant.size()));
                if (!basketRows.add({roomName(room), typeName(room), 1, money(priceOf(room)), 100, QStringLiteral(""),
                                     bench_hotel::bedsOf(room), QStringLiteral("1"), guest}))
                    return false;
            }
        }
        if (!basketRows.flush())
            return false;
        summary_.basketRows = basketRows.written();
        return true;
    }

    // The number is the day without its century and a running count: the 7th guest of 2024-03-05
    // is 24-03-05007. Stays, companions, cancellations and baskets share the count, which keeps
    // the numbers distinct. The three digits are a minimum; the 1000th number of a day simply gets
    // longer.
    QString guestNumber(qint64 checkIn)
    {
        const QString day = clock_.dayText(checkIn).mid(2, 8);
        const int n = ++dayCounts_[day];
        return day + QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
    }

    // The one way a movement enters the cash journal. The same amounts are kept for the shift's
    // sums, so a journal row written past this method would leave the terminal's account out of
    // step. A part not given is NULL in the row and counts as 0 in the sums; a refund is a
    // negative deposit.
    bool move(int terminal, qint64 at, const QString &guest, const QString &name, const QString &room,
              std::optional<qint64> deposits, std::optional<qint64> takings)
    {
        cash_[terminal].push_back({at, deposits.value_or(0), takings.value_or(0)});
        return movements_.add({guest, name, room, deposits ? money(*deposits) : kNull, takings ? money(*takings) : kNull, clock_.at(at),
                               onDutyAt(terminal, at), terminalName(terminal)});
    }

    static QString roomName(int room) { return bench_hotel::roomName(room); }
    static QString typeName(int room) { return bench_hotel::typeName(bench_hotel::typeOf(room)); }
    // The list prices are in whole yuan; the generator reckons in cents.
    static qint64 priceOf(int room) { return bench_hotel::listPrice(bench_hotel::typeOf(room)) * kYuan; }
    static qint64 hourlyPriceOf(int room) { return bench_hotel::hourlyPrice(bench_hotel::typeOf(room)) * kYuan; }

    // Draws among the other rooms and steps over the given one: with 5 rooms and room 2, a draw of
    // 0 or 1 stays as it is, while 2 and 3 become 3 and 4. It needs at least two rooms.
    int otherRoom(int room)
    {
        const int other = int(random_.below(size_.rooms - 1));
        return other >= room ? other + 1 : other;
    }

    // The stay's parts: room changes (one, sometimes two, now and then back to the first room)
    // or an extension at a new price, for stays that end before the end.
    std::vector<Segment> segments(int room, qint64 checkIn, int nights, qint64 checkOut, bool inHouse, bool free)
    {
        const QString none = QStringLiteral("");
        // A free stay runs through the same steps at a price of 0.
        std::vector<Segment> parts{{room, checkIn, checkOut, free ? 0 : priceOf(room), none, none, QString()}};
        // A change needs a night before it and one after it, so a single night stays whole. Stays
        // reaching the end stay whole too, which `inHouseStay()` relies on.
        if (inHouse || nights < 2 || free || size_.rooms < 2)
            return parts;
        const qint64 firstDay = checkIn / kDay;
        // Finds a moment for the next change after a given one, or -1 when no day is left. For a
        // check-in on day 3 and a check-out on day 6 the days are 4 and 5; after a change on day 5
        // there is none.
        const auto splitAt = [&](qint64 after) {
            // a day after `after`'s day and before the check-out day, 10:00 to 18:00
            const qint64 fromDay = after / kDay + 1;
            const qint64 lastDay = checkOut / kDay - 1;
            if (lastDay < fromDay)
                return qint64(-1);
            return offHandOver((fromDay + random_.below(lastDay - fromDay + 1)) * kDay + 10 * kHour + random_.below(8 * kHour));
        };
        if (random_.percent(8)) {
            // A second change is wanted in 15 of 100 such stays, but is dropped when the first one
            // leaves no day for it.
            int changes = random_.percent(15) ? 2 : 1;
            for (int c = 0; c < changes; ++c) {
                const qint64 at = splitAt(parts.back().from);
                if (at < 0)
                    break;
                // The reference holds only until the `push_back` below, which may move the
                // vector's elements; the old part is therefore completed before the new one is
                // added.
                Segment &last = parts.back();
                // On the second change the guest goes back to the first room in about 30 of 100
                // cases, else to a random room other than the present one.
                const int to = c == 1 && random_.percent(30) ? parts.front().room : otherRoom(last.room);
                // The old part ends at the second the new one begins, so the parts cover the stay
                // without a gap, and the new part takes over the check-out.
                last.to = at;
                last.flag = kRoomChange;
                last.movedTo = roomName(to);
                last.closedBy = onDutyAt(someTerminal(), at);
                parts.push_back({to, at, checkOut, priceOf(to), none, none, QString()});
            }
        } else if (random_.percent(3)) {
            // Noon of a day after the check-in day and before the check-out day. Noon is not a
            // time of hand-over, so the moment needs no shifting.
            const qint64 at = (firstDay + 1 + random_.below(nights - 1)) * kDay + 12 * kHour;
            Segment &first = parts.back();
            first.to = at;
            first.flag = kNewPriceExtension;
            first.closedBy = onDutyAt(someTerminal(), at);
            // The guest keeps the room and pays 20 yuan a night less from here on. The flag on the
            // closed part differs from a room change, so no row of room changes follows.
            parts.push_back({room, at, checkOut, first.dailyPrice - 20 * kYuan, none, none, QString()});
        }
        return parts;
    }

    // Finds the first part not yet over at the moment; the parts have to be in time order. A
    // moment at or after the last end gives the last room.
    static int roomAt(const std::vector<Segment> &parts, qint64 at)
    {
        for (const Segment &s : parts) {
            if (at < s.to)
                return s.room;
        }
        return parts.back().room;
    }

    // Counts calendar days, whatever the hours. A stay from day 3 to day 6 that changes on day 5
    // has 2 and 1 nights, together the 3 of the whole stay. The floor of 1 charges a part that
    // begins and ends on the same day.
    static qint64 nightsOf(const Segment &s) { return std::max<qint64>(1, s.to / kDay - s.from / kDay); }

    // A stay by the day of `nights` nights, or, with `hours`, an hourly stay (记价方式 "0", the
    // hours counted as its days) that ends before the end.
    bool stay(int room, qint64 checkIn, int nights, qint64 checkOut, int hours = 0)
    {
        // Also the source of the running number in the guest's name, so it goes up first.
        ++summary_.stays;
        const bool hourly = hours > 0;
        summary_.hourlyStays += hourly ? 1 : 0;
        // Decides which of two ways the stay goes: open rows for a guest still in the room, or a
        // history row with a check-out and, for nearly all, a settlement.
        const bool inHouse = checkOut >= endSecs_;
        const qint64 until = inHouse ? endSecs_ : checkOut;  // what happens during the stay happens before this
        // About 5 stays in 1000 cost nothing: price 0 and no charge lines. Hourly stays are not
        // free, and no draw is made for them.
        const bool free = !hourly && random_.below(1000) < 5;
        const QString guest = guestNumber(checkIn);
        const QString name = QStringLiteral("客人%1").arg(summary_.stays);
        // An hourly stay has one part at the hourly price; a stay by the day may be cut into
        // several by `segments()`.
        const std::vector<Segment> spells =
            hourly ? std::vector<Segment>{{room, checkIn, checkOut, hourlyPriceOf(room), QString(), QString(), QString()}}
                   : segments(room, checkIn, nights, checkOut, inHouse, free);
        // What the price is multiplied by: the hours of an hourly stay, else the nights of the
        // part.
        const auto unitsOf = [&](const Segment &s) { return hourly ? qint64(hours) : nightsOf(s); };
        // A moment of the stay for what happens during it, never past `until` (a check-in in the
        // last minute before the end leaves no minute after it).
        const auto during = [&] { return between(std::min(checkIn + 60, until - 1), until); };
        // The room the guest leaves from. The charges, the settlement and the night postings name
        // this one, while the deposit at check-in names the first.
        const int finalRoom = spells.back().room;
        const QString first = roomName(room);

        // Check-in with its deposit.
        const int inAt = someTerminal();
        const QString clerk = onDutyAt(inAt, checkIn);
        const qint64 booked = hourly ? hourlyPriceOf(room) * hours : priceOf(room) * nights;
        // Rounded up to a full 100 yuan, with 100 yuan more for extras. A booking of 576 yuan
        // gives (57600 + 9900) / 10000 = 6, plus 1, so 700 yuan; one of exactly 600 yuan also
        // gives 700.
        qint64 deposit = ((booked + 99 * kYuan) / (100 * kYuan) + 1) * 100 * kYuan;
        const bool byCard = random_.percent(20);
        // Cash and card are followed apart, because the settlement gives each part back the way it
        // came; `deposit` is the sum of both.
        qint64 cashDeposit = byCard ? 0 : deposit;
        qint64 taken = deposit;  // csyfk: every deposit taken, refunds not counted
        const qint64 cardDeposit = byCard ? deposit : 0;
        // The deposit row is written whichever way the guest pays. The cash journal gets a row
        // only for cash, the card journal only for a card.
        bool ok = deposits_.add({guest, name, first, money(deposit), clock_.at(checkIn), clerk, QStringLiteral("入住押金")});
        // The time must be the same as in the deposit row above, as `tieCardDeposits()` finds the
        // pair by guest and time.
        if (byCard)
            ok = ok && cards_.add({guest, name, first, money(deposit), clock_.at(checkIn), clerk, QStringLiteral("押金")});
        else
            ok = ok && move(inAt, checkIn, guest, name, first, deposit, std::nullopt);

        // A cash top-up, a refund, sundry lines.
        if (random_.percent(10)) {
            // A top-up is made in cash even when the first deposit was by card, so a guest can
            // have deposits of both kinds. It comes to 100 to 500 yuan.
            const qint64 at = during();
            const int z = someTerminal();
            const QString r = roomName(roomAt(spells, at));
            const qint64 amount = (1 + random_.below(5)) * 100 * kYuan;
            deposit += amount;
            cashDeposit += amount;
            taken += amount;
            ok = ok && deposits_.add({guest, name, r, money(amount), clock_.at(at), onDutyAt(z, at), QStringLiteral("补加押金")})
              && move(z, at, guest, name, r, amount, std::nullopt);
        }
        // Refunds come out of the cash part. The threshold of 200 yuan leaves at least 100 yuan of
        // it, so `cashDeposit` stays positive.
        if (cashDeposit >= 200 * kYuan && random_.percent(4)) {
            const qint64 at = during();
            const int z = someTerminal();
            const QString r = roomName(roomAt(spells, at));
            const qint64 amount = 100 * kYuan;
            // `taken` is left alone here: it records what was received, so after a refund it
            // exceeds the deposit held.
            deposit -= amount;
            cashDeposit -= amount;
            ok = ok && deposits_.add({guest, name, r, money(-amount), clock_.at(at), onDutyAt(z, at), QStringLiteral("退返押金")})
              && move(z, at, guest, name, r, -amount, std::nullopt);
        }
        // The charge lines: sundries, telephone and dining postings, each in the room the guest is
        // in then; their sums are the guest's other charges.
        qint64 sundry = 0;
        // Up to four lines for a stay by the day, at most one for an hourly stay and none for a
        // free one.
        const int lines = free ? 0 : hourly ? random_.pick({70, 30}) : random_.pick({30, 30, 20, 12, 8});
        for (int i = 0; i < lines; ++i) {
            const qint64 at = during();
            const qint64 amount = (10 + random_.below(290)) * kYuan;
            // The sum grows with the lines, so that the guest's row in 附加费用表 equals the detail
            // rows behind it.
            sundry += amount;
            // Two values in this list take a draw: the item and the terminal. A braced list is
            // evaluated from left to right, which fixes the order of the two; exchanging them
            // would change the rows for a seed.
            ok = ok && sundries_.add({guest, name, roomName(roomAt(spells, at)), kSundryItems.at(random_.below(kSundryItems.size())),
                                      money(amount), onDutyAt(someTerminal(), at), clock_.at(at)});
        }
        // Writes `count` lines of `least` to `least + spread - 1` yuan, some with half a yuan
        // more, and returns their sum. A failed insert shows in the captured `ok`, not in the
        // result.
        const auto postLines = [&](BulkInsert &into, int count, qint64 least, qint64 spread) {
            qint64 sum = 0;
            for (int i = 0; i < count; ++i) {
                const qint64 at = during();
                const qint64 amount = (least + random_.below(spread)) * kYuan + random_.below(2) * 50;
                sum += amount;
                ok = ok && into.add({guest, roomName(roomAt(spells, at)), money(amount), clock_.at(at), onDutyAt(someTerminal(), at)});
            }
            return sum;
        };
        // Telephone lines run from 2 to 41 yuan and dining lines from 30 to 299, before the odd
        // half yuan. The lines are written in the course of the call, so the order of these two
        // statements is the order of the draws.
        const qint64 telephone = postLines(telephoneLines_, free ? 0 : hourly ? random_.pick({80, 20}) : random_.pick({45, 30, 15, 10}), 2, 40);
        const qint64 dining = postLines(diningLines_, free ? 0 : hourly ? random_.pick({85, 15}) : random_.pick({50, 30, 12, 8}), 30, 270);

        // Room changes.
        for (size_t i = 0; i + 1 < spells.size(); ++i) {
            // An extension at a new price also splits the stay, but the guest does not move.
            if (spells[i].flag != kRoomChange)
                continue;
            const Segment &from = spells[i];
            const Segment &to = spells[i + 1];
            // The change is dated at the end of the old part and signed by the clerk who closed
            // it, as the old part's history row is.
            ok = ok && roomChanges_.add({guest, name, QStringLiteral("散客"), roomName(from.room), roomName(to.room), typeName(from.room),
                                         typeName(to.room), money(from.dailyPrice), money(to.dailyPrice),
                                         from.closedBy, clock_.at(from.to)});
        }

        // A guest still in the room has no check-out, so nothing below applies. The companion is
        // drawn only for rooms with more than one bed; a single-bed room takes no draw.
        if (inHouse) {
            return ok
                && inHouseStay(finalRoom, guest, name, checkIn, nights, spells.back().dailyPrice, deposit, taken, clerk, telephone, dining,
                               sundry)
                && (bench_hotel::bedsOf(finalRoom) < 2 || !random_.percent(12) || companion(finalRoom, checkIn, nights));
        }
        // Rooms given up in a change count as left too. The later time wins, because stays are not
        // made in the order of their departures.
        for (const Segment &s : spells)
            lastLeft_[s.room] = std::max(lastLeft_.value(s.room, -1), s.to);

        // Check-out, and the settlement: mostly at once, some days later, a few never.
        const int outAt = someTerminal();
        const QString outClerk = onDutyAt(outAt, checkOut);
        // Of 1000 stays 975 settle within 15 minutes of leaving, 20 settle one to ten days later
        // at a terminal drawn anew, and 5 do not settle.
        const qint64 r = random_.below(1000);
        std::optional<qint64> settledAt;
        int payAt = outAt;
        if (r < 975) {
            settledAt = offHandOver(checkOut + random_.below(15 * 60));
        } else if (r < 995) {
            settledAt = offHandOver(checkOut + kDay + random_.below(9 * kDay));
            payAt = someTerminal();
        }
        // A settlement due after the end has not happened yet, so the stay counts as unsettled.
        if (settledAt && *settledAt >= endSecs_)
            settledAt.reset();
        const QString payClerk = settledAt ? onDutyAt(payAt, *settledAt) : QString();

        // The whole bill: the charge lines and each part at its own price. The dues in the history
        // rows add up to the room portion of it, except for a run-away.
        qint64 total = telephone + dining + sundry;
        for (const Segment &s : spells)
            total += s.dailyPrice * unitsOf(s);
        const QString last = roomName(finalRoom);
        // A few guests run away owing more than their deposit: settled as the desk settles a
        // run-away, the deposit counted as paid and shared over the stay rows, the rest written off.
        const bool runAway = settledAt && !free && detailRandom_.below(10000) < 5 && total > deposit;
        // The integer division leaves a few cents, which go to the last part: 700 yuan over three
        // parts are 233.33, 233.33 and 233.34, so the rows add up to the deposit exactly.
        const qint64 share = deposit / qint64(spells.size());
        for (const Segment &s : spells) {
            // Compares addresses, which works because the loop goes over references into `spells`.
            const bool isLast = &s == &spells.back();
            const qint64 due = !runAway ? s.dailyPrice * unitsOf(s) : isLast ? deposit - share * qint64(spells.size() - 1) : share;
            const QVariant settledTime = settledAt ? clock_.at(*settledAt) : kNull;
            // One history row for each part. The deposit stands on the last row alone, so that a
            // sum over the guest's rows counts it once. Earlier parts name the clerk who closed
            // them, the last one the clerk of the check-out; the settlement's time and clerk are
            // the same on all of them.
            ok = ok
              && history_.add({roomName(s.room), typeName(s.room), 1, clock_.at(s.from), clock_.at(s.to), hourly ? hours : nights,
                               unitsOf(s), guest, name, free ? 0 : 100, money(s.dailyPrice), money(due),
                               settledAt ? 1 : 0, clerk, isLast ? outClerk : s.closedBy, money(isLast ? deposit : 0),
                               hourly ? QStringLiteral("0") : QStringLiteral("1"), s.flag, s.movedTo, settledTime,
                               settledAt ? QVariant(payClerk) : kNull, runAway ? QVariant(stay_history::kRunAwayNote) : kNull});
        }
        // Night fees belong to stays by the day; an hourly stay is over before an audit could
        // reach it.
        if (!hourly)
            ok = ok && postFees(guest, finalRoom, spells, checkOut);
        // The guest has left but the bill is open: charges not closed, 离开 still 0 and the deposit
        // kept. No cash moves, so the deposit remains in the terminal's sums.
        if (!settledAt) {
            ++summary_.unsettledStays;
            return ok && charges_.add({last, guest, money(telephone), money(dining), money(sundry), 0, kNull, kNull})
                && guests_.add(QVariantList{guest, name, clock_.at(checkIn), clerk, QStringLiteral("散客"), QStringLiteral("散客"), kNull,
                                money(deposit), 0, money(0), money(taken), kNull, kNull, kNull, kNull, kNull, kNull, last, salespersonOf(),
                                kNull} + guestDetails());
        }
        ++summary_.settledStays;

        // The settlement: the deposit back the way it came, the bill paid.
        const qint64 at = *settledAt;
        // One time text for all rows of the settlement, so that they can be matched by it.
        const QVariant when = clock_.at(at);
        if (runAway) {
            // The cash deposit kept as takings, a card deposit charged as the card's payment.
            if (cashDeposit != 0)
                ok = ok && move(payAt, at, guest, name, last, -cashDeposit, cashDeposit);
            // The negative row cancels the card deposit and the positive one books the same amount
            // as a payment, so the guest's card rows add up to what was really charged.
            if (cardDeposit != 0)
                ok = ok && cards_.add({guest, name, first, money(-cardDeposit), when, payClerk, QStringLiteral("押金")})
                  && cards_.add({guest, name, first, money(cardDeposit), when, payClerk, QStringLiteral("结帐")});
            // The reason on the blacklisted account is the run-away note followed by the amount
            // still owed.
            const QString reason = stay_history::kRunAwayNote + Money::fromCents(total - deposit).toShortText();
            // The total, the deposit and the loss go to `jd_krtz`. The charges are closed at their
            // full sums, while the account shows only the deposit as paid.
            return ok
                && runAways_.add({guest, name, last, money(total), money(deposit), money(total - deposit), when, payClerk})
                && charges_.add({last, guest, money(telephone), money(dining), money(sundry), 1, when, payClerk})
                && guests_.add(QVariantList{guest, name, clock_.at(checkIn), clerk, QStringLiteral("散客"), QStringLiteral("散客"), kNull,
                                            money(deposit), 1, money(deposit), money(taken), when, payClerk, kNull, kNull, kNull, kNull,
                                            last, salespersonOf(), kNull}
                                + guestDetails(1, reason));
        }
        // The deposit goes back in full and the bill is booked apart, instead of one movement for
        // the difference; deposits and takings are separate sums in the shift's account.
        if (cashDeposit != 0)
            ok = ok && move(payAt, at, guest, name, last, -cashDeposit, std::nullopt);
        // Names the first room, as the card row of the check-in did.
        if (cardDeposit != 0)
            ok = ok && cards_.add({guest, name, first, money(-cardDeposit), when, payClerk, QStringLiteral("押金")});
        // The weights add up to 100: with a sign share of 10 they are 55 cash, 25 card, 10 signed,
        // 7 combined and 3 stored-value card. Cash gives way to the sign share, which must
        // therefore not exceed 65. A free stay is settled as cash of 0 without a draw.
        const int kind = free ? 0 : random_.pick({90 - 25 - credit_.signShare, 25, credit_.signShare, 7, 3});
        qint64 cash = 0, card = 0, signed_ = 0;
        int payment = 1;
        switch (kind) {
        case 0: cash = total; payment = 1; break;
        case 1: card = total; payment = 5; break;
        case 2: signed_ = total; payment = 2; break;
        case 4: payment = 6; break;  // a stored-value card: paid outside the desk's journals
        // Position 3, the combined payment. Card and signature are rounded down and cash takes the
        // rest: of 1001 cents 500 go on the card, 200 are signed and 301 are paid in cash.
        default:
            card = total / 2;
            signed_ = total / 5;
            cash = total - card - signed_;
            payment = 7;
            break;
        }
        // A cash settlement has its journal row even when the amount is 0, as for a free stay; the
        // other kinds have one only when some cash was paid.
        if (kind == 0 || cash != 0)
            ok = ok && move(payAt, at, guest, name, last, std::nullopt, cash);
        if (card != 0)
            ok = ok && cards_.add({guest, name, last, money(card), when, payClerk, QStringLiteral("结帐")});
        const bool combined = payment == 7;
        // Stays NULL unless `signBill()` below draws a unit and names it here, so the account
        // names a unit exactly when something was signed.
        QVariant unit = kNull;
        if (signed_ != 0)
            ok = ok && signBill(guest, last, name, signed_, at, combined, unit);
        // The four amounts by way of payment are filled for a combined payment alone. For the
        // others the kind of payment and the total say it all.
        return ok && charges_.add({last, guest, money(telephone), money(dining), money(sundry), 1, when, payClerk})
            && guests_.add(QVariantList{guest, name, clock_.at(checkIn), clerk, QStringLiteral("散客"), QStringLiteral("散客"), payment, money(deposit), 1,
                            money(total), money(taken), when, payClerk, combined ? money(cash) : kNull, combined ? money(0) : kNull,
                            combined ? money(signed_) : kNull, combined ? money(card) : kNull, last, salespersonOf(), unit} + guestDetails());
    }

    // A guest account's nationality, travel agency with the party's size, reservation flag,
    // blacklisting and its reason.
    QVariantList guestDetails(int blacklisted = 0, const QVariant &reason = kNull)
    {
        // Nine weights for eight countries: the ninth position, 3 in 100, lies past the list and
        // leaves the nationality empty.
        const int country = detailRandom_.pick({80, 4, 4, 3, 2, 2, 1, 1, 3});
        const QVariant gb = country < kCountries.size() ? QVariant(kCountries.at(country)) : QVariant(QStringLiteral(""));
        const bool agency = detailRandom_.percent(12);
        const QVariant lxs = agency ? QVariant(QStringLiteral("旅行社%1").arg(1 + detailRandom_.below(kTravelAgencies), 2, 10, QLatin1Char('0')))
                                    : kNull;
        // NULL for one guest in ten; else 1 to 20 persons with a travel agency and 0 to 2 without.
        const QVariant persons = detailRandom_.percent(10) ? kNull : QVariant(agency ? 1 + detailRandom_.below(20) : detailRandom_.below(3));
        const QString booked = detailRandom_.percent(30) ? QStringLiteral("1") : QStringLiteral("0");
        // In the order of the last six columns of the guests' INSERT. The callers append this list
        // to their 20 values.
        return {gb, lxs, persons, booked, blacklisted, reason};
    }

    // A few check-ins a day cancelled soon after: the log row, the account left registered (离开 3)
    // with nothing on it, its stay and deposit gone.
    bool cancellations()
    {
        // The end's own day is included in the loop; the check against the end cuts it short.
        const qint64 days = endSecs_ / kDay;
        for (qint64 day = 0; day <= days; ++day) {
            // Up to four a day. The draws come from the details' stream, so the cancellations
            // leave the main stream's draws alone.
            const int count = int(detailRandom_.below(5));
            for (int i = 0; i < count; ++i) {
                // Check-in between 10:00 and 22:00, cancelled one minute to about an hour later.
                const qint64 checkIn = offHandOver(day * kDay + 10 * kHour + detailRandom_.below(12 * kHour));
                const qint64 cancelled = checkIn + 60 + detailRandom_.below(kHour);
                if (cancelled >= endSecs_)
                    break;
                // The room is only named in the rows. It is not marked as let or left, so its
                // state at the end does not depend on this.
                const int room = int(detailRandom_.below(size_.rooms));
                const int z = int(detailRandom_.below(size_.terminals));
                const QString guest = guestNumber(checkIn);
                const QString name = QStringLiteral("取消客人%1").arg(cancellations_.written() + 1);
                const QString clerk = onDutyAt(z, cancelled);
                // The log names the clerk on duty at the cancelling, the account the one at
                // check-in; the two differ when a shift ended in between. No cash movement is
                // made, so the terminal's sums need no correction.
                if (!cancellations_.add({guest, QStringLiteral("散客"), name, roomName(room), kNull, clock_.at(checkIn), clock_.at(cancelled),
                                         QStringLiteral("客人改变行程"), clerk})
                    || !guests_.add(QVariantList{guest, name, clock_.at(checkIn), onDutyAt(z, checkIn), QStringLiteral("散客"),
                                                 QStringLiteral("散客"), kNull, money(0), 3, money(0), money(0), kNull, kNull, kNull, kNull,
                                                 kNull, kNull, roomName(room), salespersonOf(), kNull}
                                    + guestDetails()))
                    return false;
            }
        }
        return true;
    }

    // A few lines a day in the income and expense book, approved by finance.
    bool incomeBook()
    {
        // The book stands apart from the cash journal: its amounts do not go through `move()` and
        // do not enter the shifts' sums.
        const qint64 days = endSecs_ / kDay;
        for (qint64 day = 0; day <= days; ++day) {
            // Up to three lines a day, between 09:00 and 18:00.
            const int count = int(detailRandom_.below(4));
            for (int i = 0; i < count; ++i) {
                const qint64 at = offHandOver(day * kDay + 9 * kHour + detailRandom_.below(9 * kHour));
                if (at >= endSecs_)
                    break;
                const bool income = detailRandom_.percent(40);
                const QStringList &items = income ? kIncomeItems : kExpenseItems;
                // From 20 to 2019 yuan, half of the lines with 50 cents more. The amount is
                // positive for income and expense alike; the first column tells them apart.
                const qint64 amount = (20 + detailRandom_.below(2000)) * kYuan + detailRandom_.below(2) * 50;
                if (!bookLines_.add({income ? QStringLiteral("收入") : QStringLiteral("支出"), items.at(detailRandom_.below(items.size())),
                                     money(amount), clock_.at(at), onDutyAt(int(detailRandom_.below(size_.terminals)), at), kFinance,
                                     QStringLiteral("")}))
                    return false;
            }
        }
        return true;
    }

    // Both names count from 1: unit 0 is 协议单位1 and salesperson 0 is Y001.
    static QString unitName(int unit) { return QStringLiteral("协议单位%1").arg(unit + 1); }
    static QString salespersonNumber(int which) { return QStringLiteral("Y%1").arg(which + 1, 3, 10, QLatin1Char('0')); }

    // The salesperson a new guest is credited to: none ('无') for most, the first few far more
    // often than the others.
    QVariant salespersonOf()
    {
        // Without salespersons the column is NULL and no draw is made. With them, a guest credited
        // to nobody gets the text 无 instead.
        if (credit_.salespersons == 0)
            return kNull;
        if (!creditRandom_.percent(credit_.creditedGuests))
            return QStringLiteral("无");
        // Squaring a number below 1 pulls it towards 0. With 10 salespersons a draw of 0.5 gives
        // 2.5 and so the third; the first gets about 32 of 100 credited guests. As `u` stays below
        // 1, the position stays below the count.
        const double u = double(creditRandom_.below(1000000)) / 1e6;
        return salespersonNumber(int(u * u * credit_.salespersons));
    }

    // A sign bill made at settlement, with its debit line; the bill itself is written by accounts().
    // A sign bill charged to a unit drawn now; the guest account names that unit (`unitOfGuest`).
    bool signBill(const QString &guest, const QString &room, const QString &signer, qint64 amount, qint64 at, bool combined,
                  QVariant &unitOfGuest)
    {
        // Drawn from the main stream, though the payments of the units come from the credit
        // stream.
        const int unit = int(random_.below(credit_.units));
        unitOfGuest = unitName(unit);
        // Kept in memory and not written yet, because whether and when the bill is paid is settled
        // by `payments()` later.
        bills_.push_back({guest, room, unit, signer, amount, at, std::nullopt, QString(), QString()});
        const QString charges = QStringLiteral("前台费用");
        // The debit line is final and can go in at once. Its text names the room, except for a
        // combined payment.
        return ledgerLines_.add({unitName(unit), clock_.at(at), combined ? charges : charges + room, money(amount), kNull});
    }

    // Months counted from year 0: year * 12 + month - 1.
    int monthOf(qint64 secs) const
    {
        // A running number makes months easy to compare and step through: March 2024 is 2024 * 12
        // + 2 = 24290.
        const QDate day = first_.date().addDays(secs / kDay);
        return day.year() * 12 + day.month() - 1;
    }
    // The way back: 24290 / 12 is 2024 and 24290 % 12 + 1 is 3. The result is negative for the
    // month the history begins in, unless it begins on the 1st; `payments()` asks only for later
    // months.
    qint64 monthStart(int month) const { return first_.date().daysTo(QDate(month / 12, month % 12 + 1, 1)) * kDay; }
    static QString monthText(int month) { return QStringLiteral("%1-%2").arg(month / 12).arg(month % 12 + 1, 2, 10, QLatin1Char('0')); }

    bool accounts()
    {
        // Payments must be settled before the bills are written below, as they fill in who paid
        // and when. Without accounts the bills are still written, all of them open.
        if (credit_.accounts && !payments())
            return false;
        for (const SignBill &b : bills_) {
            const bool paid = b.paidAt.has_value();
            // The four values about the payment go together: filled for a paid bill, and 0 or NULL
            // for an open one.
            if (!signBills_.add({b.guest, b.room, unitName(b.unit), b.signer, money(b.amount), paid ? 1 : 0, clock_.at(b.at),
                                 paid ? QVariant(b.payer) : kNull, paid ? clock_.at(*b.paidAt) : kNull,
                                 paid ? QVariant(b.paidBy) : kNull}))
                return false;
            summary_.settledSignBills += paid ? 1 : 0;
        }
        return true;
    }

    // The units kept; each pays, in most months, every bill of the months before, at a terminal;
    // the ledger's months from the history's first, opened at 0, to the end's, the current one.
    bool payments()
    {
        const int units = credit_.units;
        // The months run from the one the history begins in to the one it ends in, both included,
        // even when they are cut short.
        const int firstMonth = monthOf(0);
        const int lastMonth = monthOf(endSecs_);
        const int months = lastMonth - firstMonth + 1;
        if (!bench::insertRows(t_, QStringLiteral("INSERT INTO 签单部门表 (部门名称, 简称, 负责人, 说明)"), 4, units, [](int u) {
                return QVariantList{unitName(u), QStringLiteral("XYDW%1").arg(u + 1), QStringLiteral("负责人%1").arg(u + 1), QString()};
            }))
            return false;
        summary_.units = units;
        // Positions in `bills_`, not copies: the payment is noted in the bill itself, which
        // `accounts()` writes afterwards.
        std::vector<std::vector<size_t>> byUnit(static_cast<size_t>(units));
        for (size_t i = 0; i < bills_.size(); ++i)
            byUnit[size_t(bills_[i].unit)].push_back(i);
        // One cell for each unit and month, the months of a unit side by side. With 3 months, the
        // second month of unit 2 is cell 2 * 3 + 1 = 7.
        std::vector<qint64> debits(size_t(units) * size_t(months), 0), credits(debits.size(), 0);
        const auto cell = [&](int unit, int month) { return size_t(unit) * size_t(months) + size_t(month - firstMonth); };
        bool ok = true;
        for (int u = 0; u < units && ok; ++u) {
            std::vector<size_t> &bills = byUnit[size_t(u)];
            // Bills arise in the order of the check-ins, but are paid in the order of their dates.
            // The sorting lets `next` below run through them once.
            std::sort(bills.begin(), bills.end(), [&](size_t a, size_t b) { return bills_[a].at < bills_[b].at; });
            for (size_t i : bills)
                debits[cell(u, monthOf(bills_[i].at))] += bills_[i].amount;
            // The first bill not yet paid. It keeps its place from month to month, so a bill is
            // paid once and a skipped month is caught up by the next payment.
            size_t next = 0;
            // Starts with the second month, since a payment covers bills of earlier months and the
            // first has none.
            for (int m = firstMonth + 1; m <= lastMonth && ok; ++m) {
                const qint64 start = monthStart(m);
                // Some time from 09:00 to 17:00 on the 5th to the 24th of the month.
                const qint64 at = offHandOver(start + (4 + creditRandom_.below(20)) * kDay + 9 * kHour + creditRandom_.below(8 * kHour));
                // One month in five is skipped, and a payment that would fall after the end has
                // not happened yet. The bills then stay open.
                if (at >= endSecs_ || !creditRandom_.percent(80))
                    continue;
                const int z = int(creditRandom_.below(size_.terminals));
                qint64 sum = 0;
                // Bills of the paying month itself are left for a later payment, even if they are
                // older than the payment.
                for (; next < bills.size() && bills_[bills[next]].at < start; ++next) {
                    SignBill &b = bills_[bills[next]];
                    b.paidAt = at;
                    b.payer = QStringLiteral("经办人%1").arg(u + 1);
                    b.paidBy = onDutyAt(z, at);
                    sum += b.amount;
                }
                // Nothing was owed, so neither a movement nor a ledger line is made.
                if (sum == 0)
                    continue;
                credits[cell(u, m)] += sum;
                ++summary_.unitPayments;
                // The payment is takings at the terminal under the journal's number for signed
                // bills, with the unit in place of the guest and no room. It goes through `move()`
                // into the terminal's cash, which is why `shifts()` has to come after this.
                ok = move(z, at, cash_journal::kSignedBillsGuest, unitName(u), QString(), std::nullopt, sum)
                  && ledgerLines_.add({unitName(u), clock_.at(at), QStringLiteral("收款"), kNull, money(sum)});
            }
            qint64 opening = 0;
            for (int m = firstMonth; m <= lastMonth && ok; ++m) {
                // The current month is not closed: its row holds the opening balance, and the
                // other sums stay NULL.
                if (m == lastMonth) {
                    ok = ledgerMonths_.add({unitName(u), money(opening), kNull, kNull, kNull, monthText(m)});
                    break;
                }
                // Debt shows as a negative balance. Opened at 0 with 500 yuan signed, a month
                // closes at -500; with 500 paid and 200 signed in the next, that one closes at
                // -200.
                const qint64 closing = opening - debits[cell(u, m)] + credits[cell(u, m)];
                ok = ledgerMonths_.add({unitName(u), money(opening), money(debits[cell(u, m)]), money(credits[cell(u, m)]), money(closing),
                                        monthText(m)});
                opening = closing;
            }
        }
        // Stored in the summary and in `jd_gzqb` alike, and equal to the month of the last ledger
        // row of each unit.
        summary_.currentMonth = monthText(lastMonth);
        return ok && t_.execute(QStringLiteral("INSERT INTO jd_gzqb (bqyf) VALUES (?)"), {summary_.currentMonth});
    }

    bool salespersons()
    {
        summary_.salespersons = credit_.salespersons;
        // No salespersons is a valid setting and counts as success.
        return credit_.salespersons == 0
            || bench::insertRows(t_, QStringLiteral("INSERT INTO 业务员表 (业务员编号, 业务员姓名)"), 2, credit_.salespersons, [](int k) {
                   return QVariantList{salespersonNumber(k), QStringLiteral("业务员%1").arg(k + 1, 2, 10, QLatin1Char('0'))};
               });
    }

    // The shifts of each terminal in time order: money handed down, write-offs, cash drops and
    // hand-ups, the hand-over at the shift's end; the cash account where the shift under way is.
    bool shifts()
    {
        // Number of the shift in which the history ends; the one that `u_zbyb` describes.
        const qint64 lastShift = endSecs_ / kShift;
        bool ok = true;
        for (int z = 0; z < size_.terminals && ok; ++z) {
            std::vector<Cash> &cash = cash_[z];
            // Stays and unit payments added their cash in the order they were made; adding up
            // shift by shift needs it by time.
            std::sort(cash.begin(), cash.end(), [](const Cash &a, const Cash &b) { return a.at < b.at; });
            size_t next = 0;
            // The account in cents, as pairs of deposits (yf) and takings (yy): `j` what the shift
            // took over, `q` its own movements, `sj` what it handed up, `xf` what was handed down
            // to it. What lies in the drawer is j + q + xf - sj.
            qint64 jyf = 0, jyy = 0, qyf = 0, qyy = 0, sjyf = 0, sjyy = 0, xfyf = 0, xfyy = 0;
            const QString terminal = terminalName(z);
            // Adds the movements before `at` to the shift's sums and remembers where it stopped.
            // It cannot go back, so within a shift the events that need the sums must come in
            // rising time: money handed down, the cash drop, the hand-up, the hand-over.
            const auto upTo = [&](qint64 at) {
                for (; next < cash.size() && cash[next].at < at; ++next) {
                    qyf += cash[next].deposits;
                    qyy += cash[next].takings;
                }
            };
            const auto transfer = [&](qint64 at, int kind, const QString &from, const QString &to, qint64 deposits, qint64 takings,
                                      const QString &note) {
                ++summary_.transfers;
                return transfers_.add({clock_.at(at), kind, from, to, money(deposits), money(takings), note, terminal});
            };
            // Start of the shift under way. It stays at the first midnight when the history has no
            // hand-over.
            qint64 jbsj = 0;
            for (qint64 s = 0; s <= lastShift && ok; ++s) {
                const qint64 start = s * kShift;
                // The last shift is cut off at the end; the conditions below use it to leave out
                // events that would come later.
                const qint64 end = std::min(start + kShift, endSecs_);
                const QString clerk = onDuty(z, s);
                qint64 corrections = 0;
                // The share is drawn before the time is checked, so the draw is taken even in a
                // shift too short for the event.
                if (random_.percent(3) && start + 900 < end) {
                    // Between 5 and 15 minutes after the shift's start, and so before the other
                    // events that need the sums.
                    const qint64 at = start + 300 + random_.below(600);
                    upTo(at);
                    xfyy += 500 * kYuan;
                    ok = ok && transfer(at, 2, clerk, kFinance, 0, 500 * kYuan, QString());
                }
                if (random_.percent(5)) {
                    const qint64 at = between(start + 1, end);
                    const qint64 amount = (10 + random_.below(190)) * kYuan * (random_.percent(70) ? -1 : 1);
                    // Collected for the hand-over, not added to the takings now. About 70 in 100
                    // corrections lower the cash.
                    corrections += amount;
                    ok = ok && writeOffs_.add({terminal, QStringLiteral("冲帐"), money(amount), clerk, clock_.at(at)});
                }
                if (random_.percent(20) && start + kShift - 1800 < end) {
                    const qint64 at = start + kShift - 1800;
                    upTo(at);
                    // Half of the takings in the drawer, rounded down to full 100 yuan: of 1230
                    // yuan, half is 615 and 600 are dropped. Little or negative cash gives no
                    // positive amount, and then there is no drop.
                    const qint64 amount = (jyy + qyy + xfyy - sjyy) / 2 / (100 * kYuan) * (100 * kYuan);
                    if (amount > 0) {
                        sjyy += amount;
                        ok = ok && transfer(at, 1, clerk, QString(), 0, amount, QStringLiteral("前台投款"));
                    }
                }
                if (random_.percent(5) && start + kShift - 900 < end) {
                    const qint64 at = start + kShift - 900;
                    upTo(at);
                    // Four fifths of what is left after a drop, rounded down likewise. After the
                    // drop of 600 from 1230 yuan, 630 remain, and four fifths of them, 504, become
                    // 500.
                    const qint64 amount = (jyy + qyy + xfyy - sjyy) * 4 / 5 / (100 * kYuan) * (100 * kYuan);
                    if (amount > 0) {
                        sjyy += amount;
                        ok = ok && transfer(at, 1, clerk, kFinance, 0, amount, QString());
                    }
                }
                if (start + kShift >= endSecs_)
                    break;  // the shift under way
                // By now the sums must hold the whole shift. Movements do not fall on the
                // hand-over itself, so it is clear which shift they belong to.
                const qint64 handOver = start + kShift;
                upTo(handOver);
                // The row states the drawer before the corrections, and its note gives their sum.
                // With 1000 yuan taken over, 500 of takings and a correction of -30, it says 1500,
                // while the next shift starts from 1470.
                ok = ok
                  && transfer(handOver, 0, clerk, onDuty(z, s + 1), jyf + qyf + xfyf - sjyf, jyy + qyy + xfyy - sjyy,
                              QStringLiteral("冲帐金额:%1元").arg(Money::fromCents(corrections).toShortText()));
                ++summary_.handOvers;
                // What remains becomes the opening of the next shift. The corrections enter here,
                // and on the takings alone.
                jyf += qyf + xfyf - sjyf;
                jyy += qyy + xfyy - sjyy + corrections;
                // The new shift starts its own sums at 0; the opening above has already absorbed
                // them.
                qyf = qyy = sjyf = sjyy = xfyf = xfyy = 0;
                jbsj = handOver;
            }
            // One second past the end, so that a movement at the very end is counted too.
            upTo(endSecs_ + 1);
            // The sums of the unfinished shift are stored one by one, not as a balance: the desk
            // goes on from here and hands the shift over later.
            ok = ok
              && t_.execute(QStringLiteral("INSERT INTO u_zbyb (zdh, zby, jbsj, jyf, jyy, qyf, qyy, sjyf, sjyy, xfyf, xfyy) "
                                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                           {terminal, onDuty(z, lastShift), clock_.at(jbsj), money(jyf), money(jyy), money(qyf), money(qyy),
                            money(sjyf), money(sjyy), money(xfyf), money(xfyy)})
              && t_.execute(QStringLiteral("INSERT INTO u_zdszb (zdh, zc, zby, state, zsjyf) VALUES (?, ?, ?, ?, 0)"),
                           {terminal, QStringLiteral("是"), onDuty(z, lastShift), QString()});
        }
        return ok;
    }

    // Writes what the bulk inserts still hold. An insert missing from this list would lose its
    // last rows without an error, and the counts taken in `run()` would be short.
    bool flushAll()
    {
        for (BulkInsert *insert : {&guests_, &stays_, &history_, &movements_, &deposits_, &cards_, &sundries_, &telephoneLines_,
                                   &diningLines_, &charges_,
                                   &roomChanges_, &signBills_, &writeOffs_, &transfers_, &postings_, &postingTotals_, &ledgerLines_,
                                   &ledgerMonths_, &cancellations_, &runAways_, &bookLines_}) {
            if (!insert->flush())
                return false;
        }
        return true;
    }

    Transaction &t_;
    const Size size_;
    const Credit credit_;
    // Stays, rooms, shifts and baskets. The streams are kept apart so that more or fewer draws in
    // one leave the others as they were.
    Random random_;
    Random creditRandom_;  // the accounts' and salespersons' draws, apart from the history's
    Random detailRandom_;  // the guests' details, run-aways, cancellations and the income book
    const QDateTime end_;
    const QDateTime first_;
    // Seconds from midnight of the first day to the end. It is computed from `first_` and so must
    // stay declared after it, as must `clock_`.
    const qint64 endSecs_;
    const Clock clock_;
    Summary summary_;
    // The last number given out on each day, under the day's text as it appears in the guest
    // number.
    QHash<QString, int> dayCounts_;
    QHash<int, int> occupied_;      // the stays in each room at the end
    QHash<int, qint64> lastLeft_;   // the latest departure from each room
    // Filled by `night()`, one entry for each room of the history, and read while the rooms are
    // inserted.
    std::vector<int> states_;
    BulkInsert guests_, stays_, history_, movements_, deposits_, cards_, sundries_, telephoneLines_, diningLines_, charges_,
        roomChanges_, signBills_, writeOffs_, transfers_, postings_, postingTotals_, ledgerLines_, ledgerMonths_, cancellations_,
        runAways_, bookLines_;
    // Added by `signBill()`, marked paid by `payments()` and written by `accounts()`. The payments
    // refer to the bills by position, so the order must not change in between.
    std::vector<SignBill> bills_;
    // One list for each terminal, added to by `move()` and sorted and used up by `shifts()`.
    std::vector<std::vector<Cash>> cash_;
    const int baskets_;
};

} // namespace

// Fills the database behind `t` and commits. On failure the transaction is rolled back, nothing is
// returned and `t.sqlerrtext` holds the cause. The cache object lives until the generator is done.
std::optional<Summary> generate(Transaction &t, const Settings &settings)
{
    const bench::LargePageCache cache(t);
    return Generator(t, settings).run();
}

Options parseOptions(const QStringList &arguments)
{
    Options o;
    o.common = bench::parseOptions(arguments, 7);
    // Reads the number after an option. A missing option, or one with nothing after it, gives the
    // fallback; text that is no number reads as 0 and is then caught by the limits where there are
    // any.
    const auto value = [&](const char *name, int fallback) {
        const qsizetype at = arguments.indexOf(QLatin1String(name));
        return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1).toInt() : fallback;
    };
    o.settings.seed = quint32(value("--seed", int(o.settings.seed)));
    // A history has at least 40 days: `--days 10` still makes 40.
    o.settings.size.days = std::max(40, value("--days", o.settings.size.days));
    // The default number of rooms is also the largest, as it is read here before being replaced.
    // At least two are needed for a guest to change rooms.
    o.settings.size.rooms = std::clamp(value("--rooms", o.settings.size.rooms), 2, o.settings.size.rooms);
    o.check = arguments.contains(QStringLiteral("--check"));
    o.fresh = arguments.contains(QStringLiteral("--fresh"));
    // The folder of the kept histories: the environment variable if set, else a folder beside the
    // program.
    o.folder = qEnvironmentVariable("HOTEL_BENCH_HISTORY");
    if (o.folder.isEmpty())
        o.folder = QCoreApplication::applicationDirPath() + QStringLiteral("/history");
    return o;
}

namespace {

// Raised whenever the generator writes other rows for the same settings, so that no history
// kept from before is taken for a new one.
constexpr int kGeneratorRevision = 6;

// A database with this table and a row in it holds a complete history.
const QString kMarkerTable = QStringLiteral("bench_history");

// The counts of the summary by name, for the marker row.
const std::pair<const char *, qint64 Summary::*> kCounts[] = {
    {"guests", &Summary::guests},
    {"charges", &Summary::charges},
    {"stays", &Summary::stays},
    {"inHouse", &Summary::inHouse},
    {"historyRows", &Summary::historyRows},
    {"settledStays", &Summary::settledStays},
    {"unsettledStays", &Summary::unsettledStays},
    {"hourlyStays", &Summary::hourlyStays},
    {"movements", &Summary::movements},
    {"deposits", &Summary::deposits},
    {"cardRows", &Summary::cardRows},
    {"sundries", &Summary::sundries},
    {"telephoneLines", &Summary::telephoneLines},
    {"diningLines", &Summary::diningLines},
    {"roomChanges", &Summary::roomChanges},
    {"signBills", &Summary::signBills},
    {"writeOffs", &Summary::writeOffs},
    {"transfers", &Summary::transfers},
    {"handOvers", &Summary::handOvers},
    {"postings", &Summary::postings},
    {"postingTotals", &Summary::postingTotals},
    {"sharedRooms", &Summary::sharedRooms},
    {"occupiedRooms", &Summary::occupiedRooms},
    {"dirtyRooms", &Summary::dirtyRooms},
    {"toCleanRooms", &Summary::toCleanRooms},
    {"basketRows", &Summary::basketRows},
    {"settledSignBills", &Summary::settledSignBills},
    {"ledgerLines", &Summary::ledgerLines},
    {"unitPayments", &Summary::unitPayments},
    {"ledgerMonths", &Summary::ledgerMonths},
    {"units", &Summary::units},
    {"salespersons", &Summary::salespersons},
    {"cancellations", &Summary::cancellations},
    {"runAways", &Summary::runAways},
    {"bookLines", &Summary::bookLines},
};

QString summaryText(const Summary &s)
{
    QJsonObject o;
    // JSON numbers are doubles, which hold whole numbers exactly up to 2^53, far above the counts
    // kept here.
    for (const auto &[name, member] : kCounts)
        o.insert(QLatin1String(name), double(s.*member));
    o.insert(QStringLiteral("first"), s.first.toString(Qt::ISODate));
    o.insert(QStringLiteral("end"), s.end.toString(Qt::ISODate));
    o.insert(QStringLiteral("terminals"), QJsonArray::fromStringList(s.terminals));
    o.insert(QStringLiteral("operators"), QJsonArray::fromStringList(s.operators));
    o.insert(QStringLiteral("currentMonth"), s.currentMonth);
    o.insert(QStringLiteral("seconds"), s.seconds);
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// The reverse of `summaryText()`. Text that is no JSON object gives nothing; a count missing from
// it reads as 0, so a count added to `kCounts` needs a new `kGeneratorRevision` to be filled in
// kept histories.
std::optional<Summary> summaryOf(const QString &text)
{
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject o = document.object();
    Summary s;
    for (const auto &[name, member] : kCounts)
        s.*member = qint64(o.value(QLatin1String(name)).toDouble());
    s.first = QDateTime::fromString(o.value(QStringLiteral("first")).toString(), Qt::ISODate);
    s.end = QDateTime::fromString(o.value(QStringLiteral("end")).toString(), Qt::ISODate);
    for (const QJsonValue &v : o.value(QStringLiteral("terminals")).toArray())
        s.terminals << v.toString();
    for (const QJsonValue &v : o.value(QStringLiteral("operators")).toArray())
        s.operators << v.toString();
    s.currentMonth = o.value(QStringLiteral("currentMonth")).toString();
    s.seconds = o.value(QStringLiteral("seconds")).toDouble();
    return s;
}

// The kept history's name: seed, rooms, days, a digest of the other settings and the
// generator's revision, and the schema version.
QString keptName(const Settings &settings, int version = schema::latestVersion())
{
    const Size &z = settings.size;
    const Credit &c = settings.credit;
    // A setting that changes the rows has to appear in this text or in the name itself. Left out
    // of both, two different histories would get the same name, and one would be reused for the
    // other.
    const QString all = QStringList{QString::number(kGeneratorRevision), QString::number(z.terminals), QString::number(z.vacantDaysMax),
                                    QString::number(z.hourlyShare), QString::number(z.inHouse), QString::number(c.units),
                                    QString::number(c.signShare), QString::number(c.accounts), QString::number(c.salespersons),
                                    QString::number(c.creditedGuests), settings.end.toString(Qt::ISODate),
                                    QString::number(settings.baskets)}
                            .join(QLatin1Char('|'));
    const QString digest =
        QString::fromLatin1(QCryptographicHash::hash(all.toUtf8(), QCryptographicHash::Sha1).toHex().left(8));
    // The name is a file name on SQLite and goes unquoted into statements on PostgreSQL, so it
    // keeps to lower-case letters, digits and underscores.
    return QStringLiteral("history_s%1_r%2_d%3_%4_v%5")
        .arg(settings.seed)
        .arg(z.rooms)
        .arg(z.days)
        .arg(digest)
        .arg(version);
}

// The summary of a complete history kept at `target`; none when there is none, or it is of
// another schema version than `version`, or its generation did not end.
std::optional<Summary> keptSummary(const ConnectionSpec &target, int version = schema::latestVersion())
{
    // Opening a missing SQLite file would create an empty one, so its existence is checked first.
    if (target.driver == QLatin1String("QSQLITE") && !QFile::exists(target.database))
        return std::nullopt;
    Transaction kept(QStringLiteral("kept_history"));
    if (!kept.connect(target))
        return std::nullopt;
    std::optional<Summary> summary;
    // The version is compared before the marker is read. If the marker table is missing, the query
    // fails and the history counts as incomplete.
    if (schema::installedVersion(kept) == version) {
        // The query lives in this block only, so it is gone before the connection is closed below.
        QSqlQuery query(kept.database());
        if (query.exec(QStringLiteral("SELECT summary FROM ") + kMarkerTable) && query.next())
            summary = summaryOf(query.value(0).toString());
    }
    kept.rollback();
    kept.disconnect();
    return summary;
}

// Generates the history into `kept` (an empty database) through db::sqlca(), and writes last
// the marker row that makes it complete; sqlca disconnected afterwards.
std::optional<Summary> generateKept(const bench::Backend &kept, const Settings &settings)
{
    std::optional<Summary> summary;
    QElapsedTimer built;
    built.start();
    const bool made = bench::connectAndGenerate(kept, QStringLiteral("generate the history"), [&](Transaction &t) {
        summary = generate(t, settings);
        return summary.has_value();
    });
    if (!made)
        return std::nullopt;
    // The time is measured here and stored with the summary, so a later run that reuses the
    // history can still report it.
    summary->seconds = double(built.elapsed()) / 1000;
    Transaction &sqlca = db::sqlca();
    // Created after the generator's commit, in a transaction of its own. If the run breaks off
    // before this commit there is no marker, and the next run generates again.
    const bool marked = sqlca.execute(QStringLiteral("CREATE TABLE %1 (summary TEXT)").arg(kMarkerTable))
                     && sqlca.execute(QStringLiteral("INSERT INTO %1 (summary) VALUES (?)").arg(kMarkerTable), {summaryText(*summary)})
                     && sqlca.commit();
    if (!marked)
        bench::sayFailure(kept.name, QStringLiteral("cannot mark the history complete"), sqlca.sqlerrtext);
    // The database must have no connection left: SQLite then folds its log into the file, and
    // PostgreSQL refuses to copy a database that is in use.
    sqlca.disconnect();
    return marked ? summary : std::nullopt;
}

// Removes the database and the files SQLite keeps beside it, since a log left behind would not
// belong to a new file of the same name. A file that is not there is no failure; what counts is
// that the database itself is gone.
bool removeSqliteFile(const QString &path)
{
    for (const QString &suffix : {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(path + suffix);
    return !QFile::exists(path);
}

// Whether the SQLite file alone is its database, to be copied or renamed as a file: the last of
// its connections to close folded its write-ahead log into it; a log still beside it (a
// connection open elsewhere) would be left behind.
bool wholeInItsFile(const QString &path)
{
    return !QFile::exists(path + QStringLiteral("-wal"));
}

// The target of the history of `settings` kept under schema version `version`.
ConnectionSpec keptTarget(const bench::Backend &backend, const Options &options, int version)
{
    ConnectionSpec target = backend.target;
    const QString name = keptName(options.settings, version);
    target.database = backend.target.driver == QLatin1String("QSQLITE") ? QDir(options.folder).absoluteFilePath(name + QStringLiteral(".db"))
                                                                        : name;
    return target;
}

// A history of the same settings kept under an earlier schema version is upgraded in place, as
// a hotel's database is, and renamed to the current version's name: a new schema version then
// costs its own statements, not a new generation. None when there is no such history or its
// upgrade failed (said; the failed version left nothing behind, so the old one stays usable).
std::optional<Summary> upgradeEarlier(const bench::Backend &backend, const Options &options)
{
    const bool sqlite = backend.target.driver == QLatin1String("QSQLITE");
    // From the newest earlier version down, so that the history found needs the fewest upgrade
    // steps. Incomplete ones are passed over.
    for (int version = schema::latestVersion() - 1; version >= 1; --version) {
        const ConnectionSpec old = keptTarget(backend, options, version);
        std::optional<Summary> summary = keptSummary(old, version);
        if (!summary)
            continue;
        bench::out() << backend.name << ": upgrading the history kept in " << old.database << " from schema version " << version
                     << Qt::endl;
        QElapsedTimer timer;
        timer.start();
        Transaction kept(QStringLiteral("kept_history"));
        QString error;
        const bool upgraded = kept.connect(old) && schema::upgrade(kept, &error);
        if (!upgraded)
            error += kept.sqlerrtext;
        // Closed before the renaming: PostgreSQL does not rename a database in use, and the SQLite
        // file is whole only after its last connection is gone.
        kept.disconnect();
        if (!upgraded) {
            bench::sayFailure(backend.name, QStringLiteral("cannot upgrade the kept history"), error);
            return std::nullopt;
        }
        // An incomplete history of the current version in the way is given up.
        const ConnectionSpec now = keptTarget(backend, options, schema::latestVersion());
        // `QFile::rename` does not replace an existing file, so the place is cleared first. The
        // check of the log comes before both, so that nothing is removed when the old history
        // cannot be moved.
        const bool renamed =
            sqlite ? wholeInItsFile(old.database) && removeSqliteFile(now.database) && QFile::rename(old.database, now.database)
                   : test_server::runOnServer(old, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(now.database), &error)
                         && test_server::runOnServer(old, QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(old.database, now.database), &error);
        if (!renamed) {
            bench::sayFailure(backend.name, QStringLiteral("cannot rename the upgraded history to ") + now.database, error);
            return std::nullopt;
        }
        bench::out() << backend.name << ": upgraded in " << QString::number(double(timer.elapsed()) / 1000, 'f', 1) << " s" << Qt::endl;
        // The summary read before the upgrade still holds, its seconds being those of the original
        // generation.
        return summary;
    }
    return std::nullopt;
}

} // namespace

void runBackends(const bench::Workspace &work, const Options &options, const std::function<void(const bench::Backend &)> &run)
{
    bench::runKeptBackends(work, options.common.only, options.folder, run);
}

void runReadingBench(const QStringList &arguments, const QString &what, const QString &ratio,
                     const std::function<void(const bench::Backend &, const Options &)> &run)
{
    Options options = parseOptions(arguments);
    // Makes `generateOn()` connect to the kept history itself and save the copying. What `run`
    // does must therefore not write, or later benches would find a changed history.
    options.readOnly = true;
    const bench::Workspace work;
    bench::out() << what << " on " << options.settings.size.days << " days of front-desk history, " << options.settings.size.rooms
                 << " rooms, seed " << options.settings.seed << "; medians of " << options.common.rounds
                 << " interleaved rounds, the ratio " << ratio << Qt::endl;
    runBackends(work, options, [&](const bench::Backend &backend) { run(backend, options); });
}

// On success `db::sqlca()` is connected to the history, or to a copy the bench may change; on
// failure the cause has been reported and nothing is returned. `describe` is called as soon as the
// history stands, before copying and connecting, with the seconds its generation took.
std::optional<Summary> generateOn(const bench::Backend &backend, const Options &options,
                                  const std::function<void(const Summary &, double seconds)> &describe)
{
    const QString name = keptName(options.settings);
    const bool sqlite = backend.target.driver == QLatin1String("QSQLITE");
    // A second backend that differs in its target alone: the history goes under its own name,
    // while `backend.target` stays free for the working copy.
    bench::Backend kept = backend;
    kept.target.database = sqlite ? QDir(options.folder).absoluteFilePath(name + QStringLiteral(".db")) : name;
    QDir().mkpath(options.folder);

    // `--fresh` skips both the kept history and the upgrade of an earlier one; the old database is
    // then removed below.
    std::optional<Summary> summary = options.fresh ? std::nullopt : keptSummary(kept.target);
    if (!summary && !options.fresh)
        summary = upgradeEarlier(backend, options);
    if (summary) {
        bench::out() << backend.name << ": the history kept in " << kept.target.database << " is reused (--fresh makes a new one)"
                     << Qt::endl;
    } else {
        // An incomplete history under this name is cleared away too. On PostgreSQL the empty
        // database has to be created, whereas SQLite makes its file on connecting.
        const bool cleared = sqlite ? removeSqliteFile(kept.target.database)
                                    : test_server::runOnServer(kept.target, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name))
                                          && test_server::runOnServer(kept.target, QStringLiteral("CREATE DATABASE %1").arg(name));
        if (!cleared) {
            bench::sayFailure(backend.name, QStringLiteral("cannot make the database ") + kept.target.database);
            return std::nullopt;
        }
        summary = generateKept(kept, options.settings);
        if (!summary)
            return std::nullopt;
        bench::out() << backend.name << ": the history is kept in " << kept.target.database << Qt::endl;
    }
    describe(*summary, summary->seconds);

    // The bench works on the kept history itself when it only reads, else on a copy of it.
    ConnectionSpec target = kept.target;
    if (!options.readOnly) {
        target = backend.target;
        QString error;
        // Here too the target is removed first, as `QFile::copy` does not overwrite. On PostgreSQL
        // the kept history serves as the template of the new database, which needs it to be free
        // of connections.
        const bool copied =
            sqlite ? wholeInItsFile(kept.target.database) && removeSqliteFile(target.database)
                         && QFile::copy(kept.target.database, target.database)
                   : test_server::runOnServer(target, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(target.database), &error)
                         && test_server::runOnServer(
                             target, QStringLiteral("CREATE DATABASE %1 TEMPLATE %2 STRATEGY FILE_COPY").arg(target.database, name), &error);
        if (!copied) {
            bench::sayFailure(backend.name, QStringLiteral("cannot copy the kept history"), error);
            return std::nullopt;
        }
    }
    Transaction &sqlca = db::sqlca();
    if (!sqlca.connect(target)) {
        bench::sayFailure(backend.name, QStringLiteral("cannot connect"), sqlca.sqlerrtext);
        return std::nullopt;
    }
    // Checks the books on the database the bench is about to use. Violations are printed, but the
    // bench goes on and still gets its summary.
    if (options.check) {
        const auto violations = invariants::check(db::sqlca());
        bench::out() << backend.name << ": books "
                     << (violations.isEmpty() ? QStringLiteral("balance") : QStringLiteral("broken:\n") + invariants::describe(violations))
                     << Qt::endl;
    }
    return summary;
}

} // namespace shift_history
