/*
 * Supplies the server's time, the PC's time and a pause, each taken from a replacement function
 * while one is set. The replacements sit in function-local statics that the setters overwrite and
 * that are looked up anew on each call. f_getdate prefers the server and falls back to the PC; a
 * caller that must tell the two apart needs serverNow.
 */
#include "platform/clock.h"

#include "platform/server_time.h"

#include "platform/transaction.h"

#include <QEventLoop>
#include <QTime>
#include <QTimer>

namespace {
std::function<QDateTime()> &serverOverride()
{
    static std::function<QDateTime()> clock;
    return clock;
}

std::function<QDateTime()> &pcOverride()
{
    static std::function<QDateTime()> clock;
    return clock;
}

std::function<void(int)> &pauseOverride()
{
    static std::function<void(int)> pause;
    return pause;
}
} // namespace

QDateTime pcNow()
{
    if (pcOverride())
        return pcOverride()();
    const QDateTime now = QDateTime::currentDateTime();
    // Drops the milliseconds: 12:00:00.750 becomes 12:00:00. A replacement clock's value is
    // returned untrimmed.
    return QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));
}

void pauseFor(int milliseconds)
{
    if (pauseOverride()) {
        pauseOverride()(milliseconds);
        return;
    }
    if (milliseconds <= 0)
        return;
    QEventLoop waiting;
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, &waiting, &QEventLoop::quit);
    // User input is held back in the queue, not discarded, while timers and painting go on.
    waiting.exec(QEventLoop::ExcludeUserInputEvents);
}

std::optional<QDateTime> serverNow()
{
    if (serverOverride())
        return serverOverride()();
    Transaction &sqlca = db::sqlca();
    const auto row = sqlca.selectOne(
        QStringLiteral("SELECT %1 AS now FROM 系统设置表 WHERE 编号 = 1").arg(sqlca.dialect().now()));
    if (sqlca.sqlcode == 0 && row) {
        const QDateTime server = row->dateTime(QStringLiteral("now"));
        if (server.isValid())
            return server;
    }
    return std::nullopt;
}

QDateTime f_getdate()
{
    // The argument of value_or is evaluated in any case, so pcNow() runs even when the server
    // answered.
    return serverNow().value_or(pcNow());
}

QDateTime serverTimeAsRead(const QDateTime &read)
{
    // A replaced clock wins even over a valid time already read.
    if (serverOverride())
        return serverOverride()();
    return read.isValid() ? read : pcNow();
}

namespace clocks {
void setServerClock(std::function<QDateTime()> clock)
{
    serverOverride() = std::move(clock);
}

void setPcClock(std::function<QDateTime()> clock)
{
    pcOverride() = std::move(clock);
}

void setPause(std::function<void(int milliseconds)> pause)
{
    pauseOverride() = std::move(pause);
}
} // namespace clocks
