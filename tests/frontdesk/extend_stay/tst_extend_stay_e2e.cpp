#include "frame_drive.h"
#include "app/all_windows.h"
#include "frontdesk/boards/m_popupmain.h"
#include "frontdesk/boards/names.h"
#include "frontdesk/boards/room_list_view.h"
#include "frontdesk/boards/w_search_room_info.h"
#include "frontdesk/extend_stay/extend_edition.h"
#include "frontdesk/extend_stay/names.h"
#include "frontdesk/extend_stay/w_trans_continue.h"
#include "frontdesk/guest_finder/names.h"
#include "frontdesk/vouchers/names.h"
#include "frontdesk/vouchers/w_list_dwprint.h"
#include "hotel/door_locks.h"
#include "hotel/handover.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/dw_control.h"
#include "platform/dw_store.h"
#include "platform/globals.h"
#include "platform/settings.h"
#include "recording_printer.h"
#include "response_script.h"
#include "test_database.h"
#include "test_environment.h"
#include "uikit/nvo_color_edits.h"
#include "window_driver.h"

#include <QLabel>
#include <QPointer>
#include <QTest>

using driver::child;

// Two in-house guests, extended as the operator on duty does it: 赵一's stay in 101 gets two
// more days at its price from the room board's pop-up, with a deposit and its voucher; 钱二,
// picked in the guest finder, goes on in 102 at a new price, the days at the old price closed
// as the billing rule keeps them. The stays, the accounts, the deposit journals, the shift's
// cash, the closed segment and the door cards must agree.
namespace {

using frame_drive::rowOf;

const QDateTime kNow = at(QStringLiteral("2026-05-10 14:30:00"));
// Midnight of the test day, the lower limit for today's journal. It leaves out the opening
// deposit, which is dated 9 May.
const QDateTime kToday = QDateTime(kNow.date(), QTime(0, 0));
const QString kDesk = QStringLiteral("总台1");
const QString kClerk = QStringLiteral("张三");
const QString kGuestA = QStringLiteral("26-05-09001");
const QString kNameA = QStringLiteral("赵一");
const QString kGuestB = QStringLiteral("26-05-08001");
const QString kNameB = QStringLiteral("钱二");
const QString kRoomA = QStringLiteral("101");
const QString kRoomB = QStringLiteral("102");
const QDateTime kCheckInA = at(QStringLiteral("2026-05-09 10:00:00"));
// Two days back at the same clock time, so 钱二's planned 2 days are just used up when the test
// begins.
const QDateTime kCheckInB = kNow.addDays(-2);

Money yuan(const char *text)
{
    return Money::parseOrZero(QString::fromLatin1(text));
}

// The door-lock driver: each card renewed, "guest room", with the planned days of the guest's
// stay as another PC reads them at that moment (the extension is committed by then).
struct RecordingLocks final : door_locks::DoorLocks {
    // Not owned, and read without a check in renewCard, so the fixture sets it before it installs
    // the driver.
    const TestDatabase *database = nullptr;
    QStringList renewed;
    QStringList writeCheckInCards(const QString &, const QStringList &) override { return {}; }
    QStringList renewCard(const QString &guest, const QString &room) override
    {
        // Read through the database helper and not the program's transaction: an extension not yet
        // committed would show the old number of days.
        const QVariant days = database->scalar(
            QStringLiteral("SELECT 预住天数 FROM 客房客人入住表 WHERE 客人编号 = ? AND 房间名称 = ?"), {guest, room});
        renewed << QStringLiteral("%1 %2 %3").arg(guest, room, days.toString());
        return {};
    }
    QStringList cancelCard(const QString &) override { return {}; }
    QStringList cancelCheckInCard(const QString &) override { return {}; }
    QStringList changeRoomCard(const QString &, const QString &, const QString &) override { return {}; }
    QStringList writeGuestCards(const QString &, const QStringList &) override { return {}; }
};

struct Fixture {
    TemporarySettings settings;
    FakeServerClock server{kNow};
    FakePcClock pc{kNow};
    TestDatabase database;
    MessageRecorder messages;
    ResponseScript responses;
    RecordingPrinter printer;
    RecordingLocks locks;
    bool ready = false;

