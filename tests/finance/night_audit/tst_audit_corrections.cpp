/*
 * Drives the night audit's correction windows through simulated mouse and keyboard input against a
 * test database, then reads back what was stored. A Fixture books a small hotel, opens the audit
 * window and checks that its two lists hold the expected lines. A right-click on a line opens a
 * correction window, and the test's callback works in it before the click helper returns, so the
 * answer to a message box has to be queued before the button that raises it is pressed. Where no
 * write is expected, the tests compare database snapshots taken before and after; where one is
 * expected, they compare single figures and the balance of the books. A second connection plays
 * another PC, and one test calls the correction functions directly, without a window.
 */
#include "frame_drive.h"
#include "app/all_windows.h"
#include "fault_sweep.h"
#include "finance/night_audit/audit_corrections_data.h"
#include "finance/night_audit/audit_lists_data.h"
#include "finance/night_audit/names.h"
#include "hotel/cash_journal.h"
#include "hotel/deposit_top_up.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "invariants.h"
#include "message_recorder.h"
#include "platform/dw_control.h"
#include "platform/globals.h"
#include "platform/operation.h"
#include "response_script.h"
#include "test_database.h"
#include "test_environment.h"
#include "uikit/nvo_color_edits.h"
#include "window_driver.h"

#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <functional>

// The night auditor's corrections of an in-house stay's prepayment or agreed price and of a
// settled stay's room charge, reached by a right-click on a line of the night audit's lists:
// what the question shows, the figures the four records move by,
// No, the refusals (no terminal, no right, payment kinds), a change made by another PC meanwhile,
// and a fault at every statement.
using driver::child;
using namespace audit_corrections;

namespace {

const QDateTime kShiftStart = at(QStringLiteral("2026-06-01 08:00:00"));
const QDateTime kDay = at(QStringLiteral("2026-06-01 12:00:00"));
// The server clock during the corrections. Setup books its deposits at kDay, so a journal row
// carrying kNow can come only from the correction under test, and the tests find it by that time.
const QDateTime kNow = at(QStringLiteral("2026-06-02 01:30:00"));
const QDateTime kPcNow = at(QStringLiteral("2026-06-01 23:10:00"));  // the audit's range is the PC's day
const QString kDesk = QStringLiteral("总台1");
const QString kAuditor = QStringLiteral("夜审员");
const QString kAuditLevel = QStringLiteral("夜审");
const QString kInHouse = QStringLiteral("赵一");   // 101 with 500 and 102 with 300 of deposit
const QString kCents = QStringLiteral("孙三");     // 103 with 500.50 of deposit
// Left 201 (two segments of 360 each) and 202 (280) and paid 1000 in cash.
const QString kSettled = QStringLiteral("钱二");

// Takes the amount as decimal text and not as a double, so figures such as 500.50 are written
// exactly as the tests mean them.
Money yuan(const char *text)
{
    return Money::parseOrZero(QString::fromUtf8(text));
}

// Answers each question by calling `during` first (another PC at work while the question waits).
class AnsweringHandler final : public msg::Handler {
public:
    AnsweringHandler(MessageRecorder &recorder, std::function<void()> during)
        : m_recorder(recorder), m_during(std::move(during))
    {
        // From here on message boxes come to this object first; the recorder still answers and
        // stores them, so the counts and texts in the tests stay valid.
        msg::setHandler(this);
    }
    // Puts the recorder back, so the scope of this object limits how long the other PC interferes.
    // The recorder has to outlive it, as it is held by reference.
    ~AnsweringHandler() override { msg::setHandler(&m_recorder); }
    int show(const msg::Box &box) override
    {
        // A box with a single button is a notice, not a question, so `during` is skipped for it.
        // For a question it runs before the answer is given, that is, after the window has read
        // its figures and before it writes.
        if (msg::buttonCount(box.buttons) > 1 && m_during)
            m_during();
        return m_recorder.show(box);
    }

private:
    MessageRecorder &m_recorder;
    std::function<void()> m_during;
};

// A press of the right mouse button on a line of a list.
void rightClick(dw::DataWindow *shown, int row)
{
    QTableView *grid = shown->grid();
    // The column under the header's fifth pixel from the left, so the click lands on a visible
    // column whatever order or widths the list has.
    const int column = grid->horizontalHeader()->logicalIndexAt(5);
    const QPoint where = grid->visualRect(grid->model()->index(row - 1, column)).center();
    QTest::mousePress(grid->viewport(), Qt::RightButton, {}, where);
    QTest::mouseRelease(grid->viewport(), Qt::RightButton, {}, where);
    // Lets pending events run, so that the window the click opens has been dealt with before the
    // caller goes on.
    driver::settle();
}

// The line of the list whose column holds the value (0: none).
int rowWhere(dw::DataWindow *shown, const QString &column, const QVariant &value, const QString &room = {})
{
    // Values are compared as text, so a history number and a guest number can be looked up the
    // same way. The room narrows the search when a guest has more than one stay: kInHouse has a
    // line for 101 and one for 102, and without the room the first of them would be returned.
    for (int row = 1; row <= shown->rowCount(); ++row) {
        if (shown->store().itemString(row, column) == value.toString()
            && (room.isEmpty() || shown->store().itemString(row, QStringLiteral("房间名称")) == room))
            return row;
    }
    return 0;
}

// The hotel, the session and the open audit window of one test run. The constructor returns early
// at the first step that fails and leaves `ready` false, which REQUIRE_FIXTURE turns into a test
// failure.
struct Fixture {
    TemporarySettings settings;
    TestDatabase database;
    // Starts at the beginning of the shift, while the hotel is being booked, and is moved to kNow
    // before the audit window opens.
    FakeServerClock clock{kShiftStart};
    FakePcClock pcClock{kPcNow};
    MessageRecorder messages;
    ResponseScript responses;
    // Optional because the frame may be built only after the data is in place, and has to go
    // before the members declared above it.
    std::optional<frame_drive::Frame> frame;
    // A QPointer turns null by itself when the window is destroyed, so it can be tested like a
    // plain pointer.
    QPointer<SheetWindow> audit;  // 夜审, opened from the menu
    QString inHouse;
    QString cents;
    QString settled;
    // The two segments have the same guest, room and amount, so the history number is what tells
    // them apart.
    qint64 firstSegment = 0;   // 201
    qint64 secondSegment = 0;  // 201, continued at another price
    bool ready = false;

