#include "code_list_fixture.h"
#include "hotel_builder.h"
#include "settings/code_lists/names.h"

#include <QTest>

using code_list_test::Fixture;
using code_list_test::kSaveFailed;

// The front-desk terminal list. The database ships the terminal 总台一号机 (not registered).
namespace {

const QString kFirst = QStringLiteral("总台一号机");
const QString kSecond = QStringLiteral("总台二号机");
const QString kTerminals = QStringLiteral("SELECT zdh, zc, zby, state FROM u_zdszb ORDER BY u_id");
const QString kRegisteredRefusal = QStringLiteral("终端【总台一号机】已有机器注册，请先改为未注册！");

int rowOf(const Fixture &f, const QString &name)
{
    for (int row = 1; row <= f.list()->rowCount(); ++row) {
        if (f.cell(row, QStringLiteral("zdh")) == name)
            return row;
    }
    return 0;
}

// Another PC registers the terminal (as the terminal registration does).
bool registerElsewhere(const Fixture &f, const QString &terminal)
{
    Transaction other(QStringLiteral("other_pc"));
    return other.connect(f.database.connectionSpec())
           && other.execute(QStringLiteral("UPDATE u_zdszb SET zc = '是' WHERE zdh = ?"), {terminal}) && other.commit();
}

} // namespace

class TestTerminalList : public QObject {
    Q_OBJECT

private slots:
    void newRowIsNotRegisteredAndClosed();
    void duplicateNamesAreRefused_data();
    void duplicateNamesAreRefused();
    void nameTakenMeanwhileRollsTheSaveBack();
    void registeredTerminalKeepsItsNameAndRow_data();
    void registeredTerminalKeepsItsNameAndRow();
};

void TestTerminalList::newRowIsNotRegisteredAndClosed()
{
    Fixture f;
    REQUIRE_DATABASE(f.database);
    QVERIFY(f.open(names::w_ztsz));

    f.click("cb_1");
    QCOMPARE(f.list()->getRow(), 2);
    QCOMPARE(f.cell(2, QStringLiteral("zc")), QStringLiteral("否"));
    QCOMPARE(f.cell(2, QStringLiteral("state")), QStringLiteral("关闭"));
    QVERIFY(f.list()->store().item(2, QStringLiteral("zdh")).isNull());
    // Saved at once: the defaults make it a row, without a name or an operator.
    f.click("cb_3");
    QCOMPARE(f.recorder.count(), 0);
    QCOMPARE(f.rows(kTerminals), (QStringList{kFirst + "|否|NULL|NULL", "NULL|否|NULL|关闭"}));

    // Named afterwards in the same opening: the same row takes the name.
    QVERIFY(f.type(2, QStringLiteral("zdh"), kSecond));
    f.click("cb_3");
    QCOMPARE(f.recorder.count(), 0);
    QCOMPARE(f.rows(kTerminals), (QStringList{kFirst + "|否|NULL|NULL", kSecond + "|否|NULL|关闭"}));
}

void TestTerminalList::duplicateNamesAreRefused_data()
{
    QTest::addColumn<QStringList>("added");   // names typed into new rows
    QTest::addColumn<QString>("renamed");     // the new name of 总台二号机; empty: not renamed
    QTest::addColumn<QString>("refusal");

    QTest::newRow("a new row named as a stored one") << QStringList{" 总台一号机 "} << QString()
                                                     << QStringLiteral("终端名称【总台一号机】重复！");
    QTest::newRow("two new rows of one name") << QStringList{"总台三号机", "总台三号机 "} << QString()
                                              << QStringLiteral("终端名称【总台三号机】重复！");
    QTest::newRow("a stored row renamed to another's name") << QStringList{} << "总台一号机"
                                                            << QStringLiteral("终端名称【总台一号机】重复！");
    QTest::newRow("names that differ") << QStringList{"总台三号机", "总台四号机"} << "总台五号机" << QString();
}

void TestTerminalList::duplicateNamesAreRefused()
{
    QFETCH(QStringList, added);
    QFETCH(QString, renamed);
    QFETCH(QString, refusal);
    Fixture f;
    REQUIRE_DATABASE(f.database);
    fixtures::Hotel(f.database.sqlca()).terminal(kSecond, {.registered = false});
    QVERIFY(f.open(names::w_ztsz));
    const QStringList before = f.rows(kTerminals);

    for (const QString &name : added) {
        f.click("cb_1");
        QVERIFY(f.type(f.list()->getRow(), QStringLiteral("zdh"), name));
    }
    if (!renamed.isEmpty())
        QVERIFY(f.type(rowOf(f, kSecond), QStringLiteral("zdh"), renamed));
    f.click("cb_3");

    if (refusal.isEmpty()) {
        QCOMPARE(f.recorder.count(), 0);
        QCOMPARE(f.rows(QStringLiteral("SELECT COUNT(*) FROM u_zdszb")), QStringList{QString::number(2 + added.size())});
        return;
    }
    QCOMPARE(f.recorder.count(), 1);
    QCOMPARE(f.recorder.last().title, QStringLiteral("提示"));
    QCOMPARE(f.recorder.last().text, refusal);
    QCOMPARE(f.rows(kTerminals), before);
    QCOMPARE(f.list()->rowCount(), 2 + added.size());  // what was typed stays
}

