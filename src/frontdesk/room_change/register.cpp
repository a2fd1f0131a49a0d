// The room-change windows are registered here once they are built.
namespace frontdesk_room_change {

void registerWindows() {}

} // namespace frontdesk_room_change
