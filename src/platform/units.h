#pragma once

#include <QList>
#include <QRect>

#include <cstddef>

// The layout units the windows' designs are drawn in, converted once here: at 96 dpi a pixel
// is 32/7 units across and 4 units down.
namespace units {

constexpr int toPixelsX(int units) { return (units * 7 + 16) / 32; }
constexpr int toPixelsY(int units) { return (units + 2) / 4; }
constexpr int toUnitsX(int pixels) { return (pixels * 32 + 3) / 7; }
constexpr int toUnitsY(int pixels) { return pixels * 4; }
// x, y, width, height in units as a pixel rectangle.
constexpr QRect rect(int x, int y, int width, int height)
{
    return QRect(toPixelsX(x), toPixelsY(y), toPixelsX(width), toPixelsY(height));
}

// A place in units: x, y, width, height.
struct Place {
    int x, y, width, height;
};
constexpr QRect rect(const Place &place)
{
    return rect(place.x, place.y, place.width, place.height);
}
// A control inside a frame, both places on the window: the control's place from the frame's
// corner, in pixels, so that on the window it stands where its own place puts it.
constexpr QRect rectInFrame(const Place &frame, const Place &place)
{
    return rect(place).translated(-toPixelsX(frame.x), -toPixelsY(frame.y));
}
// Controls inside a frame, each as rectInFrame gives it, in their order.
template <std::size_t N>
QList<QRect> rectsInFrame(const Place &frame, const Place (&places)[N])
{
    QList<QRect> rects;
    rects.reserve(qsizetype(N));
    for (const Place &place : places)
        rects << rectInFrame(frame, place);
    return rects;
}

} // namespace units
