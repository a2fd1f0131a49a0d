#include "app/all_windows.h"
#include "frontdesk/boards/m_popupmain.h"
#include "frontdesk/boards/room_list_view.h"
#include "frontdesk/boards/w_search_room_info.h"
#include "frontdesk/check_out/names.h"
#include "frontdesk/check_out/w_trans_leave.h"
#include "hotel/handover.h"
#include "hotel/room_state.h"
#include "leave_fixture.h"
#include "response_script.h"
#include "uikit/nvo_color_edits.h"

#include <QListWidget>
#include <QPointer>
#include <QTest>
#include <QTreeWidget>

using driver::child;
using namespace leave_test;

// A guest checks out of his three rooms in two goes, as the front desk does it: from the room
// board's pop-up, through the check-out window and its real confirmation dialog, two rooms with
// the member discount first, then the last room a day later. What lands in the database, what
// the member's card earns and where the guest goes after his last room.
namespace {

const QString kMemberCard = QStringLiteral("M001");
const QDateTime kLater = at(QStringLiteral("2026-03-04 19:10:00"));

struct EndToEnd : Fixture {
    ResponseScript responses;
    QPointer<w_search_room_info> board;
    bool seeded = false;  // the member and the star levels written

    EndToEnd()
    {
        if (!database.isReady())
            return;
        registerAllWindows();
        // The operator holds the cashier right and the front desk of this PC.
        session::Rights rights;
        rights.flags[0] = 1;
        session::setRights(rights);
        session::setFrontDesk(session::current().login_name, kNow);
        behaviour::write(QStringLiteral("ifzkf"), QStringLiteral("0"));
        behaviour::write(QStringLiteral("leavetopay"), QStringLiteral("1"));
        // 301 since two days (2 planned, 376), 302 since yesterday morning (1 planned, 200),
        // 303 since two days (3 planned, 540); all of 赵一, the rooms occupied.
        stay(QStringLiteral("301"), {.note = QStringLiteral("叫早七点"), .occupy = true});
        stay(QStringLiteral("302"), {.checkIn = at(QStringLiteral("2026-03-02 09:00:00")), .price = yuan("200"), .occupy = true});
        stay(QStringLiteral("303"), {.days = 3, .price = yuan("540"), .occupy = true});
        // Star levels by spend: 一星 pays 90 % below 1000, 二星 80 % below 1500, 三星 70 % above.
        seeded = write(QStringLiteral("UPDATE u_xjb SET je1 = 0, je2 = 1000, zk = 90 WHERE xjmc = '一星'"))
                 && write(QStringLiteral("UPDATE u_xjb SET je1 = 1000, je2 = 1500, zk = 80 WHERE xjmc = '二星'"))
                 && write(QStringLiteral("UPDATE u_xjb SET je1 = 1500, je2 = 100000, zk = 70 WHERE xjmc = '三星'"))
                 && write(QStringLiteral("INSERT INTO u_hyb (kh, xm, ljxf, hyjb) VALUES (?, ?, 500, '一星')"),
                          {kMemberCard, kGuestName});
        board = static_cast<w_search_room_info *>(windows::open(new w_search_room_info));
        driver::settle();
    }
    ~EndToEnd() { m_popupmain::setPopHandler(nullptr); }

    // Right click on the room in the board, then the pop-up's check-out entry: the window it
    // opened, or none.
    QPointer<w_trans_leave> checkOutFromTheBoard(const QString &room)
    {
        int index = -1;
        for (int i = 0; i < board->lv_1->itemCount(); ++i) {
            if (board->lv_1->label(i).trimmed() == room)
                index = i;
        }
        bool offered = false;
        m_popupmain::setPopHandler([&offered](m_popupmain &menu) {
            for (int position = 1; position <= m_popupmain::kItems; ++position) {
                if (menu.entry(position).window == QLatin1String(names::w_trans_leave)) {
                    offered = menu.isItemEnabled(position);
                    menu.clickItem(position);
                }
            }
        });
        if (index >= 0)
            board->lv_1_rightclicked(index, QPoint(100, 100));
        m_popupmain::setPopHandler(nullptr);
        driver::settle();
        if (!offered)
            return nullptr;
        return windows::find<w_trans_leave>(QString::fromLatin1(names::w_trans_leave));
    }

