/*
 * Holds the one session of the process and gives every writer access to it through a private
 * accessor, while readers get a const reference. A login is built in steps: the operator's
 * identity goes in first, because reading the rights looks them up by the level stored there.
 */
#include "hotel/session.h"

#include "platform/globals.h"
#include "platform/transaction.h"

#include <QStringList>

namespace session {
namespace {

// The initializer runs once, so the reset hook is registered once. The hook assigns a fresh
// Session to the same object, which keeps references handed out by current() valid.
Session &state()
{
    static Session *s = [] {
        static Session instance;
        onResetGlobals([] { instance = Session(); });
        return &instance;
    }();
    return *s;
}

} // namespace

std::optional<qint64> Rights::packed() const
{
    qint64 result = 0;
    for (int k = 1; k <= kRightFlags; ++k) {
        const auto &flag = flags[std::size_t(k - 1)];
        if (!flag)
            return std::nullopt;
        // Flags 1 and 3 set to 1 and the rest 0 give 2 + 8 = 10; bit 0 stays unused. The flag's
        // number is multiplied in, not tested for being 1.
        result += qint64(*flag) * (qint64(1) << k);
    }
    return result;
}

std::optional<Rights> readRights(Transaction &t, const QString &level)
{
    // The columns are selected in flag order, which lets the loop below read flag k at position k
    // - 1.
    QStringList columns;
    for (int k = 1; k <= kRightFlags; ++k)
        columns << QStringLiteral("权限位%1").arg(k);
    const auto row = t.selectOne(
        QStringLiteral("SELECT %1 FROM 权限等级表 WHERE 等级名称 = ?").arg(columns.join(QStringLiteral(", "))), {level});
    if (!row || t.sqlcode != 0)
        return std::nullopt;
    Rights rights;
    for (int k = 1; k <= kRightFlags; ++k) {
        const QVariant value = row->value(k - 1);
        bool ok = false;
        const int number = value.toInt(&ok);
        // A null or non-numeric value leaves the flag empty; has() then refuses it and packed()
        // gives none for the whole set.
        if (!value.isNull() && ok)
            rights.flags[std::size_t(k - 1)] = number;
    }
    return rights;
}

const Session &current()
{
    return state();
}

void logIn(const QString &name, const QString &level, const QString &digest, const QDateTime &at)
{
    Session &s = state();
    s.login_name = name;
    s.login_type = level;
    s.login_pwd = digest;
    s.login_time = at;
}

void setPower(qint64 packed)
{
    state().login_power = packed;
}

// Replaces the old rights even when the read fails, so every later has() answers false instead of
// using the rights read before.
bool loadRights(Transaction &t)
{
    state().rights = readRights(t, state().login_type);
    return state().rights.has_value();
}

void setRights(std::optional<Rights> rights)
{
    state().rights = std::move(rights);
}

void setMenuGrants(long long roomPriceChange, const QString &finance)
{
    state().g_xgfj = roomPriceChange;
    state().g_ggqx = finance;
}

void setTerminal(const QString &terminal)
{
    state().g_zd = terminal;
}

void setFrontDesk(const QString &onDuty, const QDateTime &since)
{
    state().login_front_name = onDuty;
    state().login_front_time = since;
}

void setStore(const QString &store)
{
    state().g_mdmc = store;
}

void recordButtonLogin()
{
    state().g_temp_real = state().login_name;
}

void setPasswordDigest(const QString &digest)
{
    state().login_pwd = digest;
}

// Clears member by member instead of assigning a new Session, because the terminal, its shift, the
// store, the login time and g_temp_real must survive. With the name empty, onDuty() is false
// although login_front_name is kept.
void logOut()
{
    Session &s = state();
    s.login_name.clear();
    s.login_type.clear();
    s.login_pwd.clear();
    s.login_power = 0;
    s.rights.reset();
    s.g_xgfj = 0;
    s.g_ggqx = QStringLiteral("0");
}

} // namespace session
