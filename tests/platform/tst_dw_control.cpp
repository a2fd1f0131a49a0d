#include "dw_fixtures.h"
#include "grid_lines.h"
#include "message_recorder.h"
#include "platform/dw_control.h"
#include "platform/dw_preview.h"
#include "recording_printer.h"
#include "test_database.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

using namespace dw;

namespace {

// The layout with every column too narrow for its texts: the grid has to fit them.
Definition narrowed(Definition layout)
{
    for (Column &c : layout.columns())
        c.width(30);
    return layout;
}

void loadGuests(DataWindow &control)
{
    control.setDataObject(guestList()
                              .column(Column(QStringLiteral("ys"), Type::String).heading(QStringLiteral("过审")).checkBox().editable())
                              .column(Column(QStringLiteral("sm")).heading(QStringLiteral("说明")).editable(4)));
    fill(control.store(), {{"103", "王五", "30", "2009-06-21 08:00", 0},
                           {"101", "张三", "100", "2009-06-20 08:00", 1},
                           {"102", "李四", "9.5", "2009-06-22 08:00", 3}});
    control.store().resetUpdate();
}

// Types text key by key (any characters), as a user would.
void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(widget, &press);
    }
}

// The amounts' total, shown under them.
Computed amountTotal()
{
    Computed total;
    total.name = QStringLiteral("total");
    total.expression = sum(QStringLiteral("je"));
    total.format = QStringLiteral("#,##0.00");
    total.underColumn = QStringLiteral("je");
    return total;
}

QModelIndex cell(DataWindow &control, int row, const QString &column)
{
    return control.grid()->model()->index(row - 1, control.store().columnNumber(column) - 1);
}

// Counts the queued calls a widget receives: its deferred work.
class QueuedCalls : public QObject {
public:
    explicit QueuedCalls(QObject *target) { target->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        count += event->type() == QEvent::MetaCall;
        return false;
    }
};

// Runs queued work until none follows (work done may queue more).
void settle(const QueuedCalls &one, const QueuedCalls &other)
{
    int before = -1;
    while (before != one.count + other.count) {
        before = one.count + other.count;
        QCoreApplication::processEvents();
    }
}

// A grid a few rows high over `rows` rows of short amounts, with a long one in row `longRow`.
void showAmounts(DataWindow &control, int rows, int longRow)
{
    control.setDataObject(narrowed(guestList()));
    control.resize(600, 200);
    control.show();
    for (int row = 1; row <= rows; ++row) {
        control.store().insertRow();
        control.store().setItem(row, QStringLiteral("je"), row == longRow ? QStringLiteral("-123456789.45") : QStringLiteral("1"));
    }
    QCoreApplication::processEvents();
}

int rowsShown(DataWindow &control)
{
    return control.grid()->model()->rowCount();
}

// The pages a view over these rows has when it paginates them now.
int freshPageCount(const std::shared_ptr<DataStore> &store)
{
    ReportView fresh;
    fresh.setStore(store);
    return fresh.pageCount();
}

// Whether a cell's text is drawn whole at its column's width: its ink is the same as in a
// column much wider (a cut text ends in an ellipsis, or stops short).
bool drawnWhole(QTableView &grid, const QModelIndex &index)
{
    grid.clearSelection();
    grid.setCurrentIndex({});
    const auto ink = [&grid, &index] {
        const QRect spot = grid.visualRect(index);
        const QImage image = grid.viewport()->grab(QRect(spot.left(), spot.top(), spot.width() - 1, spot.height() - 1)).toImage();
        QList<QPoint> dark;
        int left = image.width();
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (qGray(image.pixel(x, y)) < 150) {
                    dark << QPoint(x, y);
                    left = qMin(left, x);
                }
            }
        }
        // From the text's first ink, wherever the alignment puts it.
        for (QPoint &point : dark)
            point.rx() -= left;
        return dark;
    };
    const int width = grid.columnWidth(index.column());
    const QList<QPoint> shown = ink();
    grid.setColumnWidth(index.column(), width + 300);
    const QList<QPoint> whole = ink();
    grid.setColumnWidth(index.column(), width);
    return shown == whole;
}

// The guests grouped by state, with a header line naming the state and a trailer line with the
// amounts' subtotal under them, as asked; the amounts take input.
Definition groupedGuests(bool header, bool trailer)
{
    Definition d = guestList();
    d.columns()[d.columnIndex(QStringLiteral("je"))].editable();
    Group group;
    group.columns = {QStringLiteral("lk")};
    if (header)
        group.headerText = [](const Scope &s) -> QVariant { return QStringLiteral("状态") + s.store->itemString(s.row, QStringLiteral("lk")); };
    d.group(group);
    if (trailer)
        d.computed(QStringLiteral("subtotal"), Band::GroupTrailer, sum(QStringLiteral("je")), QStringLiteral("#,##0.00"), QStringLiteral("je"));
    return d;
}

void loadGroupedGuests(DataWindow &control, bool header = true, bool trailer = true)
{
    control.setDataObject(groupedGuests(header, trailer));
    fill(control.store(), {{"101", "张三", "100", "2009-06-20 08:00", 0},
                           {"102", "李四", "9.5", "2009-06-22 08:00", 0},
                           {"103", "王五", "30", "2009-06-21 08:00", 1}});
    control.store().resetUpdate();
    QCoreApplication::processEvents();
}

