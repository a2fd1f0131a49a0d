#include "back_office_desk.h"
#include "invariants.h"
#include "platform/dw_control.h"
#include "platform/dw_store.h"
#include "stock/entry/names.h"
#include "stock/entry/w_issue_entry.h"
#include "stock/entry/w_rklr.h"
#include "stock/goods/names.h"
#include "stock/lists/names.h"
#include "stock/lists/w_stock_list.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_commandbutton.h"
#include "uikit/uo_dwsort.h"
#include "uikit/uo_imflatbutton.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <functional>

// A storekeeper's day from 库存管理: the warehouse, the supplier and the department kept in their
// lists; towels received from the supplier and two handed back by a department; an issue the
// stock cannot cover refused, then the whole stock issued. The stock row, the lines and the three
// document lists agree at each step.
namespace {

const QDateTime kNow(QDate(2026, 12, 21), QTime(9, 30));
const QString kWarehouse = QStringLiteral("一号库");
const QString kSupplier = QStringLiteral("百川商贸");
const QString kDepartment = QStringLiteral("客房部");
const QString kTowel = QStringLiteral("毛巾");

// A key pressed in a field and released where the focus then is, as at a keyboard.
void keyIn(QWidget *field, Qt::Key key)
{
    QTest::keyPress(field, key);
    QTest::keyRelease(QApplication::focusWidget(), key);
}

// Opens the list from its menu item and its entry window from the list's entry button; `work`
// runs in the entry window, shown and active. The list stays open.
template <typename Window>
QPointer<w_stock_list> throughEntry(back_office::Desk &desk, const char *menuItem, const char *list, const char *window,
                                    const std::function<void(Window &)> &work)
{
    QPointer<w_stock_list> lines = frame_drive::fromMenu<w_stock_list>(QString::fromUtf8(menuItem), list);
    if (!lines)
        return nullptr;
    bool ran = false;
    desk.responses.on(QString::fromLatin1(window), [&](ResponseWindow &response) {
        auto *entry = dynamic_cast<Window *>(&response);
        if (!entry)
            return;
        entry->show();
        QApplication::setActiveWindow(entry);
        if (!QTest::qWaitForWindowActive(entry))
            return;
        ran = true;
        work(*entry);
    });
    if (!driver::click(lines->cb_1) || !ran)
        return nullptr;
    driver::settle();
    return lines;
}

// Types a name into a code list's new row and saves it.
bool keepName(const char *menuItem, const char *window, const char *column, const QString &name)
{
    QPointer<SheetWindow> sheet = frame_drive::fromMenu<SheetWindow>(QString::fromUtf8(menuItem), window);
    if (!sheet || !driver::click(*sheet, QStringLiteral("cb_1")))
        return false;
    auto *grid = driver::child<dw::DataWindow>(*sheet, QStringLiteral("dw_1"));
    const bool kept = frame_drive::typeInCell(grid, grid->getRow(), QString::fromLatin1(column), name)
                      && driver::click(*sheet, QStringLiteral("cb_3"));
    sheet->close();
    driver::settle();
    return kept;
}

void receive(w_rklr &w, const QString &quantity)
{
    driver::type(w.sle_rkdh, QStringLiteral("R-01"));
    w.sle_rkdh->setFocus(Qt::OtherFocusReason);
    keyIn(w.sle_rkdh, Qt::Key_Return);
    driver::type(w.sle_spmc, QStringLiteral("mj"));
    keyIn(w.sle_spmc, Qt::Key_Return);
    driver::choose(w.ddlb_ghs, kSupplier);
    driver::type(w.sle_dw, QStringLiteral("条"));
    driver::type(w.sle_sl, quantity);
    w.em_dj->setText(QStringLiteral("6.50"));
    driver::choose(w.ddlb_ck, kWarehouse);
    driver::type(w.sle_gjsl, QStringLiteral("5"));
    driver::click(w.cb_1);
}

// The towels picked by their code, then the quantity typed and 确定.
void issue(w_issue_entry &w, const QString &quantity, bool pick = true)
{
    if (pick) {
        auto *goods = driver::child<QLineEdit>(w, QStringLiteral("sle_spmc"));
        goods->setFocus(Qt::OtherFocusReason);
        driver::type(goods, QStringLiteral("mj"));
        keyIn(goods, Qt::Key_Return);
    }
    auto *amount = driver::child<QLineEdit>(w, QStringLiteral("sle_sl"));
    amount->clear();
    driver::type(amount, quantity);
    driver::choose(driver::child<QComboBox>(w, QStringLiteral("ddlb_llbm")), kDepartment);
    driver::click(w, QStringLiteral("cb_1"));
}

QStringList numbers(const w_stock_list &list, const char *column)
{
    QStringList values;
    for (int row = 1; row <= list.dw_1->store().rowCount(); ++row)
        values << list.dw_1->store().itemString(row, QString::fromLatin1(column)) + QLatin1Char('|')
                      + list.dw_1->store().itemString(row, QStringLiteral("sl"));
    return values;
}

} // namespace

