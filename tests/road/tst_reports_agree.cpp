#include "finance/shift/period_movements_data.h"
#include "finance/shift/shift_detail_data.h"
#include "hotel/cash_journal.h"
#include "hotel/stay_history.h"
#include "members/onecard/onecard_reports_data.h"
#include "operation_sequences.h"
#include "platform/dialect.h"
#include "platform/dw_store.h"
#include "platform/money.h"
#include "platform/transaction.h"
#include "report_fixture.h"
#include "reports/credit/unit_credit_data.h"
#include "reports/daily/room_consumption_data.h"
#include "reports/flow/cash_journal_data.h"
#include "reports/flow/handover_records_data.h"
#include "reports/income/business_income_data.h"
#include "reports/income/cashier_data.h"
#include "reports/income/operator_performance_data.h"
#include "reports/occupancy/occupancy_days.h"
#include "reports/occupancy/occupancy_rate_data.h"
#include "reports/occupancy/period_walk.h"
#include "reports/occupancy/room_occupancy_data.h"
#include "reports/revenue/income_by_time_data.h"
#include "reports/revenue/room_revenue_data.h"
#include "reports/revenue/room_takings_data.h"
#include "test_database.h"

#include <QMap>
#include <QTest>

// After seeded random front-desk and back-office days, the reports of the shift's money, the
// deposits, the bank cards, the transfers, the room fees and revenue, the credit units, the
// occupancy and the one-card accounts agree with one another and with plain sums of the journals
// written here by hand, for each day and for all the days; each day's takings (收营业总款, the
// period movements, the journal) also move the takings in hand read as the day ends. Where two
// reports differ by what they count, the difference is stated and checked.
namespace {

QVariantList binds(const reports::Span &span)
{
    return {Dialect::canonical(span.start), Dialect::canonical(span.end)};
}

// A hand sum that could not be read fails the test: it would otherwise count as nothing.
void mustHaveRead(Transaction &t, const QString &sql)
{
    if (t.sqlcode == -1)
        QTest::qFail(qPrintable(sql + QStringLiteral(": ") + t.sqlerrtext), __FILE__, __LINE__);
}

Money money(Transaction &t, const QString &sql, const QVariantList &values)
{
    const auto row = t.selectOne(sql, values);
    mustHaveRead(t, sql);
    return row ? Money::fromVariant(row->value(0)) : Money();
}

// A grouped sum: key (the first column) -> amount (the second), amounts of 0 left out.
QMap<QString, Money> sums(Transaction &t, const QString &sql, const QVariantList &values)
{
    QMap<QString, Money> out;
    const QList<Row> rows = t.select(sql, values);
    mustHaveRead(t, sql);
    for (const Row &row : rows) {
        const Money m = Money::fromVariant(row.value(1));
        if (!m.isZero())
            out[row.value(0).toString()] += m;
    }
    out.removeIf([](const auto &it) { return it.value().isZero(); });
    return out;
}

Money total(const dw::DataStore &store, const QString &column)
{
    Money sum;
    for (int row = 1; row <= store.rowCount(); ++row)
        sum += store.itemMoney(row, column);
    return sum;
}

// A report's amounts by a key column, amounts of 0 left out.
QMap<QString, Money> byKey(const dw::DataStore &store, const QString &key, const QString &column)
{
    QMap<QString, Money> out;
    for (int row = 1; row <= store.rowCount(); ++row) {
        const Money m = store.itemMoney(row, column);
        if (!m.isZero())
            out[store.itemString(row, key)] += m;
    }
    out.removeIf([](const auto &it) { return it.value().isZero(); });
    return out;
}

QString shown(const QMap<QString, Money> &map)
{
    QStringList lines;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        lines << it.key() + QLatin1Char('=') + it.value().toPlain();
    return lines.join(QLatin1Char(' '));
}

// What the guests of a payment kind who left in the span paid through the front desk's journals,
// all their days: takings in the shift's cash (期内发生明细表), bank-card payments (jd_yhjz
// 结帐) and sign bills.
Money paidThroughJournals(Transaction &t, const reports::Span &span, int kind)
{
    const QString ofGuests = QStringLiteral(" IN (SELECT 客人编号 FROM 客人信息表 WHERE 离开 = 1 AND 离开时间 BETWEEN ? AND ? AND 付费方式 = %1)").arg(kind);
    return money(t, QStringLiteral("SELECT SUM(营业款) FROM 期内发生明细表 WHERE 客人编号") + ofGuests, binds(span))
           + money(t, QStringLiteral("SELECT SUM(je) FROM jd_yhjz WHERE flag = '结帐' AND krbh") + ofGuests, binds(span))
           + money(t, QStringLiteral("SELECT SUM(签单金额) FROM 签单结账表 WHERE 客人编号") + ofGuests, binds(span));
}

// The takings in hand of all terminals (u_zbyb: carried + the period's + handed down − handed
// up); none when the read failed.
std::optional<Money> takingsInHand(Transaction &t)
{
    const auto row = t.selectOne(QStringLiteral("SELECT SUM(jyy + qyy + xfyy - sjyy) FROM u_zbyb"));
    const bool read = t.sqlcode != -1;
    t.rollback();
    return read ? std::optional<Money>(row ? Money::fromVariant(row->value(0)) : Money()) : std::nullopt;
}

struct Days {
    QDate first;
    QDate last;
};

// The first and last day a stamp of the journals falls on.
Days daysOf(Transaction &t)
{
    const auto row = t.selectOne(QStringLiteral(
        "SELECT MIN(x) AS a, MAX(x) AS b FROM (SELECT 发生时间 AS x FROM 期内发生明细表 UNION ALL SELECT 入住时间 FROM 客房客人入住历史表 "
        "UNION ALL SELECT 退房时间 FROM 客房客人入住历史表 UNION ALL SELECT 入住时间 FROM 客房客人入住表 UNION ALL SELECT rq FROM jd_yjb "
        "UNION ALL SELECT rq FROM jd_yhjz UNION ALL SELECT 交缴时间 FROM 交缴接表 UNION ALL SELECT rzrq FROM jd_gffb "
        "UNION ALL SELECT rq FROM jd_gzmxb UNION ALL SELECT czsj FROM 冲帐费用表) stamps"));
    if (!row)
        return {};
    return {row->dateTime(QStringLiteral("a")).date(), row->dateTime(QStringLiteral("b")).date()};
}

reports::Span wholeDays(QDate first, QDate last)
{
    return {report_fixture::at(first, 0, 0), report_fixture::at(last, 23, 59, 59)};
}

// The occupied room-days counted by hand, in halves, per day and room type (the room's type
// now): every stay in the house on a date, a whole day; on the departure date of a stay that
// began on an earlier date none up to the hour guests leave by, half until the late hour, else
// whole. Whole days are also counted per guest category, 团体 and the rest.
struct HandCount {
    QMap<QDate, QMap<QString, qint64>> halves;
    qint64 groupDays = 0;
    qint64 otherDays = 0;
};

HandCount countRoomDays(Transaction &t, const reports::Span &span, const occupancy_days::CheckOutTimes &times)
{
    HandCount count;
    const QTime leaveBy = times.leaveBy.value_or(QTime(12, 0));
    const QTime lateUntil = times.lateUntil.value_or(QTime(18, 0));
    const QString stays = QStringLiteral(
        "SELECT s.入住时间 AS a, %1 AS b, g.客人类别 AS c, r.规格名称 AS type FROM %2 s "
        "LEFT JOIN 客人信息表 g ON g.客人编号 = s.客人编号 LEFT JOIN 客房信息表 r ON r.房间名称 = s.房间名称");
    for (const bool history : {true, false}) {
        const QList<Row> rows = t.select(stays.arg(history ? QStringLiteral("s.退房时间") : QStringLiteral("NULL"),
                                                   history ? QStringLiteral("客房客人入住历史表") : QStringLiteral("客房客人入住表")));
        mustHaveRead(t, stays);
        for (const Row &stay : rows) {
            const QDateTime arrived = stay.dateTime(QStringLiteral("a"));
            const QDateTime departed = history ? stay.dateTime(QStringLiteral("b")) : QDateTime();
            if (arrived >= span.end || (history && departed <= span.start))
                continue;
            // A day at a time from the later of the span start and the arrival, at that moment's
            // time of day, while it is not after the earlier of the span end and the departure.
            const QDateTime walkEnd = history ? std::min(span.end, departed) : span.end;
            for (QDateTime moment = std::max(span.start, arrived); moment <= walkEnd || moment == std::max(span.start, arrived);
                 moment = moment.addDays(1)) {
                const QDate day = moment.date();
                qint64 share = 2;
                if (history && departed.date() == day && arrived.date() < day)
                    share = departed.time() <= leaveBy ? 0 : departed.time() <= lateUntil ? 1 : 2;
                count.halves[day][stay.text(QStringLiteral("type"))] += share;
                if (share == 2)
                    ++(stay.text(QStringLiteral("c")) == QStringLiteral("团体") ? count.groupDays : count.otherDays);
            }
        }
    }
    return count;
}

} // namespace

