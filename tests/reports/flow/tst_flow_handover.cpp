/*
 * Drives the hand-over journal window through its own controls against a database filled with
 * known rows, and checks what the list shows, who may correct it and what a save writes. Each test
 * builds its own Desk, puts records in the table, then clicks, types or presses Shift+F3 and
 * compares the window's store, the message log and the table itself. Corrections and deletions
 * stay pending in the store until the w_jjgg dialog saves them, so the store tells what is pending
 * and the database tells what was written.
 */
#include "../revenue/report_desk.h"
#include "hotel/transfers.h"
#include "invariants.h"
#include "other_pc.h"
#include "platform/dialect.h"
#include "platform/dw_control.h"
#include "platform/dw_preview.h"
#include "platform/dw_store.h"
#include "platform/money.h"
#include "platform/operation.h"
#include "printing/preview/names.h"
#include "reports/flow/handover_records_data.h"
#include "reports/flow/names.h"
#include "reports/flow/w_search_affair.h"
#include "response_script.h"
#include "spreadsheet_file.h"
#include "store_lines.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_comctl_datetime.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

// "交接缴款记录" reached from the frame menu (查询处理, right 2), with and without the finance right
// 12, over the journal rows below; w_jjgg answered through the response script.
using driver::child;
using namespace report_fixture;

namespace {

const QString kMenuItem = QStringLiteral("m_交接缴款记录");
// The level whose right 12 rightRevokedMeanwhile() switches off and on again directly in the
// database.
const QString kLevel = QStringLiteral("经理");
const QDate kTwoDaysBefore = kDay.addDays(-2);

// 交缴接表, each row named by its 说明 (the PC clock stands at D 09:00):
//   R1 kind 0 P 15:00      甲 -> 乙     100.00 200.00   (after the clock's time of day, on a past day)
//   R2 kind 1 P 08:00      甲 -> 财务丙  50.00 300.00
//   R3 kind 2 D 08:30      乙 -> 财务丙   0.00  80.00
//   R4 kind 3 D 00:00:00   乙 -> 财务丙   0.00 -20.00
//   R5 kind 4 P 23:59:59   甲 -> 乙       0.00   0.00   (a kind outside the code table)
//   R6 kind 1 D-2 12:00    乙 -> 财务丙   0.00  60.00
//   R7 kind 0 D 10:00      乙 -> 甲      10.00  90.00   (after the clock, today)
struct Record {
    // Texts are UTF-8 and are decoded when they are bound. The two amounts are in cents, so 10000
    // is written as 100.00.
    const char *note;
    int kind;
    QDateTime at;
    const char *handing;
    const char *receiving;
    qint64 deposits;
    qint64 takings;
};
// The rows sit on the edges of the filters: R4 on the first instant of D, R5 on the last second of
// the day before, R1 and R7 later in the day than the 09:00 clock. A changed time, kind or name
// here shifts the expected lists in filters_data().
const Record kRecords[] = {
    {"R1", 0, at(kDayBefore, 15, 0), "甲", "乙", 10000, 20000},
    {"R2", 1, at(kDayBefore, 8, 0), "甲", "财务丙", 5000, 30000},
    {"R3", 2, at(kDay, 8, 30), "乙", "财务丙", 0, 8000},
    {"R4", 3, at(kDay, 0, 0), "乙", "财务丙", 0, -2000},
    {"R5", 4, at(kDayBefore, 23, 59, 59), "甲", "乙", 0, 0},
    {"R6", 1, at(kTwoDaysBefore, 12, 0), "乙", "财务丙", 0, 6000},
    {"R7", 0, at(kDay, 10, 0), "乙", "甲", 1000, 9000},
};

// Writes the seven rows in one transaction. The first insert that fails returns false before the
// commit, so the caller's check stops the test instead of letting it run on half a journal.
bool addRecords(Transaction &t)
{
    // The loop's body is the single if statement, so the commit below runs once, after the last
    // row.
    for (const Record &r : kRecords)
        if (!t.execute(QStringLiteral("INSERT INTO 交缴接表 (交缴时间, 交缴方式, 交班人员, 接班人员, 预付款, 营业款, 说明, zdh) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, 'T1')"),
                       {Dialect::canonical(r.at), r.kind, QString::fromUtf8(r.handing), QString::fromUtf8(r.receiving),
                        Money::fromCents(r.deposits).toSql(), Money::fromCents(r.takings).toSql(), QString::fromUtf8(r.note)}))
            return false;
    return t.commit();
}

// The report hotel with shift operators: levels with and without right 1, a name stored with
// blanks around it.
void hotelWithOperators(fixtures::Hotel &h)
{
    // The standard report hotel comes first and the extra levels are added to it. An account
    // belongs to the level named before it in the chain: 甲 and 乙 get right 1, 丁 gets 17 alone and
    // so must not be offered as a shift operator.
    report_fixture::build(h);
    h.level(QStringLiteral("前台"), {1})
        .account(QStringLiteral("甲"))
        .account(QStringLiteral(" 乙 "))
        .level(QStringLiteral("客房"), {17})
        .account(QStringLiteral("丁"));
}

// Takes its list by value because sort() works in place; the caller's own list keeps its order.
QStringList sorted(QStringList lines)
{
    lines.sort();
    return lines;
}

// A report desk for this window with the clock at D 09:00. The database, the window, the message
// log and the file answers come from ReportDesk; this type adds the journal, the typing and the
// dialog steps.
struct Desk : ReportDesk<w_search_affair> {
    // Holds what a test does inside w_jjgg and which response windows were opened. A handler has
    // to be registered before hotKey(), because the dialog is worked while that key press is being
    // handled.
    ResponseScript responses;

