#include "app/all_windows.h"
#include "app/first_run.h"
#include "app/first_use_data.h"
#include "app/names.h"
#include "app/startup.h"
#include "app/w_first_password.h"
#include "app/w_login.h"
#include "charges/cash_points/names.h"
#include "charges/items/names.h"
#include "charges/rules/posting_rule_data.h"
#include "frontdesk/boards/names.h"
#include "frontdesk/charge_entry/names.h"
#include "frontdesk/charge_posting/names.h"
#include "frontdesk/check_in/names.h"
#include "frontdesk/check_in/w_trans_stay.h"
#include "frontdesk/check_out/names.h"
#include "frontdesk/deposits/names.h"
#include "frontdesk/extend_stay/names.h"
#include "frontdesk/guest_finder/names.h"
#include "frontdesk/interim_settlement/names.h"
#include "frontdesk/registration/names.h"
#include "frontdesk/registration/registration_data.h"
#include "frontdesk/reservations/names.h"
#include "frontdesk/room_change/names.h"
#include "frontdesk/settlement/names.h"
#include "frontdesk/settlement/w_trans_pay.h"
#include "frontdesk/vouchers/names.h"
#include "frontdesk/vouchers/bill_list_data.h"
#include "frontdesk/vouchers/print_bill_parm_data.h"
#include "frontdesk/vouchers/w_list_dwprint_zs.h"
#include "hotel/door_locks.h"
#include "hotel/session.h"
#include "hotel_day_drive.h"
#include "invariants.h"
#include "message_recorder.h"
#include "platform/dw_store.h"
#include "platform/globals.h"
#include "platform/program.h"
#include "platform/settings.h"
#include "recording_door_locks.h"
#include "response_script.h"
#include "road_steps.h"
#include "settings/rooms/names.h"
#include "shell/w_main.h"
#include "test_database.h"
#include "test_environment.h"
#include "uikit/uo_comctl_datetime.h"

#include <QCheckBox>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <memory>

// A whole day at a new hotel, driven through the windows as the operator works them: the first
// use of the database and the login, the rooms set up, guests registered and checked in (walk-in,
// member at a contract price, a reservation, a group), charges posted, stays extended, moved and
// turned from hourly to daily, deposits taken and refunded, an interim settlement, check-outs and
// settlements of every kind, bills reprinted, and one guest at the English front desk. The books
// must balance after every step; at the end every guest's bill must be what the billing rules
// below make of the day, worked out by hand.
using namespace hotel_day;

namespace {

// ---- the billing rules of the hotel ----
//
// Room types and their prices per night (标准价, 会员价, 团体价, 钟点价, 包月价):
//   标准间  200  180  160  60  150     rooms 101-110 (一楼)
//   豪华间  380  340  300 100  300     rooms 201-210 (二楼)
// Contract unit 远大公司: 标准间 150 a night.
// A stay counts the nights between the check-in day and the check-out day; leaving by 12:00
// adds nothing. Every room lets by the hour too (按小时滚动, at 钟点价 an hour); a stay turned
// daily counts by the night from its check-in at the price of the guest's new stay type. An
// extension adds nights at the stay's price a night. A move to a room of the same type keeps
// the stay's price and check-in. Charges: 洗衣 25 each (sundry), telephone and dining as
// posted, the bar's 啤酒 12.50 a bottle (charge entry). A deposit is set against the bill; a
// sign bill collects nothing at the desk (the deposit goes back); a joint payment splits the
// bill's total into cash, sign bill and bank card, the deposit counted in the cash part.
const QString kStandard = QStringLiteral("标准间");
const QString kDeluxe = QStringLiteral("豪华间");
const QString kGround = QStringLiteral("一楼");
const QString kFirst = QStringLiteral("二楼");
const QList<std::pair<QString, QStringList>> kTypes = {
    {kStandard, {"200", "180", "160", "60", "150"}},
    {kDeluxe, {"380", "340", "300", "100", "300"}},
};
const QString kUnit = QStringLiteral("远大公司");
const QString kSignUnit = QStringLiteral("财务部");
const QString kPassword = QStringLiteral("前台2026");
const QString kAdministrator = first_use::kAdministrator;
const QString kDesk = first_use::kFirstTerminal;
const QString kIdCard = QStringLiteral("身份证");
const QString kDaily = QStringLiteral("标准入住");
const QString kHourly = QStringLiteral("钟点入住");
const QString kPoint = QStringLiteral("酒吧");
const QString kWarehouse = QStringLiteral("吧台仓");

// The day: the set-up and the check-ins on 1 June, the extension, the moves and the deposits on
// 2 June, the check-outs on 3 June at 10:00, the English guest from 3 June to the morning of 4 June.
const QDateTime kMorning = at(QStringLiteral("2026-06-01 08:00:00"));

struct Guest {
    QString name;
    QString idNumber;
};
const Guest kWalkIn{QStringLiteral("赵一"), QStringLiteral("110101199003071233")};
const Guest kMember{QStringLiteral("钱二"), QStringLiteral("110101198506121015")};
const Guest kReserved{QStringLiteral("孙三"), QStringLiteral("110101198811111059")};
const Guest kGroupHead{QStringLiteral("周团长"), QStringLiteral("110101197005051018")};
const Guest kHourlyGuest{QStringLiteral("李四"), QStringLiteral("110101199001010023")};
const Guest kEnglishGuest{QStringLiteral("王五"), QStringLiteral("110101198001011013")};

// The bills as the billing rules make them, in the settlement window at check-out: room
// charges, dining, telephone, sundry and total; then what the guest paid in all (实付款, the
// interim payment included), the deposit held at check-out and how the rest was paid (付费方式:
// 1 cash, 2 sign bill, 5 bank card, 7 joint).
struct ExpectedBill {
    QString guest;
    QString rooms, dining, telephone, sundry, total;
    QString collect;  // what the settlement window asks for: the total less the deposit
    QString paid, deposit, kind;
};
// 赵一: 101 two nights (the stay extended to 2) 2 x 200 = 400, 102 two nights 400; 洗衣 2 x 25
// = 50 on 101; a call of 8.50 on 102: 858.50. Deposit 1000, 200 of it refunded: 800 held, 58.50
// collected in cash.
// 钱二: 103 two nights at the contract price 2 x 150 = 300; dining 120 of which 50 was paid in
// the interim, 70 left: 370 by bank card, 420 paid in all.
// 孙三: two nights, the first in 201, the second in 202 (a move within the room type keeps the
// stay as it was), 2 x 380 = 760; deposit 300, 460 collected in cash.
// 周团长: 104, 105, 106 two nights at the group price 3 x 2 x 160 = 960; 2 啤酒 x 12.50 = 25 on
// 104: 985. Deposit 500; joint: 300 by bank card (100 a room), 685 in cash (the deposit in it).
// 李四: 108 hourly from 1 June 11:00, turned daily the next morning, which makes the whole stay
// daily: two nights 2 x 200 = 400, signed (nothing collected at the desk).
// 王五: 109 one night 200, cash.
const QList<ExpectedBill> kBills = {
    {kWalkIn.name, "800.00", "0.00", "8.50", "50.00", "858.50", "58.50", "858.50", "800.00", "1"},
    {kMember.name, "300.00", "70.00", "0.00", "0.00", "370.00", "370.00", "420.00", "0.00", "5"},
    {kReserved.name, "760.00", "0.00", "0.00", "0.00", "760.00", "460.00", "760.00", "300.00", "1"},
    {kGroupHead.name, "960.00", "0.00", "0.00", "25.00", "985.00", "485.00", "985.00", "500.00", "7"},
    {kHourlyGuest.name, "400.00", "0.00", "0.00", "0.00", "400.00", "0.00", "400.00", "0.00", "2"},
    {kEnglishGuest.name, "200.00", "0.00", "0.00", "0.00", "200.00", "200.00", "200.00", "0.00", "1"},
};
// The shift's cash: every deposit went back (1000 + 500 + 300 - 200 - 800 - 500 - 300 = 0); the
// takings are the cash parts: 50 (interim) + 858.50 + 760 + 685 + 200 = 2553.50.
const QString kShiftDeposits = QStringLiteral("0.00");
const QString kShiftTakings = QStringLiteral("2553.50");

// Everything the day shares: one PC with its settings, its clocks and one new database.
struct Day {
    TemporarySettings settings;
    FakeServerClock server{kMorning};
    FakePcClock pc{kMorning};
    TestDatabase database;
    MessageRecorder messages;
    ResponseScript responses;
    RecordingDoorLocks locks;  // a PC without card writing: the calls are only written down
    QList<str_print_bill_parm> vouchers;  // every voucher window opened, with its parameter
    QHash<QString, QString> numbers;      // guest name -> guest number
    QList<msg::Box> shown;             // the boxes of the running step cleared before its end
    QList<msg::Box> unansweredBefore;  // the questions among them left to their default

