#pragma once

#include "shell/menu_table.h"

// The rows of the menu table, split by top menu: the front-desk menus (basic operations to
// manager queries) and the back-office menus (VIP to help). Read them through menu_table::rows().
namespace menu_table {

std::span<const Row> frontDeskRows();
std::span<const Row> backOfficeRows();

// Shorthands of the rows.
namespace rows_shorthand {

using menu_rule::Grants;
using menu_rule::Refused;
using menu_rule::Rule;
using menu_rule::State;

constexpr Kind kTop = Kind::Top;
constexpr Kind kSep = Kind::Separator;
constexpr Kind kSub = Kind::Submenu;
constexpr Pattern kSheet = Pattern::Sheet;
constexpr Pattern kResponse = Pattern::Response;
constexpr Pattern kRoutine = Pattern::Routine;

// A top menu hidden by the reset and shown by one of two flags.
constexpr Rule shownBy(std::uint8_t flag, std::uint8_t orFlag = 0)
{
    return {Grants::Show, {flag, orFlag}, false, Refused::Keep, State::Hidden, State::Keep};
}
// An entry disabled by the reset and enabled by a flag.
constexpr Rule enabledBy(std::uint8_t flag)
{
    return {Grants::Enable, {flag, 0}, false, Refused::Keep, State::Disabled, State::Keep};
}

constexpr Rule kReception = menu_rule::kReception;
constexpr Rule kCashier = menu_rule::kCashierOnDuty;
constexpr Rule kCancelStay = enabledBy(13);
constexpr Rule kSettings = enabledBy(4);
constexpr Rule kMaintenance = enabledBy(5);
constexpr Rule kFinance = enabledBy(12);
// Always usable while the menu is not locked for the next operator.
constexpr Rule kBasic{Grants::Nothing, {}, false, Refused::Keep, State::Enabled, State::Keep};
constexpr Rule kBasicLoggedIn{Grants::Nothing, {}, false, Refused::Keep, State::Enabled, State::Disabled};

} // namespace rows_shorthand
} // namespace menu_table
