/*
 * Clicks headings and cells of a sortable DataWindow control and checks the sort column, the
 * direction, the header's mark, the row order and the background band under the current row. The
 * helpers turn column names and row numbers counted from 1 into points on the grid, so the tests
 * go through the same path as a user's mouse. Tests that click use a ShownList, because click
 * positions come from a control that is laid out and visible. Row order is read back as one string
 * of the one-letter names: "bca" as loaded, "abc" or "cba" once sorted. The band codes are tested
 * on a plain DataWindow, apart from any sorting.
 */
#include "uikit/f_dwcolor.h"
#include "uikit/uo_dwsort.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

using dw::Column;
using dw::Type;

namespace {

// The bands expected for code 7 (pink) and code 6 (light blue); bandColoursAreThePlatformValues
// ties both to their packed integers.
const QColor kPink(255, 227, 231);
const QColor kLightBlue(166, 202, 240);

// A guest list as the guest finder shows it.
void loadGuests(dw::DataWindow &control)
{
    // pay must be Long: it is the column that tells numeric order from text order. name must stay
    // first, since background() reads model column 0.
    control.setDataObject(dw::Definition(QStringLiteral("d_guests"))
                              .column(Column(QStringLiteral("name")).heading(QStringLiteral("姓名")))
                              .column(Column(QStringLiteral("sex")).heading(QStringLiteral("性别")))
                              .column(Column(QStringLiteral("pay"), Type::Long).heading(QStringLiteral("金额"))));
    // Loaded out of order on every column, so that a sort is visible. By pay the order is a (9), b
    // (30), c (100), the same as by name; compared as text it would be c, b, a.
    const struct {
        const char *name, *sex;
        int pay;
    } rows[] = {{"b", "m", 30}, {"c", "f", 100}, {"a", "m", 9}};
    for (const auto &r : rows) {
        // insertRow() returns the new row's number, which the setItem calls need to reach that
        // row.
        const int row = control.store().insertRow();
        control.store().setItem(row, QStringLiteral("name"), QString::fromLatin1(r.name));
        control.store().setItem(row, QStringLiteral("sex"), QString::fromLatin1(r.sex));
        control.store().setItem(row, QStringLiteral("pay"), r.pay);
    }
}

QString names(const dw::DataWindow &control)
{
    QString result;
    // Rows count from 1, so the last one is rowCount() itself.
    for (int row = 1; row <= control.rowCount(); ++row)
        result += control.store().itemString(row, QStringLiteral("name"));
    return result;
}

// A mouse click in the middle of the column's heading.
void clickHeading(dw::DataWindow &control, const QString &column)
{
    QHeaderView *header = control.grid()->horizontalHeader();
    // columnNumber() counts from 1 and header sections from 0: pay is column 3 and section 2.
    const int section = control.store().columnNumber(column) - 1;
    // The position is relative to the header's viewport and allows for scrolling. The middle keeps
    // the click off the section's edges, where a press can begin a resize instead.
    const QPoint point(header->sectionViewportPosition(section) + header->sectionSize(section) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, point);
}

void clickCell(dw::DataWindow &control, int row, const QString &column)
{
    QTableView *grid = control.grid();
    // The model counts both rows and columns from 0, hence the two subtractions. visualRect()
    // answers in viewport coordinates, so the click below has to go to the viewport and not to the
    // grid itself.
    const QRect rect = grid->visualRect(grid->model()->index(row - 1, control.store().columnNumber(column) - 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rect.center());
}

// Returns an invalid QVariant for a row without a band, which is why callers test isValid() for
// "no colour" and value<QColor>() for a certain one.
QVariant background(const dw::DataWindow &control, int row)
{
    return control.grid()->model()->index(row - 1, 0).data(Qt::BackgroundRole);
}

// "name A" when the header marks `name` ascending, "" when it marks nothing.
QString headerMark(const dw::DataWindow &control)
{
    const QHeaderView *header = control.grid()->horizontalHeader();
    // Both conditions are needed before the lookup below: a header can show no indicator at all,
    // or hold a negative section, which at() must never receive.
    if (!header->isSortIndicatorShown() || header->sortIndicatorSection() < 0)
        return {};
    return control.store().definition().columns().at(header->sortIndicatorSection()).name
           + (header->sortIndicatorOrder() == Qt::AscendingOrder ? QStringLiteral(" A") : QStringLiteral(" D"));
}

struct ShownList {
    uo_dwsort control;
    ShownList()
    {
        loadGuests(control);
        control.resize(400, 300);
        control.show();
    }
};

} // namespace

// Each test builds its own control, so no sort state or current row carries over from one test to
// the next.
class DwSortTest : public QObject {
    Q_OBJECT
private slots:
    // Each step clicks a heading; after it the state, the header mark and the row order are
    // as listed ("column:type:mark:names").
    void headingClicksSortAndToggle_data()
    {
        // The two lists run in parallel: entry i of "after" is the state once click i is done, so
        // both must have the same length.
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("same heading alternates")
            << QStringList{"name", "name", "name"}
            << QStringList{"name:A:name A:abc", "name:D:name D:cba", "name:A:name A:abc"};
        // The names stay "abc" because pay ascending gives the same order; only the state and the
        // mark show that the column changed.
        QTest::newRow("another heading starts ascending")
            << QStringList{"name", "pay"} << QStringList{"name:A:name A:abc", "pay:A:pay A:abc"};
        // pay was left at D, yet coming back to it starts at A: a direction is not remembered for
        // a column once another has been clicked.
        QTest::newRow("back to a column sorted descending before")
            << QStringList{"pay", "pay", "name", "pay"}
            << QStringList{"pay:A:pay A:abc", "pay:D:pay D:cba", "name:A:name A:abc", "pay:A:pay A:abc"};
        QTest::newRow("numbers sort as numbers")
            << QStringList{"pay", "pay"} << QStringList{"pay:A:pay A:abc", "pay:D:pay D:cba"};
        // Sorting by sex puts c (f) first and leaves b and a (both m) in their loaded order, so
        // equal values must not be swapped. Were sex still the first key after the click on name,
        // the result would be "cab" and not "abc".
        QTest::newRow("one column at a time")
            << QStringList{"sex", "name"} << QStringList{"sex:A:sex A:cba", "name:A:name A:abc"};
    }
    void headingClicksSortAndToggle()
    {
        QFETCH(QStringList, clicks);
        QFETCH(QStringList, after);
        ShownList list;
        uo_dwsort &control = list.control;
        QCOMPARE(control.orderColumn(), QString());
        // The direction already reads D before any click, though the first click on a heading
        // gives A.
        QCOMPARE(control.sortType(), QStringLiteral("D"));
        for (int i = 0; i < clicks.size(); ++i) {
            clickHeading(control, clicks.at(i));
            const QString state = QStringList{control.orderColumn(), control.sortType(), headerMark(control), names(control)}.join(QLatin1Char(':'));
            QCOMPARE(state, after.at(i));
        }
    }

