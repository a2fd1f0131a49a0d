#pragma once

#include <QList>

class QWidget;

// A row of a board's top band (the legend, the counts) on a board narrower than it was drawn
// for: the row closes up from its first control on, so that it ends by `right`.
namespace board_band {

// The room a control of the row cannot give up: a label its text, a picture that may narrow
// (a minimum width below its width) that minimum; any other control its width.
int leastWidth(const QWidget *control);

// Leaves a row that ends by `right` as it is. Else, when it can end there, its controls stand
// `gap` pixels apart after the first, each label as wide as its text, the pictures narrowing
// alike as far as needed, and true is returned; when it cannot, nothing moves and false is.
bool closeUp(QList<QWidget *> row, int right, int gap);

} // namespace board_band
