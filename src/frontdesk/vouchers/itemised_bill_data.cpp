/*
 * Reads what a settled guest's bills need through the caller's transaction, groups it by room, and
 * words the texts around the printed lines. readBills drives the reads: the guest block, then one
 * readRoom for each name readRooms returns, then the hotel's contact row. A stay row closed by a
 * room change opens no bill of its own; it joins the bill of the room its hffj names. Segments and
 * sundry lines keep null apart from 0, while the totals are plain money. headingTexts runs no
 * query and works on values already read.
 */
#include "frontdesk/vouchers/itemised_bill_data.h"

#include "platform/dialect.h"
#include "platform/transaction.h"

namespace itemised {
namespace {

// One value serves both sides of the split: readRooms and the own segments exclude it, the earlier
// segments require it. If the two sides differed, a segment could print twice or not at all.
const QString kRoomChange = QStringLiteral("换房");

// The closing space separates the table name from the WHERE text that readSegments appends. Each
// column readSegments takes from a row has to be listed here.
const QString kSegmentColumns = QStringLiteral("SELECT 房间名称, 入住时间, 退房时间, 应付价格, 预付款, 实住天数 FROM 客房客人入住历史表 ");

// A null amount becomes none, so a segment without a charge is not mistaken for one that cost 0.
std::optional<Money> moneyOrNone(const Row &row, const QString &column)
{
    if (row.isNull(column))
        return std::nullopt;
    return row.money(column);
}

QDateTime timeOf(const Row &row, const QString &column)
{
    return Dialect::toDateTime(row.value(column));
}

QList<Segment> readSegments(Transaction &t, const QString &where, const QVariantList &binds)
{
    QList<Segment> segments;
    // Segments with the same check-in time follow their 历史编号, so the printed order does not vary
    // between reads.
    for (const Row &row : t.select(kSegmentColumns + where + QStringLiteral(" ORDER BY 入住时间, 历史编号"), binds)) {
        Segment s;
        s.room = row.text(QStringLiteral("房间名称")).trimmed();
        s.checkIn = timeOf(row, QStringLiteral("入住时间"));
        s.checkOut = timeOf(row, QStringLiteral("退房时间"));
        s.due = moneyOrNone(row, QStringLiteral("应付价格"));
        s.deposit = moneyOrNone(row, QStringLiteral("预付款"));
        // A null would convert to 0.0 days, so it is left as none.
        if (!row.isNull(QStringLiteral("实住天数")))
            s.days = row.value(QStringLiteral("实住天数")).toDouble();
        segments.append(s);
    }
    return segments;
}

ChargeTotals readTotals(Transaction &t, const QString &guest, const QString &room)
{
    ChargeTotals totals;
    // SUM without GROUP BY gives one row even when nothing matches, so having no row here means
    // the read yielded nothing, and the totals keep their initial values.
    const std::optional<Row> row = t.selectOne(
        QStringLiteral("SELECT SUM(电话费) AS telephone, SUM(餐饮费) AS dining, SUM(yjdhf) AS interim_telephone, "
                       "SUM(yjcyf) AS interim_dining, SUM(yjzf) AS interim_sundry FROM 附加费用表 "
                       "WHERE 客人编号 = ? AND 房间名称 = ? AND 结账 = 1"),
        {guest, room});
    if (!row)
        return totals;
    // A sum over no row is null: 0.
    totals.telephone = row->money(QStringLiteral("telephone"));
    totals.dining = row->money(QStringLiteral("dining"));
    totals.interimTelephone = row->money(QStringLiteral("interim_telephone"));
    totals.interimDining = row->money(QStringLiteral("interim_dining"));
    totals.interimSundry = row->money(QStringLiteral("interim_sundry"));
    return totals;
}

QList<SundryLine> readSundries(Transaction &t, const QString &guest, const QString &room)
{
    QList<SundryLine> lines;
    // u_id orders the lines that share one rq.
    for (const Row &row : t.select(QStringLiteral("SELECT xmmc, je, rq, dj FROM 杂费详单表 WHERE krbh = ? AND fjh = ? ORDER BY rq, u_id"),
                                   {guest, room})) {
        SundryLine line;
        line.item = row.text(QStringLiteral("xmmc"));
        line.when = timeOf(row, QStringLiteral("rq"));
        line.amount = moneyOrNone(row, QStringLiteral("je"));
        line.unitPrice = moneyOrNone(row, QStringLiteral("dj"));
        lines.append(line);
    }
    return lines;
}

} // namespace

QStringList readRooms(Transaction &t, const QString &guest)
{
    QStringList rooms;
    // A null czflag compared with <> would drop its row, so COALESCE turns it into a text that
    // differs from the room change. Grouping gives a room entered twice a single bill: with 301
    // entered on the 1st, 305 on the 2nd and 301 again on the 4th, the order is 301, 305.
    for (const Row &row : t.select(QStringLiteral("SELECT 房间名称, MIN(入住时间) AS first_in FROM 客房客人入住历史表 "
                                                  "WHERE 客人编号 = ? AND 已结账 = 1 AND COALESCE(czflag, '') <> ? "
                                                  "GROUP BY 房间名称 ORDER BY first_in, 房间名称"),
                                   {guest, kRoomChange}))
        rooms << row.text(QStringLiteral("房间名称"));
    return rooms;
}

RoomSources readRoom(Transaction &t, const QString &guest, const QString &room)
{
    RoomSources sources;
    sources.room = room;
    // The same filter as in readRooms, narrowed to one room, so a room listed there finds its own
    // segments here.
    sources.own = readSegments(t, QStringLiteral("WHERE 客人编号 = ? AND 房间名称 = ? AND 已结账 = 1 AND COALESCE(czflag, '') <> ?"),
                               {guest, room, kRoomChange});
    // "已结账 + 0": the guest's index finds his few rows; the settled flag's would find every
    // settled stay of the hotel.
    sources.earlier = readSegments(t, QStringLiteral("WHERE 客人编号 = ? AND hffj = ? AND czflag = ? AND 已结账 + 0 = 1"),
                                   {guest, room, kRoomChange});
    sources.totals = readTotals(t, guest, room);
    sources.sundries = readSundries(t, guest, room);
    return sources;
}

Guest readGuest(Transaction &t, const QString &guest)
{
    Guest g;
    // Set before the query, so that the early return still carries the number.
    g.number = guest;
    const std::optional<Row> row = t.selectOne(
        QStringLiteral("SELECT 客人编号, 姓名, 性别, 证件类型, 证件号码, 籍贯, 离开处理服务员 FROM 客人信息表 WHERE 客人编号 = ?"), {guest});
    if (!row)
        return g;
    g.number = row->text(QStringLiteral("客人编号"));
    g.name = row->text(QStringLiteral("姓名"));
    // 0 is a real code (女), so a null must stay none and not become 0.
    if (!row->isNull(QStringLiteral("性别")))
        g.sex = row->integer(QStringLiteral("性别"));
    g.idType = row->text(QStringLiteral("证件类型"));
    g.idNumber = row->text(QStringLiteral("证件号码"));
    g.nativePlace = row->text(QStringLiteral("籍贯"));
    if (!row->isNull(QStringLiteral("离开处理服务员")))
        g.departureClerk = row->text(QStringLiteral("离开处理服务员"));
    return g;
}

GuestBills readBills(Transaction &t, const QString &guest)
{
    GuestBills bills;
    bills.guest = readGuest(t, guest);
    for (const QString &room : readRooms(t, guest))
        bills.rooms.append(readRoom(t, guest, room));
    bills.contact = vouchers::readContact(t);
    return bills;
}

TextTable headingTexts(const QString &hotelName, const QString &heading, const std::optional<vouchers::Contact> &contact,
                       const std::optional<QString> &departureClerk)
{
    const QChar wide(0x3000);
    TextTable texts{{QStringLiteral("t_1"), hotelName + heading}};
    if (departureClerk)
        texts.append({QStringLiteral("t_3"), *departureClerk});
    // Without a contact row each field holds a present but empty string, so both tests below pass
    // and the labels print alone. With a row, one null is enough to drop its whole line: an
    // address without a postcode leaves t_4 out.
    const vouchers::Contact c = contact.value_or(vouchers::Contact{QString(), QString(), QString(), QString(), QString(), QString()});
    if (c.address && c.postcode)
        texts.append({QStringLiteral("t_4"), QStringLiteral("地址(ADD):") + *c.address + wide + QStringLiteral("邮编:") + *c.postcode});
    if (c.phone && c.fax)
        texts.append({QStringLiteral("t_8"), QStringLiteral("电话(TEL):") + *c.phone + wide + QStringLiteral("传真(FAX):") + *c.fax});
    return texts;
}

} // namespace itemised
