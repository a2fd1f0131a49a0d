/*
 * Makes the decisions of the reservation form from plain field texts, without touching a widget. A
 * room goes through planAdd, which yields a basket entry or a refusal, then through
 * AddedLines::add, which records it for one guest; completionOf finally packs the recorded lines
 * into a Completion. In between, keepPresent brings the record into line with the basket as read.
 * What differs by language sits in two Edition values, looked up by edition.
 */
#include "frontdesk/reservations/reserve_form.h"

#include "frontdesk/boards/names.h"
#include "frontdesk/guest_finder/names.h"
#include "frontdesk/reservations/names.h"
#include "hotel/pending_windows.h"
#include "hotel/room_prices.h"
#include "platform/text.h"

#include <algorithm>

namespace reserve_form {

namespace {

// What both editions show alike: the run-time texts stay Chinese in the English window too.
TextTable sharedCaptions()
{
    // None of these controls appears in the tables of chinese() or english(), so joining the
    // tables never gives a control two captions.
    return {
        {QStringLiteral("mle_4"), QStringLiteral("注：客人预定只能包房和按天记价。")},
        {QStringLiteral("cb_8"), QStringLiteral("opend")},
        {QStringLiteral("cb_10"), QStringLiteral("price")},
        {QStringLiteral("cb_11"), QStringLiteral("none")},
    };
}

Edition chinese()
{
    Edition e;
    e.language = Language::Chinese;
    e.windowName = names::w_trans_reserve;
    e.finder = names::w_select_user;
    e.title = QStringLiteral("客人预定");
    e.guestBoxCaption = QStringLiteral("客人资料");
    e.questionTitle = QStringLiteral("确定是否加入");
    // The names are plain char arrays, hence the conversion for the QStringList. english() sets no
    // boards and keeps the empty list.
    e.boards = {QString::fromLatin1(names::w_search_room_info), QString::fromLatin1(names::w_room_info)};
    e.tellsEmptyBasket = true;
    e.captions = sharedCaptions() + TextTable{
        {QStringLiteral("gb_1"), QStringLiteral("客人信息")},
        {QStringLiteral("st_1"), QStringLiteral("客人编号")},
        {QStringLiteral("st_2"), QStringLiteral("姓名")},
        {QStringLiteral("st_7"), QStringLiteral("证件类型")},
        {QStringLiteral("st_6"), QStringLiteral("证件号码")},
        {QStringLiteral("st_4"), QStringLiteral("入住类型")},
        {QStringLiteral("st_5"), QStringLiteral("付费方式")},
        {QStringLiteral("st_14"), QStringLiteral("签单部门")},
        {QStringLiteral("st_3"), QStringLiteral("签单人")},
        {QStringLiteral("cb_7"), QStringLiteral("选择客人")},
        {QStringLiteral("st_8"), QStringLiteral("客房规格")},
        {QStringLiteral("st_9"), QStringLiteral("标准价")},
        {QStringLiteral("st_15"), QStringLiteral("房间号")},
        {QStringLiteral("st_19"), QStringLiteral("空闲床位数")},
        {QStringLiteral("st_20"), QStringLiteral("停留日期")},
        {QStringLiteral("st_16"), QStringLiteral("到")},
        {QStringLiteral("st_10"), QStringLiteral("天数")},
        {QStringLiteral("st_11"), QStringLiteral("打折")},
        {QStringLiteral("st_17"), QStringLiteral("预定人")},
        {QStringLiteral("st_18"), QStringLiteral("联系电话")},
        {QStringLiteral("st_12"), QStringLiteral("应付款额")},
        {QStringLiteral("st_13"), QStringLiteral("预价款额")},
        {QStringLiteral("cb_1"), QStringLiteral("添  加")},
        {QStringLiteral("cb_2"), QStringLiteral("全部取消")},
        {QStringLiteral("mle_2"), entry_fields::kNoteHint},
        {QStringLiteral("cb_3"), QStringLiteral("删除(&D)")},
        {QStringLiteral("cb_5"), QStringLiteral("完成(&S)")},
        {QStringLiteral("cb_6"), QStringLiteral("关  闭(&Q)")},
        {QStringLiteral("cb_9"), QStringLiteral("是否有客人")},
    };
    // The headings are keyed by column name, not by position, so the keys must be the same in both
    // editions while the texts differ.
    e.freeRoomObject = QStringLiteral("dw_trans_yd");
    e.freeRoomHeadings = {{QStringLiteral("room"), QStringLiteral("房间")},
                          {QStringLiteral("type"), QStringLiteral("规格")},
                          {QStringLiteral("bed"), QStringLiteral("床位数")}};
    e.basketObject = QStringLiteral("dw_trans_stay2");
    e.basketHeadings = {
        {QStringLiteral("room"), QStringLiteral("房间")},       {QStringLiteral("type"), QStringLiteral("规格")},
        {QStringLiteral("yudate"), QStringLiteral("预住天数")}, {QStringLiteral("jjfs"), QStringLiteral("记价方式")},
        {QStringLiteral("qws"), QStringLiteral("使用床位数")},  {QStringLiteral("yuprice"), QStringLiteral("预价")},
        {QStringLiteral("zhe"), QStringLiteral("折扣")},        {QStringLiteral("text"), QStringLiteral("说明")}};
    return e;
}

Edition english()
{
    Edition e;
    e.language = Language::English;
    e.windowName = names::w_trans_reserve_e;
    e.finder = names::w_select_user_e;
    e.title = QStringLiteral("Room reservation");
    e.guestBoxCaption = QStringLiteral("Guest info");
    e.questionTitle = QStringLiteral("inquiry");
    // sharedCaptions still supplies a text for mle_4; only this entry keeps the Chinese remark out
    // of the English window.
    e.hiddenAtOpen = {QStringLiteral("mle_4")};
    e.tellsEmptyBasket = false;
    e.roomListTabStop = false;
    e.kitTypeSize = 9;
    e.captions = sharedCaptions() + TextTable{
        {QStringLiteral("gb_1"), QStringLiteral("Guest info")},
        {QStringLiteral("st_1"), QStringLiteral("account no")},
        {QStringLiteral("st_2"), QStringLiteral("name")},
        {QStringLiteral("st_7"), QStringLiteral("Credential type")},
        {QStringLiteral("st_6"), QStringLiteral("Credential no")},
        {QStringLiteral("st_4"), QStringLiteral("guest type")},
        {QStringLiteral("st_5"), QStringLiteral("payment way")},
        {QStringLiteral("st_14"), QStringLiteral("Signed customer")},
        {QStringLiteral("st_3"), QStringLiteral("Signed man")},
        {QStringLiteral("cb_7"), QStringLiteral("Choose guest")},
        {QStringLiteral("st_8"), QStringLiteral("room type")},
        {QStringLiteral("st_9"), QStringLiteral("standard price")},
        {QStringLiteral("st_15"), QStringLiteral("room no")},
        {QStringLiteral("st_19"), QStringLiteral("vacant bed")},
        {QStringLiteral("st_20"), QStringLiteral("date of stay ")},
        {QStringLiteral("st_16"), QStringLiteral("to")},
        {QStringLiteral("st_10"), QStringLiteral("days")},
        {QStringLiteral("st_11"), QStringLiteral("Discount")},
        {QStringLiteral("st_17"), QStringLiteral("booker")},
        {QStringLiteral("st_18"), QStringLiteral("telephone ")},
        {QStringLiteral("st_12"), QStringLiteral("payable account")},
        {QStringLiteral("st_13"), QStringLiteral("destine price")},
        {QStringLiteral("cb_1"), QStringLiteral("Add")},
        {QStringLiteral("cb_2"), QStringLiteral("Cancel")},
        {QStringLiteral("mle_2"), QStringLiteral("note")},
        {QStringLiteral("cb_3"), QStringLiteral("Delete(&D)")},
        {QStringLiteral("cb_5"), QStringLiteral("Complete(&S)")},
        {QStringLiteral("cb_6"), QStringLiteral("Exit(&Q)")},
        {QStringLiteral("cb_9"), QStringLiteral("guest")},
    };
    e.freeRoomObject = QStringLiteral("dw_trans_yd_e");
    e.freeRoomHeadings = {{QStringLiteral("room"), QStringLiteral("room no")},
                          {QStringLiteral("type"), QStringLiteral("room type")},
                          {QStringLiteral("bed"), QStringLiteral("beds")}};
    e.basketObject = QStringLiteral("dw_trans_stay2_e");
    e.basketHeadings = {{QStringLiteral("room"), QStringLiteral("room no")},
                        {QStringLiteral("type"), QStringLiteral("room type")},
                        {QStringLiteral("yudate"), QStringLiteral("days to stay")},
                        {QStringLiteral("jjfs"), QStringLiteral(" price way")},
                        {QStringLiteral("qws"), QStringLiteral(" beds")},
                        {QStringLiteral("yuprice"), QStringLiteral("destine price")},
                        {QStringLiteral("zhe"), QStringLiteral("Discount")},
                        {QStringLiteral("text"), QStringLiteral("note")}};
    return e;
}

// Compares a recorded line with a room and type as they come from a field or a basket row. Only
// the arguments are trimmed, because AddedLines::add already stores both parts trimmed: a line
// "301" matches " 301 ". The same room with another type is a different line.
bool sameLine(const reservations::BasketLine &line, const QString &room, const QString &type)
{
    return line.room == text::trimSpaces(room) && line.type == text::trimSpaces(type);
}

} // namespace

QString Edition::caption(const QString &control) const
{
    // Takes the control's own name as key, such as "cb_5", which gives "完成(&S)" in one edition and
    // "Complete(&S)" in the other.
    return ui::textOf(captions, control);
}

QString Edition::heading(const TextTable &headings, const QString &column) const
{
    return ui::textOf(headings, column);
}

const Edition &edition(Language language)
{
    // Both editions are built on the first call, whichever language is asked for, and live until
    // the program ends, so callers may keep the reference.
    static const Edition chineseEdition = chinese();
    static const Edition englishEdition = english();
    return language == Language::Chinese ? chineseEdition : englishEdition;
}

QStringList discountItems()
{
    return room_prices::discountItems();
}

int discountOf(const QString &item)
{
    return room_prices::discountPercent(item).value_or(100);
}

int daysOf(const QString &text)
{
    // Two steps: the text becomes a whole number, then chargedDays raises anything below one day
    // to 1. Both amountOf and planAdd go through here, so a room is priced and stored for the same
    // number of days.
    return room_prices::chargedDays(entry_fields::wholeNumber(text));
}

QString amountText(Money amount)
{
    return amount.toShortText();
}

// Proposes an amount from the standard price; planAdd does not call it but takes the amount field
// as it stands. For example, 33.50 a day for 1 day at 95 percent is 31.825, which becomes 31.83.
Money amountOf(const AmountFields &fields)
{
    room_prices::PriceInputs inputs;
    inputs.price = entry_fields::amountOf(fields.standardPrice).value_or(Money());
    inputs.days = daysOf(fields.days);
    inputs.percent = discountOf(fields.discount);
    return room_prices::quote(inputs).amountDue;
}

// The checks run in order and the first that fails sets the refusal and leaves the entry empty, so
// a result holds either an entry or a refusal, never both.
AddPlan planAdd(const AddFields &fields)
{
    AddPlan plan;
    const QString room = text::trimSpaces(fields.room);
    // The price only has to be filled in here; whether it reads as an amount is not tested.
    if (room.isEmpty() || text::trimSpaces(fields.standardPrice).isEmpty()) {
        plan.refusal = entry_fields::kChooseRoom;
        return plan;
    }
    const int days = daysOf(fields.days);
    // A text that is not an amount counts as 0; one below 0 would make the room's charge at
    // check-out below 0.
    const Money amount = entry_fields::amountOf(fields.amount).value_or(Money());
    // Zero passes, so a room can be reserved free of charge.
    if (amount.isNegative()) {
        plan.refusal = kBadAmount;
        return plan;
    }
    // noteOf comes before the length check, so the hint text is not measured as a note. A note of
    // exactly 200 passes and one of 201 is refused.
    const QString note = entry_fields::noteOf(fields.note);
    if (note.size() > kNoteLength) {
        plan.refusal = kNoteTooLong;
        return plan;
    }
    basket::Entry entry;
    entry.room = room;
    entry.type = text::trimSpaces(fields.type);
    entry.days = days;
    entry.price = amount;
    entry.discount = discountOf(fields.discount);
    entry.note = note;
    // A negative bed count becomes 0, so "-2" is stored as 0 beds.
    entry.beds = std::max(entry_fields::wholeNumber(fields.freeBeds), 0);
    entry.pricing = QStringLiteral("1");  // reservations are priced by the day
    entry.guest = text::trimSpaces(fields.guest);
    plan.entry = entry;
    return plan;
}

Money AddedLines::total() const
{
    // Starts from zero, which is also the total without lines; 840 and 189.05 give 1029.05.
    Money sum;
    for (const reservations::BasketLine &line : m_lines)
        sum += line.amount;
    return sum;
}

bool AddedLines::contains(const QString &room, const QString &type) const
{
    return std::any_of(m_lines.cbegin(), m_lines.cend(),
                       [&](const reservations::BasketLine &line) { return sameLine(line, room, type); });
}

bool AddedLines::heldForAnother(const QString &guest) const
{
    // The empty test matters because clear leaves m_guest as it was: after clearing, the old
    // number must not block the next guest.
    return !m_lines.isEmpty() && m_guest != text::trimSpaces(guest);
}

bool AddedLines::add(const QString &guest, const basket::Entry &entry)
{
    // Has to come before m_guest is overwritten, or the lines already held would pass to the new
    // guest.
    if (heldForAnother(guest))
        return false;
    m_guest = text::trimSpaces(guest);
    // Adding the same room and type again replaces the earlier line, so total counts it once. The
    // new line goes to the end: with 301 and 302 held, adding 301 again gives 302, 301.
    forget(entry.room, entry.type);
    reservations::BasketLine line;
    line.room = text::trimSpaces(entry.room);
    line.type = text::trimSpaces(entry.type);
    line.days = entry.days;
    line.amount = entry.price;
    line.discount = entry.discount;
    line.note = entry.note;
    m_lines.append(line);
    return true;
}

void AddedLines::forget(const QString &room, const QString &type)
{
    // Without a matching line nothing changes, which lets add call this for a room that is new.
    m_lines.removeIf([&](const reservations::BasketLine &line) { return sameLine(line, room, type); });
}

void AddedLines::clear()
{
    m_lines.clear();
}

// Walks the recorded lines and not the basket, which keeps the order of adding and leaves out rows
// this window did not add. An empty basket drops every line, so the argument must come from a read
// that succeeded.
QList<basket::Entry> AddedLines::keepPresent(const QList<basket::Entry> &basket)
{
    QList<basket::Entry> shown;
    QList<reservations::BasketLine> kept;
    for (const reservations::BasketLine &line : std::as_const(m_lines)) {
        const auto found = std::find_if(basket.cbegin(), basket.cend(), [&](const basket::Entry &entry) {
            return sameLine(line, entry.room, entry.type);
        });
        if (found == basket.cend())
            continue;
        // The basket's values win over the recorded ones: a line recorded with 3 days whose row
        // now says 2 goes on with 2, and total follows the new price. Room and type stay as
        // recorded, since the match was made on them.
        reservations::BasketLine present = line;
        present.days = found->days;
        present.amount = found->price;
        present.discount = found->discount;
        present.note = found->note;
        kept.append(present);
        shown.append(*found);
    }
    // Replaced only after the loop, which still iterates over the old list.
    m_lines = kept;
    return shown;
}

reservations::Completion completionOf(Language language, const CompletionFields &fields, const AddedLines &lines)
{
    reservations::Completion completion;
    completion.language = language;
    // The guest comes from the fields and not from lines.guest(), so the caller has to rule out
    // heldForAnother first; otherwise one guest's rooms would be completed under another's number.
    completion.guest = text::trimSpaces(fields.guest);
    completion.guestName = text::trimSpaces(fields.guestName);
    completion.booker = text::trimSpaces(fields.booker);
    completion.phone = text::trimSpaces(fields.phone);
    completion.arrival = fields.arrival;
    completion.departure = fields.departure;
    // The completion gets its own copy of the lines, so later changes to the AddedLines do not
    // reach it.
    completion.lines = lines.lines();
    return completion;
}

QString otherGuestsLinesText(const QString &heldGuest)
{
    // Takes no language, so the text is Chinese in both editions. The button it names, 全部取消, is
    // captioned "Cancel" in the English one.
    return QStringLiteral("本窗口中客人%1的预定房间未能移出，不能为当前客人添加或完成预定！\n请先点“全部取消”移出这些房间。")
        .arg(heldGuest);
}

} // namespace reserve_form
