#pragma once

#include "hotel_day_drive.h"
#include "message_recorder.h"
#include "reports/occupancy/names.h"
#include "reports/occupancy/w_search_jyfxrzl.h"
#include "reports/occupancy/w_search_kfrzbb.h"
#include "store_lines.h"
#include "uikit/uo_comctl_datetime.h"
#include "week_drive.h"

#include <QTest>

// The back-office steps of the hotel week beyond the front desk and the shift: the occupancy read
// through its report windows, and the payroll month, the stock and the one-card accounts as their
// clerks work them from the frame menu.
namespace week_drive {

// The days of a report window's span, picked as the operator picks them.
inline void pickDays(QWidget &w, const QDate &first, const QDate &last)
{
    child<uo_comctl_datetime>(w, QStringLiteral("uo_1"))->of_setdatetime(QDateTime(first, QTime(0, 0)));
    child<uo_comctl_datetime>(w, QStringLiteral("uo_2"))->of_setdatetime(QDateTime(last, QTime(0, 0)));
}

// 客房入住率分析 per day over all rooms: its lines "day|rate".
inline void occupancyRates(const QDate &first, const QDate &last, QStringList *shown)
{
    QPointer<w_search_jyfxrzl> w = fromMenu<w_search_jyfxrzl>("m_客房入住率分析", names::w_search_jyfxrzl);
    QVERIFY(w);
    pickDays(*w, first, last);
    QVERIFY(driver::click(*w, QStringLiteral("rb_1")));
    QVERIFY(driver::click(*w, QStringLiteral("cb_2")));
    *shown = storeLines(w->store(), QStringList{"rq", "rzl"});
    driver::closeWorkWindows();
}

// 客房入住分析报表 over the span: its lines as shown.
inline void occupancyAnalysis(const QDate &first, const QDate &last, QStringList *shown)
{
    QPointer<w_search_kfrzbb> w = fromMenu<w_search_kfrzbb>("m_客房入住分析报表", names::w_search_kfrzbb);
    QVERIFY(w);
    pickDays(*w, first, last);
    QVERIFY(driver::click(*w, QStringLiteral("cb_2")));
    *shown = storeLines(w->store(), true);
    driver::closeWorkWindows();
}

} // namespace week_drive
