#pragma once

#include "platform/dw_bands.h"

#include <QList>
#include <QWidget>

namespace dw {

class DataWindow;

// A DataWindow's header band on screen, above its headings: the header's texts written as the
// page writes them (dw::headerTexts), in the control's fonts, across the control's width; placed
// texts follow the sideways scroll. As high as its texts; hidden when there are none.
class HeaderBand : public QWidget {
public:
    explicit HeaderBand(DataWindow &window);

    // What the band writes, in its own pixels.
    QList<BandObject> objects() const;
    // Height and texts again after the layout's texts changed.
    void refit();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    // The grid's font changed: its texts take another height.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QFont fontOf(const QFont &own) const;
    int neededHeight() const;

    DataWindow &m_window;
};

} // namespace dw
