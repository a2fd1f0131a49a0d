#include "members/vip/vip_photo_view.h"

#include "hotel/photo_view.h"
#include "hotel/photos.h"
#include "platform/transaction.h"

namespace vip_photo {

void showStored(QLabel *box, const QString &vipNumber, const QByteArray &placeholder)
{
    const auto stored = photos::read(db::sqlhy(), photos::kVips, vipNumber);
    photos::show(box, !stored ? QByteArray() : stored->isEmpty() ? placeholder : *stored);
}

} // namespace vip_photo
