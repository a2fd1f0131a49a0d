#include "app/all_windows.h"
#include "charges/rules/posting_rule_data.h"
#include "finance/night_audit/audit_corrections_data.h"
#include "finance/night_audit/names.h"
#include "finance/shift/names.h"
#include "hotel/cash_journal.h"
#include "hotel/deposit_top_up.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "hotel_day_drive.h"
#include "invariants.h"
#include "message_recorder.h"
#include "platform/dw_control.h"
#include "platform/dw_store.h"
#include "platform/globals.h"
#include "platform/operation.h"
#include "platform/program.h"
#include "platform/settings.h"
#include "recording_printer.h"
#include "response_script.h"
#include "road_steps.h"
#include "test_database.h"
#include "test_environment.h"
#include "week_drive.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <memory>

// A night at the hotel driven through the frame menu and the windows as the operators work them,
// under the billing rule that posts room fees at the night audit: the night auditor reviews the
// day's stays and marks them audited, lowers 赵一's prepayment in 101 from 500 to 300 and 钱二's
// settled charge for 103 from 360 to 300, posts the night's room fees, cancels them and posts them
// again, and runs a preset of the SQL console (a figure set past the journals, which the books
// checker reports, then set back); housekeeping marks an occupied room clean and frees the rooms
// cleaned; finance books a write-off of the terminal, which the cashier's next hand-over counts,
// and enters a line of income and one of expense. After every step the books balance (but for
// the console's bypass), with the figures worked out by hand.
using namespace hotel_day;
using week_drive::fromMenu;
using week_drive::press;

namespace {

// The console's presets name this terminal.
const QString kDesk = QStringLiteral("总台一号机");
const QString kCashierLevel = QStringLiteral("前台收银");
const QString kAuditLevel = QStringLiteral("夜审");
const QString kHousekeepingLevel = QStringLiteral("客房中心");
const QString kFinanceLevel = QStringLiteral("财务");
const QString kCashier = QStringLiteral("张三");
const QString kNextCashier = QStringLiteral("李四");
const QString kAuditor = QStringLiteral("周夜审");
const QString kHousekeeper = QStringLiteral("吴房务");
const QString kFinance = QStringLiteral("王会计");
const QString kCashierPassword = QStringLiteral("zhang2026");
const QString kNextCashierPassword = QStringLiteral("li2026");
const QString kAuditorPassword = QStringLiteral("zhou2026");
const QString kHousekeeperPassword = QStringLiteral("wu2026");
const QString kFinancePassword = QStringLiteral("wang2026");
// The cashier takes money and hands the shift over; the night auditor holds the night audit
// (18), housekeeping its centre (11), finance the finance menu (12).
const QList<int> kCashierRights{1, 2, 3, 4, 5, 6, 7, 8, 12};
const QList<int> kAuditRights{18};
const QList<int> kHousekeepingRights{11};
const QList<int> kFinanceRights{12};

const QDateTime kShiftStart = at(QStringLiteral("2026-08-03 08:00:00"));
const QDateTime kCheckIn = at(QStringLiteral("2026-08-03 10:00:00"));
const QDateTime kSettled = at(QStringLiteral("2026-08-03 12:00:00"));
const QDateTime kAudit = at(QStringLiteral("2026-08-03 23:30:00"));
const QDateTime kHousekeeping = at(QStringLiteral("2026-08-04 07:00:00"));
const QDateTime kWriteOff = at(QStringLiteral("2026-08-04 07:30:00"));
const QDateTime kHandOver = at(QStringLiteral("2026-08-04 08:00:00"));

// The day: 赵一 checked in at 10:00 into 101 (500 for 3 days, 500 of deposit) and 102 (240 for 2
// days, 300 of deposit), both in cash: account 800, qyf 800. 钱二 stayed in 103 (360) and 104
// (640) and paid 1000 in cash at 12:00: qyy 1000. 101 is occupied and not yet cleaned (OD), 103
// and 104 wait for cleaning (VD), 105 is vacant.
struct Night {
    TemporarySettings settings;
    FakeServerClock server{kShiftStart};
    FakePcClock pc{kShiftStart};
    TestDatabase database;
    MessageRecorder messages;
    ResponseScript responses;
    RecordingPrinter printer;
    QString stayer;   // 赵一's number
    QString settled;  // 钱二's number
    bool ready = false;

