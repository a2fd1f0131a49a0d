/*
 * Checks charts at three stages: the sums worked out from rows, the bars held by a live control,
 * and the page painted or printed by a report. One sample definition feeds them all, with rows
 * written as short text lines. Sums and bars are turned back into short strings, so an expected
 * result fits in one literal. Each test builds its own store or control, and they share only
 * constant rows.
 */
#include "platform/dw_chart.h"
#include "platform/dw_control.h"
#include "platform/dw_export.h"
#include "platform/dw_preview.h"
#include "platform/dw_print.h"
#include "platform/dw_report.h"
#include "platform/text.h"
#include "recording_printer.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChartView>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace dw;

// A definition with a chart presentation: its data summed per category and series, the
// DataWindow control drawing it and drawing it again after the rows change, and the report
// renderer putting it on one page for the preview and the printer.
namespace {

// Rates per date and room type, drawn as columns.
Definition rates(bool withSeries, Type valueType = Type::Real)
{
    ChartPresentation chart;
    chart.kind = ChartPresentation::Kind::Column;
    chart.valueColumn = QStringLiteral("rzl");
    chart.categoryColumn = QStringLiteral("rq");
    // An empty name means no series column; all rows then add up into one series.
    chart.seriesColumn = withSeries ? QStringLiteral("gg") : QString();
    chart.title = QStringLiteral("客房入住率分析");
    chart.categoryAxisTitle = QStringLiteral("日期");
    chart.valueAxisTitle = QStringLiteral("入住率");
    chart.seriesAxisTitle = QStringLiteral("房间规格");
    // The value column comes first, and the saved text test relies on this order for its fields.
    return Definition(QStringLiteral("d_rates"))
        .column(Column(QStringLiteral("rzl"), valueType).heading(QStringLiteral("入住率")))
        .column(Column(QStringLiteral("rq")).heading(QStringLiteral("日期")))
        .column(Column(QStringLiteral("gg")).heading(QStringLiteral("规格")))
        .chart(chart);
}

// Rows as "date|type|value"; an empty value is null.
void addRows(DataStore &store, const QStringList &rows)
{
    for (const QString &line : rows) {
        // Split keeps empty parts, so "0101|标准间|" still gives three fields, the last one empty. A
        // line without its second bar would have no field 2 to read.
        const QStringList fields = line.split(QLatin1Char('|'));
        const int row = store.insertRow();
        store.setItem(row, QStringLiteral("rq"), fields.at(0));
        store.setItem(row, QStringLiteral("gg"), fields.at(1));
        if (!fields.at(2).isEmpty())
            store.setItem(row, QStringLiteral("rzl"), fields.at(2));
    }
}

// The values per series as "1,0;3,6".
QString valuesText(const ChartData &data)
{
    QStringList lines;
    // The outer list runs over the series and the inner one over the categories.
    for (const QVector<double> &line : data.values) {
        QStringList values;
        for (const double v : line)
            values << QString::number(v);
        lines << values.join(QLatin1Char(','));
    }
    return lines.join(QLatin1Char(';'));
}

// The bar sets drawn as "豪华间=1,0;标准间=3,6".
QString barsText(const Chart &chart)
{
    // With no bar sets drawn the result is an empty string, which is how the control test
    // recognises an emptied chart.
    QStringList sets;
    for (QAbstractSeries *series : chart.drawn()) {
        const auto *bars = qobject_cast<QBarSeries *>(series);
        for (const QBarSet *set : bars->barSets()) {
            QStringList values;
            for (int i = 0; i < set->count(); ++i)
                values << QString::number(set->at(i));
            sets << set->label() + QLatin1Char('=') + values.join(QLatin1Char(','));
        }
    }
    return sets.join(QLatin1Char(';'));
}

// 豪华间 has no row for 0102, so its second bar is expected as 0.
const QStringList kWeek = {QStringLiteral("0101|标准间|50"), QStringLiteral("0102|标准间|25"),
                           QStringLiteral("0101|豪华间|100")};

// A header title over the chart; 60 rows, which as a grid would fill several pages.
std::shared_ptr<DataStore> titledChart(const QString &title)
{
    auto store = std::make_shared<DataStore>(rates(true).text(QStringLiteral("t_title"), title));
    QStringList rows;
    // Day 1 gives 3 and 88, day 30 gives 90 and 30. All values stay above zero, so each row has a
    // bar to draw.
    for (int day = 1; day <= 30; ++day) {
        rows << QStringLiteral("%1|标准间|%2").arg(day, 2, 10, QLatin1Char('0')).arg(day * 3)
             << QStringLiteral("%1|豪华间|%2").arg(day, 2, 10, QLatin1Char('0')).arg(90 - day * 2);
    }
    addRows(*store, rows);
    return store;
}

// The report must have its page size and be paginated before this call. The white ground has no
// saturation, so colour found later comes from the painting.
QImage painted(const Report &report, const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    report.paintPage(painter, 1);
    return image;
}

// Saturation runs from 0 to 255, and white, grey and black have 0, so plain text and lines don't
// count as colour. The area must lie inside the image.
bool hasColour(const QImage &image, const QRect &area)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (QColor(image.pixel(x, y)).hsvSaturation() > 80)
                return true;
        }
    }
    return false;
}

} // namespace

