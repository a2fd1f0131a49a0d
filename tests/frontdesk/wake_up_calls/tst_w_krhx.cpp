#include "app/all_windows.h"
#include "frontdesk/wake_up_calls/names.h"
#include "frontdesk/wake_up_calls/wake_up_data.h"
#include "hotel/stay_lists.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/dw_control.h"
#include "platform/globals.h"
#include "refused_updates.h"
#include "response_script.h"
#include "test_database.h"
#include "test_environment.h"
#include "uikit/guest_tree.h"
#include "window_driver.h"

#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>

// 晨唤留言 with its guest chooser, as the operator meets them: a call started with the chooser,
// its time and note typed, saved, edited and deleted in one session; the chooser's tree, room
// list and the stay it hands back; what a cancelled chooser and a refused save leave.
using driver::child;

namespace {

const QString kZhao = QStringLiteral("26-05-08001");
const QString kQian = QStringLiteral("26-05-08002");
const QString kSun = QStringLiteral("26-05-08003");
const QString kLi = QStringLiteral("26-05-08004");
const QString kNoAccount = QStringLiteral("26-05-08999");
// A room name as long as a room name may be, with a blank at its end: copied as it is.
const QString kLongRoom = QStringLiteral("Garden-Villa-East-7 ");

QString refusedStatements()
{
    return TestDatabase::backend() == QLatin1String("postgres")
        ? QStringLiteral("DROP TRIGGER refuse_update ON u_krhx")
        : QStringLiteral("DROP TRIGGER refuse_update");
}

// 赵一 (the name stored with blanks around it) in 101 and the long room; 钱二 (a woman) in 102;
// 孙三 only registered; 李四 in the house without a stay; a stay in 102 of a guest number that
// has no account. One call is stored already.
struct Fixture {
    TemporarySettings settings;
    TestDatabase database;
    MessageRecorder messages;
    ResponseScript responses;
    bool ready = false;

    Fixture()
    {
        resetGlobals();
        registerAllWindows();
        if (!database.isReady())
            return;
        fixtures::Hotel h(t());
        h.type(QStringLiteral("标准间"))
            .floor(QStringLiteral("一楼"))
            .room(QStringLiteral("101"))
            .room(QStringLiteral("102"))
            .room(kLongRoom)
            .guest(QStringLiteral(" 赵一  "), {.number = kZhao})
            .guest(QStringLiteral("钱二"), {.number = kQian, .sex = 0})
            .guest(QStringLiteral("孙三"), {.number = kSun, .left = 3})
            .guest(QStringLiteral("李四"), {.number = kLi})
            .stay(kZhao, QStringLiteral("101"), {.occupy = true})
            .stay(kZhao, kLongRoom, {.occupy = true})
            .stay(kQian, QStringLiteral("102"), {.beds = 1, .occupy = true});
        ready = h.ok()
            && t().execute(QStringLiteral("INSERT INTO 客房客人入住表 (房间名称, 客人编号, 床位使用数) VALUES ('102', ?, 1)"),
                           {kNoAccount})
            && t().execute(QStringLiteral("INSERT INTO u_krhx (krbh, xm, fjh, sj, bz) VALUES (?, '钱二', '102', ?, '早餐')"),
                           {kQian, at(QStringLiteral("1900-01-01 06:45:00"))})
            && t().commit();
    }
    ~Fixture()
    {
        driver::closeWorkWindows();
        resetGlobals();
    }

    Transaction &t() { return database.sqlca(); }

    QPointer<SheetWindow> open()
    {
        QPointer<SheetWindow> w = windows::openByName(QString::fromLatin1(names::w_krhx));
        driver::settle();
        return w;
    }

