/*
 * Runs `extendAtNewPrice` against a real test database and checks both the `Outcome` it returns
 * and the rows it leaves behind. A test builds a `Fixture` with one stay, sets the billing rule in
 * `tavrinel().g_gff` where it matters, and passes in what `request` puts together. Successful runs
 * are checked column by column in the stay, history, posting and deposit tables. Refused or failed
 * runs are checked by comparing `snapshot()` before and after, so the first snapshot has to follow
 * all of the test's own preparation. The last test lets a second connection change the same stay
 * while the extension is running.
 */
#include "extension_fixture.h"
#include "frontdesk/extend_stay/extend_stay_data.h"
#include "frontdesk/extend_stay/extension.h"
#include "frontdesk/extend_stay/extension_checks.h"
#include "hotel/booking_overlap.h"
#include "hotel/deposit_top_up.h"
#include "hotel/room_charge.h"
#include "hotel/room_fee_postings.h"
#include "hotel/stay_history.h"
#include "other_pc.h"
#include "refused_updates.h"

#include <QTest>

// 异价续房: the segment at the old price closed by the billing rule, the stay started again now at
// the new price, a deposit above 0 added; the first failure undoes everything.
using namespace extension_test;
using namespace extend_stay;
using Kind = Outcome::Kind;

// QTest stores a table cell by its meta type, so the types used as columns must be known to Qt.
// The macro specialises a Qt template and therefore has to stand outside the anonymous namespace
// below.
Q_DECLARE_METATYPE(extend_stay::Outcome::Kind)
Q_DECLARE_METATYPE(std::optional<Money>)

namespace {

// 赵一's stay of 3 days at 100.00 went on for 2 days: 2 more at `newPrice`, the segment closed at
// `fee` as typed, or (none) at the 200.00 it ran up.
NewPriceExtension request(const Fixture &f, Money newPrice = yuan("120"), std::optional<Money> fee = std::nullopt,
                          Money deposit = Money(), int days = 2)
{
    // The defaults describe an extension that needs the price right (120.00 against the stay's
    // 100.00), so a test using them must give the fixture that right or expect a refusal.
    NewPriceExtension e;
    e.stay = f.stay();
    e.days = days;
    e.newPrice = newPrice;
    // Empty is not the same as zero: empty leaves the fee to be worked out when the extension
    // runs, while a value counts as typed by the operator and needs the price right.
    e.feeSoFar = fee;
    e.deposit = deposit;
    // The blanks around the text are deliberate: the stored remark is expected without them, which
    // shows that the extension trims it.
    e.remark = QStringLiteral(" 旧说明异价续房 ");
    // The two price texts are passed apart from the amounts and end up in the history row's czsm,
    // there read back as 原房价:100.00新房价:120.00.
    e.oldPriceText = QStringLiteral("100.00");
    e.newPriceText = newPrice.toPlain();
    return e;
}

} // namespace

