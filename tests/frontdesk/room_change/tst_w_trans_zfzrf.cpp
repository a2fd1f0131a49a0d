#include "app/all_windows.h"
#include "frontdesk/room_change/hourly_to_daily.h"
#include "frontdesk/room_change/names.h"
#include "frontdesk/room_change/replace_reads.h"
#include "frontdesk/room_change/w_trans_zfzrf.h"
#include "hotel/door_locks.h"
#include "platform/dw_control.h"
#include "platform/globals.h"
#include "platform/units.h"
#include "text_grown_place.h"
#include "recording_door_locks.h"
#include "room_change_fixture.h"
#include "uikit/guest_tree.h"
#include "window_driver.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

// 钟房转日房 as the operator meets it: the hourly guests in the tree, the stay types offered, the
// load of a guest, the contract guest's fixed type, and the conversion with its card after the
// commit and the reload. What the conversion writes is tested with the action.
using namespace room_change_test;
using driver::child;

namespace {

using RecordingLocks = RecordingDoorLocks;

// 赵一 by the hour in 101; 钱二 by the day in 103. Settings: five types in use, one of them an
// hourly type.
struct ZfzrfFixture : Fixture {
    RecordingLocks locks;

    explicit ZfzrfFixture(const Setup &setup = {}) : Fixture(setup)
    {
        registerAllWindows();
        door_locks::setDriver(&locks);
        if (!ready())
            return;
        hotel->setting(2, {.integer = 5})
            .setting(3, {.text200 = QStringLiteral("标准入住")})
            .setting(4, {.text200 = QStringLiteral("钟点入住")})
            .setting(5, {.text200 = QStringLiteral(" 会员入住 ")})
            .setting(6, {.text200 = QStringLiteral("")})
            .setting(7, {.text200 = QStringLiteral("团队入住")});
        ok_ = hotel->ok() && commit("UPDATE 客房客人入住表 SET 记价方式 = '0' WHERE 客人编号 = ?", {kGuest})
              && commit("UPDATE 客房客人入住表 SET 记价方式 = '1' WHERE 客人编号 = ?", {kOther});
    }
    ~ZfzrfFixture() { door_locks::setDriver(nullptr); }
    bool ok() const { return ready() && ok_; }

    QPointer<w_trans_zfzrf> open()
    {
        auto *w = qobject_cast<w_trans_zfzrf *>(windows::openByName(QString::fromLatin1(names::w_trans_zfzrf)));
        driver::detail::deliverPosted();
        return w;
    }
    bool ok_ = false;
};

QStringList items(QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

void loadFromTree(w_trans_zfzrf &w, int item)
{
    auto *tv_1 = child<GuestTree>(w, "tv_1");
    tv_1->setCurrentItem(tv_1->topLevelItem(item));
    tv_1->doubleClicked();
}

} // namespace

class WTransZfzrfTest : public QObject {
    Q_OBJECT
private slots:
    // The tree holds the guests with an hourly stay, by name; the types offered leave out the
    // hourly type and empty rows, trimmed and sorted; a double-click loads the guest and his rooms.
    void openingAndLoad()
    {
        ZfzrfFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ok());
        QPointer<w_trans_zfzrf> w = f.open();
        QVERIFY(w);
        auto *tv_1 = child<GuestTree>(*w, "tv_1");
        QCOMPARE(tv_1->topLevelItemCount(), 1);
        QCOMPARE(tv_1->topLevelItem(0)->text(0), kName);
        QCOMPARE(GuestTree::guestOf(tv_1->topLevelItem(0)), kGuest);
        auto *ddlb_1 = child<QComboBox>(*w, "ddlb_1");
        QStringList expected{QStringLiteral("标准入住"), QStringLiteral("会员入住"), QStringLiteral("团队入住")};
        expected.sort();
        QCOMPARE(items(ddlb_1), expected);
        QVERIFY(ddlb_1->isEnabled());

