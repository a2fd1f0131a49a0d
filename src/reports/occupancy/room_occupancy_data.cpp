/*
 * Fills one report with two sections told apart by id: a line per room type, then one for each of
 * two guest categories. The room-days are handed in; the rest comes from the type list and one
 * UNION query whose rows carry a figure name and a key. build empties the store and sets the
 * header, does both reads, and only then adds lines through append, which derives rate and average
 * price. A failed read therefore leaves a header without lines.
 */
#include "reports/occupancy/room_occupancy_data.h"

#include "platform/dw_definition.h"
#include "platform/dw_store.h"
#include "platform/money.h"
#include "platform/transaction.h"
#include "reports/occupancy/occupancy_days.h"
#include "reports/occupancy/room_types.h"
#include "uikit/report_layout_parts.h"

#include <QHash>

namespace room_occupancy {

namespace {

using namespace layout_parts;

const QString kReportName = QStringLiteral("客房入住分析报表");
// The two categories are line labels and also keys into the guest figures, so they must match the
// text stored in 客人类别 exactly.
const QString kGroup = QStringLiteral("团体");
const QString kIndividual = QStringLiteral("散客");

// Every figure of the report but the room-days, grouped by room type (the room's type now; a
// posting's own gg) or by guest category, in one read: what, key, n (cents or a count).
const QString kFigures = QStringLiteral(
    "SELECT 'fee' AS what, gg AS k, SUM(CAST(ROUND(ff * 100) AS INTEGER)) AS n FROM jd_gffb"
    " WHERE rzrq BETWEEN ? AND ? GROUP BY gg"
    " UNION ALL SELECT 'rooms', 规格名称, COUNT(*) FROM 客房信息表 WHERE 当前状态 IN (0, 1, 2) GROUP BY 规格名称"
    " UNION ALL SELECT 'closed', r.规格名称, COUNT(*) FROM 客房客人入住历史表 h"
    " JOIN 客房信息表 r ON r.房间名称 = h.房间名称 WHERE h.退房时间 BETWEEN ? AND ? GROUP BY r.规格名称"
    " UNION ALL SELECT 'open', r.规格名称, COUNT(*) FROM 客房客人入住表 s"
    " JOIN 客房信息表 r ON r.房间名称 = s.房间名称 GROUP BY r.规格名称"
    " UNION ALL SELECT 'guest fee', g.客人类别, SUM(CAST(ROUND(f.ff * 100) AS INTEGER)) FROM jd_gffb f"
    " JOIN 客人信息表 g ON g.客人编号 = f.krbh WHERE f.rzrq BETWEEN ? AND ? GROUP BY g.客人类别"
    " UNION ALL SELECT 'guest closed', g.客人类别, COUNT(*) FROM 客房客人入住历史表 h"
    " JOIN 客人信息表 g ON g.客人编号 = h.客人编号 WHERE h.退房时间 BETWEEN ? AND ? GROUP BY g.客人类别"
    " UNION ALL SELECT 'guest open', g.客人类别, COUNT(*) FROM 客房客人入住表 s"
    " JOIN 客人信息表 g ON g.客人编号 = s.客人编号 GROUP BY g.客人类别");

// Figures by what and key.
using Figures = QHash<QString, QHash<QString, qint64>>;

// Moves a summary total into the group trailer, so that it is given per section instead of once
// for the report.
dw::Computed trailerSum(const char *name, const char *column)
{
    dw::Computed c = sumUnder(name, QString::fromLatin1(column), QStringLiteral("[GENERAL]"));
    c.band = dw::Band::GroupTrailer;
    return c;
}

dw::Definition layout()
{
    dw::Text title = headerText("t_2", kReportName, arial(14, true), Qt::AlignCenter);
    dw::Text period = headerText("t_3", QStringLiteral("报表时间："));
    dw::Text printed = headerText("t_4", QStringLiteral("打印时间："), {}, Qt::AlignRight | Qt::AlignVCenter);
    dw::Computed totalLabel = summaryUnder("t_5", [](const dw::Scope &) -> QVariant { return QStringLiteral("合计:"); },
                                           QStringLiteral("lb"), {}, Qt::AlignLeft | Qt::AlignVCenter);
    totalLabel.band = dw::Band::GroupTrailer;
    dw::Group sections;
    // Both sections break down the same house, so one total over all lines would count stays
    // twice. Grouping by id keeps them apart, and build adds the lines in id order. Rate and
    // average price get no total, since adding them up would mean nothing.
    sections.columns = {QStringLiteral("id")};
    const QString general = QStringLiteral("[general]");
    return dw::Definition(QStringLiteral("d_kfhzb5"))
        .column(shown("lb", "类型", dw::Type::String, 110).display(general))
        .column(shown("zff", "入住天次\n", dw::Type::Decimal, 80).display(general))
        .column(shown("dhf", "入住率", dw::Type::Decimal, 80).display(QStringLiteral("0.00")))
        .column(shown("hcf", "入住房次", dw::Type::Decimal, 80).display(general))
        .column(shown("cyf", "总房费", dw::Type::Decimal, 90).display(general))
        .column(shown("zf", "平均房价", dw::Type::Decimal, 80).display(QStringLiteral("0.00")))
        .column(hidden("fjh"))
        .column(hidden("fjlb"))
        .column(hidden("krbh"))
        .column(hidden("xm"))
        .column(hidden("yyj", dw::Type::Decimal))
        .column(hidden("swf", dw::Type::Decimal))
        .column(hidden("ye", dw::Type::Decimal))
        .column(hidden("hj", dw::Type::Decimal))
        .column(hidden("csf", dw::Type::Decimal))
        .column(hidden("id"))
        .text(title)
        .text(period)
        .text(printed)
        .group(sections)
        .computed(totalLabel)
        .computed(trailerSum("compute_1", "zff"))
        .computed(trailerSum("compute_2", "hcf"))
        .computed(trailerSum("compute_4", "cyf"));
}

struct Line {
    QString id;
    QString label;
    qint64 halves = 0;  // occupied room-days, in halves
    qint64 rooms = 0;   // in service
    qint64 stays = 0;
    Money fees{};
};

// Expects the raw figures in line and works out the derived columns here, so both sections use the
// same arithmetic. dayCount has to match the span the halves were taken over, or the rate is off.
void append(dw::DataStore &store, const Line &line, int dayCount)
{
    const int row = store.insertRow();
    store.setItem(row, QStringLiteral("id"), line.id);
    store.setItem(row, QStringLiteral("lb"), line.label);
    // One half is 0.50 of a day, hence 50 cents: 3 halves show as 1.50.
    store.setItem(row, QStringLiteral("zff"), QVariant::fromValue(Money::fromCents(line.halves * 50)));
    // halves / 2 * 100 percent, in hundredths.
    const qint64 rate = occupancy_days::roundedQuotient(line.halves * 5000, line.rooms * dayCount);
    // 45 halves over 10 rooms and 3 days give 225000 / 30 = 7500, shown as 75.00. With no rooms in
    // service the quotient is 0.
    store.setItem(row, QStringLiteral("dhf"), QVariant::fromValue(Money::fromCents(rate)));
    store.setItem(row, QStringLiteral("cyf"), QVariant::fromValue(line.fees));
    store.setItem(row, QStringLiteral("hcf"), QVariant::fromValue(Money::fromYuan(line.stays)));
    // Fees divided by halves / 2, written as times 2 over halves to stay in whole numbers: 300.00
    // over 3 halves is 200.00 a day. Without room-days there is nothing to divide by, and the
    // price is zero even if fees were posted.
    const Money average = line.halves == 0 ? Money() : line.fees.times(2, line.halves);
    store.setItem(row, QStringLiteral("zf"), QVariant::fromValue(average));
}

} // namespace

const dw::Definition &d_kfhzb5()
{
    static const dw::Definition d = layout();
    return d;
}

bool build(Transaction &t, const reports::Span &span, int dayCount, const occupancy_days::Occupancy &days,
           const reports::Heading &heading, dw::DataStore &store)
{
    store.reset();
    // The element names go in as title, print time, period, which is not their numeric order.
    reports::setHeader(store, {QStringLiteral("t_2"), QStringLiteral("t_4"), QStringLiteral("t_3")}, heading, kReportName,
                       span);
    const std::optional<QStringList> types = occupancy_reports::roomTypes(t);
    if (!types)
        return false;
    const QVariantList bounds = span.binds();
    Figures figures;
    // The query has four date ranges (fee, closed, guest fee, guest closed), each taking the
    // span's pair of bounds in turn; a further dated part needs another pair here. The open parts
    // have no range and count every current stay that joins.
    if (!t.selectEach(kFigures, bounds + bounds + bounds + bounds, [&](const QStringList &, QVector<QVariant> &values) {
            figures[values.at(0).toString()][values.at(1).toString()] += values.at(2).toLongLong();
        }))
        return false;
    // A type missing from a figure reads as 0, so each listed type gets its line even without
    // rooms, stays or fees.
    for (const QString &type : *types) {
        Line line{QStringLiteral("1"), type};
        line.halves = days.halvesOfType(type, span.start.date(), span.end.date());
        line.rooms = figures.value(QStringLiteral("rooms")).value(type);
        line.stays = figures.value(QStringLiteral("closed")).value(type) + figures.value(QStringLiteral("open")).value(type);
        line.fees = Money::fromCents(figures.value(QStringLiteral("fee")).value(type));
        append(store, line, dayCount);
    }
    // Sums the rooms of every type found, also those not in the type list. Both category lines
    // divide by this whole-house count, so their rates are shares of the same total.
    qint64 allRooms = 0;
    for (const qint64 rooms : figures.value(QStringLiteral("rooms")))
        allRooms += rooms;
    for (const QString &category : {kGroup, kIndividual}) {
        Line line{QStringLiteral("2"), category};
        // The category counts are whole days while Line holds halves: 12 group days become 24
        // halves and show as 12.00. Departure days with a share of one half are in neither count,
        // so this section can total fewer room-days than the one by type.
        line.halves = 2 * (category == kGroup ? days.groupDays : days.otherDays);
        line.rooms = allRooms;
        line.stays = figures.value(QStringLiteral("guest closed")).value(category)
                     + figures.value(QStringLiteral("guest open")).value(category);
        line.fees = Money::fromCents(figures.value(QStringLiteral("guest fee")).value(category));
        append(store, line, dayCount);
    }
    return true;
}

} // namespace room_occupancy
