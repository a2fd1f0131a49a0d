#pragma once

#include <QByteArray>

class QLabel;

// A VIP photo on screen: the picture file's bytes decoded and scaled into the picture box.
namespace vip_photo {

// Shows the picture in `box`, as large as fits with its proportions kept, centred; bytes that
// do not decode (none included) leave the box empty.
void show(QLabel *box, const QByteArray &bytes);

} // namespace vip_photo
