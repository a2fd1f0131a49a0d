/*
 * Builds the report of free stays: its layout and the rows for a span. dw_mff() keeps the single
 * layout that layout() makes, and build() expects a store that already holds it. The selection
 * condition and the order are set here, while history_rows::appendWithExtras() runs the read and
 * adds the extras.
 */
#include "reports/revenue/complimentary_data.h"

#include "hotel/history_rows_extras.h"
#include "platform/dw_store.h"
#include "platform/transaction.h"
#include "uikit/report_layout_parts.h"

namespace complimentary {

namespace {

using namespace layout_parts;

dw::Definition layout()
{
    const QFont base = arial();
    // Shared by the header texts: the title is centred over all 1440, and the period and the print
    // time take 720 each, left and right.
    constexpr qreal kWidth = 1440;
    using dw::Type;
    return dw::Definition(QStringLiteral("dw_mff"))
        .font(base)
        .column(shown("krbh", "客人编号", Type::String, 100).display(QStringLiteral("[general]")))
        .column(shown("姓名", "姓名"))
        .column(shown("fjmc", "房间名称"))
        .column(shown("退房处理服务员", "退房服务员"))
        .column(shown("入住时间", "入住时间", Type::DateTime, 110).display(QStringLiteral("yy-mm-dd hh:mm")))
        .column(shown("退房时间", "退房时间", Type::DateTime, 140))
        .column(shown("已结账", "是否结账", Type::Long, 70).display(QStringLiteral("[general]")))
        .column(shown("实住天数", "实住天数", Type::Decimal, 70).display(QStringLiteral("[general]")))
        .column(shown("折扣", "折扣", Type::Long, 60).display(QStringLiteral("[general]")))
        .column(shown("应付价格", "客房费", Type::Decimal))
        .column(shown("dhf", "电话费", Type::Decimal))
        .column(shown("cyf", "餐饮费", Type::Decimal))
        .column(shown("zf", "杂费", Type::Decimal))
        .column(shown("记价方式", "记价方式"))
        .column(shown("预付款", "预付款", Type::Decimal).display(QStringLiteral("0.00")))
        .column(shown("说明", "说明", Type::String, 160))
        .column(hidden("规格名称"))
        .column(hidden("开房处理服务员"))
        .column(hidden("预住天数", Type::Long))
        .column(hidden("预定价格", Type::Decimal))
        .column(hidden("历史编号", Type::Long))
        .column(hidden("已提成", Type::Long))
        .column(hidden("床位使用数", Type::Long))
        .text(placedText("t_5", QStringLiteral("免费房报表"), QRectF(0, 4, kWidth, 28), Qt::AlignHCenter, arial(12, true)))
        .text(placedText("t_2", QStringLiteral("报表时间："), QRectF(0, 36, kWidth / 2, 22), Qt::AlignLeft, base))
        .text(placedText("t_3", QStringLiteral("打印时间："), QRectF(kWidth / 2, 36, kWidth / 2, 22), Qt::AlignRight, base))
        .computed(totalLabel(QStringLiteral("实住天数")))
        .computed(sumUnder("compute_1", QStringLiteral("应付价格"), QStringLiteral("[GENERAL]")))
        .computed(sumUnder("compute_2", QStringLiteral("dhf")))
        .computed(sumUnder("compute_3", QStringLiteral("cyf")))
        .computed(sumUnder("compute_4", QStringLiteral("zf")));
}

} // namespace

const dw::Definition &dw_mff()
{
    // Made once on the first call; later calls return the same object.
    static const dw::Definition d = layout();
    return d;
}

// The parentheses around the 折扣 test matter: AND binds tighter than OR, so without them stays with
// an empty 折扣 would come in from any time. The two places take the span's start and end in that
// order. 历史编号 settles the order of stays with the same 结帐时间.
bool build(Transaction &t, const reports::Span &span, const reports::Heading &heading, dw::DataStore &store)
{
    store.reset();
    // Set before the read, so the title and period also stand over an empty report. The names go
    // in the order title, print time, period.
    reports::setHeader(store, {QStringLiteral("t_5"), QStringLiteral("t_3"), QStringLiteral("t_2")}, heading,
                       QStringLiteral("免费房报表"), span);
    // The free stays settled in the span.
    return history_rows::appendWithExtras(t, QStringLiteral("结帐时间 BETWEEN ? AND ? AND (折扣 = 0 OR 折扣 IS NULL)"), {span.start, span.end},
                                          QStringLiteral("c.结帐时间, c.历史编号"), store);
}

} // namespace complimentary
