#include "../check_out/leave_fixture.h"
#include "app/all_windows.h"
#include "finance/shift/names.h"
#include "finance/shift/shift_detail_data.h"
#include "frontdesk/check_out/names.h"
#include "frontdesk/check_out/w_trans_leave.h"
#include "frontdesk/settlement/names.h"
#include "frontdesk/settlement/w_trans_pay.h"
#include "frontdesk/vouchers/names.h"
#include "frontdesk/vouchers/print_bill_parm_data.h"
#include "frontdesk/vouchers/w_list_dwprint.h"
#include "hotel/handover.h"
#include "member_fixture.h"
#include "platform/dw_control.h"
#include "printed_texts.h"
#include "recording_printer.h"
#include "response_script.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTest>
#include <functional>

using driver::child;
using namespace leave_test;

// A guest leaves his last room through the check-out window and, with the leavetopay setting
// on, the settlement window opens for him by the hand-over; he pays. The cash journal, the
// shift's account, the guest's row and the settlement voucher must tell the same story.
namespace {

const QString kTerminal = QStringLiteral("前台一号机");
const QString kUnit = QStringLiteral("东方公司");
// What check-out charges for 301: a day and a half at 188.
const Money kRoomCharge = yuan("282");

// 赵一 in 301 since yesterday 10:00 with his deposit paid at check-in (`card` of it by bank card).
struct Arrival {
    Money deposit = yuan("500");
    Money card{};
};

const QString kClerk = QStringLiteral("张三");
// The shift 张三 is on duty in at this terminal.
const QDateTime kShiftStart = at(QStringLiteral("2026-03-03 08:00:00"));

struct EndToEnd : Fixture {
    ResponseScript responses;
    RecordingPrinter printer;
    QList<str_print_bill_parm> vouchers;
    std::function<void(w_list_dwprint &)> onVoucher;  // what the cashier does with the voucher shown

    explicit EndToEnd(const Arrival &arrival = {})
    {
        if (!database.isReady())
            return;
        registerAllWindows();
        session::setTerminal(kTerminal);
        session::setFrontDesk(kClerk, kShiftStart);
        behaviour::write(QStringLiteral("leavetopay"), QStringLiteral("1"));
        fixtures::DepositFacts deposit{.room = QStringLiteral("301")};
        if (!arrival.card.isZero())
            deposit.card = arrival.card;
        hotel->stay(kGuest, QStringLiteral("301"), {.checkIn = at(QStringLiteral("2026-03-02 10:00:00")), .occupy = true});
        if (!arrival.deposit.isZero())
            hotel->deposit(kGuest, arrival.deposit, deposit);
        hotel->terminal(kTerminal, {.onDuty = kClerk})
            .shift(kTerminal, {.onDuty = kClerk, .start = kShiftStart, .periodDeposits = yuan("1500"), .periodTakings = yuan("800")});
        responses.on(QString::fromLatin1(names::w_list_dwprint), [this](ResponseWindow &w) {
            vouchers << message().powerObjectParm.value<str_print_bill_parm>();
            if (onVoucher)
                onVoucher(dynamic_cast<w_list_dwprint &>(w));
        });
    }

    Money amount(const QString &sql, const QVariantList &binds = {}) const
    {
        return Money::fromVariant(database.scalar(sql, binds));
    }
    QStringList journal()
    {
        QStringList rows;
        for (const Row &row : t().select(QStringLiteral("SELECT 预付款, 营业款, 房间名称 FROM 期内发生明细表 WHERE 客人编号 = ? "
                                                        "ORDER BY 序号"),
                                         {kGuest}))
            rows << QStringList{row.isNull(QStringLiteral("预付款")) ? QString() : row.money(QStringLiteral("预付款")).toPlain(),
                                row.isNull(QStringLiteral("营业款")) ? QString() : row.money(QStringLiteral("营业款")).toPlain(),
                                row.text(QStringLiteral("房间名称")).trimmed()}
                        .join(QLatin1Char('|'));
        t().rollback();
        return rows;
    }

