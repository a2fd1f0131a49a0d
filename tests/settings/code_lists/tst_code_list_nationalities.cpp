#include "code_list_fixture.h"
#include "settings/code_lists/home_country_data.h"
#include "settings/code_lists/names.h"

#include <QLabel>
#include <QTest>

using code_list_test::Fixture;

// The nationality window: the list of jd_gbb and the home country (jd_bgb, shipped as 中国).
namespace {

const QString kHome = QStringLiteral("SELECT gb FROM jd_bgb");

QStringList itemsOf(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

} // namespace

class TestNationalities : public QObject {
    Q_OBJECT

private slots:
    void homeCountryIsChosenAmongTheNationalities();
    void homeCountryInsertedThenUpdated();
    void homeCountryFailureChangesNothing_data();
    void homeCountryFailureChangesNothing();
};

void TestNationalities::homeCountryIsChosenAmongTheNationalities()
{
    Fixture f;
    REQUIRE_DATABASE(f.database);
    QVERIFY(f.given({QStringLiteral("INSERT INTO jd_gbb (gb, jc) VALUES ('日本', 'rb'), ('美国', 'mg')")}));
    QVERIFY(f.open(names::w_gbsz));
    auto *ddlb_1 = driver::child<QComboBox>(*f.window, QStringLiteral("ddlb_1"));
    QCOMPARE(driver::child<QLabel>(*f.window, QStringLiteral("st_1"))->text(), QStringLiteral("本国国别:"));
    QCOMPARE(driver::child<QPushButton>(*f.window, QStringLiteral("cb_5"))->text(), QStringLiteral("确定"));
    QVERIFY(!ddlb_1->isEditable());
    // In the database's order.
    QCOMPARE(itemsOf(ddlb_1), f.rows(QStringLiteral("SELECT gb FROM jd_gbb")));
    QCOMPARE(itemsOf(ddlb_1).size(), 3);
    QCOMPARE(ddlb_1->currentText(), QStringLiteral("中国"));

    // The list's save and 退出 leave the home country alone.
    QVERIFY(driver::choose(ddlb_1, QStringLiteral("日本")));
    QVERIFY(f.type(f.list()->getRow(), QStringLiteral("jc"), QStringLiteral("x")));
    f.click("cb_3");
    QCOMPARE(f.recorder.count(), 0);
    QCOMPARE(f.rows(kHome), QStringList{"中国"});

    // 确定 updates the row the database ships.
    f.click("cb_5");
    QCOMPARE(f.recorder.count(), 0);
    QCOMPARE(f.rows(kHome), QStringList{"日本"});
    QVERIFY(!f.database.sqlca().inTransaction());

    // A nationality added and saved is offered from the next opening on.
    f.click("cb_1");
    QVERIFY(f.type(f.list()->getRow(), QStringLiteral("gb"), QStringLiteral("法国")));
    f.click("cb_3");
    QVERIFY(!itemsOf(ddlb_1).contains(QStringLiteral("法国")));
    f.reopen(names::w_gbsz);
    ddlb_1 = driver::child<QComboBox>(*f.window, QStringLiteral("ddlb_1"));
    QVERIFY(itemsOf(ddlb_1).contains(QStringLiteral("法国")));
    QCOMPARE(ddlb_1->currentText(), QStringLiteral("日本"));
}

void TestNationalities::homeCountryInsertedThenUpdated()
{
    Fixture f;
    REQUIRE_DATABASE(f.database);
    QVERIFY(f.given({QStringLiteral("INSERT INTO jd_gbb (gb, jc) VALUES ('日本', 'rb')"), QStringLiteral("DELETE FROM jd_bgb")}));
    QVERIFY(f.open(names::w_gbsz));
    auto *ddlb_1 = driver::child<QComboBox>(*f.window, QStringLiteral("ddlb_1"));
    QCOMPARE(ddlb_1->currentIndex(), -1);

    QVERIFY(driver::choose(ddlb_1, QStringLiteral("日本")));
    f.click("cb_5");
    QCOMPARE(f.rows(kHome), QStringList{"日本"});
    QVERIFY(driver::choose(ddlb_1, QStringLiteral("中国")));
    f.click("cb_5");
    QCOMPARE(f.rows(kHome), QStringList{"中国"});
    QCOMPARE(f.recorder.count(), 0);
}

void TestNationalities::homeCountryFailureChangesNothing_data()
{
    QTest::addColumn<QStringList>("given");
    QTest::addColumn<QStringList>("kept");

    const QString refusing = QStringLiteral("CREATE TABLE jd_bgb (gb VARCHAR(36) CHECK (gb <> '日本'))");
    QTest::newRow("the count fails") << QStringList{"DROP TABLE jd_bgb"} << QStringList();
    QTest::newRow("the insert fails") << QStringList{"DROP TABLE jd_bgb", refusing} << QStringList();
    QTest::newRow("the update fails") << QStringList{"DROP TABLE jd_bgb", refusing, "INSERT INTO jd_bgb (gb) VALUES ('中国')"}
                                      << QStringList{"中国"};
}

void TestNationalities::homeCountryFailureChangesNothing()
{
    QFETCH(QStringList, given);
    QFETCH(QStringList, kept);
    Fixture f;
    REQUIRE_DATABASE(f.database);
    QVERIFY(f.given({QStringLiteral("INSERT INTO jd_gbb (gb, jc) VALUES ('日本', 'rb')")}));
    QVERIFY(f.open(names::w_gbsz));
    QVERIFY(f.given(given));
    QVERIFY(driver::choose(driver::child<QComboBox>(*f.window, QStringLiteral("ddlb_1")), QStringLiteral("日本")));

    f.click("cb_5");
    QCOMPARE(f.recorder.count(), 1);
    QCOMPARE(f.recorder.last().title, QStringLiteral("错误"));
    const QString text = f.recorder.last().text;
    QVERIFY2(text.startsWith(home_country::kSaveFailed + QLatin1Char('\n')), qPrintable(text));
    QVERIFY(text.size() > home_country::kSaveFailed.size() + 1);  // the database's text
    QVERIFY(!f.database.sqlca().inTransaction());
    QCOMPARE(f.rows(kHome), kept);
    QVERIFY(f.window);  // the window stays open
}

QTEST_MAIN(TestNationalities)
#include "tst_code_list_nationalities.moc"
