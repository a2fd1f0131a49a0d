/*
 * Runs one continuous scenario in which each step works on what the step before left in the
 * database: period, lists, staff, November's sheet, the month close, December's sheet and the
 * queries. The helpers drive one window each and close it again, apart from the entry and query
 * windows, which the test body holds. Results are checked twice, on the sheet shown and by SQL on
 * the stored table, and both are turned into the same strings in whole cents so one expected list
 * serves either side. The desk is the shared state: it holds the database, the recorded messages,
 * the prepared file dialog answers and the handlers for response windows.
 */
#include "back_office_desk.h"

#include "hr/payroll/names.h"
#include "invariants.h"
#include "hr/payroll/period_window.h"
#include "hr/payroll/w_rsgzcx.h"
#include "hr/payroll/w_rsgzlr.h"
#include "hr/payroll/w_rssz.h"
#include "payroll_drive.h"
#include "picture_bytes.h"
#include "platform/dw_control.h"
#include "platform/dw_preview.h"
#include "platform/dw_store.h"
#include "platform/money.h"
#include "printing/preview/names.h"
#include "printing/preview/w_print_preview.h"
#include "uikit/nvo_color_edits.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

// A payroll month from 人事工资, through the windows alone: the period set, departments, a post
// and pay items kept, two employees recorded (one with a photo), November's sheet made by batch
// and saved, printed and exported, the month closed, December's sheet copied from November and
// changed, and both months queried. What the query totals is what the sheets hold.
namespace {

// The clock stands in December while the payroll period starts at November, so a window that took
// its period from the date instead of the stored setting would fail the title check.
const QDateTime kNow(QDate(2026, 12, 21), QTime(9, 0));

using payroll_drive::enter;

// 新增 on the selected list, then "column=value" typed into the new row.
bool addTyped(w_rssz &w, dw::DataWindow *list, const QStringList &cells)
{
    // The button acts on the list of the selected tab, so that tab has to be picked before the
    // call; the new row is then the last one, which is why rowCount() addresses it.
    if (!driver::click(w.uo_1))
        return false;
    // Only the first "=" splits a cell: "zwgz=500" gives column zwgz and value 500, and a further
    // "=" would stay part of the value.
    for (const QString &cell : cells) {
        if (!frame_drive::typeInCell(list, list->rowCount(), cell.section(QLatin1Char('='), 0, 0),
                                     cell.section(QLatin1Char('='), 1)))
            return false;
    }
    return true;
}

// The sheet's rows as "ygbh xm1 xm2 xm3 hj", amounts in cents, an empty amount as "-".
QStringList sheetRows(const dw::DataStore &sheet)
{
    QStringList rows;
    for (int row = 1; row <= sheet.rowCount(); ++row) {
        QStringList values{sheet.itemString(row, QStringLiteral("ygbh"))};
        for (const char *column : {"xm1", "xm2", "xm3", "hj"}) {
            const QVariant value = sheet.item(row, QLatin1String(column));
            // An empty amount and a zero stay apart, as "-" and "0". Cents avoid comparing
            // decimals as text: 3000.5 becomes 300050.
            values << (value.isNull() ? QStringLiteral("-") : QString::number(Money::fromVariant(value).cents()));
        }
        rows << values.join(QLatin1Char(' '));
    }
    return rows;
}

} // namespace

class PayrollRoadTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<back_office::Desk> desk;

    // Valid only between init() and cleanup(), while the desk exists.
    Transaction &t() { return desk->t(); }
    // The stored sheet of a period, ordered by employee, as sheetRows gives a sheet.
    QStringList stored(const QString &year, const QString &month)
    {
        QStringList rows;
        // ROUND comes before the cast because a product such as 200.25 * 100 may fall just under a
        // whole number in floating point and the cast would cut it off. A NULL amount passes
        // through both and is still NULL, so it reads "-" here as on the sheet.
        for (const Row &row :
             t().select(QStringLiteral("SELECT ygbh, CAST(ROUND(xm1 * 100) AS INTEGER) AS a1, CAST(ROUND(xm2 * 100) AS INTEGER) AS a2, "
                                       "CAST(ROUND(xm3 * 100) AS INTEGER) AS a3, CAST(ROUND(hj * 100) AS INTEGER) AS total "
                                       "FROM u_rsgzb WHERE nd = ? AND yf = ? ORDER BY ygbh"),
                        {year, month})) {
            QStringList values{row.text(QStringLiteral("ygbh"))};
            for (const char *column : {"a1", "a2", "a3", "total"}) {
                const QVariant value = row.value(QLatin1String(column));
                values << (value.isNull() ? QStringLiteral("-") : QString::number(value.toLongLong()));
            }
            rows << values.join(QLatin1Char(' '));
        }
        // Ends the transaction once the rows are copied out; this helper only reads, so it has
        // nothing of its own to keep.
        t().rollback();
        return rows;
    }
    QString lastMessage() const { return desk->messages.last().text; }

    void setPeriod()
    {
        QPointer<payroll::PeriodWindow> w = frame_drive::fromMenu<payroll::PeriodWindow>(QStringLiteral("m_初始设置"), names::w_rscsh);
        QVERIFY(w);
        enter(w->em_1, QStringLiteral("2026"));
        enter(w->em_2, QStringLiteral("11"));
        QVERIFY(driver::click(w->uo_1));
        QCOMPARE(lastMessage(), QStringLiteral("设置成功!"));
        w->close();
        driver::settle();
    }

    // Keeps what the later steps look up by name: the departments and the post offered in the
    // staff window, and the pay items behind xm1 to xm3. Each tab is finished with uo_3 before the
    // next is picked.
    void keepLists()
    {
        QPointer<w_rssz> w = frame_drive::fromMenu<w_rssz>(QStringLiteral("m_基本设置"), names::w_rssz);
        QVERIFY(w);
        QVERIFY(addTyped(*w, w->dw_1, {QStringLiteral("bh=01"), QStringLiteral("bmmc=客房部")}));
        QVERIFY(addTyped(*w, w->dw_1, {QStringLiteral("bh=02"), QStringLiteral("bmmc=财务部")}));
        QVERIFY(driver::click(w->uo_3));
        payroll_drive::pickTab(w->tab_1, QStringLiteral("职务"));
        QVERIFY(addTyped(*w, w->dw_2, {QStringLiteral("bh=01"), QStringLiteral("zw=领班"), QStringLiteral("zwgz=500")}));
        QVERIFY(driver::click(w->uo_3));
        payroll_drive::pickTab(w->tab_1, QStringLiteral("工资项目"));
        // "10" sorts before "2": 奖金 owns the second column.
        QVERIFY(addTyped(*w, w->dw_3, {QStringLiteral("bh=1"), QStringLiteral("gzxm=基本工资")}));
        QVERIFY(addTyped(*w, w->dw_3, {QStringLiteral("bh=2"), QStringLiteral("gzxm=扣款")}));
        // Has to come before the next item is added, since it too addresses the last row. The flag
        // makes this item count against the total: 3000.50 + 200.25 - 100.10 = 3100.65.
        QVERIFY(frame_drive::chooseInCell(w->dw_3, w->dw_3->rowCount(), QStringLiteral("flag"), QStringLiteral("减少")));
        QVERIFY(addTyped(*w, w->dw_3, {QStringLiteral("bh=10"), QStringLiteral("gzxm=奖金")}));
        QVERIFY(driver::click(w->uo_3));
        QCOMPARE(desk->messages.count(), 1);  // only 设置成功! so far
        w->close();
        driver::settle();
    }

    // Needs the lists of keepLists(), because the department and post are chosen from combo boxes.
    // The photo comes both as bytes, to compare with the stored column, and as a path, to answer
    // the file dialog.
    void recordStaff(const QByteArray &photo, const QString &photoPath)
    {
        QPointer<SheetWindow> w = frame_drive::fromMenu<SheetWindow>(QStringLiteral("m_员工档案管理"), names::w_rsygxx);
        QVERIFY(w);
        const auto line = [&](const char *name) { return driver::child<QLineEdit>(*w, QString::fromLatin1(name)); };
        const auto combo = [&](const char *name) { return driver::child<QComboBox>(*w, QString::fromLatin1(name)); };
        struct Employee {
            const char *number, *name, *sex, *department;
        };
        for (const Employee &e : {Employee{"001", "张三", "男", "客房部"}, Employee{"002", "李四", "女", "财务部"}}) {
            QVERIFY(driver::click(*w, QStringLiteral("cb_2")));
            // Cleared first so that the field holds the typed text alone, whatever it was filled
            // with for the new employee.
            line("sle_bh")->clear();
            QVERIFY(driver::type(line("sle_bh"), QString::fromUtf8(e.number)));
            line("sle_xm")->clear();
            QVERIFY(driver::type(line("sle_xm"), QString::fromUtf8(e.name)));
            QVERIFY(driver::choose(combo("ddlb_xb"), QString::fromUtf8(e.sex)));
            QVERIFY(driver::choose(combo("ddlb_bm"), QString::fromUtf8(e.department)));
            QVERIFY(driver::choose(combo("ddlb_zw"), QStringLiteral("领班")));
            QVERIFY(driver::click(*w, QStringLiteral("cb_3")));
            QCOMPARE(lastMessage(), QStringLiteral("生成员工信息成功!"));
        }
        // 张三's photo, chosen in the photo window of 修改照片.
        auto *list = driver::child<dw::DataWindow>(*w, QStringLiteral("dw_1"));
        QVERIFY(list->setRow(frame_drive::rowOf(list, QStringLiteral("bh"), QStringLiteral("001"))));
        QVERIFY(driver::click(*w, QStringLiteral("cb_5")));
        // Inside this method the name means this flag, not the method stored(). It turns true only
        // if the handler below runs to its end and the window asks to close.
        bool stored = false;
        // Registered before the click on cb_1 that brings up the photo window, as the handler runs
        // during that click. A failing QVERIFY in it leaves the handler only, so the flag is
        // checked again outside.
        desk->responses.on(QString::fromLatin1(names::w_rspicxg), [&](ResponseWindow &window) {
            // The answer must be waiting before the button that asks for a file is pressed.
            desk->files.answer(photoPath);
            QVERIFY(driver::click(window, QStringLiteral("cb_1")));
            QVERIFY(driver::click(window, QStringLiteral("cb_2")));
            stored = window.closeRequested();
        });
        QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
        QVERIFY(stored);
        const auto saved = t().selectOne(QStringLiteral("SELECT photo, pic_flag FROM u_rsygxx WHERE bh = '001'"));
        t().rollback();
        QVERIFY(saved);
        // The column has to hold the file's bytes unchanged; a picture decoded and encoded again
        // would differ.
        QCOMPARE(saved->value(0).toByteArray(), photo);
        QCOMPARE(saved->text(QStringLiteral("pic_flag")), QStringLiteral("1"));
        w->close();
        driver::settle();
    }

    // The pointer may be null when the window did not open, so callers check it first.
    QPointer<w_rsgzlr> openEntry()
    {
        QPointer<w_rsgzlr> w = frame_drive::fromMenu<w_rsgzlr>(QStringLiteral("m_工资录入"), names::w_rsgzlr);
        driver::settle();
        return w;
    }

    // Moves the period on by one month, from 2026-11 to 2026-12, which the same window shows at
    // once. It has to run after November is saved and before the entry window is opened for
    // December.
    void closeMonth()
    {
        QPointer<payroll::PeriodWindow> w = frame_drive::fromMenu<payroll::PeriodWindow>(QStringLiteral("m_工资月结"), names::w_rsgzyj);
        QVERIFY(w);
        QCOMPARE(w->em_1->text() + QLatin1Char('-') + w->em_2->text(), QStringLiteral("2026-11"));
        QVERIFY(driver::click(w->uo_1));
        QCOMPARE(lastMessage(), QStringLiteral("工资月结成功!"));
        QCOMPARE(w->em_1->text() + QLatin1Char('-') + w->em_2->text(), QStringLiteral("2026-12"));
        w->close();
        driver::settle();
    }

    // The query's rows and total of a month, as "ygbh hj" and the total in cents.
    void query(w_rsgzcx &w, const QString &month, const QStringList &rows, qint64 totalCents, const QString &line)
    {
        enter(w.em_1, QStringLiteral("2026"));
        enter(w.em_2, month);
        QVERIFY(driver::click(w.uo_1));
        const dw::DataStore &sheet = w.store();
        QCOMPARE(sheetRows(sheet), rows);
        // The total is evaluated from the sheet's own computed field, not added up here, and
        // compared in cents.
        QCOMPARE(Money::fromVariant(sheet.evaluate(QStringLiteral("compute_1"))).cents(), totalCents);
        QCOMPARE(sheet.text(QStringLiteral("t_3")), line);
    }

