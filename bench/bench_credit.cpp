// The credit accounts on five years of seeded front-desk history (shift_history.h) with 200 credit
// units, about 100,000 sign bills with their debit lines, the units' monthly payments settling
// most of them, the ledger's months and 50 salespersons credited with a fifth of the guests, on
// SQLite and on PostgreSQL: the customer statement of one unit over a month, the account balance
// table over 12 months, the month-end close of the current month, the busiest salesperson's
// commission list, a guest's charge detail and a unit paying 500 of its sign bills at the desk.
// Each against the bare SQL that reads and writes the same, written here by hand.
//
//     bench_credit [--rounds N] [--only sqlite|postgres] [--seed S] [--days D] [--rooms R] [--check] [--fresh]
//
// --check runs the books' invariants on the generated history first (slow on five years; meant
// for a short history).
// The history is generated once and kept (shift_history.h: a SQLite file under build/bench/history/,
// a PostgreSQL database on the server the tests use ($HOTEL_TEST_STATE/postgres.env) or, when
// none is running, on one kept in build/bench/history/pg, started and shut down here); the bench
// works on a copy of it. --fresh generates it anew.

#include "bench_support.h"
#include "finance/credit/balance_table_data.h"
#include "finance/credit/commission_data.h"
#include "finance/credit/guest_charges_data.h"
#include "finance/credit/month_end_data.h"
#include "finance/credit/sign_bill_payment_data.h"
#include "finance/credit/statement_data.h"
#include "hotel/cash_journal.h"
#include "hotel/session.h"
#include "platform/clock.h"
#include "platform/dialect.h"
#include "platform/dw_store.h"
#include "platform/money.h"
#include "platform/operation.h"
#include "platform/transaction.h"
#include "shift_history.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <functional>
#include <optional>

