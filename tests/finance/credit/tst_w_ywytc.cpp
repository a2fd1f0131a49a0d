/*
 * Checks how commission records reach the user: as a list in a query window and as a voucher on
 * the printer. Records are inserted directly or produced by a posting. The query tests open the
 * response window from the salespersons window and inspect it in a handler, which copies what it
 * sees into locals of the test and closes the window again. The printing tests queue an answer,
 * post, and look at the recorded jobs. The last test leaves the windows out and builds the voucher
 * from a record's number and a hotel name.
 */
#include "salespersons_fixture.h"
#include "type_sizes.h"

#include "finance/credit/commission_data.h"
#include "platform/dw_store.h"
#include "printing/preview/names.h"

#include <QHeaderView>

// The commission records: "查询提成" of "业务员管理" lists the records of the salesperson on the
// list's current row (as the list holds him) and previews them; the voucher of one record, by
// its 编号, is printed unseen after a posting answered Yes.
using namespace salespersons_test;
using driver::child;

namespace {

// 01 comes first and so is the current row when the window opens; the query case without a step
// depends on it.
void salespersons(fixtures::Hotel &h)
{
    h.salesperson(QStringLiteral("01"), QStringLiteral("张三")).salesperson(QStringLiteral("02"), QStringLiteral("李四"));
}

// A commission record as a posting writes it; its 编号.
qint64 addRecord(Transaction &t, const QString &number, const QString &name, const QString &amount, const QString &rooms)
{
    // RETURNING hands back the generated 编号 from the same statement, so no second query has to
    // look for it.
    const auto row = t.selectOne(QStringLiteral("INSERT INTO 业务员提成表 (业务员编号, 业务员姓名, 日期, 提成金额, 房间名称) "
                                                "VALUES (?, ?, ?, ?, ?) RETURNING 编号"),
                                 {number, name, kNow, amount, rooms});
    // Reads as (row && commit) ? number : 0. A failed insert or a failed commit gives 0, which is
    // why the window tests check for a result above 0.
    return row && t.commit() ? row->integer(QStringLiteral("编号")) : 0;
}

// The records a list shows: "业务员编号|提成金额|房间名称" as displayed.
QStringList shownRecords(dw::DataWindow *list)
{
    QStringList shown;
    // Read through the grid's model, which gives the formatted text: an amount inserted as 88.5
    // comes back as 88.50.
    QAbstractItemModel *model = list->grid()->model();
    const dw::DataStore &s = list->store();
    for (int row = 0; row < list->rowCount(); ++row) {
        // Model rows and columns count from 0, columnNumber() from 1, hence the - 1.
        shown << QStringList{model->index(row, s.columnNumber(QStringLiteral("业务员编号")) - 1).data().toString(),
                             model->index(row, s.columnNumber(QStringLiteral("提成金额")) - 1).data().toString(),
                             model->index(row, s.columnNumber(QStringLiteral("房间名称")) - 1).data().toString()}
                     .join(QLatin1Char('|'));
    }
    return shown;
}

QStringList shownHeadings(dw::DataWindow *list)
{
    QStringList headings;
    const QTableView *view = list->grid();
    for (int c = 0; c < view->model()->columnCount(); ++c) {
        if (!view->isColumnHidden(c))
            headings << view->model()->headerData(c, Qt::Horizontal).toString();
    }
    return headings;
}

} // namespace

class CommissionRecordsTest : public QObject {
    Q_OBJECT
private slots:
    void queryListsTheCurrentRowsRecords_data()
    {
        QTest::addColumn<bool>("withSalespersons");
        QTest::addColumn<QString>("step");  // before 查询提成: "", "click:02", "type:02", "add"
        QTest::addColumn<QStringList>("shown");

        // Expected in the order of insertion: the record of 02 is inserted between the two of 01
        // and must be filtered out.
        const QStringList zhang = {QStringLiteral("01|150.00|8101;8102"), QStringLiteral("01|55.00|8103")};
        const QStringList li = {QStringLiteral("02|88.50|8102")};
        QTest::newRow("the first row, current at opening") << true << "" << zhang;
        QTest::newRow("another row clicked") << true << "click:02" << li;
        // Row 1 still belongs to 01 in the database. The query goes by the number in the cell, so
        // typing 02 there lists 李四's record.
        QTest::newRow("the number typed over, unsaved") << true << "type:02" << li;
        // The added row becomes current with an empty number, which matches no record; the window
        // still opens, with its headings and no rows.
        QTest::newRow("a new row without a number") << true << "add" << QStringList();
        QTest::newRow("an empty salesperson list") << false << "" << QStringList();
    }
    void queryListsTheCurrentRowsRecords()
    {
        QFETCH(bool, withSalespersons);
        QFETCH(QString, step);
        QFETCH(QStringList, shown);
        Fixture f(withSalespersons ? salespersons : std::function<void(fixtures::Hotel &)>());
        REQUIRE_FIXTURE(f);
        QVERIFY(addRecord(f.t(), "01", "张三", "150", "8101;8102") > 0);
        QVERIFY(addRecord(f.t(), "02", "李四", "88.5", "8102") > 0);
        QVERIFY(addRecord(f.t(), "01", "张三", "55", "8103") > 0);
        QVERIFY(f.open());
        if (step.startsWith(QLatin1String("click:")))
            QVERIFY(f.clickSalesperson(step.section(QLatin1Char(':'), 1)));
        else if (step.startsWith(QLatin1String("type:")))
            QVERIFY(f.type(1, QStringLiteral("业务员编号"), step.section(QLatin1Char(':'), 1)));
        else if (step == QLatin1String("add"))
            f.click("cb_1");

        QStringList listed;
        QStringList headings;
        QString title;
        // Set before the click on cb_6 that opens the window. The handler ends by pressing cb_2,
        // which closes it, so title, rows and headings are copied out here and compared later.
        f.responses.on(QString::fromLatin1(names::w_ywytc), [&](ResponseWindow &w) {
            title = w.windowTitle();
            auto *list = child<dw::DataWindow>(w, QStringLiteral("dw_1"));
            listed = shownRecords(list);
            headings = shownHeadings(list);
            driver::click(w, QStringLiteral("cb_2"));
        });
        f.click("cb_6");
        QCOMPARE(f.responses.opened(), QStringList{QString::fromLatin1(names::w_ywytc)});
        QCOMPARE(title, QStringLiteral("查询提成"));
        QCOMPARE(headings, (QStringList{"业务员编号", "业务员姓名", "日期", "提成金额", "房间名称"}));
        QCOMPARE(listed, shown);
        QCOMPARE(f.messages.count(), 0);
    }

