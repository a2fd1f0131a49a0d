#include "dw_fixtures.h"
#include "platform/dw_export.h"
#include "platform/dw_print.h"
#include "platform/dw_report.h"
#include "platform/text.h"
#include "recording_printer.h"
#include "spreadsheet_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace dw;

namespace {

// Rows 20 px high, headings 20 px: a page 220 px high holds ten rows.
Definition ledger(bool withSummary, bool withFooter, bool grouped)
{
    Definition d(QStringLiteral("d_ledger"));
    d.column(Column(QStringLiteral("no"), Type::Long).heading(QStringLiteral("序号")))
        .column(Column(QStringLiteral("kind")).heading(QStringLiteral("类别")))
        .column(Column(QStringLiteral("je"), Type::Decimal).heading(QStringLiteral("金额")).display(QStringLiteral("0.00")))
        .rowHeight(20);
    if (withSummary)
        d.computed(QStringLiteral("total"), Band::Summary, sum(QStringLiteral("je")), QStringLiteral("0.00"), QStringLiteral("je"));
    if (withFooter) {
        Text page;
        page.name = QStringLiteral("t_page");
        page.band = Band::Footer;
        page.dynamicText = pageText(QStringLiteral("第 %1 页，共 %2 页"));
        d.text(page);
    }
    if (grouped) {
        d.group(Group{{QStringLiteral("kind")}, {}, [](const Scope &s) { return s.store->item(s.row, QStringLiteral("kind")); }})
            .computed(QStringLiteral("subtotal"), Band::GroupTrailer, sum(QStringLiteral("je")), QStringLiteral("0.00"), QStringLiteral("je"));
    }
    return d;
}

void addRows(DataStore &store, int count, int perKind = 0)
{
    for (int i = 1; i <= count; ++i) {
        const int row = store.insertRow();
        store.setItem(row, QStringLiteral("no"), i);
        store.setItem(row, QStringLiteral("kind"), perKind > 0 ? QStringLiteral("K%1").arg((i - 1) / perKind) : QStringLiteral("K"));
        store.setItem(row, QStringLiteral("je"), QVariant::fromValue(Money::fromCents(i * 100 + 1)));
    }
}

Report paged(const DataStore &store, int zoom = 100)
{
    Report report(store);
    report.setPageSize(QSizeF(500, 220));
    report.setContentZoom(zoom);
    report.paginate();
    return report;
}

} // namespace

