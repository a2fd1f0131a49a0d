#include "reports/daily/guest_consumption_data.h"

#include "hotel/room_charge.h"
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

// What every line takes beside its stay row: the guest's deposits and stay counts, the stay's
// lines of the span and the added deposit, and (open stays) its extras. `stays` is the source
// of the lines, with 客人编号, 房间名称 and its own columns; the span binds four times, then the
// note of the added deposit.
QString linesOf(const QString &stays)
{
    const auto spanSum = [](const QString &table, const QString &alias, const QString &extra) {
        return QStringLiteral(" LEFT JOIN (SELECT krbh, fjh, SUM(je) AS je FROM %1 WHERE rq BETWEEN ? AND ?%2"
                              " GROUP BY krbh, fjh) %3 ON %3.krbh = s.客人编号 AND %3.fjh = s.房间名称")
            .arg(table, extra, alias);
    };
    return QStringLiteral(
               "WITH ever AS (SELECT 客人编号, 房间名称 FROM 客房客人入住表"
               " UNION ALL SELECT 客人编号, 房间名称 FROM 客房客人入住历史表)"
               " SELECT s.*, g.csyfk, g.预付款 AS deposit, g.客人编号 AS known,"
               " gc.n AS guest_stays, rc.n AS room_stays,"
               " z.je AS zf, d.je AS dhf, c.je AS cyf, y.je AS yj,"
               " a.dh, a.cy, a.za, a.ydh, a.ycy, a.yza"
               " FROM (%1) s"
               " LEFT JOIN 客人信息表 g ON g.客人编号 = s.客人编号"
               " LEFT JOIN (SELECT 客人编号, COUNT(*) AS n FROM ever GROUP BY 客人编号) gc ON gc.客人编号 = s.客人编号"
               " LEFT JOIN (SELECT 客人编号, 房间名称, COUNT(*) AS n FROM ever GROUP BY 客人编号, 房间名称) rc"
               " ON rc.客人编号 = s.客人编号 AND rc.房间名称 = s.房间名称")
               .arg(stays)
        + spanSum(QStringLiteral("杂费详单表"), QStringLiteral("z"), QString())
        + spanSum(QStringLiteral("u_dhfqd"), QStringLiteral("d"), QString())
        + spanSum(QStringLiteral("u_cyfqd"), QStringLiteral("c"), QString())
        + spanSum(QStringLiteral("jd_yjb"), QStringLiteral("y"), QStringLiteral(" AND sm = ?"))
        + QStringLiteral(
              " LEFT JOIN (SELECT 客人编号, 房间名称, SUM(电话费) AS dh, SUM(餐饮费) AS cy, SUM(杂费) AS za,"
              " SUM(yjdhf) AS ydh, SUM(yjcyf) AS ycy, SUM(yjzf) AS yza FROM 附加费用表 GROUP BY 客人编号, 房间名称) a"
              " ON a.客人编号 = s.客人编号 AND a.房间名称 = s.房间名称"
              " ORDER BY s.ord, s.客人编号, s.房间名称");
}

const QString kOpenStays = QStringLiteral(
    "SELECT 客人编号, 房间名称, 姓名, 预住天数, 预定价格, 入住时间, 记价方式, 入住时间 AS ord FROM 客房客人入住表");
const QString kEndedStays = QStringLiteral(
    "SELECT 客人编号, 房间名称, 姓名, 预住天数, 预定价格, 应付价格, 记价方式, 退房时间 AS ord FROM 客房客人入住历史表"
    " WHERE 退房时间 BETWEEN ? AND ?");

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

