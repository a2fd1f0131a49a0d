#include "reports/revenue/rate_discount_data.h"

#include "platform/dw_store.h"
#include "platform/money.h"
#include "platform/transaction.h"
#include "uikit/report_layout_parts.h"

#include <QFont>

#include <cmath>

namespace rate_discount {

namespace {

using namespace layout_parts;

// One read: each history row with its guest's category, the signer of the guest's latest sign
// bill for the room that names one, and the list price of its pricing mode; in the layout's
// column order (zk is worked out here; cyf and zf stay empty), so that each row is appended as
// read.
const QString kSelect = QStringLiteral(
    "SELECT h.客人编号, h.姓名, g.客人类别, h.房间名称, h.应付价格, "
    "CASE WHEN h.记价方式 = '1' THEN p.价格一 ELSE p.价格四 END, NULL, "
    "(SELECT s.签单人 FROM 签单结账表 s WHERE s.签单编号 = "
    "   (SELECT MAX(b.签单编号) FROM 签单结账表 b WHERE b.客人编号 = h.客人编号 AND b.房间号 = h.房间名称 "
    "    AND TRIM(b.签单人) <> '')), "
    "h.开房处理服务员, h.退房处理服务员, h.入住时间, h.退房时间, h.预住天数, h.实住天数, h.预定价格, h.已结账, "
    "h.记价方式, h.历史编号, h.已提成, h.预付款, h.床位使用数 "
    "FROM 客房客人入住历史表 h "
    "LEFT JOIN 客人信息表 g ON g.客人编号 = h.客人编号 "
    "LEFT JOIN 客房规格表 p ON p.规格名称 = h.规格名称 "
    "WHERE h.退房时间 BETWEEN ? AND ? "
    "ORDER BY h.历史编号");

// The charge per day: divided by the days stayed (kept to a tenth) when they are set and not 0.
Money perDay(Money charge, const QVariant &days)
{
    const qint64 tenths = days.isNull() ? 0 : std::llround(days.toDouble() * 10.0);
    return tenths == 0 ? charge : charge.times(10, tenths);
}

// paid / list to two places, half away from zero, held as a decimal (0.75 for 75%).
Money rate(Money paid, Money list)
{
    return paid.times(100, list.cents());
}

} // namespace

const dw::Definition &dw_rbb_zkb()
{
    static const dw::Definition d = dw::Definition(QStringLiteral("dw_rbb_zkb"))
            .column(shown("krbh", "客人编号", dw::Type::String, 110).display(QStringLiteral("[general]")))
            .column(shown("姓名", "姓名", dw::Type::String, 90))
            .column(shown("lb", "客人类别", dw::Type::String, 80))
            .column(shown("fjmc", "房间名称", dw::Type::String, 80))
            .column(shown("fj", "租金", dw::Type::Decimal, 90).display(QStringLiteral("0.00")))
            .column(shown("yfj", "原租金", dw::Type::Decimal, 90).display(QStringLiteral("[general]")))
            .column(shown("zk", "折扣率", dw::Type::Decimal, 90).display(QStringLiteral("0.00%")))
            .column(shown("sqr", "授权人", dw::Type::String, 90))
            .column(hidden("开房处理服务员"))
            .column(hidden("退房处理服务员"))
            .column(hidden("入住时间", dw::Type::DateTime))
            .column(hidden("退房时间", dw::Type::DateTime))
            .column(hidden("预住天数", dw::Type::Long))
            .column(hidden("实住天数", dw::Type::Real))
            .column(hidden("预定价格", dw::Type::Decimal))
            .column(hidden("已结账", dw::Type::Long).codeTable(dw::CodeTable{{1, QStringLiteral("已结")}, {0, QStringLiteral("未结")}}))
            .column(hidden("记价方式").codeTable(dw::CodeTable{{QStringLiteral("1"), QStringLiteral("按天")}, {QStringLiteral("0"), QStringLiteral("按小时")}}))
            .column(hidden("历史编号", dw::Type::Long))
            .column(hidden("已提成", dw::Type::Long))
            .column(hidden("预付款", dw::Type::Decimal))
            .column(hidden("床位使用数", dw::Type::Long))
            .column(hidden("cyf", dw::Type::Decimal))
            .column(hidden("zf", dw::Type::Decimal))
            .text(headerText("t_5", QStringLiteral("客房房价折扣报表"), QFont(QStringLiteral("Arial"), 12, QFont::Bold)))
            .text(headerText("t_3", QStringLiteral("打印时间：")))
            .text(headerText("t_2", QStringLiteral("报表时间：")));
    return d;
}

bool build(Transaction &t, const reports::Span &span, const reports::Heading &heading, dw::DataStore &store)
{
    const dw::DataStore::Filling filling(store);
    store.reset();
    reports::setHeader(store, {QStringLiteral("t_5"), QStringLiteral("t_3"), QStringLiteral("t_2")}, heading,
                       QString::fromUtf8(kReportName), span);
    // The layout's columns by index, looked up once.
    const auto index = [&](const char *column) { return store.columnNumber(QString::fromUtf8(column)) - 1; };
    const int fj = index("fj"), yfj = index("yfj"), zk = index("zk"), days = index("实住天数");
    const bool read = t.selectEach(kSelect, span.binds(), [&](const QStringList &, QVector<QVariant> &v) {
        const Money list = Money::fromVariant(v[yfj]);
        if (list.isZero())
            v[yfj] = QVariant();
        if (!v[fj].isNull()) {
            const Money paid = perDay(Money::fromVariant(v[fj]), v[days]);
            v[fj] = QVariant::fromValue(paid);
            if (!list.isZero())
                v[zk] = QVariant::fromValue(rate(paid, list));
        }
        store.appendRow(std::move(v));
    });
    if (!read)
        store.reset();
    return read;
}

} // namespace rate_discount
