#pragma once

#include "hotel/police_reports.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class Operation;
class Transaction;

// The rows behind the police guest-report files (police_reports.h): the guest's account
// (客人信息表), the companions registered under the guest's number (u_krxxtt) and the room each
// person stays in (客人信息表.fj, u_krxxtt.fjh).
namespace police_reports {

// Step of a check-in's operation: the rooms the guest's open stays hold (客房客人入住表), by
// name. When the guest holds exactly one room, the guest (fj) and every companion (fjh) are
// recorded in it; otherwise nothing is written and the caller has the operator place each
// person. Nothing when a statement failed (the operation has failed).
std::optional<QStringList> recordRoomsOfParty(Operation &op, const QString &guest);

// The guest's values and the companions', by their number in the group (bh), each companion
// with the room recorded for it; `guestRoom` is the guest's room. Nothing when a read failed or
// the guest has no account; `failure` then says why.
std::optional<Party> readParty(Transaction &t, const QString &guest, const QString &guestRoom, QString &failure);
// The persons of the guest's party recorded in `room`: the guest under the guest number, a
// member under the guest number followed by the member's number (bh).
std::optional<QList<Leaving>> readLeaving(Transaction &t, const QString &guest, const QString &room,
                                          QString &failure);

// After a committed check-in: the files of the guest (in `guestRoom`) and the companions.
Written reportCheckIn(Transaction &t, const QString &guest, const QString &guestRoom);
// After a committed check-out of `room`: a record for each person of the party recorded in it.
// Both do nothing while the switch is off; a failed read is a failure of the outcome.
Written reportCheckOut(Transaction &t, const QString &guest, const QString &room);

} // namespace police_reports
