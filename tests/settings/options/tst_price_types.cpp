/*
 * Runs the load, the count check and the save of the price types against a test database and
 * compares the results with what the rows then hold. In the load and save tests, rows are
 * arranged, load turns them into a Remembered, and shownAfterLoad makes the Tab from it. The save
 * tests then edit that Tab and give both to save, which writes the differences and brings
 * Remembered up to date. Price type k lies in row k + 2 of 系统设置表 and at index k - 1 of the arrays;
 * the expected values rest on that offset.
 */
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/globals.h"
#include "settings/options/price_types_data.h"
#include "test_database.h"
#include "test_environment.h"

#include <QTest>
#include <functional>

using price_types::Names;
using price_types::Remembered;
using price_types::Tab;
using Arrange = std::function<void(fixtures::Hotel &)>;
using Change = std::function<void(Tab &)>;
Q_DECLARE_METATYPE(Arrange)
Q_DECLARE_METATYPE(Change)

// The second page of the options window without its window: what the load reads and tells,
// which counts are accepted, and what the save refuses, writes and remembers.
namespace {

// Rows 2 to 10 as the schema seeds them: the count, then "price|stay" of price types 1 to 8.
const QStringList kSeeded{"5",        "标准价|标准入住", "会员价|会员入住", "团体价|团体入住", "钟点价|钟点入住",
                          "包月价|包月入住", "null|null",       "null|null",       "null|null"};

// Keeps a null cell apart from an empty text, which gives "". The expected rows depend on it, as
// price types not in use are seeded null.
QString shownCell(const QVariant &value)
{
    return value.isNull() ? QStringLiteral("null") : value.toString();
}

// `base` with "row=value" entries put in place (row 2 the count, rows 3..10 the names).
QStringList with(QStringList base, const QStringList &changes)
{
    // For "6=钟点价|半日入住" the part before the first = gives row 6, so index 4 is replaced; all that
    // follows that = is the new value. Rows must lie within 2 to 10 to hit an element.
    for (const QString &change : changes)
        base[change.section(QLatin1Char('='), 0, 0).toInt() - 2] = change.section(QLatin1Char('='), 1);
    return base;
}

// Price type k's fields, shown.
void type(Tab &tab, int k, const QString &price, const QString &stay)
{
    tab.entries[std::size_t(k - 1)].shown = true;
    tab.entries[std::size_t(k - 1)].names = {price, stay};
}

// The count as typed and accepted: entries 1..n shown, the others hidden, texts kept.
void count(Tab &tab, const QString &text, int n)
{
    // Text and visibility are set independently, so a caller passes both, as in count(t, "3", 3).
    tab.count = text;
    for (int k = 0; k < price_types::kTypes; ++k)
        tab.entries[std::size_t(k)].shown = k < n;
}

struct Fixture {
    TemporarySettings settings;
    TestDatabase database;
    // The hotel is built from the database's connection, so database has to stand above it:
    // members are built in the order of declaration.
    fixtures::Hotel hotel{database.sqlca()};
    MessageRecorder recorder;
    QStringList told;
    price_types::Tell tell = [this](const QString &text) { told << text; };

    Fixture() { resetGlobals(); }

    bool postgres() const { return TestDatabase::backend() == QLatin1String("postgres"); }
    bool run(const QString &sql)
    {
        // Committed at once, because the save under test uses the same Transaction: a trigger left
        // uncommitted would vanish with the rollback that the test provokes.
        Transaction &t = database.sqlca();
        return t.execute(sql) && t.commit();
    }

    // Rows 2 to 10 as another PC sees them.
    QStringList rows() const
    {
        // A missing row reads as null too, so "null|null" stands both for an unused price type as
        // seeded and for a row that is gone.
        QStringList rows{shownCell(database.scalar(QStringLiteral("SELECT 整型值 FROM 系统设置表 WHERE 编号 = 2")))};
        for (int row = 3; row <= 10; ++row) {
            const QString price = shownCell(database.scalar(QStringLiteral("SELECT 字串值30 FROM 系统设置表 WHERE 编号 = ?"), {row}));
            const QString stay = shownCell(database.scalar(QStringLiteral("SELECT 字串值200 FROM 系统设置表 WHERE 编号 = ?"), {row}));
            rows << price + QLatin1Char('|') + stay;
        }
        return rows;
    }

