/*
 * Creates buttons and fills money boxes the same way for the meeting-room windows.
 */
#include "members/meeting_rooms/room_controls.h"

#include "platform/controls.h"
#include "uikit/nvo_color_edits.h"

#include <QPushButton>

namespace room_controls {

QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = ui::make<QPushButton>(parent, name);
    b->setText(caption);
    b->setAutoDefault(false);
    return b;
}

void showMoney(nvo_color_editmask *box, Money amount)
{
    // 12050 cents leave 50, so the mask gets two decimals; 12000 leave 0 and the mask stays whole.
    box->setMask(nvo_color_editmask::MaskType::Numeric,
                 amount.cents() % 100 == 0 ? QStringLiteral("########") : QStringLiteral("########.00"));
    box->setText(amount.toShortText());
}

} // namespace room_controls