    Day()
    {
        beginTheDay();
        door_locks::setDriver(&locks);
    }
    ~Day()
    {
        closeTheProgram();
        door_locks::setDriver(nullptr);
        program::setEndHandler(nullptr);
        resetGlobals();
    }

    Transaction &t() { return database.sqlca(); }
    void at(const char *when)
    {
        const QDateTime now = ::at(QString::fromLatin1(when));
        server.set(now);
        pc.set(now);
    }

    // Forgets the boxes shown so far, keeping them for the step's account.
    void clearMessages()
    {
        shown << messages.boxes();
        unansweredBefore << messages.unanswered();
        messages.clear();
    }
    // The titles of every box of the running step, in order.
    QStringList stepTitles() const
    {
        QStringList titles;
        for (const QList<msg::Box> &boxes : {shown, messages.boxes()}) {
            for (const msg::Box &box : boxes)
                titles << box.title;
        }
        return titles;
    }
    QString unanswered() const
    {
        QStringList texts;
        for (const msg::Box &box : unansweredBefore + messages.unanswered())
            texts << box.title + QLatin1Char(':') + box.text;
        return texts.join(QLatin1Char('\n'));
    }

    bool run(const QString &sql, const QVariantList &binds = {})
    {
        if (t().execute(sql, binds) && t().commit())
            return true;
        qWarning("%s: %s", qPrintable(sql), qPrintable(t().sqlerrtext));
        t().rollback();
        return false;
    }
    QStringList rows(const QString &table, const QStringList &columns, const QString &rest = {}, const QVariantList &binds = {})
    {
        return hotel_day::rows(t(), table, columns, rest, binds);
    }
    QString number(const Guest &guest) const { return numbers.value(guest.name); }
    QString newestGuest(const QString &name)
    {
        return database.scalar(QStringLiteral("SELECT MAX(客人编号) FROM 客人信息表 WHERE 姓名 = ?"), {name}).toString();
    }
    Money sum(const QString &sql, const QVariantList &binds = {}) const { return Money::fromVariant(database.scalar(sql, binds)); }
    Money shiftDeposits() const { return sum(QStringLiteral("SELECT qyf FROM u_zbyb WHERE zdh = ?"), {kDesk}); }
    Money shiftTakings() const { return sum(QStringLiteral("SELECT qyy FROM u_zbyb WHERE zdh = ?"), {kDesk}); }
};

// The work window opened by a frame menu item, chosen as the operator chooses it.
template <typename W = SheetWindow>
QPointer<W> fromMenu(const char *item, const char *window, const driver::Where &where = driver::Where::current())
{
    if (!frame_drive::chooseMenuItem(QString::fromUtf8(item), where))
        return nullptr;
    return activeWindow<W>(window);
}

QString joined(const QStringList &texts)
{
    return texts.join(QLatin1Char('\n'));
}

} // namespace

// A step that cannot run because an earlier one failed is skipped with the name of that step.
#define STEP() ROAD_STEP(m_day, m_failed, "the day")

// The end of a step: the books balance, the step showed the boxes of these titles and no
// question was left to its default answer.
#define STEP_DONE(...)                                                                          \
    do {                                                                                        \
        REQUIRE_BOOKS_BALANCE(m_day->t());                                                      \
        QCOMPARE(m_day->stepTitles(), QStringList(__VA_ARGS__));                                \
        QVERIFY2(m_day->unanswered().isEmpty(), qPrintable(m_day->unanswered()));               \
    } while (false)

class HotelDayTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        registerAllWindows();
        m_day = std::make_unique<Day>();
        ROAD_REQUIRE_DAY_DATABASE(m_day);
        m_day->responses.on(QString::fromLatin1(names::w_list_dwprint), [this](ResponseWindow &) {
            m_day->vouchers << message().powerObjectParm.value<str_print_bill_parm>();
        });
    }
    void cleanupTestCase() { m_day.reset(); }
    void cleanup()
    {
        m_popupmain::setPopHandler(nullptr);
        driver::settle();
        road::noteFailedStep(m_failed);
        if (m_day) {
            m_day->messages.clear();
            m_day->shown.clear();
            m_day->unansweredBefore.clear();
        }
    }

    // The first start on a new database: this PC's settings, the administrator's password typed
    // twice, the first terminal; then the login window lets the administrator in and the frame
    // opens.
    void firstUseAndLogin()
    {
        STEP();
        Day &d = *m_day;
        QCOMPARE(d.database.scalar(QStringLiteral("SELECT 整型值 FROM 系统设置表 WHERE 编号 = 3")).toInt(), 0);
        firstused();
        ApplicationState &g = tavrinel();
        // This PC works in Chinese in the full edition (group registration and check-in).
        f_set_file(kSettingsSection, QStringLiteral("language"), QStringLiteral("c"));
        f_set_file(kSettingsSection, QStringLiteral("ver"), QStringLiteral("2"));
        startup::takeSwitches();
        f_set_file(kSettingsSection, QStringLiteral("ftt"), QStringLiteral("0"));
        f_set_file(kSettingsSection, QStringLiteral("regtostay"), QStringLiteral("1"));
        f_set_file(kSettingsSection, QStringLiteral("leavetopay"), QStringLiteral("1"));

        d.responses.on(QString::fromLatin1(names::w_first_password), [](ResponseWindow &w) {
            retype(w, "sle_1", kPassword);
            retype(w, "sle_2", kPassword);
            driver::click(w, QStringLiteral("cb_1"));
        });
        const QVariant password = windows::open(new w_first_password);
        QCOMPARE(password.toString(), kPassword);
        QVERIFY(first_use::initialise(password.toString()));
        QCOMPARE(terminalName(), kDesk);
        QCOMPARE(d.database.scalar(QStringLiteral("SELECT 整型值 FROM 系统设置表 WHERE 编号 = 3")).toInt(), 1);
        g.g_gff = posting_rule::readMode(d.t());
        d.t().rollback();

        auto *login = new w_login;
        windows::open(login);
        QPointer<w_login> guard = login;
        QVERIFY(choose(*login, "ddlb_1", kAdministrator));
        auto *field = child<QLineEdit>(*login, QStringLiteral("sle_1"));
        driver::type(field, kPassword);
        QVERIFY(driver::click(*login, QStringLiteral("cb_3")));
        driver::settle();
        QCOMPARE(session::current().login_name, kAdministrator);
        QCOMPARE(session::current().login_front_name, kAdministrator);
        QVERIFY(w_main::instance());
        QVERIFY(!guard);
        STEP_DONE({"提示"});
    }

    // 添加新客房: the two room types with their prices, the two floors, then ten rooms on each.
    void roomsSetUp()
    {
        STEP();
        Day &d = *m_day;
        d.responses.on(QString::fromLatin1(names::w_room_add), [&](ResponseWindow &w) {
            auto *pages = child<QTabWidget>(w, QStringLiteral("tab_1"));
            pages->setCurrentIndex(1);
            driver::settle();
            static const char *const priceFields[] = {"em_3", "em_4", "em_5", "em_6", "em_8"};
            for (const auto &[type, prices] : kTypes) {
                retype(w, "sle_2", type);
                for (int i = 0; i < prices.size(); ++i)
                    retype(w, priceFields[i], prices[i]);
                QVERIFY(driver::click(w, QStringLiteral("cb_1")));
            }
            pages->setCurrentIndex(2);
            driver::settle();
            for (const QString &floor : {kGround, kFirst}) {
                retype(w, "sle_3", floor);
                QVERIFY(driver::click(w, QStringLiteral("cb_1")));
            }
            pages->setCurrentIndex(0);
            driver::settle();
            for (int n = 1; n <= 20; ++n) {
                const bool ground = n <= 10;
                const QString room = QString::number(ground ? 100 + n : 200 + n - 10);
                retype(w, "sle_1", room);
                QVERIFY(choose(w, "ddlb_1", ground ? kStandard : kDeluxe));
                QVERIFY(choose(w, "ddlb_3", ground ? kGround : kFirst));
                QVERIFY(choose(w, "ddlb_2", QStringLiteral("空闲房")));
                QVERIFY(choose(w, "ddlb_4", QStringLiteral("按小时滚动")));
                retype(w, "em_1", QStringLiteral("2"));
                retype(w, "em_2", QStringLiteral("8") + room);
                QVERIFY(driver::click(w, QStringLiteral("cb_1")));
            }
            QVERIFY(driver::click(w, QStringLiteral("cb_2")));
        });
        QVERIFY(frame_drive::chooseMenuItem(QStringLiteral("m_添加客房")));
        QCOMPARE(d.responses.opened().count(QString::fromLatin1(names::w_room_add)), 1);
        QCOMPARE(joined(d.messages.texts()), QString());
        QCOMPARE(d.rows(QStringLiteral("客房规格表"), {"规格名称", "$价格一", "$价格二", "$价格三", "$价格四", "$价格五"},
                        QStringLiteral("ORDER BY 规格名称")),
                 (QStringList{kStandard + "|200.00|180.00|160.00|60.00|150.00", kDeluxe + "|380.00|340.00|300.00|100.00|300.00"}));
        QCOMPARE(d.database.scalar(QStringLiteral("SELECT COUNT(*) FROM 客房信息表 WHERE 当前状态 = 0")).toInt(), 20);
        QCOMPARE(d.rows(QStringLiteral("客房信息表"), {"房间名称", "规格名称", "楼层名称"}, QStringLiteral("WHERE 房间名称 IN ('110', '201')")),
                 (QStringList{"110|" + kStandard + "|" + kGround, "201|" + kDeluxe + "|" + kFirst}));
        STEP_DONE({});
    }

    // 商品项目设置: the categories and the two items the day sells (the laundry at the desk, the
    // beer at the bar); 收银点设置: the bar, selling at the first price from its warehouse. What
    // no window keeps is written as the hotel's own rows: the contract unit and its price, the
    // sign-bill department and the bar's warehouse.
    void chargesSetUp()
    {
        STEP();
        Day &d = *m_day;
        QVERIFY(d.run(QStringLiteral("INSERT INTO u_xydwb (xydwmc, jc) VALUES (?, 'YD')"), {kUnit}));
        QVERIFY(d.run(QStringLiteral("INSERT INTO u_xyfjb (xydwmc, qsrq, cjrq, gg, bzj, zdj) VALUES (?, '01-01', '12-31', ?, 150, 40)"),
                      {kUnit, kStandard}));
        QVERIFY(d.run(QStringLiteral("INSERT INTO 签单部门表 (部门名称, 简称) VALUES (?, 'CWB')"), {kSignUnit}));
        QVERIFY(d.run(QStringLiteral("INSERT INTO jd_kfckb (bh, ckmc) VALUES ('02', ?)"), {kWarehouse}));

        QPointer<SheetWindow> items = fromMenu("m_消费项目设置", names::w_xfxmsz);
        QVERIFY(items);
        d.responses.on(QString::fromLatin1(names::w_xflbsz), [](ResponseWindow &w) {
            auto &grid = *child<dw::DataWindow>(w, QStringLiteral("dw_1"));
            const QStringList categories{QStringLiteral("酒水"), QStringLiteral("服务")};
            for (int i = 0; i < categories.size(); ++i) {
                QVERIFY(driver::click(w, QStringLiteral("cb_1")));
                const int row = grid.rowCount();
                QVERIFY(typeCell(grid, row, QStringLiteral("bh"), QStringLiteral("0%1").arg(i + 1)));
                QVERIFY(typeCell(grid, row, QStringLiteral("xmlb"), categories[i]));
            }
            QVERIFY(driver::click(w, QStringLiteral("cb_3")));
            QVERIFY(driver::click(w, QStringLiteral("cb_5")));
        });
        QVERIFY(driver::click(*items, QStringLiteral("cb_4")));
        d.responses.on(QString::fromLatin1(names::w_xfxmlr), [](ResponseWindow &w) {
            struct Item {
                const char *category, *name, *model, *price;
            };
            for (const Item &item : {Item{"服务", "洗衣", "件", "25"}, Item{"酒水", "啤酒", "瓶", "12.5"}}) {
                QVERIFY(choose(w, "ddlb_1", QString::fromUtf8(item.category)));
                QVERIFY(choose(w, "ddlb_2", QStringLiteral("否")));
                retype(w, "sle_spmc", QString::fromUtf8(item.name));
                retype(w, "sle_gg", QString::fromUtf8(item.model));
                for (const char *price : {"sle_dj", "sle_dj2", "sle_dj3"})
                    retype(w, price, QString::fromLatin1(item.price));
                QVERIFY(driver::click(w, QStringLiteral("cb_3")));
            }
            QVERIFY(driver::click(w, QStringLiteral("cb_4")));
        });
        QVERIFY(driver::click(*items, QStringLiteral("cb_1")));
        QVERIFY(driver::click(*items, QStringLiteral("cb_5")));
        driver::settle();
        QCOMPARE(d.rows(QStringLiteral("u_xmlb"), {"bh", "xmlb"}, QStringLiteral("ORDER BY bh")), (QStringList{"01|酒水", "02|服务"}));
        // The mnemonics are the names' initials.
        QCOMPARE(d.rows(QStringLiteral("u_xfxmb"), {"xmlb", "xmmc", "jc", "$jg", "ggsm", "kcjs"}, QStringLiteral("ORDER BY xmmc")),
                 (QStringList{"酒水|啤酒|pj|12.50|瓶|否", "服务|洗衣|xy|25.00|件|否"}));

        QPointer<SheetWindow> points = fromMenu("m_收银点设置", names::w_sysz);
        QVERIFY(points);
        auto &grid = *child<dw::DataWindow>(*points, QStringLiteral("dw_1"));
        QVERIFY(driver::click(*points, QStringLiteral("cb_1")));
        const int row = grid.rowCount();
        QVERIFY(typeCell(grid, row, QStringLiteral("bh"), QStringLiteral("01")));
        QVERIFY(typeCell(grid, row, QStringLiteral("syd"), kPoint));
        QVERIFY(chooseCell(grid, row, QStringLiteral("jgxh"), QStringLiteral("销售价一")));
        QVERIFY(chooseCell(grid, row, QStringLiteral("ckck"), kWarehouse));
        QVERIFY(driver::click(*points, QStringLiteral("cb_3")));
        QVERIFY(driver::click(*points, QStringLiteral("cb_4")));
        driver::settle();
        QCOMPARE(d.rows(QStringLiteral("u_syd"), {"bh", "syd", "jgxh", "ckck"}, QStringLiteral("WHERE syd = ?"), {kPoint}),
                 QStringList{"01|" + kPoint + "|1|" + kWarehouse});
        STEP_DONE({});
    }

    // 客人登记 of a walk-in, going on to 客房入住: 101 and 102 at the standard price, 1000 in cash.
    void walkInCheckedIntoTwoRooms()
    {
        STEP();
        Day &d = *m_day;
        d.at("2026-06-01 09:00:00");
        QVERIFY(registerGuest("m_客人登记", names::w_trans_register, kWalkIn));
        QPointer<w_trans_stay> w = activeWindow<w_trans_stay>(names::w_trans_stay);
        QVERIFY(w);
        QCOMPARE(text(*w, "st_22"), d.number(kWalkIn));
        for (const char *room : {"101", "102"}) {
            QVERIFY(clickRoom(*w, QString::fromLatin1(room)));
            QCOMPARE(text(*w, "st_21"), QStringLiteral("200"));
            QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
        }
        QCOMPARE(listedRooms(*w, "dw_2"), (QStringList{"101", "102"}));
        retype(*w, "em_3", QStringLiteral("1000"));
        // The summary shows the deposit as its field shows it.
        const QString deposit = text(*w, "em_3").trimmed();
        d.messages.answer(1);  // the voucher
        QVERIFY(driver::click(*w, QStringLiteral("cb_5")));
        driver::settle();
        QVERIFY2(!w, qPrintable(joined(d.messages.texts())));
        QVERIFY2(d.messages.last().text.contains(QStringLiteral("收取押金合计：￥%1元").arg(deposit)),
                 qPrintable(d.messages.last().text));
        QCOMPARE(d.rows(QStringLiteral("客房客人入住表"), {"房间名称", "$预定价格", "$预付款"}, QStringLiteral("WHERE 客人编号 = ? ORDER BY 房间名称"),
                        {d.number(kWalkIn)}),
                 (QStringList{"101|200.00|500.00", "102|200.00|500.00"}));
        QCOMPARE(d.shiftDeposits(), yuan("1000"));
        // The deposit voucher of the check-in.
        QCOMPARE(d.vouchers.size(), 1);
        QCOMPARE(d.vouchers[0].userid, d.number(kWalkIn));
        QCOMPARE(d.vouchers[0].dwid, QString::fromLatin1(vouchers::layouts::dw_list_register_sz));
        QCOMPARE(d.vouchers[0].deposit, std::optional<Money>(yuan("1000")));
        STEP_DONE({"操作成功"});
    }

    // 会员登记 of a guest of the contract unit, going on to check-in: 103 at the contract price.
    void memberAtTheContractPrice()
    {
        STEP();
        Day &d = *m_day;
        d.at("2026-06-01 09:30:00");
        QVERIFY(registerGuest("m_会员登记", names::w_trans_registerhy, kMember, [](QWidget &w) {
            retype(w, "sle_hy", QStringLiteral("HY001"));
            QVERIFY(choose(w, "ddlb_1", registration::kContractGuestType));
            QVERIFY(choose(w, "ddlb_2", kUnit));
        }));
        QPointer<w_trans_stay> w = activeWindow<w_trans_stay>(names::w_trans_stay);
        QVERIFY(w);
        QVERIFY(clickRoom(*w, QStringLiteral("103")));
        QCOMPARE(text(*w, "st_21"), QStringLiteral("150"));
        QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
        retype(*w, "em_3", QStringLiteral("0"));
        d.messages.answer(2);  // no voucher
        QVERIFY(driver::click(*w, QStringLiteral("cb_5")));
        driver::settle();
        QVERIFY2(!w, qPrintable(joined(d.messages.texts())));
        QCOMPARE(d.rows(QStringLiteral("客房客人入住表"), {"房间名称", "$预定价格"}, QStringLiteral("WHERE 客人编号 = ?"), {d.number(kMember)}),
                 QStringList{"103|150.00"});
        STEP_DONE({"操作成功"});
    }

    // 客人预定 of 201 for today, then 预定处理 turns it into a stay.
    void reservationConverted()
    {
        STEP();
        Day &d = *m_day;
        d.at("2026-06-01 10:00:00");
        f_set_file(kSettingsSection, QStringLiteral("regtostay"), QStringLiteral("0"));
        QVERIFY(registerGuest("m_客人登记", names::w_trans_register, kReserved));
        f_set_file(kSettingsSection, QStringLiteral("regtostay"), QStringLiteral("1"));

        QPointer<SheetWindow> reserve = fromMenu("m_客人预定", names::w_trans_reserve);
        QVERIFY(reserve);
        bool found = false;
        d.responses.on(QString::fromLatin1(names::w_select_user),
                       [&](ResponseWindow &finder) { found = pickInFinder(finder, d.number(kReserved)); });
        QVERIFY(driver::click(*reserve, QStringLiteral("cb_7")));
        QVERIFY(found);
        child<uo_comctl_datetime>(*reserve, QStringLiteral("uo_1"))->of_setdatetime(QDateTime(QDate(2026, 6, 1), QTime(0, 0)));
        child<uo_comctl_datetime>(*reserve, QStringLiteral("uo_2"))->of_setdatetime(QDateTime(QDate(2026, 6, 2), QTime(0, 0)));
        QVERIFY(clickRoom(*reserve, QStringLiteral("201")));
        QCOMPARE(text(*reserve, "st_21"), QStringLiteral("380"));
        QVERIFY(driver::click(*reserve, QStringLiteral("cb_1")));
        d.messages.answer(1);
        QVERIFY(driver::click(*reserve, QStringLiteral("cb_5")));
        driver::settle();
        QVERIFY2(!reserve, qPrintable(joined(d.messages.texts())));
        QCOMPARE(d.rows(QStringLiteral("u_kfydb"), {"fjh", "ts", "$fj"}, QStringLiteral("WHERE krbh = ?"), {d.number(kReserved)}),
                 QStringList{"201|1|380.00"});

        d.clearMessages();
        QPointer<SheetWindow> processing = fromMenu("m_预定处理", names::w_trans_restostay);
        QVERIFY(processing);
        QVERIFY(doubleClickGuest(*processing, d.number(kReserved)));
        retype(*processing, "em_3", QStringLiteral("0"));
        d.messages.answer(2);  // no voucher
        QVERIFY(driver::click(*processing, QStringLiteral("cb_5")));
        driver::settle();
        QVERIFY2(!processing, qPrintable(joined(d.messages.texts())));
        QCOMPARE(d.rows(QStringLiteral("客房客人入住表"), {"房间名称", "$预定价格"}, QStringLiteral("WHERE 客人编号 = ?"), {d.number(kReserved)}),
                 QStringList{"201|380.00"});
        QCOMPARE(d.rows(QStringLiteral("u_kfydb"), {"fjh"}, QStringLiteral("WHERE krbh = ?"), {d.number(kReserved)}), QStringList());
        STEP_DONE({"确定是否加入", "操作成功", "操作成功"});
    }

    // 团体登记 of a head with two members, going on to 团体入住: 104, 105, 106 at the group price,
    // 500 in cash, each person placed in a room.
    void groupOfThree()
    {
        STEP();
        Day &d = *m_day;
        d.at("2026-06-01 10:30:00");
        d.responses.on(QString::fromLatin1(names::w_djcy), [](ResponseWindow &memberList) {
            dw::DataWindow &grid = *child<dw::DataWindow>(memberList, QStringLiteral("dw_1"));
            const QStringList members{QStringLiteral("成员甲"), QStringLiteral("成员乙")};
            for (const QString &name : members) {
                QVERIFY(driver::click(memberList, QStringLiteral("cb_1")));
                QVERIFY(grid.store().setItem(grid.getRow(), QStringLiteral("xm"), name));
                QVERIFY(grid.store().setItem(grid.getRow(), QStringLiteral("xb"), QStringLiteral("男")));
            }
            QVERIFY(driver::click(memberList, QStringLiteral("cb_3")));
        });
        QVERIFY(registerGuest("m_团体登记", names::w_trans_register_tt, kGroupHead, [](QWidget &w) {
            QVERIFY(choose(w, "ddlb_1", QStringLiteral("团体入住")));
            QVERIFY(driver::click(w, QStringLiteral("cb_9")));
        }));
        QPointer<w_trans_stay> w = activeWindow<w_trans_stay>(names::w_trans_stay_tt);
        QVERIFY(w);
        for (const char *room : {"104", "105", "106"}) {
            QVERIFY(clickRoom(*w, QString::fromLatin1(room)));
            QCOMPARE(text(*w, "st_21"), QStringLiteral("160"));
            QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
        }
        retype(*w, "em_3", QStringLiteral("500"));
        d.responses.on(QString::fromLatin1(names::w_xzxfjh), [](ResponseWindow &dialog) {
            dw::DataStore &party = child<dw::DataWindow>(dialog, QStringLiteral("dw_1"))->store();
            for (int row = 1; row <= party.rowCount(); ++row)
                QVERIFY(party.setItem(row, QStringLiteral("fjjh"), QString::number(103 + row)));
            QVERIFY(driver::click(dialog, QStringLiteral("cb_1")));
        });
        d.messages.answer(1).answer(2);
        QVERIFY(driver::click(*w, QStringLiteral("cb_5")));
        driver::settle();
        QVERIFY2(!w, qPrintable(joined(d.messages.texts())));
        QCOMPARE(d.rows(QStringLiteral("客房客人入住表"), {"房间名称", "$预定价格"}, QStringLiteral("WHERE 客人编号 = ? ORDER BY 房间名称"),
                        {d.number(kGroupHead)}),
                 (QStringList{"104|160.00", "105|160.00", "106|160.00"}));
        QCOMPARE(d.shiftDeposits(), yuan("1500"));
        STEP_DONE({"确定是否加入", "操作成功"});
    }

    // A sign-bill guest checked in by the hour into 108 at the hourly price.
    void hourlyGuestCheckedIn()
    {
        STEP();
        Day &d = *m_day;
        d.at("2026-06-01 11:00:00");
        QVERIFY(registerGuest("m_客人登记", names::w_trans_register, kHourlyGuest, [](QWidget &w) {
            QVERIFY(choose(w, "ddlb_1", kHourly));
            QVERIFY(driver::click(w, QStringLiteral("rb_7")));
            QVERIFY(choose(w, "ddlb_7", kSignUnit));
            retype(w, "sle_1", QStringLiteral("钱经理"));
        }));
        QPointer<w_trans_stay> w = activeWindow<w_trans_stay>(names::w_trans_stay);
        QVERIFY(w);
        QVERIFY(child<QRadioButton>(*w, QStringLiteral("rb_2"))->isChecked());
        QVERIFY(clickRoom(*w, QStringLiteral("108")));
        QCOMPARE(text(*w, "st_21"), QStringLiteral("60"));
        QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
        retype(*w, "em_3", QStringLiteral("0"));
        d.messages.answer(2);
        QVERIFY(driver::click(*w, QStringLiteral("cb_5")));
        driver::settle();
        QVERIFY2(!w, qPrintable(joined(d.messages.texts())));
        QCOMPARE(d.rows(QStringLiteral("客房客人入住表"), {"房间名称", "记价方式"}, QStringLiteral("WHERE 客人编号 = ?"), {d.number(kHourlyGuest)}),
                 QStringList{"108|0"});
        STEP_DONE({"操作成功"});
    }

    // 杂费入账 (laundry twice on 101), 电话费入账 (8.50 on 102), 餐饮费入账 (120 on 103),
    // and at the bar two beers on 104's account.
    void chargesPosted()
    {
        STEP();
        Day &d = *m_day;
        d.at("2026-06-01 20:00:00");
        QPointer<SheetWindow> sundry = fromMenu("m_杂费入账", names::w_trans_cf);
        QVERIFY(sundry);
        QVERIFY(doubleClickStay(*sundry, QStringLiteral("101"), d.number(kWalkIn)));
        QVERIFY(choose(*sundry, "ddlb_1", QStringLiteral("洗衣")));
        retype(*sundry, "sle_sl", QStringLiteral("2"));
        QTest::keyClick(child<QWidget>(*sundry, QStringLiteral("sle_sl")), Qt::Key_Return);
        driver::settle();
        QCOMPARE(amount(*sundry, "em_2"), yuan("50"));
        d.messages.answer(1);
        QVERIFY(driver::click(*sundry, QStringLiteral("cb_1")));
        driver::closeWorkWindows();

        const std::pair<const char *, const char *> amounts[] = {{"m_电话费入账", names::w_trans_telephone},
                                                                 {"m_餐饮费入账", names::w_trans_restaurant}};
        const QString rooms[] = {QStringLiteral("102"), QStringLiteral("103")};
        const QString guests[] = {d.number(kWalkIn), d.number(kMember)};
        const QString typed[] = {QStringLiteral("8.5"), QStringLiteral("120")};
        for (int i = 0; i < 2; ++i) {
            QPointer<SheetWindow> w = fromMenu(amounts[i].first, amounts[i].second);
            QVERIFY(w);
            QVERIFY(doubleClickStay(*w, rooms[i], guests[i]));
            retype(*w, "em_2", typed[i]);
            d.messages.answer(1);
            QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
            driver::closeWorkWindows();
        }

        d.responses.on(QString::fromLatin1(names::w_xzsyd), [](ResponseWindow &chooser) {
            QVERIFY(choose(chooser, "ddlb_1", kPoint));
            driver::click(chooser, QStringLiteral("uo_1"));
        });
        QVERIFY(frame_drive::chooseMenuItem(QStringLiteral("m_客人消费收银")));
        driver::settle();
        QPointer<SheetWindow> cashier = activeWindow<SheetWindow>(names::w_krxf);
        QVERIFY(cashier);
        QVERIFY(doubleClickStay(*cashier, QStringLiteral("104"), d.number(kGroupHead)));
        QVERIFY(driver::click(*cashier, QStringLiteral("rb_2")));  // 记帐
        d.responses.on(QString::fromLatin1(names::w_xflr), [&](ResponseWindow &entry) {
            auto *mnemonic = child<QLineEdit>(entry, QStringLiteral("sle_1"));
            for (int bottle = 0; bottle < 2; ++bottle) {
                mnemonic->clear();
                driver::type(mnemonic, QStringLiteral("pj"));
                QTest::keyClick(mnemonic, Qt::Key_Return);
                driver::settle();
                QTest::keyClick(child<QLineEdit>(entry, QStringLiteral("sle_sl")), Qt::Key_Return);
                driver::settle();
            }
            d.messages.answer(2);  // no receipt
            driver::click(entry, QStringLiteral("uo_1"));
        });
        QVERIFY(driver::click(*cashier, QStringLiteral("uo_2")));
        driver::closeWorkWindows();

        QCOMPARE(d.rows(QStringLiteral("附加费用表"), {"房间名称", "$电话费", "$餐饮费", "$杂费"}, QStringLiteral("WHERE 结账 = 0 ORDER BY 房间名称")),
                 (QStringList{"101|0.00|0.00|50.00", "102|8.50|0.00|0.00", "103|0.00|120.00|0.00", "104|0.00|0.00|25.00"}));
        // The lines behind the sums: the laundry (the desk posts its amount only) and the bar's bill
        // (yyMMdd, the point, the bill of the day) as sundry lines, the call and the dinner in
        // their lists.
        QCOMPARE(d.rows(QStringLiteral("杂费详单表"), {"fjh", "xmmc", "$dj", "$je", "syy", "@rq"}, QStringLiteral("ORDER BY u_id")),
                 (QStringList{"101|洗衣|(null)|50.00|" + kAdministrator + "|2026-06-01 20:00",
                              "104|啤酒|12.50|12.50|" + kAdministrator + "|2026-06-01 20:00",
                              "104|啤酒|12.50|12.50|" + kAdministrator + "|2026-06-01 20:00"}));
        QCOMPARE(d.rows(QStringLiteral("u_xfsyb"), {"xmmc", "$dj", "$sl", "$je", "dh", "jzfs", "krbh", "fjmc", "syd"},
                        QStringLiteral("ORDER BY u_id")),
                 (QStringList{"啤酒|12.50|1.00|12.50|260601010001|2|" + d.number(kGroupHead) + "|104|" + kPoint,
                              "啤酒|12.50|1.00|12.50|260601010001|2|" + d.number(kGroupHead) + "|104|" + kPoint}));
        QCOMPARE(d.rows(QStringLiteral("u_dhfqd"), {"krbh", "fjh", "$je"}), QStringList{d.number(kWalkIn) + "|102|8.50"});
        QCOMPARE(d.rows(QStringLiteral("u_cyfqd"), {"krbh", "fjh", "$je"}), QStringList{d.number(kMember) + "|103|120.00"});
        STEP_DONE({"确认", "成功", "确认", "成功", "确认", "成功", "询问："});
    }

    // The next morning: 赵一's 101 extended by a night from the board, 孙三 moves from 201 to
    // 202, 李四's hourly stay becomes a daily one.
    void extendedMovedAndMadeDaily()
    {
        STEP();
        Day &d = *m_day;
        d.at("2026-06-02 09:00:00");
        QPointer<w_search_room_info> rooms = board();
        QVERIFY(rooms);

        QPointer<SheetWindow> extend = popUp(*rooms, QStringLiteral("101"), 8, QStringLiteral("客人续房"), names::w_trans_continue);
        QVERIFY(extend);
        retype(*extend, "em_1", QStringLiteral("1"));
        retype(*extend, "em_3", QStringLiteral("0"));
        d.messages.answer(1).answer(2);  // extend; no voucher
        QVERIFY(driver::click(*extend, QStringLiteral("cb_2")));
        driver::settle();
        QCOMPARE(d.rows(QStringLiteral("客房客人入住表"), {"预住天数", "$预定价格"}, QStringLiteral("WHERE 房间名称 = '101'")),
                 QStringList{"2|400.00"});
        QCOMPARE(d.shiftDeposits(), yuan("1500"));
        driver::closeWorkWindows();

        rooms = board();
        QVERIFY(rooms);
        QPointer<SheetWindow> move = popUp(*rooms, QStringLiteral("201"), 7, QStringLiteral("客人换房"), names::w_trans_replace);
        QVERIFY(move);
        auto *vacant = child<QListWidget>(*move, QStringLiteral("lb_2"));
        int row = -1;
        for (int i = 0; i < vacant->count(); ++i) {
            if (vacant->item(i)->text().startsWith(QStringLiteral("202(")))
                row = i;
        }
        QVERIFY(row >= 0);
        vacant->setCurrentRow(row);
        d.messages.answer(1);  // move
        QVERIFY(driver::click(*move, QStringLiteral("cb_1")));
        driver::settle();
        // A move within the room type keeps the stay's terms: no price is asked for.
        QCOMPARE(d.responses.opened().count(QString::fromLatin1(names::w_trans_replace22)), 0);
        QCOMPARE(d.rows(QStringLiteral("客房客人入住表"), {"房间名称", "@入住时间", "$预定价格"}, QStringLiteral("WHERE 客人编号 = ?"),
                        {d.number(kReserved)}),
                 QStringList{"202|2026-06-01 10:00|380.00"});
        driver::closeWorkWindows();

        QPointer<SheetWindow> daily = fromMenu("m_钟房转日房", names::w_trans_zfzrf);
        QVERIFY(daily);
        QVERIFY(chooseInTree(*daily, kHourlyGuest.name));
        QVERIFY(choose(*daily, "ddlb_1", kDaily));
        QVERIFY(driver::click(*daily, QStringLiteral("cb_1")));
        driver::settle();
        QCOMPARE(d.rows(QStringLiteral("客房客人入住表"), {"房间名称", "记价方式", "$预定价格"}, QStringLiteral("WHERE 客人编号 = ?"),
                        {d.number(kHourlyGuest)}),
                 QStringList{"108|1|200.00"});
        // The whole stay now counts by the day, from its check-in.
        QCOMPARE(d.rows(QStringLiteral("客房客人入住表"), {"@入住时间", "预住天数"}, QStringLiteral("WHERE 客人编号 = ?"), {d.number(kHourlyGuest)}),
                 QStringList{"2026-06-01 11:00|1"});
        QCOMPARE(d.rows(QStringLiteral("客人信息表"), {"客人类型"}, QStringLiteral("WHERE 客人编号 = ?"), {d.number(kHourlyGuest)}),
                 QStringList{kDaily});
        driver::closeWorkWindows();
        STEP_DONE({"确认", "续房操作成功", "询问：", "询问：", "提示：", "提示"});
    }

    // 交纳押金 of 300 in cash for 孙三 from the board; 退返押金 gives 赵一 200 back.
    void depositTakenAndRefunded()
    {
        STEP();
        Day &d = *m_day;
        d.at("2026-06-02 10:00:00");
        QPointer<w_search_room_info> rooms = board();
        QVERIFY(rooms);
        QPointer<SheetWindow> take = popUp(*rooms, QStringLiteral("202"), 3, QStringLiteral("交纳押金"), names::w_trans_jnyj);
        QVERIFY(take);
        retype(*take, "em_2", QStringLiteral("300"));
        d.messages.answer(1).answer(2);  // enter it; no voucher
        QVERIFY(driver::click(*take, QStringLiteral("cb_1")));
        QVERIFY2(d.messages.last().text.contains(QStringLiteral("押金合计：￥300元")), qPrintable(d.messages.last().text));
        driver::closeWorkWindows();

        d.clearMessages();
        QPointer<SheetWindow> refund = fromMenu("m_退返押金", names::w_trans_tfyj);
        QVERIFY(refund);
        QVERIFY(chooseInTree(*refund, QStringLiteral("101")));
        retype(*refund, "em_2", QStringLiteral("200"));
        d.messages.answer(1).answer(2);  // confirm; no voucher
        QVERIFY(driver::click(*refund, QStringLiteral("cb_1")));
        QVERIFY2(d.messages.last().text.contains(QStringLiteral("押金合计：￥300元")), qPrintable(d.messages.last().text));
        driver::closeWorkWindows();
        QCOMPARE(d.rows(QStringLiteral("客人信息表"), {"姓名", "$预付款"}, QStringLiteral("WHERE 客人编号 IN (?, ?) ORDER BY 客人编号"),
                        {d.number(kWalkIn), d.number(kReserved)}),
                 (QStringList{kWalkIn.name + "|800.00", kReserved.name + "|300.00"}));
        QCOMPARE(d.shiftDeposits(), yuan("1600"));
        STEP_DONE({"确认", "操作成功", "确认", "操作成功"});
    }

    // 其他费中途结帐: 钱二 pays 50 of the dining charge in cash before leaving.
    void interimSettlement()
    {
        STEP();
        Day &d = *m_day;
        d.at("2026-06-02 12:00:00");
        QPointer<SheetWindow> w = fromMenu("m_中途结帐", names::w_kfztjz);
        QVERIFY(w);
        auto *stays = child<QTableWidget>(*w, QStringLiteral("dw_2"));
        int line = -1;
        for (int row = 0; row < stays->rowCount(); ++row) {
            for (int column = 0; column < stays->columnCount(); ++column) {
                if (stays->item(row, column) && stays->item(row, column)->text() == QStringLiteral("103"))
                    line = row;
            }
        }
        QVERIFY(line >= 0);
        Q_EMIT stays->cellDoubleClicked(line, 1);
        QVERIFY(choose(*w, "ddlb_1", QStringLiteral("餐饮费")));
        QCOMPARE(text(*w, "sle_wj"), QStringLiteral("120"));
        retype(*w, "sle_jz", QStringLiteral("50"));
        d.messages.answer(2);  // no voucher
        QVERIFY(driver::click(*w, QStringLiteral("cb_3")));
        driver::closeWorkWindows();
        QCOMPARE(d.rows(QStringLiteral("附加费用表"), {"$餐饮费", "$yjcyf"}, QStringLiteral("WHERE 房间名称 = '103'")), QStringList{"120.00|50.00"});
        QCOMPARE(d.shiftTakings(), yuan("50"));
        STEP_DONE({"提示"});
    }

    // 3 June, 10:00: every guest leaves. 赵一 pays cash, 钱二 by bank card, 李四 signs, 周团长 pays
    // jointly (cash and bank card), 孙三 pays cash.
    void checkOutsAndSettlements()
    {
        STEP();
        Day &d = *m_day;
        d.at("2026-06-03 10:00:00");
        struct Leaving {
            Guest guest;
            QString room;
            QString kind;  // "cash", "card", "sign", "joint"
        };
        const QList<Leaving> leaving = {{kWalkIn, QStringLiteral("101"), QStringLiteral("cash")},
                                        {kMember, QStringLiteral("103"), QStringLiteral("card")},
                                        {kHourlyGuest, QStringLiteral("108"), QStringLiteral("sign")},
                                        {kGroupHead, QStringLiteral("104"), QStringLiteral("joint")},
                                        {kReserved, QStringLiteral("202"), QStringLiteral("cash")}};
        for (const Leaving &l : leaving) {
            d.clearMessages();
            const QString guest = d.number(l.guest);
            QVERIFY(checkOut(l.guest.name, l.room));
            QPointer<w_trans_pay> pay = windows::find<w_trans_pay>(QString::fromLatin1(names::w_trans_pay));
            QVERIFY2(pay, qPrintable(l.guest.name + QLatin1Char(' ') + joined(d.messages.texts())));
            QCOMPARE(pay->bill().guest(), guest);
            m_bills[l.guest.name] = QStringList{pay->bill().roomCharges().toPlain(), pay->bill().dining().toPlain(),
                                                pay->bill().telephone().toPlain(), pay->bill().sundry().toPlain(),
                                                pay->bill().total().toPlain(), pay->bill().amountToCollect().toPlain()};
            if (l.kind == QLatin1String("card"))
                QVERIFY(driver::click(child<QCheckBox>(*pay, QStringLiteral("cbx_3"))));
            if (l.kind == QLatin1String("sign"))
                QVERIFY(child<QCheckBox>(*pay, QStringLiteral("cbx_1"))->isChecked());
            if (l.kind == QLatin1String("joint")) {
                // The split of the total: 300 by bank card, the rest (the deposit in it) in cash.
                QString offered;
                d.responses.on(QString::fromLatin1(names::w_lhjz), [&offered](ResponseWindow &dialog) {
                    offered = text(dialog, "sle_1");
                    retype(dialog, "sle_1", QStringLiteral("685"));
                    retype(dialog, "sle_3", QStringLiteral("300"));
                    driver::click(dialog, QStringLiteral("cb_1"));
                });
                d.responses.on(QString::fromLatin1(names::w_list_dwprint), [this](ResponseWindow &) {
                    m_day->vouchers << message().powerObjectParm.value<str_print_bill_parm>();
                });
                d.messages.answer(1);  // the voucher
                QVERIFY(driver::click(*pay, QStringLiteral("cb_5")));
                QCOMPARE(offered, QStringLiteral("985"));
            } else {
                d.messages.answer(2);  // no voucher
                QVERIFY(driver::click(*pay, QStringLiteral("cb_2")));
            }
            driver::settle();
            QVERIFY2(!pay, qPrintable(l.guest.name + QLatin1Char(' ') + joined(d.messages.texts())));
            QCOMPARE(d.rows(QStringLiteral("客人信息表"), {"离开"}, QStringLiteral("WHERE 客人编号 = ?"), {guest}), QStringList{"1"});
            driver::closeWorkWindows();
            REQUIRE_BOOKS_BALANCE(d.t());
        }
        QCOMPARE(d.database.scalar(QStringLiteral("SELECT COUNT(*) FROM 客房客人入住表")).toInt(), 0);
        // The joint settlement's voucher: the bill and its parts.
        QCOMPARE(d.vouchers.size(), 2);
        const str_print_bill_parm &joint = d.vouchers.last();
        QCOMPARE(joint.userid, d.number(kGroupHead));
        QCOMPARE(joint.dwid, QString::fromLatin1(vouchers::layouts::dw_list_leave61));
        QCOMPARE((QList<Money>{joint.settlement.room, joint.settlement.sundry, joint.settlement.total, joint.settlement.deposit,
                               joint.settlement.cash, joint.settlement.signBill, joint.settlement.bankCard}),
                 (QList<Money>{yuan("960"), yuan("25"), yuan("985"), yuan("500"), yuan("685"), Money(), yuan("300")}));
        STEP_DONE({"提示", "提示", "提示", "提示", "提示"});
    }

    // 票据打印: the settlement bills of 赵一 and of the group reprinted, an itemised bill for each
    // room: its lines (item, unit price, amount, the room's deposit share as it stood at check-out)
    // and its total.
    void billReprinted()
    {
        STEP();
        Day &d = *m_day;
        struct Reprint {
            Guest guest;
            QStringList rooms;
            QList<Money> totals;
            QStringList lines;
        };
        // 赵一: 101 two nights 400 and the laundry 50, its share 300 (500 less the 200 refunded);
        // 102 two nights 400 and the call 8.50, its share 500.
        // 周团长: 320 a room for two nights at 160, the beers on 104; the deposit of 500 shared
        // by the prices, the cent left over on the last room.
        const QList<Reprint> reprints = {
            {kWalkIn, {"101", "102"}, {yuan("450"), yuan("408.5")},
             {"101房费|200|400|300", "洗衣|0|50|", "102房费|200|400|500", "电话费||8.5|"}},
            {kGroupHead, {"104", "105", "106"}, {yuan("345"), yuan("320"), yuan("320")},
             {"104房费|160|320|166.67", "啤酒|12.5|12.5|", "啤酒|12.5|12.5|", "105房费|160|320|166.67", "106房费|160|320|166.66"}},
        };
        tavrinel().g_print = 1;
        for (const Reprint &expected : reprints) {
            QStringList rooms;
            QList<Money> totals;
            QStringList printed;
            d.responses.on(QString::fromLatin1(names::w_list_dwprint_zs), [&](ResponseWindow &window) {
                auto *bill = dynamic_cast<w_list_dwprint_zs *>(&window);
                QVERIFY(bill);
                rooms = bill->rooms();
                for (int i = 0; i < rooms.size(); ++i) {
                    totals << bill->bill(i).evaluate(QStringLiteral("compute_2")).value<Money>();
                    const dw::DataStore &lines = bill->bill(i);
                    for (int row = 1; row <= lines.rowCount(); ++row) {
                        const QVariant deposit = lines.item(row, QStringLiteral("dje"));
                        printed << QStringList{lines.itemString(row, QStringLiteral("xfxm")),
                                               lines.itemString(row, QStringLiteral("xfdh")),
                                               lines.itemMoney(row, QStringLiteral("jje")).toShortText(),
                                               deposit.isNull() ? QString() : lines.itemMoney(row, QStringLiteral("dje")).toShortText()}
                                       .join(QLatin1Char('|'));
                    }
                }
            });
            bool listed = false;
            d.responses.on(QString::fromLatin1(names::w_list_bill), [&](ResponseWindow &window) {
                QVERIFY(choose(window, "ddlb_1", QStringLiteral("结账单")));
                auto *list = child<dw::DataWindow>(window, QStringLiteral("dw_1"));
                for (int row = 1; row <= list->store().rowCount() && !listed; ++row) {
                    if (list->store().itemString(row, bill_list::kGuestColumn) == d.number(expected.guest)) {
                        listed = true;
                        Q_EMIT list->clicked(row, bill_list::kNameColumn);
                    }
                }
                driver::click(window, QStringLiteral("cb_1"));
            });
            QVERIFY(frame_drive::chooseMenuItem(QStringLiteral("m_票据打印")));
            driver::settle();
            QVERIFY2(listed, qPrintable(expected.guest.name));
            QCOMPARE(rooms, expected.rooms);
            QCOMPARE(totals, expected.totals);
            QCOMPARE(printed, expected.lines);
        }
        tavrinel().g_print = 0;
        STEP_DONE({});
    }

    // The English front desk: 王五 registered and checked into 109, out the next morning, paid in
    // cash.
    void englishFrontDesk()
    {
        STEP();
        Day &d = *m_day;
        d.at("2026-06-03 11:00:00");
        tavrinel().g_v = QStringLiteral("e");
        QPointer<w_search_room_info> rooms = board();
        QVERIFY(rooms);
        QPointer<SheetWindow> registration =
            popUp(*rooms, QStringLiteral("109"), 1, QStringLiteral("Registration/Check in"), names::w_trans_register_e);
        QVERIFY(registration);
        QVERIFY(fillRegistration(registration, kEnglishGuest));
        QPointer<w_trans_stay> w = activeWindow<w_trans_stay>(names::w_trans_stay_e);
        QVERIFY(w);
        QCOMPARE(text(*w, "st_22"), d.number(kEnglishGuest));
        QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
        QCOMPARE(listedRooms(*w, "dw_2"), QStringList{"109"});
        retype(*w, "em_3", QStringLiteral("0"));
        d.messages.answer(2);
        QVERIFY(driver::click(*w, QStringLiteral("cb_5")));
        driver::settle();
        QVERIFY2(!w, qPrintable(joined(d.messages.texts())));
        driver::closeWorkWindows();

        d.at("2026-06-04 09:00:00");
        d.clearMessages();
        QVERIFY(checkOut(kEnglishGuest.name, QStringLiteral("109"), QStringLiteral("Check out"), names::w_trans_leave_e,
                         names::w_trans_leave_box_e));
        QPointer<w_trans_pay> pay = windows::find<w_trans_pay>(QString::fromLatin1(names::w_trans_pay_e));
        QVERIFY2(pay, qPrintable(joined(d.messages.texts())));
        m_bills[kEnglishGuest.name] = QStringList{pay->bill().roomCharges().toPlain(), pay->bill().dining().toPlain(),
                                                  pay->bill().telephone().toPlain(), pay->bill().sundry().toPlain(),
                                                  pay->bill().total().toPlain(), pay->bill().amountToCollect().toPlain()};
        d.messages.answer(2);
        QVERIFY(driver::click(*pay, QStringLiteral("cb_2")));
        driver::settle();
        QVERIFY(!pay);
        tavrinel().g_v = QStringLiteral("c");
        driver::closeWorkWindows();
        STEP_DONE({"Operate successfully", "Information"});
    }

    // Every bill as the billing rules make it, and what the guests paid.
    void billsAsWorkedOutByHand()
    {
        STEP();
        Day &d = *m_day;
        for (const ExpectedBill &expected : kBills) {
            QCOMPARE(m_bills.value(expected.guest),
                     (QStringList{expected.rooms, expected.dining, expected.telephone, expected.sundry, expected.total,
                                  expected.collect}));
        }
        QStringList expected;
        QStringList stored;
        for (const ExpectedBill &bill : kBills) {
            expected << QStringList{bill.guest, QStringLiteral("1"), bill.kind, bill.paid, bill.deposit}.join(QLatin1Char('|'));
            stored << d.rows(QStringLiteral("客人信息表"), {"姓名", "离开", "付费方式", "$实付款", "$预付款"},
                             QStringLiteral("WHERE 客人编号 = ?"), {d.numbers.value(bill.guest)});
        }
        QCOMPARE(stored, expected);
        QCOMPARE(d.rows(QStringLiteral("u_zbyb"), {"zdh", "$qyf", "$qyy"}), QStringList{kDesk + "|" + kShiftDeposits + "|" + kShiftTakings});
        // The bank-card rows, the joint split and the sign bill.
        QCOMPARE(d.rows(QStringLiteral("jd_yhjz"), {"krbh", "fjh", "$je"}, QStringLiteral("ORDER BY krbh, fjh")),
                 (QStringList{d.number(kMember) + "|103|370.00", d.number(kGroupHead) + "|104|100.00",
                              d.number(kGroupHead) + "|105|100.00", d.number(kGroupHead) + "|106|100.00"}));
        QCOMPARE(d.rows(QStringLiteral("客人信息表"), {"$xj", "$qd", "$yhk"}, QStringLiteral("WHERE 客人编号 = ?"), {d.number(kGroupHead)}),
                 QStringList{"685.00|0.00|300.00"});
        QCOMPARE(d.rows(QStringLiteral("签单结账表"), {"部门名称", "签单人", "$签单金额", "已结账"}),
                 QStringList{kSignUnit + "|钱经理|400.00|0"});
        // No room is let any more; each one a guest used waits for cleaning.
        QStringList states;
        for (const Row &row : d.t().select(QStringLiteral("SELECT 当前状态, 房间名称 FROM 客房信息表 ORDER BY 房间名称")))
            states << QStringLiteral("%1 %2").arg(row.text(QStringLiteral("房间名称")).trimmed()).arg(row.integer(QStringLiteral("当前状态")));
        d.t().rollback();
        QStringList expectedStates;
        const QStringList used{"101", "102", "103", "104", "105", "106", "108", "109", "201", "202"};
        for (int n = 1; n <= 20; ++n) {
            const QString room = QString::number(n <= 10 ? 100 + n : 190 + n);
            expectedStates << room + (used.contains(room) ? QStringLiteral(" 2") : QStringLiteral(" 0"));
        }
        QCOMPARE(states, expectedStates);
        // The board shows the same.
        QPointer<w_search_room_info> rooms = board();
        QVERIFY(rooms);
        QStringList shown;
        for (int i = 0; i < rooms->lv_1->itemCount(); ++i)
            shown << rooms->lv_1->label(i) + QLatin1Char(' ') + rooms->lv_1->text(i, 4);
        shown.sort();
        QStringList expectedShown;
        for (const QString &state : std::as_const(expectedStates))
            expectedShown << state.section(QLatin1Char(' '), 0, 0)
                                 + (state.endsWith(QLatin1String(" 2")) ? QStringLiteral(" 打扫") : QStringLiteral(" 空闲"));
        QCOMPARE(shown, expectedShown);
        driver::closeWorkWindows();
        STEP_DONE({});
    }

