#include "stock/queries/in_out_summary.h"

#include "platform/dialect.h"
#include "platform/dw_store.h"
#include "platform/money.h"
#include "platform/report_span.h"
#include "platform/transaction.h"
#include "platform/units.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <numeric>

namespace in_out_summary {

namespace {

using Column = std::optional<Quantity> Row::*;

// The lines of one table: which column names the warehouse and which dates the line, what is
// summed, and the column (by its place in kColumns) each kind of line goes into; lines of other
// kinds count nowhere.
struct Source {
    const char *table;
    const char *warehouse;
    const char *day;
    const char *kind;        // the kind of a line (a constant where the table has one kind)
    const char *hundredths;  // what a line adds, in whole hundredths: exact on every server
    QList<std::pair<const char *, int>> columns;
};

const std::array<Column, 5> kColumns{&Row::rks, &Row::rkths, &Row::cks, &Row::ckths, &Row::pypks};

// The stock-takes' two places are summed as whole hundredths, never as binary fractions.
const Source kSources[] = {
    {"u_rkb", "cfck", "jhrq", "flag", "sl * 100", {{"rk", 0}, {"llth", 3}}},
    {"u_ckb", "ckmc", "fhrq", "flag", "sl * 100", {{"ck", 2}, {"rkth", 1}}},
    {"u_bsb", "ckmc", "rq", "'pc'", "CAST(ROUND((xkc - ykc) * 100) AS BIGINT)", {{"pc", 4}}},
};

// A line's place among all: its source, then its number, as one integer (numbers stay below 2⁶¹).
constexpr qint64 kSourceStride = qint64(1) << 61;

// The counted lines of the three tables for the warehouse and the span: name, item, place,
// column and hundredths.
QString lines()
{
    QStringList reads;
    for (int source = 0; source < 3; ++source) {
        const Source &s = kSources[source];
        QStringList kinds, cases;
        for (const auto &[kind, column] : s.columns) {
            kinds << QStringLiteral("'%1'").arg(QLatin1String(kind));
            cases << QStringLiteral("WHEN '%1' THEN %2").arg(QLatin1String(kind)).arg(column);
        }
        reads << QStringLiteral("SELECT spmc, xfxmid, %1 + u_id AS place, CASE %2 %3 END AS col, %4 AS h FROM %5 "
                                "WHERE %6 = ? AND %7 BETWEEN ? AND ? AND %2 IN (%8)")
                     .arg(QString::number(source * kSourceStride), QLatin1String(s.kind), cases.join(QLatin1Char(' ')),
                          QLatin1String(s.hundredths), QLatin1String(s.table), QLatin1String(s.warehouse), QLatin1String(s.day),
                          kinds.join(QStringLiteral(", ")));
    }
    return reads.join(QStringLiteral(" UNION ALL "));
}

// The lines summed in the server per name and item: the first line's place, and for each column
// its sum in hundredths and how many of its lines had no amount.
QString summedLines()
{
    QStringList sums;
    for (int column = 0; column < int(kColumns.size()); ++column)
        sums << QStringLiteral("CAST(SUM(h) FILTER (WHERE col = %1) AS BIGINT), COUNT(*) FILTER (WHERE col = %1 AND h IS NULL)").arg(column);
    return QStringLiteral("SELECT spmc, xfxmid, MIN(place), %1 FROM (%2) l GROUP BY spmc, xfxmid")
        .arg(sums.join(QStringLiteral(", ")), lines());
}

std::optional<Quantity> plus(const std::optional<Quantity> &a, const std::optional<Quantity> &b)
{
    if (!a || !b)
        return std::nullopt;
    return Quantity::fromHundredths(a->hundredths() + b->hundredths());
}

class Summary {
public:
    // The lines summed per name; each name's row placed, and given its item, by its first line.
    // The embedded database hands its lines over at little cost and they are summed here; a
    // server sums them per name and item (a year's 10,000 lines of a warehouse come as about
    // 1,700 rows).
    bool add(Transaction &t, const QVariantList &binds)
    {
        const QVariantList all = binds + binds + binds;
        const bool read = t.dialect().backend() == Dialect::Backend::Sqlite
                              ? t.selectEach(lines(), all,
                                             [&](const QStringList &, QVector<QVariant> &v) {
                                                 Row &row = rowOf(v.at(0).toString(), v.at(1), v.at(2).toLongLong());
                                                 addTo(row, v.at(3).toInt(), v.at(4), v.at(4).isNull());
                                             })
                              : t.selectEach(summedLines(), all, [&](const QStringList &, QVector<QVariant> &v) {
                                    Row &row = rowOf(v.at(0).toString(), v.at(1), v.at(2).toLongLong());
                                    for (int column = 0; column < int(kColumns.size()); ++column)
                                        addTo(row, column, v.at(3 + 2 * column), v.at(4 + 2 * column).toLongLong() > 0);
                                });
        if (!read)
            return false;
        QList<int> order(m_rows.size());
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), [&](int a, int b) { return m_firsts.at(a) < m_firsts.at(b); });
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
    // The row of a name, made on its first line; the item that of its earliest line.
    Row &rowOf(const QString &name, const QVariant &item, qint64 place)
    {
        auto at = m_index.constFind(name);
        if (at == m_index.constEnd()) {
            Row row;
            row.xfxmid = item.toLongLong();
            row.xmmc = name;
            row.rks = row.rkths = row.cks = row.ckths = row.pypks = Quantity::fromHundredths(0);
            at = m_index.insert(name, int(m_rows.size()));
            m_rows << row;
            m_firsts << place;
        } else if (place < m_firsts.at(*at)) {
            m_firsts[*at] = place;
            m_rows[*at].xfxmid = item.toLongLong();
        }
        return m_rows[*at];
    }

    // Hundredths added to a column; a column with a line without amount stays empty.
    static void addTo(Row &row, int column, const QVariant &hundredths, bool empties)
    {
        std::optional<Quantity> &sum = row.*kColumns[column];
        if (empties)
            sum = std::nullopt;
        else if (!hundredths.isNull())
            sum = plus(sum, Quantity::fromHundredths(hundredths.toLongLong()));
    }

    QList<Row> m_rows;
    QList<qint64> m_firsts;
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
