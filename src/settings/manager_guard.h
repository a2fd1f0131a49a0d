#pragma once

#include "platform/transaction.h"

#include <optional>

// The rule that the hotel always keeps an operator who can log in and manage operators (an
// operator with 禁止登录 = 0 whose level holds right 6). Every change that may take the last one
// away (deleting or barring an operator, changing or deleting a level) first locks the levels
// that hold right 6 in its transaction, so such changes on two PCs run one after the other, and
// counts the managers afterwards.
namespace manager_guard {

// Locks the levels that hold right 6 inside the open (or a new) transaction.
bool lockManagerLevels(Transaction &transaction);
// The operators who can log in and whose level holds right 6; none when the read failed.
std::optional<int> loginManagers(Transaction &transaction);

} // namespace manager_guard
