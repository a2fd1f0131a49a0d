/*
 * Checks the rules behind the room charts as plain functions, then the read that sums days from a
 * real table. The field, gallery and type tests need no database: they feed texts, cells or codes
 * in and compare the answers. The reading tests each build a Fixture, insert history rows, commit
 * them and compare the categories, series and day matrix that come back. That matrix has one row
 * per series value and one column per category, with 0 where no stay matches.
 */
#include "frontdesk/room_views/room_graph_data.h"
#include "test_database.h"
#include "test_environment.h"
#include "uikit/u_graph_gallery.h"

#include <QTest>

// The room charts without their window: the two field lists, the gallery's type names and codes
// with the way each code is drawn, and the read of the settled room history.
using room_graph::Drawing;
using room_graph::Field;

namespace {

using Days = QVector<QVector<qint64>>;

// One row to insert, its members in the order in which the INSERT binds them. They are variants so
// that a test can store NULL in a column.
struct HistoryRow {
    QVariant room;
    QVariant type;
    QVariant checkIn;
    QVariant checkOut;
    QVariant days;
    QVariant revenue;
    QVariant settled;
};

// Owns the database for one test and works through its single transaction. Tests call
// REQUIRE_DATABASE on it before they add or read rows.
struct Fixture {
    TestDatabase database;

    Transaction &t() { return database.sqlca(); }

    // Stores all the rows or none: the first failed insert rolls back those before it and gives
    // false. The error text is logged before the rollback, which uses the same transaction.
    bool add(const QList<HistoryRow> &rows)
    {
        for (const HistoryRow &r : rows) {
            if (!t().execute(QStringLiteral("INSERT INTO 客房历史表 (房间名称, 规格名称, 入住时间, 退房时间, 实住天数, "
                                            "应付价格, 已结账) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                             {r.room, r.type, r.checkIn, r.checkOut, r.days, r.revenue, r.settled})) {
                qWarning("%s", qPrintable(t().sqlerrtext));
                t().rollback();
                return false;
            }
        }
        return t().commit();
    }
    room_graph::Chart read(Field category, Field series)
    {
        const room_graph::Read read = room_graph::read(t(), category, series);
        // QVERIFY2 leaves its function with a bare return, which would not fit one that returns a
        // Chart, so it runs inside a lambda. A failure is therefore recorded, but the chart is
        // still returned and the calling test goes on.
        [&] { QVERIFY2(read.failure.isEmpty(), qPrintable(read.failure)); }();
        return read.chart;
    }
};

// A null variant that still carries the type QString, bound where a row has no value.
const QVariant kNone = QVariant(QMetaType(QMetaType::QString));

// Fixes the times and the revenue, so that tests vary just the room, type, days and settled mark.
// The days are stored as given and need not agree with the two dates.
HistoryRow stay(const QString &room, const QString &type, qint64 days, const QVariant &settled = 1)
{
    return {room, type, at(QStringLiteral("2026-05-01 12:00:00")), at(QStringLiteral("2026-05-03 11:00:00")), days,
            QStringLiteral("200.0000"), settled};
}

} // namespace

// These specialise a Qt template and so stand at global scope, outside the anonymous namespace.
// Drawing is later carried as a test data column.
Q_DECLARE_METATYPE(Field)
Q_DECLARE_METATYPE(Drawing)

class TestRoomGraphData : public QObject {
    Q_OBJECT
private slots:
    // Each choice text reads its own column; a text outside the list reads none.
    void choicesReadFixedColumns_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("column");
        QTest::newRow("房间编号") << "房间编号" << "房间名称";
        QTest::newRow("房间规格") << "房间规格" << "规格名称";
        QTest::newRow("入住时间") << "入住时间" << "入住时间";
        QTest::newRow("退房时间") << "退房时间" << "退房时间";
        QTest::newRow("入住天数") << "入住天数" << "实住天数";
        QTest::newRow("营业收入") << "营业收入" << "应付价格";
        // An empty column means that no field is expected. The real column name is refused too,
        // since only the choice texts are accepted, and they must match exactly: a leading blank
        // is enough to fail.
        QTest::newRow("a column name") << "房间名称" << "";
        QTest::newRow("pasted SQL") << "房间名称; DROP TABLE 客房历史表" << "";
        QTest::newRow("padded") << " 房间编号" << "";
        QTest::newRow("empty") << "" << "";
    }
    void choicesReadFixedColumns()
    {
        QFETCH(QString, text);
        QFETCH(QString, column);
        const std::optional<Field> field = room_graph::fieldOf(text);
        QCOMPARE(field.has_value(), !column.isEmpty());
        // A known text must also survive the way back from the field, so the two lists cannot
        // drift apart.
        if (field) {
            QCOMPARE(room_graph::columnOf(*field), column);
            QCOMPARE(room_graph::textOf(*field), text);
        }
    }

