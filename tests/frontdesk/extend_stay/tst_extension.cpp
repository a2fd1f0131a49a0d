#include "extension_fixture.h"
#include "frontdesk/extend_stay/extension.h"
#include "frontdesk/extend_stay/extension_checks.h"
#include "hotel/booking_overlap.h"
#include "hotel/deposit_top_up.h"
#include "other_pc.h"
#include "refused_updates.h"

#include <QTest>

// 客人续住: more days at the stay's price and a deposit, every statement run and every failure
// listed, nothing stored unless all succeed.
using namespace extension_test;
using namespace extend_stay;
using Kind = Outcome::Kind;

Q_DECLARE_METATYPE(extend_stay::Outcome::Kind)

namespace {

Extension request(const Fixture &f, int days, Money charge, Money deposit, const QString &remark = QStringLiteral(" 续住两晚 "))
{
    Extension e;
    e.stay = f.stay();
    e.days = days;
    e.charge = charge;
    e.deposit = deposit;
    e.remark = remark;
    return e;
}

} // namespace

class ExtensionTest : public QObject {
    Q_OBJECT
private slots:
    // The stay grows by the days and the charge, its remark is replaced; a deposit above 0 goes
    // on the stay, the account and the shift, with its journal rows; 0 writes none of them.
    void extendsTheStay_data()
    {
        QTest::addColumn<Money>("booked");
        QTest::addColumn<int>("planned");
        QTest::addColumn<bool>("priceRight");
        QTest::addColumn<bool>("onDuty");
        QTest::addColumn<int>("days");
        QTest::addColumn<Money>("charge");
        QTest::addColumn<Money>("deposit");
        QTest::newRow("a day at the unit price") << yuan("300") << 3 << false << true << 1 << yuan("100") << yuan("100");
        QTest::newRow("cents are kept") << yuan("100") << 3 << false << true << 3 << yuan("99.99") << yuan("99.99");
        QTest::newRow("another charge with the price right") << yuan("300") << 3 << true << true << 2 << yuan("150.50")
                                                             << yuan("50");
        QTest::newRow("no deposit") << yuan("300") << 3 << false << true << 1 << yuan("100") << Money();
        QTest::newRow("no deposit from an operator not on duty") << yuan("300") << 3 << false << false << 1 << yuan("100")
                                                                 << Money();
    }
    void extendsTheStay()
    {
        QFETCH(Money, booked);
        QFETCH(int, planned);
        QFETCH(bool, priceRight);
        QFETCH(bool, onDuty);
        QFETCH(int, days);
        QFETCH(Money, charge);
        QFETCH(Money, deposit);
        Fixture f({.onDuty = onDuty, .priceRight = priceRight, .booked = booked, .planned = planned});
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());

        const Outcome done = extend(request(f, days, charge, deposit));

        QCOMPARE(done.kind, Kind::Extended);
        QCOMPARE(done.plannedDays, planned + days);
        QCOMPARE(done.booked, booked + charge);
        const QList<Row> stay = f.rows(QStringLiteral("SELECT 入住时间, 预住天数, 预定价格, 入住说明, 预付款 FROM 客房客人入住表 WHERE 序号 = ?"),
                                       {f.stayId});
        QCOMPARE(stay[0].dateTime(QStringLiteral("入住时间")), kCheckIn);
        QCOMPARE(stay[0].integer(QStringLiteral("预住天数")), planned + days);
        QCOMPARE(stay[0].money(QStringLiteral("预定价格")), booked + charge);
        QCOMPARE(stay[0].text(QStringLiteral("入住说明")), QStringLiteral("续住两晚"));
        QCOMPARE(stay[0].money(QStringLiteral("预付款")), kStayDeposit + deposit);
        QCOMPARE(f.money(QStringLiteral("SELECT 预付款 FROM 客人信息表 WHERE 客人编号 = ?"), {kGuest}), kStayDeposit + deposit);
        QCOMPARE(f.money(QStringLiteral("SELECT qyf FROM u_zbyb WHERE zdh = ?"), {kDesk}), kDeskDeposits + deposit);
        QCOMPARE(f.scalar(QStringLiteral("SELECT 预住天数 FROM 客房客人入住表 WHERE 序号 = ?"), {f.otherStayId}).toInt(), 2);

