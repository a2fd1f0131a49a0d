#include "app/all_windows.h"
#include "fault_sweep.h"
#include "finance/shift/names.h"
#include "finance/shift/operation_turn_model.h"
#include "finance/shift/w_operation_turn.h"
#include "frame_drive.h"
#include "hotel/cash_journal.h"
#include "hotel/session.h"
#include "hotel/transfers.h"
#include "hotel/two_person_check.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/globals.h"
#include "platform/operation.h"
#include "platform/program.h"
#include "platform/text.h"
#include "platform/transaction.h"
#include "recording_printer.h"
#include "response_script.h"
#include "test_database.h"
#include "test_environment.h"
#include "type_sizes.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_commandbutton.h"
#include "window_driver.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

// "员工交班" (F4) of the frame: the hand-over window as it opens (who hands over, who may take
// over, the figures of this terminal's shift), and 交接(&Y): both passwords, the confirmation,
// the one transaction that carries the shift, the login passing to the receiving operator, the
// voucher and the end of the program.
namespace {

const QString kTerminal = QStringLiteral("总台1");
const QString kOther = QStringLiteral("总台2");
const QString kCashiers = QStringLiteral("收银员");
const QString kLeads = QStringLiteral("领班");
const QString kZhang = QStringLiteral("张三");  // on duty and logged in
const QString kLi = QStringLiteral("李四");     // takes over
const QString kZhangPassword = QStringLiteral("zs1234");
const QString kLiPassword = QStringLiteral("ls1234");
const QDateTime kStart = at(QStringLiteral("2026-12-19 08:00:00"));
const QDateTime kOpened = at(QStringLiteral("2026-12-19 16:00:00"));
const QDateTime kCommitted = at(QStringLiteral("2026-12-19 16:05:00"));
const QString kWindow = QString::fromLatin1(names::w_operation_turn);
const QString kMenuItem = QStringLiteral("m_员工交班");

struct Fixture {
    TemporarySettings settings;
    FakeServerClock server{kOpened};
    FakePcClock pc{kOpened};
    TestDatabase database;
    MessageRecorder messages;
    ResponseScript responses;
    RecordingPrinter printer;
    int ended = 0;
    bool rolledBackBeforeEnd = true;
    bool ready = false;

    Fixture()
    {
        driver::closeWorkWindows();
        resetGlobals();
        message().clear();
        program::resetEnded();
        program::setEndHandler([this](int) {
            ++ended;
            rolledBackBeforeEnd = rolledBackBeforeEnd && !t().inTransaction();
        });
        session::setTerminal(kTerminal);
        session::logIn(kZhang, kCashiers, text::passwordDigest(kZhangPassword), kStart);
        session::setFrontDesk(kZhang, kStart);
        if (!database.isReady())
            return;
        registerAllWindows();
        fixtures::Hotel h(t());
        h.level(kCashiers, {1})
            .level(kLeads, {1, 2, 15, 16, 18})
            .account(kZhang, {.password = kZhangPassword, .level = kCashiers})
            .account(kLi, {.password = kLiPassword, .level = kLeads})
            .terminal(kTerminal, {.onDuty = kZhang})
            .shift(kTerminal, {.onDuty = kZhang,
                               .start = kStart,
                               .carriedDeposits = Money::fromYuan(1000),
                               .carriedTakings = Money::fromYuan(200),
                               .periodDeposits = Money::fromYuan(300),
                               .periodTakings = Money::fromYuan(400),
                               .upDeposits = Money::fromYuan(100),
                               .upTakings = Money::fromYuan(150),
                               .downDeposits = Money::fromYuan(20),
                               .downTakings = Money::fromYuan(50)});
        ready = h.ok();
    }
    ~Fixture()
    {
        program::setEndHandler(nullptr);
        program::resetEnded();
        driver::closeWorkWindows();
    }

    Transaction &t() { return database.sqlca(); }
    bool run(const QString &sql, const QVariantList &binds = {}) { return t().execute(sql, binds) && t().commit(); }
    QVariant scalar(const QString &sql, const QVariantList &binds = {}) { return database.scalar(sql, binds); }
    int count(const QString &from) { return scalar(QStringLiteral("SELECT count(*) FROM ") + from).toInt(); }

