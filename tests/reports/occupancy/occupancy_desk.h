#pragma once

#include "app/all_windows.h"
#include "frame_drive.h"
#include "hotel/behaviour.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/globals.h"
#include "platform/program.h"
#include "scripted_files.h"
#include "test_database.h"
#include "test_environment.h"
#include "window_driver.h"

#include "uikit/nvo_color_edits.h"
#include "uikit/uo_comctl_datetime.h"

#include <QPointer>
#include <QTest>
#include <functional>
#include <optional>

// An occupancy window opened from the frame menu on a small hotel of the test's own, by the
// seeded manager with the rights of the menu row (flag 2 for 查询处理, 3 for 系统报表); the check-out
// settings leavetime 12:00 and moreleavetime 18:00 unless the test leaves them out.
struct OccupancyDeskSetup {
    QString menuItem;
    const char *window;
    QList<int> flags;
    QDateTime now;  // the server's and the PC's clock
    bool checkOutSettings = true;
};

template <class Window>
struct OccupancyDesk {
    TemporarySettings settings;
    FakePcClock pc;
    FakeServerClock server;
    TestDatabase database;
    MessageRecorder messages;
    ScriptedFiles files;
    std::optional<frame_drive::Frame> frame;
    QPointer<Window> window;
    bool built = false;

    OccupancyDesk(const OccupancyDeskSetup &setup, const std::function<void(fixtures::Hotel &)> &facts)
        : pc(setup.now), server(setup.now)
    {
        driver::closeWorkWindows();
        resetGlobals();
        program::resetEnded();
        program::setEndHandler([](int) {});
        tavrinel().hotel_name = QStringLiteral("测试酒店");
        if (setup.checkOutSettings) {
            behaviour::write(QStringLiteral("leavetime"), QStringLiteral("12:00"));
            behaviour::write(QStringLiteral("moreleavetime"), QStringLiteral("18:00"));
        }
        session::logIn(fixtures::kSeededOperator, QStringLiteral("经理"), QString(), setup.now);
        if (!database.isReady())
            return;
        registerAllWindows();
        fixtures::Hotel h(database.sqlca());
        facts(h);
        if (!h.ok())
            return;
        built = true;
        frame.emplace(setup.flags);
        window = frame_drive::fromMenu<Window>(setup.menuItem, setup.window);
        driver::settle();
    }
    ~OccupancyDesk()
    {
        frame.reset();
        program::setEndHandler(nullptr);
        program::resetEnded();
        driver::closeWorkWindows();
    }
    OccupancyDesk(const OccupancyDesk &) = delete;
    OccupancyDesk &operator=(const OccupancyDesk &) = delete;

    dw::DataStore &store() const { return window->store(); }

    // The room types as the database returns them, unsorted.
    QStringList typesAsStored()
    {
        return database.sqlca().selectTexts(QStringLiteral("SELECT 规格名称 FROM 客房规格表")).value_or(QStringList());
    }

    // The span's days, picked as the operator picks them.
    void pickDays(const QDate &first, const QDate &last)
    {
        driver::child<uo_comctl_datetime>(*window, QStringLiteral("uo_1"))->of_setdatetime(QDateTime(first, QTime(0, 0)));
        driver::child<uo_comctl_datetime>(*window, QStringLiteral("uo_2"))->of_setdatetime(QDateTime(last, QTime(0, 0)));
    }
    // The span's days and the times typed over the boxes em_1 and em_2 ("hhmm" digits, or empty).
    void pickSpan(const QDate &first, const QString &firstTime, const QDate &last, const QString &lastTime)
    {
        pickDays(first, last);
        for (const auto &[box, digits] : {std::pair{"em_1", firstTime}, std::pair{"em_2", lastTime}}) {
            auto *field = driver::child<nvo_color_editmask>(*window, QString::fromLatin1(box));
            field->setFocus();
            field->selectAll();
            QTest::keyClick(field, Qt::Key_Backspace);
            driver::type(field, digits);
            driver::leave(field);
        }
    }
};