    // The check-out of 301 through its window, confirmed; the settlement window it opened.
    QPointer<w_trans_pay> checkOut()
    {
        handover::pickRoom(QStringLiteral("301"), kGuest, kGuestName);
        QPointer<QWidget> leave = windows::openByName(QString::fromLatin1(names::w_trans_leave));
        driver::settle();
        if (!leave)
            return {};
        driver::click(*leave, "cb_1");
        responses.on(QString::fromLatin1(names::w_trans_leave_box),
                     [](ResponseWindow &dialog) { driver::click(dialog, "cb_1"); });
        driver::click(*leave, "cb_4");
        driver::settle();
        return windows::find<w_trans_pay>(QString::fromLatin1(names::w_trans_pay));
    }
};

// What 张三's shift detail, from 交接班's 打印交班明细, counts as refunded to the guest at his
// settlement (its "结帐退款" rows).
Money detailRefund(ResponseScript &responses)
{
    Money refund;
    responses.on(QString::fromLatin1(names::w_printmx), [&](ResponseWindow &w) {
        const dw::DataStore &report = child<dw::DataWindow>(w, QStringLiteral("dw_1"))->store();
        for (int row = 1; row <= report.rowCount(); ++row) {
            if (report.itemString(row, QStringLiteral("xm")) == shift_detail::kSettlementRefund
                && report.itemString(row, QStringLiteral("krbh")) == kGuest)
                refund += report.itemMoney(row, QStringLiteral("je"));
        }
        driver::click(w, QStringLiteral("uo_2"));
    });
    responses.on(QString::fromLatin1(names::w_operation_turn), [&](ResponseWindow &w) {
        driver::click(w, QStringLiteral("cb_4"));
        driver::settle();
        driver::click(w, QStringLiteral("cb_2"));
    });
    windows::openByName(QString::fromLatin1(names::w_operation_turn));
    driver::settle();
    return refund;
}

// What the drawer hands back (above 0) or takes (below 0) by the rows of the cash journal
// "预付款|营业款|room": the deposits leaving it less the takings coming in.
Money drawerHandsBack(const QStringList &rows)
{
    Money back;
    for (const QString &row : rows)
        back -= Money::parseOrZero(row.section(QLatin1Char('|'), 0, 0)) + Money::parseOrZero(row.section(QLatin1Char('|'), 1, 1));
    return back;
}

} // namespace

class SettlementEndToEndTest : public QObject {
    Q_OBJECT
private slots:
    void lastRoomCheckedOutThenPaidInCash()
    {
        EndToEnd f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.hotel->ok());
        const Money takingsBefore = f.amount(QStringLiteral("SELECT qyy FROM u_zbyb WHERE zdh = ?"), {kTerminal});
        const Money depositsBefore = f.amount(QStringLiteral("SELECT qyf FROM u_zbyb WHERE zdh = ?"), {kTerminal});
        const int journalBefore = f.journal().size();

        // --- check-out of the last room ---
        handover::pickRoom(QStringLiteral("301"), kGuest, kGuestName);
        QPointer<QWidget> leave = windows::openByName(QString::fromLatin1(names::w_trans_leave));
        driver::settle();
        QVERIFY(leave);
        driver::click(*leave, "cb_1");
        bool confirmed = false;
        f.responses.on(QString::fromLatin1(names::w_trans_leave_box), [&confirmed](ResponseWindow &dialog) {
            confirmed = true;
            driver::click(dialog, "cb_1");
        });
        driver::click(*leave, "cb_4");
        driver::settle();
        QVERIFY(confirmed);
        QVERIFY(leave.isNull());
        const Money due = f.amount(QStringLiteral("SELECT SUM(应付价格) FROM 客房客人入住历史表 WHERE 客人编号 = ? AND 已结账 = 0"), {kGuest});
        QVERIFY(due > Money());

        // --- the settlement window, opened for him ---
        QPointer<w_trans_pay> pay = windows::find<w_trans_pay>(QString::fromLatin1(names::w_trans_pay));
        QVERIFY(pay);
        QCOMPARE(pay->bill().guest(), kGuest);
        QCOMPARE(pay->bill().total(), due);
        QCOMPARE(pay->bill().amountToCollect(), due - yuan("500"));
        f.messages.clear();
        f.messages.answer(1);  // print the voucher
        driver::click(*pay, "cb_2");
        driver::settle();
        QVERIFY(pay.isNull());

