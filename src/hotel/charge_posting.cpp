#include "hotel/charge_posting.h"

#include "platform/clock.h"
#include "platform/operation.h"
#include "platform/transaction.h"
#include "platform/value_rows.h"

#include <algorithm>

namespace charge_posting {

namespace {

// Text columns get '' rather than NULL for empty text (a null QString binds as NULL).
QVariant text(const QString &value)
{
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

QString withReason(const QString &reason)
{
    return kPostingFailText + QLatin1Char('\n') + reason;
}

const QString kGuestLeftColumn = QStringLiteral("posting_guest_left");
const QString kGuestStaysColumn = QStringLiteral("posting_guest_stays");

// Refuses a guest who is unknown, whose account is settled, or who is not where the check asks,
// as `read` (a row holding the check's columns) says.
bool guestAsRead(Operation &op, const Row &read)
{
    if (read.isNull(kGuestLeftColumn))
        return op.fail(withReason(kGuestMissingText));
    if (read.integer(kGuestLeftColumn) == 1)
        return op.fail(withReason(kGuestSettledText));
    if (read.integer(kGuestStaysColumn) == 0)
        return op.fail(withReason(kNotInRoomText));
    return true;
}

// Refuses a guest who is unknown, whose account is settled, or who is not where `presence` asks,
// in one read of his account and his stays. On the server the guest's row stays locked for
// sharing until the operation ends, so that a settlement on another PC waits for the posting (or
// the posting sees the guest settled).
bool guestMayPost(Operation &op, const Charge &charge, Presence presence)
{
    Transaction &t = op.transaction();
    if (!t.begin())
        return op.failWithDatabaseText(kPostingFailText);
    const GuestCheck check = guestCheck(t, charge.guest, charge.room, presence);
    const auto read = op.selectOne(QStringLiteral("SELECT ") + check.columns, check.binds, kPostingFailText);
    if (op.failed())
        return false;
    return read ? guestAsRead(op, *read) : op.fail(withReason(kGuestMissingText));
}

// The detail rows of the lines, all of one kind, in multi-row inserts in their order.
bool insertDetails(Operation &op, const QList<Charge> &lines, const QDateTime &now)
{
    const auto insert = [&](const QString &sql, const QVariantList &binds) { return op.execute(sql, binds, kPostingFailText); };
    QList<QVariantList> rows;
    for (const Charge &charge : lines) {
        const QDateTime at = charge.at.isValid() ? charge.at : now;
        if (charge.kind == Kind::Sundry)
            rows << QVariantList{text(charge.guest), text(charge.guestName), text(charge.room), text(charge.item),
                                 charge.amount.toSql(), text(charge.operatorCode), at,
                                 charge.unitPrice ? QVariant(charge.unitPrice->toSql()) : QVariant()};
        else
            rows << QVariantList{text(charge.guest), text(charge.room), charge.amount.toSql(), at, text(charge.operatorCode)};
    }
    if (lines.first().kind == Kind::Sundry)
        return value_rows::insertAll(QStringLiteral("INSERT INTO 杂费详单表 (krbh, krxm, fjh, xmmc, je, syy, rq, dj)"), 8, rows, insert);
    return value_rows::insertAll(QStringLiteral("INSERT INTO %1 (krbh, fjh, je, rq, czy)").arg(detailTable(lines.first().kind)), 5,
                                 rows, insert);
}

// Adds the amount to the open row named by `where` ("附加编号 = ?" or the guest); with
// sumMustStayPositive only while the new sum stays above zero.
QString addToOpenRow(const Charge &charge, const QString &where)
{
    QString sql = QStringLiteral("UPDATE 附加费用表 SET %1 = round(%1 + ?, 2) WHERE %2 AND 房间名称 = ? AND 结账 = 0")
                      .arg(ledgerColumn(charge.kind), where);
    if (charge.sumMustStayPositive)
        sql += QStringLiteral(" AND round(%1 + ?, 2) > 0").arg(ledgerColumn(charge.kind));
    return sql;
}

QVariantList additionBinds(const Charge &charge, const QVariant &rowKey)
{
    QVariantList binds{charge.amount.toSql(), rowKey, charge.room};
    if (charge.sumMustStayPositive)
        binds << charge.amount.toSql();
    return binds;
}

QString addToOpenRowByGuestAndRoom(const Charge &charge)
{
    return addToOpenRow(charge, QStringLiteral("客人编号 = ?"));
}

// The row of the key, still the guest's, in the room and open; a row settled, moved to another
// room or handed to another guest since the look-up fails the posting.
bool addByKey(Operation &op, const Charge &charge, const QString &key)
{
    bool numeric = false;
    const qint64 id = key.trimmed().toLongLong(&numeric);
    // A key that is no number names no row: the same outcome as a row settled meanwhile.
    if (!numeric)
        return op.fail(withReason(QString()));
    Transaction &t = op.transaction();
    QVariantList binds = additionBinds(charge, id);
    binds.insert(2, charge.guest);
    if (!op.execute(addToOpenRow(charge, QStringLiteral("附加编号 = ? AND 客人编号 = ?")), binds, kPostingFailText))
        return false;
    if (t.sqlnrows == 1)
        return true;
    // Nothing changed: the row went away, or the correction would take its sum to zero or below.
    if (charge.sumMustStayPositive) {
        const auto stillOpen = op.selectOne(
            QStringLiteral("SELECT 1 AS open FROM 附加费用表 WHERE 附加编号 = ? AND 客人编号 = ? AND 房间名称 = ? AND 结账 = 0"),
            {id, charge.guest, charge.room}, kPostingFailText);
        if (op.failed())
            return false;
        if (stillOpen)
            return op.fail(withReason(kSumNotPositiveText));
    }
    return op.fail(withReason(QString()));
}

// Adds the amount to the guest's open row for the room, or opens the row with the amount in its
// column (other charges 0) when there is none. When the unique index refuses the new row because
// another PC opened it meanwhile, the amount is added to that row instead, once.
bool addOrOpenRow(Operation &op, const Charge &charge)
{
    const Money zero;
    const auto amountIf = [&](Kind kind) { return (charge.kind == kind ? charge.amount : zero).toSql(); };
    return op.addOrInsert(addToOpenRowByGuestAndRoom(charge), additionBinds(charge, charge.guest),
                          QStringLiteral("INSERT INTO 附加费用表 (房间名称, 客人编号, 电话费, 餐饮费, 杂费, 结账, yjdhf, yjcyf, yjzf) "
                                         "VALUES (?, ?, ?, ?, ?, 0, 0, 0, 0)"),
                          {charge.room, charge.guest, amountIf(Kind::Telephone), amountIf(Kind::Dining),
                           amountIf(Kind::Sundry)},
                          kPostingFailText);
}

// Checks the guest once, writes the detail rows of the lines, then adds the lines' total to the
// open row `target` names (or opens it with the total): the rows posting each line alone would
// leave, in one ledger statement.
// `checked`: the guest's check as read by the caller (none: read here).
bool postLines(Operation &op, const QList<Charge> &lines, const Target &target, Presence presence, const Row *checked = nullptr)
{
    if (op.failed() || op.committed())
        return false;
    const Charge &first = lines.first();
    if (!(checked ? guestAsRead(op, *checked) : guestMayPost(op, first, presence)))
        return false;
    // The server's time, read once for the lines that leave it to the posting.
    const bool timeNeeded = std::any_of(lines.cbegin(), lines.cend(), [](const Charge &line) { return !line.at.isValid(); });
    if (!insertDetails(op, lines, timeNeeded ? f_getdate() : QDateTime()))
        return false;
    Charge ledger = first;
    ledger.amount = Money();
    for (const Charge &line : lines)
        ledger.amount += line.amount;
    // No key (the look-up found no row): a row another PC opened since takes the amount.
    if (target.byGuestRoom || target.key.trimmed().isEmpty())
        return addOrOpenRow(op, ledger);
    return addByKey(op, ledger, target.key);
}

} // namespace

QString ledgerColumn(Kind kind)
{
    switch (kind) {
    case Kind::Telephone: return QStringLiteral("电话费");
    case Kind::Dining: return QStringLiteral("餐饮费");
    case Kind::Sundry: break;
    }
    return QStringLiteral("杂费");
}

QString detailTable(Kind kind)
{
    switch (kind) {
    case Kind::Telephone: return QStringLiteral("u_dhfqd");
    case Kind::Dining: return QStringLiteral("u_cyfqd");
    case Kind::Sundry: break;
    }
    return QStringLiteral("杂费详单表");
}

GuestCheck guestCheck(const Transaction &t, const QString &guest, const QString &room, Presence presence)
{
    // 离开 is never null: a null is a guest who is not there.
    const QString lock = t.dialect().backend() == Dialect::Backend::Postgres ? QStringLiteral(" FOR SHARE") : QString();
    QString stays = QStringLiteral("(SELECT COUNT(*) FROM 客房客人入住表 WHERE 客人编号 = ? AND 房间名称 = ?)");
    QVariantList binds{guest, guest, room};
    if (presence == Presence::InHouseOrLeftUnsettled) {
        stays += QStringLiteral(" + (SELECT COUNT(*) FROM 客房客人入住历史表 WHERE 客人编号 = ? AND 房间名称 = ? AND 已结账 = 0)");
        binds << guest << room;
    }
    const QString columns = QStringLiteral("(SELECT 离开 FROM 客人信息表 WHERE 客人编号 = ?%1) AS %2, %3 AS %4")
                                .arg(lock, kGuestLeftColumn, stays, kGuestStaysColumn);
    return {guest, room, presence, columns, binds};
}

std::optional<OpenRow> findOpenRow(Transaction &t, Kind kind, const QString &guest, const QString &room)
{
    const QString column = ledgerColumn(kind);
    const QList<Row> rows = t.select(
        QStringLiteral("SELECT 附加编号, %1 FROM 附加费用表 WHERE 房间名称 = ? AND 结账 = 0 AND 客人编号 = ?").arg(column),
        {room, guest});
    if (t.sqlcode == -1)
        return std::nullopt;
    if (rows.size() > 1) {
        t.sqlcode = -1;
        t.sqlerrtext = kSeveralOpenRowsText;
        t.failure = Transaction::Failure::Statement;
        return std::nullopt;
    }
    if (rows.isEmpty())
        return OpenRow{QString(), Money()};
    const Row &row = rows.first();
    return OpenRow{QString::number(row.integer(QStringLiteral("附加编号"))), row.money(column)};
}

bool post(Operation &op, const Charge &charge, const Target &target, Presence presence)
{
    return postLines(op, {charge}, target, presence);
}

bool postBill(Operation &op, const QList<Charge> &lines, Presence presence)
{
    if (lines.isEmpty())
        return !op.failed() && !op.committed();
    const Charge &first = lines.first();
    const bool oneAccount = std::all_of(lines.cbegin(), lines.cend(), [&](const Charge &line) {
        return line.kind == first.kind && line.guest == first.guest && line.room == first.room && !line.sumMustStayPositive;
    });
    if (oneAccount)
        return postLines(op, lines, Target::byGuestAndRoom(), presence);
    for (const Charge &line : lines) {
        if (!post(op, line, Target::byGuestAndRoom(), presence))
            return false;
    }
    return true;
}

bool postBill(Operation &op, const QList<Charge> &lines, const GuestCheck &check, const Row &read)
{
    if (lines.isEmpty())
        return !op.failed() && !op.committed();
    const Charge &first = lines.first();
    const bool checkedAccount = std::all_of(lines.cbegin(), lines.cend(), [&](const Charge &line) {
        return line.kind == first.kind && line.guest == check.guest && line.room == check.room && !line.sumMustStayPositive;
    });
    if (!checkedAccount)
        return postBill(op, lines, check.presence);
    return postLines(op, lines, Target::byGuestAndRoom(), check.presence, &read);
}

} // namespace charge_posting
