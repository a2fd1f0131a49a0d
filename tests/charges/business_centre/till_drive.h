#pragma once

#include "charges/business_centre/names.h"
#include "frame_drive.h"
#include "platform/dw_control.h"
#include "response_script.h"
#include "window_driver.h"

#include <QComboBox>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

// What an operator does at the business-centre till 收费管理 (w_swsf) and its room picker.
namespace till_drive {

inline dw::DataWindow *lines(QWidget &till)
{
    return driver::child<dw::DataWindow>(till, QStringLiteral("dw_1"));
}

// A double-click on the room's row of the room picker.
inline void doubleClickRoom(ResponseWindow &picker, const QString &room)
{
    auto *list = driver::child<dw::DataWindow>(picker, QStringLiteral("dw_1"));
    const int row = frame_drive::rowOf(list, QStringLiteral("房间名称"), room);
    QVERIFY(row > 0);
    Q_EMIT list->doubleClicked(row, QStringLiteral("房间名称"));
}

// A double-click on the guest in the tree; `picker` plays the room picker it opens.
inline void pickGuest(QWidget &till, ResponseScript &responses, const QString &guest, ResponseScript::Handler picker)
{
    responses.on(QString::fromLatin1(names::w_swxfxf), std::move(picker));
    QVERIFY(frame_drive::doubleClickGuest(till, guest));
}

// The guest and his room through the picker.
inline void pickGuestAndRoom(QWidget &till, ResponseScript &responses, const QString &guest, const QString &room)
{
    pickGuest(till, responses, guest, [room](ResponseWindow &picker) { doubleClickRoom(picker, room); });
}

inline void chooseRoomAccount(QWidget &till)
{
    driver::click(driver::child<QRadioButton>(till, QStringLiteral("rb_2")));
}

// A line added with 新增, its item picked and its amount typed (none when empty; the editor
// left open, as the operator leaves it before the next step).
inline void addLine(QWidget &till, const QString &item, const QString &amount)
{
    driver::click(till, QStringLiteral("uo_1"));
    dw::DataWindow *list = lines(till);
    const int row = list->rowCount();
    QTableView *view = list->grid();
    const QModelIndex index = view->model()->index(row - 1, list->store().columnNumber(QStringLiteral("xm")) - 1);
    view->setCurrentIndex(index);
    view->edit(index);
    QComboBox *combo = nullptr;
    for (QWidget *w : view->viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (!w->isHidden() && qobject_cast<QComboBox *>(w))
            combo = qobject_cast<QComboBox *>(w);
    QVERIFY(combo);
    driver::choose(combo, item);
    if (!amount.isEmpty())
        QVERIFY(frame_drive::typeInCell(list, row, QStringLiteral("je"), amount));
}

inline void save(QWidget &till)
{
    driver::click(till, QStringLiteral("uo_5"));
}

} // namespace till_drive
