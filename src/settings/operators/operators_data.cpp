#include "settings/operators/operators_data.h"

#include "settings/operators/manager_guard.h"

#include "platform/operation.h"
#include "platform/text.h"
#include "platform/transaction.h"

namespace operators {

const QStringList &rightLabels()
{
    static const QStringList labels{
        QStringLiteral("前台收银"), QStringLiteral("查询处理"), QStringLiteral("经理查询"),  QStringLiteral("系统设置"),
        QStringLiteral("后台维护"), QStringLiteral("操作员管理"), QStringLiteral("人事工资"), QStringLiteral("VIP客户管理"),
        QStringLiteral("修改房价"), QStringLiteral("修改房态"), QStringLiteral("客房管理"),   QStringLiteral("财务管理"),
        QStringLiteral("取消入住"), QStringLiteral("库存管理"), QStringLiteral("消费收银"),   QStringLiteral("商务中心"),
        QStringLiteral("前台接待"), QStringLiteral("夜审"),
    };
    return labels;
}

bool isForbiddenNameCharacter(QChar c)
{
    static const QString reserved = QStringLiteral("\\/:*?\"<>|");
    return reserved.contains(c) || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format
        || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

NewAccount trimmed(NewAccount account)
{
    for (QString *value : {&account.name, &account.level, &account.identityCard, &account.phone, &account.address,
                           &account.note})
        *value = text::trimSpaces(*value);
    return account;
}

AddCheck check(const NewAccount &account)
{
    if (account.name.isEmpty())
        return AddCheck::NameEmpty;
    if (text::gbkLength(account.name) > kNameBytes)
        return AddCheck::NameTooLong;
    for (const QChar c : account.name) {
        if (isForbiddenNameCharacter(c))
            return AddCheck::NameCharacters;
    }
    switch (text::checkNewPassword(account.password).problem) {
    case text::PasswordProblem::None: break;
    case text::PasswordProblem::NotEncodable: return AddCheck::PasswordNotEncodable;
    case text::PasswordProblem::TooShort: return AddCheck::PasswordTooShort;
    case text::PasswordProblem::TooLong: return AddCheck::PasswordTooLong;
    }
    if (account.password != account.confirmation)
        return AddCheck::PasswordsDiffer;
    if (account.level.isEmpty())
        return AddCheck::NoLevel;
    return AddCheck::Passed;
}

QString checkText(AddCheck result)
{
    switch (result) {
    case AddCheck::Passed: return {};
    case AddCheck::NameEmpty: return QStringLiteral("员工用户名不能为空，请重新输入！");
    case AddCheck::NameTooLong: return QStringLiteral("员工用户名不能超过20个字节（一个汉字为2个字节），请重新输入！");
    case AddCheck::NameCharacters:
        return QStringLiteral("员工用户名不能含有 \\ / : * ? \" < > | 等字符和控制字符，请重新输入！");
    case AddCheck::PasswordNotEncodable: return text::kPasswordNotEncodable;
    case AddCheck::PasswordTooShort: return text::kPasswordTooShort;
    case AddCheck::PasswordTooLong: return text::kPasswordTooLong;
    case AddCheck::PasswordsDiffer: return QStringLiteral("两次输入密码不一致，请重新输入！");
    case AddCheck::NoLevel: return QStringLiteral("员工等级未选取，请重新选择！");
    }
    return {};
}

std::optional<QList<Account>> accounts(Transaction &transaction)
{
    const QList<Row> rows = transaction.select(QStringLiteral("SELECT 姓名, 等级名称 FROM 操作员工表"));
    if (transaction.sqlcode == -1)
        return std::nullopt;
    QList<Account> list;
    for (const Row &row : rows)
        list.append({row.text(QStringLiteral("姓名")), row.text(QStringLiteral("等级名称"))});
    return list;
}

const dw::Definition &dw_mana_del_only()
{
    static const dw::Definition d = dw::Definition(QStringLiteral("dw_mana_del_only"))
        .select(QStringLiteral("SELECT 操作员工表.姓名 AS 操作员工表_姓名, 操作员工表.禁止登录 AS 操作员工表_禁止登录 "
                               "FROM 操作员工表 JOIN 权限等级表 ON 操作员工表.等级名称 = 权限等级表.等级名称 "
                               "WHERE 权限等级表.权限位6 = 1"))
        .column(dw::Column(QStringLiteral("操作员工表_姓名")).heading(QStringLiteral("姓名")).width(140))
        .column(dw::Column(QStringLiteral("操作员工表_禁止登录"), dw::Type::Long).heading(QStringLiteral("禁止登录")).width(70));
    return d;
}

dw::Predicate otherLoginManager(const QString &name)
{
    return dw::where(QStringLiteral("操作员工表_姓名"), dw::Op::Ne, name)
        && dw::where(QStringLiteral("操作员工表_禁止登录"), dw::Op::Eq, 0);
}

const dw::Definition &dw_manager_info()
{
    static const dw::Definition d = dw::Definition(QStringLiteral("dw_manager_info"))
        .select(QStringLiteral("SELECT 姓名 AS name, 等级名称 AS power FROM 操作员工表"))
        .column(dw::Column(QStringLiteral("name")).heading(QStringLiteral("姓名")).width(90))
        .column(dw::Column(QStringLiteral("power")).heading(QStringLiteral("等级")).width(90));
    return d;
}

std::optional<Details> details(Transaction &transaction, const QString &name)
{
    const auto row = transaction.selectOne(
        QStringLiteral("SELECT 姓名, 禁止登录, 锁定, 电话, 身份证, 住址, 说明 FROM 操作员工表 WHERE 姓名 = ?"), {name});
    if (transaction.sqlcode != 0 || !row)
        return std::nullopt;
    Details values;
    values.name = text::trimSpaces(row->text(QStringLiteral("姓名")));
    values.barred = row->integer(QStringLiteral("禁止登录")) == 1;
    values.locked = row->integer(QStringLiteral("锁定")) == 1;
    values.phone = text::trimSpaces(row->text(QStringLiteral("电话")));
    values.identityCard = text::trimSpaces(row->text(QStringLiteral("身份证")));
    values.address = text::trimSpaces(row->text(QStringLiteral("住址")));
    values.note = text::trimSpaces(row->text(QStringLiteral("说明")));
    return values;
}

std::optional<bool> accountExists(Operation &op, const QString &name, const QString &failText)
{
    const auto existing = op.selectOne(QStringLiteral("SELECT 姓名 FROM 操作员工表 WHERE 姓名 = ?"), {name}, failText);
    if (op.failed())
        return std::nullopt;
    return existing.has_value();
}

bool insertAccount(Operation &op, const NewAccount &account, const QDateTime &createdAt, const QString &failText)
{
    return op.execute(QStringLiteral("INSERT INTO 操作员工表 (姓名, 密码, 禁止登录, 账号创建时间, 锁定, 等级名称, 身份证, 电话, 住址, 说明) "
                                     "VALUES (?, ?, 0, ?, 0, ?, ?, ?, ?, ?)"),
                      {account.name, text::passwordDigest(text::trimSpaces(account.password)), createdAt, account.level,
                       account.identityCard, account.phone, account.address, account.note},
                      failText);
}

bool deleteUnlockedAccount(Operation &op, const QString &name, const QString &failText)
{
    return op.executeChanging(QStringLiteral("DELETE FROM 操作员工表 WHERE 姓名 = ? AND 锁定 = 0"), {name}, failText,
                              failText + QStringLiteral("\n该员工账号已锁定或已不存在，未被删除。"));
}

bool writeDetails(Operation &op, const QString &name, const Details &values, const QString &failText)
{
    return op.executeChanging(
        QStringLiteral("UPDATE 操作员工表 SET 禁止登录 = ?, 锁定 = ?, 电话 = ?, 身份证 = ?, 住址 = ?, 说明 = ? WHERE 姓名 = ?"),
        {values.barred ? 1 : 0, values.locked ? 1 : 0, text::trimSpaces(values.phone), text::trimSpaces(values.identityCard),
         text::trimSpaces(values.address), text::trimSpaces(values.note), name},
        failText, failText + QStringLiteral("\n该员工账号已不存在。"));
}

AddResult addAccount(Transaction &transaction, const NewAccount &typed, const QDateTime &createdAt)
{
    const NewAccount account = trimmed(typed);
    if (check(account) != AddCheck::Passed)
        return AddResult::Refused;
    Operation op(transaction, QStringLiteral("提示"));
    const std::optional<bool> taken = accountExists(op, account.name, kAddFailed);
    if (!taken)
        return AddResult::Failed;
    if (*taken)
        return AddResult::NameTaken;
    // Two PCs adding the same name both pass the check; the key refuses the second insert.
    if (!insertAccount(op, account, createdAt, kAddFailed) || !op.commit(kAddFailed))
        return AddResult::Failed;
    return AddResult::Added;
}

bool deleteAccount(Transaction &transaction, const QString &name)
{
    const QString failText = QStringLiteral("操作员 ") + name + QStringLiteral(" 删除出错！");
    Operation op(transaction, QStringLiteral("提示"));
    return manager_guard::lockManagerLevels(op, failText) && deleteUnlockedAccount(op, name, failText)
        && manager_guard::managerRemains(op, kLastManagerDelete) && op.commit(failText);
}

bool saveDetails(Transaction &transaction, const QString &name, const Details &values)
{
    const QString failText = QStringLiteral("员工 ") + name + QStringLiteral(" 的资料保存出错！");
    Operation op(transaction);
    // Only barring can take the last manager away.
    if (values.barred && !manager_guard::lockManagerLevels(op, failText))
        return false;
    if (!writeDetails(op, name, values, failText))
        return false;
    if (values.barred && !manager_guard::managerRemains(op, kLastManagerBar))
        return false;
    return op.commit(failText);
}

} // namespace operators
