/*
 * Drives the sign-bill payment window by simulated mouse and keyboard against a test database,
 * then checks both what the window shows and what the tables hold. A Fixture signs a cashier on,
 * stores units, guests and bills, and opens the frame; a test then opens the window, chooses a
 * unit, moves bills between the two lists by double clicks and presses the paying button. Answers
 * to message boxes are queued before the click that raises them, because the click does not return
 * until the boxes are dealt with. The money side is condensed into one text by books(), which
 * tests compare with the untouched state or with the state after a posting.
 */
#include "app/all_windows.h"
#include "fault_sweep.h"
#include "finance/credit/names.h"
#include "frame_drive.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/dw_control.h"
#include "platform/dw_store.h"
#include "platform/globals.h"
#include "platform/program.h"
#include "platform/text.h"
#include "response_script.h"
#include "test_database.h"
#include "test_environment.h"
#include "window_driver.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>

// "签单结账" of the front-desk menu: a credit unit's open bills chosen by double clicks and paid
// in one posting that credits the unit, settles the bills and counts the payment as takings of
// this terminal's shift.
namespace {

// The session, the terminal row and the shift row all use this name; the posting looks for its
// shift row under it, so the three must stay equal.
const QString kTerminal = QStringLiteral("总台1");
const QString kZhang = QStringLiteral("张三");  // cashier on duty at kTerminal
const QString kLi = QStringLiteral("李四");
const QDateTime kStart = at(QStringLiteral("2026-12-19 08:00:00"));
const QDateTime kSigned = at(QStringLiteral("2026-12-10 12:00:00"));
// Both fake clocks stand at this instant, so posted rows can be compared with it to the second.
const QDateTime kPaid = at(QStringLiteral("2026-12-19 15:30:00"));
const QString kMenuItem = QStringLiteral("m_签单结款");
const QString kUnitA = QStringLiteral("甲公司");
const QString kUnitB = QStringLiteral("乙公司");
// The bill lists show these numbers in column "no", not the guests' names, so choose() and
// guestsIn() work with numbers while the hotel builder links a bill to its guest by name.
const QString kZhao = QStringLiteral("26-12-10-001");
const QString kQian = QStringLiteral("26-12-10-002");
const QString kNoteChoose = QStringLiteral("注：双击结款清单列表选择要结款项");
// Takings of the shift before any payment: 500 plus the two standard bills, 300.35, gives the
// 800.35 expected after a posting.
const Money kTakingsBefore = Money::fromYuan(500);

// Whole cents keep the amounts exact: cents(10010) is 100.10 yuan, with no binary fraction
// involved.
Money cents(qint64 c)
{
    return Money::fromCents(c);
}

// Holds the whole environment of one test. The frame is optional so that it can be created after
// the rows are stored and destroyed before the database; the window is a QPointer because the
// frame's side owns it, and the pointer turns null if the sheet is deleted.
struct Fixture {
    TemporarySettings settings;
    FakeServerClock server{kPaid};
    FakePcClock pc{kPaid};
    TestDatabase database;
    MessageRecorder messages;
    ResponseScript responses;
    std::optional<frame_drive::Frame> frame;
    QPointer<SheetWindow> window;
    // Stays false when the database is missing or a row could not be stored. Tests check it before
    // open(), since without it there is no frame to work in.
    bool ready = false;

