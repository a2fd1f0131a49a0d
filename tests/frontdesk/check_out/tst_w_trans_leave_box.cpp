/*
 * Opens the check-out confirmation dialog through check_out::confirm and checks what it displays,
 * what its buttons do to the database and which result the caller gets. A test first registers a
 * callback with ResponseScript under the window's name; confirm then opens the window, the
 * callback inspects it and presses buttons, and confirm returns once the window has ended. Tests
 * that press a button build a Fixture, which seeds one guest in two rooms and records message
 * boxes; those that merely look at the window, or call the text helpers, do without a database.
 * Checks inside a callback return from the callback alone, so the statements after confirm still
 * run.
 */
#include "frontdesk/check_out/names.h"
#include "frontdesk/check_out/w_trans_leave_box.h"
#include "hotel/police_reports.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "platform/clock.h"
#include "platform/dialect.h"
#include "platform/globals.h"
#include "platform/messagebox.h"
#include "platform/units.h"
#include "refused_updates.h"
#include "response_script.h"
#include "test_database.h"
#include "test_environment.h"
#include "window_driver.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

// The confirmation dialog: what it shows of the request, and how 确定 and 取消 end it.
using check_out::Language;

// QTest::addColumn and QFETCH carry Language through QVariant, which needs this declaration at
// global scope and ahead of the tests that use it.
Q_DECLARE_METATYPE(check_out::Language)

namespace {

// The fixture's server clock starts here, and eachRoomLeavesAtItsOwnTime uses it as the lower
// bound for the check-out times.
const QDateTime kNow = at(QStringLiteral("2026-05-10 11:20:00"));
const QString kGuest = QStringLiteral("26-05-08001");

Money yuan(const char *text)
{
    return Money::parseOrZero(QString::fromLatin1(text));
}

// Records every message box with the number of the guest's stays another PC sees while it is
// shown: what the operator is told after a commit comes after the commit.
class BoxesSeeingTheDatabase final : public msg::Handler {
public:
    // Registers itself as the one message box handler. The destructor sets the handler to null and
    // does not put an earlier one back, so two recorders must not overlap.
    explicit BoxesSeeingTheDatabase(const TestDatabase &database) : m_database(database) { msg::setHandler(this); }
    ~BoxesSeeingTheDatabase() override { msg::setHandler(nullptr); }
    // Answers 1 at once, so no test waits for an operator. The count is queried while the box is
    // being handled, which is what ties each message to a moment before or after the commit.
    int show(const msg::Box &box) override
    {
        const int stays =
            m_database.scalar(QStringLiteral("SELECT COUNT(*) FROM 客房客人入住表 WHERE 客人编号 = ?"), {kGuest}).toInt();
        // One entry reads title|text|stays: "提示|叫早七点|0" is a notice shown when the guest's stays
        // were already gone, while a trailing 2 would mean that both were still there.
        shown << QStringLiteral("%1|%2|%3").arg(box.title, box.text).arg(stays);
        icons << box.icon;
        return 1;
    }
    QStringList shown;
    QList<msg::Icon> icons;

private:
    // Held by reference, so the database has to outlive the recorder.
    const TestDatabase &m_database;
};

// Members are built in the order written and destroyed in reverse, and the constructor body relies
// on that: settings, database and clock are in place before anything is seeded. The destructor
// body resets the globals while all members are still alive.
struct Fixture {
    TemporarySettings settings;
    TestDatabase database;
    FakeServerClock clock{kNow};
    // Has to stay below database, whose reference it takes and queries at each box.
    BoxesSeeingTheDatabase boxes{database};
    ResponseScript responses;

