#include "member_desk.h"

#include "form_drive.h"
#include "hotel/card_journal.h"
#include "hotel/session.h"
#include "invariants.h"
#include "issued_cards.h"
#include "members/onecard/names.h"
#include "members/onecard/top_up_data.h"
#include "other_pc.h"
#include "refused_updates.h"
#include "platform/dw_control.h"

// 会员充值 and 会员充次 as the operator reaches them: 一卡通管理, a click on the card's row, 充值 or
// 充次. A top-up writes the store's bill for the amount paid, raises the card relatively through
// its journal and records the figures read back; the manager then shows the card's new figures.
using form_drive::edit;
using form_drive::inManagerWindow;

namespace {

const QString kCard = QStringLiteral("A001");
const QString kStoredValue = QStringLiteral("储值卡");
const QString kCount = QStringLiteral("计次卡");

// A card of `kind` holding 50.00 (stored value) or 10 uses (count card), held by 张三.
void seed(member_desk::Desk &desk, const QString &kind)
{
    fixtures::Members members = desk.members();
    members.card(kCard, {.holder = QStringLiteral("张三"), .kind = kind,
                         .balance = kind == kStoredValue ? Money::fromYuan(50) : Money(), .uses = kind == kCount ? 10 : 0});
    QVERIFY2(members.ok(), qPrintable(members.error()));
}

void setRatio(member_desk::Desk &desk, const QVariant &ratio)
{
    Transaction &t = desk.sqlhy();
    QVERIFY(t.execute(QStringLiteral("INSERT INTO xy_hysz_hyzc (jfjf, zdvl) VALUES ('10', ?)"), {ratio}) && t.commit());
}

// czkye|ccczje|zdxjbl|zdxjje|ccczhje|hykbh|ckrxm|czy|mdmc|dh, in the order written.
QStringList records(Transaction &members)
{
    QStringList out;
    for (const Row &r : members.select(QStringLiteral("SELECT * FROM xy_hygl_hycz ORDER BY rq, dh")))
        out.append(QStringList{issued::money(r, "czkye"), issued::money(r, "ccczje"), issued::cell(r, "zdxjbl"),
                               issued::money(r, "zdxjje"), issued::money(r, "ccczhje"), issued::cell(r, "hykbh"),
                               issued::cell(r, "ckrxm"), issued::cell(r, "czy"), issued::cell(r, "mdmc"), issued::cell(r, "dh")}
                       .join(QLatin1Char('|')));
    return out;
}

// The figures of the card: czje|cs.
QString figures(member_desk::Desk &desk)
{
    const auto row = desk.sqlhy().selectOne(QStringLiteral("SELECT czje, cs FROM xy_hygl WHERE hybh = ?"), {kCard});
    return row ? issued::money(*row, "czje") + QLatin1Char('|') + issued::cell(*row, "cs") : QStringLiteral("<no card>");
}

void booksBalance(member_desk::Desk &desk)
{
    const auto violations = desk.headOffice ? invariants::check(desk.database.sqlca(), desk.sqlhy())
                                            : invariants::check(desk.database.sqlca());
    QVERIFY2(violations.isEmpty(), qPrintable(invariants::describe(violations)));
}

struct Typed {
    QString amount;
    QString uses;  // 会员充次 only
};

const char *buttonOf(const QString &kind)
{
    return kind == kStoredValue ? "cb_4" : "cb_11";
}
const char *windowOf(const QString &kind)
{
    return kind == kStoredValue ? names::w_hygl_hycz : names::w_hygl_hycc;
}

// The window as it stands after the typing and 确定: whether it closed, and the credited value shown.
struct Seen {
    bool closed = false;
    QString credited;  // em_2 of 会员充值
    QString amount;    // em_1, what the operator typed, while open
    QString listed;    // the manager's czje|cs of the card after the dialog
};

Seen topUpInWindow(member_desk::Desk &desk, const QString &kind, const Typed &typed,
                   const std::function<void(ResponseWindow &)> &beforeOk = {})
{
    Seen seen;
    const bool opened = inManagerWindow(
        desk, buttonOf(kind), windowOf(kind),
        [&](ResponseWindow &window) {
            QPointer<ResponseWindow> alive(&window);
            driver::type(edit(window, "em_1"), typed.amount);
            if (kind == kCount)
                driver::type(edit(window, "sle_3"), typed.uses);
            if (beforeOk)
                beforeOk(window);
            driver::click(window, QStringLiteral("cb_8"));
            driver::settle();
            seen.closed = alive.isNull() || !alive->isVisible();
            if (!seen.closed) {
                seen.amount = edit(window, "em_1")->text();
                if (kind == kStoredValue)
                    seen.credited = edit(window, "em_2")->text();
                window.close();
            }
        },
        kCard,
        {.afterClose = [&](ResponseWindow &manager) {
             const auto *cards = driver::child<dw::DataWindow>(manager, QStringLiteral("dw_1"));
             const int row = cards->store().find(dw::where(QStringLiteral("hybh"), dw::Op::Eq, kCard));
             if (row >= 1)
                 seen.listed = cards->store().itemString(row, QStringLiteral("czje")) + QLatin1Char('|')
                               + cards->store().itemString(row, QStringLiteral("cs"));
         }});
    if (!opened)
        qWarning("the top-up window did not open");
    return seen;
}

} // namespace

