#pragma once

#include "platform/dw_definition.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

class Transaction;

namespace dw {
class DataStore;
}

// The period movements (期内发生额明细, dw_qnmx): the rows of the movement journal 期内发生明细表
// whose time lies from t_time1 to t_time2, both included, optionally of one operator or of one
// terminal (bound in the query, never pasted into it), with the deposit and takings totals and
// their sum.
namespace period_movements {

// Columns 序号 (hidden), 客人编号, 姓名, 房间名称, 预付款, 营业款, 发生时间, 操作人员; the title
// t_2; in the summary "合计：", compute_1 (deposits), compute_2 (takings), compute_3 (their sum).
const dw::Definition &dw_qnmx();

// Retrieves the rows of the period into a dw_qnmx store, in time order; with an operator only
// his rows (an empty name finds none). Returns the number of rows, or -1 (errorText() tells why).
int retrieve(dw::DataStore &store, Transaction &t, const QDateTime &from, const QDateTime &to,
             const std::optional<QString> &operatorName);

// The movements of a terminal's shift (zdh), whoever wrote them: what changed its cash account.
int retrieveShift(dw::DataStore &store, Transaction &t, const QString &terminal, const QDateTime &from, const QDateTime &to);

// Every operator's name (姓名 of 操作员工表, barred ones too, as stored) in the order the
// database returns them; none when the read failed.
std::optional<QStringList> operatorNames(Transaction &t);

// "从" + from + "到" + to + "期内发生额明细", the times as "yy-mm-dd hh:mm".
QString title(const QDateTime &from, const QDateTime &to);

} // namespace period_movements
