/*
 * Defines three report lists as DataWindow definitions and the small rules the report windows
 * apply around them. Each definition pairs a SELECT taking a start and an end bound with its
 * displayed columns, and two of them add a summary band. A window picks the bounds with
 * defaultStart or periodBound, retrieves, may narrow the rows with keepCard, and then has
 * showPlaces rewrite the notes for display. The definitions are built on first use and shared from
 * then on, so callers hold references to constant objects.
 */
#include "members/onecard/onecard_reports_data.h"

#include "platform/dw_predicate.h"
#include "platform/dw_store.h"
#include "platform/text.h"

#include <QTime>

namespace onecard_reports {
namespace {

using dw::Column;
using dw::Type;

// A DataWindow display mask, not a Qt format: the month is written mm here, where
// QDateTime::toString would take mm for minutes. Don't swap it with the Qt patterns used
// elsewhere.
const QString kShortTime = QStringLiteral("yy-mm-dd hh:mm");

// The name must equal a column name or alias of the SELECT, since that is how the rest of a
// definition refers to it. Headings go through fromUtf8 because they hold Chinese text.
Column text(const char *name, const char *heading, int width = 90)
{
    return Column(QLatin1String(name)).heading(QString::fromUtf8(heading)).width(width);
}

Column money(const char *name, const char *heading)
{
    return Column(QLatin1String(name), Type::Decimal).heading(QString::fromUtf8(heading)).width(90);
}

// The width is a default; a caller can chain another .width(), as the list showing seconds does
// with 150.
Column time(const char *name, const char *heading, const QString &format)
{
    return Column(QLatin1String(name), Type::DateTime).heading(QString::fromUtf8(heading)).display(format).width(130);
}

// A summary field under `column`: a caption, or the sum of the shown rows of `summed`.
dw::Computed caption(const char *name, const QString &value, const char *column)
{
    dw::Computed c;
    c.name = QLatin1String(name);
    c.band = dw::Band::Summary;
    // Captures the text by value, because the expression lives on in a static definition long
    // after the caller's argument is gone.
    c.expression = [value](const dw::Scope &) -> QVariant { return value; };
    c.underColumn = QLatin1String(column);
    c.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    return c;
}

// The one name serves twice, as the column to add up and as the column the sum stands under, so
// the figure lines up with its own amounts.
dw::Computed total(const char *name, const char *summed)
{
    dw::Computed c;
    c.name = QLatin1String(name);
    c.band = dw::Band::Summary;
    c.expression = dw::sum(QLatin1String(summed));
    c.format = QStringLiteral("0.00");
    c.underColumn = QLatin1String(summed);
    return c;
}

} // namespace

const dw::Definition &dataw_bb_hycz2()
{
    // Retrieval hands over its values by position, so begin must stay ahead of end in the
    // parameter list. The amount is xy_jz.zj, a figure of the bill and not of the joined line.
    static const dw::Definition d =
        dw::Definition(QStringLiteral("dataw_bb_hycz2"))
            .select(QStringLiteral("SELECT xy_jz.dh AS dh, xy_jzzd.sph AS xy_jzzd_sph, xy_jzzd.xfxm AS xy_jzzd_xfxm, "
                                   "xy_jz.zj AS xy_jz_zj, xy_jz.jdsj AS xy_jz_jdsj, xy_jz.jjfs AS xy_jz_jjfs, "
                                   "xy_jz.czy AS xy_jz_czy, xy_jz.bz AS bz "
                                   "FROM xy_jz JOIN xy_jzzd ON xy_jz.dh = xy_jzzd.dh "
                                   "WHERE xy_jz.jdsj >= :begin AND xy_jz.jdsj <= :end "
                                   "AND (xy_jzzd.xfxm = '会员充值' OR xy_jzzd.xfxm = '会员充次')"),
                    {QStringLiteral("begin"), QStringLiteral("end")})
            .column(text("dh", "单号", 120))
            .column(text("xy_jzzd_sph", "会员卡号", 110))
            .column(text("xy_jzzd_xfxm", "项目"))
            .column(money("xy_jz_zj", "充值金额"))
            .column(time("xy_jz_jdsj", "充值时间", QStringLiteral("yyyy-mm-dd hh:mm:ss")).width(150))
            .column(text("xy_jz_jjfs", "充值方式"))
            .column(text("xy_jz_czy", "操作员"))
            .column(text("bz", "操作地"))
            .computed(caption("t_total", QStringLiteral("合计:"), "xy_jzzd_sph"))
            .computed(total("compute_zj", "xy_jz_zj"));
    return d;
}

const dw::Definition &d_hyczcx()
{
    // The ratio zdxjbl is a text column, not a money one: the top-up writes it as typed, "0" when
    // no conversion applied, and null for a count card. There is no bz here, so showPlaces does
    // not suit this list.
    static const dw::Definition d =
        dw::Definition(QStringLiteral("d_hyczcx"))
            .select(QStringLiteral("SELECT dh, hykbh, ckrxm, czkye, ccczje, zdxjbl, zdxjje, ccczhje, rq, czy, mdmc "
                                   "FROM xy_hygl_hycz WHERE rq >= :a_rq1 AND rq <= :a_rq2"),
                    {QStringLiteral("a_rq1"), QStringLiteral("a_rq2")})
            .column(text("dh", "单号", 120))
            .column(text("hykbh", "会员卡号", 110))
            .column(text("ckrxm", "姓名"))
            .column(money("czkye", "冲值前余额"))
            .column(money("ccczje", "冲值金额"))
            .column(text("zdxjbl", "折对比"))
            .column(money("zdxjje", "折对后金额"))
            .column(money("ccczhje", "冲值后余额"))
            .column(time("rq", "日期", kShortTime))
            .column(text("czy", "操作员"))
            .column(text("mdmc", "门店名称"));
    return d;
}

const dw::Definition &dataw_hyxxxx()
{
    // Sums two amounts, each under its own column, with the caption under dh to their left. The
    // discount zk is read as a whole number.
    static const dw::Definition d =
        dw::Definition(QStringLiteral("dataw_hyxxxx"))
            .select(QStringLiteral("SELECT hykh, dh, zj, zk, xfze, rq, czy, czd, mdmc FROM xy_hyxf "
                                   "WHERE rq >= :day1 AND rq <= :day2"),
                    {QStringLiteral("day1"), QStringLiteral("day2")})
            .column(text("hykh", "一卡通会员卡号", 120))
            .column(text("dh", "帐单号", 110))
            .column(money("zj", "总金"))
            .column(Column(QStringLiteral("zk"), Type::Long).heading(QStringLiteral("折扣")).width(60))
            .column(money("xfze", "支付金额"))
            .column(time("rq", "日期", kShortTime))
            .column(text("czy", "操作员"))
            .column(text("czd", "操作地"))
            .column(text("mdmc", "门店名称"))
            .computed(caption("t_total", QStringLiteral("合计："), "dh"))
            .computed(total("compute_zj", "zj"))
            .computed(total("compute_xfze", "xfze"));
    return d;
}

QString placeOf(const QString &note)
{
    // Catches null as well as empty text; without it a bill with no note would show a bare "中心".
    if (note.isEmpty())
        return QString();
    return text::leftGbkBytes(note, 4) + QStringLiteral("中心");
}

// Meant to run once per retrieval, since the result replaces the note it was made from. A second
// pass can change it again: "A" becomes "A中心", whose first four bytes hold "A中", giving "A中中心".
void showPlaces(dw::DataStore &list)
{
    const QString column = QStringLiteral("bz");
    // Rows count from 1, so the loop includes rowCount() itself.
    for (int row = 1; row <= list.rowCount(); ++row)
        list.setItem(row, column, placeOf(list.itemString(row, column)));
}

dw::Predicate ofCard(const QString &column, const QString &card)
{
    return dw::where(column, dw::Op::Eq, QVariant(card.isNull() ? QStringLiteral("") : card));
}

void keepCard(dw::DataStore &list, const QString &column, const QString &card)
{
    // The order matters: filter() applies the condition, and clearing it afterwards without
    // another filter() leaves the narrowed rows on show.
    list.setFilter(ofCard(column, card));
    list.filter();
    list.setFilter(dw::Predicate());
}

QDateTime defaultStart(const QDateTime &end)
{
    // Works on the date alone and drops the time of day: an end of 31 March 15:20 gives 1 March
    // 00:00.
    return QDateTime(end.date().addDays(-30), QTime(0, 0));
}

QDateTime periodBound(const QDateTime &typed)
{
    // As a start, the fallback opens the period back to 1900; as an end, it leaves out whatever is
    // dated later.
    return typed.isValid() ? typed : QDateTime(QDate(1900, 1, 1), QTime(0, 0));
}

QDate pickedDate(const QString &text)
{
    // This is a Qt pattern, so the month must be MM.
    const QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    return date.isValid() ? date : QDate(1900, 1, 1);
}

} // namespace onecard_reports
