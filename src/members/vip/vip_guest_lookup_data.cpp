#include "members/vip/vip_guest_lookup_data.h"

namespace vip_lookup {

std::optional<TakeOver> takeOver(Transaction &, const QString &, const QString &)
{
    return std::nullopt;
}

} // namespace vip_lookup
