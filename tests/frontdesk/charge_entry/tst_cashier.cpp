#include "frame_drive.h"
#include "app/all_windows.h"
#include "frontdesk/boards/m_popupmain.h"
#include "frontdesk/charge_entry/charge_entry_data.h"
#include "frontdesk/charge_entry/names.h"
#include "frontdesk/charge_entry/w_krxf.h"
#include "frontdesk/charge_entry/w_xflr.h"
#include "hotel/handover.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/dw_control.h"
#include "platform/dw_format.h"
#include "platform/globals.h"
#include "platform/transaction.h"
#include "response_script.h"
#include "test_database.h"
#include "test_environment.h"
#include "uikit/guest_tree.h"
#include "window_driver.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTest>

// The cash point chooser "选择收银点" and the cashier "客人消费收银": which point and guest a bill
// is for, its payment mode, the guest tree, the bill number shown, and what the cashier shows
// when the entry window settles the bill or is left without settling.
namespace {

using frame_drive::doubleClickStay;

const QDateTime kNow = at(QStringLiteral("2026-05-10 14:30:00"));
const QString kClerk = QStringLiteral("收银01");

// 赵一 (man) in 101, 钱二 (woman) in 102; 孙三 (man) checked into 201 before 李四 (woman);
// 周五 stays in 301 although his guest row says he left.
const QString kZhao = QStringLiteral("26-05-10001");
const QString kQian = QStringLiteral("26-05-10002");
const QString kSun = QStringLiteral("26-05-10003");
const QString kLi = QStringLiteral("26-05-10004");
const QString kZhou = QStringLiteral("26-05-10005");

// The points: 商场 (01), 酒吧 (02, stored with blanks around its name), 餐厅 (03, no price column)
// and the seeded 前台杂费 (000). 酒吧 has settled bill 0007 today; its next bill is 0008.
const QString kMall = QStringLiteral("商场");
const QString kBar = QStringLiteral("酒吧");
const QString kCanteen = QStringLiteral("餐厅");
const QString kFrontDesk = QStringLiteral("前台杂费");
const QString kBarNext = QStringLiteral("260510020008");

const QString kNewTotal = QStringLiteral("合计￥0.00元");

struct Fixture {
    TemporarySettings settings;
    FakeServerClock server{kNow};
    FakePcClock pc{kNow};
    TestDatabase database;
    MessageRecorder messages;
    ResponseScript responses;
    bool ready = false;

    Fixture()
    {
        driver::closeWorkWindows();
        resetGlobals();
        message().clear();
        session::logIn(kClerk, QStringLiteral("前台"), QString(), kNow);
        if (!database.isReady())
            return;
        fixtures::Hotel h(t());
        h.type(QStringLiteral("标准间")).floor(QStringLiteral("一楼"));
        for (const char *room : {"101", "102", "201", "301"})
            h.room(QString::fromLatin1(room));
        h.guest(QStringLiteral("赵一"), {.number = kZhao, .sex = 1, .left = 0})
            .stay(kZhao, QStringLiteral("101"), {.occupy = true})
            .guest(QStringLiteral("钱二"), {.number = kQian, .sex = 0, .left = 0})
            .stay(kQian, QStringLiteral("102"), {.occupy = true})
            .guest(QStringLiteral("孙三"), {.number = kSun, .sex = 1, .left = 0})
            .stay(kSun, QStringLiteral("201"), {.occupy = true})
            .guest(QStringLiteral("李四"), {.number = kLi, .sex = 0, .left = 0})
            .stay(kLi, QStringLiteral("201"))
            .guest(QStringLiteral("周五"), {.number = kZhou, .sex = 1, .left = 1})
            .stay(kZhou, QStringLiteral("301"), {.occupy = true});
        ready = h.ok() && point("01", kMall, "1") && point("02", QStringLiteral(" 酒吧 "), "1")
            && point("03", kCanteen, "") && settledBill(QStringLiteral("260510020007"), kBar);
    }
    ~Fixture() { driver::closeWorkWindows(); }

