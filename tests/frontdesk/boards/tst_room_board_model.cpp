/*
 * Checks the board's model on its own, with no window and no database: each test builds a
 * BoardModel from a table of words and a set of options, feeds it plain values and compares what
 * it answers. Most tests come in pairs, where a slot ending in _data lays out rows and the slot of
 * the same name runs once per row. The helpers at the top make rooms, poll marks and flag lists,
 * so that a row names only what differs from a common default. Besides the model, the free
 * function for the occupancy rate and the pop-up menu's table of enabled entries are checked.
 * Tests share no model, so their order does not matter.
 */
#include "frontdesk/boards/m_popupmain.h"
#include "frontdesk/boards/room_board_model.h"
#include "hotel/room_state.h"

#include <QTest>
#include <functional>

using room_board::BoardModel;
using room_board::DetailView;
using room_board::PollMark;
using room_board::RoomEntry;
using room_board::RoomFilter;

// QTest::addColumn and QFETCH keep row values as QVariant, which needs each type known to the
// meta-type system. The declarations stand outside any namespace and before the first use in a
// column, as the macro specialises a Qt template.
Q_DECLARE_METATYPE(RoomFilter)
Q_DECLARE_METATYPE(RoomEntry)
Q_DECLARE_METATYPE(std::optional<PollMark>)
Q_DECLARE_METATYPE(std::optional<int>)
Q_DECLARE_METATYPE(DetailView)

namespace {

// A fixed moment in place of the current time, so marks built from it are equal from run to run.
const QDateTime kNoon(QDate(2026, 5, 10), QTime(12, 0, 0));

// A board in another language: the same model reads its words from this table.
room_board::BoardTexts englishTexts()
{
    // Only two states have a list entry and a word here. That is enough for the test using this
    // table, which chooses and shows rooms to be cleaned and otherwise only counts.
    room_board::BoardTexts t;
    t.stateCodes = {{QStringLiteral("Vacant Rooms"), room_state::Vacant}, {QStringLiteral("Dirty Rooms"), room_state::ToClean}};
    t.allTypes = QStringLiteral("All Types");
    t.allFloors = QStringLiteral("All Floors");
    t.stateWords = {{room_state::Vacant, QStringLiteral("Vacant")}, {room_state::ToClean, QStringLiteral("Dirty")}};
    t.currency = QStringLiteral("$");
    t.bedsSuffix = QStringLiteral(" beds");
    // The prefixes go by position, not by state number: vacant, occupied, to be cleaned, out of
    // order, house use, partly occupied, then the rate. Swapping two of them would put a right
    // number under a wrong label.
    t.countPrefixes = {QStringLiteral("V:"), QStringLiteral("O:"), QStringLiteral("D:"), QStringLiteral("F:"),
                       QStringLiteral("H:"), QStringLiteral("P:"), QStringLiteral("Rate:")};
    return t;
}

// The defaults give a room 101 whose price shows as 180.56. Each call returns the same name, so a
// test that needs rooms told apart has to rename them. To reach reserved or hourly a caller must
// spell out the price before them.
RoomEntry entry(int state, std::optional<Money> price = Money::fromCents(18056), bool reserved = false, bool hourly = false)
{
    RoomEntry room;
    room.name = QStringLiteral("101");
    room.type = QStringLiteral("标准间");
    room.floor = QStringLiteral("一楼");
    room.beds = QStringLiteral("2");
    room.state = state;
    room.price = price;
    room.reserved = reserved;
    room.hourly = hourly;
    return room;
}

// Counts minutes back from noon: mark(5, 3) has its first time at 11:55 and 3 stays. The second
// time is 11:00 in each mark, so two marks can differ only in the first time, the stays and the
// check-outs counted at that second time.
PollMark mark(int minutesBack, qint64 stays, qint64 checkOutsAtNewest = 1)
{
    return PollMark{kNoon.addSecs(-60 * minutesBack), stays, kNoon.addSecs(-3600), checkOutsAtNewest};
}

// Turns a pattern into flags by position: "110" becomes true, true, false. A character other than
// '1' counts as false, so a mistyped pattern is not reported here.
QList<bool> flags(const QString &pattern)
{
    QList<bool> result;
    for (QChar c : pattern)
        result << (c == QLatin1Char('1'));
    return result;
}

} // namespace

