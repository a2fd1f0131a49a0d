/*
 * Runs the credit-unit report window against a fixture database and compares what it lists, prints
 * and exports with figures worked by hand. Each test builds a Fixture, adds the bills through
 * addBills and only then clicks the query button, because the list stays empty until a query runs.
 * lines() and totals() turn the result store into plain strings, so the same expected values serve
 * the screen list and the print preview. typeTime and clickRow drive the widgets with key and
 * mouse events instead of setting state directly.
 */
#include "../revenue/report_desk.h"
#include "platform/dw_control.h"
#include "platform/dw_preview.h"
#include "platform/dw_store.h"
#include "platform/money.h"
#include "platform/text.h"
#include "platform/transaction.h"
#include "printing/preview/names.h"
#include "reports/credit/names.h"
#include "reports/credit/w_search_qdcx.h"
#include "uikit/nvo_color_edits.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

// "挂帐客人报表": per credit unit the unpaid and paid sums of the bills signed in the span.
using namespace report_fixture;

namespace {

// "unit head unpaid paid" per row, "-" for an empty cell, sorted (the units' order is the
// database's).
QStringList lines(const dw::DataStore &store)
{
    // Keeps null apart from zero: a unit with no unpaid bill in the span reads "-", while bills of
    // 50.00 and -50.00 read "0.00".
    const auto cell = [&](int row, const char *column) {
        const QVariant v = store.item(row, QLatin1String(column));
        return v.isNull() ? QStringLiteral("-") : store.itemMoney(row, QLatin1String(column)).toPlain();
    };
    // Store rows count from 1. An empty head still takes its place in the join, which is why
    // expected rows such as "东方公司  100.50 150.00" hold two blanks.
    QStringList out;
    for (int row = 1; row <= store.rowCount(); ++row)
        out << QStringList{store.itemString(row, QStringLiteral("dwmc")), store.itemString(row, QStringLiteral("fzr")),
                           cell(row, "wjje"), cell(row, "yjje")}
                   .join(QLatin1Char(' '));
    // Sorts by character code, so the expected rows must be written in that order: 东, 北, 南, 西.
    out.sort();
    return out;
}

// Gives the unpaid total, then the paid one, as the store's own computed fields work them out; a
// list without rows reads "0.00 0.00".
QString totals(const dw::DataStore &store)
{
    return Money::fromVariant(store.evaluate(QStringLiteral("compute_1"))).toPlain() + QLatin1Char(' ')
           + Money::fromVariant(store.evaluate(QStringLiteral("compute_2"))).toPlain();
}

// Sets a time box as the manager does: its text typed over.
void typeTime(QWidget &w, const char *box, const QString &digits)
{
    // Selecting all and pressing Backspace clears the old time first, so empty digits leave the
    // box blank. The "empty end box" case depends on this.
    auto *field = driver::child<nvo_color_editmask>(w, QString::fromLatin1(box));
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    driver::type(field, digits);
    driver::leave(field);
}

void clickRow(dw::DataWindow *list, int row)
{
    // Rows are 1-based here and 0-based in the grid's model, hence row - 1. The rectangle is in
    // viewport coordinates, so the click must go to the viewport, not to the grid itself.
    const QRect cell = list->grid()->visualRect(list->grid()->model()->index(row - 1, 0));
    QTest::mouseClick(list->grid()->viewport(), Qt::LeftButton, {}, cell.center());
    driver::settle();
}

// Collects every highlighted row, not just the current one, so a highlight left behind by an
// earlier click shows up.
QList<int> selected(const dw::DataWindow *list)
{
    QList<int> out;
    for (int row = 1; row <= list->rowCount(); ++row)
        if (list->isSelected(row))
            out << row;
    return out;
}

// The report day's bills besides the fixture's paid 150.00 of 东方公司 at D 12:00 (孙二 signs
// them all; the unit is the bill's).
bool addBills(TestDatabase &database)
{
    Transaction &t = database.sqlca();
    fixtures::Hotel h(t);
    h.creditUnit(QStringLiteral("南方公司"), {.head = QStringLiteral("张经理")})
        .creditUnit(QStringLiteral("西方公司"))
        .creditUnit(QStringLiteral("北方公司"))
        .creditUnit(QStringLiteral("中华公司"))
        .creditUnit(QStringLiteral("空单位"));
    if (!h.ok()) {
        qWarning("%s", qPrintable(h.error()));
        return false;
    }
    // Once one insert fails, ok stays false, the later bills are skipped and nothing is committed.
    bool ok = true;
    // Amounts are in cents, so 8050 is 80.50. The settled value is 0 for unpaid and 1 for paid; 2
    // belongs to neither sum.
    const auto bill = [&](const char *unit, qint64 cents, const QDateTime &when, int settled = 0) {
        // The guest number comes from the SELECT by name. If no guest matched, the statement would
        // insert nothing without an error, and two matches would double the bill.
        ok = ok && t.execute(QStringLiteral("INSERT INTO 签单结账表 (客人编号, 房间号, 部门名称, 签单金额, 签单日期, 已结账)"
                                            " SELECT 客人编号, '102', ?, ?, ?, ? FROM 客人信息表 WHERE 姓名 = ?"),
                             {QString::fromUtf8(unit), Money::fromCents(cents).toSql(), when, settled,
                              QStringLiteral("孙二")});
    };
    // With the 20.00 below this makes 100.50 unpaid for the whole day; from 12:00 only the 20.00
    // is left.
    bill("东方公司", 8050, at(kDay, 9, 0));
    bill("东方公司", 2000, kEndMinute);          // at the end: in
    bill("东方公司", 50000, kPastEnd);           // 23:59:30: out
    bill("东方公司", 30000, at(kDayBefore, 23, 0));
    // From 12:00 both unpaid bills fall outside the span, so the cell changes from "0.00" to "-".
    bill("南方公司", 5000, at(kDay, 10, 0));     // unpaid 50 - 50 = 0, paid 30: listed
    bill("南方公司", -5000, at(kDay, 11, 0));
    bill("南方公司", 3000, at(kDay, 12, 30), 1);
    bill("西方公司", 6000, at(kDay, 13, 0), 1);  // paid only: the unpaid cell is empty
    bill("北方公司", -2500, at(kDay, 14, 0));    // a correction: listed
    bill("中华公司", 1000, at(kDay, 9, 0));      // both sums 0: no row
    bill("中华公司", -1000, at(kDay, 9, 30));
    bill("中华公司", 500, at(kDay, 9, 0), 1);
    bill("中华公司", -500, at(kDay, 9, 30), 1);
    bill("中华公司", 9900, at(kDay, 9, 0), 2);   // neither state: nowhere
    // The unit's only bill lies past the end, so the unit must not be listed at all.
    bill("空单位", 7000, kPastEnd);
    bill("无此单位", 4000, at(kDay, 9, 0));      // no unit row: nowhere
    return ok && t.commit();
}

} // namespace

