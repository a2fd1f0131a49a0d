/*
 * Supplies the service-item list for editing and, read separately, the item names as a drop-down
 * for other lists.
 */
#include "charges/business_centre/service_items_data.h"

#include "platform/transaction.h"

namespace service_items {

const dw::Definition &d_swsz()
{
    // Built on the first call and shared by the later ones, so callers get a reference to one
    // constant definition.
    static const dw::Definition d =
        dw::Definition(QStringLiteral("d_swsz"))
            .select(QStringLiteral("SELECT u_id, bh, xm FROM u_swsz"))
            .column(dw::Column(QStringLiteral("u_id"), dw::Type::Long).hidden())
            .column(dw::Column(QStringLiteral("bh")).heading(QStringLiteral("编号")).width(80).editable(kCodeBytes))
            .column(dw::Column(QStringLiteral("xm")).heading(QStringLiteral("收费项目")).width(170).editable(kNameBytes))
            .updateTable(QStringLiteral("u_swsz"), {QStringLiteral("u_id")}, QStringLiteral("u_id"));
    return d;
}

std::optional<QStringList> readNames(Transaction &t)
{
    return t.selectTexts(QStringLiteral("SELECT xm FROM u_swsz ORDER BY u_id"));
}

dw::CodeTable dddw_swsz(const QStringList &names)
{
    QVector<std::pair<QVariant, QString>> entries;
    entries.reserve(names.size());
    // Stored value and shown text are the same string: an item named 复印 is saved as 复印, not as its
    // bh or u_id.
    for (const QString &name : names)
        entries.append({name, name});
    return dw::CodeTable(std::move(entries));
}

} // namespace service_items
