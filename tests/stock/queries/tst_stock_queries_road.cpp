#include "../entry/issue_entry_desk.h"

#include "invariants.h"
#include "platform/dw_store.h"
#include "platform/money.h"
#include "stock/entry/w_rklr.h"
#include "stock/queries/names.h"
#include "stock/queries/w_crkhz.h"
#include "stock/queries/w_kcbs.h"
#include "stock/queries/w_kccx.h"
#include "stock/queries/w_pccx.h"
#include "uikit/uo_comctl_datetime.h"

#include <QTableView>

// A storekeeper's month from 库存管理: towels received, moved to a second warehouse, returned to
// the supplier and issued to a department, the shelf counted, then the stock, the count and the
// month's in/out looked up. The stock rows, the lines and the log agree with what the queries show.
namespace {

const QDateTime kNow(QDate(2026, 12, 21), QTime(9, 30));
const QString kMain = QStringLiteral("一号库");
const QString kSecond = QStringLiteral("二号库");
const QString kTowel = QStringLiteral("毛巾");

// 20 towels from the supplier into the first warehouse.
void receive(w_rklr &w)
{
    driver::type(w.sle_rkdh, QStringLiteral("R-01"));
    w.sle_spmc->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(w.sle_spmc, QStringLiteral("mj"));
    QTest::keyPress(w.sle_spmc, Qt::Key_Return);
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Return);
    driver::choose(w.ddlb_ghs, QStringLiteral("百川商贸"));
    driver::type(w.sle_dw, QStringLiteral("条"));
    driver::type(w.sle_sl, QStringLiteral("20"));
    w.em_dj->setText(QStringLiteral("6.50"));
    driver::choose(w.ddlb_ck, kMain);
    driver::click(w.cb_1);
}

bool throughReceipt(back_office::Desk &desk)
{
    QPointer<w_stock_list> list = frame_drive::fromMenu<w_stock_list>(QStringLiteral("m_入库"), names::w_rk);
    if (!list)
        return false;
    bool ran = false;
    desk.responses.on(QString::fromLatin1(names::w_rklr), [&](ResponseWindow &response) {
        auto *entry = dynamic_cast<w_rklr *>(&response);
        entry->show();
        entry->activateWindow();
        if (!QTest::qWaitForWindowActive(entry))
            return;
        ran = true;
        receive(*entry);
    });
    return driver::click(list->cb_1) && ran;
}

// The towels of the first warehouse moved out by one of the issue-side windows.
bool throughIssueSide(const issue_desk::Road &road, back_office::Desk &desk, const QString &quantity,
                      const std::function<void(w_issue_entry &)> &more = {})
{
    return issue_desk::inEntryWindowOf(road, desk, [&](w_issue_entry &w) {
        driver::choose(w.ddlb_ck, kMain);
        issue_desk::takeAndType(w, QStringLiteral("mj"), quantity);
        if (more)
            more(w);
        driver::click(w.cb_1);
    });
}

// The summary's row as "name rks rkths cks ckths pypks kc", an empty value as "-".
QStringList summaryRows(const dw::DataStore &report)
{
    QStringList rows;
    for (int row = 1; row <= report.rowCount(); ++row) {
        QStringList values{report.itemString(row, QStringLiteral("xmmc"))};
        for (const char *column : {"rks", "rkths", "cks", "ckths", "pypks", "kc"}) {
            const QVariant value = report.item(row, QLatin1String(column));
            values << (value.isNull() ? QStringLiteral("-") : Money::fromVariant(value).toPlain());
        }
        rows << values.join(QLatin1Char(' '));
    }
    return rows;
}

} // namespace

