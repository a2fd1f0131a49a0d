#pragma once

#include "platform/dw_definition.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

class Transaction;

// The room charts: the settled rows of 客房历史表 summed as days stayed over a category field
// and a series field chosen from one fixed list, drawn in one of the chart types of the gallery.
namespace room_graph {

// The six fields both lists offer, in list order.
enum class Field { Room, RoomType, CheckIn, CheckOut, Days, Revenue };

// "房间编号", "房间规格", "入住时间", "退房时间", "入住天数", "营业收入".
QStringList choiceTexts();
QString textOf(Field field);
// The column a field reads: 房间名称, 规格名称, 入住时间, 退房时间, 实住天数, 应付价格.
QString columnOf(Field field);
// The field of a list text; none for a text outside the list.
std::optional<Field> fieldOf(const QString &text);

// The series list before the first category change: every choice but "房间编号".
QStringList initialSeriesItems();

// The series list after the category list shows `category`: every choice but the category
// (blanks at its ends ignored), showing `remembered` when that is not empty and not the
// category, else the first item.
struct SeriesList {
    QStringList items;
    QString current;
};
SeriesList seriesAfterCategory(const QString &category, const QString &remembered);

// The chart type codes of the gallery's cells and the room charts' default.
inline constexpr int kDefaultType = 9;
// The code of a gallery type name ("colgraph" 7 ...); 0 for a name outside the 17.
int typeCode(const QString &typeName);
// The code a chart takes from the chooser's answer: one below 1 becomes the default.
int chosenType(int code);

// How a code is drawn (a DataWindow chart's kind); the 3-D and solid types are drawn as their
// flat counterpart.
using Drawing = dw::ChartPresentation::Kind;
Drawing drawingOf(int code);

// The days stayed per category and series value. A date-time gives one value per distinct
// date and time; a value missing in the row is an empty text. Categories and series are in
// ascending order of their values (numbers by size, times by time).
struct Chart {
    QStringList categories;
    QStringList series;
    QVector<QVector<qint64>> days;  // [series][category], 0 where no row has both values
};

struct Read {
    Chart chart;
    QString failure;  // why the read failed (the chart is then empty); empty when it did not
};

// The settled rows (已结账 = 1) summed over the two fields.
Read read(Transaction &t, Field category, Field series);

} // namespace room_graph
