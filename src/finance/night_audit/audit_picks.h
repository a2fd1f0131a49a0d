#pragma once

#include "platform/money.h"

#include <QMetaType>
#include <QString>
#include <optional>

// The line of the night audit's lists that a correction window works on, handed to it as its open
// parameter: the correction windows never read the audit window's lists. Amounts are the stored
// values, not what a list shows.
namespace audit_picks {

// A line of the check-in list still in house (w_ys2).
struct InHouseStay {
    QString guest;      // 客人编号
    QString room;       // 房间名称
    Money prepayment;   // 预付款
    Money agreedPrice;  // 预定价格
};

// A line of the check-out list (w_ys5): one stay-history row of a settled account.
struct SettledStay {
    QString guest;               // 客人编号
    QString room;                // 房间名称
    qint64 historyId = 0;        // 历史编号
    Money roomCharge;            // 应付价格
    std::optional<int> paidBy;   // 付费方式 of the account; none when empty
    QString note;                // 说明 of the stay (逃账: written off with a run-away's account)
};

} // namespace audit_picks

Q_DECLARE_METATYPE(audit_picks::InHouseStay)
Q_DECLARE_METATYPE(audit_picks::SettledStay)