namespace {

using bench::out;

QVariant bound(const QDateTime &at)
{
    return Dialect::canonical(at);
}

// Runs a statement through the driver alone, every row read; the number of rows.
int bareRows(Transaction &t, const QString &sql, const QVariantList &binds, bool &ok)
{
    QSqlDatabase db = t.database();
    return int(bench::runBare(db, sql, binds, ok).size());
}

QString nextMonth(const QString &month)
{
    return QDate::fromString(month + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd")).addMonths(1).toString(QStringLiteral("yyyy-MM"));
}

QDateTime firstOf(const QString &month)
{
    return QDate::fromString(month + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd")).startOfDay();
}

// The customer statement, bare: the unit's lines of the range, both days whole, in time order,
// and its person in charge for the heading.
int bareStatement(Transaction &t, const QString &unit, const QDate &from, const QDate &to)
{
    bool ok = true;
    const int rows = bareRows(t,
                              QStringLiteral("SELECT gzdw, khbh, rq, zy, jfje, dfje, u_id FROM jd_gzmxb WHERE gzdw = ? AND rq BETWEEN ? AND ? "
                                             "ORDER BY rq, u_id"),
                              {unit, bound(from.startOfDay()), bound(QDateTime(to, QTime(23, 59, 59)))}, ok);
    bareRows(t, QStringLiteral("SELECT 负责人 FROM 签单部门表 WHERE 部门名称 = ?"), {unit}, ok);
    return ok ? rows : -1;
}

// The balance table, bare: every unit with its row of the start month (whether there is one, and
// its opening balance) and the sums of its debits and credits over the range, in one statement,
// by name.
int bareBalanceTable(Transaction &t, const QString &first, const QString &last)
{
    bool ok = true;
    const int rows = bareRows(t,
                              QStringLiteral("SELECT d.部门名称, o.u_id, o.qcye, s.jf, s.df FROM 签单部门表 d "
                                             "LEFT JOIN jd_gzyb o ON o.gzdw = d.部门名称 AND o.yf = ? "
                                             "LEFT JOIN (SELECT gzdw, SUM(bqjf) AS jf, SUM(bqdf) AS df FROM jd_gzyb "
                                             "WHERE yf >= ? AND yf <= ? GROUP BY gzdw) s ON s.gzdw = d.部门名称 ORDER BY d.部门名称"),
                              {first, first, last}, ok);
    return ok ? rows : -1;
}

// The month-end close, bare: the current month and the server's date read, the following month
// found empty, the month's rows read with their units' sums of the month's lines in one
// statement, each row's period and closing balance reckoned here and written, the following
// month's rows made, the current month moved on; one transaction. The rows are written one
// update and one insert a row (statements prepared once), or in one update and one insert.
enum class Writes { RowByRow, TwoStatements };

bool bareMonthEnd(Transaction &t, const QString &month, Writes writes = Writes::RowByRow)
{
    QSqlDatabase db = t.database();
    bool ok = db.transaction();
    const QString next = nextMonth(month);
    bareRows(t, QStringLiteral("SELECT bqyf FROM jd_gzqb"), {}, ok);
    bareRows(t, QStringLiteral("SELECT CURRENT_TIMESTAMP"), {}, ok);
    bareRows(t, QStringLiteral("SELECT COUNT(*) FROM jd_gzyb WHERE yf = ?"), {next}, ok);
    const QList<QVariantList> rows =
        bench::runBare(db,
                       QStringLiteral("SELECT y.u_id, y.gzdw, y.qcye, s.jf, s.df FROM jd_gzyb y LEFT JOIN "
                                      "(SELECT gzdw, SUM(jfje) AS jf, SUM(dfje) AS df FROM jd_gzmxb WHERE rq >= ? AND rq < ? GROUP BY gzdw) s "
                                      "ON s.gzdw = y.gzdw WHERE y.yf = ?"),
                       {bound(firstOf(month)), bound(firstOf(next)), month}, ok);
    if (writes == Writes::TwoStatements) {
        QStringList updated, inserted;
        QVariantList updates, inserts;
        for (const QVariantList &row : rows) {
            const Money debits = Money::fromVariant(row.at(3));
            const Money credits = Money::fromVariant(row.at(4));
            const QVariant closing = row.at(2).isNull() ? QVariant() : (Money::fromVariant(row.at(2)) - debits + credits).toSql();
            updated << QStringLiteral("(CAST(? AS BIGINT), CAST(? AS NUMERIC(12,2)), CAST(? AS NUMERIC(12,2)), CAST(? AS NUMERIC(12,2)))");
            updates << row.at(0) << debits.toSql() << credits.toSql() << closing;
            inserted << QStringLiteral("(?, ?, ?)");
            inserts << row.at(1) << closing << next;
        }
        const auto run = [&](const QString &sql, const QVariantList &binds) { bench::runBare(db, sql, binds, ok); };
        if (!rows.isEmpty()) {
            run(QStringLiteral("UPDATE jd_gzyb SET bqjf = v.column2, bqdf = v.column3, qmye = v.column4 FROM (VALUES %1) AS v "
                               "WHERE jd_gzyb.u_id = v.column1")
                    .arg(updated.join(QLatin1Char(','))),
                updates);
            run(QStringLiteral("INSERT INTO jd_gzyb (gzdw, qcye, yf) VALUES %1").arg(inserted.join(QLatin1Char(','))), inserts);
        }
        run(QStringLiteral("UPDATE jd_gzqb SET bqyf = ? WHERE bqyf = ?"), {next, month});
        return db.commit() && ok;
    }
    std::optional<QSqlQuery> update, insert;
    update.emplace(db);
    insert.emplace(db);
    ok = ok && update->prepare(QStringLiteral("UPDATE jd_gzyb SET bqjf = ?, bqdf = ?, qmye = ? WHERE u_id = ?"))
      && insert->prepare(QStringLiteral("INSERT INTO jd_gzyb (gzdw, qcye, yf) VALUES (?, ?, ?)"));
    for (const QVariantList &row : rows) {
        if (!ok)
            break;
        const Money debits = Money::fromVariant(row.at(3));
        const Money credits = Money::fromVariant(row.at(4));
        const QVariant closing = row.at(2).isNull() ? QVariant() : (Money::fromVariant(row.at(2)) - debits + credits).toSql();
        update->bindValue(0, debits.toSql());
        update->bindValue(1, credits.toSql());
        update->bindValue(2, closing);
        update->bindValue(3, row.at(0));
        insert->bindValue(0, row.at(1));
        insert->bindValue(1, closing);
        insert->bindValue(2, next);
        ok = update->exec() && insert->exec();
    }
    QSqlQuery current(db);
    ok = ok && current.prepare(QStringLiteral("UPDATE jd_gzqb SET bqyf = ? WHERE bqyf = ?"));
    current.addBindValue(next);
    current.addBindValue(month);
    ok = ok && current.exec() && current.numRowsAffected() == 1;
    update.reset();
    insert.reset();
    return db.commit() && ok;
}

// The same close in three set statements, the floor no row-by-row form reaches.
bool setMonthEnd(Transaction &t, const QString &month)
{
    QSqlDatabase db = t.database();
    bool ok = db.transaction();
    const QString next = nextMonth(month);
    const auto run = [&](const QString &sql, const QVariantList &binds) { bench::runBare(db, sql, binds, ok); };
    const QString sum = QStringLiteral("COALESCE((SELECT SUM(m.%1) FROM jd_gzmxb m WHERE m.gzdw = jd_gzyb.gzdw AND m.rq >= ? AND m.rq < ?), 0)");
    const QVariant from = bound(firstOf(month)), to = bound(firstOf(next));
    run(QStringLiteral("UPDATE jd_gzyb SET bqjf = %1, bqdf = %2, qmye = qcye - %1 + %2 WHERE yf = ?")
            .arg(sum.arg(QStringLiteral("jfje")), sum.arg(QStringLiteral("dfje"))),
        {from, to, from, to, from, to, from, to, month});
    run(QStringLiteral("INSERT INTO jd_gzyb (gzdw, qcye, yf) SELECT gzdw, qmye, ? FROM jd_gzyb WHERE yf = ?"), {next, month});
    run(QStringLiteral("UPDATE jd_gzqb SET bqyf = ? WHERE bqyf = ?"), {next, month});
    return db.commit() && ok;
}

// The month as it was before the close, put back between runs outside the timing.
bool reopenMonth(Transaction &t, const QString &month)
{
    return t.execute(QStringLiteral("DELETE FROM jd_gzyb WHERE yf = ?"), {nextMonth(month)})
        && t.execute(QStringLiteral("UPDATE jd_gzyb SET bqjf = NULL, bqdf = NULL, qmye = NULL WHERE yf = ?"), {month})
        && t.execute(QStringLiteral("UPDATE jd_gzqb SET bqyf = ?"), {month}) && t.commit();
}

// The commission list, bare: the salesperson's settled stays not yet commissioned, with their
// guests' and his columns, by 历史编号 (the order of the rooms in his record). The stays are found
// through his guests, their settled test made on the rows found (+: no index for it), so that
// SQLite does not walk every settled stay of the history.
int bareCommissionList(Transaction &t, const QString &salesperson)
{
    bool ok = true;
    const int rows = bareRows(t,
                              QStringLiteral("SELECT g.客人编号, g.姓名, g.随行人数, h.房间名称, h.规格名称, h.入住时间, h.实住天数, h.应付价格, "
                                             "h.已结账, g.业务员编号, s.业务员姓名, h.历史编号, h.已提成 FROM 客房客人入住历史表 h "
                                             "JOIN 客人信息表 g ON g.客人编号 = h.客人编号 JOIN 业务员表 s ON s.业务员编号 = g.业务员编号 "
                                             "WHERE +h.已结账 = 1 AND h.已提成 = 0 AND g.业务员编号 <> '无' AND g.业务员编号 = ? ORDER BY h.历史编号"),
                              {salesperson}, ok);
    return ok ? rows : -1;
}

// A guest's charge detail, bare: his stays for the list, by 历史编号, the first one's row for the
// detail page and his settled other charges in its room.
int bareChargeDetail(Transaction &t, const QString &guest)
{
    QSqlDatabase db = t.database();
    bool ok = true;
    const QList<QVariantList> stays = bench::runBare(
        db, QStringLiteral("SELECT 房间名称, 入住时间, 退房时间, 实住天数, 应付价格, 客人编号, 历史编号 FROM 客房客人入住历史表 WHERE 客人编号 = ? "
                           "ORDER BY 历史编号"),
        {guest}, ok);
    if (stays.isEmpty())
        return ok ? 0 : -1;
    const QVariant room = stays.first().at(0);
    bareRows(t,
             QStringLiteral("SELECT 历史编号, 预住天数, 折扣, 预定价格, 入住时间, 退房时间, 应付价格, 实住天数, 开房处理服务员, 退房处理服务员, 说明 "
                            "FROM 客房客人入住历史表 WHERE 客人编号 = ? AND 房间名称 = ? AND 历史编号 = ?"),
             {guest, room, stays.first().at(6)}, ok);
    bareRows(t,
             QStringLiteral("SELECT SUM(电话费), SUM(餐饮费), SUM(杂费) FROM 附加费用表 WHERE 客人编号 = ? AND 房间名称 = ? AND 结账 = 1"),
             {guest, room}, ok);
    return ok ? int(stays.size()) : -1;
}

// What the cases run on, found outside the timing.
struct Subjects {
    QString unit;           // the unit with the most lines in the statement's month
    QString salesperson;    // the one with the most stays to commission
    qint64 commissionable = 0;
    QString guest;          // a sign-bill guest with the most stays
};

Subjects findSubjects(Transaction &t, const QDate &from, const QDate &to)
{
    Subjects s;
    if (const auto row = t.selectOne(QStringLiteral("SELECT gzdw, COUNT(*) AS n FROM jd_gzmxb WHERE rq >= ? AND rq < ? GROUP BY gzdw "
                                                    "ORDER BY COUNT(*) DESC, gzdw LIMIT 1"),
                                     {from.startOfDay(), to.addDays(1).startOfDay()}))
        s.unit = row->text(QStringLiteral("gzdw"));
    if (const auto row = t.selectOne(QStringLiteral("SELECT g.业务员编号 AS ywy, COUNT(*) AS n FROM 客房客人入住历史表 h "
                                                    "JOIN 客人信息表 g ON g.客人编号 = h.客人编号 WHERE h.已结账 = 1 AND h.已提成 = 0 "
                                                    "AND g.业务员编号 <> '无' GROUP BY g.业务员编号 ORDER BY COUNT(*) DESC, g.业务员编号 LIMIT 1"))) {
        s.salesperson = row->text(QStringLiteral("ywy"));
        s.commissionable = row->integer(QStringLiteral("n"));
    }
    if (const auto row = t.selectOne(QStringLiteral("SELECT b.客人编号 AS krbh, COUNT(*) AS n FROM 签单结账表 b "
                                                    "JOIN 客房客人入住历史表 h ON h.客人编号 = b.客人编号 GROUP BY b.客人编号 "
                                                    "ORDER BY COUNT(*) DESC, b.客人编号 LIMIT 1")))
        s.guest = row->text(QStringLiteral("krbh"));
    t.rollback();
    return s;
}

// A unit paying its sign bills at the desk, as the window's pay button posts it: the payment
// (its bills' numbers and amounts) and what the bills and the shift were before, put back between
// runs outside the timing.
constexpr int kBillsPaid = 500;

class UnitPayment {
public:
    // The unit with the most sign bills and its latest kBillsPaid bills the window can list
    // (guests departed, not blacklisted), opened again if they were paid; the desk's terminal.
    UnitPayment(Transaction &t, const QString &terminal, const QString &clerk) : t_(t), terminal_(terminal)
    {
        payment_.payer = clerk;
        if (const auto row = t.selectOne(QStringLiteral("SELECT 部门名称 AS unit, COUNT(*) AS n FROM 签单结账表 GROUP BY 部门名称 "
                                                        "ORDER BY COUNT(*) DESC, 部门名称 LIMIT 1")))
            payment_.unit = row->text(QStringLiteral("unit"));
        for (const Row &row : t.select(QStringLiteral("SELECT b.签单编号 AS bh, b.签单金额 AS je FROM 签单结账表 b "
                                                      "JOIN 客人信息表 g ON g.客人编号 = b.客人编号 WHERE g.离开 = 1 AND g.黑名单 = 0 "
                                                      "AND b.部门名称 = ? ORDER BY b.签单编号 DESC LIMIT %1")
                                           .arg(kBillsPaid),
                                       {payment_.unit})) {
            payment_.bills << sign_bill_payment::Bill{row.integer(QStringLiteral("bh")), row.money(QStringLiteral("je"))};
            numbers_ << QString::number(row.integer(QStringLiteral("bh")));
        }
        const auto ledger = t.selectOne(QStringLiteral("SELECT COALESCE(MAX(u_id), 0) AS n FROM jd_gzmxb"));
        const auto journal = t.selectOne(QStringLiteral("SELECT COALESCE(MAX(序号), 0) AS n FROM 期内发生明细表"));
        const auto shift = t.selectOne(QStringLiteral("SELECT qyy FROM u_zbyb WHERE zdh = ?"), {terminal});
        ok_ = ledger && journal && shift && t.sqlcode != -1 && payment_.bills.size() == kBillsPaid;
        if (ok_) {
            lastLedger_ = ledger->integer(QStringLiteral("n"));
            lastJournal_ = journal->integer(QStringLiteral("n"));
            takings_ = shift->money(QStringLiteral("qyy"));
        }
        t.rollback();
        putBack();
    }
    bool ok() const { return ok_; }
    const sign_bill_payment::Payment &payment() const { return payment_; }

    // The bills open again, the ledger line, the movement and the shift's takings as before.
    void putBack()
    {
        ok_ = ok_
           && t_.execute(QStringLiteral("UPDATE 签单结账表 SET 已结账 = 0, 结账日期 = NULL, 结账操作员 = NULL, 结账人 = NULL "
                                        "WHERE 签单编号 IN (%1)")
                             .arg(numbers_.join(QLatin1Char(','))))
           && t_.execute(QStringLiteral("DELETE FROM jd_gzmxb WHERE u_id > ?"), {lastLedger_})
           && t_.execute(QStringLiteral("DELETE FROM 期内发生明细表 WHERE 序号 > ?"), {lastJournal_})
           && t_.execute(QStringLiteral("UPDATE u_zbyb SET qyy = ? WHERE zdh = ?"), {QVariant::fromValue(takings_), terminal_})
           && t_.commit();
    }

private:
    Transaction &t_;
    QString terminal_;
    sign_bill_payment::Payment payment_;
    QStringList numbers_;
    qint64 lastLedger_ = 0;
    qint64 lastJournal_ = 0;
    Money takings_;
    bool ok_ = false;
};

// The payment, bare: the ledger's credit line, the bills marked paid while open in one prepared
// update that gives back the bills it changed (each must be among them), the takings movement in
// the cash journal and the terminal's shift; one transaction.
bool barePayment(Transaction &t, const sign_bill_payment::Payment &payment, const QString &terminal, const QString &clerk,
                 const QDateTime &at)
{
    QSqlDatabase db = t.database();
    bool ok = db.transaction();
    const QVariant when = bound(at);
    const QVariant amount = payment.amount().toSql();
    QSqlQuery q(db);
    ok = ok && q.prepare(QStringLiteral("INSERT INTO jd_gzmxb (gzdw, rq, zy, dfje) VALUES (?, ?, '收款', ?)"));
    q.addBindValue(payment.unit);
    q.addBindValue(when);
    q.addBindValue(amount);
    ok = ok && q.exec();
    QStringList marks;
    QVariantList binds{when, clerk, payment.payer, payment.unit};
    for (const sign_bill_payment::Bill &b : payment.bills) {
        marks << QStringLiteral("?");
        binds << b.number;
    }
    const QList<QVariantList> paid =
        bench::runBare(db,
                       QStringLiteral("UPDATE 签单结账表 SET 已结账 = 1, 结账日期 = ?, 结账操作员 = ?, 结账人 = ? "
                                      "WHERE 部门名称 = ? AND 已结账 = 0 AND 签单编号 IN (%1) RETURNING 签单编号")
                           .arg(marks.join(QStringLiteral(", "))),
                       binds, ok);
    ok = ok && paid.size() == payment.bills.size();
    QSqlQuery movement(db);
    ok = ok && movement.prepare(QStringLiteral("INSERT INTO 期内发生明细表 (客人编号, 姓名, 房间名称, 预付款, 营业款, 发生时间, 操作人员, zdh) "
                                               "VALUES (?, ?, '', NULL, ?, ?, ?, ?)"));
    movement.addBindValue(cash_journal::kSignedBillsGuest);
    movement.addBindValue(payment.unit);
    movement.addBindValue(amount);
    movement.addBindValue(when);
    movement.addBindValue(clerk);
    movement.addBindValue(terminal);
    ok = ok && movement.exec();
    QSqlQuery shift(db);
    ok = ok && shift.prepare(QStringLiteral("UPDATE u_zbyb SET qyy = round(qyy + ?, 2) WHERE zdh = ?"));
    shift.addBindValue(amount);
    shift.addBindValue(terminal);
    ok = ok && shift.exec() && shift.numRowsAffected() == 1;
    return db.commit() && ok;
}

// The desk's operator on duty at `terminal`, with every right, as the payment asks.
void logInOnDuty(const QString &clerk, const QString &terminal)
{
    const QDateTime now = QDateTime::currentDateTime();
    session::logIn(clerk, QStringLiteral("系统管理员"), QString(), now);
    session::Rights rights;
    rights.flags.fill(1);
    session::setRights(rights);
    session::setTerminal(terminal);
    session::setFrontDesk(clerk, now);
}

using Options = shift_history::Options;

Options parse(const QStringList &arguments)
{
    Options o = shift_history::parseOptions(arguments);
    o.settings.credit.units = 200;
    o.settings.credit.signShare = 14;
    o.settings.credit.accounts = true;
    o.settings.credit.salespersons = 50;
    return o;
}

// An operation's run, giving the rows it showed or wrote.
using Work = std::function<int()>;

void runBackend(const bench::Backend &backend, const Options &options)
{
    const std::optional<shift_history::Summary> summary =
        shift_history::generateOn(backend, options, [&](const shift_history::Summary &s, double seconds) {
            out() << backend.name << ": " << s.rows() << " rows generated in " << QString::number(seconds, 'f', 1)
                  << " s: " << s.stays << " stays (" << s.settledStays << " settled), " << s.units << " credit units, "
                  << s.signBills << " sign bills (" << s.settledSignBills << " paid by their units in " << s.unitPayments
                  << " payments), " << s.ledgerLines << " ledger lines, " << s.ledgerMonths << " ledger months (current "
                  << s.currentMonth << "), " << s.salespersons << " salespersons" << Qt::endl;
        });
    if (!summary)
        return;
    Transaction &sqlca = db::sqlca();

    // The statement's month: the last whole one before the end; the balance table's range: the
    // twelve months before the current one.
    const QString current = summary->currentMonth;
    const QDate monthFrom = firstOf(current).date().addMonths(-1);
    const QDate monthTo = monthFrom.addMonths(1).addDays(-1);
    const QString rangeFirst = firstOf(current).date().addMonths(-12).toString(QStringLiteral("yyyy-MM"));
    const QString rangeLast = monthFrom.toString(QStringLiteral("yyyy-MM"));
    const Subjects subjects = findSubjects(sqlca, monthFrom, monthTo);
    out() << backend.name << ": statement of " << subjects.unit << " for " << rangeLast << ", balance table " << rangeFirst << " to "
          << rangeLast << ", close of " << current << ", commission list of " << subjects.salesperson << " (" << subjects.commissionable
          << " stays), charge detail of guest " << subjects.guest << Qt::endl;

    const int rounds = options.common.rounds;
    bool failed = false;
    const auto measure = [&](const QString &what, const QString &verb, const Work &work, const std::function<int()> &bare) {
        const bench::Timing timing = bench::measureAgainstBare(rounds, work, [&] { failed = bare() < 0 || failed; });
        bench::report(backend.name, what, verb, timing);
    };

    // (1) The customer statement of one unit over a month.
    {
        dw::DataStore lines(statement::d_gzmxb());
        const QString from = monthFrom.toString(QStringLiteral("yyyy-MM-dd")), to = monthTo.toString(QStringLiteral("yyyy-MM-dd"));
        measure(QStringLiteral("statement, 1 unit, 1 month"), QStringLiteral("retrieve"),
                [&] { return statement::show(lines, sqlca, subjects.unit, from, to); },
                [&] { return bareStatement(sqlca, subjects.unit, monthFrom, monthTo); });
    }

    // (2) The balance table over twelve months.
    {
        dw::DataStore table(balance_table::d_gzyb());
        measure(QStringLiteral("balance table, 12 months"), QStringLiteral("build"),
                [&] { return balance_table::build(table, sqlca, rangeFirst, rangeLast); },
                [&] { return bareBalanceTable(sqlca, rangeFirst, rangeLast); });
    }

    // (3) The month-end close of the current month, put back before each run.
    {
        // As the window's "确定" does: the server's time, the close, the commit.
        const Work close = [&] {
            CollectingReporter reporter;
            Operation op(sqlca, QStringLiteral("错误"), &reporter);
            const std::optional<month_end::Closed> closed = month_end::close(op, current, f_getdate());
            const bool ok = closed && op.commit();
            if (!ok && !failed)
                out() << backend.name << ": the close failed: " << reporter.texts().join(QLatin1Char(' ')) << Qt::endl;
            failed = !ok || failed;
            return closed ? closed->units : -1;
        };
        const auto reopen = [&] { failed = !reopenMonth(sqlca, current) || failed; };
        const auto bare = [&](Writes writes) { failed = !bareMonthEnd(sqlca, current, writes) || failed; };
        // The least SQL that keeps the balance rule in code: the reads, one update, one insert.
        int rows = 0;
        const bench::Medians medians = bench::restoredMedians(
            rounds, reopen, [&] { rows = close(); }, [&] { bare(Writes::TwoStatements); });
        bench::report(backend.name, QStringLiteral("month-end close"), QStringLiteral("close"), {medians.firstMs, medians.secondMs, rows});
        const bench::Medians rowByRow = bench::restoredMedians(
            rounds, reopen, [&] { bare(Writes::RowByRow); }, [&] { failed = !setMonthEnd(sqlca, current) || failed; });
        out() << backend.name << ": the bare close with an update and an insert a row " << QString::number(rowByRow.firstMs, 'f', 2)
              << " ms; the floor, the balances reckoned in three set statements " << QString::number(rowByRow.secondMs, 'f', 2) << " ms"
              << Qt::endl;
        reopen();
    }

    // (4) The busiest salesperson's commission list.
    {
        dw::DataStore stays(commission::dw_ywytc());
        measure(QStringLiteral("commission list"), QStringLiteral("retrieve"),
                [&] { return stays.retrieve(sqlca, {subjects.salesperson}); },
                [&] { return bareCommissionList(sqlca, subjects.salesperson); });
        // Where the time goes: the list's own query read through the driver alone.
        const double queryMs = bench::medianMs(rounds, [&] {
            bool ok = true;
            failed = bareRows(sqlca, stays.definition().sql(), {subjects.salesperson}, ok) < 0 || !ok || failed;
        });
        out() << backend.name << ": of which the list's own query " << QString::number(queryMs, 'f', 2) << " ms" << Qt::endl;
    }

    // (5) A sign-bill guest's charge detail: the list and the first stay's page.
    {
        dw::DataStore stays(guest_charges::dw_trans_deppay2_more());
        measure(QStringLiteral("guest charge detail"), QStringLiteral("open"),
                [&] {
                    const int rows = stays.retrieve(sqlca, {subjects.guest});
                    if (rows < 1)
                        return rows;
                    const QString room = stays.itemString(1, QStringLiteral("name"));
                    const auto stay = guest_charges::readStay(sqlca, subjects.guest, room, stays.itemLong(1, QStringLiteral("历史编号")));
                    const auto charges = guest_charges::settledCharges(sqlca, subjects.guest, room);
                    failed = !stay.value || !charges.value || failed;
                    return rows;
                },
                [&] { return bareChargeDetail(sqlca, subjects.guest); });
    }

    // (6) A unit paying kBillsPaid sign bills at the desk, the bills opened again before each run.
    {
        const QString terminal = shift_history::terminalName(0);
        const QString clerk = shift_history::operatorName(0, 0);
        logInOnDuty(clerk, terminal);
        UnitPayment paying(sqlca, terminal, clerk);
        if (!paying.ok()) {
            out() << backend.name << ": no unit with " << kBillsPaid << " sign bills to pay: " << sqlca.sqlerrtext << Qt::endl;
            failed = true;
        } else {
            const bench::Medians medians = bench::restoredMedians(
                rounds, [&] { paying.putBack(); },
                [&] {
                    const sign_bill_payment::Outcome done = sign_bill_payment::post(sqlca, paying.payment());
                    if (done.kind != sign_bill_payment::Outcome::Kind::Posted && !failed)
                        out() << backend.name << ": the payment failed: " << done.text << Qt::endl;
                    failed = done.kind != sign_bill_payment::Outcome::Kind::Posted || failed;
                },
                [&] { failed = !barePayment(sqlca, paying.payment(), terminal, clerk, f_getdate()) || failed; });
            bench::report(backend.name, QStringLiteral("unit settlement, %1 sign bills").arg(kBillsPaid), QStringLiteral("pay"),
                          {medians.firstMs, medians.secondMs, kBillsPaid});
            paying.putBack();
            failed = !paying.ok() || failed;
        }
    }

    if (failed)
        out() << backend.name << ": a bare run or a put-back failed: " << sqlca.sqlerrtext << Qt::endl;
    sqlca.disconnect();
}

} // namespace

int main(int argc, char **argv)
{
    bench::Application app(argc, argv);
    const Options options = parse(app.arguments());
    const bench::Workspace work;
    out() << "Credit accounts on " << options.settings.size.days << " days of front-desk history, " << options.settings.size.rooms
          << " rooms, " << options.settings.credit.units << " credit units, " << options.settings.credit.salespersons
          << " salespersons, seed " << options.settings.seed << "; medians of " << options.common.rounds
          << " interleaved rounds, the ratio the median of each round's operation ÷ bare SQL" << Qt::endl;
    shift_history::runBackends(work, options, [&](const bench::Backend &backend) { runBackend(backend, options); });
    return 0;
}
