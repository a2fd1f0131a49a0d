#pragma once

#include "platform/dw_definition.h"

#include <QString>
#include <QStringList>

namespace dw {
class DataStore;
}

// The salespersons (业务员表): the number registration stores with a guest and the name it
// offers them by. Names are unique among non-empty names, stored and compared trimmed; "无" is
// what registration stores for a guest without a salesperson, so no salesperson is named so.
namespace salespersons {

// The guest's salesperson number when he has none, and the entry registration offers for it.
inline const QString kNone = QStringLiteral("无");

// Input limits in GBK bytes: the widths of the columns.
constexpr int kNumberBytes = 10;
constexpr int kNameBytes = 10;

// dw_ywy: 业务员编号 and 业务员姓名 of every salesperson, both edited in place; saved to 业务员表
// by 业务员编号.
const dw::Definition &dw_ywy();

// Saving names of which two are the same, or one of which is kNone, blanks around them ignored
// (empty names aside): "业务员姓名【X】重复！" for the first such name; empty when there is none.
QString duplicateNameRefusal(const QStringList &names);

// Trims the blanks around the numbers and names of the rows added or changed (values already
// trimmed are left as they are), so that they are stored as compared.
void trimTyped(dw::DataStore &list);

} // namespace salespersons
