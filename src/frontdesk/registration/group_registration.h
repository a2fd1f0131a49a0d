#pragma once

#include "frontdesk/registration/registration_form.h"

// The group registration "团体登记" (w_trans_register_tt): the Chinese walk-in registration
// window (w_trans_register) in an edition of its own. It registers the group's main guest
// ("主客姓名") as 团体 with the travel agency the group came through, stores no remark,
// telephone or purpose, and goes on to the group check-in w_trans_stay_tt. The group's members
// are entered in the member list w_djcy and stored with the main guest.
namespace group_registration {

const registration_form::Edition &edition();

} // namespace group_registration
