#include "member_desk.h"

#include "fault_sweep.h"
#include "form_drive.h"
#include "hotel/card_journal.h"
#include "hotel/stored_value.h"
#include "invariants.h"
#include "issued_cards.h"
#include "members/onecard/card_change_data.h"
#include "members/onecard/card_issue_data.h"
#include "members/onecard/names.h"
#include "other_pc.h"
#include "platform/dw_control.h"
#include "platform/text.h"

#include <QPlainTextEdit>

// "修改会员": one one-card account changed over the row it was loaded from. The stored value, the
// uses left and the spend are never written; the points and the payments move by what the
// operator changed of them, so that what a settlement adds meanwhile stays; the linked VIP
// profiles take the card's points as they then stand; the password is never loaded and is kept
// when both of its fields are left empty. The window is reached as the operator reaches it:
// 一卡通管理, a click on the card's row, 修改.
using namespace card_change;
using form_drive::edit;
using form_drive::enter;
using form_drive::inChangeWindow;
using form_drive::list;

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
    members
        .card(kCard, {.points = 800, .spent = Money::fromCents(12050), .timesUsed = 3, .holder = QStringLiteral("张三"), .kind = kind,
                      .balance = kind == kStoredValue ? Money::fromYuan(500) : Money(), .uses = kind == kCount ? 7 : 0,
                      .password = kOldPassword, .level = QStringLiteral("金卡")})
        .vip(QStringLiteral("V1"), QStringLiteral("张三"), {.card = kCard})
        .vip(QStringLiteral("V2"), QStringLiteral("李四"), {.card = kCard, .points = 50})
        .vip(QStringLiteral("V3"), QStringLiteral("王五"), {.card = kOtherCard, .points = 70});
    QVERIFY2(members.ok(), qPrintable(members.error()));
    Transaction &t = desk.sqlhy();
    QVERIFY(t.execute(QStringLiteral("UPDATE xy_hygl SET hyxb = '男', csrq = ?, lxdh = '13800000000', bz = '老客', sbbm = 'X01' "
                                     "WHERE hybh = ?"),
                      {QDateTime(QDate(1980, 5, 6), QTime(0, 0)), kCard})
            && t.commit());
}

// The card money still agrees with its journal.
void booksBalance(member_desk::Desk &desk)
{
    const auto violations = desk.headOffice ? invariants::check(desk.database.sqlca(), desk.sqlhy())
                                            : invariants::check(desk.database.sqlca());
    QVERIFY2(violations.isEmpty(), qPrintable(invariants::describe(violations)));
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
    card_issue::CardFacts &f = t.form;
    f.name = QStringLiteral("张三丰");
    f.kind = loaded.kind;
    f.sex = QStringLiteral("女");
    f.state = QStringLiteral("停用");
    f.birth = QDate(1981, 2, 3);
    f.points = loaded.points;
    f.phone = QStringLiteral("13900000000");
    f.level = QStringLiteral("银卡");
    f.remark = QStringLiteral("改过");
    f.goods = QStringLiteral("X02");
    t.payments = loaded.payments;
    return t;
}

// The card's row as issued::accounts gives it.
QString accountOf(member_desk::Desk &desk, const QString &card)
{
    for (const QString &line : issued::accounts(desk.sqlhy())) {
        if (line.section(QLatin1Char('|'), 0, 0) == card)
            return line;
    }
    return QStringLiteral("<no card>");
}

// The row expected of the card seeded of `kind`: its money, uses and spend as seeded, `fields`
// (hyxm|hyxb|dqzt|csrq|lxdh|hydj|bz|sbbm) and the points and payments given.
QString expectedAccount(const QString &fields, const QString &kind, qint64 points, qint64 payments)
{
    // hybh|hyxm|hyklx|hyxb|dqzt|csrq|dqjf|lxdh|czje|hydj|bz|xfje|cs|sbbm|xfcs
    const QStringList f = fields.split(QLatin1Char('|'));
    return QStringList{kCard, f[0], kind, f[1], f[2], f[3], QString::number(points), f[4],
                       kind == kStoredValue ? QStringLiteral("500.00") : QStringLiteral("0.00"), f[5], f[6],
                       QStringLiteral("120.50"), kind == kCount ? QStringLiteral("7") : QStringLiteral("0"), f[7],
                       QString::number(payments)}
        .join(QLatin1Char('|'));
}

