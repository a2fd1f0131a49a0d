#pragma once

class Transaction;

namespace dw {
class DataStore;
class Definition;
} // namespace dw

// "客人晨唤留言" (d_krhx): every wake-up call and message of u_krhx, the time shown as hh:mm.
namespace wake_up_list {

inline constexpr char kTitle[] = "客人晨唤留言";

const dw::Definition &d_krhx();

// Replaces the store's rows. False when the read failed (t.sqlerrtext).
bool build(Transaction &t, dw::DataStore &store);

} // namespace wake_up_list
