/*
 * Gives a list a background callback that compares the row being drawn with getRow(), and repaints
 * the grid's viewport whenever the row focus changes.
 */
#include "members/onecard/current_row_cells.h"

#include "members/onecard/onecard_list_data.h"
#include "platform/dw_control.h"

#include <QTableView>

void highlightCurrentCells(dw::DataWindow *list, const QStringList &columns)
{
    // The columns are captured by value because the callback outlives this call.
    list->setCellBackground([list, columns](int row, const QString &column) -> std::optional<QColor> {
        if (!columns.contains(column))
            return std::nullopt;
        return row == list->getRow() ? onecard_list::kCurrentRowColour : QColor(Qt::white);
    });
    // The row left and the row reached are drawn again.
    QObject::connect(list, &dw::DataWindow::rowFocusChanged, list, [list] {
        if (list->grid())
            list->grid()->viewport()->update();
    });
}
