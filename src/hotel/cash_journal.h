#pragma once

#include "platform/money.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class Operation;

// The one way front-desk money moves. A movement of the shift's cash writes one row of the
// movement journal 期内发生明细表 and changes the cash account u_zbyb of this PC's terminal
// (session g_zd) by the same amounts, relatively, in the caller's operation: qyf holds the cash
// deposits of the shift, qyy its cash takings. Rows name the logged-in operator (login_name) and
// the terminal (zdh).
// Deposits paid by bank card never touch the shift's cash; they are booked in jd_yhjz and go back
// there as a minus "押金" item. A card deposit row names the deposit journal row (jd_yjb) it was
// written with (yjid), none when it was written alone (given back at a settlement).
//
// All functions here are steps: they write through the Operation, fail it with the given text and
// the database's text, and never commit nor show anything. Times are the operation's business
// time, taken once by the caller (f_getdate()); an invalid time means the server clock's now.
namespace cash_journal {

// 客人编号 of rows that are not a guest's.
inline const QString kMeetingRoomGuest = QStringLiteral("会议室租用");
inline const QString kSignedBillsGuest = QStringLiteral("签单结账");

// jd_yhjz.flag of a card deposit and of a bill paid by card; jd_yjb.sm of the deposit of a
// check-in and of a deposit paid back (a refund, a cancelled check-in).
inline const QString kCardDepositFlag = QStringLiteral("押金");
inline const QString kCardSettlementFlag = QStringLiteral("结帐");
inline const QString kCheckInDepositNote = QStringLiteral("入住押金");
inline const QString kDepositBackNote = QStringLiteral("退返押金");

// Whom a row is about: 客人编号, 姓名 and the rooms (房间名称, joined by ";").
struct Party {
    QString guest;
    QString name;
    QStringList rooms;

    // A meeting room's customer (rows "会议室租用").
    static Party meetingRoom(const QString &customer, const QString &room);
    // A credit department paying its signed bills (rows "签单结账", no room).
    static Party signedBills(const QString &department);

    QString roomList() const { return rooms.join(QLatin1Char(';')); }
};

// One movement: the signed change of the shift's cash deposits and takings. An amount left out
// is null in its journal column and leaves its u_zbyb column alone.
struct Movement {
    Party party;
    std::optional<Money> deposits;  // 预付款: qyf change
    std::optional<Money> takings;   // 营业款: qyy change
    QDateTime at;                   // 发生时间

