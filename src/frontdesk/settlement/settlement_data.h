#pragma once

#include "frontdesk/settlement/settlement_request.h"
#include "hotel/cash_journal.h"
#include "platform/messagebox.h"
#include "platform/money.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

class Operation;
class Transaction;

// Posting a settlement (确认 of the settlement window), without widgets. One operation on
// sqlca locks the guest's account and reads his bill once; every check comes first on it and
// writes nothing: rooms still in house, the bill as read at loading still the one in the
// database, corrected charges (≥ 0, only with the price-change right and before the night
// audit), the joint split, the sign-bill unit. A settlement that asks the operator (run-away,
// card password) is checked before its questions as well, with the stored-value card, on the
// bill as it stands then (no transaction is held while he answers). Then the posting: the
// guest's payment, the stays settled at the charges as corrected, the other charges written
// back and settled, the money of the payment kind and the deposit leaving the shift (cash part;
// a card deposit goes back in jd_yhjz). The card debit runs on sqlhy, in the same operation when sqlhy is sqlca;
// apart (chain mode) its operation commits first, the payment kept pending at the head office
// and its key on the store's bill (stored_value::markBill), cleared once the bill is committed;
// a bill that then cannot be saved takes the debit back (stored_value::reverse), the message
// naming card, amount and bill. After
// the commit (each commit tested): the VIP points and the end of a merged bill, each in a small
// operation of its own. Nothing is shown here: the outcome says what the window shows.
namespace settlement {

// Messages. The refusals are titled kNoteTitle (English kNoteTitleEnglish, except the stored-value
// card's notice and refusals, which are Chinese in both editions).
inline const QString kNoteTitle = QStringLiteral("提示");
inline const QString kNoteTitleEnglish = QStringLiteral("information");
inline const QString kErrorTitle = QStringLiteral("错误");
// A settlement that stands but whose VIP points could not be booked.
inline const QString kPointsFailed = QStringLiteral("结账已完成，但VIP客户积分未能记入：");
inline const QString kFailed = QStringLiteral("结账操作失败出现如下错误：");  // under an empty title
inline const QString kCardFailed = QStringLiteral("结帐发生错误,错误原因");
inline const QString kRoomsInHouse = QStringLiteral("该客人还有房间未退房，请全部房间都退房以后再结账！");
inline const QString kRoomsInHouseEnglish = QStringLiteral("please check out all rooms first!");
inline const QString kGuestGone = QStringLiteral("该客人已经结账或客人资料不存在!");
inline const QString kBillChanged = QStringLiteral("该客人的账单已有变化（可能已在其他电脑操作），请重新选择客人再结账!");
inline const QString kNegativeCharge = QStringLiteral("费用不能为负数!");
inline const QString kNoRightToCorrect = QStringLiteral("你没有修改房价的权限，不能修改费用!");
inline const QString kAuditedBill = QStringLiteral("该客人的房费已夜审，不能修改费用!");
inline const QString kRunAwayWithoutStays = QStringLiteral("该客人没有未结账的房间，不能按逃账结账!");
inline const QString kNoSignBillUnit = QStringLiteral("请输入签单单位!");
inline const QString kJointMismatch = QStringLiteral("总金额不符,请重新设定结帐金额!");
inline const QString kJointNegative = QStringLiteral("结帐金额不能为负数,请重新设定结帐金额!");
inline const QString kJointMissing = QStringLiteral("请先设定联合结帐的金额!");
// The card refusals are stored_value::refusalText(); a password not confirmed is
// stored_value::kPasswordRefused, in English:
inline const QString kCardPasswordEnglish = QStringLiteral("password error!");
inline const QString kMergedTitle = QStringLiteral("并帐客户");

// zy of the credit-ledger line of a sign bill ("前台费用101;102"; the joint part without rooms).
inline const QString kSignBillSummary = QStringLiteral("前台费用");
// xy_hyxf.czd of a card payment at the front desk.
inline const QString kFrontDeskPlace = QStringLiteral("客房中心");

// The questions asked between the checks and the posting; the window answers them.
class Prompts {
public:
    virtual ~Prompts() = default;
    // "你确认该客人已逃账？" (runAwayQuestion): true only for Yes.
    virtual bool confirmRunAway(const QString &title, const QString &text) = 0;
    // A stored-value payment: shows `text` (cardNoticeText) and, with `passwordRequired`, asks
    // the card's password (w_hymm); false when the password was not confirmed.
    virtual bool confirmCard(const QString &card, const QString &text, bool passwordRequired) = 0;
};

// What the settlement vouchers print of this settlement.
struct VoucherAmounts {
    Money total;       // i_je: the amount settled
    Money room;        // i_kff
    Money telephone;   // i_dhf
    Money dining;      // i_cyf
    Money sundry;      // i_zf
    // The deposit the drawer gives back against the bill: the cash deposits (a card deposit goes
    // back to the card).
    Money deposit;
    // How the total was paid (this settlement's figures, not an earlier joint split).
    Money cash;
    Money cheque;
    Money signBill;
    Money bankCard;
    Money storedValue;

