#pragma once

#include <QStringList>

namespace dw {
class DataWindow;
}

// The one-card report lists draw some cells of the current row on the light blue of the
// one-card lists and the same cells of every other row on white.
void highlightCurrentCells(dw::DataWindow *list, const QStringList &columns);
