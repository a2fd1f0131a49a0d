#pragma once

class QComboBox;

namespace rooms {

// Fills the type and floor drop-downs of a room window from the database (names trimmed). Each
// keeps the item it showed while that is still listed and shows none otherwise. A list that
// cannot be read is reported in a message box and ends the filling (the floors are not read
// after the types failed): false then.
bool fillTypeAndFloorLists(QComboBox *types, QComboBox *floors);

} // namespace rooms
