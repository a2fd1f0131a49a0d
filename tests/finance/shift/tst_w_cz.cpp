#include "app/all_windows.h"
#include "fault_sweep.h"
#include "finance/shift/names.h"
#include "finance/shift/write_offs_data.h"
#include "frame_drive.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "invariants.h"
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

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>

// "客房冲帐" of the finance menu: write-off lines added, removed and saved as one transaction,
// timed when they are saved so that the booked terminal's next hand-over counts them, and kept
// as they are once a hand-over of their terminal has counted them.
namespace {

const QString kTerminal = QStringLiteral("总台1");
const QString kOther = QStringLiteral("总台2");
const QString kZhang = QStringLiteral("张三");  // on duty at kTerminal, finance right
const QString kLi = QStringLiteral("李四");     // takes the shift over
const QString kZhangPassword = QStringLiteral("zs1234");
const QString kLiPassword = QStringLiteral("ls1234");
const QDateTime kStart = at(QStringLiteral("2026-12-19 08:00:00"));
const QDateTime kAdded = at(QStringLiteral("2026-12-19 10:00:00"));
const QDateTime kSaved = at(QStringLiteral("2026-12-19 10:30:00"));
const QString kMenuItem = QStringLiteral("m_冲帐");

struct Fixture {
    TemporarySettings settings;
    FakeServerClock server{kAdded};
    FakePcClock pc{kAdded};
    TestDatabase database;
    MessageRecorder messages;
    ResponseScript responses;
    std::optional<frame_drive::Frame> frame;
    QPointer<SheetWindow> window;
    bool ready = false;

    Fixture()
    {
        driver::closeWorkWindows();
        resetGlobals();
        program::resetEnded();
        program::setEndHandler([](int) {});
        session::setTerminal(kTerminal);
        session::logIn(kZhang, QStringLiteral("收银员"), text::passwordDigest(kZhangPassword), kStart);
        session::setFrontDesk(kZhang, kStart);
        if (!database.isReady())
            return;
        registerAllWindows();
        fixtures::Hotel h(t());
        h.level(QStringLiteral("收银员"), {1, 12})
            .account(kZhang, {.password = kZhangPassword})
            .account(kLi, {.password = kLiPassword})
            .terminal(kTerminal, {.onDuty = kZhang})
            .shift(kTerminal, {.onDuty = kZhang, .start = kStart})
            .terminal(kOther, {.onDuty = kLi})
            .shift(kOther, {.onDuty = kLi, .start = kStart});
        if (!h.ok())
            return;
        frame.emplace();
        ready = frame->frame;
    }
    ~Fixture()
    {
        frame.reset();
        program::setEndHandler(nullptr);
        program::resetEnded();
        driver::closeWorkWindows();
    }

    Transaction &t() { return database.sqlca(); }
    bool run(const QString &sql, const QVariantList &binds = {}) { return t().execute(sql, binds) && t().commit(); }

    bool open()
    {
        window = frame_drive::fromMenu<SheetWindow>(kMenuItem, names::w_cz);
        return window;
    }
    dw::DataWindow *list() const { return driver::child<dw::DataWindow>(*window, QStringLiteral("dw_1")); }
    QTableView *view() const { return list()->grid(); }
    void click(const char *button) const { driver::click(*window, QString::fromLatin1(button)); }

