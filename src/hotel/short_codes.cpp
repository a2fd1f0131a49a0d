/*
 * Looks up a name by the beginning of its short code, with one query per list and a common pattern
 * and trimming step.
 */
#include "hotel/short_codes.h"

#include "platform/text.h"
#include "platform/transaction.h"

namespace short_codes {

namespace {

QString lookupSql(List list)
{
    switch (list) {
    case List::ContractUnits:
        // The doubled backslash is C++ escaping; the database receives a single one as the escape
        // character.
        return QStringLiteral("SELECT xydwmc FROM u_xydwb WHERE jc LIKE ? ESCAPE '\\'");
    case List::CreditUnits:
        return QStringLiteral("SELECT 部门名称 FROM 签单部门表 WHERE 简称 LIKE ? ESCAPE '\\'");
    case List::TravelAgencies:
        return QStringLiteral("SELECT mc FROM u_lxs WHERE jc LIKE ? ESCAPE '\\'");
    }
    return {};
}

} // namespace

std::optional<QString> nameByCode(Transaction &t, List list, const QString &typed)
{
    // Typing " ab " searches for "AB%". Blank input leaves only "%", which matches every code that
    // is not null, so the first entry returned is taken.
    const std::optional<QStringList> names =
        t.selectTexts(lookupSql(list), {text::wildcardBeginsWithPattern(text::trimSpaces(typed).toUpper())});
    if (!names || names->isEmpty())
        return std::nullopt;
    return text::trimSpaces(names->first());
}

} // namespace short_codes
