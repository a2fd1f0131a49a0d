/*
 * Checks, digests and stores the logged-in operator's new password, then brings the session into
 * line with the table.
 */
#include "settings/operator_info/password_change_data.h"

#include "hotel/session.h"
#include "platform/operation.h"
#include "platform/text.h"
#include "platform/transaction.h"

namespace password_change {

bool operatorOnFile(Transaction &t, const QString &name)
{
    // Only the outcome of the read counts; the value of 锁定 is not used.
    t.selectOne(QStringLiteral("SELECT 锁定 FROM 操作员工表 WHERE 姓名 = ?"), {name});
    return t.sqlcode == 0;
}

bool storePassword(Operation &op, const QString &name, const QString &digest)
{
    return op.executeChanging(QStringLiteral("UPDATE 操作员工表 SET 密码 = ? WHERE 姓名 = ?"), {digest, name}, kFailed,
                              kFailed + QStringLiteral("\n找不到操作员〖%1〗，可能已被删除！").arg(name));
}

bool changeOwnPassword(const QString &newPassword, FailureReporter *reporter)
{
    Operation op(db::sqlca(), QStringLiteral("失败"), reporter);
    const text::PasswordCheck check = text::checkNewPassword(newPassword);
    // Refuses the password before any statement touches the table.
    if (!check.ok())
        return op.fail(check.message);
    const QString digest = text::passwordDigest(text::trimSpaces(newPassword));
    if (!storePassword(op, session::current().login_name, digest) || !op.commit(kFailed))
        return false;
    // Comes after the commit, so a failed change leaves the session with the digest it had before.
    session::setPasswordDigest(digest);
    return true;
}

} // namespace password_change
