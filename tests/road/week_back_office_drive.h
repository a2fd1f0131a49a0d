#pragma once

#include "../hr/payroll/payroll_drive.h"
#include "../stock/entry/issue_entry_desk.h"
#include "frontdesk/charge_entry/names.h"
#include "frontdesk/settlement/names.h"
#include "hotel_day_drive.h"
#include "hr/payroll/names.h"
#include "hr/payroll/period_window.h"
#include "hr/payroll/w_rsgzcx.h"
#include "hr/payroll/w_rsgzlr.h"
#include "hr/payroll/w_rssz.h"
#include "members/onecard/names.h"
#include "message_recorder.h"
#include "reports/occupancy/names.h"
#include "reports/occupancy/w_search_jyfxrzl.h"
#include "reports/occupancy/w_search_kfrzbb.h"
#include "stock/entry/names.h"
#include "stock/entry/w_issue_entry.h"
#include "stock/entry/w_rklr.h"
#include "stock/lists/names.h"
#include "stock/lists/w_stock_list.h"
#include "stock/queries/names.h"
#include "stock/queries/w_kcbs.h"
#include "store_lines.h"
#include "uikit/uo_comctl_datetime.h"
#include "uikit/uo_commandbutton.h"
#include "uikit/uo_dwsort.h"
#include "week_drive.h"

#include <QApplication>
#include <QTest>
#include <functional>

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

// ---- the stock ----

// A key pressed in a field and released where the focus then is, as at a keyboard.
inline void keyIn(QWidget *field, Qt::Key key)
{
    QTest::keyPress(field, key);
    QTest::keyRelease(QApplication::focusWidget(), key);
}

// A name typed into a code list's new row (仓库设置, 供货商设置, 领料部门设置) and saved.
inline void keepStockName(const char *menuItem, const char *window, const char *column, const QString &name)
{
    QPointer<SheetWindow> sheet = fromMenu(menuItem, window);
    QVERIFY(sheet);
    QVERIFY(driver::click(*sheet, QStringLiteral("cb_1")));
    auto *grid = child<dw::DataWindow>(*sheet, QStringLiteral("dw_1"));
    QVERIFY(frame_drive::typeInCell(grid, grid->getRow(), QString::fromLatin1(column), name));
    QVERIFY(driver::click(*sheet, QStringLiteral("cb_3")));
    driver::closeWorkWindows();
}

// A document list opened from its menu item and its entry window from the list's entry button;
// `work` runs in the entry window, shown and active, and must close it.
template <typename Entry>
inline void throughEntry(Hands h, const char *menuItem, const char *list, const char *window, const std::function<void(Entry &)> &work)
{
    QPointer<w_stock_list> lines = frame_drive::fromMenu<w_stock_list>(QString::fromUtf8(menuItem), list);
    QVERIFY(lines);
    bool ran = false;
    bool closed = false;
    h.responses.on(QString::fromLatin1(window), [&](ResponseWindow &response) {
        auto *entry = dynamic_cast<Entry *>(&response);
        QVERIFY(entry);
        entry->show();
        entry->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(entry));
        ran = true;
        work(*entry);
        closed = entry->closeRequested();
    });
    QVERIFY(driver::click(lines->cb_1));
    QVERIFY(ran);
    QVERIFY2(closed, qPrintable(h.boxes()));
    driver::closeWorkWindows();
}

