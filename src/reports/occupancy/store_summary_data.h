#pragma once

#include "platform/money.h"
#include "platform/report_span.h"

#include <QString>
#include <functional>

class Transaction;

namespace dw {
class DataStore;
class Definition;
} // namespace dw

// The business of every store of the chain over a span (d_mdyycx), one row per store of jd_mdmc
// in the order the list is read, each read on the store's own database (store_link.h): the
// check-ins (current stays and history by 入住时间), the check-outs (history by 退房时间), the
// settled room fees (history by 结帐时间, 已结账 = 1) and the settled telephone, dining and
// sundry fees (附加费用表 by 结账日期, 结账 = 1). Both bounds count. Only reads.
namespace store_summary {

inline constexpr char kReportName[] = "门店营业综合分析报表";

// Columns mdmc 门店名称, kfs 开房数, tfs 退房数, kff 客房费, cyf 餐饮费, dhf 电话费, zf 杂费;
// header texts t_1 (title), t_2 (span) and t_3 (print time).
const dw::Definition &d_mdyycx();

struct Figures {
    qint64 checkIns = 0;
    qint64 checkOuts = 0;
    Money roomFees{};
    Money phoneFees{};
    Money diningFees{};
    Money sundryFees{};
};

// The figures of the store `link` is connected to; a figure whose read fails stays 0.
Figures read(Transaction &link, const reports::Span &span);

// Asked when the store of that name is not reached: true goes on with the next store.
using GoOn = std::function<bool(const QString &store)>;

// Told after each store's row is appended (the window shows it at once).
using RowAdded = std::function<void()>;

// Empties `store` and appends a row per store reached, connecting to one store at a time and
// dropping each connection before the next. A store list that cannot be read gives no row.
void build(Transaction &t, const reports::Span &span, dw::DataStore &store, const GoOn &goOn,
           const RowAdded &rowAdded = {});

// Title (hotel name + "门店营业综合分析报表"), "报表时间:从…到…" and "打印时间:…".
void setHeader(dw::DataStore &store, const reports::Heading &heading, const reports::Span &span);

} // namespace store_summary
