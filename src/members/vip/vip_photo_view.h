#pragma once

#include <QByteArray>
#include <QString>

class QLabel;

// A VIP photo on screen: the picture file's bytes decoded and scaled into the picture box.
namespace vip_photo {

// Shows the picture in `box`, as large as fits with its proportions kept, centred; bytes that
// do not decode (none included) leave the box empty.
void show(QLabel *box, const QByteArray &bytes);
// Shows the stored photo of the VIP customer (member database), `placeholder` when none is
// stored, nothing when the read fails.
void showStored(QLabel *box, const QString &vipNumber, const QByteArray &placeholder);

} // namespace vip_photo
