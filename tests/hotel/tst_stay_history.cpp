/*
 * Runs the history writers and the undo copy against a test database and compares what the tables
 * hold afterwards. One base stay feeds the tests; data rows vary a few of its fields and give the
 * stored values expected for them. Fixture logs a clerk in, fixes the server's time and runs steps
 * in an Operation that commits when they succeed. Column values are compared as text, with null
 * kept apart from the empty text. Failure cases check the reported texts as well as the rows left
 * behind, since a refused step must not leave half of a check-out.
 */
#include "hotel/session.h"
#include "hotel/stay_history.h"
#include "platform/globals.h"
#include "platform/operation.h"
#include "refused_updates.h"
#include "test_database.h"
#include "test_environment.h"

#include <QTest>
#include <functional>

// The stay history and the undo copy: rows written as given, keys from the insert, failures
// that leave nothing, the room-change re-pointing and the undo of a check-out.
using namespace stay_history;

// QTest::addColumn and QFETCH carry these structs in a QVariant, which needs the declaration at
// global scope and ahead of the first use. Stored needs none: Qt handles a QMap of two known types
// by itself.
Q_DECLARE_METATYPE(stay_history::ClosedStay)
Q_DECLARE_METATYPE(stay_history::StayCopy)

namespace {

using Stored = QMap<QString, QString>;
// Stands for a database null in expected values, so that a null column and one holding '' cannot
// pass for each other.
const QString kNull = QStringLiteral("<null>");

const QString kClerk = QStringLiteral("李四");  // logged in: the check-out operator
// Lies 30 seconds after kCheckOut, so a stored check-out time shows whether it was given by the
// caller (13:05:00) or taken from the server's clock (13:05:30).
const QDateTime kClockNow = at(QStringLiteral("2026-05-10 13:05:30"));
const QDateTime kCheckOut = at(QStringLiteral("2026-05-10 13:05:00"));
const QString kGuest = QStringLiteral("26-05-08001");
const QString kOtherGuest = QStringLiteral("26-05-08002");

Money yuan(const char *text)
{
    return Money::parseOrZero(QString::fromLatin1(text));
}

// The stay row the check-out removes.
StayCopy leavingStay()
{
    // Amounts with cents, a discount other than 100 and filled texts make a dropped or defaulted
    // field show up in the comparison.
    StayCopy stay;
    stay.room = QStringLiteral("101");
    stay.bedsUsed = 2;
    stay.checkIn = at(QStringLiteral("2026-05-08 14:00:00"));
    stay.plannedDays = 2;
    stay.guest = kGuest;
    stay.name = QStringLiteral("赵一");
    stay.discount = 90;
    stay.bookedPrice = yuan("240");
    stay.checkInClerk = QStringLiteral("张三");
    stay.checkInNote = QStringLiteral("加床一张");
    stay.deposit = yuan("300.50");
    stay.pricing = QStringLiteral("1");
    return stay;
}

// The base row of the history tests. The kind, the change note and the continuing room are left as
// ofCheckOut() sets them, and checkOutStored() expects '' for all three; the "1" after the amount
// due ends up in ys_flag.
ClosedStay checkOutRow()
{
    return ClosedStay::ofCheckOut(leavingStay(), QStringLiteral("标准间"), 1.5, yuan("180.05"), QStringLiteral("1"),
                                  kCheckOut);
}

// What checkOutRow() leaves in the table.
Stored checkOutStored()
{
    // The key column 历史编号 is left out because the database assigns it; the test compares it with
    // the returned key instead. 退房处理服务员 is not part of the row passed in: it must come from the
    // login made by Fixture. The two settlement columns are null, not ''.
    return {
        {"房间名称", "101"},
        {"规格名称", "标准间"},
        {"床位使用数", "2"},
        {"入住时间", "2026-05-08 14:00:00"},
        {"退房时间", "2026-05-10 13:05:00"},
        {"预住天数", "2"},
        {"实住天数", "1.5"},
        {"客人编号", kGuest},
        {"姓名", "赵一"},
        {"折扣", "90"},
        {"预定价格", "240.00"},
        {"应付价格", "180.05"},
        {"已结账", "0"},
        {"开房处理服务员", "张三"},
        {"退房处理服务员", kClerk},
        {"说明", "加床一张"},
        {"已提成", "0"},
        {"预付款", "300.50"},
        {"记价方式", "1"},
        {"czflag", ""},
        {"czsm", ""},
        {"hffj", ""},
        {"ys_flag", "1"},
        {"结帐时间", kNull},
        {"结帐处理服务员", kNull}
    };
}

// These lists choose how render() reads a column. A column in none of them, 实住天数 apart, is read as
// plain text, so a new money, time or number column has to be added here to be compared in a fixed
// format.
const QStringList kMoneyColumns{"预定价格", "应付价格", "预付款"};
const QStringList kTimeColumns{"入住时间", "退房时间", "结帐时间"};
const QStringList kNumberColumns{"床位使用数", "预住天数", "折扣", "已结账", "已提成"};

// A row's values as text, the same on every server: null as <null>, money to the cent, days as
// the shortest decimal, times to the second.
Stored render(const Row &row, const QStringList &columns)
{
    // Goes through the columns asked for rather than those of the row, so columns a test does not
    // name, such as the key, play no part in the comparison.
    Stored stored;
    for (const QString &column : columns) {
        QString value;
        if (row.isNull(column))
            value = kNull;
        else if (kMoneyColumns.contains(column))
            value = row.money(column).toPlain();
        else if (kTimeColumns.contains(column))
            value = row.dateTime(column).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        else if (column == QStringLiteral("实住天数"))
            value = QString::number(row.value(column).toDouble());
        else if (kNumberColumns.contains(column))
            value = QString::number(row.integer(column));
        else
            value = row.text(column);
        stored.insert(column, value);
    }
    return stored;
}

// Puts the twelve fields into one string, so a single comparison covers the whole copy and a
// mismatch shows both sides. An invalid check-in time becomes an empty part, which lets a copy
// without one compare equal after a round trip through null.
QString describe(const StayCopy &stay)
{
    return QStringList{stay.room, QString::number(stay.bedsUsed), stay.checkIn.toString(Qt::ISODate),
                       QString::number(stay.plannedDays), stay.guest, stay.name, QString::number(stay.discount),
                       stay.bookedPrice.toPlain(), stay.checkInClerk, stay.checkInNote, stay.deposit.toPlain(),
                       stay.pricing}
        .join(QLatin1Char('|'));
}

// A test makes its own Fixture, so login, clock and collected messages start afresh for each data
// row. The database is declared first and therefore destroyed last, after the reporter and the
// clock.
struct Fixture {
    TestDatabase database;
    FakeServerClock clock{kClockNow};
    CollectingReporter reporter;

