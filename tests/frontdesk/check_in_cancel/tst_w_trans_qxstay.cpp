/*
 * Drives the cancel window through its real widgets against a test database and checks the boxes
 * shown, the card calls made and the rows left. A WindowFixture supplies the data, installs a
 * recording lock driver and opens the window; the helpers then find child widgets by object name
 * and act on them. Answers to message boxes are queued before the button is clicked, because the
 * boxes come up during that click. The lock driver notes at each card call how many boxes had been
 * shown and how many stays were left, so one string proves the order of commit, refund and card.
 */
#include "app/all_windows.h"
#include "cancel_fixture.h"
#include "frontdesk/check_in_cancel/cancel_form.h"
#include "frontdesk/check_in_cancel/check_in_cancel_data.h"
#include "frontdesk/check_in_cancel/names.h"
#include "hotel/door_locks.h"
#include "platform/dw_control.h"
#include "uikit/guest_tree.h"
#include "window_driver.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

// 取消入住 as the operator meets it: the tree of stays, the guest's list, the reason, the
// question, and after the commit the refund, the room's card and the success, in that order.
using namespace cancel_test;
using driver::child;

namespace {

// Records each card call with what the operator had been shown and whether the stay was
// already gone for another PC (committed).
class RecordingLocks final : public door_locks::DoorLocks {
public:
    // Has to be set before a card is cancelled, since calling an empty std::function throws.
    // WindowFixture fills it in its constructor.
    std::function<QString(const QString &room)> probe;
    QStringList calls;

    QStringList writeCheckInCards(const QString &, const QStringList &) override { return {}; }
    QStringList renewCard(const QString &, const QString &) override { return {}; }
    QStringList cancelCard(const QString &) override { return {}; }
    // The probe runs inside the call, so its text holds the state at this very moment and not the
    // one at the end of the test.
    QStringList cancelCheckInCard(const QString &room) override
    {
        calls << probe(room);
        return {};
    }
    QStringList changeRoomCard(const QString &, const QString &, const QString &) override { return {}; }
    QStringList writeGuestCards(const QString &, const QStringList &) override { return {}; }
};

struct WindowFixture : Fixture {
    RecordingLocks locks;

    // The base Fixture is complete by now, so the database and the message recorder that the probe
    // reads already exist.
    WindowFixture()
    {
        driver::closeWorkWindows();
        door_locks::setDriver(&locks);
        tavrinel().g_mk = 1;
        // Captures this, so the fixture must not be copied or moved. It counts the stays of the
        // room, whoever the guest is: for 101, with the question and the refund shown and the stay
        // deleted, the text is "101 after 2 boxes, 0 stays".
        locks.probe = [this](const QString &room) {
            const int stays = scalar(QStringLiteral("SELECT COUNT(*) FROM 客房客人入住表 WHERE 房间名称 = ?"), {room}).toInt();
            return QStringLiteral("%1 after %2 boxes, %3 stays").arg(room).arg(messages.count()).arg(stays);
        };
    }
    // Runs before locks is destroyed, so the driver pointer is taken back while it still points to
    // a living object. The windows are closed first, with the driver and the base's database still
    // in place.
    ~WindowFixture()
    {
        driver::closeWorkWindows();
        door_locks::setDriver(nullptr);
    }

    // The QPointer turns null once the window is deleted, so the tests check it before they use
    // it.
    QPointer<SheetWindow> open()
    {
        QPointer<SheetWindow> w = windows::openByName(QString::fromLatin1(names::w_trans_qxstay));
        driver::settle();
        return w;
    }
};

// One entry per top-level item, so a room with two items appears twice, as 201 does in the
// expected lists.
QStringList treeRooms(QWidget &w)
{
    auto *tree = child<GuestTree>(w, QStringLiteral("tv_1"));
    QStringList rooms;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        rooms << tree->topLevelItem(i)->text(0);
    return rooms;
}

// Takes the first item when a room has several. Item views get their mouse events on the viewport,
// and visualItemRect gives viewport coordinates, so both clicks go there. A failed QVERIFY returns
// from this helper and marks the test as failed.
void doubleClickRoom(QWidget &w, const QString &room)
{
    auto *tree = child<GuestTree>(w, QStringLiteral("tv_1"));
    const QList<QTreeWidgetItem *> items = tree->findItems(room, Qt::MatchExactly);
    QVERIFY(!items.isEmpty());
    const QPoint centre = tree->visualItemRect(items.first()).center();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, centre);
    driver::settle();
}