    Transaction &t() { return database.sqlca(); }

    bool run(const QString &sql, const QVariantList &binds = {}) { return t().execute(sql, binds) && t().commit(); }
    bool point(const char *number, const QString &name, const char *priceColumn)
    {
        return run(QStringLiteral("INSERT INTO u_syd (bh, syd, jgxh, ckck) VALUES (?, ?, ?, '')"),
                   {QString::fromLatin1(number), name, QString::fromLatin1(priceColumn)});
    }
    // A line stored under a bill number, as a settlement (here or at another PC) leaves it.
    bool settledBill(const QString &number, const QString &point)
    {
        return run(QStringLiteral("INSERT INTO u_xfsyb (dh, syd, xmmc, je, jzfs) VALUES (?, ?, '啤酒', 5, '1')"),
                   {number, point});
    }

    // The cashier as the chooser opens it: the point chosen, then the window with the room.
    w_krxf *openCashier(const QString &point, const QString &room = {})
    {
        handover::chooseCashPoint(point);
        QPointer<SheetWindow> window = windows::openByNameWithParm(QString::fromLatin1(names::w_krxf), room);
        driver::settle();
        return qobject_cast<w_krxf *>(window.data());
    }

    // Presses 录入 (the picture button while skins are off); `entry` plays the entry window
    // while it is open.
    void enter(w_krxf *cashier, ResponseScript::Handler entry = {})
    {
        responses.on(QString::fromLatin1(names::w_xflr), entry ? entry : [](ResponseWindow &) {});
        driver::click(*cashier, skinsOn ? QStringLiteral("cb_3") : QStringLiteral("uo_2"));
    }
    void turnSkinsOn()
    {
        settings.writeProgramFile(QStringLiteral("log.ini"), "[skin]\r\nenable=1\r\n");
        skinsOn = true;
    }
    bool skinsOn = false;
};

template <typename T = QWidget>
T *control(QWidget *window, const char *name)
{
    return driver::child<T>(*window, QLatin1String(name));
}

QString text(QWidget *window, const char *name)
{
    QWidget *c = control(window, name);
    if (auto *label = qobject_cast<QLabel *>(c))
        return label->text();
    if (auto *edit = qobject_cast<QLineEdit *>(c))
        return edit->text();
    return {};
}

bool checked(QWidget *window, const char *name)
{
    return control<QRadioButton>(window, name)->isChecked();
}

bool enabled(QWidget *window, const char *name)
{
    return control(window, name)->isEnabled();
}

// The number of the cashier's current bill (g_dh).
QString numberShown(w_krxf *cashier)
{
    return cashier->bill().number;
}

// The guest fields: number, name, room.
QStringList guestFields(QWidget *cashier)
{
    return {text(cashier, "sle_1"), text(cashier, "sle_2"), text(cashier, "sle_3")};
}

dw::DataStore &grid(QWidget *cashier)
{
    return control<dw::DataWindow>(cashier, "dw_1")->store();
}

// The grid's rows as it shows them: "item amount bill mode guest room point".
QStringList gridRows(QWidget *cashier)
{
    QStringList rows;
    const dw::DataStore &store = grid(cashier);
    for (int row = 1; row <= store.rowCount(); ++row) {
        QStringList values;
        for (const char *name : {"xmmc", "je", "dh", "jzfs", "krbh", "fjmc", "syd"}) {
            const QString column = QLatin1String(name);
            values << dw::displayText(*store.definition().findColumn(column), store.item(row, column));
        }
        rows << values.join(QLatin1Char(' '));
    }
    return rows;
}

// The tree's items as "label guest picture".
QStringList treeItems(QWidget *cashier)
{
    QStringList items;
    auto *tree = control<GuestTree>(cashier, "tv_1");
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = tree->topLevelItem(i);
        items << QStringLiteral("%1 %2 %3")
                     .arg(item->text(0), item->data(0, GuestTree::kGuestRole).toString())
                     .arg(item->data(0, GuestTree::kPictureRole).toInt());
    }
    return items;
}

