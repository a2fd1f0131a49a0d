/*
 * Drives the code list windows through their buttons and checks what reaches the screen, the
 * message recorder and the tables. Each test builds a Fixture of its own, puts rows in with
 * given() before open(), types into cells and clicks cb_1 to cb_4 (add, delete, save, close). An
 * answer to a question is queued on the recorder before the click that asks it, because the click
 * runs through the question. The last test points the store list at a second database and checks
 * that the Fixture's own stays empty. A function ending in _data supplies the rows for the test of
 * the same name, which runs once per row.
 */
#include "code_list_fixture.h"
#include "schema/migrations.h"
#include "settings/code_lists/code_list_members.h"
#include "settings/code_lists/names.h"
#include "uikit/row_focus_header.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using code_list_test::Fixture;
using code_list_test::kDeleteQuestion;
using code_list_test::kSaveFailed;

namespace {

// Ordered by code so that the comparisons don't depend on the order in which a save writes its
// changes.
const QString kRegions = QStringLiteral("SELECT 代码数字, 代码全名, 代码名称, 代码序号 FROM 行政代码表 ORDER BY 代码数字");

// Rows count from 1 here, which leaves 0 free to mean that no row holds the value. With duplicates
// the first match is returned.
int rowOf(const Fixture &f, const QString &column, const QString &value)
{
    for (int row = 1; row <= f.list()->rowCount(); ++row) {
        if (f.cell(row, column) == value)
            return row;
    }
    return 0;
}

QStringList shownHeadings(const QTableView *view)
{
    QStringList headings;
    for (int c = 0; c < view->model()->columnCount(); ++c) {
        if (!view->isColumnHidden(c))
            headings << view->model()->headerData(c, Qt::Horizontal).toString();
    }
    return headings;
}

} // namespace

class TestCodeLists : public QObject {
    Q_OBJECT

private slots:
    void membersOpenAsTheySay_data();
    void membersOpenAsTheySay();
    void emptyNewRowIsNotWritten_data();
    void emptyNewRowIsNotWritten();
    void saveIsAllOrNothing();
    void agencyAddedThenChangedInOneOpening();
    void inputIsLimitedToTheColumnWidths_data();
    void inputIsLimitedToTheColumnWidths();
    void deletionWaitsForTheSave();
    void storeListNeedsTheMaintenanceRight_data();
    void storeListNeedsTheMaintenanceRight();
    void storeListSaveAsksTheRightAgain();
    void storeListIsKeptInTheMemberDatabase();
};

void TestCodeLists::membersOpenAsTheySay_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("headings");
    QTest::addColumn<QString>("column");  // where the cursor is; empty: not chosen
    QTest::addColumn<bool>("skin");
    QTest::addColumn<bool>("frame");
    QTest::addColumn<bool>("indicator");
    QTest::addColumn<bool>("coloured");

    // The four flags that end each row are skin, frame, indicator and coloured, in that order.
    // They vary independently: the terminals have the skin and the colours but neither frame nor
    // indicator, the stores have everything but the colours.
    QTest::newRow("regions") << names::w_xzdmsz << "行政代码设置" << QStringList{"代码数字", "代码全名"} << QString() << false
                             << false << false << false;
    QTest::newRow("travel agencies") << names::w_lxssz << "旅行社设置" << QStringList{"名称", "简称", "地址", "联系人", "电话"}
                                     << "mc" << true << true << true << false;
    QTest::newRow("stores") << names::w_jdmdsz << "门店设置" << QStringList{"编号", "门店名称", "服务器IP", "是否总店"} << "mdmc"
                            << true << true << true << false;
    QTest::newRow("nationalities") << names::w_gbsz << "国籍设置" << QStringList{"国籍", "简称"} << QString() << false << false
                                   << false << true;
    QTest::newRow("terminals") << names::w_ztsz << "总台终端设置" << QStringList{"终端名称", "是否注册", "当前操作员"} << QString()
                               << true << false << false << true;
}

