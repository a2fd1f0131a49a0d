/*
 * Reads which room is recorded for each person of a guest's party and writes new choices back.
 * Persons and choices are matched by index alone: readParty sets the order, and roomsAfter and
 * recordRooms expect the choices in that same order. recordRooms leaves the commit to its caller,
 * assignRooms. roomForReport settles a single-room party without asking, and otherwise hands over
 * to the placing callback and then reads what was recorded.
 */
#include "frontdesk/check_in/companion_rooms_data.h"

#include "hotel/police_reports_data.h"
#include "platform/operation.h"
#include "platform/row.h"
#include "platform/transaction.h"

#include <QSet>

namespace companion_rooms {
namespace {

// Used both for the choices offered and for the check before writing, so the two follow the same
// definition of a stay.
const QString kStaysSql = QStringLiteral("SELECT 房间名称 FROM 客房客人入住表 WHERE 客人编号 = ? ORDER BY 房间名称");

// The list may be shorter than the party: with two choices for three persons, the third gets an
// empty one. A choice of blanks counts as empty too.
QString choiceOf(const QStringList &chosen, qsizetype person)
{
    return person < chosen.size() ? chosen[person].trimmed() : QString();
}

// How a message names a person: by name, else (an account without one) by the guest number.
QString nameOf(const Party &party, const Person &person)
{
    return person.name.isEmpty() ? party.guest : person.name;
}

} // namespace

QString notAStayText(const QString &person, const QString &room)
{
    return QStringLiteral("%1 选择的房间 %2 已不是该客人入住的房间，请重新选择!").arg(person, room);
}

QString personGoneText(const QString &person)
{
    return QStringLiteral("%1 的登记资料已不存在，房间未记录!").arg(person);
}

std::optional<Party> readParty(Transaction &t, const QString &guest, QString &failure)
{
    Party party;
    party.guest = guest;
    const auto rooms = t.selectTexts(kStaysSql, {guest});
    if (!rooms) {
        failure = t.failureReason(QStringLiteral("读取客人的房间出错!"));
        return std::nullopt;
    }
    party.rooms = *rooms;

    const auto account = t.selectOne(QStringLiteral("SELECT 姓名, fj FROM 客人信息表 WHERE 客人编号 = ?"), {guest});
    if (t.sqlcode == -1) {
        failure = t.failureReason(QStringLiteral("读取客人资料出错!"));
        return std::nullopt;
    }
    Person self;
    if (account) {
        self.name = account->text(QStringLiteral("姓名"));
        self.room = account->text(QStringLiteral("fj"));
    }
    // Added even without an account, so index 0 is the guest and companions start at 1. Its unset
    // companion id is what sends recordRooms to the guest table.
    party.persons << self;

    const QList<Row> companions =
        t.select(QStringLiteral("SELECT u_id, xm, fjh FROM u_krxxtt WHERE krbh = ? ORDER BY bh, u_id"), {guest});
    if (t.sqlcode == -1) {
        failure = t.failureReason(QStringLiteral("读取随行人员资料出错!"));
        return std::nullopt;
    }
    for (const Row &row : companions)
        party.persons << Person{row.integer(QStringLiteral("u_id")), row.text(QStringLiteral("xm")),
                                row.text(QStringLiteral("fjh"))};
    return party;
}

// With 101 and 102 recorded, the choices "" and 103 give 101 and 103.
QStringList roomsAfter(const Party &party, const QStringList &chosen)
{
    QStringList rooms;
    for (qsizetype i = 0; i < party.persons.size(); ++i) {
        const QString choice = choiceOf(chosen, i);
        rooms << (choice.isEmpty() ? party.persons[i].room : choice);
    }
    return rooms;
}

bool recordRooms(Operation &op, const Party &party, const QStringList &chosen)
{
    // Collected first so that a party without changes returns before any database access.
    QList<qsizetype> changed;
    for (qsizetype i = 0; i < party.persons.size(); ++i) {
        const QString choice = choiceOf(chosen, i);
        if (!choice.isEmpty() && choice != party.persons[i].room)
            changed << i;
    }
    if (changed.isEmpty())
        return true;

    // The rooms as they are now: another PC may have checked a room out since the dialog opened.
    QSet<QString> staying;
    for (const Row &row : op.select(kStaysSql, {party.guest}, QStringLiteral("读取客人的房间出错!")))
        staying.insert(row.text(QStringLiteral("房间名称")));
    // An empty set can also mean that the guest has no stays left, so failure is asked of the
    // operation and not read from the set.
    if (op.failed())
        return false;

    // Each person is checked just before being written, so a refusal may follow updates already
    // made for earlier persons. After false the caller must not commit.
    for (const qsizetype i : changed) {
        const Person &person = party.persons[i];
        const QString room = choiceOf(chosen, i);
        if (!staying.contains(room))
            return op.fail(notAStayText(nameOf(party, person), room));
        // The krbh condition keeps a companion who now belongs to another guest number from being
        // changed.
        const bool written =
            person.companion
                ? op.executeChanging(QStringLiteral("UPDATE u_krxxtt SET fjh = ? WHERE u_id = ? AND krbh = ?"),
                                     {room, *person.companion, party.guest}, kWriteFailed,
                                     personGoneText(nameOf(party, person)))
                : op.executeChanging(QStringLiteral("UPDATE 客人信息表 SET fj = ? WHERE 客人编号 = ?"), {room, party.guest},
                                     kWriteFailed, personGoneText(nameOf(party, person)));
        if (!written)
            return false;
    }
    return true;
}

std::optional<QString> assignRooms(const Party &party, const QStringList &chosen, FailureReporter *reporter)
{
    Operation op(db::sqlca(), kFailTitle, reporter);
    // The commit is reached only after every changed person was written.
    if (!recordRooms(op, party, chosen) || !op.commit())
        return std::nullopt;
    const QStringList rooms = roomsAfter(party, chosen);
    return rooms.isEmpty() ? QString() : rooms.first();
}

std::optional<QString> roomForReport(const QString &guest, const PlaceParty &placeParty, FailureReporter *reporter)
{
    {
        // The inner block ends this operation before placeParty runs, so it does not stay open
        // while the operator decides.
        Operation op(db::sqlca(), kFailTitle, reporter);
        const auto rooms = police_reports::recordRoomsOfParty(op, guest);
        if (!rooms || !op.commit())
            return std::nullopt;
        // No room at all goes on to the placing just as several rooms do.
        if (rooms->size() == 1)
            return rooms->first();
    }
    placeParty(guest);
    Transaction &t = db::sqlca();
    // The callback returns nothing, so the outcome is read from the guest's row.
    const auto account = t.selectOne(QStringLiteral("SELECT fj FROM 客人信息表 WHERE 客人编号 = ?"), {guest});
    if (t.sqlcode == -1) {
        const QString failure = t.failureReason(QStringLiteral("读取客人的房间出错!"));
        // No operation exists here to report the failure, so it is passed on directly, to a
        // message box when no reporter was given.
        MessageBoxReporter shown;
        (reporter ? reporter : &shown)->report(kFailTitle, failure);
        return std::nullopt;
    }
    // An empty text means no room or no account; the empty optional is kept for failures.
    return account ? account->text(QStringLiteral("fj")) : QString();
}

} // namespace companion_rooms