    void onlyHeadingClicksSort()
    {
        ShownList list;
        uo_dwsort &control = list.control;
        clickCell(control, 1, QStringLiteral("name"));
        clickCell(control, 3, QStringLiteral("pay"));
        // The third click goes near the lower left corner of the viewport, aimed at the blank
        // space under the last row.
        QTest::mouseClick(control.grid()->viewport(), Qt::LeftButton, {}, QPoint(5, control.grid()->viewport()->height() - 5));
        QCOMPARE(names(control), QStringLiteral("bca"));
        QCOMPARE(control.orderColumn(), QString());
        QCOMPARE(headerMark(control), QString());
    }

    // The state belongs to the control, not to the rows: refilling keeps it.
    void stateOutlivesNewRows()
    {
        ShownList list;
        uo_dwsort &control = list.control;
        clickHeading(control, QStringLiteral("name"));
        control.store().reset();
        // loadGuests() also sets the data object again, so the sort state has to survive that as
        // well as the emptied store.
        loadGuests(control);
        QCOMPARE(control.orderColumn(), QStringLiteral("name"));
        // Because name at A was kept, this click turns it to D; with a lost state it would start
        // at A again and give "abc".
        clickHeading(control, QStringLiteral("name"));
        QCOMPARE(control.sortType(), QStringLiteral("D"));
        QCOMPARE(names(control), QStringLiteral("cba"));
    }

    void headingNamesGiveTheColumn()
    {
        uo_dwsort control;
        loadGuests(control);
        // The blanks around the heading and its "_t" ending are dropped, which leaves the column
        // name pay. No window is shown, as nothing is clicked.
        control.sortByHeading(QStringLiteral(" pay_t "));
        QCOMPARE(control.orderColumn(), QStringLiteral("pay"));
        QCOMPARE(names(control), QStringLiteral("abc"));
        // A heading not named after a column: the state moves on, the rows stay as they are.
        control.sortByHeading(QStringLiteral("room_t"));
        QCOMPARE(control.orderColumn(), QStringLiteral("room"));
        QCOMPARE(control.sortType(), QStringLiteral("A"));
        QCOMPARE(names(control), QStringLiteral("abc"));
        // No column is called room, so the header has no section to mark and the earlier mark on
        // pay has to go.
        QCOMPARE(headerMark(control), QString());
        control.sortByHeading(QStringLiteral("sex_t"));
        QCOMPARE(headerMark(control), QStringLiteral("sex A"));
    }

