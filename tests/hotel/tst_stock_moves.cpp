/*
 * Checks the stock ledger on a test database: parsing quantities, finding warehouse and item, and
 * issuing, receiving, counting and clearing stock. Fixture commits the starting rows, runs a move
 * in an Operation and reads the result over a separate connection, so uncommitted changes do not
 * count as done. Neighbouring rows show whether a move touched the wrong item or warehouse. A
 * business refusal such as NotEnough must leave the Operation usable, while a refused statement
 * must fail it. Two tests race a second connection for the same row.
 */
#include "hotel/stock_moves.h"
#include "platform/dialect.h"
#include "platform/operation.h"
#include "refused_updates.h"
#include "test_database.h"

#include "other_pc.h"

#include <QTest>

// The stock ledger: quantities, the cash point's warehouse, the item's stock flag, the guarded
// lowering of u_kcb.kc, receipts that add to or make the row, the stock-take's count and the
// removal of empty rows.
using namespace stock_moves;

// The outcomes are columns of the data tables, and QTest passes those through QVariant, which
// needs these declarations at global scope.
Q_DECLARE_METATYPE(stock_moves::Issue)
Q_DECLARE_METATYPE(stock_moves::Receipt)
Q_DECLARE_METATYPE(stock_moves::Count)

namespace {

const QString kWarehouse = QStringLiteral("前台仓");
const QString kFailText = QStringLiteral("库存数据写入出错!");

// Takes literals that parsePositive() accepts. The result is dereferenced unchecked, so a zero or
// malformed text here would be undefined behaviour rather than a failed test.
Quantity units(const char *text)
{
    return *Quantity::parsePositive(QString::fromLatin1(text));
}

// The line of the examples' receipts, as a new stock row copies it.
NewRow receivedLine()
{
    // The values are given by position. In the stock row they land in kh, spmc, gg, cd, jxs, dw,
    // jhrq and gjsl, in that order; the quantity and the short code come from elsewhere.
    return NewRow{QStringLiteral("K240305001"), QStringLiteral("矿泉水"), QStringLiteral("500ml"), QStringLiteral("崂山"),
                  QStringLiteral("青岛饮料"), QStringLiteral("瓶"), QDateTime(QDate(2024, 3, 5), QTime(10, 30)), 6};
}
// A stock row made from it with kc, and the row seeded by Fixture::seedRow.
QString madeRow(const char *kc)
{
    // The X is not from the receipt line: it is the jc that addItem() gives the catalogue item,
    // copied into cjf. So madeRow("3.00") also proves that the item was looked up.
    return QStringLiteral("K240305001|矿泉水|X|500ml|崂山|青岛饮料|瓶|2024-03-05 10:30:00|%1|6").arg(QLatin1String(kc));
}
// Each copied column differs from receivedLine(), so a receipt that overwrites any of them instead
// of just raising kc is noticed.
QString seededRow(const char *kc)
{
    return QStringLiteral("K0|旧名|OLD|old|old|old|old|2024-01-01 00:00:00|%1|1").arg(QLatin1String(kc));
}

// The stock column of a table: a quantity, or "null".
QVariant onHandOf(const QString &stock)
{
    // The quantity is bound as text, which keeps 0.3 an exact decimal on its way to the database.
    // An invalid QVariant is bound as null. "none" has no value here; tests handle it first by
    // adding no row.
    return stock == QLatin1String("null") ? QVariant() : QVariant(stock);
}

// Helpers that change data commit at once, because the readers below and the other PC of the race
// tests use connections of their own and see just what is committed.
struct Fixture {
    TestDatabase database;
    CollectingReporter reporter;

    Transaction &t() { return database.sqlca(); }

