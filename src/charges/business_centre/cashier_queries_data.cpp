/*
 * Describes two cashier queries as data and turns such a description into a data window
 * definition. businessCharges and consumptionLines each return a fixed Query with its table,
 * columns, sort order and optional total. definition builds the SELECT and the columns from it, so
 * a new query of this kind needs a description and no code of its own. retrieve then runs a store
 * built on such a definition over a time span.
 */
#include "charges/business_centre/cashier_queries_data.h"

#include "charges/business_centre/names.h"
#include "charges/business_centre/service_items_data.h"
#include "platform/dw_store.h"
#include "platform/transaction.h"

namespace cashier_queries {

namespace {

// These strings are set up during static initialization, while the queries below are built on
// their first call. The query functions should therefore not be called from another static
// initializer, which might run earlier.
const QString kMinutes = QStringLiteral("yy-mm-dd hh:mm");
const QString kGeneral = QStringLiteral("[general]");

dw::Column shown(const char *name, const char *heading, int width, dw::Type type = dw::Type::String)
{
    // Column names are plain ASCII, but the headings are Chinese and have to be decoded as UTF-8.
    return dw::Column(QString::fromLatin1(name), type).heading(QString::fromUtf8(heading)).width(width);
}

dw::Column key()
{
    // Hidden only on screen: definition puts each listed column into the SELECT, so u_id is still
    // fetched.
    return dw::Column(QStringLiteral("u_id"), dw::Type::Long).hidden();
}

} // namespace

const Query &businessCharges()
{
    // xm is named as the item column, so definition gives it the code table of the service items.
    // Sort and total are left empty, which makes definition skip both.
    static const Query q{
        .window = QString::fromLatin1(names::w_swsfcx),
        .title = QStringLiteral("商务收银查询"),
        .sizeUnits = {2857, 2044},
        .definitionName = QStringLiteral("d_swsfcx"),
        .table = QStringLiteral("u_swsf"),
        .arguments = {QStringLiteral("a_dt1"), QStringLiteral("a_dt2")},
        .columns = {key(), shown("krbh", "客人编号", 90), shown("krxm", "客人姓名", 90), shown("fjmc", "房间号", 70),
                    shown("xm", "收费项目", 120), shown("je", "金额", 70, dw::Type::Decimal).display(kGeneral),
                    shown("jzfs", "结帐方式", 70)
                        .codeTable({{QStringLiteral("1"), QStringLiteral("现金")}, {QStringLiteral("2"), QStringLiteral("记帐")}}),
                    shown("syy", "收银员", 80), shown("rq", "收费日期", 110, dw::Type::DateTime).display(kMinutes)},
        .sort = {},
        .totalColumn = {},
        .totalLabelColumn = {},
        .itemColumn = QStringLiteral("xm"),
    };
    return q;
}

const Query &consumptionLines()
{
    // The total is taken over je and its label stands under sl, the column just before it, so the
    // label reads directly to the left of the sum.
    static const Query q{
        .window = QString::fromLatin1(names::w_xfsycx),
        .title = QStringLiteral("消费收银查询"),
        .sizeUnits = {4069, 2560},
        .definitionName = QStringLiteral("d_xfsybcx1"),
        .table = QStringLiteral("u_xfsyb"),
        .arguments = {QStringLiteral("a_date1"), QStringLiteral("a_date2")},
        .columns = {shown("dh", "单号", 100), shown("xmmc", "项目名称", 120), shown("gg", "规格", 70),
                    shown("dj", "单价", 60, dw::Type::Decimal).display(kGeneral), shown("sl", "数量", 60, dw::Type::Decimal),
                    shown("je", "金额", 70, dw::Type::Decimal),
                    shown("jzfs", "收费方式", 70)
                        .codeTable({{QStringLiteral("1"), QStringLiteral("现金")},
                                    {QStringLiteral("2"), QStringLiteral("记帐")},
                                    {QStringLiteral("3"), QStringLiteral("储值卡")}}),
                    shown("zk", "折扣", 50, dw::Type::Long).display(kGeneral), shown("krbh", "客人编号", 90),
                    shown("krxm", "客人姓名", 90), shown("fjmc", "房间号", 70), shown("syy", "收银员", 80),
                    shown("syd", "收银点", 90), shown("rq", "日期", 110, dw::Type::DateTime).display(kMinutes), key()},
        .sort = {QStringLiteral("syd"), QStringLiteral("krbh"), QStringLiteral("rq")},
        .totalColumn = QStringLiteral("je"),
        .totalLabelColumn = QStringLiteral("sl"),
        .itemColumn = {},
    };
    return q;
}

dw::Definition definition(const Query &query, const QStringList &serviceItems)
{
    QStringList names;
    for (const dw::Column &column : query.columns)
        names << column.name;
    dw::Definition d(query.definitionName);
    // For businessCharges this gives SELECT u_id, krbh, krxm, fjmc, xm, je, jzfs, syy, rq FROM
    // u_swsf WHERE rq >= :a_dt1 AND rq <= :a_dt2. Both ends belong to the range. A query must name
    // two arguments, the lower end first, and its table needs a column rq.
    d.select(QStringLiteral("SELECT %1 FROM %2 WHERE rq >= :%3 AND rq <= :%4")
                 .arg(names.join(QStringLiteral(", ")), query.table, query.arguments.at(0), query.arguments.at(1)),
             query.arguments);
    // Each column is copied, because the Query is a shared static object and the code table
    // depends on the serviceItems of this call. An empty itemColumn matches no column.
    for (dw::Column column : query.columns) {
        if (column.name == query.itemColumn)
            column.codeTable(service_items::dddw_swsz(serviceItems));
        d.column(column);
    }
    if (!query.sort.isEmpty())
        d.sortedBy(query.sort);
    if (!query.totalColumn.isEmpty()) {
        dw::Computed label;
        label.name = QStringLiteral("t_total");
        label.expression = [](const dw::Scope &) -> QVariant { return QStringLiteral("合计："); };
        label.underColumn = query.totalLabelColumn;
        d.computed(label);
        d.computed(QStringLiteral("compute_1"), dw::Band::Summary, dw::sum(query.totalColumn), QStringLiteral("0.00"),
                   query.totalColumn);
    }
    return d;
}

int retrieve(Transaction &t, const reports::Span &span, dw::DataStore &store)
{
    const int rows = store.retrieve(t, span.binds());
    // A negative count is a failure: the store is emptied so that no rows of a broken read remain,
    // and the count is still returned. 0 is a success without rows.
    if (rows < 0)
        store.reset();
    return rows;
}

} // namespace cashier_queries