    // The update of settings row `row` fails in the database.
    bool refuseUpdateOf(int row)
    {
        // PostgreSQL needs a function for a trigger to call, SQLite takes the statements in the
        // trigger itself. In both, the WHEN clause lets updates of other rows pass, so a save can
        // fail part of the way through. The row number is put into the text because a trigger
        // definition takes no bound parameters.
        if (postgres())
            return run(QStringLiteral("CREATE OR REPLACE FUNCTION refuse_change() RETURNS trigger AS $$ BEGIN RAISE "
                                      "EXCEPTION 'refused'; END $$ LANGUAGE plpgsql"))
                   && run(QStringLiteral("CREATE TRIGGER refuse_row BEFORE UPDATE ON 系统设置表 FOR EACH ROW WHEN "
                                         "(OLD.编号 = %1) EXECUTE FUNCTION refuse_change()")
                              .arg(row));
        return run(QStringLiteral("CREATE TRIGGER refuse_row BEFORE UPDATE ON 系统设置表 WHEN OLD.编号 = %1 BEGIN "
                                  "SELECT RAISE(ABORT, 'refused'); END")
                       .arg(row));
    }
    // Every update leaves a row that a key checked at the commit refuses, so the commit fails.
    bool spoilTheCommit()
    {
        // t_parent stays empty, so the 42 that the trigger puts into t_child has no parent.
        // INITIALLY DEFERRED holds that check back until COMMIT: the updates themselves succeed
        // and the commit fails. The rollback removes the inserted children again, which is why
        // dropping the trigger is enough to mend the database.
        if (!run(QStringLiteral("CREATE TABLE t_parent (id INTEGER PRIMARY KEY)"))
            || !run(QStringLiteral("CREATE TABLE t_child (pid INTEGER REFERENCES t_parent(id) DEFERRABLE INITIALLY DEFERRED)")))
            return false;
        if (postgres())
            return run(QStringLiteral("CREATE OR REPLACE FUNCTION spoil() RETURNS trigger AS $$ BEGIN INSERT INTO "
                                      "t_child (pid) VALUES (42); RETURN NULL; END $$ LANGUAGE plpgsql"))
                   && run(QStringLiteral("CREATE TRIGGER refuse_row AFTER UPDATE ON 系统设置表 FOR EACH ROW EXECUTE "
                                         "FUNCTION spoil()"));
        return run(QStringLiteral("PRAGMA foreign_keys = ON"))
               && run(QStringLiteral("CREATE TRIGGER refuse_row AFTER UPDATE ON 系统设置表 BEGIN INSERT INTO t_child "
                                     "(pid) VALUES (42); END"));
    }
    bool mend()
    {
        // Both ways of failing name their trigger refuse_row, so one drop undoes either.
        // PostgreSQL wants the table named as well, SQLite does not accept that.
        return run(postgres() ? QStringLiteral("DROP TRIGGER refuse_row ON 系统设置表") : QStringLiteral("DROP TRIGGER refuse_row"));
    }
};

} // namespace

