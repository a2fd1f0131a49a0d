/*
 * Draws a list's row margin with a pointer beside the current row, asking the DataWindow for that
 * row at each paint and keeping no copy. install() creates the header, puts it in the grid and
 * ties its repaint to the list's focus signal.
 */
#include "uikit/row_focus_header.h"

#include "platform/dw_control.h"

#include <QPainter>
#include <QStyleOptionHeader>
#include <QTableView>

RowFocusHeader::RowFocusHeader(dw::DataWindow &list) : QHeaderView(Qt::Vertical), m_list(list)
{
    setObjectName(QStringLiteral("row_focus_indicator"));
    setSectionResizeMode(QHeaderView::Fixed);
}

RowFocusHeader *RowFocusHeader::install(dw::DataWindow &list)
{
    QTableView *grid = list.grid();
    if (!grid)
        return nullptr;
    auto *header = new RowFocusHeader(list);
    // Read before the swap, since setVerticalHeader() deletes the header it replaces.
    header->setDefaultSectionSize(grid->verticalHeader()->defaultSectionSize());
    grid->setVerticalHeader(header);
    // A repaint is enough to move the pointer.
    QObject::connect(&list, &dw::DataWindow::rowFocusChanged, header, [header] { header->viewport()->update(); });
    return header;
}

QString RowFocusHeader::mark(int row) const
{
    // Rows count from 1, so 0 or less gets no pointer even when getRow() returns it.
    return row > 0 && row == m_list.getRow() ? kPointer : QString();
}

void RowFocusHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = rect;
    option.section = logicalIndex;
    option.text = mark(m_list.rowOfLine(logicalIndex));
    option.textAlignment = Qt::AlignCenter;
    style()->drawControl(QStyle::CE_Header, &option, painter, this);
}

QSize RowFocusHeader::sectionSizeFromContents(int logicalIndex) const
{
    (void)logicalIndex;
    return QSize(fontMetrics().horizontalAdvance(kPointer) + 10, defaultSectionSize());
}