    Fixture()
    {
        // The reset comes before the login and again in the destructor, so a global that one test
        // changes, such as g_gajk, is not carried into the next.
        resetGlobals();
        session::logIn(QStringLiteral("王五"), QStringLiteral("前台"), QString(), kNow);
        // Without a database the constructor leaves the tables unseeded. Tests therefore call
        // REQUIRE_DATABASE straight after building the fixture, before they rely on any row.
        if (!database.isReady())
            return;
        // One guest holds both rooms, so stays() starts at 2. The note is on 101 alone, which is
        // why a successful check-out shows 叫早七点 once.
        fixtures::Hotel(database.sqlca())
            .type(QStringLiteral("标准间"), {Money::fromYuan(120)})
            .floor(QStringLiteral("一楼"))
            .room(QStringLiteral("101"))
            .room(QStringLiteral("102"))
            .guest(QStringLiteral("赵一"), {.number = kGuest})
            .stay(kGuest, QStringLiteral("101"), {.note = QStringLiteral("叫早七点"), .occupy = true})
            .stay(kGuest, QStringLiteral("102"), {.occupy = true});
        // An item not yet taken back, which gives the first of the two notices expected after 确定.
        database.sqlca().execute(QStringLiteral("INSERT INTO 物品寄存表 (寄存者姓名, 房间号, 寄存物品, 已取回) VALUES ('赵一', '101', "
                                                "'雨伞', 0)"));
        // Used by cardFailureKeepsTheDialogOpen, which puts K001 in the request and has the update
        // of this table refused.
        database.sqlca().execute(QStringLiteral("INSERT INTO xy_hygl (hybh, hyklx, dqjf, xfje, xfcs) VALUES ('K001', '折扣卡', 0, "
                                                "0, 0)"));
        // The seeded rows must be committed, since the tests count stays as another PC would see
        // them.
        database.sqlca().commit();
    }
    ~Fixture() { resetGlobals(); }

