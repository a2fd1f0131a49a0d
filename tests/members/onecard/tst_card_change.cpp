#include "member_desk.h"

#include "fault_sweep.h"
#include "members/onecard/card_change_data.h"
#include "other_pc.h"
#include "platform/dialect.h"
#include "platform/text.h"

// "修改会员": one one-card account changed over the row it was loaded from. The stored value, the
// uses left and the spend are never written; the points and the payments move by what the
// operator changed of them, so that what a settlement adds meanwhile stays; the linked VIP
// profiles take the card's points as they then stand; the password is never loaded and is kept
// when both of its fields are left empty.
using namespace card_change;

namespace {

const QString kCard = QStringLiteral("A001");
const QString kOtherCard = QStringLiteral("A002");
const QString kStoredValue = QStringLiteral("储值卡");
const QString kCount = QStringLiteral("计次卡");
const QString kOldPassword = QStringLiteral("8888");
const QString kError = QStringLiteral("错误");

// A card of `kind` with 800 points, a spend of 120.50 and 3 payments, holding 500.00 (a
// stored-value card) or 7 uses (a count card), its password set; 张三 and 李四 linked to it,
// 王五 to another card.
void seed(member_desk::Desk &desk, const QString &kind)
{
    fixtures::Members members = desk.members();
    members.card(kCard, {.points = 800, .spent = Money::fromCents(12050), .uses = 3, .holder = QStringLiteral("张三"), .kind = kind})
        .vip(QStringLiteral("V1"), QStringLiteral("张三"), {.card = kCard})
        .vip(QStringLiteral("V2"), QStringLiteral("李四"), {.card = kCard, .points = 50})
        .vip(QStringLiteral("V3"), QStringLiteral("王五"), {.card = kOtherCard, .points = 70});
    QVERIFY2(members.ok(), qPrintable(members.error()));
    Transaction &t = desk.sqlhy();
    QVERIFY(t.execute(QStringLiteral("UPDATE xy_hygl SET hyxb = '男', csrq = ?, lxdh = '13800000000', hydj = '金卡', bz = '老客', "
                                     "sbbm = 'X01', password = ?, czje = ?, cs = ? WHERE hybh = ?"),
                      {QDateTime(QDate(1980, 5, 6), QTime(0, 0)), text::passwordDigest(kOldPassword),
                       (kind == kStoredValue ? Money::fromYuan(500) : Money()).toSql(), kind == kCount ? 7 : 0, kCard})
            && t.commit());
}

bool commitOnMembers(member_desk::Desk &desk, const QString &sql, const QVariantList &binds)
{
    Transaction &t = desk.sqlhy();
    return t.execute(sql, binds) && t.commit();
}

// What the form holds when the operator has changed every field but the points, the payments
// and the password.
Typed typedOver(const Loaded &loaded)
{
    Typed t;
    t.name = QStringLiteral("张三丰");
    t.kind = loaded.kind;
    t.sex = QStringLiteral("女");
    t.state = QStringLiteral("停用");
    t.birth = QDate(1981, 2, 3);
    t.points = loaded.points;
    t.phone = QStringLiteral("13900000000");
    t.level = QStringLiteral("银卡");
    t.remark = QStringLiteral("改过");
    t.goods = QStringLiteral("X02");
    t.payments = loaded.payments;
    return t;
}

QString accountLine(member_desk::Desk &desk, const QString &card)
{
    return desk
        .memberScalar(QStringLiteral("SELECT hyxm || '|' || hyklx || '|' || hyxb || '|' || dqzt || '|' || lxdh || '|' || hydj "
                                     "|| '|' || bz || '|' || sbbm FROM xy_hygl WHERE hybh = ?"),
                      {card})
        .toString();
}

} // namespace