// QTest runs each slot once for every row of its `_data` partner. The fixture is a local of the
// slot body, so every row starts from a stay of its own making.
class NewPriceExtensionTest : public QObject {
    Q_OBJECT
private slots:
    // Under rule 1 (or none) the segment is a history row of its own without the deposit; under
    // 2 and 3 its fee is posted, the running total made or added to. The fee is the one typed, or
    // else what the stay ran up. The stay starts again at the server's time for the days at the
    // new price; a deposit above 0 is added.
    void closesTheSegmentByTheRule_data()
    {
        QTest::addColumn<int>("gff");
        QTest::addColumn<bool>("postedBefore");  // a jd_gffzb row of 50.00 in 3 postings
        QTest::addColumn<Money>("deposit");
        QTest::addColumn<std::optional<Money>>("typedFee");
        // The expected result, kept apart from `typedFee`, which is the input and may be empty.
        QTest::addColumn<Money>("fee");
        // Nothing typed, so the fee is worked out: 2 days stayed at 100.00 make 200.00.
        QTest::newRow("rule 1, the fee run up") << 1 << false << Money() << std::optional<Money>() << yuan("200");
        // 180.50 differs from the 200.00 run up, so the row passes only if the typed amount is the
        // one used. Rule 0 must behave like rule 1.
        QTest::newRow("no rule set, with a deposit") << 0 << false << yuan("50") << std::optional<Money>(yuan("180.50"))
                                                     << yuan("180.50");
        QTest::newRow("rule 2, the first posting") << 2 << false << yuan("50") << std::optional<Money>(yuan("200")) << yuan("200");
        // With 50.00 in 3 postings already there, the running total must become 250.00 in 4
        // postings.
        QTest::newRow("rule 3, added to the postings") << 3 << true << Money() << std::optional<Money>() << yuan("200");
    }
    void closesTheSegmentByTheRule()
    {
        QFETCH(int, gff);
        QFETCH(bool, postedBefore);
        QFETCH(Money, deposit);
        QFETCH(std::optional<Money>, typedFee);
        QFETCH(Money, fee);
        Fixture f({.priceRight = true});
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        tavrinel().g_gff = gff;
        // Committed before the call, so the extension finds the running total as existing data and
        // has to add to it instead of making a first row.
        if (postedBefore)
            QVERIFY(f.t().execute(QStringLiteral("INSERT INTO jd_gffzb (krbh, fjh, gg, zff, gfcs) VALUES (?, ?, ?, 50, 3)"),
                                  {kGuest, kRoom, kType})
                    && f.t().commit());

        const Outcome done = extendAtNewPrice(request(f, yuan("120"), typedFee, deposit));

        QCOMPARE(done.kind, Kind::Extended);
        QCOMPARE(done.plannedDays, 2);
        // 2 added days at 120.00; the 300.00 of the old segment plays no part in it.
        QCOMPARE(done.booked, yuan("240"));
        QCOMPARE(done.feePosted, fee);
        // These are the days stayed up to now, neither the 3 planned nor the 2 added, though the
        // latter happen to be the same number.
        QCOMPARE(done.daysCharged, 2.0);
        // Looked up by the old number: the stay is restarted in its own row, not replaced by a new
        // one.
        const QList<Row> stay = f.rows(QStringLiteral("SELECT 入住时间, 预住天数, 预定价格, 入住说明, 预付款, 记价方式 "
                                                      "FROM 客房客人入住表 WHERE 序号 = ?"),
                                       {f.stayId});
        QCOMPARE(stay[0].dateTime(QStringLiteral("入住时间")), kNow);
        QCOMPARE(stay[0].integer(QStringLiteral("预住天数")), 2);
        QCOMPARE(stay[0].money(QStringLiteral("预定价格")), yuan("240"));
        QCOMPARE(stay[0].text(QStringLiteral("入住说明")), QStringLiteral("旧说明异价续房"));
        // The deposit already paid stays with the running stay and the new one is added to it;
        // with no new deposit the amount must not move.
        QCOMPARE(stay[0].money(QStringLiteral("预付款")), kStayDeposit + deposit);
        QCOMPARE(stay[0].text(QStringLiteral("记价方式")), QStringLiteral("1"));

        // Read without a condition, so a surplus row for any guest or room would also break the
        // size checks below.
        const QList<Row> history = f.rows(QStringLiteral(
            "SELECT 房间名称, 规格名称, 床位使用数, 入住时间, 退房时间, 预住天数, 实住天数, 客人编号, 姓名, 折扣, 预定价格, 应付价格, "
            "已结账, 开房处理服务员, 退房处理服务员, 说明, 已提成, 预付款, 记价方式, czflag, czsm, hffj FROM 客房客人入住历史表"));
        const QList<Row> postings = f.rows(QStringLiteral("SELECT krbh, fjh, gg, ff, gfrq, rzrq, czr, bz FROM jd_gffb"));
        // Rules 0 and 1 share one outcome, 2 and 3 the other. Each branch also checks that the
        // tables of the other one stayed empty.
        if (gff <= 1) {
            QCOMPARE(history.size(), 1);
            QVERIFY(postings.isEmpty());
            const Row &h = history[0];
            QCOMPARE(h.text(QStringLiteral("房间名称")), kRoom);
            QCOMPARE(h.text(QStringLiteral("规格名称")), kType);
            QCOMPARE(h.integer(QStringLiteral("床位使用数")), 2);
            QCOMPARE(h.dateTime(QStringLiteral("入住时间")), kCheckIn);
            QCOMPARE(h.dateTime(QStringLiteral("退房时间")), kNow);
            // The closed segment keeps the 3 days once planned next to the 2 really stayed.
            QCOMPARE(h.integer(QStringLiteral("预住天数")), 3);
            QCOMPARE(h.value(QStringLiteral("实住天数")).toDouble(), 2.0);
            QCOMPARE(h.text(QStringLiteral("客人编号")), kGuest);
            QCOMPARE(h.text(QStringLiteral("姓名")), kName);
            QCOMPARE(h.integer(QStringLiteral("折扣")), 100);
            // Both prices carry the fee charged, so the booked price here is not the 300.00 the
            // stay was opened with.
            QCOMPARE(h.money(QStringLiteral("预定价格")), fee);
            QCOMPARE(h.money(QStringLiteral("应付价格")), fee);
            QCOMPARE(h.integer(QStringLiteral("已结账")), 0);
            QCOMPARE(h.text(QStringLiteral("开房处理服务员")), fixtures::kSeededOperator);
            QCOMPARE(h.text(QStringLiteral("退房处理服务员")), kClerk);
            // The old remark goes with the closed segment; the new one is found only on the
            // restarted stay.
            QCOMPARE(h.text(QStringLiteral("说明")), kRemark);
            QCOMPARE(h.integer(QStringLiteral("已提成")), 0);
            // Zero because the deposit went on with the running stay; carried here as well, it
            // would be counted twice.
            QCOMPARE(h.money(QStringLiteral("预付款")), Money());
            QCOMPARE(h.text(QStringLiteral("记价方式")), QStringLiteral("1"));
            QCOMPARE(h.text(QStringLiteral("czflag")), stay_history::kNewPriceExtension);
            QCOMPARE(h.text(QStringLiteral("czsm")), QStringLiteral("原房价:100.00新房价:120.00"));
            QCOMPARE(h.text(QStringLiteral("hffj")), QString());
            QCOMPARE(f.count(QStringLiteral("jd_gffzb")), 0);
        } else {
            QVERIFY(history.isEmpty());
            QCOMPARE(postings.size(), 1);
            const Row &p = postings[0];
            QCOMPARE(p.text(QStringLiteral("krbh")), kGuest);
            QCOMPARE(p.text(QStringLiteral("fjh")), kRoom);
            QCOMPARE(p.text(QStringLiteral("gg")), kType);
            QCOMPARE(p.money(QStringLiteral("ff")), fee);
            QCOMPARE(p.dateTime(QStringLiteral("gfrq")), kNow);
            // The period reports select by rzrq: the posting's time too.
            QCOMPARE(p.dateTime(QStringLiteral("rzrq")), kNow);
            QCOMPARE(p.text(QStringLiteral("czr")), kClerk);
            QCOMPARE(p.text(QStringLiteral("bz")), room_fee_postings::kNewPriceNote);
            const QList<Row> posted = f.rows(QStringLiteral("SELECT zff, gfcs FROM jd_gffzb WHERE krbh = ? AND fjh = ?"), {kGuest, kRoom});
            QCOMPARE(posted.size(), 1);
            // Rule 3 gives 50.00 + 200.00 = 250.00; with no earlier row the total is simply the
            // fee.
            QCOMPARE(posted[0].money(QStringLiteral("zff")), postedBefore ? yuan("50") + fee : fee);
            QCOMPARE(posted[0].integer(QStringLiteral("gfcs")), postedBefore ? 4 : 1);
        }

        // A deposit of zero must leave no journal rows at all, not rows over 0.00.
        const int depositRows = deposit.isZero() ? 0 : 1;
        // `count` is given the table name with the condition written straight after it, so the
        // whole text works as the FROM part of a query.
        QCOMPARE(f.count(QStringLiteral("jd_yjb WHERE sm = ? AND je = ?"), {deposit_top_up::kNote, deposit.toSql()}), depositRows);
        QCOMPARE(f.count(QStringLiteral("期内发生明细表")), depositRows);
        // The deposit is kept in several places: the stay, the guest's account, the desk's shift
        // and the two journals. All of them must rise by the same amount, or the desk's figures no
        // longer agree.
        QCOMPARE(f.money(QStringLiteral("SELECT 预付款 FROM 客人信息表 WHERE 客人编号 = ?"), {kGuest}), kStayDeposit + deposit);
        QCOMPARE(f.money(QStringLiteral("SELECT qyf FROM u_zbyb WHERE zdh = ?"), {kDesk}), kDeskDeposits + deposit);
        // The action reports through its `Outcome` and opens no message box itself; showing the
        // result is left to the caller.
        QVERIFY(f.messages.boxes().isEmpty());
    }