    Fixture()
    {
        driver::closeWorkWindows();
        // Clears the state an earlier test may have left. It comes before the login, the terminal
        // and the front desk shift, which are set up anew on the following lines.
        resetGlobals();
        session::logIn(kAuditor, kAuditLevel, QString(), kShiftStart);
        session::setTerminal(kDesk);
        session::setFrontDesk(kAuditor, kShiftStart);
        if (!database.isReady())
            return;
        registerAllWindows();
        // The data mirrors what the lists must show: three current stays in 101, 102 and 103, and
        // three past ones, two in 201 and one in 202. The second segment of 201 checks out an hour
        // after the first, which gives the two a fixed order.
        fixtures::Hotel h(t());
        h.type(QStringLiteral("标准间"))
            .floor(QStringLiteral("一楼"))
            .room(QStringLiteral("101"), {.state = room_state::Occupied})
            .room(QStringLiteral("102"), {.state = room_state::Occupied})
            .room(QStringLiteral("103"), {.state = room_state::Occupied})
            .room(QStringLiteral("201"), {.state = room_state::ToClean})
            .room(QStringLiteral("202"), {.state = room_state::ToClean})
            .guest(kInHouse)
            .stay(kInHouse, QStringLiteral("101"), {.checkIn = kDay, .days = 2, .price = yuan("360")})
            .stay(kInHouse, QStringLiteral("102"), {.checkIn = kDay})
            .guest(kCents)
            .stay(kCents, QStringLiteral("103"), {.checkIn = kDay})
            .guest(kSettled, {.left = 1})
            .pastStay(kSettled, QStringLiteral("201"), {.checkOut = kDay, .due = yuan("360"), .settled = 1})
            .pastStay(kSettled, QStringLiteral("201"),
                      {.checkOut = kDay.addSecs(3600), .due = yuan("360"), .settled = 1, .flag = QStringLiteral("异价续房")})
            .pastStay(kSettled, QStringLiteral("202"), {.checkOut = kDay, .due = yuan("280"), .settled = 1})
            .terminal(kDesk, {.onDuty = kAuditor})
            .shift(kDesk, {.onDuty = kAuditor, .start = kShiftStart})
            .level(kAuditLevel, {18})
            .account(kAuditor);
        inHouse = h.guestNumber(kInHouse);
        cents = h.guestNumber(kCents);
        settled = h.guestNumber(kSettled);
        // Rights are loaded only now, because the level and the account they are read from have
        // just been written.
        if (!h.ok() || !session::loadRights(t()))
            return;
        // The deposits and the payment booked as the front desk books them.
        {
            // The operation lives in a scope of its own, so it is finished before the reads below
            // use the same transaction.
            Operation op(t());
            const auto cash = [&](const QString &guest, const QString &name, const char *room, const char *amount) {
                return deposit_top_up::book(op, {guest, name, QString::fromLatin1(room), yuan(amount),
                                                 cash_journal::PaidBy::Cash, kDay});
            };
            // The chain stops at the first step that fails, and commit is its last link, so the
            // deposits, the payment and the account update are committed together or not at all.
            // The 1000 paid equals the three past charges: 360 + 360 + 280.
            const bool written = cash(inHouse, kInHouse, "101", "500") && cash(inHouse, kInHouse, "102", "300")
                                 && cash(cents, kCents, "103", "500.50")
                                 && cash_journal::record(op, cash_journal::Movement::takingsIn(
                                                                 {settled, kSettled, {QStringLiteral("201")}}, yuan("1000"), kDay))
                                 && op.execute(QStringLiteral("UPDATE 客人信息表 SET 实付款 = 1000, 付费方式 = 1, 离开时间 = ? "
                                                              "WHERE 客人编号 = ?"),
                                               {kDay, settled}, QString())
                                 && op.commit();
            if (!written)
                return;
        }
        // Ordered by check-out time, so index 0 is the segment that ended at kDay and index 1 the
        // one that ended an hour later.
        const auto segments = t().select(
            QStringLiteral("SELECT 历史编号 FROM 客房客人入住历史表 WHERE 客人编号 = ? AND 房间名称 = '201' ORDER BY 退房时间"), {settled});
        // Ends the transaction the read was part of, so nothing from the setup is left open when
        // the windows start their own work.
        t().rollback();
        if (segments.size() != 2)
            return;
        firstSegment = segments.at(0).integer(QStringLiteral("历史编号"));
        secondSegment = segments.at(1).integer(QStringLiteral("历史编号"));
        clock.set(kNow);
        // The books have to balance before the correction; otherwise an imbalance found at the end
        // of a test could not be blamed on it.
        if (!invariants::check(t()).isEmpty())
            return;
        frame.emplace();
        audit = frame_drive::fromMenu(QStringLiteral("m_夜审"), names::w_ys);
        // Three lines in each list, matching the stays booked above. A list that loaded the wrong
        // period or missed a stay stops the test here and not in a later, less clear comparison.
        ready = audit && list("dw_1")->rowCount() == 3 && list("dw_2")->rowCount() == 3;
    }
    ~Fixture()
    {
        // The body of the destructor runs before the members are destroyed, so the windows close
        // while the database, the clocks and the message recorder they may use still exist.
        frame.reset();
        driver::closeWorkWindows();
        resetGlobals();
    }