        // --- what it left: guest row, journal, shift account and voucher agree ---
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT 离开 FROM 客人信息表 WHERE 客人编号 = ?"), {kGuest}).toInt(), 1);
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT 付费方式 FROM 客人信息表 WHERE 客人编号 = ?"), {kGuest}).toInt(), 1);
        QCOMPARE(f.amount(QStringLiteral("SELECT 实付款 FROM 客人信息表 WHERE 客人编号 = ?"), {kGuest}), due);
        const QStringList journal = f.journal().mid(journalBefore);
        QCOMPARE(journal, (QStringList{QStringLiteral("|%1|301").arg(due.toPlain()), QStringLiteral("-500.00||301")}));
        QCOMPARE(f.amount(QStringLiteral("SELECT qyy FROM u_zbyb WHERE zdh = ?"), {kTerminal}), takingsBefore + due);
        QCOMPARE(f.amount(QStringLiteral("SELECT qyf FROM u_zbyb WHERE zdh = ?"), {kTerminal}), depositsBefore - yuan("500"));
        QCOMPARE(f.vouchers.size(), 1);
        QCOMPARE(f.vouchers.first().userid, kGuest);
        QCOMPARE(f.vouchers.first().settlement.total, due);
        QCOMPARE(f.vouchers.first().settlement.room, due);
        QCOMPARE(f.vouchers.first().settlement.deposit, yuan("500"));
        QVERIFY(handover::current().userid_leavetopay.isEmpty());
    }

    // The settlement voucher prints what the drawer hands back or takes: the deposit it gives
    // back against the part of the bill paid in cash, as the settlement's rows of the cash
    // journal move it; for a bill paid wholly in cash, the deposit against the bill. The shift
    // detail's refund at the settlement is the same money. The bill is the room charge and
    // dining posted before check-out.
    void voucherSaysWhatTheDrawerHandsBack_data()
    {
        QTest::addColumn<QString>("deposit");
        QTest::addColumn<QString>("card");  // the part of the deposit paid by bank card
        QTest::addColumn<QString>("bill");
        // cash, bank card, sign bill, stored value, or joint: 300 by bank card or by sign bill
        // (joint card, joint signed), the rest in cash
        QTest::addColumn<QString>("payment");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("amount");
        QTest::newRow("joint: 188.5 in cash, 300 by bank card") << "500" << "0" << "488.5" << "joint card" << "退回：" << "311.5";
        QTest::newRow("joint: 188.5 in cash, 300 by sign bill") << "500" << "0" << "488.5" << "joint signed" << "退回：" << "311.5";
        QTest::newRow("bank card") << "500" << "0" << "488.5" << "bank card" << "退回：" << "500";
        QTest::newRow("sign bill") << "500" << "0" << "488.5" << "sign bill" << "退回：" << "500";
        QTest::newRow("stored-value card, deposit 200 in cash and 300 by bank card")
            << "500" << "300" << "488.5" << "stored value" << "退回：" << "200";
        QTest::newRow("stored-value card, no deposit") << "0" << "0" << "488.5" << "stored value" << "补收：" << "0";
        QTest::newRow("cash, deposit 500 against 300") << "500" << "0" << "300" << "cash" << "退回：" << "200";
        QTest::newRow("cash, deposit 300 against 500") << "300" << "0" << "500" << "cash" << "补收：" << "200";
        QTest::newRow("cash, deposit 500 against 500") << "500" << "0" << "500" << "cash" << "补收：" << "0";
        QTest::newRow("cash, the deposit by card goes back to the card") << "500" << "500" << "300" << "cash" << "补收：" << "300";
    }
    void voucherSaysWhatTheDrawerHandsBack()
    {
        QFETCH(QString, deposit);
        QFETCH(QString, card);
        QFETCH(QString, bill);
        QFETCH(QString, payment);
        QFETCH(QString, label);
        QFETCH(QString, amount);
        EndToEnd f({.deposit = Money::parseOrZero(deposit), .card = Money::parseOrZero(card)});
        REQUIRE_DATABASE(f.database);
        const Money total = Money::parseOrZero(bill);
        f.hotel->extraCharges(kGuest, QStringLiteral("301"), {.dining = total - kRoomCharge, .settled = 0});
        if (payment == QLatin1String("sign bill") || payment == QLatin1String("joint signed"))
            f.hotel->creditUnit(kUnit);
        if (payment == QLatin1String("sign bill"))
            QVERIFY(f.write(QStringLiteral("UPDATE 客人信息表 SET 付费方式 = 2, 签单部门 = ?, 具体签单人 = '王经理' WHERE 客人编号 = ?"),
                            {kUnit, kGuest}));
        if (payment == QLatin1String("stored value")) {
            const QString storedValueCard = QStringLiteral("8001");
            QVERIFY(fixtures::Members(f.t()).card(storedValueCard, {.balance = yuan("1000"), .password = QStringLiteral("135")}).ok());
            QVERIFY(f.write(QStringLiteral("UPDATE 客人信息表 SET yktkh = ? WHERE 客人编号 = ?"), {storedValueCard, kGuest}));
            f.responses.on(QString::fromLatin1(names::w_hymm), [](ResponseWindow &prompt) {
                child<QLineEdit>(prompt, "sle_1")->setText(QStringLiteral("135"));
                driver::click(prompt, "cb_2");
            });
        }
        QVERIFY2(f.hotel->ok(), qPrintable(f.hotel->error()));
        const int journalBefore = f.journal().size();

        QPointer<w_trans_pay> pay = f.checkOut();
        QVERIFY(pay);
        QCOMPARE(pay->bill().roomCharges(), kRoomCharge);
        QCOMPARE(pay->bill().total(), total);
        QString shown;
        QString printed;  // the label as it prints and the text printed after it
        f.onVoucher = [&](w_list_dwprint &w) {
            const dw::DataStore &v = w.voucher();
            shown = v.text(QStringLiteral("t_17")) + v.text(QStringLiteral("t_zh"));
            const QStringList texts = printed_texts::of(v);
            const qsizetype labelAt = texts.indexOf(label);
            printed = labelAt < 0 ? QString() : texts.at(labelAt) + texts.value(labelAt + 1);
            driver::click(w, "cb_3");
            driver::click(w, "cb_4");
        };
        f.messages.clear();
        f.messages.answer(1);  // print the voucher
        if (payment.startsWith(QLatin1String("joint"))) {
            f.responses.on(QString::fromLatin1(names::w_lhjz), [&](ResponseWindow &dialog) {
                child<QLineEdit>(dialog, "sle_1")->setText((total - yuan("300")).toPlain());
                if (payment == QLatin1String("joint card")) {
                    child<QLineEdit>(dialog, "sle_3")->setText(QStringLiteral("300"));
                } else {
                    child<QLineEdit>(dialog, "sle_2")->setText(QStringLiteral("300"));
                    driver::choose(child<QComboBox>(dialog, "ddlb_7"), kUnit);
                    child<QLineEdit>(dialog, "sle_4")->setText(QStringLiteral("王经理"));
                }
                driver::click(dialog, "cb_1");
            });
            QVERIFY(driver::click(*pay, "cb_5"));
        } else {
            if (payment == QLatin1String("bank card"))
                QVERIFY(driver::click(child<QCheckBox>(*pay, QStringLiteral("cbx_3"))));
            QCOMPARE(child<QCheckBox>(*pay, QStringLiteral("cbx_1"))->isChecked(), payment == QLatin1String("sign bill"));
            QCOMPARE(child<QCheckBox>(*pay, QStringLiteral("cbx_4"))->isChecked(), payment == QLatin1String("stored value"));
            QVERIFY(driver::click(*pay, "cb_2"));
        }
        driver::settle();
        QVERIFY2(pay.isNull(), qPrintable(f.messages.texts().join(QLatin1Char('\n'))));

        // The voucher on screen and on paper, the drawer by the journal's rows and the shift
        // detail's refund.
        QCOMPARE(shown, label + amount);
        QCOMPARE(printed, label + amount);
        QCOMPARE(f.printer.jobs().size(), 1);
        QCOMPARE(f.printer.jobs().first().job.documentName, QStringLiteral("dw_list_leave61"));
        const Money back = drawerHandsBack(f.journal().mid(journalBefore));
        QCOMPARE(back > Money() ? QStringLiteral("退回：") + back.toShortText()
                                : QStringLiteral("补收：") + (Money() - back).toShortText(),
                 label + amount);
        QCOMPARE(detailRefund(f.responses).toPlain(), back.toPlain());
        // The card's notice names the deposit the drawer hands back.
        if (payment == QLatin1String("stored value"))
            QCOMPARE(f.messages.boxes().first().text,
                     QStringLiteral("使用储值卡结帐,请输入储值卡密码,并退客人押金:%1元").arg(back.toShortText()));
    }
};

QTEST_MAIN(SettlementEndToEndTest)
#include "tst_settlement_end_to_end.moc"
