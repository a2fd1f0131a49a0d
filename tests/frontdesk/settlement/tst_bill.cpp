/*
 * Tests the settlement's Bill from load() through corrections and payment ticks to the Request
 * that toRequest() makes for the posting. Apart from exclusionRule(), the tests write stays,
 * charges and account columns through a Fixture before they load the bill. Refusals and warnings
 * queue up in the bill until takeMessages() fetches and clears them, so a test takes the old ones
 * before it checks a new one. The figures on the bill are compared with those worked out again
 * from the Request, which keeps what is shown and what is posted in step.
 */
#include "frontdesk/settlement/bill.h"
#include "frontdesk/settlement/settlement_data.h"
#include "hotel/session.h"
#include "hotel/stored_value.h"
#include "hotel_builder.h"
#include "member_fixture.h"
#include "platform/globals.h"
#include "test_database.h"
#include "test_environment.h"

#include <QTest>
#include <optional>

using namespace bill;
using settlement::OtherCharges;
using settlement::Request;

// The settlement's bill on a real database: what loading a guest shows (the panel, the three
// lists, the other charges net of interim-paid parts, the audit lock, the merged bill), the sums
// and the amount to collect, the corrections, the payment choices and what the posting gets.
namespace {

// The server clock stands still here, and the check-out of a past stay is expected to equal this
// time exactly.
const QDateTime kNow = at(QStringLiteral("2026-03-03 15:30:00"));
const QString kType = QStringLiteral("标准间");
const QString kGuest = QStringLiteral("26-03-01001");
const QString kGuestName = QStringLiteral("赵一");
const QString kOther = QStringLiteral("26-03-01002");
const QString kOtherName = QStringLiteral("钱二");
const QString kThird = QStringLiteral("26-03-01003");
const QString kThirdName = QStringLiteral("孙三");
const QString kCard = QStringLiteral("8001");

Money yuan(const QString &text)
{
    return Money::parseOrZero(text);
}

// Joins room, telephone, dining and sundry, the same order in which Fixture::charges() takes them,
// for example "101|0.00|60.00|0.00". One text compares a whole line and shows all of it when a
// test fails.
QString textOf(const OtherCharges &o)
{
    return QStringList{o.room, o.telephone.toPlain(), o.dining.toPlain(), o.sundry.toPlain()}.join(QLatin1Char('|'));
}

QStringList textsOf(const QList<OtherCharges> &lines)
{
    QStringList texts;
    for (const OtherCharges &o : lines)
        texts << textOf(o);
    return texts;
}

// Gives title and text of a message joined by a bar, so one comparison covers the number of
// messages, their order and their wording.
QStringList textsOf(const QList<Prompt> &prompts)
{
    QStringList texts;
    for (const Prompt &p : prompts)
        texts << p.title + QLatin1Char('|') + p.text;
    return texts;
}

// 赵一, 钱二 and 孙三 in house with no stay yet, rooms 101, 102, 205 and 301, one-card accounts in use.
struct Fixture {
    TemporarySettings settings;
    FakeServerClock clock{kNow};
    TestDatabase database;
    // Optional because the builder is made only once the database is known to be ready.
    std::optional<fixtures::Hotel> hotel;

    Fixture()
    {
        // The reset comes first, since the settings after it are globals too and would be lost.
        resetGlobals();
        tavrinel().g_ykt = 1;
        session::setMenuGrants(1, QStringLiteral("0"));  // the right as it stands at posting
        // Without a database hotel stays empty, so a test must call REQUIRE_DATABASE before it
        // touches f.hotel.
        if (!database.isReady())
            return;
        hotel.emplace(database.sqlca());
        hotel->type(kType, {yuan(QStringLiteral("200"))})
            .floor(QStringLiteral("一楼"))
            .room(QStringLiteral("101"))
            .room(QStringLiteral("102"))
            .room(QStringLiteral("205"))
            .room(QStringLiteral("301"))
            .guest(kGuestName, {.number = kGuest})
            .guest(kOtherName, {.number = kOther})
            .guest(kThirdName, {.number = kThird});
    }
    ~Fixture() { resetGlobals(); }

    Transaction &t() { return database.sqlca(); }

    // Runs one statement and commits it; the commit is skipped when the statement fails. The
    // failing SQL and the database's error go to the log, since the caller's QVERIFY shows no more
    // than a false.
    bool write(const QString &sql, const QVariantList &binds = {})
    {
        const bool ok = t().execute(sql, binds) && t().commit();
        if (!ok)
            qWarning("%s: %s", qPrintable(sql), qPrintable(t().sqlerrtext));
        return ok;
    }
    // Columns of the guest's account, e.g. guest(kGuest, "付费方式 = ?", {2}).
    bool guest(const QString &number, const QString &assignments, QVariantList binds)
    {
        // The number is appended last because its placeholder, in the WHERE clause, comes after
        // those in the assignments. The assignments go into the SQL as text and their values are
        // bound.
        binds << number;
        return write(QStringLiteral("UPDATE 客人信息表 SET %1 WHERE 客人编号 = ?").arg(assignments), binds);
    }
    bool deposit(const QString &number, const QString &amount)
    {
        return guest(number, QStringLiteral("预付款 = ?"), {yuan(amount).toSql()});
    }
    // An unsettled (or settled) stay of the guest with its room charge due.
    void pastStay(const QString &name, const QString &room, const QString &due, int settled = 0)
    {
        hotel->pastStay(name, room, {.due = yuan(due), .settled = settled});
    }
    // The conditions on guest, room and settled state keep the mark off other guests' stays in the
    // same room and off the guest's own settled ones. auditLock() depends on that distinction.
    bool audited(const QString &number, const QString &room, int settled = 0)
    {
        return write(QStringLiteral("UPDATE 客房客人入住历史表 SET ys_flag = '1' "
                                    "WHERE 客人编号 = ? AND 房间名称 = ? AND 已结账 = ?"),
                     {number, room, settled});
    }
    // A 附加费用表 row: "guest|room|phone|dining|sundry|paid phone|paid dining|paid sundry|settled",
    // the guest being g (赵一) or o (钱二).
    bool charges(const QString &row)
    {
        // The row needs all nine parts. For example "g|101|0|100|0|0|40|0|0" is 赵一 in room 101
        // with 100 for dining, 40 of it already paid, and the row still open. A first part other
        // than "o" stands for 赵一.
        const QStringList f = row.split(QLatin1Char('|'));
        const QString number = f.value(0) == QLatin1String("o") ? kOther : kGuest;
        return write(QStringLiteral("INSERT INTO 附加费用表 (客人编号, 房间名称, 电话费, 餐饮费, 杂费, yjdhf, yjcyf, yjzf, 结账) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {number, f.value(1), f.value(2), f.value(3), f.value(4), f.value(5), f.value(6), f.value(7),
                      f.value(8).toInt()});
    }
    bool card(const QString &number, const QString &kind)
    {
        // Opened as a stored-value card of 1000.00, then given its type.
        return fixtures::Members(t()).card(number, {.balance = Money::fromYuan(1000)}).ok()
               && write(QStringLiteral("UPDATE xy_hygl SET hyklx = ? WHERE hybh = ?"), {kind, number});
    }
    bool inMergedBill(const QString &group, const QString &member, const QString &name)
    {
        // The group goes by the number of its head. The head belongs to it only if he has a row of
        // his own, which mergedBill() leaves out in one case.
        return write(QStringLiteral("INSERT INTO u_bzb (zbh, krbh, xm) VALUES (?, ?, ?)"), {group, member, name});
    }
    qint64 historyId(const QString &number, const QString &room)
    {
        // MIN picks the earliest unsettled stay when the guest has several in one room.
        const auto row = t().selectOne(QStringLiteral("SELECT MIN(历史编号) AS id FROM 客房客人入住历史表 "
                                                      "WHERE 客人编号 = ? AND 房间名称 = ? AND 已结账 = 0"),
                                       {number, room});
        return row ? row->integer(QStringLiteral("id")) : 0;
    }
};

// Loads 赵一 and returns the bill with its messages still queued, so a caller can check what the
// loading said.
Bill loaded(bool mayCorrect = true, Language language = Language::Chinese)
{
    Bill bill(language, mayCorrect);
    bill.load(kGuest, kGuestName);
    return bill;
}

// Sets the four boxes by the words found in the text, so "bank" ticks the bank card alone and an
// empty text ticks nothing.
Ticks ticksOf(const QString &names)
{
    Ticks t;
    t.signBill = names.contains(QLatin1String("sign"));
    t.runAway = names.contains(QLatin1String("runaway"));
    t.bankCard = names.contains(QLatin1String("bank"));
    t.storedValue = names.contains(QLatin1String("stored"));
    return t;
}

} // namespace

