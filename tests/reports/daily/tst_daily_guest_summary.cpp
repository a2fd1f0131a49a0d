#include "../revenue/report_desk.h"
#include "platform/dw_control.h"
#include "platform/dw_preview.h"
#include "platform/dw_store.h"
#include "platform/money.h"
#include "printing/preview/names.h"
#include "reports/daily/names.h"
#include "reports/daily/w_search_payoff.h"
#include "type_sizes.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_comctl_datetime.h"
#include "uikit/uo_dwsort.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

// "客人消费汇总报表": the guest accounts chosen by registration dates and name, their rooms, room
// fees and charges, the narrowing to one guest, printing and closing.
using namespace report_fixture;
using driver::child;

namespace {

QString amount(const QVariant &value)
{
    return value.isNull() ? QStringLiteral("null") : Money::fromVariant(value).toPlain();
}

// The summary's shown lines as "krbh fjmc kff dhf cyf cf".
QStringList lines(const dw::DataStore &summary)
{
    QStringList out;
    for (int row = 1; row <= summary.rowCount(); ++row) {
        QStringList cells{summary.itemString(row, QStringLiteral("krbh")), summary.itemString(row, QStringLiteral("fjmc"))};
        for (const char *column : {"kff", "dhf", "cyf", "cf"})
            cells << amount(summary.item(row, QLatin1String(column)));
        out << cells.join(QLatin1Char(' '));
    }
    return out;
}

// The guest numbers of the list, top to bottom.
QStringList listed(const w_search_payoff &w)
{
    QStringList out;
    for (int row = 1; row <= w.dw_1->rowCount(); ++row)
        out << w.dw_1->store().itemString(row, QStringLiteral("客人编号"));
    return out;
}

// What a grid shows in its row under the heading.
QString shownCell(const dw::DataWindow *list, int row, const QString &heading)
{
    QAbstractItemModel *model = list->grid()->model();
    for (int column = 0; column < model->columnCount(); ++column)
        if (model->headerData(column, Qt::Horizontal).toString() == heading)
            return model->data(model->index(row - 1, column)).toString();
    return QStringLiteral("no heading %1").arg(heading);
}

// The operator's text replaces what the field held (selected and deleted first).
bool retype(QLineEdit *field, const QString &text)
{
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Backspace);
    return text.isEmpty() || driver::type(field, text);
}

void setPicker(const w_search_payoff &w, const char *name, const QDate &date)
{
    child<uo_comctl_datetime>(w, QString::fromLatin1(name))->of_setdatetime(QDateTime(date, QTime(0, 0)));
}

// The fixture's accounts registered from D−3 to D with their history and extras: every one has
// left but 陈九 (in house by the account, his only stay checked out); 卫十一 has no account.
const QStringList kFixtureLines{
    QStringLiteral("26-03-09001 103;103 380.00 6.00 0.00 15.00"),
    QStringLiteral("26-03-09002 301;301 0.00 0.00 0.00 100.00"),
    QStringLiteral("26-03-09003 101 200.00 20.00 30.00 45.00"),
    QStringLiteral("26-03-09004 102 150.00 0.00 0.00 0.00"),
    QStringLiteral("26-03-09005 201 100.00 0.00 0.00 0.00"),
    QStringLiteral("26-03-09006 202 150.00 0.00 0.00 0.00"),
    QStringLiteral("26-03-10001 201;202 400.00 20.00 50.00 0.00"),
    QStringLiteral("26-03-10002 101;102 360.00 0.00 0.00 0.00"),
    QStringLiteral("26-03-10003 102 40.00 0.00 0.00 0.00"),
    QStringLiteral("26-03-10004 201 300.00 0.00 40.00 0.00"),
    QStringLiteral("26-03-10006 301 50.00 0.00 0.00 12.00"),
};

const QString kJia = QStringLiteral("26-03-10101");

} // namespace

class TestGuestSummary : public QObject {
    Q_OBJECT

