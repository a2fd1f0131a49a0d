#pragma once

#include "back_office_desk.h"
#include "hotel_builder.h"
#include "platform/money.h"

#include <QPointer>

// The business centre's desk: the seeded operator logged in at 09:00 of kToday (PC clock) with
// the 客人消费 (15) and 商务中心 (16) menus, the frame open; skins on or off as asked.
namespace query_desk {

inline const QDate kToday(2026, 12, 21);

inline QDateTime at(const QDate &day, int hour, int minute, int second = 0)
{
    return QDateTime(day, QTime(hour, minute, second));
}

struct Desk : back_office::Desk {
    explicit Desk(bool skins = false) : back_office::Desk(at(kToday, 9, 0), {15, 16}, skins) {}
};

// A business-centre charge (u_swsf).
struct Charge {
    QString guest;  // krbh
    QString item;   // xm
    Money amount;
    QString cashier;  // syy
    QDateTime time;   // rq
    QString kind = QStringLiteral("1");  // jzfs
};

inline bool addCharge(Transaction &t, const Charge &c)
{
    return t.execute(QStringLiteral("INSERT INTO u_swsf (krbh, krxm, fjmc, xm, je, jzfs, syy, rq) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                     {c.guest, QStringLiteral("客人") + c.guest, QStringLiteral("101"), c.item, QVariant::fromValue(c.amount), c.kind,
                      c.cashier, c.time});
}

// A consumption line (u_xfsyb).
struct Line {
    QString point;    // syd
    QString guest;    // krbh
    QString item;     // xmmc
    Money amount;     // je
    QString cashier;  // syy
    QDateTime time;   // rq
    QString kind = QStringLiteral("1");  // jzfs
};

inline bool addLine(Transaction &t, const Line &l)
{
    return t.execute(QStringLiteral("INSERT INTO u_xfsyb (krbh, krxm, fjmc, xmmc, gg, dj, je, zk, syy, rq, dh, jzfs, syd, sl) "
                                    "VALUES (?, ?, ?, ?, '', ?, ?, 100, ?, ?, ?, ?, ?, 1)"),
                     {l.guest, QStringLiteral("客人") + l.guest, QStringLiteral("101"), l.item, QVariant::fromValue(l.amount),
                      QVariant::fromValue(l.amount), l.cashier, l.time, QStringLiteral("D") + l.item, l.kind, l.point});
}

} // namespace query_desk

#define REQUIRE_QUERY_DESK(desk) REQUIRE_DATABASE((desk).database)
