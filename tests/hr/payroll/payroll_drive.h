#pragma once

#include "uikit/nvo_color_edits.h"
#include "window_driver.h"

#include <QTabBar>
#include <QTabWidget>
#include <QTest>

// What the payroll tests do with the payroll windows' controls, as the operator does it.
namespace payroll_drive {

// The field's text replaced as the operator types it, then left.
inline void enter(nvo_color_editmask *field, const QString &text)
{
    field->clear();
    driver::type(field, text);
    driver::leave(field);
}

// A click on the tab with `caption`, as the operator picks a page.
inline void pickTab(QTabWidget *tabs, const QString &caption)
{
    QTabBar *bar = tabs->tabBar();
    for (int i = 0; i < bar->count(); ++i) {
        if (bar->tabText(i) == caption)
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
    }
    driver::settle();
}

} // namespace payroll_drive
