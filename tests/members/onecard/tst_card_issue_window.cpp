#include "form_drive.h"

#include "fault_sweep.h"
#include "invariants.h"
#include "issued_cards.h"

#include "hotel/card_events.h"
#include "platform/text.h"

#include <QPlainTextEdit>
#include <QSignalSpy>

// 一卡通管理 → 发卡 → 保存: the form's checks in their order, each refusal writing nothing; an
// issued card of each type with its figures, bill and journal; the manager told; a card
// number that exists already refused by the database.
namespace {

using namespace form_drive;

const QList<Level> kLevels{{QStringLiteral("金卡"), QStringLiteral("200")},
                           {QStringLiteral("错卡"), QStringLiteral("一百")}};
const QList<Item> kGoods{{QStringLiteral("B01"), QStringLiteral("啤酒"), QStringLiteral("PJ"), QStringLiteral("酒水")}};

// What the operator enters; empty texts are left alone.
struct Entry {
    QString number{};
    QString kind = QStringLiteral("折扣卡");
    QString amount{};  // typed while the card type allows it
    QString level{};
    QString password{};
    QString confirmation{};
    QString uses{};
    QString birth{};   // digits, as the mask takes them
    bool pickGoods = false;  // B01 through the picker
    bool byEnter = false;    // Enter on the level instead of a click on 保存
};

void fillIn(member_desk::Desk &desk, ResponseWindow &w, const Entry &entry)
{
    driver::type(edit(w, "sle_1"), entry.number);
    driver::type(edit(w, "sle_2"), QStringLiteral("张三"));
    // A stored value typed before the card type changes to the one chosen.
    driver::choose(list(w, "ddlb_1"), QStringLiteral("储值卡"));
    driver::type(edit(w, "em_2"), QStringLiteral("88"));
    driver::choose(list(w, "ddlb_1"), entry.kind);
    if (!entry.amount.isEmpty()) {
        edit(w, "em_2")->clear();
        driver::type(edit(w, "em_2"), entry.amount);
    }
    driver::choose(list(w, "ddlb_3"), QStringLiteral("女"));
    driver::choose(list(w, "ddlb_2"), QStringLiteral("可供"));
    driver::type(edit(w, "em_3"), entry.birth);
    driver::type(edit(w, "sle_3"), QStringLiteral("13800000000"));
    driver::type(driver::child<QPlainTextEdit>(w, QStringLiteral("mle_1")), QStringLiteral("老客户"));
    if (edit(w, "sle_4")->isEnabled()) {
        driver::type(edit(w, "sle_4"), entry.password);
        driver::type(edit(w, "sle_5"), entry.confirmation);
    }
    if (!entry.uses.isEmpty())
        driver::type(edit(w, "sle_cs"), entry.uses);
    if (entry.pickGoods) {
        desk.responses.on(QString::fromLatin1(names::w_xzsb), [](ResponseWindow &picker) { picker.closeWithReturn(QStringLiteral("B01")); });
        QTest::mouseClick(edit(w, "sle_sb"), Qt::LeftButton);
        driver::settle();
    }
    if (!entry.level.isEmpty())
        driver::choose(list(w, "ddlb_4"), entry.level);
}

void save(ResponseWindow &w, const Entry &entry)
{
    if (entry.byEnter)
        enter(list(w, "ddlb_4"));
    else
        driver::click(w, QStringLiteral("cb_13"));
}

struct Fixture {
    member_desk::Desk desk{{.chain = true}};
    bool ready = desk.isReady() && addLevels(desk, kLevels) && addGoods(desk, kGoods, {QStringLiteral("酒水")});

    int accounts() { return desk.memberScalar(QStringLiteral("SELECT COUNT(*) FROM xy_hygl")).toInt(); }
    int journalRows() { return desk.memberScalar(QStringLiteral("SELECT COUNT(*) FROM xy_hygl_mx")).toInt(); }
    int bills() { return desk.database.scalar(QStringLiteral("SELECT COUNT(*) FROM xy_jz")).toInt(); }
    int billLines() { return desk.database.scalar(QStringLiteral("SELECT COUNT(*) FROM xy_jzzd")).toInt(); }
};

} // namespace

