/*
 * Passes calls from other windows to the one installed frame through a single pointer.
 */
#include "platform/frame_hooks.h"

namespace frame_hooks {
namespace {
// Not owned, so a frame has to uninstall itself before it is destroyed.
Frame *installed = nullptr;
} // namespace

void install(Frame *frame)
{
    installed = frame;
}

void uninstall(Frame *frame)
{
    // If B was installed after A, a late uninstall(A) leaves B in place.
    if (installed == frame)
        installed = nullptr;
}

void keepOnTop(bool onTop)
{
    if (installed)
        installed->keepOnTop(onTop);
}

void setBackgroundShown(bool shown)
{
    if (installed)
        installed->setBackgroundShown(shown);
}

void setBackgroundPicture(const QString &fileName)
{
    if (installed)
        installed->setBackgroundPicture(fileName);
}

void relayout()
{
    if (installed)
        installed->relayout();
}

void showHotelIdentity(const QString &name, const QString &area)
{
    if (installed)
        installed->showHotelIdentity(name, area);
}

} // namespace frame_hooks
