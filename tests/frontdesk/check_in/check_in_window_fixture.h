/*
 * Puts up a seeded hotel with a logged-in clerk for a test and drives the check-in window from
 * outside. Building a Fixture clears windows and globals left behind, logs the clerk in, installs
 * the recording lock driver and then fills the database. open() leaves the guest and the room in
 * the handover state before it opens the window, which is given nothing but its name. The free
 * functions then find controls by name to read, click and type, while basketOf() and count() look
 * at what reached the database.
 */
#pragma once

#include "app/all_windows.h"
#include "frontdesk/boards/names.h"
#include "frontdesk/check_in/basket_data.h"
#include "frontdesk/check_in/names.h"
#include "frontdesk/check_in/stays_data.h"
#include "frontdesk/check_in/w_trans_stay.h"
#include "frontdesk/guest_finder/names.h"
#include "frontdesk/vouchers/names.h"
#include "frontdesk/vouchers/print_bill_parm_data.h"
#include "hotel/booking_overlap.h"
#include "hotel/door_locks.h"
#include "hotel/handover.h"
#include "hotel/pending_windows.h"
#include "hotel/police_reports.h"
#include "hotel/room_prices.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/dw_control.h"
#include "platform/globals.h"
#include "platform/operation.h"
#include "platform/settings.h"
#include "recording_door_locks.h"
#include "response_script.h"
#include "test_database.h"
#include "test_environment.h"
#include "uikit/nvo_color_edits.h"
#include "window_driver.h"
#include "counting_board.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTest>

using check_in_form::Language;
using driver::child;

// The check-in windows' test hotel: stay types 3..10 with their price columns, two room types,
// rooms 101..301, a terminal with its shift, the guest 赵一 registered and 钱二 in house; the
// door-lock driver records what it was asked; the clerk is on duty unless told otherwise.
// Helpers read, type into and click the window's controls by name.
namespace check_in_window {

const QDateTime kNow = at(QStringLiteral("2026-05-10 14:30:00"));
const QString kDesk = QStringLiteral("总台1");
const QString kClerk = QStringLiteral("张三");
const QString kStandard = QStringLiteral("标准间");
const QString kSuite = QStringLiteral("豪华套房");
const QString kGuest = QStringLiteral("26-05-10001");
const QString kGuestName = QStringLiteral("赵一");
const QString kOther = QStringLiteral("26-05-10002");
const QString kOtherName = QStringLiteral("钱二");
const QString kContractUnit = QStringLiteral("远大公司");

// Settings rows 3..10: the stay types and their price names, price columns 价格一..价格八.
const QList<std::pair<QString, QString>> kStayTypes = {
    {QStringLiteral("散客"), QStringLiteral("标准价")}, {QStringLiteral("会员"), QStringLiteral("会员价")},
    {QStringLiteral("团体"), QStringLiteral("团体价")}, {QStringLiteral("钟点入住"), QStringLiteral("钟点价")},
    {QStringLiteral("包月"), QStringLiteral("包月价")}, {QStringLiteral("长包"), QStringLiteral("长包价")},
    {QStringLiteral("网络"), QStringLiteral("网络价")}, {QStringLiteral("钟点客房"), QStringLiteral("钟点房价")},
};

inline Money yuan(const char *text)
{
    return Money::parseOrZero(QString::fromLatin1(text));
}

inline const char *windowName(Language language)
{
    return language == Language::Chinese ? names::w_trans_stay : names::w_trans_stay_e;
}

// The door-lock driver of the test: what it was asked to write.
struct RecordingLocks final : RecordingDoorLocks {
    QList<std::pair<QString, QStringList>> checkIns;
    QStringList writeCheckInCards(const QString &guest, const QStringList &rooms) override
    {
        checkIns.append({guest, rooms});
        return RecordingDoorLocks::writeCheckInCards(guest, rooms);
    }
};

// Members are destroyed in reverse order, so the hotel goes before the database whose transaction
// it was given. The destructor body runs earlier still, while the locks and the database are
// alive.
struct Fixture {
    TemporarySettings settings;
    FakeServerClock clock{kNow};
    TestDatabase database;
    MessageRecorder messages;
    ResponseScript responses;
    RecordingLocks locks;
    std::optional<fixtures::Hotel> hotel;

