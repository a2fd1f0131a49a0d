#include "frontdesk/settlement/joint_split.h"
#include "test_database.h"
#include "test_environment.h"

#include <QTest>

// The credit units of the joint split: listed by short name, and found by the beginning of it.
class JointSplitTest : public QObject {
    Q_OBJECT
private slots:
    void unitsByShortName_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("unit");  // empty: none
        QTest::newRow("short name") << "CWB" << "财务部";
        QTest::newRow("its beginning, lower case, blanks") << " cw " << "财务部";
        QTest::newRow("first of two by short name") << "X" << "销售一部";
        QTest::newRow("no such unit") << "ZZ" << "";
        QTest::newRow("a wildcard is no wildcard") << "_" << "";
    }
    void unitsByShortName()
    {
        QFETCH(QString, key);
        QFETCH(QString, unit);
        TestDatabase database;
        REQUIRE_DATABASE(database);
        Transaction &t = database.sqlca();
        QVERIFY(t.execute(QStringLiteral("INSERT INTO 签单部门表 (部门名称, 简称) VALUES ('财务部', 'CWB'), "
                                         "('销售二部', 'XSEB'), ('销售一部', 'XSB'), ('前台', 'QT')")));
        QVERIFY(t.commit());
        QCOMPARE(joint_split::readSignUnits(t), (QStringList{"财务部", "前台", "销售一部", "销售二部"}));
        QCOMPARE(joint_split::unitByShortName(t, key).value_or(QString()), unit);
    }
};

QTEST_MAIN(JointSplitTest)
#include "tst_joint_split.moc"
