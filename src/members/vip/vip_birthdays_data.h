#pragma once

#include <QDate>

class Transaction;

namespace dw {
class DataStore;
class Definition;
class Predicate;
} // namespace dw

// The birthday reminder list: the VIP customers whose birthday (month and day of csrq, any
// birth year) lies in a span of days, both days included, with a card holder's points, spend
// and uses taken from the card account. Only the month and day of the span's dates count:
//  - a span whose first day comes after its last (12-20 to 01-10) runs over the year end: from
//    the first day to 12-31 and from 01-01 to the last day;
//  - a birthday on 02-29 is listed when 02-29 lies between the span's first and last day;
//  - a customer without a birth date is always listed.
// Only reads.
namespace vip_birthdays {

// d_vipkhtx: every VIP customer with the card figures, by VIP number.
const dw::Definition &d_vipkhtx();

// The rows of customers born within the span (or without a birth date).
dw::Predicate bornWithin(const QDate &first, const QDate &last);

// Replaces the store's rows by the customers of the span. False when the read failed
// (t.sqlerrtext tells why): the store is then empty.
bool list(Transaction &t, const QDate &first, const QDate &last, dw::DataStore &store);

} // namespace vip_birthdays