class CardTopUpTest : public QObject {
    Q_OBJECT
private slots:
    // A posting: the record's figures (czkye|ccczje|zdxjbl|zdxjje|ccczhje), the bill's amounts,
    // the card's czje|cs and the journal's change; the message names what the card now holds.
    void postsTheTopUp_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("chain");
        QTest::addColumn<QVariant>("ratio");  // the policy's; invalid: no policy row
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("uses");
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("journal");  // lx|je|cs
        QTest::addColumn<QString>("message");
        QTest::newRow("ratio 1.2: 100 paid, 120 credited")
            << kStoredValue << false << QVariant(QStringLiteral("1.2")) << "100" << ""
            << "50.00|100.00|1.2|120.00|170.00" << "170.00|0" << "充值|120.00|0" << "充值成功!会员[A001]当前卡内总余额为:170";
        QTest::newRow("ratio 1.005: taken exactly, 100.50 credited")
            << kStoredValue << false << QVariant(QStringLiteral("1.005")) << "100" << ""
            << "50.00|100.00|1.005|100.50|150.50" << "150.50|0" << "充值|100.50|0" << "充值成功!会员[A001]当前卡内总余额为:150.5";
        QTest::newRow("chain mode: the head office's card")
            << kStoredValue << true << QVariant(QStringLiteral("1.2")) << "100" << ""
            << "50.00|100.00|1.2|120.00|170.00" << "170.00|0" << "充值|120.00|0" << "充值成功!会员[A001]当前卡内总余额为:170";
        QTest::newRow("ratio 0: conversion off, the amount credited")
            << kStoredValue << false << QVariant(QStringLiteral("0")) << "100" << ""
            << "50.00|100.00|0|100.00|150.00" << "150.00|0" << "充值|100.00|0" << "充值成功!会员[A001]当前卡内总余额为:150";
        QTest::newRow("no policy: the amount credited")
            << kStoredValue << false << QVariant() << "99.99" << ""
            << "50.00|99.99|0|99.99|149.99" << "149.99|0" << "充值|99.99|0" << "充值成功!会员[A001]当前卡内总余额为:149.99";
        QTest::newRow("ratio 1.05 on 0.10: half a cent away from zero")
            << kStoredValue << false << QVariant(QStringLiteral("1.05")) << "0.1" << ""
            << "50.00|0.10|1.05|0.11|50.11" << "50.11|0" << "充值|0.11|0" << "充值成功!会员[A001]当前卡内总余额为:50.11";
        QTest::newRow("count card: 5 uses for 0.01 on 10")
            << kCount << false << QVariant(QStringLiteral("1.2")) << "0.01" << "5"
            << "0.00|0.01|<null>|0.01|0.00" << "0.00|15" << "充次|0.00|5" << "充次成功!会员[A001]当前总次数为:15";
        QTest::newRow("count card, chain mode")
            << kCount << true << QVariant() << "20" << "1"
            << "0.00|20.00|<null>|20.00|0.00" << "0.00|11" << "充次|0.00|1" << "充次成功!会员[A001]当前总次数为:11";
    }
    void postsTheTopUp()
    {
        QFETCH(QString, kind);
        QFETCH(bool, chain);
        QFETCH(QVariant, ratio);
        QFETCH(QString, amount);
        QFETCH(QString, uses);
        QFETCH(QString, record);
        QFETCH(QString, card);
        QFETCH(QString, journal);
        QFETCH(QString, message);
        member_desk::Desk desk({.chain = chain});
        REQUIRE_MEMBER_DESK(desk);
        seed(desk, kind);
        if (ratio.isValid())
            setRatio(desk, ratio);
        const qint64 journalBefore = issued::count(desk.sqlhy(), QStringLiteral("xy_hygl_mx"));

        const Seen seen = topUpInWindow(desk, kind, {amount, uses});

        QVERIFY(seen.closed);
        QCOMPARE(desk.messages.last().text, message);
        QCOMPARE(seen.listed, card);
        QCOMPARE(figures(desk), card);
        const QStringList written = records(desk.sqlhy());
        QCOMPARE(written.size(), 1);
        const QString bill = written.first().section(QLatin1Char('|'), 9);
        const Session &session = session::current();
        const QString expected =
            QStringList({record, kCard, QStringLiteral("张三"), session.login_name, session.g_mdmc, bill}).join(QLatin1Char('|'));
        QCOMPARE(written.first(), expected);
        const QStringList bills = issued::bills(desk.database.sqlca());
        QCOMPARE(bills.size(), 1);
        const QStringList b = bills.first().split(QLatin1Char('|'));
        const QString paid = Money::parse(amount)->toPlain();
        const QString note = kind == kStoredValue ? QStringLiteral("客房充值") : QStringLiteral("客房充次");
        const QString item = kind == kStoredValue ? QStringLiteral("会员充值") : QStringLiteral("会员充次");
        // dh|zj|zk|zkhje|ss|czy|sj|bz|jjfs|jdsj|jbjh and sph|xfxm|dj|sl|xmzj|xfrq|czy|rzrq|syy|jjfs|jbjh
        const QStringList billSeen{b[0], b[1], b[2], b[3], b[4], b[7], b[8], b[10], b[11], b[12], b[13], b[14], b[15], b[19]};
        const QStringList billExpected{bill, paid, QStringLiteral("10"), paid, paid, note + kCard, QStringLiteral("现金结帐"),
                                       QStringLiteral("0"), kCard, item, paid, QStringLiteral("1"), paid, session.login_name};
        QCOMPARE(billSeen, billExpected);
        const QStringList rows = issued::journal(desk.sqlhy());
        QCOMPARE(rows.size(), journalBefore + 1);
        const QStringList j = rows.last().split(QLatin1Char('|'));
        QCOMPARE(QStringList({j[1], j[2], j[3], j[6]}).join(QLatin1Char('|')), journal + QLatin1Char('|') + bill);
        booksBalance(desk);
    }

    // What is no posting: no amount (nothing happens, the dialog stays), an amount of 0 or uses
    // that are no whole number of at least 1 (refused with a message). Nothing is written either way.
    void writesNothingWithout_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("uses");
        QTest::addColumn<QString>("message");
        const QString refused = QStringLiteral("此次充次次数必须是不小于1的整数!");
        QTest::newRow("stored value, no amount") << kStoredValue << "" << "" << "";
        QTest::newRow("stored value, 0.00") << kStoredValue << "0.00" << "" << top_up::amountRefusal(top_up::Kind::StoredValue);
        QTest::newRow("count, 0.00") << kCount << "0.00" << "5" << top_up::amountRefusal(top_up::Kind::Uses);
        QTest::newRow("count, no uses") << kCount << "10" << "" << refused;
        QTest::newRow("count, 0 uses") << kCount << "10" << "0" << refused;
        QTest::newRow("count, negative uses") << kCount << "10" << "-2" << refused;
        QTest::newRow("count, uses no number") << kCount << "10" << "5x" << refused;
    }
    void writesNothingWithout()
    {
        QFETCH(QString, kind);
        QFETCH(QString, amount);
        QFETCH(QString, uses);
        QFETCH(QString, message);
        member_desk::Desk desk;
        REQUIRE_MEMBER_DESK(desk);
        seed(desk, kind);
        const faults::Snapshot before = faults::Snapshot::take(desk.database.sqlca());
        desk.messages.clear();

        const Seen seen = topUpInWindow(desk, kind, {amount, uses});

        QVERIFY(!seen.closed);
        QCOMPARE(desk.messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(before.difference(faults::Snapshot::take(desk.database.sqlca())), QString());
    }

    // An amount that is no top-up is refused with a message; the dialog stays open with the
    // amount as typed, and nothing is written.
    void refusesAnAmountThatIsNoTopUp_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("amount");
        QTest::newRow("stored value, 0") << kStoredValue << "0";
        QTest::newRow("stored value, three decimals") << kStoredValue << "12.345";
        QTest::newRow("stored value, letters") << kStoredValue << "abc";
        QTest::newRow("stored value, a number and a letter") << kStoredValue << "12元";
        QTest::newRow("stored value, six whole digits") << kStoredValue << "123456";
        QTest::newRow("stored value, negative") << kStoredValue << "-5";
        QTest::newRow("count card, three decimals") << kCount << "1.001";
        QTest::newRow("count card, letters") << kCount << "十元";
    }
    void refusesAnAmountThatIsNoTopUp()
    {
        QFETCH(QString, kind);
        QFETCH(QString, amount);
        member_desk::Desk desk;
        REQUIRE_MEMBER_DESK(desk);
        seed(desk, kind);
        const faults::Snapshot before = faults::Snapshot::take(desk.database.sqlca());
        desk.messages.clear();

        const Seen seen = topUpInWindow(desk, kind, {amount, QStringLiteral("5")});

        QVERIFY(!seen.closed);
        QCOMPARE(seen.amount, amount);
        QCOMPARE(desk.messages.count(), 1);
        QCOMPARE(desk.messages.last().title, QStringLiteral("提示"));
        QCOMPARE(desk.messages.last().text,
                 top_up::amountRefusal(kind == kStoredValue ? top_up::Kind::StoredValue : top_up::Kind::Uses));
        QCOMPARE(before.difference(faults::Snapshot::take(desk.database.sqlca())), QString());
        booksBalance(desk);
    }

    // The card changes between the opening and 确定: a payment from it keeps, the record and the
    // message show the figures read back; a card deleted meanwhile is refused, nothing written.
    void theCardAsItStandsAtPosting_data()
    {
        QTest::addColumn<bool>("deleted");
        QTest::newRow("spent meanwhile") << false;
        QTest::newRow("deleted meanwhile") << true;
    }
    void theCardAsItStandsAtPosting()
    {
        QFETCH(bool, deleted);
        member_desk::Desk desk;
        REQUIRE_MEMBER_DESK(desk);
        seed(desk, kStoredValue);
        setRatio(desk, QStringLiteral("1.2"));
        const Seen seen = topUpInWindow(desk, kStoredValue, {QStringLiteral("100"), {}}, [&](ResponseWindow &) {
            if (deleted) {
                QVERIFY(desk.sqlhy().execute(QStringLiteral("DELETE FROM xy_hygl WHERE hybh = ?"), {kCard}) && desk.sqlhy().commit());
            } else {
                fixtures::Members members = desk.members();
                QVERIFY(members.spend(kCard, Money::fromYuan(20)).ok());
            }
        });
        if (deleted) {
            QVERIFY(!seen.closed);
            QCOMPARE(desk.messages.last().title, QStringLiteral("错误"));
            QVERIFY2(desk.messages.last().text.startsWith(QStringLiteral("会员储值发生错误,错误原因")),
                     qPrintable(desk.messages.last().text));
            QCOMPARE(issued::count(desk.sqlhy(), QStringLiteral("xy_hygl_hycz")), 0);
            QCOMPARE(issued::count(desk.database.sqlca(), QStringLiteral("xy_jz")), 0);
            return;
        }
        QVERIFY(seen.closed);
        QCOMPARE(figures(desk), QStringLiteral("150.00|0"));
        QCOMPARE(records(desk.sqlhy()).first().section(QLatin1Char('|'), 0, 4), QStringLiteral("30.00|100.00|1.2|120.00|150.00"));
        QCOMPARE(desk.messages.last().text, QStringLiteral("充值成功!会员[A001]当前卡内总余额为:150"));
        booksBalance(desk);
    }

    // The ratio is the policy's as read at open, and the operator may type over it (a click puts
    // the cursor there; it is no tab stop). Leaving the amount or the ratio shows the credit, and
    // 确定 credits at the ratio typed, taken exactly: amount × ratio to the cent once, the record
    // holding the ratio beside its product (czkye|ccczje|zdxjbl|zdxjje|ccczhje).
    void theRatioMayBeTypedOver_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("atPolicy");  // em_2 at the policy's 1.2
        QTest::addColumn<QString>("ratio");
        QTest::addColumn<QString>("shown");     // em_2 at the ratio typed
        QTest::addColumn<QString>("record");
        QTest::newRow("1.5") << "100" << "120.00" << "1.5" << "150.00" << "50.00|100.00|1.5|150.00|200.00";
        QTest::newRow("1.125: 112.50") << "100" << "120.00" << "1.125" << "112.50" << "50.00|100.00|1.125|112.50|162.50";
        QTest::newRow("1.005: 100.50") << "100" << "120.00" << "1.005" << "100.50" << "50.00|100.00|1.005|100.50|150.50";
        QTest::newRow("0.333: 33.30") << "100" << "120.00" << "0.333" << "33.30" << "50.00|100.00|0.333|33.30|83.30";
        QTest::newRow("1.125 on 33.33: 37.49625 to the cent")
            << "33.33" << "40.00" << "1.125" << "37.50" << "50.00|33.33|1.125|37.50|87.50";
        QTest::newRow("0.333 on 0.15: 0.04995 to the cent") << "0.15" << "0.18" << "0.333" << "0.05" << "50.00|0.15|0.333|0.05|50.05";
    }
    void theRatioMayBeTypedOver()
    {
        QFETCH(QString, amount);
        QFETCH(QString, ratio);
        QFETCH(QString, record);
        member_desk::Desk desk;
        REQUIRE_MEMBER_DESK(desk);
        seed(desk, kStoredValue);
        setRatio(desk, QStringLiteral("1.2"));
        const Seen seen = topUpInWindow(desk, kStoredValue, {amount, {}}, [&](ResponseWindow &w) {
            QCOMPARE(edit(w, "sle_4")->text(), QStringLiteral("50.00"));
            QLineEdit *field = edit(w, "sle_5");
            QCOMPARE(field->text(), QStringLiteral("1.2"));
            QVERIFY(!field->isReadOnly());
            QVERIFY(!(field->focusPolicy() & Qt::TabFocus));
            form_drive::enter(edit(w, "em_1"));
            QCOMPARE(form_drive::focused(), QStringLiteral("cb_8"));
            QTEST(edit(w, "em_2")->text(), "atPolicy");
            QTest::mouseClick(field, Qt::LeftButton);
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            driver::type(field, ratio);
            driver::leave(field);
            QTEST(edit(w, "em_2")->text(), "shown");
            QCOMPARE(issued::count(desk.sqlhy(), QStringLiteral("xy_hygl_hycz")), 0);
        });
        QVERIFY(seen.closed);
        QCOMPARE(records(desk.sqlhy()).first().section(QLatin1Char('|'), 0, 4), record);
        QCOMPARE(figures(desk), record.section(QLatin1Char('|'), 4) + QStringLiteral("|0"));
        booksBalance(desk);
    }

    // A ratio whose credit no amount column holds: the credit field shows none and 确定 is
    // refused with the amount range, nothing written.
    void aCreditBeyondTheColumnIsRefused()
    {
        member_desk::Desk desk;
        REQUIRE_MEMBER_DESK(desk);
        seed(desk, kStoredValue);
        const faults::Snapshot before = faults::Snapshot::take(desk.database.sqlca());
        desk.messages.clear();
        const Seen seen = topUpInWindow(desk, kStoredValue, {QStringLiteral("99999"), {}}, [&](ResponseWindow &w) {
            QLineEdit *field = edit(w, "sle_5");
            QTest::mouseClick(field, Qt::LeftButton);
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            driver::type(field, QStringLiteral("9999999999"));
            driver::leave(field);
            QCOMPARE(edit(w, "em_2")->text(), QString());
        });
        QVERIFY(!seen.closed);
        QCOMPARE(desk.messages.count(), 1);
        QVERIFY2(desk.messages.last().text.contains(Money::beyondColumnText()), qPrintable(desk.messages.last().text));
        QCOMPARE(issued::count(desk.sqlhy(), QStringLiteral("xy_hygl_hycz")), 0);
        QCOMPARE(before.difference(faults::Snapshot::take(desk.database.sqlca())), QString());
        booksBalance(desk);
    }

    // After the posting the manager reads its list again, its search in force: when the list no
    // longer shows the card (another PC renamed its holder meanwhile), the dialog stays open with
    // what it read at open; the card is credited all the same.
    void staysOpenWhenTheListNoLongerShowsTheCard_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("stored value") << kStoredValue;
        QTest::newRow("count card") << kCount;
    }
    void staysOpenWhenTheListNoLongerShowsTheCard()
    {
        QFETCH(QString, kind);
        member_desk::Desk desk;
        REQUIRE_MEMBER_DESK(desk);
        seed(desk, kind);
        bool closed = true;
        QString shownBalance;
        const bool opened = inManagerWindow(
            desk, buttonOf(kind), windowOf(kind),
            [&](ResponseWindow &window) {
                QPointer<ResponseWindow> alive(&window);
                QVERIFY(desk.sqlhy().execute(QStringLiteral("UPDATE xy_hygl SET hyxm = '李四' WHERE hybh = ?"), {kCard})
                        && desk.sqlhy().commit());
                driver::type(edit(window, "em_1"), QStringLiteral("10"));
                if (kind == kCount)
                    driver::type(edit(window, "sle_3"), QStringLiteral("2"));
                driver::click(window, QStringLiteral("cb_8"));
                driver::settle();
                closed = alive.isNull() || !alive->isVisible();
                if (!closed) {
                    shownBalance = edit(window, "sle_4")->text();
                    window.close();
                }
            },
            kCard,
            {.beforeButton = [&](ResponseWindow &manager) {
                auto *search = driver::child<QLineEdit>(manager, QStringLiteral("sle_1"));
                QVERIFY(driver::type(search, QStringLiteral("张三")));
                driver::leave(search);
                QVERIFY(form_drive::clickRow(driver::child<dw::DataWindow>(manager, QStringLiteral("dw_1")),
                                             QStringLiteral("hybh"), kCard));
            }});
        QVERIFY(opened);
        QVERIFY(!closed);
        QCOMPARE(shownBalance, kind == kStoredValue ? QStringLiteral("50.00") : QStringLiteral("10"));
        QCOMPARE(desk.messages.last().title, QStringLiteral("提示"));
        QCOMPARE(figures(desk), kind == kStoredValue ? QStringLiteral("60.00|0") : QStringLiteral("0.00|12"));
        booksBalance(desk);
    }

    // A fault at each statement and at each commit, on either connection, leaves both as they
    // were and says so; without one the card is topped up by one commit on each.
    void faultLeavesNothing_data()
    {
        QTest::addColumn<bool>("chain");
        QTest::addColumn<QString>("kind");
        QTest::newRow("stored value") << false << kStoredValue;
        QTest::newRow("count card") << false << kCount;
        QTest::newRow("stored value, chain") << true << kStoredValue;
        QTest::newRow("count card, chain") << true << kCount;
    }
    void faultLeavesNothing()
    {
        QFETCH(bool, chain);
        QFETCH(QString, kind);
        member_desk::Desk desk({.chain = chain});
        REQUIRE_MEMBER_DESK(desk);
        seed(desk, kind);
        setRatio(desk, QStringLiteral("1.2"));
        const top_up::Kind k = kind == kStoredValue ? top_up::Kind::StoredValue : top_up::Kind::Uses;
        const top_up::Request request{k, kCard, QStringLiteral("张三"), Money::fromYuan(100), QStringLiteral("1.2"), 5};
        const QString problem = issued::sweepBoth(desk, true, [&](int) { return top_up::post(request).saved; });
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        const int runs = chain ? 2 : 1;
        const QString held = kind == kStoredValue ? QStringLiteral("%1|0").arg((Money::fromYuan(50) + Money::fromYuan(120) * runs).toPlain())
                                                  : QStringLiteral("0.00|%1").arg(10 + 5 * runs);
        QCOMPARE(figures(desk), held);
        QCOMPARE(issued::count(desk.sqlhy(), QStringLiteral("xy_hygl_hycz")), runs);
        booksBalance(desk);
    }

    // Through the window, a fault at each statement and at the commit (in chain mode those of
    // the head office, the store's bill then undone): one "错误" box, both databases as they
    // were, the window open with what was typed; the clean run closes it and the books balance.
    void faultInTheWindowKeepsWhatWasTyped_data()
    {
        QTest::addColumn<bool>("chain");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("after");  // czje|cs
        QTest::newRow("stored value") << false << kStoredValue << "150.00|0";
        QTest::newRow("count card") << false << kCount << "0.00|15";
        QTest::newRow("stored value, chain") << true << kStoredValue << "150.00|0";
    }
    void faultInTheWindowKeepsWhatWasTyped()
    {
        QFETCH(bool, chain);
        QFETCH(QString, kind);
        member_desk::Desk desk({.chain = chain});
        REQUIRE_MEMBER_DESK(desk);
        seed(desk, kind);
        Transaction &store = desk.database.sqlca();
        const faults::Snapshot storeBefore = faults::Snapshot::take(store);
        faults::Result swept;
        const bool opened = inManagerWindow(desk, buttonOf(kind), windowOf(kind), [&](ResponseWindow &window) {
            const QPointer<ResponseWindow> alive(&window);
            driver::type(edit(window, "em_1"), QStringLiteral("100"));
            if (kind == kCount)
                driver::type(edit(window, "sle_3"), QStringLiteral("5"));
            swept = faults::sweep(desk.sqlhy(), [&] {
                desk.messages.clear();
                driver::click(window, QStringLiteral("cb_8"));
                driver::settle();
            }, [&](const QString &where) {
                const bool told = desk.messages.count() == 1 && desk.messages.last().title == QStringLiteral("错误")
                                  && desk.messages.last().text.contains(Transaction::kInjectedFault);
                const bool kept = alive && alive->isVisible() && edit(window, "em_1")->text() == QStringLiteral("100")
                                  && (kind != kCount || edit(window, "sle_3")->text() == QStringLiteral("5"));
                const QString left = &store == &desk.sqlhy() ? QString() : storeBefore.difference(faults::Snapshot::take(store));
                if (!told || !kept || !left.isEmpty())
                    qWarning("%s: %s\n%s", qPrintable(where), qPrintable(desk.messages.texts().join(QLatin1String(" / "))),
                             qPrintable(left));
                return told && kept && left.isEmpty();
            });
        }, kCard);
        QVERIFY(opened);
        QVERIFY2(swept.ok, qPrintable(swept.problem));
        QTEST(figures(desk), "after");
        QCOMPARE(issued::count(store, QStringLiteral("xy_jz")), 1);
        booksBalance(desk);
    }

    // Two databases: when the head office refuses its commit after the store's, the bill is
    // removed again and the message names the card, the amount and the bill.
    void failingMemberCommitRemovesTheBill()
    {
        member_desk::Desk desk({.chain = true});
        REQUIRE_MEMBER_DESK(desk);
        seed(desk, kStoredValue);
        desk.sqlhy().armFaults({0, true, {}});
        const top_up::Outcome outcome =
            top_up::post({top_up::Kind::StoredValue, kCard, QStringLiteral("张三"), *Money::parse(QStringLiteral("99.50")), {}, 0});
        desk.sqlhy().disarmFaults();
        QVERIFY(!outcome.saved);
        const QString text = desk.messages.last().text;
        for (const QString &named : {kCard, QStringLiteral("99.50"), QStringLiteral("K"), Transaction::kInjectedFault})
            QVERIFY2(text.contains(named), qPrintable(text));
        QCOMPARE(issued::count(desk.database.sqlca(), QStringLiteral("xy_jz")), 0);
        QCOMPARE(figures(desk), QStringLiteral("50.00|0"));
        booksBalance(desk);
    }

    // Two databases, the head office's commit failing after the store's bill was saved: the head
    // office is asked whether the card's change went through all the same (a connection lost
    // during its COMMIT). Found saved, the top-up stands; not saved, the bill is taken back (kept
    // and named when the store refuses that); while the head office cannot be asked, the bill is
    // kept and named with the card and the amount. The card manager opened next (as after the
    // next login) settles what was kept; the books balance then.
    void headOfficeCommitFails_data()
    {
        QTest::addColumn<bool>("wentThrough");  // the change committed, its answer lost
        QTest::addColumn<bool>("answers");      // the head office answers the question after it
        QTest::addColumn<bool>("undoRefused");  // the store refuses to take the bill back
        QTest::addColumn<QString>("told");      // the box after 确定
        QTest::addColumn<QString>("card");      // czje|cs after it
        QTest::addColumn<int>("bills");         // xy_jz after it
        QTest::addColumn<QString>("toldNext");  // when the manager opens next; empty: nothing
        QTest::addColumn<int>("billsNext");
        const QString undone = QStringLiteral("会员卡A001未能充值，已撤销其收款帐单K261220000001（金额100.00）。");
        QTest::newRow("lost after saving, the head office answers")
            << true << true << false << "充值成功!会员[A001]当前卡内总余额为:150" << "150.00|0" << 1 << "" << 1;
        QTest::newRow("lost after saving, the head office cannot be asked yet")
            << true << false << false
            << "会员卡A001是否已充值尚不能确定，其收款帐单K261220000001（金额100.00）暂留待定，能读取会员数据时再处理。"
            << "150.00|0" << 1 << "" << 1;
        QTest::newRow("refused") << false << true << false << undone << "50.00|0" << 0 << "" << 0;
        QTest::newRow("refused, the store refuses to take the bill back")
            << false << true << true << "会员卡A001未能充值，但其收款帐单K261220000001（金额100.00）未能撤销，请手工删除！"
            << "50.00|0" << 1 << undone << 0;
    }
    void headOfficeCommitFails()
    {
        QFETCH(bool, wentThrough);
        QFETCH(bool, answers);
        QFETCH(bool, undoRefused);
        QFETCH(QString, told);
        QFETCH(QString, card);
        QFETCH(int, bills);
        QFETCH(QString, toldNext);
        QFETCH(int, billsNext);
        member_desk::Desk desk({.chain = true});
        REQUIRE_MEMBER_DESK(desk);
        seed(desk, kStoredValue);
        Transaction &store = desk.database.sqlca();
        Transaction &members = desk.sqlhy();
        const Transaction::FaultPlan plan = issued::lostCommit(members, wentThrough, answers);

        const Seen seen = topUpInWindow(desk, kStoredValue, {QStringLiteral("100"), {}}, [&](ResponseWindow &) {
            if (undoRefused)
                QVERIFY(fixtures::refuseStatements(store, QStringLiteral("xy_jz"), QStringLiteral("DELETE")));
            desk.messages.clear();
            members.armFaults(plan);
        });
        members.disarmFaults();

        const bool saved = wentThrough && answers;
        QCOMPARE(seen.closed, saved);
        QCOMPARE(desk.messages.count(), 1);
        const msg::Box box = desk.messages.last();
        if (saved) {
            QCOMPARE(box.text, told);
        } else {
            QCOMPARE(box.title, QStringLiteral("错误"));
            QVERIFY2(box.text.startsWith(told + QLatin1Char('\n')) && box.text.contains(Transaction::kInjectedFault),
                     qPrintable(box.text));
            QCOMPARE(seen.amount, QStringLiteral("100"));
        }
        QCOMPARE(figures(desk), card);
        QCOMPARE(issued::count(members, QStringLiteral("xy_hygl_hycz")), wentThrough ? 1 : 0);
        QCOMPARE(issued::count(store, QStringLiteral("xy_jz")), bills);
        // A bill the store saved is kept until the store knows its card's change saved.
        QCOMPARE(issued::count(store, QStringLiteral("xy_jz_dqr")), bills);
        if (!undoRefused)
            booksBalance(desk);

        if (undoRefused)
            QVERIFY(fixtures::allowStatements(store, QStringLiteral("xy_jz")));
        desk.messages.clear();
        form_drive::openManagerAgain();
        QCOMPARE(desk.messages.texts(), toldNext.isEmpty() ? QStringList() : QStringList{toldNext});
        QCOMPARE(figures(desk), card);
        QCOMPARE(issued::count(store, QStringLiteral("xy_jz")), billsNext);
        QCOMPARE(issued::count(store, QStringLiteral("xy_jz_dqr")), 0);
        booksBalance(desk);
    }

    // Another PC tops up the same card at the same moment: both credits stay.
    void twoPcsKeepBothCredits()
    {
        member_desk::Desk desk;
        REQUIRE_MEMBER_DESK(desk);
        if (TestDatabase::backend() != QLatin1String("postgres"))
            QSKIP("the embedded database lets one PC write at a time");
        seed(desk, kStoredValue);
        OtherPc other(desk.database.connectionSpec(), [](Operation &op) {
            return card_journal::credit(op, {kCard, QStringLiteral("K1"), {}, QStringLiteral("B"), {}}, Money::fromYuan(30), {})
                .has_value();
        });
        QVERIFY2(other.hold(), qPrintable(other.failure()));
        QVERIFY(top_up::post({top_up::Kind::StoredValue, kCard, QStringLiteral("张三"), Money::fromYuan(100), {}, 0}).saved);
        QVERIFY2(other.finish(), "the top-up did not wait for the other PC's");
        QCOMPARE(figures(desk), QStringLiteral("180.00|0"));
        QCOMPARE(records(desk.sqlhy()).first().section(QLatin1Char('|'), 0, 4), QStringLiteral("80.00|100.00|0|100.00|180.00"));
    }
};

QTEST_MAIN(CardTopUpTest)
#include "tst_card_top_up.moc"
