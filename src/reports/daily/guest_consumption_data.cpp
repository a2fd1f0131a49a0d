#include "reports/daily/guest_consumption_data.h"

#include "hotel/room_charge.h"
#include "hotel/room_charge_report.h"
#include "hotel/room_charge_settings.h"
#include "platform/clock.h"
#include "platform/dw_store.h"
#include "platform/money.h"
#include "platform/transaction.h"
#include "uikit/report_layout_parts.h"

#include <QHash>

#include <optional>

namespace guest_consumption {

namespace {

using namespace layout_parts;

const QStringList kAmounts{QStringLiteral("yyj"), QStringLiteral("ff"),   QStringLiteral("dhf"),
                           QStringLiteral("cyf"), QStringLiteral("zf"),   QStringLiteral("yjyj"),
                           QStringLiteral("zff"), QStringLiteral("zyj"),  QStringLiteral("ye")};

// The key of a guest and room in the sums read beside the stays.
using PairKey = std::pair<QString, QString>;

// The open stays (the whole of 客房客人入住表) and the span's check-outs, each with its guest's
// deposits; `known` is null for a guest without a 客人信息表 row. Their rows are read by
// position (StayLine): the two statements name their columns in the same order, 入住时间 of an
// open stay where a checked-out one has 应付价格.
const QString kOpenStays = QStringLiteral(
    "SELECT s.客人编号, s.房间名称, s.姓名, s.预住天数, s.预定价格, s.入住时间, s.记价方式,"
    " g.csyfk, g.预付款 AS deposit, g.客人编号 AS known"
    " FROM 客房客人入住表 s LEFT JOIN 客人信息表 g ON g.客人编号 = s.客人编号"
    " ORDER BY s.入住时间, s.客人编号, s.房间名称");
const QString kEndedStays = QStringLiteral(
    "SELECT h.客人编号, h.房间名称, h.姓名, h.预住天数, h.预定价格, h.应付价格, h.记价方式,"
    " g.csyfk, g.预付款 AS deposit, g.客人编号 AS known"
    " FROM 客房客人入住历史表 h LEFT JOIN 客人信息表 g ON g.客人编号 = h.客人编号"
    " WHERE h.退房时间 BETWEEN ? AND ? ORDER BY h.退房时间, h.客人编号, h.房间名称");
// The history rows of the guests listed (open, or checked out in the span, bound twice), counted
// by guest and room; the open stays count from their own list.
const QString kHistoryCounts = QStringLiteral(
    "SELECT 客人编号, 房间名称, COUNT(*) FROM 客房客人入住历史表 WHERE 客人编号 IN"
    " (SELECT 客人编号 FROM 客房客人入住表 UNION SELECT 客人编号 FROM 客房客人入住历史表 WHERE 退房时间 BETWEEN ? AND ?)"
    " GROUP BY 客人编号, 房间名称");
// The span's lines by kind (0 sundries, 1 telephone, 2 dining, 3 added deposit), guest and room;
// the span binds four times, then the note of the added deposit.
const QString kSpanLines = QStringLiteral(
    "SELECT 0, krbh, fjh, SUM(je) FROM 杂费详单表 WHERE rq BETWEEN ? AND ? GROUP BY krbh, fjh"
    " UNION ALL SELECT 1, krbh, fjh, SUM(je) FROM u_dhfqd WHERE rq BETWEEN ? AND ? GROUP BY krbh, fjh"
    " UNION ALL SELECT 2, krbh, fjh, SUM(je) FROM u_cyfqd WHERE rq BETWEEN ? AND ? GROUP BY krbh, fjh"
    " UNION ALL SELECT 3, krbh, fjh, SUM(je) FROM jd_yjb WHERE rq BETWEEN ? AND ? AND sm = ? GROUP BY krbh, fjh");
constexpr int kLineKinds = 4;
// The extras (附加费用表) of every open guest and room: charged 电话费, 餐饮费, 杂费, and what of
// them was paid, yjdhf, yjcyf, yjzf.
const QString kOpenExtras = QStringLiteral(
    "SELECT o.客人编号, o.房间名称, SUM(x.电话费), SUM(x.餐饮费), SUM(x.杂费), SUM(x.yjdhf), SUM(x.yjcyf), SUM(x.yjzf)"
    " FROM (SELECT DISTINCT 客人编号, 房间名称 FROM 客房客人入住表) o"
    " JOIN 附加费用表 x ON x.客人编号 = o.客人编号 AND x.房间名称 = o.房间名称 GROUP BY o.客人编号, o.房间名称");

// A stay's columns as the report takes them.
struct StayLine {
    QString guest;
    QString room;
    QString name;
    qint64 plannedDays = 0;          // 预住天数
    std::optional<Money> price;      // 预定价格
    std::optional<Money> accrued;    // the room fee so far of an open stay
    std::optional<Money> due;        // 应付价格 of a checked-out one
    std::optional<QString> pricing;  // 记价方式
    std::optional<Money> initial;    // csyfk
    std::optional<Money> deposit;    // 预付款
    bool known = false;
};

std::optional<Money> moneyOf(const QVariant &v)
{
    return v.isNull() ? std::nullopt : std::optional(Money::fromVariant(v));
}

// The room fee so far of an open stay is reckoned on the settings and the server time read once.
struct Clock {
    room_charge::Settings settings;
    QDateTime now;
};

StayLine stayLineOf(const QVector<QVariant> &v, bool isOpen, const Clock &clock)
{
    StayLine stay;
    stay.guest = v.at(0).toString();
    stay.room = v.at(1).toString();
    stay.name = v.at(2).toString();
    stay.plannedDays = v.at(3).toLongLong();
    stay.price = moneyOf(v.at(4));
    if (isOpen)
        stay.accrued = room_charge::accruedRoomFee(v, 3, clock.settings, clock.now);
    else
        stay.due = moneyOf(v.at(5));
    if (!v.at(6).isNull())
        stay.pricing = v.at(6).toString();
    stay.initial = moneyOf(v.at(7));
    stay.deposit = moneyOf(v.at(8));
    stay.known = !v.at(9).isNull();
    return stay;
}

// The stays of one of the two statements, in its order.
std::optional<QList<StayLine>> readStays(Transaction &t, const QString &sql, const QVariantList &binds, bool isOpen,
                                         const Clock &clock)
{
    QList<StayLine> stays;
    if (!t.selectEach(sql, binds,
                      [&](const QStringList &, QVector<QVariant> &v) { stays.append(stayLineOf(v, isOpen, clock)); }))
        return std::nullopt;
    return stays;
}

struct SpanLines {
    Money of[kLineKinds];
};

struct Extras {
    Money charged;
    Money paid;
};

// A guest's stays (open and in the history) and the report's lines of him so far.
struct GuestFacts {
    qint64 stays = 0;
    int shown = 0;
};

// The same of a guest in a room, with the span's lines and the extras of the pair.
struct PairFacts {
    qint64 stays = 0;
    int shown = 0;
    SpanLines lines;
    Extras extras;
};

// What the stays take beside their own rows, each read in one grouped statement, by guest and by
// guest and room: a line looks each up once.
struct Beside {
    QHash<QString, GuestFacts> guests;
    QHash<PairKey, PairFacts> pairs;