    Transaction &t() { return database.sqlca(); }
    QVariant scalar(const QString &sql, const QVariantList &binds = {}) const { return database.scalar(sql, binds); }
    Money money(const QString &sql, const QVariantList &binds = {}) const { return Money::fromVariant(scalar(sql, binds)); }
    Money stayDeposit(const QString &guest, const char *room) const
    {
        return money(QStringLiteral("SELECT 预付款 FROM 客房客人入住表 WHERE 客人编号 = ? AND 房间名称 = ?"),
                     {guest, QString::fromLatin1(room)});
    }
    Money accountDeposit(const QString &guest) const
    {
        return money(QStringLiteral("SELECT 预付款 FROM 客人信息表 WHERE 客人编号 = ?"), {guest});
    }
    Money shift(const char *column) const
    {
        // A column name cannot be a bind value, so it is put into the statement as text. The
        // callers pass the fixed names qyf and qyy, never input.
        return money(QStringLiteral("SELECT %1 FROM u_zbyb WHERE zdh = ?").arg(QLatin1String(column)), {kDesk});
    }
    Money charge(qint64 historyId) const
    {
        return money(QStringLiteral("SELECT 应付价格 FROM 客房客人入住历史表 WHERE 历史编号 = ?"), {historyId});
    }
    // Another PC's change, committed on a connection of its own.
    bool otherPc(const QString &sql, const QVariantList &binds)
    {
        Transaction other(QStringLiteral("other_pc"));
        // The checks run in order, and the commit is reached only if the statement touched exactly
        // one row. A condition that matches nothing, or two rows, therefore yields false and fails
        // the test's QVERIFY, where it might otherwise pass unnoticed.
        return other.connect(database.connectionSpec()) && other.execute(sql, binds) && other.sqlnrows == 1
               && other.commit();
    }

    dw::DataWindow *list(const char *name) const { return child<dw::DataWindow>(*audit, QString::fromLatin1(name)); }
    // What the check-in list shows of the guest's stay in the room.
    Money listed(const QString &guest, const char *room, const char *column) const
    {
        dw::DataWindow *dw_1 = list("dw_1");
        const int row = rowWhere(dw_1, QStringLiteral("客人编号"), guest, QString::fromLatin1(room));
        return dw_1->store().itemMoney(row, QString::fromUtf8(column));
    }

    // A right-click on the guest's line of the room in the check-in list, as the night auditor
    // does; `work` gets the correction window that opens, while it is open.
    bool correctStay(const QString &guest, const char *room, std::function<void(ResponseWindow &)> work)
    {
        dw::DataWindow *dw_1 = list("dw_1");
        return rightClickOpens(names::w_ys2, dw_1, rowWhere(dw_1, QStringLiteral("客人编号"), guest, QString::fromLatin1(room)),
                               std::move(work));
    }
    // The same on a stay-history line of the check-out list.
    bool correctCharge(qint64 historyId, std::function<void(ResponseWindow &)> work)
    {
        dw::DataWindow *dw_2 = list("dw_2");
        return rightClickOpens(names::w_ys5, dw_2, rowWhere(dw_2, QStringLiteral("历史编号"), historyId), std::move(work));
    }
    // Shared by correctStay and correctCharge. The result tells whether the named window really
    // opened and `work` ran; a line that was not found and a click that opened nothing both give
    // false, so callers must check it, or the comparisons inside `work` might be skipped silently.
    bool rightClickOpens(const char *window, dw::DataWindow *shown, int row, std::function<void(ResponseWindow &)> work)
    {
        // rowWhere returns 0 when there is no such line, and that must not be turned into a click
        // position.
        if (row < 1)
            return false;
        bool ran = false;
        // The reaction has to be registered before the click, because the window is opened and
        // worked on while rightClick is still running.
        responses.on(QString::fromLatin1(window), [&](ResponseWindow &w) {
            ran = true;
            work(w);
        });
        rightClick(shown, row);
        return ran;
    }
};

// Replaces the amount the way an operator does, by keystrokes, so that the entry's own input
// handling takes part. An empty text leaves the entry blank, which the "empty" case of the bad
// amounts relies on.
void replaceAmount(ResponseWindow &w, const QString &text)
{
    auto *em = child<nvo_color_editmask>(w, QStringLiteral("em_1"));
    // The entry opens with the stored amount in it; without clearing it first, the keys would be
    // added to that text.
    em->setText(QString());
    driver::type(em, text);
}

// A macro and not a function, because QVERIFY2 returns from the function it stands in, and here
// that has to be the test itself. The do/while makes it a single statement that takes a semicolon.
#define REQUIRE_FIXTURE(f)                                         \
    do {                                                           \
        REQUIRE_DATABASE((f).database);                            \
        QVERIFY2((f).ready, "the hotel could not be set up");      \
    } while (false)

} // namespace