    // An item of u_xfxmb; its u_id.
    qint64 addItem(const QString &name, const QVariant &counted = QStringLiteral("是"))
    {
        // RETURNING gives the id of this very insert. A failed insert or commit returns -1, which
        // is no valid id for the tests that check it.
        const auto row = t().selectOne(QStringLiteral("INSERT INTO u_xfxmb (xmmc, jc, jg, kcjs) VALUES (?, 'X', 5, ?) RETURNING u_id"),
                                       {name, counted});
        return row && t().commit() ? row->integer(QStringLiteral("u_id")) : -1;
    }
    // Fills only the item, the warehouse and the quantity; use seedRow() when the copied columns
    // matter.
    bool addStock(qint64 item, const QString &warehouse, const QVariant &onHand)
    {
        return t().execute(QStringLiteral("INSERT INTO u_kcb (xfxmid, ckmc, kc) VALUES (?, ?, ?)"), {item, warehouse, onHand})
            && t().commit();
    }
    // Rows a move of the item here never touches: the item in another warehouse and another item
    // here, 100 each. The other item's id.
    qint64 addNeighbours(qint64 item)
    {
        // Each neighbour shares one half of the key with the row under test: the same item
        // elsewhere, or another item here. A statement that forgets either condition would move
        // one of the two from 100.00.
        const qint64 other = addItem(QStringLiteral("可乐"));
        return addStock(item, QStringLiteral("总仓"), 100) && addStock(other, kWarehouse, 100) ? other : -1;
    }
    QString neighbours(qint64 item, qint64 other) const
    {
        return onHand(item, QStringLiteral("总仓")) + QLatin1Char(' ') + onHand(other);
    }
    // A row as an earlier receipt left it, with other copies than receivedLine()'s.
    bool seedRow(qint64 item, const QVariant &onHand)
    {
        // The alarm quantity 1 and the date 2024-01-01 are among the values seededRow() expects
        // back, so change the two together.
        return t().execute(QStringLiteral("INSERT INTO u_kcb (kh, spmc, cjf, xfxmid, gg, cd, jxs, dw, jhrq, kc, gjsl, ckmc) "
                                          "VALUES ('K0', '旧名', 'OLD', ?, 'old', 'old', 'old', 'old', ?, ?, 1, ?)"),
                           {item, QDateTime(QDate(2024, 1, 1), QTime(0, 0)), onHand, kWarehouse})
            && t().commit();
    }
    // The whole row as another PC reads it, "|" between the columns ("~" for a null), "none"
    // without a row.
    QString stockRow(qint64 item, const QString &warehouse = kWarehouse) const
    {
        // Opens a new connection for each read, so the answer does not depend on the state of the
        // fixture's transaction. A failed connection gives a text of its own and cannot be
        // mistaken for a missing row.
        Transaction reader(QStringLiteral("reader"));
        if (!reader.connect(database.connectionSpec()))
            return QStringLiteral("<no connection>");
        // The loop follows this column order, and so do the texts of madeRow() and seededRow(); a
        // column added here has to be added there at the same place.
        const auto row = reader.selectOne(
            QStringLiteral("SELECT kh, spmc, cjf, gg, cd, jxs, dw, jhrq, kc, gjsl FROM u_kcb WHERE xfxmid = ? AND ckmc = ?"),
            {item, warehouse});
        if (!row)
            return QStringLiteral("none");
        QStringList values;
        // kc and jhrq are brought to a fixed format, two decimals and the canonical time, so the
        // text does not hang on how a driver presents them. Null is tested before any conversion.
        for (const QString &column : row->columns()) {
            if (row->isNull(column))
                values << QStringLiteral("~");
            else if (column == QLatin1String("kc"))
                values << row->money(column).toPlain();
            else if (column == QLatin1String("jhrq"))
                values << Dialect::canonical(row->dateTime(column));
            else
                values << row->text(column);
        }
        return values.join(QLatin1Char('|'));
    }
    Receipt receiveAndCommit(qint64 item, Quantity quantity, const NewRow &line = receivedLine())
    {
        // NotEnough is committed like a success, as it is a normal answer and changes nothing. A
        // commit that fails turns the outcome into Failed, so Received means the row is really
        // stored.
        Operation op(t(), QStringLiteral("错误"), &reporter);
        const Receipt outcome = receive(op, item, kWarehouse, quantity, line, kFailText);
        if (outcome != Receipt::Failed && !op.commit())
            return Receipt::Failed;
        return outcome;
    }
    // What another PC sees; "null" for a null value, "none" without a row.
    QString onHand(qint64 item, const QString &warehouse = kWarehouse) const
    {
        Transaction reader(QStringLiteral("reader"));
        if (!reader.connect(database.connectionSpec()))
            return QStringLiteral("<no connection>");
        // Unlike stockRow() this reads the quantity alone, for rows made by addStock(), whose
        // other columns the tests do not compare.
        const auto row = reader.selectOne(QStringLiteral("SELECT kc FROM u_kcb WHERE xfxmid = ? AND ckmc = ?"), {item, warehouse});
        if (!row)
            return QStringLiteral("none");
        return row->isNull(QStringLiteral("kc")) ? QStringLiteral("null") : row->money(QStringLiteral("kc")).toPlain();
    }
    // Issues in an operation of its own, committed unless it failed.
    Issue issueAndCommit(qint64 item, Quantity quantity, const QString &warehouse = kWarehouse)
    {
        // Ends its Operation before returning, so the caller may read the stock or start the next
        // issue on the same connection.
        Operation op(t(), QStringLiteral("错误"), &reporter);
        const Issue outcome = issue(op, item, warehouse, quantity, kFailText);
        if (outcome != Issue::Failed && !op.commit())
            return Issue::Failed;
        return outcome;
    }
};

} // namespace

