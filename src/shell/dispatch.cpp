/*
 * Maps the id of an outlook button or menu item to a window and opens that window. entries()
 * builds one ordered list from kOutlook and the menu table on first use, and rows() indexes that
 * list by id for find(), available() and open(). Operator language and hotel chain are not fixed
 * in these tables: windowOf() reads them from the globals at each call, so a table built earlier
 * still follows them. open() checks the row before it changes anything, then clears the way, opens
 * or reuses the window and records it as the work window if the row says so.
 */
#include "shell/dispatch.h"

#include "frontdesk/boards/names.h"
#include "frontdesk/charge_posting/names.h"
#include "frontdesk/check_out/names.h"
#include "frontdesk/check_in/names.h"
#include "frontdesk/deposits/names.h"
#include "frontdesk/extend_stay/names.h"
#include "frontdesk/registration/names.h"
#include "frontdesk/reservations/names.h"
#include "frontdesk/settlement/names.h"
#include "frontdesk/vouchers/names.h"
#include "frontdesk/room_change/names.h"
#include "frontdesk/interim_settlement/names.h"
#include "frontdesk/left_luggage/names.h"
#include "frontdesk/room_views/names.h"
#include "hotel/handover.h"
#include "finance/credit/names.h"
#include "finance/shift/names.h"
#include "reports/revenue/names.h"
#include "hotel/pending_windows.h"
#include "reports/credit/names.h"
#include "reports/daily/names.h"
#include "reports/flow/names.h"
#include "reports/guests/names.h"
#include "reports/lists/names.h"
#include "reports/income/names.h"
#include "members/onecard/names.h"
#include "platform/globals.h"
#include "platform/messagebox.h"
#include "platform/windows.h"
#include "settings/blacklist/names.h"
#include "settings/database/names.h"
#include "settings/hotel_info/names.h"
#include "settings/options/names.h"
#include "shell/main_menu.h"
#include "shell/menu_table.h"

#include <QAction>
#include <QHash>

#include <utility>