    Fixture()
    {
        // The reset comes before the login so that nothing an earlier test left in the globals
        // mixes with this clerk's session.
        resetGlobals();
        session::logIn(kClerk, QStringLiteral("前台"), QString(), kClockNow);
    }
    ~Fixture() { resetGlobals(); }

    Transaction &t() { return database.sqlca(); }

    // Runs the steps in one operation and commits them when they all succeed.
    bool run(const std::function<bool(Operation &)> &steps)
    {
        // The commit is reached only when steps returns true; otherwise the Operation ends
        // uncommitted. It is destroyed on return, so callers can check the transaction state and
        // the reporter's texts straight after run().
        Operation op(t(), QStringLiteral("错误"), &reporter);
        return steps(op) && op.commit();
    }
    QString failures() const { return reporter.texts().join(QLatin1Char('\n')); }

    std::optional<qint64> write(const ClosedStay &row)
    {
        // The lambda stores the key and tests it in one expression: a failed insert leaves key
        // empty and makes run() skip the commit.
        std::optional<qint64> key;
        run([&](Operation &op) { return (key = writeClosedStay(op, row)).has_value(); });
        return key;
    }
    QList<Row> rows(const QString &sql, const QVariantList &binds = {})
    {
        // The rollback ends the transaction the SELECT may have opened, so that later
        // inTransaction() checks speak about the tested code. It would also discard uncommitted
        // writes on this connection, so call this after the commit.
        const QList<Row> result = t().select(sql, binds);
        t().rollback();
        return result;
    }
    int count(const QString &from) const
    {
        // A table name cannot be a bound value, so it is put into the statement text; pass fixed
        // names from the tests.
        return database.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(from)).toInt();
    }
    // "guest room" of each row of `table`, sorted.
    QStringList guestsAndRooms(const QString &table)
    {
        QStringList found;
        for (const Row &row : rows(QStringLiteral("SELECT 客人编号, 房间名称 FROM %1").arg(table)))
            found << row.text(QStringLiteral("客人编号")) + QLatin1Char(' ') + row.text(QStringLiteral("房间名称"));
        // The SELECT has no ORDER BY, so the order of its rows is not defined; sorting makes the
        // list comparable with a fixed one.
        found.sort();
        return found;
    }
};

