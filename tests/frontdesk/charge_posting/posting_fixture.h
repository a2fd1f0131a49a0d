/*
 * Builds a small hotel in a test database and gives tests the means to drive the charge-posting
 * windows and check the result. Constructing Fixture resets the global state, logs a clerk in at a
 * fixed time and fills in rooms, guests and stays; a test then opens a window by name, with or
 * without a picked room. The free functions work on that window through its control names: they
 * click tree items and cells, type into fields and read them back. Stored results are read through
 * the fixture's value(), money(), count() and ledger(), so a test can compare what the window
 * shows with what the database holds.
 */
#pragma once

#include "app/all_windows.h"
#include "frontdesk/charge_posting/names.h"
#include "frontdesk/charge_posting/w_trans_charge_posting.h"
#include "hotel/handover.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/dw_control.h"
#include "platform/globals.h"
#include "platform/transaction.h"
#include "test_database.h"
#include "test_environment.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_commandbutton.h"
#include "window_driver.h"

#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <optional>

// The hotel the charge-posting windows are tried on, and how a test works them.
namespace posting_test {

// Used both for the fake server clock and for the login, so the session and the clock start from
// the same moment.
inline const QDateTime kNow = at(QStringLiteral("2026-05-10 14:30:00"));
inline const QString kClerk = QStringLiteral("收银01");

// 赵一 (man) in 101 and 钱二 (woman) in 102; 孙三 (man) and 李四 (woman) share 201; 周五 stays in
// 301 and 302; 吴六 left 401 without settling; 郑七 left 402 and settled.
inline const QString kZhao = QStringLiteral("26-05-10001");
inline const QString kQian = QStringLiteral("26-05-10002");
inline const QString kSun = QStringLiteral("26-05-10003");
inline const QString kLi = QStringLiteral("26-05-10004");
inline const QString kZhou = QStringLiteral("26-05-10005");
inline const QString kWu = QStringLiteral("26-05-10006");
inline const QString kZheng = QStringLiteral("26-05-10007");

inline Money yuan(const char *text)
{
    return Money::parseOrZero(QString::fromLatin1(text));
}

struct Fixture {
    TemporarySettings settings;
    FakeServerClock clock{kNow};
    TestDatabase database;
    MessageRecorder messages;
    // Stays false when the database is not ready or the builder reports a failure, so a test has
    // to look at it before relying on the guests and rooms.
    bool ready = false;

    Fixture()
    {
        // Windows left by an earlier test are closed before the globals are reset, so none of them
        // is open while that state changes.
        driver::closeWorkWindows();
        resetGlobals();
        session::logIn(kClerk, QStringLiteral("前台"), QString(), kNow);
        if (!database.isReady())
            return;
        fixtures::Hotel h(t());
        h.type(QStringLiteral("标准间")).floor(QStringLiteral("一楼"));
        for (const char *room : {"101", "102", "201", "301", "302", "401", "402"})
            h.room(QString::fromLatin1(room));
        // Rooms are created above because the stays name them. Room 201 gets two stays but only
        // the first is marked occupy, while the guest with two rooms has it on both stays.
        h.guest(QStringLiteral("赵一"), {.number = kZhao, .sex = 1, .left = 0})
            .stay(kZhao, QStringLiteral("101"), {.occupy = true})
            .guest(QStringLiteral("钱二"), {.number = kQian, .sex = 0, .left = 0})
            .stay(kQian, QStringLiteral("102"), {.occupy = true})
            .guest(QStringLiteral("孙三"), {.number = kSun, .sex = 1, .left = 0})
            .stay(kSun, QStringLiteral("201"), {.occupy = true})
            .guest(QStringLiteral("李四"), {.number = kLi, .sex = 0, .left = 0})
            .stay(kLi, QStringLiteral("201"))
            .guest(QStringLiteral("周五"), {.number = kZhou, .sex = 1, .left = 0})
            .stay(kZhou, QStringLiteral("301"), {.occupy = true})
            .stay(kZhou, QStringLiteral("302"), {.occupy = true})
            .guest(QStringLiteral("吴六"), {.number = kWu, .sex = 0, .left = 0})
            .pastStay(kWu, QStringLiteral("401"), {.settled = 0})
            .guest(QStringLiteral("郑七"), {.number = kZheng, .sex = 1, .left = 1})
            .pastStay(kZheng, QStringLiteral("402"), {.settled = 1});
        ready = h.ok();
    }
    // The destructor body runs before the members are destroyed, so the windows close while the
    // database, clock and message recorder still exist.
    ~Fixture() { driver::closeWorkWindows(); }