    explicit Fixture(int feeRule)
    {
        // Windows left from an earlier run go first, before the globals they may use are reset.
        driver::closeWorkWindows();
        resetGlobals();
        ApplicationState &g = tavrinel();
        g.dirt = kSettingsSection;
        g.g_mk = 1;
        // Chooses how the days at the old price are closed: with 1 the test expects a history row,
        // with 3 a posted fee.
        g.g_gff = feeRule;
        f_set_file(kSettingsSection, QStringLiteral("ifzkf"), QStringLiteral("0"));
        session::logIn(kClerk, QStringLiteral("前台"), QString(), kNow);
        session::setTerminal(kDesk);
        session::setFrontDesk(kClerk, kNow);
        session::setMenuGrants(1, QStringLiteral("0"));  // the room-price right
        session::Rights rights;
        rights.flags[0] = 1;  // cashier
        session::setRights(rights);
        // The lock object must know its database before it becomes the driver, since a renewal
        // uses it at once.
        locks.database = &database;
        door_locks::setDriver(&locks);
        if (!database.isReady())
            return;
        // The prices cover the whole stay: 赵一 pays 300.00 for 3 days, so 100.00 a day, and 钱二
        // 400.00 for 2 days, so 200.00. The opening deposit of 100.00 belongs to 赵一's account but
        // not to this shift's cash, which starts at zero.
        fixtures::Hotel h(t());
        h.type(QStringLiteral("标准间"), {yuan("200")})
            .floor(QStringLiteral("一楼"))
            .room(kRoomA)
            .room(kRoomB)
            .terminal(kDesk, {.onDuty = kClerk})
            .shift(kDesk, {.onDuty = kClerk})
            .guest(kNameA, {.number = kGuestA, .registered = kCheckInA})
            .guest(kNameB, {.number = kGuestB, .registered = kCheckInB})
            .stay(kGuestA, kRoomA, {.checkIn = kCheckInA, .days = 3, .price = yuan("300"), .occupy = true})
            .stay(kGuestB, kRoomB, {.checkIn = kCheckInB, .days = 2, .price = yuan("400"), .occupy = true})
            .deposit(kGuestA, yuan("100"), {.room = kRoomA, .when = kCheckInA});
        ready = h.ok();
    }
    // The driver is a member of this fixture, so it is taken out while it still exists; the
    // windows are closed before that, as they may still call it.
    ~Fixture()
    {
        driver::closeWorkWindows();
        door_locks::setDriver(nullptr);
        resetGlobals();
    }

    Transaction &t() { return database.sqlca(); }

