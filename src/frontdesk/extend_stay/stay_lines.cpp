/*
 * Describes the list of a guest's stays and turns one row of it back into a typed StayLine. Both
 * definitions come from stayList, so they share the query and the columns and differ in name,
 * heading texts and widths. Hidden columns are selected as well, because lineAt reads several of
 * them by name from the same store. Each definition is built at its first call and then handed out
 * by reference.
 */
#include "frontdesk/extend_stay/stay_lines.h"

#include "platform/dw_store.h"
#include "platform/text.h"

namespace extend_stay {

namespace {

using dw::Column;
using dw::Type;

// A shown column's heading and its width in pixels, wide enough for the heading and the values.
struct Heading {
    QString text;
    int width = 0;
};
// The headings of the shown columns, in the order shown.
struct Headings {
    Heading room, beds, checkIn, days, discount, booked, note, pricing;
};

const dw::CodeTable &pricingCodes()
{
    static const dw::CodeTable codes{{QStringLiteral("1"), QStringLiteral("按天")}, {QStringLiteral("2"), QStringLiteral("按小时")}};
    return codes;
}

// The select list and the column calls name the same thirteen columns in the same order; keep them
// in step when adding or moving one.
dw::Definition stayList(const QString &name, const Headings &h)
{
    return dw::Definition(name)
        .select(QStringLiteral("SELECT 房间名称, 床位数, 床位使用数, 客人编号, 姓名, 入住处理服务员, 入住时间, 预住天数, 折扣, "
                               "预定价格, 入住说明, 记价方式, 序号 FROM 客房客人入住表 WHERE 客人编号 = :a_krbh ORDER BY 序号"),
                {QStringLiteral("a_krbh")})
        .column(Column(QStringLiteral("房间名称")).heading(h.room.text).width(h.room.width))
        .column(Column(QStringLiteral("床位数"), Type::Long).hidden())
        .column(Column(QStringLiteral("床位使用数"), Type::Long).heading(h.beds.text).width(h.beds.width))
        .column(Column(QStringLiteral("客人编号")).hidden())
        .column(Column(QStringLiteral("姓名")).hidden())
        .column(Column(QStringLiteral("入住处理服务员")).hidden())
        .column(Column(QStringLiteral("入住时间"), Type::DateTime)
                    .heading(h.checkIn.text)
                    .display(QStringLiteral("[shortdate] [time]"))
                    .width(h.checkIn.width))
        .column(Column(QStringLiteral("预住天数"), Type::Long).heading(h.days.text).width(h.days.width))
        .column(Column(QStringLiteral("折扣"), Type::Long).heading(h.discount.text).width(h.discount.width))
        .column(Column(QStringLiteral("预定价格"), Type::Decimal).heading(h.booked.text).width(h.booked.width))
        .column(Column(QStringLiteral("入住说明")).heading(h.note.text).width(h.note.width))
        .column(Column(QStringLiteral("记价方式")).heading(h.pricing.text).codeTable(pricingCodes()).width(h.pricing.width))
        .column(Column(QStringLiteral("序号"), Type::Long).hidden());
}

} // namespace

const dw::Definition &dw_khkrrz()
{
    // Headings is filled by position, so the pairs must follow its member order. Two swapped pairs
    // would still compile and put the wrong heading over a column.
    static const dw::Definition d = stayList(
        QStringLiteral("dw_khkrrz"),
        {{QStringLiteral("房间名称"), 89}, {QStringLiteral("床位使用数"), 80}, {QStringLiteral("入住时间"), 150},
         {QStringLiteral("预住天数"), 71}, {QStringLiteral("折扣"), 44}, {QStringLiteral("预定价格"), 80},
         {QStringLiteral("入住说明"), 120}, {QStringLiteral("记价方式"), 67}});
    return d;
}

const dw::Definition &dw_khkrrz_e()
{
    // Against the Chinese list four columns are wider, such as days from 71 to 96, and the note
    // gives up 40 pixels, from 120 to 80.
    static const dw::Definition d = stayList(
        QStringLiteral("dw_khkrrz_e"),
        {{QStringLiteral("room"), 89}, {QStringLiteral("beds"), 80}, {QStringLiteral("check in time"), 150},
         {QStringLiteral("days to stay"), 96}, {QStringLiteral("Discount"), 72}, {QStringLiteral("destine price"), 100},
         {QStringLiteral("note"), 80}, {QStringLiteral("count price way"), 104}});  // all eight in the list's width
    return d;
}

// Rows count from 1. The row is not checked here, so callers keep it between 1 and rowCount().
StayLine lineAt(const dw::DataStore &store, int row)
{
    StayLine line;
    line.id = store.itemLong(row, QStringLiteral("序号"));
    // Trimmed because it is compared as exact text: a padded "101 " would not equal the room "101"
    // that onOpen looks for. The guest number stays as stored, so showRoom trims it before
    // comparing.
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