    // Refused before any write.
    void refusals_data()
    {
        QTest::addColumn<bool>("priceRight");
        QTest::addColumn<bool>("onDuty");
        QTest::addColumn<int>("planned");
        QTest::addColumn<int>("days");
        QTest::addColumn<Money>("newPrice");
        QTest::addColumn<std::optional<Money>>("fee");
        QTest::addColumn<Money>("deposit");
        QTest::addColumn<int>("reservedIn");  // days from today to a reservation's only day; -1 none
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("text");
        // This is the stay's own price, so the rows that use it cannot be refused for a changed
        // price and each one tests just the cause it names.
        const Money unit = yuan("100");
        const std::optional<Money> fee = yuan("200");
        const std::optional<Money> runUp;  // no fee typed: the one the stay ran up
        QTest::newRow("another price without the price right") << false << true << 3 << 2 << yuan("120") << runUp << Money() << -1
                                                               << Kind::Refused << kNoPriceRight;
        QTest::newRow("another fee without the price right") << false << true << 3 << 2 << unit
                                                             << std::optional<Money>(yuan("150")) << Money() << -1
                                                             << Kind::Refused << kNoPriceRight;
        // 200.00 is exactly what the stay ran up and is still refused: what counts is that a fee
        // was typed, not whether it differs.
        QTest::newRow("the fee run up typed without the price right") << false << true << 3 << 2 << unit << fee << Money()
                                                                      << -1 << Kind::Refused << kNoPriceRight;
        // The counterpart of the row above: same price and same amount, but the fee left open, and
        // the extension goes through.
        QTest::newRow("the stay's own figures without the price right") << false << true << 3 << 2 << unit << runUp << Money()
                                                                        << -1 << Kind::Extended << QString();
        // The price right is given here, so the refusal can only come from the sign.
        QTest::newRow("a negative price") << true << true << 3 << 2 << -unit << fee << Money() << -1 << Kind::Refused
                                          << checks::kNegativeAmount;
        QTest::newRow("a negative fee") << true << true << 3 << 2 << unit << std::optional<Money>(-*fee) << Money() << -1
                                        << Kind::Refused << checks::kNegativeAmount;
        QTest::newRow("no days") << true << true << 3 << 0 << unit << fee << Money() << -1 << Kind::Refused << checks::kTooFewDays;
        QTest::newRow("a deposit from an operator not on duty") << true << false << 3 << 2 << unit << fee << unit << -1
                                                                << Kind::Refused << deposit_top_up::kNotOnDuty;
        // A fee is typed here, and the stay is refused all the same: typing one does not make up
        // for the missing planned days.
        QTest::newRow("no planned days") << true << true << 0 << 2 << unit << fee << Money() << -1 << Kind::Refused
                                         << checks::kNoPlannedDays;
        // Starting today, 2 days cover today and tomorrow, so a reservation for tomorrow (1)
        // collides. In the next row the one for the day after (2) begins when the guest leaves,
        // and is allowed.
        QTest::newRow("a reservation on the last new day") << true << true << 3 << 2 << unit << fee << Money() << 1
                                                           << Kind::Refused << booking_overlap::kReserved;
        QTest::newRow("a reservation on the day after") << true << true << 3 << 2 << unit << fee << Money() << 2
                                                        << Kind::Extended << QString();
    }
    void refusals()
    {
        QFETCH(bool, priceRight);
        QFETCH(bool, onDuty);
        QFETCH(int, planned);
        QFETCH(int, days);
        QFETCH(Money, newPrice);
        QFETCH(std::optional<Money>, fee);
        QFETCH(Money, deposit);
        QFETCH(int, reservedIn);
        QFETCH(Kind, kind);
        QFETCH(QString, text);
        Fixture f({.onDuty = onDuty, .priceRight = priceRight, .planned = planned});
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        // The reservation covers a single day, from and to being the same date, which pins the
        // limit of the overlap check to the day.
        if (reservedIn >= 0)
            QVERIFY(f.reserve(kNow.date().addDays(reservedIn), kNow.date().addDays(reservedIn)));
        // Taken after the reservation is stored, or that row would show up as a change made by the
        // extension.
        const QStringList before = f.snapshot();

        const Outcome outcome = extendAtNewPrice(request(f, newPrice, fee, deposit, days));

        QCOMPARE(outcome.kind, kind);
        QCOMPARE(outcome.text, text);
        // The rows expected to go through do write, so only a refusal can be held to an unchanged
        // database.
        if (kind == Kind::Refused)
            QCOMPARE(f.snapshot(), before);
        QVERIFY(f.messages.boxes().isEmpty());
    }

