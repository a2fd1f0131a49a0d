/*
 * Applies state changes an operator makes by hand: the step functions each add one write to a
 * caller's Operation, and the three actions wrap a step with the rights check, the messages and
 * the commit. Every refusal or question comes before the Operation is built, so Outcome::Nothing
 * means no write was attempted. A step that returns false keeps the commit after it from running,
 * and the action then returns Failed.
 */
#include "frontdesk/boards/room_maintenance.h"

#include "frontdesk/boards/room_board_data.h"
#include "hotel/room_release.h"
#include "hotel/room_state.h"
#include "hotel/session.h"
#include "platform/messagebox.h"
#include "platform/operation.h"

namespace room_maintenance {

bool changeState(Operation &op, const QString &room, int from, int to, const QString &failText,
                 const QString &changedElsewhere)
{
    // The expected old state stands in the WHERE clause, so test and write are one statement and
    // no other PC can get in between. If the room was shown as `from` but has since moved on, no
    // row matches and changedElsewhere is the text.
    return op.executeChanging(QStringLiteral("UPDATE 客房信息表 SET 当前状态 = ? WHERE 房间名称 = ? AND 当前状态 = ?"),
                              {to, room, from}, failText, changedElsewhere);
}

bool setCheckOutAllowed(Operation &op, const QString &room, bool allowed, const QString &noGuests)
{
    // The statement's own failure gets an empty text; only an update that matches no stay has
    // words, noGuests.
    return op.executeChanging(QStringLiteral("UPDATE 客房客人入住表 SET ystf_flag = ? WHERE 房间名称 = ?"),
                              {allowed ? QStringLiteral("1") : QStringLiteral("0"), room}, QString(), noGuests);
}

bool releaseAll(Operation &op, int state, const QString &failText)
{
    return op.execute(QStringLiteral("UPDATE 客房信息表 SET 当前状态 = ? WHERE 当前状态 = ?"), {room_state::Vacant, state},
                      failText);
}

bool releaseAllCleaned(Operation &op, const QString &failText)
{
    // Any value the release returns counts as success; only an empty optional is a failure.
    return room_release::releaseAll(op, failText).has_value();
}

namespace {

bool permitted(const info_board::PanelTexts &texts)
{
    // Asked at every click: a board stays open across a log-out and the next operator's login.
    if (session::rights(kRight))
        return true;
    msg::messageBox(texts.noRightTitle, texts.noRight, msg::Icon::Information, msg::Buttons::OK);
    return false;
}

} // namespace

Outcome changeRoom(Transaction &t, const QString &room, int from, int to, const info_board::PanelTexts &texts,
                   FailureReporter *reporter)
{
    if (!permitted(texts))
        return Outcome::Nothing;
    if (from == to) {
        msg::messageBox(texts.sameStateTitle, texts.sameState, msg::Icon::Information, msg::Buttons::OK);
        return Outcome::Nothing;
    }
    Operation op(t, texts.errorTitle, reporter);
    if (!changeState(op, room, from, to, texts.changeFailed, texts.changeFailed + QLatin1Char('\n') + texts.changedElsewhere)
        || !op.commit(texts.changeFailed))
        return Outcome::Failed;
    return Outcome::Done;
}

Outcome permitCheckOut(Transaction &t, const QString &room, bool allowed, const info_board::PanelTexts &texts,
                       FailureReporter *reporter)
{
    if (!permitted(texts))
        return Outcome::Nothing;
    // Only a room guests are staying in: one not found, or in another state, is left alone. A
    // room whose state is unset goes on.
    const auto note = room_board::readRoomNote(t, room);
    if (!note || (note->state && !room_state::heldByStay(*note->state)))
        return Outcome::Nothing;
    Operation op(t, texts.permitErrorTitle, reporter);
    if (!setCheckOutAllowed(op, room, allowed, texts.noGuests) || !op.commit(QString()))
        return Outcome::Failed;
    msg::messageBox(texts.permitTitle, texts.permitDone, msg::Icon::Information, msg::Buttons::OK);
    return Outcome::Done;
}

Outcome releaseRooms(Transaction &t, int state, const QString &caption, const info_board::PanelTexts &texts,
                     FailureReporter *reporter)
{
    // The rights come first, so an operator without them is never asked the question; any answer
    // other than 1 ends the action.
    if (!permitted(texts)
        || msg::messageBox(texts.questionTitle, texts.question.arg(caption), msg::Icon::Question, msg::Buttons::YesNo, 1)
            != 1)
        return Outcome::Nothing;
    const QString failText = texts.bulkFailed.arg(caption);
    Operation op(t, texts.errorTitle, reporter);
    // Rooms to be cleaned cannot share the blanket update to vacant, because some may still have
    // beds let.
    const bool written = state == room_state::ToClean ? releaseAllCleaned(op, failText) : releaseAll(op, state, failText);
    if (!written || !op.commit(failText))
        return Outcome::Failed;
    return Outcome::Done;
}

} // namespace room_maintenance
