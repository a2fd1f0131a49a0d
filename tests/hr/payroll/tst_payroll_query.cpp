#include "back_office_desk.h"

#include "hr/payroll/names.h"
#include "platform/dw_control.h"
#include "platform/dw_preview.h"
#include "platform/dw_store.h"
#include "platform/money.h"
#include "platform/text.h"
#include "printing/preview/names.h"
#include "uikit/nvo_color_edits.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

// The payroll query as the payroll clerk meets it under 人事工资 / 工资管理: the fields on the
// current period, the amount columns under the pay items of today (the others hidden on screen,
// in the preview and in the export), one month's rows with the total line, and the export file.
using driver::child;

namespace {

const QDateTime kNow(QDate(2010, 1, 5), QTime(9, 0));
const QStringList kFixed{QStringLiteral("员工编号"), QStringLiteral("姓名"), QStringLiteral("部门"), QStringLiteral("合计")};

struct Item {
    const char *bh;
    const char *name;
    const char *flag;
};

// Three items in text order of bh: "1", "10", "2".
const Item kThreeItems[] = {{"2", "扣款", "0"}, {"1", "基本工资", "1"}, {"10", "奖金", "1"}};

// Fifteen items made in reverse order of their numbers "01" to "15".
const char *const kFifteenNames[] = {"项目A", "项目B", "项目C", "项目D", "项目E", "项目F", "项目G", "项目H",
                                     "项目I", "项目J", "项目K", "项目L", "项目M", "项目N", "项目O"};
const char *const kFifteenNumbers[] = {"01", "02", "03", "04", "05", "06", "07", "08",
                                       "09", "10", "11", "12", "13", "14", "15"};

QList<Item> itemsOf(int count)
{
    if (count == 3)
        return QList<Item>(std::begin(kThreeItems), std::end(kThreeItems));
    QList<Item> items;
    for (int i = count - 1; i >= 0; --i)
        items << Item{kFifteenNumbers[i], kFifteenNames[i], "1"};
    return items;
}

struct SheetRow {
    const char *nd;
    const char *yf;
    const char *ygbh;
    const char *xm;
    const char *bm;
    qint64 cents[3];  // xm1 to xm3
    qint64 hjCents;
};

const SheetRow kSheet[] = {
    {"2009", "12", "001", "张三", "客房部", {100050, 0, 20000}, 80050},
    {"2009", "12", "002", "李\"四", "前厅\t部", {120000, 5025, 1000}, 124025},
    {"2009", "3", "001", "张三", "客房部", {90000, 0, 0}, 90000},
    {"2008", "12", "003", "王五", "餐饮部", {70000, 0, 0}, 70000},
};

bool addItems(Transaction &t, const QList<Item> &items)
{
    for (const Item &item : items) {
        if (!t.execute(QStringLiteral("INSERT INTO u_rsgzxm (bh, gzxm, flag) VALUES (?, ?, ?)"),
                       {QString::fromLatin1(item.bh), QString::fromUtf8(item.name), QString::fromLatin1(item.flag)}))
            return false;
    }
    return true;
}

bool addSheet(Transaction &t)
{
    for (const SheetRow &row : kSheet) {
        QVariantList values{QString::fromLatin1(row.nd), QString::fromLatin1(row.yf), QString::fromLatin1(row.ygbh),
                            QString::fromUtf8(row.xm), QString::fromUtf8(row.bm)};
        for (qint64 cents : row.cents)
            values << QVariant::fromValue(Money::fromCents(cents));
        values << QVariant::fromValue(Money::fromCents(row.hjCents));
        if (!t.execute(QStringLiteral("INSERT INTO u_rsgzb (nd, yf, ygbh, xm, bm, xm1, xm2, xm3, hj) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       values))
            return false;
    }
    return true;
}

bool setPeriod(Transaction &t, const QString &year, const QString &month)
{
    return t.execute(QStringLiteral("INSERT INTO u_rscsh (id, nd, yf) VALUES (1, ?, ?)"), {year, month});
}

// The headings of the columns the grid shows, left to right.
QStringList shownHeadings(const dw::DataWindow &list)
{
    QStringList out;
    const QAbstractItemModel *model = list.grid()->model();
    for (int column = 0; column < model->columnCount(); ++column)
        if (!list.grid()->isColumnHidden(column))
            out << model->headerData(column, Qt::Horizontal).toString();
    return out;
}

// The headings of the columns a layout shows.
QStringList shownHeadings(const dw::DataStore &store)
{
    QStringList out;
    for (const dw::Column &column : store.definition().columns())
        if (column.isVisible)
            out << column.headingText;
    return out;
}

// Each row as "ygbh xm bm hj".
QStringList rows(const dw::DataStore &store)
{
    QStringList out;
    for (int row = 1; row <= store.rowCount(); ++row)
        out << QStringList{store.itemString(row, QStringLiteral("ygbh")), store.itemString(row, QStringLiteral("xm")),
                           store.itemString(row, QStringLiteral("bm")), store.itemMoney(row, QStringLiteral("hj")).toPlain()}
                   .join(QLatin1Char(' '));
    return out;
}

// Replaces a field's text by typing, as the clerk does.
bool retype(nvo_color_editmask *field, const QString &text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    const bool typed = driver::type(field, text);
    driver::leave(field);
    return typed;
}

} // namespace

class PayrollQueryTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<back_office::Desk> desk;

    // The desk with the items and the sheets, the period 2009-12 when `period` is set.
    bool prepare(const QList<Item> &items, bool period = true)
    {
        desk = std::make_unique<back_office::Desk>(kNow, QList<int>{7});
        if (!desk->isReady())
            return false;
        Transaction &t = desk->t();
        if (!addItems(t, items) || !addSheet(t) || (period && !setPeriod(t, QStringLiteral("2009"), QStringLiteral("12")))
            || !t.commit()) {
            t.rollback();
            return false;
        }
        return true;
    }
    QPointer<SheetWindow> open() { return frame_drive::fromMenu<SheetWindow>(QStringLiteral("m_工资查询"), names::w_rsgzcx); }

    // The preview of the sheet as it stands: the layout's shown headings, then the month line.
    QStringList preview(SheetWindow &w)
    {
        if (!driver::click(w, QStringLiteral("uo_4")))
            return {QStringLiteral("not clicked")};
        QPointer<QWidget> shown = windows::find(QString::fromLatin1(names::w_print_preview));
        if (!shown)
            return {QStringLiteral("no preview")};
        const dw::DataStore &copy = child<dw::ReportView>(*shown, QStringLiteral("dw_print"))->store();
        const QStringList out = shownHeadings(copy) << copy.text(QStringLiteral("t_3"));
        shown->close();
        driver::settle();
        return out;
    }

private slots:
    void cleanup() { desk.reset(); }

    // At opening, wholly inside the frame: the fields on the stored period, nothing read, the
    // amount columns named by the items in text order of bh and the rest hidden, on screen and
    // in the preview alike; from the 14th item on no column; with no period stored the fields
    // stay empty, silently.
    void headingsOfTheItems_data()
    {
        QTest::addColumn<int>("itemCount");
        QTest::addColumn<bool>("period");
        QTest::addColumn<QStringList>("amountHeadings");
        QStringList thirteen;
        for (int i = 0; i < 13; ++i)
            thirteen << QString::fromUtf8(kFifteenNames[i]);
        QTest::newRow("three items") << 3 << true
                                     << QStringList{QStringLiteral("基本工资"), QStringLiteral("奖金"), QStringLiteral("扣款")};
        QTest::newRow("fifteen items: thirteen columns") << 15 << true << thirteen;
        QTest::newRow("no items, no period") << 0 << false << QStringList();
    }
    void headingsOfTheItems()
    {
        QFETCH(int, itemCount);
        QFETCH(bool, period);
        QFETCH(QStringList, amountHeadings);
        QVERIFY(prepare(itemsOf(itemCount), period));
        QPointer<SheetWindow> w = open();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("工资查询"));
        auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
        QVERIFY(sub && sub->mdiArea()->viewport()->rect().contains(sub->geometry()));
        QCOMPARE(child<nvo_color_editmask>(*w, QStringLiteral("em_1"))->text(), period ? QStringLiteral("2009") : QString());
        QCOMPARE(child<nvo_color_editmask>(*w, QStringLiteral("em_2"))->text(), period ? QStringLiteral("12") : QString());
        auto *list = child<dw::DataWindow>(*w, QStringLiteral("dw_1"));
        QCOMPARE(list->rowCount(), 0);
        QCOMPARE(list->store().text(QStringLiteral("t_2")), QStringLiteral("工  资  表"));
        QCOMPARE(list->store().text(QStringLiteral("t_3")), QStringLiteral("工资月份:"));
        QCOMPARE(shownHeadings(*list), kFixed + amountHeadings);
        QCOMPARE(preview(*w), kFixed + amountHeadings << QStringLiteral("工资月份:"));

        if (period) {
            QVERIFY(driver::click(*w, QStringLiteral("uo_1")));
            QCOMPARE(list->rowCount(), 2);
            QCOMPARE(preview(*w), kFixed + amountHeadings << QStringLiteral("工资月份:200912"));
        }
        QCOMPARE(desk->messages.count(), 0);
    }

    // A sheet wider than the page previews on pages across (three for fifteen items). Empty, it
    // has those pages but no rows: 首页, 上页, 下页 and 末页 are disabled and the scroll bar turns
    // the pages. With rows the buttons are enabled and turn them.
    void previewPagesOfAWideSheet()
    {
        QVERIFY(prepare(itemsOf(15)));
        QPointer<SheetWindow> w = open();
        QVERIFY(w);
        const auto openPreview = [&]() -> QWidget * {
            if (!driver::click(*w, QStringLiteral("uo_4")))
                return nullptr;
            return windows::find(QString::fromLatin1(names::w_print_preview));
        };
        const QStringList paging{QStringLiteral("cb_first"), QStringLiteral("cb_prior"), QStringLiteral("cb_next"),
                                 QStringLiteral("cb_last")};
        const auto enabled = [&](QWidget &preview) {
            QList<bool> out;
            for (const QString &name : paging)
                out << child<QPushButton>(preview, name)->isEnabled();
            return out;
        };

        QPointer<QWidget> preview = openPreview();
        QVERIFY(preview);
        auto *page = child<QLineEdit>(*preview, QStringLiteral("em_page"));
        QCOMPARE(page->text(), QStringLiteral("1/3"));
        QCOMPARE(enabled(*preview), QList<bool>(4, false));
        auto *view = child<dw::ReportView>(*preview, QStringLiteral("dw_print"));
        view->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
        driver::settle();
        QCOMPARE(page->text(), QStringLiteral("3/3"));
        preview->close();
        driver::settle();

        QVERIFY(driver::click(*w, QStringLiteral("uo_1")));
        QCOMPARE(child<dw::DataWindow>(*w, QStringLiteral("dw_1"))->rowCount(), 2);
        preview = openPreview();
        QVERIFY(preview);
        page = child<QLineEdit>(*preview, QStringLiteral("em_page"));
        QCOMPARE(enabled(*preview), QList<bool>(4, true));
        const QList<std::pair<QString, QString>> steps{{QStringLiteral("cb_next"), QStringLiteral("2/3")},
                                                       {QStringLiteral("cb_next"), QStringLiteral("3/3")},
                                                       {QStringLiteral("cb_prior"), QStringLiteral("2/3")},
                                                       {QStringLiteral("cb_first"), QStringLiteral("1/3")}};
        for (const auto &[button, shown] : steps) {
            child<QPushButton>(*preview, button)->click();
            driver::settle();
            QVERIFY2(page->text() == shown, qPrintable(button + QLatin1Char(' ') + page->text()));
        }
        preview->close();
        driver::settle();
    }

    // A query reads the rows of the typed year and month only, sets the month line with the
    // month in two digits and the exact total of hj under 合计; a month without rows shows an
    // empty sheet and no message; each query replaces the rows of the one before.
    void queriesOneMonth_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("monthLine");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("total");
        QTest::newRow("2009/12") << "2009" << "12" << "工资月份:200912"
                                 << QStringList{"001 张三 客房部 800.50", "002 李\"四 前厅\t部 1240.25"} << "2040.75";
        QTest::newRow("2009/3") << "2009" << "3" << "工资月份:200903" << QStringList{"001 张三 客房部 900.00"} << "900";
        QTest::newRow("2010/1, no rows") << "2010" << "1" << "工资月份:201001" << QStringList() << "0";
    }
    void queriesOneMonth()
    {
        QFETCH(QString, year);
        QFETCH(QString, month);
        QFETCH(QString, monthLine);
        QFETCH(QStringList, rows);
        QFETCH(QString, total);
        QVERIFY(prepare(itemsOf(3)));
        QPointer<SheetWindow> w = open();
        QVERIFY(w);
        auto *list = child<dw::DataWindow>(*w, QStringLiteral("dw_1"));
        // The opening period's rows first: the typed month replaces them.
        QVERIFY(driver::click(*w, QStringLiteral("uo_1")));
        QCOMPARE(list->rowCount(), 2);

        QVERIFY(retype(child<nvo_color_editmask>(*w, QStringLiteral("em_1")), year));
        QVERIFY(retype(child<nvo_color_editmask>(*w, QStringLiteral("em_2")), month));
        QVERIFY(driver::click(*w, QStringLiteral("uo_1")));
        QCOMPARE(::rows(list->store()), rows);
        QCOMPARE(list->store().text(QStringLiteral("t_3")), monthLine);
        QCOMPARE(list->summaryText(QStringLiteral("t_1")), QStringLiteral("合计:"));
        QCOMPARE(list->summaryText(QStringLiteral("compute_1")), total);
        QCOMPARE(desk->messages.count(), 0);
    }

