#include "stock/queries/in_out_summary.h"

#include "platform/dw_store.h"
#include "platform/money.h"
#include "platform/report_span.h"
#include "platform/transaction.h"
#include "platform/units.h"

#include <QHash>
#include <algorithm>

namespace in_out_summary {

namespace {

using Column = std::optional<Quantity> Row::*;

// The lines of one table: which column names the warehouse and which dates the line, what is
// summed, and the column each kind of line goes into; lines of other kinds count nowhere.
struct Source {
    const char *table;
    const char *warehouse;
    const char *day;
    const char *kind;      // the kind of a line (a constant where the table has one kind)
    const char *groupBy;
    const char *quantity;  // what a line adds
    const char *sum;       // the group's sum of it in hundredths, exact on every server
    QHash<QString, Column> columns;
};

const Source &receipts()
{
    static const Source s{"u_rkb", "cfck", "jhrq", "flag", "spmc, flag, xfxmid", "sl", "SUM(sl) * 100", {{QStringLiteral("rk"), &Row::rks}, {QStringLiteral("llth"), &Row::ckths}}};
    return s;
}

const Source &issues()
{
    static const Source s{"u_ckb", "ckmc", "fhrq", "flag", "spmc, flag, xfxmid", "sl", "SUM(sl) * 100", {{QStringLiteral("ck"), &Row::cks}, {QStringLiteral("rkth"), &Row::rkths}}};
    return s;
}

// The stock-takes' two places are summed as whole hundredths, never as binary fractions.
const Source &stockTakes()
{
    static const Source s{"u_bsb", "ckmc", "rq", "'pc'", "spmc, xfxmid", "xkc - ykc", "SUM(CAST(ROUND((xkc - ykc) * 100) AS BIGINT))",
                          {{QStringLiteral("pc"), &Row::pypks}}};
    return s;
}

// Per name, kind and item: the first line (by entry), the sum and how many of the values summed
// are empty. The group holding a name's first line carries that line's item.
QString groupedLines(const Source &s)
{
    return QStringLiteral("SELECT spmc, %1 AS kind, MIN(u_id) AS first_line, xfxmid, %2 AS total, COUNT(*) - COUNT(%3) AS empties "
                          "FROM %4 WHERE %5 = ? AND %6 BETWEEN ? AND ? GROUP BY %7")
        .arg(QLatin1String(s.kind), QLatin1String(s.sum), QLatin1String(s.quantity), QLatin1String(s.table), QLatin1String(s.warehouse),
             QLatin1String(s.day), QLatin1String(s.groupBy));
}

std::optional<Quantity> plus(const std::optional<Quantity> &a, const std::optional<Quantity> &b)
{
    if (!a || !b)
        return std::nullopt;
    return Quantity::fromHundredths(a->hundredths() + b->hundredths());
}

// One name's lines of one kind and item, as the grouped read gives them.
struct Group {
    qint64 firstLine = 0;
    QString name;
    QString kind;
    qint64 item = 0;
    std::optional<Quantity> total;
};

class Summary {
public:
    bool add(Transaction &t, const Source &s, const QVariantList &binds)
    {
        QVector<Group> groups;
        const bool read = t.selectEach(groupedLines(s), binds, [&](const QStringList &, QVector<QVariant> &v) {
            const bool empty = v.at(5).toLongLong() > 0;
            groups.append({v.at(2).toLongLong(), v.at(0).toString(), v.at(1).toString(), v.at(3).toLongLong(),
                           empty ? std::nullopt : std::optional(Quantity::fromHundredths(v.at(4).toLongLong()))});
        });
        if (!read)
            return false;
        // In the order of the names' first lines.
        std::sort(groups.begin(), groups.end(), [](const Group &a, const Group &b) { return a.firstLine < b.firstLine; });
        for (const Group &group : std::as_const(groups)) {
            const auto column = s.columns.constFind(group.kind);
            if (column == s.columns.constEnd())
                continue;
            auto at = m_index.constFind(group.name);
            if (at == m_index.constEnd()) {
                Row row;
                row.xfxmid = group.item;
                row.xmmc = group.name;
                row.rks = row.rkths = row.cks = row.ckths = row.pypks = Quantity::fromHundredths(0);
                at = m_index.insert(group.name, int(m_rows.size()));
                m_rows << row;
            }
            Row &row = m_rows[*at];
            row.*(*column) = plus(row.*(*column), group.total);
        }
        return true;
    }

    // The stock on hand of each row's name in the warehouse: its rows summed in hundredths.
    bool addStock(Transaction &t, const QString &warehouse)
    {
        for (Row &row : m_rows)
            row.kc = Quantity::fromHundredths(0);
        return t.selectEach(QStringLiteral("SELECT spmc, kc FROM u_kcb WHERE ckmc = ?"), {warehouse},
                            [&](const QStringList &, QVector<QVariant> &v) {
                                const auto at = m_index.constFind(v.at(0).toString());
                                if (at == m_index.constEnd())
                                    return;
                                Row &row = m_rows[*at];
                                const QVariant &kc = v.at(1);
                                row.kc = plus(row.kc, kc.isNull() ? std::nullopt
                                                                  : std::optional(Quantity::fromHundredths(Money::fromVariant(kc).cents())));
                            });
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
    const auto number = [&](const char *column) { return report.columnNumber(QLatin1String(column)); };
    const int item = number("xfxmid");
    const int name = number("xmmc");
    const std::pair<int, std::optional<Quantity> Row::*> sums[] = {
        {number("rks"), &Row::rks},     {number("rkths"), &Row::rkths}, {number("cks"), &Row::cks},
        {number("ckths"), &Row::ckths}, {number("pypks"), &Row::pypks}, {number("kc"), &Row::kc},
    };
    for (const Row &row : rows) {
        const int at = report.insertRow();
        report.setItem(at, item, row.xfxmid);
        report.setItem(at, name, row.xmmc);
        for (const auto &[column, sum] : sums)
            report.setItem(at, column, decimal(row.*sum));
    }
    report.setText(QStringLiteral("t_rq"), line);
}

} // namespace in_out_summary
