#pragma once

#include "platform/money.h"

#include <QDateTime>
#include <QString>
#include <optional>

class Operation;

// The income and expense book (u_szb): one line per entry, standing by itself; no account
// takes it into account.
namespace income_book {

inline const QString kIncome = QStringLiteral("收入");
inline const QString kExpense = QStringLiteral("支出");

struct Line {
    QString kind;  // kIncome or kExpense
    QString item;
    Money amount;
    QDateTime at;  // the chosen day at the server's time of day
    QString handler;
    QString approver;
    QString remark;
};

// The step: inserts the line; its u_id, none when the insert failed (the operation reports it
// with the database's text alone).
std::optional<qint64> insertLine(Operation &op, const Line &line);

} // namespace income_book
