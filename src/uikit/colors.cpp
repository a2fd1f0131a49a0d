/*
 * Converts between the designs' colour longs and QColor; a system colour converted and turned back
 * gives its plain RGB value, not its code.
 */
#include "uikit/colors.h"

namespace colors {

QColor toQColor(long value, const QPalette &palette)
{
    switch (value) {
    case kWindowText: return palette.color(QPalette::WindowText);
    case kButtonFace: return palette.color(QPalette::Button);
    case kWindowBackground: return palette.color(QPalette::Base);
    // Red is the lowest byte: kActiveTitle gives red 0, green 84, blue 227.
    default: return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
    }
}

long toLong(const QColor &color)
{
    return long(color.red()) + long(color.green()) * 256 + long(color.blue()) * 65536;
}

} // namespace colors
