/*
 * Drives two cashier query windows through their own widgets against seeded rows and checks the
 * items listed, the totals, the buttons, the preview and the exported bytes. Both windows are one
 * class opened under two names: the charges side covers spans and filters, the consumption side
 * covers order, totals and skins. The desk and its rows are set up once and shared, so the tests
 * only read them. A test opens its window from the menu, sets the span, mode or value, runs the
 * query and reads the window's store; cleanup then closes whatever is still open.
 */
#include "query_desk.h"

#include "charges/business_centre/names.h"
#include "charges/business_centre/w_cashier_query.h"
#include "platform/dw_control.h"
#include "platform/dw_format.h"
#include "platform/dw_preview.h"
#include "platform/dw_store.h"
#include "platform/text.h"
#include "printing/preview/names.h"
#include "printing/preview/w_print_preview.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_comctl_datetime.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

// 商务收银查询 (u_swsf) and 消费收银查询 (u_xfsyb): the lines of a span, both bounds included,
// narrowed after the read to one guest number or one cashier, compared as values.
using driver::child;
using query_desk::at;
using query_desk::kToday;

namespace {

const QString kCharges = QStringLiteral("m_收费查询");
const QString kLines = QStringLiteral("m_消费收银查询");
// The tests pin kToday as 2026-12-21 when they compare the date fields, so this is 2026-12-22, the
// day on which the span offered at open ends.
const QDate kTomorrow = kToday.addDays(1);

// Charges around the range offered at open (today 00:00 to tomorrow 00:00), named by item.
const query_desk::Charge kChargesAround[] = {
    {"G1", "昨晚", Money::fromYuan(1), "张三", at(kToday.addDays(-1), 23, 59, 59)},
    {"G1", "零点", Money::fromYuan(2), "张三", at(kToday, 0, 0)},
    {"G2", "中午", Money::fromYuan(4), "李四", at(kToday, 12, 0)},
    {"A'B", "引\"号\"", Money::fromYuan(8), "李四", at(kToday, 23, 59)},
    {"", "过半分", Money::fromYuan(16), "王五", at(kToday, 23, 59, 30)},
    {"G2", "明早零点", Money::fromYuan(32), "张三", at(kTomorrow, 0, 0)},
    {"G2", "明早零点半分", Money::fromYuan(64), "张三", at(kTomorrow, 0, 0, 30)},
};

// Consumption lines of today in no useful order: point, guest, item, amount, cashier, time.
const query_desk::Line kLinesOfToday[] = {
    {"P1", "G2", "c", Money::fromCents(1050), "张三", at(kToday, 9, 0)},
    {"P2", "G1", "b", Money::fromCents(300), "李四", at(kToday, 8, 0)},
    {"P1", "G1", "a2", Money::fromCents(125), "张三", at(kToday, 11, 0)},
    {"P1", "G1", "a1", Money::fromCents(200), "李四", at(kToday, 10, 0), QStringLiteral("3")},
    {"P2", "G1", "d", Money::fromCents(5000), "张三", at(kTomorrow, 0, 1)},
};

// Replaces the time in a masked field. Home puts the cursor at the first position, so the digits
// 2359 fill the field from the left and read 23:59. Leaving the field ends the edit as an operator
// would, before the query is run.
void typeTime(nvo_color_editmask *field, const QString &digits)
{
    field->setText(QString());
    QTest::keyClick(field, Qt::Key_Home);
    driver::type(field, digits);
    driver::leave(field);
}

// Rows of a store count from 1, so the loop includes rowCount itself. The values keep the order of
// the list, which makes this the helper for tests of sorting.
QStringList column(const dw::DataStore &store, const char *name)
{
    QStringList values;
    for (int row = 1; row <= store.rowCount(); ++row)
        values << store.itemString(row, QString::fromLatin1(name));
    return values;
}

// For tests where only the set of lines matters. Sorting removes the row order but keeps
// duplicates, so a line listed twice still fails the comparison.
QStringList sortedItems(const dw::DataStore &store, const char *name)
{
    QStringList items = column(store, name);
    items.sort();
    return items;
}

// Turns the expected text into the same sorted form as sortedItems. Empty parts are skipped, so ""
// gives an empty list and stands for no rows. Item names in the seed must therefore hold no blank.
QStringList words(const QString &spaced)
{
    QStringList list = spaced.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    list.sort();
    return list;
}

// Evaluates the list's own computed field instead of adding up here, so the test sees the figure
// the window would show. The four lines of today give 10.50 + 3.00 + 1.25 + 2.00, formatted as
// 16.75.
QString total(const dw::DataStore &store)
{
    return dw::formatComputed(store.evaluate(QStringLiteral("compute_1")), QStringLiteral("0.00"));
}

} // namespace

