/*
 * Works out balances and month spans without touching the database; the month functions share
 * firstDay, which turns a month text into a date or refuses it.
 */
#include "finance/credit/ledger_rules.h"

#include <QRegularExpression>

namespace ledger {
namespace {

std::optional<QDate> firstDay(const QString &month)
{
    static const QRegularExpression shape(QStringLiteral(R"(^(\d{4})-(\d{2})$)"));
    const QRegularExpressionMatch m = shape.match(month.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    // The pattern checks only the digits, so "2026-13" passes it and is refused here as an invalid
    // date.
    const QDate day(m.captured(1).toInt(), m.captured(2).toInt(), 1);
    if (!day.isValid())
        return std::nullopt;
    return day;
}

} // namespace

std::optional<Money> closingBalance(std::optional<Money> opening, Money debits, Money credits)
{
    if (!opening)
        return std::nullopt;
    // Debits push the balance down: an opening of -100 with debits of 50 and credits of 30 closes
    // at -120.
    return *opening - debits + credits;
}

std::optional<MonthSpan> monthSpan(const QString &month)
{
    const std::optional<QDate> first = firstDay(month);
    if (!first)
        return std::nullopt;
    // "2026-12" gives 2026-12-01 up to, but not including, 2027-01-01, so no month length is
    // needed.
    return MonthSpan{first->startOfDay(), first->addMonths(1).startOfDay()};
}

QString nextMonth(const QString &month)
{
    const std::optional<QDate> first = firstDay(month);
    return first ? monthOf(first->addMonths(1)) : QString();
}

QString monthOf(const QDate &day)
{
    // In Qt's formats the month is a capital MM; a small mm stands for minutes.
    return day.toString(QStringLiteral("yyyy-MM"));
}

} // namespace ledger
