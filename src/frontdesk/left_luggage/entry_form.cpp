/*
 * Trims the entry fields, then returns a Deposit or the refusal text; missing fields are reported
 * before overlong articles.
 */
#include "frontdesk/left_luggage/entry_form.h"

#include "platform/text.h"

namespace luggage {

std::variant<Deposit, QString> depositFromFields(const QString &name, const QString &room, const QString &articles)
{
    Deposit deposit{text::trimSpaces(name), text::trimSpaces(room), text::trimSpaces(articles)};
    if (deposit.name.isEmpty() || deposit.articles.isEmpty())
        return kNameAndArticlesRequired;
    // Counts UTF-16 units after trimming: 200 pass, 201 are refused.
    if (deposit.articles.size() > kArticlesLimit)
        return kArticlesTooLong;
    return deposit;
}

} // namespace luggage
