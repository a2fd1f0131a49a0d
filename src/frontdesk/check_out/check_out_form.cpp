/*
 * Keeps the state of the check-out window and carries out its rules without touching a widget.
 * Loading a guest fills the staying list; selecting a room reads its stay, computes its charge and
 * fills the panel; moving it to the leaving list stores the result in m_kept, which later edits
 * and discounts update. The confirmation request takes the leaving rooms from m_kept but the
 * staying rooms from the panel, room by room. Because nearly every step goes through the one room
 * shown, the order of selecting, computing and keeping matters. Failures and notices are queued as
 * messages for the window to fetch.
 */
#include "frontdesk/check_out/check_out_form.h"

#include "charges/members/members_data.h"
#include "hotel/room_charge_settings.h"
#include "hotel/settings_rows.h"
#include "platform/clock.h"
#include "platform/globals.h"
#include "platform/text.h"
#include "platform/transaction.h"

#include <cmath>

namespace check_out_form {

namespace {

// Capital MM is the month and small mm the minutes; HH gives the 24-hour clock.
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// Only the text is raised to 1: planned days of 0 show as "1" and 3 as "3", while the charge
// computation gets the stay unchanged. The same text also goes into the request for a staying
// room.
QString plannedText(const room_charge::Stay &stay)
{
    return QString::number(stay.plannedDays >= 1 ? stay.plannedDays : 1);
}

} // namespace

QString notReleasedText(const QString &room)
{
    return QStringLiteral("房间[%1]请先客房中心确认退房后再退房!").arg(room);
}

QString paymentText(std::optional<int> payment)
{
    // A missing payment becomes 0, which no case handles, so it ends in the same text as an
    // unknown number.
    switch (payment.value_or(0)) {
    case 1:
        return QStringLiteral("现金付费");
    case 2:
        return QStringLiteral("签单付费");
    case 3:
        return QStringLiteral("支票付费");
    case 4:
        return QStringLiteral("银行卡付费");
    default:
        return QStringLiteral("未知方式");
    }
}

GuestPanel guestPanel(const check_out_data::GuestAccount &a)
{
    GuestPanel p;
    p.name = a.name;
    p.sex = a.sex == 0 ? QStringLiteral("女") : QStringLiteral("男");
    p.nativePlace = a.nativePlace;
    p.ethnicGroup = a.ethnicGroup;
    p.idType = a.idType;
    p.idNumber = a.idNumber;
    p.companions = QString::number(a.companions);
    p.payment = paymentText(a.payment);
    // An empty optional never equals 2, so a guest without a payment way has no signer shown. The
    // signer's name is copied only in this case and stays empty otherwise, even if the account
    // holds one.
    p.signerShown = a.payment == 2;
    if (p.signerShown)
        p.signer = a.signer;
    p.registered = a.registered.isValid() ? a.registered.toString(kTimeFormat) : QString();
    p.deposit = a.deposit.toPlain();
    p.guestType = a.guestType;
    return p;
}

room_charge::Count daysCharged(const QString &text)
{
    bool number = false;
    const double days = text::trimSpaces(text).toDouble(&number);
    if (!number || !std::isfinite(days) || std::abs(days) > 1e9)
        return room_charge::Count{};
    // A half day stays a half; any other fraction goes.
    const double halves = 2 * days;
    // Count is built from half units here: "1.5" gives 3 halves and is kept exactly, and "2" gives
    // 4. "2.7" gives 5.4, which is not whole, so it goes on to the line below and becomes 2 whole
    // days.
    if (halves == std::trunc(halves))
        return room_charge::Count{qint64(halves)};
    return room_charge::Count::whole(qint64(std::trunc(days)));
}

Form::Form(Language language, bool mayChangePrices)
    : m_edition(check_out_form::edition(language)), m_mayChangePrices(mayChangePrices)
{
    // Needs m_edition, which the initialiser list has already bound, for the text of the cleared
    // edits.
    clearPanel();
}

// --- the guest -----------------------------------------------------------------------------------

void Form::loadGuest(const QString &number, const QString &name)
{
    // Remembered to tell a reload from a change of guest: reloading the same guest keeps the cards
    // and ticks, another guest clears them. After forgetGuest this is empty, so choosing even the
    // same guest again clears them.
    const QString previous = m_guest;
    // Everything belonging to the former guest goes before anything is read, so a failed read
    // cannot leave his rooms beside the new name. m_auditLocked and m_mode are left alone on
    // purpose of their scope: they last as long as the window.
    m_roomName.clear();
    m_shown.reset();
    m_kept.clear();
    clearPanel();
    m_guestPanel.reset();
    m_staying.clear();
    m_leaving.clear();
    m_stayingSelected = m_leavingSelected = -1;
    m_right = m_left = false;

    // One of the two alone is not enough; the guest held so far is then loaded again.
    if (!number.isEmpty() && !name.isEmpty()) {
        m_guest = number;
        m_guestName = name;
    }
    // A card typed for one guest is never booked for the next.
    if (m_guest != previous || m_guest.isEmpty())
        clearCards();
    if (m_guest.isEmpty() || m_guestName.isEmpty())
        return;

    const check_out_data::GuestRead read = check_out_data::readGuest(db::sqlca(), m_guest, m_guestName);
    if (!read.account) {
        say(kErrorTitle, kGuestUnreadable + QLatin1Char('\n') + read.databaseText);
        m_confirmShown = false;
        return;
    }
    // Brings the button back after an earlier guest whose reading failed.
    m_confirmShown = true;
    m_guestPanel = check_out_form::guestPanel(*read.account);
    const QString card = read.account->oneCard;
    // The guest's own discount card is ticked for him, only while one-card accounts are in use.
    if (tavrinel().g_ykt != 0 && !card.isEmpty()
        && check_out_data::cardKind(db::sqlhy(), card) == check_out_data::kDiscountCard) {
        // Sets the tick and the number but not m_oneCardEnabled. The card thus goes into the
        // request, while Enter in its field has an effect only once tickOneCard(true) has enabled
        // it.
        m_oneCardTicked = true;
        m_oneCard = card;
    }

    const check_out_data::RoomsRead rooms = check_out_data::readRooms(db::sqlca(), m_guest);
    m_staying = rooms.rooms;
    if (!rooms.ok) {
        say(kErrorTitle, kRoomsUnreadable + QLatin1Char('\n') + rooms.databaseText);
        m_confirmShown = false;
        return;
    }
    // With no rooms, -1 shows an empty panel, because m_roomName was cleared above.
    selectStaying(m_staying.isEmpty() ? -1 : 0);
}

// The lists and both panels stay as they are. The empty number is what makes request() return
// nothing and computeShownRoom show no room.
void Form::forgetGuest()
{
    m_guest.clear();
    m_guestName.clear();
    m_roomName.clear();
}

void Form::clearCards()
{
    m_memberTicked = m_memberEnabled = false;
    m_memberCard.clear();
    m_oneCardTicked = m_oneCardEnabled = false;
    m_oneCard.clear();
}

// --- the lists -----------------------------------------------------------------------------------

std::optional<KeptRoom> Form::keptRoom(const QString &room) const
{
    // Returns a copy; a change reaches the list only through keep(). Names are compared exactly,
    // so callers pass them trimmed, as they were stored.
    for (const KeptRoom &kept : m_kept) {
        if (kept.room == room)
            return kept;
    }
    return std::nullopt;
}

// An index out of range counts as no selection. The empty name then passed to showRoom does not
// clear the room: the one shown before is computed again, now as a staying room.
void Form::selectStaying(int index)
{
    m_stayingSelected = index >= 0 && index < m_staying.size() ? index : -1;
    showRoom(m_stayingSelected < 0 ? QString() : text::trimSpaces(m_staying[m_stayingSelected]), false);
    m_right = !m_staying.isEmpty();
}

// The room is computed afresh first, and then only em_2 and em_3 are overwritten with the kept
// values. The charge in st_49 therefore still shows the computed figure beside a typed or
// discounted amount.
void Form::selectLeaving(int index)
{
    m_leavingSelected = index >= 0 && index < m_leaving.size() ? index : -1;
    showRoom(m_leavingSelected < 0 ? QString() : text::trimSpaces(m_leaving[m_leavingSelected]), true);
    m_left = !m_leaving.isEmpty();
    if (!m_left || !m_shown)
        return;
    // A leaving room shows what is kept for it, an amount typed or discounted included.
    if (const std::optional<KeptRoom> kept = keptRoom(m_roomName)) {
        m_panel.daysCharged = kept->days.toText();
        m_panel.amount = kept->amount.toPlain();
    }
}

bool Form::released(const QString &room)
{
    return check_out_data::checkOutAllowed(db::sqlca(), m_guest, room);
}

void Form::lockIfAudited(const QString &room)
{
    if (check_out_data::passedNightAudit(db::sqlca(), m_guest, room))
        m_auditLocked = true;
}

// Describes the room now shown, so showRoom must have run for it just before. The undiscounted
// amount starts equal to the amount and parts from it only when a discount is applied.
KeptRoom Form::computedKept() const
{
    KeptRoom kept;
    kept.room = m_roomName;
    kept.type = m_panel.type;
    if (m_shown && !m_shown->result.stopped) {
        kept.days = m_shown->result.count;
        kept.amount = m_shown->result.charge;
    }
    kept.undiscounted = kept.amount;
    return kept;
}

bool Form::appendLeaving(const QString &room)
{
    m_leaving.append(room);
    m_leavingSelected = int(m_leaving.size()) - 1;
    // A room whose charge cannot be computed (an hourly stay in a room without an hourly scheme)
    // never leaves for nothing: it stays until the room is set up.
    if (!showRoom(room, true) || !m_shown || m_shown->result.stopped) {
        // Taking the entry back selects the first leaving room, not the one selected before, and
        // does not show it; the panel stays with the refused room.
        m_leaving.removeLast();
        m_leavingSelected = m_leaving.isEmpty() ? -1 : 0;
        return false;
    }
    m_left = true;
    keep(computedKept());
    return true;
}

void Form::moveRight()
{
    if (m_stayingSelected < 0)
        return;
    const QString room = text::trimSpaces(m_staying[m_stayingSelected]);
    if (room.isEmpty())
        return;
    // Housekeeping's release is asked for only when the setting demands it, and before the room is
    // computed or listed, so a refusal leaves both lists unchanged.
    if (settings_rows::checkOutNeedsConfirmation(db::sqlca()) && !released(room)) {
        say(kNoticeTitle, notReleasedText(room));
        return;
    }
    lockIfAudited(room);
    if (!appendLeaving(room))
        return;
    m_staying.removeAt(m_stayingSelected);
    m_right = !m_staying.isEmpty();
    // Selects the next room without showing it. The panel stays on the room just moved, which
    // counts as leaving, so its amount can be edited at once.
    m_stayingSelected = m_staying.isEmpty() ? -1 : 0;
}

// Stops at the first room that cannot go, and the rooms before it stay moved. With 301, 302 and
// 303 staying and 302 not released, 301 leaves while 302 and 303 remain.
void Form::moveAllRight()
{
    const bool needsRelease = settings_rows::checkOutNeedsConfirmation(db::sqlca());
    QStringList moved;
    for (const QString &item : std::as_const(m_staying)) {
        const QString room = text::trimSpaces(item);
        if (needsRelease && !released(room)) {
            say(kNoticeTitle, notReleasedText(room));
            break;
        }
        if (needsRelease || m_edition.moveAllReadsAuditAlways)
            lockIfAudited(room);
        if (!appendLeaving(room))
            break;
        // Collected first and removed after the loop, because m_staying must not change while it
        // is being walked. The untrimmed item is stored so that removeOne finds it.
        moved.append(item);
    }
    for (const QString &item : std::as_const(moved))
        m_staying.removeOne(item);
    m_right = !m_staying.isEmpty();
    m_stayingSelected = m_staying.isEmpty() ? -1 : 0;
}

void Form::moveLeft()
{
    if (m_leavingSelected < 0)
        return;
    const QString room = text::trimSpaces(m_leaving[m_leavingSelected]);
    if (room.isEmpty())
        return;
    m_staying.append(room);
    m_leaving.removeAt(m_leavingSelected);
    // Drops typed and discounted values, so a room moved right again starts from a newly computed
    // charge.
    m_kept.removeIf([&room](const KeptRoom &kept) { return kept.room == room; });
    m_left = !m_leaving.isEmpty();
    m_leavingSelected = m_leaving.isEmpty() ? -1 : 0;
    // The room was appended, so it is shown from the end of the list and not from its former
    // place. This call also sets m_right again.
    selectStaying(int(m_staying.size()) - 1);
}

void Form::moveAllLeft()
{
    // Noted before the list is cleared. With nothing to move, the selection and the panel stay as
    // they were.
    const bool any = !m_leaving.isEmpty();
    for (const QString &item : std::as_const(m_leaving))
        m_staying.append(text::trimSpaces(item));
    m_leaving.clear();
    m_kept.clear();
    m_left = false;
    m_leavingSelected = -1;
    if (any)
        selectStaying(int(m_staying.size()) - 1);
}

// Holds one entry per room. Replacing in place keeps the order in which the rooms were chosen,
// which is also their order in the request.
void Form::keep(const KeptRoom &room)
{
    for (KeptRoom &kept : m_kept) {
        if (kept.room == room.room) {
            kept = room;
            return;
        }
    }
    m_kept.append(room);
}

// --- the room shown ------------------------------------------------------------------------------

void Form::clearPanel()
{
    m_panel = RoomPanel{};
    m_panel.daysStayed = m_panel.daysCharged = m_panel.amount = m_edition.clearedEdit;
}

// Reads the stay, the settings and the clock anew each time, so showing a room again later can
// give a different charge. Notices from the settings are queued before those from the computation.
std::optional<ShownRoom> Form::compute(const QString &room, QString &failure)
{
    const check_out_data::RoomRead read = check_out_data::readRoom(db::sqlca(), m_guest, room);
    if (!read.data) {
        failure = read.databaseText;
        return std::nullopt;
    }
    QList<room_charge::Notice> notices;
    room_charge::Inputs in;
    in.stay = read.data->stay;
    in.settings = room_charge::readSettings(&notices);
    in.hourly = read.data->hourly;
    in.g_gff = tavrinel().g_gff;
    in.posted = read.data->posted;
    in.now = f_getdate();
    in.exactTimes = m_edition.exactTimes;
    ShownRoom shown{*read.data, room_charge::compute(in), false};
    for (const room_charge::Notice &notice : notices + shown.result.notices)
        say(notice.title, notice.text);
    return shown;
}

bool Form::showRoom(const QString &room, bool leaving)
{
    // An empty name keeps the former room, whereas the leaving flag below is taken over in either
    // case.
    if (!room.isEmpty())
        m_roomName = room;
    m_shownLeaving = leaving;
    computeShownRoom();
    // The flag is not reset once a read has failed, so each later call returns false as well. True
    // does not promise a room on the panel: without a guest or a room name nothing is computed,
    // which is why appendLeaving also tests m_shown.
    return !m_closeRequested;
}

// Works on m_roomName and m_shownLeaving as showRoom left them. It fills the edits with computed
// values and does not look at m_kept; selectLeaving puts the kept ones back afterwards.
void Form::computeShownRoom()
{
    clearPanel();
    m_shown.reset();
    if (m_roomName.isEmpty() || m_guest.isEmpty() || m_guestName.isEmpty())
        return;
    QString failure;
    std::optional<ShownRoom> shown = compute(m_roomName, failure);
    if (!shown) {
        say(kErrorTitle, kRoomUnreadable + QLatin1Char('\n') + failure);
        m_confirmShown = false;
        m_closeRequested = true;
        return;
    }
    shown->leaving = m_shownLeaving;
    m_shown = shown;
    fillPanel(*m_shown);
}

void Form::fillPanel(const ShownRoom &shown)
{
    const check_out_data::RoomData &d = shown.data;
    const room_charge::Result &r = shown.result;
    m_panel.room = text::trimSpaces(d.room);
    m_panel.type = text::trimSpaces(d.type);
    m_panel.floor = text::trimSpaces(d.floor);
    m_mode = r.mode;
    m_panel.unitPrice = r.unitPrice ? r.unitPrice->toPlain() : QString();
    m_panel.planned = plannedText(d.stay);
    m_panel.discount = QString::number(d.discount) + QLatin1Char('%');
    m_panel.plannedPrice = d.stay.price.toPlain();
    // A stopped computation has no usable count or charge. The fields above are filled all the
    // same, the mode included, and the rest stays as clearPanel left it.
    if (r.stopped)
        return;
    m_panel.stayed = r.count.toText();
    m_panel.checkIn = d.stay.checkIn.isValid() ? d.stay.checkIn.toString(kTimeFormat) : QString();
    m_panel.charge = r.charge.toPlain();
    m_panel.remark = d.remark;
    // Both start with the computed count; em_2 is the one the operator may change.
    m_panel.daysStayed = m_panel.daysCharged = r.count.toText();
    m_panel.amount = m_panel.charge;
}

bool Form::mayEdit() const
{
    return m_mayChangePrices && !m_auditLocked;
}

// Changes the panel only. The text reaches the kept room with the next amount edit or discount,
// and selecting another room before that loses it.
void Form::typeDays(const QString &text)
{
    if (mayEdit())
        m_panel.daysCharged = text;
}

bool Form::shownIsKept() const
{
    return m_shown && m_shownLeaving && keptRoom(m_roomName).has_value();
}

bool Form::editAmount(const QString &text)
{
    if (!mayEdit())
        return false;
    const QString trimmed = text::trimSpaces(text);
    QString refusal;
    // An emptied field means an amount of 0 and is accepted; only unreadable or negative input is
    // refused.
    const std::optional<Money> amount = trimmed.isEmpty() ? Money() : Money::entered(trimmed, &refusal);
    if (!amount || amount->isNegative()) {
        say(kNoticeTitle, refusal.isEmpty() ? kAmountNegative : refusal);
        return false;
    }
    // For a staying room the tidied amount is shown but not stored, hence the false that follows.
    m_panel.amount = amount->toPlain();
    if (!shownIsKept())
        return false;
    KeptRoom kept = *keptRoom(m_roomName);
    kept.days = daysCharged(m_panel.daysCharged);
    // A typed amount also becomes the base for discounts. If 200 was computed and 150 typed, a
    // later card rate applies to 150.
    kept.amount = kept.undiscounted = *amount;
    keep(kept);
    return true;
}

// --- the discounts -------------------------------------------------------------------------------

void Form::tickMember(bool ticked)
{
    // Unticking keeps the card number in its field; request() passes a number on only while its
    // box is ticked.
    m_memberTicked = m_memberEnabled = ticked;
}

void Form::tickOneCard(bool ticked)
{
    m_oneCardTicked = m_oneCardEnabled = ticked;
    if (ticked)
        m_memberTicked = m_memberEnabled = false;
}

void Form::typeMemberCard(const QString &card)
{
    m_memberCard = card;
}

void Form::typeOneCard(const QString &card)
{
    m_oneCard = card;
}

void Form::applyMemberDiscount()
{
    // Tests the enabled field, not the tick. A percentage of 85 becomes the rate 85/100, and a
    // card without one leaves the amount alone.
    if (!m_memberEnabled)
        return;
    // The member's level is read where the check-out books the member's spend (u_hyb, main database).
    if (const std::optional<int> percent = members::cardDiscount(db::sqlca(), m_memberCard))
        applyDiscount(check_out_data::Rate{*percent, 100});
}

void Form::applyOneCardDiscount()
{
    if (!m_oneCardEnabled)
        return;
    // The number as typed: a blank before or after it finds no card here (the commit trims it).
    if (const auto rate = check_out_data::oneCardRate(db::sqlhy(), m_oneCard))
        applyDiscount(*rate);
}

void Form::applyDiscount(const check_out_data::Rate &rate)
{
    if (!m_shown || m_shown->result.stopped)
        return;
    // The rate applies to the amount before any discount, so a second Enter changes nothing.
    const std::optional<KeptRoom> kept = shownIsKept() ? keptRoom(m_roomName) : std::nullopt;
    // For a kept charge of 200 and a rate of 80/100, the amount becomes 160 while undiscounted
    // stays 200. Another card then starts from 200 again, so rates replace each other and do not
    // add up.
    const Money before = kept ? kept->undiscounted : m_shown->result.charge;
    const Money amount = rate.of(before);
    m_panel.amount = amount.toPlain();
    // For a staying room the discount is only displayed; moving the room to the leaving list
    // computes it afresh.
    if (!kept)
        return;
    KeptRoom discounted = *kept;
    discounted.days = daysCharged(m_panel.daysCharged);
    discounted.amount = amount;
    keep(discounted);
}

// --- confirming and leaving ----------------------------------------------------------------------

std::optional<check_out::Request> Form::request()
{
    // All conditions are tested before the loop below, which changes the selection and the panel.
    if (m_guest.isEmpty() || m_leaving.isEmpty() || !m_guestPanel || m_guestPanel->name.isEmpty()
        || m_panel.room.isEmpty() || m_panel.planned.isEmpty())
        return std::nullopt;
    check_out::Request r;
    r.language = m_edition.language;
    r.guest = m_guest;
    r.guestName = m_guestPanel->name;
    for (const KeptRoom &kept : std::as_const(m_kept))
        r.leaving.append({kept.room, kept.type, kept.days, kept.amount});
    // Each selectStaying call refills m_panel, so the type and the times must be read before the
    // next turn. It leaves m_staying itself unchanged, which keeps the index valid.
    for (int i = 0; i < m_staying.size(); ++i) {
        selectStaying(i);
        // A stay gone meanwhile closes the window.
        if (m_closeRequested)
            return std::nullopt;
        const QString room = text::trimSpaces(m_staying[i]);
        if (room.isEmpty()) {
            r.complete = false;
            break;
        }
        // As the panel shows them: st_40, st_44 and st_46.
        r.staying.append({room, m_panel.type, m_panel.planned, m_panel.stayed});
    }
    if (m_memberTicked)
        r.memberCard = text::trimSpaces(m_memberCard);
    if (m_oneCardTicked)
        r.oneCard = text::trimSpaces(m_oneCard);
    return r;
}

std::optional<Settlement> Form::settlementOnClose(bool leaveToPay) const
{
    if (!m_committed || !leaveToPay)
        return std::nullopt;
    // Both lists must be empty: a guest with a room still staying, or one picked to leave but not
    // yet checked out, does not go on to the settlement.
    if (!m_guestPanel || m_guestPanel->name.isEmpty() || !m_staying.isEmpty() || !m_leaving.isEmpty())
        return std::nullopt;
    // A merged bill takes the guest's place, and its number fills both the first and the last
    // field. Otherwise the guest himself is settled with an empty bill number.
    if (const auto bill = check_out_data::mergedBillOf(db::sqlca(), m_guest))
        return Settlement{bill->number, bill->name, bill->number};
    return Settlement{m_guest, m_guestName, QString()};
}

// --- messages ------------------------------------------------------------------------------------

void Form::say(const QString &title, const QString &text)
{
    m_messages.append({title, text});
}

QList<Prompt> Form::takeMessages()
{
    QList<Prompt> messages;
    // Swapping with an empty list clears the queue in the same step, so each message is handed out
    // once.
    messages.swap(m_messages);
    return messages;
}

} // namespace check_out_form