        const QList<Row> journal = f.rows(QStringLiteral("SELECT krbh, xm, fjh, je, rq, czr FROM jd_yjb WHERE sm = ?"),
                                          {deposit_top_up::kNote});
        const QList<Row> movements =
            f.rows(QStringLiteral("SELECT 客人编号, 姓名, 房间名称, 预付款, 发生时间, 操作人员 FROM 期内发生明细表"));
        if (deposit.isZero()) {
            QVERIFY(journal.isEmpty());
            QVERIFY(movements.isEmpty());
        } else {
            QCOMPARE(journal.size(), 1);
            QCOMPARE(journal[0].text(QStringLiteral("krbh")), kGuest);
            QCOMPARE(journal[0].text(QStringLiteral("xm")), kName);
            QCOMPARE(journal[0].text(QStringLiteral("fjh")), kRoom);
            QCOMPARE(journal[0].money(QStringLiteral("je")), deposit);
            QCOMPARE(journal[0].dateTime(QStringLiteral("rq")), kNow);
            QCOMPARE(journal[0].text(QStringLiteral("czr")), kClerk);
            QCOMPARE(movements.size(), 1);
            QCOMPARE(movements[0].text(QStringLiteral("房间名称")), kRoom);
            QCOMPARE(movements[0].money(QStringLiteral("预付款")), deposit);
            QCOMPARE(movements[0].dateTime(QStringLiteral("发生时间")), kNow);
            QCOMPARE(movements[0].text(QStringLiteral("操作人员")), kClerk);
        }
        QVERIFY(f.messages.boxes().isEmpty());
    }

    // A stay as older rows may hold it is still the stay read: without a check-in time, or with
    // a price stored to more than the cent.
    void extendsAStayAsStored_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<Money>("booked");  // 预定价格 after the extension
        QTest::newRow("no check-in time") << QStringLiteral("入住时间 = NULL") << yuan("400");
        QTest::newRow("a price to the tenth of a cent") << QStringLiteral("预定价格 = 300.0049") << yuan("400");
    }
    void extendsAStayAsStored()
    {
        QFETCH(QString, change);
        QFETCH(Money, booked);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        QVERIFY(f.t().execute(QStringLiteral("UPDATE 客房客人入住表 SET %1 WHERE 序号 = ?").arg(change), {f.stayId}) && f.t().commit());

        const Outcome done = extend(request(f, 1, yuan("100"), Money()));

        QCOMPARE(done.kind, Kind::Extended);
        QCOMPARE(done.plannedDays, 4);
        QCOMPARE(done.booked, booked);
        QCOMPARE(f.scalar(QStringLiteral("SELECT 预住天数 FROM 客房客人入住表 WHERE 序号 = ?"), {f.stayId}).toInt(), 4);
    }

    // Refused before any write, whatever the request or the stay says.
    void refusals_data()
    {
        QTest::addColumn<bool>("onDuty");
        QTest::addColumn<bool>("priceRight");
        QTest::addColumn<int>("planned");
        QTest::addColumn<int>("days");
        QTest::addColumn<Money>("charge");
        QTest::addColumn<Money>("deposit");
        QTest::addColumn<int>("remarkLength");
        QTest::addColumn<int>("reservedFrom");  // days after the check-in day a reservation begins; -1 none
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("text");
        const Money unit = yuan("100");
        // The days are the days typed: none and a thousand extend; days taken away are refused
        // only where the stay would keep no planned day.
        QTest::newRow("no days") << true << false << 3 << 0 << Money() << Money() << 0 << -1 << Kind::Extended << QString();
        QTest::newRow("a thousand days") << true << true << 3 << 1000 << unit << Money() << 0 << -1 << Kind::Extended
                                         << QString();
        QTest::newRow("days taken, one left") << true << true << 3 << -2 << Money() << Money() << 0 << -1 << Kind::Extended
                                              << QString();
        QTest::newRow("days taken, none left") << true << true << 3 << -3 << Money() << Money() << 0 << -1 << Kind::Refused
                                               << checks::kTooFewDays;
        QTest::newRow("a negative charge") << true << true << 3 << 1 << -unit << Money() << 0 << -1 << Kind::Refused
                                           << checks::kNegativeAmount;
        QTest::newRow("a negative deposit") << true << false << 3 << 1 << unit << -unit << 0 << -1 << Kind::Refused
                                            << checks::kNegativeAmount;
        QTest::newRow("a remark too long") << true << false << 3 << 1 << unit << Money() << 201 << -1 << Kind::Refused
                                           << checks::kRemarkTooLong;
        QTest::newRow("the longest remark") << true << false << 3 << 1 << unit << Money() << 200 << -1 << Kind::Extended
                                            << QString();
        QTest::newRow("a deposit from an operator not on duty") << false << false << 3 << 1 << unit << unit << 0 << -1
                                                                << Kind::Refused << deposit_top_up::kNotOnDuty;
        QTest::newRow("another charge without the price right") << true << false << 3 << 1 << yuan("99.99") << Money() << 0
                                                                << -1 << Kind::Refused << kNoPriceRight;
        QTest::newRow("no planned days") << true << true << 0 << 1 << unit << Money() << 0 << -1 << Kind::Refused
                                         << checks::kNoPlannedDays;
        QTest::newRow("a reservation on an added day") << true << false << 3 << 2 << yuan("200") << Money() << 0 << 4
                                                       << Kind::Refused << booking_overlap::kReserved;
        QTest::newRow("a reservation on the day after") << true << false << 3 << 2 << yuan("200") << Money() << 0 << 5
                                                        << Kind::Extended << QString();
        QTest::newRow("a reservation on the last planned day") << true << false << 3 << 2 << yuan("200") << Money() << 0 << 2
                                                               << Kind::Extended << QString();
    }
    void refusals()
    {
        QFETCH(bool, onDuty);
        QFETCH(bool, priceRight);
        QFETCH(int, planned);
        QFETCH(int, days);
        QFETCH(Money, charge);
        QFETCH(Money, deposit);
        QFETCH(int, remarkLength);
        QFETCH(int, reservedFrom);
        QFETCH(Kind, kind);
        QFETCH(QString, text);
        Fixture f({.onDuty = onDuty, .priceRight = priceRight, .planned = planned});
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        if (reservedFrom >= 0) {
            const QDate arrival = kCheckIn.date().addDays(reservedFrom);
            QVERIFY(f.reserve(arrival, arrival));
        }
        const QStringList before = f.snapshot();

        const Outcome outcome = extend(request(f, days, charge, deposit, QString(remarkLength, QChar(0x8BF4))));

        QCOMPARE(outcome.kind, kind);
        QCOMPARE(outcome.text, text);
        if (kind == Kind::Refused) {
            QCOMPARE(outcome.title, text == booking_overlap::kReserved ? booking_overlap::kReservedTitle : kRefusalTitle);
            QCOMPARE(f.snapshot(), before);
            const std::optional<Outcome> asked = refusal(request(f, days, charge, deposit, QString(remarkLength, QChar(0x8BF4))));
            // The checks that need no database answer the window before its question.
            if (asked)
                QCOMPARE(asked->text, text);
        }
        QVERIFY(f.messages.boxes().isEmpty());
    }

    // The stay is no longer the shown guest's in the shown room: nothing is stored.
    void stayChanged_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("checked out elsewhere") << QStringLiteral("checked out");
        QTest::newRow("another guest with that number") << QStringLiteral("guest");
        QTest::newRow("another room with that number") << QStringLiteral("room");
        QTest::newRow("the number of another stay") << QStringLiteral("id");
    }
    void stayChanged()
    {
        QFETCH(QString, change);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        Extension e = request(f, 1, yuan("100"), yuan("100"));
        if (change == QLatin1String("checked out"))
            QVERIFY(f.t().execute(QStringLiteral("DELETE FROM 客房客人入住表 WHERE 序号 = ?"), {f.stayId}) && f.t().commit());
        else if (change == QLatin1String("guest"))
            e.stay.guest = kOtherGuest;
        else if (change == QLatin1String("room"))
            e.stay.room = kOtherRoom;
        else
            e.stay.id = f.otherStayId;
        const QStringList before = f.snapshot();

        const Outcome outcome = extend(e);

        QCOMPARE(outcome.kind, Kind::StayChanged);
        QCOMPARE(outcome.title, kStayChangedTitle);
        QCOMPARE(outcome.text, kStayChanged);
        QCOMPARE(f.snapshot(), before);
    }

    // Every statement runs; the failures are listed one per line under one heading, and nothing
    // is stored.
    void failuresAreListed_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("event");
        QTest::addColumn<QStringList>("labels");
        const QString stayText = QStringLiteral("写入客房客人入住表出错!");
        QTest::newRow("the deposit journal") << QStringLiteral("jd_yjb") << QStringLiteral("INSERT")
                                             << QStringList{QStringLiteral("写入押金表出错!")};
        QTest::newRow("the movement journal") << QStringLiteral("期内发生明细表") << QStringLiteral("INSERT")
                                              << QStringList{QStringLiteral("写入期内发生明细表出错!")};
        QTest::newRow("the shift") << QStringLiteral("u_zbyb") << QStringLiteral("UPDATE")
                                   << QStringList{QStringLiteral("写入 \"system\" 出错!")};
        QTest::newRow("the account") << QStringLiteral("客人信息表") << QStringLiteral("UPDATE")
                                     << QStringList{QStringLiteral("写入 \"user information\" 出错!")};
        QTest::newRow("the stay and its deposit") << QStringLiteral("客房客人入住表") << QStringLiteral("UPDATE")
                                                  << QStringList{stayText, stayText};
    }
    void failuresAreListed()
    {
        QFETCH(QString, table);
        QFETCH(QString, event);
        QFETCH(QStringList, labels);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        QVERIFY(fixtures::refuseStatements(f.t(), table, event));
        const QStringList before = f.snapshot();

        const Outcome outcome = extend(request(f, 1, yuan("100"), yuan("100")));

        QCOMPARE(outcome.kind, Kind::Failed);
        QCOMPARE(outcome.title, kExtendFailedTitle);
        QVERIFY2(outcome.text.startsWith(kExtendFailed), qPrintable(outcome.text));
        const QStringList lines = outcome.text.mid(kExtendFailed.size()).split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), labels.size());
        for (int i = 0; i < lines.size(); ++i) {
            QVERIFY2(lines[i].startsWith(labels[i]), qPrintable(lines[i]));
            QVERIFY2(lines[i].contains(QStringLiteral("refused")), qPrintable(lines[i]));
        }
        QCOMPARE(f.snapshot(), before);
        QVERIFY(f.messages.boxes().isEmpty());
    }

    // A check-out on another PC while the extension runs: the extension waits for it, then
    // finds no stay to lengthen and stores nothing.
    void checkOutOnAnotherPc()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        if (TestDatabase::backend() != QLatin1String("postgres"))
            QSKIP("the embedded database lets one PC write at a time");
        const QStringList before = f.snapshot();
        OtherPc other(f.database.connectionSpec(), [&](Operation &op) {
            return op.executeChanging(QStringLiteral("DELETE FROM 客房客人入住表 WHERE 序号 = ?"), {f.stayId}, QString(), QString());
        });
        QVERIFY2(other.hold(), qPrintable(other.failure()));
        const Outcome outcome = extend(request(f, 1, yuan("100"), yuan("100")));
        QVERIFY2(other.finish(), "the extension did not wait for the other PC's check-out");

        QCOMPARE(outcome.kind, Kind::StayChanged);
        QStringList after = f.snapshot();
        QStringList expected = before;
        expected.removeIf([&](const QString &line) { return line.startsWith(QStringLiteral("stay: %1|").arg(f.stayId)); });
        QCOMPARE(after, expected);
    }

    // Another PC lengthens the stay while this one extends it: this one waits, finds the stay
    // no longer as it read it, and neither adds its days on top nor books its deposit.
    void lengthenedOnAnotherPc()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        if (TestDatabase::backend() != QLatin1String("postgres"))
            QSKIP("the embedded database lets one PC write at a time");
        OtherPc other(f.database.connectionSpec(), [&](Operation &op) {
            return op.executeChanging(QStringLiteral("UPDATE 客房客人入住表 SET 预住天数 = 预住天数 + 1, 预定价格 = 预定价格 + 100 "
                                                     "WHERE 序号 = ?"),
                                      {f.stayId}, QString(), QString());
        });
        QVERIFY2(other.hold(), qPrintable(other.failure()));
        const Outcome outcome = extend(request(f, 1, yuan("100"), yuan("100")));
        QVERIFY2(other.finish(), "the extension did not wait for the other PC's extension");

        QCOMPARE(outcome.kind, Kind::StayChanged);
        QCOMPARE(outcome.text, kStayChanged);
        const QList<Row> stay = f.rows(QStringLiteral("SELECT 预住天数, 预定价格, 预付款 FROM 客房客人入住表 WHERE 序号 = ?"), {f.stayId});
        QCOMPARE(stay[0].integer(QStringLiteral("预住天数")), 4);
        QCOMPARE(stay[0].money(QStringLiteral("预定价格")), yuan("400"));
        QCOMPARE(stay[0].money(QStringLiteral("预付款")), kStayDeposit);
        QCOMPARE(f.count(QStringLiteral("jd_yjb WHERE sm = ?"), {deposit_top_up::kNote}), 0);
    }
};

QTEST_MAIN(ExtensionTest)
#include "tst_extension.moc"