    // The guest's history rows, undo copies and stays, as text.
    QStringList history()
    {
        QStringList rows;
        for (const Row &row : t().select(QStringLiteral("SELECT 房间名称, 规格名称, 实住天数, 应付价格, 退房时间, czflag FROM "
                                                        "客房客人入住历史表 WHERE 客人编号 = ? ORDER BY 历史编号"),
                                         {kGuest})) {
            rows << QStringList{row.text(QStringLiteral("房间名称")), row.text(QStringLiteral("规格名称")),
                                QString::number(row.value(QStringLiteral("实住天数")).toDouble()),
                                row.money(QStringLiteral("应付价格")).toPlain(),
                                row.dateTime(QStringLiteral("退房时间")).toString(Qt::ISODate),
                                row.text(QStringLiteral("czflag"))}
                        .join(QLatin1Char('|'));
        }
        t().rollback();
        return rows;
    }
    QStringList undoCopies()
    {
        QStringList rows;
        for (const Row &row : t().select(QStringLiteral("SELECT 房间名称, 预住天数, 预定价格 FROM 客房客人入住表备份 WHERE 客人编号 = ? "
                                                        "ORDER BY 房间名称"),
                                         {kGuest})) {
            rows << QStringLiteral("%1|%2|%3")
                        .arg(row.text(QStringLiteral("房间名称")))
                        .arg(row.integer(QStringLiteral("预住天数")))
                        .arg(row.money(QStringLiteral("预定价格")).toPlain());
        }
        t().rollback();
        return rows;
    }
    QStringList stays()
    {
        QStringList rooms;
        for (const Row &row : t().select(QStringLiteral("SELECT 房间名称 FROM 客房客人入住表 WHERE 客人编号 = ? ORDER BY 房间名称"),
                                         {kGuest}))
            rooms << row.text(QStringLiteral("房间名称"));
        t().rollback();
        return rooms;
    }
    QList<int> states() const
    {
        QList<int> result;
        for (const char *room : {"301", "302", "303"})
            result << database.scalar(QStringLiteral("SELECT 当前状态 FROM 客房信息表 WHERE 房间名称 = ?"),
                                      {QString::fromLatin1(room)})
                          .toInt();
        return result;
    }
    QString member() const
    {
        const QVariant spend = database.scalar(QStringLiteral("SELECT ljxf FROM u_hyb WHERE kh = ?"), {kMemberCard});
        const QString level = database.scalar(QStringLiteral("SELECT hyjb FROM u_hyb WHERE kh = ?"), {kMemberCard}).toString();
        return Money::fromVariant(spend).toPlain() + QLatin1Char('|') + level.trimmed();
    }
};

QStringList items(QWidget &w, const char *list)
{
    auto *box = child<QListWidget>(w, QString::fromLatin1(list));
    QStringList rooms;
    for (int i = 0; i < box->count(); ++i)
        rooms << box->item(i)->text();
    return rooms;
}

// The operator clicks a room of a list.
void pick(QWidget &w, const char *list, const QString &room)
{
    auto *box = child<QListWidget>(w, QString::fromLatin1(list));
    QListWidgetItem *item = box->item(int(items(w, list).indexOf(room)));
    QVERIFY2(item, qPrintable(room));
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, box->visualItemRect(item).center());
    driver::settle();
}

Money amountShown(QWidget &w)
{
    return Money::parseOrZero(child<nvo_color_editmask>(w, QStringLiteral("em_3"))->text());
}

// The member card typed and Enter pressed: the discount of the room shown.
void memberDiscount(QWidget &w)
{
    auto *card = child<nvo_color_singlelineedit>(w, QStringLiteral("sle_1"));
    if (card->text() != kMemberCard)
        QVERIFY(driver::type(card, kMemberCard));
    QTest::keyClick(card, Qt::Key_Return);
    driver::settle();
}

