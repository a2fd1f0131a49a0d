#include "app/all_windows.h"
#include "charges/rules/posting_rule_data.h"
#include "finance/credit/names.h"
#include "frontdesk/check_in/names.h"
#include "frontdesk/check_in/w_trans_stay.h"
#include "frontdesk/boards/names.h"
#include "frontdesk/check_out/names.h"
#include "frontdesk/registration/names.h"
#include "frontdesk/registration/registration_data.h"
#include "frontdesk/settlement/names.h"
#include "frontdesk/settlement/w_trans_pay.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "hotel_day_drive.h"
#include "invariants.h"
#include "message_recorder.h"
#include "platform/dw_control.h"
#include "platform/dw_preview.h"
#include "platform/dw_store.h"
#include "platform/globals.h"
#include "platform/program.h"
#include "platform/settings.h"
#include "printing/preview/names.h"
#include "recording_printer.h"
#include "response_script.h"
#include "road_steps.h"
#include "test_database.h"
#include "test_environment.h"
#include "week_drive.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <memory>

// The credit accounts over the turn of a month, driven through the frame menu and the windows as
// the operators work them: the cashier adds the credit unit 市文化局 and the salesperson 张业务,
// and the accountant sets the ledger's month (June) and the unit's opening balance (0); 赵一
// (张业务's guest) and 钱二 sign their bills to the unit when they leave (200 and 380); the unit
// pays both at the desk (580 of takings of the cashier's shift); on 1 July the accountant closes
// June, prints the balance table and the unit's statement; 张业务's commission is posted and its
// voucher printed; a contract unit with its price is kept and a member of it checked in at that
// price. After every step the books balance, with the figures worked out by hand.
using namespace hotel_day;
using week_drive::lines;
using week_drive::typeMasked;

namespace {

const QString kDesk = QStringLiteral("总台一号机");
const QString kLevel = QStringLiteral("前台经理");
const QString kCashier = QStringLiteral("张三");
const QString kPassword = QStringLiteral("zhang2026");
const QString kUnit = QStringLiteral("市文化局");
const QString kUnitCode = QStringLiteral("SWHJ");
const QString kSigner = QStringLiteral("王主任");
const QString kPayer = QStringLiteral("刘会计");
const QString kSalesNumber = QStringLiteral("S01");
const QString kSalesName = QStringLiteral("张业务");
const QString kContractUnit = QStringLiteral("远大公司");
const QString kStandard = QStringLiteral("标准间");
const QString kDeluxe = QStringLiteral("豪华间");
const QString kIdCard = QStringLiteral("身份证");

struct Guest {
    QString name;
    QString idNumber;
    QString room;
};
// 赵一 stays a night in 101 (200), 钱二 in 201 (380); both sign to the unit.
const Guest kFirst{QStringLiteral("赵一"), QStringLiteral("110101199003071233"), QStringLiteral("101")};
const Guest kSecond{QStringLiteral("钱二"), QStringLiteral("110101198506121015"), QStringLiteral("201")};
// 孙三 of the contract unit, in 102 at its price of 150.
const Guest kMember{QStringLiteral("孙三"), QStringLiteral("110101198811111059"), QStringLiteral("102")};

const QDateTime kMorning = at(QStringLiteral("2026-06-29 08:00:00"));

struct Day {
    TemporarySettings settings;
    FakeServerClock server{kMorning};
    FakePcClock pc{kMorning};
    TestDatabase database;
    MessageRecorder messages;
    ResponseScript responses;
    RecordingPrinter printer;
    QHash<QString, QString> numbers;  // guest name -> number
    bool ready = false;

