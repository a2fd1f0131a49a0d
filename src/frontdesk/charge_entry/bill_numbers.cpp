#include "frontdesk/charge_entry/charge_entry_data.h"

#include "platform/text.h"
#include "platform/transaction.h"

namespace charge_entry {

namespace {

constexpr int kRunningDigits = 4;
constexpr int kLastRunningNumber = 9999;

bool isRunningNumber(const QString &digits)
{
    if (digits.size() != kRunningDigits)
        return false;
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

} // namespace

QString billNumberPrefix(const QDate &day, const QString &cashPointNumber)
{
    return day.toString(QStringLiteral("yyMMdd")) + cashPointNumber;
}

std::optional<QString> billNumberAfter(const QString &prefix, const std::optional<QString> &greatest)
{
    int last = 0;
    if (greatest) {
        const QString digits = greatest->right(kRunningDigits);
        if (!isRunningNumber(digits))
            return std::nullopt;
        last = digits.toInt();
    }
    if (last >= kLastRunningNumber)
        return std::nullopt;
    return prefix + QStringLiteral("%1").arg(last + 1, kRunningDigits, 10, QLatin1Char('0'));
}

GreatestNumber greatestBillNumberColumn(const Dialect &dialect, const QString &prefix)
{
    // Only numbers of exactly this prefix and four digits: cash point "1" does not see "12"'s.
    // Each of the four is tested against the ten digits, the same on every server and collation.
    // Every such number lies between the prefix's 0000 and 9999 compared byte by byte, and every
    // text there begins with the prefix; among them the greatest byte by byte is the greatest.
    // The embedded database compares dh so: MAX takes the greatest from the index's end, and a
    // digit is one character between '0' and '9'. The server's pattern operators compare so
    // whatever the collation: its pattern index is read backwards from the range's end, with one
    // plan for every prefix, until one pattern finds the length and the digits right. Elsewhere
    // the prefix's LIKE (which may ignore letter case) and the prefix compared.
    const qsizetype length = prefix.size() + kRunningDigits;
    const QVariantList range{prefix + QStringLiteral("0000"), prefix + QStringLiteral("9999")};
    QString where;
    QVariantList binds;
    QString greatest = QStringLiteral("MAX(dh)");
    QString order;
    switch (dialect.backend()) {
    case Dialect::Backend::Sqlite:
        where = QStringLiteral("dh BETWEEN ? AND ? AND LENGTH(dh) = %1").arg(length);
        for (int i = 1; i <= kRunningDigits; ++i)
            where += QStringLiteral(" AND SUBSTR(dh, %1, 1) BETWEEN '0' AND '9'").arg(prefix.size() + i);
        binds = range;
        break;
    case Dialect::Backend::Postgres:
        where = QStringLiteral("dh ~>=~ ? AND dh ~<=~ ? AND dh ~ '^.{%1}[0123456789]{%2}$'").arg(prefix.size()).arg(kRunningDigits);
        binds = range;
        greatest = QStringLiteral("dh");
        order = QStringLiteral(" ORDER BY dh USING ~>~ LIMIT 1");
        break;
    case Dialect::Backend::SqlServer:
        where = QStringLiteral("dh LIKE ? ESCAPE '\\' AND LENGTH(dh) = %1 AND SUBSTR(dh, 1, %2) = ?").arg(length).arg(prefix.size());
        for (int i = 1; i <= kRunningDigits; ++i)
            where += QStringLiteral(" AND SUBSTR(dh, %1, 1) IN ('0','1','2','3','4','5','6','7','8','9')").arg(prefix.size() + i);
        binds = {text::beginsWithPattern(prefix), prefix};
        break;
    }
    return {QStringLiteral("(SELECT %1 FROM u_xfsyb WHERE %2%3) AS %4").arg(greatest, where, order, kGreatestNumberColumn), binds};
}

std::optional<QString> greatestBillNumberAsRead(const Row &read)
{
    if (read.isNull(kGreatestNumberColumn))
        return std::nullopt;
    return read.text(kGreatestNumberColumn);
}

std::optional<QString> greatestBillNumber(Transaction &t, const QString &prefix)
{
    const GreatestNumber greatest = greatestBillNumberColumn(t.dialect(), prefix);
    const auto row = t.selectOne(QStringLiteral("SELECT ") + greatest.column, greatest.binds);
    return row ? greatestBillNumberAsRead(*row) : std::nullopt;
}

QString nextBillNumber(Transaction &t, const CashPoint &point, const QDate &day)
{
    const QString prefix = billNumberPrefix(day, point.number);
    const std::optional<QString> greatest = greatestBillNumber(t, prefix);
    if (t.sqlcode == -1)
        return {};
    return billNumberAfter(prefix, greatest).value_or(QString());
}

} // namespace charge_entry
