// The credit accounts on five years of seeded front-desk history (shift_history.h) with 200 credit
// units, about 100,000 sign bills with their debit lines, the units' monthly payments settling
// most of them, the ledger's months and 50 salespersons credited with a fifth of the guests, on
// SQLite and on PostgreSQL: the customer statement of one unit over a month, the account balance
// table over 12 months, the month-end close of the current month, the busiest salesperson's
// commission list, a guest's charge detail and a unit paying 500 of its sign bills at the desk.
// Each against the least SQL that reads and writes the same, written here by hand, after a check
// that the floor gives the program's rows or leaves its rows (a difference is said and fails the run).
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

using bench::difference;
using bench::out;

QVariant bound(const QDateTime &at)
{
    return Dialect::canonical(at);
}

// Runs a writing statement through the driver alone, prepared once; the rows it changed, -1 when
// it failed.
qint64 changedRows(QSqlDatabase &db, const QString &sql, const QVariantList &binds, bool &ok)
{
    QSqlQuery *query = bench::preparedBare(db, sql);
    if (!ok || !query)
        return ok = false, -1;
    for (int i = 0; i < binds.size(); ++i)
        query->bindValue(i, binds.at(i));
    if (!query->exec())
        return ok = false, -1;
    const qint64 rows = query->numRowsAffected();
    query->finish();
    return rows;
}

// How the checks compare a value: as text, as an amount in whole cents, or as a sum (empty is 0).
enum class As { Text, Amount, Sum };

// A value as the checks compare it, empty as "-".
QString shown(const QVariant &value, As as)
{
    if (as == As::Sum)
        return QString::number(Money::fromVariant(value).cents());
    if (value.isNull())
        return QStringLiteral("-");
    if (as == As::Amount)
        return QString::number(Money::fromVariant(value).cents());
    if (value.metaType().id() == QMetaType::QDateTime)
        return Dialect::canonical(value.toDateTime());
    return value.toString().trimmed();
}

// A column the checks compare of a state read: its place in the floor's rows (the lists' lines
// are compared by bench::difference).
struct Compared {
    int at;
    As as = As::Text;
};

