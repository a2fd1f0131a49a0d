#include "reports/daily/checkouts_data.h"

#include "platform/dw_store.h"
#include "platform/money.h"
#include "platform/transaction.h"
#include "uikit/report_layout_parts.h"

#include <QFont>
#include <QSet>

namespace checkouts {

namespace {

using namespace layout_parts;

const QString kGuest = QStringLiteral("krbh");
const QString kRoom = QStringLiteral("fjmc");
const QStringList kExtras{QStringLiteral("dhf"), QStringLiteral("cyf"), QStringLiteral("zf")};

// The span's rows, and the settled extras of their guest and room pairs summed once per pair.
const QString kSelect = QStringLiteral(
    "WITH out_rows AS ("
    " SELECT 房间名称 AS fjmc, 规格名称, 客人编号 AS krbh, 姓名, 开房处理服务员, 退房处理服务员, 入住时间,"
    " 退房时间, 预住天数, 实住天数, 折扣, 预定价格, 应付价格, 已结账, 说明, 记价方式, 历史编号, 已提成,"
    " 预付款, 床位使用数"
    " FROM 客房客人入住历史表 WHERE 退房时间 BETWEEN ? AND ?),"
    " extras AS ("
    " SELECT a.客人编号, a.房间名称, SUM(a.电话费) AS dhf, SUM(a.餐饮费) AS cyf, SUM(a.杂费) AS zf"
    " FROM (SELECT DISTINCT krbh, fjmc FROM out_rows) p"
    " JOIN 附加费用表 a ON a.客人编号 = p.krbh AND a.房间名称 = p.fjmc AND a.结账 = 1"
    " GROUP BY a.客人编号, a.房间名称)"
    " SELECT o.*, e.dhf, e.cyf, e.zf FROM out_rows o"
    " LEFT JOIN extras e ON e.客人编号 = o.krbh AND e.房间名称 = o.fjmc"
    " ORDER BY o.历史编号");

dw::Definition layout()
{
    using dw::Type;
    return dw::Definition(QStringLiteral("dw_rbb_jz"))
        .column(shown("krbh", "客人编号", Type::String, 110).display(QStringLiteral("[general]")))
        .column(shown("姓名", "姓名"))
        .column(shown("fjmc", "房间名称"))
        .column(shown("退房处理服务员", "退房服务员"))
        .column(shown("入住时间", "入住时间", Type::DateTime, 110).display(QStringLiteral("yy-mm-dd hh:mm")))
        .column(shown("退房时间", "退房时间", Type::DateTime, 140))
        .column(shown("已结账", "是否结账", Type::Long, 70)
                    .codeTable(dw::CodeTable{{1, QStringLiteral("已结")}, {0, QStringLiteral("未结")}}))
        .column(shown("实住天数", "实住天数", Type::Real, 70))
        .column(shown("折扣", "折扣", Type::Long, 60))
        .column(shown("应付价格", "客房费", Type::Decimal))
        .column(shown("dhf", "电话费", Type::Decimal))
        .column(shown("cyf", "餐饮费", Type::Decimal))
        .column(shown("zf", "杂费", Type::Decimal))
        .column(shown("记价方式", "记价方式").codeTable(dw::CodeTable{{QStringLiteral("1"), QStringLiteral("按天")},
                                                                     {QStringLiteral("0"), QStringLiteral("按小时")}}))
        .column(shown("预付款", "预付款", Type::Decimal).display(QStringLiteral("0.00")))
        .column(shown("说明", "说明", Type::String, 160))
        .column(hidden("规格名称"))
        .column(hidden("开房处理服务员"))
        .column(hidden("预住天数", Type::Long))
        .column(hidden("预定价格", Type::Decimal))
        .column(hidden("历史编号", Type::Long))
        .column(hidden("已提成", Type::Long))
        .column(hidden("床位使用数", Type::Long))
        .text(headerText("t_5", QString::fromUtf8(kReportName), QFont(QStringLiteral("Arial"), 12, QFont::Bold)))
        .text(headerText("t_3", QStringLiteral("打印时间：")))
        .text(headerText("t_2", QStringLiteral("报表时间：")))
        .computed(totalLabel(QStringLiteral("实住天数")))
        .computed(sumUnder("compute_1", QStringLiteral("应付价格")))
        .computed(sumUnder("compute_2", kExtras[0]))
        .computed(sumUnder("compute_3", kExtras[1]))
        .computed(sumUnder("compute_4", kExtras[2]));
}

} // namespace

const dw::Definition &dw_rbb_jz()
{
    static const dw::Definition d = layout();
    return d;
}

bool build(Transaction &t, const reports::Span &span, const reports::Heading &heading, dw::DataStore &store)
{
    store.reset();
    reports::setHeader(store, {QStringLiteral("t_5"), QStringLiteral("t_3"), QStringLiteral("t_2")}, heading,
                       QString::fromUtf8(kReportName), span);
    const QList<Row> stays = t.select(kSelect, {span.start, span.end});
    if (t.sqlcode == -1)
        return false;
    const dw::Definition &d = store.definition();
    // A guest's extras in a room stand on his first row there.
    QSet<std::pair<QString, QString>> extrasShown;
    for (const Row &stay : stays) {
        const int row = store.insertRow();
        for (const dw::Column &column : d.columns()) {
            if (!kExtras.contains(column.name))
                store.setItem(row, column.name, stay.value(column.name));
        }
        const std::pair<QString, QString> pair{stay.text(kGuest), stay.text(kRoom)};
        const bool first = !extrasShown.contains(pair);
        extrasShown.insert(pair);
        for (const QString &extra : kExtras)
            store.setItem(row, extra, QVariant::fromValue(first ? stay.money(extra) : Money()));
    }
    return true;
}

} // namespace checkouts