// Whether something is drawn inside a rectangle of the grid's viewport.
bool inked(QTableView &grid, const QRect &rect)
{
    const QImage image = grid.viewport()->grab(rect).toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 150)
                return true;
    return false;
}

} // namespace

class DataWindowControlTest : public QObject {
    Q_OBJECT
private slots:
    void gridShowsHeadingsFormatsAndCodes()
    {
        DataWindow control;
        loadGuests(control);
        QAbstractItemModel *model = control.grid()->model();
        QCOMPARE(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("金额"));
        QCOMPARE(cell(control, 1, QStringLiteral("je")).data().toString(), QStringLiteral("30.00"));
        QCOMPARE(cell(control, 1, QStringLiteral("rq")).data().toString(), QStringLiteral("09-06-21 08:00"));
        QCOMPARE(cell(control, 3, QStringLiteral("lk")).data().toString(), QStringLiteral("登记"));
        QVERIFY(control.grid()->isColumnHidden(control.store().columnNumber(QStringLiteral("bz")) - 1));
        control.store().setColumnVisible(QStringLiteral("bz"), true);
        QVERIFY(!control.grid()->isColumnHidden(control.store().columnNumber(QStringLiteral("bz")) - 1));
        control.store().setHeading(QStringLiteral("je"), QStringLiteral("应收"));
        QCOMPARE(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("应收"));
        control.store().setHeadingVisible(QStringLiteral("je"), false);
        QCOMPARE(model->headerData(2, Qt::Horizontal).toString(), QString());
        QCOMPARE(cell(control, 1, QStringLiteral("je")).data().toString(), QStringLiteral("30.00"));
    }

    // A cell is drawn once per look and copied from then on, on a background of its own or on
    // the grid's: it shows just what the style draws for it, also after its text and its
    // colours change.
    void cellsShowWhatTheStyleDraws()
    {
        DataWindow control;
        loadGuests(control);
        QColor text(Qt::black);
        control.setCellBackground([](int row, const QString &column) -> std::optional<QColor> {
            if (column != QLatin1String("xm"))
                return std::nullopt;
            return row == 2 ? QColor(255, 0, 0) : QColor(0, 255, 0);
        });
        control.setCellForeground([&text](int, const QString &column) -> std::optional<QColor> {
            return column == QLatin1String("xm") || column == QLatin1String("je") ? std::optional<QColor>(text) : std::nullopt;
        });
        control.resize(600, 200);
        QTableView *grid = control.grid();
        // An own background (xm), the grid's (je, rq).
        QList<int> columns;
        for (const char *name : {"xm", "je", "rq"})
            columns << control.store().columnNumber(QLatin1String(name)) - 1;
        QStyledItemDelegate plain;
        const auto expectDrawnAsByTheStyle = [&] {
            const QImage kept = grid->viewport()->grab().toImage();
            for (int column : columns)
                grid->setItemDelegateForColumn(column, &plain);
            const QImage drawn = grid->viewport()->grab().toImage();
            for (int column : columns)
                grid->setItemDelegateForColumn(column, nullptr);
            for (int column : columns) {
                for (int row = 0; row < grid->model()->rowCount(); ++row) {
                    const QRect rect = grid->visualRect(grid->model()->index(row, column));
                    QVERIFY(!rect.isEmpty());
                    QCOMPARE(kept.copy(rect), drawn.copy(rect));
                }
            }
        };
        expectDrawnAsByTheStyle();
        expectDrawnAsByTheStyle();  // from the looks kept
        // Row 3's text on row 2's background, and another text colour for every cell.
        control.store().setItem(2, QStringLiteral("xm"), QStringLiteral("李四"));
        control.store().setItem(2, QStringLiteral("je"), QVariant::fromValue(Money::fromCents(1234)));
        text = QColor(0, 0, 255);
        expectDrawnAsByTheStyle();
        // The grid's background changed.
        QPalette palette = grid->viewport()->palette();
        palette.setColor(QPalette::Base, QColor(250, 250, 200));
        grid->viewport()->setPalette(palette);
        expectDrawnAsByTheStyle();
    }

