#include "fault_sweep.h"
#include "finance/credit/month_end_data.h"
#include "finance/credit/names.h"
#include "ledger_desk.h"
#include "other_pc.h"
#include "uikit/nvo_color_edits.h"

#include <QTest>

// "月末处理" of 应收帐管理: the current month, once over by the server's clock, is closed in one
// transaction: each unit row of the month takes the exact sums of the unit's lines booked from
// its 1st at 00:00:00 up to the next month's 1st and its closing balance, the next month gets
// the unit's row with that balance as its opening one and becomes current. Any other month, a
// month not over yet or one whose next month has rows already is refused and nothing written.
namespace {

const QString kItem = QStringLiteral("m_月末处理");
const QString kA = QStringLiteral("东方公司");
const QString kB = QStringLiteral("南方公司");
const QString kC = QStringLiteral("西方公司");  // no row for the month

Money yuan(const char *text) { return *Money::parse(QString::fromLatin1(text)); }

struct Fixture : ledger_desk::Desk {
    QPointer<SheetWindow> window;
    explicit Fixture(const QDateTime &now) : Desk(now) {}

    bool current(const QString &month)
    {
        return t().execute(QStringLiteral("INSERT INTO jd_gzqb (bqyf) VALUES (?)"), {month}) && t().commit();
    }
    bool open()
    {
        window = Desk::open(kItem, names::w_gzymcl);
        return window;
    }
    nvo_color_editmask *field() const { return driver::child<nvo_color_editmask>(*window, QStringLiteral("em_1")); }
    void closeMonth() { driver::click(*window, QStringLiteral("cb_1")); }
    // A debit and a credit line of a unit at `when`.
    fixtures::Hotel &debit(fixtures::Hotel &h, const QString &unit, const char *when, const char *amount)
    {
        return h.ledgerLine(unit, {.when = at(QString::fromLatin1(when)), .debit = yuan(amount)});
    }
    fixtures::Hotel &credit(fixtures::Hotel &h, const QString &unit, const char *when, const char *amount)
    {
        return h.ledgerLine(unit, {.when = at(QString::fromLatin1(when)), .credit = yuan(amount)});
    }
};

} // namespace