    // Two guests of unit A who have left, with bills of 100.10 (赵一) and 200.25 (钱二), and one
    // of unit B; `more` adds to that hotel before the frame opens.
    explicit Fixture(const std::function<void(fixtures::Hotel &)> &more = {})
    {
        // Windows left from an earlier test are closed first, before the globals are reset and a
        // new session is set up.
        driver::closeWorkWindows();
        resetGlobals();
        program::resetEnded();
        // An empty handler stands in for the ending of the program while the fixture lives; the
        // destructor removes it again.
        program::setEndHandler([](int) {});
        session::setTerminal(kTerminal);
        session::logIn(kZhang, QStringLiteral("收银员"), text::passwordDigest(QStringLiteral("zs1234")), kStart);
        // Puts the logged-in clerk on duty in the session, matching the shift row stored below.
        // refusedOperator() breaks this match by naming kLi instead.
        session::setFrontDesk(kZhang, kStart);
        if (!database.isReady())
            return;
        registerAllWindows();
        // Bills given without a unit are charged to the guest's signUnit, so unit A starts with
        // two open bills, 100.10 + 200.25 = 300.35, and unit B with one of 80.
        fixtures::Hotel h(t());
        h.level(QStringLiteral("收银员"), {1})
            .account(kZhang, {.password = QStringLiteral("zs1234")})
            .account(kLi)
            .terminal(kTerminal, {.onDuty = kZhang})
            .shift(kTerminal, {.onDuty = kZhang, .start = kStart, .periodTakings = kTakingsBefore})
            .creditUnit(kUnitA, {.head = QStringLiteral("甲经理")})
            .creditUnit(kUnitB)
            .guest(QStringLiteral("赵一"), {.number = kZhao, .left = 1, .signUnit = kUnitA})
            .guest(QStringLiteral("钱二"), {.number = kQian, .left = 1, .signUnit = kUnitA})
            .guest(QStringLiteral("吴六"), {.number = QStringLiteral("26-12-10-003"), .left = 1, .signUnit = kUnitB})
            .signBill(QStringLiteral("赵一"), QStringLiteral("101"), cents(10010), {.signer = QStringLiteral("赵一"), .when = kSigned})
            .signBill(QStringLiteral("钱二"), QStringLiteral("102"), cents(20025), {.when = kSigned})
            .signBill(QStringLiteral("吴六"), QStringLiteral("103"), cents(8000), {.when = kSigned});
        // Runs after the standard rows, so a bill added here comes after them in the order of bill
        // numbers.
        if (more)
            more(h);
        if (!h.ok())
            return;
        // Comes last, so the frame never exists over a half-built hotel.
        frame.emplace();
        ready = frame->frame;
    }
    ~Fixture()
    {
        // The frame goes while the database, the recorder and the responses are still alive;
        // members would otherwise be destroyed only after this body, in reverse order of
        // declaration.
        frame.reset();
        program::setEndHandler(nullptr);
        program::resetEnded();
        driver::closeWorkWindows();
    }

    Transaction &t() { return database.sqlca(); }
    // Works on the program's own connection and commits at once, so the change cannot become part
    // of a later posting and its rollback. A failed statement skips the commit and gives false.
    bool run(const QString &sql, const QVariantList &binds = {}) { return t().execute(sql, binds) && t().commit(); }

    // Gives false when the menu item produced no such window. The helpers below dereference the
    // window, so they may be called only after this, or a lookup as in choosingBills(), has
    // succeeded.
    bool open()
    {
        window = frame_drive::fromMenu<SheetWindow>(kMenuItem, names::w_trans_deppay);
        return window;
    }
    dw::DataWindow *list(const char *name) const
    {
        return driver::child<dw::DataWindow>(*window, QString::fromLatin1(name));
    }
    QString boxText(const char *name) const
    {
        return driver::child<QLineEdit>(*window, QString::fromLatin1(name))->text();
    }
    void click(const char *button) const { driver::click(*window, QString::fromLatin1(button)); }

