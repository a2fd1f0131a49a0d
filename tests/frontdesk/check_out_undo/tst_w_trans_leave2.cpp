#include "app/all_windows.h"
#include "frontdesk/check_out_undo/names.h"
#include "message_recorder.h"
#include "platform/dw_control.h"
#include "uikit/guest_tree.h"
#include "undo_fixture.h"
#include "window_driver.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

// 退房恢复入住 as the operator meets it: the guests with unsettled check-outs, a guest's undo
// copies by a double-click or a typed number, the undo of the current line with its message,
// the guest list read again after it, and a second press refused.
using driver::child;
using namespace undo_test;

namespace {

struct WindowFixture : Fixture {
    MessageRecorder messages;

    WindowFixture()
    {
        driver::closeWorkWindows();
        registerAllWindows();
    }
    ~WindowFixture() { driver::closeWorkWindows(); }

    QPointer<SheetWindow> open()
    {
        QPointer<SheetWindow> w = windows::openByName(QString::fromLatin1(names::w_trans_leave2));
        driver::settle();
        return w;
    }
};

// "label=guest number" of each tree item, sorted (the tree keeps the database's order).
QStringList treeItems(QWidget &w)
{
    auto *tree = child<GuestTree>(w, QStringLiteral("tv_1"));
    QStringList items;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        items << tree->topLevelItem(i)->text(0) + QLatin1Char('=') + GuestTree::guestOf(tree->topLevelItem(i));
    items.sort();
    return items;
}

QStringList listedRooms(QWidget &w)
{
    auto *dw_1 = child<dw::DataWindow>(w, QStringLiteral("dw_1"));
    QStringList rooms;
    for (int row = 1; row <= dw_1->rowCount(); ++row)
        rooms << dw_1->store().itemString(row, QStringLiteral("房间名称"));
    return rooms;
}

} // namespace

class UndoWindowTest : public QObject {
    Q_OBJECT
private slots:
    void undoFromTheTree()
    {
        WindowFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        const QPointer<SheetWindow> w = f.open();
        QVERIFY(w);
        QCOMPARE(child<QGroupBox>(*w, QStringLiteral("gb_1"))->title(), QStringLiteral("退房未结客人列表"));
        QCOMPARE(treeItems(*w), (QStringList{kName + QLatin1Char('=') + f.guest, kOtherName + QLatin1Char('=') + f.otherGuest}));
        auto *sle_bh = child<QLineEdit>(*w, QStringLiteral("sle_bh"));

        // Nothing listed: 确  定 does nothing.
        driver::click(*w, QStringLiteral("cb_1"));
        QCOMPARE(f.messages.count(), 0);

        // A typed number without copies lists nothing; 赵一's item lists his copy.
        driver::type(sle_bh, QStringLiteral("26-01-01001"));
        QTest::keyClick(sle_bh, Qt::Key_Return);
        QCOMPARE(listedRooms(*w), QStringList());
        auto *tv_1 = child<GuestTree>(*w, QStringLiteral("tv_1"));
        for (int i = 0; i < tv_1->topLevelItemCount(); ++i) {
            if (tv_1->topLevelItem(i)->text(0) == kName)
                tv_1->setCurrentItem(tv_1->topLevelItem(i));
        }
        tv_1->doubleClicked();
        QCOMPARE(sle_bh->text(), f.guest);
        QCOMPARE(listedRooms(*w), QStringList{QStringLiteral("101")});

        driver::click(*w, QStringLiteral("cb_1"));
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("房间101退房恢复成功!")});
        QCOMPARE(f.messages.last().title, QStringLiteral("提示"));
        QCOMPARE(f.roomState(QStringLiteral("101")), int(room_state::Occupied));
        // The guest list is read again (赵一 keeps his new-price row unsettled); the line stays.
        QCOMPARE(treeItems(*w).size(), 2);
        QCOMPARE(sle_bh->text(), QString());
        QCOMPARE(listedRooms(*w), QStringList{QStringLiteral("101")});

        // Pressed again: the room is occupied now.
        driver::click(*w, QStringLiteral("cb_1"));
        QCOMPARE(f.messages.count(), 2);
        QCOMPARE(f.messages.last().title, QStringLiteral("提示"));
        QCOMPARE(f.messages.last().text, QStringLiteral("该房已有在住客人,不能进行退房恢复操作!"));

        // 钱二 by his number; his undo leaves no unsettled row, so he leaves the list.
        driver::type(sle_bh, f.otherGuest);
        QTest::keyClick(sle_bh, Qt::Key_Return);
        QCOMPARE(listedRooms(*w), QStringList{QStringLiteral("102")});
        driver::click(*w, QStringLiteral("cb_1"));
        QCOMPARE(f.messages.last().text, QStringLiteral("房间102退房恢复成功!"));
        QCOMPARE(treeItems(*w), QStringList{kName + QLatin1Char('=') + f.guest});
    }
};

QTEST_MAIN(UndoWindowTest)
#include "tst_w_trans_leave2.moc"