Q_DECLARE_METATYPE(sequences::Faults)

class ReportsAgreeTest : public QObject {
    Q_OBJECT

private:
    // w_yjcx's takings and deposits, the period movements (w_operation_turn_mx) and the journal
    // 期内发生明细表.
    static void takingsAgree(Transaction &t, const reports::Span &span)
    {
        const QString movements = QStringLiteral(" FROM 期内发生明细表 WHERE 发生时间 BETWEEN ? AND ? GROUP BY 操作人员");
        const QMap<QString, Money> takings = sums(t, QStringLiteral("SELECT 操作人员, SUM(营业款)") + movements, binds(span));
        const QMap<QString, Money> deposits = sums(t, QStringLiteral("SELECT 操作人员, SUM(预付款)") + movements, binds(span));

        dw::DataStore performance(operator_performance::d_yjcx());
        QVERIFY2(operator_performance::build(t, span, performance), qPrintable(t.sqlerrtext));
        QCOMPARE(shown(byKey(performance, QStringLiteral("yyyxm"), QStringLiteral("skyy"))), shown(takings));
        QCOMPARE(shown(byKey(performance, QStringLiteral("yyyxm"), QStringLiteral("skyj"))), shown(deposits));
        for (int row = 1; row <= performance.rowCount(); ++row)
            QCOMPARE(performance.itemMoney(row, QStringLiteral("zje")).toPlain(),
                     (performance.itemMoney(row, QStringLiteral("skyj")) + performance.itemMoney(row, QStringLiteral("skyy"))).toPlain());

        // The period movements of all operators and of each: the same rows.
        dw::DataStore all(period_movements::dw_qnmx());
        QVERIFY2(period_movements::retrieve(all, t, span.start, span.end, std::nullopt) >= 0, qPrintable(all.errorText()));
        QCOMPARE(total(all, QStringLiteral("营业款")).toPlain(), total(performance, QStringLiteral("skyy")).toPlain());
        QCOMPARE(total(all, QStringLiteral("预付款")).toPlain(), total(performance, QStringLiteral("skyj")).toPlain());
        for (auto it = takings.cbegin(); it != takings.cend(); ++it) {
            dw::DataStore own(period_movements::dw_qnmx());
            QVERIFY(period_movements::retrieve(own, t, span.start, span.end, it.key()) >= 0);
            QCOMPARE(total(own, QStringLiteral("营业款")).toPlain(), it.value().toPlain());
        }
    }

