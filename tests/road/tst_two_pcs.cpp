#include "frontdesk/charge_posting/posting_data.h"
#include "frontdesk/check_in/basket_data.h"
#include "frontdesk/check_in/check_in_data.h"
#include "frontdesk/check_in/stays_data.h"
#include "frontdesk/check_out/check_out_commit.h"
#include "frontdesk/reservations/reservation_data.h"
#include "frontdesk/settlement/settlement_data.h"
#include "hotel/room_state.h"
#include "hotel_builder.h"
#include "invariants.h"
#include "message_recorder.h"
#include "pc_processes.h"
#include "platform/globals.h"
#include "platform/operation.h"
#include "test_database.h"
#include "test_environment.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTest>

// Eight front-desk PCs, each a process of its own on the server, start the same operation at
// the same moment: one of each conflicting operation succeeds, every other PC is told plainly
// why not, and the books balance afterwards.
namespace {

using pcs::kDone;
using pcs::kNotDone;
using pcs::Pcs;
using pcs::Said;

const QDateTime kNow = at(QStringLiteral("2026-05-10 14:30:00"));
// The shifts began before the PCs act (a hand-over at the start would otherwise share their second).
const QDateTime kShiftStart = at(QStringLiteral("2026-05-10 08:00:00"));
const QString kType = QStringLiteral("标准间");
const QString kRoom = QStringLiteral("101");
const QString kGuest = QStringLiteral("26-05-10001");  // 赵一
const QString kName = QStringLiteral("赵一");
const Money kDeposit = Money::fromYuan(100);
constexpr int kPcs = 8;
constexpr int kGate = 4711;

using pcs::clerkOf;
using pcs::terminalOf;

// The guest a PC checks in when each PC brings its own (26-05-10011 ...).
QString guestOf(int pc)
{
    return QStringLiteral("26-05-100%1").arg(10 + pc);
}

Money yuan(const char *text)
{
    return Money::parseOrZero(QString::fromLatin1(text));
}

// --- the PCs -----------------------------------------------------------------------------------

// Argument: guest|room|how; "choose" adds the room to the guest's basket first, as the window
// does when the room is picked, otherwise the basket holds it already.
Said checkIn(const std::function<bool()> &ready)
{
    const pcs::LoggedInPc pc(kNow);
    const QStringList args = pcs::argument().split(QLatin1Char('|'));
    if (!ready())
        return {};
    if (args.value(2) == QLatin1String("choose")) {
        CollectingReporter reporter;
        basket::Entry entry;
        entry.room = args.value(1);
        entry.type = kType;
        entry.price = Money::fromYuan(300);
        entry.guest = args.value(0);
        if (!basket::addRoom(entry, &reporter))
            return {kNotDone, basket::kAddTitle, reporter.texts().join(QLatin1Char('\n'))};
    }
    check_in::Request request;
    request.guest = args.value(0);
    request.deposit = kDeposit;
    const check_in::Outcome outcome = check_in::completeCheckIn(request);
    return {outcome.kind == check_in::Outcome::Kind::Done ? kDone : kNotDone, outcome.title, outcome.text};
}

// Argument: guest|name: the guest's bill settled in cash.
Said settle(const std::function<bool()> &ready)
{
    const pcs::LoggedInPc pc(kNow);
    const QStringList args = pcs::argument().split(QLatin1Char('|'));
    settlement::Request request;
    request.guest = args.value(0);
    request.guestName = args.value(1);
    return pcs::settleBill(request, ready);
}

// Argument: guest|reservation number; without a number, every reservation of the guest.
Said convert(const std::function<bool()> &ready)
{
    const pcs::LoggedInPc pc(kNow);
    const QStringList args = pcs::argument().split(QLatin1Char('|'));
    if (!ready())
        return {};
    reservations::Conversion conversion;
    conversion.guest = args.value(0);
    conversion.guestName = kName;
    if (!args.value(1).isEmpty())
        conversion.reservation = args.value(1).toLongLong();
    conversion.deposit = kDeposit;
    const reservations::ConversionOutcome outcome = reservations::convert(conversion);
    return {outcome.outcome.kind == reservations::Outcome::Kind::Done ? kDone : kNotDone, outcome.outcome.title,
            outcome.outcome.text};
}

// Argument: guest|room|amount|times: that many telephone charges one after the other, the open
// row looked up before each (as the window does when the stay is chosen). Says the postings in
// order, "+" booked and "-" refused, and the refusals' texts.
Said postTelephone(const std::function<bool()> &ready)
{
    const pcs::LoggedInPc pc(kNow);
    const QStringList args = pcs::argument().split(QLatin1Char('|'));
    if (!ready())
        return {};
    QString order;
    QStringList refusals;
    for (int i = 0; i < args.value(3).toInt(); ++i) {
        const posting::OpenRowRead open =
            posting::readOpenRow(db::sqlca(), charge_posting::Kind::Telephone, args.value(0), args.value(1));
        db::sqlca().rollback();
        if (!open.row)
            return {QStringLiteral("not loaded"), order, open.failText};
        posting::AmountPosting charge;
        charge.kind = charge_posting::Kind::Telephone;
        charge.guest = args.value(0);
        charge.room = args.value(1);
        charge.key = open.row->key;
        charge.amount = Money::parseOrZero(args.value(2));
        charge.at = kNow;
        charge.operatorCode = clerkOf(pcs::number());
        const posting::Outcome outcome = posting::postAmount(db::sqlca(), charge);
        order += outcome.posted() ? QLatin1Char('+') : QLatin1Char('-');
        if (!outcome.posted())
            refusals << outcome.failure.text;
    }
    refusals.removeDuplicates();
    return {QStringLiteral("posted"), order, refusals.join(QLatin1Char('\n'))};
}

// Argument: guest|room|amount due.
Said checkOut(const std::function<bool()> &ready)
{
    const pcs::LoggedInPc pc(kNow);
    const QStringList args = pcs::argument().split(QLatin1Char('|'));
    if (!ready())
        return {};
    check_out::Request request;
    request.guest = args.value(0);
    request.guestName = kName;
    request.leaving = {{args.value(1), kType, room_charge::Count::whole(1), Money::parseOrZero(args.value(2))}};
    const check_out::Outcome outcome = check_out::commit(request);
    return {outcome.kind == check_out::Outcome::Kind::Committed ? kDone : kNotDone, outcome.title, outcome.text};
}

const std::map<QString, pcs::Role> kRoles{
    {QStringLiteral("check in"), checkIn},      {QStringLiteral("settle"), settle},
    {QStringLiteral("convert"), convert},       {QStringLiteral("post telephone"), postTelephone},
    {QStringLiteral("check out"), checkOut},
};

// --- the parent --------------------------------------------------------------------------------

struct Fixture {
    TestDatabase database;
    FakeServerClock clock{kNow};
    MessageRecorder messages;
    std::optional<fixtures::Hotel> hotel;