class StockEntryRoadTest : public QObject {
    Q_OBJECT
private slots:
    void receiveReturnAndIssue()
    {
        back_office::Desk desk(kNow, {14});
        REQUIRE_DATABASE(desk.database);
        Transaction &t = desk.t();
        QVERIFY(t.execute(QStringLiteral("INSERT INTO u_xfxmb (xmmc, jc, ggsm, cd, kcjs) VALUES (?, 'mj', '70x140', '高阳', '是')"), {kTowel})
                && t.commit());
        const qint64 towel = desk.database.scalar(QStringLiteral("SELECT u_id FROM u_xfxmb WHERE jc = 'mj'")).toLongLong();
        const auto stock = [&] {
            return desk.database.scalar(QStringLiteral("SELECT CAST(ROUND(kc * 100) AS INTEGER) FROM u_kcb WHERE xfxmid = ? AND ckmc = ?"),
                                        {towel, kWarehouse})
                .toLongLong();
        };

        // The master data, each in its list.
        QVERIFY(keepName("m_仓库设置", names::w_kfcksz, "ckmc", kWarehouse));
        QVERIFY(keepName("m_供货商设置", names::w_kfghssz, "mc", kSupplier));
        QVERIFY(keepName("m_领料部门设置", names::w_kfllbmsz, "mc", kDepartment));

        // 10 received, then 2 handed back by the department: one stock row of 12.
        QPointer<w_stock_list> receipts = throughEntry<w_rklr>(desk, "m_入库", names::w_rk, names::w_rklr,
                                                               [](w_rklr &w) { receive(w, QStringLiteral("10")); });
        QVERIFY(receipts);
        QCOMPARE(numbers(*receipts, "rkdh"), QStringList{QStringLiteral("R-01|10")});
        QCOMPARE(receipts->dw_1->summaryText(QStringLiteral("compute_1")), QStringLiteral("65.00"));
        QPointer<w_stock_list> returns = throughEntry<w_rklr>(desk, "m_领料退货", names::w_llth, names::w_llthlr,
                                                              [](w_rklr &w) { receive(w, QStringLiteral("2")); });
        QVERIFY(returns);
        QCOMPARE(numbers(*returns, "rkdh"), QStringList{QStringLiteral("R-01|2")});
        QCOMPARE(stock(), 1200);
        QCOMPARE(desk.database.scalar(QStringLiteral("SELECT COUNT(*) FROM u_kcb")).toInt(), 1);
        QCOMPARE(desk.database.scalar(QStringLiteral("SELECT cjf FROM u_kcb")).toString(), QStringLiteral("mj"));
        QStringList batches;
        for (const Row &row : t.select(QStringLiteral("SELECT kh FROM u_rkb ORDER BY kh")))
            batches << row.text(QStringLiteral("kh"));
        t.rollback();
        QCOMPARE(batches, (QStringList{QStringLiteral("K261221001"), QStringLiteral("K261221002")}));
        REQUIRE_BOOKS_BALANCE(t);

        // 13 cannot be issued from 12: refused, the window kept; 12 then leaves the row at 0.
        QPointer<w_stock_list> issues = throughEntry<w_issue_entry>(desk, "m_出库", names::w_ck, names::w_cklr, [&](w_issue_entry &w) {
            issue(w, QStringLiteral("13"));
            QCOMPARE(desk.messages.last().text, QStringLiteral("所输数量超出了库存量!"));
            issue(w, QStringLiteral("12"), false);
        });
        QVERIFY(issues);
        QCOMPARE(stock(), 0);
        QCOMPARE(numbers(*issues, "ckdh"), QStringList{QStringLiteral("|12")});
        QCOMPARE(issues->dw_1->summaryText(QStringLiteral("compute_1")), QStringLiteral("12"));
        QCOMPARE(desk.database.scalar(QStringLiteral("SELECT shbm FROM u_ckb")).toString(), kDepartment);

        // The books: what came in less what went out is what the stock row holds.
        const qint64 in = desk.database.scalar(QStringLiteral("SELECT SUM(sl) FROM u_rkb WHERE cfck = ?"), {kWarehouse}).toLongLong();
        const qint64 out = desk.database.scalar(QStringLiteral("SELECT SUM(sl) FROM u_ckb WHERE ckmc = ?"), {kWarehouse}).toLongLong();
        QCOMPARE((in - out) * 100, stock());
        REQUIRE_BOOKS_BALANCE(t);
    }
};

QTEST_MAIN(StockEntryRoadTest)
#include "tst_stock_entry_road.moc"
