#include "back_office_desk.h"
#include "fault_sweep.h"
#include "other_pc.h"
#include "payroll_drive.h"
#include "refused_updates.h"
#include "type_sizes.h"

#include "hr/payroll/names.h"
#include "hr/payroll/payroll_period.h"
#include "hr/payroll/w_rscsh.h"
#include "hr/payroll/w_rsgzyj.h"
#include "hr/payroll/w_rssz.h"
#include "platform/dw_control.h"
#include "platform/dw_store.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_picbutton.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

// 人事工资: the payroll period (初始设置), its month close (工资月结) and the departments, posts
// and pay items (基本设置), as the operator with the right 人事工资 reaches them.
namespace {

const QDateTime kNow(QDate(2026, 12, 21), QTime(9, 0));
const QString kQuestion = QStringLiteral("你确实想删除吗!");

using payroll_drive::enter;

// "nd|yf" of a stored period, or empty for none.
bool storePeriod(Transaction &t, const QString &period)
{
    if (period.isEmpty())
        return true;
    const QStringList p = period.split(QLatin1Char('|'));
    return t.execute(QStringLiteral("INSERT INTO u_rscsh (id, nd, yf) VALUES (1, ?, ?)"), {p.at(0), p.at(1)}) && t.commit();
}

} // namespace

class PayrollSetupTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<back_office::Desk> desk;

    // The rows of `sql` as another PC reads them, each row's texts joined by "|".
    QStringList stored(const QString &sql)
    {
        Transaction other(QStringLiteral("reader"));
        if (!other.connect(desk->database.connectionSpec()))
            return {QStringLiteral("not connected")};
        QStringList rows;
        for (const Row &row : other.select(sql)) {
            QStringList values;
            for (int c = 0; c < row.columns().size(); ++c)
                values << row.value(c).toString();
            rows << values.join(QLatin1Char('|'));
        }
        return rows;
    }
    QStringList periods() { return stored(QStringLiteral("SELECT nd, yf FROM u_rscsh")); }
    QString shown(const payroll::PeriodWindow &w) { return w.em_1->text() + QLatin1Char('|') + w.em_2->text(); }

    // A click on the tab with `caption`, as the operator picks a page.
    void pickTab(w_rssz &w, const QString &caption)
    {
        payroll_drive::pickTab(w.tab_1, caption);
        QCOMPARE(w.tab_1->tabText(w.tab_1->currentIndex()), caption);
    }
    // Adds a row to the selected list and types "column=value" into it.
    void addTyped(w_rssz &w, dw::DataWindow *list, const QStringList &cells)
    {
        QVERIFY(driver::click(w.uo_1));
        const int row = list->rowCount();
        QCOMPARE(list->getRow(), row);
        for (const QString &cell : cells) {
            const QStringList c = cell.split(QLatin1Char('='));
            QVERIFY(frame_drive::typeInCell(list, row, c.at(0), c.at(1)));
        }
    }