    Fixture()
    {
        resetGlobals();
        if (!database.isReady())
            return;
        hotel.emplace(database.sqlca());
        hotel->type(kType, {Money::fromYuan(300)}).floor(QStringLiteral("一楼")).room(kRoom, {.beds = 1});
        for (int pc = 1; pc <= kPcs; ++pc)
            hotel->terminal(terminalOf(pc), {.onDuty = clerkOf(pc)})
                .shift(terminalOf(pc), {.onDuty = clerkOf(pc), .start = kShiftStart});
    }
    ~Fixture() { resetGlobals(); }

    Transaction &t() { return database.sqlca(); }

    void exec(const QString &sql, const QVariantList &binds = {})
    {
        if (!t().execute(sql, binds) || !t().commit())
            QFAIL(qPrintable(sql + QLatin1Char('\n') + t().sqlerrtext));
    }
    QVariant scalar(const QString &sql, const QVariantList &binds = {}) const { return database.scalar(sql, binds); }
    Money money(const QString &sql, const QVariantList &binds = {}) const { return Money::fromVariant(scalar(sql, binds)); }
    QStringList lines(const QString &sql, const QVariantList &binds = {})
    {
        QStringList result;
        for (const Row &row : t().select(sql, binds)) {
            QStringList values;
            for (int i = 0; i < row.columnCount(); ++i)
                values << row.value(i).toString();
            result << values.join(QLatin1Char('|'));
        }
        t().rollback();
        return result;
    }
    // The terminals whose shift took money (deposits or takings moved).
    QStringList shiftsMoved() { return lines(QStringLiteral("SELECT zdh FROM u_zbyb WHERE qyf <> 0 OR qyy <> 0 ORDER BY zdh")); }

