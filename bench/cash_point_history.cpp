/*
 * Fills the kept history with cash points, items, sauna goods, cashiers and bills, and rewrites
 * the consumption lines already there to refer to those items and cash points. ensureOn() gives
 * history_extension the settings as texts, whole() as the test of rows already present, and a
 * Generator to make them. The Generator works in one transaction: it clears its earlier rows, then
 * writes each table in turn, with later steps drawing on the prices, keys and names that earlier
 * ones collected in its fields. The summary it returns carries a copy of the consumption lines'
 * marker, which ties these rows to one generation of those lines.
 */
#include "cash_point_history.h"

#include "history_extension.h"

#include "platform/dialect.h"
#include "platform/money.h"
#include "platform/transaction.h"

#include <QJsonObject>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <vector>

namespace cash_point_history {

namespace {

using bench::BulkInsert;
using bench::Random;

const QString kMarkerTable = QStringLiteral("bench_cash_point_history");
// The consumption lines' own marker: its summary changes whenever they are made anew.
const QString kLinesMarkerTable = QStringLiteral("bench_vip_history");
// Each line takes the item, payment and quantity of the row of this table its key falls on.
const QString kSpreadTable = QStringLiteral("bench_cash_point_lines");
// The spread table has one row for each remainder 0 to 65535, so lines whose keys differ by a
// multiple of this number get the same item and quantity: key 65537 takes row 1, as key 1 does.
constexpr int kSpreadRows = 65536;
// The sauna's bill numbers and goods codes begin with these.
const QString kBillPrefix = QStringLiteral("S");
// This begins with the bill prefix too, but the bill pattern is matched on dh and this one on
// xmbm, so neither deletes or counts the other's rows.
const QString kGoodsPrefix = QStringLiteral("SN");
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

// The position is the cash point's index. Index 0 is the name busiestCashPoint() returns, so a new
// order changes which name stands for the busiest point.
const char *const kCashPoints[] = {"中餐厅", "西餐厅", "大堂吧", "茶艺吧", "KTV",    "桑拿中心", "健身中心", "商场",   "商务中心", "客房中心",
                                   "宴会厅", "咖啡厅", "日料店", "酒廊",   "美容中心", "洗衣房",   "泳池吧",   "花店",   "礼品店",   "送餐部"};
constexpr int kCashPointNames = int(sizeof kCashPoints / sizeof kCashPoints[0]);
const char *const kItemWords[] = {"红茶", "绿茶", "咖啡", "啤酒", "红酒", "果盘", "套餐", "小吃", "香烟", "饮料",
                                  "点心", "汤品", "凉菜", "热菜", "主食", "甜品", "果汁", "矿泉水", "雪茄", "纪念品"};
const char *const kCategories[] = {"桑拿", "足浴", "按摩", "茶饮", "香烟", "酒水", "果盘", "洗浴用品"};
const char *const kGoodsWords[] = {"套餐", "项目", "服务", "精选", "特惠"};
// Settlement kinds with their weights, and the remarks of a few bills.
const char *const kKinds[] = {"现金结帐", "挂帐", "免费", "银行卡", "计次卡", "会员结帐", "转客房结帐", "退单"};
// One remark has a space before 客房, so a match on its beginning finds it only after trimming.
const char *const kRemarks[] = {"客房8012", " 客房1203", "餐饮中心", "VIP包间", "团购", "员工消费"};

// Any number of cash points gets distinct names: past the twenty listed, index 20 becomes 收银点21.
QString cashPointName(int point)
{
    return point < kCashPointNames ? QString::fromUtf8(kCashPoints[point]) : QStringLiteral("收银点%1").arg(point + 1);
}

QString cashierName(int cashier)
{
    return QStringLiteral("桑拿收银%1").arg(cashier + 1, 2, 10, QLatin1Char('0'));
}

// Every field of Settings appears here, so settings that differ in any of them give different
// texts. A new field that affects the rows belongs in this list as well.
QStringList settingsTexts(const Settings &s)
{
    return {QStringLiteral("2"), QString::number(s.seed), QString::number(s.cashPoints), QString::number(s.items), QString::number(s.bills),
            QString::number(s.linesPerBill), QString::number(s.goods), QString::number(s.cashiers), s.end.toString(Qt::ISODate),
            QString::number(s.days)};
}

// The names are the JSON keys. whole() looks up "bills", "goods" and "items" by the same strings,
// so a renamed key must change there too.
const history_extension::Field<Summary> kFields[] = {
    {"cashPoints", &Summary::cashPoints}, {"items", &Summary::items}, {"lines", &Summary::lines},       {"bills", &Summary::bills},
    {"billLines", &Summary::billLines},   {"goods", &Summary::goods}, {"cashiers", &Summary::cashiers},
};
const QString kLinesMarker = QStringLiteral("linesMarker");

// None when the marker table has no row; run() then stops before it has deleted anything.
std::optional<QString> linesMarker(Transaction &t)
{
    const auto row = t.selectOne(QStringLiteral("SELECT summary FROM ") + kLinesMarkerTable);
    return row ? std::optional<QString>(row->value(0).toString()) : std::nullopt;
}

std::optional<qint64> countOf(Transaction &t, const QString &sql, const QVariantList &binds = {})
{
    const auto row = t.selectOne(sql, binds);
    return row ? std::optional<qint64>(row->value(0).toLongLong()) : std::nullopt;
}

// The lines spread here are those of the consumption lines' last generation, and the bills,
// goods and cash points are there still.
bool whole(Transaction &t, const QJsonObject &summary)
{
    using history_extension::count;
    // A missing marker row compares unequal to every text, so it counts as not whole. The counts
    // must match exactly: one bill more or less under the prefix is enough to fail. The items are
    // counted without a pattern because clear() empties their whole table.
    return linesMarker(t) == summary.value(kLinesMarker).toString()
        && countOf(t, QStringLiteral("SELECT COUNT(*) FROM xy_jz WHERE dh LIKE ?"), {kBillPrefix + QLatin1Char('%')}) == count(summary, "bills")
        && countOf(t, QStringLiteral("SELECT COUNT(*) FROM xy_splb_spxmsz WHERE xmbm LIKE ?"), {kGoodsPrefix + QLatin1Char('%')})
               == count(summary, "goods")
        && countOf(t, QStringLiteral("SELECT COUNT(*) FROM u_xfxmb")) == count(summary, "items");
}

// An instance serves one run: prices_, keys_, goodsNames_ and the counts in summary_ are only
// added to, never reset.
class Generator {
public:
    // The same settings give the same start of the random sequence, so the order and number of
    // draws in the steps below decide the rows. With the default settings first_ is 1825 days
    // before the end, 2021-05-11 12:00.
    Generator(Transaction &t, const Settings &settings)
        : t_(t), settings_(settings), random_(quint64(settings.seed) ^ 0xCA5B0117ULL), first_(settings.end.addDays(-settings.days))
    {
    }

