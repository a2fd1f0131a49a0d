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