    // Deposit taken (check-in, deposit, top-up, meeting room booked). A night-audit correction
    // books the signed difference new − old the same way.
    static Movement depositIn(const Party &party, Money amount, const QDateTime &at);
    // Cash deposit leaving the shift (refund, cancelled check-in, settlement): 预付款 = −amount.
    static Movement depositOut(const Party &party, Money amount, const QDateTime &at);
    // Cash takings (settlement in cash, cash part of a combined payment, interim settlement,
    // signed bills settled).
    static Movement takingsIn(const Party &party, Money amount, const QDateTime &at);
    // The deposit leaves and the fee is taken, in one row (meeting room settled).
    static Movement settledWithDeposit(const Party &party, Money deposit, Money fee, const QDateTime &at);
    // The guest left without paying: his cash deposit becomes takings, in one row.
    static Movement skipOut(const Party &party, Money cashDeposit, const QDateTime &at);
};

// What a failed statement reports; the database's text follows on the next line.
struct FailTexts {
    QString journal = QStringLiteral("写入期内发生明细表出错!");
    QString shift = QStringLiteral("写入 \"system\" 出错!");  // also when the terminal has no u_zbyb row
    QString depositJournal = QStringLiteral("写入押金表出错!");  // jd_yjb
    QString cardJournal = QStringLiteral("写入 \"system\" 出错!");  // jd_yhjz
    QString cardDepositsRead = QStringLiteral("读取银行卡押金出错!");  // jd_yhjz "押金" summed
};

// The reason added under the failure's text when this PC's terminal was handed over at or after
// the money's time (at another PC, while the money was on its way): by its time the money is the
// shift handed over, which takes nothing more.
inline const QString kHandedOverText = QStringLiteral("本终端已在本笔款项的时间之后交班，请重新操作!");

// The reason added under `shift` when this PC's terminal has no cash account row.
QString noShiftRowText(const QString &shiftText, const QString &terminal);

// Run with the terminal's row held, by every change of its shift's money (movements, transfers):
// a hand-over of this PC's terminal that committed meanwhile at or after `at` carried that shift
// already, so the change would land in the next one. Fails `op` with `failText` and
// kHandedOverText then.
bool refuseIfHandedOverSince(Operation &op, const QDateTime &at, const QString &failText);

// Writes the journal row and changes qyf/qyy of the terminal's row. The row is written as given,
// amounts of 0 included; a movement with neither amount writes nothing. With the terminal's row
// held, a hand-over of the terminal at or after the movement's time fails it (kHandedOverText).
bool record(Operation &op, const Movement &movement, const FailTexts &texts = {});
// The movements of one operation at once: their journal rows in the order given, one change of
// the terminal's row by their sums, one hand-over check at the earliest of their times.
bool record(Operation &op, const QList<Movement> &movements, const FailTexts &texts = {});

// One row of the deposit journal jd_yjb: the signed amount (a deposit taken above 0, one paid
// back below), its note (sm), the rooms joined by ";", the logged-in operator. Written as given,
// 0 included. Gives the row's key (u_id), none when it failed.
std::optional<qint64> writeDepositJournal(Operation &op, const Party &party, Money amount, const QString &note,
                                          const QDateTime &at, const FailTexts &texts = {});

enum class PaidBy { Cash, BankCard };

// A deposit taken for a check-in (or the like), for all of its rooms at once.
struct Deposit {
    Party party;
    Money amount;
    PaidBy paidBy = PaidBy::Cash;
    QDateTime at;
    QString note = kCheckInDepositNote;  // jd_yjb.sm
};

// Books a deposit: the jd_yjb row, then by bank card a jd_yhjz "押金" row (the shift's cash is
// untouched), in cash the movement (qyf + amount). A deposit that is not above 0 writes nothing.
bool bookDeposit(Operation &op, const Deposit &deposit, const FailTexts &texts = {});

// A card deposit going back: a jd_yhjz "押金" row of −amount, written with the deposit journal's
// row `depositRow` (none at a settlement, which writes no such row). Nothing for 0.
bool cardDepositBack(Operation &op, const Party &party, Money amount, const QDateTime &at,
                     std::optional<qint64> depositRow, const FailTexts &texts = {});

// A deposit going from one guest account to another (an account change): the deposit journal's
// rows of −amount on `from` and +amount on `to` (note `note`), and of its part `card` paid by
// card a jd_yhjz "押金" row of −card with the first and one of +card with the second, all at the
// same time; the shift's cash is untouched. No card rows for a card part of 0.
bool moveDeposit(Operation &op, const Party &from, const Party &to, Money amount, Money card, const QString &note,
                 const QDateTime &at, const FailTexts &texts = {});

// A bill (or a part of it) paid by bank card: a jd_yhjz "结帐" row of `amount`; the shift's
// cash is untouched.
bool cardPayment(Operation &op, const Party &party, Money amount, const QDateTime &at, const FailTexts &texts = {});

// A deposit going back the way it came: the cash part leaves the shift (depositOut), the card
// part is written back in jd_yhjz. A part of 0 writes nothing. The deposit journal's row of the
// refund (jd_yjb, kDepositBackNote) is the caller's: a refund and a cancelled check-in write one
// first and name it (depositRow), a settlement does not.
struct DepositBack {
    Party party;
    Money cash;
    Money card;
    QDateTime at;
    std::optional<qint64> depositRow{};
};
bool returnDeposit(Operation &op, const DepositBack &back, const FailTexts &texts = {});

// How the guest's whole deposit goes back: by card the card deposits he holds (the sum of his
// jd_yhjz "押金" rows), never below 0 nor above the deposit, the rest in cash. A deposit not
// above 0 is all cash. None when the read failed (the operation has failed with
// cardDepositsRead).
std::optional<DepositBack> splitDepositBack(Operation &op, const Party &party, Money deposit, const QDateTime &at,
                                            const FailTexts &texts = {});
// The same split by the card deposits `held` that the caller read already (his jd_yhjz "押金"
// rows summed; 0 for none).
DepositBack depositBackOf(const Party &party, Money deposit, Money held, const QDateTime &at);

// The guest's whole deposit going back the way it came, with the deposit journal's row
// `depositRow` of it: splitDepositBack, then returnDeposit.
bool returnWholeDeposit(Operation &op, const Party &party, Money deposit, const QDateTime &at, qint64 depositRow,
                        const FailTexts &texts = {});

} // namespace cash_journal
