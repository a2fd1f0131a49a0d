#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class FailureReporter;
class Operation;
class Transaction;

// The rooms of a guest's party: the guest (客人信息表.fj) and the companions registered under
// the guest's number (u_krxxtt.fjh, each by its u_id), each placed in one of the rooms the guest
// number stays in now (客房客人入住表). The police guest-report files name these rooms.
namespace companion_rooms {

// One person of the party and the room recorded for it now (empty when none).
struct Person {
    std::optional<qint64> companion;  // u_krxxtt.u_id; none for the guest
    QString name;                     // 姓名 / xm
    QString room;                     // fj / fjh
};

struct Party {
    QString guest;          // 客人编号
    QStringList rooms;      // the rooms the guest number stays in, by name: the choices
    QList<Person> persons;  // the guest first (also when the account is missing: no name, no
                            // room), then the companions by their number in the group (bh)
};

// None when a read failed (`failure` says why).
std::optional<Party> readParty(Transaction &t, const QString &guest, QString &failure);

// What recording refuses or reports.
inline const QString kFailTitle = QStringLiteral("错误");
inline const QString kWriteFailed = QStringLiteral("记录房间出错!");
QString notAStayText(const QString &person, const QString &room);  // the room is no longer the guest's
QString personGoneText(const QString &person);                     // the person's row is gone

// The room each person is left with: the chosen one, or the recorded one where none was chosen
// (an empty choice, or none past the end of `chosen`). One entry per person.
QStringList roomsAfter(const Party &party, const QStringList &chosen);

// Step: records the chosen rooms, one per person in the party's order. A person whose choice is
// empty or equal to the recorded room is not written (it keeps its room); every other choice
// must still be a room the guest number stays in. Companions are written by u_id.
bool recordRooms(Operation &op, const Party &party, const QStringList &chosen);

// The action of 确定: the step in one operation, committed. Returns the guest's room afterwards
// (roomsAfter's first entry); none when it failed: nothing is written and the failure went to
// `reporter` (a message box by default).
std::optional<QString> assignRooms(const Party &party, const QStringList &chosen, FailureReporter *reporter = nullptr);

// Lets the operator place the party of `guest` in its rooms (the dialog w_xzxfjh, opened by its
// name with the guest number) and returns when that is over, placed or not.
using PlaceParty = std::function<void(const QString &guest)>;

// Before the police check-in files of a committed check-in (or conversion): the room of each
// person of the guest's party. When the guest number stays in exactly one room, the guest and
// every companion are recorded in it (one operation, committed); otherwise `placeParty` is
// called. Returns the guest's room for the guest's file: the single room, or after placing the
// room recorded for the guest (客人信息表.fj) then, never one handed over by an earlier placing
// of another guest. None when recording or reading failed: nothing was written and the failure
// went to `reporter` (a message box by default).
std::optional<QString> roomForReport(const QString &guest, const PlaceParty &placeParty,
                                     FailureReporter *reporter = nullptr);

} // namespace companion_rooms
