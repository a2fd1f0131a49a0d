// The daily reports against their floors: the room consumption detail over the month on the
// history with its consumption lines over the cash points' items, the guest consumption summary
// over the last three registration days and the day's guest consumption over the last whole day
// before the end on the house as it stands.
#include "report_families.h"
#include "report_floor.h"

#include "platform/clock.h"
#include "platform/dialect.h"
#include "platform/dw_store.h"
#include "platform/money.h"
#include "platform/transaction.h"
#include "cash_point_history.h"
#include "vip_history.h"
#include "reports/daily/guest_consumption_data.h"
#include "reports/daily/guest_summary_data.h"
#include "reports/daily/room_consumption_data.h"

#include <QHash>
#include <QSet>
#include <array>

namespace report_floor {

namespace {

using bench::out;

// The room consumption detail, bare: the categories and the items' categories; the month's open
// and checked-out stays, the latter with their guest's deposit and paid amount and, for a guest
// owed a refund, his history rows counted and the last of them; the extras of the stays' guest
// and room pairs; the consumption lines of the stays' guests as they stand; their sign bills, the
// hand-ups and hand-downs. PostgreSQL looks the extras up stay by stay and is given the guests as
// an array; the embedded database reads the extras of the pairs and walks each sub-selected
// guest's index. The lines as roomConsumptionCheck reckons them.
Reads bareRoomConsumption(Transaction &t, const reports::Span &span)
{
    const QVariantList b = spanBinds(span);
    const bool postgres = t.dialect().backend() == Dialect::Backend::Postgres;
    const QString open = QStringLiteral("FROM 客房客人入住表 s WHERE s.入住时间 BETWEEN ? AND ?");
    const QString left = QStringLiteral("FROM 客房客人入住历史表 h WHERE h.退房时间 BETWEEN ? AND ?");
    const QString guests = QStringLiteral("SELECT s.客人编号 %1 UNION SELECT h.客人编号 %2").arg(open, left);
    const auto ofGuests = [&](const QString &column, const QString &selected) {
        return postgres ? QStringLiteral("%1 = ANY (ARRAY(%2))").arg(column, selected)
                        : QStringLiteral("%1 IN (%2)").arg(column, selected);
    };
    const QString counted = QStringLiteral("CASE WHEN g.预付款 > g.实付款 THEN (SELECT %1 FROM 客房客人入住历史表 o"
                                           " WHERE o.客人编号 = h.客人编号) END");
    const QString leftRows = QStringLiteral("SELECT h.客人编号, h.房间名称, h.姓名, h.预付款 AS f_yj, h.应付价格 AS f_fj, h.退房处理服务员,"
                                            " h.历史编号, g.预付款, g.实付款, %1, %2")
                                 .arg(counted.arg(QStringLiteral("COUNT(*)")), counted.arg(QStringLiteral("MAX(o.历史编号)")));
    // PostgreSQL looks each stay's guest up by his key: joined, the planner hashes every guest.
    const QString guestJoin = postgres ? QStringLiteral(" LEFT JOIN LATERAL (SELECT g.预付款, g.实付款 FROM 客人信息表 g"
                                                        " WHERE g.客人编号 = h.客人编号 LIMIT 1) g ON true ")
                                       : QStringLiteral(" LEFT JOIN 客人信息表 g ON g.客人编号 = h.客人编号 ");
    QList<Statement> statements{{QStringLiteral("SELECT xmlb FROM u_xmlb ORDER BY xmlb"), {}},
                                {QStringLiteral("SELECT u_id, xmlb FROM u_xfxmb WHERE xmlb IS NOT NULL"), {}}};
    if (postgres) {
        const QString extras = QStringLiteral(
            " LEFT JOIN LATERAL (SELECT SUM(a.电话费) AS dh, SUM(a.餐饮费) AS cy, SUM(a.杂费) AS za FROM 附加费用表 a"
            " WHERE a.客人编号 = %1.客人编号 AND a.房间名称 = %1.房间名称) a ON true ");
        statements << Statement{QStringLiteral("SELECT s.客人编号, s.房间名称, s.姓名, s.预付款 AS f_yj, a.* FROM 客房客人入住表 s")
                                    + extras.arg(QLatin1Char('s')) + QStringLiteral("WHERE s.入住时间 BETWEEN ? AND ?"),
                                b}
                   << Statement{leftRows + QStringLiteral(", a.* FROM 客房客人入住历史表 h") + guestJoin + extras.arg(QLatin1Char('h'))
                                    + QStringLiteral("WHERE h.退房时间 BETWEEN ? AND ?"),
                                b};
    } else {
        statements << Statement{QStringLiteral("SELECT s.客人编号, s.房间名称, s.姓名, s.预付款 AS f_yj ") + open, b}
                   << Statement{leftRows + QStringLiteral(" FROM 客房客人入住历史表 h") + guestJoin
                                    + QStringLiteral("WHERE h.退房时间 BETWEEN ? AND ?"),
                                b}
                   << Statement{QStringLiteral("SELECT a.客人编号, a.房间名称, a.电话费, a.餐饮费, a.杂费 FROM (SELECT s.客人编号, s.房间名称 %1"
                                               " UNION SELECT h.客人编号, h.房间名称 %2) x"
                                               " JOIN 附加费用表 a ON a.客人编号 = x.客人编号 AND a.房间名称 = x.房间名称")
                                    .arg(open, left),
                                b + b};
    }
    statements << Statement{QStringLiteral("SELECT krbh, fjmc, xfxmid, je FROM u_xfsyb WHERE %1").arg(ofGuests(QStringLiteral("krbh"), guests)),
                            b + b}
               << Statement{QStringLiteral("SELECT 客人编号, 房间号, 已结账 FROM 签单结账表 WHERE %1")
                                .arg(ofGuests(QStringLiteral("客人编号"), QStringLiteral("SELECT h.客人编号 ") + left)),
                            b}
               << Statement{QStringLiteral("SELECT 交缴方式, SUM(营业款) FROM 交缴接表 WHERE 交缴时间 BETWEEN ? AND ? AND 交缴方式 IN (1, 2)"
                                           " GROUP BY 交缴方式"),
                            b};
    return bareAll(t, statements);
}

// The room consumption detail's lines as the floor's reads give them: a line an open stay, then a
// line a checked-out one. Each: its room, name and deposit; its guest and room's extras (phone,
// dining); their consumption lines by the column of their item's category (the first twelve
// categories listed; any other item under 其他); the subtotal of those and, checked out, its room
// fee. A checked-out line also: its fee, who checked it out, its share of the guest's deposit
// over what he paid (split over his history rows, the last row the rest), and where a sign bill of
// the guest names the room and the fee is set, its fee and extras as credit (收街帐 too when such
// a bill is paid off). 上缴 and 下放 stay empty on the lines.
// The room consumption detail's category columns (lb_1 … lb_12; the rest under 其他).
constexpr int kCategoryColumns = 12;

Checked roomConsumptionCheck(const dw::DataStore &, const Reads &reads)
{
    const bool extrasApart = reads.reads.size() == 8;  // the embedded database's own read of the extras
    const int openAt = 2, leftAt = 3, extrasAt = 4, linesAt = extrasApart ? 5 : 4, billsAt = linesAt + 1;
    QHash<QString, int> columnOf;  // category: its column, 1 … 12
    const QList<QVariantList> &categories = reads.reads.value(0).rows;
    for (int n = 1; n <= kCategoryColumns && n <= categories.size(); ++n)
        columnOf.insert(categories.at(n - 1).at(0).toString(), n);
    QHash<qint64, int> columnOfItem;
    for (const QVariantList &row : reads.reads.value(1).rows) {
        if (const int n = columnOf.value(row.at(1).toString()))
            columnOfItem.insert(row.at(0).toLongLong(), n);
    }
    using Key = std::pair<QString, QString>;  // guest, room
    struct Consumed {
        std::array<Money, kCategoryColumns + 1> byColumn{};  // 0: 其他
        Money phone, dining, extras;
    };
    QHash<Key, Consumed> consumed;
    for (const QVariantList &row : reads.reads.value(linesAt).rows) {
        const int n = row.at(2).isNull() ? 0 : columnOfItem.value(row.at(2).toLongLong());
        consumed[Key{row.at(0).toString(), row.at(1).toString()}].byColumn[n] += Money::fromVariant(row.at(3));
    }
    const auto addExtras = [](Consumed &c, const QVariant &phone, const QVariant &dining, const QVariant &sundry) {
        c.phone += Money::fromVariant(phone);
        c.dining += Money::fromVariant(dining);
        c.extras += Money::fromVariant(phone) + Money::fromVariant(dining) + Money::fromVariant(sundry);
    };
    if (extrasApart) {
        for (const QVariantList &row : reads.reads.value(extrasAt).rows)
            addExtras(consumed[Key{row.at(0).toString(), row.at(1).toString()}], row.at(2), row.at(3), row.at(4));
    }
    struct Signed {
        bool named = false, settled = false;
    };
    QHash<Key, Signed> signedRooms;
    for (const QVariantList &bill : reads.reads.value(billsAt).rows) {
        for (const QString &room : bill.at(1).toString().split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            Signed &s = signedRooms[Key{bill.at(0).toString(), room}];
            s.named = true;
            s.settled = s.settled || bill.at(2).toLongLong() == 1;
        }
    }
    Read mapped;
    mapped.names = QStringLiteral("fh krxm yj fj dhf cyf qt tyj gz sj xf sgz tfr compute_1").split(QLatin1Char(' '));
    for (int n = 1; n <= kCategoryColumns; ++n)
        mapped.names << QStringLiteral("lb_%1").arg(n);
    // A stay's line: guest, room, name and deposit its first four values; its extras from
    // `extrasFrom` when read with it; `due` its room fee, checked out.
    const auto lineOf = [&](const QVariantList &stay, qsizetype extrasFrom, const std::optional<Money> &due) {
        Consumed c = consumed.value(Key{stay.at(0).toString(), stay.at(1).toString()});
        if (!extrasApart)
            addExtras(c, stay.at(extrasFrom), stay.at(extrasFrom + 1), stay.at(extrasFrom + 2));
        Money subtotal = c.phone + c.dining + due.value_or(Money());
        for (const Money &amount : c.byColumn)
            subtotal += amount;
        QVariantList line{stay.at(1), stay.at(2), stay.at(3), QVariant(), moneyValue(c.phone), moneyValue(c.dining),
                          moneyValue(c.byColumn[0]), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
                          moneyValue(subtotal)};
        for (int n = 1; n <= kCategoryColumns; ++n)
            line << moneyValue(c.byColumn[n]);
        return std::pair{line, c};
    };
    for (const QVariantList &stay : reads.reads.value(openAt).rows)
        mapped.rows << lineOf(stay, 4, std::nullopt).first;
    enum { fj = 3, tyj = 7, gz = 8, sgz = 11, tfr = 12 };
    for (const QVariantList &stay : reads.reads.value(leftAt).rows) {
        const std::optional<Money> due = stay.at(4).isNull() ? std::nullopt : std::optional(Money::fromVariant(stay.at(4)));
        auto [line, c] = lineOf(stay, 11, due);
        line[fj] = due ? moneyValue(*due) : QVariant();
        line[tfr] = stay.at(5);
        const Money deposit = Money::fromVariant(stay.at(7)), paid = Money::fromVariant(stay.at(8));
        const qint64 rows = stay.at(9).toLongLong();
        Money refund;
        if (!stay.at(7).isNull() && !stay.at(8).isNull() && deposit > paid && rows > 0) {
            const QList<Money> shares = (deposit - paid).split(int(rows));
            refund = stay.at(6).toLongLong() == stay.at(10).toLongLong() ? shares.last() : shares.first();
        }
        line[tyj] = moneyValue(refund);
        const Signed s = signedRooms.value(Key{stay.at(0).toString(), stay.at(1).toString()});
        if (s.named && due) {
            line[gz] = moneyValue(*due + c.extras);
            if (s.settled)
                line[sgz] = line[gz];
        }
        mapped.rows << line;
    }
    return mapped;
}

// The daily room consumption detail on the history with its consumption lines over the cash
// points' items (vip_history.h, cash_point_history.h: found in the kept history, made there
// only when missing, as bench_cash_point_reports makes them).
void measureDailyRoomConsumption(const bench::Backend &backend, const shift_history::Options &options, int rounds,
                                 const reports::Span &month)
{
    if (!QStringLiteral("room consumption detail, 1 month").contains(reportFilter()))
        return;
    vip_history::Settings lineSettings;
    lineSettings.seed = options.settings.seed;
    cash_point_history::Settings settings;
    settings.seed = options.settings.seed;
    settings.end = options.settings.end;
    settings.days = options.settings.size.days;
    if (!vip_history::ensureOn(backend, lineSettings) || !cash_point_history::ensureOn(backend, settings))
        return;
    Transaction &sqlca = db::sqlca();
    // The kept history has no category list (u_xmlb) and the items' categories are the 20 cash
    // points: 13 of them are listed for the measurement, in a transaction rolled back after it,
    // so that 12 columns and "其他" are filled and nothing stays in the history.
    const bool listed = sqlca.begin()
                        && sqlca.execute(QStringLiteral("INSERT INTO u_xmlb (xmlb) SELECT xmlb FROM (SELECT DISTINCT xmlb"
                                                        " FROM u_xfxmb WHERE xmlb IS NOT NULL ORDER BY xmlb LIMIT 13) c"));
    if (!listed) {
        bench::sayFailure(backend.name, QStringLiteral("room consumption detail, 1 month"),
                          QStringLiteral("no categories listed: ") + sqlca.sqlerrtext);
        anyFailed() = true;
    }
    dw::DataStore store(room_consumption::d_xfmx());
    measureReport(backend.name, rounds, QStringLiteral("room consumption detail, 1 month"), store,
                  [&] { return room_consumption::build(sqlca, month, QStringLiteral("酒店"), store); },
                  [&] { return bareRoomConsumption(sqlca, month); }, bench::Covers::OneMonth, roomConsumptionCheck);
    if (!sqlca.rollback()) {
        bench::sayFailure(backend.name, QStringLiteral("room consumption detail, 1 month"),
                          QStringLiteral("the listed categories were not rolled back: ") + sqlca.sqlerrtext);
        anyFailed() = true;
    }
}

// The guest consumption summary, bare: the accounts registered in the span, then their history
// rows, their charges summed per guest and their open stays, each joined to the accounts.
Reads bareGuestSummary(Transaction &t, const reports::Span &days)
{
    const QString chosen = QStringLiteral("g.离开 <> 3 AND g.登记时间 BETWEEN ? AND ?");
    const QString guests = QStringLiteral("SELECT g.客人编号, g.姓名, g.性别, g.登记时间, g.离开时间, g.离开 FROM 客人信息表 g "
                                          "WHERE %1 ORDER BY g.客人编号")
                               .arg(chosen);
    const QString history = QStringLiteral("SELECT h.客人编号, h.房间名称, h.应付价格 FROM 客人信息表 g "
                                           "JOIN 客房客人入住历史表 h ON h.客人编号 = g.客人编号 WHERE %1 ORDER BY h.历史编号")
                                .arg(chosen);
    const QString extras = QStringLiteral("SELECT f.客人编号, SUM(f.电话费) AS f_dhf, SUM(f.餐饮费) AS f_cyf, SUM(f.杂费) AS f_cf FROM 客人信息表 g "
                                          "JOIN 附加费用表 f ON f.客人编号 = g.客人编号 WHERE %1 GROUP BY f.客人编号")
                               .arg(chosen);
    const QString open = QStringLiteral("SELECT s.客人编号, s.房间名称, s.预住天数, s.预定价格, s.入住时间, s.记价方式 FROM 客人信息表 g "
                                        "JOIN 客房客人入住表 s ON s.客人编号 = g.客人编号 WHERE %1 ORDER BY s.序号")
                             .arg(chosen);
    const QVariantList binds = spanBinds(days);
    return bareAll(t, {{guests, binds}, {history, binds}, {extras, binds}, {open, binds}});
}

// The guest consumption summary's lines as the floor's reads give them, the open stays' room fees
// so far at `now` (roomFeeSoFar): a line a guest listed, his rooms
// (the open stays', then the history's, each in its order), his history's room fees and the open
// stays' (empty when one has none), his extras.
Read guestSummaryLines(const Reads &reads, const QDateTime &now)
{
    struct Line {
        QStringList openRooms, historyRooms;
        Money historyFee;
        std::optional<Money> openFees = Money();
        QVariantList extras{moneyValue(Money()), moneyValue(Money()), moneyValue(Money())};
    };
    QHash<QString, Line> lines;
    for (const QVariantList &row : reads.reads.value(1).rows) {
        Line &line = lines[row.at(0).toString()];
        line.historyRooms << row.at(1).toString();
        line.historyFee += Money::fromVariant(row.at(2));
    }
    for (const QVariantList &row : reads.reads.value(2).rows)
        lines[row.at(0).toString()].extras = row.mid(1, 3);
    for (const QVariantList &row : reads.reads.value(3).rows) {
        Line &line = lines[row.at(0).toString()];
        line.openRooms << row.at(1).toString();
        const std::optional<Money> fee = roomFeeSoFar(row, 2, now);
        if (line.openFees && fee)
            *line.openFees += *fee;
        else
            line.openFees.reset();
    }
    Read mapped;
    mapped.names = QStringLiteral("krbh fjmc kff dhf cyf cf").split(QLatin1Char(' '));
    for (const QVariantList &guest : reads.reads.value(0).rows) {
        const Line line = lines.value(guest.at(0).toString());
        mapped.rows << QVariantList{guest.at(0).toString(), (line.openRooms + line.historyRooms).join(QLatin1Char(';')),
                                    line.openFees ? moneyValue(line.historyFee + *line.openFees) : QVariant()}
                           + line.extras;
    }
    return mapped;
}

// The daily guest consumption summary over the last three registration days before the end.
void measureDailyGuestSummary(const QString &name, int rounds, const QDateTime &end)
{
    Transaction &sqlca = db::sqlca();
    const QDate first = end.date().addDays(-3);
    const QDate last = end.date().addDays(-1);
    const guest_summary::Choice choice{.registered = std::pair{first, last}, .name = std::nullopt};
    dw::DataStore guests(guest_summary::dw_search_payoff1());
    dw::DataStore store(guest_summary::dw_search_payoff5());
    // The open stays' fees run on with the server's clock: each guest's is taken as it stands at
    // the start of the measurement or at the check, the last build lying between.
    const QDateTime before = f_getdate();
    measureReport(name, rounds, QStringLiteral("guest consumption summary, 3 registration days"), store,
                  [&] { return guest_summary::build(sqlca, choice, guests, store); },
                  [&] { return bareGuestSummary(sqlca, reports::Span::ofDays(first, last)); }, bench::Covers::Other,
                  [&](const dw::DataStore &shown, const Reads &reads) {
                      const Read lines = atEitherTime(shown, QStringLiteral("kff"), [&](const QDateTime &now) {
                          return guestSummaryLines(reads, now);
                      }, before);
                      QStringList differences;
                      for (const QString &differs : sameLines(guests, {reads.reads.value(0)}))
                          differences << QStringLiteral("the guests listed: ") + differs;
                      return Checked{differences, lines};
                  });
}

// The day's guest consumption, bare: the open stays and the day's check-outs (their rooms also
// marked "*", as the report shows them), each with its guest's deposits; the history rows of their guests counted by room (the open stays count from
// their own rows); the day's telephone, dining and sundry lines and added deposits by kind, guest
// and room in one read, of which the guests and rooms listed are kept in code (the report shows
// no others: filtering them in SQL costs each line two look-ups); the other charges of the open
// stays.
Reads bareDayGuestConsumption(Transaction &t, const reports::Span &day)
{
    const QString open = QStringLiteral(
        "SELECT s.客人编号 AS krbh, s.房间名称 AS fjh, s.姓名 AS xm, s.预住天数, s.预定价格, s.入住时间, s.记价方式, g.csyfk, g.预付款, "
        "g.客人编号 AS known FROM 客房客人入住表 s LEFT JOIN 客人信息表 g ON g.客人编号 = s.客人编号 "
        "ORDER BY s.入住时间, s.客人编号, s.房间名称");
    const QString left = QStringLiteral(
        "SELECT h.客人编号 AS krbh, h.房间名称, h.姓名 AS xm, h.预住天数, h.预定价格, h.应付价格, h.记价方式, g.csyfk, g.预付款, "
        "g.客人编号 AS known "
        "FROM 客房客人入住历史表 h LEFT JOIN 客人信息表 g ON g.客人编号 = h.客人编号 "
        "WHERE h.退房时间 BETWEEN ? AND ? ORDER BY h.退房时间, h.客人编号, h.房间名称");
    const QString counts = QStringLiteral(
        "SELECT h.客人编号, h.房间名称, COUNT(*) FROM 客房客人入住历史表 h WHERE h.客人编号 IN "
        "(SELECT 客人编号 FROM 客房客人入住表 UNION SELECT 客人编号 FROM 客房客人入住历史表 WHERE 退房时间 BETWEEN ? AND ?) "
        "GROUP BY h.客人编号, h.房间名称");
    const QString lines = QStringLiteral(
        "SELECT x.krbh, x.fjh, SUM(x.je) AS f_zf, 0 AS f_dhf, 0 AS f_cyf, 0 AS f_yjyj FROM 杂费详单表 x "
        "WHERE x.rq BETWEEN ? AND ? GROUP BY x.krbh, x.fjh "
        "UNION ALL SELECT x.krbh, x.fjh, 0, SUM(x.je), 0, 0 FROM u_dhfqd x WHERE x.rq BETWEEN ? AND ? GROUP BY x.krbh, x.fjh "
        "UNION ALL SELECT x.krbh, x.fjh, 0, 0, SUM(x.je), 0 FROM u_cyfqd x WHERE x.rq BETWEEN ? AND ? GROUP BY x.krbh, x.fjh "
        "UNION ALL SELECT x.krbh, x.fjh, 0, 0, 0, SUM(x.je) FROM jd_yjb x WHERE x.rq BETWEEN ? AND ? AND x.sm = ? "
        "GROUP BY x.krbh, x.fjh");
    const QString extras = QStringLiteral(
        "SELECT s.客人编号, s.房间名称, SUM(a.电话费), SUM(a.餐饮费), SUM(a.杂费), SUM(a.yjdhf), SUM(a.yjcyf), SUM(a.yjzf) "
        "FROM (SELECT DISTINCT 客人编号, 房间名称 FROM 客房客人入住表) s "
        "JOIN 附加费用表 a ON a.客人编号 = s.客人编号 AND a.房间名称 = s.房间名称 GROUP BY s.客人编号, s.房间名称");
    const QVariantList binds = spanBinds(day);
    Reads reads = bareAll(t, {{open, {}},
                              {left, binds},
                              {counts, binds},
                              {lines, binds + binds + binds + binds + QVariantList{QStringLiteral("补加押金")}},
                              {extras, {}}});
    if (reads.failed)
        return reads;
    QSet<std::pair<QString, QString>> listed;
    for (int stays = 0; stays < 2; ++stays) {
        for (const QVariantList &row : std::as_const(reads.reads[stays].rows))
            listed.insert({row.at(0).toString(), row.at(1).toString()});
    }
    QList<QVariantList> &dayLines = reads.reads[3].rows;
    dayLines.removeIf([&](const QVariantList &row) { return !listed.contains({row.at(0).toString(), row.at(1).toString()}); });
    return reads;
}

// The day's guest consumption's lines as the floor's reads give them, the open stays' room fees so
// far at `now` (roomFeeSoFar): a line an open stay, then one a
// check-out (its room marked "*"), each in its read's order. A guest's deposits (initial and
// whole) are split over his stays (open ones and history rows) in cents, the rest on the last,
// the share of each of his lines in turn (0 for a guest without an account); the day's added
// deposits of a guest and room likewise over the pair's stays; the day's sundry, telephone and
// dining lines of the pair stand on its first line. The day's room price is the booked price over
// the planned days to one decimal place for a stay by the day (none below a day), else 0 open and the amount due
// checked out; the room fees the fee so far, or the amount due; the balance of an open stay its
// deposit less its fees and the pair's extras charged, plus those paid of them (0 checked out).
Read dayGuestConsumptionLines(const Reads &reads, const QDateTime &now)
{
    using Key = std::pair<QString, QString>;  // guest, room
    struct Pair {
        qint64 stays = 0;
        int shown = 0;
        std::array<Money, 4> lines{};  // zf, dhf, cyf, yjyj
        Money charged, paid;
    };
    QHash<QString, std::pair<qint64, int>> guests;  // stays, lines shown
    QHash<Key, Pair> pairs;
    const QList<QVariantList> &open = reads.reads.value(0).rows, &left = reads.reads.value(1).rows;
    for (const QVariantList &stay : open) {
        ++guests[stay.at(0).toString()].first;
        ++pairs[Key{stay.at(0).toString(), stay.at(1).toString()}].stays;
    }
    for (const QVariantList &row : reads.reads.value(2).rows) {
        guests[row.at(0).toString()].first += row.at(2).toLongLong();
        pairs[Key{row.at(0).toString(), row.at(1).toString()}].stays += row.at(2).toLongLong();
    }
    for (const QVariantList &row : reads.reads.value(3).rows) {
        Pair &pair = pairs[Key{row.at(0).toString(), row.at(1).toString()}];
        for (int c = 0; c < 4; ++c)
            pair.lines[c] += Money::fromVariant(row.at(2 + c));
    }
    for (const QVariantList &row : reads.reads.value(4).rows) {
        Pair &pair = pairs[Key{row.at(0).toString(), row.at(1).toString()}];
        pair.charged = Money::fromVariant(row.at(2)) + Money::fromVariant(row.at(3)) + Money::fromVariant(row.at(4));
        pair.paid = Money::fromVariant(row.at(5)) + Money::fromVariant(row.at(6)) + Money::fromVariant(row.at(7));
    }
    const auto shareOf = [](const QVariant &amount, qint64 count, int taken) -> std::optional<Money> {
        if (amount.isNull() || count < 1)
            return std::nullopt;
        const QList<Money> shares = Money::fromVariant(amount).split(int(count));
        return shares.value(std::min<qsizetype>(taken, shares.size() - 1));
    };
    const auto cell = [](const std::optional<Money> &m) { return m ? moneyValue(*m) : QVariant(); };
    Read mapped;
    mapped.names = QStringLiteral("fjh krbh xm yyj ff dhf cyf zf yjyj zff zyj ye").split(QLatin1Char(' '));
    const auto line = [&](const QVariantList &stay, bool isOpen) {
        std::pair<qint64, int> &guest = guests[stay.at(0).toString()];
        Pair &pair = pairs[Key{stay.at(0).toString(), stay.at(1).toString()}];
        const bool known = !stay.at(9).isNull();
        const std::optional<Money> yyj = known ? shareOf(stay.at(7), guest.first, guest.second) : Money();
        const std::optional<Money> zyj = known ? shareOf(stay.at(8), guest.first, guest.second) : Money();
        const std::optional<Money> yjyj = shareOf(moneyValue(pair.lines[3]), std::max<qint64>(1, pair.stays), pair.shown);
        const bool first = pair.shown == 0;
        ++guest.second;
        ++pair.shown;
        const qint64 days = stay.at(3).toLongLong();
        const std::optional<Money> dayPrice = days < 1 || stay.at(4).isNull()
                                                  ? std::nullopt
                                                  : std::optional(Money::fromVariant(stay.at(4)).times(1, 10 * days) * 10);
        const bool byDay = !stay.at(6).isNull() && stay.at(6).toString() == kByTheDay;
        std::optional<Money> ff, zff, ye;
        if (isOpen) {
            zff = roomFeeSoFar(stay, 3, now);
            ff = byDay ? dayPrice : Money();
            if (zyj && zff)
                ye = *zyj - *zff - pair.charged + pair.paid;
        } else {
            zff = stay.at(5).isNull() ? std::nullopt : std::optional(Money::fromVariant(stay.at(5)));
            ff = byDay ? dayPrice : zff;
            ye = Money();
        }
        const auto charged = [&](int c) { return moneyValue(first ? pair.lines[c] : Money()); };
        mapped.rows << QVariantList{stay.at(1).toString() + (isOpen ? QString() : QStringLiteral("*")), stay.at(0), stay.at(2),
                                    cell(yyj), cell(ff), charged(1), charged(2), charged(0), cell(yjyj), cell(zff), cell(zyj),
                                    cell(ye)};
    };
    for (const QVariantList &stay : open)
        line(stay, true);
    for (const QVariantList &stay : left)
        line(stay, false);
    return mapped;
}

} // namespace

void measureDailyReports(const ReportRun &run)
{
    Transaction &sqlca = db::sqlca();
    const QString name = run.backend.name;
    const int rounds = run.rounds;
    const reports::Heading &heading = run.heading;
    measureDailyRoomConsumption(run.backend, run.options, rounds, run.month);
    measureDailyGuestSummary(name, rounds, run.end);
    {
        const reports::Span day = dayBefore(run.end);
        dw::DataStore store(guest_consumption::d_rxf());
        // The open stays' fees run on with the server's clock: each line's is taken as it stands
        // at the start of the measurement or at the check, the last build lying between.
        const QDateTime before = f_getdate();
        measureReport(name, rounds, QStringLiteral("day's guest consumption, 1 day"), store,
                      [&] { return guest_consumption::build(sqlca, day, heading, store); },
                      [&] { return bareDayGuestConsumption(sqlca, day); }, bench::Covers::Other,
                      [&](const dw::DataStore &shown, const Reads &reads) {
                          return Checked{atEitherTime(shown, QStringLiteral("zff"), [&](const QDateTime &now) {
                              return dayGuestConsumptionLines(reads, now);
                          }, before)};
                      });
    }
}

} // namespace report_floor