void TestTerminalList::nameTakenMeanwhileRollsTheSaveBack()
{
    Fixture f;
    REQUIRE_DATABASE(f.database);
    QVERIFY(f.open(names::w_ztsz));
    QVERIFY(f.type(1, QStringLiteral("zdh"), QStringLiteral("总台甲")));  // an update before the refused insert
    f.click("cb_1");
    QVERIFY(f.type(2, QStringLiteral("zdh"), kSecond));
    Transaction other(QStringLiteral("other_pc"));
    QVERIFY(other.connect(f.database.connectionSpec()));
    QVERIFY(other.execute(QStringLiteral("INSERT INTO u_zdszb (zdh, zc) VALUES (?, '否')"), {kSecond}) && other.commit());

    f.click("cb_3");
    QCOMPARE(f.recorder.count(), 1);
    QCOMPARE(f.recorder.last().title, QStringLiteral("错误："));
    QVERIFY2(f.recorder.last().text.startsWith(kSaveFailed + QLatin1Char('\n')), qPrintable(f.recorder.last().text));
    QCOMPARE(f.rows(QStringLiteral("SELECT zdh FROM u_zdszb ORDER BY u_id")), (QStringList{kFirst, kSecond}));
    QCOMPARE(f.cell(1, QStringLiteral("zdh")), QStringLiteral("总台甲"));
}

void TestTerminalList::registeredTerminalKeepsItsNameAndRow_data()
{
    QTest::addColumn<bool>("registered");    // as stored when the list is read
    QTest::addColumn<bool>("meanwhile");     // another PC registers it after that
    QTest::addColumn<QString>("change");     // "rename", "delete", "unregister and rename", "unregister, save, rename"
    QTest::addColumn<QString>("refusedBy");  // "delete", "check" (提示), "database" (错误：); empty: saved

    QTest::newRow("registered, renamed") << true << false << "rename" << "check";
    QTest::newRow("registered, deleted") << true << false << "delete" << "delete";
    QTest::newRow("registered, set back and renamed in one save") << true << false << "unregister and rename" << "check";
    QTest::newRow("registered, set back and saved, then renamed") << true << false << "unregister, save, rename" << QString();
    QTest::newRow("not registered, renamed") << false << false << "rename" << QString();
    QTest::newRow("not registered, deleted") << false << false << "delete" << QString();
    QTest::newRow("registered meanwhile, renamed") << false << true << "rename" << "database";
    QTest::newRow("registered meanwhile, deleted") << false << true << "delete" << "database";
}

void TestTerminalList::registeredTerminalKeepsItsNameAndRow()
{
    QFETCH(bool, registered);
    QFETCH(bool, meanwhile);
    QFETCH(QString, change);
    QFETCH(QString, refusedBy);
    Fixture f;
    REQUIRE_DATABASE(f.database);
    fixtures::Hotel(f.database.sqlca()).terminal(kFirst, {.registered = registered}).shift(kFirst);
    QVERIFY(f.open(names::w_ztsz));
    if (meanwhile)
        QVERIFY(registerElsewhere(f, kFirst));
    const QStringList before = f.rows(kTerminals);

    if (change.startsWith(QLatin1String("unregister")))
        QVERIFY(f.choose(1, QStringLiteral("zc"), QStringLiteral("否")));
    if (change == QLatin1String("unregister, save, rename")) {
        f.click("cb_3");
        QCOMPARE(f.recorder.count(), 0);
    }
    if (change == QLatin1String("delete")) {
        f.list()->setRow(1);
        f.recorder.answer(1);
        f.click("cb_2");
    } else {
        QVERIFY(f.type(1, QStringLiteral("zdh"), kSecond));
    }
    f.click("cb_3");

    const bool deleting = change == QLatin1String("delete");
    if (refusedBy.isEmpty()) {
        QCOMPARE(f.recorder.texts(), deleting ? QStringList{code_list_test::kDeleteQuestion} : QStringList());
        QCOMPARE(f.rows(QStringLiteral("SELECT zdh FROM u_zdszb")), deleting ? QStringList() : QStringList{kSecond});
        return;
    }
    QCOMPARE(f.recorder.last().text, kRegisteredRefusal);
    QCOMPARE(f.recorder.last().title, refusedBy == QLatin1String("database") ? QStringLiteral("错误：") : QStringLiteral("提示"));
    QVERIFY(!f.database.sqlca().inTransaction());
    QCOMPARE(f.rows(kTerminals), before);
    QCOMPARE(f.rows(QStringLiteral("SELECT zdh FROM u_zbyb")), QStringList{kFirst});
    // A deletion refused at once keeps the row; a refused save keeps what is pending.
    QCOMPARE(f.list()->rowCount(), deleting && refusedBy == QLatin1String("database") ? 0 : 1);
    QCOMPARE(f.list()->store().deletedCount(), deleting && refusedBy == QLatin1String("database") ? 1 : 0);
}

QTEST_MAIN(TestTerminalList)
#include "tst_code_list_terminals.moc"
