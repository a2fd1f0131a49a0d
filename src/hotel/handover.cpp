/*
 * Keeps one process-wide record of the values that windows pass to each other. Readers get a const
 * reference from current(), so they see later writes too, while the setters here change the record
 * through state().
 */
#include "hotel/handover.h"

#include "platform/globals.h"

namespace handover {
namespace {

Handover &state()
{
    static Handover *h = [] {
        static Handover instance;
        // Registered once, on first use. The reset assigns into the same object, so references
        // handed out by current() stay valid.
        onResetGlobals([] { instance = Handover(); });
        return &instance;
    }();
    return *h;
}

} // namespace

const Handover &current()
{
    return state();
}

void pickRoom(const QString &room, const QString &guestNumber, const QString &guestName)
{
    Handover &h = state();
    h.g_fjh = room;
    h.g_userid = guestNumber;
    // Guest fields left at their defaults overwrite the former guest with empty texts.
    h.g_username = guestName;
}

void forgetRoom()
{
    state().g_fjh.clear();
}

void postToPickedRoom()
{
    // A copy: picking or forgetting a room later leaves the posting room as it is.
    state().g_xffjh = state().g_fjh;
}

void setInformationBoardOpen(bool open)
{
    state().g_ystf = open ? QStringLiteral("1") : QStringLiteral("0");
}

void setFinderSelector(int stayor)
{
    state().stayor = stayor;
}

void handToRegistration(const QString &guestNumber, const QString &guestName)
{
    state().userid_regtostay = guestNumber;
    state().username_regtostay = guestName;
}

void handToSettlement(const QString &guestNumber, const QString &guestName)
{
    state().userid_leavetopay = guestNumber;
    state().username_leavetopay = guestName;
}

void handToExtendStay(const QString &guestNumber, const QString &guestName)
{
    state().userid_continue = guestNumber;
    state().username_continue = guestName;
}

void showRoomType(const QString &type)
{
    state().roomtype_select = type;
}

void forgetRoomChoice()
{
    state().roomid_select.clear();
    state().roomtype_select.clear();
}

void pickCompanionRoom(const QString &room)
{
    state().g_xzfjh = room;
}

void chooseCashPoint(const QString &name)
{
    state().g_syd = name;
}

} // namespace handover
