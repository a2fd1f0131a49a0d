/*
 * Builds the room check-out report in two halves: a definition made once, and a fill that runs for
 * each request. The fill clears the store, writes the header texts, reads the stays, sorts them in
 * memory and copies them row by row into the definition's columns. The room trailers and the
 * period total are not stored; the definition's expressions sum them from the copied rows. Column
 * names are the link between the SELECT's aliases, the definition, the sort and the sums, so a
 * renamed column must change in all of them.
 */
#include "reports/income/room_checkout_data.h"

#include "platform/dw_definition.h"
#include "platform/dw_store.h"
#include "platform/money.h"
#include "platform/transaction.h"
#include "settings/hotel_info/hotel_info_data.h"
#include "uikit/report_layout_parts.h"

#include <algorithm>

namespace room_checkout {

namespace {

// These four are named constants because the sums, the grouping or the sort use them besides the
// layout; each must equal its alias in kSelect letter for letter.
const QString kRoom = QStringLiteral("客房客人入住历史表_房间名称");
const QString kCheckIn = QStringLiteral("客房客人入住历史表_入住时间");
const QString kDays = QStringLiteral("客房客人入住历史表_实住天数");
const QString kDue = QStringLiteral("客房客人入住历史表_应付价格");

// The settled stays of the guests who left in the span: the span on the guest's departure.
const QString kSelect = QStringLiteral(
    "SELECT g.姓名 AS 客人信息表_姓名, g.证件类型 AS 客人信息表_证件类型, g.证件号码 AS 客人信息表_证件号码,"
    " h.房间名称 AS 客房客人入住历史表_房间名称, h.入住时间 AS 客房客人入住历史表_入住时间,"
    " h.退房时间 AS 客房客人入住历史表_退房时间, h.预住天数 AS 客房客人入住历史表_预住天数,"
    " h.实住天数 AS 客房客人入住历史表_实住天数, h.折扣 AS 客房客人入住历史表_折扣,"
    " ROUND(h.预定价格, 2) AS 客房客人入住历史表_预定价格, ROUND(h.应付价格, 2) AS 客房客人入住历史表_应付价格,"
    " h.退房处理服务员 AS 客房客人入住历史表_退房处理服务员, g.离开时间 AS 客人信息表_离开时间,"
    " ROUND(g.实付款, 2) AS 客人信息表_实付款, h.历史编号"
    " FROM 客人信息表 g JOIN 客房客人入住历史表 h ON h.客人编号 = g.客人编号"
    " WHERE h.已结账 = 1 AND g.离开时间 BETWEEN ? AND ?");

using layout_parts::arial;

// Adds up one column over the rows of a scope, both ends included. The same function serves a
// single room and the whole period, since the scope passed in decides the range; a scope whose
// last row lies before its first gives zero.
Money total(const dw::Scope &scope, const QString &column)
{
    Money sum;
    for (int row = scope.firstRow; row <= scope.lastRow; ++row)
        sum += scope.store->itemMoney(row, column);
    return sum;
}

// Describes columns, header, room group, totals and page line. The hidden columns take no place on
// the page but are still filled from the read, as the copy in build() runs over every column
// listed here.
dw::Definition layout()
{
    using dw::Type;
    // The headings are UTF-8 literals, hence fromUtf8.
    const auto shown = [](const QString &name, const char *heading, Type type, int width) {
        return dw::Column(name, type).heading(QString::fromUtf8(heading)).width(width);
    };
    const QString general = QStringLiteral("[general]");
    dw::Definition d(QStringLiteral("dw_report_room2"));
    d.font(arial(9))
        .column(shown(kRoom, "房号", Type::String, 60))
        .column(shown(kCheckIn, "日期", Type::DateTime, 130).display(QStringLiteral("yyyy-mm-dd hh:mm:ss")))
        .column(shown(QStringLiteral("客人信息表_姓名"), "客人姓名", Type::String, 80))
        .column(shown(QStringLiteral("客人信息表_证件类型"), "证件类型", Type::String, 70))
        .column(shown(QStringLiteral("客人信息表_证件号码"), "证件号码", Type::String, 150))
        .column(shown(QStringLiteral("客房客人入住历史表_预住天数"), "预住", Type::Long, 40).display(general))
        .column(shown(kDays, "实住", Type::Decimal, 40).display(general))
        .column(shown(QStringLiteral("客房客人入住历史表_预定价格"), "预价", Type::Decimal, 70)
                    .display(QStringLiteral("#,##0.00")))
        .column(shown(QStringLiteral("客房客人入住历史表_折扣"), "折扣", Type::Long, 40))
        .column(shown(kDue, "实付客房费", Type::Decimal, 80))
        .column(shown(QStringLiteral("客房客人入住历史表_退房处理服务员"), "退房操作员", Type::String, 80))
        .column(dw::Column(QStringLiteral("客房客人入住历史表_退房时间"), Type::DateTime).hidden())
        .column(dw::Column(QStringLiteral("客人信息表_离开时间"), Type::DateTime).hidden())
        .column(dw::Column(QStringLiteral("客人信息表_实付款"), Type::Decimal).hidden())
        .column(dw::Column(QStringLiteral("历史编号"), Type::Long).hidden());

    constexpr qreal kWidth = 860;
    const QFont plain = arial(9);
    // The texts here are placeholders; build() overwrites them by object name, so the names must
    // stay in step with its setText calls. The sample period in t_2 is replaced by the requested
    // span in the same way.
    d.text(layout_parts::placedText("t_1", QStringLiteral("客房结帐报表"), QRectF(0, 4, kWidth, 28), Qt::AlignHCenter, arial(12, true)))
        .text(layout_parts::placedText("t_10", QStringLiteral("酒店"), QRectF(0, 36, kWidth, 22), Qt::AlignRight, plain))
        .text(layout_parts::placedText("t_7", QStringLiteral("电话："), QRectF(0, 58, kWidth, 22), Qt::AlignRight, plain))
        .text(layout_parts::placedText("t_8", QStringLiteral("传真："), QRectF(0, 80, kWidth, 22), Qt::AlignRight, plain))
        .text(layout_parts::placedText("t_9", QStringLiteral("地址："), QRectF(0, 102, kWidth, 22), Qt::AlignRight, plain))
        .text(layout_parts::placedText("t_2", QStringLiteral("报告营业期间：2003-04-12 12:43:12 至 2003-10-12 12:43:12"),
                     QRectF(0, 124, 520, 22), Qt::AlignLeft, arial(9, true)))
        .text(layout_parts::placedText("compute_1", QStringLiteral("打印时间："), QRectF(0, 146, 300, 22), Qt::AlignLeft, plain))
        .text(layout_parts::placedText("t_5", QStringLiteral("制表：系统管理员"), QRectF(300, 146, 260, 22), Qt::AlignHCenter, plain));

    // One group per room name. build() sorts by room first, which keeps a room's stays together
    // under one trailer.
    dw::Group group;
    group.columns = {kRoom};
    d.group(group);
    dw::Computed trailer;
    trailer.name = QStringLiteral("compute_4");
    trailer.band = dw::Band::GroupTrailer;
    trailer.rect = QRectF(0, 2, kWidth, 20);
    trailer.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    // Days are summed as a decimal like the charges, so part days count: stays of 1.5 and 2 days
    // give 3.5. The days go out in the short form, the amount in the plain one.
    trailer.expression = [](const dw::Scope &scope) -> QVariant {
        return roomTrailer(total(scope, kDays).toShortText(), total(scope, kDue).toPlain());
    };
    d.computed(trailer);
    dw::Computed period;
    period.name = QStringLiteral("compute_7");
    period.band = dw::Band::Summary;
    period.rect = QRectF(0, 2, kWidth, 20);
    period.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    // Sums the charge of each stay, not the guest's 实付款. That value belongs to the guest and
    // repeats on each of his stays, so a guest with two rooms would be counted twice.
    period.expression = [](const dw::Scope &scope) -> QVariant {
        return QStringLiteral("小计：此营业期内共计客房收入￥ ") + total(scope, kDue).toPlain() + QStringLiteral(" 元");
    };
    d.computed(period);
    dw::Text page;
    page.name = QStringLiteral("compute_8");
    page.band = dw::Band::Footer;
    page.alignment = Qt::AlignCenter;
    // %1 is the current page and %2 the page count; the wording puts the count first.
    page.dynamicText = dw::pageText(QStringLiteral("共有 %2 页，当前第 %1 页"));
    d.text(page);
    d.bandHeight(dw::Band::GroupTrailer, 24).bandHeight(dw::Band::Summary, 26);
    return d;
}

// Reads the hotel's phone, fax and address through the same transaction as the report, so it
// touches the transaction's state.
void setContactLines(Transaction &t, dw::DataStore &store)
{
    const hotel_info::ContactLines lines = hotel_info::contactLines(t);
    store.setText(QStringLiteral("t_7"), lines.phone);
    store.setText(QStringLiteral("t_8"), lines.fax);
    store.setText(QStringLiteral("t_9"), lines.address);
}

} // namespace

const dw::Definition &dw_report_room2()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const dw::Definition d = layout();
    return d;
}

