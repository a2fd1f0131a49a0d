/*
 * Describes the five stock document lists and turns each description into a grid definition.
 * members() holds the fixed data of each list: table, kind, date column, columns and summary.
 * definition() builds from one such Member the SELECT with its date range, the grid columns and
 * the summary line. The column list feeds both the SELECT and the grid, so a column added to it
 * appears in both.
 */
#include "stock/lists/stock_lists_data.h"

#include "stock/entry/names.h"
#include "platform/dw_store.h"
#include "platform/money.h"
#include "stock/lists/names.h"

#include <QStringList>

namespace stock_lists {

namespace {

const QString kDay = QStringLiteral("yyyy-mm-dd");

// The width is handed on unconverted, unlike in the code list and goods grids, which convert
// layout units first.
dw::Column shown(const char *name, const char *heading, int width, dw::Type type = dw::Type::String)
{
    return dw::Column(QString::fromLatin1(name), type).heading(QString::fromUtf8(heading)).width(width);
}

// A hidden column that is still part of the SELECT, so its value can be read from the buffer row.
dw::Column readOnly(const char *name, dw::Type type = dw::Type::String)
{
    return dw::Column(QString::fromLatin1(name), type).hidden();
}

// dw_rkb and dw_rkb2: lines brought into a warehouse.
QVector<dw::Column> receiptColumns(const char *numberHeading)
{
    // Shared by two lists that differ only in the heading of the document number. lineValue
    // depends on sl being a whole number and dj a decimal here, so those two types must change
    // together with it.
    return {shown("rkdh", numberHeading, 90),
            shown("spmc", "商品名称", 120),
            shown("gg", "规格", 70),
            shown("cd", "产地", 70),
            shown("jxs", "供货商", 110),
            shown("sl", "数量", 60, dw::Type::Long),
            shown("dw", "单位", 50),
            shown("dj", "单价", 70, dw::Type::Decimal).display(QStringLiteral("0.00")),
            shown("cfck", "入库仓库", 90),
            shown("jsr", "经手人", 70),
            shown("czr", "操作人", 70),
            shown("jhrq", "进货日期", 90, dw::Type::DateTime).display(kDay),
            shown("gjsl", "告警数量", 70, dw::Type::Long),
            shown("bz", "备注", 120),
            readOnly("kh"),
            readOnly("xfxmid", dw::Type::Long),
            readOnly("u_id", dw::Type::Long),
            readOnly("flag")};
}

// dw_ckb and dw_ckb2: lines leaving a warehouse; the return-to-supplier list shows the kind last.
QVector<dw::Column> issueColumns(const char *numberHeading, bool flagShown)
{
    QVector<dw::Column> columns{shown("ckdh", numberHeading, 90),
                                shown("ckmc", "出库仓库", 90),
                                shown("spmc", "商品名称", 120),
                                shown("gg", "规格", 70),
                                shown("cd", "产地", 70),
                                shown("dw", "单位", 50),
                                shown("sl", "数量", 60, dw::Type::Long),
                                shown("jsr", "发料人", 70),
                                shown("czr", "操作人", 70),
                                shown("fhrq", "发货日期", 90, dw::Type::DateTime).display(kDay),
                                shown("shr", "领料人", 70),
                                shown("shbm", "领料部门", 90),
                                shown("bz", "备注", 120)};
    if (flagShown)
        columns << shown("flag", "Flag", 50);
    // The flag is read in either case and added exactly once: shown before these columns, or
    // hidden after them.
    columns << readOnly("u_id", dw::Type::Long) << readOnly("kh") << readOnly("xfxmid", dw::Type::Long);
    if (!flagShown)
        columns << readOnly("flag");
    return columns;
}

// d_ckdbb: transfers between two warehouses.
QVector<dw::Column> transferColumns()
{
    // Unlike in the other lists, sl is a decimal with two places here, and the date is shown with
    // its time.
    return {shown("dbdh", "调拨单号", 90),
            shown("drck", "调入仓库", 90),
            shown("dcck", "调出仓库", 90),
            shown("spmc", "商品名称", 120),
            shown("dw", "单位", 50),
            shown("sl", "数量", 60, dw::Type::Decimal).display(QStringLiteral("0.00")),
            shown("rq", "日期", 110, dw::Type::DateTime).display(QStringLiteral("yyyy-mm-dd hh:mm")),
            shown("czr", "操作人", 70),
            shown("bz", "备注", 120),
            readOnly("u_id", dw::Type::Long),
            readOnly("xfxmid", dw::Type::Long),
            readOnly("gg"),
            readOnly("cd")};
}

// sum(sl * dj) over the lines shown, exact: a whole quantity times a price in cents.
QVariant lineValue(const dw::Scope &scope)
{
    // Both ends of the scope count. Lines of 3 at 2.50 and 2 at 1.20 give 7.50 + 2.40 = 9.90. If
    // lastRow lies below firstRow, the loop does not run and the total stays a default Money.
    Money total;
    for (int row = scope.firstRow; row <= scope.lastRow; ++row)
        total = total + scope.store->itemMoney(row, QStringLiteral("dj")) * scope.store->itemLong(row, QStringLiteral("sl"));
    return QVariant::fromValue(total);
}

// Builds a Member from plain literals. Titles and captions hold Chinese text and are read as
// UTF-8; names, table, kind and columns go through Latin-1 and must stay ASCII.
Member member(const char *window, const char *title, QSize size, const char *dataObject, const char *table,
              const char *flag, const char *dateColumn, QVector<dw::Column> columns, Summary summary,
              const char *labelColumn, const char *entryWindow, const char *entryCaption)
{
    return Member{.window = QString::fromLatin1(window),
                  .title = QString::fromUtf8(title),
                  .sizeUnits = size,
                  .dataObject = QString::fromLatin1(dataObject),
                  .table = QString::fromLatin1(table),
                  .flag = QString::fromLatin1(flag),
                  .dateColumn = QString::fromLatin1(dateColumn),
                  .columns = std::move(columns),
                  .summary = summary,
                  .summaryLabelColumn = QString::fromLatin1(labelColumn),
                  .entryWindow = QString::fromLatin1(entryWindow),
                  .entryCaption = QString::fromUtf8(entryCaption)};
}

} // namespace

const QVector<Member> &members()
{
    const QSize wide(3154, 1884);
    const QSize narrow(3127, 1820);
    // Four lists share two tables and are told apart by the flag: u_rkb holds rk and llth, u_ckb
    // holds ck and rkth. A wrong flag would therefore show another list's documents without any
    // error. The transfers have a table of their own and an empty flag. The list is static because
    // the registered lambdas keep references to its entries.
    static const QVector<Member> all{
        member(names::w_rk, "商品入库", wide, "dw_rkb", "u_rkb", "rk", "jhrq", receiptColumns("入库单号"),
               Summary::LineValue, "sl", names::w_rklr, "入库"),
        member(names::w_rkth, "入库退货", narrow, "dw_ckb2", "u_ckb", "rkth", "fhrq", issueColumns("退货单号", true),
               Summary::Quantity, "dw", names::w_rkthlr, "入库退货"),
        member(names::w_ck, "部门领料", narrow, "dw_ckb", "u_ckb", "ck", "fhrq", issueColumns("出库单号", false),
               Summary::Quantity, "dw", names::w_cklr, "领料"),
        member(names::w_llth, "领料退货", wide, "dw_rkb2", "u_rkb", "llth", "jhrq", receiptColumns("退货单号"),
               Summary::LineValue, "sl", names::w_llthlr, "领料退货"),
        member(names::w_ckdb, "仓库调拨", wide, "d_ckdbb", "u_ckdbb", "", "rq", transferColumns(), Summary::None, "",
               names::w_ckdblr, "调拨"),
    };
    return all;
}

dw::Definition definition(const Member &member)
{
    // The names are collected in grid order and joined into the statement. %3 stands in it twice,
    // and one argument fills both places. The list w_ck, for example, reads from u_ckb with fhrq
    // between the two dates and flag = 'ck'.
    QStringList read;
    for (const dw::Column &column : member.columns)
        read << column.name;
    // Table, columns and kind are the program's own names, never typed text.
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 >= :a_rq1 AND %3 <= :a_rq2")
                      .arg(read.join(QStringLiteral(", ")), member.table, member.dateColumn);
    // An empty flag adds no condition, so the transfer list reads every row within the dates.
    if (!member.flag.isEmpty())
        sql += QStringLiteral(" AND flag = '%1'").arg(member.flag);

    dw::Definition d(member.dataObject);
    // The two dates are bound as arguments, in this order: start, then end. Both ends are
    // included, and since the date columns are DateTime, an end value at 00:00 leaves out the rest
    // of that day.
    d.select(sql, {QStringLiteral("a_rq1"), QStringLiteral("a_rq2")});
    for (const dw::Column &column : member.columns)
        d.column(column);
    // Without a summary neither the label nor the total is added, so the empty label column is
    // never used.
    if (member.summary == Summary::None)
        return d;

    dw::Computed label;
    label.name = QStringLiteral("t_total");
    // The label is a fixed text, so the expression ignores its scope.
    label.expression = [](const dw::Scope &) -> QVariant { return QStringLiteral("合计："); };
    label.underColumn = member.summaryLabelColumn;
    d.computed(label);
    // The total stands under the column it adds up: the value under dj with two decimals, the
    // quantity under sl as a whole number. Each Member's label column lies to the left of that, sl
    // for the value and dw for the quantity, so moving a column can separate the label from its
    // total.
    if (member.summary == Summary::LineValue)
        d.computed(QStringLiteral("compute_1"), dw::Band::Summary, lineValue, QStringLiteral("0.00"), QStringLiteral("dj"));
    else
        d.computed(QStringLiteral("compute_1"), dw::Band::Summary, dw::sum(QStringLiteral("sl")), QStringLiteral("0"),
                   QStringLiteral("sl"));
    return d;
}

} // namespace stock_lists