    // The hotel defaults to the one with shift operators; correctedRecordKeepsTheBooks() passes
    // its own builder because it needs a terminal and two shifts instead.
    explicit Desk(const QList<int> &rights, std::function<void(fixtures::Hotel &)> hotel = hotelWithOperators)
        : ReportDesk<w_search_affair>({.pcNow = at(kDay, 9, 0), .rights = rights, .hotel = std::move(hotel)}, kMenuItem,
                                      names::w_search_affair)
    {
    }
    bool addJournal()
    {
        // The window has already opened by now, before these rows existed, so cb_1 has to query
        // again to bring them into the list. A failed insert skips the click and makes the whole
        // call false.
        return addRecords(database.sqlca()) && click("cb_1");
    }

    bool click(const char *control) { return driver::click(*window, QString::fromLatin1(control)); }
    dw::DataWindow *list() const { return child<dw::DataWindow>(*window, QStringLiteral("dw_1")); }
    // Sorted, so that the tests compare which records are listed and not the order the window
    // lists them in.
    QStringList notes() const { return sorted(storeLines(store(), QStringList{QStringLiteral("说明")})); }
    // Finds a record by the 说明 the store holds now. Rows count from 1, and typeIn() takes anything
    // not above 0 as not found. Once a test has changed a remark, the old label no longer leads to
    // that record.
    int rowOf(const char *note) const
    {
        return store().find(dw::where(QStringLiteral("说明"), dw::Op::Eq, QString::fromUtf8(note)));
    }
    bool typeIn(const char *note, const char *column, const QString &text)
    {
        // The row is looked up at each call, since a query or a deletion can move a record. False
        // means either that the record is not listed or that the cell took no typing.
        const int row = rowOf(note);
        return row > 0 && frame_drive::typeInCell(list(), row, QString::fromUtf8(column), text);
    }
    // Shift+F3 as the operator presses it in the list.
    void hotKey() { QTest::keyClick(list()->grid(), Qt::Key_F3, Qt::ShiftModifier); driver::settle(); }
    // Shift+F3, then in w_jjgg: the current row deleted (answered yes) when `row` is given, and
    // 保存更改 pressed.
    void saveInDialog(int deleteRow = 0)
    {
        // The script is set up first and hotKey() runs it. Rows count from 1, so a deleteRow of 0
        // stands for saving without a new deletion.
        responses.on(QStringLiteral("w_jjgg"), [this, deleteRow](ResponseWindow &w) {
            if (deleteRow > 0) {
                // The deletion takes the list's current row, so the row is chosen first. The
                // answer is also laid ready before cb_2 is clicked, because the question comes up
                // during that click; 1 is yes and 2 is no.
                list()->setRow(deleteRow);
                messages.answer(1);
                driver::click(w, QStringLiteral("cb_2"));
            }
            driver::click(w, QStringLiteral("cb_1"));
        });
        hotKey();
    }
    QString stored(const char *column, const char *note) const
    {
        // A column name cannot be bound, so it is put into the statement as text, while the note
        // is bound. This also lets a caller pass an expression, as deleteAndCorrect() does with
        // COUNT(*).
        return database.scalar(QStringLiteral("SELECT %1 FROM 交缴接表 WHERE 说明 = ?").arg(QString::fromUtf8(column)),
                               {QString::fromUtf8(note)}).toString();
    }
    // Counts the whole table, whatever the list is filtered to. The hotel brings no records of its
    // own, so after addJournal() the figure is 7.
    int count() const { return database.scalar(QStringLiteral("SELECT COUNT(*) FROM 交缴接表")).toInt(); }
};

} // namespace

