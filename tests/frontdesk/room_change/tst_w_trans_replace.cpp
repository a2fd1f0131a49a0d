#include "app/all_windows.h"
#include "frontdesk/boards/names.h"
#include "frontdesk/room_change/names.h"
#include "frontdesk/room_change/replace_edition.h"
#include "frontdesk/room_change/replace_reads.h"
#include "frontdesk/room_change/room_change.h"
#include "frontdesk/room_change/w_trans_replace.h"
#include "hotel/door_locks.h"
#include "hotel/handover.h"
#include "hotel/pending_windows.h"
#include "platform/controls.h"
#include "platform/globals.h"
#include "recording_door_locks.h"
#include "response_script.h"
#include "room_change_fixture.h"
#include "uikit/guest_tree.h"
#include "uikit/nvo_color_edits.h"
#include "window_driver.h"
#include "counting_board.h"
#include "platform/units.h"
#include "text_grown_place.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>

// 客人换房 and its price dialog as the operator meets them: what the choice of a guest lists, the
// questions before a move, the dialog's figures and who may change them, and what the move hands
// to room_change::change, with the door cards and the closing after its commit. What the move
// writes is tested with the action.
using namespace room_change_test;
using driver::child;
using replace_edition::dialog::Answer;

namespace {

using RecordingLocks = RecordingDoorLocks;

struct WindowFixture : Fixture {
    RecordingLocks locks;
    ResponseScript dialogs;

    explicit WindowFixture(const Setup &setup = {}) : Fixture(setup)
    {
        registerAllWindows();
        door_locks::setDriver(&locks);
    }
    ~WindowFixture() { door_locks::setDriver(nullptr); }

    QPointer<w_trans_replace> open(const char *name, const QString &room)
    {
        handover::pickRoom(room);
        auto *w = qobject_cast<w_trans_replace *>(windows::openByName(QString::fromLatin1(name)));
        driver::detail::deliverPosted();
        return w;
    }
    QString stayRoom()
    {
        const QStringList found = rows(QStringLiteral("SELECT 房间名称, 预住天数, 预定价格 FROM 客房客人入住表 WHERE 客人编号 = ?"),
                                       {kGuest}, {QStringLiteral("预定价格")});
        return found.join(QLatin1Char(';'));
    }
};

QStringList entries(QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

void mark(QListWidget *list, const QString &room)
{
    for (int i = 0; i < list->count(); ++i) {
        if (replace_edition::roomOf(list->item(i)->text()) == room)
            list->setCurrentRow(i);
    }
}

// The entries of both lists at the moment the window closes.
struct ListsAtClose : QObject {
    QStringList left, right;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Close) {
            left = entries(child<QListWidget>(*watched, "lb_1"));
            right = entries(child<QListWidget>(*watched, "lb_2"));
        }
        return false;
    }
};

room_change::Proposal proposal(int days, const char *daily, const char *fee)
{
    room_change::Proposal p;
    p.days = days;
    p.beds = 3;
    p.dailyPrice = yuan(daily);
    p.price = p.priceFor(days);
    p.fee = yuan(fee);
    return p;
}

} // namespace

