#include "fault_sweep.h"
#include "form_drive.h"
#include "hotel/card_events.h"
#include "hotel/card_journal.h"
#include "hotel/pending_windows.h"
#include "printing/print_tool/names.h"
#include "printing/print_tool/report_copy.h"
#include "invariants.h"
#include "member_desk.h"
#include "members/onecard/names.h"
#include "members/onecard/onecard_list_data.h"
#include "members/onecard/w_yktgl.h"
#include "platform/dw_control.h"
#include "platform/operation.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>

#include <functional>

// The one-card manager as the operator opens it from 一卡通管理: the level pass of its opening,
// the goods names and the store's figures of its list, search and level filter, delete, the
// buttons that open the other card windows, export and print.
namespace {

using Figures = card_journal::Figures;

struct Card {
    QString number;
    QString kind = QStringLiteral("折扣卡");
    QVariant points = 0;  // dqjf; null: none
    QString level = QStringLiteral("普通");
    QString name = {};
    QString goods = {};   // sbbm
    Money value = {};
    qint64 uses = 0;
};

// Cards as the issue makes them: the account with nothing held, then its opening figures.
void addCards(member_desk::Desk &desk, const QList<Card> &cards)
{
    Transaction &t = desk.sqlhy();
    for (const Card &card : cards) {
        Operation op(t);
        QVERIFY(op.execute(QStringLiteral("INSERT INTO xy_hygl (hybh, hyxm, hyklx, dqzt, dqjf, czje, xfje, hydj, cs, sbbm, xfcs) "
                                          "VALUES (?, ?, ?, '可供', ?, 0, 0, ?, 0, ?, 0)"),
                           {card.number, card.name, card.kind, card.points, card.level, card.goods}, QString()));
        QVERIFY(card_journal::open(op, {card.number, QString(), QDateTime(), QStringLiteral("系统管理员"), QString()}, card.value,
                                   card.uses, QString()));
        QVERIFY(op.commit());
    }
}

void addLevels(member_desk::Desk &desk, const QList<std::pair<QString, QVariant>> &levels)
{
    Transaction &t = desk.sqlhy();
    int number = 0;
    for (const auto &[name, threshold] : levels)
        QVERIFY2(t.execute(QStringLiteral("INSERT INTO xy_hysz (hydjbh, hydj, csjf, dzbl) VALUES (?, ?, ?, 9)"),
                           {QString::number(++number), name, threshold}),
                 qPrintable(t.sqlerrtext));
    QVERIFY(t.commit());
}

// Opens 一卡通管理 from the frame menu and plays `play` on the manager while it is open.
bool inManager(member_desk::Desk &desk, const std::function<void(w_yktgl &)> &play)
{
    bool opened = false;
    desk.responses.on(QString::fromLatin1(names::w_yktgl), [&](ResponseWindow &window) {
        opened = true;
        play(static_cast<w_yktgl &>(window));
    });
    return frame_drive::chooseMenuItem(QStringLiteral("m_一卡通管理")) && opened;
}

dw::DataWindow *list(const QWidget &manager)
{
    return driver::child<dw::DataWindow>(manager, QStringLiteral("dw_1"));
}

// The card numbers the list shows, in order.
QStringList shownCards(const QWidget &manager)
{
    QStringList cards;
    const dw::DataStore &rows = list(manager)->store();
    for (int row = 1; row <= rows.rowCount(); ++row)
        cards << rows.itemString(row, QStringLiteral("hybh"));
    return cards;
}

QString shown(const QWidget &manager, const QString &card, const char *column)
{
    const dw::DataStore &rows = list(manager)->store();
    const int row = rows.find(dw::where(QStringLiteral("hybh"), dw::Op::Eq, card));
    return row > 0 ? rows.itemString(row, QString::fromLatin1(column)) : QStringLiteral("<not listed>");
}

// A click on the card's row, as the operator does it.
bool clickCard(const QWidget &manager, const QString &card)
{
    return form_drive::clickRow(list(manager), QStringLiteral("hybh"), card);
}

void search(const QWidget &manager, const QString &text)
{
    auto *box = driver::child<QLineEdit>(manager, QStringLiteral("sle_1"));
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    driver::commitInput(box, text);
    QTest::keyClick(box, Qt::Key_Return);
    driver::settle();
}

// The card's journal rows that change what it holds.
QStringList journalOf(member_desk::Desk &desk, const QString &card)
{
    QStringList rows;
    const QList<Row> found = desk.sqlhy().select(
        QStringLiteral("SELECT lx, je, cs FROM xy_hygl_mx WHERE hybh = ? AND (je <> 0 OR cs <> 0) ORDER BY id"), {card});
    for (const Row &row : found)
        rows << QStringLiteral("%1 %2 %3").arg(row.text(QStringLiteral("lx")), row.money(QStringLiteral("je")).toPlain())
                    .arg(row.integer(QStringLiteral("cs")));
    return rows;
}

// A stand-in for a window another part of the system builds.
void standIn(const char *window)
{
    const QString name = QString::fromLatin1(window);
    windows::registerResponseWindow(name, [name] { return new ResponseWindow(name); });
}

} // namespace

