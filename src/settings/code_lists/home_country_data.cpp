/*
 * Reads the nationalities and the stored home country, and writes the latter inside an operation.
 * The reads return an empty result on failure, while the write carries a message.
 */
#include "settings/code_lists/home_country_data.h"

#include "platform/one_row_table.h"
#include "platform/operation.h"
#include "platform/text.h"

namespace home_country {

QStringList readNationalities(Transaction &t)
{
    QStringList names;
    for (const QString &name : t.selectTexts(QStringLiteral("SELECT gb FROM jd_gbb")).value_or(QStringList()))
        names << text::trimSpaces(name);
    return names;
}

std::optional<QString> readHomeCountry(Transaction &t)
{
    const auto row = t.selectOne(QStringLiteral("SELECT gb FROM jd_bgb"));
    // A stored blank comes back as empty text, which is not the same as none.
    if (!row || t.sqlcode != 0)
        return std::nullopt;
    return text::trimSpaces(row->text(QStringLiteral("gb")));
}

bool write(Operation &op, const QString &country)
{
    return one_row::write(op, QStringLiteral("jd_bgb"), {{QStringLiteral("gb"), country}}, kSaveFailed);
}

bool confirm(const QString &country)
{
    Operation op(db::sqlca());
    // The commit is reached only when the step succeeded.
    return write(op, country) && op.commit(kSaveFailed);
}

} // namespace home_country
