#pragma once

#include "frontdesk/boards/board_texts.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

class Transaction;

// The room information boards: the status board without its detail pane, with a panel for
// changing room states by hand and for housekeeping's check-out permission instead. What an
// edition of the board says and which state words its panel knows, without widgets.
namespace info_board {

// The texts of the state panel and of its messages.
struct PanelTexts {
    QString roomLabel;        // st_9, before the room
    QString fromLabel;        // st_10, before its state
    QString changeButton;     // cb_10
    QString initialCaption;   // cb_12 as the window opens
    QString allowCaption;     // cb_12 when a click on it allows the check-out
    QString disallowCaption;  // cb_12 when a click on it withdraws the permission
    QString releaseCleaned;     // cb_1
    QString releaseOutOfOrder;  // cb_8
    QString releaseHeld;        // cb_9
    bool releaseHeldShown = true;
    QHash<int, QString> words;  // the state words of sle_2, by room_state code
    QList<int> targets;         // the target states of ddlb_1, in order
    // Messages.
    QString sameStateTitle;
    QString sameState;
    QString noRightTitle;
    QString noRight;
    QString errorTitle;        // failed reads and state changes
    QString readFailed;        // a click whose room cannot be read
    QString changeFailed;
    QString changedElsewhere;  // the room's state is no longer the one shown
    QString permitTitle;
    QString permitDone;
    QString permitErrorTitle;
    QString noGuests;          // a permission for a room without stays
    QString questionTitle;
    QString question;          // %1: the clicked button's caption
    QString bulkFailed;        // %1: the clicked button's caption
};

struct Edition {
    QString windowName;
    room_board::BoardTexts board;
    room_board::BoardOptions options;
    PanelTexts panel;
};

const Edition &chinese();  // w_room_info
const Edition &english();  // w_room_info_e

// The word of a state in the panel; empty for a state the panel has no word for (or none).
QString stateWord(const PanelTexts &texts, std::optional<int> state);
// Whether cb_10 may change a room in this state: every named state but occupied.
bool changeEnabled(const PanelTexts &texts, std::optional<int> state);
// The state a shown word stands for, as the present state of a change: occupied and partly
// occupied rooms are not changed here. Blanks around the word are ignored.
std::optional<int> presentState(const PanelTexts &texts, const QString &word);
// The state a target word stands for: any named state but occupied.
std::optional<int> targetState(const PanelTexts &texts, const QString &word);

// What a click on a room shows in the panel, read now.
struct PanelRoom {
    bool checkOutAllowed = false;  // cb_12 offers to withdraw the permission
    QString word;                  // sle_2
    bool changeEnabled = false;    // cb_10
    std::optional<QString> readError;  // the room could not be read: the database's text
};
PanelRoom readRoom(Transaction &t, const QString &room, const PanelTexts &texts);

} // namespace info_board
