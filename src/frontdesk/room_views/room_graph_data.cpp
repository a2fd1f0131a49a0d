/*
 * Supplies the room charts with their field choices, type codes and figures. A list text is turned
 * into a Field, the Field picks a column from one constant table, and read() groups the settled
 * stays by two such columns in SQL. The rows then become labels, which are sorted and spread into
 * a grid of days by series and category. Nothing is kept between calls, and the type codes have no
 * part in the query.
 */
#include "frontdesk/room_views/room_graph_data.h"

#include "platform/dialect.h"
#include "platform/transaction.h"

#include <QHash>
#include <algorithm>
#include <array>

namespace room_graph {
namespace {

// Decides how a column's values are labelled and ordered: Text and Time sort by their label,
// Number by size first.
enum class Kind { Text, Time, Number };

struct Choice {
    Field field;
    const char16_t *text;
    const char16_t *column;
    Kind kind;
};

// The one list both fields come from: a column name reaches SQL only from here.
constexpr std::array<Choice, 6> kChoices = {{
    {Field::Room, u"房间编号", u"房间名称", Kind::Text},
    {Field::RoomType, u"房间规格", u"规格名称", Kind::Text},
    {Field::CheckIn, u"入住时间", u"入住时间", Kind::Time},
    {Field::CheckOut, u"退房时间", u"退房时间", Kind::Time},
    {Field::Days, u"入住天数", u"实住天数", Kind::Number},
    {Field::Revenue, u"营业收入", u"应付价格", Kind::Number},
}};

const Choice &choiceOf(Field field)
{
    // Each Field has its entry in kChoices, so the result is dereferenced unchecked; a Field added
    // without an entry would dereference the end iterator.
    return *std::find_if(kChoices.begin(), kChoices.end(), [field](const Choice &c) { return c.field == field; });
}

struct TypeName {
    const char *name;
    int code;
};

constexpr std::array<TypeName, 17> kTypes = {{
    {"areagraph", 1},      {"bargraph", 2},       {"colgraph", 7},          {"linegraph", 12},
    {"piegraph", 13},      {"scattergraph", 14},  {"area3d", 15},           {"bar3dgraph", 3},
    {"col3dgraph", 8},     {"line3d", 16},        {"pie3d", 17},            {"barstackgraph", 5},
    {"colstackgraph", 10}, {"bar3dobjgraph", 4},  {"col3dobjgraph", 9},     {"barstack3dobjgraph", 6},
    {"colstack3dobjgraph", 11},
}};

// A decimal as plain text without trailing zeros: "200", "180.5", "99.1234".
QString decimalText(const QVariant &value)
{
    // A value that arrives as text keeps its own digits. Any other is written with four decimals
    // first, so 180.5 becomes "180.5000" and is cut back to "180.5" below.
    QString text = value.typeId() == QMetaType::QString ? value.toString().trimmed()
                                                         : QString::number(value.toDouble(), 'f', 4);
    // Without a point nothing may be cut, or "200" would end up as "2".
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    // A tiny negative such as -0.00001 is written "-0.0000" and cut to "-0", which would otherwise
    // stand beside "0" as a second label.
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

// One value of a field as the chart shows it, with what it sorts by.
struct Value {
    bool null = true;
    double number = 0;
    QString label;
};

Value valueOf(const QVariant &raw, Kind kind)
{
    Value v;
    if (raw.isNull())
        return v;
    v.null = false;
    switch (kind) {
    case Kind::Text:
        v.label = raw.toString();
        break;
    case Kind::Time: {
        const QDateTime time = Dialect::toDateTime(raw);
        // A time gets no sort key of its own: before() compares this text, so its text order has
        // to match the order in time. A value that cannot be read as a time is labelled as stored.
        v.label = time.isValid() ? Dialect::canonical(time) : raw.toString();
        break;
    }
    case Kind::Number:
        v.number = raw.toDouble();
        v.label = decimalText(raw);
        break;
    }
    return v;
}

bool before(const Value &a, const Value &b, Kind kind)
{
    // Nulls come first. Exactly one side is null here, so a.null alone answers the question and
    // keeps the order strict, as std::sort requires.
    if (a.null != b.null)
        return a.null;
    if (kind == Kind::Number && a.number != b.number)
        return a.number < b.number;
    return a.label < b.label;
}

// The distinct labels of `values` in sorted order, and where each label stands.
QStringList ordered(QList<Value> values, Kind kind, QHash<QString, int> &index)
{
    std::sort(values.begin(), values.end(), [kind](const Value &a, const Value &b) { return before(a, b, kind); });
    QStringList labels;
    for (const Value &v : values) {
        // A label takes the place of its first appearance. A null and an empty text both have the
        // empty label and so share one place.
        if (index.contains(v.label))
            continue;
        index.insert(v.label, int(labels.size()));
        labels << v.label;
    }
    return labels;
}

} // namespace

QStringList choiceTexts()
{
    QStringList texts;
    for (const Choice &c : kChoices)
        texts << QString::fromUtf16(c.text);
    return texts;
}

QString textOf(Field field)
{
    return QString::fromUtf16(choiceOf(field).text);
}

QString columnOf(Field field)
{
    return QString::fromUtf16(choiceOf(field).column);
}

std::optional<Field> fieldOf(const QString &text)
{
    // The comparison is exact: unlike seriesAfterCategory(), blanks at the ends are not ignored.
    for (const Choice &c : kChoices) {
        if (text == QString::fromUtf16(c.text))
            return c.field;
    }
    return std::nullopt;
}

QStringList initialSeriesItems()
{
    QStringList items = choiceTexts();
    items.removeAll(textOf(Field::Room));
    return items;
}

SeriesList seriesAfterCategory(const QString &category, const QString &remembered)
{
    SeriesList list;
    list.items = choiceTexts();
    const QString shown = category.trimmed();
    const qsizetype at = list.items.indexOf(shown);
    if (at >= 0)
        list.items.removeAt(at);
    // With category "房间编号" and remembered "房间规格" the list keeps showing "房间规格". If both are
    // "房间编号", that item is gone from the list and its new first item, "房间规格", is shown.
    if (!remembered.isEmpty() && remembered != shown)
        list.current = remembered;
    else
        list.current = list.items.value(0);
    return list;
}

int typeCode(const QString &typeName)
{
    for (const TypeName &t : kTypes) {
        if (typeName == QLatin1String(t.name))
            return t.code;
    }
    return 0;
}

// For example, 0 and -1 become 9, while 13 stays 13. There is no upper limit here; drawingOf()
// draws a code it does not list as columns.
int chosenType(int code)
{
    return code < 1 ? kDefaultType : code;
}

Drawing drawingOf(int code)
{
    switch (code) {
    case 1:   // area
    case 15:  // 3-D area
        return Drawing::Area;
    case 2:  // bar
    case 3:  // 3-D bar
    case 4:  // bar as solids
        return Drawing::Bar;
    case 5:  // stacked bar
    case 6:  // stacked bar as solids
        return Drawing::StackedBar;
    case 10:  // stacked column
    case 11:  // stacked column as solids
        return Drawing::StackedColumn;
    case 12:  // line
    case 16:  // 3-D line
        return Drawing::Line;
    case 13:  // pie
    case 17:  // 3-D pie
        return Drawing::Pie;
    case 14:
        return Drawing::Scatter;
    default:  // 7 column, 8 3-D column, 9 column as solids
        return Drawing::Column;
    }
}

Read read(Transaction &t, Field category, Field series)
{
    Read result;
    const Choice &c = choiceOf(category);
    const Choice &s = choiceOf(series);
    const QString column = QString::fromUtf16(c.column);
    const QString seriesColumn = QString::fromUtf16(s.column);
    // The two-argument arg() fills both places of %1 and %2, so the selected columns and the
    // grouped ones cannot differ. The database returns one row per pair of stored values.
    const QList<Row> rows = t.select(QStringLiteral("SELECT %1 AS c, %2 AS s, SUM(实住天数) AS days FROM 客房历史表 "
                                                    "WHERE 已结账 = ? GROUP BY %1, %2")
                                         .arg(column, seriesColumn),
                                     {1});
    // Leaves before any row is used: the caller gets an empty chart it can still draw, together
    // with the reason.
    if (t.sqlcode == -1) {
        result.failure = t.failureReason();
        return result;
    }

    struct Group {
        Value category;
        Value series;
        qint64 days = 0;
    };
    QList<Group> groups;
    QList<Value> categories;
    QList<Value> seriesValues;
    for (const Row &row : rows) {
        // A sum over nothing but null days is itself null and counts as 0.
        Group g{valueOf(row.value(0), c.kind), valueOf(row.value(1), s.kind), row.value(2).toLongLong()};
        categories << g.category;
        seriesValues << g.series;
        groups << g;
    }
    // Filled by ordered() from the same labels the groups carry, so both lookups in the last loop
    // find their entry and stay inside the grid.
    QHash<QString, int> categoryIndex;
    QHash<QString, int> seriesIndex;
    Chart &chart = result.chart;
    chart.categories = ordered(categories, c.kind, categoryIndex);
    chart.series = ordered(seriesValues, s.kind, seriesIndex);
    // Every cell starts at 0, and a pair without a row stays so. Rows (101, A, 2) and (102, B, 3)
    // give the categories 101 and 102, the series A and B, and the days {{2, 0}, {0, 3}}.
    chart.days = QVector<QVector<qint64>>(chart.series.size(), QVector<qint64>(chart.categories.size(), 0));
    // Values that read the same (a decimal stored with other trailing zeros) count as one.
    for (const Group &g : groups)
        chart.days[seriesIndex.value(g.series.label)][categoryIndex.value(g.category.label)] += g.days;
    return result;
}

} // namespace room_graph