// Five charges and four consumption lines fall inside the span offered at open. The tests repeat
// those counts, so a new row in either seed array changes what they must expect.
class BusinessCentreQueriesTest : public QObject {
    Q_OBJECT
private:
    // Made in initTestCase and dropped in cleanupTestCase, so settings, messages and file answers
    // carry over from one test to the next unless they are cleared or put back.
    std::unique_ptr<query_desk::Desk> desk;

    // The QPointer turns null once the window is deleted, which lets a test tell a closed window
    // from one that is merely hidden.
    QPointer<w_cashier_query> charges() { return frame_drive::fromMenu<w_cashier_query>(kCharges, names::w_swsfcx); }
    QPointer<w_cashier_query> lines() { return frame_drive::fromMenu<w_cashier_query>(kLines, names::w_xfsycx); }
    // Clears first, because typing would otherwise add to the number of an earlier query. An empty
    // text leaves the field empty, which means no narrowing.
    void guest(w_cashier_query &w, const QString &typed)
    {
        w.sle_1->clear();
        driver::type(w.sle_1, typed);
    }
    // A failed QVERIFY here marks the test as failed but returns only from this helper; the
    // calling test goes on to its next line.
    void query(w_cashier_query &w) { QVERIFY(driver::click(w.runButton)); }

private slots:
    void initTestCase()
    {
        desk = std::make_unique<query_desk::Desk>();
        REQUIRE_QUERY_DESK(*desk);
        fixtures::Hotel hotel(desk->t());
        // The blanks around 王五 are deliberate input: the drop-down must offer the trimmed name,
        // and that name must then match the cashier stored with the charge.
        hotel.account(QStringLiteral(" 王五 ")).account(QStringLiteral("张三")).account(QStringLiteral("李四"));
        QVERIFY(hotel.ok());
        for (const query_desk::Charge &c : kChargesAround)
            QVERIFY2(query_desk::addCharge(desk->t(), c), qPrintable(desk->t().sqlerrtext));
        for (const query_desk::Line &l : kLinesOfToday)
            QVERIFY2(query_desk::addLine(desk->t(), l), qPrintable(desk->t().sqlerrtext));
        // Without the commit, a later rollback on this connection would take the seed away from
        // every test that follows.
        QVERIFY(desk->t().commit());
    }
    // Runs after each data row too, and also when a test stopped early with its window open. Names
    // of windows that were never opened are simply not found.
    void cleanup()
    {
        for (const char *name : {names::w_swsfcx, names::w_xfsycx, names::w_print_preview})
            if (QWidget *w = windows::find(QString::fromLatin1(name)))
                w->close();
        // Lets the closed windows be deleted before the next test looks one up by name. The
        // messages are cleared after that, so the next count starts from zero.
        driver::settle();
        desk->messages.clear();
    }
    void cleanupTestCase() { desk.reset(); }

