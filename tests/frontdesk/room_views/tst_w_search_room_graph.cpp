/*
 * Opens the room chart window over a small stay history and checks which rows it read, how it
 * labelled them and how it draws them. Fixture seeds the history, and its ResponseScript stands in
 * for the operator in the type chooser that cb_1 opens, either by returning a value or by running
 * a callback on the chooser. The two lists pick the category and the series field and cause a new
 * read, while the chooser's answer only changes the drawing. To tell the two apart, some tests add
 * a row while the window is open and look whether it turns up.
 */
#include "app/all_windows.h"
#include "frontdesk/room_views/names.h"
#include "frontdesk/room_views/room_graph_chart.h"
#include "frontdesk/room_views/w_search_room_graph.h"
#include "message_recorder.h"
#include "platform/globals.h"
#include "platform/units.h"
#include "response_script.h"
#include "test_database.h"
#include "test_environment.h"
#include "uikit/u_graph_gallery.h"
#include "window_driver.h"

#include <QAbstractBarSeries>
#include <QApplication>
#include <QChart>
#include <QComboBox>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPieSeries>
#include <QPointer>
#include <QTest>

// The room charts as the operator meets them: the default chart on opening, the category and
// series lists that never show one field twice, the chart type chooser and its refusals, and
// "默认类型" after changes.
using driver::child;
using room_graph::Field;

namespace {

const QString kGraph = QString::fromLatin1(names::w_search_room_graph);
const QString kChooser = QString::fromLatin1(names::w_search_room_graph_type);

struct Fixture {
    TestDatabase database;
    TemporarySettings settings;
    MessageRecorder messages;
    ResponseScript responses;

    Fixture()
    {
        resetGlobals();
        driver::closeWorkWindows();
        registerAllWindows();
        if (database.isReady()) {
            // Three settled rows and one unsettled. Room 103, 套房 and the 9 days exist only in the
            // unsettled row, so any of them in a chart would mean that unsettled stays were read.
            // The chain stops at the first insert that fails and leaves ready() false.
            m_ready = add(QStringLiteral("101"), QStringLiteral("标准间"), 2) && add(QStringLiteral("101"), QStringLiteral("豪华间"), 1)
                && add(QStringLiteral("102"), QStringLiteral("标准间"), 3) && add(QStringLiteral("103"), QStringLiteral("套房"), 9, 0);
        }
    }
    ~Fixture()
    {
        driver::closeWorkWindows();
        resetGlobals();
    }
    bool ready() const { return m_ready; }

    // Commits each row, so a window that is already open can find it on its next read. The days
    // are stored as given and not worked out from the dates, which are the same for every row;
    // settled fills 已结账.
    bool add(const QString &room, const QString &type, int days, int settled = 1)
    {
        Transaction &t = database.sqlca();
        const bool ok = t.execute(QStringLiteral("INSERT INTO 客房历史表 (房间名称, 规格名称, 入住时间, 退房时间, 实住天数, 应付价格, "
                                                 "已结账) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                                  {room, type, at(QStringLiteral("2026-05-01 12:00:00")),
                                   at(QStringLiteral("2026-05-03 11:00:00")), days, QStringLiteral("100.0000"), settled});
        return ok && t.commit();
    }

    w_search_room_graph *open()
    {
        // qobject_cast gives null for no window as well as for a window of another class, so
        // QVERIFY(w) covers both.
        auto *w = qobject_cast<w_search_room_graph *>(windows::openByName(kGraph));
        driver::settle();
        return w;
    }

private:
    bool m_ready = false;
};

// A frame that takes work windows into its MDI area while it lives.
struct MdiFrame final : windows::SheetHost {
    QMainWindow frame;
    // Created without a parent; setCentralWidget hands it to the frame, which deletes it.
    QMdiArea *area = new QMdiArea;