    // What moved the takings in hand (u_zbyb: carried + the period's + handed down − handed up)
    // over a span, by the reports: w_yjcx's takings (收营业总款), less the hand-ups and plus the
    // hand-downs of w_search_affair, less what the corrections took off a figure (a correction of
    // the handed-up figure adds to what is in hand), plus the write-offs the span's hand-overs
    // carried (each by the first hand-over of its terminal at or after it).
    static void takingsInHandMoved(Transaction &t, const reports::Span &span, Money &expected)
    {
        dw::DataStore performance(operator_performance::d_yjcx());
        QVERIFY2(operator_performance::build(t, span, performance), qPrintable(t.sqlerrtext));
        expected = total(performance, QStringLiteral("skyy"));
        for (const int kind : {handover_records::kHandUp, handover_records::kHandDown, handover_records::kCorrection}) {
            dw::DataStore records(handover_records::dw_search_affair());
            QVERIFY2(handover_records::retrieve(t, {kind, span, QString()}, records), qPrintable(t.sqlerrtext));
            for (int row = 1; row <= records.rowCount(); ++row) {
                const Money takings = records.itemMoney(row, QStringLiteral("营业款"));
                if (kind == handover_records::kHandUp)
                    expected -= takings;
                else if (kind == handover_records::kHandDown)
                    expected += takings;
                else if (records.itemString(row, QStringLiteral("说明")).startsWith(QStringLiteral("【系统消息：将期内上缴款")))
                    expected += takings;
                else if (records.itemString(row, QStringLiteral("说明")).startsWith(QStringLiteral("【系统消息：将")))
                    expected -= takings;
            }
        }
        expected += money(t, QStringLiteral("SELECT SUM(w.je) FROM 冲帐费用表 w WHERE (SELECT MIN(j.交缴时间) FROM 交缴接表 j "
                                            "WHERE j.zdh = w.zdh AND j.交缴方式 = 0 AND j.交缴时间 >= w.czsj) BETWEEN ? AND ?"),
                          binds(span));
    }

    // Over the whole run, from terminals that began with nothing in hand: the takings in hand now
    // are what moved them.
    static void takingsInHandAgree(Transaction &t, const reports::Span &whole)
    {
        const std::optional<Money> inHand = takingsInHand(t);
        QVERIFY2(inHand.has_value(), qPrintable(t.sqlerrtext));
        Money expected;
        takingsInHandMoved(t, whole, expected);
        QCOMPARE(inHand->toPlain(), expected.toPlain());
    }

    // Each day: the takings in hand at its end less those at the day before's end (nothing before
    // the first) are what moved them that day.
    static void dayTakingsInHandAgree(Transaction &t, QDate day, const QMap<QDate, std::optional<Money>> &inHandAtEnd)
    {
        QVERIFY2(inHandAtEnd.value(day).has_value(), "the takings in hand at the day's end were not read");
        const std::optional<Money> before = inHandAtEnd.contains(day.addDays(-1)) ? inHandAtEnd.value(day.addDays(-1)) : Money();
        QVERIFY2(before.has_value(), "the takings in hand at the day before's end were not read");
        Money expected;
        takingsInHandMoved(t, wholeDays(day, day), expected);
        QCOMPARE((*inHandAtEnd.value(day) - *before).toPlain(), expected.toPlain());
    }

    // w_search_yjcx and the deposit lines of each operator's shift detail (w_printmx) against
    // jd_yjb, and w_yjcx's deposits against them.
    static void depositsAgree(Transaction &t, const reports::Span &span, const reports::Heading &heading)
    {
        const QString inSpan = QStringLiteral(" FROM jd_yjb WHERE rq BETWEEN ? AND ?");
        dw::DataStore report(cash_journal::kDeposits.layout());
        QVERIFY2(cash_journal::build(t, cash_journal::kDeposits, span, heading, report), qPrintable(t.sqlerrtext));
        QCOMPARE(total(report, QStringLiteral("je")).toPlain(), money(t, QStringLiteral("SELECT SUM(je)") + inSpan, binds(span)).toPlain());
        const QMap<QString, Money> byClerk = sums(t, QStringLiteral("SELECT czr, SUM(je)") + inSpan + QStringLiteral(" GROUP BY czr"), binds(span));
        QCOMPARE(shown(byKey(report, QStringLiteral("czr"), QStringLiteral("je"))), shown(byClerk));

        // The shift detail of each operator over the span lists each of his deposits once, by
        // cash or by card. Its takings add up to no figure of the others: it leaves the cash
        // settlements out and shows each settlement's refund instead.
        const auto names = shift_detail::operatorNames(t);
        QVERIFY(names.has_value());
        QMap<QString, Money> detailed;
        for (const QString &name : *names) {
            const shift_detail::Report detail = shift_detail::build(t, name, shift_detail::Period::between(span.start, span.end));
            QVERIFY2(detail.failure.isEmpty(), qPrintable(detail.failure));
            for (const shift_detail::Line &line : detail.lines) {
                if (line.item == shift_detail::kCashDeposit || line.item == shift_detail::kCardDeposit)
                    detailed[name] += line.amount;
            }
        }
        detailed.removeIf([](const auto &it) { return it.value().isZero(); });
        QCOMPARE(shown(detailed), shown(byClerk));

        // w_yjcx counts the deposits as they moved the shift's cash, w_search_yjcx as the deposit journal
        // has them: w_yjcx's are w_search_yjcx's less those paid by card (w_search_yhkcx's 押金 rows, but for
        // the card deposits given back at a settlement, which the deposit journal has not) and
        // with the cash deposits given back at settlements (and a run-away's kept as takings), all
        // at the guest's leaving.
        dw::DataStore performance(operator_performance::d_yjcx());
        QVERIFY2(operator_performance::build(t, span, performance), qPrintable(t.sqlerrtext));
        dw::DataStore cards(cash_journal::kCards.layout());
        QVERIFY2(cash_journal::build(t, cash_journal::kCards, span, heading, cards), qPrintable(t.sqlerrtext));
        const QString atLeaving = QStringLiteral(
            " AND EXISTS (SELECT 1 FROM 客人信息表 g WHERE g.客人编号 = x.%1 AND g.离开 = 1 AND g.离开时间 = x.%2)");
        const Money cashBack = money(t, QStringLiteral("SELECT SUM(预付款) FROM 期内发生明细表 x WHERE 发生时间 BETWEEN ? AND ?")
                                            + atLeaving.arg(QStringLiteral("客人编号"), QStringLiteral("发生时间")),
                                     binds(span));
        const Money cardBack = money(t, QStringLiteral("SELECT SUM(je) FROM jd_yhjz x WHERE flag = ? AND rq BETWEEN ? AND ?")
                                            + atLeaving.arg(QStringLiteral("krbh"), QStringLiteral("rq")),
                                     QVariantList{cash_journal::kCardDepositFlag} + binds(span));
        QCOMPARE(total(performance, QStringLiteral("skyj")).toPlain(),
                 (total(report, QStringLiteral("je")) - byKey(cards, QStringLiteral("flag"), QStringLiteral("je")).value(cash_journal::kCardDepositFlag)
                  + cardBack + cashBack)
                     .toPlain());
    }