    // The mouse on a row of a list (0: below the last row), on its visible column `column`.
    QPoint cellCentre(dw::DataWindow *l, int row, const QString &column) const
    {
        QTableView *grid = l->grid();
        // A point 5 pixels from the left and 3 above the bottom edge misses all rows as long as
        // the rows do not fill the viewport, which holds for the few rows stored here.
        if (row == 0)
            return QPoint(5, grid->viewport()->height() - 3);
        // The store counts rows and columns from 1 and the Qt model from 0, hence both
        // subtractions: row 1, column number 2 becomes index(0, 1).
        return grid->visualRect(grid->model()->index(row - 1, l->store().columnNumber(column) - 1)).center();
    }
    void clickRow(const char *name, int row, const QString &column = QStringLiteral("depname"))
    {
        dw::DataWindow *l = list(name);
        // The event goes to the viewport, because visualRect() gives viewport coordinates and an
        // item view takes its mouse events there.
        QTest::mouseClick(l->grid()->viewport(), Qt::LeftButton, {}, cellCentre(l, row, column));
        driver::settle();
    }
    void doubleClickRow(const char *name, int row)
    {
        dw::DataWindow *l = list(name);
        // Worked out once before the clicks, so both land on the same spot even if the first one
        // changes the list.
        const QPoint centre = cellCentre(l, row, QStringLiteral("name"));
        // A plain click precedes the double click, as with a real mouse, so the window also
        // handles the row being clicked first.
        QTest::mouseClick(l->grid()->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(l->grid()->viewport(), Qt::LeftButton, {}, centre);
        driver::settle();
    }
    // A click on the unit's row; a double click on the guest's bill.
    bool chooseUnit(const QString &unit)
    {
        // A missing unit gives row 0, which clickRow() would take as the empty area and so clear
        // the choice; false is returned instead and the calling test fails there.
        const int row = frame_drive::rowOf(list("dw_1"), QStringLiteral("depname"), unit);
        if (row > 0)
            clickRow("dw_1", row);
        return row > 0;
    }
    bool choose(const QString &guest)
    {
        // Finds one row by guest number. Where a guest has several open bills, the wanted one has
        // to be addressed by its row, as postingTwoBills() does.
        const int row = frame_drive::rowOf(list("dw_2"), QStringLiteral("no"), guest);
        if (row > 0)
            doubleClickRow("dw_2", row);
        return row > 0;
    }
    // Keeps the order of the rows, so a comparison also checks the order in which bills were
    // moved.
    QStringList guestsIn(const char *name) const
    {
        QStringList guests;
        const dw::DataStore &s = list(name)->store();
        for (int row = 1; row <= s.rowCount(); ++row)
            guests << s.itemString(row, QStringLiteral("no"));
        return guests;
    }
    void typePayer(const QString &payer) const
    {
        driver::type(driver::child<QLineEdit>(*window, QStringLiteral("sle_3")), payer);
    }

    // The money the posting touches: "ledger lines|movements|takings|open bills of A".
    QString books()
    {
        // Counts credit lines only: a line with dfje null is left out. A successful posting adds
        // one, however many bills it covers.
        const auto ledger = t().selectOne(QStringLiteral("SELECT COUNT(*) AS n FROM jd_gzmxb WHERE dfje IS NOT NULL"));
        const auto movements = t().selectOne(QStringLiteral("SELECT COUNT(*) AS n FROM 期内发生明细表 WHERE 客人编号 = '签单结账'"));
        const auto takings = t().selectOne(QStringLiteral("SELECT qyy FROM u_zbyb WHERE zdh = ?"), {kTerminal});
        const auto open = t().selectOne(QStringLiteral("SELECT COUNT(*) AS n FROM 签单结账表 WHERE 部门名称 = ? AND 已结账 = 0"), {kUnitA});
        // A query that yields no row shows as -1 or "none", which can match no expected text.
        // Short money text drops trailing zeros, so 500.00 appears as 500 and 800.35 stays as it
        // is.
        return QStringLiteral("%1|%2|%3|%4")
            .arg(ledger ? ledger->integer(QStringLiteral("n")) : -1)
            .arg(movements ? movements->integer(QStringLiteral("n")) : -1)
            .arg(takings ? takings->money(QStringLiteral("qyy")).toShortText() : QStringLiteral("none"))
            .arg(open ? open->integer(QStringLiteral("n")) : -1);
    }
    // Gives 0 for a guest without a bill. It suits tests in which the guest has a single bill,
    // since the query sets no order.
    qint64 billOf(const QString &guest)
    {
        const auto row = t().selectOne(QStringLiteral("SELECT 签单编号 FROM 签单结账表 WHERE 客人编号 = ?"), {guest});
        return row ? row->integer(QStringLiteral("签单编号")) : 0;
    }
};

// The state before any payment, in the order of books(): no credit line, no movement, takings of
// 500 and two open bills of unit A.
const QString kUntouched = QStringLiteral("0|0|500|2");

} // namespace

// Each test builds its Fixture as a local variable, so its destructor cleans up even when a failed
// QVERIFY or QCOMPARE returns early.
class SignBillPaymentTest : public QObject {
    Q_OBJECT
private slots:
    // Which bills a unit lists: open bills of guests who have left and are not blacklisted,
    // charged to the unit chosen.
    void listedBills_data()
    {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("blacklisted");
        QTest::addColumn<int>("settled");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<bool>("listed");
        // The one row that is listed; each row after it changes a single value of this one, so a
        // failure points to the condition concerned.
        QTest::newRow("departed guest, open bill") << 1 << 0 << 0 << kUnitA << true;
        QTest::newRow("guest in house") << 0 << 0 << 0 << kUnitA << false;
        QTest::newRow("guest registered only") << 3 << 0 << 0 << kUnitA << false;
        QTest::newRow("blacklisted guest") << 1 << 1 << 0 << kUnitA << false;
        QTest::newRow("bill already paid") << 1 << 0 << 1 << kUnitA << false;
        QTest::newRow("bill of another unit") << 1 << 0 << 0 << kUnitB << false;
    }
    void listedBills()
    {
        QFETCH(int, left);
        QFETCH(int, blacklisted);
        QFETCH(int, settled);
        QFETCH(QString, unit);
        QFETCH(bool, listed);
        const QString guest = QStringLiteral("26-12-10-009");
        // The extra guest has no signUnit and the bill names its unit itself, which lets a row
        // charge it to unit B.
        Fixture f([&](fixtures::Hotel &h) {
            h.guest(QStringLiteral("郑九"), {.number = guest, .left = left, .blacklisted = blacklisted})
                .signBill(QStringLiteral("郑九"), QStringLiteral("109"), Money::fromYuan(60),
                          {.unit = unit, .when = kSigned, .settled = settled});
        });
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QVERIFY(f.open());
        QVERIFY(f.chooseUnit(kUnitA));
        QCOMPARE(f.guestsIn("dw_2").contains(guest), listed);
        // The size check adds that the two standard bills of unit A are still listed: 2 + 1 when
        // the extra bill qualifies, otherwise 2.
        QCOMPARE(f.guestsIn("dw_2").size(), listed ? 3 : 2);
    }

