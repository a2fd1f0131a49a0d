#include "cancel_fixture.h"
#include "frontdesk/check_in_cancel/check_in_cancel_data.h"
#include "hotel/cash_journal.h"
#include "hotel/room_leaving.h"
#include "hotel/charge_posting.h"
#include "other_pc.h"
#include "platform/operation.h"
#include "refused_updates.h"

#include <QTest>

// Cancelling one stay: the room's state, whether the guest's account is closed and his deposit
// paid back (and by which way), the log row, and the refusals and failures that leave every
// table as it was.
using namespace cancel_test;
using check_in_cancel::Outcome;

namespace {

Outcome cancel(Fixture &f, const QString &guest, const QString &room, const QString &reason = QString())
{
    return check_in_cancel::cancel(f.t(), {guest, room, reason, {}});
}

} // namespace

class CheckInCancelTest : public QObject {
    Q_OBJECT
private slots:
    // The stay goes; the room is vacant when it was the last one in it, else partly occupied.
    void roomStateAfterTheStayLeaves_data()
    {
        QTest::addColumn<QString>("guest");
        QTest::addColumn<QString>("room");
        QTest::addColumn<int>("state");
        QTest::addColumn<QStringList>("stays");  // left in the room
        QTest::newRow("single bed") << kZhao << "101" << int(room_state::Vacant) << QStringList{};
        QTest::newRow("shared room") << kSun << "201" << int(room_state::PartlyOccupied) << QStringList{kQian};
        QTest::newRow("guest keeps another room") << kZhou << "102" << int(room_state::Vacant) << QStringList{};
    }
    void roomStateAfterTheStayLeaves()
    {
        QFETCH(QString, guest);
        QFETCH(QString, room);
        QFETCH(int, state);
        QFETCH(QStringList, stays);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());

        const Outcome outcome = cancel(f, guest, room);