void TestCodeLists::membersOpenAsTheySay()
{
    QFETCH(QString, window);
    QFETCH(QString, title);
    QFETCH(QStringList, headings);
    QFETCH(QString, column);
    QFETCH(bool, skin);
    QFETCH(bool, frame);
    QFETCH(bool, indicator);
    QFETCH(bool, coloured);
    Fixture f;
    REQUIRE_DATABASE(f.database);
    // All tables are filled whichever window is tested. Nationalities and terminals get one row
    // here while the others get two, yet two lines are expected of every list below, so one line
    // of each of those two comes from elsewhere.
    QVERIFY(f.given({QStringLiteral("INSERT INTO 行政代码表 (代码数字, 代码全名) VALUES ('110000', '北京市'), ('120000', '天津市')"),
                     QStringLiteral("INSERT INTO u_lxs (mc, jc) VALUES ('青年旅行社', '青旅'), ('国际旅行社', '国旅')"),
                     QStringLiteral("INSERT INTO jd_mdmc (bh, mdmc) VALUES ('01', '总店'), ('02', '城南店')"),
                     QStringLiteral("INSERT INTO jd_gbb (gb, jc) VALUES ('日本', 'rb')"),
                     QStringLiteral("INSERT INTO u_zdszb (zdh, zc) VALUES ('总台二号机', '否')")}));
    QVERIFY(f.open(qPrintable(window)));

    QCOMPARE(f.window->windowTitle(), title);
    QStringList captions;
    for (const char *name : {"cb_1", "cb_2", "cb_3", "cb_4"})
        captions << driver::child<QPushButton>(*f.window, QString::fromLatin1(name))->text();
    QCOMPARE(captions, (QStringList{"新增(&A)", "删除(&D)", "保存(&S)", "退出(&E)"}));
    QCOMPARE(shownHeadings(f.view()), headings);
    QCOMPARE(f.list()->rowCount(), 2);
    QCOMPARE(f.list()->getRow(), 1);
    if (!column.isEmpty())
        QCOMPARE(f.list()->getColumnName(), column);
    QCOMPARE(bool(f.window->findChild<QWidget *>(QStringLiteral("ole_1"))), skin);
    QCOMPARE(bool(f.window->findChild<QGroupBox *>(QStringLiteral("gb_1"))), frame);
    // The cast gives null for any other kind of header, so the pointer itself tells whether the
    // list has the indicator.
    auto *margin = qobject_cast<RowFocusHeader *>(f.view()->verticalHeader());
    QCOMPARE(bool(margin), indicator);
    if (margin) {
        QCOMPARE((QStringList{margin->mark(1), margin->mark(2)}), (QStringList{RowFocusHeader::kPointer, QString()}));
        f.list()->setRow(2);
        QCOMPARE((QStringList{margin->mark(1), margin->mark(2)}), (QStringList{QString(), RowFocusHeader::kPointer}));
        // Back to the first row, because the background check below takes row 1 as the current
        // one.
        f.list()->setRow(1);
    }
    QCOMPARE(bool(f.window->findChild<QComboBox *>(QStringLiteral("ddlb_1"))), window == QLatin1String(names::w_gbsz));
    QCOMPARE(f.view()->verticalScrollBarPolicy(),
             window == QLatin1String(names::w_ztsz) ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    const QVariant current = f.view()->model()->index(0, 1).data(Qt::BackgroundRole);
    const QVariant other = f.view()->model()->index(1, 1).data(Qt::BackgroundRole);
    QCOMPARE(current, coloured ? QVariant(QColor(160, 200, 240)) : QVariant());
    QCOMPARE(other, coloured ? QVariant(QColor(Qt::white)) : QVariant());
    QCOMPARE(f.recorder.count(), 0);

    // 退出 closes without a question, whatever is pending.
    f.click("cb_1");
    f.click("cb_4");
    driver::settle();
    QVERIFY(!f.window);
    QCOMPARE(f.recorder.count(), 0);
}

void TestCodeLists::emptyNewRowIsNotWritten_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("table");

    QTest::newRow("regions") << names::w_xzdmsz << "行政代码表";
    QTest::newRow("travel agencies") << names::w_lxssz << "u_lxs";
    QTest::newRow("stores") << names::w_jdmdsz << "jd_mdmc";
    QTest::newRow("nationalities") << names::w_gbsz << "jd_gbb";
}

