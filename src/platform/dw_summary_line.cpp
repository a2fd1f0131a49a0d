/*
 * Draws a grid's summary fields from the store's current state, with nothing kept between paints.
 * fields() picks the computeds that shownHere() accepts, places each by its column's present
 * position and takes its value from text(); paintEvent() draws that list. A repaint is therefore
 * enough to follow a moved or resized column.
 */
#include "platform/dw_summary_line.h"

#include "platform/dw_control.h"
#include "platform/dw_format.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>

namespace dw {

namespace {
constexpr int kCellPadding = 3;
} // namespace

SummaryLine::SummaryLine(DataWindow &window, QTableView &grid) : QWidget(&window), m_window(window), m_grid(grid)
{
    setObjectName(QStringLiteral("summary"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(grid.horizontalHeader(), &QHeaderView::sectionResized, this, qOverload<>(&QWidget::update));
    connect(grid.horizontalScrollBar(), &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
}

bool SummaryLine::shownHere(const Computed &computed)
{
    return computed.band == Band::Summary && computed.visible && !computed.underColumn.isEmpty();
}

bool SummaryLine::hasFields(const DataWindow &window)
{
    for (const Computed &c : window.store().definition().computeds())
        if (shownHere(c))
            return true;
    return false;
}

QString SummaryLine::text(const QString &computedName) const
{
    const DataStore &store = m_window.store();
    const Computed *computed = nullptr;
    for (const Computed &c : store.definition().computeds())
        if (c.name == computedName && shownHere(c))
            computed = &c;
    // A field without an expression still gets its place in fields(), with an empty text.
    if (!computed || !computed->expression)
        return QString();
    const Scope scope{&store, 1, store.rowCount(), 1, 0, 0};
    return formatComputed(computed->expression(scope), computed->format);
}

QSize SummaryLine::sizeHint() const
{
    return {0, m_window.store().definition().rowHeightPx() + 2};
}

QList<SummaryLine::Field> SummaryLine::fields() const
{
    QList<Field> shown;
    const Definition &d = m_window.store().definition();
    // From viewport pixels to this line's: with the viewport at 30 in the window and the line at
    // 10, the offset is 20, and a column scrolled to -15 starts at 5.
    const int offset = m_grid.viewport()->mapTo(&m_window, QPoint(0, 0)).x() - x();
    for (const Computed &c : d.computeds()) {
        const int column = shownHere(c) ? d.columnIndex(c.underColumn) : -1;
        if (column < 0 || m_grid.isColumnHidden(column))
            continue;
        const int left = offset + m_grid.horizontalHeader()->sectionViewportPosition(column);
        // A column 100 wide at 20 covers pixels 20 to 119, as QRect's right edge is its last
        // pixel; the padding leaves 23 to 116 for the text.
        QRect cell(left, 0, m_grid.columnWidth(column), height());
        // A field drawn unclipped runs on over the columns after its own.
        if (c.alignment & Qt::TextDontClip)
            cell.setRight(qMax(cell.right(), width() - 1));
        // A field's own face and size, drawn (and so measured) with what the line's font leaves to it.
        shown << Field{c.name, text(c.name), c.format, cell.adjusted(kCellPadding, 0, -kCellPadding, 0), c.alignment,
                       c.font != QFont() ? c.font.resolve(font()) : font()};
    }
    return shown;
}

int SummaryLine::widthFor(const QFontMetrics &metrics, const QString &text)
{
    // Adds back the padding that fields() takes off on both sides: a text of 94 pixels needs a
    // column of 100.
    return metrics.horizontalAdvance(text) + 2 * kCellPadding;
}

void SummaryLine::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    for (const Field &field : fields()) {
        painter.setFont(field.font);
        painter.drawText(field.room, field.alignment, field.text);
    }
}

} // namespace dw