    // The query's buttons are 9-point Arial, as every text of the window.
    void queryButtonsInTheWindowsType()
    {
        Fixture f(salespersons);
        REQUIRE_FIXTURE(f);
        QVERIFY(f.open());
        // Starts as a text that fails the comparison: with an empty start, a handler that never
        // ran would pass for a window without deviations.
        QString wrong = QStringLiteral("not opened");
        f.responses.on(QString::fromLatin1(names::w_ywytc), [&](ResponseWindow &w) {
            wrong = wrongTypeSizes(&w, {{"cb_3", 9, false}, {"cb_2", 9, false}});
            QTest::keyClick(&w, Qt::Key_Escape);
        });
        f.click("cb_6");
        QCOMPARE(wrong, QString());
    }

    // "打    印" previews the list as shown, the query staying open; Esc closes it.
    void queryPreviewsAndClosesOnEsc()
    {
        Fixture f(salespersons);
        REQUIRE_FIXTURE(f);
        QVERIFY(addRecord(f.t(), "01", "张三", "150", "8101") > 0);
        QVERIFY(f.open());
        bool previewed = false;
        bool closedByEsc = false;
        QString captions;
        f.responses.on(QString::fromLatin1(names::w_ywytc), [&](ResponseWindow &w) {
            captions = child<QPushButton>(w, QStringLiteral("cb_3"))->text() + QLatin1Char('/')
                       + child<QPushButton>(w, QStringLiteral("cb_2"))->text();
            driver::click(w, QStringLiteral("cb_3"));
            // Checked before Esc is sent, because closeRequested() must still be false here to
            // show that printing left the query open.
            previewed = windows::find(QString::fromLatin1(names::w_print_preview)) != nullptr && !w.closeRequested();
            QTest::keyClick(&w, Qt::Key_Escape);
            driver::settle();
            // Accepts a close that is requested as well as one already carried out, since the
            // handler is still running on this window.
            closedByEsc = w.closeRequested() || w.isClosed();
        });
        f.click("cb_6");
        QCOMPARE(captions, QStringLiteral("打    印/退　出"));
        QVERIFY(previewed);
        QVERIFY(closedByEsc);
    }

