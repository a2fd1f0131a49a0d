#pragma once

#include "platform/dw_definition.h"
#include "platform/report_span.h"

class Transaction;

namespace dw {
class DataStore;
}

// The day's check-ins of one guest category (客人信息表.客人类别): the open stays of 客房客人入住表
// checked in within the span, then the stays already in 客房客人入住历史表 (their room shown with a
// trailing "*", no remark, no nationality), both bounds included, a guest without an account row
// in neither. The total sums 预付款 over both. Only reads.
namespace checkins {

struct Category {
    const char *dataWindow;  // dw_rbb_rz, dw_rbb_rz2
    const char *reportName;  // t_5's text after the hotel's name
    const char *category;    // 散客, 团体
    const char *categoryColumn;  // the column of 客人类别
    const char *remarkHeading;   // the heading over 入住说明
};

inline constexpr Category kSingles{"dw_rbb_rz", "当日入住散客报表", "散客", "客人类别", "入住说明"};
inline constexpr Category kGroups{"dw_rbb_rz2", "当日入住团体报表", "团体", "客人信息表_客人类别", "说明"};

const dw::Definition &dw_rbb_rz();
const dw::Definition &dw_rbb_rz2();

// Replaces the store's rows by the span's check-ins of the category and sets t_5, t_3 and t_2.
// False when the read failed (t.sqlerrtext tells why): the store is then empty, its header set.
bool build(Transaction &t, const Category &category, const reports::Span &span, const reports::Heading &heading,
           dw::DataStore &store);

} // namespace checkins
