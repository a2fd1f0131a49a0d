#pragma once

#include "platform/report_span.h"

class Transaction;

namespace dw {
class DataStore;
class Definition;
} // namespace dw

// "客人杂费详单查询" (d_cfqdcx): the lines of 杂费详单表 whose rq lies in the span, both bounds
// included, narrowed to one guest number when one is given; the total of je over the lines shown.
namespace sundry_lines {

inline constexpr char kTitle[] = "客人杂费详单查询";

const dw::Definition &d_cfqdcx();

// Replaces the store's rows by the span's lines and shows only those of `guest` (blanks around it
// removed) unless it is empty. False when the read failed (t.sqlerrtext).
bool build(Transaction &t, const reports::Span &span, const QString &guest, dw::DataStore &store);

} // namespace sundry_lines
