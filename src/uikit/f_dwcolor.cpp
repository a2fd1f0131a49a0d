/*
 * Turns a colour code into the grid's current-row band; code 0 passes an invalid QColor, which
 * stands for no band, and a null grid is ignored.
 */
#include "uikit/f_dwcolor.h"

#include "platform/dw_control.h"

bool f_dwcolor(dw::DataWindow *adw, int ai_rfi_cd)
{
    if (!adw)
        return true;
    switch (ai_rfi_cd) {
    case 0:
        adw->setCurrentRowColour(QColor());
        break;
    case 6:
        adw->setCurrentRowColour(QColor(166, 202, 240));
        break;
    case 7:
        adw->setCurrentRowColour(QColor(255, 227, 231));
        break;
    default:
        break;
    }
    return true;
}
