#include "../settings/database/maintenance_desk.h"
#include "app/all_windows.h"
#include "charges/rules/posting_rule_data.h"
#include "hotel/behaviour.h"
#include "hotel/session.h"
#include "hotel/stock_moves.h"
#include "hotel_builder.h"
#include "hotel_day_drive.h"
#include "invariants.h"
#include "member_fixture.h"
#include "message_recorder.h"
#include "platform/globals.h"
#include "platform/program.h"
#include "platform/settings.h"
#include "recording_printer.h"
#include "response_script.h"
#include "road_steps.h"
#include "scripted_files.h"
#include "settings/database/w_datawh.h"
#include "stock/goods/names.h"
#include "uikit/uo_comctl_datetime.h"
#include "test_database.h"
#include "test_environment.h"
#include "week_back_office_drive.h"
#include "week_drive.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTest>
#include <array>
#include <memory>

// A week at a hotel of three front-desk terminals, from 27 June to 3 July across the month's end,
// driven through the frame menu and the windows as the operators work them. Every day at every
// terminal the day cashier checks out yesterday's guest in cash and checks in today's (a night at
// 200, 100 of deposit in cash), who has 60 of dining posted and pays it in an interim settlement;
// the shift goes to the evening cashier at 15:00 (details looked at, voucher printed), who hands
// 10 of deposits and 50 of takings up to finance, takes 10 of deposits back down and drops 10;
// at 22:00 the shift goes back. Finance books a write-off of 5 and a line of income and expense;
// one terminal a day has its handed-up takings corrected from 50 to 40. At night the auditor
// lowers the deposit of 总台1's new guest to 80 and the charge of the guest 总台1 settled that day
// to 190, and posts the night's room fees; housekeeping frees the rooms left that day.
// Once in the week:
// - a guest signs his bill to a credit unit, which pays it at the desk; on 1 July finance closes
//   June in the credit ledger and prints the balances and the unit's statement, and the guest's
//   salesperson has his commission posted;
// - a meeting room booked, rented and settled; business-centre charges on a room account and in
//   cash; a VIP's points redeemed;
// - one-card accounts: a stored-value card and a count card issued, a range of cards issued, both
//   top-ups; a guest registered with his card pays his bill from it when he leaves, and a walk-in
//   pays the bar's cash point from it;
// - the storekeeper keeps his lists and receives towels, issues them, has some handed back, returns
//   some to the supplier, moves some to the front desk's warehouse and counts the rest; a guest
//   buys two through the sundry fee;
// - the payroll clerk keeps the payroll's lists and staff, enters June's sheet and closes the month.
// The morning after the week the database is backed up and the history before the week cleaned
// up, and the occupancy is read through its two report windows. The books balance after every
// step; at the end the week's takings, deposits, room fees, occupancy, card balances, towels on
// hand and payroll are the figures of the table below, worked out by hand.
using namespace week_drive;

