/*
 * Defines the salesperson list that is edited in place, and the two helpers for saving it: the
 * check for a repeated name and the trimming of typed values.
 */
#include "finance/credit/salespersons_data.h"

#include "platform/dw_store.h"
#include "platform/text.h"

namespace salespersons {

namespace {

const QString kNumber = QStringLiteral("业务员编号");
const QString kName = QStringLiteral("业务员姓名");

} // namespace

const dw::Definition &dw_ywy()
{
    static const dw::Definition d = dw::Definition(QStringLiteral("dw_ywy"))
        .select(QStringLiteral("SELECT 业务员编号, 业务员姓名 FROM 业务员表 ORDER BY 业务员编号"))
        .column(dw::Column(kNumber).heading(kNumber).width(110).editable(kNumberBytes))
        .column(dw::Column(kName).heading(kName).width(110).editable(kNameBytes))
        .updateTable(QStringLiteral("业务员表"), {kNumber});
    return d;
}

// Putting kNone in front lets one search cover both rules: a single typed 无 already repeats that
// entry, just as two equal names repeat each other.
QString duplicateNameRefusal(const QStringList &names)
{
    // The reserved entry stands first, as registration offers it.
    if (const auto repeat = text::firstRepeated(QStringList{kNone} + names))
        return QStringLiteral("业务员姓名【%1】重复！").arg(repeat->name);
    return {};
}

void trimTyped(dw::DataStore &list)
{
    dw::trimTyped(list, {kNumber, kName});
}

} // namespace salespersons
