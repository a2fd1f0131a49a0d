#include "reports/revenue/room_takings_data.h"

#include "platform/dw_definition.h"
#include "platform/dw_store.h"
#include "platform/money.h"
#include "platform/transaction.h"

namespace room_takings {

namespace {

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

dw::Column amount(const char *name, const char *heading)
{
    return dw::Column(QLatin1String(name), dw::Type::Decimal).heading(QString::fromUtf8(heading)).width(90);
}

dw::Computed totalUnder(const char *column)
{
    dw::Computed c;
    c.name = QStringLiteral("sum_") + QLatin1String(column);
    c.band = dw::Band::Summary;
    c.expression = dw::sum(QLatin1String(column));
    c.underColumn = QLatin1String(column);
    return c;
}

dw::Definition layout(const QString &name, const QString &title)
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
    return dw::Definition(name)
        .column(dw::Column(QStringLiteral("lb")).heading(QStringLiteral("房间号")).width(90))
        .column(dw::Column(QStringLiteral("fjlb")).heading(QStringLiteral("房间类型")).width(120))
        .column(amount("zff", "房间费"))
        .column(amount("dhf", "电话费"))
        .column(amount("cyf", "餐饮费"))
        .column(amount("zf", "杂费"))
        .column(amount("hj", "合计"))
        .text(heading)
        .text(QStringLiteral("t_3"), QStringLiteral("报表时间："))
        .text(QStringLiteral("t_4"), QStringLiteral("打印时间："))
        .text(totals)
        .computed(totalUnder("zff"))
        .computed(totalUnder("dhf"))
        .computed(totalUnder("cyf"))
        .computed(totalUnder("zf"))
        .computed(totalUnder("hj"));
}

} // namespace

const dw::Definition &d_kfhzb2()
{
    static const dw::Definition d = layout(QStringLiteral("d_kfhzb2"), kConsumption);
    return d;
}

const dw::Definition &d_kfhzb()
{
    static const dw::Definition d = layout(QStringLiteral("d_kfhzb"), kBusiness);
    return d;
}

bool build(Transaction &t, const reports::Span &span, const reports::Heading &heading, dw::DataStore &store)
{
    store.reset();
    const QString title = store.definition().name() == d_kfhzb().name() ? kBusiness : kConsumption;
    reports::setHeader(store, {QStringLiteral("t_2"), QStringLiteral("t_4"), QStringLiteral("t_3")}, heading, title,
                       span);
    const QVariantList bounds = span.binds();
    const bool read = t.selectEach(kSelect, bounds + bounds + bounds + bounds, [&store](const QStringList &, QVector<QVariant> &v) {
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
        store.setItem(row, QStringLiteral("hj"), QVariant::fromValue(fee + phone + dining + sundry));
    });
    if (!read) {
        const QString failure = t.sqlerrtext;
        store.reset();
        t.sqlerrtext = failure;
    }
    return read;
}

} // namespace room_takings
