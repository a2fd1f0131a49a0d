/*
 * Builds the check-out time settings from the values stored on this PC, collecting a notice for
 * each one that cannot be read if the caller passes a list.
 */
#include "hotel/room_charge_settings.h"

#include "hotel/behaviour.h"

#include <optional>

namespace room_charge {

namespace {

QTime readTime(const QString &name, const QTime &fallback, const QString &unreadableText, QList<Notice> *unreadable)
{
    const std::optional<QString> stored = behaviour::stored(name);
    // The fallback is not used for a stored text that fails to parse; settingTime makes that
    // midnight.
    if (stored)
        return settingTime(*stored);
    if (unreadable)
        unreadable->append({Notice::Kind::SettingUnreadable, kErrorTitle, unreadableText});
    return fallback;
}

} // namespace

QTime settingTime(const QString &text)
{
    const QString trimmed = text.trimmed();
    // The form with seconds is tried first; "9:05" fails it and is read by the second as 09:05.
    for (const char *format : {"H:mm:ss", "H:mm"}) {
        const QTime time = QTime::fromString(trimmed, QString::fromLatin1(format));
        if (time.isValid())
            return time;
    }
    return QTime(0, 0);
}

Settings readSettings(QList<Notice> *unreadable)
{
    Settings settings;
    settings.leaveBy = readTime(QStringLiteral("leavetime"), QTime(12, 0), kLeaveByUnreadable, unreadable);
    settings.lateUntil = readTime(QStringLiteral("moreleavetime"), QTime(18, 0), kLateUntilUnreadable, unreadable);
    const std::optional<QString> early = behaviour::stored(QStringLiteral("ifstarttime"));
    if (!early && unreadable)
        unreadable->append({Notice::Kind::SettingUnreadable, kErrorTitle, kEarlyRuleUnreadable});
    // An unreadable switch compares unequal to "1", so the early rule stays off and starttime is
    // not read.
    if (early == QStringLiteral("1"))
        settings.earlyUntil = readTime(QStringLiteral("starttime"), QTime(4, 0), kEarlyUntilUnreadable, unreadable);
    return settings;
}

} // namespace room_charge