    // The note under the lists tells whether there is any unit to choose.
    void note_data()
    {
        QTest::addColumn<QString>("removed");
        QTest::addColumn<QString>("note");
        QTest::newRow("units with open bills") << QString() << kNoteChoose;
        QTest::newRow("units without an open bill") << QStringLiteral("签单结账表") << kNoteChoose;
        QTest::newRow("no unit") << QStringLiteral("签单部门表") << QStringLiteral("注：当前没有任何部门有未结账的签单数据");
    }
    void note()
    {
        QFETCH(QString, removed);
        QFETCH(QString, note);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        // Emptied before the window opens, because the note is read right after opening, with no
        // click in between.
        if (!removed.isEmpty())
            QVERIFY(f.run(QStringLiteral("DELETE FROM %1").arg(removed)));
        QVERIFY(f.open());
        QCOMPARE(driver::child<QLabel>(*f.window, QStringLiteral("st_4"))->text(), note);
    }

    // The window from the outlook bar: the units listed, no unit chosen; choosing, moving in
    // and back keeps the amount the exact sum of the chosen list; the detail button opens the
    // guest of the bill last moved in; another unit, or a click that hits no unit, empties the
    // chosen list with the amount.
    void choosingBills()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QVERIFY(frame_drive::clickOutlookButton(QStringLiteral("前台处理-9")));
        // This way in bypasses open(), so the window has to be looked up and stored before the
        // helpers can use it.
        f.window = windows::find<SheetWindow>(QString::fromLatin1(names::w_trans_deppay));
        QVERIFY(f.window);
        QCOMPARE(f.window->windowTitle(), QStringLiteral("签单结账"));
        QCOMPARE(f.list("dw_1")->rowCount(), 2);
        QCOMPARE(f.list("dw_2")->rowCount(), 0);
        QCOMPARE(f.boxText("sle_1"), QString());

        // Collects the guest number handed over through message() each time the detail window
        // opens.
        QStringList detailFor;
        f.responses.on(QString::fromLatin1(names::w_trans_deppay_more),
                       [&](ResponseWindow &) { detailFor << message().stringParm; });
        f.click("cb_1");
        QCOMPARE(f.messages.last().text, QStringLiteral("请选择所要详细查看的行！"));
        QCOMPARE(f.messages.last().title, QStringLiteral("提示"));

        QVERIFY(f.chooseUnit(kUnitA));
        QCOMPARE(f.boxText("sle_1"), kUnitA);
        QCOMPARE(f.guestsIn("dw_2"), (QStringList{kZhao, kQian}));
        f.doubleClickRow("dw_2", 0);  // the empty area
        QCOMPARE(f.list("dw_3")->rowCount(), 0);
        // Chosen in the reverse of the listed order, to show that the chosen list keeps the order
        // of choosing.
        QVERIFY(f.choose(kQian));
        QVERIFY(f.choose(kZhao));
        QCOMPARE(f.guestsIn("dw_3"), (QStringList{kQian, kZhao}));
        QCOMPARE(f.boxText("sle_2"), QStringLiteral("300.35"));
        // Row 1 is 钱二 because that bill was chosen first; 300.35 less 200.25 leaves 100.10, shown
        // as 100.1.
        f.doubleClickRow("dw_3", 1);  // 钱二 back
        QCOMPARE(f.guestsIn("dw_2"), QStringList{kQian});
        QCOMPARE(f.boxText("sle_2"), QStringLiteral("100.1"));
        f.doubleClickRow("dw_3", 1);  // 赵一 back
        // Moving the last bill back leaves a computed sum of 0, while a change of unit further
        // down clears the box to empty text.
        QCOMPARE(f.boxText("sle_2"), QStringLiteral("0"));
        f.messages.clear();
        f.click("cb_1");  // still the guest last moved in
        QCOMPARE(detailFor, QStringList{kZhao});
        // One opening after two presses of the button: the first press, with no bill moved in yet,
        // gave the message and opened nothing.
        QCOMPARE(f.responses.opened(), QStringList{QString::fromLatin1(names::w_trans_deppay_more)});
        QCOMPARE(f.messages.count(), 0);

