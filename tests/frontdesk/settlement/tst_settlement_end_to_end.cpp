#include "../check_out/leave_fixture.h"
#include "app/all_windows.h"
#include "frontdesk/check_out/names.h"
#include "frontdesk/check_out/w_trans_leave.h"
#include "frontdesk/settlement/names.h"
#include "frontdesk/settlement/w_trans_pay.h"
#include "frontdesk/vouchers/names.h"
#include "frontdesk/vouchers/print_bill_parm_data.h"
#include "hotel/handover.h"
#include "response_script.h"

#include <QListWidget>
#include <QPointer>
#include <QTest>

using driver::child;
using namespace leave_test;

// A guest leaves his last room through the check-out window and, with the leavetopay setting
// on, the settlement window opens for him by the hand-over; he pays cash. The cash journal, the
// shift's account, the guest's row and the settlement voucher must tell the same story.
namespace {

const QString kTerminal = QStringLiteral("前台一号机");

struct EndToEnd : Fixture {
    ResponseScript responses;
    QList<str_print_bill_parm> vouchers;

    EndToEnd()
    {
        if (!database.isReady())
            return;
        registerAllWindows();
        session::setTerminal(kTerminal);
        behaviour::write(QStringLiteral("leavetopay"), QStringLiteral("1"));
        hotel->stay(kGuest, QStringLiteral("301"), {.checkIn = at(QStringLiteral("2026-03-02 10:00:00")), .occupy = true})
            .deposit(kGuest, yuan("500"), {.room = QStringLiteral("301")})
            .terminal(kTerminal)
            .shift(kTerminal, {.periodDeposits = yuan("1500"), .periodTakings = yuan("800")});
        responses.on(QString::fromLatin1(names::w_list_dwprint), [this](ResponseWindow &) {
            vouchers << message().powerObjectParm.value<str_print_bill_parm>();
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
};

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
};

QTEST_MAIN(SettlementEndToEndTest)
#include "tst_settlement_end_to_end.moc"
