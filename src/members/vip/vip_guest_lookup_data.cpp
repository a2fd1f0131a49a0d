#include "members/vip/vip_guest_lookup_data.h"

#include "frontdesk/registration/earlier_guests_data.h"
#include "platform/text.h"
#include "platform/transaction.h"

#include <QSet>

namespace vip_lookup {

namespace {

// What a profile field holds of a list: its first 35 GBK bytes, never half a character.
constexpr int kListBytes = 35;

// The guest numbers of one person: every record of that name and ID number, whatever its state.
const QString kSamePerson = QStringLiteral("SELECT 客人编号 FROM 客人信息表 WHERE 姓名 = ? AND 证件号码 = ?");

struct PersonKey {
    QString name;
    QString idNumber;
};

// Each value once, "value;" after "value;", in the order read; empty values are no entries.
// An entry is compared whole, so a value inside a longer entry is still added.
QString listOnce(const QStringList &values, const QString &prefix)
{
    QSet<QString> seen;
    QString list;
    for (const QString &value : values) {
        if (value.isEmpty() || seen.contains(value))
            continue;
        seen.insert(value);
        list += prefix + value + QLatin1Char(';');
    }
    return text::leftGbkBytes(list, kListBytes);
}

// The distinct values of `column` over the person's records, newest record first (guest
// numbers begin with the registration day), then by value. Nothing when the read failed.
std::optional<QString> gathered(Transaction &sqlca, const QString &table, const QString &guestColumn,
                                const QString &column, const PersonKey &person, const QString &prefix)
{
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 IN (%4) AND %1 IS NOT NULL "
                                       "GROUP BY %3, %1 ORDER BY %3 DESC, %1")
                            .arg(column, table, guestColumn, kSamePerson);
    const std::optional<QStringList> values = sqlca.selectTexts(sql, {person.name, person.idNumber});
    if (!values)
        return std::nullopt;
    return listOnce(*values, prefix);
}

} // namespace

std::optional<TakeOver> takeOver(Transaction &sqlca, const QString &guestNumber, const QString &storePrefix)
{
    const std::optional<earlier_guests::PersonalData> guest = earlier_guests::personalData(sqlca, guestNumber);
    if (!guest)
        return std::nullopt;
    TakeOver result;
    result.name = guest->name;
    result.sex = guest->male ? QStringLiteral("男") : QStringLiteral("女");
    result.birth = guest->birth;
    result.ethnicGroup = guest->ethnicGroup;
    result.nativePlace = guest->nativePlace;
    result.idNumber = guest->documentNumber;
    result.homeAddress = guest->address;
    // Without an ID number the records of one person cannot be told from namesakes'.
    if (text::trimSpaces(guest->documentNumber).isEmpty())
        return result;
    const PersonKey person{guest->name, guest->documentNumber};
    result.usualItems = gathered(sqlca, QStringLiteral("u_xfsyb"), QStringLiteral("krbh"), QStringLiteral("xmmc"),
                                 person, QString());
    result.usualRooms = gathered(sqlca, QStringLiteral("客房客人入住历史表"), QStringLiteral("客人编号"),
                                 QStringLiteral("房间名称"), person, storePrefix);
    return result;
}

} // namespace vip_lookup
