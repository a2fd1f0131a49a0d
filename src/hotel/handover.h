#pragma once

#include "platform/money.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

// Values one window hands to the next, under the names the windows know them by. Every window
// reads them through handover::current(); each value is written only by the functions below,
// which say who owns it.

// The application's spare record of the original start-up (kept for the windows that fill it).
struct str_gotoall {
    QString oper_name;
    QDateTime ldt_time;
    QString computername;
    QString regcompanyname;
    QString regid;
    QString proini;
    QString s_toolbar;
    QString path;
    QString skinpath;
    QString opid;
    QString lg_name;
    QString lg_tel;
    QString lg_bz;
    QString lg_dataname;
};

struct Handover {
    // The room a board's right click chose (g_fjh) and, for an occupied room, the guest who
    // checked in first (g_userid, g_username). Owner: the room boards.
    QString g_fjh;
    QString g_userid;
    QString g_username;
    // The room a consumption entry posts to. Owner: the room pop-up's 增加消费 entry.
    QString g_xffjh;
    // The guest's own room, as the companion room dialog (w_xzxfjh) last confirmed it; read by
    // the police check-in files. Owner: w_xzxfjh.
    QString g_xzfjh;
    // Which pair the guest finder fills (stayor) and the pairs: for check-in after
    // registration, settlement after check-out, and extending a stay.
    int stayor = 0;
    QString userid_regtostay;
    QString username_regtostay;
    QString userid_leavetopay;
    QString username_leavetopay;
    QString userid_continue;
    QString username_continue;
    // The room and type a room chooser picked.
    QString roomid_select;
    QString roomtype_select;
    int logout_menu = 0;
    // "1" while a room information board is open (it lets housekeeping release rooms).
    QString g_ystf = QStringLiteral("0");
    // The cash point the consumption cashier sells at. Owner: the cash point chooser (w_xzsyd).
    QString g_syd;
    // The bill number and check-out mark a settlement hands on.
    QString g_dh;
    QString ls_tf;
    // Amounts a settlement hands to its payment windows: cash, sign bill, bank card.
    Money g_xj;
    Money g_qd;
    Money g_yhk;
    // Pictures a registration hands to the windows that store them (ID card, photo, scan).
    QByteArray lb_blob1;
    QByteArray lb_blob2;
    QByteArray lb_blob5;
    str_gotoall lst_all;
};

namespace handover {

const Handover &current();

// The room boards: the room under a right click, and its first guest (none for other states).
void pickRoom(const QString &room, const QString &guestNumber = {}, const QString &guestName = {});
// The frame, before it opens a reception window: the room chosen on a board is forgotten.
void forgetRoom();
// The pop-up's 增加消费 entry: the chosen room becomes the room the consumption posts to.
void postToPickedRoom();
// The room information board, while it is open (g_ystf "1") and when it closes ("0").
void setInformationBoardOpen(bool open);
// A window that opens the guest finder, just before it does: its selector (stayor, 1..9).
// The finder's close sets it back to 0, so one value serves one opening.
void setFinderSelector(int stayor);
// The guest pairs. regtostay: a registration's close check and every guest finder hand-over;
// leavetopay: the finder for the settlement windows, check-out on to settlement; continue:
// the finder for extend stay and deposit refund.
void handToRegistration(const QString &guestNumber, const QString &guestName);
void handToSettlement(const QString &guestNumber, const QString &guestName);
void handToExtendStay(const QString &guestNumber, const QString &guestName);
// The extension windows: the type of the room they show (roomtype_select), and their close,
// which forgets the room and type chosen (roomid_select, roomtype_select).
void showRoomType(const QString &type);
void forgetRoomChoice();
// The companion room dialog w_xzxfjh, on a confirmed 确定: the guest's own room (g_xzfjh).
void pickCompanionRoom(const QString &room);
// The cash point chooser w_xzsyd, on 确定: the cash point chosen (g_syd).
void chooseCashPoint(const QString &name);

} // namespace handover
