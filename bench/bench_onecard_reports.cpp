// The one-card reports and the meeting-room settlement report on five years of seeded front-desk
// history (shift_history.h) with its one-card accounts (onecard_history.h) and the rows these
// reports read (onecard_reports_history.h: 3,000,000 card movements, 1,000,000 cash bills with
// their lines, 200,000 top-up records, 50,000 meeting-room rentals), on SQLite and on PostgreSQL.
// A month of each list, read as its window reads it, against the bare SQL that reads the same
// rows, written here by hand and run prepared on the same connection, what the window does with
// the rows done in plain code:
// - the top-up query: the bills of the month with their top-up lines, the place rewritten, the total;
// - the chain-mode top-up records of the month;
// - the consumption query of the month with its two totals, without a card and with the busiest
//   card (the month read, then narrowed to the card);
// - the meeting-room settlement report of the month with its totals of settled and open rentals.
//
//     bench_onecard_reports [--rounds N] [--only sqlite|postgres] [--seed S] [--days D] [--rooms R] [--fresh]
//
// The month is the last whole one before the history's end, its bounds as the windows give them.
// The history and its rows are the kept ones (written into it the first time); the reports only
// read. Each list is compared with its floor's on every column it shows (bench::difference); where
// one differs it says "<backend>: THE FLOOR OF <list> DIFFERS FROM THE PROGRAM: ..." and the
// program ends with status 1. At the end one table of all (list, backend, program ms, bare ms,
// ratio, rows) in Markdown, and the plans of the reads.

#include "bench_support.h"
#include "onecard_history.h"
#include "onecard_reports_history.h"
#include "platform/dialect.h"
#include "platform/dw_store.h"
#include "platform/money.h"
#include "members/meeting_rooms/settlement_report_data.h"
#include "members/onecard/onecard_reports_data.h"
#include "platform/report_span.h"
#include "platform/transaction.h"
#include "shift_history.h"

#include <QCoreApplication>