    // The shift detail (w_printmx) of each terminal's current shift (every time after its start):
    // the deposits its operator on duty took since, as w_search_yjcx lists them from then on. The
    // period movements the hand-over lists (w_operation_turn_mx) sum to the shift's own deposits
    // and takings in its cash account, whoever wrote them at the terminal; the takings less what
    // the corrections of the figure 期内营业款 (w_cz, 交缴接表) took off it.
    static void currentShiftsAgree(Transaction &t, const reports::Span &whole, const reports::Heading &heading)
    {
        const QList<Row> shifts = t.select(QStringLiteral("SELECT zdh, zby, jbsj, qyf, qyy FROM u_zbyb ORDER BY zdh"));
        QVERIFY2(t.sqlcode != -1, qPrintable(t.sqlerrtext));
        QVERIFY(!shifts.isEmpty());
        for (const Row &shift : shifts) {
            const QString onDuty = shift.text(QStringLiteral("zby")).trimmed();
            const QDateTime since = shift.dateTime(QStringLiteral("jbsj"));
            const shift_detail::Report detail = shift_detail::build(t, onDuty, shift_detail::Period::currentShift(since));
            QVERIFY2(detail.failure.isEmpty(), qPrintable(detail.failure));
            Money deposits;
            for (const shift_detail::Line &line : detail.lines) {
                if (line.item == shift_detail::kCashDeposit || line.item == shift_detail::kCardDeposit)
                    deposits += line.amount;
            }
            dw::DataStore listed(cash_journal::kDeposits.layout());
            QVERIFY2(cash_journal::build(t, cash_journal::kDeposits, {since.addSecs(1), whole.end}, heading, listed), qPrintable(t.sqlerrtext));
            QCOMPARE(deposits.toPlain(), byKey(listed, QStringLiteral("czr"), QStringLiteral("je")).value(onDuty).toPlain());

            dw::DataStore movements(period_movements::dw_qnmx());
            QVERIFY2(period_movements::retrieveShift(movements, t, shift.text(QStringLiteral("zdh")), since, whole.end) >= 0,
                     qPrintable(movements.errorText()));
            QCOMPARE(total(movements, QStringLiteral("预付款")).toPlain(), shift.money(QStringLiteral("qyf")).toPlain());
            const Money corrected = money(t, QStringLiteral("SELECT SUM(营业款) FROM 交缴接表 WHERE 交缴方式 = 3 AND zdh = ? "
                                                            "AND 说明 LIKE '【系统消息：将期内营业款%' AND 交缴时间 BETWEEN ? AND ?"),
                                          {shift.text(QStringLiteral("zdh")), since, whole.end});
            QCOMPARE((total(movements, QStringLiteral("营业款")) - corrected).toPlain(), shift.money(QStringLiteral("qyy")).toPlain());
        }
    }

    // w_search_yhkcx against jd_yhjz.
    static void cardsAgree(Transaction &t, const reports::Span &span, const reports::Heading &heading)
    {
        const QString inSpan = QStringLiteral(" FROM jd_yhjz WHERE rq BETWEEN ? AND ?");
        dw::DataStore report(cash_journal::kCards.layout());
        QVERIFY2(cash_journal::build(t, cash_journal::kCards, span, heading, report), qPrintable(t.sqlerrtext));
        QCOMPARE(total(report, QStringLiteral("je")).toPlain(), money(t, QStringLiteral("SELECT SUM(je)") + inSpan, binds(span)).toPlain());
        QCOMPARE(shown(byKey(report, QStringLiteral("czr"), QStringLiteral("je"))),
                 shown(sums(t, QStringLiteral("SELECT czr, SUM(je)") + inSpan + QStringLiteral(" GROUP BY czr"), binds(span))));
    }