class StockQueriesRoadTest : public QObject {
    Q_OBJECT
private slots:
    void aMonthOfMovesAgreesWithTheQueries()
    {
        back_office::Desk desk(kNow, {14});
        REQUIRE_DATABASE(desk.database);
        Transaction &t = desk.t();
        QVERIFY(issue_desk::addWarehousesAndDepartments(t, {kMain, kSecond}));
        QVERIFY(t.execute(QStringLiteral("INSERT INTO jd_kfghsb (mc) VALUES ('百川商贸')")));
        QVERIFY(t.execute(QStringLiteral("INSERT INTO u_xfxmb (xmmc, jc, ggsm, cd, kcjs) VALUES (?, 'mj', '70x140', '高阳', '是')"), {kTowel})
                && t.commit());
        const auto stockOf = [&](const QString &warehouse) {
            const auto row = t.selectOne(QStringLiteral("SELECT kc FROM u_kcb WHERE ckmc = ?"), {warehouse});
            t.rollback();
            return row ? row->money(QStringLiteral("kc")).toPlain() : QStringLiteral("none");
        };

        // In 20; 5.5 moved to the second warehouse; 3 back to the supplier; 4 to housekeeping.
        QVERIFY(throughReceipt(desk));
        QVERIFY(throughIssueSide(issue_desk::kTransfer, desk, QStringLiteral("5.5"),
                                 [&](w_issue_entry &w) { QVERIFY(driver::choose(w.ddlb_rk, kSecond)); }));
        QVERIFY(throughIssueSide(issue_desk::kReturn, desk, QStringLiteral("3")));
        QVERIFY(throughIssueSide(issue_desk::kIssue, desk, QStringLiteral("4"), [](w_issue_entry &w) {
            QVERIFY(driver::choose(issue_desk::field<QComboBox>(w, "ddlb_llbm"), QStringLiteral("客房部")));
        }));
        QCOMPARE(issue_desk::boxes(desk.messages), QString());
        QCOMPARE(stockOf(kMain), QStringLiteral("7.50"));
        QCOMPARE(stockOf(kSecond), QStringLiteral("5.50"));
        driver::closeWorkWindows();

        // The shelf holds 7: the count replaces 7.5 and the log keeps both.
        {
            QPointer<w_kcbs> take = frame_drive::fromMenu<w_kcbs>(QStringLiteral("m_报损"), names::w_kcbs);
            QVERIFY(take);
            const dw::DataStore &rows = take->dw_1->store();
            int row = 1;
            while (row <= rows.rowCount() && rows.itemString(row, QStringLiteral("ckmc")) != kMain)
                ++row;
            QVERIFY(row <= rows.rowCount());
            QTableView *grid = take->dw_1->grid();
            const QModelIndex cell = grid->model()->index(row - 1, rows.columnNumber(QStringLiteral("spmc")) - 1);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
            driver::settle();
            QCOMPARE(take->sle_kc->text(), QStringLiteral("7.5"));
            take->sle_kc->clear();
            driver::type(take->sle_kc, QStringLiteral("7"));
            QVERIFY(driver::click(take->cb_4));
            QCOMPARE(desk.messages.last().text, QStringLiteral("修改库存成功!"));
            QCOMPARE(stockOf(kMain), QStringLiteral("7.00"));
            REQUIRE_BOOKS_BALANCE(t);
        }

        // The stock query of the second warehouse shows what the transfer brought.
        {
            QPointer<w_kccx> query = frame_drive::fromMenu<w_kccx>(QStringLiteral("m_库存查询"), names::w_kccx);
            QVERIFY(query);
            QVERIFY(driver::choose(query->ddlb_ck, kSecond));
            QCOMPARE(query->dw_1->rowCount(), 1);
            QCOMPARE(Money::fromVariant(query->dw_1->store().item(1, QStringLiteral("kc"))).toPlain(), QStringLiteral("5.50"));
        }

        // The stock-take query lists the one count.
        {
            QPointer<w_pccx> log = frame_drive::fromMenu<w_pccx>(QStringLiteral("m_盘存查询"), names::w_pccx);
            QVERIFY(log);
            QCOMPARE(log->dw_1->rowCount(), 1);
            QCOMPARE(Money::fromVariant(log->dw_1->store().item(1, QStringLiteral("ykc"))).toPlain(), QStringLiteral("7.50"));
            QCOMPARE(Money::fromVariant(log->dw_1->store().item(1, QStringLiteral("xkc"))).toPlain(), QStringLiteral("7.00"));
        }

        // The month's in/out: received less returned, issued and counted short, less what the
        // transfer took, is what the shelf holds.
        QPointer<w_crkhz> summary = frame_drive::fromMenu<w_crkhz>(QStringLiteral("m_出入库汇总查询"), names::w_crkhz);
        QVERIFY(summary);
        QVERIFY(driver::choose(summary->ddlb_ck, kMain));
        summary->uo_6->of_setdatetime(QDateTime(QDate(2026, 12, 1), QTime(12, 0)));
        summary->uo_7->of_setdatetime(QDateTime(QDate(2026, 12, 31), QTime(12, 0)));
        QVERIFY(driver::click(summary->cb_1));
        QCOMPARE(summaryRows(summary->dw_1->store()), QStringList{QStringLiteral("毛巾 20.00 3.00 4.00 0.00 -0.50 7.00")});
        QCOMPARE(summary->dw_1->store().text(QStringLiteral("t_rq")), QStringLiteral("从2026-12-01到2026-12-31"));
        const auto moved = t.selectOne(QStringLiteral("SELECT SUM(sl) AS sl FROM u_ckdbb WHERE dcck = ?"), {kMain});
        t.rollback();
        QVERIFY(moved);
        // 20 - 3 - 4 - 0.5
        QCOMPARE((Money::fromCents(1250) - moved->money(QStringLiteral("sl"))).toPlain(),
                 stockOf(kMain));
        REQUIRE_BOOKS_BALANCE(t);
    }
};

QTEST_MAIN(StockQueriesRoadTest)
#include "tst_stock_queries_road.moc"
