/*
 * Drives the redemption window with simulated clicks and typing over a seeded member database,
 * then checks the message boxes, the tables, the journal and the window's fields. Each test builds
 * its own Redeeming, so no rows or messages carry over between data rows. Seeding comes before the
 * window opens, because the window works from the points it listed; a pick then fills the fields,
 * and the click on cb_2 runs the redemption. Several tests change the points between pick and
 * click, so that the listed balance and the stored one differ and the journal shows which was
 * used.
 */
#include "member_desk.h"

#include "fault_sweep.h"
#include "invariants.h"
#include "members/vip/names.h"
#include "members/vip/points_redemption_data.h"
#include "members/vip/w_vipjfdh.h"
#include "other_pc.h"
#include "platform/dw_control.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>

// "客户会员积分兑换" of the VIP menu: a customer picked in the list (a card holder with the card's
// points) redeems part of the points for points times coefficient in cash, after a question;
// the points are lowered where they are kept, relatively and only while enough are left, and
// the journal u_djb records the points before and after as the redemption found them.
using driver::child;
using namespace points_redemption;

namespace {

// 张三 is the one who redeems; 李四 is there to be clicked as another row and to prove that his points
// stay as they were.
const QString kZhang = QStringLiteral("260101001");
const QString kLi = QStringLiteral("260101002");
const QString kCard = QStringLiteral("A001");
// Title of the refusals and of the success box alike. A failure in the database comes under 错误：
// instead, so the title tells the two kinds apart.
const QString kInfo = QStringLiteral("提示：");

// The helpers reach the controls through `window`, which the desk opened; the pointer does not own
// it and turns null if the window is deleted. All of them except the database readers need open()
// to have succeeded first.
struct Redeeming {
    member_desk::Desk desk;
    QPointer<w_vipjfdh> window;

    explicit Redeeming(const member_desk::Setup &setup = {}) : desk(setup) {}

    // False when the desk gave no window; the pointer itself is the result.
    bool open()
    {
        window = desk.open<w_vipjfdh>(QStringLiteral("m_客户积分兑换"), names::w_vipjfdh);
        return window;
    }
    dw::DataWindow *list() const { return child<dw::DataWindow>(*window, QStringLiteral("dw_1")); }
    QLineEdit *field(const char *name) const { return child<QLineEdit>(*window, QString::fromLatin1(name)); }
    QString text(const char *name) const { return field(name)->text(); }
    // The operator's new text over the old one.
    void retype(const char *name, const QString &text) const
    {
        // With the old text selected, typing replaces it. Without this, 300 would be added to the
        // 800 that a pick leaves in sle_3.
        field(name)->setFocus();
        field(name)->selectAll();
        driver::type(field(name), text);
    }
    // A single click only makes the row current, a double click picks its customer. QVERIFY2
    // returns from this helper alone, so after a missing number the failure is recorded but the
    // calling test goes on.
    void mouseOn(const QString &vipNumber, bool twice) const
    {
        const int row = frame_drive::rowOf(list(), QStringLiteral("vipbh"), vipNumber);
        QVERIFY2(row > 0, qPrintable(vipNumber));
        QTableView *grid = list()->grid();
        // The store counts rows and columns from 1, the grid's model from 0, hence both
        // subtractions: store row 2 is model row 1.
        const QPoint centre =
            grid->visualRect(grid->model()->index(row - 1, list()->store().columnNumber(QStringLiteral("khmc")) - 1)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre);
        if (twice)
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centre);
        driver::settle();
    }
    void doubleClick(const QString &vipNumber) const { mouseOn(vipNumber, true); }
    // A search that finds the customer also picks it; the search case reads the points right
    // afterwards without clicking a row.
    void search(const QString &typed) const
    {
        retype("sle_1", typed);
        driver::click(*window, QStringLiteral("cb_1"));
    }
    // The window open with 张三 picked and `points` to redeem.
    bool openPicking(const QString &points)
    {
        if (!open())
            return false;
        // The pick must come first, since it puts the whole balance into sle_3 and would overwrite
        // points typed before it.
        doubleClick(kZhang);
        retype("sle_3", points);
        return true;
    }
    // 兑换, the question answered with `yes`.
    void redeem(bool yes = true)
    {
        // The answer is queued before the click, because the question comes up while the click is
        // still being handled. 1 stands for yes and 2 for no; an entry refused earlier never gets
        // as far as the question.
        desk.messages.answer(yes ? 1 : 2);
        driver::click(*window, QStringLiteral("cb_2"));
    }

