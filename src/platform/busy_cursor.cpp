#include "platform/busy_cursor.h"

#include <QCursor>
#include <QGuiApplication>
#include <QList>
#include <QThread>
#include <optional>

namespace busy_cursor {
namespace {

struct State {
    int holds = 0;
    // Per modal box or dialog showing: the holds there were when it opened.
    QList<int> modalBases;
    // The cursor this layer has pushed, if any (one entry of the application's stack).
    std::optional<Qt::CursorShape> shown;
};

State &state()
{
    static State s;
    return s;
}

std::optional<Qt::CursorShape> wanted(const State &s)
{
    if (s.holds <= 0)
        return std::nullopt;
    if (s.modalBases.isEmpty() || s.holds > s.modalBases.last())
        return Qt::BusyCursor;
    return Qt::ArrowCursor;
}

// The cursor is the window system's and is set from its thread alone; work on a connection of
// another thread does not show in it (nor touch the holds, which that thread does not own).
bool onWindowThread()
{
    const QCoreApplication *application = QCoreApplication::instance();
    return qobject_cast<const QGuiApplication *>(application) && QThread::currentThread() == application->thread();
}

void apply()
{
    State &s = state();
    const std::optional<Qt::CursorShape> shape = wanted(s);
    if (shape == s.shown)
        return;
    if (!shape)
        QGuiApplication::restoreOverrideCursor();
    else if (!s.shown)
        QGuiApplication::setOverrideCursor(QCursor(*shape));
    else
        QGuiApplication::changeOverrideCursor(QCursor(*shape));
    s.shown = shape;
}

} // namespace

void hold()
{
    if (!onWindowThread())
        return;
    ++state().holds;
    apply();
}

void release()
{
    if (!onWindowThread())
        return;
    State &s = state();
    if (s.holds <= 0)
        return;
    --s.holds;
    // A hold from before the box opened may end while it shows.
    if (!s.modalBases.isEmpty() && s.modalBases.last() > s.holds)
        s.modalBases.last() = s.holds;
    apply();
}

OverModal::OverModal()
{
    if (!onWindowThread())
        return;
    state().modalBases.append(state().holds);
    apply();
}

OverModal::~OverModal()
{
    if (!onWindowThread())
        return;
    State &s = state();
    if (!s.modalBases.isEmpty())
        s.modalBases.removeLast();
    apply();
}

} // namespace busy_cursor