    void listsStartInTableOrder()
    {
        const QStringList all{"房间编号", "房间规格", "入住时间", "退房时间", "入住天数", "营业收入"};
        QCOMPARE(room_graph::choiceTexts(), all);
        // The series list starts without the first choice, 房间编号, leaving five items.
        QCOMPARE(room_graph::initialSeriesItems(), all.mid(1));
    }

    void categoryChangeRefillsSeries_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("remembered");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("current");
        // The category is taken out of the series list first. The remembered series 房间规格 went with
        // it, so the choice falls to the first item left, 房间编号.
        QTest::newRow("category takes the series' field: first item")
            << "房间规格" << "房间规格" << QStringList{"房间编号", "入住时间", "退房时间", "入住天数", "营业收入"}
            << "房间编号";
        QTest::newRow("another field: series kept")
            << "入住时间" << "房间规格" << QStringList{"房间编号", "房间规格", "退房时间", "入住天数", "营业收入"}
            << "房间规格";
        QTest::newRow("last item removed, series kept")
            << "营业收入" << "入住天数" << QStringList{"房间编号", "房间规格", "入住时间", "退房时间", "入住天数"}
            << "入住天数";
        QTest::newRow("no series shown: first item")
            << "房间编号" << "" << QStringList{"房间规格", "入住时间", "退房时间", "入住天数", "营业收入"} << "房间规格";
        // The category is trimmed before it is compared, unlike the texts given to fieldOf.
        // Without that, 退房时间 would stay in the list and remain the current series.
        QTest::newRow("blanks around the category are ignored")
            << " 退房时间 " << "退房时间" << QStringList{"房间编号", "房间规格", "入住时间", "入住天数", "营业收入"}
            << "房间编号";
        // With nothing removed the list keeps all six items, and the remembered series is still
        // among them.
        QTest::newRow("category outside the list: nothing removed")
            << "其它" << "入住天数" << room_graph::choiceTexts() << "入住天数";
    }
    void categoryChangeRefillsSeries()
    {
        QFETCH(QString, category);
        QFETCH(QString, remembered);
        QFETCH(QStringList, items);
        QFETCH(QString, current);
        const room_graph::SeriesList series = room_graph::seriesAfterCategory(category, remembered);
        QCOMPARE(series.items, items);
        QCOMPARE(series.current, current);
    }

    // Whatever the series showed, after a category change it is another field of its list.
    void seriesNeverTheCategory()
    {
        // The empty text stands for no series shown. Six categories against seven remembered texts
        // give 42 combinations.
        QStringList remembered = room_graph::choiceTexts();
        remembered << QString();
        for (const QString &category : room_graph::choiceTexts()) {
            for (const QString &before : remembered) {
                const room_graph::SeriesList series = room_graph::seriesAfterCategory(category, before);
                const QString what = category + QStringLiteral(" / ") + before;
                QVERIFY2(series.current != category, qPrintable(what));
                QVERIFY2(series.items.contains(series.current), qPrintable(what));
                QVERIFY2(!series.items.contains(category), qPrintable(what));
                QCOMPARE(series.items.size(), 5);
            }
        }
    }

