#pragma once

#include "platform/windows.h"

// How the frame shows its sheets. A sheet goes into the frame once its open event has run: at
// the size it then gives itself (its design size: the size it was given, else the size its
// layout asks for) or filling the work area, wholly inside the frame, the same at every opening. A window of its own (a response window, a sheet that is no frame
// sheet) opened while the frame is there stays in front of the frame.
namespace windows {

// A sheet host that shows its sheets itself (the frame); a host that is not one shows them as
// they are.
class SheetPlacer {
public:
    virtual ~SheetPlacer() = default;
    virtual void showSheet(SheetWindow *sheet) = 0;
};

// A sheet that fills the frame's work area (the room boards) instead of opening at its own size.
void setFillsFrame(SheetWindow *sheet, bool fills = true);
bool fillsFrame(const SheetWindow *sheet);

// A sheet that a new opening replaces (its open event closes the older one), where others are
// brought forward when they are opened again.
void setReplacedByOpening(SheetWindow *sheet, bool replaced = true);
bool replacedByOpening(const SheetWindow *sheet);

} // namespace windows
