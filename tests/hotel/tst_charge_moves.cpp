/*
 * Runs charge_moves::move against a real test database and compares what the ledger and the three
 * detail tables hold afterwards with expected text rows. A fixture seeds the rows, performs the
 * move in an operation of its own and reads the tables back as joined strings, all through the
 * same Transaction. Because reading back ends with a rollback, seeded rows have to be committed
 * before anything is read. One test covers where rows end up, one checks that added sums are exact
 * inside the database, and one makes single statements fail and expects the tables unchanged.
 */
#include "hotel/charge_moves.h"
#include "platform/globals.h"
#include "platform/operation.h"
#include "refused_updates.h"
#include "test_database.h"
#include "test_environment.h"

#include <QTest>

// Moving a guest's charges to another room or guest: the open row added into the target's or
// re-pointed, settled rows and detail lines re-pointed, everything else left alone.
namespace {

// The expected lists rely on this number sorting before kOther, since the ledger rows are read
// back ordered by guest.
const QString kGuest = QStringLiteral("26-05-08001");
const QString kOther = QStringLiteral("26-05-08002");

struct Fixture {
    TestDatabase database;
    CollectingReporter reporter;

    // Reset on both ends, so global state from an earlier test does not leak in and none of this
    // one's leaks out.
    Fixture() { resetGlobals(); }
    ~Fixture() { resetGlobals(); }
    Transaction &t() { return database.sqlca(); }

    // An 附加费用表 row with telephone, dining and sundry sums and the paid parts 1, 2, 3.
    bool charge(const QString &guest, const QString &room, int tel, int dining, int sundry, int settled)
    {
        // The paid parts are the same in each row, so a merge of two rows shows up as 2, 4, 6 and
        // a re-pointed row still shows 1, 2, 3.
        return t().execute(QStringLiteral("INSERT INTO 附加费用表 (房间名称, 客人编号, 电话费, 餐饮费, 杂费, 结账, yjdhf, yjcyf, yjzf) "
                                          "VALUES (?, ?, ?, ?, ?, ?, 1, 2, 3)"),
                           {room, guest, tel, dining, sundry, settled});
    }
    // One line in each detail table.
    bool lines(const QString &guest, const QString &room)
    {
        // The sundry line is named 赵一 whatever guest is passed, so a line renamed by a move can be
        // told from one the target guest already had.
        return t().execute(QStringLiteral("INSERT INTO u_dhfqd (krbh, fjh, je) VALUES (?, ?, 5)"), {guest, room})
            && t().execute(QStringLiteral("INSERT INTO u_cyfqd (krbh, fjh, je) VALUES (?, ?, 6)"), {guest, room})
            && t().execute(QStringLiteral("INSERT INTO 杂费详单表 (krbh, krxm, fjh, xmmc, je) VALUES (?, '赵一', ?, '洗衣', 7)"),
                           {guest, room});
    }
    // 赵一 in 101 with an open row, a settled row and detail lines; 钱二 in 101 and 赵一 in 103
    // with rows that must stay where they are.
    bool ready()
    {
        return charge(kGuest, "101", 10, 20, 30, 0) && charge(kGuest, "101", 40, 0, 0, 1) && lines(kGuest, "101")
            && charge(kOther, "101", 1, 1, 1, 0) && lines(kOther, "101") && charge(kGuest, "103", 9, 9, 9, 0) && t().commit();
    }

    bool move(const charge_moves::Move &m)
    {
        // The commit is reached only when the move succeeded; messages go to the fixture's
        // reporter, where the tests read them.
        Operation op(t(), QStringLiteral("错误"), &reporter);
        return charge_moves::move(op, m) && op.commit();
    }