private slots:
    void init()
    {
        desk = std::make_unique<back_office::Desk>(kNow, QList<int>{7});
        REQUIRE_DATABASE(desk->database);
    }
    void cleanup()
    {
        driver::closeWorkWindows();
        desk.reset();
    }

    // 初始设置 shows the stored period and 确定 stores the fields as typed: the first save
    // inserts the one row, later ones update it (also unchanged, also backwards).
    void periodIsSetAsTyped_data()
    {
        QTest::addColumn<QString>("before");  // "nd|yf", empty: no row
        QTest::addColumn<QString>("typed");   // "year|month", empty: as shown
        QTest::addColumn<QString>("after");
        QTest::newRow("empty table inserts") << "" << "2009|3" << "2009|3";
        QTest::newRow("one row, unchanged") << "2008|12" << "" << "2008|12";
        QTest::newRow("one row, moved back") << "2010|5" << "2001|1" << "2001|1";
    }
    void periodIsSetAsTyped()
    {
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(QString, after);
        QVERIFY(storePeriod(desk->t(), before));
        QPointer<w_rscsh> w = frame_drive::fromMenu<w_rscsh>(QStringLiteral("m_初始设置"), names::w_rscsh);
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("初始设置"));
        QCOMPARE(shown(*w), before.isEmpty() ? QStringLiteral("|") : before);
        if (!typed.isEmpty()) {
            enter(w->em_1, typed.section(QLatin1Char('|'), 0, 0));
            enter(w->em_2, typed.section(QLatin1Char('|'), 1, 1));
        }
        QVERIFY(driver::click(w->uo_1));
        QCOMPARE(desk->messages.last().title, QStringLiteral("提示"));
        QCOMPARE(desk->messages.texts(), QStringList{QStringLiteral("设置成功!")});
        QCOMPARE(periods(), QStringList{after});
        QCOMPARE(shown(*w), after);
        QVERIFY(driver::click(w->uo_2));
        driver::settle();
        QVERIFY(!w);
    }

    // Both fields and their labels are 10-point Arial, the fields though their class carries 12.
    void fieldsAndLabelsInTheirDesignedType()
    {
        QPointer<w_rscsh> w = frame_drive::fromMenu<w_rscsh>(QStringLiteral("m_初始设置"), names::w_rscsh);
        QVERIFY(w);
        QCOMPARE(wrongTypeSizes(w, {{"st_1", 10, false, "Arial"}, {"em_1", 10, false, "Arial"},
                                    {"st_2", 10, false, "Arial"}, {"em_2", 10, false, "Arial"}}),
                 QString());
    }

    // The month spins within 1 and 12, the year one year a step.
    void fieldsSpinWithinTheirRange()
    {
        QVERIFY(storePeriod(desk->t(), QStringLiteral("2008|12")));
        QPointer<w_rscsh> w = frame_drive::fromMenu<w_rscsh>(QStringLiteral("m_初始设置"), names::w_rscsh);
        QVERIFY(w);
        w->em_2->setFocus();
        QTest::keyClick(w->em_2, Qt::Key_Up);
        QCOMPARE(w->em_2->text(), QStringLiteral("12"));
        enter(w->em_2, QStringLiteral("1"));
        QTest::keyClick(w->em_2, Qt::Key_Down);
        QCOMPARE(w->em_2->text(), QStringLiteral("1"));
        QTest::keyClick(w->em_2, Qt::Key_Up);
        QCOMPARE(w->em_2->text(), QStringLiteral("2"));
        w->em_1->setFocus();
        QTest::keyClick(w->em_1, Qt::Key_Up);
        QCOMPARE(w->em_1->text(), QStringLiteral("2009"));
    }

    // On a fresh database the year box is empty: a year typed after a click anywhere in it is
    // taken, so 初始设置 stores it and 工资查询 queries it.
    void aTypedYearIsTaken_data()
    {
        QTest::addColumn<QString>("menuItem");
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("clickedAt");  // pixels from the box's left edge; -1: its right end
        QTest::newRow("初始设置, click at the right end") << "m_初始设置" << names::w_rscsh << -1;
        QTest::newRow("初始设置, click at the left edge") << "m_初始设置" << names::w_rscsh << 2;
        QTest::newRow("工资查询, click at the right end") << "m_工资查询" << names::w_rsgzcx << -1;
    }
    void aTypedYearIsTaken()
    {
        QFETCH(QString, menuItem);
        QFETCH(QString, window);
        QFETCH(int, clickedAt);
        QVERIFY(desk->t().execute(QStringLiteral("INSERT INTO u_rsgzb (nd, yf, ygbh, xm, bm, hj) VALUES ('2026', '3', '001', '张三', '财务部', 100)")));
        QVERIFY(desk->t().commit());
        QPointer<SheetWindow> w = frame_drive::fromMenu(menuItem, qPrintable(window));
        QVERIFY(w);
        auto *year = driver::child<nvo_color_editmask>(*w, QStringLiteral("em_1"));
        QCOMPARE(year->text(), QString());
        auto *box = year->findChild<QLineEdit *>();
        QVERIFY(box);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(clickedAt < 0 ? box->width() - 3 : clickedAt, box->height() / 2));
        QVERIFY(driver::type(year, QStringLiteral("2026")));
        driver::leave(year);
        QCOMPARE(year->text(), QStringLiteral("2026"));
        enter(driver::child<nvo_color_editmask>(*w, QStringLiteral("em_2")), QStringLiteral("3"));
        QVERIFY(driver::click(driver::child(*w, QStringLiteral("uo_1"))));
        if (window == QLatin1String(names::w_rscsh)) {
            QCOMPARE(desk->messages.texts(), QStringList{QStringLiteral("设置成功!")});
            QCOMPARE(periods(), QStringList{QStringLiteral("2026|3")});
        } else {
            QCOMPARE(driver::child<dw::DataWindow>(*w, QStringLiteral("dw_1"))->rowCount(), 1);
        }
    }

    // Two PCs saving the first period at once leave one row: the later save's.
    void twoFirstSavesLeaveOneRow()
    {
        QPointer<w_rscsh> w = frame_drive::fromMenu<w_rscsh>(QStringLiteral("m_初始设置"), names::w_rscsh);
        QVERIFY(w);
        enter(w->em_1, QStringLiteral("2009"));
        enter(w->em_2, QStringLiteral("3"));
        const QString race = raceWithOtherPc(
            desk->database.connectionSpec(),
            [](Operation &op) { return payroll::writePeriod(op, {QStringLiteral("2010"), QStringLiteral("7")}); },
            [&] { QVERIFY(driver::click(w->uo_1)); });
        QVERIFY2(race.isEmpty(), qPrintable(race));
        QCOMPARE(desk->messages.texts(), QStringList{QStringLiteral("设置成功!")});
        QCOMPARE(periods(), QStringList{QStringLiteral("2009|3")});
    }

    // A refused write shows the database's text under "错误", keeps the stored period and the
    // fields as typed; the next 确定 saves them.
    void refusedSaveKeepsTheFields()
    {
        QVERIFY(storePeriod(desk->t(), QStringLiteral("2008|12")));
        QVERIFY(fixtures::refuseUpdates(desk->t(), QStringLiteral("u_rscsh")));
        QPointer<w_rscsh> w = frame_drive::fromMenu<w_rscsh>(QStringLiteral("m_初始设置"), names::w_rscsh);
        QVERIFY(w);
        enter(w->em_1, QStringLiteral("2009"));
        enter(w->em_2, QStringLiteral("1"));
        QVERIFY(driver::click(w->uo_1));
        QCOMPARE(desk->messages.count(), 1);
        QCOMPARE(desk->messages.last().title, QStringLiteral("错误"));
        QVERIFY2(desk->messages.last().text.contains(QStringLiteral("refused")), qPrintable(desk->messages.last().text));
        QCOMPARE(periods(), QStringList{QStringLiteral("2008|12")});
        QCOMPARE(shown(*w), QStringLiteral("2009|1"));

        QVERIFY(fixtures::allowStatements(desk->t(), QStringLiteral("u_rscsh")));
        desk->messages.clear();
        QVERIFY(driver::click(w->uo_1));
        QCOMPARE(desk->messages.texts(), QStringList{QStringLiteral("设置成功!")});
        QCOMPARE(periods(), QStringList{QStringLiteral("2009|1")});
    }

    // A refused write or commit of either period window: the database's text under "错误", the
    // stored period unchanged, 初始设置 keeping what was typed and 工资月结 the period it read.
    void refusedPeriodWritesChangeNothing_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("atCommit");  // refused by the commit (the server only)
        QTest::addColumn<QString>("kept");   // what the fields show afterwards
        QTest::newRow("初始设置, commit") << "m_初始设置" << true << "2009|1";
        QTest::newRow("工资月结, update") << "m_工资月结" << false << "2008|12";
        QTest::newRow("工资月结, commit") << "m_工资月结" << true << "2008|12";
    }
    void refusedPeriodWritesChangeNothing()
    {
        QFETCH(QString, item);
        QFETCH(bool, atCommit);
        QFETCH(QString, kept);
        if (atCommit && TestDatabase::backend() != QLatin1String("postgres"))
            QSKIP("the embedded database has no deferred refusal");
        QVERIFY(storePeriod(desk->t(), QStringLiteral("2008|12")));
        QVERIFY(atCommit ? fixtures::refuseCommitsAfter(desk->t(), QStringLiteral("u_rscsh"), QStringLiteral("UPDATE"))
                         : fixtures::refuseUpdates(desk->t(), QStringLiteral("u_rscsh")));
        QVERIFY(frame_drive::chooseMenuItem(item));
        payroll::PeriodWindow *w = nullptr;
        for (const char *name : {names::w_rscsh, names::w_rsgzyj}) {
            if (auto *opened = windows::find<payroll::PeriodWindow>(QString::fromLatin1(name)))
                w = opened;
        }
        QVERIFY(w);
        if (auto *setting = qobject_cast<w_rscsh *>(w)) {
            enter(setting->em_1, QStringLiteral("2009"));
            enter(setting->em_2, QStringLiteral("1"));
        }
        QVERIFY(driver::click(w->uo_1));
        QCOMPARE(desk->messages.count(), 1);
        QCOMPARE(desk->messages.last().title, QStringLiteral("错误"));
        QVERIFY2(desk->messages.last().text.contains(QStringLiteral("refused")), qPrintable(desk->messages.last().text));
        QCOMPARE(periods(), QStringList{QStringLiteral("2008|12")});
        QCOMPARE(shown(*w), kept);
    }

    // A fault at each statement and at the commit of either period window, on every server:
    // the database's text under "错误", the stored period unchanged, the fields as before the
    // press; the clean run then stores the period.
    void aFaultAnywhereKeepsThePeriod_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("before");  // the stored period, empty for none
        QTest::addColumn<QString>("after");
        QTest::newRow("初始设置, the first") << "m_初始设置" << "" << "2009|1";
        QTest::newRow("初始设置, a later one") << "m_初始设置" << "2008|12" << "2009|1";
        QTest::newRow("工资月结") << "m_工资月结" << "2008|12" << "2009|1";
    }
    void aFaultAnywhereKeepsThePeriod()
    {
        QFETCH(QString, item);
        QFETCH(QString, before);
        QFETCH(QString, after);
        QVERIFY(storePeriod(desk->t(), before));
        QVERIFY(frame_drive::chooseMenuItem(item));
        payroll::PeriodWindow *w = nullptr;
        for (const char *name : {names::w_rscsh, names::w_rsgzyj}) {
            if (auto *opened = windows::find<payroll::PeriodWindow>(QString::fromLatin1(name)))
                w = opened;
        }
        QVERIFY(w);
        if (auto *setting = qobject_cast<w_rscsh *>(w)) {
            enter(setting->em_1, QStringLiteral("2009"));
            enter(setting->em_2, QStringLiteral("1"));
        }
        const QString fields = shown(*w);
        const faults::Result swept = faults::sweep(desk->t(), [&] {
            desk->messages.clear();
            driver::click(w->uo_1);
        }, [&](const QString &where) {
            const bool told = desk->messages.count() == 1 && desk->messages.last().title == QStringLiteral("错误")
                              && desk->messages.last().text.contains(Transaction::kInjectedFault);
            if (!told || shown(*w) != fields)
                qWarning("%s: %s / %s", qPrintable(where), qPrintable(desk->messages.texts().join(QLatin1String(" / "))),
                         qPrintable(shown(*w)));
            return told && shown(*w) == fields;
        });
        QVERIFY2(swept.ok, qPrintable(swept.problem));
        QCOMPARE(desk->messages.count(), 1);
        QCOMPARE(desk->messages.last().title, QStringLiteral("提示"));
        QCOMPARE(periods(), QStringList{after});
        QCOMPARE(shown(*w), after);
    }

    // 工资月结 moves the period read at opening on by one month; a second press writes the same
    // period again, so one opening advances it once.
    void monthCloseAdvancesOnce_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("December to January") << "2008|12" << "2009|1";
        QTest::newRow("3 to 4") << "2008|3" << "2008|4";
        QTest::newRow("9 to 10") << "2008|9" << "2008|10";
    }
    void monthCloseAdvancesOnce()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QVERIFY(storePeriod(desk->t(), before));
        QPointer<w_rsgzyj> w = frame_drive::fromMenu<w_rsgzyj>(QStringLiteral("m_工资月结"), names::w_rsgzyj);
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("工资月结"));
        QCOMPARE(shown(*w), before);
        QVERIFY(w->em_1->displayOnly() && w->em_2->displayOnly());
        for (int press = 1; press <= 2; ++press) {
            QVERIFY(driver::click(w->uo_1));
            QCOMPARE(desk->messages.last().title, QStringLiteral("提示"));
            QCOMPARE(desk->messages.count(), press);
            QCOMPARE(desk->messages.last().text, QStringLiteral("工资月结成功!"));
            QCOMPARE(periods(), QStringList{after});
            QCOMPARE(shown(*w), after);
        }
    }

    // Two PCs closing the same month at once advance the period once.
    void twoPcsCloseTheMonthOnce()
    {
        QVERIFY(storePeriod(desk->t(), QStringLiteral("2008|12")));
        QPointer<w_rsgzyj> w = frame_drive::fromMenu<w_rsgzyj>(QStringLiteral("m_工资月结"), names::w_rsgzyj);
        QVERIFY(w);
        const QString race = raceWithOtherPc(
            desk->database.connectionSpec(),
            [](Operation &op) {
                const std::optional<payroll::Period> read = payroll::readPeriod(op.transaction());
                return read && payroll::writePeriod(op, payroll::next(*read));
            },
            [&] { QVERIFY(driver::click(w->uo_1)); });
        QVERIFY2(race.isEmpty(), qPrintable(race));
        QCOMPARE(desk->messages.texts(), QStringList{QStringLiteral("工资月结成功!")});
        QCOMPARE(periods(), QStringList{QStringLiteral("2009|1")});
    }

    // With no stored period the close has nothing to start from: 确定 stays disabled and the
    // table stays empty.
    void monthCloseWithoutPeriodWritesNothing()
    {
        QPointer<w_rsgzyj> w = frame_drive::fromMenu<w_rsgzyj>(QStringLiteral("m_工资月结"), names::w_rsgzyj);
        QVERIFY(w);
        QCOMPARE(shown(*w), QStringLiteral("|"));
        QVERIFY(!w->uo_1->isEnabled());
        w->uo_1->setFocus();
        QTest::keyClick(w->uo_1, Qt::Key_Space);
        driver::settle();
        QCOMPARE(desk->messages.count(), 0);
        QCOMPARE(periods(), QStringList{});
        QVERIFY(w->uo_2->isEnabled());
    }

    // Rows added on 部门 and typed into are inserted by its 保存, an untouched one is not; the
    // other tabs' pending rows wait for their own 保存. A new pay item holds no direction; saved
    // without one it adds; names are cut at 20 GBK bytes.
    void eachTabSavesItsOwnList()
    {
        QPointer<w_rssz> w = frame_drive::fromMenu<w_rssz>(QStringLiteral("m_基本设置"), names::w_rssz);
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("基本设置"));
        QCOMPARE(w->tab_1->currentIndex(), 0);

        pickTab(*w, QStringLiteral("职务"));
        addTyped(*w, w->dw_2, {"bh=01", "zw=经理", "zwgz=1500.5"});
        pickTab(*w, QStringLiteral("工资项目"));
        addTyped(*w, w->dw_3, {"bh=1", "gzxm=基本工资"});
        QVERIFY(w->dw_3->store().item(1, QStringLiteral("flag")).isNull());
        pickTab(*w, QStringLiteral("部门"));
        addTyped(*w, w->dw_1, {"bh=01", "bmmc=前厅部"});
        addTyped(*w, w->dw_1, {"bh=01", "bmmc=前厅部"});
        addTyped(*w, w->dw_1, {"bmmc=一二三四五六七八九十十一"});
        QVERIFY(driver::click(w->uo_1));  // left untouched
        QVERIFY(driver::click(w->uo_3));
        QCOMPARE(desk->messages.count(), 0);
        QCOMPARE(stored(QStringLiteral("SELECT bh, bmmc FROM u_rsbm ORDER BY u_id")),
                 (QStringList{"01|前厅部", "01|前厅部", "|一二三四五六七八九十"}));
        QCOMPARE(stored(QStringLiteral("SELECT zw FROM u_rszw")), QStringList{});
        QCOMPARE(stored(QStringLiteral("SELECT gzxm FROM u_rsgzxm")), QStringList{});

        pickTab(*w, QStringLiteral("工资项目"));
        addTyped(*w, w->dw_3, {"bh=2", "gzxm=扣款"});
        QVERIFY(frame_drive::chooseInCell(w->dw_3, 2, QStringLiteral("flag"), QStringLiteral("减少")));
        QVERIFY(driver::click(w->uo_1));  // left untouched
        QVERIFY(w->dw_3->store().item(3, QStringLiteral("flag")).isNull());
        QVERIFY(driver::click(w->uo_3));
        QCOMPARE(desk->messages.count(), 0);
        QCOMPARE(stored(QStringLiteral("SELECT bh, gzxm, flag FROM u_rsgzxm ORDER BY u_id")),
                 (QStringList{"1|基本工资|1", "2|扣款|0"}));
        QCOMPARE(stored(QStringLiteral("SELECT zw FROM u_rszw")), QStringList{});

        pickTab(*w, QStringLiteral("职务"));
        QVERIFY(driver::click(w->uo_3));
        QCOMPARE(stored(QStringLiteral("SELECT bh, zw, CAST(ROUND(zwgz * 100) AS INTEGER) FROM u_rszw")),
                 QStringList{"01|经理|150050"});
    }

    // 删除 asks with No preselected: No keeps the row, Yes takes it from the list at once and
    // from the table at the next 保存; on an empty list Yes removes nothing.
    void deletionAsksAndWaitsForTheSave()
    {
        Transaction &t = desk->t();
        for (const char *post : {"经理", "领班"})
            QVERIFY(t.execute(QStringLiteral("INSERT INTO u_rszw (bh, zw) VALUES ('', ?)"), {QString::fromUtf8(post)}));
        QVERIFY(t.commit());
        QPointer<w_rssz> w = frame_drive::fromMenu<w_rssz>(QStringLiteral("m_基本设置"), names::w_rssz);
        QVERIFY(w);

        desk->messages.answer(1);
        QVERIFY(driver::click(w->uo_2));  // 部门: empty
        QCOMPARE(desk->messages.texts(), QStringList{kQuestion});
        QCOMPARE(desk->messages.last().title, QStringLiteral("询问:"));
        QCOMPARE(desk->messages.last().defaultButton, 2);
        QCOMPARE(w->dw_1->rowCount(), 0);

        pickTab(*w, QStringLiteral("职务"));
        QCOMPARE(w->dw_2->rowCount(), 2);
        QVERIFY(w->dw_2->setRow(1));
        desk->messages.answer(2);
        QVERIFY(driver::click(w->uo_2));
        QCOMPARE(w->dw_2->rowCount(), 2);
        desk->messages.answer(1);
        QVERIFY(driver::click(w->uo_2));
        QCOMPARE(w->dw_2->rowCount(), 1);
        QCOMPARE(stored(QStringLiteral("SELECT zw FROM u_rszw ORDER BY u_id")), (QStringList{"经理", "领班"}));
        QVERIFY(driver::click(w->uo_3));
        QCOMPARE(stored(QStringLiteral("SELECT zw FROM u_rszw ORDER BY u_id")), QStringList{"领班"});
    }

    // A refused save says "保存数据不成功!" under "错误：", writes none of the list's rows and
    // keeps them all, so that the next 保存 writes them.
    void refusedSaveKeepsTheRows()
    {
        QVERIFY(fixtures::refuseStatements(desk->t(), QStringLiteral("u_rsbm"), QStringLiteral("INSERT"),
                                           QStringLiteral("NEW.bh = '02'")));
        QPointer<w_rssz> w = frame_drive::fromMenu<w_rssz>(QStringLiteral("m_基本设置"), names::w_rssz);
        QVERIFY(w);
        addTyped(*w, w->dw_1, {"bh=01", "bmmc=前厅部"});
        addTyped(*w, w->dw_1, {"bh=02", "bmmc=客房部"});
        QVERIFY(driver::click(w->uo_3));
        QCOMPARE(desk->messages.last().title, QStringLiteral("错误："));
        QVERIFY(desk->messages.last().text.startsWith(QStringLiteral("保存数据不成功!")));
        QCOMPARE(stored(QStringLiteral("SELECT bmmc FROM u_rsbm")), QStringList{});
        QCOMPARE(w->dw_1->rowCount(), 2);
        QCOMPARE(w->dw_1->store().itemString(2, QStringLiteral("bmmc")), QStringLiteral("客房部"));

        QVERIFY(fixtures::allowStatements(desk->t(), QStringLiteral("u_rsbm")));
        desk->messages.clear();
        QVERIFY(driver::click(w->uo_3));
        QCOMPARE(desk->messages.count(), 0);
        QCOMPARE(stored(QStringLiteral("SELECT bmmc FROM u_rsbm ORDER BY u_id")), (QStringList{"前厅部", "客房部"}));
    }

    // A fault at each statement and at the commit of a 保存 that deletes one post and adds
    // another: "保存数据不成功!" under "错误：", nothing written, both changes kept for the next 保存.
    void aFailedListSaveKeepsTheRows()
    {
        Transaction &t = desk->t();
        for (const char *post : {"经理", "领班"})
            QVERIFY(t.execute(QStringLiteral("INSERT INTO u_rszw (bh, zw) VALUES ('', ?)"), {QString::fromUtf8(post)}));
        QVERIFY(t.commit());
        QPointer<w_rssz> w = frame_drive::fromMenu<w_rssz>(QStringLiteral("m_基本设置"), names::w_rssz);
        QVERIFY(w);
        pickTab(*w, QStringLiteral("职务"));
        QVERIFY(w->dw_2->setRow(1));
        desk->messages.answer(1);
        QVERIFY(driver::click(w->uo_2));
        addTyped(*w, w->dw_2, {"bh=03", "zw=收银员"});
        const faults::Result swept = faults::sweep(t, [&] {
            desk->messages.clear();
            driver::click(w->uo_3);
        }, [&](const QString &where) {
            const bool told = desk->messages.count() == 1 && desk->messages.last().title == QStringLiteral("错误：")
                              && desk->messages.last().text.startsWith(QStringLiteral("保存数据不成功!"))
                              && desk->messages.last().text.contains(Transaction::kInjectedFault);
            const bool kept = w->dw_2->rowCount() == 2 && w->dw_2->store().deletedCount() == 1
                              && w->dw_2->store().itemString(2, QStringLiteral("zw")) == QStringLiteral("收银员");
            if (!told || !kept)
                qWarning("%s: %s", qPrintable(where), qPrintable(desk->messages.texts().join(QLatin1String(" / "))));
            return told && kept;
        });
        QVERIFY2(swept.ok, qPrintable(swept.problem));
        QCOMPARE(desk->messages.count(), 0);
        QCOMPARE(stored(QStringLiteral("SELECT bh, zw FROM u_rszw ORDER BY u_id")), (QStringList{"|领班", "03|收银员"}));
    }
};

QTEST_MAIN(PayrollSetupTest)
#include "tst_payroll_setup.moc"