// Every test makes a new Desk and so starts from a fresh window; no state is kept in the class. Qt
// Test runs a slot once for each row of the slot with the same name and the ending _data.
class FlowHandoverTest : public QObject {
    Q_OBJECT

private slots:
    // Qt by default asks the application to quit when its last window closes, and these tests
    // close windows while more are still to come.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    // Each choice queries at once. The span is whole days (the end day to 23:59:59, whatever
    // the clock), its ends swapped when the first is after the last; kind 4 shows under 全部
    // only; 当班操作员 with nobody chosen adds nothing, choosing somebody ticks it.
    void filters_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("span");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<QString>("chosen");  // an operator chosen in ddlb_1
        QTest::addColumn<bool>("tick");       // cbx_2 clicked with nobody chosen
        QTest::addColumn<QStringList>("notes");
        const QStringList all{"R1", "R2", "R3", "R4", "R5", "R6", "R7"};
        // R1 at 15:00 and R5 at 23:59:59 are both later in the day than the clock's 09:00. An end
        // taken as the day plus the current time would lose them.
        QTest::newRow("全部, a past end day, at 09:00") << "rb_1" << true << kDayBefore << kDayBefore << "" << false
                                                       << QStringList{"R1", "R2", "R5"};
        // The ends are given as D-1 and D-2. Swapped, the span runs from D-2 00:00:00 to D-1
        // 23:59:59, which adds R6 to the three rows of the day before.
        QTest::newRow("全部, first after last") << "rb_1" << true << kDayBefore << kTwoDaysBefore << "" << false
                                                << QStringList{"R1", "R2", "R5", "R6"};
        // R7 is stamped D 10:00, an hour after the clock, and still counts because today is taken
        // to its end.
        QTest::newRow("交接, to today, after the clock") << "rb_2" << true << kDayBefore << kDay << "" << false
                                                      << QStringList{"R1", "R7"};
        // Both days are D, yet R2 and R6 are older: with the span off the dates must have no
        // effect.
        QTest::newRow("缴款, no span") << "rb_3" << false << kDay << kDay << "" << false << QStringList{"R2", "R6"};
        QTest::newRow("下放, today") << "rb_4" << true << kDay << kDay << "" << false << QStringList{"R3"};
        // R4 lies exactly on the start of the span, so the start is inclusive.
        QTest::newRow("修改, today from 00:00:00") << "rb_5" << true << kDay << kDay << "" << false << QStringList{"R4"};
        // R5 has kind 4 and no date limit keeps it out here, so its absence shows that rb_5
        // matches kind 3 exactly and is not a catch-all for the higher kinds.
        QTest::newRow("修改, no span: kind 4 not") << "rb_5" << false << kDay << kDay << "" << false << QStringList{"R4"};
        QTest::newRow("全部, no span") << "rb_1" << false << kDay << kDay << "" << false << all;
        QTest::newRow("当班操作员 ticked, nobody chosen") << "rb_1" << false << kDay << kDay << "" << true << all;
        // 甲 also receives in R7, which is not expected: the operator is compared with 交班人员, the
        // one handing over, and not with 接班人员.
        QTest::newRow("甲 chosen") << "rb_1" << false << kDay << kDay << "甲" << false << QStringList{"R1", "R2", "R5"};
        // All three conditions together: 乙 hands over R3, R4, R6 and R7, kind 1 leaves R6, and D-2
        // 12:00 lies inside the span.
        QTest::newRow("乙 chosen, 缴款, two days") << "rb_3" << true << kTwoDaysBefore << kDayBefore << "乙" << false
                                                << QStringList{"R6"};
    }
    void filters()
    {
        QFETCH(QString, kind);
        QFETCH(bool, span);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QFETCH(QString, chosen);
        QFETCH(bool, tick);
        QFETCH(QStringList, notes);
        Desk f({2});
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        QVERIFY(f.addJournal());
        child<uo_comctl_datetime>(*f.window, QStringLiteral("uo_1"))->of_setdatetime(QDateTime(first, QTime(0, 0)));
        // Both ends are set to midnight, so the rows later on the end day can appear only if the
        // window itself stretches that day to its end.
        child<uo_comctl_datetime>(*f.window, QStringLiteral("uo_2"))->of_setdatetime(QDateTime(last, QTime(0, 0)));
        // cbx_1 is ticked when the window opens, so one click turns the span off.
        if (!span)
            QVERIFY(f.click("cbx_1"));
        QVERIFY(f.click(kind.toLatin1().constData()));
        auto *operatorBox = child<QCheckBox>(*f.window, QStringLiteral("cbx_2"));
        if (tick)
            QVERIFY(f.click("cbx_2"));
        // The tick is read before and after the choice, to show that choosing a name sets it
        // without a click on cbx_2.
        if (!chosen.isEmpty()) {
            QVERIFY(!operatorBox->isChecked());
            QVERIFY(driver::choose(child<QComboBox>(*f.window, QStringLiteral("ddlb_1")), chosen));
            QVERIFY(operatorBox->isChecked());
        }
        // cb_1 is not pressed after the settings, so this is the list the controls queried by
        // themselves.
        QCOMPARE(f.notes(), sorted(notes));
        QCOMPARE(f.messages.count(), 0);
    }

    // The window opens on the last 30 days with every kind; the operators offered are those of
    // right-1 levels, trimmed; a kind outside the code table shows its number and the light blue.
    void opensOnTheLastMonth()
    {
        Desk f({2});
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        QCOMPARE(f.window->windowTitle(), QStringLiteral("交接缴款记录"));
        QVERIFY(child<QRadioButton>(*f.window, QStringLiteral("rb_1"))->isChecked());
        QVERIFY(child<QCheckBox>(*f.window, QStringLiteral("cbx_1"))->isChecked());
        QVERIFY(!child<QCheckBox>(*f.window, QStringLiteral("cbx_2"))->isChecked());
        // Thirty days back from 2026-03-10: ten lead to 28 February, twenty more to the 8th.
        QCOMPARE(f_getdata(child<uo_comctl_datetime>(*f.window, QStringLiteral("uo_1"))), QStringLiteral("2026-02-08"));
        QCOMPARE(f_getdata(child<uo_comctl_datetime>(*f.window, QStringLiteral("uo_2"))), QStringLiteral("2026-03-10"));
        QVERIFY(f.addJournal());
        QCOMPARE(f.notes(), (QStringList{"R1", "R2", "R3", "R4", "R5", "R6", "R7"}));
        auto *operators = child<QComboBox>(*f.window, QStringLiteral("ddlb_1"));
        QStringList offered;
        for (int i = 0; i < operators->count(); ++i)
            offered << operators->itemText(i);
        // 乙 is stored with blanks and offered without them, 丁 is absent for want of right 1, and
        // the operator the hotel is seeded with is offered too.
        QCOMPARE(sorted(offered), sorted({QStringLiteral("乙"), QStringLiteral("甲"), fixtures::kSeededOperator}));
        // Nobody is chosen at first, in line with cbx_2 being clear.
        QCOMPARE(operators->currentIndex(), -1);
        const int r5 = f.rowOf("R5");
        // The store counts rows from 1 and the list of lines from 0, hence the minus one.
        // storeLines() gives the text shown, while a search on type compares the code number; kind
        // 4 has no name, so its number appears.
        QCOMPARE(storeLines(f.store(), QStringList{QStringLiteral("type")}).at(r5 - 1), QStringLiteral("4"));
        const QModelIndex number = f.list()->grid()->model()->index(r5 - 1, 0);
        QCOMPARE(number.data(Qt::BackgroundRole).value<QColor>(), QColor(168, 200, 240));
        const int r2 = f.rowOf("R2");
        QCOMPARE(storeLines(f.store(), QStringList{QStringLiteral("type")}).at(r2 - 1), QStringLiteral("上缴"));
        QCOMPARE(f.list()->grid()->model()->index(r2 - 1, 0).data(Qt::BackgroundRole).value<QColor>(),
                 QColor(255, 192, 192));
    }

    // Without right 12 no cell takes typing and Shift+F3 opens nothing; with it the people, the
    // amounts and the remark take typing, the number, the time and the kind never.
    void whoTypesWhat_data()
    {
        QTest::addColumn<QList<int>>("rights");
        QTest::addColumn<QStringList>("typeable");
        QTest::addColumn<QStringList>("opened");
        QTest::newRow("without right 12") << QList<int>{2} << QStringList{} << QStringList{};
        QTest::newRow("with right 12") << QList<int>{2, 12}
                                       << QStringList{"交班人员", "接班人员", "预付款", "营业款", "说明"}
                                       << QStringList{"w_jjgg"};
    }
    void whoTypesWhat()
    {
        QFETCH(QList<int>, rights);
        QFETCH(QStringList, typeable);
        QFETCH(QStringList, opened);
        Desk f(rights);
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        QVERIFY(f.addJournal());
        QStringList typed;
        // 说明 has to come last: typing into it changes the text typeIn() uses to find R2, and a
        // column after it would count as refusing the typing.
        for (const char *column : {"交缴编号", "交缴时间", "type", "交班人员", "接班人员", "预付款", "营业款", "说明"})
            if (f.typeIn("R2", column, QStringLiteral("1")))
                typed << QString::fromUtf8(column);
        QCOMPARE(typed, typeable);
        f.hotKey();
        QCOMPARE(f.responses.opened(), opened);
        // The typing has changed cells in the list but added or removed no record in the table.
        QCOMPARE(f.count(), 7);
    }

    // A deletion and corrections saved in one operation; then the list holds nothing pending.
    // 删除当前记录 answered No removes nothing; on an empty list it asks nothing.
    void deleteAndCorrect()
    {
        Desk f({2, 12});
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        QVERIFY(f.addJournal());
        // From here on R1 is known by its new remark, which is why the check after the save
        // searches for that text.
        QVERIFY(f.typeIn("R1", "说明", QStringLiteral("交班更正")));
        QVERIFY(f.typeIn("R2", "营业款", QStringLiteral("250.5")));
        // The first visit to the dialog answers No, and the seven rows counted afterwards show
        // that the record is still listed.
        f.responses.on(QStringLiteral("w_jjgg"), [&f](ResponseWindow &w) {
            f.list()->setRow(f.rowOf("R3"));
            f.messages.answer(2);
            driver::click(w, QStringLiteral("cb_2"));
        });
        f.hotKey();
        QCOMPARE(f.messages.last().title, QStringLiteral("询问"));
        QCOMPARE(f.messages.last().text, QStringLiteral("确认删除当前交接款记录吗?"));
        // No is the default button, so confirming without choosing keeps the record.
        QCOMPARE(f.messages.last().defaultButton, 2);
        QCOMPARE(f.store().rowCount(), 7);
        // The row number is worked out before the dialog opens and stays right because no row is
        // removed in between.
        f.saveInDialog(f.rowOf("R3"));
        QCOMPARE(f.messages.last().title, QStringLiteral("提示"));
        QCOMPARE(f.messages.last().text, QStringLiteral("操作成功!"));
        QCOMPARE(f.count(), 6);
        QCOMPARE(f.stored("COUNT(*)", "R3"), QStringLiteral("0"));
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT COUNT(*) FROM 交缴接表 WHERE 说明 = ?"), {QStringLiteral("交班更正")}).toInt(), 1);
        // Read through Money, so the comparison is on an amount with two decimals: the typed 250.5
        // has to come back as 250.50.
        QCOMPARE(Money::fromVariant(f.database.scalar(QStringLiteral("SELECT 营业款 FROM 交缴接表 WHERE 说明 = 'R2'"))).toPlain(),
                 QStringLiteral("250.50"));
        // A save that left its changes marked as pending would write them again the next time.
        QCOMPARE(f.store().modifiedCount() + f.store().deletedCount(), 0);

        // An empty list: nothing asked.
        child<uo_comctl_datetime>(*f.window, QStringLiteral("uo_1"))->of_setdatetime(QDateTime(kDay.addDays(5), QTime(0, 0)));
        child<uo_comctl_datetime>(*f.window, QStringLiteral("uo_2"))->of_setdatetime(QDateTime(kDay.addDays(5), QTime(0, 0)));
        // Both ends are now D+5, later than every record, so the query leaves the list empty.
        QVERIFY(f.click("cb_1"));
        QCOMPARE(f.store().rowCount(), 0);
        // Taken after the query, so an equal count further down means that cb_2 itself asked
        // nothing.
        const int boxes = f.messages.count();
        f.responses.on(QStringLiteral("w_jjgg"), [](ResponseWindow &w) { driver::click(w, QStringLiteral("cb_2")); });
        f.hotKey();
        QCOMPARE(f.messages.count(), boxes);
        QCOMPARE(f.count(), 6);
    }

    // Right 12 taken from the level after the window opened: the save is refused, nothing is
    // written and the corrections stay pending; given back, the same save goes through.
    void rightRevokedMeanwhile()
    {
        Desk f({2, 12});
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        QVERIFY(f.addJournal());
        QVERIFY(f.typeIn("R2", "接班人员", QStringLiteral("财务戊")));
        Transaction &t = f.database.sqlca();
        // The right is withdrawn in the database behind the open window. The dialog can still be
        // opened, so the refusal has to come from a check made at the time of the save.
        QVERIFY(t.execute(QStringLiteral("UPDATE 权限等级表 SET 权限位12 = 0 WHERE 等级名称 = ?"), {kLevel}) && t.commit());
        f.saveInDialog(f.rowOf("R6"));
        QCOMPARE(f.messages.last().title, QStringLiteral("错误"));
        QCOMPARE(f.messages.last().text, handover_records::kNoFinanceRight);
        QCOMPARE(f.stored("接班人员", "R2"), QStringLiteral("财务丙"));
        QCOMPARE(f.count(), 7);
        // Both counts stay at one: the refused save keeps the correction of R2 and the deletion of
        // R6 for another try.
        QCOMPARE(f.store().modifiedCount(), 1);
        QCOMPARE(f.store().deletedCount(), 1);

        QVERIFY(t.execute(QStringLiteral("UPDATE 权限等级表 SET 权限位12 = 1 WHERE 等级名称 = ?"), {kLevel}) && t.commit());
        // No row is passed, because the deletion of R6 is still pending; naming a row would delete
        // a second record. The seven records therefore end as six.
        f.saveInDialog();
        QCOMPARE(f.messages.last().text, QStringLiteral("操作成功!"));
        QCOMPARE(f.stored("接班人员", "R2"), QStringLiteral("财务戊"));
        QCOMPARE(f.count(), 6);
    }

    // A record another PC changed after the query refuses the save: the deletion before it is
    // rolled back and everything stays pending.
    void changedOnAnotherPc()
    {
        Desk f({2, 12});
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        QVERIFY(f.addJournal());
        // The list was read with 200.00 for R1. The correction makes it 210.00 here, while the
        // other PC writes 205.00 to the table.
        QVERIFY(f.typeIn("R1", "营业款", QStringLiteral("210")));
        const int r3 = f.rowOf("R3");
        // The first function is the other PC's change on a connection of its own, the second is
        // this window's save. An empty result means the race ran as planned; otherwise the text
        // says what went wrong.
        const QString race = raceWithOtherPc(
            f.database.connectionSpec(),
            [](Operation &op) {
                return op.execute(QStringLiteral("UPDATE 交缴接表 SET 营业款 = 205 WHERE 说明 = 'R1'"), {}, QStringLiteral("出错"));
            },
            [&] { f.saveInDialog(r3); });
        QVERIFY2(race.isEmpty(), qPrintable(race));
        QCOMPARE(f.messages.last().title, QStringLiteral("错误"));
        QCOMPARE(f.messages.last().text, QStringLiteral("数据已被其他操作改变，请重新查询。"));
        // Still seven: R3, deleted in the same save, has to come back when the update of R1 is
        // refused. A commit per record would leave six.
        QCOMPARE(f.count(), 7);
        QCOMPARE(Money::fromVariant(f.database.scalar(QStringLiteral("SELECT 营业款 FROM 交缴接表 WHERE 说明 = 'R1'"))).toPlain(),
                 QStringLiteral("205.00"));
        QCOMPARE(f.store().modifiedCount(), 1);
        QCOMPARE(f.store().deletedCount(), 1);
        // The operator's 210.00 stays in the list although the table now holds 205.00.
        QCOMPARE(f.store().itemMoney(f.rowOf("R1"), QStringLiteral("营业款")).toPlain(), QStringLiteral("210.00"));
    }

    // A query drops pending corrections and deletions without asking.
    void queryDropsPending()
    {
        Desk f({2, 12});
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        QVERIFY(f.addJournal());
        QVERIFY(f.typeIn("R1", "说明", QStringLiteral("改过")));
        f.responses.on(QStringLiteral("w_jjgg"), [&f](ResponseWindow &w) {
            f.list()->setRow(f.rowOf("R2"));
            f.messages.answer(1);
            driver::click(w, QStringLiteral("cb_2"));
            // cb_3 leaves the dialog without saving; the count at the end of the test still finds
            // seven records in the table.
            driver::click(w, QStringLiteral("cb_3"));
        });
        f.hotKey();
        // Brings a correction still open in its cell into the store, so that the query has a
        // pending correction to drop as well as a deletion.
        QVERIFY(f.list()->acceptText());
        QCOMPARE(f.store().rowCount(), 6);
        const int boxes = f.messages.count();
        QVERIFY(f.click("cb_1"));
        QCOMPARE(f.messages.count(), boxes);
        // R1 is back under its first label and R2 is listed again, both read anew from the table.
        QCOMPARE(f.notes(), (QStringList{"R1", "R2", "R3", "R4", "R5", "R6", "R7"}));
        QCOMPARE(f.store().modifiedCount() + f.store().deletedCount(), 0);
        QCOMPARE(f.count(), 7);
    }

    // The books still balance after a finance operator corrects the remark of a hand-over and
    // the finance name of a hand-up: the shifts' replay takes the records as they stand.
    void correctedRecordKeepsTheBooks()
    {
        const QString desk = QStringLiteral("总台1");
        const QString onDuty = QStringLiteral("张三");
        // The builder takes desk and onDuty by reference, so they are declared before the Desk
        // that uses them.
        Desk f({2, 12}, [&](fixtures::Hotel &h) {
            h.terminal(desk, {.onDuty = onDuty})
                .shift(desk, {.onDuty = onDuty, .start = at(kDay, 8, 0)})
                .earlierShift(desk, {.takings = Money::fromCents(50000), .handing = QStringLiteral("李四")});
        });
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        // The hand-up below is given neither a terminal nor an operator, so the session has to
        // name them first.
        session::setTerminal(desk);
        session::setFrontDesk(onDuty, at(kDay, 8, 0));
        {
            // The operation gets a scope of its own, so it has ended before the books are checked
            // on the same connection.
            Operation op(f.database.sqlca());
            QVERIFY(transfers::handUp(op, {.finance = QStringLiteral("财务丙"), .at = at(kDay, 8, 30),
                                           .deposits = Money(), .takings = Money::fromCents(10000), .remark = QStringLiteral("上缴")}));
            QVERIFY(op.commit());
        }
        // Checked before the corrections too, so that a failure at the end points to them and not
        // to the setup.
        REQUIRE_BOOKS_BALANCE(f.database.sqlca());
        QVERIFY(f.click("cb_1"));
        // One record is the hand-over of the earlier shift, kind 0, and the other the hand-up just
        // made, kind 1. They are told apart by kind because their remarks are about to change.
        QCOMPARE(f.store().rowCount(), 2);
        const int handOver = f.store().find(dw::where(QStringLiteral("type"), dw::Op::Eq, 0));
        const int handUp = f.store().find(dw::where(QStringLiteral("type"), dw::Op::Eq, 1));
        QVERIFY(handOver > 0 && handUp > 0);
        QVERIFY(frame_drive::typeInCell(f.list(), handOver, QStringLiteral("说明"), QStringLiteral("交班说明更正")));
        QVERIFY(frame_drive::typeInCell(f.list(), handUp, QStringLiteral("接班人员"), QStringLiteral("财务丁")));
        f.saveInDialog();
        QCOMPARE(f.messages.last().text, QStringLiteral("操作成功!"));
        REQUIRE_BOOKS_BALANCE(f.database.sqlca());
    }

    // Print and export take the rows listed, with a correction not saved as it stands.
    void printAndExport()
    {
        Desk f({2, 12});
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        QVERIFY(f.addJournal());
        // Kind 1 leaves R2 and R6, which makes the printed and exported rows differ from the whole
        // journal.
        QVERIFY(f.click("rb_3"));
        QVERIFY(f.typeIn("R2", "说明", QStringLiteral("未存更正")));
        QVERIFY(f.list()->acceptText());
        QVERIFY(f.click("cb_2"));
        // A QPointer turns null if the preview is destroyed, where a plain pointer would dangle.
        QPointer<QWidget> preview = windows::find(QString::fromLatin1(names::w_print_preview));
        QVERIFY(preview);
        const dw::DataStore &printed = child<dw::ReportView>(*preview, QStringLiteral("dw_print"))->store();
        // R2 appears under the remark not yet saved, so the preview is filled from the list and
        // not by a new query.
        QCOMPARE(sorted(storeLines(printed, QStringList{QStringLiteral("说明"), QStringLiteral("营业款")})),
                 (QStringList{"R6|￥60.00", "未存更正|￥300.00"}));
        preview->close();
        driver::settle();

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("records.xlsx"));
        // First the file question is answered without a path, and the export has to write nothing.
        f.files.answer(QString());
        QVERIFY(f.click("cb_3"));
        QVERIFY(!QFile::exists(path));
        // Counted between the two exports, so the one extra message belongs to the second.
        const int boxes = f.messages.count();
        f.files.answer(path);
        QVERIFY(f.click("cb_3"));
        QCOMPARE(f.messages.count(), boxes + 1);
        QCOMPARE(f.messages.last().title, QStringLiteral("成功"));
        QCOMPARE(f.messages.last().text, QStringLiteral("数据导出成功！"));
        // An xlsx file is a zip archive, and its cell texts can be kept together in this entry, so
        // one entry is enough to look for them.
        const QString strings = unzipEntry(path, QStringLiteral("xl/sharedStrings.xml"));
        if (strings.isEmpty())
            QSKIP("no unzip to read the file back");
        for (const QString &expected : {QStringLiteral("说明"), QStringLiteral("交班员工"), QStringLiteral("未存更正"),
                                        QStringLiteral("R6")})
            QVERIFY2(strings.contains(expected), qPrintable(expected));
        // R1 is of kind 0 and filtered out of the list, so its label must not reach the file.
        QVERIFY(!strings.contains(QStringLiteral("R1")));
    }
};

// Supplies main() with the application object. The moc file is included after it because a class
// with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(FlowHandoverTest)
#include "tst_flow_handover.moc"
