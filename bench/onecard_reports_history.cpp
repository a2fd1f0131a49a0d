/*
 * Fills the kept history with card movements, cash bills, card top-ups and meeting-room rentals,
 * repeatable from a seed. ensureOn() hands history_extension the settings, the check whole() and a
 * callback; the callback runs a Generator on the given transaction and turns its counts into JSON.
 * The Generator removes its earlier rows, then writes the four groups in a fixed order. They all
 * draw from one random stream, so adding, dropping or moving a single draw changes every row that
 * follows it for the same seed.
 */
#include "onecard_reports_history.h"

#include "history_extension.h"
#include "onecard_history.h"

#include "platform/money.h"
#include "platform/transaction.h"

#include <QJsonObject>
#include <algorithm>

namespace onecard_reports_history {

namespace {

using bench::BulkInsert;
using bench::Random;

const QString kMarkerTable = QStringLiteral("bench_onecard_reports_history");
// The bill numbers of the movements written here begin with it.
const QString kMovementPrefix = QStringLiteral("R");
// The movements written here are made at stores after the accounts' own (onecard_history), so
// that what is measured of those stores stays as it was.
constexpr int kFirstStoreOfMovements = 5;
// Times are stored as text; year first and zero-padded, they sort as text in time order.
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");
const QString kStoredValue = QStringLiteral("会员充值");
const QString kCounts = QStringLiteral("会员充次");

// Splitting on an empty separator gives one entry per character. Without SkipEmptyParts the list
// would also hold an empty entry at each end, and some people would lose half their name.
const QStringList kSurnames = QString::fromUtf8("王李张刘陈杨黄赵吴周徐孙马朱胡郭何高林罗").split(QString(), Qt::SkipEmptyParts);
const QStringList kGiven = QString::fromUtf8("伟芳娜秀英敏静丽强磊军洋勇艳杰娟涛明超兰").split(QString(), Qt::SkipEmptyParts);
const char *const kGoods[] = {"桑拿", "足浴", "搓澡", "按摩", "茶水", "香烟", "啤酒", "果盘", "健身", "棋牌"};
const char *const kPayments[] = {"现金结帐", "银行卡结帐", "会员卡结帐", "挂帐"};
const char *const kCustomers[] = {"华信科技", "东方建设", "明德教育", "远航物流", "新城地产", "市医学会", "光大律师所", "恒通贸易"};
const char *const kIdKinds[] = {"身份证", "护照", "军官证"};

// Padded to six digits, so account 42 is 9900000042. Accounts count from 0, the lowest number
// someCard() gives.
QString cardNumber(qint64 account)
{
    return QStringLiteral("9900%1").arg(account, 6, 10, QLatin1Char('0'));
}

QString roomName(int room)
{
    return QStringLiteral("会议室%1").arg(room + 1, 2, 10, QLatin1Char('0'));
}

// What the accounts' movements leave of the wanted total: 3,000,000 less 1,000,000 is 2,000,000.
// When the accounts already hold more than the total, nothing is added.
qint64 movementsHere(const Settings &s, qint64 accountMovements)
{
    return std::max<qint64>(0, s.movementsInAll - accountMovements);
}

// Every setting that shapes the rows has to be in this list. The movement count goes in as the
// difference, so the list also changes when only the accounts' own count does.
QStringList settingsTexts(const Settings &s, qint64 accountMovements)
{
    return {QStringLiteral("3"), QString::number(s.seed), QString::number(movementsHere(s, accountMovements)), QString::number(s.bills),
            QString::number(s.topUps), QString::number(s.rentals), QString::number(s.rooms), QString::number(s.accounts),
            s.end.toString(Qt::ISODate), QString::number(s.days)};
}

// One table serves both directions, toJson and fromJson, so a count added to Summary needs its
// entry here. whole() looks up "movements" by the same text.
const history_extension::Field<Summary> kFields[] = {
    {"movements", &Summary::movements},   {"bills", &Summary::bills},   {"billLines", &Summary::billLines},
    {"topUpBills", &Summary::topUpBills}, {"topUpLines", &Summary::topUpLines}, {"topUps", &Summary::topUps},
    {"rentals", &Summary::rentals},       {"openRentals", &Summary::openRentals},
};

// The movements written here are there still (the accounts' generator removes every movement).
bool whole(Transaction &t, const QJsonObject &summary)
{
    // Only the movements are counted, by their bill number prefix. A query that gives no row
    // counts as not whole.
    const auto movements = t.selectOne(QStringLiteral("SELECT COUNT(*) FROM xy_hyxf WHERE dh LIKE ?"), {kMovementPrefix + QLatin1Char('%')});
    return movements && movements->value(0).toLongLong() == history_extension::count(summary, "movements");
}

class Generator {
public:
    // The seed is mixed with a constant, so the stream differs from one started on the bare seed.
    Generator(Transaction &t, const Settings &settings, qint64 movements)
        : t_(t), settings_(settings), movements_(movements), random_(quint64(settings.seed) ^ 0x5EB0C4DA11ULL),
          first_(settings.end.addDays(-settings.days))
    {
    }