Q_DECLARE_METATYPE(Entry)

class CardIssueWindowTest : public QObject {
    Q_OBJECT
private slots:
    // The first check that fails shows its message and puts the focus into its field: number,
    // type, level and confirmation first, then the figures; nothing is written and the form
    // stays open with what was typed.
    void checksInOrder_data()
    {
        QTest::addColumn<Entry>("entry");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("focus");
        const int information = int(msg::Icon::Information);
        QTest::newRow("number before level") << Entry{} << "请输入会员编号." << information << "sle_1";
        QTest::newRow("no number, Enter on the level") << Entry{.level = "金卡", .byEnter = true} << "请输入会员编号."
                                                       << information << "sle_1";
        QTest::newRow("no level") << Entry{.number = "A1"} << "请选择会员卡等级." << information << "ddlb_4";
        QTest::newRow("stored value, confirmation differs")
            << Entry{.number = "A1", .kind = "储值卡", .amount = "100", .level = "金卡", .password = "1234", .confirmation = "1243"}
            << "输入确认密码与会员密码输入不一致,请重新输入." << int(msg::Icon::Question) << "sle_5";
        QTest::newRow("uses no number")
            << Entry{.number = "A1", .kind = "计次卡", .amount = "100", .level = "金卡", .uses = "十次"}
            << "计次卡次数必须是不小于0的整数!" << information << "sle_cs";
        QTest::newRow("uses below zero")
            << Entry{.number = "A1", .kind = "计次卡", .amount = "100", .level = "金卡", .uses = "-1"}
            << "计次卡次数必须是不小于0的整数!" << information << "sle_cs";
        QTest::newRow("no level before the uses")
            << Entry{.number = "A1", .kind = "计次卡", .amount = "100", .uses = "十次"} << "请选择会员卡等级." << information << "ddlb_4";
        QTest::newRow("no number before the level's points")
            << Entry{.level = "错卡"} << "请输入会员编号." << information << "sle_1";
        QTest::newRow("level points no whole number")
            << Entry{.number = "A1", .level = "错卡"} << "该会员等级的初始积分不是不小于0的整数,请先改正会员等级设置!" << information
            << "ddlb_4";
    }
    void checksInOrder()
    {
        QFETCH(Entry, entry);
        QFETCH(QString, message);
        QFETCH(int, icon);
        QFETCH(QString, focus);
        Fixture f;
        REQUIRE_MEMBER_DESK(f.desk);
        QVERIFY(f.ready);
        bool stayed = false;
        QString selected;
        QVERIFY(inIssueWindow(f.desk, [&](ResponseWindow &w) {
            fillIn(f.desk, w, entry);
            save(w, entry);
            stayed = !w.closeRequested();
            QCOMPARE(focused(), focus);
            QCOMPARE(edit(w, "sle_1")->text(), entry.number);
            if (focus == QLatin1String("sle_5"))
                selected = edit(w, "sle_5")->selectedText();
        }));
        QVERIFY(stayed);
        QCOMPARE(f.desk.messages.texts(), QStringList{message});
        QCOMPARE(f.desk.messages.last().title, QStringLiteral("提示"));
        QCOMPARE(int(f.desk.messages.last().icon), icon);
        if (focus == QLatin1String("sle_5"))
            QCOMPARE(selected, entry.confirmation);
        QCOMPARE(f.accounts(), 0);
        QCOMPARE(f.bills(), 0);
        QCOMPARE(f.journalRows(), 0);
    }

