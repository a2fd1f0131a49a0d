/*
 * Holds one guest's bill while it is being settled and builds the settlement::Request from it.
 * load() clears the previous bill, reads the guest, the rooms, stays and open charges, and sets
 * m_loaded only at the end, when these reads have succeeded. Corrections then change m_stays and
 * m_others, while m_loadedStays and m_loadedOthers keep the charges as read; the payment choices
 * live in m_ticks. The total, the amount to collect and toRequest() are all built on request().
 * Messages are not shown here: say() queues them until takeMessages() fetches them.
 */
#include "frontdesk/settlement/bill.h"

#include "frontdesk/settlement/settlement_data.h"
#include "hotel/session.h"
#include "hotel/stored_value.h"
#include "platform/globals.h"
#include "platform/text.h"
#include "platform/transaction.h"

#include <algorithm>
#include <utility>

namespace bill {

namespace {

const QString kTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
const QString kMonthlyMark = QStringLiteral("包月");
constexpr int kSignBillPayment = 2;

// Returns a reference into `line`, so that correctOtherCharge can assign through it. Sundry leaves
// the switch by `break` and uses the last return.
Money &chargeOf(settlement::OtherCharges &line, charge_posting::Kind kind)
{
    switch (kind) {
    case charge_posting::Kind::Telephone:
        return line.telephone;
    case charge_posting::Kind::Dining:
        return line.dining;
    case charge_posting::Kind::Sundry:
        break;
    }
    return line.sundry;
}

// `pick` names the field to add, so dining(), telephone() and sundry() share one loop.
template <typename Pick>
Money sumOf(const QList<settlement::OtherCharges> &lines, Pick pick)
{
    Money sum;
    for (const settlement::OtherCharges &line : lines)
        sum += pick(line);
    return sum;
}

} // namespace

QString totalLine(Money total)
{
    return QStringLiteral("金额合计￥%1元").arg(total.toPlain());
}

QString roomsNote(int rooms)
{
    return QStringLiteral("该客人还有%1间房未退").arg(rooms);
}

// No registered payment counts as 0 and, like a number outside 1 to 4, becomes UnknownCash. The
// difference from Cash matters: load() and paymentKind() let a stored-value card replace Cash
// only.
PaymentKind registeredKind(std::optional<int> payment)
{
    switch (payment.value_or(0)) {
    case 1:
        return PaymentKind::Cash;
    case kSignBillPayment:
        return PaymentKind::SignBill;
    case 3:
        return PaymentKind::Cheque;
    case 4:
        return PaymentKind::BankCard;
    default:
        return PaymentKind::UnknownCash;
    }
}

namespace {

// st_16 of a kind; the texts stay Chinese in both editions.
QString kindText(PaymentKind kind)
{
    switch (kind) {
    case PaymentKind::Cash:
        return QStringLiteral("现金");
    case PaymentKind::SignBill:
        return QStringLiteral("签单");
    case PaymentKind::Cheque:
        return QStringLiteral("支票");
    case PaymentKind::BankCard:
        return QStringLiteral("银行卡");
    // StoredValue and Joint would land here too, but the callers pass only BankCard or what
    // registeredKind() yields.
    default:
        return QStringLiteral("现金(未知)");
    }
}

} // namespace

QString registeredText(std::optional<int> payment)
{
    return kindText(registeredKind(payment));
}

// Returns the message that forbids `choice`, or an empty string when it is allowed. Bank card and
// stored value do not test their own tick: with only bankCard set, BankCard passes while
// StoredValue and Joint are refused.
QString refusalOf(Choice choice, const Ticks &t)
{
    switch (choice) {
    case Choice::BankCard:
        return t.signBill || t.runAway || t.storedValue ? kBankCardRefused : QString();
    case Choice::StoredValue:
        return t.signBill || t.runAway || t.bankCard ? kStoredValueRefused : QString();
    case Choice::Joint:
        break;
    }
    return t.signBill || t.runAway || t.bankCard || t.storedValue ? kJointRefused : QString();
}

Money amountToCollect(const settlement::Request &request)
{
    // A sign bill collects none of the charges now, so only the deposit is left, as money to hand
    // back: with a total of 300 and a deposit of 100 this gives -100, where another kind gives
    // 200.
    if (request.kind == PaymentKind::SignBill)
        return -request.deposit;
    return settlement::totalOf(request) - request.deposit;
}

Bill::Bill(Language language, bool mayCorrectCharges) : m_language(language), m_mayCorrect(mayCorrectCharges)
{
}

// --- loading -------------------------------------------------------------------------------------

void Bill::clear()
{
    // m_messages is not reset here, so messages still waiting survive a change of guest.
    m_loaded = false;
    m_guest.clear();
    m_guestName.clear();
    m_panel.reset();
    m_registered.reset();
    m_signBill = {};
    m_deposit = Money();
    m_inMergedBill = m_groupListShown = false;
    m_groupList.clear();
    m_roomsInHouse.clear();
    m_stays.clear();
    m_others.clear();
    m_loadedStays.clear();
    m_loadedOthers.clear();
    m_group.clear();
    m_monthly = m_auditLocked = false;
    m_ticks = {};
    m_runAwayGreyed = false;
    m_cardFieldEnabled = false;
    m_card.clear();
}

void Bill::load(const QString &number, const QString &name, const QString &group)
{
    clear();
    m_guest = number;
    m_guestName = name;
    m_group = group;
    // Without a number or a name the bill stays empty: nothing is read, no message is queued, and
    // roomsNote() gives kChooseGuest.
    if (number.isEmpty() || name.isEmpty())
        return;

    Transaction &t = db::sqlca();
    m_inMergedBill = bill_data::inMergedBill(t, number);
    // Only the guest whose own number is the group's gets the room list; another member of the
    // merged bill has just m_inMergedBill set.
    m_groupListShown = m_inMergedBill && number == group;
    if (m_groupListShown)
        m_groupList = bill_data::readGroupRooms(t, number);

    const bill_data::GuestRead read = bill_data::readGuest(t, number, name);
    if (!read.guest) {
        const QString &why = read.failure.isEmpty() ? kNoUnsettledGuest : read.failure;
        say(kErrorTitle, kGuestUnreadable + QLatin1Char('\n') + why);
        return;
    }
    const bill_data::Guest &g = *read.guest;
    m_registered = g.payment;
    m_deposit = g.deposit;
    m_monthly = g.guestType.contains(kMonthlyMark);
    // An empty optional never equals 2, so a guest with no registered payment gets no sign-bill
    // tick. None of the tick methods changes signBill; it holds until the next clear() or load().
    m_ticks.signBill = g.payment == kSignBillPayment;
    if (m_ticks.signBill)
        m_signBill = {g.signUnit, g.signer};

    GuestPanel p;
    p.number = number;
    p.name = name;
    p.sex = g.sex == 1 ? QStringLiteral("男") : QStringLiteral("女");
    p.registered = g.registered.isValid() ? g.registered.toString(kTimeFormat) : QString();
    p.guestType = g.guestType;
    p.payment = registeredText(g.payment);
    p.deposit = g.deposit.toPlain();
    p.signBillShown = m_ticks.signBill;
    p.signUnit = m_signBill.unit;
    p.signer = m_signBill.signer;
    m_panel = p;

    // The guest's own stored-value card is ticked for him while one-card accounts are in use and
    // he pays cash (the card pays in place of cash, never of a bank card, cheque or sign bill).
    if (tavrinel().g_ykt != 0 && registeredKind(g.payment) == PaymentKind::Cash && !g.oneCard.isEmpty()) {
        const std::optional<stored_value::Card> card = stored_value::findCard(db::sqlhy(), g.oneCard);
        if (card && text::trimSpaces(card->kind) == stored_value::kStoredValueCard) {
            // m_cardFieldEnabled stays false here, so typeStoredValueCard() ignores typing until
            // tickStoredValue(true) is called.
            m_ticks.storedValue = true;
            m_card = g.oneCard;
        }
    }

    const auto rooms = bill_data::readRoomsInHouse(t, number);
    const auto stays = bill_data::readUnsettledStays(t, number);
    const auto others = bill_data::readOpenCharges(t, number);
    // One failed list is enough to keep none of the three, and the first failure in reading order
    // is reported. The guest panel set above remains, but with m_loaded false both the corrections
    // and toRequest() refuse.
    if (!rooms.rows || !stays.rows || !others.rows) {
        const QString &failure = !rooms.rows ? rooms.failure : !stays.rows ? stays.failure : others.failure;
        say(kErrorTitle, kBillUnreadable + QLatin1Char('\n') + failure);
        return;
    }
    m_roomsInHouse = *rooms.rows;
    m_stays = m_loadedStays = *stays.rows;
    m_others = m_loadedOthers = *others.rows;
    // One audited stay locks the whole bill, the other charges included, because both correction
    // methods go through acceptedCorrection().
    m_auditLocked = std::any_of(m_stays.cbegin(), m_stays.cend(), [](const bill_data::Stay &s) { return s.audited; });
    m_loaded = true;
}

QString Bill::roomsNote() const
{
    // The `bill::` is needed: inside the class the bare name finds this member, which takes no
    // argument and hides the free function.
    return m_loaded ? bill::roomsNote(int(m_roomsInHouse.size())) : kChooseGuest;
}

// --- corrections ---------------------------------------------------------------------------------

std::optional<Money> Bill::acceptedCorrection(const QString &typed)
{
    // The right and the audit lock are tested before the text is parsed, so a user who may not
    // correct hears that and not a complaint about the number. Each nullopt returned here has
    // queued its reason.
    if (!m_mayCorrect) {
        say(kNoticeTitle, settlement::kNoRightToCorrect);
        return std::nullopt;
    }
    if (m_auditLocked) {
        say(kNoticeTitle, settlement::kAuditedBill);
        return std::nullopt;
    }
    QString refusal;
    std::optional<Money> amount = Money::entered(typed, &refusal);
    if (!refusal.isEmpty()) {
        say(kNoticeTitle, refusal);
        return std::nullopt;
    }
    // Text that is no amount counts as 0, as the sums count it.
    if (!amount)
        amount = Money();
    if (amount->isNegative()) {
        say(kNoticeTitle, settlement::kNegativeCharge);
        return std::nullopt;
    }
    return amount;
}

bool Bill::correctRoomCharge(qint64 historyId, const QString &typed)
{
    const auto stay = std::find_if(m_stays.begin(), m_stays.end(),
                                   [historyId](const bill_data::Stay &s) { return s.historyId == historyId; });
    // An unloaded bill or an unknown row is turned down without a message; a refused amount has
    // left one. In both cases the charge and the run-away tick stay as they were.
    if (!m_loaded || stay == m_stays.end())
        return false;
    const std::optional<Money> amount = acceptedCorrection(typed);
    if (!amount)
        return false;
    stay->due = *amount;
    clearRunAway();
    return true;
}

bool Bill::correctOtherCharge(const QString &room, charge_posting::Kind kind, const QString &typed)
{
    const auto line = std::find_if(m_others.begin(), m_others.end(),
                                   [&room](const settlement::OtherCharges &o) { return o.room == room; });
    if (!m_loaded || line == m_others.end())
        return false;
    const std::optional<Money> amount = acceptedCorrection(typed);
    if (!amount)
        return false;
    chargeOf(*line, kind) = *amount;
    clearRunAway();
    return true;
}

// --- the sums ------------------------------------------------------------------------------------

Money Bill::roomCharges() const
{
    Money sum;
    for (const bill_data::Stay &s : m_stays)
        sum += s.due;
    return sum;
}

Money Bill::dining() const
{
    return sumOf(m_others, [](const settlement::OtherCharges &o) { return o.dining; });
}

Money Bill::telephone() const
{
    return sumOf(m_others, [](const settlement::OtherCharges &o) { return o.telephone; });
}

Money Bill::sundry() const
{
    return sumOf(m_others, [](const settlement::OtherCharges &o) { return o.sundry; });
}

Money Bill::total() const
{
    // The total is taken from a request built on the spot, so it covers the same corrected lines
    // that toRequest() hands over.
    return settlement::totalOf(request(paymentKind()));
}

Money Bill::amountToCollect() const
{
    return bill::amountToCollect(request(paymentKind()));
}

// --- the payment choices -------------------------------------------------------------------------

bool Bill::tickBankCard(bool ticked)
{
    // Tested only on the change from off to on, so unticking always succeeds and a repeated tick
    // says nothing. On false the state is unchanged.
    if (ticked && !m_ticks.bankCard) {
        const QString refusal = refusalOf(Choice::BankCard, m_ticks);
        if (!refusal.isEmpty()) {
            say(kNoticeTitle, refusal);
            return false;
        }
    }
    m_ticks.bankCard = ticked;
    return true;
}

bool Bill::tickStoredValue(bool ticked)
{
    if (ticked && !m_ticks.storedValue) {
        const QString refusal = refusalOf(Choice::StoredValue, m_ticks);
        if (!refusal.isEmpty()) {
            say(kNoticeTitle, refusal);
            return false;
        }
    }
    // Unticking locks the card field but keeps m_card; request() copies the number only for
    // StoredValue, so a leftover one does not travel with another kind.
    m_ticks.storedValue = ticked;
    m_cardFieldEnabled = ticked;
    return true;
}

void Bill::typeStoredValueCard(const QString &card)
{
    if (m_cardFieldEnabled)
        m_card = card;
}

bool Bill::mayPayJointly()
{
    const QString refusal = refusalOf(Choice::Joint, m_ticks);
    if (refusal.isEmpty())
        return true;
    say(kNoticeTitle, refusal);
    return false;
}

void Bill::tickRunAway(bool ticked)
{
    // A warning, not a refusal: the tick is set whatever else is ticked. Once set, it blocks a new
    // bank card or stored-value tick and joint payment through refusalOf().
    if (ticked && !m_ticks.runAway)
        say(kWarningTitle, kRunAwayWarning);
    m_ticks.runAway = ticked;
    m_runAwayGreyed = ticked;
}

void Bill::clearRunAway()
{
    // Only the tick: em_1 and cbx_1 stay as the box's last click left them.
    m_ticks.runAway = false;
}

QString Bill::paymentText() const
{
    if (!m_panel)
        return QString();
    // A bank card tick replaces the registered text. A stored-value tick does not show here,
    // although paymentKind() may then report StoredValue.
    return m_ticks.bankCard ? kindText(PaymentKind::BankCard) : m_panel->payment;
}

PaymentKind Bill::paymentKind() const
{
    if (m_ticks.signBill)
        return PaymentKind::SignBill;
    if (m_ticks.bankCard)
        return PaymentKind::BankCard;
    // The card replaces registered Cash only: with a registered cheque (3) and the stored-value
    // box ticked, the kind stays Cheque and request() carries no card number.
    const PaymentKind registered = registeredKind(m_registered);
    if (m_ticks.storedValue && registered == PaymentKind::Cash)
        return PaymentKind::StoredValue;
    return registered;
}

// --- to the posting ------------------------------------------------------------------------------

settlement::Request Bill::request(PaymentKind kind) const
{
    settlement::Request r;
    r.language = m_language;
    r.guest = m_guest;
    r.guestName = m_guestName;
    r.kind = kind;
    if (kind == PaymentKind::SignBill)
        r.signBill = m_signBill;
    if (kind == PaymentKind::StoredValue)
        r.storedValueCard = text::trimSpaces(m_card);
    r.runAway = m_ticks.runAway;
    // The same stays go in twice under the same historyId: a charge read as 200 and corrected to
    // 180 is 180 in r.rooms and 200 in r.roomsAsLoaded.
    for (const bill_data::Stay &s : m_stays)
        r.rooms.append(settlement::RoomLine{s.historyId, s.room, s.due});
    r.others = m_others;
    for (const bill_data::Stay &s : m_loadedStays)
        r.roomsAsLoaded.append(settlement::RoomLine{s.historyId, s.room, s.due});
    r.othersAsLoaded = m_loadedOthers;
    r.deposit = m_deposit;
    // The right as it stands now, not as it stood when the window opened.
    r.mayCorrectCharges = m_mayCorrect && session::current().g_xgfj == 1;
    r.mergedBill = m_group;
    return r;
}

std::optional<settlement::Request> Bill::toRequest() const
{
    if (!m_loaded)
        return std::nullopt;
    return request(paymentKind());
}

std::optional<settlement::Request> Bill::toRequest(const settlement::JointParts &parts) const
{
    // The ticks are tested again because request() would build a Joint request whatever they are.
    // This method is const and queues nothing; the message for the user comes from
    // mayPayJointly().
    if (!m_loaded || !refusalOf(Choice::Joint, m_ticks).isEmpty())
        return std::nullopt;
    settlement::Request r = request(PaymentKind::Joint);
    r.joint = parts;
    return r;
}

// --- messages ------------------------------------------------------------------------------------

void Bill::say(const QString &title, const QString &text)
{
    m_messages.append(Prompt{title, text});
}

QList<Prompt> Bill::takeMessages()
{
    // The exchange empties the queue as it returns it, so each message is handed out once.
    return std::exchange(m_messages, {});
}

} // namespace bill