// The fields typedOver() changes, as expectedAccount() takes them.
const QString kTypedFields = QStringLiteral("张三丰|女|停用|1981-02-03 00:00:00|13900000000|银卡|改过|X02");

// The levels (in an order other than sorted) and the cash system's goods.
void addLevelsAndGoods(member_desk::Desk &desk)
{
    QVERIFY(form_drive::addLevels(desk, {{QStringLiteral("金卡"), QStringLiteral("500")}, {QStringLiteral("银卡"), QStringLiteral("300")},
                                         {QStringLiteral("普卡"), QStringLiteral("0")}}));
    QVERIFY(form_drive::addGoods(desk, {{QStringLiteral("X01"), QStringLiteral("桑拿"), QStringLiteral("SN"), QString()},
                                        {QStringLiteral("X02"), QStringLiteral("游泳"), QStringLiteral("YY"), QString()}},
                                 {}));
}

// The card the manager's list stands on, and the name it shows there.
QString standsOn(QWidget &manager)
{
    const dw::DataWindow *cards = driver::child<dw::DataWindow>(manager, QStringLiteral("dw_1"));
    const int row = cards->getRow();
    return row < 1 ? QString()
                   : cards->store().itemString(row, QStringLiteral("hybh")) + QLatin1Char(' ')
                         + cards->store().itemString(row, QStringLiteral("hyxm"));
}

