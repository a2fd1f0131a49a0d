#pragma once

class Transaction;

namespace dw {
class DataStore;
class Definition;
} // namespace dw

namespace reports {
struct Heading;
}

// The in-house guest list with balances (在住客人列表): one line per guest in house and open stay,
// the guest's data, the stay, and its figures: the day rate fj, the room fee so far zff, the
// unpaid telephone, dining and sundry charges of the guest in that room (dhf, cyf, zf) and the
// balance fjmc (deposit less fee and unpaid charges). A totals line sums zff, dhf, cyf, zf and
// fjmc over the lines. Only reads; the cells cannot be typed into.
namespace inhouse_list {

inline constexpr char kTitle[] = "在住客人列表";

const dw::Definition &dw_search_user_cx9();

// Replaces the store's rows by the in-house stays (settings and the server clock read once) and
// sets t_1 and t_2. A stay without 预定价格 or 入住时间 has no fee, and then no balance. False
// when a read failed (t.sqlerrtext tells why): the store is then empty, its heading set.
bool build(Transaction &t, const reports::Heading &heading, dw::DataStore &store);

} // namespace inhouse_list
