#pragma once

#include <QByteArray>

class QLabel;

namespace photos {

// Shows the picture in `box`, as large as fits with its proportions kept, centred; bytes that
// do not decode (none included) leave the box empty.
void show(QLabel *box, const QByteArray &bytes);

} // namespace photos
