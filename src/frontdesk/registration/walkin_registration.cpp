/*
 * Supplies the fixed data that makes the shared registration form a walk-in registration: an
 * Edition for each language and the list of scan buttons that goes with it. Nothing here opens a
 * window or touches the database; callers pass a Language and get a reference to a constant. The
 * two sides are tied by control names, since a scan button is listed under the same name that keys
 * its caption and, where it is kept out of sight, its entry in hiddenAtOpen. Renaming a control
 * therefore means changing it in each of these places.
 */
#include "frontdesk/registration/walkin_registration.h"

#include "frontdesk/check_in/names.h"
#include "frontdesk/registration/names.h"

namespace walkin_registration {

using registration::DocumentScan;
using registration_form::Edition;
using registration_form::Language;

namespace {

Edition chinese()
{
    Edition e;
    e.language = Language::Chinese;
    e.windowName = names::w_trans_register;
    // The check-in window is chosen by language along with the registration window: w_trans_stay
    // here, w_trans_stay_e in the English edition.
    e.checkInWindow = names::w_trans_stay;
    e.title = QStringLiteral("客人登记");
    e.hasNationalityField = true;
    // Has to match a key in captions: the text for st_25 is found under this same name below.
    e.nationalityCaption = "st_25";
    // Set in this edition only; the English one keeps the default of Edition.
    e.asksAboutNamesakes = true;
    // The purpose and the category keep their first entries out of sight; the ID-card and
    // passport scans are built but not offered.
    e.hiddenAtOpen = {QStringLiteral("ddlb_6"), QStringLiteral("ddlb_8"), QStringLiteral("cb_5"),
                      QStringLiteral("cb_6"), QStringLiteral("cb_8")};
    // Starts from a copy of the shared Chinese captions, so the entries added next stay in this
    // edition and do not reach the other windows that start from the same set.
    e.captions = registration_form::chineseCaptions();
    e.captions.insert({
        {"cb_4", QStringLiteral("...")},
        {"st_17", QStringLiteral("职业")},
        {"st_2", QStringLiteral("籍贯")},
        {"st_25", QStringLiteral("国籍")},
        {"st_18", QStringLiteral("备注")},
        {"st_ex", QStringLiteral("英文姓")},
        {"st_em", QStringLiteral("英文名")},
        {"st_yxq", QStringLiteral("签证有效期至")},
        {"cb_5", QStringLiteral("身份证扫描一代")},
        {"cb_6", QStringLiteral("身份证扫描二代")},
        {"cb_8", QStringLiteral("护照扫描")},
        {"cb_7", QStringLiteral("驾照扫描")},
        {"cb_9", QStringLiteral("登记成员资料")},
        {"cb_1", QStringLiteral("确  定")},
        {"cb_2", QStringLiteral("重  置")},
        {"cb_3", QStringLiteral("取  消")},
        {"tabpage_1", QStringLiteral("客人信息")},
    });
    return e;
}

Edition english()
{
    Edition e;
    e.language = Language::English;
    e.windowName = names::w_trans_register_e;
    e.checkInWindow = names::w_trans_stay_e;
    e.title = QStringLiteral("Guest registration");
    e.hasNationalityField = true;
    e.nationalityCaption = "st_25";
    // Written out in full, without a shared base like the Chinese set. A control new to the form
    // needs its entry here too; cb_7, cb_8 and cb_9, for example, have captions only in the
    // Chinese edition.
    e.captions = {
        {"st_11", QStringLiteral("Account no")},
        {"st_5", QStringLiteral("Guest name")},
        {"cb_4", QStringLiteral("...")},
        {"rb_1", QStringLiteral("male")},
        {"rb_2", QStringLiteral("Female")},
        {"st_7", QStringLiteral("population")},
        {"st_3", QStringLiteral("Credential type")},
        {"st_4", QStringLiteral("Credential no")},
        {"st_17", QStringLiteral("Occupation")},
        {"st_6", QStringLiteral("Nationality")},
        {"st_2", QStringLiteral("Native place")},
        {"st_9", QStringLiteral("Date of birth")},
        {"st_8", QStringLiteral("Address")},
        {"st_19", QStringLiteral("Tele")},
        {"st_25", QStringLiteral("Nationality")},
        {"st_20", QStringLiteral("Comes this matter by")},
        {"st_18", QStringLiteral("Note")},
        {"st_21", QStringLiteral("Clerk")},
        {"st_24", QStringLiteral("Guest category")},
        {"st_12", QStringLiteral("Guest type")},
        {"rb_3", QStringLiteral("Pay cash")},
        {"rb_7", QStringLiteral("Sign bill")},
        {"rb_4", QStringLiteral("支票支付")},
        {"rb_5", QStringLiteral("银行卡支付")},
        {"st_15", QStringLiteral("Signed customer")},
        {"st_16", QStringLiteral("Signed man")},
        {"st_22", QStringLiteral("Agreement customer")},
        {"st_23", QStringLiteral("notice:")},
        {"st_10", QStringLiteral("1)、different guest type mean different  room rate")},
        {"st_13", QStringLiteral("2)、all fee of guest is recorded to same account no ")},
        {"cb_5", QStringLiteral("Scan_1")},
        {"cb_6", QStringLiteral("Scan_2")},
        {"cb_1", QStringLiteral("OK")},
        {"cb_2", QStringLiteral("Reset")},
        {"cb_3", QStringLiteral("Exit")},
        {"tabpage_1", QStringLiteral("Guest info")},
    };
    return e;
}

} // namespace

// Both editions are built together on the first call and live until the program ends, so callers
// may keep the reference. Any value other than Chinese gets the English edition.
const Edition &edition(Language language)
{
    static const Edition chineseEdition = chinese();
    static const Edition englishEdition = english();
    return language == Language::Chinese ? chineseEdition : englishEdition;
}

const QVector<ScanButton> &scanButtons(Language language)
{
    // The sequence follows the button column, not the numbering: cb_8 comes before cb_7, and
    // sorting by name would swap the passport and driving licence buttons.
    static const QVector<ScanButton> chineseButtons{{"cb_5", DocumentScan::IdCardFirst},
                                                    {"cb_6", DocumentScan::IdCardSecond},
                                                    {"cb_8", DocumentScan::Passport},
                                                    {"cb_7", DocumentScan::DrivingLicence}};
    // The same button names as in the Chinese list run different scans here, so a name identifies
    // a scan only together with its language.
    static const QVector<ScanButton> englishButtons{{"cb_5", DocumentScan::IdCardEnglishFirst},
                                                    {"cb_6", DocumentScan::IdCardEnglishSecond}};
    return language == Language::Chinese ? chineseButtons : englishButtons;
}

} // namespace walkin_registration
