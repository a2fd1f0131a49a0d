#include "frontdesk/settlement/joint_split.h"
#include "frontdesk/settlement/settlement_data.h"
#include "test_database.h"
#include "test_environment.h"

#include <QTest>

// The joint split's parts as typed against the bill total, and its credit units: listed by
// short name, and found by the beginning of it.
class JointSplitTest : public QObject {
    Q_OBJECT
private slots:
    // Each box to the cent, empty or text that is no amount 0; the parts must add up to the
    // total in cents; a negative part and a sign-bill part without its unit are refused.
    void partsAsTyped_data()
    {
        QTest::addColumn<QStringList>("typed");  // cash, sign bill, bank card, unit
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("parts");      // cash|sign bill|bank card when taken
        QTest::newRow("all cash") << QStringList{"100.3", "0", "0", ""} << "" << "100.30|0.00|0.00";
        QTest::newRow("50.1 + 50.2") << QStringList{"50.1", "0", "50.2", ""} << "" << "50.10|0.00|50.20";
        QTest::newRow("empty boxes") << QStringList{"100.3", "", "", ""} << "" << "100.30|0.00|0.00";
        QTest::newRow("no amount counts 0") << QStringList{"100.3", "abc", "x", ""} << "" << "100.30|0.00|0.00";
        QTest::newRow("no amount, not adding up") << QStringList{"x", "0", "0", ""} << QString(settlement::kJointMismatch) << "";
        QTest::newRow("three decimals to the cent")
            << QStringList{"50.104", "0", "50.196", ""} << "" << "50.10|0.00|50.20";
        QTest::newRow("a negative part") << QStringList{"150.3", "0", "-50", ""} << QString(settlement::kJointNegative) << "";
        QTest::newRow("sign bill without a unit") << QStringList{"0.3", "100", "0", ""} << QString(settlement::kNoSignBillUnit)
                                                  << "";
        QTest::newRow("sign bill with a unit") << QStringList{"0.3", "100", "0", "财务部"} << "" << "0.30|100.00|0.00";
    }
    void partsAsTyped()
    {
        QFETCH(QStringList, typed);
        QFETCH(QString, refusal);
        QFETCH(QString, parts);
        const joint_split::Split split =
            joint_split::splitOf({typed[0], typed[1], typed[2], typed[3], QString()}, Money::parseOrZero(QStringLiteral("100.3")));
        QCOMPARE(split.refusal, refusal);
        QCOMPARE(split.parts.has_value(), refusal.isEmpty());
        if (split.parts)
            QCOMPARE((QStringList{split.parts->cash.toPlain(), split.parts->signBill.toPlain(), split.parts->bankCard.toPlain()}
                          .join(QLatin1Char('|'))),
                     parts);
    }

    void unitsByShortName_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("units");  // the units that may be found; empty: none
        QTest::newRow("short name") << "CWB" << QStringList{"财务部"};
        QTest::newRow("its beginning, lower case, blanks") << " cw " << QStringList{"财务部"};
        QTest::newRow("one of two") << "X" << QStringList{"销售一部", "销售二部"};
        QTest::newRow("no such unit") << "ZZ" << QStringList{};
        QTest::newRow("_ is a wildcard") << "Q_" << QStringList{"前台"};
    }
    void unitsByShortName()
    {
        QFETCH(QString, key);
        QFETCH(QStringList, units);
        TestDatabase database;
        REQUIRE_DATABASE(database);
        Transaction &t = database.sqlca();
        QVERIFY(t.execute(QStringLiteral("INSERT INTO 签单部门表 (部门名称, 简称) VALUES ('财务部', 'CWB'), "
                                         "('销售二部', 'XSEB'), ('销售一部', 'XSB'), ('前台', 'QT')")));
        QVERIFY(t.commit());
        QCOMPARE(joint_split::readSignUnits(t), (QStringList{"财务部", "前台", "销售一部", "销售二部"}));
        const std::optional<QString> found = joint_split::unitByShortName(t, key);
        if (units.isEmpty())
            QVERIFY2(!found, qPrintable(found.value_or(QString())));
        else
            QVERIFY2(found && units.contains(*found), qPrintable(found.value_or(QStringLiteral("(none)"))));
    }
};

QTEST_MAIN(JointSplitTest)
#include "tst_joint_split.moc"
