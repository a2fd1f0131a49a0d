#pragma once

#include "frontdesk/reservations/reservation_data.h"
#include "frontdesk/reservations/reserve_lookups.h"
#include "frontdesk/vouchers/print_bill_parm_data.h"
#include "platform/money.h"

#include <QList>
#include <QString>
#include <optional>

class Transaction;

// What the reservation-processing window (w_trans_restostay "预定处理") decides and reads,
// without widgets: the deposit it proposes and takes, its question before a single conversion,
// the voucher it offers afterwards, the guests of its tree and the guest panel. The conversion
// and the cancellation themselves are reservation_data.h's.
namespace restostay_form {

// --- the deposit (em_3) ------------------------------------------------------------------------

// Only the operator on duty may take a deposit: for anybody else em_3 is disabled and shows "0"
// whatever the window loads or clicks (the check-in's rule, entry_fields::depositText, which
// keeps the cents). A click on a row proposes that reservation's amount for a single conversion.

// After a guest is loaded or a reservation cancelled: the reserved amounts of the guest's rows
// together; "0" without rows.
QString proposedDeposit(const QList<Money> &reservedAmounts, bool onDuty);

// The deposit em_3 holds: empty is 0; none when the text is no amount or is below 0.
std::optional<Money> depositOf(const QString &text);
inline const QString kBadDepositTitle = QStringLiteral("提示");
inline const QString kBadDeposit = QStringLiteral("收取的预付押金不是正确的金额!");

// --- converting --------------------------------------------------------------------------------

inline const QString kNoRoomsTitle = QStringLiteral("提示");
inline const QString kNoRooms = QStringLiteral("此操作未订任何房间！");
inline const QString kQuestionTitle = QStringLiteral("询问:");
// The question before a single conversion: "确认客人:" guest "房间:" room "预定转入住吗?".
QString conversionQuestion(const QString &guest, const QString &room);

// The check-in and deposit voucher offered after a conversion.
inline constexpr char kVoucherLayout[] = "dw_list_register_re";
str_print_bill_parm voucherParm(const reservations::Converted &converted);

// After a committed conversion the police files may fail to be written: the stays are in.
inline const QString kPoliceTitle = QStringLiteral("提示");

// --- reads -------------------------------------------------------------------------------------

// A guest of the tree: every guest number holding a reservation (u_kfydb.krbh), once.
struct ReservedGuest {
    QString number;
    QString name;       // 客人信息表.姓名 whatever the account's state; the number when there is no account
    bool male = false;  // 性别 1; anything else, or no account, shows the woman
};
// By guest number. A failed read gives none.
QList<ReservedGuest> readReservedGuests(Transaction &t);

// The guest panel of the guest of that number who has not departed (离开 not 1): the number
// alone when there is no such account or the read failed; nothing for an empty number.
reserve_lookups::GuestPanel readGuestPanel(Transaction &t, const QString &number);

} // namespace restostay_form
