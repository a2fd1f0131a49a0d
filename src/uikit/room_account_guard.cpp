/*
 * Puts the choice back on cash, after a message, unless guest and room are both filled in.
 */
#include "uikit/room_account_guard.h"

#include "platform/messagebox.h"
#include "platform/text.h"

#include <QLineEdit>
#include <QRadioButton>

namespace room_account {

bool hasGuestAndRoom(const QString &guest, const QString &room)
{
    // Trimmed first, so a field holding only spaces counts as missing.
    return !text::trimSpaces(guest).isEmpty() && !text::trimSpaces(room).isEmpty();
}

void guardChoice(const QLineEdit *guest, const QLineEdit *room, QRadioButton *cash)
{
    if (hasGuestAndRoom(guest->text(), room->text()))
        return;
    msg::messageBox(kMissingTitle, kMissingText);
    cash->setChecked(true);
}

} // namespace room_account
