/*
 * Reads the open stays priced by the day, keeps them and the postings made from them as rows of
 * two data stores, and posts or cancels them through room_fee_postings. readStays gives the list
 * that fill writes to a store; stayAt takes a row back, with whatever was edited in it, for post.
 * The postings that result go to the second store by append and come back through postedIn for
 * cancel. postedOn and holdPostings run the same count, the second inside the operation after
 * holding other postings off. Committing is left to the caller.
 */
#include "finance/night_audit/room_fees_data.h"

#include "hotel/room_fee_postings.h"
#include "hotel/session.h"
#include "platform/dw_store.h"
#include "platform/operation.h"
#include "platform/transaction.h"

#include <QTime>

namespace room_fees {

using dw::Column;
using dw::Type;

Money nightlyFee(Money bookedPrice, std::optional<qint64> plannedDays)
{
    // Zero is tested before the division, and a missing day count is treated the same way. 200.00
    // over 3 nights gives 66.67 a night; over 0 nights, or with none given, it stays 200.00.
    if (!plannedDays || *plannedDays == 0)
        return bookedPrice;
    return bookedPrice.times(1, *plannedDays);
}

const dw::Definition &d_gff1()
{
    // Built once, on the first call, and returned by reference from then on. fill and stayAt
    // address these columns by name, so a column renamed here must be renamed there too. krbh is
    // hidden but carries the guest's number that post needs.
    static const dw::Definition d = dw::Definition(QStringLiteral("d_gff1"))
        .column(Column(QStringLiteral("fjh")).heading(QStringLiteral("房间号")).width(70).editable(20))
        .column(Column(QStringLiteral("gg")).heading(QStringLiteral("规格")).width(90).editable(50))
        .column(Column(QStringLiteral("krlx")).heading(QStringLiteral("客人类型")).width(80).editable(20))
        .column(Column(QStringLiteral("fj"), Type::Decimal).heading(QStringLiteral("房价")).display(QStringLiteral("0.00"))
                    .width(80).editable())
        .column(Column(QStringLiteral("rzrq"), Type::DateTime).heading(QStringLiteral("入住日期"))
                    .display(QStringLiteral("yy-mm-dd hh:mm")).width(110).editable())
        .column(Column(QStringLiteral("krbh")).hidden());
    return d;
}

const dw::Definition &d_gff2()
{
    // u_id is hidden, yet cancel finds each posting by it alone, so it must stay among the
    // columns.
    static const dw::Definition d = dw::Definition(QStringLiteral("d_gff2"))
        .column(Column(QStringLiteral("u_id"), Type::Long).hidden())
        .column(Column(QStringLiteral("krbh")).hidden())
        .column(Column(QStringLiteral("fjh")).heading(QStringLiteral("房间号")).width(70))
        .column(Column(QStringLiteral("gg")).heading(QStringLiteral("规格")).width(90))
        .column(Column(QStringLiteral("ff"), Type::Decimal).heading(QStringLiteral("房费")).display(QStringLiteral("0.00")).width(80))
        .column(Column(QStringLiteral("rzrq"), Type::DateTime).hidden())
        .column(Column(QStringLiteral("gfrq"), Type::DateTime).heading(QStringLiteral("过房费日期"))
                    .display(QStringLiteral("yy-mm-dd hh:mm")).width(110))
        .column(Column(QStringLiteral("czr")).heading(QStringLiteral("操作人")).width(70));
    return d;
}

std::optional<QList<Stay>> readStays(Transaction &t)
{
    QList<Stay> stays;
    // The left joins keep a stay whose room or guest is not found. The callback takes the values
    // by position, v[0] to v[6] in the order selected, so a column added to the query must go last
    // or the indexes must move with it.
    const bool ok = t.selectEach(
        QStringLiteral("SELECT s.房间名称, s.客人编号, s.预定价格, s.预住天数, s.入住时间, "
                       "COALESCE(r.规格名称, '') AS gg, COALESCE(g.客人类型, '') AS krlx "
                       "FROM 客房客人入住表 s "
                       "LEFT JOIN 客人信息表 g ON g.客人编号 = s.客人编号 "
                       "LEFT JOIN 客房信息表 r ON r.房间名称 = s.房间名称 "
                       "WHERE s.记价方式 = '1' "
                       "ORDER BY s.序号"),
        {}, [&stays](const QStringList &, QVector<QVariant> &v) {
            Stay stay;
            stay.room = v[0].toString().trimmed();
            stay.guest = v[1].toString().trimmed();
            const std::optional<qint64> days = v[3].isNull() ? std::nullopt : std::optional<qint64>(v[3].toLongLong());
            stay.fee = nightlyFee(Money::fromVariant(v[2]), days);
            stay.checkIn = v[4].toDateTime();
            stay.roomType = v[5].toString().trimmed();
            stay.guestType = v[6].toString().trimmed();
            stays << stay;
        });
    // An empty list means that no stay matched; only a failed read gives none.
    if (!ok)
        return std::nullopt;
    return stays;
}

void fill(dw::DataStore &d, const QList<Stay> &stays)
{
    // Emptied first, so a second fill replaces the list rather than adding to it.
    d.reset();
    for (const Stay &stay : stays) {
        const int row = d.insertRow();
        d.setItem(row, QStringLiteral("krbh"), stay.guest);
        d.setItem(row, QStringLiteral("fjh"), stay.room);
        d.setItem(row, QStringLiteral("gg"), stay.roomType);
        d.setItem(row, QStringLiteral("krlx"), stay.guestType);
        d.setItem(row, QStringLiteral("fj"), QVariant::fromValue(stay.fee));
        // A missing check-in time leaves the cell unset rather than writing an invalid date into
        // it.
        if (stay.checkIn.isValid())
            d.setItem(row, QStringLiteral("rzrq"), stay.checkIn);
    }
    d.resetUpdate();
}

Stay stayAt(const dw::DataStore &d, int row)
{
    // The values fill Stay by position, in the order its fields are declared. Four of them are
    // strings, so swapping two of those in the struct would still compile and would mix up room,
    // types and guest.
    return {d.itemString(row, QStringLiteral("fjh")), d.itemString(row, QStringLiteral("gg")),
            d.itemString(row, QStringLiteral("krlx")), d.itemMoney(row, QStringLiteral("fj")),
            d.itemDateTime(row, QStringLiteral("rzrq")), d.itemString(row, QStringLiteral("krbh"))};
}

QList<Stay> staysIn(const dw::DataStore &d)
{
    QList<Stay> stays;
    // Rows count from 1 and the last one is rowCount() itself; an empty store gives an empty list.
    for (int row = 1; row <= d.rowCount(); ++row)
        stays << stayAt(d, row);
    return stays;
}

void append(dw::DataStore &d, const Posted &posted)
{
    const int row = d.insertRow();
    d.setItem(row, QStringLiteral("u_id"), posted.id);
    d.setItem(row, QStringLiteral("krbh"), posted.guest);
    d.setItem(row, QStringLiteral("fjh"), posted.room);
    d.setItem(row, QStringLiteral("gg"), posted.roomType);
    d.setItem(row, QStringLiteral("ff"), QVariant::fromValue(posted.fee));
    // rzrq and gfrq both take the posting time; postedIn reads only gfrq back.
    d.setItem(row, QStringLiteral("rzrq"), posted.at);
    d.setItem(row, QStringLiteral("gfrq"), posted.at);
    d.setItem(row, QStringLiteral("czr"), posted.clerk);
}

QList<Posted> postedIn(const dw::DataStore &d)
{
    QList<Posted> posted;
    for (int row = 1; row <= d.rowCount(); ++row)
        posted << Posted{d.itemLong(row, QStringLiteral("u_id")), d.itemString(row, QStringLiteral("krbh")),
                         d.itemString(row, QStringLiteral("fjh")), d.itemString(row, QStringLiteral("gg")),
                         d.itemMoney(row, QStringLiteral("ff")), d.itemDateTime(row, QStringLiteral("gfrq")),
                         d.itemString(row, QStringLiteral("czr"))};
    return posted;
}

namespace {

// The first and the last second of `day`, bound as a posting time's range.
QVariantList dayBounds(const QDate &day)
{
    return {QDateTime(day, QTime(0, 0, 0)), QDateTime(day, QTime(23, 59, 59))};
}

// The count of the day's postings (of one room, or of all when `room` is empty), with its binds.
std::pair<QString, QVariantList> postedOnQuery(const QDate &day, const QString &room)
{
    // Each question mark needs a bind in the same order: two for the day, then the room. That
    // makes three for room 101 and two for all rooms, so text and binds are returned as a pair.
    QString sql = QStringLiteral("SELECT COUNT(*) AS n FROM jd_gffb WHERE gfrq >= ? AND gfrq <= ?");
    QVariantList binds = dayBounds(day);
    if (!room.isEmpty()) {
        sql += QStringLiteral(" AND fjh = ?");
        binds << room;
    }
    return {sql, binds};
}

} // namespace

std::optional<qint64> postedOn(Transaction &t, const QDate &day, const QString &room)
{
    const auto [sql, binds] = postedOnQuery(day, room);
    const auto row = t.selectOne(sql, binds);
    // A COUNT without GROUP BY returns one row even when nothing matches, so a missing row is a
    // failure, while a day without postings gives 0.
    if (t.sqlcode != 0 || !row)
        return std::nullopt;
    return row->integer(QStringLiteral("n"));
}

std::optional<qint64> holdPostings(Operation &op, const QDate &day, const QString &room)
{
    // Held off before the count, until the operation ends.
    if (!room_fee_postings::holdNights(op, kCountFailText))
        return std::nullopt;
    const auto [sql, binds] = postedOnQuery(day, room);
    const auto row = op.selectOne(sql, binds, kCountFailText);
    if (op.failed())
        return std::nullopt;
    // The missing row has not failed the operation by itself, so it is failed here: callers take
    // none to mean a failure already recorded.
    if (!row) {
        op.fail(kCountFailText);
        return std::nullopt;
    }
    return row->integer(QStringLiteral("n"));
}

std::optional<Outcome> post(Operation &op, const QList<Stay> &stays, const QDateTime &at, bool againConfirmed)
{
    QList<room_fee_postings::Night> nights;
    // One night per stay, in the same order, since the ids returned are matched to the stays by
    // index below.
    for (const Stay &stay : stays)
        nights << room_fee_postings::Night{stay.guest, stay.room, stay.roomType, stay.fee};
    // Unless a second posting was confirmed, the flag passed is true, and a stay whose fee was
    // already posted that day comes back without an id.
    const auto ids = room_fee_postings::postNights(op, nights, at, !againConfirmed, kPostFailText);
    if (!ids)
        return std::nullopt;
    Outcome outcome;
    const QString clerk = session::current().login_name;
    for (qsizetype i = 0; i < stays.size(); ++i) {
        const Stay &stay = stays[i];
        // Of three stays where the second gets no id, the first and third go to posted and the
        // second to skipped; both lists keep the order of the stays.
        if (const std::optional<qint64> id = ids->at(i))
            outcome.posted << Posted{*id, stay.guest, stay.room, stay.roomType, stay.fee, at, clerk};
        else
            outcome.skipped << stay;
    }
    return outcome;
}

QString doneText(const QList<Stay> &skipped)
{
    // With nothing skipped the text is kDone alone; with one stay skipped it has three lines:
    // kDone, kSkipped and the room with its guest.
    QStringList lines{kDone};
    if (!skipped.isEmpty())
        lines << kSkipped;
    for (const Stay &stay : skipped)
        lines << stay.room + QStringLiteral("房 ") + stay.guest;
    return lines.join(QLatin1Char('\n'));
}

bool cancel(Operation &op, const QList<Posted> &posted)
{
    // Stops at the first failure. Postings already taken back are still uncommitted in the
    // operation, so the caller must not commit on false. An empty list gives true.
    for (const Posted &one : posted) {
        room_fee_postings::cancel(op, one.id, kCancelFailText);
        if (op.failed())
            return false;
    }
    return true;
}

} // namespace room_fees