namespace {

constexpr int kDays = 7;
constexpr int kTerminals = 3;
const QDate kFirstDay(2026, 6, 27);

struct Terminal {
    QString name;
    QString dayCashier, dayPassword;
    QString eveningCashier, eveningPassword;
    QStringList rooms;  // the day's guest takes the first on even days, the second on odd ones
};
const std::array<Terminal, kTerminals> kDesks = {{
    {QStringLiteral("总台1"), QStringLiteral("张一"), QStringLiteral("zhang101"), QStringLiteral("李一"), QStringLiteral("li101"),
     {QStringLiteral("101"), QStringLiteral("102")}},
    {QStringLiteral("总台2"), QStringLiteral("张二"), QStringLiteral("zhang202"), QStringLiteral("李二"), QStringLiteral("li202"),
     {QStringLiteral("103"), QStringLiteral("104")}},
    {QStringLiteral("总台3"), QStringLiteral("张三"), QStringLiteral("zhang303"), QStringLiteral("李三"), QStringLiteral("li303"),
     {QStringLiteral("105"), QStringLiteral("106")}},
}};
const QString kCashierLevel = QStringLiteral("前台收银");
const QString kFinanceLevel = QStringLiteral("财务");
const QString kAuditLevel = QStringLiteral("夜审");
const QString kHousekeepingLevel = QStringLiteral("客房中心");
const QString kFinance = QStringLiteral("王会计");
const QString kFinancePassword = QStringLiteral("wang2026");
const QString kAuditor = QStringLiteral("周夜审");
const QString kAuditorPassword = QStringLiteral("zhou2026");
const QString kHousekeeper = QStringLiteral("吴房务");
const QString kHousekeeperPassword = QStringLiteral("wu2026");
const QList<int> kFinanceRights{12};
const QList<int> kAuditRights{18};
const QList<int> kHousekeepingRights{11};
const QString kPayrollLevel = QStringLiteral("人事");
const QString kPayrollClerk = QStringLiteral("郑人事");
const QString kPayrollPassword = QStringLiteral("zheng2026");
const QList<int> kPayrollRights{7};
const QString kStockLevel = QStringLiteral("库房");
const QString kStorekeeper = QStringLiteral("孙库管");
const QString kStorekeeperPassword = QStringLiteral("sun2026");
const QList<int> kStockRights{14};

// The figures of one day's traffic at a terminal.
const QString kPrice = QStringLiteral("200");
const QString kDeposit = QStringLiteral("100");
const QString kCorrectedDeposit = QStringLiteral("80");
const QString kCorrectedCharge = QStringLiteral("190");
const QString kDining = QStringLiteral("60");
// One guest signs his bill to a credit unit: 总台3's guest of 29 June, whose deposit goes back when
// he leaves; he is 张业务's guest. The unit pays it at 总台3 that day; on 1 July finance closes June
// and 张业务's commission on the stay is posted at 总台3.
const QString kUnit = QStringLiteral("市文化局");
const QString kSigner = QStringLiteral("王主任");
const QString kPayer = QStringLiteral("刘会计");
const QString kSalesNumber = QStringLiteral("S01");
const QString kSalesName = QStringLiteral("张业务");
constexpr int kSigningDay = 2;
constexpr int kSigningDesk = 2;
constexpr int kMonthEndDay = 4;
// On 2 July 总台2's day cashier keeps the business centre's items and charges 10 of printing to
// the day's guest's room (settled with his bill the next morning) and 5 of copies in cash.
constexpr int kBusinessDay = 5;
constexpr int kBusinessDesk = 1;
const QString kPrinting = QStringLiteral("打印");
const QString kCopying = QStringLiteral("复印");
// On 28 June 总台1's day cashier keeps the meeting room 一号厅, books it for 华信公司 with 200 of
// deposit, turns the booking into a rental with 100 more and settles it at 800.
constexpr int kMeetingDay = 1;
const QString kMeetingRoom = QStringLiteral("一号厅");
// A VIP customer with 800 points on his card; on 3 July 总台1's day cashier redeems 300 at 0.5.
constexpr int kRedemptionDay = 6;
const QString kVip = QStringLiteral("261220001");
const QString kVipCard = QStringLiteral("K8");
// A guest who stayed before the week (free of charge): his history goes in the clean-up at the end.
const QString kEarlierGuest = QStringLiteral("旧客");
const QDateTime kEarlierStay = QDateTime(QDate(2026, 6, 10), QTime(11, 0));

// On 1 July the payroll clerk keeps the payroll's lists and staff, enters June's sheet and closes
// the month: 陈明 3000 + 200 - 100, 林芳 2800 + 0 - 50.
const QList<week_drive::PayItem> kPayItems = {{QStringLiteral("1"), QStringLiteral("基本工资")},
                                             {QStringLiteral("2"), QStringLiteral("奖金")},
                                             {QStringLiteral("3"), QStringLiteral("扣款"), true}};
const QList<week_drive::Employee> kStaff = {
    {QStringLiteral("001"), QStringLiteral("陈明"), QStringLiteral("客房部"), QStringLiteral("服务员")},
    {QStringLiteral("002"), QStringLiteral("林芳"), QStringLiteral("财务部"), QStringLiteral("出纳")}};
const QList<QStringList> kJunePay = {{QStringLiteral("3000"), QStringLiteral("200"), QStringLiteral("100")},
                                     {QStringLiteral("2800"), QString(), QStringLiteral("50")}};

// On 28 June the storekeeper keeps the warehouses, the supplier and the department, receives 20
// towels into 一号库, issues 5 to 客房部, which hands 2 back, returns 3 to the supplier, moves 6 to
// 前台库 (the front desk's sundry fee draws on it) and counts 7 in 一号库; on 3 July 总台2's guest
// buys 2 of them at 10.
constexpr int kStockDay = 1;
constexpr int kSaleDay = 6;
constexpr int kSaleDesk = 1;
const QString kTowel = QStringLiteral("毛巾");
const QString kTowelCode = QStringLiteral("mj");
const QString kStore = QStringLiteral("一号库");
const QString kDeskStore = QStringLiteral("前台库");
const QString kSupplier = QStringLiteral("百川商贸");
const QString kDepartment = QStringLiteral("客房部");

// On 29 June 总台1's day cashier issues from 一卡通管理 a stored-value card of 500 to 宾客11 (who
// arrives at 总台2 the next day and registers with it) and a count card of 10 uses for 300, and a
// range of five discount cards; on 30 June he tops the first up with 100 and buys the second 2
// more uses for 60. 宾客11's bill of 200 is paid from his card when he leaves on 1 July (his
// deposit goes back in cash).
constexpr int kCardDay = 2;
constexpr int kCardGuestDay = 3;
constexpr int kCardGuestDesk = 1;
const QString kValueCard = QStringLiteral("V500");
const QString kCountCard = QStringLiteral("T01");
const QString kCardPassword = QStringLiteral("1357");
const QString kSilver = QStringLiteral("银卡");
const QString kGold = QStringLiteral("金卡");
// On 2 July at 总台1 a walk-in buys two beers at the bar's cash point (12.50 each) and pays them
// from the stored-value card.
constexpr int kBarDay = 5;
const QString kBar = QStringLiteral("酒吧");

// ---- the week worked out by hand ----
//
// Per terminal: 7 guests checked in (7 x 100 of deposits), 6 settled in cash (6 x 200 of takings,
// each moving the guest's deposit out of the deposits), 7 interim settlements (7 x 60 of
// takings). At 总台3 one of the 6 signs instead (his deposit of 100 given back, no takings) and
// his unit pays the 200 at the desk: the same figures. The auditor, at 总台1, lowers every 总台1 guest's deposit by 20 on the night of the
// arrival (7 x -20 of deposits at 总台1, so 总台1's 6 settled guests take 80 each out of the
// deposits) and lowers the charge of the 6 guests 总台1 settled by 10 (6 x -10 of takings at 总台1).
//   总台1 takings 1200 + 420 - 60 + 800 (the meeting room) = 2360; deposits 700 - 140 - 6 x 80
//   = 80 (the meeting room's 200 + 100 went out again at its settlement).
//   总台2/总台3 takings 1200 + 420 = 1620; deposits 700 - 6 x 100 = 100; 总台2 besides collects
//   the 10 of printing on its guest's bill, and 宾客11's 200 is paid from his card (his deposit
//   given back, no takings, as for the signer): 1620 + 10 - 200 = 1430.
// In hand at the end: the deposits, as 7 x 10 went up and 7 x 10 came down; the takings less
// 7 x 50 handed up and 7 x 10 dropped, plus 10 for each correction and less 5 for each write-off
// (both fall to the terminal of the day's number modulo 3: 总台1 on days 0, 3, 6, the others on
// two days each).
//   总台1 2360 - 350 - 70 + 30 - 15 = 1955; 总台3 1620 - 350 - 70 + 20 - 10 = 1210; 总台2
//   1430 - 350 - 70 + 20 - 10 = 1020. Cards sold and topped up at the desk are in no shift.
struct TerminalWeek {
    QString terminal;
    QString takings;          // Σ 营业款 of its movements
    QString deposits;         // Σ 预付款 of its movements
    QString depositsInHand;   // jyf + qyf - sjyf + xfyf
    QString takingsInHand;    // jyy + qyy - sjyy + xfyy
};
const QList<TerminalWeek> kWeek = {
    {QStringLiteral("总台1"), QStringLiteral("2360.00"), QStringLiteral("80.00"), QStringLiteral("80.00"), QStringLiteral("1955.00")},
    {QStringLiteral("总台2"), QStringLiteral("1430.00"), QStringLiteral("100.00"), QStringLiteral("100.00"), QStringLiteral("1020.00")},
    {QStringLiteral("总台3"), QStringLiteral("1620.00"), QStringLiteral("100.00"), QStringLiteral("100.00"), QStringLiteral("1210.00")},
};
// The cards: the stored-value card 500 + 100 - 200 - 25 = 375, the count card 10 + 2 uses, none used;
// the five discount cards of the range; the VIP's card K8 holds no money.
const QStringList kCards = {"8001|折扣卡|0.00|0", "8002|折扣卡|0.00|0", "8003|折扣卡|0.00|0", "8004|折扣卡|0.00|0",
                            "8005|折扣卡|0.00|0", "K8|储值卡|0.00|0", "T01|计次卡|0.00|12", "V500|储值卡|375.00|0"};
// The stored-value card's journal: issued with 500, topped up with 100, 200 paid at the desk, 25 at
// the bar.
const QStringList kValueCardJournal = {"发卡|500.00|500.00", "充值|100.00|600.00", "消费|-200.00|400.00",
                                       "消费|-25.00|375.00"};
// Towels on hand: 一号库 20 - 5 + 2 - 3 - 6 = 8, counted 7; 前台库 6 - 2 sold.
const QStringList kTowelsOnHand = {"一号库|7.00", "前台库|4.00"};
// June's payroll: 3100 for 陈明 and 2750 for 林芳.
const QStringList kJunePayroll = {"001|3100.00", "002|2750.00"};
const QString kJunePayrollTotal = QStringLiteral("5850.00");
// Room fees: three rooms let each of the seven nights at 200, posted once a night.
const QString kWeekRoomFees = QStringLiteral("4200.00");
const int kRoomNightsPerNight = 3;
// Occupancy: 3 of the 6 rooms each night, 21 room-nights in the week.
const int kWeekRoomNights = 21;
// Every guest arrives at 10:00 and leaves before 12:00 the next morning: the day he leaves does not
// count, so each day 3 of the 6 rooms are occupied, 50.00 %.
const QStringList kDailyRates = {"0627|50.00", "0628|50.00", "0629|50.00", "0630|50.00",
                                 "0701|50.00", "0702|50.00", "0703|50.00"};
// Per room type and guest kind: 21 room-days of 6 rooms x 7 days (50.00 %), 21 stays (18 left, 3
// still in), 4200 of room fees, 200.00 a room-day; every guest is an individual, no group.
const QStringList kOccupancyAnalysis = {"标准间 21 50.00 21 4200 200.00", "团体 0 0.00 0 0 0.00",
                                        "散客 21 50.00 21 4200 200.00"};

// A valid 18-digit resident number for the n-th guest of the week.
QString idNumber(int n)
{
    static const int weights[17] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    const QString body = QStringLiteral("11010119800101%1").arg(n + 100, 3, 10, QLatin1Char('0')) + QLatin1Char('1');
    const QString digits = body.left(17);
    int sum = 0;
    for (int i = 0; i < 17; ++i)
        sum += digits[i].digitValue() * weights[i];
    return digits + QStringLiteral("10X98765432").at(sum % 11);
}

QString guestName(int day, int desk)
{
    return QStringLiteral("宾客%1").arg(day * kTerminals + desk + 1);
}

QDateTime onDay(int day, const char *time)
{
    return QDateTime(kFirstDay.addDays(day), QTime::fromString(QString::fromLatin1(time), QStringLiteral("HH:mm")));
}

struct Week {
    TemporarySettings settings;
    FakeServerClock server{onDay(0, "08:00")};
    FakePcClock pc{onDay(0, "08:00")};
    TestDatabase database;
    MessageRecorder messages;
    ResponseScript responses;
    RecordingPrinter printer;
    ScriptedFiles files;
    maintenance::FolderAnswer folders;
    std::array<std::array<QString, kTerminals>, kDays> guests;  // guest numbers by day and terminal
    bool ready = false;

