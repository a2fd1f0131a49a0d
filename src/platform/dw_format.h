#pragma once

#include "platform/dw_definition.h"

#include <QString>
#include <QVariant>

// Display formats of the DataWindow pictures the windows use:
// numbers "0.00", "#,##0.00", "###,###.00", "￥#,##0.00", "0", "0.00%" (the value times 100),
// "[general]"; dates and times "yyyy-mm-dd", "yy-mm-dd hh:mm", "yyyy-mm-dd hh:mm:ss", "hh:mm",
// "yyyy年mm月dd日", "MM-DD", "yyyy-mm", "[shortdate] [time]". "mm" is minutes right after hours, else the month.
namespace dw {

// A text value under a number picture is formatted as the number it holds.
QString formatValue(const QVariant &value, Type type, const QString &format);
// A computed value (its type taken from the value itself) with a display format.
QString formatComputed(const QVariant &value, const QString &format);
// The text a column shows for a value: its code table's display text, else the formatted value.
QString displayText(const Column &column, const QVariant &value);
// A value typed into a column, as the column's type (invalid when the text does not fit it).
QVariant parseTyped(const QString &text, Type type);

} // namespace dw
