/*
 * Reads the star levels from u_xjb, turns the dialog's texts into levels, finds the level for a
 * spend and writes the table anew. Rank ties it all together: it is the position in names() and in
 * Levels, and each rank owns three consecutive texts of the dialog, so another number of levels
 * would touch every one of these. writeLevels and saveLevels check no values, so the problem
 * reported by readTyped has to be looked at before saving.
 */
#include "charges/members/star_levels_data.h"

#include "platform/operation.h"
#include "platform/text.h"
#include "platform/transaction.h"

#include <QRegularExpression>
#include <limits>

namespace star_levels {
namespace {

const QString kSelect = QStringLiteral("SELECT xjmc, je1, je2, zk FROM u_xjb");

Levels fromRows(const QList<Row> &rows)
{
    // A level that gets no row keeps the band 0 to 0, which holds no spend in levelOfSpend.
    Levels levels{};
    for (const Row &row : rows) {
        // The query sets no order, so the rank comes from the name. Rows with other names are
        // skipped, and of two rows with one name the later read wins.
        const qsizetype rank = names().indexOf(text::trimSpaces(row.text(QStringLiteral("xjmc"))));
        if (rank < 0)
            continue;
        levels[rank] = {int(row.integer(QStringLiteral("je1"))), int(row.integer(QStringLiteral("je2"))),
                        int(row.integer(QStringLiteral("zk")))};
    }
    return levels;
}

// A typed value as a whole number (not a number: 0; a fraction dropped); none when beyond 32 bits.
std::optional<int> wholeNumber(const QString &typed)
{
    static const QRegularExpression number(QStringLiteral(R"(^([+-]?)0*(\d*)(?:\.\d*)?$)"));
    // Group 1 is the sign and group 2 the whole digits without leading zeros: "-007.9" gives "-"
    // and "7", hence -7. Empty text or a lone sign also matches, with no digits, and gives 0.
    const QRegularExpressionMatch match = number.match(text::trimSpaces(typed));
    if (!match.hasMatch())
        return 0;
    const QString digits = match.captured(2);
    // The largest int has ten digits, so more are out of range, and stopping here keeps toLongLong
    // from overflowing. Leading zeros do not count: 00000000012 still gives 12.
    if (digits.size() > 10)
        return std::nullopt;
    const qint64 magnitude = digits.isEmpty() ? 0 : digits.toLongLong();
    // Kept in 64 bits because 2147483648 does not fit an int, although its negative does.
    const qint64 value = match.captured(1) == QLatin1String("-") ? -magnitude : magnitude;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}

} // namespace

const QStringList &names()
{
    static const QStringList list{QStringLiteral("一星"), QStringLiteral("二星"), QStringLiteral("三星"),
                                  QStringLiteral("四星"), QStringLiteral("五星")};
    return list;
}

std::optional<Levels> readLevels(Transaction &transaction)
{
    const QList<Row> rows = transaction.select(kSelect);
    // An empty table is no failure: it gives five levels of zeros.
    if (transaction.sqlcode == -1)
        return std::nullopt;
    return fromRows(rows);
}

std::optional<Levels> readLevels(Operation &op, const QString &failText)
{
    const QList<Row> rows = op.select(kSelect, {}, failText);
    if (op.failed())
        return std::nullopt;
    return fromRows(rows);
}

std::optional<QString> levelOfSpend(const Levels &levels, Money spend)
{
    for (std::size_t rank = 0; rank < levels.size(); ++rank) {
        // With a limit of 1000 between two bands, 999.99 stays in the lower one and 1000.00
        // belongs to the upper. Where bands overlap, the lower level wins.
        if (Money::fromYuan(levels[rank].je1) <= spend && spend < Money::fromYuan(levels[rank].je2))
            return names().at(qsizetype(rank));
    }
    return std::nullopt;
}

Reading readTyped(const QStringList &texts)
{
    Reading reading;
    for (int field = 0; field < 15; ++field) {
        const std::optional<int> value = wholeNumber(texts.value(field));
        if (!value) {
            reading.problem = kOutOfRange;
            reading.field = field;
            return reading;
        }
        // Field 7, for example, is 7 / 3 = 2 and 7 % 3 = 1: the upper limit of 三星.
        Level &level = reading.levels[std::size_t(field / 3)];
        switch (field % 3) {
        case 0: level.je1 = *value; break;
        case 1: level.je2 = *value; break;
        default:
            if (*value < 0) {
                reading.problem = kNegativePercent;
                reading.field = field;
                return reading;
            }
            level.zk = *value;
            break;
        }
    }
    return reading;
}

bool writeLevels(Operation &op, const Levels &levels)
{
    // All rows go before the new ones are inserted, so after a false return the table may be half
    // filled inside the operation, which must not be committed.
    if (!op.execute(QStringLiteral("DELETE FROM u_xjb"), {}, kSaveFailed))
        return false;
    for (std::size_t rank = 0; rank < levels.size(); ++rank) {
        const Level &level = levels[rank];
        if (!op.execute(QStringLiteral("INSERT INTO u_xjb (xjmc, je1, je2, zk) VALUES (?, ?, ?, ?)"),
                        {names().at(qsizetype(rank)), level.je1, level.je2, level.zk}, kSaveFailed))
            return false;
    }
    return true;
}

bool saveLevels(const Levels &levels)
{
    Operation op(db::sqlca(), QStringLiteral("错误："));
    return writeLevels(op, levels) && op.commit(kSaveFailed);
}

} // namespace star_levels