private slots:
    void init()
    {
        desk = std::make_unique<back_office::Desk>(kNow, QList<int>{7});
        REQUIRE_DATABASE(desk->database);
    }
    void cleanup()
    {
        // The windows go while the desk they work on still exists. This also covers a failed
        // check, which returns before the helper has closed its window.
        driver::closeWorkWindows();
        desk.reset();
    }

    void aPayrollMonthThroughTheWindows()
    {
        QTemporaryDir folder;
        const QByteArray photo = pictureBytes("JPEG", Qt::darkGreen);
        const QString photoPath = folder.filePath(QStringLiteral("张三.jpg"));
        {
            // The inner block closes the file, so all bytes are on disk before the photo window
            // reads it.
            QFile file(photoPath);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(photo) == photo.size());
        }
        setPeriod();
        keepLists();
        recordStaff(photo, photoPath);
        // A failed check in a helper returns from that helper only, so the test has to ask here
        // whether to go on; the sheets need the period, items and staff.
        if (QTest::currentTestFailed())
            return;

        // November: no October sheet, so 批量生成 makes a row per employee; amounts typed, saved.
        {
            QPointer<w_rsgzlr> w = openEntry();
            QVERIFY(w);
            QCOMPARE(w->windowTitle(), QStringLiteral("当前工资年度：2026  工资月份：11"));
            QVERIFY(driver::click(w->cb_1));
            // The amounts are empty, not zero, and the post's wage of 500 is not carried into the
            // row.
            QCOMPARE(sheetRows(w->dw_1->store()), (QStringList{"001 - - - -", "002 - - - -"}));
            // 基本工资, 奖金 (bh "10"), 扣款.
            QVERIFY(frame_drive::typeInCell(w->dw_1, 1, QStringLiteral("xm1"), QStringLiteral("3000.5")));
            QVERIFY(frame_drive::typeInCell(w->dw_1, 1, QStringLiteral("xm2"), QStringLiteral("200.25")));
            QVERIFY(frame_drive::typeInCell(w->dw_1, 1, QStringLiteral("xm3"), QStringLiteral("100.1")));
            QVERIFY(frame_drive::typeInCell(w->dw_1, 2, QStringLiteral("xm1"), QStringLiteral("2800")));
            QVERIFY(driver::click(w->uo_1));
            QCOMPARE(lastMessage(), QStringLiteral("保存数据成功!"));
            // For 001, 300050 + 20025 - 10010 = 310065. For 002 the two untouched amounts are
            // stored as NULL and still leave a total of 280000.
            QCOMPARE(stored("2026", "11"), (QStringList{"001 300050 20025 10010 310065", "002 280000 - - 280000"}));
            REQUIRE_BOOKS_BALANCE(t());

            // Printed and exported as they stand.
            QVERIFY(driver::click(w->uo_3));
            QPointer<w_print_preview> preview = windows::find<w_print_preview>(QString::fromLatin1(names::w_print_preview));
            QVERIFY(preview);
            QCOMPARE(preview->printView()->store().rowCount(), 2);
            preview->close();
            driver::settle();
            // The name is given without an ending; the export is expected under the same name with
            // ".xls".
            desk->files.answer(folder.filePath(QStringLiteral("十一月")));
            QVERIFY(driver::click(w->cb_2));
            QFile exported(folder.filePath(QStringLiteral("十一月.xls")));
            QVERIFY(exported.open(QIODevice::ReadOnly));
            // One CR LF for each employee, so the export has no heading line.
            QCOMPARE(exported.readAll().count("\r\n"), 2);
            w->close();
            driver::settle();
        }

        closeMonth();

        // December: 批量生成 copies November; 李四's bonus added, saved; November stays.
        {
            QPointer<w_rsgzlr> w = openEntry();
            QVERIFY(w);
            QCOMPARE(w->windowTitle(), QStringLiteral("当前工资年度：2026  工资月份：12"));
            QVERIFY(driver::click(w->cb_1));
            QVERIFY(driver::click(w->cb_1));  // a second press adds nobody twice
            QCOMPARE(w->dw_1->rowCount(), 2);
            // The row is looked up by employee number, so the step does not depend on the order of
            // the copied rows.
            const int lisi = frame_drive::rowOf(w->dw_1, QStringLiteral("ygbh"), QStringLiteral("002"));
            QVERIFY(frame_drive::typeInCell(w->dw_1, lisi, QStringLiteral("xm2"), QStringLiteral("300")));
            QVERIFY(driver::click(w->uo_1));
            QCOMPARE(lastMessage(), QStringLiteral("保存数据成功!"));
            // Only 002 differs from November: 280000 + 30000 = 310000.
            QCOMPARE(stored("2026", "12"), (QStringList{"001 300050 20025 10010 310065", "002 280000 30000 - 310000"}));
            QCOMPARE(stored("2026", "11"), (QStringList{"001 300050 20025 10010 310065", "002 280000 - - 280000"}));
            w->close();
            driver::settle();
        }

        // The query opens on December; each month's total is the sum of its stored totals.
        QPointer<w_rsgzcx> w = frame_drive::fromMenu<w_rsgzcx>(QStringLiteral("m_工资查询"), names::w_rsgzcx);
        QVERIFY(w);
        QCOMPARE(w->em_1->text() + QLatin1Char('-') + w->em_2->text(), QStringLiteral("2026-12"));
        // 310065 + 280000 = 590065. Querying the earlier month first shows that the typed month
        // counts, not the one the window opened on.
        query(*w, QStringLiteral("11"), {"001 300050 20025 10010 310065", "002 280000 - - 280000"}, 590065,
              QStringLiteral("工资月份:202611"));
        // 310065 + 310000 = 620065, in the same window, so these rows must replace November's.
        query(*w, QStringLiteral("12"), {"001 300050 20025 10010 310065", "002 280000 30000 - 310000"}, 620065,
              QStringLiteral("工资月份:202612"));
        // Adds up the stored totals in the database, independently of the sheet's computed field,
        // and must reach the same 620065.
        const auto sum = t().selectOne(QStringLiteral("SELECT CAST(ROUND(SUM(hj) * 100) AS INTEGER) FROM u_rsgzb WHERE nd = '2026' AND yf = '12'"));
        t().rollback();
        QVERIFY(sum);
        QCOMPARE(sum->value(0).toLongLong(), qint64(620065));
        REQUIRE_BOOKS_BALANCE(t());
    }
};

// The test class is defined in this source file, so the moc output is included after it.
QTEST_MAIN(PayrollRoadTest)
#include "tst_payroll_road.moc"