    Week()
    {
        hotel_day::beginTheDay();
        if (!database.isReady())
            return;
        f_set_file(kSettingsSection, QStringLiteral("ftt"), QStringLiteral("0"));
        f_set_file(kSettingsSection, QStringLiteral("dj"), QStringLiteral("0"));
        f_set_file(kSettingsSection, QStringLiteral("ifzkf"), QStringLiteral("0"));
        f_set_file(kSettingsSection, QStringLiteral("regtostay"), QStringLiteral("1"));
        f_set_file(kSettingsSection, QStringLiteral("leavetopay"), QStringLiteral("1"));
        behaviour::write(QStringLiteral("leavetime"), QStringLiteral("12:00"));
        behaviour::write(QStringLiteral("moreleavetime"), QStringLiteral("18:00"));
        QList<int> cashierRights;
        for (int f = 1; f <= session::kRightFlags; ++f)
            cashierRights << f;
        fixtures::Hotel h(t());
        h.type(QStringLiteral("标准间"), {Money::fromYuan(200)}).floor(QStringLiteral("一楼"));
        // The rooms of the first day are vacant; the others wait for the first night's cleaning.
        for (const Terminal &desk : kDesks) {
            h.room(desk.rooms[0]);
            h.room(desk.rooms[1], {.state = room_state::ToClean});
        }
        h.level(kCashierLevel, cashierRights);
        for (const Terminal &desk : kDesks) {
            h.account(desk.dayCashier, {.password = desk.dayPassword, .level = kCashierLevel})
                .account(desk.eveningCashier, {.password = desk.eveningPassword, .level = kCashierLevel})
                .terminal(desk.name, {.onDuty = desk.dayCashier})
                .shift(desk.name, {.onDuty = desk.dayCashier, .start = onDay(0, "08:00")});
        }
        h.level(kFinanceLevel, kFinanceRights)
            .account(kFinance, {.password = kFinancePassword, .level = kFinanceLevel})
            .level(kAuditLevel, kAuditRights)
            .account(kAuditor, {.password = kAuditorPassword, .level = kAuditLevel})
            .level(kHousekeepingLevel, kHousekeepingRights)
            .account(kHousekeeper, {.password = kHousekeeperPassword, .level = kHousekeepingLevel})
            .level(kPayrollLevel, kPayrollRights)
            .account(kPayrollClerk, {.password = kPayrollPassword, .level = kPayrollLevel})
            .level(kStockLevel, kStockRights)
            .account(kStorekeeper, {.password = kStorekeeperPassword, .level = kStockLevel});
        h.creditUnit(kUnit, {.shortCode = QStringLiteral("SWHJ"), .head = kSigner}).ledgerMonth(kUnit, QStringLiteral("2026-06"), {.opening = Money()})
            .salesperson(kSalesNumber, kSalesName)
            .guest(kEarlierGuest, {.left = 1, .leftAt = kEarlierStay})
            .pastStay(kEarlierGuest, kDesks[0].rooms[0], {.checkOut = kEarlierStay, .due = Money(), .settled = 1});
        if (!h.ok())
            return;
        fixtures::Members members(t());
        members.vip(kVip, QStringLiteral("钱二"), {.card = kVipCard, .points = 800})
            .card(kVipCard, {.points = 800, .holder = QStringLiteral("钱二")});
        if (!members.ok())
            return;
        // The towels in the goods catalogue, counted in stock; the front desk's sundry fee draws on
        // 前台库.
        if (!t().execute(QStringLiteral("INSERT INTO u_xfxmb (xmmc, jc, jg, kcjs) VALUES (?, ?, 10, '是')"), {kTowel, kTowelCode})
            || !t().execute(QStringLiteral("UPDATE u_syd SET ckck = ? WHERE syd = ?"), {kDeskStore, stock_moves::kFrontDeskSundryCashPoint})
            || !t().commit()) {
            t().rollback();
            return;
        }
        // The bar's cash point, selling at the first price, and its beer.
        if (!t().execute(QStringLiteral("INSERT INTO u_xmlb (bh, xmlb) VALUES ('01', '酒水')"))
            || !t().execute(QStringLiteral("INSERT INTO u_xfxmb (xmlb, xmmc, jc, jg, ggsm, kcjs) VALUES ('酒水', '啤酒', 'pj', 12.5, '瓶', '否')"))
            || !t().execute(QStringLiteral("INSERT INTO u_syd (bh, syd, jgxh) VALUES ('01', ?, '1')"), {kBar}) || !t().commit()) {
            t().rollback();
            return;
        }
        // The one-card levels; a card's password is asked when it pays.
        if (!t().execute(QStringLiteral("INSERT INTO xy_hysz (hydjbh, hydj, csjf, dzbl) VALUES ('1', ?, '0', 9), ('2', ?, '0', 9)"),
                         {kSilver, kGold})
            || !t().execute(QStringLiteral("INSERT INTO xy_yesno (cardyesno) VALUES ('需要')")) || !t().commit()) {
            t().rollback();
            return;
        }
        // The credit ledger's current month (no window sets it before the ledger has one).
        if (!t().execute(QStringLiteral("INSERT INTO jd_gzqb (bqyf) VALUES ('2026-06')")) || !t().commit()) {
            t().rollback();
            return;
        }
        // The billing rule: the night audit posts the room fees.
        ready = t().execute(QStringLiteral("UPDATE jd_jfgz SET gffgz = 3, yssj = ?"), {onDay(0, "23:30")}) && t().commit();
        t().rollback();
    }
    ~Week() { hotel_day::endTheDay(); }

