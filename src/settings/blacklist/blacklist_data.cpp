/*
 * Holds the SQL and texts of the guest blacklist: the list's columns and query, the reasons
 * offered, and the two updates that set or clear the flag. searchQuery builds the statement for
 * the list that d_black_list describes, and both start from the same select, so columns and query
 * stay in step. putOn and takeOff work inside an operation the caller owns; putGuestOn and
 * takeGuestOff open one of their own and commit it. Each update repeats the expected flag in its
 * WHERE, so it acts on a guest still in the state the list showed.
 */
#include "settings/blacklist/blacklist_data.h"

#include "platform/operation.h"
#include "platform/text.h"
#include "platform/transaction.h"

namespace blacklist {

namespace {

const QString kSelect = QStringLiteral(
    "SELECT 客人编号, 姓名, 性别, 证件类型, 证件号码, 黑名单, 理由, 说明 FROM 客人信息表 WHERE 黑名单 = :flag");
// The backslash is the escape character on every server, so a typed one stands for itself.
const QString kNameLike = QStringLiteral(" AND LOWER(姓名) LIKE LOWER(:name) ESCAPE '\\'");
const QString kNumberLike = QStringLiteral(" AND LOWER(证件号码) LIKE LOWER(:number) ESCAPE '\\'");

// Doubles the backslash because the LIKE conditions name it as their escape: a typed a\b becomes
// %a\\b%. A typed % or _ is passed on and works as a wildcard.
QString containing(const QString &part)
{
    QString pattern = part;
    pattern.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return QLatin1Char('%') + pattern + QLatin1Char('%');
}

QString failText(const QString &caption)
{
    return caption + QStringLiteral("出现如下错误：");
}

} // namespace

// Built at the first call and shared from then on. The argument names flag, name, number set the
// order in which searchQuery must list its values.
const dw::Definition &d_black_list()
{
    using dw::Column;
    using dw::Type;
    static const dw::Definition d = dw::Definition(QStringLiteral("dw_black_list"))
        .select(kSelect, {QStringLiteral("flag"), QStringLiteral("name"), QStringLiteral("number")})
        .column(Column(QStringLiteral("客人编号")).heading(QStringLiteral("编号")).width(110))
        .column(Column(QStringLiteral("姓名")).heading(QStringLiteral("姓名")).width(90))
        .column(Column(QStringLiteral("性别"), Type::Long)
                    .heading(QStringLiteral("性别"))
                    .width(50)
                    .codeTable({{qint64(1), QStringLiteral("男")}, {qint64(0), QStringLiteral("女")}})
                    .align(Qt::AlignCenter))
        .column(Column(QStringLiteral("证件类型")).heading(QStringLiteral("证件类型")).width(100))
        .column(Column(QStringLiteral("证件号码")).heading(QStringLiteral("证件号码")).width(170))
        .column(Column(QStringLiteral("黑名单"), Type::Long).hidden())
        .column(Column(QStringLiteral("理由")).heading(QStringLiteral("理由")).width(200))
        .column(Column(QStringLiteral("说明")).hidden());
    return d;
}

Query searchQuery(const Search &search)
{
    const QString name = text::trimSpaces(search.name);
    const QString number = text::trimSpaces(search.number);
    // The flag written out, so that the few guests on the list are read through their own index.
    QString sql = kSelect;
    sql.replace(QStringLiteral(":flag"), search.blacklisted ? QStringLiteral("1") : QStringLiteral("0"));
    // All three values are handed over whatever the SQL still uses, since they go by the
    // definition's argument list; dropping one would shift those after it.
    Query q{sql, {search.blacklisted ? 1 : 0, containing(name), containing(number)}};
    // An empty part adds no condition at all. A LIKE '%%' in its place would lose the guests whose
    // column is null.
    if (!name.isEmpty())
        q.sql += kNameLike;
    if (!number.isEmpty())
        q.sql += kNumberLike;
    return q;
}

QString putOnQuestion(const QString &name, const QString &reason)
{
    return QStringLiteral("确实要将客人[") + text::trimSpaces(name) + QStringLiteral("]以[") + text::trimSpaces(reason)
           + QStringLiteral("]的理由加入黑名单吗？");
}

QString takeOffQuestion(const QString &name)
{
    return QStringLiteral("确认将客人[") + text::trimSpaces(name) + QStringLiteral("]退出黑名单吗？");
}

// A failed read gives an empty list with `failed` set, which tells it apart from a code type that
// has no entries.
Reasons reasons(Transaction &transaction)
{
    Reasons r;
    const auto names = transaction.selectTexts(QStringLiteral("SELECT 代码名称 FROM 信息代码表 WHERE 代码类型 = ?"),
                                               {kReasonCodeType});
    r.failed = !names;
    for (const QString &name : names.value_or(QStringList()))
        r.names << text::trimSpaces(name);
    return r;
}

// The name must be the stored one, not the trimmed one shown, as it is compared in the WHERE. The
// second message, with kGuestChanged, is for an update that matched no row.
bool putOn(Operation &op, const QString &number, const QString &name, const QString &reason)
{
    return op.executeChanging(
        QStringLiteral("UPDATE 客人信息表 SET 黑名单 = 1, 理由 = ? WHERE 客人编号 = ? AND 姓名 = ? AND 黑名单 = 0"),
        {reason, number, name}, failText(kPutOnCaption), failText(kPutOnCaption) + QLatin1Char('\n') + kGuestChanged);
}

// The reason is cleared in the same update as the flag, so no guest off the list is left with an
// old reason by this step.
bool takeOff(Operation &op, const QString &number, const QString &name)
{
    return op.executeChanging(
        QStringLiteral("UPDATE 客人信息表 SET 黑名单 = 0, 理由 = NULL WHERE 客人编号 = ? AND 姓名 = ? AND 黑名单 = 1"),
        {number, name}, failText(kTakeOffCaption),
        failText(kTakeOffCaption) + QLatin1Char('\n') + kGuestChanged);
}

bool putGuestOn(const QString &number, const QString &name, const QString &reason)
{
    Operation op(db::sqlca());
    // The commit is reached only when the update succeeded.
    return putOn(op, number, name, reason) && op.commit(failText(kPutOnCaption));
}

bool takeGuestOff(const QString &number, const QString &name)
{
    Operation op(db::sqlca());
    return takeOff(op, number, name) && op.commit(failText(kTakeOffCaption));
}

} // namespace blacklist
