#include "app/terminal_registration_data.h"

#include "hotel/shift_start.h"
#include "platform/clock.h"
#include "platform/operation.h"
#include "platform/settings.h"
#include "platform/text.h"

namespace terminal_registration {

std::optional<bool> isRegistered(Transaction &t, const QString &terminal)
{
    const auto row = t.selectOne(QStringLiteral("SELECT zc FROM u_zdszb WHERE zdh = ?"), {terminal});
    if (t.sqlcode == -1)
        return std::nullopt;
    return row && text::trimSpaces(row->text(QStringLiteral("zc"))) == kRegistered;
}

bool registerTerminal(Operation &op, const QString &terminal, const QString &duty, bool alreadyRegistered,
                      const QDateTime &start)
{
    const QString terminalFailed = QStringLiteral("写入总台终端资料出错!");
    if (alreadyRegistered)
        return op.executeChanging(QStringLiteral("UPDATE u_zdszb SET zc = ? WHERE zdh = ?"), {kRegistered, terminal},
                                  terminalFailed, QStringLiteral("该总台终端已不存在，请重新选择!"));
    // Only a terminal still unregistered takes the operator: another PC may have registered it meanwhile.
    if (!op.executeChanging(QStringLiteral("UPDATE u_zdszb SET zc = ?, zby = ? WHERE zdh = ? AND (zc IS NULL OR zc <> ?)"),
                            {kRegistered, duty, terminal, kRegistered}, terminalFailed,
                            QStringLiteral("该总台终端已不存在或已由其他机器注册，请重新选择!")))
        return false;
    return shift_start::begin(op, terminal, duty, start, QStringLiteral("写入总台值班资料出错!"));
}

Outcome bindThisPc(const QString &terminal, const QString &duty, bool alreadyRegistered)
{
    Operation op(db::sqlca());
    if (!registerTerminal(op, terminal, duty, alreadyRegistered, f_getdate())
        || !op.commit(QStringLiteral("保存总台终端注册出错!")))
        return Outcome::Failed;
    return setTerminalName(terminal) == 1 ? Outcome::Registered : Outcome::SettingNotWritten;
}

} // namespace terminal_registration
