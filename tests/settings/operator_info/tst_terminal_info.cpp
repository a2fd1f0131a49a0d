/*
 * Runs the terminal information window against a test database and compares what it displays with
 * figures worked out by hand. InfoFixture puts the session into a known state, its add functions
 * write shift, correction and operator rows, and open() then opens the window and returns a
 * Snapshot of field texts, ticked boxes and title. Rows have to be written before open(), because
 * the snapshot is taken inside that call. The shift half and the operator half of the window are
 * tested apart, since either can stay empty while the other is filled.
 */
#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/globals.h"
#include "platform/money.h"
#include "platform/windows.h"
#include "response_script.h"
#include "app/all_windows.h"
#include "settings/operator_info/names.h"
#include "settings/operator_info/w_login_info.h"
#include "test_database.h"
#include "test_environment.h"
#include "uikit/uo_commandbutton.h"
#include "window_driver.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QTest>

namespace {

// These three serve both as session values and as keys of the rows written by the fixture. If a
// test wrote a row under another spelling, the window would not find it.
const QString kTerminal = QStringLiteral("总台1");
const QString kLevel = QStringLiteral("收银员");
const QString kOperator = QStringLiteral("李四");

// The list open() walks to fill Snapshot::texts. A field left out here would read as an empty
// string in every test, because QHash::value() returns a default for a missing key.
const QStringList kFields = {
    QStringLiteral("sle_1"),  QStringLiteral("sle_zd"), QStringLiteral("sle_2"),  QStringLiteral("sle_3"),
    QStringLiteral("sle_4"),  QStringLiteral("sle_5"),  QStringLiteral("sle_6"),  QStringLiteral("sle_7"),
    QStringLiteral("sle_8"),  QStringLiteral("sle_9"),  QStringLiteral("sle_10"), QStringLiteral("sle_11"),
    QStringLiteral("sle_12"), QStringLiteral("sle_13"), QStringLiteral("sle_14"), QStringLiteral("sle_15"),
};

// What the window showed once open.
struct Snapshot {
    // Keyed by the object name of the line edit, for example "sle_11".
    QHash<QString, QString> texts;
    // Holds the numbers n of the ticked boxes cbx_n, so one set comparison covers unwanted ticks
    // as well as missing ones.
    QSet<int> checked;
    QString title;
};

// This PC is terminal 总台1, 张三 on duty since 08:00; 李四 (level 收银员) is logged in; the
// server's clock reads 20:00 of the same day.
struct InfoFixture {
    // The reset comes first, otherwise it would wipe the values set after it. The members below
    // are already constructed when this body runs. Tests that need another terminal or login call
    // the session functions again afterwards and override these values.
    InfoFixture()
    {
        resetGlobals();
        ApplicationState &g = tavrinel();
        g.hotel_name = QStringLiteral("岚舟大酒店");
        session::setTerminal(kTerminal);
        session::setFrontDesk(QStringLiteral("张三"), at(QStringLiteral("2009-06-20 08:00:00")));
        session::logIn(kOperator, kLevel, QString(), at(QStringLiteral("2009-06-20 08:05:07")));
    }

    // The terminal's shift money: jyf, jyy, qyf, qyy, sjyf, sjyy, xfyf, xfyy.
    bool addShift(const QString &zdh, const QStringList &amounts)
    {
        // Takes a column by position. QStringList::value() gives an empty string past the end of a
        // short list, where at() would assert.
        const auto amount = [&amounts](int column) { return Money::parseOrZero(amounts.value(column)); };
        fixtures::Hotel h(database.sqlca());
        // Ties the positions of the amounts list to the fields of the row: an even index is a
        // deposit sum, the odd index after it the takings sum of the same kind. The expected
        // figures in shiftMoney_data rely on this order.
        h.shift(zdh, {.carriedDeposits = amount(0),
                      .carriedTakings = amount(1),
                      .periodDeposits = amount(2),
                      .periodTakings = amount(3),
                      .upDeposits = amount(4),
                      .upTakings = amount(5),
                      .downDeposits = amount(6),
                      .downTakings = amount(7)});
        return h.ok();
    }
    // Writes one correction and commits it. The result is false when either step fails, and the
    // commit is not tried after a failed insert.
    bool addCorrection(const QString &zdh, const QString &when, const QString &amount)
    {
        Transaction &t = database.sqlca();
        return t.execute(QStringLiteral("INSERT INTO 冲帐费用表 (cznr, je, czr, czsj, zdh) VALUES (?, ?, ?, ?, ?)"),
                         {QStringLiteral("冲帐"), QVariant::fromValue(Money::parseOrZero(amount)), QStringLiteral("张三"),
                          at(when), zdh})
            && t.commit();
    }
    // The flags go to the level and only barred and locked go to the account, so a test can set
    // the two sources of the check boxes separately. Flag numbers are not box numbers: flag 1
    // ticks box 2, as rights_data lists.
    bool addOperator(const QList<int> &flags, int barred = 0, int locked = 0)
    {
        fixtures::Hotel h(database.sqlca());
        h.level(kLevel, flags).account(kOperator, {.barred = barred, .locked = locked});
        return h.ok();
    }