    // A table name cannot be bound as a parameter, so it is joined into the statement; pass only
    // fixed names.
    qint64 count(const QString &table) { return desk.memberScalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong(); }
    QVariant vipPoints(const QString &number)
    {
        return desk.memberScalar(QStringLiteral("SELECT ljjf FROM u_vipkh WHERE vipbh = ?"), {number});
    }
    // Where no account is expected, the tests count the rows of xy_hygl instead, since toInt() on
    // an empty variant also gives 0 and would look like an account with no points.
    QVariant cardPoints(const QString &card)
    {
        return desk.memberScalar(QStringLiteral("SELECT dqjf FROM xy_hygl WHERE hybh = ?"), {card});
    }
    // Runs on the desk's own member connection and commits at once, so that the change is settled
    // before the redemption starts. A failed statement skips the commit.
    bool commitOnMembers(const QString &sql, const QVariantList &binds)
    {
        Transaction &t = desk.sqlhy();
        return t.execute(sql, binds) && t.commit();
    }
};

// 张三 with card kCard (of an account with `cardPoints` when `account`) or none; 李四 without one.
void seed(Redeeming &f, const QString &card, bool account, int ownPoints, int cardPoints)
{
    // The card number goes into the VIP record even when `account` is false. That makes the third
    // state the tests need: a number on the record with no account behind it.
    fixtures::Members m = f.desk.members();
    m.vip(kZhang, QStringLiteral("张三"), {.card = card, .points = ownPoints}).vip(kLi, QStringLiteral("李四"), {.points = 50});
    if (account)
        m.card(card, {.points = cardPoints});
}

} // namespace

