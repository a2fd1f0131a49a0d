#include "app/all_windows.h"
#include "finance/credit/names.h"
#include "frame_drive.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/dw_control.h"
#include "platform/globals.h"
#include "platform/money.h"
#include "response_script.h"
#include "test_database.h"
#include "test_environment.h"
#include "window_driver.h"
#include "window_texts.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

// "客户的详细费用" as the cashier meets it: a sign bill of the unit chosen in "签单结款", moved into
// the chosen list, and "详    细(&M)": the bill's guest's stays only, and the detail page of the
// current stay with the guest's settled extra charges of that room, every settled row counted;
// "<<" and ">>" moving through the stays; a stay gone meanwhile said so.
using driver::child;

namespace {

const QDateTime kNow = at(QStringLiteral("2026-06-01 15:20:00"));
const QDateTime kShiftStart = at(QStringLiteral("2026-06-01 08:00:00"));
const QString kDesk = QStringLiteral("总台1");
const QString kClerk = QStringLiteral("张三");
const QString kLevel = QStringLiteral("收银");
const QString kUnit = QStringLiteral("华东公司");
const QString kWindow = QString::fromLatin1(names::w_trans_deppay_more);

// The guest 赵一 of the unit with three stays, 101, 102 and 101 again, and a sign bill; 钱二 of
// the same unit with a stay in 101 and a bill of his own; 孙三 with a bill and no stay.
struct Fixture {
    TemporarySettings settings;
    TestDatabase database;
    FakeServerClock clock{kNow};
    MessageRecorder messages;
    ResponseScript responses;
    std::optional<frame_drive::Frame> frame;
    QList<qint64> stays;  // 赵一's 历史编号, in the order written
    bool ready = false;

    Fixture()
    {
        driver::closeWorkWindows();
        resetGlobals();
        session::logIn(kClerk, kLevel, QString(), kNow);
        session::setTerminal(kDesk);
        session::setFrontDesk(kClerk, kShiftStart);
        if (!database.isReady())
            return;
        registerAllWindows();
        const auto day = [](const char *text) { return at(QString::fromLatin1(text)); };
        fixtures::Hotel h(t());
        h.terminal(kDesk, {.onDuty = kClerk})
            .shift(kDesk, {.onDuty = kClerk, .start = kShiftStart})
            .level(kLevel, {1})
            .account(kClerk)
            .creditUnit(kUnit, {.shortCode = QStringLiteral("HD")})
            .type(QStringLiteral("标准间"), {Money::fromYuan(120)})
            .room(QStringLiteral("101"))
            .room(QStringLiteral("102"))
            .guest(QStringLiteral("赵一"), {.left = 1, .signUnit = kUnit})
            .guest(QStringLiteral("钱二"), {.left = 1, .signUnit = kUnit})
            .guest(QStringLiteral("孙三"), {.left = 1, .signUnit = kUnit})
            .pastStay(QStringLiteral("赵一"), QStringLiteral("101"),
                      {.checkOut = day("2026-05-03 11:00:00"), .checkIn = day("2026-05-01 14:30:00"), .days = 2,
                       .price = Money::fromYuan(240), .settled = 1, .note = QStringLiteral(" 加床 "), .discount = 90})
            .pastStay(QStringLiteral("赵一"), QStringLiteral("102"),
                      {.checkOut = day("2026-05-05 12:00:00"), .checkIn = day("2026-05-03 11:00:00"), .days = 2,
                       .price = Money::fromYuan(200), .settled = 1})
            .pastStay(QStringLiteral("赵一"), QStringLiteral("101"),
                      {.checkOut = day("2026-05-20 09:00:00"), .checkIn = day("2026-05-19 18:00:00"), .days = 1,
                       .price = Money::fromYuan(150), .settled = 1})
            .pastStay(QStringLiteral("钱二"), QStringLiteral("101"),
                      {.checkOut = day("2026-05-10 10:00:00"), .days = 1, .price = Money::fromYuan(99), .settled = 1})
            // 101's settled charges of 赵一: two rows (a merge of accounts) and an open one.
            .extraCharges(QStringLiteral("赵一"), QStringLiteral("101"),
                          {.phone = Money::fromCents(1250), .sundry = Money::fromYuan(30)})
            .extraCharges(QStringLiteral("赵一"), QStringLiteral("101"),
                          {.phone = Money::fromYuan(5), .dining = Money::fromCents(250)})
            .extraCharges(QStringLiteral("赵一"), QStringLiteral("101"), {.phone = Money::fromYuan(100), .settled = 0})
            .extraCharges(QStringLiteral("钱二"), QStringLiteral("101"), {.dining = Money::fromYuan(77)})
            .signBill(QStringLiteral("赵一"), QStringLiteral("101"), Money::fromYuan(300))
            .signBill(QStringLiteral("钱二"), QStringLiteral("101"), Money::fromYuan(99))
            .signBill(QStringLiteral("孙三"), QStringLiteral("102"), Money::fromYuan(50));
        if (!h.ok())
            return;
        for (const Row &r : t().select(QStringLiteral("SELECT 历史编号 FROM 客房客人入住历史表 WHERE 客人编号 = ? ORDER BY 历史编号"),
                                       {h.guestNumber(QStringLiteral("赵一"))}))
            stays << r.integer(QStringLiteral("历史编号"));
        guests = {h.guestNumber(QStringLiteral("赵一")), h.guestNumber(QStringLiteral("钱二")), h.guestNumber(QStringLiteral("孙三"))};
        // What check-out leaves that the fixture does not: a fraction of a day, four places, the
        // operators with blanks around them.
        exec(QStringLiteral("UPDATE 客房客人入住历史表 SET 实住天数 = 1.5, 应付价格 = 120.3456, 开房处理服务员 = ' 王五 ', "
                            "退房处理服务员 = '李六 ' WHERE 历史编号 = ?"),
             {stays.value(0)});
        frame.emplace();
        ready = frame->frame && stays.size() == 3;
    }
    ~Fixture()
    {
        frame.reset();
        driver::closeWorkWindows();
        resetGlobals();
    }

