#include "hotel/charge_posting.h"
#include "hotel_builder.h"
#include "platform/operation.h"
#include "refused_updates.h"
#include "test_database.h"
#include "test_environment.h"

#include "other_pc.h"

#include <QTest>

// One charge posted: the guest refused or the detail row and the open ledger row written together.
using namespace charge_posting;

Q_DECLARE_METATYPE(charge_posting::Kind)
Q_DECLARE_METATYPE(charge_posting::Presence)

namespace {

const QDateTime kNow = at(QStringLiteral("2026-05-10 14:30:00"));
const QDateTime kAt = at(QStringLiteral("2026-05-10 14:29:58"));  // the posting time the caller took
const QString kClerk = QStringLiteral("收银01");
const QString kRoom = QStringLiteral("101");
const QString kOtherRoom = QStringLiteral("102");

Money yuan(const char *text)
{
    return Money::parseOrZero(QString::fromLatin1(text));
}

// A ledger row as "电话费/餐饮费/杂费 paid yjdhf/yjcyf/yjzf 结账".
QString ledgerText(const Row &row)
{
    return QStringLiteral("%1/%2/%3 paid %4/%5/%6 %7")
        .arg(row.money(QStringLiteral("电话费")).toPlain(), row.money(QStringLiteral("餐饮费")).toPlain(),
             row.money(QStringLiteral("杂费")).toPlain(), row.money(QStringLiteral("yjdhf")).toPlain(),
             row.money(QStringLiteral("yjcyf")).toPlain(), row.money(QStringLiteral("yjzf")).toPlain(),
             row.text(QStringLiteral("结账")));
}

struct Fixture {
    TestDatabase database;
    FakeServerClock clock{kNow};
    CollectingReporter reporter;
    QString guest;         // 赵一, in 101
    QString settledGuest;  // 钱二, 离开 = 1, still listed in 101
    QString leftGuest;     // 孙三, left 102 without settling
    QString paidGuest;     // 李四, left 102 and settled the stay

    Fixture()
    {
        if (!database.isReady())
            return;
        fixtures::Hotel h(t());
        h.type(QStringLiteral("标准间"))
            .floor(QStringLiteral("一楼"))
            .room(kRoom)
            .room(kOtherRoom)
            .guest(QStringLiteral("赵一"), {.left = 0})
            .stay(QStringLiteral("赵一"), kRoom, {.occupy = true})
            .guest(QStringLiteral("钱二"), {.left = 1})
            .stay(QStringLiteral("钱二"), kRoom)
            .guest(QStringLiteral("孙三"), {.left = 0})
            .pastStay(QStringLiteral("孙三"), kOtherRoom, {.settled = 0})
            .guest(QStringLiteral("李四"), {.left = 0})
            .pastStay(QStringLiteral("李四"), kOtherRoom, {.settled = 1});
        guest = h.guestNumber(QStringLiteral("赵一"));
        settledGuest = h.guestNumber(QStringLiteral("钱二"));
        leftGuest = h.guestNumber(QStringLiteral("孙三"));
        paidGuest = h.guestNumber(QStringLiteral("李四"));
    }

    Transaction &t() { return database.sqlca(); }

    Charge charge(Kind kind, Money amount, const QString &who = {}, const QString &room = kRoom) const
    {
        Charge c;
        c.kind = kind;
        c.guest = who.isEmpty() ? guest : who;
        c.room = room;
        c.amount = amount;
        c.at = kAt;
        c.operatorCode = kClerk;
        if (kind == Kind::Sundry) {
            c.guestName = QStringLiteral("赵一");
            c.item = QStringLiteral("洗衣费");
        }
        return c;
    }

    // Posts in an operation of its own and commits it when the posting succeeded.
    bool post(const Charge &charge, const Target &target, Presence presence = Presence::InHouse)
    {
        Operation op(t(), QStringLiteral("错误"), &reporter);
        return charge_posting::post(op, charge, target, presence) && op.commit();
    }
    // The window's way: the look-up when the guest is chosen, then the posting by its key.
    bool postAsWindow(const Charge &charge)
    {
        const auto found = findOpenRow(t(), charge.kind, charge.guest, charge.room);
        if (!found)
            return false;
        return post(charge, Target::byKey(found->key));
    }
    QString lastFailure() const { return reporter.texts().isEmpty() ? QString() : reporter.texts().last(); }

