/*
 * Drives the guest checkout report through its window and compares rows, totals and header texts
 * with fixed lines. Desk does the set-up in its constructor: it fills the hotel database, lets the
 * caller add facts, opens the frame and then the report from the menu. The report reads on
 * opening, so extra facts are passed in as a function; anything written later shows only after
 * another press of cb_2. Small helpers turn the store into text, and kDayRows holds the day's
 * expected result, from which the span cases pick rows by index.
 */
#include "app/all_windows.h"
#include "frame_drive.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/dw_control.h"
#include "platform/dw_preview.h"
#include "platform/dw_store.h"
#include "platform/globals.h"
#include "platform/money.h"
#include "platform/program.h"
#include "platform/transaction.h"
#include "printing/preview/names.h"
#include "reports/income/names.h"
#include "reports/income/w_report_jzmx.h"
#include "report_fixture.h"
#include "store_lines.h"
#include "test_database.h"
#include "test_environment.h"
#include "uikit/nvo_color_edits.h"
#include "window_driver.h"

#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include <functional>
#include <optional>

// "客人结帐汇总报表" from the frame menu (经理查询, level 3) over the report hotel, the PC at
// 20:00 of the report day, so the window opens on D 00:00 .. 23:59.
using namespace report_fixture;

namespace {

using MoreFacts = std::function<void(fixtures::Hotel &, Transaction &)>;

// Everything one test needs, from the clock to the open report window. The constructor can give up
// early, on a missing database or failed facts, and window then stays null; a test therefore
// checks REQUIRE_DATABASE and f.window before it touches the window.
struct Desk {
    TemporarySettings settings;
    FakePcClock pc{at(kDay, 20, 0)};
    TestDatabase database;
    MessageRecorder messages;
    std::optional<frame_drive::Frame> frame;
    QPointer<w_report_jzmx> window;