QStringList rowsOf(ResponseWindow &dialog, const char *list)
{
    auto *view = child<QTreeWidget>(dialog, QString::fromLatin1(list));
    QStringList rows;
    for (int i = 0; i < view->topLevelItemCount(); ++i) {
        QStringList cells;
        for (int c = 0; c < view->columnCount(); ++c)
            cells << view->topLevelItem(i)->text(c);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

} // namespace

class CheckOutEndToEndTest : public QObject {
    Q_OBJECT
private slots:
    // Day one, 15:30: 301 (2.5 days, 470) and 302 (1.5 days, 300) leave with the 一星 member's
    // 90 % (423 + 270 = 693), 303 stays. Day two, 19:10: 303 counts 4 days (720) and the
    // member, now 二星, pays 80 % (576); with no room left the guest goes on to settlement.
    void checkOutRoomByRoomFromTheBoard()
    {
        EndToEnd f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.seeded);
        QVERIFY(f.board);

        // --- the first two rooms ---
        QPointer<w_trans_leave> w = f.checkOutFromTheBoard(QStringLiteral("301"));
        QVERIFY(w);
        QCOMPARE(items(*w, "lb_1"), (QStringList{"301", "302", "303"}));
        driver::click(*w, "cb_1");
        driver::click(*w, "cb_1");
        QCOMPARE(items(*w, "lb_2"), (QStringList{"301", "302"}));
        QCOMPARE(items(*w, "lb_1"), QStringList{"303"});
        driver::click(*w, "cbx_2");
        memberDiscount(*w);  // 302, shown since it was moved
        QCOMPARE(amountShown(*w), yuan("270"));
        pick(*w, "lb_2", QStringLiteral("301"));
        QCOMPARE(amountShown(*w), yuan("470"));
        memberDiscount(*w);
        QCOMPARE(amountShown(*w), yuan("423"));

        bool confirmed = false;
        f.responses.on(QString::fromLatin1(names::w_trans_leave_box), [&confirmed](ResponseWindow &dialog) {
            confirmed = true;
            QCOMPARE(rowsOf(dialog, "lv_1"), (QStringList{"301|标准间|2.5|423.00", "302|标准间|1.5|270.00"}));
            QCOMPARE(rowsOf(dialog, "lv_2"), QStringList{"303|标准间|3天|2天"});
            driver::click(dialog, "cb_1");
        });
        driver::click(*w, "cb_4");
        driver::settle();
        QVERIFY(confirmed);
        QVERIFY(w.isNull());
        QCOMPARE(f.messages.texts(), QStringList{"叫早七点"});  // 301's check-in note, nothing else

        const QString today = kNow.toString(Qt::ISODate);
        QCOMPARE(f.history(), (QStringList{"301|标准间|2.5|423.00|" + today + "|", "302|标准间|1.5|270.00|" + today + "|"}));
        QCOMPARE(f.undoCopies(), (QStringList{"301|2|376.00", "302|1|200.00"}));
        QCOMPARE(f.stays(), QStringList{"303"});
        QCOMPARE(f.states(), (QList<int>{room_state::ToClean, room_state::ToClean, room_state::Occupied}));
        QCOMPARE(f.member(), QStringLiteral("1193.00|二星"));
        QVERIFY(handover::current().userid_leavetopay.isEmpty());  // a room is left

        // --- the last room, the next evening ---
        f.clock.set(kLater);
        f.messages.clear();
        w = f.checkOutFromTheBoard(QStringLiteral("303"));
        QVERIFY(w);
        QCOMPARE(items(*w, "lb_1"), QStringList{"303"});
        driver::click(*w, "cb_1");
        QCOMPARE(amountShown(*w), yuan("720"));
        driver::click(*w, "cbx_2");
        memberDiscount(*w);
        QCOMPARE(amountShown(*w), yuan("576"));
        confirmed = false;
        f.responses.on(QString::fromLatin1(names::w_trans_leave_box), [&confirmed](ResponseWindow &dialog) {
            confirmed = true;
            QCOMPARE(rowsOf(dialog, "lv_1"), QStringList{"303|标准间|4|576.00"});
            QVERIFY(rowsOf(dialog, "lv_2").isEmpty());
            driver::click(dialog, "cb_1");
        });
        driver::click(*w, "cb_4");
        driver::settle();
        QVERIFY(confirmed);
        QVERIFY(w.isNull());
        QVERIFY2(f.messages.texts().isEmpty(), qPrintable(f.messages.texts().join(QLatin1Char('\n'))));

        QCOMPARE(f.history().size(), 3);
        QCOMPARE(f.history().last(), "303|标准间|4|576.00|" + kLater.toString(Qt::ISODate) + "|");
        QCOMPARE(f.undoCopies(), (QStringList{"301|2|376.00", "302|1|200.00", "303|3|540.00"}));
        QVERIFY(f.stays().isEmpty());
        QCOMPARE(f.states(), (QList<int>{room_state::ToClean, room_state::ToClean, room_state::ToClean}));
        QCOMPARE(f.member(), QStringLiteral("1769.00|三星"));
        // The window's close handed the guest to settlement (whose window is not built yet).
        QCOMPARE(handover::current().userid_leavetopay, kGuest);
        QCOMPARE(handover::current().username_leavetopay, kGuestName);
    }
};

QTEST_MAIN(CheckOutEndToEndTest)
#include "tst_check_out_end_to_end.moc"
