#include "locks/door_cards/w_mkxt_hf_adl.h"

#include "locks/door_cards/card_images.h"
#include "locks/door_cards/lock_settings.h"
#include "locks/door_cards/names.h"
#include "platform/messagebox.h"

using namespace door_cards;
using namespace door_cards::ic_card_texts;

w_mkxt_hf_adl::w_mkxt_hf_adl(QWidget *parent) : IcCardWindow(QString::fromLatin1(names::w_mkxt_hf_adl), parent) {}

void w_mkxt_hf_adl::ue_1()
{
    const QString &i_krbh = parm().guest;  // the guest moving
    const QString i_rm1 = parm().rooms.value(0);  // the room left
    const QString i_rm2 = parm().rooms.value(1);  // the room moved into
    if (i_rm2.isEmpty()) {
        giveUp(parm().rooms);
        return;
    }
    const QString code = systemCode();
    if (code.isEmpty() || !reader()) {
        giveUp({i_rm1, i_rm2});
        return;
    }

    if (!askToStart(askCancel(i_rm1)) || !writeCard([] { return cancelImage(); }, kRetryWrite)) {
        giveUp({i_rm1, i_rm2});
        return;
    }
    releaseReader();
    msg::messageBox(kNotice, kCancelled);

    // The old card is blank now; without the guest's stay in the new room it stays so.
    const std::optional<CardStay> stay = guestCardStay(i_krbh, i_rm2);
    if (!stay) {
        giveUp({i_rm2});
        return;
    }
    const QDateTime end = stayEnd(stay->checkIn, stay->pricing, stay->planned);
    const auto image = [&] { return guestImage(code, i_rm2, takeCardNumber(), stay->checkIn, end); };
    if (!askToStart(askWrite(i_rm2)) || !writeCard(image, kRetry)) {
        giveUp({i_rm2});
        return;
    }
    msg::messageBox(kNotice, kWritten);
    finish();
}