// Qt Test runs each slot once for every row of the `_data` slot of the same name. The values of a
// row must follow the order of the addColumn calls.
class PointsRedemptionTest : public QObject {
    Q_OBJECT
private slots:
    void redeemsWherePointsAreKept_data()
    {
        QTest::addColumn<QString>("card");
        QTest::addColumn<bool>("account");
        QTest::addColumn<int>("ownPoints");    // u_vipkh.ljjf
        QTest::addColumn<int>("cardPoints");   // xy_hygl.dqjf
        QTest::addColumn<int>("settled");      // added by another terminal between pick and redeem
        QTest::addColumn<bool>("bySearch");
        QTest::addColumn<bool>("chain");
        QTest::addColumn<QString>("points");
        QTest::addColumn<QString>("coefficient");
        QTest::addColumn<QString>("amount");
        // `shown` is the balance at the pick, `before` is shown plus settled, and `after` is
        // before minus points: 800 + 20 = 820, and 820 - 300 = 520.
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        // The record holds 100 and the card 800, so a shown 800 proves that the card's points are
        // the ones listed. 300 times 0.5 gives 150.00.
        QTest::newRow("card 800: 300 at 0.5") << kCard << true << 100 << 800 << 0 << false << false << "300" << "0.5"
                                              << "150.00" << 800 << 800 << 500;
        // The window still shows 800 while the table holds 820. Writing back 800 - 300 = 500 would
        // lose the 20 points; lowering the stored value by 300 leaves 520.
        QTest::newRow("20 points settled between pick and redeem survive")
            << kCard << true << 100 << 800 << 20 << false << false << "300" << "0.5" << "150.00" << 800 << 820 << 520;
        QTest::newRow("picked by a search, chain mode: the card's points still")
            << kCard << true << 100 << 800 << 0 << true << true << "300" << "0.5" << "150.00" << 800 << 800 << 500;
        // Without a card the record's own points count, and the 20 settled points are added there
        // instead of to an account.
        QTest::newRow("no card: the record's points") << QString() << false << 800 << 0 << 20 << false << false << "300"
                                                      << "0.5" << "150.00" << 800 << 820 << 520;
        // 3 times 0.005 is 0.015, which must become 0.02; cutting off after the cents would give
        // 0.01.
        QTest::newRow("3 at 0.005: half a cent away from zero")
            << QString() << false << 10 << 0 << 0 << false << false << "3" << "0.005" << "0.02" << 10 << 10 << 7;
    }
    void redeemsWherePointsAreKept()
    {
        QFETCH(QString, card);
        QFETCH(bool, account);
        QFETCH(int, ownPoints);
        QFETCH(int, cardPoints);
        QFETCH(int, settled);
        QFETCH(bool, bySearch);
        QFETCH(bool, chain);
        QFETCH(QString, points);
        QFETCH(QString, coefficient);
        QFETCH(QString, amount);
        QFETCH(int, shown);
        QFETCH(int, before);
        QFETCH(int, after);
        Redeeming f({.chain = chain});
        REQUIRE_MEMBER_DESK(f.desk);
        seed(f, card, account, ownPoints, cardPoints);
        QVERIFY(f.open());
        QCOMPARE(f.window->windowTitle(), QStringLiteral("客户积分兑换"));
        for (const char *empty : {"sle_1", "sle_2", "sle_3", "sle_5"})
            QCOMPARE(f.text(empty), QString());
        // The coefficient is the one field filled before a pick, so a redemption at 1 needs no
        // typing there.
        QCOMPARE(f.text("sle_4"), QStringLiteral("1"));

        // The blanks around the number check that the search ignores them.
        if (bySearch)
            f.search(QStringLiteral(" ") + kZhang + QStringLiteral(" "));
        else
            f.doubleClick(kZhang);
        // A pick offers the whole balance for redemption: 800 in both fields, and 800.00 as the
        // amount.
        QCOMPARE(f.text("sle_2"), QString::number(shown));
        QCOMPARE(f.text("sle_3"), QString::number(shown));
        QCOMPARE(f.text("sle_5"), QStringLiteral("%1.00").arg(shown));  // at the coefficient 1
        // The coefficient alone makes the amount 800 times 0.5 = 400.00; the 300 points typed next
        // bring it to the expected 150.00.
        f.retype("sle_4", coefficient);
        f.retype("sle_3", points);  // the amount follows either field
        QCOMPARE(f.text("sle_5"), amount);
        // The remark is typed with blanks on both sides, and the journal is expected to hold it
        // without them.
        driver::type(child<QPlainTextEdit>(*f.window, QStringLiteral("mle_1")), QStringLiteral("  生日兑换  "));
        // This has to happen after the pick, so that the window keeps its old figure while the
        // stored one grows.
        if (settled != 0) {
            QVERIFY(account ? f.commitOnMembers(QStringLiteral("UPDATE xy_hygl SET dqjf = dqjf + ? WHERE hybh = ?"), {settled, card})
                            : f.commitOnMembers(QStringLiteral("UPDATE u_vipkh SET ljjf = ljjf + ? WHERE vipbh = ?"), {settled, kZhang}));
        }
        f.redeem();

        const QList<msg::Box> boxes = f.desk.messages.boxes();
        // Exactly two boxes: the question, then the success.
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(boxes.first().title, QStringLiteral("询问:"));
        // The operator must be able to see in the question who redeems, how many points and for
        // how much.
        for (const QString &named : {QStringLiteral("张三"), points, amount})
            QVERIFY2(boxes.first().text.contains(named), qPrintable(boxes.first().text));
        QCOMPARE(boxes.last().title, kInfo);
        QCOMPARE(boxes.last().text, QStringLiteral("兑换积分成功!"));

        // The record follows the card's balance. With a card its 100 becomes 500, the same as the
        // account; taking 300 off its own figure would give -200.
        QCOMPARE(f.vipPoints(kZhang).toInt(), after);
        // For a customer without a card, the redemption must not create an account.
        if (account)
            QCOMPARE(f.cardPoints(card).toInt(), after);
        else
            QCOMPARE(f.count(QStringLiteral("xy_hygl")), 0);
        QCOMPARE(f.vipPoints(kLi).toInt(), 50);
        QCOMPARE(f.count(QStringLiteral("u_djb")), 1);
        // The columns are joined into one string to compare the whole journal row at once. In
        // standard SQL a NULL in any of them makes the whole string NULL, so a customer without a
        // card needs an empty hykh, not a NULL one.
        const QString journal = QStringLiteral("SELECT vipbh || '|' || hykh || '|' || khmc || '|' || yjf || '|' || xjf || '|' "
                                               "|| czy || '|' || bz FROM u_djb");
        QCOMPARE(f.desk.memberScalar(journal).toString(),
                 QStringList({kZhang, card, QStringLiteral("张三"), QString::number(before), QString::number(after),
                              fixtures::kSeededOperator, QStringLiteral("生日兑换")})
                     .join(QLatin1Char('|')));
        // Compared as money and not as text, so 150 and 150.00 count as equal however the database
        // writes the number.
        QCOMPARE(Money::fromVariant(f.desk.memberScalar(QStringLiteral("SELECT dxj FROM u_djb"))), *Money::parse(amount));
        const QDateTime stamped = Dialect::toDateTime(f.desk.memberScalar(QStringLiteral("SELECT rq FROM u_djb")));
        // The time is held against the database's clock, not this machine's, as the two may
        // differ; up to a minute may pass between the redemption and this query.
        const QDateTime serverNow =
            Dialect::toDateTime(f.desk.memberScalar(QStringLiteral("SELECT ") + f.desk.sqlhy().dialect().now()));
        QVERIFY2(qAbs(stamped.secsTo(serverNow)) < 60, qPrintable(stamped.toString(Qt::ISODate)));

        // The list is loaded anew with the figures where the points are kept, and nobody is picked.
        const int row = frame_drive::rowOf(f.list(), QStringLiteral("vipbh"), kZhang);
        // Shows that the list was read again: before the redemption this row still had the old
        // balance.
        QCOMPARE(f.list()->store().itemLong(row, QStringLiteral("ljjf")), after);
        QCOMPARE(f.text("sle_2"), QString());
        QCOMPARE(f.text("sle_3"), QString());
        // In chain mode the member tables belong to the other database, so the desk's own copies
        // must have stayed empty. A statement sent over the wrong connection would leave a row
        // here.
        if (chain) {
            for (const char *table : {"u_djb", "u_vipkh", "xy_hygl"})
                QCOMPARE(f.desk.database.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table)).toInt(), 0);
        }
        const auto violations = invariants::check(f.desk.database.sqlca(), f.desk.sqlhy());
        QVERIFY2(violations.isEmpty(), qPrintable(invariants::describe(violations)));
    }

    // The card's account opened or closed by another PC after the list was read: the redemption
    // lowers the points where they are kept when it runs, and the journal tells those.
    void theAccountAsItStandsAtRedemption_data()
    {
        QTest::addColumn<bool>("accountAtPick");
        QTest::addColumn<int>("shown");       // in the list when picked
        QTest::addColumn<int>("before");      // where the points are kept at the redemption
        QTest::addColumn<int>("cardAfter");   // -1: no account
        QTest::addColumn<int>("recordAfter");
        // The pick reads 900 from the account, which is then deleted. The redemption falls back to
        // the record's 800 and leaves 500; 600 would mean that it had relied on the listed figure.
        QTest::newRow("the account closed meanwhile: the record's 800") << true << 900 << 800 << -1 << 500;
    }
    void theAccountAsItStandsAtRedemption()
    {
        QFETCH(bool, accountAtPick);
        QFETCH(int, shown);
        QFETCH(int, before);
        QFETCH(int, cardAfter);
        QFETCH(int, recordAfter);
        Redeeming f;
        REQUIRE_MEMBER_DESK(f.desk);
        // 800 on the record and 900 on the card differ on purpose, so each result tells which of
        // the two was used.
        seed(f, kCard, accountAtPick, 800, 900);
        QVERIFY(f.openPicking(QStringLiteral("300")));
        QCOMPARE(f.text("sle_2"), QString::number(shown));

        {
            // A connection under its own name acts as the other PC. It commits and disconnects
            // before the redemption begins, so this test is about stale figures and not about
            // waiting for locks.
            Transaction otherPc(QStringLiteral("other_pc"));
            QVERIFY(otherPc.connect(f.desk.database.connectionSpec()));
            if (accountAtPick) {
                QVERIFY(otherPc.execute(QStringLiteral("DELETE FROM xy_hygl WHERE hybh = ?"), {kCard}) && otherPc.commit());
            } else {
                fixtures::Members other(otherPc);
                other.card(kCard, {.points = 1000});
                QVERIFY2(other.ok(), qPrintable(other.error()));
            }
            otherPc.disconnect();
        }
        f.redeem();

        QCOMPARE(f.desk.messages.last().text, QStringLiteral("兑换积分成功!"));
        if (cardAfter >= 0)
            QCOMPARE(f.cardPoints(kCard).toInt(), cardAfter);
        else
            QCOMPARE(f.count(QStringLiteral("xy_hygl")), 0);
        QCOMPARE(f.vipPoints(kZhang).toInt(), recordAfter);
        // The journal must tell 800 and 500, the points found at the redemption, and not the 900
        // shown at the pick.
        QCOMPARE(f.desk.memberScalar(QStringLiteral("SELECT yjf || '|' || xjf FROM u_djb")).toString(),
                 QStringLiteral("%1|%2").arg(before).arg(recordAfter));
        const auto violations = invariants::check(f.desk.database.sqlca(), f.desk.sqlhy());
        QVERIFY2(violations.isEmpty(), qPrintable(invariants::describe(violations)));
    }

    // A card number that names no account lists 0 points, so its customer has none to redeem,
    // also when another PC opens the account after the list was read.
    void aCardNumberWithoutAnAccountHasNoPoints_data()
    {
        QTest::addColumn<bool>("openedMeanwhile");
        QTest::newRow("no account") << false;
        QTest::newRow("an account of 1000 opened after the pick") << true;
    }
    void aCardNumberWithoutAnAccountHasNoPoints()
    {
        QFETCH(bool, openedMeanwhile);
        Redeeming f;
        REQUIRE_MEMBER_DESK(f.desk);
        // The record has 800 points of its own, yet the list must show 0: a card number on the
        // record sends the lookup to the account, even if there is none.
        seed(f, kCard, false, 800, 0);
        QVERIFY(f.open());
        f.doubleClick(kZhang);
        QCOMPARE(f.text("sle_2"), QStringLiteral("0"));
        const int row = frame_drive::rowOf(f.list(), QStringLiteral("vipbh"), kZhang);
        // Spend and uses are listed as zero too, not only the points.
        QCOMPARE(Money::fromVariant(f.list()->store().item(row, QStringLiteral("ljxf"))), Money());
        QCOMPARE(f.list()->store().itemLong(row, QStringLiteral("xfcs")), 0);
        // The new account would cover the 300 points, but the window still holds the 0 it listed.
        if (openedMeanwhile) {
            Transaction otherPc(QStringLiteral("other_pc"));
            QVERIFY(otherPc.connect(f.desk.database.connectionSpec()));
            fixtures::Members other(otherPc);
            other.card(kCard, {.points = 1000});
            QVERIFY2(other.ok(), qPrintable(other.error()));
            otherPc.disconnect();
        }
        f.retype("sle_3", QStringLiteral("300"));
        f.redeem();

        // One box and no question: the entry is checked against the listed balance before anything
        // is asked.
        QCOMPARE(f.desk.messages.texts(), QStringList{kAboveBalance});
        QCOMPARE(f.count(QStringLiteral("u_djb")), 0);
        // The record's 800 points are not used in place of the missing account.
        QCOMPARE(f.vipPoints(kZhang).toInt(), 800);
        if (openedMeanwhile)
            QCOMPARE(f.cardPoints(kCard).toInt(), 1000);
    }

    // Nothing is asked and nothing written when the entry is refused.
    void refusesWhatCannotBeRedeemed_data()
    {
        QTest::addColumn<bool>("pick");
        QTest::addColumn<bool>("thenClickAnother");
        QTest::addColumn<QString>("points");       // empty: as the pick filled it
        QTest::addColumn<QString>("coefficient");  // empty: "1"
        QTest::addColumn<QString>("refusal");
        QTest::newRow("no customer picked") << false << false << "300" << "" << kNoCustomer;
        // Making another row current drops the earlier pick, so the points of 张三 cannot be
        // redeemed while 李四 is the current row.
        QTest::newRow("another row made current after the pick") << true << true << "" << "" << kNoCustomer;
        QTest::newRow("points 0") << true << false << "0" << "" << kPointsNotWhole;
        QTest::newRow("points 1.5") << true << false << "1.5" << "" << kPointsNotWhole;
        // 801 is one more than the card's 800, the smallest entry that is too high.
        QTest::newRow("points above the balance") << true << false << "801" << "" << kAboveBalance;
        // Points are left at the 800 from the pick, which are valid, so the coefficient is the
        // only reason to refuse.
        QTest::newRow("negative coefficient") << true << false << "" << "-0.5" << kCoefficientInvalid;
        QTest::newRow("coefficient no number") << true << false << "" << "一半" << kCoefficientInvalid;
    }
    void refusesWhatCannotBeRedeemed()
    {
        QFETCH(bool, pick);
        QFETCH(bool, thenClickAnother);
        QFETCH(QString, points);
        QFETCH(QString, coefficient);
        QFETCH(QString, refusal);
        Redeeming f;
        REQUIRE_MEMBER_DESK(f.desk);
        seed(f, kCard, true, 100, 800);
        QVERIFY(f.open());
        if (pick)
            f.doubleClick(kZhang);
        if (thenClickAnother) {
            // A single click: it must empty the fields of the earlier pick without picking 李四.
            f.mouseOn(kLi, false);
            QCOMPARE(f.text("sle_2"), QString());
            QCOMPARE(f.text("sle_3"), QString());
        }
        if (!points.isEmpty())
            f.retype("sle_3", points);
        if (!coefficient.isEmpty())
            f.retype("sle_4", coefficient);
        f.redeem();

        // A count of 1 proves that the question was never asked, although redeem() had a yes ready
        // for it.
        QCOMPARE(f.desk.messages.count(), 1);
        QCOMPARE(f.desk.messages.last().title, kInfo);
        QCOMPARE(f.desk.messages.last().text, refusal);
        QCOMPARE(f.count(QStringLiteral("u_djb")), 0);
        QCOMPARE(f.cardPoints(kCard).toInt(), 800);
        QCOMPARE(f.vipPoints(kZhang).toInt(), 100);
    }

    // A fault at any statement of the redemption or at its commit leaves nothing, tells the
    // database's text, and keeps the customer picked.
    void faultLeavesNothing_data()
    {
        QTest::addColumn<QString>("card");
        QTest::addColumn<bool>("account");
        QTest::newRow("card holder") << kCard << true;
        QTest::newRow("no card") << QString() << false;
    }
    void faultLeavesNothing()
    {
        QFETCH(QString, card);
        QFETCH(bool, account);
        Redeeming f;
        REQUIRE_MEMBER_DESK(f.desk);
        // Both places hold 800, so the same expected figures serve for a customer with a card and
        // for one without.
        seed(f, card, account, 800, 800);
        QVERIFY(f.openPicking(QStringLiteral("300")));

        // The sweep repeats the first function with a fault at one place after another, and the
        // second judges each failed run. The messages are cleared at the start of a run so that
        // the count covers that run alone.
        const faults::Result swept = faults::sweep(f.desk.sqlhy(), [&] {
            f.desk.messages.clear();
            f.redeem();
        }, [&](const QString &where) {
            // Two boxes: the question, which comes before any write, and then the error.
            const bool told = f.desk.messages.count() == 2 && f.desk.messages.last().title == QStringLiteral("错误：");
            if (!told)
                qWarning("%s: %s", qPrintable(where), qPrintable(f.desk.messages.texts().join(QLatin1String(" / "))));
            // The fields must keep 800 and 300, as the next run redeems again without a new pick.
            return told && f.text("sle_2") == QLatin1String("800") && f.text("sle_3") == QLatin1String("300");
        });
        QVERIFY2(swept.ok, qPrintable(swept.problem));
        // The sweep ends with a run that meets no fault. Since it takes 300 from 800 exactly once
        // and leaves one journal row, none of the failed runs can have left anything behind.
        QCOMPARE(f.desk.messages.last().text, QStringLiteral("兑换积分成功!"));
        QCOMPARE(f.vipPoints(kZhang).toInt(), 500);
        QCOMPARE(f.count(QStringLiteral("u_djb")), 1);
    }

    // Two PCs redeem from one card at once: the second waits for the first and then finds what
    // is left; the balance never goes below nothing.
    void twoPcsOnOneCard_data()
    {
        QTest::addColumn<int>("otherPoints");
        QTest::addColumn<bool>("thisRedeemed");
        QTest::addColumn<int>("left");
        // 800 - 300 - 300 = 200. In the next row 800 - 600 leaves 200, too few for the 300 wanted
        // here.
        QTest::newRow("both fit") << 300 << true << 200;
        QTest::newRow("the second no longer fits") << 600 << false << 200;
    }
    void twoPcsOnOneCard()
    {
        QFETCH(int, otherPoints);
        QFETCH(bool, thisRedeemed);
        QFETCH(int, left);
        Redeeming f;
        REQUIRE_MEMBER_DESK(f.desk);
        if (TestDatabase::backend() != QLatin1String("postgres"))
            QSKIP("the embedded database lets one PC write at a time");
        seed(f, kCard, true, 800, 800);
        // The pick comes before the other PC starts, so the window goes on showing 800 and its own
        // check lets the 300 pass; only the database can refuse them.
        QVERIFY(f.openPicking(QStringLiteral("300")));

        // The other PC starts from the same 800 and redeems at a coefficient of 1, so its amount
        // in yuan equals its points.
        const Redemption theirs{{kZhang, QStringLiteral("张三"), kCard, 800}, otherPoints, Money::fromYuan(otherPoints),
                                QString(), QStringLiteral("另一台")};
        // Calls the namespace's redeem() directly, without a window, so both sides run the same
        // kind of redemption.
        OtherPc other(f.desk.database.connectionSpec(), [&](Operation &op) { return redeem(op, theirs).has_value(); });
        // The order matters: hold() leaves the other redemption open, f.redeem() runs into it, and
        // finish() tells whether this side really waited.
        QVERIFY2(other.hold(), qPrintable(other.failure()));
        f.redeem();
        QVERIFY2(other.finish(), "the redemption did not wait for the other PC's");

        QCOMPARE(f.desk.messages.last().title, thisRedeemed ? kInfo : QStringLiteral("错误："));
        // The error must name the 200 points left, which this window could not know from its own
        // list.
        if (!thisRedeemed)
            QVERIFY2(f.desk.messages.last().text.contains(QStringLiteral("200")), qPrintable(f.desk.messages.last().text));
        QCOMPARE(f.cardPoints(kCard).toInt(), left);
        QCOMPARE(f.vipPoints(kZhang).toInt(), left);
        QCOMPARE(f.count(QStringLiteral("u_djb")), thisRedeemed ? 2 : 1);
        // The lowest balance in the journal must be the final one. If both had started from 800,
        // they would each have recorded 500 in the first case, and 300 points would be lost from
        // the account.
        QCOMPARE(f.desk.memberScalar(QStringLiteral("SELECT MIN(xjf) FROM u_djb")).toInt(), left);
        const auto violations = invariants::check(f.desk.database.sqlca(), f.desk.sqlhy());
        QVERIFY2(violations.isEmpty(), qPrintable(invariants::describe(violations)));
    }
};

// Supplies main() with the application object that widgets need. The .moc include after it is
// required because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(PointsRedemptionTest)
#include "tst_points_redemption.moc"
