#pragma once

#include "app/all_windows.h"
#include "frame_drive.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "hotel_fixtures.h"
#include "message_recorder.h"
#include "platform/globals.h"
#include "platform/program.h"
#include "platform/skin.h"
#include "platform/transaction.h"
#include "recording_printer.h"
#include "response_script.h"
#include "scripted_files.h"
#include "test_database.h"
#include "test_environment.h"
#include "window_driver.h"

#include <QList>
#include <functional>
#include <optional>

// A back-office desk: the seeded operator logged in at `now` (server and PC clock) with the
// menus of `flags`, every window registered and the frame open; skins on or off as asked. What
// must be in place before the frame opens (rows it reads, the operator's duty) is written by
// `beforeFrame`; when that fails the frame stays closed and `problem` says why.
namespace back_office {

struct Desk {
    TemporarySettings settings;
    FakeServerClock server;
    FakePcClock pc;
    TestDatabase database;
    MessageRecorder messages;
    ResponseScript responses;
    ScriptedFiles files;
    RecordingPrinter printer;
    std::optional<frame_drive::Frame> frame;
    QString problem;

    Desk(const QDateTime &now, const QList<int> &flags, bool skins = false,
         const std::function<bool(Transaction &)> &beforeFrame = {})
        : server(now), pc(now)
    {
        driver::closeWorkWindows();
        resetGlobals();
        program::resetEnded();
        program::setEndHandler([](int) {});
        settings.writeProgramFile(QStringLiteral("log.ini"), skins ? "[skin]\nenable=1\n" : "[skin]\nenable=0\n");
        skin::reload();
        session::logIn(fixtures::kSeededOperator, QStringLiteral("经理"), QString(), now);
        if (!database.isReady())
            return;
        if (beforeFrame && !beforeFrame(database.sqlca())) {
            problem = QStringLiteral("what the frame needs could not be written: ") + database.sqlca().sqlerrtext;
            return;
        }
        registerAllWindows();
        frame.emplace(flags);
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

} // namespace back_office
