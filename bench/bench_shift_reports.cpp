// The shift reports on five years of seeded front-desk history (shift_history.h: 2,000 rooms,
// three terminals, their operators' shifts), on SQLite and on PostgreSQL: the shift detail of one
// operator over a month and the period movements of a month, of one operator and of all, each
// against the bare SQL that reads the same rows, written here by hand.
//
//     bench_shift_reports [--rounds N] [--only sqlite|postgres] [--seed S] [--days D] [--rooms R]
//                         [--check] [--fresh]
//
// --check runs the books' invariants on the generated history first (slow on five years; meant
// for a short history).
// The history is generated once and kept (shift_history.h: a SQLite file under build/bench/history/,
// a PostgreSQL database on the server the tests use ($HOTEL_TEST_STATE/postgres.env) or, when
// none is running, on one kept in build/bench/history/pg, started and shut down here); the bench
// works on a copy of it. --fresh generates it anew. The period movements are compared with their
// floor's rows on every column the list shows (bench::difference); where they differ it says
// "<backend>: THE FLOOR OF <list> DIFFERS FROM THE PROGRAM: ..." and the program ends with status 1.
// The shift detail's floor reads its rows without the report's walk and is not compared.

#include "bench_support.h"
#include "finance/shift/period_movements_data.h"
#include "finance/shift/shift_detail_data.h"
#include "platform/dw_store.h"
#include "platform/dialect.h"
#include "platform/transaction.h"
#include "shift_history.h"

#include <QCoreApplication>
#include <functional>

