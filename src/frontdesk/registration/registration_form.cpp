/*
 * Turns what a registration window holds as typed into the guest that is saved, and keeps the
 * small rules of the shared fields. guestOf() does the conversion and uses companionsOf() for the
 * number of companions; the other functions answer single questions for the window's event
 * handlers. Nothing here touches widgets or the database, and apart from the fixed caption table
 * no state is kept between calls.
 */
#include "frontdesk/registration/registration_form.h"

#include "platform/text.h"

namespace registration_form {

namespace {

// The text itself, or the empty text where it is null.
QString present(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

// An empty field is stored as the empty text, not as null.
QString trimmed(const QString &typed)
{
    return present(text::trimSpaces(typed));
}

} // namespace

const QHash<QString, QString> &chineseCaptions()
{
    // Built at the first call and shared from then on. It has no entries for the buttons cb_1 to
    // cb_3, so an edition that starts from it adds those itself; a missing entry gives an empty
    // caption.
    static const QHash<QString, QString> captions = {
        {"st_11", QStringLiteral("客人编号")},
        {"st_5", QStringLiteral("姓名")},
        {"rb_1", QStringLiteral("男")},
        {"rb_2", QStringLiteral("女")},
        {"st_7", QStringLiteral("随行人数")},
        {"st_3", QStringLiteral("证件类型")},
        {"st_4", QStringLiteral("证件号码")},
        {"st_6", QStringLiteral("客人民族")},
        {"st_9", QStringLiteral("出生日期")},
        {"st_8", QStringLiteral("住址")},
        {"st_19", QStringLiteral("电话")},
        {"st_21", QStringLiteral("业务员")},
        {"st_24", QStringLiteral("客人类别")},
        {"st_12", QStringLiteral("客人类型")},
        {"rb_3", QStringLiteral("现金支付")},
        {"rb_7", QStringLiteral("签单支付")},
        {"rb_4", QStringLiteral("支票支付")},
        {"rb_5", QStringLiteral("银行卡支付")},
        {"st_15", QStringLiteral("签单单位")},
        {"st_16", QStringLiteral("签单人")},
        {"st_22", QStringLiteral("协议单位")},
        {"st_23", QStringLiteral("注意和声明")},
        {"st_10", QStringLiteral("1)、在选择客人类型时一定要重视，类型关系着客房价格的不同！")},
        {"st_13", QStringLiteral("2)、同一客人姓名在结账之前不应当重新登记新的客人编号ID。")},
        {"st_14", QStringLiteral("3)、以此客人编号ID记账的所有费用均由此客人负责结账。")},
    };
    return captions;
}

// The order of the tests decides: with no button reported as checked the result is BankCard (4).
int paymentOf(bool cash, bool signBill, bool cheque)
{
    if (cash)
        return Cash;
    if (signBill)
        return SignBill;
    return cheque ? Cheque : BankCard;
}

registration::Guest guestOf(const Form &form, const QString &homeCountry)
{
    registration::Guest g;
    // A form without a card or foreign names leaves these unset, which differs from an empty text:
    // unset means the form has no such field.
    if (form.card)
        g.memberCard = trimmed(*form.card);
    if (form.foreign)
        g.foreign = registration::Guest::Foreign{trimmed(form.foreign->familyName), trimmed(form.foreign->givenName),
                                                 trimmed(form.foreign->visaValidUntil)};
    g.name = trimmed(form.name);
    g.male = form.male;
    g.companions = companionsOf(form.companions);
    g.documentType = trimmed(form.documentType);
    g.documentNumber = trimmed(form.documentNumber);
    g.occupation = trimmed(form.occupation);
    g.ethnicGroup = trimmed(form.ethnicGroup);
    g.nativePlace = trimmed(form.nativePlace);
    g.birth = form.birth;
    g.remark = trimmed(form.remark);
    g.telephone = trimmed(form.telephone);
    g.purpose = trimmed(form.purpose);
    g.address = trimmed(form.address);
    g.guestType = trimmed(form.guestType);
    g.payment = form.payment;
    g.signBillUnit = trimmed(form.signBillUnit);
    g.signer = trimmed(form.signer);
    g.salesperson = trimmed(form.salesperson);
    // Not trimmed, unlike its neighbours: the unit and the nationality go on as shown. A unit
    // still displayed in a disabled list is dropped here.
    g.contractUnit = present(form.contractUnitEnabled ? form.contractUnit : QString());
    g.category = trimmed(form.category);
    g.nationality = present(form.nationality.value_or(homeCountry));
    g.travelAgency = trimmed(form.travelAgency.value_or(QString()));
    g.members = form.members;
    return g;
}

// Text that spells no whole number, or one too large for an int, counts as 0: " 12 " gives 12, ""
// and "2.5" give 0.
int companionsOf(const QString &text)
{
    bool ok = false;
    const int value = text::trimSpaces(text).toInt(&ok);
    return ok ? value : 0;
}

QString companionsAfterLeaving(const QString &text)
{
    const int value = companionsOf(text);
    // Text in range is returned as typed, blanks included; "0", "1000" and an empty field become
    // "1".
    return value >= 1 && value <= 999 ? text : QStringLiteral("1");
}

bool contractUnitAllowed(const QString &guestType)
{
    return guestType == registration::kContractGuestType;
}

int itemShowing(const QStringList &items, const QString &text)
{
    const QString wanted = text::trimSpaces(text);
    // The first of several equal items wins. Both sides are trimmed because stored items may carry
    // padding: "汉 " is found by "汉".
    for (int i = 0; i < items.size(); ++i) {
        if (text::trimSpaces(items.at(i)) == wanted)
            return i;
    }
    return -1;
}

} // namespace registration_form
