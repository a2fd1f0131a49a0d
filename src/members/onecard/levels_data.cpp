/*
 * Reads the stored policy and levels, turns typed fields into a Level, and writes both tables. A
 * dialog's input goes through check, which fills the Level, then clash, which looks for its number
 * or name in the table, and then add or change. Each write opens its own Operation on sqlhy,
 * chains its statements so that the first failure stops the rest, and commits last. Accounts refer
 * to a level by its name, not its number, which is why change and remove also look at xy_hygl.
 */
#include "members/onecard/levels_data.h"

#include "platform/operation.h"
#include "platform/transaction.h"

#include <limits>

namespace levels {

namespace {

std::optional<QString> textOrNull(const Row &row, const QString &column)
{
    if (row.isNull(column))
        return std::nullopt;
    return row.text(column);
}

// The stored text for "off". It is compared as text, so "00" or "0.0" does not count as off.
const QString kZero = QStringLiteral("0");

} // namespace

StoredPolicy readPolicy(Transaction &members)
{
    const QList<Row> rows = members.select(QStringLiteral("SELECT jfjf, zdvl FROM xy_hysz_hyzc"));
    // The default StoredPolicy holds empty texts, not nullopt, so an unreadable policy does not
    // look like one switched off: pointsLine then opens on and empty, ratioLine off but enabled.
    if (members.sqlcode < 0 || rows.size() != 1)
        return {};
    return {textOrNull(rows.first(), QStringLiteral("jfjf")), textOrNull(rows.first(), QStringLiteral("zdvl"))};
}

Line pointsLine(const std::optional<QString> &stored)
{
    if (!stored || *stored == kZero)
        return {false, false, QString()};
    bool number = false;
    const qint64 yuan = stored->toLongLong(&number);
    // "5" is shown as stored; "1.5", "-3" and "" reach the last return, switched on with an empty
    // field.
    if (number && yuan > 0)
        return {true, true, *stored};
    return {true, true, QString()};
}

Line ratioLine(const std::optional<QString> &stored)
{
    if (!stored || *stored == kZero)
        return {false, false, QString()};
    // Compared character by character, not as a number: "0.5" sorts after "0" because it is
    // longer, while "-1" and "" sort before it and leave the switch off with the field still
    // enabled.
    if (stored->compare(kZero) > 0)
        return {true, true, *stored};
    return {false, true, QString()};
}

bool savePolicy(const QString &points, const QString &ratio, FailureReporter *reporter)
{
    Operation members(db::sqlhy(), QStringLiteral("错误"), reporter);
    // The delete and the insert share one operation, so the old row is given up only if the new
    // one is committed too. A null QString is replaced by an empty one because Qt's SQL layer
    // binds it as NULL, and a null column would read back as off.
    return members.execute(QStringLiteral("DELETE FROM xy_hysz_hyzc"), {}, kPolicyFailText)
        && members.execute(QStringLiteral("INSERT INTO xy_hysz_hyzc (jfjf, zdvl) VALUES (?, ?)"),
                           {QVariant(points.isNull() ? QStringLiteral("") : points), QVariant(ratio.isNull() ? QStringLiteral("") : ratio)},
                           kPolicyFailText)
        && members.commit(kPolicyFailText);
}

std::optional<Level> load(Transaction &members, const QString &number)
{
    const auto row = members.selectOne(QStringLiteral("SELECT hydj, csjf, dzbl FROM xy_hysz WHERE hydjbh = ?"), {number});
    if (members.sqlcode != 0 || !row)
        return std::nullopt;
    // csjf is stored as text; one that is not a whole number loads as 0 points.
    return Level{number, row->text(QStringLiteral("hydj")), row->text(QStringLiteral("csjf")).trimmed().toInt(),
                 row->money(QStringLiteral("dzbl"))};
}

QString checkText(Check check)
{
    switch (check) {
    case Check::Name:
        return QStringLiteral("请定义会员等级.");
    case Check::Points:
        return QStringLiteral("请定义初始积分.");
    case Check::Rate:
        return QStringLiteral("请定义折扣比率.");
    case Check::NumberTaken:
        return QStringLiteral("此等级编号已被其它会员等级使用,请重新定义.");
    case Check::NameTaken:
        return QStringLiteral("此会员等级已存在,请重新定义.");
    case Check::None:
        // Leaves the switch for the null text below, so None has no message.
        break;
    }
    return QString();
}

Check check(const Typed &typed, Level &level)
{
    if (typed.name.isEmpty())
        return Check::Name;
    bool number = false;
    const qint64 points = typed.points.trimmed().toLongLong(&number);
    // The upper limit is 32767: "32767" passes and "32768" is refused. The range applies just to
    // text that parsed, so "" or "12a" goes through and becomes 0 points below.
    if (number && (points < 0 || points > std::numeric_limits<qint16>::max()))
        return Check::Points;
    // A rate that does not parse becomes zero and is then refused by the test for a positive
    // amount.
    const Money rate = Money::parse(typed.rate).value_or(Money());
    if (rate.cents() <= 0 || !rate.fitsColumn())
        return Check::Rate;
    // Written only after every test has passed; on a refusal the caller's level keeps what it
    // held.
    level = Level{typed.number, typed.name, number ? int(points) : 0, rate};
    return Check::None;
}

Check clash(Transaction &members, const Level &level, const std::optional<QString> &except)
{
    // When changing, the level's own row is left out, or saving it under an unchanged name would
    // clash with itself.
    const QString others = except ? QStringLiteral(" AND hydjbh <> ?") : QString();
    auto taken = [&](const QString &column, const QString &value) {
        // The order must follow the placeholders: the value first, then the excluded number. Just
        // the column name and the fixed condition go into the SQL text.
        QVariantList binds{value};
        if (except)
            binds << *except;
        return members.selectOne(QStringLiteral("SELECT hydjbh FROM xy_hysz WHERE %1 = ?%2").arg(column, others), binds)
            .has_value();
    };
    // The number is tested only when adding, since change does not write hydjbh.
    if (!except && taken(QStringLiteral("hydjbh"), level.number))
        return Check::NumberTaken;
    if (taken(QStringLiteral("hydj"), level.name))
        return Check::NameTaken;
    return Check::None;
}

QString goneText(const QString &number)
{
    return QStringLiteral("编号为%1的会员等级已不存在,未修改!").arg(number);
}

bool add(const Level &level, FailureReporter *reporter)
{
    Operation members(db::sqlhy(), QStringLiteral("错误提示"), reporter);
    return members.execute(QStringLiteral("INSERT INTO xy_hysz (hydjbh, hydj, csjf, dzbl) VALUES (?, ?, ?, ?)"),
                           {level.number.isNull() ? QStringLiteral("") : level.number, level.name, QString::number(level.points),
                            level.rate.toSql()},
                           kAddFailText)
        && members.commit(kAddFailText);
}

bool change(const Level &loaded, const Level &typed, FailureReporter *reporter)
{
    Operation members(db::sqlhy(), QStringLiteral("错误提示"), reporter);
    // The row is found by the loaded number, and goneText is the message for a level that has
    // disappeared since it was loaded.
    if (!members.executeChanging(QStringLiteral("UPDATE xy_hysz SET hydj = ?, csjf = ?, dzbl = ? WHERE hydjbh = ?"),
                                 {typed.name, QString::number(typed.points), typed.rate.toSql(), loaded.number}, kChangeFailText,
                                 goneText(loaded.number)))
        return false;
    // Renaming 银卡 to 金卡 moves every account holding 银卡 along, or they would be left with a level
    // name that no longer exists. An empty old name is skipped, as it would match the accounts
    // whose level is empty.
    if (!loaded.name.isEmpty() && loaded.name != typed.name
        && !members.execute(QStringLiteral("UPDATE xy_hygl SET hydj = ? WHERE hydj = ?"), {typed.name, loaded.name},
                            kChangeFailText))
        return false;
    return members.commit(kChangeFailText);
}

Removal remove(const QString &number, FailureReporter *reporter)
{
    Operation members(db::sqlhy(), QStringLiteral("错误提示"), reporter);
    const auto held = members.selectOne(
        QStringLiteral("SELECT COUNT(*) AS n FROM xy_hygl a JOIN xy_hysz l ON a.hydj = l.hydj WHERE l.hydjbh = ?"), {number},
        kDeleteFailText);
    // COUNT returns a row even when it counts nothing, so no row here means the query failed.
    if (!held)
        return Removal::Failed;
    if (held->integer(QStringLiteral("n")) > 0)
        return Removal::InUse;
    // The guard keeps a level that an account took meanwhile.
    if (!members.execute(QStringLiteral("DELETE FROM xy_hysz WHERE hydjbh = ? AND NOT EXISTS "
                                        "(SELECT 1 FROM xy_hygl a WHERE a.hydj = xy_hysz.hydj)"),
                         {number}, kDeleteFailText))
        return Removal::Failed;
    // No row deleted has two possible reasons, a level already gone or an account that took it
    // after the count; the query below tells them apart.
    if (members.transaction().sqlnrows == 0) {
        // Nothing deleted: the level is still there only when an account holds it now.
        const auto level = members.selectOne(QStringLiteral("SELECT hydjbh FROM xy_hysz WHERE hydjbh = ?"), {number},
                                             kDeleteFailText);
        // An empty result alone could be a missing level or a failed read, so failed() decides.
        if (!level && members.failed())
            return Removal::Failed;
        if (level)
            return Removal::InUse;
    }
    if (!members.commit(kDeleteFailText))
        return Removal::Failed;
    return Removal::Removed;
}

} // namespace levels
