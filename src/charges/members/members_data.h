#pragma once

#include "platform/dw_definition.h"
#include "platform/money.h"

#include <QString>
#include <QStringList>
#include <optional>

class Operation;
class Transaction;

// The members of the simple member scheme (u_hyb): card number, name, sex, phone, address,
// cumulative spend and star level (a name of star_levels::names()). A card number, blanks
// around it ignored, names at most one member; any number of members may have none.
namespace members {

// Input limits in GBK bytes: the column widths.
constexpr int kCardBytes = 16;
constexpr int kNameBytes = 50;
constexpr int kSexBytes = 10;
constexpr int kPhoneBytes = 16;
constexpr int kAddressBytes = 50;
constexpr int kLevelBytes = 10;

inline const QString kCardTaken = QStringLiteral("该会员卡号已存在！");
inline const QString kAddFailed = QStringLiteral("新增会员不成功!");

// Every member, editable in place, saved by u_id.
const dw::Definition &d_hyb();

// The first card number given twice among `cards` (blanks around them ignored, empty ones not
// counted), or an empty text.
QString repeatedCard(const QStringList &cards);

// What the new-member form stores: the texts trimmed, the spend exact (text that is not a
// number, and empty text, give 0).
struct NewMember {
    QString card;
    QString name;
    QString sex;
    QString phone;
    QString address;
    Money spend;
    QString level;
};
NewMember typed(const QString &card, const QString &name, const QString &sex, const QString &phone,
                const QString &address, const QString &spend, const QString &level);

// --- readers (check-out) ---
// The percentage a member pays: zk of the level of the member with card `card` (blanks ignored).
// None for an empty card, no such member, a level without a row, an empty rate or a failed read.
std::optional<int> cardDiscount(Transaction &transaction, const QString &card);

// --- steps ---
// Whether a member has the (non-empty) card; none when the read failed (the operation failed).
std::optional<bool> cardTaken(Operation &op, const QString &card);
// Inserts the member (u_id from the database).
bool insertMember(Operation &op, const NewMember &member);
// A member check-out: adds `amount` to the cumulative spend of the member with card `card`
// (blanks ignored), relatively, and moves the member to the level whose band holds the new
// total (star_levels::levelOfSpend); no band keeps the level. An empty card or a card of no
// member changes nothing.
bool addSpend(Operation &op, const QString &card, Money amount);

// --- actions ---
enum class AddResult {
    Added,
    CardTaken,  // another member has the card: nothing written, nothing shown
    Failed,     // reported with the database's text ("错误："): nothing written
};
AddResult addMember(const NewMember &member);

} // namespace members