namespace dispatch {
namespace {

// The outlook rows take the steps of the menu table.
using menu_table::ClearRoom;
using menu_table::CloseWork;
using menu_table::Fit;
using menu_table::kWork;
using menu_table::LeaveOpen;
using menu_table::NoSteps;
using menu_table::Record;

// One line of a constant table, kept as plain C strings; entryOf() turns it into an Entry. steps
// is a set of menu table flags joined with |.
struct Row {
    const char *id;
    const char *window;
    unsigned steps = NoSteps;
    Action action = Action::Open;
};

// The windows that have an English edition: whatever opens one of them from the frame (a menu
// item, its toolbar button, an outlook button) opens the English one for an operator who works
// in English.
const std::pair<const char *, const char *> kEnglishEditions[] = {
    {names::w_trans_register, names::w_trans_register_e},
    {names::w_trans_registerhy, names::w_trans_registerhy_e},
    {names::w_trans_reserve, names::w_trans_reserve_e},
    {names::w_trans_stay, names::w_trans_stay_e},
    {names::w_trans_jnyj, names::w_trans_jnyj_e},
    {names::w_trans_continue, names::w_trans_continue_e},
    {names::w_trans_continue_yjf, names::w_trans_continue_yjf_e},
    {names::w_trans_replace, names::w_trans_replace_e},
    {names::w_trans_leave, names::w_trans_leave_e},
    {names::w_trans_pay, names::w_trans_pay_e},
    {names::w_trans_restaurant, names::w_trans_restaurant_e},
    {names::w_trans_telephone, names::w_trans_telephone_e},
    {names::w_trans_cf, names::w_trans_cf_e},
    {names::w_search_room_info, names::w_search_room_info_e},
    {names::w_room_info, names::w_room_info_e},
};

// Compares the text, not the pointers, as equal names need not share one address. The result is
// nullptr both for a null window and for one without an English edition, and entryOf() then leaves
// englishWindow empty.
const char *englishEditionOf(const char *window)
{
    if (!window)
        return nullptr;
    for (const auto &[chinese, english] : kEnglishEditions) {
        if (qstrcmp(chinese, window) == 0)
            return english;
    }
    return nullptr;
}

// The outlook-bar buttons: every one closes the work window first; none passes anything on.
// The frame menu's entries come from the menu table.
const Row kOutlook[] = {
    {"前台处理-1", names::w_trans_register, kWork},
    {"前台处理-2", names::w_trans_reserve, kWork},
    {"前台处理-3", names::w_trans_restostay, kWork},
    {"前台处理-4", names::w_trans_stay, kWork},
    {"前台处理-5", names::w_trans_continue, kWork},
    {"前台处理-6", names::w_trans_replace, kWork},
    {"前台处理-7", names::w_trans_leave, kWork},
    {"前台处理-8", names::w_trans_pay, kWork},
    {"前台处理-9", names::w_trans_deppay, kWork},
    {"前台处理-10", names::w_list_bill, kWork},
    {"前台处理-11", names::w_trans_restaurant, CloseWork},
    {"前台处理-12", names::w_trans_telephone, CloseWork},
    {"前台处理-13", names::w_trans_cf, CloseWork},
    {"前台处理-14", names::w_trans_check, CloseWork},
    {"查询处理-1", names::w_search_user, kWork | Fit},
    {"查询处理-2", names::w_search_payoff, kWork},
    {"查询处理-3", names::w_search_awake, kWork},
    {"查询处理-4", names::w_search_affair, kWork | Fit},
    {"查询处理-5", names::w_search_deppay, kWork},
    {"查询处理-6", names::w_search_room_info, kWork},
    {"系统报表-1", names::w_report_room, CloseWork},
    {"系统报表-2", names::w_report_income, kWork | Fit},
    {"系统报表-3", names::w_statistics_room, kWork},
    {"系统报表-4", names::w_report_jzmx, kWork | Fit},
    {"财务管理-1", names::w_money_up, kWork},
    {"财务管理-2", names::w_money_down, kWork},
    {"系统维护-1", names::w_option, CloseWork},
    {"系统维护-2", names::w_hotel_info, CloseWork},
    {"系统维护-3", names::w_database, CloseWork},
    {"系统维护-4", names::w_blacklist, CloseWork},

};

// clearRoom stands beside the Target because only open() needs it; callers of find() see the
// Target alone.
struct Entry {
    Target target;
    bool clearRoom = false;
};

// Spreads the step flags over the bools of the Target, so the rest of the code tests no bits. For
// example, 查询处理-1 carries kWork | Fit and therefore gets fit = true, while 系统报表-1 carries
// CloseWork alone and gets childwin = true.
Entry entryOf(const char *id, const char *window, unsigned steps, Action action)
{
    Entry entry;
    entry.target.id = QString::fromUtf8(id);
    entry.target.action = action;
    // A null window becomes an empty string, which registered() reports as not available. Ids go
    // through fromUtf8 because they hold Chinese text.
    entry.target.window = window ? QString::fromLatin1(window) : QString();
    if (const char *english = englishEditionOf(window))
        entry.target.englishWindow = QString::fromLatin1(english);
    entry.target.childwin = (steps & CloseWork) != 0;
    entry.target.record = (steps & Record) != 0;
    entry.target.fit = (steps & Fit) != 0;
    entry.target.leaveOpen = (steps & LeaveOpen) != 0;
    entry.clearRoom = (steps & ClearRoom) != 0;
    return entry;
}

// The windows and steps of the routines that open windows.
Entry routineEntry(const char *id, Action action)
{
    switch (action) {
    case Action::SettleLeft: {
        // These steps are ClearRoom alone: the work window is neither closed nor replaced when the
        // settlement window opens.
        Entry entry = entryOf(id, names::w_trans_pay, ClearRoom, action);
        entry.target.picker = QString::fromLatin1(names::w_xzytwj);
        return entry;
    }
    case Action::RoomGraph:
        return entryOf(id, names::w_search_room_graph, kWork | Fit, action);
    case Action::MemberCardTopUps: {
        Entry entry = entryOf(id, names::w_bb_hyczcx, CloseWork, action);
        // Both reports are stored here; windowOf() picks one when the row is used, as g_lsd is not
        // consulted while the table is built.
        entry.target.chainWindow = QString::fromLatin1(names::w_bb_hyczcx_ls);
        return entry;
    }
    // The remaining routines have no window in this table. For Lock that means not available,
    // since available() wants a registered window for it; Exit, Logout and the like do not need
    // one.
    default:
        return entryOf(id, nullptr, NoSteps, action);
    }
}

// A menu entry's action.
Action actionOf(menu_table::Routine routine)
{
    switch (routine) {
    case menu_table::Routine::Lock:
        return Action::Lock;
    case menu_table::Routine::Exit:
        return Action::Exit;
    case menu_table::Routine::Logout:
        return Action::Logout;
    case menu_table::Routine::PrinterSetup:
        return Action::PrinterSetup;
    case menu_table::Routine::PhoneReminder:
        return Action::PhoneReminder;
    case menu_table::Routine::SettleLeft:
        return Action::SettleLeft;
    case menu_table::Routine::RoomGraph:
        return Action::RoomGraph;
    case menu_table::Routine::MemberCardTopUps:
        return Action::MemberCardTopUps;
    default:
        return Action::Open;
    }
}

// Every id in table order: the outlook buttons, then the menu entries that act.
const QList<Entry> &entries()
{
    // Built once, on the first call, and constant from then on, so later changes to the menu
    // table's rows would not show up here.
    static const QList<Entry> list = [] {
        QList<Entry> all;
        for (const Row &row : kOutlook)
            all.append(entryOf(row.id, row.window, row.steps, row.action));
        for (const menu_table::Row &row : menu_table::rows()) {
            // Entries without a pattern do nothing when chosen. They get no row, so find() returns
            // nullptr for them and disableUnavailable() leaves them as they are.
            if (row.pattern == menu_table::Pattern::None)
                continue;
            const Action action = actionOf(row.routine);
            // A routine that names its own window keeps the window and steps of the menu table;
            // routineEntry() supplies them only where the table has none.
            if (row.pattern == menu_table::Pattern::Routine && !row.window)
                all.append(routineEntry(row.name, action));
            else
                all.append(entryOf(row.name, row.window, row.steps, action));
        }
        return all;
    }();
    return list;
}

// Ids have to be unique across buttons and menu items: insert() replaces an earlier entry with the
// same id, while the list behind ids() would still show both.
const QHash<QString, Entry> &rows()
{
    static const QHash<QString, Entry> table = [] {
        QHash<QString, Entry> hash;
        for (const Entry &entry : entries())
            hash.insert(entry.target.id, entry);
        return hash;
    }();
    return table;
}

// An open window of this name that has not been closed.
QWidget *openWindow(const QString &windowName)
{
    // A hidden window counts as closed, so open() asks the registry for the window again instead
    // of bringing a hidden one forward.
    QWidget *window = windows::find(windowName);
    return window && !window->isHidden() ? window : nullptr;
}

// The empty name is ruled out first; it stands for a row whose window is not known.
bool registered(const QString &windowName)
{
    return !windowName.isEmpty() && windows::isAvailable(windowName);
}

// The window a row opens now: the chain's top-up report when the hotel is part of a chain, the
// English window when the operator works in English.
QString windowOf(const Target &target)
{
    // The chain is tested before the language, so with g_lsd at 1 the chain report opens whatever
    // g_v holds.
    if (target.action == Action::MemberCardTopUps && tavrinel().g_lsd == 1)
        return target.chainWindow;
    // Any g_v other than "c" counts as English. The 前台处理-8 row gives w_trans_pay for "c" and
    // w_trans_pay_e otherwise; a row without an English edition falls through to its one window.
    if (!target.englishWindow.isEmpty() && tavrinel().g_v != QLatin1String("c"))
        return target.englishWindow;
    return target.window;
}

// The actions open() can run. Lock, Exit, Logout, PrinterSetup and PhoneReminder are left to the
// caller: open() returns false for them even when available() is true.
bool opensWindows(Action action)
{
    return action == Action::Open || action == Action::SettleLeft || action == Action::RoomGraph
        || action == Action::MemberCardTopUps;
}

} // namespace

// The pointer leads into the static table, which is not changed after it is built, so callers may
// keep it and must not delete it.
const Target *find(const QString &id)
{
    const auto it = rows().constFind(id);
    return it == rows().constEnd() ? nullptr : &it->target;
}

QStringList ids()
{
    QStringList list;
    for (const Entry &entry : entries())
        list << entry.target.id;
    return list;
}

bool available(const Target &target)
{
    // Each Action is listed and there is no default, which lets the compiler warn when a new one
    // is added; until it is handled here it counts as not available.
    switch (target.action) {
    case Action::Open:
    case Action::Lock:
    case Action::RoomGraph:
    case Action::MemberCardTopUps:
        return registered(windowOf(target));
    // Both windows are required up front, so the settlement window is not opened without a picker
    // to fill it.
    case Action::SettleLeft:
        return registered(windowOf(target)) && registered(target.picker);
    case Action::Exit:
    case Action::Logout:
    case Action::PrinterSetup:
    case Action::PhoneReminder:
        return true;
    }
    return false;
}

bool available(const QString &id)
{
    const Target *target = find(id);
    return target && available(*target);
}

bool open(const QString &id, const std::function<void()> &fit)
{
    const auto it = rows().constFind(id);
    if (it == rows().constEnd())
        return false;
    const Target &target = it->target;
    // This test comes before any side effect. A false result therefore means that no room was
    // forgotten, no notice shown and no window closed.
    if (!opensWindows(target.action) || !available(target))
        return false;

    if (it->clearRoom)
        handover::forgetRoom();
    if (target.action == Action::RoomGraph)
        msg::messageBox(QStringLiteral("提示"), QStringLiteral("本功能占未完善"));
    // The old work window is closed before openWindow() looks for the target. Looking first could
    // return the very window that is about to be closed.
    if (target.childwin)
        windows::f_childwin();

    const QString windowName = windowOf(target);
    QWidget *window = openWindow(windowName);
    // Stays true when an open window is reused, so the SettleLeft picker also follows a settlement
    // window that was already there.
    bool opened = true;
    // Three cases: an open window is brought forward, an open window of a leaveOpen row is left
    // untouched, and a missing one is opened below.
    if (window && !target.leaveOpen)
        windows::bringForward(window);
    else if (!window) {
        // The frame opens its windows without a parameter: what an earlier window left in the
        // message (a return value) must not reach this one as its parameter.
        message().clear();
        window = windows::openByName(windowName, &opened);
    }
    // The picker fills the settlement window; it does not open when that window failed to.
    if (target.action == Action::SettleLeft && opened && openWindow(windowName))
        windows::openByName(target.picker);

    // This applies to a reused window as well as a new one. If opening gave no window, the work
    // window becomes null and nothing is fitted.
    if (target.record) {
        windows::opendwin() = window;
        // fit is optional, and calling an empty std::function would throw, hence the test of fit
        // itself.
        if (target.fit && window && fit)
            fit();
    }
    return true;
}

// Matches menu items to rows by object name. It only disables and never enables, and it judges by
// the language and chain settings of the moment, so an item disabled here stays so until other
// code enables it.
void disableUnavailable(QWidget *m_main)
{
    const QList<QAction *> entries = main_menu::entries(m_main);
    for (QAction *entry : entries) {
        const Target *target = find(entry->objectName());
        if (target && !available(*target))
            entry->setEnabled(false);
    }
}

} // namespace dispatch
