#include "back_office_desk.h"

#include "charges/business_centre/names.h"
#include "hr/payroll/names.h"
#include "platform/dw_control.h"
#include "platform/dw_store.h"
#include "reports/lists/names.h"
#include "reports/revenue/names.h"
#include "settings/operators/names.h"
#include "settings/rooms/names.h"
#include "shell/names.h"
#include "finance/credit/names.h"
#include "stock/entry/names.h"
#include "stock/goods/names.h"
#include "stock/lists/names.h"
#include "stock/queries/names.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

// The back office's focus and keys as the operator meets them, through the frame's menu: where
// the keys go after a button, what Esc closes.
namespace {

const QDateTime kNow(QDate(2009, 6, 20), QTime(9, 0));
// 查询处理, 经理查询, 人事工资, 库存管理, 商务中心, 财务管理 and 系统维护.
const QList<int> kFlags{2, 3, 4, 5, 6, 7, 12, 14, 16};

// Types the text key by key where the window's focus is, as the keyboard does: each key goes to
// the control that has the focus when it is pressed.
bool typeAtFocus(QWidget *window, const QString &text)
{
    for (const QChar c : text) {
        QWidget *focused = window->focusWidget();
        if (!focused || !driver::type(focused, QString(c)))
            return false;
    }
    return true;
}

// Esc as the keyboard sends it: to the control that has the focus, else to the window.
void pressEscape(QWidget *window)
{
    QWidget *focused = QApplication::focusWidget();
    QTest::keyClick(focused && window->isAncestorOf(focused) ? focused : window, Qt::Key_Escape);
    driver::settle();
}

// A response window shown and active, so that keys reach it.
bool showActive(ResponseWindow &window)
{
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

} // namespace

class OperatorKeysTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<back_office::Desk> desk;

private slots:
    void init()
    {
        desk = std::make_unique<back_office::Desk>(kNow, kFlags);
        REQUIRE_DATABASE(desk->database);
    }
    void cleanup() { desk.reset(); }

    // 新增 on a list: the new line's first editable cell takes the keys, so what is typed at once
    // is in the line.
    void addedLineTakesTheKeys_data()
    {
        QTest::addColumn<QString>("menuItem");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("addButton");
        QTest::addColumn<QString>("column");
        QTest::newRow("商务中心 基本设置") << "m_基本设置0" << names::w_swsz << "uo_1" << "bh";
        QTest::newRow("人事工资 基本设置") << "m_基本设置" << names::w_rssz << "uo_1" << "bh";
        QTest::newRow("仓库设置") << "m_仓库设置" << names::w_kfcksz << "cb_1" << "bh";
    }
    void addedLineTakesTheKeys()
    {
        QFETCH(QString, menuItem);
        QFETCH(QString, window);
        QFETCH(QString, addButton);
        QFETCH(QString, column);
        QPointer<SheetWindow> w = frame_drive::fromMenu(menuItem, qPrintable(window));
        QVERIFY(w);
        auto *list = driver::child<dw::DataWindow>(*w, QStringLiteral("dw_1"));
        QVERIFY(driver::click(driver::child(*w, addButton)));
        const int row = list->getRow();
        QCOMPARE(row, list->rowCount());
        QVERIFY(typeAtFocus(w, QStringLiteral("07")));
        QVERIFY(list->acceptText());
        QCOMPARE(list->store().itemString(row, column), QStringLiteral("07"));
    }

