#include "app/all_windows.h"
#include "finance/shift/names.h"
#include "hotel/cash_journal.h"
#include "hotel/deposit_top_up.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "hotel_day_drive.h"
#include "invariants.h"
#include "message_recorder.h"
#include "platform/dw_preview.h"
#include "platform/dw_store.h"
#include "platform/globals.h"
#include "platform/operation.h"
#include "platform/program.h"
#include "platform/settings.h"
#include "printing/preview/names.h"
#include "recording_printer.h"
#include "response_script.h"
#include "road_steps.h"
#include "test_database.h"
#include "test_environment.h"
#include "week_drive.h"

#include <QTest>
#include <memory>

// A shift handed over and the next one's money handed up, down and dropped, driven through the
// frame menu and the windows as the operators work them: 张三 hands the shift over to 李四 with
// both passwords and prints the voucher; the program ends; 李四 logs in, hands 300 of deposits and
// 200 of takings up to finance, takes 100 of deposits back down and drops 50. The cash account,
// the terminal's deposits at finance, the transfer journal, the figures the windows show and the
// replay of the books agree, worked out by hand; the shift detail and the period movements
// preview and print.
using namespace hotel_day;
using week_drive::fromMenu;

namespace {

const QString kDesk = QStringLiteral("总台1");
const QString kLevel = QStringLiteral("前台收银");
const QString kFinanceLevel = QStringLiteral("财务");
const QString kHanding = QStringLiteral("张三");
const QString kReceiving = QStringLiteral("李四");
const QString kFinance = QStringLiteral("王会计");
const QString kHandingPassword = QStringLiteral("zhang2026");
const QString kReceivingPassword = QStringLiteral("li2026");
const QString kFinancePassword = QStringLiteral("wang2026");
// The cashiers take money, hand it up and take it down (front-desk cashier 1, finance 12); finance
// only the finance right.
const QList<int> kCashierRights{1, 2, 3, 4, 5, 6, 7, 8, 12};
const QList<int> kFinanceRights{12};

const QDateTime kShiftStart = at(QStringLiteral("2026-07-01 08:00:00"));
const QDateTime kPosted = at(QStringLiteral("2026-07-01 11:00:00"));
const QDateTime kWrittenOff = at(QStringLiteral("2026-07-01 12:00:00"));
const QDateTime kHandOver = at(QStringLiteral("2026-07-01 16:00:00"));

// 张三's shift: 赵一's cash deposit of 1000 in 101, 钱二's bill of 600 paid in cash, a write-off of
// -20. Handed over: deposits 1000, takings 600, corrections -20, total 1580; carried 1000 and 580.
// 李四's shift: 300 + 200 up, 100 down, 50 dropped. In hand: deposits 1000 + 100 - 300 = 800, takings
// 580 - 200 - 50 = 330; at finance 300 - 100 = 200.
struct Day {
    TemporarySettings settings;
    FakeServerClock server{kShiftStart};
    FakePcClock pc{kShiftStart};
    TestDatabase database;
    MessageRecorder messages;
    ResponseScript responses;
    RecordingPrinter printer;
    QString guest;
    bool ready = false;