    // A stay no longer there for that guest and room fails, and nothing is stored.
    void stayGone_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("checked out elsewhere") << QStringLiteral("checked out");
        QTest::newRow("another guest with that number") << QStringLiteral("guest");
        QTest::newRow("another room with that number") << QStringLiteral("room");
        QTest::newRow("the number of another stay") << QStringLiteral("id");
    }
    void stayGone()
    {
        QFETCH(QString, change);
        Fixture f({.priceRight = true});
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        // Starts as a valid request with a typed fee and a deposit; just one thing is then made
        // wrong, so nothing else can explain the failure.
        NewPriceExtension e = request(f, yuan("120"), yuan("200"), yuan("50"));
        // The stay is deleted behind the request's back and committed, as a check-out at another
        // desk would do. The other cases leave the database alone and falsify one part of the
        // request instead: number, guest and room must all match.
        if (change == QLatin1String("checked out"))
            QVERIFY(f.t().execute(QStringLiteral("DELETE FROM 客房客人入住表 WHERE 序号 = ?"), {f.stayId}) && f.t().commit());
        else if (change == QLatin1String("guest"))
            e.stay.guest = kOtherGuest;
        else if (change == QLatin1String("room"))
            e.stay.room = kOtherRoom;
        else
            e.stay.id = f.otherStayId;
        const QStringList before = f.snapshot();

        const Outcome outcome = extendAtNewPrice(e);

        // A stay that cannot be found counts as `Failed`, unlike one that is found but was altered
        // meanwhile, which gives `StayChanged` in the last test.
        QCOMPARE(outcome.kind, Kind::Failed);
        QCOMPARE(outcome.title, kNewPriceFailedTitle);
        QCOMPARE(outcome.text, kNewPriceFailed + QLatin1Char('\n') + checks::kStayGone);
        QCOMPARE(f.snapshot(), before);
    }

    // A failure at any statement undoes all the earlier ones.
    void failureRollsEverythingBack_data()
    {
        // Table and event name the one statement that will be refused. The rule beside them has to
        // be one under which that statement is run, or the extension would succeed.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("event");
        QTest::addColumn<int>("gff");
        QTest::addColumn<bool>("postedBefore");
        QTest::newRow("the history row") << QStringLiteral("客房客人入住历史表") << QStringLiteral("INSERT") << 1 << false;
        QTest::newRow("the posting") << QStringLiteral("jd_gffb") << QStringLiteral("INSERT") << 2 << false;
        // Without an earlier posting the running total is inserted; the next row needs
        // `postedBefore`, because only an existing total is updated.
        QTest::newRow("the first running total") << QStringLiteral("jd_gffzb") << QStringLiteral("INSERT") << 2 << false;
        QTest::newRow("the running total") << QStringLiteral("jd_gffzb") << QStringLiteral("UPDATE") << 3 << true;
        QTest::newRow("the restart") << QStringLiteral("客房客人入住表") << QStringLiteral("UPDATE") << 1 << false;
        QTest::newRow("the account") << QStringLiteral("客人信息表") << QStringLiteral("UPDATE") << 2 << false;
        QTest::newRow("the shift") << QStringLiteral("u_zbyb") << QStringLiteral("UPDATE") << 1 << false;
        QTest::newRow("the deposit journal") << QStringLiteral("jd_yjb") << QStringLiteral("INSERT") << 1 << false;
        QTest::newRow("the movement journal") << QStringLiteral("期内发生明细表") << QStringLiteral("INSERT") << 3 << true;
    }
    void failureRollsEverythingBack()
    {
        QFETCH(QString, table);
        QFETCH(QString, event);
        QFETCH(int, gff);
        QFETCH(bool, postedBefore);
        Fixture f({.priceRight = true});
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        tavrinel().g_gff = gff;
        if (postedBefore)
            QVERIFY(f.t().execute(QStringLiteral("INSERT INTO jd_gffzb (krbh, fjh, gg, zff, gfcs) VALUES (?, ?, ?, 50, 3)"),
                                  {kGuest, kRoom, kType})
                    && f.t().commit());
        // The refusal comes after the seeded posting, so the test's own preparation is not
        // hindered by it, and before the snapshot.
        QVERIFY(fixtures::refuseStatements(f.t(), table, event));
        const QStringList before = f.snapshot();

        // The deposit of 50.00 is needed: with none, the account, shift and journal statements
        // would not be run and their rows could not fail.
        const Outcome outcome = extendAtNewPrice(request(f, yuan("120"), yuan("200"), yuan("50")));

        QCOMPARE(outcome.kind, Kind::Failed);
        QCOMPARE(outcome.title, kNewPriceFailedTitle);
        // Only the beginning is fixed, as the database's own reason follows the heading.
        QVERIFY2(outcome.text.startsWith(kNewPriceFailed + QLatin1Char('\n')), qPrintable(outcome.text));
        // Shows that the failure came from the refusal planted above and not from some other
        // error.
        QVERIFY2(outcome.text.contains(QStringLiteral("refused")), qPrintable(outcome.text));
        QCOMPARE(f.snapshot(), before);
        QVERIFY(f.messages.boxes().isEmpty());
    }

    // The fee is what the stay has run up when the extension commits, not when the room was
    // shown: an operator without the price right whose display is a day old is not refused.
    void feeAtTheCommit()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        tavrinel().g_gff = 1;
        // What a window would have displayed: 2 days, 200.00. The value is not handed to the
        // extension.
        const std::optional<FeeSoFar> shown = feeSoFar(f.t(), kGuest, kRoom, kNow);
        QVERIFY(shown);
        QCOMPARE(shown->fee, yuan("200"));
        // Moving the clock one day on makes the displayed fee out of date: at the commit it is 3
        // days, 300.00.
        f.clock.set(kNow.addDays(1));

        // The stay's own price and no typed fee, the one combination open to an operator without
        // the price right.
        const Outcome done = extendAtNewPrice(request(f, yuan("100")));

        QCOMPARE(done.kind, Kind::Extended);
        QCOMPARE(done.feePosted, yuan("300"));
        QCOMPARE(done.daysCharged, 3.0);
        const QList<Row> history = f.rows(QStringLiteral("SELECT 退房时间, 实住天数, 应付价格 FROM 客房客人入住历史表"));
        QCOMPARE(history.size(), 1);
        // The segment ends at the time of the commit, so its end, its days and its fee all rest on
        // the same moment.
        QCOMPARE(history[0].dateTime(QStringLiteral("退房时间")), kNow.addDays(1));
        QCOMPARE(history[0].value(QStringLiteral("实住天数")).toDouble(), 3.0);
        QCOMPARE(history[0].money(QStringLiteral("应付价格")), yuan("300"));
    }

    // A stay by the hour: the fee so far is its room charge and the segment counts its hours,
    // also when the operator with the price right types the fee; a room that takes no hourly
    // stays refuses.
    void hourlyStay_data()
    {
        QTest::addColumn<bool>("priceRight");
        QTest::addColumn<QString>("hourlyRule");
        QTest::addColumn<std::optional<Money>>("typedFee");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Money>("fee");
        // 90.00 booked for 3 hours is 30.00 an hour, and 2 hours have passed: 60.00. The request's
        // price is 30 too, so the missing price right does not matter.
        QTest::newRow("the charge of the hours") << false << room_charge::kPerHour << std::optional<Money>() << Kind::Extended
                                                 << QString() << yuan("60");
        QTest::newRow("a fee typed with the price right") << true << room_charge::kPerHour << std::optional<Money>(yuan("45"))
                                                          << Kind::Extended << QString() << yuan("45");
        // The price right does not help here. The fee column is just a filler, as the test returns
        // before comparing it.
        QTest::newRow("a room without hourly stays") << true << QString() << std::optional<Money>() << Kind::Refused
                                                     << room_charge::kNotAnHourlyRoom << Money();
    }
    void hourlyStay()
    {
        QFETCH(bool, priceRight);
        QFETCH(QString, hourlyRule);
        QFETCH(std::optional<Money>, typedFee);
        QFETCH(Kind, kind);
        QFETCH(QString, text);
        QFETCH(Money, fee);
        // In a stay by the hour, marked by pricing "0", the planned "days" are hours: 3 booked,
        // with check-in earlier on the same day.
        Fixture f({.priceRight = priceRight, .booked = yuan("90"), .planned = 3, .pricing = QStringLiteral("0"),
                   .checkIn = at(QStringLiteral("2026-05-10 12:00:00")), .hourlyRule = hourlyRule});
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        tavrinel().g_gff = 1;
        const QStringList before = f.snapshot();

        const Outcome outcome = extendAtNewPrice(request(f, yuan("30"), typedFee, Money(), 4));

        QCOMPARE(outcome.kind, kind);
        QCOMPARE(outcome.text, text);
        if (kind != Kind::Extended) {
            QCOMPARE(f.snapshot(), before);
            return;
        }
        // Hours, despite the name: the 2 since 12:00. The typed fee of 45.00 changes the amount
        // but not this count.
        QCOMPARE(outcome.daysCharged, 2.0);
        const QList<Row> history = f.rows(QStringLiteral("SELECT 实住天数, 应付价格, 记价方式 FROM 客房客人入住历史表"));
        QCOMPARE(history.size(), 1);
        QCOMPARE(history[0].value(QStringLiteral("实住天数")).toDouble(), 2.0);
        QCOMPARE(history[0].money(QStringLiteral("应付价格")), fee);
        QCOMPARE(history[0].text(QStringLiteral("记价方式")), QStringLiteral("0"));
        const QList<Row> stay = f.rows(QStringLiteral("SELECT 入住时间, 预住天数, 预定价格 FROM 客房客人入住表 WHERE 序号 = ?"), {f.stayId});
        QCOMPARE(stay[0].dateTime(QStringLiteral("入住时间")), kNow);
        QCOMPARE(stay[0].integer(QStringLiteral("预住天数")), 4);
        // 4 further hours at 30.00.
        QCOMPARE(stay[0].money(QStringLiteral("预定价格")), yuan("120"));
    }

    // A read the extension needs that fails (the room's type, what the fee so far needs) fails
    // it with the database's reason, and nothing is written.
    void failedReads_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");  // renamed away, so that reading it fails
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("byTheHour");  // only a stay by the hour reads for its fee so far
        QTest::newRow("the room's type") << QStringLiteral("客房信息表") << QStringLiteral("规格名称") << checks::kRoomReadFailed
                                         << false;
        QTest::newRow("the stay's fee so far") << QStringLiteral("jd_zdxsgz") << QStringLiteral("fz1")
                                               << checks::kFeeReadFailed << true;
    }
    void failedReads()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, label);
        QFETCH(bool, byTheHour);
        // Only the hourly setup reaches the table whose column is renamed for the fee; a stay by
        // the day would be extended without reading it.
        const Setup setup = byTheHour ? Setup{.priceRight = true, .booked = yuan("90"), .planned = 3, .pricing = QStringLiteral("0"),
                                              .checkIn = at(QStringLiteral("2026-05-10 12:00:00")), .hourlyRule = room_charge::kPerHour}
                                      : Setup{.priceRight = true};
        Fixture f(setup);
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        tavrinel().g_gff = 2;
        // Committed, so that the rename outlasts the rollback that follows the failed extension.
        QVERIFY(f.t().execute(QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO gone").arg(table, column)) && f.t().commit());
        const QStringList before = f.snapshot();

        // The fee is left open, so it has to be worked out from what the database holds.
        const Outcome outcome = extendAtNewPrice(request(f, yuan("120"), std::nullopt, yuan("50")));

        QCOMPARE(outcome.kind, Kind::Failed);
        QCOMPARE(outcome.title, kNewPriceFailedTitle);
        // Three parts, one to a line: the general heading, the label saying which read failed,
        // then the database's text.
        QVERIFY2(outcome.text.startsWith(kNewPriceFailed + QLatin1Char('\n') + label + QLatin1Char('\n')), qPrintable(outcome.text));
        QVERIFY2(outcome.text.contains(column), qPrintable(outcome.text));  // the database's reason
        QCOMPARE(f.snapshot(), before);
        QVERIFY(f.messages.boxes().isEmpty());
    }

    // Another PC restarts the stay while this one closes its segment: this one waits, finds the
    // stay no longer as it read it, and closes nothing.
    void restartedOnAnotherPc()
    {
        Fixture f({.priceRight = true});
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        // The test needs two connections competing for one row, with the second made to wait.
        if (TestDatabase::backend() != QLatin1String("postgres"))
            QSKIP("the embedded database lets one PC write at a time");
        tavrinel().g_gff = 1;
        // Both the check-in time and the planned days are changed, while number, guest and room
        // stay the same. The stay is thus still found, and only comparing it with what was read
        // before reveals the change.
        OtherPc other(f.database.connectionSpec(), [&](Operation &op) {
            return op.executeChanging(QStringLiteral("UPDATE 客房客人入住表 SET 入住时间 = ?, 预住天数 = 1 WHERE 序号 = ?"),
                                      {kNow.addSecs(-60), f.stayId}, QString(), QString());
        });
        // The other PC's update must be pending before the extension starts; otherwise there would
        // be nothing to wait for.
        QVERIFY2(other.hold(), qPrintable(other.failure()));
        const Outcome outcome = extendAtNewPrice(request(f, yuan("120"), yuan("200"), yuan("50")));
        // Checked before the outcome, because without the wait the results below would not show
        // how the two writers were kept apart.
        QVERIFY2(other.finish(), "the extension did not wait for the other PC's restart");

        QCOMPARE(outcome.kind, Kind::StayChanged);
        QCOMPARE(outcome.text, kStayChanged);
        QCOMPARE(f.count(QStringLiteral("客房客人入住历史表")), 0);
        QCOMPARE(f.count(QStringLiteral("jd_yjb WHERE sm = ?"), {deposit_top_up::kNote}), 0);
        // The 1 day is the other PC's value; had this extension gone through, it would read 2.
        QCOMPARE(f.scalar(QStringLiteral("SELECT 预住天数 FROM 客房客人入住表 WHERE 序号 = ?"), {f.stayId}).toInt(), 1);
    }
};

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// after it; without that the linker would miss its meta-object.
QTEST_MAIN(NewPriceExtensionTest)
#include "tst_new_price_extension.moc"
