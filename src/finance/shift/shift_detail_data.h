#pragma once

#include "platform/dw_definition.h"
#include "platform/money.h"

#include <QDateTime>
#include <QMultiHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

class Transaction;

namespace dw {
class DataStore;
}

// The shift detail (收银员明细报表, d_jbmx): what one operator took in and paid out in a period,
// grouped by kind. Built from a fixed handful of set queries, whatever the number of rows: the
// sundry charges, the deposits (with their bank-card test), one read of the room changes of
// those guests, the unsettled check-outs and the settlements, each with its sums in the same
// statement. The room changes are followed in memory. Only reads; no transaction is opened.
namespace shift_detail {

// The period of the report: the current shift is every time strictly after its start, with no
// end; a chosen period runs from `start` to `end`, both included.
struct Period {
    QDateTime start;
    std::optional<QDateTime> end;

    static Period currentShift(const QDateTime &shiftStart) { return {shiftStart, std::nullopt}; }
    static Period between(const QDateTime &from, const QDateTime &to) { return {from, to}; }
};

// The items (xm) and their order numbers (xmxh). Sundry items are numbered 1, 2, 3 … by first
// appearance.
inline const QString kCardDeposit = QStringLiteral("押金(银行卡)");
inline const QString kCashDeposit = QStringLiteral("押金(现金)");
inline const QString kCheckedOutUnsettled = QStringLiteral("已退未结");
inline const QString kCardSettlement = QStringLiteral("银行卡结帐");
inline const QString kFreeSettlement = QStringLiteral("免单结帐");
inline const QString kSignedSettlement = QStringLiteral("签单结帐");
inline const QString kCashSettlement = QStringLiteral("现金结帐");
inline const QString kSettlementRefund = QStringLiteral("结帐退款");
inline constexpr int kCardDepositOrder = 90;
inline constexpr int kCashDepositOrder = 91;
inline constexpr int kCheckedOutUnsettledOrder = 92;
inline constexpr int kCardSettlementOrder = 93;
inline constexpr int kFreeSettlementOrder = 94;
inline constexpr int kSignedSettlementOrder = 95;
inline constexpr int kCashSettlementOrder = 96;
inline constexpr int kSettlementRefundOrder = 97;

// One row of the report.
struct Line {
    QString room;              // fh
    QDateTime time;            // sj
    Money amount;              // je
    QString item;              // xm; empty on a settlement of charge 0 with a discount
    std::optional<int> order;  // xmxh; none where the item is empty
    QString guest;             // krbh; settlement rows only

    bool operator==(const Line &) const = default;
};

struct Report {
    // The rows shown, in the order of the report (order number, item, time); the cash
    // settlements are not among them.
    QVector<Line> lines;
    // The first read that failed (the database's text); the rows of the reads before it stay.
    QString failure;
};

// Every operator's name (姓名 of 操作员工表, barred ones too), in the names' order; none
// when the read failed.
std::optional<QStringList> operatorNames(Transaction &t);

// The report of `operatorName` over `period`.
Report build(Transaction &t, const QString &operatorName, const Period &period);

// The report of a terminal's shift since `start`, as its cash account (u_zbyb) holds it: the rows
// of the operator on duty, and those another operator wrote at the terminal in the shift (a
// night-audit correction), known by his movement at the terminal (期内发生明细表.zdh) at the
// row's time.
Report buildShift(Transaction &t, const QString &terminal, const QString &onDuty, const QDateTime &start);

// Where a guest's deposit for `room` stands now: the room-change log (old room -> new rooms of
// one guest) is followed while it gives exactly one next room, and stops at a room already
// passed (A -> B -> A ends in A). The room itself when it has no single next room.
QString followRoomChanges(const QMultiHash<QString, QString> &nextRooms, const QString &room);

// The heading: hotel name (t_1), the period's two ends (t_rq1, t_rq2) and the operator (t_gh).
struct Heading {
    QString hotel;
    QDateTime from;
    QDateTime to;
    QString operatorName;
};
// A time as the heading writes it: "yy-mm-dd hh:mm".
QString headingTime(const QDateTime &time);

// The report's layout: fh, sj, je shown; xm, xmxh, krbh kept for the groups; group 1 by xm
// with the item and its total "合计：" in the trailer; the page number in the footer.
const dw::Definition &d_jbmx();

// Replaces the rows of a d_jbmx store by the report, sorted "xmxh A, xm A, sj A", and writes
// the heading texts.
void fill(dw::DataStore &store, const Report &report, const Heading &heading);

} // namespace shift_detail
