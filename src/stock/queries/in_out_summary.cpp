#include "stock/queries/in_out_summary.h"

#include "platform/dw_store.h"
#include "platform/money.h"
#include "platform/report_span.h"
#include "platform/transaction.h"
#include "platform/units.h"

#include <QHash>

namespace in_out_summary {

namespace {

using Column = std::optional<Quantity> Row::*;

// The lines of one table: which column names the warehouse and which dates the line, what is
// summed, and the column each kind of line goes into.
struct Source {
    const char *table;
    const char *warehouse;
    const char *day;
    const char *quantity;
    const char *kindExpression;  // the kind of a line (a constant where the table has one kind)
    const char *groupBy;
    const char *kindFilter;
    QHash<QString, Column> columns;
};

const Source &receipts()
{
    static const Source s{"u_rkb", "cfck", "jhrq", "sl", "flag", "spmc, flag", "AND flag IN ('rk', 'llth')",
                          {{QStringLiteral("rk"), &Row::rks}, {QStringLiteral("llth"), &Row::ckths}}};
    return s;
}

const Source &issues()
{
    static const Source s{"u_ckb", "ckmc", "fhrq", "sl", "flag", "spmc, flag", "AND flag IN ('ck', 'rkth')",
                          {{QStringLiteral("ck"), &Row::cks}, {QStringLiteral("rkth"), &Row::rkths}}};
    return s;
}

const Source &stockTakes()
{
    static const Source s{"u_bsb", "ckmc", "rq", "xkc - ykc", "'pc'", "spmc", "", {{QStringLiteral("pc"), &Row::pypks}}};
    return s;
}

// The sum of `expression` over a group in hundredths, exact on every server; null when one of
// the values summed is null.
QString exactSum(const QString &expression)
{
    return QStringLiteral("CASE WHEN COUNT(%1) = COUNT(*) THEN SUM(CAST(ROUND((%1) * 100) AS BIGINT)) END").arg(expression);
}

// Per name and kind: the first line (by entry), its item and the kind's sum.
QString groupedLines(const Source &s)
{
    return QStringLiteral("SELECT g.spmc, g.kind, f.xfxmid, g.total FROM (SELECT spmc, %1 AS kind, MIN(u_id) AS first_line, "
                          "%2 AS total FROM %3 WHERE %4 = ? AND %5 BETWEEN ? AND ? %6 GROUP BY %7) g "
                          "JOIN %3 f ON f.u_id = g.first_line ORDER BY g.first_line")
        .arg(QLatin1String(s.kindExpression), exactSum(QLatin1String(s.quantity)), QLatin1String(s.table),
             QLatin1String(s.warehouse), QLatin1String(s.day), QLatin1String(s.kindFilter), QLatin1String(s.groupBy));
}

std::optional<Quantity> totalOf(const ::Row &row)
{
    if (row.isNull(QStringLiteral("total")))
        return std::nullopt;
    return Quantity::fromHundredths(row.integer(QStringLiteral("total")));
}

std::optional<Quantity> plus(const std::optional<Quantity> &a, const std::optional<Quantity> &b)
{
    if (!a || !b)
        return std::nullopt;
    return Quantity::fromHundredths(a->hundredths() + b->hundredths());
}

class Summary {
public:
    bool add(Transaction &t, const Source &s, const QVariantList &binds)
    {
        const QList<::Row> groups = t.select(groupedLines(s), binds);
        if (t.sqlcode == -1)
            return false;
        for (const ::Row &group : groups) {
            const QString name = group.text(QStringLiteral("spmc"));
            auto at = m_index.constFind(name);
            if (at == m_index.constEnd()) {
                Row row;
                row.xfxmid = group.integer(QStringLiteral("xfxmid"));
                row.xmmc = name;
                row.rks = row.rkths = row.cks = row.ckths = row.pypks = Quantity::fromHundredths(0);
                at = m_index.insert(name, int(m_rows.size()));
                m_rows << row;
            }
            Row &row = m_rows[*at];
            const Column column = s.columns.value(group.text(QStringLiteral("kind")));
            row.*column = plus(row.*column, totalOf(group));
        }
        return true;
    }

