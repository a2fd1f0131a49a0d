/*
 * Computes the places of the frame's controls from plain numbers, without touching a widget.
 * layout() does the full pass, while mdiBesideBar() places only the MDI client beside a bar that
 * already has its geometry.
 */
#include "shell/frame_layout.h"

namespace frame_layout {

Result layout(const Input &in)
{
    const int x = in.workspace.x();
    const int y = in.workspace.y();
    const int w = in.workspace.width();
    const int h = in.workspace.height();

    Result out;
    out.barHeight = in.bar.height();
    out.mdi = QRect(x, y - 4, w, h - in.statusHeight + 8);
    out.status = QRect(x - 4, out.mdi.y() + out.mdi.height(), w + 4, in.statusHeight);
    // The widths computed below would be negative here, so the caller gets the provisional places
    // with full still false.
    if (w <= 10)
        return out;

    out.full = true;
    out.objects.line1X2 = w;
    out.objects.line3X1 = w;
    out.objects.line3X2 = w;
    out.objects.line2X2 = w - 54;
    // With w = 1000 and line1X1 = 10, a is 54 and the text is 1000 - 54 - 184 = 762 wide.
    const int a = in.line1X1.value_or(0) + 44;
    out.objects.stMessWidth = w - a - 184;

    // Replaces the provisional MDI place; out.status keeps the position derived from it.
    if (in.barVisible) {
        out.barHeight = h - in.statusHeight - in.toolbarHeight;
        out.mdi = QRect(in.bar.x() + in.bar.width() + 12, in.bar.y(), w - in.bar.width() - 12, out.barHeight);
    } else {
        out.mdi = QRect(x, y, w, h - 90);
    }
    out.picture = QRect(in.bar.width(), in.toolbarY + in.toolbarHeight, w - in.bar.width() - 10,
                        h - in.statusHeight - in.toolbarHeight);
    return out;
}

QRect mdiBesideBar(const QRect &workspace, const QRect &bar)
{
    return QRect(bar.x() + bar.width() + 12, bar.y(), workspace.width() - bar.width() - 12, bar.height() - 15);
}

} // namespace frame_layout
