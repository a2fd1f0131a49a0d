#include "back_office_desk.h"

#include "platform/dw_control.h"
#include "platform/dw_store.h"
#include "platform/money.h"
#include "fault_sweep.h"
#include "refused_updates.h"
#include "stock/entry/names.h"
#include "stock/entry/w_rklr.h"
#include "stock/lists/names.h"
#include "stock/lists/w_stock_list.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_commandbutton.h"
#include "uikit/uo_dwsort.h"
#include "uikit/uo_imflatbutton.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <functional>

// The stock-in entry windows, opened by their list's 入库 / 领料退货: the goods lookup of the
// goods-name edit, the checks of the save, the line and its stock stored, and the list
// refreshed after a save and a cancel but not after the close box.
namespace {

const QDateTime kNow(QDate(2026, 12, 21), QTime(9, 30, 15));
const QString kRequired = QStringLiteral("该项不能为空!");

// The catalogue, in the order it was added; 无码 has no short code.
struct Item {
    const char *name;
    const char *code;  // nullptr: NULL
    const char *model;
    const char *origin;
};
const Item kItems[] = {
    {"可乐", "KL", "330ml", "广州"},
    {"矿泉水", "ABC", "550ml", "长白山"},
    {"啤酒", "AB", "500ml", "青岛"},
    {"茶叶", "Abd", "50g", "杭州"},
    {"无码", nullptr, "", ""},
};

// The stock-in windows and their lists.
struct Entry {
    const char *menuItem;
    const char *list;
    const char *window;
    const char *flag;
};
const Entry kReceipt{"m_入库", names::w_rk, names::w_rklr, "rk"};
const Entry kReturn{"m_领料退货", names::w_llth, names::w_llthlr, "llth"};

// A key pressed in a field and released where the focus then is, as at a keyboard.
void keyIn(QWidget *field, Qt::Key key)
{
    QTest::keyPress(field, key);
    QTest::keyRelease(QApplication::focusWidget(), key);
}

QString focusName()
{
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

// The names the pick list shows, the highlighted one marked "*".
QStringList listed(w_rklr &w)
{
    auto *list = driver::child<dw::DataWindow>(w, QStringLiteral("dw_2"));
    QStringList names;
    for (int row = 1; row <= list->rowCount(); ++row)
        names << (list->isSelected(row) ? QStringLiteral("*") : QString()) + list->store().itemString(row, QStringLiteral("xmmc"));
    return names;
}

bool panelShown(w_rklr &w)
{
    return driver::child<QTabWidget>(w, QStringLiteral("tab_1"))->isVisible();
}

// Arrives in the goods-name edit by Enter in the document number, as the operator does.
void reachGoods(w_rklr &w)
{
    w.sle_rkdh->setFocus(Qt::OtherFocusReason);
    keyIn(w.sle_rkdh, Qt::Key_Return);
}

// Picks the item whose code begins with `code` (first of the list) by Enter.
void pick(w_rklr &w, const QString &code)
{
    reachGoods(w);
    driver::type(w.sle_spmc, code);
    keyIn(w.sle_spmc, Qt::Key_Return);
}

// A line as the operator types it; a field left empty stays as the window opened it.
struct Typed {
    QString code = QStringLiteral("kl");  // picked by Enter; empty: no pick
    QString unit = QStringLiteral("瓶");
    QString quantity = QStringLiteral("5");
    QString warehouse = QStringLiteral("一号库");
    QString supplier = QStringLiteral("百川商贸");
    QString price = QStringLiteral("2.50");
    QString alarm = QStringLiteral("3");
    QString number = QStringLiteral("R-01");
};

void fill(w_rklr &w, const Typed &typed)
{
    driver::type(w.sle_rkdh, typed.number);
    if (!typed.code.isEmpty())
        pick(w, typed.code);
    driver::type(w.sle_dw, typed.unit);
    driver::type(w.sle_sl, typed.quantity);
    w.em_dj->setText(typed.price);
    if (!typed.warehouse.isEmpty())
        driver::choose(w.ddlb_ck, typed.warehouse);
    if (!typed.supplier.isEmpty())
        driver::choose(w.ddlb_ghs, typed.supplier);
    driver::type(w.sle_jsr, QStringLiteral("李工"));
    driver::type(w.sle_gjsl, typed.alarm);
    driver::type(w.sle_bz, QStringLiteral("首批"));
}

// The catalogue's items, uncommitted.
bool addCatalogue(Transaction &t)
{
    for (const Item &item : kItems) {
        if (!t.execute(QStringLiteral("INSERT INTO u_xfxmb (xmmc, jc, ggsm, cd) VALUES (?, ?, ?, ?)"),
                       {QString::fromUtf8(item.name), item.code ? QVariant(QString::fromLatin1(item.code)) : QVariant(),
                        QString::fromUtf8(item.model), QString::fromUtf8(item.origin)}))
            return false;
    }
    return true;
}

qint64 count(Transaction &t, const QString &table)
{
    const std::optional<Row> row = t.selectOne(QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(table));
    return row ? row->value(QStringLiteral("n")).toLongLong() : -1;
}

} // namespace

class StockEntryReceiptTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<back_office::Desk> desk;
    QPointer<w_stock_list> list;

