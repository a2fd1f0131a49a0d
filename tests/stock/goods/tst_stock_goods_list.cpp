/*
 * Drives the goods list window through the frame's menu, its buttons and its headings, and
 * compares what it shows with the rows stored in u_spb. A new desk is built before every test and
 * data row, the goods are inserted where a test needs them, and only then is the window opened, so
 * that its first read finds them. Answers to message boxes are set before the click that raises
 * the box. Deletion is checked on both sides, in the list's store and in the table.
 */
#include "goods_desk.h"

#include "fault_sweep.h"
#include "platform/dw_control.h"
#include "platform/dw_store.h"
#include "platform/dw_preview.h"
#include "printing/preview/names.h"
#include "printing/preview/w_print_preview.h"
#include "refused_updates.h"
#include "stock/goods/names.h"
#include "uikit/uo_dwsort.h"
#include "uikit/uo_flat_button.h"
#include "stock/goods/w_spsz.h"

#include <QTableView>
#include <QTest>

// The goods list (商品设置), reached from its hidden 库存管理 item: every goods row, deleted one
// at a time after a question, the list row going once the database row has.
using goods_test::shownNames;

namespace {

// The order by u_id keeps the stored names comparable with a fixed list. spmc has to stay the
// first column, because the delete test cuts the name from the front of each row's text.
const QString kGoods = QStringLiteral("SELECT spmc, gg, cd, cjf FROM u_spb ORDER BY u_id");
// Inserted in an order that is not the mnemonics' order (kqs, kl, mj), so that a sort by 助记符
// visibly changes the list. The third has an empty gg and cd.
const QStringList kThreeGoods{
    QStringLiteral("INSERT INTO u_spb (spmc, gg, cd, cjf) VALUES ('矿泉水', '550ml', '杭州', 'kqs')"),
    QStringLiteral("INSERT INTO u_spb (spmc, gg, cd, cjf) VALUES ('可乐', '330ml', '上海', 'kl')"),
    QStringLiteral("INSERT INTO u_spb (spmc, gg, cd, cjf) VALUES ('毛巾', '', '', 'mj')"),
};

} // namespace

class TestGoodsList : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<goods_test::Desk> desk;

    // Null when the menu item cannot be chosen. The QPointer clears itself once the window is
    // destroyed, which is how a test sees that the window has really gone.
    QPointer<w_spsz> open()
    {
        if (!frame_drive::chooseHiddenMenuItem(QStringLiteral("m_商品设置")))
            return nullptr;
        return windows::find<w_spsz>(QString::fromLatin1(names::w_spsz));
    }

