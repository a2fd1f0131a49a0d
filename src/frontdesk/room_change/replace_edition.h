#pragma once

#include "frontdesk/room_change/price_proposal.h"
#include "uikit/text_table.h"

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <optional>

// 客人换房 (w_trans_replace) and its English copy w_trans_replace_e, with their price dialogs
// w_trans_replace22 and w_trans_replace22_e: one class each, the texts chosen by the window name.
// Also what the windows decide without widgets: the list entries, the rooms they name and the
// dialog's figures.
namespace replace_edition {

// How a room-list entry reads: "101(规格:标准间 床位数:2)" or "101(type:标准间 beds:2)": the room
// trimmed, its type as stored and a bed count.
struct EntryForm {
    QString typeWord;  // "(规格:" or "(type:"
    QString bedsWord;  // " 床位数:" or " beds:"
    QString entry(const QString &room, const QString &type, int beds) const;
};

struct Edition {
    const char *windowName = "";
    const char *dialogName = "";  // the price dialog it opens
    bool english = false;
    QString title;
    TextTable captions;
    QStringList boards;   // refreshed (their cb_3) when the window closes
    bool noteShown = true;  // st_8
    bool treeByRoom = false;  // tv_1 keeps its stays in ascending order of room; else as read
    // The entries of both lists when a guest is chosen, and of lb_1 refilled after a change
    // (Chinese in both copies).
    EntryForm listEntries;
    // The entries of lb_2 refilled after a change (English in the English copy).
    EntryForm refilledVacantEntries;
    QString confirmTitle;
    QString typeQuestionTitle;
    QString typeQuestion;
    QString changedTitle;
    QString changedText;

    QString caption(const QString &control) const { return ui::textOf(captions, control); }
    // "确认将101换为102吗?", English "confirm to change 101 to 102?"
    QString confirmation(const QString &oldRoom, const QString &newRoom) const;
};

struct DialogEdition {
    const char *windowName = "";
    bool english = false;
    bool exitOnEscape = true;  // Esc presses the exit button; the English design has no cancel button
    TextTable captions;
    QString caption(const QString &control) const { return ui::textOf(captions, control); }
};

// nullptr for a name that is not one of the windows.
const Edition *find(const QString &windowName);
const Edition &edition(const char *windowName);
const DialogEdition &dialogEdition(const char *windowName);

// The room an entry names: the entry trimmed, up to its first "(".
QString roomOf(const QString &entry);

// The price dialog's figures. Amounts are typed with cents; blanks read as 0.
namespace dialog {
// The booked price shown for days typed in em_1: the daily price × the days (a blank or
// unreadable text counts as 0 days).
QString priceText(const room_change::Proposal &proposal, const QString &daysText);
// em_1 left empty (blanks only) becomes "1".
QString daysOnLeave(const QString &daysText);
// What 确定 hands back, or the message why not: days a whole number of at least 1, price and
// fee amounts of at least 0 with at most two decimals. `proposal` gives beds and daily price.
struct Answer {
    std::optional<room_change::Proposal> proposal;
    QString problem;  // set when proposal is none
};
Answer answer(const room_change::Proposal &proposal, const QString &days, const QString &price, const QString &fee, bool english);
} // namespace dialog

} // namespace replace_edition

Q_DECLARE_METATYPE(room_change::Proposal)
