/*
 * Derives the group registration's form settings from the Chinese walk-in edition and hands them
 * out as one shared, constant object.
 */
#include "frontdesk/registration/group_registration.h"

#include "frontdesk/check_in/names.h"
#include "frontdesk/registration/names.h"
#include "frontdesk/registration/walkin_registration.h"

namespace group_registration {

namespace {

registration_form::Edition group()
{
    // A copy to adjust: whatever is not set below stays as in the walk-in edition, so a change
    // made there reaches the group window too.
    registration_form::Edition e = walkin_registration::edition(registration_form::Language::Chinese);
    e.windowName = names::w_trans_register_tt;
    e.checkInWindow = names::w_trans_stay_tt;
    e.title = QStringLiteral("团体登记");
    e.hasRemarkField = false;
    e.storesTelephoneAndPurpose = false;
    e.hasTravelAgencyField = true;
    e.fixedCategory = QStringLiteral("团体");
    // The telephone and the purpose are not the group's: out of sight, stored empty. The
    // category shows, fixed.
    e.hiddenAtOpen.removeAll(QStringLiteral("ddlb_8"));
    e.hiddenAtOpen << QStringLiteral("sle_5");
    e.captions.remove(QStringLiteral("st_18"));
    e.captions.insert(QStringLiteral("st_5"), QStringLiteral("主客姓名"));
    e.captions.insert(QStringLiteral("st_lxs"), QStringLiteral("旅行社"));
    return e;
}

} // namespace

const registration_form::Edition &edition()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const registration_form::Edition groupEdition = group();
    return groupEdition;
}

} // namespace group_registration
