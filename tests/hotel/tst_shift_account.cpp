#include "hotel/shift_account.h"
#include "hotel_builder.h"
#include "platform/globals.h"
#include "platform/operation.h"
#include "test_database.h"
#include "test_environment.h"

#include <QTest>

// The figures of a terminal's cash account, the two in-hand formulas, and the write-offs of a
// shift with either kind of bounds.
using namespace shift_account;

namespace {

const QString kDesk = QStringLiteral("总台1");
const QString kOtherDesk = QStringLiteral("总台2");
const QDateTime kFrom = at(QStringLiteral("2026-05-10 08:00:00"));
const QDateTime kTo = at(QStringLiteral("2026-05-10 20:00:00"));

Money yuan(const char *text)
{
    return Money::parseOrZero(QString::fromLatin1(text));
}

struct Fixture {
    TestDatabase database;
    CollectingReporter reporter;

    Fixture() { resetGlobals(); }
    ~Fixture() { resetGlobals(); }

    Transaction &t() { return database.sqlca(); }

    bool writeOff(const QString &terminal, const QDateTime &when, const QVariant &amount)
    {
        return t().execute(QStringLiteral("INSERT INTO 冲帐费用表 (zdh, cznr, je, czr, czsj) VALUES (?, ?, ?, ?, ?)"),
                           {terminal, QStringLiteral("冲帐"), amount, QStringLiteral("张三"), when})
               && t().commit();
    }
};

} // namespace

class ShiftAccountTest : public QObject {
    Q_OBJECT
private slots:
    // The eight figures as stored; deposits in hand jyf + qyf + xfyf − sjyf and takings in
    // hand jyy + qyy + xfyy − sjyy; what a hand-over moves.
    void figuresAndWhatIsInHand()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        fixtures::Hotel h(f.t());
        h.shift(kDesk, {.carriedDeposits = yuan("1000"),
                        .carriedTakings = yuan("2000.10"),
                        .periodDeposits = yuan("300"),
                        .periodTakings = yuan("500.05"),
                        .upDeposits = yuan("40"),
                        .upTakings = yuan("60"),
                        .downDeposits = yuan("10.5"),
                        .downTakings = yuan("20")})
            .shift(kOtherDesk, {.carriedDeposits = yuan("7")});
        QVERIFY2(h.ok(), qPrintable(h.error()));

        const Figures figures = read(f.t(), kDesk);
        QVERIFY(figures.found);
        QCOMPARE(figures.carriedDeposits, yuan("1000"));
        QCOMPARE(figures.carriedTakings, yuan("2000.10"));
        QCOMPARE(figures.periodDeposits, yuan("300"));
        QCOMPARE(figures.periodTakings, yuan("500.05"));
        QCOMPARE(figures.upDeposits, yuan("40"));
        QCOMPARE(figures.upTakings, yuan("60"));
        QCOMPARE(figures.downDeposits, yuan("10.5"));
        QCOMPARE(figures.downTakings, yuan("20"));
        QCOMPARE(figures.depositsInHand(), yuan("1270.5"));
        QCOMPARE(figures.takingsInHand(), yuan("2460.15"));
        QCOMPARE(figures.periodDepositsInHand(), yuan("270.5"));
        QCOMPARE(figures.periodTakingsInHand(), yuan("460.05"));

        Operation op(f.t(), QStringLiteral("错误"), &f.reporter);
        const auto inside = read(op, kDesk, QStringLiteral("读取出错"));
        QVERIFY(inside);
        QCOMPARE(inside->takingsInHand(), yuan("2460.15"));
        QCOMPARE(read(op, QStringLiteral("总台9"), QStringLiteral("读取出错"))->found, false);
        QVERIFY(!op.failed());
    }

    // A terminal without a row, and a read that fails, give zeros.
    void noRowOrAFailedReadGivesZeros()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        const Figures none = read(f.t(), QStringLiteral("总台9"));
        QVERIFY(!none.found);
        QCOMPARE(none.depositsInHand(), Money());
        QCOMPARE(none.takingsInHand(), Money());

        QVERIFY(f.t().execute(QStringLiteral("DROP TABLE u_zbyb")) && f.t().commit());
        const Figures failed = read(f.t(), kDesk);
        QVERIFY(!failed.found);
        QCOMPARE(failed.takingsInHand(), Money());
        Operation op(f.t(), QStringLiteral("错误"), &f.reporter);
        QVERIFY(!read(op, kDesk, QStringLiteral("读取当班款项出错")));
        QVERIFY(op.failed());
        QVERIFY(f.reporter.texts().value(0).startsWith(QStringLiteral("读取当班款项出错\n")));
    }

    // The terminal's write-offs in the period: the window counts both ends, a shift (old
    // jbsj, H] only the end, so that a write-off at a hand-over's time counts in one shift.
    // Other terminals, later rows and empty amounts add nothing; no start gives 0.
    void correctionsOfAShift_data()
    {
        QTest::addColumn<int>("bounds");
        QTest::addColumn<QDateTime>("from");
        QTest::addColumn<Money>("sum");

        // -20 at the start, 5.5 inside, 100 at the end (see the test).
        QTest::newRow("inclusive") << int(Bounds::Inclusive) << kFrom << yuan("85.5");
        QTest::newRow("after the start") << int(Bounds::AfterStart) << kFrom << yuan("105.5");
        QTest::newRow("no start") << int(Bounds::Inclusive) << QDateTime() << Money();
    }
    void correctionsOfAShift()
    {
        QFETCH(int, bounds);
        QFETCH(QDateTime, from);
        QFETCH(Money, sum);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        const auto money = [](const char *text) { return QVariant::fromValue(yuan(text)); };
        QVERIFY(f.writeOff(kDesk, kFrom.addSecs(-1), money("1000")));
        QVERIFY(f.writeOff(kDesk, kFrom, money("-20")));
        QVERIFY(f.writeOff(kDesk, kFrom.addSecs(3600), money("5.5")));
        QVERIFY(f.writeOff(kDesk, kFrom.addSecs(3600), QVariant()));
        QVERIFY(f.writeOff(kDesk, kTo, money("100")));
        QVERIFY(f.writeOff(kDesk, kTo.addSecs(1), money("1000")));
        QVERIFY(f.writeOff(kOtherDesk, kFrom.addSecs(3600), money("1000")));

        QCOMPARE(corrections(f.t(), kDesk, from, kTo, Bounds(bounds)), sum);
        Operation op(f.t(), QStringLiteral("错误"), &f.reporter);
        QCOMPARE(corrections(op, kDesk, from, kTo, Bounds(bounds), QStringLiteral("读取冲帐出错")), std::optional(sum));
        QVERIFY(!op.failed());
    }

    // Without write-offs the sum is 0; a failed read inside an operation fails it.
    void correctionsNoneOrUnreadable()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QCOMPARE(corrections(f.t(), kDesk, kFrom, kTo, Bounds::Inclusive), Money());
        QVERIFY(f.t().execute(QStringLiteral("DROP TABLE 冲帐费用表")) && f.t().commit());
        QCOMPARE(corrections(f.t(), kDesk, kFrom, kTo, Bounds::Inclusive), Money());
        Operation op(f.t(), QStringLiteral("错误"), &f.reporter);
        QVERIFY(!corrections(op, kDesk, kFrom, kTo, Bounds::AfterStart, QStringLiteral("读取冲帐出错")));
        QVERIFY(op.failed());
    }
};

QTEST_MAIN(ShiftAccountTest)
#include "tst_shift_account.moc"
