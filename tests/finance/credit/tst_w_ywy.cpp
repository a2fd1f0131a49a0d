/*
 * Drives the salespersons window through its buttons and cells, then compares three things: the
 * boxes it raised, the rows still in its list and the rows in the database. A test seeds a
 * Fixture, opens the window, makes its edits, clicks, and reads the outcome back. The larger
 * table-driven tests encode their edits as short strings, which the test body splits and replays
 * one by one. Two tests make the save fail from outside: one puts faults into its statements, the
 * other lets a second connection store a conflicting name.
 */
#include "salespersons_fixture.h"

#include "fault_sweep.h"
#include "other_pc.h"
#include "type_sizes.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

// "业务员管理" of the frame menu: the salespersons added, deleted and saved in one list, names
// stored trimmed and never twice (nor "无", registration's entry for none), whatever the
// database refuses shown with its text and the list kept.
using namespace salespersons_test;
using driver::child;

namespace {

// The two captions serve twice: as the headings the list must show and as the column names that
// type() takes to find a cell.
const QString kNumber = QStringLiteral("业务员编号");
const QString kName = QStringLiteral("业务员姓名");

// The order matters: 01 becomes row 1 of the list and 02 row 2, and the edits below address rows
// by these positions.
void twoSalespersons(fixtures::Hotel &h)
{
    h.salesperson(QStringLiteral("01"), QStringLiteral("张三")).salesperson(QStringLiteral("02"), QStringLiteral("李四"));
}

// In the form f.salespersons() returns: number and name joined by a bar, sorted by number.
const QStringList kTwoStored = {QStringLiteral("01|张三"), QStringLiteral("02|李四")};

} // namespace

class SalespersonWindowTest : public QObject {
    Q_OBJECT
private slots:
    void opensWithTheListAndTheRules_data()
    {
        QTest::addColumn<bool>("skins");
        QTest::newRow("skins off: the frame has the caption") << false;
        QTest::newRow("skins on: the label has it") << true;
    }
    void opensWithTheListAndTheRules()
    {
        QFETCH(bool, skins);
        Fixture f(twoSalespersons);
        REQUIRE_FIXTURE(f);
        if (skins)
            f.settings.writeProgramFile(QStringLiteral("log.ini"), "[skin]\r\nenable=1\r\n");
        QVERIFY(f.open());
        QCOMPARE(f.window->windowTitle(), QStringLiteral("业务员管理"));
        QCOMPARE(child<QGroupBox>(*f.window, "gb_1")->title(), skins ? QString() : QStringLiteral("操作"));
        // isVisibleTo() asks whether the label would show once the window does, so the answer does
        // not depend on the window being on screen.
        QCOMPARE(child<QLabel>(*f.window, "st_3")->isVisibleTo(f.window), skins);
        QStringList captions;
        for (const char *name : {"cb_1", "cb_2", "cb_3", "cb_4", "cb_5", "cb_6"})
            captions << child<QPushButton>(*f.window, QString::fromLatin1(name))->text();
        QCOMPARE(captions, (QStringList{"增加业务员", "删除业务员", "保存", "退 出", "业务员提成", "查询提成"}));
        QCOMPARE(child<QRadioButton>(*f.window, "rb_1")->text(), QStringLiteral("按业务量提成"));
        QCOMPARE(child<QRadioButton>(*f.window, "rb_2")->text(), QStringLiteral("按客人房费提成"));
        QVERIFY(child<QRadioButton>(*f.window, "rb_1")->isChecked());
        QCOMPARE(f.text("em_1"), QStringLiteral("50"));
        QCOMPARE(f.text("em_2"), QStringLiteral("10"));
        QCOMPARE(f.text("sle_1"), QString());
        QCOMPARE(f.text("em_3"), QString());
        QVERIFY(child<QLineEdit>(*f.window, "sle_1")->isReadOnly());

        QTableView *view = f.list()->grid();
        QCOMPARE(view->model()->headerData(0, Qt::Horizontal).toString(), kNumber);
        QCOMPARE(view->model()->headerData(1, Qt::Horizontal).toString(), kName);
        QCOMPARE(f.list()->rowCount(), 2);
        // Rows count from 1 and the first is current at opening; the delete cases below rely on
        // this, as they click without choosing a row.
        QCOMPARE(f.list()->getRow(), 1);
        QCOMPARE(f.stays()->rowCount(), 0);
        QCOMPARE(f.messages.count(), 0);
    }