    // An open or settled ledger row written directly; its key.
    QString addLedgerRow(const QString &who, const QString &room, int settled, const QStringList &sums = {"5", "6", "7"},
                         const QStringList &paid = {"1", "2", "3"})
    {
        const bool written = t().execute(
            QStringLiteral("INSERT INTO 附加费用表 (房间名称, 客人编号, 电话费, 餐饮费, 杂费, yjdhf, yjcyf, yjzf, 结账) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {room, who, sums.at(0), sums.at(1), sums.at(2), paid.at(0), paid.at(1), paid.at(2), settled});
        if (!written || !t().commit())
            return {};
        return database.scalar(QStringLiteral("SELECT MAX(附加编号) FROM 附加费用表")).toString();
    }

    // What another PC sees.
    QStringList ledger(const QString &who = {}) const
    {
        Transaction reader(QStringLiteral("reader"));
        if (!reader.connect(database.connectionSpec()))
            return {QStringLiteral("<no connection>")};
        QStringList rows;
        for (const Row &row : reader.select(QStringLiteral("SELECT * FROM 附加费用表 WHERE 客人编号 = ? ORDER BY 附加编号"),
                                            {who.isEmpty() ? guest : who}))
            rows << row.text(QStringLiteral("房间名称")) + QLatin1Char(' ') + ledgerText(row);
        return rows;
    }
    int count(const QString &from) const
    {
        return database.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(from)).toInt();
    }
    int detailRows() const
    {
        return count(QStringLiteral("u_dhfqd")) + count(QStringLiteral("u_cyfqd")) + count(QStringLiteral("杂费详单表"));
    }
    Money money(const QString &sql, const QVariantList &binds = {}) const
    {
        return Money::fromVariant(database.scalar(sql, binds));
    }
};

// The ledger text of an open row in 101 holding the sums 5/6/7 paid 1/2/3 with `amount` added
// to the column of `kind`.
QString openRowPlus(Kind kind, const char *amount)
{
    QList<Money> sums{yuan("5"), yuan("6"), yuan("7")};
    sums[int(kind)] += yuan(amount);
    return QStringLiteral("101 %1/%2/%3 paid 1.00/2.00/3.00 0").arg(sums[0].toPlain(), sums[1].toPlain(), sums[2].toPlain());
}

// A new open row in 101 holding `amount` in the column of `kind`.
QString newRowWith(Kind kind, const char *amount)
{
    QList<Money> sums{Money(), Money(), Money()};
    sums[int(kind)] = yuan(amount);
    return QStringLiteral("101 %1/%2/%3 paid 0.00/0.00/0.00 0").arg(sums[0].toPlain(), sums[1].toPlain(), sums[2].toPlain());
}

// How the row the window looked up changed before the click.
enum class Meanwhile { Nothing, Settled, Moved, HandedToAnotherGuest, KeyOfNoRow };

} // namespace

Q_DECLARE_METATYPE(Meanwhile)

class ChargePostingTest : public QObject {
    Q_OBJECT
private slots:
    void namesOfEachKind_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("table");
        QTest::newRow("telephone") << Kind::Telephone << "电话费" << "u_dhfqd";
        QTest::newRow("dining") << Kind::Dining << "餐饮费" << "u_cyfqd";
        QTest::newRow("sundry") << Kind::Sundry << "杂费" << "杂费详单表";
    }
    void namesOfEachKind()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, column);
        QFETCH(QString, table);
        QCOMPARE(ledgerColumn(kind), column);
        QCOMPARE(detailTable(kind), table);
    }

    // The posting rule for each kind, through the window's look-up: with an open row the amount
    // is added to its column; without one a new open row holds it (other charges, 结账 and the
    // paid parts 0); a row settled or moved since the look-up fails the posting with the heading
    // and an empty line, and leaves neither a detail row nor a ledger change.
    void postingRule_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<bool>("openRow");
        QTest::addColumn<Meanwhile>("meanwhile");
        QTest::addColumn<bool>("posted");
        QTest::addColumn<QStringList>("ledger");
        for (Kind kind : {Kind::Telephone, Kind::Dining, Kind::Sundry}) {
            const QString name = ledgerColumn(kind);
            QTest::addRow("%s: open row", qPrintable(name))
                << kind << true << Meanwhile::Nothing << true << QStringList{openRowPlus(kind, "20.35")};
            QTest::addRow("%s: no open row", qPrintable(name))
                << kind << false << Meanwhile::Nothing << true << QStringList{newRowWith(kind, "20.35")};
            QTest::addRow("%s: settled meanwhile", qPrintable(name))
                << kind << true << Meanwhile::Settled << false
                << QStringList{QStringLiteral("101 5.00/6.00/7.00 paid 1.00/2.00/3.00 1")};
            QTest::addRow("%s: moved to another room meanwhile", qPrintable(name))
                << kind << true << Meanwhile::Moved << false
                << QStringList{QStringLiteral("102 5.00/6.00/7.00 paid 1.00/2.00/3.00 0")};
            QTest::addRow("%s: handed to another guest meanwhile", qPrintable(name))
                << kind << true << Meanwhile::HandedToAnotherGuest << false << QStringList{};
            QTest::addRow("%s: key of no row", qPrintable(name))
                << kind << true << Meanwhile::KeyOfNoRow << false << QStringList{openRowPlus(kind, "0")};
        }
    }
    void postingRule()
    {
        QFETCH(Kind, kind);
        QFETCH(bool, openRow);
        QFETCH(Meanwhile, meanwhile);
        QFETCH(bool, posted);
        QFETCH(QStringList, ledger);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        if (openRow)
            QVERIFY(!f.addLedgerRow(f.guest, kRoom, 0).isEmpty());
        const Charge charge = f.charge(kind, yuan("20.35"));
        const auto found = findOpenRow(f.t(), kind, f.guest, kRoom);
        QVERIFY2(found, qPrintable(f.t().sqlerrtext));
        QCOMPARE(found->key.isEmpty(), !openRow);
        QString key = found->key;
        switch (meanwhile) {
        case Meanwhile::Nothing: break;
        case Meanwhile::Settled:
            QVERIFY(f.t().execute(QStringLiteral("UPDATE 附加费用表 SET 结账 = 1 WHERE 附加编号 = ?"), {key.toLongLong()}));
            QVERIFY(f.t().commit());
            break;
        case Meanwhile::Moved:
            QVERIFY(f.t().execute(QStringLiteral("UPDATE 附加费用表 SET 房间名称 = ? WHERE 附加编号 = ?"), {kOtherRoom, key.toLongLong()}));
            QVERIFY(f.t().commit());
            break;
        case Meanwhile::HandedToAnotherGuest:
            QVERIFY(f.t().execute(QStringLiteral("UPDATE 附加费用表 SET 客人编号 = ? WHERE 附加编号 = ?"), {f.leftGuest, key.toLongLong()}));
            QVERIFY(f.t().commit());
            break;
        case Meanwhile::KeyOfNoRow: key = QString::number(key.toLongLong() + 1000); break;
        }

        QCOMPARE(f.post(charge, Target::byKey(key)), posted);
        QCOMPARE(f.ledger(), ledger);
        if (!posted) {
            QCOMPARE(f.reporter.texts(), QStringList{kPostingFailText + QLatin1Char('\n')});
            QCOMPARE(f.detailRows(), 0);
            return;
        }
        QVERIFY(f.reporter.isEmpty());
        QCOMPARE(f.detailRows(), 1);
        const QString table = detailTable(kind);
        Transaction &t = f.t();
        const auto detail = t.selectOne(QStringLiteral("SELECT * FROM %1").arg(table));
        t.rollback();
        QVERIFY(detail);
        QCOMPARE(detail->text(QStringLiteral("krbh")), f.guest);
        QCOMPARE(detail->text(QStringLiteral("fjh")), kRoom);
        QCOMPARE(detail->money(QStringLiteral("je")), yuan("20.35"));
        QCOMPARE(detail->dateTime(QStringLiteral("rq")), kAt);
        if (kind == Kind::Sundry) {
            QCOMPARE(detail->text(QStringLiteral("syy")), kClerk);
            QCOMPARE(detail->text(QStringLiteral("krxm")), QStringLiteral("赵一"));
            QCOMPARE(detail->text(QStringLiteral("xmmc")), QStringLiteral("洗衣费"));
            QVERIFY(detail->isNull(QStringLiteral("dj")));
        } else {
            QCOMPARE(detail->text(QStringLiteral("czy")), kClerk);
        }
        // A new row is open: no settlement time or operator yet.
        QCOMPARE(f.count(QStringLiteral("附加费用表 WHERE 结账日期 IS NULL AND 操作员 IS NULL")), 1);
    }

    // Telephone and dining corrections keep the sum above zero in the statement itself: two
    // windows that both showed 5.00 cannot both take 3.00 off.
    void correctionsKeepTheSumAboveZero_data()
    {
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<QString>("posted");  // one flag per amount
        QTest::addColumn<QString>("sum");
        QTest::newRow("one correction") << QStringList{"-3"} << "1" << "2.00";
        QTest::newRow("two from the same view") << QStringList{"-3", "-3"} << "10" << "2.00";
        QTest::newRow("to exactly zero") << QStringList{"-5"} << "0" << "5.00";
        QTest::newRow("a charge after a refusal") << QStringList{"-6", "1.5"} << "01" << "6.50";
    }
    void correctionsKeepTheSumAboveZero()
    {
        QFETCH(QStringList, amounts);
        QFETCH(QString, posted);
        QFETCH(QString, sum);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        const QString key = f.addLedgerRow(f.guest, kRoom, 0);
        QVERIFY(!key.isEmpty());
        QString outcomes;
        for (const QString &amount : amounts) {
            Charge c = f.charge(Kind::Telephone, Money::parseOrZero(amount));
            c.sumMustStayPositive = true;
            outcomes += f.post(c, Target::byKey(key)) ? QLatin1Char('1') : QLatin1Char('0');
        }
        QCOMPARE(outcomes, posted);
        QCOMPARE(f.money(QStringLiteral("SELECT 电话费 FROM 附加费用表")), Money::parseOrZero(sum));
        QCOMPARE(f.count(QStringLiteral("u_dhfqd")), int(posted.count(QLatin1Char('1'))));
        if (posted.contains(QLatin1Char('0')))
            QCOMPARE(f.reporter.texts().first(), kPostingFailText + QLatin1Char('\n') + kSumNotPositiveText);
    }

    // Charge entry's and the business centre's way: the open row of the guest and room, else a
    // new one; settled rows and other rooms are left alone.
    void byGuestAndRoomAddsToTheOpenRowOrOpensOne_data()
    {
        QTest::addColumn<bool>("settledRow");
        QTest::addColumn<bool>("openRow");
        QTest::addColumn<bool>("otherRoomRow");
        QTest::addColumn<QStringList>("ledger");
        const QString settled = QStringLiteral("101 5.00/6.00/7.00 paid 1.00/2.00/3.00 1");
        const QString otherRoom = QStringLiteral("102 5.00/6.00/7.00 paid 1.00/2.00/3.00 0");
        QTest::newRow("none") << false << false << false << QStringList{newRowWith(Kind::Sundry, "8.80")};
        QTest::newRow("settled only") << true << false << false << QStringList{settled, newRowWith(Kind::Sundry, "8.80")};
        QTest::newRow("open beside settled") << true << true << false << QStringList{settled, openRowPlus(Kind::Sundry, "8.80")};
        QTest::newRow("open in another room only")
            << false << false << true << QStringList{otherRoom, newRowWith(Kind::Sundry, "8.80")};
    }
    void byGuestAndRoomAddsToTheOpenRowOrOpensOne()
    {
        QFETCH(bool, settledRow);
        QFETCH(bool, openRow);
        QFETCH(bool, otherRoomRow);
        QFETCH(QStringList, ledger);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        if (settledRow)
            QVERIFY(!f.addLedgerRow(f.guest, kRoom, 1).isEmpty());
        if (otherRoomRow)
            QVERIFY(!f.addLedgerRow(f.guest, kOtherRoom, 0).isEmpty());
        if (openRow)
            QVERIFY(!f.addLedgerRow(f.guest, kRoom, 0).isEmpty());
        Charge charge = f.charge(Kind::Sundry, yuan("8.80"));
        charge.unitPrice = yuan("4.40");
        QVERIFY2(f.post(charge, Target::byGuestAndRoom()), qPrintable(f.lastFailure()));
        QCOMPARE(f.ledger(), ledger);
        QCOMPARE(f.money(QStringLiteral("SELECT dj FROM 杂费详单表")), yuan("4.40"));
    }

    // A bill's lines posted at once leave what posting them one by one leaves: a detail row per
    // line in their order, the open row holding the lines' total (or a new one opened with it);
    // a guest refused writes nothing. Lines of two guests go each to the guest's own row.
    void postBillLeavesWhatEachLineWould_data()
    {
        QTest::addColumn<QStringList>("lines");  // "guest|room|amount", the guest by name
        QTest::addColumn<bool>("openRow");       // 赵一's open row in 101 before
        QTest::addColumn<QString>("reason");     // empty: posted
        QTest::addColumn<QStringList>("ledger");  // 赵一's rows after
        QTest::addColumn<QStringList>("otherLedger");  // 孙三's rows after
        const QStringList mixed{"赵一|101|20.00", "赵一|101|-5.35", "赵一|101|0.10", "赵一|101|0.00"};
        QTest::newRow("to the open row") << mixed << true << "" << QStringList{openRowPlus(Kind::Sundry, "14.75")} << QStringList{};
        QTest::newRow("opens the row") << mixed << false << "" << QStringList{newRowWith(Kind::Sundry, "14.75")} << QStringList{};
        QTest::newRow("to zero on a new row") << QStringList{"赵一|101|5", "赵一|101|-5"} << false << ""
                                              << QStringList{newRowWith(Kind::Sundry, "0")} << QStringList{};
        QTest::newRow("settled guest") << QStringList{"钱二|101|5", "钱二|101|6"} << false << kGuestSettledText << QStringList{}
                                       << QStringList{};
        QTest::newRow("not in the room") << QStringList{"赵一|102|5", "赵一|102|6"} << true << kNotInRoomText
                                         << QStringList{openRowPlus(Kind::Sundry, "0")} << QStringList{};
        // More lines than one insert writes: the rows still land in the lines' order.
        QTest::newRow("a long bill") << QStringList(120, QStringLiteral("赵一|101|0.01")) << true << ""
                                     << QStringList{openRowPlus(Kind::Sundry, "1.20")} << QStringList{};
        QTest::newRow("two guests") << QStringList{"赵一|101|10", "孙三|102|3", "赵一|101|1"} << false << ""
                                    << QStringList{newRowWith(Kind::Sundry, "11")}
                                    << QStringList{QStringLiteral("102 0.00/0.00/3.00 paid 0.00/0.00/0.00 0")};
    }
    void postBillLeavesWhatEachLineWould()
    {
        QFETCH(QStringList, lines);
        QFETCH(bool, openRow);
        QFETCH(QString, reason);
        QFETCH(QStringList, ledger);
        QFETCH(QStringList, otherLedger);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        if (openRow)
            QVERIFY(!f.addLedgerRow(f.guest, kRoom, 0).isEmpty());
        const QMap<QString, QString> numbers{{"赵一", f.guest}, {"钱二", f.settledGuest}, {"孙三", f.leftGuest}};
        QList<Charge> charges;
        QStringList details;
        for (const QString &line : lines) {
            const QStringList fields = line.split(QLatin1Char('|'));
            Charge charge = f.charge(Kind::Sundry, yuan(fields[2].toLatin1().constData()), numbers.value(fields[0]), fields[1]);
            charge.item = QStringLiteral("项目%1").arg(charges.size());
            charges << charge;
            details << QStringLiteral("%1|%2|%3|%4").arg(charge.guest, charge.room, charge.item, charge.amount.toPlain());
        }

        Operation op(f.t(), QStringLiteral("错误"), &f.reporter);
        const bool posted = postBill(op, charges, Presence::InHouseOrLeftUnsettled) && op.commit();

        QCOMPARE(posted, reason.isEmpty());
        QCOMPARE(f.ledger(), ledger);
        QCOMPARE(f.ledger(f.leftGuest), otherLedger);
        if (!posted) {
            QCOMPARE(f.lastFailure(), kPostingFailText + QLatin1Char('\n') + reason);
            QCOMPARE(f.detailRows(), 0);
            return;
        }
        QStringList written;
        Transaction &t = f.t();
        for (const Row &row : t.select(QStringLiteral("SELECT * FROM 杂费详单表 ORDER BY u_id"))) {
            QCOMPARE(row.dateTime(QStringLiteral("rq")), kAt);
            written << QStringLiteral("%1|%2|%3|%4").arg(row.text(QStringLiteral("krbh")), row.text(QStringLiteral("fjh")),
                                                          row.text(QStringLiteral("xmmc")), row.money(QStringLiteral("je")).toPlain());
        }
        t.rollback();
        QCOMPARE(written, details);
    }

    // Refused guests: nothing is written and the reason follows the heading.
    void refusesAGuestWhoMayNotPost_data()
    {
        QTest::addColumn<QString>("who");  // a guest of the fixture by name, or a number
        QTest::addColumn<QString>("room");
        QTest::addColumn<Presence>("presence");
        QTest::addColumn<QString>("reason");  // empty: posted
        QTest::newRow("in house") << "赵一" << "101" << Presence::InHouse << "";
        QTest::newRow("settled account") << "钱二" << "101" << Presence::InHouse << kGuestSettledText;
        QTest::newRow("settled account, left list") << "钱二" << "101" << Presence::InHouseOrLeftUnsettled << kGuestSettledText;
        QTest::newRow("another room") << "赵一" << "102" << Presence::InHouse << kNotInRoomText;
        QTest::newRow("unknown guest") << "26-05-10999" << "101" << Presence::InHouse << kGuestMissingText;
        QTest::newRow("left unsettled, in-house list") << "孙三" << "102" << Presence::InHouse << kNotInRoomText;
        QTest::newRow("left unsettled, left list") << "孙三" << "102" << Presence::InHouseOrLeftUnsettled << "";
        QTest::newRow("left unsettled, other room") << "孙三" << "101" << Presence::InHouseOrLeftUnsettled << kNotInRoomText;
        QTest::newRow("left and settled stay") << "李四" << "102" << Presence::InHouseOrLeftUnsettled << kNotInRoomText;
        QTest::newRow("in house, left list") << "赵一" << "101" << Presence::InHouseOrLeftUnsettled << "";
    }
    void refusesAGuestWhoMayNotPost()
    {
        QFETCH(QString, who);
        QFETCH(QString, room);
        QFETCH(Presence, presence);
        QFETCH(QString, reason);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        const QMap<QString, QString> numbers{{"赵一", f.guest}, {"钱二", f.settledGuest}, {"孙三", f.leftGuest}, {"李四", f.paidGuest}};
        const QString number = numbers.value(who, who);
        for (Kind kind : {Kind::Telephone, Kind::Dining, Kind::Sundry}) {
            const bool posted = f.post(f.charge(kind, yuan("10"), number, room), Target::byGuestAndRoom(), presence);
            QCOMPARE(posted, reason.isEmpty());
            if (!posted)
                QCOMPARE(f.lastFailure(), kPostingFailText + QLatin1Char('\n') + reason);
        }
        QCOMPARE(f.detailRows(), reason.isEmpty() ? 3 : 0);
        QCOMPARE(f.count(QStringLiteral("附加费用表")), reason.isEmpty() ? 1 : 0);
    }

    // A statement that fails at any point takes the whole posting back: no detail row stays
    // without its ledger change, nor the other way round.
    void aFailingStatementLeavesNothing_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("event");
        QTest::addColumn<bool>("openRow");
        for (Kind kind : {Kind::Telephone, Kind::Dining, Kind::Sundry}) {
            const QString name = ledgerColumn(kind);
            QTest::addRow("%s: detail insert", qPrintable(name)) << kind << detailTable(kind) << "INSERT" << true;
            QTest::addRow("%s: ledger update", qPrintable(name)) << kind << "附加费用表" << "UPDATE" << true;
            QTest::addRow("%s: ledger insert", qPrintable(name)) << kind << "附加费用表" << "INSERT" << false;
        }
    }
    void aFailingStatementLeavesNothing()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, table);
        QFETCH(QString, event);
        QFETCH(bool, openRow);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        if (openRow)
            QVERIFY(!f.addLedgerRow(f.guest, kRoom, 0).isEmpty());
        const QStringList before = f.ledger();
        const auto looked = findOpenRow(f.t(), kind, f.guest, kRoom);
        QVERIFY(looked);
        QVERIFY(fixtures::refuseStatements(f.t(), table, event));
        for (const Target &target : {Target::byKey(looked->key), Target::byGuestAndRoom()}) {
            QVERIFY(!f.post(f.charge(kind, yuan("20")), target));
            QVERIFY2(f.lastFailure().startsWith(kPostingFailText + QLatin1Char('\n')), qPrintable(f.lastFailure()));
            QVERIFY2(f.lastFailure().contains(QStringLiteral("refused")), qPrintable(f.lastFailure()));
            QCOMPARE(f.detailRows(), 0);
            QCOMPARE(f.ledger(), before);
            QVERIFY(!f.t().inTransaction());
        }
    }

    // The detail rows add up to the ledger's sum after postings of every sign, cents included;
    // the guest keeps one open row.
    void detailRowsAddUpToTheLedger_data()
    {
        QTest::addColumn<Kind>("kind");
        for (Kind kind : {Kind::Telephone, Kind::Dining, Kind::Sundry})
            QTest::newRow(qPrintable(ledgerColumn(kind))) << kind;
    }
    void detailRowsAddUpToTheLedger()
    {
        QFETCH(Kind, kind);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        Money total;
        for (const char *amount : {"20.00", "0.10", "0.20", "-5.35", "12.05", "0.00", "1234567.89"}) {
            QVERIFY2(f.postAsWindow(f.charge(kind, yuan(amount))), qPrintable(f.lastFailure()));
            total += yuan(amount);
            const Money details = f.money(QStringLiteral("SELECT SUM(je) FROM %1 WHERE krbh = ? AND fjh = ?").arg(detailTable(kind)),
                                          {f.guest, kRoom});
            QCOMPARE(details, total);
            const auto found = findOpenRow(f.t(), kind, f.guest, kRoom);
            QVERIFY(found);
            QCOMPARE(found->sum, total);
        }
        QCOMPARE(f.count(QStringLiteral("附加费用表")), 1);
        // The sum is exact in the database too, not only once read back and rounded.
        QCOMPARE(f.count(QStringLiteral("附加费用表 WHERE %1 = 1234594.89").arg(ledgerColumn(kind))), 1);
    }

    // Columns wide enough: a guest number of 11 characters and an item name of 42 GBK bytes
    // (21 Chinese characters) land whole in every table.
    void longValuesLandWhole()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QCOMPARE(f.guest.size(), 11);
        const QString item = QStringLiteral("商务中心国际长途传真及彩色复印打印服务费用");
        QCOMPARE(item.size(), 21);
        for (Kind kind : {Kind::Telephone, Kind::Dining, Kind::Sundry}) {
            Charge charge = f.charge(kind, yuan("1"));
            charge.item = item;
            QVERIFY2(f.post(charge, Target::byGuestAndRoom()), qPrintable(f.lastFailure()));
            QCOMPARE(f.database.scalar(QStringLiteral("SELECT krbh FROM %1").arg(detailTable(kind))).toString(), f.guest);
        }
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT xmmc FROM 杂费详单表")).toString(), item);
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT 客人编号 FROM 附加费用表")).toString(), f.guest);
    }

    // The look-up: no open row gives an empty key and 0; one gives its key (a plain integer)
    // and the kind's sum; settled rows and other rooms do not count.
    void findOpenRowReadsTheGuestsOpenRow_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<bool>("openRow");
        QTest::addColumn<Money>("sum");
        QTest::newRow("none") << Kind::Telephone << false << Money();
        QTest::newRow("telephone") << Kind::Telephone << true << yuan("5.25");
        QTest::newRow("dining") << Kind::Dining << true << yuan("6.50");
        QTest::newRow("sundry") << Kind::Sundry << true << yuan("-7.75");
    }
    void findOpenRowReadsTheGuestsOpenRow()
    {
        QFETCH(Kind, kind);
        QFETCH(bool, openRow);
        QFETCH(Money, sum);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(!f.addLedgerRow(f.guest, kRoom, 1, {"100", "100", "100"}).isEmpty());
        QVERIFY(!f.addLedgerRow(f.guest, kOtherRoom, 0, {"200", "200", "200"}).isEmpty());
        QVERIFY(!f.addLedgerRow(f.leftGuest, kRoom, 0, {"300", "300", "300"}).isEmpty());
        const QString key = openRow ? f.addLedgerRow(f.guest, kRoom, 0, {"5.25", "6.50", "-7.75"}) : QString();
        const auto found = findOpenRow(f.t(), kind, f.guest, kRoom);
        QVERIFY2(found, qPrintable(f.t().sqlerrtext));
        QCOMPARE(found->key, key);
        if (openRow)
            QCOMPARE(found->key, QString::number(key.toLongLong()));
        QCOMPARE(found->sum, sum);
    }

    // Two open rows (only where the unique index is missing) and a failed read give no row and say why.
    void findOpenRowFailsWithAReason()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        Transaction &t = f.t();
        QVERIFY(t.execute(QStringLiteral("DROP INDEX ux_附加费用表_open")));
        QVERIFY(t.commit());
        QVERIFY(!f.addLedgerRow(f.guest, kRoom, 0).isEmpty());
        QVERIFY(!f.addLedgerRow(f.guest, kRoom, 0).isEmpty());
        QCOMPARE(findOpenRow(t, Kind::Telephone, f.guest, kRoom), std::nullopt);
        QCOMPARE(t.sqlcode, -1);
        QCOMPARE(t.sqlerrtext, kSeveralOpenRowsText);

        QVERIFY(t.execute(QStringLiteral("ALTER TABLE 附加费用表 RENAME TO 附加费用表_gone")));
        QVERIFY(t.commit());
        QCOMPARE(findOpenRow(t, Kind::Telephone, f.guest, kOtherRoom), std::nullopt);
        QCOMPARE(t.sqlcode, -1);
        QVERIFY(!t.sqlerrtext.isEmpty());
    }

    // Two PCs make the first posting for one guest and room: both looked up no open row; the
    // other PC opens the row and commits first; this PC's insert clashes with it and adds to
    // that row instead. One open row holds both amounts.
    void firstPostingsOfTwoPcsShareOneOpenRow_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<Kind>("otherKind");
        QTest::newRow("both telephone") << Kind::Telephone << Kind::Telephone;
        QTest::newRow("dining after sundry") << Kind::Dining << Kind::Sundry;
    }
    void firstPostingsOfTwoPcsShareOneOpenRow()
    {
        QFETCH(Kind, kind);
        QFETCH(Kind, otherKind);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        const auto looked = findOpenRow(f.t(), kind, f.guest, kRoom);
        QVERIFY(looked && looked->key.isEmpty());
        {
            Transaction otherPc(QStringLiteral("other_pc"));
            QVERIFY(otherPc.connect(f.database.connectionSpec()));
            CollectingReporter otherReporter;
            Operation other(otherPc, QStringLiteral("错误"), &otherReporter);
            QVERIFY(post(other, f.charge(otherKind, yuan("30.30")), Target::byKey(QString()), Presence::InHouse));
            QVERIFY(other.commit());
        }
        QVERIFY2(f.post(f.charge(kind, yuan("12.12")), Target::byKey(looked->key)), qPrintable(f.lastFailure()));
        QList<Money> sums{Money(), Money(), Money()};
        sums[int(otherKind)] += yuan("30.30");
        sums[int(kind)] += yuan("12.12");
        QCOMPARE(f.ledger(), QStringList{QStringLiteral("101 %1/%2/%3 paid 0.00/0.00/0.00 0")
                                             .arg(sums[0].toPlain(), sums[1].toPlain(), sums[2].toPlain())});
        QCOMPARE(f.detailRows(), 2);
    }

    // The same on the server while the other PC still holds its new row: this PC's insert waits
    // for the other's commit, then adds to the row it committed.
    void firstPostingWaitsForTheOtherPcsOpenRow()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        if (TestDatabase::backend() != QLatin1String("postgres"))
            QSKIP("the embedded database lets one PC write at a time");
        const auto looked = findOpenRow(f.t(), Kind::Telephone, f.guest, kRoom);
        QVERIFY(looked && looked->key.isEmpty());
        OtherPc other(f.database.connectionSpec(), [&](Operation &op) {
            return post(op, f.charge(Kind::Telephone, yuan("30.30")), Target::byKey(QString()), Presence::InHouse);
        });
        QVERIFY2(other.hold(), qPrintable(other.failure()));
        const bool posted = f.postAsWindow(f.charge(Kind::Telephone, yuan("12.12")));
        QVERIFY2(other.finish(), "the posting did not wait for the other PC's open row");
        QVERIFY2(posted, qPrintable(f.lastFailure()));
        QCOMPARE(f.ledger(), QStringList{newRowWith(Kind::Telephone, "42.42")});
        QCOMPARE(f.detailRows(), 2);
    }

    // Two PCs adding to one open row at once both count: the sum is added in the statement.
    void postingsOfTwoPcsToOneOpenRowBothCount()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        if (TestDatabase::backend() != QLatin1String("postgres"))
            QSKIP("the embedded database lets one PC write at a time");
        QVERIFY(!f.addLedgerRow(f.guest, kRoom, 0).isEmpty());
        const auto looked = findOpenRow(f.t(), Kind::Dining, f.guest, kRoom);
        QVERIFY(looked && !looked->key.isEmpty());
        OtherPc other(f.database.connectionSpec(), [&](Operation &op) {
            return post(op, f.charge(Kind::Dining, yuan("30")), Target::byKey(looked->key), Presence::InHouse);
        });
        QVERIFY2(other.hold(), qPrintable(other.failure()));
        const bool posted = f.post(f.charge(Kind::Dining, yuan("12")), Target::byKey(looked->key));
        QVERIFY2(other.finish(), "the posting did not wait for the other PC's posting");
        QVERIFY2(posted, qPrintable(f.lastFailure()));
        QCOMPARE(f.ledger(), QStringList{openRowPlus(Kind::Dining, "42")});
    }

    // A settlement on another PC and a posting do not pass each other: the posting that comes
    // second sees the guest settled.
    void aPostingWaitingForASettlementSeesTheGuestSettled()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        if (TestDatabase::backend() != QLatin1String("postgres"))
            QSKIP("the embedded database lets one PC write at a time");
        QVERIFY(!f.addLedgerRow(f.guest, kRoom, 0).isEmpty());
        const auto looked = findOpenRow(f.t(), Kind::Telephone, f.guest, kRoom);
        QVERIFY(looked);
        OtherPc settlement(f.database.connectionSpec(), [&](Operation &op) {
            return op.execute(QStringLiteral("UPDATE 客人信息表 SET 离开 = 1 WHERE 客人编号 = ?"), {f.guest}, QStringLiteral("fail"))
                && op.execute(QStringLiteral("UPDATE 附加费用表 SET 结账 = 1 WHERE 客人编号 = ?"), {f.guest}, QStringLiteral("fail"));
        });
        QVERIFY2(settlement.hold(), qPrintable(settlement.failure()));
        const bool posted = f.post(f.charge(Kind::Telephone, yuan("5")), Target::byGuestAndRoom());
        QVERIFY2(settlement.finish(), "the posting did not wait for the settlement");
        QVERIFY(!posted);
        QCOMPARE(f.lastFailure(), kPostingFailText + QLatin1Char('\n') + kGuestSettledText);
        QCOMPARE(f.ledger(), QStringList{QStringLiteral("101 5.00/6.00/7.00 paid 1.00/2.00/3.00 1")});
        QCOMPARE(f.detailRows(), 0);
    }

    // A posting in an operation that has already failed writes nothing.
    void aFailedOperationPostsNothing()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        Operation op(f.t(), QStringLiteral("错误"), &f.reporter);
        op.fail(QStringLiteral("earlier step"));
        QVERIFY(!post(op, f.charge(Kind::Telephone, yuan("5")), Target::byGuestAndRoom(), Presence::InHouse));
        QCOMPARE(f.reporter.texts(), QStringList{"earlier step"});
        QCOMPARE(f.detailRows(), 0);
    }
};

QTEST_GUILESS_MAIN(ChargePostingTest)
#include "tst_charge_posting.moc"