    // Before any level is set up the level list is empty: each card type is refused at the
    // level, the focus in the level list, whatever else the form holds.
    void noLevelSetUp_data()
    {
        QTest::addColumn<Entry>("entry");
        QTest::newRow("discount") << Entry{.number = "A1"};
        QTest::newRow("stored value") << Entry{.number = "A1", .kind = "储值卡", .amount = "100", .password = "1", .confirmation = "1"};
        QTest::newRow("count") << Entry{.number = "A1", .kind = "计次卡", .amount = "100", .uses = "10"};
    }
    void noLevelSetUp()
    {
        QFETCH(Entry, entry);
        member_desk::Desk desk{{.chain = true}};
        REQUIRE_MEMBER_DESK(desk);
        QVERIFY(addGoods(desk, kGoods, {QStringLiteral("酒水")}));
        bool stayed = false;
        QVERIFY(inIssueWindow(desk, [&](ResponseWindow &w) {
            QCOMPARE(list(w, "ddlb_4")->count(), 0);
            fillIn(desk, w, entry);
            driver::click(w, QStringLiteral("cb_13"));
            stayed = !w.closeRequested();
            QCOMPARE(focused(), QStringLiteral("ddlb_4"));
        }));
        QVERIFY(stayed);
        QCOMPARE(desk.messages.texts(), QStringList{QStringLiteral("请选择会员卡等级.")});
        QCOMPARE(desk.memberScalar(QStringLiteral("SELECT COUNT(*) FROM xy_hygl")).toInt(), 0);
    }

    // Each card type issued: a discount card with its level's points and no money, a stored
    // value of 99.50 exact with its bill and journal, a count card with its uses and the goods
    // picked, its bill for the amount paid. The form closes and the manager is told.
    void issuesEachCardType_data()
    {
        QTest::addColumn<bool>("chain");
        QTest::addColumn<Entry>("entry");
        QTest::addColumn<qint64>("points");
        QTest::addColumn<QString>("value");
        QTest::addColumn<qint64>("uses");
        QTest::addColumn<QString>("paid");  // the bill's amount; empty: no bill
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("birth");
        QTest::newRow("discount") << true << Entry{.number = "D1", .level = "金卡"} << qint64(200) << "0" << qint64(0) << ""
                                  << "" << "1900-01-01 00:00:00";
        QTest::newRow("discount by Enter on the level")
            << true << Entry{.number = "D2", .level = "金卡", .birth = "19800229", .byEnter = true} << qint64(200) << "0"
            << qint64(0) << "" << "" << "1980-02-29 00:00:00";
        QTest::newRow("stored value 99.50")
            << true << Entry{.number = "S1", .kind = "储值卡", .amount = "99.50", .level = "金卡", .password = "12 34", .confirmation = "12 34"}
            << qint64(0) << "99.50" << qint64(0) << "99.50" << "12 34" << "1900-01-01 00:00:00";
        QTest::newRow("stored value, one database")
            << false << Entry{.number = "S2", .kind = "储值卡", .amount = "500", .level = "金卡", .password = "1234", .confirmation = "1234"}
            << qint64(0) << "500.00" << qint64(0) << "500.00" << "1234" << "1900-01-01 00:00:00";
        QTest::newRow("count, confirmation not compared")
            << true
            << Entry{.number = "C1", .kind = "计次卡", .amount = "300", .level = "金卡", .password = "77", .confirmation = "", .uses = "10", .pickGoods = true}
            << qint64(0) << "0" << qint64(10) << "300.00" << "77" << "1900-01-01 00:00:00";
        QTest::newRow("count, no uses typed")
            << true << Entry{.number = "C2", .kind = "计次卡", .amount = "60", .level = "金卡", .uses = " "}
            << qint64(0) << "0" << qint64(0) << "60.00" << "" << "1900-01-01 00:00:00";
        QTest::newRow("birth date incomplete: 1900-01-01")
            << true << Entry{.number = "D3", .level = "金卡", .birth = "198002"} << qint64(200) << "0" << qint64(0) << "" << ""
            << "1900-01-01 00:00:00";
        QTest::newRow("birth date no day: 1900-01-01")
            << true << Entry{.number = "D4", .level = "金卡", .birth = "19800230"} << qint64(200) << "0" << qint64(0) << "" << ""
            << "1900-01-01 00:00:00";
    }
    void issuesEachCardType()
    {
        QFETCH(bool, chain);
        QFETCH(Entry, entry);
        QFETCH(qint64, points);
        QFETCH(QString, value);
        QFETCH(qint64, uses);
        QFETCH(QString, paid);
        QFETCH(QString, password);
        QFETCH(QString, birth);
        member_desk::Desk desk({.chain = chain});
        REQUIRE_MEMBER_DESK(desk);
        QVERIFY(addLevels(desk, kLevels));
        QVERIFY(addGoods(desk, kGoods, {QStringLiteral("酒水")}));
        QSignalSpy saved(&CardEvents::instance(), &CardEvents::accountSaved);
        bool closed = false;
        QVERIFY(inIssueWindow(desk, [&](ResponseWindow &w) {
            fillIn(desk, w, entry);
            save(w, entry);
            closed = w.closeRequested();
        }));
        QCOMPARE(desk.messages.texts(), QStringList());
        QVERIFY(closed);
        QCOMPARE(saved.count(), 1);
        QCOMPARE(saved.first().first().toString(), entry.number);

        const auto account = [&](const char *column) {
            return desk.memberScalar(QStringLiteral("SELECT %1 FROM xy_hygl WHERE hybh = ?").arg(QLatin1String(column)), {entry.number});
        };
        QCOMPARE(account("hyxm").toString(), QStringLiteral("张三"));
        QCOMPARE(account("hyklx").toString(), entry.kind);
        QCOMPARE(account("hyxb").toString(), QStringLiteral("女"));
        QCOMPARE(account("dqzt").toString(), QStringLiteral("可供"));
        QCOMPARE(account("hydj").toString(), QStringLiteral("金卡"));
        QCOMPARE(account("lxdh").toString(), QStringLiteral("13800000000"));
        QCOMPARE(account("bz").toString(), QStringLiteral("老客户"));
        QCOMPARE(account("dqjf").toLongLong(), points);
        QCOMPARE(Money::fromVariant(account("czje")), *Money::parse(value));
        QCOMPARE(account("cs").toLongLong(), uses);
        QCOMPARE(account("sbbm").toString(), entry.pickGoods ? QStringLiteral("B01") : QString());
        QCOMPARE(account("csrq").toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), birth);
        QCOMPARE(account("password").toString(), password.isEmpty() ? QString() : text::passwordDigest(password));