    // Begins the transaction but does not commit it; that stays with the holder of the
    // transaction. Gives the counts only when every step succeeded.
    std::optional<Summary> run()
    {
        // The tables with many rows are filled with their indexes dropped. jd_hysb has one row a
        // room and keeps its own.
        bench::IndexesAside indexes(t_, {QStringLiteral("xy_hyxf"), QStringLiteral("xy_jz"), QStringLiteral("xy_jzzd"),
                                         QStringLiteral("xy_hygl_hycz"), QStringLiteral("jd_hysjzb")});
        // The first failing step ends the chain. clear() follows begin(), so the old rows go in
        // the same transaction that brings the new ones.
        const bool ok = t_.begin() && clear() && indexes.drop() && movements() && bills() && topUps() && rentals() && indexes.restore();
        if (!ok)
            return std::nullopt;
        return summary_;
    }

private:
    // xy_hyxf is shared with the accounts' own movements, so only rows with the prefix go. The
    // other tables are emptied completely, whoever wrote their rows.
    bool clear()
    {
        return t_.execute(QStringLiteral("DELETE FROM xy_hyxf WHERE dh LIKE ?"), {kMovementPrefix + QLatin1Char('%')})
            && t_.execute(QStringLiteral("DELETE FROM xy_jzzd")) && t_.execute(QStringLiteral("DELETE FROM xy_jz"))
            && t_.execute(QStringLiteral("DELETE FROM xy_hygl_hycz")) && t_.execute(QStringLiteral("DELETE FROM jd_hysjzb"))
            && t_.execute(QStringLiteral("DELETE FROM jd_hysydb")) && t_.execute(QStringLiteral("DELETE FROM jd_hysb"));
    }

    // Any second from first_ up to just before the end. The widening to qint64 comes before the
    // multiplication, so a long period does not overflow int.
    QDateTime someTime() { return first_.addSecs(random_.below(qint64(settings_.days) * 24 * 3600)); }
    // A card, a few of them far more often than the rest (spread over the numbers).
    QString someCard() { return cardNumber((random_.skewed(settings_.accounts) * 7919) % settings_.accounts); }
    QString someName() { return kSurnames.at(random_.below(kSurnames.size())) + kGiven.at(random_.below(kGiven.size())); }
    QString someOperator() { return QStringLiteral("收银员%1").arg(1 + random_.below(9), 2, 10, QLatin1Char('0')); }
    template <typename T, size_t N>
    QString pick(T (&texts)[N]) { return QString::fromUtf8(texts[random_.below(qint64(N))]); }

