#pragma once

#include "platform/dw_definition.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

class Dialect;
class Transaction;

namespace dw {
class DataStore;
}

// The guest finder without widgets: which guests it lists for the window that opened it, the
// guest a click chooses, a guest's detail panel, and the hand-over of the chosen guest to the
// window that opened it.
//
// The openers. A window opens the finder after handover::setFinderSelector(its selector); the
// finder's hand-over writes the guest pairs and then raises the `clicked` signal of a button of
// the opener, found by window name and button name (receiverOf()): an opener has a button of
// that name whose clicked loads the handed-over guest. The settlement windows (selector 3) keep
// the number of the merged bill they settle in the property `i_zbh` (a QString, empty for
// none), which the hand-over sets before it raises their button.
namespace guest_finder {

enum class Language { Chinese, English };

// --- the list --------------------------------------------------------------------------------

// The guest list dw_select_user6 (English headings: dw_select_user6_e): 客人编号 as `no`,
// 姓名 `name`, the rooms `room`, 性别 `sex` (1 男, 0 女), 登记时间 `time`, 客人类型 `usert`,
// 预付款 `pay` ("0.00") and the hidden 证件号码; its query takes the argument :pattern.
const dw::Definition &dw_select_user6();
const dw::Definition &dw_select_user6_e();
const dw::Definition &listDefinition(Language language);

// The payment filter ddlb_2, by its item text (trimmed): "全部支付" or empty lists every guest,
// "现金支付" those paying cash (付费方式 1), "签单支付" by sign bill (2), any other item those
// paying otherwise (neither 1 nor 2; a guest without a payment kind is not among them).
enum class Payment { All, Cash, SignBill, Other };
inline const QStringList kPaymentItems = {QStringLiteral("全部支付"), QStringLiteral("现金支付"),
                                          QStringLiteral("签单支付"), QStringLiteral("其它支付")};
Payment paymentOf(const QString &itemText);

// The search field ddlb_3, by its item text: the room list (the search text then finds a row
// instead of narrowing the list), the name, the ID number, or none (the empty item).
enum class Field { Room, Name, IdNumber, None };
QStringList fieldItems(Language language);  // 房间名称, 姓名, 证件号码, "" / Room no, Guest name, Credential no
Field fieldOf(const QString &itemText, Language language);

// What the list is narrowed by besides the opener: the payment filter, and the name or ID
// number containing a text (trimmed when the condition is made). Letter case is ignored; a % or _
// in it is a wildcard, every other character (quotes and backslashes too) stands for itself.
struct Conditions {
    Payment payment = Payment::All;
    Field field = Field::Room;
    QString text;
};
// The condition a search field and a typed text make.
Conditions withText(Conditions conditions, Field field, const QString &typed);

// The statement that lists the guests for an opener's selector: 离开 not 1 (every guest not
// settled) for check-in, reservation and group check-in (1, 5, 8); 离开 0 (in house since
// check-in) for the others (2, 3, 4, 6, 7, 9); then the payment and the text conditions.
// None for any other selector: the list then shows nobody.
struct Query {
    QString sql;          // for the list's argument :pattern
    QVariantList values;  // in that order
};
std::optional<Query> listQuery(const Dialect &dialect, int stayor, const Conditions &conditions);

// Lists the guests into `guests` (a store of listDefinition()) and writes each guest's rooms
// into `room`: the current stays' rooms, then each past stay's room followed by "*", joined by
// ";" ("101;102;205*"), each part in the order the stays were written. Reads the list, then the
// two room lists of the guests listed, by their numbers. A read that fails leaves the list empty and gives the message with the database's text.
struct Listing {
    int rows = 0;
    QString failureText;  // empty when every read worked
};
inline const QString kListUnreadable = QStringLiteral("查找客人出错！");
Listing listGuests(Transaction &t, dw::DataStore &guests, int stayor, const Conditions &conditions);

// The first row whose room list contains `typed` as it stands (untrimmed; % and _ are wildcards,
// letter case counts); 0 when none.
int roomRow(const dw::DataStore &guests, const QString &typed);

// --- the choice ------------------------------------------------------------------------------

// The chosen guest: the number as listed and the name trimmed of spaces.
struct Choice {
    QString number;  // rno
    QString name;    // rna
    bool isMade() const { return !number.isEmpty() && !name.isEmpty(); }
};
// What a click on the list chooses: the guest of the row for a click on a row's column,
// nobody for a click on no row or no column.
Choice choiceAt(const dw::DataStore &guests, int row, const QString &column);

inline const QString kNoChoice = QStringLiteral("你未选择任何客户");
inline const QString kNoDetailChoice = QStringLiteral("请选择打算查看详细资料的客人所在的行！");
inline const QString kDetailUnreadable = QStringLiteral("详细资料读取出错！");

// --- the detail panel ------------------------------------------------------------------------

// The sign-bill controls (st_16, sle_16, st_17, sle_17) after a detail view.
enum class SignBill { Keep, Hide, Show };

// What the panel shows of a guest, texts trimmed of spaces.
struct Detail {
    QString number;       // sle_2, as chosen
    QString name;         // sle_3
    QString nation;       // sle_4, 民族
    QString sex;          // sle_5: 男 for 1, 女 for anything else
    QString guestType;    // sle_6, 客人类型
    QString from;         // sle_7, 从何处
    QString companions;   // sle_8, 随行人数 (empty when none)
    QString idType;       // sle_9
    QString idNumber;     // sle_10
    QString registered;   // sle_11, 登记时间 "yyyy-MM-dd HH:mm:ss"
    QString address;      // sle_12
    QString clerk;        // sle_13, 登记处理服务员
    QString deposit;      // sle_15, 预付款 as a plain number ("120.50")
    // sle_14 by 付费方式: 现金 (1), 支票 (3), 银行卡 (4), 签单 (2); none for other kinds, and the
    // field keeps what it showed.
    std::optional<QString> payment;
    SignBill signBill = SignBill::Keep;  // Show for 2, Hide for 1, 3 and 4
    QString signUnit;     // sle_16, 签单部门 (sign bill only)
    QString signer;       // sle_17, 具体签单人 (sign bill only)
};
// The chosen guest's account as it stands, by number and name, while not settled (离开 not
// 1). None when there is no such account or the read fails.
std::optional<Detail> readDetail(Transaction &t, const Choice &choice);

// --- the hand-over ---------------------------------------------------------------------------

// The opener's button the hand-over raises: at once, while the finder is still open, or for
// the settlement window (posted) once the finder has closed.
struct Receiver {
    QString window;
    QString button;
    bool posted = false;
};
// By selector. Chinese finder: 1 w_trans_stay cb_9, 2 w_trans_leave cb_6, 3 w_trans_pay cb_4
// (posted), 4 w_trans_continue cb_5, 5 w_trans_reserve cb_9, 6 w_trans_pay2 cb_4,
// 7 w_trans_continue2 cb_5, 8 w_trans_stay_tt cb_9, 9 w_trans_continue_yjf cb_5. The English
// finder names the English windows (…_e) but for 6 and 8, which stay the Chinese ones.
// None for any other selector.
std::optional<Receiver> receiverOf(int stayor, Language language);

struct GuestPair {
    QString number;
    QString name;
    bool operator==(const GuestPair &) const = default;
};

// What a hand-over writes and raises, decided before anything is written.
struct HandoverPlan {
    GuestPair registration;                 // userid/username_regtostay: always the chosen guest
    std::optional<GuestPair> settlement;    // _leavetopay: selectors 3 and 6
    std::optional<GuestPair> extendStay;    // _continue: selectors 4, 7 and 9
    std::optional<QString> mergedBill;      // the settlement window's i_zbh (selector 3)
    std::optional<Receiver> receiver;
};
// The plan for a chosen guest. For the settlement (3) a guest settled in a merged bill (a
// u_bzb row with its number as krbh) is handed to settlement as the bill's guest (zbh, and
// that guest's 姓名 as stored, empty when there is no such guest), which also becomes i_zbh;
// any other guest is handed over as chosen, with an empty i_zbh. A guest in several merged
// bills goes with the lowest zbh. A failed read gives no plan but the message with the
// database's text.
struct PlanOutcome {
    std::optional<HandoverPlan> plan;
    QString failureText;
};
inline const QString kMergedBillUnreadable = QStringLiteral("读取合并结帐资料出错！");
PlanOutcome planHandover(Transaction &t, int stayor, Language language, const Choice &choice);

// Writes the plan's guest pairs and, when the settlement window is open, its i_zbh.
void writeHandover(const HandoverPlan &plan);
// Raises the receiver's button when its window is open: at once (the button's handling has run
// when this returns), or for a posted receiver queued (it runs once the events already pending
// have been handled; the finder raises it as it closes). Nothing runs when the window or its
// button is not there.
void raiseReceiver(const Receiver &receiver);

} // namespace guest_finder
