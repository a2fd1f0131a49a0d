#pragma once

#include <QString>
#include <optional>

class Operation;
class Transaction;

// The credit ledger's current accounting month ("yyyy-mm"), kept in jd_gzqb.
namespace ledger_month {

// Why a text that is no "yyyy-mm" month is refused.
inline const QString kNoMonthText = QStringLiteral("请输入正确的帐务月份!");

// The month stored (the first row's); empty when none is stored, none when the read failed
// (the transaction's failureReason() says why).
std::optional<QString> current(Transaction &t);

// Step: stores `month` as the current month (the one row made when there is none, else every
// row set). A failure rolls the operation back and shows the database's text.
bool store(Operation &op, const QString &month);

// Step: moves the current month from `from` to `to`, only while it is still `from` (another PC's
// close meanwhile refuses with a message, nothing written).
bool advance(Operation &op, const QString &from, const QString &to);

} // namespace ledger_month
