#pragma once

#include "uikit/nvo_color_edits.h"
#include "uikit/uo_comctl_datetime.h"
#include "window_driver.h"

#include <QDateTime>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

// The meeting-room operation windows' boxes, filled as an operator fills them.
namespace room_forms {

template <class T>
T *field(QWidget &w, const char *name)
{
    return w.findChild<T *>(QLatin1String(name));
}

// Types into a single-line edit (sle_*), replacing what it held; windows without it are left.
inline void typeInto(QWidget &w, const char *name, const QString &text)
{
    if (auto *edit = field<QLineEdit>(w, name)) {
        edit->clear();
        driver::type(edit, text);
    }
}

// Sets an edit mask (em_*: a time "hh:mm" or an amount).
inline void setBox(QWidget &w, const char *name, const QString &text)
{
    if (auto *box = field<nvo_color_editmask>(w, name))
        box->setText(text);
}

// Sets a date picker (uo_1, uo_2) to a day.
inline void setDay(QWidget &w, const char *name, const QDate &day)
{
    if (auto *picker = field<uo_comctl_datetime>(w, name))
        picker->of_setdatetime(QDateTime(day, QTime(0, 0)));
}

// Double-clicks the booking of `id` in the conversion's tree (tv_1).
inline bool chooseBooking(QWidget &w, qint64 id)
{
    auto *tree = field<QTreeWidget>(w, "tv_1");
    if (!tree)
        return false;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = tree->topLevelItem(i);
        if (item->data(0, Qt::UserRole).toLongLong() != id)
            continue;
        const QPoint centre = tree->visualItemRect(item).center();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, centre);
        return true;
    }
    return false;
}

} // namespace room_forms
