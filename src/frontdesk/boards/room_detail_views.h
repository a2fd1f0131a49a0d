#pragma once

#include "platform/dw_definition.h"

#include <QString>
#include <QStringList>

// The three detail views of a room board, one definition each language fills with its own
// headings: the stays of an occupied or partly occupied room, the guest a held room waits for,
// and the form of any other room. Each reads the clicked room only (argument `room`).
namespace room_board {

// Headings, left to right: room, type, floor, state, beds, booked price, name, sex,
// receptionist, days, check-in time, discount, remark, confidentiality, deposit. Only the
// confidentiality flag is typed into, and the remark when `remarkEditable`.
dw::Definition guestsView(const QString &name, const QStringList &headings, bool remarkEditable);
// Headings: room, type, guest number, name, days, booked price, arrival, receptionist, beds,
// remark. Every shown column takes typing; nothing typed is stored.
dw::Definition heldView(const QString &name, const QStringList &headings);
// Labels of the form: room, type, floor, state, beds, description. Typing stores nothing.
dw::Definition roomView(const QString &name, const QStringList &labels);

} // namespace room_board
