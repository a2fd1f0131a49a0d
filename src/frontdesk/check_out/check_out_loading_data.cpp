/*
 * Runs the selects the check-out needs and copies what they find into plain values; nothing is
 * written to the database. The guest, room list and room answers pair their data with a text,
 * which holds the database's words after a failed read and stays empty when there was simply no
 * row. Telling the two apart rests on sqlcode, which belongs to the last statement only, so it has
 * to be looked at before the next read on the same transaction. Guest, room and bill reads use one
 * transaction, card kinds and rates the members one.
 */
#include "frontdesk/check_out/check_out_loading_data.h"

#include "charges/rules/hourly_rules_data.h"
#include "platform/text.h"
#include "platform/transaction.h"

#include <cstdlib>

namespace check_out_data {

namespace {

const QString kFlagOn = QStringLiteral("1");

// Keeps a NULL column apart from a stored 0: a 性别 of 0 is a value of its own, while NULL comes
// back as nullopt.
std::optional<int> optionalInteger(const Row &row, const QString &column)
{
    if (row.isNull(column))
        return std::nullopt;
    return int(row.integer(column));
}

// The database's words for the last statement, or nothing when it simply found no row.
QString databaseText(const Transaction &t)
{
    return t.sqlcode == -1 ? t.failureReason() : QString();
}

// A mark of the guest's stay in the room is "1".
bool stayMarked(Transaction &t, const QString &guest, const QString &room, const QString &column)
{
    // The column name is put into the text with arg() because a placeholder can stand only for a
    // value; the two callers pass fixed names. The bound values follow the order of the question
    // marks, room before guest, the reverse of the parameters.
    const std::optional<Row> row = t.selectOne(
        QStringLiteral("SELECT %1 FROM 客房客人入住表 WHERE 房间名称 = ? AND 客人编号 = ?").arg(column), {room, guest});
    return row && t.sqlcode == 0 && text::trimSpaces(row->text(column)) == kFlagOn;
}

} // namespace

// Number and name must both match and 离开 must be 0, so a guest who has already left reads like one
// who never existed: no account and an empty text.
GuestRead readGuest(Transaction &t, const QString &number, const QString &name)
{
    const std::optional<Row> row = t.selectOne(
        QStringLiteral("SELECT 姓名, 性别, 籍贯, 民族, 随行人数, 登记时间, 客人类型, 证件类型, 证件号码, 付费方式, "
                       "具体签单人, 预付款, yktkh FROM 客人信息表 WHERE 客人编号 = ? AND 姓名 = ? AND 离开 = 0"),
        {number, name});
    if (!row || t.sqlcode != 0)
        return {std::nullopt, databaseText(t)};
    GuestAccount a;
    a.name = text::trimSpaces(row->text(QStringLiteral("姓名")));
    a.sex = optionalInteger(*row, QStringLiteral("性别"));
    a.nativePlace = text::trimSpaces(row->text(QStringLiteral("籍贯")));
    a.ethnicGroup = text::trimSpaces(row->text(QStringLiteral("民族")));
    a.companions = int(row->integer(QStringLiteral("随行人数")));
    a.registered = row->dateTime(QStringLiteral("登记时间"));
    a.guestType = text::trimSpaces(row->text(QStringLiteral("客人类型")));
    a.idType = text::trimSpaces(row->text(QStringLiteral("证件类型")));
    a.idNumber = text::trimSpaces(row->text(QStringLiteral("证件号码")));
    a.payment = optionalInteger(*row, QStringLiteral("付费方式"));
    a.signer = text::trimSpaces(row->text(QStringLiteral("具体签单人")));
    a.deposit = row->money(QStringLiteral("预付款"));
    a.oneCard = text::trimSpaces(row->text(QStringLiteral("yktkh")));
    return {a, QString()};
}

QString cardKind(Transaction &members, const QString &card)
{
    const std::optional<Row> row =
        members.selectOne(QStringLiteral("SELECT hyklx FROM xy_hygl WHERE hybh = ?"), {card});
    return row ? text::trimSpaces(row->text(QStringLiteral("hyklx"))) : QString();
}

RoomsRead readRooms(Transaction &t, const QString &guest)
{
    RoomsRead read;
    // Each row is appended as it arrives, so a read that breaks after two of five rooms leaves
    // those two in the list. Callers must look at ok before taking the list as whole.
    read.ok = t.selectEach(
        QStringLiteral("SELECT DISTINCT 房间名称 FROM 客房客人入住表 WHERE 客人编号 = ? ORDER BY 房间名称"), {guest},
        [&read](const QStringList &, QVector<QVariant> &values) {
            read.rooms.append(text::trimSpaces(values.value(0).toString()));
        });
    if (!read.ok)
        read.databaseText = t.failureReason();
    return read;
}

// Only the stay row is indispensable. The other reads may find nothing and leave their fields at
// the defaults, but a failure in any of them gives up the whole room, so that no charge is worked
// out from half the figures. This is why sqlcode is tested after each read rather than once at the
// end.
RoomRead readRoom(Transaction &t, const QString &guest, const QString &room)
{
    RoomData d;
    d.room = room;
    // A room without its row shows no type and floor; its hourly scheme is then none.
    if (const auto info = t.selectOne(
            QStringLiteral("SELECT 规格名称, 楼层名称, zdfjf FROM 客房信息表 WHERE 房间名称 = ?"), {room})) {
        d.type = info->text(QStringLiteral("规格名称"));
        d.floor = info->text(QStringLiteral("楼层名称"));
        d.hourly.scheme = text::trimSpaces(info->text(QStringLiteral("zdfjf")));
    }
    // A read that failed (not one that found no row) leaves the figures unknown.
    if (t.sqlcode == -1)
        return {std::nullopt, databaseText(t)};

    const std::optional<Row> stay = t.selectOne(
        QStringLiteral("SELECT 预住天数, 预定价格, 折扣, 入住时间, 入住说明, 记价方式 FROM 客房客人入住表 "
                       "WHERE 房间名称 = ? AND 客人编号 = ?"),
        {room, guest});
    if (!stay || t.sqlcode != 0)
        return {std::nullopt, databaseText(t)};
    d.stay.plannedDays = int(stay->integer(QStringLiteral("预住天数")));
    d.stay.price = stay->money(QStringLiteral("预定价格"));
    d.stay.checkIn = stay->dateTime(QStringLiteral("入住时间"));
    // A NULL 记价方式 leaves the default that Stay gives pricing, instead of replacing it with a text.
    if (!stay->isNull(QStringLiteral("记价方式")))
        d.stay.pricing = text::trimSpaces(stay->text(QStringLiteral("记价方式")));
    d.discount = int(stay->integer(QStringLiteral("折扣")));
    d.remark = text::trimSpaces(stay->text(QStringLiteral("入住说明")));

    // The rules of hourly rooms; rows that are missing leave no part hour and no fee.
    if (const auto rule = hourly_rules::readPartHourRule(t)) {
        d.hourly.fz1 = rule->fz1;
        d.hourly.xs1 = rule->xs1;
        d.hourly.fz2 = rule->fz2;
        d.hourly.xs2 = rule->xs2;
        d.hourly.jbfxs = rule->jbfxs;
    }
    if (t.sqlcode == -1)
        return {std::nullopt, databaseText(t)};
    // The fee is looked up by the room type from the first read, so it has to come after it;
    // without a room row the type is empty here.
    if (const auto fee = hourly_rules::readHourlyFee(t, d.type)) {
        d.hourly.jbf = fee->jbf;
        d.hourly.bj = fee->bj;
    }
    if (t.sqlcode == -1)
        return {std::nullopt, databaseText(t)};
    if (const auto type = t.selectOne(QStringLiteral("SELECT 客人类型 FROM 客人信息表 WHERE 客人编号 = ?"), {guest}))
        d.stay.guestType = type->text(QStringLiteral("客人类型"));
    if (t.sqlcode == -1)
        return {std::nullopt, databaseText(t)};
    if (const auto posted =
            t.selectOne(QStringLiteral("SELECT zff FROM jd_gffzb WHERE krbh = ? AND fjh = ?"), {guest, room}))
        d.posted = posted->money(QStringLiteral("zff"));
    if (t.sqlcode == -1)
        return {std::nullopt, databaseText(t)};
    return {d, QString()};
}

bool checkOutAllowed(Transaction &t, const QString &guest, const QString &room)
{
    return stayMarked(t, guest, room, QStringLiteral("ystf_flag"));
}

bool passedNightAudit(Transaction &t, const QString &guest, const QString &room)
{
    return stayMarked(t, guest, room, QStringLiteral("ys_flag"));
}

// Works in whole numbers: cents times numerator, divided by denominator times 100 to reach yuan.
// 10.00 yuan at 850/1000 gives 850000 / 100000, that is 8 with 50000 left over; twice the
// remainder reaches the divisor, so the result is 9 yuan. The division cuts towards zero, hence
// the step of -1 for negative amounts: -10.00 becomes -9. The denominator must be positive.
Money Rate::of(Money amount) const
{
    const qint64 scaled = amount.cents() * numerator;
    const qint64 yuan = denominator * 100;
    qint64 whole = scaled / yuan;
    if (2 * std::abs(scaled % yuan) >= yuan)
        whole += scaled < 0 ? -1 : 1;
    return Money::fromYuan(whole);
}

std::optional<Rate> oneCardRate(Transaction &members, const QString &card)
{
    const std::optional<Row> account =
        members.selectOne(QStringLiteral("SELECT hyklx, hydj FROM xy_hygl WHERE hybh = ?"), {card});
    if (!account || members.sqlcode != 0 || text::trimSpaces(account->text(QStringLiteral("hyklx"))) != kDiscountCard)
        return std::nullopt;
    // The card's level leads to its rate. A dzbl of 8.50 is 850 cents, giving 850/1000: the guest
    // pays 85 percent. If a level has several rows, the first one returned counts.
    const QList<Row> levels =
        members.select(QStringLiteral("SELECT dzbl FROM xy_hysz WHERE hydj = ?"), {account->text(QStringLiteral("hydj"))});
    if (levels.isEmpty() || levels.first().isNull(QStringLiteral("dzbl")))
        return std::nullopt;
    // dzbl is kept in tenths with two decimals: its cents over a thousand.
    return Rate{levels.first().money(QStringLiteral("dzbl")).cents(), 1000};
}

std::optional<MergedBill> mergedBillOf(Transaction &t, const QString &guest)
{
    const QList<Row> bills = t.select(QStringLiteral("SELECT zbh FROM u_bzb WHERE krbh = ? ORDER BY zbh"), {guest});
    if (bills.isEmpty())
        return std::nullopt;
    MergedBill bill{text::trimSpaces(bills.first().text(QStringLiteral("zbh"))), QString()};
    // 离开 is not asked for here, so the main account's name is found even after that guest has
    // left.
    if (const auto main = t.selectOne(QStringLiteral("SELECT 姓名 FROM 客人信息表 WHERE 客人编号 = ?"), {bill.number}))
        bill.name = main->text(QStringLiteral("姓名"));
    return bill;
}

} // namespace check_out_data
