#pragma once

#include "hotel/cash_journal.h"
#include "platform/money.h"
#include "platform/operation.h"
#include "platform/transaction.h"

#include <QDateTime>
#include <QString>
#include <QTest>

// Meeting rooms, bookings and rentals written straight into the tables, for the tests that need
// them as the starting state (the operations themselves are reached through their windows). The
// money they stand for is in the journal and this PC's shift as the operations leave it: a
// booking's or an open rental's deposit taken, a settled rental's amount; nothing for 0.
namespace rooms_fixture {

inline qint64 lastId(Transaction &t, const char *table)
{
    const auto row = t.selectOne(QStringLiteral("SELECT MAX(u_id) AS id FROM %1").arg(QString::fromLatin1(table)), {});
    return row ? row->integer(QStringLiteral("id")) : 0;
}

inline void addRoom(Transaction &t, const QString &name, const QString &state = QStringLiteral("空闲"), int capacity = 30,
                    const Money &price = Money::fromCents(50000))
{
    QVERIFY(t.execute(QStringLiteral("INSERT INTO jd_hysb (hysmc, jg, rnrs, state) VALUES (?, ?, ?, ?)"),
                      {name, price.toSql(), capacity, state}));
    QVERIFY(t.commit());
}

struct Booking {
    QString room;
    QString customer = QStringLiteral("华信公司");
    QString booker = QStringLiteral("李明");
    QString phone = QStringLiteral("13800000000");
    QDateTime start;
    QDateTime end;
    Money deposit{};
    QString note{};
};

// The money of a seeded row, in the shift of this PC's terminal.
inline bool bookMoney(Transaction &t, const QString &customer, const QString &room, Money deposit, Money takings)
{
    const cash_journal::Party party = cash_journal::Party::meetingRoom(customer, room);
    Operation op(t);
    if (!deposit.isZero() && !cash_journal::record(op, cash_journal::Movement::depositIn(party, deposit, {})))
        return false;
    if (!takings.isZero() && !cash_journal::record(op, cash_journal::Movement::takingsIn(party, takings, {})))
        return false;
    return op.commit();
}

inline qint64 addBooking(Transaction &t, const Booking &b)
{
    if (!bookMoney(t, b.customer, b.room, b.deposit, {}))
        return 0;
    if (!t.execute(QStringLiteral("INSERT INTO jd_hysydb (hysmc, khmc, ydr, lxdh, ksrq, jcrq, yj, bz) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                   {b.room, b.customer, b.booker, b.phone, b.start, b.end, b.deposit.toSql(), b.note})
        || !t.commit())
        return 0;
    return lastId(t, "jd_hysydb");
}

struct Rental {
    QString room;
    QString customer = QStringLiteral("华信公司");
    QString renter = QStringLiteral("李明");
    QString phone = QStringLiteral("13800000000");
    QDateTime start;
    QDateTime end;
    Money deposit{};
    Money amount{};
    QString state = QStringLiteral("0");
    QString operatorName = QStringLiteral("admin");
};

// An open rental also takes its room ("占用"), as the rental window leaves it.
inline qint64 addRental(Transaction &t, const Rental &r)
{
    const bool open = r.state == QLatin1String("0");
    if (!bookMoney(t, r.customer, r.room, open ? r.deposit : Money(), open ? Money() : r.amount))
        return 0;
    if (!t.execute(QStringLiteral("INSERT INTO jd_hysjzb (hysmc, khmc, zyr, lxdh, ksrq, jcrq, yj, je, zyczy, state) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {r.room, r.customer, r.renter, r.phone, r.start, r.end, r.deposit.toSql(), r.amount.toSql(),
                    r.operatorName, r.state}))
        return 0;
    if (open && !t.execute(QStringLiteral("UPDATE jd_hysb SET state = '占用' WHERE hysmc = ?"), {r.room}))
        return 0;
    if (!t.commit())
        return 0;
    return lastId(t, "jd_hysjzb");
}

} // namespace rooms_fixture