    // The rows of a query as "a|b|c"; columns with a leading '$' are amounts ("12.50"), with a
    // leading '@' times ("yyyy-MM-dd HH:mm").
    QStringList rows(const QString &table, const QStringList &columns, const QString &rest = {},
                     const QVariantList &binds = {})
    {
        // The marks are stripped for the SQL and for looking up a value in the row; the marked
        // form in columns still decides how the value is written.
        QStringList names;
        for (const QString &column : columns)
            names << (column.startsWith(QLatin1Char('$')) || column.startsWith(QLatin1Char('@')) ? column.mid(1) : column);
        const QList<Row> read =
            t().select(QStringLiteral("SELECT %1 FROM %2 %3").arg(names.join(QStringLiteral(", ")), table, rest), binds);
        // Taken before the rollback, which may overwrite the transaction's error state.
        const QString error = t().sqlcode == -1 ? t().sqlerrtext : QString();
        t().rollback();
        // A failed query comes back as one line in angle brackets. An empty list would let a check
        // for "no rows" pass on a broken query.
        if (!error.isEmpty())
            return {QStringLiteral("<%1>").arg(error)};
        QStringList result;
        for (const Row &row : read) {
            QStringList fields;
            for (qsizetype i = 0; i < columns.size(); ++i) {
                // A null becomes an empty field, so it cannot be told from an empty text in the
                // comparison.
                if (row.isNull(names[i]))
                    fields << QString();
                else if (columns[i].startsWith(QLatin1Char('$')))
                    fields << row.money(names[i]).toPlain();
                else if (columns[i].startsWith(QLatin1Char('@')))
                    fields << row.dateTime(names[i]).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
                else
                    fields << row.text(names[i]).trimmed();
            }
            result << fields.join(QLatin1Char('|'));
        }
        return result;
    }
    QString guestWhere(const QString &column, const QString &guest) const
    {
        // The number is written into the clause itself, so rows() needs no binds for it.
        return QStringLiteral("WHERE %1 = '%2'").arg(column, guest);
    }
    Money sum(const QString &column, const QString &from, const QVariantList &binds = {})
    {
        // COALESCE turns the null sum of no rows into 0, so an empty table compares as a zero
        // amount.
        return Money::fromVariant(database.scalar(QStringLiteral("SELECT COALESCE(SUM(%1), 0) FROM %2").arg(column, from), binds));
    }
    Money shiftDeposits() { return sum(QStringLiteral("qyf"), QStringLiteral("u_zbyb WHERE zdh = ?"), {kDesk}); }
};

// Reads what a control shows. Edit masks are tried first, and any other name passed here must
// belong to a label.
QString text(QWidget &w, const char *name)
{
    QWidget *control = child<QWidget>(w, QString::fromLatin1(name));
    if (auto *mask = qobject_cast<nvo_color_editmask *>(control))
        return mask->text();
    return qobject_cast<QLabel *>(control)->text();
}

// Replaces what an edit mask holds by typing, then leaves it.
void retype(QWidget &w, const char *name, const QString &value)
{
    // The field is emptied before typing, as the new text would otherwise join the old. Leaving it
    // matters as well: the tests read totals such as em_2 only after the field they depend on has
    // been left.
    auto *field = child<nvo_color_editmask>(w, QString::fromLatin1(name));
    field->setFocus();
    field->setText(QString());
    driver::type(field, value);
    driver::leave(field);
}

// The titles in the order the boxes appeared, so one comparison checks which boxes came, how many
// and in what sequence.
QStringList titles(const MessageRecorder &messages)
{
    QStringList result;
    for (const msg::Box &box : messages.boxes())
        result << box.title;
    return result;
}

} // namespace

class ExtendStayEndToEndTest : public QObject {
    Q_OBJECT
private slots:
    // The windows are opened by name later on, which needs them registered once beforehand.
    void initTestCase() { registerAllWindows(); }
    // Runs after a failed check too. The pop-up handler holds references to locals of the test
    // function, so it must not stay installed once that has returned.
    void cleanup()
    {
        m_popupmain::setPopHandler(nullptr);
        driver::settle();
    }

    void extendedFromTheBoardThenAtANewPrice_data()
    {
        QTest::addColumn<int>("feeRule");
        QTest::newRow("fee rule 1: history row") << 1;
        QTest::newRow("fee rule 3: fee posted") << 3;
    }
    // First 赵一's stay is extended at its price from the room board, then 钱二's at a new price from
    // the menu. QPointers hold the windows because one is expected to stay open and the other to
    // be gone afterwards.
    void extendedFromTheBoardThenAtANewPrice()
    {
        QFETCH(int, feeRule);
        Fixture f(feeRule);
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);

