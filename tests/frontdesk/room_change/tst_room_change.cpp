#include "frontdesk/room_change/room_change.h"
#include "hotel/room_fee_postings.h"
#include "hotel/room_leaving.h"
#include "hotel/room_prices.h"
#include "hotel/room_state.h"
#include "other_pc.h"
#include "refused_updates.h"
#include "room_change_fixture.h"

#include <QTest>

// 客人换房: the stay moves to the vacant room with its charges and deposit rows, the old room's
// time closed by the billing rule when the room type changes; the new room is taken only while
// vacant; any failure keeps nothing.
using namespace room_change_test;
using namespace room_change;
using Kind = Outcome::Kind;

Q_DECLARE_METATYPE(room_change::Outcome::Kind)
Q_DECLARE_METATYPE(room_change::Request)

namespace {

const QString kThird = QStringLiteral("26-05-08003");

// The price dialog's answer for 201: 2 days at 豪华间's 110.00 a day, the 200.00 run up in 101.
Proposal suiteTerms()
{
    return {2, 3, yuan("220"), yuan("200"), yuan("110"), {}};
}

Request request(const QString &newRoom, bool english = false)
{
    Request r{kGuest, QStringLiteral(" 101 "), newRoom, english, std::nullopt};
    if (newRoom == QLatin1String("201"))
        r.terms = suiteTerms();
    return r;
}

} // namespace

