// The guest the check-out and settlement benchmarks follow, on the shared hotel (bench_hotel.h):
// registered with a discount card, in three rooms, with 50 sundry lines over them, leaving with
// a member and a one-card booking.
#pragma once

#include "frontdesk/check_out/check_out_commit.h"
#include "platform/transaction.h"

#include <QString>
#include <QStringList>

namespace leaving_guest {

inline const QString kClerk = QStringLiteral("张三");
inline const QString kGuest = QStringLiteral("L00001");
inline const QString kGuestName = QStringLiteral("离店客人");
inline const QString kMemberCard = QStringLiteral("M0001");
inline const QString kOneCard = QStringLiteral("K0000");  // a discount card
inline const QStringList kLeavingRooms{QStringLiteral("1004"), QStringLiteral("1005"), QStringLiteral("1006")};
constexpr int kChargeLines = 50;  // his sundry lines (杂费详单表), one open ledger row per room

// The shared hotel (four rooms in ten occupied) and on top: wake-up calls and left luggage,
// members and one-card cards, the star levels and the points rule; an open ledger row per stay
// with sundry lines; the guest (deposit 300, paying cash) and his ledger rows and sundry lines
// over the rooms he leaves. Committed.
bool generate(Transaction &t);

// The guest back in his three rooms, checked in two days before the server's today, as before
// his check-out; the history rows and undo copies of his earlier rounds removed. Committed.
bool restoreStays(Transaction &t);

// His check-out of the three rooms, two days at 400, with the member and the one-card card.
check_out::Request checkOutRequest();

} // namespace leaving_guest