        // --- 客人续房 from the room board's pop-up on 101: two days at the stay's price ---
        QPointer<w_search_room_info> board =
            qobject_cast<w_search_room_info *>(windows::openByName(QString::fromLatin1(names::w_search_room_info)));
        QVERIFY(board);
        driver::settle();
        // Stays at -1 if the board does not list the room, which the check after the loop reports
        // before the index is used.
        int boardIndex = -1;
        for (int i = 0; i < board->lv_1->itemCount(); ++i) {
            if (board->lv_1->label(i) == kRoomA)
                boardIndex = i;
        }
        QVERIFY(boardIndex >= 0);
        bool popped = false;
        // Installed before the right click, as the menu is handled during it. A failed check in
        // the lambda leaves just the lambda, so popped tells that the menu came up, and the window
        // looked for afterwards tells that the item worked.
        m_popupmain::setPopHandler([&](m_popupmain &menu) {
            popped = true;
            QCOMPARE(menu.item(8)->text(), QStringLiteral("客人续房"));
            QVERIFY(menu.isItemEnabled(8));
            menu.clickItem(8);
        });
        board->lv_1_rightclicked(boardIndex, QPoint(100, 100));
        driver::settle();
        QVERIFY(popped);
        QPointer<w_trans_continue> same = windows::find<w_trans_continue>(QString::fromLatin1(names::w_trans_continue));
        QVERIFY(same);
        QCOMPARE(text(*same, "st_1"), kGuestA);
        QCOMPARE(text(*same, "st_14"), kRoomA);
        QCOMPARE(text(*same, "st_19"), QStringLiteral("100.00"));
        QCOMPARE(f.messages.count(), 0);

        retype(*same, "em_1", QStringLiteral("2"));
        retype(*same, "em_3", QStringLiteral("200"));
        // Two more days at 300.00 / 3 = 100.00 make 200.00. The deposit typed into em_3 happens to
        // be the same amount but does not enter this sum.
        QCOMPARE(text(*same, "em_2"), QStringLiteral("200.00"));

        bool printed = false;
        // Set up before the click on cb_2 that leads to the voucher. Inside, cb_3 must produce
        // exactly one print job of one page, and cb_4 must close the window.
        f.responses.on(QString::fromLatin1(names::w_list_dwprint), [&](ResponseWindow &window) {
            auto *voucher = dynamic_cast<w_list_dwprint *>(&window);
            QVERIFY(voucher);
            QCOMPARE(voucher->parm().dwid, QStringLiteral("dw_list_register_yf"));
            QCOMPARE(voucher->parm().userid, kGuestA);
            // The voucher is for the deposit taken now, 200, and not for the account's new total
            // of 300.
            QCOMPARE(voucher->voucher().text(QStringLiteral("t_yj")), QStringLiteral("200"));
            QVERIFY(driver::click(window, QStringLiteral("cb_3")));
            QCOMPARE(f.printer.jobs().size(), 1);
            QCOMPARE(RecordingPrinter::pdfPageCount(f.printer.jobs().first().pdf), 1);
            QVERIFY(driver::click(window, QStringLiteral("cb_4")));
            printed = voucher->closeRequested() || voucher->isClosed();
        });
        // Two answers serve three boxes: the success notice between the two questions is not one
        // that the test decides.
        f.messages.answer(1).answer(1);  // extend; print the voucher
        QVERIFY(driver::click(*same, QStringLiteral("cb_2")));
        driver::settle();

