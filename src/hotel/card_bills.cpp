#include "hotel/card_bills.h"

#include "platform/operation.h"

namespace card_bills {

QString nextNumber(Transaction &) { return {}; }
std::optional<QString> write(Operation &, const Bill &, const QString &) { return QString(); }
bool remove(Operation &, const QStringList &, const QString &) { return true; }

} // namespace card_bills
