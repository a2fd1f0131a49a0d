#pragma once

#include "app/all_windows.h"
#include "frame_drive.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "member_fixture.h"
#include "message_recorder.h"
#include "platform/globals.h"
#include "platform/program.h"
#include "response_script.h"
#include "scripted_files.h"
#include "test_database.h"
#include "test_environment.h"
#include "window_driver.h"

#include <QPointer>

#include <optional>

// The member windows' desk (VIP customers, one-card accounts): the seeded operator logged in at
// 09:00 of kToday (server and PC clock) with the rights given (by default those of the VIP
// menu, 8, and the manager reports, 3), the frame open. In chain mode the member rows live in a
// head office's database of their own (members()), and the store is "东城店"; otherwise
// members() is the store's database.
namespace member_desk {

inline const QDate kToday(2026, 12, 20);
inline const QString kStore = QStringLiteral("东城店");

struct Setup {
    bool chain = false;
    QList<int> rights{3, 8};
};

struct Desk {
    TemporarySettings settings;
    FakeServerClock server{QDateTime(kToday, QTime(9, 0))};
    FakePcClock pc{QDateTime(kToday, QTime(9, 0))};
    TestDatabase database;
    std::optional<HeadOfficeDatabase> headOffice;
    MessageRecorder messages;
    ResponseScript responses;
    ScriptedFiles files;
    std::optional<frame_drive::Frame> frame;

    explicit Desk(const Setup &setup = {})
    {
        driver::closeWorkWindows();
        resetGlobals();
        program::resetEnded();
        program::setEndHandler([](int) {});
        tavrinel().hotel_name = QStringLiteral("测试酒店");
        session::logIn(fixtures::kSeededOperator, QStringLiteral("经理"), QString(), QDateTime(kToday, QTime(9, 0)));
        if (!database.isReady())
            return;
        if (setup.chain) {
            headOffice.emplace();
            tavrinel().g_lsd = 1;
            session::setStore(kStore);
        }
        registerAllWindows();
        frame.emplace(setup.rights);
    }
    ~Desk()
    {
        frame.reset();
        headOffice.reset();
        program::setEndHandler(nullptr);
        program::resetEnded();
        driver::closeWorkWindows();
    }
    Desk(const Desk &) = delete;
    Desk &operator=(const Desk &) = delete;

    bool isReady() const { return database.isReady() && (!headOffice || headOffice->isReady()); }
    // The member transaction's database: the head office's in chain mode.
    Transaction &sqlhy() { return headOffice ? headOffice->sqlhy() : database.sqlca(); }
    QVariant memberScalar(const QString &sql, const QVariantList &binds = {})
    {
        return headOffice ? headOffice->scalar(sql, binds) : database.scalar(sql, binds);
    }
    fixtures::Members members() { return fixtures::Members(sqlhy()); }
    fixtures::Hotel hotel() { return fixtures::Hotel(database.sqlca()); }

    // A window of the VIP menu (items m_vip客户资料管理, m_vip客户资料查询, m_vip客户生日提醒,
    // m_客户积分兑换, m_一卡通管理), of the manager reports (m_客户积分兑换报表) or of the
    // queries (m_一卡通资料查询).
    template <class Window>
    QPointer<Window> open(const QString &menuItem, const char *windowName, const driver::Where &where = driver::Where::current())
    {
        QPointer<Window> window = frame_drive::fromMenu<Window>(menuItem, windowName, where);
        driver::settle();
        return window;
    }
};

} // namespace member_desk

#define REQUIRE_MEMBER_DESK(desk)                                                  \
    do {                                                                        \
        REQUIRE_DATABASE((desk).database);                                      \
        if ((desk).headOffice)                                                  \
            REQUIRE_HEAD_OFFICE(*(desk).headOffice);                            \
    } while (false)