    std::optional<QJsonObject> run()
    {
        bench::IndexesAside indexes(t_, {QStringLiteral("u_xfsyb"), QStringLiteral("xy_jz"), QStringLiteral("xy_jzzd")});
        std::optional<QString> marker;
        // The chain stops at the first step that fails, and its order matters. The marker is read
        // before clear() removes rows, the indexes are put aside only after the deletes and
        // restored after the last write, items() fills prices_ and keys_ for spreadLines(), and
        // goods() fills goodsNames_ for bills(). This method itself neither commits nor rolls
        // back.
        const bool ok = t_.begin() && (marker = linesMarker(t_)).has_value() && clear() && indexes.drop() && cashPoints() && items()
                     && spreadLines() && goods() && cashiers() && bills() && indexes.restore();
        if (!ok)
            return std::nullopt;
        // The marker is stored beside the counts so that whole() notices consumption lines made
        // anew even when every count still agrees.
        QJsonObject o = history_extension::toJson(summary_, kFields);
        o.insert(kLinesMarker, *marker);
        return o;
    }

private:
    bool clear()
    {
        const QString bills = kBillPrefix + QLatin1Char('%');
        // The system row '000' stays. The consumption lines are not deleted, since spreadLines()
        // overwrites their columns in place. Dropping a leftover spread table lets the later
        // CREATE TABLE succeed.
        return t_.execute(QStringLiteral("DELETE FROM u_syd WHERE bh <> '000'")) && t_.execute(QStringLiteral("DELETE FROM u_xfxmb"))
            && t_.execute(QStringLiteral("DELETE FROM xy_jzzd WHERE dh LIKE ?"), {bills})
            && t_.execute(QStringLiteral("DELETE FROM xy_jz WHERE dh LIKE ?"), {bills})
            && t_.execute(QStringLiteral("DELETE FROM xy_splb_spxmsz WHERE xmbm LIKE ?"), {kGoodsPrefix + QLatin1Char('%')})
            && t_.execute(QStringLiteral("DELETE FROM A_OPERLOGIN")) && t_.execute(QStringLiteral("DROP TABLE IF EXISTS ") + kSpreadTable);
    }