class ChartTest : public QObject {
    Q_OBJECT
private slots:
    void dataAddsUpInFirstRowOrder_data()
    {
        QTest::addColumn<bool>("withSeries");
        QTest::addColumn<int>("valueType");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("categories");
        QTest::addColumn<QStringList>("series");
        QTest::addColumn<QString>("values");
        // The type travels through the test table as an int, and the test casts it back.
        const int real = int(Type::Real);
        // 0102 and 豪华间 come first because their row does. 豪华间 has 1 and nothing, giving 1,0; 标准间
        // has 3 on 0102 and 2 + 4 = 6 on 0101.
        QTest::newRow("two series, a repeated category")
            << true << real
            << QStringList{"0102|豪华间|1", "0101|标准间|2", "0102|标准间|3", "0101|标准间|4"}
            << QStringList{"0102", "0101"} << QStringList{"豪华间", "标准间"} << "1,0;3,6";
        // Both room types fall together: 2 + 1.5 = 3.5 on 0101, and 3 on 0102.
        QTest::newRow("no series column: one series named by the heading")
            << false << real << QStringList{"0101|标准间|2", "0102|豪华间|3", "0101|豪华间|1.5"}
            << QStringList{"0101", "0102"} << QStringList{"入住率"} << "3.5,3";
        // The row with the null still brings in its category, so 0101 keeps its place on the axis.
        QTest::newRow("a null value counts 0")
            << true << real << QStringList{"0101|标准间|", "0102|标准间|2"}
            << QStringList{"0101", "0102"} << QStringList{"标准间"} << "0,2";
        // 12.50 + 0.25 = 12.75, and a negative sum is kept as it is.
        QTest::newRow("amounts")
            << true << int(Type::Decimal) << QStringList{"0101|标准间|12.50", "0101|标准间|0.25", "0102|标准间|-3.10"}
            << QStringList{"0101", "0102"} << QStringList{"标准间"} << "12.75,-3.1";
        // Without rows even the series named by the heading is absent.
        QTest::newRow("no rows") << false << real << QStringList{} << QStringList{} << QStringList{} << "";
    }
    void dataAddsUpInFirstRowOrder()
    {
        QFETCH(bool, withSeries);
        QFETCH(int, valueType);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, categories);
        QFETCH(QStringList, series);
        QFETCH(QString, values);
        DataStore store(rates(withSeries, Type(valueType)));
        addRows(store, rows);
        const ChartData data = chartData(store, *store.definition().chartPresentation());
        QCOMPARE(data.categories, categories);
        QCOMPARE(data.series, series);
        QCOMPARE(valuesText(data), values);
    }

    // The control shows the chart in place of the grid and draws it again when the rows change:
    // filled by code, an item changed, the rows dropped. A grid definition keeps its grid.
    void controlDrawsTheRowsAsTheyChange()
    {
        DataWindow control;
        control.setDataObject(rates(true));
        QVERIFY(!control.grid());
        auto *view = control.findChild<QChartView *>(QStringLiteral("chart"));
        QVERIFY(view);
        QCOMPARE(view->focusPolicy(), Qt::NoFocus);
        auto *shown = qobject_cast<Chart *>(view->chart());
        // The same chart object is read after each change below, so the control has to redraw into
        // it and not replace it.
        QVERIFY(shown && shown == control.chart());
        QCOMPARE(shown->title(), QStringLiteral("客房入住率分析"));
        QCOMPARE(shown->categoryAxisTitle(), QStringLiteral("日期"));
        QCOMPARE(shown->valueAxisTitle(), QStringLiteral("入住率"));
        QCOMPARE(shown->legendTitle(), QStringLiteral("房间规格"));

        addRows(control.store(), kWeek);
        // Events run before the bars are read, so a redraw that was posted has been done by then.
        QCoreApplication::processEvents();
        QCOMPARE(barsText(*shown), QStringLiteral("标准间=50,25;豪华间=100,0"));
        // Row 2 is 标准间 on 0102, so only that bar moves, from 25 to 75.
        control.store().setItem(2, QStringLiteral("rzl"), 75);
        QCoreApplication::processEvents();
        QCOMPARE(barsText(*shown), QStringLiteral("标准间=50,75;豪华间=100,0"));
        control.store().reset();
        QCoreApplication::processEvents();
        QCOMPARE(barsText(*shown), QString());

        // The new definition takes the chart away, so the pointer held above must not be used from
        // here on.
        control.setDataObject(Definition(QStringLiteral("d_grid")).column(Column(QStringLiteral("rq"))));
        QVERIFY(control.grid());
        QVERIFY(!control.chart());
        QVERIFY(!control.findChild<QChartView *>());
    }

    // Header texts, then the chart down to the page's bottom, all on one page: in the preview
    // and on paper, landscape as the definition prints.
    void chartPrintsOnOnePage()
    {
        const std::shared_ptr<DataStore> store = titledChart(QStringLiteral("客房入住率分析表"));
        // Set on the store's print settings; the recorded job is checked for it at the end.
        store->printSpec().landscape = true;
        ReportView preview;
        preview.setStore(store);
        QCOMPARE(preview.pageCount(), 1);

        const QSize page(700, 500);
        Report report(*store);
        report.setPageSize(page);
        // Pagination depends on the page size, so it follows setPageSize and comes before the page
        // count, the header height and the painting.
        report.paginate();
        QCOMPARE(report.pageCount(), 1);
        const QImage withTitle = painted(report, page);
        // The same rows with an empty title, so a difference within the header band shows that the
        // title was painted there.
        const std::shared_ptr<DataStore> untitled = titledChart(QString());
        Report plain(*untitled);
        plain.setPageSize(page);
        plain.paginate();
        const QImage withoutTitle = painted(plain, page);
        const int titleBottom = int(report.headerHeight());
        QVERIFY(titleBottom > 0);
        QVERIFY(withTitle.copy(0, 0, page.width(), titleBottom) != withoutTitle.copy(0, 0, page.width(), titleBottom));
        // The bars fill the page below the header, down to its lower half.
        QVERIFY(!hasColour(withTitle, QRect(0, 0, page.width(), titleBottom)));
        // With a height of 500 this covers pixel rows 250 to 498, within the image.
        QVERIFY(hasColour(withTitle, QRect(0, page.height() / 2, page.width(), page.height() / 2 - 1)));

        // The recorder has to exist before currentPrinter() is asked, since the job is expected to
        // land in it.
        RecordingPrinter printer;
        QCOMPARE(print(*store, currentPrinter()), QVector<int>{1});
        QCOMPARE(printer.jobs().size(), 1);
        QVERIFY(printer.jobs().first().job.landscape);
        QCOMPARE(RecordingPrinter::pdfPageCount(printer.jobs().first().pdf), 1);
    }

    // Saved as text, a chart definition gives its rows, as a grid would.
    void chartSavesItsRows()
    {
        DataStore store(rates(true));
        addRows(store, kWeek);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("rates.xls"));
        QVERIFY(saveAsText(store, path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file is GBK text whatever its extension says: no heading line, quoted fields parted
        // by tabs, and a line end after the last row too.
        QCOMPARE(text::fromGbk(file.readAll()),
                 QStringLiteral("\"50\"\t\"0101\"\t\"标准间\"\r\n\"25\"\t\"0102\"\t\"标准间\"\r\n\"100\"\t\"0101\"\t\"豪华间\"\r\n"));
    }
};

// Creates the application object that the widgets and charts need before a test runs.
QTEST_MAIN(ChartTest)
#include "tst_dw_chart.moc"