    MdiFrame()
    {
        frame.setCentralWidget(area);
        frame.resize(1400, 900);
        frame.show();
        // Registered only once the frame has its size and is shown, so a window opened from here
        // on has a frame to measure itself by.
        windows::setSheetHost(this);
    }
    // The host is withdrawn before the members are destroyed, so no window can be handed to a
    // frame that is going away.
    ~MdiFrame() override { windows::setSheetHost(nullptr); }
    void addSheet(SheetWindow *sheet) override { area->addSubWindow(sheet); }
};

QStringList items(QComboBox *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->itemText(i);
    return texts;
}

QComboBox *categoryList(QWidget &w)
{
    return child<QComboBox>(w, QStringLiteral("ddlb_1"));
}

QComboBox *seriesList(QWidget &w)
{
    return child<QComboBox>(w, QStringLiteral("ddlb_2"));
}

// A left click on a cell of the chooser's gallery (row 0: outside the cells).
void clickCell(ResponseWindow &chooser, int row, int col)
{
    auto *picture = child<QLabel>(chooser, QStringLiteral("p_gallery"));
    // The cells are 287 units wide and 308 high and start at 25 and 30; taking off about half a
    // cell lands in the middle. Row 1, column 3 gives x = 25 + 861 - 143 = 743 and y = 30 + 308 -
    // 154 = 184 units, which are then turned into pixels. Row 0 uses a point near the corner,
    // before the first cell.
    const QPointF at = row == 0 ? QPointF(1, 1)
                                : QPointF(units::toPixelsX(25 + 287 * col - 143), units::toPixelsY(30 + 308 * row - 154));
    // Both events go straight to the label at the same point. The release reports no button as
    // still held, as a real one does.
    QMouseEvent press(QEvent::MouseButtonPress, at, picture->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(picture, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, picture->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(picture, &release);
}

// Verifies the default chart: type 9, "房间编号" over "房间规格", settled rows read.
void verifyDefaultChart(w_search_room_graph &w)
{
    // A failed comparison leaves only this function, so the calling test runs on, though it is
    // already marked as failed.
    QCOMPARE(w.graphType(), 9);
    QCOMPARE(categoryList(w)->currentText(), QStringLiteral("房间编号"));
    // 房间编号 is missing because the category list has taken it.
    QCOMPARE(items(seriesList(w)), (QStringList{"房间规格", "入住时间", "退房时间", "入住天数", "营业收入"}));
    QCOMPARE(seriesList(w)->currentText(), QStringLiteral("房间规格"));
    QCOMPARE(w.category(), Field::Room);
    QCOMPARE(w.series(), Field::RoomType);
    // Room 101 has two rows but makes one category; 103 is absent because its only row is not
    // settled.
    QCOMPARE(w.rows().categories, (QStringList{"101", "102"}));
    QCOMPARE(w.rows().series, (QStringList{"标准间", "豪华间"}));
    QCOMPARE(w.chart()->drawing(), room_graph::Drawing::Column);
    QCOMPARE(w.chart()->categoryAxisTitle(), QStringLiteral("房间编号"));
    QCOMPARE(w.chart()->legendTitle(), QStringLiteral("房间规格"));
}

} // namespace

// QTest::addColumn and QFETCH can carry a Field only as a known metatype. The macro specializes a
// Qt template and so has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Field)

class TestWSearchRoomGraph : public QObject {
    Q_OBJECT
private slots:
    void opensOnTheDefaultChart()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        QPointer<w_search_room_graph> w = f.open();
        QVERIFY(w);
        verifyDefaultChart(*w);
        // The category list offers every field; only the series list leaves one out.
        QCOMPARE(items(categoryList(*w)), room_graph::choiceTexts());
        QCOMPARE(w->chart()->title(), QStringLiteral("客房统计图表"));
        QCOMPARE(w->chart()->valueAxisTitle(), QStringLiteral("入住天数"));
        // One inner list for each series, with one value for each category. 标准间 has 2 days in 101
        // and 3 in 102; 豪华间 has 1 day in 101 and gets 0 for 102, where it has no stay.
        QCOMPARE(w->rows().days, (QVector<QVector<qint64>>{{2, 3}, {1, 0}}));
        QCOMPARE(f.messages.count(), 0);
        // "退出" is the cancel button.
        QTest::keyClick(w, Qt::Key_Escape);
        driver::settle();
        // The pointer is null only once the window is destroyed; a window that was merely hidden
        // would fail here.
        QVERIFY(!w);
    }

    // In the frame: as wide as the frame, 340 units lower, without title bar or border; the
    // chart fills the window below the lists.
    void sizedToTheFrame()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // Made before open(), so that the window goes into it, and after f, so that it is
        // destroyed first, together with its windows, while the database still exists.
        MdiFrame frame;
        w_search_room_graph *w = f.open();
        QVERIFY(w);
        // addSubWindow wraps the window in a QMdiSubWindow, which becomes its parent. The flags
        // and the outer size belong to that wrapper.
        auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
        QVERIFY(sub);
        QVERIFY(sub->windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(sub->size(), QSize(1400, 900 - units::toPixelsY(340)));
        // Equal sizes show that the wrapper spends no space on a title bar or border.
        QCOMPARE(w->size(), sub->size());
        const QRect chart = child(*w, QStringLiteral("dw_1"))->geometry();
        // QRect's right() is left + width - 1, so 1 is added to get the real edge; bottom() works
        // the same way.
        QCOMPARE(chart.right() + 1, w->width() - units::toPixelsX(40));
        QCOMPARE(chart.bottom() + 1, w->height() - units::toPixelsY(100));
        QVERIFY(chart.top() > child(*w, QStringLiteral("ddlb_1"))->geometry().bottom());
    }

    // No settled row: no categories and no series, the labels still from the lists.
    void emptyHistoryStillLabelsTheChart()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // The unsettled row of 103 stays, so the table itself is not empty and the window has to
        // leave that row out.
        QVERIFY(f.database.sqlca().execute(QStringLiteral("DELETE FROM 客房历史表 WHERE 已结账 = 1")));
        QVERIFY(f.database.sqlca().commit());
        w_search_room_graph *w = f.open();
        QVERIFY(w);
        QVERIFY(w->rows().categories.isEmpty());
        QVERIFY(w->rows().series.isEmpty());
        QCOMPARE(w->chart()->categoryAxisTitle(), QStringLiteral("房间编号"));
        QCOMPARE(w->chart()->legendTitle(), QStringLiteral("房间规格"));
        QCOMPARE(f.messages.count(), 0);
    }