    // With 2000 items and 20 cash points each point has 100 ranks, and itemOf(3, 2) is 3 + 20 × 2
    // = 43, which is again point 3 by 43 % 20. The number of cash points is a divisor here, so it
    // must not be 0.
    int itemsPerPoint() const { return std::max(1, settings_.items / settings_.cashPoints); }
    // Item i is sold at cash point i % cashPoints.
    int itemOf(int point, int rank) const { return std::min(settings_.items - 1, point + settings_.cashPoints * rank); }
    QString itemName(int item) const
    {
        // The last item has the name of the one before it at its cash point.
        if (item == settings_.items - 1 && item >= settings_.cashPoints)
            item -= settings_.cashPoints;
        // Items of equal rank share a word and differ by their number. With the defaults, item
        // 1999 is treated as 1979, rank 98, word 18, so both rows are named 雪茄1980 and both belong
        // to point 19.
        const int rank = item / settings_.cashPoints;
        return QString::fromUtf8(kItemWords[rank % int(std::size(kItemWords))]) + QStringLiteral("%1").arg(item + 1, 4, 10, QLatin1Char('0'));
    }

    bool cashPoints()
    {
        BulkInsert rows(t_, QStringLiteral("INSERT INTO u_syd (bh, syd, jgxh, ckck)"), 4);
        // Codes start at 101, so they cannot collide with the system row that clear() keeps.
        for (int p = 0; p < settings_.cashPoints; ++p) {
            if (!rows.add({QString::number(101 + p), cashPointName(p), QStringLiteral("1"), QString()}))
                return false;
            ++summary_.cashPoints;
        }
        return rows.flush();
    }

    bool items()
    {
        BulkInsert rows(t_, QStringLiteral("INSERT INTO u_xfxmb (xmmc, jc, jg, ggsm, xmlb, kcjs)"), 6);
        for (int i = 0; i < settings_.items; ++i) {
            prices_.push_back(Money::fromCents(100 * (5 + random_.below(500))));
            if (!rows.add({itemName(i), QStringLiteral("X%1").arg(i + 1), prices_.back().toSql(), QStringLiteral("份"), cashPointName(i % settings_.cashPoints),
                           QStringLiteral("否")}))
                return false;
            ++summary_.items;
        }
        // Rows still waiting in the batch must be written before the keys are read back.
        if (!rows.flush())
            return false;
        // The keys of the items just written, in their order.
        QSqlQuery query(t_.database());
        query.setForwardOnly(true);
        // This relies on u_id rising in the order of insertion: the key at position i then belongs
        // to item i, as prices_[i] does. The table was emptied first, so the final size check
        // expects exactly the items just written.
        if (!query.exec(QStringLiteral("SELECT u_id FROM u_xfxmb ORDER BY u_id"))) {
            t_.sqlerrtext = query.lastError().text();
            return false;
        }
        while (query.next())
            keys_.push_back(query.value(0).toLongLong());
        return int(keys_.size()) == settings_.items;
    }