class BillTest : public QObject {
    Q_OBJECT
private slots:
    // --- loading -----------------------------------------------------------------------------

    // The panel by the registration: sex, payment kind with the sign-bill fields, the monthly
    // header, the deposit to the cent.
    void guestPanel_data()
    {
        QTest::addColumn<QVariant>("sex");
        QTest::addColumn<QVariant>("payment");
        QTest::addColumn<QString>("guestType");
        QTest::addColumn<QString>("deposit");
        QTest::addColumn<QString>("sexText");
        QTest::addColumn<QString>("paymentText");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("signBill");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("depositText");
        const QString days = kDaysHeader;
        // The payment kinds travel as int, which spares the enum a metatype declaration.
        QTest::newRow("cash, man") << QVariant(1) << QVariant(1) << "散客" << "500" << "男" << "现金"
                                   << int(PaymentKind::Cash) << false << days << "500.00";
        QTest::newRow("sign bill, woman") << QVariant(0) << QVariant(2) << "散客" << "500" << "女" << "签单"
                                          << int(PaymentKind::SignBill) << true << days << "500.00";
        QTest::newRow("cheque") << QVariant(1) << QVariant(3) << "散客" << "0" << "男" << "支票"
                                << int(PaymentKind::Cheque) << false << days << "0.00";
        QTest::newRow("bank card") << QVariant(1) << QVariant(4) << "散客" << "0" << "男" << "银行卡"
                                   << int(PaymentKind::BankCard) << false << days << "0.00";
        // Code 5 is not one of the kinds a guest is registered with, so it is shown as cash of
        // unknown kind, as a missing code is.
        QTest::newRow("a settlement's code") << QVariant(1) << QVariant(5) << "散客" << "0" << "男" << "现金(未知)"
                                             << int(PaymentKind::UnknownCash) << false << days << "0.00";
        // A missing sex is shown as 女, the same as 0.
        QTest::newRow("no sex, no kind") << QVariant() << QVariant() << "散客" << "0" << "女" << "现金(未知)"
                                         << int(PaymentKind::UnknownCash) << false << days << "0.00";
        // The blanks around the type must be trimmed before it is compared, or the guest would get
        // the header for days.
        QTest::newRow("monthly guest") << QVariant(1) << QVariant(1) << "  包月散客 " << "0" << "男" << "现金"
                                       << int(PaymentKind::Cash) << false << QString(kMonthsHeader) << "0.00";
        // 123.456 is rounded to 123.46, not cut to 123.45.
        QTest::newRow("deposit to the cent") << QVariant(1) << QVariant(1) << "散客" << "123.456" << "男" << "现金"
                                             << int(PaymentKind::Cash) << false << days << "123.46";
    }
    void guestPanel()
    {
        QFETCH(QVariant, sex);
        QFETCH(QVariant, payment);
        QFETCH(QString, guestType);
        QFETCH(QString, deposit);
        QFETCH(QString, sexText);
        QFETCH(QString, paymentText);
        QFETCH(int, kind);
        QFETCH(bool, signBill);
        QFETCH(QString, header);
        QFETCH(QString, depositText);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // Unit and signer are written for every row of the data, with blanks around them. The
        // panel must trim them for a sign-bill guest and leave them empty for the others.
        QVERIFY(f.guest(kGuest,
                        QStringLiteral("性别 = ?, 付费方式 = ?, 客人类型 = ?, 预付款 = ?, 登记时间 = ?, "
                                       "签单部门 = '  财务部 ', 具体签单人 = ' 李经理  '"),
                        {sex, payment, guestType, deposit, at(QStringLiteral("2003-08-05 23:12:21"))}));
        Bill bill = loaded();
        QVERIFY(bill.takeMessages().isEmpty());
        QVERIFY(bill.loaded());
        // panel() is empty when no guest is loaded, so it is checked before it is dereferenced.
        QVERIFY(bill.panel());
        const GuestPanel &p = *bill.panel();
        QCOMPARE(p.number, kGuest);
        QCOMPARE(p.name, kGuestName);
        QCOMPARE(p.sex, sexText);
        QCOMPARE(p.registered, QStringLiteral("2003-08-05 23:12:21"));
        QCOMPARE(p.guestType, guestType.trimmed());
        QCOMPARE(p.payment, paymentText);
        QCOMPARE(bill.paymentText(), paymentText);
        QCOMPARE(p.deposit, depositText);
        QCOMPARE(p.signBillShown, signBill);
        QCOMPARE(p.signUnit, signBill ? QStringLiteral("财务部") : QString());
        QCOMPARE(p.signer, signBill ? QStringLiteral("李经理") : QString());
        // Comparing the whole set also shows that the other boxes are off.
        QCOMPARE(bill.ticks(), (Ticks{.signBill = signBill}));
        QCOMPARE(int(bill.paymentKind()), kind);
        // A sign-bill guest pays nothing now, so his amount field is disabled.
        QCOMPARE(bill.amountEnabled(), !signBill);
        QCOMPARE(bill.daysHeader(), header);
    }

