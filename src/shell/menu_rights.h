#pragma once

#include "hotel/session.h"

#include <QString>

#include <array>
#include <optional>

class QAction;
class QWidget;
class Transaction;

// The frame menu and the operator's rights, as the rule column of the menu table gives them. A right level holds 18 flags (权限位1 to 权限位18
// of 权限等级表); a flag is granted only when it is exactly 1.
namespace menu_rights {

// The flags of a right level (the session's rights).
using Flags = session::Rights;

inline bool granted(const Flags &flags, int k)
{
    return flags.granted(k);
}

// What the rights blocks took effect: element k is 1 when the block of flag k did. The outlook
// bar is filled from these marks.
struct Marks {
    std::array<int, 20> s{};
    bool on(int k) const { return k >= 1 && k < int(s.size()) && s[std::size_t(k)] == 1; }
};

// The locked base state of the menu: the basic items enabled, every front-desk, finance and
// maintenance item disabled, the right-bound menus hidden. The reception and cashier menus keep
// what they show; the next operator's rights show them again (applyFlags).
void setBaseState(QWidget *m_main);

// The log-out's state, written after the base state: the login item enabled, the terminal
// information, password change and lock items disabled.
void setLogoutState(QWidget *m_main);

// Applies the flags, block by block, to a menu in its base state, after showing the reception
// and cashier menus that a previous operator's rights may have hidden. Returns the marks and the
// values for `g_xgfj` (room-price change, flag 9) and `g_ggqx` (finance, flag 12).
struct Applied {
    Marks marks;
    long long g_xgfj = 0;
    QString g_ggqx = QStringLiteral("0");
};
Applied applyFlags(QWidget *m_main, const Flags &flags, bool onDuty);

// The menu part of f_set_menu on any menu: resets `g_xgfj` and `g_ggqx`, sets the base state,
// reads the rights of `login_type` and, when `power` is not 0, applies them. On a failed read
// it shows "权限读入错误，..." and returns 0 with `readFailed` set; with `power` 0 it returns 0;
// after applying the flags it returns 2 with the marks.
struct Outcome {
    int result = 0;
    bool readFailed = false;
    Marks marks;
};
Outcome setMenu(QWidget *m_main, int power);

// Items hidden after the rights by edition and print switches: the detail report when
// `g_print` is 0, the meeting-room items always, the group and travel-agency items when
// `g_ver` is 1, the five cashier reports when `g_zhb` is 0.
void hideEditionItems(QWidget *m_main, int g_print, int g_ver, int g_zhb);

// A chosen entry acts only when it can be chosen (main_menu::canChoose) and the logged-in
// operator still has its rule and the rules of the menus above it that enable.
bool mayChoose(const QWidget *m_main, const QAction *entry);

} // namespace menu_rights

// The frame's f_set_menu: the menu part above on `m_main`, then the outlook bar rebuilt from the
// same rights (emptied with `power` 0 or a failed read), then the items whose windows are not
// built disabled. A failed read closes the frame once the current event has returned.
int f_set_menu(int power);
