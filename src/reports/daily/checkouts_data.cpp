/*
 * Defines the columns and totals of the check-out report and fills a store with its rows. The
 * definition is built once and shared, while build empties the store it is given, writes the
 * header and then leaves reading and appending the rows to history_rows. The text names t_5, t_3
 * and t_2 tie the two halves together: the layout declares them and build addresses them by name,
 * so a rename must be made in both.
 */
#include "reports/daily/checkouts_data.h"

#include "hotel/history_rows_extras.h"
#include "platform/dw_store.h"
#include "platform/transaction.h"
#include "uikit/report_layout_parts.h"

#include <QFont>

namespace checkouts {

namespace {

using namespace layout_parts;

// Code table keys follow the column's type: 已结账 is a Long and maps the numbers 1 and 0, while 记价方式
// maps the texts "1" and "0". The four sums cover 应付价格, dhf, cyf and zf; 预付款 is shown without a
// total.
dw::Definition layout()
{
    using dw::Type;
    return dw::Definition(QStringLiteral("dw_rbb_jz"))
        .column(shown("krbh", "客人编号", Type::String, 110).display(QStringLiteral("[general]")))
        .column(shown("姓名", "姓名"))
        .column(shown("fjmc", "房间名称"))
        .column(shown("退房处理服务员", "退房服务员"))
        .column(shown("入住时间", "入住时间", Type::DateTime, 110).display(QStringLiteral("yy-mm-dd hh:mm")))
        .column(shown("退房时间", "退房时间", Type::DateTime, 140))
        .column(shown("已结账", "是否结账", Type::Long, 70)
                    .codeTable(dw::CodeTable{{1, QStringLiteral("已结")}, {0, QStringLiteral("未结")}}))
        .column(shown("实住天数", "实住天数", Type::Real, 70))
        .column(shown("折扣", "折扣", Type::Long, 60))
        .column(shown("应付价格", "客房费", Type::Decimal))
        .column(shown("dhf", "电话费", Type::Decimal))
        .column(shown("cyf", "餐饮费", Type::Decimal))
        .column(shown("zf", "杂费", Type::Decimal))
        .column(shown("记价方式", "记价方式").codeTable(dw::CodeTable{{QStringLiteral("1"), QStringLiteral("按天")},
                                                                     {QStringLiteral("0"), QStringLiteral("按小时")}}))
        .column(shown("预付款", "预付款", Type::Decimal).display(QStringLiteral("0.00")))
        .column(shown("说明", "说明", Type::String, 160))
        .column(hidden("规格名称"))
        .column(hidden("开房处理服务员"))
        .column(hidden("预住天数", Type::Long))
        .column(hidden("预定价格", Type::Decimal))
        .column(hidden("历史编号", Type::Long))
        .column(hidden("已提成", Type::Long))
        .column(hidden("床位使用数", Type::Long))
        .text(headerText("t_5", QString::fromUtf8(kReportName), QFont(QStringLiteral("Arial"), 12, QFont::Bold)))
        .text(headerText("t_3", QStringLiteral("打印时间：")))
        .text(headerText("t_2", QStringLiteral("报表时间：")))
        .computed(totalLabel(QStringLiteral("实住天数")))
        .computed(sumUnder("compute_1", QStringLiteral("应付价格")))
        .computed(sumUnder("compute_2", QStringLiteral("dhf")))
        .computed(sumUnder("compute_3", QStringLiteral("cyf")))
        .computed(sumUnder("compute_4", QStringLiteral("zf")));
}

} // namespace

const dw::Definition &dw_rbb_jz()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const dw::Definition d = layout();
    return d;
}

bool build(Transaction &t, const reports::Span &span, const reports::Heading &heading, dw::DataStore &store)
{
    store.reset();
    // The names go in the order title, print time, period; exchanging the last two would put each
    // time under the other's caption.
    reports::setHeader(store, {QStringLiteral("t_5"), QStringLiteral("t_3"), QStringLiteral("t_2")}, heading,
                       QString::fromUtf8(kReportName), span);
    // The rows checked out in the span, settled or not.
    return history_rows::appendWithExtras(t, QStringLiteral("退房时间 BETWEEN ? AND ?"), {span.start, span.end},
                                          QStringLiteral("c.历史编号"), store);
}

} // namespace checkouts
