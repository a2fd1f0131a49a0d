/*
 * Lists the current stays, works out what a guest still owes of one kind of charge for a room, and
 * takes a payment towards it. A kind is turned into a pair of column names, which the unsettled
 * amount and the payment both build their statements from. The payment raises the paid part, reads
 * the guest's name, books the money and raises the guest's total inside one operation, and the
 * commit comes last.
 */
#include "frontdesk/interim_settlement/kfztjz_data.h"

#include "hotel/cash_journal.h"
#include "hotel/session.h"
#include "platform/clock.h"
#include "platform/operation.h"
#include "platform/transaction.h"

namespace other_charges {

namespace {

struct Columns {
    QString charge;
    QString paid;
};

// These fixed names are put into the SQL text, while guest, room and amount are bound as
// parameters. Sundry leaves the switch and takes the last return.
Columns columnsOf(Kind kind)
{
    switch (kind) {
    case Kind::Dining: return {QStringLiteral("餐饮费"), QStringLiteral("yjcyf")};
    case Kind::Telephone: return {QStringLiteral("电话费"), QStringLiteral("yjdhf")};
    case Kind::Sundry: break;
    }
    return {QStringLiteral("杂费"), QStringLiteral("yjzf")};
}

} // namespace

QString kindText(Kind kind)
{
    return columnsOf(kind).charge;
}

std::optional<Kind> kindOf(const QString &text)
{
    for (Kind kind : kKinds) {
        if (kindText(kind) == text)
            return kind;
    }
    return std::nullopt;
}

QList<Stay> readStays(Transaction &t)
{
    QList<Stay> stays;
    // The order decides which stay a search by room meets first: with two guests in one room, the
    // one whose number sorts first.
    const QList<Row> rows =
        t.select(QStringLiteral("SELECT 房间名称, 客人编号, 姓名 FROM 客房客人入住表 ORDER BY 房间名称, 客人编号"));
    for (const Row &row : rows)
        stays << Stay{row.text(QStringLiteral("房间名称")), row.text(QStringLiteral("客人编号")), row.text(QStringLiteral("姓名"))};
    return stays;
}

Money unsettled(Transaction &t, const QString &guest, const QString &room, Kind kind)
{
    if (guest.isEmpty() || room.isEmpty())
        return {};
    const Columns c = columnsOf(kind);
    const auto row = t.selectOne(QStringLiteral("SELECT round(%1 - %2, 2) AS left_to_pay FROM 附加费用表 "
                                                "WHERE 客人编号 = ? AND 房间名称 = ? AND 结账 = 0")
                                     .arg(c.charge, c.paid),
                                 {guest, room});
    return row ? row->money(QStringLiteral("left_to_pay")) : Money();
}

std::optional<QString> pay(const Payment &payment, FailureReporter *reporter)
{
    // A missing guest or room, or an amount of zero or less, ends here without a report, so the
    // caller gets no name and no message.
    if (payment.guest.isEmpty() || payment.room.isEmpty() || payment.amount.isNegative() || payment.amount.isZero())
        return std::nullopt;
    const Columns c = columnsOf(payment.kind);
    const QDateTime at = f_getdate();
    // With 100 charged and 30 paid, a payment of 70 passes the statement below because 30 + 70 <=
    // 100, while 71 matches no row and reports kAmountGone.
    Operation op(db::sqlca(), kErrorTitle, reporter);

    // Relative, and only while the open row still holds the amount: a payment on another PC
    // since the amount was shown leaves too little and changes nothing.
    if (!op.executeChanging(QStringLiteral("UPDATE 附加费用表 SET %2 = round(%2 + ?, 2) "
                                           "WHERE 客人编号 = ? AND 房间名称 = ? AND 结账 = 0 "
                                           "AND round(%2 + ?, 2) <= round(%1, 2)")
                                .arg(c.charge, c.paid),
                            {QVariant::fromValue(payment.amount), payment.guest, payment.room,
                             QVariant::fromValue(payment.amount)},
                            kFailed, kAmountGone))
        return std::nullopt;

    const auto guest = op.selectOne(QStringLiteral("SELECT 姓名 FROM 客人信息表 WHERE 客人编号 = ? AND 离开 = 0"),
                                    {payment.guest}, kFailed);
    // An empty result can mean a failed statement or no such guest, so the failure is tested first
    // and only a true absence reports kGuestGone.
    if (op.failed())
        return std::nullopt;
    if (!guest) {
        op.fail(kGuestGone);
        return std::nullopt;
    }
    const QString name = guest->text(QStringLiteral("姓名"));

    const cash_journal::Party party{payment.guest, name, {payment.room}};
    // Every failure of the payment says kFailed, the journal's and the shift's too.
    const cash_journal::FailTexts texts{kFailed, kFailed, kFailed, kFailed, kFailed};
    const bool booked = payment.paidBy == PaidBy::BankCard
                            ? cash_journal::cardPayment(op, party, payment.amount, at, texts)
                            : cash_journal::record(op, cash_journal::Movement::takingsIn(party, payment.amount, at), texts);
    if (!booked)
        return std::nullopt;

    // The raise is relative and a null total counts as 0. The 离开 = 0 test is repeated, so a guest
    // closed since the name was read stops the payment before the commit.
    if (!op.executeChanging(QStringLiteral("UPDATE 客人信息表 SET 实付款 = round(COALESCE(实付款, 0) + ?, 2) "
                                           "WHERE 客人编号 = ? AND 离开 = 0"),
                            {QVariant::fromValue(payment.amount), payment.guest}, kFailed, kGuestGone))
        return std::nullopt;
    if (!op.commit(kFailed))
        return std::nullopt;
    return name;
}

} // namespace other_charges