    // Opens the list from its menu item and its entry window from 入库 (领料退货), shown and
    // active, and runs `drive` on it; what the window left open then closes like the close box.
    void throughEntry(const Entry &entry, const std::function<void(w_rklr &)> &drive)
    {
        list = frame_drive::fromMenu<w_stock_list>(QString::fromUtf8(entry.menuItem), entry.list);
        QVERIFY(list);
        bool opened = false;
        desk->responses.on(QString::fromLatin1(entry.window), [&](ResponseWindow &window) {
            opened = true;
            auto *w = dynamic_cast<w_rklr *>(&window);
            QVERIFY(w);
            w->show();
            QApplication::setActiveWindow(w);
            QVERIFY(QTest::qWaitForWindowActive(w));
            drive(*w);
        });
        QVERIFY(driver::click(list->cb_1));
        driver::settle();
        QVERIFY(opened);
    }

    // The lines the list shows; a line slipped in behind its back shows only once it is read again.
    int listedLines() const { return list ? list->dw_1->rowCount() : -1; }
    void slipInLine()
    {
        QVERIFY(desk->t().execute(QStringLiteral("INSERT INTO u_rkb (rkdh, spmc, sl, jhrq, flag) VALUES ('X', '旁', 1, ?, ?)"),
                                  {kNow, QStringLiteral("rk")})
                && desk->t().execute(QStringLiteral("INSERT INTO u_rkb (rkdh, spmc, sl, jhrq, flag) VALUES ('X', '旁', 1, ?, ?)"),
                                     {kNow, QStringLiteral("llth")})
                && desk->t().commit());
    }

private slots:
    void initTestCase()
    {
        desk = std::make_unique<back_office::Desk>(kNow, QList<int>{14});
        REQUIRE_DATABASE(desk->database);
        Transaction &t = desk->t();
        QVERIFY2(addCatalogue(t), qPrintable(t.sqlerrtext));
        for (const char *supplier : {"百川商贸", "东方食品"})
            QVERIFY(t.execute(QStringLiteral("INSERT INTO jd_kfghsb (mc) VALUES (?)"), {QString::fromUtf8(supplier)}));
        for (const char *warehouse : {"一号库", "二号库"})
            QVERIFY(t.execute(QStringLiteral("INSERT INTO jd_kfckb (ckmc) VALUES (?)"), {QString::fromUtf8(warehouse)}));
        QVERIFY(t.commit());
    }
    void cleanup()
    {
        driver::closeWorkWindows();
        desk->messages.clear();
        Transaction &t = desk->t();
        QVERIFY(t.execute(QStringLiteral("DELETE FROM u_rkb")) && t.execute(QStringLiteral("DELETE FROM u_kcb")) && t.commit());
    }
    void cleanupTestCase() { desk.reset(); }

