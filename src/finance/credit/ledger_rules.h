#pragma once

#include "platform/money.h"

#include <QDateTime>
#include <QString>
#include <optional>

// The credit ledger's rules, shared by the month-end and the balance table: accounting months are
// "yyyy-mm" texts, compared as texts; a unit that owes the hotel has a negative balance.
namespace ledger {

// closing = opening - debits + credits; a month with no opening balance has no closing one.
std::optional<Money> closingBalance(std::optional<Money> opening, Money debits, Money credits);

// The days of an accounting month: its lines are those booked at or after `from` and before
// `until` (the next month's first day, 00:00:00).
struct MonthSpan {
    QDateTime from;
    QDateTime until;
};

// The span of "yyyy-mm" (blanks around it ignored); none when the text is no such month.
std::optional<MonthSpan> monthSpan(const QString &month);
// The month after "yyyy-mm" ("2026-12" -> "2027-01"); empty when the text is no such month.
QString nextMonth(const QString &month);
// The accounting month of a day.
QString monthOf(const QDate &day);

} // namespace ledger
