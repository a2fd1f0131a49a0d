#pragma once

#include "platform/report_span.h"

class Transaction;

namespace dw {
class DataStore;
class Definition;
} // namespace dw

// "已退未结报表" (d_tfwj): the stays checked out whose room charge is not settled (已结账 0), less
// the history rows of a room change ("换房") and of an extension at a new price ("异价续房"); a
// row without czflag is not one either (plain comparisons). The total of 应付价格 under the rows.
namespace unsettled_checkouts {

inline constexpr char kTitle[] = "已退未结报表";

const dw::Definition &d_tfwj();

// Replaces the store's rows and sets the heading. False when the read failed (t.sqlerrtext).
bool build(Transaction &t, const reports::Heading &heading, dw::DataStore &store);

} // namespace unsettled_checkouts
