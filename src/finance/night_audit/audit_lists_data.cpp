/*
 * Defines the night audit's check-in and check-out lists, fills them for a time range, and turns a
 * chosen row into the pick that a correction starts from. Each SELECT and its definition name the
 * same columns in the same order, so a column added to one belongs at the same place in the other.
 * The rest serves the audit itself: the rule for which settled charges may change, the audit mark
 * of a room, the search for rooms in a wrong state and the emptying of the check-in baskets.
 */
#include "finance/night_audit/audit_lists_data.h"

#include "hotel/stay_history.h"
#include "platform/dialect.h"
#include "platform/dw_store.h"
#include "platform/operation.h"
#include "platform/transaction.h"

namespace audit_lists {

namespace {

// These names match the :t_time1 and :t_time2 placeholders of both queries, and the retrieve
// functions pass their values in this order, start before end.
const QStringList kRange = {QStringLiteral("t_time1"), QStringLiteral("t_time2")};

// The open stays of the range, then the ended ones with "*" after the room name (`%1` joins
// the room name and the mark as the server concatenates text).
const QString kCheckIns = QStringLiteral(
    "SELECT 房间名称, 床位数, 床位使用数, 客人编号, 姓名, 入住处理服务员, 入住时间, 预住天数, 折扣, 预定价格, "
    "入住说明, 记价方式, 序号, 预付款, ys_flag, 0 AS ended "
    "FROM 客房客人入住表 WHERE 入住时间 BETWEEN :t_time1 AND :t_time2 "
    "UNION ALL "
    "SELECT %1, CAST(NULL AS INTEGER), CAST(NULL AS INTEGER), 客人编号, 姓名, 开房处理服务员, 入住时间, 预住天数, "
    "折扣, 预定价格, CAST(NULL AS VARCHAR(200)), 记价方式, CAST(NULL AS INTEGER), 预付款, CAST(NULL AS VARCHAR(1)), "
    "1 FROM 客房客人入住历史表 WHERE 入住时间 BETWEEN :t_time1 AND :t_time2 "
    "ORDER BY ended, 入住时间, 房间名称, 客人编号");

// SQL Server joins text with +, the other backends with ||. Either way an ended stay in room 301
// is listed as "301*".
QString checkInsSelect(const Dialect &dialect)
{
    return kCheckIns.arg(dialect.backend() == Dialect::Backend::SqlServer ? QStringLiteral("房间名称 + '*'")
                                                                           : QStringLiteral("房间名称 || '*'"));
}

// The range is tested against the account's departure time, not the stay's 退房时间: a room given up
// on Monday under an account settled on Wednesday appears in Wednesday's list. The inner join
// leaves out history rows without an account row.
const QString kCheckOuts = QStringLiteral(
    "SELECT h.房间名称, h.规格名称, h.床位使用数, h.客人编号, h.姓名, h.开房处理服务员, h.退房处理服务员, h.入住时间, "
    "h.退房时间, h.预住天数, h.实住天数, h.折扣, h.预定价格, h.应付价格, h.已结账, h.说明, h.记价方式, h.历史编号, "
    "h.已提成, h.预付款, g.离开时间 AS 客人信息表_离开时间, g.离开 AS 客人信息表_离开, g.实付款 AS 客人信息表_实付款, "
    "g.客人编号 AS 客人信息表_客人编号, g.付费方式 AS 客人信息表_付费方式, g.离开处理服务员 "
    "FROM 客房客人入住历史表 h JOIN 客人信息表 g ON g.客人编号 = h.客人编号 "
    "WHERE g.离开 = 1 AND g.离开时间 BETWEEN :t_time1 AND :t_time2 "
    "ORDER BY g.离开时间, h.客人编号, h.历史编号");

dw::CodeTable pricing()
{
    return dw::CodeTable{{QStringLiteral("1"), QStringLiteral("按天")}, {QStringLiteral("0"), QStringLiteral("按小时")}};
}

dw::Column text(const char *name, const char *heading, int width)
{
    return dw::Column(QString::fromUtf8(name)).heading(QString::fromUtf8(heading)).width(width);
}

dw::Column number(const char *name, const char *heading, int width)
{
    return dw::Column(QString::fromUtf8(name), dw::Type::Long).heading(QString::fromUtf8(heading)).width(width);
}

// Without `twoPlaces` no display format is set here, so the column keeps its default one.
dw::Column amount(const char *name, const char *heading, int width, bool twoPlaces)
{
    dw::Column c = dw::Column(QString::fromUtf8(name), dw::Type::Decimal).heading(QString::fromUtf8(heading)).width(width);
    if (twoPlaces)
        c.display(QStringLiteral("0.00"));
    return c;
}

dw::Column when(const char *name, const char *heading, const char *format)
{
    return dw::Column(QString::fromUtf8(name), dw::Type::DateTime)
        .heading(QString::fromUtf8(heading))
        .display(QString::fromUtf8(format))
        .width(110);
}

// A hidden column still belongs to the store, which is how settledPick reads 历史编号 and 客人信息表_付费方式
// and isEndedStay reads `ended`.
dw::Column hidden(const char *name, dw::Type type = dw::Type::String)
{
    return dw::Column(QString::fromUtf8(name), type).hidden();
}

} // namespace

QString noRightText()
{
    return QStringLiteral("你没有夜审的权限，不能修改数据！");
}

const dw::Definition &dw_ys1()
{
    // Built on the first call and shared from then on. Its SELECT is written for a default
    // Dialect, because no connection is known here; retrieveCheckIns puts in the one for the
    // actual connection.
    static const dw::Definition d =
        dw::Definition(QStringLiteral("dw_ys1"))
            .select(checkInsSelect(Dialect()), kRange)
            .column(text("房间名称", "房间名称", 80))
            .column(hidden("床位数", dw::Type::Long))
            .column(hidden("床位使用数", dw::Type::Long))
            .column(text("客人编号", "客人编号", 100))
            .column(text("姓名", "姓名", 80))
            .column(text("入住处理服务员", "入住服务员", 80))
            .column(when("入住时间", "入住时间", "yy-mm-dd hh:mm"))
            .column(number("预住天数", "预住天数", 64))
            .column(number("折扣", "折扣", 48))
            .column(amount("预定价格", "预定价格", 80, true))
            .column(text("入住说明", "入住说明", 160))
            .column(text("记价方式", "记价方式", 64).codeTable(pricing()))
            .column(hidden("序号", dw::Type::Long))
            .column(amount("预付款", "预付款", 80, false))
            .column(dw::Column(QStringLiteral("ys_flag")).heading(QStringLiteral("过审")).width(48).checkBox().editable())
            .column(hidden("ended", dw::Type::Long));
    return d;
}

const dw::Definition &dw_ys2()
{
    static const dw::Definition d =
        dw::Definition(QStringLiteral("dw_ys2"))
            .select(kCheckOuts, kRange)
            .column(text("房间名称", "房间名称", 80))
            .column(hidden("规格名称"))
            .column(hidden("床位使用数", dw::Type::Long))
            .column(text("客人编号", "客人编号", 100))
            .column(text("姓名", "姓名", 80))
            .column(hidden("开房处理服务员"))
            .column(text("退房处理服务员", "退房服务员", 80))
            .column(when("入住时间", "入住时间", "yy-mm-dd hh:mm"))
            .column(when("退房时间", "退房时间", "yy-mm-dd hh:mm"))
            .column(hidden("预住天数", dw::Type::Long))
            .column(dw::Column(QStringLiteral("实住天数"), dw::Type::Real)
                        .heading(QStringLiteral("实住天数"))
                        .display(QStringLiteral("0.0"))
                        .width(64))
            .column(number("折扣", "折扣", 48))
            .column(hidden("预定价格", dw::Type::Decimal))
            .column(amount("应付价格", "客房费", 80, true))
            .column(hidden("已结账", dw::Type::Long))
            .column(text("说明", "说明", 160))
            .column(text("记价方式", "记价方式", 64).codeTable(pricing()))
            .column(hidden("历史编号", dw::Type::Long))
            .column(hidden("已提成", dw::Type::Long))
            .column(amount("预付款", "预付款", 80, false))
            .column(hidden("客人信息表_离开时间", dw::Type::DateTime))
            .column(hidden("客人信息表_离开", dw::Type::Long))
            .column(amount("客人信息表_实付款", " 实付款", 80, false))
            .column(hidden("客人信息表_客人编号"))
            .column(hidden("客人信息表_付费方式", dw::Type::Long))
            .column(hidden("离开处理服务员"));
    return d;
}

int retrieveCheckIns(dw::DataStore &store, Transaction &t, const QDateTime &from, const QDateTime &to)
{
    // This has to come before retrieve, since the definition's own SELECT may join text in a way
    // the connected server does not accept.
    store.setSqlSelect(checkInsSelect(t.dialect()));
    return store.retrieve(t, {from, to});
}

int retrieveCheckOuts(dw::DataStore &store, Transaction &t, const QDateTime &from, const QDateTime &to)
{
    // No SELECT is set here: the check-out query joins no text and is the same for every backend,
    // so the one from dw_ys2 serves.
    return store.retrieve(t, {from, to});
}

QDateTime rangeBound(const QString &pickerDate, const QTime &typedTime)
{
    QDate date = QDate::fromString(pickerDate, QStringLiteral("yyyy-MM-dd"));
    // A date that cannot be parsed becomes 1900-01-01, so the bound handed to the query is still a
    // valid time.
    if (!date.isValid())
        date = QDate(1900, 1, 1);
    // Seconds are dropped: 14:30:45 becomes 14:30:00.
    const QTime time = typedTime.isValid() ? QTime(typedTime.hour(), typedTime.minute()) : QTime(0, 0);
    return QDateTime(date, time);
}

bool isEndedStay(const dw::DataStore &checkIns, int row)
{
    return checkIns.itemLong(row, QStringLiteral("ended")) != 0;
}

// The amounts taken here can serve as the old values that the guarded updates compare with, so
// they must be the stored ones. Call it for open stays only (see isEndedStay): an ended line's
// room name carries the "*" and would match no row of 客房客人入住表.
audit_picks::InHouseStay inHousePick(const dw::DataStore &checkIns, int row)
{
    audit_picks::InHouseStay pick;
    pick.guest = checkIns.itemString(row, QStringLiteral("客人编号"));
    pick.room = checkIns.itemString(row, QStringLiteral("房间名称"));
    pick.prepayment = checkIns.itemMoney(row, QStringLiteral("预付款"));
    pick.agreedPrice = checkIns.itemMoney(row, QStringLiteral("预定价格"));
    return pick;
}

audit_picks::SettledStay settledPick(const dw::DataStore &checkOuts, int row)
{
    audit_picks::SettledStay pick;
    pick.guest = checkOuts.itemString(row, QStringLiteral("客人编号"));
    pick.room = checkOuts.itemString(row, QStringLiteral("房间名称"));
    pick.historyId = checkOuts.itemLong(row, QStringLiteral("历史编号"));
    pick.roomCharge = checkOuts.itemMoney(row, QStringLiteral("应付价格"));
    const QVariant paidBy = checkOuts.item(row, QStringLiteral("客人信息表_付费方式"));
    // A NULL payment kind leaves `paidBy` empty instead of turning it into a number. chargeRefusal
    // lets an empty kind pass, which agrees with correctRoomCharge, where a stored NULL counts as
    // 1.
    if (!paidBy.isNull() && paidBy.isValid())
        pick.paidBy = int(paidBy.toLongLong());
    pick.note = checkOuts.itemString(row, QStringLiteral("说明"));
    return pick;
}

int openStays(Transaction &t, const QString &guest, const QString &room)
{
    const auto row = t.selectOne(QStringLiteral("SELECT COUNT(*) AS n FROM 客房客人入住表 WHERE 客人编号 = ? AND 房间名称 = ?"),
                                 {guest, room});
    return row ? int(row->integer(QStringLiteral("n"))) : 0;
}

QString chargeRefusal(const std::optional<int> &paidBy, const QString &note)
{
    // The run-away note is tested first, so it decides the text even when the payment kind would
    // be refused as well. Blanks around the note are ignored.
    if (note.trimmed() == stay_history::kRunAwayNote)
        return kRunAwayChargeRefusal;
    // An empty `paidBy` compares unequal to every number, so an unknown kind falls through all
    // these tests and is not refused.
    if (paidBy == 2)
        return QStringLiteral("已签单客人的客房费不能修改!");
    if (paidBy == 5 || paidBy == 6 || paidBy == 7)
        return QStringLiteral("非现金结帐客人的客房费不能修改!");
    return {};
}

bool markRoom(Operation &op, const QString &room, const QString &mark)
{
    const QString stored = mark == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
    // The room name is the only key, so two guests sharing room 301 are marked or unmarked
    // together.
    return op.execute(QStringLiteral("UPDATE 客房客人入住表 SET ys_flag = ? WHERE 房间名称 = ?"), {stored, room}, QString());
}

// AND binds tighter than OR, so the condition reads as below 1, between 1 and 5, or above 5.
// States 0 and 3 are reported, 1 and 5 are not, and a NULL state meets none of the ranges. A room
// with two open stays is listed twice.
std::optional<QStringList> roomsInWrongState(Transaction &t)
{
    // The states as ranges: the rooms are found through the index of their state, not by a scan.
    return t.selectTexts(QStringLiteral(
        "SELECT s.房间名称 FROM 客房客人入住表 s JOIN 客房信息表 r ON r.房间名称 = s.房间名称 "
        "WHERE r.当前状态 < 1 OR r.当前状态 > 1 AND r.当前状态 < 5 OR r.当前状态 > 5 ORDER BY s.序号"));
}

QString wrongStateText(const QString &room)
{
    return QStringLiteral("房间：") + room + QStringLiteral("房态不正确，请审查!");
}

std::optional<qint64> unlockRooms(Operation &op)
{
    if (!op.execute(QStringLiteral("DELETE FROM 入住临时表"), {}, QString()))
        return std::nullopt;
    // Read straight after the DELETE, before another statement on the transaction can replace the
    // count. Baskets that were already empty give 0, which is distinct from the empty result of a
    // failure.
    return op.transaction().sqlnrows;
}

} // namespace audit_lists
