/*
 * Drives the payroll entry window by menu, mouse and keyboard, then checks the sheet on screen,
 * the rows in u_rsgzb and the message boxes. One desk with its database serves the whole run;
 * init() empties and refills the tables before each test or data row, and cleanup() closes the
 * windows and clears the messages so that message counts start at 0. The period, the items and the
 * stored rows a test needs are written before open(). Sheets are compared as joined text and
 * stored totals as whole cents, which keeps floating-point noise out of the comparisons.
 */
#include "back_office_desk.h"

#include "fault_sweep.h"
#include "hr/payroll/names.h"
#include "hr/payroll/payroll_entry_data.h"
#include "hr/payroll/w_rsgzlr.h"
#include "other_pc.h"
#include "platform/dw_control.h"
#include "platform/dw_preview.h"
#include "platform/dw_store.h"
#include "platform/text.h"
#include "printing/preview/names.h"
#include "printing/preview/w_print_preview.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

// Payroll entry (工资录入), opened from 人事工资 > 工资管理: the sheet of the current period
// beside the tree of departments and staff; double-click, 批量生成, 保存 with the signed totals,
// 打印 of the print layout and 存为excel.
namespace {

// Holds bare pointers, so it must be filled from string literals: the data tables copy the
// pointers and read them after the function that built the row has returned.
struct Item {
    const char *number;  // bh
    const char *name;
    // "1" adds the item's amount to the total; any other value deducts it.
    const char *flag;
};

// The position in kStaff matters: batch rows name an employee by index, so "2009/9/2" is 赵六, and
// the expected sheets follow this order.
struct Employee {
    const char *number;
    const char *name;
    // Picks the picture in the tree: 男 gives 2, while 女 and empty both give 3.
    const char *sex;
    const char *department;
};

// 财务部 and 客房部; 王五 belongs to no department.
const Employee kStaff[] = {
    {"001", "张三", "男", "财务部"},
    {"002", "李四", "女", "财务部"},
    {"003", "赵六", "", "客房部"},
    {"004", "王五", "男", "后勤"},
};

// A sheet row as "ygbh|xm|bm|xm1|xm2|hj|nd|yf", the amounts in their shown text.
QString sheetRow(const dw::DataStore &sheet, int row)
{
    QStringList cells;
    // xm is the employee's name, xm1 and xm2 are amounts. An amount never entered gives empty
    // text, so a row just added reads 002|李四|财务部||||2009|1.
    for (const char *column : {"ygbh", "xm", "bm", "xm1", "xm2", "hj", "nd", "yf"})
        cells << sheet.itemString(row, QString::fromLatin1(column));
    return cells.join(QLatin1Char('|'));
}

QStringList sheetRows(const dw::DataStore &sheet)
{
    QStringList rows;
    // Store rows count from 1, so the last one is rowCount() itself.
    for (int row = 1; row <= sheet.rowCount(); ++row)
        rows << sheetRow(sheet, row);
    return rows;
}

// The headings of the columns a grid shows, left to right.
QStringList shownHeadings(QTableView *grid)
{
    QStringList headings;
    const QHeaderView *header = grid->horizontalHeader();
    // Walks the positions on screen and maps each to its model section, because the order of the
    // sections need not be the order seen. count() includes hidden sections, hence the test below.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int section = header->logicalIndex(visual);
        if (!header->isSectionHidden(section))
            headings << grid->model()->headerData(section, Qt::Horizontal).toString();
    }
    return headings;
}

// The headings of the columns a layout shows.
QStringList shownHeadings(const dw::Definition &layout)
{
    QStringList headings;
    for (const dw::Column &column : layout.columns())
        if (column.isVisible)
            headings << column.headingText;
    return headings;
}

// 合计 stands before the item columns, so the headings expected are this list followed by the items'
// names. The export keeps the same order.
const QStringList kFixedHeadings{"员工编号", "姓名", "部门", "合计"};

} // namespace

// Lets QList<Item> be a test data column. The macro specialises a Qt template and so has to stand
// outside the anonymous namespace, before the first use.
Q_DECLARE_METATYPE(Item)

class PayrollEntryTest : public QObject {
    Q_OBJECT
private:
    // Made in initTestCase() and shared by all tests. t() dereferences it, so no helper may run
    // before that.
    std::unique_ptr<back_office::Desk> desk;

