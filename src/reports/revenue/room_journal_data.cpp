#include "reports/revenue/room_journal_data.h"

#include "platform/dw_store.h"
#include "platform/money.h"
#include "platform/transaction.h"
#include "uikit/report_layout_parts.h"

#include <QSet>

#include <iterator>
#include <utility>

namespace room_journal {

namespace {

using namespace layout_parts;

// The sundry items with a column of their own; every other named item is "杂费".
const QString kBusiness = QStringLiteral("商务费");
const QString kMeeting = QStringLiteral("会场费");
const QString kShop = QStringLiteral("超市费");

// The history rows settled in the span, and the charges of their guest and room pairs over all
// time: one grouped read per charge table, each walking its (krbh, fjh) index for the pairs of
// the span only (CROSS JOIN keeps the pairs the outer loop on the embedded database, which
// would otherwise scan a whole charge table against them), joined back to the rows. The guest's
// type is looked up row by row (a join has PostgreSQL hash the whole guest table). The amounts
// are rounded to cents once, in the sums.
const QString kSelect = QStringLiteral(
    "WITH h AS (SELECT 历史编号 AS id, 客人编号 AS krbh, 房间名称 AS fjh, 姓名 AS xm, 应付价格 AS zff, "
    "结帐时间 AS jzsj FROM 客房客人入住历史表 WHERE 结帐时间 BETWEEN ? AND ?), "
    "p AS (SELECT DISTINCT krbh, fjh FROM h), "
    "z AS (SELECT z.krbh, z.fjh, "
    "ROUND(SUM(CASE WHEN z.xmmc <> ? AND z.xmmc <> ? AND z.xmmc <> ? THEN z.je END), 2) AS zf, "
    "ROUND(SUM(CASE WHEN z.xmmc = ? THEN z.je END), 2) AS swf, "
    "ROUND(SUM(CASE WHEN z.xmmc = ? THEN z.je END), 2) AS hcf, "
    "ROUND(SUM(CASE WHEN z.xmmc = ? THEN z.je END), 2) AS csf "
    "FROM p CROSS JOIN 杂费详单表 z WHERE z.krbh = p.krbh AND z.fjh = p.fjh GROUP BY z.krbh, z.fjh), "
    "d AS (SELECT d.krbh, d.fjh, ROUND(SUM(d.je), 2) AS dhf "
    "FROM p CROSS JOIN u_dhfqd d WHERE d.krbh = p.krbh AND d.fjh = p.fjh GROUP BY d.krbh, d.fjh), "
    "c AS (SELECT c.krbh, c.fjh, ROUND(SUM(c.je), 2) AS cyf "
    "FROM p CROSS JOIN u_cyfqd c WHERE c.krbh = p.krbh AND c.fjh = p.fjh GROUP BY c.krbh, c.fjh) "
    "SELECT h.krbh, h.fjh, h.xm, h.zff, (SELECT g.客人类型 FROM 客人信息表 g WHERE g.客人编号 = h.krbh), "
    "d.dhf, c.cyf, z.zf, z.swf, z.hcf, z.csf "
    "FROM h LEFT JOIN z ON z.krbh = h.krbh AND z.fjh = h.fjh "
    "LEFT JOIN d ON d.krbh = h.krbh AND d.fjh = h.fjh "
    "LEFT JOIN c ON c.krbh = h.krbh AND c.fjh = h.fjh "
    "ORDER BY h.jzsj, h.id");

// The charge columns in the order the select gives them (from its sixth value on).
const char *const kCharges[] = {"dhf", "cyf", "zf", "swf", "hcf", "csf"};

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
    store.reset();
    reports::setHeader(store, {QStringLiteral("t_2"), QStringLiteral("t_4"), QStringLiteral("t_3")}, heading,
                       QStringLiteral("客房流水报表"), span);

    const QVariantList binds = span.binds() + QVariantList{kBusiness, kMeeting, kShop, kBusiness, kMeeting, kShop};
    const int krbh = store.columnNumber(QStringLiteral("krbh"));
    const int fjh = store.columnNumber(QStringLiteral("fjh"));
    const int xm = store.columnNumber(QStringLiteral("xm"));
    const int krlx = store.columnNumber(QStringLiteral("krlx"));
    const int zff = store.columnNumber(QStringLiteral("zff"));
    const int hj = store.columnNumber(QStringLiteral("hj"));
    int charges[std::size(kCharges)];
    for (size_t i = 0; i < std::size(kCharges); ++i)
        charges[i] = store.columnNumber(QLatin1String(kCharges[i]));
    // A guest's charges in a room go on the first line of that pair only.
    QSet<std::pair<QString, QString>> charged;
    const bool ok = t.selectEach(kSelect, binds, [&](const QStringList &, QVector<QVariant> &v) {
        const int row = store.insertRow();
        store.setItem(row, krbh, v[0]);
        store.setItem(row, fjh, v[1]);
        store.setItem(row, xm, v[2]);
        store.setItem(row, krlx, v[4]);
        bool first = false;
        if (const std::pair pair{v[0].toString(), v[1].toString()}; !charged.contains(pair)) {
            charged.insert(pair);
            first = true;
        }
        Money sum;
        for (size_t i = 0; i < std::size(kCharges); ++i) {
            const Money amount = first ? Money::fromVariant(v[5 + int(i)]) : Money();
            store.setItem(row, charges[i], QVariant::fromValue(amount));
            sum += amount;
        }
        // No room fee due: the fee and the total stay empty.
        if (!v[3].isNull()) {
            const Money fee = Money::fromVariant(v[3]);
            store.setItem(row, zff, QVariant::fromValue(fee));
            store.setItem(row, hj, QVariant::fromValue(fee + sum));
        }
    });
    if (!ok)
        store.reset();
    return ok;
}

} // namespace room_journal