    // The rules' whole-number masks are 9-point, as every text but the commission row, whose
    // amount is 16-point bold 宋体.
    void masksInTheirDesignedType()
    {
        Fixture f(twoSalespersons);
        REQUIRE_FIXTURE(f);
        QVERIFY(f.open());
        QCOMPARE(wrongTypeSizes(f.window, {{"em_1", 9, false}, {"em_2", 9, false}, {"em_3", 16, true, "宋体"}}), QString());
    }

    // 增加 / 删除 / 保存 / 退 出: nothing reaches the database before a save, No keeps the row,
    // closing drops what is pending without a question.
    void keepingTheList_data()
    {
        QTest::addColumn<bool>("withRows");
        QTest::addColumn<QString>("steps");     // "add", "delete:<answer>", "save", "close"
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<QStringList>("stored");

        const QString question = QStringLiteral("确认要删除当前业务员记录吗?");
        // The answer 1 is queued here too, yet no question is expected: with no row to delete the
        // button must not ask.
        QTest::newRow("delete in an empty list asks nothing") << false << "delete:1 save" << QStringList() << QStringList();
        QTest::newRow("No keeps the row") << true << "delete:2 save" << QStringList{question} << kTwoStored;
        QTest::newRow("deleted and closed unsaved") << true << "delete:1 close" << QStringList{question} << kTwoStored;
        // Answer 1 is Yes and 2 is No. The current row is 01, so "delete:1 save" leaves 02|李四 as
        // the one row stored.
        QTest::newRow("deleted and saved") << true << "delete:1 save" << QStringList{question}
                                           << QStringList{QStringLiteral("02|李四")};
        QTest::newRow("added and closed unsaved") << true << "add close" << QStringList() << kTwoStored;
        QTest::newRow("added and saved") << true << "add save" << QStringList()
                                         << (kTwoStored + QStringList{QStringLiteral("03|王五")});
    }
    void keepingTheList()
    {
        QFETCH(bool, withRows);
        QFETCH(QString, steps);
        QFETCH(QStringList, asked);
        QFETCH(QStringList, stored);
        // An empty std::function seeds no salespersons; naming its type lets both branches of the
        // conditional convert to it.
        Fixture f(withRows ? twoSalespersons : std::function<void(fixtures::Hotel &)>());
        REQUIRE_FIXTURE(f);
        QVERIFY(f.open());
        for (const QString &step : steps.split(QLatin1Char(' '))) {
            if (step == QLatin1String("add")) {
                QVERIFY(f.add(QStringLiteral("03"), QStringLiteral("王五")));
                QCOMPARE(f.list()->getRow(), f.list()->rowCount());
            } else if (step.startsWith(QLatin1String("delete:"))) {
                // The answer has to be queued before the click, because the box is raised and
                // answered within it. section() takes what follows the colon: "delete:2" gives 2.
                f.messages.answer(step.section(QLatin1Char(':'), 1).toInt());
                f.click("cb_2");
            } else if (step == QLatin1String("save")) {
                f.click("cb_3");
            } else if (step == QLatin1String("close")) {
                f.click("cb_4");
                // f.window turns null when the window is gone; settling first gives a close that
                // finishes later the time to do so.
                driver::settle();
                QVERIFY(!f.window);
            }
        }
        // Whole lists are compared, so an extra box, such as a question on closing with pending
        // rows, fails the case.
        QCOMPARE(f.messages.texts(), asked);
        QCOMPARE(f.salespersons(), stored);
    }

