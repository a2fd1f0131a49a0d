/*
 * Turns the guest, stay, charge and merged-bill tables into the plain structures a bill is loaded
 * from. Each reader runs one select on the caller's Transaction and neither commits nor rolls
 * back, so ending the transaction is left to the caller. The list reads that can report an error
 * go through readList, which keeps a failed select apart from an empty result; readOpenCharges
 * then folds its rows into one line per room with addOpenCharge. The two merged-bill reads return
 * plain values, so their results alone do not show a failure.
 */
#include "frontdesk/settlement/bill_data.h"

#include "platform/text.h"
#include "platform/transaction.h"

namespace bill_data {

namespace {

const QString kFlagOn = QStringLiteral("1");

// Keeps a NULL column apart from a stored 0, so a guest without a 付费方式 reaches registeredKind as
// "none" and not as a number.
std::optional<int> optionalInteger(const Row &row, const QString &column)
{
    if (row.isNull(column))
        return std::nullopt;
    return int(row.integer(column));
}

// Rows read by `sql`, each made by `make`; none when the select failed.
template <typename T, typename Make>
ListRead<T> readList(Transaction &t, const QString &sql, const QVariantList &binds, Make make)
{
    const QList<Row> rows = t.select(sql, binds);
    // Only -1 counts as a failure. A select that finds nothing gives a present but empty list, so
    // a caller tests `rows` for failure and the list itself for emptiness.
    if (t.sqlcode == -1)
        return {std::nullopt, t.failureReason()};
    QList<T> made;
    made.reserve(rows.size());
    for (const Row &row : rows)
        made.append(make(row));
    return {made, QString()};
}

} // namespace

GuestRead readGuest(Transaction &t, const QString &number, const QString &name)
{
    const std::optional<Row> row = t.selectOne(
        QStringLiteral("SELECT 性别, 登记时间, 客人类型, 付费方式, 签单部门, 具体签单人, 预付款, yktkh FROM 客人信息表 "
                       "WHERE 客人编号 = ? AND 姓名 = ? AND 离开 = 0"),
        {number, name});
    // Any code but 0 rejects the row. Only -1 fills in a reason; the empty text otherwise is what
    // tells "no such unsettled guest" from a database error.
    if (!row || t.sqlcode != 0)
        return {std::nullopt, t.sqlcode == -1 ? t.failureReason() : QString()};
    Guest g;
    g.sex = optionalInteger(*row, QStringLiteral("性别"));
    g.registered = row->dateTime(QStringLiteral("登记时间"));
    g.guestType = text::trimSpaces(row->text(QStringLiteral("客人类型")));
    g.payment = optionalInteger(*row, QStringLiteral("付费方式"));
    g.signUnit = text::trimSpaces(row->text(QStringLiteral("签单部门")));
    g.signer = text::trimSpaces(row->text(QStringLiteral("具体签单人")));
    g.deposit = row->money(QStringLiteral("预付款"));
    g.oneCard = text::trimSpaces(row->text(QStringLiteral("yktkh")));
    return {g, QString()};
}

ListRead<RoomInHouse> readRoomsInHouse(Transaction &t, const QString &guest)
{
    return readList<RoomInHouse>(
        t, QStringLiteral("SELECT 房间名称, 入住时间, 预住天数 FROM 客房客人入住表 WHERE 客人编号 = ? ORDER BY 房间名称"),
        {guest}, [](const Row &row) {
            return RoomInHouse{row.text(QStringLiteral("房间名称")), row.dateTime(QStringLiteral("入住时间")),
                               int(row.integer(QStringLiteral("预住天数")))};
        });
}

ListRead<Stay> readUnsettledStays(Transaction &t, const QString &guest)
{
    return readList<Stay>(
        t,
        QStringLiteral("SELECT 历史编号, 房间名称, 入住时间, 退房时间, 实住天数, 应付价格, ys_flag FROM 客房客人入住历史表 "
                       "WHERE 客人编号 = ? AND 已结账 = 0 ORDER BY 历史编号"),
        {guest}, [](const Row &row) {
            Stay s;
            s.historyId = row.integer(QStringLiteral("历史编号"));
            s.room = row.text(QStringLiteral("房间名称"));
            s.checkIn = row.dateTime(QStringLiteral("入住时间"));
            s.checkOut = row.dateTime(QStringLiteral("退房时间"));
            // Taken as a double, unlike 预住天数, so a value such as 1.5 keeps its fraction.
            s.daysStayed = row.value(QStringLiteral("实住天数")).toDouble();
            s.due = row.money(QStringLiteral("应付价格"));
            // Trimmed before comparing, so a flag padded with blanks still locks the bill against
            // corrections.
            s.audited = text::trimSpaces(row.text(QStringLiteral("ys_flag"))) == kFlagOn;
            return s;
        });
}

ListRead<settlement::OtherCharges> readOpenCharges(Transaction &t, const QString &guest)
{
    // The rows are kept whole here because several of them can end up in one line. Ordering by
    // 房间名称 brings a room's rows together, which addOpenCharge relies on.
    const ListRead<Row> rows = readList<Row>(
        t,
        QStringLiteral("SELECT 房间名称, 电话费, 餐饮费, 杂费, yjdhf, yjcyf, yjzf FROM 附加费用表 "
                       "WHERE 客人编号 = ? AND 结账 = 0 ORDER BY 房间名称, 附加编号"),
        {guest}, [](const Row &row) { return row; });
    if (!rows.rows)
        return {std::nullopt, rows.failure};
    QList<settlement::OtherCharges> lines;
    // A row with 电话费 50.00 and yjdhf 20.00 adds 30.00; a second row of the same room with 10.00
    // and 0.00 brings the line to 40.00.
    for (const Row &row : *rows.rows)
        addOpenCharge(lines, {row.text(QStringLiteral("房间名称")),
                              row.money(QStringLiteral("电话费")) - row.money(QStringLiteral("yjdhf")),
                              row.money(QStringLiteral("餐饮费")) - row.money(QStringLiteral("yjcyf")),
                              row.money(QStringLiteral("杂费")) - row.money(QStringLiteral("yjzf"))});
    return {lines, QString()};
}

void addOpenCharge(QList<settlement::OtherCharges> &lines, const settlement::OtherCharges &owed)
{
    // Only the last line is compared: rooms A, A, B give two lines, but A, B, A would give three,
    // with A split. The isEmpty() test must come first, as last() needs a non-empty list.
    if (lines.isEmpty() || lines.last().room != owed.room)
        lines.append(settlement::OtherCharges{owed.room, Money(), Money(), Money()});
    settlement::OtherCharges &line = lines.last();
    line.telephone += owed.telephone;
    line.dining += owed.dining;
    line.sundry += owed.sundry;
}

bool inMergedBill(Transaction &t, const QString &guest)
{
    const std::optional<Row> row =
        t.selectOne(QStringLiteral("SELECT COUNT(*) AS members FROM u_bzb WHERE krbh = ?"), {guest});
    // COUNT(*) yields a row even when nothing matches, so the number decides, not the presence of
    // a row.
    return row && t.sqlcode == 0 && row->integer(QStringLiteral("members")) >= 1;
}

QList<GroupRoom> readGroupRooms(Transaction &t, const QString &group)
{
    QList<GroupRoom> lines;
    // Values are picked by position, so the SELECT's columns and the indexes 0, 1 and 2 must
    // change together. The join gives a member with two unsettled stays two lines.
    t.selectEach(QStringLiteral("SELECT b.krbh, b.xm, h.房间名称 FROM u_bzb b "
                                "JOIN 客房客人入住历史表 h ON h.客人编号 = b.krbh AND h.已结账 = 0 "
                                "WHERE b.zbh = ? ORDER BY b.u_id, h.历史编号"),
                 {group}, [&lines](const QStringList &, QVector<QVariant> &values) {
                     lines.append(GroupRoom{text::trimSpaces(values.value(0).toString()),
                                            text::trimSpaces(values.value(1).toString()),
                                            values.value(2).toString()});
                 });
    return lines;
}

} // namespace bill_data
