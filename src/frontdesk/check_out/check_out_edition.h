#pragma once

#include "frontdesk/check_out/check_out_request.h"
#include "hotel/room_charge.h"
#include "uikit/text_table.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

// The two editions of the check-out window: "客人退房" (w_trans_leave) and its English copy
// "Check out" (w_trans_leave_e). Same behaviour, other texts and other neighbours. Messages,
// payment texts and the pricing-mode texts stay Chinese in both.
namespace check_out_form {

using check_out::Language;
using Texts = TextTable;

// The captions that follow the pricing mode of the room shown.
struct ModeCaptions {
    QString planned;  // st_32, over st_44
    QString stayed;   // st_37, over st_46
    QString counted;  // st_4, before em_1
    QString charged;  // st_5, before em_2
    bool operator==(const ModeCaptions &) const = default;
};

struct Edition {
    Language language = Language::Chinese;
    const char *windowName = "";
    const char *finder = "";      // the guest finder 选择客人 opens
    const char *settlement = "";  // opened after a check-out of the guest's last room
    QString title;
    int width = 0;   // the window's size, in layout units
    int height = 0;
    QString listsCaption;         // gb_1 while skins are off
    QString roomCaption;          // gb_2 while skins are off
    QStringList boards;           // refreshed when the window closes, in this order
    bool showsPriceNote = false;  // st_57
    // ">>" reads each room's night-audit mark also while housekeeping need not release rooms
    // (the Chinese window reads it only while it must).
    bool moveAllReadsAuditAlways = false;
    // The check-out deadlines are compared with the fractions of a second of the clock (the
    // Chinese window compares to the second).
    bool exactTimes = false;
    // Tab goes through the remark, the amounts and the card numbers only; the lists, the check
    // boxes, the buttons and em_3 are reached with the mouse.
    bool tabsThroughAmountsOnly = false;
    // What the room computation leaves in em_1 .. em_3 before it fills them.
    QString clearedEdit;
    Texts captions;

    QString caption(const QString &control) const;  // empty for a control without one
    ModeCaptions captionsFor(room_charge::Mode mode) const;

    ModeCaptions byDay;
    ModeCaptions byHour;
    ModeCaptions byMonth;
};
const Edition &edition(Language language);

// st_52.
QString modeText(room_charge::Mode mode);

} // namespace check_out_form
