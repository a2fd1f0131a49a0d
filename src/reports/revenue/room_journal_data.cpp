#include "reports/revenue/room_journal_data.h"

#include "platform/dialect.h"
#include "platform/dw_store.h"
#include "platform/money.h"
#include "platform/transaction.h"
#include "uikit/report_layout_parts.h"

#include <QHash>

#include <array>
#include <iterator>
#include <tuple>
#include <utility>

namespace room_journal {

namespace {

using namespace layout_parts;

// The sundry items with a column of their own; every other named item is "杂费".
const QString kBusiness = QStringLiteral("商务费");
const QString kMeeting = QStringLiteral("会场费");
const QString kShop = QStringLiteral("超市费");

// The history rows settled in the span, by settlement time, then history number. The guest's
// type is looked up row by row (a join has PostgreSQL hash the whole guest table).
const QString kLines = QStringLiteral(
    "SELECT h.客人编号, h.房间名称, h.姓名, h.应付价格, "
    "(SELECT g.客人类型 FROM 客人信息表 g WHERE g.客人编号 = h.客人编号) "
    "FROM 客房客人入住历史表 h WHERE h.结帐时间 BETWEEN ? AND ? ORDER BY h.结帐时间, h.历史编号");

// The guest and room pairs settled in the span.
const QString kPairs = QStringLiteral(
    "WITH p AS (SELECT DISTINCT 客人编号 AS krbh, 房间名称 AS fjh FROM 客房客人入住历史表 WHERE 结帐时间 BETWEEN ? AND ?) ");

// The sundry sums, rounded to cents: other named items, 商务费, 会场费, 超市费.
const QString kSundries = QStringLiteral(
    "ROUND(SUM(CASE WHEN z.xmmc <> ? AND z.xmmc <> ? AND z.xmmc <> ? THEN z.je END), 2), "
    "ROUND(SUM(CASE WHEN z.xmmc = ? THEN z.je END), 2), ROUND(SUM(CASE WHEN z.xmmc = ? THEN z.je END), 2), "
    "ROUND(SUM(CASE WHEN z.xmmc = ? THEN z.je END), 2)");

// The charges of the pairs over all time, each charge table walked through its (krbh, fjh) index
// for the pairs only: guest, room, then phone, dining and the four sundry sums (an empty sum is
// null). PostgreSQL looks each pair up by LATERAL (a join would hash whole charge tables); the
// embedded database keeps the pairs the outer loop by CROSS JOIN, one grouped read per table.
QString chargesSelect(const Dialect &dialect)
{
    if (dialect.backend() == Dialect::Backend::Postgres)
        return kPairs
               + QStringLiteral(
                   "SELECT p.krbh, p.fjh, d.je, c.je, z.* FROM p "
                   "CROSS JOIN LATERAL (SELECT ROUND(SUM(d.je), 2) AS je FROM u_dhfqd d WHERE d.krbh = p.krbh AND d.fjh = p.fjh) d "
                   "CROSS JOIN LATERAL (SELECT ROUND(SUM(c.je), 2) AS je FROM u_cyfqd c WHERE c.krbh = p.krbh AND c.fjh = p.fjh) c "
                   "CROSS JOIN LATERAL (SELECT %1 FROM 杂费详单表 z WHERE z.krbh = p.krbh AND z.fjh = p.fjh) z")
                     .arg(kSundries);
    return kPairs
           + QStringLiteral(
               "SELECT d.krbh, d.fjh, ROUND(SUM(d.je), 2), NULL, NULL, NULL, NULL, NULL "
               "FROM p CROSS JOIN u_dhfqd d WHERE d.krbh = p.krbh AND d.fjh = p.fjh GROUP BY d.krbh, d.fjh "
               "UNION ALL SELECT c.krbh, c.fjh, NULL, ROUND(SUM(c.je), 2), NULL, NULL, NULL, NULL "
               "FROM p CROSS JOIN u_cyfqd c WHERE c.krbh = p.krbh AND c.fjh = p.fjh GROUP BY c.krbh, c.fjh "
               "UNION ALL SELECT z.krbh, z.fjh, NULL, NULL, %1 "
               "FROM p CROSS JOIN 杂费详单表 z WHERE z.krbh = p.krbh AND z.fjh = p.fjh GROUP BY z.krbh, z.fjh")
                 .arg(kSundries);
}

// The charge columns in the order the charges select gives them (from its third value on).
const char *const kCharges[] = {"dhf", "cyf", "zf", "swf", "hcf", "csf"};
using Charges = std::array<Money, std::size(kCharges)>;
using Pair = std::pair<QString, QString>;

// Each pair's charges, summed over the rows the charges select gives for it.
bool readCharges(Transaction &t, const QVariantList &binds, QHash<Pair, Charges> &charges)
{
    return t.selectEach(chargesSelect(t.dialect()), binds, [&](const QStringList &, QVector<QVariant> &v) {
        Charges &sums = charges[Pair{v[0].toString(), v[1].toString()}];
        for (size_t i = 0; i < sums.size(); ++i)
            sums[i] += Money::fromVariant(v[2 + int(i)]);
    });
}

} // namespace

const dw::Definition &d_kflsb()
{
    static const dw::Definition d = [] {
        QFont plain(QStringLiteral("宋体"));
        plain.setPointSize(10);
        QFont title = plain;
        title.setPointSize(14);
        title.setBold(true);
        constexpr int kRoom = 70, kGuest = 100, kName = 90, kType = 80, kMoney = 70;
        constexpr int kWidth = kRoom + kGuest + kName + kType + 8 * kMoney;
        const auto money = [](const char *name, const char *heading) {
            return shown(name, heading, dw::Type::Decimal, kMoney).display(QStringLiteral("[general]"));
        };
        const auto total = [&plain](const char *name, const char *column) {
            dw::Computed c = sumUnder(name, QLatin1String(column), QStringLiteral("[general]"));
            c.font = plain;
            return c;
        };
        return dw::Definition(QStringLiteral("d_kflsb"))
            .font(plain)
            .rowHeight(22)
            .column(shown("fjh", "房间号", dw::Type::String, kRoom))
            .column(shown("krbh", "客人编号", dw::Type::String, kGuest))
            .column(shown("xm", "姓名", dw::Type::String, kName))
            .column(shown("krlx", "客人类型", dw::Type::String, kType))
            .column(money("zff", "房间费\n"))
            .column(money("dhf", "电话费"))
            .column(money("cyf", "餐饮费"))
            .column(money("zf", "杂费"))
            .column(money("swf", "商务费\n"))
            .column(money("hcf", "会场费\n"))
            .column(money("csf", "超市费"))
            .column(money("hj", "合计"))
            .column(hidden("yyj", dw::Type::Decimal))
            .column(hidden("ye", dw::Type::Decimal))
            .text(placedText("t_2", QStringLiteral("客房流水营业报表"), QRectF(0, 4, kWidth, 30), Qt::AlignCenter,
                              title))
            .text(placedText("t_3", QStringLiteral("报表时间："), QRectF(0, 40, kWidth / 2, 22), Qt::AlignLeft,
                              plain))
            .text(placedText("t_4", QStringLiteral("打印时间："), QRectF(kWidth / 2, 40, kWidth / 2, 22),
                              Qt::AlignRight, plain))
            .text(placedText("t_1", QStringLiteral("总计"), QRectF(kRoom, 0, kGuest, 22), Qt::AlignLeft,
                              plain, dw::Band::Summary))
            .computed(total("compute_2", "zff"))
            .computed(total("compute_4", "dhf"))
            .computed(total("compute_3", "cyf"))
            .computed(total("compute_5", "zf"))
            .computed(total("compute_6", "swf"))
            .computed(total("compute_8", "hcf"))
            .computed(total("compute_1", "csf"))
            .computed(total("compute_9", "hj"));
    }();
    return d;
}

bool build(Transaction &t, const reports::Span &span, const reports::Heading &heading, dw::DataStore &store)
{
    const dw::DataStore::Filling filling(store);
    store.reset();
    reports::setHeader(store, {QStringLiteral("t_2"), QStringLiteral("t_4"), QStringLiteral("t_3")}, heading,
                       QStringLiteral("客房流水报表"), span);

    // The lines are read first, then the charges of their pairs: in one read transaction, and so
    // that a stay settled meanwhile cannot give a line without its charges.
    QList<QVector<QVariant>> lines;
    QHash<Pair, Charges> charges;
    const QVariantList binds = span.binds() + QVariantList{kBusiness, kMeeting, kShop, kBusiness, kMeeting, kShop};
    const auto read = [&] {
        return t.selectEach(kLines, span.binds(), [&](const QStringList &, QVector<QVariant> &v) { lines.append(std::move(v)); })
               && readCharges(t, binds, charges);
    };
    const bool ok = t.readTogether(read);
    if (ok) {
        // The report's columns by index, looked up once; each line is appended whole.
        const auto index = [&](const char *column) { return store.columnNumber(QLatin1String(column)) - 1; };
        const int fjh = index("fjh"), krbh = index("krbh"), xm = index("xm"), krlx = index("krlx"), zff = index("zff"),
                  hj = index("hj");
        std::array<int, std::tuple_size_v<Charges>> charged;
        for (size_t i = 0; i < charged.size(); ++i)
            charged[i] = index(kCharges[i]);
        const qsizetype columns = store.definition().columns().size();
        for (QVector<QVariant> &v : lines) {
            // A guest's charges in a room go on the first line of that pair only.
            const Charges sums = charges.take(Pair{v[0].toString(), v[1].toString()});
            QVector<QVariant> row(columns);
            row[krbh] = std::move(v[0]);
            row[fjh] = std::move(v[1]);
            row[xm] = std::move(v[2]);
            row[krlx] = std::move(v[4]);
            Money total;
            for (size_t i = 0; i < sums.size(); ++i) {
                row[charged[i]] = QVariant::fromValue(sums[i]);
                total += sums[i];
            }
            // No room fee due: the fee and the total stay empty.
            if (!v[3].isNull()) {
                const Money fee = Money::fromVariant(v[3]);
                row[zff] = QVariant::fromValue(fee);
                row[hj] = QVariant::fromValue(fee + total);
            }
            store.appendRow(std::move(row));
        }
    }
    if (!ok)
        store.reset();
    return ok;
}

} // namespace room_journal
