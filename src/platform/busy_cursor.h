#pragma once

// The wait cursor while the database works (another PC's lock can hold a statement for seconds).
// Holds count: the cursor shows from the first until the last ends. A modal box or dialog shown
// meanwhile has the arrow over it, and holds taken while it shows bring the busy cursor back.
// Without a window system (a console program), or for work on a thread other than the window
// system's, nothing shows.
namespace busy_cursor {

void hold();
void release();

// One hold for a scope.
class Scope {
public:
    Scope() { hold(); }
    ~Scope() { release(); }
    Scope(const Scope &) = delete;
    Scope &operator=(const Scope &) = delete;
};

// The arrow while a modal box or dialog shows, when the busy cursor is on.
class OverModal {
public:
    OverModal();
    ~OverModal();
    OverModal(const OverModal &) = delete;
    OverModal &operator=(const OverModal &) = delete;
};

} // namespace busy_cursor