class MonthEndTest : public QObject {
    Q_OBJECT
private slots:
    // March closed on 2 April: A 100 - (30 + 20) + (10.10 + 29.90) = 90 from its lines of
    // [1 March 00:00:00, 1 April 00:00:00): the line of 1 March at midnight counts, those of
    // February and of 1 April at midnight do not; B (no opening) gets its sums and no balance;
    // C (no row) is left alone. April, closed once over, counts the line of 1 April once.
    void closesTheMonthOnce()
    {
        Fixture f(at(QStringLiteral("2009-04-02 10:00:00")));
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        fixtures::Hotel h(f.t());
        h.creditUnit(kA).creditUnit(kB).creditUnit(kC);
        h.ledgerMonth(kA, QStringLiteral("2009-03"), {.opening = yuan("100")}).ledgerMonth(kB, QStringLiteral("2009-03"));
        f.debit(h, kA, "2009-02-28 23:59:59", "7");
        f.debit(h, kA, "2009-03-01 00:00:00", "30");
        f.credit(h, kA, "2009-03-15 12:00:00", "10.10");
        f.credit(h, kA, "2009-03-20 12:00:00", "29.90");
        f.debit(h, kA, "2009-03-31 23:59:59", "20");
        f.debit(h, kA, "2009-04-01 00:00:00", "999.99");
        f.credit(h, kB, "2009-03-05 08:00:00", "0.10");
        f.credit(h, kB, "2009-03-06 08:00:00", "0.20");
        f.debit(h, kC, "2009-03-06 08:00:00", "5");
        QVERIFY(h.ok());
        QVERIFY(f.current(QStringLiteral("2009-03")));

        QVERIFY(f.open());
        QCOMPARE(f.window->windowTitle(), QStringLiteral("月末处理"));
        QCOMPARE(f.field()->text(), QStringLiteral("2009-03"));
        f.closeMonth();
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("操作成功!")});
        QCOMPARE(f.messages.last().title, QStringLiteral("提示"));
        QCOMPARE(f.field()->text(), QStringLiteral("2009-04"));
        QCOMPARE(f.currentMonths(), QStringList{QStringLiteral("2009-04")});
        const QStringList march{kA + QStringLiteral("|2009-03|100.00|50.00|40.00|90.00"),
                                kB + QStringLiteral("|2009-03|-|0.00|0.30|-")};
        QCOMPARE(f.balances(), (march + QStringList{kA + QStringLiteral("|2009-04|90.00|-|-|-"), kB + QStringLiteral("|2009-04|-|-|-|-")}));

        // April is not over yet: refused, nothing written.
        f.messages.clear();
        f.closeMonth();
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("帐务月份2009-04尚未结束，不能做月末处理!")});
        QCOMPARE(f.currentMonths(), QStringList{QStringLiteral("2009-04")});

        f.server.set(at(QStringLiteral("2009-05-01 00:00:00")));
        f.messages.clear();
        f.closeMonth();
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("操作成功!")});
        QCOMPARE(f.balances(), (march + QStringList{kA + QStringLiteral("|2009-04|90.00|999.99|0.00|-909.99"),
                                                   kB + QStringLiteral("|2009-04|-|0.00|0.00|-"),
                                                   kA + QStringLiteral("|2009-05|-909.99|-|-|-"),
                                                   kB + QStringLiteral("|2009-05|-|-|-|-")}));
        QCOMPARE(f.currentMonths(), QStringList{QStringLiteral("2009-05")});
    }

    // December closes into January of the next year; two clicks close two months in a row.
    void decemberToJanuary()
    {
        Fixture f(at(QStringLiteral("2010-02-01 00:00:00")));
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        fixtures::Hotel h(f.t());
        h.creditUnit(kA).ledgerMonth(kA, QStringLiteral("2009-12"), {.opening = yuan("0")});
        f.debit(h, kA, "2009-12-31 23:59:59", "500");
        f.credit(h, kA, "2010-01-31 23:59:59", "200");
        QVERIFY(h.ok());
        QVERIFY(f.current(QStringLiteral("2009-12")));
        QVERIFY(f.open());
        f.closeMonth();
        QCOMPARE(f.field()->text(), QStringLiteral("2010-01"));
        f.closeMonth();
        QCOMPARE(f.messages.texts(), (QStringList{QStringLiteral("操作成功!"), QStringLiteral("操作成功!")}));
        QCOMPARE(f.balances(), (QStringList{kA + QStringLiteral("|2009-12|0.00|500.00|0.00|-500.00"),
                                            kA + QStringLiteral("|2010-01|-500.00|0.00|200.00|-300.00"),
                                            kA + QStringLiteral("|2010-02|-300.00|-|-|-")}));
        QCOMPARE(f.currentMonths(), QStringList{QStringLiteral("2010-02")});
    }

    // With no unit rows for the month only the current month moves on.
    void noRowsOnlyAdvances()
    {
        Fixture f(at(QStringLiteral("2009-04-01 00:00:00")));
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        QVERIFY(f.current(QStringLiteral("2009-03")));
        QVERIFY(f.open());
        f.closeMonth();
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("操作成功!")});
        QCOMPARE(f.currentMonths(), QStringList{QStringLiteral("2009-04")});
        QCOMPARE(f.balances(), QStringList{});
    }

    // What is refused, with its message, and leaves every table as it was.
    void refusals_data()
    {
        QTest::addColumn<QString>("now");
        QTest::addColumn<QString>("stored");  // jd_gzqb, empty: no row
        QTest::addColumn<QString>("typed");   // over what the window shows
        QTest::addColumn<bool>("nextHasRows");
        QTest::addColumn<QString>("message");
        QTest::newRow("an earlier month") << "2009-05-02 00:00:00" << "2009-03" << "200902" << false
                                          << "只能对当前帐务月份2009-03做月末处理!";
        QTest::newRow("a later month") << "2009-05-02 00:00:00" << "2009-03" << "200904" << false
                                       << "只能对当前帐务月份2009-03做月末处理!";
        QTest::newRow("not over yet") << "2009-03-31 23:59:59" << "2009-03" << "" << false
                                      << "帐务月份2009-03尚未结束，不能做月末处理!";
        QTest::newRow("next month has rows") << "2009-04-02 00:00:00" << "2009-03" << "" << true
                                             << "帐务月份2009-04已有余额记录，不能再做2009-03的月末处理!";
        QTest::newRow("no current month") << "2009-04-02 00:00:00" << "" << "200903" << false
                                          << "尚未设置当前帐务月份，不能做月末处理!";
        QTest::newRow("no month typed") << "2009-04-02 00:00:00" << "2009-03" << "-" << false
                                        << "请输入正确的帐务月份!";
    }
    void refusals()
    {
        QFETCH(QString, now);
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, nextHasRows);
        QFETCH(QString, message);
        Fixture f(at(now));
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        fixtures::Hotel h(f.t());
        h.creditUnit(kA).ledgerMonth(kA, QStringLiteral("2009-03"), {.opening = yuan("100")});
        h.ledgerMonth(kA, QStringLiteral("2009-02"), {.opening = yuan("60")});
        f.debit(h, kA, "2009-03-02 00:00:00", "10");
        if (nextHasRows)
            h.ledgerMonth(kB, QStringLiteral("2009-04"), {.opening = yuan("1")});
        QVERIFY(h.ok());
        if (!stored.isEmpty())
            QVERIFY(f.current(stored));
        QVERIFY(f.open());
        if (!typed.isEmpty()) {
            f.field()->setText(QString());
            QTest::keyClick(f.field(), Qt::Key_Home);
            if (typed != QStringLiteral("-"))
                QVERIFY(driver::type(f.field(), typed));
            driver::leave(f.field());
        }
        const faults::Snapshot before = faults::Snapshot::take(f.t());
        f.closeMonth();
        QCOMPARE(f.messages.texts(), QStringList{message});
        QCOMPARE(before.difference(faults::Snapshot::take(f.t())), QString());
        QVERIFY(!f.t().inTransaction());
    }

    // A failure at any statement of the close, or of its commit, rolls the whole close back and
    // shows the database's text, never "操作成功!".
    void failureClosesNothing()
    {
        Fixture f(at(QStringLiteral("2009-04-02 10:00:00")));
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        fixtures::Hotel h(f.t());
        h.creditUnit(kA).creditUnit(kB);
        h.ledgerMonth(kA, QStringLiteral("2009-03"), {.opening = yuan("100")}).ledgerMonth(kB, QStringLiteral("2009-03"));
        f.debit(h, kA, "2009-03-02 00:00:00", "10");
        QVERIFY(h.ok());
        QVERIFY(f.current(QStringLiteral("2009-03")));
        QVERIFY(f.open());
        const faults::Result swept = faults::sweep(
            f.t(), [&] { f.messages.clear(); f.closeMonth(); },
            [&](const QString &where) {
                return f.faultShown(where) && f.field()->text() == QStringLiteral("2009-03");
            });
        QVERIFY2(swept.ok, qPrintable(swept.problem));
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("操作成功!")});
        QCOMPARE(f.balances(), (QStringList{kA + QStringLiteral("|2009-03|100.00|10.00|0.00|90.00"),
                                            kB + QStringLiteral("|2009-03|-|0.00|0.00|-"),
                                            kA + QStringLiteral("|2009-04|90.00|-|-|-"), kB + QStringLiteral("|2009-04|-|-|-|-")}));
    }

    // Two PCs closing the month at once on the server: this PC's close waits for the other's and
    // is then refused, so the next month holds one row per unit and the month moved on once.
    void twoPcsCloseTheMonthOnce()
    {
        const QDateTime now = at(QStringLiteral("2009-04-02 10:00:00"));
        Fixture f(now);
        REQUIRE_DATABASE(f.database);
        if (TestDatabase::backend() != QLatin1String("postgres"))
            QSKIP("the embedded database lets one PC write at a time");
        QVERIFY(f.ready());
        fixtures::Hotel h(f.t());
        h.creditUnit(kA).ledgerMonth(kA, QStringLiteral("2009-03"), {.opening = yuan("100")});
        f.debit(h, kA, "2009-03-02 00:00:00", "10");
        QVERIFY(h.ok());
        QVERIFY(f.current(QStringLiteral("2009-03")));
        QVERIFY(f.open());
        OtherPc other(f.database.connectionSpec(),
                      [&](Operation &op) { return month_end::close(op, QStringLiteral("2009-03"), now).has_value(); });
        QVERIFY2(other.hold(), qPrintable(other.failure()));
        f.closeMonth();
        QVERIFY2(other.finish(), "the close did not wait for the other PC's");
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("当前帐务月份已不是2009-03，月末处理未做!")});
        QCOMPARE(f.balances(), (QStringList{kA + QStringLiteral("|2009-03|100.00|10.00|0.00|90.00"),
                                            kA + QStringLiteral("|2009-04|90.00|-|-|-")}));
        QCOMPARE(f.currentMonths(), QStringList{QStringLiteral("2009-04")});
    }
};

QTEST_MAIN(MonthEndTest)
#include "tst_w_gzymcl.moc"
