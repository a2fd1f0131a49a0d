// bench::difference, by which every report benchmark judges its floor: a report's lines against
// the floor's on each column the report's layout shows. On the layouts of several reports, lines
// filled in every column: the floor that gives them back agrees; one wrong value in any shown
// column (none of them a total) differs and is named; a shown column the floor leaves out differs;
// a line more or less differs; a hidden column is not judged.
#include "bench_support.h"

#include "finance/credit/statement_data.h"
#include "platform/dw_store.h"
#include "platform/money.h"
#include "reports/daily/guest_consumption_data.h"
#include "reports/daily/room_consumption_data.h"
#include "reports/guests/guest_query_data.h"
#include "reports/lists/inhouse_list_data.h"
#include "reports/revenue/complimentary_data.h"
#include "reports/revenue/rate_discount_data.h"
#include "reports/revenue/room_journal_data.h"

#include <QTest>

#include <iterator>

namespace {

// A value of `type` for line `row`, column `column`, each line's and column's its own.
QVariant sample(dw::Type type, int row, int column)
{
    const int n = row * 100 + column;
    switch (type) {
    case dw::Type::String: return QStringLiteral("v%1").arg(n);
    case dw::Type::Long: return qint64(n);
    case dw::Type::Decimal: return QVariant::fromValue(Money::fromCents(n * 101));
    case dw::Type::Real: return double(n) / 4;
    case dw::Type::DateTime: return QDateTime(QDate(2024, 3, 1).addDays(n % 28), QTime(n % 24, n % 60));
    case dw::Type::Date: return QDateTime(QDate(2024, 3, 1).addDays(n % 28), QTime(0, 0));
    }
    return {};
}

// The same value made wrong, as a floor reading the wrong row or reckoning wrongly gives it.
QVariant wrong(const QVariant &value, dw::Type type)
{
    switch (type) {
    case dw::Type::String: return value.toString() + QStringLiteral("x");
    case dw::Type::Long: return value.toLongLong() + 1;
    case dw::Type::Decimal: return QVariant::fromValue(Money::fromVariant(value) + Money::fromCents(1));
    case dw::Type::Real: return value.toDouble() + 0.1;
    case dw::Type::DateTime: return value.toDateTime().addSecs(60);
    case dw::Type::Date: return value.toDateTime().addDays(1);
    }
    return {};
}

// A report's store with two lines, every column filled.
void fill(dw::DataStore &store)
{
    const QVector<dw::Column> &columns = store.definition().columns();
    for (int row = 1; row <= 2; ++row) {
        QVector<QVariant> values;
        for (int c = 0; c < columns.size(); ++c)
            values << sample(columns.at(c).type, row, c);
        store.appendRow(values);
    }
}

// The store's lines as a floor that reads them rightly gives them: every column by its name, the
// lines in another order (a floor needs none).
bench::FloorLines floorOf(const dw::DataStore &store)
{
    bench::FloorLines floor;
    for (const dw::Column &column : store.definition().columns())
        floor.names << column.name;
    for (int row = store.rowCount(); row >= 1; --row) {
        QVariantList values;
        for (const QString &name : std::as_const(floor.names))
            values << store.item(row, name);
        floor.rows << values;
    }
    return floor;
}

// The reports judged, with the number of columns their layouts show.
struct Report {
    const char *name;
    const dw::Definition &(*layout)();
    int shown;
};
const Report kReports[] = {
    {"rate discount", &rate_discount::dw_rbb_zkb, 8},
    {"room consumption detail", &room_consumption::d_xfmx, 25},
    {"room journal", &room_journal::d_kflsb, 12},
    {"complimentary rooms", &complimentary::dw_mff, 16},
    {"day's guest consumption", &guest_consumption::d_rxf, 12},
    {"in-house list", &inhouse_list::dw_search_user_cx9, 20},
    {"guest query", &guest_query::dw_search_user, 16},
    {"customer statement", &statement::d_gzmxb, 4},
};

} // namespace

class TestBenchDifference : public QObject {
    Q_OBJECT
private slots:
    void judgesEveryShownColumn_data()
    {
        QTest::addColumn<int>("report");
        for (int i = 0; i < int(std::size(kReports)); ++i)
            QTest::newRow(kReports[i].name) << i;
    }

    void judgesEveryShownColumn()
    {
        QFETCH(int, report);
        dw::DataStore store(kReports[report].layout());
        fill(store);
        const QStringList columns = bench::shownColumns(store.definition());
        QCOMPARE(columns.size(), kReports[report].shown);
        const bench::FloorLines right = floorOf(store);
        QCOMPARE(bench::difference(store, {right}), QString());

        for (const QString &column : columns) {
            const qsizetype c = right.names.indexOf(column);
            const dw::Type type = store.definition().findColumn(column)->type;
            bench::FloorLines planted = right;
            planted.rows[1][c] = wrong(planted.rows[1][c], type);
            const QString differs = bench::difference(store, {planted});
            QVERIFY2(differs.contains(QStringLiteral("the program ") + column + QLatin1Char('=')),
                     qPrintable(column + QStringLiteral(": ") + differs));

            bench::FloorLines missing = right;
            missing.names[c] = QStringLiteral("not_") + column;
            QCOMPARE(bench::difference(store, {missing}), QStringLiteral("the floor gives no column ") + column);
        }

        bench::FloorLines fewer = right;
        fewer.rows.removeLast();
        QCOMPARE(bench::difference(store, {fewer}), QStringLiteral("the program 2 lines, the floor 1"));
        // The floor's lines in two parts (two statements) are one list; a part without a shown
        // column differs as one floor does.
        bench::FloorLines first = right, second = right;
        first.rows.removeLast();
        second.rows.removeFirst();
        QCOMPARE(bench::difference(store, {first, second}), QString());
        QVERIFY(!bench::difference(store, {first, second, second}).isEmpty());
        QVERIFY(!bench::difference(store, {}).isEmpty());

        for (const dw::Column &column : store.definition().columns()) {
            if (column.isVisible)
                continue;
            bench::FloorLines hidden = right;
            const qsizetype c = hidden.names.indexOf(column.name);
            hidden.rows[0][c] = wrong(hidden.rows[0][c], column.type);
            QCOMPARE(bench::difference(store, {hidden}), QString());
        }
    }

    // A column the program hides or shows as it runs (the categories of the room consumption
    // detail) is judged as the layout stands after the run.
    void judgesTheColumnsShownAtRun()
    {
        dw::DataStore store(room_consumption::d_xfmx());
        fill(store);
        store.setColumnVisible(QStringLiteral("lb_12"), false);
        store.setColumnVisible(QStringLiteral("qt"), true);
        bench::FloorLines floor = floorOf(store);
        const qsizetype hidden = floor.names.indexOf(QStringLiteral("lb_12"));
        floor.rows[0][hidden] = wrong(floor.rows[0][hidden], dw::Type::Decimal);
        QCOMPARE(bench::difference(store, {floor}), QString());
        const qsizetype shown = floor.names.indexOf(QStringLiteral("qt"));
        floor.rows[0][shown] = wrong(floor.rows[0][shown], dw::Type::Decimal);
        QVERIFY(bench::difference(store, {floor}).contains(QStringLiteral("qt=")));
    }
};

QTEST_MAIN(TestBenchDifference)
#include "tst_bench_difference.moc"
