#pragma once

#include "platform/money.h"

#include <QDateTime>
#include <QString>
#include <optional>

class Operation;

// Money moving between people: the transfer journal 交缴接表 and the cash account u_zbyb of this
// PC's terminal (session g_zd). Each transfer writes one journal row, naming the terminal in zdh
// and the operator on duty (login_front_name) in 交班人员, and changes the terminal's row
// relatively (`round(x + ?, 2)`); no movement row is written.
//
// All functions here are steps in the caller's Operation: they fail it with their fail text
// (the database's text follows on the next line) and never commit nor show anything. Each
// returns the new row's 交缴编号, taken from the insert itself, or none when the operation has
// failed. A terminal without a u_zbyb row fails every transfer (the fail text with the reason);
// a terminal without a u_zdszb row is no failure, a failing u_zdszb statement is one. Times are
// the transfer's business time, taken once by the caller (f_getdate()); an invalid time means
// the server clock's now.
namespace transfers {

// 交缴方式.
enum class Kind { HandOver = 0, HandUp = 1, HandDown = 2, Correction = 3 };

// What the windows say when a transfer is rolled back.
inline const QString kHandOverFailed = QStringLiteral("交班操作失败！");
inline const QString kCashDropFailed = QStringLiteral("投款操作写入数据库失败！");
inline const QString kHandUpFailed = QStringLiteral("上缴款操作写入数据库失败！");
inline const QString kHandDownFailed = QStringLiteral("下放款操作写入数据库失败！");
inline const QString kCorrectionFailed = QStringLiteral("修改款项操作写入数据库失败！");

// Why a hand-over is refused when the shift it hands over was handed over meanwhile (another PC
// at the terminal); it follows the fail text on the next line.
inline const QString kHandedOverElsewhereText = QStringLiteral("本终端的这一班已在其他机器上交接，请重新登录系统!");

// What a cash drop's remark ends with.
inline const QString kCashDropNote = QStringLiteral("前台投款");

// The shift this PC's session holds (login_front_name on duty since login_front_time) passes to
// `receiver` at `at` (the one hand-over time H); when the terminal's row no longer holds that
// shift (handed over at another PC meanwhile) it is refused with kHandedOverElsewhereText and
// nothing is written. The terminal's row names him (zby, and zby of u_zdszb), jbsj becomes H, what the shift holds goes into the carried
// columns (jyf + qyf + xfyf − sjyf, jyy + qyy + xfyy − sjyy + the shift's write-offs) and qyf,
// qyy, sjyf, sjyy, xfyf and xfyy become 0, all in one statement, so that nothing posted by then
// is lost. The journal row (kind 0) holds the amounts shown, which may differ from those
// carried (postings made while the window was open, the write-offs), and the remark typed,
// trimmed, followed by "冲帐金额:", the write-offs shown as plain number text and "元".
// Money or a transfer of the terminal timed after H (another PC, while the amounts were being
// confirmed) refuses it. Each transfer below that changes the shift's figures is refused in turn
// when the terminal was handed over at or after its time before it got the terminal's row.
struct HandOver {
    QString receiver{};
    QDateTime at{};
    Money shownDeposits{};   // 预付款
    Money shownTakings{};    // 营业款, without the write-offs
    Money shownWriteOffs{};  // in the remark
    QString remark{};
    Money shiftWriteOffs{};  // carried into jyy: the write-offs of the shift read at the commit
};
std::optional<qint64> handOver(Operation &op, const HandOver &handOver, const QString &failText = kHandOverFailed);

// The operator on duty drops takings alone (kind 1, 接班人员 empty, 预付款 0): sjyy + amount.
// The remark is stored trimmed, followed by "前台投款".
struct CashDrop {
    QDateTime at;
    Money amount;
    QString remark;
};
std::optional<qint64> cashDrop(Operation &op, const CashDrop &drop, const QString &failText = kCashDropFailed);

// Money handed between the operator on duty and a finance operator (接班人员); the remark is
// stored trimmed.
struct FinanceTransfer {
    QString finance;
    QDateTime at;
    Money deposits;  // 预付款
    Money takings;   // 营业款
    QString remark;
};
// Kind 1: sjyf + deposits, sjyy + takings, and u_zdszb.zsjyf + deposits.
std::optional<qint64> handUp(Operation &op, const FinanceTransfer &transfer, const QString &failText = kHandUpFailed);
// Kind 2: xfyf + deposits, xfyy + takings, and u_zdszb.zsjyf − deposits.
std::optional<qint64> handDown(Operation &op, const FinanceTransfer &transfer,
                               const QString &failText = kHandDownFailed);

// The takings figure a correction changes.
enum class Figure {
    CarriedTakings,  // jyy, 接手营业款
    PeriodTakings,   // qyy, 期内营业款
    HandedUp,        // sjyy, 期内上缴款
    HandedDown,      // xfyy, 期内下放款
};

// Kind 3: the chosen figure minus `amount` (old − new: above 0 lowers it); 预付款 0, 营业款 the
// amount. 说明 is `note` (the system's note of the change, maybe empty) followed by the remark
// trimmed. Without a figure only the row is written.
struct Correction {
    QString finance;
    QDateTime at;
    std::optional<Figure> figure;
    Money amount;
    QString note;
    QString remark;
};
std::optional<qint64> correct(Operation &op, const Correction &correction,
                              const QString &failText = kCorrectionFailed);

} // namespace transfers