private:
    // Opens the registration window from the menu and registers the guest there.
    bool registerGuest(const char *item, const char *window, const Guest &guest,
                       const std::function<void(QWidget &)> &extra = {})
    {
        QPointer<SheetWindow> w = fromMenu(item, window);
        if (!w) {
            qWarning("%s did not open %s", item, window);
            return false;
        }
        return fillRegistration(w, guest, extra);
    }

    // Fills the guest into an open registration window and confirms it; the guest's number is
    // kept. `extra` fills what the kind of guest needs besides.
    bool fillRegistration(QPointer<SheetWindow> w, const Guest &guest, const std::function<void(QWidget &)> &extra = {})
    {
        Day &d = *m_day;
        retype(*w, "sle_2", guest.name);
        choose(*w, "ddlb_3", kIdCard);
        retype(*w, "sle_7", guest.idNumber);
        if (extra)
            extra(*w);
        d.clearMessages();
        driver::click(*w, QStringLiteral("cb_1"));
        driver::settle();
        if (w) {
            qWarning("%s stayed open: %s", qPrintable(w->objectName()), qPrintable(joined(d.messages.texts())));
            return false;
        }
        d.numbers[guest.name] = d.newestGuest(guest.name);
        return !d.numbers[guest.name].isEmpty();
    }

    // The room board of the operator's language, opened from the frame's menu.
    QPointer<w_search_room_info> board()
    {
        if (!frame_drive::chooseMenuItem(QStringLiteral("m_客房状态图示")))
            return nullptr;
        const bool english = tavrinel().g_v != QLatin1String("c");
        return windows::find<w_search_room_info>(
            QString::fromLatin1(english ? names::w_search_room_info_e : names::w_search_room_info));
    }

    // Checks out every room of the guest in `room` from the board's pop-up, confirming the box;
    // the settlement window is then open for the guest.
    bool checkOut(const QString &name, const QString &room, const QString &caption = QStringLiteral("退房结帐"),
                  const char *window = names::w_trans_leave, const char *box = names::w_trans_leave_box)
    {
        Day &d = *m_day;
        QPointer<w_search_room_info> rooms = board();
        if (!rooms)
            return false;
        QPointer<SheetWindow> leave = popUp(*rooms, room, 4, caption, window);
        if (!leave) {
            qWarning("no check-out window on %s: %s", qPrintable(room), qPrintable(joined(d.messages.texts())));
            return false;
        }
        driver::click(*leave, QStringLiteral("cb_2"));  // >>: every room
        bool confirmed = false;
        d.responses.on(QString::fromLatin1(box), [&confirmed](ResponseWindow &dialog) {
            confirmed = true;
            driver::click(dialog, QStringLiteral("cb_1"));
        });
        driver::click(*leave, QStringLiteral("cb_4"));
        driver::settle();
        if (!confirmed || leave)
            qWarning("check-out of %s not done: %s", qPrintable(name), qPrintable(joined(d.messages.texts())));
        return confirmed && !leave;
    }

    std::unique_ptr<Day> m_day;
    QString m_failed;
    QHash<QString, QStringList> m_bills;  // guest name -> the bill the settlement window showed
};

QTEST_MAIN(HotelDayTest)
#include "tst_hotel_day.moc"
