/*
 * Supplies the member registration's two editions as ready-made data and maps a member card onto
 * the form. An edition carries its language, its window name, the check-in window of the same
 * language, a title and a caption table keyed by control name. Both are built once and then shared
 * by reference. The card part reads no database: it merges what registration::lookUpCard found
 * into optional values, so the form can tell a value to fill in from one to leave alone.
 */
#include "frontdesk/registration/member_registration.h"

#include "frontdesk/check_in/names.h"
#include "frontdesk/registration/names.h"

namespace member_registration {

using registration_form::Edition;
using registration_form::Language;

namespace {

// Starts from the shared Chinese captions and adds this window's own. The nationality field and
// the namesake question are switched on here only; english() leaves both at the defaults of
// Edition.
Edition chinese()
{
    Edition e;
    e.language = Language::Chinese;
    e.windowName = names::w_trans_registerhy;
    e.checkInWindow = names::w_trans_stay;
    e.title = QStringLiteral("会员登记");
    // The control named as nationality caption, st_27, is also a key of the table below (国籍), so
    // renaming it means changing both places.
    e.hasNationalityField = true;
    e.nationalityCaption = "st_27";
    e.asksAboutNamesakes = true;
    // Has to come before the insert: the assignment replaces the whole table and would drop the
    // captions added below.
    e.captions = registration_form::chineseCaptions();
    e.captions.insert({
        {"st_25", QStringLiteral("会员卡号")},
        {"st_26", QStringLiteral("会员积分")},
        {"st_17", QStringLiteral("职 业")},
        {"st_2", QStringLiteral("籍    贯")},
        {"st_27", QStringLiteral("国籍")},
        {"st_20", QStringLiteral("来此事由")},
        {"st_18", QStringLiteral("备    注")},
        {"cb_1", QStringLiteral("确定")},
        {"cb_2", QStringLiteral("重置")},
        {"cb_3", QStringLiteral("取消")},
    });
    return e;
}

// Lists its whole caption table itself. A caption added to registration_form::chineseCaptions()
// therefore does not reach this edition and needs its own entry here.
Edition english()
{
    Edition e;
    e.language = Language::English;
    e.windowName = names::w_trans_registerhy_e;
    e.checkInWindow = names::w_trans_stay_e;
    e.title = QStringLiteral("Member registration");
    e.captions = {
        {"st_11", QStringLiteral("account no")},
        {"st_25", QStringLiteral("member no")},
        {"st_5", QStringLiteral("name")},
        {"rb_1", QStringLiteral("male")},
        {"rb_2", QStringLiteral("female")},
        {"st_7", QStringLiteral("population")},
        {"st_26", QStringLiteral("membership point ")},
        {"st_3", QStringLiteral("Credential type")},
        {"st_4", QStringLiteral("Credential no")},
        {"st_17", QStringLiteral("Occupation")},
        {"st_6", QStringLiteral("nationality")},
        {"st_2", QStringLiteral("Native place")},
        {"st_9", QStringLiteral("Date of birth")},
        {"st_8", QStringLiteral("Add")},
        {"st_19", QStringLiteral("Tele")},
        {"st_20", QStringLiteral("Comes this matter by")},
        {"st_18", QStringLiteral("note")},
        {"st_21", QStringLiteral("clerk")},
        {"st_24", QStringLiteral("Guest category")},
        {"st_12", QStringLiteral("guest type")},
        {"rb_3", QStringLiteral("pay cash")},
        {"rb_7", QStringLiteral("sign bill")},
        {"rb_4", QStringLiteral("支票支付")},
        {"rb_5", QStringLiteral("银行卡支付")},
        {"st_15", QStringLiteral("Signed customer")},
        {"st_16", QStringLiteral("Signed man")},
        {"st_22", QStringLiteral("Agreement customer")},
        {"st_23", QStringLiteral("notice:")},
        {"st_10", QStringLiteral("1)、different guest type mean different  room rate")},
        {"st_13", QStringLiteral("2)、all fee of guest is recorded to same account no ")},
        {"cb_1", QStringLiteral("Ok")},
        {"cb_2", QStringLiteral("Reset")},
        {"cb_3", QStringLiteral("Exit")},
    };
    return e;
}

} // namespace

const Edition &edition(Language language)
{
    // The first call, for either language, builds both editions; later calls return the same
    // objects, so a caller may keep the reference.
    static const Edition chineseEdition = chinese();
    static const Edition englishEdition = english();
    return language == Language::Chinese ? chineseEdition : englishEdition;
}

CardFill fillFromCard(const registration::Card &card)
{
    CardFill fill;
    if (const auto &account = card.account) {
        fill.name = account->name;
        fill.male = account->male;
        fill.birth = account->birth;
        fill.points = account->points;
    }
    // Runs after the account so that its values win. That a profile exists decides, not what it
    // holds: with both present, name, sex and birth come from the profile even if one is empty,
    // while the points stay the account's.
    if (const auto &profile = card.profile) {
        fill.name = profile->name;
        fill.male = profile->male;
        fill.birth = profile->birth;
        fill.documentNumber = profile->idNumber;
        fill.ethnicGroup = profile->ethnicGroup;
        fill.nativePlace = profile->nativePlace;
    }
    return fill;
}

} // namespace member_registration