    // The stored calls, "krbh|xm|fjh|hh:mm|bz" by u_id.
    QStringList calls()
    {
        QStringList found;
        for (const Row &row : t().select(QStringLiteral("SELECT krbh, xm, fjh, sj, bz FROM u_krhx ORDER BY u_id"))) {
            found << QStringList{row.text(QStringLiteral("krbh")), row.text(QStringLiteral("xm")), row.text(QStringLiteral("fjh")),
                                 row.isNull(QStringLiteral("sj")) ? QString() : row.dateTime(QStringLiteral("sj")).toString(QStringLiteral("hh:mm")),
                                 row.text(QStringLiteral("bz"))}
                         .join(QLatin1Char('|'));
        }
        t().rollback();
        return found;
    }
    QList<qint64> ids()
    {
        QList<qint64> found;
        for (const Row &row : t().select(QStringLiteral("SELECT u_id FROM u_krhx ORDER BY u_id")))
            found << row.integer(QStringLiteral("u_id"));
        t().rollback();
        return found;
    }
};

dw::DataWindow *list(QWidget &w)
{
    return child<dw::DataWindow>(w, "dw_1");
}

// Types into a cell of the list as the operator does: the cell opened, its text replaced by the
// keys typed.
void typeCell(dw::DataWindow &dw, int row, const QString &column, const QString &text)
{
    QTableView *grid = dw.grid();
    const QModelIndex cell = grid->model()->index(row - 1, dw.store().columnNumber(column) - 1);
    grid->setCurrentIndex(cell);
    driver::settle();  // the editor of the cell left is gone
    grid->edit(cell);
    auto *editor = grid->viewport()->findChild<QLineEdit *>();
    QVERIFY(editor);
    editor->selectAll();
    driver::type(editor, text);
}

// The chooser as the operator drives it: the tree filled, a double-click on the guest named
// `label`, then a click on the room list's row `row`.
ResponseScript::Handler pick(const QString &label, int row)
{
    return [label, row](ResponseWindow &w) {
        driver::settle();
        auto *tv_1 = child<GuestTree>(w, "tv_1");
        for (int i = 0; i < tv_1->topLevelItemCount(); ++i) {
            if (tv_1->topLevelItem(i)->text(0) == label)
                tv_1->setCurrentItem(tv_1->topLevelItem(i));
        }
        tv_1->doubleClicked();
        auto *dw_1 = list(w);
        emit dw_1->clicked(row, stay_lists::kRoomColumn);
    };
}

// Picks 赵一's long room for a new call and types its time and note.
void addCall(Fixture &f, QWidget &w, const QString &time, const QString &note)
{
    f.responses.on(QString::fromLatin1(names::w_xzhx), pick(QStringLiteral(" 赵一  "), 2));
    driver::click(w, QStringLiteral("cb_1"));
    dw::DataWindow *dw_1 = list(w);
    typeCell(*dw_1, dw_1->rowCount(), wake_up::col::time, time);
    typeCell(*dw_1, dw_1->rowCount(), wake_up::col::note, note);
}

} // namespace

class WKrhxTest : public QObject {
    Q_OBJECT
private slots:
    // A call saved and then changed and deleted before the window closes reaches the row it was
    // saved as (its u_id read back); the call stored before is never touched.
    void savedCallEditedAndDeletedInOneSession()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QPointer<SheetWindow> w = f.open();
        QVERIFY(w);
        dw::DataWindow *dw_1 = list(*w);
        QCOMPARE(dw_1->rowCount(), 1);

        addCall(f, *w, QStringLiteral("07:30"), QStringLiteral("叫醒"));
        QCOMPARE(dw_1->getRow(), 2);
        driver::click(*w, QStringLiteral("cb_3"));
        const QString stored = QStringList{kZhao, QStringLiteral("赵一"), kLongRoom, QStringLiteral("07:30"), QStringLiteral("叫醒")}
                                   .join(QLatin1Char('|'));
        QCOMPARE(f.calls(), QStringList({QStringLiteral("26-05-08002|钱二|102|06:45|早餐"), stored}));
        const QList<qint64> ids = f.ids();
        QCOMPARE(dw_1->store().itemLong(2, wake_up::col::id), ids.last());

        typeCell(*dw_1, 2, wake_up::col::note, QStringLiteral("再叫一次"));
        typeCell(*dw_1, 2, wake_up::col::time, QStringLiteral("8:05"));
        driver::click(*w, QStringLiteral("cb_3"));
        QCOMPARE(f.calls().last(), QStringList({kZhao, QStringLiteral("赵一"), kLongRoom, QStringLiteral("08:05"),
                                                QStringLiteral("再叫一次")})
                                       .join(QLatin1Char('|')));
        QCOMPARE(f.ids(), ids);