    Day()
    {
        beginTheDay();
        if (!database.isReady())
            return;
        setTerminalName(kDesk);
        f_set_file(kSettingsSection, QStringLiteral("ftt"), QStringLiteral("0"));
        f_set_file(kSettingsSection, QStringLiteral("dj"), QStringLiteral("0"));
        f_set_file(kSettingsSection, QStringLiteral("ifzkf"), QStringLiteral("0"));
        f_set_file(kSettingsSection, QStringLiteral("regtostay"), QStringLiteral("1"));
        f_set_file(kSettingsSection, QStringLiteral("leavetopay"), QStringLiteral("1"));
        QList<int> flags;
        for (int f = 1; f <= session::kRightFlags; ++f)
            flags << f;
        fixtures::Hotel h(t());
        h.type(kStandard, {Money::fromYuan(200)})
            .type(kDeluxe, {Money::fromYuan(380)})
            .floor(QStringLiteral("一楼"))
            .room(QStringLiteral("101"), {.type = kStandard})
            .room(QStringLiteral("102"), {.type = kStandard})
            .room(QStringLiteral("201"), {.type = kDeluxe})
            .level(kLevel, flags)
            .account(kCashier, {.password = kPassword, .level = kLevel})
            .terminal(kDesk, {.onDuty = kCashier})
            .shift(kDesk, {.onDuty = kCashier, .start = kMorning});
        ready = h.ok();
    }
    ~Day()
    {
        endTheDay();
    }

    Transaction &t() { return database.sqlca(); }
    void at(const char *when)
    {
        const QDateTime now = ::at(QString::fromLatin1(when));
        server.set(now);
        pc.set(now);
    }
    QStringList rows(const QString &table, const QStringList &columns, const QString &rest = {}, const QVariantList &binds = {})
    {
        return hotel_day::rows(t(), table, columns, rest, binds);
    }
    QString takings() { return rows(QStringLiteral("u_zbyb"), {"$qyy"}, QStringLiteral("WHERE zdh = ?"), {kDesk}).value(0); }

    // The program started at this terminal and the cashier logged in through the login window.
    bool logIn()
    {
        closeTheProgram();
        resetGlobals();
        // The start-up has fixed the language and read the billing rule.
        tavrinel().g_v = QStringLiteral("c");
        tavrinel().g_gff = posting_rule::readMode(t());
        t().rollback();
        return logInThroughWindow(kCashier, kPassword);
    }
};

// The work window a frame menu item opened, brought to the front; a hidden item chosen as the
// operator would if it were shown.
template <typename W = SheetWindow>
QPointer<W> fromMenu(const char *item, const char *window, bool hidden = false,
                     const driver::Where &where = driver::Where::current())
{
    const QString name = QString::fromUtf8(item);
    if (!(hidden ? frame_drive::chooseHiddenMenuItem(name, where) : frame_drive::chooseMenuItem(name, where)))
        return nullptr;
    return activeWindow<W>(window);
}

} // namespace

#define STEP() ROAD_STEP(m_day, m_failed, "the day")

class CreditDayTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        registerAllWindows();
        m_day = std::make_unique<Day>();
        ROAD_REQUIRE_DAY_DATABASE(m_day);
        QVERIFY(m_day->ready);
        QVERIFY(m_day->logIn());
        REQUIRE_BOOKS_BALANCE(m_day->t());
    }
    void cleanupTestCase() { m_day.reset(); }
    // 签单单位设置: the cashier adds 市文化局 (short code SWHJ, head 王主任). 业务员管理: 张业务 as
    // S01. The ledger's hidden items: June the current month, and the unit's opening balance,
    // proposed at 0, saved.
    void accountsSetUp()
    {
        STEP();
        Day &d = *m_day;
        d.at("2026-06-29 09:00:00");
        d.responses.on(QString::fromLatin1(names::w_system_department), [](ResponseWindow &w) {
            QVERIFY(driver::click(w, QStringLiteral("cb_3")));
            retype(w, "sle_1", kUnit);
            retype(w, "sle_3", kUnitCode);
            retype(w, "sle_2", kSigner);
            QVERIFY(driver::click(w, QStringLiteral("cb_5")));
            QVERIFY(driver::click(w, QStringLiteral("cb_7")));
        });
        QVERIFY(frame_drive::chooseMenuItem(QStringLiteral("m_签单部门设置")));
        QCOMPARE(d.rows(QStringLiteral("签单部门表"), {"部门名称", "简称", "负责人"}), QStringList{kUnit + "|" + kUnitCode + "|" + kSigner});

        QPointer<SheetWindow> sales = fromMenu("m_业务员管理", names::w_ywy);
        QVERIFY(sales);
        auto *people = child<dw::DataWindow>(*sales, QStringLiteral("dw_1"));
        QVERIFY(driver::click(*sales, QStringLiteral("cb_1")));
        QVERIFY(typeCell(*people, people->rowCount(), QStringLiteral("业务员编号"), kSalesNumber));
        QVERIFY(typeCell(*people, people->rowCount(), QStringLiteral("业务员姓名"), kSalesName));
        QVERIFY(driver::click(*sales, QStringLiteral("cb_3")));
        QCOMPARE(d.rows(QStringLiteral("业务员表"), {"业务员编号", "业务员姓名"}), QStringList{kSalesNumber + "|" + kSalesName});
        QVERIFY(driver::click(*sales, QStringLiteral("cb_4")));
        driver::settle();

        QPointer<SheetWindow> month = fromMenu("m_当前帐务月份设置", names::w_gzysz, true);
        QVERIFY(month);
        typeMasked(*month, "em_1", QStringLiteral("202606"));
        QVERIFY(driver::click(*month, QStringLiteral("cb_1")));
        QCOMPARE(d.rows(QStringLiteral("jd_gzqb"), {"bqyf"}), QStringList{"2026-06"});
        QVERIFY(driver::click(*month, QStringLiteral("cb_2")));

        QPointer<SheetWindow> openings = fromMenu("m_帐户期初余额设置", names::w_gzqcsz, true);
        QVERIFY(openings);
        auto *balances = child<dw::DataWindow>(*openings, QStringLiteral("dw_1"));
        QCOMPARE(lines(balances->store(), {"gzdw", "yf"}), QStringList{kUnit + "|2026-06"});
        QVERIFY(typeCell(*balances, 1, QStringLiteral("qcye"), QStringLiteral("0")));
        QVERIFY(driver::click(*openings, QStringLiteral("cb_1")));
        QCOMPARE(d.rows(QStringLiteral("jd_gzyb"), {"gzdw", "yf", "$qcye"}), QStringList{kUnit + "|2026-06|0.00"});
        QVERIFY(driver::click(*openings, QStringLiteral("cb_3")));
        driver::settle();
        QVERIFY(!month && !openings);
        REQUIRE_BOOKS_BALANCE(d.t());
    }

    // 赵一 (张业务's guest) and 钱二 register to sign their bills to 市文化局 and check in on 29
    // June; on 30 June they leave and sign at the settlement: bills of 200 and 380, each charged
    // to the unit in the ledger, nothing collected at the desk.
    void guestsSignTheirBillsWhenTheyLeave()
    {
        STEP();
        Day &d = *m_day;
        d.at("2026-06-29 10:00:00");
        QVERIFY(registerAndCheckIn(kFirst, kSalesName));
        QVERIFY(registerAndCheckIn(kSecond, registration::kNoSalesperson));
        d.at("2026-06-30 10:00:00");
        for (const Guest &g : {kFirst, kSecond}) {
            QVERIFY(checkOut(g));
            QPointer<w_trans_pay> pay = windows::find<w_trans_pay>(QString::fromLatin1(names::w_trans_pay));
            QVERIFY2(pay, qPrintable(g.name + QLatin1Char(' ') + d.messages.texts().join(QLatin1Char('\n'))));
            QVERIFY(child<QCheckBox>(*pay, QStringLiteral("cbx_1"))->isChecked());
            d.messages.answer(2);  // no voucher
            QVERIFY(driver::click(*pay, QStringLiteral("cb_2")));
            driver::settle();
            QVERIFY2(!pay, qPrintable(g.name + QLatin1Char(' ') + d.messages.texts().join(QLatin1Char('\n'))));
            driver::closeWorkWindows();
        }
        QCOMPARE(d.rows(QStringLiteral("签单结账表"), {"客人编号", "部门名称", "签单人", "$签单金额", "已结账"}, QStringLiteral("ORDER BY 签单编号")),
                 (QStringList{d.numbers[kFirst.name] + "|" + kUnit + "|" + kSigner + "|200.00|0",
                              d.numbers[kSecond.name] + "|" + kUnit + "|" + kSigner + "|380.00|0"}));
        QCOMPARE(d.rows(QStringLiteral("jd_gzmxb"), {"gzdw", "zy", "$jfje", "$dfje"}, QStringLiteral("ORDER BY u_id")),
                 (QStringList{kUnit + "|前台费用101|200.00|(null)", kUnit + "|前台费用201|380.00|(null)"}));
        QCOMPARE(d.takings(), QStringLiteral("0.00"));
        REQUIRE_BOOKS_BALANCE(d.t());
    }

    // 签单结款 at 15:00: the unit chosen, both bills moved into the chosen list (the amount 580),
    // the payer typed, 付款 confirmed: both bills settled by 张三 for 刘会计, one payment line "收款"
    // of 580, one movement "签单结账" of 580, and the shift's takings 580. The lists start again.
    void unitPaysItsBillsAtTheDesk()
    {
        STEP();
        Day &d = *m_day;
        d.at("2026-06-30 15:00:00");
        QPointer<SheetWindow> w = fromMenu("m_签单结款", names::w_trans_deppay);
        QVERIFY(w);
        auto *units = child<dw::DataWindow>(*w, QStringLiteral("dw_1"));
        auto *open = child<dw::DataWindow>(*w, QStringLiteral("dw_2"));
        auto *chosen = child<dw::DataWindow>(*w, QStringLiteral("dw_3"));
        const int unitRow = rowOf(units, QStringLiteral("depname"), kUnit);
        QVERIFY(unitRow > 0);
        Q_EMIT units->clicked(unitRow, QStringLiteral("depname"));
        driver::settle();
        QCOMPARE(text(*w, "sle_1"), kUnit);
        QCOMPARE(lines(open->store(), {"name", "money"}), (QStringList{kFirst.name + "|200", kSecond.name + "|380"}));
        while (open->rowCount() > 0) {
            Q_EMIT open->doubleClicked(1, QStringLiteral("name"));
            driver::settle();
        }
        QCOMPARE(chosen->rowCount(), 2);
        QCOMPARE(text(*w, "sle_2"), QStringLiteral("580"));
        retype(*w, "sle_3", kPayer);
        d.messages.answer(1);
        QVERIFY(driver::click(*w, QStringLiteral("cb_3")));
        QCOMPARE(d.messages.texts(), (QStringList{QStringLiteral("单位：〖市文化局〗此次将结清未结款￥580元\n上述数据是否正确，如果正确是否继续？"),
                                                  QStringLiteral("结账处理完成，增加营业款￥580元")}));
        QCOMPARE(d.rows(QStringLiteral("签单结账表"), {"已结账", "@结账日期", "结账操作员", "结账人"}, QStringLiteral("ORDER BY 签单编号")),
                 (QStringList{"1|2026-06-30 15:00|" + kCashier + "|" + kPayer, "1|2026-06-30 15:00|" + kCashier + "|" + kPayer}));
        QCOMPARE(d.rows(QStringLiteral("jd_gzmxb"), {"gzdw", "zy", "$jfje", "$dfje"}, QStringLiteral("WHERE dfje IS NOT NULL")),
                 QStringList{kUnit + "|收款|(null)|580.00"});
        QCOMPARE(d.rows(QStringLiteral("期内发生明细表"), {"客人编号", "姓名", "$营业款", "操作人员", "zdh"}, QStringLiteral("WHERE 客人编号 = '签单结账'")),
                 QStringList{"签单结账|" + kUnit + "|580.00|" + kCashier + "|" + kDesk});
        QCOMPARE(d.takings(), QStringLiteral("580.00"));
        QCOMPARE(text(*w, "sle_1"), QString());
        QCOMPARE(chosen->rowCount(), 0);
        driver::closeWorkWindows();
        REQUIRE_BOOKS_BALANCE(d.t());
    }

    // 1 July: 月末处理 closes June: its charges 580 and payments 580 from 0 leave 0, which opens July.
    void juneClosed()
    {
        STEP();
        Day &d = *m_day;
        d.at("2026-07-01 09:00:00");
        QPointer<SheetWindow> w = fromMenu("m_月末处理", names::w_gzymcl, true);
        QVERIFY(w);
        QCOMPARE(text(*w, "em_1"), QStringLiteral("2026-06"));
        QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
        QCOMPARE(d.messages.texts(), QStringList{QStringLiteral("操作成功!")});
        QCOMPARE(d.rows(QStringLiteral("jd_gzyb"), {"gzdw", "yf", "$qcye", "$bqjf", "$bqdf", "$qmye"}, QStringLiteral("ORDER BY yf")),
                 (QStringList{kUnit + "|2026-06|0.00|580.00|580.00|0.00", kUnit + "|2026-07|0.00|(null)|(null)|(null)"}));
        QCOMPARE(d.rows(QStringLiteral("jd_gzqb"), {"bqyf"}), QStringList{"2026-07"});
        driver::closeWorkWindows();
        REQUIRE_BOOKS_BALANCE(d.t());
    }

    // 帐户余额表 of June, printed; 客户对帐单 of 市文化局 over June (the unit found by its short
    // code), printed: the two charges and the payment.
    void balanceTableAndStatementPrinted()
    {
        STEP();
        Day &d = *m_day;
        QPointer<SheetWindow> table = fromMenu("m_帐户余额表", names::w_gzzhyeb, true);
        QVERIFY(table);
        typeMasked(*table, "em_1", QStringLiteral("202606"));
        typeMasked(*table, "em_2", QStringLiteral("202606"));
        QVERIFY(driver::click(*table, QStringLiteral("cb_1")));
        const QStringList balance{kUnit + "|0|580|580|0"};
        QCOMPARE(lines(child<dw::DataWindow>(*table, QStringLiteral("dw_1"))->store(), {"gzdw", "qcye", "bqjf", "bqdf", "qmye"}), balance);
        QVERIFY(driver::click(*table, QStringLiteral("cb_4")));
        QCOMPARE(week_drive::printPreview(d.messages, {"gzdw", "qcye", "bqjf", "bqdf", "qmye"}), balance);
        QCOMPARE(d.printer.jobs().size(), 1);
        driver::closeWorkWindows();

        QPointer<SheetWindow> statement = fromMenu("m_客户对帐单", names::w_gzkhdzd, true);
        QVERIFY(statement);
        typeMasked(*statement, "em_1", QStringLiteral("20260601"));
        typeMasked(*statement, "em_2", QStringLiteral("20260630"));
        retype(*statement, "ddlb_7", kUnitCode.left(2));
        QCOMPARE(text(*statement, "ddlb_7"), kUnit);
        QVERIFY(driver::click(*statement, QStringLiteral("cb_1")));
        const QStringList ledgerLines{"前台费用101|200|", "前台费用201|380|", "收款||580"};
        QCOMPARE(lines(child<dw::DataWindow>(*statement, QStringLiteral("dw_1"))->store(), {"zy", "jfje", "dfje"}), ledgerLines);
        QVERIFY(driver::click(*statement, QStringLiteral("cb_4")));
        QCOMPARE(week_drive::printPreview(d.messages, {"zy", "jfje", "dfje"}), ledgerLines);
        QCOMPARE(d.printer.jobs().size(), 2);
        driver::closeWorkWindows();
        REQUIRE_BOOKS_BALANCE(d.t());
    }

    // 业务员管理: 张业务 clicked, 赵一's stay in 101 listed; by business volume 1 x 50; 业务员提成
    // posts it, Yes to the voucher: printed, one record of 50 naming 101, the stay commissioned.
    void commissionPostedAndItsVoucherPrinted()
    {
        STEP();
        Day &d = *m_day;
        d.at("2026-07-01 11:00:00");
        QPointer<SheetWindow> w = fromMenu("m_业务员管理", names::w_ywy);
        QVERIFY(w);
        auto *people = child<dw::DataWindow>(*w, QStringLiteral("dw_1"));
        auto *stays = child<dw::DataWindow>(*w, QStringLiteral("dw_2"));
        const int row = rowOf(people, QStringLiteral("业务员编号"), kSalesNumber);
        QVERIFY(row > 0);
        QTableView *grid = people->grid();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row - 1, 1)).center());
        driver::settle();
        QCOMPARE(lines(stays->store(), {"客人编号", "房间名称", "应付价格"}), QStringList{d.numbers[kFirst.name] + "|101|200"});
        QCOMPARE(text(*w, "em_3"), QStringLiteral("50"));
        d.messages.answer(1);  // print the voucher
        QVERIFY(driver::click(*w, QStringLiteral("cb_5")));
        driver::settle();
        QCOMPARE(d.messages.texts(), QStringList{QStringLiteral(" 业务员张业务的此次提成成功,并已入历史帐,是否打印提成单?")});
        QCOMPARE(d.rows(QStringLiteral("业务员提成表"), {"业务员编号", "业务员姓名", "$提成金额", "房间名称", "@日期"}),
                 QStringList{kSalesNumber + "|" + kSalesName + "|50.00|101|2026-07-01 11:00"});
        QCOMPARE(d.rows(QStringLiteral("客房客人入住历史表"), {"房间名称", "已提成"}, QStringLiteral("ORDER BY 房间名称")),
                 (QStringList{"101|1", "201|0"}));
        QCOMPARE(d.printer.jobs().size(), 3);
        QCOMPARE(stays->rowCount(), 0);
        driver::closeWorkWindows();
        REQUIRE_BOOKS_BALANCE(d.t());
    }

    // 协议单位管理: 远大公司 (YD01) with its price for 标准间, 150 a day and 40 an hour all year,
    // kept; 会员登记 of its member 孙三, going on to check-in: 102 offered at 150.
    void contractUnitKeptAndCheckInReadsItsPrice()
    {
        STEP();
        Day &d = *m_day;
        d.at("2026-07-01 10:00:00");
        QPointer<SheetWindow> w = fromMenu("m_协议单位管理", names::w_xydwgl);
        QVERIFY(w);
        auto *units = child<dw::DataWindow>(*w, QStringLiteral("dw_1"));
        auto *prices = child<dw::DataWindow>(*w, QStringLiteral("dw_2"));
        QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
        const int row = units->rowCount();
        QVERIFY(typeCell(*units, row, QStringLiteral("xydwbh"), QStringLiteral("YD01")));
        QVERIFY(typeCell(*units, row, QStringLiteral("xydwmc"), kContractUnit));
        QVERIFY(typeCell(*units, row, QStringLiteral("jc"), QStringLiteral("YD")));
        QVERIFY(driver::click(*w, QStringLiteral("cb_3")));
        Q_EMIT units->doubleClicked(row, QStringLiteral("xydwmc"));
        driver::settle();
        QVERIFY(driver::click(*w, QStringLiteral("cb_5")));
        QVERIFY(chooseCell(*prices, 1, QStringLiteral("gg"), kStandard));
        QVERIFY(typeCell(*prices, 1, QStringLiteral("bzj"), QStringLiteral("150")));
        QVERIFY(typeCell(*prices, 1, QStringLiteral("zdj"), QStringLiteral("40")));
        QVERIFY(driver::click(*w, QStringLiteral("cb_7")));
        QCOMPARE(d.rows(QStringLiteral("u_xydwb"), {"xydwbh", "xydwmc", "jc"}), QStringList{"YD01|" + kContractUnit + "|YD"});
        QCOMPARE(d.rows(QStringLiteral("u_xyfjb"), {"xydwbh", "xydwmc", "qsrq", "cjrq", "gg", "$bzj", "$zdj"}),
                 QStringList{"YD01|" + kContractUnit + "|01-01|12-31|" + kStandard + "|150.00|40.00"});
        driver::closeWorkWindows();

        QPointer<SheetWindow> registration = fromMenu("m_会员登记", names::w_trans_registerhy);
        QVERIFY(registration);
        retype(*registration, "sle_hy", QStringLiteral("HY001"));
        QVERIFY(choose(*registration, "ddlb_1", registration::kContractGuestType));
        QVERIFY(choose(*registration, "ddlb_2", kContractUnit));
        QVERIFY(fillRegistration(registration, kMember));
        QPointer<w_trans_stay> stay = activeWindow<w_trans_stay>(names::w_trans_stay);
        QVERIFY(stay);
        QVERIFY(clickRoom(*stay, kMember.room));
        QCOMPARE(text(*stay, "st_21"), QStringLiteral("150"));
        QVERIFY(driver::click(*stay, QStringLiteral("cb_1")));
        retype(*stay, "em_3", QStringLiteral("0"));
        d.messages.answer(2);  // no voucher
        QVERIFY(driver::click(*stay, QStringLiteral("cb_5")));
        driver::settle();
        QVERIFY2(!stay, qPrintable(d.messages.texts().join(QLatin1Char('\n'))));
        QCOMPARE(d.rows(QStringLiteral("客房客人入住表"), {"房间名称", "$预定价格"}, QStringLiteral("WHERE 客人编号 = ?"), {d.numbers[kMember.name]}),
                 QStringList{"102|150.00"});
        driver::closeWorkWindows();
        REQUIRE_BOOKS_BALANCE(d.t());
    }

    void cleanup()
    {
        driver::settle();
        road::noteFailedStep(m_failed);
        if (m_day)
            m_day->messages.clear();
    }