    // The stock on hand of each row's name in the warehouse.
    bool addStock(Transaction &t, const QString &warehouse)
    {
        const QList<::Row> stock = t.select(
            QStringLiteral("SELECT spmc, %1 AS total FROM u_kcb WHERE ckmc = ? GROUP BY spmc").arg(exactSum(QStringLiteral("kc"))),
            {warehouse});
        if (t.sqlcode == -1)
            return false;
        QHash<QString, std::optional<Quantity>> onHand;
        for (const ::Row &row : stock)
            onHand.insert(row.text(QStringLiteral("spmc")), totalOf(row));
        for (Row &row : m_rows)
            row.kc = onHand.value(row.xmmc, Quantity::fromHundredths(0));
        return true;
    }

    const QList<Row> &rows() const { return m_rows; }

private:
    QList<Row> m_rows;
    QHash<QString, int> m_index;
};

QVariant decimal(const std::optional<Quantity> &value)
{
    return value ? QVariant::fromValue(Money::fromCents(value->hundredths())) : QVariant();
}

dw::Column quantityColumn(const char *name, const char *heading, int widthUnits)
{
    return dw::Column(QLatin1String(name), dw::Type::Decimal).heading(QString::fromUtf8(heading)).width(units::toPixelsX(widthUnits));
}

dw::Text headerText(const char *name, const QString &value, const QRect &rect, const QFont &font)
{
    dw::Text text;
    text.name = QLatin1String(name);
    text.text = value;
    text.rect = rect;
    text.font = font;
    return text;
}

} // namespace

std::optional<QList<Row>> read(Transaction &t, const QString &warehouse, const QDate &from, const QDate &to)
{
    // Empty text, never null: a null would match no line at all.
    const QString named = warehouse.isNull() ? QStringLiteral("") : warehouse;
    const QVariantList binds = QVariantList{named} + reports::Span::ofDays(from, to).binds();
    Summary summary;
    if (!summary.add(t, receipts(), binds) || !summary.add(t, issues(), binds) || !summary.add(t, stockTakes(), binds)
        || !summary.addStock(t, named))
        return std::nullopt;
    return summary.rows();
}

QString dateLine(const QDate &from, const QDate &to)
{
    const QString format = QStringLiteral("yyyy-MM-dd");
    return QStringLiteral("从") + from.toString(format) + QStringLiteral("到") + to.toString(format);
}

const dw::Definition &d_crkhz()
{
    static const dw::Definition d = [] {
        QFont plain(QStringLiteral("Arial"), 9);
        QFont title(QStringLiteral("Arial"), 10, QFont::Bold);
        dw::Text heading = headerText("t_1", QStringLiteral("出入库汇总报表"), units::rect(709, 28, 1147, 80), title);
        heading.alignment = Qt::AlignCenter;
        return dw::Definition(QStringLiteral("d_crkhz"))
            .font(plain)
            .text(heading)
            .text(headerText("t_2", QStringLiteral("统计日期:"), units::rect(14, 116, 302, 60), plain))
            .text(headerText("t_rq", QString(), units::rect(338, 120, 1056, 60), plain))
            .column(dw::Column(QStringLiteral("xfxmid"), dw::Type::Long).hidden())
            .column(dw::Column(QStringLiteral("xmmc")).heading(QStringLiteral("项目名称")).width(units::toPixelsX(571)))
            .column(quantityColumn("rks", "入库数", 265))
            .column(quantityColumn("rkths", "入库退货数", 297))
            .column(quantityColumn("cks", "领料数", 265))
            .column(quantityColumn("ckths", "领料退货数", 293))
            .column(quantityColumn("pypks", "盘盈盘亏数", 329))
            .column(quantityColumn("kc", "现库存数", 288))
            .rowHeight(units::toPixelsY(72));
    }();
    return d;
}

void fill(dw::DataStore &report, const QList<Row> &rows, const QString &line)
{
    report.reset();
    for (const Row &row : rows) {
        const int at = report.insertRow();
        report.setItem(at, QStringLiteral("xfxmid"), row.xfxmid);
        report.setItem(at, QStringLiteral("xmmc"), row.xmmc);
        report.setItem(at, QStringLiteral("rks"), decimal(row.rks));
        report.setItem(at, QStringLiteral("rkths"), decimal(row.rkths));
        report.setItem(at, QStringLiteral("cks"), decimal(row.cks));
        report.setItem(at, QStringLiteral("ckths"), decimal(row.ckths));
        report.setItem(at, QStringLiteral("pypks"), decimal(row.pypks));
        report.setItem(at, QStringLiteral("kc"), decimal(row.kc));
    }
    report.setText(QStringLiteral("t_rq"), line);
}

} // namespace in_out_summary
