#pragma once

// What the frame tests share: a database with right levels, the per-PC settings in a temporary
// folder, recorded message boxes, and work windows that stand in for the ones other modules
// build.

#include "frontdesk/boards/names.h"
#include "frontdesk/interim_settlement/names.h"
#include "hotel/pending_windows.h"
#include "members/onecard/names.h"
#include "settings/hotel_info/names.h"
#include "settings/options/names.h"
#include "hotel/session.h"
#include "hotel_fixtures.h"
#include "message_recorder.h"
#include "platform/globals.h"
#include "platform/program.h"
#include "platform/registry.h"
#include "platform/settings.h"
#include "platform/windows.h"
#include "shell/dispatch.h"
#include "shell/names.h"
#include "shell/w_main.h"
#include "test_database.h"
#include "test_environment.h"
#include "window_driver.h"

#include <QApplication>
#include <QSet>
#include <QStringList>

// A work window that counts its openings and can refuse to close.
class StandInWindow : public SheetWindow {
public:
    explicit StandInWindow(const QString &name) : SheetWindow(name) {}
    void onOpen() override
    {
        ++openings()[windowName()];
        order() << windowName();
    }
    bool onCloseQuery() override { return !refuseClose; }
    bool refuseClose = false;
    static QHash<QString, int> &openings()
    {
        static QHash<QString, int> counts;
        return counts;
    }
    // Every opening of a stand-in, in order.
    static QStringList &order()
    {
        static QStringList names;
        return names;
    }
};

// A modal window that closes at once.
class StandInResponse : public ResponseWindow {
public:
    explicit StandInResponse(const QString &name) : ResponseWindow(name) {}
    void onOpen() override
    {
        ++StandInWindow::openings()[windowName()];
        StandInWindow::order() << windowName();
        closeLater();
    }
};

namespace shell_test {

// Registers stand-ins for every window of the dispatch table and of the frame, except `unbuilt`.
inline void registerStandIns(const QSet<QString> &unbuilt)
{
    QStringList names;
    for (const QString &id : dispatch::ids()) {
        if (const dispatch::Target *target = dispatch::find(id)) {
            for (const QString &name : {target->window, target->englishWindow, target->picker, target->chainWindow}) {
                if (!name.isEmpty())
                    names << name;
            }
        }
    }
    names << QString::fromLatin1(names::w_search_room_info) << QString::fromLatin1(names::w_search_room_info_e);
    names.removeDuplicates();
    const QSet<QString> modal{QString::fromLatin1(names::w_about), QString::fromLatin1(names::w_lock),
                              QString::fromLatin1(names::w_option), QString::fromLatin1(names::w_hotel_info),
                              QString::fromLatin1(names::w_xzytwj), QString::fromLatin1(names::w_bb_hyczcx),
                              QString::fromLatin1(names::w_bb_hyczcx_ls)};
    for (const QString &name : std::as_const(names)) {
        if (unbuilt.contains(name))
            continue;
        if (modal.contains(name))
            windows::registerResponseWindow(name, [name] { return new StandInResponse(name); });
        else
            windows::registerWindow(name, [name] { return new StandInWindow(name); });
    }
}

inline void processEvents()
{
    // Twice: a window deleted in the first round may take its sub-window along in the second.
    for (int round = 0; round < 2; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// Every frame and work window gone, the counts cleared.
inline void closeEverything()
{
    if (w_main *frame = w_main::instance())
        delete frame;
    driver::closeWorkWindows();
    processEvents();
    windows::opendwin() = nullptr;
    StandInWindow::openings().clear();
    StandInWindow::order().clear();
}

struct Fixture {
    Fixture()
    {
        closeEverything();
        resetGlobals();
        program::resetEnded();
        program::setEndHandler([](int) {});
        ApplicationState &g = tavrinel();
        g.dirt = kSettingsSection;
        g.g_v = QStringLiteral("c");
        g.g_con = 2;
        g.g_ver = 1;
        g.g_zhb = 0;
        g.hotel_name = QStringLiteral("海景");
        g.hotel_area = QStringLiteral("三亚");
        // The room board at start is asked for only where a test says so.
        set(QStringLiteral("ftt"), QStringLiteral("0"));
    }
    ~Fixture()
    {
        closeEverything();
        program::setEndHandler(nullptr);
        program::resetEnded();
    }

    static void set(const QString &name, const QString &value) { f_set_file(kSettingsSection, name, value); }
    static void unset(const QString &name) { registry::remove(kSettingsRoot + kSettingsSection, name); }

    // A level with the flags granted and an operator of it, logged in (on duty when `onDuty`).
    bool logIn(const QList<int> &flags, bool onDuty = true, const QString &level = QStringLiteral("测试等级"))
    {
        Transaction &t = database.sqlca();
        if (!fixtures::addLevel(t, level, flags) || !t.commit())
            return false;
        session::logIn(QStringLiteral("张三"), level, QString(), QDateTime());
        session::setFrontDesk(onDuty ? QStringLiteral("张三") : QStringLiteral("李四"), QDateTime());
        return true;
    }

    int exitRows() const
    {
        return database.scalar(QStringLiteral("SELECT COUNT(*) FROM 员工登录表 WHERE 登录事件 = 2")).toInt();
    }

    TemporarySettings settings;
    TestDatabase database;
    MessageRecorder recorder;
};

} // namespace shell_test