void TestCodeLists::emptyNewRowIsNotWritten()
{
    QFETCH(QString, window);
    QFETCH(QString, table);
    Fixture f;
    REQUIRE_DATABASE(f.database);
    QVERIFY(f.open(qPrintable(window)));
    // Both counts are compared with their starting values, since a list may hold rows from the
    // start. With 2 rows loaded, the new line is row 3 and the list still shows 3 after the save,
    // while the table keeps its 2.
    const int rows = f.list()->rowCount();
    const QString count = QStringLiteral("SELECT COUNT(*) FROM ") + table;
    const int stored = f.database.scalar(count).toInt();

    f.click("cb_1");
    QCOMPARE(f.list()->getRow(), rows + 1);
    f.click("cb_3");
    QCOMPARE(f.recorder.count(), 0);
    QCOMPARE(f.database.scalar(count).toInt(), stored);
    QCOMPARE(f.list()->rowCount(), rows + 1);  // the empty line stays
}

void TestCodeLists::saveIsAllOrNothing()
{
    Fixture f;
    REQUIRE_DATABASE(f.database);
    // No columns are named, so the values rely on the table's own order: code, full name, short
    // name, number. That is also the order kRegions selects.
    QVERIFY(f.given({QStringLiteral("INSERT INTO 行政代码表 VALUES ('110000', '北京市', '北京', '01'), "
                                    "('110100', '北京市市辖区', '市辖区', '02'), ('120000', '天津市', '天津', '03')")}));
    const QStringList before{"110000|北京市|北京|01", "110100|北京市市辖区|市辖区|02", "120000|天津市|天津|03"};
    QVERIFY(f.open(names::w_xzdmsz));

    // Pending: a change, a deletion and an addition whose code is taken.
    QVERIFY(f.type(rowOf(f, QStringLiteral("代码数字"), QStringLiteral("110100")), QStringLiteral("代码全名"), QStringLiteral("北京市辖区")));
    // cb_2 works on the current row, so 120000 is made current first, and the Yes (1) is queued
    // before the click that asks.
    f.list()->setRow(rowOf(f, QStringLiteral("代码数字"), QStringLiteral("120000")));
    f.recorder.answer(1);
    f.click("cb_2");
    f.click("cb_1");
    // Read after the deletion, which shifts the rows: 3 loaded, less 1 deleted, plus 1 added puts
    // the new line at 3.
    const int added = f.list()->getRow();
    QVERIFY(f.type(added, QStringLiteral("代码数字"), QStringLiteral("110000")));
    QVERIFY(f.type(added, QStringLiteral("代码全名"), QStringLiteral("河北省")));
    f.recorder.clear();

    f.click("cb_3");
    QCOMPARE(f.recorder.count(), 1);
    QCOMPARE(f.recorder.last().title, QStringLiteral("错误："));
    QVERIFY2(f.recorder.last().text.startsWith(kSaveFailed + QLatin1Char('\n')), qPrintable(f.recorder.last().text));
    QVERIFY(f.recorder.last().text.size() > kSaveFailed.size() + 1);  // the database's text
    // The failed save has to end its own transaction, so that the SELECT below reads the stored
    // state and not a half-applied one.
    QVERIFY(!f.database.sqlca().inTransaction());
    QCOMPARE(f.rows(kRegions), before);
    // Every pending change is still there to be corrected.
    QCOMPARE(f.list()->rowCount(), 3);
    // The deletion must still be held in the store, or the corrected save further down would leave
    // 120000 in the table.
    QCOMPARE(f.list()->store().deletedCount(), 1);
    QCOMPARE(f.cell(added, QStringLiteral("代码全名")), QStringLiteral("河北省"));

    // Only the taken code is corrected. The change to 110100 and the deletion of 120000 must come
    // from what the list kept after the failure.
    QVERIFY(f.type(added, QStringLiteral("代码数字"), QStringLiteral("130000")));
    f.recorder.clear();
    f.click("cb_3");
    QCOMPARE(f.recorder.count(), 0);
    // The short name and number of a row are left as they are; an added row has none.
    QCOMPARE(f.rows(kRegions), (QStringList{"110000|北京市|北京|01", "110100|北京市辖区|市辖区|02", "130000|河北省|NULL|NULL"}));
}

