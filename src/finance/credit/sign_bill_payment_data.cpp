/*
 * Settles a credit unit's open sign bills. post() checks the operator, begins the transaction and
 * calls book(), which writes the ledger credit, marks the bills paid and records the takings, all
 * with the same time. The steps share one Operation that gathers their failures, so a later step
 * still runs after an earlier one failed and the log names everything that went wrong. openBills()
 * reads through the same definition as the window's list, so both follow the same conditions.
 */
#include "finance/credit/sign_bill_payment_data.h"

#include "hotel/cash_journal.h"
#include "hotel/credit_ledger.h"
#include "hotel/session.h"
#include "platform/clock.h"
#include "platform/dw_definition.h"
#include "platform/dw_store.h"
#include "platform/operation.h"
#include "platform/transaction.h"

#include <QSet>

namespace sign_bill_payment {

namespace {

constexpr int kCashierRight = 1;
const QString kLedgerSummary = QStringLiteral("收款");

// Turns a null QString into an empty one, so that the texts bound in settleBills() are not null.
// For the unit this matters in the WHERE clause, where a comparison with NULL matches no row.
QVariant text(const QString &value)
{
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

} // namespace

const dw::Definition &dw_trans_deppay1()
{
    using dw::Column;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid; dw_trans_deppay21() works the same way.
    static const dw::Definition d =
        dw::Definition(QStringLiteral("dw_trans_deppay1"))
            .select(QStringLiteral("SELECT 部门名称 AS depname, 负责人 AS name, 说明 AS \"read\" FROM 签单部门表"))
            .column(Column(QStringLiteral("depname")).heading(QStringLiteral("单位名称")).width(200))
            .column(Column(QStringLiteral("name")).heading(QStringLiteral("负责人")).width(120))
            .column(Column(QStringLiteral("read")).heading(QStringLiteral("说明")).width(250));
    return d;
}

// The inner join leaves out a bill whose guest has no row in 客人信息表. The hidden columns are still
// read: openBills() takes the bill number from bh, so that column must stay although nobody sees
// it.
const dw::Definition &dw_trans_deppay21()
{
    using dw::Column;
    static const dw::Definition d =
        dw::Definition(QStringLiteral("dw_trans_deppay21"))
            .select(QStringLiteral("SELECT 客人信息表.客人编号 AS no, 客人信息表.姓名 AS name, 签单结账表.签单金额 AS money, "
                                   "签单结账表.签单日期 AS \"time\", 签单结账表.签单人 AS person, 客人信息表.客人类型 AS intype, "
                                   "客人信息表.离开处理服务员 AS outoper, 签单结账表.部门名称 AS 签单结账表_部门名称, "
                                   "签单结账表.签单编号 AS bh "
                                   "FROM 签单结账表 JOIN 客人信息表 ON 客人信息表.客人编号 = 签单结账表.客人编号 "
                                   "WHERE 客人信息表.离开 = 1 AND 客人信息表.黑名单 = 0 AND 签单结账表.已结账 = 0 "
                                   "AND 签单结账表.部门名称 = :unit ORDER BY 签单结账表.签单编号"),
                    {QStringLiteral("unit")})
            .column(Column(QStringLiteral("no")).hidden())
            .column(Column(QStringLiteral("name")).heading(QStringLiteral("姓名")).width(50))
            .column(Column(QStringLiteral("money"), dw::Type::Decimal)
                        .heading(QStringLiteral("签单金额"))
                        .display(QStringLiteral("#,##0.00"))
                        .width(65))
            .column(Column(QStringLiteral("time"), dw::Type::DateTime)
                        .heading(QStringLiteral("签单日期"))
                        .display(QStringLiteral("yyyy-mm-dd"))
                        .width(72))
            .column(Column(QStringLiteral("person")).heading(QStringLiteral("签单者")).width(48))
            .column(Column(QStringLiteral("intype")).hidden())
            .column(Column(QStringLiteral("outoper")).heading(QStringLiteral("操作员")).width(48))
            .column(Column(QStringLiteral("签单结账表_部门名称")).hidden())
            .column(Column(QStringLiteral("bh"), dw::Type::Long).hidden());
    return d;
}

QList<Bill> openBills(Transaction &t, const QString &unit)
{
    dw::DataStore bills(dw_trans_deppay21());
    QList<Bill> open;
    // A negative count means the read failed; the caller gets the same empty list as for a unit
    // without open bills.
    if (bills.retrieve(t, {unit}) < 0)
        return open;
    // Rows of the store are numbered from 1, so the last one is rowCount() itself.
    for (int row = 1; row <= bills.rowCount(); ++row)
        open << Bill{bills.itemLong(row, QStringLiteral("bh")), bills.itemMoney(row, QStringLiteral("money"))};
    return open;
}

// Summed anew on each call from the bills held now. Bills of 100.00 and 250.50 give 350.50, which
// the texts below show as 350.5.
Money Payment::amount() const
{
    Money sum;
    for (const Bill &bill : bills)
        sum += bill.amount;
    return sum;
}

QString confirmText(const Payment &payment)
{
    return QStringLiteral("单位：〖") + payment.unit + QStringLiteral("〗此次将结清未结款￥") + payment.amount().toShortText()
           + QStringLiteral("元\n上述数据是否正确，如果正确是否继续？");
}

QString postedText(Money amount)
{
    return QStringLiteral("结账处理完成，增加营业款￥") + amount.toShortText() + QStringLiteral("元");
}

QString billFailedText(qint64 number)
{
    return QStringLiteral("签单〖%1〗结账出错!").arg(number);
}

QString refusal()
{
    // The right is tested before the shift, so an operator who lacks both is told about the right.
    if (!session::rights(kCashierRight))
        return kNoRight;
    if (!session::onDuty())
        return kNotOnDuty;
    return {};
}

// One line carries the whole payment, however many bills it settles.
bool creditUnit(Operation &op, const QString &unit, Money amount, const QDateTime &at)
{
    return credit_ledger::write(op, {unit, at, kLedgerSummary, credit_ledger::Line::Side::Credit, amount}, kLedgerFailed);
}

bool settleBills(Operation &op, const Payment &payment, const QDateTime &at)
{
    // Without bills the statement would end in an empty IN (), which is not standard SQL; there is
    // nothing to mark, so the step counts as done.
    if (payment.bills.isEmpty())
        return true;
    // One statement for all the bills; the rows it changed, read back, tell which bill was paid
    // meanwhile or is not the unit's.
    QStringList marks;
    QStringList numbers;
    // The order must follow the question marks of the statement: the three values set, then the
    // unit, then one number per bill appended in the loop.
    QVariantList binds{at, text(session::current().login_name), text(payment.payer), text(payment.unit)};
    for (const Bill &bill : payment.bills) {
        marks << QStringLiteral("?");
        numbers << QString::number(bill.number);
        binds << bill.number;
    }
    const QList<Row> changed = op.select(QStringLiteral("UPDATE 签单结账表 SET 已结账 = 1, 结账日期 = ?, 结账操作员 = ?, 结账人 = ? "
                                                        "WHERE 部门名称 = ? AND 已结账 = 0 AND 签单编号 IN (%1) RETURNING 签单编号")
                                             .arg(marks.join(QStringLiteral(", "))),
                                         binds, QStringLiteral("签单〖%1〗结账出错!").arg(numbers.join(QStringLiteral("、"))));
    // The failed statement is already recorded under the label naming all the bills. Going on
    // would add a second failure for each bill, as no row came back.
    if (op.transaction().sqlcode == -1)
        return false;
    QSet<qint64> paid;
    for (const Row &row : changed)
        paid.insert(row.integer(QStringLiteral("签单编号")));
    // A bill named twice is paid once: the second time it is already paid.
    bool all = true;
    for (const Bill &bill : payment.bills) {
        // remove() succeeds once per number. For bills 7, 7 and 9 with rows 7 and 9 changed, the
        // first 7 and the 9 pass, while the second 7 finds nothing and fails.
        if (!paid.remove(bill.number)) {
            op.fail(billFailedText(bill.number) + QStringLiteral(" 该签单已结账或不属于此单位。"));
            all = false;
        }
    }
    return all;
}

bool book(Operation &op, const Payment &payment, const QDateTime &at)
{
    // The ledger line and the takings both use the sum of the bills asked for, not of those
    // changed. They agree with the marked bills because a bill left unchanged fails the whole
    // operation.
    const Money amount = payment.amount();
    bool written = creditUnit(op, payment.unit, amount, at);
    // The step stands before `&& written` on purpose: the other way round, a failed ledger line
    // would skip it and its failures would not be listed. The return below does the same.
    written = settleBills(op, payment, at) && written;
    const auto movement =
        cash_journal::Movement::takingsIn(cash_journal::Party::signedBills(payment.unit), amount, at);
    return cash_journal::record(op, movement) && written;
}

Outcome post(Transaction &t, const Payment &payment)
{
    // Checked before begin(), so a refusal leaves no transaction to end.
    if (const QString refused = refusal(); !refused.isEmpty())
        return {Outcome::Kind::Refused, kRefusedTitle, refused};
    FailureLog log(t);
    Operation op(log);
    // The time is the transaction's, taken once it has begun (the embedded database's write lock
    // held): a month closed before is the ledger line's to refuse.
    if (t.begin())
        book(op, payment, f_getdate());
    else
        op.failWithDatabaseText(kLedgerFailed);
    // The result of book() is not looked at above, since each failure is already recorded in the
    // operation. A failed begin() is recorded too and ends here as well.
    if (!op.commit())
        return {Outcome::Kind::Failed, kFailedTitle, kFailed + QLatin1Char('\n') + log.text()};
    return {Outcome::Kind::Posted, kPostedTitle, postedText(payment.amount())};
}

} // namespace sign_bill_payment