    Transaction &t() { return desk->t(); }
    // Commits after each statement, so the setup leaves no transaction open for the window under
    // test. The database's error text is printed because a failed QVERIFY reports only the
    // expression.
    bool run(const QString &sql, const QVariantList &binds = {})
    {
        const bool done = t().execute(sql, binds) && t().commit();
        if (!done)
            qWarning("%s: %s", qPrintable(sql), qPrintable(t().sqlerrtext));
        return done;
    }
    bool setPeriod(const QString &year, const QString &month)
    {
        // Deletes first, so one period row remains however often this is called; init() has
        // already stored 2009/1 when a test sets its own.
        return run(QStringLiteral("DELETE FROM u_rscsh"))
               && run(QStringLiteral("INSERT INTO u_rscsh (id, nd, yf) VALUES (1, ?, ?)"), {year, month});
    }
    bool addItems(const QList<Item> &items)
    {
        for (const Item &item : items) {
            if (!run(QStringLiteral("INSERT INTO u_rsgzxm (bh, gzxm, flag) VALUES (?, ?, ?)"),
                     {QString::fromUtf8(item.number), QString::fromUtf8(item.name), QString::fromUtf8(item.flag)}))
                return false;
        }
        return true;
    }
    // A stored sheet row with amounts xm1, xm2 and the total.
    bool addSheetRow(const QString &year, const QString &month, const Employee &e, const QVariant &xm1 = {},
                     const QVariant &xm2 = {}, const QVariant &hj = {})
    {
        // hj is stored as given and not worked out from the amounts; the caller passes a total
        // that fits, such as 900 for 1000 less 100.
        return run(QStringLiteral("INSERT INTO u_rsgzb (nd, yf, ygbh, xm, bm, xm1, xm2, hj) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                   {year, month, QString::fromUtf8(e.number), QString::fromUtf8(e.name), QString::fromUtf8(e.department),
                    xm1, xm2, hj});
    }
    // The stored sheet of a period as "ygbh:hj in cents", in the order written.
    QStringList stored(const QString &year, const QString &month)
    {
        QStringList rows;
        // Rounds before the cast because a cast alone truncates: a product that lands just under a
        // whole cent would lose one. A total of 29.75 comes back as 2975.
        for (const Row &row : t().select(QStringLiteral("SELECT ygbh, CAST(ROUND(hj * 100) AS INTEGER) AS cents FROM u_rsgzb "
                                                        "WHERE nd = ? AND yf = ? ORDER BY u_id"),
                                         {year, month}))
            rows << row.text(QStringLiteral("ygbh")) + QLatin1Char(':') + row.text(QStringLiteral("cents"));
        return rows;
    }

