#include "members/vip/vip_photo_view.h"

#include "hotel/photos.h"
#include "platform/transaction.h"

#include <QLabel>
#include <QPixmap>

namespace vip_photo {

void show(QLabel *box, const QByteArray &bytes)
{
    QPixmap picture;
    if (bytes.isEmpty() || !picture.loadFromData(bytes)) {
        box->clear();
        return;
    }
    box->setAlignment(Qt::AlignCenter);
    box->setPixmap(picture.scaled(box->contentsRect().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void showStored(QLabel *box, const QString &vipNumber, const QByteArray &placeholder)
{
    const auto stored = photos::read(db::sqlhy(), photos::kVips, vipNumber);
    show(box, !stored ? QByteArray() : stored->isEmpty() ? placeholder : *stored);
}

} // namespace vip_photo
