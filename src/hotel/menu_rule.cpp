/*
 * Decides whether a rule grants its entry and whether a refusal takes the grant back. Both
 * allows() overloads share holds() and differ only in where a flag is looked up.
 */
#include "hotel/menu_rule.h"

namespace menu_rule {
namespace {

bool hasFlags(const Rule &rule)
{
    return rule.flags[0] != 0 || rule.flags[1] != 0;
}

template <typename Granted>
bool holds(const Rule &rule, bool onDuty, Granted &&granted)
{
    if (!hasFlags(rule))
        return true;
    // With {17, 0} only right 17 is asked: the test for 0 keeps an unused slot from being looked
    // up.
    const bool anyFlag = (rule.flags[0] != 0 && granted(rule.flags[0])) || (rule.flags[1] != 0 && granted(rule.flags[1]));
    return anyFlag && (!rule.onDuty || onDuty);
}

} // namespace

bool allows(const Rule &rule, const session::Rights &rights, bool onDuty)
{
    return holds(rule, onDuty, [&](int flag) { return rights.granted(flag); });
}

bool allows(const Rule &rule)
{
    return holds(rule, session::onDuty(), [](int flag) { return session::rights(flag); });
}

bool withdraws(const Rule &rule, const session::Rights &rights, bool onDuty)
{
    switch (rule.refused) {
    case Refused::Keep:
        return false;
    case Refused::Clear:
        return !allows(rule, rights, onDuty);
    case Refused::ClearOnZero:
        // Flags count from 1 and the array from 0, so flag 17 is read at index 16. Duty and the
        // second flag play no part.
        return rule.flags[0] != 0 && rights.flags[std::size_t(rule.flags[0] - 1)] == 0;
    }
    return false;
}

} // namespace menu_rule