    bool correction(const QString &terminal, const QDateTime &when, const QString &amount)
    {
        return run(QStringLiteral("INSERT INTO 冲帐费用表 (cznr, je, czr, czsj, zdh) VALUES ('冲帐', ?, ?, ?, ?)"),
                   {QVariant::fromValue(Money::parseOrZero(amount)), kZhang, when, terminal});
    }
    // The terminal's row written over: jyf, jyy, qyf, qyy, sjyf, sjyy, xfyf, xfyy.
    bool account(const QStringList &amounts)
    {
        QVariantList binds;
        for (const QString &amount : amounts)
            binds << QVariant::fromValue(Money::parseOrZero(amount));
        binds << kTerminal;
        return run(QStringLiteral("UPDATE u_zbyb SET jyf = ?, jyy = ?, qyf = ?, qyy = ?, sjyf = ?, sjyy = ?, xfyf = ?, "
                                  "xfyy = ? WHERE zdh = ?"),
                   binds);
    }
    Money money(const QString &column)
    {
        return Money::fromVariant(scalar(QStringLiteral("SELECT %1 FROM u_zbyb WHERE zdh = ?").arg(column), {kTerminal}));
    }

    // Opens the hand-over from the frame menu; `play` acts on the window while it is open.
    bool handOver(const std::function<void(w_operation_turn &)> &play)
    {
        bool played = false;
        responses.on(kWindow, [&](ResponseWindow &window) {
            played = true;
            play(static_cast<w_operation_turn &>(window));
        });
        return frame_drive::chooseMenuItem(kMenuItem) && played;
    }
};

template <typename T = QWidget>
T *control(QWidget &window, const char *name)
{
    return driver::child<T>(window, QLatin1String(name));
}

QString shownIn(QWidget &window, const char *name)
{
    return control<QLineEdit>(window, name)->text();
}

// The receiving operator chosen and both passwords typed.
void fill(QWidget &window, const QString &receiver = kLi, const QString &handing = kZhangPassword,
          const QString &receiving = kLiPassword)
{
    driver::choose(control<QComboBox>(window, "ddlb_1"), receiver);
    driver::type(control<QLineEdit>(window, "sle_2"), handing);
    driver::type(control<QLineEdit>(window, "sle_3"), receiving);
}

QStringList figuresOf(QWidget &window)
{
    return {shownIn(window, "sle_4"), shownIn(window, "sle_5"), shownIn(window, "sle_7"), shownIn(window, "sle_6")};
}

QStringList items(QWidget &window)
{
    auto *list = control<QComboBox>(window, "ddlb_1");
    QStringList all;
    for (int i = 0; i < list->count(); ++i)
        all << list->itemText(i);
    all.sort();
    return all;
}

} // namespace