void TestCodeLists::agencyAddedThenChangedInOneOpening()
{
    Fixture f;
    REQUIRE_DATABASE(f.database);
    QVERIFY(f.open(names::w_lxssz));
    const QString agencies = QStringLiteral("SELECT u_id, mc, jc, dz, lxr, dh FROM u_lxs");

    f.click("cb_1");
    // The new line is row 1 only because u_lxs starts empty.
    QVERIFY(f.type(1, QStringLiteral("mc"), QStringLiteral("青年旅行社")));
    f.click("cb_3");
    QCOMPARE(f.recorder.count(), 0);
    const QStringList saved = f.rows(agencies);
    QCOMPARE(saved.size(), 1);
    // Nobody typed u_id, so the list must have received the key by itself. Without the key in the
    // row the second save below could not find the stored row to update.
    const QString id = f.cell(1, QStringLiteral("u_id"));
    QVERIFY(!id.isEmpty());
    QCOMPARE(saved.first(), id + QStringLiteral("|青年旅行社|NULL|NULL|NULL|NULL"));

    // The same line again: its row is updated, not added a second time.
    QVERIFY(f.type(1, QStringLiteral("jc"), QStringLiteral("青旅")));
    QVERIFY(f.type(1, QStringLiteral("dh"), QStringLiteral("8801234")));
    f.click("cb_3");
    QCOMPARE(f.recorder.count(), 0);
    QCOMPARE(f.rows(agencies), QStringList{id + QStringLiteral("|青年旅行社|青旅|NULL|NULL|8801234")});
}

void TestCodeLists::inputIsLimitedToTheColumnWidths_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");

    // Widths count a Chinese character as two and a Latin one as one. A width of 30 therefore
    // keeps 15 of 16 such characters, and a width of 12 keeps 12 of 13 digits.
    const QString zhong(QChar(0x4E2D));
    QTest::newRow("region code 12") << names::w_xzdmsz << "代码数字" << "1234567890123" << "123456789012";
    QTest::newRow("region name 30") << names::w_xzdmsz << "代码全名" << zhong.repeated(16) << zhong.repeated(15);
    QTest::newRow("agency short name 10") << names::w_lxssz << "jc" << zhong.repeated(6) << zhong.repeated(5);
    // One letter and 17 characters make 1 + 34 = 35. The eighteenth would reach 37, over the limit
    // of 36, and is refused whole, which leaves one place unused.
    QTest::newRow("agency name 36, a half character refused") << names::w_lxssz << "mc" << "a" + zhong.repeated(18)
                                                               << "a" + zhong.repeated(17);
    QTest::newRow("store server 36") << names::w_jdmdsz << "ip" << QString(37, QLatin1Char('1')) << QString(36, QLatin1Char('1'));
    QTest::newRow("nationality 36 in full") << names::w_gbsz << "gb" << zhong.repeated(18) + "a" << zhong.repeated(18);
    QTest::newRow("nationality short name 16") << names::w_gbsz << "jc" << QString(17, QLatin1Char('x'))
                                               << QString(16, QLatin1Char('x'));
    QTest::newRow("terminal name 16") << names::w_ztsz << "zdh" << zhong.repeated(9) << zhong.repeated(8);
}

void TestCodeLists::inputIsLimitedToTheColumnWidths()
{
    QFETCH(QString, window);
    QFETCH(QString, column);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    Fixture f;
    REQUIRE_DATABASE(f.database);
    QVERIFY(f.open(qPrintable(window)));
    f.click("cb_1");
    const int row = f.list()->getRow();
    QVERIFY(f.type(row, column, typed));
    QVERIFY(f.list()->acceptText());
    QCOMPARE(f.cell(row, column), kept);
}