charge_entry::Line line(const QString &item, const char *amount)
{
    charge_entry::Line l;
    l.itemId = 1;
    l.item = item;
    l.unitPrice = Money::parseOrZero(QString::fromLatin1(amount));
    l.amount = l.unitPrice;
    l.addedAt = kNow;
    l.operatorCode = kClerk;
    return l;
}

QList<w_krxf *> openCashiers()
{
    QList<w_krxf *> open;
    // On their own, or in the frame.
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *cashier = qobject_cast<w_krxf *>(widget); cashier && cashier->isVisible())
            open << cashier;
    }
    return open;
}

// The chooser's answer: the point picked in its list (empty: the one preselected), then 确定,
// or 退出 when `leave`. What the list held is kept in `listed`.
ResponseScript::Handler choose(const QString &point, bool leave = false, QStringList *listed = nullptr,
                               QString *preselected = nullptr)
{
    return [=](ResponseWindow &chooser) {
        auto *list = driver::child<QComboBox>(chooser, QStringLiteral("ddlb_1"));
        if (listed) {
            for (int i = 0; i < list->count(); ++i)
                *listed << list->itemText(i);
        }
        if (preselected)
            *preselected = list->currentText();
        if (!point.isEmpty())
            driver::choose(list, point);
        driver::click(chooser, leave ? QStringLiteral("uo_2") : QStringLiteral("uo_1"));
    };
}

} // namespace

class CashierTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerAllWindows(); }

    // The list holds every point (trimmed) in the list's sorted order with the first chosen; with
    // no point at all the list is empty and 确定 still opens the cashier, for no point.
    void chooserList_data()
    {
        QTest::addColumn<bool>("noPoints");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("number");
        QTest::newRow("every point") << false << QStringList{kCanteen, kBar, kFrontDesk, kMall}
                                     << QStringLiteral("260510030001");
        QTest::newRow("no point") << true << QStringList() << QStringLiteral("2605100001");
    }
    void chooserList()
    {
        QFETCH(bool, noPoints);
        QFETCH(QStringList, listed);
        QFETCH(QString, number);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        if (noPoints)
            QVERIFY(f.run(QStringLiteral("DELETE FROM u_syd")));

        QStringList seen;
        QString preselected;
        f.responses.on(QString::fromLatin1(names::w_xzsyd), choose({}, false, &seen, &preselected));
        windows::openByName(QString::fromLatin1(names::w_xzsyd));
        driver::settle();

        QCOMPARE(seen, listed);
        QCOMPARE(preselected, listed.value(0));
        QCOMPARE(handover::current().g_syd, listed.value(0));
        const QList<w_krxf *> cashiers = openCashiers();
        QCOMPARE(cashiers.size(), 1);
        QCOMPARE(text(cashiers.first(), "st_1"), listed.value(0));
        QCOMPARE(numberShown(cashiers.first()), number);
        // The number is the bill's, not shown on the window.
        if (!number.isEmpty()) {
            for (const QLabel *label : cashiers.first()->findChildren<QLabel *>())
                QVERIFY2(!label->text().contains(number), qPrintable(label->objectName()));
        }
        QCOMPARE(f.messages.count(), 0);
    }

    // 确定 opens the cashier for the point chosen (its name without the blanks it was stored
    // with) and the room the chooser was given; 退出 opens nothing and keeps the point.
    void chooserOpensCashier_data()
    {
        QTest::addColumn<QVariant>("room");
        QTest::addColumn<bool>("leave");
        QTest::addColumn<QStringList>("guest");
        QTest::newRow("no room") << QVariant() << false << QStringList{QString(), QString(), QString()};
        QTest::newRow("room 101") << QVariant(QStringLiteral("101")) << false
                                  << QStringList{kZhao, QStringLiteral("赵一"), QStringLiteral("101")};
        QTest::newRow("left") << QVariant(QStringLiteral("101")) << true << QStringList();
    }
    void chooserOpensCashier()
    {
        QFETCH(QVariant, room);
        QFETCH(bool, leave);
        QFETCH(QStringList, guest);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        handover::chooseCashPoint(kMall);

        f.responses.on(QString::fromLatin1(names::w_xzsyd), choose(kBar, leave));
        if (room.isValid())
            windows::openByNameWithParm(QString::fromLatin1(names::w_xzsyd), room);
        else
            windows::openByName(QString::fromLatin1(names::w_xzsyd));
        driver::settle();

        const QList<w_krxf *> cashiers = openCashiers();
        if (leave) {
            QVERIFY(cashiers.isEmpty());
            QCOMPARE(handover::current().g_syd, kMall);
            return;
        }
        QCOMPARE(handover::current().g_syd, kBar);
        QCOMPARE(cashiers.size(), 1);
        w_krxf *cashier = cashiers.first();
        QCOMPARE(text(cashier, "st_1"), kBar);
        QCOMPARE(guestFields(cashier), guest);
        QCOMPARE(cashier->bill().cashPoint.number, QStringLiteral("02"));
        QCOMPARE(numberShown(cashier), kBarNext);
    }

    // A second 确定 brings the open cashier forward, now for the point chosen and, when the
    // chooser has one, the room's guest; without a room the guest fields stay.
    void chooserWithCashierOpen_data()
    {
        QTest::addColumn<QString>("room");
        QTest::addColumn<QStringList>("guest");
        QTest::newRow("room 102") << QStringLiteral("102") << QStringList{kQian, QStringLiteral("钱二"), QStringLiteral("102")};
        QTest::newRow("no room") << QString() << QStringList{kZhao, QStringLiteral("赵一"), QStringLiteral("101")};
    }
    void chooserWithCashierOpen()
    {
        QFETCH(QString, room);
        QFETCH(QStringList, guest);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QPointer<w_krxf> cashier = f.openCashier(kMall, QStringLiteral("101"));
        QVERIFY(cashier);
        QCOMPARE(numberShown(cashier), QStringLiteral("260510010001"));
        f.enter(cashier);  // a bill under way: 现金 and 记帐 locked
        QVERIFY(!enabled(cashier, "rb_1"));

        f.responses.on(QString::fromLatin1(names::w_xzsyd), choose(kBar));
        windows::openByNameWithParm(QString::fromLatin1(names::w_xzsyd), room);
        driver::settle();

        QCOMPARE(openCashiers(), QList<w_krxf *>{cashier.data()});
        QCOMPARE(text(cashier, "st_1"), kBar);
        QCOMPARE(guestFields(cashier), guest);
        QCOMPARE(numberShown(cashier), kBarNext);
        QVERIFY(enabled(cashier, "rb_1") && enabled(cashier, "rb_2"));
        QCOMPARE(treeItems(cashier).size(), 5);
    }

    // The frame menu's 客人消费收银 and the room board's 增加消费 reach the cashier through the
    // chooser: without a room and with the board's room.
    void pathsToTheCashier_data()
    {
        QTest::addColumn<bool>("fromBoard");
        QTest::addColumn<QStringList>("guest");
        QTest::newRow("frame menu") << false << QStringList{QString(), QString(), QString()};
        QTest::newRow("room board") << true << QStringList{kQian, QStringLiteral("钱二"), QStringLiteral("102")};
    }
    void pathsToTheCashier()
    {
        QFETCH(bool, fromBoard);
        QFETCH(QStringList, guest);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        f.responses.on(QString::fromLatin1(names::w_xzsyd), choose(kBar));
        std::optional<frame_drive::Frame> frame;
        if (fromBoard) {
            session::Rights rights;
            rights.flags[0] = 1;
            session::setRights(rights);
            session::setFrontDesk(kClerk, kNow);
            handover::pickRoom(QStringLiteral("102"), kQian, QStringLiteral("钱二"));
            m_popupmain menu;
            menu.clickItem(6);
        } else {
            frame.emplace(QList<int>{15});
            QVERIFY(frame_drive::chooseMenuItem(QStringLiteral("m_客人消费收银")));
        }
        driver::settle();

        QCOMPARE(f.responses.opened(), QStringList{QString::fromLatin1(names::w_xzsyd)});
        const QList<w_krxf *> cashiers = openCashiers();
        QCOMPARE(cashiers.size(), 1);
        QCOMPARE(text(cashiers.first(), "st_1"), kBar);
        QCOMPARE(guestFields(cashiers.first()), guest);
    }

    // Opened with a room: its first guest by check-in (none for a room nobody stays in), cash,
    // a new bill and its number; every occupancy row in the tree.
    void openingWithRoom_data()
    {
        QTest::addColumn<QString>("room");
        QTest::addColumn<QStringList>("guest");
        QTest::newRow("one guest") << QStringLiteral("101") << QStringList{kZhao, QStringLiteral("赵一"), QStringLiteral("101")};
        QTest::newRow("two guests") << QStringLiteral("201") << QStringList{kSun, QStringLiteral("孙三"), QStringLiteral("201")};
        QTest::newRow("nobody") << QStringLiteral("999") << QStringList{QString(), QString(), QStringLiteral("999")};
    }
    void openingWithRoom()
    {
        QFETCH(QString, room);
        QFETCH(QStringList, guest);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        w_krxf *cashier = f.openCashier(kBar, room);
        QVERIFY(cashier);
        QCOMPARE(cashier->windowTitle(), QStringLiteral("客人消费收银"));
        QCOMPARE(text(cashier, "st_1"), kBar);
        QCOMPARE(guestFields(cashier), guest);
        QVERIFY(text(cashier, "sle_bh").isEmpty());
        QVERIFY(checked(cashier, "rb_1"));
        QVERIFY(enabled(cashier, "rb_1") && enabled(cashier, "rb_2") && enabled(cashier, "rb_3"));
        QCOMPARE(text(cashier, "st_23"), kNewTotal);
        QCOMPARE(numberShown(cashier), kBarNext);
        QCOMPARE(cashier->bill().number, kBarNext);
        QCOMPARE(grid(cashier).rowCount(), 0);
        QCOMPARE(treeItems(cashier).size(), 5);
        QCOMPARE(f.messages.count(), 0);
    }

    // Skins draw the command buttons; without them the picture buttons stand in their places
    // and the guest list's caption moves into its frame.
    void skinPairs_data()
    {
        QTest::addColumn<bool>("skins");
        QTest::newRow("skins off") << false;
        QTest::newRow("skins on") << true;
    }
    void skinPairs()
    {
        QFETCH(bool, skins);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        if (skins)
            f.turnSkinsOn();
        w_krxf *cashier = f.openCashier(kBar);
        QVERIFY(cashier);
        const std::pair<const char *, const char *> pairs[] = {{"cb_1", "uo_3"}, {"cb_2", "uo_1"}, {"cb_3", "uo_2"}};
        for (const auto &[command, picture] : pairs) {
            QCOMPARE(control(cashier, command)->isVisibleTo(cashier), skins);
            QCOMPARE(control(cashier, picture)->isVisibleTo(cashier), !skins);
        }
        QCOMPARE(control(cashier, "st_7")->isVisibleTo(cashier), skins);
        QCOMPARE(control<QGroupBox>(cashier, "gb_1")->title(), skins ? QString() : QStringLiteral("在住客人列表"));
        QVERIFY(!control(cashier, "ole_1")->isVisibleTo(cashier));
    }

    // One item per occupancy row (room as label, guest as data, the man or the woman); a
    // double-click picks that guest (his name only while he is in the house) and starts a new
    // bill.
    void guestTree_data()
    {
        QTest::addColumn<QString>("room");
        QTest::addColumn<QString>("guest");
        QTest::addColumn<QString>("name");
        QTest::newRow("second guest of 201") << QStringLiteral("201") << kLi << QStringLiteral("李四");
        QTest::newRow("first guest of 201") << QStringLiteral("201") << kSun << QStringLiteral("孙三");
        QTest::newRow("guest row says left") << QStringLiteral("301") << kZhou << QString();
    }
    void guestTree()
    {
        QFETCH(QString, room);
        QFETCH(QString, guest);
        QFETCH(QString, name);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        w_krxf *cashier = f.openCashier(kBar, QStringLiteral("101"));
        QVERIFY(cashier);
        QCOMPARE(treeItems(cashier),
                 (QStringList{QStringLiteral("101 %1 1").arg(kZhao), QStringLiteral("102 %1 2").arg(kQian),
                              QStringLiteral("201 %1 1").arg(kSun), QStringLiteral("201 %1 2").arg(kLi),
                              QStringLiteral("301 %1 1").arg(kZhou)}));
        // A bill under way, whose lines came back from the entry window; meanwhile another PC
        // stored the shown number.
        f.enter(cashier, [cashier](ResponseWindow &entry) {
            entry.done(QDialog::Rejected);
            cashier->bill().lines = {line(QStringLiteral("咖啡"), "25.50")};
        });
        QCOMPARE(text(cashier, "st_23"), QStringLiteral("合计￥25.5元"));
        QVERIFY(f.settledBill(kBarNext, kBar));

        QVERIFY(doubleClickStay(*cashier, room, guest));
        QCOMPARE(guestFields(cashier), (QStringList{guest, name, room}));
        QCOMPARE(text(cashier, "sle_bh"), guest);
        QCOMPARE(text(cashier, "st_23"), kNewTotal);
        QVERIFY(cashier->bill().lines.isEmpty());
        QVERIFY(enabled(cashier, "rb_1") && enabled(cashier, "rb_2"));
        QCOMPARE(numberShown(cashier), QStringLiteral("260510020009"));
    }

    // 记帐 needs a guest number and a room, 储值卡 the one-card function; a refused choice goes
    // back to 现金.
    void paymentChoice_data()
    {
        QTest::addColumn<QString>("guest");
        QTest::addColumn<QString>("room");
        QTest::addColumn<int>("oneCard");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("chosen");
        const QString noGuest = QStringLiteral("客人编号和房间号不能为空!");
        const QString noCards = QStringLiteral("本系统不带一卡通功能!");
        QTest::newRow("account, no guest") << QString() << QStringLiteral("101") << 0 << "rb_2" << "提示："
                                           << noGuest << "rb_1";
        QTest::newRow("account, blank room") << kZhao << QStringLiteral("  ") << 0 << "rb_2" << "提示："
                                             << noGuest << "rb_1";
        QTest::newRow("account") << kZhao << QStringLiteral("101") << 0 << "rb_2" << QString() << QString() << "rb_2";
        QTest::newRow("card, no one-card") << kZhao << QStringLiteral("101") << 0 << "rb_3" << "提示" << noCards
                                           << "rb_1";
        QTest::newRow("card") << QString() << QString() << 1 << "rb_3" << QString() << QString() << "rb_3";
    }
    void paymentChoice()
    {
        QFETCH(QString, guest);
        QFETCH(QString, room);
        QFETCH(int, oneCard);
        QFETCH(QString, choice);
        QFETCH(QString, title);
        QFETCH(QString, refusal);
        QFETCH(QString, chosen);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        tavrinel().g_ykt = oneCard;
        w_krxf *cashier = f.openCashier(kBar);
        QVERIFY(cashier);
        control<QLineEdit>(cashier, "sle_1")->setText(guest);
        control<QLineEdit>(cashier, "sle_3")->setText(room);

        driver::click(*cashier, choice);
        QCOMPARE(f.messages.count(), refusal.isEmpty() ? 0 : 1);
        if (!refusal.isEmpty()) {
            QCOMPARE(f.messages.last().title, title);
            QCOMPARE(f.messages.last().text, refusal);
        }
        QVERIFY(checked(cashier, qPrintable(chosen)));
        // The entry window gets the mode chosen and the trimmed guest fields.
        charge_entry::Bill seen;
        f.enter(cashier, [&seen, cashier](ResponseWindow &) { seen = cashier->bill(); });
        const auto mode = chosen == QLatin1String("rb_2")   ? charge_entry::PaymentMode::RoomAccount
                          : chosen == QLatin1String("rb_3") ? charge_entry::PaymentMode::Card
                                                            : charge_entry::PaymentMode::Cash;
        QCOMPARE(seen.mode, mode);
        QCOMPARE(seen.guest, guest);
        QCOMPARE(seen.room, room.trimmed());
    }

    // 确定 starts the next bill: grid and total emptied, 现金 and 记帐 free again, and the number
    // read again (the same one while nothing was stored under it).
    void nextBill_data()
    {
        QTest::addColumn<bool>("skins");
        QTest::addColumn<bool>("storedMeanwhile");
        QTest::addColumn<QString>("number");
        QTest::newRow("nothing stored") << false << false << kBarNext;
        QTest::newRow("stored at another PC, skins") << true << true << QStringLiteral("260510020009");
    }
    void nextBill()
    {
        QFETCH(bool, skins);
        QFETCH(bool, storedMeanwhile);
        QFETCH(QString, number);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        if (skins)
            f.turnSkinsOn();
        w_krxf *cashier = f.openCashier(kBar, QStringLiteral("101"));
        QVERIFY(cashier);
        f.enter(cashier, [cashier](ResponseWindow &entry) {
            entry.done(QDialog::Rejected);
            cashier->bill().lines = {line(QStringLiteral("咖啡"), "25.50")};
        });
        QCOMPARE(text(cashier, "st_23"), QStringLiteral("合计￥25.5元"));
        QVERIFY(!enabled(cashier, "rb_1") && !enabled(cashier, "rb_2"));
        if (storedMeanwhile)
            QVERIFY(f.settledBill(kBarNext, kBar));

        driver::click(*cashier, skins ? QStringLiteral("cb_1") : QStringLiteral("uo_3"));
        QCOMPARE(text(cashier, "st_23"), kNewTotal);
        QCOMPARE(grid(cashier).rowCount(), 0);
        QVERIFY(cashier->bill().lines.isEmpty());
        QVERIFY(enabled(cashier, "rb_1") && enabled(cashier, "rb_2"));
        QCOMPARE(numberShown(cashier), number);
        QCOMPARE(guestFields(cashier), (QStringList{kZhao, QStringLiteral("赵一"), QStringLiteral("101")}));
    }

    // A settlement reported by the entry window shows its lines in the grid, as stored (the
    // number drawn, the bill's mode, guest and point), while the entry window is still open; once
    // it has closed the next bill starts. Another outcome shows nothing.
    void afterSettlement_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("settled") << int(charge_entry::Outcome::Kind::Settled);
        QTest::newRow("refused") << int(charge_entry::Outcome::Kind::Refused);
    }
    void afterSettlement()
    {
        QFETCH(int, kind);
        const bool settled = kind == int(charge_entry::Outcome::Kind::Settled);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        w_krxf *cashier = f.openCashier(kBar, QStringLiteral("101"));
        QVERIFY(cashier);
        driver::click(*cashier, QStringLiteral("rb_2"));

        QStringList shownWhileOpen;
        bool lockedWhileOpen = false;
        f.enter(cashier, [&, cashier](ResponseWindow &) {
            lockedWhileOpen = !enabled(cashier, "rb_1") && !enabled(cashier, "rb_2") && enabled(cashier, "rb_3");
            charge_entry::Outcome outcome;
            outcome.kind = charge_entry::Outcome::Kind(kind);
            outcome.number = kBarNext;
            outcome.lines = {line(QStringLiteral("啤酒"), "12.00"), line(QStringLiteral("花生"), "3.50")};
            if (settled)
                QVERIFY(f.settledBill(kBarNext, kBar));  // what the settlement stored
            cashier->settled(outcome);
            shownWhileOpen = gridRows(cashier);
        });

        QVERIFY(lockedWhileOpen);
        const QString stored = QStringLiteral("%1 2 %2 101 %3").arg(kBarNext, kZhao, kBar);
        QCOMPARE(shownWhileOpen, settled ? (QStringList{QStringLiteral("啤酒 12 ") + stored,
                                                         QStringLiteral("花生 3.5 ") + stored})
                                         : QStringList());
        QCOMPARE(grid(cashier).rowCount(), 0);
        QCOMPARE(text(cashier, "st_23"), settled ? kNewTotal : QStringLiteral("合计￥0元"));
        QCOMPARE(enabled(cashier, "rb_1"), settled);
        QCOMPARE(numberShown(cashier), settled ? QStringLiteral("260510020009") : kBarNext);
    }

    // Left without settling, the entry window leaves the bill's lines as they were; the total
    // is their sum (0 when it dropped the lines it added) and 现金 and 记帐 stay locked. A point
    // without a price column keeps the entry window from opening and locks nothing.
    void leavingTheEntryWindow_data()
    {
        QTest::addColumn<QString>("point");
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<bool>("keptByWindow");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("lines dropped") << kBar << QStringList{QStringLiteral("25.50")} << false
                                       << QStringLiteral("合计￥0元") << QString();
        QTest::newRow("one line kept") << kBar << QStringList{QStringLiteral("25.50")} << true
                                       << QStringLiteral("合计￥25.5元") << QString();
        QTest::newRow("two lines kept") << kBar << QStringList{QStringLiteral("10"), QStringLiteral("2.35")} << true
                                        << QStringLiteral("合计￥12.35元") << QString();
        QTest::newRow("no price column") << kCanteen << QStringList() << false << QStringLiteral("合计￥0元")
                                         << w_xflr::kNoPriceColumn;
    }
    void leavingTheEntryWindow()
    {
        QFETCH(QString, point);
        QFETCH(QStringList, amounts);
        QFETCH(bool, keptByWindow);
        QFETCH(QString, total);
        QFETCH(QString, refusal);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        w_krxf *cashier = f.openCashier(point, QStringLiteral("101"));
        QVERIFY(cashier);
        const QString number = numberShown(cashier);

        f.enter(cashier, [&, cashier](ResponseWindow &entry) {
            if (keptByWindow)
                entry.done(QDialog::Rejected);
            for (const QString &amount : amounts)
                cashier->bill().lines << line(QStringLiteral("咖啡"), qPrintable(amount));
        });

        QCOMPARE(text(cashier, "st_23"), total);
        QCOMPARE(f.messages.texts(), refusal.isEmpty() ? QStringList() : QStringList{refusal});
        const bool locked = refusal.isEmpty();
        QCOMPARE(enabled(cashier, "rb_1"), !locked);
        QCOMPARE(enabled(cashier, "rb_2"), !locked);
        QVERIFY(enabled(cashier, "rb_3"));
        QCOMPARE(grid(cashier).rowCount(), 0);
        QCOMPARE(numberShown(cashier), number);
    }
};

QTEST_MAIN(CashierTest)
#include "tst_cashier.moc"
