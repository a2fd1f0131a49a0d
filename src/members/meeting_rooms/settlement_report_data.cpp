/*
 * Defines the layout and query of the settlement report and fills a store with it. build() puts
 * the header texts in, retrieves the rows of the span and hands the store to totals(), whose two
 * sums it writes into the summary band. The column names in the query, in the column list and in
 * totals() have to agree, because rows are read by name. The text names t_1 to t_7 tie the
 * definition to build() in the same way.
 */
#include "members/meeting_rooms/settlement_report_data.h"

#include "members/meeting_rooms/room_state_data.h"
#include "platform/dw_definition.h"
#include "platform/dw_store.h"

namespace settlement_report {

namespace {

// 90+90+60+80+60+110+90+90+60+60+70+70+150 = 1080. The title and the two header texts are laid out
// across this width, so change it together with a column's width.
constexpr qreal kWidth = 1080;  // the shown columns' widths

QFont arial(int points, bool bold = false)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(points);
    font.setBold(bold);
    return font;
}

// The heading is decoded as UTF-8 because it holds Chinese text; the column name is plain ASCII,
// for which Latin-1 is enough.
dw::Column shown(const char *name, const char *heading, dw::Type type, int width)
{
    return dw::Column(QString::fromLatin1(name), type).heading(QString::fromUtf8(heading)).width(width);
}

// The summary texts stand side by side: t_4 covers 0 to 90, t_6 90 to 180, t_5 180 to 240 and t_7
// 240 to 320. A wider one needs the ones after it moved.
dw::Text totalsText(const char *name, const char *text, qreal left, qreal width)
{
    return {.name = QString::fromLatin1(name), .text = QString::fromUtf8(text), .band = dw::Band::Summary,
            .rect = QRectF(left, 2, width, 20), .font = arial(9), .dynamicText = {}};
}

} // namespace

// The hidden state column must stay in the query and in the column list although it is not
// displayed, since totals() decides by it which sum a row belongs to.
const dw::Definition &d_hysb()
{
    using dw::Type;
    const QString minutes = QStringLiteral("yy-mm-dd hh:mm");
    // Built once, at the first call, and shared by all later callers through the returned
    // reference.
    static const dw::Definition d =
        dw::Definition(QStringLiteral("d_hysb"))
            .select(QStringLiteral("SELECT u_id, hysmc, khmc, zyr, lxdh, zjmc, zjhm, ksrq, jcrq, yj, dj, je, zyczy, jsczy, "
                                   "state, bz FROM jd_hysjzb WHERE jcrq BETWEEN :a_rq1 AND :a_rq2"),
                    {QStringLiteral("a_rq1"), QStringLiteral("a_rq2")})
            .font(arial(9))
            .column(shown("hysmc", "会议室名称", Type::String, 90))
            .column(shown("khmc", "客户名称", Type::String, 90))
            .column(shown("zyr", "租用人", Type::String, 60))
            .column(shown("lxdh", "联系电话", Type::String, 80))
            .column(shown("zjmc", "证件名称", Type::String, 60))
            .column(shown("zjhm", "证件号码", Type::String, 110))
            .column(shown("ksrq", "开始日期", Type::DateTime, 90).display(minutes))
            .column(shown("jcrq", "结算日期", Type::DateTime, 90).display(minutes))
            .column(shown("yj", "押金", Type::Decimal, 60).display(QStringLiteral("[general]")))
            .column(shown("je", "金额", Type::Decimal, 60).display(QStringLiteral("[general]")))
            .column(shown("zyczy", "租用操作员", Type::String, 70))
            .column(shown("jsczy", "结算操作员", Type::String, 70))
            .column(shown("bz", "备注", Type::String, 150))
            .column(dw::Column(QStringLiteral("u_id"), Type::Long).hidden())
            .column(dw::Column(QStringLiteral("dj"), Type::Decimal).hidden())
            .column(dw::Column(QStringLiteral("state")).hidden())
            .text({.name = QStringLiteral("t_1"), .text = QString::fromUtf8(kReportName), .rect = QRectF(0, 4, kWidth, 28),
                   .alignment = Qt::AlignCenter, .font = arial(12, true), .dynamicText = {}})
            .text({.name = QStringLiteral("t_2"), .text = QStringLiteral("报表时间："), .rect = QRectF(0, 36, kWidth / 2, 22),
                   .font = arial(9), .dynamicText = {}})
            .text({.name = QStringLiteral("t_3"), .text = QStringLiteral("打印时间："),
                   .rect = QRectF(kWidth / 2, 36, kWidth / 2, 22), .alignment = Qt::AlignRight | Qt::AlignVCenter,
                   .font = arial(9), .dynamicText = {}})
            .text(totalsText("t_4", "合计未结", 0, 90))
            .text(totalsText("t_6", "", 90, 90))
            .text(totalsText("t_5", "合计已结", 180, 60))
            .text(totalsText("t_7", "", 240, 80));
    return d;
}

// Rows count from 1, not 0. Any state other than the settled one adds to the open sum: settled
// rows of 300 and 200 and an open one of 150 give settled 500 and open 150.
Totals totals(const dw::DataStore &store)
{
    Totals sums;
    for (int row = 1; row <= store.rowCount(); ++row) {
        const Money amount = Money::fromVariant(store.item(row, QStringLiteral("je")));
        (store.itemString(row, QStringLiteral("state")) == room_state::kSettledRental ? sums.settled : sums.open) += amount;
    }
    return sums;
}

bool build(Transaction &t, const reports::Span &span, const reports::Heading &heading, dw::DataStore &store)
{
    store.reset();
    // The text names go in as title, print time, period, which is why t_3 stands before t_2.
    reports::setHeader(store, {QStringLiteral("t_1"), QStringLiteral("t_3"), QStringLiteral("t_2")}, heading,
                       QString::fromUtf8(kReportName), span);
    // A span without rentals retrieves 0 rows and still counts as read; only a negative result is
    // a failure.
    const bool read = store.retrieve(t, {span.start, span.end}) >= 0;
    if (!read)
        store.reset();
    // Summed after the failure branch has emptied the store, so a failed read shows zero totals
    // and not those of an earlier span.
    const Totals sums = totals(store);
    store.setText(QStringLiteral("t_6"), sums.open.toShortText());
    store.setText(QStringLiteral("t_7"), sums.settled.toShortText());
    return read;
}

} // namespace settlement_report