QString roomTrailer(const QString &days, const QString &amount)
{
    return QStringLiteral("该房间共入计入住") + days + QStringLiteral("天；共计带来收入￥ ") + amount + QStringLiteral(" 元");
}

bool build(Transaction &t, const reports::Span &span, const reports::Heading &heading, dw::DataStore &store)
{
    // Drops the rows of an earlier run, which the inserts below would otherwise add to.
    store.reset();
    store.setText(QStringLiteral("t_1"), heading.hotelName + QStringLiteral("客房结帐报表"));
    store.setText(QStringLiteral("t_10"), heading.hotelName + QLatin1Char('(') + heading.hotelArea + QLatin1Char(')'));
    store.setText(QStringLiteral("t_2"), reports::businessPeriodText(span));
    store.setText(QStringLiteral("t_5"), reports::operatorText(heading.operatorName));
    store.setText(QStringLiteral("compute_1"),
                  QStringLiteral("打印时间：") + heading.printedAt.date().toString(QStringLiteral("yyyy-MM-dd")));
    // Must come before the SELECT: it uses the same transaction, and after the SELECT it could
    // replace the result code tested below and the error text the caller shows.
    setContactLines(t, store);
    QList<Row> stays = t.select(kSelect, {span.start, span.end});
    if (t.sqlcode == -1)
        return false;
    // Room names compare as text ("1010" before "102"), whatever the database's collation.
    std::stable_sort(stays.begin(), stays.end(), [](const Row &a, const Row &b) {
        const int byRoom = QString::compare(a.text(kRoom), b.text(kRoom), Qt::CaseSensitive);
        if (byRoom != 0)
            return byRoom < 0;
        // Within a room the earlier check-in comes first. Two stays with the same room and time
        // fall back to the history number, so the order does not depend on how the database
        // returned the rows; the SELECT has no ORDER BY.
        const QDateTime inA = a.dateTime(kCheckIn);
        const QDateTime inB = b.dateTime(kCheckIn);
        if (inA != inB)
            return inA < inB;
        return a.integer(QStringLiteral("历史编号")) < b.integer(QStringLiteral("历史编号"));
    });
    // The definition drives the copy, so a column added to layout() is filled without a change
    // here, provided kSelect returns it under the same name.
    const dw::Definition &d = store.definition();
    for (const Row &stay : stays) {
        const int row = store.insertRow();
        for (const dw::Column &column : d.columns()) {
            // Decimals are stored as Money, the type the sums work in. An empty amount is stored
            // as an empty value, so that it does not turn into a zero charge.
            if (column.type == dw::Type::Decimal)
                store.setItem(row, column.name, stay.isNull(column.name) ? QVariant() : QVariant::fromValue(stay.money(column.name)));
            else
                store.setItem(row, column.name, stay.value(column.name));
        }
    }
    return true;
}

} // namespace room_checkout
