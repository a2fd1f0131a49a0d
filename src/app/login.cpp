#include "app/login.h"

#include "app/program_keys.h"
#include "hotel/login_journal.h"
#include "hotel/session.h"
#include "platform/clock.h"
#include "platform/globals.h"
#include "platform/messagebox.h"
#include "platform/operation.h"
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

// Who holds the front desk on this PC, and the message that tells the operator. An Enter login
// with the front-desk right while another operator holds the shift takes one off the packed
// rights.
void decideDuty(Key key, bool frontDeskRight, const Texts &texts)
{
    const Session &s = session::current();
    const QString who = s.login_name;
    if (s.g_zd.isEmpty()) {
        if (frontDeskRight)
            tell(texts.dutyTitle, fill(texts.noTerminalWithRight, {who}));
        else
            tell(texts.loggedInTitle, fill(texts.loggedIn, {who}));
        return;
    }
    Transaction &sqlca = db::sqlca();
    if (const auto shift = sqlca.selectOne(QStringLiteral("SELECT zby, jbsj FROM u_zbyb WHERE zdh = ?"), {s.g_zd}))
        session::setFrontDesk(text::trimSpaces(shift->text(QStringLiteral("zby"))), shift->dateTime(QStringLiteral("jbsj")));
    const QStringList values{who, s.g_zd, s.login_front_name,
                             s.login_front_time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))};
    if (s.onDuty()) {
        tell(texts.dutyTitle, fill(texts.onDuty, values));
    } else if (frontDeskRight) {
        tell(texts.dutyTitle, fill(texts.otherOnDutyWithRight, values));
        if (key == Key::Enter)
            session::setPower(s.login_power - 1);
    } else {
        tell(texts.dutyTitle, fill(texts.otherOnDuty, values));
    }
}

// Whether the operator's row gave back a name: not null and, without its spaces, two bytes at
// least; a shorter name never logs in.
bool nameCameBack(const Row &account)
{
    const QString name = QStringLiteral("姓名");
    return !account.isNull(name) && text::gbkLength(text::trimSpaces(account.text(name))) >= 2;
}

// The first line of a failed journal write; the database's words follow it.
const QString kJournalMarker = QStringLiteral("登录事件写入错误");

// The login's journal row (stamped with the server's time) in a transaction of its own. On
// failure `reason` holds the database's words (or the plain cause: busy, read-only, gone).
bool journalTheLogin(qint64 power, QString &reason)
{
    CollectingReporter failures;
    Operation op(db::sqlca(), QString(), &failures);
    if (login_journal::write(op, login_journal::Login, session::current().login_name, power, kJournalMarker)
        && op.commit(kJournalMarker))
        return true;
    reason = op.failureText().section(QLatin1Char('\n'), 1);
    return false;
}

} // namespace

Outcome check(Key key, const QString &operatorName, const QString &password, int &tretry, const Texts &texts,
              Name compared)
{
    Transaction &sqlca = db::sqlca();
    session::setTerminal(terminalName());

    const QString name = text::trimSpaces(operatorName);
    const QString typed = text::trimSpaces(password);
    const auto account = sqlca.selectOne(
        QStringLiteral("SELECT 姓名, 等级名称, 密码 FROM 操作员工表 WHERE 姓名 = ? AND 禁止登录 = 0"),
        {compared == Name::AsTyped ? operatorName : name});
    if (!account || !nameCameBack(*account) || !text::passwordMatches(account->text(QStringLiteral("密码")), typed)) {
        if (tretry <= 1) {
            tell(texts.title, texts.refused);
            return Outcome::Refused;
        }
        tell(texts.retryTitle, texts.retry);
        --tretry;
        return Outcome::Retry;
    }

    session::logIn(name, account->text(QStringLiteral("等级名称")), text::passwordDigest(typed), f_getdate());
    if (!session::loadRights(sqlca)) {
        tell(texts.title, fill(texts.rightsFailed, {sqlca.sqlcode == -1 ? sqlca.sqlerrtext : QString()}));
        return Outcome::Failed;
    }
    const Session &s = session::current();

    QString journalFailure;
    if (!journalTheLogin(key == Key::Enter ? s.login_power : 0, journalFailure)) {
        tell(texts.title, fill(texts.journalFailed, {journalFailure}));
        return Outcome::Failed;
    }
    // The Enter login packs the rights; the button login leaves them as they were.
    if (key == Key::Enter)
        session::setPower(s.rights->packed().value_or(0));

    // Keys an earlier try could not set right, another PC saving a row of their table then.
    program_keys::setRightIfLeft(sqlca);
    decideDuty(key, s.has(1), texts);
    session::recordButtonLogin();
    return Outcome::LoggedIn;
}

} // namespace login
