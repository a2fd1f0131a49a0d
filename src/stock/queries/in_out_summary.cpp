#include "stock/queries/in_out_summary.h"

#include "platform/dw_store.h"
#include "platform/money.h"
#include "platform/report_span.h"
#include "platform/transaction.h"
#include "platform/units.h"

#include <QHash>
#include <algorithm>
#include <numeric>

namespace in_out_summary {

namespace {

using Column = std::optional<Quantity> Row::*;

// The lines of one table: which column names the warehouse and which dates the line, what is
// summed, and the column each kind of line goes into; lines of other kinds count nowhere.
struct Source {
    const char *table;
    const char *warehouse;
    const char *day;
    const char *kind;        // the kind of a line (a constant where the table has one kind)
    const char *hundredths;  // what a line adds, in whole hundredths: exact on every server
    QHash<QString, Column> columns;
};

const Source &receipts()
{
    static const Source s{"u_rkb", "cfck", "jhrq", "flag", "sl * 100", {{QStringLiteral("rk"), &Row::rks}, {QStringLiteral("llth"), &Row::ckths}}};
    return s;
}

const Source &issues()
{
    static const Source s{"u_ckb", "ckmc", "fhrq", "flag", "sl * 100", {{QStringLiteral("ck"), &Row::cks}, {QStringLiteral("rkth"), &Row::rkths}}};
    return s;
}

// The stock-takes' two places are summed as whole hundredths, never as binary fractions.
const Source &stockTakes()
{
    static const Source s{"u_bsb", "ckmc", "rq", "'pc'", "CAST(ROUND((xkc - ykc) * 100) AS BIGINT)", {{QStringLiteral("pc"), &Row::pypks}}};
    return s;
}

const Source *const kSources[] = {&receipts(), &issues(), &stockTakes()};

// Every line of the three tables for the warehouse and the span, in one read: the source's
// place among them, the name, the kind, the line's number and item and its amount in hundredths.
QString lines()
{
    QStringList reads;
    for (int source = 0; source < 3; ++source) {
        const Source &s = *kSources[source];
        reads << QStringLiteral("SELECT %1 AS source, spmc, %2 AS kind, u_id, xfxmid, %3 AS hundredths FROM %4 WHERE %5 = ? AND %6 BETWEEN ? AND ?")
                     .arg(QString::number(source), QLatin1String(s.kind), QLatin1String(s.hundredths), QLatin1String(s.table),
                          QLatin1String(s.warehouse), QLatin1String(s.day));
    }
    return reads.join(QStringLiteral(" UNION ALL "));
}

std::optional<Quantity> plus(const std::optional<Quantity> &a, const std::optional<Quantity> &b)
{
    if (!a || !b)
        return std::nullopt;
    return Quantity::fromHundredths(a->hundredths() + b->hundredths());
}

class Summary {
public:
    // The lines summed per name as they come; each name's row placed by its first line: the
    // source, then the line's number.
    bool add(Transaction &t, const QVariantList &binds)
    {
        QList<std::pair<int, qint64>> firsts;
        const bool read = t.selectEach(lines(), binds + binds + binds, [&](const QStringList &, QVector<QVariant> &v) {
            const int source = v.at(0).toInt();
            const Source &s = *kSources[source];
            const auto column = s.columns.constFind(v.at(2).toString());
            if (column == s.columns.constEnd())
                return;
            const QString name = v.at(1).toString();
            const std::pair<int, qint64> first{source, v.at(3).toLongLong()};
            auto at = m_index.constFind(name);
            if (at == m_index.constEnd()) {
                Row row;
                row.xfxmid = v.at(4).toLongLong();
                row.xmmc = name;
                row.rks = row.rkths = row.cks = row.ckths = row.pypks = Quantity::fromHundredths(0);
                at = m_index.insert(name, int(m_rows.size()));
                m_rows << row;
                firsts << first;
            } else if (first < firsts.at(*at)) {
                firsts[*at] = first;
                m_rows[*at].xfxmid = v.at(4).toLongLong();
            }
            Row &row = m_rows[*at];
            const QVariant &amount = v.at(5);
            row.*(*column) = plus(row.*(*column), amount.isNull() ? std::nullopt : std::optional(Quantity::fromHundredths(amount.toLongLong())));
        });
        if (!read)
            return false;
        QList<int> order(m_rows.size());
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), [&](int a, int b) { return firsts.at(a) < firsts.at(b); });
        QList<Row> rows;
        rows.reserve(m_rows.size());
        for (const int at : std::as_const(order)) {
            m_index[m_rows.at(at).xmmc] = int(rows.size());
            rows << m_rows.at(at);
        }
        m_rows = rows;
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
    if (!summary.add(t, binds) || !summary.addStock(t, named))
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