// Qt Test runs the private slots; a slot whose name ends in _data supplies the rows for the slot
// without that ending. Each run builds a Fixture of its own, so the tests do not depend on their
// order.
class AuditCorrectionsTest : public QObject {
    Q_OBJECT

private slots:
    // The entry shows the stored prepayment; the question shows the account's new total from a
    // read; Yes moves the stay, the account, the shift's cash deposits, the movement journal and
    // the deposit journal by the same exact difference, and the books balance.
    void prepaymentCorrected_data()
    {
        QTest::addColumn<QString>("guestName");
        QTest::addColumn<QString>("room");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("newTotal");
        QTest::addColumn<QString>("difference");
        // The new total covers all of the guest's rooms, not just the corrected one: 500 + 300 is
        // 800 on the account, and lowering 101 from 500 to 300 leaves 600. The row after it raises
        // 102 by 150.25, which gives 950.25.
        QTest::newRow("lowered, two rooms") << kInHouse << "101" << "500.00" << "300" << "600" << "-200.00";
        QTest::newRow("raised") << kInHouse << "102" << "300.00" << "450.25" << "950.25" << "150.25";
        // Confirming the same amount is still a correction: the test expects a movement and a
        // deposit journal row, both of 0.00.
        QTest::newRow("unchanged") << kInHouse << "101" << "500.00" << "500" << "800" << "0.00";
        // 500.50 down to 300 must move every record by exactly -200.50. Any rounding to whole yuan
        // on the way would show here.
        QTest::newRow("cents kept") << kCents << "103" << "500.50" << "300" << "300" << "-200.50";
    }
    void prepaymentCorrected()
    {
        QFETCH(QString, guestName);
        QFETCH(QString, room);
        QFETCH(QString, shown);
        QFETCH(QString, typed);
        QFETCH(QString, newTotal);
        QFETCH(QString, difference);
        Fixture f;
        REQUIRE_FIXTURE(f);
        // The data rows are made before a hotel exists, so they carry the guest's name, and the
        // number is looked up once the fixture has booked him.
        const QString guest = guestName == kInHouse ? f.inHouse : f.cents;
        const QByteArray roomName = room.toLatin1();
        const Money before = f.stayDeposit(guest, roomName.constData());
        const Money accountBefore = f.accountDeposit(guest);
        // The starting figures are read and not assumed, so the checks below test the movement by
        // the difference, whatever the shift had already collected.
        const Money qyfBefore = f.shift("qyf");
        const Money diff = yuan(difference.toUtf8().constData());

        QString labels;
        bool closed = false;
        // A QCOMPARE that fails inside the callback leaves only the callback. `closed` then stays
        // false, and the check after the call fails as well.
        QVERIFY(f.correctStay(guest, roomName.constData(), [&](ResponseWindow &w) {
            labels = child<QLabel>(w, QStringLiteral("st_3"))->text() + QLatin1Char('|')
                     + child<QLabel>(w, QStringLiteral("st_2"))->text();
            QCOMPARE(child<nvo_color_editmask>(w, QStringLiteral("em_1"))->text(), shown);
            replaceAmount(w, typed);
            // The question is answered while the click is still being handled, so its answer has
            // to be waiting. 1 presses the first button, Yes; 2 would be No.
            f.messages.answer(1);
            driver::click(w, QStringLiteral("cb_1"));
            closed = w.closeRequested();
        }));
        QCOMPARE(labels, QStringLiteral("客人编号：") + guest + QStringLiteral("|房间号：") + room);
        QCOMPARE(f.messages.count(), 1);
        const msg::Box question = f.messages.last();
        QCOMPARE(question.title, QStringLiteral("询问："));
        QCOMPARE(question.text, QStringLiteral("客人：") + guest + QStringLiteral("预付费总额已达：￥") + newTotal
                                    + QStringLiteral("元确认此次修改吗?"));
        QCOMPARE(question.buttons, msg::Buttons::YesNo);
        // The second button, No, is the default, so pressing Enter by habit does not change the
        // books.
        QCOMPARE(question.defaultButton, 2);
        QVERIFY(closed);

        QCOMPARE(f.stayDeposit(guest, roomName.constData()), before + diff);
        QCOMPARE(f.listed(guest, roomName.constData(), "预付款"), before + diff);  // the lists reloaded
        QCOMPARE(f.accountDeposit(guest), accountBefore + diff);
        // The total now stored is the one the question announced, in the same short form without
        // needless decimals.
        QCOMPARE(f.accountDeposit(guest).toShortText(), newTotal);
        QCOMPARE(f.shift("qyf"), qyfBefore + diff);
        const auto movement = f.t().selectOne(
            QStringLiteral("SELECT 预付款, 营业款, 房间名称, 姓名, 发生时间, 操作人员, zdh FROM 期内发生明细表 "
                           "WHERE 客人编号 = ? AND 发生时间 = ?"),
            {guest, kNow});
        QVERIFY(movement);
        QCOMPARE(movement->money(QStringLiteral("预付款")), diff);
        // A prepayment correction leaves the takings column null, not zero. A corrected room
        // charge does the reverse and leaves the prepayment column null.
        QVERIFY(movement->isNull(QStringLiteral("营业款")));
        QCOMPARE(movement->text(QStringLiteral("房间名称")), room);
        QCOMPARE(movement->text(QStringLiteral("姓名")), guestName);
        QCOMPARE(movement->text(QStringLiteral("操作人员")), kAuditor);
        QCOMPARE(movement->text(QStringLiteral("zdh")), kDesk);
        const auto deposit = f.t().selectOne(
            QStringLiteral("SELECT je, sm, czr, fjh FROM jd_yjb WHERE krbh = ? AND rq = ?"), {guest, kNow});
        QVERIFY(deposit);
        QCOMPARE(deposit->money(QStringLiteral("je")), diff);
        QCOMPARE(deposit->text(QStringLiteral("sm")), QStringLiteral("夜审修改"));
        QCOMPARE(deposit->text(QStringLiteral("czr")), kAuditor);
        QCOMPARE(deposit->text(QStringLiteral("fjh")), room);
        // Ends the transaction of the two reads above, so the balance check starts from the
        // committed state.
        f.t().rollback();
        REQUIRE_BOOKS_BALANCE(f.t());
    }