        f.messages.answer(1);
        dw_1->setRow(2);
        driver::click(*w, QStringLiteral("cb_2"));
        driver::click(*w, QStringLiteral("cb_3"));
        QCOMPARE(f.calls(), QStringList{QStringLiteral("26-05-08002|钱二|102|06:45|早餐")});
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("确认删除记录吗?")});
        QCOMPARE(f.messages.last().title, QStringLiteral("询问:"));
        QCOMPARE(f.messages.last().defaultButton, 2);
    }

    // The chooser's tree: each open account once, by name, in guest-number order, the woman's
    // picture for 钱二; registered guests are left out. A double-click lists that guest's rooms;
    // a guest number typed with Enter lists any guest's rooms, an account without a stay none.
    void chooserListsAccountsAndRooms()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QStringList labels;
        QList<int> pictures;
        QList<int> roomsListed;
        f.responses.on(QString::fromLatin1(names::w_xzhx), [&](ResponseWindow &w) {
            driver::settle();
            auto *tv_1 = child<GuestTree>(w, "tv_1");
            for (int i = 0; i < tv_1->topLevelItemCount(); ++i) {
                labels << tv_1->topLevelItem(i)->text(0);
                pictures << tv_1->topLevelItem(i)->data(0, GuestTree::kPictureRole).toInt();
            }
            tv_1->setCurrentItem(tv_1->topLevelItem(0));
            tv_1->doubleClicked();
            roomsListed << list(w)->rowCount();
            auto *sle_bh = child<QLineEdit>(w, "sle_bh");
            QCOMPARE(sle_bh->text(), kZhao);
            for (const QString &typed : {kNoAccount, kLi}) {
                sle_bh->setText(typed);
                QTest::keyClick(sle_bh, Qt::Key_Return);
                roomsListed << list(w)->rowCount();
            }
        });
        QPointer<SheetWindow> w = f.open();
        QVERIFY(w);
        driver::click(*w, QStringLiteral("cb_1"));
        QCOMPARE(labels, QStringList({QStringLiteral(" 赵一  "), QStringLiteral("钱二"), QStringLiteral("李四")}));
        QCOMPARE(pictures, QList<int>({1, 2, 1}));
        QCOMPARE(roomsListed, QList<int>({2, 1, 0}));
        QCOMPARE(list(*w)->rowCount(), 2);  // closed without a choice: the new row stays, empty
    }

    // The chooser hands back the clicked room's guest and room as the stay row holds them and
    // the account's name trimmed; they fill the new row, nothing else of it, and the time is next.
    // A chooser closed without a choice, or after a name that cannot be read, leaves the new row
    // empty and current, and 保存 stores it with every column empty.
    void chooserResult_data()
    {
        QTest::addColumn<QString>("guest");  // typed into sle_bh; empty: the chooser is closed at once
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("added");  // krbh, xm, fjh of the new row; empty: no row
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("second room of two") << kZhao << 2 << QStringList{kZhao, QStringLiteral("赵一"), kLongRoom} << QStringList();
        QTest::newRow("first room") << kZhao << 1 << QStringList{kZhao, QStringLiteral("赵一"), QStringLiteral("101")} << QStringList();
        QTest::newRow("closed without a choice") << QString() << 0 << QStringList() << QStringList();
        QTest::newRow("heading clicked") << kQian << 0 << QStringList() << QStringList();
        QTest::newRow("no account for the stay")
            << kNoAccount << 1 << QStringList()
            << QStringList{wake_up::kReadFailedText + QStringLiteral("客人编号 %1 没有客人资料").arg(kNoAccount)};
    }
    void chooserResult()
    {
        QFETCH(QString, guest);
        QFETCH(int, row);
        QFETCH(QStringList, added);
        QFETCH(QStringList, messages);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        bool stillOpen = false;
        f.responses.on(QString::fromLatin1(names::w_xzhx), [&](ResponseWindow &w) {
            driver::settle();
            if (guest.isEmpty())
                return;
            auto *sle_bh = child<QLineEdit>(w, "sle_bh");
            sle_bh->setText(guest);
            QTest::keyClick(sle_bh, Qt::Key_Return);
            emit list(w)->clicked(row, row > 0 ? stay_lists::kRoomColumn : QString());
            driver::settle();
            stillOpen = !w.closeRequested();
        });
        QPointer<SheetWindow> w = f.open();
        QVERIFY(w);
        dw::DataWindow *dw_1 = list(*w);
        driver::click(*w, QStringLiteral("cb_1"));
        QCOMPARE(f.messages.texts(), messages);
        if (!messages.isEmpty())
            QCOMPARE(f.messages.last().title, QStringLiteral("错误"));
        if (added.isEmpty()) {
            QCOMPARE(dw_1->rowCount(), 2);
            QCOMPARE(dw_1->getRow(), 2);
            QCOMPARE(stillOpen, !guest.isEmpty());
            driver::click(*w, QStringLiteral("cb_3"));
            QCOMPARE(f.calls(), QStringList({QStringLiteral("26-05-08002|钱二|102|06:45|早餐"), QStringLiteral("||||")}));
            QCOMPARE(f.messages.texts(), messages);
            return;
        }
        QCOMPARE(dw_1->rowCount(), 2);
        QCOMPARE(dw_1->getRow(), 2);
        QCOMPARE(dw_1->getColumnName(), wake_up::col::time);
        const dw::DataStore &calls = dw_1->store();
        QCOMPARE((QStringList{calls.itemString(2, wake_up::col::guest), calls.itemString(2, wake_up::col::name),
                              calls.itemString(2, wake_up::col::room)}),
                 added);
        QVERIFY(calls.item(2, wake_up::col::time).isNull());
        QVERIFY(calls.item(2, wake_up::col::note).isNull());
    }

    // A save the database refuses tells so, writes nothing of it (the edit of the stored call
    // that ran before the refused insert included) and keeps every typed row, so that the same
    // save succeeds once the database takes it.
    void refusedSaveKeepsTypedRows()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QPointer<SheetWindow> w = f.open();
        QVERIFY(w);
        dw::DataWindow *dw_1 = list(*w);
        typeCell(*dw_1, 1, wake_up::col::note, QStringLiteral("早餐和午餐"));
        addCall(f, *w, QStringLiteral("07:30"), QStringLiteral("叫醒"));
        QVERIFY(fixtures::refuseStatements(f.t(), QStringLiteral("u_krhx"), QStringLiteral("INSERT")));

        driver::click(*w, QStringLiteral("cb_3"));
        QCOMPARE(f.messages.count(), 1);
        QCOMPARE(f.messages.last().title, QStringLiteral("错误："));
        QVERIFY2(f.messages.last().text.startsWith(QStringLiteral("保存数据不成功!")), qPrintable(f.messages.last().text));
        QCOMPARE(f.calls(), QStringList{QStringLiteral("26-05-08002|钱二|102|06:45|早餐")});
        QCOMPARE(dw_1->rowCount(), 2);
        QCOMPARE(dw_1->store().itemString(1, wake_up::col::note), QStringLiteral("早餐和午餐"));
        QCOMPARE(dw_1->store().itemString(2, wake_up::col::note), QStringLiteral("叫醒"));

        QVERIFY(f.t().execute(refusedStatements()) && f.t().commit());
        driver::click(*w, QStringLiteral("cb_3"));
        QCOMPARE(f.messages.count(), 1);
        QCOMPARE(f.calls(), QStringList({QStringLiteral("26-05-08002|钱二|102|06:45|早餐和午餐"),
                                         QStringList{kZhao, QStringLiteral("赵一"), kLongRoom, QStringLiteral("07:30"),
                                                     QStringLiteral("叫醒")}
                                             .join(QLatin1Char('|'))}));
    }

    // A check-out on another PC deletes 钱二's call while the list is open. Deleting that call
    // here too is done (the row is gone either way) and the new call is saved with it; changing
    // it is refused with the reason, writes nothing and keeps what was typed.
    void callDeletedMeanwhileByCheckOut_data()
    {
        QTest::addColumn<bool>("deleting");  // else the gone call's note is changed
        QTest::newRow("deleted here too") << true;
        QTest::newRow("changed here") << false;
    }
    void callDeletedMeanwhileByCheckOut()
    {
        QFETCH(bool, deleting);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QPointer<SheetWindow> w = f.open();
        QVERIFY(w);
        dw::DataWindow *dw_1 = list(*w);
        QVERIFY(f.t().execute(QStringLiteral("DELETE FROM u_krhx WHERE krbh = ?"), {kQian}) && f.t().commit());

        if (deleting) {
            f.messages.answer(1);
            dw_1->setRow(1);
            driver::click(*w, QStringLiteral("cb_2"));
        } else {
            typeCell(*dw_1, 1, wake_up::col::note, QStringLiteral("早餐和午餐"));
        }
        addCall(f, *w, QStringLiteral("07:30"), QStringLiteral("叫醒"));
        driver::click(*w, QStringLiteral("cb_3"));

        const QString added = QStringList{kZhao, QStringLiteral("赵一"), kLongRoom, QStringLiteral("07:30"), QStringLiteral("叫醒")}
                                  .join(QLatin1Char('|'));
        if (deleting) {
            QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("确认删除记录吗?")});
            QCOMPARE(f.calls(), QStringList{added});
            QCOMPARE(dw_1->store().deletedCount(), 0);
            return;
        }
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("保存数据不成功!\n数据已被其他操作改变，请重新查询。")});
        QCOMPARE(f.messages.last().title, QStringLiteral("错误："));
        QCOMPARE(f.calls(), QStringList());
        QCOMPARE(dw_1->rowCount(), 2);
        QCOMPARE(dw_1->store().itemString(1, wake_up::col::note), QStringLiteral("早餐和午餐"));
        QCOMPARE(dw_1->store().rowStatus(2), dw::RowStatus::NewModified);
    }

    // 删除 on an empty list asks nothing; No keeps the row; Yes and 退出 without 保存 leave the
    // call stored, as does a call added and not saved.
    void deleteAndCloseWithoutSaving()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QPointer<SheetWindow> w = f.open();
        QVERIFY(w);
        dw::DataWindow *dw_1 = list(*w);
        f.messages.answer(2);
        driver::click(*w, QStringLiteral("cb_2"));
        QCOMPARE(dw_1->rowCount(), 1);
        f.messages.answer(1);
        driver::click(*w, QStringLiteral("cb_2"));
        QCOMPARE(dw_1->rowCount(), 0);
        driver::click(*w, QStringLiteral("cb_2"));
        QCOMPARE(f.messages.count(), 2);
        addCall(f, *w, QStringLiteral("07:30"), QStringLiteral("叫醒"));
        driver::click(*w, QStringLiteral("cb_4"));
        driver::settle();
        QVERIFY(!w);
        QCOMPARE(f.calls(), QStringList{QStringLiteral("26-05-08002|钱二|102|06:45|早餐")});
    }

    // The time is typed as hours and minutes; anything else is refused and the cell keeps its value.
    void timeTyping_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");  // hh:mm of the row after typing
        QTest::addColumn<int>("refusals");
        QTest::newRow("hh:mm") << "21:05" << "21:05" << 0;
        QTest::newRow("one-digit hour") << "7:00" << "07:00" << 0;
        QTest::newRow("hour out of range") << "25:00" << "06:45" << 1;
        QTest::newRow("no minutes") << "7" << "06:45" << 1;
    }
    void timeTyping()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(int, refusals);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QPointer<SheetWindow> w = f.open();
        QVERIFY(w);
        dw::DataWindow *dw_1 = list(*w);
        typeCell(*dw_1, 1, wake_up::col::time, typed);
        dw_1->acceptText();
        QCOMPARE(f.messages.count(), refusals);
        QCOMPARE(dw_1->store().itemDateTime(1, wake_up::col::time).toString(QStringLiteral("hh:mm")), kept);
    }
};

QTEST_MAIN(WKrhxTest)
#include "tst_w_krhx.moc"