        if (paid.isEmpty()) {
            QCOMPARE(desk.database.scalar(QStringLiteral("SELECT COUNT(*) FROM xy_jz")).toInt(), 0);
            QCOMPARE(desk.memberScalar(QStringLiteral("SELECT COUNT(*) FROM xy_hygl_mx")).toInt(), 0);
            return;
        }
        QCOMPARE(Money::fromVariant(desk.database.scalar(QStringLiteral("SELECT zj FROM xy_jz"))), *Money::parse(paid));
        QCOMPARE(Money::fromVariant(desk.database.scalar(QStringLiteral("SELECT xmzj FROM xy_jzzd WHERE sph = ?"), {entry.number})),
                 *Money::parse(paid));
        QCOMPARE(Money::fromVariant(desk.memberScalar(QStringLiteral("SELECT SUM(je) FROM xy_hygl_mx WHERE hybh = ?"), {entry.number})),
                 *Money::parse(value));
        QCOMPARE(desk.memberScalar(QStringLiteral("SELECT SUM(cs) FROM xy_hygl_mx WHERE hybh = ?"), {entry.number}).toLongLong(), uses);
    }

    // A card number that exists already: the database's refusal shown, the form kept open for
    // correction, nothing written on either database.
    void existingNumberRefused()
    {
        Fixture f;
        REQUIRE_MEMBER_DESK(f.desk);
        QVERIFY(f.ready);
        QVERIFY(f.desk.members().card(QStringLiteral("S1"), {.kind = QStringLiteral("折扣卡")}).ok());
        QSignalSpy saved(&CardEvents::instance(), &CardEvents::accountSaved);
        bool stayed = false;
        QVERIFY(inIssueWindow(f.desk, [&](ResponseWindow &w) {
            fillIn(f.desk, w, {.number = "S1", .kind = "储值卡", .amount = "50", .level = "金卡", .password = "1", .confirmation = "1"});
            driver::click(w, QStringLiteral("cb_13"));
            stayed = !w.closeRequested();
        }));
        QVERIFY(stayed);
        QCOMPARE(f.desk.messages.count(), 1);
        QCOMPARE(f.desk.messages.last().title, QStringLiteral("错误"));
        QVERIFY2(f.desk.messages.last().text.startsWith(QStringLiteral("新增会员发生错误,错误原因")),
                 qPrintable(f.desk.messages.last().text));
        QCOMPARE(saved.count(), 0);
        QCOMPARE(f.accounts(), 1);
        QCOMPARE(f.bills(), 0);
        QCOMPARE(f.billLines(), 0);
        QCOMPARE(f.journalRows(), 0);
    }

    // Chain mode, through the form: a fault at each statement and at the commit of one
    // connection (the store's bill, or the head office's account and journal; a failed head
    // office commit undoes the store's bill) leaves both databases as they were, says so in one
    // "错误" box and keeps the form open as typed; the clean run issues the card once.
    void faultAnywhereKeepsTheForm_data()
    {
        QTest::addColumn<bool>("headOffice");  // the connection swept
        QTest::newRow("the store") << false;
        QTest::newRow("the head office") << true;
    }
    void faultAnywhereKeepsTheForm()
    {
        QFETCH(bool, headOffice);
        Fixture f;
        REQUIRE_MEMBER_DESK(f.desk);
        QVERIFY(f.ready);
        Transaction &swept = headOffice ? f.desk.sqlhy() : f.desk.database.sqlca();
        Transaction &other = headOffice ? f.desk.database.sqlca() : f.desk.sqlhy();
        const faults::Snapshot otherBefore = faults::Snapshot::take(other);
        faults::Result result;
        bool closed = false;
        QVERIFY(inIssueWindow(f.desk, [&](ResponseWindow &w) {
            fillIn(f.desk, w, {.number = "S9", .kind = "储值卡", .amount = "50", .level = "金卡", .password = "1", .confirmation = "1"});
            result = faults::sweep(swept, [&] {
                f.desk.messages.clear();
                driver::click(w, QStringLiteral("cb_13"));
            }, [&](const QString &where) {
                const bool told = f.desk.messages.count() == 1 && f.desk.messages.last().title == QStringLiteral("错误")
                                  && f.desk.messages.last().text.contains(Transaction::kInjectedFault);
                const bool kept = !w.closeRequested() && edit(w, "sle_1")->text() == QStringLiteral("S9")
                                  && edit(w, "em_2")->text().startsWith(QStringLiteral("50"));
                const QString left = otherBefore.difference(faults::Snapshot::take(other));
                if (!told || !kept || !left.isEmpty())
                    qWarning("%s: %s / %s\n%s", qPrintable(where), qPrintable(f.desk.messages.texts().join(QLatin1String(" / "))),
                             qPrintable(edit(w, "em_2")->text()), qPrintable(left));
                return told && kept && left.isEmpty();
            });
            closed = w.closeRequested();
        }));
        QVERIFY2(result.ok, qPrintable(result.problem));
        QVERIFY(closed);
        QCOMPARE(f.accounts(), 1);
        QCOMPARE(f.bills(), 1);
        QCOMPARE(f.journalRows(), 1);
        const auto violations = invariants::check(f.desk.database.sqlca(), f.desk.sqlhy());
        QVERIFY2(violations.isEmpty(), qPrintable(invariants::describe(violations)));
    }

    // Chain mode, the head office's commit failing after the store's bill was saved: the head
    // office is asked whether the account went through all the same (a connection lost during
    // its COMMIT). Found saved, the card is issued; not saved, the bill is taken back; while the
    // head office cannot be asked, the bill is kept and named with the card and the amount, and
    // the card manager opened next (as after the next login) lets it go once the card is found.
    void headOfficeCommitFails_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("wentThrough");  // the account committed, its answer lost
        QTest::addColumn<bool>("answers");      // the head office answers the question after it
        QTest::addColumn<QString>("told");      // the error box; empty: issued, nothing told
        QTest::addColumn<int>("accounts");
        QTest::addColumn<int>("bills");
        QTest::newRow("stored value, lost after saving, the head office answers")
            << "储值卡" << true << true << "" << 1 << 1;
        QTest::newRow("stored value, lost after saving, the head office cannot be asked yet")
            << "储值卡" << true << false
            << "会员卡S9是否已发出尚不能确定，其收款帐单K261220000001（金额50.00）暂留待定，能读取会员数据时再处理。" << 1 << 1;
        QTest::newRow("stored value, refused")
            << "储值卡" << false << true << "会员卡S9未能发出，已撤销其收款帐单K261220000001（金额50.00）。" << 0 << 0;
        QTest::newRow("discount, lost after saving, the head office cannot be asked yet")
            << "折扣卡" << true << false << "会员卡S9是否已发出尚不能确定。" << 1 << 0;
    }
    void headOfficeCommitFails()
    {
        QFETCH(QString, kind);
        QFETCH(bool, wentThrough);
        QFETCH(bool, answers);
        QFETCH(QString, told);
        QFETCH(int, accounts);
        QFETCH(int, bills);
        Fixture f;
        REQUIRE_MEMBER_DESK(f.desk);
        QVERIFY(f.ready);
        Transaction &members = f.desk.sqlhy();
        const Transaction::FaultPlan plan = issued::lostCommit(members, wentThrough, answers);
        Entry entry{.number = "S9", .kind = kind, .level = "金卡"};
        if (kind == QStringLiteral("储值卡"))
            entry = {.number = "S9", .kind = kind, .amount = "50", .level = "金卡", .password = "1", .confirmation = "1"};
        bool closed = false;
        QVERIFY(inIssueWindow(f.desk, [&](ResponseWindow &w) {
            fillIn(f.desk, w, entry);
            f.desk.messages.clear();
            members.armFaults(plan);
            driver::click(w, QStringLiteral("cb_13"));
            members.disarmFaults();
            closed = w.closeRequested();
            if (!closed)
                QCOMPARE(edit(w, "sle_1")->text(), QStringLiteral("S9"));
        }));
        QCOMPARE(closed, told.isEmpty());
        if (told.isEmpty()) {
            QCOMPARE(f.desk.messages.count(), 0);
        } else {
            QCOMPARE(f.desk.messages.count(), 1);
            QCOMPARE(f.desk.messages.last().title, QStringLiteral("错误"));
            const QString text = f.desk.messages.last().text;
            QVERIFY2(text.startsWith(told + QLatin1Char('\n')) && text.contains(Transaction::kInjectedFault), qPrintable(text));
        }
        QCOMPARE(f.accounts(), accounts);
        QCOMPARE(f.journalRows(), bills);
        QCOMPARE(f.bills(), bills);
        QCOMPARE(f.desk.database.scalar(QStringLiteral("SELECT COUNT(*) FROM xy_jz_dqr")).toInt(), wentThrough ? bills : 0);
        const auto violations = invariants::check(f.desk.database.sqlca(), f.desk.sqlhy());
        QVERIFY2(violations.isEmpty(), qPrintable(invariants::describe(violations)));

        f.desk.messages.clear();
        openManagerAgain();
        QCOMPARE(f.desk.messages.count(), 0);
        QCOMPARE(f.accounts(), accounts);
        QCOMPARE(f.bills(), bills);
        QCOMPARE(f.desk.database.scalar(QStringLiteral("SELECT COUNT(*) FROM xy_jz_dqr")).toInt(), 0);
    }
};

QTEST_MAIN(CardIssueWindowTest)
#include "tst_card_issue_window.moc"
