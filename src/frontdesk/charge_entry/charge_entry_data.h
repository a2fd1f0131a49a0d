#pragma once

#include "frontdesk/charge_entry/consumption_bill.h"
#include "uikit/room_account_guard.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>

class Dialect;
class Row;
class Transaction;

// The steps and actions of charge entry, without widgets: the bill numbers, the checks of a new
// line and of a quantity change (read only: the stock is only read while the operator types),
// and the settlement, one short transaction on sqlca (the card debit on sqlhy). Every time it
// stamps is the PC clock (pcNow()), as charge entry always did. Nothing is shown here: the
// results say what the windows show.
namespace charge_entry {

// Titles and texts the windows show of these results.
inline const QString kNoteTitle = QStringLiteral("提示：");
inline const QString kStockTitle = QStringLiteral("提示:");
inline const QString kCardTitle = QStringLiteral("提示");
inline const QString kErrorTitle = QStringLiteral("错误");
inline const QString kNoItem = QStringLiteral("项目不能为空!");
inline const QString kNoQuantity = QStringLiteral("该项不能为空!");
inline const QString kNotEnoughStock = QStringLiteral("所输数量超出了库存量!");
inline const QString kPriceTooLarge = QStringLiteral("单价超出范围,请重新输入!");
inline const QString kAmountTooLarge = QStringLiteral("金额超出范围,请重新输入!");
// A sale never lowers what a guest owes: a line's price and amount are not below 0.
inline const QString kNegativeAmount = QStringLiteral("单价和金额不能为负数,请重新输入!");
inline const QString kStockUnreadable = QStringLiteral("读取库存出错!");
inline const QString kNoLines = QStringLiteral("没有消费项目,不能结帐!");
inline const QString &kNoGuestOrRoom = room_account::kMissingText;
inline const QString kUnknownCard = QStringLiteral("该储值卡号不存在,请重新输入.");
inline const QString kNotStoredValueCard = QStringLiteral("该卡不是储值卡,\t不能结帐!");
inline const QString kCardNotEnough = QStringLiteral("储蓄卡金额不足请充值.");
inline const QString kCardNotice = QStringLiteral("使用储值卡结帐,请输入储值卡密码");
inline const QString kNumbersUsedUp = QStringLiteral("该收银点今天的9999个帐单号已用完,不能再结帐!");
inline const QString kPostingFailed = QStringLiteral("入账操作出现如下错误：");
inline const QString kSettledTitle = QStringLiteral("询问：");
inline const QString kPrintQuestion = QStringLiteral("结帐成功，是否打印结帐单?");

// --- bill numbers (u_xfsyb.dh): yyMMdd, the cash point's number as stored, 0001..9999 ---

// The number's first part for a day and cash point number.
QString billNumberPrefix(const QDate &day, const QString &cashPointNumber);
// The number that follows `greatest` (a number of that prefix, or none: "0001"); none after
// 9999.
std::optional<QString> billNumberAfter(const QString &prefix, const std::optional<QString> &greatest);
// The number the cash point's next bill gets today, as the cashier shows it (g_dh). Only this
// cash point's numbers count (the prefix followed by exactly four digits: cash point "1" does
// not see "12"'s bills). Read only: the settlement draws the number it stores again, under a
// lock. Empty when the read failed or the day's numbers are used up.
QString nextBillNumber(Transaction &t, const CashPoint &point, const QDate &day);
// The greatest stored number of the prefix (the prefix followed by exactly four digits); none
// when there is none yet or the read failed (t.sqlcode -1).
std::optional<QString> greatestBillNumber(Transaction &t, const QString &prefix);
// The same as a column of a read of the caller's: `column` goes into its select list with
// `binds` in their place; greatestBillNumberAsRead() gives the number the row holds.
struct GreatestNumber {
    QString column;
    QVariantList binds;
};
inline const QString kGreatestNumberColumn = QStringLiteral("greatest_bill_number");
GreatestNumber greatestBillNumberColumn(const Dialect &dialect, const QString &prefix);
std::optional<QString> greatestBillNumberAsRead(const Row &read);

// --- lines ---

// Why a line cannot join the bill, or its quantity not change; the text the window shows.
struct LineRefusal {
    enum class Reason { None, NoItem, NoQuantity, NotEnoughStock, NoAmount, Unreadable };
    Reason reason = Reason::None;
    QString title;
    QString text;
    explicit operator bool() const { return reason != Reason::None; }
};

// The line the entry fields describe: the chosen item (0: none), its name and model,
// the unit price as typed, the quantity (none: empty, 0, negative or not a number), the
// discount and the amount field.
struct Draft {
    qint64 itemId = 0;
    QString item;
    QString model;
    QString unitPrice;
    std::optional<stock_moves::Quantity> quantity;
    int discount = 100;
    Money amount;
};

// Checks the draft against the bill: an item chosen ("项目不能为空!"), a quantity above 0 to
// one decimal place, as the line keeps it ("该项不能为空!"), a price and an amount that fit the
// columns and are not below 0, and for an item whose stock is counted (u_xfxmb.kcjs "是") at a point with a
// warehouse, the quantity together with the item's lines already in the bill not above the
// stock on hand (u_kcb.kc; no row or null counts 0: "所输数量超出了库存量!"). Reads only.
LineRefusal checkDraft(Transaction &t, const Bill &bill, const Draft &draft);
// The line of a draft that passed: the price rounded to the cent (and as typed), addedAt =
// pcNow(), the operator login_name.
Line lineOf(const Draft &draft);

// w_xfxg: whether line `index` (from 0) may take `quantity`, the item's other lines in the bill
// counted against the stock as above; when it may, the line's quantity and its amount
// (amountAt: a typed amount stays at an unchanged quantity) change in the bill. Reads only.
LineRefusal changeQuantity(Transaction &t, Bill &bill, int index, stock_moves::Quantity quantity);

// --- settling (uo_1 of w_xflr) ---

// The operator's part of a card payment: the notice "使用储值卡结帐,请输入储值卡密码" and the
// password window (w_hymm). False when the password was not confirmed.
class Prompts {
public:
    virtual ~Prompts() = default;
    virtual bool confirmCard(const QString &card, const QString &notice, bool passwordRequired) = 0;
};

struct Outcome {
    enum class Kind { Settled, Refused, Failed };
    enum class Focus { None, CardNumber };
    Kind kind = Kind::Failed;
    QString title;
    QString text;        // Settled: the print question "结帐成功，是否打印结帐单?"
    Focus focus = Focus::None;
    QString number;      // Settled: the bill number stored (the receipt prints it)
    QList<Line> lines;   // Settled: the lines stored, for the cashier's grid
};

// Settles the bill: every check first (a room account needs a guest in house in that room; a
// card must exist, be a stored-value card and hold the total; then the password), then one
// operation on sqlca: the cash point locked and the bill number drawn, the lines stored, the
// stock of counted items issued (kc = kc - q where kc >= q), then the room account (one
// 杂费详单表 row per line and the total on the open 附加费用表 row, through charge_posting) or
// the card (stored_value::pay); the commit tested. With the cards at a head office the card's
// operation commits first (the payment kept pending there, its key on the store's bill, the mark
// cleared once the bill is committed), and a bill that then cannot be saved takes the debit back
// (stored_value::reverse), the message naming card, amount and bill. A refusal or failure
// writes nothing (or nothing that stays) and leaves the bill as it was, for the operator to
// correct and press again. The amount charged is the sum of the lines.
Outcome settle(const Bill &bill, Prompts &prompts);

} // namespace charge_entry
