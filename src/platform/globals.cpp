#include "platform/globals.h"

#include <QList>

namespace {
QList<std::function<void()>> &resets()
{
    static QList<std::function<void()>> list;
    return list;
}
} // namespace

ApplicationState &tavrinel()
{
    static ApplicationState state;
    return state;
}

void resetGlobals()
{
    tavrinel() = ApplicationState();
    for (const auto &reset : resets())
        reset();
}

void onResetGlobals(std::function<void()> reset)
{
    resets().append(std::move(reset));
}