    Transaction &t() { return database.sqlca(); }
    Hands hands() { return {messages, responses}; }
    void at(const QDateTime &now)
    {
        server.set(now);
        pc.set(now);
    }
    QStringList rows(const QString &table, const QStringList &columns, const QString &rest = {}, const QVariantList &binds = {})
    {
        return hotel_day::rows(t(), table, columns, rest, binds);
    }

    // The program started at the terminal and the operator logged in through the login window;
    // the start-up has fixed the language and read the billing rule.
    bool logIn(const QString &terminal, const QString &name, const QString &password)
    {
        hotel_day::closeTheProgram();
        resetGlobals();
        program::resetEnded();
        messages.clear();
        setTerminalName(terminal);
        tavrinel().g_v = QStringLiteral("c");
        tavrinel().g_gff = posting_rule::readMode(t());
        tavrinel().g_ykt = 1;  // the hotel keeps one-card accounts
        t().rollback();
        return hotel_day::logInThroughWindow(name, password);
    }
};

} // namespace

#define STEP() ROAD_STEP(m_week, m_failed, "the week")

// One operator's action, then the books must balance and no question was left to its default.
#define ACT(what, action)                                                                       \
    do {                                                                                        \
        const QString what_ = QStringLiteral("day %1, %2").arg(day).arg(QString(what));         \
        action;                                                                                 \
        if (QTest::currentTestFailed())                                                         \
            QFAIL(qPrintable(what_));                                                           \
        const auto violations_ = invariants::check(w.t());                                      \
        QVERIFY2(violations_.isEmpty(), qPrintable(what_ + QLatin1Char('\n') + invariants::describe(violations_))); \
        QVERIFY2(w.messages.unanswered().isEmpty(), qPrintable(what_));                         \
    } while (false)

#define LOG_IN(terminal, name, password) QVERIFY2(w.logIn(terminal, name, password), qPrintable(name))

class HotelWeekTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        registerAllWindows();
        m_week = std::make_unique<Week>();
        ROAD_REQUIRE_DAY_DATABASE(m_week);
        QVERIFY(m_week->ready);
        REQUIRE_BOOKS_BALANCE(m_week->t());
    }
    void cleanupTestCase() { m_week.reset(); }
    void cleanup()
    {
        m_popupmain::setPopHandler(nullptr);
        driver::settle();
        road::noteFailedStep(m_failed);
        if (m_week)
            m_week->messages.clear();
    }

    void day_data()
    {
        QTest::addColumn<int>("day");
        for (int day = 0; day < kDays; ++day)
            QTest::newRow(qPrintable(kFirstDay.addDays(day).toString(Qt::ISODate))) << day;
    }
    // One day of the week at the three terminals and its night.
    void day()
    {
        STEP();
        QFETCH(int, day);
        Week &w = *m_week;
        const Hands h = w.hands();
        const int corrected = day % kTerminals;  // the terminal of the day's write-off and correction

        // The morning: yesterday's guest out, today's in, a dinner paid in the interim.
        for (int i = 0; i < kTerminals; ++i) {
            const Terminal &desk = kDesks[i];
            w.at(onDay(day, "09:00").addSecs(60 * i));
            LOG_IN(desk.name, desk.dayCashier, desk.dayPassword);
            if (day > 0) {
                Money total, collected;
                const QString leaving = desk.rooms[(day - 1) % 2];
                const bool card = day - 1 == kCardGuestDay && i == kCardGuestDesk;
                w.messages.clear();
                ACT("check-out of " + leaving, checkOut(h, leaving, &total, &collected, card ? kCardPassword : QString()));
                if (card)
                    QVERIFY(w.messages.texts().contains(QStringLiteral("使用储值卡结帐,请输入储值卡密码,并退客人押金:100元")));
                const Money bill = Money::parseOrZero(kPrice) + (day - 1 == kBusinessDay && i == kBusinessDesk ? Money::fromYuan(10) : Money());
                QCOMPARE(total, bill);
                if ((day - 1 != kSigningDay || i != kSigningDesk) && !card) {
                    const Money deposit = Money::parseOrZero(i == 0 ? kCorrectedDeposit : kDeposit);
                    QCOMPARE(collected, bill - deposit);
                }
            }
            const QString room = desk.rooms[day % 2];
            w.at(onDay(day, "10:00").addSecs(60 * i));
            QString &guest = w.guests[day][i];
            const bool signs = day == kSigningDay && i == kSigningDesk;
            const bool card = day == kCardGuestDay && i == kCardGuestDesk;
            ACT("check-in into " + room, checkIn(h, {guestName(day, i), idNumber(day * kTerminals + i), room,
                                                     kDeposit, signs ? kUnit : QString(),
                                                     signs ? kSigner : QString(), signs ? kSalesName : QString(),
                                                     card ? kValueCard : QString()},
                                                 &guest));
            w.at(onDay(day, "11:00").addSecs(60 * i));
            ACT("dining on " + room, postDining(h, room, guest, kDining));
            w.at(onDay(day, "11:30").addSecs(60 * i));
            ACT("interim settlement of " + room, interimDining(h, room, kDining));
            if (day == kSigningDay + 1 && i == kSigningDesk) {
                w.at(onDay(day, "12:00"));
                ACT("the unit pays", unitPaysItsBills(h, kUnit, kPayer, kPrice));
            }
            if (day == kMeetingDay && i == 0) {
                w.at(onDay(day, "11:50"));
                ACT("meeting room", meetingRoomBookedRentedSettled(h, kMeetingRoom, QStringLiteral("华信公司"), kFirstDay.addDays(day),
                                                                   QStringLiteral("200"), QStringLiteral("100"), QStringLiteral("800")));
                QCOMPARE(w.rows(QStringLiteral("jd_hysjzb"), {"hysmc", "khmc", "$yj", "$je", "state"}),
                         QStringList{kMeetingRoom + "|华信公司|300.00|800.00|1"});
                QCOMPARE(w.rows(QStringLiteral("jd_hysb"), {"hysmc", "state"}), QStringList{kMeetingRoom + "|空闲"});
            }
            if (day == kCardDay && i == 0) {
                w.at(onDay(day, "11:40"));
                ACT("stored-value card issued", issueCard(h, {kValueCard, guestName(kCardGuestDay, kCardGuestDesk), QStringLiteral("储值卡"),
                                                              QStringLiteral("500"), {}, kCardPassword, kSilver}));
                ACT("count card issued", issueCard(h, {kCountCard, QStringLiteral("赵客"), QStringLiteral("计次卡"), QStringLiteral("300"),
                                                       QStringLiteral("10"), {}, kSilver}));
                ACT("cards issued in a range", batchIssue(h, QStringLiteral("8001"), QStringLiteral("8005"), kGold));
            }
            if (day == kCardDay + 1 && i == 0) {
                w.at(onDay(day, "11:40"));
                ACT("stored-value top-up", topUpValue(h, kValueCard, QStringLiteral("100")));
                ACT("uses bought", topUpUses(h, kCountCard, QStringLiteral("60"), QStringLiteral("2")));
            }
            if (day == kBarDay && i == 0) {
                w.at(onDay(day, "11:40"));
                ACT("beers paid by card", cardPaysAtCashPoint(h, kBar, QStringLiteral("pj"), 2, kValueCard, kCardPassword));
                QCOMPARE(w.rows(QStringLiteral("u_xfsyb"), {"xmmc", "$je", "syd"}),
                         (QStringList{"啤酒|12.50|" + kBar, "啤酒|12.50|" + kBar}));
            }
            if (day == kSaleDay && i == kSaleDesk) {
                w.at(onDay(day, "11:40"));
                ACT("towels sold", sellGoods(h, room, guest, kTowel, QStringLiteral("2")));
                QCOMPARE(w.rows(QStringLiteral("附加费用表"), {"房间名称", "$杂费"}, QStringLiteral("WHERE 客人编号 = ? AND 结账 = 0"), {guest}),
                         QStringList{room + "|20.00"});
            }
            if (day == kRedemptionDay && i == 0) {
                w.at(onDay(day, "11:55"));
                QString held, cash;
                ACT("points redeemed", redeemPoints(h, kVip, QStringLiteral("300"), QStringLiteral("0.5"), &held, &cash));
                QCOMPARE(held, QStringLiteral("800"));
                QCOMPARE(cash, QStringLiteral("150.00"));
                QCOMPARE(w.database.scalar(QStringLiteral("SELECT ljjf FROM u_vipkh WHERE vipbh = ?"), {kVip}).toInt(), 500);
                QCOMPARE(w.database.scalar(QStringLiteral("SELECT dqjf FROM xy_hygl WHERE hybh = ?"), {kVipCard}).toInt(), 500);
            }
            if (day == kBusinessDay && i == kBusinessDesk) {
                w.at(onDay(day, "11:45"));
                ACT("business-centre items", keepBusinessItems({{QStringLiteral("01"), kPrinting}, {QStringLiteral("02"), kCopying}}));
                ACT("business-centre charges", businessCharges(h, guest, room, kPrinting, QStringLiteral("10"), kCopying, QStringLiteral("5")));
                QCOMPARE(w.rows(QStringLiteral("u_swsf"), {"xm", "$je", "jzfs"}, QStringLiteral("ORDER BY u_id")),
                         (QStringList{kPrinting + "|10.00|2", kCopying + "|5.00|1"}));
                QCOMPARE(w.rows(QStringLiteral("u_swsf"), {"fjmc", "xm"}, QStringLiteral("WHERE krbh = ?"), {guest}),
                         QStringList{room + "|" + kPrinting});
            }
            if (day == kMonthEndDay && i == kSigningDesk) {
                w.at(onDay(day, "12:00"));
                QStringList stays;
                QString commission;
                ACT("commission", postCommission(h, kSalesNumber, &stays, &commission));
                QCOMPARE(stays, QStringList{w.guests[kSigningDay][kSigningDesk] + "|" + desk.rooms[kSigningDay % 2] + "|200"});
                QCOMPARE(commission, QStringLiteral("50"));
                QCOMPARE(w.rows(QStringLiteral("业务员提成表"), {"业务员编号", "$提成金额", "房间名称"}),
                         QStringList{kSalesNumber + "|50.00|" + desk.rooms[kSigningDay % 2]});
            }
        }

        if (day == kStockDay) {
            // 13:00 the storekeeper at 总台1.
            w.at(onDay(day, "13:00"));
            LOG_IN(kDesks[0].name, kStorekeeper, kStorekeeperPassword);
            ACT("warehouse", keepStockName("m_仓库设置", names::w_kfcksz, "ckmc", kStore));
            ACT("front desk's warehouse", keepStockName("m_仓库设置", names::w_kfcksz, "ckmc", kDeskStore));
            ACT("supplier", keepStockName("m_供货商设置", names::w_kfghssz, "mc", kSupplier));
            ACT("department", keepStockName("m_领料部门设置", names::w_kfllbmsz, "mc", kDepartment));
            w.at(onDay(day, "13:10"));
            ACT("towels received", receiveGoods(h, kTowelCode, QStringLiteral("20"), QStringLiteral("6.50"), kSupplier, kStore));
            w.at(onDay(day, "13:20"));
            ACT("towels issued", issueGoods(h, kTowelCode, QStringLiteral("5"), kStore, kDepartment));
            w.at(onDay(day, "13:25"));
            ACT("towels handed back", departmentReturnsGoods(h, kTowelCode, QStringLiteral("2"), QStringLiteral("6.50"), kSupplier, kStore));
            w.at(onDay(day, "13:30"));
            ACT("towels returned", returnGoods(h, kTowelCode, QStringLiteral("3"), kStore));
            w.at(onDay(day, "13:40"));
            ACT("towels moved", transferGoods(h, kTowelCode, QStringLiteral("6"), kStore, kDeskStore));
            w.at(onDay(day, "13:50"));
            ACT("towels counted", countGoods(h, kTowel, kStore, QStringLiteral("7")));
        }

        // 15:00 the first hand-over at each terminal; the evening cashier's money.
        for (int i = 0; i < kTerminals; ++i) {
            const Terminal &desk = kDesks[i];
            w.at(onDay(day, "14:55").addSecs(60 * i));
            LOG_IN(desk.name, desk.dayCashier, desk.dayPassword);
            w.at(onDay(day, "15:00").addSecs(60 * i));
            const qsizetype printed = w.printer.jobs().size();
            int detail = 0, movements = 0;
            ACT("hand-over to " + desk.eveningCashier,
                handOver(h, desk.eveningCashier, desk.dayPassword, desk.eveningPassword, QStringLiteral("钥匙两把"), &detail,
                         &movements));
            QVERIFY(detail >= 0 && movements >= 0);
            QCOMPARE(w.printer.jobs().size(), printed + 1);

            w.at(onDay(day, "16:00").addSecs(60 * i));
            LOG_IN(desk.name, desk.eveningCashier, desk.eveningPassword);
            QVERIFY(session::onDuty());
            ACT("hand-up", handUp(h, kFinance, QStringLiteral("10"), QStringLiteral("50"), desk.eveningPassword, kFinancePassword));
            if (i == corrected) {
                w.at(onDay(day, "16:15").addSecs(60 * i));
                ACT("takings correction", correctHandedUpTakings(h, QStringLiteral("50"), QStringLiteral("40"), kFinance,
                                                                 desk.eveningPassword, kFinancePassword));
            }
            w.at(onDay(day, "16:30").addSecs(60 * i));
            ACT("hand-down", handDown(h, kFinance, QStringLiteral("10"), desk.eveningPassword, kFinancePassword));
            w.at(onDay(day, "17:00").addSecs(60 * i));
            ACT("cash drop", cashDrop(h, QStringLiteral("10"), desk.eveningPassword));
        }

        // 18:00 finance.
        w.at(onDay(day, "18:00"));
        LOG_IN(kDesks[0].name, kFinance, kFinancePassword);
        ACT("write-off", writeOff(h, kDesks[corrected].name, QStringLiteral("少收房费"), QStringLiteral("-5")));
        w.at(onDay(day, "18:10"));
        ACT("income and expense", incomeAndExpense(h, QStringLiteral("会议室租金"), QStringLiteral("100"), QStringLiteral("购买布草"),
                                                   QStringLiteral("30"), QStringLiteral("刘经理")));
        if (day == kMonthEndDay) {
            w.at(onDay(day, "18:20"));
            ACT("June closed", closeLedgerMonth(h, QStringLiteral("2026-06")));
            // June's balances and the unit's statement: the stay signed and the payment.
            const QString room = kDesks[kSigningDesk].rooms[kSigningDay % 2];
            QStringList shown, printed;
            ACT("balance table", balanceTable(h, QStringLiteral("202606"), &shown, &printed));
            QCOMPARE(shown, QStringList{kUnit + "|0|200|200|0"});
            QCOMPARE(printed, shown);
            ACT("statement", unitStatement(h, QStringLiteral("SW"), kUnit, QStringLiteral("20260601"), QStringLiteral("20260630"),
                                           &shown, &printed));
            QCOMPARE(shown, (QStringList{"前台费用" + room + "|200|", "收款||200"}));
            QCOMPARE(printed, shown);

            // 18:30 the payroll clerk: June's sheet entered and the month closed.
            w.at(onDay(day, "18:30"));
            LOG_IN(kDesks[0].name, kPayrollClerk, kPayrollPassword);
            ACT("payroll period", setPayrollPeriod(h, QStringLiteral("2026"), QStringLiteral("6")));
            ACT("payroll lists", keepPayrollLists({QStringLiteral("客房部"), QStringLiteral("财务部")},
                                                           {QStringLiteral("服务员"), QStringLiteral("出纳")}, kPayItems));
            ACT("staff", recordStaff(h, kStaff));
            ACT("June's payroll", enterPayroll(h, kJunePay));
            QString next;
            ACT("June's payroll closed", closePayrollMonth(h, QStringLiteral("2026-6"), &next));
            QCOMPARE(next, QStringLiteral("2026-7"));
            QString total;
            ACT("payroll query", payrollTotal(QStringLiteral("2026"), QStringLiteral("6"), &total));
            QCOMPARE(total, kJunePayrollTotal);
        }

        // 22:00 the second hand-over at each terminal.
        for (int i = 0; i < kTerminals; ++i) {
            const Terminal &desk = kDesks[i];
            w.at(onDay(day, "21:55").addSecs(60 * i));
            LOG_IN(desk.name, desk.eveningCashier, desk.eveningPassword);
            w.at(onDay(day, "22:00").addSecs(60 * i));
            const qsizetype printed = w.printer.jobs().size();
            int detail = 0, movements = 0;
            ACT("hand-over to " + desk.dayCashier,
                handOver(h, desk.dayCashier, desk.eveningPassword, desk.dayPassword, QStringLiteral("钥匙两把"), &detail, &movements));
            QCOMPARE(w.printer.jobs().size(), printed + 1);
        }

        // 23:30 the night audit at 总台1: the corrections and the night's room fees.
        w.at(onDay(day, "23:30"));
        LOG_IN(kDesks[0].name, kAuditor, kAuditorPassword);
        QPointer<SheetWindow> audit = fromMenu("m_夜审", names::w_ys);
        QVERIFY(audit);
        ACT("deposit corrected", correctPrepayment(h, *audit, kDesks[0].rooms[day % 2], kCorrectedDeposit));
        if (day > 0)
            ACT("charge corrected", correctSettledCharge(h, *audit, kDesks[0].rooms[(day - 1) % 2], kCorrectedCharge));
        ACT("room fees posted", postRoomFees(h, *audit));
        driver::closeWorkWindows();
        QCOMPARE(w.rows(QStringLiteral("jd_gffb"), {"fjh", "$ff"}, QStringLiteral("WHERE gfrq >= ? AND gfrq < ? ORDER BY fjh"),
                        {onDay(day, "00:00"), onDay(day + 1, "00:00")}),
                 (QStringList{kDesks[0].rooms[day % 2] + "|200.00", kDesks[1].rooms[day % 2] + "|200.00",
                              kDesks[2].rooms[day % 2] + "|200.00"}));

        // 23:50 housekeeping frees the rooms left today.
        w.at(onDay(day, "23:50"));
        LOG_IN(kDesks[0].name, kHousekeeper, kHousekeeperPassword);
        ACT("housekeeping", housekeepingPass(h));
        QStringList states;
        for (const Terminal &desk : kDesks)
            states << desk.rooms[0] + (day % 2 == 0 ? "|1" : "|0") << desk.rooms[1] + (day % 2 == 1 ? "|1" : "|0");
        QCOMPARE(w.rows(QStringLiteral("客房信息表"), {"房间名称", "当前状态"}, QStringLiteral("ORDER BY 房间名称")), states);
    }

    // The morning after: 张一 backs the database up (into the backup folder, or on the server) and
    // cleans up the history before the week: the earlier guest goes, the week stays whole.
    void backUpAndCleanUpBeforeTheWeek()
    {
        STEP();
        Week &w = *m_week;
        const int day = kDays;
        w.at(onDay(day, "09:00"));
        LOG_IN(kDesks[0].name, kDesks[0].dayCashier, kDesks[0].dayPassword);
        maintenance::useConnection(w.settings, w.database);
        const bool server = maintenance::postgres();
        if (server && QStandardPaths::findExecutable(QStringLiteral("pg_dump")).isEmpty()) {
            qWarning("pg_dump is not installed on this machine: no backup");
        } else {
            QPointer<w_database> maintain = frame_drive::fromMenu<w_database>(QStringLiteral("m_数据库维护"), names::w_database);
            QVERIFY(maintain);
            const QString dump = w.settings.programFolder() + QStringLiteral("/week.bak");
            if (server) {
                w.files.answer(dump);
                w.responses.on(QString::fromLatin1(names::w_sjwh), [](ResponseWindow &window) {
                    auto &sjwh = dynamic_cast<w_sjwh &>(window);
                    driver::click(sjwh.cb_explorer1);
                    driver::click(sjwh.cb_backup);
                    window.closeLater();
                });
            }
            ACT("backup", QVERIFY(driver::click(maintain->cb_2)));
            QCOMPARE(w.messages.last().text, server ? QStringLiteral("备份完成!  ") : QStringLiteral("数据库备份完毕！"));
            const QString backupFolder = w.settings.programFolder() + QStringLiteral("/Backup");
            const QString backup =
                server ? dump : backupFolder + QLatin1Char('/') + QDir(backupFolder).entryList(QDir::Files, QDir::Name).value(0);
            QVERIFY(QFileInfo(backup).size() > 0);
            driver::closeWorkWindows();
        }

        QPointer<w_datawh> clean = frame_drive::fromMenu<w_datawh>(QStringLiteral("m_营业数据清理"), names::w_datawh);
        QVERIFY(clean);
        clean->uo_1->of_setdatetime(QDateTime(QDate(2026, 6, 1), QTime(0, 0)));
        clean->uo_2->of_setdatetime(onDay(0, "00:00").addSecs(-60));
        for (QCheckBox *box : clean->cbx)
            QVERIFY(driver::click(box));
        w.messages.answer(1);
        ACT("clean-up", QVERIFY(driver::click(clean->cb_1)));
        QCOMPARE(w.messages.last().text, QStringLiteral("数据清理已经完成！\n是否确认完成执行?"));
        driver::closeWorkWindows();
        QCOMPARE(w.database.scalar(QStringLiteral("SELECT COUNT(*) FROM 客人信息表 WHERE 姓名 = ?"), {kEarlierGuest}).toInt(), 0);
        QCOMPARE(w.database.scalar(QStringLiteral("SELECT COUNT(*) FROM 客人信息表")).toInt(), kDays * kTerminals);
    }

    // The occupancy as its two report windows show it for the week, read by 张一.
    void occupancyThroughItsReports()
    {
        STEP();
        Week &w = *m_week;
        const int day = kDays;
        w.at(onDay(day, "09:30"));
        LOG_IN(kDesks[0].name, kDesks[0].dayCashier, kDesks[0].dayPassword);
        const QDate last = kFirstDay.addDays(kDays - 1);
        QStringList rates;
        ACT("occupancy rates", occupancyRates(kFirstDay, last, &rates));
        QCOMPARE(rates, kDailyRates);
        QStringList analysis;
        ACT("occupancy analysis", occupancyAnalysis(kFirstDay, last, &analysis));
        QCOMPARE(analysis, kOccupancyAnalysis);
    }

    // The week's takings, deposits, room fees, occupancy, cards, towels and payroll as the table
    // worked out by hand.
    void weekAsWorkedOutByHand()
    {
        STEP();
        Week &w = *m_week;
        QStringList expected;
        QStringList stored;
        for (const TerminalWeek &t : kWeek) {
            expected << QStringList{t.terminal, t.takings, t.deposits, t.depositsInHand, t.takingsInHand}.join(QLatin1Char('|'));
            const QString takings = Money::fromVariant(w.database.scalar(
                                        QStringLiteral("SELECT SUM(营业款) FROM 期内发生明细表 WHERE zdh = ?"), {t.terminal}))
                                        .toPlain();
            const QString deposits = Money::fromVariant(w.database.scalar(
                                         QStringLiteral("SELECT SUM(预付款) FROM 期内发生明细表 WHERE zdh = ?"), {t.terminal}))
                                         .toPlain();
            const QString depositsInHand =
                Money::fromVariant(w.database.scalar(QStringLiteral("SELECT jyf + qyf - sjyf + xfyf FROM u_zbyb WHERE zdh = ?"), {t.terminal}))
                    .toPlain();
            const QString takingsInHand =
                Money::fromVariant(w.database.scalar(QStringLiteral("SELECT jyy + qyy - sjyy + xfyy FROM u_zbyb WHERE zdh = ?"), {t.terminal}))
                    .toPlain();
            stored << QStringList{t.terminal, takings, deposits, depositsInHand, takingsInHand}.join(QLatin1Char('|'));
        }
        QCOMPARE(stored, expected);
        // Finance holds none of the deposits: what went up came down.
        QCOMPARE(w.rows(QStringLiteral("u_zdszb"), {"zdh", "$zsjyf"}, QStringLiteral("WHERE zdh IN (?, ?, ?) ORDER BY zdh"),
                        {kDesks[0].name, kDesks[1].name, kDesks[2].name}),
                 (QStringList{"总台1|0.00", "总台2|0.00", "总台3|0.00"}));
        // The room fees: three a night, 200 each, none twice.
        QCOMPARE(Money::fromVariant(w.database.scalar(QStringLiteral("SELECT SUM(ff) FROM jd_gffb"))).toPlain(), kWeekRoomFees);
        QStringList nights;
        QStringList expectedNights;
        for (int day = 0; day < kDays; ++day) {
            expectedNights << QStringLiteral("%1|%2").arg(kFirstDay.addDays(day).toString(Qt::ISODate)).arg(kRoomNightsPerNight);
            nights << QStringLiteral("%1|%2")
                          .arg(kFirstDay.addDays(day).toString(Qt::ISODate))
                          .arg(w.database
                                   .scalar(QStringLiteral("SELECT COUNT(DISTINCT fjh) FROM jd_gffb WHERE gfrq >= ? AND gfrq < ?"),
                                           {onDay(day, "00:00"), onDay(day + 1, "00:00")})
                                   .toInt());
        }
        QCOMPARE(nights, expectedNights);
        // Occupancy: the stays of the week, as room-nights.
        QCOMPARE(w.database.scalar(QStringLiteral("SELECT COUNT(*) FROM jd_gffb")).toInt(), kWeekRoomNights);
        QCOMPARE(w.database.scalar(QStringLiteral("SELECT COUNT(*) FROM 客房客人入住历史表")).toInt(), kWeekRoomNights - kTerminals);
        QCOMPARE(w.database.scalar(QStringLiteral("SELECT COUNT(*) FROM 客房客人入住表")).toInt(), kTerminals);
        // The hand-overs: two a day at each terminal; finance's lines: one of each a day.
        QCOMPARE(w.database.scalar(QStringLiteral("SELECT COUNT(*) FROM 交缴接表 WHERE 交缴方式 = 0")).toInt(), 2 * kDays * kTerminals);
        QCOMPARE(w.database.scalar(QStringLiteral("SELECT COUNT(*) FROM 交缴接表 WHERE 交缴方式 = 3")).toInt(), kDays);
        QStringList book;
        for (const char *kind : {"收入", "支出"}) {
            const QString lb = QString::fromUtf8(kind);
            book << QStringLiteral("%1|%2|%3")
                        .arg(lb)
                        .arg(w.database.scalar(QStringLiteral("SELECT COUNT(*) FROM u_szb WHERE lb = ?"), {lb}).toInt())
                        .arg(Money::fromVariant(w.database.scalar(QStringLiteral("SELECT SUM(je) FROM u_szb WHERE lb = ?"), {lb}))
                                 .toPlain());
        }
        QCOMPARE(book, (QStringList{"收入|7|700.00", "支出|7|210.00"}));
        QCOMPARE(Money::fromVariant(w.database.scalar(QStringLiteral("SELECT SUM(je) FROM 冲帐费用表"))).toPlain(), QStringLiteral("-35.00"));
        // The credit unit: the bill signed and paid in June, June closed at 0, July open.
        QCOMPARE(w.rows(QStringLiteral("签单结账表"), {"部门名称", "签单人", "$签单金额", "已结账", "结账人"}),
                 QStringList{kUnit + "|" + kSigner + "|200.00|1|" + kPayer});
        QCOMPARE(w.rows(QStringLiteral("jd_gzyb"), {"gzdw", "yf", "$qcye", "$bqjf", "$bqdf", "$qmye"}, QStringLiteral("ORDER BY yf")),
                 (QStringList{kUnit + "|2026-06|0.00|200.00|200.00|0.00", kUnit + "|2026-07|0.00|(null)|(null)|(null)"}));
        // The one-card accounts.
        QCOMPARE(w.rows(QStringLiteral("xy_hygl"), {"hybh", "hyklx", "$czje", "cs"}, QStringLiteral("ORDER BY hybh")), kCards);
        QCOMPARE(w.rows(QStringLiteral("xy_hygl_mx"), {"lx", "$je", "$ye"}, QStringLiteral("WHERE hybh = ? ORDER BY id"), {kValueCard}),
                 kValueCardJournal);
        // The towels on hand in each warehouse.
        QStringList towels = w.rows(QStringLiteral("u_kcb"), {"ckmc", "$kc"}, QStringLiteral("WHERE spmc = ?"), {kTowel});
        towels.sort();
        QCOMPARE(towels, kTowelsOnHand);
        // June's payroll, closed: July is the payroll's month.
        QCOMPARE(w.rows(QStringLiteral("u_rsgzb"), {"ygbh", "$hj"}, QStringLiteral("WHERE nd = '2026' AND yf = '6' ORDER BY ygbh")),
                 kJunePayroll);
        QCOMPARE(Money::fromVariant(w.database.scalar(QStringLiteral("SELECT SUM(hj) FROM u_rsgzb"))).toPlain(), kJunePayrollTotal);
        QCOMPARE(w.rows(QStringLiteral("u_rscsh"), {"nd", "yf"}), QStringList{QStringLiteral("2026|7")});
        REQUIRE_BOOKS_BALANCE(w.t());
    }

private:
    std::unique_ptr<Week> m_week;
    QString m_failed;
};

QTEST_MAIN(HotelWeekTest)
#include "tst_hotel_week.moc"
