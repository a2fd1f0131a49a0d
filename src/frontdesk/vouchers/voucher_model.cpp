/*
 * Works out what a voucher window shows, in two steps. gather() reads the facts a voucher needs
 * from the session, the clock, the database and the notice file; compose() turns them, with the
 * window's parameter and the language edition, into a window title and a table of named texts.
 * compose() does no reading of its own, so it has to get facts gathered for the same edition and
 * parameter: gather() leaves out what that voucher does not use.
 */
#include "frontdesk/vouchers/voucher_model.h"

#include "frontdesk/vouchers/names.h"
#include "frontdesk/vouchers/voucher_layouts.h"
#include "hotel/session.h"
#include "platform/clock.h"
#include "platform/dw_format.h"
#include "platform/globals.h"

namespace vouchers {
namespace {

namespace l = layouts;

QStringList namesOf(std::initializer_list<const char *> layoutNames)
{
    QStringList result;
    for (const char *name : layoutNames)
        result << QString::fromLatin1(name);
    return result;
}

Edition chinese()
{
    Edition e;
    e.language = Language::Chinese;
    e.windowName = names::w_list_dwprint;
    e.depositLayouts = namesOf({l::dw_list_register_re, l::dw_list_register_sz, l::dw_list_register_zs,
                                l::dw_list_register_yf, l::dw_list_register_yjyf, l::dw_list_register_jnyj,
                                l::dw_list_register_bd, l::dw_list_register_tf});
    // The layouts whose deposit text t_yj is filled. dw_list_register_bd is in the list above but
    // not here, so compose() sets no t_yj for it, even when the parameter brings a deposit.
    e.depositTextLayouts = namesOf({l::dw_list_register_tf, l::dw_list_register_re, l::dw_list_register_zs,
                                    l::dw_list_register_sz, l::dw_list_register_yf, l::dw_list_register_yjyf,
                                    l::dw_list_register_jnyj});
    e.depositTitle = QStringLiteral("住宿及押金凭证");
    e.depositHeading = e.depositTitle;
    e.settlementTitle = QStringLiteral("结账凭证");
    e.settlementHeading = e.settlementTitle;
    e.captions = {{QStringLiteral("cb_1"), QStringLiteral("打　印")},
                  {QStringLiteral("cb_2"), QStringLiteral("关　闭")},
                  {QStringLiteral("cb_3"), QStringLiteral("打　印")},
                  {QStringLiteral("cb_4"), QStringLiteral("关　闭")},
                  {QStringLiteral("cb_5"), QStringLiteral("改打印费用")}};
    return e;
}

// The English copy: its own deposit layouts (no reservation or refund voucher), English titles
// and the visible buttons in English.
Edition english()
{
    // Starts as a copy of the Chinese edition, so a field not set below keeps its Chinese value.
    Edition e = chinese();
    e.language = Language::English;
    e.windowName = names::w_list_dwprint_e;
    e.depositLayouts = namesOf({l::dw_list_register_sz_e, l::dw_list_register_zs_e, l::dw_list_register_yf_e,
                                l::dw_list_register_yjyf_e, l::dw_list_register_jnyj_e, l::dw_list_register_bd_e});
    e.depositTextLayouts = namesOf({l::dw_list_register_zs_e, l::dw_list_register_sz_e, l::dw_list_register_yf_e,
                                    l::dw_list_register_yjyf, l::dw_list_register_jnyj_e});
    e.depositTitle = QStringLiteral("Cash Deposit Certificate");
    // The leading space separates the heading from the hotel name, to which compose() appends it
    // directly.
    e.depositHeading = QStringLiteral(" Cash Deposit Certificate");
    e.settlementTitle = QStringLiteral("Guestroom Receipt");
    e.settlementHeading = QStringLiteral(" Receipt");
    e.captions = {{QStringLiteral("cb_1"), QStringLiteral("打　印")},
                  {QStringLiteral("cb_2"), QStringLiteral("关　闭")},
                  {QStringLiteral("cb_3"), QStringLiteral("Print")},
                  {QStringLiteral("cb_4"), QStringLiteral("Exit")},
                  {QStringLiteral("cb_5"), QStringLiteral("改打印费用")}};
    return e;
}

// Sets a text, replacing an earlier value of the same text.
void put(TextTable &texts, const QString &name, const QString &value)
{
    for (auto &entry : texts) {
        if (entry.first == name) {
            entry.second = value;
            return;
        }
    }
    // Reached only for a new name, so the table holds one entry per name.
    texts.append({name, value});
}

bool is(const QString &dwid, const char *layout)
{
    return dwid == QLatin1String(layout);
}

// The account is read only where compose() uses it: for the two summary settlement vouchers, and
// for a deposit voucher whose parameter brings no deposit. A deposit of 0 counts as brought, since
// the test is for presence, not for amount.
bool needsGuest(const Edition &edition, const str_print_bill_parm &parm)
{
    if (is(parm.dwid, l::dw_list_leave6) || is(parm.dwid, l::dw_list_leave61))
        return true;
    return edition.depositTextLayouts.contains(parm.dwid) && !parm.deposit;
}

// What both summary settlement vouchers take from the guest's account: the days label of a
// monthly guest and the sign-bill unit.
void accountTexts(TextTable &texts, const std::optional<GuestFacts> &guest)
{
    // The type only has to contain the monthly word. Setting ts_t overrides the label that the
    // layout otherwise chooses for each stay; for other guests it is left unset.
    if (guest && guest->type.contains(kMonthly))
        put(texts, QStringLiteral("ts_t"), kMonthsLabel);
    put(texts, QStringLiteral("t_gzdw"), guest ? guest->signUnit : QString());
}

void chargeTexts(TextTable &texts, Money room, Money telephone, Money dining, Money sundry)
{
    put(texts, QStringLiteral("t_kff"), plainNumber(room));
    put(texts, QStringLiteral("t_dhf"), plainNumber(telephone));
    put(texts, QStringLiteral("t_cyf"), plainNumber(dining));
    put(texts, QStringLiteral("t_zf"), plainNumber(sundry));
}

// dw_list_leave6, reprinted later: everything from the stored rows.
void reprintTexts(TextTable &texts, const Facts &facts)
{
    accountTexts(texts, facts.guest);
    const SettledCharges &s = facts.settled;
    chargeTexts(texts, s.room, s.telephone, s.dining, s.sundry);
    // Without an account the charges above are still written, but there are no stored parts to
    // show.
    if (!facts.guest)
        return;
    const std::pair<const char *, std::optional<Money>> parts[] = {
        {"t_xj", facts.guest->cash}, {"t_gz", facts.guest->signBill}, {"t_yhk", facts.guest->bankCard}};
    for (const auto &[name, amount] : parts) {
        // A null part is left out and its text stays empty as designed; a stored 0 is written.
        if (amount)
            put(texts, QString::fromLatin1(name), plainNumber(*amount));
    }
}

// dw_list_leave61, at the end of a settlement: this settlement's figures from the parameter.
void settlementTexts(TextTable &texts, const str_print_bill_parm::Settlement &s, const Facts &facts)
{
    accountTexts(texts, facts.guest);
    put(texts, QStringLiteral("t_je"), plainNumber(s.total));
    // Sets cash against cash: only the deposit the drawer gives back and the part of the
    // settlement it takes. The total in t_je plays no part in it.
    const Balance balance = balanceOf(s.deposit, s.paidInCash);
    put(texts, QStringLiteral("t_17"), balance.label);
    put(texts, QStringLiteral("t_zh"), plainNumber(balance.amount));
    chargeTexts(texts, s.room, s.telephone, s.dining, s.sundry);
    // Written for every kind of payment, zeros included. The layout prints these texts only for a
    // joint payment, so the zeros of other payments do not appear.
    put(texts, QStringLiteral("t_xj"), plainNumber(s.cash));
    put(texts, QStringLiteral("t_gz"), plainNumber(s.signBill));
    put(texts, QStringLiteral("t_yhk"), plainNumber(s.bankCard));
}

} // namespace

QString Edition::caption(const QString &control) const
{
    return ui::textOf(captions, control);
}

const Edition &edition(Language language)
{
    // Both editions are built at the first call and live until the program ends, so callers may
    // keep the reference.
    static const Edition chineseEdition = chinese();
    static const Edition englishEdition = english();
    return language == Language::Chinese ? chineseEdition : englishEdition;
}

Facts gather(Transaction &t, const Edition &edition, const str_print_bill_parm &parm)
{
    Facts facts;
    facts.hotelName = tavrinel().hotel_name;
    facts.now = pcNow();
    facts.operatorName = session::current().login_name;
    // The same test as in compose(): a deposit voucher prints the notices, the others the contact
    // data. If the two tests differed, one kind would be composed from facts not read.
    if (edition.titledAsDeposit(parm.dwid))
        facts.notices = noticeLines();
    else
        facts.contact = readContact(t);
    if (needsGuest(edition, parm))
        facts.guest = readGuest(t, parm.userid);
    // Only the reprint needs the stored sums; dw_list_leave61 has its charges in the parameter.
    if (is(parm.dwid, l::dw_list_leave6))
        facts.settled = readSettledCharges(t, parm.userid);
    return facts;
}

Voucher compose(const Edition &edition, const str_print_bill_parm &parm, const Facts &facts)
{
    Voucher v;
    const QString &dwid = parm.dwid;
    if (edition.titledAsDeposit(dwid)) {
        v.windowTitle = edition.depositTitle;
        put(v.texts, QStringLiteral("t_1"), facts.hotelName + edition.depositHeading);
        // Notice 0 goes to t_2 and notice 4 to t_6, as t_1 is the title. value(i) gives an empty
        // text past the end of a shorter list.
        for (int i = 0; i < 5; ++i)
            put(v.texts, QStringLiteral("t_%1").arg(i + 2), facts.notices.value(i));
    } else {
        v.windowTitle = edition.settlementTitle;
        put(v.texts, QStringLiteral("t_1"), facts.hotelName + edition.settlementHeading);
        for (const auto &[name, value] : footerLines(facts.contact))
            put(v.texts, name, value);
    }

    if (edition.depositTextLayouts.contains(dwid)) {
        // The deposit of the operation comes first, then the stored one, then none. With 0 in the
        // parameter and 300 stored, the voucher shows 0; with neither, t_yj is not set.
        const std::optional<Money> deposit = parm.deposit ? parm.deposit
                                             : facts.guest ? std::optional<Money>(facts.guest->deposit)
                                                           : std::nullopt;
        if (deposit)
            put(v.texts, QStringLiteral("t_yj"), plainNumber(*deposit));
    }

    if (is(dwid, l::dw_list_leave6)) {
        reprintTexts(v.texts, facts);
    } else if (is(dwid, l::dw_list_leave61)) {
        settlementTexts(v.texts, parm.settlement, facts);
    } else if (is(dwid, l::dw_list_leave62)) {
        // Replaces the settlement title and the t_1 set above, so this has to run after them;
        // put() overwrites the entry instead of adding a second.
        v.windowTitle = kInterimTitle;
        put(v.texts, QStringLiteral("t_1"), facts.hotelName + kInterimTitle);
        if (parm.interimAmount)
            put(v.texts, QStringLiteral("t_je"), plainNumber(*parm.interimAmount));
        // In Qt's format MM is the month and mm the minutes; HH gives the 24-hour clock and yy a
        // two-digit year.
        put(v.texts, QStringLiteral("t_rq"), facts.now.toString(QStringLiteral("yy-MM-dd HH:mm")));
        put(v.texts, QStringLiteral("t_czr"), facts.operatorName);
    }
    v.changesPrintedAmounts = is(dwid, l::dw_list_leave61) || is(dwid, l::dw_list_leave6);
    return v;
}

// A line missing from the result is not the same as an empty one: a missing line keeps the
// layout's design text, an empty one blanks it.
TextTable footerLines(const std::optional<Contact> &contact)
{
    // No contact row at all: thanks without numbers, and the address and home page lines blanked.
    if (!contact)
        return {{QStringLiteral("t_2"), kThanks}, {QStringLiteral("t_3"), QString()}, {QStringLiteral("t_4"), QString()}};
    const QChar wide(0x3000);  // the ideographic space before the fax and the postcode
    TextTable lines;
    const Contact &c = *contact;
    // Each line needs both of its values. With a phone but a null fax, t_2 is left out entirely;
    // with an empty fax it is written and ends after the fax label.
    if (c.phone && c.fax)
        lines.append({QStringLiteral("t_2"), kThanks + wide + QStringLiteral("联系电话：") + *c.phone + wide
                                                 + QStringLiteral("传真：") + *c.fax});
    if (c.address && c.postcode)
        lines.append({QStringLiteral("t_3"), QStringLiteral("地址：") + *c.address + wide + QStringLiteral("邮编：") + *c.postcode});
    if (c.webPage && c.email)
        lines.append({QStringLiteral("t_4"), QStringLiteral("主页：") + *c.webPage + QStringLiteral(" 电子邮件：") + *c.email});
    return lines;
}

// The amount is never negative; the label tells the direction. A deposit of 200 against 150 gives
// 50 to hand back, 100 against 150 gives 50 to collect, and equal amounts give 0 under the collect
// label.
Balance balanceOf(Money deposit, Money paidInCash)
{
    if (deposit > paidInCash)
        return {kHandBack, deposit - paidInCash};
    return {kCollect, paidInCash - deposit};
}

// Every amount compose() writes goes through here, so all of them print in the same form.
QString plainNumber(Money amount)
{
    return dw::formatComputed(QVariant::fromValue(amount), QString());
}

} // namespace vouchers