    Day()
    {
        beginTheDay();
        if (!database.isReady())
            return;
        setTerminalName(kDesk);
        f_set_file(kSettingsSection, QStringLiteral("ftt"), QStringLiteral("0"));
        fixtures::Hotel h(t());
        h.type(QStringLiteral("标准间"))
            .floor(QStringLiteral("一楼"))
            .room(QStringLiteral("101"), {.state = room_state::Occupied})
            .room(QStringLiteral("102"), {.state = room_state::ToClean})
            .guest(QStringLiteral("赵一"))
            .stay(QStringLiteral("赵一"), QStringLiteral("101"), {.checkIn = kShiftStart})
            .guest(QStringLiteral("钱二"), {.left = 1})
            .pastStay(QStringLiteral("钱二"), QStringLiteral("102"),
                      {.checkOut = kPosted, .due = Money::fromYuan(600), .settled = 1, .clerk = kHanding})
            .level(kLevel, kCashierRights)
            .account(kHanding, {.password = kHandingPassword, .level = kLevel})
            .account(kReceiving, {.password = kReceivingPassword, .level = kLevel})
            .level(kFinanceLevel, kFinanceRights)
            .account(kFinance, {.password = kFinancePassword, .level = kFinanceLevel})
            .terminal(kDesk, {.onDuty = kHanding})
            .shift(kDesk, {.onDuty = kHanding, .start = kShiftStart});
        if (!h.ok())
            return;
        guest = h.guestNumber(QStringLiteral("赵一"));
        const QString settled = h.guestNumber(QStringLiteral("钱二"));
        // The shift's money, booked by the program's own steps as 张三 at this terminal.
        session::logIn(kHanding, kLevel, QString(), kShiftStart);
        session::setTerminal(kDesk);
        session::setFrontDesk(kHanding, kShiftStart);
        server.set(kPosted);
        Operation op(t());
        const bool booked =
            deposit_top_up::book(op, {guest, QStringLiteral("赵一"), QStringLiteral("101"), Money::fromYuan(1000),
                                      cash_journal::PaidBy::Cash, kPosted})
            && cash_journal::record(op, cash_journal::Movement::takingsIn({settled, QStringLiteral("钱二"), {QStringLiteral("102")}},
                                                                          Money::fromYuan(600), kPosted))
            && op.execute(QStringLiteral("UPDATE 客人信息表 SET 实付款 = 600 WHERE 客人编号 = ?"), {settled}, QString())
            && op.execute(QStringLiteral("INSERT INTO 冲帐费用表 (zdh, cznr, je, czr, czsj) VALUES (?, '少收房费', -20, ?, ?)"),
                          {kDesk, kFinance, kWrittenOff}, QString())
            && op.commit();
        resetGlobals();
        ready = booked;
    }
    ~Day()
    {
        endTheDay();
    }

    Transaction &t() { return database.sqlca(); }

    // The program ended after the hand-over: its windows are gone and it starts again.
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

    // The login window as the operator uses it: his name chosen, his password typed, 确定.
    bool logIn(const QString &name, const QString &password)
    {
        return logInThroughWindow(name, password);
    }
};

// A field's text, whatever kind of field it is.
QString shown(QWidget &w, const char *name)
{
    return text(w, name);
}

// The rows of the shift account, "jyf|jyy|qyf|qyy|sjyf|sjyy|xfyf|xfyy|zby".
QStringList accountOf(Day &d)
{
    return d.rows(QStringLiteral("u_zbyb"), {"$jyf", "$jyy", "$qyf", "$qyy", "$sjyf", "$sjyy", "$xfyf", "$xfyy", "zby"},
                  QStringLiteral("WHERE zdh = ?"), {kDesk});
}

} // namespace

#define STEP() ROAD_STEP(m_day, m_failed, "the day")

class ShiftHandOverTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        registerAllWindows();
        m_day = std::make_unique<Day>();
        ROAD_REQUIRE_DAY_DATABASE(m_day);
        QVERIFY(m_day->ready);
        REQUIRE_BOOKS_BALANCE(m_day->t());
    }
    void cleanupTestCase() { m_day.reset(); }

    // 张三 logs in at the terminal he holds, opens 员工交班 and checks his shift before handing
    // it over: the shift detail and the period movements, each previewed and printed.
    void reportsOfTheShiftPreviewAndPrint()
    {
        STEP();
        Day &d = *m_day;
        d.server.set(kHandOver.addSecs(-600));
        QVERIFY(d.logIn(kHanding, kHandingPassword));
        QCOMPARE(session::current().login_front_name, kHanding);
        QCOMPARE(session::current().login_front_time, kShiftStart);

        int detailRows = -1;
        int movementRows = -1;
        QList<int> previewed;
        // The preview a report opened (it outlives the report's window), printed and closed.
        const auto printPreview = [&] {
            QPointer<QWidget> preview = windows::find(QString::fromLatin1(names::w_print_preview));
            if (!preview)
                return;
            previewed << child<dw::ReportView>(*preview, QStringLiteral("dw_print"))->store().rowCount();
            d.messages.answer(1);  // 确定现在立即打印？
            driver::click(*preview, QStringLiteral("cb_print"));
            preview->close();
            driver::settle();
        };
        d.responses.on(QString::fromLatin1(names::w_printmx), [&](ResponseWindow &w) {
            detailRows = child<dw::DataWindow>(w, QStringLiteral("dw_1"))->rowCount();
            driver::click(w, QStringLiteral("uo_1"));
            driver::click(w, QStringLiteral("uo_2"));
        });
        d.responses.on(QString::fromLatin1(names::w_operation_turn_mx), [&](ResponseWindow &w) {
            movementRows = child<dw::DataWindow>(w, QStringLiteral("dw_1"))->rowCount();
            driver::click(w, QStringLiteral("cb_1"));
            driver::click(w, QStringLiteral("cb_2"));
        });
        d.responses.on(QString::fromLatin1(names::w_operation_turn), [&](ResponseWindow &w) {
            driver::click(w, QStringLiteral("cb_4"));
            driver::settle();
            printPreview();
            driver::click(w, QStringLiteral("cb_3"));
            driver::settle();
            printPreview();
            driver::click(w, QStringLiteral("cb_2"));
        });
        QVERIFY(frame_drive::chooseMenuItem(QStringLiteral("m_员工交班")));
        QCOMPARE(d.responses.opened().count(QString::fromLatin1(names::w_printmx)), 1);
        // The shift detail: 赵一's cash deposit; the period movements: the deposit and 钱二's takings.
        QVERIFY2(detailRows > 0, qPrintable(QString::number(detailRows)));
        QCOMPARE(movementRows, 2);
        QCOMPARE(previewed, (QList<int>{detailRows, movementRows}));
        QCOMPARE(d.printer.jobs().size(), 2);
        // Checking the shift wrote nothing.
        QCOMPARE(accountOf(d), QStringList{QStringLiteral("0.00|0.00|1000.00|600.00|0.00|0.00|0.00|0.00|张三")});
        REQUIRE_BOOKS_BALANCE(d.t());
    }

    // 员工交班: 李四 chosen, both passwords typed, the amounts confirmed; the shift passes to him,
    // the voucher prints, the program asks for a new login and ends.
    void handOverWithBothPasswords()
    {
        STEP();
        Day &d = *m_day;
        d.server.set(kHandOver);
        QStringList figures;
        d.responses.on(QString::fromLatin1(names::w_operation_turn), [&](ResponseWindow &w) {
            figures = {shown(w, "sle_1"), shown(w, "sle_4"), shown(w, "sle_5"), shown(w, "sle_7"), shown(w, "sle_6")};
            QVERIFY(choose(w, "ddlb_1", kReceiving));
            driver::type(child<QLineEdit>(w, QStringLiteral("sle_2")), kHandingPassword);
            driver::type(child<QLineEdit>(w, QStringLiteral("sle_3")), kReceivingPassword);
            driver::type(child<QPlainTextEdit>(w, QStringLiteral("mle_1")), QStringLiteral("钥匙两把"));
            d.messages.answer(1).answer(1);  // the amounts are right; print the voucher
            driver::click(w, QStringLiteral("cb_1"));
        });
        QVERIFY(frame_drive::chooseMenuItem(QStringLiteral("m_员工交班")));
        QCOMPARE(figures.value(0), kHanding);
        QCOMPARE(Money::parseOrZero(figures.value(1)), Money::fromYuan(1000));
        QCOMPARE(Money::parseOrZero(figures.value(2)), Money::fromYuan(600));
        QCOMPARE(Money::parseOrZero(figures.value(3)), Money::fromYuan(-20));
        QCOMPARE(Money::parseOrZero(figures.value(4)), Money::fromYuan(1580));
        QCOMPARE(d.messages.texts().value(1), QStringLiteral("交接成功，现在当班前台操作员是：【李四】！\n是否打印交接单？"));
        QCOMPARE(d.messages.last().text, QStringLiteral("请重新登录系统!"));
        QVERIFY(program::hasEnded());
        QCOMPARE(session::current().login_name, kReceiving);
        // The voucher of the hand-over, printed once.
        QCOMPARE(d.printer.jobs().size(), 3);
        QCOMPARE(d.rows(QStringLiteral("交缴接表"), {"交缴方式", "交班人员", "接班人员", "$预付款", "$营业款", "说明", "@交缴时间", "zdh"}),
                 QStringList{QStringLiteral("0|张三|李四|1000.00|600.00|钥匙两把冲帐金额:-20元|2026-07-01 16:00|总台1")});
        QCOMPARE(accountOf(d), QStringList{QStringLiteral("1000.00|580.00|0.00|0.00|0.00|0.00|0.00|0.00|李四")});
        QCOMPARE(d.rows(QStringLiteral("u_zbyb"), {"@jbsj"}, QStringLiteral("WHERE zdh = ?"), {kDesk}),
                 QStringList{QStringLiteral("2026-07-01 16:00")});
        REQUIRE_BOOKS_BALANCE(d.t());
    }

    // The program has ended; 李四 starts it and logs in: the terminal's shift is his since the
    // hand-over.
    void receivingOperatorLogsIn()
    {
        STEP();
        Day &d = *m_day;
        d.restart();
        d.server.set(kHandOver.addSecs(300));
        QVERIFY(d.logIn(kReceiving, kReceivingPassword));
        QCOMPARE(session::current().login_front_name, kReceiving);
        QCOMPARE(session::current().login_front_time, kHandOver);
        QVERIFY(session::onDuty());
    }

    // 上缴金额: 300 of deposits and 200 of takings to 王会计, both passwords; the voucher prints.
    void handUp()
    {
        STEP();
        Day &d = *m_day;
        d.server.set(kHandOver.addSecs(3600));
        QPointer<SheetWindow> w = fromMenu("m_上缴营业款", names::w_money_up);
        QVERIFY(w);
        QCOMPARE(Money::parseOrZero(shown(*w, "sle_5")), Money::fromYuan(1000));
        QCOMPARE(Money::parseOrZero(shown(*w, "sle_6")), Money::fromYuan(580));
        QVERIFY(choose(*w, "ddlb_1", kFinance));
        retype(*w, "em_1", QStringLiteral("300"));
        retype(*w, "em_2", QStringLiteral("200"));
        driver::type(child<QLineEdit>(*w, QStringLiteral("sle_2")), kReceivingPassword);
        driver::type(child<QLineEdit>(*w, QStringLiteral("sle_3")), kFinancePassword);
        d.messages.answer(1).answer(1);
        QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
        driver::settle();
        QVERIFY(!w);
        QCOMPARE(d.printer.jobs().size(), 4);
        QCOMPARE(accountOf(d), QStringList{QStringLiteral("1000.00|580.00|0.00|0.00|300.00|200.00|0.00|0.00|李四")});
        REQUIRE_BOOKS_BALANCE(d.t());
    }

    // 下放金额: 100 of deposits back down from 王会计.
    void handDown()
    {
        STEP();
        Day &d = *m_day;
        d.server.set(kHandOver.addSecs(7200));
        QPointer<SheetWindow> w = fromMenu("m_下放营业款", names::w_money_down);
        QVERIFY(w);
        QCOMPARE(Money::parseOrZero(shown(*w, "sle_7")), Money::fromYuan(300));
        QVERIFY(choose(*w, "ddlb_1", kFinance));
        retype(*w, "em_1", QStringLiteral("100"));
        driver::type(child<QLineEdit>(*w, QStringLiteral("sle_2")), kReceivingPassword);
        driver::type(child<QLineEdit>(*w, QStringLiteral("sle_3")), kFinancePassword);
        d.messages.answer(1).answer(1);
        QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
        driver::settle();
        QVERIFY(!w);
        QCOMPARE(d.printer.jobs().size(), 5);
        QCOMPARE(accountOf(d), QStringList{QStringLiteral("1000.00|580.00|0.00|0.00|300.00|200.00|100.00|0.00|李四")});
        REQUIRE_BOOKS_BALANCE(d.t());
    }

    // 前台投款: 50 dropped, 李四's password alone.
    void cashDrop()
    {
        STEP();
        Day &d = *m_day;
        d.server.set(kHandOver.addSecs(10800));
        QPointer<SheetWindow> w = fromMenu("m_前台投款", names::w_money_tkk);
        QVERIFY(w);
        retype(*w, "em_1", QStringLiteral("50"));
        driver::type(child<QLineEdit>(*w, QStringLiteral("sle_2")), kReceivingPassword);
        d.messages.answer(1).answer(1);
        QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
        driver::settle();
        QVERIFY(!w);
        QCOMPARE(d.printer.jobs().size(), 6);
        REQUIRE_BOOKS_BALANCE(d.t());
    }

    // What every part of the books says, worked out by hand: in hand 800 of deposits (1000 +
    // 100 - 300) and 330 of takings (580 - 200 - 50), 200 of deposits at finance.
    void booksAgree()
    {
        STEP();
        Day &d = *m_day;
        QCOMPARE(accountOf(d), QStringList{QStringLiteral("1000.00|580.00|0.00|0.00|300.00|250.00|100.00|0.00|李四")});
        QCOMPARE(d.rows(QStringLiteral("u_zdszb"), {"$zsjyf"}, QStringLiteral("WHERE zdh = ?"), {kDesk}), QStringList{QStringLiteral("200.00")});
        QCOMPARE(d.rows(QStringLiteral("交缴接表"), {"交缴方式", "交班人员", "接班人员", "$预付款", "$营业款", "说明", "@交缴时间", "zdh"},
                        QStringLiteral("ORDER BY 交缴时间")),
                 (QStringList{QStringLiteral("0|张三|李四|1000.00|600.00|钥匙两把冲帐金额:-20元|2026-07-01 16:00|总台1"),
                              QStringLiteral("1|李四|王会计|300.00|200.00||2026-07-01 17:00|总台1"),
                              QStringLiteral("2|李四|王会计|100.00|0.00||2026-07-01 18:00|总台1"),
                              QStringLiteral("1|李四||0.00|50.00|前台投款|2026-07-01 19:00|总台1")}));
        // The windows show the same: the hand-over, the hand-up, the hand-down and the drop.
        QStringList handOverShows;
        d.responses.on(QString::fromLatin1(names::w_operation_turn), [&](ResponseWindow &w) {
            handOverShows = {shown(w, "sle_4"), shown(w, "sle_5"), shown(w, "sle_7"), shown(w, "sle_6")};
            driver::click(w, QStringLiteral("cb_2"));
        });
        QVERIFY(frame_drive::chooseMenuItem(QStringLiteral("m_员工交班")));
        QCOMPARE(handOverShows.size(), 4);
        QCOMPARE(Money::parseOrZero(handOverShows[0]), Money::fromYuan(800));
        QCOMPARE(Money::parseOrZero(handOverShows[1]), Money::fromYuan(330));
        QCOMPARE(Money::parseOrZero(handOverShows[2]), Money());
        QCOMPARE(Money::parseOrZero(handOverShows[3]), Money::fromYuan(1130));
        for (const auto &[item, window] : {std::pair{"m_上缴营业款", names::w_money_up}, std::pair{"m_下放营业款", names::w_money_down},
                                           std::pair{"m_前台投款", names::w_money_tkk}}) {
            QPointer<SheetWindow> w = fromMenu(item, window);
            QVERIFY(w);
            QCOMPARE(Money::parseOrZero(shown(*w, "sle_5")), Money::fromYuan(800));
            QCOMPARE(Money::parseOrZero(shown(*w, "sle_6")), Money::fromYuan(330));
            if (QString::fromLatin1(window) == QString::fromLatin1(names::w_money_down))
                QCOMPARE(Money::parseOrZero(shown(*w, "sle_7")), Money::fromYuan(200));
            QVERIFY(driver::click(*w, QStringLiteral("cb_2")));
            driver::settle();
        }
        QCOMPARE(d.printer.jobs().size(), 6);
        // And the replay of the journals gives the account.
        REQUIRE_BOOKS_BALANCE(d.t());
    }
    void cleanup()
    {
        driver::settle();
        road::noteFailedStep(m_failed);
        if (m_day)
            m_day->messages.clear();
    }

private:
    std::unique_ptr<Day> m_day;
    QString m_failed;
};

QTEST_MAIN(ShiftHandOverTest)
#include "tst_shift_handover.moc"