    bool read(Transaction &t, const reports::Span &span, const QList<StayLine> &open)
    {
        for (const StayLine &stay : open) {
            ++guests[stay.guest].stays;
            ++pairs[{stay.guest, stay.room}].stays;
        }
        const QVariantList bounds{span.start, span.end};
        const bool counted = t.selectEach(kHistoryCounts, bounds, [this](const QStringList &, QVector<QVariant> &v) {
            const qint64 n = v.at(2).toLongLong();
            const QString guest = v.at(0).toString();
            guests[guest].stays += n;
            pairs[{guest, v.at(1).toString()}].stays += n;
        });
        if (!counted)
            return false;
        QVariantList binds;
        for (int i = 0; i < kLineKinds; ++i)
            binds << span.start << span.end;
        binds << kAddedDeposit;
        const bool linesRead = t.selectEach(kSpanLines, binds, [this](const QStringList &, QVector<QVariant> &v) {
            pairs[{v.at(1).toString(), v.at(2).toString()}].lines.of[v.at(0).toInt()] = Money::fromVariant(v.at(3));
        });
        if (!linesRead)
            return false;
        return t.selectEach(kOpenExtras, {}, [this](const QStringList &, QVector<QVariant> &v) {
            Extras &e = pairs[{v.at(0).toString(), v.at(1).toString()}].extras;
            for (int i = 2; i < 5; ++i)
                e.charged += Money::fromVariant(v.at(i));
            for (int i = 5; i < 8; ++i)
                e.paid += Money::fromVariant(v.at(i));
        });
    }
};

dw::Definition layout()
{
    using dw::Type;
    const QFont base = arial();
    constexpr qreal kWidth = 1040;
    dw::Definition d = dw::Definition(QStringLiteral("d_rxf"))
                           .font(base)
                           .column(shown("fjh", "房间号", Type::String, 70))
                           .column(shown("krbh", "客人编号", Type::String, 90))
                           .column(shown("xm", "姓名", Type::String, 70))
                           .column(shown("yyj", "预缴押金", Type::Decimal))
                           .column(shown("ff", "当日住宿费", Type::Decimal))
                           .column(shown("dhf", "当日电话费", Type::Decimal))
                           .column(shown("cyf", "当日餐饮费", Type::Decimal))
                           .column(shown("zf", "当日杂费", Type::Decimal))
                           .column(shown("yjyj", "当日续缴押金", Type::Decimal, 90))
                           .column(shown("zff", "总房费", Type::Decimal))
                           .column(shown("zyj", "押金", Type::Decimal))
                           .column(shown("ye", "余额", Type::Decimal))
                           .text(placedText("t_2", QStringLiteral("当日客人消费报表"), QRectF(0, 4, kWidth, 28),
                                            Qt::AlignHCenter, arial(12, true)))
                           .text(placedText("t_3", QStringLiteral("报表时间："), QRectF(0, 36, kWidth / 2, 22),
                                            Qt::AlignLeft, base))
                           .text(placedText("t_4", QStringLiteral("打印时间："), QRectF(kWidth / 2, 36, kWidth / 2, 22),
                                            Qt::AlignRight, base))
                           .computed(summaryUnder(
                               "t_1", [](const dw::Scope &) -> QVariant { return QStringLiteral("总计"); },
                               QStringLiteral("xm")));
    for (int i = 0; i < kAmounts.size(); ++i)
        d.computed(sumUnder(qPrintable(QStringLiteral("compute_%1").arg(i + 1)), kAmounts[i]));
    return d;
}

QVariant cell(const std::optional<Money> &m)
{
    return m ? QVariant::fromValue(*m) : QVariant();
}

// 预定价格 ÷ 预住天数 to one decimal place, half away from zero; none below one day.
std::optional<Money> dayPrice(const StayLine &stay)
{
    if (stay.plannedDays < 1 || !stay.price)
        return std::nullopt;
    return stay.price->times(1, 10 * qint64(stay.plannedDays)) * 10;
}

bool byDay(const StayLine &stay)
{
    return stay.pricing == room_charge::kByDay;
}

// The share of the line after `taken` others of an amount split over `count` lines in cents, the
// remainder on the last.
std::optional<Money> shareOf(const std::optional<Money> &amount, qint64 count, int taken)
{
    if (!amount || count < 1)
        return std::nullopt;
    const QList<Money> shares = amount->split(int(count));
    return shares.value(qMin(taken, shares.size() - 1));
}

} // namespace

const dw::Definition &d_rxf()
{
    static const dw::Definition d = layout();
    return d;
}

bool build(Transaction &t, const reports::Span &span, const reports::Heading &heading, dw::DataStore &store)
{
    const dw::DataStore::Filling filling(store);
    store.reset();
    reports::setHeader(store, {QStringLiteral("t_2"), QStringLiteral("t_4"), QStringLiteral("t_3")}, heading,
                       QStringLiteral("当日客人消费报表"), span);
    const Clock clock{room_charge::readSettings(), f_getdate()};
    const std::optional<QList<StayLine>> open = readStays(t, kOpenStays, {}, true, clock);
    if (!open)
        return false;
    Beside beside;
    if (!beside.read(t, span, *open))
        return false;
    const std::optional<QList<StayLine>> ended = readStays(t, kEndedStays, {span.start, span.end}, false, clock);

    // The guest's deposits are shared over his lines, the added deposit over his lines in the room;
    // the span's lines of a guest and room stand on his first row there, so the totals count them once.
    const auto addLine = [&](const StayLine &stay, bool isOpen) {
        GuestFacts &guest = beside.guests[stay.guest];
        PairFacts &pair = beside.pairs[{stay.guest, stay.room}];
        const SpanLines &lines = pair.lines;
        const bool firstInRoom = pair.shown == 0;
        const auto charged = [&](int kind) { return QVariant::fromValue(firstInRoom ? lines.of[kind] : Money()); };
        const std::optional<Money> yyj = stay.known ? shareOf(stay.initial, guest.stays, guest.shown) : Money();
        const std::optional<Money> zyj = stay.known ? shareOf(stay.deposit, guest.stays, guest.shown) : Money();
        const std::optional<Money> yjyj = shareOf(lines.of[3], qMax<qint64>(1, pair.stays), pair.shown);
        ++guest.shown;
        ++pair.shown;

        std::optional<Money> ff;
        std::optional<Money> zff;
        std::optional<Money> ye;
        if (isOpen) {
            zff = stay.accrued;
            ff = byDay(stay) ? dayPrice(stay) : Money();
            if (zyj && zff) {
                ye = *zyj - *zff - pair.extras.charged + pair.extras.paid;
            }
        } else {
            ff = byDay(stay) ? dayPrice(stay) : stay.due;
            zff = stay.due;
            ye = Money();
        }
        // The line whole, in the layout's column order.
        store.appendRow({isOpen ? stay.room : stay.room + QLatin1Char('*'), stay.guest, stay.name, cell(yyj), cell(ff),
                         charged(1), charged(2), charged(0), cell(yjyj), cell(zff), cell(zyj), cell(ye)});
    };
    for (const StayLine &stay : *open)
        addLine(stay, true);
    if (!ended)
        return false;
    for (const StayLine &stay : *ended)
        addLine(stay, false);
    return true;
}

} // namespace guest_consumption
