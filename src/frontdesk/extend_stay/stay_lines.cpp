#include "frontdesk/extend_stay/stay_lines.h"

#include "platform/dw_store.h"
#include "platform/text.h"

namespace extend_stay {

namespace {

using dw::Column;
using dw::Type;

// The headings of the shown columns, in the order shown.
struct Headings {
    QString room, beds, checkIn, days, discount, booked, note, pricing;
};

const dw::CodeTable &pricingCodes()
{
    static const dw::CodeTable codes{{QStringLiteral("1"), QStringLiteral("按天")}, {QStringLiteral("2"), QStringLiteral("按小时")}};
    return codes;
}

dw::Definition stayList(const QString &name, const Headings &h)
{
    return dw::Definition(name)
        .select(QStringLiteral("SELECT 房间名称, 床位数, 床位使用数, 客人编号, 姓名, 入住处理服务员, 入住时间, 预住天数, 折扣, "
                               "预定价格, 入住说明, 记价方式, 序号 FROM 客房客人入住表 WHERE 客人编号 = :a_krbh ORDER BY 序号"),
                {QStringLiteral("a_krbh")})
        .column(Column(QStringLiteral("房间名称")).heading(h.room).width(89))
        .column(Column(QStringLiteral("床位数"), Type::Long).hidden())
        .column(Column(QStringLiteral("床位使用数"), Type::Long).heading(h.beds).width(80))
        .column(Column(QStringLiteral("客人编号")).hidden())
        .column(Column(QStringLiteral("姓名")).hidden())
        .column(Column(QStringLiteral("入住处理服务员")).hidden())
        .column(Column(QStringLiteral("入住时间"), Type::DateTime).heading(h.checkIn).display(QStringLiteral("[shortdate] [time]")).width(140))
        .column(Column(QStringLiteral("预住天数"), Type::Long).heading(h.days).width(71))
        .column(Column(QStringLiteral("折扣"), Type::Long).heading(h.discount).width(44))
        .column(Column(QStringLiteral("预定价格"), Type::Decimal).heading(h.booked).width(80))
        .column(Column(QStringLiteral("入住说明")).heading(h.note).width(120))
        .column(Column(QStringLiteral("记价方式")).heading(h.pricing).codeTable(pricingCodes()).width(67))
        .column(Column(QStringLiteral("序号"), Type::Long).hidden());
}

} // namespace

const dw::Definition &dw_khkrrz()
{
    static const dw::Definition d = stayList(
        QStringLiteral("dw_khkrrz"),
        {QStringLiteral("房间名称"), QStringLiteral("床位使用数"), QStringLiteral("入住时间"), QStringLiteral("预住天数"),
         QStringLiteral("折扣"), QStringLiteral("预定价格"), QStringLiteral("入住说明"), QStringLiteral("记价方式")});
    return d;
}

const dw::Definition &dw_khkrrz_e()
{
    static const dw::Definition d = stayList(
        QStringLiteral("dw_khkrrz_e"),
        {QStringLiteral("room"), QStringLiteral("beds"), QStringLiteral("check in time"), QStringLiteral("days to stay"),
         QStringLiteral("Discount"), QStringLiteral("destine price"), QStringLiteral("note"), QStringLiteral("count price way")});
    return d;
}

StayLine lineAt(const dw::DataStore &store, int row)
{
    StayLine line;
    line.id = store.itemLong(row, QStringLiteral("序号"));
    line.room = text::trimSpaces(store.itemString(row, QStringLiteral("房间名称")));
    line.bedsUsed = int(store.itemLong(row, QStringLiteral("床位使用数")));
    line.guest = store.itemString(row, QStringLiteral("客人编号"));
    line.name = store.itemString(row, QStringLiteral("姓名"));
    line.clerk = store.itemString(row, QStringLiteral("入住处理服务员"));
    line.checkIn = store.itemDateTime(row, QStringLiteral("入住时间"));
    line.plannedDays = int(store.itemLong(row, QStringLiteral("预住天数")));
    line.discount = int(store.itemLong(row, QStringLiteral("折扣")));
    line.booked = store.itemMoney(row, QStringLiteral("预定价格"));
    line.note = store.itemString(row, QStringLiteral("入住说明"));
    line.pricing = text::trimSpaces(store.itemString(row, QStringLiteral("记价方式")));
    return line;
}

} // namespace extend_stay
