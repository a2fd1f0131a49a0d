#pragma once

#include "platform/dw_definition.h"

#include <QString>

class Operation;

// The members of one group (d_ttcy): the rows of u_krxxtt under the group's number krbh, saved by
// u_id (a new row gets its u_id from the insert). Name, sex, document type and number are typed
// in the list; the room fjh stays as group check-in set it.
namespace group_members {

inline const QString kNoRight = QStringLiteral("您没有“预定接待(17)”权限，不能修改团体成员！");

const dw::Definition &d_ttcy();

// The save's first step: the operator still holds the registration right (17). False, with the
// failure shown, when he does not.
bool mayChange(Operation &op);

} // namespace group_members