    // Amounts run from 10.00 to 999.99 yuan, and zj is either the same or 5.00 higher. bcjf is one
    // for each full ten yuan: 12345 cents give 12. The running number m makes dh unique even
    // within a day.
    bool movements()
    {
        BulkInsert rows(t_, QStringLiteral("INSERT INTO xy_hyxf (hykh, dh, zj, zk, xfze, rq, czy, czd, mdmc, bcjf)"), 10);
        for (qint64 m = 0; m < movements_; ++m) {
            const qint64 paid = 1000 + random_.below(99000);
            const QDateTime at = someTime();
            if (!rows.add({someCard(), kMovementPrefix + at.toString(QStringLiteral("yyMMdd")) + QString::number(m),
                           Money::fromCents(paid + random_.below(2) * 500).toSql(), 10, Money::fromCents(paid).toSql(), at.toString(kTimeFormat),
                           someOperator(), QStringLiteral("客房中心"), onecard_history::storeName(kFirstStoreOfMovements + random_.pick({3, 2, 1})),
                           paid / 1000}))
                return false;
            ++summary_.movements;
        }
        return rows.flush();
    }

    // A bill and its lines; a tenth of the bills a card top-up, now and then a top-up line on a
    // goods bill, a few top-up bills with a second top-up line.
    bool bills()
    {
        BulkInsert heads(t_, QStringLiteral("INSERT INTO xy_jz (dh, zj, zk, zkhje, ss, czy, sj, bz, jjfs, jdsj, jbjh)"), 11);
        BulkInsert lines(t_, QStringLiteral("INSERT INTO xy_jzzd (dh, sph, xfxm, dj, sl, xmzj, xfrq, czy, rzrq, syy, jjfs, jbjh)"), 12);
        const QVariant none;
        for (qint64 b = 0; b < settings_.bills; ++b) {
            const QDateTime settled = someTime();
            // Opened 5 to 184 minutes before it was settled, so a bill may start on the day before
            // the date in its number.
            const QDateTime opened = settled.addSecs(-60 * (5 + random_.below(180)));
            const QString number = QStringLiteral("K") + settled.toString(QStringLiteral("yyMMdd")) + QStringLiteral("%1").arg(b, 7, 10, QLatin1Char('0'));
            const QString payment = pick(kPayments);
            const QString cashier = someOperator();
            const QString shift = QString::number(1 + random_.below(3));
            const bool topUp = random_.percent(10);
            const int count = topUp ? (random_.percent(2) ? 2 : 1) : 1 + int(random_.below(4));
            // Turns the first line of about one goods bill in a hundred into a top-up; the other
            // lines stay goods.
            const bool strayTopUp = !topUp && random_.percent(1);
            // Card and kind are drawn once a bill, so that both lines of a double top-up and the
            // bill's note name the same ones.
            const QString card = someCard();
            const QString item = random_.percent(70) ? kStoredValue : kCounts;
            Money total;
            int topUpLines = 0;
            for (int l = 0; l < count; ++l) {
                const bool topUpLine = topUp || (strayTopUp && l == 0);
                // Top-ups are 100 to 2,000 yuan in whole hundreds, always with quantity 1; goods
                // cost 5 to 200 yuan in steps of five, one to three of them.
                const Money price = topUpLine ? Money::fromYuan(100 * (1 + random_.below(20))) : Money::fromCents(500 * (1 + random_.below(40)));
                const qint64 quantity = topUpLine ? 1 : 1 + random_.below(3);
                total += price * quantity;
                topUpLines += topUpLine ? 1 : 0;
                const QString goods = topUpLine ? item : pick(kGoods);
                // sph holds the card number on a top-up line and a goods code otherwise. Code and
                // goods name are drawn separately, so one code appears with different names.
                if (!lines.add({number, topUpLine ? card : QStringLiteral("SP%1").arg(1 + random_.below(200), 4, 10, QLatin1Char('0')), goods,
                                price.toSql(), QString::number(quantity), (price * quantity).toSql(), opened.toString(kTimeFormat), cashier,
                                settled.toString(kTimeFormat), cashier, payment, shift}))
                    return false;
                ++summary_.billLines;
            }
            // Only a bill that is a top-up as a whole names the card in its note. A goods bill
            // with a stray top-up line gets an ordinary note or null, so such top-ups can be found
            // by their lines alone.
            QVariant note = none;
            if (topUp)
                note = (item == kStoredValue ? QStringLiteral("客房充值") : QStringLiteral("客房充次")) + card;
            else if (random_.percent(50))
                note = pick(kGoods) + QStringLiteral("中心");
            if (!heads.add({number, total.toSql(), Money().toSql(), total.toSql(), total.toSql(), cashier, opened.toString(kTimeFormat), note,
                            payment, settled.toString(kTimeFormat), shift}))
                return false;
            ++summary_.bills;
            // Counted from the lines written, so goods bills with a stray top-up line are
            // included.
            summary_.topUpBills += topUpLines > 0 ? 1 : 0;
            summary_.topUpLines += topUpLines;
        }
        return heads.flush() && lines.flush();
    }

