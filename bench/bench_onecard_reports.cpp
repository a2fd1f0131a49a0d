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
// read. At the end one table of all (list, backend, program ms, bare ms, ratio, rows) in Markdown,
// and the plans of the reads.

#include "bench_support.h"
#include "onecard_history.h"
#include "onecard_reports_history.h"
#include "platform/dialect.h"
#include "platform/dw_store.h"
#include "platform/money.h"
#include "platform/text.h"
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

// The place of a top-up as the top-up query shows it: the first four GBK bytes and "中心".
QVariant shownPlace(const QVariant &note)
{
    return note.isNull() ? note : QVariant(text::leftGbkBytes(note.toString(), 4) + QStringLiteral("中心"));
}

// ============================================================================================
// The windows' lists. Until the windows land, each list is read here through dw::DataStore with
// the select its window uses, and what the window does after the retrieval is done on the store.
// THIS IS THE ONE PLACE: once a window's data function exists, its body here becomes the call of
// that function (w_bb_hyczcx, w_bb_hyczcx_ls, w_hyxxxx in members/onecard; w_search_hyscx in
// members/meeting_rooms), and the definitions below give way to the windows' own.
// ============================================================================================
namespace window_lists {

using dw::Column;
using dw::Type;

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

// A list of `columns` (text unless typed otherwise) read by `select` with its two bounds.
dw::Definition listOf(const char *name, const QString &select, const char *first, const char *second,
                      std::initializer_list<std::pair<const char *, Type>> columns)
{
    dw::Definition def{QLatin1String(name)};
    def.select(select.arg(QLatin1Char(':') + QLatin1String(first), QLatin1Char(':') + QLatin1String(second)),
               {QLatin1String(first), QLatin1String(second)});
    for (const auto &[column, type] : columns)
        def.column(Column(QLatin1String(column), type));
    return def;
}

constexpr Type kText = Type::String;

const dw::Definition &dataw_bb_hycz2()
{
    static const dw::Definition d = listOf("dataw_bb_hycz2", kTopUpSelect, "ld_begintime", "ld_endtime",
                                           {{"dh", kText}, {"xy_jzzd_sph", kText}, {"xy_jzzd_xfxm", kText}, {"xy_jz_zj", Type::Decimal},
                                            {"xy_jz_jdsj", Type::DateTime}, {"xy_jz_jjfs", kText}, {"xy_jz_czy", kText}, {"bz", kText}});
    return d;
}

const dw::Definition &d_hyczcx()
{
    static const dw::Definition d = listOf("d_hyczcx", kChainTopUpSelect, "a_rq1", "a_rq2",
                                           {{"dh", kText}, {"hykbh", kText}, {"ckrxm", kText}, {"czkye", Type::Decimal},
                                            {"ccczje", Type::Decimal}, {"zdxjbl", kText}, {"zdxjje", Type::Decimal}, {"ccczhje", Type::Decimal},
                                            {"rq", Type::DateTime}, {"czy", kText}, {"mdmc", kText}});
    return d;
}

const dw::Definition &dataw_hyxxxx()
{
    static const dw::Definition d = listOf("dataw_hyxxxx", kConsumptionSelect, "day1", "day2",
                                           {{"hykh", kText}, {"dh", kText}, {"zj", Type::Decimal}, {"zk", Type::Long}, {"xfze", Type::Decimal},
                                            {"rq", Type::DateTime}, {"czy", kText}, {"czd", kText}, {"mdmc", kText}});
    return d;
}

const dw::Definition &d_hysb()
{
    static const dw::Definition d = listOf("d_hysb", kRentalSelect, "a_rq1", "a_rq2",
                                           {{"u_id", Type::Long}, {"hysmc", kText}, {"khmc", kText}, {"zyr", kText}, {"lxdh", kText},
                                            {"zjmc", kText}, {"zjhm", kText}, {"ksrq", Type::DateTime}, {"jcrq", Type::DateTime},
                                            {"yj", Type::Decimal}, {"dj", Type::Decimal}, {"je", Type::Decimal}, {"zyczy", kText},
                                            {"jsczy", kText}, {"state", kText}, {"bz", kText}});
    return d;
}

// The top-up query's retrieval: the rows, the place rewritten, the total line's sum.
int topUps(dw::DataStore &list, Transaction &t, const Period &period, Money &total)
{
    list.setFilter(dw::Predicate());
    const int rows = list.retrieve(t, {period.start, period.end});
    for (int row = 1; row <= list.rowCount(); ++row)
        list.setItem(row, QStringLiteral("bz"), shownPlace(list.item(row, QStringLiteral("bz"))));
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

// The consumption query's "查询": the period, narrowed to the card when one is given (the
// condition cleared again, the rows staying narrowed), the footer's two sums over the rows shown.
int consumption(dw::DataStore &list, Transaction &t, const Period &period, const QString &card, ConsumptionTotals &totals)
{
    list.setFilter(dw::Predicate());
    if (list.retrieve(t, {period.start, period.end}) < 0)
        return -1;
    if (!card.isEmpty()) {
        list.setFilter(dw::where(QStringLiteral("hykh"), dw::Op::Eq, card));
        list.filter();
        list.setFilter(dw::Predicate());
    }
    totals = {Money::fromVariant(list.sum(QStringLiteral("zj"))), Money::fromVariant(list.sum(QStringLiteral("xfze")))};
    return list.rowCount();
}

struct RentalTotals {
    Money open;
    Money settled;
};

// The settlement report's "确定": the rentals ending in the period, the totals by state.
int rentals(dw::DataStore &report, Transaction &t, const Period &period, RentalTotals &totals)
{
    const int rows = report.retrieve(t, {period.start, period.end});
    totals = {};
    for (int row = 1; row <= report.rowCount(); ++row) {
        const Money amount = report.itemMoney(row, QStringLiteral("je"));
        (report.itemString(row, QStringLiteral("state")) == QLatin1String("1") ? totals.settled : totals.open) += amount;
    }
    return rows;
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
        out() << "bare SQL failed: " << sql << Qt::endl;
    return rows;
}

Money bareSum(const QList<QVariantList> &rows, int column)
{
    Money total;
    for (const QVariantList &row : rows)
        total += Money::fromVariant(row.at(column));
    return total;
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
                              row[7] = shownPlace(row.at(7));
                          bareSum(rows, 3);
                      });