        QCOMPARE(titles(f.messages), (QStringList{QStringLiteral("确认"), QStringLiteral("续房操作成功"), QStringLiteral("询问：")}));
        QCOMPARE(f.messages.last().text, QStringLiteral("是否现在打印押金凭证?"));
        QCOMPARE(f.responses.opened(), QStringList{QString::fromLatin1(names::w_list_dwprint)});
        QVERIFY(printed);
        QCOMPARE(f.printer.jobs().size(), 1);
        // Days and amounts are added to the stay: 3 + 2 = 5 days, 300.00 + 200.00 = 500.00, and
        // the deposit 100.00 + 200.00 = 300.00.
        QCOMPARE(f.rows(QStringLiteral("客房客人入住表"), {"预住天数", "$预定价格", "$预付款"}, f.guestWhere("客人编号", kGuestA)),
                 QStringList{QStringLiteral("5|500.00|300.00")});
        QCOMPARE(f.rows(QStringLiteral("客人信息表"), {"$预付款"}, f.guestWhere("客人编号", kGuestA)),
                 QStringList{QStringLiteral("300.00")});
        // 200.00 and not 300.00, because the opening deposit was never part of this shift's cash.
        QCOMPARE(f.shiftDeposits(), yuan("200"));
        // The filter on the remark picks the added deposit and leaves out the one the fixture
        // entered.
        QCOMPARE(f.rows(QStringLiteral("jd_yjb"), {"krbh", "fjh", "$je", "czr"}, QStringLiteral("WHERE sm = '补加押金'")),
                 QStringList{kGuestA + QStringLiteral("|101|200.00|") + kClerk});
        QCOMPARE(f.rows(QStringLiteral("期内发生明细表"), {"客人编号", "房间名称", "$预付款"}),
                 QStringList{kGuestA + QStringLiteral("|101|200.00")});
        // Renewed once, when the five days were committed.
        QCOMPARE(f.locks.renewed, QStringList{kGuestA + QStringLiteral(" 101 5")});
        // Opened afresh on the room, as extended.
        QVERIFY(same);
        // The window shows the room again with 5 planned days, and the field for further days is
        // back at 1 instead of the 2 that were typed.
        QCOMPARE(text(*same, "st_14"), kRoomA);
        QCOMPARE(text(*same, "st_17"), QStringLiteral("5"));
        QCOMPARE(text(*same, "em_1"), QStringLiteral("1"));

        // --- 异价续房 from the frame menu: 钱二 from the finder, 3 days at 350 from now ---
        f.messages.clear();
        // The recorded boxes are cleared for the second half, but the lock, printer and response
        // records are not, so their later comparisons still include the first extension.
        frame_drive::Frame frame({1, 9});
        QVERIFY(frame_drive::chooseMenuItem(QStringLiteral("m_异价续房")));
        driver::settle();
        QPointer<w_trans_continue> other = windows::find<w_trans_continue>(QString::fromLatin1(names::w_trans_continue_yjf));
        QVERIFY(other);
        // Opened from the menu there is no room to take a guest from, so the window starts empty
        // until the finder fills it.
        QCOMPARE(text(*other, "st_1"), QString());
        bool picked = false;
        // Must be in place before cb_1 is clicked, since the finder is answered during that click
        // and picked is checked right after it.
        f.responses.on(QString::fromLatin1(names::w_select_user), [&](ResponseWindow &finder) {
            auto *guests = child<dw::DataWindow>(finder, QStringLiteral("dw_1"));
            const int row = rowOf(guests, QStringLiteral("no"), kGuestB);
            QVERIFY(row > 0);
            // The grid's signal is sent directly in place of a mouse click, to choose the row
            // before cb_4 confirms it.
            Q_EMIT guests->clicked(row, QStringLiteral("name"));
            picked = driver::click(finder, QStringLiteral("cb_4"));
        });
        QVERIFY(driver::click(*other, QStringLiteral("cb_1")));
        QVERIFY(picked);
        QCOMPARE(text(*other, "st_1"), kGuestB);
        auto *stays = child<dw::DataWindow>(*other, QStringLiteral("dw_1"));
        const int line = rowOf(stays, QStringLiteral("房间名称"), kRoomB);
        QVERIFY(line > 0);
        Q_EMIT stays->clicked(line, QStringLiteral("房间名称"));
        driver::settle();
        // 400.00 for 2 days is 200.00 a day; the two days since 8 May at that price make 400.00
        // again.
        QCOMPARE(text(*other, "st_29"), QStringLiteral("200.00"));
        QCOMPARE(text(*other, "em_4"), QStringLiteral("400.00"));

        retype(*other, "em_5", QStringLiteral("350"));
        retype(*other, "em_1", QStringLiteral("3"));
        retype(*other, "em_3", QStringLiteral("0"));
        // Three days at the new price of 350.00 make 1,050.00; the old price has no part in it.
        QCOMPARE(text(*other, "em_2"), QStringLiteral("1,050.00"));
        // One answer is enough here: without a deposit there is no voucher to ask about.
        f.messages.answer(1);
        QVERIFY(driver::click(*other, QStringLiteral("cb_2")));
        driver::settle();