    // Yes prints the voucher of the record just written, named by its 编号; No prints nothing.
    void voucherOfThePostingOnYes_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("Yes") << 1;
        QTest::newRow("No") << 2;
    }
    void voucherOfThePostingOnYes()
    {
        QFETCH(int, answer);
        Fixture f([](fixtures::Hotel &h) {
            salespersons(h);
            // Gives the posting something to pay on: a guest assigned to salesperson 01, with a
            // settled stay in room 8101.
            h.guest(QStringLiteral("赵一"), {.left = 1, .salesperson = QStringLiteral("01")});
            settledStay(h, QStringLiteral("赵一"), QStringLiteral("8101"), QStringLiteral("100"));
        });
        REQUIRE_FIXTURE(f);
        // An older record of the same salesperson, so the job has to be named by the new one:
        // taking his first record would give this number instead.
        const qint64 earlier = addRecord(f.t(), "01", "张三", "20", "8102");
        QVERIFY(earlier > 0);
        QVERIFY(f.open());
        QVERIFY(f.clickSalesperson(QStringLiteral("01")));
        f.messages.answer(answer);
        f.click("cb_5");
        // The highest 编号 is taken as the posting's. Its being above the earlier number proves that
        // a record was written, and this is checked for No as well: the answer decides about
        // printing, not about posting.
        const qint64 posted = f.database.scalar(QStringLiteral("SELECT MAX(编号) FROM 业务员提成表")).toLongLong();
        QVERIFY(posted > earlier);
        if (answer == 2) {
            QVERIFY(f.printer.jobs().isEmpty());
            return;
        }
        QCOMPARE(f.printer.jobs().size(), 1);
        QCOMPARE(f.printer.jobs().first().job.documentName, commission::kVoucherTitleSuffix + QStringLiteral(" %1").arg(posted));
        QCOMPARE(RecordingPrinter::pdfPageCount(f.printer.jobs().first().pdf), 1);
        // The question is the one box; a successful print adds no message.
        QCOMPARE(f.messages.count(), 1);
    }

    // Yes on a PC without a printer: the posting stays, the missing printer is said.
    void withoutPrinterTheVoucherIsNotPrinted()
    {
        Fixture f([](fixtures::Hotel &h) {
            salespersons(h);
            h.guest(QStringLiteral("赵一"), {.left = 1, .salesperson = QStringLiteral("01")});
            settledStay(h, QStringLiteral("赵一"), QStringLiteral("8101"), QStringLiteral("100"));
        });
        REQUIRE_FIXTURE(f);
        QVERIFY(f.open());
        QVERIFY(f.clickSalesperson(QStringLiteral("01")));
        f.printer.unplug();
        f.messages.answer(1);
        f.click("cb_5");
        // No record was added beforehand, so a count of 1 is the posting's own.
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT COUNT(*) FROM 业务员提成表")).toInt(), 1);
        QVERIFY(f.printer.jobs().isEmpty());
        // First the question answered Yes, then the notice about the printer.
        QCOMPARE(f.messages.count(), 2);
        QCOMPARE(f.messages.last().text, QStringLiteral("没有可用的打印机，无法打印。"));
    }

    // The voucher reads the one record of its 编号, whatever else the salesperson has; titled
    // with the hotel's name, printed without a record when the number finds none.
    void voucherHoldsTheOneRecord_data()
    {
        QTest::addColumn<int>("which");  // 1..3: the record added so; 0: the number 0; -1: past the last
        QTest::addColumn<QString>("hotel");
        QTest::addColumn<QString>("values");
        QTest::addColumn<QString>("title");

        QTest::newRow("the middle one of three") << 2 << kHotelName << "01|张三|55|8103" << "东方宾馆业务员提成单";
        QTest::newRow("the last one") << 3 << kHotelName << "02|李四|88.5|8102" << "东方宾馆业务员提成单";
        // An empty hotel name leaves the bare suffix as the title, with nothing in front of it.
        QTest::newRow("without a hotel name") << 1 << QString() << "01|张三|150|8101;8102" << "业务员提成单";
        QTest::newRow("the number 0") << 0 << kHotelName << "" << "东方宾馆业务员提成单";
        QTest::newRow("a number of no record") << -1 << kHotelName << "" << "东方宾馆业务员提成单";
    }
    void voucherHoldsTheOneRecord()
    {
        QFETCH(int, which);
        QFETCH(QString, hotel);
        QFETCH(QString, values);
        QFETCH(QString, title);
        TestDatabase database;
        REQUIRE_DATABASE(database);
        // A braced list evaluates its elements from left to right, so the records are inserted in
        // this order and the last one has the highest 编号.
        const QList<qint64> numbers = {addRecord(database.sqlca(), "01", "张三", "150", "8101;8102"),
                                       addRecord(database.sqlca(), "01", "张三", "55", "8103"),
                                       addRecord(database.sqlca(), "02", "李四", "88.5", "8102")};
        // A which of 2 takes numbers.at(1), the record of 55; 0 stays 0; -1 gives the last number
        // plus one, which no record has.
        const qint64 number = which > 0 ? numbers.at(which - 1) : which == 0 ? 0 : numbers.last() + 1;
        const auto voucher = commission::voucher(database.sqlca(), number, hotel);
        QCOMPARE(voucher->text(QStringLiteral("t_2")), title);
        QCOMPARE(voucher->text(QStringLiteral("t_1")), QStringLiteral("业务员签名："));
        QStringList rows;
        // The voucher's rows count from 1, unlike those of the grid model above. toShortText()
        // leaves out trailing zeros: 88.5, where the query's list shows 88.50.
        for (int row = 1; row <= voucher->rowCount(); ++row)
            rows << QStringList{voucher->itemString(row, QStringLiteral("业务员编号")), voucher->itemString(row, QStringLiteral("业务员姓名")),
                                voucher->itemMoney(row, QStringLiteral("提成金额")).toShortText(),
                                voucher->itemString(row, QStringLiteral("房间名称"))}
                        .join(QLatin1Char('|'));
        // Empty values stand for no rows at all, not for one row of blanks.
        QCOMPARE(rows, values.isEmpty() ? QStringList() : QStringList{values});
    }
};

QTEST_MAIN(CommissionRecordsTest)
#include "tst_w_ywytc.moc"