    // Opens the window and takes what it shows; `also` may act on it while it is open.
    Snapshot open(const std::function<void(w_login_info &)> &also = {})
    {
        Snapshot shot;
        // The handler captures shot and also by reference, so it has to run before open() returns.
        // That happens inside windows::open() below.
        script.on(QString::fromLatin1(names::w_login_info), [&](ResponseWindow &window) {
            shot.title = window.windowTitle();
            for (const QString &name : kFields)
                shot.texts.insert(name, driver::child<QLineEdit>(window, name)->text());
            for (int box = 1; box <= 18; ++box) {
                if (driver::child<QCheckBox>(window, QStringLiteral("cbx_%1").arg(box))->isChecked())
                    shot.checked.insert(box);
            }
            // Runs after the texts and boxes were copied, so whatever the callback clicks or types
            // does not reach the returned snapshot.
            if (also)
                also(static_cast<w_login_info &>(window));
        });
        windows::open(new w_login_info);
        return shot;
    }

    TestDatabase database;
    MessageRecorder recorder;
    ResponseScript script;
    FakeServerClock server{at(QStringLiteral("2009-06-20 20:00:00"))};
};

} // namespace

// Qt Test runs each private slot as a test of its own. A slot whose name ends in _data supplies
// the rows for the slot named without that ending, which fetches them with QFETCH.
class TerminalInfoTest : public QObject {
    Q_OBJECT
private slots:
    void layout()
    {
        InfoFixture f;
        REQUIRE_DATABASE(f.database);
        // A level without any right still has a row, so the operator part can be read and no
        // message is expected at the end.
        QVERIFY(f.addOperator({}));
        const QList<QPair<QString, QString>> labels = {
            {"st_1", "酒店名"},       {"st_16", "总台终端"},  {"st_2", "前台值班员"}, {"st_10", "接班时间"},
            {"st_12", "接班预付款"}, {"st_13", "接班营业款"}, {"st_14", "期内预付款"}, {"st_7", "期内营业额"},
            {"st_11", "在手预付款"}, {"st_6", "在手营业款"}, {"st_15", "已缴金额"},   {"st_5", "已放金额"},
            {"st_8", "冲帐金额"},     {"st_9", "在手总款额"}, {"st_4", "当前操作人员"}, {"st_3", "登陆时间"},
        };
        const QList<QPair<int, QString>> boxes = {
            {1, "禁止登陆     （前台操作员）"}, {11, "锁定账号"}, {15, "修改房态"}, {16, "消费收银"}, {17, "前台接待"},
            {2, "前台收银"}, {3, "查询处理"}, {4, "经理查询"}, {5, "系统设置"}, {6, "后台维护"}, {7, "操作员管理"},
            {13, "财务管理"}, {12, "客房管理"}, {18, "夜审"}, {10, "修改房价"}, {14, "取消入住"}, {8, "人事工资"},
            {9, "VIP客户管理"},
        };
        // QCOMPARE and QVERIFY return only from the lambda they stand in. The flag is set as its
        // last step, so it stays false if the handler never ran or left early.
        bool checked = false;
        const Snapshot shot = f.open([&](w_login_info &window) {
            for (const auto &[name, text] : labels)
                QCOMPARE(driver::child<QLabel>(window, name)->text(), text);
            for (const auto &[box, text] : boxes)
                QCOMPARE(driver::child<QCheckBox>(window, QStringLiteral("cbx_%1").arg(box))->text(), text);
            auto *close = driver::child<uo_commandbutton>(window, QStringLiteral("cb_1"));
            QCOMPARE(close->text(), QStringLiteral("关闭(&X)"));
            QVERIFY(close->isCancel());
            // For a child widget isHidden() tells whether it was hidden itself. A test with
            // isVisible() would also pass just because the window is not on screen.
            QVERIFY(driver::child<QPushButton>(window, QStringLiteral("cb_2"))->isHidden());
            QVERIFY(driver::child<QPushButton>(window, QStringLiteral("cb_3"))->isHidden());
            QVERIFY(driver::child<QLineEdit>(window, QStringLiteral("sle_8"))->isReadOnly());
            QVERIFY(driver::child<QLineEdit>(window, QStringLiteral("sle_15"))->isReadOnly());
            QVERIFY(!driver::child<QLineEdit>(window, QStringLiteral("sle_zd"))->isReadOnly());
            // Esc closes it.
            window.show();
            // Key events are sent only once the window is really on screen.
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QTest::keyClick(&window, Qt::Key_Escape);
            QVERIFY(window.closeRequested());
            checked = true;
        });
        QVERIFY(checked);
        QCOMPARE(shot.title, QStringLiteral("终端信息"));
        QCOMPARE(shot.texts.value("sle_1"), QStringLiteral("岚舟大酒店"));
        QCOMPARE(shot.texts.value("sle_zd"), kTerminal);
        QCOMPARE(shot.texts.value("sle_2"), QStringLiteral("张三"));
        QCOMPARE(shot.texts.value("sle_3"), QStringLiteral("2009-06-20 08:00:00"));
        QCOMPARE(shot.texts.value("sle_12"), kOperator);
        QCOMPARE(shot.texts.value("sle_13"), QStringLiteral("2009-06-20 08:05:07"));
        QCOMPARE(f.recorder.count(), 0);
    }