class OnecardManagerTest : public QObject {
    Q_OBJECT
private slots:
    // The level points earn: the highest positive threshold reached, the first of equals; none
    // for no points, thresholds of 0 or less and thresholds that are no whole number.
    void levelForPoints_data()
    {
        QTest::addColumn<QStringList>("thresholds");  // levels L1, L2, ... in the table's order
        QTest::addColumn<QVariant>("points");
        QTest::addColumn<QString>("level");  // empty: the stored level stays
        QTest::newRow("highest reached, not the last met") << QStringList{"100", "200", "50"} << QVariant(150) << "L1";
        QTest::newRow("raised in table order") << QStringList{"50", "100"} << QVariant(150) << "L2";
        QTest::newRow("equal thresholds: the first") << QStringList{"100", "100"} << QVariant(150) << "L1";
        QTest::newRow("threshold 0 never") << QStringList{"0", "-5"} << QVariant(10) << "";
        QTest::newRow("points fallen below the level held") << QStringList{"200", "1000"} << QVariant(500) << "L1";
        QTest::newRow("no points") << QStringList{"100"} << QVariant() << "";
        QTest::newRow("fraction and text never, blanks allowed")
            << QStringList{"150.5", "abc", "", " 120 "} << QVariant(200) << "L4";
        QTest::newRow("beyond 16 bits") << QStringList{"40000", "70000"} << QVariant(qint64(5'000'000'000)) << "L2";
        QTest::newRow("no levels") << QStringList{} << QVariant(10) << "";
    }
    void levelForPoints()
    {
        QFETCH(QStringList, thresholds);
        QFETCH(QVariant, points);
        QFETCH(QString, level);
        QList<onecard_list::Level> levels;
        for (const QString &threshold : thresholds)
            levels.append({QStringLiteral("L%1").arg(levels.size() + 1), onecard_list::wholeNumber(threshold)});
        const std::optional<qint64> held = points.isNull() ? std::nullopt : std::optional<qint64>(points.toLongLong());
        QCOMPARE(onecard_list::levelFor(held, levels).value_or(QString()), level);
    }

    // Opening the manager re-grades the accounts whose points earn another level, in one
    // transaction that writes only them; the list and the level filter show the levels.
    void openingRegradesOnlyTheAccountsThatChange()
    {
        member_desk::Desk desk({.chain = true});
        REQUIRE_MEMBER_DESK(desk);
        addLevels(desk, {{QStringLiteral("普通"), QStringLiteral("100")}, {QStringLiteral("银卡"), QStringLiteral("500")},
                         {QStringLiteral("金卡"), QStringLiteral("1000")}});
        addCards(desk, {{.number = "A1", .points = 600, .level = "普通"},
                        {.number = "A2", .points = 1200, .level = "金卡"},
                        {.number = "A3", .points = QVariant(), .level = "金卡"},
                        {.number = "A4", .points = 50, .level = "金卡"},
                        {.number = "A5", .points = 100, .level = "金卡"}});
        const QString levels = QStringLiteral("SELECT hybh || ':' || hydj FROM xy_hygl ORDER BY hybh");

        // Every statement failing in turn leaves every level as it was; the clean run reads
        // twice and writes the two accounts that change.
        const faults::Result swept = faults::sweep(desk.sqlhy(), [&] { onecard_list::regradeAll(desk.sqlhy()); },
                                                   [](const QString &) { return true; });
        QVERIFY2(swept.ok, qPrintable(swept.problem));
        QCOMPARE(swept.statements, 2 + 2);
        QCOMPARE(desk.sqlhy().selectTexts(levels).value_or(QStringList()),
                 (QStringList{"A1:银卡", "A2:金卡", "A3:金卡", "A4:金卡", "A5:普通"}));

        QVERIFY(desk.sqlhy().execute(QStringLiteral("UPDATE xy_hygl SET dqjf = 1000 WHERE hybh = 'A1'")) && desk.sqlhy().commit());
        QVERIFY(inManager(desk, [&](w_yktgl &manager) {
            QCOMPARE(shown(manager, QStringLiteral("A1"), "hydj"), QStringLiteral("金卡"));
            auto *filter = driver::child<QComboBox>(manager, QStringLiteral("ddlb_1"));
            QStringList offered;
            for (int i = 0; i < filter->count(); ++i)
                offered << filter->itemText(i);
            QCOMPARE(offered, (QStringList{"全部会员", "普通", "银卡", "金卡"}));
            QCOMPARE(filter->currentText(), QStringLiteral("全部会员"));
        }));
        QCOMPARE(desk.memberScalar(QStringLiteral("SELECT hydj FROM xy_hygl WHERE hybh = 'A1'")).toString(), QStringLiteral("金卡"));
    }

    // The list shows each count card's goods name (from the store's items) and the figures of
    // the movements under this store's name exactly; nothing of them is written to the accounts.
    void listShowsGoodsNamesAndTheStoresFigures_data()
    {
        QTest::addColumn<bool>("chain");
        QTest::addColumn<QStringList>("figuresA");  // bdjf, bdxf, bdcs of card A
        QTest::newRow("chain store") << true << QStringList{"15", "100.00", "2"};
        QTest::newRow("one hotel: the empty store name") << false << QStringList{"7", "7.25", "1"};
    }
    void listShowsGoodsNamesAndTheStoresFigures()
    {
        QFETCH(bool, chain);
        QFETCH(QStringList, figuresA);
        member_desk::Desk desk({.chain = chain});
        REQUIRE_MEMBER_DESK(desk);
        addCards(desk, {{.number = "A", .kind = "计次卡", .goods = "X01"},
                        {.number = "B", .kind = "计次卡", .goods = "NONE"},
                        {.number = "C"}});
        Transaction &store = desk.database.sqlca();
        QVERIFY(store.execute(QStringLiteral("INSERT INTO xy_splb_spxmsz (xmbm, xmmc, sfgy) VALUES ('X01', '桑拿', '是'), ('X02', '按摩', '是')"))
                && store.commit());
        Transaction &members = desk.sqlhy();
        QVERIFY(members.execute(QStringLiteral("INSERT INTO xy_hyxf (hykh, xfze, bcjf, mdmc) VALUES "
                                               "('A', 99.50, 10, '东城店'), ('A', 0.50, 5, '东城店'), ('A', 30, 3, '西城店'), "
                                               "('A', 7.25, 7, ''), ('A', 8, 8, NULL), ('A', 9, 9, '东城店 '), ('B', 1, 1, 'x')"))
                && members.commit());

        QVERIFY(inManager(desk, [&](w_yktgl &manager) {
            QCOMPARE(shownCards(manager), (QStringList{"A", "B", "C"}));
            QCOMPARE(shown(manager, QStringLiteral("A"), "sbbm"), QStringLiteral("桑拿"));
            QCOMPARE(shown(manager, QStringLiteral("B"), "sbbm"), QString());
            QCOMPARE((QStringList{shown(manager, "A", "bdjf"), shown(manager, "A", "bdxf"), shown(manager, "A", "bdcs")}), figuresA);
            QCOMPARE((QStringList{shown(manager, "B", "bdjf"), shown(manager, "B", "bdxf"), shown(manager, "B", "bdcs")}),
                     (QStringList{"0", "0.00", "0"}));

            // A refresh reads the goods names again, the figures as the accounts hold them.
            QVERIFY(driver::click(manager, QStringLiteral("cb_7")));
            QCOMPARE(shown(manager, QStringLiteral("A"), "sbbm"), QStringLiteral("桑拿"));
            QCOMPARE(shown(manager, QStringLiteral("A"), "bdcs"), QString());
        }));
        QCOMPARE(desk.memberScalar(QStringLiteral("SELECT COUNT(*) FROM xy_hygl WHERE bdjf IS NOT NULL OR bdxf IS NOT NULL "
                                                  "OR bdcs IS NOT NULL OR sbbm = '桑拿'")).toInt(), 0);
    }

    // The accounts stand in the order the database returns them, not sorted by card number, at
    // the opening and after a refresh.
    void listsTheAccountsInTheDatabasesOrder()
    {
        member_desk::Desk desk;
        REQUIRE_MEMBER_DESK(desk);
        addCards(desk, {{.number = "C"}, {.number = "A"}, {.number = "B"}});
        QVERIFY(inManager(desk, [&](w_yktgl &manager) {
            QCOMPARE(shownCards(manager), (QStringList{"C", "A", "B"}));
            QVERIFY(driver::click(manager, QStringLiteral("cb_7")));
            QCOMPARE(shownCards(manager), (QStringList{"C", "A", "B"}));
        }));
    }

    // The search shows the card of that number, else the accounts of that name, the text
    // compared as it is; a level choice replaces it, a refresh keeps the filter in force,
    // 全部会员 shows every account again with the goods codes.
    void searchAndLevelFilterReplaceEachOther()
    {
        member_desk::Desk desk;
        REQUIRE_MEMBER_DESK(desk);
        addLevels(desk, {{QStringLiteral("普通"), QStringLiteral("0")}, {QStringLiteral("金卡"), QStringLiteral("0")}});
        addCards(desk, {{.number = "1001", .name = "张三"},
                        {.number = "1002", .name = "1001"},
                        {.number = "1003", .level = "金卡", .name = "张三", .goods = "X01"},
                        {.number = "1004", .level = "金卡", .name = "o'neil"},
                        {.number = "1005", .name = ""}});
        Transaction &store = desk.database.sqlca();
        QVERIFY(store.execute(QStringLiteral("INSERT INTO xy_splb_spxmsz (xmbm, xmmc) VALUES ('X01', '桑拿')")) && store.commit());

        QVERIFY(inManager(desk, [&](w_yktgl &manager) {
            const struct {
                QString typed;
                QStringList cards;
            } searches[] = {
                {QStringLiteral("1001"), {"1001"}},
                {QStringLiteral("张三"), {"1001", "1003"}},
                {QStringLiteral("o'neil"), {"1004"}},
                {QStringLiteral("' OR '1'='1"), {}},
                {QStringLiteral(""), {"1005"}},
            };
            for (const auto &s : searches) {
                search(manager, s.typed);
                QCOMPARE(shownCards(manager), s.cards);
            }

            search(manager, QStringLiteral("张三"));
            QVERIFY(driver::choose(driver::child<QComboBox>(manager, QStringLiteral("ddlb_1")), QStringLiteral("金卡")));
            QCOMPARE(shownCards(manager), (QStringList{"1003", "1004"}));
            QVERIFY(driver::click(manager, QStringLiteral("cb_7")));
            QCOMPARE(shownCards(manager), (QStringList{"1003", "1004"}));
            QCOMPARE(shown(manager, QStringLiteral("1003"), "sbbm"), QStringLiteral("桑拿"));

            QVERIFY(driver::choose(driver::child<QComboBox>(manager, QStringLiteral("ddlb_1")), QStringLiteral("全部会员")));
            QCOMPARE(shownCards(manager), (QStringList{"1001", "1002", "1003", "1004", "1005"}));
            QCOMPARE(shown(manager, QStringLiteral("1003"), "sbbm"), QStringLiteral("X01"));
        }));
    }

    // Delete removes the card last clicked, once both questions are answered Yes (the second
    // naming what the card still holds), its value journalled out; a read or a filter of the list
    // forgets the click, so nothing is deleted before a row is clicked again.
    void deleteRemovesTheCardClicked_data()
    {
        QTest::addColumn<Money>("value");
        QTest::addColumn<qint64>("uses");
        QTest::addColumn<QList<int>>("answers");  // to the questions, in turn
        QTest::addColumn<QString>("secondQuestion");  // empty: none
        QTest::addColumn<bool>("deleted");
        const QString holdsValue = QStringLiteral("卡号 K2 尚有储值金额 500.00 元，删除后一并注销。确认要删除此卡吗?");
        const QString holdsUses = QStringLiteral("卡号 K2 尚有计次卡余次 3 次，删除后一并注销。确认要删除此卡吗?");
        QTest::newRow("empty card, yes") << Money() << qint64(0) << QList<int>{1} << QString() << true;
        QTest::newRow("empty card, no") << Money() << qint64(0) << QList<int>{2} << QString() << false;
        QTest::newRow("holding value, yes twice") << Money::fromYuan(500) << qint64(0) << QList<int>{1, 1} << holdsValue << true;
        QTest::newRow("holding value, then no") << Money::fromYuan(500) << qint64(0) << QList<int>{1, 2} << holdsValue << false;
        QTest::newRow("holding uses, yes twice") << Money() << qint64(3) << QList<int>{1, 1} << holdsUses << true;
    }
    void deleteRemovesTheCardClicked()
    {
        QFETCH(Money, value);
        QFETCH(qint64, uses);
        QFETCH(QList<int>, answers);
        QFETCH(QString, secondQuestion);
        QFETCH(bool, deleted);
        member_desk::Desk desk({.chain = true});
        REQUIRE_MEMBER_DESK(desk);
        addCards(desk, {{.number = "K1", .kind = "储值卡", .name = "甲", .value = Money::fromYuan(20)},
                        {.number = "K2", .kind = uses ? "计次卡" : "储值卡", .name = "乙", .value = value, .uses = uses},
                        {.number = "K3", .name = "丙"}});
        QVERIFY(desk.sqlhy().execute(QStringLiteral("INSERT INTO xy_hyxf (hykh, xfze, bcjf, mdmc) VALUES ('K1', 5, 1, '东城店')"))
                && desk.sqlhy().commit());

        QVERIFY(inManager(desk, [&](w_yktgl &manager) {
            // Nothing clicked yet, and a click forgotten by a search: nothing asked.
            QVERIFY(driver::click(manager, QStringLiteral("cb_3")));
            QVERIFY(clickCard(manager, QStringLiteral("K1")));
            search(manager, QStringLiteral("乙"));
            QCOMPARE(shownCards(manager), QStringList{"K2"});
            QVERIFY(driver::click(manager, QStringLiteral("cb_3")));
            QCOMPARE(desk.messages.count(), 0);

            QVERIFY(clickCard(manager, QStringLiteral("K2")));
            for (int answer : answers)
                desk.messages.answer(answer);
            QVERIFY(driver::click(manager, QStringLiteral("cb_3")));
            QCOMPARE(desk.messages.count(), answers.size());
            QCOMPARE(desk.messages.boxes().first().title, QStringLiteral("删除提示"));
            QCOMPARE(desk.messages.boxes().first().text, QStringLiteral("您确认要删除此项记录吗?"));
            QCOMPARE(answers.size() > 1 ? desk.messages.boxes().at(1).text : QString(), secondQuestion);
            QCOMPARE(shownCards(manager), deleted ? QStringList() : QStringList{"K2"});
        }));
        QCOMPARE(desk.memberScalar(QStringLiteral("SELECT COUNT(*) FROM xy_hygl WHERE hybh = 'K2'")).toInt(), deleted ? 0 : 1);
        QCOMPARE(desk.memberScalar(QStringLiteral("SELECT COUNT(*) FROM xy_hygl")).toInt(), deleted ? 2 : 3);
        const QString opened = value.isZero() && !uses ? QString() : QStringLiteral("发卡 %1 %2").arg(value.toPlain()).arg(uses);
        QStringList journal = opened.isEmpty() ? QStringList() : QStringList{opened};
        if (deleted && !opened.isEmpty())
            journal << QStringLiteral("销卡 %1 %2").arg((-value).toPlain()).arg(-uses);
        QCOMPARE(journalOf(desk, QStringLiteral("K2")), journal);
        // The store's figures never reach the accounts.
        QCOMPARE(desk.memberScalar(QStringLiteral("SELECT COUNT(*) FROM xy_hygl WHERE bdjf IS NOT NULL OR bdxf IS NOT NULL "
                                                  "OR bdcs IS NOT NULL")).toInt(), 0);
        const auto violations = invariants::check(desk.database.sqlca(), desk.sqlhy());
        QVERIFY2(violations.isEmpty(), qPrintable(invariants::describe(violations)));
    }

    // A delete that fails at any statement or at its commit keeps the card and everything it
    // holds, says so, and keeps the card selected for another try.
    void failedDeleteLeavesTheCard()
    {
        member_desk::Desk desk({.chain = true});
        REQUIRE_MEMBER_DESK(desk);
        addCards(desk, {{.number = "K1", .kind = "储值卡", .value = Money::fromCents(9950)}, {.number = "K2"}, {.number = "K3"}});
        QVERIFY(inManager(desk, [&](w_yktgl &manager) {
            // A card another PC deleted meanwhile.
            QVERIFY(clickCard(manager, QStringLiteral("K3")));
            QVERIFY(desk.sqlhy().execute(QStringLiteral("DELETE FROM xy_hygl WHERE hybh = 'K3'")) && desk.sqlhy().commit());
            desk.messages.answer(1);
            QVERIFY(driver::click(manager, QStringLiteral("cb_3")));
            QCOMPARE(desk.messages.last().title, QStringLiteral("错误提示"));
            QVERIFY(desk.messages.last().text.startsWith(QStringLiteral("删除记录更新失败!\n")));

            // The next delete deletes its own card only.
            QVERIFY(clickCard(manager, QStringLiteral("K1")));
            desk.sqlhy().armFaults({.failCommit = true});
            desk.messages.answer(1).answer(1);
            QVERIFY(driver::click(manager, QStringLiteral("cb_3")));
            desk.sqlhy().disarmFaults();
            QVERIFY(clickCard(manager, QStringLiteral("K2")));
            desk.messages.answer(1);
            QVERIFY(driver::click(manager, QStringLiteral("cb_3")));
            QCOMPARE(shownCards(manager), QStringList{"K1"});
            QCOMPARE(desk.memberScalar(QStringLiteral("SELECT COUNT(*) FROM xy_hygl WHERE hybh = 'K1'")).toInt(), 1);

            QVERIFY(clickCard(manager, QStringLiteral("K1")));
            const faults::Result swept = faults::sweep(
                desk.sqlhy(),
                [&] {
                    desk.messages.answer(1).answer(1);
                    driver::click(manager, QStringLiteral("cb_3"));
                },
                [&](const QString &where) {
                    const msg::Box failure = desk.messages.last();
                    return QTest::qVerify(failure.title == QStringLiteral("错误提示")
                                              && failure.text.startsWith(QStringLiteral("删除记录更新失败!")),
                                          "the delete's failure", qPrintable(where), __FILE__, __LINE__)
                        && QTest::qCompare(shownCards(manager), QStringList{"K1"}, "shown", "K1", __FILE__, __LINE__);
                });
            QVERIFY2(swept.ok, qPrintable(swept.problem));
            QCOMPARE(shownCards(manager), QStringList());
        }));
        QCOMPARE(desk.memberScalar(QStringLiteral("SELECT COUNT(*) FROM xy_hygl")).toInt(), 0);
    }

    // A card topped up from another PC after the operator confirmed what it holds is not deleted.
    void deleteRefusedWhenTheCardChangedAfterTheQuestion()
    {
        member_desk::Desk desk;
        REQUIRE_MEMBER_DESK(desk);
        addCards(desk, {{.number = "K1", .kind = "储值卡", .value = Money::fromYuan(500)}});
        Transaction otherPc(QStringLiteral("other_pc"));
        QVERIFY(otherPc.connect(desk.database.connectionSpec()));
        QVERIFY(inManager(desk, [&](w_yktgl &manager) {
            QVERIFY(clickCard(manager, QStringLiteral("K1")));
            desk.sqlhy().armFaults({.failStatement = 1, .atStatement = [&] {
                Operation topUp(otherPc);
                QVERIFY(card_journal::credit(topUp, {QStringLiteral("K1"), {}, {}, {}, {}}, Money::fromYuan(100), {}) && topUp.commit());
            }});
            desk.messages.answer(1).answer(1);
            QVERIFY(driver::click(manager, QStringLiteral("cb_3")));
            desk.sqlhy().disarmFaults();
            QCOMPARE(desk.messages.boxes().at(1).text,
                     QStringLiteral("卡号 K1 尚有储值金额 500.00 元，删除后一并注销。确认要删除此卡吗?"));
            QCOMPARE(desk.messages.last().title, QStringLiteral("错误提示"));
            QCOMPARE(desk.messages.last().text,
                     QStringLiteral("删除记录更新失败!\n卡号 K1 的储值金额或余次已有变动，请重新删除。"));
            QCOMPARE(shownCards(manager), QStringList{"K1"});
        }));
        QCOMPARE(journalOf(desk, QStringLiteral("K1")), (QStringList{"发卡 500.00 0", "充值 100.00 0"}));
        QCOMPARE(desk.memberScalar(QStringLiteral("SELECT czje FROM xy_hygl WHERE hybh = 'K1'")).toDouble(), 600.0);
    }

    // 充值 and 充次 open their window by name with the card only for a card of their type; 修改
    // opens the change window with the card, 发卡 and 批量发卡 theirs without one; after any of them
    // saves an account the list is read again and stands on that card.
    void cardWindowsOpenWithTheCard_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("refusal");  // empty: the window opened
        QTest::addColumn<QString>("window");
        const QString noValue = QStringLiteral("非储值卡不能充值.");
        const QString noUses = QStringLiteral("非计次卡不能充次.");
        QTest::newRow("充值 stored value") << "cb_4" << "S1" << QString() << QString::fromLatin1(names::w_hygl_hycz);
        QTest::newRow("充值 count card") << "cb_4" << "C1" << noValue << QString();
        QTest::newRow("充值 discount card") << "cb_4" << "D1" << noValue << QString();
        QTest::newRow("充值 card gone") << "cb_4" << "GONE" << noValue << QString();
        QTest::newRow("充次 count card") << "cb_11" << "C1" << QString() << QString::fromLatin1(names::w_hygl_hycc);
        QTest::newRow("充次 stored value") << "cb_11" << "S1" << noUses << QString();
        QTest::newRow("修改") << "cb_2" << "D1" << QString() << QString::fromLatin1(names::w_xghy);
        QTest::newRow("发卡, no card needed") << "cb_1" << "" << QString() << QString::fromLatin1(names::w_zjhy);
        QTest::newRow("批量发卡, no card needed") << "cb_12" << "" << QString() << QString::fromLatin1(names::w_plzjhy);
    }
    void cardWindowsOpenWithTheCard()
    {
        QFETCH(QString, button);
        QFETCH(QString, card);
        QFETCH(QString, refusal);
        QFETCH(QString, window);
        member_desk::Desk desk;
        REQUIRE_MEMBER_DESK(desk);
        for (const char *name : {names::w_hygl_hycz, names::w_hygl_hycc, names::w_xghy, names::w_zjhy, names::w_plzjhy})
            standIn(name);
        QStringList openedWith;
        addCards(desk, {{.number = "C1", .kind = "计次卡", .uses = 2}, {.number = "D1"}, {.number = "GONE"},
                        {.number = "S1", .kind = "储值卡", .value = Money::fromYuan(1)}});
        QVERIFY(inManager(desk, [&](w_yktgl &manager) {
            // Nothing selected: nothing opens.
            const QStringList before = desk.responses.opened();
            if (!card.isEmpty()) {
                QVERIFY(driver::click(manager, button));
                QCOMPARE(desk.responses.opened(), before);
                QVERIFY(clickCard(manager, card));
            }
            if (card == QLatin1String("GONE"))
                QVERIFY(desk.sqlhy().execute(QStringLiteral("DELETE FROM xy_hygl WHERE hybh = 'GONE'")) && desk.sqlhy().commit());
            // The saved account: the window's save tells the manager.
            desk.responses.on(window, [&](ResponseWindow &opened) {
                openedWith << QStringList{opened.windowName(), message().stringParm}.join(QLatin1Char(' ')).trimmed();
                QVERIFY(desk.sqlhy().execute(QStringLiteral("INSERT INTO xy_hygl (hybh, hyklx) VALUES ('N9', '折扣卡')"))
                        && desk.sqlhy().commit());
                emit CardEvents::instance().accountSaved(QStringLiteral("N9"));
            });
            QVERIFY(driver::click(manager, button));
            if (!refusal.isEmpty()) {
                QCOMPARE(desk.messages.last().title, QStringLiteral("提示"));
                QCOMPARE(desk.messages.last().text, refusal);
                QCOMPARE(desk.responses.opened(), before);
                return;
            }
            const QString expected = QStringList{window, card}.join(QLatin1Char(' ')).trimmed();
            QCOMPARE(openedWith, QStringList{expected});
            const QString standsOn = button == QLatin1String("cb_2") ? card : QStringLiteral("N9");
            QCOMPARE(list(manager)->store().itemString(list(manager)->getRow(), QStringLiteral("hybh")), standsOn);
            QVERIFY(shownCards(manager).contains(QStringLiteral("N9")));
        }));
    }

    // 导出 writes the rows shown to the chosen file, and nothing when cancelled; 打印 opens the
    // print tool for a list that shows rows.
    void exportAndPrintTheRowsShown()
    {
        member_desk::Desk desk;
        REQUIRE_MEMBER_DESK(desk);
        addCards(desk, {{.number = "1001", .name = "张三"}, {.number = "1002", .name = "李四"}});
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("cards.xls"));
        QVERIFY(inManager(desk, [&](w_yktgl &manager) {
            desk.files.answer(QString());
            QVERIFY(driver::click(manager, QStringLiteral("cb_8")));
            QVERIFY(!QFile::exists(file));
            search(manager, QStringLiteral("李四"));
            desk.files.answer(file);
            QVERIFY(driver::click(manager, QStringLiteral("cb_8")));
            QCOMPARE(desk.files.titles(), (QStringList{"请选择文件", "请选择文件"}));
            QFile written(file);
            QVERIFY(written.open(QIODevice::ReadOnly));
            const QList<QByteArray> lines = written.readAll().split('\n');
            QCOMPARE(lines.size(), 2);
            QVERIFY(lines.first().startsWith("\"1002\"\t"));

            // The print tool on the rows shown; closed, and for an empty list not opened again.
            const QString tool = QString::fromLatin1(names::w_printtool);
            QVERIFY(driver::click(manager, QStringLiteral("cb_9")));
            QPointer<QWidget> printing = windows::find(tool);
            QVERIFY(printing);
            QTRY_COMPARE(driver::child<print_tool::ReportCopy>(*printing, QStringLiteral("dw_2"))->store().rowCount(), 1);
            QVERIFY(driver::click(*printing, QStringLiteral("cb_cancel")));
            QVERIFY(printing.isNull());
            search(manager, QStringLiteral("nobody"));
            QVERIFY(driver::click(manager, QStringLiteral("cb_9")));
            QVERIFY(!windows::find(tool));
            QVERIFY(driver::click(manager, QStringLiteral("cb_10")));
        }));
        driver::closeWorkWindows();
    }
};

QTEST_MAIN(OnecardManagerTest)
#include "tst_onecard_manager.moc"
