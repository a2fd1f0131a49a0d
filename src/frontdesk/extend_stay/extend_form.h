#pragma once

#include "frontdesk/extend_stay/extend_edition.h"
#include "frontdesk/extend_stay/extend_stay_data.h"
#include "frontdesk/extend_stay/extension.h"
#include "frontdesk/extend_stay/stay_lines.h"
#include "platform/money.h"

#include <QDate>
#include <QString>
#include <optional>

// What the extension windows show and allow, without widgets: the fields the operator may
// change, the guest and room rows as texts, the figures, and what 确定 hands to the extension
// (or why it stops before asking). The window keeps the texts in its controls and the stay it
// shows; everything it decides is asked here.
namespace extend_form {

using extend_edition::Edition;
using extend_edition::Mode;

// The fields the operator may change besides the days. The charge of 客人续住 and the fee and
// new price of 异价续房 need the room-price right (g_xgfj 1); the deposit goes to this PC's
// shift, so only the operator on duty takes one. 异价续房's charge is always computed.
struct Access {
    bool charge = false;    // em_2
    bool deposit = false;   // em_3
    bool fee = false;       // em_4
    bool newPrice = false;  // em_5
};
Access access(Mode mode, bool priceRight, bool onDuty);

// The guest rows (st_1 .. st_13) of a guest in house.
struct GuestPanel {
    QString number;       // st_1, as handed over
    QString name;         // st_2
    QString nativePlace;  // st_3
    QString ethnicGroup;  // st_4
    QString guestType;    // st_5
    QString idType;       // st_6
    QString idNumber;     // st_7
    QString companions;   // st_8
    QString registered;   // st_9, "yyyy-MM-dd HH:mm:ss"; empty when unknown
    QString payment;      // st_10
    QString deposit;      // st_11, plain with two decimals
    QString signUnit;     // st_12
    QString signer;       // st_13
    bool signBill = false;  // the sign-bill row (st_62, st_63, st_12, st_13) is shown
};
GuestPanel guestPanel(const QString &number, const extend_stay::GuestAccount &account);

// The room rows of a stay line.
struct RoomPanel {
    QString room;         // st_14
    QString type;         // st_15
    QString floor;        // st_16
    QString plannedDays;  // st_17
    QString booked;       // st_18
    QString daysStayed;   // st_20 (and st_32)
    QString discount;     // st_21
    QString checkIn;      // st_22
    QString beds;         // st_24
    QString remark;       // mle_1: the stay's remark trimmed, marked when asked
    qint64 stayed = 0;    // the days stayed so far
    // st_19: the price a day; none below one planned day (the stay cannot be extended).
    std::optional<Money> unitPrice;
};
// `today` is the server's date; `marked` appends the new-price mark to the remark (the stay
// shown by the opening of 异价续房) only when the remark has room for it (kRemarkCharacters).
RoomPanel roomPanel(const extend_stay::StayLine &line, const std::optional<extend_stay::RoomPlace> &place,
                    const QDate &today, bool marked);

// mle_1 holds at most kRemarkCharacters characters (入住说明), counted as whole characters: a
// character outside the basic plane counts once and is never cut in two.
inline constexpr int kRemarkCharacters = 200;
qsizetype remarkCharacters(const QString &remark);
// The remark cut to its first kRemarkCharacters characters; as it is when it fits.
QString cutRemark(const QString &remark);

// The charge of em_2 (and the deposit 客人续住 proposes in em_3) when the days or the new price
// change: days × price, exact to the cent (days that are no whole number count as 0). No price
// gives 0.
Money charge(const QString &days, const std::optional<Money> &price);

// The stay a window shows and may extend: its guest as the guest rows show him, and the line of
// a complete room display.
struct Shown {
    QString guest;  // st_1
    QString name;   // st_2
    extend_stay::StayLine line;
    qint64 stayed = 0;    // st_20
    Money unitPrice;      // st_19 (st_29 in 异价续房)
};

// What the operator typed or left in the figures and the remark.
struct Typed {
    QString days;      // em_1
    QString charge;    // em_2 (typed in 客人续住 only)
    QString deposit;   // em_3
    // em_4, only from an operator who may type it (the room-price right); none: the extension
    // posts the fee the stay has run up at the commit.
    std::optional<QString> fee;
    QString newPrice;  // em_5
    QString remark;    // mle_1
};

// What 确定 does: stop with a message, or ask the confirmation and then extend.
struct Request {
    QString title;  // a stop: why
    QString text;
    std::optional<extend_stay::Extension> samePrice;
    std::optional<extend_stay::NewPriceExtension> newPrice;
    extend_edition::Confirmation confirmation;

    bool stops() const { return !samePrice && !newPrice; }
};
// No stay shown (or no guest, no room): the edition's precondition. A field that does not read
// as what it holds: its own message, nothing lost. Then the checks of the extension that need no
// database (extend_stay::refusal).
Request request(const Edition &e, const std::optional<Shown> &shown, const Typed &typed);

// The report after a committed extension at the stay's price: the planned days and the booked
// price as the commit left them.
QString samePriceReport(const Edition &e, const Shown &shown, const extend_stay::Extension &done,
                        const extend_stay::Outcome &committed);
// The report after a committed extension at a new price with a deposit: the days and the fee the
// closed segment was charged, and the stay's days from now, as the commit left them.
QString newPriceReport(const Shown &shown, const extend_stay::NewPriceExtension &done,
                       const extend_stay::Outcome &committed);

} // namespace extend_form