    // The first `textColumns` columns as text, the others as numbers.
    QStringList rows(const QString &sql, int textColumns)
    {
        QStringList found;
        for (const Row &row : t().select(sql)) {
            QStringList values;
            for (int i = 0; i < row.columnCount(); ++i) {
                const QVariant v = row.value(i);
                // QString::number keeps six significant digits, so 10 and 10.00 both read "10"
                // whatever type the server returns. It would also print 0.30000000000000004 as
                // 0.3, which is why exact cents are checked in SQL instead.
                values << (i < textColumns ? v.toString() : QString::number(v.toDouble()));
            }
            found << values.join(QLatin1Char('|'));
        }
        // Ends the transaction the select opened. Uncommitted changes on this connection are
        // dropped too.
        t().rollback();
        return found;
    }
    QStringList charges()
    {
        // Ordering by 结账 before 电话费 puts a guest's open row ahead of the settled one in the same
        // room.
        return rows(QStringLiteral("SELECT 客人编号, 房间名称, 电话费, 餐饮费, 杂费, yjdhf, yjcyf, yjzf, 结账 FROM 附加费用表 "
                                   "ORDER BY 客人编号, 房间名称, 结账, 电话费"),
                    2);
    }
    // Sorted here: the servers order Chinese names differently.
    QStringList details()
    {
        // UNION ALL keeps equal lines, where UNION would merge them: after a move to 钱二 the line
        // "din|26-05-08002|101|" must appear twice.
        QStringList found = rows(QStringLiteral("SELECT 'tel', krbh, fjh, '' FROM u_dhfqd UNION ALL SELECT 'din', krbh, fjh, '' "
                                                "FROM u_cyfqd UNION ALL SELECT 'sun', krbh, fjh, krxm FROM 杂费详单表"),
                                 4);
        found.sort();
        return found;
    }
};

} // namespace

// Lets QTest carry a Move in a data column. The macro has to stand outside any namespace and
// before the first use of the type there.
Q_DECLARE_METATYPE(charge_moves::Move)

class ChargeMovesTest : public QObject {
    Q_OBJECT
private slots:
    void movesTheGuestsCharges_data()
    {
        QTest::addColumn<charge_moves::Move>("move");
        QTest::addColumn<bool>("targetOpen");  // the target has an open row of 100/100/100 already
        QTest::addColumn<QStringList>("charges");
        QTest::addColumn<QStringList>("details");

        QTest::newRow("to a room without an open row")
            << charge_moves::Move{{kGuest, "101"}, {kGuest, "102"}, {}} << false
            << QStringList{"26-05-08001|102|10|20|30|1|2|3|0", "26-05-08001|102|40|0|0|1|2|3|1",
                           "26-05-08001|103|9|9|9|1|2|3|0", "26-05-08002|101|1|1|1|1|2|3|0"}
            << QStringList{"din|26-05-08001|102|", "din|26-05-08002|101|", "sun|26-05-08001|102|赵一",
                           "sun|26-05-08002|101|赵一", "tel|26-05-08001|102|", "tel|26-05-08002|101|"};
        // The open rows merge, 100+10, 100+20 and 100+30 with paid parts 1+1, 2+2 and 3+3, while
        // the settled row of 40 arrives in 102 as a row of its own.
        QTest::newRow("into the open row of the room")
            << charge_moves::Move{{kGuest, "101"}, {kGuest, "102"}, {}} << true
            << QStringList{"26-05-08001|102|110|120|130|2|4|6|0", "26-05-08001|102|40|0|0|1|2|3|1",
                           "26-05-08001|103|9|9|9|1|2|3|0", "26-05-08002|101|1|1|1|1|2|3|0"}
            << QStringList{"din|26-05-08001|102|", "din|26-05-08002|101|", "sun|26-05-08001|102|赵一",
                           "sun|26-05-08002|101|赵一", "tel|26-05-08001|102|", "tel|26-05-08002|101|"};
        // 钱二's open row of 1/1/1 becomes 11/21/31. Only the moved sundry line takes the new name;
        // the one already there keeps 赵一.
        QTest::newRow("into another guest's open row, named as that guest")
            << charge_moves::Move{{kGuest, "101"}, {kOther, "101"}, QStringLiteral("钱二")} << false
            << QStringList{"26-05-08001|103|9|9|9|1|2|3|0", "26-05-08002|101|11|21|31|2|4|6|0",
                           "26-05-08002|101|40|0|0|1|2|3|1"}
            << QStringList{"din|26-05-08002|101|", "din|26-05-08002|101|", "sun|26-05-08002|101|赵一",
                           "sun|26-05-08002|101|钱二", "tel|26-05-08002|101|", "tel|26-05-08002|101|"};
        // Room 109 has no rows, and the move must still report success and change nothing.
        QTest::newRow("nothing to move")
            << charge_moves::Move{{kGuest, "109"}, {kGuest, "102"}, {}} << false
            << QStringList{"26-05-08001|101|10|20|30|1|2|3|0", "26-05-08001|101|40|0|0|1|2|3|1",
                           "26-05-08001|103|9|9|9|1|2|3|0", "26-05-08002|101|1|1|1|1|2|3|0"}
            << QStringList{"din|26-05-08001|101|", "din|26-05-08002|101|", "sun|26-05-08001|101|赵一",
                           "sun|26-05-08002|101|赵一", "tel|26-05-08001|101|", "tel|26-05-08002|101|"};
    }
    void movesTheGuestsCharges()
    {
        QFETCH(charge_moves::Move, move);
        QFETCH(bool, targetOpen);
        QFETCH(QStringList, charges);
        QFETCH(QStringList, details);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        if (targetOpen)
            QVERIFY(f.charge(kGuest, "102", 100, 100, 100, 0) && f.t().commit());

        QVERIFY2(f.move(move), qPrintable(f.reporter.texts().join('\n')));
        QCOMPARE(f.charges(), charges);
        QCOMPARE(f.details(), details);
    }

