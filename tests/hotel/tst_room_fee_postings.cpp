#include "hotel/room_fee_postings.h"
#include "hotel/session.h"
#include "other_pc.h"
#include "platform/globals.h"
#include "platform/operation.h"
#include "platform/value_rows.h"
#include "refused_updates.h"
#include "test_database.h"
#include "test_environment.h"

#include <QTest>

// Room fees posted during a stay: the journal row of each posting and the guest's running total
// per room, made once and then added to, also by two PCs at once; a failure leaves neither.
using namespace room_fee_postings;

namespace {

const QString kClerk = QStringLiteral("李四");
const QDateTime kClockNow = at(QStringLiteral("2026-05-10 13:05:30"));
const QString kGuest = QStringLiteral("26-05-08001");
const QString kType = QStringLiteral("标准间");

Money yuan(const char *text)
{
    return Money::parseOrZero(QString::fromLatin1(text));
}

Posting posting(const QString &room, const char *fee, const QDateTime &when = at(QStringLiteral("2026-05-10 12:00:00")),
                const QString &note = kNewPriceNote)
{
    return {kGuest, room, kType, yuan(fee), when, note};
}

struct Fixture {
    TestDatabase database;
    FakeServerClock clock{kClockNow};
    CollectingReporter reporter;
    QList<qint64> ids;  // of the postings made, in order

    Fixture()
    {
        resetGlobals();
        session::logIn(kClerk, QStringLiteral("前台"), QString(), kClockNow);
    }
    ~Fixture() { resetGlobals(); }

    Transaction &t() { return database.sqlca(); }

    bool post(const Posting &what, const QString &failText = kFailText)
    {
        Operation op(t(), QStringLiteral("错误"), &reporter);
        const auto id = room_fee_postings::post(op, what, failText);
        if (!id || !op.commit())
            return false;
        ids << *id;
        return true;
    }
    QStringList idTexts() const
    {
        QStringList texts;
        for (qint64 id : ids)
            texts << QString::number(id);
        return texts;
    }
    QString failures() const { return reporter.texts().join(QLatin1Char('\n')); }

    QStringList rows(const QString &sql, const std::function<QString(const Row &)> &render)
    {
        QStringList found;
        for (const Row &row : t().select(sql))
            found << render(row);
        t().rollback();
        return found;
    }
    // "krbh fjh gg ff gfrq czr bz rzrq" of each journal row, in order (rzrq "=gfrq" when the same).
    QStringList journal()
    {
        return rows(QStringLiteral("SELECT * FROM jd_gffb ORDER BY u_id"), [](const Row &row) {
            return QStringList{row.text(QStringLiteral("krbh")), row.text(QStringLiteral("fjh")), row.text(QStringLiteral("gg")),
                               row.money(QStringLiteral("ff")).toPlain(),
                               row.dateTime(QStringLiteral("gfrq")).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
                               row.text(QStringLiteral("czr")), row.text(QStringLiteral("bz")),
                               row.isNull(QStringLiteral("rzrq")) ? QStringLiteral("<null>")
                               : row.dateTime(QStringLiteral("rzrq")) == row.dateTime(QStringLiteral("gfrq"))
                                   ? QStringLiteral("=gfrq")
                                   : row.dateTime(QStringLiteral("rzrq")).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))}
                .join(QLatin1Char('|'));
        });
    }
    // "krbh fjh gg zff/gfcs" of each running total.
    QStringList totals()
    {
        return rows(QStringLiteral("SELECT * FROM jd_gffzb ORDER BY krbh, fjh"), [](const Row &row) {
            return QStringLiteral("%1 %2 %3 %4/%5")
                .arg(row.text(QStringLiteral("krbh")), row.text(QStringLiteral("fjh")), row.text(QStringLiteral("gg")),
                     row.money(QStringLiteral("zff")).toPlain(), QString::number(row.integer(QStringLiteral("gfcs"))));
        });
    }
};

} // namespace

