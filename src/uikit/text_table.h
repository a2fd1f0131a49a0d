#pragma once

#include <QList>
#include <QString>
#include <utility>

// The texts of one language edition of a window, by control (or column) name, in the order
// they were written.
using TextTable = QList<std::pair<QString, QString>>;

namespace ui {

// The text of `name`; empty when the table has none.
QString textOf(const TextTable &table, const QString &name);

} // namespace ui
