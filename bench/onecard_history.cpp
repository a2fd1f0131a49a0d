/*
 * Fills the card tables with generated levels, goods, accounts, journal rows and movements, on top
 * of the front-desk history. ensureWithHistoryOn() first makes or reuses that history, then
 * ensureOn() wraps a Generator in an extension, which history_extension runs only when no matching
 * rows are kept. The Generator writes everything inside one transaction and leaves the commit to
 * history_extension. Its summary travels as JSON through the marker table, so callers get the same
 * counts whether the rows are new or reused.
 */
#include "onecard_history.h"

#include "history_extension.h"

#include "platform/money.h"
#include "platform/transaction.h"

#include <QJsonObject>
#include <QSqlQuery>
#include <vector>

namespace onecard_history {

namespace {

using bench::BulkInsert;
using bench::Random;

const QString kMarkerTable = QStringLiteral("bench_onecard_history");
// The card numbers of this history's accounts: the prefix and six digits.
const QString kPrefix = QStringLiteral("9900");
// The empty text, bound as such (a null text binds as null).
const QString kNone = QStringLiteral("");

const char *const kStores[] = {"东城店", "西城店", "南城店", "北城店", "开发区店", "机场店", "滨江店", "高新店"};
constexpr int kStoreNames = int(sizeof kStores / sizeof kStores[0]);

const char *const kLevelNames[] = {"普通会员", "铜卡会员", "银卡会员", "金卡会员", "白金会员",
                                   "钻石会员", "黑金会员", "至尊会员", "荣誉会员", "终身会员"};
constexpr int kLevelNameCount = int(sizeof kLevelNames / sizeof kLevelNames[0]);

const char *const kCategories[] = {"桑拿", "足浴", "健身", "餐饮", "娱乐"};
constexpr int kCategoryCount = int(sizeof kCategories / sizeof kCategories[0]);

// Splitting at an empty separator gives one string per character, plus an empty one at each end,
// which SkipEmptyParts drops.
const QStringList kSurnames = QString::fromUtf8("王李张刘陈杨黄赵吴周徐孙马朱胡郭何高林罗郑梁谢宋唐许韩冯邓曹").split(QString(), Qt::SkipEmptyParts);
const QStringList kGiven = QString::fromUtf8("伟芳娜秀英敏静丽强磊军洋勇艳杰娟涛明超兰霞平刚华建国文辉玲红波鹏飞斌宇浩凯健俊").split(QString(), Qt::SkipEmptyParts);

QString levelName(int level)
{
    // Levels count from 0 here but from 1 in the text: level 10, the first past the list, is
    // "会员11级".
    return level < kLevelNameCount ? QString::fromUtf8(kLevelNames[level]) : QStringLiteral("会员%1级").arg(level + 1);
}

// The first level starts at no points (it is never given by points); each further one at twice
// the one before, from 500.
qint64 threshold(int level)
{
    // Level 1 needs 500 points, level 2 needs 1000 and level 4 needs 500 << 3 = 4000.
    return level == 0 ? 0 : qint64(500) << (level - 1);
}

// Every setting that shapes the rows belongs in this list: a change to one of these texts, the
// leading constant included, gives another digest and has the rows generated anew.
QStringList settingsTexts(const Settings &s)
{
    return {QStringLiteral("1"), QString::number(s.seed), QString::number(s.accounts), QString::number(s.levels), QString::number(s.movements),
            QString::number(s.stores), QString::number(s.goods), s.end.toString(Qt::ISODate), QString::number(s.days)};
}

// The counts go in as doubles, exact up to 2^53. "seconds" is left out because
// history_extension::ensureOn() adds it after the generation; fromJson() below reads it back.
QJsonObject toJson(const Summary &s)
{
    QJsonObject o;
    o.insert(QStringLiteral("accounts"), double(s.accounts));
    o.insert(QStringLiteral("levels"), double(s.levels));
    o.insert(QStringLiteral("goods"), double(s.goods));
    o.insert(QStringLiteral("journalRows"), double(s.journalRows));
    o.insert(QStringLiteral("movements"), double(s.movements));
    o.insert(QStringLiteral("movementsOfFirstStore"), double(s.movementsOfFirstStore));
    return o;
}

Summary fromJson(const QJsonObject &o)
{
    using history_extension::count;
    // Filled by position, so the order here must follow the members of Summary.
    return {count(o, "accounts"),  count(o, "levels"),    count(o, "goods"),
            count(o, "journalRows"), count(o, "movements"), count(o, "movementsOfFirstStore"),
            o.value(QStringLiteral("seconds")).toDouble()};
}

// Every account of the summary is there still.
bool whole(Transaction &t, const QJsonObject &summary)
{
    // Counts by the card prefix, so accounts from elsewhere with other numbers do not matter. A
    // failed query counts as not whole and leads to a new generation.
    const auto accounts = t.selectOne(QStringLiteral("SELECT COUNT(*) FROM xy_hygl WHERE hybh LIKE ?"), {kPrefix + QLatin1Char('%')});
    return accounts && accounts->value(0).toLongLong() == history_extension::count(summary, "accounts");
}

// Writes the rows of one history in a single pass. Random values come from one seeded stream, so
// adding, removing or moving a draw changes the values drawn after it. The seed is mixed with a
// constant, which gives this stream another start than one seeded with the plain setting.
class Generator {
public:
    Generator(Transaction &t, const Settings &settings)
        : t_(t), settings_(settings), random_(quint64(settings.seed) ^ 0x0C0DECA4D5EEDULL), first_(settings.end.addDays(-settings.days))
    {
    }

