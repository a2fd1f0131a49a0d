/*
 * Drives the contract unit consumption report through its own window and compares the listed rows,
 * the column sums and the headings with figures worked out by hand. Each test builds a Fixture,
 * which opens the window, and then calls addUnits to put units, two more guests and a large charge
 * on top of the shared fixture's data. A click on cb_1 makes the window read, so data added after
 * opening still counts. The helpers lines and totals flatten the store to text, so a whole list is
 * compared in one step and in its order.
 */
#include "../revenue/report_desk.h"
#include "platform/dw_control.h"
#include "platform/dw_store.h"
#include "platform/money.h"
#include "platform/transaction.h"
#include "reports/credit/names.h"
#include "reports/credit/w_search_xydwcx.h"
#include "uikit/uo_comctl_datetime.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

// "协议单位消费报表": the contract units' guests settled on the picked days, with the charges of
// their whole stay and their rooms.
using namespace report_fixture;

namespace {

// "xyh|xydw|fjmc|kff|dhf|cyf|cf|krbh" per row, in the list's order.
QStringList lines(const dw::DataStore &store)
{
    QStringList out;
    // Store rows count from 1, so the last row is rowCount() itself; an empty store gives an empty
    // list.
    for (int row = 1; row <= store.rowCount(); ++row) {
        QStringList cells;
        for (const char *column : {"xyh", "xydw", "fjmc"})
            cells << store.itemString(row, QLatin1String(column));
        for (const char *column : {"kff", "dhf", "cyf", "cf"})
            cells << store.itemMoney(row, QLatin1String(column)).toPlain();
        // The guest number goes last because guests() cuts the expected row at its last bar to put
        // the number there.
        cells << store.itemString(row, QStringLiteral("krbh"));
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

QString totals(const dw::DataStore &store)
{
    QStringList sums;
    // The four sums come in the order of the money columns in lines(): kff, dhf, cyf, cf.
    for (const char *name : {"compute_1", "compute_2", "compute_3", "compute_4"})
        sums << Money::fromVariant(store.evaluate(QLatin1String(name))).toPlain();
    return sums.join(QLatin1Char(' '));
}

// Serves both as the settling day of 晚客 and as the picked day of the row that must find him.
const QDate kDayAfter = kDay.addDays(1);

// Contract units on the fixture's settled guests (钱一 101, 孙二 102, 郑六 103 twice, 褚十 101 and
// 102, 蒋十二 301 at 23:59:30), a large dining charge of 褚十's, and guests left out: 陈九 not
// settled, 王七 with an empty unit, the others without; 新客 settled at 00:00:00 of the day without
// stay rows or charges, 晚客 at 00:00:00 of the next day.
bool addUnits(TestDatabase &database)
{
    Transaction &t = database.sqlca();
    fixtures::Hotel h(t);
    // Both guests settle at a midnight, one on each edge of kDay: 新客 belongs to the day, 晚客 no
    // longer does.
    h.guest(QStringLiteral("新客"), {.left = 1, .registered = at(kDayBefore, 9, 0), .leftAt = at(kDay, 0, 0)})
        .guest(QStringLiteral("晚客"), {.left = 1, .registered = at(kDayBefore, 9, 0), .leftAt = at(kDayAfter, 0, 0)});
    if (!h.ok()) {
        qWarning("%s", qPrintable(h.error()));
        return false;
    }
    // 无号单位 is given to a guest but gets no row in u_xydwb below, so its line is expected with an
    // empty xyh.
    const QList<std::pair<const char *, const char *>> units{
        {"钱一", "华联集团"}, {"郑六", "华联集团"}, {"蒋十二", "华联集团"}, {"新客", "华联集团"}, {"晚客", "华联集团"},
        {"陈九", "华联集团"}, {"孙二", "无号单位"}, {"褚十", "远洋公司"}, {"王七", ""}};
    // Guests are found by name, so a name held by several rows would give the unit to them all. A
    // name that matches no row is not an error here; it would show up later as a missing line.
    for (const auto &[guest, unit] : units)
        if (!t.execute(QStringLiteral("UPDATE 客人信息表 SET 协议单位 = ? WHERE 姓名 = ?"),
                       {QString::fromUtf8(unit), QString::fromUtf8(guest)}))
            return false;
    // The SELECT supplies the guest number, so the charge hangs on 褚十's own row. 12345678 cents
    // are 123456.78, the dining sum expected for him.
    if (!t.execute(QStringLiteral("INSERT INTO 附加费用表 (客人编号, 房间名称, 电话费, 餐饮费, 杂费, 结账)"
                                  " SELECT 客人编号, '102', 0, ?, 0, 1 FROM 客人信息表 WHERE 姓名 = ?"),
                   {Money::fromCents(12345678).toSql(), QStringLiteral("褚十")}))
        return false;
    for (const auto &[number, unit] : QList<std::pair<const char *, const char *>>{{"A01", "华联集团"}, {"B02", "远洋公司"}})
        if (!t.execute(QStringLiteral("INSERT INTO u_xydwb (xydwbh, xydwmc) VALUES (?, ?)"),
                       {QString::fromUtf8(number), QString::fromUtf8(unit)}))
            return false;
    // Reached when every statement went through; an early return above leaves the changes
    // uncommitted.
    return t.commit();
}

// Gives an empty text when no guest has the name, and the first row's number when several do.
// Expected rows carry names because the numbers are looked up at run time.
QString numberOf(TestDatabase &database, const char *name)
{
    const QList<Row> rows = database.sqlca().select(QStringLiteral("SELECT 客人编号 FROM 客人信息表 WHERE 姓名 = ?"),
                                                    {QString::fromUtf8(name)});
    return rows.isEmpty() ? QString() : rows.first().text(QStringLiteral("客人编号"));
}

} // namespace

class TestCreditContract : public QObject {
    Q_OBJECT

    struct Fixture : ReportDesk<w_search_xydwcx> {
        // The PC clock stands at 20:00 of kDay, earlier than the settling at 23:59:30, so that
        // guest is listed only if the span runs to the end of the day.
        Fixture()
            : ReportDesk({.pcNow = at(kDay, 20, 0)}, QStringLiteral("m_协议单位客房消费报表"), names::w_search_xydwcx)
        {
        }
    };

private slots:
    // Tests close their windows as they finish; without this Qt would ask the application to quit
    // after the last one.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    // The whole days picked, 00:00:00 to 23:59:59; a guest's sums cover his whole stay, in cents.
    void guests_data()
    {
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<QStringList>("rows");  // with the guest's name for his number
        QTest::addColumn<QString>("totals");
        QTest::addColumn<QString>("period");
        // The totals are the sums of the rows: kff 200 + 150 + 380 + 360 + 50 = 1140.00, cyf 30.00
        // + 123456.78 = 123486.78. 郑六 stayed in 103 twice, so the room stands twice in his line.
        QTest::newRow("the day (as opened)")
            << kDay << kDay
            << QStringList{QStringLiteral("A01|华联集团||0.00|0.00|0.00|0.00|新客"),
                           QStringLiteral("A01|华联集团|101|200.00|20.00|30.00|45.00|钱一"),
                           QStringLiteral("|无号单位|102|150.00|0.00|0.00|0.00|孙二"),
                           QStringLiteral("A01|华联集团|103;103|380.00|6.00|0.00|15.00|郑六"),
                           QStringLiteral("B02|远洋公司|101;102|360.00|0.00|123456.78|0.00|褚十"),
                           QStringLiteral("A01|华联集团|301|50.00|0.00|0.00|12.00|蒋十二")}
            << QStringLiteral("1140.00 26.00 123486.78 72.00")
            << QStringLiteral("报表时间:从26-03-10 00:00到26-03-10 23:59");
        QTest::newRow("the next day") << kDayAfter << kDayAfter
                                      << QStringList{QStringLiteral("A01|华联集团||0.00|0.00|0.00|0.00|晚客")}
                                      << QStringLiteral("0.00 0.00 0.00 0.00")
                                      << QStringLiteral("报表时间:从26-03-11 00:00到26-03-11 23:59");
        // With nothing listed the sums still read 0.00 instead of blank, and the period line
        // follows the picked day.
        QTest::newRow("the day before") << kDayBefore << kDayBefore << QStringList{}
                                        << QStringLiteral("0.00 0.00 0.00 0.00")
                                        << QStringLiteral("报表时间:从26-03-09 00:00到26-03-09 23:59");
    }
    void guests()
    {
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QFETCH(QStringList, rows);
        QFETCH(QString, totals);
        QFETCH(QString, period);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        QVERIFY(addUnits(f.database));
        QCOMPARE(driver::child<QGroupBox>(*f.window, QStringLiteral("gb_1"))->title(), QStringLiteral("结帐时间"));
        QCOMPARE(driver::child<QLabel>(*f.window, QStringLiteral("st_1"))->text(), QStringLiteral("从"));
        QCOMPARE(driver::child<QLabel>(*f.window, QStringLiteral("st_2"))->text(), QStringLiteral("到"));
        QVERIFY(!driver::child<QWidget>(*f.window, QStringLiteral("em_1"))->isVisible());
        QVERIFY(!driver::child<QWidget>(*f.window, QStringLiteral("em_2"))->isVisible());
        QCOMPARE(driver::child<QPushButton>(*f.window, QStringLiteral("cb_1"))->text(), QStringLiteral("查询"));
        // Opening the window reads nothing; the list stays empty until cb_1 is clicked.
        QCOMPARE(f.store().rowCount(), 0);
        QStringList expected;
        for (QString row : rows) {
            // Everything up to and including the last bar is kept and the name after it is
            // replaced: "...|0.00|新客" becomes "...|0.00|" and the number of 新客.
            const qsizetype bar = row.lastIndexOf(QLatin1Char('|'));
            expected << row.left(bar + 1) + numberOf(f.database, row.mid(bar + 1).toUtf8().constData());
        }
        driver::child<uo_comctl_datetime>(*f.window, QStringLiteral("uo_1"))->of_setdatetime(QDateTime(first, QTime(0, 0)));
        // The last day is also set at 00:00, so its end at 23:59:59 has to come from the window
        // and not from the picker.
        driver::child<uo_comctl_datetime>(*f.window, QStringLiteral("uo_2"))->of_setdatetime(QDateTime(last, QTime(0, 0)));
        // The second click must replace the rows of the first; if it appended, the day's 6 rows
        // would become 12.
        for (int run = 0; run < 2; ++run) {
            QVERIFY(driver::click(*f.window, QStringLiteral("cb_1")));
            QCOMPARE(lines(f.store()), expected);
            // The fetched variable totals hides the function of the same name, hence the leading
            // colons.
            QCOMPARE(::totals(f.store()), totals);
        }
        QCOMPARE(f.store().text(QStringLiteral("t_1")), QStringLiteral("测试酒店协议单位消费报表"));
        QCOMPARE(f.store().text(QStringLiteral("t_2")), period);
        QCOMPARE(f.messages.count(), 0);
    }

    // The guest number is kept but not shown; a row click highlights nothing.
    void listShowsNoNumberNorHighlight()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        QVERIFY(addUnits(f.database));
        QVERIFY(driver::click(*f.window, QStringLiteral("cb_1")));
        auto *list = driver::child<dw::DataWindow>(*f.window, QStringLiteral("dw_1"));
        // The pickers are left untouched here, so the 6 rows also show that the window opens on
        // the clock's own day.
        QCOMPARE(list->rowCount(), 6);
        QStringList shown;
        for (const dw::Column &c : list->store().definition().columns())
            if (c.isVisible)
                shown << c.headingText;
        // Seven headings for the eight values that lines() reads: krbh is in the store without
        // being visible.
        QCOMPARE(shown, (QStringList{QStringLiteral("协议号"), QStringLiteral("协议单位"), QStringLiteral("房间名称"),
                                     QStringLiteral("客房费"), QStringLiteral("电话费"), QStringLiteral("餐饮费"),
                                     QStringLiteral("杂费")}));
        // The grid's model counts from 0, so this is the second row of the list, while the store
        // and isSelected count from 1.
        const QRect cell = list->grid()->visualRect(list->grid()->model()->index(1, 0));
        QTest::mouseClick(list->grid()->viewport(), Qt::LeftButton, {}, cell.center());
        driver::settle();
        // All rows are checked, so a highlight on a row other than the clicked one fails too.
        for (int row = 1; row <= list->rowCount(); ++row)
            QVERIFY(!list->isSelected(row));
    }
};

QTEST_MAIN(TestCreditContract)
#include "tst_credit_contract.moc"