    // 保存 writes the sheet as shown (typed changes too) as quoted, tab-separated GBK text with
    // CR LF under the ".xls" name chosen, the shown columns only; a cancelled dialog writes
    // nothing; the database keeps its rows either way.
    void exportsTheSheet()
    {
        QVERIFY(prepare(itemsOf(3)));
        QPointer<SheetWindow> w = open();
        QVERIFY(w);
        QVERIFY(driver::click(*w, QStringLiteral("uo_1")));
        auto *list = child<dw::DataWindow>(*w, QStringLiteral("dw_1"));
        QVERIFY(list->store().setItem(1, QStringLiteral("xm"), QStringLiteral("张三丰")));

        QTemporaryDir dir;
        desk->files.answer(dir.filePath(QStringLiteral("工资")));
        QVERIFY(driver::click(*w, QStringLiteral("uo_6")));
        QCOMPARE(desk->files.titles(), QStringList{QStringLiteral("请选择文件")});
        QFile file(dir.filePath(QStringLiteral("工资.xls")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray expected = text::toGbk(QStringLiteral("\"001\"\t\"张三丰\"\t\"客房部\"\t\"800.5\"\t\"1000.5\"\t\"0\"\t\"200\"\r\n"
                                                               "\"002\"\t\"李\"\"四\"\t\"前厅\t部\"\t\"1240.25\"\t\"1200\"\t\"50.25\"\t\"10\"\r\n"));
        QCOMPARE(file.readAll(), expected);
        file.close();

        QVERIFY(driver::click(*w, QStringLiteral("uo_6")));
        QCOMPARE(desk->files.titles().size(), 2);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("工资.xls")});
        const auto stored = desk->t().selectOne(QStringLiteral("SELECT xm FROM u_rsgzb WHERE nd = ? AND yf = ? AND ygbh = ?"),
                                                {QStringLiteral("2009"), QStringLiteral("12"), QStringLiteral("001")});
        QVERIFY(stored);
        QCOMPARE(stored->value(0).toString(), QStringLiteral("张三"));
        QCOMPARE(desk->messages.count(), 0);

        QVERIFY(driver::click(*w, QStringLiteral("uo_5")));
        driver::settle();
        QVERIFY(!w);
    }
};

QTEST_MAIN(PayrollQueryTest)
#include "tst_payroll_query.moc"