class ReportTest : public QObject {
    Q_OBJECT
private slots:
    void paginates_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("summary");
        QTest::addColumn<bool>("footer");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("firstRowOfLastPage");
        QTest::newRow("no rows") << 0 << false << false << 100 << 1 << 0;
        QTest::newRow("one page exactly") << 10 << false << false << 100 << 1 << 1;
        QTest::newRow("one row over") << 11 << false << false << 100 << 2 << 11;
        QTest::newRow("summary fits") << 25 << true << false << 100 << 3 << 21;
        QTest::newRow("summary to a page of its own") << 30 << true << false << 100 << 4 << 0;
        QTest::newRow("footer takes a row") << 18 << false << true << 100 << 2 << 10;
        QTest::newRow("half content size") << 25 << false << false << 50 << 2 << 22;
        QTest::newRow("double content size") << 10 << false << false << 200 << 3 << 9;
    }
    void paginates()
    {
        QFETCH(int, rows);
        QFETCH(bool, summary);
        QFETCH(bool, footer);
        QFETCH(int, zoom);
        QFETCH(int, pages);
        QFETCH(int, firstRowOfLastPage);
        DataStore store(ledger(summary, footer, false));
        addRows(store, rows);
        const Report report = paged(store, zoom);
        QCOMPARE(report.pageCount(), pages);
        QCOMPARE(report.firstRowOnPage(pages), firstRowOfLastPage);
        if (rows > 0) {
            QCOMPARE(report.pageOfRow(1), 1);
            QCOMPARE(report.pageOfRow(rows), firstRowOfLastPage == 0 ? pages - 1 : pages);
        }
        QCOMPARE(report.pageOfRow(rows + 1), 0);
    }

    // Two groups of six, each with a header line and a subtotal line; ten lines a page.
    void groupsTakeTheirLines()
    {
        DataStore store(ledger(true, false, true));
        addRows(store, 12, 6);
        const Report report = paged(store);
        // page 1: K0, rows 1-6, subtotal, K1, row 7; page 2: rows 8-12, subtotal, summary
        QCOMPARE(report.pageCount(), 2);
        QCOMPARE(report.firstRowOnPage(2), 8);
        QCOMPARE(store.groups().size(), 2);
    }

    void pageRanges_data()
    {
        QTest::addColumn<QString>("range");
        QTest::addColumn<QVector<int>>("pages");
        QTest::newRow("all") << "0" << QVector<int>{1, 2, 3, 4, 5, 6};
        QTest::newRow("empty") << "" << QVector<int>{1, 2, 3, 4, 5, 6};
        QTest::newRow("list and range") << "1,3,5-12" << QVector<int>{1, 3, 5, 6};
        QTest::newRow("spaces") << "1, 3" << QVector<int>{1, 3};
        QTest::newRow("repeats once") << "2,2,1-2" << QVector<int>{2, 1};
        QTest::newRow("nonsense pieces") << ",,5--1" << QVector<int>{};
        QTest::newRow("falling range") << "4-2" << QVector<int>{};
        QTest::newRow("past the end") << "9" << QVector<int>{};
    }
    void pageRanges()
    {
        QFETCH(QString, range);
        QFETCH(QVector<int>, pages);
        QCOMPARE(parsePageRange(range, 6), pages);
    }

    void printsRangeAndCopies()
    {
        RecordingPrinter printer;
        DataStore store(ledger(true, true, false));
        store.printSpec().documentName = QStringLiteral("客房收益报表");
        store.printSpec().landscape = true;
        addRows(store, 200);
        const QVector<int> printed = print(store, currentPrinter(), {QStringLiteral("2,4-5"), 2, 100});
        QCOMPARE(printed, (QVector<int>{2, 4, 5, 2, 4, 5}));
        QCOMPARE(printer.jobs().size(), 1);
        QCOMPARE(printer.jobs().first().job.documentName, QStringLiteral("客房收益报表"));
        QVERIFY(printer.jobs().first().job.landscape);
        QCOMPARE(RecordingPrinter::pdfPageCount(printer.jobs().first().pdf), 6);

        QVERIFY(print(store, currentPrinter(), {QStringLiteral("999"), 1, 100}).isEmpty());
        QVERIFY(print(store, currentPrinter(), {QString(), 0, 100}).isEmpty());
        QCOMPARE(printer.jobs().size(), 1);  // nothing to print starts no job
    }

    void savesPlainTextAsTheReportsExpect()
    {
        DataStore store(guestList());
        fill(store, {{"101", "O\"Brien", "1234.5", "2009-06-20 08:00", 0},
                     {"102", "张三", "0", "2009-06-21 09:30", 1},
                     {"103", "李四", "2", "2009-06-22 10:00", 0}});
        store.setItem(1, QStringLiteral("bz"), QStringLiteral("hidden"));
        store.setFilter(where(QStringLiteral("fjh"), Op::Ne, QStringLiteral("103")));
        store.filter();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("导出.xls"));
        QFile::remove(path);
        QVERIFY(saveAsText(store, path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray expected = text::toGbk(QStringLiteral(
            "\"101\"\t\"O\"\"Brien\"\t\"1,234.50\"\t\"09-06-20 08:00\"\t\"在住\"\r\n"
            "\"102\"\t\"张三\"\t\"0.00\"\t\"09-06-21 09:30\"\t\"离开\"\r\n"));
        QCOMPARE(file.readAll(), expected);
    }

    void savesASpreadsheetWithHeadings()
    {
        DataStore store(guestList());
        fill(store, {{"101", "张三", "1234.5", "2009-06-20 08:00", 0}});
        store.setItem(1, QStringLiteral("bz"), QStringLiteral("备注一"));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("export.xlsx"));
        QVERIFY(saveAsSpreadsheet(store, path));
        const QString strings = unzipEntry(path, QStringLiteral("xl/sharedStrings.xml"));
        const QString sheet = unzipEntry(path, QStringLiteral("xl/worksheets/sheet1.xml"));
        QVERIFY2(!sheet.isEmpty(), "unzip must be installed to read the spreadsheet back");
        for (const char *expected : {"房间", "姓名", "金额", "日期", "状态", "备注", "张三", "在住", "备注一"})
            QVERIFY2(strings.contains(QString::fromUtf8(expected)), expected);
        QVERIFY(sheet.contains(QStringLiteral("<v>1234.5</v>")));  // a number, not text
        QVERIFY(sheet.contains(QStringLiteral("r=\"F2\"")));        // the hidden column too
        QVERIFY(!saveAsSpreadsheet(store, dir.filePath(QStringLiteral("no/such/folder/x.xlsx"))));
    }
};

QTEST_MAIN(ReportTest)
#include "tst_dw_report.moc"