    // The hand-ups and hand-downs of w_search_affair and w_search_xfmx against 交缴接表.
    static void transfersAgree(Transaction &t, const reports::Span &span)
    {
        dw::DataStore consumption(room_consumption::d_xfmx());
        QVERIFY2(room_consumption::build(t, span, QStringLiteral("测试酒店"), consumption), qPrintable(t.sqlerrtext));
        for (const auto &[kind, text] : {std::pair{handover_records::kHandUp, "t_sj"}, std::pair{handover_records::kHandDown, "t_xf"}}) {
            const QString journal = QStringLiteral(" FROM 交缴接表 WHERE 交缴方式 = %1 AND 交缴时间 BETWEEN ? AND ?").arg(kind);
            const Money takings = money(t, QStringLiteral("SELECT SUM(营业款)") + journal, binds(span));
            const Money deposits = money(t, QStringLiteral("SELECT SUM(预付款)") + journal, binds(span));
            dw::DataStore records(handover_records::dw_search_affair());
            QVERIFY2(handover_records::retrieve(t, {kind, span, QString()}, records), qPrintable(t.sqlerrtext));
            QCOMPARE(total(records, QStringLiteral("营业款")).toPlain(), takings.toPlain());
            QCOMPARE(total(records, QStringLiteral("预付款")).toPlain(), deposits.toPlain());
            // w_search_xfmx shows the takings handed, in the general number format.
            QCOMPARE(Money::parseOrZero(consumption.text(QLatin1String(text))).toPlain(), takings.toPlain());
        }
    }

    // The room fees of w_search_krxfhzbb and w_search_kfhzbb_yn against the audits' postings in
    // jd_gffb, room by room.
    static void roomFeesAgree(Transaction &t, const reports::Span &span, const reports::Heading &heading)
    {
        const QMap<QString, Money> posted = sums(
            t, QStringLiteral("SELECT fjh, SUM(ff) FROM jd_gffb WHERE rzrq BETWEEN ? AND ? GROUP BY fjh"), binds(span));
        for (const auto layout : {&room_takings::d_kfhzb2, &room_takings::d_kfhzb}) {
            dw::DataStore report(layout());
            QVERIFY2(room_takings::build(t, span, heading, report), qPrintable(t.sqlerrtext));
            QCOMPARE(shown(byKey(report, QStringLiteral("lb"), QStringLiteral("zff"))), shown(posted));
        }
    }

    // w_statistics_room's total against w_report_income's over the same whole days.
    static void roomRevenueAgrees(Transaction &t, QDate first, QDate last, const reports::Heading &heading)
    {
        dw::DataStore groups(income_by_time::layoutOf(income_by_time::Grouping::Day));
        QVERIFY2(income_by_time::fillGroups(t, income_by_time::daysBetween(first, last), income_by_time::Grouping::Day, groups),
                 qPrintable(t.sqlerrtext));
        for (const auto grouping : {room_revenue::Grouping::Room, room_revenue::Grouping::RoomType}) {
            dw::DataStore lines(room_revenue::layoutOf(grouping));
            QVERIFY2(room_revenue::build(t, wholeDays(first, last), heading, grouping, lines), qPrintable(t.sqlerrtext));
            QCOMPARE(total(lines, QStringLiteral("应付价格")).toPlain(), total(groups, QStringLiteral("income")).toPlain());
        }
    }

    // The cash columns of w_jzfs_report and w_report_yysr: the guests settled in cash.
    static void cashAgrees(Transaction &t, const reports::Span &span, const reports::Heading &heading)
    {
        dw::DataStore cashiers(cashier::d_jzfs());
        QVERIFY2(cashier::build(t, span, heading, cashiers), qPrintable(t.sqlerrtext));
        dw::DataStore income(business_income::dw_yysr());
        QVERIFY2(business_income::build(t, span, heading, income), qPrintable(t.sqlerrtext));
        const QString left = QStringLiteral(" FROM 客人信息表 g WHERE g.离开 = 1 AND g.离开时间 BETWEEN ? AND ?");
        const Money paidInCash = money(t, QStringLiteral("SELECT SUM(g.实付款)") + left + QStringLiteral(" AND g.付费方式 = 1"), binds(span));
        const Money jointCash = money(t, QStringLiteral("SELECT SUM(g.xj)") + left + QStringLiteral(" AND g.付费方式 = 7"), binds(span));
        QCOMPARE(total(cashiers, QStringLiteral("xj")).toPlain(), paidInCash.toPlain());
        // What they paid is what the journals took from them.
        QCOMPARE(paidInCash.toPlain(), paidThroughJournals(t, span, 1).toPlain());
        // w_report_yysr adds the cash share of the joint payments, which w_jzfs_report keeps whole
        // under lh.
        Money summaryCash;
        for (int row = 1; row <= income.rowCount(); ++row) {
            if (income.itemString(row, QStringLiteral("lb")) == QStringLiteral("汇总"))
                summaryCash = income.itemMoney(row, QStringLiteral("xj"));
        }
        // w_report_yysr counts what a guest consumed (his stays' room charges and settled extras),
        // w_jzfs_report what he paid: they differ at a run-away, whose deposit is taken as paid and
        // becomes his unsettled rooms' charges while the extras he had not paid stay counted as
        // consumed.
        const Money unpaidByRunAways = money(
            t, QStringLiteral("SELECT SUM(COALESCE((SELECT SUM(h.应付价格) FROM 客房客人入住历史表 h WHERE h.客人编号 = g.客人编号), 0) "
                              "+ COALESCE((SELECT SUM(f.电话费 + f.餐饮费 + f.杂费) FROM 附加费用表 f WHERE f.客人编号 = g.客人编号 "
                              "AND f.结账 = 1), 0) - g.实付款)")
                   + left + QStringLiteral(" AND g.付费方式 = 1 AND g.黑名单 = 1 AND g.理由 LIKE ?"),
            binds(span) << stay_history::kRunAwayNote + QLatin1Char('%'));
        QCOMPARE(summaryCash.toPlain(), (total(cashiers, QStringLiteral("xj")) + jointCash + unpaidByRunAways).toPlain());
    }