    Transaction &t() { return database.sqlca(); }
    void exec(const QString &sql, const QVariantList &binds = {})
    {
        if (!t().execute(sql, binds) || !t().commit())
            QFAIL(qPrintable(sql + QLatin1Char('\n') + t().sqlerrtext));
    }
    QStringList guests;  // 赵一, 钱二, 孙三

    // "签单结款" from the menu, the unit chosen, the guest's bill moved into the chosen list and
    // "详    细(&M)" pressed, `play` acting on the detail window while it is open.
    bool detailOf(const QString &guest, const std::function<void(ResponseWindow &)> &play)
    {
        const QPointer<SheetWindow> deppay = frame_drive::fromMenu<SheetWindow>(QStringLiteral("m_签单结款"), names::w_trans_deppay);
        if (!deppay)
            return false;
        auto *units = child<dw::DataWindow>(*deppay, QStringLiteral("dw_1"));
        const int unitRow = frame_drive::rowOf(units, QStringLiteral("depname"), kUnit);
        if (unitRow == 0)
            return false;
        Q_EMIT units->clicked(unitRow, QStringLiteral("depname"));
        driver::settle();
        auto *open = child<dw::DataWindow>(*deppay, QStringLiteral("dw_2"));
        const int billRow = frame_drive::rowOf(open, QStringLiteral("no"), guest);
        if (billRow == 0)
            return false;
        Q_EMIT open->doubleClicked(billRow, QStringLiteral("name"));
        driver::settle();
        bool played = false;
        responses.on(kWindow, [&](ResponseWindow &w) {
            played = true;
            play(w);
        });
        driver::click(*deppay, QStringLiteral("cb_1"));
        return played;
    }
};

// The detail page: "流水编号|房间|预住|折扣|预价|入住|退房|应付|实住|其它|入住员|退房员|说明".
QString detail(QWidget &w)
{
    QStringList shown;
    for (const char *name : {"sle_1", "sle_2", "sle_3", "sle_4", "sle_5", "sle_6", "sle_7", "sle_8", "sle_9", "sle_12", "sle_10",
                             "sle_11", "mle_1"})
        shown << window_texts::of(w, name);
    return shown.join(QLatin1Char('|'));
}

QTabWidget *tabs(QWidget &w)
{
    return child<QTabWidget>(w, QStringLiteral("tab_1"));
}

// A line of a list as shown: the texts of its visible columns.
QString shownLine(dw::DataWindow *list, int row)
{
    QStringList cells;
    QAbstractItemModel *model = list->grid()->model();
    for (int column = 0; column < model->columnCount(); ++column) {
        if (!list->grid()->isColumnHidden(column))
            cells << model->data(model->index(row - 1, column)).toString();
    }
    return cells.join(QLatin1Char('|'));
}

dw::DataWindow *stayList(QWidget &w)
{
    return child<dw::DataWindow>(w, QStringLiteral("dw_1"));
}

// The tab of that text chosen, as a click on it does.
void chooseTab(QWidget &w, const QString &text)
{
    QTabWidget *tab = tabs(w);
    for (int i = 0; i < tab->count(); ++i) {
        if (tab->tabText(i) == text)
            tab->setCurrentIndex(i);
    }
    driver::settle();
}

QString currentTab(QWidget &w)
{
    return tabs(w)->tabText(tabs(w)->currentIndex());
}

const QString kList = QStringLiteral("列表　");
const QString kDetail = QStringLiteral("详细　");

} // namespace

