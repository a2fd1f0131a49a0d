#include "locks/door_cards/w_mkxt_kf_adl.h"

#include "locks/door_cards/card_images.h"
#include "locks/door_cards/lock_settings.h"
#include "locks/door_cards/names.h"
#include "platform/clock.h"
#include "platform/messagebox.h"

using namespace door_cards;
using namespace door_cards::ic_card_texts;

w_mkxt_kf_adl::w_mkxt_kf_adl(QWidget *parent) : IcCardWindow(QString::fromLatin1(names::w_mkxt_kf_adl), parent) {}

void w_mkxt_kf_adl::ue_1()
{
    const QString &i_krbh = parm().guest;  // the guest checked in
    const QStringList &rooms = parm().rooms;
    if (rooms.isEmpty()) {
        finish();
        return;
    }
    const QString code = systemCode();
    if (code.isEmpty() || !reader()) {
        giveUp(rooms);
        return;
    }

    const QDateTime t_dt = f_getdate();  // every card of the run starts here
    QStringList left;
    for (qsizetype i = 0; i < rooms.size(); ++i) {
        const QString &t_fjh = rooms.at(i);
        const std::optional<CardStay> stay = guestCardStay(i_krbh, t_fjh);
        if (!stay) {
            left << t_fjh;
            continue;
        }
        const QDateTime t_end = stayEnd(t_dt, stay->pricing, stay->planned, DayStayEnds::AtNoon);
        const auto image = [&] { return guestImage(code, t_fjh, takeCardNumber(), t_dt, t_end); };
        if (!askToStart(askWrite(t_fjh)) || !writeCard(image, kRetry)) {
            giveUp(left + rooms.mid(i));
            return;
        }
        releaseReader();
        msg::messageBox(kNotice, kWritten);
    }
    if (left.isEmpty())
        finish();
    else
        giveUp(left);
}
