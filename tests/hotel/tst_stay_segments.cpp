#include "hotel/room_fee_postings.h"
#include "hotel/session.h"
#include "hotel/stay_segments.h"
#include "platform/globals.h"
#include "platform/operation.h"
#include "refused_updates.h"
#include "test_database.h"
#include "test_environment.h"

#include <QTest>

// Closing a segment of a stay that goes on, by the billing rule: a history row without the
// deposit (rule 1, or none stored), or a room-fee posting (rules 2 and 3).
using namespace stay_segments;

namespace {

const QString kClerk = QStringLiteral("李四");  // logged in: closes the segment
const QDateTime kClockNow = at(QStringLiteral("2026-05-10 13:05:30"));
const QDateTime kEnd = at(QStringLiteral("2026-05-10 13:05:00"));
const QString kGuest = QStringLiteral("26-05-08001");

Money yuan(const char *text)
{
    return Money::parseOrZero(QString::fromLatin1(text));
}

// The part of a stay an extension at a new price closes.
Segment extensionSegment()
{
    Segment segment;
    stay_history::StayCopy &stay = segment.stay;
    stay.room = QStringLiteral("101");
    stay.bedsUsed = 2;
    stay.checkIn = at(QStringLiteral("2026-05-08 14:00:00"));
    stay.plannedDays = 3;
    stay.guest = kGuest;
    stay.name = QStringLiteral("赵一");
    stay.discount = 90;
    stay.bookedPrice = yuan("360");
    stay.checkInClerk = QStringLiteral("张三");
    stay.checkInNote = QStringLiteral("加床一张");
    stay.deposit = yuan("300.50");
    stay.pricing = QStringLiteral("1");
    segment.roomType = QStringLiteral("标准间");
    segment.end = kEnd;
    segment.daysCharged = 2;
    segment.fee = yuan("240");
    segment.kind = stay_history::kNewPriceExtension;
    segment.changeNote = QStringLiteral("原房价:120新房价:150");
    segment.postingNote = room_fee_postings::kNewPriceNote;
    return segment;
}

Segment roomChangeSegment()
{
    Segment segment = extensionSegment();
    segment.end = QDateTime();
    segment.daysCharged = 1.5;
    segment.fee = yuan("180.05");
    segment.kind = stay_history::kRoomChange;
    segment.changeNote = QStringLiteral("101换为102");
    segment.continuedIn = QStringLiteral("102");
    segment.postingNote = room_fee_postings::kRoomChangeNote;
    return segment;
}

const QStringList kHistoryColumns{"房间名称", "规格名称", "床位使用数", "入住时间", "退房时间", "预住天数", "实住天数",
                                  "客人编号", "姓名", "折扣", "预定价格", "应付价格", "已结账", "开房处理服务员",
                                  "退房处理服务员", "说明", "预付款", "记价方式", "czflag", "czsm", "hffj", "ys_flag"};

struct Fixture {
    TestDatabase database;
    FakeServerClock clock{kClockNow};
    CollectingReporter reporter;

    Fixture()
    {
        resetGlobals();
        session::logIn(kClerk, QStringLiteral("前台"), QString(), kClockNow);
    }
    ~Fixture() { resetGlobals(); }

    Transaction &t() { return database.sqlca(); }

    bool close(const Segment &segment, int g_gff, const stay_history::FailTexts &historyTexts = {},
               const QString &postingFailText = room_fee_postings::kFailText)
    {
        Operation op(t(), QStringLiteral("错误"), &reporter);
        return stay_segments::close(op, segment, g_gff, historyTexts, postingFailText) && op.commit();
    }
    QString failures() const { return reporter.texts().join(QLatin1Char('\n')); }

    // Each row's columns as text, joined by '|': null as <null>, money to the cent, times to
    // the second, numbers as the shortest decimal.
    QStringList rows(const QString &sql, const QStringList &columns)
    {
        QStringList found;
        for (const Row &row : t().select(sql)) {
            QStringList values;
            for (const QString &column : columns) {
                const QVariant value = row.value(column);
                if (row.isNull(column))
                    values << QStringLiteral("<null>");
                else if (column.endsWith(QStringLiteral("时间")) || column == QStringLiteral("gfrq"))
                    values << row.dateTime(column).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
                else if (QStringList{"预定价格", "应付价格", "预付款", "ff", "zff"}.contains(column))
                    values << row.money(column).toPlain();
                else if (QStringList{"床位使用数", "预住天数", "实住天数", "折扣", "已结账", "gfcs"}.contains(column))
                    values << QString::number(value.toDouble());
                else
                    values << row.text(column);
            }
            found << values.join(QLatin1Char('|'));
        }
        t().rollback();
        return found;
    }
    QStringList history() { return rows(QStringLiteral("SELECT * FROM 客房客人入住历史表 ORDER BY 历史编号"), kHistoryColumns); }
    QStringList journal()
    {
        return rows(QStringLiteral("SELECT * FROM jd_gffb ORDER BY u_id"), {"krbh", "fjh", "gg", "ff", "gfrq", "czr", "bz"});
    }
    QStringList totals()
    {
        return rows(QStringLiteral("SELECT * FROM jd_gffzb ORDER BY krbh, fjh"), {"krbh", "fjh", "gg", "zff", "gfcs"});
    }
};

} // namespace

