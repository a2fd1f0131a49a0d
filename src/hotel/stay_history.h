#pragma once

#include "platform/money.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

class Operation;
class Row;

// The stay history 客房客人入住历史表 and the undo copy 客房客人入住表备份.
//
// A history row is the room charge of a stay, or of a part of a stay, that left
// 客房客人入住表: one row (czflag '') per room a guest checks out of, one "换房" row for the
// room a room change leaves at another type, one "异价续房" row for the part of a stay an
// extension closes at the old price. Rows are born unsettled (已结账 0, 已提成 0); only
// settlement settles them. A guest's unsettled room charge is the sum of 应付价格 over the
// guest's rows with 已结账 = 0.
//
// The undo copy is the stay row as check-out removed it, kept until the check-out is undone.
//
// All functions here are steps: they write through the Operation, fail it with the given text
// and the database's text, and never commit nor show anything.
namespace stay_history {

// czflag of the rows that are not a check-out's.
inline const QString kRoomChange = QStringLiteral("换房");
inline const QString kNewPriceExtension = QStringLiteral("异价续房");
// 说明 of a stay settled by a run-away's write-off (its charge his share of the deposit kept), and
// the start of the run-away guest's 理由 ("逃账500").
inline const QString kRunAwayNote = QStringLiteral("逃账");

// The columns of a stay row (客房客人入住表) that the undo copy keeps, under the same names.
struct StayCopy {
    QString room;           // 房间名称
    int bedsUsed = 0;       // 床位使用数
    QDateTime checkIn;      // 入住时间; invalid: null
    int plannedDays = 0;    // 预住天数 (days, hours or months by the pricing mode)
    QString guest;          // 客人编号
    QString name;           // 姓名
    int discount = 100;     // 折扣, percent paid
    Money bookedPrice;      // 预定价格, the whole planned stay
    QString checkInClerk;   // 入住处理服务员
    QString checkInNote;    // 入住说明
    Money deposit;          // 预付款, this room's share
    QString pricing;        // 记价方式: "1" by the day, else by the hour

    // The select list of these columns, in this order (of 客房客人入住表 or its undo copy).
    static const QString kColumns;
    // The copy of a row selected with kColumns (other columns may follow).
    static StayCopy fromRow(const Row &row);
};

// One history row, as its writer fills it. 已结账 and 已提成 are written 0, 退房处理服务员 is
// the logged-in operator; 结帐时间 and 结帐处理服务员 stay empty until settlement. Empty texts
// are written as '' (never null).
struct ClosedStay {
    QString room;               // 房间名称
    QString roomType;           // 规格名称
    int bedsUsed = 0;           // 床位使用数
    QDateTime checkIn;          // 入住时间; invalid: null
    QDateTime checkOut;         // 退房时间; invalid: the server clock's now
    int plannedDays = 0;        // 预住天数
    double daysCharged = 0;     // 实住天数, kept to the tenth (1.5), half away from zero
    QString guest;              // 客人编号
    QString name;               // 姓名
    int discount = 100;         // 折扣
    Money bookedPrice;          // 预定价格
    Money due;                  // 应付价格, the room charge of this row
    QString checkInClerk;       // 开房处理服务员
    QString note;               // 说明
    Money deposit;              // 预付款
    QString pricing;            // 记价方式
    QString kind;               // czflag: '' check-out, kRoomChange, kNewPriceExtension
    QString changeNote;         // czsm: what the room change or extension did
    QString continuedIn;        // hffj: on kRoomChange rows the room the stay goes on in
    std::optional<QString> auditMark;  // ys_flag, the stay's night-audit mark; none: null

    // The check-out row of a leaving stay: the stay's values, the room type, days charged and
    // amount due the check-out gives, the stay's check-in note as 说明 and its audit mark.
    static ClosedStay ofCheckOut(const StayCopy &stay, const QString &roomType, double daysCharged, Money due,
                                 const QString &auditMark, const QDateTime &checkOut);
};

// What a failed statement reports; the database's text follows on the next line.
struct FailTexts {
    QString history = QStringLiteral("写入客房客人入住历史表出错!");
    QString undoCopy = QStringLiteral("写入客房客人入住表备份出错!");
    QString undoCopyRead = QStringLiteral("读取客房客人入住表备份出错!");
    QString undoCopyDelete = QStringLiteral("删除客房客人入住表备份出错!");
    QString historyRead = QStringLiteral("读取客房客人入住历史表出错!");
    QString historyDelete = QStringLiteral("删除客房客人入住历史表出错!");
    QString noUndoCopy = QStringLiteral("没有该客人该房间的退房备份,不能恢复入住!");
    QString settled = QStringLiteral("该客人该房间的房费已结账,不能恢复入住!");
};

// Writes the history row; its 历史编号, read from the insert itself. Nothing when the insert
// failed (the operation has failed).
std::optional<qint64> writeClosedStay(Operation &op, const ClosedStay &row, const FailTexts &texts = {});

// Several history rows in one insert, in the order given (their numbers are not read).
bool writeClosedStays(Operation &op, const QList<ClosedStay> &rows, const FailTexts &texts = {});

// Writes the undo copy of a stay that check-out removes; of several stays in one insert.
bool writeUndoCopy(Operation &op, const StayCopy &stay, const FailTexts &texts = {});
bool writeUndoCopies(Operation &op, const QList<StayCopy> &stays, const FailTexts &texts = {});

// A room change re-points the guest's earlier room-change rows that name `fromRoom` (hffj) to
// the room the stay now goes on in. None to re-point is no failure.
bool repointRoomChanges(Operation &op, const QString &guest, const QString &fromRoom, const QString &toRoom,
                        const FailTexts &texts = {});

// The undo copy of the guest's check-out of `room`, for undoing it. None when there is none
// (the operation fails with `noUndoCopy`) or the read failed.
std::optional<StayCopy> readUndoCopy(Operation &op, const QString &guest, const QString &room,
                                     const FailTexts &texts = {});

// The night-audit mark (ys_flag) of the check-out's own history row, the row removeCheckOut
// deletes, as stored (null kept): the stay put back keeps it. Null too when there is no such row
// (removeCheckOut then fails) or the read failed (the operation has failed with historyRead).
QVariant checkOutAuditMark(Operation &op, const StayCopy &copy, const FailTexts &texts = {});

// Undoing the check-out whose undo copy is `copy` (after the stay was put back): deletes that
// copy and the check-out's own history row, the guest's unsettled row of the room with no
// czflag and the copy's check-in time. Settled rows, the room-change and new-price rows, and
// rows of another stay in the room stay. No such copy fails with `noUndoCopy`, no such row (the
// room's charge was settled) with `settled`: a settled charge is never taken back. Both deletes
// run also when the first fails, so that an operation that collects its failures hears of both.
bool removeCheckOut(Operation &op, const StayCopy &copy, const FailTexts &texts = {});

} // namespace stay_history
