/*
 * Checks how the hourly fee list and the part-hour row are read, shown, edited and saved. Each
 * test builds its own Fixture, stores the rows it needs, and then either calls a reader from
 * hourly_rules or opens a w_zdfjfgz and works its child controls by name. Results are read back
 * from three places: the tables, the window's controls and the recorded message boxes. Order
 * matters throughout: rows must be stored before onOpen(), and an answer to a question must be
 * queued before the click that asks it.
 */
#include "charges/rules/hourly_rules_data.h"
#include "charges/rules/w_zdfjfgz.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/dw_control.h"
#include "platform/transaction.h"
#include "test_database.h"
#include "test_environment.h"
#include "uikit/nvo_color_edits.h"
#include "window_driver.h"

#include <QAbstractItemDelegate>
#include <QComboBox>
#include <QLineEdit>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTest>

using driver::child;
using driver::click;

namespace {

const QString kStandard = QStringLiteral("标准间");
const QString kSuite = QStringLiteral("豪华间");

// A fresh database with two room types and no part-hour row, settings in a temporary folder,
// and every message box recorded.
struct Fixture {
    // Members are built in this order and destroyed in reverse: hotel is given the database's
    // transaction, so database has to be declared before it.
    TemporarySettings settings;
    TestDatabase database;
    MessageRecorder recorder;
    fixtures::Hotel hotel{database.sqlca()};

    Fixture()
    {
        // Without a ready database nothing is set up here; the tests put REQUIRE_DATABASE straight
        // after building the fixture, before they touch any table.
        if (database.isReady()) {
            hotel.type(kStandard).type(kSuite);
            // Tests whose data says "no row" or "empty table" rely on this delete, as does the
            // insert branch of the part-hour save.
            run({QStringLiteral("DELETE FROM jd_zdxsgz")});
        }
    }

    Transaction &t() { return database.sqlca(); }
    // Runs the statements in order and commits once at the end. The first failure returns false
    // before the commit. The same binds go to every statement, so callers that pass binds pass a
    // single statement.
    bool run(const QStringList &statements, const QVariantList &binds = {})
    {
        for (const QString &sql : statements) {
            if (!t().execute(sql, binds))
                return false;
        }
        return t().commit();
    }
    // The parameters are variants rather than numbers so that a test can store a null, as
    // hourlyFeeFoundByTrimmedType does for jbf.
    bool addFee(const QVariant &type, const QVariant &jbf, const QVariant &bj)
    {
        return run({QStringLiteral("INSERT INTO jd_zdjbfgz (gg, jbf, bj) VALUES (?, ?, ?)")}, {type, jbf, bj});
    }
    // Takes the five texts in the order fz1, xs1, fz2, xs2, jbfxs. It can't express a null;
    // partHourRuleReadsStoredTexts builds its own insert for that.
    bool addPartHour(const QStringList &texts)
    {
        return run({QStringLiteral("INSERT INTO jd_zdxsgz (fz1, xs1, fz2, xs2, jbfxs) VALUES (?, ?, ?, ?, ?)")},
                   {texts.value(0), texts.value(1), texts.value(2), texts.value(3), texts.value(4)});
    }
    qint64 count(const QString &sql) const { return database.scalar(sql).toLongLong(); }
    // Every part-hour row as "fz1|xs1|fz2|xs2|jbfxs".
    QStringList partHourRows()
    {
        // The select has no ORDER BY, so the result suits only tables with one row or with
        // identical rows, which is what the callers compare.
        QStringList rows;
        for (const Row &row : t().select(QStringLiteral("SELECT fz1, xs1, fz2, xs2, jbfxs FROM jd_zdxsgz")))
            rows << QStringList{row.text(QStringLiteral("fz1")), row.text(QStringLiteral("xs1")),
                                row.text(QStringLiteral("fz2")), row.text(QStringLiteral("xs2")),
                                row.text(QStringLiteral("jbfxs"))}
                        .join(QLatin1Char('|'));
        return rows;
    }
    // Every fee row as "gg|jbf|bj", in key order.
    QStringList feeRows()
    {
        // The fixed order lets tests compare the whole list at once, for example "标准间|65|10"
        // followed by "豪华间|120|20".
        QStringList rows;
        for (const Row &row : t().select(QStringLiteral("SELECT gg, jbf, bj FROM jd_zdjbfgz ORDER BY u_id")))
            rows << QStringLiteral("%1|%2|%3").arg(row.text(QStringLiteral("gg")), row.text(QStringLiteral("jbf")),
                                                  row.text(QStringLiteral("bj")));
        return rows;
    }
};

dw::DataWindow *list(const w_zdfjfgz &window)
{
    return child<dw::DataWindow>(window, "dw_1");
}

// Adds a line with 新增 and fills it as the user does.
void addLine(const w_zdfjfgz &window, const QString &type, qint64 jbf, qint64 bj)
{
    // A failed QVERIFY leaves only this helper: the test is marked as failed, but its next
    // statements still run.
    QVERIFY(click(window, "cb_1"));
    dw::DataStore &store = list(window)->store();
    // Rows count from 1 and the new line is the last one, so the row count is also its number:
    // with two lines before the click, the new one is row 3.
    const int row = store.rowCount();
    QVERIFY(store.setItem(row, QStringLiteral("gg"), type));
    QVERIFY(store.setItem(row, QStringLiteral("jbf"), jbf));
    QVERIFY(store.setItem(row, QStringLiteral("bj"), bj));
}

// Clears the field first so that the typed text replaces the old value instead of joining it. An
// empty text therefore just empties the field, which the "one row" save case uses for em_3.
void retype(nvo_color_editmask *edit, const QString &text)
{
    edit->setText(QString());
    QVERIFY(driver::type(edit, text));
}

} // namespace

