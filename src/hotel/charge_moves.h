#pragma once

#include <QString>

class Operation;

// Moving a guest's extra charges from one room (or guest) to another: the rows of 附加费用表 of
// the guest and room, and the detail lines the bill lists by guest and room (杂费详单表, u_dhfqd,
// u_cyfqd). A settled row only takes the new room and guest. The open row (结账 0) is added into
// the target's open row when the target has one (all six sums, in the statement), else it is the
// target's open row from now on; a target row another PC opens meanwhile is added to instead
// (the unique open row per guest and room stays unique). Nothing to move is no failure.
//
// A step: it writes through the Operation, fails it with `failText` and the database's text,
// and never commits nor shows anything.
namespace charge_moves {

inline const QString kFailText = QStringLiteral("转移附加费用出错!");

struct Holder {
    QString guest;  // 客人编号 / krbh
    QString room;   // 房间名称 / fjh
};

struct Move {
    Holder from;
    Holder to;
    // krxm of the moved sundry lines when the charges go to another guest; empty keeps theirs.
    QString toName;
    // Only what is still open moves: the open row, and the detail lines posted after the last
    // settlement of the guest and room (the lines of settled rows stay with them). Settled rows
    // keep their guest and room.
    bool openOnly = false;
    // The caller found no open row of the target and none can be opened before it commits (the
    // target's stay is not there yet): the open and the settled rows move in one statement.
    bool targetUnopened = false;
};

bool move(Operation &op, const Move &move, const QString &failText = kFailText);

} // namespace charge_moves
