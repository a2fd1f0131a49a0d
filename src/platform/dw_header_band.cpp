/*
 * Draws the header texts as a widget that takes its height from them. Measuring and painting go
 * through one font rule, so the height fits what is drawn. The texts are laid out anew at each
 * paint from the current definition, row count and scroll offset, but the height changes only
 * through refit().
 */
#include "platform/dw_header_band.h"

#include "platform/dw_control.h"

#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QTableView>

#include <cmath>

namespace dw {

HeaderBand::HeaderBand(DataWindow &window) : QWidget(&window), m_window(window)
{
    setObjectName(QStringLiteral("header_band"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

// A font equal to a default-constructed QFont counts as not given; another one keeps the
// attributes it sets and takes the rest from the grid.
QFont HeaderBand::fontOf(const QFont &own) const
{
    const QTableView *grid = m_window.grid();
    const QFont shown = grid ? grid->font() : m_window.font();
    return own == QFont() ? shown : own.resolve(shown);
}

int HeaderBand::neededHeight() const
{
    return int(std::ceil(headerTextsBottom(m_window.store().definition(), [this](const QFont &own) { return fontOf(own); })));
}

QList<BandObject> HeaderBand::objects() const
{
    const DataStore &store = m_window.store();
    Scope scope;
    scope.store = &store;
    scope.lastRow = store.rowCount();
    scope.row = store.rowCount() > 0 ? 1 : 0;
    const QTableView *grid = m_window.grid();
    // A grid scrolled 120 pixels to the right moves the placed texts 120 pixels to the left.
    const qreal scrolled = grid ? grid->horizontalHeader()->offset() : 0;
    return headerTexts(store.definition(), scope, 0, width(), QPointF(-scrolled, 0),
                       [this](const QFont &own) { return fontOf(own); });
}

void HeaderBand::refit()
{
    const int height = neededHeight();
    setFixedHeight(height);
    setVisible(height > 0);
    update();
}

QSize HeaderBand::sizeHint() const
{
    return {0, neededHeight()};
}

bool HeaderBand::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        refit();
    // The event is only observed here and still reaches the watched object.
    return QWidget::eventFilter(watched, event);
}

void HeaderBand::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    paintBandObjects(painter, objects(), [this](const QFont &own) { return fontOf(own); });
}

} // namespace dw
