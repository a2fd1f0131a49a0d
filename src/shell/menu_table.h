#pragma once

#include "hotel/menu_rule.h"

#include <QKeySequence>
#include <QString>

#include <cstdint>
#include <optional>
#include <span>

// The frame menu `m_main` as one table: a row per entry in menu order (top menus, separators and
// sub-menus included) with what the menu shows, what choosing the entry does and which rights
// govern it. The menu, the dispatch of chosen entries, f_set_menu and the toolbar all read it.
namespace menu_table {

enum class Kind : std::uint8_t { Top, Item, Separator, Submenu };

// How a chosen entry acts.
enum class Pattern : std::uint8_t {
    None,      // it does nothing
    Sheet,     // opens its window as a work window
    Response,  // opens its modal window
    Routine,   // runs a routine of the frame
};

// The frame's routines.
enum class Routine : std::uint8_t {
    None,
    Lock,
    Exit,
    Logout,
    SettleLeft,        // forgets the picked room, opens the settlement window, then its picker
    PrinterSetup,
    PhoneReminder,
    RoomGraph,         // a notice, then the room graph as the fitted work window
    MemberCardTopUps,  // the chain's or the single hotel's top-up report, by g_lsd
};

// Steps of an open, run in this order around it.
enum Step : unsigned {
    NoSteps = 0,
    ClearRoom = 1,  // the room picked on a room board is forgotten first (g_fjh)
    CloseWork = 2,  // the work window is closed first (f_childwin)
    Record = 4,     // the window becomes the work window (opendwin)
    Fit = 8,        // and is fitted into the frame (f_winresize)
    LeaveOpen = 16, // an open window of its own is left as it is: not raised, not opened again
};
inline constexpr unsigned kWork = CloseWork | Record;

// Edition and print switches that hide the entry once the rights are applied.
enum class Edition : std::uint8_t {
    Any,
    Never,          // hidden in every edition (meeting rooms)
    Printed,        // hidden when g_print is 0
    Full,           // hidden when g_ver is 1
    Comprehensive,  // hidden when g_zhb is 0
};

struct Toolbar {
    const char *picture = nullptr;  // none: no button
    const char *text = nullptr;
    bool visible = true;
    bool space = false;  // a space before the button
};

struct Row {
    const char *name;            // objectName: m_客人登记
    const char *parent;          // the top menu or sub-menu; nullptr for a top menu
    Kind kind = Kind::Item;
    const char *caption = "";    // with "\t" and the key label; "-" for a separator
    int key = 0;                 // VK + 256 Ctrl + 512 Alt; 0, or 256 alone: no key
    bool visible = true;         // as created
    bool enabled = true;
    bool checked = false;
    const char *tag = nullptr;
    const char *microhelp = nullptr;
    Toolbar toolbar = {};
    Pattern pattern = Pattern::None;
    unsigned steps = NoSteps;
    const char *window = nullptr;  // names:: constant; nullptr: none, or not known yet
    Routine routine = Routine::None;
    menu_rule::Rule rule = {};
    Edition edition = Edition::Any;
};

// Every row, in menu order.
std::span<const Row> rows();
// The row named `name`, or nullptr.
const Row *find(const QString &name);
// The name of the top menu that holds the entry `name` (itself for a top menu); empty when unknown.
QString topOf(const QString &name);
// The rule of the entry `name`; none for a name the table does not hold.
std::optional<menu_rule::Rule> ruleOf(const QString &name);
// Whether the logged-in operator may use the entry `name` by its own rule; never for a name
// the table does not hold.
bool allows(const QString &name);

// The key of a key code (VK + 256 Ctrl + 512 Alt); empty for 0 and for 256 alone.
QKeySequence keySequence(int code);
// A row with a toolbar button (a picture shown on the toolbar).
bool hasButton(const Row &row);

} // namespace menu_table
