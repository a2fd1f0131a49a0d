#pragma once

#include "app/all_windows.h"
#include "frame_drive.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "members/meeting_rooms/m_pophys.h"
#include "members/meeting_rooms/names.h"
#include "members/meeting_rooms/room_events.h"
#include "members/meeting_rooms/w_hysgl.h"
#include "message_recorder.h"
#include "platform/globals.h"
#include "platform/program.h"
#include "recording_printer.h"
#include "response_script.h"
#include "rooms_fixture.h"
#include "scripted_files.h"
#include "test_database.h"
#include "test_environment.h"
#include "window_driver.h"

#include <QListWidget>
#include <QPointer>

#include <optional>

// The meeting rooms' desk: the seeded operator logged in at 09:00 of kToday (server and PC
// clock) on terminal kTerminal, on duty there with a shift (u_zbyb) since 08:00, holding the
// cashier right (1), the manager reports (3) and the settings (4), the frame open. The
// meeting-room items of the frame are hidden for good; the desk chooses them as they would be.
namespace room_desk {

inline const QDate kToday(2026, 12, 21);
inline const QString kTerminal = QStringLiteral("总台1");
inline const QDateTime kShiftStart(kToday, QTime(8, 0));

struct Setup {
    QList<int> rights{1, 3, 4};
    bool shiftRow = true;  // the terminal's u_zbyb row
};

struct Desk {
    TemporarySettings settings;
    FakeServerClock server{QDateTime(kToday, QTime(9, 0))};
    FakePcClock pc{QDateTime(kToday, QTime(9, 0))};
    TestDatabase database;
    MessageRecorder messages;
    ResponseScript responses;
    ScriptedFiles files;
    RecordingPrinter printer;
    std::optional<frame_drive::Frame> frame;

    explicit Desk(const Setup &setup = {})
    {
        driver::closeWorkWindows();
        resetGlobals();
        program::resetEnded();
        program::setEndHandler([](int) {});
        tavrinel().hotel_name = QStringLiteral("测试酒店");
        session::logIn(fixtures::kSeededOperator, QStringLiteral("经理"), QString(), QDateTime(kToday, QTime(9, 0)));
        session::setTerminal(kTerminal);
        session::setFrontDesk(fixtures::kSeededOperator, kShiftStart);
        if (!database.isReady())
            return;
        fixtures::Hotel hotel(t());
        hotel.terminal(kTerminal);
        if (setup.shiftRow)
            hotel.shift(kTerminal, {.start = kShiftStart});
        registerAllWindows();
        frame.emplace(setup.rights);
    }
    ~Desk()
    {
        m_pophys::setPopHandler(nullptr);
        frame.reset();
        program::setEndHandler(nullptr);
        program::resetEnded();
        driver::closeWorkWindows();
    }
    Desk(const Desk &) = delete;
    Desk &operator=(const Desk &) = delete;

    bool isReady() const { return database.isReady(); }
    Transaction &t() { return database.sqlca(); }

    // The board, from its (hidden) item 会议室管理 of the front-desk menu.
    QPointer<w_hysgl> board(const driver::Where &where = driver::Where::current())
    {
        if (!frame_drive::chooseHiddenMenuItem(QStringLiteral("m_会议室管理"), where))
            return nullptr;
        driver::settle();
        return windows::find<w_hysgl>(QString::fromLatin1(names::w_hysgl));
    }

    // A window of another hidden item: m_会议室设置, m_会议室结算报表.
    template <class Window>
    QPointer<Window> fromHiddenItem(const QString &item, const char *windowName,
                                    const driver::Where &where = driver::Where::current())
    {
        if (!frame_drive::chooseHiddenMenuItem(item, where))
            return nullptr;
        driver::settle();
        return windows::find<Window>(QString::fromLatin1(windowName));
    }
};

// The board's item of a room; -1 when the board shows no such room.
inline int itemOf(w_hysgl &board, const QString &room)
{
    for (int i = 0; i < board.lv_1->count(); ++i)
        if (board.lv_1->item(i)->text() == room)
            return i;
    return -1;
}

// What the board's pop-up offers after a right click on `index` (-1: empty space): the items
// enabled, by object name.
inline QStringList enabledItems(w_hysgl &board, int index)
{
    QStringList enabled;
    m_pophys::setPopHandler([&](m_pophys &menu) {
        for (QAction *item : menu.actions())
            if (item->isEnabled())
                enabled << item->objectName();
    });
    board.lv_1_rightclicked(index, board.lv_1->mapToGlobal(QPoint(10, 10)));
    m_pophys::setPopHandler(nullptr);
    return enabled;
}

// A right click on the room and a click on the pop-up's item (m_会议室预定, m_预定转租用,
// m_会议室租用, m_会议室结算) when it is enabled; the window it opened, or null.
template <class Window = SheetWindow>
QPointer<Window> choose(w_hysgl &board, const QString &room, const QString &item, const char *windowName)
{
    const int index = itemOf(board, room);
    if (index < 0)
        return nullptr;
    bool clicked = false;
    m_pophys::setPopHandler([&](m_pophys &menu) {
        for (QAction *entry : menu.actions())
            if (entry->objectName() == item && entry->isEnabled()) {
                entry->trigger();
                clicked = true;
            }
    });
    board.lv_1_rightclicked(index, board.lv_1->mapToGlobal(QPoint(10, 10)));
    m_pophys::setPopHandler(nullptr);
    driver::settle();
    if (!clicked)
        return nullptr;
    return windows::find<Window>(QString::fromLatin1(windowName));
}

} // namespace room_desk

#define REQUIRE_ROOM_DESK(desk) REQUIRE_DATABASE((desk).database)