class CardChangeTest : public QObject {
    Q_OBJECT
private slots:
    void savesTheChange_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("chain");
        QTest::addColumn<int>("settled");    // points added by a settlement (with one payment) after loading
        QTest::addColumn<int>("redeemed");   // points taken by a redemption after loading
        QTest::addColumn<int>("points");     // typed
        QTest::addColumn<int>("payments");   // typed
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<int>("pointsAfter");
        QTest::addColumn<int>("paymentsAfter");
        QTest::addColumn<QString>("passwordAfter");
        const QString kept = text::passwordDigest(kOldPassword);
        QTest::newRow("stored-value card, points and payments as typed, password kept")
            << kStoredValue << false << 0 << 0 << 900 << 5 << "" << "" << 900 << 5 << kept;
        QTest::newRow("chain mode: the head office's account")
            << kStoredValue << true << 0 << 0 << 900 << 5 << "" << "" << 900 << 5 << kept;
        QTest::newRow("a settlement's points and payment meanwhile survive")
            << kCount << false << 20 << 0 << 900 << 5 << "" << "" << 920 << 6 << kept;
        QTest::newRow("points untouched while a settlement adds: its points stay")
            << kCount << true << 20 << 0 << 800 << 3 << "" << "" << 820 << 4 << kept;
        QTest::newRow("lowered below what a redemption left: no points")
            << kStoredValue << false << 0 << 700 << 200 << 3 << "" << "" << 0 << 3 << kept;
        QTest::newRow("a new password with blanks, stored as typed")
            << kStoredValue << false << 0 << 0 << 800 << 3 << " 12 34 " << " 12 34 " << 800 << 3
            << text::passwordDigest(QStringLiteral(" 12 34 "));
        QTest::newRow("only the confirmation typed: no password any more")
            << kCount << false << 0 << 0 << 800 << 3 << "" << "9" << 800 << 3 << "";
    }
    void savesTheChange()
    {
        QFETCH(QString, kind);
        QFETCH(bool, chain);
        QFETCH(int, settled);
        QFETCH(int, redeemed);
        QFETCH(int, points);
        QFETCH(int, payments);
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        QFETCH(int, pointsAfter);
        QFETCH(int, paymentsAfter);
        QFETCH(QString, passwordAfter);
        member_desk::Desk desk({.chain = chain});
        REQUIRE_MEMBER_DESK(desk);
        seed(desk, kind);

        const std::optional<Loaded> loaded = load(db::sqlhy(), kCard);
        QVERIFY(loaded);
        QCOMPARE(QStringList({loaded->name, loaded->kind, loaded->sex, loaded->state, loaded->phone, loaded->level,
                              loaded->remark, loaded->goods}),
                 QStringList({QStringLiteral("张三"), kind, QStringLiteral("男"), QStringLiteral("可供"), QStringLiteral("13800000000"),
                              QStringLiteral("金卡"), QStringLiteral("老客"), QStringLiteral("X01")}));
        QCOMPARE(loaded->birth, QDate(1980, 5, 6));
        QCOMPARE(loaded->points, qint64(800));
        QCOMPARE(loaded->payments, qint64(3));
        QCOMPARE(loaded->value, kind == kStoredValue ? Money::fromYuan(500) : Money());
        QCOMPARE(loaded->uses, qint64(kind == kCount ? 7 : 0));
        if (settled != 0)
            QVERIFY(commitOnMembers(desk, QStringLiteral("UPDATE xy_hygl SET dqjf = dqjf + ?, xfcs = xfcs + 1 WHERE hybh = ?"),
                                    {settled, kCard}));
        if (redeemed != 0)
            QVERIFY(commitOnMembers(desk, QStringLiteral("UPDATE xy_hygl SET dqjf = dqjf - ? WHERE hybh = ?"), {redeemed, kCard}));

        Typed typed = typedOver(*loaded);
        typed.points = points;
        typed.payments = payments;
        typed.password = password;
        typed.confirmation = confirmation;
        QVERIFY(save(*loaded, typed));

        QCOMPARE(desk.messages.count(), 0);
        QCOMPARE(accountLine(desk, kCard), QStringLiteral("张三丰|%1|女|停用|13900000000|银卡|改过|X02").arg(kind));
        QCOMPARE(Dialect::toDateTime(desk.memberScalar(QStringLiteral("SELECT csrq FROM xy_hygl WHERE hybh = ?"), {kCard})),
                 QDateTime(QDate(1981, 2, 3), QTime(0, 0)));
        QCOMPARE(desk.memberScalar(QStringLiteral("SELECT dqjf FROM xy_hygl WHERE hybh = ?"), {kCard}).toInt(), pointsAfter);
        QCOMPARE(desk.memberScalar(QStringLiteral("SELECT xfcs FROM xy_hygl WHERE hybh = ?"), {kCard}).toInt(), paymentsAfter);
        QCOMPARE(desk.memberScalar(QStringLiteral("SELECT password FROM xy_hygl WHERE hybh = ?"), {kCard}).toString(),
                 passwordAfter);
        // Money and uses stay as they were.
        QCOMPARE(Money::fromVariant(desk.memberScalar(QStringLiteral("SELECT czje FROM xy_hygl WHERE hybh = ?"), {kCard})),
                 kind == kStoredValue ? Money::fromYuan(500) : Money());
        QCOMPARE(desk.memberScalar(QStringLiteral("SELECT cs FROM xy_hygl WHERE hybh = ?"), {kCard}).toInt(),
                 kind == kCount ? 7 : 0);
        QCOMPARE(Money::fromVariant(desk.memberScalar(QStringLiteral("SELECT xfje FROM xy_hygl WHERE hybh = ?"), {kCard})),
                 Money::fromCents(12050));
        // Every profile linked to the card takes its points; the others keep theirs.
        const QString ljjf = QStringLiteral("SELECT ljjf FROM u_vipkh WHERE vipbh = ?");
        QCOMPARE(desk.memberScalar(ljjf, {QStringLiteral("V1")}).toInt(), pointsAfter);
        QCOMPARE(desk.memberScalar(ljjf, {QStringLiteral("V2")}).toInt(), pointsAfter);
        QCOMPARE(desk.memberScalar(ljjf, {QStringLiteral("V3")}).toInt(), 70);
        if (chain)
            QCOMPARE(desk.database.scalar(QStringLiteral("SELECT COUNT(*) FROM xy_hygl")).toInt(), 0);
    }

    // An account deleted after the form was loaded: refused with a message, and nothing is
    // written, the VIP points neither.
    void refusesAnAccountThatIsGone()
    {
        member_desk::Desk desk;
        REQUIRE_MEMBER_DESK(desk);
        seed(desk, kStoredValue);
        const std::optional<Loaded> loaded = load(db::sqlhy(), kCard);
        QVERIFY(loaded);
        QVERIFY(commitOnMembers(desk, QStringLiteral("DELETE FROM xy_hygl WHERE hybh = ?"), {kCard}));
        const faults::Snapshot before = faults::Snapshot::take(desk.sqlhy());

        Typed typed = typedOver(*loaded);
        typed.points = 900;
        QVERIFY(!save(*loaded, typed));

        QCOMPARE(desk.messages.count(), 1);
        QCOMPARE(desk.messages.last().title, kError);
        QCOMPARE(desk.messages.last().text, goneText(kCard));
        const QString changed = before.difference(faults::Snapshot::take(desk.sqlhy()));
        QVERIFY2(changed.isEmpty(), qPrintable(changed));
        QVERIFY(!load(db::sqlhy(), kCard));
    }

    // A fault at each statement and at the commit leaves the account and the profiles as they
    // were and tells the database's text.
    void faultLeavesNothing()
    {
        member_desk::Desk desk;
        REQUIRE_MEMBER_DESK(desk);
        seed(desk, kStoredValue);
        const std::optional<Loaded> loaded = load(db::sqlhy(), kCard);
        QVERIFY(loaded);
        Typed typed = typedOver(*loaded);
        typed.points = 900;
        typed.password = typed.confirmation = QStringLiteral("1234");

        const faults::Result swept = faults::sweep(desk.sqlhy(), [&] {
            desk.messages.clear();
            save(*loaded, typed);
        }, [&](const QString &where) {
            const msg::Box box = desk.messages.last();
            const bool told = desk.messages.count() == 1 && box.title == kError && box.text.startsWith(kFailText)
                && box.text.contains(Transaction::kInjectedFault);
            if (!told)
                qWarning("%s: %s", qPrintable(where), qPrintable(desk.messages.texts().join(QLatin1String(" / "))));
            return told;
        });
        QVERIFY2(swept.ok, qPrintable(swept.problem));
        QCOMPARE(desk.memberScalar(QStringLiteral("SELECT dqjf FROM xy_hygl WHERE hybh = ?"), {kCard}).toInt(), 900);
        QCOMPARE(desk.memberScalar(QStringLiteral("SELECT ljjf FROM u_vipkh WHERE vipbh = 'V2'")).toInt(), 900);
    }

    // Another PC settles with the card while the change is saved: the change waits for it and
    // keeps its points.
    void aSettlementAtTheSameMomentSurvives()
    {
        member_desk::Desk desk;
        REQUIRE_MEMBER_DESK(desk);
        if (TestDatabase::backend() != QLatin1String("postgres"))
            QSKIP("the embedded database lets one PC write at a time");
        seed(desk, kStoredValue);
        const std::optional<Loaded> loaded = load(db::sqlhy(), kCard);
        QVERIFY(loaded);
        OtherPc other(desk.database.connectionSpec(), [](Operation &op) {
            return op.execute(QStringLiteral("UPDATE xy_hygl SET dqjf = dqjf + 20 WHERE hybh = ?"), {kCard}, QString());
        });
        QVERIFY2(other.hold(), qPrintable(other.failure()));
        Typed typed = typedOver(*loaded);
        typed.points = 900;
        QVERIFY(save(*loaded, typed));
        QVERIFY2(other.finish(), "the change did not wait for the other PC's settlement");

        QCOMPARE(desk.memberScalar(QStringLiteral("SELECT dqjf FROM xy_hygl WHERE hybh = ?"), {kCard}).toInt(), 920);
        QCOMPARE(desk.memberScalar(QStringLiteral("SELECT ljjf FROM u_vipkh WHERE vipbh = 'V1'")).toInt(), 920);
    }

    // The goods field shows an item code: the stored code of an item, the code of the item
    // whose name is stored, or nothing.
    void showsTheGoodsAsACode_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("an item's code") << "X01" << "X01";
        QTest::newRow("an item's name") << "游泳" << "X02";
        QTest::newRow("neither") << "X99" << "";
        QTest::newRow("nothing stored") << "" << "";
    }
    void showsTheGoodsAsACode()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        member_desk::Desk desk({.chain = true});
        REQUIRE_MEMBER_DESK(desk);
        Transaction &store = desk.database.sqlca();
        QVERIFY(store.execute(QStringLiteral("INSERT INTO xy_splb_spxmsz (xmbm, xmmc, sfgy) VALUES ('X01', '桑拿', '是'), "
                                             "('X02', '游泳', '是')"))
                && store.commit());
        QCOMPARE(goodsCodeOf(db::sqlca(), stored), shown);
    }
};

QTEST_MAIN(CardChangeTest)
#include "tst_card_change.moc"
