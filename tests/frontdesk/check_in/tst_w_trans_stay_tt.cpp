#include "check_in_window_fixture.h"

#include "frontdesk/check_in/auto_rooms_data.h"
#include "frontdesk/check_in/check_in_data.h"
#include "hotel/room_prices.h"
#include "platform/text.h"

#include <QDir>
#include <QTest>

using namespace check_in_window;

Q_DECLARE_METATYPE(QList<Money>)

// The group check-in "团体入住": the check-in window's edition that books every room to the
// group's main guest. What differs from the single check-in: its texts and the automatic room
// choice, re-pricing and 手工添加 starting the room's entry afresh, the reservation check counting
// the day of departure, the question before 完成, sfbm left empty, and the members' police files
// (the completion's money is tested with the action, in tst_check_in).
namespace {

const QString kGroupRoom = QStringLiteral("401");  // four beds

QPointer<w_trans_stay> openGroup(Fixture &f, const QString &guest = kGuest, const QString &name = kGuestName)
{
    return f.openWindow(names::w_trans_stay_tt, {}, guest, name);
}

// Registers `count` members under the main guest, numbered 01.. but inserted last first, so
// that the order they were inserted in is not the order of their numbers.
bool registerMembers(Fixture &f, int count)
{
    for (int n = count; n >= 1; --n) {
        const QString number = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        if (!f.write(QStringLiteral("INSERT INTO u_krxxtt (krbh, bh, xm, xb, zjlx, zjhm, gb) VALUES (?, ?, ?, '男', '身份证', ?, '中国')"),
                     {kGuest, number, QStringLiteral("成员") + number, QStringLiteral("11010119900307%1").arg(number, 4, QLatin1Char('0'))}))
            return false;
    }
    return true;
}

QStringList fileLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return text::fromGbk(file.readAll()).split(QStringLiteral("\r\n"));
}

} // namespace

class GroupCheckInWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        registerAllWindows();
        const QString voucher = QString::fromLatin1(names::w_list_dwprint);
        windows::registerResponseWindow(voucher, [voucher] { return new ResponseWindow(voucher); });
        const QString board = QString::fromLatin1(names::w_search_room_info);
        windows::registerWindow(board, [board] { return new CountingBoard(board); });
    }

    // The group's texts; the extra bed, the confidentiality box and the note's label are not
    // offered. Without a main guest nothing can be added, chosen or completed; 选择客人 asks the
    // guest finder to hand back to this window (stayor 8).
    void opensForTheMainGuest()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QPointer<w_trans_stay> w = openGroup(f);
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("团体入住"));
        QCOMPARE(check_in_window::text(*w, "st_22"), kGuest);
        QCOMPARE(child<QPushButton>(*w, QStringLiteral("cb_1"))->text(), QStringLiteral("手工添加"));
        QCOMPARE(child<QPushButton>(*w, QStringLiteral("cb_12"))->text(), QStringLiteral("自动选房"));
        QVERIFY(enabled(*w, "cb_12"));
        for (const char *absent : {"cbx_2", "sle_jcf", "cbx_bm", "st_31"})
            QVERIFY2(!shown(*w, absent), absent);
        QCOMPARE(f.messages.count(), 0);

        int finderSelector = -1;
        f.responses.on(QString::fromLatin1(names::w_select_user),
                       [&finderSelector](ResponseWindow &) { finderSelector = handover::current().stayor; });
        driver::click(*w, QStringLiteral("cb_7"));
        QCOMPARE(finderSelector, 8);
        w->close();
        driver::settle();

        QPointer<w_trans_stay> empty = openGroup(f, {}, {});
        QVERIFY(empty);
        for (const char *control : {"cb_1", "cb_12", "cb_5", "ddlb_1"})
            QVERIFY2(!enabled(*empty, control), control);
    }

    // A room a board handed over (g_fjh) goes into the basket once the window has opened, as
    // 手工添加 on it would put it; a room that is not free is neither chosen nor added.
    void handedOverRoomGoesIntoTheBasket_data()
    {
        QTest::addColumn<QString>("room");
        QTest::addColumn<QStringList>("basket");
        QTest::newRow("vacant room") << "101" << QStringList{QStringLiteral("101")};
        QTest::newRow("room name with a quote") << "1'04" << QStringList{QStringLiteral("1'04")};
        QTest::newRow("occupied room") << "301" << QStringList{};
    }
    void handedOverRoomGoesIntoTheBasket()
    {
        QFETCH(QString, room);
        QFETCH(QStringList, basket);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QPointer<w_trans_stay> w = f.openWindow(names::w_trans_stay_tt, room);
        QVERIFY(w);
        QCOMPARE(f.messages.texts(), QStringList());
        QCOMPARE(listed(*w, "dw_2"), basket);
        QCOMPARE(f.basketOf(kGuest), basket);
        QVERIFY(!listed(*w, "dw_1").contains(room));
    }

    // 完成 asks first, with the basket's rooms and totals; No writes nothing. Yes books every
    // room to the main guest with its share of the deposit, the shares adding up to the
    // deposit, and the deposit once for all rooms.
    void completionAsksAndShares_data()
    {
        QTest::addColumn<QList<Money>>("prices");  // of 101, 102 and 201
        QTest::addColumn<bool>("byCard");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QList<Money>>("shares");
        QTest::newRow("200, 300 and 500, cash") << QList{yuan("200"), yuan("300"), yuan("500")} << false << 1
                                                << QList{yuan("200"), yuan("300"), yuan("500")};
        QTest::newRow("200, 300 and 500, bank card") << QList{yuan("200"), yuan("300"), yuan("500")} << true << 1
                                                     << QList{yuan("200"), yuan("300"), yuan("500")};
        QTest::newRow("300.80 and 200 keep their cents") << QList{yuan("300.80"), yuan("200")} << false << 1
                                                         << QList{yuan("600.64"), yuan("399.36")};
        QTest::newRow("not confirmed") << QList{yuan("200"), yuan("300"), yuan("500")} << false << 2 << QList<Money>();
    }
    void completionAsksAndShares()
    {
        QFETCH(QList<Money>, prices);
        QFETCH(bool, byCard);
        QFETCH(int, answer);
        QFETCH(QList<Money>, shares);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        const QStringList rooms = QStringList{QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("201")}.mid(
            0, prices.size());
        for (qsizetype i = 0; i < prices.size(); ++i)
            QVERIFY(f.inBasketOf(kGuest, rooms[i], prices[i]));
        const Money shiftBefore =
            Money::fromVariant(f.database.scalar(QStringLiteral("SELECT qyf FROM u_zbyb WHERE zdh = ?"), {kDesk}));
        QPointer<w_trans_stay> w = openGroup(f);
        QVERIFY(w);
        QCOMPARE(listed(*w, "dw_2"), rooms);
        retype(*w, "em_3", QStringLiteral("1000"));
        const QString deposit = check_in_window::text(*w, "em_3").trimmed();
        child<QCheckBox>(*w, QStringLiteral("cbx_1"))->setChecked(byCard);
        f.messages.answer(answer).answer(2);  // the question, then no voucher

        driver::click(*w, QStringLiteral("cb_5"));
        driver::settle();

        const msg::Box question = f.messages.boxes().value(0);
        QCOMPARE(question.title, check_in_form::kConfirmTitle);
        Money total;
        for (Money price : prices)
            total += price;
        QCOMPARE(question.text, QStringLiteral("请确认以下数据是否正确：\n客户编号：%1 姓名：%2.此次订房%3套.\n预价合计：￥%4元,"
                                               "收取押金共计：￥%5元.\n退房时根据实住天数计算应实收费用！")
                                    .arg(kGuest, kGuestName, QString::number(prices.size()), total.toShortText(), deposit));
        if (shares.isEmpty()) {
            QVERIFY(w);
            QCOMPARE(f.messages.count(), 1);
            QCOMPARE(f.count(QStringLiteral("客房客人入住表")), 0);
            QCOMPARE(f.basketOf(kGuest), rooms);
            return;
        }
        QVERIFY(!w);
        QCOMPARE(f.messages.boxes().value(1).title, QStringLiteral("操作成功"));
        const QList<Row> stays = f.t().select(QStringLiteral("SELECT 房间名称, 客人编号, 预定价格, 预付款, sfbm FROM 客房客人入住表 ORDER BY 房间名称"));
        f.t().rollback();
        QCOMPARE(stays.size(), prices.size());
        for (qsizetype i = 0; i < stays.size(); ++i) {
            QCOMPARE(stays[i].text(QStringLiteral("房间名称")), rooms[i]);
            QCOMPARE(stays[i].text(QStringLiteral("客人编号")), kGuest);
            QCOMPARE(stays[i].money(QStringLiteral("预定价格")), prices[i]);
            QCOMPARE(stays[i].money(QStringLiteral("预付款")), shares[i]);
            QVERIFY(stays[i].isNull(QStringLiteral("sfbm")));
        }
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT fjh FROM jd_yjb WHERE krbh = ? AND sm = '入住押金'"), {kGuest}).toString(),
                 rooms.join(u';'));
        QCOMPARE(f.count(QStringLiteral("jd_yhjz WHERE flag = '押金'")), byCard ? 1 : 0);
        QCOMPARE(f.count(QStringLiteral("期内发生明细表")), byCard ? 0 : 1);
        QCOMPARE(Money::fromVariant(f.database.scalar(QStringLiteral("SELECT qyf FROM u_zbyb WHERE zdh = ?"), {kDesk})),
                 byCard ? shiftBefore : shiftBefore + Money::fromYuan(1000));
        QCOMPARE(f.basketOf(kGuest), QStringList());
    }

    // A room with four beds, two of them let: a basket row of two beds fills it, one leaves it
    // partly let, three are refused. A refused room (also one the main guest stayed in before)
    // undoes the whole completion and empties the group's basket.
    void refusedRoomEmptiesTheBasket_data()
    {
        QTest::addColumn<int>("beds");
        QTest::addColumn<bool>("stayedBefore");
        QTest::addColumn<int>("state");  // of 401 afterwards; 0: refused
        QTest::addColumn<QString>("title");
        QTest::newRow("the last two beds") << 2 << false << int(room_state::Occupied) << "";
        QTest::newRow("one of two free beds") << 1 << false << int(room_state::PartlyOccupied) << "";
        QTest::newRow("three of two free beds") << 3 << false << 0 << stays::kBedsTitle;
        QTest::newRow("stayed there before") << 1 << true << 0 << stays::kSameRoomTitle;
    }
    void refusedRoomEmptiesTheBasket()
    {
        QFETCH(int, beds);
        QFETCH(bool, stayedBefore);
        QFETCH(int, state);
        QFETCH(QString, title);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.hotel->room(kGroupRoom, {.type = kStandard, .state = room_state::PartlyOccupied, .beds = 4})
            .stay(kOtherName, kGroupRoom, {.beds = 2});
        if (stayedBefore)
            f.hotel->pastStay(kGuestName, kGroupRoom, {.checkOut = kNow.addDays(-3)});
        QVERIFY(f.inBasketOf(kGuest, QStringLiteral("101"), yuan("200")));
        basket::Entry entry;
        entry.room = kGroupRoom;
        entry.type = kStandard;
        entry.price = yuan("100");
        entry.beds = beds;
        entry.guest = kGuest;
        QVERIFY(basket::addRoom(entry));
        QPointer<w_trans_stay> w = openGroup(f);
        QVERIFY(w);
        f.messages.answer(1).answer(2);

        driver::click(*w, QStringLiteral("cb_5"));
        driver::settle();

        if (state != 0) {
            QVERIFY(!w);
            QCOMPARE(f.database.scalar(QStringLiteral("SELECT 当前状态 FROM 客房信息表 WHERE 房间名称 = ?"), {kGroupRoom}).toInt(),
                     state);
            return;
        }
        QVERIFY(w);
        QCOMPARE(f.messages.last().title, title);
        QCOMPARE(f.count(QStringLiteral("客房客人入住表 WHERE 客人编号 = '26-05-10001'")), 0);
        QCOMPARE(f.basketOf(kGuest), QStringList());
        QCOMPARE(listed(*w, "dw_2"), QStringList());
        QCOMPARE(amount(*w, "em_3"), Money());
    }

    // Choosing a room prices it afresh for one day without a discount, and 手工添加 chooses the
    // room type again, which starts the entry afresh too.
    void entryStartsAfreshForEachRoom()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QPointer<w_trans_stay> w = openGroup(f);
        QVERIFY(w);
        auto *discount = child<QComboBox>(*w, QStringLiteral("ddlb_2"));
        retype(*w, "em_1", QStringLiteral("3"));
        driver::choose(discount, QStringLiteral("95%"));

        clickRoom(*w, QStringLiteral("101"));

        QCOMPARE(check_in_window::text(*w, "em_1"), QStringLiteral("1"));
        QCOMPARE(discount->currentText(), QStringLiteral("不打折"));
        QCOMPARE(amount(*w, "em_2"), yuan("100"));

        retype(*w, "em_1", QStringLiteral("2"));
        driver::choose(discount, QStringLiteral("95%"));
        driver::click(*w, QStringLiteral("cb_1"));

        QCOMPARE(f.basketOf(kGuest), QStringList{QStringLiteral("101")});
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT 预住天数 FROM 入住临时表 WHERE 房间名称 = '101'")).toInt(), 2);
        QCOMPARE(check_in_window::text(*w, "em_1"), QStringLiteral("1"));
        QCOMPARE(discount->currentText(), QStringLiteral("不打折"));
        QCOMPARE(check_in_window::text(*w, "st_30"), QString());
        QVERIFY(!listed(*w, "dw_1").contains(QStringLiteral("101")));
    }

    // 手工添加 checks the reservations from today to the day of departure, today + the days.
    void addCountsTheDayOfDeparture_data()
    {
        QTest::addColumn<int>("reservedIn");  // days from today
        QTest::addColumn<bool>("added");
        QTest::newRow("reserved tomorrow") << 1 << false;
        QTest::newRow("reserved the day after") << 2 << true;
    }
    void addCountsTheDayOfDeparture()
    {
        QFETCH(int, reservedIn);
        QFETCH(bool, added);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        const QDateTime day(kNow.date().addDays(reservedIn), QTime(9, 0));
        QVERIFY(f.write(QStringLiteral("INSERT INTO u_kfydb (fjh, krbh, ksrq, jcrq) VALUES ('101', ?, ?, ?)"),
                        {kOther, day, day.addSecs(3600)}));
        QPointer<w_trans_stay> w = openGroup(f);
        QVERIFY(w);
        clickRoom(*w, QStringLiteral("101"));
        f.messages.clear();

        driver::click(*w, QStringLiteral("cb_1"));

        QCOMPARE(f.messages.texts(), added ? QStringList() : QStringList{booking_overlap::kReserved});
        QCOMPARE(f.basketOf(kGuest), added ? QStringList{QStringLiteral("101")} : QStringList());
    }

    // A main guest whose stay type prices no room: choosing a room type says so and keeps the
    // group's basket.
    void unpricedStayTypeKeepsTheBasket()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.guestIs(QStringLiteral("旅行社团")));
        QVERIFY(f.inBasketOf(kGuest, QStringLiteral("101"), yuan("200")));
        QPointer<w_trans_stay> w = openGroup(f);
        QVERIFY(w);
        auto *types = child<QComboBox>(*w, QStringLiteral("ddlb_1"));
        types->setCurrentIndex(types->findText(kStandard));
        Q_EMIT types->activated(types->currentIndex());
        driver::settle();

        QCOMPARE(f.messages.last().text, room_prices::unpricedStayTypeText(QStringLiteral("旅行社团")));
        QCOMPARE(check_in_window::text(*w, "st_21"), QStringLiteral("0"));
        QCOMPARE(f.basketOf(kGuest), QStringList({QStringLiteral("101")}));
    }

    // 自动选房 hands the dialog the window's fields; once its choice has run, the window shows
    // the basket as stored, its total as the deposit, and empties the note.
    void automaticChoiceRefreshesTheBasket()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QPointer<w_trans_stay> w = openGroup(f);
        QVERIFY(w);
        retype(*w, "em_1", QStringLiteral("2"));
        child<QPlainTextEdit>(*w, QStringLiteral("mle_2"))->setPlainText(QStringLiteral("团队早餐"));
        auto_rooms::Request handed;
        f.responses.on(QString::fromLatin1(names::w_zdxf), [&](ResponseWindow &dialog) {
            handed = message().powerObjectParm.value<auto_rooms::Request>();
            QVERIFY(f.inBasketOf(kGuest, QStringLiteral("101"), yuan("200")));
            QVERIFY(f.inBasketOf(kGuest, QStringLiteral("102"), yuan("200")));
            dialog.closeWithReturn(true);
        });

        driver::click(*w, QStringLiteral("cb_12"));
        driver::settle();

        QCOMPARE(handed.guest, kGuest);
        QCOMPARE(handed.stayType, QStringLiteral("散客"));
        QCOMPARE(handed.days, QStringLiteral("2"));
        QCOMPARE(handed.note, QStringLiteral("团队早餐"));
        QCOMPARE(listed(*w, "dw_2"), QStringList({QStringLiteral("101"), QStringLiteral("102")}));
        QCOMPARE(amount(*w, "em_3"), yuan("400"));
        QCOMPARE(check_in_window::text(*w, "mle_2"), QString());
        QVERIFY(!listed(*w, "dw_1").contains(QStringLiteral("101")));
    }

    // With the police switch on, a group in one room gets one file for the main guest and one per
    // member, numbered 01..10 in the order the database returns the members, each member
    // recorded in the room.
    void membersPoliceFiles()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        tavrinel().g_gajk = 1;
        QVERIFY(registerMembers(f, 10));
        QVERIFY(f.inBasketOf(kGuest, QStringLiteral("101"), yuan("200")));
        QPointer<w_trans_stay> w = openGroup(f);
        QVERIFY(w);
        f.messages.answer(1).answer(2);

        driver::click(*w, QStringLiteral("cb_5"));
        driver::settle();

        QVERIFY(!w);
        QVERIFY(!f.responses.opened().contains(QString::fromLatin1(names::w_xzxfjh)));
        const QDir folder(police_reports::folder());
        QVERIFY(folder.exists(police_reports::fileName(kGuest, police_reports::Record::CheckIn)));
        const QStringList members =
            f.database.sqlca().selectTexts(QStringLiteral("SELECT xm FROM u_krxxtt WHERE krbh = ?"), {kGuest}).value_or(QStringList());
        QCOMPARE(members.size(), 10);
        for (int n = 1; n <= 10; ++n) {
            const QString number = police_reports::companionNumber(kGuest, n);
            const QStringList lines = fileLines(folder.filePath(police_reports::fileName(number, police_reports::Record::CheckIn)));
            QVERIFY2(lines.size() > 12, qPrintable(number));
            QCOMPARE(lines[1], number);
            QCOMPARE(lines[2], members.at(n - 1));
            QCOMPARE(lines[11], QStringLiteral("101"));
        }
        QCOMPARE(f.count(QStringLiteral("u_krxxtt WHERE fjh = '101'")), 10);
    }
};

QTEST_MAIN(GroupCheckInWindowTest)
#include "tst_w_trans_stay_tt.moc"
