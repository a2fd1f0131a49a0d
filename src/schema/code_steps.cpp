#include "schema/code_steps.h"

#include "platform/text.h"

#include <QHash>

namespace schema {
namespace {

// The card passwords kept as given become their digests; an empty password stays empty.
bool cardPasswordDigests(Transaction &t)
{
    const QList<Row> cards = t.select(QStringLiteral("SELECT hybh, password FROM xy_hygl WHERE password <> ''"));
    if (t.sqlcode == -1)
        return false;
    for (const Row &card : cards) {
        if (!t.execute(QStringLiteral("UPDATE xy_hygl SET password = ? WHERE hybh = ?"),
                       {text::passwordDigest(card.text(QStringLiteral("password"))), card.value(QStringLiteral("hybh"))}))
            return false;
    }
    return true;
}

} // namespace

CodeStep codeStep(const QString &name)
{
    static const QHash<QString, CodeStep> steps{
        {QStringLiteral("card_password_digests"), &cardPasswordDigests},
    };
    return steps.value(name, nullptr);
}

} // namespace schema