    Night()
    {
        beginTheDay();
        if (!database.isReady())
            return;
        setTerminalName(kDesk);
        f_set_file(kSettingsSection, QStringLiteral("ftt"), QStringLiteral("0"));
        fixtures::Hotel h(t());
        h.type(QStringLiteral("标准间"))
            .floor(QStringLiteral("一楼"))
            .room(QStringLiteral("101"), {.state = room_state::Occupied, .cleaned = QStringLiteral("否")})
            .room(QStringLiteral("102"), {.state = room_state::Occupied, .cleaned = QStringLiteral("是")})
            .room(QStringLiteral("103"), {.state = room_state::ToClean})
            .room(QStringLiteral("104"), {.state = room_state::ToClean})
            .room(QStringLiteral("105"))
            .guest(QStringLiteral("赵一"))
            .stay(QStringLiteral("赵一"), QStringLiteral("101"),
                  {.checkIn = kCheckIn, .days = 3, .price = Money::fromYuan(500), .clerk = kCashier})
            .stay(QStringLiteral("赵一"), QStringLiteral("102"),
                  {.checkIn = kCheckIn, .days = 2, .price = Money::fromYuan(240), .clerk = kCashier})
            .guest(QStringLiteral("钱二"), {.left = 1})
            .pastStay(QStringLiteral("钱二"), QStringLiteral("103"),
                      {.checkOut = kSettled, .due = Money::fromYuan(360), .settled = 1, .clerk = kCashier})
            .pastStay(QStringLiteral("钱二"), QStringLiteral("104"),
                      {.checkOut = kSettled, .due = Money::fromYuan(640), .settled = 1, .clerk = kCashier})
            .level(kCashierLevel, kCashierRights)
            .account(kCashier, {.password = kCashierPassword, .level = kCashierLevel})
            .account(kNextCashier, {.password = kNextCashierPassword, .level = kCashierLevel})
            .level(kAuditLevel, kAuditRights)
            .account(kAuditor, {.password = kAuditorPassword, .level = kAuditLevel})
            .level(kHousekeepingLevel, kHousekeepingRights)
            .account(kHousekeeper, {.password = kHousekeeperPassword, .level = kHousekeepingLevel})
            .level(kFinanceLevel, kFinanceRights)
            .account(kFinance, {.password = kFinancePassword, .level = kFinanceLevel})
            .terminal(kDesk, {.onDuty = kCashier})
            .shift(kDesk, {.onDuty = kCashier, .start = kShiftStart});
        if (!h.ok())
            return;
        stayer = h.guestNumber(QStringLiteral("赵一"));
        settled = h.guestNumber(QStringLiteral("钱二"));
        // The billing rule: the night audit posts the room fees.
        const bool rule = t().execute(QStringLiteral("UPDATE jd_jfgz SET gffgz = 3, yssj = ?"), {kAudit}) && t().commit();
        t().rollback();
        // The day's money, booked by the program's own steps as 张三 at this terminal.
        session::logIn(kCashier, kCashierLevel, QString(), kShiftStart);
        session::setTerminal(kDesk);
        session::setFrontDesk(kCashier, kShiftStart);
        server.set(kSettled);
        Operation op(t());
        const auto deposit = [&](const char *room, int amount) {
            return deposit_top_up::book(op, {stayer, QStringLiteral("赵一"), QString::fromLatin1(room), Money::fromYuan(amount),
                                             cash_journal::PaidBy::Cash, kCheckIn});
        };
        const bool booked =
            deposit("101", 500) && deposit("102", 300)
            && cash_journal::record(op, cash_journal::Movement::takingsIn(
                                            {settled, QStringLiteral("钱二"), {QStringLiteral("103"), QStringLiteral("104")}},
                                            Money::fromYuan(1000), kSettled))
            && op.execute(QStringLiteral("UPDATE 客人信息表 SET 实付款 = 1000, 离开时间 = ? WHERE 客人编号 = ?"), {kSettled, settled},
                          QString())
            && op.commit();
        resetGlobals();
        ready = rule && booked;
    }
    ~Night()
    {
        endTheDay();
    }

