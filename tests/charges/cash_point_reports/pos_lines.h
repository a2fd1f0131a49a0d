#pragma once

#include "platform/money.h"
#include "platform/transaction.h"

#include <QDateTime>
#include <QString>

// The few rows the cash-point reports read: cash points (u_syd), items (u_xfxmb) and
// point-of-sale lines (u_xfsyb), written as given and committed.
namespace pos_lines {

inline bool addCashPoint(Transaction &t, const QString &number, const QString &name)
{
    return t.execute(QStringLiteral("INSERT INTO u_syd (bh, syd, jgxh) VALUES (?, ?, '1')"), {number, name}) && t.commit();
}

inline bool addItem(Transaction &t, const QString &name)
{
    return t.execute(QStringLiteral("INSERT INTO u_xfxmb (xmmc, jg, kcjs) VALUES (?, 0, '否')"), {name}) && t.commit();
}

struct Line {
    QString cashPoint;
    QString item;
    QString kind;       // jzfs; empty: null
    QString quantity;   // sl, as decimal text
    Money amount;       // je
    QDateTime when;     // rq
};

inline bool addLine(Transaction &t, const Line &line)
{
    return t.execute(QStringLiteral("INSERT INTO u_xfsyb (syd, xmmc, jzfs, sl, je, rq, syy) VALUES (?, ?, ?, ?, ?, ?, '收银员')"),
                     {line.cashPoint, line.item, line.kind.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(line.kind),
                      line.quantity, line.amount.toSql(), line.when})
        && t.commit();
}

} // namespace pos_lines
