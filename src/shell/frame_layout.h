#pragma once

#include <QRect>

#include <optional>

// Placement of the frame's controls, in layout units, as a function of the workspace (the
// frame's client area below its menu) and the current geometry of the toolbar, the outlook bar
// and the status bar.
namespace frame_layout {

struct Input {
    QRect workspace;                 // X, Y, W, H
    int statusHeight = 0;            // the status bar's height (never changed)
    int toolbarY = 0;
    int toolbarHeight = 0;
    QRect bar;                       // the outlook bar: x, y, width (never changed), height
    bool barVisible = true;
    std::optional<int> line1X1;      // x1 of the status bar's line_1; nothing when not described
};

// The status bar's objects that follow the width.
struct StatusObjects {
    int line1X2 = 0;
    int line3X1 = 0;
    int line3X2 = 0;
    int line2X2 = 0;
    int stMessWidth = 0;
};

struct Result {
    QRect mdi;                 // the MDI client
    QRect status;              // the status bar (its height unchanged)
    // False for a collapsed frame (width 10 or less): only the MDI client's provisional place and
    // the status bar were computed; everything below keeps its previous placement.
    bool full = false;
    StatusObjects objects;
    int barHeight = 0;         // the bar's new height (its old one when the bar is hidden)
    QRect picture;             // the background picture's area
};

// The full layout of a resize.
Result layout(const Input &input);

// ue_mdiresize: the MDI client beside the bar, ending 15 units above the bar's bottom.
QRect mdiBesideBar(const QRect &workspace, const QRect &bar);

} // namespace frame_layout