private slots:
    void init()
    {
        desk = std::make_unique<goods_test::Desk>();
        REQUIRE_DATABASE(desk->database);
    }
    void cleanup()
    {
        // The windows go while the desk they were opened on still exists; only then is the desk
        // dropped.
        driver::closeWorkWindows();
        desk.reset();
    }

    void opensWithEveryGoodsRow()
    {
        QVERIFY(desk->given(kThreeGoods));
        QPointer<w_spsz> w = open();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("商品设置"));
        QVERIFY(!(w->parentWidget()->windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(shownNames(w->dw_1->store()), (QStringList{"矿泉水", "可乐", "毛巾"}));
        QCOMPARE(goods_test::shownHeadings(w->dw_1->grid()), (QStringList{"商品名称", "规    格", "产    地", "助记符"}));
        QVERIFY(w->uo_2->isEnabled());
        QVERIFY(w->uo_5->isHidden());

        // 打印 previews the list as it is sorted.
        QVERIFY(driver::clickHeading(w->dw_1->grid()->horizontalHeader(), QStringLiteral("助记符")));
        QVERIFY(driver::click(w->uo_3));
        QPointer<w_print_preview> preview = windows::find<w_print_preview>(QString::fromLatin1(names::w_print_preview));
        QVERIFY(preview);
        // Ascending by mnemonic the order is kl, kqs, mj, so 可乐 now leads; the order of opening
        // would put 矿泉水 first and fail here.
        QCOMPARE(shownNames(preview->printView()->store()), (QStringList{"可乐", "矿泉水", "毛巾"}));
        preview->close();

        QVERIFY(driver::click(w->uo_4));
        // The window is destroyed only once pending events have run; without this the pointer
        // could still be set on the next line.
        driver::settle();
        QVERIFY(!w);
        QCOMPARE(desk->messages.count(), 0);
    }

    void emptyListCannotDelete()
    {
        // No goods are given here, so the window opens on an empty table.
        QPointer<w_spsz> w = open();
        QVERIFY(w);
        QCOMPARE(w->dw_1->rowCount(), 0);
        QVERIFY(!w->uo_2->isEnabled());
    }

    // 删除 names the goods of the current row (the first before any click); only Yes deletes.
    void deleteAsksAboutTheCurrentRow_data()
    {
        QTest::addColumn<int>("clickedRow");  // 0: none clicked
        // The number of the button pressed: 1 is Yes, 2 is No.
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("first row, No") << 0 << 2 << "确认删除矿泉水的记录吗?" << QStringList{"矿泉水", "可乐", "毛巾"};
        QTest::newRow("first row, Yes") << 0 << 1 << "确认删除矿泉水的记录吗?" << QStringList{"可乐", "毛巾"};
        QTest::newRow("third row, Yes") << 3 << 1 << "确认删除毛巾的记录吗?" << QStringList{"矿泉水", "可乐"};
    }
    void deleteAsksAboutTheCurrentRow()
    {
        QFETCH(int, clickedRow);
        QFETCH(int, answer);
        QFETCH(QString, question);
        QFETCH(QStringList, left);
        QVERIFY(desk->given(kThreeGoods));
        QPointer<w_spsz> w = open();
        QVERIFY(w);
        if (clickedRow > 0)
            w->dw_1->setRow(clickedRow);
        // Set before the click, since the question is asked and answered within it.
        desk->messages.answer(answer);
        QVERIFY(driver::click(w->uo_2));
        QCOMPARE(desk->messages.count(), 1);
        const msg::Box box = desk->messages.last();
        QCOMPARE(box.title, QStringLiteral("询问:"));
        QCOMPARE(box.text, question);
        QCOMPARE(box.icon, msg::Icon::Question);
        QCOMPARE(box.buttons, msg::Buttons::YesNo);
        // The second button is No, so accepting the default deletes nothing.
        QCOMPARE(box.defaultButton, 2);
        QCOMPARE(shownNames(w->dw_1->store()), left);
        QStringList stored;
        // A row comes as its columns joined by '|', and section 0 is spmc. Comparing these names
        // with the same expected list shows that the table and the window agree.
        for (const QString &row : desk->rows(kGoods))
            stored << row.section(QLatin1Char('|'), 0, 0);
        QCOMPARE(stored, left);
    }

    // A delete that fails, at its statement or its commit, keeps the database row and the list
    // row, and says why.
    void failedDeleteKeepsTheRow()
    {
        QVERIFY(desk->given(kThreeGoods));
        QPointer<w_spsz> w = open();
        QVERIFY(w);
        // Rows count from 1, so this is 可乐, the row missing from the list after the sweep.
        w->dw_1->setRow(2);
        // The first lambda is the attempt, repeated with a fault at a different place; the second
        // checks what a failed attempt left behind. The sweep ends with a delete that goes
        // through, hence two goods afterwards.
        const auto swept = faults::sweep(
            desk->t(),
            [&] {
                desk->messages.answer(1);
                driver::click(w->uo_2);
            },
            [&](const QString &where) {
                const msg::Box box = desk->messages.last();
                // qVerify is called directly because the QVERIFY macro returns without a value,
                // which a lambda returning bool cannot do.
                return QTest::qVerify(box.title == QStringLiteral("错误") && box.text.startsWith(QStringLiteral("删除商品出错!\n")),
                                      "delete failed", qPrintable(where + QStringLiteral(": ") + box.text), __FILE__, __LINE__)
                    && QTest::qVerify(shownNames(w->dw_1->store()) == QStringList({"矿泉水", "可乐", "毛巾"}), "row kept",
                                      qPrintable(where), __FILE__, __LINE__);
            });
        QVERIFY2(swept.ok, qPrintable(swept.problem));
        // One statement in all: the delete is a single DELETE.
        QCOMPARE(swept.statements, 1);
        QCOMPARE(shownNames(w->dw_1->store()), (QStringList{"矿泉水", "毛巾"}));

        // The database's own refusal is shown with its text.
        QVERIFY(fixtures::refuseStatements(desk->t(), QStringLiteral("u_spb"), QStringLiteral("DELETE")));
        desk->messages.answer(1);
        QVERIFY(driver::click(w->uo_2));
        QVERIFY2(desk->messages.last().text.contains(QStringLiteral("refused")), qPrintable(desk->messages.last().text));
        QCOMPARE(shownNames(w->dw_1->store()), (QStringList{"矿泉水", "毛巾"}));
        QCOMPARE(desk->rows(kGoods).size(), 2);
    }
};

QTEST_MAIN(TestGoodsList)
#include "tst_stock_goods_list.moc"