        QCOMPARE(titles(f.messages), (QStringList{QStringLiteral("确认"), extend_edition::kDoneTitle}));
        QCOMPARE(f.messages.last().text, extend_edition::kDone);
        // The window is destroyed after success, whereas the one for the unchanged price stayed
        // open.
        QVERIFY(!other);
        // The stay begins afresh instead of growing: check-in moves to now, the days are the 3 new
        // ones and not 2 + 3, and the price is 1050.00 without the old 400.00, which is closed
        // separately below.
        QCOMPARE(f.rows(QStringLiteral("客房客人入住表"), {"@入住时间", "预住天数", "$预定价格", "$预付款"},
                        f.guestWhere("客人编号", kGuestB)),
                 QStringList{QStringLiteral("2026-05-10 14:30|3|1050.00|0.00")});
        const QStringList history = f.rows(QStringLiteral("客房客人入住历史表"),
                                           {"房间名称", "czflag", "$预定价格", "$应付价格", "$预付款", "czsm"},
                                           f.guestWhere("客人编号", kGuestB));
        // The three places are read under either rule, so that each branch can also check that the
        // other rule's place stayed empty and the 400.00 was not kept twice.
        const QStringList postings = f.rows(QStringLiteral("jd_gffb"), {"fjh", "bz", "$ff"}, f.guestWhere("krbh", kGuestB));
        const QStringList posted = f.rows(QStringLiteral("jd_gffzb"), {"fjh", "$zff", "gfcs"}, f.guestWhere("krbh", kGuestB));
        if (feeRule == 1) {
            // The history row keeps the closed 400.00 and notes both prices for one day, 200.00
            // before and 350.00 from now on.
            QCOMPARE(history, QStringList{QStringLiteral("102|异价续房|400.00|400.00|0.00|原房价:200.00新房价:350.00")});
            QCOMPARE(postings, QStringList());
            QCOMPARE(posted, QStringList());
        } else {
            QCOMPARE(history, QStringList());
            // Under this rule the old days are posted as one fee of 400.00, and the totals row for
            // the room shows the same amount with a count of 1.
            QCOMPARE(postings, QStringList{QStringLiteral("102|异价续房原房费|400.00")});
            QCOMPARE(posted, QStringList{QStringLiteral("102|400.00|1")});
        }
        // No deposit: nothing booked for 钱二, the shift as before.
        QCOMPARE(f.rows(QStringLiteral("jd_yjb"), {"je"}, f.guestWhere("krbh", kGuestB)), QStringList());
        QCOMPARE(f.rows(QStringLiteral("期内发生明细表"), {"预付款"}, f.guestWhere("客人编号", kGuestB)), QStringList());
        QCOMPARE(f.shiftDeposits(), yuan("200"));
        // The record covers both halves. 钱二's card is renewed with 3 days, so his new stay was
        // committed by then as well.
        QCOMPARE(f.locks.renewed, (QStringList{kGuestA + QStringLiteral(" 101 5"), kGuestB + QStringLiteral(" 102 3")}));
        QCOMPARE(f.responses.opened(),
                 (QStringList{QString::fromLatin1(names::w_list_dwprint), QString::fromLatin1(names::w_select_user)}));

        // --- the books agree: the shift's deposits, the movements and today's journal ---
        const Money movements = f.sum(QStringLiteral("预付款"), QStringLiteral("期内发生明细表"));
        const Money journal = f.sum(QStringLiteral("je"), QStringLiteral("jd_yjb WHERE rq >= ?"), {kToday});
        QCOMPARE(f.shiftDeposits(), movements);
        QCOMPARE(movements, journal);
        QCOMPARE(f.messages.unanswered().size(), 0);
    }
};

QTEST_MAIN(ExtendStayEndToEndTest)
#include "tst_extend_stay_e2e.moc"
