// The generated hotel the benchmarks share: by default 2,000 rooms on 20 floors of 10 types,
// 20,000 guest accounts and 100,000 rows of stay history. Each benchmark says which rooms are held
// and adds what it needs on top.
#pragma once

#include "platform/transaction.h"

#include <QDateTime>
#include <QString>
#include <functional>

namespace bench_hotel {

constexpr int kTypes = 10;
// The hotel's size, from the benchmark's command line: --rooms N (100 a floor; 2,000 by default)
// and --history N (stays of departed guests; 100,000 by default); ten guest accounts a room.
int roomCount();
int floorCount();
int guestCount();
int historyStays();
// The moment the generated stays and history lead up to.
inline const QDateTime kNow{QDate(2026, 5, 10), QTime(12, 0, 0)};

QString roomName(int room);      // "1000" .. "20099": the floor, then the room's three digits
QString typeName(int type);      // "规格0" .. "规格9"
QString floorName(int floor);    // "1楼" .. "20楼"
QString guestNumber(int guest);  // "G000000" ..
QString guestName(int guest);    // "客人0" ..
int typeOf(int room);            // room i is of type i % kTypes
int bedsOf(int room);            // 1 to 3
int listPrice(int type);         // 价格一: 100 + 20 per type
int hourlyPrice(int type);       // 价格四, an hour: 30 + 5 per type

// Types, floors and rooms only, room i in the state `stateOf(i)`; not committed.
bool addRooms(Transaction &t, const std::function<int(int room)> &stateOf);

// Types (价格一 100 + 20 per type, 价格四 the hourly price), floors (100 rooms each) and rooms, room i in the state
// `stateOf(i)`. Guest i stays in room i, by the day, checked in i + 1 minutes before kNow for two
// days, whenever that room is held by a stay (1 or 5), and is then in house; every other guest has
// left. The history holds stays of departed guests (from number kRooms on), one leaving every
// quarter of an hour back from kNow, settled. Committed; false (with the driver's text in
// sqlerrtext) when an insert failed.
bool generate(Transaction &t, const std::function<int(int room)> &stateOf);

} // namespace bench_hotel