    // w_search_qdcx: the bills signed in the span per unit, unpaid and paid, against the credit
    // ledger.
    static void creditAgrees(Transaction &t, const reports::Span &span, const reports::Heading &heading)
    {
        dw::DataStore report(unit_credit::d_gzcx());
        QVERIFY2(unit_credit::build(t, span, heading, report), qPrintable(t.sqlerrtext));
        const QString signedIn = QStringLiteral(" FROM 签单结账表 WHERE 签单日期 BETWEEN ? AND ? AND 已结账 = %1 GROUP BY 部门名称");
        QCOMPARE(shown(byKey(report, QStringLiteral("dwmc"), QStringLiteral("wjje"))),
                 shown(sums(t, QStringLiteral("SELECT 部门名称, SUM(签单金额)") + signedIn.arg(0), binds(span))));
        QCOMPARE(shown(byKey(report, QStringLiteral("dwmc"), QStringLiteral("yjje"))),
                 shown(sums(t, QStringLiteral("SELECT 部门名称, SUM(签单金额)") + signedIn.arg(1), binds(span))));
        // Each bill signed has its debit line in the credit ledger, at its signing.
        QMap<QString, Money> signedBills = byKey(report, QStringLiteral("dwmc"), QStringLiteral("wjje"));
        for (const auto &[unit, paid] : byKey(report, QStringLiteral("dwmc"), QStringLiteral("yjje")).asKeyValueRange())
            signedBills[unit] += paid;
        QCOMPARE(shown(signedBills),
                 shown(sums(t, QStringLiteral("SELECT gzdw, SUM(jfje) FROM jd_gzmxb WHERE rq BETWEEN ? AND ? GROUP BY gzdw"), binds(span))));
    }

    // Over the whole run, where every bill was signed and paid off: what w_search_qdcx shows
    // unpaid per unit is its ledger's debits less its credits, and what it shows paid its credits.
    static void creditLedgerAgrees(Transaction &t, const reports::Span &whole, const reports::Heading &heading)
    {
        dw::DataStore report(unit_credit::d_gzcx());
        QVERIFY2(unit_credit::build(t, whole, heading, report), qPrintable(t.sqlerrtext));
        const QString ledger = QStringLiteral(" FROM jd_gzmxb GROUP BY gzdw");
        QCOMPARE(shown(byKey(report, QStringLiteral("dwmc"), QStringLiteral("wjje"))),
                 shown(sums(t, QStringLiteral("SELECT gzdw, SUM(COALESCE(jfje, 0) - COALESCE(dfje, 0))") + ledger, {})));
        QCOMPARE(shown(byKey(report, QStringLiteral("dwmc"), QStringLiteral("yjje"))),
                 shown(sums(t, QStringLiteral("SELECT gzdw, SUM(dfje)") + ledger, {})));
    }

    // w_search_kfrzbb's room-days per room type and guest kind, and w_search_jyfxrzl's daily and
    // weekly rates, against the hand count.
    static void occupancyAgrees(Transaction &t, const reports::Span &span, const reports::Heading &heading)
    {
        const occupancy_days::CheckOutSettings settings = occupancy_days::pcSettings({});
        const occupancy_days::CheckOutTimes times{settings.leaveBy(), settings.lateUntil()};
        const HandCount hand = countRoomDays(t, span, times);
        const std::optional<occupancy_days::Occupancy> days =
            occupancy_days::read(t, span, span.end.addDays(1), occupancy_days::givenSettings(times));
        QVERIFY2(days.has_value(), qPrintable(t.sqlerrtext));
        const int dayCount = int(span.start.date().daysTo(span.end.date())) + 1;
        dw::DataStore analysis(room_occupancy::d_kfhzb5());
        QVERIFY2(room_occupancy::build(t, span, dayCount, *days, heading, analysis), qPrintable(t.sqlerrtext));
        QMap<QString, Money> byType;
        for (const auto &day : hand.halves) {
            for (auto it = day.cbegin(); it != day.cend(); ++it)
                byType[it.key()] += Money::fromCents(it.value() * 50);
        }
        byType.removeIf([](const auto &it) { return it.value().isZero(); });
        QMap<QString, Money> reportedTypes;
        QMap<QString, Money> reportedKinds;
        for (int row = 1; row <= analysis.rowCount(); ++row) {
            const Money roomDays = analysis.itemMoney(row, QStringLiteral("zff"));
            if (roomDays.isZero())
                continue;
            auto &into = analysis.itemString(row, QStringLiteral("id")) == QStringLiteral("1") ? reportedTypes : reportedKinds;
            into[analysis.itemString(row, QStringLiteral("lb"))] += roomDays;
        }
        QCOMPARE(shown(reportedTypes), shown(byType));
        QMap<QString, Money> kinds{{QStringLiteral("团体"), Money::fromYuan(hand.groupDays)},
                                   {QStringLiteral("散客"), Money::fromYuan(hand.otherDays)}};
        kinds.removeIf([](const auto &it) { return it.value().isZero(); });
        QCOMPARE(shown(reportedKinds), shown(kinds));

        // The daily rates over the rooms in service.
        const auto inService = t.selectOne(QStringLiteral("SELECT COUNT(*) FROM 客房信息表 WHERE 当前状态 IN (0, 1, 2)"));
        QVERIFY(inService.has_value());
        const qint64 rooms = inService->value(0).toLongLong();
        dw::DataStore rates(occupancy_rate::d_jyfxrzl());
        QVERIFY2(occupancy_rate::build(t, span, *days, period_walk::Breakdown::Day, false, rates), qPrintable(t.sqlerrtext));
        QStringList expected;
        for (QDate day = span.start.date(); day <= span.end.date(); day = day.addDays(1)) {
            qint64 halves = 0;
            for (const qint64 h : hand.halves.value(day))
                halves += h;
            expected << Money::fromCents(occupancy_days::roundedQuotient(halves * 5000, rooms)).toPlain();
        }
        QStringList reported;
        for (int row = 1; row <= rates.rowCount(); ++row)
            reported << rates.itemMoney(row, QStringLiteral("rzl")).toPlain();
        QCOMPARE(reported, expected);

        // By weeks of seven days from the first, the last one as long as the days left.
        QVERIFY2(occupancy_rate::build(t, span, *days, period_walk::Breakdown::Week, false, rates), qPrintable(t.sqlerrtext));
        expected.clear();
        for (QDate weekStart = span.start.date(); weekStart <= span.end.date(); weekStart = weekStart.addDays(7)) {
            qint64 halves = 0;
            qint64 length = 0;
            for (QDate day = weekStart; day <= span.end.date() && day < weekStart.addDays(7); day = day.addDays(1), ++length) {
                for (const qint64 h : hand.halves.value(day))
                    halves += h;
            }
            expected << Money::fromCents(occupancy_days::roundedQuotient(halves * 5000, rooms * length)).toPlain();
        }
        reported.clear();
        for (int row = 1; row <= rates.rowCount(); ++row)
            reported << rates.itemMoney(row, QStringLiteral("rzl")).toPlain();
        QCOMPARE(reported, expected);
    }