namespace {

using bench::out;

bench::Results &results()
{
    static bench::Results measured;
    return measured;
}

// Set when a floor's rows differ from the program's: the run then fails.
bool &differed()
{
    static bool found = false;
    return found;
}

struct Period {
    QDateTime start;
    QDateTime end;
};

// The last whole month before the end: its first day at 00:00:00 to its last at `lastMoment`.
Period monthBefore(const QDateTime &end, const QTime &lastMoment)
{
    const QDate first = QDate(end.date().year(), end.date().month(), 1).addMonths(-1);
    return {QDateTime(first, QTime(0, 0)), QDateTime(first.addMonths(1).addDays(-1), lastMoment)};
}

// ============================================================================================
// The windows' lists: their own definitions and the steps their buttons run after the
// retrieval (members/onecard/onecard_reports_data.h, members/meeting_rooms/settlement_report_data.h),
// called here as the windows call them. THIS IS THE ONE PLACE the program's side is measured.
// ============================================================================================
namespace window_lists {

// The statements the bare reads are written from, the bounds to fill in.
const QString kTopUpSelect = QStringLiteral(
    "SELECT xy_jz.dh AS dh, xy_jzzd.sph AS xy_jzzd_sph, xy_jzzd.xfxm AS xy_jzzd_xfxm, xy_jz.zj AS xy_jz_zj, xy_jz.jdsj AS xy_jz_jdsj, "
    "xy_jz.jjfs AS xy_jz_jjfs, xy_jz.czy AS xy_jz_czy, xy_jz.bz AS bz FROM xy_jz JOIN xy_jzzd ON xy_jz.dh = xy_jzzd.dh "
    "WHERE xy_jz.jdsj >= %1 AND xy_jz.jdsj <= %2 AND (xy_jzzd.xfxm = '会员充值' OR xy_jzzd.xfxm = '会员充次')");
const QString kChainTopUpSelect = QStringLiteral(
    "SELECT dh, hykbh, ckrxm, czkye, ccczje, zdxjbl, zdxjje, ccczhje, rq, czy, mdmc FROM xy_hygl_hycz WHERE rq BETWEEN %1 AND %2");
const QString kConsumptionSelect =
    QStringLiteral("SELECT hykh, dh, zj, zk, xfze, rq, czy, czd, mdmc FROM xy_hyxf WHERE rq BETWEEN %1 AND %2");
const QString kRentalSelect = QStringLiteral(
    "SELECT u_id, hysmc, khmc, zyr, lxdh, zjmc, zjhm, ksrq, jcrq, yj, dj, je, zyczy, jsczy, state, bz FROM jd_hysjzb "
    "WHERE jcrq BETWEEN %1 AND %2");

const dw::Definition &dataw_bb_hycz2() { return onecard_reports::dataw_bb_hycz2(); }
const dw::Definition &d_hyczcx() { return onecard_reports::d_hyczcx(); }
const dw::Definition &dataw_hyxxxx() { return onecard_reports::dataw_hyxxxx(); }
const dw::Definition &d_hysb() { return settlement_report::d_hysb(); }

// The top-up query's "统计": the rows, the place rewritten, the total line's sum.
int topUps(dw::DataStore &list, Transaction &t, const Period &period, Money &total)
{
    list.setFilter(dw::Predicate());
    const int rows = list.retrieve(t, {period.start, period.end});
    onecard_reports::showPlaces(list);
    total = Money::fromVariant(list.sum(QStringLiteral("xy_jz_zj")));
    return rows;
}

// The chain-mode records' retrieval.
int chainTopUps(dw::DataStore &list, Transaction &t, const Period &period)
{
    list.setFilter(dw::Predicate());
    return list.retrieve(t, {period.start, period.end});
}

struct ConsumptionTotals {
    Money total;
    Money paid;
};

// The consumption query's "查询": the period, narrowed to the card when one is given, the
// footer's two sums over the rows shown.
int consumption(dw::DataStore &list, Transaction &t, const Period &period, const QString &card, ConsumptionTotals &totals)
{
    list.setFilter(dw::Predicate());
    if (list.retrieve(t, {period.start, period.end}) < 0)
        return -1;
    if (!card.isEmpty())
        onecard_reports::keepCard(list, QStringLiteral("hykh"), card);
    totals = {Money::fromVariant(list.sum(QStringLiteral("zj"))), Money::fromVariant(list.sum(QStringLiteral("xfze")))};
    return list.rowCount();
}

// The settlement report's "确定": the rentals ending in the period, the header, the totals.
int rentals(dw::DataStore &report, Transaction &t, const Period &period)
{
    const reports::Heading heading{QStringLiteral("酒店"), QString(), QString(), QDateTime::currentDateTime()};
    return settlement_report::build(t, reports::Span{period.start, period.end}, heading, report) ? report.rowCount() : -1;
}

} // namespace window_lists
// ============================================================================================

// The bare reads: the windows' selects with the bounds bound, through the driver alone.
QList<QVariantList> bare(Transaction &t, const QString &select, const Period &period, const QVariantList &more = {})
{
    bool ok = true;
    QSqlDatabase db = t.database();
    const QString sql = select.arg(QStringLiteral("?"), QStringLiteral("?"));
    QList<QVariantList> rows = bench::runBare(db, sql, QVariantList{Dialect::canonical(period.start), Dialect::canonical(period.end)} + more, ok);
    if (!ok)
        bench::sayFailure(QString(), QStringLiteral("the bare SQL"), sql);
    return rows;
}

Money bareSum(const QList<QVariantList> &rows, int column)
{
    Money total;
    for (const QVariantList &row : rows)
        total += Money::fromVariant(row.at(column));
    return total;
}

// A top-up's place (操作地) as the list shows it, by hand from its note (bz): the history's notes
// begin with a two-character word of the place ("客房充值…"), four bytes in GBK, which the list
// shows with "中心" after it; no note shows none, an empty one empty.
QVariant placeOf(const QVariant &note)
{
    if (note.isNull())
        return note;
    const QString text = note.toString();
    return text.isEmpty() ? QString() : text.left(2) + QStringLiteral("中心");
}

// The statement's plan with the period's bounds written in.
QString planOf(Transaction &t, const QString &select, const Period &period)
{
    const QString quoted = QStringLiteral("'%1'");
    return bench::planOf(t, select.arg(quoted.arg(Dialect::canonical(period.start)), quoted.arg(Dialect::canonical(period.end))));
}

void runBackend(const bench::Backend &backend, const shift_history::Options &options)
{
    const std::optional<onecard_history::Summary> cards = onecard_history::ensureWithHistoryOn(backend, options);
    if (!cards)
        return;
    onecard_reports_history::Settings settings;
    const onecard_history::Settings cardSettings = onecard_history::settingsOf(options);
    settings.seed = cardSettings.seed;
    settings.end = cardSettings.end;
    settings.days = cardSettings.days;
    settings.accounts = cardSettings.accounts;
    const std::optional<onecard_reports_history::Summary> added = onecard_reports_history::ensureOn(backend, settings, cards->movements);
    Transaction &sqlca = db::sqlca();
    if (!added) {
        sqlca.disconnect();
        return;
    }
    const QString name = backend.name;
    out() << name << ": " << cards->accounts << " accounts, " << cards->movements + added->movements << " card movements, " << added->bills
          << " cash bills with " << added->billLines << " lines (" << added->topUpLines << " top-up lines on " << added->topUpBills << " bills), "
          << added->topUps << " top-up records, " << added->rentals << " meeting-room rentals (" << added->openRentals << " open)" << Qt::endl;

    const int rounds = options.common.rounds;
    const Period month = monthBefore(settings.end, QTime(23, 59, 59));
    const Period reportMonth = monthBefore(settings.end, QTime(23, 59));
    const QString card = onecard_reports_history::busiestCard();
    using namespace window_lists;

    dw::DataStore topUpList(dataw_bb_hycz2());
    Money total;
    results().measure(name, rounds, QStringLiteral("top-up query, 1 month"), [&] { return topUps(topUpList, sqlca, month, total); },
                      [&] {
                          QList<QVariantList> rows = bare(sqlca, kTopUpSelect, month);
                          for (QVariantList &row : rows)
                              row[7] = placeOf(row.at(7));
                          bareSum(rows, 3);
                      }, bench::Covers::OneMonth);

    dw::DataStore chainList(d_hyczcx());
    results().measure(name, rounds, QStringLiteral("chain-mode top-up records, 1 month"), [&] { return chainTopUps(chainList, sqlca, month); },
                      [&] { bare(sqlca, kChainTopUpSelect, month); }, bench::Covers::OneMonth);

    dw::DataStore consumptionList(dataw_hyxxxx());
    ConsumptionTotals totals;
    const auto bareConsumption = [&](const QString &only) {
        QList<QVariantList> rows = bare(sqlca, kConsumptionSelect, month);
        if (!only.isEmpty())
            rows.removeIf([&](const QVariantList &row) { return row.at(0).toString() != only; });
        bareSum(rows, 2);
        bareSum(rows, 4);
    };
    results().measure(name, rounds, QStringLiteral("consumption query, 1 month"),
                      [&] { return consumption(consumptionList, sqlca, month, QString(), totals); }, [&] { bareConsumption(QString()); }, bench::Covers::OneMonth);
    results().measure(name, rounds, QStringLiteral("consumption query, 1 month, one card"),
                      [&] { return consumption(consumptionList, sqlca, month, card, totals); }, [&] { bareConsumption(card); }, bench::Covers::OneMonth);
    // For comparison only: the card's rows of the month read by the card alone.
    const bench::Timing byCard = bench::measureAgainstBare(
        rounds, [&] { return consumption(consumptionList, sqlca, month, card, totals); },
        [&] { bare(sqlca, kConsumptionSelect + QStringLiteral(" AND hykh = ?"), month, {card}); });
    bench::report(name, QStringLiteral("consumption query, one card, against the card's rows read by card number"), QStringLiteral("program"), byCard, bench::Covers::OneMonth);

    dw::DataStore report(d_hysb());
    results().measure(name, rounds, QStringLiteral("meeting-room settlement report, 1 month"),
                      [&] { return rentals(report, sqlca, reportMonth); },
                      [&] {
                          Money open, settled;
                          for (const QVariantList &row : bare(sqlca, kRentalSelect, reportMonth))
                              (row.at(14).toString() == QLatin1String("1") ? settled : open) += Money::fromVariant(row.at(11));
                      }, bench::Covers::OneMonth);

    // Each list the program shows against its floor's, on every column it shows; a floor that
    // differs fails the run.
    const auto check = [&](const QString &what, const dw::DataStore &list, const QString &names, const QList<QVariantList> &rows) {
        const QString difference = bench::difference(list, {bench::FloorLines{names.split(QLatin1Char(' ')), rows}});
        differed() = bench::saidDifference(name, what, difference) || differed();
    };
    topUps(topUpList, sqlca, month, total);
    QList<QVariantList> topUpRows = bare(sqlca, kTopUpSelect, month);
    for (QVariantList &row : topUpRows)
        row[7] = placeOf(row.at(7));
    check(QStringLiteral("the top-up query"), topUpList,
          QStringLiteral("dh xy_jzzd_sph xy_jzzd_xfxm xy_jz_zj xy_jz_jdsj xy_jz_jjfs xy_jz_czy bz"), topUpRows);
    chainTopUps(chainList, sqlca, month);
    check(QStringLiteral("the chain-mode top-up records"), chainList,
          QStringLiteral("dh hykbh ckrxm czkye ccczje zdxjbl zdxjje ccczhje rq czy mdmc"), bare(sqlca, kChainTopUpSelect, month));
    for (const QString &only : {QString(), card}) {
        consumption(consumptionList, sqlca, month, only, totals);
        QList<QVariantList> rows = bare(sqlca, kConsumptionSelect, month);
        if (!only.isEmpty())
            rows.removeIf([&](const QVariantList &row) { return row.at(0).toString() != only; });
        check(QStringLiteral("the consumption query") + (only.isEmpty() ? QString() : QStringLiteral(", one card")), consumptionList,
              QStringLiteral("hykh dh zj zk xfze rq czy czd mdmc"), rows);
    }
    rentals(report, sqlca, reportMonth);
    check(QStringLiteral("the meeting-room settlement report"), report,
          QStringLiteral("u_id hysmc khmc zyr lxdh zjmc zjhm ksrq jcrq yj dj je zyczy jsczy state bz"), bare(sqlca, kRentalSelect, reportMonth));

    results().plan(QStringLiteral("%1 top-up query: %2").arg(name, planOf(sqlca, kTopUpSelect, month)));
    results().plan(QStringLiteral("%1 chain-mode top-up records: %2").arg(name, planOf(sqlca, kChainTopUpSelect, month)));
    results().plan(QStringLiteral("%1 consumption query: %2").arg(name, planOf(sqlca, kConsumptionSelect, month)));
    results().plan(QStringLiteral("%1 meeting-room settlement report: %2").arg(name, planOf(sqlca, kRentalSelect, reportMonth)));
    sqlca.disconnect();
}

} // namespace

int main(int argc, char **argv)
{
    bench::Application app(argc, argv);
    shift_history::runReadingBench(app.arguments(), QStringLiteral("One-card reports and the meeting-room settlement report"),
                                   QStringLiteral("program ÷ bare SQL"), runBackend);
    results().print(QStringLiteral("list"), QStringLiteral("program ms"), 1);
    return differed() || bench::failureSaid() ? 1 : 0;
}
