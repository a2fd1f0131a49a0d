/*
 * Checks the reading side of the extension windows against a real test database: the list
 * definitions, the guest and room lookups, the payment words and the fee run up so far. The tests
 * build the shared fixture, add the rows that matter to the case, call one reader and compare its
 * result. Failed reads are provoked by renaming a table or column and committing that, which
 * spoils the fixture for later reads, so such steps come last or stand in a row of their own. The
 * readers are expected to tell "nothing there" from "could not be read".
 */
#include "extension_fixture.h"
#include "frontdesk/extend_stay/extend_stay_data.h"
#include "frontdesk/extend_stay/stay_lines.h"
#include "hotel/room_charge.h"
#include "platform/dw_control.h"
#include "platform/dw_store.h"

#include <QFontDatabase>
#include <QHeaderView>
#include <QTableView>
#include <QTest>

// What the extension windows read: the stays listed, the guest, the room and the fee so far.
using namespace extension_test;
using namespace extend_stay;

// Lets the enum travel through a test data column and come back out with QFETCH.
Q_DECLARE_METATYPE(extend_stay::NoFeeSoFar::Cause)

class ExtendStayDataTest : public QObject {
    Q_OBJECT
private slots:
    // The list shows the guest's stays in the order they began, the columns in the order the
    // windows address them; the pricing as a word.
    void stayLines()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        // A second stay of the same guest that begins at kNow, two days after the first, so its
        // place in the list is settled by the check-in time. The values differ from the defaults
        // to show up a swapped column.
        f.hotel->room(QStringLiteral("103"))
            .stay(kGuest, QStringLiteral("103"),
                  {.checkIn = kNow, .days = 4, .price = yuan("120.50"), .pricing = QStringLiteral("2"), .beds = 1, .discount = 90,
                   .note = QStringLiteral("加床 "), .clerk = kClerk});
        QVERIFY(f.hotel->ok());

        const QStringList columns{QStringLiteral("房间名称"), QStringLiteral("床位数"),   QStringLiteral("床位使用数"),
                                  QStringLiteral("客人编号"), QStringLiteral("姓名"),     QStringLiteral("入住处理服务员"),
                                  QStringLiteral("入住时间"), QStringLiteral("预住天数"), QStringLiteral("折扣"),
                                  QStringLiteral("预定价格"), QStringLiteral("入住说明"), QStringLiteral("记价方式"),
                                  QStringLiteral("序号")};
        // Both definitions must carry the same column names in the same order, since the code that
        // takes a line out of the list serves either of them; they differ in the headings, as the
        // two checks after the loop show.
        for (const dw::Definition *d : {&dw_khkrrz(), &dw_khkrrz_e()}) {
            QStringList names;
            for (const dw::Column &column : d->columns())
                names << column.name;
            QCOMPARE(names, columns);
            // The stored value stays "1" or "2"; the word comes from the column's code table at
            // display time, which is why the lines read below still hold the raw codes.
            const dw::CodeTable &pricing = d->findColumn(QStringLiteral("记价方式"))->codes;
            QCOMPARE(pricing.display(QStringLiteral("1")), QStringLiteral("按天"));
            QCOMPARE(pricing.display(QStringLiteral("2")), QStringLiteral("按小时"));
        }
        QCOMPARE(dw_khkrrz().findColumn(QStringLiteral("预住天数"))->headingText, QStringLiteral("预住天数"));
        QCOMPARE(dw_khkrrz_e().findColumn(QStringLiteral("预住天数"))->headingText, QStringLiteral("days to stay"));