    // The save refuses a name given twice or "无" before the database does, blanks around it
    // ignored, and stores what it writes trimmed; what the database refuses is shown with its
    // text and the list keeps every edit.
    void savingNames_data()
    {
        QTest::addColumn<QStringList>("edits");  // "row|number|name": a row number, or "new"
        QTest::addColumn<QString>("message");    // the box's text begins so; empty: none
        QTest::addColumn<QStringList>("stored");

        const QString databaseRefused = QStringLiteral("保存数据不成功!\n");
        // The number loses its blanks as well: " 03 " is stored as 03.
        QTest::newRow("stored trimmed") << QStringList{QStringLiteral("new| 03 | 王五 ")} << QString()
                                        << (kTwoStored + QStringList{QStringLiteral("03|王五")});
        QTest::newRow("a saved name again") << QStringList{QStringLiteral("new|03|李四")}
                                            << QStringLiteral("业务员姓名【李四】重复！") << kTwoStored;
        QTest::newRow("with blanks around") << QStringList{QStringLiteral("new|03|李四 ")}
                                            << QStringLiteral("业务员姓名【李四】重复！") << kTwoStored;
        QTest::newRow("the name of none") << QStringList{QStringLiteral("new|03| 无")} << QStringLiteral("业务员姓名【无】重复！")
                                          << kTwoStored;
        QTest::newRow("two new rows alike") << QStringList{QStringLiteral("new|03|王五"), QStringLiteral("new|04| 王五")}
                                            << QStringLiteral("业务员姓名【王五】重复！") << kTwoStored;
        // Row 2 gives up 李四 for 赵六 and a new row takes 李四 in the same save. The check must
        // therefore go by the names the list now holds, not by those stored before.
        QTest::newRow("a name passed on") << QStringList{QStringLiteral("2||赵六"), QStringLiteral("new|03|李四")} << QString()
                                          << QStringList{"01|张三", "02|赵六", "03|李四"};
        QTest::newRow("renumbered") << QStringList{QStringLiteral("1|05|")} << QString()
                                    << QStringList{"02|李四", "05|张三"};
        QTest::newRow("rows without a name") << QStringList{QStringLiteral("new|03|"), QStringLiteral("new|04|")} << QString()
                                             << (kTwoStored + QStringList{"03|", "04|"});
        // The duplicate number 01 is not caught in the list and gets as far as the database. 王五
        // with the free number 03 is not stored either: a save is written whole or not at all.
        QTest::newRow("a number taken") << QStringList{QStringLiteral("new|03|王五"), QStringLiteral("new|01|赵六")}
                                        << databaseRefused << kTwoStored;
    }
    void savingNames()
    {
        QFETCH(QStringList, edits);
        QFETCH(QString, message);
        QFETCH(QStringList, stored);
        Fixture f(twoSalespersons);
        REQUIRE_FIXTURE(f);
        QVERIFY(f.open());
        for (const QString &edit : edits) {
            // split() keeps empty parts, so "1|05|" still has three fields: "1", "05" and "". For
            // an existing row an empty field leaves its cell untouched.
            const QStringList v = edit.split(QLatin1Char('|'));
            if (v[0] == QLatin1String("new")) {
                QVERIFY(f.add(v[1], v[2]));
                continue;
            }
            const int row = v[0].toInt();
            if (!v[1].isEmpty())
                QVERIFY(f.type(row, kNumber, v[1]));
            if (!v[2].isEmpty())
                QVERIFY(f.type(row, kName, v[2]));
        }
        // Taken before the save, so the comparison afterwards shows that neither a successful nor
        // a refused save changes the number of rows.
        const int rows = f.list()->rowCount();
        f.click("cb_3");
        if (message.isEmpty()) {
            QCOMPARE(f.messages.texts(), QStringList());
        } else {
            QCOMPARE(f.messages.count(), 1);
            // A refusal of the database ends in a new line and its text.
            QVERIFY2(f.messages.last().text.startsWith(message), qPrintable(f.messages.last().text));
        }
        QCOMPARE(f.salespersons(), stored);
        QCOMPARE(f.list()->rowCount(), rows);
        if (!message.isEmpty()) {
            // Every edit stays, to be corrected and saved again.
            QVERIFY(f.list()->store().modifiedCount() > 0);
        }
    }

