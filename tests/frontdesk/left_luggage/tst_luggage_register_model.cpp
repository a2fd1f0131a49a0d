/*
 * Runs tables of operator steps, clicks and entry fields through the register's value types and
 * compares the outcome. A filter row plays its steps in order on one new ListFilter; listed() then
 * puts that filter's predicate on a DataStore filled from kDeposits and reads back the numbers
 * that stay. The expected numbers therefore hang on the four deposits, and a change to those means
 * going through the filter table again. Choices, question texts and entry fields are checked by
 * direct calls.
 */
#include "frontdesk/left_luggage/entry_form.h"
#include "frontdesk/left_luggage/luggage_layouts.h"
#include "frontdesk/left_luggage/register_model.h"
#include "platform/dw_store.h"

#include <QTest>

// The register's filter and choice and the entry's fields, without widgets or a database: the
// filter runs over the list's own rows.
namespace {

using luggage::ListFilter;
using luggage::State;

struct ListedDeposit {
    qint64 number;
    QString name;
    int collected;
};

// 1 赵一 kept, 2 赵一二 collected, 3 O'Brien kept, 12 钱二 collected.
const QList<ListedDeposit> kDeposits = {
    {1, QStringLiteral("赵一"), 0},
    {2, QStringLiteral("赵一二"), 1},
    {3, QStringLiteral("O'Brien"), 0},
    {12, QStringLiteral("钱二"), 1},
};

// The numbers the filter lets through.
QList<qint64> listed(const ListFilter &filter)
{
    // A new store for each call, so rows or a filter from an earlier table row can't carry over.
    dw::DataStore store(luggage::dw_trans_check());
    for (const ListedDeposit &d : kDeposits) {
        const int row = store.insertRow();
        store.setItem(row, QStringLiteral("寄存编号"), d.number);
        store.setItem(row, QStringLiteral("寄存者姓名"), d.name);
        store.setItem(row, QStringLiteral("已取回"), d.collected);
    }
    store.setFilter(filter.predicate());
    store.filter();
    QList<qint64> numbers;
    // Rows count from 1, so the loop includes rowCount().
    for (int row = 1; row <= store.rowCount(); ++row)
        numbers << store.itemLong(row, QStringLiteral("寄存编号"));
    // Sorting makes the result independent of the list's own order, so expected numbers must be
    // written ascending.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// A step of what the operator does: a state click, or a query with the fields as they stand.
struct Step {
    // Empty for a query. When it is set, filter() passes on the state alone and the other fields
    // are not read.
    std::optional<State> state;
    QString number;
    QString name;
    bool partOfName = true;
};

} // namespace

// Lets a QList<Step> travel in a QVariant, as addColumn and QFETCH need; the macro has to stand
// outside the namespace.
Q_DECLARE_METATYPE(QList<Step>)

class TestLuggageRegisterModel : public QObject {
    Q_OBJECT
private slots:
    void filter_data()
    {
        QTest::addColumn<QList<Step>>("steps");
        QTest::addColumn<QList<qint64>>("numbers");
        const Step all{State::All, {}, {}};
        const Step kept{State::Kept, {}, {}};
        const Step collected{State::Collected, {}, {}};
        auto query = [](const QString &number, const QString &name, bool part = true) {
            return Step{std::nullopt, number, name, part};
        };
        QTest::newRow("opening: kept") << QList<Step>{kept, query({}, {})} << QList<qint64>{1, 3};
        QTest::newRow("all") << QList<Step>{all} << QList<qint64>{1, 2, 3, 12};
        QTest::newRow("collected") << QList<Step>{collected} << QList<qint64>{2, 12};
        // Deposit 12 is collected and its name has no 赵, so it appears only if the number alone
        // decides.
        QTest::newRow("number beats name and state")
            << QList<Step>{kept, query(QStringLiteral("12"), QStringLiteral("赵"))} << QList<qint64>{12};
        QTest::newRow("leading zeros") << QList<Step>{query(QStringLiteral("0012"), {})} << QList<qint64>{12};
        QTest::newRow("number 0 falls to the name")
            << QList<Step>{query(QStringLiteral("0"), QStringLiteral("钱"))} << QList<qint64>{12};
        QTest::newRow("number of none") << QList<Step>{query(QStringLiteral("99"), {})} << QList<qint64>{};
        // The spaces are cut before matching. 赵一 is also part of 赵一二, which is collected, so 2 in
        // the result shows that the name query dropped the kept state.
        QTest::newRow("part of a name, any state")
            << QList<Step>{kept, query({}, QStringLiteral(" 赵一 "))} << QList<qint64>{1, 2};
        QTest::newRow("whole name") << QList<Step>{query({}, QStringLiteral(" 赵一 "), false)} << QList<qint64>{1};
        QTest::newRow("quote, part") << QList<Step>{query({}, QStringLiteral("O'B"))} << QList<qint64>{3};
        QTest::newRow("quote, whole") << QList<Step>{query({}, QStringLiteral("O'Brien"), false)} << QList<qint64>{3};
        // Spliced into an expression as it stands, this text could make the condition true for all
        // rows; as a plain name it equals none.
        QTest::newRow("quote is literal")
            << QList<Step>{query({}, QStringLiteral("' OR '1'='1"), false)} << QList<qint64>{};
        QTest::newRow("pattern characters are literal") << QList<Step>{query({}, QStringLiteral("%"))} << QList<qint64>{};
        QTest::newRow("empty fields keep the state") << QList<Step>{collected, query({}, {})} << QList<qint64>{2, 12};
        // A query with both fields empty leaves the filter as it was, so the name from the first
        // query still holds.
        QTest::newRow("emptied field keeps its name")
            << QList<Step>{query({}, QStringLiteral("钱")), query({}, {})} << QList<qint64>{12};
        QTest::newRow("state replaces the name")
            << QList<Step>{query({}, QStringLiteral("钱")), kept} << QList<qint64>{1, 3};
        QTest::newRow("state replaces the number")
            << QList<Step>{query(QStringLiteral("1"), {}), all} << QList<qint64>{1, 2, 3, 12};
    }
    void filter()
    {
        QFETCH(QList<Step>, steps);
        QFETCH(QList<qint64>, numbers);
        ListFilter f;
        for (const Step &step : steps) {
            if (step.state)
                f.chooseState(*step.state);
            else
                f.query(step.number, step.name, step.partOfName);
        }
        QCOMPARE(listed(f), numbers);
    }