    // w_bb_hyczcx's top-ups against the bills of xy_jz and the card journal, w_hyxxxx's card
    // spending against xy_hyxf, the journal and what w_jzfs_report shows paid by stored-value card.
    static void oneCardAgrees(Transaction &t, Transaction &members, const reports::Span &span, const reports::Heading &heading)
    {
        dw::DataStore topUps(onecard_reports::dataw_bb_hycz2());
        QVERIFY2(topUps.retrieve(t, {span.start, span.end}) >= 0, qPrintable(topUps.errorText()));
        QCOMPARE(total(topUps, QStringLiteral("xy_jz_zj")).toPlain(),
                 money(t, QStringLiteral("SELECT SUM(b.zj) FROM xy_jz b WHERE b.jdsj BETWEEN ? AND ? AND EXISTS (SELECT 1 FROM xy_jzzd l "
                                         "WHERE l.dh = b.dh AND l.xfxm IN ('会员充值', '会员充次'))"),
                       binds(span))
                     .toPlain());
        // w_bb_hyczcx_ls's top-up records, each with its bill in w_bb_hyczcx for what was paid.
        dw::DataStore records(onecard_reports::d_hyczcx());
        QVERIFY2(records.retrieve(members, {span.start, span.end}) >= 0, qPrintable(records.errorText()));
        const QMap<QString, Money> bills = byKey(topUps, QStringLiteral("dh"), QStringLiteral("xy_jz_zj"));
        const QMap<QString, Money> recorded = byKey(records, QStringLiteral("dh"), QStringLiteral("ccczje"));
        for (auto it = recorded.cbegin(); it != recorded.cend(); ++it)
            QCOMPARE(bills.value(it.key()).toPlain(), it.value().toPlain());
        // The bills are those the card journal names for the cards issued, topped up or sold uses.
        const QList<Row> named = members.select(QStringLiteral("SELECT DISTINCT dh FROM xy_hygl_mx WHERE rq BETWEEN ? AND ? AND dh <> '' "
                                                               "AND lx IN ('发卡', '充值', '充次') ORDER BY dh"),
                                                binds(span));
        QVERIFY2(members.sqlcode != -1, qPrintable(members.sqlerrtext));
        QStringList journalBills;
        for (const Row &row : named)
            journalBills << row.value(0).toString();
        QStringList billNumbers;
        for (int row = 1; row <= topUps.rowCount(); ++row)
            billNumbers << topUps.itemString(row, QStringLiteral("dh"));
        billNumbers.sort();
        // An issue that puts nothing on the card (no value, no uses) writes no journal row, its
        // bill stands alone.
        for (const QString &bill : std::as_const(billNumbers)) {
            if (journalBills.contains(bill))
                continue;
            const int row = topUps.find(dw::Predicate([&](const dw::DataStore &store, int r) { return store.itemString(r, QStringLiteral("dh")) == bill; }));
            const QString card = topUps.itemString(row, QStringLiteral("xy_jzzd_sph"));
            const auto issued = members.selectOne(QStringLiteral("SELECT COUNT(*) FROM xy_hygl_mx WHERE hybh = ? AND lx = '发卡'"), {card});
            QVERIFY2(issued && issued->value(0).toLongLong() == 0, qPrintable(bill));
            journalBills << bill;
        }
        journalBills.sort();
        QCOMPARE(billNumbers, journalBills);
        dw::DataStore spending(onecard_reports::dataw_hyxxxx());
        QVERIFY2(spending.retrieve(members, {span.start, span.end}) >= 0, qPrintable(spending.errorText()));
        const QString movements = QStringLiteral(" FROM xy_hyxf WHERE rq BETWEEN ? AND ?");
        QCOMPARE(total(spending, QStringLiteral("xfze")).toPlain(), money(members, QStringLiteral("SELECT SUM(xfze)") + movements, binds(span)).toPlain());
        QCOMPARE(total(spending, QStringLiteral("zj")).toPlain(), money(members, QStringLiteral("SELECT SUM(zj)") + movements, binds(span)).toPlain());
        dw::DataStore cashiers(cashier::d_jzfs());
        QVERIFY2(cashier::build(t, span, heading, cashiers), qPrintable(t.sqlerrtext));
        // w_jzfs_report shows under ykt what the guests settled by card paid in all; the card paid
        // the settlement, what they paid before at interim settlements went in cash, by bank card
        // or to a sign bill. The bills charge entry took from cards (u_xfsyb jzfs 3) are card
        // spending it does not show.
        const Money paidBefore = paidThroughJournals(t, span, 6);
        const Money chargeEntry = money(t, QStringLiteral("SELECT SUM(je) FROM u_xfsyb WHERE jzfs = '3' AND rq BETWEEN ? AND ?"), binds(span));
        QCOMPARE(total(cashiers, QStringLiteral("ykt")).toPlain(),
                 (total(spending, QStringLiteral("xfze")) - chargeEntry + paidBefore).toPlain());
        // Each payment from a card is a 消费 row of its journal, taking the amount off.
        QCOMPARE(total(spending, QStringLiteral("xfze")).toPlain(),
                 (-money(members, QStringLiteral("SELECT SUM(je) FROM xy_hygl_mx WHERE rq BETWEEN ? AND ? AND lx = '消费'"), binds(span))).toPlain());
    }

private slots:
    void reportsAgree_data()
    {
        QTest::addColumn<quint64>("seed");
        QTest::addColumn<sequences::Faults>("faults");
        const bool server = TestDatabase::backend() == QStringLiteral("postgres");
        for (quint64 seed = 1; seed <= (server ? 2u : 8u); ++seed)
            QTest::addRow("seed %llu", seed) << seed << sequences::Faults::None;
        // Days whose guests mostly sign their bills to the credit units, which pay them off.
        for (quint64 seed = 1; seed <= (server ? 1u : 3u); ++seed)
            QTest::addRow("credit days, seed %llu", seed) << seed << sequences::Faults::AtCreditAccounts;
    }
    void reportsAgree()
    {
        QFETCH(quint64, seed);
        QFETCH(sequences::Faults, faults);
        TestDatabase database;
        REQUIRE_DATABASE(database);
        // The takings in hand as each day ends.
        QMap<QDate, std::optional<Money>> inHandAtEnd;
        const auto dayEnded = [&](const QDate &day) { inHandAtEnd[day] = takingsInHand(database.sqlca()); };
        const sequences::Result run = sequences::run(seed, 250, faults, sequences::Cards::Off, sequences::BackOffice::Off, dayEnded);
        QVERIFY2(run.ok(), qPrintable(run.report()));
        Transaction &t = database.sqlca();
        const Days days = daysOf(t);
        QVERIFY(days.first.isValid() && days.last > days.first);
        const reports::Heading heading = report_fixture::heading();

        QList<reports::Span> spans;
        for (QDate day = days.first; day <= days.last; day = day.addDays(1))
            spans << wholeDays(day, day);
        spans << wholeDays(days.first, days.last);
        for (const reports::Span &span : std::as_const(spans)) {
            const QByteArray where = span.start.toString(Qt::ISODate).toUtf8() + " .. " + span.end.toString(Qt::ISODate).toUtf8();
            for (const auto &check : {&ReportsAgreeTest::takingsAgree, &ReportsAgreeTest::transfersAgree}) {
                check(t, span);
                if (QTest::currentTestFailed())
                    QFAIL(where.constData());
            }
            for (const auto &check : {&ReportsAgreeTest::depositsAgree, &ReportsAgreeTest::cardsAgree, &ReportsAgreeTest::roomFeesAgree,
                                      &ReportsAgreeTest::cashAgrees, &ReportsAgreeTest::creditAgrees,
                                      &ReportsAgreeTest::occupancyAgrees}) {
                check(t, span, heading);
                if (QTest::currentTestFailed())
                    QFAIL(where.constData());
            }
            if (span.start.date() == span.end.date())
                dayTakingsInHandAgree(t, span.start.date(), inHandAtEnd);
            if (QTest::currentTestFailed())
                QFAIL(where.constData());
        }
        takingsInHandAgree(t, spans.last());
        if (QTest::currentTestFailed())
            return;
        creditLedgerAgrees(t, spans.last(), heading);
        if (QTest::currentTestFailed())
            return;
        currentShiftsAgree(t, spans.last(), heading);
        if (QTest::currentTestFailed())
            return;
        for (QDate day = days.first; day <= days.last && !QTest::currentTestFailed(); day = day.addDays(1))
            roomRevenueAgrees(t, day, day, heading);
        roomRevenueAgrees(t, days.first, days.last, heading);
    }

