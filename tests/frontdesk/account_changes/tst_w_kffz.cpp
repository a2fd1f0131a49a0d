/*
 * Drives the split window through its own widgets on a seeded test database, then compares what
 * the window shows with what the tables hold. Every test that opens the window builds a fresh
 * Fixture, which logs in, seeds the hotel and opens the window, so no test depends on another's
 * rows. The helpers look controls up by object name and dereference the window pointer, so a test
 * must check the database and the window before using them. Account and owner checks go straight
 * to SQL, independent of what the widgets show.
 */
#include "app/all_windows.h"
#include "frontdesk/account_changes/names.h"
#include "frontdesk/account_changes/split.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/dw_control.h"
#include "platform/globals.h"
#include "test_database.h"
#include "test_environment.h"
#include "uikit/guest_tree.h"
#include "uikit/nvo_color_edits.h"
#include "window_driver.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

// 客房分帐(转帐) as the operator meets it: the room chosen from the tree or from the guest's
// rooms, the proposed amount with cents, the new guest's name shown, the split and the tree read
// again. What the split writes is tested with the action.
using driver::child;

namespace {

// Given to both the fake server clock and the login, so the two agree on the time.
const QDateTime kNow = at(QStringLiteral("2026-05-10 14:30:00"));
const QString kZhao = QStringLiteral("26-05-08001");  // 赵一, in 101 (200.50) and 102 (100)
const QString kQian = QStringLiteral("26-05-08002");  // 钱二, in 103
const QString kSun = QStringLiteral("26-05-08003");   // 孙三, registered without a room
const QString kLi = QStringLiteral("26-05-08004");    // 李四, settled and gone
const QString kZhou = QStringLiteral("26-05-08005");  // in 104, his account lost

// Members are built in this order and destroyed in reverse, after the destructor body has run. The
// QPointer turns null by itself if the window is deleted.
struct Fixture {
    TemporarySettings settings;
    TestDatabase database;
    FakeServerClock clock{kNow};
    MessageRecorder messages;
    QPointer<SheetWindow> w;

    // Returns early with w still null when the database is not ready or the seeding fails, which
    // is why the tests verify w first.
    Fixture()
    {
        resetGlobals();
        driver::closeWorkWindows();
        session::logIn(QStringLiteral("张三"), QStringLiteral("前台"), QString(), kNow);
        if (!database.isReady())
            return;
        fixtures::Hotel h(database.sqlca());
        // 赵一 alone gets deposits, 200.50 for 101 and 100 for 102, so his account starts at 300.50.
        h.type(QStringLiteral("标准间"))
            .floor(QStringLiteral("一楼"))
            .room(QStringLiteral("101"))
            .room(QStringLiteral("102"))
            .room(QStringLiteral("103"))
            .room(QStringLiteral("104"))
            .guest(QStringLiteral("赵一"), {.number = kZhao})
            .guest(QStringLiteral("钱二"), {.number = kQian})
            .guest(QStringLiteral("孙三"), {.number = kSun, .left = 3})
            .guest(QStringLiteral("李四"), {.number = kLi, .left = 1})
            .guest(QStringLiteral("周五"), {.number = kZhou})
            .stay(kZhao, QStringLiteral("101"), {.occupy = true})
            .stay(kZhao, QStringLiteral("102"), {.occupy = true})
            .stay(kQian, QStringLiteral("103"), {.occupy = true})
            .stay(kZhou, QStringLiteral("104"), {.occupy = true})
            .deposit(kZhao, Money::fromCents(20050), {.room = QStringLiteral("101")})
            .deposit(kZhao, Money::fromYuan(100), {.room = QStringLiteral("102")});
        Transaction &t = database.sqlca();
        // The guest row goes after his stay has been written, so room 104 still names a number
        // that has no row in 客人信息表. The failed-load test depends on that.
        if (!h.ok() || !t.execute(QStringLiteral("DELETE FROM 客人信息表 WHERE 客人编号 = ?"), {kZhou}) || !t.commit())
            return;
        w = windows::openByName(QString::fromLatin1(names::w_kffz));
        driver::settle();
    }
    // The windows are closed here, while the database and the recorder still exist.
    ~Fixture()
    {
        driver::closeWorkWindows();
        resetGlobals();
    }