    // Returns a QPointer so that a test can tell when the window has been deleted.
    QPointer<w_rsgzlr> open()
    {
        QPointer<w_rsgzlr> w = frame_drive::fromMenu<w_rsgzlr>(QStringLiteral("m_工资录入"), names::w_rsgzlr);
        driver::settle();
        return w;
    }
    // A double-click on the tree's item labelled `label` (a department or an employee).
    bool doubleClick(w_rsgzlr &w, const QString &label)
    {
        // Recursive, since the employees are children of the departments. A label found twice or
        // not at all returns false instead of clicking a wrong item.
        const QList<QTreeWidgetItem *> found = w.tv_1->findItems(label, Qt::MatchExactly | Qt::MatchRecursive);
        if (found.size() != 1)
            return false;
        // The rectangle below is in viewport coordinates, so the item must be scrolled into view
        // or the click would miss it.
        w.tv_1->scrollToItem(found.first());
        const QPoint centre = w.tv_1->visualItemRect(found.first()).center();
        // Qt's item views accept a double-click only on the item that was pressed last, so a
        // single click on the same spot goes first.
        QTest::mouseClick(w.tv_1->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(w.tv_1->viewport(), Qt::LeftButton, {}, centre);
        driver::settle();
        return true;
    }
    // The tree as "department(picture): employee(picture) ...".
    static QStringList treeShown(const QTreeWidget &tree)
    {
        QStringList shown;
        for (int i = 0; i < tree.topLevelItemCount(); ++i) {
            const QTreeWidgetItem *branch = tree.topLevelItem(i);
            QStringList line{branch->text(0) + QStringLiteral("(%1)").arg(branch->data(0, w_rsgzlr::kPictureRole).toInt())};
            for (int c = 0; c < branch->childCount(); ++c)
                line << branch->child(c)->text(0) + QStringLiteral("(%1)").arg(branch->child(c)->data(0, w_rsgzlr::kPictureRole).toInt());
            // A collapsed branch gets the suffix " closed", so comparing with plain text also
            // checks that the tree is fully open.
            shown << line.join(QLatin1Char(' ')) + (branch->isExpanded() ? QString() : QStringLiteral(" closed"));
        }
        return shown;
    }
    QPointer<w_print_preview> preview()
    {
        // Null when no preview is open, which the empty-sheet test relies on.
        return windows::find<w_print_preview>(QString::fromLatin1(names::w_print_preview));
    }

private slots:
    void initTestCase()
    {
        // The sheet's period comes from u_rscsh and not from this date: batch() works on May and
        // October 2009 with the same desk.
        desk = std::make_unique<back_office::Desk>(QDateTime(QDate(2009, 1, 20), QTime(9, 0)), QList<int>{7});
        REQUIRE_DATABASE(desk->database);
    }
    void init()
    {
        for (const char *table : {"u_rscsh", "u_rsbm", "u_rsygxx", "u_rsgzxm", "u_rsgzb"})
            QVERIFY(run(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table)));
        // Both departments get the number 1; staff are placed in the tree by department name. 后勤
        // has no row here, so 王五 is missing from the tree, yet 批量生成 still lists him.
        for (const char *department : {"财务部", "客房部"})
            QVERIFY(run(QStringLiteral("INSERT INTO u_rsbm (bh, bmmc) VALUES ('1', ?)"), {QString::fromUtf8(department)}));
        for (const Employee &e : kStaff)
            QVERIFY(run(QStringLiteral("INSERT INTO u_rsygxx (bh, xm, xb, bm) VALUES (?, ?, ?, ?)"),
                        {QString::fromUtf8(e.number), QString::fromUtf8(e.name), QString::fromUtf8(e.sex),
                         QString::fromUtf8(e.department)}));
        QVERIFY(setPeriod(QStringLiteral("2009"), QStringLiteral("1")));
    }
    void cleanup()
    {
        // Runs after a failed test too, so a window left open by an early return does not reach
        // the next test. Messages are cleared last, after the closing has settled, so a box raised
        // on the way out is not counted later.
        for (const char *name : {names::w_rsgzlr, names::w_print_preview})
            if (QWidget *w = windows::find(QString::fromLatin1(name)))
                w->close();
        driver::settle();
        desk->messages.clear();
    }
    void cleanupTestCase() { desk.reset(); }