    explicit Desk(const MoreFacts &more = {})
    {
        driver::closeWorkWindows();
        resetGlobals();
        program::resetEnded();
        program::setEndHandler([](int) {});
        tavrinel().hotel_name = QStringLiteral("测试酒店");
        session::logIn(fixtures::kSeededOperator, QStringLiteral("经理"), QString(), at(kDay, 8, 0));
        if (!database.isReady())
            return;
        registerAllWindows();
        // Order matters: the standard hotel, then the caller's additions on top of it, then the
        // frame and the window, which reads the database as it opens. An empty function counts as
        // no additions.
        fixtures::Hotel h(database.sqlca());
        build(h);
        if (more)
            more(h, database.sqlca());
        // The builder's error is only printed here. The test fails through its check of f.window,
        // which is still null.
        if (!h.ok()) {
            qWarning("%s", qPrintable(h.error()));
            return;
        }
        frame.emplace(QList<int>{3});
        window = frame_drive::fromMenu<w_report_jzmx>(QStringLiteral("m_客人结帐汇总报表"), names::w_report_jzmx);
        driver::settle();
    }
    ~Desk()
    {
        frame.reset();
        program::setEndHandler(nullptr);
        program::resetEnded();
        driver::closeWorkWindows();
    }
};

QString cell(const dw::DataStore &store, int row, const char *column)
{
    const QString name = QString::fromLatin1(column);
    const QVariant v = store.item(row, name);
    // Null is tested before the types, so an empty amount reads "-" and stays apart from a real
    // 0.00.
    if (v.isNull())
        return QStringLiteral("-");
    // canConvert alone would also accept strings, as QVariant can turn text into a QDateTime; the
    // exact type check keeps text columns out. The date is dropped, so the same time on another
    // day would look alike.
    if (v.canConvert<QDateTime>() && v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("hh:mm"));
    // The column's declared type decides here, not the value's, so a decimal column gets its two
    // places: 40 reads "40.00". The column must exist in the definition, as the result of
    // findColumn is used directly.
    if (store.definition().findColumn(name)->type == dw::Type::Decimal)
        return store.itemMoney(row, name).toPlain();
    return store.itemString(row, name).isEmpty() ? QStringLiteral("-") : store.itemString(row, name);
}

// "xm fjmc tfsj jzsj szts kff dhf cyf zf xj ykt yhk hj" per row; `names` keeps only those guests
// ("-" for a row without a name).
QStringList lines(const dw::DataStore &store, const QStringList &names = {})
{
    QStringList out;
    for (int row = 1; row <= store.rowCount(); ++row) {
        QStringList cells;
        for (const char *column : {"xm", "fjmc", "tfsj", "jzsj", "szts", "kff", "dhf", "cyf", "zf", "xj", "ykt", "yhk", "hj"})
            cells << cell(store, row, column);
        // The filter looks at the first cell, xm, after formatting, which is why "-" selects rows
        // without a name.
        if (names.isEmpty() || names.contains(cells.first()))
            out << cells.join(QLatin1Char(' '));
    }
    return out;
}

QString totals(const dw::DataStore &store)
{
    QStringList sums;
    for (const char *name : {"compute_3", "compute_4", "compute_5", "compute_6", "compute_7", "compute_8", "compute_9", "compute_1"})
        sums << Money::fromVariant(store.evaluate(QLatin1String(name))).toPlain();
    return sums.join(QLatin1Char(' '));
}

// Three blocks follow each other: guests who paid in one way, by settling time, then combined
// payments, then sign bills paid off, so 16:00 can stand after 23:59. In the first block hj is the
// sum of the charges, as with 钱一: 200.00 + 20.00 + 30.00 + 45.00 = 295.00, and the same amount
// stands in the column of his way of paying. Tests use positions 3, 8, 10 and 11, counted from 0,
// so a row added before them shifts them.
const QStringList kDayRows{
    QStringLiteral("周四 202 09:00 09:00 1 150.00 0.00 0.00 0.00 0.00 150.00 0.00 150.00"),
    QStringLiteral("李三 201 10:30 10:30 1 100.00 0.00 0.00 0.00 0.00 0.00 100.00 100.00"),
    QStringLiteral("钱一 101 11:00 11:00 1 200.00 20.00 30.00 45.00 295.00 0.00 0.00 295.00"),
    QStringLiteral("王七 102 16:00 16:00 1 40.00 0.00 0.00 0.00 40.00 0.00 0.00 40.00"),
    // A guest's settled extras of a room on his first row there.
    QStringLiteral("郑六 103 10:00 18:00 1 200.00 6.00 0.00 15.00 221.00 0.00 0.00 221.00"),
    QStringLiteral("郑六 103 18:00 18:00 1 180.00 0.00 0.00 0.00 180.00 0.00 0.00 180.00"),
    QStringLiteral("冯八 301 12:00 18:00 - 0.00 0.00 0.00 100.00 100.00 0.00 0.00 100.00"),
    QStringLiteral("冯八 301 18:00 18:00 1 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00"),
    QStringLiteral("褚十 101 22:00 22:00 1 200.00 0.00 0.00 0.00 200.00 0.00 0.00 200.00"),
    QStringLiteral("褚十 102 22:00 22:00 1 160.00 0.00 0.00 0.00 160.00 0.00 0.00 160.00"),
    // Combined: rooms latest first, the account's cash and one-card amounts, hj their sum.
    QStringLiteral("吴五 202;201 - 23:59 - 400.00 20.00 50.00 0.00 170.00 300.00 0.00 470.00"),
    // The sign bill paid off at 16:00, its amount as cash.
    QStringLiteral("孙二 102 - 16:00 - - - - - 150.00 0.00 0.00 150.00"),
};

// A bank-card guest who moved from 201 to 202 at 14:00, with a settled 30.00 telephone charge
// on 201; `ownRow`: 201 also has his history row.
void movedGuest(fixtures::Hotel &h, bool ownRow)
{
    // Both variants write the room change from 201 to 202 and the 30.00 telephone charge; only the
    // stay row of 201 differs. With it the charge joins that row, 100.00 + 30.00 = 130.00; without
    // it the charge needs a row of its own, 0.00 + 30.00 = 30.00.
    h.guest(QStringLiteral("赵甲"), {.left = 1, .payment = 5, .leftAt = at(kDay, 20, 0)});
    if (ownRow)
        h.pastStay(QStringLiteral("赵甲"), QStringLiteral("201"),
                   {.checkOut = at(kDay, 14, 0), .checkIn = at(kDay, 10, 0), .due = Money::fromYuan(100), .settled = 1,
                    .flag = QStringLiteral("换房")});
    h.pastStay(QStringLiteral("赵甲"), QStringLiteral("202"),
               {.checkOut = at(kDay, 20, 0), .checkIn = at(kDay, 14, 0), .due = Money::fromYuan(300), .settled = 1})
        .roomChange(QStringLiteral("赵甲"), QStringLiteral("201"), QStringLiteral("202"), {.when = at(kDay, 14, 0)})
        .extraCharges(QStringLiteral("赵甲"), QStringLiteral("201"),
                      {.phone = Money::fromYuan(30), .settled = 1, .settledAt = at(kDay, 20, 0)});
}

enum class Facts { MovedFromRoomWithoutHistory, MovedFromRoomWithHistory, BillsPaidOff, OddStayRows, CombinedBackInRoom };

// Sets a column of a guest's history rows in a room.
void setStayColumn(Transaction &t, const char *column, const QVariant &value, const QString &guest, const QString &room)
{
    // A column name cannot be bound as a parameter, so it is put into the text and has to be a
    // literal from the calling code; value, room and guest are bound. The update reaches all
    // history rows of the guest in that room, not just one.
    const QString sql = QStringLiteral("UPDATE 客房客人入住历史表 SET %1 = ? WHERE 房间名称 = ? AND 客人编号 = "
                                       "(SELECT 客人编号 FROM 客人信息表 WHERE 姓名 = ?)")
                            .arg(QString::fromUtf8(column));
    // QVERIFY2 returns from this helper only: the failure is recorded, but Desk goes on and opens
    // the window.
    QVERIFY2(t.execute(sql, {value, room, guest}), qPrintable(t.sqlerrtext));
    QVERIFY2(t.commit(), qPrintable(t.sqlerrtext));
}

MoreFacts factsOf(Facts facts)
{
    switch (facts) {
    case Facts::MovedFromRoomWithoutHistory:
        return [](fixtures::Hotel &h, Transaction &) { movedGuest(h, false); };
    case Facts::MovedFromRoomWithHistory:
        return [](fixtures::Hotel &h, Transaction &) { movedGuest(h, true); };
    case Facts::BillsPaidOff:
        // 孙二's second bill paid off at 17:00, one paid off the day before; a bill of a guest
        // without a guest row after them.
        return [](fixtures::Hotel &h, Transaction &) {
            // For the report day the 80.00 paid at 17:00 is in and the 60.00 of the day before is
            // out. 卫十一's 50.00 is in too, but there is no guest to name, so its row must start
            // with "-" and not repeat 孙二 from the row above.
            h.signBill(QStringLiteral("孙二"), QStringLiteral("102"), Money::fromYuan(80),
                       {.when = at(kDay, 12, 0), .settled = 1, .paidAt = at(kDay, 17, 0)})
                .signBill(QStringLiteral("孙二"), QStringLiteral("102"), Money::fromYuan(60),
                          {.when = at(kDayBefore, 12, 0), .settled = 1, .paidAt = at(kDayBefore, 17, 0)})
                .signBill(QStringLiteral("卫十一"), QStringLiteral("301"), Money::fromYuan(50),
                          {.when = at(kDay, 12, 0), .settled = 1, .paidAt = at(kDay, 17, 30)});
        };
    case Facts::OddStayRows:
        // 王七 stayed 1.5 days; 褚十's room charge in 102 is empty.
        return [](fixtures::Hotel &, Transaction &t) {
            setStayColumn(t, "实住天数", 1.5, QStringLiteral("王七"), QStringLiteral("102"));
            // This is a null with the type double, which empties the column; 0.0 would be a charge
            // of nothing and read 0.00 in the report.
            setStayColumn(t, "应付价格", QVariant(QMetaType(QMetaType::Double)), QStringLiteral("褚十"), QStringLiteral("102"));
        };
    case Facts::CombinedBackInRoom:
        // A combined payment over two history rows of 201, its settled telephone 30.00 summed over both.
        return [](fixtures::Hotel &h, Transaction &) {
            const QString guest = QStringLiteral("赵乙");
            // The cash part matches the charges with the telephone counted once: 100.00 + 300.00 +
            // 30.00 = 430.00. Counted once per history row, the telephone would come to 60.00 and
            // the charges to 460.00.
            h.guest(guest, {.left = 1, .payment = 7, .leftAt = at(kDay, 20, 0)})
                .combinedParts(guest, {.cash = Money::fromYuan(430)})
                .pastStay(guest, QStringLiteral("201"), {.checkOut = at(kDay, 12, 0), .checkIn = at(kDay, 8, 0),
                                                         .due = Money::fromYuan(100), .settled = 1})
                .pastStay(guest, QStringLiteral("201"), {.checkOut = at(kDay, 20, 0), .checkIn = at(kDay, 14, 0),
                                                         .due = Money::fromYuan(300), .settled = 1})
                .extraCharges(guest, QStringLiteral("201"),
                              {.phone = Money::fromYuan(30), .settled = 1, .settledAt = at(kDay, 20, 0)});
        };
    }
    return {};
}

} // namespace

