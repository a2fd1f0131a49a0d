#pragma once

#include <QDateTime>
#include <QString>
#include <array>
#include <optional>

class Transaction;

// The operator's session on this PC: who is logged in, at which front-desk terminal, whether
// he holds its shift, and the rights of his level. The frame menu, the outlook bar, the room
// pop-up and every window ask `session::rights(k)` and `session::onDuty()`; only the functions
// below write the session (the login windows, the frame's log-out, the password change and the
// shift hand-over call them). The members keep the names the windows know them by.

namespace session {

// The 18 right flags of a level (权限位1 .. 权限位18 of 权限等级表). A flag is granted only
// when it is exactly 1; a null flag is none.
constexpr int kRightFlags = 18;
struct Rights {
    std::array<std::optional<int>, kRightFlags> flags{};

    bool granted(int flag) const
    {
        return flag >= 1 && flag <= kRightFlags && flags[std::size_t(flag - 1)] == 1;
    }
    // The flags packed as the login journal records them: flag k weighs 2 to the power k. None
    // when a flag is null.
    std::optional<qint64> packed() const;
};

// The flags of `level`; none when the read fails or finds no row (then `t` holds the status
// and the database's text).
std::optional<Rights> readRights(Transaction &t, const QString &level);

} // namespace session

struct Session {
    // The operator.
    QString login_name;
    QString login_type;      // his right level
    QString login_pwd;       // the digest of his password, never the password
    QDateTime login_time;
    qint64 login_power = 0;  // his flags packed (Rights::packed) as the journal records them
    QString g_temp_real;     // who logged in through a login button last
    QString g_mdmc;          // the store chosen at a chain-store login

    // This PC's front-desk terminal (empty: not a registered terminal) and its shift.
    QString g_zd;
    QString login_front_name;  // the operator on duty there
    QDateTime login_front_time;

    // The rights of login_type as last read (at the login and at every menu refresh).
    std::optional<session::Rights> rights;
    // What the menu granted at its last refresh: room-price change (flag 9) and finance (flag 12).
    long long g_xgfj = 0;
    QString g_ggqx = QStringLiteral("0");

    bool loggedIn() const { return !login_name.isEmpty(); }
    // The operator holds the shift of this PC's terminal.
    bool onDuty() const { return !login_name.isEmpty() && login_name == login_front_name; }
    // Another operator holds that shift: both names are known and differ (an unknown one makes
    // no difference).
    bool anotherOnDuty() const
    {
        return !login_name.isEmpty() && !login_front_name.isEmpty() && login_name != login_front_name;
    }
    bool has(int flag) const { return rights && rights->granted(flag); }
};

namespace session {

const Session &current();

// The questions every window asks.
inline bool rights(int flag)
{
    return current().has(flag);
}
inline bool onDuty()
{
    return current().onDuty();
}
inline bool anotherOnDuty()
{
    return current().anotherOnDuty();
}

// Writers.
// A verified operator: name, level, password digest and login time (power, rights and duty
// are set by the steps that follow).
void logIn(const QString &name, const QString &level, const QString &digest, const QDateTime &at);
void setPower(qint64 packed);
// Reads the rights of login_type into the session; on failure the session holds none and the
// transaction the database's text.
bool loadRights(Transaction &t);
void setRights(std::optional<Rights> rights);
void setMenuGrants(long long roomPriceChange, const QString &finance);
void setTerminal(const QString &terminal);
void setFrontDesk(const QString &onDuty, const QDateTime &since);
void setStore(const QString &store);
void recordButtonLogin();  // g_temp_real := login_name
void setPasswordDigest(const QString &digest);
// The log-out: the operator's name, level, digest, power, rights and grants are emptied; the
// terminal and its shift stay as they were.
void logOut();

} // namespace session