    // No writes nothing, and still closes and has the night audit reload its lists; 取消 closes
    // without a question and without a reload.
    void noAndCancelWriteNothing()
    {
        Fixture f;
        REQUIRE_FIXTURE(f);
        // What another PC changed shows in the lists only once they are reloaded.
        const auto otherPcPrices = [&f](const char *price) {
            // The agreed price of 102 serves as a marker: the corrections in this test are aimed
            // at other rows, so a new value appearing in the list proves a reload and nothing
            // else.
            return f.otherPc(QStringLiteral("UPDATE 客房客人入住表 SET 预定价格 = ? WHERE 客人编号 = ? AND 房间名称 = '102'"),
                             {QString::fromLatin1(price), f.inHouse});
        };
        QVERIFY(otherPcPrices("111"));
        // Taken after the other PC's change, so that change is part of the starting state and a
        // difference can come only from the correction.
        faults::Snapshot before = faults::Snapshot::take(f.t());
        bool closed = false;
        QVERIFY(f.correctStay(f.inHouse, "101", [&](ResponseWindow &w) {
            replaceAmount(w, QStringLiteral("300"));
            f.messages.answer(2);
            driver::click(w, QStringLiteral("cb_1"));
            closed = w.closeRequested();
        }));
        QVERIFY(closed);
        QCOMPARE(f.messages.count(), 1);
        QCOMPARE(before.difference(faults::Snapshot::take(f.t())), QString());
        // 111 was committed after the list had been loaded, so seeing it here means that answering
        // No made the list reload.
        QCOMPARE(f.listed(f.inHouse, "102", "预定价格"), yuan("111"));

        QVERIFY(otherPcPrices("122"));
        before = faults::Snapshot::take(f.t());
        QVERIFY(f.correctCharge(f.firstSegment, [&](ResponseWindow &w) {
            replaceAmount(w, QStringLiteral("300"));
            f.messages.answer(2);
            driver::click(w, QStringLiteral("cb_1"));
            closed = w.closeRequested();
        }));
        QVERIFY(closed);
        QCOMPARE(before.difference(faults::Snapshot::take(f.t())), QString());
        QCOMPARE(f.listed(f.inHouse, "102", "预定价格"), yuan("122"));

        // Drops the two questions recorded so far, so that the count of 0 below speaks for the two
        // cancelled windows alone.
        f.messages.clear();
        QVERIFY(otherPcPrices("133"));
        before = faults::Snapshot::take(f.t());
        const auto cancel = [&](ResponseWindow &w) {
            // A changed amount is typed before cancelling, so a cancel that saved after all would
            // show in the snapshot.
            replaceAmount(w, QStringLiteral("1"));
            driver::click(w, QStringLiteral("cb_2"));
            closed = w.closeRequested();
        };
        // Reset before each cancelled window, since the value left from the one before is already
        // true.
        closed = false;
        QVERIFY(f.correctStay(f.inHouse, "101", cancel));
        QVERIFY(closed);
        closed = false;
        QVERIFY(f.correctCharge(f.firstSegment, cancel));
        QVERIFY(closed);
        QCOMPARE(f.messages.count(), 0);
        QCOMPARE(before.difference(faults::Snapshot::take(f.t())), QString());
        // The database now holds 133, but the list still shows 122 from the last reload, so 取消 did
        // not reload it.
        QCOMPARE(f.listed(f.inHouse, "102", "预定价格"), yuan("122"));
    }

    // The agreed price: the entry switches to it, 确定 changes 预定价格 alone, without a question.
    void agreedPriceChanged()
    {
        Fixture f;
        REQUIRE_FIXTURE(f);
        const faults::Snapshot before = faults::Snapshot::take(f.t());
        bool closed = false;
        QVERIFY(f.correctStay(f.inHouse, "101", [&](ResponseWindow &w) {
            auto *em = child<nvo_color_editmask>(w, QStringLiteral("em_1"));
            driver::click(w, QStringLiteral("rb_2"));
            QCOMPARE(child<QLabel>(w, QStringLiteral("st_1"))->text(), QStringLiteral("输入新的预定价格："));
            QCOMPARE(em->text(), QStringLiteral("360.00"));
            // Switching back and forth shows that each choice brings up its own stored amount:
            // 360.00 for the price, 500.00 for the prepayment.
            driver::click(w, QStringLiteral("rb_1"));
            QCOMPARE(em->text(), QStringLiteral("500.00"));
            driver::click(w, QStringLiteral("rb_2"));
            replaceAmount(w, QStringLiteral("320.5"));
            // Enter in the entry presses 确定, the default button.
            QTest::keyClick(em, Qt::Key_Return);
            driver::settle();
            closed = w.closeRequested();
        }));
        QVERIFY(closed);
        QCOMPARE(f.messages.count(), 0);
        const QString changed = before.difference(faults::Snapshot::take(f.t()));
        // One row of one table: the stay.
        QCOMPARE(changed.count(QLatin1String("table ")), 1);
        // The comparison lists an updated row as its old form removed and its new form added, so
        // one changed row gives one line of each kind.
        QCOMPARE(changed.count(QLatin1String("\n  - ")), 1);
        QCOMPARE(changed.count(QLatin1String("\n  + ")), 1);
        QVERIFY2(changed.startsWith(QStringLiteral("table 客房客人入住表:")), qPrintable(changed));
        QCOMPARE(f.money(QStringLiteral("SELECT 预定价格 FROM 客房客人入住表 WHERE 客人编号 = ? AND 房间名称 = '101'"),
                         {f.inHouse}),
                 yuan("320.50"));
        REQUIRE_BOOKS_BALANCE(f.t());
    }

