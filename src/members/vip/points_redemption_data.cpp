#include "members/vip/points_redemption_data.h"

#include "platform/operation.h"
#include "platform/text.h"

#include <QRegularExpression>
#include <limits>

namespace points_redemption {

namespace {

constexpr int kMostCoefficientPlaces = 6;
constexpr int kMostCoefficientDigits = 9;
constexpr qint64 kLargest = std::numeric_limits<qint64>::max();

// A whole number of at least 1; digits beyond any balance read as the largest number.
std::optional<qint64> wholePoints(const QString &typed)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    const QString trimmed = text::trimSpaces(typed);
    if (!digits.match(trimmed).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 points = trimmed.toLongLong(&ok);
    if (!ok)
        return kLargest;
    if (points < 1)
        return std::nullopt;
    return points;
}

std::optional<Decimal> coefficientOf(const QString &typed)
{
    return Decimal::parse(typed, kMostCoefficientDigits, kMostCoefficientPlaces);
}

// Points whose cents 64 bits cannot hold are far beyond the column at any coefficient but 0.
std::optional<Money> amountOf(qint64 points, const Decimal &c)
{
    if (points > kLargest / 100)
        return c.isZero() ? std::optional<Money>(Money()) : std::nullopt;
    return Money::fromCents(points * 100).times(c);
}

QVariant textOrEmpty(const QString &value)
{
    return value.isNull() ? QString(QLatin1String("")) : value;
}

// Why a guarded lowering changed no row: too few points left fail the operation; true when
// `balanceSql` finds no row at all, the operation left running.
bool rowGone(Operation &members, const QString &balanceSql, const QString &key)
{
    const std::optional<Row> row = members.selectOne(balanceSql, {key}, QStringLiteral("读取当前积分出错!"));
    if (members.failed())
        return false;
    if (!row)
        return true;
    members.fail(QStringLiteral("当前积分只剩%1，不够兑换，未兑换!").arg(row->integer(QStringLiteral("points"))));
    return false;
}

// Lowers the card account's points, and the VIP record's follow them. Nothing (and the
// operation not failed) when the card has no account: the record's points count then.
std::optional<qint64> lowerCard(Operation &members, const Redemption &r, bool *noAccount)
{
    const Customer &c = r.customer;
    if (!members.execute(QStringLiteral("UPDATE xy_hygl SET dqjf = dqjf - ? WHERE hybh = ? AND dqjf >= ?"),
                         {r.points, c.card, r.points}, QStringLiteral("修改会员卡积分出错!")))
        return std::nullopt;
    if (members.transaction().sqlnrows != 1) {
        *noAccount = rowGone(members, QStringLiteral("SELECT dqjf AS points FROM xy_hygl WHERE hybh = ?"), c.card);
        return std::nullopt;
    }
    const std::optional<Row> card = members.selectOne(QStringLiteral("SELECT dqjf FROM xy_hygl WHERE hybh = ?"), {c.card},
                                                      QStringLiteral("读取会员卡积分出错!"));
    if (!card)
        return std::nullopt;
    const qint64 left = card->integer(QStringLiteral("dqjf"));
    if (!members.executeChanging(QStringLiteral("UPDATE u_vipkh SET ljjf = ? WHERE vipbh = ?"), {left, c.number},
                                 QStringLiteral("修改客户积分出错!"),
                                 QStringLiteral("VIP客户%1已不存在，未兑换!").arg(c.number)))
        return std::nullopt;
    return left;
}

// Lowers the points the VIP record keeps.
std::optional<qint64> lowerRecord(Operation &members, const Redemption &r)
{
    const Customer &c = r.customer;
    if (!members.execute(QStringLiteral("UPDATE u_vipkh SET ljjf = ljjf - ? WHERE vipbh = ? AND ljjf >= ?"),
                         {r.points, c.number, r.points}, QStringLiteral("修改客户积分出错!")))
        return std::nullopt;
    if (members.transaction().sqlnrows != 1) {
        if (rowGone(members, QStringLiteral("SELECT ljjf AS points FROM u_vipkh WHERE vipbh = ?"), c.number))
            members.fail(QStringLiteral("VIP客户%1已不存在，未兑换!").arg(c.number));
        return std::nullopt;
    }
    const std::optional<Row> record = members.selectOne(QStringLiteral("SELECT ljjf FROM u_vipkh WHERE vipbh = ?"),
                                                        {c.number}, QStringLiteral("读取客户积分出错!"));
    if (!record)
        return std::nullopt;
    return record->integer(QStringLiteral("ljjf"));
}

} // namespace

std::optional<Money> amountFor(const QString &points, const QString &coefficient)
{
    const std::optional<qint64> whole = wholePoints(points);
    const std::optional<Decimal> c = coefficientOf(coefficient);
    if (!whole || !c)
        return std::nullopt;
    return amountOf(*whole, *c);
}

std::variant<Redemption, QString> prepare(const Entry &entry)
{
    if (!entry.customer)
        return kNoCustomer;
    const std::optional<qint64> points = wholePoints(entry.points);
    if (!points)
        return kPointsNotWhole;
    if (*points > entry.customer->points)
        return kAboveBalance;
    const std::optional<Decimal> c = coefficientOf(entry.coefficient);
    if (!c)
        return kCoefficientInvalid;
    const std::optional<Money> amount = amountOf(*points, *c);
    if (!amount)
        return Money::beyondColumnText();
    return Redemption{*entry.customer, *points, *amount, text::trimSpaces(entry.remark), entry.clerk};
}

std::optional<Balances> redeem(Operation &members, const Redemption &r)
{
    if (members.failed())
        return std::nullopt;
    // The lowering takes the row first: a second PC on the same points waits for this one and
    // then finds what is left. Whether the card has an account is what the database holds now,
    // not what the list showed.
    bool noAccount = r.customer.card.isEmpty();
    std::optional<qint64> left = noAccount ? std::nullopt : lowerCard(members, r, &noAccount);
    if (noAccount)
        left = lowerRecord(members, r);
    if (!left)
        return std::nullopt;
    const Balances balances{*left + r.points, *left};
    const Customer &c = r.customer;
    if (!members.execute(QStringLiteral("INSERT INTO u_djb (vipbh, hykh, khmc, yjf, xjf, dxj, rq, czy, bz) "
                                        "VALUES (?, ?, ?, ?, ?, ?, %1, ?, ?)")
                             .arg(members.transaction().dialect().now()),
                         {c.number, textOrEmpty(c.card), textOrEmpty(c.name), balances.before, balances.after,
                          QVariant::fromValue(r.amount), r.clerk, textOrEmpty(r.remark)},
                         QStringLiteral("写入积分兑换记录出错!")))
        return std::nullopt;
    return balances;
}

} // namespace points_redemption