    // A store of the grid's own layout, shown in the grid already built: its headings and widths
    // as its layout has them, over a column the operator widened too, and its rows' totals.
    void storeOfTheSameLayoutShowsItsColumns_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("same layout") << "";
        QTest::newRow("new heading") << "heading";
        QTest::newRow("new width") << "width";
        QTest::newRow("a column hidden") << "hidden";
        QTest::newRow("a column the operator widened") << "widened";
    }
    void storeOfTheSameLayoutShowsItsColumns()
    {
        QFETCH(QString, change);
        const Computed total = amountTotal();
        Definition layout = guestList().computed(total);
        layout.columns()[5].isVisible = true;
        layout.columns()[3].width(120);  // the dates whole, so that the layout's widths hold
        DataWindow control;
        control.setDataObject(layout);
        fill(control.store(), {{"101", "张三", "1000", "2009-06-20 08:00", 1}, {"104", "赵六", "1", "2009-06-20 09:00", 1},
                               {"105", "钱七", "2", "2009-06-20 10:00", 1}});
        QTableView *grid = control.grid();
        control.setRow(3);

        Definition next = layout;
        if (change == QLatin1String("heading"))
            next.columns()[2].heading(QStringLiteral("应收"));
        if (change == QLatin1String("width"))
            next.columns()[1].width(120);
        if (change == QLatin1String("hidden"))
            next.columns()[1].hidden();
        if (change == QLatin1String("widened"))
            grid->setColumnWidth(1, 200);
        auto store = std::make_shared<DataStore>(next);
        fill(*store, {{"102", "李四", "9.5", "2009-06-22 08:00", 3}, {"103", "王五", "30", "2009-06-21 08:00", 0}});
        control.setStore(store);

        QCOMPARE(control.grid(), grid);
        for (int c = 0; c < next.columns().size(); ++c) {
            const Column &column = next.columns().at(c);
            QCOMPARE(grid->isColumnHidden(c), !column.isVisible);
            if (column.isVisible)
                QCOMPARE(grid->columnWidth(c), column.widthPx);
            QCOMPARE(grid->model()->headerData(c, Qt::Horizontal).toString(), column.headingText);
        }
        QCOMPARE(grid->model()->rowCount(), 2);
        QCOMPARE(grid->model()->index(1, 1).data().toString(), QStringLiteral("王五"));
        // The new rows start at their first, in the grid as in the control.
        QCOMPARE(control.getRow(), 1);
        QCOMPARE(grid->currentIndex().row(), 0);
        QCOMPARE(control.summaryText(QStringLiteral("total")), QStringLiteral("39.50"));
    }

    // The summary band's fields under their columns, on a line below the rows, for the rows the
    // store shows: after a filter, an insert or a change too. A grid without one has no line.
    void summaryLineFollowsTheRowsShown()
    {
        DataWindow plain;
        loadGuests(plain);
        QVERIFY(!plain.findChild<QWidget *>(QStringLiteral("summary")));
        QCOMPARE(plain.summaryText(QStringLiteral("total")), QString());

        DataWindow control;
        const Computed total = amountTotal();
        Computed hidden = total;
        hidden.name = QStringLiteral("hidden");
        hidden.visible = false;
        control.setDataObject(guestList().computed(total).computed(hidden));
        fill(control.store(), {{"101", "张三", "1000", "2009-06-20 08:00", 1},
                               {"102", "李四", "9.5", "2009-06-22 08:00", 3},
                               {"103", "王五", "30.25", "2009-06-21 08:00", 0}});
        QVERIFY(control.findChild<QWidget *>(QStringLiteral("summary")));
        QCOMPARE(control.summaryText(QStringLiteral("total")), QStringLiteral("1,039.75"));
        QCOMPARE(control.summaryText(QStringLiteral("hidden")), QString());
        control.store().setFilter(where(QStringLiteral("xm"), Op::Ne, QStringLiteral("张三")));
        control.store().filter();
        QCOMPARE(control.summaryText(QStringLiteral("total")), QStringLiteral("39.75"));
        control.store().setItem(1, QStringLiteral("je"), QStringLiteral("10"));
        QCOMPARE(control.summaryText(QStringLiteral("total")), QStringLiteral("40.25"));
    }

    // A column shows its heading, its dates, amounts and short texts (an operator's name) and
    // its total whole, growing from the layout's width where they need more; a long note keeps
    // the layout's width, and a wide column is not narrowed.
    void columnsGrowToShowWhatTheyHold_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("grows");
        QTest::newRow("date and time") << "rq" << "2026-12-27 23:59:58" << true;
        QTest::newRow("amount") << "je" << "-123456789.45" << true;
        QTest::newRow("operator") << "fjh" << "系统管理员" << true;
        QTest::newRow("long note") << "xm" << "加床一张，早餐两份，晚到" << false;
        QTest::newRow("fits already") << "xm" << "王五" << false;
    }
    void columnsGrowToShowWhatTheyHold()
    {
        QFETCH(QString, column);
        QFETCH(QString, value);
        QFETCH(bool, grows);
        const Computed total = amountTotal();
        Definition layout = narrowed(guestList().computed(total));
        layout.columns()[1].width(80);
        DataWindow control;
        control.setDataObject(layout);
        control.resize(800, 300);
        control.show();
        fill(control.store(), {{"101", "张三", "1", "2009-06-20 08:00", 1}});
        QCoreApplication::processEvents();
        QTableView *grid = control.grid();
        const int index = control.store().columnNumber(column) - 1;
        const int before = grid->columnWidth(index);
        // Each heading shows whole from the start.
        for (int c = 0; c < layout.columns().size(); ++c) {
            if (!grid->isColumnHidden(c))
                QVERIFY2(grid->columnWidth(c) > grid->horizontalHeader()->fontMetrics().horizontalAdvance(layout.columns().at(c).headingText),
                         qPrintable(layout.columns().at(c).headingText));
        }
        QVERIFY(control.store().setItem(1, column, value));
        QCoreApplication::processEvents();
        const QString shown = cell(control, 1, column).data().toString();
        const int needed = grid->fontMetrics().horizontalAdvance(shown);
        if (grows) {
            QVERIFY2(grid->columnWidth(index) > needed, qPrintable(QStringLiteral("%1 < %2").arg(grid->columnWidth(index)).arg(needed)));
            QVERIFY2(drawnWhole(*grid, cell(control, 1, column)), qPrintable(shown));
        } else {
            QCOMPARE(grid->columnWidth(index), before);
        }
        // The total of the amounts shows whole under its column.
        const QString totalText = control.summaryText(QStringLiteral("total"));
        QVERIFY(grid->columnWidth(2) > grid->fontMetrics().horizontalAdvance(totalText));
    }

    // A long list is measured as it is shown: an amount far below the first screens (past any
    // fixed count of rows) shows whole once the grid is scrolled to it, and a column keeps the
    // width it grew to when scrolled back.
    void rowsScrolledToShowWhatTheyHold()
    {
        DataWindow control;
        constexpr int kFarRow = 1400;
        showAmounts(control, 1500, kFarRow);
        QTableView *grid = control.grid();
        const int index = control.store().columnNumber(QStringLiteral("je")) - 1;
        const int shortAmounts = grid->columnWidth(index);
        control.scrollToRow(kFarRow);
        QCoreApplication::processEvents();
        QVERIFY2(grid->columnWidth(index) > shortAmounts, "the far amount widened its column");
        QVERIFY(drawnWhole(*grid, cell(control, kFarRow, QStringLiteral("je"))));
        const int grown = grid->columnWidth(index);
        control.scrollToRow(1);
        QCoreApplication::processEvents();
        QCOMPARE(grid->columnWidth(index), grown);
    }

    // Rows removed above a long amount bring it up into the first screen: it shows whole there.
    void rowsMovingUpShowWhatTheyHold()
    {
        DataWindow control;
        constexpr int kRows = 100;
        showAmounts(control, kRows, kRows);
        for (int removed = 0; removed < kRows - 2; ++removed)
            QVERIFY(control.store().deleteRow(1));
        QCoreApplication::processEvents();
        QVERIFY(drawnWhole(*control.grid(), cell(control, 2, QStringLiteral("je"))));
    }

    // A grid laid out without a horizontal scroll bar gets one where its columns grow past its
    // view: what they hold can be scrolled to.
    void grownColumnsScrollInAGridLaidOutWithoutAScrollBar()
    {
        const Definition layout = narrowed(guestList());
        DataWindow control;
        control.setDataObject(layout);
        control.resize(160, 200);
        QTableView *grid = control.grid();
        grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        control.show();
        fill(control.store(), {{"101", "张三", "1", "2009-06-20 08:00", 1}});
        QCoreApplication::processEvents();
        QVERIFY(grid->horizontalHeader()->length() > grid->viewport()->width());
        QVERIFY(grid->horizontalScrollBar()->isVisible());
    }

    // Shown, the header band writes the layout's header texts above the headings: the stacked
    // ones one under the other from the left, a placed one at its place, moving with the
    // sideways scroll, a computed one as the rows make it. Not shown, it writes nothing.
    void headerBandAboveTheHeadings()
    {
        Text title;
        title.name = QStringLiteral("t_1");
        title.text = QStringLiteral("客人列表");
        title.font = QFont(QStringLiteral("Arial"), 14, QFont::Bold);
        Text count;
        count.name = QStringLiteral("t_2");
        count.dynamicText = [](const Scope &scope) -> QVariant { return QStringLiteral("人数:%1").arg(scope.lastRow); };
        Text placed;
        placed.name = QStringLiteral("t_3");
        placed.text = QStringLiteral("备注");
        placed.rect = QRectF(200, 4, 80, 24);
        const Definition layout = narrowed(guestList()).text(title).text(count).text(placed);

        DataWindow off;
        off.setDataObject(layout);
        QVERIFY(off.headerObjects().isEmpty());

        DataWindow control;
        control.setDataObject(layout);
        control.setHeaderBandShown(true);
        control.resize(160, 300);
        control.show();
        fill(control.store(), {{"101", "张三", "1", "2009-06-20 08:00", 1}, {"102", "李四", "2", "2009-06-21 08:00", 0}});
        QCoreApplication::processEvents();
        QTableView *grid = control.grid();
        const int headings = grid->mapTo(&control, QPoint(0, 0)).y();
        const auto shown = [&control] {
            QStringList texts;
            for (const BandObject &o : control.headerObjects())
                texts << o.name + QLatin1Char(' ') + o.text;
            return texts;
        };
        QCOMPARE(shown(), (QStringList{QStringLiteral("t_1 客人列表"), QStringLiteral("t_2 人数:2"), QStringLiteral("t_3 备注")}));
        const QList<BandObject> before = control.headerObjects();
        QVERIFY(before.at(0).rect.bottom() <= before.at(1).rect.top());
        QCOMPARE(before.at(0).rect.left(), before.at(1).rect.left());
        for (const BandObject &o : before) {
            QVERIFY2(o.rect.top() >= 0 && o.rect.bottom() <= headings, qPrintable(o.name));
            QVERIFY2(QFontMetrics(o.font.resolve(grid->font())).height() <= o.rect.height(), qPrintable(o.name));
        }
        QCOMPARE(before.at(2).rect.size(), QSizeF(80, 24));

        grid->horizontalScrollBar()->setValue(50);
        QCoreApplication::processEvents();
        const QList<BandObject> after = control.headerObjects();
        const int scrolled = grid->horizontalHeader()->offset();
        QVERIFY(scrolled > 0);
        QCOMPARE(after.at(2).rect.left(), before.at(2).rect.left() - scrolled);
        QCOMPARE(after.at(0).rect.left(), before.at(0).rect.left());

        fill(control.store(), {{"103", "王五", "3", "2009-06-22 08:00", 0}});
        QCOMPARE(shown().at(1), QStringLiteral("t_2 人数:3"));
    }

    // Headings and texts measured once are measured again in a larger font: the same rows
    // read again grow their columns to it.
    void columnsFitAgainInALargerFont()
    {
        const Definition layout = narrowed(guestList());
        DataWindow control;
        control.setDataObject(layout);
        control.resize(800, 300);
        control.show();
        const auto readAgain = [&] {
            control.store().reset();
            fill(control.store(), {{"101", "张三", "1", "2009-06-20 08:00", 1}});
            QCoreApplication::processEvents();
        };
        readAgain();
        QTableView *grid = control.grid();
        const int date = control.store().columnNumber(QStringLiteral("rq")) - 1;
        const int room = control.store().columnNumber(QStringLiteral("fjh")) - 1;
        const int dateBefore = grid->columnWidth(date);
        QFont larger = grid->font();
        larger.setPointSizeF(larger.pointSizeF() * 2);
        grid->setFont(larger);
        grid->horizontalHeader()->setFont(larger);
        readAgain();
        const QString shown = cell(control, 1, QStringLiteral("rq")).data().toString();
        QVERIFY(grid->columnWidth(date) > dateBefore);
        QVERIFY(grid->columnWidth(date) > QFontMetrics(larger).horizontalAdvance(shown));
        QVERIFY(grid->columnWidth(room) > QFontMetrics(larger).horizontalAdvance(layout.columns().at(room).headingText));
    }

    void editsGoThroughTheItemCheck()
    {
        DataWindow control;
        loadGuests(control);
        QSignalSpy changed(&control, &DataWindow::itemChanged);
        QStringList checked;
        control.setItemCheck([&](int row, const QString &column, const QVariant &value) {
            checked << QStringLiteral("%1:%2:%3").arg(row).arg(column, value.toString());
            return value.toString() != QStringLiteral("拒绝");
        });
        QAbstractItemModel *model = control.grid()->model();
        QVERIFY(model->setData(cell(control, 2, QStringLiteral("sm")), QStringLiteral("加床"), Qt::EditRole));
        QCOMPARE(control.store().itemString(2, QStringLiteral("sm")), QStringLiteral("加床"));
        QVERIFY(!model->setData(cell(control, 2, QStringLiteral("sm")), QStringLiteral("拒绝"), Qt::EditRole));
        QCOMPARE(control.store().itemString(2, QStringLiteral("sm")), QStringLiteral("加床"));
        QCOMPARE(checked, (QStringList{QStringLiteral("2:sm:加床"), QStringLiteral("2:sm:拒绝")}));
        QCOMPARE(changed.size(), 1);

        // The check box column stores its on and off values.
        QVERIFY(model->flags(cell(control, 1, QStringLiteral("ys"))) & Qt::ItemIsUserCheckable);
        QVERIFY(model->setData(cell(control, 1, QStringLiteral("ys")), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(control.store().itemString(1, QStringLiteral("ys")), QStringLiteral("1"));

        // Not editable: a column without edit, or the whole control read-only.
        QVERIFY(!(model->flags(cell(control, 1, QStringLiteral("xm"))) & Qt::ItemIsEditable));
        control.setReadOnly(true);
        QVERIFY(!(model->flags(cell(control, 1, QStringLiteral("sm"))) & Qt::ItemIsEditable));
    }

    void typedTextMustFitTheColumn()
    {
        DataWindow control;
        control.setDataObject(Definition(QStringLiteral("d_money"))
                                  .column(Column(QStringLiteral("je"), Type::Decimal).editable()));
        control.store().insertRow();
        MessageRecorder recorder;
        QAbstractItemModel *model = control.grid()->model();
        QVERIFY(model->setData(model->index(0, 0), QStringLiteral("12.5"), Qt::EditRole));
        QCOMPARE(control.store().itemMoney(1, QStringLiteral("je")), Money::fromCents(1250));
        QVERIFY(!model->setData(model->index(0, 0), QStringLiteral("十二"), Qt::EditRole));
        QCOMPARE(control.store().itemMoney(1, QStringLiteral("je")), Money::fromCents(1250));
        QCOMPARE(recorder.count(), 1);
        // An amount is refused beyond what its column holds, saying so; the most it holds is taken.
        QVERIFY(!model->setData(model->index(0, 0), QStringLiteral("10000000000"), Qt::EditRole));
        QCOMPARE(control.store().itemMoney(1, QStringLiteral("je")), Money::fromCents(1250));
        QCOMPARE(recorder.count(), 2);
        QCOMPARE(recorder.last().text, Money::beyondColumnText());
        QVERIFY(!model->setData(model->index(0, 0), QStringLiteral("-10000000000"), Qt::EditRole));
        QCOMPARE(recorder.last().text, Money::beyondColumnText());
        QVERIFY(model->setData(model->index(0, 0), QStringLiteral("9,999,999,999.99"), Qt::EditRole));
        QCOMPARE(control.store().itemMoney(1, QStringLiteral("je")), Money::fromCents(Money::kColumnMaxCents));
        QCOMPARE(recorder.count(), 3);
    }

    // An open editor's text is taken on acceptText(), as the windows do before saving.
    void acceptTextTakesTheOpenEditor()
    {
        DataWindow control;
        loadGuests(control);
        control.show();
        const QModelIndex index = cell(control, 1, QStringLiteral("sm"));
        control.grid()->setCurrentIndex(index);
        control.grid()->edit(index);
        auto *editor = control.grid()->findChild<QLineEdit *>();
        QVERIFY(editor);
        editor->setText(QStringLiteral("晚到"));
        QVERIFY(control.acceptText());
        QCOMPARE(control.store().itemString(1, QStringLiteral("sm")), QStringLiteral("晚到"));
        // The byte limit of the column (4 GBK bytes) holds in the editor.
        control.grid()->edit(index);
        editor = control.grid()->findChild<QLineEdit *>();
        QVERIFY(editor);
        editor->clear();
        typeText(editor, QStringLiteral("三个字"));
        QCOMPARE(editor->text(), QStringLiteral("三个"));
    }

    void currentRowSelectionAndSignals()
    {
        DataWindow control;
        loadGuests(control);
        control.show();
        QCOMPARE(control.getRow(), 1);
        QSignalSpy focus(&control, &DataWindow::rowFocusChanged);
        QVERIFY(control.setRow(3));
        QCOMPARE(control.getRow(), 3);
        QCOMPARE(focus.size(), 1);
        QVERIFY(!control.setRow(4));
        control.scrollToRow(9999999);
        QCOMPARE(control.getRow(), 3);
        control.scrollToRow(0);
        QCOMPARE(control.getRow(), 1);

        control.selectRow(2, true);
        QVERIFY(control.isSelected(2));
        control.selectRow(0, false);
        QVERIFY(!control.isSelected(2));

        QSignalSpy clicked(&control, &DataWindow::clicked);
        const QRect rect = control.grid()->visualRect(cell(control, 2, QStringLiteral("xm")));
        QTest::mouseClick(control.grid()->viewport(), Qt::LeftButton, {}, rect.center());
        QCOMPARE(clicked.size(), 1);
        QCOMPARE(clicked.first().at(0).toInt(), 2);
        QCOMPARE(clicked.first().at(1).toString(), QStringLiteral("xm"));
        QCOMPARE(control.getRow(), 2);
    }

    // Tab and Shift+Tab stop only on the cells that take input, row by row, and leave the grid
    // past the last one (before the first); a grid without such cells lets Tab through at once.
    void tabStopsOnlyOnCellsThatTakeInput_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("column");
        QTest::addColumn<bool>("back");
        QTest::addColumn<int>("rowAfter");  // 0: the focus left the grid
        QTest::addColumn<QString>("columnAfter");  // or the field it went to
        QTest::newRow("on to the next row") << false << 1 << "sm" << false << 2 << "ys";
        QTest::newRow("back to the row before") << false << 2 << "ys" << true << 1 << "sm";
        QTest::newRow("from a shown only cell") << false << 2 << "xm" << false << 2 << "ys";
        QTest::newRow("back along the row") << false << 3 << "sm" << true << 3 << "ys";
        QTest::newRow("out after the last one") << false << 3 << "sm" << false << 0 << "after";
        QTest::newRow("out before the first one") << false << 1 << "ys" << true << 0 << "before";
        QTest::newRow("read-only grid") << true << 1 << "xm" << false << 0 << "after";
    }
    void tabStopsOnlyOnCellsThatTakeInput()
    {
        QFETCH(bool, readOnly);
        QFETCH(int, row);
        QFETCH(QString, column);
        QFETCH(bool, back);
        QFETCH(int, rowAfter);
        QFETCH(QString, columnAfter);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *before = new QLineEdit;
        before->setObjectName(QStringLiteral("before"));
        auto *control = new DataWindow;
        auto *after = new QLineEdit;
        after->setObjectName(QStringLiteral("after"));
        for (QWidget *w : {static_cast<QWidget *>(before), static_cast<QWidget *>(control), static_cast<QWidget *>(after)})
            layout->addWidget(w);
        loadGuests(*control);
        control->setReadOnly(readOnly);
        QWidget::setTabOrder(before, control->grid());
        QWidget::setTabOrder(control->grid(), after);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY(control->setRow(row));
        QVERIFY(control->setColumn(column));
        control->grid()->setFocus();
        QVERIFY(control->grid()->hasFocus());

        QTest::keyClick(control->grid(), back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
        if (rowAfter == 0) {
            QVERIFY(QApplication::focusWidget());
            QCOMPARE(QApplication::focusWidget()->objectName(), columnAfter);
        } else {
            QVERIFY(control->grid()->hasFocus());
            QCOMPARE(control->getRow(), rowAfter);
            QCOMPARE(control->getColumnName(), columnAfter);
        }
    }

    // A grouped layout's grid shows each group's header and trailer lines around its rows, as
    // far as the layout has them; the rows stay the store's.
    void groupLinesShowAroundTheirRows_data()
    {
        QTest::addColumn<bool>("header");
        QTest::addColumn<bool>("trailer");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("header and trailer") << true << true
                                            << QStringList{"状态0", "101|张三", "102|李四", "109.50", "状态1", "103|王五", "30.00"};
        QTest::newRow("trailer only") << false << true << QStringList{"101|张三", "102|李四", "109.50", "103|王五", "30.00"};
        QTest::newRow("header only") << true << false << QStringList{"状态0", "101|张三", "102|李四", "状态1", "103|王五"};
        QTest::newRow("neither") << false << false << QStringList{"101|张三", "102|李四", "103|王五"};
    }
    void groupLinesShowAroundTheirRows()
    {
        QFETCH(bool, header);
        QFETCH(bool, trailer);
        QFETCH(QStringList, lines);
        DataWindow control;
        loadGroupedGuests(control, header, trailer);
        control.resize(600, 300);
        control.show();
        QVERIFY(QTest::qWaitForWindowExposed(&control));
        QCOMPARE(gridLines(control, {QStringLiteral("fjh"), QStringLiteral("xm")}), lines);
        QCOMPARE(control.rowCount(), 3);
        QCOMPARE(control.store().rowCount(), 3);
        // A group's line takes the width of the grid; its subtotal is drawn under the amounts.
        QTableView *grid = control.grid();
        const int je = control.store().columnNumber(QStringLiteral("je")) - 1;
        for (int line = 0; line < control.lineCount(); ++line) {
            if (control.rowOfLine(line) > 0)
                continue;
            QCOMPARE(grid->columnSpan(line, 0), grid->model()->columnCount());
            for (const BandObject &object : control.lineObjects(line)) {
                const QRect room = object.rect.toRect();
                if (object.name == QStringLiteral("subtotal"))
                    QVERIFY(QRect(grid->columnViewportPosition(je), grid->rowViewportPosition(line), grid->columnWidth(je),
                                  grid->rowHeight(line)).contains(room));
                QVERIFY2(inked(*grid, room), qPrintable(object.text));
            }
        }
    }

    // The groups' lines only show: clicks and keys reach the rows; a changed amount shows in its
    // group's total, a changed group moves its row into the other group.
    void groupLinesAreNoRows()
    {
        DataWindow control;
        loadGroupedGuests(control);
        control.resize(600, 300);
        control.show();
        QVERIFY(QTest::qWaitForWindowActive(&control));
        QTableView *grid = control.grid();
        const QStringList columns{QStringLiteral("fjh")};

        QSignalSpy clicked(&control, &DataWindow::clicked);
        QSignalSpy doubleClicked(&control, &DataWindow::doubleClicked);
        QVERIFY(control.setRow(2));
        const QPoint trailer(20, grid->rowViewportPosition(3) + grid->rowHeight(3) / 2);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, trailer);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, trailer);
        QCOMPARE(clicked.size(), 1);
        QCOMPARE(clicked.first().at(0).toInt(), 0);
        QCOMPARE(clicked.first().at(1).toString(), QString());
        QCOMPARE(doubleClicked.first().at(0).toInt(), 0);
        QCOMPARE(control.getRow(), 2);
        QVERIFY(!grid->isPersistentEditorOpen(grid->model()->index(3, 0)));

        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(control.getRow(), 3);
        QTest::keyClick(grid, Qt::Key_Up);
        QCOMPARE(control.getRow(), 2);
        QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(control.getRow(), 1);
        QTest::keyClick(grid, Qt::Key_Up);
        QCOMPARE(control.getRow(), 1);
        QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(control.getRow(), 3);
        control.selectRow(3, true);
        QVERIFY(control.isSelected(3));

        // An amount typed in its cell.
        QVERIFY(control.setColumn(QStringLiteral("je")));
        QTest::keyClick(grid, Qt::Key_4);  // opens the cell's editor with it
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_5);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(control.store().itemMoney(3, QStringLiteral("je")), Money::fromYuan(45));
        QCOMPARE(gridLines(control, columns), (QStringList{"状态0", "101", "102", "109.50", "状态1", "103", "45.00"}));
        // The state changed by code: one group.
        control.store().setItem(3, QStringLiteral("lk"), 0);
        QCoreApplication::processEvents();
        QCOMPARE(gridLines(control, columns), (QStringList{"状态0", "101", "102", "103", "154.50"}));
        QCOMPARE(control.getRow(), 3);
        QVERIFY(control.isSelected(3));

        // A total wider than the amounts above it widens their column, as they do.
        for (int row = 1; row <= 3; ++row)
            control.store().setItem(row, QStringLiteral("je"), QStringLiteral("99999999.99"));
        QCoreApplication::processEvents();
        const QList<BandObject> total = control.lineObjects(control.lineCount() - 1);
        QCOMPARE(total.size(), 1);
        QCOMPARE(total.first().text, QStringLiteral("299,999,999.97"));
        QVERIFY(grid->fontMetrics().horizontalAdvance(total.first().text) <= total.first().rect.width());
    }

    void headerClickSortsAndToggles()
    {
        DataWindow control;
        loadGuests(control);
        control.setHeaderSort(true);
        QSignalSpy header(&control, &DataWindow::headerClicked);
        const int section = control.store().columnNumber(QStringLiteral("fjh")) - 1;
        emit control.grid()->horizontalHeader()->sectionClicked(section);
        QCOMPARE(columnValues(control.store(), QStringLiteral("fjh")), (QStringList{"101", "102", "103"}));
        emit control.grid()->horizontalHeader()->sectionClicked(section);
        QCOMPARE(columnValues(control.store(), QStringLiteral("fjh")), (QStringList{"103", "102", "101"}));
        QCOMPARE(header.size(), 2);
    }

    void formShowsAndEditsTheCurrentRow()
    {
        DataWindow control;
        control.setDataObject(guestList().freeform()
                                  .column(Column(QStringLiteral("sm")).heading(QStringLiteral("说明")).editable()));
        fill(control.store(), {{"101", "张三", "1", "2009-06-20 08:00", 0}, {"102", "李四", "2", "2009-06-21 08:00", 1}});
        control.show();
        QVERIFY(control.form());
        auto *name = control.form()->findChild<QLineEdit *>(QStringLiteral("xm"));
        auto *note = control.form()->findChild<QLineEdit *>(QStringLiteral("sm"));
        QVERIFY(name && note);
        QCOMPARE(name->text(), QStringLiteral("张三"));
        QVERIFY(!name->isEnabled());
        control.setRow(2);
        QCOMPARE(name->text(), QStringLiteral("李四"));
        note->setFocus();
        typeText(note, QStringLiteral("续住"));
        QVERIFY(control.acceptText());
        QCOMPARE(control.store().itemString(2, QStringLiteral("sm")), QStringLiteral("续住"));
    }

    // A control and a page view over each of two stores sharing rows: a retrieve and every
    // later change through either store shows in all four; the pages follow once per burst.
    void sharedRowsShowInEveryView()
    {
        TestDatabase database;
        REQUIRE_DATABASE(database);
        RecordingPrinter printer;
        DataWindow caller;
        caller.setDataObject(Definition(QStringLiteral("d_options"))
                                 .column(Column(QStringLiteral("编号"), Type::Long).heading(QStringLiteral("编号")))
                                 .select(QStringLiteral("SELECT 编号 FROM 系统设置表 ORDER BY 编号")));
        const std::shared_ptr<DataStore> copy = DataStore::sharingRowsOf(caller.store());
        DataWindow copyControl;
        copyControl.setStore(copy);
        ReportView callerPages;
        callerPages.setStore(caller.sharedStore());
        ReportView copyPages;
        copyPages.setStore(copy);
        QueuedCalls callerRelayouts(&callerPages);
        QueuedCalls copyRelayouts(&copyPages);
        const QString number = QStringLiteral("编号");

        QCOMPARE(caller.retrieve(), 10);
        QCOMPARE(rowsShown(copyControl), 10);
        QCOMPARE(copyControl.getRow(), 1);
        QVERIFY(copy->setItem(1, number, 77));
        QCOMPARE(cell(caller, 1, number).data().toString(), QStringLiteral("77"));
        copy->setSort(QStringList{number + QStringLiteral(" D")});
        copy->sort();
        QCOMPARE(cell(caller, 1, number).data().toString(), QStringLiteral("77"));
        caller.store().setFilter(where(number, Op::Le, 5));
        caller.store().filter();
        QCOMPARE(rowsShown(copyControl), 4);  // 5, 4, 3, 2: the first is 77 now
        QVERIFY(caller.store().deleteRow(1));
        QCOMPARE(cell(copyControl, 1, number).data().toString(), QStringLiteral("4"));

        // A burst of rows through the copy: both views paginate again after it, once.
        settle(callerRelayouts, copyRelayouts);
        callerRelayouts.count = copyRelayouts.count = 0;
        for (int i = 0; i < 200; ++i)
            copy->setItem(copy->insertRow(), number, 1000 + i);
        QCOMPARE(rowsShown(caller), 203);
        QCOMPARE(callerPages.pageCount(), 1);  // not yet: the view waits for the burst to end
        QCoreApplication::processEvents();
        QCOMPARE(callerRelayouts.count, 1);
        QCOMPARE(copyRelayouts.count, 1);
        QVERIFY(freshPageCount(copy) > 1);
        QCOMPARE(callerPages.pageCount(), freshPageCount(copy));
        QCOMPARE(copyPages.pageCount(), freshPageCount(copy));

        // Emptied through the caller and filled again through the copy: a current row again.
        callerPages.setRow(150);
        caller.store().reset();
        QCoreApplication::processEvents();
        QCOMPARE(rowsShown(copyControl), 0);
        QCOMPARE(callerPages.getRow(), 0);
        QCOMPARE(copy->retrieve(database.sqlca()), 5);  // the filter still holds
        QCoreApplication::processEvents();
        QCOMPARE(rowsShown(caller), 5);
        QCOMPARE(caller.getRow(), 1);
        QCOMPARE(callerPages.getRow(), 1);
        QCOMPARE(copyPages.getRow(), 1);
        QCOMPARE(callerPages.pageCount(), 1);
    }

    void retrieveFailureIsShown()
    {
        TestDatabase database;
        REQUIRE_DATABASE(database);
        DataWindow control;
        control.setDataObject(Definition(QStringLiteral("d_bad")).select(QStringLiteral("SELECT nothing FROM 客房信息表")));
        MessageRecorder recorder;
        QSignalSpy ended(&control, &DataWindow::retrieveEnd);
        QCOMPARE(control.retrieve(), -1);
        QCOMPARE(recorder.count(), 1);
        QCOMPARE(recorder.last().title, QStringLiteral("错误"));
        QCOMPARE(ended.size(), 0);
        control.setDataObject(Definition(QStringLiteral("d_ok")).select(QStringLiteral("SELECT 编号 FROM 系统设置表 ORDER BY 编号")));
        QCOMPARE(control.retrieve(), 10);
        QCOMPARE(ended.size(), 1);
        QCOMPARE(control.getRow(), 1);
    }
};

QTEST_MAIN(DataWindowControlTest)
#include "tst_dw_control.moc"