class RoomChangeTest : public QObject {
    Q_OBJECT
private slots:
    void movesTheStay_data()
    {
        QTest::addColumn<QString>("newRoom");
        QTest::addColumn<int>("gff");
        QTest::addColumn<bool>("shared");   // 孙三 stays on in 101
        QTest::addColumn<bool>("english");
        QTest::newRow("same type, rule 1, room left empty") << "102" << 1 << false << false;
        QTest::newRow("same type, rule 3, room still let") << "102" << 3 << true << false;
        QTest::newRow("type change, rule 1, room left empty") << "201" << 1 << false << false;
        QTest::newRow("type change, rule 3, room still let") << "201" << 3 << true << false;
        QTest::newRow("type change, English window") << "201" << 1 << false << true;
    }
    void movesTheStay()
    {
        QFETCH(QString, newRoom);
        QFETCH(int, gff);
        QFETCH(bool, shared);
        QFETCH(bool, english);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        tavrinel().g_gff = gff;
        // An earlier change that ended in 101, and a total posted for 201 before.
        f.hotel->pastStay(kGuest, QStringLiteral("103"), {.checkOut = kCheckIn, .flag = QStringLiteral("换房")});
        QVERIFY(f.commit("UPDATE 客房客人入住历史表 SET hffj = '101' WHERE 客人编号 = ?", {kGuest}));
        if (shared)
            f.hotel->guest(QStringLiteral("孙三"), {.number = kThird}).stay(kThird, QStringLiteral("101"), {.beds = 1});
        QVERIFY(f.hotel->ok());
        // A night already posted for 101 (and one of another guest that stays there); the stay's
        // audit and release marks; deposit rows of a booking for several rooms.
        QVERIFY(f.commit("INSERT INTO jd_gffb (krbh, fjh, gg, ff, bz) VALUES (?, '101', '标准间', 100, ''), "
                         "(?, '101', '标准间', 50, '')", {kGuest, kThird}));
        QVERIFY(f.commit("INSERT INTO jd_gffzb (krbh, fjh, gg, zff, gfcs) VALUES (?, '101', '标准间', 100, 1), "
                         "(?, '101', '标准间', 50, 1)", {kGuest, kThird}));
        QVERIFY(f.commit("UPDATE 客房客人入住表 SET ys_flag = '1', ystf_flag = '1' WHERE 客人编号 = ?", {kGuest}));
        QVERIFY(f.commit("INSERT INTO jd_yjb (krbh, fjh, je) VALUES (?, '1010;101;103', 50), (?, '101', 20)", {kGuest, kThird}));
        const bool typeChange = newRoom == QLatin1String("201");

        const Outcome done = change(request(newRoom, english));

        QCOMPARE(done.kind, Kind::Changed);
        QCOMPARE(done.typeChanged, typeChange);
        QCOMPARE(f.messages.count(), 0);
        const QString note = QStringLiteral("旧说明26-05-10 14:30由101换房为201");
        const QString stay = typeChange
            ? QStringLiteral("201|3|3|赵一|张三|2026-05-10 14:30|2|90|220.00|1|%1|300.00|保密|1|1").arg(note)
            : QStringLiteral("102|2|2|赵一|张三|2026-05-08 10:00|3|90|300.00|1|旧说明|300.00|保密|1|1");
        QCOMPARE(f.rows(QStringLiteral("SELECT 房间名称, 床位数, 床位使用数, 姓名, 入住处理服务员, 入住时间, 预住天数, 折扣, 预定价格, "
                                       "记价方式, 入住说明, 预付款, sfbm, ys_flag, ystf_flag FROM 客房客人入住表 WHERE 客人编号 = ?"),
                        {kGuest}, {"预定价格", "预付款"}),
                 QStringList{stay});
        QCOMPARE(f.state(QStringLiteral("101")), shared ? int(room_state::PartlyOccupied) : int(room_state::ToClean));
        QCOMPARE(f.state(newRoom), int(room_state::Occupied));
        // Other guests stay where they are.
        QCOMPARE(f.rows(QStringLiteral("SELECT 房间名称, 客人编号 FROM 客房客人入住表 WHERE 客人编号 <> ? ORDER BY 客人编号"), {kGuest}),
                 shared ? (QStringList{"103|" + kOther, "101|" + kThird}) : QStringList{"103|" + kOther});
        QStringList charges{"103|7.00|0", newRoom + "|10.00|0", newRoom + "|5.00|1"};
        charges.sort();
        QCOMPARE(f.rows(QStringLiteral("SELECT 房间名称, 电话费, 结账 FROM 附加费用表 ORDER BY 房间名称, 结账"), {}, {"电话费"}),
                 charges);
        QCOMPARE(f.rows(QStringLiteral("SELECT fjh FROM u_dhfqd UNION ALL SELECT fjh FROM u_cyfqd UNION ALL SELECT fjh FROM 杂费详单表")),
                 QStringList(3, newRoom));
        // The old room's name is replaced in the guest's deposit rows, other rooms and guests kept.
        QCOMPARE(f.rows(QStringLiteral("SELECT krbh, fjh FROM jd_yjb ORDER BY u_id")),
                 (QStringList{kGuest + "|" + newRoom, kGuest + "|1010;" + newRoom + ";103", kThird + "|101"}));
        QCOMPARE(f.rows(QStringLiteral("SELECT krbh, xm, krlb, old_fjh, new_fjh, old_gg, new_gg, old_fj, new_fj, czy, sj FROM 客人换房表"),
                        {}, {"old_fj", "new_fj"}),
                 QStringList{QStringLiteral("%1|赵一|散客|101|%2|标准间|%3|100.00|%4|张三|2026-05-10 14:30")
                                 .arg(kGuest, newRoom, typeChange ? kSuite : kStandard,
                                      typeChange ? QStringLiteral("110.00") : QStringLiteral("100.00"))});

        // The earlier change follows the guest; the segment of a type change under rule 1.
        QCOMPARE(f.rows(QStringLiteral("SELECT 房间名称, czflag, hffj FROM 客房客人入住历史表 WHERE 退房时间 < ?"), {kNow}),
                 QStringList{QStringLiteral("103|换房|") + newRoom});
        // Fees posted before the move are billed from the new room, where check-out reads them;
        // a type change's segment under the posting rules adds to them.
        QStringList segments;
        QStringList postings{QStringLiteral("%1|%2|标准间|100.00|").arg(kGuest, newRoom), kThird + "|101|标准间|50.00|"};
        QStringList totals{QStringLiteral("%1|%2|100.00|1").arg(kGuest, newRoom), kThird + "|101|50.00|1"};
        if (typeChange && gff == 1)
            segments << QStringLiteral("101|换房|201|2026-05-10 14:30|2|200.00|0.00|%1|%2")
                            .arg(english ? QStringLiteral("101 to 201") : QStringLiteral("101换为201"), note);
        if (typeChange && gff == 3) {
            postings << QStringLiteral("%1|201|标准间|200.00|%2").arg(kGuest, room_fee_postings::kRoomChangeNote);
            totals[0] = QStringLiteral("%1|201|300.00|2").arg(kGuest);
        }
        QCOMPARE(f.rows(QStringLiteral("SELECT 房间名称, czflag, hffj, 退房时间, 实住天数, 应付价格, 预付款, czsm, 说明 "
                                       "FROM 客房客人入住历史表 WHERE 退房时间 = ?"),
                        {kNow}, {"应付价格", "预付款"}),
                 segments);
        QCOMPARE(f.rows(QStringLiteral("SELECT krbh, fjh, gg, ff, bz FROM jd_gffb ORDER BY u_id"), {}, {"ff"}), postings);
        QCOMPARE(f.rows(QStringLiteral("SELECT krbh, fjh, zff, gfcs FROM jd_gffzb ORDER BY krbh"), {}, {"zff"}), totals);
    }

