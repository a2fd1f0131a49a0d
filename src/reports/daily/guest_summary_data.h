#pragma once

#include <QDate>
#include <QString>

#include <optional>
#include <utility>

class Transaction;

namespace dw {
class DataStore;
class Definition;
} // namespace dw

// The guest consumption summary (客人消费汇总报表): the guest accounts of 客人信息表 with 离开 <> 3
// chosen by registration dates and by name, and one summary line per listed guest: his rooms
// (current stays first, then the stay history, each in stay order, every occurrence), his room
// fee (the history's 应付价格 plus the fee so far of each current stay) and the telephone,
// dining and sundry charges of 附加费用表, all rooms and settled or not. Only reads.
namespace guest_summary {

// The guest list (dw_1): 客人编号, 姓名, 性别 and 离开 (shown as 状态) through their code tables;
// 登记时间 and 离开时间 kept, not shown.
const dw::Definition &dw_search_payoff1();
// The summary (dw_2): krbh, fjmc, kff "0.00", dhf, cyf, cf; the totals line t_1 "合计：",
// compute_5 (the four sums added) under fjmc and compute_1 … compute_4 under the amounts, over
// the rows shown.
const dw::Definition &dw_search_payoff5();

struct Choice {
    // Registration dates, both whole days included; a first date after the second is exchanged.
    // None: any registration time.
    std::optional<std::pair<QDate, QDate>> registered;
    // Text the name holds, blanks around it ignored, every character taken as itself. None: any name.
    std::optional<QString> name;
};

// Fills `guests` (dw_search_payoff1) with the chosen accounts in guest-number order and
// `summary` (dw_search_payoff5, its filter cleared) with their lines in the same order. The
// room fees of current stays are the report form of the room charge, on the settings and the
// server clock read once for the run; a stay whose fee has no value (no price or check-in
// time) leaves its guest's kff empty. False when a read failed (t.sqlerrtext tells why): both
// stores are then empty.
bool build(Transaction &t, const Choice &choice, dw::DataStore &guests, dw::DataStore &summary);

} // namespace guest_summary
