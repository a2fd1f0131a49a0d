#include "hotel_builder.h"
#include "platform/transaction.h"
#include "reports/occupancy/occupancy_days.h"
#include "test_database.h"

#include <QTest>
#include <thread>

// The occupied shares of the stays that overlap a span: the day walk a day at a time at its
// start's time of day (a span given backwards gives each stay selected its walk start's date), the departure day by leavetime
// 12:00 and moreleavetime 18:00, the current stays cut at the server's time, the whole-day
// counters of group and other guests.
using occupancy_days::Occupancy;

namespace {

QDateTime at(int month, int day, int hour, int minute = 0, int year = 2009)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute));
}

const reports::Span kJune{at(6, 1, 0), at(6, 30, 23, 59)};
const QDateTime kJuly = at(7, 1, 9);
const occupancy_days::CheckOutTimes kTimes{QTime(12, 0), QTime(18, 0)};

struct StayLine {
    const char *guest;
    const char *room;
    QDateTime checkIn;
    QDateTime checkOut;  // invalid: still in the house
};

struct Case {
    const char *name;
    QList<StayLine> stays;
    QStringList shares;  // "MMdd type share", by day and type
    QString counters;    // "团体 n 其他 m"
    reports::Span span = kJune;
    QDateTime now = kJuly;
};

// Guests: 甲 散客, 乙 团体, 丙 of no category, 丁 without a guest row. Rooms: 101 and 102 标准间,
// 201 豪华间, 301 without a room row.
const QList<Case> &cases()
{
    static const QList<Case> list{
        {"arrives 10:00, leaves 13:00 two days later", {{"甲", "101", at(6, 1, 10), at(6, 3, 13)}},
         {"0601 标准间 1", "0602 标准间 1", "0603 标准间 0.5"}, "团体 0 其他 2"},
        // 3 June 14:00 is after the walk end: the departure day is not walked.
        {"arrives 14:00, leaves 13:00 two days later", {{"甲", "101", at(6, 1, 14), at(6, 3, 13)}},
         {"0601 标准间 1", "0602 标准间 1"}, "团体 0 其他 2"},
        {"leaves at leavetime", {{"甲", "101", at(6, 1, 10), at(6, 3, 12)}},
         {"0601 标准间 1", "0602 标准间 1", "0603 标准间 0"}, "团体 0 其他 2"},
        {"leaves at moreleavetime", {{"甲", "101", at(6, 1, 10), at(6, 3, 18)}},
         {"0601 标准间 1", "0602 标准间 1", "0603 标准间 0.5"}, "团体 0 其他 2"},
        {"leaves after moreleavetime", {{"甲", "101", at(6, 1, 10), at(6, 3, 18, 1)}},
         {"0601 标准间 1", "0602 标准间 1", "0603 标准间 1"}, "团体 0 其他 3"},
        {"within one day", {{"甲", "201", at(6, 2, 9), at(6, 2, 17)}}, {"0602 豪华间 1"}, "团体 0 其他 1"},
        {"from before the span", {{"甲", "101", at(5, 20, 15), at(6, 2, 11)}}, {"0601 标准间 1", "0602 标准间 0"},
         "团体 0 其他 1"},
        {"beyond the span", {{"甲", "101", at(6, 27, 14), at(7, 5, 10)}},
         {"0627 标准间 1", "0628 标准间 1", "0629 标准间 1", "0630 标准间 1"}, "团体 0 其他 4"},
        {"left at the span start, arrived at its end",
         {{"甲", "101", at(5, 31, 10), at(6, 1, 0)}, {"乙", "102", at(6, 30, 23, 59), at(7, 1, 8)}}, {}, "团体 0 其他 0"},
        // The end is cut to the server's time: 30 June 20:00 is after it.
        {"in the house", {{"乙", "201", at(6, 28, 20), {}}}, {"0628 豪华间 1", "0629 豪华间 1"},
         "团体 2 其他 0", kJune, at(6, 30, 9)},
        {"in the house since before the span", {{"甲", "201", at(5, 20, 15), {}}, {"乙", "102", at(6, 30, 10), {}}},
         {"0629 豪华间 1", "0630 豪华间 1"}, "团体 0 其他 2", {at(6, 29, 0), at(6, 30, 23, 59)}, at(6, 30, 9)},
        {"two guests in one room",
         {{"甲", "101", at(6, 1, 10), at(6, 2, 13)}, {"乙", "101", at(6, 1, 10), at(6, 2, 13)}},
         {"0601 标准间 2", "0602 标准间 1"}, "团体 1 其他 1"},
        {"no category, no guest row, no room row",
         {{"丙", "102", at(6, 4, 10), at(6, 5, 9)}, {"丁", "101", at(6, 4, 10), at(6, 5, 20)},
          {"甲", "301", at(6, 4, 10), at(6, 5, 20)}},
         {"0604  1", "0604 标准间 2", "0605  1", "0605 标准间 1"}, "团体 0 其他 5"},
        {"over a year end", {{"乙", "101", at(12, 31, 10, 0, 1999), at(1, 1, 11, 0, 2000)}},
         {"1231 标准间 1", "0101 标准间 0"}, "团体 1 其他 0", {at(12, 30, 0, 0, 1999), at(1, 2, 23, 59, 2000)}},
        // A start after the end still gives each stay selected the date of its walk start.
        {"start after the end", {{"甲", "101", at(6, 1, 10), at(6, 3, 13)}, {"乙", "201", at(6, 1, 10), {}}},
         {"0602 标准间 1", "0602 豪华间 1"}, "团体 1 其他 1", {at(6, 2, 12), at(6, 2, 8)}},
        {"start days after the end",
         {{"甲", "101", at(6, 1, 10), at(6, 9, 13)}, {"乙", "201", at(6, 1, 10), {}}, {"甲", "102", at(6, 3, 10), at(6, 4, 9)}},
         {"0606 标准间 1", "0606 豪华间 1"}, "团体 1 其他 1", {at(6, 6, 0), at(6, 4, 23, 59)}},
        {"no stays", {}, {}, "团体 0 其他 0"},
    };
    return list;
}