class PriceTypesTest : public QObject {
    Q_OBJECT
private slots:
    // Rows 2 to 7 are told together, rows 8 to 10 each; the tab shows the count read and the
    // entries of the price types in use with their names trimmed.
    void load_data()
    {
        QTest::addColumn<Arrange>("arrange");
        QTest::addColumn<int>("messages");  // of kReadFailed
        QTest::addColumn<QString>("count");
        QTest::addColumn<QStringList>("shown");  // "price|stay" of the shown entries, in order

        const QStringList seededShown{"标准价|标准入住", "会员价|会员入住", "团体价|团体入住", "钟点价|钟点入住",
                                      "包月价|包月入住"};
        // The lambda is wrapped in Arrange because a data row checks the type of a value against
        // its column; a bare lambda has a type of its own and would not match.
        QTest::newRow("as seeded") << Arrange([](fixtures::Hotel &) {}) << 0 << "5" << seededShown;
        QTest::newRow("rows 8 to 10 missing") << Arrange([](fixtures::Hotel &h) {
            h.withoutSetting(8).withoutSetting(9).withoutSetting(10);
        }) << 3 << "5" << seededShown;
        // Row 2 holds the count and row 5 price type 3, both in the part told together, hence one
        // message. Without a count the tab shows 0 and no entries, though rows 3, 4, 6 and 7 still
        // have names.
        QTest::newRow("rows 2 and 5 missing, told once") << Arrange([](fixtures::Hotel &h) {
            h.withoutSetting(2).withoutSetting(5);
        }) << 1 << "0" << QStringList{};
        QTest::newRow("count 0") << Arrange([](fixtures::Hotel &h) { h.setting(2, {.integer = 0}); }) << 0 << "0"
                                 << QStringList{};
        QTest::newRow("null count") << Arrange([](fixtures::Hotel &h) { h.setting(2, {.integer = QVariant()}); }) << 0
                                    << "0" << QStringList{};
        // The count is shown as stored, but there are eight entries at most: the five seeded ones,
        // types 6 and 7 whose null names show as empty, and type 8 from row 10.
        QTest::newRow("count 9 shows all eight") << Arrange([](fixtures::Hotel &h) {
            h.setting(2, {.integer = 9}).setting(10, {.text200 = QStringLiteral("长住"), .text30 = QStringLiteral("长住价")});
        }) << 0 << "9" << (seededShown + QStringList{"|", "|", "长住价|长住"});
        QTest::newRow("blanks and nulls") << Arrange([](fixtures::Hotel &h) {
            h.setting(2, {.integer = 2})
                .setting(3, {.text200 = QStringLiteral(" 散客 "), .text30 = QStringLiteral("  门市价")})
                .setting(4, {.text200 = QVariant(), .text30 = QVariant()});
        }) << 0 << "2" << QStringList{"门市价|散客", "|"};
    }
    void load()
    {
        QFETCH(Arrange, arrange);
        QFETCH(int, messages);
        QFETCH(QString, count);
        QFETCH(QStringList, shown);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        arrange(f.hotel);
        QVERIFY(f.hotel.ok());

        const Remembered remembered = price_types::load(f.database.sqlca(), f.tell);
        const Tab tab = price_types::shownAfterLoad(remembered);

        QCOMPARE(f.told, QStringList(messages, price_types::kReadFailed));
        QCOMPARE(tab.count, count);
        QStringList entries;
        for (const Tab::Entry &entry : tab.entries) {
            // With a count of 2 the rows of types 3 to 5 still hold names, yet their hidden
            // entries must be empty. Raising the count later therefore does not bring the old
            // names back.
            if (entry.shown)
                entries << entry.names.price + QLatin1Char('|') + entry.names.stay;
            else
                QCOMPARE(entry.names, Names());
        }
        QCOMPARE(entries, shown);
        QVERIFY(!f.database.sqlca().inTransaction());
    }

