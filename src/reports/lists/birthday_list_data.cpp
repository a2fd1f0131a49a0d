/*
 * Lists the guests in house and then narrows the list to those with a birthday in a given span.
 * The read brings in every guest with his rooms and works out the day rate for each row. The
 * narrowing is a separate step on the rows already in the store and does not touch the database,
 * so build() has to run first, and again before a wider span can bring guests back.
 */
#include "reports/lists/birthday_list_data.h"

#include "platform/dw_store.h"
#include "platform/money.h"
#include "platform/transaction.h"
#include "reports/lists/day_rate.h"
#include "reports/lists/list_window_frame.h"
#include "uikit/report_layout_parts.h"

#include <QFont>

namespace birthday_list {

namespace {

using namespace layout_parts;

// The inner join gives one row per room held: a guest with two rooms appears twice, one without a
// room not at all.
const QString kSelect = QStringLiteral(
    "SELECT g.客人编号, g.姓名, g.性别, g.出生日期, g.民族, g.随行人数, g.客人类型, g.登记时间, g.离开时间,"
    " g.付费方式, g.签单编号, g.实付款, g.离开, g.黑名单, g.签单部门, g.房间名称 AS fjmc,"
    " g.客人类别 AS 客人信息表_客人类别, s.入住时间 AS 客房客人入住表_入住时间, s.预住天数,"
    " s.房间名称 AS 客房客人入住表_房间名称, s.预付款 AS 客房客人入住表_预付款, s.预定价格, g.gb AS 客人信息表_gb"
    " FROM 客人信息表 g JOIN 客房客人入住表 s ON s.客人编号 = g.客人编号"
    " WHERE g.离开 = :inHouse ORDER BY s.房间名称, g.客人编号");

dw::Definition layout()
{
    using dw::Type;
    dw::Definition d(QStringLiteral("dw_search_user_cx5"));
    // The column fj is not in the SELECT; build() fills it after the read. It is text because a
    // rate can also be empty.
    d.select(kSelect, {QStringLiteral("inHouse")})
        .column(shown("客人编号", "客人编号", Type::String, 110))
        .column(shown("姓名", "姓名"))
        .column(shown("客房客人入住表_房间名称", "房间名称"))
        .column(shown("fj", "房价", Type::String, 60))
        .column(shown("客人信息表_客人类别", "客人类别"))
        .column(shown("性别", "性别", Type::Long, 40)
                    .codeTable(dw::CodeTable{{1, QStringLiteral("男")}, {0, QStringLiteral("女")}}))
        .column(shown("出生日期", "出生日期", Type::DateTime).display(QStringLiteral("yyyy-mm-dd")))
        .column(shown("民族", "民族", Type::String, 50))
        .column(shown("客人信息表_gb", "国籍"))
        .column(shown("随行人数", "随行人数", Type::Long, 60))
        .column(shown("客人类型", "客人类型"))
        .column(shown("登记时间", "登记日期", Type::DateTime, 110).display(QStringLiteral("yy-mm-dd hh:mm")))
        .column(shown("客房客人入住表_入住时间", "入住时间", Type::DateTime, 110).display(QStringLiteral("yy-mm-dd hh:mm")))
        .column(shown("预住天数", "预住天数", Type::Long, 60))
        .column(shown("客房客人入住表_预付款", " 预付款", Type::Decimal).display(QStringLiteral("0.00")))
        .column(hidden("离开时间", Type::DateTime))
        .column(hidden("付费方式", Type::Long))
        .column(hidden("签单编号"))
        .column(hidden("实付款", Type::Decimal))
        .column(hidden("离开", Type::Long))
        .column(hidden("黑名单", Type::Long))
        .column(hidden("签单部门"))
        .column(hidden("fjmc"))
        .column(hidden("预定价格", Type::Decimal))
        .text(headerText("t_1", QString::fromUtf8(kTitle), arial(12, true)))
        .text(headerText("t_2", QStringLiteral("报表时间：")));
    return d;
}

// Both parts are padded to two digits, so comparing the texts gives calendar order: "03-09" sorts
// before "12-01". No year is involved, so 29 February needs no special case.
QString monthDay(const QDate &day)
{
    return day.toString(QStringLiteral("MM-dd"));
}

} // namespace

const dw::Definition &dw_search_user_cx5()
{
    static const dw::Definition d = layout();
    return d;
}

bool build(Transaction &t, const reports::Heading &heading, dw::DataStore &store)
{
    // A failed read leaves the list empty.
    store.reset();
    // The 0 is bound to :inHouse and selects the guests who have not left.
    const int rows = store.retrieve(t, {0});
    front_desk_lists::setHeading(store, heading, QString::fromUtf8(kTitle));
    // Rows count from 1. After a failed read there are none, so the loop does nothing, and the
    // heading above is set in either case.
    for (int row = 1; row <= store.rowCount(); ++row)
        store.setItem(row, QStringLiteral("fj"),
                      front_desk_lists::dayRateText(store.item(row, QStringLiteral("预定价格")),
                                                    store.item(row, QStringLiteral("预住天数"))));
    return rows >= 0;
}

void keepBirthdays(dw::DataStore &store, const QDate &first, const QDate &last)
{
    const QString from = monthDay(first);
    const QString to = monthDay(last);
    // Runs from the last row up, because deleting a row moves the ones after it; going down would
    // skip the row that follows each deletion.
    for (int row = store.rowCount(); row >= 1; --row) {
        const QVariant born = store.item(row, QStringLiteral("出生日期"));
        if (born.isNull())
            continue;
        const QString key = monthDay(born.toDateTime().date());
        // In a span within one year both limits must hold. When it crosses the year end one is
        // enough: from "12-28" to "01-03", "12-30" passes the first test, "01-02" the second, and
        // "06-15" neither.
        const bool inSpan = from <= to ? from <= key && key <= to : key >= from || key <= to;
        if (!inSpan)
            store.deleteRow(row);
    }
}

} // namespace birthday_list
