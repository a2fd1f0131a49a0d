#pragma once

#include "hotel/room_state.h"
#include "platform/transaction.h"

#include <QMenu>
#include <QString>
#include <array>
#include <functional>
#include <optional>

// The room pop-up menu of the room boards: twelve front-desk operations for the room that the
// board's right click handed over in g_fjh (and, for an occupied room, g_userid/g_username).
// A board makes a new menu for each right click, sets its entries by the room's state, pops it
// and deletes it afterwards. Entries are addressed by their position, 1 to 12.
//
// Each entry opens its window by name; an entry whose window is not registered stays disabled
// and does nothing. What an entry needs of the operator is the right and duty its frame-menu
// item needs: the two registrations the reception right (flag 17); the others the cashier right
// (flag 1) and the front-desk shift of this PC (login_name equal to login_front_name). A click
// that the operator may not make does nothing and shows nothing.
class m_popupmain : public QMenu {
    Q_OBJECT
public:
    static constexpr int kItems = 12;

    enum class Rule {
        Reception,  // flag 17
        CashierOnDuty,  // flag 1 and on duty
    };
    enum class Action {
        Open,            // a plain open of the window
        OpenWithRoom,    // g_fjh copied into g_xffjh, which the window gets as its parameter
        OpenSundryFee,   // the housekeeping-permission test first
    };
    struct Entry {
        QString name;     // m_客人登记 ...
        QString caption;
        QString window;
        bool visible = true;
        Rule rule = Rule::CashierOnDuty;
        Action action = Action::Open;
    };
    using Entries = std::array<Entry, kItems>;

    explicit m_popupmain(QWidget *parent = nullptr);

    // The entry at a position (1 to 12), nullptr outside.
    QAction *item(int position) const;
    // Whether the entry acts when chosen. Hidden entries keep this flag too (QAction reports
    // every hidden action as disabled).
    bool isItemEnabled(int position) const;
    const Entry &entry(int position) const { return m_entries.at(std::size_t(position - 1)); }

    // Enables the entries for a room in this state (none: the room is gone or its state
    // unknown): vacant and partly occupied rooms the two registrations, occupied rooms the other
    // ten, rooms to be cleaned, held or out of order none, any other room all. An entry whose
    // window is not registered stays disabled.
    void setEnabledByState(std::optional<room_state::State> state);
    // The enabled flags of the twelve entries for a state, before the windows are considered.
    static std::array<bool, kItems> enabledForState(std::optional<room_state::State> state);

    // Runs the entry's action as a click on it would.
    void clickItem(int position);

    // Shows the menu at a screen point and waits until it has closed (and the chosen entry has
    // run). Tests answer it instead through setPopHandler.
    void popMenu(const QPoint &globalPosition);
    using PopHandler = std::function<void(m_popupmain &menu)>;
    // nullptr shows the menu again.
    static void setPopHandler(PopHandler handler);

    // Whether the logged-in operator may use an entry of this rule.
    static bool permitted(Rule rule);
    // The sundry-fee refusal: check-out needs housekeeping's permission (row 1 of 系统设置表,
    // 备注 exactly "1"), every stay row of the room carries ystf_flag "1" and a room information
    // board is open (g_ystf "1").
    static bool sundryFeeRefused(Transaction &t, const QString &room, const QString &boardOpen);

    // The entries of this menu, in menu order.
    static const Entries &chineseEntries();

protected:
    m_popupmain(const QString &menuName, const Entries &entries, QWidget *parent);

private:
    void build();
    void run(int position);

    Entries m_entries;
    std::array<QAction *, kItems> m_items{};
    std::array<bool, kItems> m_enabled{};
};
