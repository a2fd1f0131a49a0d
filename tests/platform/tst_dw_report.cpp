/*
 * Paginates, paints, prints and exports small data stores and checks the results by page count,
 * page picture, recorded print job or file content. The helpers before the class build a
 * definition, fill a store from it and wrap it in a report that is already paginated for a page of
 * 500 by 220 px. Drawing is checked by comparison: the same page is painted with and without the
 * content of one object, and a difference between the pictures means that the object was drawn.
 * Expected page and row numbers are worked out from 20 px lines, so a change to the page size, row
 * height or heading height moves many of them at once.
 */
#include "dw_fixtures.h"
#include "platform/dw_export.h"
#include "platform/dw_print.h"
#include "platform/dw_report.h"
#include "platform/text.h"
#include "recording_printer.h"
#include "spreadsheet_file.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

using namespace dw;

namespace {

// Rows 20 px high, headings 20 px: a page 220 px high holds ten rows.
Definition ledger(bool withSummary, bool withFooter, bool grouped)
{
    // The columns set no width and so take the default one. The paginates() case at 200% counts on
    // the three of them being 270 px together.
    Definition d(QStringLiteral("d_ledger"));
    d.column(Column(QStringLiteral("no"), Type::Long).heading(QStringLiteral("序号")))
        .column(Column(QStringLiteral("kind")).heading(QStringLiteral("类别")))
        .column(Column(QStringLiteral("je"), Type::Decimal).heading(QStringLiteral("金额")).display(QStringLiteral("0.00")))
        .rowHeight(20);
    // The last argument names the column the total is drawn under, so it takes its place and width
    // from that column instead of a rectangle of its own.
    if (withSummary)
        d.computed(QStringLiteral("total"), Band::Summary, sum(QStringLiteral("je")), QStringLiteral("0.00"), QStringLiteral("je"));
    if (withFooter) {
        Text page;
        page.name = QStringLiteral("t_page");
        page.band = Band::Footer;
        // The two markers take the page and the page count, so the text has to be worked out while
        // painting. The band costs one line: a page of 220 px then holds nine rows instead of ten.
        page.dynamicText = pageText(QStringLiteral("第 %1 页，共 %2 页"));
        d.text(page);
    }
    if (grouped) {
        // The group breaks on the kind column, and its header line shows the kind read from the
        // row the scope stands on. Header and subtotal take a line each, which
        // groupsTakeTheirLines() counts.
        d.group(Group{{QStringLiteral("kind")}, {}, [](const Scope &s) { return s.store->item(s.row, QStringLiteral("kind")); }})
            .computed(QStringLiteral("subtotal"), Band::GroupTrailer, sum(QStringLiteral("je")), QStringLiteral("0.00"), QStringLiteral("je"));
    }
    return d;
}

// Appends `count` rows numbered from 1. With `perKind` above 0 the kind changes after that many
// rows; with 0 all rows share one kind, so there is nothing to group by.
void addRows(DataStore &store, int count, int perKind = 0)
{
    for (int i = 1; i <= count; ++i) {
        const int row = store.insertRow();
        store.setItem(row, QStringLiteral("no"), i);
        // Integer division makes the runs: with 6 a kind, rows 1 to 6 give 0 (K0) and rows 7 to 12
        // give 1 (K1).
        store.setItem(row, QStringLiteral("kind"), perKind > 0 ? QStringLiteral("K%1").arg((i - 1) / perKind) : QStringLiteral("K"));
        // Row 1 gets 1.01 and row 2 gets 2.01, so amounts differ from row to row and have cents to
        // show.
        store.setItem(row, QStringLiteral("je"), QVariant::fromValue(Money::fromCents(i * 100 + 1)));
    }
}

// Page size and zoom are set before paginate(), because the page breaks depend on both. The width
// of 500 matters too: it decides what goes on pages across.
Report paged(const DataStore &store, int zoom = 100)
{
    Report report(store);
    report.setPageSize(QSizeF(500, 220));
    report.setContentZoom(zoom);
    report.paginate();
    return report;
}

// Three columns and a field of the detail band placed by its rectangle, as a grid or as free
// form (each column with its heading as a label above it). What a case blanks is left empty, so
// that the page painted with and without it shows whether it is drawn at all.
struct Blanks {
    // Heading and cells mean those of the column `kind`; the other two columns keep their content
    // in all cases.
    bool heading = false;
    bool cells = false;
    bool field = false;
};

// Builds three rows whose layout does not depend on `blank`: a blanked object keeps its column or
// rectangle and loses just its text. Two pictures of the same form can therefore differ only where
// that object has ink.
std::unique_ptr<DataStore> squeezable(bool freeform, Blanks blank)
{
    Definition d(QStringLiteral("d_squeeze"));
    d.column(Column(QStringLiteral("no"), Type::Long).heading(QStringLiteral("序号")).width(60))
        .column(Column(QStringLiteral("kind")).heading(blank.heading ? QString() : QStringLiteral("类别")).width(80))
        .column(Column(QStringLiteral("je"), Type::Decimal).heading(QStringLiteral("金额")).display(QStringLiteral("0.00")))
        .rowHeight(20);
    if (freeform) {
        d.freeform();
        qreal x = 0;
        for (const char *column : {"no", "kind", "je"}) {
            // The first rectangle is the cell, the second the label 20 px above it. The 90 px step
            // leaves 10 px between columns, and the last one ends at 260, clear of the field that
            // starts at 300.
            d.place(Placement{QString::fromUtf8(column), Band::Detail, QRectF(x, 20, 80, 20), QRectF(x, 0, 80, 20)});
            x += 90;
        }
    }
    Computed field;
    field.name = QStringLiteral("c_note");
    field.band = Band::Detail;
    // In the grid the columns take less than 300 px together, so the field overlaps none of them
    // in either form and its ink can be told from theirs.
    field.rect = QRectF(300, 0, 80, 20);
    // Without an expression the field still exists with its rectangle but has no text, so
    // setComputedWidth() finds it in both variants.
    if (!blank.field)
        field.expression = [](const Scope &) { return QVariant(QStringLiteral("备注字段")); };
    auto store = std::make_unique<DataStore>(d.computed(field));
    for (int i = 1; i <= 3; ++i) {
        const int row = store->insertRow();
        store->setItem(row, QStringLiteral("no"), i);
        // The row is inserted even when its cell is blank, so the number of lines and the page
        // breaks stay the same.
        store->setItem(row, QStringLiteral("kind"), blank.cells ? QString() : QStringLiteral("甲类%1").arg(i));
        store->setItem(row, QStringLiteral("je"), QVariant::fromValue(Money::fromCents(i * 100)));
    }
    return store;
}

// Paints one page, counted from 1, into an image of exactly the size paged() lays out for, so that
// one pixel is one layout unit and nothing falls outside.
QImage pageImage(const DataStore &store, int page)
{
    const Report report = paged(store);
    QImage image(500, 220, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels. Without the fill two paintings of the same page
    // could differ by chance, and the comparisons would mean nothing.
    image.fill(Qt::white);
    QPainter painter(&image);
    report.paintPage(painter, page);
    return image;
}

QImage firstPage(const DataStore &store)
{
    return pageImage(store, 1);
}

// Three columns 300 px wide and a title, on a page 500 px wide, as a grid or as free form; the
// column `blank` (1-3) has no values, the title is left out when `blank` is 0.
std::unique_ptr<DataStore> wide(bool freeform, int blank)
{
    Definition d(QStringLiteral("d_wide"));
    const QStringList names{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    for (const QString &name : names)
        d.column(Column(name).heading(QStringLiteral("列") + name).width(300));
    // An empty title keeps its object in the layout, so leaving out the text does not change the
    // page breaks.
    d.rowHeight(20).text(QStringLiteral("t_title"), blank == 0 ? QString() : QStringLiteral("宽报表"));
    if (freeform) {
        d.freeform();
        // The columns start at 0, 300 and 600 and are 290 px wide. The second one, 300 to 590,
        // crosses the page edge at 500, which is the case that sets free form apart from the grid.
        for (int c = 0; c < names.size(); ++c)
            d.place(Placement{names.at(c), Band::Detail, QRectF(c * 300, 20, 290, 20), QRectF(c * 300, 0, 290, 20)});
    }
    auto store = std::make_unique<DataStore>(d);
    for (int i = 1; i <= 3; ++i) {
        const int row = store->insertRow();
        // `blank` counts from 1 and `c` from 0, hence the + 1. With -1 or 0 no column matches and
        // all values are filled in.
        for (int c = 0; c < names.size(); ++c)
            store->setItem(row, names.at(c), c + 1 == blank ? QString() : QStringLiteral("值%1%2").arg(c).arg(i));
    }
    return store;
}

} // namespace

// Qt Test runs the private slots as test functions. A slot with the suffix _data fills the table
// for the slot of the same name, which then runs once per row and reads its columns with QFETCH by
// name.
class ReportTest : public QObject {
    Q_OBJECT
private slots:
    // Covers the edges of the page arithmetic: a full page, one line too many, a summary or footer
    // that costs a line, and a zoom that changes how many lines fit.
    void paginates_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("summary");
        QTest::addColumn<bool>("footer");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("across");  // pages side by side for one page of rows
        QTest::addColumn<int>("firstRowOfLastPage");
        // An empty report still has one page, and 0 stands for a page without a row.
        QTest::newRow("no rows") << 0 << false << false << 100 << 1 << 1 << 0;
        QTest::newRow("one page exactly") << 10 << false << false << 100 << 1 << 1 << 1;
        QTest::newRow("one row over") << 11 << false << false << 100 << 2 << 1 << 11;
        // Pages of 10, 10 and 5 rows leave room for the summary below row 25.
        QTest::newRow("summary fits") << 25 << true << false << 100 << 3 << 1 << 21;
        // Three pages are full with 30 rows, so the summary moves to a fourth page that has no
        // row, hence the 0.
        QTest::newRow("summary to a page of its own") << 30 << true << false << 100 << 4 << 1 << 0;
        // Nine rows fit above the footer, so page 2 starts with row 10.
        QTest::newRow("footer takes a row") << 18 << false << true << 100 << 2 << 1 << 10;
        // At 50% the page holds 440 px of content: the heading and 21 rows. Page 2 therefore
        // starts with row 22.
        QTest::newRow("half content size") << 25 << false << false << 50 << 2 << 1 << 22;
        // 270 px of columns at 200% on a page 500 px wide: the third column goes on a page across
        QTest::newRow("double content size") << 10 << false << false << 200 << 6 << 2 << 9;
    }
    void paginates()
    {
        QFETCH(int, rows);
        QFETCH(bool, summary);
        QFETCH(bool, footer);
        QFETCH(int, zoom);
        QFETCH(int, pages);
        QFETCH(int, across);
        QFETCH(int, firstRowOfLastPage);
        DataStore store(ledger(summary, footer, false));
        addRows(store, rows);
        const Report report = paged(store, zoom);
        QCOMPARE(report.pageCount(), pages);
        QCOMPARE(report.firstRowOnPage(pages), firstRowOfLastPage);
        if (rows > 0) {
            QCOMPARE(report.pageOfRow(1), 1);
            // A last page without rows holds the summary, so the rows end one set of pages
            // earlier: with 30 rows and 4 pages, on page 3. Of pages side by side pageOfRow()
            // gives the leftmost: at 200% row 10 is on pages 5 and 6, and 6 - 2 + 1 = 5.
            const int lastPageOfRows = firstRowOfLastPage == 0 ? pages - across : pages;
            QCOMPARE(report.pageOfRow(rows), lastPageOfRows - across + 1);
        }
        // A row past the end is on no page. For the empty store this asks for row 1.
        QCOMPARE(report.pageOfRow(rows + 1), 0);
    }

    // Two groups of six, each with a header line and a subtotal line; ten lines a page.
    void groupsTakeTheirLines()
    {
        // The summary is switched on as well, so the second page ends with a group's subtotal
        // followed by the total of the report.
        DataStore store(ledger(true, false, true));
        addRows(store, 12, 6);
        const Report report = paged(store);
        // page 1: K0, rows 1-6, subtotal, K1, row 7; page 2: rows 8-12, subtotal, summary
        QCOMPARE(report.pageCount(), 2);
        QCOMPARE(report.firstRowOnPage(2), 8);
        QCOMPARE(store.groups().size(), 2);
    }

    // The ranges are read against a report of six pages. The result keeps the order in which pages
    // are first named, and pieces that name no page are dropped without an error.
    void pageRanges_data()
    {
        QTest::addColumn<QString>("range");
        QTest::addColumn<QVector<int>>("pages");
        QTest::newRow("all") << "0" << QVector<int>{1, 2, 3, 4, 5, 6};
        QTest::newRow("empty") << "" << QVector<int>{1, 2, 3, 4, 5, 6};
        // The end of a range is cut to the last page: 5-12 gives 5 and 6.
        QTest::newRow("list and range") << "1,3,5-12" << QVector<int>{1, 3, 5, 6};
        QTest::newRow("spaces") << "1, 3" << QVector<int>{1, 3};
        // Page 2 comes first because it is named first; 1-2 then adds just page 1.
        QTest::newRow("repeats once") << "2,2,1-2" << QVector<int>{2, 1};
        // Empty pieces and a malformed range give no pages at all, which is different from an
        // empty text, which means all of them.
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

    // With nine rows a page, 200 rows fill far more than five pages, so the range is not cut here,
    // while page 999 lies beyond the end.
    void printsRangeAndCopies()
    {
        // Has to exist before print() is called: the job sent to currentPrinter() is looked up in
        // this object afterwards.
        RecordingPrinter printer;
        DataStore store(ledger(true, true, false));
        store.printSpec().documentName = QStringLiteral("客房收益报表");
        store.printSpec().landscape = true;
        addRows(store, 200);
        const QVector<int> printed = print(store, currentPrinter(), {QStringLiteral("2,4-5"), 2, 100});
        // The return value lists the sheets in printing order. Parity and collation are left at
        // their defaults, which give all pages and whole sets one after the other.
        QCOMPARE(printed, (QVector<int>{2, 4, 5, 2, 4, 5}));
        QCOMPARE(printer.jobs().size(), 1);
        QCOMPARE(printer.jobs().first().job.documentName, QStringLiteral("客房收益报表"));
        QVERIFY(printer.jobs().first().job.landscape);
        QCOMPARE(RecordingPrinter::pdfPageCount(printer.jobs().first().pdf), 6);

        // A range past the end and a copy count of 0 both return an empty list.
        QVERIFY(print(store, currentPrinter(), {QStringLiteral("999"), 1, 100}).isEmpty());
        QVERIFY(print(store, currentPrinter(), {QString(), 0, 100}).isEmpty());
        QCOMPARE(printer.jobs().size(), 1);  // nothing to print starts no job
    }

    // Of the range's pages the even or odd ones, copies collated or page by page.
    void printsParityAndCollation_data()
    {
        QTest::addColumn<QString>("range");
        QTest::addColumn<int>("copies");
        QTest::addColumn<int>("parity");
        QTest::addColumn<bool>("collate");
        QTest::addColumn<QVector<int>>("printed");
        // The enum goes through the table as an int and is cast back in the test.
        const int all = int(PageParity::All);
        const int even = int(PageParity::Even);
        const int odd = int(PageParity::Odd);
        QTest::newRow("even pages of a range") << "1-5" << 1 << even << true << QVector<int>{2, 4};
        QTest::newRow("odd pages of a range") << "1-5" << 1 << odd << true << QVector<int>{1, 3, 5};
        // Parity goes by page number, not by place in the list: 2 is dropped, and 5 stays ahead of
        // 3 as typed.
        QTest::newRow("odd pages of a list") << "2,5,3" << 1 << odd << true << QVector<int>{5, 3};
        QTest::newRow("collated copies") << "1-3" << 2 << all << true << QVector<int>{1, 2, 3, 1, 2, 3};
        QTest::newRow("copies page by page") << "1-3" << 2 << all << false << QVector<int>{1, 1, 2, 2, 3, 3};
        QTest::newRow("odd pages collated") << "1-4" << 2 << odd << true << QVector<int>{1, 3, 1, 3};
        // Parity is applied first and leaves 2 and 4; each of them is then repeated three times
        // before the next.
        QTest::newRow("even pages page by page") << "2-5" << 3 << even << false << QVector<int>{2, 2, 2, 4, 4, 4};
        QTest::newRow("no even page in the range") << "3" << 2 << even << true << QVector<int>{};
    }
    void printsParityAndCollation()
    {
        QFETCH(QString, range);
        QFETCH(int, copies);
        QFETCH(int, parity);
        QFETCH(bool, collate);
        QFETCH(QVector<int>, printed);
        RecordingPrinter printer;
        DataStore store(ledger(false, false, false));
        // Ten rows a page make 40 pages, so none of the ranges is cut by the end of the report.
        addRows(store, 400);
        PrintOptions options;
        options.pageRange = range;
        options.copies = copies;
        options.parity = PageParity(parity);
        options.collate = collate;
        QCOMPARE(print(store, currentPrinter(), options), printed);
        // When parity leaves no page, no job may be started, so there is no PDF to count pages in
        // either.
        QCOMPARE(printer.jobs().size(), printed.isEmpty() ? 0 : 1);
        if (!printed.isEmpty())
            QCOMPARE(RecordingPrinter::pdfPageCount(printer.jobs().first().pdf), printed.size());
    }

    // A squeezed column draws neither its heading nor its cells; a hidden heading leaves the
    // cells; a field placed by its rectangle and squeezed draws nothing (not the whole width).
    void squeezedAndHiddenObjectsDrawNothing_data()
    {
        // The first four columns say what is changed in the store, the last three what must still
        // be visible on the page.
        QTest::addColumn<bool>("freeform");
        QTest::addColumn<int>("columnWidth");
        QTest::addColumn<bool>("headingShown");
        QTest::addColumn<int>("fieldWidth");
        QTest::addColumn<bool>("headingDrawn");
        QTest::addColumn<bool>("cellsDrawn");
        QTest::addColumn<bool>("fieldDrawn");
        QTest::newRow("grid, all shown") << false << 80 << true << 80 << true << true << true;
        // In a grid the heading belongs to its column and goes with it. The field has its own
        // rectangle and stays.
        QTest::newRow("grid, column squeezed") << false << 0 << true << 80 << false << false << true;
        QTest::newRow("grid, heading hidden") << false << 80 << false << 80 << false << true << true;
        QTest::newRow("grid, field squeezed") << false << 80 << true << 0 << true << true << false;
        QTest::newRow("free form, all shown") << true << 80 << true << 80 << true << true << true;
        // The label is an object of its own: squeezing the column leaves it.
        QTest::newRow("free form, column squeezed") << true << 0 << true << 80 << true << false << true;
        QTest::newRow("free form, heading hidden") << true << 80 << false << 80 << false << true << true;
        QTest::newRow("free form, field squeezed") << true << 80 << true << 0 << true << true << false;
    }
    void squeezedAndHiddenObjectsDrawNothing()
    {
        QFETCH(bool, freeform);
        QFETCH(int, columnWidth);
        QFETCH(bool, headingShown);
        QFETCH(int, fieldWidth);
        QFETCH(bool, headingDrawn);
        QFETCH(bool, cellsDrawn);
        QFETCH(bool, fieldDrawn);
        // Applies the same widths and visibility to a fresh store for each picture, so that two
        // pictures differ in the blanked object alone.
        auto paint = [&](Blanks blank) {
            const auto store = squeezable(freeform, blank);
            store->setColumnWidth(QStringLiteral("kind"), columnWidth);
            store->setHeadingVisible(QStringLiteral("kind"), headingShown);
            store->setComputedWidth(QStringLiteral("c_note"), fieldWidth);
            return firstPage(*store);
        };
        // The reference picture has nothing blanked. If blanking an object changes no pixel, the
        // object was not drawn in the first place.
        const QImage page = paint({});
        QCOMPARE(page != paint({true, false, false}), headingDrawn);
        QCOMPARE(page != paint({false, true, false}), cellsDrawn);
        QCOMPARE(page != paint({false, false, true}), fieldDrawn);
    }

    // Content wider than the page goes on pages across, each with the title; a grid breaks
    // between columns, so each column is drawn on exactly one page.
    void widerThanThePageGoesAcross_data()
    {
        QTest::addColumn<bool>("freeform");
        QTest::newRow("grid") << false;
        QTest::newRow("free form") << true;
    }
    void widerThanThePageGoesAcross()
    {
        QFETCH(bool, freeform);
        // -1 blanks nothing, neither a column nor the title.
        const auto full = wide(freeform, -1);
        QCOMPARE(paged(*full).pageCount(), freeform ? 2 : 3);
        // For each column, the pages that show it. Two grid columns need 600 px and do not fit in
        // 500, so each gets a page. Free form is cut at 500 px: the third column, from 600 on, is
        // on page 2, and the second, which starts at 300, shows on page 1.
        const QList<QList<int>> drawnOn = freeform ? QList<QList<int>>{{1}, {1}, {2}} : QList<QList<int>>{{1}, {2}, {3}};
        for (int page = 1; page <= paged(*full).pageCount(); ++page) {
            const QImage drawn = pageImage(*full, page);
            // The title is compared on each page, which proves that it is repeated and not just
            // drawn on the first one.
            QVERIFY2(drawn != pageImage(*wide(freeform, 0), page), qPrintable(QStringLiteral("title on page %1").arg(page)));
            for (int c = 1; c <= 3; ++c) {
                // Checks both directions: the column has to show on its own page and must leave no
                // trace on the others.
                QCOMPARE(drawn != pageImage(*wide(freeform, c), page), drawnOn.at(c - 1).contains(page));
            }
        }
    }

    // Where an object of the detail band sits, as the print tool lists them; none for what is
    // not drawn in a detail line.
    void placesDetailObjects_data()
    {
        // The x and width values are written as 0.0 and not 0, because QTest checks that the type
        // of a value matches its column, and an int is not a qreal. For an object without a place
        // they are not compared.
        QTest::addColumn<bool>("freeform");
        QTest::addColumn<QString>("object");
        QTest::addColumn<bool>("placed");
        QTest::addColumn<qreal>("x");
        QTest::addColumn<qreal>("width");
        // The column `no` is squeezed to 0 px by the test, so `kind` starts at the left edge.
        QTest::newRow("grid column after a squeezed one") << false << "kind" << true << 0.0 << 80.0;
        // The hidden `bz` between them takes no room: `je` starts right after the 80 px of `kind`.
        QTest::newRow("grid column after a hidden one") << false << "je" << true << 80.0 << 90.0;
        // A squeezed column still has a place, with width 0; a hidden one has none. Callers can
        // tell the two apart.
        QTest::newRow("squeezed grid column") << false << "no" << true << 0.0 << 0.0;
        QTest::newRow("hidden grid column") << false << "bz" << false << 0.0 << 0.0;
        QTest::newRow("field by its rectangle") << false << "c_note" << true << 300.0 << 80.0;
        // Placed under `je`, so it reports the position and width of that column.
        QTest::newRow("field under a column") << false << "c_twice" << true << 80.0 << 90.0;
        // Neither a rectangle nor a column is given, so the field spans the page width of 500.
        QTest::newRow("field of the whole line") << false << "c_line" << true << 0.0 << 500.0;
        QTest::newRow("hidden field") << false << "c_hidden" << false << 0.0 << 0.0;
        QTest::newRow("field of the header") << false << "c_head" << false << 0.0 << 0.0;
        QTest::newRow("header text") << false << "t_title" << false << 0.0 << 0.0;
        QTest::newRow("no such object") << false << "nope" << false << 0.0 << 0.0;
        // A placement is fixed: squeezing `no` does not move `kind`, unlike in the grid.
        QTest::newRow("free form placement") << true << "kind" << true << 90.0 << 80.0;
        QTest::newRow("squeezed free form placement") << true << "no" << true << 0.0 << 0.0;
        QTest::newRow("free form hidden column") << true << "bz" << false << 0.0 << 0.0;
        // The column itself is visible, but its placement is in the header band and so not in a
        // detail line.
        QTest::newRow("free form header placement") << true << "je" << false << 0.0 << 0.0;
    }
    void placesDetailObjects()
    {
        QFETCH(bool, freeform);
        QFETCH(QString, object);
        QFETCH(bool, placed);
        QFETCH(qreal, x);
        QFETCH(qreal, width);
        Definition d(QStringLiteral("d_places"));
        d.column(Column(QStringLiteral("no"), Type::Long))
            .column(Column(QStringLiteral("kind")).width(80))
            .column(Column(QStringLiteral("bz")).hidden())
            .column(Column(QStringLiteral("je"), Type::Decimal))
            .text(QStringLiteral("t_title"), QStringLiteral("标题"))
            .computed(QStringLiteral("c_twice"), Band::Detail, {}, {}, QStringLiteral("je"))
            .computed(QStringLiteral("c_line"), Band::Detail, {})
            .computed(QStringLiteral("c_head"), Band::Header, {});
        Computed note;
        note.name = QStringLiteral("c_note");
        note.band = Band::Detail;
        note.rect = QRectF(300, 0, 80, 20);
        // Differs from c_note in name and visibility alone, so the missing place can come from
        // nothing but `visible`.
        Computed hidden = note;
        hidden.name = QStringLiteral("c_hidden");
        hidden.visible = false;
        d.computed(note).computed(hidden);
        if (freeform) {
            d.freeform()
                .place(Placement{QStringLiteral("no"), Band::Detail, QRectF(0, 20, 80, 20), {}})
                .place(Placement{QStringLiteral("kind"), Band::Detail, QRectF(90, 20, 80, 20), {}})
                .place(Placement{QStringLiteral("bz"), Band::Detail, QRectF(180, 20, 80, 20), {}})
                .place(Placement{QStringLiteral("je"), Band::Header, QRectF(0, 0, 80, 20), {}});
        }
        DataStore store(d);
        store.setColumnWidth(QStringLiteral("no"), 0);
        // The store has no rows: the places come from the layout and do not need data.
        const Report report = paged(store);
        const std::optional<QRectF> place = report.objectRect(object);
        QCOMPARE(place.has_value(), placed);
        // QCOMPARE leaves the function when it fails, so at this point `place` has a value
        // whenever `placed` is true.
        if (placed) {
            QCOMPARE(place->x(), x);
            QCOMPARE(place->width(), width);
        }
    }

    // The text file has the shown rows and visible columns as displayed, without a heading line:
    // values in quotes and separated by tabs, lines ended by CR LF, all encoded as GBK.
    void savesPlainTextAsTheReportsExpect()
    {
        DataStore store(guestList());
        fill(store, {{"101", "O\"Brien", "1234.5", "2009-06-20 08:00", 0},
                     {"102", "张三", "0", "2009-06-21 09:30", 1},
                     {"103", "李四", "2", "2009-06-22 10:00", 0}});
        // Puts text into the hidden column; it must not turn up in the file.
        store.setItem(1, QStringLiteral("bz"), QStringLiteral("hidden"));
        // Room 103 is filtered out, so the file must end after the second guest.
        store.setFilter(where(QStringLiteral("fjh"), Op::Ne, QStringLiteral("103")));
        store.filter();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("导出.xls"));
        QFile::remove(path);
        QVERIFY(saveAsText(store, path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The quote in the name is doubled, the amount has its thousands separator, and the status
        // is written as the text of its code: 0 as 在住, 1 as 离开.
        const QByteArray expected = text::toGbk(QStringLiteral(
            "\"101\"\t\"O\"\"Brien\"\t\"1,234.50\"\t\"09-06-20 08:00\"\t\"在住\"\r\n"
            "\"102\"\t\"张三\"\t\"0.00\"\t\"09-06-21 09:30\"\t\"离开\"\r\n"));
        QCOMPARE(file.readAll(), expected);
    }

    // Unlike the text file, the spreadsheet has a heading row and includes the hidden column, and
    // its amounts stay numbers that can be calculated with.
    void savesASpreadsheetWithHeadings()
    {
        DataStore store(guestList());
        fill(store, {{"101", "张三", "1234.5", "2009-06-20 08:00", 0}});
        store.setItem(1, QStringLiteral("bz"), QStringLiteral("备注一"));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("export.xlsx"));
        QVERIFY(saveAsSpreadsheet(store, path));
        // An xlsx file is a zip archive. Texts are kept in a shared table and the cells refer to
        // them, so texts are looked for in one entry and numbers and cell positions in the other.
        const QString strings = unzipEntry(path, QStringLiteral("xl/sharedStrings.xml"));
        const QString sheet = unzipEntry(path, QStringLiteral("xl/worksheets/sheet1.xml"));
        QVERIFY2(!sheet.isEmpty(), "unzip must be installed to read the spreadsheet back");
        for (const char *expected : {"房间", "姓名", "金额", "日期", "状态", "备注", "张三", "在住", "备注一"})
            QVERIFY2(strings.contains(QString::fromUtf8(expected)), expected);
        QVERIFY(sheet.contains(QStringLiteral("<v>1234.5</v>")));  // a number, not text
        // F is the sixth column, `bz`, and row 2 is the first data row below the headings.
        QVERIFY(sheet.contains(QStringLiteral("r=\"F2\"")));        // the hidden column too
        // A path in a folder that does not exist has to be reported by the return value.
        QVERIFY(!saveAsSpreadsheet(store, dir.filePath(QStringLiteral("no/such/folder/x.xlsx"))));
    }
};

// Painting text with QPainter needs a GUI application object, which this macro creates before it
// runs the tests.
QTEST_MAIN(ReportTest)
#include "tst_dw_report.moc"