    explicit Fixture(bool onDuty = true)
    {
        // Windows go first, so that none left from an earlier test lives on over freshly reset
        // globals.
        driver::closeWorkWindows();
        resetGlobals();
        session::logIn(kClerk, QStringLiteral("前台"), QString(), kNow);
        session::setTerminal(kDesk);
        // Off duty means that the desk is held by another clerk, 李四, while 张三 stays logged in.
        session::setFrontDesk(onDuty ? kClerk : QStringLiteral("李四"), kNow);
        session::Rights rights;
        rights.flags[8] = 1;  // 修改房价
        session::setRights(rights);
        f_set_file(kSettingsSection, QStringLiteral("ifzkf"), QStringLiteral("0"));
        tavrinel().g_mk = 1;
        // The driver is registered by address and points into this fixture, so the destructor has
        // to take it out again.
        door_locks::setDriver(&locks);
        if (!database.isReady())
            return;
        hotel.emplace(database.sqlca());
        hotel->setting(2, {.integer = 8});
        // Row 3 takes entry 0, 散客 with 标准价, and row 10 takes entry 7, 钟点客房 with 钟点房价. The bounds
        // match the eight entries of kStayTypes, so both change together.
        for (int row = 3; row <= 10; ++row)
            hotel->setting(row, {.text200 = kStayTypes[row - 3].first, .text30 = kStayTypes[row - 3].second});
        // Prices stand in the order of the stay types: a 标准间 costs 100 for 散客, 95 for 会员 and 40
        // for 钟点客房, while the suite gives just the first two. The apostrophe in room 1'04 would
        // break a statement that pasted the name between quotes, so it tells bound values from
        // pasted ones.
        hotel
            ->type(kStandard,
                   {yuan("100"), yuan("95"), yuan("90"), yuan("30"), yuan("80"), yuan("70"), yuan("60"), yuan("40")})
            .type(kSuite, {yuan("168"), yuan("150")})
            .floor(QStringLiteral("一楼"))
            .room(QStringLiteral("101"), {.type = kStandard, .beds = 2})
            .room(QStringLiteral("102"), {.type = kStandard, .beds = 1})
            .room(QStringLiteral("103"), {.type = kStandard, .beds = 1, .hourlyRule = QStringLiteral("不开设钟点房")})
            .room(QStringLiteral("1'04"), {.type = kStandard, .beds = 1})
            .room(QStringLiteral("201"), {.type = kSuite, .beds = 2})
            .room(QStringLiteral("301"), {.type = kStandard, .state = room_state::Occupied})
            .terminal(kDesk)
            .shift(kDesk)
            .guest(kGuestName, {.number = kGuest,
                                .left = 3,
                                .idType = QStringLiteral("身份证"),
                                .idNumber = QStringLiteral("110101199003071233")})
            .guest(kOtherName, {.number = kOther, .left = 0});
        // Gives the guest a plain starting state: 散客, payment 1, no signing unit or signer. The
        // contract unit is filled in even so, and a test that needs other values calls guestIs()
        // again.
        guestIs(QStringLiteral("散客"));
    }
    ~Fixture()
    {
        driver::closeWorkWindows();
        door_locks::setDriver(nullptr);
        resetGlobals();
    }

    Transaction &t() { return database.sqlca(); }

    bool write(const QString &sql, const QVariantList &binds = {})
    {
        // The commit is tried only after the statement succeeded. It makes the row visible to
        // other connections and keeps a later rollback, such as the one in basketOf(), from
        // undoing it.
        const bool ok = t().execute(sql, binds) && t().commit();
        if (!ok)
            qWarning("%s: %s", qPrintable(sql), qPrintable(t().sqlerrtext));
        return ok;
    }
    // The guest's stay type, payment and units.
    bool guestIs(const QString &stayType, int payment = 1, const QString &signUnit = {}, const QString &signer = {})
    {
        return write(QStringLiteral(
                         "UPDATE 客人信息表 SET 客人类型 = ?, 付费方式 = ?, 签单部门 = ?, 具体签单人 = ?, 协议单位 = ? "
                         "WHERE 客人编号 = ?"),
                     {stayType, payment, signUnit, signer, kContractUnit, kGuest});
    }
    // The contract unit's agreed prices of a room type all year.
    bool agreement(const QString &type, Money byDay, Money byHour = Money::fromYuan(20))
    {
        return write(
            QStringLiteral(
                "INSERT INTO u_xyfjb (xydwmc, qsrq, cjrq, gg, bzj, zdj) VALUES (?, '01-01', '12-31', ?, ?, ?)"),
            {kContractUnit, type, QVariant::fromValue(byDay), QVariant::fromValue(byHour)});
    }
    bool inBasketOf(const QString &guest, const QString &room, Money price = yuan("100"),
                    basket::Admission admission = basket::Admission::CheckIn)
    {
        // The entry says 标准间 whatever type the room has, and goes through the application's own
        // addRoom(). The reporter's messages are dropped, so the return value is all a caller
        // learns.
        basket::Entry entry;
        entry.room = room;
        entry.type = kStandard;
        entry.price = price;
        entry.guest = guest;
        CollectingReporter reporter;
        return basket::addRoom(entry, &reporter, admission);
    }

