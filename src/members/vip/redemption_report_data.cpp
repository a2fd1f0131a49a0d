/*
 * Defines the redemption report and fills a store with it. The definition carries the query with
 * its two time bounds, the visible and hidden columns, the header texts and the summary line;
 * build puts the heading and period into those header texts and then retrieves with the same span.
 * The text names t_1, t_2 and t_3 link the two functions, so a rename has to be made in both.
 */
#include "members/vip/redemption_report_data.h"

#include "platform/dw_definition.h"
#include "platform/dw_store.h"

namespace redemption_report {

namespace {

// 80 + 80 + 90 + 70 + 70 + 80 + 100 + 60 + 110 = 740. Changing a visible column's width means
// changing this too, because the title spans it and the period and print time take half each.
constexpr qreal kWidth = 740;  // the shown columns' widths

QFont arial(int points, bool bold = false)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(points);
    font.setBold(bold);
    return font;
}

// Sets "[general]" as the display format; a caller that needs another chains display again, as rq
// does. Headings are read as UTF-8 because they hold Chinese text.
dw::Column shown(const char *name, const char *heading, dw::Type type, int width)
{
    return dw::Column(QString::fromLatin1(name), type).heading(QString::fromUtf8(heading)).width(width)
        .display(QStringLiteral("[general]"));
}

} // namespace

const dw::Definition &d_dhjfcx()
{
    using dw::Type;
    // Built on the first call and kept, so the returned reference stays valid for later callers.
    // In the query, u_id settles the order of rows with the same rq.
    static const dw::Definition d =
        dw::Definition(QStringLiteral("d_dhjfcx"))
            .select(QStringLiteral("SELECT u_id, vipbh, khmc, yjf, xjf, dxj, djp, rq, czy, bz, hykh FROM u_djb "
                                   "WHERE rq BETWEEN :a_day1 AND :a_day2 ORDER BY rq, u_id"),
                    {QStringLiteral("a_day1"), QStringLiteral("a_day2")})
            .font(arial(9))
            .column(shown("vipbh", "VIP编号", Type::String, 80))
            .column(shown("hykh", "会员卡号", Type::String, 80))
            .column(shown("khmc", "客户名称", Type::String, 90))
            .column(shown("yjf", "兑换前积分", Type::Long, 70))
            .column(shown("xjf", "兑换后积分", Type::Long, 70))
            .column(shown("dxj", "兑换现金额", Type::Decimal, 80))
            .column(shown("rq", "兑换日期", Type::DateTime, 100).display(QStringLiteral("yy-mm-dd hh:mm")))
            .column(shown("czy", "操作员", Type::String, 60))
            .column(shown("bz", "说明", Type::String, 110))
            .column(dw::Column(QStringLiteral("u_id"), Type::Long).hidden())
            .column(dw::Column(QStringLiteral("djp")).hidden())
            .text({.name = QStringLiteral("t_1"), .text = QString::fromUtf8(kReportName), .rect = QRectF(0, 4, kWidth, 28),
                   .alignment = Qt::AlignCenter, .font = arial(12, true), .dynamicText = {}})
            .text({.name = QStringLiteral("t_2"), .text = QStringLiteral("报表时间："), .rect = QRectF(0, 36, kWidth / 2, 22),
                   .font = arial(9), .dynamicText = {}})
            .text({.name = QStringLiteral("t_3"), .text = QStringLiteral("打印时间："),
                   .rect = QRectF(kWidth / 2, 36, kWidth / 2, 22), .alignment = Qt::AlignRight | Qt::AlignVCenter,
                   .font = arial(9), .dynamicText = {}})
            .computed(QStringLiteral("t_5"), dw::Band::Summary,
                      [](const dw::Scope &) -> QVariant { return QStringLiteral("合计："); }, {}, QStringLiteral("xjf"))
            .computed(QStringLiteral("compute_1"), dw::Band::Summary, dw::sum(QStringLiteral("dxj")), QStringLiteral("[GENERAL]"),
                      QStringLiteral("dxj"));
    return d;
}

bool build(Transaction &t, const reports::Span &span, const reports::Heading &heading, dw::DataStore &store)
{
    store.reset();
    reports::setHeader(store, {QStringLiteral("t_1"), QStringLiteral("t_3"), QStringLiteral("t_2")}, heading,
                       QString::fromUtf8(kReportName), span);
    // The bounds go in the order the definition names them, a_day1 then a_day2. Only a negative
    // result is a failure; a result of 0 still returns true.
    if (store.retrieve(t, {span.start, span.end}) < 0) {
        store.reset();
        return false;
    }
    return true;
}

} // namespace redemption_report