        loadFromTree(*w, 0);
        QCOMPARE(child<QLabel>(*w, "st_22")->text(), kGuest);
        QCOMPARE(child<QLabel>(*w, "st_26")->text(), QStringLiteral("标准入住"));
        QCOMPARE(child<QLineEdit>(*w, "sle_bh")->text(), kGuest);
        auto *dw_1 = child<dw::DataWindow>(*w, "dw_1");
        QCOMPARE(dw_1->rowCount(), 1);
        QCOMPARE(dw_1->store().itemString(1, QStringLiteral("房间名称")), QStringLiteral("101"));
        QCOMPARE(f.messages.count(), 0);
        w->close();
    }

    // Opened from the menu, the window's guest panel stands where the room-change window's
    // English copy has it, the window giving no places of its own.
    void guestPanelStandsAsTheRoomChanges()
    {
        ZfzrfFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ok());
        QPointer<w_trans_zfzrf> w = f.open();
        QVERIFY(w);
        const DesignPlaces places{
            {"gb_2", {658, 0, 2267, 480}},     {"st_1", {718, 92, 293, 64}},     {"st_22", {1001, 92, 384, 64}},
            {"st_2", {1486, 92, 183, 64}},     {"st_23", {1646, 92, 512, 64}},   {"st_7", {2139, 92, 384, 64}},
            {"st_24", {2519, 92, 389, 72}},    {"st_6", {718, 220, 347, 64}},    {"st_25", {1070, 220, 928, 64}},
            {"st_4", {2107, 220, 293, 64}},    {"st_26", {2437, 220, 402, 64}},  {"st_5", {718, 348, 334, 64}},
            {"st_27", {1056, 352, 402, 64}},   {"st_14", {1454, 348, 439, 64}},  {"st_28", {1897, 352, 361, 64}},
            {"st_3", {2254, 348, 311, 64}},    {"st_29", {2565, 352, 329, 64}},
        };
        const QStringList off = offTheirPlaces(w.data(), places);
        QVERIFY2(off.isEmpty(), qPrintable(off.join(QStringLiteral("; "))));
        w->close();
    }

    // A stay is by the hour unless its pricing mode is '1': the tree lists its guest for any
    // other mode and for none.
    void treeListsEveryModeButDaily_data()
    {
        QTest::addColumn<QVariant>("pricing");
        QTest::addColumn<bool>("listed");
        QTest::newRow("0") << QVariant(QStringLiteral("0")) << true;
        QTest::newRow("2") << QVariant(QStringLiteral("2")) << true;
        QTest::newRow("none") << QVariant() << true;
        QTest::newRow("by the day") << QVariant(QStringLiteral("1")) << false;
    }
    void treeListsEveryModeButDaily()
    {
        QFETCH(QVariant, pricing);
        QFETCH(bool, listed);
        ZfzrfFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ok());
        QVERIFY(f.commit("UPDATE 客房客人入住表 SET 记价方式 = ? WHERE 客人编号 = ?", {pricing, kGuest}));
        QPointer<w_trans_zfzrf> w = f.open();
        QVERIFY(w);
        auto *tv_1 = child<GuestTree>(*w, "tv_1");
        QCOMPARE(tv_1->topLevelItemCount(), listed ? 1 : 0);
        if (listed)
            QCOMPARE(GuestTree::guestOf(tv_1->topLevelItem(0)), kGuest);
        QCOMPARE(f.messages.count(), 0);
        w->close();
    }

    // A contract guest keeps his type: the choice is disabled; an ordinary guest loaded after him
    // enables it again.
    void contractGuestKeepsHisType()
    {
        ZfzrfFixture f({.stayType = QStringLiteral("协议入住")});
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ok());
        QPointer<w_trans_zfzrf> w = f.open();
        QVERIFY(w);
        loadFromTree(*w, 0);
        auto *ddlb_1 = child<QComboBox>(*w, "ddlb_1");
        QVERIFY(!ddlb_1->isEnabled());
        auto *sle_bh = child<QLineEdit>(*w, "sle_bh");
        sle_bh->setText(kOther);
        QTest::keyClick(sle_bh, Qt::Key_Return);
        QVERIFY(ddlb_1->isEnabled());
        QCOMPARE(ddlb_1->currentIndex(), 0);
        w->close();
    }

    // 钟房转日房: the stays become daily at the chosen type's price, the message, the guest's cards
    // after the commit when door locks are on, and the window emptied and reloaded (no hourly guest
    // left). A room another PC checked the guest into after he was loaded is priced as well.
    void conversion_data()
    {
        QTest::addColumn<bool>("locks");
        QTest::addColumn<bool>("roomAddedMeanwhile");  // 201 (豪华间), by the hour for 3 days at 90.00
        QTest::addColumn<QStringList>("stays");
        QTest::newRow("door locks on") << true << false << QStringList{"101|1|1|100.00"};
        QTest::newRow("door locks off") << false << false << QStringList{"101|1|1|100.00"};
        QTest::newRow("a room added since the load") << true << true << QStringList{"101|1|1|100.00", "201|1|1|110.00"};
    }
    void conversion()
    {
        QFETCH(bool, locks);
        QFETCH(bool, roomAddedMeanwhile);
        QFETCH(QStringList, stays);
        ZfzrfFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ok());
        tavrinel().g_mk = locks ? 1 : 0;
        QPointer<w_trans_zfzrf> w = f.open();
        QVERIFY(w);
        loadFromTree(*w, 0);
        QCOMPARE(child<dw::DataWindow>(*w, "dw_1")->rowCount(), 1);
        if (roomAddedMeanwhile) {
            f.hotel->stay(kGuest, QStringLiteral("201"), {.days = 3, .price = yuan("90"), .pricing = QStringLiteral("0"), .occupy = true});
            QVERIFY(f.hotel->ok());
        }
        driver::choose(child<QComboBox>(*w, "ddlb_1"), QStringLiteral("标准入住"));
        driver::click(*w, QStringLiteral("cb_1"));
        QCOMPARE(f.messages.texts(), QStringList{hourly_to_daily::kConvertedText});
        QCOMPARE(f.rows(QStringLiteral("SELECT 房间名称, 记价方式, 预住天数, 预定价格 FROM 客房客人入住表 WHERE 客人编号 = ? "
                                       "ORDER BY 房间名称"),
                        {kGuest}, {QStringLiteral("预定价格")}),
                 stays);
        // The cards of every room converted, the one added since the load too.
        const QString rooms = roomAddedMeanwhile ? QStringLiteral("101,201") : QStringLiteral("101");
        QCOMPARE(f.locks.calls, locks ? QStringList{QStringLiteral("guest %1 %2").arg(kGuest, rooms)} : QStringList());
        QCOMPARE(child<GuestTree>(*w, "tv_1")->topLevelItemCount(), 0);
        QCOMPARE(child<QLabel>(*w, "st_22")->text(), QString());
        QCOMPARE(child<QLineEdit>(*w, "sle_bh")->text(), QString());
        QCOMPARE(child<dw::DataWindow>(*w, "dw_1")->rowCount(), 0);
        w->close();
    }

    // A list that cannot be read at opening shows the database's text; the other list is filled.
    void failedListRead_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("guests");
        QTest::addColumn<int>("types");
        QTest::newRow("hourly guests") << "客房客人入住表" << 0 << 3;
        QTest::newRow("stay types") << "系统设置表" << 1 << 0;
    }
    void failedListRead()
    {
        QFETCH(QString, table);
        QFETCH(int, guests);
        QFETCH(int, types);
        ZfzrfFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ok());
        QVERIFY(f.t().execute(QStringLiteral("ALTER TABLE %1 RENAME TO gone").arg(table)) && f.t().commit());
        QPointer<w_trans_zfzrf> w = f.open();
        QVERIFY(w);
        QCOMPARE(f.messages.count(), 1);
        QCOMPARE(f.messages.last().title, replace_reads::kReadFailedTitle);
        QVERIFY2(f.messages.last().text.startsWith(replace_reads::kReadFailed), qPrintable(f.messages.last().text));
        QCOMPARE(child<GuestTree>(*w, "tv_1")->topLevelItemCount(), guests);
        QCOMPARE(child<QComboBox>(*w, "ddlb_1")->count(), types);
        w->close();
    }

    // A guest read that fails shows the database's text and keeps the guest loaded before, his
    // rooms, the type chosen and the number typed.
    void failedGuestRead()
    {
        ZfzrfFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ok());
        QPointer<w_trans_zfzrf> w = f.open();
        QVERIFY(w);
        loadFromTree(*w, 0);
        auto *ddlb_1 = child<QComboBox>(*w, "ddlb_1");
        driver::choose(ddlb_1, QStringLiteral("团队入住"));
        QVERIFY(f.commit("ALTER TABLE 客人信息表 RENAME TO 客人信息表_gone"));
        auto *sle_bh = child<QLineEdit>(*w, "sle_bh");
        sle_bh->setText(kOther);
        QTest::keyClick(sle_bh, Qt::Key_Return);
        QCOMPARE(f.messages.count(), 1);
        QCOMPARE(f.messages.last().title, replace_reads::kReadFailedTitle);
        QVERIFY2(f.messages.last().text.startsWith(replace_reads::kReadFailed), qPrintable(f.messages.last().text));
        QCOMPARE(child<QLabel>(*w, "st_22")->text(), kGuest);
        QCOMPARE(child<QLabel>(*w, "st_23")->text(), kName);
        QCOMPARE(sle_bh->text(), kOther);
        QCOMPARE(child<dw::DataWindow>(*w, "dw_1")->store().itemString(1, QStringLiteral("房间名称")), QStringLiteral("101"));
        QCOMPARE(ddlb_1->currentText(), QStringLiteral("团队入住"));
        w->close();
    }

    // A conversion refused (no price of the chosen type for the guest's room) shows why under its
    // title, writes nothing, and keeps the guest, his rooms and the type chosen for another try.
    void refusedConversionKeepsTheChoice()
    {
        ZfzrfFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ok());
        QVERIFY(f.commit("UPDATE 客房规格表 SET 价格五 = NULL WHERE 规格名称 = ?", {kStandard}));
        tavrinel().g_mk = 1;
        QPointer<w_trans_zfzrf> w = f.open();
        QVERIFY(w);
        loadFromTree(*w, 0);
        auto *ddlb_1 = child<QComboBox>(*w, "ddlb_1");
        QVERIFY(driver::choose(ddlb_1, QStringLiteral("团队入住")));
        driver::click(*w, QStringLiteral("cb_1"));
        QCOMPARE(f.messages.count(), 1);
        QCOMPARE(f.messages.last().title, hourly_to_daily::kNoPriceTitle);
        QCOMPARE(f.messages.last().text, hourly_to_daily::noPriceText(QStringLiteral("101"), QStringLiteral("团队入住")));
        QCOMPARE(f.rows(QStringLiteral("SELECT 记价方式, 预住天数 FROM 客房客人入住表 WHERE 客人编号 = ?"), {kGuest}),
                 QStringList{"0|3"});
        QCOMPARE(f.locks.calls, QStringList());
        QCOMPARE(child<QLabel>(*w, "st_22")->text(), kGuest);
        QCOMPARE(child<dw::DataWindow>(*w, "dw_1")->rowCount(), 1);
        QCOMPARE(ddlb_1->currentText(), QStringLiteral("团队入住"));
        w->close();
    }

    // Without a loaded guest the button does nothing.
    void noGuestDoesNothing()
    {
        ZfzrfFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ok());
        QPointer<w_trans_zfzrf> w = f.open();
        QVERIFY(w);
        driver::click(*w, QStringLiteral("cb_1"));
        QCOMPARE(f.messages.count(), 0);
        QCOMPARE(f.rows(QStringLiteral("SELECT 记价方式 FROM 客房客人入住表 WHERE 客人编号 = ?"), {kGuest}), QStringList{"0"});
        w->close();
    }
};

QTEST_MAIN(WTransZfzrfTest)
#include "tst_w_trans_zfzrf.moc"
