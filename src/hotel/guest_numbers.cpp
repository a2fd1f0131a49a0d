/*
 * Works out the next running number of a day from the keys already stored, and lets an insert
 * claim it. Both nextNumber and insertUnderNextNumber start from the day's highest number, but
 * only the second writes: it tries numbers upwards, each under its own savepoint, until the
 * caller's insert succeeds. The text form built by numberOf is read back by runningOf, so the two
 * must agree on prefix and width.
 */
#include "hotel/guest_numbers.h"

#include "platform/clock.h"
#include "platform/operation.h"
#include "platform/transaction.h"

namespace guest_numbers {
namespace {

// The highest running number of the day's keys; 0 when the day has none, nothing when the
// keys cannot be read.
std::optional<int> highestOfDay(Transaction &t, const Series &series, const QDate &day)
{
    const auto keys = t.selectTexts(QStringLiteral("SELECT %1 FROM %2 WHERE %1 LIKE ?").arg(series.keyColumn, series.table),
                                    {dayPrefix(series, day) + QLatin1Char('%')});
    if (!keys)
        return std::nullopt;
    // Compared as integers, because as text "1000" sorts before "999" and the series would stick
    // there.
    int highest = 0;
    for (const QString &key : *keys) {
        if (const auto running = runningOf(series, day, key))
            highest = std::max(highest, *running);
    }
    return highest;
}

bool numberTaken(Transaction &t, const Series &series, const QString &number)
{
    t.selectOne(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(series.table, series.keyColumn), {number});
    return t.sqlcode == 0;
}

} // namespace

QString dayFullText(const Series &series)
{
    return QStringLiteral("今天的编号已经用完(%1)，无法再编号！").arg(series.lastOfDay);
}

QString dayPrefix(const Series &series, const QDate &day)
{
    return series.lead + day.toString(series.dayFormat);
}

QString numberOf(const Series &series, const QDate &day, int running)
{
    // Pads with zeros to the least width and never cuts: with three digits 7 gives "007" and 1000
    // gives "1000".
    return dayPrefix(series, day) + QStringLiteral("%1").arg(running, series.digits, 10, QLatin1Char('0'));
}

std::optional<int> runningOf(const Series &series, const QDate &day, const QString &number)
{
    const QString prefix = dayPrefix(series, day);
    const QString rest = number.trimmed();
    if (!rest.startsWith(prefix))
        return std::nullopt;
    const QString digits = rest.mid(prefix.size());
    // For the guest series the rest must be three or four digits long, so other keys under the
    // same prefix do not count.
    if (digits.size() < series.digits || digits.size() > QString::number(series.lastOfDay).size())
        return std::nullopt;
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    return digits.toInt();
}

QString nextNumber(Transaction &t, const Series &series, const QDate &day)
{
    const QDate today = day.isValid() ? day : f_getdate().date();
    const auto highest = highestOfDay(t, series, today);
    if (!highest || *highest >= series.lastOfDay)
        return {};
    return numberOf(series, today, *highest + 1);
}

std::optional<QString> insertUnderNextNumber(Operation &op, const Series &series, const Insert &insert,
                                             const QString &failText, const QDate &day)
{
    Transaction &t = op.transaction();
    // Read once before the loop, so the attempts keep one date even if midnight passes.
    const QDate today = day.isValid() ? day : f_getdate().date();
    const auto highest = highestOfDay(t, series, today);
    if (!highest) {
        op.failWithDatabaseText(failText);
        return std::nullopt;
    }
    const QString savepoint = QStringLiteral("next_number");
    for (int running = *highest + 1; running <= series.lastOfDay; ++running) {
        const QString number = numberOf(series, today, running);
        if (!t.savepoint(savepoint)) {
            op.failWithDatabaseText(failText);
            return std::nullopt;
        }
        if (insert(t, number)) {
            t.releaseSavepoint(savepoint);
            return number;
        }
        // Kept before the rollback and the lookup below, which use the same transaction and could
        // replace the insert's error.
        const QString databaseText = t.sqlerrtext;
        const Transaction::Failure failure = t.failure;
        t.rollbackToSavepoint(savepoint);
        // Rolling back to a savepoint leaves it in place; the release lets the next turn set the
        // same name afresh.
        t.releaseSavepoint(savepoint);
        // Another PC took the number since the highest was read: try the next one.
        if (numberTaken(t, series, number))
            continue;
        // The insert failed for another reason than a taken number, so its own error is put back
        // for failWithDatabaseText to report.
        t.sqlcode = -1;
        t.sqlerrtext = databaseText;
        t.failure = failure;
        op.failWithDatabaseText(failText);
        return std::nullopt;
    }
    // Reached when the numbers run out, also without any attempt when the highest is already
    // lastOfDay.
    op.fail(dayFullText(series));
    return std::nullopt;
}

} // namespace guest_numbers