    GuestTree *tree() { return child<GuestTree>(*w, QStringLiteral("tv_1")); }
    dw::DataWindow *rooms() { return child<dw::DataWindow>(*w, QStringLiteral("dw_1")); }
    QString label(const char *name) { return child<QLabel>(*w, QString::fromLatin1(name))->text(); }
    nvo_color_editmask *amount() { return child<nvo_color_editmask>(*w, QStringLiteral("em_1")); }
    QLineEdit *newGuest() { return child<QLineEdit>(*w, QStringLiteral("sle_1")); }
    QWidget *splitButton() { return child<QWidget>(*w, QStringLiteral("cb_1")); }
    // Gives "room:guest number" for the top-level items in tree order, for example
    // "101:26-05-08001", so one comparison covers rooms, owners and order.
    QStringList items()
    {
        QStringList found;
        for (int i = 0; i < tree()->topLevelItemCount(); ++i)
            found << tree()->topLevelItem(i)->text(0) + QLatin1Char(':') + GuestTree::guestOf(tree()->topLevelItem(i));
        return found;
    }
    // Makes the room's item current, then calls doubleClicked directly instead of sending mouse
    // events. The room must be in the tree, or the item that was current before is used again.
    void doubleClick(const QString &room)
    {
        for (int i = 0; i < tree()->topLevelItemCount(); ++i) {
            if (tree()->topLevelItem(i)->text(0) == room)
                tree()->setCurrentItem(tree()->topLevelItem(i));
        }
        tree()->doubleClicked();
        driver::settle();
    }
    // Leaving the field matters as much as typing: that is when the window shows the guest's name.
    void typeNewGuest(const QString &guest)
    {
        newGuest()->clear();
        driver::type(newGuest(), guest);
        driver::leave(newGuest());
    }
    // Empties the proposed amount first, so the typed text replaces it instead of joining it.
    void typeAmount(const QString &text)
    {
        amount()->setFocus();
        amount()->setText(QString());
        driver::type(amount(), text);
        driver::leave(amount());
    }
    // Joins deposit and 离开 into one string, such as "150.25|0", so a single comparison checks both
    // columns.
    QString account(const QString &guest) const
    {
        return Money::fromVariant(database.scalar(QStringLiteral("SELECT 预付款 FROM 客人信息表 WHERE 客人编号 = ?"), {guest})).toPlain()
            + QLatin1Char('|')
            + database.scalar(QStringLiteral("SELECT 离开 FROM 客人信息表 WHERE 客人编号 = ?"), {guest}).toString();
    }
    QString owner(const QString &room) const
    {
        return database.scalar(QStringLiteral("SELECT 客人编号 FROM 客房客人入住表 WHERE 房间名称 = ?"), {room}).toString();
    }
};

} // namespace

class SplitWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerAllWindows(); }

    // A double-click chooses the room and proposes its stay's deposit, cents and all; leaving the
    // new number shows its name; the split moves the room with the amount typed (cents kept) onto
    // the registered guest, says so, and the tree then shows the room under him.
    void splitsTheChosenRoom()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.w);
        // 孙三 and 李四 are missing because they have no stay.
        QCOMPARE(f.items(), (QStringList{QStringLiteral("101:") + kZhao, QStringLiteral("102:") + kZhao,
                                         QStringLiteral("103:") + kQian, QStringLiteral("104:") + kZhou}));
        // Enabled before a room is chosen, so the disabled state in the failed-load test comes
        // from the load itself.
        QVERIFY(f.splitButton()->isEnabled());
        QCOMPARE(f.amount()->text(), QString());

        f.doubleClick(QStringLiteral("101"));
        QCOMPARE(child<QLineEdit>(*f.w, QStringLiteral("sle_bh"))->text(), kZhao);
        // Both of 赵一's rooms are listed, though 101 alone was double-clicked.
        QCOMPARE(f.rooms()->rowCount(), 2);
        QCOMPARE(f.label("st_bh"), kZhao);
        QCOMPARE(f.label("st_xm"), QStringLiteral("赵一"));
        QCOMPARE(f.label("st_fh"), QStringLiteral("101"));
        // The proposal is the deposit of room 101, not the account's 300.50.
        QCOMPARE(f.amount()->text(), QStringLiteral("200.50"));

        // The leading space is deliberate input: the name must still be found and the split must
        // still reach 孙三.
        f.typeNewGuest(QStringLiteral(" ") + kSun);
        QCOMPARE(f.label("st_9"), QStringLiteral("孙三"));
        f.typeAmount(QStringLiteral("150.25"));
        QCOMPARE(f.amount()->text(), QStringLiteral("150.25"));
        driver::click(f.splitButton());
        driver::settle();
        QCOMPARE(f.messages.texts(), QStringList{account_split::kDoneText});
        QCOMPARE(f.owner(QStringLiteral("101")), kSun);
        // 孙三 was seeded with left = 3 and reads 0 once he has the room.
        QCOMPARE(f.account(kSun), QStringLiteral("150.25|0"));
        // 300.50 - 150.25 leaves 150.25, which happens to equal the amount moved.
        QCOMPARE(f.account(kZhao), QStringLiteral("150.25|0"));
        QVERIFY(f.items().contains(QStringLiteral("101:") + kSun));
        QCOMPARE(f.label("st_fh"), QStringLiteral("101"));  // the fields keep what they showed
    }

    // Refused by the split's rules: its message, nothing written, and everything typed kept.
    void refusesKeepingWhatWasTyped_data()
    {
        QTest::addColumn<QString>("typedGuest");
        QTest::addColumn<QString>("typedAmount");
        QTest::addColumn<QString>("text");
        // One cent over the whole account, 200.50 + 100 = 300.50, rather than over room 102's own
        // 100. The other two rows use 10.00, well within it, so the guest is what gets refused.
        QTest::newRow("a cent above the deposit") << kQian << QStringLiteral("300.51") << account_split::kMoreThanDeposit;
        QTest::newRow("new guest gone") << kLi << QStringLiteral("10.00") << account_split::kNewGuestLeft;
        QTest::newRow("no such guest") << QStringLiteral("26-05-08999") << QStringLiteral("10.00") << account_split::kNoNewGuest;
    }
    void refusesKeepingWhatWasTyped()
    {
        QFETCH(QString, typedGuest);
        QFETCH(QString, typedAmount);
        QFETCH(QString, text);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.w);
        f.doubleClick(QStringLiteral("102"));
        f.typeNewGuest(typedGuest);
        f.typeAmount(typedAmount);
        driver::click(f.splitButton());
        QCOMPARE(f.messages.texts(), QStringList{text});
        QCOMPARE(f.owner(QStringLiteral("102")), kZhao);
        QCOMPARE(f.account(kZhao), QStringLiteral("300.50|0"));
        QCOMPARE(f.newGuest()->text(), typedGuest);
        QCOMPARE(f.amount()->text(), typedAmount);
        QCOMPARE(f.label("st_fh"), QStringLiteral("102"));
    }

    // A source whose account cannot be read: the rooms are listed all the same, the reason is
    // shown and 分(转)帐 is disabled with the fields as they were; choosing a readable room from
    // the list enables it again.
    void aFailedLoadDisablesTheSplit()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.w);
        // Loads a readable room first, so the fields hold known values (102 and 100.00) that the
        // failed load must leave alone.
        f.doubleClick(QStringLiteral("102"));
        f.doubleClick(QStringLiteral("104"));
        QCOMPARE(f.messages.count(), 1);
        QCOMPARE(f.messages.last().title, QStringLiteral("错误"));
        QVERIFY2(f.messages.last().text.startsWith(QStringLiteral("读取资料出现如下错误：\n")), qPrintable(f.messages.last().text));
        QVERIFY(!f.splitButton()->isEnabled());
        // The one row is room 104, listed although the guest's own row is gone.
        QCOMPARE(f.rooms()->rowCount(), 1);
        QCOMPARE(f.label("st_fh"), QStringLiteral("102"));
        QCOMPARE(f.amount()->text(), QStringLiteral("100.00"));

        auto *sle_bh = child<QLineEdit>(*f.w, QStringLiteral("sle_bh"));
        sle_bh->clear();
        driver::type(sle_bh, kZhao);
        // Return loads the guest's rooms without choosing one, so the room label empties and the
        // button stays disabled.
        QTest::keyClick(sle_bh, Qt::Key_Return);
        driver::settle();
        QCOMPARE(f.rooms()->rowCount(), 2);
        QCOMPARE(f.label("st_fh"), QString());
        QVERIFY(!f.splitButton()->isEnabled());
        // Rows count from 1, so 0 can stand for "not found". The row is searched by name to avoid
        // relying on the list's order.
        int row101 = 0;
        for (int row = 1; row <= f.rooms()->rowCount(); ++row) {
            if (f.rooms()->store().itemString(row, QStringLiteral("房间名称")).trimmed() == QStringLiteral("101"))
                row101 = row;
        }
        QVERIFY(row101 > 0);
        Q_EMIT f.rooms()->clicked(0, QStringLiteral("房间名称"));  // the heading: nothing
        QVERIFY(!f.splitButton()->isEnabled());
        // Choosing a row does what the tree's double-click does: it fills the room, proposes its
        // deposit and enables the button.
        Q_EMIT f.rooms()->clicked(row101, QStringLiteral("房间名称"));
        QVERIFY(f.splitButton()->isEnabled());
        QCOMPARE(f.label("st_fh"), QStringLiteral("101"));
        QCOMPARE(f.amount()->text(), QStringLiteral("200.50"));
    }
};

// The Q_OBJECT class is defined in this .cpp, so its moc output has to be included after it.
QTEST_MAIN(SplitWindowTest)
#include "tst_w_kffz.moc"