// Lets the test table hold Facts values in a QVariant. The macro belongs outside the unnamed
// namespace.
Q_DECLARE_METATYPE(Facts)

class TestGuestCheckout : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    // The window opens on the day's report; its header, totals and the frame's controls.
    void opensOnTheDay()
    {
        Desk f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        QCOMPARE(f.window->windowTitle(), QStringLiteral("客人结帐汇总报表"));
        QCOMPARE(driver::child<QGroupBox>(*f.window, QStringLiteral("gb_1"))->title(), QStringLiteral("结帐时间"));
        QCOMPARE(driver::child<QLabel>(*f.window, QStringLiteral("st_1"))->text(), QStringLiteral("从"));
        QCOMPARE(driver::child<QLabel>(*f.window, QStringLiteral("st_3"))->text(), QStringLiteral("到"));
        QVERIFY(driver::child<QLabel>(*f.window, QStringLiteral("st_2"))->text().startsWith(
            QStringLiteral("注：该报表反映日期段内实收的营业款")));
        const dw::DataStore &store = f.window->store();
        QCOMPARE(lines(store), kDayRows);
        // The charges add up to 1630.00 + 46.00 + 80.00 + 160.00 = 1916.00, but hj to 2066.00. The
        // 150.00 between them is 孙二's bill, which has a paid amount and no charges; the payments
        // 1516.00 + 450.00 + 100.00 do give 2066.00.
        QCOMPARE(totals(store), QStringLiteral("1630.00 46.00 80.00 160.00 1516.00 450.00 100.00 2066.00"));
        QCOMPARE(store.text(QStringLiteral("t_1")), QStringLiteral("测试酒店客人结帐汇总报表"));
        QCOMPARE(store.text(QStringLiteral("t_2")),
                 QStringLiteral("报告营业期间：2026年03月10日(00:00:00) 至 2026年03月10日(23:59:00)"));
        QCOMPARE(store.text(QStringLiteral("t_5")), QStringLiteral("制表员：") + fixtures::kSeededOperator);
        // As shown: the room charge with two places, the other amounts and the totals in the
        // general number format.
        const QStringList amounts{QStringLiteral("kff"), QStringLiteral("dhf"), QStringLiteral("cyf"), QStringLiteral("zf"),
                                  QStringLiteral("xj"),  QStringLiteral("ykt"), QStringLiteral("yhk"), QStringLiteral("hj")};
        // value(2) is 钱一's row, counted from 0; with too few rows it gives an empty string, so the
        // comparison fails instead of the program stopping.
        QCOMPARE(storeLines(store, amounts).value(2), QStringLiteral("200.00|20|30|45|295|0|0|295"));
        QStringList shown;
        for (const char *name : {"compute_3", "compute_4", "compute_5", "compute_6", "compute_7", "compute_8", "compute_9", "compute_1"})
            shown << f.window->result()->summaryText(QLatin1String(name));
        QCOMPARE(shown.join(QLatin1Char(' ')), QStringLiteral("1630 46 80 160 1516 450 100 2066"));
        // Pressed again: the same rows, not added to.
        QVERIFY(driver::click(*f.window, QStringLiteral("cb_2")));
        QCOMPARE(lines(store), kDayRows);
        QCOMPARE(f.messages.count(), 0);
    }

    // Room changes and sign bills, each amount once; odd history rows.
    void guestRows_data()
    {
        QTest::addColumn<Facts>("facts");
        QTest::addColumn<QStringList>("guests");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("moved from a room without history: its extras after the new room")
            << Facts::MovedFromRoomWithoutHistory << QStringList{QStringLiteral("赵甲")}
            << QStringList{QStringLiteral("赵甲 202 20:00 20:00 1 300.00 0.00 0.00 0.00 0.00 0.00 300.00 300.00"),
                           QStringLiteral("赵甲 201 14:00 20:00 - 0.00 30.00 0.00 0.00 0.00 0.00 30.00 30.00")};
        // Room 201 is known here from both its history row and the room change. Listed from both,
        // the 30.00 would count twice and the guest's hj would reach 460.00 instead of 430.00.
        QTest::newRow("moved from a room with its own history row: listed once")
            << Facts::MovedFromRoomWithHistory << QStringList{QStringLiteral("赵甲")}
            << QStringList{QStringLiteral("赵甲 201 14:00 20:00 1 100.00 30.00 0.00 0.00 0.00 0.00 130.00 130.00"),
                           QStringLiteral("赵甲 202 20:00 20:00 1 300.00 0.00 0.00 0.00 0.00 0.00 300.00 300.00")};
        QTest::newRow("combined payment back in a room: the room's extras once")
            << Facts::CombinedBackInRoom << QStringList{QStringLiteral("赵乙")}
            << QStringList{QStringLiteral("赵乙 201;201 - 20:00 - 400.00 30.00 0.00 0.00 430.00 0.00 0.00 430.00")};
        QTest::newRow("each bill paid off in the span once, with its amount; no name carried over")
            << Facts::BillsPaidOff << QStringList{QStringLiteral("孙二"), QStringLiteral("-")}
            << QStringList{QStringLiteral("孙二 102 - 16:00 - - - - - 150.00 0.00 0.00 150.00"),
                           QStringLiteral("孙二 102 - 17:00 - - - - - 80.00 0.00 0.00 80.00"),
                           QStringLiteral("- 301 - 17:30 - - - - - 50.00 0.00 0.00 50.00")};
        // The 1.5 days come out as 2. The null charge of 102 leaves xj and hj null as well, while
        // 褚十's row for 101 stays as on the normal day.
        QTest::newRow("whole days shown; an empty room charge leaves what was paid empty")
            << Facts::OddStayRows << QStringList{QStringLiteral("王七"), QStringLiteral("褚十")}
            << QStringList{QStringLiteral("王七 102 16:00 16:00 2 40.00 0.00 0.00 0.00 40.00 0.00 0.00 40.00"),
                           kDayRows.at(8),
                           QStringLiteral("褚十 102 22:00 22:00 1 - 0.00 0.00 0.00 - 0.00 0.00 -")};
    }
    void guestRows()
    {
        QFETCH(Facts, facts);
        QFETCH(QStringList, guests);
        QFETCH(QStringList, expected);
        Desk f(factsOf(facts));
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        QCOMPARE(lines(f.window->store(), guests), expected);
        QCOMPARE(f.messages.count(), 0);
    }

    // The span typed into the time boxes, both bounds in; an end before the start holds nothing.
    void span_data()
    {
        QTest::addColumn<QString>("startTime");
        QTest::addColumn<QString>("endTime");
        QTest::addColumn<QStringList>("expected");
        QStringList beforeLastMinute = kDayRows;
        // Position 10 is 吴五's row of 23:59, the only one settled later than 23:58.
        beforeLastMinute.removeAt(10);
        QTest::newRow("to 23:58: the combined payment of 23:59 out") << QStringLiteral("00:00") << QStringLiteral("23:58")
                                                                      << beforeLastMinute;
        QTest::newRow("one minute: the guest and the bill of 16:00")
            << QStringLiteral("16:00") << QStringLiteral("16:00") << QStringList{kDayRows.at(3), kDayRows.at(11)};
        QTest::newRow("end before start") << QStringLiteral("23:59") << QStringLiteral("00:00") << QStringList{};
    }
    void span()
    {
        QFETCH(QString, startTime);
        QFETCH(QString, endTime);
        QFETCH(QStringList, expected);
        Desk f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        // Only the times are typed; the dates stay on the report day the window opened with.
        for (auto [box, text] : {std::pair{f.window->em_1, startTime}, std::pair{f.window->em_2, endTime}}) {
            box->clear();
            QVERIFY(driver::type(box, text));
            driver::leave(box);
        }
        QVERIFY(driver::click(*f.window, QStringLiteral("cb_2")));
        QCOMPARE(lines(f.window->store()), expected);
        QCOMPARE(f.messages.count(), 0);
    }

    // 打  印: the preview shows the report as it stands; the window stays.
    void printsThePreview()
    {
        Desk f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        QVERIFY(driver::click(*f.window, QStringLiteral("cb_3")));
        QPointer<QWidget> shown = windows::find(QString::fromLatin1(names::w_print_preview));
        QVERIFY(shown);
        const dw::DataStore &printed = driver::child<dw::ReportView>(*shown, QStringLiteral("dw_print"))->store();
        QCOMPARE(lines(printed), kDayRows);
        QCOMPARE(printed.text(QStringLiteral("t_1")), QStringLiteral("测试酒店客人结帐汇总报表"));
        shown->close();
        driver::settle();
        // window is a QPointer, so this checks that closing the preview has not taken the report
        // window with it.
        QVERIFY(f.window);
        QCOMPARE(lines(f.window->store()), kDayRows);
    }

    // A failed read: one "错误" box with the database's text, no rows, the header set.
    void failedRead()
    {
        Desk f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        // The window has already read the day once, so zero rows afterwards mean that the earlier
        // ones were cleared, not that nothing was ever read.
        QVERIFY(f.database.sqlca().execute(QStringLiteral("DROP TABLE 客人换房表")) && f.database.sqlca().commit());
        QVERIFY(driver::click(*f.window, QStringLiteral("cb_2")));
        QCOMPARE(f.messages.count(), 1);
        QCOMPARE(f.messages.last().title, QStringLiteral("错误"));
        QVERIFY(f.messages.last().text.contains(QStringLiteral("客人换房表")));
        QCOMPARE(f.window->store().rowCount(), 0);
        QCOMPARE(f.window->store().text(QStringLiteral("t_1")), QStringLiteral("测试酒店客人结帐汇总报表"));
    }
};

// With one test class the macro supplies main and the QApplication. The moc file is included below
// because Q_OBJECT is used in a .cpp file.
QTEST_MAIN(TestGuestCheckout)
#include "tst_income_guests.moc"