    // A guest who cannot be read: an error, nothing of the bill shown before stays, nothing to post.
    void guestNotReadable_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("left");
        // The first two rows change the guest's state and keep number and name right. The last two
        // leave him in house, with 0, and hand over a name or a number that does not fit.
        QTest::newRow("settled") << kGuest << kGuestName << 1;
        QTest::newRow("registered only") << kGuest << kGuestName << 3;
        QTest::newRow("another name") << kGuest << QStringLiteral("赵二") << 0;
        QTest::newRow("no such guest") << QStringLiteral("26-03-01099") << kGuestName << 0;
    }
    void guestNotReadable()
    {
        QFETCH(QString, number);
        QFETCH(QString, name);
        QFETCH(int, left);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // Both guests have an unsettled stay, so a list left from the bill before or read in spite
        // of the error would show.
        f.pastStay(kGuestName, QStringLiteral("301"), QStringLiteral("300"));
        f.pastStay(kOtherName, QStringLiteral("205"), QStringLiteral("200"));
        QVERIFY(f.guest(kGuest, QStringLiteral("离开 = ?"), {left}));
        Bill bill(Language::Chinese, true);
        // 钱二 is loaded first and successfully; the second load has to clear his bill although it
        // fails.
        bill.load(kOther, kOtherName);
        QVERIFY(bill.loaded());
        bill.load(number, name);
        // One message with two lines: that the guest cannot be read, then the reason.
        const QString said = kErrorTitle + QLatin1Char('|') + kGuestUnreadable + QLatin1Char('\n') + kNoUnsettledGuest;
        QCOMPARE(textsOf(bill.takeMessages()), QStringList{said});
        QVERIFY(!bill.loaded());
        QVERIFY(!bill.panel());
        QVERIFY(bill.stays().isEmpty());
        QCOMPARE(bill.roomCharges(), Money());
        QCOMPARE(bill.roomsNote(), kChooseGuest);
        // Both ways to the posting must refuse, the plain one and the one with a joint split.
        QVERIFY(!bill.toRequest());
        QVERIFY(!bill.toRequest(settlement::JointParts{}));
    }

    // Nothing handed over: the bill shown before goes, zeros everywhere, no message.
    void noGuestHandedOver_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("name");
        // One of the two is not enough: a number without a name counts as no guest, and so does a
        // name without a number.
        QTest::newRow("neither") << QString() << QString();
        QTest::newRow("no name") << kGuest << QString();
        QTest::newRow("no number") << QString() << kGuestName;
    }
    void noGuestHandedOver()
    {
        QFETCH(QString, number);
        QFETCH(QString, name);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.pastStay(kGuestName, QStringLiteral("301"), QStringLiteral("300"));
        QVERIFY(f.charges(QStringLiteral("g|301|10|20|30|0|0|0|0")));
        Bill bill = loaded();
        // 300 for the room and 10 + 20 + 30 of other charges make 360, so the zeros checked below
        // are the work of the second load.
        QCOMPARE(bill.total(), yuan(QStringLiteral("360")));
        bill.load(number, name);
        // Unlike a guest who cannot be read, an empty hand-over is no error and says nothing.
        QVERIFY(bill.takeMessages().isEmpty());
        QVERIFY(!bill.loaded());
        QVERIFY(!bill.panel());
        QVERIFY(bill.stays().isEmpty());
        QVERIFY(bill.otherCharges().isEmpty());
        for (const Money sum : {bill.roomCharges(), bill.dining(), bill.telephone(), bill.sundry(), bill.total(),
                                bill.amountToCollect()})
            QCOMPARE(sum, Money());
        QCOMPARE(bill.totalLine(), QStringLiteral("金额合计￥0.00元"));
        QCOMPARE(bill.roomsNote(), kChooseGuest);
        QVERIFY(!bill.toRequest());
    }

    // The guest's rooms in house, his unsettled stays in the order written (two in one room
    // both), nothing of another guest and nothing settled.
    void listsOfTheGuest()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        const QDateTime first = at(QStringLiteral("2026-03-01 09:00:00"));
        // Room 102 is written first but checked in a day later; the list is expected to begin with
        // 101.
        f.hotel->stay(kGuestName, QStringLiteral("102"), {.checkIn = first.addDays(1), .days = 3})
            .stay(kGuestName, QStringLiteral("101"), {.checkIn = first, .days = 2})
            .stay(kOtherName, QStringLiteral("205"));
        // Four past stays, of which two must remain: 300 and 150.5, both in room 301. The settled
        // one in 205 and the one of 钱二 lie between them, so a wrong filter would show in the count
        // and in the sum.
        f.pastStay(kGuestName, QStringLiteral("301"), QStringLiteral("300"));
        f.pastStay(kGuestName, QStringLiteral("205"), QStringLiteral("200"), 1);
        f.pastStay(kOtherName, QStringLiteral("301"), QStringLiteral("99"));
        f.pastStay(kGuestName, QStringLiteral("301"), QStringLiteral("150.5"));
        const Bill bill = loaded();
        QVERIFY(bill.loaded());

        QCOMPARE(bill.roomsInHouse().size(), 2);
        QCOMPARE(bill.roomsInHouse()[0].room, QStringLiteral("101"));
        QCOMPARE(bill.roomsInHouse()[0].checkIn, first);
        QCOMPARE(bill.roomsInHouse()[0].plannedDays, 2);
        QCOMPARE(bill.roomsInHouse()[1].room, QStringLiteral("102"));
        QCOMPARE(bill.roomsInHouse()[1].plannedDays, 3);
        // The note counts the rooms still occupied, 101 and 102, and not the past stays.
        QCOMPARE(bill.roomsNote(), QStringLiteral("该客人还有2间房未退"));

        QCOMPARE(bill.stays().size(), 2);
        QCOMPARE(bill.stays()[0].room, QStringLiteral("301"));
        QCOMPARE(bill.stays()[0].due, yuan(QStringLiteral("300")));
        QCOMPARE(bill.stays()[0].daysStayed, 1.0);
        QCOMPARE(bill.stays()[0].checkOut, kNow);
        QCOMPARE(bill.stays()[1].due, yuan(QStringLiteral("150.5")));
        // Two stays in one room can be told apart by their history number alone, and it rises in
        // the order they were written.
        QVERIFY(bill.stays()[0].historyId < bill.stays()[1].historyId);
        QCOMPARE(bill.roomCharges(), yuan(QStringLiteral("450.5")));
    }

    // Other charges: per room, the open rows less their interim-paid parts, each row once; in
    // both editions alike.
    void otherChargesNet_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("lines");
        // 100 less the 40 already paid leaves 60.
        QTest::newRow("interim-paid dining") << QStringList{"g|101|0|100|0|0|40|0|0"}
                                             << QStringList{"101|0.00|60.00|0.00"};
        // 12.34 - 2 = 10.34, 35.5 - 0.5 = 35 and 10 - 10 = 0. A part paid for one kind must not
        // lower another.
        QTest::newRow("each kind less its own part") << QStringList{"g|101|12.34|35.5|10|2|0.5|10|0"}
                                                     << QStringList{"101|10.34|35.00|0.00"};
        // The second row has 1 in its last part. Added in, it would give 5.00, 320.00 and 7.00
        // instead.
        QTest::newRow("a settled row of the room counts no more")
            << QStringList{"g|101|0|20|0|0|0|0|0", "g|101|5|300|7|0|0|0|1"} << QStringList{"101|0.00|20.00|0.00"};
        // Room 102 is written first, yet the lines come by room. Dining of room 101 is 5 - 1 = 4.
        QTest::newRow("one line per room") << QStringList{"g|102|1|2|3|0|0|0|0", "g|101|4|5|6|0|1|0|0"}
                                           << QStringList{"101|4.00|4.00|6.00", "102|1.00|2.00|3.00"};
        QTest::newRow("another guest's charges") << QStringList{"o|101|9|9|9|0|0|0|0", "g|101|1|0|0|0|0|0|0"}
                                                 << QStringList{"101|1.00|0.00|0.00"};
        // A guest without charges of his own gets no line at all, rather than one of zeros.
        QTest::newRow("none") << QStringList{"o|101|9|9|9|0|0|0|0"} << QStringList();
    }
    void otherChargesNet()
    {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, lines);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        for (const QString &row : rows)
            QVERIFY(f.charges(row));
        for (const Language language : {Language::Chinese, Language::English}) {
            const Bill bill = loaded(true, language);
            QVERIFY(bill.loaded());
            QCOMPARE(textsOf(bill.otherCharges()), lines);
            // The request is dereferenced unchecked here; it exists because the bill was found
            // loaded just above.
            QCOMPARE(textsOf(bill.toRequest()->others), lines);
            Money telephone, dining, sundry;
            for (const OtherCharges &o : bill.otherCharges()) {
                telephone += o.telephone;
                dining += o.dining;
                sundry += o.sundry;
            }
            QCOMPARE(bill.telephone(), telephone);
            QCOMPARE(bill.dining(), dining);
            QCOMPARE(bill.sundry(), sundry);
            // No stay was written, so the total consists of the other charges alone.
            QCOMPARE(bill.total(), telephone + dining + sundry);
        }
    }

    // The night-audit lock comes from the guest's own unsettled stays, also in a room with
    // several history rows; the lists take input only with the right and without the lock.
    void auditLock_data()
    {
        QTest::addColumn<QString>("audited");
        QTest::addColumn<bool>("mayCorrect");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("editable");
        QTest::newRow("nothing audited") << "" << true << false << true;
        QTest::newRow("own stay, room with earlier rows") << "own" << true << true << false;
        QTest::newRow("another guest's stay of the room") << "other" << true << false << true;
        QTest::newRow("own settled stay") << "own settled" << true << false << true;
        // Nothing is audited here, so there is no lock; the missing right by itself closes the
        // lists.
        QTest::newRow("without the right") << "" << false << false << false;
    }
    void auditLock()
    {
        QFETCH(QString, audited);
        QFETCH(bool, mayCorrect);
        QFETCH(bool, locked);
        QFETCH(bool, editable);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // Room 301 has a settled and an unsettled stay of 钱二 beside the one of 赵一, and 赵一 has a
        // settled one in 205. A lock looked up by room alone, or without regard to settled stays,
        // would fail one of the rows above.
        f.pastStay(kOtherName, QStringLiteral("301"), QStringLiteral("280"), 1);
        f.pastStay(kOtherName, QStringLiteral("301"), QStringLiteral("280"));
        f.pastStay(kGuestName, QStringLiteral("301"), QStringLiteral("300"));
        f.pastStay(kGuestName, QStringLiteral("205"), QStringLiteral("200"), 1);
        // An empty text marks no stay.
        if (audited == QLatin1String("own"))
            QVERIFY(f.audited(kGuest, QStringLiteral("301")));
        else if (audited == QLatin1String("other"))
            QVERIFY(f.audited(kOther, QStringLiteral("301")));
        else if (audited == QLatin1String("own settled"))
            QVERIFY(f.audited(kGuest, QStringLiteral("205"), 1));
        const Bill bill = loaded(mayCorrect);
        QVERIFY(bill.loaded());
        QCOMPARE(bill.auditLocked(), locked);
        QCOMPARE(bill.chargesEditable(), editable);
    }

    // A list that cannot be read: an error, and the bill cannot be posted.
    void billNotReadable()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.pastStay(kGuestName, QStringLiteral("301"), QStringLiteral("300"));
        // The guest and his stays can still be read; what fails is the list of other charges. A
        // bill that lacks one list must not be posted as if the guest owed nothing there.
        QVERIFY(f.write(QStringLiteral("DROP TABLE 附加费用表")));
        Bill bill = loaded();
        const QList<Prompt> said = bill.takeMessages();
        QCOMPARE(said.size(), 1);
        QCOMPARE(said.first().title, kErrorTitle);
        // The wording after the first line is not fixed by the test, so it checks that the known
        // text opens the message and that something follows it.
        QVERIFY2(said.first().text.startsWith(kBillUnreadable + QLatin1Char('\n')), qPrintable(said.first().text));
        QVERIFY(said.first().text.size() > kBillUnreadable.size() + 1);
        QVERIFY(!bill.loaded());
        QVERIFY(!bill.toRequest());
    }

    // A load starts afresh: the lock, the monthly header, the card and the ticks of the guest
    // before do not carry over.
    void reloadStartsAfresh()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // 赵一 is given what could carry over to the next guest: a stored-value card, the monthly
        // type and an audited stay, with run away ticked by hand below.
        QVERIFY(f.card(kCard, stored_value::kStoredValueCard));
        QVERIFY(f.guest(kGuest, QStringLiteral("客人类型 = '包月散客', yktkh = ?"), {kCard}));
        f.pastStay(kGuestName, QStringLiteral("301"), QStringLiteral("300"));
        QVERIFY(f.audited(kGuest, QStringLiteral("301")));
        f.pastStay(kOtherName, QStringLiteral("205"), QStringLiteral("200"));
        Bill bill = loaded();
        // These checks come before the second load: without them the test would pass even if the
        // first load had set nothing.
        QVERIFY(bill.auditLocked());
        QVERIFY(bill.monthly());
        QVERIFY(bill.ticks().storedValue);
        bill.tickRunAway(true);

        bill.load(kOther, kOtherName);
        QVERIFY(bill.loaded());
        QVERIFY(!bill.auditLocked());
        // The lock is gone with the guest it came from, so corrections are open again.
        QVERIFY(bill.chargesEditable());
        QCOMPARE(bill.daysHeader(), kDaysHeader);
        QCOMPARE(bill.ticks(), Ticks{});
        QCOMPARE(bill.storedValueCard(), QString());
        QCOMPARE(int(bill.paymentKind()), int(PaymentKind::Cash));
        QCOMPARE(bill.stays().size(), 1);
        QCOMPARE(bill.stays().first().room, QStringLiteral("205"));
    }

    // The guest's own card at loading: only a stored-value card, only while one-card accounts
    // are in use, never for a sign-bill guest; the number shown, the field greyed.
    void storedValueCardAtLoading_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("oneCards");
        QTest::addColumn<int>("payment");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<int>("paymentKind");
        QTest::newRow("stored-value card") << "储值卡" << 1 << 1 << true << int(PaymentKind::StoredValue);
        QTest::newRow("discount card") << "折扣卡" << 1 << 1 << false << int(PaymentKind::Cash);
        // No card is written for this row, although the guest's account still names number 8001.
        QTest::newRow("unknown card") << "" << 1 << 1 << false << int(PaymentKind::Cash);
        QTest::newRow("one-card accounts off") << "储值卡" << 0 << 1 << false << int(PaymentKind::Cash);
        // The card itself would qualify; the registered kind, sign bill, takes precedence.
        QTest::newRow("sign-bill guest") << "储值卡" << 1 << 2 << false << int(PaymentKind::SignBill);
    }
    void storedValueCardAtLoading()
    {
        QFETCH(QString, kind);
        QFETCH(int, oneCards);
        QFETCH(int, payment);
        QFETCH(bool, ticked);
        QFETCH(int, paymentKind);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // Changes what the fixture set to 1, and has to come before loaded(), where the box is
        // decided.
        tavrinel().g_ykt = oneCards;
        if (!kind.isEmpty())
            QVERIFY(f.card(kCard, kind));
        // The number is stored with blanks around it, and the bill is expected to show it trimmed.
        QVERIFY(f.guest(kGuest, QStringLiteral("付费方式 = ?, yktkh = ?"), {payment, QStringLiteral(" 8001 ")}));
        const Bill bill = loaded();
        QVERIFY(bill.loaded());
        QCOMPARE(bill.ticks().storedValue, ticked);
        QCOMPARE(bill.storedValueCard(), ticked ? kCard : QString());
        // The field stays disabled even when the card was ticked by the loading. In cardBoxes(),
        // where the box is ticked by hand, it becomes enabled.
        QVERIFY(!bill.cardFieldEnabled());
        QCOMPARE(int(bill.paymentKind()), paymentKind);
        QCOMPARE(bill.toRequest()->storedValueCard, ticked ? kCard : QString());
    }

    // The merged bill: the list before the bill only for the group's head handed over as the
    // group; its lines are the members' unsettled rooms.
    void mergedBill_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("group");
        QTest::addColumn<bool>("headIsMember");
        QTest::addColumn<bool>("inMergedBill");
        QTest::addColumn<QStringList>("list");
        // These are the lines expected when the head is handed over as the group: his two
        // unsettled rooms and then the one of 钱二.
        const QStringList lines{kGuest + QStringLiteral("|赵一|101"), kGuest + QStringLiteral("|赵一|102"),
                                kOther + QStringLiteral("|钱二|205")};
        QTest::newRow("head chosen in the finder") << kGuest << kGuestName << kGuest << true << true << lines;
        // The guest still belongs to the merged bill, but without a group handed over its list is
        // not shown.
        QTest::newRow("head brought by check-out") << kGuest << kGuestName << QString() << true << true
                                                   << QStringList();
        QTest::newRow("member brought by check-out") << kOther << kOtherName << QString() << true << true
                                                     << QStringList();
        // 钱二 and 李四 still stand under this head. Since he has no row himself, the bill counts as
        // not merged and lists nothing.
        QTest::newRow("head not a member of his group") << kGuest << kGuestName << kGuest << false << false
                                                        << QStringList();
        // 孙三 is handed over as a group of his own, but no row names him.
        QTest::newRow("no merged bill") << kThird << kThirdName << kThird << true << false << QStringList();
    }
    void mergedBill()
    {
        QFETCH(QString, number);
        QFETCH(QString, name);
        QFETCH(QString, group);
        QFETCH(bool, headIsMember);
        QFETCH(bool, inMergedBill);
        QFETCH(QStringList, list);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        const QString fourth = QStringLiteral("26-03-01004");
        // 李四 is a member whose one stay is settled, so he must add no line to the list.
        f.hotel->guest(QStringLiteral("李四"), {.number = fourth});
        if (headIsMember)
            QVERIFY(f.inMergedBill(kGuest, kGuest, kGuestName));
        QVERIFY(f.inMergedBill(kGuest, kOther, kOtherName));
        QVERIFY(f.inMergedBill(kGuest, fourth, QStringLiteral("李四")));
        f.pastStay(kGuestName, QStringLiteral("101"), QStringLiteral("100"));
        // Settled, and written between the two open stays of the head; it must not appear.
        f.pastStay(kGuestName, QStringLiteral("301"), QStringLiteral("100"), 1);
        f.pastStay(kGuestName, QStringLiteral("102"), QStringLiteral("100"));
        f.pastStay(kOtherName, QStringLiteral("205"), QStringLiteral("100"));
        f.pastStay(QStringLiteral("李四"), QStringLiteral("301"), QStringLiteral("100"), 1);
        // 孙三 has an unsettled stay but is not in the group, so a list that took in every open room
        // would show him.
        f.pastStay(kThirdName, QStringLiteral("301"), QStringLiteral("100"));

        Bill bill(Language::Chinese, true);
        bill.load(number, name, group);
        QVERIFY(bill.loaded());
        QCOMPARE(bill.inMergedBill(), inMergedBill);
        QCOMPARE(bill.groupListShown(), !list.isEmpty());
        QStringList shown;
        for (const bill_data::GroupRoom &r : bill.groupList())
            shown << QStringList{r.guest, r.name, r.room}.join(QLatin1Char('|'));
        QCOMPARE(shown, list);
    }

    // --- the sums ----------------------------------------------------------------------------

    // The four sums, the total in cents, the amount to collect (red below 0; a sign-bill guest
    // gets his deposit back and pays nothing now), and the request's figures agree with them.
    void totals_data()
    {
        QTest::addColumn<QStringList>("dues");
        QTest::addColumn<QStringList>("charges");
        QTest::addColumn<QString>("deposit");
        QTest::addColumn<int>("payment");
        QTest::addColumn<QStringList>("sums");  // room, dining, telephone, sundry
        QTest::addColumn<QString>("totalLine");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("red");
        // Telephone is stored as 12.3401 and counts as 12.34, so the total is 380 + 35.50 + 12.34
        // = 427.84.
        const QStringList example{"g|101|12.3401|35.5|0|0|0|0|0"};
        const QStringList exampleSums{"380.00", "35.50", "12.34", "0.00"};
        // 427.84 - 500 = -72.16: the guest gets money back, and the amount turns red.
        QTest::newRow("worked example") << QStringList{"380"} << example << "500" << 1 << exampleSums
                                        << "金额合计￥427.84元" << "-72.16" << true;
        // A deposit equal to the total leaves 0.00, which is not red; the colour begins below 0.
        QTest::newRow("deposit covers the bill") << QStringList{"380"} << example << "427.84" << 1 << exampleSums
                                                 << "金额合计￥427.84元" << "0.00" << false;
        QTest::newRow("room and dining") << QStringList{"300"} << QStringList{"g|101|0|20|0|0|0|0|0"} << "500" << 1
                                         << QStringList{"300.00", "20.00", "0.00", "0.00"} << "金额合计￥320.00元"
                                         << "-180.00" << true;
        // Two stays add up: 300 + 150.5 - 100 = 350.50 still to collect.
        QTest::newRow("no other charges") << QStringList{"300", "150.5"} << QStringList() << "100" << 1
                                          << QStringList{"450.50", "0.00", "0.00", "0.00"} << "金额合计￥450.50元"
                                          << "350.50" << false;
        // The total stays 427.84 but goes on the sign bill, so the amount is the deposit alone,
        // -500.00. It is below 0 and still not red.
        QTest::newRow("sign bill") << QStringList{"380"} << example << "500" << 2 << exampleSums
                                   << "金额合计￥427.84元" << "-500.00" << false;
        QTest::newRow("sign bill without deposit") << QStringList{"380"} << example << "0" << 2 << exampleSums
                                                   << "金额合计￥427.84元" << "0.00" << false;
    }
    void totals()
    {
        QFETCH(QStringList, dues);
        QFETCH(QStringList, charges);
        QFETCH(QString, deposit);
        QFETCH(int, payment);
        QFETCH(QStringList, sums);
        QFETCH(QString, totalLine);
        QFETCH(QString, amount);
        QFETCH(bool, red);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // Each due becomes a stay of its own, all in room 301.
        for (const QString &due : dues)
            f.pastStay(kGuestName, QStringLiteral("301"), due);
        for (const QString &row : charges)
            QVERIFY(f.charges(row));
        QVERIFY(f.guest(kGuest, QStringLiteral("预付款 = ?, 付费方式 = ?"), {deposit, payment}));
        const Bill bill = loaded();
        QVERIFY(bill.loaded());
        // toPlain() gives text with two decimals, so the comparison also fixes the rounding to
        // cents.
        QCOMPARE((QStringList{bill.roomCharges().toPlain(), bill.dining().toPlain(), bill.telephone().toPlain(),
                              bill.sundry().toPlain()}),
                 sums);
        QCOMPARE(bill.totalLine(), totalLine);
        QCOMPARE(bill.amountToCollect().toPlain(), amount);
        QCOMPARE(bill.amountRed(), red);
        // Past stays do not count as rooms in house.
        QCOMPARE(bill.roomsNote(), QStringLiteral("该客人还有0间房未退"));
        const std::optional<Request> request = bill.toRequest();
        QVERIFY(request);
        // Total and amount are worked out again from the request by functions outside the Bill;
        // they have to agree with what the bill shows.
        QCOMPARE(settlement::totalOf(*request), bill.total());
        QCOMPARE(bill::amountToCollect(*request), bill.amountToCollect());
    }

    // --- corrections -------------------------------------------------------------------------

    // A room charge typed over: only with the right, not on an audited bill, an amount of 0 or
    // more (text that is no amount counts as 0); accepted, the sums follow and run away is
    // unticked without its click: the amount and the sign-bill box stay greyed until it is
    // clicked again.
    void correctRoomCharge_data()
    {
        QTest::addColumn<bool>("mayCorrect");
        QTest::addColumn<bool>("audited");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("due");
        QTest::addColumn<QString>("amount");
        // 250 + 20 for dining - 500 deposit = -230.00.
        QTest::newRow("300 to 250") << true << false << "250" << "" << "250.00" << "-230.00";
        // Zero is a valid charge: 0 + 20 - 500 = -480.00.
        QTest::newRow("to 0") << true << false << "0" << "" << "0.00" << "-480.00";
        QTest::newRow("blanks around") << true << false << " 250.5 " << "" << "250.50" << "-229.50";
        // A refusal leaves the charge as it was: 300 + 20 - 500 = -180.00.
        QTest::newRow("without the right") << false << false << "250" << QString(settlement::kNoRightToCorrect)
                                           << "300.00" << "-180.00";
        QTest::newRow("audited bill") << true << true << "250" << QString(settlement::kAuditedBill) << "300.00"
                                      << "-180.00";
        // One cent below 0 is already refused.
        QTest::newRow("below 0") << true << false << "-0.01" << QString(settlement::kNegativeCharge) << "300.00"
                                 << "-180.00";
        // The last character is the letter o, so the text is no amount; the charge becomes 0
        // without a message.
        QTest::newRow("not an amount counts 0") << true << false << "25o" << "" << "0.00" << "-480.00";
    }
    void correctRoomCharge()
    {
        QFETCH(bool, mayCorrect);
        QFETCH(bool, audited);
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        QFETCH(QString, due);
        QFETCH(QString, amount);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.pastStay(kGuestName, QStringLiteral("301"), QStringLiteral("300"));
        // This second stay carries the audit mark in the audited case, so the lock from one stay
        // must also refuse a correction to the other. Its charge of 0 keeps the room sum equal to
        // the charge of 301.
        f.pastStay(kGuestName, QStringLiteral("205"), QStringLiteral("0"));
        if (audited)
            QVERIFY(f.audited(kGuest, QStringLiteral("205")));
        QVERIFY(f.charges(QStringLiteral("g|301|0|20|0|0|0|0|0")));
        QVERIFY(f.deposit(kGuest, QStringLiteral("500")));
        Bill bill = loaded(mayCorrect);
        // Run away is ticked beforehand so that its unticking can be seen. Its warning is taken
        // away next, which leaves the messages of the correction alone to compare.
        bill.tickRunAway(true);
        bill.takeMessages();

        const qint64 id = f.historyId(kGuest, QStringLiteral("301"));
        QCOMPARE(bill.correctRoomCharge(id, typed), refusal.isEmpty());
        QCOMPARE(textsOf(bill.takeMessages()),
                 refusal.isEmpty() ? QStringList() : QStringList{kNoticeTitle + QLatin1Char('|') + refusal});
        QCOMPARE(bill.stays().first().due.toPlain(), due);
        QCOMPARE(bill.roomCharges().toPlain(), due);
        QCOMPARE(bill.amountToCollect().toPlain(), amount);
        // An accepted correction unticks the box, a refused one leaves it ticked.
        QCOMPARE(bill.ticks().runAway, !refusal.isEmpty());
        // Holds for both outcomes: after a refusal because the box is still ticked, after an
        // accepted correction because it was unticked without a click.
        QVERIFY(!bill.amountEnabled());
        QVERIFY(!bill.signBillEnabled());
        const std::optional<Request> request = bill.toRequest();
        QCOMPARE(request->rooms.first().historyId, id);
        QCOMPARE(request->rooms.first().due.toPlain(), due);
        QCOMPARE(settlement::totalOf(*request), bill.total());

        // An id that is not on the bill is refused without a message. That holds for the audited
        // bill and without the right too, so the line is looked up before those rules speak.
        QVERIFY(!bill.correctRoomCharge(id + 1000, QStringLiteral("1")));
        QVERIFY(bill.takeMessages().isEmpty());
        // The box clicked on and off again: both usable.
        bill.tickRunAway(true);
        bill.tickRunAway(false);
        QVERIFY(bill.amountEnabled());
        QVERIFY(bill.signBillEnabled());
    }

    // An other charge typed over: only its kind of its room changes, by the same rules.
    void correctOtherCharge_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("audited");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QStringList>("lines");
        // Two rooms with different figures, so a change to the wrong room or the wrong kind shows
        // in the texts.
        const QStringList before{"101|10.00|20.00|30.00", "102|1.00|2.00|3.00"};
        // Telephone of room 101 goes from 10.00 to 5.00; its other two kinds and room 102 stay.
        QTest::newRow("telephone") << int(charge_posting::Kind::Telephone) << false << "5" << ""
                                   << QStringList{"101|5.00|20.00|30.00", "102|1.00|2.00|3.00"};
        QTest::newRow("dining to 0") << int(charge_posting::Kind::Dining) << false << "0" << ""
                                     << QStringList{"101|10.00|0.00|30.00", "102|1.00|2.00|3.00"};
        QTest::newRow("sundry") << int(charge_posting::Kind::Sundry) << false << "12.5" << ""
                                << QStringList{"101|10.00|20.00|12.50", "102|1.00|2.00|3.00"};
        // The refusal leaves both lines as they were read.
        QTest::newRow("below 0") << int(charge_posting::Kind::Sundry) << false << "-3"
                                 << QString(settlement::kNegativeCharge) << before;
        QTest::newRow("audited bill") << int(charge_posting::Kind::Dining) << true << "5"
                                      << QString(settlement::kAuditedBill) << before;
    }
    void correctOtherCharge()
    {
        QFETCH(int, kind);
        QFETCH(bool, audited);
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        QFETCH(QStringList, lines);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // The stay is needed for the audited case: the lock comes from a stay, not from the
        // charges.
        f.pastStay(kGuestName, QStringLiteral("101"), QStringLiteral("100"));
        if (audited)
            QVERIFY(f.audited(kGuest, QStringLiteral("101")));
        QVERIFY(f.charges(QStringLiteral("g|101|10|20|30|0|0|0|0")));
        QVERIFY(f.charges(QStringLiteral("g|102|1|2|3|0|0|0|0")));
        Bill bill = loaded();
        QCOMPARE(bill.correctOtherCharge(QStringLiteral("101"), charge_posting::Kind(kind), typed), refusal.isEmpty());
        QCOMPARE(textsOf(bill.takeMessages()),
                 refusal.isEmpty() ? QStringList() : QStringList{kNoticeTitle + QLatin1Char('|') + refusal});
        QCOMPARE(textsOf(bill.otherCharges()), lines);
        // The request must carry the corrected figures, not those in the database.
        QCOMPARE(textsOf(bill.toRequest()->others), lines);
        QCOMPARE(settlement::totalOf(*bill.toRequest()), bill.total());
        QCOMPARE(bill.total(), bill.roomCharges() + bill.telephone() + bill.dining() + bill.sundry());

        // A room without a line is refused silently, as an unknown stay is, and this holds on the
        // audited bill as well.
        QVERIFY(!bill.correctOtherCharge(QStringLiteral("999"), charge_posting::Kind(kind), QStringLiteral("1")));
        QVERIFY(bill.takeMessages().isEmpty());
    }

    // --- the payment choices -----------------------------------------------------------------

    // Which box may be ticked with which: the rule alone.
    void exclusionRule_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("ticked");
        QTest::addColumn<QString>("refusal");
        const int bank = int(Choice::BankCard);
        const int stored = int(Choice::StoredValue);
        const int joint = int(Choice::Joint);
        QTest::newRow("bank card, free") << bank << "" << "";
        // A box does not stand in its own way: ticking it again is allowed.
        QTest::newRow("bank card, already ticked") << bank << "bank" << "";
        QTest::newRow("bank card, sign bill") << bank << "sign" << QString(kBankCardRefused);
        QTest::newRow("bank card, run away") << bank << "runaway" << QString(kBankCardRefused);
        QTest::newRow("bank card, stored value") << bank << "stored" << QString(kBankCardRefused);
        QTest::newRow("stored value, free") << stored << "" << "";
        QTest::newRow("stored value, sign bill") << stored << "sign" << QString(kStoredValueRefused);
        QTest::newRow("stored value, run away") << stored << "runaway" << QString(kStoredValueRefused);
        QTest::newRow("stored value, bank card") << stored << "bank" << QString(kStoredValueRefused);
        // Joint payment is a choice without a box among the ticks, so each of the four boxes can
        // refuse it.
        QTest::newRow("joint, free") << joint << "" << "";
        QTest::newRow("joint, sign bill") << joint << "sign" << QString(kJointRefused);
        QTest::newRow("joint, run away") << joint << "runaway" << QString(kJointRefused);
        QTest::newRow("joint, bank card") << joint << "bank" << QString(kJointRefused);
        QTest::newRow("joint, stored value") << joint << "stored" << QString(kJointRefused);
    }
    void exclusionRule()
    {
        QFETCH(int, choice);
        QFETCH(QString, ticked);
        QFETCH(QString, refusal);
        // refusalOf() works on the two values alone, so no fixture or database is needed. An empty
        // text means that the choice is allowed.
        QCOMPARE(refusalOf(Choice(choice), ticksOf(ticked)), refusal);
    }

    // The boxes on a cash guest's bill: a refused tick leaves every box and the payment text as
    // they were, unticking is always possible and brings the registered kind back.
    void cardBoxes()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.pastStay(kGuestName, QStringLiteral("301"), QStringLiteral("300"));
        Bill bill = loaded();

        // Ticking the bank card changes the payment text as well as the kind; ticking stored value
        // further down changes the kind and leaves the text at 现金.
        QVERIFY(bill.tickBankCard(true));
        QCOMPARE(bill.paymentText(), QStringLiteral("银行卡"));
        QCOMPARE(int(bill.paymentKind()), int(PaymentKind::BankCard));
        // A refused tick returns false and queues one message; the bank card stays ticked and the
        // card field disabled.
        QVERIFY(!bill.tickStoredValue(true));
        QCOMPARE(textsOf(bill.takeMessages()), QStringList{kNoticeTitle + QLatin1Char('|') + kStoredValueRefused});
        QCOMPARE(bill.ticks(), (Ticks{.bankCard = true}));
        QVERIFY(!bill.cardFieldEnabled());
        // mayPayJointly() queues its refusal itself, so the message has to be taken before the
        // next check.
        QVERIFY(!bill.mayPayJointly());
        QCOMPARE(textsOf(bill.takeMessages()), QStringList{kNoticeTitle + QLatin1Char('|') + kJointRefused});

        // Unticking returns to the kind the guest is registered with, cash here.
        QVERIFY(bill.tickBankCard(false));
        QCOMPARE(bill.paymentText(), QStringLiteral("现金"));
        QCOMPARE(int(bill.paymentKind()), int(PaymentKind::Cash));
        QVERIFY(bill.mayPayJointly());

        QVERIFY(bill.tickStoredValue(true));
        QVERIFY(bill.cardFieldEnabled());
        // The field keeps the blanks as typed. The request gets the number trimmed, 8001.
        bill.typeStoredValueCard(QStringLiteral(" 8001 "));
        QCOMPARE(int(bill.paymentKind()), int(PaymentKind::StoredValue));
        QCOMPARE(bill.toRequest()->storedValueCard, kCard);
        QVERIFY(!bill.tickBankCard(true));
        QCOMPARE(textsOf(bill.takeMessages()), QStringList{kNoticeTitle + QLatin1Char('|') + kBankCardRefused});
        QCOMPARE(bill.ticks(), (Ticks{.storedValue = true}));
        QCOMPARE(bill.paymentText(), QStringLiteral("现金"));

        QVERIFY(bill.tickStoredValue(false));
        QVERIFY(!bill.cardFieldEnabled());
        // With the box unticked the field is disabled and typing has no effect: the earlier text
        // stays, blanks included.
        bill.typeStoredValueCard(QStringLiteral("9999"));
        QCOMPARE(bill.storedValueCard(), QStringLiteral(" 8001 "));
        QCOMPARE(int(bill.paymentKind()), int(PaymentKind::Cash));
        // The text is still kept in the bill, but without the tick the request carries no card.
        QVERIFY(bill.toRequest()->storedValueCard.isEmpty());
        QVERIFY(bill.takeMessages().isEmpty());
    }

    // A sign-bill guest is bound to the sign bill: every other choice is refused.
    void signBillGuestIsBound()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.guest(kGuest, QStringLiteral("付费方式 = 2"), {}));
        Bill bill = loaded();
        QVERIFY(!bill.tickBankCard(true));
        QVERIFY(!bill.tickStoredValue(true));
        QVERIFY(!bill.mayPayJointly());
        // One message per refused choice, in the order of the calls.
        QCOMPARE(textsOf(bill.takeMessages()), (QStringList{kNoticeTitle + QLatin1Char('|') + kBankCardRefused,
                                                           kNoticeTitle + QLatin1Char('|') + kStoredValueRefused,
                                                           kNoticeTitle + QLatin1Char('|') + kJointRefused}));
        QCOMPARE(bill.ticks(), (Ticks{.signBill = true}));
        QCOMPARE(bill.paymentText(), QStringLiteral("签单"));
        QCOMPARE(int(bill.paymentKind()), int(PaymentKind::SignBill));
        // The request with a joint split is refused as well, so the posting cannot be reached by
        // leaving out mayPayJointly().
        QVERIFY(!bill.toRequest(settlement::JointParts{}));
    }

    // Run away: a warning each time it becomes ticked, the amount and the sign-bill box greyed
    // while ticked, the card and joint choices refused.
    void runAway()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // The guest has neither stays nor charges here; the bill loads all the same and gives a
        // request.
        Bill bill = loaded();
        const QString warning = kWarningTitle + QLatin1Char('|') + kRunAwayWarning;
        bill.tickRunAway(true);
        QCOMPARE(textsOf(bill.takeMessages()), QStringList{warning});
        QVERIFY(!bill.amountEnabled());
        QVERIFY(!bill.signBillEnabled());
        // Run away does not stop the settlement: the request is made and carries the flag.
        QVERIFY(bill.toRequest()->runAway);
        QVERIFY(!bill.tickBankCard(true));
        QVERIFY(!bill.mayPayJointly());
        // Drops the two refusals just caused, so that the next check sees what the unticking says,
        // which is nothing.
        bill.takeMessages();

        bill.tickRunAway(false);
        QVERIFY(bill.takeMessages().isEmpty());
        QVERIFY(bill.amountEnabled());
        QVERIFY(bill.signBillEnabled());
        QVERIFY(!bill.toRequest()->runAway);
        // The warning belongs to the change into ticked, so it comes a second time after the box
        // was cleared.
        bill.tickRunAway(true);
        QCOMPARE(textsOf(bill.takeMessages()), QStringList{warning});
    }

    // --- to the posting ----------------------------------------------------------------------

    // What the posting gets: the guest, the kind the boxes give, the lines and deposit as shown,
    // the sign-bill unit and signer, the card, run away, the edition and the right.
    void request_data()
    {
        QTest::addColumn<int>("payment");
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("english");
        QTest::addColumn<bool>("mayCorrect");
        QTest::addColumn<int>("kind");
        QTest::newRow("cash") << 1 << "" << false << true << int(PaymentKind::Cash);
        QTest::newRow("cheque") << 3 << "" << false << true << int(PaymentKind::Cheque);
        // Code 7 is none of the known kinds and goes to the posting as cash of unknown kind.
        QTest::newRow("unknown kind") << 7 << "" << false << true << int(PaymentKind::UnknownCash);
        QTest::newRow("registered bank card") << 4 << "" << false << true << int(PaymentKind::BankCard);
        QTest::newRow("bank card ticked") << 1 << "bank" << false << true << int(PaymentKind::BankCard);
        QTest::newRow("stored value ticked") << 1 << "stored" << false << true << int(PaymentKind::StoredValue);
        // The card pays in place of cash only: a guest registered to pay by bank card does so.
        QTest::newRow("stored value ticked, bank card guest") << 4 << "stored" << false << true << int(PaymentKind::BankCard);
        QTest::newRow("sign bill") << 2 << "" << false << true << int(PaymentKind::SignBill);
        // Run away is a flag beside the kind, which stays the registered one, cash.
        QTest::newRow("run away") << 1 << "runaway" << false << true << int(PaymentKind::Cash);
        QTest::newRow("English edition") << 1 << "" << true << true << int(PaymentKind::Cash);
        QTest::newRow("without the right") << 1 << "" << false << false << int(PaymentKind::Cash);
    }
    void request()
    {
        QFETCH(int, payment);
        QFETCH(QString, action);
        QFETCH(bool, english);
        QFETCH(bool, mayCorrect);
        QFETCH(int, kind);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.pastStay(kGuestName, QStringLiteral("301"), QStringLiteral("300"));
        f.pastStay(kGuestName, QStringLiteral("101"), QStringLiteral("150"));
        // Dining is 20 less 5 already paid, so the line is 10.00, 15.00, 0.00.
        QVERIFY(f.charges(QStringLiteral("g|101|10|20|0|0|5|0|0")));
        // Unit and signer are set for every kind, so their absence from the request of a cash
        // guest shows that the kind decides and not the stored text.
        QVERIFY(f.guest(kGuest, QStringLiteral("付费方式 = ?, 预付款 = 500, 签单部门 = '财务部', 具体签单人 = '李经理'"),
                        {payment}));
        Bill bill = loaded(mayCorrect, english ? Language::English : Language::Chinese);
        if (action == QLatin1String("bank"))
            QVERIFY(bill.tickBankCard(true));
        if (action == QLatin1String("stored")) {
            QVERIFY(bill.tickStoredValue(true));
            // Typed with blanks, expected without them in the request.
            bill.typeStoredValueCard(QStringLiteral(" 8001 "));
        }
        if (action == QLatin1String("runaway"))
            bill.tickRunAway(true);

        const std::optional<Request> r = bill.toRequest();
        // Checked before it is dereferenced: toRequest() gives nothing for a bill that is not
        // loaded.
        QVERIFY(r);
        QCOMPARE(int(r->language), int(english ? Language::English : Language::Chinese));
        QCOMPARE(r->guest, kGuest);
        QCOMPARE(r->guestName, kGuestName);
        QCOMPARE(int(r->kind), kind);
        // Unit and signer travel with the sign-bill kind and with no other.
        QCOMPARE(r->signBill.has_value(), kind == int(PaymentKind::SignBill));
        if (r->signBill) {
            QCOMPARE(r->signBill->unit, QStringLiteral("财务部"));
            QCOMPARE(r->signBill->signer, QStringLiteral("李经理"));
        }
        QVERIFY(!r->joint);
        // The card follows the resulting kind, not the box. A guest registered with a bank card
        // hands over no number even though stored value is ticked and a number typed.
        QCOMPARE(r->storedValueCard, kind == int(PaymentKind::StoredValue) ? kCard : QString());
        QCOMPARE(r->runAway, action == QLatin1String("runaway"));
        QCOMPARE(r->rooms.size(), 2);
        // The lines are in the order the stays were written, 301 before 101, and each carries the
        // history number of its own stay.
        QCOMPARE(r->rooms[0].historyId, f.historyId(kGuest, QStringLiteral("301")));
        QCOMPARE(r->rooms[0].room, QStringLiteral("301"));
        QCOMPARE(r->rooms[0].due, yuan(QStringLiteral("300")));
        QCOMPARE(r->rooms[1].historyId, f.historyId(kGuest, QStringLiteral("101")));
        QCOMPARE(r->rooms[1].due, yuan(QStringLiteral("150")));
        QCOMPARE(textsOf(r->others), QStringList{QStringLiteral("101|10.00|15.00|0.00")});
        QCOMPARE(r->deposit, yuan(QStringLiteral("500")));
        QCOMPARE(r->mayCorrectCharges, mayCorrect);
        // 300 + 150 for the rooms and 10 + 15 for the other charges make 475. The deposit of 500
        // is not part of the total.
        QCOMPARE(settlement::totalOf(*r), yuan(QStringLiteral("475")));
        QCOMPARE(settlement::totalOf(*r), bill.total());
    }

    // The joint split hands its parts over with the bill; refused while a box is ticked.
    void jointRequest()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.pastStay(kGuestName, QStringLiteral("301"), QStringLiteral("300"));
        QVERIFY(f.deposit(kGuest, QStringLiteral("100")));
        Bill bill = loaded();
        // The parts are cash 100, sign bill 150 and bank card 50. They add up to 300, the whole
        // total, and not to the 200 left after the deposit.
        const settlement::JointParts parts{yuan(QStringLiteral("100")), yuan(QStringLiteral("150")),
                                           yuan(QStringLiteral("50")),
                                           {QStringLiteral("财务部"), QStringLiteral("李经理")}};
        const std::optional<Request> r = bill.toRequest(parts);
        QVERIFY(r);
        // The kind becomes Joint because parts were handed in; no box was ticked for it.
        QCOMPARE(int(r->kind), int(PaymentKind::Joint));
        QVERIFY(r->joint);
        QCOMPARE(r->joint->cash, parts.cash);
        QCOMPARE(r->joint->signBill, parts.signBill);
        QCOMPARE(r->joint->bankCard, parts.bankCard);
        QCOMPARE(r->joint->signer.unit, parts.signer.unit);
        QCOMPARE(r->joint->signer.signer, parts.signer.signer);
        // The signer of a joint split is held in its parts, so the field for a plain sign bill
        // stays empty.
        QVERIFY(!r->signBill);
        QCOMPARE(r->rooms.size(), 1);
        QCOMPARE(r->deposit, yuan(QStringLiteral("100")));
        // 300 less the deposit of 100: the split does not change the amount to collect.
        QCOMPARE(bill::amountToCollect(*r), yuan(QStringLiteral("200")));

        // The same parts are refused once a box is ticked. toRequest() only returns nothing here;
        // the message for the operator comes from mayPayJointly().
        QVERIFY(bill.tickBankCard(true));
        QVERIFY(!bill.toRequest(parts));
        QVERIFY(bill.takeMessages().isEmpty());
    }
};

QTEST_MAIN(BillTest)
#include "tst_bill.moc"