    // 工资录入: after a double-click on an employee, new on the sheet or on it already, the keys
    // go to his line's first pay item: what is typed at once is his pay, his number stays.
    void payrollLineTakesTheKeys_data()
    {
        QTest::addColumn<int>("doubleClicks");
        QTest::newRow("a new line") << 1;
        QTest::newRow("his line on the sheet already") << 2;
    }
    void payrollLineTakesTheKeys()
    {
        QFETCH(int, doubleClicks);
        Transaction &t = desk->t();
        QVERIFY(t.execute(QStringLiteral("INSERT INTO u_rsbm (bh, bmmc) VALUES ('1', '财务部')")));
        QVERIFY(t.execute(QStringLiteral("INSERT INTO u_rsygxx (bh, xm, xb, bm) VALUES ('001', '张三', '男', '财务部')")));
        QVERIFY(t.execute(QStringLiteral("INSERT INTO u_rsgzxm (bh, gzxm, flag) VALUES ('1', '基本工资', '1')")));
        QVERIFY(t.execute(QStringLiteral("DELETE FROM u_rscsh")));
        QVERIFY(t.execute(QStringLiteral("INSERT INTO u_rscsh (id, nd, yf) VALUES (1, '2009', '6')")));
        QVERIFY(t.commit());
        QPointer<SheetWindow> w = frame_drive::fromMenu(QStringLiteral("m_工资录入"), names::w_rsgzlr);
        QVERIFY(w);
        auto *tree = driver::child<QTreeWidget>(*w, QStringLiteral("tv_1"));
        const QList<QTreeWidgetItem *> found = tree->findItems(QStringLiteral("张三"), Qt::MatchExactly | Qt::MatchRecursive);
        QCOMPARE(found.size(), 1);
        tree->scrollToItem(found.first());
        const QPoint centre = tree->visualItemRect(found.first()).center();
        for (int i = 0; i < doubleClicks; ++i) {
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, centre);
            QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, centre);
            driver::settle();
        }
        auto *sheet = driver::child<dw::DataWindow>(*w, QStringLiteral("dw_1"));
        QCOMPARE(sheet->rowCount(), 1);
        QVERIFY(typeAtFocus(w, QStringLiteral("1200")));
        QVERIFY(sheet->acceptText());
        QCOMPARE(sheet->getColumnName(), QStringLiteral("xm1"));
        QCOMPARE(sheet->store().itemString(1, QStringLiteral("xm1")), QStringLiteral("1200.00"));
        QCOMPARE(sheet->store().itemString(1, QStringLiteral("ygbh")), QStringLiteral("001"));
    }

    // Esc in a work window does what its close button does: the window closes.
    void escapeClosesAWorkWindow_data()
    {
        QTest::addColumn<QString>("menuItem");
        QTest::addColumn<QString>("window");
        QTest::newRow("在住客人列表, a list report") << "m_在住客人列表" << names::w_search_zzkr;
        QTest::newRow("客房收益报表, a report") << "m_客房收益报表" << names::w_report_income;
        QTest::newRow("商务中心 基本设置, its picture button") << "m_基本设置0" << names::w_swsz;
        QTest::newRow("人事工资 基本设置") << "m_基本设置" << names::w_rssz;
        QTest::newRow("库存盘存, a list window's own 退出") << "m_报损" << names::w_kcbs;
        QTest::newRow("仓库设置") << "m_仓库设置" << names::w_kfcksz;
        QTest::newRow("商品入库") << "m_入库" << names::w_rk;
    }
    void escapeClosesAWorkWindow()
    {
        QFETCH(QString, menuItem);
        QFETCH(QString, window);
        QPointer<SheetWindow> w = frame_drive::fromMenu(menuItem, qPrintable(window));
        QVERIFY(w);
        w->activateWindow();
        driver::settle();
        pressEscape(w);
        QVERIFY(!w || !w->isVisible());
    }

    // Esc in a response window does what its cancel or close button does: 关于系统 closes as its
    // 确定 closes it, the set-up windows as their 返回 or 退出.
    void escapeClosesAResponseWindow_data()
    {
        QTest::addColumn<QString>("menuItem");
        QTest::addColumn<QString>("window");
        QTest::newRow("关于系统") << "m_关于系统" << names::w_about;
        QTest::newRow("添加客房") << "m_添加客房" << names::w_room_add;
        QTest::newRow("签单单位设置") << "m_签单部门设置" << names::w_system_department;
        QTest::newRow("操作员账号与权限管理") << "m_操作员管理0" << names::w_manager_info;
    }
    void escapeClosesAResponseWindow()
    {
        QFETCH(QString, menuItem);
        QFETCH(QString, window);
        bool shown = false;
        bool closed = false;
        desk->responses.on(window, [&](ResponseWindow &w) {
            shown = showActive(w);
            pressEscape(&w);
            closed = w.isClosed() || w.closeRequested();
        });
        QVERIFY(frame_drive::chooseMenuItem(menuItem));
        QVERIFY(shown);
        QVERIFY(closed);
    }

    // Esc in an open pop-up closes the pop-up, not the window under it: the goods list of
    // 入库单录入 first, then the window as 取消 closes it; a drop-down's list, then nothing else.
    void escapeClosesTheOpenPopUpFirst()
    {
        Transaction &t = desk->t();
        QVERIFY(t.execute(QStringLiteral("INSERT INTO u_xfxmb (xmmc, jc, xmlb) VALUES ('毛巾', 'mj', '客耗')")) && t.commit());
        QPointer<SheetWindow> list = frame_drive::fromMenu(QStringLiteral("m_入库"), names::w_rk);
        QVERIFY(list);
        bool listShown = false;
        bool listClosedFirst = false;
        bool windowKept = false;
        bool windowClosed = false;
        desk->responses.on(QString::fromLatin1(names::w_rklr), [&](ResponseWindow &w) {
            if (!showActive(w))
                return;
            auto *name = driver::child<QLineEdit>(w, QStringLiteral("sle_spmc"));
            auto *goods = driver::child<QTabWidget>(w, QStringLiteral("tab_1"));
            QTest::mouseClick(name, Qt::LeftButton);
            driver::settle();
            listShown = goods->isVisible();
            pressEscape(&w);
            listClosedFirst = !goods->isVisible();
            windowKept = !w.isClosed() && !w.closeRequested();
            pressEscape(&w);
            windowClosed = w.isClosed() || w.closeRequested();
        });
        QVERIFY(driver::click(driver::child(*list, QStringLiteral("cb_1"))));
        QVERIFY(listShown);
        QVERIFY(listClosedFirst);
        QVERIFY(windowKept);
        QVERIFY(windowClosed);

        QVERIFY(t.execute(QStringLiteral("INSERT INTO jd_kfckb (ckmc) VALUES ('主仓库')")) && t.commit());
        QPointer<SheetWindow> take = frame_drive::fromMenu(QStringLiteral("m_报损"), names::w_kcbs);
        QVERIFY(take);
        auto *warehouses = driver::child<QComboBox>(*take, QStringLiteral("ddlb_ck"));
        warehouses->setFocus(Qt::MouseFocusReason);
        warehouses->showPopup();
        QTRY_VERIFY(warehouses->view()->isVisible());
        QTest::keyClick(warehouses->view(), Qt::Key_Escape);
        driver::settle();
        QVERIFY(!warehouses->view()->isVisible());
        QVERIFY(take && take->isVisible());
    }

    // An amount or quantity field entered by a click or Tab selects its text, so that typing
    // replaces it: 库存盘存's new stock, 70 from the row clicked, counted as 68.
    void numberFieldEnteredTakesTheTypingWhole_data()
    {
        QTest::addColumn<bool>("byClick");
        QTest::newRow("a click") << true;
        QTest::newRow("Tab") << false;
    }
    void numberFieldEnteredTakesTheTypingWhole()
    {
        QFETCH(bool, byClick);
        Transaction &t = desk->t();
        const auto item = t.selectOne(QStringLiteral("INSERT INTO u_xfxmb (xmmc, jc, xmlb) VALUES ('绿茶', 'TEA', '饮品') RETURNING u_id"));
        QVERIFY(item);
        QVERIFY(t.execute(QStringLiteral("INSERT INTO jd_kfckb (ckmc) VALUES ('主仓库')")));
        QVERIFY(t.execute(QStringLiteral("INSERT INTO u_kcb (xfxmid, ckmc, spmc, cjf, gg, cd, dw, kc, gjsl) "
                                         "VALUES (?, '主仓库', '绿茶', 'TEA', '250g', '杭州', '盒', 70, 1)"),
                          {item->integer(QStringLiteral("u_id"))}));
        QVERIFY(t.commit());
        QPointer<SheetWindow> w = frame_drive::fromMenu(QStringLiteral("m_报损"), names::w_kcbs);
        QVERIFY(w);
        auto *rows = driver::child<dw::DataWindow>(*w, QStringLiteral("dw_1"));
        QCOMPARE(rows->rowCount(), 1);
        const QModelIndex cell = rows->grid()->model()->index(0, rows->store().columnNumber(QStringLiteral("spmc")) - 1);
        QTest::mouseClick(rows->grid()->viewport(), Qt::LeftButton, {}, rows->grid()->visualRect(cell).center());
        driver::settle();
        auto *count = driver::child<QLineEdit>(*w, QStringLiteral("sle_kc"));
        QCOMPARE(count->text(), QStringLiteral("70"));
        if (byClick) {
            QTest::mouseClick(count, Qt::LeftButton, {}, count->rect().center());
        } else {
            // Back from 确定, the field's neighbour.
            QWidget *confirm = driver::child(*w, QStringLiteral("cb_4"));
            confirm->setFocus(Qt::MouseFocusReason);
            QTest::keyClick(confirm, Qt::Key_Backtab);
        }
        driver::settle();
        QCOMPARE(QApplication::focusWidget(), count);
        QVERIFY(typeAtFocus(w, QStringLiteral("68")));
        QCOMPARE(count->text(), QStringLiteral("68"));
    }
};

QTEST_MAIN(OperatorKeysTest)
#include "tst_operator_keys.moc"
