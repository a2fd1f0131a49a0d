#pragma once

#include <QString>
#include <QVariantList>

class Transaction;

namespace dw {
class DataStore;
}

// The stay-history lists that show each row with its guest's settled extras in that room
// (附加费用表 with 结账 = 1, summed per guest and room): the rows as krbh, fjmc and their own
// column names, the extras as dhf, cyf and zf, 应付价格 and the extras to the cent. A guest's
// extras in a room stand once, on his first row there, so a list's totals count them once.
namespace history_rows {

// Appends to `store` (a definition holding some of those columns) the history rows of `where`
// (a fixed condition of the caller's, its values bound from `binds`) in the order of `orderBy`.
// False when the read failed (t.sqlerrtext tells why); nothing is appended then.
bool appendWithExtras(Transaction &t, const QString &where, const QVariantList &binds, const QString &orderBy,
                      dw::DataStore &store);

} // namespace history_rows