    // A fault at every statement of a save that renames one salesperson and adds another:
    // "保存数据不成功!" with the database's text, nothing written, every edit kept for the next save.
    void aFailedSaveKeepsTheList()
    {
        Fixture f(twoSalespersons);
        REQUIRE_FIXTURE(f);
        QVERIFY(f.open());
        // One renamed row and one added row make up the modifiedCount() of 2 and the 3 rows that
        // the check below expects after a fault.
        QVERIFY(f.type(2, kName, QStringLiteral("李四海")));
        QVERIFY(f.add(QStringLiteral("03"), QStringLiteral("王五")));
        // sweep() gets the save as the action to repeat and a check that says whether a faulted
        // attempt left things right. The action clears the messages first, so a count of 1 means
        // one box in this attempt, not in all so far.
        const faults::Result swept = faults::sweep(f.t(), [&] {
            f.messages.clear();
            f.click("cb_3");
        }, [&](const QString &where) {
            const bool told = f.messages.count() == 1 && f.messages.last().title == QStringLiteral("错误：")
                              && f.messages.last().text.startsWith(QStringLiteral("保存数据不成功!\n"));
            const bool kept = f.list()->rowCount() == 3 && f.list()->store().modifiedCount() == 2;
            if (!told || !kept)
                qWarning("%s: %s", qPrintable(where), qPrintable(f.messages.texts().join(QLatin1String(" / "))));
            return told && kept;
        });
        QVERIFY2(swept.ok, qPrintable(swept.problem));
        // The last attempt passed without a box and stored the very edits the failed ones had
        // kept; nothing was typed again in between.
        QCOMPARE(f.messages.texts(), QStringList());
        QCOMPARE(f.salespersons(), (QStringList{QStringLiteral("01|张三"), QStringLiteral("02|李四海"), QStringLiteral("03|王五")}));
    }

    // Another PC saves the same name after this list was read: the list's own check cannot see
    // it, the database's index refuses, and nothing of this save is written.
    void anotherPcsNameIsRefusedByTheDatabase_data()
    {
        QTest::addColumn<bool>("racing");
        QTest::newRow("saved there before") << false;
        QTest::newRow("saving there at the same moment") << true;
    }
    void anotherPcsNameIsRefusedByTheDatabase()
    {
        QFETCH(bool, racing);
        Fixture f(twoSalespersons);
        REQUIRE_FIXTURE(f);
        // The racing case rests on the server: in PostgreSQL an insert that meets a key another
        // transaction has not yet committed waits in the unique index until that transaction ends.
        if (racing && TestDatabase::backend() != QLatin1String("postgres"))
            QSKIP("two PCs wait for each other on the server only");
        QVERIFY(f.open());
        const auto insertThere = [](Operation &op) {
            return op.execute(QStringLiteral("INSERT INTO 业务员表 (业务员编号, 业务员姓名) VALUES ('09', '王五')"), {}, QString());
        };
        OtherPc other(f.database.connectionSpec(), insertThere);
        if (racing) {
            QVERIFY2(other.hold(), qPrintable(other.failure()));
        } else {
            Transaction there(QStringLiteral("there"));
            QVERIFY(there.connect(f.database.connectionSpec()));
            Operation op(there);
            QVERIFY(insertThere(op) && op.commit());
        }
        // The trailing blank makes no difference: the save trims the name, and 王五 meets the other
        // PC's row in the index.
        QVERIFY(f.add(QStringLiteral("03"), QStringLiteral("王五 ")));
        // This row would be accepted by itself; its absence from the table afterwards shows that
        // the whole save was undone.
        QVERIFY(f.add(QStringLiteral("04"), QStringLiteral("赵六")));
        f.click("cb_3");
        // Called after the click, since the other PC has to be in the middle of its own save while
        // this one runs.
        if (racing)
            QVERIFY(other.finish());
        QCOMPARE(f.messages.count(), 1);
        QCOMPARE(f.messages.last().title, QStringLiteral("错误："));
        QVERIFY2(f.messages.last().text.startsWith(QStringLiteral("保存数据不成功!\n")), qPrintable(f.messages.last().text));
        QCOMPARE(f.salespersons(), (kTwoStored + QStringList{QStringLiteral("09|王五")}));
        // Two rows read plus two added: the other PC's 09 does not appear, as a refused save does
        // not read the list again.
        QCOMPARE(f.list()->rowCount(), 4);
    }
};

// The class with Q_OBJECT is defined in this .cpp, so its moc output has to be included here,
// after the class.
QTEST_MAIN(SalespersonWindowTest)
#include "tst_w_ywy.moc"
