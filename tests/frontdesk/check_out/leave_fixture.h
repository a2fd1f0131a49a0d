#pragma once

#include "hotel/behaviour.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/globals.h"
#include "platform/money.h"
#include "test_database.h"
#include "test_environment.h"
#include "window_driver.h"

#include <QTest>
#include <optional>

// The hotel the check-out tests work in: a guest in house (赵一) with rooms of the standard type,
// another guest (钱二), this PC's check-out times 12:00 / 18:00 without the early rule, the
// room charge computed at check-out, and the operator holding the room-price right.
namespace leave_test {

inline const QDateTime kNow = at(QStringLiteral("2026-03-03 15:30:00"));
inline const QString kStandard = QStringLiteral("标准间");
inline const QString kGuest = QStringLiteral("26-03-01001");
inline const QString kGuestName = QStringLiteral("赵一");
inline const QString kOther = QStringLiteral("26-03-01002");
inline const QString kOtherName = QStringLiteral("钱二");
inline const QString kHead = QStringLiteral("26-03-01003");
inline const QString kHeadName = QStringLiteral("孙三");

inline Money yuan(const char *text)
{
    return Money::parseOrZero(QString::fromLatin1(text));
}

struct Fixture {
    TemporarySettings settings;
    FakeServerClock clock{kNow};
    TestDatabase database;
    MessageRecorder messages;
    std::optional<fixtures::Hotel> hotel;

    // checkOutTimes: this PC has its check-out times set.
    explicit Fixture(bool mayChangePrices = true, bool checkOutTimes = true)
    {
        driver::closeWorkWindows();
        resetGlobals();
        tavrinel().g_gff = 1;
        tavrinel().g_ykt = 1;
        session::logIn(QStringLiteral("张三"), QStringLiteral("前台"), QString(), kNow);
        session::setMenuGrants(mayChangePrices ? 1 : 0, QStringLiteral("0"));
        if (checkOutTimes) {
            behaviour::write(QStringLiteral("leavetime"), QStringLiteral("12:00"));
            behaviour::write(QStringLiteral("moreleavetime"), QStringLiteral("18:00"));
            behaviour::write(QStringLiteral("ifstarttime"), QStringLiteral("0"));
        }
        if (!database.isReady())
            return;
        hotel.emplace(database.sqlca());
        hotel->type(kStandard, {yuan("188")})
            .floor(QStringLiteral("三楼"))
            .room(QStringLiteral("301"))
            .room(QStringLiteral("302"))
            .room(QStringLiteral("303"))
            .room(QStringLiteral("1011"))
            .guest(kGuestName, {.number = kGuest, .left = 0, .idType = QStringLiteral("身份证"),
                                .idNumber = QStringLiteral("110101199003071233")})
            .guest(kOtherName, {.number = kOther, .left = 0})
            .guest(kHeadName, {.number = kHead, .left = 0});
    }
    ~Fixture()
    {
        driver::closeWorkWindows();
        resetGlobals();
    }

    Transaction &t() { return database.sqlca(); }

    bool write(const QString &sql, const QVariantList &binds = {})
    {
        const bool ok = t().execute(sql, binds) && t().commit();
        if (!ok)
            qWarning("%s: %s", qPrintable(sql), qPrintable(t().sqlerrtext));
        return ok;
    }

    // A stay of 赵一 (or `guest`) checked in two days ago at 14:00, two days for 376.
    fixtures::Hotel &stay(const QString &room, fixtures::StayFacts facts = {}, const QString &guest = kGuestName)
    {
        if (!facts.checkIn.isValid())
            facts.checkIn = at(QStringLiteral("2026-03-01 14:00:00"));
        if (facts.days == 1 && !facts.price) {
            facts.days = 2;
            facts.price = yuan("376");
        }
        return hotel->stay(guest, room, facts);
    }
    // The housekeeping switch (系统设置表 row 1) and a room's release.
    void needsRelease(bool on) { hotel->setting(1, {.note = on ? QStringLiteral("1") : QStringLiteral("0")}); }
    bool release(const QString &room)
    {
        return write(QStringLiteral("UPDATE 客房客人入住表 SET ystf_flag = '1' WHERE 房间名称 = ?"), {room});
    }
    bool audited(const QString &room)
    {
        return write(QStringLiteral("UPDATE 客房客人入住表 SET ys_flag = '1' WHERE 房间名称 = ?"), {room});
    }
    // A member card of a star level whose members pay `percent`.
    bool member(const QString &card, const QString &level, int percent)
    {
        return write(QStringLiteral("UPDATE u_xjb SET zk = ? WHERE xjmc = ?"), {percent, level})
               && write(QStringLiteral("INSERT INTO u_hyb (kh, xm, hyjb) VALUES (?, ?, ?)"), {card, kGuestName, level});
    }
    // A one-card account of a kind and a level paying `tenths` (9 = 90 %).
    bool oneCard(const QString &card, const QString &kind, const QString &level, const char *tenths)
    {
        return write(QStringLiteral("INSERT INTO xy_hysz (hydjbh, hydj, dzbl) VALUES (?, ?, ?)"),
                     {level, level, yuan(tenths).toSql()})
               && write(QStringLiteral("INSERT INTO xy_hygl (hybh, hyklx, hydj) VALUES (?, ?, ?)"), {card, kind, level});
    }
    bool registeredWithCard(const QString &guest, const QString &card)
    {
        return write(QStringLiteral("UPDATE 客人信息表 SET yktkh = ? WHERE 客人编号 = ?"), {card, guest});
    }
    bool inMergedBill(const QString &guest, const QString &head)
    {
        return write(QStringLiteral("INSERT INTO u_bzb (zbh, krbh, xm) VALUES (?, ?, '')"), {head, guest});
    }
};

} // namespace leave_test