class OperationTurnTest : public QObject {
    Q_OBJECT
private slots:
    // The window as it opens from F4: its texts, its boxes, its keyboard order, the focus.
    void layout()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        frame_drive::Frame frame;
        QVERIFY(f.handOver([&](w_operation_turn &w) {
            QCOMPARE(w.windowTitle(), QStringLiteral("交接班"));
            const QList<QPair<const char *, QString>> labels = {
                {"st_1", "交班操作员"},     {"st_2", "交班操作员密码"}, {"st_3", "接班操作员"},
                {"st_6", "接班操作员密码"}, {"st_7", "移交预付押金款"}, {"st_8", "移交现金营业款"},
                {"st_9", "冲帐金额"},       {"st_10", "合计移交总额"},  {"st_11", "移交时其它情况"},
                {"st_13", "⊙为防止误操作，双方需先确认移交金额完全正确后，再输入口令完成交接"},
                {"st_4", "⊙如果金额数据不正确，在双方同意的情况下可以使用财务管理中的金额冲"},
                {"st_5", "帐功能进行更改"},
            };
            for (const auto &[name, caption] : labels)
                QCOMPARE(control<QLabel>(w, name)->text(), caption);
            const QList<QPair<const char *, QString>> buttons = {
                {"cb_3", "期内发生额明细(&P)"}, {"cb_4", "打印交班明细"}, {"cb_1", "交接(&Y)"}, {"cb_2", "取消(&N)"}};
            for (const auto &[name, caption] : buttons)
                QCOMPARE(control<QPushButton>(w, name)->text(), caption);
            QVERIFY(control<uo_commandbutton>(w, "cb_2")->isCancel());

            // Display only: the handing operator and the figures; only the corrections take the focus.
            for (const char *name : {"sle_1", "sle_4", "sle_5", "sle_6", "sle_7"})
                QVERIFY2(control<QLineEdit>(w, name)->isReadOnly(), name);
            for (const char *name : {"sle_1", "sle_4", "sle_5", "sle_6"})
                QCOMPARE(control<QLineEdit>(w, name)->focusPolicy(), Qt::NoFocus);
            QVERIFY(control<QLineEdit>(w, "sle_7")->focusPolicy() != Qt::NoFocus);
            for (const char *name : {"sle_2", "sle_3"}) {
                QCOMPARE(control<QLineEdit>(w, name)->echoMode(), QLineEdit::Password);
                QCOMPARE(control<QLineEdit>(w, name)->text(), QString());
            }
            QCOMPARE(control<nvo_color_singlelineedit>(w, "sle_6")->textColor(), 255L);
            QVERIFY(!control<QComboBox>(w, "ddlb_1")->isEditable());
            QVERIFY(control<QWidget>(w, "dw_1")->isHidden());
            QVERIFY(control<QWidget>(w, "ole_1")->isHidden());

            // Nothing chosen, the focus on the receiving operator, then the keyboard order.
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            QCOMPARE(control<QComboBox>(w, "ddlb_1")->currentIndex(), -1);
            QCOMPARE(control<QComboBox>(w, "ddlb_1")->currentText(), QString());
            QCOMPARE(QApplication::focusWidget(), control<QWidget>(w, "ddlb_1"));
            QStringList order{QApplication::focusWidget()->objectName()};
            for (int i = 0; i < 9; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                order << QApplication::focusWidget()->objectName();
            }
            QCOMPARE(order, (QStringList{"ddlb_1", "mle_1", "sle_2", "sle_3", "cb_1", "sle_7", "cb_2", "cb_3", "cb_4",
                                         "ddlb_1"}));

            // The remarks take 200 characters.
            auto *remarks = control<QPlainTextEdit>(w, "mle_1");
            remarks->setFocus();
            driver::type(remarks, QString(210, QLatin1Char('x')));
            QCOMPARE(remarks->toPlainText().size(), 200);

            // Esc closes it and nothing is asked.
            QTest::keyClick(&w, Qt::Key_Escape);
            QVERIFY(w.closeRequested());
        }));
        QCOMPARE(f.messages.count(), 0);
    }

    // Every text is 9-point Arial, the kit's buttons and boxes too.
    void typeSizesAsDesigned()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        frame_drive::Frame frame;
        QVERIFY(f.handOver([&](w_operation_turn &w) {
            QCOMPARE(wrongTypeSizes(&w, {{"cb_1", 9, false}, {"cb_2", 9, false}, {"cb_3", 9, false}, {"cb_4", 9, false},
                                         {"ddlb_1", 9, false}, {"sle_2", 9, false}, {"sle_7", 9, false}}),
                     QString());
            QTest::keyClick(&w, Qt::Key_Escape);
        }));
    }

    // The two report buttons open the period movements and the shift detail by name; the
    // hand-over window stays as it was.
    void reports()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        // Stand-ins under the reports' names, so that each opening is seen.
        for (const char *name : {names::w_operation_turn_mx, names::w_printmx})
            windows::registerResponseWindow(QString::fromLatin1(name),
                                            [name] { return new ResponseWindow(QString::fromLatin1(name)); });
        frame_drive::Frame frame;
        QVERIFY(f.handOver([&](w_operation_turn &w) {
            const QStringList shown = figuresOf(w);
            driver::click(w, QStringLiteral("cb_3"));
            driver::click(w, QStringLiteral("cb_4"));
            QCOMPARE(figuresOf(w), shown);
            QVERIFY(!w.closeRequested());
        }));
        QCOMPARE(f.responses.opened(), (QStringList{kWindow, QString::fromLatin1(names::w_operation_turn_mx),
                                                    QString::fromLatin1(names::w_printmx)}));
        QCOMPARE(f.messages.count(), 0);
    }

    // Who is offered: not barred, a level granting right 1 that exists, not the operator on duty
    // (who is logged in), names trimmed.
    void receivers()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        fixtures::Hotel h(f.t());
        h.level(QStringLiteral("客房"), {17})
            .account(QStringLiteral("王五"), {.level = kCashiers, .barred = 1})
            .account(QStringLiteral("赵六"), {.level = QStringLiteral("客房")})
            .account(QStringLiteral("钱七"), {.level = QStringLiteral("无此等级")})
            .account(QStringLiteral(" 孙八 "), {.level = kCashiers});
        QVERIFY(h.ok());
        frame_drive::Frame frame;
        QVERIFY(f.handOver([&](w_operation_turn &w) {
            QCOMPARE(items(w), (QStringList{QStringLiteral("孙八"), kLi, fixtures::kSeededOperator}));
            QCOMPARE(shownIn(w, "sle_1"), kZhang);
        }));
    }

    // No other operator may take the shift: the receiving list, opened by the mouse or the keys,
    // says why and stays closed, and 交接(&Y) still stops without a word. With a receiver the
    // list opens and says nothing.
    void noOneToTakeOver_data()
    {
        QTest::addColumn<bool>("alone");
        QTest::addColumn<QString>("how");
        for (const bool alone : {true, false}) {
            for (const char *how : {"click", "Alt+Down"})
                QTest::addRow("%s, %s", alone ? "alone" : "with a receiver", how) << alone << QString::fromLatin1(how);
        }
    }
    void noOneToTakeOver()
    {
        QFETCH(bool, alone);
        QFETCH(QString, how);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        if (alone)
            QVERIFY(f.run(QStringLiteral("UPDATE 操作员工表 SET 禁止登录 = 1 WHERE 姓名 <> ?"), {kZhang}));
        frame_drive::Frame frame;
        QVERIFY(f.handOver([&](w_operation_turn &w) {
            auto *list = control<QComboBox>(w, "ddlb_1");
            QCOMPARE(list->count() == 0, alone);
            if (how == QLatin1String("click"))
                QTest::mouseClick(list, Qt::LeftButton, {}, list->rect().center());
            else
                QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);
            driver::settle();
            QCOMPARE(QApplication::activePopupWidget() != nullptr, !alone);
            if (QWidget *popup = QApplication::activePopupWidget()) {
                QTest::keyClick(popup, Qt::Key_Escape);
                driver::settle();
            }
            if (alone) {
                QCOMPARE(f.messages.texts(), QStringList{operation_turn::kNoReceivers});
                QCOMPARE(f.messages.last().title, QStringLiteral("提示"));
                f.messages.clear();
                driver::type(control<QLineEdit>(w, "sle_2"), kZhangPassword);
                QVERIFY(driver::click(w, QStringLiteral("cb_1")));
                QCOMPARE(f.messages.count(), 0);
                QVERIFY(windows::find(kWindow));
            } else {
                QCOMPARE(f.messages.count(), 0);
            }
            QVERIFY(driver::click(w, QStringLiteral("cb_2")));
        }));
        QCOMPARE(f.count(QStringLiteral("员工登录表 WHERE 登录事件 = 0")), 0);
    }

    // The operators cannot be read: the window says so and closes, showing no figures.
    void receiversUnreadable()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        frame_drive::Frame frame;
        QVERIFY(f.run(QStringLiteral("ALTER TABLE 权限等级表 RENAME TO 权限等级表_gone")));
        bool answered = false;
        f.responses.on(kWindow, [&](ResponseWindow &) { answered = true; });
        QVERIFY(frame_drive::chooseMenuItem(kMenuItem));
        QVERIFY(!answered);  // closed in its open event
        QVERIFY(!windows::find(kWindow));
        QCOMPARE(f.messages.texts(), QStringList{operation_turn::kReceiversFailed});
        QCOMPARE(f.messages.last().title, QStringLiteral("错误"));
    }

    // Another operator logged in at the PC of the operator on duty: neither of them is offered, so
    // that a hand-over always takes two people.
    void receiversLeaveOutTheOperatorOnDuty()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        session::logIn(kLi, kLeads, text::passwordDigest(kLiPassword), kStart);
        const operation_turn::Opening shown = operation_turn::open(f.t());
        QVERIFY(!shown.receiversFailed);
        QCOMPARE(shown.handing, kZhang);
        QCOMPARE(shown.receivers, QStringList{fixtures::kSeededOperator});
    }

    // The figures at opening: the terminal's account (none: zeros), deposits and takings in
    // hand, the corrections of this terminal from the shift start to now, both ends included.
    void figures_data()
    {
        QTest::addColumn<QStringList>("row");  // jyf, jyy, qyf, qyy, sjyf, sjyy, xfyf, xfyy; empty: no row
        QTest::addColumn<QStringList>("corrections");  // "terminal|time|amount"
        QTest::addColumn<QStringList>("shown");  // sle_4, sle_5, sle_7, sle_6
        QTest::newRow("the fixture's account")
            << QStringList{"1000", "200", "300", "400", "100", "150", "20", "50"} << QStringList{}
            << QStringList{"1220.00", "500.00", "0", "1720.00"};
        QTest::newRow("no account row: zeros, the total is the corrections")
            << QStringList{} << QStringList{"总台1|2026-12-19 09:00:00|-12.5"} << QStringList{"0.00", "0.00", "-12.5", "-12.50"};
        QTest::newRow("more handed up than held")
            << QStringList{"0", "10", "50.5", "0", "100", "30.25", "0", "0"} << QStringList{}
            << QStringList{"-49.50", "-20.25", "0", "-69.75"};
        QTest::newRow("corrections at both ends counted, before the start, later and elsewhere not")
            << QStringList{"0", "500", "0", "0", "0", "0", "0", "0"}
            << QStringList{"总台1|2026-12-19 08:00:00|-5", "总台1|2026-12-19 16:00:00|-15", "总台1|2026-12-19 07:59:59|-100",
                           "总台1|2026-12-19 16:00:01|-200", "总台2|2026-12-19 12:00:00|-300"}
            << QStringList{"0.00", "500.00", "-20", "480.00"};
    }
    void figures()
    {
        QFETCH(QStringList, row);
        QFETCH(QStringList, corrections);
        QFETCH(QStringList, shown);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        if (row.isEmpty())
            QVERIFY(f.run(QStringLiteral("DELETE FROM u_zbyb WHERE zdh = ?"), {kTerminal}));
        else
            QVERIFY(f.account(row));
        for (const QString &entry : corrections) {
            const QStringList parts = entry.split(QLatin1Char('|'));
            QVERIFY(f.correction(parts[0], at(parts[1]), parts[2]));
        }
        frame_drive::Frame frame;
        QVERIFY(f.handOver([&](w_operation_turn &w) {
            QCOMPARE(figuresOf(w), shown);
        }));
        QCOMPARE(f.messages.count(), 0);
    }

    // 交接(&Y) up to the confirmation: both stored passwords read first, then each typed one
    // (trimmed, at least 4 GBK bytes, matching; an empty stored password matches nothing). The
    // confirmation is answered No: nothing is written either way.
    void passwords_data()
    {
        QTest::addColumn<QString>("change");  // SQL run once the window is open
        QTest::addColumn<QString>("receiver");
        QTest::addColumn<QString>("handing");
        QTest::addColumn<QString>("receiving");
        QTest::addColumn<QString>("shown");  // the message's text; empty: none
        QTest::addColumn<bool>("enabled");   // cb_1 afterwards
        QTest::addColumn<QStringList>("after");  // sle_2, sle_3, the focus
        const QString asked = QStringLiteral("确定交接金额");
        QTest::newRow("no receiver chosen") << QString() << QString() << kZhangPassword << kLiPassword << QString() << true
                                            << QStringList{kZhangPassword, kLiPassword, "cb_1"};
        QTest::newRow("both right, typed with blanks around")
            << QString() << kLi << "  zs1234 " << " ls1234  " << asked << true << QStringList{"", "", "ddlb_1"};
        QTest::newRow("handing password wrong") << QString() << kLi << "zs12345" << kLiPassword
                                                << two_person_check::kOnDutyRefused << true
                                                << QStringList{"", kLiPassword, "sle_2"};
        QTest::newRow("receiving password wrong") << QString() << kLi << kZhangPassword << "ls123"
                                                  << operation_turn::kReceivingRefused << true
                                                  << QStringList{kZhangPassword, "", "sle_3"};
        QTest::newRow("three bytes refused even when right")
            << QStringLiteral("UPDATE 操作员工表 SET 密码 = '%1' WHERE 姓名 = '李四'").arg(text::passwordDigest("abc")) << kLi
            << kZhangPassword << "abc" << operation_turn::kReceivingRefused << true
            << QStringList{kZhangPassword, "", "sle_3"};
        QTest::newRow("two Chinese characters pass")
            << QStringLiteral("UPDATE 操作员工表 SET 密码 = '%1' WHERE 姓名 = '李四'").arg(text::passwordDigest("口令")) << kLi
            << kZhangPassword << "口令" << asked << true << QStringList{"", "", "ddlb_1"};
        QTest::newRow("an empty stored password matches nothing")
            << QStringLiteral("UPDATE 操作员工表 SET 密码 = '' WHERE 姓名 = '李四'") << kLi << kZhangPassword << "abcd"
            << operation_turn::kReceivingRefused << true << QStringList{kZhangPassword, "", "sle_3"};
        QTest::newRow("a null stored password matches nothing")
            << QStringLiteral("UPDATE 操作员工表 SET 密码 = NULL WHERE 姓名 = '张三'") << kLi << kZhangPassword << kLiPassword
            << two_person_check::kOnDutyRefused << true << QStringList{"", kLiPassword, "sle_2"};
        QTest::newRow("receiving operator gone: reported before the wrong handing password")
            << QStringLiteral("DELETE FROM 操作员工表 WHERE 姓名 = '李四'") << kLi << "wrong!" << kLiPassword
            << two_person_check::kOtherUnreadable << false << QStringList{"wrong!", kLiPassword, ""};
        QTest::newRow("operator on duty gone")
            << QStringLiteral("DELETE FROM 操作员工表 WHERE 姓名 = '张三'") << kLi << kZhangPassword << kLiPassword
            << two_person_check::kOnDutyUnreadable << false << QStringList{kZhangPassword, kLiPassword, ""};
    }
    void passwords()
    {
        QFETCH(QString, change);
        QFETCH(QString, receiver);
        QFETCH(QString, handing);
        QFETCH(QString, receiving);
        QFETCH(QString, shown);
        QFETCH(bool, enabled);
        QFETCH(QStringList, after);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        frame_drive::Frame frame;
        const faults::Snapshot before = faults::Snapshot::take(f.t());
        f.messages.answer(2);
        QVERIFY(f.handOver([&](w_operation_turn &w) {
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            if (!change.isEmpty())
                QVERIFY(f.run(change));
            if (!receiver.isEmpty())
                driver::choose(control<QComboBox>(w, "ddlb_1"), receiver);
            driver::type(control<QLineEdit>(w, "sle_2"), handing);
            driver::type(control<QLineEdit>(w, "sle_3"), receiving);
            control<QWidget>(w, "cb_1")->setFocus();
            driver::click(w, QStringLiteral("cb_1"));
            QCOMPARE(f.messages.count(), shown.isEmpty() ? 0 : 1);
            if (!shown.isEmpty())
                QCOMPARE(shown == QStringLiteral("确定交接金额") ? f.messages.last().title : f.messages.last().text, shown);
            QCOMPARE(control<QWidget>(w, "cb_1")->isEnabled(), enabled);
            QCOMPARE(shownIn(w, "sle_2"), after[0]);
            QCOMPARE(shownIn(w, "sle_3"), after[1]);
            if (!after[2].isEmpty())
                QCOMPARE(QApplication::focusWidget()->objectName(), after[2]);
            QVERIFY(!w.closeRequested());
            w.reject();
        }));
        if (change.isEmpty())
            QCOMPARE(before.difference(faults::Snapshot::take(f.t())), QString());
        QCOMPARE(f.ended, 0);
        QCOMPARE(session::current().login_name, kZhang);
    }

    // The hand-over committed: the shift carried into the terminal's carried sums (read again at
    // the commit, with the corrections of the shift), the journal row with the amounts shown,
    // one time for the row, the new shift and the new login, the login journal, the session
    // passing to the receiving operator and the program ending without the frame's steps.
    void carry_data()
    {
        QTest::addColumn<bool>("later");  // a posting and a write-off saved after opening
        QTest::addColumn<QString>("jyf");
        QTest::addColumn<QString>("jyy");
        QTest::newRow("as shown") << false << "400.00" << "480.00";
        QTest::newRow("a posting and a write-off after opening") << true << "450.00" << "505.00";
    }
    void carry()
    {
        QFETCH(bool, later);
        QFETCH(QString, jyf);
        QFETCH(QString, jyy);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QVERIFY(f.account({"100", "0", "300", "500", "0", "0", "0", "0"}));
        QVERIFY(f.correction(kTerminal, at(QStringLiteral("2026-12-19 10:00:00")), "-20"));
        QVERIFY(f.correction(kOther, at(QStringLiteral("2026-12-19 10:00:00")), "-70"));
        session::setPower(2);
        frame_drive::Frame frame;
        f.messages.answer(1).answer(2);  // the amounts confirmed, no voucher
        QVERIFY(f.handOver([&](w_operation_turn &w) {
            QCOMPARE(figuresOf(w), (QStringList{"400.00", "500.00", "-20", "880.00"}));
            f.server.set(at(QStringLiteral("2026-12-19 16:02:00")));
            if (later) {
                Operation op(f.t());
                const cash_journal::Party guest{QStringLiteral("26-12-19001"), QStringLiteral("赵一"), {QStringLiteral("101")}};
                QVERIFY(cash_journal::record(op, cash_journal::Movement::takingsIn(guest, Money::fromYuan(30), f.server.now())));
                QVERIFY(cash_journal::record(op, cash_journal::Movement::depositIn(guest, Money::fromYuan(50), f.server.now())));
                QVERIFY(op.commit());
                QVERIFY(f.correction(kTerminal, f.server.now(), "-5"));
            }
            f.server.set(kCommitted);
            fill(w);
            auto *remarks = control<QPlainTextEdit>(w, "mle_1");
            remarks->setFocus();
            driver::type(remarks, QStringLiteral("  钱已点清 "));
            driver::click(w, QStringLiteral("cb_1"));
            QVERIFY(w.closeRequested());
        }));

        QCOMPARE(f.messages.count(), 3);
        QCOMPARE(f.messages.boxes()[0].title, QStringLiteral("确定交接金额"));
        QCOMPARE(f.messages.boxes()[0].text,
                 QStringLiteral("交班操作员：张三，接班操作员：李四，\n交接时间：2026-12-19 16:05:00\n移交预付款：400.00元，移交营业款：480元，\n"
                                "合计移交总额：￥880.00元。\n以上交接数据如果正确请接“是”完成交接，如果不正确请接“否”取消交接！"));
        QCOMPARE(f.messages.boxes()[0].icon, msg::Icon::Question);
        QCOMPARE(f.messages.boxes()[0].buttons, msg::Buttons::YesNo);
        QCOMPARE(f.messages.boxes()[0].defaultButton, 1);
        QCOMPARE(f.messages.boxes()[1].title, QStringLiteral("成功"));
        QCOMPARE(f.messages.boxes()[1].text, QStringLiteral("交接成功，现在当班前台操作员是：【李四】！\n是否打印交接单？"));
        QCOMPARE(f.messages.boxes()[1].buttons, msg::Buttons::YesNo);
        QCOMPARE(f.messages.boxes()[1].defaultButton, 1);
        QCOMPARE(f.messages.boxes()[2].title, QStringLiteral("提示:"));
        QCOMPARE(f.messages.boxes()[2].text, QStringLiteral("请重新登录系统!"));
        QCOMPARE(f.messages.boxes()[2].icon, msg::Icon::Information);

        // The account: carried, the shift's sums back to 0, the receiving operator since H.
        QCOMPARE(f.money(QStringLiteral("jyf")).toPlain(), jyf);
        QCOMPARE(f.money(QStringLiteral("jyy")).toPlain(), jyy);
        for (const char *column : {"qyf", "qyy", "sjyf", "sjyy", "xfyf", "xfyy"})
            QVERIFY2(f.money(QString::fromLatin1(column)).isZero(), column);
        QCOMPARE(f.scalar(QStringLiteral("SELECT zby FROM u_zbyb WHERE zdh = ?"), {kTerminal}).toString(), kLi);
        QCOMPARE(f.scalar(QStringLiteral("SELECT jbsj FROM u_zbyb WHERE zdh = ?"), {kTerminal}).toDateTime(), kCommitted);
        QCOMPARE(f.scalar(QStringLiteral("SELECT zby FROM u_zdszb WHERE zdh = ?"), {kTerminal}).toString(), kLi);

        // The journal row keeps what was shown.
        QCOMPARE(f.count(QStringLiteral("交缴接表")), 1);
        const auto row = f.t().selectOne(QStringLiteral("SELECT 交缴时间, 交缴方式, 交班人员, 接班人员, 预付款, 营业款, 说明 FROM 交缴接表"));
        QVERIFY(row);
        QCOMPARE(row->dateTime(QStringLiteral("交缴时间")), kCommitted);
        QCOMPARE(row->integer(QStringLiteral("交缴方式")), 0);
        QCOMPARE(row->text(QStringLiteral("交班人员")), kZhang);
        QCOMPARE(row->text(QStringLiteral("接班人员")), kLi);
        QCOMPARE(row->money(QStringLiteral("预付款")).toPlain(), QStringLiteral("400.00"));
        QCOMPARE(row->money(QStringLiteral("营业款")).toPlain(), QStringLiteral("500.00"));
        QCOMPARE(row->text(QStringLiteral("说明")), QStringLiteral("钱已点清冲帐金额:-20元"));

        // The login journal: the hand-over row with the rights of the handing login; no exit row.
        QCOMPARE(f.count(QStringLiteral("员工登录表")), 1);
        QCOMPARE(f.count(QStringLiteral("员工登录表 WHERE 登录事件 = 0 AND 员工名称 = '李四' AND 登录权限 = 2")), 1);

        // The session is the receiving operator's, since H; flags 16 to 18 are not packed.
        const Session &s = session::current();
        QCOMPARE(s.login_name, kLi);
        QCOMPARE(s.login_front_name, kLi);
        QCOMPARE(s.login_pwd, text::passwordDigest(kLiPassword));
        QCOMPARE(s.login_type, kLeads);
        QCOMPARE(s.login_time, kCommitted);
        QCOMPARE(s.login_front_time, kCommitted);
        QCOMPARE(s.login_power, qint64(2 + 4 + 32768));
        QCOMPARE(s.g_zd, kTerminal);

        QCOMPARE(f.ended, 1);
        QVERIFY(f.printer.jobs().isEmpty());
    }

    // The voucher of the row just written, found by the insert's key: an earlier row holding the
    // same values (a second hand-over in the same second, with the same amounts) does not stop it.
    // It prints once; answering No prints nothing.
    void voucher_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("printed");
        QTest::newRow("yes") << 1 << 1;
        QTest::newRow("no") << 2 << 0;
    }
    void voucher()
    {
        QFETCH(int, answer);
        QFETCH(int, printed);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QVERIFY(f.account({"100", "0", "300", "500", "0", "0", "0", "0"}));
        f.server.set(kCommitted);
        QVERIFY(f.run(QStringLiteral("INSERT INTO 交缴接表 (交缴时间, 交缴方式, 交班人员, 接班人员, 预付款, 营业款, 说明) "
                                     "VALUES (?, 0, '王五', '李四', 400, 500, '冲帐金额:0元')"),
                      {kCommitted}));
        const qint64 earlier = f.scalar(QStringLiteral("SELECT max(交缴编号) FROM 交缴接表")).toLongLong();
        frame_drive::Frame frame;
        f.messages.answer(1).answer(answer);
        QVERIFY(f.handOver([&](w_operation_turn &w) {
            fill(w);
            driver::click(w, QStringLiteral("cb_1"));
        }));
        const qint64 written = f.scalar(QStringLiteral("SELECT max(交缴编号) FROM 交缴接表")).toLongLong();
        QVERIFY(written > earlier);
        QCOMPARE(f.printer.jobs().size(), printed);
        if (printed)
            QCOMPARE(f.printer.jobs()[0].job.documentName, QStringLiteral("dw_list_payoff %1").arg(written));
        QCOMPARE(f.messages.last().text, operation_turn::kLogInAgain);
        QCOMPARE(f.ended, 1);
    }

    // A hand-over that cannot be committed: rolled back, nothing written, the same operator on
    // duty. Without an account row the terminal has no shift to hand over; without the receiving
    // level's rights the program ends, rolled back first.
    void refused_data()
    {
        QTest::addColumn<QString>("change");  // SQL run once the window is open
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("ended");
        QTest::newRow("no account row") << QStringLiteral("DELETE FROM u_zbyb WHERE zdh = '总台1'") << QStringLiteral("错误")
                                        << transfers::kHandOverFailed << 0;
        QTest::newRow("the receiving level's rights cannot be read")
            << QStringLiteral("DELETE FROM 权限等级表 WHERE 等级名称 = '领班'") << QStringLiteral("提示")
            << QStringLiteral("权限读入错误，\n请与作者联系取得技术支持！") << 1;
    }
    void refused()
    {
        QFETCH(QString, change);
        QFETCH(QString, title);
        QFETCH(QString, shown);
        QFETCH(int, ended);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        frame_drive::Frame frame;
        std::optional<faults::Snapshot> before;
        QVERIFY(f.handOver([&](w_operation_turn &w) {
            QVERIFY(f.run(change));
            before = faults::Snapshot::take(f.t());
            fill(w);
            driver::click(w, QStringLiteral("cb_1"));
            QVERIFY(w.closeRequested());
        }));
        QCOMPARE(f.messages.count(), 2);
        QCOMPARE(f.messages.last().title, title);
        QVERIFY2(f.messages.last().text.startsWith(shown), qPrintable(f.messages.last().text));
        QCOMPARE(before->difference(faults::Snapshot::take(f.t())), QString());
        QCOMPARE(f.ended, ended);
        QVERIFY(f.rolledBackBeforeEnd);
        QCOMPARE(session::current().login_name, kZhang);
        QCOMPARE(session::current().login_front_name, kZhang);
        QCOMPARE(session::current().login_front_time, kStart);
        QVERIFY(f.printer.jobs().isEmpty());
    }

    // A fault at each statement of the hand-over: nothing written, nothing printed, the same
    // operator on duty, the window closed; then it commits once and the program ends.
    void faultAtEachStatement()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        frame_drive::Frame frame;
        const auto handOver = [&] {
            f.messages.clear();
            program::resetEnded();
            f.ended = 0;
            f.handOver([&](w_operation_turn &w) {
                fill(w);
                driver::click(w, QStringLiteral("cb_1"));
            });
        };
        const auto swept = faults::sweep(f.t(), handOver, [&](const QString &where) {
            const msg::Box box = f.messages.last();
            const bool rights = box.title == QStringLiteral("提示");
            const bool shown = (box.title == QStringLiteral("错误") && box.text.startsWith(transfers::kHandOverFailed))
                || (rights && box.text.startsWith(QStringLiteral("权限读入错误，")));
            if (!shown || f.ended != (rights ? 1 : 0) || !f.rolledBackBeforeEnd || !f.printer.jobs().isEmpty()
                || session::current().login_name != kZhang || windows::find(kWindow)) {
                qWarning("%s: %s / %s, ended %d", qPrintable(where), qPrintable(box.title), qPrintable(box.text), f.ended);
                return false;
            }
            return true;
        });
        QVERIFY2(swept.ok, qPrintable(swept.problem));
        QVERIFY(swept.statements >= 6);  // the write-offs read, the three writes of the transfer, the rights, the journal
        QCOMPARE(f.ended, 1);
        QCOMPARE(session::current().login_name, kLi);
        QCOMPARE(f.count(QStringLiteral("交缴接表")), 1);
        QCOMPARE(f.printer.jobs().size(), 1);  // the voucher of the clean run
    }
};

QTEST_MAIN(OperationTurnTest)
#include "tst_operation_turn.moc"