    // What the drawer takes of the total: all but its card, sign-bill and stored-value parts.
    Money paidInCash() const { return total - bankCard - signBill - storedValue; }
};

// A message shown after the commit (late failures of the steps after it).
struct Notice {
    QString title;
    QString text;
    bool error = false;
};

// The next unsettled member of a merged bill, loaded next into the window.
struct NextMember {
    QString guest;
    QString name;
};

struct Outcome {
    enum class Kind {
        NotLoaded,  // no guest loaded: nothing happened, nothing to show
        Refused,    // a check refused, nothing written: show title/text, keep the bill
        Declined,   // the operator said No to a question: nothing written, nothing to show
        Failed,     // a statement or the commit failed, nothing written: show title/text
        Settled,    // committed: show title/text (a Yes/No question when askToPrint), then notices
    };
    enum class Focus { None, CardNumber };

    Kind kind = Kind::NotLoaded;
    QString title;
    QString text;
    msg::Icon icon = msg::Icon::Information;  // Refused, Failed: the box's icon
    Focus focus = Focus::None;      // Refused: where the window puts the focus
    bool askToPrint = false;        // Settled: Yes prints the settlement voucher
    VoucherAmounts voucher;         // Settled
    QList<Notice> notices;          // Settled: late failures (points, merged bill)
    std::optional<NextMember> next; // Settled in a merged bill with a member left
};

// The action.
Outcome settle(const Request &request, Prompts &prompts);

// --- checks (pure) ---

// The joint split (w_lhjz) against the bill total: no part below 0, a unit for a sign-bill
// part above 0, the parts adding up to the total in cents. Empty when the split may be posted.
QString jointRefusal(const JointParts &parts, Money total);

// --- texts ---

// An amount the way the messages quote it: "350", "350.5", "-50".
QString plainAmount(Money amount);
struct Question {
    QString title;
    QString text;
};
Question runAwayQuestion(Language language);
// The stored-value payment's notice; `deposit`: the part of the deposit the drawer hands back.
QString cardNoticeText(Money deposit, bool passwordRequired);
// "将继续对…姓名:…进行结帐操作!"
QString nextMemberText(const NextMember &next);
// The text of a failed posting: kFailed, how many failed, a blank, then each line of the
// failures after a line break of its own.
QString failureText(int count, const QString &lines);

// --- steps (on the running operation; they never commit nor show anything) ---

// The rooms of the settled stays joined by ";" in the bill's order (those of the other
// charges when there is no stay): 房间名称 of the journal rows.
cash_journal::Party partyOf(const Request &request);

// Settles the guest's open rows of 附加费用表 (结账 1, 结账日期, 操作员).
bool settleOpenCharges(Operation &op, const QString &guest, const QDateTime &at);

// Writes the other charges of one room, as corrected, into the guest's open row: each charge
// becomes the part paid earlier plus the amount still owed. A room without an open row
// changes nothing.
bool writeBackCharges(Operation &op, const QString &guest, const OtherCharges &charges);

// Settles one stay of the guest at the room charge `due` (the corrected one, or a run-away's
// share of the deposit with `note` 逃账). The stay must still be unsettled.
bool settleStay(Operation &op, const QString &guest, qint64 historyId, Money due, const QDateTime &at,
                const QString &note = {});
// The same for several stays of the guest at once; any of them settled meanwhile fails them all.
struct StayDue {
    qint64 historyId = 0;
    Money due;
};
bool settleStays(Operation &op, const QString &guest, const QList<StayDue> &stays, const QDateTime &at,
                 const QString &note = {});

// A sign bill: the credit-ledger line (jd_gzmxb, credit_ledger::write: refused in a month closed
// meanwhile) and the 签单结账表 row; the row's 签单编号 from the insert. `rooms` may be empty (a
// joint part).
struct SignedBill {
    QString guest;
    QString rooms;
    SignBill signer;
    Money amount;
    QString summary;  // jd_gzmxb.zy
    QDateTime at;
};
std::optional<qint64> writeSignBill(Operation &op, const SignedBill &bill);

// A bank-card payment: one jd_yhjz "结帐" row per stay of the bill, the amount split in cents
// with the remainder on the last row (one row for all rooms when there is no stay).
bool recordBankCard(Operation &op, const Request &request, Money amount, const QDateTime &at);

// The guest's deposit leaves the shift the way it came: the cash part (deposit less the card
// deposits held in jd_yhjz) out of qyf, the card part back in jd_yhjz. A run-away guest's
// deposit is kept instead: the cash part becomes takings, the card part a card payment.
// The movements `alongside` (the payment's takings) are recorded with the deposit's, at once.
bool closeDeposit(Operation &op, const cash_journal::Party &party, Money deposit, const QDateTime &at, bool keptByHotel,
                  const QList<cash_journal::Movement> &alongside = {});

// The run-away register jd_krtz.
bool registerRunAway(Operation &op, const cash_journal::Party &party, Money due, Money received, const QDateTime &at);

// Adds the points of a settlement of `total` to the VIP customer of that name and document
// number (u_vipkh.ljjf) on the member connection's operation; the rule is xy_hysz_hyzc.jfjf.
bool addVipPoints(Operation &members, const QString &name, const QString &idNumber, Money total);

} // namespace settlement
