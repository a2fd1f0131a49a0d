#pragma once

#include "platform/report_span.h"

#include <QString>
#include <QStringList>
#include <optional>

class Operation;
class Transaction;

namespace dw {
class DataStore;
class Definition;
} // namespace dw

// The cash transfer journal 交缴接表 as "交接缴款记录" lists it: the rows of a kind, of a span and
// of the operator who handed over, each condition optional and bound in the statement. A finance
// operator (right 12) corrects the remark, the people and the amounts of the rows listed, or
// deletes rows; the save re-reads the right in its own transaction and finds each row by its
// number and the values read, so a row changed elsewhere refuses it.
namespace handover_records {

// 交缴方式, as the list names it.
inline constexpr int kHandOver = 0;
inline constexpr int kHandUp = 1;
inline constexpr int kHandDown = 2;
inline constexpr int kCorrection = 3;

// The finance right that corrects the journal (权限位12, "财务管理(12)").
inline constexpr int kFinanceRight = 12;

// dw_search_affair: 交缴编号, 交缴时间, type (交缴方式), 交班人员, 接班人员, 预付款, 营业款, 说明.
// The people, the amounts and the remark are the columns a save writes; the number, the time and
// the kind are never written.
const dw::Definition &dw_search_affair();

struct Filter {
    std::optional<int> kind;
    std::optional<reports::Span> span;  // 交缴时间 within, both ends included
    QString operatorName;               // 交班人员 equal to it; empty: any
};

// Replaces the store's rows (and drops what was pending) by the journal's rows that pass the
// filter, in the order the database returns them. False when the read failed (t tells why): the
// store is then empty.
bool retrieve(Transaction &t, const Filter &filter, dw::DataStore &store);

// The shift operators: the names of the operators whose level grants right 1, trimmed, each once,
// in the order read. None when the read failed.
std::optional<QStringList> shiftOperators(Transaction &t);

// What a save refused for want of the right says.
inline const QString kNoFinanceRight = QStringLiteral("您的权限等级已没有财务管理(12)权限，更改未保存。");

// A step of the save: the level `level` must grant right 12 as 权限等级表 holds it now, then the
// store's deletions and changes are written. Fails the operation (nothing written) when the right
// is gone, a statement fails or a row was changed or removed elsewhere. The caller commits and
// then marks the store saved (resetUpdate).
bool save(Operation &op, const QString &level, dw::DataStore &store);

} // namespace handover_records