// QTest runs the private slots as tests, and a slot named like a test with _data at the end
// supplies that test's rows. The two names must stay in step, or the test finds no data to fetch.
class HourlyRulesTest : public QObject {
    Q_OBJECT
private slots:
    // ---- readers ----

    void partHourRuleReadsStoredTexts_data()
    {
        QTest::addColumn<QStringList>("stored");  // empty: no row; "null" stores a null
        QTest::addColumn<QList<int>>("numbers");   // fz1, fz2, jbfxs
        QTest::addColumn<QStringList>("choices");  // xs1, xs2
        QTest::newRow("as the window writes")
            << QStringList{"30", "半小时", "5", "0小时", "3"} << QList<int>{30, 5, 3} << QStringList{"半小时", "0小时"};
        // Blanks around a number or a choice are dropped, so " 45 " reads as 45 and " 1小时 " as
        // "1小时". Empty and null both read as 0 for a number, and null reads as an empty choice.
        QTest::newRow("blanks, empty and null")
            << QStringList{" 45 ", " 1小时 ", "", "null", "null"} << QList<int>{45, 0, 0} << QStringList{"1小时", ""};
        // A text that isn't a whole number counts as 0 and isn't cut down to one: "1.5" gives 0,
        // not 1. A negative number passes through, so "-2" stays -2.
        QTest::newRow("not whole numbers") << QStringList{"abc", "", "1.5", "", "-2"} << QList<int>{0, 0, -2}
                                           << QStringList{"", ""};
        // An empty table still yields a rule, filled with zeros and empty choices. The window
        // differs here: it opens with 30, 5 and 3.
        QTest::newRow("no row") << QStringList{} << QList<int>{0, 0, 0} << QStringList{"", ""};
    }
    void partHourRuleReadsStoredTexts()
    {
        QFETCH(QStringList, stored);
        QFETCH(QList<int>, numbers);
        QFETCH(QStringList, choices);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        if (!stored.isEmpty()) {
            QVariantList values;
            // The word "null" becomes an invalid variant, which is bound as a database null; the
            // other texts, the empty one included, are bound as they are.
            for (const QString &text : std::as_const(stored))
                values << (text == QLatin1String("null") ? QVariant() : QVariant(text));
            QVERIFY(f.run({QStringLiteral("INSERT INTO jd_zdxsgz (fz1, xs1, fz2, xs2, jbfxs) VALUES (?, ?, ?, ?, ?)")},
                          values));
        }
        const auto rule = hourly_rules::readPartHourRule(f.t());
        // Must hold for the "no row" case too: an empty table is not a failed read.
        QVERIFY(rule);
        // The extra parentheses keep the commas inside the braces from being taken as separate
        // macro arguments.
        QCOMPARE((QList<int>{rule->fz1, rule->fz2, rule->jbfxs}), numbers);
        QCOMPARE((QStringList{rule->xs1, rule->xs2}), choices);
    }

