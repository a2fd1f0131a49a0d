#include "platform/program.h"

#include <QApplication>
#include <QWidget>

namespace program {
namespace {
bool ended = false;
std::function<void(int)> &handler()
{
    static std::function<void(int)> h;
    return h;
}
} // namespace

void end(int exitCode)
{
    ended = true;
    if (handler()) {
        handler()(exitCode);
        return;
    }
    for (QWidget *window : QApplication::topLevelWidgets())
        window->hide();
    QCoreApplication::exit(exitCode);
}

bool hasEnded()
{
    return ended;
}

void setEndHandler(std::function<void(int)> h)
{
    handler() = std::move(h);
}

void resetEnded()
{
    ended = false;
}

} // namespace program
