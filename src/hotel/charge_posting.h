#pragma once

#include "platform/money.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>

class Operation;
class Row;
class Transaction;

// The additional-charge ledger: what a guest owes besides room fees. 附加费用表 holds one open
// row (结账 = 0) per guest and room with the sums of the three kinds of charge; each posting
// also writes one detail row (u_dhfqd, u_cyfqd or 杂费详单表). Every writer posts through post()
// or postBill() below, in its own operation: the detail rows, then the amount added to the open
// row in the statement (never a sum computed from an earlier read), or the open row inserted. A
// unique index keeps one open row per guest and room; an insert that clashes with a row another
// PC opened meanwhile becomes the update of that row.
namespace charge_posting {

enum class Kind { Telephone, Dining, Sundry };

// 电话费, 餐饮费 or 杂费.
QString ledgerColumn(Kind kind);
// u_dhfqd, u_cyfqd or 杂费详单表.
QString detailTable(Kind kind);

// The heading of every posting failure; the database's text or one of the reasons below
// follows on the next line.
inline const QString kPostingFailText = QStringLiteral("入账操作出现如下错误：");
inline const QString kGuestMissingText = QStringLiteral("客人资料不存在!");
inline const QString kGuestSettledText = QStringLiteral("该客人已结帐,不能再入账!");
inline const QString kNotInRoomText = QStringLiteral("该客人不在此房间,不能入账!");
// findOpenRow()'s sqlerrtext when the guest has more than one open row for the room.
// An addition the open row refused because its sum would no longer be above zero.
inline const QString kSumNotPositiveText = QStringLiteral("入账后该项费用必须大于零!");
inline const QString kSeveralOpenRowsText = QStringLiteral("该客人在此房间有多条未结账的附加费用记录!");

// The guest's open row for a room: its key 附加编号 as text and the kind's sum. An empty key
// means the guest has no open row for the room (sum 0).
struct OpenRow {
    QString key;
    Money sum;
};

// Reads the open row of the guest and room. nullopt when the read failed, more than one open
// row included; the transaction's sqlerrtext then says why.
std::optional<OpenRow> findOpenRow(Transaction &t, Kind kind, const QString &guest, const QString &room);

// Where the guest must be for the posting: in the room now, or (the sundry window's list of
// guests who left without settling) in the room now or in an unsettled history row of it.
enum class Presence { InHouse, InHouseOrLeftUnsettled };

// Which open row the posting adds to.
struct Target {
    // The posting windows: the key their look-up found (empty: there was none). A row settled
    // or moved to another room since fails the posting.
    static Target byKey(const QString &key) { return {false, key}; }
    // Charge entry and the business centre: the open row of the guest and room, if any.
    static Target byGuestAndRoom() { return {true, {}}; }

    bool byGuestRoom = false;
    QString key;
};

struct Charge {
    Kind kind = Kind::Sundry;
    QString guest;       // 客人编号 / krbh
    QString room;        // 房间名称 / fjh
    Money amount;        // added to the sum; negative corrections allowed
    QDateTime at;        // the posting time (f_getdate), taken by the caller; invalid: f_getdate() now
    QString operatorCode;  // login_name: czy of u_dhfqd/u_cyfqd, syy of 杂费详单表
    // Sundry lines only.
    QString guestName;   // krxm
    QString item;        // xmmc
    std::optional<Money> unitPrice;  // dj: only charge entry fills it
    // Telephone and dining corrections: the row's sum must stay above zero after the addition,
    // checked in the statement so that two corrections at once cannot take it below.
    bool sumMustStayPositive = false;
};

// The guest check of a posting (unknown guest, account settled, not where `presence` asks) as
// columns of one read, for a caller that reads other things in the same statement before it
// posts: `columns` goes into its select list with `binds` in their place, and the row read is
// handed to postBill() below. On PostgreSQL the read locks the guest's row for sharing.
struct GuestCheck {
    QString guest;
    QString room;
    Presence presence = Presence::InHouse;
    QString columns;
    QVariantList binds;
};
GuestCheck guestCheck(const Transaction &t, const QString &guest, const QString &room, Presence presence);

// Posts one charge in the caller's operation: refuses a guest who is unknown, whose account is
// settled (离开 = 1) or who is not in the room as `presence` asks, writes the detail row, then
// adds the amount to the open row or inserts it (other charges 0, 结账 0, paid parts 0). Every
// failure fails the operation with kPostingFailText and the reason on the next line (the
// heading and an empty line when an update by key changed no row). Nothing is committed.
// On PostgreSQL the guest's row is locked for sharing until the operation ends, so that a
// settlement on another PC and the posting do not pass each other.
bool post(Operation &op, const Charge &charge, const Target &target, Presence presence);

// Posts the lines of one bill to the guest's open row for the room (Target::byGuestAndRoom()),
// leaving the rows post() would leave for each line in turn, with the guest checked once, one
// detail row per line, and the lines' total added to the open row (or the row opened with it)
// in one statement. Lines of several guests, rooms or kinds, or that must keep the sum above
// zero, are posted one by one. No lines: nothing is posted.
bool postBill(Operation &op, const QList<Charge> &lines, Presence presence);
// postBill() with the guest checked by `read`, a row of this operation that holds `check`'s
// columns; lines of another guest or room than the check's are checked anew.
bool postBill(Operation &op, const QList<Charge> &lines, const GuestCheck &check, const Row &read);

} // namespace charge_posting