    // The settled stay's charge: only the picked segment, the account's total paid, the shift's
    // cash takings and a takings movement, by the same difference.
    void roomChargeCorrected()
    {
        Fixture f;
        REQUIRE_FIXTURE(f);
        // Cash takings of the shift, in which the payment of 1000 is already counted; the
        // correction has to lower them by 360 - 300 = 60.
        const Money qyyBefore = f.shift("qyy");
        bool closed = false;
        QVERIFY(f.correctCharge(f.firstSegment, [&](ResponseWindow &w) {
            QCOMPARE(child<nvo_color_editmask>(w, QStringLiteral("em_1"))->text(), QStringLiteral("360.00"));
            replaceAmount(w, QStringLiteral("300"));
            f.messages.answer(1);
            driver::click(w, QStringLiteral("cb_1"));
            closed = w.closeRequested();
        }));
        QVERIFY(closed);
        QCOMPARE(f.messages.count(), 1);
        QCOMPARE(f.messages.last().title, QStringLiteral("询问："));
        QCOMPARE(f.messages.last().text,
                 QStringLiteral("客人：") + f.settled + QStringLiteral("实付款总额已达：￥940元确认此次修改吗?"));
        QCOMPARE(f.messages.last().defaultButton, 2);
        QCOMPARE(f.charge(f.firstSegment), yuan("300"));
        // The other segment has the same guest, room and amount, so it would change too if the
        // update looked for the room instead of the history number.
        QCOMPARE(f.charge(f.secondSegment), yuan("360"));
        // The whole payment moves by the difference of the one segment: 1000 - 60 = 940, the total
        // the question showed.
        QCOMPARE(f.money(QStringLiteral("SELECT 实付款 FROM 客人信息表 WHERE 客人编号 = ?"), {f.settled}), yuan("940"));
        QCOMPARE(f.shift("qyy"), qyyBefore - yuan("60"));
        const auto movement = f.t().selectOne(
            QStringLiteral("SELECT 预付款, 营业款, 房间名称, 操作人员, zdh FROM 期内发生明细表 WHERE 客人编号 = ? AND 发生时间 = ?"),
            {f.settled, kNow});
        QVERIFY(movement);
        QCOMPARE(movement->money(QStringLiteral("营业款")), -yuan("60"));
        QVERIFY(movement->isNull(QStringLiteral("预付款")));
        QCOMPARE(movement->text(QStringLiteral("房间名称")), QStringLiteral("201"));
        QCOMPARE(movement->text(QStringLiteral("操作人员")), kAuditor);
        QCOMPARE(movement->text(QStringLiteral("zdh")), kDesk);
        f.t().rollback();
        REQUIRE_BOOKS_BALANCE(f.t());
    }