    // Each record is consistent in itself but not with others of the same card, as the balance
    // before is drawn anew. With 50.00 before, 300.00 paid and the 1.2 rate, 360.00 is credited
    // and 410.00 results.
    bool topUps()
    {
        BulkInsert rows(t_, QStringLiteral("INSERT INTO xy_hygl_hycz (dh, hykbh, ckrxm, czkye, ccczje, zdxjbl, zdxjje, ccczhje, rq, czy, mdmc)"), 11);
        for (qint64 r = 0; r < settings_.topUps; ++r) {
            const QDateTime at = someTime();
            const Money before = Money::fromCents(random_.below(500000));
            const Money paid = Money::fromYuan(100 * (1 + random_.below(20)));
            const bool bonus = random_.percent(30);
            // Computed in whole cents; paid is in whole yuan, so the division leaves no remainder.
            const Money converted = bonus ? Money::fromCents(paid.cents() * 12 / 10) : paid;
            if (!rows.add({QStringLiteral("C") + at.toString(QStringLiteral("yyMMdd")) + QStringLiteral("%1").arg(r, 6, 10, QLatin1Char('0')),
                           someCard(), someName(), before.toSql(), paid.toSql(), bonus ? QStringLiteral("1.2") : QStringLiteral("1.0"),
                           converted.toSql(), (before + converted).toSql(), at.toString(kTimeFormat), someOperator(),
                           onecard_history::storeName(int(random_.pick({6, 5, 4, 3, 2})))}))
                return false;
            ++summary_.topUps;
        }
        return rows.flush();
    }

