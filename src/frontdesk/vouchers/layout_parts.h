#pragma once

#include "platform/dw_definition.h"

#include <QList>
#include <QString>
#include <optional>

// What the voucher layouts are built of: their columns (database column, name in the layout,
// type), labels, values and lines placed in the designs' layout units.
namespace vouchers::parts {

struct Source {
    QString sql;   // "客人信息表.姓名"
    QString name;  // "客人信息表_姓名"
    dw::Type type = dw::Type::String;
};

// "SELECT <sql> AS <name>, ..." of the sources.
QString selectList(const QList<Source> &sources);
// The columns of the sources, left-aligned: no heading, no format, 性别 with its code table.
void addColumns(dw::Definition &definition, const QList<Source> &sources);

// The grid the voucher lines follow, in layout units: three label and value pairs a line, or
// four narrower ones; rules across the page end at kRight.
inline constexpr int kThirds[] = {96, 1060, 2024};
inline constexpr int kThirdLabel = 340;
inline constexpr int kThirdValue = 620;
inline constexpr int kQuarters[] = {96, 830, 1564, 2298};
inline constexpr int kQuarterLabel = 300;
inline constexpr int kQuarterValue = 420;
inline constexpr int kLeft = 96;
inline constexpr int kRight = 2984;

// A rectangle in layout units, in the definitions' pixels.
QRectF area(int x, int y, int width, int height = 64);

// A named text at a place (labels, the texts a window fills).
dw::Text text(const QString &name, const QString &value, dw::Band band, const QRectF &rect);
// A column's value with its label before it (the label is the column's heading).
dw::Placement field(const QString &column, dw::Band band, int x, int y, int labelWidth, int valueWidth);
dw::Drawing line(dw::Band band, int x1, int y1, int x2, int y2);
dw::Drawing logo();

// The title line t_1 (Arial 12 bold, centred); the window writes it.
dw::Text title(int x, int y, int width);
// compute_1: the PC's date and time at printing, "yyyy年mm月dd日 hh:mm:ss".
dw::Computed printTime(dw::Band band, const QRectF &rect);

// A text that shows only while the first row's `column` holds `value` (a visibility expression):
// its own current text then, nothing otherwise.
dw::Expression shownWhen(const QString &textName, const QString &column, qint64 value);

// The layouts of each family, by name; none for a name the family has no layout for.
std::optional<dw::Definition> depositLayout(const QString &dwid);
std::optional<dw::Definition> settlementLayout(const QString &dwid);

// The codes of 客人信息表.性别.
dw::CodeTable sexCodes();
// The voucher font: Arial 9.
QFont baseFont();

} // namespace vouchers::parts
