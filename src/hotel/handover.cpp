#include "hotel/handover.h"

#include "platform/globals.h"

namespace handover {
namespace {

Handover &state()
{
    static Handover *h = [] {
        static Handover instance;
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
    h.g_username = guestName;
}

void forgetRoom()
{
    state().g_fjh.clear();
}

void postToPickedRoom()
{
    state().g_xffjh = state().g_fjh;
}

void setInformationBoardOpen(bool open)
{
    state().g_ystf = open ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace handover
