#pragma once

#include "platform/money.h"
#include "platform/report_span.h"

#include <QList>
#include <QString>

class Transaction;

// The settled stays the credit summaries add up: every row of 客房客人入住历史表 whose 结帐时间
// lies in the span, both bounds in, whose guest's 客人信息表 row names a credit unit (签单部门
// neither null nor empty), in the order written (历史编号). The guest's unit alone decides, as
// the guest row holds it now; the way of payment is not looked at.
namespace credit_stays {

// The charge lines of a guest and room (krbh and fjh), of any date; a sum over no lines is 0.
struct Charges {
    Money sundry;       // 杂费详单表, items other than the three below (a null item in none)
    Money business;     // 杂费详单表 "商务费"
    Money meeting;      // 杂费详单表 "会场费"
    Money supermarket;  // 杂费详单表 "超市费"
    Money allSundry;    // 杂费详单表, every item
    Money phone;        // u_dhfqd
    Money dining;       // u_cyfqd
};

struct Stay {
    QString unit;     // 签单部门
    Money due;        // 应付价格; a null one counts 0
    Charges charges;  // the guest and room's lines on the first of their stays only, 0 on the others
};

// The select of the stays, its two values the span's bounds (span.binds()).
const QString &staysSelect();

// Two reads: the stays, and the charge sums of each guest and room among them. False when a
// read failed (t.sqlerrtext tells why): then `stays` holds what was read before, charges 0.
bool read(Transaction &t, const reports::Span &span, QList<Stay> &stays);

} // namespace credit_stays
