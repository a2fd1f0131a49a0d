#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// What the outlook-bar buttons and the frame menu items open, keyed by the button id
// ("前台处理-1") or the item name ("m_客人登记"); the items' rows are read from the menu table
// (menu_table.h), the buttons' rows are kept here. A row names the window, whether the work
// window is closed first (f_childwin), whether the new window becomes the work window
// (opendwin) and whether it is then fitted into the frame (f_winresize). Windows open by name
// through the window registry; a window nobody has registered yet is not available, and its
// button or item does nothing.
namespace dispatch {

enum class Action {
    Open,    // opens the row's window
    Lock,    // hides the frame, then opens the lock window
    Exit,    // closes the frame
    Logout,  // locks the menu again for the next operator
    PrinterSetup,   // the set-up dialog of the current printer
    PhoneReminder,  // tells that the phone reminder cannot start
    SettleLeft,        // forgets the picked room, opens the settlement window, then its picker
    RoomGraph,         // a notice, then the room graph as the fitted work window
    MemberCardTopUps,  // the chain's top-up report when g_lsd is 1, else the single hotel's
};

struct Target {
    QString id;
    Action action = Action::Open;
    QString window;  // empty: the window is not known yet
    QString englishWindow;  // opened instead when the operator works in English (g_v not "c")
    QString picker;       // SettleLeft: the modal picker opened after the window
    QString chainWindow;  // MemberCardTopUps: the window of a chain (g_lsd = 1)
    bool childwin = false;
    bool record = false;
    bool fit = false;
    bool leaveOpen = false;  // an open window of its own is left as it is, not brought forward
};

// The row of `id`, or nullptr.
const Target *find(const QString &id);
// Every id of the table, in table order.
QStringList ids();

// Whether the row's action can run now: the windows it would open are registered.
bool available(const Target &target);
bool available(const QString &id);

// Runs an Open row: f_childwin when the row says so, then the window (an open window of that
// name is brought forward instead of opening a second one, or left alone when the row says so),
// then opendwin and `fit` as the row says. Runs the SettleLeft, RoomGraph and MemberCardTopUps
// routines too. Returns false, having done nothing, for an unknown id, another action or a
// window that is not available.
bool open(const QString &id, const std::function<void()> &fit = {});

// Disables every item of the menu whose row is not available; other items keep their state.
void disableUnavailable(QWidget *m_main);

} // namespace dispatch
