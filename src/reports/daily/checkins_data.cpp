/*
 * Lists check-ins with a single UNION statement that the definition carries, so build() only
 * clears the store, sets the header and retrieves with three values. selectFor() and layout() take
 * what differs between the categories from a Category, and each public definition is built from
 * one of them on first use. A store must therefore hold the definition made from the same Category
 * that build() is given: the statement comes with the definition, the title and the category value
 * from the argument.
 */
#include "reports/daily/checkins_data.h"

#include "platform/dw_store.h"
#include "platform/transaction.h"
#include "uikit/report_layout_parts.h"

#include <QFont>

namespace checkins {

namespace {

using namespace layout_parts;

// The open stays first, then the history ones, each in the order written.
QString selectFor(const Category &c)
{
    // The first SELECT names the columns for both halves, so the second must list its values in
    // the same order and number, with NULL where it supplies nothing. kind and seq serve the
    // sorting: open stay 12 is (0, 12) and comes before history stay 3, which is (1, 3). %1
    // becomes a column alias, which can't be a bound value and has to equal the name layout()
    // gives that column.
    return QStringLiteral(
               "SELECT * FROM ("
               " SELECT 0 AS kind, s.序号 AS seq, s.房间名称, s.床位数, s.床位使用数, s.客人编号, s.姓名, s.入住处理服务员,"
               " s.入住时间, s.预住天数, s.折扣, s.预定价格, s.入住说明, s.记价方式, s.序号, s.预付款, g.客人类别 AS \"%1\","
               " g.客人类型 AS 客人信息表_客人类型, g.协议单位 AS 客人信息表_协议单位, g.客人编号 AS 客人信息表_客人编号,"
               " g.gb AS 客人信息表_gb"
               " FROM 客房客人入住表 s JOIN 客人信息表 g ON g.客人编号 = s.客人编号"
               " WHERE s.入住时间 BETWEEN :t_time1 AND :t_time2 AND g.客人类别 = :category"
               " UNION ALL"
               " SELECT 1, h.历史编号, h.房间名称 || '*', NULL, NULL, h.客人编号, h.姓名, h.开房处理服务员,"
               " h.入住时间, h.预住天数, h.折扣, h.预定价格, NULL, h.记价方式, NULL, h.预付款, g.客人类别,"
               " g.客人类型, g.协议单位, NULL, NULL"
               " FROM 客房客人入住历史表 h JOIN 客人信息表 g ON g.客人编号 = h.客人编号"
               " WHERE h.入住时间 BETWEEN :t_time1 AND :t_time2 AND g.客人类别 = :category"
               ") r ORDER BY kind, seq")
        .arg(QString::fromUtf8(c.categoryColumn));
}

dw::Definition layout(const Category &c)
{
    using dw::Type;
    // The parameter names fix the order in which build() passes the values; each value is given
    // once although its name occurs in both halves of the statement.
    return dw::Definition(QString::fromUtf8(c.dataWindow))
        .select(selectFor(c), {QStringLiteral("t_time1"), QStringLiteral("t_time2"), QStringLiteral("category")})
        .column(shown("客人编号", "客人编号", Type::String, 110).display(QStringLiteral("[general]")))
        .column(shown("姓名", "姓名"))
        .column(shown(c.categoryColumn, "客人类别"))
        .column(shown("客人信息表_gb", "国籍"))
        .column(shown("客人信息表_客人类型", " 入住类型"))
        .column(shown("客人信息表_协议单位", "协议单位", Type::String, 110))
        .column(shown("房间名称", "房间名称"))
        .column(shown("入住处理服务员", "入住服务员"))
        .column(shown("入住时间", "入住时间", Type::DateTime, 110).display(QStringLiteral("yy-mm-dd hh:mm")))
        .column(shown("预住天数", "预住天数", Type::Long))
        .column(shown("折扣", "折扣", Type::Long, 60))
        .column(shown("预定价格", "预定价格", Type::Decimal).display(QStringLiteral("0.00")))
        .column(shown("记价方式", "记价方式").codeTable(dw::CodeTable{{QStringLiteral("1"), QStringLiteral("按天")},
                                                                     {QStringLiteral("0"), QStringLiteral("按小时")}}))
        .column(shown("预付款", "预付款", Type::Decimal))
        .column(shown("入住说明", c.remarkHeading, Type::String, 160))
        .column(hidden("床位数", Type::Long))
        .column(hidden("床位使用数", Type::Long))
        .column(hidden("序号", Type::Long))
        .column(hidden("客人信息表_客人编号"))
        .text(headerText("t_5", QString::fromUtf8(c.reportName), QFont(QStringLiteral("Arial"), 12, QFont::Bold)))
        .text(headerText("t_3", QStringLiteral("打印时间：")))
        .text(headerText("t_2", QStringLiteral("报表时间：")))
        .computed(totalLabel(QStringLiteral("预定价格")))
        .computed(sumUnder("compute_1", QStringLiteral("预付款")));
}

} // namespace

const dw::Definition &dw_rbb_rz()
{
    static const dw::Definition d = layout(kSingles);
    return d;
}

const dw::Definition &dw_rbb_rz2()
{
    static const dw::Definition d = layout(kGroups);
    return d;
}

bool build(Transaction &t, const Category &category, const reports::Span &span, const reports::Heading &heading,
           dw::DataStore &store)
{
    store.reset();
    reports::setHeader(store, {QStringLiteral("t_5"), QStringLiteral("t_3"), QStringLiteral("t_2")}, heading,
                       QString::fromUtf8(category.reportName), span);
    // Only a negative result is a failure; a span without check-ins still returns true.
    if (store.retrieve(t, {span.start, span.end, QString::fromUtf8(category.category)}) < 0) {
        // Drops any rows that a retrieve which broke off may have left.
        store.reset();
        return false;
    }
    return true;
}

} // namespace checkins
