#include "members/onecard/card_issue_data.h"

namespace card_issue {

Check check(const CardFacts &, const QString &)
{
    return Check::None;
}

QString checkText(Check)
{
    return {};
}

Outcome issue(const CardFacts &, FailureReporter *)
{
    return {};
}

} // namespace card_issue