        // Another unit: the chosen bills of the first do not stay behind.
        QVERIFY(f.choose(kQian));
        QVERIFY(f.chooseUnit(kUnitB));
        QCOMPARE(f.list("dw_3")->rowCount(), 0);
        QCOMPARE(f.boxText("sle_2"), QString());
        QCOMPARE(f.list("dw_2")->rowCount(), 1);
        // The change of unit also drops the remembered guest, so the button asks for a row again
        // although 钱二 had just been moved in.
        f.click("cb_1");
        QCOMPARE(f.messages.last().text, QStringLiteral("请选择所要详细查看的行！"));

        // A heading or the area below the units chooses none and sorts nothing.
        for (const bool heading : {true, false}) {
            // Both passes choose a unit and a bill anew, so that there is something for the click
            // to empty.
            QVERIFY(f.chooseUnit(kUnitA));
            QVERIFY(f.choose(kZhao));
            if (heading)
                QVERIFY(driver::clickHeading(f.list("dw_1")->grid()->horizontalHeader(), QStringLiteral("单位名称")));
            else
                f.clickRow("dw_1", 0);
            QCOMPARE(f.boxText("sle_1"), QString());
            QCOMPARE(f.list("dw_2")->rowCount(), 0);
            QCOMPARE(f.list("dw_3")->rowCount(), 0);
            QCOMPARE(f.list("dw_1")->store().itemString(1, QStringLiteral("depname")), kUnitA);
        }
        QCOMPARE(f.books(), kUntouched);
    }

