/*
 * Builds the room pop-up from a table of twelve entries and runs the chosen one. A board creates
 * the menu, narrows it with setEnabledByState() and shows it with popMenu(); a chosen entry
 * arrives in run(), which checks the window and the operator's right again before opening
 * anything. The room itself is not stored here: run() takes it from the current handover, which
 * must be filled before the menu is shown. The table's order carries meaning, since the state
 * rules and the English menu address entries by position.
 */
#include "frontdesk/boards/m_popupmain.h"
#include "frontdesk/boards/room_board_data.h"

#include "frontdesk/charge_entry/names.h"
#include "frontdesk/charge_posting/names.h"
#include "frontdesk/check_out/names.h"
#include "frontdesk/deposits/names.h"
#include "frontdesk/extend_stay/names.h"
#include "frontdesk/registration/names.h"
#include "frontdesk/settlement/names.h"
#include "frontdesk/room_change/names.h"
#include "hotel/handover.h"
#include "hotel/menu_rule.h"
#include "hotel/pending_windows.h"
#include "hotel/session.h"
#include "hotel/settings_rows.h"
#include "platform/globals.h"
#include "platform/messagebox.h"
#include "platform/windows.h"

namespace {

// One holder shared by all menus, returned by reference so that setPopHandler() can assign to it.
// It starts empty, which means that menus are really shown.
m_popupmain::PopHandler &popHandler()
{
    static m_popupmain::PopHandler handler;
    return handler;
}

} // namespace

const m_popupmain::Entries &m_popupmain::chineseEntries()
{
    using R = Rule;
    using A = Action;
    // The two registrations must stay first, because enabledForState() tells them from the rest by
    // index alone. Entries 5 and 6 are hidden but keep their places, so later positions do not
    // shift.
    static const Entries entries{{
        {QStringLiteral("m_客人登记"), QStringLiteral("登记入住"), QString::fromLatin1(names::w_trans_register), true, R::Reception, A::Open},
        {QStringLiteral("m_会员登记"), QStringLiteral("会员登记"), QString::fromLatin1(names::w_trans_registerhy), true, R::Reception, A::Open},
        {QStringLiteral("m_交纳押金"), QStringLiteral("交纳押金"), QString::fromLatin1(names::w_trans_jnyj), true, R::CashierOnDuty, A::Open},
        {QStringLiteral("m_客人退房"), QStringLiteral("退房结帐"), QString::fromLatin1(names::w_trans_leave), true, R::CashierOnDuty, A::Open},
        {QStringLiteral("m_客人结帐"), QStringLiteral("客人结帐"), QString::fromLatin1(names::w_trans_pay), false, R::CashierOnDuty, A::Open},
        {QStringLiteral("m_增加消费"), QStringLiteral("增加消费"), QString::fromLatin1(names::w_xzsyd), false, R::CashierOnDuty, A::OpenWithRoom},
        {QStringLiteral("m_客人换房"), QStringLiteral("客人换房"), QString::fromLatin1(names::w_trans_replace), true, R::CashierOnDuty, A::Open},
        {QStringLiteral("m_客人续住"), QStringLiteral("客人续房"), QString::fromLatin1(names::w_trans_continue), true, R::CashierOnDuty, A::Open},
        {QStringLiteral("m_异价续房"), QStringLiteral("异价续房"), QString::fromLatin1(names::w_trans_continue_yjf), true, R::CashierOnDuty, A::Open},
        {QStringLiteral("m_电话费入帐"), QStringLiteral("电话费入帐"), QString::fromLatin1(names::w_trans_telephone), true, R::CashierOnDuty, A::Open},
        {QStringLiteral("m_餐饮费入帐"), QStringLiteral("餐饮费入帐"), QString::fromLatin1(names::w_trans_restaurant), true, R::CashierOnDuty, A::Open},
        {QStringLiteral("m_杂费入帐"), QStringLiteral("杂费入帐"), QString::fromLatin1(names::w_trans_cf), true, R::CashierOnDuty, A::OpenSundryFee},
    }};
    return entries;
}

m_popupmain::m_popupmain(QWidget *parent) : m_popupmain(QStringLiteral("m_popupmain"), chineseEntries(), parent) {}

m_popupmain::m_popupmain(const QString &menuName, const Entries &entries, QWidget *parent)
    : QMenu(parent), m_entries(entries)
{
    setObjectName(menuName);
    // Needs m_entries, which the initialiser list has already filled.
    build();
}

void m_popupmain::build()
{
    for (int position = 1; position <= kItems; ++position) {
        const Entry &e = entry(position);
        QAction *action = addAction(e.caption);
        action->setObjectName(e.name);
        action->setVisible(e.visible);
        // The flag is kept beside the action, because a hidden QAction reports itself disabled
        // whatever it was set to.
        m_enabled.at(std::size_t(position - 1)) = windows::isAvailable(e.window);
        action->setEnabled(m_enabled.at(std::size_t(position - 1)));
        // Captures the position, not the entry, so run() reads the menu's own table. With `this`
        // as context the connection ends with the menu.
        connect(action, &QAction::triggered, this, [this, position] { run(position); });
        m_items.at(std::size_t(position - 1)) = action;
    }
}