QString shareText(qint64 halves)
{
    return halves % 2 ? QString::number(halves / 2.0, 'f', 1) : QString::number(halves / 2);
}

QStringList shares(const Occupancy &days)
{
    QStringList out;
    for (auto day = days.halves.cbegin(); day != days.halves.cend(); ++day) {
        QStringList types = day.value().keys();
        types.sort();
        for (const QString &type : types)
            out << day.key().toString(QStringLiteral("MMdd")) + QLatin1Char(' ') + type + QLatin1Char(' ')
                       + shareText(day.value().value(type));
    }
    return out;
}

QString counters(const Occupancy &days)
{
    return QStringLiteral("团体 %1 其他 %2").arg(days.groupDays).arg(days.otherDays);
}

bool addHotel(Transaction &t, const QList<StayLine> &stays)
{
    fixtures::Hotel h(t);
    h.type(QStringLiteral("标准间")).room(QStringLiteral("101")).room(QStringLiteral("102"));
    h.type(QStringLiteral("豪华间")).room(QStringLiteral("201")).room(QStringLiteral("301"));
    h.guest(QStringLiteral("甲")).guest(QStringLiteral("乙"), {.kind = QStringLiteral("团体")});
    h.guest(QStringLiteral("丙"), {.kind = QString()}).guest(QStringLiteral("丁"));
    for (const StayLine &stay : stays) {
        const QString guest = QString::fromUtf8(stay.guest);
        const QString room = QString::fromUtf8(stay.room);
        if (stay.checkOut.isValid())
            h.pastStay(guest, room, {.checkOut = stay.checkOut, .checkIn = stay.checkIn});
        else
            h.stay(guest, room, {.checkIn = stay.checkIn});
    }
    h.withoutGuestRow(QStringLiteral("丁"));
    return h.ok() && t.execute(QStringLiteral("DELETE FROM 客房信息表 WHERE 房间名称 = ?"), {QStringLiteral("301")}) && t.commit();
}

} // namespace