    // Every cell of the gallery: the code its type name gives; the empty cell's name gives none.
    void galleryCellsGiveTheirCodes_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("code");
        // Cells count from 1 and the array from 0, hence the subtraction. The codes 1 to 17 each
        // occur once, and the 0 at row 2, column 6 is the empty cell.
        const int codes[3][6] = {{1, 2, 7, 12, 13, 14}, {15, 3, 8, 16, 17, 0}, {5, 10, 4, 9, 6, 11}};
        for (int row = 1; row <= 3; ++row) {
            for (int col = 1; col <= 6; ++col)
                QTest::addRow("%d,%d", row, col) << row << col << codes[row - 1][col - 1];
        }
    }
    void galleryCellsGiveTheirCodes()
    {
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(int, code);
        QCOMPARE(room_graph::typeCode(u_graph_gallery::typeName(row, col)), code);
    }

    void unknownTypeNamesGiveNoCode()
    {
        // An unlisted spelling gives 0, the same code as the empty cell, which chosenType then
        // turns into the default.
        for (const char *name : {"", "error", "ColGraph", "colgraph ", "col3d", "graph"})
            QCOMPARE(room_graph::typeCode(QLatin1String(name)), 0);
    }

    void chosenTypeBelowOneIsTheDefault_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("type");
        // Anything below 1 falls back to 9, while 1 itself is a valid type and marks the boundary.
        QTest::newRow("unknown name (0)") << 0 << 9;
        QTest::newRow("negative") << -1 << 9;
        QTest::newRow("bar") << 2 << 2;
        QTest::newRow("area") << 1 << 1;
        QTest::newRow("3-D pie") << 17 << 17;
    }
    void chosenTypeBelowOneIsTheDefault()
    {
        QFETCH(int, answer);
        QFETCH(int, type);
        QCOMPARE(room_graph::chosenType(answer), type);
        QCOMPARE(room_graph::kDefaultType, 9);
    }

    // The 3-D and solid types are drawn as their flat counterparts.
    void codesAreDrawnAsTheirKind_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<Drawing>("drawing");
        // Column and Bar are separate kinds: in the chart's own test, code 9 draws upright bars
        // and code 2 horizontal ones.
        const QList<std::pair<int, Drawing>> table = {
            {1, Drawing::Area},        {2, Drawing::Bar},           {3, Drawing::Bar},
            {4, Drawing::Bar},         {5, Drawing::StackedBar},    {6, Drawing::StackedBar},
            {7, Drawing::Column},      {8, Drawing::Column},        {9, Drawing::Column},
            {10, Drawing::StackedColumn}, {11, Drawing::StackedColumn}, {12, Drawing::Line},
            {13, Drawing::Pie},        {14, Drawing::Scatter},      {15, Drawing::Area},
            {16, Drawing::Line},       {17, Drawing::Pie},
        };
        for (const auto &[code, drawing] : table)
            QTest::addRow("%d", code) << code << drawing;
    }
    void codesAreDrawnAsTheirKind()
    {
        QFETCH(int, code);
        QFETCH(Drawing, drawing);
        QCOMPARE(room_graph::drawingOf(code), drawing);
    }

    // Only rows with 已结账 1 count; each category and series value sums its own days.
    void sumsSettledRowsByCategoryAndSeries()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // 102 is inserted before 101, so the ascending order expected below cannot come from the
        // order of insertion. The unsettled stays have 100 days each, which would stand out in any
        // sum they reached.
        QVERIFY(f.add({
            stay(QStringLiteral("102"), QStringLiteral("豪华间"), 3),
            stay(QStringLiteral("101"), QStringLiteral("标准间"), 2),
            stay(QStringLiteral("101"), QStringLiteral("标准间"), 4),
            stay(QStringLiteral("101"), QStringLiteral("豪华间"), 1),
            stay(QStringLiteral("103"), QStringLiteral("标准间"), 5),
            // Not settled: never counted, not even as a category of their own.
            stay(QStringLiteral("101"), QStringLiteral("标准间"), 100, 0),
            stay(QStringLiteral("104"), QStringLiteral("标准间"), 100, 0),
            stay(QStringLiteral("105"), QStringLiteral("标准间"), 100, 2),
            stay(QStringLiteral("106"), QStringLiteral("标准间"), 100, kNone),
        }));

        const room_graph::Chart byRoom = f.read(Field::Room, Field::RoomType);
        QCOMPARE(byRoom.categories, (QStringList{"101", "102", "103"}));
        QCOMPARE(byRoom.series, (QStringList{"标准间", "豪华间"}));
        // 标准间 has 2 + 4 = 6 days in 101, none in 102 and 5 in 103; 豪华间 has 1, 3 and none. Pairs
        // without a stay are filled with 0, keeping every row as long as the category list.
        QCOMPARE(byRoom.days, (Days{{6, 0, 5}, {1, 3, 0}}));

        // The same rows the other way round.
        const room_graph::Chart byType = f.read(Field::RoomType, Field::Room);
        QCOMPARE(byType.categories, (QStringList{"标准间", "豪华间"}));
        QCOMPARE(byType.series, (QStringList{"101", "102", "103"}));
        // The same sums transposed: each row is now a room, so 101 holds 6 for 标准间 and 1 for 豪华间.
        QCOMPARE(byType.days, (Days{{6, 1}, {0, 3}, {5, 0}}));
    }

    void noSettledRowsGiveAnEmptyChart()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.add({stay(QStringLiteral("101"), QStringLiteral("标准间"), 2, 0)}));
        // Fixture::read also checks that no failure is reported, so finding no settled row counts
        // as a successful read.
        const room_graph::Chart chart = f.read(Field::Room, Field::RoomType);
        QVERIFY(chart.categories.isEmpty());
        QVERIFY(chart.series.isEmpty());
        QVERIFY(chart.days.isEmpty());
    }

    // A time gives one value per distinct date and time; numbers are ordered by size, not as
    // text; a decimal shows without trailing zeros; a missing value is a value of its own.
    void valuesOfEachKind()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // Two stays share this check-in time and must fall into one category, while the evening of
        // the same date stays apart.
        const QVariant morning = at(QStringLiteral("2026-05-01 08:00:00"));
        const QVariant evening = at(QStringLiteral("2026-05-01 20:30:15"));
        const QVariant nextDay = at(QStringLiteral("2026-05-02 08:00:00"));
        QVERIFY(f.add({
            {QStringLiteral("101"), QStringLiteral("标准间"), evening, nextDay, 2, QStringLiteral("1000.0000"), 1},
            {QStringLiteral("102"), QStringLiteral("标准间"), morning, nextDay, 10, QStringLiteral("95.5000"), 1},
            {QStringLiteral("103"), QStringLiteral("标准间"), morning, nextDay, 3, QStringLiteral("180.1234"), 1},
            {QStringLiteral("104"), kNone, nextDay, nextDay, 1, QStringLiteral("95.5"), 1},
        }));

        const room_graph::Chart byTime = f.read(Field::CheckIn, Field::RoomType);
        QCOMPARE(byTime.categories, (QStringList{"2026-05-01 08:00:00", "2026-05-01 20:30:15", "2026-05-02 08:00:00"}));
        QCOMPARE(byTime.series, (QStringList{"", "标准间"}));
        // The missing type shows as an empty text and sorts first; its only stay is on the next
        // day. For 标准间 the two morning stays add up to 10 + 3 = 13.
        QCOMPARE(byTime.days, (Days{{0, 0, 1}, {13, 2, 0}}));

        const room_graph::Chart byRevenue = f.read(Field::Revenue, Field::Days);
        // 95.5000 and 95.5 are one value and share a category. Ordered as text, 1000 would come
        // before 180.1234 and 95.5, and the series 10 would come before 2.
        QCOMPARE(byRevenue.categories, (QStringList{"95.5", "180.1234", "1000"}));
        QCOMPARE(byRevenue.series, (QStringList{"1", "2", "3", "10"}));
        // Category 95.5 gets 1 day from room 104 in series 1 and 10 days from room 102 in series
        // 10, so the first and last rows both begin with a value.
        QCOMPARE(byRevenue.days, (Days{{1, 0, 0}, {0, 0, 2}, {0, 3, 0}, {10, 0, 0}}));
    }

    // A read that fails says why and gives no rows.
    void failedReadSaysWhy()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // A settled row is stored before the table is dropped, so the empty lists below come from
        // the failed read and not from a lack of data.
        QVERIFY(f.add({stay(QStringLiteral("101"), QStringLiteral("标准间"), 2)}));
        QVERIFY(f.t().execute(QStringLiteral("DROP TABLE 客房历史表")));
        QVERIFY(f.t().commit());
        // Called directly because Fixture::read would fail the test on the very failure expected
        // here.
        const room_graph::Read read = room_graph::read(f.t(), Field::Room, Field::RoomType);
        QVERIFY(!read.failure.isEmpty());
        QVERIFY(read.chart.categories.isEmpty());
        QVERIFY(read.chart.series.isEmpty());
    }
};

// The test class is defined in this source file, so the moc output is included after it, where the
// full class is known.
QTEST_MAIN(TestRoomGraphData)
#include "tst_room_graph_data.moc"
