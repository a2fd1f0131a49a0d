#pragma once

#include "frontdesk/check_in/basket_data.h"
#include "frontdesk/check_in/check_in_data.h"
#include "frontdesk/check_in/entry_fields_data.h"
#include "frontdesk/check_in/guest_panel_data.h"
#include "frontdesk/vouchers/print_bill_parm_data.h"
#include "hotel/booking_overlap.h"
#include "hotel/room_prices.h"
#include "platform/money.h"
#include "uikit/text_table.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

// What the check-in window (w_trans_stay "客房入住" and its English copy w_trans_stay_e "Check
// in") decides, without widgets: the texts of each edition, the guest header, which controls the
// operator may use, the room-type list, the price fields, the room chosen from the free-room
// list, what 添加 puts into the basket and what the basket buttons show. The window reads its
// fields into the structs here and shows what comes back.
namespace check_in_form {

using check_in::Language;

// --- the two editions --------------------------------------------------------------------------

using Texts = TextTable;

struct Edition {
    Language language = Language::Chinese;
    const char *windowName = "";
    const char *finder = "";         // the guest finder 选择客人 opens (a response window)
    const char *voucherWindow = "";  // the check-in and deposit voucher offered after a check-in
    QString title;
    QString guestBoxCaption;     // gb_1 while skins are off
    QStringList boards;          // the room boards refreshed when the window closes
    bool policeReports = false;  // police guest-report files after a check-in (switch on)
    bool printsForm = false;     // the check-in form for an operator not on duty
    // The group check-in (w_trans_stay_tt) books every room to the group's main guest.
    int finderSelector = 1;                // stayor: the guest finder hands back to this window's cb_9
    const char *autoRoomChoice = nullptr;  // cb_12's dialog (w_zdxf); none: no cb_12
    bool hourlyRule = true;                // a 钟点入住 guest gets only rooms let by the hour
    bool asksConfidential = true;          // cbx_bm: the stays are written 保密 or 普通
    bool confirmsCompletion = false;       // 完成 asks "确定是否加入" first
    // The group check-in: re-pricing a room puts the days back to "1" and the discount to its
    // first item, 添加 chooses the room type again (the single check-in takes the added room off
    // the free-room list shown), and the reservation check counts the day of departure.
    bool repricingResetsEntry = false;
    bool addChoosesTypeAgain = false;
    booking_overlap::Departure reservationDeparture = booking_overlap::Departure::Free;
    // The pricing mode can be chosen by a contract guest, and in the Chinese windows by a guest
    // whose stay type is null.
    bool nullStayTypeChoosesPricing = true;
    bool sortsFreeRooms = false;  // a heading click sorts dw_1 (the English edition); else it keeps the database's order
    bool addsPreselectedRoom = false;  // the room preselected from g_fjh goes into the basket at once
    QStringList hiddenAtOpen;    // built but never shown
    Texts captions;              // the controls' texts (run-time texts are the same in both)
    Texts freeRoomHeadings;      // dw_1 columns
    Texts basketHeadings;        // dw_2 columns

