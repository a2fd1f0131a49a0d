#pragma once

#include "platform/report_span.h"

#include <QString>

class Transaction;

namespace dw {
class DataStore;
class Definition;
} // namespace dw

// The front-desk operators' performance (d_yjcx): one row per operator of 操作员工表, barred and
// locked ones too, with the stays the operator opened (current stays by 入住处理服务员 and
// history rows by 开房处理服务员, both by 入住时间) and closed (history by 退房处理服务员 and
// 退房时间), and the deposits (预付款, refunds negative) and takings (营业款) the operator
// handled in 期内发生明细表 by 发生时间. Both bounds of the span count; a record counts for the
// operator whose 姓名 its operator text equals exactly. One statement; only reads.
namespace operator_performance {

// Columns yyyxm 员工姓名, kfcs 开房总次数, tfcs 退房总次数, skyj 收押金总款, skyy 收营业总款,
// zje 收总金额 (skyj + skyy); the header text t_2 carries the period.
const dw::Definition &d_yjcx();

// "从yy-mm-dd hh:mm到yy-mm-dd hh:mm期内发生额明细".
QString periodCaption(const reports::Span &span);

// Empties `store` (holding d_yjcx), writes the period into t_2 and appends one row per operator,
// ordered by name; an operator without records in the span gets zeros. False when the read
// failed (t.sqlerrtext tells why): no row then, the period is set.
bool build(Transaction &t, const reports::Span &span, dw::DataStore &store);

} // namespace operator_performance