// A receipt-like entry (商品入库, 领料退货): `quantity` of the goods (found by its code) from the
// supplier into the warehouse at `price`.
inline void receiveThrough(Hands h, const char *menuItem, const char *list, const char *window, const QString &code,
                           const QString &quantity, const QString &price, const QString &supplier, const QString &warehouse)
{
    throughEntry<w_rklr>(h, menuItem, list, window, [&](w_rklr &w) {
        driver::type(w.sle_rkdh, QStringLiteral("R-01"));
        w.sle_rkdh->setFocus(Qt::OtherFocusReason);
        keyIn(w.sle_rkdh, Qt::Key_Return);
        driver::type(w.sle_spmc, code);
        keyIn(w.sle_spmc, Qt::Key_Return);
        QVERIFY(driver::choose(w.ddlb_ghs, supplier));
        driver::type(w.sle_dw, QStringLiteral("条"));
        driver::type(w.sle_sl, quantity);
        w.em_dj->setText(price);
        QVERIFY(driver::choose(w.ddlb_ck, warehouse));
        driver::type(w.sle_gjsl, QStringLiteral("1"));
        QVERIFY(driver::click(w.cb_1));
    });
}

// 商品入库: the goods received from the supplier.
inline void receiveGoods(Hands h, const QString &code, const QString &quantity, const QString &price, const QString &supplier,
                         const QString &warehouse)
{
    receiveThrough(h, "m_入库", names::w_rk, names::w_rklr, code, quantity, price, supplier, warehouse);
}

// 领料退货: the goods a department hands back into the warehouse.
inline void departmentReturnsGoods(Hands h, const QString &code, const QString &quantity, const QString &price,
                                   const QString &supplier, const QString &warehouse)
{
    receiveThrough(h, "m_领料退货", names::w_llth, names::w_llthlr, code, quantity, price, supplier, warehouse);
}

// 部门领料: `quantity` issued from the warehouse to the department.
inline void issueGoods(Hands h, const QString &code, const QString &quantity, const QString &warehouse, const QString &department)
{
    throughEntry<w_issue_entry>(h, "m_出库", names::w_ck, names::w_cklr, [&](w_issue_entry &w) {
        QVERIFY(driver::choose(w.ddlb_ck, warehouse));
        issue_desk::takeAndType(w, code, quantity);
        QVERIFY(driver::choose(child<QComboBox>(w, QStringLiteral("ddlb_llbm")), department));
        QVERIFY(driver::click(w.cb_1));
    });
}

// 入库退货: `quantity` returned from the warehouse to the supplier.
inline void returnGoods(Hands h, const QString &code, const QString &quantity, const QString &warehouse)
{
    throughEntry<w_issue_entry>(h, "m_入库退货", names::w_rkth, names::w_rkthlr, [&](w_issue_entry &w) {
        QVERIFY(driver::choose(w.ddlb_ck, warehouse));
        issue_desk::takeAndType(w, code, quantity);
        QVERIFY(driver::click(w.cb_1));
    });
}

// 仓库调拨: `quantity` moved from one warehouse to another.
inline void transferGoods(Hands h, const QString &code, const QString &quantity, const QString &from, const QString &to)
{
    throughEntry<w_issue_entry>(h, "m_仓库调拨", names::w_ckdb, names::w_ckdblr, [&](w_issue_entry &w) {
        QVERIFY(driver::choose(w.ddlb_ck, from));
        issue_desk::takeAndType(w, code, quantity);
        QVERIFY(driver::choose(w.ddlb_rk, to));
        QVERIFY(driver::click(w.cb_1));
    });
}

// 库存盘存: the goods' row of the warehouse clicked, the count typed and confirmed.
inline void countGoods(Hands h, const QString &name, const QString &warehouse, const QString &counted)
{
    QPointer<w_kcbs> w = frame_drive::fromMenu<w_kcbs>(QStringLiteral("m_报损"), names::w_kcbs);
    QVERIFY(w);
    const dw::DataStore &rows = w->dw_1->store();
    int row = 0;
    for (int r = 1; r <= rows.rowCount() && row == 0; ++r) {
        if (rows.itemString(r, QStringLiteral("ckmc")) == warehouse && rows.itemString(r, QStringLiteral("spmc")) == name)
            row = r;
    }
    QVERIFY2(row > 0, qPrintable(warehouse + QLatin1Char(' ') + name));
    QTableView *grid = w->dw_1->grid();
    const QModelIndex cell = grid->model()->index(row - 1, rows.columnNumber(QStringLiteral("spmc")) - 1);
    grid->scrollTo(cell);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    driver::settle();
    w->sle_kc->clear();
    driver::type(w->sle_kc, counted);
    h.messages.clear();
    h.messages.answer(1);
    QVERIFY(driver::click(w->cb_4));
    QCOMPARE(h.messages.texts(), (QStringList{QStringLiteral("确认进行该操作吗?"), QStringLiteral("修改库存成功!")}));
    driver::closeWorkWindows();
}