    // Sums added into the target's open row are kept to the cent exactly as stored, also where
    // the server holds them as floating point (0.1 + 0.2 is 0.3 there, not 0.30000000000000004).
    void addedSumsAreExactCents()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // %1 takes six sums as SQL literals, so the server parses the decimals itself and no
        // double is bound on the way.
        const QString insert = QStringLiteral("INSERT INTO 附加费用表 (房间名称, 客人编号, 电话费, 餐饮费, 杂费, yjdhf, yjcyf, yjzf, 结账) "
                                              "VALUES (?, ?, %1, 0)");
        QVERIFY(f.t().execute(insert.arg("0.1, 1.1, 0.7, 0.1, 0.7, 1.15"), {"101", kGuest})
                && f.t().execute(insert.arg("0.2, 2.2, 0.1, 0.2, 0.2, 2.3"), {"102", kGuest})
                && f.t().commit());

        QVERIFY2(f.move({{kGuest, "101"}, {kGuest, "102"}, {}}), qPrintable(f.reporter.texts().join('\n')));
        // Several of these pairs miss in binary floating point: 1.1 + 2.2 gives 3.3000000000000003
        // and 0.7 + 0.1 gives 0.7999999999999999.
        const QStringList expected{"0.3", "3.3", "0.8", "0.3", "0.9", "3.45"};
        const QStringList columns = QStringLiteral("电话费 餐饮费 杂费 yjdhf yjcyf yjzf").split(' ');
        QStringList inexact;
        for (int i = 0; i < columns.size(); ++i) {
            // The comparison runs in the database, so a sum that is off by a rounding error finds
            // no row and its column is listed.
            const QVariant n = f.database.scalar(QStringLiteral("SELECT COUNT(*) FROM 附加费用表 WHERE 客人编号 = ? AND 房间名称 = '102' "
                                                                "AND 结账 = 0 AND %1 = %2")
                                                     .arg(columns[i], expected[i]),
                                                 {kGuest});
            if (n.toInt() != 1)
                inexact << columns[i];
        }
        QCOMPARE(inexact, QStringList());
        // The source row must be gone once its sums are in the target's.
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT COUNT(*) FROM 附加费用表")).toInt(), 1);
    }

    // A refused statement fails the move with its text and keeps nothing of it.
    void aFailureKeepsNothing_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("event");
        QTest::newRow("open row added") << "附加费用表" << "UPDATE";
        QTest::newRow("open row removed") << "附加费用表" << "DELETE";
        QTest::newRow("telephone lines") << "u_dhfqd" << "UPDATE";
        QTest::newRow("dining lines") << "u_cyfqd" << "UPDATE";
        QTest::newRow("sundry lines") << "杂费详单表" << "UPDATE";
    }
    void aFailureKeepsNothing()
    {
        QFETCH(QString, table);
        QFETCH(QString, event);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        // The target needs an open row here, otherwise the source row would be re-pointed and the
        // refused DELETE would never be run.
        QVERIFY(f.charge(kGuest, "102", 100, 100, 100, 0) && f.t().commit());
        // Taken before statements are refused, as the state the failed move has to leave behind.
        const QStringList charges = f.charges();
        const QStringList details = f.details();
        QVERIFY(fixtures::refuseStatements(f.t(), table, event));

        QVERIFY(!f.move({{kGuest, "101"}, {kGuest, "102"}, {}}));
        QVERIFY(f.reporter.texts().join('\n').startsWith(charge_moves::kFailText));
        QCOMPARE(f.charges(), charges);
        QCOMPARE(f.details(), details);
    }
};

QTEST_GUILESS_MAIN(ChargeMovesTest)
#include "tst_charge_moves.moc"
