#pragma once

#include "platform/dw_definition.h"
#include "platform/report_span.h"

class Transaction;

namespace dw {
class DataStore;
}

// The guests in house (客人信息表.离开 = 0) with one line per current stay (客房客人入住表), by
// room name as text, each with its day rate in fj; the foreign guests' list drops the guests of
// the hotel's home country (jd_bgb), the groups' list the individual guests ("散客"). A null
// nationality or category never matches, so such guests stay. Only reads.
namespace in_house_guests {

struct List {
    const char *dataWindow;      // dw_search_user_cx2, dw_search_user_cx4
    const char *title;           // the report title after the hotel's name
    const char *categoryColumn;  // the column of 客人信息表.客人类别
};

inline constexpr List kForeign{"dw_search_user_cx2", "在住境外客人表", "客人信息表_客人类别"};
inline constexpr List kGroups{"dw_search_user_cx4", "在住团体统计表", "客人类别"};

const dw::Definition &dw_search_user_cx2();
const dw::Definition &dw_search_user_cx4();

// Fills the store with the list's guests and sets t_1 and t_2. False when the read failed
// (t.sqlerrtext tells why): the store is then empty, its heading set.
bool build(Transaction &t, const List &list, const reports::Heading &heading, dw::DataStore &store);

} // namespace in_house_guests