    // The names are remembered as read, blanks included: the save compares with them.
    void loadRemembersWhatItRead()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // Row 3 gives names[0], where the stay name is replaced and the price stays as seeded; row
        // 9 gives names[6], which a missing row leaves at its default.
        f.hotel.setting(3, {.text200 = QStringLiteral(" 散客 ")}).withoutSetting(9);
        const Remembered remembered = price_types::load(f.database.sqlca(), f.tell);
        QCOMPARE(remembered.typenum, 5);
        QCOMPARE(remembered.names[0], (Names{"标准价", " 散客 "}));
        QCOMPARE(remembered.names[4], (Names{"包月价", "包月入住"}));
        QCOMPARE(remembered.names[6], Names());
    }

    void acceptedCount_data()
    {
        // Counts of 1 to 8 are accepted. A refusal comes as an empty optional, which value_or(0)
        // turns into the 0 of this column.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("accepted");  // 0: refused
        QTest::newRow("1") << "1" << 1;
        QTest::newRow("3") << "3" << 3;
        QTest::newRow("8") << "8" << 8;
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("9") << "9" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("minus") << "-2" << 0;
    }
    void acceptedCount()
    {
        QFETCH(QString, text);
        QFETCH(int, accepted);
        QCOMPARE(price_types::acceptedCount(text).value_or(0), accepted);
    }

    // From the seeded rows (with `arrange` before the load), the tab changed by `change`: what
    // is refused, what is written, and that what is remembered afterwards is what the database
    // holds (unchanged after a refusal).
    void save_data()
    {
        QTest::addColumn<Arrange>("arrange");
        QTest::addColumn<Change>("change");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QStringList>("rows");  // "row=value" changed against the rows before the save

        const Arrange seeded = [](fixtures::Hotel &) {};
        // The count is 3 but rows 6 and 7 keep their seeded names, so raising the count in the tab
        // meets empty entries over filled rows.
        const Arrange three = [](fixtures::Hotel &h) { h.setting(2, {.integer = 3}); };
        QTest::newRow("nothing changed") << seeded << Change([](Tab &) {}) << "" << QStringList{};
        QTest::newRow("count lowered, names kept") << seeded << Change([](Tab &t) { count(t, "3", 3); }) << ""
                                                   << QStringList{"2=3"};
        QTest::newRow("count raised, entries empty") << three << Change([](Tab &t) { count(t, "5", 5); })
                                                     << "价格名4与类型名4皆不能为空！" << QStringList{};
        QTest::newRow("count raised, entries filled") << three << Change([](Tab &t) {
            count(t, "5", 5);
            type(t, 4, "钟点价二", "钟点入住二");
            type(t, 5, "包月价二", "包月入住二");
        }) << "" << QStringList{"2=5", "6=钟点价二|钟点入住二", "7=包月价二|包月入住二"};
        // One empty name of a pair is enough to refuse, blanks count as empty, and the lower
        // faulty number is the one told: 2, not 5.
        QTest::newRow("blank stay name 2 before empty price 5") << seeded << Change([](Tab &t) {
            type(t, 2, "会员价", "   ");
            type(t, 5, "", "包月入住");
        }) << "价格名2与类型名2皆不能为空！" << QStringList{};
        // entries[6] is price type 7, hidden while the count is 5. Its price without a stay name
        // would be refused if it were shown; hidden, it is neither checked nor written.
        QTest::newRow("hidden entry not checked") << seeded << Change([](Tab &t) { t.entries[6].names.price = "新"; })
                                                  << "" << QStringList{};
        // Row 6 is stored with blanks around its price. The stay name alone is edited, yet both
        // columns are rewritten, which also strips the blanks from the price.
        QTest::newRow("only the stay name changed: both written, trimmed")
            << Arrange([](fixtures::Hotel &h) { h.setting(6, {.text30 = QStringLiteral(" 钟点价 ")}); })
            << Change([](Tab &t) { t.entries[3].names.stay = "  半日入住 "; }) << ""
            << QStringList{"6=钟点价|半日入住"};
        QTest::newRow("names beyond the count never written") << three << Change([](Tab &t) {
            t.entries[3].names = {"新价", "新入住"};
        }) << "" << QStringList{};
        // The count text is set without count(), so entries 1 to 3 remain shown. The save takes 0
        // as 1 and goes by that: row 3 gets its new names, while those typed for price type 2 are
        // not written.
        QTest::newRow("count text 0 writes 1") << three << Change([](Tab &t) {
            t.count = "0";
            type(t, 1, "门市价", "散客");
            type(t, 2, "协议价", "协议入住");
        }) << "" << QStringList{"2=1", "3=门市价|散客"};
        QTest::newRow("empty count text writes 1") << three << Change([](Tab &t) { t.count = ""; }) << ""
                                                   << QStringList{"2=1"};
        QTest::newRow("eight in use") << seeded << Change([](Tab &t) {
            count(t, "8", 8);
            type(t, 6, "六", "六入住");
            type(t, 7, "七", "七入住");
            type(t, 8, "八", "八入住");
        }) << "" << QStringList{"2=8", "8=六|六入住", "9=七|七入住", "10=八|八入住"};
        QTest::newRow("stay name used twice") << seeded << Change([](Tab &t) { t.entries[4].names.stay = "会员入住"; })
                                              << "入住类型名2与入住类型名5不能相同！" << QStringList{};
        QTest::newRow("stay name used twice, blanks aside") << seeded << Change([](Tab &t) {
            t.entries[2].names.stay = " 标准入住 ";
        }) << "入住类型名1与入住类型名3不能相同！" << QStringList{};
        QTest::newRow("stay name of a row no more in use") << seeded << Change([](Tab &t) {
            count(t, "3", 3);
            t.entries[3].names.stay = "标准入住";
        }) << "" << QStringList{"2=3"};
        // The clash is looked for up to the count in the tab, 4, not up to the 3 remembered from
        // the load.
        QTest::newRow("stay name used twice by a raised count") << three << Change([](Tab &t) {
            count(t, "4", 4);
            type(t, 4, "钟点价", "团体入住");
        }) << "入住类型名3与入住类型名4不能相同！" << QStringList{};
    }
    void save()
    {
        QFETCH(Arrange, arrange);
        QFETCH(Change, change);
        QFETCH(QString, refusal);
        QFETCH(QStringList, rows);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        arrange(f.hotel);
        QVERIFY(f.hotel.ok());
        Remembered remembered = price_types::load(f.database.sqlca(), f.tell);
        const Remembered before = remembered;
        Tab tab = price_types::shownAfterLoad(remembered);
        change(tab);
        // Taken after the arrangement, which may have changed rows, so the expected entries list
        // the changes of the save alone.
        const QStringList rowsBefore = f.rows();

        const price_types::SaveResult result = price_types::save(tab, remembered, f.database.sqlca());

        QCOMPARE(result.refusal, refusal);
        QCOMPARE(result.saved, refusal.isEmpty());
        // A refusal is handed back in the result; the save itself must not bring up a message for
        // it.
        QCOMPARE(f.recorder.count(), 0);
        QCOMPARE(f.rows(), with(rowsBefore, rows));
        QVERIFY(!f.database.sqlca().inTransaction());
        // A fresh load is the measure after a save: it has to give the very same Remembered,
        // trimmed names and count included. Otherwise the next save would compare against values
        // the database does not hold.
        QCOMPARE(remembered, result.saved ? price_types::load(f.database.sqlca(), f.tell) : before);
    }

    // A failed update (of the count, of price types 1 to 5 or 6 to 8) or commit undoes the
    // whole save with one message; nothing is remembered, so the next save, once the database
    // takes it, still finds every change and writes it.
    void failureUndoesTheWholeSave_data()
    {
        QTest::addColumn<int>("row");  // 0: the commit fails
        QTest::newRow("count") << 2;
        QTest::newRow("price type 2") << 4;
        QTest::newRow("price type 7") << 9;
        QTest::newRow("commit") << 0;
    }
    void failureUndoesTheWholeSave()
    {
        QFETCH(int, row);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        Remembered remembered = price_types::load(f.database.sqlca(), f.tell);
        const Remembered before = remembered;
        Tab tab = price_types::shownAfterLoad(remembered);
        count(tab, "8", 8);
        type(tab, 1, "门市价", "散客");
        type(tab, 2, "协议价", "协议入住");
        type(tab, 6, "六", "六入住");
        type(tab, 7, "七", "七入住");
        type(tab, 8, "八", "八入住");
        QVERIFY(row ? f.refuseUpdateOf(row) : f.spoilTheCommit());

        const price_types::SaveResult failed = price_types::save(tab, remembered, f.database.sqlca());

        QVERIFY(!failed.saved);
        QVERIFY(failed.refusal.isEmpty());
        QCOMPARE(f.recorder.count(), 1);
        QCOMPARE(f.recorder.last().title, QStringLiteral("错误"));
        QCOMPARE(f.recorder.last().text.section(QLatin1Char('\n'), 0, 0), price_types::kSaveFailed);
        QCOMPARE(f.rows(), kSeeded);
        QCOMPARE(remembered, before);
        QVERIFY(!f.database.sqlca().inTransaction());

        QVERIFY(f.mend());
        // Same tab and same remembered as in the failed save. Had the failure altered remembered,
        // changed names would look already stored and be skipped.
        QVERIFY(price_types::save(tab, remembered, f.database.sqlca()).saved);
        QCOMPARE(f.rows(), with(kSeeded, {"2=8", "3=门市价|散客", "4=协议价|协议入住", "8=六|六入住", "9=七|七入住",
                                          "10=八|八入住"}));
        QCOMPARE(f.recorder.count(), 1);
    }

    // The rows are only updated: a missing row fails the save with the message alone.
    void missingRowFails()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        Remembered remembered = price_types::load(f.database.sqlca(), f.tell);
        Tab tab = price_types::shownAfterLoad(remembered);
        count(tab, "6", 6);
        type(tab, 1, "门市价", "散客");
        type(tab, 6, "六", "六入住");
        // Removed after the load, so the save still counts on row 8 for price type 6. An UPDATE
        // that matches no row is no error to the database, so the save has to notice it by itself,
        // and the message carries no further line.
        f.hotel.withoutSetting(8);

        QVERIFY(!price_types::save(tab, remembered, f.database.sqlca()).saved);

        QCOMPARE(f.recorder.texts(), QStringList{price_types::kSaveFailed});
        QCOMPARE(f.rows(), kSeeded);
        // rows() cannot tell a missing row 8 from its seeded nulls, so this count proves that the
        // save did not add it.
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT COUNT(*) FROM 系统设置表 WHERE 编号 = 8")).toInt(), 0);
    }
};

QTEST_MAIN(PriceTypesTest)
#include "tst_price_types.moc"