// 杂费入账: `quantity` of the goods sold to the guest in his room, at its price.
inline void sellGoods(Hands h, const QString &room, const QString &guest, const QString &name, const QString &quantity)
{
    QPointer<SheetWindow> w = fromMenu("m_杂费入账", names::w_trans_cf);
    QVERIFY(w);
    QVERIFY2(frame_drive::doubleClickStay(*w, room, guest), qPrintable(room));
    QVERIFY(hotel_day::choose(*w, "ddlb_1", name));
    retype(*w, "sle_sl", quantity);
    QTest::keyClick(child<QWidget>(*w, QStringLiteral("sle_sl")), Qt::Key_Return);
    driver::settle();
    h.messages.answer(1);
    QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
    driver::closeWorkWindows();
}

// ---- the one-card accounts ----

// A card of 一卡通管理's 发卡: its number, holder, kind (储值卡, 计次卡), what is paid for it, the
// uses of a count card, its password and level.
struct Card {
    QString number;
    QString holder;
    QString kind;
    QString amount;
    QString uses{};
    QString password{};
    QString level{};
};

// 一卡通管理, a click on the row of `card` when one is given, then the button `button`: `act`
// gets the window `window` it opens, shown and active; the manager is then left by 退出.
inline void inCardManager(Hands h, const char *button, const char *window, const std::function<void(ResponseWindow &)> &act,
                          const QString &card = {})
{
    bool opened = false;
    h.responses.on(QString::fromLatin1(names::w_yktgl), [&](ResponseWindow &manager) {
        if (!card.isEmpty()) {
            auto *list = child<dw::DataWindow>(manager, QStringLiteral("dw_1"));
            const int row = list->store().find(dw::where(QStringLiteral("hybh"), dw::Op::Eq, card));
            QVERIFY2(row > 0, qPrintable(card));
            QTableView *view = list->grid();
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(row - 1, 1)).center());
            driver::settle();
        }
        h.responses.on(QString::fromLatin1(window), [&](ResponseWindow &form) {
            form.show();
            form.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&form));
            opened = true;
            act(form);
        });
        driver::click(manager, QString::fromLatin1(button));
        driver::click(manager, QStringLiteral("cb_10"));
    });
    QVERIFY(frame_drive::chooseMenuItem(QStringLiteral("m_一卡通管理")));
    driver::settle();
    QVERIFY2(opened, qPrintable(h.boxes()));
}

// 一卡通管理 → 发卡: the card issued and paid for.
inline void issueCard(Hands h, const Card &c)
{
    inCardManager(h, "cb_1", names::w_zjhy, [&](ResponseWindow &w) {
        retype(w, "sle_1", c.number);
        retype(w, "sle_2", c.holder);
        QVERIFY(driver::choose(child<QComboBox>(w, QStringLiteral("ddlb_1")), c.kind));
        retype(w, "em_2", c.amount);
        if (!c.uses.isEmpty())
            retype(w, "sle_cs", c.uses);
        if (!c.password.isEmpty()) {
            retype(w, "sle_4", c.password);
            retype(w, "sle_5", c.password);
        }
        QVERIFY(driver::choose(child<QComboBox>(w, QStringLiteral("ddlb_4")), c.level));
        QVERIFY(driver::click(w, QStringLiteral("cb_13")));
        QVERIFY2(w.closeRequested(), qPrintable(h.boxes()));
    });
}

