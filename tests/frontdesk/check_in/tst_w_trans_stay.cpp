#include "check_in_window_fixture.h"
#include "platform/units.h"
#include "text_grown_place.h"

#include <QHeaderView>
#include <QTableView>
#include <QTest>
#include <algorithm>

using namespace check_in_window;

Q_DECLARE_METATYPE(Language)

// The check-in window in both editions: what it shows for the guest and the room handed over,
// how its fields price a room, what 添加 refuses, and what it does around a completed check-in
// (the money of the completion itself is tested with the action, in tst_check_in).
class CheckInWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        registerAllWindows();
        for (const char *voucher : {names::w_list_dwprint, names::w_list_dwprint_e}) {
            const QString name = QString::fromLatin1(voucher);
            windows::registerResponseWindow(name, [name] { return new ResponseWindow(name); });
        }
        for (const char *board : {names::w_search_room_info, names::w_search_room_info_e}) {
            const QString name = QString::fromLatin1(board);
            windows::registerWindow(name, [name] { return new CountingBoard(name); });
        }
    }

    // What 添加 makes of the fields: a room and a standard price are required; days below 1
    // count as 1, the discount item gives its percent, and the note field's hint and opening
    // texts are no note. Once the room has passed its checks a row of no bed, or of a price
    // below 0, is refused before it is written.
    void addPlan_data()
    {
        QTest::addColumn<QString>("standardPrice");
        QTest::addColumn<QString>("room");
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("prePrice");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("beds");
        QTest::addColumn<bool>("byDay");
        QTest::addColumn<QString>("refusal");  // empty: a row is planned
        QTest::addColumn<int>("plannedDays");
        QTest::addColumn<int>("percent");
        QTest::addColumn<QString>("storedNote");
        QTest::addColumn<QString>("pricing");
        QTest::newRow("by the day") << "100" << " 101 "
                                    << "3"
                                    << "285.50"
                                    << "95%"
                                    << " 靠窗 "
                                    << "2" << true << "" << 3 << 95 << "靠窗"
                                    << "1";
        QTest::newRow("by the hour, free") << "100" << "101"
                                           << "4"
                                           << "0"
                                           << "全免"
                                           << ""
                                           << "1" << false << "" << 4 << 0 << ""
                                           << "0";
        QTest::newRow("no days") << "100" << "101"
                                 << "0"
                                 << "100"
                                 << "不打折"
                                 << ""
                                 << "1" << true << "" << 1 << 100 << ""
                                 << "1";
        QTest::newRow("the hint is no note") << "100" << "101"
                                             << "1"
                                             << "100"
                                             << "5%" << check_in_form::kNoteHint << "1" << true << "" << 1 << 5 << ""
                                             << "1";
        QTest::newRow("the opening text is no note") << "100" << "101"
                                                     << "1"
                                                     << "100"
                                                     << "不打折"
                                                     << "订房时的单个说明,退房时自动提醒..."
                                                     << "1" << true << "" << 1 << 100 << ""
                                                     << "1";
        QTest::newRow("no room") << "100" << "  "
                                 << "1"
                                 << "100"
                                 << "不打折"
                                 << ""
                                 << "1" << true << check_in_form::kChooseRoom << 0 << 0 << ""
                                 << "";
        QTest::newRow("no standard price") << "" << "101"
                                           << "1"
                                           << "100"
                                           << "不打折"
                                           << ""
                                           << "1" << true << check_in_form::kChooseRoom << 0 << 0 << ""
                                           << "";
        QTest::newRow("not a price is 0, refused as 0") << "100" << "101"
                                                        << "1"
                                                        << "."
                                                        << "不打折"
                                                        << ""
                                                        << "1" << true << check_in_form::kZeroPrice << 0 << 0 << ""
                                                        << "";
        QTest::newRow("no bed") << "100" << "101"
                                << "1"
                                << "100"
                                << "不打折"
                                << ""
                                << "0" << true << check_in_form::kNoBeds << 0 << 0 << ""
                                << "";
        QTest::newRow("negative price") << "100" << "101"
                                        << "1"
                                        << "-5"
                                        << "不打折"
                                        << ""
                                        << "1" << true << check_in_form::kBadPrePrice << 0 << 0 << ""
                                        << "";
    }
    void addPlan()
    {
        check_in_form::AddFields fields;
        fields.guest = QStringLiteral(" %1 ").arg(kGuest);
        fields.type = kStandard;
        QFETCH(QString, standardPrice);
        fields.standardPrice = standardPrice;
        QFETCH(QString, room);
        fields.room = room;
        QFETCH(QString, days);
        fields.days = days;
        QFETCH(QString, prePrice);
        fields.prePrice = prePrice;
        QFETCH(QString, discount);
        fields.discount = discount;
        QFETCH(QString, note);
        fields.note = note;
        QFETCH(QString, beds);
        fields.beds = beds;
        QFETCH(bool, byDay);
        fields.byDay = byDay;

        const check_in_form::AddPlan plan = check_in_form::planAdd(fields);
        const std::optional<check_in_form::Refusal> beforeWriting =
            plan.entry ? check_in_form::refusalOfEntry(fields) : std::nullopt;

        QFETCH(QString, refusal);
        QCOMPARE(plan.entry ? beforeWriting.value_or(check_in_form::Refusal{}).text : plan.refusal.text, refusal);
        if (!refusal.isEmpty())
            return;
        QVERIFY(plan.entry);
        QCOMPARE(plan.entry->room, room.trimmed());
        QCOMPARE(plan.entry->guest, kGuest);
        QCOMPARE(plan.entry->price, Money::parseOrZero(prePrice));
        QCOMPARE(plan.entry->beds, beds.toInt());
        QTEST(plan.entry->days, "plannedDays");
        QTEST(plan.entry->discount, "percent");
        QTEST(plan.entry->note, "storedNote");
        QTEST(plan.entry->pricing, "pricing");
    }

    // 合计 shows the basket's count and total with the deposit typed, for a guest with a document
    // number only.
    void totals_data()
    {
        QTest::addColumn<QString>("guest");
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("shown");  // empty: no box
        QTest::newRow("guest with a document")
            << kGuest << "1101"
            << "客人姓名：赵一\n客人类型：散客\n此次共订房间：2套\n订房预价共计：￥268.5元\n收取押金共计：￥500元";
        QTest::newRow("no document number") << kGuest << " "
                                            << "";
        QTest::newRow("no guest") << ""
                                  << "1101"
                                  << "";
    }
    void totals()
    {
        QFETCH(QString, guest);
        QFETCH(QString, document);
        const auto text = check_in_form::totalsText({guest, document, QStringLiteral(" 赵一 "), QStringLiteral("散客"),
                                                     2, yuan("268.50"), QStringLiteral("500 ")});
        QTEST(text.value_or(QString()), "shown");
    }

    // The guest handed over fills the header, the stay type decides the price and the pricing
    // mode, and a room handed over by a board is chosen when it is free (found by value).
    void opensWithGuestAndRoom_data()
    {
        QTest::addColumn<QString>("stayType");
        QTest::addColumn<int>("payment");
        QTest::addColumn<QString>("room");
        QTest::addColumn<QString>("chosen");     // st_30
        QTest::addColumn<QString>("price");      // st_21
        QTest::addColumn<QString>("freeBeds");   // em_cws
        QTest::addColumn<bool>("byBed");         // cbx_lz
        QTest::addColumn<bool>("byHour");        // rb_2
        QTest::addColumn<bool>("modes");         // rb_1, rb_2 enabled
        QTest::addColumn<QString>("payText");    // st_27
        QTest::addColumn<QString>("priceName");  // st_9
        QTest::newRow("walk-in, cash, vacant room") << "散客" << 1 << "101"
                                                    << "101"
                                                    << "100"
                                                    << "2" << false << false << false << "现金"
                                                    << "标准价";
        QTest::newRow("member, sign bill, partly let room") << "会员" << 2 << "201"
                                                            << "201"
                                                            << "150"
                                                            << "1" << true << false << false << "签单"
                                                            << "会员价";
        QTest::newRow("hourly type, no hourly rule for it") << "钟点客房" << 4 << "101"
                                                            << "101"
                                                            << "40"
                                                            << "2" << false << true << false << "银行卡"
                                                            << "钟点房价";
        QTest::newRow("contract guest, agreed price") << "协议入住" << 3 << "101"
                                                      << "101"
                                                      << "88"
                                                      << "2" << false << false << true << "支票"
                                                      << "客房标准价";
        QTest::newRow("room name with a quote") << "散客" << 1 << "1'04"
                                                << "1'04"
                                                << "100"
                                                << "1" << false << false << false << "现金"
                                                << "标准价";
        QTest::newRow("occupied room: none chosen") << "散客" << 1 << "301"
                                                    << ""
                                                    << "0"
                                                    << "1" << false << false << false << "现金"
                                                    << "标准价";
    }
    void opensWithGuestAndRoom()
    {
        QFETCH(QString, stayType);
        QFETCH(int, payment);
        QFETCH(QString, room);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.guestIs(stayType, payment, QStringLiteral("财务部"), QStringLiteral("王五")));
        QVERIFY(f.agreement(kStandard, yuan("88")));
        f.hotel->stay(kOtherName, QStringLiteral("201"), {.beds = 1});
        QVERIFY(f.write(QStringLiteral("UPDATE 客房信息表 SET 当前状态 = 5 WHERE 房间名称 = '201'")));

        QPointer<w_trans_stay> w = f.open(Language::Chinese, room);
        QVERIFY(w);
        QCOMPARE(f.messages.texts(), QStringList());
        QCOMPARE(text(*w, "st_22"), kGuest);
        QCOMPARE(text(*w, "st_23"), kGuestName);
        QCOMPARE(text(*w, "st_24"), QStringLiteral("身份证"));
        QCOMPARE(text(*w, "st_26"), stayType);
        QTEST(text(*w, "st_27"), "payText");
        QTEST(text(*w, "st_9"), "priceName");
        QCOMPARE(shown(*w, "st_28"), payment == 2);
        if (payment == 2)
            QCOMPARE(text(*w, "st_29"), QStringLiteral("王五"));
        QVERIFY(enabled(*w, "cb_1") && enabled(*w, "cb_5") && enabled(*w, "ddlb_1"));
        const QStringList types = {check_in_form::kAnyType, kStandard, kSuite};
        auto *ddlb_1 = child<QComboBox>(*w, QStringLiteral("ddlb_1"));
        QStringList items;
        for (int i = 0; i < ddlb_1->count(); ++i)
            items << ddlb_1->itemText(i);
        QCOMPARE(items, types);

        QTEST(text(*w, "st_30"), "chosen");
        QTEST(text(*w, "st_21"), "price");
        QTEST(text(*w, "em_cws"), "freeBeds");
        QTEST(child<QCheckBox>(*w, QStringLiteral("cbx_lz"))->isChecked(), "byBed");
        QTEST(child<QRadioButton>(*w, QStringLiteral("rb_2"))->isChecked(), "byHour");
        QTEST(enabled(*w, "rb_1"), "modes");
        QVERIFY(!listed(*w, "dw_1").contains(QStringLiteral("301")));
    }

    // A guest handed over is loaded with his number and name even without an in-house account of
    // that number and name: nothing is said and rooms go into his basket; a departed guest's 完成
    // fails at his account. Without any guest the header stays hidden, nothing can be chosen and
    // nothing is said.
    void guestWithoutAccount_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("departed");
        QTest::newRow("no guest handed over") << ""
                                              << "" << false;
        QTest::newRow("departed guest") << kGuest << kGuestName << true;
        QTest::newRow("name not of the number") << kGuest << "孙三" << false;
    }
    void guestWithoutAccount()
    {
        QFETCH(QString, number);
        QFETCH(QString, name);
        QFETCH(bool, departed);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        if (departed)
            QVERIFY(f.write(QStringLiteral("UPDATE 客人信息表 SET 离开 = 1 WHERE 客人编号 = ?"), {kGuest}));

        QPointer<w_trans_stay> w = f.open(Language::Chinese, {}, number, name);
        QVERIFY(w);
        QCOMPARE(f.messages.texts(), QStringList());
        const bool loaded = !number.isEmpty();
        QCOMPARE(shown(*w, "st_22"), loaded);
        QCOMPARE(text(*w, "st_22"), number);
        QCOMPARE(text(*w, "st_23"), name);
        QCOMPARE(text(*w, "st_24"), QString());
        QCOMPARE(enabled(*w, "cb_1") && enabled(*w, "cb_5") && enabled(*w, "ddlb_1"), loaded);
        QVERIFY(!enabled(*w, "rb_1") && !enabled(*w, "rb_2"));
        QCOMPARE(sorted(listed(*w, "dw_1")),
                 sorted({QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103"), QStringLiteral("1'04"),
                         QStringLiteral("201")}));
        if (!departed)
            return;

        clickRoom(*w, QStringLiteral("101"));
        retype(*w, "em_2", QStringLiteral("100"));
        driver::click(*w, QStringLiteral("cb_1"));
        QCOMPARE(f.basketOf(kGuest), QStringList{QStringLiteral("101")});
        driver::click(*w, QStringLiteral("cb_5"));
        driver::settle();
        QVERIFY(w);
        QVERIFY2(!f.messages.texts().isEmpty() && f.messages.last().text.startsWith(stays::kGuestWriteFailed),
                 qPrintable(f.messages.texts().join(u'|')));
        QCOMPARE(f.count(QStringLiteral("客房客人入住表")), 0);
    }

    // A guest whose stay type is null chooses the pricing mode in the Chinese windows, as a
    // contract guest does; the English window lets a contract guest only.
    void nullStayTypeChoosesThePricingMode_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("modes");
        QTest::newRow("check-in") << QString::fromLatin1(names::w_trans_stay) << true;
        QTest::newRow("group check-in") << QString::fromLatin1(names::w_trans_stay_tt) << true;
        QTest::newRow("English check-in") << QString::fromLatin1(names::w_trans_stay_e) << false;
    }
    void nullStayTypeChoosesThePricingMode()
    {
        QFETCH(QString, window);
        QFETCH(bool, modes);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.write(QStringLiteral("UPDATE 客人信息表 SET 客人类型 = NULL WHERE 客人编号 = ?"), {kGuest}));

        QPointer<w_trans_stay> w = f.openWindow(window.toLatin1().constData());
        QVERIFY(w);

        QCOMPARE(enabled(*w, "rb_1"), modes);
        QCOMPARE(enabled(*w, "rb_2"), modes);
    }

    // A click on the room heading of the free-room list sorts the English list (ascending, then
    // descending); the Chinese list keeps the database's order.
    void freeRoomHeadingSortsOnlyInEnglish_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<bool>("sorts");
        QTest::newRow("Chinese") << Language::Chinese << "房间" << false;
        QTest::newRow("English") << Language::English << "Room" << true;
    }
    void freeRoomHeadingSortsOnlyInEnglish()
    {
        QFETCH(Language, language);
        QFETCH(QString, heading);
        QFETCH(bool, sorts);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QPointer<w_trans_stay> w = f.open(language);
        QVERIFY(w);
        const QStringList before = listed(*w, "dw_1");
        QVERIFY(before.size() > 2);
        QHeaderView *header = child<dw::DataWindow>(*w, QStringLiteral("dw_1"))->grid()->horizontalHeader();
        QVERIFY(driver::clickHeading(header, heading));
        QStringList ascending = before;
        std::sort(ascending.begin(), ascending.end());
        QCOMPARE(listed(*w, "dw_1"), sorts ? ascending : before);
        QVERIFY(driver::clickHeading(header, heading));
        QStringList descending = ascending;
        std::reverse(descending.begin(), descending.end());
        QCOMPARE(listed(*w, "dw_1"), sorts ? descending : before);
    }

    // A room type is priced in the column of the guest's stay type, rows 3 to 10, in both
    // editions; a stay type without a column (a contract guest, an unknown type) shows 0 and keeps
    // the basket, and an unknown type says that it prices no room.
    void typeChoicePricesByStayType_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("stayType");
        QTest::addColumn<QString>("price");
        QTest::newRow("row 3") << Language::Chinese << "散客"
                               << "100";
        QTest::newRow("row 8") << Language::Chinese << "长包"
                               << "70";
        QTest::newRow("row 10") << Language::Chinese << "钟点客房"
                                << "40";
        QTest::newRow("English, row 8") << Language::English << "长包"
                                        << "70";
        QTest::newRow("English, row 9") << Language::English << "网络"
                                        << "60";
        QTest::newRow("contract guest") << Language::Chinese << "协议入住"
                                        << "0";
        QTest::newRow("English, contract guest") << Language::English << "协议入住"
                                                 << "0";
        QTest::newRow("unknown stay type") << Language::Chinese << "临时"
                                           << "0";
    }
    void typeChoicePricesByStayType()
    {
        QFETCH(Language, language);
        QFETCH(QString, stayType);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.guestIs(stayType));
        QPointer<w_trans_stay> w = f.open(language);
        QVERIFY(w);
        QVERIFY(f.inBasketOf(kGuest, QStringLiteral("201")));

        driver::choose(child<QComboBox>(*w, QStringLiteral("ddlb_1")), kStandard);

        QTEST(text(*w, "st_21"), "price");
        QCOMPARE(amount(*w, "em_2"), Money::parseOrZero(text(*w, "st_21")));
        QCOMPARE(sorted(listed(*w, "dw_1")),
                 sorted({QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103"), QStringLiteral("1'04")}));
        QCOMPARE(f.basketOf(kGuest), QStringList{QStringLiteral("201")});
        const bool priced = stayType != QStringLiteral("临时");
        QCOMPARE(f.messages.texts(), priced ? QStringList() : QStringList{room_prices::unpricedStayTypeText(stayType)});
    }

    // 删除 takes out the row picked in the basket and nothing else, also for a contract guest,
    // and the room is offered again.
    void removeTakesOutThePickedRoomOnly()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.guestIs(room_prices::kContractStayType));
        QVERIFY(f.agreement(kStandard, yuan("88")));
        QPointer<w_trans_stay> w = f.open();
        QVERIFY(w);
        for (const QString &room : {QStringLiteral("101"), QStringLiteral("102")}) {
            clickRoom(*w, room);
            QCOMPARE(text(*w, "st_21"), QStringLiteral("88"));
            driver::click(*w, QStringLiteral("cb_1"));
        }
        QCOMPARE(listed(*w, "dw_2"), QStringList({QStringLiteral("101"), QStringLiteral("102")}));
        QVERIFY(!listed(*w, "dw_1").contains(QStringLiteral("101")));

        clickRoom(*w, QStringLiteral("102"), "dw_2");
        driver::click(*w, QStringLiteral("cb_3"));

        QCOMPARE(f.basketOf(kGuest), QStringList{QStringLiteral("101")});
        QCOMPARE(listed(*w, "dw_2"), QStringList{QStringLiteral("101")});
        QVERIFY(listed(*w, "dw_1").contains(QStringLiteral("102")));
        QCOMPARE(f.messages.texts(), QStringList());
    }

    // The amount due and the pre-priced amount follow the days, the discount, the beds let and
    // the extra bed, whose fee is counted once however often its field is left.
    void priceFollowsTheFields_data()
    {
        QTest::addColumn<QString>("room");
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("beds");  // empty: not let by the bed
        QTest::addColumn<QString>("fee");   // empty: no extra bed
        QTest::addColumn<Money>("due");
        QTest::addColumn<Money>("prePrice");
        QTest::addColumn<QString>("note");
        QTest::newRow("one day") << "101"
                                 << "1"
                                 << "不打折"
                                 << ""
                                 << "" << yuan("100") << yuan("100") << "";
        QTest::newRow("three days at 95%") << "101"
                                           << "3"
                                           << "95%"
                                           << ""
                                           << "" << yuan("285") << yuan("285") << "";
        QTest::newRow("cents kept") << "201"
                                    << "1"
                                    << "95%"
                                    << ""
                                    << "" << yuan("159.60") << yuan("159.60") << "";
        QTest::newRow("5%") << "101"
                            << "1"
                            << "5%"
                            << ""
                            << "" << yuan("5") << yuan("5") << "";
        QTest::newRow("free") << "101"
                              << "2"
                              << "全免"
                              << ""
                              << "" << yuan("0") << yuan("0") << "";
        QTest::newRow("no days priced as one") << "101"
                                               << "0"
                                               << "不打折"
                                               << ""
                                               << "" << yuan("100") << yuan("100") << "";
        QTest::newRow("two beds let for three days") << "101"
                                                     << "3"
                                                     << "不打折"
                                                     << "2"
                                                     << "" << yuan("600") << yuan("600") << "零租房号:101;床位使用数:2";
        QTest::newRow("extra bed at 20 for three days") << "101"
                                                        << "3"
                                                        << "不打折"
                                                        << ""
                                                        << "20" << yuan("300") << yuan("360") << "";
        QTest::newRow("extra bed not discounted") << "101"
                                                  << "2"
                                                  << "50%"
                                                  << ""
                                                  << "15.5" << yuan("100") << yuan("131") << "";
    }
    void priceFollowsTheFields()
    {
        QFETCH(QString, room);
        QFETCH(QString, days);
        QFETCH(QString, discount);
        QFETCH(QString, beds);
        QFETCH(QString, fee);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QPointer<w_trans_stay> w = f.open();
        QVERIFY(w);
        clickRoom(*w, room);

        retype(*w, "em_1", days);
        driver::choose(child<QComboBox>(*w, QStringLiteral("ddlb_2")), discount);
        if (!beds.isEmpty()) {
            driver::click(*w, QStringLiteral("cbx_lz"));
            retype(*w, "em_cws", beds);
        }
        if (!fee.isEmpty()) {
            driver::click(*w, QStringLiteral("cbx_2"));
            retype(*w, "sle_jcf", fee);
            driver::leave(child<QWidget>(*w, QStringLiteral("sle_jcf")));
        }

        QTEST(amount(*w, "sle_10"), "due");
        QTEST(amount(*w, "em_2"), "prePrice");
        QFETCH(QString, note);
        if (!note.isEmpty())
            QCOMPARE(text(*w, "mle_2"), note);
        if (!fee.isEmpty()) {
            // Unticked, the extra bed leaves the price.
            driver::click(*w, QStringLiteral("cbx_2"));
            QCOMPARE(amount(*w, "em_2"), amount(*w, "sle_10"));
        }
    }

    // A room the window chooses by click for a guest of the hourly stay type follows its hourly
    // rule: refused (and not left chosen), priced at the base fee, or priced as it stands.
    void hourlyRuleOnChoice_data()
    {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("price");
        QTest::addColumn<Money>("prePrice");
        QTest::addColumn<int>("messages");
        QTest::newRow("not let by the hour") << "不开设钟点房"
                                             << ""
                                             << "30" << yuan("30") << 1;
        QTest::newRow("base fee") << "按基本费收取"
                                  << "101"
                                  << "45" << yuan("45") << 0;
        QTest::newRow("rolling hours") << "按小时滚动"
                                       << "101"
                                       << "30" << yuan("30") << 0;
    }
    void hourlyRuleOnChoice()
    {
        QFETCH(QString, rule);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.guestIs(check_in_form::kHourlyStayType));
        QVERIFY(f.write(QStringLiteral("UPDATE 客房信息表 SET zdfjf = ? WHERE 房间名称 = '101'"), {rule}));
        QVERIFY(f.write(QStringLiteral("INSERT INTO jd_zdjbfgz (gg, jbf, bj) VALUES (?, 45, 10)"), {kStandard}));
        QPointer<w_trans_stay> w = f.open();
        QVERIFY(w);
        clickRoom(*w, QStringLiteral("102"));  // priced at the hourly type's 30 first

        clickRoom(*w, QStringLiteral("101"));

        QTEST(f.messages.count(), "messages");
        if (f.messages.count() > 0)
            QCOMPARE(f.messages.last().text, check_in_form::kNotHourly);
        QTEST(text(*w, "st_30"), "chosen");
        QTEST(text(*w, "st_21"), "price");
        QTEST(amount(*w, "em_2"), "prePrice");
    }

    // 添加 refuses a room that is not chosen, reserved during the stay, not let by the hour while
    // pricing by the hour, or put into another guest's basket since the list was read; the
    // basket stays as it was and the room stays in the list. The reservations are checked first,
    // for the days as typed, and a row of no bed only after the room's own checks.
    void addRefused_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("room");  // empty: none chosen
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("message");
        QTest::newRow("no room chosen") << ""
                                        << ""
                                        << "1" << check_in_form::kChooseRoom;
        QTest::newRow("reserved today") << "reserved from today"
                                        << "101"
                                        << "1" << booking_overlap::kReserved;
        QTest::newRow("reserved on the third day") << "reserved in two days"
                                                   << "101"
                                                   << "3" << booking_overlap::kReserved;
        QTest::newRow("not let by the hour") << "by the hour"
                                             << "103"
                                             << "2" << check_in_form::kNotHourly;
        QTest::newRow("taken by another PC") << "other basket"
                                             << "101"
                                             << "1" << basket::inBasketText(QStringLiteral("101"));
        QTest::newRow("reserved, not let by the hour") << "by the hour, reserved from today"
                                                       << "103"
                                                       << "1" << booking_overlap::kReserved;
        QTest::newRow("not let by the hour, no bed") << "by the hour, no bed"
                                                     << "103"
                                                     << "1" << check_in_form::kNotHourly;
        QTest::newRow("no bed") << "no bed"
                                << "101"
                                << "1" << check_in_form::kNoBeds;
    }
    void addRefused()
    {
        QFETCH(QString, setup);
        QFETCH(QString, room);
        QFETCH(QString, days);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        if (setup.startsWith(QLatin1String("by the hour")))
            QVERIFY(f.guestIs(QStringLiteral("钟点客房")));
        if (setup.contains(QLatin1String("reserved"))) {
            // From 20:30 on the day it starts to noon the next day.
            const int offset = setup.endsWith(QLatin1String("two days")) ? 2 : 0;
            QVERIFY(f.write(QStringLiteral("INSERT INTO u_kfydb (fjh, krbh, ksrq, jcrq) VALUES (?, ?, ?, ?)"),
                            {room, kOther, kNow.addDays(offset).addSecs(6 * 3600), kNow.addDays(offset + 1).addSecs(-9000)}));
        }
        QPointer<w_trans_stay> w = f.open();
        QVERIFY(w);
        if (!room.isEmpty())
            clickRoom(*w, room);
        if (setup == QLatin1String("other basket"))
            QVERIFY(f.inBasketOf(kOther, room));
        retype(*w, "em_1", days);
        if (setup.endsWith(QLatin1String("no bed"))) {
            driver::click(*w, QStringLiteral("cbx_lz"));
            retype(*w, "em_cws", QStringLiteral("0"));
        }
        f.messages.clear();

        driver::click(*w, QStringLiteral("cb_1"));

        QCOMPARE(f.messages.count(), 1);
        QTEST(f.messages.last().text, "message");
        QCOMPARE(f.basketOf(kGuest), QStringList());
        QCOMPARE(listed(*w, "dw_2"), QStringList());
        if (!room.isEmpty())
            QVERIFY(listed(*w, "dw_1").contains(room));
    }

    // The reservations are checked for the days as typed, also when they count hours: today to
    // today + days − 1, none for 0 days; the room goes in when none falls on them.
    void addChecksTheDaysAsTyped_data()
    {
        QTest::addColumn<QString>("days");
        QTest::addColumn<bool>("byHour");
        QTest::addColumn<int>("reservedIn");  // days from today
        QTest::addColumn<bool>("added");
        QTest::newRow("0 days, reserved today") << "0" << false << 0 << true;
        QTest::newRow("1 day, reserved tomorrow") << "1" << false << 1 << true;
        QTest::newRow("2 days, reserved tomorrow") << "2" << false << 1 << false;
        QTest::newRow("3 hours, reserved in two days") << "3" << true << 2 << false;
        QTest::newRow("3 hours, reserved in three days") << "3" << true << 3 << true;
    }
    void addChecksTheDaysAsTyped()
    {
        QFETCH(QString, days);
        QFETCH(bool, byHour);
        QFETCH(int, reservedIn);
        QFETCH(bool, added);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        if (byHour)
            QVERIFY(f.guestIs(QStringLiteral("钟点客房")));
        const QDateTime day(kNow.date().addDays(reservedIn), QTime(9, 0));
        QVERIFY(f.write(QStringLiteral("INSERT INTO u_kfydb (fjh, krbh, ksrq, jcrq) VALUES ('101', ?, ?, ?)"),
                        {kOther, day, day.addSecs(3600)}));
        QPointer<w_trans_stay> w = f.open();
        QVERIFY(w);
        clickRoom(*w, QStringLiteral("101"));
        retype(*w, "em_1", days);
        retype(*w, "em_2", QStringLiteral("100"));
        f.messages.clear();

        driver::click(*w, QStringLiteral("cb_1"));

        QCOMPARE(f.messages.texts(), added ? QStringList() : QStringList{booking_overlap::kReserved});
        QCOMPARE(f.basketOf(kGuest), added ? QStringList{QStringLiteral("101")} : QStringList());
    }

    // A room priced at 0 (a contract guest without an agreed price, a stay type without a price
    // row) goes into the basket only as "全免" or at a price the operator with the price right
    // typed himself; otherwise 添加 says why and the basket stays empty.
    void zeroPriceNeedsFreeOrTyped_data()
    {
        QTest::addColumn<QString>("stayType");
        QTest::addColumn<QString>("how");  // "as computed", "全免", "typed 0", "typed 0 then days changed"
        QTest::addColumn<bool>("added");
        for (const QString &stayType : {QStringLiteral("协议入住"), QStringLiteral("临时")}) {
            const QByteArray s = stayType.toUtf8();
            QTest::newRow(s + ", as computed") << stayType << "as computed" << false;
            QTest::newRow(s + ", free") << stayType << "全免" << true;
            QTest::newRow(s + ", typed 0") << stayType << "typed 0" << true;
            QTest::newRow(s + ", typed, then recomputed") << stayType << "typed 0 then days changed" << false;
        }
    }
    void zeroPriceNeedsFreeOrTyped()
    {
        QFETCH(QString, stayType);
        QFETCH(QString, how);
        QFETCH(bool, added);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.guestIs(stayType));
        for (Language language : {Language::Chinese, Language::English}) {
            QPointer<w_trans_stay> w = f.open(language);
            QVERIFY(w);
            clickRoom(*w, QStringLiteral("101"));
            QCOMPARE(amount(*w, "em_2"), Money());
            if (how == QStringLiteral("全免"))
                driver::choose(child<QComboBox>(*w, QStringLiteral("ddlb_2")), how);
            if (how.startsWith(QLatin1String("typed")))
                retype(*w, "em_2", QStringLiteral("0"));
            if (how.endsWith(QLatin1String("days changed")))
                retype(*w, "em_1", QStringLiteral("2"));
            f.messages.clear();

            driver::click(*w, QStringLiteral("cb_1"));

            QCOMPARE(f.basketOf(kGuest), added ? QStringList{QStringLiteral("101")} : QStringList());
            QCOMPARE(f.messages.texts(), added ? QStringList() : QStringList{check_in_form::kZeroPrice});
            if (!added)
                QVERIFY(listed(*w, "dw_1").contains(QStringLiteral("101")));
            driver::click(*w, QStringLiteral("cb_2"));
            w->close();
            driver::settle();
        }
    }

    // The deposit field belongs to the operator on duty at this terminal: anybody else cannot
    // type it. 添加 proposes the basket's total unless another operator is on duty there; 删除
    // shows the total left whoever is logged in.
    void depositFollowsDuty_data()
    {
        QTest::addColumn<QString>("onDuty");  // login_front_name
        QTest::addColumn<bool>("typed");      // em_3 enabled
        QTest::addColumn<Money>("afterAdd");
        QTest::addColumn<Money>("afterRemove");
        QTest::newRow("on duty") << kClerk << true << yuan("250") << yuan("150");
        QTest::newRow("another on duty") << "李四" << false << yuan("0") << yuan("150");
        QTest::newRow("nobody on duty") << "" << false << yuan("250") << yuan("150");
    }
    void depositFollowsDuty()
    {
        QFETCH(QString, onDuty);
        QFETCH(bool, typed);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        session::setFrontDesk(onDuty, kNow);
        for (Language language : {Language::Chinese, Language::English}) {
            QPointer<w_trans_stay> w = f.open(language);
            QVERIFY(w);
            QCOMPARE(enabled(*w, "em_3"), typed);
            clickRoom(*w, QStringLiteral("101"));
            retype(*w, "em_2", QStringLiteral("100"));
            driver::click(*w, QStringLiteral("cb_1"));
            clickRoom(*w, QStringLiteral("201"));
            retype(*w, "em_2", QStringLiteral("150"));
            driver::click(*w, QStringLiteral("cb_1"));
            QTEST(amount(*w, "em_3"), "afterAdd");
            clickRoom(*w, QStringLiteral("101"), "dw_2");
            driver::click(*w, QStringLiteral("cb_3"));
            QTEST(amount(*w, "em_3"), "afterRemove");
            w->close();
            driver::settle();
        }
        QCOMPARE(f.messages.texts(), QStringList());
    }

    // 添加 takes the room off the free-room list shown without reading it again and leaves the
    // days, the discount and the room name as they were.
    void addTakesTheRoomOffTheListShown()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QPointer<w_trans_stay> w = f.open();
        QVERIFY(w);
        clickRoom(*w, QStringLiteral("101"));
        retype(*w, "em_1", QStringLiteral("2"));
        driver::choose(child<QComboBox>(*w, QStringLiteral("ddlb_2")), QStringLiteral("95%"));
        // A room freed meanwhile shows only when the list is read again.
        QVERIFY(f.write(QStringLiteral("UPDATE 客房信息表 SET 当前状态 = 0 WHERE 房间名称 = '301'")));

        driver::click(*w, QStringLiteral("cb_1"));

        QCOMPARE(f.basketOf(kGuest), QStringList{QStringLiteral("101")});
        QVERIFY(!listed(*w, "dw_1").contains(QStringLiteral("101")));
        QVERIFY(!listed(*w, "dw_1").contains(QStringLiteral("301")));
        QCOMPARE(text(*w, "em_1"), QStringLiteral("2"));
        QCOMPARE(child<QComboBox>(*w, QStringLiteral("ddlb_2"))->currentText(), QStringLiteral("95%"));
        QCOMPARE(text(*w, "st_30"), QStringLiteral("101"));
    }

    // 完成 through the window: a check-in done closes the window after its summary; a room that
    // cannot take the guest empties the basket; a failed write keeps it for another try.
    void completionOutcome_data()
    {
        QTest::addColumn<QString>("spoil");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("basketAfter");
        QTest::addColumn<bool>("stillOpen");
        QTest::newRow("done") << ""
                              << "操作成功"
                              << "此次订房2套" << QStringList() << false;
        QTest::newRow("stayed in a room before") << "past stay"
                                                 << "操作错误:" << stays::kSameRoomAgain << QStringList() << true;
        QTest::newRow("no shift at this terminal")
            << "no shift"
            << "出错"
            << "写入 \"system\" 出错!" << QStringList({QStringLiteral("101"), QStringLiteral("201")}) << true;
    }
    void completionOutcome()
    {
        QFETCH(QString, spoil);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QPointer<w_trans_stay> w = f.open(Language::Chinese, QStringLiteral("101"));
        QVERIFY(w);
        driver::click(*w, QStringLiteral("cb_1"));
        clickRoom(*w, QStringLiteral("201"));
        driver::click(*w, QStringLiteral("cb_1"));
        QCOMPARE(f.basketOf(kGuest), QStringList({QStringLiteral("101"), QStringLiteral("201")}));
        retype(*w, "em_3", QStringLiteral("800"));
        if (spoil == QLatin1String("past stay"))
            f.hotel->pastStay(kGuestName, QStringLiteral("201"), {.checkOut = kNow.addDays(-3)});
        if (spoil == QLatin1String("no shift"))
            QVERIFY(f.write(QStringLiteral("DELETE FROM u_zbyb")));
        f.messages.answer(2);  // no voucher

        driver::click(*w, QStringLiteral("cb_5"));
        driver::settle();

        QCOMPARE(f.messages.count(), 1);
        QTEST(f.messages.last().title, "title");
        QFETCH(QString, text);
        QVERIFY2(f.messages.last().text.contains(text), qPrintable(f.messages.last().text));
        QTEST(f.basketOf(kGuest), "basketAfter");
        QTEST(!w.isNull(), "stillOpen");
        if (w)
            QTEST(listed(*w, "dw_2"), "basketAfter");
        QCOMPARE(f.locks.checkIns.size(), spoil.isEmpty() ? 1 : 0);
        QCOMPARE(handover::current().g_fjh.isEmpty(), spoil.isEmpty());
        QCOMPARE(f.count(QStringLiteral("客房客人入住表")), spoil.isEmpty() ? 2 : 0);
    }

    // After a committed check-in of two rooms with a cash deposit: the door cards for both rooms,
    // the police files (Chinese, switch on), the summary, and for the operator on duty the
    // voucher with its parameter, for anybody else the check-in form (Chinese) instead.
    void afterCheckIn_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<bool>("onDuty");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("voucher");  // the window opened with its layout; empty: none
        QTest::addColumn<QString>("layout");
        QTest::addColumn<int>("formQuestions");
        QTest::addColumn<bool>("police");
        // %1: the deposit as its field shows it.
        QTest::newRow("Chinese, on duty") << Language::Chinese << true << "操作成功"
                                          << "收取押金合计：￥%1元" << QString::fromLatin1(names::w_list_dwprint)
                                          << "dw_list_register_sz" << 0 << true;
        QTest::newRow("Chinese, not on duty") << Language::Chinese << false << "操作成功"
                                              << "此次订房2套"
                                              << ""
                                              << "" << 2 << true;
        QTest::newRow("English, on duty") << Language::English << true << "Operate successfully"
                                          << "Pay depoist：%1\n" << QString::fromLatin1(names::w_list_dwprint_e)
                                          << "dw_list_register_sz_e" << 0 << false;
        QTest::newRow("English, not on duty") << Language::English << false << "Operate successfully"
                                              << "Guest name：赵一\nCheck in2"
                                              << ""
                                              << "" << 0 << false;
    }
    void afterCheckIn()
    {
        QFETCH(Language, language);
        QFETCH(bool, onDuty);
        QFETCH(QString, voucher);
        Fixture f(onDuty);
        REQUIRE_DATABASE(f.database);
        tavrinel().g_gajk = 1;
        QVariant parm;
        if (!voucher.isEmpty())
            f.responses.on(voucher, [&parm](ResponseWindow &) { parm = message().powerObjectParm; });
        QPointer<w_trans_stay> w = f.open(language, QStringLiteral("101"));
        QVERIFY(w);
        driver::click(*w, QStringLiteral("cb_1"));
        clickRoom(*w, QStringLiteral("201"));
        driver::click(*w, QStringLiteral("cb_1"));
        if (onDuty)
            retype(*w, "em_3", QStringLiteral("800"));
        const QString deposit = text(*w, "em_3").trimmed();

        driver::click(*w, QStringLiteral("cb_5"));
        driver::settle();

        QVERIFY(!w);
        QCOMPARE(f.locks.checkIns.size(), 1);
        QCOMPARE(f.locks.checkIns[0].first, kGuest);
        QCOMPARE(f.locks.checkIns[0].second, QStringList({QStringLiteral("101"), QStringLiteral("201")}));
        const QList<msg::Box> boxes = f.messages.boxes();
        QVERIFY(!boxes.isEmpty());
        QTEST(boxes[0].title, "title");
        QFETCH(QString, text);
        if (text.contains(QLatin1String("%1")))
            text = text.arg(deposit);
        QVERIFY2(boxes[0].text.contains(text), qPrintable(boxes[0].text));
        QCOMPARE(boxes[0].buttons == msg::Buttons::YesNo, !voucher.isEmpty());
        int formQuestions = 0;
        for (const msg::Box &box : boxes)
            formQuestions += box.title == QStringLiteral("询问");
        QTEST(formQuestions, "formQuestions");
        QCOMPARE(f.responses.opened().contains(voucher), !voucher.isEmpty());
        if (!voucher.isEmpty()) {
            QVERIFY(parm.canConvert<str_print_bill_parm>());
            const str_print_bill_parm sent = parm.value<str_print_bill_parm>();
            QCOMPARE(sent.userid, kGuest);
            QCOMPARE(sent.nameid, kGuestName);
            QTEST(sent.dwid, "layout");
            QCOMPARE(sent.deposit, std::optional<Money>(Money::fromYuan(800)));
        }
        QFETCH(bool, police);
        // Two rooms: the companions' rooms are asked for before the files are written.
        QCOMPARE(f.responses.opened().contains(QString::fromLatin1(names::w_xzxfjh)), police);
        QCOMPARE(QFile::exists(police_reports::folder() + QLatin1Char('/') +
                               police_reports::fileName(kGuest, police_reports::Record::CheckIn)),
                 police);
    }

    // With nobody on duty at this terminal the operator is asked about the voucher like the one
    // on duty, and the summary shows the deposit as the field shows it.
    void nobodyOnDutyIsAskedForTheVoucher()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        session::setFrontDesk(QString(), kNow);
        QPointer<w_trans_stay> w = f.open(Language::Chinese, QStringLiteral("101"));
        QVERIFY(w);
        driver::click(*w, QStringLiteral("cb_1"));
        QCOMPARE(amount(*w, "em_3"), yuan("100"));
        const QString deposit = text(*w, "em_3").trimmed();
        driver::click(*w, QStringLiteral("cbx_1"));  // by bank card
        f.messages.answer(2);  // no voucher

        driver::click(*w, QStringLiteral("cb_5"));
        driver::settle();

        QVERIFY(!w);
        QCOMPARE(f.messages.count(), 1);
        QCOMPARE(f.messages.last().buttons, msg::Buttons::YesNo);
        QVERIFY2(f.messages.last().text.contains(QStringLiteral("收取押金合计：￥%1元").arg(deposit)),
                 qPrintable(f.messages.last().text));
    }

    // A guest chosen again while the window is open takes it over: the rooms chosen for the one
    // before are let go and the pricing mode follows the new stay type. Closing empties this
    // guest's basket only, refreshes the open board of the edition and clears the hand-over.
    // Reservation lines of either guest are neither shown nor let go.
    void closeAndGuestChange()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        auto *board =
            dynamic_cast<CountingBoard *>(windows::openByName(QString::fromLatin1(names::w_search_room_info)));
        QVERIFY(board);
        QVERIFY(f.guestIs(QStringLiteral("钟点客房")));
        QPointer<w_trans_stay> w = f.open();
        QVERIFY(w);
        QVERIFY(child<QRadioButton>(*w, QStringLiteral("rb_2"))->isChecked());
        clickRoom(*w, QStringLiteral("101"));
        driver::click(*w, QStringLiteral("cb_1"));
        QVERIFY(f.inBasketOf(kOther, QStringLiteral("201")));
        QVERIFY(f.inBasketOf(QStringLiteral("26-05-10009"), QStringLiteral("102")));
        QVERIFY(f.inBasketOf(kGuest, QStringLiteral("301"), yuan("100"), basket::Admission::Reservation));
        QVERIFY(f.inBasketOf(kOther, QStringLiteral("103"), yuan("100"), basket::Admission::Reservation));
        QVERIFY(!listed(*w, "dw_1").contains(QStringLiteral("101")));

        // 选择客人: the finder hands over another guest and raises cb_9.
        f.responses.on(QString::fromLatin1(names::w_select_user), [&w](ResponseWindow &) {
            QCOMPARE(handover::current().stayor, 1);
            handover::handToRegistration(kOther, kOtherName);
            Q_EMIT child<QPushButton>(*w, QStringLiteral("cb_9"))->clicked();
        });
        driver::click(*w, QStringLiteral("cb_7"));
        QCOMPARE(text(*w, "st_22"), kOther);
        QVERIFY(child<QRadioButton>(*w, QStringLiteral("rb_1"))->isChecked());  // a walk-in prices by the day
        QCOMPARE(f.basketOf(kGuest), QStringList{QStringLiteral("301")});
        QCOMPARE(listed(*w, "dw_2"), QStringList{QStringLiteral("201")});
        QVERIFY(listed(*w, "dw_1").contains(QStringLiteral("101")));

        driver::click(*w, QStringLiteral("cb_6"));
        driver::settle();

        QVERIFY(!w);
        QCOMPARE(f.basketOf(kOther), QStringList{QStringLiteral("103")});
        QCOMPARE(f.basketOf(QStringLiteral("26-05-10009")), QStringList{QStringLiteral("102")});
        QCOMPARE(board->refreshes, 1);
        QVERIFY(handover::current().userid_regtostay.isEmpty() && handover::current().username_regtostay.isEmpty());
        QCOMPARE(f.messages.texts(), QStringList());
    }

    // Opened as a registration hands the guest over, both copies stand at the English copy's
    // numbers, the Chinese window 1912 units high, the English one 1876: the guest header in
    // gb_1, the room choice and the basket in gb_2, the free rooms and the note on the right,
    // the deposit, the buttons and the notes along the bottom. A drop-down list is as high as
    // the edits (its designed height holds the open list); where the currency sign shows, the
    // deposit starts after it.
    void standsAtTheDesignNumbers_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<int>("height");
        QTest::addColumn<QRect>("deposit");
        QTest::newRow("chinese") << Language::Chinese << 1912 << QRect(132, 1608, 631, 128);
        QTest::newRow("english") << Language::English << 1876 << QRect(59, 1608, 704, 128);
    }
    void standsAtTheDesignNumbers()
    {
        QFETCH(Language, language);
        QFETCH(int, height);
        QFETCH(QRect, deposit);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QPointer<w_trans_stay> w = f.open(language);
        QVERIFY(w);
        const DesignPlaces places{
            {"gb_1", {37, 32, 3328, 320}},     {"st_1", {73, 140, 311, 64}},      {"st_22", {361, 136, 347, 80}},
            {"st_2", {727, 140, 183, 64}},     {"st_23", {891, 140, 635, 64}},    {"st_7", {1531, 136, 384, 64}},
            {"st_24", {1920, 136, 329, 64}},   {"st_6", {2254, 140, 498, 64}},    {"st_25", {2743, 140, 603, 64}},
            {"st_4", {73, 248, 293, 64}},      {"st_26", {352, 248, 448, 64}},    {"st_5", {818, 248, 338, 64}},
            {"st_27", {1193, 248, 320, 64}},   {"st_14", {1522, 248, 466, 64}},   {"st_28", {1975, 248, 613, 64}},
            {"st_3", {2587, 248, 325, 64}},    {"st_29", {2907, 248, 430, 64}},   {"cb_7", {2949, 20, 398, 96}},
            {"ole_1", {603, 4, 146, 128}},     {"gb_2", {41, 352, 2194, 1120}},   {"st_8", {87, 440, 293, 60}},
            {"ddlb_1", {352, 436, 393, 88}},   {"st_9", {763, 440, 370, 72}},     {"st_21", {1143, 440, 274, 96}},
            {"cbx_2", {1422, 440, 562, 76}},   {"sle_jcf", {1979, 440, 210, 88}}, {"st_20", {87, 564, 430, 88}},
            {"rb_1", {608, 564, 192, 80}},     {"rb_2", {809, 564, 233, 80}},     {"st_10", {1070, 564, 325, 64}},
            {"em_1", {1417, 564, 210, 88}},    {"st_11", {1632, 564, 233, 64}},   {"ddlb_2", {1893, 564, 293, 88}},
            {"st_15", {87, 700, 325, 64}},     {"st_30", {425, 692, 375, 100}},   {"cbx_lz", {823, 700, 736, 80}},
            {"st_19", {1641, 700, 325, 64}},   {"em_cws", {1966, 700, 219, 88}},  {"st_12", {82, 844, 416, 60}},
            {"sle_10", {503, 836, 343, 88}},   {"st_13", {846, 844, 334, 64}},    {"em_2", {1184, 844, 261, 88}},
            {"cbx_bm", {1467, 852, 293, 76}},  {"cb_1", {1774, 844, 229, 96}},    {"cb_2", {2002, 844, 201, 96}},
            {"dw_2", {46, 980, 2158, 460}},    {"dw_1", {2267, 392, 1088, 688}},  {"mle_2", {2267, 1100, 1088, 352}},
            {"st_16", {50, 1492, 585, 96}},    {"cb_4", {905, 1492, 389, 96}},    {"cb_3", {1353, 1492, 325, 96}},
            {"cb_5", {2267, 1492, 402, 96}},   {"cb_6", {2752, 1492, 302, 96}},   {"st_18", {41, 1608, 91, 128}},
            {"em_3", deposit},                 {"st_17", {773, 1608, 128, 108}},  {"cbx_1", {878, 1652, 347, 76}},
            {"mle_4", {1271, 1608, 2094, 124}}, {"st_32", {1243, 1664, 1143, 60}}, {"st_31", {1271, 1728, 1829, 60}},
            {"cb_8", {1792, 1492, 439, 96}},   {"cb_9", {64, 356, 219, 88}},      {"cb_10", {1097, 32, 169, 68}},
            {"cb_11", {1829, 32, 133, 84}},
        };
        const QStringList off = offTheirPlaces(w.data(), places);
        QVERIFY2(off.isEmpty(), qPrintable(off.join(QStringLiteral("; "))));
        // Wider only by what its texts pushed past their places.
        QCOMPARE(w->height(), units::toPixelsY(height));
        QVERIFY(w->width() >= units::toPixelsX(3438));
        QVERIFY(w->width() - units::toPixelsX(3438) <= widenedBy(w.data(), places));
    }

    // The English copy: its own texts and notes, the English finder; the run-time texts stay Chinese.
    void englishEdition()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QPointer<w_trans_stay> w = f.open(Language::English);
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Check in"));
        QCOMPARE(child<QGroupBox>(*w, QStringLiteral("gb_1"))->title(), QStringLiteral("Guest info"));
        QCOMPARE(child<QPushButton>(*w, QStringLiteral("cb_5"))->text(), QStringLiteral("Complete(&S)"));
        QVERIFY(shown(*w, "st_32"));
        for (const char *hidden : {"mle_4", "st_31", "st_18"})
            QVERIFY2(!shown(*w, hidden), hidden);
        const auto heading = [&w](const char *list, const QString &column) {
            for (const dw::Column &c : child<dw::DataWindow>(*w, QString::fromLatin1(list))->store().definition().columns()) {
                if (c.name == column)
                    return c.headingText;
            }
            return QStringLiteral("(no column)");
        };
        QCOMPARE(heading("dw_1", QStringLiteral("type")), QStringLiteral("Specification\n"));
        QCOMPARE(heading("dw_1", QStringLiteral("bed")), QStringLiteral("Beds\n"));
        QCOMPARE(heading("dw_2", QStringLiteral("type")), QStringLiteral("room type\n"));
        QCOMPARE(heading("dw_2", QStringLiteral("zhe")), QStringLiteral("Discount\n"));
        driver::click(*w, QStringLiteral("cb_1"));
        QCOMPARE(f.messages.last().text, check_in_form::kChooseRoom);
        driver::click(*w, QStringLiteral("cb_7"));
        QCOMPARE(f.responses.opened(), QStringList{QString::fromLatin1(names::w_select_user_e)});
    }
};

QTEST_MAIN(CheckInWindowTest)
#include "tst_w_trans_stay.moc"