// The operator's new text over a field's old one.
void retype(QLineEdit *field, const QString &text)
{
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    driver::type(field, text);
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
        typed.form.points = points;
        typed.payments = payments;
        typed.form.password = password;
        typed.confirmation = confirmation;
        QVERIFY(save(*loaded, typed));

        QCOMPARE(desk.messages.count(), 0);
        QCOMPARE(accountOf(desk, kCard), expectedAccount(kTypedFields, kind, pointsAfter, paymentsAfter));
        QCOMPARE(issued::password(desk.sqlhy(), kCard), passwordAfter);
        // Every profile linked to the card takes its points; the others keep theirs.
        const QString ljjf = QStringLiteral("SELECT ljjf FROM u_vipkh WHERE vipbh = ?");
        QCOMPARE(desk.memberScalar(ljjf, {QStringLiteral("V1")}).toInt(), pointsAfter);
        QCOMPARE(desk.memberScalar(ljjf, {QStringLiteral("V2")}).toInt(), pointsAfter);
        QCOMPARE(desk.memberScalar(ljjf, {QStringLiteral("V3")}).toInt(), 70);
        if (chain)
            QCOMPARE(desk.database.scalar(QStringLiteral("SELECT COUNT(*) FROM xy_hygl")).toInt(), 0);
        booksBalance(desk);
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
        typed.form.points = 900;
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
        typed.form.points = 900;
        typed.form.password = typed.confirmation = QStringLiteral("1234");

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
        typed.form.points = 900;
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

    // The window shows the account it was opened with: its password in neither field, the
    // goods of a count card as an item code, the levels as the database gives them.
    void opensTheAccount_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("storedGoods");
        QTest::addColumn<QString>("shownGoods");
        QTest::addColumn<bool>("chain");
        QTest::newRow("stored-value card: no goods shown") << kStoredValue << "X01" << "" << false;
        QTest::newRow("count card with an item's code") << kCount << "X01" << "X01" << false;
        QTest::newRow("count card with an item's name: its code") << kCount << "游泳" << "X02" << false;
        QTest::newRow("chain mode: the head office's card, the store's goods") << kCount << "游泳" << "X02" << true;
        QTest::newRow("count card with neither: nothing") << kCount << "X99" << "" << false;
    }
    void opensTheAccount()
    {
        QFETCH(QString, kind);
        QFETCH(QString, storedGoods);
        QFETCH(QString, shownGoods);
        QFETCH(bool, chain);
        member_desk::Desk desk({.chain = chain});
        REQUIRE_MEMBER_DESK(desk);
        seed(desk, kind);
        addLevelsAndGoods(desk);
        QVERIFY(commitOnMembers(desk, QStringLiteral("UPDATE xy_hygl SET sbbm = ? WHERE hybh = ?"), {storedGoods, kCard}));

        QStringList shown;
        bool readOnly = false;
        QVERIFY(inChangeWindow(desk, kCard, [&](ResponseWindow &w) {
            QCOMPARE(w.windowTitle(), QStringLiteral("修改会员"));
            for (const char *field : {"sle_1", "sle_2", "em_3", "em_1", "sle_3", "em_2", "sle_cs", "em_4", "sle_sb", "sle_4", "sle_5"})
                shown << edit(w, field)->text();
            for (const char *choice : {"ddlb_1", "ddlb_3", "ddlb_2", "ddlb_4"})
                shown << list(w, choice)->currentText();
            shown << driver::child<QPlainTextEdit>(w, QStringLiteral("mle_1"))->toPlainText();
            QCOMPARE(form_drive::items(list(w, "ddlb_4")), QStringList({QStringLiteral("金卡"), QStringLiteral("银卡"), QStringLiteral("普卡")}));
            readOnly = edit(w, "sle_1")->isReadOnly() && !edit(w, "em_2")->isEnabled() && !edit(w, "sle_cs")->isEnabled();
        }));
        QCOMPARE(shown, QStringList({kCard, QStringLiteral("张三"), QStringLiteral("1980-05-06"), QStringLiteral("800"),
                                     QStringLiteral("13800000000"), kind == kStoredValue ? QStringLiteral("500.00") : QStringLiteral("0.00"),
                                     kind == kCount ? QStringLiteral("7") : QStringLiteral("0"), QStringLiteral("3"), shownGoods,
                                     QString(), QString(), kind, QStringLiteral("男"), QStringLiteral("可供"),
                                     QStringLiteral("金卡"), QStringLiteral("老客")}));
        QVERIFY(readOnly);
        QCOMPARE(desk.messages.count(), 0);
    }

    // The operator's change saved by 保存, by Enter on the level or by Enter in a matching
    // confirmation: the window closes and the manager's list stands on the card, showing it
    // as saved.
    void savesFromTheWindow_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("how");  // 0 保存, 1 Enter on the level, 2 Enter in the confirmation
        QTest::addColumn<QString>("level");  // chosen; empty: as loaded
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<int>("pointsAfter");
        QTest::addColumn<QString>("passwordAfter");
        QTest::addColumn<bool>("chain");
        const QString kept = text::passwordDigest(kOldPassword);
        const QString typed = text::passwordDigest(QStringLiteral("1234"));
        QTest::newRow("保存, password left empty: kept") << kStoredValue << 0 << "" << "" << "" << 900 << kept << false;
        QTest::newRow("chain mode: saved at the head office") << kStoredValue << 0 << "" << "" << "" << 900 << kept << true;
        QTest::newRow("Enter on the level") << kCount << 1 << "" << "" << "" << 900 << kept << false;
        QTest::newRow("Enter in the confirmation of a new password")
            << kStoredValue << 2 << "" << "1234" << "1234" << 900 << typed << false;
        QTest::newRow("a level chosen: its initial points") << kStoredValue << 0 << "银卡" << "" << "" << 300 << kept << false;
        QTest::newRow("discount card: the password typed, the confirmation not compared")
            << card_issue::kDiscountCard << 0 << "" << "1234" << "9" << 900 << typed << false;
    }
    void savesFromTheWindow()
    {
        QFETCH(QString, kind);
        QFETCH(int, how);
        QFETCH(QString, level);
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        QFETCH(int, pointsAfter);
        QFETCH(QString, passwordAfter);
        QFETCH(bool, chain);
        member_desk::Desk desk({.chain = chain});
        REQUIRE_MEMBER_DESK(desk);
        seed(desk, kind);
        addLevelsAndGoods(desk);

        bool closed = false;
        QString after;
        QVERIFY(inChangeWindow(desk, kCard, [&](ResponseWindow &w) {
            retype(edit(w, "sle_2"), QStringLiteral("张三丰"));
            retype(edit(w, "em_1"), QStringLiteral("900"));
            retype(edit(w, "em_4"), QStringLiteral("5"));
            QVERIFY(driver::choose(list(w, "ddlb_3"), QStringLiteral("女")));
            if (!level.isEmpty())
                QVERIFY(driver::choose(list(w, "ddlb_4"), level));
            if (!password.isEmpty())
                retype(edit(w, "sle_4"), password);
            if (!confirmation.isEmpty())
                retype(edit(w, "sle_5"), confirmation);
            if (how == 1)
                enter(list(w, "ddlb_4"));
            else if (how == 2)
                enter(edit(w, "sle_5"));
            else
                driver::click(w, QStringLiteral("cb_13"));
            closed = static_cast<ResponseWindow &>(w).closeRequested();
        }, {.afterClose = [&](ResponseWindow &manager) { after = standsOn(manager); }}));

        QCOMPARE(desk.messages.texts(), QStringList());
        QVERIFY(closed);
        QCOMPARE(after, kCard + QStringLiteral(" 张三丰"));
        QCOMPARE(accountOf(desk, kCard),
                 expectedAccount(QStringLiteral("张三丰|女|可供|1980-05-06 00:00:00|13800000000|%1|老客|%2")
                                     .arg(level.isEmpty() ? QStringLiteral("金卡") : level, kind == kCount ? QStringLiteral("X01") : QString()),
                                 kind, pointsAfter, 5));
        QCOMPARE(issued::password(desk.sqlhy(), kCard), passwordAfter);
        // The card now pays with that password, as settlement checks it.
        QVERIFY(stored_value::passwordMatches(desk.sqlhy(), kCard, password.isEmpty() ? kOldPassword : password));
        QCOMPARE(desk.memberScalar(QStringLiteral("SELECT ljjf FROM u_vipkh WHERE vipbh = 'V2'")).toInt(), pointsAfter);
        booksBalance(desk);
    }

    // Through the window, a fault at each statement and at the commit: one "错误" box with the
    // database's text, the window open with what was typed; the clean run saves and closes it.
    void faultInTheWindowKeepsWhatWasTyped()
    {
        member_desk::Desk desk;
        REQUIRE_MEMBER_DESK(desk);
        seed(desk, kStoredValue);
        addLevelsAndGoods(desk);
        faults::Result swept;
        bool closed = false;
        QVERIFY(inChangeWindow(desk, kCard, [&](ResponseWindow &w) {
            retype(edit(w, "sle_2"), QStringLiteral("张三丰"));
            retype(edit(w, "em_1"), QStringLiteral("900"));
            swept = faults::sweep(desk.sqlhy(), [&] {
                desk.messages.clear();
                driver::click(w, QStringLiteral("cb_13"));
            }, [&](const QString &where) {
                const msg::Box box = desk.messages.last();
                const bool told = desk.messages.count() == 1 && box.title == kError && box.text.startsWith(kFailText)
                                  && box.text.contains(Transaction::kInjectedFault);
                const bool kept = !w.closeRequested() && edit(w, "sle_2")->text() == QStringLiteral("张三丰")
                                  && edit(w, "em_1")->text() == QStringLiteral("900");
                if (!told || !kept)
                    qWarning("%s: %s", qPrintable(where), qPrintable(desk.messages.texts().join(QLatin1String(" / "))));
                return told && kept;
            });
            closed = w.closeRequested();
        }));
        QVERIFY2(swept.ok, qPrintable(swept.problem));
        QVERIFY(closed);
        QCOMPARE(desk.memberScalar(QStringLiteral("SELECT hyxm FROM xy_hygl WHERE hybh = ?"), {kCard}).toString(), QStringLiteral("张三丰"));
        QCOMPARE(desk.memberScalar(QStringLiteral("SELECT dqjf FROM xy_hygl WHERE hybh = ?"), {kCard}).toInt(), 900);
        booksBalance(desk);
    }

    // A change of type that would leave a stored-value card's balance or a count card's uses
    // behind is refused, as the card stands at 保存 (a top-up by another PC meanwhile counts);
    // the window stays open and nothing is written. Other changes of type are saved.
    void refusesATypeThatStrandsValue_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("balance");  // czje at opening
        QTest::addColumn<int>("uses");         // cs at opening
        QTest::addColumn<QString>("toppedUp"); // by another PC after opening; empty: none
        QTest::addColumn<QString>("changedTo");
        QTest::addColumn<QString>("refusal");  // empty: saved
        const QString discount = card_issue::kDiscountCard;
        QTest::newRow("stored value with a balance to a discount card")
            << kStoredValue << "500.00" << 0 << "" << discount << strandedValueText(kCard, Money::fromYuan(500), discount);
        QTest::newRow("stored value with a balance to a count card")
            << kStoredValue << "0.01" << 0 << "" << kCount << strandedValueText(kCard, Money::fromCents(1), kCount);
        QTest::newRow("stored value topped up after opening with 0")
            << kStoredValue << "0.00" << 0 << "30" << discount << strandedValueText(kCard, Money::fromYuan(30), discount);
        QTest::newRow("stored value with 0 to a discount card") << kStoredValue << "0.00" << 0 << "" << discount << "";
        QTest::newRow("stored value with a balance stays stored value") << kStoredValue << "500.00" << 0 << "" << kStoredValue << "";
        QTest::newRow("count card with uses to a stored-value card")
            << kCount << "0.00" << 7 << "" << kStoredValue << strandedUsesText(kCard, 7, kStoredValue);
        QTest::newRow("count card with uses to a discount card")
            << kCount << "0.00" << 1 << "" << discount << strandedUsesText(kCard, 1, discount);
        QTest::newRow("count card with no uses to a discount card") << kCount << "0.00" << 0 << "" << discount << "";
        QTest::newRow("count card with uses stays a count card") << kCount << "0.00" << 7 << "" << kCount << "";
        QTest::newRow("discount card to a stored-value card") << discount << "0.00" << 0 << "" << kStoredValue << "";
    }
    void refusesATypeThatStrandsValue()
    {
        QFETCH(QString, kind);
        QFETCH(QString, balance);
        QFETCH(int, uses);
        QFETCH(QString, toppedUp);
        QFETCH(QString, changedTo);
        QFETCH(QString, refusal);
        member_desk::Desk desk;
        REQUIRE_MEMBER_DESK(desk);
        addLevelsAndGoods(desk);
        fixtures::Members members = desk.members();
        members.card(kCard, {.holder = QStringLiteral("张三"), .kind = kind, .balance = *Money::parse(balance), .uses = uses,
                             .level = QStringLiteral("金卡")});
        QVERIFY2(members.ok(), qPrintable(members.error()));

        std::optional<faults::Snapshot> before;
        bool closed = false;
        QVERIFY(inChangeWindow(desk, kCard, [&](ResponseWindow &w) {
            if (!toppedUp.isEmpty()) {
                fixtures::Members other = desk.members();
                QVERIFY2(other.topUp(kCard, *Money::parse(toppedUp)).ok(), qPrintable(other.error()));
            }
            QVERIFY(driver::choose(list(w, "ddlb_1"), changedTo));
            retype(edit(w, "sle_2"), QStringLiteral("张三丰"));
            before = faults::Snapshot::take(desk.sqlhy());
            driver::click(w, QStringLiteral("cb_13"));
            closed = w.closeRequested();
            if (!closed)
                QCOMPARE(edit(w, "sle_2")->text(), QStringLiteral("张三丰"));
        }));

        const QString kindAfter = desk.memberScalar(QStringLiteral("SELECT hyklx FROM xy_hygl WHERE hybh = ?"), {kCard}).toString();
        if (refusal.isEmpty()) {
            QCOMPARE(desk.messages.texts(), QStringList());
            QVERIFY(closed);
            QCOMPARE(kindAfter, changedTo);
        } else {
            QCOMPARE(desk.messages.count(), 1);
            QCOMPARE(desk.messages.last().title, kError);
            QCOMPARE(desk.messages.last().text, refusal);
            QVERIFY(!closed);
            const QString changed = before->difference(faults::Snapshot::take(desk.sqlhy()));
            QVERIFY2(changed.isEmpty(), qPrintable(changed));
            QCOMPARE(kindAfter, kind);
        }
        booksBalance(desk);
    }

    // Another PC tops up an empty stored-value card while it is changed into a discount card:
    // the change waits for the top-up and then refuses, so the value is not stranded.
    void aTopUpAtTheSameMomentKeepsTheType()
    {
        member_desk::Desk desk;
        REQUIRE_MEMBER_DESK(desk);
        if (TestDatabase::backend() != QLatin1String("postgres"))
            QSKIP("the embedded database lets one PC write at a time");
        fixtures::Members members = desk.members();
        members.card(kCard, {.kind = kStoredValue});
        QVERIFY2(members.ok(), qPrintable(members.error()));
        const std::optional<Loaded> loaded = load(db::sqlhy(), kCard);
        QVERIFY(loaded);
        OtherPc other(desk.database.connectionSpec(), [](Operation &op) {
            return card_journal::credit(op, {kCard, QStringLiteral("K1"), {}, QStringLiteral("B"), {}}, Money::fromYuan(30), {})
                .has_value();
        });
        QVERIFY2(other.hold(), qPrintable(other.failure()));
        Typed typed = typedOver(*loaded);
        typed.form.kind = card_issue::kDiscountCard;
        QVERIFY(!save(*loaded, typed));
        QVERIFY2(other.finish(), "the change did not wait for the other PC's top-up");

        QCOMPARE(desk.messages.last().text, strandedValueText(kCard, Money::fromYuan(30), card_issue::kDiscountCard));
        QCOMPARE(accountOf(desk, kCard).section(QLatin1Char('|'), 2, 2), kStoredValue);
        QCOMPARE(Money::fromVariant(desk.memberScalar(QStringLiteral("SELECT czje FROM xy_hygl WHERE hybh = ?"), {kCard})),
                 Money::fromYuan(30));
        booksBalance(desk);
    }

    // What the window does not save: nothing is written, and the window stays open after a
    // refusal with what the operator typed.
    void savesNothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("deleted");  // by another PC: 0 not, 1 before the window opened, 2 after
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("title");  // empty: no message, the window closed
        QTest::addColumn<QString>("text");
        QTest::newRow("stored-value card whose confirmation differs")
            << kStoredValue << 0 << "cb_13" << "提示" << card_issue::checkText(card_issue::Check::Password);
        QTest::newRow("an account deleted after opening") << kCount << 2 << "cb_13" << kError << goneText(kCard);
        QTest::newRow("an account deleted before opening, a card type chosen")
            << kCount << 1 << "cb_13" << kError << goneText(kCard);
        QTest::newRow("取消") << kStoredValue << 0 << "cb_14" << "" << "";
    }
    void savesNothing()
    {
        QFETCH(QString, kind);
        QFETCH(int, deleted);
        QFETCH(QString, button);
        QFETCH(QString, title);
        QFETCH(QString, text);
        member_desk::Desk desk;
        REQUIRE_MEMBER_DESK(desk);
        seed(desk, kind);
        addLevelsAndGoods(desk);

        const auto deleteCard = [&] {
            QVERIFY(commitOnMembers(desk, QStringLiteral("DELETE FROM xy_hygl WHERE hybh = ?"), {kCard}));
        };
        std::optional<faults::Snapshot> before;
        bool closed = false;
        QString name;
        QVERIFY(inChangeWindow(desk, kCard, [&](ResponseWindow &w) {
            if (deleted == 1) {
                QCOMPARE(edit(w, "sle_1")->text(), kCard);
                QCOMPARE(edit(w, "sle_2")->text(), QString());
                QVERIFY(driver::choose(list(w, "ddlb_1"), kind));
            }
            retype(edit(w, "sle_2"), QStringLiteral("张三丰"));
            retype(edit(w, "em_1"), QStringLiteral("900"));
            retype(edit(w, "sle_4"), QStringLiteral("1234"));
            retype(edit(w, "sle_5"), QStringLiteral("12345"));
            if (deleted == 2)
                deleteCard();
            before = faults::Snapshot::take(desk.sqlhy());
            driver::click(w, button);
            closed = w.closeRequested();
            name = edit(w, "sle_2")->text();
        }, {.beforeButton = [&](ResponseWindow &) {
            if (deleted == 1)
                deleteCard();
        }}));

        const QString changed = before->difference(faults::Snapshot::take(desk.sqlhy()));
        QVERIFY2(changed.isEmpty(), qPrintable(changed));
        QCOMPARE(closed, title.isEmpty());
        QCOMPARE(name, QStringLiteral("张三丰"));
        if (title.isEmpty()) {
            QCOMPARE(desk.messages.count(), 0);
        } else {
            QCOMPARE(desk.messages.count(), 1);
            QCOMPARE(desk.messages.last().title, title);
            QCOMPARE(desk.messages.last().text, text);
        }
    }
};

QTEST_MAIN(CardChangeTest)
#include "tst_card_change.moc"
