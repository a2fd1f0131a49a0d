/*
 * Holds the decisions of the check-in window as plain functions from field texts to values, texts
 * and permissions. An Edition is a table of texts and switches, built once for the Chinese,
 * English and group windows; the group one starts as a copy of the Chinese. Around a basket row
 * the functions follow one another: inputsOf and priceTexts fill the price fields, planAdd turns
 * the fields into an entry, and refusalOfEntry judges the same fields before that entry is
 * written. The other functions word the totals and the confirmation and fill the voucher's
 * parameter. Apart from the editions, nothing is remembered between calls.
 */
#include "frontdesk/check_in/check_in_form.h"

#include "frontdesk/boards/names.h"
#include "frontdesk/check_in/names.h"
#include "frontdesk/guest_finder/names.h"
#include "frontdesk/vouchers/names.h"
#include "hotel/pending_windows.h"
#include "platform/text.h"
#include "settings/rooms/rooms_data.h"

#include <algorithm>

namespace check_in_form {

namespace {

using entry_fields::kChineseNoteText;
using entry_fields::kEnglishNoteText;

// Switches not set here keep the defaults of Edition, such as the hourly rule being on. group()
// starts from this table, so a change made here reaches the group window too unless it is
// overridden there.
Edition chinese()
{
    Edition e;
    e.language = Language::Chinese;
    e.windowName = names::w_trans_stay;
    e.finder = names::w_select_user;
    e.voucherWindow = names::w_list_dwprint;
    e.title = QStringLiteral("客房入住");
    e.guestBoxCaption = QStringLiteral("客人资料");
    e.boards = {QString::fromLatin1(names::w_search_room_info), QString::fromLatin1(names::w_room_info)};
    // The English edition leaves this and the next switch off; the group edition inherits both.
    e.policeReports = true;
    e.printsForm = true;
    // st_32 has no text in the table below, so showing it would also need a caption.
    e.hiddenAtOpen = {QStringLiteral("st_32")};
    // The keys are control names, which caption() looks up. A control listed twice would get its
    // first text.
    e.captions = {
        {QStringLiteral("st_1"), QStringLiteral("客人编号")},
        {QStringLiteral("st_2"), QStringLiteral("姓名")},
        {QStringLiteral("st_7"), QStringLiteral("证件类型")},
        {QStringLiteral("st_6"), QStringLiteral("证件号码")},
        {QStringLiteral("st_4"), QStringLiteral("入住类型")},
        {QStringLiteral("st_5"), QStringLiteral("付费方式")},
        {QStringLiteral("st_14"), QStringLiteral("签单部门")},
        {QStringLiteral("st_3"), QStringLiteral("签单人")},
        {QStringLiteral("st_8"), QStringLiteral("客房规格选择")},
        {QStringLiteral("st_9"), QStringLiteral("客房标准价")},
        {QStringLiteral("st_20"), QStringLiteral("计价方式")},
        {QStringLiteral("rb_1"), QStringLiteral("按天")},
        {QStringLiteral("rb_2"), QStringLiteral("按小时")},
        {QStringLiteral("st_10"), QStringLiteral("预住天数")},
        {QStringLiteral("st_11"), QStringLiteral("打折")},
        {QStringLiteral("cbx_2"), QStringLiteral("加床费")},
        {QStringLiteral("st_15"), QStringLiteral("房间名称")},
        {QStringLiteral("cbx_lz"), QStringLiteral("是否零租")},
        {QStringLiteral("st_19"), QStringLiteral("空闲床位数")},
        {QStringLiteral("st_12"), QStringLiteral("应付款额")},
        {QStringLiteral("st_13"), QStringLiteral("预价款额")},
        {QStringLiteral("cbx_bm"), QStringLiteral("是否保密")},
        {QStringLiteral("cb_1"), QStringLiteral("添加")},
        {QStringLiteral("cb_2"), QStringLiteral("全部取消")},
        {QStringLiteral("cb_3"), QStringLiteral("删除(&D)")},
        {QStringLiteral("cb_4"), QStringLiteral("合计(&T)")},
        {QStringLiteral("mle_2"), kChineseNoteText},
        {QStringLiteral("st_31"), QStringLiteral("加在订房时的单个说明,退房时系统会自动提醒")},
        {QStringLiteral("mle_4"),
         QStringLiteral("注：预价与押金是不同的,预价是客人的房价,押金则是收的预付款！预价款额/预住天数"
                        "等于该房的单价。结账时的房款是由该房的单价和实际入住天数计算结账。")},
        {QStringLiteral("st_16"), QStringLiteral("收取预付押金(共计)")},
        {QStringLiteral("st_18"), QStringLiteral("￥")},
        {QStringLiteral("st_17"), QStringLiteral("元")},
        {QStringLiteral("cbx_1"), QStringLiteral("银行卡")},
        {QStringLiteral("cb_5"), QStringLiteral("完成(&S)")},
        {QStringLiteral("cb_6"), QStringLiteral("关  闭(&Q)")},
        {QStringLiteral("cb_7"), QStringLiteral("选择客人")},
        {QStringLiteral("cb_8"), QStringLiteral("opend")},
        {QStringLiteral("cb_9"), QStringLiteral("是否有客人")},
        {QStringLiteral("cb_10"), QStringLiteral("price")},
        {QStringLiteral("cb_11"), QStringLiteral("none")},
    };
    e.freeRoomHeadings = {{QStringLiteral("room"), QStringLiteral("房间")},
                          {QStringLiteral("type"), QStringLiteral("规格")},
                          {QStringLiteral("bed"), QStringLiteral("床位数")}};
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
    e.windowName = names::w_trans_stay_e;
    e.finder = names::w_select_user_e;
    e.voucherWindow = names::w_list_dwprint_e;
    e.title = QStringLiteral("Check in");
    e.guestBoxCaption = QStringLiteral("Guest info");
    // An English guest whose stay type is null therefore cannot choose between day and hour;
    // controlsFor() reads this switch.
    e.nullStayTypeChoosesPricing = false;
    e.sortsFreeRooms = true;
    e.boards = {QString::fromLatin1(names::w_search_room_info_e), QString::fromLatin1(names::w_room_info_e)};
    // mle_4 and st_31 still have Chinese texts in the table below. Taking them off this list would
    // put those texts into the English window.
    e.hiddenAtOpen = {QStringLiteral("mle_4"), QStringLiteral("st_31"), QStringLiteral("st_18")};
    e.captions = {
        {QStringLiteral("st_1"), QStringLiteral("account no")},
        {QStringLiteral("st_2"), QStringLiteral("Name")},
        {QStringLiteral("st_7"), QStringLiteral("Credential type")},
        {QStringLiteral("st_6"), QStringLiteral("Credential number")},
        {QStringLiteral("st_4"), QStringLiteral("Guest type")},
        {QStringLiteral("st_5"), QStringLiteral("Payment way")},
        {QStringLiteral("st_14"), QStringLiteral("Signed customer")},
        {QStringLiteral("st_3"), QStringLiteral("Signed man")},
        {QStringLiteral("st_8"), QStringLiteral(" room type")},
        {QStringLiteral("st_9"), QStringLiteral("standard price")},
        {QStringLiteral("st_20"), QStringLiteral("Count price way")},
        {QStringLiteral("rb_1"), QStringLiteral("day")},
        {QStringLiteral("rb_2"), QStringLiteral("hour")},
        {QStringLiteral("st_10"), QStringLiteral("days  to stay")},
        {QStringLiteral("st_11"), QStringLiteral("Discount")},
        {QStringLiteral("cbx_2"), QStringLiteral("Rollaway bed price")},
        {QStringLiteral("st_15"), QStringLiteral("Room name")},
        {QStringLiteral("cbx_lz"), QStringLiteral("Whether according to bed")},
        {QStringLiteral("st_19"), QStringLiteral("vacant beds")},
        {QStringLiteral("st_12"), QStringLiteral("payable account")},
        {QStringLiteral("st_13"), QStringLiteral("destine price")},
        {QStringLiteral("cbx_bm"), QStringLiteral("Security")},
        {QStringLiteral("cb_1"), QStringLiteral("Add")},
        {QStringLiteral("cb_2"), QStringLiteral("Cancel")},
        {QStringLiteral("cb_3"), QStringLiteral("Delete(&D)")},
        {QStringLiteral("cb_4"), QStringLiteral("Sum total(&T)")},
        {QStringLiteral("mle_2"), kEnglishNoteText},
        {QStringLiteral("st_31"), QStringLiteral("加在订房时的单个说明,退房时系统会自动提醒")},
        {QStringLiteral("mle_4"),
         QStringLiteral("注：预价与押金是不同的,预价是客人的房价,押金则是收的预付款！预价款额/预住天数"
                        "等于该房的单价。结账时的房款是由该房的单价和实际入住天数计算结账。")},
        {QStringLiteral("st_32"), QStringLiteral("Notice：room rent=destine price/days  to stay")},
        {QStringLiteral("st_16"), QStringLiteral("Deposit (total)")},
        {QStringLiteral("st_18"), QStringLiteral("￥")},
        {QStringLiteral("st_17"), QStringLiteral("元")},
        {QStringLiteral("cbx_1"), QStringLiteral("Bankcard")},
        {QStringLiteral("cb_5"), QStringLiteral("Complete(&S)")},
        {QStringLiteral("cb_6"), QStringLiteral("Exit(&Q)")},
        {QStringLiteral("cb_7"), QStringLiteral("Choose guest")},
        {QStringLiteral("cb_8"), QStringLiteral("opend")},
        {QStringLiteral("cb_9"), QStringLiteral("guest")},
        {QStringLiteral("cb_10"), QStringLiteral("price")},
        {QStringLiteral("cb_11"), QStringLiteral("none")},
    };
    // The type and bed headings of the free rooms and the type and discount headings of the basket
    // end in a line break, as the English design has them.
    e.freeRoomHeadings = {{QStringLiteral("room"), QStringLiteral("Room")},
                          {QStringLiteral("type"), QStringLiteral("Specification\n")},
                          {QStringLiteral("bed"), QStringLiteral("Beds\n")}};
    e.basketHeadings = {{QStringLiteral("room"), QStringLiteral("room no")},
                        {QStringLiteral("type"), QStringLiteral("room type\n")},
                        {QStringLiteral("yudate"), QStringLiteral("days to stay")},
                        {QStringLiteral("jjfs"), QStringLiteral(" price way")},
                        {QStringLiteral("qws"), QStringLiteral(" beds")},
                        {QStringLiteral("yuprice"), QStringLiteral("destine price")},
                        {QStringLiteral("zhe"), QStringLiteral("Discount\n")},
                        {QStringLiteral("text"), QStringLiteral("note")}};
    return e;
}

Edition group()
{
    // A fresh copy, so the changes below do not touch the edition the single check-in uses.
    Edition e = chinese();
    e.windowName = names::w_trans_stay_tt;
    e.title = QStringLiteral("团体入住");
    e.finderSelector = 8;
    e.autoRoomChoice = names::w_zdxf;
    e.hourlyRule = false;
    // Goes together with hiding cbx_bm below: a window that does not ask sends no value for
    // `confidential`, rather than false.
    e.asksConfidential = false;
    e.confirmsCompletion = true;
    e.repricingResetsEntry = true;
    e.addChoosesTypeAgain = true;
    e.reservationDeparture = booking_overlap::Departure::Counted;
    e.addsPreselectedRoom = true;
    // Appends to the list taken from the Chinese edition, so st_32 stays hidden as well; an
    // assignment would bring it back.
    e.hiddenAtOpen << QStringLiteral("cbx_2") << QStringLiteral("sle_jcf") << QStringLiteral("cbx_bm")
                   << QStringLiteral("st_31");
    // The group's own texts come first: a table gives the first text of a control.
    const Texts own{
        {QStringLiteral("st_1"), QStringLiteral("主客编号")},
        {QStringLiteral("st_2"), QStringLiteral("主客姓名")},
        {QStringLiteral("st_8"), QStringLiteral("客房规格")},
        {QStringLiteral("cb_1"), QStringLiteral("手工添加")},
        {QStringLiteral("cb_12"), QStringLiteral("自动选房")},
        {QStringLiteral("mle_2"), entry_fields::kNoteHint},
    };
    // st_1 is now in the table twice, "主客编号" before "客人编号", and the lookup takes the first. Joined
    // the other way round, the group's texts would lose to the Chinese ones wherever both exist.
    e.captions = own + e.captions;
    return e;
}

} // namespace

QString Edition::caption(const QString &control) const
{
    return ui::textOf(captions, control);
}

QString Edition::voucherLayout(int printMode) const
{
    QString layout = printMode == 1 ? QStringLiteral("dw_list_register_zs") : QStringLiteral("dw_list_register_sz");
    // The suffix follows the language and not the window, so the group check-in prints with the
    // Chinese layouts.
    if (language == Language::English)
        layout += QStringLiteral("_e");
    return layout;
}

const Edition &edition(Language language)
{
    // Built at the first call and kept until the program ends, so a window may hold on to the
    // reference. Building at first use also avoids depending on the order in which static objects
    // of other source files are constructed.
    static const Edition chineseEdition = chinese();
    static const Edition englishEdition = english();
    // Any language but Chinese gets the English edition, so a language added to the enum would do
    // so without a warning.
    return language == Language::Chinese ? chineseEdition : englishEdition;
}

const Edition &groupEdition()
{
    static const Edition groupCheckIn = group();
    return groupCheckIn;
}

Guest guestOf(const QString &number, const QString &name, const std::optional<GuestAccount> &account)
{
    // An incomplete pair drops the account too, so a guest who is not shown never carries one. The
    // number is passed on untrimmed; completeCheckIn() trims it itself.
    if (number.isEmpty() || name.isEmpty())
        return {};
    return {number, text::trimSpaces(name), account};
}

room_prices::Pricing pricingAfterLoading(const QString &stayType, room_prices::Pricing current)
{
    // Looks for "钟点" anywhere in the text, while appliesHourlyRule() wants exactly "钟点入住". A
    // longer type name containing "钟点" is thus priced by the hour without being held to the rooms'
    // hourly rule.
    if (stayType.contains(QStringLiteral("钟点")))
        return room_prices::Pricing::ByHour;
    // Going back to the day for everyone else keeps the hourly mode of the guest loaded before
    // from carrying over.
    return choosesPricing(stayType) ? current : room_prices::Pricing::ByDay;
}

bool choosesPricing(const QString &stayType)
{
    // Exact comparison with no trimming. Loading a guest and enabling the mode buttons both rest
    // on this test, so a contract guest keeps his mode and can also change it.
    return stayType == room_prices::kContractStayType;
}

bool appliesHourlyRule(const QString &stayType)
{
    return stayType == kHourlyStayType;
}

QString daysCaption(room_prices::Pricing pricing)
{
    return pricing == room_prices::Pricing::ByHour ? QStringLiteral("预住时数") : QStringLiteral("预住天数");
}

// The rights come from separate sources: the guest shown, his account, the operator's duty and his
// price right. A guest shown without an account can get rooms and be checked in, but the pricing
// modes stay closed. An operator not on duty can complete a check-in but not enter a deposit.
Controls controlsFor(const Guest &guest, const Edition &edition, bool onDuty, bool mayChangePrices)
{
    Controls c;
    c.typeList = guest.shown();
    c.add = guest.shown();
    c.complete = guest.shown();
    // A guest without an account has the empty text for his stay type: no choice.
    c.pricingModes = guest.shown() && guest.account
        && (choosesPricing(guest.account->stayType) || (edition.nullStayTypeChoosesPricing && guest.account->stayTypeNull));
    // This and the next right do not depend on a guest being shown.
    c.deposit = onDuty;
    c.prePrice = mayChangePrices;
    return c;
}

// Reads field texts leniently, so a half-typed number gives a price instead of an error. planAdd()
// and refusalOfEntry() use the same fallbacks for the discount, so the shown price and the stored
// row agree on the percent.
room_prices::PriceInputs inputsOf(const PriceFields &fields)
{
    room_prices::PriceInputs inputs;
    inputs.price = amountOf(fields.standardPrice).value_or(Money());
    inputs.days = wholeNumber(fields.days);
    // The fallback has to be 100, the full price; 0 would stand for a free room.
    inputs.percent = room_prices::discountPercent(fields.discount).value_or(100);
    inputs.byBed = fields.byBed;
    inputs.beds = wholeNumber(fields.beds);
    inputs.room = fields.room;
    inputs.extraBed = fields.extraBed;
    inputs.extraBedFee = amountOf(fields.extraBedFee).value_or(Money());
    return inputs;
}

// Computes all three texts afresh from the fields, so it can be called after any change to them,
// in any order.
PriceTexts priceTexts(const PriceFields &fields)
{
    const room_prices::PriceQuote quote = room_prices::quote(inputsOf(fields));
    return {amountText(quote.amountDue), amountText(quote.prePrice), quote.note};
}

QString amountText(Money amount)
{
    // The pre-price text made here goes into em_2, and planAdd() reads it back with amountOf(). A
    // currency sign or grouping added here would therefore end up in that reading.
    return amount.toShortText();
}

int rowOfRoom(const QList<basket::FreeRoom> &rooms, const QString &room)
{
    const QString wanted = room.trimmed();
    // Without this, an empty name would match a row whose room is blank.
    if (wanted.isEmpty())
        return 0;
    for (qsizetype i = 0; i < rooms.size(); ++i) {
        // List rows count from 1, so a match at index 2 returns 3 and 0 stays free to mean not
        // found. With equal names the first row wins.
        if (rooms[i].room.trimmed() == wanted)
            return int(i) + 1;
    }
    return 0;
}

Beds bedsOf(int roomBeds, int bedsInUse)
{
    // A room of 3 beds with 1 in use gives by-bed letting and "2"; with none in use it gives
    // whole-room letting and "3". A full room of 2 gives by-bed letting and "0", a bed count that
    // refusalOfEntry() turns down.
    return {bedsInUse > 0, QString::number(roomBeds - bedsInUse)};
}

HourlyLetting hourlyLetting(const std::optional<QString> &rule)
{
    // The test for a missing rule must come first, since an empty optional may not be
    // dereferenced.
    if (!rule || *rule == rooms::kNoHourly)
        return HourlyLetting::Refused;
    if (*rule == rooms::kHourlyBaseFee)
        return HourlyLetting::BaseFee;
    // A rule text matching neither constant exactly ends here, so a new kind of rule lets the room
    // at its price until a case is added above.
    return HourlyLetting::AsPriced;
}

// Checks only that a room and its standard price are there. Bed count and amount are copied
// unjudged, so refusalOfEntry() has to run before the entry is written.
AddPlan planAdd(const AddFields &fields)
{
    AddPlan plan;
    const QString room = text::trimSpaces(fields.room);
    // The price is tested for being shown, not for its value: "0" passes here, and the pre-price
    // is judged later.
    if (fields.standardPrice.isEmpty() || room.isEmpty()) {
        plan.refusal = {kRefusalTitle, kChooseRoom};
        // The entry stays empty, which is how the caller tells a refusal from a plan; `refusal`
        // has meaning only then.
        return plan;
    }
    basket::Entry entry;
    entry.room = room;
    entry.type = text::trimSpaces(fields.type);
    // Text that is no number reads as 0 days, and chargedDays() raises that to 1, so the row never
    // holds a stay of no days.
    entry.days = room_prices::chargedDays(wholeNumber(fields.days));
    // An unreadable amount becomes 0 here and is then subject to the zero-price check in
    // refusalOfEntry().
    entry.price = amountOf(fields.prePrice).value_or(Money());
    entry.discount = room_prices::discountPercent(fields.discount).value_or(100);
    entry.note = noteOf(fields.note);
    entry.beds = wholeNumber(fields.beds);
    // These codes travel on through the basket: completeCheckIn() copies them unchanged into the
    // stay and the result.
    entry.pricing = fields.byDay ? QStringLiteral("1") : QStringLiteral("0");
    entry.guest = text::trimSpaces(fields.guest);
    plan.entry = entry;
    return plan;
}

// Works from the same fields as planAdd() and not from the entry, because `priceTyped` is not part
// of a basket row. The first reason found is returned, so an operator with several mistakes sees
// them one at a time.
std::optional<Refusal> refusalOfEntry(const AddFields &fields)
{
    // An empty or unreadable bed field counts as 0 and is refused here too.
    if (wholeNumber(fields.beds) < 1)
        return Refusal{kRefusalTitle, kNoBeds};
    const Money price = amountOf(fields.prePrice).value_or(Money());
    if (price.isNegative())
        return Refusal{kRefusalTitle, kBadPrePrice};
    const int percent = room_prices::discountPercent(fields.discount).value_or(100);
    // An amount of 0 at a percent of 80 is refused, since it means that no price was found. The
    // same 0 passes at percent 0, the free stay, or when the operator typed it himself.
    if (price.isZero() && percent != 0 && !fields.priceTyped)
        return Refusal{kRefusalTitle, kZeroPrice};
    return std::nullopt;
}

std::optional<QString> totalsText(const TotalsFields &fields)
{
    // No text means that no box is shown. The document number serves only as this condition and
    // does not appear in the message.
    if (text::trimSpaces(fields.guest).isEmpty() || text::trimSpaces(fields.documentNumber).isEmpty())
        return std::nullopt;
    // The values are put in by one arg() call, which fills the placeholders in a single pass, so a
    // "%2" inside a name stays as it is. The room count is made a string first because this form
    // of arg() takes strings only.
    return QStringLiteral("客人姓名：%1\n客人类型：%2\n此次共订房间：%3套\n订房预价共计：￥%4元\n收取押金共计：￥%5元")
        .arg(text::trimSpaces(fields.name), text::trimSpaces(fields.stayType), QString::number(fields.rooms),
             amountText(fields.total), text::trimSpaces(fields.deposit));
}

// Unlike totalsText() this has no condition and returns a text for blank fields too. The deposit
// appears as typed, while the total is formatted from its amount.
QString confirmationText(const ConfirmFields &fields)
{
    return QStringLiteral("请确认以下数据是否正确：\n客户编号：%1 姓名：%2.此次订房%3套.\n预价合计：￥%4元,收取押金共计：￥%5元."
                          "\n退房时根据实住天数计算应实收费用！")
        .arg(text::trimSpaces(fields.guest), text::trimSpaces(fields.name), QString::number(fields.rooms),
             amountText(fields.total), text::trimSpaces(fields.deposit));
}

str_print_bill_parm voucherParm(const check_in::CheckedIn &done, const Edition &edition, int printMode)
{
    str_print_bill_parm parm;
    // Takes the name held by the account, not `shownName`, which is for the summary only.
    parm.nameid = done.name;
    parm.userid = done.guest;
    parm.dwid = edition.voucherLayout(printMode);
    // The booked amount, not the text of em_3, so the voucher agrees with what was credited to the
    // account.
    parm.deposit = done.deposit;
    return parm;
}

} // namespace check_in_form
