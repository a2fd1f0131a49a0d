/*
 * Builds two lists of the guests in house from one shared statement and layout; in the data read
 * they differ only by the name given to the guest category column. A refresh retrieves the rows
 * into the store, sets the heading, overwrites fj with the day rate text and last drops the guests
 * the list is not about. The store must already carry the definition of the same list, because
 * build neither sets nor checks it.
 */
#include "reports/lists/in_house_guests_data.h"

#include "platform/dw_predicate.h"
#include "platform/dw_store.h"
#include "platform/transaction.h"
#include "reports/lists/day_rate.h"
#include "reports/lists/list_window_frame.h"
#include "uikit/report_layout_parts.h"

namespace in_house_guests {

namespace {

using namespace layout_parts;

// The sign-bill row is joined on its own key, so it can never repeat a guest's line.
QString selectFor(const List &list)
{
    // The inner join gives a guest with two open stays two lines and a guest without one no line.
    // fj arrives holding 入住处理服务员, which build overwrites in every row. The category's alias comes
    // from the list because it has to equal the column name that layout declares.
    return QStringLiteral(
               "SELECT g.客人编号, g.姓名, g.性别, g.出生日期, g.民族, g.随行人数, g.客人类型, g.登记时间, g.离开时间,"
               " g.付费方式, g.签单编号, g.实付款, g.离开, g.黑名单, g.签单部门, b.签单编号 AS 签单结账表_签单编号,"
               " b.已结账 AS 签单结账表_已结账, g.房间名称 AS fjmc, g.客人类别 AS \"%1\","
               " s.入住时间 AS 客房客人入住表_入住时间, s.预住天数, s.房间名称 AS 客房客人入住表_房间名称,"
               " s.预付款 AS 客房客人入住表_预付款, s.入住处理服务员 AS fj, s.预定价格, g.gb"
               " FROM 客人信息表 g JOIN 客房客人入住表 s ON s.客人编号 = g.客人编号"
               " LEFT JOIN 签单结账表 b ON b.签单编号 = g.签单编号"
               " WHERE g.离开 = 0")
        .arg(QString::fromUtf8(list.categoryColumn));
}

// Every column named here is also a name in the result of selectFor, so a rename has to be made in
// both. fj is a string because it ends up holding finished rate text, and 预定价格 must stay although
// hidden, as build works the rate out from it.
dw::Definition layout(const List &list)
{
    using dw::Type;
    return dw::Definition(QString::fromUtf8(list.dataWindow))
        .select(selectFor(list))
        .column(shown("客人编号", "客人编号", Type::String, 100))
        .column(shown("姓名", "姓名"))
        .column(shown("客房客人入住表_房间名称", "房间名称"))
        .column(shown("fj", "房价", Type::String, 70).align(Qt::AlignRight | Qt::AlignVCenter))
        .column(shown(list.categoryColumn, "客人类别"))
        .column(shown("性别", "性别", Type::Long, 50)
                    .codeTable(dw::CodeTable{{qint64(1), QStringLiteral("男")}, {qint64(0), QStringLiteral("女")}}))
        .column(shown("出生日期", "出生日期", Type::DateTime).display(QStringLiteral("yyyy-mm-dd")))
        .column(shown("民族", "民族", Type::String, 60))
        .column(shown("gb", "国籍"))
        .column(shown("随行人数", "随行人数", Type::Long, 70))
        .column(shown("客人类型", "客人类型"))
        .column(shown("登记时间", "登记日期", Type::DateTime, 110).display(QStringLiteral("yy-mm-dd hh:mm")))
        .column(shown("客房客人入住表_入住时间", "入住时间", Type::DateTime, 110).display(QStringLiteral("yy-mm-dd hh:mm")))
        .column(shown("预住天数", "预住天数", Type::Long, 70))
        .column(shown("客房客人入住表_预付款", " 预付款", Type::Decimal).display(QStringLiteral("0.00")))
        .column(hidden("离开时间", Type::DateTime))
        .column(hidden("付费方式", Type::Long)
                    .codeTable(dw::CodeTable{{qint64(1), QStringLiteral("现金")}, {qint64(2), QStringLiteral("签单")},
                                             {qint64(3), QStringLiteral("支票")}, {qint64(4), QStringLiteral("银行卡")}}))
        .column(hidden("签单编号", Type::Long))
        .column(hidden("实付款", Type::Decimal))
        .column(hidden("离开", Type::Long)
                    .codeTable(dw::CodeTable{{qint64(3), QStringLiteral("登记")}, {qint64(0), QStringLiteral("在住")},
                                             {qint64(1), QStringLiteral("离开")}}))
        .column(hidden("黑名单", Type::Long))
        .column(hidden("签单部门"))
        .column(hidden("签单结账表_签单编号", Type::Long))
        .column(hidden("签单结账表_已结账", Type::Long))
        .column(hidden("fjmc"))
        .column(hidden("预定价格", Type::Decimal))
        .text(headerText("t_1", QString::fromUtf8(list.title), arial(12, true)))
        .text(headerText("t_2", QStringLiteral("报表时间：")))
        .sortedBy({QStringLiteral("客房客人入住表_房间名称")});
}

// The hotel's home country: the one row of jd_bgb; no row or a null value gives an empty text.
QString homeCountry(Transaction &t)
{
    const auto row = t.selectOne(QStringLiteral("SELECT gb FROM jd_bgb"));
    // A failed read gives the same empty text as a missing row, and build goes on with it: no
    // filled-in nationality equals it, so those guests all stay in the foreign guests' list.
    if (!row || t.sqlcode != 0)
        return QString();
    return row->text(QStringLiteral("gb"));
}

} // namespace

const dw::Definition &dw_search_user_cx2()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const dw::Definition d = layout(kForeign);
    return d;
}

const dw::Definition &dw_search_user_cx4()
{
    static const dw::Definition d = layout(kGroups);
    return d;
}

bool build(Transaction &t, const List &list, const reports::Heading &heading, dw::DataStore &store)
{
    store.reset();
    const bool read = store.retrieve(t) >= 0;
    front_desk_lists::setHeading(store, heading, QString::fromUtf8(list.title));
    // The heading is set before this check, so a failed read still leaves the title over the empty
    // list.
    if (!read) {
        store.reset();
        return false;
    }
    const QString fj = QStringLiteral("fj");
    // Rows count from 1.
    for (int row = 1; row <= store.rowCount(); ++row)
        store.setItem(row, fj, front_desk_lists::dayRateText(store.item(row, QStringLiteral("预定价格")),
                                                             store.item(row, QStringLiteral("预住天数"))));
    // Compared as text, not by address, so a copy of kForeign is recognised too.
    const bool foreign = QString::fromUtf8(list.dataWindow) == QString::fromUtf8(kForeign.dataWindow);
    const QString column = foreign ? QStringLiteral("gb") : QString::fromUtf8(list.categoryColumn);
    const QString dropped = foreign ? homeCountry(t) : QStringLiteral("散客");
    // keep retains the rows for which this is true. The null test is needed because a null value
    // turns into an empty text, which would equal an empty home country and drop the guest.
    dw::keep(store, dw::Predicate([column, dropped](const dw::DataStore &s, int row) {
                 const QVariant value = s.item(row, column);
                 return value.isNull() || value.toString() != dropped;
             }));
    return true;
}

} // namespace in_house_guests
