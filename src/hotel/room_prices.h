#pragma once

#include "platform/money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

class Transaction;

// What a room costs: the standard price of a room type for a guest's stay type, the agreed
// price of a contract unit, and the amount due for a planned stay with its discount, bed
// letting and extra bed. Check-in, group check-in, reservations and their English copies all
// price rooms through here.
namespace room_prices {

// The stay type of contract guests: priced by their unit's agreement, never by a price column.
inline const QString kContractStayType = QStringLiteral("协议入住");

// --- standard price ---

// The price of `roomType` in the column of the settings row (3..10) named `stayType`
// (价格一 .. 价格八), names compared without surrounding blanks. None when there is no such
// price: a contract stay, a stay type outside rows 3..10, an unknown room type or an empty
// column. A caller shows none as a price of 0 and changes nothing else. A failed read gives
// none as well, with t.sqlcode -1.
std::optional<Money> standardPrice(Transaction &t, const QString &roomType, const QString &stayType);
// Whether rooms can be priced for `stayType`: a contract stay, or a stay type of a settings row
// with a price column (rows 3..10). False also when the read failed.
bool pricesStayType(Transaction &t, const QString &stayType);
// Why a room type shows no price for such a stay type (title kContractTitle).
QString unpricedStayTypeText(const QString &stayType);

// --- contract price ---

enum class Pricing { ByDay, ByHour };  // 按天 (rb_1) or 按小时 (rb_2)

// Why a contract guest gets no agreed price (title kContractTitle).
inline const QString kContractTitle = QStringLiteral("提示：");
inline const QString kNoContractUnit = QStringLiteral("请先设好协议单位!");
inline const QString kNoContractPrice = QStringLiteral("请先设好该协议单位的协议房价!");
inline const QString kContractReadFailed = QStringLiteral("协议房价读取错误!");

struct ContractPrice {
    std::optional<Money> price;  // the agreed price (never zero)
    QString refusal;             // when there is none: one of the texts above (a failed read adds the database's text)
};

// The agreed price of `roomType` for the contract unit `unit` on `day` (none: the server's date,
// f_getdate): the first u_xyfjb row (in the order the rows were entered) whose window holds that
// day gives bzj by the day or zdj by the hour. An empty unit, or a first matching row whose price
// is empty or zero, gives no price.
ContractPrice contractPrice(Transaction &t, const QString &unit, const QString &roomType, Pricing pricing,
                            const QDate &day = {});
// The same for the contract unit (协议单位) of the guest numbered `guestNumber`.
ContractPrice guestContractPrice(Transaction &t, const QString &guestNumber, const QString &roomType, Pricing pricing,
                                 const QDate &day = {});

// Whether the yearly window `from`..`to` ("MM-DD" texts, both days included) holds `day`. A
// window whose start lies later in the year than its end runs over the new year (12-01..02-28
// holds 01-15 and 12-24). A text that is not a month and day matches no day.
bool windowHolds(const QString &from, const QString &to, const QDate &day);

// --- amount due ---

// The discount list (ddlb_2), in the order shown: "不打折", "95%", …, "5%", "全免".
QStringList discountItems();
// The percent of the price charged for an item of the list ("不打折" 100, "95%" 95, "全免" 0),
// blanks around it ignored; none for any other text.
std::optional<int> discountPercent(const QString &item);

// The days a stay is priced for: the planned days, at least one.
int chargedDays(int plannedDays);

struct PriceInputs {
    Money price{};         // st_21: the room's standard or agreed price, per day (per hour when by the hour)
    int days = 1;          // em_1: planned days (hours); below 1 priced as one
    int percent = 100;     // percent charged (discountPercent of ddlb_2)
    bool byBed = false;    // cbx_lz: single beds of the room are let
    int beds = 1;          // em_cws: the beds let, while byBed (below 0 taken as 0)
    QString room{};        // st_30: the chosen room, named in the bed-letting note
    bool extraBed = false; // cbx_2: an extra bed is put in
    Money extraBedFee{};   // sle_jcf: its fee per day, not discounted
};

struct PriceQuote {
    Money amountDue;  // sle_10: price × days (× beds when by the bed) × percent, to the cent, half up
    Money prePrice;   // em_2: the amount due, plus days × the extra-bed fee while the extra bed is in
    QString note;     // mle_2 while letting by the bed with a room chosen ("零租房号:305;床位使用数:2");
                      // empty: leave the note alone
};

// The prices of one room for the planned stay. Computed afresh from the inputs every time, so
// repeating it never adds the extra bed twice.
PriceQuote quote(const PriceInputs &inputs);

} // namespace room_prices