    // The cell's editor as a double click opens it; none for a cell that cannot be typed over.
    QWidget *edit(int row, const QString &column) const
    {
        const QModelIndex index = view()->model()->index(row - 1, list()->store().columnNumber(column) - 1);
        view()->setCurrentIndex(index);
        view()->edit(index);
        for (QWidget *w : view()->viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (!w->isHidden() && (qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w)))
                return w;
        }
        return nullptr;
    }
    bool type(int row, const QString &column, const QString &text) const
    {
        auto *line = qobject_cast<QLineEdit *>(edit(row, column));
        if (!line)
            return false;
        line->clear();
        return driver::type(line, text);
    }
    bool choose(int row, const QString &column, const QString &item) const
    {
        auto *combo = qobject_cast<QComboBox *>(edit(row, column));
        return combo && driver::choose(combo, item);
    }
    // 新增 and the line's terminal, content and amount.
    bool addLine(const QString &terminal, const QString &content, const QString &amount)
    {
        click("cb_1");
        const int row = list()->rowCount();
        return choose(row, QStringLiteral("zdh"), terminal) && type(row, QStringLiteral("cznr"), content)
               && type(row, QStringLiteral("je"), amount);
    }
    // The list's lines as "zdh|cznr|je|czr|czsj".
    QStringList shown() const
    {
        QStringList lines;
        const dw::DataStore &s = list()->store();
        for (int row = 1; row <= s.rowCount(); ++row) {
            lines << QStringLiteral("%1|%2|%3|%4|%5")
                         .arg(s.itemString(row, QStringLiteral("zdh")), s.itemString(row, QStringLiteral("cznr")),
                              s.item(row, QStringLiteral("je")).isNull() ? QStringLiteral("null")
                                                                         : s.itemMoney(row, QStringLiteral("je")).toShortText(),
                              s.itemString(row, QStringLiteral("czr")),
                              s.itemDateTime(row, QStringLiteral("czsj")).toString(QStringLiteral("HH:mm:ss")));
        }
        return lines;
    }
    // The table's rows in the same form, by key.
    QStringList stored()
    {
        QStringList rows;
        for (const Row &row : t().select(QStringLiteral("SELECT zdh, cznr, je, czr, czsj FROM 冲帐费用表 ORDER BY u_id"))) {
            rows << QStringLiteral("%1|%2|%3|%4|%5")
                        .arg(row.text(QStringLiteral("zdh")), row.text(QStringLiteral("cznr")),
                             row.isNull(QStringLiteral("je")) ? QStringLiteral("null") : row.money(QStringLiteral("je")).toShortText(),
                             row.text(QStringLiteral("czr")), row.dateTime(QStringLiteral("czsj")).toString(QStringLiteral("HH:mm:ss")));
        }
        return rows;
    }
    // The terminal's shift handed over at `when` (what its PC's hand-over writes of u_zbyb).
    bool handedOver(const QString &terminal, const QDateTime &when)
    {
        return run(QStringLiteral("UPDATE u_zbyb SET jbsj = ? WHERE zdh = ?"), {when, terminal});
    }
};

} // namespace

class WriteOffTest : public QObject {
    Q_OBJECT
private slots:
    // Add, remove and save: the operator and the time filled in and not typed over, a line never
    // saved removed without a trace, No keeps the line, the save times the new lines, and later
    // changes and removals of the same window reach the rows saved.
    void addDeleteSave()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QVERIFY(f.open());
        QCOMPARE(f.window->windowTitle(), QStringLiteral("冲帐"));
        QCOMPARE(f.list()->rowCount(), 0);
        f.click("cb_2");  // nothing to remove, nothing asked
        QCOMPARE(f.messages.count(), 0);

        QVERIFY(f.addLine(kOther, QStringLiteral("赔偿"), QStringLiteral("-20.5")));
        auto *terminals = qobject_cast<QComboBox *>(f.edit(1, QStringLiteral("zdh")));
        QVERIFY(terminals);
        QStringList offered;
        for (int i = 0; i < terminals->count(); ++i)
            offered << terminals->itemText(i);
        QCOMPARE(offered, f.t().selectTexts(QStringLiteral("SELECT zdh FROM u_zbyb")).value_or(QStringList()));
        QVERIFY(offered.contains(kTerminal) && offered.contains(kOther));
        QCOMPARE(f.edit(1, QStringLiteral("czr")), nullptr);
        QCOMPARE(f.edit(1, QStringLiteral("czsj")), nullptr);
        QVERIFY(f.addLine(kTerminal, QStringLiteral("多收"), QStringLiteral("30")));
        QVERIFY(f.addLine(kTerminal, QStringLiteral("作废"), QStringLiteral("1")));
        f.messages.answer(2);  // No keeps it
        f.click("cb_2");
        QCOMPARE(f.messages.last().title, QStringLiteral("询问:"));
        QCOMPARE(f.messages.last().text, QStringLiteral("确认删除记录吗?"));
        QCOMPARE(f.messages.last().defaultButton, 2);
        QCOMPARE(f.list()->rowCount(), 3);
        f.messages.answer(1);
        f.click("cb_2");
        QCOMPARE(f.shown(), (QStringList{QStringLiteral("总台2|赔偿|-20.5|张三|10:00:00"), QStringLiteral("总台1|多收|30|张三|10:00:00")}));

