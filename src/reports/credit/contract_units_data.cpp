/*
 * Fills a store with one row per departed guest of a contract unit, from two reads over the same
 * span: the guests with their charge sums, then the room names of their stays. The rooms are
 * gathered in memory by guest number and joined onto the guest rows, so both statements have to
 * pick guests by the same condition. Column names tie the layout, the SQL aliases and the setItem
 * calls together; a renamed one must change in all three.
 */
#include "reports/credit/contract_units_data.h"

#include "platform/dw_store.h"
#include "platform/money.h"
#include "platform/transaction.h"
#include "uikit/report_layout_parts.h"

#include <QHash>

namespace contract_units {

namespace {

using namespace layout_parts;

const QString kTitle = QStringLiteral("协议单位消费报表");

// The span's guests, and their sums grouped once per guest (driven from the guests, so only
// their rows are read).
const QString kGuests = QStringLiteral(
    "WITH g AS ("
    " SELECT 客人编号 AS krbh, 协议单位 AS xydw, 离开时间 FROM 客人信息表"
    " WHERE 离开 = 1 AND 协议单位 <> '' AND 离开时间 BETWEEN ? AND ?),"
    " h AS (SELECT s.客人编号, ROUND(SUM(s.应付价格), 2) AS kff FROM 客房客人入住历史表 s"
    " WHERE s.客人编号 IN (SELECT krbh FROM g) GROUP BY s.客人编号),"
    " a AS (SELECT e.客人编号, ROUND(SUM(e.电话费), 2) AS dhf, ROUND(SUM(e.餐饮费), 2) AS cyf,"
    " ROUND(SUM(e.杂费), 2) AS cf FROM 附加费用表 e"
    " WHERE e.客人编号 IN (SELECT krbh FROM g) GROUP BY e.客人编号),"
    " u AS (SELECT xydwmc, MIN(xydwbh) AS xyh FROM u_xydwb WHERE xydwmc IN (SELECT xydw FROM g) GROUP BY xydwmc)"
    " SELECT g.krbh, g.xydw, u.xyh, h.kff, a.dhf, a.cyf, a.cf FROM g"
    " LEFT JOIN h ON h.客人编号 = g.krbh LEFT JOIN a ON a.客人编号 = g.krbh LEFT JOIN u ON u.xydwmc = g.xydw"
    " ORDER BY g.离开时间, g.krbh");

// The rooms of the span's guests, each guest's in the order his stay rows were written.
const QString kRooms = QStringLiteral(
    "SELECT s.客人编号 AS krbh, s.房间名称 AS fjmc FROM 客房客人入住历史表 s"
    " WHERE s.客人编号 IN (SELECT 客人编号 FROM 客人信息表"
    " WHERE 离开 = 1 AND 协议单位 <> '' AND 离开时间 BETWEEN ? AND ?)"
    " ORDER BY s.客人编号, s.历史编号");

// Each name is at once an alias in kGuests, a column of the store and, by its position, the source
// of one total: index 0 feeds compute_1, index 3 compute_4. Reordering the list moves the totals.
const QStringList kAmounts{QStringLiteral("kff"), QStringLiteral("dhf"), QStringLiteral("cyf"), QStringLiteral("cf")};

dw::Definition layout()
{
    const QFont base = arial();
    // Equals the widths of the seven shown columns, 80 + 160 + 160 + 4 × 90 = 760, so the title is
    // centred over the list and the two time texts take half of it each.
    constexpr qreal kWidth = 760;
    using dw::Type;
    return dw::Definition(QStringLiteral("dw_search_xydwpayoff"))
        .font(base)
        .column(shown("xyh", "协议号", Type::String, 80))
        .column(shown("xydw", "协议单位", Type::String, 160))
        .column(shown("fjmc", "房间名称", Type::String, 160))
        .column(shown("kff", "客房费", Type::Decimal, 90).display(QStringLiteral("0.00")))
        .column(shown("dhf", "电话费", Type::Decimal, 90).display(QStringLiteral("[general]")))
        .column(shown("cyf", "餐饮费", Type::Decimal, 90).display(QStringLiteral("[general]")))
        .column(shown("cf", "杂费", Type::Decimal, 90).display(QStringLiteral("[general]")))
        .column(hidden("krbh"))
        .text(placedText("t_1", kTitle, QRectF(0, 4, kWidth, 28), Qt::AlignHCenter, arial(12, true)))
        .text(placedText("t_2", QStringLiteral("报表时间："), QRectF(0, 36, kWidth / 2, 22), Qt::AlignLeft, base))
        .text(placedText("t_3", QStringLiteral("打印时间："), QRectF(kWidth / 2, 36, kWidth / 2, 22), Qt::AlignRight, base))
        .computed(summaryUnder("t_5", [](const dw::Scope &) -> QVariant { return QStringLiteral("合计："); },
                               QStringLiteral("fjmc")))
        .computed(sumUnder("compute_1", kAmounts[0], QStringLiteral("[GENERAL]")))
        .computed(sumUnder("compute_2", kAmounts[1], QStringLiteral("[GENERAL]")))
        .computed(sumUnder("compute_3", kAmounts[2], QStringLiteral("[GENERAL]")))
        .computed(sumUnder("compute_4", kAmounts[3], QStringLiteral("[GENERAL]")));
}

} // namespace

const dw::Definition &dw_search_xydwpayoff()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const dw::Definition d = layout();
    return d;
}

bool build(Transaction &t, const reports::Span &span, const reports::Heading &heading, dw::DataStore &store)
{
    store.reset();
    reports::setHeader(store, {QStringLiteral("t_1"), QStringLiteral("t_3"), QStringLiteral("t_2")}, heading, kTitle,
                       span);
    // An empty list can mean a span without guests as well as a failed read; only sqlcode tells
    // them apart, hence the test after each select.
    const QList<Row> guests = t.select(kGuests, span.binds());
    if (t.sqlcode == -1)
        return false;
    // Read before the first row is inserted, so a failure here leaves no half-filled report.
    const QList<Row> rooms = t.select(kRooms, span.binds());
    if (t.sqlcode == -1)
        return false;
    // Appending keeps the order of kRooms, and a room met again is not dropped: stays in 101, 102
    // and 101 print as "101;102;101".
    QHash<QString, QStringList> roomsOf;
    for (const Row &room : rooms)
        roomsOf[room.text(QStringLiteral("krbh"))] << room.text(QStringLiteral("fjmc"));
    for (const Row &guest : guests) {
        const int row = store.insertRow();
        const QString number = guest.text(QStringLiteral("krbh"));
        store.setItem(row, QStringLiteral("krbh"), number);
        store.setItem(row, QStringLiteral("xydw"), guest.value(QStringLiteral("xydw")));
        store.setItem(row, QStringLiteral("xyh"), guest.text(QStringLiteral("xyh")));
        // A sum without rows is 0.
        for (const QString &column : kAmounts)
            store.setItem(row, column, QVariant::fromValue(guest.money(column)));
        // A guest without stay rows has no entry in the hash; value() then yields an empty list,
        // which joins to an empty text.
        store.setItem(row, QStringLiteral("fjmc"), roomsOf.value(number).join(QLatin1Char(';')));
    }
    return true;
}

} // namespace contract_units
