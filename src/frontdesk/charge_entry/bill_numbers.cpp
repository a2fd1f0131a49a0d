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

// Where dh is of the prefix's numbers: every one lies between the prefix's 0000 and 9999 compared
// byte by byte. The embedded database compares dh so, and MAX then takes the greatest from the
// index's end; the server's pattern operators compare so whatever the collation, and its pattern
// index finds them with one plan for every prefix. Elsewhere the prefix's LIKE.
QString numbersOfPrefix(const Dialect &dialect)
{
    switch (dialect.backend()) {
    case Dialect::Backend::Sqlite: return QStringLiteral("dh BETWEEN ? AND ?");
    case Dialect::Backend::Postgres: return QStringLiteral("dh ~>=~ ? AND dh ~<=~ ?");
    case Dialect::Backend::SqlServer: break;
    }
    return QStringLiteral("dh LIKE ? ESCAPE '\\'");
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
    // Each of the four is tested against the ten digits, the same on every server and collation;
    // the embedded database compares one character between '0' and '9' byte by byte, the same
    // test without building a list per read.
    const QString digit = dialect.backend() == Dialect::Backend::Sqlite
                              ? QStringLiteral(" AND SUBSTR(dh, %1, 1) BETWEEN '0' AND '9'")
                              : QStringLiteral(" AND SUBSTR(dh, %1, 1) IN ('0','1','2','3','4','5','6','7','8','9')");
    QString sql = QStringLiteral("(SELECT MAX(dh) FROM u_xfsyb WHERE %1 AND LENGTH(dh) = %2 AND SUBSTR(dh, 1, %3) = ?")
                      .arg(numbersOfPrefix(dialect))
                      .arg(prefix.size() + kRunningDigits)
                      .arg(prefix.size());
    for (int i = 1; i <= kRunningDigits; ++i)
        sql += digit.arg(prefix.size() + i);
    sql += QStringLiteral(") AS ") + kGreatestNumberColumn;
    const QVariantList range = dialect.backend() == Dialect::Backend::SqlServer
                                   ? QVariantList{text::beginsWithPattern(prefix)}
                                   : QVariantList{prefix + QStringLiteral("0000"), prefix + QStringLiteral("9999")};
    return {sql, range + QVariantList{prefix}};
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