    // Each room's rentals one after the other, one in each equal slot of the years: a start in
    // the first half of the slot, an end within it. Settled ("1") but now and then one never
    // settled, and in every third room the last one still running, its planned end after the
    // history's end (open, "0", the room "占用").
    bool rentals()
    {
        BulkInsert rooms(t_, QStringLiteral("INSERT INTO jd_hysb (hysmc, jg, rnrs, state)"), 4);
        BulkInsert rows(t_, QStringLiteral("INSERT INTO jd_hysjzb (hysmc, khmc, zyr, lxdh, zjmc, zjhm, ksrq, jcrq, yj, dj, je, zyczy, state, bz)"), 14);
        const QVariant none;
        for (int room = 0; room < settings_.rooms; ++room) {
            // The remainder goes to the first rooms: 50,000 rentals in 30 rooms give 1,667 to the
            // first 20 and 1,666 to the others.
            const int count = settings_.rentals / settings_.rooms + (room < settings_.rentals % settings_.rooms ? 1 : 0);
            // With the defaults about 94,600 seconds, a little over 26 hours. The max avoids a
            // division by zero for a room without rentals, which still gets its row in jd_hysb.
            const qint64 slot = qint64(settings_.days) * 24 * 3600 / std::max(1, count);
            const Money price = Money::fromYuan(200 + 50 * (room % 10));
            bool occupied = false;
            for (int i = 0; i < count; ++i) {
                const bool running = i == count - 1 && room % 3 == 0;
                // A running rental ignores its slot and starts one to three hours before the
                // history's end. For the others only the offset within the slot is cut to whole
                // minutes.
                const QDateTime start = running ? settings_.end.addSecs(-3600 * (1 + random_.below(3)))
                                                : first_.addSecs(qint64(i) * slot + random_.below(slot / 2) / 60 * 60);
                // slot / 7200 is the hours in half a slot, so a start in the first half plus that
                // length stays inside the slot: a five-hour slot allows one or two hours. Ten
                // hours is the cap, one hour the least, so rentals of a room keep apart only with
                // slots of two hours or more.
                const QDateTime end = running ? settings_.end.addSecs(3600 * (1 + random_.below(4)))
                                              : start.addSecs(3600 * (1 + random_.below(std::max<qint64>(1, std::min<qint64>(10, slot / 7200)))));
                const bool open = running || random_.percent(1);
                // Exact, as lengths are whole hours. In a room at 400 yuan, three hours settle at
                // 1,200; an open rental is stored with amount zero.
                const qint64 hours = start.secsTo(end) / 3600;
                const Money deposit = Money::fromYuan(100 * random_.below(6));
                if (!rows.add({roomName(room), pick(kCustomers), someName(), QStringLiteral("13%1").arg(random_.below(1000000000), 9, 10, QLatin1Char('0')),
                               pick(kIdKinds), QStringLiteral("3201%1").arg(random_.below(100000000000000LL), 14, 10, QLatin1Char('0')),
                               start.toString(kTimeFormat), end.toString(kTimeFormat), deposit.toSql(), none,
                               open ? Money().toSql() : (price * hours).toSql(), someOperator(), open ? QStringLiteral("0") : QStringLiteral("1"),
                               random_.percent(10) ? QVariant(QStringLiteral("含茶歇")) : none}))
                    return false;
                ++summary_.rentals;
                if (open) {
                    ++summary_.openRentals;
                    // An old rental never settled is open too, but only a running one makes the
                    // room occupied.
                    occupied = occupied || running;
                }
            }
            // Written after the room's rentals, since its state is known only then.
            if (!rooms.add({roomName(room), price.toSql(), 10 + 10 * (room % 8), occupied ? QStringLiteral("占用") : QStringLiteral("空闲")}))
                return false;
        }
        return rooms.flush() && rows.flush();
    }

    Transaction &t_;
    const Settings settings_;
    const qint64 movements_;
    Random random_;
    // Start of the period, `days` days before the end; the slots of the rentals are counted from
    // it.
    const QDateTime first_;
    Summary summary_;
};

} // namespace

// Holds because someCard() maps the lowest draw, the one the skew favours, to account 0.
QString busiestCard()
{
    return cardNumber(0);
}

std::optional<Summary> ensureOn(const bench::Backend &backend, const Settings &settings, qint64 accountMovements)
{
    const qint64 movements = movementsHere(settings, accountMovements);
    const history_extension::Extension extension{
        QStringLiteral("the one-card reports' bills, top-ups, movements and meeting-room rentals"), kMarkerTable,
        settingsTexts(settings, accountMovements), QStringLiteral("xy_hyxf, xy_jz, xy_jzzd, xy_hygl_hycz, jd_hysb, jd_hysjzb"), whole,
        [&](Transaction &t) -> std::optional<QJsonObject> {
            // Without a summary the callback reports failure, so no counts are passed on for a run
            // that stopped halfway.
            const std::optional<Summary> summary = Generator(t, settings, movements).run();
            return summary ? std::optional<QJsonObject>(history_extension::toJson(*summary, kFields)) : std::nullopt;
        }};
    const std::optional<QJsonObject> summary = history_extension::ensureOn(backend, extension);
    return summary ? std::optional<Summary>(history_extension::fromJson<Summary>(*summary, kFields)) : std::nullopt;
}

} // namespace onecard_reports_history