        dw::DataStore list(dw_khkrrz());
        // The result is the number of rows, and lineAt counts from 1.
        QCOMPARE(list.retrieve(f.t(), {kGuest}), 2);
        const StayLine first = lineAt(list, 1);
        QCOMPARE(first.id, f.stayId);
        QCOMPARE(first.room, kRoom);
        QCOMPARE(first.plannedDays, 3);
        QCOMPARE(first.booked, yuan("300"));
        QCOMPARE(first.checkIn, kCheckIn);
        QCOMPARE(first.note, kRemark);
        QCOMPARE(first.pricing, QStringLiteral("1"));
        const StayLine second = lineAt(list, 2);
        QCOMPARE(second.id, f.idOf(kGuest, QStringLiteral("103")));
        QCOMPARE(second.room, QStringLiteral("103"));
        QCOMPARE(second.bedsUsed, 1);
        QCOMPARE(second.guest, kGuest);
        QCOMPARE(second.name, kName);
        QCOMPARE(second.clerk, kClerk);
        QCOMPARE(second.checkIn, kNow);
        QCOMPARE(second.plannedDays, 4);
        QCOMPARE(second.discount, 90);
        QCOMPARE(second.booked, yuan("120.50"));
        // The trailing blank must survive: notes are handed on as stored, unlike the guest's
        // texts, which readGuest trims.
        QCOMPARE(second.note, QStringLiteral("加床 "));
        QCOMPARE(second.pricing, QStringLiteral("2"));
    }

    // Every heading and every shown value (the check-in time in full, the longest pricing word)
    // fits its column, in both lists.
    void stayLinesFit_data()
    {
        QTest::addColumn<QString>("list");
        QTest::newRow("dw_khkrrz") << QStringLiteral("dw_khkrrz");
        QTest::newRow("dw_khkrrz_e") << QStringLiteral("dw_khkrrz_e");
    }
    void stayLinesFit()
    {
        QFETCH(QString, list);
        // Without a CJK font the headings would be measured with substitute glyphs, and the widths
        // would say nothing about the real lists, so the test is skipped rather than failed.
        bool cjk = false;
        for (const QString &family : QFontDatabase::families())
            cjk = cjk || family.contains(QLatin1String("CJK"));
        if (!cjk)
            QSKIP("no Chinese font to measure with");
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        // Wide values for the columns at risk: a four-digit room, 999 days, a price of 99999.99, a
        // full date and time, and pricing "2", whose word 按小时 is longer than 按天.
        f.hotel->room(QStringLiteral("1203"))
            .stay(kGuest, QStringLiteral("1203"),
                  {.checkIn = at(QStringLiteral("2026-12-28 23:58:59")), .days = 999, .price = yuan("99999.99"),
                   .pricing = QStringLiteral("2"), .discount = 100});
        QVERIFY(f.hotel->ok());

        dw::DataWindow window;
        window.setDataObject(list == QLatin1String("dw_khkrrz") ? dw_khkrrz() : dw_khkrrz_e());
        window.resize(1000, 300);
        // Shown before measuring, so that the grid has been laid out with its real fonts and
        // column widths.
        window.show();
        QCOMPARE(window.retrieve({kGuest}), 2);
        QTableView *grid = window.grid();
        QVERIFY(grid);
        // QTableView makes sizeHintForColumn protected, while the base class has it public; the
        // call below therefore goes through a base pointer.
        QAbstractItemView *view = grid;
        // Gathers the columns that are too narrow, so that one failure message names them together
        // with the needed and the given width.
        QStringList cut;
        for (int c = 0; c < grid->model()->columnCount(); ++c) {
            if (grid->isColumnHidden(c))
                continue;
            const QString heading = grid->model()->headerData(c, Qt::Horizontal).toString();
            // The wider of heading and cell contents decides, as either could be the one cut off.
            const int needed = qMax(grid->horizontalHeader()->sectionSizeHint(c), view->sizeHintForColumn(c));
            if (needed > grid->columnWidth(c))
                cut << QStringLiteral("%1 needs %2 of %3").arg(heading).arg(needed).arg(grid->columnWidth(c));
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
    }

    // The guest of a handed-over room: the first stay of the room; none for a room without one;
    // a failed read says so, with the database's reason.
    void guestOfARoom()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        // Room 101 gets a further stay and must still answer with 赵一, whose stay was entered
        // first; room 103 exists but has no stay.
        f.hotel->guest(QStringLiteral("孙三"), {.number = QStringLiteral("26-05-09003")})
            .stay(QStringLiteral("孙三"), kRoom)
            .room(QStringLiteral("103"));
        QVERIFY(f.hotel->ok());

        const GuestInRoom inRoom = guestInRoom(f.t(), kRoom);
        QVERIFY(inRoom.ok);
        QVERIFY(inRoom.guest);
        QCOMPARE(inRoom.guest->number, kGuest);
        QCOMPARE(inRoom.guest->name, kName);
        const GuestInRoom empty = guestInRoom(f.t(), QStringLiteral("103"));
        // An empty room is a successful read without a guest. The ok flag is what separates it
        // from the failed read further down.
        QVERIFY(empty.ok);
        QVERIFY(!empty.guest);

        // Makes the query itself fail. Nothing in this fixture can read the stays after this, so
        // it has to be the last step.
        QVERIFY(f.t().execute(QStringLiteral("ALTER TABLE 客房客人入住表 RENAME TO 客房客人入住表_gone")) && f.t().commit());
        const GuestInRoom failed = guestInRoom(f.t(), kRoom);
        QVERIFY(!failed.ok);
        QVERIFY(!failed.guest);
        // The message must name the table, which shows that the database's own text was passed on
        // and not a general phrase.
        QVERIFY2(failed.databaseText.contains(QStringLiteral("客房客人入住表")), qPrintable(failed.databaseText));
    }

    // Only a guest in house is read, his texts trimmed; one who left reads as none, without a
    // database text.
    void guestInHouseOnly()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        // Blanks are put before, after and around the texts to show that both ends are trimmed.
        // The deposit is left alone and must still be the fixture's 200.00.
        QVERIFY(f.t().execute(QStringLiteral("UPDATE 客人信息表 SET 籍贯 = ' 北京 ', 民族 = '汉 ', 随行人数 = 2, 登记时间 = ?, "
                                             "客人类型 = ' 散客', 证件类型 = '身份证', 证件号码 = ' 110101 ', 付费方式 = 2, "
                                             "签单部门 = ' 销售部 ', 具体签单人 = '王五 ' WHERE 客人编号 = ?"),
                              {at(QStringLiteral("2024-03-03 09:05:07")), kGuest})
                && f.t().commit());
        // A guest who exists but is marked as having left.
        f.hotel->guest(QStringLiteral("周六"), {.number = QStringLiteral("26-05-01006"), .left = 1});
        QVERIFY(f.hotel->ok());

        const GuestRead read = readGuest(f.t(), kGuest);
        QVERIFY(read.account);
        const GuestAccount &a = *read.account;
        QCOMPARE(a.name, kName);
        QCOMPARE(a.nativePlace, QStringLiteral("北京"));
        QCOMPARE(a.ethnicGroup, QStringLiteral("汉"));
        QCOMPARE(a.companions, 2);
        QCOMPARE(a.registered, at(QStringLiteral("2024-03-03 09:05:07")));
        QCOMPARE(a.guestType, QStringLiteral("散客"));
        QCOMPARE(a.idType, QStringLiteral("身份证"));
        QCOMPARE(a.idNumber, QStringLiteral("110101"));
        // Payment is optional, so the expected value is wrapped to compare a present 2 and not
        // merely a number.
        QCOMPARE(a.payment, std::optional<int>(2));
        QCOMPARE(a.signUnit, QStringLiteral("销售部"));
        QCOMPARE(a.signer, QStringLiteral("王五"));
        QCOMPARE(a.deposit, kStayDeposit);

        // One number belongs to the guest who left, the other to nobody. The two must look alike
        // to the caller: no account, and an empty text because the read itself worked.
        for (const QString &number : {QStringLiteral("26-05-01006"), QStringLiteral("26-05-01999")}) {
            const GuestRead none = readGuest(f.t(), number);
            QVERIFY(!none.account);
            QVERIFY(none.databaseText.isEmpty());
        }
    }

    void paymentWords_data()
    {
        QTest::addColumn<int>("payment");  // -1: none
        QTest::addColumn<QString>("word");
        QTest::newRow("cash") << 1 << QStringLiteral("现金付费");
        QTest::newRow("sign bill") << 2 << QStringLiteral("签单付费");
        QTest::newRow("cheque") << 3 << QStringLiteral("支票付费");
        QTest::newRow("bank card") << 4 << QStringLiteral("银行卡付费");
        // A code outside 1 to 4 and a missing code share the same word.
        QTest::newRow("another kind") << 5 << QStringLiteral("未知付费方式");
        QTest::newRow("none") << -1 << QStringLiteral("未知付费方式");
    }
    void paymentWords()
    {
        QFETCH(int, payment);
        QFETCH(QString, word);
        // The data column is a plain int, so -1 is turned into an empty optional here; paymentText
        // never sees the -1.
        QCOMPARE(paymentText(payment < 0 ? std::nullopt : std::optional<int>(payment)), word);
    }

    void roomPlace()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        const auto place = readRoomPlace(f.t(), kRoom);
        QVERIFY(place);
        QCOMPARE(place->type, kType);
        QCOMPARE(place->floor, kFloor);
        // An unknown room gives an empty result rather than a place with empty texts.
        QVERIFY(!readRoomPlace(f.t(), QStringLiteral("999")));
    }

    // By the day the unit price times the calendar days stayed; by the hour the room charge of
    // the hours as check-out counts them (here with the half hour of a part hour).
    void feeSoFarByThePricing_data()
    {
        QTest::addColumn<QString>("pricing");
        QTest::addColumn<int>("planned");
        QTest::addColumn<Money>("booked");
        QTest::addColumn<QDateTime>("checkIn");
        QTest::addColumn<QString>("hourlyRule");
        QTest::addColumn<QDateTime>("now");
        // An empty text leaves the tables as they are; otherwise the named column is renamed
        // before the fee is asked for.
        QTest::addColumn<QString>("unreadable");  // a column renamed away, as table.column
        QTest::addColumn<bool>("hasFee");
        QTest::addColumn<Money>("fee");
        // Holds the units that the fee was counted in: days for a stay by the day, hours for one
        // by the hour, as in the 2.5 below.
        QTest::addColumn<double>("days");
        QTest::addColumn<NoFeeSoFar::Cause>("cause");
        const QString byDay = QStringLiteral("1");
        const QString byHour = QStringLiteral("0");
        const QString none;
        // Fills the cause column of rows that expect a fee; it is not compared there.
        const auto noCause = NoFeeSoFar::Cause::NoStay;
        // 300.00 for 3 days is 100.00 a day, and 8 to 10 May makes 2 days: 200.00.
        QTest::newRow("two days") << byDay << 3 << yuan("300") << kCheckIn << QString() << kNow << none << true << yuan("200") << 2.0
                                  << noCause;
        // The day's price is rounded before it is multiplied: 100.00 / 3 gives 33.33, times 2 is
        // 66.66. Multiplying first would give 66.67.
        QTest::newRow("cents") << byDay << 3 << yuan("100") << kCheckIn << QString() << kNow << none << true << yuan("66.66") << 2.0
                               << noCause;
        // An hour in the room on the same date counts as 0 days, so the fee is zero. That is still
        // a fee and not a missing one.
        QTest::newRow("the day of check-in") << byDay << 3 << yuan("300") << kNow.addSecs(-3600) << QString() << kNow << none
                                             << true << Money() << 0.0 << noCause;
        // Twenty minutes across midnight count as one day, because the dates are compared and not
        // the hours passed.
        QTest::newRow("after midnight") << byDay << 3 << yuan("300") << at(QStringLiteral("2026-05-09 23:50:00")) << QString()
                                        << at(QStringLiteral("2026-05-10 00:10:00")) << none << true << yuan("100") << 1.0
                                        << noCause;
        // A check-in two days ahead must stop at 0 days instead of giving -2 days and a negative
        // fee.
        QTest::newRow("a check-in after today") << byDay << 3 << yuan("300") << kNow.addDays(2) << QString() << kNow << none
                                                << true << Money() << 0.0 << noCause;
        // From 12:00 to 14:40 is two hours and 40 minutes. With the half-hour rule set in the test
        // the 40 minutes add 0.5, so 2.5 hours at 90.00 / 3 = 30.00 make 75.00.
        QTest::newRow("by the hour") << byHour << 3 << yuan("90") << at(QStringLiteral("2026-05-10 12:00:00"))
                                     << room_charge::kPerHour << at(QStringLiteral("2026-05-10 14:40:00")) << none << true
                                     << yuan("75") << 2.5 << noCause;
        // The stay is by the hour but the room has no hourly rule, so there is nothing to count
        // the hours by. This has a cause of its own, apart from a failed read.
        QTest::newRow("by the hour in a room without hourly stays")
            << byHour << 3 << yuan("90") << at(QStringLiteral("2026-05-10 12:00:00")) << QString() << kNow << none << false
            << Money() << 0.0 << NoFeeSoFar::Cause::NotAnHourlyRoom;
        // The room has its rule, but the column that holds it cannot be read. That must come out
        // as a failed read and not as a room without hourly stays.
        QTest::newRow("by the hour, the room unreadable")
            << byHour << 3 << yuan("90") << at(QStringLiteral("2026-05-10 12:00:00")) << room_charge::kPerHour << kNow
            << QStringLiteral("客房信息表.zdfjf") << false << Money() << 0.0 << NoFeeSoFar::Cause::ReadFailed;
        // The renamed column is the note, which has no part in the sum; the stay is read as a
        // whole, so losing it still fails the read.
        QTest::newRow("the stay unreadable") << byDay << 3 << yuan("300") << kCheckIn << QString() << kNow
                                             << QStringLiteral("客房客人入住表.入住说明") << false << Money() << 0.0
                                             << NoFeeSoFar::Cause::ReadFailed;
        // Zero planned days leave no price for one day, as the booked price would be divided by 0.
        // The answer is a cause instead of an amount.
        QTest::newRow("no planned days") << byDay << 0 << yuan("300") << kCheckIn << QString() << kNow << none << false << Money()
                                         << 0.0 << NoFeeSoFar::Cause::NoPlannedDays;
    }
    void feeSoFarByThePricing()
    {
        QFETCH(QString, pricing);
        QFETCH(int, planned);
        QFETCH(Money, booked);
        QFETCH(QDateTime, checkIn);
        QFETCH(QString, hourlyRule);
        QFETCH(QDateTime, now);
        QFETCH(QString, unreadable);
        QFETCH(bool, hasFee);
        QFETCH(Money, fee);
        QFETCH(double, days);
        QFETCH(NoFeeSoFar::Cause, cause);
        Fixture f({.booked = booked, .planned = planned, .pricing = pricing, .checkIn = checkIn, .hourlyRule = hourlyRule});
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        // Sets 30 minutes and a half hour as the rule for part hours, so the hourly row does not
        // depend on what the test database comes with.
        QVERIFY(f.t().execute(QStringLiteral("UPDATE jd_zdxsgz SET fz1 = '30', xs1 = '半小时'")) && f.t().commit());
        // Done after ready(), which needs the tables whole. The text splits at the dot into the
        // table and the column.
        if (!unreadable.isEmpty())
            QVERIFY(f.t().execute(QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO gone")
                                      .arg(unreadable.section(QLatin1Char('.'), 0, 0), unreadable.section(QLatin1Char('.'), 1)))
                    && f.t().commit());

        // Starts with a text that no reader would give. If feeSoFar left it untouched, the check
        // for an empty text would fail in the cases that are not read errors.
        NoFeeSoFar why{NoFeeSoFar::Cause::NoStay, QStringLiteral("not set")};
        const std::optional<FeeSoFar> runUp = feeSoFar(f.t(), kGuest, kRoom, now, &why);
        QCOMPARE(runUp.has_value(), hasFee);
        if (runUp) {
            QCOMPARE(runUp->fee, fee);
            QCOMPARE(runUp->days, days);
        } else {
            QCOMPARE(why.cause, cause);
            // A database text is expected with ReadFailed and must be empty with the other causes.
            QCOMPARE(why.databaseText.isEmpty(), cause != NoFeeSoFar::Cause::ReadFailed);
        }
        // Left out once a column is gone, since the read could then fail before it finds that
        // there is no stay. 钱二 does have a stay, but in 102, so guest and room must match
        // together.
        if (unreadable.isEmpty()) {
            QVERIFY(!feeSoFar(f.t(), kOtherGuest, kRoom, now, &why));  // no stay of that guest in the room
            QCOMPARE(why.cause, NoFeeSoFar::Cause::NoStay);
            QVERIFY(why.databaseText.isEmpty());
        }
    }
};

// The test class is declared in this source file, so the moc output has to be included after it
// for its slots to be found and linked.
QTEST_MAIN(ExtendStayDataTest)
#include "tst_extend_stay_data.moc"