// The room fee of an open stay until `now` (the report form of the room charge).
std::optional<Money> accrued(const Row &stay, const room_charge::Settings &settings, const QDateTime &now)
{
    if (stay.isNull(QStringLiteral("预定价格")) || stay.isNull(QStringLiteral("入住时间")))
        return std::nullopt;
    room_charge::Inputs in;
    in.stay.plannedDays = int(stay.integer(QStringLiteral("预住天数")));
    in.stay.price = stay.money(QStringLiteral("预定价格"));
    in.stay.checkIn = stay.dateTime(QStringLiteral("入住时间"));
    if (!stay.isNull(QStringLiteral("记价方式")))
        in.stay.pricing = stay.text(QStringLiteral("记价方式"));
    in.settings = settings;
    in.now = now;
    return room_charge::compute(in, room_charge::Form::Report).charge;
}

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
    const QVariantList sums{span.start, span.end, span.start, span.end, span.start, span.end,
                            span.start, span.end, kAddedDeposit};
    const QList<Row> open = t.select(linesOf(kOpenStays), sums);
    if (t.sqlcode == -1)
        return false;
    const QList<Row> ended = t.select(linesOf(kEndedStays), QVariantList{span.start, span.end} + sums);
    const bool endedRead = t.sqlcode != -1;

    const room_charge::Settings settings = room_charge::readSettings();
    const QDateTime now = f_getdate();
    Shares initial;
    Shares deposit;
    Shares added;
    const auto addLine = [&](const Row &stay, bool isOpen) {
        const QString guest = stay.text(QStringLiteral("客人编号"));
        const QString room = stay.text(QStringLiteral("房间名称"));
        const qint64 guestStays = stay.integer(QStringLiteral("guest_stays"));
        const bool known = !stay.isNull(QStringLiteral("known"));
        const auto money = [&](const char *column) -> std::optional<Money> {
            const QString name = QString::fromUtf8(column);
            if (stay.isNull(name))
                return std::nullopt;
            return stay.money(name);
        };
        const std::optional<Money> yyj = known ? initial.next(guest, money("csyfk"), guestStays) : Money();
        const std::optional<Money> zyj = known ? deposit.next(guest, money("deposit"), guestStays) : Money();
        const Money yj = stay.money(QStringLiteral("yj"));
        const std::optional<Money> yjyj = added.next(guest + QLatin1Char('\n') + room, yj,
                                                     qMax<qint64>(1, stay.integer(QStringLiteral("room_stays"))));

        const int row = store.insertRow();
        store.setItem(row, QStringLiteral("fjh"), isOpen ? room : room + QLatin1Char('*'));
        store.setItem(row, QStringLiteral("krbh"), guest);
        store.setItem(row, QStringLiteral("xm"), stay.text(QStringLiteral("姓名")));
        store.setItem(row, QStringLiteral("yyj"), cell(yyj));
        store.setItem(row, QStringLiteral("zyj"), cell(zyj));
        for (const char *line : {"dhf", "cyf", "zf"})
            store.setItem(row, QLatin1String(line), QVariant::fromValue(stay.money(QLatin1String(line))));
        store.setItem(row, QStringLiteral("yjyj"), cell(yjyj));
        if (isOpen) {
            const std::optional<Money> zff = accrued(stay, settings, now);
            store.setItem(row, QStringLiteral("ff"), cell(byDay(stay) ? dayPrice(stay) : Money()));
            store.setItem(row, QStringLiteral("zff"), cell(zff));
            std::optional<Money> ye;
            if (zyj && zff) {
                ye = *zyj - *zff;
                for (const char *charged : {"dh", "cy", "za"})
                    *ye -= stay.money(QLatin1String(charged));
                for (const char *paid : {"ydh", "ycy", "yza"})
                    *ye += stay.money(QLatin1String(paid));
            }
            store.setItem(row, QStringLiteral("ye"), cell(ye));
        } else {
            const std::optional<Money> due = money("应付价格");
            store.setItem(row, QStringLiteral("ff"), cell(byDay(stay) ? dayPrice(stay) : due));
            store.setItem(row, QStringLiteral("zff"), cell(due));
            store.setItem(row, QStringLiteral("ye"), QVariant::fromValue(Money()));
        }
    };
    for (const Row &stay : open)
        addLine(stay, true);
    for (const Row &stay : ended)
        addLine(stay, false);
    return endedRead;
}

} // namespace guest_consumption