    std::optional<Summary> run()
    {
        // The transaction begins before the old rows go and the indexes are dropped, so a rollback
        // by the caller covers those steps as well. The indexes of the two tables set aside come
        // back only after the movements, the last rows, are in. The first step that fails stops
        // the chain, and no summary is returned.
        bench::IndexesAside indexes(t_, {QStringLiteral("xy_hyxf"), QStringLiteral("xy_hygl_mx")});
        const bool ok = t_.begin() && clear() && indexes.drop() && levels() && goods() && accounts() && movements() && indexes.restore();
        if (!ok)
            return std::nullopt;
        return summary_;
    }

private:
    bool clear()
    {
        // Only the accounts and their journal are narrowed to this history's card numbers; the
        // movements, levels, categories and goods are emptied whole, whoever wrote them.
        const QVariantList mine{kPrefix + QLatin1Char('%')};
        return t_.execute(QStringLiteral("DELETE FROM xy_hyxf"))
            && t_.execute(QStringLiteral("DELETE FROM xy_hygl_mx WHERE hybh LIKE ?"), mine)
            && t_.execute(QStringLiteral("DELETE FROM xy_hygl WHERE hybh LIKE ?"), mine) && t_.execute(QStringLiteral("DELETE FROM xy_hysz"))
            && t_.execute(QStringLiteral("DELETE FROM xy_splb_spxmsz")) && t_.execute(QStringLiteral("DELETE FROM xy_splb"));
    }

    // A moment within the settings' days, counted from first_. The product is taken in 64 bits
    // because seconds overflow an int beyond 24,855 days.
    QDateTime someTime() { return first_.addSecs(random_.below(qint64(settings_.days) * 24 * 3600)); }

    bool levels()
    {
        BulkInsert rows(t_, QStringLiteral("INSERT INTO xy_hysz (hydjbh, hydj, csjf, dzbl)"), 4);
        for (int level = 0; level < settings_.levels; ++level) {
            // The last value falls by 0.25 a level: 10.00 for the first, 9.00 for the fifth. It
            // stays above zero for up to 40 levels.
            if (!rows.add({QStringLiteral("%1").arg(level + 1, 2, 10, QLatin1Char('0')), levelName(level), QString::number(threshold(level)),
                           Money::fromCents(1000 - 25 * level).toSql()}))
                return false;
        }
        summary_.levels = settings_.levels;
        return rows.flush();
    }

    bool goods()
    {
        BulkInsert categories(t_, QStringLiteral("INSERT INTO xy_splb (lbmc)"), 1);
        for (const char *category : kCategories) {
            if (!categories.add({QString::fromUtf8(category)}))
                return false;
        }
        BulkInsert items(t_, QStringLiteral("INSERT INTO xy_splb_spxmsz (xmbm, sfjs, xmlb, xmmc, xmjp, ysdj, sfgy)"), 7);
        for (int item = 0; item < settings_.goods; ++item) {
            const QString category = QString::fromUtf8(kCategories[item % kCategoryCount]);
            // Item 9, for example, becomes SP0010 in the fifth category, at "19.0" and with "否",
            // as every tenth item has. The prices run from 10.0 to 99.0 and then start over.
            if (!items.add({goodsCode(item), QStringLiteral("8.0"), category, category + QStringLiteral("项目%1").arg(item + 1),
                            QStringLiteral("XM%1").arg(item + 1), QString::number(10 + item % 90) + QStringLiteral(".0"),
                            item % 10 == 9 ? QStringLiteral("否") : QStringLiteral("是")}))
                return false;
        }
        summary_.goods = settings_.goods;
        return categories.flush() && items.flush();
    }

