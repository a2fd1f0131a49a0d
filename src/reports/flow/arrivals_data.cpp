/*
 * Lists the guests registered in a span with one arrival kind, then rewrites each line's room and
 * price texts from the guest's stays. build() makes two reads with the same filter: the guests
 * through the definition's own select, the stays through staysSelect(). It groups the stays by
 * guest number in a hash and lets guest_query::stayTexts join them. Either read failing empties
 * the store.
 */
#include "reports/flow/arrivals_data.h"

#include "platform/dw_store.h"
#include "platform/transaction.h"
#include "reports/guests/guest_query_data.h"
#include "uikit/report_layout_parts.h"

#include <QHash>

namespace arrivals {

namespace {

using namespace layout_parts;

// Shared tail of the two guest subqueries in staysSelect(). It has to pick the same guests as the
// select in layout(); if only one of them changes, listed guests lose their rooms or stays are
// read for nobody.
const char kGuests[] = " FROM 客人信息表 g WHERE g.登记时间 BETWEEN ? AND ? AND g.yd_flag = ?";

dw::Definition layout()
{
    using dw::Type;
    dw::Definition d(QStringLiteral("dw_search_user2"));
    // The aliases are the names the columns below are declared under. fjmc and fj arrive with the
    // guest row's own values and serve as places for the texts build() sets. The argument names
    // are in the order in which build() passes its values.
    d.select(QStringLiteral("SELECT g.客人编号, g.姓名, g.性别, g.出生日期, g.民族, g.随行人数, g.客人类型, g.登记时间,"
                            " g.离开时间, g.付费方式, g.签单编号, g.预付款, g.实付款, g.离开, g.黑名单, g.签单部门,"
                            " g.房间名称 AS fjmc, g.客人类别 AS 客人信息表_客人类别, g.到何处 AS 客人信息表_到何处,"
                            " g.从何处 AS 客人信息表_从何处, g.fj, g.gb, g.yd_flag"
                            " FROM 客人信息表 g WHERE g.登记时间 BETWEEN :a_rq1 AND :a_rq2 AND g.yd_flag = :a_ydflag"),
             {QStringLiteral("a_rq1"), QStringLiteral("a_rq2"), QStringLiteral("a_ydflag")})
        .column(shown("客人编号", "客人编号", Type::String, 90))
        .column(shown("姓名", "姓名"))
        .column(shown("fjmc", "房间名称", Type::String, 160))
        .column(shown("fj", "房价", Type::String, 120))
        .column(shown("客人信息表_客人类别", "类别", Type::String, 60))
        .column(shown("性别", "性别", Type::Long, 40)
                    .codeTable(dw::CodeTable{{QStringLiteral("1"), QStringLiteral("男")},
                                             {QStringLiteral("0"), QStringLiteral("女")}}))
        .column(shown("出生日期", "出生日期", Type::DateTime).display(QStringLiteral("yyyy-mm-dd")))
        .column(shown("民族", "民族", Type::String, 60))
        .column(shown("gb", "国籍", Type::String, 60))
        .column(shown("随行人数", "人数", Type::Long, 40))
        .column(shown("客人类型", "客人类型"))
        .column(shown("客人信息表_到何处", "电话"))
        .column(shown("登记时间", "登记日期", Type::DateTime, 120))
        .column(shown("离开时间", "离开日期", Type::DateTime, 100).display(QStringLiteral("yy-mm-dd hh:mm")))
        .column(shown("离开", "客人状态", Type::Long, 60)
                    .codeTable(dw::CodeTable{{QStringLiteral("3"), QStringLiteral("登记")},
                                             {QStringLiteral("0"), QStringLiteral("在住")},
                                             {QStringLiteral("1"), QStringLiteral("离开")}}))
        .column(shown("客人信息表_从何处", "备注", Type::String, 120))
        .column(hidden("付费方式", Type::Long)
                    .codeTable(dw::CodeTable{{QStringLiteral("1"), QStringLiteral("现金")},
                                             {QStringLiteral("2"), QStringLiteral("签单")},
                                             {QStringLiteral("3"), QStringLiteral("支票")},
                                             {QStringLiteral("4"), QStringLiteral("银行卡")}}))
        .column(hidden("签单编号", Type::Decimal))
        .column(hidden("预付款", Type::Decimal))
        .column(hidden("实付款", Type::Decimal))
        .column(hidden("黑名单", Type::Long))
        .column(hidden("签单部门"))
        .column(hidden("yd_flag"));
    return d;
}

// Every stay of the span's guests of one kind, current ones first, each guest's in the order
// they were written, in one read.
QString staysSelect()
{
    const QString guests = QString::fromUtf8(kGuests);
    // Each %1 is replaced by the guest filter, so the statement has two times three placeholders
    // and needs six values. The sort puts kind 0, the current stays, before kind 1, the past ones;
    // seq only orders within a kind, as the two tables number separately. A current stay numbered
    // 7 thus comes before past stays 3 and 5.
    return QStringLiteral("SELECT 客人编号, kind, 房间名称, amount, days FROM ("
                          " SELECT s.客人编号, 0 AS kind, s.序号 AS seq, s.房间名称, s.预定价格 AS amount, s.预住天数 AS days"
                          " FROM 客房客人入住表 s WHERE s.客人编号 IN (SELECT g.客人编号%1)"
                          " UNION ALL"
                          " SELECT h.客人编号, 1, h.历史编号, h.房间名称, h.应付价格, h.实住天数"
                          " FROM 客房客人入住历史表 h WHERE h.客人编号 IN (SELECT g.客人编号%1)"
                          ") r ORDER BY 客人编号, kind, seq")
        .arg(guests);
}

} // namespace

const dw::Definition &dw_search_user2()
{
    static const dw::Definition d = layout();
    return d;
}

bool build(Transaction &t, const reports::Span &span, const QString &arrivalKind, dw::DataStore &store)
{
    store.reset();
    // The values follow the argument list of the definition: start, end, kind.
    if (store.retrieve(t, {span.start, span.end, arrivalKind}) < 0) {
        store.reset();
        return false;
    }
    // The three values are given twice, once for each half of the union.
    const QList<Row> stays = t.select(staysSelect(), {span.start, span.end, arrivalKind, span.start, span.end, arrivalKind});
    // An empty list can also mean that no guest has a stay, so the code tells a failure apart. The
    // guests already retrieved are dropped as well, since their room and price texts would still
    // be the unprocessed ones.
    if (t.sqlcode < 0) {
        store.reset();
        return false;
    }
    // Appending keeps the order of the select within each guest, and the joined texts depend on
    // it.
    QHash<QString, QList<guest_query::Stay>> byGuest;
    for (const Row &stay : stays) {
        // The number is trimmed here and again at the lookup below; padding on one side only would
        // make the keys miss each other. The last member is true for a past stay.
        byGuest[stay.text(QStringLiteral("客人编号")).trimmed()].append(
            {stay.text(QStringLiteral("房间名称")).trimmed(), stay.value(QStringLiteral("amount")),
             stay.value(QStringLiteral("days")), stay.integer(QStringLiteral("kind")) == 1});
    }
    // Rows count from 1, so the last one is rowCount() itself. A guest without stays gets an empty
    // list from value(), and whatever stayTexts makes of it replaces the texts read.
    for (int row = 1; row <= store.rowCount(); ++row) {
        const guest_query::StayTexts texts =
            guest_query::stayTexts(byGuest.value(store.itemString(row, QStringLiteral("客人编号")).trimmed()));
        store.setItem(row, QStringLiteral("fjmc"), texts.rooms);
        store.setItem(row, QStringLiteral("fj"), texts.prices);
    }
    // Setting the texts marks the rows as changed; clearing that keeps a mere listing from looking
    // like edited data.
    store.resetUpdate();
    return true;
}

} // namespace arrivals
