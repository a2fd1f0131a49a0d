/*
 * Describes the editable category grid over u_xmlb and reads the category names as a plain list.
 * Both queries order by u_id, so grid and list are fetched in the same sequence.
 */
#include "charges/items/categories_data.h"

#include "platform/transaction.h"

namespace item_categories {

const dw::Definition &d_xmlb()
{
    using dw::Column;
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const dw::Definition d =
        dw::Definition(QStringLiteral("d_xmlb"))
            .select(QStringLiteral("SELECT u_id, bh, xmlb FROM u_xmlb ORDER BY u_id"))
            .column(Column(QStringLiteral("u_id"), dw::Type::Long).hidden())
            .column(Column(QStringLiteral("bh")).heading(QStringLiteral("编号")).width(120).editable(kNumberBytes))
            .column(Column(QStringLiteral("xmlb")).heading(QStringLiteral("消费类别")).width(260)
                        .editable(kNameBytes))
            .updateTable(QStringLiteral("u_xmlb"), {QStringLiteral("u_id")}, QStringLiteral("u_id"));
    return d;
}

QColor currentNumberColour()
{
    return QColor(160, 200, 240);
}

std::optional<QStringList> dddw_xmlb(Transaction &t)
{
    return t.selectTexts(QStringLiteral("SELECT xmlb FROM u_xmlb ORDER BY u_id"));
}

} // namespace item_categories
