#pragma once

#include <QObject>

namespace meeting_rooms {

// Tells the open board that rooms, bookings or rentals changed. Each operation announces after
// its commit; the board reloads on `changed`.
class RoomEvents : public QObject {
    Q_OBJECT
public:
    static RoomEvents &instance();
    void announce() { emit changed(); }

signals:
    void changed();
};

inline void announceChange() { RoomEvents::instance().announce(); }

} // namespace meeting_rooms