    // Static and free of database access, so that tests of the display can use it without a
    // Fixture. It leaves staying empty and oneCard unset; tests that need them fill in their own
    // copy.
    static check_out::Request request(Language language = Language::Chinese)
    {
        check_out::Request r;
        r.language = language;
        r.guest = kGuest;
        // The blanks around the name are deliberate: the headings and the summary are expected to
        // show 赵一 without them.
        r.guestName = QStringLiteral(" 赵一 ");
        // Count is in half days: 3 is shown as 1.5 and 2 as 1. The amounts add up to 120 + 80.50 =
        // 200.50, which the summary writes as 200.5.
        r.leaving = {{QStringLiteral("101"), QStringLiteral("标准间"), room_charge::Count{3}, yuan("120")},
                     {QStringLiteral("102"), QStringLiteral("豪华间"), room_charge::Count{2}, yuan("80.50")}};
        return r;
    }
    int stays() const
    {
        return database.scalar(QStringLiteral("SELECT COUNT(*) FROM 客房客人入住表 WHERE 客人编号 = ?"), {kGuest}).toInt();
    }
    // The two languages open windows with different names, and a callback runs just for the name
    // it was registered under, so tests must take the name from the same language as the request.
    static QString windowName(Language language)
    {
        return QString::fromLatin1(language == Language::English ? names::w_trans_leave_box_e : names::w_trans_leave_box);
    }
};

// Gives each top-level row as its cells joined by a bar, untrimmed, so a stray blank in a cell
// makes the comparison fail.
QStringList rowsOf(QTreeWidget *list)
{
    QStringList rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QStringList cells;
        for (int c = 0; c < list->columnCount(); ++c)
            cells << list->topLevelItem(i)->text(c);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

QStringList headingsOf(QTreeWidget *list)
{
    QStringList headings;
    for (int c = 0; c < list->columnCount(); ++c)
        headings << list->headerItem()->text(c);
    return headings;
}

} // namespace

// QtTest runs each private slot as a test of its own; where a slot with the same name and the
// ending _data exists, the test runs once for each row that slot adds.
class WTransLeaveBoxTest : public QObject {
    Q_OBJECT
private slots:
    // The leaving rooms with days charged and amounts as the window holds them, the rooms that
    // stay in whole days, the headings with the name, the summary with the total and the
    // buttons in their type size.
    void showsTheRequest_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("leavingHeading");
        QTest::addColumn<QString>("stayingHeading");
        QTest::addColumn<QString>("ok");
        QTest::addColumn<QString>("cancel");
        // In English the summary is hidden but still filled, with the same Chinese text, so the
        // test compares its text for both languages and its visibility separately.
        QTest::addColumn<bool>("summaryShown");
        QTest::newRow("Chinese") << Language::Chinese << "确认退房" << "客人〖赵一〗现在打算退掉以下房间："
                                 << "客人〖赵一〗还有以下房间未退掉：" << "确定" << "取消" << true;
        QTest::newRow("English") << Language::English << "confirm to check out"
                                 << "Guest〖赵一〗want to check out following room："
                                 << "Guest〖赵一〗also has following room not to check out：" << "Ok" << "Cancel" << false;
    }
    void showsTheRequest()
    {
        QFETCH(Language, language);
        QFETCH(QString, title);
        QFETCH(QString, leavingHeading);
        QFETCH(QString, stayingHeading);
        QFETCH(QString, ok);
        QFETCH(QString, cancel);
        QFETCH(bool, summaryShown);
        TemporarySettings settings;
        ResponseScript responses;
        check_out::Request request = Fixture::request(language);
        // Blanks around a room or type are to be dropped, and the days to be cut to whole ones:
        // "2.5" must appear as 2天, not 3天.
        request.staying = {{QStringLiteral("103"), QStringLiteral(" 标准间 "), QStringLiteral("3"), QStringLiteral("2.5")},
                           {QStringLiteral(" 104 "), QStringLiteral("钟点房"), QStringLiteral("4"), QStringLiteral("1")}};
        // Shows after confirm that the callback ran at all. Without it, a window that never opened
        // would skip every check inside and could still pass.
        bool answered = false;
        // Captures locals by reference, which holds because the callback runs inside the confirm
        // call below, while they are still alive.
        responses.on(Fixture::windowName(language), [&](ResponseWindow &w) {
            answered = true;
            QCOMPARE(w.windowTitle(), title);
            auto *lv_1 = driver::child<QTreeWidget>(w, "lv_1");
            auto *lv_2 = driver::child<QTreeWidget>(w, "lv_2");
            QCOMPARE(headingsOf(lv_1), (QStringList{"房号", "类型", "实住", "费用"}));
            QCOMPARE(headingsOf(lv_2), (QStringList{"房号", "类型", "预住", "实住"}));
            // The list keeps two decimals, 120.00 and 80.50, unlike the summary's total, which
            // drops trailing zeros.
            QCOMPARE(rowsOf(lv_1), (QStringList{"101|标准间|1.5|120.00", "102|豪华间|1|80.50"}));
            QCOMPARE(rowsOf(lv_2), (QStringList{"103|标准间|3天|2天", "104|钟点房|4天|1天"}));
            QCOMPARE(driver::child<QLabel>(w, "st_1")->text(), leavingHeading);
            QCOMPARE(driver::child<QLabel>(w, "st_2")->text(), stayingHeading);
            auto *mle_1 = driver::child<QPlainTextEdit>(w, "mle_1");
            QCOMPARE(mle_1->toPlainText(), QStringLiteral("客人本次退房应付款额【￥200.5】元\n金额记入客人【赵一】名下。\n"
                                                          "同时将删除所有已退房间的电话提醒服务！\n"
                                                          "以上数据如果正确请按“确定”完成操作，或按“取消”取消操作！"));
            // isVisibleTo asks whether the field would show if the window did, so the answer does
            // not depend on the window being on screen.
            QCOMPARE(mle_1->isVisibleTo(&w), summaryShown);
            QCOMPARE(driver::child<QPushButton>(w, "cb_1")->text(), ok);
            QCOMPARE(driver::child<QPushButton>(w, "cb_2")->text(), cancel);
            // The buttons write in 9 points, at the design's places.
            QCOMPARE(driver::child<QPushButton>(w, "cb_1")->font().pointSize(), 9);
            QCOMPARE(driver::child<QPushButton>(w, "cb_2")->font().pointSize(), 9);
            // The expected place goes through units::rect, as the design's numbers are not pixels.
            QCOMPARE(driver::child<QPushButton>(w, "cb_1")->geometry(), units::rect(585, 1288, 352, 88));
            QCOMPARE(driver::child<QPushButton>(w, "cb_2")->geometry(), units::rect(1193, 1288, 352, 88));
        });

        // Neither button was pressed, and a dialog that ends that way reports Closed, just as 取消
        // does.
        QCOMPARE(check_out::confirm(request, nullptr), check_out::Confirmed::Closed);
        QVERIFY(answered);
    }

    // All rooms leave: the lower list is empty, the headings still name the guest.
    void noRoomThatStays()
    {
        TemporarySettings settings;
        ResponseScript responses;
        responses.on(Fixture::windowName(Language::Chinese), [](ResponseWindow &w) {
            QCOMPARE(driver::child<QTreeWidget>(w, "lv_2")->topLevelItemCount(), 0);
            QCOMPARE(driver::child<QLabel>(w, "st_2")->text(), QStringLiteral("客人〖赵一〗还有以下房间未退掉："));
        });
        QCOMPARE(check_out::confirm(Fixture::request(), nullptr), check_out::Confirmed::Closed);
        // Exactly one window was opened, and it was the Chinese one.
        QCOMPARE(responses.opened(), QStringList{"w_trans_leave_box"});
    }

