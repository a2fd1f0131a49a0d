#pragma once

#include "../hr/payroll/payroll_drive.h"
#include "hotel_day_drive.h"
#include "hr/payroll/names.h"
#include "hr/payroll/period_window.h"
#include "hr/payroll/w_rsgzcx.h"
#include "hr/payroll/w_rsgzlr.h"
#include "hr/payroll/w_rssz.h"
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

// ---- the payroll ----

// A pay item of the set-up list: its number, name and whether it lowers the pay.
struct PayItem {
    QString number;
    QString name;
    bool lowers = false;
};

// An employee of the staff records, in a department and a post the set-up keeps.
struct Employee {
    QString number;
    QString name;
    QString department;
    QString post;
};

// 初始设置: the payroll's current year and month.
inline void setPayrollPeriod(Hands h, const QString &year, const QString &month)
{
    QPointer<payroll::PeriodWindow> w = frame_drive::fromMenu<payroll::PeriodWindow>(QStringLiteral("m_初始设置"), names::w_rscsh);
    QVERIFY(w);
    payroll_drive::enter(w->em_1, year);
    payroll_drive::enter(w->em_2, month);
    QVERIFY(driver::click(w->uo_1));
    QCOMPARE(h.messages.last().text, QStringLiteral("设置成功!"));
    w->close();
    driver::settle();
}

// 基本设置 of the payroll: the departments, the posts and the pay items kept.
inline void keepPayrollLists(const QStringList &departments, const QStringList &posts, const QList<PayItem> &items)
{
    QPointer<w_rssz> w = frame_drive::fromMenu<w_rssz>(QStringLiteral("m_基本设置"), names::w_rssz);
    QVERIFY(w);
    const auto add = [&](dw::DataWindow *list, const QList<std::pair<QString, QString>> &cells) {
        QVERIFY(driver::click(w->uo_1));
        for (const auto &[column, value] : cells)
            QVERIFY(frame_drive::typeInCell(list, list->rowCount(), column, value));
    };
    for (int i = 0; i < departments.size(); ++i)
        add(w->dw_1, {{QStringLiteral("bh"), QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'))},
                      {QStringLiteral("bmmc"), departments[i]}});
    QVERIFY(driver::click(w->uo_3));
    payroll_drive::pickTab(w->tab_1, QStringLiteral("职务"));
    for (int i = 0; i < posts.size(); ++i)
        add(w->dw_2, {{QStringLiteral("bh"), QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'))}, {QStringLiteral("zw"), posts[i]}});
    QVERIFY(driver::click(w->uo_3));
    payroll_drive::pickTab(w->tab_1, QStringLiteral("工资项目"));
    for (const PayItem &item : items) {
        add(w->dw_3, {{QStringLiteral("bh"), item.number}, {QStringLiteral("gzxm"), item.name}});
        if (item.lowers)
            QVERIFY(frame_drive::chooseInCell(w->dw_3, w->dw_3->rowCount(), QStringLiteral("flag"), QStringLiteral("减少")));
    }
    QVERIFY(driver::click(w->uo_3));
    w->close();
    driver::settle();
}

// 员工档案管理: each employee recorded.
inline void recordStaff(Hands h, const QList<Employee> &staff)
{
    QPointer<SheetWindow> w = frame_drive::fromMenu<SheetWindow>(QStringLiteral("m_员工档案管理"), names::w_rsygxx);
    QVERIFY(w);
    for (const Employee &e : staff) {
        QVERIFY(driver::click(*w, QStringLiteral("cb_2")));
        retype(*w, "sle_bh", e.number);
        retype(*w, "sle_xm", e.name);
        QVERIFY(driver::choose(child<QComboBox>(*w, QStringLiteral("ddlb_bm")), e.department));
        QVERIFY(driver::choose(child<QComboBox>(*w, QStringLiteral("ddlb_zw")), e.post));
        QVERIFY(driver::click(*w, QStringLiteral("cb_3")));
        QCOMPARE(h.messages.last().text, QStringLiteral("生成员工信息成功!"));
    }
    w->close();
    driver::settle();
}

// 工资录入: the month's sheet made by 批量生成, each employee's amounts typed ("xm1", ...) in the
// order of `amounts`, saved.
inline void enterPayroll(Hands h, const QList<QStringList> &amounts)
{
    QPointer<w_rsgzlr> w = frame_drive::fromMenu<w_rsgzlr>(QStringLiteral("m_工资录入"), names::w_rsgzlr);
    QVERIFY(w);
    QVERIFY(driver::click(w->cb_1));
    QCOMPARE(w->dw_1->rowCount(), amounts.size());
    for (int row = 1; row <= amounts.size(); ++row) {
        const QStringList &line = amounts[row - 1];
        for (int k = 0; k < line.size(); ++k) {
            if (!line[k].isEmpty())
                QVERIFY(frame_drive::typeInCell(w->dw_1, row, QStringLiteral("xm%1").arg(k + 1), line[k]));
        }
    }
    QVERIFY(driver::click(w->uo_1));
    QCOMPARE(h.messages.last().text, QStringLiteral("保存数据成功!"));
    w->close();
    driver::settle();
}

// 工资月结: the current month closed; the period the window moves on to ("yyyy-MM") returned.
inline void closePayrollMonth(Hands h, const QString &month, QString *next)
{
    QPointer<payroll::PeriodWindow> w = frame_drive::fromMenu<payroll::PeriodWindow>(QStringLiteral("m_工资月结"), names::w_rsgzyj);
    QVERIFY(w);
    QCOMPARE(w->em_1->text() + QLatin1Char('-') + w->em_2->text(), month);
    QVERIFY(driver::click(w->uo_1));
    QCOMPARE(h.messages.last().text, QStringLiteral("工资月结成功!"));
    *next = w->em_1->text() + QLatin1Char('-') + w->em_2->text();
    w->close();
    driver::settle();
}

// 工资查询 of a month: the total its list sums to.
inline void payrollTotal(const QString &year, const QString &month, QString *total)
{
    QPointer<w_rsgzcx> w = frame_drive::fromMenu<w_rsgzcx>(QStringLiteral("m_工资查询"), names::w_rsgzcx);
    QVERIFY(w);
    payroll_drive::enter(w->em_1, year);
    payroll_drive::enter(w->em_2, month);
    QVERIFY(driver::click(w->uo_1));
    *total = Money::fromVariant(w->store().evaluate(QStringLiteral("compute_1"))).toPlain();
    w->close();
    driver::settle();
}

} // namespace week_drive