    // The one-card days: stored-value and count cards issued and topped up, bills paid from them.
    void cardReportsAgree_data()
    {
        QTest::addColumn<quint64>("seed");
        const bool server = TestDatabase::backend() == QStringLiteral("postgres");
        for (quint64 seed = 1; seed <= (server ? 2u : 6u); ++seed)
            QTest::addRow("seed %llu", seed) << seed;
    }
    void cardReportsAgree()
    {
        QFETCH(quint64, seed);
        TestDatabase database;
        REQUIRE_DATABASE(database);
        const sequences::Result run = sequences::run(seed, 250, sequences::Faults::None, sequences::Cards::On);
        QVERIFY2(run.ok(), qPrintable(run.report()));
        Transaction &t = database.sqlca();
        const Days days = daysOf(t);
        QVERIFY(days.first.isValid() && days.last > days.first);
        QList<reports::Span> spans;
        for (QDate day = days.first; day <= days.last; day = day.addDays(1))
            spans << wholeDays(day, day);
        spans << wholeDays(days.first, days.last);
        for (const reports::Span &span : std::as_const(spans)) {
            oneCardAgrees(t, db::sqlhy(), span, report_fixture::heading());
            if (QTest::currentTestFailed())
                QFAIL(qPrintable(span.start.toString(Qt::ISODate)));
        }
    }
};

QTEST_MAIN(ReportsAgreeTest)
#include "tst_reports_agree.moc"