    // The window as it opens: its title and labels by kind, the lists filled, today's date, the
    // operator, the focus in the document number and the pick list hidden.
    void opensWithItsKindsValues_data()
    {
        QTest::addColumn<bool>("isReturn");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("numberLabel");
        QTest::addColumn<QString>("dateLabel");
        QTest::newRow("receipt") << false << "入库单录入" << "入库单号：" << "进货日期：";
        QTest::newRow("return") << true << "领料退货单录入" << "退货单号：" << "退货日期：";
    }
    void opensWithItsKindsValues()
    {
        QFETCH(bool, isReturn);
        QFETCH(QString, title);
        QFETCH(QString, numberLabel);
        QFETCH(QString, dateLabel);
        throughEntry(isReturn ? kReturn : kReceipt, [&](w_rklr &w) {
            QCOMPARE(w.windowTitle(), title);
            QCOMPARE(w.st_1->text(), numberLabel);
            QCOMPARE(w.st_11->text(), dateLabel);
            QCOMPARE(w.ddlb_ghs->count(), 2);
            QCOMPARE(w.ddlb_ghs->currentText(), QString());
            QCOMPARE(w.ddlb_ck->itemText(1), QStringLiteral("二号库"));
            QCOMPARE(w.ddlb_ck->currentText(), QString());
            QCOMPARE(w.em_jhrq->text(), QStringLiteral("2026-12-21"));
            QCOMPARE(w.sle_1->text(), fixtures::kSeededOperator);
            QCOMPARE(focusName(), QStringLiteral("sle_rkdh"));
            QVERIFY(!panelShown(w));
            QVERIFY(!w.sle_gg->isEnabled() && !w.sle_cd->isEnabled());
            QCOMPARE(w.cb_1->text(), QStringLiteral("确定(&Y)"));
            QCOMPARE(w.cb_2->text(), QStringLiteral("取消(&N)"));
        });
    }