// Rows made here share the base stay's check-in time, 2026-05-08 14:00, and its amounts. Without a
// kind the row counts as a plain check-out; tests that need another check-in time set it
// afterwards.
ClosedStay rowOf(const QString &guest, const QString &room, const QString &kind = {}, const QString &continuedIn = {})
{
    ClosedStay row = checkOutRow();
    row.guest = guest;
    row.room = room;
    row.kind = kind;
    row.continuedIn = continuedIn;
    return row;
}

// Keeps the check-in time of leavingStay(), and so matches the rows of rowOf() for the same guest
// and room. The undo test depends on that match.
StayCopy copyOf(const QString &guest, const QString &room)
{
    StayCopy stay = leavingStay();
    stay.guest = guest;
    stay.room = room;
    return stay;
}

} // namespace

// Qt Test calls a slot once for each row its _data partner adds. The slots share no state through
// this class, so they can run singly or in another order.
class StayHistoryTest : public QObject {
    Q_OBJECT
private slots:
    // Every column of the history row as the writer was given it; the operator who did it is the
    // logged-in one, the settlement columns stay empty.
    void closedStayIsStoredAsGiven_data()
    {
        QTest::addColumn<ClosedStay>("row");
        QTest::addColumn<Stored>("changed");  // the columns that differ from checkOutStored()

        QTest::newRow("check-out of a stay") << checkOutRow() << Stored{};

        // Seven of the 25 expected columns change here; the other 18, such as the guest and the
        // booked price, must still hold the check-out's values.
        ClosedStay roomChange = checkOutRow();
        roomChange.kind = kRoomChange;
        roomChange.changeNote = QStringLiteral("101换为102");
        roomChange.continuedIn = QStringLiteral("102");
        roomChange.note = QStringLiteral("加床一张26-05-10 13:05由101换房为102");
        roomChange.daysCharged = 0;
        roomChange.deposit = yuan("150.25");
        // An unset mark is stored as null, whereas the set but empty mark in the last data row
        // gives ''. The optional keeps the two cases apart.
        roomChange.auditMark.reset();
        QTest::newRow("room change: no audit mark")
            << roomChange
            << Stored{{"czflag", "换房"}, {"czsm", "101换为102"}, {"hffj", "102"},
                      {"说明", "加床一张26-05-10 13:05由101换房为102"}, {"实住天数", "0"}, {"预付款", "150.25"},
                      {"ys_flag", kNull}};

        ClosedStay extension = checkOutRow();
        extension.kind = kNewPriceExtension;
        extension.changeNote = QStringLiteral("原房价:120新房价:150");
        extension.bookedPrice = extension.due = yuan("240");
        extension.daysCharged = 2;
        extension.auditMark.reset();
        QTest::newRow("extension at a new price")
            << extension
            << Stored{{"czflag", "异价续房"}, {"czsm", "原房价:120新房价:150"}, {"预定价格", "240.00"},
                      {"应付价格", "240.00"}, {"实住天数", "2"}, {"ys_flag", kNull}};

        // 2.25 is exact in binary, so it is a true half and must go up to 2.3; rounding halves to
        // even would give 2.2. 0.04 falls below half a tenth and becomes 0.
        const std::pair<double, const char *> typedDays[] = {{2.25, "2.3"}, {0.04, "0"}};
        for (const auto &[days, stored] : typedDays) {
            ClosedStay typed = checkOutRow();
            typed.daysCharged = days;
            QTest::addRow("days %s kept to the tenth", stored) << typed << Stored{{"实住天数", stored}};
        }

        // A zero amount has to be stored as 0.00 and not as null, and the negative deposit must
        // keep both its sign and its single cent.
        ClosedStay amounts = checkOutRow();
        amounts.bookedPrice = yuan("9999999.99");
        amounts.due = Money();
        amounts.deposit = yuan("-0.01");
        QTest::newRow("large, zero and negative amounts")
            << amounts << Stored{{"预定价格", "9999999.99"}, {"应付价格", "0.00"}, {"预付款", "-0.01"}};

        ClosedStay empty = checkOutRow();
        empty.roomType = empty.name = empty.checkInClerk = empty.note = empty.pricing = QString();
        // Both times are invalid but are treated differently: the check-in is stored as null,
        // while the check-out falls back to the fixed server time, 13:05:30.
        empty.checkIn = empty.checkOut = QDateTime();
        empty.auditMark = QString();
        QTest::newRow("empty texts are '', no check-out time is the server's now")
            << empty
            << Stored{{"规格名称", ""}, {"姓名", ""}, {"开房处理服务员", ""}, {"说明", ""}, {"记价方式", ""},
                      {"ys_flag", ""}, {"入住时间", kNull}, {"退房时间", "2026-05-10 13:05:30"}};
    }
    void closedStayIsStoredAsGiven()
    {
        QFETCH(ClosedStay, row);
        QFETCH(Stored, changed);
        Fixture f;
        REQUIRE_DATABASE(f.database);

        const auto key = f.write(row);
        QVERIFY2(key, qPrintable(f.failures()));

        // The changed columns replace their base values and the rest stay, so a column altered by
        // mistake fails too, even though the data row does not mention it.
        Stored expected = checkOutStored();
        for (auto it = changed.cbegin(); it != changed.cend(); ++it)
            expected.insert(it.key(), it.value());
        const QList<Row> stored = f.rows(QStringLiteral("SELECT * FROM 客房客人入住历史表"));
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored.first().integer(QStringLiteral("历史编号")), *key);
        const Stored actual = render(stored.first(), expected.keys());
        // Both sides carry the column's name, so a failed comparison tells which column differs
        // and not just two bare values.
        for (const QString &column : expected.keys())
            QCOMPARE(column + QLatin1Char('=') + actual.value(column), column + QLatin1Char('=') + expected.value(column));
    }

    // The key names the row just written, also beside rows with the same values that another PC
    // wrote.
    void keyComesFromTheInsert()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // A second connection stands in for the other PC. Its row is committed first and has the
        // same guest, room and times as the rows written next, so a key looked up by those values
        // would fit several rows.
        Transaction otherPc(QStringLiteral("other pc"));
        QVERIFY2(otherPc.connect(f.database.connectionSpec()), qPrintable(otherPc.sqlerrtext));
        {
            // The inner block ends this Operation before run() starts the next one on the
            // fixture's own connection.
            Operation op(otherPc, QStringLiteral("错误"), &f.reporter);
            QVERIFY(writeClosedStay(op, checkOutRow()) && op.commit());
        }

        QList<qint64> keys;
        QVERIFY2(f.run([&](Operation &op) {
            // The two rows differ in the amount due alone. That amount is the mark by which the
            // loop at the end recognises which row a key belongs to.
            for (const char *due : {"1.00", "2.00"}) {
                ClosedStay row = checkOutRow();
                row.due = yuan(due);
                const auto key = writeClosedStay(op, row);
                if (!key)
                    return false;
                keys << *key;
            }
            return true;
        }),
                 qPrintable(f.failures()));

        QCOMPARE(keys.size(), 2);
        QVERIFY(keys.at(0) != keys.at(1));
        for (int i = 0; i < keys.size(); ++i) {
            // Distinct keys are not enough: the first must lead to 1.00 and the second to 2.00, so
            // swapped keys fail as well.
            const auto due = f.database.scalar(QStringLiteral("SELECT 应付价格 FROM 客房客人入住历史表 WHERE 历史编号 = ?"),
                                               {keys.at(i)});
            QCOMPARE(Money::fromVariant(due), yuan(i == 0 ? "1.00" : "2.00"));
        }
    }

    // The undo copy holds the twelve columns as given and reads back the same.
    void undoCopyIsStoredAsGiven_data()
    {
        QTest::addColumn<StayCopy>("stay");
        QTest::addColumn<QStringList>("stored");

        QTest::newRow("a stay") << leavingStay()
                                << QStringList{"101", "2", "2026-05-08 14:00:00", "2", kGuest, "赵一", "90", "240.00",
                                               "张三", "加床一张", "300.50", "1"};
        // Room and guest are set because readUndoCopy() finds the copy by them. The rest shows the
        // defaults of StayCopy: no beds or days, a discount of 100, zero amounts and empty texts.
        StayCopy empty;
        empty.room = QStringLiteral("102");
        empty.guest = kOtherGuest;
        QTest::newRow("empty texts and no check-in time")
            << empty << QStringList{"102", "0", kNull, "0", kOtherGuest, "", "100", "0.00", "", "", "0.00", ""};
    }
    void undoCopyIsStoredAsGiven()
    {
        QFETCH(StayCopy, stay);
        QFETCH(QStringList, stored);
        Fixture f;
        REQUIRE_DATABASE(f.database);

        QVERIFY2(f.run([&](Operation &op) { return writeUndoCopy(op, stay); }), qPrintable(f.failures()));

        // The order must be that of the expected lists in the data rows, since values are compared
        // by position. The clerk and the note have other column names here than in the history
        // table: 入住处理服务员 and 入住说明.
        const QStringList columns{"房间名称", "床位使用数", "入住时间", "预住天数", "客人编号", "姓名",
                                  "折扣",     "预定价格",   "入住处理服务员", "入住说明", "预付款", "记价方式"};
        const QList<Row> rows = f.rows(QStringLiteral("SELECT * FROM 客房客人入住表备份"));
        QCOMPARE(rows.size(), 1);
        const Stored actual = render(rows.first(), columns);
        QStringList values;
        for (const QString &column : columns)
            values << actual.value(column);
        QCOMPARE(values, stored);

        // Reading back through readUndoCopy() checks that writer and reader agree on the columns,
        // which the raw SELECT above cannot show.
        std::optional<StayCopy> read;
        QVERIFY(f.run([&](Operation &op) { return (read = readUndoCopy(op, stay.guest, stay.room)).has_value(); }));
        QCOMPARE(describe(*read), describe(stay));
    }

    // A failed insert fails the operation with its text and the database's, and nothing of the
    // check-out's pair stays.
    void failedInsertLeavesNothing_data()
    {
        QTest::addColumn<QString>("refusing");
        QTest::addColumn<QString>("historyText");  // empty: the default
        QTest::addColumn<QString>("reported");  // then the database's text

        QTest::newRow("history row") << "客房客人入住历史表" << "" << "写入客房客人入住历史表出错!";
        QTest::newRow("history row, the caller's words") << "客房客人入住历史表" << "换房不成功!" << "换房不成功!";
        QTest::newRow("undo copy") << "客房客人入住表备份" << "" << "写入客房客人入住表备份出错!";
    }
    void failedInsertLeavesNothing()
    {
        QFETCH(QString, refusing);
        QFETCH(QString, historyText);
        QFETCH(QString, reported);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(fixtures::refuseStatements(f.t(), refusing, QStringLiteral("INSERT")));

        // An empty historyText keeps the default of FailTexts, so the first and last data rows
        // check the built-in words.
        FailTexts texts;
        if (!historyText.isEmpty())
            texts.history = historyText;
        std::optional<qint64> key;
        {
            Operation op(f.t(), QStringLiteral("错误"), &f.reporter);
            // The copy goes first. When the history insert is refused, the copy is already in the
            // transaction and must be rolled back with it; when the copy is refused, && stops
            // before writeClosedStay() and key stays empty.
            const bool written = writeUndoCopy(op, leavingStay(), texts) && (key = writeClosedStay(op, checkOutRow(), texts));
            QVERIFY(!written);
            QVERIFY(op.failed());
            const QString text = op.failureText();
            // The caller's words form the first line and the database's message follows. Its
            // wording may vary, so the test looks just for "refused" in it.
            QVERIFY2(text.startsWith(reported + QLatin1Char('\n')) && text.contains(QStringLiteral("refused")), qPrintable(text));
        }
        QVERIFY(!key);
        // Checked after the block so that the Operation is gone: its end must leave no open
        // transaction, and the reporter must hold one message, not one per statement.
        QVERIFY(!f.t().inTransaction());
        QCOMPARE(f.count(QStringLiteral("客房客人入住历史表")), 0);
        QCOMPARE(f.count(QStringLiteral("客房客人入住表备份")), 0);
        QCOMPARE(f.reporter.texts().size(), 1);
    }

    // A room change re-points only the guest's rows that name the room left; none is no failure.
    void roomChangeRepointsTheGuestsRows()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // With 102 re-pointed to 104, the first row changes. The second continues in 103, the
        // third is for room 102 but continues nowhere, and the fourth belongs to the other guest,
        // so these three stay.
        for (const ClosedStay &row : {rowOf(kGuest, "101", kRoomChange, "102"), rowOf(kGuest, "105", kRoomChange, "103"),
                                      rowOf(kGuest, "102"), rowOf(kOtherGuest, "101", kRoomChange, "102")})
            QVERIFY2(f.write(row), qPrintable(f.failures()));

        QVERIFY2(f.run([&](Operation &op) { return repointRoomChanges(op, kGuest, "102", "104"); }), qPrintable(f.failures()));
        // No row continues in 999, and the call must still succeed: a guest without an earlier
        // room change is an ordinary case.
        QVERIFY2(f.run([&](Operation &op) { return repointRoomChanges(op, kGuest, "999", "104"); }), qPrintable(f.failures()));

        QStringList rooms;
        for (const Row &row : f.rows(QStringLiteral("SELECT hffj FROM 客房客人入住历史表 ORDER BY 历史编号")))
            rooms << row.text(QStringLiteral("hffj"));
        QCOMPARE(rooms, (QStringList{"104", "103", "", "102"}));
    }

    // Undoing a check-out deletes its undo copy and its own history row (the guest's unsettled
    // row of the room without czflag, of the copy's check-in time): the room-change and new-price
    // rows, an earlier stay's row and other rooms and guests stay. A settled charge or a missing
    // copy refuses, and then nothing is deleted; collecting failures, both are heard.
    void undoRemovesTheCheckOut_data()
    {
        QTest::addColumn<bool>("settled");
        QTest::addColumn<bool>("withCopy");
        QTest::addColumn<bool>("collecting");
        QTest::addColumn<QStringList>("reported");  // empty: done

        const FailTexts texts;
        QTest::newRow("unsettled") << false << true << false << QStringList();
        QTest::newRow("settled") << true << true << false << QStringList{texts.settled};
        QTest::newRow("no undo copy") << false << false << false << QStringList{texts.noUndoCopy};
        QTest::newRow("no copy and settled, collected")
            << true << false << true << QStringList{texts.noUndoCopy, texts.settled};
    }
    void undoRemovesTheCheckOut()
    {
        QFETCH(bool, settled);
        QFETCH(bool, withCopy);
        QFETCH(bool, collecting);
        QFETCH(QStringList, reported);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // The guest stayed in 101 once before, left 101 by a room change, came back, had the stay
        // extended at a new price and checked out; other rooms and guests stay.
        ClosedStay earlierStay = rowOf(kGuest, "101");
        // Apart from the check-in time this row equals the one to be deleted, so it survives only
        // if the deletion compares that time.
        earlierStay.checkIn = at(QStringLiteral("2026-05-01 12:00:00"));
        for (const ClosedStay &row : {earlierStay, rowOf(kGuest, "101", kRoomChange, "102"),
                                      rowOf(kGuest, "101", kNewPriceExtension), rowOf(kGuest, "101"),
                                      rowOf(kGuest, "102"), rowOf(kOtherGuest, "101")})
            QVERIFY2(f.write(row), qPrintable(f.failures()));
        // The copies for room 102 and for the other guest are written in every case, so a missing
        // copy means one missing for this guest and room, not an empty table. The settling update
        // marks all of the guest's rows for 101.
        QVERIFY(f.run([&](Operation &op) {
            return (!withCopy || writeUndoCopy(op, copyOf(kGuest, "101"))) && writeUndoCopy(op, copyOf(kGuest, "102"))
                && writeUndoCopy(op, copyOf(kOtherGuest, "101"))
                && (!settled || op.execute(QStringLiteral("UPDATE 客房客人入住历史表 SET 已结账 = 1 WHERE 房间名称 = '101' AND 客人编号 = ?"),
                                           {kGuest}, QString()));
        }));
        // Returns the rows as sorted text, so the lists before and after can be compared whole and
        // a wrongly deleted row is seen whichever it is.
        auto history = [&f] {
            QStringList found;
            for (const Row &row : f.rows(QStringLiteral("SELECT 客人编号, 房间名称, czflag, 入住时间 FROM 客房客人入住历史表")))
                found << QStringList{row.text(QStringLiteral("客人编号")), row.text(QStringLiteral("房间名称")),
                                     row.text(QStringLiteral("czflag")),
                                     row.dateTime(QStringLiteral("入住时间")).toString(QStringLiteral("MM-dd hh:mm"))}
                             .join(QLatin1Char(' '));
            found.sort();
            return found;
        };
        const QStringList historyBefore = history();
        const QStringList copiesBefore = f.guestsAndRooms(QStringLiteral("客房客人入住表备份"));

        bool done = false;
        QStringList failures;
        // An Operation on a FailureLog goes on past a refusal, so the missing copy and the settled
        // charge are both recorded, in that order. With the reporter the test expects a single
        // text.
        if (collecting) {
            FailureLog log(f.t());
            Operation op(log);
            done = removeCheckOut(op, copyOf(kGuest, "101")) && op.commit();
            for (const FailureLog::Failure &failure : log.failures())
                failures << failure.label;
        } else {
            done = f.run([&](Operation &op) { return removeCheckOut(op, copyOf(kGuest, "101")); });
            failures = f.reporter.texts();
        }

        QCOMPARE(done, reported.isEmpty());
        // The whole list is compared, not just the start of a text: these refusals come from the
        // checks themselves and carry no database message.
        QCOMPARE(failures, reported);
        QVERIFY(!f.t().inTransaction());
        // The two blanks after 101 enclose the empty czflag. The room-change and new-price rows
        // have their kind there, and the earlier stay has another date, so the text fits one row.
        const QString ownRow = kGuest + QStringLiteral(" 101  05-08 14:00");  // no czflag
        QVERIFY(historyBefore.contains(ownRow));
        QStringList historyAfter = historyBefore;
        historyAfter.removeOne(ownRow);
        QCOMPARE(history(), done ? historyAfter : historyBefore);
        // Written in the sorted order guestsAndRooms() returns: guest 26-05-08001 before
        // 26-05-08002.
        const QStringList otherCopies{kGuest + " 102", kOtherGuest + " 101"};
        QCOMPARE(f.guestsAndRooms(QStringLiteral("客房客人入住表备份")), done ? otherCopies : copiesBefore);
    }

    // Reading an undo copy that is not there fails the operation with its own words.
    void missingUndoCopyIsNamed()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        std::optional<StayCopy> read;
        // The empty result makes run() skip the commit, and the text reported must be the missing
        // copy's own, with nothing added.
        QVERIFY(!f.run([&](Operation &op) { return (read = readUndoCopy(op, kGuest, "101")).has_value(); }));
        QVERIFY(!read);
        QCOMPARE(f.failures(), FailTexts().noUndoCopy);
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The .moc include after it is
// required because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(StayHistoryTest)
#include "tst_stay_history.moc"