class OccupancyDaysTest : public QObject {
    Q_OBJECT

private slots:
    void sharesPerDay_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < cases().size(); ++i)
            QTest::newRow(cases().at(i).name) << i;
    }
    void sharesPerDay()
    {
        QFETCH(int, index);
        const Case &c = cases().at(index);
        TestDatabase database;
        REQUIRE_DATABASE(database);
        QVERIFY(addHotel(database.sqlca(), c.stays));
        QStringList told;
        const std::optional<Occupancy> days =
            occupancy_days::read(database.sqlca(), c.span, c.now, occupancy_days::givenSettings(kTimes, &told));
        QVERIFY2(days, qPrintable(database.sqlca().sqlerrtext));
        QCOMPARE(shares(*days), c.shares);
        QCOMPARE(counters(*days), c.counters);
        QCOMPARE(told, QStringList());
    }

    // A missing setting falls back to 12:00:00 or 18:00:00 and is named at each stay's
    // departure-day decision, leavetime's first; a departure day the walk does not reach, or a
    // stay within one day, names none.
    void missingSettings()
    {
        TestDatabase database;
        REQUIRE_DATABASE(database);
        QVERIFY(addHotel(database.sqlca(), {{"甲", "101", at(6, 1, 10), at(6, 3, 13)},
                                            {"乙", "102", at(6, 1, 10), at(6, 4, 19)},
                                            {"甲", "201", at(6, 2, 9), at(6, 2, 17)},
                                            {"乙", "201", at(6, 5, 14), at(6, 7, 13)}}));
        QStringList told;
        const std::optional<Occupancy> days = occupancy_days::read(database.sqlca(), kJune, kJuly, occupancy_days::givenSettings({}, &told));
        QVERIFY(days);
        const QString leaveBy = QStringLiteral("退房时间原设置读取出错！");
        const QString lateUntil = QStringLiteral("延时退房时间原设置读取出错！");
        QCOMPARE(told, (QStringList{leaveBy, lateUntil, leaveBy, lateUntil}));
        QCOMPARE(days->halvesOn(QDate(2009, 6, 3), QStringLiteral("标准间")), 3);
        QCOMPARE(days->halvesOn(QDate(2009, 6, 4), QStringLiteral("标准间")), 2);
        // A stay within one day needs neither setting.
        told.clear();
        const std::optional<Occupancy> sameDay = occupancy_days::read(database.sqlca(), {at(6, 2, 0), at(6, 2, 23, 59)}, kJuly,
                                                                      occupancy_days::givenSettings({QTime(12, 0), std::nullopt}, &told));
        QVERIFY(sameDay);
        QCOMPARE(told, QStringList());
    }

    // Both settings are read anew at each departure-day decision, leavetime first: two guests
    // leaving one room at 13:00 of one day, with leavetime moved from 12:00 to 14:00 after the
    // first decision, count half a day and nothing.
    void settingsReadAtEachDecision()
    {
        TestDatabase database;
        REQUIRE_DATABASE(database);
        QVERIFY(addHotel(database.sqlca(), {{"甲", "101", at(6, 1, 10), at(6, 3, 13)}, {"乙", "101", at(6, 1, 10), at(6, 3, 13)}}));
        QStringList reads;
        const occupancy_days::CheckOutSettings moving{
            [&reads]() -> std::optional<QTime> {
                reads << QStringLiteral("leavetime");
                return reads.count(QStringLiteral("leavetime")) == 1 ? QTime(12, 0) : QTime(14, 0);
            },
            [&reads]() -> std::optional<QTime> {
                reads << QStringLiteral("moreleavetime");
                return QTime(18, 0);
            },
            [](const QString &) {}};
        const std::optional<Occupancy> days = occupancy_days::read(database.sqlca(), kJune, kJuly, moving);
        QVERIFY2(days, qPrintable(database.sqlca().sqlerrtext));
        QCOMPARE(reads, (QStringList{"leavetime", "moreleavetime", "leavetime", "moreleavetime"}));
        QCOMPARE(days->halvesOn(QDate(2009, 6, 3), QStringLiteral("标准间")), 1);
        QCOMPARE(days->halvesOn(QDate(2009, 6, 2), QStringLiteral("标准间")), 4);
    }

    // Two PCs reading at the same moment, each its own span, get their own figures; nothing is
    // written (the shared work table is gone).
    void twoPcsAtOnce()
    {
        TestDatabase database;
        REQUIRE_DATABASE(database);
        QVERIFY(addHotel(database.sqlca(), {{"甲", "101", at(6, 1, 10), at(6, 3, 13)}, {"乙", "201", at(6, 20, 10), {}}}));
        const reports::Span early{at(6, 1, 0), at(6, 2, 23, 59)};
        const reports::Span late{at(6, 21, 0), at(6, 22, 23, 59)};
        std::optional<Occupancy> theirs;
        QString theirError;
        std::thread other([&] {
            Transaction pc(QStringLiteral("other_pc"));
            if (!pc.connect(database.connectionSpec())) {
                theirError = QStringLiteral("no connection");
                return;
            }
            for (int run = 0; run < 20 && theirError.isEmpty(); ++run) {
                theirs = occupancy_days::read(pc, late, kJuly, occupancy_days::givenSettings(kTimes));
                if (!theirs || shares(*theirs) != QStringList{"0621 豪华间 1", "0622 豪华间 1"})
                    theirError = QStringLiteral("their figures changed");
            }
            pc.disconnect();
        });
        QStringList mine;
        for (int run = 0; run < 20; ++run) {
            const std::optional<Occupancy> days = occupancy_days::read(database.sqlca(), early, kJuly, occupancy_days::givenSettings(kTimes));
            mine = days ? shares(*days) : QStringList{QStringLiteral("failed")};
            if (mine != QStringList{"0601 标准间 1", "0602 标准间 1"})
                break;
        }
        other.join();
        QCOMPARE(mine, (QStringList{"0601 标准间 1", "0602 标准间 1"}));
        QCOMPARE(theirError, QString());
        QVERIFY(!database.sqlca().inTransaction());
    }
};

QTEST_GUILESS_MAIN(OccupancyDaysTest)

#include "tst_occupancy_days.moc"