// Every test that touches the database builds its own Fixture. The parsing test needs none.
class StockMovesTest : public QObject {
    Q_OBJECT
private slots:
    void parsesQuantitiesAndCounts_data()
    {
        // One text goes through both parsers, because they differ in a single point: zero is
        // refused as a quantity to move but accepted as a count.
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("hundredths");  // -1: refused
        QTest::addColumn<qint64>("counted");     // as a count; -1: refused
        QTest::addColumn<QString>("sql");
        QTest::newRow("whole") << "3" << qint64(300) << qint64(300) << "3.00";
        QTest::newRow("one place") << "1.5" << qint64(150) << qint64(150) << "1.50";
        QTest::newRow("two places") << "0.01" << qint64(1) << qint64(1) << "0.01";
        QTest::newRow("blanks around") << " 2 " << qint64(200) << qint64(200) << "2.00";
        // Digits may be missing on one side of the point, as here and in the next row, but not on
        // both: a lone point is refused below.
        QTest::newRow("no whole digits") << ".5" << qint64(50) << qint64(50) << "0.50";
        QTest::newRow("point without places") << "7." << qint64(700) << qint64(700) << "7.00";
        // The largest accepted value, 999999999999 hundredths, is beyond 32 bits, hence the qint64
        // columns. One more whole digit is refused.
        QTest::newRow("ten whole digits") << "9999999999.99" << qint64(999999999999) << qint64(999999999999) << "9999999999.99";
        // An empty shelf can be counted, so parseCount() gives 0, while issuing or receiving
        // nothing makes no sense and parsePositive() gives no value.
        QTest::newRow("zero") << "0" << qint64(-1) << qint64(0) << "0.00";
        QTest::newRow("zero with places") << "0.00" << qint64(-1) << qint64(0) << "0.00";
        QTest::newRow("negative") << "-1" << qint64(-1) << qint64(-1) << "";
        QTest::newRow("sign") << "+1" << qint64(-1) << qint64(-1) << "";
        QTest::newRow("letters") << "abc" << qint64(-1) << qint64(-1) << "";
        QTest::newRow("digits and letters") << "2个" << qint64(-1) << qint64(-1) << "";
        QTest::newRow("empty") << "" << qint64(-1) << qint64(-1) << "";
        QTest::newRow("point only") << "." << qint64(-1) << qint64(-1) << "";
        // A third decimal is refused, not rounded, so a typed quantity is either taken exactly or
        // not at all.
        QTest::newRow("three places") << "1.234" << qint64(-1) << qint64(-1) << "";
        QTest::newRow("thousands separator") << "1,000" << qint64(-1) << qint64(-1) << "";
        QTest::newRow("eleven whole digits") << "12345678901" << qint64(-1) << qint64(-1) << "";
    }
    void parsesQuantitiesAndCounts()
    {
        QFETCH(QString, text);
        QFETCH(qint64, hundredths);
        QFETCH(qint64, counted);
        QFETCH(QString, sql);
        const auto quantity = Quantity::parsePositive(text);
        // Comparing has_value() with the sign covers accepted and refused texts in one line; -1 in
        // the data stands for no value.
        QCOMPARE(quantity.has_value(), hundredths >= 0);
        if (quantity)
            QCOMPARE(quantity->hundredths(), hundredths);
        const auto count = Quantity::parseCount(text);
        QCOMPARE(count.has_value(), counted >= 0);
        // A refused text has neither hundredths nor an SQL form, so the empty sql in those data
        // rows is not compared.
        if (!count)
            return;
        QCOMPARE(count->hundredths(), counted);
        QCOMPARE(count->toSql(), sql);
    }

    // The warehouse of the front desk's sundry cash point; none when it has none or is missing.
    void warehouseOfTheCashPoint_data()
    {
        QTest::addColumn<QString>("change");  // of the seeded cash point "前台杂费"
        QTest::addColumn<QVariant>("ckck");
        QTest::addColumn<QString>("warehouse");
        QTest::newRow("named") << "set" << QVariant(kWarehouse) << kWarehouse;
        QTest::newRow("empty") << "set" << QVariant(QString("")) << "";
        // A name of blanks must count as no warehouse, otherwise a stock search would look for a
        // warehouse called by two spaces.
        QTest::newRow("blank") << "set" << QVariant(QString("  ")) << "";
        QTest::newRow("null") << "set" << QVariant() << "";
        QTest::newRow("no such cash point") << "delete" << QVariant(kWarehouse) << "";
        QTest::newRow("read fails") << "drop" << QVariant(kWarehouse) << "";
    }
    void warehouseOfTheCashPoint()
    {
        QFETCH(QString, change);
        QFETCH(QVariant, ckck);
        QFETCH(QString, warehouse);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        Transaction &t = f.t();
        // Runs in every case, also before a delete or drop. The row count of 1 proves that the
        // seeded cash point exists; without that, the cases expecting an empty answer would pass
        // even with the wrong name.
        QVERIFY(t.execute(QStringLiteral("UPDATE u_syd SET ckck = ? WHERE syd = ?"), {ckck, kFrontDeskSundryCashPoint}));
        QCOMPARE(t.sqlnrows, 1);
        if (change == QLatin1String("delete"))
            QVERIFY(t.execute(QStringLiteral("DELETE FROM u_syd")));
        // Dropping the table makes the read itself fail. The answer is then empty, the same as for
        // a cash point without a warehouse.
        if (change == QLatin1String("drop"))
            QVERIFY(t.execute(QStringLiteral("DROP TABLE u_syd")));
        QVERIFY(t.commit());
        QCOMPARE(warehouseOf(t, kFrontDeskSundryCashPoint), warehouse);
    }

