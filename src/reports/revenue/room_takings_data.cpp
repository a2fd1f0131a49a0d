/*
 * Builds a summary of four kinds of charges per room over a time span, for two layouts that differ
 * only in name, title and one heading. A single query yields one line per room; build turns its
 * sums into Money, adds the line total and fills the store, while the column totals are computed
 * fields of the layout. The store must already hold one of the two definitions, because build
 * picks the title by the definition's name.
 */
#include "reports/revenue/room_takings_data.h"

#include "platform/dw_definition.h"
#include "platform/dw_store.h"
#include "platform/money.h"
#include "platform/transaction.h"
#include "uikit/report_layout_parts.h"

namespace room_takings {

namespace {

using namespace layout_parts;

// Used both in the layouts and in build, so the title a layout starts with is the one each run
// sets again.
const QString kConsumption = QStringLiteral("客房消费汇总报表");
const QString kBusiness = QStringLiteral("客房营业汇总报表");

// Every room with the four sums of the span, each source summed once per room (null rzrq or rq
// never lies in the span); a room name missing from 客房信息表 joins no row.
const QString kSelect = QStringLiteral(
    "SELECT r.房间名称, r.规格名称, f.je, d.je, c.je, z.je "
    "FROM 客房信息表 r "
    "LEFT JOIN (SELECT fjh, ROUND(SUM(ff), 2) AS je FROM jd_gffb WHERE rzrq BETWEEN ? AND ? GROUP BY fjh) f "
    "ON f.fjh = r.房间名称 "
    "LEFT JOIN (SELECT fjh, ROUND(SUM(je), 2) AS je FROM u_dhfqd WHERE rq BETWEEN ? AND ? GROUP BY fjh) d "
    "ON d.fjh = r.房间名称 "
    "LEFT JOIN (SELECT fjh, ROUND(SUM(je), 2) AS je FROM u_cyfqd WHERE rq BETWEEN ? AND ? GROUP BY fjh) c "
    "ON c.fjh = r.房间名称 "
    "LEFT JOIN (SELECT fjh, ROUND(SUM(je), 2) AS je FROM 杂费详单表 WHERE rq BETWEEN ? AND ? GROUP BY fjh) z "
    "ON z.fjh = r.房间名称 "
    "ORDER BY r.房间名称");

// `roomFee`: the room fee's heading ("房间费", in the business summary with a line break after).
dw::Definition layout(const QString &name, const QString &title, const char *roomFee)
{
    dw::Text heading;
    heading.name = QStringLiteral("t_2");
    heading.text = title;
    heading.font.setBold(true);
    heading.font.setPointSize(14);
    heading.alignment = Qt::AlignCenter;
    dw::Text totals;
    totals.name = QStringLiteral("t_1");
    totals.text = QStringLiteral("合计:");
    totals.band = dw::Band::Summary;
    // The column names are the link to the rest: build writes items under them and the computed
    // sums below refer to them, so a rename has to be made in all three places.
    return dw::Definition(name)
        .column(shown("lb", "房间号", dw::Type::String, 90))
        .column(shown("fjlb", "房间类型", dw::Type::String, 120))
        .column(shown("zff", roomFee, dw::Type::Decimal, 90))
        .column(shown("dhf", "电话费", dw::Type::Decimal, 90))
        .column(shown("cyf", "餐饮费", dw::Type::Decimal, 90))
        .column(shown("zf", "杂费", dw::Type::Decimal, 90))
        .column(shown("hj", "合计", dw::Type::Decimal, 90))
        .text(heading)
        .text(QStringLiteral("t_3"), QStringLiteral("报表时间："))
        .text(QStringLiteral("t_4"), QStringLiteral("打印时间："))
        .text(totals)
        .computed(sumUnder("sum_zff", QStringLiteral("zff")))
        .computed(sumUnder("sum_dhf", QStringLiteral("dhf")))
        .computed(sumUnder("sum_cyf", QStringLiteral("cyf")))
        .computed(sumUnder("sum_zf", QStringLiteral("zf")))
        .computed(sumUnder("sum_hj", QStringLiteral("hj")));
}

} // namespace

const dw::Definition &d_kfhzb2()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for every window that uses it.
    static const dw::Definition d = layout(QStringLiteral("d_kfhzb2"), kConsumption, "房间费");
    return d;
}

const dw::Definition &d_kfhzb()
{
    static const dw::Definition d = layout(QStringLiteral("d_kfhzb"), kBusiness, "房间费\n");
    return d;
}

bool build(Transaction &t, const reports::Span &span, const reports::Heading &heading, dw::DataStore &store)
{
    // Lines of a former run go first, since the row callback only inserts.
    store.reset();
    const QString title = store.definition().name() == d_kfhzb().name() ? kBusiness : kConsumption;
    // Set before the read, so the header stands even when the read fails. The names go in as
    // title, print time, period, which is why t_4 comes before t_3.
    reports::setHeader(store, {QStringLiteral("t_2"), QStringLiteral("t_4"), QStringLiteral("t_3")}, heading, title,
                       span);
    // The query has four BETWEEN pairs, one per charge source, so the same two bounds are bound
    // four times over; a further source needs another copy.
    const QVariantList bounds = span.binds();
    const bool read = t.selectEach(kSelect, bounds + bounds + bounds + bounds, [&store](const QStringList &, QVector<QVariant> &v) {
        // The indexes follow the select list. A room without charges in a source has a null there,
        // from the LEFT JOIN.
        const Money fee = Money::fromVariant(v.at(2));
        const Money phone = Money::fromVariant(v.at(3));
        const Money dining = Money::fromVariant(v.at(4));
        const Money sundry = Money::fromVariant(v.at(5));
        const int row = store.insertRow();
        store.setItem(row, QStringLiteral("lb"), v.at(0).toString());
        store.setItem(row, QStringLiteral("fjlb"), v.at(1).toString());
        store.setItem(row, QStringLiteral("zff"), QVariant::fromValue(fee));
        store.setItem(row, QStringLiteral("dhf"), QVariant::fromValue(phone));
        store.setItem(row, QStringLiteral("cyf"), QVariant::fromValue(dining));
        store.setItem(row, QStringLiteral("zf"), QVariant::fromValue(sundry));
        // Added here and not in SQL, where one null sum would make the whole total null. Example:
        // 200.00 + 5.50 + 40.00 + 0.00 gives 245.50.
        store.setItem(row, QStringLiteral("hj"), QVariant::fromValue(fee + phone + dining + sundry));
    });
    if (!read) {
        // The reset drops lines inserted before the failure; the error text is put back after it
        // so that the caller still finds the reason of the read.
        const QString failure = t.sqlerrtext;
        store.reset();
        t.sqlerrtext = failure;
    }
    return read;
}

} // namespace room_takings