class GuestChargeDetailTest : public QObject {
    Q_OBJECT

private slots:
    // The detail of the bill's guest: the list page with his stays only, as written, and the
    // detail page of the first stay: dates alone, amounts to the cent, whole days, names
    // trimmed, and the settled charges of his two settled rows of the room (12.5 + 30 + 5 + 2.5).
    void opensOnTheBillsGuest()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QVERIFY(f.detailOf(f.guests.value(0), [&](ResponseWindow &w) {
            QCOMPARE(w.windowTitle(), QStringLiteral("客户的详细费用"));
            QCOMPARE(currentTab(w), kList);
            dw::DataWindow *list = stayList(w);
            QStringList lines;
            for (int row = 1; row <= list->rowCount(); ++row)
                lines << shownLine(list, row) + QLatin1Char('|') + list->store().itemString(row, QStringLiteral("历史编号"));
            QCOMPARE(lines, (QStringList{QStringLiteral("101|2026-05-01 14:30:00|2026-05-03 11:00:00|1.5|120.35|%1").arg(f.stays.value(0)),
                                         QStringLiteral("102|2026-05-03 11:00:00|2026-05-05 12:00:00|2|200.00|%1").arg(f.stays.value(1)),
                                         QStringLiteral("101|2026-05-19 18:00:00|2026-05-20 09:00:00|1|150.00|%1").arg(f.stays.value(2))}));
            QStringList headings;
            for (int section = 0; section < list->grid()->horizontalHeader()->count(); ++section) {
                if (!list->grid()->horizontalHeader()->isSectionHidden(section))
                    headings << list->grid()->model()->headerData(section, Qt::Horizontal).toString();
            }
            QCOMPARE(headings, (QStringList{QStringLiteral("房间编号"), QStringLiteral("入住时间"), QStringLiteral("退房时间"),
                                            QStringLiteral("入住天数"), QStringLiteral("结账价格")}));

            chooseTab(w, kDetail);
            QCOMPARE(currentTab(w), kDetail);
            QCOMPARE(detail(w), QStringLiteral("%1|101|2|90|240|2026-05-01|2026-05-03|120.35|1|50|王五|李六|加床").arg(f.stays.value(0)));
        }));
        QCOMPARE(f.messages.count(), 0);
    }

    // Moving the current stay: ">>" and "<<" within the list's ends, a double-click on a line, a
    // click on a heading (no stay: an empty page, no message), each showing what it chose.
    void moving_data()
    {
        QTest::addColumn<QStringList>("steps");  // "detail", ">>", "<<", "double N", "click N", "heading"
        QTest::addColumn<int>("stay");           // the stay shown (1..3); 0: none
        QTest::addColumn<QString>("charges");
        QTest::newRow(">>") << QStringList{"detail", ">>"} << 2 << "0";
        QTest::newRow(">> >>") << QStringList{"detail", ">>", ">>"} << 3 << "50";
        QTest::newRow(">> past the last") << QStringList{"detail", ">>", ">>", ">>"} << 3 << "50";
        QTest::newRow("<< on the first") << QStringList{"detail", "<<"} << 1 << "50";
        QTest::newRow(">> <<") << QStringList{"detail", ">>", ">>", "<<"} << 2 << "0";
        QTest::newRow("double-click") << QStringList{"double 3"} << 3 << "50";
        QTest::newRow("click, then detail") << QStringList{"click 2", "detail"} << 2 << "0";
        QTest::newRow("heading") << QStringList{"click 2", "heading", "detail"} << 0 << "";
        QTest::newRow("heading, then >>") << QStringList{"heading", "detail", ">>"} << 1 << "50";
    }
    void moving()
    {
        QFETCH(QStringList, steps);
        QFETCH(int, stay);
        QFETCH(QString, charges);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        const QStringList rooms{QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("101")};
        QVERIFY(f.detailOf(f.guests.value(0), [&](ResponseWindow &w) {
            dw::DataWindow *list = stayList(w);
            for (const QString &step : steps) {
                const int row = step.section(QLatin1Char(' '), 1).toInt();
                if (step == QStringLiteral("detail"))
                    chooseTab(w, kList), chooseTab(w, kDetail);
                else if (step == QStringLiteral(">>"))
                    driver::click(w, QStringLiteral("cb_2"));
                else if (step == QStringLiteral("<<"))
                    driver::click(w, QStringLiteral("cb_1"));
                else if (step.startsWith(QStringLiteral("double")))
                    Q_EMIT list->doubleClicked(row, QStringLiteral("name"));
                else if (step.startsWith(QStringLiteral("click")))
                    Q_EMIT list->clicked(row, QStringLiteral("in"));
                else if (step == QStringLiteral("heading"))
                    QVERIFY(driver::clickHeading(list->grid()->horizontalHeader(), QStringLiteral("房间编号")));
                driver::settle();
            }
            QCOMPARE(currentTab(w), kDetail);
            QCOMPARE(window_texts::of(w, "sle_1"), stay == 0 ? QString() : QString::number(f.stays.value(stay - 1)));
            QCOMPARE(window_texts::of(w, "sle_2"), stay == 0 ? QString() : rooms.value(stay - 1));
            QCOMPARE(window_texts::of(w, "sle_12"), charges);
            if (steps.first().startsWith(QStringLiteral("double")))
                QCOMPARE(w.focusWidget(), child<QWidget>(w, QStringLiteral("sle_1")));
            // The list is never sorted by a click.
            QCOMPARE(list->store().itemLong(1, QStringLiteral("历史编号")), f.stays.value(0));
        }));
        QCOMPARE(f.messages.count(), 0);
    }

    // A guest whose bill has no stay behind it: an empty list, and the detail tab goes straight
    // back to it.
    void guestWithoutStays()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QVERIFY(f.detailOf(f.guests.value(2), [&](ResponseWindow &w) {
            QCOMPARE(stayList(w)->rowCount(), 0);
            chooseTab(w, kDetail);
            QCOMPARE(currentTab(w), kList);
        }));
        QCOMPARE(f.messages.count(), 0);
    }

    // Another guest of the same unit and room: only his stay, only his charges.
    void anotherGuestOfTheRoom()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QVERIFY(f.detailOf(f.guests.value(1), [&](ResponseWindow &w) {
            QCOMPARE(stayList(w)->rowCount(), 1);
            chooseTab(w, kDetail);
            QCOMPARE(window_texts::of(w, "sle_2"), QStringLiteral("101"));
            QCOMPARE(window_texts::of(w, "sle_8"), QStringLiteral("99"));
            QCOMPARE(window_texts::of(w, "sle_12"), QStringLiteral("77"));
        }));
        QCOMPARE(f.messages.count(), 0);
    }

    // A stay deleted on another PC after the list was read: the page stays empty and says why.
    void aStayGoneMeanwhile()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QVERIFY(f.detailOf(f.guests.value(0), [&](ResponseWindow &w) {
            f.exec(QStringLiteral("DELETE FROM 客房客人入住历史表 WHERE 历史编号 = ?"), {f.stays.value(0)});
            chooseTab(w, kDetail);
            QCOMPARE(detail(w), QStringLiteral("||||||||||||"));
            // The next stay is still there.
            driver::click(w, QStringLiteral("cb_2"));
            QCOMPARE(window_texts::of(w, "sle_2"), QStringLiteral("102"));
        }));
        QCOMPARE(f.messages.count(), 1);
        QCOMPARE(f.messages.last().title, QStringLiteral("提示"));
        QCOMPARE(f.messages.last().text, QStringLiteral("读取资料出现如下错误：\n"));
    }
};

QTEST_MAIN(GuestChargeDetailTest)
#include "tst_w_trans_deppay_more.moc"
