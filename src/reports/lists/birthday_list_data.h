#pragma once

#include "platform/report_span.h"

#include <QDate>

class Transaction;

namespace dw {
class DataStore;
class Definition;
} // namespace dw

// "在住客人生日表" (dw_search_user_cx5): every guest in house (离开 0) with each room he holds,
// by room name, and the room's day rate in fj: 预定价格 ÷ 预住天数 to one decimal (halves away
// from zero), 0 without days, empty without a price.
namespace birthday_list {

inline constexpr char kTitle[] = "在住客人生日表";

const dw::Definition &dw_search_user_cx5();

// Replaces the store's rows and sets the heading. False when the read failed (t.sqlerrtext).
bool build(Transaction &t, const reports::Heading &heading, dw::DataStore &store);

// Deletes from the list the guests whose birthday (month and day) lies outside `first` to `last`,
// both included, the years aside; a span whose last day comes before its first in the year runs
// over the year end. Guests without a birth date always stay. Each call works on the rows that
// are left, so a deleted guest comes back only with a new read.
void keepBirthdays(dw::DataStore &store, const QDate &first, const QDate &last);

} // namespace birthday_list
