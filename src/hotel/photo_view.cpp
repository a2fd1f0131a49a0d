/*
 * Decodes photo bytes into a label, or clears it.
 */
#include "hotel/photo_view.h"

#include <QLabel>
#include <QPixmap>

namespace photos {

void show(QLabel *box, const QByteArray &bytes)
{
    QPixmap picture;
    if (bytes.isEmpty() || !picture.loadFromData(bytes)) {
        box->clear();
        return;
    }
    box->setAlignment(Qt::AlignCenter);
    // contentsRect() leaves out the label's frame, so the picture stays inside it.
    box->setPixmap(picture.scaled(box->contentsRect().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

} // namespace photos
