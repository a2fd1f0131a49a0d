#pragma once

#include <QHash>
#include <QRect>
#include <QSize>
#include <QString>

// Where a room board's controls stand as it is drawn, in layout units, and how its reload fits
// the room list, the filter lists and what stands under the list to the board's size: once, as
// the board opens; a later change of the board's size moves nothing.
namespace room_board {

struct BoardDesign {
    QSize size;                   // the board as drawn
    QHash<QString, QRect> places;  // by control name; the state panel's in the board's units too
    int listHeightLess = 250;     // the reload first makes lv_1 the board's height less this
    bool detailPane = false;      // dw_2 under the list (the status boards), else the state panel
};

const BoardDesign &chineseStatusDesign();       // w_search_room_info
const BoardDesign &englishStatusDesign();       // w_search_room_info_e
const BoardDesign &chineseInformationDesign();  // w_room_info
const BoardDesign &englishInformationDesign();  // w_room_info_e

// What the reload gives the controls it fits, in layout units, for a board of `boardUnits`.
struct ReloadPlaces {
    QRect lv_1, lb_2, lb_3, st_3, gb_1, dw_2;
};
ReloadPlaces reloadPlaces(const BoardDesign &design, const QSize &boardUnits);

} // namespace room_board