    // Typing narrows the list to the codes beginning with the text, Latin case ignored; the
    // arrows move the highlight within the rows shown; Enter takes the highlighted row (or, on
    // an empty list, empties the goods fields) and moves on to the supplier.
    void lookupByKeys_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<int>>("arrows");
        QTest::addColumn<QStringList>("shown");  // before Enter
        QTest::addColumn<QString>("taken");      // sle_spmc after Enter
        QTest::addColumn<QString>("model");
        const QList<int> none;
        const int down = Qt::Key_Down;
        const int up = Qt::Key_Up;
        QTest::newRow("nothing typed: every coded item") << "" << none << QStringList{"*可乐", "矿泉水", "啤酒", "茶叶"} << "可乐" << "330ml";
        QTest::newRow("lower case") << "ab" << none << QStringList{"*矿泉水", "啤酒", "茶叶"} << "矿泉水" << "550ml";
        QTest::newRow("upper case, the highlight not the exact code") << "AB" << none << QStringList{"*矿泉水", "啤酒", "茶叶"} << "矿泉水" << "550ml";
        QTest::newRow("down once") << "ab" << QList<int>{down} << QStringList{"矿泉水", "*啤酒", "茶叶"} << "啤酒" << "500ml";
        QTest::newRow("down past the last") << "a" << QList<int>{down, down, down, down} << QStringList{"矿泉水", "啤酒", "*茶叶"} << "茶叶" << "50g";
        QTest::newRow("up from the first") << "ab" << QList<int>{up} << QStringList{"*矿泉水", "啤酒", "茶叶"} << "矿泉水" << "550ml";
        QTest::newRow("down, up") << "ab" << QList<int>{down, down, up} << QStringList{"矿泉水", "*啤酒", "茶叶"} << "啤酒" << "500ml";
        QTest::newRow("longer than a code") << "abcd" << none << QStringList{} << "" << "";
        QTest::newRow("no code begins so") << "x" << QList<int>{down} << QStringList{} << "" << "";
        QTest::newRow("a quote is text") << "K'" << none << QStringList{} << "" << "";
    }
    void lookupByKeys()
    {
        QFETCH(QString, typed);
        QFETCH(QList<int>, arrows);
        QFETCH(QStringList, shown);
        QFETCH(QString, taken);
        QFETCH(QString, model);
        throughEntry(kReceipt, [&](w_rklr &w) {
            // A pick before: an empty list empties the fields it filled.
            pick(w, QStringLiteral("kl"));
            QCOMPARE(w.sle_spmc->text(), QStringLiteral("可乐"));
            reachGoods(w);
            QVERIFY(panelShown(w));
            w.sle_spmc->clear();
            driver::type(w.sle_spmc, typed);
            if (typed.isEmpty())
                keyIn(w.sle_spmc, Qt::Key_Shift);
            for (int arrow : arrows)
                keyIn(w.sle_spmc, Qt::Key(arrow));
            QCOMPARE(listed(w), shown);
            keyIn(w.sle_spmc, Qt::Key_Return);
            QCOMPARE(w.sle_spmc->text(), taken);
            QCOMPARE(w.sle_gg->text(), model);
            QCOMPARE(focusName(), QStringLiteral("ddlb_ghs"));
            QVERIFY(!panelShown(w));
            if (taken.isEmpty()) {
                // The goods are gone: the save refuses the line at the goods name.
                QVERIFY(driver::click(w.cb_1));
                QCOMPARE(desk->messages.texts(), QStringList{kRequired});
                QCOMPARE(focusName(), QStringLiteral("sle_spmc"));
            }
        });
    }

    // The focus arriving lists every item, the one without a code too; the release of the key
    // that brought it filters already; a click takes its row, not the highlighted one, and keeps
    // the focus; a click off the rows does nothing; leaving by Tab keeps what was picked.
    void lookupByFocusAndClick()
    {
        throughEntry(kReceipt, [&](w_rklr &w) {
            w.sle_spmc->setFocus(Qt::MouseFocusReason);
            QCOMPARE(listed(w), (QStringList{"*可乐", "矿泉水", "啤酒", "茶叶", "无码"}));
            QVERIFY(panelShown(w));
            keyIn(w.sle_spmc, Qt::Key_Right);
            QCOMPARE(listed(w), (QStringList{"*可乐", "矿泉水", "啤酒", "茶叶"}));

            auto *picks = driver::child<dw::DataWindow>(w, QStringLiteral("dw_2"));
            emit picks->clicked(0, QString());
            QVERIFY(panelShown(w));
            QCOMPARE(w.sle_spmc->text(), QString());
            const QRect third = picks->grid()->visualRect(picks->grid()->model()->index(2, 1));
            QTest::mouseClick(picks->grid()->viewport(), Qt::LeftButton, {}, third.center());
            QCOMPARE(w.sle_spmc->text(), QStringLiteral("啤酒"));
            QCOMPARE(w.sle_cd->text(), QStringLiteral("青岛"));
            QVERIFY(!panelShown(w));
            QCOMPARE(focusName(), QStringLiteral("sle_spmc"));
            const qint64 picked = w.i_xfxmid();
            QVERIFY(picked > 0);

            // Typing alone changes neither the item nor its fields; Tab leaves them so and takes
            // the panel away with the focus.
            driver::type(w.sle_spmc, QStringLiteral("kl"));
            QTest::keyClick(w.sle_spmc, Qt::Key_Tab);
            QCOMPARE(focusName(), QStringLiteral("ddlb_ghs"));
            QVERIFY(!panelShown(w));
            QCOMPARE(w.sle_spmc->text(), QStringLiteral("啤酒kl"));
            QCOMPARE(w.sle_cd->text(), QStringLiteral("青岛"));
            QCOMPARE(w.i_xfxmid(), picked);
        });
    }

    // An item added after the window opened is not listed: Enter with its exact code empties the
    // goods fields, the item id taking that item's, and the save still refuses the line.
    void itemAddedAfterOpeningCannotBeSaved()
    {
        Transaction &t = desk->t();
        throughEntry(kReceipt, [&](w_rklr &w) {
            pick(w, QStringLiteral("kl"));
            const qint64 cola = w.i_xfxmid();
            const std::optional<Row> added = t.selectOne(
                QStringLiteral("INSERT INTO u_xfxmb (xmmc, jc) VALUES ('新品', 'NEW') RETURNING u_id"));
            QVERIFY(added && t.commit());
            const qint64 newItem = added->value(QStringLiteral("u_id")).toLongLong();
            QVERIFY(newItem != cola);
            reachGoods(w);
            driver::type(w.sle_spmc, QStringLiteral("NEW"));
            QCOMPARE(listed(w), QStringList());
            keyIn(w.sle_spmc, Qt::Key_Return);
            QCOMPARE(w.i_xfxmid(), newItem);
            QCOMPARE(w.sle_spmc->text(), QString());
            QCOMPARE(w.sle_cd->text(), QString());
            Typed typed;
            typed.code.clear();
            fill(w, typed);
            QVERIFY(driver::click(w.cb_1));
            QCOMPARE(desk->messages.texts(), QStringList{kRequired});
            QCOMPARE(focusName(), QStringLiteral("sle_spmc"));
        });
        QVERIFY(t.execute(QStringLiteral("DELETE FROM u_xfxmb WHERE jc = 'NEW'")) && t.commit());
        QCOMPARE(count(t, QStringLiteral("u_rkb")), 0);
    }

    // Before any goods are set up the pick list is empty: the goods typed are no goods, and the
    // save refuses the line with the focus in the goods name.
    void noGoodsSetUp()
    {
        Transaction &t = desk->t();
        QVERIFY(t.execute(QStringLiteral("DELETE FROM u_xfxmb")) && t.commit());
        const auto restore = qScopeGuard([&t] { QVERIFY(addCatalogue(t) && t.commit()); });
        throughEntry(kReceipt, [&](w_rklr &w) {
            reachGoods(w);
            QCOMPARE(listed(w), QStringList());
            Typed typed;
            fill(w, typed);
            QCOMPARE(w.i_xfxmid(), 0);
            QVERIFY(driver::click(w.cb_1));
            QCOMPARE(desk->messages.texts(), QStringList{kRequired});
            QCOMPARE(focusName(), QStringLiteral("sle_spmc"));
            QVERIFY(w.isVisible());
        });
        QCOMPARE(count(t, QStringLiteral("u_rkb")), 0);
    }

    // The save's checks, in order, each with its field: nothing is stored and the window stays.
    void saveRefusesMissingValues_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("focus");
        QTest::newRow("no goods picked") << "code" << "" << "sle_spmc";
        QTest::newRow("no unit") << "unit" << "" << "sle_dw";
        QTest::newRow("blank unit") << "unit" << "   " << "sle_dw";
        QTest::newRow("quantity 0") << "quantity" << "0" << "sle_sl";
        QTest::newRow("quantity abc") << "quantity" << "abc" << "sle_sl";
        QTest::newRow("no quantity") << "quantity" << "" << "sle_sl";
        QTest::newRow("quantity 2.5") << "quantity" << "2.5" << "sle_sl";
        QTest::newRow("quantity beyond the column") << "quantity" << "2147483648" << "sle_sl";
        QTest::newRow("no warehouse") << "warehouse" << "" << "ddlb_ck";
    }
    void saveRefusesMissingValues()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, focus);
        Typed typed;
        if (field == QLatin1String("code"))
            typed.code = value;
        else if (field == QLatin1String("unit"))
            typed.unit = value;
        else if (field == QLatin1String("quantity"))
            typed.quantity = value;
        else
            typed.warehouse = value;
        throughEntry(kReceipt, [&](w_rklr &w) {
            fill(w, typed);
            QVERIFY(driver::click(w.cb_1));
            QCOMPARE(desk->messages.count(), 1);
            QCOMPARE(desk->messages.last().title, QStringLiteral("提示："));
            QCOMPARE(desk->messages.last().text, kRequired);
            QCOMPARE(desk->messages.last().icon, msg::Icon::Information);
            QCOMPARE(focusName(), focus);
            QVERIFY(w.isVisible());
        });
        QCOMPARE(count(desk->t(), QStringLiteral("u_rkb")), 0);
        QCOMPARE(count(desk->t(), QStringLiteral("u_kcb")), 0);
    }

    // A name typed but never picked is no goods; an emptied date is no date.
    void saveRefusesUnpickedGoodsAndNoDate()
    {
        throughEntry(kReceipt, [&](w_rklr &w) {
            Typed typed;
            typed.code.clear();
            fill(w, typed);
            driver::type(w.sle_spmc, QStringLiteral("可乐"));
            QVERIFY(driver::click(w.cb_1));
            QCOMPARE(focusName(), QStringLiteral("sle_spmc"));
            pick(w, QStringLiteral("kl"));
            w.em_jhrq->setText(QString());
            QVERIFY(driver::click(w.cb_1));
            QCOMPARE(focusName(), QStringLiteral("em_jhrq"));
            QCOMPARE(desk->messages.texts(), (QStringList{kRequired, kRequired}));
        });
        QCOMPARE(count(desk->t(), QStringLiteral("u_rkb")), 0);
    }

    // Enter walks the chain of fields; in the remark it reaches 确定, and a further Enter saves.
    void enterWalksTheFields()
    {
        throughEntry(kReceipt, [&](w_rklr &w) {
            const QList<std::pair<QWidget *, QString>> chain{
                {w.sle_dw, "sle_sl"}, {w.sle_sl, "em_dj"}, {w.sle_jsr, "em_jhrq"},
                {w.em_jhrq, "sle_gjsl"}, {w.sle_gjsl, "sle_bz"}, {w.sle_bz, "cb_1"},
            };
            for (const auto &[from, to] : chain) {
                from->setFocus(Qt::OtherFocusReason);
                keyIn(from, Qt::Key_Return);
                QCOMPARE(focusName(), to);
            }
            w.em_dj->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(w.em_dj, Qt::Key_Return);
            QCOMPARE(focusName(), QStringLiteral("em_dj"));
            w.cb_1->setFocus(Qt::OtherFocusReason);
            keyIn(w.cb_1, Qt::Key_Return);
            driver::settle();
            // The save ran: nothing was picked.
            QCOMPARE(desk->messages.texts(), QStringList{kRequired});
        });
    }

    // A line stored: every value on the line (the document date with the PC's time of the save,
    // no item id), the stock row made with the catalogue's code, the kind's list read again
    // showing the line, the window gone. A second receipt adds to the same row; a negative one,
    // a correction, lowers it.
    void lineStoredWithItsStock_data()
    {
        QTest::addColumn<bool>("isReturn");
        QTest::newRow("receipt") << false;
        QTest::newRow("return") << true;
    }
    void lineStoredWithItsStock()
    {
        QFETCH(bool, isReturn);
        const Entry &entry = isReturn ? kReturn : kReceipt;
        desk->pc.set(QDateTime(kNow.date(), QTime(14, 5, 9)));
        throughEntry(entry, [&](w_rklr &w) {
            fill(w, Typed());
            w.em_jhrq->setText(QStringLiteral("2026-12-20"));
            QVERIFY(driver::click(w.cb_1));
            QVERIFY(w.isClosed());
        });
        driver::settle();
        QCOMPARE(desk->messages.count(), 0);
        Transaction &t = desk->t();
        const std::optional<Row> line = t.selectOne(
            QStringLiteral("SELECT rkdh, kh, spmc, gg, cd, jxs, sl, dw, dj, cfck, jsr, jhrq, gjsl, bz, xfxmid, czr, flag FROM u_rkb"));
        QVERIFY(line);
        QCOMPARE(line->text(QStringLiteral("rkdh")), QStringLiteral("R-01"));
        QCOMPARE(line->text(QStringLiteral("kh")), QStringLiteral("K261221001"));
        QCOMPARE(line->text(QStringLiteral("spmc")), QStringLiteral("可乐"));
        QCOMPARE(line->text(QStringLiteral("gg")), QStringLiteral("330ml"));
        QCOMPARE(line->text(QStringLiteral("cd")), QStringLiteral("广州"));
        QCOMPARE(line->text(QStringLiteral("jxs")), QStringLiteral("百川商贸"));
        QCOMPARE(line->value(QStringLiteral("sl")).toLongLong(), 5);
        QCOMPARE(line->text(QStringLiteral("dw")), QStringLiteral("瓶"));
        QCOMPARE(Money::fromVariant(line->value(QStringLiteral("dj"))), Money::fromCents(250));
        QCOMPARE(line->text(QStringLiteral("cfck")), QStringLiteral("一号库"));
        QCOMPARE(line->text(QStringLiteral("jsr")), QStringLiteral("李工"));
        QCOMPARE(line->value(QStringLiteral("jhrq")).toDateTime(), QDateTime(QDate(2026, 12, 20), QTime(14, 5, 9)));
        QCOMPARE(line->value(QStringLiteral("gjsl")).toLongLong(), 3);
        QCOMPARE(line->text(QStringLiteral("bz")), QStringLiteral("首批"));
        QVERIFY(line->value(QStringLiteral("xfxmid")).isNull());
        QCOMPARE(line->text(QStringLiteral("czr")), fixtures::kSeededOperator);
        QCOMPARE(line->text(QStringLiteral("flag")), QString::fromLatin1(entry.flag));
        const std::optional<Row> stock = t.selectOne(QStringLiteral("SELECT k.kc, k.cjf, k.gjsl, k.kh, k.ckmc FROM u_kcb k "
                                                                    "JOIN u_xfxmb x ON x.u_id = k.xfxmid WHERE x.xmmc = ?"),
                                                     {QStringLiteral("可乐")});
        QVERIFY(stock);
        QCOMPARE(stock->text(QStringLiteral("kc")).toDouble(), 5.0);
        QCOMPARE(stock->text(QStringLiteral("cjf")), QStringLiteral("KL"));
        QCOMPARE(stock->value(QStringLiteral("gjsl")).toLongLong(), 3);
        QCOMPARE(stock->text(QStringLiteral("kh")), QStringLiteral("K261221001"));
        QCOMPARE(stock->text(QStringLiteral("ckmc")), QStringLiteral("一号库"));
        QVERIFY(list);
        QCOMPARE(list->dw_1->rowCount(), 1);
        QCOMPARE(list->dw_1->store().itemString(1, QStringLiteral("spmc")), QStringLiteral("可乐"));

        // The same item again, then a correction: the one row follows; the lines keep theirs.
        for (const char *quantity : {"4", "-3"}) {
            throughEntry(entry, [&](w_rklr &w) {
                Typed typed;
                typed.quantity = QString::fromLatin1(quantity);
                typed.alarm = QStringLiteral("9");
                fill(w, typed);
                QVERIFY(driver::click(w.cb_1));
            });
            driver::settle();
        }
        QCOMPARE(desk->messages.count(), 0);
        QCOMPARE(count(t, QStringLiteral("u_kcb")), 1);
        const std::optional<Row> after = t.selectOne(QStringLiteral("SELECT kc, gjsl, kh FROM u_kcb"));
        QVERIFY(after);
        QCOMPARE(after->text(QStringLiteral("kc")).toDouble(), 6.0);
        QCOMPARE(after->value(QStringLiteral("gjsl")).toLongLong(), 3);
        QCOMPARE(after->text(QStringLiteral("kh")), QStringLiteral("K261221001"));
        QCOMPARE(t.selectTexts(QStringLiteral("SELECT kh FROM u_rkb ORDER BY kh")).value_or(QStringList()),
                 (QStringList{"K261221001", "K261221002", "K261221003"}));
        QCOMPARE(list->dw_1->rowCount(), 3);
    }

    // A failed posting says why ("错误" and the database's text) and keeps the window with every
    // field as typed; nothing is stored and the list is not read again. 确定 once more, after the
    // cause is gone, stores the line.
    void failedPostingKeepsTheWindow()
    {
        Transaction &t = desk->t();
        QVERIFY(fixtures::refuseStatements(t, QStringLiteral("u_kcb"), QStringLiteral("INSERT")));
        int before = -1;
        throughEntry(kReceipt, [&](w_rklr &w) {
            before = listedLines();
            slipInLine();
            fill(w, Typed());
            QVERIFY(driver::click(w.cb_1));
            QCOMPARE(desk->messages.count(), 1);
            QCOMPARE(desk->messages.last().title, QStringLiteral("错误"));
            QVERIFY2(desk->messages.last().text.contains(QStringLiteral("refused")), qPrintable(desk->messages.last().text));
            QVERIFY(!w.isClosed());
            QCOMPARE(w.sle_spmc->text(), QStringLiteral("可乐"));
            QCOMPARE(w.sle_sl->text(), QStringLiteral("5"));
            QCOMPARE(w.ddlb_ck->currentText(), QStringLiteral("一号库"));
            QCOMPARE(w.sle_bz->text(), QStringLiteral("首批"));
            QCOMPARE(count(t, QStringLiteral("u_rkb")), 2);  // the two slipped in
            QCOMPARE(count(t, QStringLiteral("u_kcb")), 0);
            driver::settle();
            QCOMPARE(listedLines(), before);

            QVERIFY(fixtures::allowStatements(t, QStringLiteral("u_kcb")));
            QVERIFY(driver::click(w.cb_1));
            QVERIFY(w.isClosed());
        });
        driver::settle();
        QCOMPARE(desk->messages.count(), 1);
        QCOMPARE(count(t, QStringLiteral("u_kcb")), 1);
        QCOMPARE(count(t, QStringLiteral("u_rkb")), 3);
        QCOMPARE(listedLines(), before + 2);
    }

    // A fault at each statement and at the commit of a receipt or a department return, through
    // its window: "错误" with the database's text, nothing stored, the window open with every
    // field as typed; the clean run stores the line and its stock and closes the window.
    void aFaultAnywhereKeepsTheWindow_data()
    {
        QTest::addColumn<bool>("isReturn");
        QTest::newRow("receipt") << false;
        QTest::newRow("department return") << true;
    }
    void aFaultAnywhereKeepsTheWindow()
    {
        QFETCH(bool, isReturn);
        Transaction &t = desk->t();
        faults::Result swept;
        throughEntry(isReturn ? kReturn : kReceipt, [&](w_rklr &w) {
            fill(w, Typed());
            swept = faults::sweep(t, [&] {
                desk->messages.clear();
                driver::click(w.cb_1);
            }, [&](const QString &where) {
                const bool told = desk->messages.count() == 1 && desk->messages.last().title == QStringLiteral("错误")
                                  && desk->messages.last().text.contains(Transaction::kInjectedFault);
                const bool kept = !w.isClosed() && w.sle_spmc->text() == QStringLiteral("可乐") && w.sle_sl->text() == QStringLiteral("5")
                                  && w.ddlb_ck->currentText() == QStringLiteral("一号库") && w.sle_bz->text() == QStringLiteral("首批");
                if (!told || !kept)
                    qWarning("%s: %s", qPrintable(where), qPrintable(desk->messages.texts().join(QLatin1String(" / "))));
                return told && kept;
            });
        });
        driver::settle();
        QVERIFY2(swept.ok, qPrintable(swept.problem));
        QCOMPARE(count(t, QStringLiteral("u_rkb")), 1);
        QCOMPARE(count(t, QStringLiteral("u_kcb")), 1);
    }

    // A correction the stock cannot cover is refused; the window keeps what was typed.
    void correctionBeyondTheStockIsRefused()
    {
        throughEntry(kReceipt, [&](w_rklr &w) {
            Typed typed;
            typed.quantity = QStringLiteral("-3");
            fill(w, typed);
            QVERIFY(driver::click(w.cb_1));
            QCOMPARE(desk->messages.count(), 1);
            QCOMPARE(desk->messages.last().title, QStringLiteral("提示:"));
            QCOMPARE(desk->messages.last().text, QStringLiteral("所输数量超出了库存量!"));
            QVERIFY(!w.isClosed());
            QCOMPARE(w.sle_sl->text(), QStringLiteral("-3"));
        });
        QCOMPARE(count(desk->t(), QStringLiteral("u_rkb")), 0);
        QCOMPARE(count(desk->t(), QStringLiteral("u_kcb")), 0);
    }

    // 取消 refreshes the list; the close box does not; neither stores anything.
    void cancelRefreshesCloseBoxDoesNot_data()
    {
        QTest::addColumn<bool>("isReturn");
        QTest::addColumn<bool>("cancelled");
        QTest::newRow("receipt, cancel") << false << true;
        QTest::newRow("receipt, close box") << false << false;
        QTest::newRow("return, cancel") << true << true;
        QTest::newRow("return, close box") << true << false;
    }
    void cancelRefreshesCloseBoxDoesNot()
    {
        QFETCH(bool, isReturn);
        QFETCH(bool, cancelled);
        int before = -1;
        throughEntry(isReturn ? kReturn : kReceipt, [&](w_rklr &w) {
            before = listedLines();
            slipInLine();
            fill(w, Typed());
            if (cancelled)
                QVERIFY(driver::click(w.cb_2));
            else
                w.close();
        });
        driver::settle();
        QVERIFY(!windows::find(QString::fromLatin1(isReturn ? names::w_llthlr : names::w_rklr)));
        QCOMPARE(listedLines(), cancelled ? before + 1 : before);
        QCOMPARE(count(desk->t(), QStringLiteral("u_kcb")), 0);
        QCOMPARE(desk->messages.count(), 0);
    }
};

QTEST_MAIN(StockEntryReceiptTest)
#include "tst_stock_entry_receipt.moc"
