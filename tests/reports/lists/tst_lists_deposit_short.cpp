#include "../revenue/report_desk.h"
#include "hotel/behaviour.h"
#include "hotel/room_charge_settings.h"
#include "platform/clock.h"
#include "platform/dw_control.h"
#include "platform/dw_format.h"
#include "platform/dw_preview.h"
#include "platform/dw_store.h"
#include "platform/money.h"
#include "platform/text.h"
#include "platform/transaction.h"
#include "printing/preview/names.h"
#include "reports/lists/names.h"
#include "reports/lists/w_search_yjdq.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_commandbutton.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

// "押金不够提醒": the guests in house whose consumption plus the margin exceeds their deposit and
// paid charges, worked by hand; the margin's edge, the settings told for every open room, each
// room's fee at its own reading of the server's time, printing and closing.
using namespace report_fixture;

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// Each line as "krbh|fjmc|yfk|yxf|kff|dhf|cyf|cf|cz", as shown.
QStringList lines(const dw::DataStore &store)
{
    QStringList out;
    const dw::Definition &d = store.definition();
    for (int row = 1; row <= store.rowCount(); ++row) {
        QStringList cells;
        for (const char *column : {"krbh", "fjmc", "yfk", "yxf", "kff", "dhf", "cyf", "cf", "cz"})
            cells << dw::displayText(*d.findColumn(QLatin1String(column)), store.item(row, QLatin1String(column)));
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

QString total(const dw::DataStore &store, const char *computed)
{
    return Money::fromVariant(store.evaluate(QLatin1String(computed))).toPlain();
}

bool writeSettings()
{
    return behaviour::write(s("leavetime"), s("12:00:00")) && behaviour::write(s("moreleavetime"), s("18:00:00"))
           && behaviour::write(s("ifstarttime"), s("0"));
}

// Beside the fixture's 陈九 (in house: his checked-out 201 owes 300.00, his open dining 40.00):
// 甲 in 101 and 乙 in 102 from D 08:00 at 200, each with telephone 30.00 paid, deposits 300.00 and
// 299.99; 丙 in 201 without a price and 202 (300 from D 09:00), his closed 103 owing 80.00 and a
// settled sundry 20.00 there, no deposit; 丁 in 301 from D 08:00 at 200, deposit 199.99.
bool addGuests(Transaction &t)
{
    fixtures::Hotel h(t);
    h.guest(s("甲"), {.number = s("26-03-10101"), .registered = at(kDay, 8, 0)})
        .stay(s("甲"), s("101"), {.checkIn = at(kDay, 8, 0), .price = Money::fromYuan(200)})
        .extraCharges(s("甲"), s("101"), {.phone = Money::fromYuan(30), .settled = 0})
        .guest(s("乙"), {.number = s("26-03-10102"), .registered = at(kDay, 8, 0)})
        .stay(s("乙"), s("102"), {.checkIn = at(kDay, 8, 0), .price = Money::fromYuan(200)})
        .extraCharges(s("乙"), s("102"), {.phone = Money::fromYuan(30), .settled = 0})
        .guest(s("丙"), {.number = s("26-03-10103"), .registered = at(kDayBefore, 8, 0)})
        .pastStay(s("丙"), s("103"), {.checkOut = at(kDay, 8, 0), .checkIn = at(kDayBefore, 8, 0),
                                      .price = Money::fromYuan(80), .due = Money::fromYuan(80)})
        .extraCharges(s("丙"), s("103"), {.sundry = Money::fromYuan(20), .settled = 1})
        .stay(s("丙"), s("201"), {.checkIn = at(kDay, 8, 0), .price = Money::fromYuan(300)})
        .stay(s("丙"), s("202"), {.checkIn = at(kDay, 9, 0), .price = Money::fromYuan(300)})
        .guest(s("丁"), {.number = s("26-03-10104"), .registered = at(kDay, 8, 0)})
        .stay(s("丁"), s("301"), {.checkIn = at(kDay, 8, 0), .price = Money::fromYuan(200)});
    const QString deposit = s("UPDATE 客人信息表 SET 预付款 = ? WHERE 客人编号 = ?");
    return h.ok()
           && t.execute(s("UPDATE 附加费用表 SET yjdhf = 电话费 WHERE 客人编号 IN (?, ?)"), {s("26-03-10101"), s("26-03-10102")})
           && t.execute(s("UPDATE 客房客人入住表 SET 预定价格 = NULL, 预住天数 = NULL WHERE 客人编号 = ? AND 房间名称 = ?"),
                        {s("26-03-10103"), s("201")})
           && t.execute(deposit, {s("300.00"), s("26-03-10101")}) && t.execute(deposit, {s("299.99"), s("26-03-10102")})
           && t.execute(deposit, {s("199.99"), s("26-03-10104")}) && t.commit();
}

const QString kChen = s("26-03-10004|201;|0.00|340|300|0|40|0|340");
const QString kYi = s("26-03-10102|102;|299.99|230|200|0|0|0|-99.99");
const QString kBing = s("26-03-10103|201;202;103;|0.00|400|380|0|0|20|400");
const QString kDing = s("26-03-10104|301;|199.99|200|200|0|0|0|0.01");

} // namespace

class TestDepositShort : public QObject {
    Q_OBJECT

    // The window from 查询处理 at D 20:00 on the PC; the server's clock at D 10:00.
    struct Fixture : ReportDesk<w_search_yjdq> {
        Fixture() : ReportDesk({.pcNow = at(kDay, 20, 0), .rights = {2}}, s("m_押金不够提醒"), names::w_search_yjdq) {}
        FakeServerClock server{at(kDay, 10, 0)};
        bool refresh() { return driver::click(*window, QStringLiteral("cb_1")); }
        // The operator's margin replaces what em_1 held.
        bool margin(const QString &text)
        {
            QLineEdit *edit = window->em_1->findChild<QLineEdit *>();
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(edit, Qt::Key_Backspace);
            return text.isEmpty() || driver::type(window->em_1, text);
        }
    };

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    // Listed: consumption (fees so far of the open stays, a stay without price or days counting
    // 0, the closed rows' 应付价格, every charge settled or not) plus the margin above the deposit
    // and the paid amounts; equal is not enough, one cent more is. An empty margin counts 0.
    void shortGuests()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        QCOMPARE(f.window->windowTitle(), s("押金不够提醒"));
        QCOMPARE(f.window->em_1->text(), s("100"));
        QVERIFY2(f.window->isWindow(), "a window of its own beside the frame");
        QVERIFY(f.window->frameGeometry().width() <= 800);
        QVERIFY(QRect(QPoint(), f.window->size()).contains(f.window->closeButton->geometry()));
        QVERIFY(writeSettings());
        QVERIFY(addGuests(f.database.sqlca()));
        f.messages.clear();

        struct Case {
            const char *margin;
            QStringList listed;
        };
        const Case cases[] = {
            {"100", {kChen, kYi, kBing, kDing}},  // 甲: 230 + 100 = 300 + 30
            {"0", {kChen, kBing, kDing}},         // 丁: 200 > 199.99
            {"", {kChen, kBing, kDing}},
            {"101", {kChen, s("26-03-10101|101;|300.00|230|200|0|0|0|-100"), kYi, kBing, kDing}},
        };
        for (const Case &c : cases) {
            QVERIFY(f.margin(s(c.margin)));
            QVERIFY(f.refresh());
            QCOMPARE(lines(f.store()), c.listed);
        }
        QVERIFY(f.margin(s("100")));
        QVERIFY(f.refresh());
        QCOMPARE(QStringList({total(f.store(), "compute_1"), total(f.store(), "compute_2"), total(f.store(), "compute_3"),
                              total(f.store(), "compute_4"), total(f.store(), "compute_5"), total(f.store(), "compute_6")}),
                 QStringList({s("499.98"), s("1170.00"), s("1080.00"), s("0.00"), s("40.00"), s("20.00")}));
        QTableView *grid = f.window->result()->grid();
        QVERIFY(!(grid->model()->flags(grid->model()->index(0, 3)) & Qt::ItemIsEditable));
        QCOMPARE(f.messages.count(), 0);
    }

    // The margin takes whole yuan: a decimal point typed there is refused with the digits after
    // it, and said; the list is the one of the whole yuan typed.
    void marginTakesWholeYuan()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        QVERIFY(writeSettings());
        QVERIFY(addGuests(f.database.sqlca()));
        f.messages.clear();
        QVERIFY(f.margin(s("100.5")));
        QCOMPARE(f.window->em_1->text(), s("100"));
        QCOMPARE(f.messages.texts(), QStringList{text::kWholeYuanOnly});
        QVERIFY(f.refresh());
        QCOMPARE(lines(f.store()), (QStringList{kChen, kYi, kBing, kDing}));
    }

    // A setting that cannot be read is told once for each of the five open rooms (甲's 101, 乙's
    // 102, 丙's 201 and 202, 丁's 301; 陈九's 201 is closed), and its fallback used; stored again,
    // nothing is told.
    void unreadableSettings()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        QVERIFY(addGuests(f.database.sqlca()));
        f.messages.clear();
        QVERIFY(f.refresh());
        QStringList perRoom;
        for (int room = 0; room < 5; ++room)
            perRoom << room_charge::kLeaveByUnreadable << room_charge::kLateUntilUnreadable << room_charge::kEarlyRuleUnreadable;
        QCOMPARE(f.messages.texts(), perRoom);
        QCOMPARE(f.messages.last().title, s("出错"));
        QCOMPARE(lines(f.store()), (QStringList{kChen, kYi, kBing, kDing}));

        QVERIFY(writeSettings());
        f.messages.clear();
        QVERIFY(f.refresh());
        QCOMPARE(f.messages.count(), 0);
    }

    // Each open room's fee is reckoned at the server's time read for that room, in the order the
    // rooms are read: three stays by the day from the day before at 200, the clock a minute on
    // at each reading from 11:59, count a day at 11:59 and at 12:00 (the check-out time itself),
    // a day and a half at 12:01.
    void eachRoomAtItsOwnTime()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        QVERIFY(writeSettings());
        fixtures::Hotel h(f.database.sqlca());
        const char *const names[] = {"戊", "己", "庚"};
        for (int i = 0; i < 3; ++i) {
            const QString name = s(names[i]);
            h.guest(name, {.number = s("26-03-1010%1").arg(5 + i), .registered = at(kDayBefore, 8, 0)})
                .stay(name, s("10%1").arg(1 + i), {.checkIn = at(kDayBefore, 8, 0), .price = Money::fromYuan(200)});
        }
        QVERIFY(h.ok() && f.database.sqlca().commit());
        QVERIFY(f.margin(s("0")));
        clocks::setServerClock([readings = 0]() mutable { return at(kDay, 11, 59).addSecs(60 * readings++); });
        QVERIFY(f.refresh());
        QCOMPARE(lines(f.store()), (QStringList{kChen, s("26-03-10105|101;|0.00|200|200|0|0|0|200"),
                                                s("26-03-10106|102;|0.00|200|200|0|0|0|200"),
                                                s("26-03-10107|103;|0.00|300|300|0|0|0|300")}));
        QCOMPARE(f.messages.count(), 0);
    }

    // The row clicked becomes current: its cells on light blue, every other row's on white, no
    // row selected. 打印 is a plain button beside the kit's 刷新(&S) and 关闭(&X).
    void currentRowAndButtons()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        QVERIFY(writeSettings());
        QVERIFY(addGuests(f.database.sqlca()));
        QVERIFY(f.refresh());
        QCOMPARE(f.store().rowCount(), 4);
        dw::DataWindow *list = f.window->result();
        QTableView *grid = list->grid();
        const auto backgrounds = [grid](int column) {
            QStringList out;
            for (int row = 0; row < grid->model()->rowCount(); ++row)
                out << grid->model()->index(row, column).data(Qt::BackgroundRole).value<QColor>().name();
            return out;
        };
        const QString blue = QColor(160, 200, 240).name();
        const QString white = QColor(Qt::white).name();
        for (const int row : {3, 1}) {
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row - 1, 1)).center());
            driver::settle();
            QCOMPARE(list->getRow(), row);
            QStringList expected(4, white);
            expected[row - 1] = blue;
            QCOMPARE(backgrounds(0), expected);
            QCOMPARE(backgrounds(9), expected);
            QVERIFY(!list->isSelected(row));
        }
        auto *print = driver::child<QPushButton>(*f.window, QStringLiteral("cb_3"));
        QCOMPARE(print->text(), s("打印"));
        QVERIFY(!qobject_cast<uo_commandbutton *>(print));
        QCOMPARE(driver::child<uo_commandbutton>(*f.window, QStringLiteral("cb_1"))->text(), s("刷新(&S)"));
        QCOMPARE(driver::child<uo_commandbutton>(*f.window, QStringLiteral("cb_2"))->text(), s("关闭(&X)"));
    }

    // 打印 previews the list as it stands; Esc closes the window.
    void printAndClose()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        QVERIFY(writeSettings());
        QVERIFY(addGuests(f.database.sqlca()));
        QVERIFY(f.refresh());
        QVERIFY(driver::click(*f.window, QStringLiteral("cb_3")));
        QPointer<QWidget> preview = windows::find(QString::fromLatin1(names::w_print_preview));
        QVERIFY(preview);
        QCOMPARE(lines(driver::child<dw::ReportView>(*preview, QStringLiteral("dw_print"))->store()),
                 (QStringList{kChen, kYi, kBing, kDing}));
        preview->close();
        driver::settle();
        QTest::keyClick(f.window->em_1, Qt::Key_Escape);
        driver::settle();
        QVERIFY(!f.window);
    }
};

QTEST_MAIN(TestDepositShort)
#include "tst_lists_deposit_short.moc"