    // Opens the window by its name alone, which works only if registerAllWindows() has entered it
    // in the registry.
    void registeredByName()
    {
        InfoFixture f;
        REQUIRE_DATABASE(f.database);
        registerAllWindows();
        QVERIFY(windows::isAvailable(names::w_login_info));
        windows::openByName(names::w_login_info);
        QCOMPARE(f.script.opened(), QStringList{QString::fromLatin1(names::w_login_info)});
    }

    // The terminal's money: the row's sums, what is on hand and the total, exact to the cent.
    void shiftMoney_data()
    {
        QTest::addColumn<QStringList>("row");  // jyf, jyy, qyf, qyy, sjyf, sjyy, xfyf, xfyy
        QTest::addColumn<QStringList>("corrections");
        // sle_4..sle_7, sle_8 (deposits on hand), sle_9 (takings on hand), sle_10 (up),
        // sle_14 (down), sle_15 (corrections), sle_11 (total)
        QTest::addColumn<QStringList>("shown");
        // Deposits on hand are carried + period + handed down - handed up: 100 + 250.50 + 20 - 300
        // = 70.50. No takings and no corrections, so the total is the same 70.50.
        QTest::newRow("deposits: 100 + 250.5 + 20 - 300")
            << QStringList{"100", "0", "250.5", "0", "300", "0", "20", "0"} << QStringList{}
            << QStringList{"100.00", "0.00", "250.50", "0.00", "70.50", "0.00", "300.00", "20.00", "0.00", "70.50"};
        // The same sum for the takings: 1000 + 888.88 + 100 - 500.50 = 1488.38.
        QTest::newRow("takings")
            << QStringList{"0", "1000", "0", "888.88", "0", "500.5", "0", "100"} << QStringList{}
            << QStringList{"0.00", "1000.00", "0.00", "888.88", "0.00", "1488.38", "500.50", "100.00", "0.00", "1488.38"};
        // The corrections add up to -15 + 5 = -10.00 and change only the total: 70.50 - 10.00 =
        // 60.50. The amount on hand stays at 70.50.
        QTest::newRow("corrections -15 and +5")
            << QStringList{"100", "0", "250.5", "0", "300", "0", "20", "0"} << QStringList{"-15", "5"}
            << QStringList{"100.00", "0.00", "250.50", "0.00", "70.50", "0.00", "300.00", "20.00", "-10.00", "60.50"};
        // The total is 0.29 + 1.15 + 0.30 = 1.74. Fractions such as 0.1 and 0.2 have no exact
        // binary form, so the row watches for rounding in the sums.
        QTest::newRow("cents stay exact")
            << QStringList{"0.29", "1.15", "0", "0", "0", "0", "0", "0"} << QStringList{"0.1", "0.2"}
            << QStringList{"0.29", "1.15", "0.00", "0.00", "0.29", "1.15", "0.00", "0.00", "0.30", "1.74"};
        // Amounts on hand may go below zero: 10 + 30 + 0.01 - 90 = -49.99 and 20 + 40 + 0.02 - 110
        // = -49.98. The handed-up field adds both kinds, 90 + 110 = 200.00, and the total is
        // -49.99 - 49.98 - 0.03 = -100.00.
        QTest::newRow("more handed up than held")
            << QStringList{"10", "20", "30", "40", "90", "110", "0.01", "0.02"} << QStringList{"-0.03"}
            << QStringList{"10.00", "20.00", "30.00", "40.00", "-49.99", "-49.98", "200.00", "0.03", "-0.03", "-100.00"};
    }
    void shiftMoney()
    {
        QFETCH(QStringList, row);
        QFETCH(QStringList, corrections);
        QFETCH(QStringList, shown);
        InfoFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.addOperator({1}));
        QVERIFY(f.addShift(kTerminal, row));
        // A shift row and, further down, a correction of 1000 for another terminal. If the window
        // did not filter by terminal, every expected figure would be off.
        QVERIFY(f.addShift(QStringLiteral("总台2"), {"5", "5", "5", "5", "5", "5", "5", "5"}));
        for (const QString &amount : corrections)
            QVERIFY(f.addCorrection(kTerminal, QStringLiteral("2009-06-20 12:00:00"), amount));
        QVERIFY(f.addCorrection(QStringLiteral("总台2"), QStringLiteral("2009-06-20 12:00:00"), QStringLiteral("1000")));
        const Snapshot shot = f.open();
        // Gives the widget for each position of the shown column. The order follows the data rows,
        // not the numbering of the fields, so both must be changed together.
        const QStringList order = {"sle_4", "sle_5", "sle_6", "sle_7", "sle_8", "sle_9", "sle_10", "sle_14", "sle_15", "sle_11"};
        for (int k = 0; k < order.size(); ++k)
            QCOMPARE(shot.texts.value(order.at(k)), shown.at(k));
        QCOMPARE(f.recorder.count(), 0);
    }

    // A terminal without a row: the four sums stay empty and count as 0.
    void noShiftRow()
    {
        InfoFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.addOperator({1}));
        QVERIFY(f.addShift(QStringLiteral("总台2"), {"5", "5", "5", "5", "5", "5", "5", "5"}));
        // The correction does not depend on a shift row, so the total is 0 + 0 + 12.50 = 12.50.
        QVERIFY(f.addCorrection(kTerminal, QStringLiteral("2009-06-20 09:00:00"), QStringLiteral("12.5")));
        const Snapshot shot = f.open();
        for (const char *name : {"sle_4", "sle_5", "sle_6", "sle_7"})
            QCOMPARE(shot.texts.value(QString::fromLatin1(name)), QString());
        for (const char *name : {"sle_8", "sle_9", "sle_10", "sle_14"})
            QCOMPARE(shot.texts.value(QString::fromLatin1(name)), QStringLiteral("0.00"));
        QCOMPARE(shot.texts.value("sle_15"), QStringLiteral("12.50"));
        QCOMPARE(shot.texts.value("sle_11"), QStringLiteral("12.50"));
        QCOMPARE(shot.texts.value("sle_zd"), kTerminal);
    }

    // No terminal on this PC: the whole shift part stays empty; the operator part is filled.
    void noTerminal()
    {
        InfoFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.addOperator({1, 2}));
        QVERIFY(f.addShift(QStringLiteral(""), {"5", "5", "5", "5", "5", "5", "5", "5"}));
        // Overrides the terminal set by the fixture's constructor and has to come before open().
        session::setTerminal(QString());
        const Snapshot shot = f.open();
        // Everything but the operator's name and login time must be empty. That includes the hotel
        // name and the clerk on duty, although the session still holds both.
        for (const QString &name : kFields) {
            if (name != QLatin1String("sle_12") && name != QLatin1String("sle_13"))
                QCOMPARE(shot.texts.value(name), QString());
        }
        QCOMPARE(shot.texts.value("sle_12"), kOperator);
        QCOMPARE(shot.texts.value("sle_13"), QStringLiteral("2009-06-20 08:05:07"));
        QCOMPARE(shot.checked, (QSet<int>{2, 3}));
        QCOMPARE(f.recorder.count(), 0);
    }

    // Corrections count from the shift start to the server's now, both ends included.
    void correctionPeriod_data()
    {
        QTest::addColumn<QString>("terminal");
        QTest::addColumn<QString>("when");
        QTest::addColumn<QString>("counted");
        // The boundary rows come in pairs one second apart, which tells an inclusive comparison
        // from an exclusive one. The shift runs from 08:00:00 to the fake server clock's 20:00:00.
        QTest::newRow("at the shift start") << kTerminal << "2009-06-20 08:00:00" << "7.00";
        QTest::newRow("a second before") << kTerminal << "2009-06-20 07:59:59" << "0.00";
        QTest::newRow("at the server's now") << kTerminal << "2009-06-20 20:00:00" << "7.00";
        QTest::newRow("a second after") << kTerminal << "2009-06-20 20:00:01" << "0.00";
        QTest::newRow("the day before") << kTerminal << "2009-06-19 12:00:00" << "0.00";
        QTest::newRow("another terminal") << "总台2" << "2009-06-20 12:00:00" << "0.00";
    }
    void correctionPeriod()
    {
        QFETCH(QString, terminal);
        QFETCH(QString, when);
        QFETCH(QString, counted);
        InfoFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.addOperator({}));
        // Carried sums of 1 and 2 give a base total of 3.00 without corrections.
        QVERIFY(f.addShift(kTerminal, {"1", "2", "0", "0", "0", "0", "0", "0"}));
        QVERIFY(f.addCorrection(terminal, when, QStringLiteral("7")));
        const Snapshot shot = f.open();
        QCOMPARE(shot.texts.value("sle_15"), counted);
        // The total follows the same rule as the correction field: 3 + 7 = 10.00 when the
        // correction counts, 3.00 when it does not.
        QCOMPARE(shot.texts.value("sle_11"), (Money::fromYuan(3) + Money::parseOrZero(counted)).toPlain());
    }

    // The boxes show the operator's account flags and the flags of the level; 14 and 16 have none.
    void rights_data()
    {
        QTest::addColumn<QList<int>>("flags");
        QTest::addColumn<int>("barred");
        QTest::addColumn<int>("locked");
        QTest::addColumn<QList<int>>("boxes");
        // The index is the flag number and the value its box, with an unused entry at 0. Flag 10
        // gives box 15 and flag 15 gives box 16, while a value of 0 marks a flag without a box.
        const QList<int> boxOfFlag = {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 12, 13, 14, 0, 16, 0, 17, 18};
        for (int flag = 1; flag <= 18; ++flag) {
            const int box = boxOfFlag.at(flag);
            QTest::addRow("flag %d", flag) << QList<int>{flag} << 0 << 0 << (box ? QList<int>{box} : QList<int>{});
        }
        QList<int> all;
        for (int flag = 1; flag <= 18; ++flag)
            all << flag;
        // Boxes 1 and 11 are absent even with every flag granted, because they show the account's
        // barred and locked columns.
        QTest::newRow("all flags") << all << 0 << 0
                                   << QList<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 17, 18};
        QTest::newRow("barred") << QList<int>{} << 1 << 0 << QList<int>{1};
        QTest::newRow("locked") << QList<int>{} << 0 << 1 << QList<int>{11};
        // Both sources together: barred ticks box 1, locked ticks box 11, and flag 1 ticks box 2.
        QTest::newRow("barred and locked with flag 1") << QList<int>{1} << 1 << 1 << QList<int>{1, 2, 11};
    }
    void rights()
    {
        QFETCH(QList<int>, flags);
        QFETCH(int, barred);
        QFETCH(int, locked);
        QFETCH(QList<int>, boxes);
        InfoFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.addOperator(flags, barred, locked));
        const Snapshot shot = f.open();
        QCOMPARE(shot.checked, QSet<int>(boxes.cbegin(), boxes.cend()));
        QCOMPARE(shot.texts.value("sle_12"), kOperator);
        QCOMPARE(f.recorder.count(), 0);
    }

    // The level cannot be read: one message naming it; the operator part stays empty.
    void levelMissing_data()
    {
        QTest::addColumn<QString>("loginName");
        QTest::addColumn<QString>("loginType");
        QTest::addColumn<QString>("operatorLevel");
        QTest::addColumn<QString>("message");
        // Login and account agree on the level, but it has no row among the levels. Only in this
        // case does the message carry the level's name.
        QTest::newRow("level not in the table")
            << kOperator << "夜班" << "夜班" << "权限等级〖夜班〗从数据库中数取失败！";
        QTest::newRow("operator row missing") << "赵六" << kLevel << kLevel << "权限等级〖〗从数据库中数取失败！";
        // The account holds another level than the one given at login, so the lookup for that pair
        // finds nothing and the brackets stay empty, as for a missing operator.
        QTest::newRow("level changed since the login")
            << kOperator << kLevel << "夜班" << "权限等级〖〗从数据库中数取失败！";
    }
    void levelMissing()
    {
        QFETCH(QString, loginName);
        QFETCH(QString, loginType);
        QFETCH(QString, operatorLevel);
        QFETCH(QString, message);
        InfoFixture f;
        REQUIRE_DATABASE(f.database);
        fixtures::Hotel h(f.database.sqlca());
        // The account is barred so that box 1 would be ticked if any of the operator part were
        // shown in spite of the error.
        h.level(kLevel, {1, 2, 3}).account(kOperator, {.level = operatorLevel, .barred = 1});
        QVERIFY(h.ok());
        QVERIFY(f.addShift(kTerminal, {"1", "2", "0", "0", "0", "0", "0", "0"}));
        // Replaces the login made by the fixture's constructor; the rows differ in how this login
        // fits the stored account.
        session::logIn(loginName, loginType, QString(), QDateTime());
        const Snapshot shot = f.open();
        QCOMPARE(f.recorder.count(), 1);
        QCOMPARE(f.recorder.last().title, QStringLiteral("错误"));
        QCOMPARE(f.recorder.last().text, message);
        QCOMPARE(shot.texts.value("sle_12"), QString());
        QCOMPARE(shot.texts.value("sle_13"), QString());
        QVERIFY(shot.checked.isEmpty());
        // The shift part was filled before.
        QCOMPARE(shot.texts.value("sle_11"), QStringLiteral("3.00"));
    }

    // Boxes 1 to 14 do not change when clicked, 15 to 18 toggle; nothing is stored.
    void clickingBoxes()
    {
        InfoFixture f;
        REQUIRE_DATABASE(f.database);
        // Flags 2 and 17 tick boxes 3 and 17 at the start.
        QVERIFY(f.addOperator({2, 17}));
        QSet<int> afterClicks;
        f.open([&](w_login_info &window) {
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            for (int box = 1; box <= 18; ++box) {
                auto *check = driver::child<QCheckBox>(window, QStringLiteral("cbx_%1").arg(box));
                // The click lands six pixels from the left edge at half height, on the box end of
                // the widget instead of the middle of its label.
                QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(6, check->height() / 2));
                if (check->isChecked())
                    afterClicks.insert(box);
            }
            auto *typed = driver::child<QCheckBox>(window, QStringLiteral("cbx_3"));
            QTest::keyClick(typed, Qt::Key_Space);
            // Box 3 must ignore the keyboard too. -3 cannot be a box number, so a change by the
            // space key shows up as an extra entry in the set.
            if (!typed->isChecked())
                afterClicks.insert(-3);
            window.hide();
        });
        // Box 3 keeps its tick, 15, 16 and 18 are switched on, and 17 is switched off by its
        // click.
        QCOMPARE(afterClicks, (QSet<int>{3, 15, 16, 18}));
        // Opened again, the stored flags show.
        const Snapshot again = f.open();
        QCOMPARE(again.checked, (QSet<int>{3, 17}));
    }
};

// The test class is defined in a source file, so its moc output has to be included below the
// class; without it the Q_OBJECT members would not link.
QTEST_MAIN(TerminalInfoTest)
#include "tst_terminal_info.moc"