class TestCreditUnits : public QObject {
    Q_OBJECT

    struct Fixture : ReportDesk<w_search_qdcx> {
        // The PC clock is set to 20:00 on the report day, which is the print time expected in t_3.
        Fixture() : ReportDesk({.pcNow = at(kDay, 20, 0)}, QStringLiteral("m_挂帐客人报表"), names::w_search_qdcx) {}
    };

private slots:
    // Tests close their windows, and closing the last one would otherwise ask the application to
    // quit while later tests still need it.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    // The span's bills per unit and state; the bounds as typed, both included.
    void sums_data()
    {
        QTest::addColumn<QString>("startTime");
        QTest::addColumn<QString>("endTime");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("totals");
        QTest::addColumn<QString>("period");
        // An empty start and an end of "2359" mean the box is left as it opened. Unpaid: 100.50 -
        // 25.00 + 0.00 = 75.50; paid: 150.00 + 30.00 + 60.00 = 240.00.
        QTest::newRow("the day to 23:59 (as opened)")
            << QString() << QStringLiteral("2359")
            << QStringList{QStringLiteral("东方公司  100.50 150.00"), QStringLiteral("北方公司  -25.00 -"),
                           QStringLiteral("南方公司 张经理 0.00 30.00"), QStringLiteral("西方公司  - 60.00")}
            << QStringLiteral("75.50 240.00") << QStringLiteral("报表时间:从26-03-10 00:00到26-03-10 23:59");
        // The 150.00 signed at exactly 12:00 still counts. Unpaid is now 20.00 - 25.00 = -5.00.
        QTest::newRow("from 12:00, the start included")
            << QStringLiteral("1200") << QStringLiteral("2359")
            << QStringList{QStringLiteral("东方公司  20.00 150.00"), QStringLiteral("北方公司  -25.00 -"),
                           QStringLiteral("南方公司 张经理 - 30.00"), QStringLiteral("西方公司  - 60.00")}
            << QStringLiteral("-5.00 240.00") << QStringLiteral("报表时间:从26-03-10 12:00到26-03-10 23:59");
        QTest::newRow("an empty end box: 00:00") << QString() << QString() << QStringList{}
                                                 << QStringLiteral("0.00 0.00")
                                                 << QStringLiteral("报表时间:从26-03-10 00:00到26-03-10 00:00");
        QTest::newRow("start after the end") << QStringLiteral("2300") << QStringLiteral("0100") << QStringList{}
                                             << QStringLiteral("0.00 0.00")
                                             << QStringLiteral("报表时间:从26-03-10 23:00到26-03-10 01:00");
    }
    void sums()
    {
        QFETCH(QString, startTime);
        QFETCH(QString, endTime);
        QFETCH(QStringList, rows);
        QFETCH(QString, totals);
        QFETCH(QString, period);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        QVERIFY(addBills(f.database));
        QCOMPARE(driver::child<QGroupBox>(*f.window, QStringLiteral("gb_3"))->title(), QStringLiteral("挂帐日期"));
        QCOMPARE(f.store().rowCount(), 0);
        QCOMPARE(f.store().text(QStringLiteral("t_1")), QStringLiteral("挂帐客人报表"));
        if (!startTime.isEmpty())
            typeTime(*f.window, "em_1", startTime);
        if (endTime != QStringLiteral("2359"))
            typeTime(*f.window, "em_2", endTime);
        // The second run must replace the rows; if it appended them, both the list and the totals
        // would differ.
        for (int run = 0; run < 2; ++run) {
            QVERIFY(driver::click(*f.window, QStringLiteral("cb_2")));
            QCOMPARE(lines(f.store()), rows);
            // The :: is needed because the fetched QString named totals hides the function.
            QCOMPARE(::totals(f.store()), totals);
        }
        QCOMPARE(f.store().text(QStringLiteral("t_1")), QStringLiteral("测试酒店挂帐客人报表"));
        QCOMPARE(f.store().text(QStringLiteral("t_2")), period);
        QCOMPARE(f.store().text(QStringLiteral("t_3")), QStringLiteral("打印时间:2026-03-10 20:00"));
        QCOMPARE(f.messages.count(), 0);
    }

