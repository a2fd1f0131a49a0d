/*
 * Reads the door-card settings from the shared INI section and the PC's own values, asking for
 * them again on each call. Both codes go through one check that yields either a value or a message
 * ready to show, so callers test ok() before touching a card. The card counter is the one value
 * written back.
 */
#include "locks/door_cards/lock_settings.h"

#include "locks/door_cards/card_images.h"
#include "platform/inifile.h"
#include "platform/paths.h"
#include "platform/settings.h"

#include <QDir>

namespace door_cards {
namespace {

QString lockSetting(const QString &key, const QString &fallback = {})
{
    return ini::profileString(kLockIni, kLockSection, key, fallback);
}

CodeSetting codeSetting(const QString &key, const QString &what)
{
    if (const std::optional<QString> code = sixHexDigits(lockSetting(key)))
        return {*code, {}};
    // ok() looks at failure alone, so this text must never be empty.
    return {{},
            QStringLiteral("%1未设置或格式不对：请在 %2 的 [%3] 节设置 %4（6 位十六进制数字），门卡未写。")
                .arg(what, kLockIni, kLockSection, key)};
}

const QString kCardCounter = QStringLiteral("cardno");

} // namespace

ServerLogin serverLogin()
{
    return {lockSetting(QStringLiteral("SERVERNAME"), QStringLiteral("localhost")),
            lockSetting(QStringLiteral("LOGID"), QStringLiteral("qt")), lockSetting(QStringLiteral("LOGPASS"))};
}

CodeSetting systemCode()
{
    return codeSetting(QStringLiteral("syscode"), QStringLiteral("门锁系统码 "));
}

CodeSetting systemPassword()
{
    return codeSetting(QStringLiteral("syspass"), QStringLiteral("门锁系统密码 "));
}

QString lockKindSetting()
{
    return lockSetting(QStringLiteral("lx")).trimmed();
}

QString cardFolder()
{
    const QString configured = settingOr(QStringLiteral("mkdir"), QString()).trimmed();
    return QDir::cleanPath(paths::inProgramFolder(configured.isEmpty() ? QStringLiteral("locks") : configured));
}

int takeCardNumber()
{
    QString stored;
    const bool read = f_get_file(kSettingsSection, kCardCounter, stored) == 1;
    // An unreadable counter goes in as nullopt, distinct from a stored empty text. The advanced
    // value is stored before the number is returned, so a later failed card write still uses it
    // up.
    const CardNumberStep step = nextCardNumber(read ? std::optional<QString>(stored) : std::nullopt);
    f_set_file(kSettingsSection, kCardCounter, step.stored);
    return step.number;
}

} // namespace door_cards