    void hourlyFeeFoundByTrimmedType_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("found");
        QTest::addColumn<qint64>("jbfCents");
        QTest::addColumn<qint64>("bjCents");
        // Fees are stored in whole units and compared in cents: 60 and 10 in the table are 6000
        // and 1000 here.
        QTest::newRow("stored with blanks") << kStandard << true << qint64(6000) << qint64(1000);
        // This type is stored with a null jbf, which reads as 0 while bj still gives 2500 cents.
        QTest::newRow("asked with blanks") << QStringLiteral("  豪华间 ") << true << qint64(0) << qint64(2500);
        QTest::newRow("no fee for the type") << QStringLiteral("单人间") << false << qint64(0) << qint64(0);
    }
    void hourlyFeeFoundByTrimmedType()
    {
        QFETCH(QString, type);
        QFETCH(bool, found);
        QFETCH(qint64, jbfCents);
        QFETCH(qint64, bjCents);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // Stored with trailing blanks but asked for without them, so the lookup has to trim the
        // column as well as its argument.
        QVERIFY(f.addFee(QStringLiteral("标准间  "), 60, 10));
        QVERIFY(f.addFee(kSuite, QVariant(), 25));

        const auto fee = hourly_rules::readHourlyFee(f.t(), type);
        QCOMPARE(bool(fee), found);
        // The reader's outcome also stays in the transaction's sqlcode: 0 with a fee, 100 when no
        // row matches. It is compared before anything else uses the transaction.
        QCOMPARE(f.t().sqlcode, found ? 0 : 100);
        // The zero amounts in the "no fee" row are fillers; amounts are compared only when a fee
        // came back.
        if (fee) {
            QCOMPARE(fee->jbf, Money::fromCents(jbfCents));
            QCOMPARE(fee->bj, Money::fromCents(bjCents));
        }
    }

    // ---- the part-hour row ----

    // 保存 (cb_5) writes the part-hour row as shown, unchecked: inserted when the table is
    // empty, set in every row otherwise; the list's pending lines stay unwritten.
    void partHourSaveInsertsOrUpdatesEveryRow_data()
    {
        QTest::addColumn<int>("rowsBefore");
        QTest::addColumn<QStringList>("typed");  // em_1, ddlb_1, em_2, ddlb_2, em_3; "-" leaves the field
        QTest::addColumn<QString>("written");
        // Nothing is typed, so the saved row holds what the window opened with: 30, 5 and 3, with
        // both choices empty.
        QTest::newRow("empty table, as opened")
            << 0 << QStringList{"-", "-", "-", "-", "-"} << "30||5||3";
        // The emptied em_3 is stored as an empty text; the opening value 3 is not put back.
        QTest::newRow("one row") << 1 << QStringList{"20", "1小时", "40", "半小时", ""} << "20|1小时|40|半小时|";
        QTest::newRow("two rows") << 2 << QStringList{"45", "半小时", "10", "0小时", "2"} << "45|半小时|10|0小时|2";
    }
    void partHourSaveInsertsOrUpdatesEveryRow()
    {
        QFETCH(int, rowsBefore);
        QFETCH(QStringList, typed);
        QFETCH(QString, written);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // These numbers differ from the typed ones in both cases that use them, so a row the save
        // passed over would show in the comparison.
        for (int i = 0; i < rowsBefore; ++i)
            QVERIFY(f.addPartHour({"60", "1小时", "15", "半小时", "4"}));

        w_zdfjfgz window;
        window.onOpen();
        // Same order as the typed list. Odd positions, 1 and 3, are the combo boxes, which is what
        // the i % 2 test below relies on.
        const char *fields[] = {"em_1", "ddlb_1", "em_2", "ddlb_2", "em_3"};
        for (int i = 0; i < 5; ++i) {
            if (typed.at(i) == QLatin1String("-"))
                continue;
            if (i % 2 == 1)
                QVERIFY(driver::choose(child<QComboBox>(window, QLatin1String(fields[i])), typed.at(i)));
            else
                retype(child<nvo_color_editmask>(window, QLatin1String(fields[i])), typed.at(i));
        }
        // Leaves a complete, unsaved line in the list, so that the fee count at the end can show
        // that cb_5 doesn't write it.
        addLine(window, kStandard, 60, 10);
        QVERIFY(click(window, "cb_5"));

        QCOMPARE(f.recorder.texts(), QStringList{hourly_rules::kSaved});
        QCOMPARE(f.recorder.last().title, QStringLiteral("提示"));
        // With no row before, one is expected from the insert; with two rows before, two equal
        // copies are expected because the update has no single target.
        QCOMPARE(f.partHourRows(), QStringList(qMax(1, rowsBefore), written));
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM jd_zdjbfgz")), 0);
    }

    // A part-hour row the database refuses is told by the database's text alone, under "error";
    // nothing is written.
    void partHourSaveFailureShowsTheDatabaseText()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // The table is rebuilt with a check that refuses '9' in jbfxs, so typing 9 into em_3 is
        // enough to make the database reject the write.
        QVERIFY(f.run({QStringLiteral("DROP TABLE jd_zdxsgz"),
                       QStringLiteral("CREATE TABLE jd_zdxsgz (fz1 VARCHAR(5), xs1 TEXT, fz2 VARCHAR(5), xs2 TEXT, "
                                      "jbfxs VARCHAR(5) CHECK (jbfxs <> '9'))")}));
        w_zdfjfgz window;
        window.onOpen();
        retype(child<nvo_color_editmask>(window, "em_3"), QStringLiteral("9"));
        QVERIFY(click(window, "cb_5"));

        QCOMPARE(f.recorder.count(), 1);
        QCOMPARE(f.recorder.last().title, QStringLiteral("error"));
        const QString told = f.recorder.last().text;
        QVERIFY2(told.contains(QLatin1String("check"), Qt::CaseInsensitive), qPrintable(told));
        // Rules out both the heading used for list failures and a leading line break, which an
        // empty heading put over the text would leave.
        QVERIFY2(!told.contains(QStringLiteral("保存数据不成功!")) && !told.startsWith(QLatin1Char('\n')),
                 qPrintable(told));
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM jd_zdxsgz")), 0);
    }

    void openingShowsTheStoredRow_data()
    {
        QTest::addColumn<QStringList>("stored");  // empty: no row
        QTest::addColumn<QStringList>("shown");   // em_1, ddlb_1, em_2, ddlb_2, em_3
        // The values 30, 5 and 3 come from the window, since the table is empty.
        QTest::newRow("no row") << QStringList{} << QStringList{"30", "", "5", "", "3"};
        QTest::newRow("a row") << QStringList{"20", "1小时", "40", "半小时", "2"}
                               << QStringList{"20", "1小时", "40", "半小时", "2"};
        // A stored row wins even when its texts are empty: the opening values appear only when
        // there is no row at all.
        QTest::newRow("empty texts") << QStringList{"", "", "", "", ""} << QStringList{"", "", "", "", ""};
    }
    void openingShowsTheStoredRow()
    {
        QFETCH(QStringList, stored);
        QFETCH(QStringList, shown);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        if (!stored.isEmpty())
            QVERIFY(f.addPartHour(stored));
        w_zdfjfgz window;
        window.onOpen();
        QCOMPARE((QStringList{child<nvo_color_editmask>(window, "em_1")->text(),
                              child<QComboBox>(window, "ddlb_1")->currentText(),
                              child<nvo_color_editmask>(window, "em_2")->text(),
                              child<QComboBox>(window, "ddlb_2")->currentText(),
                              child<nvo_color_editmask>(window, "em_3")->text()}),
                 shown);
        // Opening must stay silent, also when the table has no row.
        QCOMPARE(f.recorder.count(), 0);
    }

    // ---- the list ----

    // 保存(&S) writes additions, changes and deletions of the list with the part-hour row.
    void listSaveWritesEveryChangeWithThePartHourRow()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.addFee(kStandard, 60, 10));
        QVERIFY(f.addFee(kSuite, 90, 15));
        QVERIFY(f.addPartHour({"30", "", "5", "", "3"}));

        w_zdfjfgz window;
        window.onOpen();
        dw::DataWindow *dw_1 = list(window);
        QCOMPARE(dw_1->rowCount(), 2);
        QVERIFY(dw_1->store().setItem(1, QStringLiteral("jbf"), 65));
        // cb_2 deletes the current line, so the row has to be chosen before the click.
        dw_1->setRow(2);
        // Answer 1 is Yes. It is queued first because the question comes up while the click is
        // still being handled.
        f.recorder.answer(1);
        QVERIFY(click(window, "cb_2"));
        // Adds the type whose stored row was just deleted, so one save has to delete and insert
        // the same name.
        addLine(window, kSuite, 120, 20);
        QVERIFY(click(window, "cb_1"));  // a line left empty is not written
        retype(child<nvo_color_editmask>(window, "em_3"), QStringLiteral("4"));
        QVERIFY(click(window, "cb_3"));

        QCOMPARE(f.recorder.texts(), (QStringList{QStringLiteral("你确实想删除吗!"), hourly_rules::kSaved}));
        QCOMPARE(f.feeRows(), (QStringList{"标准间|65|10", "豪华间|120|20"}));
        QCOMPARE(f.partHourRows(), QStringList{"30||5||4"});
        // Saved lines are no longer pending: saving again writes nothing new.
        QVERIFY(click(window, "cb_3"));
        QCOMPARE(f.feeRows(), (QStringList{"标准间|65|10", "豪华间|120|20"}));
    }

    // Either write failing leaves both tables as they were and every edit in the window; once
    // the cause is gone the same edits save.
    void listAndPartHourRowAreSavedTogetherOrNotAtAll_data()
    {
        QTest::addColumn<bool>("listFails");
        QTest::newRow("the list's write fails") << true;
        QTest::newRow("the part-hour write fails") << false;
    }
    void listAndPartHourRowAreSavedTogetherOrNotAtAll()
    {
        QFETCH(bool, listFails);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // The part-hour table refuses 9 base hours.
        QVERIFY(f.run({QStringLiteral("DROP TABLE jd_zdxsgz"),
                       QStringLiteral("CREATE TABLE jd_zdxsgz (fz1 VARCHAR(5), xs1 TEXT, fz2 VARCHAR(5), xs2 TEXT, "
                                      "jbfxs VARCHAR(5) CHECK (jbfxs <> '9'))"),
                       QStringLiteral("INSERT INTO jd_zdxsgz VALUES ('30', '', '5', '', '3')")}));

        w_zdfjfgz window;
        window.onOpen();
        addLine(window, kStandard, 60, 10);
        addLine(window, kSuite, 90, 15);
        auto *em_3 = child<nvo_color_editmask>(window, "em_3");
        // The window read the list before the other connection's insert, so its own duplicate
        // check sees no clash; the failure comes from the database when 标准间 is written.
        if (listFails) {
            // Another PC stores a fee for 标准间 meanwhile.
            Transaction other(QStringLiteral("other_pc"));
            QVERIFY(other.connect(f.database.connectionSpec()));
            QVERIFY(other.execute(QStringLiteral("INSERT INTO jd_zdjbfgz (gg, jbf, bj) VALUES ('标准间', 1, 1)")));
            // Committed before the window saves, so that the save meets the row as stored data.
            QVERIFY(other.commit());
            retype(em_3, QStringLiteral("4"));
        } else {
            // Here the list could be stored, but the check refuses the 9, so the fee rows must not
            // remain either.
            retype(em_3, QStringLiteral("9"));
        }
        QVERIFY(click(window, "cb_3"));

        // The list's failure says "保存数据不成功!" over the database's text, the part-hour row's
        // the database's text alone; either with the information icon.
        QCOMPARE(f.recorder.count(), 1);
        QCOMPARE(f.recorder.last().title, QStringLiteral("错误："));
        QCOMPARE(f.recorder.last().icon, msg::Icon::Information);
        const QString told = f.recorder.last().text;
        if (listFails) {
            QVERIFY2(told.startsWith(QStringLiteral("保存数据不成功!\n")), qPrintable(told));
        } else {
            QVERIFY2(told.contains(QLatin1String("check"), Qt::CaseInsensitive), qPrintable(told));
            QVERIFY2(!told.contains(QStringLiteral("保存数据不成功!")) && !told.startsWith(QLatin1Char('\n')),
                     qPrintable(told));
        }
        // Still 3, although em_3 held 4 or 9 at the time of the save.
        QCOMPARE(f.partHourRows(), QStringList{"30||5||3"});
        // In the list case only the other connection's row is there; in the part-hour case the
        // table is empty, so neither new line was kept.
        QCOMPARE(f.feeRows(), listFails ? QStringList{"标准间|1|1"} : QStringList{});
        QCOMPARE(list(window)->rowCount(), 2);

        // Removes the cause and nothing else: the two list lines are not entered again, so the
        // second save depends on their still being marked as new after the failure.
        if (listFails)
            QVERIFY(f.run({QStringLiteral("DELETE FROM jd_zdjbfgz")}));
        else
            retype(em_3, QStringLiteral("4"));
        // Drops the first failure's message, so that the text list below holds only the second
        // save's.
        f.recorder.clear();
        QVERIFY(click(window, "cb_3"));
        QCOMPARE(f.recorder.texts(), QStringList{hourly_rules::kSaved});
        QCOMPARE(f.partHourRows(), QStringList{"30||5||4"});
        QCOMPARE(f.feeRows(), (QStringList{"标准间|60|10", "豪华间|90|15"}));
    }

    // A room type has one hourly fee: names compared without surrounding blanks, empty ones
    // left out, rows deleted in the same save no longer counting.
    void duplicateTypeIsRefused_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("changes");  // "+type" adds a line, "-N" deletes line N, "N=type" renames
        QTest::addColumn<QString>("refusal");
        // The second name has blanks around it, yet it counts as the same type, and the refusal
        // names it without them.
        QTest::newRow("two new lines") << QStringList{} << QStringList{"+标准间", "+ 标准间 "}
                                       << "规格【标准间】的钟点房费已存在！";
        QTest::newRow("a new line and a stored one") << QStringList{"豪华间"} << QStringList{"+标准间", "+豪华间"}
                                                     << "规格【豪华间】的钟点房费已存在！";
        QTest::newRow("a stored line renamed onto another")
            << QStringList{"标准间", "豪华间"} << QStringList{"2=标准间  "} << "规格【标准间】的钟点房费已存在！";
        QTest::newRow("different types") << QStringList{"标准间"} << QStringList{"+豪华间"} << "";
        // "+" adds an empty name and "+ " a single blank. Both are empty once trimmed, so they
        // don't clash and the save goes through.
        QTest::newRow("empty names") << QStringList{} << QStringList{"+", "+ "} << "";
        QTest::newRow("deleted and added again") << QStringList{"标准间"} << QStringList{"-1", "+标准间"} << "";
        QTest::newRow("renamed and taken over")
            << QStringList{"标准间"} << QStringList{"1=豪华间", "+标准间"} << "";
    }
    void duplicateTypeIsRefused()
    {
        QFETCH(QStringList, stored);
        QFETCH(QStringList, changes);
        QFETCH(QString, refusal);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        for (const QString &type : std::as_const(stored))
            QVERIFY(f.addFee(type, 50, 5));
        // Taken before the window opens, as the state a refused save must leave behind.
        const QStringList before = f.feeRows();

        w_zdfjfgz window;
        window.onOpen();
        dw::DataWindow *dw_1 = list(window);
        // The changes are applied in order, and a line number means the list as it stands at that
        // step.
        for (const QString &change : std::as_const(changes)) {
            if (change.startsWith(QLatin1Char('+'))) {
                addLine(window, change.mid(1), 70, 7);
            } else if (change.startsWith(QLatin1Char('-'))) {
                dw_1->setRow(change.mid(1).toInt());
                f.recorder.answer(1);
                QVERIFY(click(window, "cb_2"));
            } else {
                // Splits at the equals sign: "2=标准间  " gives row 2 and the name with its trailing
                // blanks kept, so the trimming is left to the save.
                QVERIFY(dw_1->store().setItem(change.section(QLatin1Char('='), 0, 0).toInt(), QStringLiteral("gg"),
                                              change.section(QLatin1Char('='), 1)));
            }
        }
        // A deletion step has recorded its question by now; clearing leaves only what the save
        // says.
        f.recorder.clear();
        QVERIFY(click(window, "cb_3"));

        if (refusal.isEmpty()) {
            QCOMPARE(f.recorder.texts(), QStringList{hourly_rules::kSaved});
            return;
        }
        QCOMPARE(f.recorder.texts(), QStringList{refusal});
        QCOMPARE(f.recorder.last().title, QStringLiteral("提示"));
        QCOMPARE(f.feeRows(), before);
        // The part-hour table started empty, so a count of 0 shows that the refusal came before
        // that row was inserted too.
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM jd_zdxsgz")), 0);
    }

    // 删除 removes the line from the list only after Yes; the database row goes with 保存(&S).
    void deleteAsksAndWaitsForTheSave_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("yes") << 1;
        QTest::newRow("no") << 2;
    }
    void deleteAsksAndWaitsForTheSave()
    {
        QFETCH(int, answer);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.addFee(kStandard, 60, 10));
        {
            // The window lives only in this inner block and is gone, unsaved, when the fee rows
            // are read. The row must still be there even after Yes.
            w_zdfjfgz window;
            window.onOpen();
            list(window)->setRow(1);
            f.recorder.answer(answer);
            QVERIFY(click(window, "cb_2"));
            QCOMPARE(f.recorder.count(), 1);
            QCOMPARE(f.recorder.last().title, QStringLiteral("询问:"));
            // Button 2 is No, so confirming the question by default deletes nothing.
            QCOMPARE(f.recorder.last().defaultButton, 2);
            QCOMPARE(list(window)->rowCount(), answer == 1 ? 0 : 1);
        }
        QCOMPARE(f.feeRows(), QStringList{"标准间|60|10"});
    }

    // 删除 over an empty list still asks, and then deletes nothing.
    void deleteInAnEmptyListStillAsks()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        w_zdfjfgz window;
        window.onOpen();
        QCOMPARE(list(window)->rowCount(), 0);
        f.recorder.answer(1);
        QVERIFY(click(window, "cb_2"));
        QCOMPARE(f.recorder.texts(), QStringList{QStringLiteral("你确实想删除吗!")});
        QCOMPARE(f.recorder.last().title, QStringLiteral("询问:"));
        // Even after Yes, no deletion may be left pending for a later save to carry out.
        QCOMPARE(list(window)->store().deletedCount(), 0);
        QCOMPARE(list(window)->rowCount(), 0);
    }

    // The 规格 cell offers the room types; a stored type no longer among them shows and stays
    // when its cell is opened and left.
    void typeCellOffersTheRoomTypesAndKeepsAGoneOne()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // This type is not among the two the fixture creates, so the cell holds a value its own
        // choices lack.
        QVERIFY(f.addFee(QStringLiteral("旧房型"), 40, 8));
        w_zdfjfgz window;
        window.onOpen();
        QTableView *grid = list(window)->grid();
        // Grid indexes count from 0, while the store's rows and columns count from 1: hence the
        // minus 1, and row 0 for the first line.
        const QModelIndex cell = grid->model()->index(0, list(window)->store().columnNumber(QStringLiteral("gg")) - 1);
        QCOMPARE(cell.data(Qt::DisplayRole).toString(), QStringLiteral("旧房型"));

        QAbstractItemDelegate *delegate = grid->itemDelegate();
        QWidget *editor = delegate->createEditor(grid->viewport(), QStyleOptionViewItem(), cell);
        auto *combo = qobject_cast<QComboBox *>(editor);
        QVERIFY(combo);
        QStringList offered;
        for (int i = 0; i < combo->count(); ++i)
            offered << combo->itemText(i);
        // The gone type is not added to the choices; it has to survive without being offered.
        QCOMPARE(offered, (QStringList{kStandard, kSuite}));
        // Loads the cell into the editor and writes it straight back, as opening and leaving the
        // cell would. With no matching entry, this is the step where the stored type could be
        // lost.
        delegate->setEditorData(editor, cell);
        delegate->setModelData(editor, grid->model(), cell);
        delete editor;
        QVERIFY(click(window, "cb_3"));
        QCOMPARE(f.feeRows(), QStringList{"旧房型|40|8"});
    }

    // Input is held to the columns: five digits in the part-hour edits, nine in a fee cell.
    void inputIsHeldToTheColumns()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        w_zdfjfgz window;
        window.onOpen();
        auto *em_1 = child<nvo_color_editmask>(window, "em_1");
        // The letter is dropped and typing stops counting after five digits, so "12a3456789" ends
        // as "12345".
        retype(em_1, QStringLiteral("12a3456789"));
        QCOMPARE(em_1->text(), QStringLiteral("12345"));

        QVERIFY(click(window, "cb_1"));
        QTableView *grid = list(window)->grid();
        const QModelIndex cell = grid->model()->index(0, list(window)->store().columnNumber(QStringLiteral("jbf")) - 1);
        QWidget *editor = grid->itemDelegate()->createEditor(grid->viewport(), QStyleOptionViewItem(), cell);
        auto *edit = qobject_cast<QLineEdit *>(editor);
        QVERIFY(edit);
        // Eleven digits are typed and the first nine stay.
        QVERIFY(driver::type(edit, QStringLiteral("12345678901")));
        QCOMPARE(edit->text(), QStringLiteral("123456789"));
        delete editor;
    }
};

// Supplies main() with an application object, which the widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in a source file rather than a header.
QTEST_MAIN(HourlyRulesTest)
#include "tst_hourly_rules.moc"
