#include "locks/door_cards/w_mkxt_tf_adl.h"

#include "locks/door_cards/card_images.h"
#include "locks/door_cards/names.h"
#include "platform/messagebox.h"

using namespace door_cards;
using namespace door_cards::ic_card_texts;

w_mkxt_tf_adl::w_mkxt_tf_adl(QWidget *parent) : IcCardWindow(QString::fromLatin1(names::w_mkxt_tf_adl), parent) {}

void w_mkxt_tf_adl::ue_1()
{
    const QString i_fjh = parm().rooms.value(0);  // the room whose card is cancelled
    if (i_fjh.isEmpty()) {
        finish();
        return;
    }
    if (!reader() || !askToStart(askCancel(i_fjh)) || !writeCard([] { return cancelImage(); }, kRetryWrite)) {
        giveUp({i_fjh});
        return;
    }
    msg::messageBox(kNotice, kCancelled);
    finish();
}