class WTransReplaceTest : public QObject {
    Q_OBJECT
private slots:
    // The room a list entry names, in both editions' forms.
    void roomOfEntry_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("room");
        QTest::newRow("chinese") << "101(规格:标准间 床位数:2)" << "101";
        QTest::newRow("english") << " 8201(type:suite beds:3)" << "8201";
        QTest::newRow("no type") << "301(规格: 床位数:1)" << "301";
        QTest::newRow("no bracket") << " 102 " << "102";
    }
    void roomOfEntry()
    {
        QFETCH(QString, entry);
        QFETCH(QString, room);
        QCOMPARE(replace_edition::roomOf(entry), room);
    }

    // What the dialog's 确定 hands back: days at least 1, price and fee amounts with cents and
    // no limit of five digits, blanks as 0; anything else is refused with a message.
    void dialogAnswer_data()
    {
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("fee");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("wantDays");
        QTest::addColumn<QString>("wantPrice");
        QTest::addColumn<QString>("wantFee");
        QTest::newRow("as proposed") << "2" << "220.00" << "200.00" << true << 2 << "220.00" << "200.00";
        QTest::newRow("cents") << "3" << "331.15" << "90.50" << true << 3 << "331.15" << "90.50";
        QTest::newRow("above five digits") << "400" << "123,456.78" << "0" << true << 400 << "123456.78" << "0.00";
        QTest::newRow("blank price and fee") << "2" << "" << "  " << true << 2 << "0.00" << "0.00";
        QTest::newRow("days 0") << "0" << "100" << "0" << false << 0 << "" << "";
        QTest::newRow("days blank") << " " << "100" << "0" << false << 0 << "" << "";
        QTest::newRow("negative price") << "1" << "-5" << "0" << false << 0 << "" << "";
        QTest::newRow("fee past the cent") << "1" << "100" << "1.005" << false << 0 << "" << "";
    }
    void dialogAnswer()
    {
        QFETCH(QString, days);
        QFETCH(QString, price);
        QFETCH(QString, fee);
        QFETCH(bool, accepted);
        const room_change::Proposal asked = proposal(1, "110", "200");
        const Answer a = replace_edition::dialog::answer(asked, days, price, fee, false);
        QCOMPARE(bool(a.proposal), accepted);
        if (!accepted) {
            QVERIFY(!a.problem.isEmpty());
            return;
        }
        QFETCH(int, wantDays);
        QFETCH(QString, wantPrice);
        QFETCH(QString, wantFee);
        QCOMPARE(a.proposal->days, wantDays);
        QCOMPARE(a.proposal->price.toPlain(), wantPrice);
        QCOMPARE(a.proposal->fee.toPlain(), wantFee);
        QCOMPARE(a.proposal->beds, 3);
        QCOMPARE(a.proposal->dailyPrice, yuan("110"));
    }

    // Opening on a board's room chooses its first stay: the panel (the payment kind in the same
    // Chinese words in both copies), the guest's room on the left and only the vacant rooms
    // (state 0) on the right, sorted, the first of each marked, the right list without a scroll
    // bar; the English copy writes these entries in Chinese as well.
    void openingChoosesTheBoardsGuest_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<QStringList>("right");
        QTest::newRow("chinese") << QString::fromLatin1(names::w_trans_replace) << QStringList{"101(规格:标准间 床位数:1)"}
                                 << QStringList{"102(规格:标准间 床位数:2)", "201(规格:豪华间 床位数:3)"};
        QTest::newRow("english") << QString::fromLatin1(names::w_trans_replace_e) << QStringList{"101(规格:标准间 床位数:1)"}
                                 << QStringList{"102(规格:标准间 床位数:2)", "201(规格:豪华间 床位数:3)"};
    }
    void openingChoosesTheBoardsGuest()
    {
        QFETCH(QString, window);
        QFETCH(QStringList, left);
        QFETCH(QStringList, right);
        WindowFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        QVERIFY(f.commit("UPDATE 客人信息表 SET 付费方式 = 2, 签单部门 = ' 销售部 ' WHERE 客人编号 = ?", {kGuest}));
        QPointer<w_trans_replace> w = f.open(qPrintable(window), QStringLiteral("101"));
        QVERIFY(w);
        QCOMPARE(w->guest(), kGuest);
        QCOMPARE(child<QLabel>(*w, "st_22")->text(), kGuest);
        QCOMPARE(child<QLabel>(*w, "st_23")->text(), kName);
        QCOMPARE(child<QLabel>(*w, "st_26")->text(), QStringLiteral("标准入住"));
        QCOMPARE(child<QLabel>(*w, "st_27")->text(), QStringLiteral("签单"));
        QCOMPARE(child<QLabel>(*w, "st_28")->text(), QStringLiteral("销售部"));
        QCOMPARE(child<QLineEdit>(*w, "sle_bh")->text(), kGuest);
        auto *lb_1 = child<QListWidget>(*w, "lb_1");
        auto *lb_2 = child<QListWidget>(*w, "lb_2");
        QCOMPARE(entries(lb_1), left);
        QCOMPARE(entries(lb_2), right);
        QCOMPARE(lb_1->currentRow(), 0);
        QCOMPARE(lb_2->currentRow(), 0);
        QVERIFY(lb_1->isSortingEnabled() && lb_2->isSortingEnabled());
        QCOMPARE(lb_1->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        QCOMPARE(lb_2->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(f.messages.count(), 0);
        w->close();
    }

    // Opened from a board, both copies stand at the English copy's numbers: the left column, the
    // guest panel in gb_2, the two lists with the buttons between them and the note along the
    // bottom. The English copy writes its buttons in Arial 9 like everything else, and its tree
    // in Arial 10 bold.
    void standsAtTheDesignNumbers_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("chinese") << QString::fromLatin1(names::w_trans_replace);
        QTest::newRow("english") << QString::fromLatin1(names::w_trans_replace_e);
    }
    void standsAtTheDesignNumbers()
    {
        QFETCH(QString, window);
        WindowFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        QPointer<w_trans_replace> w = f.open(qPrintable(window), QStringLiteral("101"));
        QVERIFY(w);
        QCOMPARE(w->size(), QSize(units::toPixelsX(2999), units::toPixelsY(1924)));
        const DesignPlaces places{
            {"gb_1", {37, 0, 585, 1696}},      {"sle_bh", {73, 64, 512, 96}},     {"tv_1", {73, 192, 512, 1472}},
            {"gb_2", {658, 0, 2267, 480}},     {"st_1", {718, 92, 293, 64}},      {"st_22", {1001, 92, 384, 64}},
            {"st_2", {1486, 92, 183, 64}},     {"st_23", {1646, 92, 512, 64}},    {"st_7", {2139, 92, 384, 64}},
            {"st_24", {2519, 92, 389, 72}},    {"st_6", {718, 220, 347, 64}},     {"st_25", {1070, 220, 928, 64}},
            {"st_4", {2107, 220, 293, 64}},    {"st_26", {2437, 220, 402, 64}},   {"st_5", {718, 348, 334, 64}},
            {"st_27", {1056, 352, 402, 64}},   {"st_14", {1454, 348, 439, 64}},   {"st_28", {1897, 352, 361, 64}},
            {"st_3", {2254, 348, 311, 64}},    {"st_29", {2565, 352, 329, 64}},   {"gb_3", {658, 544, 2267, 1152}},
            {"lb_1", {695, 640, 914, 1024}},   {"lb_2", {1975, 640, 914, 1024}},  {"cb_1", {1614, 948, 357, 100}},
            {"cb_2", {1614, 1172, 357, 100}},  {"st_8", {50, 1724, 1915, 72}},    {"ole_1", {2158, 1724, 146, 128}},
        };
        const QStringList off = offTheirPlaces(w.data(), places);
        QVERIFY2(off.isEmpty(), qPrintable(off.join(QStringLiteral("; "))));
        if (window != QLatin1String(names::w_trans_replace_e))
            return;
        for (const char *button : {"cb_1", "cb_2"}) {
            const QFont font = child<QWidget>(*w, button)->font();
            QCOMPARE(font.family(), QStringLiteral("Arial"));
            QCOMPARE(font.pointSize(), 9);
            QCOMPARE(font.weight(), QFont::Normal);
        }
        for (const char *control : {"st_1", "st_22", "sle_bh", "lb_1", "lb_2", "st_8"})
            QCOMPARE(child<QWidget>(*w, control)->font().pointSize(), 9);
        const QFont tree = child<QWidget>(*w, "tv_1")->font();
        QCOMPARE(tree.pointSize(), 10);
        QVERIFY(tree.bold());
    }

    // The English price dialog, opened by a move to another room type: Arial 10 for its labels
    // and entries (the days and the beds bold), 9 for its buttons and notes.
    void englishDialogTypeSizes()
    {
        WindowFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        bool opened = false;
        f.dialogs.on(QString::fromLatin1(names::w_trans_replace22_e), [&](ResponseWindow &d) {
            opened = true;
            const auto font = [&d](const char *name) { return child<QWidget>(d, name)->font(); };
            for (const char *entry : {"em_1", "em_cws"}) {
                QCOMPARE(font(entry).family(), QStringLiteral("Arial"));
                QCOMPARE(font(entry).pointSize(), 10);
                QCOMPARE(font(entry).weight(), QFont::Bold);
            }
            for (const char *entry : {"em_2", "em_3"}) {
                QCOMPARE(font(entry).family(), QStringLiteral("Arial"));
                QCOMPARE(font(entry).pointSize(), 10);
                QCOMPARE(font(entry).weight(), QFont::Normal);
            }
            for (const char *label : {"st_1", "st_3", "st_10", "st_19"}) {
                QCOMPARE(font(label).family(), QStringLiteral("Arial"));
                QCOMPARE(font(label).pointSize(), 10);
            }
            for (const char *small : {"cb_1", "cb_2", "st_5", "st_2", "st_4"}) {
                QCOMPARE(font(small).family(), QStringLiteral("Arial"));
                QCOMPARE(font(small).pointSize(), 9);
            }
            driver::click(d, QStringLiteral("cb_2"));
        });
        QPointer<w_trans_replace> w = f.open(names::w_trans_replace_e, QStringLiteral("101"));
        QVERIFY(w);
        mark(child<QListWidget>(*w, "lb_2"), QStringLiteral("201"));
        f.messages.answer(1).answer(1);
        driver::click(*w, QStringLiteral("cb_1"));
        QVERIFY(opened);
        QCOMPARE(f.stayRoom(), QStringLiteral("101|3|300.00"));
        w->close();
    }

    // The English copy keeps its stays in order of room, also a stay added while it is open;
    // the Chinese one keeps them as read.
    void treeOrder_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("rooms");
        QTest::newRow("chinese") << QString::fromLatin1(names::w_trans_replace) << QStringList{"101", "103", "100"};
        QTest::newRow("english") << QString::fromLatin1(names::w_trans_replace_e) << QStringList{"100", "101", "103"};
    }
    void treeOrder()
    {
        QFETCH(QString, window);
        QFETCH(QStringList, rooms);
        WindowFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        QPointer<w_trans_replace> w = f.open(qPrintable(window), QString());
        QVERIFY(w);
        auto *tv_1 = child<GuestTree>(*w, "tv_1");
        tv_1->addStay(QStringLiteral("100"), kOther, true);
        QStringList shown;
        for (int i = 0; i < tv_1->topLevelItemCount(); ++i)
            shown << tv_1->topLevelItem(i)->text(0);
        QCOMPARE(shown, rooms);
        w->close();
    }

    // A read of the guest or of his lists that fails shows the database's text and changes
    // nothing: the guest chosen before, the panel and the lists stay, and the number box keeps
    // what was typed.
    void failedGuestRead_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("typed");  // Enter in the box, else a double-click on the tree
        QTest::addColumn<QString>("broken");  // what makes the read fail
        const QString guests = QStringLiteral("ALTER TABLE 客人信息表 RENAME TO 客人信息表_gone");
        const QString stays = QStringLiteral("ALTER TABLE 客房客人入住表 RENAME TO 客房客人入住表_gone");
        const QString rooms = QStringLiteral("ALTER TABLE 客房信息表 RENAME COLUMN 床位数 TO 床位数_gone");
        QTest::newRow("guest, typed number") << QString::fromLatin1(names::w_trans_replace) << true << guests;
        QTest::newRow("guest, tree, english") << QString::fromLatin1(names::w_trans_replace_e) << false << guests;
        QTest::newRow("his rooms, typed number") << QString::fromLatin1(names::w_trans_replace) << true << stays;
        QTest::newRow("vacant rooms, tree") << QString::fromLatin1(names::w_trans_replace) << false << rooms;
    }
    void failedGuestRead()
    {
        QFETCH(QString, window);
        QFETCH(bool, typed);
        QFETCH(QString, broken);
        WindowFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        QPointer<w_trans_replace> w = f.open(qPrintable(window), QStringLiteral("101"));
        QVERIFY(w);
        auto *lb_1 = child<QListWidget>(*w, "lb_1");
        auto *lb_2 = child<QListWidget>(*w, "lb_2");
        const QStringList left = entries(lb_1);
        const QStringList right = entries(lb_2);
        QVERIFY(f.commit(qPrintable(broken)));
        auto *sle_bh = child<QLineEdit>(*w, "sle_bh");
        sle_bh->setText(kOther);
        if (typed) {
            QTest::keyClick(sle_bh, Qt::Key_Return);
        } else {
            auto *tv_1 = child<GuestTree>(*w, "tv_1");
            tv_1->setCurrentItem(tv_1->topLevelItem(1));  // 钱二 in 103
            tv_1->doubleClicked();
        }
        QCOMPARE(f.messages.count(), 1);
        QCOMPARE(f.messages.last().title, replace_reads::kReadFailedTitle);
        QVERIFY2(f.messages.last().text.startsWith(replace_reads::kReadFailed)
                     && f.messages.last().text.size() > replace_reads::kReadFailed.size(),
                 qPrintable(f.messages.last().text));
        QCOMPARE(w->guest(), kGuest);
        QCOMPARE(child<QLabel>(*w, "st_22")->text(), kGuest);
        QCOMPARE(child<QLabel>(*w, "st_23")->text(), kName);
        QCOMPARE(sle_bh->text(), kOther);
        QCOMPARE(entries(lb_1), left);
        QCOMPARE(entries(lb_2), right);
        w->close();
    }

    // A guest tree that cannot be read at opening shows the database's text; nobody is chosen.
    void failedTreeRead()
    {
        WindowFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        QVERIFY(f.commit("ALTER TABLE 客房客人入住表 RENAME TO 客房客人入住表_gone"));
        QPointer<w_trans_replace> w = f.open(names::w_trans_replace, QStringLiteral("101"));
        QVERIFY(w);
        QCOMPARE(f.messages.count(), 1);
        QCOMPARE(f.messages.last().title, replace_reads::kReadFailedTitle);
        QVERIFY2(f.messages.last().text.startsWith(replace_reads::kReadFailed)
                     && f.messages.last().text.size() > replace_reads::kReadFailed.size(),
                 qPrintable(f.messages.last().text));
        QCOMPARE(child<GuestTree>(*w, "tv_1")->topLevelItemCount(), 0);
        QCOMPARE(w->guest(), QString());
        w->close();
    }

    // Closing has the open room boards of its own language refresh themselves (their cb_3), not
    // those of the other.
    void closingRefreshesTheBoards_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("refreshed");
        QTest::newRow("chinese") << QString::fromLatin1(names::w_trans_replace)
                                 << QStringList{names::w_search_room_info, names::w_room_info};
        QTest::newRow("english") << QString::fromLatin1(names::w_trans_replace_e)
                                 << QStringList{names::w_search_room_info_e, names::w_room_info_e};
    }
    void closingRefreshesTheBoards()
    {
        QFETCH(QString, window);
        QFETCH(QStringList, refreshed);
        WindowFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        QList<QPointer<CountingBoard>> boards;
        for (const char *board : {names::w_search_room_info, names::w_room_info, names::w_search_room_info_e, names::w_room_info_e}) {
            const QString name = QString::fromLatin1(board);
            windows::registerWindow(name, [name] { return new CountingBoard(name); });
            boards << dynamic_cast<CountingBoard *>(windows::openByName(name));
            QVERIFY(boards.last());
        }
        QPointer<w_trans_replace> w = f.open(qPrintable(window), QStringLiteral("101"));
        QVERIFY(w);
        driver::click(*w, QStringLiteral("cb_2"));
        driver::settle();
        QVERIFY(!w);
        for (const QPointer<CountingBoard> &board : boards)
            QCOMPARE(board->refreshes, refreshed.contains(board->objectName()) ? 1 : 0);
        driver::closeWorkWindows();
    }

    // Enter in the number box lists every room of the guest; a blank box empties the panel but
    // leaves the lists; a room without a stay chooses nobody.
    void typedGuestListsEveryRoom()
    {
        WindowFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        QVERIFY(f.commit("UPDATE 客房客人入住表 SET 客人编号 = ? WHERE 房间名称 = '103'", {kGuest}));
        QPointer<w_trans_replace> w = f.open(names::w_trans_replace, QStringLiteral("101"));
        QVERIFY(w);
        auto *lb_1 = child<QListWidget>(*w, "lb_1");
        QCOMPARE(lb_1->count(), 1);  // the tree's choice: the clicked room only
        auto *sle_bh = child<QLineEdit>(*w, "sle_bh");
        sle_bh->setText(QStringLiteral(" ") + kGuest);
        QTest::keyClick(sle_bh, Qt::Key_Return);
        QCOMPARE(entries(lb_1), (QStringList{"101(规格:标准间 床位数:1)", "103(规格:标准间 床位数:2)"}));
        sle_bh->setText(QStringLiteral("  "));
        QTest::keyClick(sle_bh, Qt::Key_Return);
        QCOMPARE(w->guest(), QString());
        QCOMPARE(child<QLabel>(*w, "st_23")->text(), QString());
        QCOMPARE(lb_1->count(), 2);
        w->close();

        QPointer<w_trans_replace> none = f.open(names::w_trans_replace, QStringLiteral("102"));
        QVERIFY(none);
        QCOMPARE(none->guest(), QString());
        QCOMPARE(child<QListWidget>(*none, "lb_2")->count(), 0);
        none->close();
    }

    // A move within the room type: one question, no dialog, the change committed, the room-change
    // card (old room blanked, new room written) when door locks are on, the success message, and the
    // window closes. A No to the question writes nothing.
    void sameTypeMove_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("locks");
        QTest::newRow("moved, door locks on") << true << true;
        QTest::newRow("moved, door locks off") << true << false;
        QTest::newRow("answered no") << false << true;
    }
    void sameTypeMove()
    {
        QFETCH(bool, yes);
        QFETCH(bool, locks);
        WindowFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        tavrinel().g_mk = locks ? 1 : 0;
        QPointer<w_trans_replace> w = f.open(names::w_trans_replace, QStringLiteral("101"));
        QVERIFY(w);
        mark(child<QListWidget>(*w, "lb_2"), QStringLiteral("102"));
        f.messages.answer(yes ? 1 : 2);
        driver::click(*w, QStringLiteral("cb_1"));
        QCOMPARE(f.messages.boxes().first().text, QStringLiteral("确认将101换为102吗?"));
        QCOMPARE(f.dialogs.opened(), QStringList());
        if (!yes) {
            QCOMPARE(f.messages.count(), 1);
            QCOMPARE(f.stayRoom(), QStringLiteral("101|3|300.00"));
            QVERIFY(w);
            w->close();
            return;
        }
        QCOMPARE(f.messages.texts(), (QStringList{QStringLiteral("确认将101换为102吗?"), room_change::kChangedText}));
        QCOMPARE(f.stayRoom(), QStringLiteral("102|3|300.00"));
        QCOMPARE(f.locks.calls, locks ? QStringList{QStringLiteral("change %1 101 102").arg(kGuest)} : QStringList());
        QVERIFY(!w);  // closed itself
    }

    // A stay without its pricing mode stops right after the confirmation with "取记价方式出错!",
    // before the room types are compared: no type question, no dialog, nothing written. Both
    // copies; the English copy asks its type question in its own words.
    void pricingModeBeforeTheTypeQuestion_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("newRoom");
        QTest::addColumn<QString>("pricing");  // 记价方式 of the stay; "1" as it stands
        QTest::addColumn<QStringList>("asked");  // the question after the confirmation
        const QStringList noPricing{room_change::kNoPricing};
        QTest::newRow("another type, no pricing mode") << QString::fromLatin1(names::w_trans_replace) << "201" << "" << noPricing;
        QTest::newRow("same type, no pricing mode") << QString::fromLatin1(names::w_trans_replace) << "102" << "" << noPricing;
        QTest::newRow("English, another type, no pricing mode")
            << QString::fromLatin1(names::w_trans_replace_e) << "201" << "" << noPricing;
        QTest::newRow("another type") << QString::fromLatin1(names::w_trans_replace) << "201" << "1"
                                      << QStringList{QStringLiteral("换房前后规格不一样,是否继续?")};
        QTest::newRow("English, another type")
            << QString::fromLatin1(names::w_trans_replace_e) << "201" << "1"
            << QStringList{QStringLiteral("the specification is dissimilar, whether continues?")};
    }
    void pricingModeBeforeTheTypeQuestion()
    {
        QFETCH(QString, window);
        QFETCH(QString, newRoom);
        QFETCH(QString, pricing);
        QFETCH(QStringList, asked);
        WindowFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        QVERIFY(f.commit("UPDATE 客房客人入住表 SET 记价方式 = ? WHERE 客人编号 = ?", {pricing, kGuest}));
        QPointer<w_trans_replace> w = f.open(qPrintable(window), QStringLiteral("101"));
        QVERIFY(w);
        mark(child<QListWidget>(*w, "lb_2"), newRoom);
        f.messages.answer(1).answer(2);  // Yes to the confirmation, No to a type question
        driver::click(*w, QStringLiteral("cb_1"));
        QCOMPARE(f.messages.texts().mid(1), asked);
        if (asked == QStringList{room_change::kNoPricing}) {
            QCOMPARE(f.messages.last().title, room_change::kRefusalTitle);
            QVERIFY(f.messages.last().icon == msg::Icon::Information);
        }
        QCOMPARE(f.dialogs.opened(), QStringList());
        QCOMPARE(f.stayRoom(), QStringLiteral("101|3|300.00"));
        QVERIFY(w);
        w->close();
    }

    // The guest's wake-up calls go with him to the new room; another guest's calls stay.
    void wakeUpCallsMoveWithTheGuest_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("Chinese") << QString::fromLatin1(names::w_trans_replace);
        QTest::newRow("English") << QString::fromLatin1(names::w_trans_replace_e);
    }
    void wakeUpCallsMoveWithTheGuest()
    {
        QFETCH(QString, window);
        WindowFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        tavrinel().g_mk = 0;
        QVERIFY(f.commit("INSERT INTO u_krhx (krbh, xm, fjh, sj, bz) VALUES (?, '赵一', '101', ?, '叫醒')",
                         {kGuest, at(QStringLiteral("1900-01-01 07:00:00"))}));
        QVERIFY(f.commit("INSERT INTO u_krhx (krbh, xm, fjh, sj, bz) VALUES (?, '钱二', '103', ?, '叫醒')",
                         {kOther, at(QStringLiteral("1900-01-01 06:30:00"))}));
        QPointer<w_trans_replace> w = f.open(qPrintable(window), QStringLiteral("101"));
        QVERIFY(w);
        mark(child<QListWidget>(*w, "lb_2"), QStringLiteral("102"));
        f.messages.answer(1);
        driver::click(*w, QStringLiteral("cb_1"));
        QCOMPARE(f.stayRoom(), QStringLiteral("102|3|300.00"));
        QCOMPARE(f.rows(QStringLiteral("SELECT krbh, fjh FROM u_krhx ORDER BY krbh")),
                 (QStringList{kGuest + QStringLiteral("|102"), kOther + QStringLiteral("|103")}));
    }

    // A change of room type: the second question, then the dialog on the proposal (the daily
    // price of the new type, the fee so far); changing the days shows the price for them; 确定
    // moves the guest on the dialog's terms, and the lists are read again before the window
    // closes (the vacant rooms in English in the English copy). The dialog's exit writes nothing
    // and keeps the window.
    void typeChangeThroughTheDialog_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("vacant");  // lb_2 refilled after the move
        QTest::newRow("chinese") << QString::fromLatin1(names::w_trans_replace22) << QString::fromLatin1(names::w_trans_replace)
                                 << "102(规格:标准间 床位数:2)";
        QTest::newRow("english") << QString::fromLatin1(names::w_trans_replace22_e) << QString::fromLatin1(names::w_trans_replace_e)
                                 << "102(type:标准间 beds:2)";
    }
    void typeChangeThroughTheDialog()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, window);
        QFETCH(QString, vacant);
        WindowFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        const bool english = window == QLatin1String(names::w_trans_replace_e);
        QStringList shown;
        f.dialogs.on(dialog, [&](ResponseWindow &d) { driver::click(d, english ? QStringLiteral("cb_2") : QStringLiteral("uo_2")); });
        f.dialogs.on(dialog, [&](ResponseWindow &d) {
            auto *em_1 = child<nvo_color_editmask>(d, "em_1");
            shown << child<nvo_color_editmask>(d, "em_2")->text() << child<nvo_color_editmask>(d, "em_3")->text();
            QVERIFY(child<nvo_color_editmask>(d, "em_2")->displayOnly());  // no price right
            em_1->setText(QString());
            driver::type(em_1, QStringLiteral("2"));
            driver::leave(em_1);
            shown << child<nvo_color_editmask>(d, "em_2")->text();
            driver::click(d, english ? QStringLiteral("cb_1") : QStringLiteral("uo_1"));
        });

        QPointer<w_trans_replace> w = f.open(qPrintable(window), QStringLiteral("101"));
        QVERIFY(w);
        ListsAtClose lists;
        w->installEventFilter(&lists);
        mark(child<QListWidget>(*w, "lb_2"), QStringLiteral("201"));
        // First the exit of the dialog: nothing written, the window stays.
        f.messages.answer(1).answer(1);
        driver::click(*w, QStringLiteral("cb_1"));
        QCOMPARE(f.messages.count(), 2);
        QCOMPARE(f.messages.last().title, w->edition().typeQuestionTitle);
        QCOMPARE(f.stayRoom(), QStringLiteral("101|3|300.00"));
        QVERIFY(w);
        // Then 确定 on two days.
        f.messages.clear();
        f.messages.answer(1).answer(1);
        driver::click(*w, QStringLiteral("cb_1"));
        QCOMPARE(f.dialogs.opened(), (QStringList{dialog, dialog}));
        QCOMPARE(shown, (QStringList{"110.00", "200.00", "220.00"}));
        QCOMPARE(f.stayRoom(), QStringLiteral("201|2|220.00"));
        QCOMPARE(f.messages.last().text, replace_edition::find(window)->changedText);
        QCOMPARE(f.rows(QStringLiteral("SELECT czsm FROM 客房客人入住历史表 WHERE 客人编号 = ?"), {kGuest}),
                 QStringList{english ? QStringLiteral("101 to 201") : QStringLiteral("101换为201")});
        QVERIFY(!w);
        QCOMPARE(lists.left, QStringList{"201(规格:豪华间 床位数:3)"});
        QCOMPARE(lists.right, QStringList{vacant});
    }

    // With the room-price right the dialog's price and fee are typed, with cents and past five
    // digits, and the move takes them as typed.
    void priceRightTypesPriceAndFee()
    {
        WindowFixture f({.priceRight = true});
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        f.dialogs.on(QString::fromLatin1(names::w_trans_replace22), [&](ResponseWindow &d) {
            auto *em_2 = child<nvo_color_editmask>(d, "em_2");
            auto *em_3 = child<nvo_color_editmask>(d, "em_3");
            QVERIFY(!em_2->displayOnly());
            QVERIFY(!em_3->displayOnly());
            em_2->setText(QStringLiteral("123456.78"));
            em_3->setText(QStringLiteral("90.50"));
            driver::click(d, QStringLiteral("uo_1"));
        });
        QPointer<w_trans_replace> w = f.open(names::w_trans_replace, QStringLiteral("101"));
        QVERIFY(w);
        mark(child<QListWidget>(*w, "lb_2"), QStringLiteral("201"));
        f.messages.answer(1).answer(1);
        driver::click(*w, QStringLiteral("cb_1"));
        QCOMPARE(f.stayRoom(), QStringLiteral("201|1|123456.78"));
        QCOMPARE(f.rows(QStringLiteral("SELECT 应付价格 FROM 客房客人入住历史表 WHERE 客人编号 = ?"), {kGuest}, {QStringLiteral("应付价格")}),
                 QStringList{QStringLiteral("90.50")});
    }

    // Another PC took the new room since the list was read: the race message, nothing written,
    // the window stays open with the lists read again.
    void roomTakenMeanwhile()
    {
        WindowFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        QPointer<w_trans_replace> w = f.open(names::w_trans_replace, QStringLiteral("101"));
        QVERIFY(w);
        mark(child<QListWidget>(*w, "lb_2"), QStringLiteral("102"));
        QVERIFY(f.commit("UPDATE 客房信息表 SET 当前状态 = 1 WHERE 房间名称 = '102'"));
        f.messages.answer(1);
        driver::click(*w, QStringLiteral("cb_1"));
        QCOMPARE(f.messages.last().text, room_change::roomTakenText(QStringLiteral("102")));
        QCOMPARE(f.stayRoom(), QStringLiteral("101|3|300.00"));
        QVERIFY(w);
        QCOMPARE(entries(child<QListWidget>(*w, "lb_2")), QStringList{"201(规格:豪华间 床位数:3)"});
        QCOMPARE(entries(child<QListWidget>(*w, "lb_1")), QStringList{"101(规格:标准间 床位数:1)"});
        w->close();
    }
};

QTEST_MAIN(WTransReplaceTest)
#include "tst_w_trans_replace.moc"
