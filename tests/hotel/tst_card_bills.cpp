#include "hotel/card_bills.h"
#include "other_pc.h"
#include "platform/clock.h"
#include "platform/operation.h"
#include "refused_updates.h"
#include "test_database.h"
#include "test_environment.h"

#include <QTest>

// The one-card bills of the cash systems: numbers of the day drawn in the caller's transaction,
// the header and its line, and their removal.
namespace {

const QDateTime kNow = at(QStringLiteral("2026-12-20 09:00:00"));
const QString kFailText = QStringLiteral("写入会员充值单出错");

bool insertHeader(Transaction &t, const QString &number)
{
    return t.execute(QStringLiteral("INSERT INTO xy_jz (dh, zj) VALUES (?, 1)"), {number});
}

card_bills::Bill bill(card_bills::Item item = card_bills::Item::StoredValue)
{
    return {QStringLiteral("C001"), item, Money::fromCents(9950), {}, QStringLiteral("李四"), QStringLiteral("王五")};
}

// The rows of `sql` as another PC sees them, "a|b|c" each: a column named "$…" as money, "@…"
// as a time.
QStringList rowsOf(const TestDatabase &database, const QString &sql)
{
    Transaction reader(QStringLiteral("reader"));
    if (!reader.connect(database.connectionSpec()))
        return {reader.sqlerrtext};
    QStringList rows;
    for (const Row &row : reader.select(sql)) {
        QStringList cells;
        for (const QString &column : row.columns()) {
            if (column.startsWith(QLatin1Char('$')))
                cells << row.money(column).toPlain();
            else if (column.startsWith(QLatin1Char('@')))
                cells << row.dateTime(column).toString(Qt::ISODate);
            else
                cells << row.text(column);
        }
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

} // namespace

Q_DECLARE_METATYPE(card_bills::Item)

class CardBillsTest : public QObject {
    Q_OBJECT
private slots:
    // "K", the day yymmdd and six digits: the day's highest by value plus one; other days,
    // other series and numbers of another shape do not count.
    void numbersFollowTheDaysHighest_data()
    {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("next");
        QTest::newRow("empty day") << QStringList{"K261219000005"} << "K261220000001";
        QTest::newRow("after 041") << QStringList{"K261220000041", "K261220000007"} << "K261220000042";
        QTest::newRow("other days and series ignored")
            << QStringList{"K261220000003", "K261221000500", "X261220000900", "261220000800", "K26122000099", "K261220x00700"}
            << "K261220000004";
    }
    void numbersFollowTheDaysHighest()
    {
        QFETCH(QStringList, existing);
        QFETCH(QString, next);
        TestDatabase database;
        REQUIRE_DATABASE(database);
        FakeServerClock clock(kNow);
        Transaction &t = database.sqlca();
        for (const QString &number : existing)
            QVERIFY2(insertHeader(t, number), qPrintable(t.sqlerrtext));
        QVERIFY(t.commit());
        QCOMPARE(card_bills::nextNumber(t), next);

        CollectingReporter reporter;
        Operation op(t, QStringLiteral("错误"), &reporter);
        QCOMPARE(card_bills::write(op, bill(), kFailText), std::optional<QString>(next));
        QVERIFY(op.commit());
    }

    // The header and its line; the number's day and the bill's times are one reading of the
    // clock, so a bill written at midnight is not numbered for the next day.
    void theBillAndItsLine_data()
    {
        QTest::addColumn<card_bills::Item>("item");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("what");
        QTest::newRow("stored value") << card_bills::Item::StoredValue << "客房充值C001" << "会员充值";
        QTest::newRow("uses") << card_bills::Item::Uses << "客房充次C001" << "会员充次";
    }
    void theBillAndItsLine()
    {
        QFETCH(card_bills::Item, item);
        QFETCH(QString, note);
        QFETCH(QString, what);
        TestDatabase database;
        REQUIRE_DATABASE(database);
        // Every reading of the clock is a second later: the first 23:59:59, the next the new day.
        QDateTime clock = at(QStringLiteral("2026-12-20 23:59:58"));
        clocks::setServerClock([&clock] { return clock = clock.addSecs(1); });
        CollectingReporter reporter;
        std::optional<QString> number;
        {
            Operation op(database.sqlca(), QStringLiteral("错误"), &reporter);
            number = card_bills::write(op, bill(item), kFailText);
            QVERIFY(op.commit());
        }
        clocks::setServerClock({});
        QCOMPARE(number, std::optional<QString>(QStringLiteral("K261220000001")));
        const QString time = at(QStringLiteral("2026-12-20 23:59:59")).toString(Qt::ISODate);
        const QString header = QStringList{"K261220000001", "99.50", "10.00", "99.50", "99.50", "李四", time, time, note,
                                           "现金结帐", "0"}
                                   .join(QLatin1Char('|'));
        QCOMPARE(rowsOf(database, QStringLiteral("SELECT dh, zj AS \"$zj\", zk AS \"$zk\", zkhje AS \"$zkhje\", ss AS \"$ss\", "
                                                 "czy, sj AS \"@sj\", jdsj AS \"@jdsj\", bz, jjfs, jbjh FROM xy_jz")),
                 QStringList{header});
        const QString line = QStringList{"K261220000001", "C001", what, "99.50", "1.00", "99.50", time, time, "李四", "王五",
                                         "现金结帐", "0"}
                                 .join(QLatin1Char('|'));
        QCOMPARE(rowsOf(database, QStringLiteral("SELECT dh, sph, xfxm, dj AS \"$dj\", sl AS \"$sl\", xmzj AS \"$xmzj\", "
                                                 "xfrq AS \"@xfrq\", rzrq AS \"@rzrq\", czy, syy, jjfs, jbjh FROM xy_jzzd")),
                 QStringList{line});
    }

    // A failure other than a taken number (the line refused) fails the operation with the
    // database's text and leaves no header behind.
    void aRefusedLineLeavesNoBill()
    {
        TestDatabase database;
        REQUIRE_DATABASE(database);
        FakeServerClock clock(kNow);
        QVERIFY(fixtures::refuseStatements(database.sqlca(), QStringLiteral("xy_jzzd"), QStringLiteral("INSERT")));
        CollectingReporter reporter;
        Operation op(database.sqlca(), QStringLiteral("错误"), &reporter);
        QCOMPARE(card_bills::write(op, bill(), kFailText), std::nullopt);
        QVERIFY(op.failed());
        QVERIFY2(op.failureText().startsWith(kFailText + QLatin1Char('\n')) && op.failureText().contains(QLatin1String("refused")),
                 qPrintable(op.failureText()));
        QCOMPARE(database.scalar(QStringLiteral("SELECT COUNT(*) FROM xy_jz")).toInt(), 0);
    }

    // Two PCs writing a bill at once: the other holds the number this one is about to choose
    // (not yet committed, so not seen); its commit makes the key refuse this header, and the next
    // number is taken.
    void twoConnectionsGetDistinctNumbers()
    {
        TestDatabase database;
        REQUIRE_DATABASE(database);
        if (TestDatabase::backend() != QLatin1String("postgres"))
            QSKIP("the embedded database lets one PC write at a time");
        FakeServerClock clock(kNow);
        OtherPc other(database.connectionSpec(), [](Operation &op) {
            return card_bills::write(op, bill(), kFailText) == QStringLiteral("K261220000001");
        });
        QVERIFY2(other.hold(), qPrintable(other.failure()));
        CollectingReporter reporter;
        std::optional<QString> number;
        {
            Operation op(database.sqlca(), QStringLiteral("错误"), &reporter);
            number = card_bills::write(op, bill(), kFailText);
            QVERIFY(op.commit());
        }
        QVERIFY(other.finish());
        QCOMPARE(number, std::optional<QString>(QStringLiteral("K261220000002")));
        QCOMPARE(rowsOf(database, QStringLiteral("SELECT dh FROM xy_jzzd ORDER BY dh")),
                 (QStringList{"K261220000001", "K261220000002"}));
        QVERIFY2(reporter.isEmpty(), qPrintable(reporter.texts().join('\n')));
    }

    // Removing bills takes their headers and lines, nothing else; a bill that is not there
    // fails the removal.
    void removeTakesTheBillsGiven()
    {
        TestDatabase database;
        REQUIRE_DATABASE(database);
        FakeServerClock clock(kNow);
        CollectingReporter reporter;
        {
            Operation op(database.sqlca(), QStringLiteral("错误"), &reporter);
            for (int i = 0; i < 3; ++i)
                QVERIFY(card_bills::write(op, bill(), kFailText));
            QVERIFY(op.commit());
        }
        {
            Operation op(database.sqlca(), QStringLiteral("错误"), &reporter);
            QVERIFY(card_bills::remove(op, {"K261220000001", "K261220000003"}, kFailText));
            QVERIFY(op.commit());
        }
        QCOMPARE(rowsOf(database, QStringLiteral("SELECT dh FROM xy_jz")), QStringList{"K261220000002"});
        QCOMPARE(rowsOf(database, QStringLiteral("SELECT dh FROM xy_jzzd")), QStringList{"K261220000002"});

        Operation op(database.sqlca(), QStringLiteral("错误"), &reporter);
        QVERIFY(!card_bills::remove(op, {"K261220000002", "K261220000001"}, kFailText));
        QCOMPARE(op.failureText(), kFailText + QStringLiteral("\n单据 K261220000001 不存在!"));
        QCOMPARE(database.scalar(QStringLiteral("SELECT COUNT(*) FROM xy_jz")).toInt(), 1);
    }
};

QTEST_MAIN(CardBillsTest)
#include "tst_card_bills.moc"