        f.server.set(kSaved);
        f.messages.clear();
        f.click("cb_3");
        QCOMPARE(f.messages.count(), 0);
        const QStringList saved{QStringLiteral("总台2|赔偿|-20.5|张三|10:30:00"), QStringLiteral("总台1|多收|30|张三|10:30:00")};
        QCOMPARE(f.stored(), saved);
        QCOMPARE(f.shown(), saved);

        // Saving again with nothing pending shows nothing and changes nothing.
        f.click("cb_3");
        QCOMPARE(f.messages.count(), 0);
        QCOMPARE(f.stored(), saved);

        // The rows saved in this window are reached by the keys the inserts gave.
        QVERIFY(f.type(2, QStringLiteral("je"), QStringLiteral("35")));
        f.list()->setRow(1);
        f.messages.answer(1);
        f.click("cb_2");
        f.click("cb_3");
        QCOMPARE(f.messages.texts().filter(QStringLiteral("不成功")), QStringList());
        QCOMPARE(f.stored(), QStringList{QStringLiteral("总台1|多收|35|张三|10:30:00")});

        // Closing drops what is pending without asking.
        QVERIFY(f.addLine(kOther, QStringLiteral("未存"), QStringLiteral("5")));
        f.messages.clear();
        f.click("cb_4");
        driver::settle();
        QVERIFY(!f.window);
        QCOMPARE(f.messages.count(), 0);
        QCOMPARE(f.stored(), QStringList{QStringLiteral("总台1|多收|35|张三|10:30:00")});
    }

    // A fault at every statement of a save holding a new, a changed and a removed line: "保存数据
    // 不成功!" under "错误：", nothing written, every pending change kept, so that the next save
    // (the sweep's last run) sends them all.
    void failedSaveKeepsPendingChanges()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QVERIFY(f.open());
        QVERIFY(f.addLine(kTerminal, QStringLiteral("改"), QStringLiteral("10")));
        QVERIFY(f.addLine(kOther, QStringLiteral("删"), QStringLiteral("20")));
        f.click("cb_3");
        QVERIFY(f.type(1, QStringLiteral("je"), QStringLiteral("-15")));
        f.list()->setRow(2);
        f.messages.answer(1);
        f.click("cb_2");
        QVERIFY(f.addLine(kOther, QStringLiteral("新"), QStringLiteral("7")));
        f.server.set(kSaved);
        f.list()->acceptText();
        const QStringList pending{QStringLiteral("总台1|改|-15|张三|10:00:00"), QStringLiteral("总台2|新|7|张三|10:00:00")};
        QCOMPARE(f.shown(), pending);

        const faults::Result swept = faults::sweep(f.t(), [&] {
            f.messages.clear();
            f.click("cb_3");
        }, [&](const QString &where) {
            const bool told = f.messages.count() == 1 && f.messages.last().title == QStringLiteral("错误：")
                              && f.messages.last().text.startsWith(QStringLiteral("保存数据不成功!"))
                              && f.messages.last().icon == msg::Icon::Information;
            if (!told)
                qWarning("%s: %s", qPrintable(where), qPrintable(f.messages.texts().join(QLatin1String(" / "))));
            return told && f.list()->rowCount() == 2 && f.list()->store().deletedCount() == 1
                   && f.list()->store().rowStatus(1) == dw::RowStatus::DataModified
                   && f.list()->store().rowStatus(2) == dw::RowStatus::NewModified;
        });
        QVERIFY2(swept.ok, qPrintable(swept.problem));
        QCOMPARE(f.stored(), (QStringList{QStringLiteral("总台1|改|-15|张三|10:00:00"), QStringLiteral("总台2|新|7|张三|10:30:00")}));
    }

    // A line added before its terminal's hand-over and saved after it is counted by the next
    // hand-over, which carries it into the takings; the books balance.
    void savedAfterHandOverCountsAtTheNext()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QVERIFY(f.open());
        QVERIFY(f.addLine(kTerminal, QStringLiteral("少收"), QStringLiteral("-20")));

        const auto handOver = [&f](const QString &receiver, const QString &handing, const QString &receiving,
                                   QStringList *shownWriteOffs) {
            bool played = false;
            f.messages.answer(1).answer(2);  // the amounts confirmed, no voucher
            f.responses.on(QString::fromLatin1(names::w_operation_turn), [&](ResponseWindow &w) {
                played = true;
                *shownWriteOffs << driver::child<QLineEdit>(w, QStringLiteral("sle_7"))->text();
                driver::choose(driver::child<QComboBox>(w, QStringLiteral("ddlb_1")), receiver);
                driver::type(driver::child<QLineEdit>(w, QStringLiteral("sle_2")), handing);
                driver::type(driver::child<QLineEdit>(w, QStringLiteral("sle_3")), receiving);
                driver::click(w, QStringLiteral("cb_1"));
            });
            return frame_drive::chooseMenuItem(QStringLiteral("m_员工交班")) && played;
        };
        QStringList shownWriteOffs;
        f.server.set(at(QStringLiteral("2026-12-19 16:00:00")));
        QVERIFY(handOver(kLi, kZhangPassword, kLiPassword, &shownWriteOffs));
        QCOMPARE(session::current().login_front_name, kLi);

        f.server.set(at(QStringLiteral("2026-12-19 16:10:00")));
        QVERIFY(f.window);
        f.click("cb_3");
        QCOMPARE(f.stored(), QStringList{QStringLiteral("总台1|少收|-20|张三|16:10:00")});

        f.server.set(at(QStringLiteral("2026-12-20 00:00:00")));
        QVERIFY(handOver(kZhang, kLiPassword, kZhangPassword, &shownWriteOffs));
        QCOMPARE(shownWriteOffs, (QStringList{QStringLiteral("0"), QStringLiteral("-20")}));
        QCOMPARE(Money::fromVariant(f.database.scalar(QStringLiteral("SELECT jyy FROM u_zbyb WHERE zdh = ?"), {kTerminal})),
                 Money::fromYuan(-20));
        REQUIRE_BOOKS_BALANCE(f.t());
    }

    // A saved line whose terminal has handed over since was counted: it is neither changed nor
    // removed (removal refused when asked, both refused by the save's statements when the hand-over
    // came in between), and a line cannot be moved to such a terminal; the others still change.
    void handedOverLinesStay_data()
    {
        QTest::addColumn<QString>("action");      // "change", "delete", "move", "change other"
        QTest::addColumn<bool>("handOverFirst");  // the hand-over before the line is touched
        QTest::addColumn<QString>("refusal");     // empty: saved
        QTest::addColumn<QStringList>("stored");
        const QString handedOver = write_offs::kHandedOver.arg(kTerminal);
        const QString one = QStringLiteral("总台1|一|10|张三|10:30:00");
        const QString two = QStringLiteral("总台2|二|20|张三|10:30:00");
        QTest::newRow("change") << "change" << true << handedOver << QStringList{one, two};
        QTest::newRow("change, hand-over before the save") << "change" << false << handedOver << QStringList{one, two};
        QTest::newRow("delete") << "delete" << true << handedOver << QStringList{one, two};
        QTest::newRow("delete, hand-over before the save") << "delete" << false << handedOver << QStringList{one, two};
        QTest::newRow("moved to a terminal handed over") << "move" << true << handedOver << QStringList{one, two};
        QTest::newRow("a line of an open terminal") << "change other" << true << QString()
                                                   << QStringList{one, QStringLiteral("总台2|二|25|张三|10:30:00")};
    }
    void handedOverLinesStay()
    {
        QFETCH(QString, action);
        QFETCH(bool, handOverFirst);
        QFETCH(QString, refusal);
        QFETCH(QStringList, stored);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QVERIFY(f.open());
        QVERIFY(f.addLine(kTerminal, QStringLiteral("一"), QStringLiteral("10")));
        QVERIFY(f.addLine(kOther, QStringLiteral("二"), QStringLiteral("20")));
        f.server.set(kSaved);
        f.click("cb_3");
        QCOMPARE(f.stored(), (QStringList{QStringLiteral("总台1|一|10|张三|10:30:00"), QStringLiteral("总台2|二|20|张三|10:30:00")}));
        const QDateTime handOver = at(QStringLiteral("2026-12-19 12:00:00"));
        if (handOverFirst)
            QVERIFY(f.handedOver(kTerminal, handOver));

        f.messages.clear();
        if (action == QLatin1String("change")) {
            QVERIFY(f.type(1, QStringLiteral("je"), QStringLiteral("15")));
        } else if (action == QLatin1String("move")) {
            QVERIFY(f.choose(2, QStringLiteral("zdh"), kTerminal));
        } else if (action == QLatin1String("change other")) {
            QVERIFY(f.type(2, QStringLiteral("je"), QStringLiteral("25")));
        } else {
            f.list()->setRow(1);
            f.messages.answer(1);
            f.click("cb_2");
        }
        if (action == QLatin1String("delete") && handOverFirst) {
            QCOMPARE(f.messages.last().title, QStringLiteral("提示"));
            QCOMPARE(f.messages.last().text, refusal);
            QCOMPARE(f.list()->rowCount(), 2);
            f.click("cb_3");
            QCOMPARE(f.stored(), stored);
            return;
        }
        if (!handOverFirst)
            QVERIFY(f.handedOver(kTerminal, handOver));
        f.messages.clear();
        f.click("cb_3");
        if (refusal.isEmpty()) {
            QCOMPARE(f.messages.count(), 0);
        } else {
            QCOMPARE(f.messages.count(), 1);
            QCOMPARE(f.messages.last().title, QStringLiteral("错误："));
            QCOMPARE(f.messages.last().text, QStringLiteral("保存数据不成功!\n") + refusal);
        }
        QCOMPARE(f.stored(), stored);
    }

    // A line saved in the second of its terminal's hand-over would be counted by neither shift:
    // refused and kept, saved a second later.
    void savedInTheSecondOfTheHandOver()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QVERIFY(f.open());
        QVERIFY(f.addLine(kTerminal, QStringLiteral("一"), QStringLiteral("10")));
        QVERIFY(f.handedOver(kTerminal, kSaved));
        f.server.set(kSaved);
        f.click("cb_3");
        QCOMPARE(f.messages.last().text, QStringLiteral("保存数据不成功!\n") + write_offs::kHandingOver.arg(kTerminal));
        QCOMPARE(f.stored(), QStringList());
        f.server.set(kSaved.addSecs(1));
        f.messages.clear();
        f.click("cb_3");
        QCOMPARE(f.messages.count(), 0);
        QCOMPARE(f.stored(), QStringList{QStringLiteral("总台1|一|10|张三|10:30:01")});
    }

    // The menu item's right is the only one asked: the save asks none again, so a line typed
    // before the operator's level lost right 12 is saved.
    void saveAsksNoRightAgain()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QVERIFY(f.open());
        QVERIFY(f.addLine(kTerminal, QStringLiteral("一"), QStringLiteral("10")));
        QVERIFY(f.run(QStringLiteral("UPDATE 权限等级表 SET 权限位12 = 0 WHERE 等级名称 = '收银员'")));
        QVERIFY(session::loadRights(f.t()));
        f.click("cb_3");
        QCOMPARE(f.messages.count(), 0);
        QCOMPARE(f.stored(), QStringList{QStringLiteral("总台1|一|10|张三|10:00:00")});
    }

    // An amount the cell refuses (told when the cell is left or the save takes it) stays in the
    // cell as typed, to be corrected: the save is refused with the cell's message and writes no
    // line without its amount; corrected, the line is saved with it.
    void refusedAmountStaysAndIsNotSaved_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("leftWithTab");  // else saved while still typing
        QTest::addColumn<QString>("refusal");
        const QString noAmount = QStringLiteral("输入的数据格式不正确!");
        QTest::newRow("letters, saved at once") << QStringLiteral("abc") << false << noAmount;
        QTest::newRow("letters, cell left") << QStringLiteral("abc") << true << noAmount;
        QTest::newRow("beyond the column, cell left") << QStringLiteral("10000000000") << true << Money::beyondColumnText();
    }
    void refusedAmountStaysAndIsNotSaved()
    {
        QFETCH(QString, typed);
        QFETCH(bool, leftWithTab);
        QFETCH(QString, refusal);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QVERIFY(f.open());
        QVERIFY(f.addLine(kTerminal, QStringLiteral("多收"), typed));
        auto *amount = qobject_cast<QLineEdit *>(f.view()->viewport()->focusWidget());
        QVERIFY(amount);
        if (leftWithTab) {
            QTest::keyClick(amount, Qt::Key_Tab);
            driver::settle();
            QCOMPARE(f.messages.texts(), QStringList{refusal});
        }
        for (int attempt = 0; attempt < 2; ++attempt) {
            f.messages.clear();
            f.click("cb_3");
            QCOMPARE(f.messages.texts(), QStringList{refusal});
            QCOMPARE(f.stored(), QStringList());
            QVERIFY(amount && amount->isVisible());
            QCOMPARE(amount->text(), typed);
        }
        QVERIFY(f.type(1, QStringLiteral("je"), QStringLiteral("12")));
        f.server.set(kSaved);
        f.messages.clear();
        f.click("cb_3");
        QCOMPARE(f.messages.count(), 0);
        QCOMPARE(f.stored(), QStringList{QStringLiteral("总台1|多收|12|张三|10:30:00")});
        REQUIRE_BOOKS_BALANCE(f.t());
    }

    // A line saved without its amount is refused as an amount the cell refuses, with that
    // message alone (also after the cell refused what was typed there before it was cleared):
    // nothing is written and the list keeps every line as typed; the amount typed, the line is
    // saved.
    void emptyAmountIsRefused_data()
    {
        // "left empty", "cleared", "cleared when saved", "cleared when refused"
        QTest::addColumn<QString>("how");
        QTest::newRow("a new line, the amount left empty") << "left empty";
        QTest::newRow("a new line, the amount typed and cleared") << "cleared";
        QTest::newRow("a saved line, its amount cleared") << "cleared when saved";
        QTest::newRow("a new line, an amount beyond the column refused and cleared") << "cleared when refused";
    }
    void emptyAmountIsRefused()
    {
        QFETCH(QString, how);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QVERIFY(f.open());
        f.server.set(kSaved);
        QStringList stored;
        if (how == QLatin1String("cleared when saved")) {
            QVERIFY(f.addLine(kTerminal, QStringLiteral("多收"), QStringLiteral("8")));
            f.click("cb_3");
            stored = QStringList{QStringLiteral("总台1|多收|8|张三|10:30:00")};
            QCOMPARE(f.stored(), stored);
        } else if (how == QLatin1String("cleared when refused")) {
            QVERIFY(f.addLine(kTerminal, QStringLiteral("多收"), QStringLiteral("10000000000")));
            auto *amount = qobject_cast<QLineEdit *>(f.view()->viewport()->focusWidget());
            QVERIFY(amount);
            QTest::keyClick(amount, Qt::Key_Tab);
            driver::settle();
            QCOMPARE(f.messages.texts(), QStringList{Money::beyondColumnText()});
            QVERIFY(amount->isVisible());
            amount->selectAll();
            QTest::keyClick(amount, Qt::Key_Backspace);
            QTest::keyClick(amount, Qt::Key_Tab);
            driver::settle();
        } else {
            QVERIFY(f.addLine(kTerminal, QStringLiteral("多收"), how == QLatin1String("cleared") ? QStringLiteral("8") : QString()));
        }
        if (how == QLatin1String("cleared") || how == QLatin1String("cleared when saved")) {
            auto *amount = qobject_cast<QLineEdit *>(f.edit(1, QStringLiteral("je")));
            QVERIFY(amount);
            amount->selectAll();
            QTest::keyClick(amount, Qt::Key_Delete);
            QTest::keyClick(amount, Qt::Key_Tab);
            driver::settle();
        }
        const QString asTyped = QStringLiteral("总台1|多收|null|张三|10:30:00");
        for (int attempt = 0; attempt < 2; ++attempt) {
            f.messages.clear();
            f.click("cb_3");
            QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("输入的数据格式不正确!")});
            QCOMPARE(f.messages.last().title, QStringLiteral("提示"));
            QCOMPARE(f.stored(), stored);
            QCOMPARE(f.shown(), QStringList{asTyped});
        }
        QVERIFY(f.type(1, QStringLiteral("je"), QStringLiteral("-3")));
        f.messages.clear();
        f.click("cb_3");
        QCOMPARE(f.messages.count(), 0);
        QCOMPARE(f.stored(), QStringList{QStringLiteral("总台1|多收|-3|张三|10:30:00")});
        REQUIRE_BOOKS_BALANCE(f.t());
    }

    // After 新增 the terminal cell takes the keys: the name typed, or its beginning, or what an
    // input method commits there, names the terminal Return takes; a text that names none is
    // refused with a message and stays in the cell to be corrected, and nothing is saved.
    void terminalTypedIntoItsCell_data()
    {
        QTest::addColumn<QString>("keys");       // typed key by key where the keys go
        QTest::addColumn<QString>("committed");  // then committed by an input method
        QTest::addColumn<QString>("taken");      // the line's terminal; empty: refused
        QTest::newRow("the whole name") << kOther << QString() << kOther;
        QTest::newRow("its beginning") << QStringLiteral("总") << QString() << kTerminal;
        QTest::newRow("by an input method") << QStringLiteral("总") << QStringLiteral("台2") << kOther;
        QTest::newRow("a name not offered") << QStringLiteral("前台") << QString() << QString();
    }
    void terminalTypedIntoItsCell()
    {
        QFETCH(QString, keys);
        QFETCH(QString, committed);
        QFETCH(QString, taken);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QVERIFY(f.open());
        f.click("cb_1");
        for (const QChar c : keys)
            QVERIFY(driver::type(QApplication::focusWidget(), QString(c)));
        QPointer<QComboBox> cell = qobject_cast<QComboBox *>(QApplication::focusWidget());
        QVERIFY(cell);
        QVERIFY(f.view()->isAncestorOf(cell));
        if (!committed.isEmpty())
            QVERIFY(driver::commitInput(cell, committed));
        QTest::keyClick(cell, Qt::Key_Return);
        driver::settle();
        f.server.set(kSaved);
        if (!taken.isEmpty()) {
            QCOMPARE(f.messages.count(), 0);
            QCOMPARE(f.list()->store().itemString(1, QStringLiteral("zdh")), taken);
            return;
        }
        const QString refusal = QStringLiteral("输入的内容不在下拉列表中，请从列表中选择!");
        QCOMPARE(f.messages.texts(), QStringList{refusal});
        QVERIFY(cell && cell->isVisible());
        QCOMPARE(cell->currentText(), keys);
        f.messages.clear();
        f.click("cb_3");
        QCOMPARE(f.messages.texts(), QStringList{refusal});
        QCOMPARE(f.stored(), QStringList());
        QCOMPARE(f.list()->store().itemString(1, QStringLiteral("zdh")), QString());
    }

    // The content takes no character GBK cannot hold, though its column sets no length: refused
    // with the message as it is typed, and the line is saved without it.
    void contentRefusesWhatGbkCannotHold()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QVERIFY(f.open());
        QVERIFY(f.addLine(kTerminal, QStringLiteral("多ẞϡ收"), QStringLiteral("5")));
        driver::settle();
        QCOMPARE(f.messages.texts(), QStringList{text::kNotEncodable});
        f.server.set(kSaved);
        f.messages.clear();
        f.click("cb_3");
        QCOMPARE(f.messages.count(), 0);
        QCOMPARE(f.stored(), QStringList{QStringLiteral("总台1|多收|5|张三|10:30:00")});
    }
};

QTEST_MAIN(WriteOffTest)
#include "tst_w_cz.moc"
