#include "app/login.h"

#include "platform/clock.h"
#include "platform/globals.h"
#include "platform/messagebox.h"
#include "platform/settings.h"
#include "platform/text.h"
#include "platform/transaction.h"

#include <QRegularExpression>

std::optional<qint64> f_power_num(const QVariantList &flags)
{
    qint64 result = 0;
    for (int k = 1; k <= flags.size(); ++k) {
        const QVariant &flag = flags.at(k - 1);
        if (flag.isNull() || !flag.isValid())
            return std::nullopt;
        result += flag.toLongLong() * (qint64(1) << k);
    }
    return result;
}

namespace login {
namespace {

// The pattern with %1, %2, ... replaced by the values of those numbers (a pattern may leave
// some out, which QString::arg would renumber).
QString fill(const QString &pattern, const QStringList &values)
{
    static const QRegularExpression marker(QStringLiteral("%(\\d)"));
    QString result;
    qsizetype from = 0;
    for (auto it = marker.globalMatch(pattern); it.hasNext();) {
        const auto match = it.next();
        const int number = match.captured(1).toInt();
        result += pattern.mid(from, match.capturedStart() - from);
        result += number >= 1 && number <= values.size() ? values.at(number - 1) : match.captured(0);
        from = match.capturedEnd();
    }
    return result + pattern.mid(from);
}

void tell(const QString &title, const QString &message)
{
    msg::messageBox(title, message);
}

// Who holds the front desk on this PC, and the message that tells the operator.
void decideDuty(bool frontDeskRight, const Texts &texts)
{
    ApplicationState &g = tavrinel();
    const QString who = g.login_name;
    if (g.g_zd.isEmpty()) {
        if (frontDeskRight)
            tell(texts.dutyTitle, fill(texts.noTerminalWithRight, {who}));
        else
            tell(texts.loggedInTitle, fill(texts.loggedIn, {who}));
        return;
    }
    Transaction &sqlca = db::sqlca();
    if (const auto shift = sqlca.selectOne(QStringLiteral("SELECT zby, jbsj FROM u_zbyb WHERE zdh = ?"), {g.g_zd})) {
        g.login_front_name = text::trimSpaces(shift->text(QStringLiteral("zby")));
        g.login_front_time = shift->dateTime(QStringLiteral("jbsj"));
    }
    const QStringList values{who, g.g_zd, g.login_front_name,
                             g.login_front_time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))};
    if (!who.isEmpty() && who == g.login_front_name)
        tell(texts.dutyTitle, fill(texts.onDuty, values));
    else if (frontDeskRight)
        tell(texts.dutyTitle, fill(texts.otherOnDutyWithRight, values));
    else
        tell(texts.dutyTitle, fill(texts.otherOnDuty, values));
}

} // namespace

Outcome check(Key key, const QString &operatorName, const QString &password, int &tretry, const Texts &texts)
{
    ApplicationState &g = tavrinel();
    Transaction &sqlca = db::sqlca();
    g.g_zd = terminalName();

    const QString name = text::trimSpaces(operatorName);
    const QString typed = text::trimSpaces(password);
    const auto account = sqlca.selectOne(
        QStringLiteral("SELECT 姓名, 等级名称, 密码 FROM 操作员工表 WHERE 姓名 = ? AND 禁止登录 = 0"), {name});
    if (!account || !text::passwordMatches(account->text(QStringLiteral("密码")), typed)) {
        if (tretry <= 1) {
            tell(texts.title, texts.refused);
            return Outcome::Refused;
        }
        tell(texts.retryTitle, texts.retry);
        --tretry;
        return Outcome::Retry;
    }

    g.login_name = name;
    g.login_type = account->text(QStringLiteral("等级名称"));
    g.login_pwd = text::passwordDigest(typed);
    g.login_time = f_getdate();

    QStringList flagColumns;
    for (int k = 1; k <= 18; ++k)
        flagColumns << QStringLiteral("权限位%1").arg(k);
    const auto level = sqlca.selectOne(
        QStringLiteral("SELECT %1 FROM 权限等级表 WHERE 等级名称 = ?").arg(flagColumns.join(QStringLiteral(", "))),
        {g.login_type});
    if (!level) {
        tell(texts.title, fill(texts.rightsFailed, {sqlca.sqlcode == -1 ? sqlca.sqlerrtext : QString()}));
        return Outcome::Failed;
    }
    QVariantList flags;
    for (int k = 0; k < 18; ++k)
        flags << level->value(k);

    const qint64 journalPower = key == Key::Enter ? g.login_power : 0;
    if (!sqlca.execute(QStringLiteral("INSERT INTO 员工登录表 (登录事件, 登录时间, 员工名称, 登录权限) VALUES (1, ?, ?, ?)"),
                       {f_getdate(), g.login_name, journalPower})
        || !sqlca.commit()) {
        const QString error = sqlca.sqlerrtext;
        sqlca.rollback();
        tell(texts.title, fill(texts.journalFailed, {error}));
        return Outcome::Failed;
    }
    g.login_power = f_power_num(flags).value_or(0);

    decideDuty(level->integer(QStringLiteral("权限位1")) == 1, texts);
    g.g_temp_real = g.login_name;
    return Outcome::LoggedIn;
}

} // namespace login
