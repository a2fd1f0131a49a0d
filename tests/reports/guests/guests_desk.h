#pragma once

#include "app/all_windows.h"
#include "frame_drive.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/globals.h"
#include "platform/program.h"
#include "response_script.h"
#include "scripted_files.h"
#include "test_database.h"
#include "test_environment.h"
#include "window_driver.h"

#include <functional>
#include <optional>

// The front desk of the guest windows: the full edition (the group query is on its menu), the
// hotel "测试酒店", the seeded operator logged in at `pcNow` with a level of `rights`, the facts
// written, then the frame open.
struct GuestsDesk {
    TemporarySettings settings;
    FakePcClock pc;
    TestDatabase database;
    MessageRecorder messages;
    ResponseScript responses;
    ScriptedFiles files;
    std::optional<frame_drive::Frame> frame;
    bool ready = false;

    GuestsDesk(const QDateTime &pcNow, const QList<int> &rights, const std::function<void(fixtures::Hotel &)> &facts)
        : pc(pcNow)
    {
        driver::closeWorkWindows();
        resetGlobals();
        program::resetEnded();
        program::setEndHandler([](int) {});
        tavrinel().g_ver = 2;
        tavrinel().hotel_name = QStringLiteral("测试酒店");
        session::logIn(fixtures::kSeededOperator, QStringLiteral("经理"), QString(), pcNow);
        if (!database.isReady())
            return;
        registerAllWindows();
        fixtures::Hotel h(database.sqlca());
        facts(h);
        if (!h.ok())
            return;
        frame.emplace(rights);
        ready = true;
    }
    ~GuestsDesk()
    {
        frame.reset();
        program::setEndHandler(nullptr);
        program::resetEnded();
        driver::closeWorkWindows();
    }
    GuestsDesk(const GuestsDesk &) = delete;
    GuestsDesk &operator=(const GuestsDesk &) = delete;

    // A one-value read of the database, as text ("null" for a null).
    QString value(const QString &sql, const QVariantList &binds = {})
    {
        Transaction &t = database.sqlca();
        const auto row = t.selectOne(sql, binds);
        t.rollback();
        if (!row)
            return QStringLiteral("no row");
        return row->isNull(row->columns().value(0)) ? QStringLiteral("null") : row->value(0).toString();
    }
    bool write(const QString &sql, const QVariantList &binds = {})
    {
        Transaction &t = database.sqlca();
        return t.execute(sql, binds) && t.commit();
    }
};
