/*
 * Builds one definition per detail view, each pairing a SELECT on a single room with the columns
 * that show its result. The SELECTs test the room's state as stored when they run, not as it was
 * when the room was clicked: heldView() asks for a held room and roomView() shuts it out, so a
 * room that has changed in between gives no row in the view that no longer suits it. Headings come
 * from the caller by position, and value() makes a missing one an empty text. The state texts come
 * from two code tables that stateCodes() builds once and shares.
 */
#include "frontdesk/boards/room_detail_views.h"

#include "hotel/room_state.h"

#include <QRectF>

namespace room_board {
namespace {

// The state column's code table: states by their names; the guests' view knows no house use.
std::pair<QVariant, QString> stateEntry(room_state::State state)
{
    // The key is the plain number, since the state columns are declared as Type::Long and a table
    // entry has to match the value read.
    return {int(state), room_state::name(state)};
}

// Hands out a reference to a function-local static, so it stays valid for the whole run and each
// later call reuses the tables. The state names are taken at the first call; a name that changed
// afterwards would not show here.
const dw::CodeTable &stateCodes(bool withHouseUse)
{
    using namespace room_state;
    static const dw::CodeTable six{stateEntry(Vacant), stateEntry(Occupied),   stateEntry(ToClean),
                                   stateEntry(Held),   stateEntry(OutOfOrder), stateEntry(PartlyOccupied)};
    static const dw::CodeTable seven{stateEntry(Vacant),     stateEntry(Occupied),       stateEntry(ToClean),
                                     stateEntry(Held),       stateEntry(OutOfOrder),     stateEntry(PartlyOccupied),
                                     stateEntry(HouseUse)};
    return withHouseUse ? seven : six;
}

} // namespace

// One row per stay: the inner join drops a room without stays, while the left join keeps a stay
// whose guest record is missing, with name and sex null. Rows go by check-in time, and 序号 settles
// the order of stays with the same time.
dw::Definition guestsView(const QString &name, const QStringList &headings, bool remarkEditable)
{
    using dw::Column;
    using dw::Type;
    // Built ahead of the chain because typing is allowed only on request. It is added between
    // discount and confidentiality, so that heading 12 stands in its place from left to right.
    Column remark = Column(QStringLiteral("客房客人入住表_入住说明")).heading(headings.value(12)).width(120);
    if (remarkEditable)
        remark.editable(200);
    // The column names below repeat the aliases of the SELECT; rename both together. The room name
    // is passed as the argument :room and is not put into the text, while %1 takes a condition
    // built by the program. Sex is stored as a number and shown as a word; the confidentiality
    // flag is stored as the very word shown. The last two columns are read with each row but
    // hidden.
    return dw::Definition(name)
        .select(QStringLiteral(
                    "SELECT 客房信息表.房间名称 AS 房间名称, 客房信息表.规格名称 AS 客房信息表_规格名称,"
                    " 客房信息表.楼层名称 AS 客房信息表_楼层名称, 客房信息表.当前状态 AS 当前状态,"
                    " 客房信息表.床位数 AS 客房信息表_床位数, 客房客人入住表.预定价格 AS 客房客人入住表_预定价格,"
                    " 客人信息表.姓名 AS 客人信息表_姓名, 客人信息表.性别 AS 客人信息表_性别,"
                    " 客房客人入住表.入住处理服务员 AS 客房客人入住表_入住处理服务员,"
                    " 客房客人入住表.预住天数 AS 客房客人入住表_预住天数, 客房客人入住表.入住时间 AS 客房客人入住表_入住时间,"
                    " 客房客人入住表.折扣 AS 客房客人入住表_折扣, 客房客人入住表.入住说明 AS 客房客人入住表_入住说明,"
                    " 客房客人入住表.sfbm AS sfbm, 客房客人入住表.预付款 AS 预付款,"
                    " 客房客人入住表.床位使用数 AS 客房客人入住表_床位使用数, 客房客人入住表.客人编号 AS 客人编号"
                    " FROM 客房信息表 JOIN 客房客人入住表 ON 客房客人入住表.房间名称 = 客房信息表.房间名称"
                    " LEFT JOIN 客人信息表 ON 客人信息表.客人编号 = 客房客人入住表.客人编号"
                    " WHERE 客房信息表.房间名称 = :room AND %1"
                    " ORDER BY 客房客人入住表.入住时间, 客房客人入住表.序号")
                    .arg(room_state::heldByStaySql(QStringLiteral("客房信息表.当前状态"))),
                {QStringLiteral("room")})
        .column(Column(QStringLiteral("房间名称")).heading(headings.value(0)).width(60))
        .column(Column(QStringLiteral("客房信息表_规格名称")).heading(headings.value(1)).width(90))
        .column(Column(QStringLiteral("客房信息表_楼层名称")).heading(headings.value(2)).width(50))
        .column(Column(QStringLiteral("当前状态"), Type::Long).heading(headings.value(3)).width(60)
                    .codeTable(stateCodes(false), dw::EditStyle::Edit))
        .column(Column(QStringLiteral("客房信息表_床位数"), Type::Long).heading(headings.value(4)).width(40))
        .column(Column(QStringLiteral("客房客人入住表_预定价格"), Type::Decimal).heading(headings.value(5))
                    .display(QStringLiteral("#,##0.00")).width(70))
        .column(Column(QStringLiteral("客人信息表_姓名")).heading(headings.value(6)).width(70))
        .column(Column(QStringLiteral("客人信息表_性别"), Type::Long).heading(headings.value(7)).width(40)
                    .codeTable({{1, QStringLiteral("男性")}, {0, QStringLiteral("女性")}}, dw::EditStyle::Edit))
        .column(Column(QStringLiteral("客房客人入住表_入住处理服务员")).heading(headings.value(8)).width(70))
        .column(Column(QStringLiteral("客房客人入住表_预住天数"), Type::Long).heading(headings.value(9)).width(60))
        .column(Column(QStringLiteral("客房客人入住表_入住时间"), Type::DateTime).heading(headings.value(10))
                    .display(QStringLiteral("yyyy-mm-dd hh:mm")).width(120))
        .column(Column(QStringLiteral("客房客人入住表_折扣"), Type::Long).heading(headings.value(11)).width(40))
        .column(remark)
        .column(Column(QStringLiteral("sfbm")).heading(headings.value(13)).width(60)
                    .codeTable({{QStringLiteral("普通"), QStringLiteral("普通")}, {QStringLiteral("保密"), QStringLiteral("保密")}})
                    .editable())
        .column(Column(QStringLiteral("预付款"), Type::Decimal).heading(headings.value(14))
                    .display(QStringLiteral("0.00")).width(70))
        .column(Column(QStringLiteral("客房客人入住表_床位使用数"), Type::Long).hidden())
        .column(Column(QStringLiteral("客人编号")).hidden());
}

// Reads the room table alone, because the guest's details of a held room stand in the room's own
// row. The state's number is put into the SELECT, and the state column is fetched but hidden.
dw::Definition heldView(const QString &name, const QStringList &headings)
{
    using dw::Column;
    using dw::Type;
    // What the room table holds of the guest a held room waits for; typing changes nothing stored.
    return dw::Definition(name)
        .select(QStringLiteral("SELECT 房间名称, 规格名称, 客人编号, 姓名, 预住天数, 预定价格, 入住时间,"
                               " 入住处理服务员, 床位数, 入住说明, 当前状态 FROM 客房信息表"
                               " WHERE 房间名称 = :room AND 当前状态 = %1")
                    .arg(room_state::Held),
                {QStringLiteral("room")})
        .column(Column(QStringLiteral("房间名称")).heading(headings.value(0)).width(60).editable())
        .column(Column(QStringLiteral("规格名称")).heading(headings.value(1)).width(90).editable())
        .column(Column(QStringLiteral("客人编号")).heading(headings.value(2)).width(90).editable())
        .column(Column(QStringLiteral("姓名")).heading(headings.value(3)).width(70).editable())
        .column(Column(QStringLiteral("预住天数"), Type::Long).heading(headings.value(4)).width(60).editable())
        .column(Column(QStringLiteral("预定价格"), Type::Decimal).heading(headings.value(5)).width(70).editable())
        .column(Column(QStringLiteral("入住时间"), Type::DateTime).heading(headings.value(6))
                    .display(QStringLiteral("yy-mm-dd")).width(80).editable())
        .column(Column(QStringLiteral("入住处理服务员")).heading(headings.value(7)).width(80).editable())
        .column(Column(QStringLiteral("床位数"), Type::Long).heading(headings.value(8)).width(40).editable())
        .column(Column(QStringLiteral("入住说明")).heading(headings.value(9)).width(120).editable())
        .column(Column(QStringLiteral("当前状态"), Type::Long).hidden());
}

// Shows what the other two views leave over, which is why its state column needs the table with
// house use. The first arg() fills %1 with the number of the held state and the second fills %2
// with the condition on stays, so the two calls must keep their order.
dw::Definition roomView(const QString &name, const QStringList &labels)
{
    using dw::Band;
    using dw::Column;
    using dw::Placement;
    using dw::Type;
    // Turns a cell of the form into its two rectangles. Cells are 240 wide and 30 high, starting 8
    // from the top. For row 1, column 1, x is 240 and y is 38: the 70 wide rectangle starts at 248
    // and the 150 wide one at 320, ending at 470, so 10 remain before a next column.
    auto at = [](const QString &column, int row, int col) {
        const int x = col * 240;
        const int y = 8 + row * 30;
        return Placement{column, Band::Detail, QRectF(x + 80, y, 150, 24), QRectF(x + 8, y, 70, 24)};
    };
    // The form of one room; typing changes nothing stored.
    return dw::Definition(name)
        .select(QStringLiteral("SELECT 房间名称, 规格名称, 楼层名称, 当前状态, 床位数, 说明 FROM 客房信息表"
                               " WHERE 房间名称 = :room AND 当前状态 <> %1 AND %2")
                    .arg(room_state::Held)
                    .arg(room_state::notHeldByStaySql()),
                {QStringLiteral("room")})
        .freeform()
        .column(Column(QStringLiteral("房间名称")).heading(labels.value(0)).editable())
        .column(Column(QStringLiteral("规格名称")).heading(labels.value(1)).editable())
        .column(Column(QStringLiteral("楼层名称")).heading(labels.value(2)).editable())
        .column(Column(QStringLiteral("当前状态"), Type::Long).heading(labels.value(3))
                    .codeTable(stateCodes(true), dw::EditStyle::Edit).editable())
        .column(Column(QStringLiteral("床位数"), Type::Long).heading(labels.value(4)).editable())
        .column(Column(QStringLiteral("说明")).heading(labels.value(5)).editable())
        .place(at(QStringLiteral("房间名称"), 0, 0))
        .place(at(QStringLiteral("规格名称"), 0, 1))
        .place(at(QStringLiteral("楼层名称"), 1, 0))
        .place(at(QStringLiteral("当前状态"), 1, 1))
        .place(at(QStringLiteral("床位数"), 2, 0))
        .place(at(QStringLiteral("说明"), 2, 1));
}

} // namespace room_board