void TestCodeLists::deletionWaitsForTheSave()
{
    Fixture f;
    REQUIRE_DATABASE(f.database);
    QVERIFY(f.given({QStringLiteral("INSERT INTO jd_mdmc (bh, mdmc) VALUES ('01', '总店'), ('02', '城南店')")}));
    const QString stores = QStringLiteral("SELECT bh FROM jd_mdmc ORDER BY bh");
    QVERIFY(f.open(names::w_jdmdsz));

    // A No (2) must leave both rows. It is also the default button, so a stray Enter deletes
    // nothing.
    f.recorder.answer(2);
    f.click("cb_2");
    QCOMPARE(f.recorder.count(), 1);
    QCOMPARE(f.recorder.last().title, QStringLiteral("询问:"));
    QCOMPARE(f.recorder.last().text, kDeleteQuestion);
    QCOMPARE(f.recorder.last().buttons, msg::Buttons::YesNo);
    QCOMPARE(f.recorder.last().defaultButton, 2);
    QCOMPARE(f.list()->rowCount(), 2);

    // One Yes for each of the two clicks, as every deletion asks again.
    f.recorder.answer(1).answer(1);
    f.click("cb_2");
    f.click("cb_2");
    QCOMPARE(f.list()->rowCount(), 0);
    // With no row left the question is still asked, and nothing more happens.
    f.recorder.clear();
    f.recorder.answer(1);
    f.click("cb_2");
    QCOMPARE(f.recorder.texts(), QStringList{kDeleteQuestion});

    // Both deletions are still unsaved here. Closing drops them, so the table must hold both
    // stores afterwards.
    f.click("cb_4");
    driver::settle();
    QVERIFY(!f.window);
    QCOMPARE(f.rows(stores), (QStringList{"01", "02"}));
}

void TestCodeLists::storeListNeedsTheMaintenanceRight_data()
{
    QTest::addColumn<QList<int>>("flags");
    QTest::addColumn<bool>("opens");

    QTest::newRow("maintenance") << QList<int>{5} << true;
    // 4 and 6 are the neighbours of the right that counts, 5, so a check that is off by one in
    // either direction would let this case open the window.
    QTest::newRow("settings and operators only") << QList<int>{4, 6} << false;
    QTest::newRow("none") << QList<int>{} << false;
}

void TestCodeLists::storeListNeedsTheMaintenanceRight()
{
    QFETCH(QList<int>, flags);
    QFETCH(bool, opens);
    Fixture f(flags);
    REQUIRE_DATABASE(f.database);

    QCOMPARE(f.open(names::w_jdmdsz), opens);
    if (opens) {
        QCOMPARE(f.recorder.count(), 0);
    } else {
        QCOMPARE(f.recorder.count(), 1);
        QCOMPARE(f.recorder.last().title, QStringLiteral("提示"));
        QCOMPARE(f.recorder.last().text, code_lists::kStoreListRefusal);
    }
}

// The store list names the servers the chain's login is handed to: a save after the right was
// withdrawn (the menu's refresh read the level anew) is refused and keeps what was typed; once
// the right is back the same rows are saved.
void TestCodeLists::storeListSaveAsksTheRightAgain()
{
    Fixture f({5});
    REQUIRE_DATABASE(f.database);
    const QString stores = QStringLiteral("SELECT bh, mdmc, ip FROM jd_mdmc ORDER BY bh");
    QVERIFY(f.open(names::w_jdmdsz));
    f.click("cb_1");
    QVERIFY(f.type(1, QStringLiteral("bh"), QStringLiteral("01")));
    QVERIFY(f.type(1, QStringLiteral("mdmc"), QStringLiteral("城南店")));
    QVERIFY(f.type(1, QStringLiteral("ip"), QStringLiteral("10.0.0.9")));
    QVERIFY(f.list()->acceptText());

    // A copy, taken before setRights replaces the current rights, so that the same level can be
    // given back later.
    const session::Rights granted = *session::current().rights;
    session::Rights withdrawn = granted;
    // Rights are numbered from 1 and the flags array from 0.
    withdrawn.flags[std::size_t(code_lists::kStoreListRight - 1)] = 0;
    session::setRights(withdrawn);
    f.click("cb_3");
    QCOMPARE(f.recorder.texts(), QStringList{code_lists::kStoreListRefusal});
    QCOMPARE(f.recorder.last().title, QStringLiteral("提示"));
    QCOMPARE(f.rows(stores), QStringList());
    QCOMPARE(f.cell(1, QStringLiteral("ip")), QStringLiteral("10.0.0.9"));

    session::setRights(granted);
    f.recorder.clear();
    f.click("cb_3");
    QCOMPARE(f.recorder.count(), 0);
    QCOMPARE(f.rows(stores), QStringList{QStringLiteral("01|城南店|10.0.0.9")});
}