    // At open: the guest-number mode, nothing listed, today 00:00 to tomorrow 00:00, every
    // operator's name trimmed and sorted, none chosen.
    void opensEmptyOnTodayInGuestMode()
    {
        QPointer<w_cashier_query> w = charges();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("商务收银查询"));
        QCOMPARE(w->store().rowCount(), 0);
        QCOMPARE(f_getdata(w->uo_1), QStringLiteral("2026-12-21"));
        QCOMPARE(f_getdata(w->uo_2), QStringLiteral("2026-12-22"));
        QCOMPARE(w->em_1->text(), QStringLiteral("00:00"));
        QCOMPARE(w->em_2->text(), QStringLiteral("00:00"));
        QCOMPARE(w->span().start, at(kToday, 0, 0));
        QCOMPARE(w->span().end, at(kTomorrow, 0, 0));
        // The label ends in a full-width colon at open, while the text set on switching back to
        // this mode ends in an ASCII one. The comparisons are exact, so the two expected texts are
        // not interchangeable.
        QCOMPARE(child<QLabel>(*w, QStringLiteral("st_1"))->text(), QStringLiteral("输入客人编号："));
        QVERIFY(w->rb_2->isChecked());
        QVERIFY(w->sle_1->isVisible());
        QVERIFY(!w->ddlb_1->isVisible());
        QStringList cashiers;
        for (int i = 0; i < w->ddlb_1->count(); ++i)
            cashiers << w->ddlb_1->itemText(i);
        // Three accounts come from initTestCase and the fourth is the operator the fixture seeds.
        // Both sides use the same QStringList order, so sorting the expected list also checks the
        // order on screen.
        QStringList expected{QStringLiteral("王五"), QStringLiteral("张三"), QStringLiteral("李四"), fixtures::kSeededOperator};
        expected.sort();
        QCOMPARE(cashiers, expected);
        // Index -1 means no choice. A preselected first name would narrow the first query in
        // cashier mode without the operator having asked for it.
        QCOMPARE(w->ddlb_1->currentIndex(), -1);
    }

    // The seed sits right on the edges. As it opens, 00:00:00 of both days is inside, while
    // 23:59:59 of yesterday and 00:00:30 of tomorrow are outside. An end of 23:59 means 23:59:00,
    // so the line at exactly that moment is listed and the one 30 seconds later is not.
    void listsTheRangeBothBoundsIncluded_data()
    {
        QTest::addColumn<QDate>("startDay");
        QTest::addColumn<QString>("startTime");  // typed digits; empty: as it opens
        QTest::addColumn<QDate>("endDay");
        QTest::addColumn<QString>("endTime");
        QTest::addColumn<QString>("expected");
        QTest::newRow("as it opens") << kToday << "" << kTomorrow << "" << "零点 中午 引\"号\" 过半分 明早零点";
        QTest::newRow("to 23:59: 23:59:30 is outside") << kToday << "" << kToday << "2359" << "零点 中午 引\"号\"";
        // Equal bounds still cover one moment, so the line at 12:00:00 is found.
        QTest::newRow("from 12:00 to 12:00") << kToday << "1200" << kToday << "1200" << "中午";
        // A reversed span is no error: it lists nothing, and the test also checks that no message
        // appears.
        QTest::newRow("start after the end") << kToday << "1300" << kToday << "1200" << "";
    }
    void listsTheRangeBothBoundsIncluded()
    {
        QFETCH(QDate, startDay);
        QFETCH(QString, startTime);
        QFETCH(QDate, endDay);
        QFETCH(QString, endTime);
        QPointer<w_cashier_query> w = charges();
        QVERIFY(w);
        // Only the day matters in this value. The clock time of the span comes from em_1 and em_2,
        // which keep their 00:00 when the data row has no digits.
        child<uo_comctl_datetime>(*w, QStringLiteral("uo_1"))->of_setdatetime(QDateTime(startDay, QTime(0, 0)));
        child<uo_comctl_datetime>(*w, QStringLiteral("uo_2"))->of_setdatetime(QDateTime(endDay, QTime(0, 0)));
        if (!startTime.isEmpty())
            typeTime(w->em_1, startTime);
        if (!endTime.isEmpty())
            typeTime(w->em_2, endTime);
        query(*w);
        QFETCH(QString, expected);
        QCOMPARE(sortedItems(w->store(), "xm"), words(expected));
        QCOMPARE(desk->messages.count(), 0);
    }

    // The guest number is compared as a value, blanks around it ignored: a quote is one of its characters.
    void narrowsToTheGuestNumber_data()
    {
        // G1 also has a charge at 23:59:59 of yesterday, so finding 零点 alone shows that the span
        // still applies under the filter. G finds nothing because the whole number must be equal,
        // not just its beginning. The last text is likewise taken whole, as a number no guest has.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty: all") << "" << "零点 中午 引\"号\" 过半分 明早零点";
        QTest::newRow("blanks around") << "  G1 " << "零点";
        QTest::newRow("a number's first letter") << "G" << "";
        QTest::newRow("a quote in the number") << "A'B" << "引\"号\"";
        QTest::newRow("a quote that would end the text") << "x' OR krbh<>'" << "";
    }
    void narrowsToTheGuestNumber()
    {
        QFETCH(QString, typed);
        QPointer<w_cashier_query> w = charges();
        QVERIFY(w);
        guest(*w, typed);
        query(*w);
        QFETCH(QString, expected);
        QCOMPARE(sortedItems(w->store(), "xm"), words(expected));
        // The next query without a value lists the whole range again.
        guest(*w, QString());
        query(*w);
        QCOMPARE(w->store().rowCount(), 5);
    }

    // rb_3 shows the cashier list in place of the guest number, which it then ignores; before a
    // name is chosen every line is listed.
    void narrowsToTheCashier()
    {
        QPointer<w_cashier_query> w = charges();
        QVERIFY(w);
        // Typed before the mode is changed, so that ignoring it can be seen: if G1 still applied,
        // the next query would list one line and not five.
        guest(*w, QStringLiteral("G1"));
        QVERIFY(driver::click(w->rb_3));
        QCOMPARE(child<QLabel>(*w, QStringLiteral("st_1"))->text(), QStringLiteral("输入收银员:"));
        QVERIFY(!w->sle_1->isVisible());
        QVERIFY(w->ddlb_1->isVisible());
        query(*w);
        QCOMPARE(w->store().rowCount(), 5);
        QVERIFY(driver::choose(w->ddlb_1, QStringLiteral("张三")));
        query(*w);
        // 张三 has four charges, but those of yesterday 23:59:59 and tomorrow 00:00:30 lie outside
        // the span.
        QCOMPARE(sortedItems(w->store(), "xm"), words(QStringLiteral("零点 明早零点")));
        QVERIFY(driver::choose(w->ddlb_1, QStringLiteral("王五")));
        query(*w);
        QCOMPARE(sortedItems(w->store(), "xm"), words(QStringLiteral("过半分")));

        QVERIFY(driver::click(w->rb_2));
        QCOMPARE(child<QLabel>(*w, QStringLiteral("st_1"))->text(), QStringLiteral("输入客人编号:"));
        QVERIFY(w->sle_1->isVisible());
        QVERIFY(!w->ddlb_1->isVisible());
        // Nothing is retyped here. G1 stayed in the hidden field and applies again, while the
        // cashier 王五, still chosen, no longer does.
        query(*w);
        QCOMPARE(sortedItems(w->store(), "xm"), words(QStringLiteral("零点")));
    }

    // The consumption lines come by cash point, guest number and time; the total covers the
    // lines listed, after a filter too, with two decimals.
    void linesSortedWithTheirTotal()
    {
        QPointer<w_cashier_query> w = lines();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("消费收银查询"));
        query(*w);
        // The order is point, then guest, then time: c at 09:00 comes after a2 at 11:00 because G2
        // follows G1, and b, the earliest of all, is last because it belongs to P2. The line d at
        // 00:01 tomorrow is past the end of the span.
        QCOMPARE(column(w->store(), "xmmc"), (QStringList{"a1", "a2", "c", "b"}));
        QCOMPARE(total(w->store()), QStringLiteral("16.75"));
        // Row 1 is a1, the one seeded line with an explicit code 3. The store keeps the code; the
        // text is obtained through the column's definition.
        const dw::Column *kind = w->store().definition().findColumn(QStringLiteral("jzfs"));
        QCOMPARE(dw::displayText(*kind, w->store().item(1, QStringLiteral("jzfs"))), QStringLiteral("储值卡"));

        guest(*w, QStringLiteral("G1"));
        query(*w);
        QCOMPARE(column(w->store(), "xmmc"), (QStringList{"a1", "a2", "b"}));
        // 2.00 + 1.25 + 3.00 for G1; with 李四 chosen below, a1 and b leave 2.00 + 3.00.
        QCOMPARE(total(w->store()), QStringLiteral("6.25"));
        QVERIFY(driver::click(w->rb_3));
        QVERIFY(driver::choose(w->ddlb_1, QStringLiteral("李四")));
        query(*w);
        QCOMPARE(column(w->store(), "xmmc"), (QStringList{"a1", "b"}));
        QCOMPARE(total(w->store()), QStringLiteral("5.00"));
    }

    // Skins on: the command buttons; off: the picture buttons, in the same places, each set
    // doing the same.
    void theSkinSwitchChoosesTheButtons_data()
    {
        QTest::addColumn<bool>("skins");
        QTest::newRow("skins on") << true;
        QTest::newRow("skins off") << false;
    }
    void theSkinSwitchChoosesTheButtons()
    {
        QFETCH(bool, skins);
        // The switch is written and reloaded before the window is opened, so the window is built
        // under the setting being tested.
        desk->settings.writeProgramFile(QStringLiteral("log.ini"), skins ? "[skin]\nenable=1\n" : "[skin]\nenable=0\n");
        skin::reload();
        QPointer<w_cashier_query> w = lines();
        QVERIFY(w);
        // The two lists are paired by position, and the third and fourth entries are not in
        // numeric order: cb_4 belongs with uo_6, and cb_3 with uo_5.
        const QStringList commands{"cb_1", "cb_2", "cb_4", "cb_3"};
        const QStringList pictures{"uo_3", "uo_4", "uo_6", "uo_5"};
        for (int i = 0; i < commands.size(); ++i) {
            QWidget *command = child<QWidget>(*w, commands.at(i));
            QWidget *picture = child<QWidget>(*w, pictures.at(i));
            QCOMPARE(command->isVisible(), skins);
            QCOMPARE(picture->isVisible(), !skins);
            // Centres are compared, not whole rectangles, so the two kinds of button may differ in
            // size.
            QCOMPARE(command->geometry().center(), picture->geometry().center());
        }
        QCOMPARE(child<QPushButton>(*w, QStringLiteral("cb_1"))->text(), QStringLiteral("确定"));
        QCOMPARE(child<QPushButton>(*w, QStringLiteral("cb_4"))->text(), QStringLiteral("保存(&S)"));
        QVERIFY(driver::click(*w, skins ? QStringLiteral("cb_1") : QStringLiteral("uo_3")));
        QCOMPARE(w->store().rowCount(), 4);
        QVERIFY(driver::click(*w, skins ? QStringLiteral("cb_3") : QStringLiteral("uo_5")));
        driver::settle();
        QVERIFY(!w);
        // The desk outlives this test, so the switch is left off for the tests that follow.
        desk->settings.writeProgramFile(QStringLiteral("log.ini"), "[skin]\nenable=0\n");
        skin::reload();
    }

    // 打印 previews the list as it stands (after the filter, with its total); 保存 writes the
    // shown rows as quoted GBK text, tab-separated, CR LF, and a cancelled dialog writes nothing.
    void previewAndExport()
    {
        QPointer<w_cashier_query> w = lines();
        QVERIFY(w);
        guest(*w, QStringLiteral("G2"));
        query(*w);
        QCOMPARE(w->store().rowCount(), 1);

        QVERIFY(driver::click(w->printButton));
        QPointer<w_print_preview> preview = windows::find<w_print_preview>(QString::fromLatin1(names::w_print_preview));
        QVERIFY(preview);
        // A reference into the preview window, valid only until the preview is closed below. The
        // total of 10.50, not 16.75, shows that the filtered list was handed over.
        const dw::DataStore &previewed = preview->printView()->store();
        QCOMPARE(column(previewed, "xmmc"), QStringList{"c"});
        QCOMPARE(total(previewed), QStringLiteral("10.50"));
        preview->close();
        driver::settle();

        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("lines.xls"));
        // Answers are used in order: the first click gets an empty path, which is a cancelled
        // dialog, and the second gets the real one. Both clicks must still open the dialog, as the
        // two titles confirm.
        desk->files.answer(QString()).answer(path);
        QVERIFY(driver::click(w->exportButton));
        QVERIFY(!QFile::exists(path));
        QVERIFY(driver::click(w->exportButton));
        QCOMPARE(desk->files.titles(), (QStringList{"请选择文件", "请选择文件"}));
        QCOMPARE(desk->files.filters().first(), QStringLiteral("EXCEL 文件 (*.xls)"));
        QFile saved(path);
        // Opened without the Text flag, so CR LF reaches the comparison unchanged.
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray bytes = saved.readAll();
        // The fields hold display text: 现金 instead of its code, a two-digit year, and 10.5 without
        // the trailing zero the total has. An empty value is still written as a pair of quotes,
        // and there is no heading line.
        const QString line = QStringLiteral("\"Dc\"\t\"c\"\t\"\"\t\"10.5\"\t\"1\"\t\"10.5\"\t\"现金\"\t\"100\"\t\"G2\"\t\"客人G2\"\t"
                                            "\"101\"\t\"张三\"\t\"P1\"\t\"26-12-21 09:00\"\r\n");
        QCOMPARE(bytes, text::toGbk(line));
        QCOMPARE(desk->messages.count(), 0);
    }

    // A quote inside a value is doubled in the file.
    void exportDoublesQuotes()
    {
        QPointer<w_cashier_query> w = charges();
        QVERIFY(w);
        guest(*w, QStringLiteral("A'B"));
        query(*w);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("charges.xls"));
        desk->files.answer(path);
        QVERIFY(driver::click(w->exportButton));
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The item 引"号" has two quotes. Each becomes two, and the closing quote of the field
        // follows, hence three at the end. The apostrophe in A'B is left as it is.
        const QString line = QStringLiteral("\"A'B\"\t\"客人A'B\"\t\"101\"\t\"引\"\"号\"\"\"\t\"8\"\t\"现金\"\t\"李四\"\t"
                                            "\"26-12-21 23:59\"\r\n");
        QCOMPARE(saved.readAll(), text::toGbk(line));
    }
};

QTEST_MAIN(BusinessCentreQueriesTest)
#include "tst_business_centre_queries.moc"