    // Sign bills and card, stored-value and combined settlements are refused by the step itself,
    // by the picked kind and by the stored one; nothing is written.
    void roomChargeRefusedForPaymentKinds_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("text");
        QTest::newRow("sign bill") << 2 << "" << "已签单客人的客房费不能修改!";
        QTest::newRow("bank card") << 5 << "" << "非现金结帐客人的客房费不能修改!";
        QTest::newRow("stored value") << 6 << "" << "非现金结帐客人的客房费不能修改!";
        QTest::newRow("combined") << 7 << "" << "非现金结帐客人的客房费不能修改!";
        // The kind here is 1, the one the other tests settle with, so the refusal comes from the
        // note alone.
        QTest::newRow("run-away written off") << 1 << "逃账" << "逃账客人的客房费不能修改!";
    }
    void roomChargeRefusedForPaymentKinds()
    {
        QFETCH(int, kind);
        QFETCH(QString, note);
        QFETCH(QString, text);
        Fixture f;
        REQUIRE_FIXTURE(f);
        const faults::Snapshot before = faults::Snapshot::take(f.t());
        // Calls the correction directly with the picked kind, which covers the refusals without
        // relying on a window to filter such lines first.
        RoomChargeCorrection c{f.settled, QStringLiteral("201"), f.firstSegment, yuan("360"), yuan("300"), kind, kNow, note};
        Outcome outcome = roomCharge(f.t(), c);
        QCOMPARE(outcome.kind, Outcome::Kind::Refused);
        QCOMPARE(outcome.text, text);
        {
            CollectingReporter reporter;
            Operation op(f.t(), kFailTitle, &reporter);
            // The same refusal has to come from the inner step when it runs inside an operation of
            // the caller's, with the reason kept as the operation's failure text.
            QVERIFY(!correctRoomCharge(op, c));
            QCOMPARE(op.failureText(), text);
        }
        QCOMPARE(before.difference(faults::Snapshot::take(f.t())), QString());

        // The account settled that way (the stay written off), though the line says cash.
        if (note.isEmpty())
            QVERIFY(f.otherPc(QStringLiteral("UPDATE 客人信息表 SET 付费方式 = ? WHERE 客人编号 = ?"), {kind, f.settled}));
        else
            QVERIFY(f.otherPc(QStringLiteral("UPDATE 客房客人入住历史表 SET 说明 = ? WHERE 历史编号 = ?"), {note, f.firstSegment}));
        // A new snapshot, because the other PC has just changed the account or the history row on
        // purpose.
        const faults::Snapshot stored = faults::Snapshot::take(f.t());
        // The request now claims a cash settlement without a note, as a list loaded before that
        // change would. The step has to find the stored state by itself, and the outcome is then
        // Failed, not Refused.
        c.paidBy = 1;
        c.note.clear();
        outcome = roomCharge(f.t(), c);
        QCOMPARE(outcome.kind, Outcome::Kind::Failed);
        if (note.isEmpty())
            QVERIFY2(outcome.text.startsWith(kSettledAccountFail), qPrintable(outcome.text));
        else
            QCOMPARE(outcome.text, text);
        QCOMPARE(stored.difference(faults::Snapshot::take(f.t())), QString());
    }

    // Without a terminal, or without the night-audit right (a window outlives a logout), 确定 says
    // so and writes nothing; the window stays open with what was typed.
    void refusedWithoutTerminalOrRight_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("radio");
        QTest::addColumn<bool>("terminal");
        QTest::addColumn<QString>("text");
        // false stands for a missing terminal, true for a terminal that is there while the right
        // is missing. With three corrections for each, that makes six rows.
        for (const bool terminal : {false, true}) {
            const QString text = terminal ? audit_lists::noRightText() : kNoTerminal;
            const QString why = terminal ? QStringLiteral("no right") : QStringLiteral("no terminal");
            QTest::newRow(qPrintable(why + QStringLiteral(", prepayment"))) << names::w_ys2 << "rb_1" << terminal << text;
            QTest::newRow(qPrintable(why + QStringLiteral(", agreed price"))) << names::w_ys2 << "rb_2" << terminal << text;
            QTest::newRow(qPrintable(why + QStringLiteral(", room charge"))) << names::w_ys5 << "" << terminal << text;
        }
    }
    void refusedWithoutTerminalOrRight()
    {
        QFETCH(QString, window);
        QFETCH(QString, radio);
        QFETCH(bool, terminal);
        QFETCH(QString, text);
        Fixture f;
        REQUIRE_FIXTURE(f);
        const faults::Snapshot before = faults::Snapshot::take(f.t());
        QString kept;
        // Starts as true, so the check for a window that stayed open can pass only if the callback
        // really got as far as reading it.
        bool closed = true;
        const auto work = [&](ResponseWindow &w) {
            if (!radio.isEmpty())
                driver::click(w, radio);
            replaceAmount(w, QStringLiteral("300"));
            // The terminal or the login is taken away after the window has opened and the amount
            // has been typed, so a check made only on opening would not catch it.
            if (terminal)
                session::logOut();
            else
                session::setTerminal(QString());
            f.messages.answer(1);
            driver::click(w, QStringLiteral("cb_1"));
            closed = w.closeRequested();
            kept = child<nvo_color_editmask>(w, QStringLiteral("em_1"))->text();
            // A refused correction leaves the window open, so the test closes it itself, after
            // reading the state and the text it kept.
            w.closeLater();
        };
        QVERIFY(window == QLatin1String(names::w_ys2) ? f.correctStay(f.inHouse, "101", work)
                                                      : f.correctCharge(f.firstSegment, work));
        QVERIFY(!closed);
        QCOMPARE(kept, QStringLiteral("300"));
        QCOMPARE(f.messages.count(), 1);
        QCOMPARE(f.messages.last().title, QStringLiteral("提示"));
        QCOMPARE(f.messages.last().text, text);
        QCOMPARE(before.difference(faults::Snapshot::take(f.t())), QString());
    }

    // No lock is held while the question waits: another PC adding to the same account meanwhile
    // is kept (the total moves relatively); another PC changing the picked stay or history row
    // meanwhile makes the correction fail with a clear message and write nothing.
    void otherPcMeanwhile()
    {
        Fixture f;
        REQUIRE_FIXTURE(f);
        {
            // Adds 100 to the account while the question is on the screen. The statement comes
            // from a second connection, so a lock held on the account during the question would
            // stand in its way.
            AnsweringHandler other(f.messages, [&] {
                QVERIFY(f.otherPc(QStringLiteral("UPDATE 客人信息表 SET 预付款 = 预付款 + 100 WHERE 客人编号 = ?"), {f.inHouse}));
            });
            f.messages.answer(1);
            QVERIFY(f.correctStay(f.inHouse, "101", [&](ResponseWindow &w) {
                replaceAmount(w, QStringLiteral("300"));
                driver::click(w, QStringLiteral("cb_1"));
            }));
        }
        // 800 + 100 from the other PC - 200 from the correction = 700. Writing back the total
        // worked out before the question, 600, would have lost the other PC's 100.
        QCOMPARE(f.accountDeposit(f.inHouse), yuan("700"));
        QCOMPARE(f.stayDeposit(f.inHouse, "101"), yuan("300"));

        for (const bool history : {false, true}) {
            // Made after the lists were loaded, so the line still shows the old figure: 300
            // against 250 stored for the stay, 360 against 630 for the history row.
            QVERIFY(history ? f.otherPc(QStringLiteral("UPDATE 客房客人入住历史表 SET 应付价格 = 630 WHERE 历史编号 = ?"),
                                        {f.secondSegment})
                            : f.otherPc(QStringLiteral("UPDATE 客房客人入住表 SET 预付款 = 250 WHERE 客人编号 = ? "
                                                       "AND 房间名称 = '102'"),
                                        {f.inHouse}));
            const faults::Snapshot before = faults::Snapshot::take(f.t());
            f.messages.clear();
            bool closed = true;
            const auto work = [&](ResponseWindow &w) {
                replaceAmount(w, QStringLiteral("200"));
                f.messages.answer(1);
                driver::click(w, QStringLiteral("cb_1"));
                closed = w.closeRequested();
                w.closeLater();
            };
            QVERIFY(history ? f.correctCharge(f.secondSegment, work) : f.correctStay(f.inHouse, "102", work));
            QVERIFY(!closed);
            // The question and then the error: the conflict comes to light when the correction is
            // written, after Yes has been given.
            QCOMPARE(f.messages.count(), 2);
            QCOMPARE(f.messages.last().title, QStringLiteral("出错"));
            QVERIFY2(f.messages.last().text.startsWith(history ? kHistoryFail : kStayFail), qPrintable(f.messages.last().text));
            QVERIFY2(f.messages.last().text.contains(QStringLiteral("已被其他操作员修改")), qPrintable(f.messages.last().text));
            QCOMPARE(before.difference(faults::Snapshot::take(f.t())), QString());
        }
    }

    // A fault at each statement of each correction leaves every table as it was, says why and
    // keeps the window open; the clean run then commits and the books balance.
    void faultAtEveryStatement_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("radio");
        QTest::newRow("prepayment") << names::w_ys2 << "rb_1";
        QTest::newRow("agreed price") << names::w_ys2 << "rb_2";
        QTest::newRow("room charge") << names::w_ys5 << "";
    }
    void faultAtEveryStatement()
    {
        QFETCH(QString, window);
        QFETCH(QString, radio);
        Fixture f;
        REQUIRE_FIXTURE(f);
        faults::Result swept;
        bool closed = false;
        const auto work = [&](ResponseWindow &w) {
            if (!radio.isEmpty())
                driver::click(w, radio);
            // Typed once, before the sweep. The repeated attempts rely on the window keeping the
            // amount after a failure.
            replaceAmount(w, QStringLiteral("300"));
            swept = faults::sweep(
                f.t(),
                [&] {
                    // Queued anew for each attempt, since each press of 确定 on a prepayment or a
                    // room charge asks again. The agreed price asks nothing.
                    f.messages.answer(1);
                    driver::click(w, QStringLiteral("cb_1"));
                },
                [&](const QString &where) {
                    const msg::Box box = f.messages.last();
                    // Two forms count as told: the injected fault's own text for a failing
                    // statement, and the commit error's opening words for a failure at the commit.
                    const bool told = box.title == QStringLiteral("出错")
                                      && (box.text.contains(Transaction::kInjectedFault)
                                          || box.text.startsWith(QStringLiteral("提交数据出错!")));
                    // Calls the function behind QVERIFY2 directly, because the macro contains a
                    // bare return and this callback has to hand back a bool.
                    return QTest::qVerify(told && !w.closeRequested(), "told and open", qPrintable(where), __FILE__, __LINE__);
                });
            // Read after the sweep, whose last run has no fault, so the window must now have asked
            // to close.
            closed = w.closeRequested();
        };
        QVERIFY(window == QLatin1String(names::w_ys2) ? f.correctStay(f.inHouse, "101", work)
                                                      : f.correctCharge(f.firstSegment, work));
        QVERIFY2(swept.ok, qPrintable(swept.problem));
        QVERIFY(closed);
        f.t().rollback();
        REQUIRE_BOOKS_BALANCE(f.t());
    }

    // Typed amounts that are no amount, negative or beyond what the column holds are refused, and
    // so is a prepayment below the card deposits the guest holds, before any question.
    void badAmountsRefused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("text");
        QTest::newRow("negative") << "-5" << "" << kNegativeAmount;
        QTest::newRow("empty") << "" << "" << kNotAnAmount;
        // 700 of 101's 1200 came by card: 1500 − 1200 + 100 leaves 400, below it; no question.
        QTest::newRow("below the card deposits") << "100" << "700" << belowCardDepositsText(yuan("700"), yuan("400"));
    }
    void badAmountsRefused()
    {
        QFETCH(QString, typed);
        QFETCH(QString, card);
        QFETCH(QString, text);
        Fixture f;
        REQUIRE_FIXTURE(f);
        // Books the card deposit the way the setup books the cash ones, and commits it before the
        // snapshot, so it belongs to the starting state.
        if (!card.isEmpty()) {
            Operation op(f.t());
            QVERIFY(deposit_top_up::book(op, {f.inHouse, kInHouse, QStringLiteral("101"), Money::parseOrZero(card),
                                              cash_journal::PaidBy::BankCard, kDay}));
            QVERIFY(op.commit());
            // Without the reload the line for 101 would still show 500 and not the 1200 now
            // stored, and the correction would start from an outdated figure.
            driver::click(*f.audit, QStringLiteral("cb_2"));  // the lists reloaded
        }
        const faults::Snapshot before = faults::Snapshot::take(f.t());
        bool closed = true;
        QVERIFY(f.correctStay(f.inHouse, "101", [&](ResponseWindow &w) {
            replaceAmount(w, typed);
            driver::click(w, QStringLiteral("cb_1"));
            closed = w.closeRequested();
            w.closeLater();
        }));
        QVERIFY2(!closed, qPrintable(f.messages.texts().join(QLatin1Char('|'))));
        // One box, the refusal itself. No answer was queued, as a bad amount has to be turned down
        // before the question is asked.
        QCOMPARE(f.messages.count(), 1);
        QCOMPARE(f.messages.last().title, kRefusedTitle);
        QCOMPARE(f.messages.last().text, text);
        QCOMPARE(before.difference(faults::Snapshot::take(f.t())), QString());
        REQUIRE_BOOKS_BALANCE(f.t());
        // The upper limit is checked on the function itself and not by typing, with an amount of
        // eleven digits.
        QCOMPARE(amountRefusal(QStringLiteral("99999999999"), nullptr)->text, Money::beyondColumnText());
    }
};

QTEST_MAIN(AuditCorrectionsTest)
#include "tst_audit_corrections.moc"
