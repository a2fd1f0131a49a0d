#pragma once

#include "frontdesk/registration/registration_data.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

// The registration form without widgets, as the walk-in, group and member registration windows
// share it: what sets one edition of a window apart (language, words, switches), the form as
// typed, the guest it registers, and the small rules of the shared fields. The windows show
// the form and pass its events here.
namespace registration_form {

enum class Language { Chinese, English };

// What sets one edition of a registration window apart.
struct Edition {
    Language language = Language::Chinese;
    const char *windowName = nullptr;
    const char *checkInWindow = nullptr;  // opened after a commit when regtostay allows it
    QString title;
    // The texts of the labels, buttons and notes by control name; a control the edition
    // lacks has no entry.
    QHash<QString, QString> captions;
    bool hasNationalityField = false;  // ddlb_gb; without it the guest's country is the home country
    const char *nationalityCaption = nullptr;  // the label of ddlb_gb
    bool asksAboutNamesakes = false;   // the question about guests in house of the same name or document
    QStringList hiddenAtOpen;          // controls the open hides (with their labels)
    bool hasRemarkField = true;        // sle_4; without it 从何处 is stored empty
    bool storesTelephoneAndPurpose = true;  // false: 到何处 and 来此事由 are stored empty
    bool hasTravelAgencyField = false; // ddlb_lxs, the travel agencies of u_lxs, stored in lxs
    QString fixedCategory;             // the guest category ddlb_8 shows and keeps; empty: its first
    bool idCheckFillsOrigin = false;   // the ID-number check fills 从何处 (sle_4) with the native place
    bool guestTypeShownOnly = false;   // ddlb_1 shows the type and stays disabled, ddlb_2 with it

    bool has(const QString &control) const { return captions.contains(control); }
    QString caption(const QString &control) const { return captions.value(control); }
};

// The captions both Chinese registration forms give the fields they share.
const QHash<QString, QString> &chineseCaptions();

// Payment kinds as 付费方式 stores them.
enum Payment { Cash = 1, SignBill = 2, Cheque = 3, BankCard = 4 };
// The kind of the radio button that is checked: cash, else sign bill, else cheque, else card.
int paymentOf(bool cash, bool signBill, bool cheque);

// The form as it is shown, texts untrimmed.
struct Form {
    std::optional<QString> card;  // sle_hy, on the member registration only
    struct Foreign {
        QString familyName;      // sle_ex
        QString givenName;       // sle_em
        QString visaValidUntil;  // em_yxq, as shown
    };
    std::optional<Foreign> foreign;  // on the Chinese walk-in registration only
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
    std::optional<QString> travelAgency;  // ddlb_lxs; none on a form without it
    QVector<group_members::Member> members;  // entered in the member list (w_djcy) before the save
};

// The guest the form registers: texts trimmed, the contract unit only while its list is
// enabled, the nationality as shown or, without the field, the home country; the member card,
// the foreign names and the travel agency only from a form that has them; its members.
registration::Guest guestOf(const Form &form, const QString &homeCountry);

// The companions as a number: the whole number the text spells, 0 for none.
int companionsOf(const QString &text);
// What em_1 holds after it loses the focus: its text for 1 to 999, else "1".
QString companionsAfterLeaving(const QString &text);

// The guest type that enables the contract-unit list.
bool contractUnitAllowed(const QString &guestType);

// The item of a list that shows `text` (blanks at both ends not counted); -1 when none does.
int itemShowing(const QStringList &items, const QString &text);

} // namespace registration_form