// The list's row of the room, made current as a click does.
void pickRoom(QWidget &w, const QString &room)
{
    auto *dw_1 = child<dw::DataWindow>(w, QStringLiteral("dw_1"));
    // Rows of the DataWindow count from 1, so rowCount itself is the last valid row.
    for (int row = 1; row <= dw_1->rowCount(); ++row) {
        if (dw_1->store().itemString(row, QStringLiteral("房间名称")) == room) {
            dw_1->setRow(row);
            return;
        }
    }
    // Reached when no row matched: the loop returns at the first hit.
    QFAIL(qPrintable(QStringLiteral("no row of room %1").arg(room)));
}

} // namespace

// Each test builds its own WindowFixture, so rows, switches and recorded messages of one test do
// not carry over into the next.
class CancelWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerAllWindows(); }

    // Double-click, pick, reason, Yes: the refund after the commit, then the card (the stay
    // already gone), then the success; the cancelled stay no longer shows.
    void windowPathCancelsTheChosenStay()
    {
        WindowFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        QPointer<SheetWindow> w = f.open();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("取消入住"));
        QCOMPARE(treeRooms(*w), (QStringList{"101", "102", "103", "201", "201"}));

        doubleClickRoom(*w, QStringLiteral("101"));
        QCOMPARE(child<QLineEdit>(*w, QStringLiteral("sle_bh"))->text(), kZhao);
        QCOMPARE(child<dw::DataWindow>(*w, QStringLiteral("dw_1"))->rowCount(), 1);
        pickRoom(*w, QStringLiteral("101"));
        auto *mle_1 = child<QPlainTextEdit>(*w, QStringLiteral("mle_1"));
        mle_1->setFocus();
        // The blanks around the reason are there on purpose: the row stored in 取消入住表 is expected
        // to be trimmed to "no show".
        driver::type(mle_1, QStringLiteral(" no show "));
        // 1 answers Yes, 2 answers No (see the "answered No" row below).
        f.messages.answer(1);
        driver::click(*w, QStringLiteral("cb_1"));

        QCOMPARE(f.messages.count(), 3);
        QCOMPARE(f.messages.boxes().at(0).text, QStringLiteral("确认要进行取消入住操作？"));
        QCOMPARE(f.messages.boxes().at(1).title, QStringLiteral("提示："));
        QVERIFY(f.messages.boxes().at(1).text.contains(QStringLiteral("收取押金合计：￥300元")));
        QCOMPARE(f.messages.boxes().at(2).text, QStringLiteral("取消入住操作成功!"));
        // Two boxes, the question and the refund, came before the card, and the third was still to
        // come; 0 stays shows that the deletion was already done.
        QCOMPARE(f.locks.calls, QStringList{"101 after 2 boxes, 0 stays"});
        QCOMPARE(f.rows(QStringLiteral("SELECT reason FROM 取消入住表")), QStringList{"no show"});
        QCOMPARE(treeRooms(*w), (QStringList{"102", "103", "201", "201"}));
        QCOMPARE(child<dw::DataWindow>(*w, QStringLiteral("dw_1"))->rowCount(), 0);
    }

    // No card without a commit, nor with the switch off; a guest who keeps another room gets
    // neither the card nor a success message.
    void cardOnlyAfterACommit_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("guest");
        QTest::addColumn<QString>("room");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("boxes");  // texts shown
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<int>("staysLeft");  // of the guest
        const QString question = QStringLiteral("确认要进行取消入住操作？");
        QTest::newRow("another room kept") << "" << kZhou << "103" << 1 << QStringList{question} << QStringList{} << 1;
        // This guest starts with two stays: Yes on room 103 leaves one, No or a refusal leaves
        // both.
        QTest::newRow("answered No") << "" << kZhou << "103" << 2 << QStringList{question} << QStringList{} << 2;
        QTest::newRow("open charges") << "open charges" << kZhou << "103" << 1
                                      << QStringList{question, check_in_cancel::kOpenCharges.arg(QStringLiteral("103"))}
                                      << QStringList{} << 2;
        // Built with the form's own function, so the rows check when the refund box appears, while
        // the test above checks part of its wording.
        const QString refund = cancel_form::refundText({kZhao, QStringLiteral("赵一"), QStringLiteral("101"), Money::fromYuan(300)});
        QTest::newRow("room fees posted") << "room fees posted" << kZhou << "103" << 1
                                          << QStringList{question, check_in_cancel::kFeesPosted.arg(QStringLiteral("103"))}
                                          << QStringList{} << 2;
        // The same kind of fee row as above, but dated three days before the check-in, does not
        // block the cancellation.
        QTest::newRow("room fees of an earlier stay") << "earlier room fees" << kZhao << "101" << 1
                                                      << QStringList{question, refund, cancel_form::kDone}
                                                      << QStringList{"101 after 2 boxes, 0 stays"} << 0;
        // The stay does go (0 left), yet a settled history row of the guest means that neither
        // refund, card nor success follows.
        QTest::newRow("settled history kept") << "settled history" << kZhao << "101" << 1 << QStringList{question}
                                              << QStringList{} << 0;
        QTest::newRow("last stay, switch off") << "switch off" << kZhao << "101" << 1
                                               << QStringList{question, refund, cancel_form::kDone} << QStringList{} << 0;
    }
    void cardOnlyAfterACommit()
    {
        QFETCH(QString, setup);
        QFETCH(QString, guest);
        QFETCH(QString, room);
        QFETCH(int, answer);
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, calls);
        QFETCH(int, staysLeft);
        WindowFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        // Set after the fixture is built, because its constructor turns the switch on.
        if (setup == QLatin1String("switch off"))
            tavrinel().g_mk = 0;
        if (setup == QLatin1String("open charges"))
            QVERIFY(f.commit("INSERT INTO 附加费用表 (房间名称, 客人编号, 电话费, 餐饮费, 杂费, 结账) VALUES ('103', ?, 8, 0, 0, 0)", {kZhou}));
        if (setup == QLatin1String("room fees posted"))
            QVERIFY(f.commit("INSERT INTO jd_gffb (krbh, fjh, gg, ff, gfrq, czr, bz) VALUES (?, '103', '标准间', 0, ?, '李四', '')",
                             {kZhou, kNow}));
        if (setup == QLatin1String("earlier room fees"))
            QVERIFY(f.commit("INSERT INTO jd_gffb (krbh, fjh, gg, ff, gfrq, czr, bz) VALUES (?, '101', '标准间', 120, ?, '李四', '')",
                             {kZhao, kCheckIn.addDays(-3)}));
        if (setup == QLatin1String("settled history"))
            QVERIFY(f.commit("INSERT INTO 客房客人入住历史表 (房间名称, 客人编号, 姓名, 已结账) VALUES ('103', ?, '赵一', 1)", {kZhao}));
        // Opened after the extra rows are committed, so the window works on the finished data.
        QPointer<SheetWindow> w = f.open();
        QVERIFY(w);
        auto *sle_bh = child<QLineEdit>(*w, QStringLiteral("sle_bh"));
        driver::type(sle_bh, guest);
        // Return in the number field lists the guest's stays, the second way to fill the list
        // besides the double-click in the tree.
        QTest::keyClick(sle_bh, Qt::Key_Return);
        driver::settle();
        pickRoom(*w, room);
        f.messages.answer(answer);

        driver::click(*w, QStringLiteral("cb_1"));

        QCOMPARE(f.messages.texts(), boxes);
        QCOMPARE(f.locks.calls, calls);
        // Counted over all rooms of the guest, so a stay deleted in the wrong room would show up
        // in pickRoom's case or here as a wrong total.
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM 客房客人入住表 WHERE 客人编号 = ?"), {guest}).toInt(), staysLeft);
    }

    // With no stay listed the button does nothing at all.
    void emptyListDoesNothing()
    {
        WindowFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        QPointer<SheetWindow> w = f.open();
        QVERIFY(w);

        // Neither the tree nor the number field was used, so the list is still empty here.
        driver::click(*w, QStringLiteral("cb_1"));

        QCOMPARE(f.messages.count(), 0);
        QVERIFY(f.locks.calls.isEmpty());
    }
};

QTEST_MAIN(CancelWindowTest)
#include "tst_w_trans_qxstay.moc"