    // The staying rooms stopped at a blank one: the rooms gathered so far are listed, the
    // headings keep their design texts and the summary stays empty.
    void openingStoppedAtABlankRoom_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("leavingHeading");
        QTest::addColumn<QString>("stayingHeading");
        QTest::newRow("Chinese") << Language::Chinese << "客人〖〗现在打算退掉以下房间：" << "客人〖〗还有以下房间未退掉：";
        QTest::newRow("English") << Language::English << "Guest〖〗want to check out following room："
                                 << "Guest〖〗also has following room not to check out：";
    }
    void openingStoppedAtABlankRoom()
    {
        QFETCH(Language, language);
        QFETCH(QString, leavingHeading);
        QFETCH(QString, stayingHeading);
        TemporarySettings settings;
        ResponseScript responses;
        check_out::Request request = Fixture::request(language);
        request.staying = {{QStringLiteral("103"), QStringLiteral("标准间"), QStringLiteral("3"), QStringLiteral("2")}};
        // Marks the gathering of the staying rooms as broken off. This flag alone separates the
        // expected blank headings and empty summary from the filled ones in showsTheRequest; both
        // lists are still shown.
        request.complete = false;
        responses.on(Fixture::windowName(language), [&](ResponseWindow &w) {
            QCOMPARE(rowsOf(driver::child<QTreeWidget>(w, "lv_1")).size(), 2);
            QCOMPARE(rowsOf(driver::child<QTreeWidget>(w, "lv_2")), QStringList{"103|标准间|3天|2天"});
            QCOMPARE(driver::child<QLabel>(w, "st_1")->text(), leavingHeading);
            QCOMPARE(driver::child<QLabel>(w, "st_2")->text(), stayingHeading);
            QVERIFY(driver::child<QPlainTextEdit>(w, "mle_1")->toPlainText().isEmpty());
        });
        QCOMPARE(check_out::confirm(request, nullptr), check_out::Confirmed::Closed);
        QCOMPARE(responses.opened().size(), 1);
    }

    // Zeros at the end go only after the decimal point: 200.50 becomes 200.5 and 200.00 becomes
    // 200, but 1230 keeps its last zero. An amount of nothing is written as 0, not left empty.
    void totalAsTheSummaryWritesIt_data()
    {
        QTest::addColumn<Money>("total");
        QTest::addColumn<QString>("text");
        QTest::newRow("one decimal") << yuan("200.50") << "200.5";
        QTest::newRow("whole yuan") << yuan("200") << "200";
        QTest::newRow("cents") << yuan("0.05") << "0.05";
        QTest::newRow("tens kept") << yuan("1230") << "1230";
        QTest::newRow("no group separators") << yuan("12345.60") << "12345.6";
        QTest::newRow("nothing") << Money() << "0";
    }
    void totalAsTheSummaryWritesIt()
    {
        QFETCH(Money, total);
        QFETCH(QString, text);
        QCOMPARE(check_out::totalText(total), text);
    }

    // The fraction is cut, not rounded, so 1.5 gives 1天. Text without a number stays empty instead
    // of becoming 0天, and text that already ends in 天 does not get a second one.
    void daysOfARoomThatStays_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << "3" << "3天";
        QTest::newRow("fraction dropped") << "1.5" << "1天";
        QTest::newRow("blanks") << " 4 " << "4天";
        QTest::newRow("no number") << "" << "";
        QTest::newRow("already with a unit") << "3天" << "3天";
    }
    void daysOfARoomThatStays()
    {
        QFETCH(QString, shown);
        QFETCH(QString, text);
        QCOMPARE(check_out::daysText(shown), text);
    }

    // 确定: the check-out is committed, the notices come after the commit, the dialog closes and
    // tells the window so.
    void okCommitsThenShowsTheNotices_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QStringList>("shown");
        // The order counts: first the goods left behind, then the room's note. The 0 at the end of
        // each entry proves that the stays were gone before the operator saw it.
        QTest::newRow("Chinese") << Language::Chinese << QStringList{"提示：|该客人有寄存物品未取!|0", "提示|叫早七点|0"};
        QTest::newRow("English") << Language::English
                                 << QStringList{"Information：|The guest has goods not to take!|0", "提示|叫早七点|0"};
    }
    void okCommitsThenShowsTheNotices()
    {
        QFETCH(Language, language);
        QFETCH(QStringList, shown);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.responses.on(Fixture::windowName(language), [](ResponseWindow &w) {
            // The click returns after the whole check-out has run, notices included, so the
            // window's state can be checked on the next lines.
            driver::click(w, "cb_1");
            QVERIFY(w.closeRequested());
            // yesno tells a completed check-out from a failed one; the window asks to close in
            // both cases. The reference cast throws if the window is of another class.
            QVERIFY(dynamic_cast<w_trans_leave_box &>(w).yesno);
            QVERIFY(!driver::child<QPushButton>(w, "cb_1")->isEnabled());  // no second commit
        });

        QCOMPARE(check_out::confirm(Fixture::request(language), nullptr), check_out::Confirmed::Committed);

        QCOMPARE(f.boxes.shown, shown);
        QCOMPARE(f.stays(), 0);
    }

    // 确定 takes each room's check-out time from the server as that room's turn comes, in the
    // list's order: with the server's clock moving on at every read, each history row has its own.
    void eachRoomLeavesAtItsOwnTime()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QDateTime server = kNow;
        f.responses.on(Fixture::windowName(Language::Chinese), [&](ResponseWindow &w) {
            // Each read moves the clock on by a second and returns the new time, so the first read
            // gives 11:20:01. Two rooms sharing one read would get equal times and fail the strict
            // comparison below.
            clocks::setServerClock([&server] { return server = server.addSecs(1); });
            driver::click(w, "cb_1");
            // Puts the fixture's clock back before the callback ends, as the ticking one refers to
            // a local of this test. From here on, server keeps the last time handed out.
            clocks::setServerClock([&f] { return f.clock.now(); });
        });

        QCOMPARE(check_out::confirm(Fixture::request(), nullptr), check_out::Confirmed::Committed);

        const auto leftAt = [&f](const char *room) {
            return Dialect::toDateTime(f.database.scalar(
                QStringLiteral("SELECT 退房时间 FROM 客房客人入住历史表 WHERE 房间名称 = ?"), {QString::fromLatin1(room)}));
        };
        const QDateTime first = leftAt("101");
        const QDateTime second = leftAt("102");
        // The strict comparisons prove a separate read for each room, 101 before 102. The upper
        // bound shows that the times came from the ticking clock, and on failure both are printed.
        QVERIFY2(kNow < first && first < second && second <= server,
                 qPrintable(first.toString(Qt::ISODate) + QLatin1Char(' ') + second.toString(Qt::ISODate)));
    }

    // With the police files on, 确定 writes a check-out record for each group member registered in
    // a leaving room: the guest number followed directly by the member's number as stored.
    void policeRecordsNameTheMemberAsStored()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // Has to come after the Fixture is built, because its constructor resets the globals.
        tavrinel().g_gajk = 1;
        // One number has a single digit and the other has two, so that padding or cutting the
        // stored number would change the file names. The members are in different rooms, so both
        // rooms must produce a record.
        QVERIFY(f.database.sqlca().execute(QStringLiteral("INSERT INTO u_krxxtt (krbh, bh, xm, fjh, gb) VALUES "
                                                          "(?, '3', 'Smith', '101', '美国'), (?, '12', '孙三', '102', '中国')"),
                                           {kGuest, kGuest})
                && f.database.sqlca().commit());
        f.responses.on(Fixture::windowName(Language::Chinese), [](ResponseWindow &w) { driver::click(w, "cb_1"); });

        QCOMPARE(check_out::confirm(Fixture::request(), nullptr), check_out::Confirmed::Committed);

        const QDir folder(police_reports::folder());
        // Sorted by name, the file for member 12 comes before that for member 3, since 1 sorts
        // before 3 at the first differing character. Comparing the full list also rules out any
        // additional file.
        QCOMPARE(folder.entryList(QDir::Files, QDir::Name), (QStringList{kGuest + "12C.TXT", kGuest + "3C.TXT"}));
        for (const QString &member : {QStringLiteral("3"), QStringLiteral("12")}) {
            QFile record(folder.filePath(kGuest + member + "C.TXT"));
            QVERIFY(record.open(QIODevice::ReadOnly));
            // The second line of the record, split at CR LF, holds the combined number. With
            // value(1), a record that is too short gives an empty string and a failed comparison
            // instead of an index out of range.
            QCOMPARE(QString::fromLatin1(record.readAll()).split(QStringLiteral("\r\n")).value(1), kGuest + member);
        }
    }

    // A failed check-out shows the message and closes the dialog; nothing is written.
    void failureClosesWithoutCheckOut_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("title");
        QTest::newRow("Chinese") << Language::Chinese << "错误";
        QTest::newRow("English") << Language::English << "Error";
    }
    void failureClosesWithoutCheckOut()
    {
        QFETCH(Language, language);
        QFETCH(QString, title);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // Refused after the seeding, so the fixture's own rows are in. The check-out then fails
        // when it writes its history row.
        QVERIFY(fixtures::refuseStatements(f.database.sqlca(), QStringLiteral("客房客人入住历史表"), QStringLiteral("INSERT")));
        f.responses.on(Fixture::windowName(language), [](ResponseWindow &w) {
            driver::click(w, "cb_1");
            QVERIFY(w.closeRequested());
            // The window closes as it does after success, so yesno is what lets confirm answer
            // Failed instead of Committed.
            QVERIFY(!dynamic_cast<w_trans_leave_box &>(w).yesno);
        });

        QCOMPARE(check_out::confirm(Fixture::request(language), nullptr), check_out::Confirmed::Failed);

        // Just the error box: the notices about goods and notes must not follow a failed
        // check-out.
        QCOMPARE(f.boxes.shown.size(), 1);
        // Compares the beginning only, because what follows the two line feeds varies with the
        // cause of the failure.
        QVERIFY2(f.boxes.shown[0].startsWith(title + QStringLiteral("|退房操作出现错误！\n\n")), qPrintable(f.boxes.shown[0]));
        QVERIFY(f.boxes.icons == QList<msg::Icon>{msg::Icon::StopSign});
        // Both stays are still there, so no room was checked out on its own.
        QCOMPARE(f.stays(), 2);
    }

    // A refused one-card booking keeps the dialog open; 取消 then closes it, nothing written.
    void cardFailureKeepsTheDialogOpen()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // Refuses the card's update and nothing else, which separates this case from a failed
        // check-out: there the dialog closes, here it stays open for another try.
        QVERIFY(fixtures::refuseStatements(f.database.sqlca(), QStringLiteral("xy_hygl"), QStringLiteral("UPDATE")));
        check_out::Request request = Fixture::request();
        request.oneCard = QStringLiteral("K001");
        f.responses.on(Fixture::windowName(Language::Chinese), [&](ResponseWindow &w) {
            driver::click(w, "cb_1");
            QVERIFY(!w.closeRequested());
            QVERIFY(driver::child<QPushButton>(w, "cb_1")->isEnabled());  // 确定 may be pressed again
            // Checked between the two clicks, so the single box is the result of 确定 and not of 取消.
            QCOMPARE(f.boxes.shown.size(), 1);
            QVERIFY2(f.boxes.shown[0].startsWith(QStringLiteral("错误|退房发生错误,错误原因")), qPrintable(f.boxes.shown[0]));
            driver::click(w, "cb_2");
            QVERIFY(w.closeRequested());
        });

        // The result follows how the dialog finally ended: 取消 gives Closed, although 确定 had failed
        // before it.
        QCOMPARE(check_out::confirm(request, nullptr), check_out::Confirmed::Closed);

        QCOMPARE(f.stays(), 2);
        // The fixture seeds no history, so a single row here would be left over from the failed
        // attempt.
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT COUNT(*) FROM 客房客人入住历史表")).toInt(), 0);
    }

    // 取消 closes without a check-out.
    void cancelChangesNothing()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.responses.on(Fixture::windowName(Language::Chinese), [](ResponseWindow &w) { driver::click(w, "cb_2"); });

        QCOMPARE(check_out::confirm(Fixture::request(), nullptr), check_out::Confirmed::Closed);

        QCOMPARE(f.stays(), 2);
        // Cancelling shows no box at all, not even the notices that the seeded goods and note
        // would cause.
        QVERIFY(f.boxes.shown.isEmpty());
    }
};

// The dialog consists of widgets, so the test needs the QApplication that this macro creates; a
// main without a GUI would not do.
QTEST_MAIN(WTransLeaveBoxTest)
#include "tst_w_trans_leave_box.moc"