    static QString goodsCode(int item) { return QStringLiteral("SP%1").arg(item + 1, 4, 10, QLatin1Char('0')); }

    // The level the points reach: the highest positive threshold, the first of equal ones; the
    // first level when none is reached.
    QString levelOf(qint64 points) const
    {
        // With 1200 points, levels 1 (500) and 2 (1000) are reached and level 3 (2000) is not, so
        // the result is the name of level 2, "银卡会员".
        int best = 0;
        for (int level = 1; level < settings_.levels; ++level) {
            if (points >= threshold(level) && threshold(level) > threshold(best))
                best = level;
        }
        return levelName(best);
    }

    bool accounts()
    {
        BulkInsert rows(t_, QStringLiteral("INSERT INTO xy_hygl (hybh, hyxm, hyklx, dqzt, dqjf, czje, xfje, hydj, hyxb, csrq, lxdh, bz, cs, "
                                           "sbbm, xfcs, bdxf, bdcs, bdjf, password)"),
                        19);
        BulkInsert journal(t_, QStringLiteral("INSERT INTO xy_hygl_mx (hybh, lx, je, cs, ye, sycs, dh, rq, czy, mdmc)"), 10);
        const QVariant none;
        for (int a = 0; a < settings_.accounts; ++a) {
            // The kind decides what the card carries: only kind 1 gets a money value, only kind 2
            // gets uses and a goods code, and kind 0 gets neither.
            const int kind = random_.pick({50, 35, 15});
            const QString type = kind == 0 ? QStringLiteral("折扣卡") : kind == 1 ? QStringLiteral("储值卡") : QStringLiteral("计次卡");
            // A few accounts have no points at all; they keep the first level.
            const bool noPoints = random_.percent(1);
            const qint64 points = random_.skewed(300000);
            const Money value = kind == 1 ? Money::fromCents(random_.below(500000)) : Money();
            const qint64 uses = kind == 2 ? random_.below(50) : 0;
            QVariant goods;
            // About one count card in twenty names SP9999, which goods() does not write while
            // there are fewer than 9,999 items, so a lookup of its item finds nothing.
            if (kind == 2)
                goods = random_.percent(5) ? QVariant(QStringLiteral("SP9999")) : QVariant(goodsCode(int(random_.below(settings_.goods))));
            const QString name = kSurnames.at(random_.below(kSurnames.size())) + kGiven.at(random_.below(kGiven.size()));
            const QDateTime issued = someTime();
            const QString number = kPrefix + QStringLiteral("%1").arg(a, 6, 10, QLatin1Char('0'));
            // The values follow the column list above by position. A braced list is evaluated from
            // left to right, so the draws inside it keep a fixed order.
            if (!rows.add({number, random_.percent(10) ? kNone : name, type, random_.percent(5) ? QStringLiteral("停用") : QStringLiteral("可供"),
                           noPoints ? none : QVariant(points), value.toSql(), Money::fromCents(random_.below(2000000)).toSql(),
                           noPoints ? levelName(0) : levelOf(points), random_.percent(50) ? QStringLiteral("男") : QStringLiteral("女"),
                           QDate(1950, 1, 1).addDays(random_.below(50 * 365)).startOfDay().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
                           QStringLiteral("13%1").arg(random_.below(1000000000), 9, 10, QLatin1Char('0')), none, uses, goods,
                           int(random_.below(300)), none, none, none, kNone}))
                return false;
            // The journal opens with the amount and uses the account holds, each given both as the
            // movement and as the balance after it, so the two tables agree. A card with neither
            // gets no row, which includes a value card whose draw was 0.
            if (value.cents() != 0 || uses != 0) {
                if (!journal.add({number, QStringLiteral("发卡"), value.toSql(), uses, value.toSql(), uses, kNone,
                                  issued.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), QStringLiteral("收银员01"), storeName(0)}))
                    return false;
                ++summary_.journalRows;
            }
        }
        summary_.accounts = settings_.accounts;
        return rows.flush() && journal.flush();
    }