    // A category change refills the series list without the category and reads the rows again.
    void categoryChangeKeepsTheFieldsApart_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QStringList>("seriesItems");
        QTest::addColumn<QString>("series");
        QTest::addColumn<Field>("categoryField");
        QTest::addColumn<Field>("seriesField");
        QTest::addColumn<QStringList>("categories");
        // The new category was the series until now, so the series has to give way and moves to
        // 房间编号, the first item of the refilled list.
        QTest::newRow("the series' own field") << "房间规格"
                                               << QStringList{"房间编号", "入住时间", "退房时间", "入住天数", "营业收入"}
                                               << "房间编号" << Field::RoomType << Field::Room
                                               << QStringList{"标准间", "豪华间"};
        // 房间规格 is still free and stays the series, although 房间编号 now heads the list. The days come
        // in ascending order, not in the order of the inserts (2, 1, 3).
        QTest::newRow("another field") << "入住天数"
                                       << QStringList{"房间编号", "房间规格", "入住时间", "退房时间", "营业收入"}
                                       << "房间规格" << Field::Days << Field::RoomType << QStringList{"1", "2", "3"};
    }
    void categoryChangeKeepsTheFieldsApart()
    {
        QFETCH(QString, category);
        QFETCH(QStringList, seriesItems);
        QFETCH(QString, series);
        QFETCH(Field, categoryField);
        QFETCH(Field, seriesField);
        QFETCH(QStringList, categories);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        w_search_room_graph *w = f.open();
        QVERIFY(w);
        QVERIFY(driver::choose(categoryList(*w), category));
        QCOMPARE(items(seriesList(*w)), seriesItems);
        QCOMPARE(seriesList(*w)->currentText(), series);
        QCOMPARE(w->category(), categoryField);
        QCOMPARE(w->series(), seriesField);
        QCOMPARE(w->rows().categories, categories);
        QCOMPARE(w->chart()->categoryAxisTitle(), category);
        QCOMPARE(w->chart()->legendTitle(), series);
    }

    // Every choice in either list reads the rows again; a new type only redraws what was read.
    void choicesReadAgainTypesDoNot()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        w_search_room_graph *w = f.open();
        QVERIFY(w);
        // Added while the window is open: room 104 shows up only after the rows are read again.
        QVERIFY(f.add(QStringLiteral("104"), QStringLiteral("标准间"), 4));

        // Set before the click, because the chooser opens and answers while the click is being
        // handled.
        f.responses.returns(kChooser, 2);
        QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
        QCOMPARE(f.responses.opened(), QStringList{kChooser});
        QCOMPARE(w->graphType(), 2);
        QCOMPARE(w->chart()->drawing(), room_graph::Drawing::Bar);
        QVERIFY(qobject_cast<QHorizontalBarSeries *>(w->chart()->drawn().value(0)));
        // Still without 104, so the new type redrew the rows already held.
        QCOMPARE(w->rows().categories, (QStringList{"101", "102"}));

        QVERIFY(driver::choose(seriesList(*w), QStringLiteral("入住天数")));
        QCOMPARE(w->series(), Field::Days);
        // The series choice read the table again and brought in room 104 with its 4 days; type 2
        // outlasts that read.
        QCOMPARE(w->rows().categories, (QStringList{"101", "102", "104"}));
        QCOMPARE(w->rows().series, (QStringList{"1", "2", "3", "4"}));
        QCOMPARE(w->chart()->legendTitle(), QStringLiteral("入住天数"));
        QCOMPARE(w->graphType(), 2);
    }

    // What the chooser hands back becomes the type: a code below 1 the default, none (Cancel or
    // its close box) leaves the type as it was.
    void chosenType_data()
    {
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<int>("type");
        QTest::newRow("pie") << QVariant(13) << 13;
        QTest::newRow("0, a name the chooser did not know") << QVariant(0) << 9;
        // An invalid QVariant sets no second answer, so the type stays at the 5 given by the first
        // click.
        QTest::newRow("cancelled") << QVariant() << 5;
    }
    void chosenType()
    {
        QFETCH(QVariant, answer);
        QFETCH(int, type);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        w_search_room_graph *w = f.open();
        QVERIFY(w);
        // Moves the type away from 9 first. Otherwise falling back to the default and leaving the
        // type alone would look the same.
        f.responses.returns(kChooser, 5);
        QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
        QCOMPARE(w->graphType(), 5);
        if (answer.isValid())
            f.responses.returns(kChooser, answer);
        QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
        QCOMPARE(f.responses.opened().size(), 2);
        QCOMPARE(w->graphType(), type);
        QCOMPARE(w->chart()->drawing(), room_graph::drawingOf(type));
    }

    void defaultTypeRestoresEverything()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        w_search_room_graph *w = f.open();
        QVERIFY(w);
        f.responses.returns(kChooser, 13);
        QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
        QVERIFY(qobject_cast<QPieSeries *>(w->chart()->drawn().value(0)));
        QVERIFY(driver::choose(categoryList(*w), QStringLiteral("退房时间")));
        QVERIFY(driver::choose(seriesList(*w), QStringLiteral("营业收入")));
        QCOMPARE(w->category(), Field::CheckOut);
        // Room 105 proves that cb_3 reads again and does not just reset the lists. It is also why
        // verifyDefaultChart, which expects only 101 and 102, cannot be used below.
        QVERIFY(f.add(QStringLiteral("105"), QStringLiteral("豪华间"), 1));

        QVERIFY(driver::click(*w, QStringLiteral("cb_3")));
        QCOMPARE(w->graphType(), 9);
        QCOMPARE(categoryList(*w)->currentText(), QStringLiteral("房间编号"));
        QCOMPARE(seriesList(*w)->currentText(), QStringLiteral("房间规格"));
        QCOMPARE(w->rows().categories, (QStringList{"101", "102", "105"}));
        QVERIFY(qobject_cast<QAbstractBarSeries *>(w->chart()->drawn().value(0)));
    }

    // The chooser through its gallery: a type cell confirmed closes it with that cell's code; no
    // cell, the empty cell or a click beside the cells say so and keep it open.
    void chooserAnswersWithTheCellsCode_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("code");
        // A cell's code does not follow from its position: row 1, column 3 is 7, while row 3,
        // column 5 is 6. Code 0 marks the cases in which the chooser must refuse.
        QTest::newRow("column, row 1") << 1 << 3 << 7;
        QTest::newRow("column as solids, row 3") << 3 << 4 << 9;
        QTest::newRow("3-D pie") << 2 << 5 << 17;
        QTest::newRow("stacked bar as solids") << 3 << 5 << 6;
        // A negative row skips the click, so OK is pressed with nothing chosen.
        QTest::newRow("no cell chosen") << -1 << -1 << 0;
        QTest::newRow("the empty cell") << 2 << 6 << 0;
        QTest::newRow("beside the cells") << 0 << 0 << 0;
    }
    void chooserAnswersWithTheCellsCode()
    {
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(int, code);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        w_search_room_graph *w = f.open();
        QVERIFY(w);
        bool stayedOpen = false;
        // Runs while the click on cb_1 below is still being handled. It writes to stayedOpen by
        // reference, and a failed QCOMPARE in it leaves only the callback.
        f.responses.on(kChooser, [&](ResponseWindow &chooser) {
            QCOMPARE(chooser.windowTitle(), QStringLiteral("选择图形类型"));
            if (row >= 0)
                clickCell(chooser, row, col);
            driver::click(chooser, QStringLiteral("cb_ok"));
            // Read between the two buttons, since cancelling asks for a close as well and would
            // hide whether OK was refused.
            stayedOpen = !chooser.closeRequested();
            if (stayedOpen)
                driver::click(chooser, QStringLiteral("cb_cancel"));
        });
        QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
        QCOMPARE(stayedOpen, code == 0);
        if (code == 0) {
            QCOMPARE(f.messages.count(), 1);
            QCOMPARE(f.messages.last().title, QStringLiteral("抱歉!"));
            QCOMPARE(f.messages.last().text, QStringLiteral("您选择了无效的类型！"));
            QCOMPARE(w->graphType(), 9);  // cancelled afterwards: the type stays
        } else {
            QCOMPARE(f.messages.count(), 0);
            QCOMPARE(w->graphType(), code);
        }
    }

    // Enter confirms the chosen cell, Esc cancels.
    void chooserKeys()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        w_search_room_graph *w = f.open();
        QVERIFY(w);
        f.responses.on(kChooser, [](ResponseWindow &chooser) {
            // Row 1, column 2 carries code 2, which the window must take over after Enter.
            clickCell(chooser, 1, 2);
            QTest::keyClick(&chooser, Qt::Key_Return);
            driver::settle();
        });
        QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
        QCOMPARE(w->graphType(), 2);

        f.responses.on(kChooser, [](ResponseWindow &chooser) {
            // A cell other than the confirmed one is chosen before Esc, and the type must still be
            // 2 afterwards.
            clickCell(chooser, 1, 1);
            QTest::keyClick(&chooser, Qt::Key_Escape);
            driver::settle();
            QVERIFY(chooser.closeRequested() || chooser.isClosed());
            // Having no value is not the same as returning 0: a 0 would send the window back to
            // type 9, as chosenType shows.
            QVERIFY(!chooser.hasReturnValue());
        });
        QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
        QCOMPARE(f.responses.opened().size(), 2);
        QCOMPARE(w->graphType(), 2);
        QCOMPARE(f.messages.count(), 0);
    }

    // A failed read says so as a failed retrieval does; the window stays and keeps its choices.
    void failedReadIsShown()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        w_search_room_graph *w = f.open();
        QVERIFY(w);
        // Dropped only after the window's first read has succeeded, so the failure belongs to the
        // read that the next choice starts.
        QVERIFY(f.database.sqlca().execute(QStringLiteral("DROP TABLE 客房历史表")));
        QVERIFY(f.database.sqlca().commit());
        QVERIFY(driver::choose(seriesList(*w), QStringLiteral("入住时间")));
        QCOMPARE(f.messages.count(), 1);
        QCOMPARE(f.messages.last().title, QStringLiteral("错误"));
        QVERIFY(f.messages.last().text.startsWith(QStringLiteral("检索数据出错!\n")));
        // The rows of the earlier read are cleared, so old figures do not stand under the newly
        // chosen series.
        QVERIFY(w->rows().categories.isEmpty());
        QCOMPARE(seriesList(*w)->currentText(), QStringLiteral("入住时间"));
        QCOMPARE(w->series(), Field::CheckIn);
    }
};

QTEST_MAIN(TestWSearchRoomGraph)
#include "tst_w_search_room_graph.moc"