    // At open: the period's rows only, the tree wholly open with its pictures, the items' columns
    // under their names, the title with the period; the window inside the frame.
    void opensOnTheCurrentPeriod()
    {
        QVERIFY(addItems({{"1", "基本工资", "1"}, {"2", "扣款", "0"}}));
        QVERIFY(addSheetRow("2009", "1", kStaff[0], 1000, 100, 900));
        // These two rows must stay off the sheet. Month 10 begins with 1, so a comparison by
        // prefix would let the second one in.
        QVERIFY(addSheetRow("2008", "12", kStaff[1], 10, 0, 10));
        QVERIFY(addSheetRow("2009", "10", kStaff[2], 10, 0, 10));
        QPointer<w_rsgzlr> w = open();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("当前工资年度：2009  工资月份：1"));
        QCOMPARE(sheetRows(w->dw_1->store()), QStringList{"001|张三|财务部|1000.00|100.00|900.00|2009|1"});
        QCOMPARE(shownHeadings(w->dw_1->grid()), (kFixedHeadings + QStringList{"基本工资", "扣款"}));
        QCOMPARE(treeShown(*w->tv_1), (QStringList{"财务部(1) 张三(2) 李四(3)", "客房部(1) 赵六(3)"}));
        QCOMPARE(w->st_1->text(), QStringLiteral("注：批量生成是若上月工资有数据则按上月数据生成本月数据，"
                                                 "若无则只生成工资表的员工编号，姓名，部门等数据"));
        for (const auto &[button, caption] : {std::pair{w->cb_1, "批量生成"}, {w->cb_2, "存为excel"}})
            QCOMPARE(button->text(), QString::fromUtf8(caption));
        QVERIFY(w->dw_2->isHidden() && w->dw_3->isHidden());
        auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
        QVERIFY(sub && sub->mdiArea());
        // geometry() is relative to the sub-window's parent, which is the area's viewport, so the
        // two rectangles can be compared directly.
        QVERIFY2(sub->mdiArea()->viewport()->rect().contains(sub->geometry()),
                 qPrintable(QStringLiteral("%1x%2 at %3,%4 in %5x%6").arg(sub->width()).arg(sub->height()).arg(sub->x()).arg(sub->y())
                                .arg(sub->mdiArea()->viewport()->width()).arg(sub->mdiArea()->viewport()->height())));
        // 退出 closes at once, whatever waits to be saved.
        QVERIFY(doubleClick(*w, QStringLiteral("李四")));
        QVERIFY(driver::click(w->uo_2));
        driver::settle();
        // The QPointer turns null only when the object is destroyed, so 退出 has to delete the
        // window and not merely hide it.
        QVERIFY(!w);
        QCOMPARE(desk->messages.count(), 0);
        // Only the row stored at the start, 900 as 90000 cents; 李四, added by the double-click, was
        // dropped without a question.
        QCOMPARE(stored("2009", "1"), QStringList{"001:90000"});
    }

    // 保存 sets each row's total from the items' own flags, in text order of their numbers, over
    // the 13 columns at most; the sheet, its print and its total agree on the columns.
    void totals_data()
    {
        QTest::addColumn<QList<Item>>("items");
        QTest::addColumn<QStringList>("amounts");  // typed into xm1, xm2, ...; empty: left empty
        QTest::addColumn<QStringList>("headings");  // the item columns shown
        QTest::addColumn<QString>("total");         // in cents
        QList<Item> fourteen;
        QStringList ones;
        QStringList names;
        static const char *const kNumbers[] = {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12", "13", "14"};
        static const char *const kNames[] = {"甲", "乙", "丙", "丁", "戊", "己", "庚", "辛", "壬", "癸", "子", "丑", "寅", "卯"};
        // All 14 items add, but amounts and headings are made for 13. The total expected is 13
        // times 1.00, or 1300 cents, and 卯 has no heading.
        for (int k = 0; k < 14; ++k)
            fourteen << Item{kNumbers[k], kNames[k], "1"};
        for (int k = 0; k < 13; ++k) {
            ones << QStringLiteral("1");
            names << QString::fromUtf8(kNames[k]);
        }
        // 1000.50 - 200 + 0 = 800.50, stored as 80050; the amount left empty counts as 0.
        QTest::newRow("adding, deducting, empty") << QList<Item>{{"1", "基本工资", "1"}, {"2", "扣款", "0"}, {"3", "奖金", "1"}}
                                                  << QStringList{"1000.5", "200", ""}
                                                  << QStringList{"基本工资", "扣款", "奖金"} << "80050";
        QTest::newRow("no items") << QList<Item>{} << QStringList{} << QStringList{} << "0";
        QTest::newRow("a 14th item has no column") << fourteen << ones << names << "1300";
        // As text "10" sorts before "2", so xm2 belongs to 罚款 and xm3 to 补贴: 100 - 30 + 5 = 75.00.
        // In numeric order it would be 100 + 30 - 5 = 125.00.
        QTest::newRow("text order: 1, 10, 2") << QList<Item>{{"1", "工资", "1"}, {"2", "补贴", "1"}, {"10", "罚款", "0"}}
                                              << QStringList{"100", "30", "5"} << QStringList{"工资", "罚款", "补贴"} << "7500";
        // Each item keeps its own column and flag although the names are equal: 50 - 20.25 =
        // 29.75. Looking an item up by name would mix the two.
        QTest::newRow("two items of one name") << QList<Item>{{"1", "补贴", "1"}, {"2", "补贴", "0"}}
                                               << QStringList{"50", "20.25"} << QStringList{"补贴", "补贴"} << "2975";
        // 0.1 - 0.2 = -0.10: a total may go below zero and is stored with its sign.
        QTest::newRow("any flag but 1 deducts") << QList<Item>{{"1", "工资", "1"}, {"2", "扣款", "2"}}
                                                << QStringList{"0.1", "0.2"} << QStringList{"工资", "扣款"} << "-10";
    }
    void totals()
    {
        QFETCH(QList<Item>, items);
        QFETCH(QStringList, amounts);
        QFETCH(QStringList, headings);
        QFETCH(QString, total);
        QVERIFY(addItems(items));
        QPointer<w_rsgzlr> w = open();
        QVERIFY(w);
        QCOMPARE(shownHeadings(w->dw_1->grid()), kFixedHeadings + headings);
        // The order of the double-clicks fixes the rows: 张三 is row 1 and gets the amounts, 李四 is
        // row 2 and gets none.
        QVERIFY(doubleClick(*w, QStringLiteral("张三")));
        QVERIFY(doubleClick(*w, QStringLiteral("李四")));  // left empty: 0
        // Columns count from xm1 while the list counts from 0. An empty entry is skipped rather
        // than typed, so that cell stays untouched.
        for (int k = 1; k <= amounts.size(); ++k) {
            if (!amounts.at(k - 1).isEmpty())
                QVERIFY(frame_drive::typeInCell(w->dw_1, 1, QStringLiteral("xm%1").arg(k), amounts.at(k - 1)));
        }
        // Whatever was typed into 合计 is replaced.
        QVERIFY(frame_drive::typeInCell(w->dw_1, 2, QStringLiteral("hj"), QStringLiteral("99")));
        // The 99 typed for 李四 must be gone after this click: with no amounts his total is stored
        // as 0.
        QVERIFY(driver::click(w->uo_1));
        QCOMPARE(desk->messages.count(), 1);
        QCOMPARE(desk->messages.last().title, QStringLiteral("提示："));
        QCOMPARE(desk->messages.last().text, QStringLiteral("保存数据成功!"));
        QCOMPARE(stored("2009", "1"), (QStringList{"001:" + total, "002:0"}));

        // The print layout: the same columns, l_1 from the left to the end of the last one shown.
        for (int round = 0; round < 2; ++round) {
            // Printed twice because the layout is adjusted for each preview. Widths added to the
            // line left by the first round would make it too long in the second.
            QVERIFY(driver::click(w->uo_3));
            QPointer<w_print_preview> shown = preview();
            QVERIFY(shown);
            const dw::Definition &layout = shown->printView()->store().definition();
            QCOMPARE(shownHeadings(layout), kFixedHeadings + headings);
            QCOMPARE(layout.drawings().size(), 1);
            // Starts at the designed end and adds the width of each visible item column. The
            // column named exactly xm holds the employee's name and also matches the prefix, so it
            // is left out.
            int end = payroll_entry::designedLineEnd();
            for (const dw::Column &column : layout.columns())
                if (column.isVisible && column.name.startsWith(QLatin1String("xm")) && column.name != QLatin1String("xm"))
                    end += column.widthPx;
            QCOMPARE(layout.drawings().first().rect.right(), qreal(end));
            QCOMPARE(shown->printView()->store().rowCount(), 2);
            // Closed and settled before the next round, so that preview() finds the new window and
            // not this one.
            shown->close();
            driver::settle();
        }
    }

    // 批量生成 copies the period before (month 1: December of the year before) at the top, with its
    // amounts and totals, else makes a row per employee at the end; nobody on the sheet comes twice.
    void batch_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QStringList>("stored");  // "nd/yf/index of kStaff" rows before
        QTest::addColumn<QStringList>("sheet");   // the sheet after 批量生成
        // Both year and month step back, 2009/1 to 2008/12. The rows of 2009/12 and 2008/11 each
        // have one half right and must not be copied.
        QTest::newRow("month 1 copies December of the year before")
            << "2009" << "1" << QStringList{"2008/12/0", "2008/12/1", "2009/12/2", "2008/11/3"}
            << QStringList{"001|张三|财务部|1000.00|100.00|900.00|2009|1", "002|李四|财务部|1000.00|100.00|900.00|2009|1"};
        // 10 - 1 = 9 within the same year. The 2008/10 and 2009/1 rows are there to catch a wrong
        // year or a month compared by its first digit.
        QTest::newRow("month 10 copies 9 of the same year")
            << "2009" << "10" << QStringList{"2009/9/2", "2008/10/0", "2009/1/1"}
            << QStringList{"003|赵六|客房部|1000.00|100.00|900.00|2009|10"};
        // Only the month directly before is looked at: April has no rows, and the March sheet is
        // not used in its place. The new rows have no amounts and no total.
        QTest::newRow("no sheet last month: a row per employee")
            << "2009" << "5" << QStringList{"2009/3/0"}
            << QStringList{"001|张三|财务部||||2009|5", "002|李四|财务部||||2009|5", "003|赵六|客房部||||2009|5",
                           "004|王五|后勤||||2009|5"};
        // April holds all of 张三, 李四 and 赵六, but 李四 is already on the May sheet. The other two are
        // copied in above him and his own row stays as it was.
        QTest::newRow("copy passes over the sheet's employees")
            << "2009" << "5" << QStringList{"2009/5/1", "2009/4/0", "2009/4/1", "2009/4/2"}
            << QStringList{"001|张三|财务部|1000.00|100.00|900.00|2009|5", "003|赵六|客房部|1000.00|100.00|900.00|2009|5",
                           "002|李四|财务部|1000.00|100.00|900.00|2009|5"};
        // With nothing stored for April the missing employees are added below 赵六, in staff order,
        // and he is not repeated.
        QTest::newRow("a row per employee passes over the sheet's")
            << "2009" << "5" << QStringList{"2009/5/2"}
            << QStringList{"003|赵六|客房部|1000.00|100.00|900.00|2009|5", "001|张三|财务部||||2009|5",
                           "002|李四|财务部||||2009|5", "004|王五|后勤||||2009|5"};
    }
    void batch()
    {
        QFETCH(QString, year);
        QFETCH(QString, month);
        // This local hides the member function stored(), which is why the call near the end is
        // written this->stored().
        QFETCH(QStringList, stored);
        QFETCH(QStringList, sheet);
        QVERIFY(addItems({{"1", "基本工资", "1"}, {"2", "扣款", "0"}}));
        QVERIFY(setPeriod(year, month));
        // "2008/12/0" becomes year 2008, month 12 and kStaff[0]; every such row gets the amounts
        // 1000 and 100 and the total 900.
        for (const QString &row : stored) {
            const QStringList fields = row.split(QLatin1Char('/'));
            QVERIFY(addSheetRow(fields.at(0), fields.at(1), kStaff[fields.at(2).toInt()], 1000, 100, 900));
        }
        // Lists all rows outside the tested period. It is called once before the window opens and
        // once after the save, so a source sheet that was moved or changed instead of copied would
        // show up.
        const auto before = [&] {
            QStringList all;
            for (const Row &r : t().select(QStringLiteral("SELECT nd, yf, ygbh, CAST(ROUND(hj * 100) AS INTEGER) AS c FROM u_rsgzb "
                                                          "WHERE NOT (nd = ? AND yf = ?) ORDER BY u_id"),
                                           {year, month}))
                all << r.text(QStringLiteral("nd")) + r.text(QStringLiteral("yf")) + r.text(QStringLiteral("ygbh"))
                           + r.text(QStringLiteral("c"));
            return all;
        };
        const QStringList others = before();
        QPointer<w_rsgzlr> w = open();
        QVERIFY(w);
        QVERIFY(driver::click(w->cb_1));
        QCOMPARE(sheetRows(w->dw_1->store()), sheet);
        QCOMPARE(desk->messages.count(), 0);
        // A second press finds everybody there.
        QVERIFY(driver::click(w->cb_1));
        QCOMPARE(sheetRows(w->dw_1->store()), sheet);
        QVERIFY(driver::click(w->uo_1));
        QCOMPARE(desk->messages.last().text, QStringLiteral("保存数据成功!"));
        // Counts the period's rows in the table: those already stored are updated and not inserted
        // a second time.
        QCOMPARE(this->stored(year, month).size(), sheet.size());
        QCOMPARE(before(), others);  // the other periods' sheets as they were
    }

    // A double-click on an employee puts him on the sheet once; again, it makes his row the one
    // highlighted; on a department it does nothing. Nothing is written.
    void doubleClickAddsOnceAndHighlights()
    {
        QPointer<w_rsgzlr> w = open();
        QVERIFY(w);
        dw::DataWindow *sheet = w->dw_1;
        QVERIFY(doubleClick(*w, QStringLiteral("李四")));
        QVERIFY(doubleClick(*w, QStringLiteral("赵六")));
        QCOMPARE(sheetRows(sheet->store()), (QStringList{"002|李四|财务部||||2009|1", "003|赵六|客房部||||2009|1"}));
        // A row just added becomes the current one but is not highlighted; the highlight comes
        // only when an employee already on the sheet is double-clicked.
        QCOMPARE(sheet->getRow(), 2);
        QVERIFY(!sheet->isSelected(1) && !sheet->isSelected(2));
        QVERIFY(doubleClick(*w, QStringLiteral("李四")));
        QCOMPARE(sheet->rowCount(), 2);
        QCOMPARE(sheet->getRow(), 1);
        QVERIFY(sheet->isSelected(1) && !sheet->isSelected(2));
        QVERIFY(doubleClick(*w, QStringLiteral("赵六")));
        // The highlight moves: selecting 赵六 must also clear 李四.
        QVERIFY(!sheet->isSelected(1) && sheet->isSelected(2));
        // A department is an item in the same tree, so the double-click handler has to tell the
        // two kinds apart.
        QVERIFY(doubleClick(*w, QStringLiteral("财务部")));
        QCOMPARE(sheet->rowCount(), 2);
        QCOMPARE(desk->messages.count(), 0);
        QVERIFY(stored("2009", "1").isEmpty());
    }

    // A sheet belongs to its period: with none stored, or half of one, a double-click, 批量生成
    // and 保存 are refused with a message saying where the period is set; nothing is written.
    void aSheetNeedsItsPeriod_data()
    {
        QTest::addColumn<QString>("period");  // "nd|yf", empty: no row
        QTest::addColumn<QString>("action");  // "double-click" or the button
        // Each row pairs one kind of incomplete period with one action, so the three actions are
        // covered without testing every combination.
        QTest::newRow("no period, a double-click") << "" << "double-click";
        QTest::newRow("no year, 批量生成") << "|1" << "cb_1";
        QTest::newRow("no month, 保存") << "2009|" << "uo_1";
    }
    void aSheetNeedsItsPeriod()
    {
        QFETCH(QString, period);
        QFETCH(QString, action);
        QVERIFY(addItems({{"1", "基本工资", "1"}}));
        // init() has stored 2009/1, so it has to go before the case's own period, or none at all,
        // takes its place.
        QVERIFY(run(QStringLiteral("DELETE FROM u_rscsh")));
        // "|1" splits into an empty year and month 1, "2009|" into 2009 and an empty month.
        if (!period.isEmpty())
            QVERIFY(setPeriod(period.section(QLatin1Char('|'), 0, 0), period.section(QLatin1Char('|'), 1, 1)));
        QPointer<w_rsgzlr> w = open();
        QVERIFY(w);
        if (action == QLatin1String("double-click"))
            QVERIFY(doubleClick(*w, QStringLiteral("张三")));
        else
            QVERIFY(driver::click(driver::child(*w, action)));
        QCOMPARE(desk->messages.count(), 1);
        QCOMPARE(desk->messages.last().title, QStringLiteral("提示："));
        QCOMPARE(desk->messages.last().text, QStringLiteral("当前工资年度或月份未设置,请先在\"初始设置\"中设置!"));
        QCOMPARE(w->dw_1->rowCount(), 0);
        // Selects without a period, so a row written under an empty year or month would be found
        // as well.
        QVERIFY(t().select(QStringLiteral("SELECT ygbh FROM u_rsgzb")).isEmpty());
    }

    // Another PC puts the same employee on the sheet first: this PC's save is refused and keeps
    // what was typed; a failure at any statement or at the commit writes nothing.
    void refusedSaveKeepsTheSheet()
    {
        QVERIFY(addItems({{"1", "基本工资", "1"}}));
        QPointer<w_rsgzlr> w = open();
        QVERIFY(w);
        QVERIFY(doubleClick(*w, QStringLiteral("张三")));
        QVERIFY(doubleClick(*w, QStringLiteral("李四")));
        QVERIFY(frame_drive::typeInCell(w->dw_1, 1, QStringLiteral("xm1"), QStringLiteral("1200")));
        QVERIFY(frame_drive::typeInCell(w->dw_1, 2, QStringLiteral("xm1"), QStringLiteral("800")));
        // The totals 1200.00 and 800.00 were never typed: the sheet shows them even though the
        // save was refused.
        const QStringList typed{"001|张三|财务部|1200.00||1200.00|2009|1", "002|李四|财务部|800.00||800.00|2009|1"};

        // The sweep clicks 保存 again and again with a failure at a different point, and the second
        // callback judges each refusal. The save that ends it goes through, since the rows are in
        // the table afterwards.
        const auto swept = faults::sweep(
            t(), [&] { driver::click(w->uo_1); },
            [&](const QString &where) {
                const msg::Box box = desk->messages.last();
                // Cleared each time, so the next refusal is judged by its own box and not by one
                // left from the round before.
                desk->messages.clear();
                // qCompare() is called directly because QCOMPARE returns from the enclosing
                // function without a value, which a lambda returning bool cannot do. where names
                // the point of failure in the report.
                return QTest::qCompare(box.title, QStringLiteral("错误："), "title", "错误：", __FILE__, __LINE__)
                       && QTest::qCompare(box.text, QStringLiteral("保存数据不成功!"), qPrintable(where), "text", __FILE__, __LINE__)
                       && QTest::qCompare(sheetRows(w->dw_1->store()), typed, "rows", "typed", __FILE__, __LINE__);
            });
        QVERIFY2(swept.ok, qPrintable(swept.problem));
        // One statement for each of the two new rows; a change in how the sheet is saved shows up
        // here first.
        QCOMPARE(swept.statements, 2);
        QCOMPARE(stored("2009", "1"), (QStringList{"001:120000", "002:80000"}));

        // Both PCs add 赵六: the second save is refused by the sheet's one row per employee.
        desk->messages.clear();
        QVERIFY(doubleClick(*w, QStringLiteral("赵六")));
        QVERIFY(frame_drive::typeInCell(w->dw_1, 3, QStringLiteral("xm1"), QStringLiteral("500")));
        // The other PC works through its own connection, made from the connection spec, while this
        // window's save runs as the competing step. An empty text means that the race went as
        // planned.
        const QString race = raceWithOtherPc(
            desk->database.connectionSpec(),
            [](Operation &op) {
                // Uses 700 where this PC typed 500, so the stored total tells which of the two
                // saves won.
                return op.execute(QStringLiteral("INSERT INTO u_rsgzb (nd, yf, ygbh, xm, bm, xm1, hj) "
                                                 "VALUES ('2009', '1', '003', '赵六', '客房部', 700, 700)"),
                                  {}, QStringLiteral("出错"));
            },
            [&] { driver::click(w->uo_1); });
        QVERIFY2(race.isEmpty(), qPrintable(race));
        QCOMPARE(desk->messages.count(), 1);
        QCOMPARE(desk->messages.last().title, QStringLiteral("错误："));
        QCOMPARE(desk->messages.last().text, QStringLiteral("保存数据不成功!"));
        // The refused row stays on the sheet with the 500 typed, while the table below holds the
        // other PC's 70000 cents.
        QCOMPARE(sheetRows(w->dw_1->store()).last(), QStringLiteral("003|赵六|客房部|500.00||500.00|2009|1"));
        QCOMPARE(stored("2009", "1"), (QStringList{"001:120000", "002:80000", "003:70000"}));
    }

    // 打印 on an empty sheet opens nothing.
    void printOfAnEmptySheetOpensNothing()
    {
        QPointer<w_rsgzlr> w = open();
        QVERIFY(w);
        QVERIFY(driver::click(w->uo_3));
        QVERIFY(!preview());
        // Looks at the printer as well, so that printing straight away without a preview would
        // also fail the test.
        QCOMPARE(desk->printer.jobs().size(), 0);
    }

    // 存为excel saves the shown columns of the rows as they stand, as GBK text; a cancelled
    // dialog writes nothing.
    void exportSavesTheSheetAsText()
    {
        QVERIFY(addItems({{"1", "基本工资", "1"}, {"2", "扣款", "0"}}));
        QVERIFY(addSheetRow("2009", "1", kStaff[0], QStringLiteral("1000.5"), 200, QStringLiteral("800.5")));
        QPointer<w_rsgzlr> w = open();
        QVERIFY(w);
        // This row is never saved, yet the file must contain it: the export takes the sheet on
        // screen and not the table.
        QVERIFY(doubleClick(*w, QStringLiteral("赵六")));
        QTemporaryDir dir;
        // An empty answer stands for the cancelled dialog. Both answers are set before their click
        // because the dialog is asked for during the click.
        desk->files.answer(QString());
        QVERIFY(driver::click(w->cb_2));
        QVERIFY(QDir(dir.path()).isEmpty());
        // The name is given without an extension; the window adds .xls, as the file opened below
        // shows.
        desk->files.answer(dir.filePath(QStringLiteral("工资")));
        QVERIFY(driver::click(w->cb_2));
        QCOMPARE(desk->files.titles(), (QStringList{"请选择文件", "请选择文件"}));
        // Declared after dir and so destroyed first, which closes the file before the temporary
        // directory is removed.
        QFile file(dir.filePath(QStringLiteral("工资.xls")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Every value is quoted, with tabs between and CR LF after each row, and there is no
        // heading line. Amounts are written unformatted, 800.5 and not 800.50 as on the sheet, and
        // the total comes before the items. Empty amounts keep their place as "".
        QCOMPARE(file.readAll(), text::toGbk(QStringLiteral("\"001\"\t\"张三\"\t\"财务部\"\t\"800.5\"\t\"1000.5\"\t\"200\"\r\n"
                                                            "\"003\"\t\"赵六\"\t\"客房部\"\t\"\"\t\"\"\t\"\"\r\n")));
        QCOMPARE(desk->messages.count(), 0);
    }
};

QTEST_MAIN(PayrollEntryTest)
#include "tst_payroll_entry.moc"