    // A table of item, payment and quantity the lines take by their key, then one update.
    bool spreadLines()
    {
        if (!t_.execute(QStringLiteral("CREATE TABLE %1 (k INTEGER PRIMARY KEY, xmmc VARCHAR(43), syd VARCHAR(37), dj NUMERIC(12,2), "
                                       "je NUMERIC(12,2), sl NUMERIC(12,1), jzfs VARCHAR(11), xfxmid INTEGER)")
                            .arg(kSpreadTable)))
            return false;
        BulkInsert rows(t_, QStringLiteral("INSERT INTO %1 (k, xmmc, syd, dj, je, sl, jzfs, xfxmid)").arg(kSpreadTable), 8);
        for (int k = 0; k < kSpreadRows; ++k) {
            const int point = int(random_.skewed(settings_.cashPoints));
            // itemOf() caps the result at the last item. With fewer items than cash points the
            // item may belong to another point than the one drawn, which is why the row below
            // takes its cash point from the item.
            const int item = itemOf(point, int(random_.skewed(itemsPerPoint())));
            // Tenths of a unit: one to three, a half, one and a half, a return.
            static const qint64 kTenths[] = {10, 20, 30, 5, 15, -10};
            // The weights add up to 100 and follow kTenths: half the rows have quantity 1, and 3
            // in 100 are a return of one.
            const int which = random_.pick({50, 25, 13, 6, 3, 3});
            const qint64 tenths = kTenths[which];
            const Money price = prices_[size_t(item)];
            // 15 becomes "1.5" and 5 becomes "0.5". The fixed ".5" holds only while each entry of
            // kTenths that is not a multiple of ten is positive and ends in 5; -5 would lose its
            // sign.
            const QString quantity = tenths % 10 == 0 ? QString::number(tenths / 10) : QStringLiteral("%1.5").arg(tenths / 10);
            if (!rows.add({k, itemName(item), cashPointName(item % settings_.cashPoints), price.toSql(), price.times(tenths, 10).toSql(), quantity,
                           QString::number(1 + random_.pick({45, 45, 10})), keys_[size_t(item)]}))
                return false;
        }
        if (!rows.flush())
            return false;
        const bool sqlite = t_.dialect().backend() == Dialect::Backend::Sqlite;
        const QString set = QStringLiteral("xmmc = m.xmmc, syd = m.syd, dj = m.dj, je = m.je, zk = 100, sl = m.sl, jzfs = m.jzfs, xfxmid = m.xfxmid");
        const QString update = sqlite ? QStringLiteral("UPDATE u_xfsyb SET %1 FROM %2 m WHERE m.k = u_xfsyb.u_id % %3")
                                      : QStringLiteral("UPDATE u_xfsyb x SET %1 FROM %2 m WHERE m.k = x.u_id % %3");
        QSqlQuery query(t_.database());
        // The two-argument arg() fills %1 and %2 together and leaves %3 for the number of rows.
        // The lone % before it is followed by a space, so it stays as the modulo operator.
        if (!query.exec(update.arg(set, kSpreadTable).arg(kSpreadRows))) {
            t_.sqlerrtext = query.lastError().text();
            return false;
        }
        summary_.lines = query.numRowsAffected();
        return t_.execute(QStringLiteral("DROP TABLE ") + kSpreadTable);
    }

    // The sauna's goods: one name in two categories, one without a category.
    bool goods()
    {
        BulkInsert rows(t_, QStringLiteral("INSERT INTO xy_splb_spxmsz (xmbm, sfjs, xmlb, xmmc, xmjp, ysdj, sfgy)"), 7);
        const int categories = int(std::size(kCategories));
        for (int g = 0; g < settings_.goods; ++g) {
            const int category = g % categories;
            // With 60 goods and 8 categories, number 59 repeats the name of number 58 but falls in
            // category 3 instead of 2, giving one name in two categories. The test against the
            // category count leaves very short lists without a repeat.
            goodsNames_ << (g == settings_.goods - 1 && g >= categories ? goodsNames_.at(g - 1)
                                                                         : QString::fromUtf8(kCategories[category])
                                                                               + QString::fromUtf8(kGoodsWords[(g / categories) % int(std::size(kGoodsWords))])
                                                                               + QString::number(g + 1));
            // The middle one of the goods, number 30 of 60, is the one left without a category.
            const QString lb = g == settings_.goods / 2 ? QString() : QString::fromUtf8(kCategories[category]);
            if (!rows.add({kGoodsPrefix + QStringLiteral("%1").arg(g + 1, 3, 10, QLatin1Char('0')), 1, lb, goodsNames_.back(),
                           QStringLiteral("G%1").arg(g + 1), 10 * (1 + random_.below(30)), QStringLiteral("是")}))
                return false;
            ++summary_.goods;
        }
        return rows.flush();
    }

    bool cashiers()
    {
        BulkInsert rows(t_, QStringLiteral("INSERT INTO A_OPERLOGIN (opername)"), 1);
        for (int c = 0; c < settings_.cashiers; ++c) {
            if (!rows.add({cashierName(c)}))
                return false;
            ++summary_.cashiers;
        }
        return rows.flush();
    }

