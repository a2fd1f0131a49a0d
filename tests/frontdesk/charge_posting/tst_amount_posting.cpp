#include "posting_fixture.h"
#include "refused_updates.h"

// Posting a telephone or dining amount through the four windows that do it: the check of the new
// total, the confirmation, what is written, and what the fields show afterwards.
using namespace posting_test;

namespace {

struct AmountWindow {
    const char *name;
    QString column;  // the ledger column
    QString detail;  // the detail table
    bool english;
};

const QList<AmountWindow> kWindows = {
    {names::w_trans_telephone, QStringLiteral("电话费"), QStringLiteral("u_dhfqd"), false},
    {names::w_trans_restaurant, QStringLiteral("餐饮费"), QStringLiteral("u_cyfqd"), false},
    {names::w_trans_telephone_e, QStringLiteral("电话费"), QStringLiteral("u_dhfqd"), true},
    {names::w_trans_restaurant_e, QStringLiteral("餐饮费"), QStringLiteral("u_cyfqd"), true},
};

const AmountWindow &windowNamed(const QString &name)
{
    for (const AmountWindow &w : kWindows) {
        if (name == QLatin1String(w.name))
            return w;
    }
    qFatal("no window %s", qPrintable(name));
}

// The sums of the one open row of 赵一 in 101 as "电话费/餐饮费/杂费 paid yjdhf/yjcyf/yjzf 结账", or "none".
QString openRowText(Fixture &f)
{
    Transaction reader(QStringLiteral("reader"));
    if (!reader.connect(f.database.connectionSpec()))
        return reader.sqlerrtext;
    const QList<Row> rows = reader.select(QStringLiteral("SELECT * FROM 附加费用表 WHERE 客人编号 = ? AND 房间名称 = ?"),
                                          {kZhao, QStringLiteral("101")});
    if (rows.isEmpty())
        return QStringLiteral("none");
    QStringList texts;
    for (const Row &row : rows) {
        texts << QStringLiteral("%1/%2/%3 paid %4/%5/%6 %7")
                     .arg(row.money(QStringLiteral("电话费")).toPlain(), row.money(QStringLiteral("餐饮费")).toPlain(),
                          row.money(QStringLiteral("杂费")).toPlain(), row.money(QStringLiteral("yjdhf")).toPlain(),
                          row.money(QStringLiteral("yjcyf")).toPlain(), row.money(QStringLiteral("yjzf")).toPlain(),
                          row.text(QStringLiteral("结账")));
    }
    return texts.join(QStringLiteral("; "));
}

// The detail rows as "guest room je czy rq".
QStringList detailRows(Fixture &f, const QString &table)
{
    Transaction reader(QStringLiteral("reader"));
    if (!reader.connect(f.database.connectionSpec()))
        return {reader.sqlerrtext};
    QStringList rows;
    for (const Row &row : reader.select(QStringLiteral("SELECT krbh, fjh, je, czy, rq FROM %1 ORDER BY je").arg(table)))
        rows << QStringLiteral("%1 %2 %3 %4 %5")
                    .arg(row.text(QStringLiteral("krbh")), row.text(QStringLiteral("fjh")),
                         row.money(QStringLiteral("je")).toPlain(), row.text(QStringLiteral("czy")),
                         row.dateTime(QStringLiteral("rq")).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    return rows;
}

// A ledger row of the window's column alone, as openRowText writes it.
QString sums(const AmountWindow &w, const char *amount)
{
    const QString value = QString::fromLatin1(amount);
    const QString zero = QStringLiteral("0.00");
    const bool telephone = w.column == QStringLiteral("电话费");
    return QStringLiteral("%1/%2/0.00 paid 0.00/0.00/0.00 0").arg(telephone ? value : zero, telephone ? zero : value);
}

// The window's column of an openRowText.
QString columnSum(const AmountWindow &w, const QString &ledger)
{
    const int field = w.column == QStringLiteral("电话费") ? 0 : 1;
    return ledger.section(QLatin1Char('/'), field, field);
}

} // namespace

class AmountPostingTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerAllWindows(); }

    // The shown sum (an open row of 50.00, or none) and the amount typed: what is posted, what is
    // refused with the window's check, and what the fields show afterwards.
    void posting_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("openRow");   // 50.00 on the window's column
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<QString>("ledgerAfter");  // openRowText; empty: as before
        QTest::addColumn<QString>("detailAmount");  // empty: no detail row
        for (const AmountWindow &w : kWindows) {
            const QString name = QString::fromLatin1(w.name);
            auto row = [&](const char *label) -> QTestData & {
                return QTest::newRow(qPrintable(name + QLatin1Char(' ') + QLatin1String(label))) << name;
            };
            row("50 + 20") << true << QStringLiteral("20") << true << sums(w, "70.00") << QStringLiteral("20.00");
            row("none + 20") << false << QStringLiteral("20") << true << sums(w, "20.00") << QStringLiteral("20.00");
            row("none + 0 refused") << false << QStringLiteral("0") << true << QString() << QString();
            row("50 - 20") << true << QStringLiteral("-20") << true << sums(w, "30.00") << QStringLiteral("-20.00");
            row("50 - 50 refused") << true << QStringLiteral("-50") << true << QString() << QString();
            row("50 + 0") << true << QStringLiteral("0") << true << sums(w, "50.00") << QStringLiteral("0.00");
            row("no at the question") << true << QStringLiteral("20") << false << QString() << QString();
        }
    }
    void posting()
    {
        QFETCH(QString, window);
        QFETCH(bool, openRow);
        QFETCH(QString, typed);
        QFETCH(bool, confirmed);
        QFETCH(QString, ledgerAfter);
        QFETCH(QString, detailAmount);
        const AmountWindow &w = windowNamed(window);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        const bool telephone = w.column == QStringLiteral("电话费");
        const QString key =
            openRow ? f.openRow(kZhao, QStringLiteral("101"), telephone ? yuan("50") : Money(), telephone ? Money() : yuan("50"))
                    : QString();
        const QString before = openRowText(f);
        // Opened from the board for 101: 赵一 is chosen by the window itself.
        QPointer<w_trans_charge_posting> win = f.open(w.name, QStringLiteral("101"));
        QVERIFY(win);
        QCOMPARE(win->otherid(), key);
        const QString shown = openRow ? QStringLiteral("50.00") : QStringLiteral("0.00");
        QCOMPARE(stayFields(win), QStringLiteral("%1|101|赵一|%2|0.00").arg(kZhao, shown));
        QVERIFY(retype(win, "em_2", typed));
        const QString typedFields = stayFields(win);
        f.messages.clear();
        if (!confirmed)
            f.messages.answer(2);
        QVERIFY(save(win));

        const posting::Edition &e = win->edition();
        if (ledgerAfter.isEmpty()) {
            QCOMPARE(openRowText(f), before);
            QCOMPARE(f.count(w.detail), 0);
            QCOMPARE(stayFields(win), typedFields);
            if (confirmed) {  // refused by the check, before the question
                QCOMPARE(f.messages.count(), 1);
                QCOMPARE(f.messages.last().title, e.amountCheck.title);
                QCOMPARE(f.messages.last().text, e.amountCheck.text);
            } else {
                QCOMPARE(f.messages.count(), 1);
                QCOMPARE(f.messages.last().text, e.confirmation.text);
            }
            return;
        }
        QCOMPARE(f.messages.count(), 2);
        QCOMPARE(f.messages.boxes().first().title, e.confirmation.title);
        QCOMPARE(f.messages.boxes().first().text, e.confirmation.text);
        QCOMPARE(f.messages.last().title, e.success.title);
        QCOMPARE(f.messages.last().text, e.success.text);
        QCOMPARE(openRowText(f), ledgerAfter);
        QCOMPARE(detailRows(f, w.detail),
                 QStringList{QStringLiteral("%1 101 %2 %3 2026-05-10 14:30:00").arg(kZhao, detailAmount, kClerk)});
        // The Chinese windows forget the stay; the English ones keep it after an addition to the
        // open row, with the sum as it now stands.
        if (w.english && openRow) {
            QCOMPARE(stayFields(win), QStringLiteral("%1|101|赵一|%2|%3").arg(kZhao, columnSum(w, ledgerAfter), text(win, "em_2")));
            QCOMPARE(win->otherid(), key);
        } else {
            QCOMPARE(stayFields(win), QStringLiteral("|||0.00|0.00"));
        }
    }

    // The English windows keep the stay after adding to its open row: a second Save adds again,
    // on top of the first.
    void englishSecondSaveAddsAgain_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("telephone") << QString::fromLatin1(names::w_trans_telephone_e);
        QTest::newRow("dining") << QString::fromLatin1(names::w_trans_restaurant_e);
    }
    void englishSecondSaveAddsAgain()
    {
        QFETCH(QString, window);
        const AmountWindow &w = windowNamed(window);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        f.openRow(kZhao, QStringLiteral("101"), yuan("50"), yuan("50"));
        QPointer<w_trans_charge_posting> win = f.open(w.name, QStringLiteral("101"));
        QVERIFY(win);
        QVERIFY(retype(win, "em_2", QStringLiteral("20")));
        QVERIFY(save(win));
        QCOMPARE(text(win, "em_1"), QStringLiteral("70.00"));
        QVERIFY(save(win));
        QCOMPARE(f.ledger(w.column, kZhao, QStringLiteral("101")), yuan("90"));
        QCOMPARE(detailRows(f, w.detail).size(), 2);
        QCOMPARE(text(win, "em_1"), QStringLiteral("90.00"));
        QCOMPARE(f.messages.texts().count(win->edition().success.text), 2);
    }

    // The open row settled on another PC after the stay was chosen: the addition by key finds
    // no row, the posting fails with the heading alone and leaves nothing, the fields stay.
    void settledMeanwhile_data()
    {
        QTest::addColumn<QString>("window");
        for (const AmountWindow &w : kWindows)
            QTest::newRow(w.name) << QString::fromLatin1(w.name);
    }
    void settledMeanwhile()
    {
        QFETCH(QString, window);
        const AmountWindow &w = windowNamed(window);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        f.openRow(kZhao, QStringLiteral("101"), yuan("50"), yuan("50"));
        QPointer<w_trans_charge_posting> win = f.open(w.name, QStringLiteral("101"));
        QVERIFY(win);
        {
            Transaction other(QStringLiteral("other_pc"));
            QVERIFY(other.connect(f.database.connectionSpec()));
            QVERIFY(other.execute(QStringLiteral("UPDATE 附加费用表 SET 结账 = 1 WHERE 客人编号 = ?"), {kZhao}));
            QVERIFY(other.commit());
        }
        QVERIFY(retype(win, "em_2", QStringLiteral("20")));
        const QString typedFields = stayFields(win);
        f.messages.clear();
        QVERIFY(save(win));
        QCOMPARE(f.messages.last().title, QStringLiteral("错误"));
        QCOMPARE(f.messages.last().text, QStringLiteral("入账操作出现如下错误：\n"));
        QCOMPARE(f.count(w.detail), 0);
        QCOMPARE(f.money(QStringLiteral("SELECT %1 FROM 附加费用表").arg(w.column)), yuan("50"));
        QCOMPARE(stayFields(win), typedFields);
    }

    // A failing statement of the posting shows the error box with the database's text, leaves
    // nothing written and keeps every field, the insert of a new open row included.
    void failingStatementKeepsTheFields_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("openRow");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("statement");
        for (const AmountWindow &w : kWindows) {
            const QString name = QString::fromLatin1(w.name);
            QTest::newRow(qPrintable(name + QStringLiteral(" detail row"))) << name << true << w.detail << QStringLiteral("INSERT");
            QTest::newRow(qPrintable(name + QStringLiteral(" new open row"))) << name << false << QStringLiteral("附加费用表")
                                                                               << QStringLiteral("INSERT");
            QTest::newRow(qPrintable(name + QStringLiteral(" addition"))) << name << true << QStringLiteral("附加费用表")
                                                                           << QStringLiteral("UPDATE");
        }
    }
    void failingStatementKeepsTheFields()
    {
        QFETCH(QString, window);
        QFETCH(bool, openRow);
        QFETCH(QString, table);
        QFETCH(QString, statement);
        const AmountWindow &w = windowNamed(window);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        if (openRow)
            f.openRow(kZhao, QStringLiteral("101"), yuan("50"), yuan("50"));
        const QString before = openRowText(f);
        QPointer<w_trans_charge_posting> win = f.open(w.name, QStringLiteral("101"));
        QVERIFY(win);
        QVERIFY(fixtures::refuseStatements(f.t(), table, statement));
        QVERIFY(retype(win, "em_2", QStringLiteral("20")));
        const QString typedFields = stayFields(win);
        f.messages.clear();
        QVERIFY(save(win));
        QCOMPARE(f.messages.last().title, QStringLiteral("错误"));
        QVERIFY2(f.messages.last().text.startsWith(QStringLiteral("入账操作出现如下错误：\n")), qPrintable(f.messages.last().text));
        QVERIFY2(f.messages.last().text.contains(QStringLiteral("refused")), qPrintable(f.messages.last().text));
        QCOMPARE(f.count(w.detail), 0);
        QCOMPARE(openRowText(f), before);
        QCOMPARE(stayFields(win), typedFields);
        QVERIFY(control(win, "cb_1")->isEnabled());
    }

    // Without a chosen stay (opened from the menu, or after Enter emptied the fields) Save does
    // nothing and says nothing.
    void saveWithoutStayDoesNothing()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QPointer<w_trans_charge_posting> win = f.open(names::w_trans_telephone);
        QVERIFY(win);
        QVERIFY(retype(win, "em_2", QStringLiteral("20")));
        QVERIFY(save(win));
        QCOMPARE(f.messages.count(), 0);
        QCOMPARE(f.count(QStringLiteral("u_dhfqd")), 0);
    }
};

QTEST_MAIN(AmountPostingTest)
#include "tst_amount_posting.moc"
