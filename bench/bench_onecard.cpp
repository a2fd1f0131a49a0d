// The one-card accounts on five years of seeded front-desk history (shift_history.h) with their
// levels, goods and card movements (onecard_history.h: 20,000 accounts, 10 levels, 1,000,000
// movements of 5 stores; the VIP customers' cards too where vip_history.h is kept), on SQLite
// and on PostgreSQL, each against the bare SQL that reads the same rows, written here by hand
// and run prepared on the same connection, the rows merged in plain code:
// - opening the one-card manager: the levels, the level pass with nothing to change, the list
//   with the goods names and the figures of the busiest store; and each of these alone;
// - opening the account query: the list with the goods names and the store figures, read by its
//   steps and by the window itself (built and opened offscreen).
//
//     bench_onecard [--rounds N] [--only sqlite|postgres] [--seed S] [--days D] [--rooms R] [--fresh]
//
// The history and its one-card accounts are the kept ones (shift_history.h and onecard_history.h
// say where; the accounts are written into the kept history the first time). Before measuring,
// one level pass brings every account to the level its points earn (the kept accounts are there
// already; cards of other extensions may not be), so that the measured passes change nothing. At
// the end one table of all (operation, backend, program ms, bare ms, ratio, rows) in Markdown, and
// the plans of the reads.

#include "bench_support.h"
#include "hotel/session.h"
#include "members/onecard/names.h"
#include "members/onecard/onecard_list_data.h"
#include "members/onecard/w_yktcx.h"
#include "members/onecard/w_yktgl.h"
#include "onecard_history.h"
#include "platform/dialect.h"
#include "platform/dw_control.h"
#include "platform/dw_store.h"
#include "platform/money.h"
#include "platform/transaction.h"
#include "platform/ui_font.h"
#include "shift_history.h"

#include <QApplication>
#include <QHash>

