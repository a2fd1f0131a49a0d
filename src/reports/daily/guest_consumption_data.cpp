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
#include <QSet>

#include <optional>

namespace guest_consumption {

namespace {

using namespace layout_parts;

const QStringList kAmounts{QStringLiteral("yyj"), QStringLiteral("ff"),   QStringLiteral("dhf"),
                           QStringLiteral("cyf"), QStringLiteral("zf"),   QStringLiteral("yjyj"),
                           QStringLiteral("zff"), QStringLiteral("zyj"),  QStringLiteral("ye")};

// The key of a guest and room in the sums read beside the stays.
QString keyOf(const QString &guest, const QString &room)
{
    return guest + QLatin1Char('\n') + room;
}

// The open stays (the whole of 客房客人入住表) and the span's check-outs, each with its guest's
// deposits; `known` is null for a guest without a 客人信息表 row.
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

struct SpanLines {
    Money of[kLineKinds];
};

struct Extras {
    Money charged;
    Money paid;
};

// What the stays take beside their own rows, each read in one grouped statement.
struct Beside {
    QHash<QString, qint64> guestStays;
    QHash<QString, qint64> roomStays;
    QHash<QString, SpanLines> lines;
    QHash<QString, Extras> extras;

    bool read(Transaction &t, const reports::Span &span, const QList<Row> &open)
    {
        for (const Row &stay : open) {
            const QString guest = stay.text(QStringLiteral("客人编号"));
            ++guestStays[guest];
            ++roomStays[keyOf(guest, stay.text(QStringLiteral("房间名称")))];
        }
        const QVariantList bounds{span.start, span.end};
        const bool counted = t.selectEach(kHistoryCounts, bounds, [this](const QStringList &, QVector<QVariant> &v) {
            const qint64 n = v.at(2).toLongLong();
            guestStays[v.at(0).toString()] += n;
            roomStays[keyOf(v.at(0).toString(), v.at(1).toString())] += n;
        });
        if (!counted)
            return false;
        QVariantList binds;
        for (int i = 0; i < kLineKinds; ++i)
            binds << span.start << span.end;
        binds << kAddedDeposit;
        const bool linesRead = t.selectEach(kSpanLines, binds, [this](const QStringList &, QVector<QVariant> &v) {
            lines[keyOf(v.at(1).toString(), v.at(2).toString())].of[v.at(0).toInt()] = Money::fromVariant(v.at(3));
        });
        if (!linesRead)
            return false;
        return t.selectEach(kOpenExtras, {}, [this](const QStringList &, QVector<QVariant> &v) {
            Extras &e = extras[keyOf(v.at(0).toString(), v.at(1).toString())];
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

// 预定价格 ÷ 预住天数 to the cent; none below one day.
std::optional<Money> dayPrice(const Row &stay)
{
    const qint64 days = stay.integer(QStringLiteral("预住天数"));
    if (days < 1 || stay.isNull(QStringLiteral("预定价格")))
        return std::nullopt;
    return stay.money(QStringLiteral("预定价格")).times(1, days);
}

bool byDay(const Row &stay)
{
    return !stay.isNull(QStringLiteral("记价方式")) && stay.text(QStringLiteral("记价方式")) == room_charge::kByDay;
}

// Hands out the shares of an amount split over `count` lines in cents, the remainder on the last.
class Shares {
public:
    std::optional<Money> next(const QString &key, const std::optional<Money> &amount, qint64 count)
    {
        if (!amount || count < 1)
            return std::nullopt;
        const int taken = m_taken.value(key);
        m_taken[key] = taken + 1;
        const QList<Money> shares = amount->split(int(count));
        return shares.value(qMin(taken, shares.size() - 1));
    }

private:
    QHash<QString, int> m_taken;
};

} // namespace

const dw::Definition &d_rxf()
{
    static const dw::Definition d = layout();
    return d;
}

bool build(Transaction &t, const reports::Span &span, const reports::Heading &heading, dw::DataStore &store)
{
    store.reset();
    reports::setHeader(store, {QStringLiteral("t_2"), QStringLiteral("t_4"), QStringLiteral("t_3")}, heading,
                       QStringLiteral("当日客人消费报表"), span);
    const QList<Row> open = t.select(kOpenStays);
    if (t.sqlcode == -1)
        return false;
    Beside beside;
    if (!beside.read(t, span, open))
        return false;
    const QList<Row> ended = t.select(kEndedStays, {span.start, span.end});
    const bool endedRead = t.sqlcode != -1;

    const room_charge::Settings settings = room_charge::readSettings();
    const QDateTime now = f_getdate();
    Shares initial;
    Shares deposit;
    Shares added;
    // The span's lines of a guest and room stand on his first row there, so the totals count them once.
    QSet<QString> linesShown;
    const auto addLine = [&](const Row &stay, bool isOpen) {
        const QString guest = stay.text(QStringLiteral("客人编号"));
        const QString room = stay.text(QStringLiteral("房间名称"));
        const QString key = keyOf(guest, room);
        const qint64 guestStays = beside.guestStays.value(guest);
        const bool firstInRoom = !linesShown.contains(key);
        linesShown.insert(key);
        const SpanLines lines = beside.lines.value(key);
        const auto charged = [&](int kind) { return QVariant::fromValue(firstInRoom ? lines.of[kind] : Money()); };
        const bool known = !stay.isNull(QStringLiteral("known"));
        const auto money = [&](const char *column) -> std::optional<Money> {
            const QString name = QString::fromUtf8(column);
            if (stay.isNull(name))
                return std::nullopt;
            return stay.money(name);
        };
        const std::optional<Money> yyj = known ? initial.next(guest, money("csyfk"), guestStays) : Money();
        const std::optional<Money> zyj = known ? deposit.next(guest, money("deposit"), guestStays) : Money();
        const std::optional<Money> yjyj = added.next(key, lines.of[3], qMax<qint64>(1, beside.roomStays.value(key)));

        std::optional<Money> ff;
        std::optional<Money> zff;
        std::optional<Money> ye;
        if (isOpen) {
            zff = room_charge::accruedRoomFee(stay, settings, now);
            ff = byDay(stay) ? dayPrice(stay) : Money();
            if (zyj && zff) {
                const Extras extras = beside.extras.value(key);
                ye = *zyj - *zff - extras.charged + extras.paid;
            }
        } else {
            const std::optional<Money> due = money("应付价格");
            ff = byDay(stay) ? dayPrice(stay) : due;
            zff = due;
            ye = Money();
        }
        // The line whole, in the layout's column order.
        store.appendRow({isOpen ? room : room + QLatin1Char('*'), guest, stay.text(QStringLiteral("姓名")), cell(yyj),
                         cell(ff), charged(1), charged(2), charged(0), cell(yjyj), cell(zff), cell(zyj), cell(ye)});
    };
    for (const Row &stay : open)
        addLine(stay, true);
    for (const Row &stay : ended)
        addLine(stay, false);
    return endedRead;
}

} // namespace guest_consumption
