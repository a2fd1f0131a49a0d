#pragma once

#include "frontdesk/deposits/deposit_edition.h"
#include "frontdesk/deposits/deposits_data.h"
#include "frontdesk/extend_stay/extend_stay_data.h"
#include "frontdesk/vouchers/print_bill_parm_data.h"
#include "platform/money.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// What the refund-by-guest window (退返押金 w_trans_continue2, and w_trans_continue2_e, the same
// window with the Chinese texts opened from the English guest finder) shows and decides, without
// widgets: the guest panel of the guest the finder handed over, the list of the guest's stays the
// amount may come from, and what 确定 hands to deposits::post or why it stops first.
namespace refund_by_guest {

// The guest finder the window opens: the English one for the English copy.
const char *finderFor(const QString &windowName);

// A failed guest load: the box shown, the database's text after the heading.
inline const QString kLoadFailTitle = QStringLiteral("错误");
inline const QString kLoadFailText = QStringLiteral("该房间资料出现如下错误！\n");

// The guest rows (st_1 .. st_13).
struct GuestPanel {
    QString number;       // st_1, as handed over
    QString name;         // st_2
    QString nativePlace;  // st_3
    QString ethnicGroup;  // st_4
    QString guestType;    // st_5
    QString idType;       // st_6
    QString idNumber;     // st_7
    QString companions;   // st_8
    QString registered;   // st_9, "yyyy-MM-dd HH:mm:ss"; empty when unknown
    QString payment;      // st_10
    QString deposit;      // st_11, plain with two decimals
    QString signUnit;     // st_12, sign-bill guests only
    QString signer;       // st_13, sign-bill guests only
    bool signBill = false;  // the sign-bill row (st_62, st_63, st_12, st_13) is shown
};
GuestPanel guestPanel(const QString &number, const extend_stay::GuestAccount &account);

// A line of the stay list (ddlb_1): the room and the deposit it holds.
QString stayText(const deposits::StayDeposit &stay);

// What the operator has on screen when pressing 确定.
struct Entry {
    QString guest;    // st_1
    QString name;     // st_2
    Money accountDeposit;  // the deposit the account held at the load
    std::optional<deposits::StayDeposit> stay;  // the stay chosen in ddlb_1
    QString amount;   // em_3 as shown ("1,200.00")
};

// 确定: stop with a box, or ask the confirmation and post. Stops with nothing written: no guest
// shown, no stay chosen, an amount above the chosen stay's or the account's deposit (the posting
// checks both again in its statements). An amount of 0 is asked and posted like any other, and
// the posting writes nothing for it.
struct Request {
    std::optional<deposit_edition::Box> stop;
    deposit_edition::Box confirmation;
    deposits::Posting posting;  // a refund, at `at`
};
Request request(const Entry &entry, const QDateTime &at);

// After the commit: the voucher question, and the voucher of the guest (roomid empty; the
// layout by g_print: 1 "dw_list_register_zs", anything else "dw_list_register_sz"; the deposit
// caption shows the amount paid back).
inline const QString kVoucherTitle = QStringLiteral("询问：");
inline const QString kVoucherQuestion = QStringLiteral("是否现在打印押金凭证?");
str_print_bill_parm voucher(const QString &guest, const QString &name, Money amount, int g_print);

} // namespace refund_by_guest