    // Bills spread evenly over the years, each with its lines.
    bool bills()
    {
        BulkInsert heads(t_, QStringLiteral("INSERT INTO xy_jz (dh, zj, zk, zkhje, ss, czy, sj, bz, jjfs, jdsj, jbjh, gzdw, gzjz)"), 13);
        BulkInsert lines(t_, QStringLiteral("INSERT INTO xy_jzzd (dh, sph, xfxm, dj, sl, xmzj, xfrq, czy, rzrq, syy, jjfs, jbjh)"), 12);
        const QVariant none;
        const qint64 span = qint64(settings_.days) * 24 * 3600;
        for (qint64 b = 0; b < settings_.bills; ++b) {
            // With the defaults, bills start about 315 seconds apart and the random part can
            // exceed that, so settlement times do not strictly follow b.
            const QDateTime settled = first_.addSecs(b * span / std::max<qint64>(1, settings_.bills) + random_.below(600));
            const QDateTime opened = settled.addSecs(-60 * (20 + random_.below(240)));
            // The running number alone makes the bill number unique, whatever the date part is.
            const QString number = kBillPrefix + settled.toString(QStringLiteral("yyMMdd")) + QStringLiteral("%1").arg(b, 7, 10, QLatin1Char('0'));
            const QString kind = QString::fromUtf8(kKinds[random_.pick({45, 8, 2, 20, 5, 10, 8, 2})]);
            const QString cashier = cashierName(int(random_.skewed(settings_.cashiers)));
            const QString shift = QString::number(1 + random_.below(3));
            Money total;
            for (int l = 0; l < settings_.linesPerBill; ++l) {
                const bool listed = !random_.percent(2);
                const int g = int(random_.skewed(settings_.goods));
                const QString goods = listed ? goodsNames_.at(g) : QStringLiteral("临时项目");
                const Money price = Money::fromCents(100 * (10 + random_.below(290)));
                // Cases: 0 an ordinary line, 1 a return of one, 2 a zero amount, 3 a null
                // quantity, 4 a null amount. The total still includes the amount in the last case,
                // so the stored line amounts of such a bill need not add up to its total.
                const int sort = random_.pick({96, 1, 1, 1, 1});
                const qint64 quantity = sort == 1 ? -1 : 1 + random_.below(3);
                const Money amount = sort == 2 ? Money() : price * quantity;
                total += amount;
                if (!lines.add({number, kGoodsPrefix + QString::number(g + 1), goods, price.toSql(),
                                sort == 3 ? none : QVariant(QString::number(quantity)), sort == 4 ? none : QVariant(amount.toSql()),
                                opened.toString(kTimeFormat), cashier, settled.toString(kTimeFormat), cashier, kind, shift}))
                    return false;
                ++summary_.billLines;
            }
            // One bill in five gets 10% off. Taking the discount as the total minus its 90% keeps
            // discount and amount due adding up to the total after rounding: 200 gives 20 and 180.
            const Money discount = random_.percent(20) ? total - total.times(90, 100) : Money();
            const Money due = total - discount;
            const bool credit = kind == QStringLiteral("挂帐");
            // Only bills on credit draw a state: 0 leaves gzjz null, 1 writes "0" and 2 writes
            // "1".
            const int settledCredit = credit ? random_.pick({5, 3, 2}) : 0;
            // Seven weights for six remarks: 0 means none, so the index into kRemarks is one less.
            const int remark = random_.pick({85, 2, 1, 2, 4, 3, 3});
            // The values in braces are evaluated from left to right, so the random draws among
            // them happen in a fixed order. Moving them into ordinary function arguments would
            // lose that guarantee.
            if (!heads.add({number, total.toSql(), discount.toSql(), random_.percent(1) ? none : QVariant(due.toSql()), due.toSql(), cashier,
                            settled.toString(kTimeFormat), remark == 0 ? none : QVariant(QString::fromUtf8(kRemarks[remark - 1])), kind,
                            settled.toString(kTimeFormat), shift, credit ? QVariant(QStringLiteral("协议单位%1").arg(1 + random_.below(40))) : none,
                            settledCredit == 1 ? QVariant(QStringLiteral("0")) : settledCredit == 2 ? QVariant(QStringLiteral("1")) : none}))
                return false;
            ++summary_.bills;
        }
        // Both batches may still hold rows after the loop, and both must be written before the
        // indexes are restored.
        return heads.flush() && lines.flush();
    }

    Transaction &t_;
    const Settings settings_;
    Random random_;
    const QDateTime first_;
    std::vector<Money> prices_;
    std::vector<qint64> keys_;
    QStringList goodsNames_;
    Summary summary_;
};

} // namespace

QString busiestCashPoint()
{
    return cashPointName(0);
}

QString busiestCashier()
{
    return cashierName(0);
}

std::optional<Summary> ensureOn(const bench::Backend &backend, const Settings &settings)
{
    // The lambda holds the settings by reference, so the extension must not outlive this call.
    const history_extension::Extension extension{QStringLiteral("the cash points, their items, the lines spread over them and the sauna's bills"),
                                                 kMarkerTable, settingsTexts(settings),
                                                 QStringLiteral("u_syd, u_xfxmb, u_xfsyb, xy_jz, xy_jzzd, xy_splb_spxmsz, A_OPERLOGIN"), whole,
                                                 [&](Transaction &t) { return Generator(t, settings).run(); }};
    const std::optional<QJsonObject> summary = history_extension::ensureOn(backend, extension);
    return summary ? std::optional<Summary>(history_extension::fromJson<Summary>(*summary, kFields)) : std::nullopt;
}

} // namespace cash_point_history
