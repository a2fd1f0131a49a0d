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
    g.contractUnit = present(form.contractUnitEnabled ? form.contractUnit : QString());
    g.category = trimmed(form.category);
    g.nationality = present(form.nationality.value_or(homeCountry));
    g.travelAgency = QStringLiteral("");
    return g;
}

int companionsOf(const QString &text)
{
    bool ok = false;
    const int value = text::trimSpaces(text).toInt(&ok);
    return ok ? value : 0;
}

QString companionsAfterLeaving(const QString &text)
{
    const int value = companionsOf(text);
    return value >= 1 && value <= 999 ? text : QStringLiteral("1");
}

bool contractUnitAllowed(const QString &guestType)
{
    return guestType == registration::kContractGuestType;
}

int itemShowing(const QStringList &items, const QString &text)
{
    const QString wanted = text::trimSpaces(text);
    for (int i = 0; i < items.size(); ++i) {
        if (text::trimSpaces(items.at(i)) == wanted)
            return i;
    }
    return -1;
}

} // namespace registration_form