    QString caption(const QString &control) const;  // empty for a control without one
    // The voucher layout (dwid) by g_print: 1 "dw_list_register_zs", anything else
    // "dw_list_register_sz"; the English edition's end in "_e".
    QString voucherLayout(int printMode) const;
};
const Edition &edition(Language language);
// The group check-in "团体入住": the Chinese edition for a group's main guest.
const Edition &groupEdition();

// --- the guest header --------------------------------------------------------------------------

// The handed-over guest's account (客人信息表) while in house.
using guest_panel::GuestAccount;

// The guest the header shows: the hand-over pair (userid/username_regtostay) and the account
// found for it. A guest shown is loaded: rooms can be put into his basket and checked in, also
// when no in-house account of that number and name was found (the header then shows the number
// and name only).
struct Guest {
    QString number;                       // st_22, as handed over
    QString name;                         // st_23, trimmed
    std::optional<GuestAccount> account;  // none: no in-house account of that number and name
    bool shown() const { return !number.isEmpty(); }
};
// The header for a hand-over pair: nothing unless both are given.
Guest guestOf(const QString &number, const QString &name, const std::optional<GuestAccount> &account);

// st_27 and the sign-bill fields, as the reservation window shows them too.
using guest_panel::paymentText;
using guest_panel::showsSignBill;

// The stay types the window treats apart.
inline const QString kHourlyStayType = QStringLiteral("钟点入住");  // the hourly rule applies
// The pricing mode a guest is loaded with: by the hour for a stay type naming the hours
// ("钟点"), the mode chosen so far for a contract guest (who chooses it), by the day for any other.
room_prices::Pricing pricingAfterLoading(const QString &stayType, room_prices::Pricing current);
// Only a contract guest chooses the pricing mode.
bool choosesPricing(const QString &stayType);
// The hourly rule of a room is applied to a guest of exactly this stay type.
bool appliesHourlyRule(const QString &stayType);
// st_10 and the basket's days heading: "预住天数" by the day, "预住时数" by the hour.
QString daysCaption(room_prices::Pricing pricing);

// Which controls the operator may use.
struct Controls {
    bool typeList = false;      // ddlb_1
    bool add = false;           // cb_1
    bool complete = false;      // cb_5
    bool pricingModes = false;  // rb_1, rb_2
    bool deposit = false;       // em_3: the operator on duty at this terminal only
    bool prePrice = false;      // em_2: the right to change room prices only
    bool operator==(const Controls &) const = default;
};
Controls controlsFor(const Guest &guest, const Edition &edition, bool onDuty, bool mayChangePrices);

// --- the room types ----------------------------------------------------------------------------

// ddlb_1 and the free-room list's type condition, as in the reservation window.
using entry_fields::kAnyType;
using entry_fields::typeCondition;
using entry_fields::typeItems;

// --- the price fields --------------------------------------------------------------------------

// The price inputs as the fields show them.
struct PriceFields {
    QString standardPrice;  // st_21
    QString days;           // em_1
    QString discount;       // ddlb_2
    bool byBed = false;     // cbx_lz
    QString beds;           // em_cws
    QString room;           // st_30
    bool extraBed = false;  // cbx_2
    QString extraBedFee;    // sle_jcf
};
// Text that is not a number counts as 0; a discount text not on the list as 不打折.
room_prices::PriceInputs inputsOf(const PriceFields &fields);

// What the price computation writes.
struct PriceTexts {
    QString amountDue;  // sle_10
    QString prePrice;   // em_2: the amount due plus days × the extra-bed fee while ticked
    QString note;       // mle_2 while letting by the bed with a room chosen; empty: left alone
    bool operator==(const PriceTexts &) const = default;
};
PriceTexts priceTexts(const PriceFields &fields);

// An amount as the fields and the basket's messages show it, as plain decimal text: "88", "159.6".
QString amountText(Money amount);
// Numbers and amounts as typed.
using entry_fields::amountOf;
using entry_fields::blankAsOne;
using entry_fields::wholeNumber;

// --- the room chosen ---------------------------------------------------------------------------

// The row (from 1) of the free-room list that shows `room`, compared by value with blanks around
// either ignored; 0 when none does.
int rowOfRoom(const QList<basket::FreeRoom> &rooms, const QString &room);

// The bed fields for a room of `roomBeds` beds with `bedsInUse` let: letting by the bed is on
// (and the bed count open) for a partly let room; em_cws shows the free beds.
struct Beds {
    bool byBed = false;
    QString freeBeds;
    bool operator==(const Beds &) const = default;
};
Beds bedsOf(int roomBeds, int bedsInUse);

// What a room's hourly rule (客房信息表.zdfjf) means for a guest of the hourly stay type.
enum class HourlyLetting {
    Refused,   // "不开设钟点房", no rule, or no such room: the room is not let by the hour
    BaseFee,   // "按基本费收取": the standard and pre-priced amount become the type's base fee
    AsPriced,  // any other rule: the price stays
};
HourlyLetting hourlyLetting(const std::optional<QString> &rule);

// --- 添加 ----------------------------------------------------------------------------------------

struct Refusal {
    QString title;
    QString text;
    bool operator==(const Refusal &) const = default;
};
inline const QString kRefusalTitle = QStringLiteral("提示");
using entry_fields::kChooseRoom;
inline const QString kNotHourly = QStringLiteral("该房间不能开设钟点房!");
// A basket row of no bed, or of a price below 0, would count the room's beds or its fee wrongly.
inline const QString kNoBeds = QStringLiteral("使用床位数至少为1!");
inline const QString kBadPrePrice = QStringLiteral("预价款额不是正确的金额!");
inline const QString kZeroPrice = QStringLiteral(
    "该房间的预价款额为0（没有协议价，该入住类型也没有房价），不能加入！\n"
    "免费入住请在“打折”中选择“全免”，或由有修改房价权限的操作员输入预价款额。");

// What the fields hold when 添加 is pressed.
struct AddFields {
    QString guest;      // st_22
    QString standardPrice;  // st_21
    QString room;       // st_30
    QString type;       // rty: the type of the room chosen
    QString days;       // em_1
    QString prePrice;   // em_2
    QString discount;   // ddlb_2
    QString note;       // mle_2
    QString beds;       // em_cws
    bool byDay = true;  // rb_1
    bool priceTyped = false;  // em_2 typed by the operator (only one with the room-price right can)
};

// The note field: the hint it shows when left empty; its texts that stand for no note.
using entry_fields::kNoteHint;
using entry_fields::noteOf;

// The basket row 添加 writes (days at least 1, the pre-priced amount as a number, text that is
// none counting 0, the discount's percent, the pricing "1" by the day or "0" by the hour), or
// why there is none: no room chosen, or no standard price shown.
struct AddPlan {
    std::optional<basket::Entry> entry;
    Refusal refusal;
};
AddPlan planAdd(const AddFields &fields);
// What 添加 refuses once the room has passed its checks, before its row is written: no bed, a
// pre-priced amount below 0, or an amount of 0 that is neither free ("全免") nor typed by the
// operator.
std::optional<Refusal> refusalOfEntry(const AddFields &fields);

// --- the basket --------------------------------------------------------------------------------

// 合计: the box titled "订房合计", for a loaded guest with a document number only.
inline const QString kTotalsTitle = QStringLiteral("订房合计");
struct TotalsFields {
    QString guest;           // st_22
    QString documentNumber;  // st_25
    QString name;            // st_23
    QString stayType;        // st_26
    int rooms = 0;           // rows of the basket
    Money total;             // their prices
    QString deposit;         // em_3
};
std::optional<QString> totalsText(const TotalsFields &fields);

// --- completing --------------------------------------------------------------------------------

// The group's question before 完成 (Yes preselected).
inline const QString kConfirmTitle = QStringLiteral("确定是否加入");
struct ConfirmFields {
    QString guest;    // st_22
    QString name;     // st_23
    int rooms = 0;    // rows of the basket
    Money total;      // their prices
    QString deposit;  // em_3
};
QString confirmationText(const ConfirmFields &fields);

// The voucher window's parameter: nameid (the account's name), userid (the guest number), dwid
// (the layout by g_print) and the deposit taken.
str_print_bill_parm voucherParm(const check_in::CheckedIn &done, const Edition &edition, int printMode);

} // namespace check_in_form