    // Each movement a card, a few of them far more often than the rest (spread over the
    // numbers), at a store, the first store the busiest.
    bool movements()
    {
        BulkInsert rows(t_, QStringLiteral("INSERT INTO xy_hyxf (hykh, dh, zj, zk, xfze, rq, czy, czd, mdmc, bcjf)"), 10);
        std::vector<int> weights;
        // Weights fall by one per store and end at 2: three stores get 4, 3 and 2.
        for (int store = 0; store < settings_.stores; ++store)
            weights.push_back(settings_.stores - store + 1);
        const auto pickStore = [&] {
            int total = 0;
            for (int w : weights)
                total += w;
            qint64 r = random_.below(total);
            // Walks the weights until r falls inside one. With 4, 3 and 2, r = 5 passes the first
            // store, leaving 1, and picks the second. The loop has no bound of its own: it ends
            // because r is below the total, which needs at least one store.
            for (int store = 0;; ++store) {
                if (r < weights[size_t(store)])
                    return store;
                r -= weights[size_t(store)];
            }
        };
        for (qint64 m = 0; m < settings_.movements; ++m) {
            // Multiplying by a prime scatters neighbouring draws over the numbers: with 100,000
            // accounts, 1 gives card 7919 and 13 gives 2947. Different draws stay on different
            // cards unless the account count is a multiple of 7919. The remainder keeps the card
            // among those accounts() wrote.
            const qint64 card = (random_.skewed(settings_.accounts) * 7919) % settings_.accounts;
            const int store = pickStore();
            // In cents, from 10.00 to 999.99. The row's first amount is this or 5.00 more, and its
            // last value is one for each full 10.00, so 254.99 gives 25.
            const qint64 paid = 1000 + random_.below(99000);
            const QDateTime at = someTime();
            // The second value is six digits of date followed by the running number, so it is
            // unique within the history even when two movements share a day.
            if (!rows.add({kPrefix + QStringLiteral("%1").arg(card, 6, 10, QLatin1Char('0')), at.toString(QStringLiteral("yyMMdd")) + QString::number(m),
                           Money::fromCents(paid + random_.below(2) * 500).toSql(), 10, Money::fromCents(paid).toSql(),
                           at.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), QStringLiteral("收银员%1").arg(1 + random_.below(9), 2, 10, QLatin1Char('0')),
                           QStringLiteral("客房中心"), storeName(store), paid / 1000}))
                return false;
            ++summary_.movements;
            // Counted while writing, so a reader of the summary knows how many rows a search for
            // the first store should find.
            if (store == 0)
                ++summary_.movementsOfFirstStore;
        }
        return rows.flush();
    }

    Transaction &t_;
    const Settings settings_;
    Random random_;
    const QDateTime first_;
    Summary summary_;
};

} // namespace

QString storeName(int store)
{
    return store < kStoreNames ? QString::fromUtf8(kStores[store]) : QStringLiteral("门店%1").arg(store + 1);
}

std::optional<Summary> ensureOn(const bench::Backend &backend, const Settings &settings)
{
    // The lambda holds the settings by reference, which is enough because the extension is used
    // only within this call.
    const history_extension::Extension extension{
        QStringLiteral("the one-card accounts"), kMarkerTable, settingsTexts(settings),
        QStringLiteral("xy_hygl, xy_hyxf, xy_hygl_mx, xy_hysz, xy_splb_spxmsz"), whole, [&](Transaction &t) -> std::optional<QJsonObject> {
            const std::optional<Summary> summary = Generator(t, settings).run();
            return summary ? std::optional<QJsonObject>(toJson(*summary)) : std::nullopt;
        }};
    const std::optional<QJsonObject> summary = history_extension::ensureOn(backend, extension);
    return summary ? std::optional<Summary>(fromJson(*summary)) : std::nullopt;
}

// Takes over the seed, end and days of the front-desk history, so the cards' dates fall in the
// same span; the other settings keep their defaults.
Settings settingsOf(const shift_history::Options &options)
{
    Settings settings;
    settings.seed = options.settings.seed;
    settings.end = options.settings.end;
    settings.days = options.settings.size.days;
    return settings;
}

std::optional<Summary> ensureWithHistoryOn(const bench::Backend &backend, const shift_history::Options &options)
{
    const std::optional<shift_history::Summary> history =
        shift_history::generateOn(backend, options, [&](const shift_history::Summary &s, double seconds) {
            bench::out() << backend.name << ": " << s.rows() << " rows of history (generated in " << QString::number(seconds, 'f', 1) << " s)"
                         << Qt::endl;
        });
    if (!history)
        return std::nullopt;
    // Comes after generateOn() because ensureOn() writes to the history that db::sqlca() is
    // connected to.
    const std::optional<Summary> cards = ensureOn(backend, settingsOf(options));
    // On success the connection stays open for the caller; when the cards fail it is closed here,
    // since the caller gets nothing to work with.
    if (!cards)
        db::sqlca().disconnect();
    return cards;
}

} // namespace onecard_history
