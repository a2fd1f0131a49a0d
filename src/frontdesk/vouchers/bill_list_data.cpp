/*
 * Turns what the reprint window passes in (item texts, a clicked row, a switch) into a list
 * definition, a filter and a voucher request. kindOf comes first: its Kind picks the list, the
 * room column and the voucher, so the same Kind has to go through a whole round of calls. Nothing
 * is remembered between calls except the two list definitions, so the caller keeps the kind and
 * the selection itself. What selectionAt reads from a row is what reprintOf copies into the
 * voucher's parameters.
 */
#include "frontdesk/vouchers/bill_list_data.h"

#include "frontdesk/vouchers/names.h"
#include "frontdesk/vouchers/voucher_layouts.h"
#include "platform/dw_store.h"
#include "platform/text.h"

namespace bill_list {

namespace {

// These names have to equal the AS aliases in the two SELECTs below, since the search and the
// selection reach the room by column name. Change an alias and its constant together.
const QString kStayRoom = QStringLiteral("客房客人入住表_房间名称");
const QString kHistoryRoom = QStringLiteral("客房客人入住历史表_房间名称");
const QString kShortTime = QStringLiteral("yy-mm-dd hh:mm");

dw::Column guestColumn()
{
    return dw::Column(kGuestColumn).heading(QStringLiteral("客人编号")).width(110);
}

} // namespace

Kind kindOf(const QString &itemText)
{
    return text::trimSpaces(itemText) == kKindItems.at(0) ? Kind::CheckIn : Kind::Settlement;
}

const dw::Definition &dw_list_bill12()
{
    using dw::Column;
    using dw::Type;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers that hold it.
    static const dw::Definition d =
        dw::Definition(QStringLiteral("dw_list_bill12"))
            .select(QStringLiteral(
                "SELECT 客人信息表.客人编号 AS userid, 客房客人入住表.房间名称 AS 客房客人入住表_房间名称,"
                " 客人信息表.姓名 AS 客人信息表_姓名, 客房客人入住表.入住时间 AS 客房客人入住表_入住时间"
                " FROM 客房客人入住表 JOIN 客人信息表 ON 客人信息表.客人编号 = 客房客人入住表.客人编号"
                " WHERE 客人信息表.离开 = 0"
                " ORDER BY 客房客人入住表.房间名称, 客人信息表.客人编号"))
            .column(guestColumn())
            .column(Column(kStayRoom).heading(QStringLiteral("房间名称")).width(90))
            .column(Column(kNameColumn).heading(QStringLiteral("客人姓名")).width(110))
            .column(Column(QStringLiteral("客房客人入住表_入住时间"), Type::DateTime)
                        .heading(QStringLiteral("入住时间"))
                        .display(kShortTime)
                        .width(120));
    return d;
}

const dw::Definition &dw_list_bill22()
{
    using dw::Column;
    using dw::Type;
    // A guest with several settled history rows is listed once for each. Rows with the same
    // check-out time fall back to 历史编号, the higher number first, which keeps their order fixed.
    static const dw::Definition d =
        dw::Definition(QStringLiteral("dw_list_bill22"))
            .select(QStringLiteral(
                "SELECT 客人信息表.客人编号 AS userid, 客房客人入住历史表.房间名称 AS 客房客人入住历史表_房间名称,"
                " 客人信息表.姓名 AS 客人信息表_姓名, 客房客人入住历史表.入住时间 AS 客房客人入住历史表_入住时间,"
                " 客房客人入住历史表.退房时间 AS 客房客人入住历史表_退房时间"
                " FROM 客房客人入住历史表 JOIN 客人信息表 ON 客人信息表.客人编号 = 客房客人入住历史表.客人编号"
                " WHERE 客人信息表.离开 = 1 AND 客房客人入住历史表.已结账 = 1"
                " ORDER BY 客房客人入住历史表.退房时间 DESC, 客房客人入住历史表.历史编号 DESC"))
            .column(guestColumn())
            .column(Column(kHistoryRoom).heading(QStringLiteral("房间名称")).width(90))
            .column(Column(kNameColumn).heading(QStringLiteral("姓名")).width(110))
            .column(Column(QStringLiteral("客房客人入住历史表_入住时间"), Type::DateTime)
                        .heading(QStringLiteral("入住时间"))
                        .display(kShortTime)
                        .width(120))
            .column(Column(QStringLiteral("客房客人入住历史表_退房时间"), Type::DateTime)
                        .heading(QStringLiteral("退房时间"))
                        .width(150));
    return d;
}

const dw::Definition &listOf(Kind kind)
{
    return kind == Kind::CheckIn ? dw_list_bill12() : dw_list_bill22();
}

QString roomColumn(Kind kind)
{
    return kind == Kind::CheckIn ? kStayRoom : kHistoryRoom;
}

QString searchColumn(Kind kind, const QString &fieldItem)
{
    // Fields are matched by their position in kFieldItems, so reordering that list would send a
    // search to another column. Only the room depends on the kind; the guest number and the name
    // are called the same in both lists.
    if (fieldItem == kFieldItems.at(0))
        return kGuestColumn;
    if (fieldItem == kFieldItems.at(1))
        return kNameColumn;
    if (fieldItem == kFieldItems.at(2))
        return roomColumn(kind);
    return {};
}

bool narrows(const QString &typed)
{
    return !text::trimSpaces(typed).isEmpty();
}

dw::Predicate searchFilter(Kind kind, const QString &fieldItem, const QString &typed)
{
    const QString column = searchColumn(kind, fieldItem);
    // Both cases return the empty predicate instead of searching for an empty text. Otherwise " 30
    // " typed for 房间编号 looks for "30", which keeps rooms 301 and 1302 alike.
    if (!narrows(typed) || column.isEmpty())
        return {};
    return dw::where(column, dw::Op::Contains, text::trimSpaces(typed));
}

std::optional<Selection> selectionAt(const dw::DataStore &list, Kind kind, int row, const QString &column)
{
    // Rows count from 1, so row 0 is no row and rowCount() is the last valid one. The column only
    // shows that the click hit one; the values below come from the same three columns whichever
    // was clicked.
    if (row < 1 || row > list.rowCount() || list.columnNumber(column) < 1)
        return std::nullopt;
    // A row with a blank room or name still gives a Selection; isComplete() tells it apart from a
    // usable one.
    return Selection{text::trimSpaces(list.itemString(row, roomColumn(kind))),
                     text::trimSpaces(list.itemString(row, kNameColumn)), list.itemString(row, kGuestColumn)};
}

Reprint reprintOf(Kind kind, int g_print, const Selection &selection)
{
    Reprint reprint;
    reprint.parm.roomid = selection.roomid;
    reprint.parm.nameid = selection.nameid;
    reprint.parm.userid = selection.userid;
    // The kind is tested before the switch, so g_print 1 does not affect a check-in voucher. Each
    // branch sets window and layout as a pair, and a new branch must do the same.
    if (kind == Kind::CheckIn) {
        reprint.window = QString::fromLatin1(names::w_list_dwprint);
        reprint.parm.dwid = QString::fromLatin1(vouchers::layouts::dw_list_register_bd);
    } else if (g_print == 1) {
        reprint.window = QString::fromLatin1(names::w_list_dwprint_zs);
        reprint.parm.dwid = QString::fromLatin1(vouchers::layouts::dw_list_leave_zs);
    } else {
        reprint.window = QString::fromLatin1(names::w_list_dwprint);
        reprint.parm.dwid = QString::fromLatin1(vouchers::layouts::dw_list_leave6);
    }
    return reprint;
}

} // namespace bill_list