    // Two bills paid together: one credit line and one movement of their exact sum, both bills
    // settled at the server's time by the operator for the payer, the terminal's takings grown
    // by the sum; then the window starts again, and the unit lists only what is still open.
    void postingTwoBills()
    {
        // A second bill of 赵一, 0.05, stays unpaid. It shows that bills are settled by their own
        // number and not by guest.
        Fixture f([](fixtures::Hotel &h) {
            h.signBill(QStringLiteral("赵一"), QStringLiteral("101"), cents(5), {.when = kSigned});
        });
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QVERIFY(f.open());
        QVERIFY(f.chooseUnit(kUnitA));
        QCOMPARE(f.list("dw_2")->rowCount(), 3);
        QVERIFY(f.choose(kQian));
        // Both remaining rows belong to 赵一, so the bill is picked by position: the earlier one,
        // 100.10, is in row 1.
        f.doubleClickRow("dw_2", 1);  // 赵一's 100.10
        QCOMPARE(f.boxText("sle_2"), QStringLiteral("300.35"));
        f.typePayer(QStringLiteral("甲会计"));
        // 1 answers Yes, the first button; it must be queued before the click that asks the
        // question.
        f.messages.answer(1);
        f.click("cb_3");
        QCOMPARE(f.messages.count(), 2);
        const msg::Box confirm = f.messages.boxes().first();
        QCOMPARE(confirm.title, QStringLiteral("确认"));
        QCOMPARE(confirm.text, QStringLiteral("单位：〖甲公司〗此次将结清未结款￥300.35元\n上述数据是否正确，如果正确是否继续？"));
        QCOMPARE(confirm.icon, msg::Icon::Question);
        QCOMPARE(confirm.buttons, msg::Buttons::YesNo);
        QCOMPARE(confirm.defaultButton, 1);
        QCOMPARE(f.messages.last().title, QStringLiteral("成功"));
        QCOMPARE(f.messages.last().text, QStringLiteral("结账处理完成，增加营业款￥300.35元"));

        // Read without a condition, so the size of 1 also rules out a second line under another
        // unit.
        const QList<Row> ledger = f.t().select(QStringLiteral("SELECT gzdw, rq, zy, jfje, dfje FROM jd_gzmxb"));
        QCOMPARE(ledger.size(), 1);
        QCOMPARE(ledger[0].text(QStringLiteral("gzdw")), kUnitA);
        QCOMPARE(ledger[0].text(QStringLiteral("zy")), QStringLiteral("收款"));
        QCOMPARE(ledger[0].money(QStringLiteral("dfje")), cents(30035));
        // The side not used is null rather than zero, which is what lets books() tell credit lines
        // apart.
        QVERIFY(ledger[0].isNull(QStringLiteral("jfje")));
        QCOMPARE(ledger[0].dateTime(QStringLiteral("rq")), kPaid);

        const QList<Row> bills = f.t().select(QStringLiteral("SELECT 客人编号, 签单金额, 已结账, 结账日期, 结账操作员, 结账人 "
                                                             "FROM 签单结账表 WHERE 部门名称 = ? ORDER BY 签单编号"),
                                              {kUnitA});
        QStringList settled;
        for (const Row &bill : bills)
            settled << QStringLiteral("%1|%2|%3|%4|%5|%6")
                           .arg(bill.text(QStringLiteral("客人编号")), bill.money(QStringLiteral("签单金额")).toShortText())
                           .arg(bill.integer(QStringLiteral("已结账")))
                           .arg(bill.dateTime(QStringLiteral("结账日期")).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                                bill.text(QStringLiteral("结账操作员")), bill.text(QStringLiteral("结账人")));
        // Ordered by bill number, not by order of choosing. The unpaid bill keeps its date,
        // operator and payer empty, hence the trailing bars.
        QCOMPARE(settled, (QStringList{kZhao + QStringLiteral("|100.1|1|2026-12-19 15:30:00|张三|甲会计"),
                                       kQian + QStringLiteral("|200.25|1|2026-12-19 15:30:00|张三|甲会计"),
                                       kZhao + QStringLiteral("|0.05|0|||")}));

        const QList<Row> movements = f.t().select(QStringLiteral("SELECT 姓名, 房间名称, 营业款, 预付款, 发生时间, 操作人员 "
                                                                 "FROM 期内发生明细表 WHERE 客人编号 = '签单结账'"));
        QCOMPARE(movements.size(), 1);
        QCOMPARE(movements[0].text(QStringLiteral("姓名")), kUnitA);
        QCOMPARE(movements[0].text(QStringLiteral("房间名称")), QString());
        QCOMPARE(movements[0].money(QStringLiteral("营业款")), cents(30035));
        QCOMPARE(movements[0].dateTime(QStringLiteral("发生时间")), kPaid);
        QCOMPARE(movements[0].text(QStringLiteral("操作人员")), kZhang);
        // Takings are 500 + 300.35 = 800.35, and of unit A's three bills the one of 0.05 is still
        // open.
        QCOMPARE(f.books(), QStringLiteral("1|1|800.35|1"));

        // The window starts again: no unit, no chosen bill, no payer.
        QCOMPARE(f.boxText("sle_1"), QString());
        QCOMPARE(f.boxText("sle_2"), QString());
        QCOMPARE(f.boxText("sle_3"), QString());
        QCOMPARE(f.list("dw_2")->rowCount(), 0);
        QCOMPARE(f.list("dw_3")->rowCount(), 0);
        // The restarted window lists no bills, so the unit is chosen again to read what is left
        // from the database.
        QVERIFY(f.chooseUnit(kUnitA));
        QCOMPARE(f.list("dw_2")->rowCount(), 1);
        QCOMPARE(f.list("dw_2")->store().itemMoney(1, QStringLiteral("money")), cents(5));
    }