    // In each deposit row of the guest a name that is the old room, spaces around it or not, is
    // replaced by the new room; other names, and the rows of other guests, are kept as stored.
    void repointsTheDepositRows_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("moved");
        QTest::newRow("the room alone") << "101" << "102";
        QTest::newRow("spaces around it") << " 101 " << "102";
        QTest::newRow("a room it begins") << "1010" << "1010";
        QTest::newRow("in a list, spaced") << "103; 101 " << "103;102";
        QTest::newRow("twice in a list") << "101;101" << "102;102";
        QTest::newRow("a list ending in ;") << "101;" << "102;";
        QTest::newRow("a list without it") << "1010;103" << "1010;103";
    }
    void repointsTheDepositRows()
    {
        QFETCH(QString, stored);
        QFETCH(QString, moved);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        QVERIFY(f.commit("DELETE FROM jd_yjb"));
        QVERIFY(f.commit("INSERT INTO jd_yjb (krbh, fjh, je) VALUES (?, ?, 50), (?, '101', 20)", {kGuest, stored, kThird}));

        QCOMPARE(change(request(QStringLiteral("102"))).kind, Kind::Changed);

        QCOMPARE(f.rows(QStringLiteral("SELECT krbh, fjh FROM jd_yjb ORDER BY u_id")), (QStringList{kGuest + "|" + moved, kThird + "|101"}));
    }

    // An open charges row the guest still has in the new room takes the old room's open sums
    // (the old one goes); the settled row follows the stay as it is.
    void addsTheOpenChargesToTheNewRoomsOpenRow()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        QVERIFY(f.commit("INSERT INTO 附加费用表 (房间名称, 客人编号, 电话费, 餐饮费, 杂费, 结账) VALUES ('102', ?, 1, 2, 3, 0)", {kGuest}));

        QCOMPARE(change(request(QStringLiteral("102"))).kind, Kind::Changed);

        QCOMPARE(f.rows(QStringLiteral("SELECT 房间名称, 电话费, 餐饮费, 杂费, 结账 FROM 附加费用表 WHERE 客人编号 = ? ORDER BY 结账"), {kGuest},
                        {"电话费", "餐饮费", "杂费"}),
                 (QStringList{"102|11.00|22.00|33.00|0", "102|5.00|0.00|0.00|1"}));
    }

    // A new room that is no longer vacant (another PC took it, or it changed meanwhile) refuses
    // the change and writes nothing.
    void aRoomTakenMeanwhileKeepsNothing_data()
    {
        QTest::addColumn<QString>("newRoom");
        QTest::addColumn<int>("state");
        QTest::newRow("occupied by another PC") << "102" << int(room_state::Occupied);
        QTest::newRow("held") << "201" << int(room_state::Held);
        QTest::newRow("partly let") << "102" << int(room_state::PartlyOccupied);
    }
    void aRoomTakenMeanwhileKeepsNothing()
    {
        QFETCH(QString, newRoom);
        QFETCH(int, state);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        QVERIFY(f.commit("UPDATE 客房信息表 SET 当前状态 = ? WHERE 房间名称 = ?", {state, newRoom}));
        const QStringList before = f.snapshot();

        const Outcome done = change(request(newRoom));

        QCOMPARE(done.kind, Kind::RoomTaken);
        QCOMPARE(done.text, roomTakenText(newRoom));
        QCOMPARE(f.snapshot(), before);
    }

    // Refusals before any write, and what the room-price right allows.
    void refusesBeforeAnyWrite_data()
    {
        QTest::addColumn<Request>("req");
        QTest::addColumn<bool>("priceRight");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("text");

        Request noStay = request("102");
        noStay.oldRoom = QStringLiteral("103");
        QTest::newRow("no stay in the old room") << noStay << false << Kind::Refused << kNoPricing;
        Request same = request("102");
        same.newRoom = QStringLiteral("101");
        QTest::newRow("the same room") << same << false << Kind::Refused << kSameRoom;
        Request noTerms = request("201");
        noTerms.terms.reset();
        QTest::newRow("type change without terms") << noTerms << true << Kind::Refused << kNoTerms;
        Request noDays = request("201");
        noDays.terms->days = 0;
        QTest::newRow("no days") << noDays << true << Kind::Refused << kDaysBelowOne;
        Request otherPrice = request("201");
        otherPrice.terms->price = yuan("219.99");
        QTest::newRow("another price without the right") << otherPrice << false << Kind::Refused << kNoPriceRight;
        QTest::newRow("another price with the right") << otherPrice << true << Kind::Changed << kChangedText;
        Request otherFee = request("201");
        otherFee.terms->fee = yuan("150");
        QTest::newRow("another fee without the right") << otherFee << false << Kind::Refused << kNoPriceRight;
        QTest::newRow("another fee with the right") << otherFee << true << Kind::Changed << kChangedText;
        Request moreDays = request("201");
        moreDays.terms->days = 4;
        moreDays.terms->price = yuan("440");
        QTest::newRow("days with their price, no right needed") << moreDays << false << Kind::Changed << kChangedText;
        // The dialog proposed a day's fee before midnight; the change runs after it.
        Request beforeMidnight = request("201");
        beforeMidnight.terms->fee = yuan("100");
        beforeMidnight.terms->at = at(QStringLiteral("2026-05-09 23:50:00"));
        QTest::newRow("proposed before midnight, no right needed") << beforeMidnight << false << Kind::Changed << kChangedText;
        Request stale = beforeMidnight;
        stale.terms->at = at(QStringLiteral("2026-05-09 14:00:00"));
        QTest::newRow("a proposal more than a day old counts as now") << stale << false << Kind::Refused << kNoPriceRight;
        Request future = beforeMidnight;
        future.terms->at = at(QStringLiteral("2026-05-11 10:00:00"));
        QTest::newRow("a proposal time after the change counts as now") << future << false << Kind::Refused << kNoPriceRight;
    }
    void refusesBeforeAnyWrite()
    {
        QFETCH(Request, req);
        QFETCH(bool, priceRight);
        QFETCH(Kind, kind);
        QFETCH(QString, text);
        Fixture f({.priceRight = priceRight});
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        const QStringList before = f.snapshot();

        const Outcome done = change(req);

        QCOMPARE(done.kind, kind);
        QCOMPARE(done.text, text);
        if (kind != Kind::Changed)
            QCOMPARE(f.snapshot(), before);
        else
            QCOMPARE(f.scalar(QStringLiteral("SELECT 预定价格 FROM 客房客人入住表 WHERE 客人编号 = ?"), {kGuest}).toDouble(),
                     req.terms->price.cents() / 100.0);
    }

    // With no price for the new room type the dialog proposes 0 and the operator cannot change
    // it: without the price right the change is refused rather than letting the guest stay free;
    // with it the typed price stands.
    void aTypeChangeWithoutAPriceNeedsThePriceRight_data()
    {
        QTest::addColumn<QString>("stayType");
        QTest::addColumn<QString>("priceless");  // the 豪华间 price column emptied, if any
        QTest::addColumn<bool>("priceRight");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("text");
        const QString contract = room_prices::kContractStayType;
        QTest::newRow("contract without an agreed price") << contract << "" << false << Kind::Refused
                                                         << room_prices::kNoContractPrice;
        QTest::newRow("contract, price right") << contract << "" << true << Kind::Changed << kChangedText;
        QTest::newRow("stay type outside the price rows") << "散客入住" << "" << false << Kind::Refused << kNoNewPrice;
        QTest::newRow("stay type outside the price rows, price right") << "散客入住" << "" << true << Kind::Changed
                                                                      << kChangedText;
        QTest::newRow("empty price column") << "标准入住" << "价格一" << false << Kind::Refused << kNoNewPrice;
        QTest::newRow("empty price column, price right") << "标准入住" << "价格一" << true << Kind::Changed << kChangedText;
        QTest::newRow("another column empty") << "会员入住" << "价格一" << false << Kind::Changed << kChangedText;
    }
    void aTypeChangeWithoutAPriceNeedsThePriceRight()
    {
        QFETCH(QString, stayType);
        QFETCH(QString, priceless);
        QFETCH(bool, priceRight);
        QFETCH(Kind, kind);
        QFETCH(QString, text);
        Fixture f({.priceRight = priceRight, .stayType = stayType});
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        if (!priceless.isEmpty())
            QVERIFY(f.commit(QStringLiteral("UPDATE 客房规格表 SET %1 = NULL WHERE 规格名称 = ?").arg(priceless).toUtf8().constData(), {kSuite}));
        const QStringList before = f.snapshot();
        // What the dialog hands back: its proposal, with the price right a price typed over it.
        Request r = request(QStringLiteral("201"));
        const Money daily = stayType == QStringLiteral("会员入住") ? yuan("210") : Money();
        r.terms = Proposal{1, 3, priceRight ? yuan("250") : daily, yuan("200"), daily, {}};

        const Outcome done = change(r);

        QCOMPARE(done.text, text);
        QCOMPARE(done.kind, kind);
        if (kind != Kind::Changed) {
            QCOMPARE(f.snapshot(), before);
            return;
        }
        QCOMPARE(f.rows(QStringLiteral("SELECT 房间名称, 预定价格 FROM 客房客人入住表 WHERE 客人编号 = ?"), {kGuest}, {"预定价格"}),
                 QStringList{QStringLiteral("201|") + r.terms->price.toPlain()});
    }

    // Another PC checks 孙三 out of 101 while 赵一 moves out of it: the room change waits for
    // the room's row and then sees that no stay is left, so the room is to be cleaned.
    void theLastStayToLeaveSetsTheRoomToBeCleaned()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        if (TestDatabase::backend() != QLatin1String("postgres"))
            QSKIP("the embedded database lets one PC write at a time");
        QVERIFY(f.ready());
        f.hotel->guest(QStringLiteral("孙三"), {.number = kThird}).stay(kThird, QStringLiteral("101"), {.beds = 1});
        QVERIFY(f.hotel->ok());
        const QString room = QStringLiteral("101");

        OtherPc other(f.database.connectionSpec(), [&](Operation &op) {
            return room_leaving::hold(op, room, QString())
                && op.executeChanging(QStringLiteral("DELETE FROM 客房客人入住表 WHERE 客人编号 = ? AND 房间名称 = ?"), {kThird, room},
                                      QString(), QStringLiteral("no stay"))
                && room_leaving::settle(op, room, QString(), QStringLiteral("no room"));
        });
        QVERIFY2(other.hold(), qPrintable(other.failure()));
        const Outcome done = change(request(QStringLiteral("102")));
        QVERIFY2(other.finish(), "the room change did not wait for the other PC's check-out");

        QCOMPARE(done.kind, Kind::Changed);
        QCOMPARE(f.state(room), int(room_state::ToClean));
        QCOMPARE(f.state(QStringLiteral("102")), int(room_state::Occupied));
    }

    // A stay without a pricing mode cannot move.
    void aStayWithoutPricingModeIsRefused()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        QVERIFY(f.commit("UPDATE 客房客人入住表 SET 记价方式 = NULL WHERE 客人编号 = ?", {kGuest}));
        const QStringList before = f.snapshot();
        QCOMPARE(change(request("201")).text, kNoPricing);
        QCOMPARE(f.snapshot(), before);
    }

    // Any failed statement, read or commit rolls the whole change back and says which failed: a
    // write of the stay row, the account, the log or the rooms under its own text and title, any
    // other failure as the change failing. `event` UPDATE, INSERT or DELETE: refused on `table`
    // (where `when` holds, if given); SELECT: the `when` column of `table` is gone, so its read
    // fails; COMMIT: a commit after an insert into `table` is refused.
    void aFailureKeepsNothing_data()
    {
        QTest::addColumn<QString>("newRoom");
        QTest::addColumn<int>("gff");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("event");
        QTest::addColumn<QString>("when");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("reported");
        const QString write = kWriteFailedTitle;
        const QString change = kFailedTitle;
        QTest::newRow("old room held") << "102" << 1 << "客房信息表" << "UPDATE" << "" << write << kRoomWriteFailed;
        QTest::newRow("stay held") << "102" << 1 << "客房客人入住表" << "UPDATE" << "" << write << kStayWriteFailed;
        QTest::newRow("account held") << "102" << 1 << "客人信息表" << "UPDATE" << "" << write << kAccountWriteFailed;
        QTest::newRow("stay read") << "102" << 1 << "客房客人入住表" << "SELECT" << "sfbm" << change << kReadFailed;
        QTest::newRow("new room taken") << "102" << 1 << "客房信息表" << "UPDATE" << "NEW.房间名称 = '102'" << write
                                        << kRoomWriteFailed;
        QTest::newRow("earlier changes re-pointed") << "102" << 1 << "客房客人入住历史表" << "UPDATE" << "" << change << QString();
        QTest::newRow("room fees moved") << "102" << 1 << "jd_gffb" << "UPDATE" << "" << change << room_fee_postings::kFailText;
        QTest::newRow("segment") << "201" << 1 << "客房客人入住历史表" << "INSERT" << "" << change << QString();
        QTest::newRow("fee posted") << "201" << 3 << "jd_gffb" << "INSERT" << "" << change << room_fee_postings::kFailText;
        QTest::newRow("fee total") << "201" << 2 << "jd_gffzb" << "INSERT" << "" << change << room_fee_postings::kFailText;
        QTest::newRow("old stay removed") << "102" << 1 << "客房客人入住表" << "DELETE" << "" << write << kStayWriteFailed;
        QTest::newRow("new stay") << "201" << 1 << "客房客人入住表" << "INSERT" << "" << write << kStayWriteFailed;
        QTest::newRow("charges") << "102" << 1 << "附加费用表" << "UPDATE" << "" << change << QString();
        QTest::newRow("telephone lines") << "102" << 1 << "u_dhfqd" << "UPDATE" << "" << change << QString();
        QTest::newRow("dining lines") << "201" << 1 << "u_cyfqd" << "UPDATE" << "" << change << QString();
        QTest::newRow("sundry lines") << "102" << 1 << "杂费详单表" << "UPDATE" << "" << change << QString();
        QTest::newRow("deposit rows") << "102" << 1 << "jd_yjb" << "UPDATE" << "" << write << kRoomWriteFailed;
        QTest::newRow("log line") << "201" << 1 << "客人换房表" << "INSERT" << "" << write << kLogWriteFailed;
        QTest::newRow("old room settled") << "201" << 1 << "客房信息表" << "UPDATE"
                                          << "OLD.房间名称 = '101' AND NEW.当前状态 <> OLD.当前状态" << write << kRoomWriteFailed;
        QTest::newRow("commit") << "201" << 1 << "客人换房表" << "COMMIT" << "" << change << QStringLiteral("提交数据出错!");
    }
    void aFailureKeepsNothing()
    {
        QFETCH(QString, newRoom);
        QFETCH(int, gff);
        QFETCH(QString, table);
        QFETCH(QString, event);
        QFETCH(QString, when);
        QFETCH(QString, title);
        QFETCH(QString, reported);
        if (event == QLatin1String("COMMIT") && TestDatabase::backend() != QLatin1String("postgres"))
            QSKIP("a check deferred to the commit needs the server");
        Fixture f({.priceRight = true});
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        tavrinel().g_gff = gff;
        // An earlier change that ended in 101 and a night posted for 101.
        f.hotel->pastStay(kGuest, QStringLiteral("103"), {.checkOut = kCheckIn, .flag = QStringLiteral("换房")});
        QVERIFY(f.commit("UPDATE 客房客人入住历史表 SET hffj = '101' WHERE 客人编号 = ?", {kGuest}));
        QVERIFY(f.commit("INSERT INTO jd_gffb (krbh, fjh, gg, ff, bz) VALUES (?, '101', '标准间', 100, '')", {kGuest}));
        const QStringList before = f.snapshot();
        if (event == QLatin1String("SELECT"))
            QVERIFY(f.commit(qPrintable(QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO %2_gone").arg(table, when))));
        else if (event == QLatin1String("COMMIT"))
            QVERIFY(fixtures::refuseCommitsAfterInsert(f.t(), table));
        else
            QVERIFY(fixtures::refuseStatements(f.t(), table, event, when));

        const Outcome done = change(request(newRoom));

        QCOMPARE(done.kind, Kind::Failed);
        QCOMPARE(done.title, title);
        const QString shown = title == kFailedTitle ? kFailed + QLatin1Char('\n') + reported : reported;
        QVERIFY2(done.text.startsWith(shown), qPrintable(done.text));
        QVERIFY2(done.text.contains(event == QLatin1String("SELECT") ? when : QStringLiteral("refused")), qPrintable(done.text));
        QCOMPARE(f.snapshot(), before);
    }
};

QTEST_GUILESS_MAIN(RoomChangeTest)
#include "tst_room_change.moc"