// QtTest runs the private slots as tests. A row must stream its values in the order of the columns
// and in exactly the column's type, which is why rows below wrap marks in std::optional and cast
// states to int.
class RoomBoardModelTest : public QObject {
    Q_OBJECT
private slots:
    // The filters as the three lists are chosen: texts trimmed; the "all" entries, the empty
    // entry and texts the table does not know lift their condition.
    void filters_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("floor");
        QTest::addColumn<RoomFilter>("expected");
        const QString all = QStringLiteral("所有状态");
        const QString types = QStringLiteral("所有规格");
        const QString floors = QStringLiteral("所有楼层");
        // An empty RoomFilter means no condition on state, type or floor, so the three "all"
        // entries together must give the default value.
        QTest::newRow("all") << all << types << floors << RoomFilter{};
        QTest::newRow("empty state entry") << QString() << types << floors << RoomFilter{};
        QTest::newRow("vacant") << QStringLiteral("空闲房间") << types << floors << RoomFilter{room_state::Vacant, {}, {}};
        QTest::newRow("state trimmed") << QStringLiteral(" 维修房间 ") << types << floors
                                       << RoomFilter{room_state::OutOfOrder, {}, {}};
        QTest::newRow("held, not listed but known") << QStringLiteral("预留房间") << types << floors
                                                    << RoomFilter{room_state::Held, {}, {}};
        // The list's entry for vacant rooms is 空闲房间, while 空闲 is the word shown on an item. Only
        // the entry is looked up, so the shorter word sets no condition.
        QTest::newRow("a state word is no entry") << QStringLiteral("空闲") << types << floors << RoomFilter{};
        QTest::newRow("type") << all << QStringLiteral("单人间") << floors << RoomFilter{{}, QStringLiteral("单人间"), {}};
        // Only the outer blanks go. The inner blank and the apostrophe must reach the filter
        // unchanged, or the type would no longer match its stored name.
        QTest::newRow("type trimmed, quote kept") << all << QStringLiteral(" King's 套房 ") << floors
                                                  << RoomFilter{{}, QStringLiteral("King's 套房"), {}};
        QTest::newRow("all floors trimmed") << all << types << QStringLiteral(" 所有楼层") << RoomFilter{};
        QTest::newRow("all three") << QStringLiteral("自用房间") << QStringLiteral("标准间") << QStringLiteral("二楼")
                                   << RoomFilter{room_state::HouseUse, QStringLiteral("标准间"), QStringLiteral("二楼")};
    }
    void filters()
    {
        QFETCH(QString, state);
        QFETCH(QString, type);
        QFETCH(QString, floor);
        QFETCH(RoomFilter, expected);
        BoardModel model(room_board::chineseTexts(), {});
        // Conditions chosen before are replaced, not added to.
        model.chooseState(QStringLiteral("入住房间"));
        model.chooseType(QStringLiteral("单人间"));
        model.chooseFloor(QStringLiteral("一楼"));
        // In the row "vacant" the state goes from occupied to vacant, while the type and the floor
        // chosen above must drop out again. A model that only added conditions would still hold
        // 单人间 and 一楼.
        model.chooseState(state);
        model.chooseType(type);
        model.chooseFloor(floor);
        QCOMPARE(model.filter(), expected);
        // Clearing starts from whatever the row has set, so in the last row all three conditions
        // have to go at once.
        model.clearFilters();
        QCOMPARE(model.filter(), RoomFilter{});
    }

    // An item's texts and picture by state, reservation, hourly stay and the board's variants.
    void items_data()
    {
        // The rows read as a table of precedence for the picture. With variants on, a reservation
        // turns 1 into 8, 2 into 9 and 3 into 12; an hourly stay comes before the reservation and
        // gives 11. With variants off, only the state decides.
        QTest::addColumn<RoomEntry>("room");
        QTest::addColumn<bool>("variants");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("price");
        QTest::addColumn<int>("picture");
        using namespace room_state;
        // Narrow literals in these rows are stored as QString, decoded as UTF-8, so they fit the
        // QString columns although they lack QStringLiteral.
        const Money price = Money::fromCents(18056);
        QTest::newRow("vacant") << entry(Vacant) << true << "空闲" << "￥180.56" << 1;
        QTest::newRow("vacant reserved") << entry(Vacant, price, true) << true << "空闲" << "￥180.56" << 8;
        QTest::newRow("vacant reserved, no variants") << entry(Vacant, price, true) << false << "空闲" << "￥180.56" << 1;
        QTest::newRow("occupied") << entry(Occupied) << true << "入住" << "￥180.56" << 2;
        QTest::newRow("occupied reserved") << entry(Occupied, price, true) << true << "入住" << "￥180.56" << 9;
        QTest::newRow("hourly before reserved") << entry(Occupied, price, true, true) << true << "入住" << "￥180.56" << 11;
        QTest::newRow("hourly, no variants") << entry(Occupied, price, false, true) << false << "入住" << "￥180.56" << 2;
        QTest::newRow("to be cleaned") << entry(ToClean) << true << "打扫" << "￥180.56" << 3;
        QTest::newRow("to be cleaned, reserved") << entry(ToClean, price, true) << true << "打扫" << "￥180.56" << 12;
        QTest::newRow("held, reservation ignored") << entry(Held, price, true) << true << "预留" << "￥180.56" << 4;
        QTest::newRow("out of order") << entry(OutOfOrder) << true << "维修" << "￥180.56" << 5;
        QTest::newRow("partly, reservation ignored") << entry(PartlyOccupied, price, true) << true << "未满" << "￥180.56" << 6;
        QTest::newRow("house use") << entry(HouseUse) << true << "自用" << "￥180.56" << 7;
        // A missing price leaves the bare currency sign. It is not shown as an amount of zero,
        // which would look like a free room.
        QTest::newRow("type without a price") << entry(Vacant, std::nullopt) << true << "空闲" << "￥" << 1;
        QTest::newRow("whole yuan") << entry(Vacant, Money::fromYuan(880)) << true << "空闲" << "￥880.00" << 1;
        // The states run 0 to 5 and then 7, so 6 is a number no state has. The room is still
        // listed with its price, but with an empty word and picture 0.
        QTest::newRow("state unknown") << entry(6) << true << "" << "￥180.56" << 0;
    }
    void items()
    {
        QFETCH(RoomEntry, room);
        QFETCH(bool, variants);
        QFETCH(QString, word);
        QFETCH(QString, price);
        QFETCH(int, picture);
        room_board::BoardOptions options;
        options.pictureVariants = variants;
        BoardModel model(room_board::chineseTexts(), options);
        // A second room with its own price shows that texts belong to their own item and that the
        // order of the list is kept.
        RoomEntry other = entry(room_state::Vacant, Money::fromYuan(120));
        other.name = QStringLiteral("102");
        model.showRooms({room, other});
        QCOMPARE(model.items().size(), 2);
        // The texts follow the columns: name, type, floor, state word, price, beds. The room holds
        // only "2" for its beds; the suffix 张 comes from the table of words.
        QCOMPARE(model.items().at(0).texts, (QStringList{QStringLiteral("101"), QStringLiteral("标准间"),
                                                         QStringLiteral("一楼"), word, price, QStringLiteral("2张")}));
        QCOMPARE(model.items().at(0).picture, picture);
        QCOMPARE(model.items().at(1).texts.at(4), QStringLiteral("￥120.00"));
        // Shown again, the list is replaced.
        model.showRooms({other});
        QCOMPARE(model.items().size(), 1);
    }

    // A list shown over another shows what a board showing it first would: a room changed in
    // any member, also where a text moves from one column to the next, gets its item anew;
    // rooms added or gone change the list.
    void listShownOverAnother_data()
    {
        QTest::addColumn<QList<RoomEntry>>("before");
        QTest::addColumn<QList<RoomEntry>>("after");
        // Builds rooms 101, 102 and 103 and applies the change to the middle one only, so that it
        // has an unchanged neighbour on both sides. An empty std::function tests as false, so
        // three() gives the untouched list.
        const auto three = [](const std::function<void(RoomEntry &)> &change = {}) {
            QList<RoomEntry> rooms{entry(room_state::Vacant), entry(room_state::Occupied), entry(room_state::ToClean)};
            rooms[1].name = QStringLiteral("102");
            rooms[2].name = QStringLiteral("103");
            if (change)
                change(rooms[1]);
            return rooms;
        };
        const auto noPrice = [](RoomEntry &r) { r.price.reset(); };
        QTest::newRow("the same") << three() << three();
        QTest::newRow("name") << three() << three([](RoomEntry &r) { r.name = QStringLiteral("1020"); });
        QTest::newRow("type") << three() << three([](RoomEntry &r) { r.type = QStringLiteral("套间"); });
        QTest::newRow("floor") << three() << three([](RoomEntry &r) { r.floor = QStringLiteral("二楼"); });
        QTest::newRow("beds") << three() << three([](RoomEntry &r) { r.beds = QStringLiteral("3"); });
        QTest::newRow("state") << three() << three([](RoomEntry &r) { r.state = room_state::HouseUse; });
        // One cent more, 18057 for 18056, is already a change, since the item shows 180.57.
        QTest::newRow("price") << three() << three([](RoomEntry &r) { r.price = Money::fromCents(18057); });
        QTest::newRow("price gone") << three() << three(noPrice);
        // An empty optional and a Money of nothing are different values. A comparison that treated
        // a missing price as zero would keep the old item.
        QTest::newRow("a price of nothing where none was") << three(noPrice) << three([](RoomEntry &r) { r.price = Money(); });
        QTest::newRow("reserved") << three() << three([](RoomEntry &r) { r.reserved = true; });
        QTest::newRow("hourly") << three() << three([](RoomEntry &r) { r.hourly = true; });
        // Joined together, 标准 and 间一楼 read the same as 标准间 and 一楼. A comparison of the joined
        // texts would see no change, so the members have to be compared one by one.
        QTest::newRow("text moved to the next column") << three() << three([](RoomEntry &r) {
            r.type = QStringLiteral("标准");
            r.floor = QStringLiteral("间一楼");
        });
        QTest::newRow("text moved to the column before") << three() << three([](RoomEntry &r) {
            r.floor = QStringLiteral("一楼2");
            r.beds.clear();
        });
        QTest::newRow("last room gone") << three() << three().mid(0, 2);
        // The added room is called 101 like the first one and differs from it in state. The list
        // must therefore grow by position and not merge rooms by name.
        QTest::newRow("a room more") << three() << three() + QList<RoomEntry>{entry(room_state::Held)};
        QTest::newRow("none left") << three() << QList<RoomEntry>();
        QTest::newRow("none before") << QList<RoomEntry>() << three();
    }
    void listShownOverAnother()
    {
        QFETCH(QList<RoomEntry>, before);
        QFETCH(QList<RoomEntry>, after);
        // This model gets the second list while still empty and so serves as the measure. The
        // other one reaches the same list by way of the first, and whatever it keeps or rebuilds
        // on the way, its items must come out equal.
        BoardModel shownFirst(room_board::chineseTexts(), {});
        shownFirst.showRooms(after);
        BoardModel shownOver(room_board::chineseTexts(), {});
        shownOver.showRooms(before);
        shownOver.showRooms(after);
        QCOMPARE(shownOver.items(), shownFirst.items());
        // And back again.
        shownFirst.showRooms(before);
        shownOver.showRooms(before);
        // Now both models have shown another list before, one of them twice over. What was kept
        // from the longer or the shorter list must not show through in either.
        QCOMPARE(shownOver.items(), shownFirst.items());
    }

    // The count labels: held rooms and unknown states are counted nowhere; partly occupied,
    // out-of-order and house-use rooms are counted but stay out of the rate.
    void counts_data()
    {
        QTest::addColumn<QList<int>>("perState");  // rooms of the states 0, 1, 2, 3, 4, 5, 7
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("empty hotel") << QList<int>{0, 0, 0, 0, 0, 0, 0}
                                     << QStringList{"空闲房:0", "入住房:0", "打扫房:0", "维修房:0", "自用房:0", "未满房:0",
                                                    "入住率:0%"};
        // The rate is occupied over vacant, occupied and to be cleaned: 1 / (2 + 1 + 1) = 25%. The
        // held room, the fourth value, appears under no label.
        QTest::newRow("one of each") << QList<int>{2, 1, 1, 1, 1, 1, 1}
                                     << QStringList{"空闲房:2", "入住房:1", "打扫房:1", "维修房:1", "自用房:1", "未满房:1",
                                                    "入住率:25%"};
        QTest::newRow("partly and house use outside the rate") << QList<int>{1, 1, 0, 0, 9, 9, 9}
                                                               << QStringList{"空闲房:1", "入住房:1", "打扫房:0", "维修房:9",
                                                                              "自用房:9", "未满房:9", "入住率:50%"};
        // The 3 held rooms neither show up under a label nor lower the rate: 40 / (0 + 40 + 0) =
        // 100%.
        QTest::newRow("all occupied") << QList<int>{0, 40, 0, 3, 0, 0, 0}
                                      << QStringList{"空闲房:0", "入住房:40", "打扫房:0", "维修房:0", "自用房:0", "未满房:0",
                                                     "入住率:100%"};
    }
    void counts()
    {
        QFETCH(QList<int>, perState);
        QFETCH(QStringList, texts);
        BoardModel model(room_board::chineseTexts(), {});
        // Before the first counts arrive there are no labels at all, which is different from
        // labels reading 0.
        QVERIFY(model.countTexts().isEmpty());
        room_board::StateCounts counts;
        // The value at position i belongs to the state kAll[i], not to the state number i: the
        // seventh value is for state 7. A row needs one value for each state in kAll, as QList::at
        // requires a valid index.
        for (std::size_t i = 0; i < room_state::kAll.size(); ++i)
            counts.rooms.insert(room_state::kAll[i], perState.at(qsizetype(i)));
        model.showCounts(counts);
        QCOMPARE(model.countTexts(), texts);
    }

    void occupancyRate_data()
    {
        QTest::addColumn<int>("vacant");
        QTest::addColumn<int>("occupied");
        QTest::addColumn<int>("toClean");
        QTest::addColumn<int>("rate");
        // With no room in any of the three states the sum is 0. The rate is then 0 and must not
        // come from a division by zero.
        QTest::newRow("none") << 0 << 0 << 0 << 0;
        QTest::newRow("10/6/4") << 10 << 6 << 4 << 30;
        QTest::newRow("1/1/1") << 1 << 1 << 1 << 33;
        // 1 of 8 is 12.5%, which goes up to 13. Cutting off the fraction would give 12 here, and
        // 66 instead of 67 in the row "2 of 3".
        QTest::newRow("7/1") << 7 << 1 << 0 << 13;
        QTest::newRow("2 of 3") << 1 << 2 << 0 << 67;
        QTest::newRow("3 of 4") << 1 << 3 << 0 << 75;
        QTest::newRow("half a percent up") << 199 << 1 << 0 << 1;  // 0.005 -> 0.01
        QTest::newRow("all occupied") << 0 << 5 << 0 << 100;
    }
    void occupancyRate()
    {
        QFETCH(int, vacant);
        QFETCH(int, occupied);
        QFETCH(int, toClean);
        QFETCH(int, rate);
        QCOMPARE(room_board::occupancyRate(vacant, occupied, toClean), rate);
    }

    // The poll's decision against the mark remembered at the last refresh.
    void poll_data()
    {
        QTest::addColumn<std::optional<PollMark>>("remembered");
        QTest::addColumn<std::optional<PollMark>>("now");
        QTest::addColumn<bool>("due");
        const std::optional<PollMark> none;
        QTest::newRow("nothing changed") << std::optional(mark(5, 3)) << std::optional(mark(5, 3)) << false;
        QTest::newRow("a check-in") << std::optional(mark(5, 3)) << std::optional(mark(1, 4)) << true;
        // The first time goes back from 11:55 to 10:30 and the stays remain 3. A refresh is due
        // when the mark differs in any way, so asking only for a later time would miss this.
        QTest::newRow("a check-in stamped in the past") << std::optional(mark(5, 3)) << std::optional(mark(90, 3)) << true;
        QTest::newRow("same second, one more stay") << std::optional(mark(5, 3)) << std::optional(mark(5, 4)) << true;
        QTest::newRow("a stay ended") << std::optional(mark(5, 3)) << std::optional(mark(5, 2)) << true;
        QTest::newRow("same second, one more check-out") << std::optional(mark(5, 3, 1)) << std::optional(mark(5, 3, 2)) << true;
        // A failed read says nothing about the rooms, so it must not count as a change. The
        // remembered mark stays and a later poll can be compared with it.
        QTest::newRow("the read failed") << std::optional(mark(5, 3)) << none << false;
        QTest::newRow("never read, now read") << none << std::optional(mark(5, 3)) << true;
        QTest::newRow("never read, read fails") << none << none << false;
    }
    void poll()
    {
        QFETCH(std::optional<PollMark>, remembered);
        QFETCH(std::optional<PollMark>, now);
        QFETCH(bool, due);
        BoardModel model(room_board::chineseTexts(), {});
        model.rememberMark(remembered);
        // A refresh whose mark could not be read keeps the mark taken before.
        model.rememberMark(std::nullopt);
        // In the rows that start without a mark both calls pass an empty one, so the model still
        // has none. In the others the earlier mark must survive the empty one, or the next
        // successful poll would ask for a needless refresh.
        QCOMPARE(model.rememberedMark(), remembered);
        QCOMPARE(model.refreshDue(now), due);
    }

    void detailViewByState_data()
    {
        QTest::addColumn<std::optional<int>>("state");
        QTest::addColumn<DetailView>("view");
        QTest::newRow("occupied") << std::optional<int>(room_state::Occupied) << DetailView::Guests;
        QTest::newRow("partly occupied") << std::optional<int>(room_state::PartlyOccupied) << DetailView::Guests;
        QTest::newRow("held") << std::optional<int>(room_state::Held) << DetailView::Held;
        QTest::newRow("vacant") << std::optional<int>(room_state::Vacant) << DetailView::Room;
        QTest::newRow("to be cleaned") << std::optional<int>(room_state::ToClean) << DetailView::Room;
        QTest::newRow("house use") << std::optional<int>(room_state::HouseUse) << DetailView::Room;
        // The room's view is the fallback: an unknown number and a missing state both end there,
        // so the pane does not need a known state to show something.
        QTest::newRow("unknown state") << std::optional<int>(6) << DetailView::Room;
        QTest::newRow("no state") << std::optional<int>() << DetailView::Room;
    }
    void detailViewByState()
    {
        QFETCH(std::optional<int>, state);
        QFETCH(DetailView, view);
        BoardModel model(room_board::chineseTexts(), {});
        // The view is returned and also remembered, and both must agree, since a later edit is
        // judged by the remembered view.
        QCOMPARE(model.showDetail(state), view);
        QCOMPARE(model.detailShown(), view);
        // With the pane switched off the answer is None for whatever state the row gives.
        room_board::BoardOptions noPane;
        noPane.detailPane = false;
        BoardModel withoutPane(room_board::chineseTexts(), noPane);
        QCOMPARE(withoutPane.showDetail(state), DetailView::None);
    }

    // What an edit of the detail pane stores: only in the guests' view, only the
    // confidentiality flag and, where the board allows it, the stay remark.
    void detailEdits_data()
    {
        QTest::addColumn<int>("shownState");  // -1: nothing shown
        QTest::addColumn<bool>("remarkEditable");
        QTest::addColumn<QString>("paneColumn");
        QTest::addColumn<QString>("stored");  // empty: nothing is stored
        // The pane names the remark by table and column, joined with an underscore, while the
        // stored edit carries the column alone. The row that passes the stored name directly must
        // therefore store nothing.
        const QString remark = QStringLiteral("客房客人入住表_入住说明");
        QTest::newRow("confidentiality") << int(room_state::Occupied) << true << "sfbm" << "sfbm";
        QTest::newRow("remark") << int(room_state::PartlyOccupied) << true << remark << "入住说明";
        QTest::newRow("remark where the board forbids it") << int(room_state::Occupied) << false << remark << "";
        QTest::newRow("confidentiality where remarks are forbidden") << int(room_state::Occupied) << false << "sfbm" << "sfbm";
        QTest::newRow("another column") << int(room_state::Occupied) << true << "客人信息表_姓名" << "";
        QTest::newRow("the stored name of the remark") << int(room_state::Occupied) << true << "入住说明" << "";
        QTest::newRow("held room's view") << int(room_state::Held) << true << "sfbm" << "";
        QTest::newRow("room's view") << int(room_state::Vacant) << true << "sfbm" << "";
        QTest::newRow("nothing shown") << -1 << true << "sfbm" << "";
    }
    void detailEdits()
    {
        QFETCH(int, shownState);
        QFETCH(bool, remarkEditable);
        QFETCH(QString, paneColumn);
        QFETCH(QString, stored);
        room_board::BoardOptions options;
        options.remarkEditable = remarkEditable;
        BoardModel model(room_board::chineseTexts(), options);
        // The guests' view is shown first, so each row starts from a pane that accepts edits. A
        // fresh model has shown no room yet, and "nothing shown" would then not prove that
        // clearDetail takes the view away.
        model.showDetail(room_state::Occupied);
        if (shownState >= 0)
            model.showDetail(shownState);
        else
            model.clearDetail();
        const auto edit = model.detailEdit(paneColumn, QStringLiteral("26-05-10001"), QStringLiteral("102"),
                                           QStringLiteral("保密"));
        // An empty result is the answer for an edit that must not be stored. The test ends here,
        // because the comparison below reads the value inside.
        if (stored.isEmpty()) {
            QVERIFY(!edit);
            return;
        }
        QVERIFY(edit);
        QCOMPARE(*edit, (room_board::StayEdit{QStringLiteral("26-05-10001"), QStringLiteral("102"), stored,
                                              QStringLiteral("保密")}));
    }

    // The pop-up's entries by the state read at the right click, before the windows are
    // considered: the first two are the registrations.
    void menuEntriesByState_data()
    {
        // The twelve positions are the menu's entries in order. Vacant and partly occupied rooms
        // open only the two registrations, occupied ones the other ten, and house use all twelve.
        QTest::addColumn<int>("state");  // -1: the room is gone or its state unknown
        QTest::addColumn<QString>("enabled");
        QTest::newRow("vacant") << int(room_state::Vacant) << "110000000000";
        QTest::newRow("partly occupied") << int(room_state::PartlyOccupied) << "110000000000";
        QTest::newRow("occupied") << int(room_state::Occupied) << "001111111111";
        QTest::newRow("to be cleaned") << int(room_state::ToClean) << "000000000000";
        QTest::newRow("held") << int(room_state::Held) << "000000000000";
        QTest::newRow("out of order") << int(room_state::OutOfOrder) << "000000000000";
        QTest::newRow("house use") << int(room_state::HouseUse) << "111111111111";
        QTest::newRow("none") << -1 << "111111111111";
    }
    void menuEntriesByState()
    {
        QFETCH(int, state);
        QFETCH(QString, enabled);
        // A negative number stands for no state. It must become an empty optional and not be cast
        // to a State, as the two lead to different menus: without a state all the entries are
        // enabled.
        const auto given = state < 0 ? std::nullopt : std::optional(room_state::State(state));
        const auto flagsNow = m_popupmain::enabledForState(given);
        QCOMPARE(QList<bool>(flagsNow.begin(), flagsNow.end()), flags(enabled));
    }

    // Another language's board is the same model with another table: its words select, label
    // and count; the Chinese words mean nothing there.
    void anotherTable()
    {
        BoardModel model(englishTexts(), {});
        model.chooseState(QStringLiteral("Dirty Rooms"));
        model.chooseType(QStringLiteral("All Types"));
        model.chooseFloor(QStringLiteral("Ground"));
        QCOMPARE(model.filter(), (RoomFilter{room_state::ToClean, {}, QStringLiteral("Ground")}));
        // The two lists treat a foreign word differently. An unknown state lifts the condition, as
        // it has no code to search for, but an unknown type is taken as the name of a type, so
        // 所有规格 becomes a condition here.
        model.chooseState(QStringLiteral("打扫房间"));
        model.chooseType(QStringLiteral("所有规格"));
        QCOMPARE(model.filter(), (RoomFilter{{}, QStringLiteral("所有规格"), QStringLiteral("Ground")}));

        // The name, type and floor are the hotel's own data and stay as they are. Only the state
        // word, the currency sign and the beds suffix come from the table.
        model.showRooms({entry(room_state::ToClean)});
        QCOMPARE(model.items().at(0).texts,
                 (QStringList{"101", "标准间", "一楼", "Dirty", "$180.56", "2 beds"}));
        room_board::StateCounts counts;
        // States left out of the counts read as 0. The rate is 1 / (3 + 1) = 25%.
        counts.rooms = {{room_state::Vacant, 3}, {room_state::Occupied, 1}};
        model.showCounts(counts);
        QCOMPARE(model.countTexts(), (QStringList{"V:3", "O:1", "D:0", "F:0", "H:0", "P:0", "Rate:25%"}));
    }
};

// The class with Q_OBJECT is declared in this source file and not in a header, so the file moc
// generates from it has to be included after the class.
QTEST_MAIN(RoomBoardModelTest)
#include "tst_room_board_model.moc"