    QPointer<w_trans_stay> open(Language language = Language::Chinese, const QString &room = {},
                                const QString &guest = kGuest, const QString &name = kGuestName)
    {
        return openWindow(windowName(language), room, guest, name);
    }
    // The window of that name with the guest and the room handed over.
    QPointer<w_trans_stay> openWindow(const char *window, const QString &room = {}, const QString &guest = kGuest,
                                      const QString &name = kGuestName)
    {
        // Guest and room have to be handed over before the window opens, because openByName() is
        // passed only the name. An empty room skips pickRoom().
        handover::handToRegistration(guest, name);
        if (!room.isEmpty())
            handover::pickRoom(room);
        // The cast gives null if something other than a w_trans_stay opened. The QPointer is taken
        // before settle(), so a window deleted during that call comes back as null and not as a
        // dangling pointer.
        QPointer<w_trans_stay> w = qobject_cast<w_trans_stay *>(windows::openByName(QString::fromLatin1(window)));
        driver::settle();
        return w;
    }

    QStringList basketOf(const QString &guest)
    {
        QStringList rooms;
        for (const Row &row :
             t().select(QStringLiteral("SELECT 房间名称 FROM 入住临时表 WHERE krbh = ? ORDER BY 房间名称"), {guest}))
            rooms << row.text(QStringLiteral("房间名称"));
        // Ends the transaction the read began, so the fixture's connection holds nothing open
        // while the window works.
        t().rollback();
        return rooms;
    }
    int count(const QString &from)
    {
        return database.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(from)).toInt();
    }
};

inline QString text(QWidget &w, const char *name)
{
    // The control's class decides how it is read. A control of no class listed here gives an empty
    // string, which a check for an empty field cannot tell from a real one.
    QWidget *control = child<QWidget>(w, QString::fromLatin1(name));
    if (auto *label = qobject_cast<QLabel *>(control))
        return label->text();
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        return edit->text();
    if (auto *mask = qobject_cast<nvo_color_editmask *>(control))
        return mask->text();
    if (auto *box = qobject_cast<QPlainTextEdit *>(control))
        return box->toPlainText();
    if (auto *list = qobject_cast<QComboBox *>(control))
        return list->currentText();
    return {};
}
// An amount field read to the cent, whatever decimals it shows.
inline Money amount(QWidget &w, const char *name)
{
    return Money::parseOrZero(text(w, name));
}
inline QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}
inline bool shown(QWidget &w, const char *name)
{
    // Asks whether the control would show once the window does, so the answer holds even if the
    // window itself is not on the screen.
    return child<QWidget>(w, QString::fromLatin1(name))->isVisibleTo(&w);
}
inline bool enabled(QWidget &w, const char *name)
{
    return child<QWidget>(w, QString::fromLatin1(name))->isEnabled();
}

inline QStringList listed(QWidget &w, const char *list)
{
    auto *dw = child<dw::DataWindow>(w, QString::fromLatin1(list));
    QStringList rooms;
    for (int row = 1; row <= dw->rowCount(); ++row)
        rooms << dw->store().itemString(row, QStringLiteral("room"));
    return rooms;
}

// A click on the room's row of a list (dw_1 the free rooms, dw_2 the basket).
inline void clickRoom(QWidget &w, const QString &room, const char *list = "dw_1")
{
    auto *dw = child<dw::DataWindow>(w, QString::fromLatin1(list));
    // A missing room gives index -1 and so row 0, which the check turns into a failure; the first
    // room, index 0, is row 1. QVERIFY2 returns from this helper alone, so the calling test runs
    // on after a failure.
    const int row = int(listed(w, list).indexOf(room)) + 1;
    QVERIFY2(row > 0, qPrintable(room + QStringLiteral(" is not listed")));
    Q_EMIT dw->clicked(row, QStringLiteral("room"));
    driver::settle();
}

// Replaces what a field holds by typing, then leaves it.
inline void retype(QWidget &w, const char *name, const QString &value)
{
    QWidget *field = child<QWidget>(w, QString::fromLatin1(name));
    if (auto *mask = qobject_cast<nvo_color_editmask *>(field))
        mask->setText(QString());
    else if (auto *edit = qobject_cast<QLineEdit *>(field))
        edit->clear();
    // Focus comes before the typing and goes after it, so the handlers that run when a field is
    // left see the new value.
    field->setFocus();
    driver::type(field, value);
    driver::leave(field);
}


} // namespace check_in_window