namespace {

using bench::out;

bench::Results &results()
{
    static bench::Results measured;
    return measured;
}

QList<QVariantList> bare(Transaction &t, const QString &sql, const QVariantList &binds = {})
{
    bool ok = true;
    QSqlDatabase db = t.database();
    QList<QVariantList> rows = bench::runBare(db, sql, binds, ok);
    if (!ok)
        bench::sayFailure(QString(), QStringLiteral("the bare SQL"), sql);
    return rows;
}

// The bare reads, one statement each.
const QString kAccounts = QStringLiteral("SELECT hybh, hyxm, hyklx, dqzt, dqjf, czje, cs, sbbm, xfje, xfcs, bdjf, bdxf, bdcs, hydj, hyxb, csrq, "
                                         "lxdh, bz FROM xy_hygl ORDER BY hybh");
const QString kLevelColumns = QStringLiteral("SELECT hydj, csjf FROM xy_hysz");
const QString kLevelPassAccounts = QStringLiteral("SELECT hybh, dqjf, hydj FROM xy_hygl");
const QString kGoods = QStringLiteral("SELECT xmbm, xmmc FROM xy_splb_spxmsz");
const QString kFigures = QStringLiteral("SELECT hykh, SUM(bcjf), SUM(xfze), COUNT(*) FROM xy_hyxf WHERE mdmc = ? GROUP BY hykh");
const QString kLevels = QStringLiteral("SELECT hydjbh, hydj, csjf, dzbl FROM xy_hysz");

// The levels as thresholds: name and whole points, a text that is no whole number none.
struct Threshold {
    QString name;
    qint64 points = 0;
    bool whole = false;
};
QList<Threshold> thresholds(const QList<QVariantList> &levels, int nameColumn, int pointsColumn)
{
    QList<Threshold> list;
    for (const QVariantList &level : levels) {
        bool ok = false;
        const qint64 points = level.at(pointsColumn).toString().trimmed().toLongLong(&ok);
        list << Threshold{level.at(nameColumn).toString(), points, ok};
    }
    return list;
}

// The accounts whose level is not the one their points earn.
int toRegrade(const QList<QVariantList> &accounts, int pointsColumn, int levelColumn, const QList<Threshold> &levels)
{
    int changes = 0;
    for (const QVariantList &account : accounts) {
        if (account.at(pointsColumn).isNull())
            continue;
        const qint64 points = account.at(pointsColumn).toLongLong();
        qint64 best = 0;
        const QString *earned = nullptr;
        for (const Threshold &level : levels) {
            if (level.whole && points >= level.points && best < level.points) {
                best = level.points;
                earned = &level.name;
            }
        }
        if (earned && account.at(levelColumn).toString() != *earned)
            ++changes;
    }
    return changes;
}

// The level pass, bare: the levels and the accounts' points and levels, compared in code.
int bareLevelPass(Transaction &t)
{
    return toRegrade(bare(t, kLevelPassAccounts), 1, 2, thresholds(bare(t, kLevelColumns), 0, 1));
}

// The list with the goods names, bare: the accounts and the goods, the names put in by code.
QList<QVariantList> bareList(Transaction &t)
{
    QList<QVariantList> accounts = bare(t, kAccounts);
    QHash<QString, QString> names;
    for (const QVariantList &item : bare(t, kGoods))
        names.insert(item.at(0).toString(), item.at(1).toString());
    for (QVariantList &account : accounts)
        account[7] = names.value(account.at(7).toString());
    return accounts;
}

// The store figures, bare: one grouped read, put into the rows by card number.
void bareFigures(Transaction &t, QList<QVariantList> &accounts, const QString &store)
{
    struct Figures {
        qint64 points = 0;
        Money spent;
        qint64 movements = 0;
    };
    QHash<QString, Figures> figures;
    for (const QVariantList &card : bare(t, kFigures, {store}))
        figures.insert(card.at(0).toString(), {card.at(1).toLongLong(), Money::fromVariant(card.at(2)), card.at(3).toLongLong()});
    for (QVariantList &account : accounts) {
        const Figures f = figures.value(account.at(0).toString());
        account[10] = f.points;
        account[11] = QVariant::fromValue(f.spent);
        account[12] = f.movements;
    }
}


void runBackend(const bench::Backend &backend, const shift_history::Options &options)
{
    const std::optional<onecard_history::Summary> cards = onecard_history::ensureWithHistoryOn(backend, options);
    if (!cards)
        return;
    const QString store = onecard_history::storeName(0);
    out() << backend.name << ": " << cards->accounts << " accounts, " << cards->levels << " levels, " << cards->goods << " goods, "
          << cards->movements << " movements (" << cards->movementsOfFirstStore << " of " << store << "), " << cards->journalRows
          << " opening journal rows" << Qt::endl;

    Transaction &sqlca = db::sqlca();
    const QString name = backend.name;
    const int rounds = options.common.rounds;
    const auto measure = [&](const QString &operation, const std::function<int()> &work, const std::function<void()> &bareWork) {
        results().measure(name, rounds, operation, work, bareWork);
    };
    session::setStore(store);

    const std::optional<int> first = onecard_list::regradeAll(sqlca);
    if (first)
        out() << name << ": the first level pass changed " << *first << " accounts; left to change by the bare pass: "
              << bareLevelPass(sqlca) << Qt::endl;
    else
        bench::sayFailure(name, QStringLiteral("the first level pass"), QStringLiteral("it failed"));

    // The opening, bare: the levels, the list with the goods names (the level pass works on its
    // points and levels), the store figures.
    const auto bareOpening = [&] {
        const QList<QVariantList> levelRows = bare(sqlca, kLevels);
        QList<QVariantList> accounts = bareList(sqlca);
        toRegrade(accounts, 4, 13, thresholds(levelRows, 1, 2));
        bareFigures(sqlca, accounts, store);
    };
    dw::DataStore levels(onecard_list::dataw_hysz());
    dw::DataStore list(onecard_list::dataw_hygl());
    int unchanged = 0;
    measure(QStringLiteral("manager opened"),
            [&] {
                levels.retrieve(sqlca);
                unchanged += onecard_list::regradeAll(sqlca).value_or(-1) == 0 ? 0 : 1;
                onecard_list::readWithGoodsNames(list, sqlca, sqlca);
                onecard_list::fillStoreFigures(list, sqlca, store);
                return list.rowCount();
            },
            bareOpening);
    measure(QStringLiteral("manager window opened"),
            [&] {
                w_yktgl window;
                window.onOpen();
                QCoreApplication::sendPostedEvents();
                return window.findChild<dw::DataWindow *>(QStringLiteral("dw_1"))->rowCount();
            },
            bareOpening);
    measure(QStringLiteral("level pass, nothing to change"),
            [&] { return onecard_list::regradeAll(sqlca).value_or(-1); }, [&] { bareLevelPass(sqlca); });
    measure(QStringLiteral("list with goods names"), [&] { return onecard_list::readWithGoodsNames(list, sqlca, sqlca); },
            [&] { bareList(sqlca); });
    QList<QVariantList> bareRows = bareList(sqlca);
    measure(QStringLiteral("store figures"),
            [&] { return onecard_list::fillStoreFigures(list, sqlca, store) ? list.rowCount() : -1; },
            [&] { bareFigures(sqlca, bareRows, store); });
    const auto bareQuery = [&] {
        QList<QVariantList> accounts = bareList(sqlca);
        bareFigures(sqlca, accounts, store);
    };
    measure(QStringLiteral("account query read"),
            [&] {
                onecard_list::readWithGoodsNames(list, sqlca, sqlca);
                onecard_list::fillStoreFigures(list, sqlca, store);
                return list.rowCount();
            },
            bareQuery);
    measure(QStringLiteral("account query window opened"),
            [&] {
                w_yktcx window;
                window.onOpen();
                QCoreApplication::sendPostedEvents();
                return window.findChild<dw::DataWindow *>(QStringLiteral("dw_1"))->rowCount();
            },
            bareQuery);
    if (unchanged != 0)
        bench::sayFailure(name, QStringLiteral("level pass"), QStringLiteral("a measured level pass changed accounts or failed (%1 times)").arg(unchanged));

    using bench::planOf;
    results().plan(QStringLiteral("%1 list with goods names: %2")
                   .arg(name, planOf(sqlca, QStringLiteral("SELECT c.hybh, COALESCE(g.xmmc, '') FROM xy_hygl c LEFT JOIN (SELECT xmbm, MIN(xmmc) "
                                                           "AS xmmc FROM xy_splb_spxmsz GROUP BY xmbm) g ON g.xmbm = c.sbbm ORDER BY c.hybh"))));
    results().plan(QStringLiteral("%1 accounts, bare: %2").arg(name, planOf(sqlca, kAccounts)));
    results().plan(QStringLiteral("%1 store figures: %2").arg(name, planOf(sqlca, kFigures, {store})));
    session::setStore(QString());
    sqlca.disconnect();
}

} // namespace

int main(int argc, char **argv)
{
    bench::Application app(argc, argv);
    ui::useUiFont();
    shift_history::runReadingBench(app.arguments(), QStringLiteral("One-card accounts"), QStringLiteral("program ÷ bare SQL"), runBackend);
    results().print(QStringLiteral("operation"), QStringLiteral("program ms"), 2);
    return bench::failureSaid() ? 1 : 0;
}