QStringList floorRows(const QList<QVariantList> &rows, const QList<Compared> &columns)
{
    QStringList texts;
    for (const QVariantList &row : rows) {
        QStringList values;
        for (const Compared &c : columns)
            values << shown(row.at(c.at), c.as);
        texts << values.join(QLatin1Char('|'));
    }
    return texts;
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
// its person in charge joined to them for the heading (read alone only when there is no line).
QList<QVariantList> bareStatement(Transaction &t, const QString &unit, const QDate &from, const QDate &to, bool &ok)
{
    QSqlDatabase db = t.database();
    QList<QVariantList> lines =
        bench::runBare(db,
                       QStringLiteral("SELECT m.gzdw, m.khbh, m.rq, m.zy, m.jfje, m.dfje, m.u_id, d.负责人 FROM jd_gzmxb m "
                                      "LEFT JOIN 签单部门表 d ON d.部门名称 = ? WHERE m.gzdw = ? AND m.rq BETWEEN ? AND ? ORDER BY m.rq, m.u_id"),
                       {unit, unit, bound(from.startOfDay()), bound(QDateTime(to, QTime(23, 59, 59)))}, ok);
    if (lines.isEmpty())
        bench::runBare(db, QStringLiteral("SELECT 负责人 FROM 签单部门表 WHERE 部门名称 = ?"), {unit}, ok);
    return lines;
}

// The statement's lines as the floor reads them, under the list's names.
bench::FloorLines statementLines(const QList<QVariantList> &rows)
{
    return {QStringLiteral("gzdw khbh rq zy jfje dfje u_id fzr").split(QLatin1Char(' ')), rows};
}

// The balance table, bare: every unit with its row of the start month (whether there is one, and
// its opening balance) and the sums of its debits and credits over the range, in one statement,
// by name.
QList<QVariantList> bareBalanceTable(Transaction &t, const QString &first, const QString &last, bool &ok)
{
    QSqlDatabase db = t.database();
    return bench::runBare(db,
                          QStringLiteral("SELECT d.部门名称, o.u_id, o.qcye, s.jf, s.df FROM 签单部门表 d "
                                         "LEFT JOIN jd_gzyb o ON o.gzdw = d.部门名称 AND o.yf = ? "
                                         "LEFT JOIN (SELECT gzdw, SUM(bqjf) AS jf, SUM(bqdf) AS df FROM jd_gzyb "
                                         "WHERE yf >= ? AND yf <= ? GROUP BY gzdw) s ON s.gzdw = d.部门名称 ORDER BY d.部门名称"),
                          {first, first, last}, ok);
}

// A unit with no row in the start month opens at 0; one whose row has no opening balance, at none.
QList<QVariantList> withOpenings(QList<QVariantList> rows)
{
    for (QVariantList &row : rows)
        if (row.at(1).isNull())
            row[2] = QVariant::fromValue(Money());
    return rows;
}

// The balance table's lines as the floor reads them, under the table's names, each with its
// closing balance: the opening less the debits plus the credits (none without an opening).
bench::FloorLines balanceLines(QList<QVariantList> rows)
{
    for (QVariantList &row : rows) {
        const Money closing = Money::fromVariant(row.at(2)) - Money::fromVariant(row.at(3)) + Money::fromVariant(row.at(4));
        row << (row.at(2).isNull() ? QVariant() : QVariant::fromValue(closing));
    }
    return {QStringLiteral("gzdw opened qcye bqjf bqdf qmye").split(QLatin1Char(' ')), rows};
}

// The month-end close, bare: the current month, the server's time and whether the following
// month has rows read in one statement; the month's rows given their units' sums of the month's
// lines and their closing balances (none without an opening one) in one update, the following
// month's rows opened with those in one insert, the current month moved on where it still is
// the month; one transaction.
bool bareMonthEnd(Transaction &t, const QString &month)
{
    QSqlDatabase db = t.database();
    bool ok = db.transaction();
    const QString next = nextMonth(month);
    const QList<QVariantList> current = bench::runBare(
        db, QStringLiteral("SELECT q.bqyf, CURRENT_TIMESTAMP, (SELECT COUNT(*) FROM jd_gzyb WHERE yf = ?) FROM jd_gzqb q"), {next}, ok);
    ok = ok && current.size() == 1 && current.first().at(0).toString().trimmed() == month
      && Dialect::toDateTime(current.first().at(1)) >= firstOf(next) && current.first().at(2).toLongLong() == 0;
    const QVariant from = bound(firstOf(month)), to = bound(firstOf(next));
    const qint64 closed = changedRows(
        db,
        QStringLiteral("UPDATE jd_gzyb SET (bqjf, bqdf, qmye) = (SELECT ROUND(COALESCE(SUM(m.jfje), 0), 2), ROUND(COALESCE(SUM(m.dfje), 0), 2), "
                       "ROUND(jd_gzyb.qcye - COALESCE(SUM(m.jfje), 0) + COALESCE(SUM(m.dfje), 0), 2) FROM jd_gzmxb m "
                       "WHERE m.gzdw = jd_gzyb.gzdw AND m.rq >= ? AND m.rq < ?) WHERE yf = ?"),
        {from, to, month}, ok);
    const qint64 opened =
        changedRows(db, QStringLiteral("INSERT INTO jd_gzyb (gzdw, qcye, yf) SELECT gzdw, qmye, ? FROM jd_gzyb WHERE yf = ?"), {next, month}, ok);
    ok = ok && opened == closed
      && changedRows(db, QStringLiteral("UPDATE jd_gzqb SET bqyf = ? WHERE bqyf = ?"), {next, month}, ok) == 1;
    return db.commit() && ok;
}

// What a close leaves: the month's and the following month's rows and the current month.
QStringList closedState(Transaction &t, const QString &month)
{
    bool ok = true;
    QSqlDatabase db = t.database();
    const QList<QVariantList> rows =
        bench::runBare(db, QStringLiteral("SELECT gzdw, yf, qcye, bqjf, bqdf, qmye FROM jd_gzyb WHERE yf IN (?, ?) ORDER BY yf, gzdw"),
                       {month, nextMonth(month)}, ok);
    QStringList state = floorRows(rows, {{0}, {1}, {2, As::Amount}, {3, As::Amount}, {4, As::Amount}, {5, As::Amount}});
    state << floorRows(bench::runBare(db, QStringLiteral("SELECT bqyf FROM jd_gzqb"), {}, ok), {{0}});
    t.rollback();
    return ok ? state : QStringList{QStringLiteral("the state could not be read")};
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
QList<QVariantList> bareCommissionList(Transaction &t, const QString &salesperson, bool &ok)
{
    QSqlDatabase db = t.database();
    return bench::runBare(db,
                          QStringLiteral("SELECT g.客人编号, g.姓名, g.随行人数, h.房间名称, h.规格名称, h.入住时间, h.实住天数, h.应付价格, "
                                         "h.已结账, g.业务员编号, s.业务员姓名, h.历史编号, h.已提成 FROM 客房客人入住历史表 h "
                                         "JOIN 客人信息表 g ON g.客人编号 = h.客人编号 JOIN 业务员表 s ON s.业务员编号 = g.业务员编号 "
                                         "WHERE +h.已结账 = 1 AND h.已提成 = 0 AND g.业务员编号 <> '无' AND g.业务员编号 = ? ORDER BY h.历史编号"),
                          {salesperson}, ok);
}

// The commission list as the floor reads it, under the list's names.
bench::FloorLines commissionLines(const QList<QVariantList> &rows)
{
    return {QStringLiteral("客人编号 姓名 随行人数 房间名称 规格名称 入住时间 实住天数 应付价格 已结账 业务员编号 业务员姓名 历史编号 已提成")
                .split(QLatin1Char(' ')),
            rows};
}

// A guest's charge detail, bare: his stays for the list, by 历史编号, with the columns of the
// detail page (the first one's shown), and the sum of his settled other charges in its room.
struct ChargeDetail {
    QList<QVariantList> stays;
    QVariant charges;
};

ChargeDetail bareChargeDetail(Transaction &t, const QString &guest, bool &ok)
{
    QSqlDatabase db = t.database();
    ChargeDetail detail;
    detail.stays = bench::runBare(
        db, QStringLiteral("SELECT 房间名称, 入住时间, 退房时间, 实住天数, 应付价格, 客人编号, 历史编号, 预住天数, 折扣, 预定价格, "
                           "开房处理服务员, 退房处理服务员, 说明 FROM 客房客人入住历史表 WHERE 客人编号 = ? ORDER BY 历史编号"),
        {guest}, ok);
    if (detail.stays.isEmpty())
        return detail;
    const QList<QVariantList> sum = bench::runBare(
        db,
        QStringLiteral("SELECT SUM(COALESCE(电话费, 0) + COALESCE(餐饮费, 0) + COALESCE(杂费, 0)) FROM 附加费用表 "
                       "WHERE 客人编号 = ? AND 房间名称 = ? AND 结账 = 1"),
        {guest, detail.stays.first().at(0)}, ok);
    detail.charges = sum.isEmpty() ? QVariant() : sum.first().at(0);
    return detail;
}

// The charge detail's stays as the floor reads them, under the list's names.
bench::FloorLines chargeLines(const QList<QVariantList> &rows)
{
    return {QStringLiteral("name in out day money 客人编号 历史编号 预住天数 折扣 预定价格 开房处理服务员 退房处理服务员 说明").split(QLatin1Char(' ')),
            rows};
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

    // What a payment leaves: the bills paid, the ledger's new lines, the journal's new movements
    // and the shift's takings; a time as whether it lies between the bills' opening again and now
    // (the payment's moment).
    QStringList state()
    {
        bool ok = true;
        QSqlDatabase db = t_.database();
        const auto read = [&](const QString &sql, const QVariantList &binds, const QList<Compared> &columns) {
            return floorRows(bench::runBare(db, sql, binds, ok), columns);
        };
        const QVariantList run{bound(openedAt_), bound(bench::serverClock(t_))};
        QStringList state = read(QStringLiteral("SELECT COUNT(*), MIN(结账人), MAX(结账人), MIN(结账操作员), MAX(结账操作员), "
                                                "COUNT(CASE WHEN 结账日期 BETWEEN ? AND ? THEN 1 END) FROM 签单结账表 "
                                                "WHERE 已结账 = 1 AND 签单编号 IN (%1)")
                                     .arg(numbers_.join(QLatin1Char(','))),
                                 run, {{0}, {1}, {2}, {3}, {4}, {5}});
        state << read(QStringLiteral("SELECT gzdw, zy, jfje, dfje, CASE WHEN rq BETWEEN ? AND ? THEN 1 ELSE 0 END FROM jd_gzmxb "
                                     "WHERE u_id > ? ORDER BY u_id"),
                      run + QVariantList{lastLedger_}, {{0}, {1}, {2, As::Amount}, {3, As::Amount}, {4}});
        state << read(QStringLiteral("SELECT 客人编号, 姓名, 房间名称, 预付款, 营业款, CASE WHEN 发生时间 BETWEEN ? AND ? THEN 1 ELSE 0 END, "
                                     "操作人员, zdh FROM 期内发生明细表 WHERE 序号 > ? ORDER BY 序号"),
                      run + QVariantList{lastJournal_}, {{0}, {1}, {2}, {3, As::Amount}, {4, As::Amount}, {5}, {6}, {7}});
        state << read(QStringLiteral("SELECT qyy FROM u_zbyb WHERE zdh = ?"), {terminal_}, {{0, As::Amount}});
        t_.rollback();
        return ok ? state : QStringList{QStringLiteral("the state could not be read")};
    }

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
        openedAt_ = bench::serverClock(t_);
    }

private:
    Transaction &t_;
    QString terminal_;
    sign_bill_payment::Payment payment_;
    QStringList numbers_;
    qint64 lastLedger_ = 0;
    qint64 lastJournal_ = 0;
    Money takings_;
    QDateTime openedAt_;
    bool ok_ = false;
};

// The payment, bare: the ledger's credit line, written unless its month is closed; the bills
// marked paid while open in one update that gives back the bills it changed (each must be among
// them); the takings movement in the cash journal; the terminal's shift given the takings unless
// it was handed over since; one transaction, each guard in its statement.
bool barePayment(Transaction &t, const sign_bill_payment::Payment &payment, const QString &terminal, const QString &clerk,
                 const QDateTime &at)
{
    QSqlDatabase db = t.database();
    bool ok = db.transaction();
    const QVariant when = bound(at);
    const QVariant amount = payment.amount().toSql();
    ok = changedRows(db,
                     QStringLiteral("INSERT INTO jd_gzmxb (gzdw, rq, zy, dfje) SELECT ?, ?, '收款', ? "
                                    "WHERE NOT EXISTS (SELECT 1 FROM jd_gzqb WHERE bqyf > ?)"),
                     {payment.unit, when, amount, at.date().toString(QStringLiteral("yyyy-MM"))}, ok)
          == 1
      && ok;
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
    ok = changedRows(db,
                     QStringLiteral("INSERT INTO 期内发生明细表 (客人编号, 姓名, 房间名称, 预付款, 营业款, 发生时间, 操作人员, zdh) "
                                    "VALUES (?, ?, '', NULL, ?, ?, ?, ?)"),
                     {cash_journal::kSignedBillsGuest, payment.unit, amount, when, clerk, terminal}, ok)
          == 1
      && ok;
    ok = changedRows(db,
                     QStringLiteral("UPDATE u_zbyb SET qyy = round(qyy + ?, 2) WHERE zdh = ? AND NOT EXISTS (SELECT 1 FROM 交缴接表 "
                                    "WHERE zdh = ? AND 交缴方式 = 0 AND 交缴时间 >= ?)"),
                     {amount, terminal, terminal, when}, ok)
          == 1
      && ok;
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

// Whether a backend's run failed: the benchmark then fails.
bool &anyFailed()
{
    static bool failed = false;
    return failed;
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
    const auto measure = [&](const QString &what, const QString &verb, const Work &work, const std::function<int()> &bare,
                             bench::Covers covers = bench::Covers::Other) {
        const bench::Timing timing = bench::measureAgainstBare(rounds, work, [&] { failed = bare() < 0 || failed; });
        bench::report(backend.name, what, verb, timing, covers);
    };
    // A floor that leaves other rows or figures than the program is said and fails the run.
    const auto check = [&](const QString &what, const QString &difference) {
        failed = bench::saidDifference(backend.name, what, difference) || failed;
    };
    const auto counted = [](const QList<QVariantList> &rows, bool ok) { return ok ? int(rows.size()) : -1; };

    // (1) The customer statement of one unit over a month.
    {
        dw::DataStore lines(statement::d_gzmxb());
        const QString from = monthFrom.toString(QStringLiteral("yyyy-MM-dd")), to = monthTo.toString(QStringLiteral("yyyy-MM-dd"));
        const QString what = QStringLiteral("statement, 1 unit, 1 month");
        bool ok = true;
        statement::show(lines, sqlca, subjects.unit, from, to);
        check(what, bench::difference(lines, {statementLines(bareStatement(sqlca, subjects.unit, monthFrom, monthTo, ok))}));
        measure(what, QStringLiteral("retrieve"), [&] { return statement::show(lines, sqlca, subjects.unit, from, to); },
                [&] {
                    bool read = true;
                    const auto rows = bareStatement(sqlca, subjects.unit, monthFrom, monthTo, read);
                    return counted(rows, read);
                },
                bench::Covers::OneMonth);
    }

    // (2) The balance table over twelve months.
    {
        dw::DataStore table(balance_table::d_gzyb());
        const QString what = QStringLiteral("balance table, 12 months");
        bool ok = true;
        balance_table::build(table, sqlca, rangeFirst, rangeLast);
        check(what, bench::difference(table, {balanceLines(withOpenings(bareBalanceTable(sqlca, rangeFirst, rangeLast, ok)))}));
        measure(what, QStringLiteral("build"), [&] { return balance_table::build(table, sqlca, rangeFirst, rangeLast); },
                [&] {
                    bool read = true;
                    const auto rows = bareBalanceTable(sqlca, rangeFirst, rangeLast, read);
                    return counted(rows, read);
                });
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
                bench::sayFailure(backend.name, QStringLiteral("month-end close"), QStringLiteral("the close failed: ") + reporter.texts().join(QLatin1Char(' ')));
            failed = !ok || failed;
            return closed ? closed->units : -1;
        };
        const auto reopen = [&] { failed = !reopenMonth(sqlca, current) || failed; };
        const auto bare = [&] { failed = !bareMonthEnd(sqlca, current) || failed; };
        reopen();
        int rows = close();
        const QStringList program = closedState(sqlca, current);
        reopen();
        bare();
        check(QStringLiteral("month-end close"), difference(program, closedState(sqlca, current)));
        const bench::Medians medians = bench::restoredMedians(rounds, reopen, [&] { rows = close(); }, bare);
        bench::report(backend.name, QStringLiteral("month-end close"), QStringLiteral("close"), {medians, rows});
        reopen();
    }

    // (4) The busiest salesperson's commission list.
    {
        dw::DataStore stays(commission::dw_ywytc());
        const QString what = QStringLiteral("commission list");
        bool ok = true;
        stays.retrieve(sqlca, {subjects.salesperson});
        check(what, bench::difference(stays, {commissionLines(bareCommissionList(sqlca, subjects.salesperson, ok))}));
        measure(what, QStringLiteral("retrieve"), [&] { return stays.retrieve(sqlca, {subjects.salesperson}); },
                [&] {
                    bool read = true;
                    const auto rows = bareCommissionList(sqlca, subjects.salesperson, read);
                    return counted(rows, read);
                });
    }

    // (5) A sign-bill guest's charge detail: the list and the first stay's page.
    {
        dw::DataStore stays(guest_charges::dw_trans_deppay2_more());
        // The list, and the first stay's page: its due and the room's settled charges.
        const auto open = [&](QStringList &page) {
            const int rows = stays.retrieve(sqlca, {subjects.guest});
            if (rows < 1)
                return rows;
            const QString room = stays.itemString(1, QStringLiteral("name"));
            const auto stay = guest_charges::readStay(sqlca, subjects.guest, room, stays.itemLong(1, QStringLiteral("历史编号")));
            failed = !stay.value || failed;
            if (stay.value)
                page = {QString::number(stay.value->due.cents()), QString::number(stay.value->settledCharges.cents())};
            return rows;
        };
        const QString what = QStringLiteral("guest charge detail");
        QStringList page;
        open(page);
        bool ok = true;
        const ChargeDetail detail = bareChargeDetail(sqlca, subjects.guest, ok);
        QStringList floorPage;
        if (!detail.stays.isEmpty())
            floorPage = {shown(detail.stays.first().at(4), As::Sum), shown(detail.charges, As::Sum)};
        check(what, bench::difference(stays, {chargeLines(detail.stays)}));
        check(what + QStringLiteral(", the first stay's page"), difference(page, floorPage));
        measure(what, QStringLiteral("open"),
                [&] {
                    QStringList shownPage;
                    return open(shownPage);
                },
                [&] {
                    bool read = true;
                    const auto rows = bareChargeDetail(sqlca, subjects.guest, read).stays;
                    return counted(rows, read);
                });
    }

    // (6) A unit paying kBillsPaid sign bills at the desk, the bills opened again before each run.
    {
        const QString terminal = shift_history::terminalName(0);
        const QString clerk = shift_history::operatorName(0, 0);
        logInOnDuty(clerk, terminal);
        UnitPayment paying(sqlca, terminal, clerk);
        if (!paying.ok()) {
            bench::sayFailure(backend.name, QStringLiteral("unit settlement"), QStringLiteral("no unit with %1 sign bills to pay: %2").arg(kBillsPaid).arg(sqlca.sqlerrtext));
            failed = true;
        } else {
            const auto pay = [&] {
                const sign_bill_payment::Outcome done = sign_bill_payment::post(sqlca, paying.payment());
                if (done.kind != sign_bill_payment::Outcome::Kind::Posted && !failed)
                    bench::sayFailure(backend.name, QStringLiteral("unit settlement"), QStringLiteral("the payment failed: ") + done.text);
                failed = done.kind != sign_bill_payment::Outcome::Kind::Posted || failed;
            };
            const auto bare = [&] { failed = !barePayment(sqlca, paying.payment(), terminal, clerk, f_getdate()) || failed; };
            pay();
            const QStringList program = paying.state();
            paying.putBack();
            bare();
            check(QStringLiteral("unit settlement"), difference(program, paying.state()));
            paying.putBack();
            const bench::Medians medians = bench::restoredMedians(
                rounds, [&] { paying.putBack(); }, pay, bare);
            bench::report(backend.name, QStringLiteral("unit settlement, %1 sign bills").arg(kBillsPaid), QStringLiteral("pay"),
                          {medians, kBillsPaid});
            paying.putBack();
            failed = !paying.ok() || failed;
        }
    }

    if (failed) {
        bench::sayFailure(backend.name, QStringLiteral("credit accounts"), QStringLiteral("a bare run, a put-back or a check failed: ") + sqlca.sqlerrtext);
        anyFailed() = true;
    }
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
    return anyFailed() || bench::failureSaid() ? 1 : 0;
}
