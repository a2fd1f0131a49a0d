#pragma once

#include "platform/money.h"

#include <QMetaType>
#include <QString>
#include <optional>

// The parameter of the voucher windows (w_list_dwprint, w_list_dwprint_e): which voucher of which
// guest, and the amounts of the operation that prints it. A voucher reads no other window: what
// it shows of the opener's work comes in here.
//
//     str_print_bill_parm parm;
//     parm.userid = guest;
//     parm.dwid = QString::fromLatin1(vouchers::layouts::dw_list_register_jnyj);
//     parm.deposit = paidIn;
//     windows::openByNameWithParm(names::w_list_dwprint, QVariant::fromValue(parm));
struct str_print_bill_parm {
    // What a settlement settled, for dw_list_leave61.
    struct Settlement {
        Money room;       // 客房费: the room charges settled
        Money telephone;  // 电话费
        Money dining;     // 餐饮费
        Money sundry;     // 杂费
        Money total;      // 付款金额: the amount of the settlement
        // The deposit the drawer gives back against it: the cash deposits (a card deposit goes
        // back to the card).
        Money deposit;
        // The parts of a joint payment (现金, 签单, 银行卡); zero for every other payment.
        Money cash;
        Money signBill;
        Money bankCard;
        // What the drawer takes of it: the settlement less its card, sign-bill and stored-value
        // parts. Against the deposit, what the drawer hands back or still takes.
        Money paidInCash;
    };

    QString roomid;  // a room; no voucher reads it
    QString nameid;  // the guest's name as the opener shows it; no voucher reads it
    QString userid;  // the guest number (客人编号) whose voucher is shown
    QString dwid;    // the voucher layout
    // The deposit vouchers: the deposit this operation took, added, paid in or refunded. None:
    // the guest's deposit as stored (an opener that handled no deposit).
    std::optional<Money> deposit;
    Settlement settlement;
    // dw_list_leave62: the amount settled part-way through the stay; none leaves it empty.
    std::optional<Money> interimAmount;
};

Q_DECLARE_METATYPE(str_print_bill_parm)
