#pragma once

#include <QString>

// What other windows change on the running frame at once: its place above other windows, its
// background picture, its layout and the hotel it names. The frame installs itself when it is
// made; while no frame is installed the calls below do nothing.
namespace frame_hooks {

class Frame {
public:
    virtual ~Frame() = default;
    // On: the frame stays above all other windows. Off: it drops that and goes to the bottom.
    virtual void keepOnTop(bool onTop) = 0;
    virtual void setBackgroundShown(bool shown) = 0;
    // A file name in the frame's background folder (background_pictures::folder()).
    virtual void setBackgroundPicture(const QString &fileName) = 0;
    // The frame lays out its toolbar, bars and background again.
    virtual void relayout() = 0;
    // The hotel's name and area changed: the title and the status bar's user item show them.
    virtual void showHotelIdentity(const QString &name, const QString &area) = 0;
};

void install(Frame *frame);
// Removes `frame` when it is the one installed.
void uninstall(Frame *frame);

void keepOnTop(bool onTop);
void setBackgroundShown(bool shown);
void setBackgroundPicture(const QString &fileName);
void relayout();
void showHotelIdentity(const QString &name, const QString &area);

} // namespace frame_hooks
