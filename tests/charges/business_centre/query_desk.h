#pragma once

#include "app/all_windows.h"
#include "frame_drive.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/globals.h"
#include "platform/money.h"
#include "platform/program.h"
#include "platform/skin.h"
#include "platform/transaction.h"
#include "recording_printer.h"
#include "response_script.h"
#include "scripted_files.h"
#include "test_database.h"
#include "test_environment.h"
#include "window_driver.h"

#include <QPointer>

#include <optional>

// The business centre's desk: the seeded operator logged in at 09:00 of kToday (PC clock) with
// the 客人消费 (15) and 商务中心 (16) menus, the frame open; skins on or off as asked.
namespace query_desk {

inline const QDate kToday(2026, 12, 21);

inline QDateTime at(const QDate &day, int hour, int minute, int second = 0)
{
    return QDateTime(day, QTime(hour, minute, second));
}

struct Desk {
    TemporarySettings settings;
    FakeServerClock server{at(kToday, 9, 0)};
    FakePcClock pc{at(kToday, 9, 0)};
    TestDatabase database;
    MessageRecorder messages;
    ResponseScript responses;
    ScriptedFiles files;
    RecordingPrinter printer;
    std::optional<frame_drive::Frame> frame;

    explicit Desk(bool skins = false)
    {
        driver::closeWorkWindows();
        resetGlobals();
        program::resetEnded();
        program::setEndHandler([](int) {});
        settings.writeProgramFile(QStringLiteral("log.ini"), skins ? "[skin]\nenable=1\n" : "[skin]\nenable=0\n");
        skin::reload();
        session::logIn(fixtures::kSeededOperator, QStringLiteral("经理"), QString(), at(kToday, 9, 0));
        if (!database.isReady())
            return;
        registerAllWindows();
        frame.emplace(QList<int>{15, 16});
    }
    ~Desk()
    {
        frame.reset();
        program::setEndHandler(nullptr);
        program::resetEnded();
        driver::closeWorkWindows();
    }
    Desk(const Desk &) = delete;
    Desk &operator=(const Desk &) = delete;

    bool isReady() const { return database.isReady(); }
    Transaction &t() { return database.sqlca(); }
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
