/*
 * Lists checked-out stays that are not yet settled, with the total of their charges. The
 * definition holds the query and the heading fields; build reads the rows with fixed filter values
 * and then fills in the heading through the helper shared by the list windows.
 */
#include "reports/lists/unsettled_checkouts_data.h"

#include "platform/dw_store.h"
#include "platform/transaction.h"
#include "reports/lists/list_window_frame.h"
#include "uikit/report_layout_parts.h"

#include <QFont>

namespace unsettled_checkouts {

namespace {

using namespace layout_parts;

dw::Definition layout()
{
    using dw::Type;
    // The header texts must keep the names t_1 and t_2, because setHeading writes the hotel title
    // and the report time into them by name; the texts given here are only their starting values.
    dw::Definition d(QStringLiteral("d_tfwj"));
    d.select(QStringLiteral("SELECT 房间名称, 客人编号, 姓名, 退房时间, 应付价格, 已结账 FROM 客房客人入住历史表"
                            " WHERE 已结账 = :settled AND czflag <> :change AND czflag <> :extension"),
             {QStringLiteral("settled"), QStringLiteral("change"), QStringLiteral("extension")})
        .column(shown("房间名称", "房间名称"))
        .column(shown("客人编号", "客人编号", Type::String, 110))
        .column(shown("姓名", "姓名"))
        .column(shown("退房时间", "退房时间", Type::DateTime, 110).display(QStringLiteral("yy-mm-dd hh:mm")))
        .column(shown("应付价格", "应付价格", Type::Decimal).display(QStringLiteral("0.00")))
        .column(hidden("已结账", Type::Long))
        .text(headerText("t_1", QString::fromUtf8(kTitle), arial(12, true)))
        .text(headerText("t_2", QStringLiteral("报表时间：")))
        .computed(summaryUnder(
            "t_3", [](const dw::Scope &) -> QVariant { return QStringLiteral("合计："); }, QStringLiteral("退房时间")))
        .computed(sumUnder("compute_1", QStringLiteral("应付价格"), QStringLiteral("[general]")));
    return d;
}

} // namespace

const dw::Definition &d_tfwj()
{
    static const dw::Definition d = layout();
    return d;
}

bool build(Transaction &t, const reports::Heading &heading, dw::DataStore &store)
{
    // A failed read leaves the list empty.
    store.reset();
    // The values follow the order of the names in the definition: 0 for settled, "换房" for change,
    // "异价续房" for extension. Reordering one list means reordering the other.
    const int rows = store.retrieve(t, {0, QStringLiteral("换房"), QStringLiteral("异价续房")});
    // Set before the result is checked, so the list carries its title and time even when the read
    // failed.
    front_desk_lists::setHeading(store, heading, QString::fromUtf8(kTitle));
    // Zero rows is a successful read of an empty list; only a negative count means failure.
    return rows >= 0;
}

} // namespace unsettled_checkouts