// 一卡通管理 → 批量发卡: the cards from `first` to `last` issued at `level`.
inline void batchIssue(Hands h, const QString &first, const QString &last, const QString &level)
{
    h.messages.clear();
    inCardManager(h, "cb_12", names::w_plzjhy, [&](ResponseWindow &w) {
        retype(w, "sle_1", first);
        retype(w, "sle_2", last);
        QVERIFY(driver::choose(child<QComboBox>(w, QStringLiteral("ddlb_4")), level));
        QVERIFY(driver::click(w, QStringLiteral("cb_13")));
    });
    QCOMPARE(h.messages.texts(), QStringList{QStringLiteral("批量发卡成功!")});
}

// 一卡通管理, the card's row, 充值: `amount` paid onto a stored-value card.
inline void topUpValue(Hands h, const QString &card, const QString &amount)
{
    inCardManager(h, "cb_4", names::w_hygl_hycz, [&](ResponseWindow &w) {
        QVERIFY(driver::type(child<QLineEdit>(w, QStringLiteral("em_1")), amount));
        QVERIFY(driver::click(w, QStringLiteral("cb_8")));
    }, card);
}

// 一卡通管理, the card's row, 充次: `uses` bought for `amount` on a count card.
inline void topUpUses(Hands h, const QString &card, const QString &amount, const QString &uses)
{
    inCardManager(h, "cb_11", names::w_hygl_hycc, [&](ResponseWindow &w) {
        QVERIFY(driver::type(child<QLineEdit>(w, QStringLiteral("em_1")), amount));
        QVERIFY(driver::type(child<QLineEdit>(w, QStringLiteral("sle_3")), uses));
        QVERIFY(driver::click(w, QStringLiteral("cb_8")));
    }, card);
}

// 客人消费收银 at the cash point: a walk-in's `count` of the goods (by its mnemonic) paid from the
// stored-value card, its password typed when asked, no receipt.
inline void cardPaysAtCashPoint(Hands h, const QString &point, const QString &mnemonic, int count, const QString &card,
                                const QString &password)
{
    h.responses.on(QString::fromLatin1(names::w_xzsyd), [point](ResponseWindow &chooser) {
        QVERIFY(hotel_day::choose(chooser, "ddlb_1", point));
        driver::click(chooser, QStringLiteral("uo_1"));
    });
    QVERIFY(frame_drive::chooseMenuItem(QStringLiteral("m_客人消费收银")));
    driver::settle();
    QPointer<SheetWindow> cashier = hotel_day::activeWindow<SheetWindow>(names::w_krxf);
    QVERIFY(cashier);
    QVERIFY(driver::click(*cashier, QStringLiteral("rb_3")));  // 储值卡
    bool paid = false;
    h.responses.on(QString::fromLatin1(names::w_hymm), [password](ResponseWindow &prompt) {
        retype(prompt, "sle_1", password);
        driver::click(prompt, QStringLiteral("cb_2"));
    });
    h.responses.on(QString::fromLatin1(names::w_xflr), [&](ResponseWindow &entry) {
        auto *code = child<QLineEdit>(entry, QStringLiteral("sle_1"));
        for (int i = 0; i < count; ++i) {
            code->clear();
            driver::type(code, mnemonic);
            QTest::keyClick(code, Qt::Key_Return);
            driver::settle();
            QTest::keyClick(child<QLineEdit>(entry, QStringLiteral("sle_sl")), Qt::Key_Return);
            driver::settle();
        }
        QVERIFY(driver::type(child<QLineEdit>(entry, QStringLiteral("sle_5")), card));
        h.messages.answer(2);  // no receipt
        driver::click(entry, QStringLiteral("uo_1"));
        paid = entry.closeRequested();
    });
    QVERIFY(driver::click(*cashier, QStringLiteral("uo_2")));
    QVERIFY2(paid, qPrintable(h.boxes()));
    driver::closeWorkWindows();
}

} // namespace week_drive