    // The window from 查询处理 (right 2) at D 20:00 on the PC.
    struct Fixture : ReportDesk<w_search_payoff> {
        Fixture()
            : ReportDesk({.pcNow = at(kDay, 20, 0), .rights = {2}}, QStringLiteral("m_客人消费记录"), names::w_search_payoff)
        {
        }
        dw::DataStore &summary() const { return window->store(); }
        bool refresh() { return driver::click(*window, QStringLiteral("cb_1")); }
    };

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    // Opened, the report lists the accounts registered from D−3 00:00 to the end of D. A guest in
    // house: the history's fees and each current room's fee on the server's clock (10:00: 201
    // counts its second day, not yet the third), rooms current first, then history, a room in
    // both twice; charges of every room, settled or not. A fee without a value empties kff only.
    void summary()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        w_search_payoff &w = *f.window;
        QCOMPARE(w.windowTitle(), QStringLiteral("客人消费汇总报表"));
        QVERIFY2(w.isWindow(), "a window of its own beside the frame, not its sheet");
        QVERIFY(w.cbx_2->isChecked());
        QVERIFY(!w.cbx_1->isChecked());
        QCOMPARE(f_getdata(w.firstDate), QStringLiteral("2026-03-07"));
        QCOMPARE(f_getdata(w.lastDate), QStringLiteral("2026-03-10"));
        QCOMPARE(w.focusWidget(), w.sle_1);
        // 蒋十二 registered at D 21:30, after the PC's time of day: the last day counts whole.
        QCOMPARE(lines(f.summary()), kFixtureLines);

        // 甲 in house in 201 (600 for 2 days) and 101 (200 for a day) after stays in 103 and 101;
        // 丙 without stays; 丁 in 202 whose price is gone; 戊 registered only.
        FakeServerClock server{at(kDay, 10, 0)};
        fixtures::Hotel h(f.database.sqlca());
        const QString jia = QStringLiteral("甲");
        const QString bing = QStringLiteral("丙");
        const QString ding = QStringLiteral("丁");
        h.guest(jia, {.number = kJia, .registered = at(kDayBefore, 9, 0)})
            .pastStay(jia, QStringLiteral("103"), {.checkOut = at(kDayBefore, 12, 0), .checkIn = at(kDayBefore, 9, 0),
                                                  .price = Money::fromYuan(150), .due = Money::fromYuan(150)})
            .pastStay(jia, QStringLiteral("101"), {.checkOut = at(kDayBefore, 14, 0), .checkIn = at(kDayBefore, 12, 0),
                                                  .price = Money::fromYuan(80), .due = Money::fromYuan(80)})
            .stay(jia, QStringLiteral("201"), {.checkIn = at(kDayBefore, 14, 0), .days = 2, .price = Money::fromYuan(600)})
            .stay(jia, QStringLiteral("101"), {.checkIn = at(kDay, 8, 0), .price = Money::fromYuan(200)})
            .extraCharges(jia, QStringLiteral("201"), {.phone = Money::fromCents(1250), .dining = Money::fromYuan(30),
                                                       .sundry = Money::fromYuan(5), .settled = 0})
            .extraCharges(jia, QStringLiteral("103"), {.phone = Money::fromCents(750)})
            .guest(bing, {.number = QStringLiteral("26-03-10102"), .registered = at(kDay, 9, 0)})
            .guest(ding, {.number = QStringLiteral("26-03-10103"), .registered = at(kDay, 9, 30)})
            .pastStay(ding, QStringLiteral("102"), {.checkOut = at(kDay, 9, 0), .checkIn = at(kDay, 8, 0),
                                                   .price = Money::fromYuan(50), .due = Money::fromYuan(50)})
            .stay(ding, QStringLiteral("202"), {.checkIn = at(kDay, 9, 0), .price = Money::fromYuan(300)})
            .extraCharges(ding, QStringLiteral("202"), {.dining = Money::fromYuan(8), .settled = 0})
            .guest(QStringLiteral("戊"), {.number = QStringLiteral("26-03-10104"), .left = 3, .registered = at(kDay, 10, 0)});
        QVERIFY2(h.ok(), qPrintable(h.error()));
        Transaction &t = f.database.sqlca();
        QVERIFY(t.execute(QStringLiteral("UPDATE 客房客人入住表 SET 预定价格 = NULL WHERE 客人编号 = ?"),
                          {QStringLiteral("26-03-10103")})
                && t.commit());

