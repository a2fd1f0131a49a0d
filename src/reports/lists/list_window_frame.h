#pragma once

#include "uikit/report_window.h"

namespace dw {
class DataStore;
} // namespace dw

// The frame the front-desk list windows share on the report frame: a window of its own beside
// the frame (several open at once), fixed in size, the list dw_1 under the print, save and exit
// picture buttons (uo_4, uo_6, uo_5), the text export (".xls" named, tab-separated, no message).
// No span and no run button: the list is filled when the window opens. A window with a filter
// row of its own (the group query, the sundry-charge query, the birthday list) adds its controls
// and moves the buttons.
namespace front_desk_lists {

struct ListWindow {
    QString title;
    QSize sizeUnits;
    bool horizontalScroll = false;
    reports::Layout layout{};
};

reports::Options listWindowOptions(const ListWindow &window);

// The places of the print, save and exit buttons (their class size, 288 × 92, at the given
// corners) and of the list, in layout units.
reports::Layout listPlaces(QPoint print, QPoint save, QPoint exit, const QRect &list);

// The heading of a list: t_1 the hotel name followed by the report title, t_2 "报表时间:" and
// the PC's time of the heading, to the minute.
void setHeading(dw::DataStore &store, const reports::Heading &heading, const QString &title);

} // namespace front_desk_lists