void TestCodeLists::storeListIsKeptInTheMemberDatabase()
{
    Fixture f;
    REQUIRE_DATABASE(f.database);
    // The head office: a database of its own behind sqlhy.
    QTemporaryDir folder;
    // Declared after the folder and so destroyed before it: the connection is gone by the time the
    // temporary folder and its database file are removed.
    Transaction headOffice(QStringLiteral("head_office"));
    ConnectionSpec headOfficeAt;
    headOfficeAt.database = folder.filePath(QStringLiteral("head_office.db"));
    QVERIFY(headOffice.connect(headOfficeAt));
    QString error;
    // The file is new and empty, so the upgrade has to build the tables before a store can be
    // inserted.
    QVERIFY2(schema::upgrade(headOffice, &error), qPrintable(error));
    QVERIFY(headOffice.execute(QStringLiteral("INSERT INTO jd_mdmc (bh, mdmc, ip, zd_flag) VALUES ('01', '总店', '10.0.0.1', '总店')")));
    QVERIFY(headOffice.commit());
    db::setMemberTransaction(&headOffice);
    // Runs before headOffice is destroyed, also when a failed check returns early, so the member
    // transaction never points at a dead object.
    const auto restore = qScopeGuard([] { db::setMemberTransaction(nullptr); });

    QVERIFY(f.open(names::w_jdmdsz));
    // The one line must come from the head office, since nothing was put into the Fixture's own
    // jd_mdmc.
    QCOMPARE(f.list()->rowCount(), 1);
    QCOMPARE(f.cell(1, QStringLiteral("mdmc")), QStringLiteral("总店"));
    f.click("cb_1");
    QVERIFY(f.type(2, QStringLiteral("bh"), QStringLiteral("02")));
    QVERIFY(f.type(2, QStringLiteral("mdmc"), QStringLiteral("城南店")));
    QVERIFY(f.type(2, QStringLiteral("ip"), QStringLiteral("10.0.0.2")));
    auto *flag = qobject_cast<QComboBox *>(f.edit(2, QStringLiteral("zd_flag")));
    QVERIFY(flag);
    QCOMPARE(flag->count(), 2);
    QCOMPARE((QStringList{flag->itemText(0), flag->itemText(1)}), (QStringList{"总店", "分店"}));
    QVERIFY(driver::choose(flag, QStringLiteral("分店")));
    f.click("cb_3");
    QCOMPARE(f.recorder.count(), 0);

    QStringList stored;
    // Read through headOffice, because f.rows() looks only into the Fixture's database, which the
    // last check expects to be untouched.
    for (const Row &row : headOffice.select(QStringLiteral("SELECT bh, mdmc, ip, zd_flag FROM jd_mdmc ORDER BY bh")))
        stored << QStringList{row.text(QStringLiteral("bh")), row.text(QStringLiteral("mdmc")), row.text(QStringLiteral("ip")),
                              row.text(QStringLiteral("zd_flag"))}
                      .join(QLatin1Char('|'));
    QCOMPARE(stored, (QStringList{"01|总店|10.0.0.1|总店", "02|城南店|10.0.0.2|分店"}));
    QCOMPARE(f.rows(QStringLiteral("SELECT bh FROM jd_mdmc")), QStringList());
}

QTEST_MAIN(TestCodeLists)
#include "tst_code_lists.moc"
