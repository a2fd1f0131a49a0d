#pragma once

#include "frontdesk/registration/registration_data.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <optional>

// The member registration form without widgets: its two editions (Chinese and English, the
// same form with other words and a few switches), what the typed form makes of a guest, what
// a member card fills in, and the small rules of its fields. The window shows the form and
// passes its events here.
namespace member_registration {

enum class Language { Chinese, English };

// What sets one edition apart.
struct Edition {
    Language language = Language::Chinese;
    const char *windowName = nullptr;
    const char *checkInWindow = nullptr;  // opened after a commit when regtostay allows it
    QString title;
    // The texts of the labels, buttons and notes by control name; a control the edition
    // lacks has no entry.
    QHash<QString, QString> captions;
    bool hasNationalityField = false;  // ddlb_gb; without it the guest's country is the home country
    bool asksAboutNamesakes = false;   // the question about guests in house of the same name or document

    bool has(const QString &control) const { return captions.contains(control); }
    QString caption(const QString &control) const { return captions.value(control); }
};
const Edition &edition(Language language);

// Payment kinds as 付费方式 stores them.
enum Payment { Cash = 1, SignBill = 2, Cheque = 3, BankCard = 4 };
// The kind of the radio button that is checked: cash, else sign bill, else cheque, else card.
int paymentOf(bool cash, bool signBill, bool cheque);

// The form as it is shown, texts untrimmed.
struct Form {
    QString card;            // sle_hy
    QString name;            // sle_2
    bool male = true;        // rb_1
    QString companions;      // em_1
    QString documentType;    // ddlb_3
    QString documentNumber;  // sle_7
    QString occupation;      // ddlb_5
    QString ethnicGroup;     // ddlb_4
    QString nativePlace;     // sle_6
    QDate birth;             // em_2; invalid when it holds no date
    QString remark;          // sle_4
    QString telephone;       // sle_5
    QString purpose;         // ddlb_6
    QString address;         // sle_3
    QString guestType;       // ddlb_1
    int payment = Cash;
    QString signBillUnit;    // ddlb_7
    QString signer;          // sle_1
    QString salesperson;     // ddlb_ywy
    bool contractUnitEnabled = false;
    QString contractUnit;    // ddlb_2
    QString category;        // ddlb_8
    std::optional<QString> nationality;  // ddlb_gb; none on a form without it
};

// The guest the form registers: texts trimmed, the contract unit only while its list is
// enabled, the nationality as shown or, without the field, the home country.
registration::Guest guestOf(const Form &form, const QString &homeCountry);

// The companions as a number: the whole number the text spells, 0 for none.
int companionsOf(const QString &text);
// What em_1 holds after it loses the focus: its text for 1 to 999, else "1".
QString companionsAfterLeaving(const QString &text);

// The guest type that enables the contract-unit list.
bool contractUnitAllowed(const QString &guestType);

// What a member card fills in: the profile's name, sex and birth date over the account's, the
// account's points, the profile's document number, ethnic group and native place. A field
// with nothing here keeps what the form holds.
struct CardFill {
    std::optional<QString> name;
    std::optional<bool> male;
    std::optional<QDate> birth;
    std::optional<QString> points;
    std::optional<QString> documentNumber;
    std::optional<QString> ethnicGroup;
    std::optional<QString> nativePlace;
};
CardFill fillFromCard(const registration::Card &card);

} // namespace member_registration