    // Nothing to pay, or No to the question: nothing shown beyond the question, nothing
    // written, the window as it was.
    void nothingPosted_data()
    {
        QTest::addColumn<bool>("unit");
        QTest::addColumn<bool>("bill");
        // Also steers the test: with a bill chosen, 0 means that it is moved back before paying,
        // and 1 that it stays and the question is answered No.
        QTest::addColumn<int>("questions");
        QTest::newRow("no unit chosen") << false << false << 0;
        QTest::newRow("no bill chosen") << true << false << 0;
        QTest::newRow("bill moved back") << true << true << 0;
        QTest::newRow("No to the question") << true << true << 1;
    }
    void nothingPosted()
    {
        QFETCH(bool, unit);
        QFETCH(bool, bill);
        QFETCH(int, questions);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QVERIFY(f.open());
        if (unit)
            QVERIFY(f.chooseUnit(kUnitA));
        if (bill) {
            QVERIFY(f.choose(kZhao));
            if (questions == 0)
                f.doubleClickRow("dw_3", 1);
        }
        f.typePayer(QStringLiteral("甲会计"));
        // Taken just before the click, because the expected state differs by row: the amount is
        // empty when no bill was ever chosen but "0" after one was moved back.
        const QStringList unsettled = f.guestsIn("dw_2");
        const QStringList chosen = f.guestsIn("dw_3");
        const QString amount = f.boxText("sle_2");
        // Queued in every row, even where no question is expected; the count of messages below
        // shows whether one was asked.
        f.messages.answer(2);
        f.click("cb_3");
        QCOMPARE(f.messages.count(), questions);
        QCOMPARE(f.books(), kUntouched);
        QCOMPARE(f.boxText("sle_1"), unit ? kUnitA : QString());
        QCOMPARE(f.boxText("sle_2"), amount);
        QCOMPARE(f.boxText("sle_3"), QStringLiteral("甲会计"));
        QCOMPARE(f.guestsIn("dw_2"), unsettled);
        QCOMPARE(f.guestsIn("dw_3"), chosen);
    }

    // The payment becomes takings of this terminal's shift: an operator who lost the cashier
    // right or the shift since the window opened is refused before anything is asked or written.
    void refusedOperator_data()
    {
        QTest::addColumn<bool>("withRight");
        QTest::addColumn<bool>("onDuty");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("no cashier right") << false << true << QStringLiteral("您没有“前台收银(01)”权限，不能结签单款！");
        QTest::newRow("not on duty") << true << false << QStringLiteral("只有本前台的当班服务员才能收取签单款！");
    }
    void refusedOperator()
    {
        QFETCH(bool, withRight);
        QFETCH(bool, onDuty);
        QFETCH(QString, refusal);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QVERIFY(f.open());
        QVERIFY(f.chooseUnit(kUnitA));
        QVERIFY(f.choose(kZhao));
        // Right or duty is taken away after the bill has been chosen, so the refusal has to come
        // from a check made when paying, not from one made on opening.
        if (!withRight)
            session::setRights(session::Rights{});
        if (!onDuty)
            session::setFrontDesk(kLi, kPaid);
        // A Yes is ready, so if the question were asked after all, the posting would go through
        // and show up in books().
        f.messages.answer(1);
        f.click("cb_3");
        QCOMPARE(f.messages.count(), 1);
        QCOMPARE(f.messages.last().text, refusal);
        QCOMPARE(f.books(), kUntouched);
        // A refusal keeps the choice and the amount, unlike a failed posting, after which the
        // window starts again.
        QCOMPARE(f.guestsIn("dw_3"), QStringList{kZhao});
        QCOMPARE(f.boxText("sle_2"), QStringLiteral("100.1"));
    }