    // Print shows the list as it stands; the export writes it as tab-separated text and a
    // cancelled dialog writes nothing; a row click highlights that row alone, a heading click
    // changes nothing; 退出 closes. Nothing is ever said.
    void frameActions()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        QVERIFY(addBills(f.database));
        QVERIFY(driver::click(*f.window, QStringLiteral("cb_2")));
        const QStringList shown = lines(f.store());
        QCOMPARE(shown.size(), 4);

        QVERIFY(driver::click(*f.window, QStringLiteral("uo_4")));
        QPointer<QWidget> preview = windows::find(QString::fromLatin1(names::w_print_preview));
        QVERIFY(preview);
        // This store belongs to the preview, so it is read before the preview is closed.
        const dw::DataStore &printed = driver::child<dw::ReportView>(*preview, QStringLiteral("dw_print"))->store();
        QCOMPARE(lines(printed), shown);
        QCOMPARE(printed.text(QStringLiteral("t_1")), QStringLiteral("测试酒店挂帐客人报表"));
        preview->close();
        driver::settle();

        QTemporaryDir dir;
        {
            // The block ends the scripted answer before the cancelled export below sets up its
            // own.
            ScriptedFiles files;
            // The answer has no extension; the export adds ".xls", as the file opened next shows.
            files.answer(dir.filePath(QStringLiteral("units")));
            QVERIFY(driver::click(*f.window, QStringLiteral("uo_6")));
            QCOMPARE(files.titles(), QStringList{QStringLiteral("请选择文件")});
        }
        QFile file(dir.filePath(QStringLiteral("units.xls")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString written = text::fromGbk(file.readAll());
        // An empty cell stays empty; amounts in the general format.
        QVERIFY2(written.split(QStringLiteral("\r\n")).contains(QStringLiteral("\"西方公司\"\t\"\"\t\"\"\t\"60\"")),
                 qPrintable(written));
        QCOMPARE(written.count(QStringLiteral("\r\n")), 4);
        QVERIFY(written.contains(QLatin1Char('\t')));
        {
            // No answer is scripted, so the dialog counts as cancelled, yet it must still have
            // been shown once.
            ScriptedFiles cancelled;
            QVERIFY(driver::click(*f.window, QStringLiteral("uo_6")));
            QCOMPARE(cancelled.titles().size(), 1);
        }
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("units.xls")});

        auto *list = driver::child<dw::DataWindow>(*f.window, QStringLiteral("dw_2"));
        // Two clicks in turn: if highlights added up, the result would be 1 and 3 instead of 3
        // alone.
        clickRow(list, 1);
        clickRow(list, 3);
        QCOMPARE(selected(list), QList<int>{3});
        QCOMPARE(list->getRow(), 3);
        QVERIFY(driver::clickHeading(list->grid()->horizontalHeader(), QStringLiteral("挂帐单位")));
        driver::settle();
        QCOMPARE(selected(list), QList<int>{3});
        QCOMPARE(lines(f.store()), shown);

        // A QPointer turns null when its object is destroyed, so the check below proves that the
        // window is gone and not merely hidden.
        QPointer<w_search_qdcx> window = f.window;
        QVERIFY(driver::click(*f.window, QStringLiteral("uo_5")));
        driver::settle();
        QVERIFY(!window);
        QCOMPARE(f.messages.count(), 0);
    }
};

QTEST_MAIN(TestCreditUnits)
#include "tst_credit_units.moc"
