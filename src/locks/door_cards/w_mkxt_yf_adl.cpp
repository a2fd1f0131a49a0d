#include "locks/door_cards/w_mkxt_yf_adl.h"

#include "locks/door_cards/card_images.h"
#include "locks/door_cards/lock_settings.h"
#include "locks/door_cards/names.h"
#include "platform/messagebox.h"

using namespace door_cards;
using namespace door_cards::ic_card_texts;

w_mkxt_yf_adl::w_mkxt_yf_adl(QWidget *parent) : IcCardWindow(QString::fromLatin1(names::w_mkxt_yf_adl), parent) {}

void w_mkxt_yf_adl::ue_1()
{
    const QString &i_krbh = parm().guest;  // the guest
    const QString room = parm().rooms.value(0);
    if (room.isEmpty()) {
        finish();
        return;
    }
    const QString code = systemCode();
    if (code.isEmpty() || !reader()) {
        giveUp({room});
        return;
    }
    const std::optional<CardStay> stay = guestCardStay(i_krbh, room);
    if (!stay) {
        giveUp({room});
        return;
    }
    const QDateTime end = stayEnd(stay->checkIn, stay->pricing, stay->planned);
    const auto image = [&] { return guestImage(code, room, takeCardNumber(), stay->checkIn, end); };
    if (!askToStart(askWrite(room)) || !writeCard(image, kRetry)) {
        giveUp({room});
        return;
    }
    msg::messageBox(kNotice, kWritten);
    finish();
}
