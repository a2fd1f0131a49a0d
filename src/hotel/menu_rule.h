#pragma once

#include "hotel/session.h"

#include <array>
#include <cstdint>

// What an operator's rights do to one entry of the frame menu, and the answer for the logged-in
// operator. The frame's menu table gives every entry one of these; the room pop-up asks the
// same rules (kReception, kCashierOnDuty) for its entries, so both agree.
namespace menu_rule {

// What a granted rule does to its entry.
enum class Grants : std::uint8_t {
    Nothing,  // the rights never touch the entry
    Enable,
    Show,
};

// What a rule that is not granted does: leave the reset state, or take the grant back (disable
// or hide); ClearOnZero takes it back only when the first flag is exactly 0 (a null flag
// leaves the entry as the reset left it).
enum class Refused : std::uint8_t { Keep, Clear, ClearOnZero };

// The state the entry is put in before any flag applies (the locked menu of f_set_menu(0)),
// and at the log-out.
enum class State : std::uint8_t { Keep, Enabled, Disabled, Shown, Hidden };

struct Rule {
    Grants grants = Grants::Nothing;
    std::array<std::uint8_t, 2> flags{};  // granted when any one of them is; 0: unused
    bool onDuty = false;                  // and the operator holds this PC's front-desk shift
    Refused refused = Refused::Keep;
    State reset = State::Keep;
    State atLogout = State::Keep;         // written after the reset at the log-out
    // Written when an operator's rights apply, before any flag does; the locked menu (the
    // frame's opening, the log-out) leaves the entry as it was.
    State beforeRights = State::Keep;
};

// The rule holds for these rights and duty. A rule without flags always holds.
bool allows(const Rule &rule, const session::Rights &rights, bool onDuty);
// The same for the logged-in operator (session::rights, session::onDuty); no rights read: only
// a rule without flags holds.
bool allows(const Rule &rule);
// The rule, not granted, takes its grant back from the entry (see Refused).
bool withdraws(const Rule &rule, const session::Rights &rights, bool onDuty);

// The reception operations: right 17.
inline constexpr Rule kReception{Grants::Enable, {17, 0}, false, Refused::Keep, State::Disabled, State::Keep};
// The cashier operations: right 1 and the operator on duty.
inline constexpr Rule kCashierOnDuty{Grants::Enable, {1, 0}, true, Refused::Keep, State::Disabled, State::Keep};

} // namespace menu_rule