    dw::DataStore chainList(d_hyczcx());
    results().measure(name, rounds, QStringLiteral("chain-mode top-up records, 1 month"), [&] { return chainTopUps(chainList, sqlca, month); },
                      [&] { bare(sqlca, kChainTopUpSelect, month); });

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
                      [&] { return consumption(consumptionList, sqlca, month, QString(), totals); }, [&] { bareConsumption(QString()); });
    results().measure(name, rounds, QStringLiteral("consumption query, 1 month, one card"),
                      [&] { return consumption(consumptionList, sqlca, month, card, totals); }, [&] { bareConsumption(card); });
    // For comparison only: the card's rows of the month read by the card alone.
    const bench::Timing byCard = bench::measureAgainstBare(
        rounds, [&] { return consumption(consumptionList, sqlca, month, card, totals); },
        [&] { bare(sqlca, kConsumptionSelect + QStringLiteral(" AND hykh = ?"), month, {card}); });
    bench::report(name, QStringLiteral("consumption query, one card, against the card's rows read by card number"), QStringLiteral("program"), byCard);

    dw::DataStore report(d_hysb());
    RentalTotals rentalTotals;
    results().measure(name, rounds, QStringLiteral("meeting-room settlement report, 1 month"),
                      [&] { return rentals(report, sqlca, reportMonth, rentalTotals); },
                      [&] {
                          Money open, settled;
                          for (const QVariantList &row : bare(sqlca, kRentalSelect, reportMonth))
                              (row.at(14).toString() == QLatin1String("1") ? settled : open) += Money::fromVariant(row.at(11));
                      });

    results().plan(QStringLiteral("%1 top-up query: %2").arg(name, planOf(sqlca, kTopUpSelect, month)));
    results().plan(QStringLiteral("%1 chain-mode top-up records: %2").arg(name, planOf(sqlca, kChainTopUpSelect, month)));
    results().plan(QStringLiteral("%1 consumption query: %2").arg(name, planOf(sqlca, kConsumptionSelect, month)));
    results().plan(QStringLiteral("%1 meeting-room settlement report: %2").arg(name, planOf(sqlca, kRentalSelect, reportMonth)));
    sqlca.disconnect();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    shift_history::runReadingBench(app.arguments(), QStringLiteral("One-card reports and the meeting-room settlement report"),
                                   QStringLiteral("program ÷ bare SQL"), runBackend);
    results().print(QStringLiteral("list"), QStringLiteral("program ms"), 1);
    return 0;
}
