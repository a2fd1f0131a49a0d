#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class Transaction;

// The member levels (xy_hysz, member database) as the card form reads them; nothing here writes.
namespace card_levels {

// The level names, by level number; a row without a name is left out, and a
// table that cannot be read gives none.
QStringList names(Transaction &members);
// The initial points (csjf, a whole number kept as text) of the level of that name; none when
// there is no such level or it cannot be read. Of two levels with one name, the first by number.
std::optional<QString> initialPoints(Transaction &members, const QString &level);

} // namespace card_levels