private:
    // 客人登记 of a guest who signs his bills to the unit, with his salesperson, going on to
    // 客房入住: his room at its list price, no deposit.
    bool registerAndCheckIn(const Guest &g, const QString &salesperson)
    {
        Day &d = *m_day;
        const auto failed = [&](const char *what) {
            qWarning("%s of %s: %s", what, qPrintable(g.name), qPrintable(d.messages.texts().join(QLatin1Char('\n'))));
            return false;
        };
        QPointer<SheetWindow> w = fromMenu("m_客人登记", names::w_trans_register);
        if (!w)
            return failed("no registration window");
        if (!choose(*w, "ddlb_ywy", salesperson))
            return failed("no salesperson");
        driver::click(*w, QStringLiteral("rb_7"));
        if (!choose(*w, "ddlb_7", kUnit))
            return failed("no credit unit");
        retype(*w, "sle_1", kSigner);
        if (!fillRegistration(w, g))
            return failed("not registered");
        QPointer<w_trans_stay> stay = activeWindow<w_trans_stay>(names::w_trans_stay);
        if (!stay || !clickRoom(*stay, g.room))
            return failed("no room");
        driver::click(*stay, QStringLiteral("cb_1"));
        retype(*stay, "em_3", QStringLiteral("0"));
        d.messages.answer(2);  // no voucher
        driver::click(*stay, QStringLiteral("cb_5"));
        driver::settle();
        const bool done = !stay;
        driver::closeWorkWindows();
        return done;
    }

    // Fills the guest's name and document into an open registration window and confirms it; the
    // guest's number is kept.
    bool fillRegistration(QPointer<SheetWindow> w, const Guest &g)
    {
        Day &d = *m_day;
        retype(*w, "sle_2", g.name);
        choose(*w, "ddlb_3", kIdCard);
        retype(*w, "sle_7", g.idNumber);
        driver::click(*w, QStringLiteral("cb_1"));
        driver::settle();
        if (w) {
            qWarning("%s stayed open: %s", qPrintable(w->objectName()), qPrintable(d.messages.texts().join(QLatin1Char('\n'))));
            return false;
        }
        d.numbers[g.name] = d.database.scalar(QStringLiteral("SELECT MAX(客人编号) FROM 客人信息表 WHERE 姓名 = ?"), {g.name}).toString();
        return !d.numbers[g.name].isEmpty();
    }

    // 退房结帐 from the room board's pop-up on the guest's room, confirmed: the settlement window
    // is then open for him.
    bool checkOut(const Guest &g)
    {
        Day &d = *m_day;
        if (!frame_drive::chooseMenuItem(QStringLiteral("m_客房状态图示")))
            return false;
        QPointer<w_search_room_info> rooms = windows::find<w_search_room_info>(QString::fromLatin1(names::w_search_room_info));
        if (!rooms)
            return false;
        QPointer<SheetWindow> leave = popUp(*rooms, g.room, 4, QStringLiteral("退房结帐"), names::w_trans_leave);
        if (!leave)
            return false;
        driver::click(*leave, QStringLiteral("cb_2"));  // >>: every room
        bool confirmed = false;
        d.responses.on(QString::fromLatin1(names::w_trans_leave_box), [&confirmed](ResponseWindow &dialog) {
            confirmed = true;
            driver::click(dialog, QStringLiteral("cb_1"));
        });
        driver::click(*leave, QStringLiteral("cb_4"));
        driver::settle();
        return confirmed && !leave;
    }

    std::unique_ptr<Day> m_day;
    QString m_failed;
};

QTEST_MAIN(CreditDayTest)
#include "tst_credit_day.moc"
