/*
 * Defines the layout of the cashier summary and puts a computed Summary into it. d_jzsjtj() builds
 * the grouped columns, the totals and a pair of summary texts per entry of kFigures; show() fills
 * the rows and the value texts, and figuresLine() reads those texts back as two lines for display
 * outside the grid. All three go through kFigures, whose names are the link between the layout and
 * the values.
 */
#include "charges/cash_point_reports/takings_report.h"

#include "platform/dw_definition.h"
#include "platform/dw_store.h"

namespace takings_report {

namespace {

QFont songti()
{
    QFont font(QStringLiteral("宋体"));
    font.setPointSize(9);
    return font;
}

dw::Text summaryText(const QString &name, const QString &text, qreal left, qreal top, qreal width)
{
    return {.name = name, .text = text, .band = dw::Band::Summary, .rect = QRectF(left, top, width, 20),
            .font = songti(), .dynamicText = {}};
}

// Builds a sum placed under its own column. The expression is the same for both bands, so the band
// alone makes it a category's sum or that of the whole list.
dw::Computed total(const char *name, dw::Band band, const char *column, const QString &format)
{
    dw::Computed c;
    c.name = QString::fromLatin1(name);
    c.band = band;
    c.expression = dw::sum(QString::fromLatin1(column));
    c.format = format;
    c.underColumn = QString::fromLatin1(column);
    c.font = songti();
    return c;
}

// The takings texts and their labels, in the order they are set.
struct Figure {
    const char *name;
    // UTF-8 text, to be read with fromUtf8; the names are plain ASCII and go through fromLatin1.
    const char *label;
};
// The order is shared with the figures array in show(), which pairs values with names by position,
// and with figuresLine(), which breaks the line after the fourth. Moving an entry here alone would
// put amounts beside the wrong label.
constexpr Figure kFigures[] = {{"t_ss", "实收现金"}, {"t_gz", "挂帐金额"},   {"t_md", "免单金额"}, {"t_yhk", "银行卡支付"},
                               {"t_hy", "会员结帐"}, {"t_zkf", "转客房结帐"}, {"t_dz", "打折金额"}};

} // namespace

const dw::Definition &d_jzsjtj()
{
    // Built once, on the first call, and shared by all callers afterwards; the lambda allows the
    // loop over kFigures inside the initialisation of a constant.
    static const dw::Definition d = [] {
        const QString general = QStringLiteral("[general]");
        const QString oneDecimal = QStringLiteral("0.0");
        dw::Group group;
        // Rows are expected sorted by lb, as summarise() delivers them; a category split over two
        // places would get two subtotals.
        group.columns = {QStringLiteral("lb")};
        dw::Definition def = dw::Definition(QStringLiteral("d_jzsjtj"))
                                 .font(songti())
                                 .column(dw::Column(QStringLiteral("lb")).heading(QStringLiteral("商品类别")).width(90))
                                 .column(dw::Column(QStringLiteral("xmmc")).heading(QStringLiteral("项目名称")).width(130))
                                 .column(dw::Column(QStringLiteral("cs"), dw::Type::Decimal)
                                             .heading(QStringLiteral("消费次数"))
                                             .display(general)
                                             .width(70))
                                 .column(dw::Column(QStringLiteral("zje"), dw::Type::Decimal)
                                             .heading(QStringLiteral("消费总金额"))
                                             .display(oneDecimal)
                                             .width(90))
                                 .column(dw::Column(QStringLiteral("syje"), dw::Type::Decimal).hidden())
                                 .group(group)
                                 .text({.name = QStringLiteral("t_group"), .text = QStringLiteral("合计："),
                                        .band = dw::Band::GroupTrailer, .rect = QRectF(0, 2, 220, 20),
                                        .alignment = Qt::AlignRight | Qt::AlignVCenter, .font = songti(),
                                        .dynamicText = {}})
                                 .computed(total("cs_group", dw::Band::GroupTrailer, "cs", general))
                                 .computed(total("zje_group", dw::Band::GroupTrailer, "zje", oneDecimal))
                                 .text({.name = QStringLiteral("t_total"), .text = QStringLiteral("总计："),
                                        .band = dw::Band::Summary, .rect = QRectF(0, 2, 220, 20),
                                        .alignment = Qt::AlignRight | Qt::AlignVCenter, .font = songti(),
                                        .dynamicText = {}})
                                 .computed(total("cs_total", dw::Band::Summary, "cs", general))
                                 .computed(total("zje_total", dw::Band::Summary, "zje", oneDecimal));
        // The total line takes 2 to 22 in this band, so the figures begin below it, one every 22
        // with a height of 20.
        qreal top = 26;
        for (const Figure &figure : kFigures) {
            const QString name = QString::fromLatin1(figure.name);
            def.text(summaryText(name + QStringLiteral("_t"), QString::fromUtf8(figure.label), 90, top, 90));
            // Left empty here and filled by show() under this name. It starts at 180, where the
            // label (90 wide from 90) ends.
            def.text(summaryText(name, QString(), 180, top, 200));
            top += 22;
        }
        // Seven figures bring top from 26 to 180, so the band becomes 184 high; it grows with
        // kFigures, while the trailer has a fixed 24 for its single line.
        def.bandHeight(dw::Band::Summary, int(top) + 4).bandHeight(dw::Band::GroupTrailer, 24);
        return def;
    }();
    return d;
}

void show(dw::DataStore &store, const cashier_takings::Summary &summary)
{
    store.reset();
    // Looked up once, ahead of the loop, so that the cells of each row are set by number and not
    // by name.
    const int lb = store.columnNumber(QStringLiteral("lb"));
    const int xmmc = store.columnNumber(QStringLiteral("xmmc"));
    const int cs = store.columnNumber(QStringLiteral("cs"));
    const int zje = store.columnNumber(QStringLiteral("zje"));
    for (const cashier_takings::ItemRow &item : summary.rows) {
        const int row = store.insertRow();
        store.setItem(row, lb, item.category);
        store.setItem(row, xmmc, item.item);
        store.setItem(row, cs, QVariant::fromValue(item.count));
        store.setItem(row, zje, QVariant::fromValue(item.amount));
    }
    // Same order as kFigures: cash for t_ss, openCredit for t_gz, and so on to discount for t_dz.
    const Money figures[] = {summary.cash,   summary.openCredit, summary.free,    summary.bankCard,
                             summary.member, summary.toRoom,     summary.discount};
    // The 7 is the length of both arrays; a new figure needs an entry in each and a higher bound
    // here.
    for (int i = 0; i < 7; ++i)
        store.setText(QString::fromLatin1(kFigures[i].name), figures[i].toShortText());
}

// Reads what the store holds now, so it has to be called after show() to give the current figures.
// Before the first show() the value texts are still empty and the labels stand alone.
QString figuresLine(const dw::DataStore &store)
{
    QStringList shown;
    for (const Figure &figure : kFigures)
        shown << QString::fromUtf8(figure.label) + QStringLiteral("：") + store.text(QString::fromLatin1(figure.name));
    // The first four figures go on one line and whatever follows on the next, so an added figure
    // would lengthen the second.
    return shown.mid(0, 4).join(QStringLiteral("  ")) + QLatin1Char('\n') + shown.mid(4).join(QStringLiteral("  "));
}

} // namespace takings_report