        QVERIFY2(outcome.cancelled(), qPrintable(outcome.text));
        QCOMPARE(f.state(room), state);
        QCOMPARE(f.rows(QStringLiteral("SELECT 客人编号 FROM 客房客人入住表 WHERE 房间名称 = '%1'").arg(room)), stays);
        QCOMPARE(f.messages.count(), 0);
    }

    // The guest's last stay: the account back to registered, the whole deposit out of the shift
    // and both journals, the log row with the trimmed reason and the room's type, the stay's
    // wake-up calls gone. A settled charge row does not hold it up.
    void lastStayPaysTheDepositBack()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        QVERIFY(f.commit("INSERT INTO 附加费用表 (房间名称, 客人编号, 电话费, 餐饮费, 杂费, 结账) VALUES ('101', ?, 5, 0, 0, 1)", {kZhao}));

        const Outcome outcome = cancel(f, kZhao, QStringLiteral("101"), QStringLiteral("  行程改变 \n"));

        QVERIFY2(outcome.cancelled(), qPrintable(outcome.text));
        QVERIFY(outcome.lastStay);
        QVERIFY(outcome.refund);
        QCOMPARE(outcome.refund->guest, kZhao);
        QCOMPARE(outcome.refund->accountName, QStringLiteral("赵一"));
        QCOMPARE(outcome.refund->room, QStringLiteral("101"));
        QCOMPARE(outcome.refund->amount, Money::fromYuan(300));
        QCOMPARE(f.rows(QStringLiteral("SELECT 离开, 预付款 FROM 客人信息表 WHERE 客人编号 = '%1'").arg(kZhao), {QStringLiteral("预付款")}),
                 QStringList{"3|0.00"});
        QCOMPARE(f.qyf(), QStringLiteral("700.00"));
        QCOMPARE(f.rows(QStringLiteral("SELECT 客人编号, 姓名, 房间名称, 预付款, 发生时间, 操作人员 FROM 期内发生明细表"),
                        {QStringLiteral("预付款")}),
                 QStringList{kZhao + "|赵一|101|-300.00|2026-05-10 14:30|李四"});
        QCOMPARE(f.rows(QStringLiteral("SELECT krbh, xm, fjh, je, rq, czr, sm FROM jd_yjb WHERE sm = '退返押金'"), {QStringLiteral("je")}),
                 QStringList{kZhao + "|赵一|101|-300.00|2026-05-10 14:30|李四|退返押金"});
        QCOMPARE(f.rows(QStringLiteral("SELECT krbh, krlb, xm, fjh, gg, rzsj, qxsj, reason, czy FROM 取消入住表")),
                 QStringList{kZhao + "|团体|赵一|101|标准间|2026-05-10 09:15|2026-05-10 14:30|行程改变|李四"});
        QCOMPARE(f.rows(QStringLiteral("SELECT krbh, fjh FROM u_krhx")), QStringList{kQian + "|201"});
    }

    // The deposit goes back the way it came: the card deposits held back to jd_yhjz (never more
    // than the deposit), written with the "退返押金" row, the rest out of the shift. Without a
    // deposit only the log row and a "退返押金" row of 0 are written.
    void depositGoesBackTheWayItCame_data()
    {
        QTest::addColumn<QString>("deposit");  // the account's 预付款
        QTest::addColumn<QString>("byCard");   // jd_yhjz "押金" held; empty: none
        QTest::addColumn<QString>("qyf");
        QTest::addColumn<QStringList>("journal");  // 期内发生明细表 预付款
        QTest::addColumn<QStringList>("cardBack");  // new jd_yhjz rows, with the jd_yjb row each names
        QTest::addColumn<QString>("depositJournal");  // je of the "退返押金" row
        QTest::addColumn<bool>("refund");
        QTest::newRow("cash") << "300" << "" << "700.00" << QStringList{"-300.00"} << QStringList{} << "-300.00" << true;
        QTest::newRow("part by card") << "300" << "100" << "800.00" << QStringList{"-200.00"}
                                      << QStringList{"-100.00|押金|退返押金"} << "-300.00" << true;
        QTest::newRow("all by card") << "300" << "400" << "1000.00" << QStringList{} << QStringList{"-300.00|押金|退返押金"}
                                     << "-300.00" << true;
        QTest::newRow("cents") << "0.05" << "" << "999.95" << QStringList{"-0.05"} << QStringList{} << "-0.05" << true;
        QTest::newRow("no deposit") << "0" << "" << "1000.00" << QStringList{} << QStringList{} << "0.00" << false;
    }
    void depositGoesBackTheWayItCame()
    {
        QFETCH(QString, deposit);
        QFETCH(QString, byCard);
        QFETCH(QString, qyf);
        QFETCH(QStringList, journal);
        QFETCH(QStringList, cardBack);
        QFETCH(QString, depositJournal);
        QFETCH(bool, refund);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        QVERIFY(f.commit("UPDATE 客人信息表 SET 预付款 = ? WHERE 客人编号 = ?", {deposit, kZhao}));
        if (!byCard.isEmpty())
            QVERIFY(f.commit("INSERT INTO jd_yhjz (krbh, xm, fjh, je, rq, czr, flag) VALUES (?, '赵一', '101', ?, ?, '李四', '押金')",
                             {kZhao, byCard, kCheckIn}));

        const Outcome outcome = cancel(f, kZhao, QStringLiteral("101"));

        QVERIFY2(outcome.cancelled(), qPrintable(outcome.text));
        QCOMPARE(bool(outcome.refund), refund);
        QCOMPARE(f.qyf(), qyf);
        QCOMPARE(f.rows(QStringLiteral("SELECT 预付款 FROM 期内发生明细表"), {QStringLiteral("预付款")}), journal);
        QCOMPARE(f.rows(QStringLiteral("SELECT c.je, c.flag, d.sm FROM jd_yhjz c LEFT JOIN jd_yjb d ON d.u_id = c.yjid "
                                       "WHERE c.je < 0"),
                        {QStringLiteral("je")}),
                 cardBack);
        QCOMPARE(f.rows(QStringLiteral("SELECT je FROM jd_yjb WHERE sm = '退返押金'"), {QStringLiteral("je")}),
                 QStringList{depositJournal});
        QCOMPARE(f.rows(QStringLiteral("SELECT 离开, 预付款 FROM 客人信息表 WHERE 客人编号 = '%1'").arg(kZhao), {QStringLiteral("预付款")}),
                 QStringList{"3|0.00"});
        QCOMPARE(f.rows(QStringLiteral("SELECT krbh FROM 取消入住表")), QStringList{kZhao});
    }

    // A guest who still holds a stay row or a history row (an ended stay, settled or not) keeps
    // his account and his deposit, and nothing is logged. The cancelled stay's share of the
    // deposit stays with what he holds, so his shares still add up to his deposit: his other
    // room, else his latest unsettled history row, else a room he paid at an interim settlement.
    void whatTheGuestStillHoldsDecides_data()
    {
        QTest::addColumn<QString>("guest");
        QTest::addColumn<QString>("room");
        QTest::addColumn<int>("pastStaySettled");  // -1: none
        QTest::addColumn<bool>("lastStay");
        QTest::addColumn<QString>("account");  // 离开|预付款 afterwards
        QTest::addColumn<QString>("qyf");
        QTest::addColumn<QString>("shares");  // his stays' and stay history's 预付款 afterwards
        QTest::newRow("another room") << kZhou << "103" << -1 << false << "0|200.00" << "1000.00" << "200.00";
        QTest::newRow("another room, the share's") << kZhou << "102" << -1 << false << "0|200.00" << "1000.00" << "200.00";
        QTest::newRow("unsettled history") << kZhao << "101" << 0 << false << "0|300.00" << "1000.00" << "300.00";
        QTest::newRow("settled history") << kZhao << "101" << 1 << false << "0|300.00" << "1000.00" << "300.00";
    }
    void whatTheGuestStillHoldsDecides()
    {
        QFETCH(QString, guest);
        QFETCH(QString, room);
        QFETCH(int, pastStaySettled);
        QFETCH(bool, lastStay);
        QFETCH(QString, account);
        QFETCH(QString, qyf);
        QFETCH(QString, shares);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        if (pastStaySettled >= 0)
            QVERIFY(f.commit("INSERT INTO 客房客人入住历史表 (房间名称, 客人编号, 姓名, 已结账) VALUES ('103', ?, '赵一', ?)",
                             {guest, pastStaySettled}));

        const Outcome outcome = cancel(f, guest, room);

        QVERIFY2(outcome.cancelled(), qPrintable(outcome.text));
        QCOMPARE(outcome.lastStay, lastStay);
        QCOMPARE(bool(outcome.refund), lastStay);
        QCOMPARE(f.rows(QStringLiteral("SELECT 离开, 预付款 FROM 客人信息表 WHERE 客人编号 = '%1'").arg(guest), {QStringLiteral("预付款")}),
                 QStringList{account});
        QCOMPARE(f.qyf(), qyf);
        QCOMPARE(f.rows(QStringLiteral("SELECT COALESCE((SELECT SUM(预付款) FROM 客房客人入住表 WHERE 客人编号 = '%1'), 0) "
                                       "+ COALESCE((SELECT SUM(预付款) FROM 客房客人入住历史表 WHERE 客人编号 = '%1'), 0) AS shares")
                            .arg(guest),
                        {QStringLiteral("shares")}),
                 QStringList{shares});
        const QString logged = QString::number(lastStay ? 1 : 0);
        QCOMPARE(f.rows(QStringLiteral("SELECT COUNT(*) AS n FROM 取消入住表")), QStringList{logged});
        QCOMPARE(f.rows(QStringLiteral("SELECT COUNT(*) AS n FROM jd_yjb WHERE sm = '退返押金'")), QStringList{logged});
    }

    // An operator not on duty here cancels a check-in like anybody else; only a deposit that goes
    // back out of the shift waits for the operator on duty (refusedWithNothingWritten).
    void dutyOnlyWhenADepositGoesBack_data()
    {
        QTest::addColumn<QString>("guest");
        QTest::addColumn<QString>("room");
        QTest::addColumn<QString>("deposit");  // the account's 预付款; empty: as the fixture has it
        QTest::addColumn<bool>("lastStay");
        QTest::newRow("another room kept") << kZhou << "103" << "" << false;
        QTest::newRow("last stay, no deposit") << kZhao << "101" << "0" << true;
    }
    void dutyOnlyWhenADepositGoesBack()
    {
        QFETCH(QString, guest);
        QFETCH(QString, room);
        QFETCH(QString, deposit);
        QFETCH(bool, lastStay);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        session::setFrontDesk(QStringLiteral("王六"), kNow);
        if (!deposit.isEmpty())
            QVERIFY(f.commit("UPDATE 客人信息表 SET 预付款 = ? WHERE 客人编号 = ?", {deposit, guest}));

        const Outcome outcome = cancel(f, guest, room);

        QVERIFY2(outcome.cancelled(), qPrintable(outcome.text));
        QCOMPARE(outcome.lastStay, lastStay);
        QVERIFY(!outcome.refund);
        QCOMPARE(f.qyf(), QStringLiteral("1000.00"));
        QCOMPARE(f.rows(QStringLiteral("SELECT COUNT(*) AS n FROM 客房客人入住表 WHERE 客人编号 = '%1' AND 房间名称 = '%2'")
                            .arg(guest, room)),
                 QStringList{QStringLiteral("0")});
    }

    // Refused before anything is written, with the reason.
    void refusedWithNothingWritten_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("text");
        QTest::newRow("no terminal") << "no terminal" << check_in_cancel::kNoTerminal;
        QTest::newRow("not on duty, a deposit to pay back") << "not on duty" << check_in_cancel::kNotOnDuty;
        QTest::newRow("open charges") << "open charges" << check_in_cancel::kOpenCharges.arg(QStringLiteral("101"));
    }
    void refusedWithNothingWritten()
    {
        QFETCH(QString, setup);
        QFETCH(QString, text);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        if (setup == QLatin1String("no terminal"))
            session::setTerminal(QString());
        else if (setup == QLatin1String("not on duty"))
            session::setFrontDesk(QStringLiteral("王六"), kNow);
        else
            QVERIFY(f.commit("INSERT INTO 附加费用表 (房间名称, 客人编号, 电话费, 餐饮费, 杂费, 结账) VALUES ('101', ?, 0, 12.5, 0, 0)", {kZhao}));
        const QStringList before = f.snapshot();

        const Outcome outcome = cancel(f, kZhao, QStringLiteral("101"));

        QCOMPARE(outcome.kind, Outcome::Kind::Refused);
        QCOMPARE(outcome.text, text);
        QCOMPARE(f.snapshot(), before);
    }

    // Any statement that fails rolls the whole cancellation back and says why.
    void failedStatementRollsBack_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("event");
        QTest::newRow("room held") << "客房信息表" << "UPDATE";
        QTest::newRow("stay held") << "客房客人入住表" << "UPDATE";
        QTest::newRow("account held") << "客人信息表" << "UPDATE";
        QTest::newRow("stay deleted") << "客房客人入住表" << "DELETE";
        QTest::newRow("wake-up calls deleted") << "u_krhx" << "DELETE";
        QTest::newRow("card deposit back") << "jd_yhjz" << "INSERT";
        QTest::newRow("movement journal") << "期内发生明细表" << "INSERT";
        QTest::newRow("shift") << "u_zbyb" << "UPDATE";
        QTest::newRow("log") << "取消入住表" << "INSERT";
        QTest::newRow("deposit journal") << "jd_yjb" << "INSERT";
    }
    void failedStatementRollsBack()
    {
        QFETCH(QString, table);
        QFETCH(QString, event);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        QVERIFY(f.commit("INSERT INTO jd_yhjz (krbh, xm, fjh, je, rq, czr, flag) VALUES (?, '赵一', '101', 100, ?, '李四', '押金')",
                         {kZhao, kCheckIn}));
        QVERIFY(fixtures::refuseStatements(f.t(), table, event));
        const QStringList before = f.snapshot();

        const Outcome outcome = cancel(f, kZhao, QStringLiteral("101"));

        QCOMPARE(outcome.kind, Outcome::Kind::Failed);
        QVERIFY2(outcome.text.contains(QStringLiteral("refused")), qPrintable(outcome.text));
        QCOMPARE(f.snapshot(), before);
    }

    // Paying back cash needs this terminal's shift row; without it nothing is written.
    void missingShiftRowFails()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        QVERIFY(f.commit("DELETE FROM u_zbyb"));
        const QStringList before = f.snapshot();

        const Outcome outcome = cancel(f, kZhao, QStringLiteral("101"));

        QCOMPARE(outcome.kind, Outcome::Kind::Failed);
        QCOMPARE(outcome.text, cash_journal::noShiftRowText(cash_journal::FailTexts().shift, kDesk));
        QCOMPARE(f.snapshot(), before);
    }

    // A stay already cancelled (or checked out) on another PC fails the second cancellation.
    void stayGoneFails()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        QVERIFY(cancel(f, kZhao, QStringLiteral("101")).cancelled());
        const QStringList before = f.snapshot();

        const Outcome outcome = cancel(f, kZhao, QStringLiteral("101"));

        QCOMPARE(outcome.kind, Outcome::Kind::Failed);
        QCOMPARE(outcome.text, check_in_cancel::kStayGone.arg(QStringLiteral("101")));
        QCOMPARE(f.snapshot(), before);
    }

    // Another PC takes the other stay out of a shared room at the same time: this cancellation
    // waits for it and then leaves the room vacant, not partly occupied.
    void twoPcsEmptyASharedRoom()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        if (TestDatabase::backend() != QLatin1String("postgres"))
            QSKIP("two connections wait for each other only on the server");
        QVERIFY(f.ready());
        OtherPc other(f.database.connectionSpec(), [](Operation &op) {
            return room_leaving::hold(op, QStringLiteral("201"), QString())
                && op.execute(QStringLiteral("DELETE FROM 客房客人入住表 WHERE 客人编号 = ? AND 房间名称 = '201'"), {kSun}, QString());
        });
        QVERIFY2(other.hold(), qPrintable(other.failure()));

        const Outcome outcome = cancel(f, kQian, QStringLiteral("201"));

        QVERIFY(other.finish());
        QVERIFY2(outcome.cancelled(), qPrintable(outcome.text));
        QCOMPARE(f.state(QStringLiteral("201")), int(room_state::Vacant));
    }

    // Another PC cancels the guest's other room at the same time (its room, then his account, as
    // a cancellation holds them): this cancellation waits for it and then finds its stay the
    // guest's last, so the account is closed and the whole deposit paid back.
    void twoPcsCancelTheGuestsTwoRooms()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        if (TestDatabase::backend() != QLatin1String("postgres"))
            QSKIP("two connections wait for each other only on the server");
        QVERIFY(f.ready());
        OtherPc other(f.database.connectionSpec(), [](Operation &op) {
            return room_leaving::hold(op, QStringLiteral("102"), QString())
                && op.execute(QStringLiteral("UPDATE 客人信息表 SET 离开 = 离开 WHERE 客人编号 = ?"), {kZhou}, QString())
                && op.executeChanging(QStringLiteral("DELETE FROM 客房客人入住表 WHERE 客人编号 = ? AND 房间名称 = '102'"), {kZhou},
                                      QString(), QString());
        });
        QVERIFY2(other.hold(), qPrintable(other.failure()));

        const Outcome outcome = cancel(f, kZhou, QStringLiteral("103"));

        QVERIFY(other.finish());
        QVERIFY2(outcome.cancelled(), qPrintable(outcome.text));
        QVERIFY(outcome.lastStay);
        QVERIFY(outcome.refund);
        QCOMPARE(outcome.refund->amount, Money::fromYuan(200));
        QCOMPARE(f.rows(QStringLiteral("SELECT 离开, 预付款 FROM 客人信息表 WHERE 客人编号 = '%1'").arg(kZhou), {QStringLiteral("预付款")}),
                 QStringList{"3|0.00"});
        QCOMPARE(f.rows(QStringLiteral("SELECT krbh, fjh FROM 取消入住表")), QStringList{kZhou + "|103"});
    }

    // A charge another PC is posting to the guest's room: the cancellation waits for it and is
    // then refused for the open charge, with nothing written.
    void chargePostedMeanwhileRefuses()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        if (TestDatabase::backend() != QLatin1String("postgres"))
            QSKIP("two connections wait for each other only on the server");
        QVERIFY(f.ready());
        const QStringList before = f.snapshot();
        OtherPc other(f.database.connectionSpec(), [](Operation &op) {
            charge_posting::Charge charge;
            charge.kind = charge_posting::Kind::Dining;
            charge.guest = kZhao;
            charge.room = QStringLiteral("101");
            charge.amount = Money::fromYuan(20);
            charge.at = kNow;
            charge.operatorCode = kClerk;
            return charge_posting::post(op, charge, charge_posting::Target::byGuestAndRoom(),
                                        charge_posting::Presence::InHouse);
        });
        QVERIFY2(other.hold(), qPrintable(other.failure()));

        const Outcome outcome = cancel(f, kZhao, QStringLiteral("101"));

        QVERIFY(other.finish());
        QCOMPARE(outcome.kind, Outcome::Kind::Refused);
        QCOMPARE(outcome.text, check_in_cancel::kOpenCharges.arg(QStringLiteral("101")));
        QCOMPARE(f.snapshot(), before);
    }
};

QTEST_GUILESS_MAIN(CheckInCancelTest)
#include "tst_check_in_cancel.moc"
