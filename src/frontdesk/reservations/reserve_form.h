#pragma once

#include "frontdesk/check_in/basket_data.h"
#include "frontdesk/check_in/entry_fields_data.h"
#include "frontdesk/reservations/reservation_data.h"
#include "platform/money.h"
#include "uikit/text_table.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// What the reservation window (w_trans_reserve "客人预定" and its English copy
// w_trans_reserve_e "Room reservation") decides, without widgets: the texts and flags of each
// edition, the amount of a room, what 添加 puts into the basket, and the basket lines the window
// itself added, which are all it removes and all it completes. The window reads its fields into
// the structs here and shows what comes back. The guest panel and the entry fields follow the
// check-in window's rules (guest_panel_data.h, entry_fields_data.h).
namespace reserve_form {

using reservations::Language;

// --- the two editions --------------------------------------------------------------------------

struct Edition {
    Language language = Language::Chinese;
    const char *windowName = "";
    const char *finder = "";          // the guest finder 选择客人 opens
    QString title;
    QString guestBoxCaption;          // gb_1 while skins are off
    QString questionTitle;            // the question before a completion
    QStringList boards;               // the room boards refreshed when the window closes
    QStringList hiddenAtOpen;         // built but never shown
    bool tellsEmptyBasket = true;     // 完成 with nothing in the basket says so
    bool roomListTabStop = true;      // dw_1 is a Tab stop (the English design has it none)
    int kitTypeSize = 0;              // points of the kit's buttons and masks; 0: the kit's own
    TextTable captions;               // the controls' texts
    TextTable freeRoomHeadings;       // dw_1 columns
    TextTable basketHeadings;         // dw_2 columns
    QString freeRoomObject;           // the lists' layout names
    QString basketObject;

    QString caption(const QString &control) const;  // empty for a control without one
    QString heading(const TextTable &headings, const QString &column) const;
};
const Edition &edition(Language language);

// --- fixed texts (the same in both editions) ---------------------------------------------------

inline const QString kRefusalTitle = QStringLiteral("提示");
inline const QString kBadAmount = QStringLiteral("预价款额不是正确的金额!");
inline const QString kNoteTooLong = QStringLiteral("说明最多200个字!");
inline constexpr int kNoteLength = 200;  // 入住临时表.说明

// --- the amount of a room ----------------------------------------------------------------------

// em_1's spin range.
inline constexpr int kMinDays = 1;
inline constexpr int kMaxDays = 60;

// ddlb_2: the 21 discounts, "不打折" first, "全免" last.
QStringList discountItems();
// The percent charged for a discount item; a text not on the list as "不打折" (100).
int discountOf(const QString &item);
// The days a room is priced and kept for: em_1 read as a whole number, at least 1.
int daysOf(const QString &text);
// An amount as the fields show it: "840", "189.05", "535.8".
QString amountText(Money amount);

// What the amount of a room is computed from, as the fields show it.
struct AmountFields {
    QString standardPrice;  // st_21: per day (text that is not an amount counts as 0)
    QString days;           // em_1
    QString discount;       // ddlb_2
};
// sle_10 and the proposal for em_2: price × days × percent, to the cent (half up).
Money amountOf(const AmountFields &fields);

// --- 添加 ----------------------------------------------------------------------------------------

// What the fields hold when 添加 is pressed.
struct AddFields {
    QString guest;          // st_22
    QString room;           // st_30
    QString standardPrice;  // st_21
    QString type;           // rty: the type of the room picked
    QString days;           // em_1
    QString amount;         // em_2: the reserved amount of all the days
    QString discount;       // ddlb_2
    QString note;           // mle_2
    QString freeBeds;       // em_cws: the whole room is booked
};

// The basket row 添加 writes, or why there is none (title kRefusalTitle): no room picked
// (entry_fields::kChooseRoom), an amount below 0, a note too long to keep. Days below 1 are 1,
// an amount that is not one is 0, and the note's hint is no note.
struct AddPlan {
    std::optional<basket::Entry> entry;
    QString refusal;
};
AddPlan planAdd(const AddFields &fields);

// --- the lines this window added ---------------------------------------------------------------

// The basket lines this window put into 入住临时表 for its guest, in the order added. Another
// window's (or PC's) lines of the same guest are never among them: the window removes, shows and
// completes only these. They belong to one guest at a time: lines of another guest are taken
// only once these have left the basket (cleared).
class AddedLines {
public:
    const QString &guest() const { return m_guest; }
    // Whether lines of a guest other than `guest` are still held (their removal failed when
    // `guest` was loaded): nothing may be added or completed for `guest` until they are gone.
    bool heldForAnother(const QString &guest) const;
    const QList<reservations::BasketLine> &lines() const { return m_lines; }
    int count() const { return int(m_lines.size()); }
    bool isEmpty() const { return m_lines.isEmpty(); }
    // Their amounts together (tmoney).
    Money total() const;
    bool contains(const QString &room, const QString &type) const;

    // A line added for `guest`. Refused (false, nothing changed) while lines of another guest
    // are held.
    bool add(const QString &guest, const basket::Entry &entry);
    // The line of that room and type is no longer in the basket.
    void forget(const QString &room, const QString &type);
    void clear();
    // Keeps the lines that `basket` (the guest's rows as read) still holds, with what it holds
    // for them, and returns those rows in the order added: lines removed meanwhile (by another
    // window of the guest emptying its basket) are gone from the window too.
    QList<basket::Entry> keepPresent(const QList<basket::Entry> &basket);

private:
    QString m_guest;
    QList<reservations::BasketLine> m_lines;
};

// --- completing --------------------------------------------------------------------------------

// What the window holds when 完成 is pressed.
struct CompletionFields {
    QString guest;      // st_22
    QString guestName;  // st_23
    QString booker;     // sle_1
    QString phone;      // sle_2
    QDate arrival;      // uo_1
    QDate departure;    // uo_2
};
reservations::Completion completionOf(Language language, const CompletionFields &fields, const AddedLines &lines);

// 添加 or 完成 while the window still holds the lines of `heldGuest`, which could not be taken
// out of the basket when another guest was loaded: they are neither the shown guest's rooms nor
// forgotten. 全部取消 (or closing) takes them out.
QString otherGuestsLinesText(const QString &heldGuest);

} // namespace reserve_form
