#include "posting_fixture.h"
#include "type_sizes.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

// The charge-posting windows around the posting: how they open (captions, title, first field),
// the guest tree and its two lists, the choice of a stay and what it reads, and closing.
using namespace posting_test;

namespace {

const char *const kAllWindows[] = {names::w_trans_telephone,   names::w_trans_restaurant,   names::w_trans_cf,
                                   names::w_trans_telephone_e, names::w_trans_restaurant_e, names::w_trans_cf_e};

const QStringList kInHouse = {
    QStringLiteral("101 %1 1").arg(kZhao), QStringLiteral("102 %1 2").arg(kQian), QStringLiteral("201 %1 1").arg(kSun),
    QStringLiteral("201 %1 2").arg(kLi),   QStringLiteral("301 %1 1").arg(kZhou), QStringLiteral("302 %1 1").arg(kZhou),
};

bool enabled(QWidget *window, const char *name)
{
    return control(window, name)->isEnabled();
}

} // namespace

class ChargePostingWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerAllWindows(); }

    // With skins off the captions move into the frames; with skins on the captions stand over
    // the frames. Every window opens with the stay fields empty.
    void opening_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("skins");
        QTest::addColumn<QString>("guests");
        QTest::addColumn<QString>("fee");
        QTest::addColumn<QString>("firstField");
        QTest::addColumn<QString>("guestsOver");  // st_7, standing over the frame with skins on
        QTest::addColumn<QString>("feeOver");     // st_6
        const struct {
            const char *window;
            const char *guests;
            const char *fee;
            const char *first;
            const char *guestsOver;
            const char *feeOver;
        } windows[] = {
            {names::w_trans_telephone, "在住客人列表", "电话费信息", "tv_1", "在住客人列表", "电话费信息"},
            {names::w_trans_restaurant, "在住客人列表", "餐饮费信息", "sle_bh", "在住客人列表", "餐饮费信息"},
            {names::w_trans_cf, "在住客人列表", "杂费信息", "sle_bh", "在住客人列表", "杂费信息"},
            // The English telephone window's captions over the frames are the Chinese ones.
            {names::w_trans_telephone_e, "resident guest", "telephone fee info", "tv_1", "在住客人列表", "电话费信息"},
            {names::w_trans_restaurant_e, "resident guest", "dining fee info", "sle_bh", "resident guest", "dining fee info"},
            {names::w_trans_cf_e, "resident guest", "miscellaneous fee info", "sle_bh", "resident guest",
             "miscellaneous fee info"},
        };
        for (const auto &w : windows) {
            for (const bool skins : {false, true}) {
                QTest::newRow(qPrintable(QString::fromLatin1(w.window) + (skins ? QStringLiteral(" skins") : QString())))
                    << QString::fromLatin1(w.window) << skins << QString::fromUtf8(w.guests) << QString::fromUtf8(w.fee)
                    << QString::fromLatin1(w.first) << QString::fromUtf8(w.guestsOver) << QString::fromUtf8(w.feeOver);
            }
        }
    }
    void opening()
    {
        QFETCH(QString, window);
        QFETCH(bool, skins);
        QFETCH(QString, guests);
        QFETCH(QString, fee);
        QFETCH(QString, firstField);
        QFETCH(QString, guestsOver);
        QFETCH(QString, feeOver);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        if (skins)
            f.settings.writeProgramFile(QStringLiteral("log.ini"), "[skin]\r\nenable=1\r\n");
        QPointer<w_trans_charge_posting> win = f.open(window.toLatin1().constData());
        QVERIFY(win);
        auto *gb_1 = control<QGroupBox>(win, "gb_1");
        auto *gb_2 = control<QGroupBox>(win, "gb_2");
        auto *st_7 = control<QLabel>(win, "st_7");
        auto *st_6 = control<QLabel>(win, "st_6");
        QCOMPARE(gb_1->title(), skins ? QString() : guests);
        QCOMPARE(gb_2->title(), skins ? QString() : fee);
        QCOMPARE(st_7->isVisibleTo(win), skins);
        QCOMPARE(st_6->isVisibleTo(win), skins);
        QCOMPARE(st_7->text(), guestsOver);
        QCOMPARE(st_6->text(), feeOver);
        QCOMPARE(stayFields(win), QStringLiteral("|||0.00|"));
        QVERIFY(!control(win, "ole_1")->isVisibleTo(win));
        QVERIFY(win->isWindow());
        QCOMPARE(win->focusWidget(), control(win, firstField.toLatin1().constData()));
        QCOMPARE(f.messages.count(), 0);
    }

    // Every text is 9-point Arial, the buttons and amount fields too, though their classes carry 12.
    void kitControlsInTheWindowsType_data()
    {
        QTest::addColumn<QString>("window");
        for (const char *window : {names::w_trans_telephone, names::w_trans_restaurant, names::w_trans_cf, names::w_trans_cf_e})
            QTest::newRow(window) << QString::fromLatin1(window);
    }
    void kitControlsInTheWindowsType()
    {
        QFETCH(QString, window);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QPointer<w_trans_charge_posting> win = f.open(window.toLatin1().constData());
        QVERIFY(win);
        QCOMPARE(wrongTypeSizes(win, {{"cb_1", 9, false}, {"cb_2", 9, false}, {"em_1", 9, false}, {"em_2", 9, false},
                                      {"sle_1", 9, false}, {"sle_2", 9, false}}),
                 QString());
        if (window.startsWith(QLatin1String(names::w_trans_cf)))
            QCOMPARE(wrongTypeSizes(win, {{"ddlb_1", 9, false}}), QString());
    }

    // Controls the design builds but never shows; the Chinese sundry window shows its hint.
    void hiddenControls_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("hidden");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("telephone") << QString::fromLatin1(names::w_trans_telephone) << QStringList{}
                                   << QStringList{QStringLiteral("st_4"), QStringLiteral("sle_4")};
        QTest::newRow("sundry") << QString::fromLatin1(names::w_trans_cf) << QStringList{QStringLiteral("st_4"), QStringLiteral("sle_4")}
                                << QStringList{QStringLiteral("st_10"), QStringLiteral("rb_1"), QStringLiteral("rb_2")};
        QTest::newRow("sundry, English")
            << QString::fromLatin1(names::w_trans_cf_e)
            << QStringList{QStringLiteral("st_4"), QStringLiteral("sle_4"), QStringLiteral("st_10"), QStringLiteral("sle_3"),
                           QStringLiteral("sle_5")}
            << QStringList{QStringLiteral("rb_1"), QStringLiteral("rb_2"), QStringLiteral("ddlb_1"), QStringLiteral("sle_sl")};
    }
    void hiddenControls()
    {
        QFETCH(QString, window);
        QFETCH(QStringList, hidden);
        QFETCH(QStringList, shown);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QPointer<w_trans_charge_posting> win = f.open(window.toLatin1().constData());
        QVERIFY(win);
        for (const QString &name : hidden)
            QVERIFY2(!control(win, name.toLatin1().constData())->isVisibleTo(win), qPrintable(name));
        for (const QString &name : shown)
            QVERIFY2(control(win, name.toLatin1().constData())->isVisibleTo(win), qPrintable(name));
    }

    // The telephone windows show in network mode how far the call-accounting program has billed;
    // a missing table, a null time or no single row leave the title alone, without a message.
    void callAccountingTitle_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("connection");  // g_con
        QTest::addColumn<QString>("table");   // "none", "empty", "null", "time", "two"
        QTest::addColumn<QString>("title");
        const QString suffix = QStringLiteral("(程控话费入帐到2026-05-10 08:15:00)");
        const struct {
            const char *window;
            const char *title;
            bool suffixed;
        } windows[] = {{names::w_trans_telephone, "电话费入账", true},
                       {names::w_trans_telephone_e, "Add telephone fee", true},
                       {names::w_trans_restaurant, "餐饮费入账", false},
                       {names::w_trans_cf_e, "Add miscellaneous fee", false}};
        for (const auto &w : windows) {
            const QString name = QString::fromLatin1(w.window);
            const QString title = QString::fromUtf8(w.title);
            auto row = [&](const char *label) -> QTestData & {
                return QTest::newRow(qPrintable(name + QLatin1Char(' ') + QLatin1String(label))) << name;
            };
            row("network, a time") << 2 << QStringLiteral("time") << (w.suffixed ? title + suffix : title);
            row("local, a time") << 1 << QStringLiteral("time") << title;
            if (!w.suffixed)
                continue;
            row("network, no table") << 2 << QStringLiteral("none") << title;
            row("network, no row") << 2 << QStringLiteral("empty") << title;
            row("network, null time") << 2 << QStringLiteral("null") << title;
            row("network, two rows") << 2 << QStringLiteral("two") << title;
        }
    }
    void callAccountingTitle()
    {
        QFETCH(QString, window);
        QFETCH(int, connection);
        QFETCH(QString, table);
        QFETCH(QString, title);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        if (table != QLatin1String("none")) {
            QVERIFY(f.run(QStringLiteral("CREATE TABLE 程控电话计费参数表 (已计费时间 TIMESTAMP(0), 备注 VARCHAR(20))")));
            if (table == QLatin1String("null"))
                QVERIFY(f.run(QStringLiteral("INSERT INTO 程控电话计费参数表 (已计费时间) VALUES (NULL)")));
            if (table == QLatin1String("time") || table == QLatin1String("two"))
                QVERIFY(f.run(QStringLiteral("INSERT INTO 程控电话计费参数表 (已计费时间) VALUES (?)"),
                              {at(QStringLiteral("2026-05-10 08:15:00"))}));
            if (table == QLatin1String("two"))
                QVERIFY(f.run(QStringLiteral("INSERT INTO 程控电话计费参数表 (已计费时间) VALUES (?)"),
                              {at(QStringLiteral("2026-05-10 09:00:00"))}));
        }
        tavrinel().g_con = connection;
        QPointer<w_trans_charge_posting> win = f.open(window.toLatin1().constData(), QStringLiteral("101"));
        QVERIFY(win);
        QCOMPARE(win->windowTitle(), title);
        QCOMPARE(f.messages.count(), 0);
        // The read disturbed nothing: the stay of the board's room is chosen and can be posted to.
        QCOMPARE(text(win, "sle_1"), QStringLiteral("101"));
        QVERIFY(!f.t().inTransaction());
    }

    // The tree lists one item per stay, by room, with the picture of the guest's sex; the
    // sundry windows switch to the stays left unsettled and back.
    void guestTree_data()
    {
        QTest::addColumn<QString>("window");
        for (const char *window : kAllWindows)
            QTest::newRow(window) << QString::fromLatin1(window);
    }
    void guestTree()
    {
        QFETCH(QString, window);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QPointer<w_trans_charge_posting> win = f.open(window.toLatin1().constData());
        QVERIFY(win);
        QCOMPARE(treeItems(win), kInHouse);
        if (!win->edition().isSundry())
            return;
        QVERIFY(driver::click(*win, QStringLiteral("rb_2")));
        QCOMPARE(treeItems(win), QStringList{QStringLiteral("401 %1 2").arg(kWu)});
        QCOMPARE(control<QGroupBox>(win, "gb_1")->title(), win->edition().unsettledCaption);
        QVERIFY(driver::click(*win, QStringLiteral("rb_1")));
        QCOMPARE(treeItems(win), kInHouse);
        QCOMPARE(control<QGroupBox>(win, "gb_1")->title(), win->edition().inHouseCaption);
    }

    // The room a board picked (g_fjh) chooses its stay when the window opens: the first of the
    // room's items in tree order; a room without a guest, or none, chooses nothing.
    void boardRoomChosen_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("room");
        QTest::addColumn<QString>("fields");
        for (const char *window : {names::w_trans_telephone, names::w_trans_restaurant_e, names::w_trans_cf}) {
            const QString name = QString::fromLatin1(window);
            auto row = [&](const char *label) -> QTestData & {
                return QTest::newRow(qPrintable(name + QLatin1Char(' ') + QLatin1String(label))) << name;
            };
            row("one guest") << QStringLiteral("102") << QStringLiteral("%1|102|钱二|0.00|0.00").arg(kQian);
            row("two guests: the first") << QStringLiteral("201") << QStringLiteral("%1|201|孙三|0.00|0.00").arg(kSun);
            row("nobody in the room") << QStringLiteral("402") << QStringLiteral("|||0.00|");
            row("no room") << QString() << QStringLiteral("|||0.00|");
        }
    }
    void boardRoomChosen()
    {
        QFETCH(QString, window);
        QFETCH(QString, room);
        QFETCH(QString, fields);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QPointer<w_trans_charge_posting> win = f.open(window.toLatin1().constData(), room);
        QVERIFY(win);
        QCOMPARE(stayFields(win), fields);
        QCOMPARE(f.messages.count(), 0);
        const QList<QTreeWidgetItem *> selected = tree(win)->selectedItems();
        QCOMPARE(selected.size(), room == QLatin1String("102") || room == QLatin1String("201") ? 1 : 0);
    }

    // The radio buttons forget the board's room, the stay chosen and the stays listed.
    void listSwitchForgetsTheStay_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button");
        for (const char *window : {names::w_trans_cf, names::w_trans_cf_e}) {
            for (const char *button : {"rb_1", "rb_2"})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(window), QLatin1String(button))))
                    << QString::fromLatin1(window) << QString::fromLatin1(button);
        }
    }
    void listSwitchForgetsTheStay()
    {
        QFETCH(QString, window);
        QFETCH(QString, button);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QPointer<w_trans_charge_posting> win = f.open(window.toLatin1().constData(), QStringLiteral("101"));
        QVERIFY(win);
        QCOMPARE(text(win, "sle_1"), QStringLiteral("101"));
        QCOMPARE(control<dw::DataWindow>(win, "dw_1")->rowCount(), 1);
        QVERIFY(retype(win, "em_2", QStringLiteral("8")));
        QVERIFY(driver::click(*win, button));
        QCOMPARE(handover::current().g_fjh, QString());
        QCOMPARE(stayFields(win), QStringLiteral("|||0.00|0.00"));
        QCOMPARE(text(win, "sle_bh"), QString());
        QCOMPARE(control<dw::DataWindow>(win, "dw_1")->rowCount(), 0);
        // Save does nothing until a stay is chosen again.
        QVERIFY(save(win));
        QCOMPARE(f.messages.count(), 0);
    }

    // Choosing a stay reads the guest's name and the open row of the window's kind: its sum and
    // key, or 0 and no key. A guest who cannot be read, or a second open row, ends in the read
    // error and the save button disabled.
    void choosingAStay_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("situation");  // "open row", "no open row", "guest gone", "two open rows"
        QTest::addColumn<QString>("shown");      // em_1; empty: the read failed
        QTest::addColumn<QString>("failText");
        const QString heading = QStringLiteral("读取资料出现如下错误：\n");
        for (const char *window : kAllWindows) {
            const QString name = QString::fromLatin1(window);
            auto row = [&](const char *label) -> QTestData & {
                return QTest::newRow(qPrintable(name + QLatin1Char(' ') + QLatin1String(label))) << name << QString::fromLatin1(label);
            };
            row("open row") << QString() << QString();
            row("no open row") << QStringLiteral("0.00") << QString();
            row("guest gone") << QString() << heading;
            row("two open rows") << QString() << heading + charge_posting::kSeveralOpenRowsText;
        }
    }
    void choosingAStay()
    {
        QFETCH(QString, window);
        QFETCH(QString, situation);
        QFETCH(QString, shown);
        QFETCH(QString, failText);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        const posting::Edition &e = *posting::edition(window);
        const QString column = charge_posting::ledgerColumn(e.kind);
        // The other kinds' sums differ, so that the window shows its own.
        auto sums = [&](const char *mine) {
            return std::tuple{column == QStringLiteral("电话费") ? yuan(mine) : yuan("1"),
                              column == QStringLiteral("餐饮费") ? yuan(mine) : yuan("2"),
                              column == QStringLiteral("杂费") ? yuan(mine) : yuan("3")};
        };
        QString key;
        if (situation == QLatin1String("open row")) {
            const auto [telephone, dining, sundry] = sums("1234.5");
            key = f.openRow(kQian, QStringLiteral("102"), telephone, dining, sundry);
            shown = QStringLiteral("1,234.50");
        }
        if (situation == QLatin1String("two open rows")) {
            QVERIFY(f.run(QStringLiteral("DROP INDEX ux_附加费用表_open")));
            f.openRow(kQian, QStringLiteral("102"), yuan("1"), yuan("1"), yuan("1"));
            f.openRow(kQian, QStringLiteral("102"), yuan("2"), yuan("2"), yuan("2"));
        }
        // A settled row of the guest and room, and an open row of another room, are never read.
        f.run(QStringLiteral("INSERT INTO 附加费用表 (房间名称, 客人编号, 电话费, 餐饮费, 杂费, 结账) VALUES ('102', ?, 9, 9, 9, 1)"),
              {kQian});
        f.openRow(kQian, QStringLiteral("101"), yuan("8"), yuan("8"), yuan("8"));
        QPointer<w_trans_charge_posting> win = f.open(window.toLatin1().constData());
        QVERIFY(win);
        if (situation == QLatin1String("guest gone"))
            QVERIFY(f.run(QStringLiteral("DELETE FROM 客人信息表 WHERE 客人编号 = ?"), {kQian}));
        QVERIFY(doubleClickItem(win, QStringLiteral("102"), kQian));
        QCOMPARE(text(win, "sle_bh"), kQian);
        QCOMPARE(control<dw::DataWindow>(win, "dw_1")->rowCount(), 1);
        if (!failText.isEmpty()) {
            QCOMPARE(f.messages.count(), 1);
            QCOMPARE(f.messages.last().title, QStringLiteral("错误"));
            QCOMPARE(f.messages.last().text, failText);
            QVERIFY(!enabled(win, "cb_1"));
            QCOMPARE(win->otherid(), QString());
            return;
        }
        QCOMPARE(f.messages.count(), 0);
        QVERIFY(enabled(win, "cb_1"));
        QCOMPARE(stayFields(win), QStringLiteral("%1|102|钱二|%2|0.00").arg(kQian, shown));
        QCOMPARE(win->otherid(), key);
        if (e.isSundry())  // ready for the item
            QVERIFY(win->focusWidget() == control(win, "ddlb_1") || win->focusWidget()->parentWidget() == control(win, "ddlb_1"));
    }

    // A guest in two rooms: the double-click chooses the item's room while the stay list shows
    // both; a click on the list's other row chooses that room. Enter lists the stays of the
    // number exactly as typed and forgets the stay chosen.
    void guestInTwoRooms_data()
    {
        QTest::addColumn<QString>("window");
        for (const char *window : {names::w_trans_telephone, names::w_trans_cf_e})
            QTest::newRow(window) << QString::fromLatin1(window);
    }
    void guestInTwoRooms()
    {
        QFETCH(QString, window);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        const QString key301 = f.openRow(kZhou, QStringLiteral("301"), yuan("30"), yuan("30"), yuan("30"));
        QPointer<w_trans_charge_posting> win = f.open(window.toLatin1().constData());
        QVERIFY(win);
        QVERIFY(doubleClickItem(win, QStringLiteral("302"), kZhou));
        auto *stays = control<dw::DataWindow>(win, "dw_1");
        QCOMPARE(stays->rowCount(), 2);
        QCOMPARE(stayFields(win), QStringLiteral("%1|302|周五|0.00|0.00").arg(kZhou));
        QCOMPARE(win->otherid(), QString());

        const int row301 = stays->store().itemString(1, QStringLiteral("房间名称")) == QLatin1String("301") ? 1 : 2;
        clickCell(stays, row301, QStringLiteral("房间名称"));
        QCOMPARE(stays->getRow(), row301);
        QVERIFY(stays->isSelected(row301));
        QCOMPARE(stayFields(win), QStringLiteral("%1|301|周五|30.00|0.00").arg(kZhou));
        QCOMPARE(win->otherid(), key301);

        // Enter: the number as typed (a blank before it finds nothing), the fields emptied,
        // the save button left as it was.
        QVERIFY(retype(win, "sle_bh", QStringLiteral(" ") + kZhou));
        pressEnter(control(win, "sle_bh"));
        QCOMPARE(stays->rowCount(), 0);
        QCOMPARE(stayFields(win), QStringLiteral("|||0.00|0.00"));
        QVERIFY(enabled(win, "cb_1"));
        QVERIFY(retype(win, "sle_bh", kZhou));
        pressEnter(control(win, "sle_bh"));
        QCOMPARE(stays->rowCount(), 2);
        QCOMPARE(stayFields(win), QStringLiteral("|||0.00|0.00"));
        QCOMPARE(f.messages.count(), 0);
    }

    // A single click only selects; a double-click acts on the item selected, also when it lands
    // beside the items.
    void clickAndDoubleClick()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QPointer<w_trans_charge_posting> win = f.open(names::w_trans_restaurant);
        QVERIFY(win);
        QVERIFY(clickItem(win, QStringLiteral("102"), kQian, false));
        QCOMPARE(tree(win)->selectedItems().value(0), treeItem(win, QStringLiteral("102"), kQian));
        QCOMPARE(stayFields(win), QStringLiteral("|||0.00|"));
        QTreeWidget *tv = tree(win);
        const QPoint below(5, tv->viewport()->height() - 5);
        QVERIFY(!tv->itemAt(below));
        QTest::mouseDClick(tv->viewport(), Qt::LeftButton, {}, below);
        driver::settle();
        QCOMPARE(stayFields(win), QStringLiteral("%1|102|钱二|0.00|0.00").arg(kQian));
    }

    // Esc (or 返回) closes at once, whatever was typed; nothing is written.
    void escapeCloses_data()
    {
        QTest::addColumn<QString>("window");
        for (const char *window : kAllWindows)
            QTest::newRow(window) << QString::fromLatin1(window);
    }
    void escapeCloses()
    {
        QFETCH(QString, window);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QPointer<w_trans_charge_posting> win = f.open(window.toLatin1().constData(), QStringLiteral("101"));
        QVERIFY(win);
        QVERIFY(retype(win, "em_2", QStringLiteral("20")));
        QTest::keyClick(control(win, "em_2"), Qt::Key_Escape);
        driver::settle();
        QVERIFY(!win);
        QCOMPARE(f.messages.count(), 0);
        QCOMPARE(f.count(QStringLiteral("附加费用表")), 0);
    }
};

QTEST_MAIN(ChargePostingWindowTest)
#include "tst_w_trans_charge_posting.moc"