QAction *m_popupmain::item(int position) const
{
    if (position < 1 || position > kItems)
        return nullptr;
    return m_items.at(std::size_t(position - 1));
}

// The range test must come first: position 0 would turn into a huge index, and at() would throw.
bool m_popupmain::isItemEnabled(int position) const
{
    return position >= 1 && position <= kItems && m_enabled.at(std::size_t(position - 1));
}

std::array<bool, m_popupmain::kItems> m_popupmain::enabledForState(std::optional<room_state::State> state)
{
    // The first two entries are the registrations, the other ten act on a guest in the room. A
    // room of no known state, or in house use, restricts nothing.
    bool registrations = true;
    bool others = true;
    // No state is treated as HouseUse, the case that restricts nothing. For PartlyOccupied
    // `others` becomes false, so indexes 0 and 1 come out enabled and 2 to 11 disabled.
    switch (state ? *state : room_state::HouseUse) {
    case room_state::Vacant:
    case room_state::PartlyOccupied:
        others = false;
        break;
    case room_state::Occupied:
        registrations = false;
        break;
    case room_state::ToClean:
    case room_state::Held:
    case room_state::OutOfOrder:
        registrations = others = false;
        break;
    case room_state::HouseUse:
        break;
    }
    std::array<bool, kItems> enabled;
    for (int i = 0; i < kItems; ++i)
        enabled.at(std::size_t(i)) = i < 2 ? registrations : others;
    return enabled;
}

// Works the flags out afresh from state and window, so nothing of an earlier state lingers when it
// is called again.
void m_popupmain::setEnabledByState(std::optional<room_state::State> state)
{
    const auto enabled = enabledForState(state);
    for (int position = 1; position <= kItems; ++position) {
        const std::size_t i = std::size_t(position - 1);
        m_enabled.at(i) = enabled.at(i) && windows::isAvailable(entry(position).window);
        m_items.at(i)->setEnabled(m_enabled.at(i));
    }
}

bool m_popupmain::permitted(Rule rule)
{
    // The rules of the frame menu's reception and cashier items.
    switch (rule) {
    case Rule::Reception:
        return menu_rule::allows(menu_rule::kReception);
    case Rule::CashierOnDuty:
        return menu_rule::allows(menu_rule::kCashierOnDuty);
    }
    // Reached only by a value outside the enumeration, which is refused.
    return false;
}

// Cheapest way out first: without the confirmation setting, or with any board flag other than
// exactly "1", the room's stays are not queried.
bool m_popupmain::sundryFeeRefused(Transaction &t, const QString &room, const QString &boardOpen)
{
    if (!settings_rows::checkOutNeedsConfirmation(t))
        return false;
    return boardOpen == QLatin1String("1") && room_board::checkOutAllowed(t, room);
}

// Goes round QAction, which would not trigger a hidden entry: position 5 is hidden, yet runs here
// when its flag is set.
void m_popupmain::clickItem(int position)
{
    if (isItemEnabled(position))
        run(position);
}

void m_popupmain::run(int position)
{
    const Entry &e = entry(position);
    // The operator's right is tested only here, not when the entries are enabled, so an entry can
    // look usable and still do nothing.
    if (!windows::isAvailable(e.window) || !permitted(e.rule))
        return;
    const Handover &h = handover::current();
    switch (e.action) {
    case Action::Open:
        break;
    case Action::OpenWithRoom:
        // Must precede the next line, which passes on the room this call puts into g_xffjh.
        handover::postToPickedRoom();
        message().set(QVariant(h.g_xffjh));
        break;
    case Action::OpenSundryFee:
        // Tested at the click rather than when the menu is built, so the answer reflects the stays
        // as they are now. A refusal returns before the window opens.
        if (sundryFeeRefused(db::sqlca(), h.g_fjh, h.g_ystf)) {
            msg::messageBox(QStringLiteral("提示"),
                            QStringLiteral("房间[") + h.g_fjh + QStringLiteral("]已做允许退房处理不能再增加杂费!"),
                            msg::Icon::Information, msg::Buttons::OK);
            return;
        }
        break;
    }
    // Shared by all three actions; a parameter must already be set by now, since the window takes
    // it when it opens.
    windows::openByName(e.window);
}

void m_popupmain::popMenu(const QPoint &globalPosition)
{
    // A handler replaces the display entirely: the position is ignored, and nothing runs unless
    // the handler itself calls clickItem() or triggers an action.
    if (popHandler()) {
        popHandler()(*this);
        return;
    }
    exec(globalPosition);
}

// Affects every menu shown afterwards, the English one included, until an empty handler is set.
void m_popupmain::setPopHandler(PopHandler handler)
{
    popHandler() = std::move(handler);
}
