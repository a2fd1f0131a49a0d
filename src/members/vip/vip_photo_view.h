#pragma once

#include <QByteArray>
#include <QString>

class QLabel;

// A VIP photo on screen (photos::show draws it).
namespace vip_photo {

// Shows the stored photo of the VIP customer (member database), `placeholder` when none is
// stored, nothing when the read fails.
void showStored(QLabel *box, const QString &vipNumber, const QByteArray &placeholder);

} // namespace vip_photo