    // Every statement of the posting runs; any failure rolls all of it back and the message
    // lists each failed statement on its own line. The window starts again either way.
    void failedPosting_data()
    {
        QTest::addColumn<QStringList>("paidElsewhere");
        QTest::addColumn<bool>("shiftRow");
        // One line for each bill paid elsewhere plus one for a missing shift row: one bill and no
        // shift row make 2.
        QTest::addColumn<int>("lines");
        QTest::newRow("one bill paid on another PC") << QStringList{kQian} << true << 1;
        QTest::newRow("both bills paid on another PC") << QStringList{kZhao, kQian} << true << 2;
        QTest::newRow("terminal without a shift row") << QStringList{} << false << 1;
        QTest::newRow("a bill paid elsewhere and no shift row") << QStringList{kZhao} << false << 2;
    }
    void failedPosting()
    {
        QFETCH(QStringList, paidElsewhere);
        QFETCH(bool, shiftRow);
        QFETCH(int, lines);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QVERIFY(f.open());
        QVERIFY(f.chooseUnit(kUnitA));
        QVERIFY(f.choose(kZhao));
        QVERIFY(f.choose(kQian));
        QStringList expected;
        // Follows the order in which the bills were chosen above, because the expected lines are
        // compared with the message in order, the shift row's line last.
        for (const QString &guest : {kZhao, kQian}) {
            if (!paidElsewhere.contains(guest))
                continue;
            // Changed after the window has read its lists, so it still offers a bill that the
            // table already holds as settled.
            QVERIFY(f.run(QStringLiteral("UPDATE 签单结账表 SET 已结账 = 1 WHERE 客人编号 = ?"), {guest}));
            expected << QStringLiteral("签单〖%1〗结账出错! 该签单已结账或不属于此单位。").arg(f.billOf(guest));
        }
        if (!shiftRow) {
            QVERIFY(f.run(QStringLiteral("DELETE FROM u_zbyb WHERE zdh = ?"), {kTerminal}));
            expected << QStringLiteral("写入 \"system\" 出错! 前台终端“总台1”没有当班款项记录。");
        }
        QCOMPARE(expected.size(), lines);
        f.messages.answer(1);
        f.click("cb_3");
        QCOMPARE(f.messages.last().title, QStringLiteral("错误"));
        QCOMPARE(f.messages.last().text, QStringLiteral("结账操作出现如下错误：\n") + expected.join(QLatin1Char('\n')));
        // Counts every ledger line, where books() would count credits only.
        const auto ledger = f.t().selectOne(QStringLiteral("SELECT COUNT(*) AS n FROM jd_gzmxb"));
        QCOMPARE(ledger->integer(QStringLiteral("n")), 0);
        const auto movements = f.t().selectOne(QStringLiteral("SELECT COUNT(*) AS n FROM 期内发生明细表 WHERE 客人编号 = '签单结账'"));
        QCOMPARE(movements->integer(QStringLiteral("n")), 0);
        const auto open = f.t().selectOne(QStringLiteral("SELECT COUNT(*) AS n FROM 签单结账表 WHERE 已结账 = 0 AND 部门名称 = ?"), {kUnitA});
        // Only the bills settled by the test itself may be closed: with one paid elsewhere, 2 - 1
        // = 1 stays open, so the other bill's settlement was undone.
        QCOMPARE(open->integer(QStringLiteral("n")), 2 - paidElsewhere.size());
        // With the shift row deleted there are no takings to compare.
        if (shiftRow) {
            const auto takings = f.t().selectOne(QStringLiteral("SELECT qyy FROM u_zbyb WHERE zdh = ?"), {kTerminal});
            QCOMPARE(takings->money(QStringLiteral("qyy")), kTakingsBefore);
        }
        QCOMPARE(f.boxText("sle_1"), QString());
        QCOMPARE(f.list("dw_3")->rowCount(), 0);
    }

    // A fault at each statement of the posting, and at its commit: nothing is left behind and
    // the operator reads one line naming the statement; the run without a fault posts once.
    void faultAtEveryStatement()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QVERIFY(f.open());
        // Repeats the whole choice on every call, because a failed posting starts the window again
        // with nothing chosen and uses up the queued answer.
        const auto pay = [&] {
            f.chooseUnit(kUnitA);
            f.choose(kZhao);
            f.choose(kQian);
            f.typePayer(QStringLiteral("甲会计"));
            f.messages.answer(1);
            f.click("cb_3");
        };
        // The callback judges the message after each injected fault: two lines, the heading and
        // one statement. It calls qVerify directly because QVERIFY would leave the lambda with a
        // bare return, while a bool is needed here.
        const auto swept = faults::sweep(f.t(), pay, [&](const QString &where) {
            const msg::Box shown = f.messages.last();
            const QStringList lines = shown.text.split(QLatin1Char('\n'));
            return QTest::qVerify(shown.title == QStringLiteral("错误") && lines.size() == 2
                                      && lines[0] == QStringLiteral("结账操作出现如下错误：")
                                      && lines[1].contains(Transaction::kInjectedFault),
                                  "one failed statement named", qPrintable(where + QStringLiteral(": ") + shown.text),
                                  __FILE__, __LINE__);
        });
        QVERIFY2(swept.ok, qPrintable(swept.problem));
        // Pins the number swept for two bills, so a posting that gains or loses a statement fails
        // here until the number is changed with it.
        QCOMPARE(swept.statements, 6);
        QCOMPARE(f.messages.last().title, QStringLiteral("成功"));
        // The totals of a single posting: had any faulted run left something behind, there would
        // be more than one line or movement, or higher takings. Both bills are paid, so none is
        // open.
        QCOMPARE(f.books(), QStringLiteral("1|1|800.35|0"));
    }
};

// Supplies main() with the application object that widgets need. The moc output is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(SignBillPaymentTest)
#include "tst_w_trans_deppay.moc"