Q_DECLARE_METATYPE(stay_segments::Segment)

class StaySegmentsTest : public QObject {
    Q_OBJECT
private slots:
    // Rule 1, and 0 (no rule stored): the segment is a history row of its own at its fee, with
    // the stay's values, no deposit and no audit mark; nothing is posted.
    void historyRuleWritesARowWithoutTheDeposit_data()
    {
        QTest::addColumn<int>("g_gff");
        QTest::addColumn<Segment>("segment");
        QTest::addColumn<QString>("row");

        QTest::newRow("rule 1, extension at a new price")
            << 1 << extensionSegment()
            << "101|标准间|2|2026-05-08 14:00:00|2026-05-10 13:05:00|3|2|26-05-08001|赵一|90|240.00|240.00|0|张三|李四|"
               "加床一张|0.00|1|异价续房|原房价:120新房价:150||<null>";
        QTest::newRow("no rule stored, room change ending now")
            << 0 << roomChangeSegment()
            << "101|标准间|2|2026-05-08 14:00:00|2026-05-10 13:05:30|3|1.5|26-05-08001|赵一|90|180.05|180.05|0|张三|李四|"
               "加床一张|0.00|1|换房|101换为102|102|<null>";
    }
    void historyRuleWritesARowWithoutTheDeposit()
    {
        QFETCH(int, g_gff);
        QFETCH(Segment, segment);
        QFETCH(QString, row);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(keepsHistoryRows(g_gff));

        QVERIFY2(f.close(segment, g_gff), qPrintable(f.failures()));
        QCOMPARE(f.history(), QStringList{row});
        QCOMPARE(f.journal(), QStringList());
        QCOMPARE(f.totals(), QStringList());
    }

    // Rules 2 and 3: each segment's fee is posted at its end with the segment's note, a room
    // change's under the room the stay goes on in; the first makes the guest's total for the
    // room, the next adds to it. No history row.
    void postingRulesPostTheFee_data()
    {
        QTest::addColumn<int>("g_gff");
        QTest::newRow("rule 2") << 2;
        QTest::newRow("rule 3") << 3;
    }
    void postingRulesPostTheFee()
    {
        QFETCH(int, g_gff);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(!keepsHistoryRows(g_gff));

        QVERIFY2(f.close(extensionSegment(), g_gff), qPrintable(f.failures()));
        QVERIFY2(f.close(roomChangeSegment(), g_gff), qPrintable(f.failures()));
        QVERIFY2(f.close(extensionSegment(), g_gff), qPrintable(f.failures()));
        QCOMPARE(f.journal(), (QStringList{"26-05-08001|101|标准间|240.00|2026-05-10 13:05:00|李四|异价续房原房费",
                                           "26-05-08001|102|标准间|180.05|2026-05-10 13:05:30|李四|换房原房费",
                                           "26-05-08001|101|标准间|240.00|2026-05-10 13:05:00|李四|异价续房原房费"}));
        QCOMPARE(f.totals(), (QStringList{"26-05-08001|101|标准间|480.00|2", "26-05-08001|102|标准间|180.05|1"}));
        QCOMPARE(f.history(), QStringList());
    }

    // A refused write fails the close with the caller's text and the database's, and keeps nothing.
    void aFailureKeepsNothing_data()
    {
        QTest::addColumn<int>("g_gff");
        QTest::addColumn<QString>("refusing");
        QTest::addColumn<QString>("reported");

        QTest::newRow("history row") << 1 << "客房客人入住历史表" << "异价续房出错!";
        QTest::newRow("running total") << 2 << "jd_gffzb" << "房费入账出错!";
    }
    void aFailureKeepsNothing()
    {
        QFETCH(int, g_gff);
        QFETCH(QString, refusing);
        QFETCH(QString, reported);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(fixtures::refuseStatements(f.t(), refusing, QStringLiteral("INSERT")));

        stay_history::FailTexts texts;
        texts.history = QStringLiteral("异价续房出错!");
        QVERIFY(!f.close(extensionSegment(), g_gff, texts, QStringLiteral("房费入账出错!")));
        QVERIFY2(f.failures().startsWith(reported + QLatin1Char('\n')) && f.failures().contains(QStringLiteral("refused")),
                 qPrintable(f.failures()));
        QCOMPARE(f.history(), QStringList());
        QCOMPARE(f.journal(), QStringList());
        QCOMPARE(f.totals(), QStringList());
    }
};

QTEST_GUILESS_MAIN(StaySegmentsTest)
#include "tst_stay_segments.moc"