    Transaction &t() { return database.sqlca(); }

    // Whoever works next starts the program again: the last one's windows are gone.
    void restart()
    {
        closeTheProgram();
        resetGlobals();
        program::resetEnded();
        messages.clear();
    }
    QStringList rows(const QString &table, const QStringList &columns, const QString &rest = {}, const QVariantList &binds = {})
    {
        return hotel_day::rows(t(), table, columns, rest, binds);
    }

    // The program started at this terminal and the login window used as the operator does: his
    // name chosen, his password typed, 确定. The start-up reads the billing rule.
    bool logIn(const QString &name, const QString &password)
    {
        restart();
        tavrinel().g_gff = posting_rule::readMode(t());
        t().rollback();
        return logInThroughWindow(name, password);
    }
};

// The terminal's account, "jyf|jyy|qyf|qyy|sjyf|sjyy|xfyf|xfyy|zby".
QStringList accountOf(Night &n)
{
    return n.rows(QStringLiteral("u_zbyb"), {"$jyf", "$jyy", "$qyf", "$qyy", "$sjyf", "$sjyy", "$xfyf", "$xfyy", "zby"},
                  QStringLiteral("WHERE zdh = ?"), {kDesk});
}

// The lines of a list as "column|column|..." of the given columns (amounts in their short text).
QStringList lines(dw::DataWindow *shown, const QStringList &columns)
{
    QStringList all;
    for (int row = 1; row <= shown->rowCount(); ++row) {
        QStringList cells;
        for (const QString &column : columns) {
            const QVariant value = shown->store().item(row, column);
            cells << (value.isNull() ? QString()
                      : value.typeId() == qMetaTypeId<Money>() ? value.value<Money>().toShortText()
                                                               : value.toString());
        }
        all << cells.join(QLatin1Char('|'));
    }
    return all;
}

// The 过审 box of a line toggled from the keyboard, as the grid takes a space on a check box.
void toggleMark(dw::DataWindow *shown, int row)
{
    QTableView *grid = shown->grid();
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(row - 1, shown->store().columnNumber(QStringLiteral("ys_flag")) - 1));
    QTest::keyClick(grid, Qt::Key_Space);
    driver::settle();
}

} // namespace

#define STEP() ROAD_STEP(m_night, m_failed, "the night")

class NightAuditDayTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        registerAllWindows();
        m_night = std::make_unique<Night>();
        ROAD_REQUIRE_DAY_DATABASE(m_night);
        QVERIFY(m_night->ready);
        QCOMPARE(accountOf(*m_night), QStringList{QStringLiteral("0.00|0.00|800.00|1000.00|0.00|0.00|0.00|0.00|张三")});
        REQUIRE_BOOKS_BALANCE(m_night->t());
    }
    void cleanupTestCase() { m_night.reset(); }

    // 周夜审 opens 夜审: today's check-ins (赵一's two rooms) and settled accounts (钱二's two
    // rooms); he ticks 过审 on 101 (every stay of the room is marked, the other is not) and reviews
    // the room states (every stay is in an occupied room).
    void auditorMarksTheDaysStays()
    {
        STEP();
        Night &n = *m_night;
        n.server.set(kAudit);
        n.pc.set(kAudit);
        QVERIFY(n.logIn(kAuditor, kAuditorPassword));
        QPointer<SheetWindow> w = fromMenu("m_夜审", names::w_ys);
        QVERIFY(w);
        auto *checkIns = child<dw::DataWindow>(*w, QStringLiteral("dw_1"));
        auto *settledList = child<dw::DataWindow>(*w, QStringLiteral("dw_2"));
        QCOMPARE(lines(checkIns, {"房间名称", "客人编号", "预付款"}),
                 (QStringList{QStringLiteral("101|%1|500").arg(n.stayer), QStringLiteral("102|%1|300").arg(n.stayer)}));
        QCOMPARE(lines(settledList, {"房间名称", "客人编号", "应付价格"}),
                 (QStringList{QStringLiteral("103|%1|360").arg(n.settled), QStringLiteral("104|%1|640").arg(n.settled)}));
        toggleMark(checkIns, 1);
        QCOMPARE(n.rows(QStringLiteral("客房客人入住表"), {"房间名称", "ys_flag"}, QStringLiteral("ORDER BY 房间名称")),
                 (QStringList{QStringLiteral("101|1"), QStringLiteral("102|0")}));
        n.messages.clear();
        QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
        QCOMPARE(n.messages.texts(), QStringList{QStringLiteral("审查房态完成!")});
        REQUIRE_BOOKS_BALANCE(n.t());
    }

    // A right-click on 赵一's line of 101: the prepayment of 500 lowered to 300. The question shows
    // the account's new total, 600; Yes: the stay 300, the account 600, the shift's cash deposits
    // 600, a movement and a deposit-journal row of -200 ("夜审修改", the auditor); the lists reload.
    void prepaymentCorrected()
    {
        STEP();
        Night &n = *m_night;
        QPointer<SheetWindow> w = windows::find<SheetWindow>(QString::fromLatin1(names::w_ys));
        QVERIFY(w);
        auto *checkIns = child<dw::DataWindow>(*w, QStringLiteral("dw_1"));
        n.responses.on(QString::fromLatin1(names::w_ys2), [&](ResponseWindow &c) {
            QCOMPARE(amount(c, "em_1"), Money::fromYuan(500));
            retype(c, "em_1", QStringLiteral("300"));
            n.messages.answer(1);
            driver::click(c, QStringLiteral("cb_1"));
        });
        const qsizetype opened = n.responses.opened().size();
        press(checkIns, 1, Qt::RightButton);
        QCOMPARE(n.responses.opened().mid(opened), QStringList{QString::fromLatin1(names::w_ys2)});
        QCOMPARE(n.messages.texts(), QStringList{audit_corrections::prepaymentQuestion(n.stayer, Money::fromYuan(600))});
        QCOMPARE(n.rows(QStringLiteral("客房客人入住表"), {"房间名称", "$预付款"}, QStringLiteral("ORDER BY 房间名称")),
                 (QStringList{QStringLiteral("101|300.00"), QStringLiteral("102|300.00")}));
        QCOMPARE(n.rows(QStringLiteral("客人信息表"), {"$预付款"}, QStringLiteral("WHERE 客人编号 = ?"), {n.stayer}),
                 QStringList{QStringLiteral("600.00")});
        QCOMPARE(n.rows(QStringLiteral("期内发生明细表"), {"客人编号", "房间名称", "$预付款", "操作人员"},
                        QStringLiteral("WHERE 预付款 < 0")),
                 QStringList{QStringLiteral("%1|101|-200.00|周夜审").arg(n.stayer)});
        QCOMPARE(n.rows(QStringLiteral("jd_yjb"), {"krbh", "fjh", "$je", "sm", "czr"}, QStringLiteral("WHERE je < 0")),
                 QStringList{QStringLiteral("%1|101|-200.00|夜审修改|周夜审").arg(n.stayer)});
        m_deposits = Money::fromYuan(600);
        QCOMPARE(accountOf(n), QStringList{QStringLiteral("0.00|0.00|600.00|1000.00|0.00|0.00|0.00|0.00|张三")});
        driver::settle();
        QCOMPARE(lines(checkIns, {"房间名称", "预付款"}), (QStringList{QStringLiteral("101|300"), QStringLiteral("102|300")}));
        REQUIRE_BOOKS_BALANCE(n.t());
    }

    // A right-click on 钱二's line of 103: the room charge of 360 lowered to 300. Yes: that stay
    // alone 300, his payment 940, the shift's takings 940 through a takings movement of -60.
    void settledRoomChargeCorrected()
    {
        STEP();
        Night &n = *m_night;
        QPointer<SheetWindow> w = windows::find<SheetWindow>(QString::fromLatin1(names::w_ys));
        QVERIFY(w);
        auto *settledList = child<dw::DataWindow>(*w, QStringLiteral("dw_2"));
        n.responses.on(QString::fromLatin1(names::w_ys5), [&](ResponseWindow &c) {
            QCOMPARE(amount(c, "em_1"), Money::fromYuan(360));
            retype(c, "em_1", QStringLiteral("300"));
            n.messages.answer(1);
            driver::click(c, QStringLiteral("cb_1"));
        });
        const qsizetype opened = n.responses.opened().size();
        press(settledList, 1, Qt::RightButton);
        QCOMPARE(n.responses.opened().mid(opened), QStringList{QString::fromLatin1(names::w_ys5)});
        QCOMPARE(n.messages.texts(), QStringList{audit_corrections::roomChargeQuestion(n.settled, Money::fromYuan(940))});
        QCOMPARE(n.rows(QStringLiteral("客房客人入住历史表"), {"房间名称", "$应付价格"}, QStringLiteral("ORDER BY 房间名称")),
                 (QStringList{QStringLiteral("103|300.00"), QStringLiteral("104|640.00")}));
        QCOMPARE(n.rows(QStringLiteral("客人信息表"), {"$实付款"}, QStringLiteral("WHERE 客人编号 = ?"), {n.settled}),
                 QStringList{QStringLiteral("940.00")});
        QCOMPARE(n.rows(QStringLiteral("期内发生明细表"), {"客人编号", "$营业款", "操作人员"}, QStringLiteral("WHERE 营业款 < 0")),
                 QStringList{QStringLiteral("%1|-60.00|周夜审").arg(n.settled)});
        m_takings = Money::fromYuan(940);
        QCOMPARE(accountOf(n), QStringList{QStringLiteral("0.00|0.00|600.00|940.00|0.00|0.00|0.00|0.00|张三")});
        driver::settle();
        QCOMPARE(lines(settledList, {"房间名称", "应付价格"}), (QStringList{QStringLiteral("103|300"), QStringLiteral("104|640")}));
        REQUIRE_BOOKS_BALANCE(n.t());
    }

    // 过房费: the night's fees of both rooms posted (500 over 3 nights and 240 over 2), at the
    // posting time; cancelled, every total back to 0 (nothing of the day stands); posted again.
    void nightsFeesPostedCancelledAndPostedAgain()
    {
        STEP();
        Night &n = *m_night;
        QPointer<SheetWindow> audit = windows::find<SheetWindow>(QString::fromLatin1(names::w_ys));
        QVERIFY(audit);
        QVERIFY(child<QPushButton>(*audit, QStringLiteral("cb_6"))->isVisibleTo(audit));
        QVERIFY(driver::click(*audit, QStringLiteral("cb_6")));
        QPointer<SheetWindow> w = activeWindow(names::w_gffcl);
        QVERIFY(w);
        const QString postings = QStringLiteral("ORDER BY fjh, u_id");
        const QStringList columns{"krbh", "fjh", "$ff", "@gfrq", "@rzrq", "czr"};
        const auto posted = [&](const char *when) {
            return QStringList{QStringLiteral("%1|101|166.67|%2|%2|周夜审").arg(n.stayer, QString::fromLatin1(when)),
                               QStringLiteral("%1|102|120.00|%2|%2|周夜审").arg(n.stayer, QString::fromLatin1(when))};
        };
        QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
        QCOMPARE(n.messages.texts(), QStringList{QStringLiteral("操作成功!")});
        QCOMPARE(n.rows(QStringLiteral("jd_gffb"), columns, postings), posted("2026-08-03 23:30"));
        QCOMPARE(n.rows(QStringLiteral("jd_gffzb"), {"krbh", "fjh", "$zff", "gfcs"}, QStringLiteral("ORDER BY fjh")),
                 (QStringList{QStringLiteral("%1|101|166.67|1").arg(n.stayer), QStringLiteral("%1|102|120.00|1").arg(n.stayer)}));
        REQUIRE_BOOKS_BALANCE(n.t());

        n.messages.clear();
        QVERIFY(driver::click(*w, QStringLiteral("cb_2")));
        QCOMPARE(n.messages.texts(), QStringList{QStringLiteral("操作成功!")});
        QCOMPARE(n.rows(QStringLiteral("jd_gffb"), columns, postings), QStringList());
        QCOMPARE(n.rows(QStringLiteral("jd_gffzb"), {"krbh", "fjh", "$zff", "gfcs"}, QStringLiteral("ORDER BY fjh")),
                 (QStringList{QStringLiteral("%1|101|0.00|0").arg(n.stayer), QStringLiteral("%1|102|0.00|0").arg(n.stayer)}));
        REQUIRE_BOOKS_BALANCE(n.t());

        n.messages.clear();
        n.server.set(kAudit.addSecs(600));
        QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
        QCOMPARE(n.messages.texts(), QStringList{QStringLiteral("操作成功!")});
        QCOMPARE(n.rows(QStringLiteral("jd_gffb"), columns, postings), posted("2026-08-03 23:40"));
        QCOMPARE(n.rows(QStringLiteral("jd_gffzb"), {"krbh", "fjh", "$zff", "gfcs"}, QStringLiteral("ORDER BY fjh")),
                 (QStringList{QStringLiteral("%1|101|166.67|1").arg(n.stayer), QStringLiteral("%1|102|120.00|1").arg(n.stayer)}));
        QVERIFY(driver::click(*w, QStringLiteral("cb_3")));
        driver::settle();
        REQUIRE_BOOKS_BALANCE(n.t());
    }

    // 执行SQL: the preset "修改接营" as listed fails on its "***" ("错误" with the database's text,
    // nothing written); with a figure typed in, the count is asked and Yes keeps it: the carried
    // takings set past the journals, which the books checker reports; set back to what the
    // journals give (0), the books balance again.
    void consolePresetSetsAFigurePastTheBooks()
    {
        STEP();
        Night &n = *m_night;
        QPointer<SheetWindow> audit = windows::find<SheetWindow>(QString::fromLatin1(names::w_ys));
        QVERIFY(audit);
        const QString preset = QStringLiteral("update u_zbyb set jyy=***  where zdh='总台一号机';");
        QString copied;
        QList<msg::Box> failed;
        QStringList asked;
        QList<invariants::Violation> bypassed;
        QList<invariants::Violation> restored;
        n.responses.on(QString::fromLatin1(names::w_zysql), [&](ResponseWindow &w) {
            auto *list = child<QComboBox>(w, QStringLiteral("ddlb_1"));
            auto *statement = child<QPlainTextEdit>(w, QStringLiteral("mle_1"));
            if (!choose(w, "ddlb_1", QStringLiteral("2  修改接营")))
                return;
            QTest::keyClick(list, Qt::Key_Return);
            copied = statement->toPlainText();
            driver::click(w, QStringLiteral("cb_1"));
            failed = n.messages.boxes();
            n.messages.clear();

            const auto run = [&](const QString &figure) {
                statement->clear();
                driver::type(statement, QString(preset).replace(QStringLiteral("***"), figure));
                n.messages.answer(1);
                driver::click(w, QStringLiteral("cb_1"));
                asked << n.messages.texts();
                n.messages.clear();
            };
            run(QStringLiteral("50"));
            bypassed = invariants::check(n.t());
            run(QStringLiteral("0"));
            restored = invariants::check(n.t());
            driver::click(w, QStringLiteral("cb_2"));
        });
        QVERIFY(driver::click(*audit, QStringLiteral("cb_5")));
        QCOMPARE(copied, preset);
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.first().title, QStringLiteral("错误"));
        QVERIFY(!failed.first().text.isEmpty());
        QCOMPARE(asked, (QStringList{QStringLiteral("SQL语句执行成功影响的记录数为1是否保存?"),
                                     QStringLiteral("SQL语句执行成功影响的记录数为1是否保存?")}));
        QCOMPARE(bypassed.size(), 1);
        QVERIFY2(invariants::describe(bypassed).contains(QStringLiteral("zdh=总台一号机, column=jyy, stored=50.00, replayed=0.00")),
                 qPrintable(invariants::describe(bypassed)));
        QVERIFY2(restored.isEmpty(), qPrintable(invariants::describe(restored)));
        QCOMPARE(accountOf(n), QStringList{QStringLiteral("0.00|0.00|600.00|940.00|0.00|0.00|0.00|0.00|张三")});
        REQUIRE_BOOKS_BALANCE(n.t());
    }

    // 房务处理: 吴房务 marks 101 clean while 赵一 stays (OD -> OC), frees 103 (VD -> VC), then every
    // room still to be cleaned (104); once more, nothing is left to change and he is told so.
    void housekeepingSetsRoomsClean()
    {
        STEP();
        Night &n = *m_night;
        n.server.set(kHousekeeping);
        n.pc.set(kHousekeeping);
        QVERIFY(n.logIn(kHousekeeper, kHousekeeperPassword));
        QPointer<SheetWindow> w = fromMenu("m_房务中心", names::w_search_fwcl);
        QVERIFY(w);
        auto *rooms = child<dw::DataWindow>(*w, QStringLiteral("dw_1"));
        const auto one = [&](const char *room, const char *button) {
            const int row = rowOf(rooms, QStringLiteral("fjh"), QString::fromLatin1(room));
            if (row < 1)
                return false;
            press(rooms, row, Qt::LeftButton);
            n.messages.answer(1);
            return driver::click(*w, QString::fromLatin1(button));
        };
        const auto states = [&] {
            return n.rows(QStringLiteral("客房信息表"), {"房间名称", "当前状态", "清洁"}, QStringLiteral("ORDER BY 房间名称"));
        };
        QVERIFY(one("101", "cb_7"));
        QVERIFY(one("103", "cb_6"));
        QCOMPARE(states(), (QStringList{QStringLiteral("101|1|是"), QStringLiteral("102|1|是"), QStringLiteral("103|0|(null)"),
                                        QStringLiteral("104|2|(null)"), QStringLiteral("105|0|(null)")}));
        REQUIRE_BOOKS_BALANCE(n.t());
        n.messages.answer(1);
        QVERIFY(driver::click(*w, QStringLiteral("cb_5")));
        QCOMPARE(states().value(3), QStringLiteral("104|0|(null)"));
        n.messages.clear();
        n.messages.answer(1);
        QVERIFY(driver::click(*w, QStringLiteral("cb_5")));
        QCOMPARE(n.messages.texts().value(1), QStringLiteral("没有需要修改的房间。"));
        REQUIRE_BOOKS_BALANCE(n.t());
    }

    // 王会计 books a write-off of -20 to the terminal in 客房冲帐: the line takes the server's time
    // of the save and his name.
    void financeBooksAWriteOff()
    {
        STEP();
        Night &n = *m_night;
        n.server.set(kWriteOff.addSecs(-300));
        QVERIFY(n.logIn(kFinance, kFinancePassword));
        QPointer<SheetWindow> w = fromMenu("m_冲帐", names::w_cz);
        QVERIFY(w);
        auto *list = child<dw::DataWindow>(*w, QStringLiteral("dw_1"));
        QCOMPARE(list->rowCount(), 0);
        QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
        QCOMPARE(list->rowCount(), 1);
        QVERIFY(chooseCell(*list, 1, QStringLiteral("zdh"), kDesk));
        QVERIFY(typeCell(*list, 1, QStringLiteral("cznr"), QStringLiteral("少收房费")));
        QVERIFY(typeCell(*list, 1, QStringLiteral("je"), QStringLiteral("-20")));
        n.server.set(kWriteOff);
        QVERIFY(driver::click(*w, QStringLiteral("cb_3")));
        driver::settle();
        QCOMPARE(n.rows(QStringLiteral("冲帐费用表"), {"zdh", "cznr", "$je", "czr", "@czsj"}),
                 QStringList{QStringLiteral("总台一号机|少收房费|-20.00|王会计|2026-08-04 07:30")});
        QVERIFY(driver::click(*w, QStringLiteral("cb_4")));
        driver::settle();
        REQUIRE_BOOKS_BALANCE(n.t());
    }

    // 收支帐录入: 王会计 enters 500 of income for the meeting room (an amount mistyped with letters
    // is refused first, nothing stored and nothing typed lost) and 120.50 of expense for linen;
    // each line on the picker's date at the server's time of day, he the handler. The shift's
    // books are not touched.
    void financeEntersIncomeAndExpense()
    {
        STEP();
        Night &n = *m_night;
        n.pc.set(kWriteOff);
        n.server.set(kWriteOff.addSecs(300));
        QPointer<SheetWindow> w = fromMenu("m_收支帐录入", names::w_szlr);
        QVERIFY(w);
        QVERIFY(child<QRadioButton>(*w, QStringLiteral("rb_1"))->isChecked());
        QCOMPARE(text(*w, "sle_jsr"), kFinance);
        retype(*w, "sle_xm", QStringLiteral("会议室租金"));
        retype(*w, "sle_je", QStringLiteral("5OO"));
        retype(*w, "sle_spr", QStringLiteral("刘经理"));
        QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
        QCOMPARE(n.messages.texts(), QStringList{QStringLiteral("金额输入有误，请重新输入！")});
        QCOMPARE(n.rows(QStringLiteral("u_szb"), {"lb"}), QStringList());
        QCOMPARE(text(*w, "sle_xm"), QStringLiteral("会议室租金"));
        n.messages.clear();
        retype(*w, "sle_je", QStringLiteral("500"));
        QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
        QCOMPARE(n.messages.texts(), QStringList{QStringLiteral("录入成功!")});

        n.messages.clear();
        n.server.set(kWriteOff.addSecs(360));
        QVERIFY(driver::click(*w, QStringLiteral("rb_2")));
        retype(*w, "sle_xm", QStringLiteral("购买布草"));
        retype(*w, "sle_je", QStringLiteral("120.50"));
        QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
        QCOMPARE(n.messages.texts(), QStringList{QStringLiteral("录入成功!")});
        QCOMPARE(n.rows(QStringLiteral("u_szb"), {"lb", "xm", "$je", "@rq", "jsr", "spr"}, QStringLiteral("ORDER BY u_id")),
                 (QStringList{QStringLiteral("收入|会议室租金|500.00|2026-08-04 07:35|王会计|刘经理"),
                              QStringLiteral("支出|购买布草|120.50|2026-08-04 07:36|王会计|刘经理")}));
        QVERIFY(driver::click(*w, QStringLiteral("cb_2")));
        driver::settle();
        REQUIRE_BOOKS_BALANCE(n.t());
    }

    // 张三 hands the shift over to 李四 in the morning: the write-off is counted (shown -20, carried
    // into the takings), beside what the night audit corrected.
    void nextHandOverCountsTheWriteOff()
    {
        STEP();
        Night &n = *m_night;
        n.server.set(kHandOver.addSecs(-60));
        QVERIFY(n.logIn(kCashier, kCashierPassword));
        n.server.set(kHandOver);
        QStringList figures;
        n.responses.on(QString::fromLatin1(names::w_operation_turn), [&](ResponseWindow &w) {
            figures = {text(w, "sle_4"), text(w, "sle_5"), text(w, "sle_7"), text(w, "sle_6")};
            QVERIFY(choose(w, "ddlb_1", kNextCashier));
            driver::type(child<QLineEdit>(w, QStringLiteral("sle_2")), kCashierPassword);
            driver::type(child<QLineEdit>(w, QStringLiteral("sle_3")), kNextCashierPassword);
            n.messages.answer(1).answer(2);  // the amounts are right; no voucher
            driver::click(w, QStringLiteral("cb_1"));
        });
        QVERIFY(frame_drive::chooseMenuItem(QStringLiteral("m_员工交班")));
        QCOMPARE(figures.size(), 4);
        QCOMPARE(Money::parseOrZero(figures[0]), m_deposits);
        QCOMPARE(Money::parseOrZero(figures[1]), m_takings);
        QCOMPARE(Money::parseOrZero(figures[2]), Money::fromYuan(-20));
        QCOMPARE(Money::parseOrZero(figures[3]), m_deposits + m_takings - Money::fromYuan(20));
        QVERIFY(program::hasEnded());
        QCOMPARE(accountOf(n), QStringList{QStringLiteral("%1|%2|0.00|0.00|0.00|0.00|0.00|0.00|李四")
                                               .arg(m_deposits.toPlain(), (m_takings - Money::fromYuan(20)).toPlain())});
        REQUIRE_BOOKS_BALANCE(n.t());
    }

    void cleanup()
    {
        driver::settle();
        road::noteFailedStep(m_failed);
        if (m_night)
            m_night->messages.clear();
    }

private:
    std::unique_ptr<Night> m_night;
    QString m_failed;
    // What the shift holds at the hand-over: the day's deposits and takings as the night audit
    // left them.
    Money m_deposits = Money::fromYuan(800);
    Money m_takings = Money::fromYuan(1000);
};

QTEST_MAIN(NightAuditDayTest)
#include "tst_night_audit_day.moc"
