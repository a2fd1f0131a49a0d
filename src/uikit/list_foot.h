#pragma once

class QAbstractScrollArea;
class QWidget;

namespace ui {

// Lays `text` (a list's own note, as a count line) at the foot of `list`, over its last rows and
// above its sideways scroll bar whenever that shows; clicks go through it to the list.
void setFootText(QAbstractScrollArea *list, QWidget *text);

} // namespace ui