namespace {

using bench::out;

// Set when a floor's rows differ from the program's: the run then fails.
bool &differed()
{
    static bool found = false;
    return found;
}

// The reports' period: the last whole month before the end, to the minute, both ends included.
struct Period {
    QDateTime first;
    QDateTime last;
};

Period monthBefore(const QDateTime &end)
{
    const QDate firstDay(end.date().addMonths(-1).year(), end.date().addMonths(-1).month(), 1);
    return {QDateTime(firstDay, QTime(0, 0)), QDateTime(firstDay.addMonths(1).addDays(-1), QTime(23, 59))};
}

// The shift detail's rows, bare: the sundries, the deposits with their card part and the room
// changes of their guests, the unsettled check-outs with their extension and moved-from rooms,
// the settled guests and rooms with every sum and count the report takes of them. The walk, the
// first-row test and the grouping are the report's own work and are not done here.
int bareShiftDetail(Transaction &t, const QString &clerk, const Period &p)
{
    QSqlDatabase db = t.database();
    bool ok = true;
    int rows = 0;
    const QVariantList span{clerk, p.first, p.last};
    const auto run = [&](const QString &sql, const QVariantList &binds) { rows += int(bench::runBare(db, sql, binds, ok).size()); };
    run(QStringLiteral("SELECT fjh, xmmc, je, rq FROM 杂费详单表 WHERE syy = ? AND rq BETWEEN ? AND ?"), span);
    run(QStringLiteral("SELECT d.krbh, d.fjh, d.je, d.rq, d.sm, "
                       "(SELECT SUM(c.je) FROM jd_yhjz c WHERE c.yjid = d.u_id AND c.flag = '押金') "
                       "FROM jd_yjb d WHERE d.czr = ? AND d.rq BETWEEN ? AND ?"),
        span);
    run(QStringLiteral("SELECT krbh, old_fjh, new_fjh FROM 客人换房表 WHERE krbh IN "
                       "(SELECT krbh FROM jd_yjb WHERE czr = ? AND rq BETWEEN ? AND ?)"),
        span);
    run(QStringLiteral("SELECT h.客人编号, h.房间名称, h.应付价格, h.退房时间, "
                       "(SELECT SUM(e.应付价格) FROM 客房客人入住历史表 e WHERE e.客人编号 = h.客人编号 AND e.房间名称 = h.房间名称 "
                       "AND e.已结账 = 0 AND e.czflag = '异价续房'), "
                       "(SELECT SUM(c.应付价格) FROM 客房客人入住历史表 c WHERE c.客人编号 = h.客人编号 AND c.hffj = h.房间名称 "
                       "AND c.已结账 = 0 AND c.czflag = '换房') "
                       "FROM 客房客人入住历史表 h WHERE h.退房处理服务员 = ? AND h.退房时间 BETWEEN ? AND ? AND h.已结账 = 0 "
                       "AND h.czflag <> '异价续房' AND h.czflag <> '换房'"),
        span);
    run(QStringLiteral("SELECT 客人编号, 房间名称, 应付价格, 结帐时间, 折扣 FROM 客房客人入住历史表 "
                       "WHERE 结帐处理服务员 = ? AND 结帐时间 BETWEEN ? AND ? AND 已结账 = 1"),
        span);
    // The guest's and room's settled rows are found by guest and room, their settled test made on
    // the rows found; a sign bill names its rooms in a list ("101;102").
    const QString place = t.dialect().backend() == Dialect::Backend::Postgres ? QStringLiteral("strpos") : QStringLiteral("instr");
    run(QStringLiteral("SELECT k.g, k.r, "
                       "(SELECT SUM(CASE WHEN h.已结账 = 1 THEN h.应付价格 END) FROM 客房客人入住历史表 h "
                       "WHERE h.客人编号 = k.g AND h.房间名称 = k.r), "
                       "(SELECT SUM(CASE WHEN h.已结账 = 1 THEN h.预付款 END) FROM 客房客人入住历史表 h "
                       "WHERE h.客人编号 = k.g AND h.房间名称 = k.r), "
                       "(SELECT COUNT(*) FROM jd_yhjz c WHERE c.krbh = k.g AND c.fjh = k.r AND c.flag = '结帐'), "
                       "(SELECT SUM(c.je) FROM jd_yhjz c WHERE c.krbh = k.g AND c.fjh = k.r AND c.flag = '结帐'), "
                       "(SELECT COUNT(*) FROM 签单结账表 b WHERE b.客人编号 = k.g AND %1(';' || b.房间号 || ';', ';' || k.r || ';') > 0), "
                       "(SELECT SUM(a.电话费 + a.餐饮费 + a.杂费) FROM 附加费用表 a WHERE a.客人编号 = k.g AND a.房间名称 = k.r AND a.结账 = 1), "
                       "g.xj, g.qd, "
                       "(SELECT SUM(b.签单金额) FROM 签单结账表 b WHERE b.客人编号 = k.g AND %1(b.房间号 || ';', k.r || ';') = 1), "
                       "(SELECT SUM(c.je) FROM jd_yhjz c WHERE c.krbh = k.g AND c.flag = '押金' AND c.je < 0) "
                       "FROM (SELECT DISTINCT 客人编号 AS g, 房间名称 AS r FROM 客房客人入住历史表 "
                       "WHERE 结帐处理服务员 = ? AND 结帐时间 BETWEEN ? AND ? AND 已结账 = 1) k "
                       "LEFT JOIN 客人信息表 g ON g.客人编号 = k.g")
            .arg(place),
        span);
    return ok ? rows : -1;
}

// The period movements' rows, bare: the journal rows of the period, of one operator or of all,
// under the list's names; ok false when the read failed.
bench::FloorLines barePeriodMovements(Transaction &t, const QString &clerk, const Period &p, bool &ok)
{
    QSqlDatabase db = t.database();
    QString sql = QStringLiteral("SELECT 序号, 客人编号, 姓名, 房间名称, 预付款, 营业款, 发生时间, 操作人员 FROM 期内发生明细表 "
                                 "WHERE 发生时间 BETWEEN ? AND ?");
    QVariantList binds{Dialect::canonical(p.first), Dialect::canonical(p.last)};
    if (!clerk.isEmpty()) {
        sql += QStringLiteral(" AND 操作人员 = ?");
        binds << clerk;
    }
    sql += QStringLiteral(" ORDER BY 发生时间, 序号");
    return {QStringLiteral("序号 客人编号 姓名 房间名称 预付款 营业款 发生时间 操作人员").split(QLatin1Char(' ')), bench::runBare(db, sql, binds, ok)};
}

// A run that takes longer than this is not repeated: its one time is reported with one of the
// bare SQL, so that a report gone slow still gives its figure in reasonable time.
constexpr qint64 kRepeatBelowMs = 20000;

using Options = shift_history::Options;

void runBackend(const bench::Backend &backend, const Options &options)
{
    const std::optional<shift_history::Summary> summary =
        shift_history::generateOn(backend, options, [&](const shift_history::Summary &s, double seconds) {
            out() << backend.name << ": " << s.rows() << " rows generated in "
                  << QString::number(seconds, 'f', 1) << " s: " << s.stays << " stays ("
                  << s.settledStays << " settled, " << s.unsettledStays << " not, " << s.inHouse << " in house), "
                  << s.historyRows << " history rows, " << s.movements << " movements, " << s.deposits
                  << " deposits, " << s.cardRows << " card rows, " << s.sundries << " sundry lines, "
                  << s.roomChanges << " room changes, " << s.writeOffs << " write-offs, " << s.transfers
                  << " transfers (" << s.handOvers << " hand-overs)" << Qt::endl;
        });
    if (!summary)
        return;
    Transaction &sqlca = db::sqlca();

    const Period month = monthBefore(summary->end);
    const QString clerk = summary->operators.first();
    const int rounds = options.common.rounds;

    dw::DataStore list(period_movements::dw_qnmx());
    for (const QString &who : {clerk, QString()}) {
        const bench::Timing movements = bench::measureAgainstBare(
            rounds,
            [&] {
                return period_movements::retrieve(list, sqlca, month.first, month.last,
                                                  who.isEmpty() ? std::nullopt : std::optional<QString>(who));
            },
            [&] {
                bool ok = true;
                barePeriodMovements(sqlca, who, month, ok);
            });
        const QString what = who.isEmpty() ? QStringLiteral("movements, 1 month") : QStringLiteral("movements, 1 month, 1 op");
        bench::report(backend.name, what, QStringLiteral("retrieve"), movements, bench::Covers::OneMonth);
        // The list shown against the floor's rows, on every column it shows.
        bool ok = true;
        const bench::FloorLines floor = barePeriodMovements(sqlca, who, month, ok);
        if (!ok)
            bench::sayFailure(backend.name, what, QStringLiteral("the floor's read failed"));
        differed() = !ok || bench::saidDifference(backend.name, what, bench::difference(list, {floor})) || differed();
    }

    dw::DataStore report(shift_detail::d_jbmx());
    const shift_detail::Heading heading{QStringLiteral("酒店"), month.first, month.last, clerk};
    QString failure;
    bool once = false;
    const bench::Timing detail = bench::measureAgainstBareUnlessSlow(
        rounds, kRepeatBelowMs,
        [&] {
            const shift_detail::Report read = shift_detail::build(sqlca, clerk, shift_detail::Period::between(month.first, month.last));
            failure = read.failure;
            shift_detail::fill(report, read, heading);
            return int(report.rowCount());
        },
        [&] { bareShiftDetail(sqlca, clerk, month); }, &once);
    bench::report(backend.name, QStringLiteral("shift detail, 1 month, 1 op"), QStringLiteral("build"), detail, bench::Covers::OneMonth);
    if (once) {
        out() << backend.name << ": the shift detail took over " << kRepeatBelowMs / 1000 << " s and was run once" << Qt::endl;
    } else {
        // Where the time goes: filling the report's store from the rows built, alone.
        const shift_detail::Report read = shift_detail::build(sqlca, clerk, shift_detail::Period::between(month.first, month.last));
        const double fillMs = bench::medianMs(rounds, [&] { shift_detail::fill(report, read, heading); });
        out() << backend.name << ": of which filling the report " << QString::number(fillMs, 'f', 2) << " ms" << Qt::endl;
    }
    if (!failure.isEmpty())
        bench::sayFailure(backend.name, QStringLiteral("shift detail, 1 month, 1 op"), QStringLiteral("the shift detail failed: ") + failure);
    sqlca.disconnect();
}

} // namespace

int main(int argc, char **argv)
{
    bench::Application app(argc, argv);
    const Options options = shift_history::parseOptions(app.arguments());
    const bench::Workspace work;
    out() << "Shift reports on " << options.settings.size.days << " days of front-desk history, " << options.settings.size.rooms
          << " rooms, " << options.settings.size.terminals << " terminals, seed " << options.settings.seed << "; medians of "
          << options.common.rounds << " interleaved rounds, the ratio the median of each round's report ÷ bare SQL" << Qt::endl;
    shift_history::runBackends(work, options, [&](const bench::Backend &backend) { runBackend(backend, options); });
    return differed() || bench::failureSaid() ? 1 : 0;
}
