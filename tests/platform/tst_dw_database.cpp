/*
 * Runs a DataStore against a real database and checks what it reads, what it saves and what is
 * left after a failure. Each test opens a TestDatabase of its own, fills it where needed,
 * retrieves through one of the Definitions below or one built in place, and compares the store
 * with the tables. Edits are nearly always written through save(), which joins the store's update,
 * the commit and the clearing of the edit marks. Tests of failure look at both sides, since the
 * tables must be unchanged while the store still holds the edits. A MessageRecorder counts the
 * messages a save gives.
 */
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/dw_store.h"
#include "platform/operation.h"
#include "platform/text.h"
#include "test_database.h"

#include <QSignalSpy>
#include <QTest>

using namespace dw;

namespace {

// The arguments are listed in the order retrieve() takes their values: first a_gg, then a_zt. The
// quoted ':a_gg' is plain SQL text and not a third use of the argument, so it must reach the
// database as written. A room whose 说明 is null would drop out, because comparing null with <> is
// not true in SQL.
Definition rooms()
{
    return Definition(QStringLiteral("d_rooms"))
        .select(QStringLiteral("SELECT 房间名称, 规格名称, 当前状态, 床位数 FROM 客房信息表 "
                               "WHERE 规格名称 = :a_gg AND 当前状态 <> :a_zt AND 说明 <> ':a_gg' ORDER BY 房间名称"),
                {QStringLiteral("a_gg"), QStringLiteral("a_zt")})
        .column(Column(QStringLiteral("房间名称")))
        .column(Column(QStringLiteral("规格名称")))
        .column(Column(QStringLiteral("当前状态"), Type::Long))
        .column(Column(QStringLiteral("床位数"), Type::Long));
}

// Terminals: an identity key read back on insert, and a money column.
Definition terminals()
{
    // u_id is named twice in updateTable: as the key that finds a row again, and as the identity
    // the database fills in. zsjyf is not marked editable, yet the tests set and save it, so that
    // mark does not bind changes made by the program.
    return Definition(QStringLiteral("d_zdszb"))
        .select(QStringLiteral("SELECT u_id, zdh, zc, zsjyf FROM u_zdszb ORDER BY u_id"))
        .column(Column(QStringLiteral("u_id"), Type::Long))
        .column(Column(QStringLiteral("zdh")).editable(16))
        .column(Column(QStringLiteral("zc")).editable(10))
        .column(Column(QStringLiteral("zsjyf"), Type::Decimal))
        .updateTable(QStringLiteral("u_zdszb"), {QStringLiteral("u_id")}, QStringLiteral("u_id"));
}

// Reads over a connection of its own rather than the one under test, so the list does not rest on
// work still open in the test's transaction. The names come sorted by the select, and callers must
// list the expected ones in that order.
QStringList terminalNames(const TestDatabase &database)
{
    Transaction reader(QStringLiteral("reader"));
    reader.connect(database.connectionSpec());
    QStringList names;
    for (const Row &row : reader.select(QStringLiteral("SELECT zdh FROM u_zdszb ORDER BY zdh")))
        names << row.text(QStringLiteral("zdh"));
    return names;
}

// The order matters. A failed update skips the commit, and the edit marks are cleared only once
// the commit has succeeded; cleared earlier, a failed save would leave edits that no later save
// would write.
bool save(DataStore &store, Transaction &t)
{
    Operation op(t);
    if (!store.update(op, QStringLiteral("保存出错!")) || !op.commit())
        return false;
    store.resetUpdate();
    return true;
}

// Guests with a date-time, a date, an amount, a real and a whole number each: what drivers give
// in other forms than the store holds (text, a server's numbers), some of them null. Saved
// guarded by the values read.
Definition guests()
{
    // real_paid exists only as an alias in the select, so it is marked notUpdated to keep it out
    // of the statements that write to 客人信息表.
    return Definition(QStringLiteral("d_guests"))
        .select(QStringLiteral("SELECT 客人编号, 姓名, 登记时间, 出生日期, 预付款, 实付款 AS real_paid, 性别 FROM 客人信息表 "
                               "ORDER BY 客人编号"))
        .column(Column(QStringLiteral("客人编号")))
        .column(Column(QStringLiteral("姓名")).editable(20))
        .column(Column(QStringLiteral("登记时间"), Type::DateTime))
        .column(Column(QStringLiteral("出生日期"), Type::Date))
        .column(Column(QStringLiteral("预付款"), Type::Decimal))
        .column(Column(QStringLiteral("real_paid"), Type::Real).notUpdated())
        .column(Column(QStringLiteral("性别"), Type::Long))
        .updateTable(QStringLiteral("客人信息表"), {QStringLiteral("客人编号")})
        .guardedByReadValues();
}

// The guests' values as the store holds them, one text per row, each value with its type.
QStringList heldValues(const DataStore &store)
{
    // Naming the type tells apart values that print alike: a text 1 gives "QString 1", a whole
    // number "qlonglong 1". item() is itself a reader that converts values, so calling this ahead
    // of the reader under test would hide what that reader does.
    QStringList rows;
    for (int row = 1; row <= store.rowCount(); ++row) {
        QStringList values;
        for (int c = 1; c <= store.definition().columns().size(); ++c) {
            const QVariant value = store.item(row, c);
            // Money is the program's own type, which QVariant::toString() cannot print without a
            // registered converter, so it is unwrapped and printed by its own method.
            const QString text = value.typeId() == qMetaTypeId<Money>() ? value.value<Money>().toPlain() : value.toString();
            values << (value.isValid() ? QString::fromLatin1(value.metaType().name()) + QLatin1Char(' ') + text : QStringLiteral("none"));
        }
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name. A failed QVERIFY or QCOMPARE returns from the function it stands in, so
// the steps after it do not run. No rows are shared between tests, so one can be added or moved
// freely.
class DataWindowDatabaseTest : public QObject {
    Q_OBJECT
private slots:
    void retrievesWithNamedArguments()
    {
        TestDatabase database;
        REQUIRE_DATABASE(database);
        Transaction &t = database.sqlca();
        fixtures::Hotel hotel(t);
        // 102 is added before 101, so finding 101 first below proves the ORDER BY and not the
        // order of insertion.
        hotel.room(QStringLiteral("102"), {.type = QStringLiteral("标准间"), .state = 0})
            .room(QStringLiteral("101"), {.type = QStringLiteral("标准间"), .state = 1})
            .room(QStringLiteral("103"), {.type = QStringLiteral("标准间"), .state = 4})
            .room(QStringLiteral("201"), {.type = QStringLiteral("套房"), .state = 0});
        QVERIFY(hotel.ok());

        DataStore store(rooms());
        // Values go to arguments by position: a_gg is 标准间 and a_zt is 4. Rooms 101 (state 1) and
        // 102 (state 0) pass, 103 is dropped for its state 4 and 201 for its type, which leaves 2.
        QCOMPARE(store.retrieve(t, {QStringLiteral("标准间"), 4}), 2);
        QCOMPARE(store.itemString(1, QStringLiteral("房间名称")), QStringLiteral("101"));
        QCOMPARE(store.item(1, QStringLiteral("当前状态")).typeId(), QMetaType::LongLong);
        // No bed count was given for these rooms, so 2 is what a room gets by default.
        QCOMPARE(store.itemLong(2, QStringLiteral("床位数")), 2);
        const std::unique_ptr<DataStore> copy = store.clone();
        QCOMPARE(store.retrieve(t, {QStringLiteral("套房"), 4}), 1);  // replaces the rows
        QCOMPARE(store.itemString(1, QStringLiteral("房间名称")), QStringLiteral("201"));
        QCOMPARE(copy->rowCount(), 2);  // a copy keeps the rows it was made with
        QCOMPARE(copy->itemString(2, QStringLiteral("房间名称")), QStringLiteral("102"));
        QCOMPARE(store.retrieve(t, {QStringLiteral("标准间"), 4}), 2);  // into the room the last rows took
        QCOMPARE(store.itemString(2, QStringLiteral("房间名称")), QStringLiteral("102"));
        // The results shrink from two rows to one and then to none; a row left over from a longer
        // result would show in the count.
        QCOMPARE(store.retrieve(t, {QStringLiteral("套房"), 4}), 1);
        // No match is a success with 0 rows, distinct from the -1 of a failure.
        QCOMPARE(store.retrieve(t, {QStringLiteral("没有"), 4}), 0);

        // The single value goes to a_gg, so the error has to name a_zt as the argument left
        // without one.
        QCOMPARE(store.retrieve(t, {QStringLiteral("标准间")}), -1);  // an argument without a value
        QVERIFY(store.errorText().contains(QStringLiteral("a_zt")));
        // The new select uses no arguments, so retrieve() is called without values even though the
        // definition still declares two; the error is then about the unknown column.
        store.setSqlSelect(QStringLiteral("SELECT no_such FROM 客房信息表"));
        QCOMPARE(store.retrieve(t), -1);
        QVERIFY(store.errorText().contains(QStringLiteral("no_such")));
    }

    // The result's columns go to the store's by name, in any order (a column the select lacks
    // stays empty, one the store lacks is dropped), each converted to its column's type and a
    // null left empty; a definition naming no columns takes the result's; a failed select keeps
    // the rows there were.
    void retrieveTakesColumnsByName()
    {
        TestDatabase database;
        REQUIRE_DATABASE(database);
        Transaction &t = database.sqlca();
        fixtures::Hotel hotel(t);
        // Room 102 is given no type, which provides the null 规格名称 checked further down.
        hotel.room(QStringLiteral("101"), {.type = QStringLiteral("标准间"), .state = 1, .beds = 3})
            .room(QStringLiteral("102"));
        QVERIFY(hotel.ok());

        // The select gives name, state, beds and phone, while the store has beds, name, type and
        // state. Matched by position, 床位数 would receive the room's name. 当前状态 is declared Decimal
        // here, so the whole number 1 must arrive as Money of 1 yuan.
        DataStore store(Definition(QStringLiteral("d_reordered"))
                            .select(QStringLiteral("SELECT 房间名称, 当前状态, 床位数, 电话号码 FROM 客房信息表 ORDER BY 房间名称"))
                            .column(Column(QStringLiteral("床位数"), Type::Long))
                            .column(Column(QStringLiteral("房间名称")))
                            .column(Column(QStringLiteral("规格名称")))
                            .column(Column(QStringLiteral("当前状态"), Type::Decimal)));
        QCOMPARE(store.retrieve(t), 2);
        QCOMPARE(store.item(1, QStringLiteral("床位数")), QVariant(qint64(3)));
        QCOMPARE(store.itemString(1, QStringLiteral("房间名称")), QStringLiteral("101"));
        QVERIFY(!store.item(1, QStringLiteral("规格名称")).isValid());
        QCOMPARE(store.itemMoney(1, QStringLiteral("当前状态")), Money::fromYuan(1));
        // Filling the rows must not count as editing them, or a save right after a retrieve would
        // write every row back.
        QCOMPARE(store.rowStatus(1), RowStatus::NotModified);

        // With no columns declared, both the order and the types come from the result: 床位数 is
        // third in the select, so it is column 3 (numbered from 1), and it holds a whole number.
        DataStore guessed(Definition(QStringLiteral("d_guessed"))
                              .select(QStringLiteral("SELECT 房间名称, 规格名称, 床位数 FROM 客房信息表 ORDER BY 房间名称")));
        QCOMPARE(guessed.retrieve(t), 2);
        QCOMPARE(guessed.columnNumber(QStringLiteral("床位数")), 3);
        QCOMPARE(guessed.item(1, QStringLiteral("床位数")), QVariant(qint64(3)));
        QCOMPARE(guessed.itemString(1, QStringLiteral("规格名称")), QStringLiteral("标准间"));
        QVERIFY(!guessed.item(2, QStringLiteral("规格名称")).isValid());

        // An unknown column fails before any row has arrived, so the two rows read earlier stay.
        // Compare the next test, where rows of the new result have already come in when the
        // failure strikes.
        store.setSqlSelect(QStringLiteral("SELECT no_such FROM 客房信息表"));
        QCOMPARE(store.retrieve(t), -1);
        QCOMPARE(store.rowCount(), 2);
        QCOMPARE(store.itemString(2, QStringLiteral("房间名称")), QStringLiteral("102"));
    }

    // A select that fails after rows have come (the third value overflows) leaves no half list
    // and tells the views; the store reads again as before.
    void readFailingAfterItsFirstRowsLeavesNoRows()
    {
        TestDatabase database;
        REQUIRE_DATABASE(database);
        Transaction &t = database.sqlca();
        // For x = 0 the inner value is -9223372036854775807, whose abs still fits 64 bits. For x =
        // 1 it is -9223372036854775808, whose positive counterpart is one more than a 64-bit
        // integer can hold, so the select yields two rows and fails on the third. The other select
        // stops before that value.
        const QString overflowing = QStringLiteral("WITH v(x) AS (VALUES (0), (0), (1)) SELECT abs(-9223372036854775807 - x) AS n FROM v");
        const QString fine = QStringLiteral("WITH v(x) AS (VALUES (0), (0)) SELECT abs(-9223372036854775807 - x) AS n FROM v");
        DataStore store(Definition(QStringLiteral("d_numbers")).select(fine).column(Column(QStringLiteral("n"), Type::Long)));
        QCOMPARE(store.retrieve(t), 2);
        // The spy is set up after the first successful retrieve, so the one signal expected below
        // belongs to the failed read alone.
        QSignalSpy reset(&store, &DataStore::rowsReset);

        store.setSqlSelect(overflowing);
        QCOMPARE(store.retrieve(t), -1);
        QVERIFY(!store.errorText().isEmpty());
        QCOMPARE(store.rowCount(), 0);
        QCOMPARE(reset.count(), 1);

        store.setSqlSelect(fine);
        QCOMPARE(store.retrieve(t), 2);
        // This is the largest 64-bit integer; a detour through double would round it up to
        // 9223372036854775808, so the check also proves that whole numbers are carried exactly.
        QCOMPARE(store.itemLong(2, QStringLiteral("n")), Q_INT64_C(9223372036854775807));
    }

    void savesInsertsChangesAndDeletesByKey()
    {
        TestDatabase database;
        REQUIRE_DATABASE(database);
        Transaction &t = database.sqlca();
        DataStore store(terminals());
        QCOMPARE(store.retrieve(t), 1);  // the first terminal of a new database

        // insertRow() gives the new row's number, and row 1 remains the terminal that was
        // retrieved. One save thus has to carry both an INSERT and an UPDATE.
        const int added = store.insertRow();
        store.setItem(added, QStringLiteral("zdh"), QStringLiteral("总台二号机"));
        store.setItem(added, QStringLiteral("zc"), QStringLiteral("否"));
        // Given as text to a Decimal column; the check on the database below expects it as 10
        // cents.
        store.setItem(added, QStringLiteral("zsjyf"), QStringLiteral("0.10"));
        store.setItem(1, QStringLiteral("zc"), QStringLiteral("是"));
        QVERIFY(save(store, t));

        // The test never sets u_id, so a value here can only come from the database during the
        // save. The change and delete that follow depend on it, because they find the row by this
        // key.
        QVERIFY(store.itemLong(added, QStringLiteral("u_id")) > store.itemLong(1, QStringLiteral("u_id")));  // key read back
        QCOMPARE(terminalNames(database), (QStringList{QStringLiteral("总台一号机"), QStringLiteral("总台二号机")}));
        QCOMPARE(database.scalar(QStringLiteral("SELECT zc FROM u_zdszb WHERE zdh = '总台一号机'")).toString(), QStringLiteral("是"));
        QCOMPARE(Money::fromVariant(database.scalar(QStringLiteral("SELECT zsjyf FROM u_zdszb WHERE zdh = '总台二号机'"))),
                 Money::fromCents(10));

        // The row saved with its new key can be changed and deleted by that key.
        store.setItem(added, QStringLiteral("zc"), QStringLiteral("是"));
        QVERIFY(save(store, t));
        QCOMPARE(database.scalar(QStringLiteral("SELECT zc FROM u_zdszb WHERE zdh = '总台二号机'")).toString(), QStringLiteral("是"));
        QVERIFY(store.deleteRow(1));
        QVERIFY(save(store, t));
        QCOMPARE(terminalNames(database), QStringList{QStringLiteral("总台二号机")});

        // Once saved, nothing is written again.
        MessageRecorder recorder;
        // This relies on the marks cleared by the earlier saves. Were the deleted row still
        // remembered, its DELETE would find no row, and the save would fail with a message, as
        // saveNoticesRowsGoneElsewhere shows for this layout.
        QVERIFY(save(store, t));
        QCOMPARE(recorder.count(), 0);
        QCOMPARE(terminalNames(database), QStringList{QStringLiteral("总台二号机")});
    }

    // A refused save leaves the database as it was and keeps the edits, so they can be mended.
    void failedSaveRollsBackAndKeepsTheEdits()
    {
        TestDatabase database;
        REQUIRE_DATABASE(database);
        Transaction &t = database.sqlca();
        DataStore store(terminals());
        store.retrieve(t);
        // This change is valid by itself. It stands beside the clashing insert to prove that one
        // bad row holds back the whole save: zc must still read 否 in the database afterwards.
        store.setItem(1, QStringLiteral("zc"), QStringLiteral("是"));
        const int added = store.insertRow();
        store.setItem(added, QStringLiteral("zdh"), QStringLiteral("总台一号机"));  // the name is taken

        MessageRecorder recorder;
        // The Operation is made here instead of through save(), so that its failed state can be
        // examined after the update.
        Operation op(t);
        QVERIFY(!store.update(op, QStringLiteral("保存出错!")));
        QVERIFY(op.failed());
        QCOMPARE(recorder.count(), 1);
        // The caller's text opens the message and the details follow it, hence the check on the
        // start only.
        QVERIFY(recorder.last().text.startsWith(QStringLiteral("保存出错!")));
        QCOMPARE(database.scalar(QStringLiteral("SELECT zc FROM u_zdszb")).toString(), QStringLiteral("否"));
        // Both marks must survive, since the next save goes by them: DataModified leads to an
        // UPDATE and NewModified to an INSERT. Losing them would turn a mended retry into a save
        // that writes nothing.
        QCOMPARE(store.rowStatus(1), RowStatus::DataModified);
        QCOMPARE(store.rowStatus(added), RowStatus::NewModified);
    }

    // A text that is not storable (what GBK cannot hold, a control character), put in the rows
    // by the program, is never written: the save fails with the message before any statement
    // and keeps the edits; a text read so and left as it was does not stop the save, nor do the
    // tabs and line breaks a text of several lines holds.
    void saveRefusesTextNotStorable_data()
    {
        QTest::addColumn<QString>("edit");  // "new", "changed", "read so, unchanged"
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("saved");
        const QString unencodable = QStringLiteral("ẞϡ");
        QTest::newRow("a new row") << "new" << unencodable << false;
        QTest::newRow("a changed value") << "changed" << unencodable << false;
        QTest::newRow("a value read so, left as it was") << "read so, unchanged" << unencodable << true;
        QTest::newRow("a NUL in a new row") << "new" << QStringLiteral("二") + QChar(0) << false;
        // A \x escape takes in every hex digit that follows it. 是 ends it here, but a letter from
        // a to f or a digit in that place would become part of the escape.
        QTest::newRow("a control character in a changed value") << "changed" << QStringLiteral("\x1b是") << false;
        QTest::newRow("DEL in a new row") << "new" << QStringLiteral("二\x7f") << false;
        QTest::newRow("a tab and line breaks in a new row") << "new" << QStringLiteral("二\t\r\n") << true;
    }
    void saveRefusesTextNotStorable()
    {
        QFETCH(QString, edit);
        QFETCH(QString, text);
        QFETCH(bool, saved);
        TestDatabase database;
        REQUIRE_DATABASE(database);
        Transaction &t = database.sqlca();
        if (edit == QLatin1String("read so, unchanged")) {
            // Written by a direct statement, bypassing the store, so that the store later reads
            // the text as an original value and not as an edit.
            QVERIFY(t.execute(QStringLiteral("UPDATE u_zdszb SET zc = ?"), {text}) && t.commit());
        }
        DataStore store(terminals());
        QCOMPARE(store.retrieve(t), 1);
        const QString carried = database.scalar(QStringLiteral("SELECT zsjyf FROM u_zdszb")).toString();
        // Row 1 is modified in every case. In the unchanged case this makes the save write a row
        // that carries the unusual text; in the refused cases it is a valid change that must not
        // reach the table, which the comparison with carried checks.
        store.setItem(1, QStringLiteral("zsjyf"), QStringLiteral("5"));
        if (edit == QLatin1String("changed"))
            store.setItem(1, QStringLiteral("zc"), text);
        // Only the "new" case puts the text into the added row's name; otherwise the name is the
        // harmless 总台二, so that a refusal can only come from the changed value.
        const QString name = QStringLiteral("总台") + (edit == QLatin1String("new") ? text : QStringLiteral("二"));
        const int added = store.insertRow();
        store.setItem(added, QStringLiteral("zdh"), name);

        MessageRecorder recorder;
        QCOMPARE(save(store, t), saved);
        if (saved) {
            QCOMPARE(recorder.count(), 0);
            QCOMPARE(terminalNames(database), (QStringList{QStringLiteral("总台一号机"), name}));
            return;
        }
        // Comparing the whole list also proves that there is exactly one message. The same text
        // serves for characters GBK lacks and for control characters.
        QCOMPARE(recorder.texts(), QStringList{QStringLiteral("保存出错!\n") + text::kNotEncodable});
        QCOMPARE(terminalNames(database), QStringList{QStringLiteral("总台一号机")});
        QCOMPARE(database.scalar(QStringLiteral("SELECT zsjyf FROM u_zdszb")).toString(), carried);
        QCOMPARE(store.rowStatus(1), RowStatus::DataModified);
        QCOMPARE(store.rowStatus(added), RowStatus::NewModified);
    }

    // A retrieve keeps what the driver gives in another form than the column's as it is, to be
    // converted when its row is first read: whichever reader comes first (an item, the sort,
    // the filter, a total, a copy, the save's guard on the values read, a change then a
    // save), it and every reader after it get the values in the column's type.
    void everyReaderGetsValuesOfTheColumnsType_data()
    {
        QTest::addColumn<QString>("firstReader");
        // Each name is both the row's label and the value the test branches on. "change and save"
        // has no branch of its own and falls into the last else, so a name added here without a
        // branch would silently run as that case.
        for (const char *reader : {"item", "sort", "filter", "sum", "clone", "rows copy", "save", "change and save"})
            QTest::newRow(reader) << QString::fromLatin1(reader);
    }
    void everyReaderGetsValuesOfTheColumnsType()
    {
        QFETCH(QString, firstReader);
        TestDatabase database;
        REQUIRE_DATABASE(database);
        Transaction &t = database.sqlca();
        const QString insert = QStringLiteral("INSERT INTO 客人信息表 (客人编号, 姓名, 登记时间, 出生日期, 预付款, 实付款, 性别, 离开) "
                                              "VALUES (?, ?, ?, ?, ?, ?, ?, 1)");
        const QVariant none;
        // The values are bound in other forms than the columns use: amounts as text, and birth
        // dates as date-times at midnight. An invalid QVariant stands for null, so G2 has no birth
        // date, and G3 has neither a check-in time nor a 性别.
        QVERIFY(t.execute(insert, {QStringLiteral("G1"), QStringLiteral("张三"), QDateTime(QDate(2025, 3, 1), QTime(8, 30)),
                                   QDateTime(QDate(1990, 5, 6), QTime(0, 0)), QStringLiteral("123.45"), QStringLiteral("10.5"), 1}));
        QVERIFY(t.execute(insert, {QStringLiteral("G2"), QStringLiteral("李四"), QDateTime(QDate(2025, 2, 1), QTime(12, 0)), none,
                                   QStringLiteral("0.10"), QStringLiteral("0"), 0}));
        QVERIFY(t.execute(insert, {QStringLiteral("G3"), QStringLiteral("王五"), none, QDateTime(QDate(1985, 1, 1), QTime(0, 0)),
                                   QStringLiteral("0"), QStringLiteral("2"), none}));
        QVERIFY(t.commit());
        const QString dateTime = QString::fromLatin1(QMetaType::fromType<QDateTime>().name()) + QLatin1Char(' ');
        const QString money = QString::fromLatin1(QMetaType::fromType<Money>().name()) + QLatin1Char(' ');
        // The texts heldValues() must produce. A Date column is held as a QDateTime at midnight, a
        // Decimal as Money with two decimals (the text 0 becomes 0.00), and a null as none.
        const QStringList read{
            QStringLiteral("QString G1|QString 张三|") + dateTime + QStringLiteral("2025-03-01T08:30:00.000|") + dateTime
                + QStringLiteral("1990-05-06T00:00:00.000|") + money + QStringLiteral("123.45|double 10.5|qlonglong 1"),
            QStringLiteral("QString G2|QString 李四|") + dateTime + QStringLiteral("2025-02-01T12:00:00.000|none|") + money
                + QStringLiteral("0.10|double 0|qlonglong 0"),
            QStringLiteral("QString G3|QString 王五|none|") + dateTime + QStringLiteral("1985-01-01T00:00:00.000|") + money
                + QStringLiteral("0.00|double 2|none")};

        DataStore store(guests());
        // Nothing may read an item between this retrieve and the branches below, or the chosen
        // reader would no longer be the first.
        QCOMPARE(store.retrieve(t), 3);
        if (firstReader == QLatin1String("item")) {
            QCOMPARE(store.itemDateTime(1, QStringLiteral("登记时间")), QDateTime(QDate(2025, 3, 1), QTime(8, 30)));
            QCOMPARE(store.itemMoney(2, QStringLiteral("预付款")), Money::fromCents(10));
        } else if (firstReader == QLatin1String("sort")) {
            store.setSort(QStringList{QStringLiteral("登记时间 D")});
            store.sort();
            QCOMPARE(store.itemString(1, QStringLiteral("客人编号")), QStringLiteral("G1"));
            QCOMPARE(store.itemString(3, QStringLiteral("客人编号")), QStringLiteral("G3"));  // no time: first ascending
            // Puts the rows back in the order of the select, which the comparison at the end
            // expects.
            store.setSort(QStringList{QStringLiteral("客人编号")});
            store.sort();
        } else if (firstReader == QLatin1String("filter")) {
            // Of 123.45, 0.10 and 0.00, only the first exceeds 1 yuan, so one row stays.
            store.setFilter(where(QStringLiteral("预付款"), Op::Gt, QVariant::fromValue(Money::fromYuan(1))));
            store.filter();
            QCOMPARE(store.rowCount(), 1);
            // An empty predicate lets every row through again, so the final comparison sees all
            // three rows.
            store.setFilter(Predicate());
            store.filter();
        } else if (firstReader == QLatin1String("sum")) {
            // 123.45 + 0.10 + 0.00 = 123.55, or 12355 cents. The maximum passes over G2's missing
            // birth date and takes 1990 over 1985.
            QCOMPARE(store.sum(QStringLiteral("预付款")).value<Money>(), Money::fromCents(12355));
            QCOMPARE(store.maximum(QStringLiteral("出生日期")).toDateTime(), QDateTime(QDate(1990, 5, 6), QTime(0, 0)));
        } else if (firstReader == QLatin1String("clone")) {
            // The clone is taken while nothing has been read yet, so it has to convert the values
            // on its own account; the original is checked separately at the end.
            QCOMPARE(heldValues(*store.clone()), read);
        } else if (firstReader == QLatin1String("rows copy")) {
            DataStore copy(guests());
            store.rowsCopy(1, 3, copy);
            QCOMPARE(heldValues(copy), read);
        } else if (firstReader == QLatin1String("save")) {
            QVERIFY(save(store, t));
        } else {
            // The guard compares the values read with those in the table, so a value distorted on
            // its way would match no row and the save would fail.
            QVERIFY(store.setItem(1, QStringLiteral("姓名"), QStringLiteral("张三丰")));
            MessageRecorder recorder;
            QVERIFY(save(store, t));
            QCOMPARE(recorder.count(), 0);
            const auto saved = t.selectOne(QStringLiteral("SELECT 姓名 FROM 客人信息表 WHERE 客人编号 = 'G1'"));
            QVERIFY(saved);
            QCOMPARE(saved->text(QStringLiteral("姓名")), QStringLiteral("张三丰"));
            // Only the name in the first row may differ; the other values must keep both content
            // and type. The return below skips the final comparison, which expects the unedited
            // rows.
            QStringList changed = read;
            changed[0].replace(QStringLiteral("张三"), QStringLiteral("张三丰"));
            QCOMPARE(heldValues(store), changed);
            return;
        }
        QCOMPARE(heldValues(store), read);
        QCOMPARE(store.rowStatus(1), RowStatus::NotModified);
    }

    // Another PC deleted the row meanwhile: changing it fails instead of changing nothing
    // silently, and so does deleting it, unless the layout counts a row gone as deleted.
    void saveNoticesRowsGoneElsewhere_data()
    {
        QTest::addColumn<bool>("goneRowDeleted");
        QTest::addColumn<bool>("deleting");  // else the row is changed
        QTest::addColumn<bool>("saved");
        QTest::newRow("change") << false << false << false;
        QTest::newRow("delete") << false << true << false;
        // The setting excuses deletes only. A delete of a missing row already has the result it
        // wanted, whereas a change to it would be lost, so that still fails.
        QTest::newRow("change, gone row deleted") << true << false << false;
        QTest::newRow("delete, gone row deleted") << true << true << true;
    }
    void saveNoticesRowsGoneElsewhere()
    {
        QFETCH(bool, goneRowDeleted);
        QFETCH(bool, deleting);
        QFETCH(bool, saved);
        TestDatabase database;
        REQUIRE_DATABASE(database);
        Transaction &t = database.sqlca();
        // The layout is adjusted before the store is built from it.
        Definition layout = terminals();
        if (goneRowDeleted)
            layout.goneRowDeleted();
        DataStore store(layout);
        store.retrieve(t);
        {
            // The deletion must come after the retrieve, so that the store holds a row the table
            // no longer has, and it must be committed before the save runs on the first
            // connection.
            Transaction otherPc(QStringLiteral("pc2"));
            otherPc.connect(database.connectionSpec());
            QVERIFY(otherPc.execute(QStringLiteral("DELETE FROM u_zdszb")) && otherPc.commit());
        }
        if (deleting)
            store.deleteRow(1);
        else
            store.setItem(1, QStringLiteral("zc"), QStringLiteral("是"));
        // A valid insert travels with the stale row. When the save is accepted it must be written,
        // and when it is refused it must be held back too.
        const int added = store.insertRow();
        store.setItem(added, QStringLiteral("zdh"), QStringLiteral("总台二号机"));

        MessageRecorder recorder;
        QCOMPARE(save(store, t), saved);
        if (saved) {
            QCOMPARE(recorder.count(), 0);
            QCOMPARE(terminalNames(database), QStringList{QStringLiteral("总台二号机")});
            return;
        }
        QCOMPARE(recorder.count(), 1);
        QVERIFY(recorder.last().text.contains(QStringLiteral("数据已被其他操作改变")));
        // The other connection emptied the table, so an empty list proves that the insert was not
        // kept.
        QCOMPARE(terminalNames(database), QStringList());
        QCOMPARE(store.rowStatus(added), RowStatus::NewModified);
        // A refused delete stays on the list of deleted rows, so the store has not forgotten it;
        // in the change case nothing was deleted.
        QCOMPARE(store.deletedCount(), deleting ? 1 : 0);
    }
};

// Provides a main() with a QCoreApplication, so no display is needed. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(DataWindowDatabaseTest)
#include "tst_dw_database.moc"