    void windowHandlingRunsAfterTheSort()
    {
        ShownList list;
        uo_dwsort &control = list.control;
        QStringList seen;
        // The handler reads the state while the signal is being emitted. A check after the click
        // would pass even if the sort came second.
        connect(&control, &dw::DataWindow::headerClicked, &control, [&](const QString &column) {
            seen << column + QLatin1Char(':') + control.sortType() + QLatin1Char(':') + names(control);
        });
        clickHeading(control, QStringLiteral("name"));
        clickHeading(control, QStringLiteral("name"));
        // The parentheses keep the commas inside the braces from being read as further macro
        // arguments.
        QCOMPARE(seen, (QStringList{QStringLiteral("name:A:abc"), QStringLiteral("name:D:cba")}));
    }

    void windowThatReplacesTheClickKeepsOnlyTheBand()
    {
        ShownList list;
        uo_dwsort &control = list.control;
        // With sorting on click switched off, headerClicked must still arrive for both clicks
        // while the rows, the state and the mark stay untouched.
        control.setSortOnClick(false);
        QSignalSpy heading(&control, &dw::DataWindow::headerClicked);
        clickHeading(control, QStringLiteral("name"));
        clickHeading(control, QStringLiteral("name"));
        QCOMPARE(heading.size(), 2);
        QCOMPARE(names(control), QStringLiteral("bca"));
        QCOMPARE(control.orderColumn(), QString());
        QCOMPARE(headerMark(control), QString());
        QCOMPARE(background(control, control.getRow()).value<QColor>(), kPink);
    }

    void currentRowLiesOnAPinkBand()
    {
        ShownList list;
        uo_dwsort &control = list.control;
        // Loading alone makes row 1 current, so the band is there before any click.
        QCOMPARE(control.getRow(), 1);
        QCOMPARE(background(control, 1).value<QColor>(), kPink);
        QVERIFY(!background(control, 2).isValid());
        clickCell(control, 3, QStringLiteral("name"));
        QCOMPARE(control.getRow(), 3);
        QCOMPARE(background(control, 3).value<QColor>(), kPink);
        QVERIFY(!background(control, 1).isValid());
    }

    // Codes applied in turn to a plain DataWindow; the band colour after the last one.
    void bandColourByCode_data()
    {
        QTest::addColumn<QList<int>>("codes");
        QTest::addColumn<QColor>("band");  // invalid: no band
        QTest::newRow("0") << QList<int>{0} << QColor();
        QTest::newRow("0, 7") << QList<int>{0, 7} << kPink;
        QTest::newRow("0, 6") << QList<int>{0, 6} << kLightBlue;
        QTest::newRow("7, 0") << QList<int>{7, 0} << QColor();
        QTest::newRow("7 twice") << QList<int>{7, 7} << kPink;
        // Code 3 changes nothing: after 0 there is still no band, and after 7, in the next case,
        // the pink one stays.
        QTest::newRow("other code") << QList<int>{0, 3} << QColor();
        QTest::newRow("other code keeps the band") << QList<int>{7, 3} << kPink;
    }
    void bandColourByCode()
    {
        QFETCH(QList<int>, codes);
        QFETCH(QColor, band);
        dw::DataWindow control;
        loadGuests(control);
        for (const int code : codes)
            QVERIFY(f_dwcolor(&control, code));
        // An invalid QVariant converts to an invalid QColor, which equals the QColor() of the
        // cases without a band, so one comparison serves both kinds.
        QCOMPARE(background(control, control.getRow()).value<QColor>(), band);
        QVERIFY(!background(control, control.getRow() + 1).isValid());
    }

    void bandColoursAreThePlatformValues()
    {
        // blue × 65536 + green × 256 + red
        auto value = [](const QColor &c) { return c.blue() * 65536 + c.green() * 256 + c.red(); };
        // 231 × 65536 + 227 × 256 + 255 = 15197183; the light blue is 240 × 65536 + 202 × 256 +
        // 166 = 15780518.
        QCOMPARE(value(kPink), 15197183);
        QCOMPARE(value(kLightBlue), 15780518);
        // A null control is accepted and also answers true.
        QVERIFY(f_dwcolor(nullptr, 7));
    }
};

QTEST_MAIN(DwSortTest)
#include "tst_dwsort.moc"
