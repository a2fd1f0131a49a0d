#pragma once

#include "frontdesk/settlement/settlement_request.h"
#include "platform/money.h"

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <optional>

class Transaction;

// The joint payment split (w_lhjz) without widgets: the bill total split into a cash, a sign-bill
// and a bank-card part, with the credit unit and the signer of the sign-bill part. The split is
// checked against the bill total (settlement::jointRefusal, the posting checks it again) and
// handed back to the settlement window, which posts it; nothing here writes.
namespace joint_split {

// 签单部门表: the credit units by short name (简称), trimmed; empty when the read fails.
QStringList readSignUnits(Transaction &t);
// The credit unit whose short name begins with `key` (short_codes::nameByCode), the read
// rolled back.
std::optional<QString> unitByShortName(Transaction &t, const QString &key);

// The three boxes as typed, the unit chosen and the signer.
struct Typed {
    QString cash;      // sle_1
    QString signBill;  // sle_2
    QString bankCard;  // sle_3
    QString unit;      // ddlb_7
    QString signer;    // sle_4
};

// What 确定 gives: the parts to post, or the refusal to show (title 提示). Each box is taken to
// the cent; an empty box or text that is no amount is 0. Refused: negative parts, a sign-bill
// part without a unit and parts that do not add up to `total` in cents.
struct Split {
    std::optional<settlement::JointParts> parts;
    QString refusal;
};
Split splitOf(const Typed &typed, Money total);

} // namespace joint_split

Q_DECLARE_METATYPE(settlement::JointParts)