    void choiceComesOnlyFromARowAndAColumn()
    {
        // The clicked column need not be the name's: the name comes in as an argument of its own
        // and loses its outer spaces.
        const luggage::Choice chosen = luggage::Choice::fromClick(2, QStringLiteral("寄存物品"), 7, QStringLiteral(" 赵一 "));
        QVERIFY(chosen.isMade());
        QCOMPARE(chosen.number, 7);
        QCOMPARE(chosen.name, QStringLiteral("赵一"));
        // Row 0 and, below, an empty column name each leave the choice unmade, though a number and
        // a name are given.
        QVERIFY(!luggage::Choice::fromClick(0, QStringLiteral("寄存编号"), 7, kDeposits[0].name).isMade());
        QVERIFY(!luggage::Choice::fromClick(2, QString(), 7, kDeposits[0].name).isMade());
    }

    void questionsNameTheDeposit()
    {
        const luggage::Choice choice{12, QStringLiteral("钱二")};
        QCOMPARE(luggage::collectQuestion(choice, QDateTime(QDate(2026, 5, 10), QTime(9, 5, 7))),
                 QStringLiteral("是否立即取出编号：12，寄存者：钱二\n于2026-05-10 09:05:07所寄存的物品？"));
        QCOMPARE(luggage::removeQuestion(choice), QStringLiteral("是否真的要删除编号：12，寄存者：钱二所寄存的物品？"));
    }

    void entryFields_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("room");
        QTest::addColumn<QString>("articles");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("storedArticles");
        const QString required = luggage::kNameAndArticlesRequired;
        auto s = [](const char *t) { return QString::fromUtf8(t); };
        // Only the outer spaces of the articles are cut; the line break before the last space
        // stays. trimmed() would take it too, hence a column of its own for the stored text.
        QTest::newRow("all three") << s(" 赵一 ") << s(" 101 ") << s(" 箱子\n伞\n ") << QString() << s("箱子\n伞\n");
        QTest::newRow("no room") << s("赵一") << QString() << s("箱子") << QString() << s("箱子");
        QTest::newRow("name of spaces") << s("   ") << s("101") << s("箱子") << required << QString();
        QTest::newRow("articles of spaces") << s("赵一") << s("101") << s("  ") << required << QString();
        QTest::newRow("articles too long")
            << s("赵一") << QString() << QString(201, QLatin1Char('x')) << luggage::kArticlesTooLong << QString();
    }
    void entryFields()
    {
        QFETCH(QString, name);
        QFETCH(QString, room);
        QFETCH(QString, articles);
        QFETCH(QString, refusal);
        QFETCH(QString, storedArticles);
        const auto outcome = luggage::depositFromFields(name, room, articles);
        // An empty refusal marks a row that must be accepted. std::get throws when the outcome
        // holds the other alternative, so the wrong kind of outcome fails the test too.
        if (!refusal.isEmpty()) {
            QCOMPARE(std::get<QString>(outcome), refusal);
            return;
        }
        const luggage::Deposit deposit = std::get<luggage::Deposit>(outcome);
        QCOMPARE(deposit.name, name.trimmed());
        QCOMPARE(deposit.room, room.trimmed());
        QCOMPARE(deposit.articles, storedArticles);
    }
};

QTEST_GUILESS_MAIN(TestLuggageRegisterModel)
#include "tst_luggage_register_model.moc"
