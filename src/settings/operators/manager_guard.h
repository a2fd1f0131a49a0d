#pragma once

#include <QString>

#include <optional>

class Operation;

// The rule that the hotel always keeps an operator who can log in and manage operators (an
// operator with 禁止登录 = 0 whose level holds right 6). Every change that may take the last one
// away (deleting or barring an operator, changing or deleting a level) is one operation whose
// first step locks the levels that hold right 6, so that such changes on two PCs run one after
// the other and each counts what the other left:
//
//     Operation op(db::sqlca());
//     if (!manager_guard::lockManagerLevels(op, failText)) return false;
//     ... the change ...
//     if (!manager_guard::managerRemains(op, refusal)) return false;  // rolled back, refusal shown
//     return op.commit(failText);
namespace manager_guard {

// The right that grants operator management (the operator menus and the level window).
constexpr int kOperatorManagement = 6;

// Step: locks the levels that hold right 6 in the operation.
bool lockManagerLevels(Operation &operation, const QString &failText);
// Step: the operators who can log in and whose level holds right 6, as the operation sees them;
// none when the read failed (the operation has failed with `failText`).
std::optional<int> loginManagers(Operation &operation, const QString &failText);
// Step: fails the operation with `refusal` when no such operator is left (or the count fails:
// `refusal` and the database's text).
bool managerRemains(Operation &operation, const QString &refusal);

} // namespace manager_guard