    // Runs the PCs, started together; each must say something.
    QList<Pcs::Result> race(const QList<Pcs::Pc> &pcs) { return pcs::race(database.connectionSpec(), pcs, kGate, 20000); }
};

// Empty when exactly one PC succeeded and every other one was refused with one of the
// `refusals` (its text contains it); else what went wrong.
QString judge(const QList<Pcs::Result> &results, const QStringList &refusals)
{
    int done = 0;
    QStringList unclear;
    for (const Pcs::Result &result : results) {
        if (result.said->kind == kDone) {
            ++done;
            continue;
        }
        const bool clear = std::any_of(refusals.begin(), refusals.end(),
                                       [&](const QString &refusal) { return result.said->text.contains(refusal); });
        if (!clear)
            unclear << result.said->line();
    }
    if (done == 1 && unclear.isEmpty())
        return {};
    return QStringLiteral("%1 succeeded; unclear refusals:\n%2\nall:\n%3")
        .arg(done)
        .arg(unclear.join(QLatin1Char('\n')), Pcs::describe(results));
}

// The PC (from 1) that succeeded; 0 when none did.
int winnerOf(const QList<Pcs::Result> &results)
{
    for (qsizetype i = 0; i < results.size(); ++i)
        if (results[i].said->kind == kDone)
            return int(i + 1);
    return 0;
}

} // namespace

class TwoPcsTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        if (TestDatabase::backend() != QLatin1String("postgres"))
            QSKIP("PCs at once need the server");
    }

    // Eight guests, one free single room, eight PCs pressing 完成 together: with the room in
    // every guest's basket already, or each PC picking it from the free rooms first. One guest
    // is in the room, his deposit in his PC's shift; the others are told the room is taken or
    // chosen already.
    void checkInToOneRoom_data()
    {
        QTest::addColumn<bool>("choose");
        QTest::newRow("completing") << false;
        QTest::newRow("picking the room and completing") << true;
    }
    void checkInToOneRoom()
    {
        QFETCH(bool, choose);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QList<Pcs::Pc> pcs;
        for (int pc = 1; pc <= kPcs; ++pc) {
            f.hotel->guest(QStringLiteral("客人%1").arg(pc), {.number = guestOf(pc), .left = 3});
            // Written straight into the basket (which never takes a room twice), so that the
            // completions themselves race.
            if (!choose)
                f.exec(QStringLiteral("INSERT INTO 入住临时表 (krbh, 房间名称, 规格名称, 预住天数, 预定价格, 折扣, 使用床位数, 记价方式) "
                                      "VALUES (?, ?, ?, 1, 300, 100, 1, '1')"),
                       {guestOf(pc), kRoom, kType});
            pcs << Pcs::Pc{QStringLiteral("check in"), QStringLiteral("%1|%2|%3").arg(guestOf(pc), kRoom, choose ? "choose" : "")};
        }

        const QList<Pcs::Result> results = f.race(pcs);
        if (QTest::currentTestFailed())
            return;

        const QString why = judge(results, {stays::roomTakenText(kRoom), stays::bedsExceededText(kRoom), basket::inBasketText(kRoom),
                                   basket::notLettableText(kRoom)});
        QVERIFY2(why.isEmpty(), qPrintable(why));
        const int winner = winnerOf(results);
        QCOMPARE(f.lines(QStringLiteral("SELECT 房间名称, 客人编号 FROM 客房客人入住表")),
                 QStringList{kRoom + QLatin1Char('|') + guestOf(winner)});
        QCOMPARE(f.scalar(QStringLiteral("SELECT 当前状态 FROM 客房信息表 WHERE 房间名称 = ?"), {kRoom}).toInt(), int(room_state::Occupied));
        QCOMPARE(f.lines(QStringLiteral("SELECT krbh FROM jd_yjb")), QStringList{guestOf(winner)});
        QCOMPARE(f.shiftsMoved(), QStringList{terminalOf(winner)});
        QCOMPARE(f.money(QStringLiteral("SELECT qyf FROM u_zbyb WHERE zdh = ?"), {terminalOf(winner)}), kDeposit);
        // The others keep their basket until their window is closed.
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM 入住临时表")).toInt(), choose ? 0 : kPcs - 1);
        for (int pc = 1; pc <= kPcs; ++pc)
            QVERIFY(basket::emptyBasket(guestOf(pc)));
        REQUIRE_BOOKS_BALANCE(f.t());
    }

    // Eight PCs settle the same guest's bill, loaded by each before: one settles it and takes
    // the money once; the others find the guest settled or his bill changed.
    void settleOneGuest()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.hotel->guest(kName, {.number = kGuest})
            .pastStay(kGuest, kRoom, {.due = yuan("300")})
            .deposit(kGuest, yuan("100"));
        // The deposit taken on an earlier shift of PC 1.
        f.hotel->earlierShift(terminalOf(1), {.deposits = yuan("100"), .guest = kGuest});
        f.exec(QStringLiteral("UPDATE 客房客人入住历史表 SET 预付款 = 100 WHERE 客人编号 = ?"), {kGuest});
        f.exec(QStringLiteral("INSERT INTO 附加费用表 (房间名称, 客人编号, 电话费, 餐饮费, 杂费, 结账, yjdhf, yjcyf, yjzf) "
                              "VALUES (?, ?, 10, 0, 0, 0, 0, 0, 0)"),
               {kRoom, kGuest});
        REQUIRE_BOOKS_BALANCE(f.t());
        QList<Pcs::Pc> pcs;
        for (int pc = 1; pc <= kPcs; ++pc)
            pcs << Pcs::Pc{QStringLiteral("settle"), kGuest + QLatin1Char('|') + kName};

        const QList<Pcs::Result> results = f.race(pcs);
        if (QTest::currentTestFailed())
            return;

        const QString why = judge(results, {settlement::kGuestGone, settlement::kBillChanged});
        QVERIFY2(why.isEmpty(), qPrintable(why));
        const int winner = winnerOf(results);
        QCOMPARE(f.scalar(QStringLiteral("SELECT 离开 FROM 客人信息表 WHERE 客人编号 = ?"), {kGuest}).toInt(), 1);
        QCOMPARE(f.money(QStringLiteral("SELECT 实付款 FROM 客人信息表 WHERE 客人编号 = ?"), {kGuest}), yuan("310"));
        QCOMPARE(f.lines(QStringLiteral("SELECT 已结账, 结帐处理服务员 FROM 客房客人入住历史表")), QStringList{QStringLiteral("1|") + clerkOf(winner)});
        QCOMPARE(f.lines(QStringLiteral("SELECT 结账, 操作员 FROM 附加费用表")), QStringList{QStringLiteral("1|") + clerkOf(winner)});
        QCOMPARE(f.shiftsMoved(), QStringList{terminalOf(winner)});
        QCOMPARE(f.money(QStringLiteral("SELECT qyy FROM u_zbyb WHERE zdh = ?"), {terminalOf(winner)}), yuan("310"));
        QCOMPARE(f.money(QStringLiteral("SELECT qyf FROM u_zbyb WHERE zdh = ?"), {terminalOf(winner)}), yuan("-100"));
        REQUIRE_BOOKS_BALANCE(f.t());
    }

    // Eight PCs turn the same reservation into a stay, or all of the guest's reservations (two
    // rooms) at once: the stays once, one deposit shared by them; the others find the
    // reservations gone.
    void convertReservations_data()
    {
        QTest::addColumn<bool>("all");
        QTest::newRow("one reservation") << false;
        QTest::newRow("all the guest's reservations") << true;
    }
    void convertReservations()
    {
        QFETCH(bool, all);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        const QString second = QStringLiteral("102");
        f.hotel->room(second, {.beds = 1}).guest(kName, {.number = kGuest, .left = 3});
        QStringList ids;
        for (const QString &room : {kRoom, second}) {
            const auto reserved = f.t().selectOne(
                QStringLiteral("INSERT INTO u_kfydb (fjh, krbh, xm, ydr, lxdh, ydczy, ksrq, jcrq, ts, fj, zk, bz) "
                               "VALUES (?, ?, ?, '孙经理', '138', '系统管理员', ?, ?, 1, 300, 100, '') RETURNING u_id"),
                {room, kGuest, kName, kNow.date(), kNow.date()});
            QVERIFY2(reserved && f.t().commit(), qPrintable(f.t().sqlerrtext));
            ids << reserved->text(QStringLiteral("u_id"));
        }
        QList<Pcs::Pc> pcs;
        for (int pc = 1; pc <= kPcs; ++pc)
            pcs << Pcs::Pc{QStringLiteral("convert"), kGuest + QLatin1Char('|') + (all ? QString() : ids[0])};

        const QList<Pcs::Result> results = f.race(pcs);
        if (QTest::currentTestFailed())
            return;

        const QString why = judge(results, {QStringLiteral("写入 \"u_kfydb\" 出错!"), QStringLiteral("此操作未订任何房间！"),
                                             stays::roomTakenText(kRoom), QStringLiteral("房间%1目前状态不能入住!").arg(kRoom)});
        QVERIFY2(why.isEmpty(), qPrintable(why));
        const int winner = winnerOf(results);
        QCOMPARE(f.lines(QStringLiteral("SELECT fjh FROM u_kfydb")), QStringList(all ? QStringList() : QStringList{second}));
        const QString stay = QLatin1Char('|') + kGuest + QLatin1Char('|') + clerkOf(winner);
        const QStringList stays = all ? QStringList{kRoom + stay, second + stay} : QStringList{kRoom + stay};
        QCOMPARE(f.lines(QStringLiteral("SELECT 房间名称, 客人编号, 入住处理服务员 FROM 客房客人入住表 ORDER BY 房间名称")), stays);
        QCOMPARE(f.money(QStringLiteral("SELECT 预付款 FROM 客人信息表 WHERE 客人编号 = ?"), {kGuest}), kDeposit);
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM jd_yjb")).toInt(), 1);
        QCOMPARE(f.shiftsMoved(), QStringList{terminalOf(winner)});
        REQUIRE_BOOKS_BALANCE(f.t());
    }

    // Two PCs post telephone charges to a guest, one after another, while a third checks him
    // out of the room: the check-out goes through; each PC's postings are booked until the guest
    // has left and refused from then on because he is no longer in the room, and the open row
    // holds exactly the postings booked. With an open row already there, and with none (both
    // first postings insert it).
    void postWhileCheckingOut_data()
    {
        QTest::addColumn<bool>("openRow");
        QTest::newRow("open row") << true;
        QTest::newRow("no open row yet") << false;
    }
    void postWhileCheckingOut()
    {
        QFETCH(bool, openRow);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.hotel->guest(kName, {.number = kGuest}).stay(kGuest, kRoom, {.occupy = true});
        if (openRow) {
            f.exec(QStringLiteral("INSERT INTO 附加费用表 (房间名称, 客人编号, 电话费, 餐饮费, 杂费, 结账, yjdhf, yjcyf, yjzf) "
                                  "VALUES (?, ?, 5, 0, 0, 0, 0, 0, 0)"),
                   {kRoom, kGuest});
            f.exec(QStringLiteral("INSERT INTO u_dhfqd (krbh, fjh, je, rq, czy) VALUES (?, ?, 5, ?, '系统管理员')"), {kGuest, kRoom, kNow});
        }
        const QString guestRoom = kGuest + QLatin1Char('|') + kRoom + QLatin1Char('|');
        const QList<Pcs::Pc> pcs{{QStringLiteral("post telephone"), guestRoom + QStringLiteral("7|20")},
                                 {QStringLiteral("check out"), guestRoom + QStringLiteral("300")},
                                 {QStringLiteral("post telephone"), guestRoom + QStringLiteral("11|20")}};

        const QList<Pcs::Result> results = f.race(pcs);
        if (QTest::currentTestFailed())
            return;

        QVERIFY2(results[1].said->kind == kDone, qPrintable(Pcs::describe(results)));
        Money posted = openRow ? yuan("5") : Money();
        int details = openRow ? 1 : 0;
        for (const auto &[pc, amount] : {std::pair{0, yuan("7")}, std::pair{2, yuan("11")}}) {
            const Said &said = *results[pc].said;
            QVERIFY2(said.kind == QLatin1String("posted") && QRegularExpression(QStringLiteral("^\\+*-*$")).match(said.title).hasMatch(),
                     qPrintable(Pcs::describe(results)));
            QVERIFY2(said.text.isEmpty() || said.text == charge_posting::kPostingFailText + QLatin1Char('\n') + charge_posting::kNotInRoomText,
                     qPrintable(Pcs::describe(results)));
            for (const QChar mark : said.title)
                if (mark == QLatin1Char('+')) {
                    posted += amount;
                    ++details;
                }
        }
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM u_dhfqd")).toInt(), details);
        QCOMPARE(f.money(QStringLiteral("SELECT COALESCE(SUM(je), 0) FROM u_dhfqd")), posted);
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM 附加费用表")).toInt(), details == 0 ? 0 : 1);
        if (details > 0)
            QCOMPARE(f.money(QStringLiteral("SELECT 电话费 FROM 附加费用表 WHERE 结账 = 0")), posted);
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM 客房客人入住表")).toInt(), 0);
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM 客房客人入住历史表 WHERE 客人编号 = ?"), {kGuest}).toInt(), 1);
        QCOMPARE(f.scalar(QStringLiteral("SELECT 当前状态 FROM 客房信息表 WHERE 房间名称 = ?"), {kRoom}).toInt(), int(room_state::ToClean));
        REQUIRE_BOOKS_BALANCE(f.t());
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (pcs::isChild())
        return pcs::runChild(kRoles);
    TwoPcsTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_two_pcs.moc"