    // The item by name: its id and whether its stock is counted ("是", blanks around ignored).
    void itemByName_data()
    {
        QTest::addColumn<QVariant>("flag");
        QTest::addColumn<bool>("counted");
        QTest::newRow("counted") << QVariant(QString("是")) << true;
        QTest::newRow("counted with blanks") << QVariant(QString(" 是 ")) << true;
        QTest::newRow("not counted") << QVariant(QString("否")) << false;
        QTest::newRow("empty") << QVariant(QString("")) << false;
        QTest::newRow("null") << QVariant() << false;
    }
    void itemByName()
    {
        QFETCH(QVariant, flag);
        QFETCH(bool, counted);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // A second item with the opposite flag of the counted cases is inserted first, so a lookup
        // that ignored the name and took the first row would return the wrong id.
        f.addItem(QStringLiteral("可乐"), QStringLiteral("否"));
        const qint64 id = f.addItem(QStringLiteral("矿泉水"), flag);
        const auto item = itemNamed(f.t(), QStringLiteral("矿泉水"));
        QVERIFY(item);
        QCOMPARE(item->id, id);
        QCOMPARE(item->counted, counted);
    }

    void itemByNameMissingOrTwice()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // Before any insert the answer is an empty optional, not an item with a made-up id.
        QCOMPARE(itemNamed(f.t(), QStringLiteral("矿泉水")).has_value(), false);
        // Both items have the same name but opposite flags, so id and flag together show that the
        // earlier one is taken and that its values are not mixed with the other's.
        const qint64 first = f.addItem(QStringLiteral("矿泉水"), QStringLiteral("是"));
        f.addItem(QStringLiteral("矿泉水"), QStringLiteral("否"));
        const auto item = itemNamed(f.t(), QStringLiteral("矿泉水"));
        QVERIFY(item);
        QCOMPARE(item->id, first);
        QVERIFY(item->counted);
        // The text is the beginning of an existing name and must find nothing: the match is on the
        // whole name.
        QCOMPARE(itemNamed(f.t(), QStringLiteral("矿泉")).has_value(), false);
    }

    // Issuing lowers the stock only when enough is on hand, in one statement.
    void issuesOnlyWhatIsOnHand_data()
    {
        QTest::addColumn<QString>("stock");  // kc; "null", or "none" for no stock row
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<Issue>("outcome");
        QTest::addColumn<QString>("after");
        QTest::newRow("some") << "5" << "2" << Issue::Issued << "3.00";
        QTest::newRow("all") << "5" << "5" << Issue::Issued << "0.00";
        // The smallest possible excess, 5.01 against 5.00, must be refused whole; nothing is
        // issued in part.
        QTest::newRow("a cent more") << "5" << "5.01" << Issue::NotEnough << "5.00";
        QTest::newRow("more") << "2" << "3" << Issue::NotEnough << "2.00";
        QTest::newRow("fraction") << "1.25" << "0.5" << Issue::Issued << "0.75";
        QTest::newRow("nothing on hand") << "0" << "1" << Issue::NotEnough << "0.00";
        QTest::newRow("negative on hand") << "-2" << "1" << Issue::NotEnough << "-2.00";
        // A comparison with null is not true in SQL, so the guard refuses, and the null must stay
        // null and not become 0 or negative.
        QTest::newRow("null on hand") << "null" << "1" << Issue::NotEnough << "null";
        // A missing row gets the same answer as too little stock, and the refused issue must not
        // create one.
        QTest::newRow("no stock row") << "none" << "1" << Issue::NotEnough << "none";
    }
    void issuesOnlyWhatIsOnHand()
    {
        QFETCH(QString, stock);
        QFETCH(QString, quantity);
        QFETCH(Issue, outcome);
        QFETCH(QString, after);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        const qint64 item = f.addItem(QStringLiteral("矿泉水"));
        // Without this step the item has no row in the warehouse, which is the "none" case.
        if (stock != QLatin1String("none"))
            QVERIFY(f.addStock(item, kWarehouse, onHandOf(stock)));
        const qint64 other = f.addNeighbours(item);
        QVERIFY(other > 0);

        QCOMPARE(f.issueAndCommit(item, *Quantity::parsePositive(quantity)), outcome);
        QCOMPARE(f.onHand(item), after);
        QCOMPARE(f.neighbours(item, other), QStringLiteral("100.00 100.00"));
        // Holds for NotEnough as well: the refusal is handed back to the caller, who words it, and
        // nothing goes to the reporter.
        QVERIFY(f.reporter.isEmpty());
    }

    // Small quantities taken one after another come to exactly nothing on hand, and then no more.
    void issuesDownToExactlyNothing()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        const qint64 item = f.addItem(QStringLiteral("矿泉水"));
        // In binary floating point 0.3 less three times 0.1 leaves a tiny remainder instead of 0.
        // The test therefore needs decimal arithmetic from the bound value to the column.
        QVERIFY(f.addStock(item, kWarehouse, "0.3"));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(f.issueAndCommit(item, units("0.1")), Issue::Issued);
        QCOMPARE(f.onHand(item), QStringLiteral("0.00"));
        // onHand() shows two decimals and would print a tiny remainder as 0.00 too, so the
        // database is asked whether the value equals 0.
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT COUNT(*) FROM u_kcb WHERE kc = 0")).toInt(), 1);
        QCOMPARE(f.issueAndCommit(item, units("0.01")), Issue::NotEnough);
    }

    // NotEnough leaves the operation running for the caller's own refusal; a failed statement
    // fails it with the caller's text and the database's.
    void notEnoughKeepsTheOperationAFailureEndsIt()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        const qint64 item = f.addItem(QStringLiteral("矿泉水"));
        QVERIFY(f.addStock(item, kWarehouse, 1));
        {
            Operation op(f.t(), QStringLiteral("错误"), &f.reporter);
            // Raises the stock from 1 to 7 inside the Operation without committing. Issuing 8 is
            // then refused, and issuing 7 succeeds only if this update is still in force: had the
            // refusal rolled back, 1 would be left and the second issue would fail.
            QVERIFY(op.execute(QStringLiteral("UPDATE u_kcb SET kc = 7 WHERE xfxmid = ?"), {item}, kFailText));
            QCOMPARE(issue(op, item, kWarehouse, units("8"), kFailText), Issue::NotEnough);
            QVERIFY(!op.failed());
            QVERIFY(op.transaction().inTransaction());
            QCOMPARE(issue(op, item, kWarehouse, units("7"), kFailText), Issue::Issued);
            QVERIFY(op.commit());
        }
        QCOMPARE(f.onHand(item), QStringLiteral("0.00"));

        // Added after the first part because the update there names the item alone and would have
        // set this row to 7 as well.
        QVERIFY(f.addStock(item, QStringLiteral("总仓"), 5));
        QVERIFY(fixtures::refuseStatements(f.t(), QStringLiteral("u_kcb"), QStringLiteral("UPDATE")));
        Operation op(f.t(), QStringLiteral("错误"), &f.reporter);
        QCOMPARE(issue(op, item, QStringLiteral("总仓"), units("1"), kFailText), Issue::Failed);
        QVERIFY(op.failed());
        QVERIFY2(op.failureText().startsWith(kFailText + QLatin1Char('\n')), qPrintable(op.failureText()));
        QVERIFY2(op.failureText().contains(QStringLiteral("refused")), qPrintable(op.failureText()));
        // Read over another connection, so it shows the committed quantity: the refused update
        // took nothing.
        QCOMPARE(f.onHand(item, QStringLiteral("总仓")), QStringLiteral("5.00"));
    }

    // Two PCs take the last units: one gets them, the other finds not enough; never below zero.
    void twoPcsRaceForTheLastUnits()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        const qint64 item = f.addItem(QStringLiteral("矿泉水"));
        QVERIFY(f.addStock(item, kWarehouse, 2));
        // Starts as Failed, so a race in which the other PC's step did not run cannot pass for a
        // success.
        Issue otherOutcome = Issue::Failed;
        const auto otherIssues = [&](Operation &op) {
            otherOutcome = issue(op, item, kWarehouse, units("2"), kFailText);
            return otherOutcome == Issue::Issued;
        };
        Issue outcome = Issue::Failed;
        // Both want the last 2 units. If this PC decided on a quantity read before the other's
        // commit, it would still see 2 and issue 1.5; checking and lowering in one statement makes
        // it find 0 and answer NotEnough.
        const QString race = raceWithOtherPc(f.database.connectionSpec(), otherIssues,
                                             [&] { outcome = f.issueAndCommit(item, units("1.5")); });
        QVERIFY2(race.isEmpty(), qPrintable(race));
        QCOMPARE(otherOutcome, Issue::Issued);
        QCOMPARE(outcome, Issue::NotEnough);
        QCOMPARE(f.onHand(item), QStringLiteral("0.00"));
    }
    // A receipt adds to the item's row of the warehouse, or makes it from the line; a negative
    // one, a correction, is taken as an issue and never below 0.
    void receivesIntoTheItemsRow_data()
    {
        QTest::addColumn<QString>("stock");  // kc; "null", or "none" for no stock row
        QTest::addColumn<qint64>("hundredths");
        QTest::addColumn<Receipt>("outcome");
        QTest::addColumn<QString>("after");
        // Without a row the receipt line supplies the copied columns; with one, as in the "added"
        // rows, only kc moves and the old copies stay.
        QTest::newRow("first receipt") << "none" << qint64(300) << Receipt::Received << madeRow("3.00");
        QTest::newRow("first receipt of a fraction") << "none" << qint64(150) << Receipt::Received << madeRow("1.50");
        QTest::newRow("added, copies kept") << "5" << qint64(300) << Receipt::Received << seededRow("8.00");
        QTest::newRow("added to a fraction") << "0.25" << qint64(5) << Receipt::Received << seededRow("0.30");
        // Null counts as 0 when adding: 0 and 3.00 give 3.00. Plain SQL addition would leave null
        // and lose the receipt.
        QTest::newRow("added to null") << "null" << qint64(300) << Receipt::Received << seededRow("3.00");
        QTest::newRow("added to a negative") << "-2" << qint64(300) << Receipt::Received << seededRow("1.00");
        QTest::newRow("correction") << "5" << qint64(-200) << Receipt::Received << seededRow("3.00");
        QTest::newRow("correction to nothing") << "5" << qint64(-500) << Receipt::Received << seededRow("0.00");
        // The correction of 3 exceeds the 2 on hand, so it is refused whole and the row keeps 2.00
        // instead of stopping at 0.
        QTest::newRow("correction beyond the stock") << "2" << qint64(-300) << Receipt::NotEnough << seededRow("2.00");
        // A negative first receipt must not make a row, as that row would start below zero.
        QTest::newRow("correction without a row") << "none" << qint64(-100) << Receipt::NotEnough << "none";
    }
    void receivesIntoTheItemsRow()
    {
        QFETCH(QString, stock);
        QFETCH(qint64, hundredths);
        QFETCH(Receipt, outcome);
        QFETCH(QString, after);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        const qint64 item = f.addItem(QStringLiteral("矿泉水"));
        if (stock != QLatin1String("none"))
            QVERIFY(f.seedRow(item, onHandOf(stock)));
        const qint64 other = f.addNeighbours(item);
        QVERIFY(other > 0);

        QCOMPARE(f.receiveAndCommit(item, Quantity::fromHundredths(hundredths)), outcome);
        QCOMPARE(f.stockRow(item), after);
        QCOMPARE(f.neighbours(item, other), QStringLiteral("100.00 100.00"));
        // The two neighbours are always there, so 3 means exactly one row for the item and 2 means
        // none. This catches a receipt that inserts a second row beside the existing one.
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT COUNT(*) FROM u_kcb")).toInt(), after == QLatin1String("none") ? 2 : 3);
        QVERIFY(f.reporter.isEmpty());
    }

    // A new row takes texts cut to its columns' GBK bytes, no alarm quantity when the line has
    // none, and no short code for an item missing from the catalogue.
    void aNewRowFitsItsColumns()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        NewRow line = receivedLine();
        // 26 characters go in and the expected batch has 20, the K and 19 nines.
        line.batch = QStringLiteral("K") + QString(25, QLatin1Char('9'));
        // 30 characters are 60 bytes in GBK, of which 21 characters, 42 bytes, are kept. A cut
        // counted in characters would keep too many.
        line.name = QString(30, QChar(0x6C34));  // 水: two bytes each
        line.model = QString(40, QLatin1Char('s'));
        line.origin = QStringLiteral("山东省青岛市崂山区");
        // 18 of the 19 characters are kept, 36 bytes, and the trailing ab goes as well: the text
        // is cut at the end and no character is split.
        line.supplier = QString(19, QChar(0x996E)) + QStringLiteral("ab");  // 饮
        line.unit = QStringLiteral("瓶瓶瓶瓶瓶瓶");
        line.alarm.reset();
        // 4711 was not added to the catalogue, so there is no short code to copy and cjf stays
        // null, the first "~" in the expected row. The last one is the alarm quantity the line
        // lacks.
        QCOMPARE(f.receiveAndCommit(4711, units("2"), line), Receipt::Received);
        QCOMPARE(f.stockRow(4711), QStringLiteral("K%1|%2|~|%3|山东省青岛市崂山|%4|瓶瓶瓶瓶瓶|2024-03-05 10:30:00|2.00|~")
                                       .arg(QString(19, QLatin1Char('9')), QString(21, QChar(0x6C34)),
                                            QString(36, QLatin1Char('s')), QString(18, QChar(0x996E))));
    }

    // Two PCs make the first row of one item and warehouse at once: one row with both quantities.
    void twoPcsFirstReceiptsMakeOneRow()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        const qint64 item = f.addItem(QStringLiteral("矿泉水"));
        Receipt otherOutcome = Receipt::Failed;
        const auto otherReceives = [&](Operation &op) {
            otherOutcome = receive(op, item, kWarehouse, units("2"), receivedLine(), kFailText);
            return otherOutcome == Receipt::Received;
        };
        Receipt outcome = Receipt::Failed;
        NewRow mine = receivedLine();
        // The batches differ so that the final row tells who made it: madeRow() holds K240305001,
        // the other PC's batch.
        mine.batch = QStringLiteral("K240305002");
        const QString race = raceWithOtherPc(f.database.connectionSpec(), otherReceives,
                                             [&] { outcome = f.receiveAndCommit(item, units("3.5"), mine); });
        QVERIFY2(race.isEmpty(), qPrintable(race));
        QCOMPARE(otherOutcome, Receipt::Received);
        QCOMPARE(outcome, Receipt::Received);
        // 2 from the other PC and 3.5 from this one give 5.50. This PC finds the row already made
        // when its own turn comes and must add to it, neither failing nor making a second.
        QCOMPARE(f.stockRow(item), madeRow("5.50"));
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT COUNT(*) FROM u_kcb")).toInt(), 1);
        QVERIFY(f.reporter.isEmpty());
    }

    // A refused statement fails the operation with the caller's text and the database's.
    void aFailedReceiptEndsTheOperation_data()
    {
        QTest::addColumn<QString>("stock");
        QTest::addColumn<QString>("refused");
        QTest::addColumn<qint64>("hundredths");
        // The refused statement must be the one the path uses: INSERT when there is no row, UPDATE
        // when there is one, also for a correction, which goes the way of an issue.
        QTest::newRow("new row") << "none" << "INSERT" << qint64(100);
        QTest::newRow("addition") << "5" << "UPDATE" << qint64(100);
        QTest::newRow("correction") << "5" << "UPDATE" << qint64(-100);
    }
    void aFailedReceiptEndsTheOperation()
    {
        QFETCH(QString, stock);
        QFETCH(QString, refused);
        QFETCH(qint64, hundredths);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        const qint64 item = f.addItem(QStringLiteral("矿泉水"));
        // The seeding has to come before the refusal is set up, since it inserts into u_kcb
        // itself.
        if (stock != QLatin1String("none"))
            QVERIFY(f.seedRow(item, stock));
        const QString before = f.stockRow(item);
        QVERIFY(fixtures::refuseStatements(f.t(), QStringLiteral("u_kcb"), refused));
        Operation op(f.t(), QStringLiteral("错误"), &f.reporter);
        QCOMPARE(receive(op, item, kWarehouse, Quantity::fromHundredths(hundredths), receivedLine(), kFailText), Receipt::Failed);
        QVERIFY(op.failed());
        QVERIFY2(op.failureText().startsWith(kFailText + QLatin1Char('\n')), qPrintable(op.failureText()));
        QVERIFY2(op.failureText().contains(QStringLiteral("refused")), qPrintable(op.failureText()));
        // Compares the whole row, so a failed receipt that changed a copied column would be seen
        // too; "none" must stay "none".
        QCOMPARE(f.stockRow(item), before);
    }

    // The stock-take sets the counted quantity whatever was on hand, and tells what that was; a
    // missing row or a count below 0 sets nothing.
    void setsTheCountedQuantity_data()
    {
        QTest::addColumn<QString>("stock");
        QTest::addColumn<qint64>("counted");  // hundredths
        QTest::addColumn<Count>("outcome");
        QTest::addColumn<qint64>("held");     // hundredths
        QTest::addColumn<QString>("after");
        QTest::newRow("fewer") << "5" << qint64(200) << Count::Set << qint64(500) << seededRow("2.00");
        QTest::newRow("more") << "2.75" << qint64(1050) << Count::Set << qint64(275) << seededRow("10.50");
        QTest::newRow("nothing") << "5" << qint64(0) << Count::Set << qint64(500) << seededRow("0.00");
        // A null before the count is told as 0 held, so held alone does not say whether a row was
        // there; the outcome does.
        QTest::newRow("null before") << "null" << qint64(300) << Count::Set << qint64(0) << seededRow("3.00");
        // Unlike a receipt's correction, a count is an absolute quantity and cannot be negative.
        // The row keeps its 5.00 and held stays 0, although 5 were on hand.
        QTest::newRow("below zero") << "5" << qint64(-100) << Count::NotSet << qint64(0) << seededRow("5.00");
        QTest::newRow("no row") << "none" << qint64(300) << Count::NotSet << qint64(0) << "none";
    }
    void setsTheCountedQuantity()
    {
        QFETCH(QString, stock);
        QFETCH(qint64, counted);
        QFETCH(Count, outcome);
        QFETCH(qint64, held);
        QFETCH(QString, after);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        const qint64 item = f.addItem(QStringLiteral("矿泉水"));
        if (stock != QLatin1String("none"))
            QVERIFY(f.seedRow(item, onHandOf(stock)));
        QVERIFY(f.addStock(item, QStringLiteral("总仓"), 100));
        {
            // NotSet is an answer and not a failure, so the Operation must remain usable and its
            // commit must succeed in all the cases.
            Operation op(f.t(), QStringLiteral("错误"), &f.reporter);
            const Counted result = setCounted(op, item, kWarehouse, Quantity::fromHundredths(counted), kFailText);
            QCOMPARE(result.outcome, outcome);
            QCOMPARE(result.held.hundredths(), held);
            QVERIFY(!op.failed());
            QVERIFY(op.commit());
        }
        QCOMPARE(f.stockRow(item), after);
        QCOMPARE(f.onHand(item, QStringLiteral("总仓")), QStringLiteral("100.00"));
    }

    // Only rows holding exactly nothing go, in every warehouse; a refused delete keeps them all.
    void dropsOnlyEmptyRows()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        const qint64 item = f.addItem(QStringLiteral("矿泉水"));
        const qint64 other = f.addItem(QStringLiteral("可乐"));
        // Brings this row to zero by issues and the next one by a direct 0, so that a row emptied
        // through ordinary use is also recognised as empty.
        QVERIFY(f.addStock(item, kWarehouse, "0.3"));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(f.issueAndCommit(item, units("0.1")), Issue::Issued);
        QVERIFY(f.addStock(item, QStringLiteral("总仓"), 0));
        QVERIFY(f.addStock(other, kWarehouse, "0.01"));
        // A negative or null quantity is not an empty row: both tell of something still to be
        // cleared up and must survive, as must the smallest amount, 0.01.
        QVERIFY(f.addStock(other, QStringLiteral("总仓"), -1));
        QVERIFY(f.addStock(other, QStringLiteral("吧台"), QVariant()));
        const QString kept = QStringLiteral("0.01 -1.00 null");
        const auto remaining = [&] {
            return QStringList{f.onHand(other), f.onHand(other, QStringLiteral("总仓")), f.onHand(other, QStringLiteral("吧台"))}
                .join(QLatin1Char(' '));
        };
        QVERIFY(fixtures::refuseStatements(f.t(), QStringLiteral("u_kcb"), QStringLiteral("DELETE")));
        {
            // The block ends the failed Operation before the refusal is lifted over the same
            // connection.
            Operation op(f.t(), QStringLiteral("错误"), &f.reporter);
            QVERIFY(!dropEmpty(op, kFailText));
            QVERIFY2(op.failureText().startsWith(kFailText + QLatin1Char('\n')), qPrintable(op.failureText()));
        }
        QVERIFY(fixtures::allowStatements(f.t(), QStringLiteral("u_kcb")));
        // Five rows were added, two for the one item and three for the other; all must still be
        // there after the refused delete.
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT COUNT(*) FROM u_kcb")).toInt(), 5);
        Operation op(f.t(), QStringLiteral("错误"), &f.reporter);
        QVERIFY(dropEmpty(op, kFailText));
        // Read straight after the delete, while the count still belongs to that statement: the
        // item's two zero rows, one in each warehouse.
        QCOMPARE(op.transaction().sqlnrows, 2);
        QVERIFY(op.commit());
        QCOMPARE(f.onHand(item), QStringLiteral("none"));
        QCOMPARE(f.onHand(item, QStringLiteral("总仓")), QStringLiteral("none"));
        QCOMPARE(remaining(), kept);
    }
};

// Needs no GUI, so a QCoreApplication is enough. The generated .moc is included below because the
// test class with Q_OBJECT is defined here and not in a header.
QTEST_GUILESS_MAIN(StockMovesTest)
#include "tst_stock_moves.moc"