    Transaction &t() { return database.sqlca(); }

    // Opens the window as a room board does: the room picked (none: opened from the menu), then
    // the window and its tree.
    w_trans_charge_posting *open(const char *windowName, const QString &room = {})
    {
        // The picked room is shared state that outlives a window, so opening without a room has to
        // clear a choice left by an earlier call.
        if (room.isEmpty())
            handover::forgetRoom();
        else
            handover::pickRoom(room);
        // QPointer turns null if the window is destroyed while events settle. The cast below then
        // gives null, as it does for a window of another class, so callers check the result.
        QPointer<SheetWindow> window = windows::openByName(QString::fromLatin1(windowName));
        driver::settle();
        return qobject_cast<w_trans_charge_posting *>(window.data());
    }

    // An open ledger row of the guest and room with these sums; its key.
    QString openRow(const QString &guest, const QString &room, Money telephone = {}, Money dining = {},
                    Money sundry = {})
    {
        // The row is written with 结账 = 0, which is the condition ledger() sums on. Sums not passed
        // go in as a default Money.
        const auto row = t().selectOne(
            QStringLiteral("INSERT INTO 附加费用表 (房间名称, 客人编号, 电话费, 餐饮费, 杂费, 结账) "
                           "VALUES (?, ?, ?, ?, ?, 0) RETURNING 附加编号"),
            {room, guest, telephone.toSql(), dining.toSql(), sundry.toSql()});
        // An empty key tells the caller that the insert or the commit failed.
        if (!row || !t().commit())
            return {};
        return QString::number(row->integer(QStringLiteral("附加编号")));
    }

    // A statement committed on its own.
    bool run(const QString &sql, const QVariantList &binds = {})
    {
        return t().execute(sql, binds) && t().commit();
    }

