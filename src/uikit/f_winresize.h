// Placement of the open work window over the frame's work area.
#pragma once

#include <QRect>

// Where the work window goes, in layout units: `workArea` is the frame's background picture
// (`p_1`: x, y, width, height), `toolbarHeight` the height of the frame toolbar (`uo_1`).
// With the skin on the window sits 30 units right of the picture and a toolbar's height below
// its top; with the skin off 10 units right and 50 units higher. Either way it is 10 units
// wider than the picture and as high.
namespace winresize {
QRect geometry(const QRect &workArea, int toolbarHeight, bool skinOn);
// True when log.ini (program folder), section "skin", key "enable" is exactly "1".
bool skinOn();
} // namespace winresize

// Moves and sizes the work window held in windows::opendwin() (nothing when none is open).
// Arguments as for winresize::geometry(); the skin switch is read afresh on every call.
void f_winresize(const QRect &workArea, int toolbarHeight);