        QVERIFY(f.refresh());
        QCOMPARE(lines(f.summary()),
                 (kFixtureLines
                     + QStringList{
                         // krbh fjmc kff dhf cyf cf
                         QStringLiteral("26-03-10101 201;101;103;101 730.00 20.00 30.00 5.00"),
                         QStringLiteral("26-03-10102  0.00 0.00 0.00 0.00"),
                         QStringLiteral("26-03-10103 202;102 null 0.00 8.00 0.00"),
                     }));
        QCOMPARE(int(listed(w).size()), f.summary().rowCount());
        const int jiaRow = int(listed(w).indexOf(kJia)) + 1;
        QCOMPARE(shownCell(w.dw_1, jiaRow, QStringLiteral("姓名")), QStringLiteral("甲"));
        QCOMPARE(shownCell(w.dw_1, jiaRow, QStringLiteral("性别")), QStringLiteral("男"));
        QCOMPARE(shownCell(w.dw_1, jiaRow, QStringLiteral("状态")), QStringLiteral("在住"));
        QCOMPARE(shownCell(w.dw_1, 1, QStringLiteral("状态")), QStringLiteral("离开"));
        // The room fee with two places, the charges as plain numbers.
        QCOMPARE(shownCell(w.result(), jiaRow + 1, QStringLiteral("客房费")), QStringLiteral("0.00"));
        QCOMPARE(shownCell(w.result(), jiaRow + 1, QStringLiteral("电话费")), QStringLiteral("0"));
        QCOMPARE(shownCell(w.result(), jiaRow, QStringLiteral("电话费")), QStringLiteral("20"));
        QCOMPARE(shownCell(w.result(), jiaRow + 2, QStringLiteral("客房费")), QString());
        // The totals over every line: the empty fee counts nothing.
        QCOMPARE(amount(f.summary().evaluate(QStringLiteral("compute_1"))), QStringLiteral("2860.00"));
        QCOMPARE(amount(f.summary().evaluate(QStringLiteral("compute_2"))), QStringLiteral("66.00"));
        QCOMPARE(amount(f.summary().evaluate(QStringLiteral("compute_3"))), QStringLiteral("158.00"));
        QCOMPARE(amount(f.summary().evaluate(QStringLiteral("compute_4"))), QStringLiteral("177.00"));
        QCOMPARE(amount(f.summary().evaluate(QStringLiteral("compute_5"))), QStringLiteral("3261.00"));
        QCOMPARE(w.result()->summaryText(QStringLiteral("t_1")), QStringLiteral("合计："));
        QCOMPARE(w.result()->summaryText(QStringLiteral("compute_5")), QStringLiteral("3261"));
        QCOMPARE(f.messages.count(), 0);
    }

    // The registration dates: whole days, a first date after the second exchanged, the last day
    // to its end whatever the PC's time; cbx_2 cleared lists every account but the registered
    // only. Clicking the check box refreshes at once; a changed date waits for 刷新.
    void registrationDates()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        w_search_payoff &w = *f.window;
        fixtures::Hotel h(f.database.sqlca());
        h.guest(QStringLiteral("早"), {.number = QStringLiteral("26-03-06001"), .left = 1,
                                      .registered = at(kDay.addDays(-4), 23, 59, 59)})
            .guest(QStringLiteral("晚"), {.number = QStringLiteral("26-03-09101"), .left = 1,
                                         .registered = at(kDayBefore, 23, 59, 59)})
            .guest(QStringLiteral("只登记"), {.number = QStringLiteral("26-03-09102"), .left = 3,
                                           .registered = at(kDayBefore, 9, 0)});
        QVERIFY2(h.ok(), qPrintable(h.error()));

        const QStringList dayBefore{"26-03-09001", "26-03-09002", "26-03-09003", "26-03-09004",
                                    "26-03-09005", "26-03-09006", "26-03-09101"};
        const QStringList day{"26-03-10001", "26-03-10002", "26-03-10003", "26-03-10004", "26-03-10006"};
        struct Case {
            const char *what;
            QDate first;
            QDate last;
            QStringList guests;
        };
        const Case cases[] = {
            {"D-3 to D", kDay.addDays(-3), kDay, dayBefore + day},
            {"P alone, to its end", kDayBefore, kDayBefore, dayBefore},
            {"exchanged", kDay, kDayBefore, dayBefore + day},
            {"D-4 alone", kDay.addDays(-4), kDay.addDays(-4), {"26-03-06001"}},
        };
        for (const Case &c : cases) {
            setPicker(w, "uo_1", c.first);
            setPicker(w, "uo_2", c.last);
            QVERIFY(f.refresh());
            QCOMPARE(listed(w), c.guests);
            QCOMPARE(f.summary().rowCount(), int(c.guests.size()));
        }

        setPicker(w, "uo_1", kDay);
        setPicker(w, "uo_2", kDay);
        QCOMPARE(listed(w), QStringList{"26-03-06001"});  // not refreshed yet
        QVERIFY(driver::click(*f.window, QStringLiteral("cbx_2")));
        QVERIFY(!w.cbx_2->isChecked());
        QCOMPARE(listed(w), (QStringList{"25-12-30001", "25-12-31001", "26-03-06001"} + dayBefore + day));
        QVERIFY(driver::click(*f.window, QStringLiteral("cbx_2")));
        QCOMPARE(listed(w), day);
        QCOMPARE(f.messages.count(), 0);
    }

    // The name: the text without the blanks around it, held anywhere in the name, each quote,
    // percent sign, underscore and backslash as itself and letters in their case; an empty text
    // passes every named account. Typing waits for the next refresh; the check box starts one.
    void name()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        w_search_payoff &w = *f.window;
        fixtures::Hotel h(f.database.sqlca());
        const QStringList names{"O'B%克", "O'Bx克", "a_b", "axb", "c\\d", "无名"};
        for (int i = 0; i < names.size(); ++i)
            h.guest(names[i], {.number = QStringLiteral("26-03-1020%1").arg(i + 1), .left = 1, .registered = at(kDay, 9, 0)});
        QVERIFY2(h.ok(), qPrintable(h.error()));
        Transaction &t = f.database.sqlca();
        QVERIFY(t.execute(QStringLiteral("UPDATE 客人信息表 SET 姓名 = NULL WHERE 客人编号 = ?"), {QStringLiteral("26-03-10206")})
                && t.commit());

        QVERIFY(driver::type(w.sle_1, QStringLiteral("O'B%")));
        QCOMPARE(f.summary().rowCount(), int(kFixtureLines.size()));  // typing does not refresh
        QVERIFY(driver::click(*f.window, QStringLiteral("cbx_1")));
        QCOMPARE(listed(w), QStringList{"26-03-10201"});

        struct Case {
            QString typed;
            QStringList guests;
        };
        const QList<Case> cases{
            {QStringLiteral("  O'B  "), {"26-03-10201", "26-03-10202"}},
            {QStringLiteral("_"), {"26-03-10203"}},
            {QStringLiteral("\\"), {"26-03-10205"}},
            {QStringLiteral("o'b"), {}},
            {QStringLiteral("克"), {"26-03-10201", "26-03-10202"}},
            {QStringLiteral("钱"), {"26-03-09003"}},
        };
        for (const Case &c : cases) {
            QVERIFY(retype(w.sle_1, c.typed));
            QCOMPARE(w.sle_1->text(), c.typed);
            QVERIFY(f.refresh());
            QCOMPARE(listed(w), c.guests);
            QCOMPARE(f.summary().rowCount(), int(c.guests.size()));
        }
        QVERIFY(retype(w.sle_1, QString()));
        QVERIFY(f.refresh());
        QCOMPARE(listed(w).size(), kFixtureLines.size() + 5);
        QVERIFY(!listed(w).contains(QStringLiteral("26-03-10206")));
        QVERIFY(driver::click(*f.window, QStringLiteral("cbx_1")));  // off: the unnamed account too
        QVERIFY(listed(w).contains(QStringLiteral("26-03-10206")));
        QCOMPARE(f.messages.count(), 0);
    }

    // A click on a guest narrows the summary and its totals to him; a heading neither narrows nor
    // sorts; printing previews the summary as it stands; the next refresh shows every guest.
    void narrowAndPrint()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        w_search_payoff &w = *f.window;
        const QStringList before = listed(w);
        QTableView *grid = w.dw_1->grid();
        QVERIFY(driver::clickHeading(grid->horizontalHeader(), QStringLiteral("姓名")));
        QCOMPARE(listed(w), before);
        QCOMPARE(f.summary().rowCount(), int(kFixtureLines.size()));

        const int row = int(before.indexOf(QStringLiteral("26-03-10001"))) + 1;
        const QModelIndex cell = grid->model()->index(row - 1, w.dw_1->store().columnNumber(QStringLiteral("姓名")) - 1);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
        driver::settle();
        QCOMPARE(lines(f.summary()), QStringList{QStringLiteral("26-03-10001 201;202 400.00 20.00 50.00 0.00")});
        QCOMPARE(w.dw_1->getRow(), row);
        QCOMPARE(amount(f.summary().evaluate(QStringLiteral("compute_1"))), QStringLiteral("400.00"));
        QCOMPARE(amount(f.summary().evaluate(QStringLiteral("compute_5"))), QStringLiteral("470.00"));

        QVERIFY(driver::click(*f.window, QStringLiteral("cb_3")));
        QPointer<QWidget> preview = windows::find(QString::fromLatin1(names::w_print_preview));
        QVERIFY(preview);
        QCOMPARE(lines(child<dw::ReportView>(*preview, QStringLiteral("dw_print"))->store()),
                 QStringList{QStringLiteral("26-03-10001 201;202 400.00 20.00 50.00 0.00")});
        preview->close();
        driver::settle();

        QVERIFY(f.refresh());
        QCOMPARE(lines(f.summary()), kFixtureLines);
        QCOMPARE(amount(f.summary().evaluate(QStringLiteral("compute_1"))), QStringLiteral("2130.00"));
    }

    // The refresh button is 10-point, the print and exit buttons and the name box 9-point.
    void typeSizesAsDesigned()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        QCOMPARE(wrongTypeSizes(f.window, {{"cb_1", 10, false}, {"cb_3", 9, false}, {"cb_2", 9, false}, {"sle_1", 9, false}}),
                 QString());
    }

    // Esc closes the window; the outlook button 查询处理-2 opens it as the work window, refreshed.
    void closeAndOutlook()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        QTest::keyClick(f.window->sle_1, Qt::Key_Escape);
        driver::settle();
        QVERIFY(!f.window);

        QVERIFY(frame_drive::clickOutlookButton(QStringLiteral("查询处理-2")));
        QPointer<w_search_payoff> w = windows::find<w_search_payoff>(QString::fromLatin1(names::w_search_payoff));
        QVERIFY(w);
        driver::settle();
        QCOMPARE(lines(w->store()), kFixtureLines);
        QVERIFY(driver::click(*w, QStringLiteral("cb_2")));
        QVERIFY(!w);
    }

    // A failed read: one "错误" box with the database's text, the list and the summary empty.
    void failedRead()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        QVERIFY(f.database.sqlca().execute(QStringLiteral("DROP TABLE 附加费用表")) && f.database.sqlca().commit());
        QVERIFY(f.refresh());
        QCOMPARE(f.messages.count(), 1);
        QCOMPARE(f.messages.last().title, QStringLiteral("错误"));
        QVERIFY(f.messages.last().text.contains(QStringLiteral("附加费用表")));
        QCOMPARE(f.window->dw_1->rowCount(), 0);
        QCOMPARE(f.summary().rowCount(), 0);
    }
};

QTEST_MAIN(TestGuestSummary)
#include "tst_daily_guest_summary.moc"