class RoomFeePostingsTest : public QObject {
    Q_OBJECT
private slots:
    // Each posting is one journal row as given (its time in gfrq and rzrq, the operator logged
    // in, a fee of 0 too) whose key the posting returns; the first one of a guest in a room makes
    // the total, the next ones add to it in cents.
    void postingsKeepTheJournalAndTheTotal()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY2(f.post(posting("101", "33.33")), qPrintable(f.failures()));
        QVERIFY2(f.post(posting("101", "66.67", QDateTime(), kRoomChangeNote)), qPrintable(f.failures()));
        QVERIFY2(f.post(posting("102", "0", at(QStringLiteral("2026-05-10 23:59:59")), QString())), qPrintable(f.failures()));

        QCOMPARE(f.journal(), (QStringList{"26-05-08001|101|标准间|33.33|2026-05-10 12:00:00|李四|异价续房原房费|=gfrq",
                                           "26-05-08001|101|标准间|66.67|2026-05-10 13:05:30|李四|换房原房费|=gfrq",
                                           "26-05-08001|102|标准间|0.00|2026-05-10 23:59:59|李四||=gfrq"}));
        QCOMPARE(f.idTexts(), f.rows(QStringLiteral("SELECT u_id FROM jd_gffb ORDER BY u_id"), [](const Row &row) {
            return QString::number(row.integer(QStringLiteral("u_id")));
        }));
        QCOMPARE(f.totals(), (QStringList{"26-05-08001 101 标准间 100.00/2", "26-05-08001 102 标准间 0.00/1"}));
    }

    // A refused statement fails the posting with the caller's text and the database's, and
    // leaves neither the journal row nor a change of the total.
    void aFailureLeavesNothing_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("event");
        QTest::addColumn<bool>("totalBefore");  // the guest's total for the room is 10.00/1

        QTest::newRow("journal row") << "jd_gffb" << "INSERT" << false;
        QTest::newRow("new total") << "jd_gffzb" << "INSERT" << false;
        QTest::newRow("addition to the total") << "jd_gffzb" << "UPDATE" << true;
    }
    void aFailureLeavesNothing()
    {
        QFETCH(QString, table);
        QFETCH(QString, event);
        QFETCH(bool, totalBefore);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        if (totalBefore)
            QVERIFY(f.t().execute(QStringLiteral("INSERT INTO jd_gffzb (krbh, fjh, gg, zff, gfcs) VALUES (?, '101', ?, 10, 1)"),
                                  {kGuest, kType})
                    && f.t().commit());
        const QStringList totals = f.totals();
        QVERIFY(fixtures::refuseStatements(f.t(), table, event));

        QVERIFY(!f.post(posting("101", "5"), QStringLiteral("换房出错!")));
        QVERIFY2(f.failures().startsWith(QStringLiteral("换房出错!\n")) && f.failures().contains(QStringLiteral("refused")),
                 qPrintable(f.failures()));
        QCOMPARE(f.journal(), QStringList());
        QCOMPARE(f.totals(), totals);
    }

    // A cancel deletes the journal row by its key and takes its fee and one posting off the total
    // of the guest and room the row names; the other postings stay. A row already gone takes
    // nothing off and is no failure; a refused statement leaves the row and the total.
    void aCancelTakesBackWhatWentIn()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        for (const Posting &p : {posting("101", "33.33"), posting("101", "66.67"), posting("102", "7")})
            QVERIFY2(f.post(p), qPrintable(f.failures()));
        const qint64 first = f.ids.at(0);
        auto cancel = [&f](qint64 id) {
            Operation op(f.t(), QStringLiteral("错误"), &f.reporter);
            const auto gone = room_fee_postings::cancel(op, id);
            return std::pair{gone, !op.failed() && op.commit()};
        };

        const auto [gone, ok] = cancel(first);
        QVERIFY2(ok, qPrintable(f.failures()));
        QVERIFY(gone);
        QCOMPARE(gone->fee, yuan("33.33"));
        QCOMPARE(gone->room, QStringLiteral("101"));
        QCOMPARE(f.totals(), (QStringList{"26-05-08001 101 标准间 66.67/1", "26-05-08001 102 标准间 7.00/1"}));
        QCOMPARE(f.journal().size(), 2);

        const auto [again, stillOk] = cancel(first);
        QVERIFY2(stillOk, qPrintable(f.failures()));
        QVERIFY(!again);
        QCOMPARE(f.totals(), (QStringList{"26-05-08001 101 标准间 66.67/1", "26-05-08001 102 标准间 7.00/1"}));

        QVERIFY(fixtures::refuseStatements(f.t(), QStringLiteral("jd_gffzb"), QStringLiteral("UPDATE")));
        const auto [refused, refusedOk] = cancel(f.ids.at(1));
        QVERIFY(!refusedOk);
        QVERIFY(!refused);
        QCOMPARE(f.totals(), (QStringList{"26-05-08001 101 标准间 66.67/1", "26-05-08001 102 标准间 7.00/1"}));
        QCOMPARE(f.journal().size(), 2);
    }

    // A stay moving from 101 to 102 takes its postings along: the journal rows name 102, and the
    // total of 101 is added into the guest's total of 102 (sum and count) or, when there is none,
    // becomes it. Another guest's rows in 101 and the guest's in 103 stay where they are.
    void aMoveTakesThePostingsAlong_data()
    {
        QTest::addColumn<bool>("targetTotal");  // the guest has 10.10/1 posted for 102 already
        QTest::addColumn<QStringList>("totals");

        QTest::newRow("added into the new room's total")
            << true << QStringList{"26-05-08001 102 标准间 43.43/3", "26-05-08001 103 标准间 7.00/1", "26-05-08002 101 标准间 5.00/1"};
        QTest::newRow("the old room's total moves")
            << false << QStringList{"26-05-08001 102 标准间 33.33/2", "26-05-08001 103 标准间 7.00/1", "26-05-08002 101 标准间 5.00/1"};
    }
    void aMoveTakesThePostingsAlong()
    {
        QFETCH(bool, targetTotal);
        QFETCH(QStringList, totals);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        const QString other = QStringLiteral("26-05-08002");
        Posting others = posting("101", "5");
        others.guest = other;
        for (const Posting &p : {posting("101", "11.11"), posting("101", "22.22"), posting("103", "7"), others})
            QVERIFY2(f.post(p), qPrintable(f.failures()));
        if (targetTotal)
            QVERIFY(f.t().execute(QStringLiteral("INSERT INTO jd_gffzb (krbh, fjh, gg, zff, gfcs) VALUES (?, '102', ?, 10.10, 1)"),
                                  {kGuest, kType})
                    && f.t().commit());

        Operation op(f.t(), QStringLiteral("错误"), &f.reporter);
        QVERIFY2(moveToRoom(op, kGuest, QStringLiteral("101"), QStringLiteral("102")) && op.commit(), qPrintable(f.failures()));
        QCOMPARE(f.totals(), totals);
        const QStringList rooms = f.rows(QStringLiteral("SELECT krbh, fjh FROM jd_gffb ORDER BY u_id"), [](const Row &row) {
            return row.text(QStringLiteral("krbh")) + QLatin1Char(' ') + row.text(QStringLiteral("fjh"));
        });
        QCOMPARE(rooms, (QStringList{"26-05-08001 102", "26-05-08001 102", "26-05-08001 103", "26-05-08002 101"}));
    }

    // A stay going onto another guest takes the postings made after `postedAfter` (the end of
    // the guest's earlier settled stay): they leave the guest's total of the room (gone when
    // nothing is left) and are added into the other guest's or make it. The guest's 103 stays.
    void aStayOntoAnotherGuestTakesItsPostings_data()
    {
        QTest::addColumn<QDateTime>("postedAfter");
        QTest::addColumn<bool>("targetTotal");  // 26-05-08002 has 10.10/1 posted for 101 already
        QTest::addColumn<QStringList>("totals");
        QTest::addColumn<QStringList>("owners");  // of the journal rows, in order

        QTest::newRow("an earlier stay's postings stay")
            << at(QStringLiteral("2026-04-02 12:00:00")) << true
            << QStringList{"26-05-08001 101 标准间 5.00/1", "26-05-08001 103 标准间 7.00/1", "26-05-08002 101 标准间 43.43/3"}
            << QStringList{"26-05-08001 101", "26-05-08002 101", "26-05-08002 101", "26-05-08001 103"};
        QTest::newRow("all of them, a new total")
            << QDateTime() << false << QStringList{"26-05-08001 103 标准间 7.00/1", "26-05-08002 101 标准间 38.33/3"}
            << QStringList{"26-05-08002 101", "26-05-08002 101", "26-05-08002 101", "26-05-08001 103"};
    }
    void aStayOntoAnotherGuestTakesItsPostings()
    {
        QFETCH(QDateTime, postedAfter);
        QFETCH(bool, targetTotal);
        QFETCH(QStringList, totals);
        QFETCH(QStringList, owners);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        const QString other = QStringLiteral("26-05-08002");
        for (const Posting &p : {posting("101", "5", at(QStringLiteral("2026-04-01 23:00:00"))),
                                 posting("101", "11.11", at(QStringLiteral("2026-05-09 23:00:00"))), posting("101", "22.22"),
                                 posting("103", "7")})
            QVERIFY2(f.post(p), qPrintable(f.failures()));
        if (targetTotal)
            QVERIFY(f.t().execute(QStringLiteral("INSERT INTO jd_gffzb (krbh, fjh, gg, zff, gfcs) VALUES (?, '101', ?, 10.10, 1)"),
                                  {other, kType})
                    && f.t().commit());

        Operation op(f.t(), QStringLiteral("错误"), &f.reporter);
        QVERIFY2(moveToGuest(op, kGuest, other, QStringLiteral("101"), postedAfter) && op.commit(), qPrintable(f.failures()));
        QCOMPARE(f.totals(), totals);
        const QStringList found = f.rows(QStringLiteral("SELECT krbh, fjh FROM jd_gffb ORDER BY u_id"), [](const Row &row) {
            return row.text(QStringLiteral("krbh")) + QLatin1Char(' ') + row.text(QStringLiteral("fjh"));
        });
        QCOMPARE(found, owners);
    }

    // A hotel's nights, more than one statement takes: each stay in house gets its night's fee,
    // the journal rows in the order listed with the keys returned, and its total made or added
    // to, to the cent. A stay not in house is skipped; posted once a day, so are a stay with a
    // night's fee of the day already (a room change's fee of the day does not count) and a stay
    // listed again, in the same statement or a later one.
    void aHotelsNightsArePostedForTheStaysInHouse_data()
    {
        QTest::addColumn<bool>("oncePerDay");
        QTest::newRow("once a day") << true;
        QTest::newRow("a second posting of the day") << false;
    }
    void aHotelsNightsArePostedForTheStaysInHouse()
    {
        QFETCH(bool, oncePerDay);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        constexpr int kStays = 2101;
        QList<QVariantList> stays;
        QList<Night> nights;
        for (int i = 1; i <= kStays; ++i) {
            const QString number = QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
            stays << QVariantList{QStringLiteral("R") + number, QStringLiteral("G") + number, QStringLiteral("客"),
                                  kClockNow.addDays(-1), 1, QStringLiteral("100"), QStringLiteral("1")};
            nights << Night{QStringLiteral("G") + number, QStringLiteral("R") + number, kType, Money::fromCents(10000 + i)};
        }
        QVERIFY(value_rows::insertAll(
                    QStringLiteral("INSERT INTO 客房客人入住表 (房间名称, 客人编号, 姓名, 入住时间, 预住天数, 预定价格, 记价方式)"), 7, stays,
                    [&f](const QString &sql, const QVariantList &binds) { return f.t().execute(sql, binds); })
                && f.t().commit());
        const QDateTime earlier = at(QStringLiteral("2026-05-10 00:00:00"));
        QVERIFY2(f.post({QStringLiteral("G0002"), QStringLiteral("R0002"), kType, yuan("1"), earlier, QString()}), qPrintable(f.failures()));
        QVERIFY2(f.post({QStringLiteral("G0003"), QStringLiteral("R0003"), kType, yuan("2"), earlier, kRoomChangeNote}),
                 qPrintable(f.failures()));
        // Stay 1 listed again in the same statement and in the next.
        nights.insert(1, nights.first());
        nights << Night{QStringLiteral("G9999"), QStringLiteral("R9999"), kType, yuan("5")} << nights.first();

        Operation op(f.t(), QStringLiteral("错误"), &f.reporter);
        const auto ids = postNights(op, nights, kClockNow, oncePerDay);
        QVERIFY2(ids && op.commit(), qPrintable(f.failures()));
        QCOMPARE(ids->size(), nights.size());
        QList<qsizetype> skipped;
        QStringList expected;
        Money postedFees;
        for (qsizetype i = 0; i < nights.size(); ++i) {
            if (!ids->at(i)) {
                skipped << i;
                continue;
            }
            expected << QStringLiteral("%1 %2 %3 %4").arg(*ids->at(i)).arg(nights[i].guest, nights[i].room, nights[i].fee.toPlain());
            postedFees += nights[i].fee;
        }
        QCOMPARE(skipped, oncePerDay ? (QList<qsizetype>{1, 2, kStays + 1, kStays + 2}) : QList<qsizetype>{kStays + 1});
        const QStringList journal =
            f.rows(QStringLiteral("SELECT u_id, krbh, fjh, ff FROM jd_gffb WHERE u_id > %1 ORDER BY u_id").arg(f.ids.last()),
                   [](const Row &row) {
                       return QStringLiteral("%1 %2 %3 %4")
                           .arg(row.integer(QStringLiteral("u_id")))
                           .arg(row.text(QStringLiteral("krbh")), row.text(QStringLiteral("fjh")),
                                row.money(QStringLiteral("ff")).toPlain());
                   });
        QCOMPARE(journal, expected);

        const QStringList sums = f.rows(QStringLiteral("SELECT COUNT(*) AS n, SUM(gfcs) AS postings, SUM(zff) AS fees FROM jd_gffzb"),
                                        [](const Row &row) {
                                            return QStringLiteral("%1 %2 %3")
                                                .arg(row.integer(QStringLiteral("n")))
                                                .arg(row.integer(QStringLiteral("postings")))
                                                .arg(row.money(QStringLiteral("fees")).toPlain());
                                        });
        QCOMPARE(sums, QStringList{QStringLiteral("%1 %2 %3").arg(kStays).arg(expected.size() + 2).arg((postedFees + yuan("3")).toPlain())});
        const QStringList firstThree = f.totals().mid(0, 3);
        QCOMPARE(firstThree, oncePerDay ? (QStringList{"G0001 R0001 标准间 100.01/1", "G0002 R0002 标准间 1.00/1", "G0003 R0003 标准间 102.03/2"})
                                        : (QStringList{"G0001 R0001 标准间 300.03/3", "G0002 R0002 标准间 101.02/2", "G0003 R0003 标准间 102.03/2"}));
    }

    // Two PCs posting the first fee of a guest in a room at once make one total with both.
    void firstPostingsOfTwoPcsMakeOneTotal()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        if (TestDatabase::backend() != QLatin1String("postgres"))
            QSKIP("the embedded database lets one PC write at a time");
        OtherPc other(f.database.connectionSpec(), [](Operation &op) { return post(op, posting("101", "30.30")).has_value(); });
        QVERIFY2(other.hold(), qPrintable(other.failure()));
        const bool posted = f.post(posting("101", "12.12"));
        QVERIFY2(other.finish(), "the posting did not wait for the other PC's total");
        QVERIFY2(posted, qPrintable(f.failures()));
        QCOMPARE(f.totals(), QStringList{"26-05-08001 101 标准间 42.42/2"});
        QCOMPARE(f.journal().size(), 2);
    }
};

QTEST_GUILESS_MAIN(RoomFeePostingsTest)
#include "tst_room_fee_postings.moc"