    // What another PC sees.
    QVariant value(const QString &sql, const QVariantList &binds = {}) const { return database.scalar(sql, binds); }
    Money money(const QString &sql, const QVariantList &binds = {}) const { return Money::fromVariant(value(sql, binds)); }
    qint64 count(const QString &table) const
    {
        // A table name cannot be a bound parameter, so it is joined into the statement; pass fixed
        // names only. Settled and open rows are counted alike.
        return value(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong();
    }
    // The open row's sum of a column for a guest and room (0 without a row).
    Money ledger(const QString &column, const QString &guest, const QString &room) const
    {
        // SUM over no rows is NULL, which COALESCE turns into 0. Two open rows of 10.00 and 5.00
        // for the same guest and room give 15.00.
        return money(QStringLiteral("SELECT COALESCE(SUM(%1), 0) FROM 附加费用表 WHERE 客人编号 = ? AND 房间名称 = ? AND 结账 = 0")
                         .arg(column),
                     {guest, room});
    }
};

// --- working the window ----------------------------------------------------------------------------

template <typename T = QWidget>
T *control(QWidget *window, const char *name)
{
    return driver::child<T>(*window, QLatin1String(name));
}

inline QTreeWidget *tree(QWidget *window)
{
    return control<QTreeWidget>(window, "tv_1");
}

// The tree's items as "label guest picture", in order.
inline QStringList treeItems(QWidget *window)
{
    // Only top-level items are read. An item for room 101 with picture 2 becomes "101 26-05-10001
    // 2".
    QStringList items;
    QTreeWidget *tv = tree(window);
    for (int i = 0; i < tv->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = tv->topLevelItem(i);
        items << QStringLiteral("%1 %2 %3")
                     .arg(item->text(0), item->data(0, w_trans_charge_posting::kGuestRole).toString())
                     .arg(item->data(0, w_trans_charge_posting::kPictureRole).toInt());
    }
    return items;
}

inline QTreeWidgetItem *treeItem(QWidget *window, const QString &room, const QString &guest)
{
    QTreeWidget *tv = tree(window);
    for (int i = 0; i < tv->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = tv->topLevelItem(i);
        // Both parts are needed: 201 appears for two guests, and one guest appears under both 301
        // and 302.
        if (item->text(0) == room && item->data(0, w_trans_charge_posting::kGuestRole).toString() == guest)
            return item;
    }
    return nullptr;
}

// Clicks the item once (it is selected), then, when asked, double-clicks it.
inline bool clickItem(QWidget *window, const QString &room, const QString &guest, bool twice)
{
    QTreeWidgetItem *item = treeItem(window, room, guest);
    if (!item)
        return false;
    QTreeWidget *tv = tree(window);
    // visualItemRect gives viewport coordinates, so the clicks go to the viewport, not the tree.
    // The point is taken before the first click, and the item pointer is not used after it.
    const QPoint centre = tv->visualItemRect(item).center();
    QTest::mouseClick(tv->viewport(), Qt::LeftButton, {}, centre);
    if (twice)
        QTest::mouseDClick(tv->viewport(), Qt::LeftButton, {}, centre);
    driver::settle();
    return true;
}

inline bool doubleClickItem(QWidget *window, const QString &room, const QString &guest)
{
    return clickItem(window, room, guest, true);
}

// Clicks a cell of a list (row from 1).
inline void clickCell(dw::DataWindow *list, int row, const QString &column)
{
    // Rows and store columns count from 1, the model from 0: row 1 with column number 3 is
    // index(0, 2).
    const QModelIndex cell = list->grid()->model()->index(row - 1, list->store().columnNumber(column) - 1);
    QTest::mouseClick(list->grid()->viewport(), Qt::LeftButton, {}, list->grid()->visualRect(cell).center());
    driver::settle();
}

inline QString text(QWidget *window, const char *name)
{
    QWidget *field = control(window, name);
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        return edit->text();
    if (auto *mask = qobject_cast<nvo_color_editmask *>(field))
        return mask->text();
    if (auto *combo = qobject_cast<QComboBox *>(field))
        return combo->currentText();
    // A control of another kind reads as empty, just like an empty field, so an expected empty
    // text does not prove the kind of control.
    return {};
}

// The stay's fields as "guest|room|name|em_1|em_2".
inline QString stayFields(QWidget *window)
{
    return QStringList{text(window, "sle_4"), text(window, "sle_1"), text(window, "sle_2"), text(window, "em_1"),
                       text(window, "em_2")}
        .join(QLatin1Char('|'));
}

// Replaces the text of a field by typing, as the operator does.
inline bool retype(QWidget *window, const char *name, const QString &typed)
{
    // Each kind of field is emptied in its own way; a control of any other kind is not emptied
    // before the typing.
    QWidget *field = control(window, name);
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        edit->clear();
    else if (auto *mask = qobject_cast<nvo_color_editmask *>(field))
        mask->setText(QString());
    else if (auto *combo = qobject_cast<QComboBox *>(field))
        combo->setEditText(QString());
    field->setFocus();
    if (!driver::type(field, typed))
        return false;
    // A mask shows the amount in its format once the operator moves on.
    if (qobject_cast<nvo_color_editmask *>(field))
        driver::leave(field);
    return true;
}

inline void pressEnter(QWidget *field)
{
    QTest::keyClick(field, Qt::Key_Return);
    driver::settle();
}

inline bool save(QWidget *window)
{
    // The result is that of the click, not of the saving; check the stored rows or the recorded
    // messages for that.
    return driver::click(*window, QStringLiteral("cb_1"));
}

} // namespace posting_test
