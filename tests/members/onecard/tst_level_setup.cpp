/*
 * Drives the level setup window and its two dialogs with clicks and keys on a test desk, then
 * compares the stored rows, the messages told and what the window shows. Levels, accounts and the
 * policy are seeded and read back through `desk.sqlhy()`, the connection on which faults are armed
 * too. A window is played by a handler registered in `desk.responses` before the click that opens
 * it; `inSetup` does this for the setup window and `inDialog` nests a dialog inside it. Handlers
 * copy what they see into locals of the test, as the widgets are read while their window is open,
 * and most comparisons follow once it has closed.
 */
#include "clipboard_input.h"
#include "fault_sweep.h"
#include "form_drive.h"
#include "member_desk.h"
#include "members/onecard/levels_data.h"
#include "members/onecard/names.h"
#include "platform/dw_control.h"
#include "platform/text.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>

#include <functional>

// 一卡通设置 as an administrator opens it from the frame menu: the policy lines and their
// save, the level list and its delete, and the two level dialogs it opens.
namespace {

// The names under which the desk registers and counts the windows. `inDialog` also tells by `kAdd`
// which button to press.
const QString kSetup = QString::fromLatin1(names::w_hysz);
const QString kAdd = QString::fromLatin1(names::w_hysz_xzhy);
const QString kChange = QString::fromLatin1(names::w_hysz_xghy);
// Compared as a whole text, so a change of wording or punctuation in the window's message has to
// be made here too.
const QString kInUse = QStringLiteral("此会员等级正在使用,想要删除此会员等级请修改会员基本信息内会员等级设置.");

// Seeds one level at a fixed rate of 9, which `storedLevels` reads back as "9.00". A QVERIFY that
// fails in here marks the test failed but returns from this helper alone; the calling test goes
// on.
void addLevel(member_desk::Desk &desk, const QString &number, const QString &name, const QString &points = QStringLiteral("0"))
{
    Transaction &t = desk.sqlhy();
    QVERIFY2(t.execute(QStringLiteral("INSERT INTO xy_hysz (hydjbh, hydj, csjf, dzbl) VALUES (?, ?, ?, 9)"), {number, name, points}),
             qPrintable(t.sqlerrtext));
    // Committed so that the window's work starts outside the seeding transaction and a second
    // connection, as in `deleteMeetsAnotherPc`, can see the rows.
    QVERIFY(t.commit());
}

// Seeds accounts that differ in card number and level. `hydj` holds the level's name, not its
// number, which is why renaming a level has to touch the accounts and why a delete looks for
// holders by name.
void addAccounts(member_desk::Desk &desk, const QList<std::pair<QString, QString>> &cardsAndLevels)
{
    Transaction &t = desk.sqlhy();
    for (const auto &[card, level] : cardsAndLevels)
        QVERIFY2(t.execute(QStringLiteral("INSERT INTO xy_hygl (hybh, hyxm, hyklx, dqzt, dqjf, czje, xfje, hydj, cs, xfcs) "
                                          "VALUES (?, '客人', '折扣卡', '可供', 0, 0, 0, ?, 0, 0)"),
                           {card, level}),
                 qPrintable(t.sqlerrtext));
    QVERIFY(t.commit());
}

// Each account's card and level, by card.
QStringList accountLevels(member_desk::Desk &desk)
{
    // The ORDER BY gives the list a fixed order, so a test can compare it position by position. An
    // account without a level reads "C4=".
    QStringList found;
    for (const Row &row : desk.sqlhy().select(QStringLiteral("SELECT hybh, hydj FROM xy_hygl ORDER BY hybh")))
        found << row.text(QStringLiteral("hybh")) + QLatin1Char('=') + row.text(QStringLiteral("hydj"));
    return found;
}

// Each level as "number name points rate", by number.
QStringList storedLevels(member_desk::Desk &desk)
{
    // Points appear as their stored text, the rate as money with two decimals: number 03, name
    // 铂金卡, points 0 and rate 8.5 give "03 铂金卡 0 8.50".
    QStringList found;
    for (const Row &row : desk.sqlhy().select(QStringLiteral("SELECT hydjbh, hydj, csjf, dzbl FROM xy_hysz ORDER BY hydjbh")))
        found << QStringLiteral("%1 %2 %3 %4").arg(row.text(QStringLiteral("hydjbh")), row.text(QStringLiteral("hydj")),
                                                   row.text(QStringLiteral("csjf")), row.money(QStringLiteral("dzbl")).toPlain());
    return found;
}

// Lists every policy row as "points|ratio", not just the first, so comparing with a list of one
// also proves that no second row was left. An empty points text with ratio 1.2 reads "|1.2".
QStringList storedPolicy(member_desk::Desk &desk)
{
    QStringList found;
    for (const Row &row : desk.sqlhy().select(QStringLiteral("SELECT jfjf, zdvl FROM xy_hysz_hyzc")))
        found << row.text(QStringLiteral("jfjf")) + QLatin1Char('|') + row.text(QStringLiteral("zdvl"));
    return found;
}

// Opens 一卡通设置 from the frame menu, shown and active, and plays `play` on it.
bool inSetup(member_desk::Desk &desk, const std::function<void(ResponseWindow &)> &play)
{
    // Stays false when the window does not open, so callers wrap the call in QVERIFY to catch a
    // `play` that was not run. The handler refers to this variable and to `play`, so the window
    // must open before this function returns.
    bool opened = false;
    desk.responses.on(kSetup, [&](ResponseWindow &window) {
        opened = form_drive::shown(window);
        play(window);
    });
    // The order of the operands matters: choosing the menu item runs the handler that sets
    // `opened`, and && reads the flag afterwards. Swapped, the flag would still be false and the
    // menu item would not be chosen.
    return frame_drive::chooseMenuItem(QStringLiteral("m_一卡通设置")) && opened;
}

// The level list of the setup window. The pointer is for use while that window is open, hence
// inside `play` or `afterClose`.
dw::DataWindow *list(const QObject &window)
{
    return driver::child<dw::DataWindow>(window, QStringLiteral("dw_1"));
}

// The level number of the list's current row.
QString currentLevel(const QObject &window)
{
    // Rows count from 1. With no current row the answer is an empty string, which matches no
    // seeded number, so a lost selection shows up as a failed comparison.
    const dw::DataWindow *levels = list(window);
    const int row = levels->getRow();
    return row > 0 ? levels->store().itemString(row, QStringLiteral("hydjbh")) : QString();
}

// Finds the row by its level number, so a test does not depend on the list's sort order.
bool clickLevel(const QObject &window, const QString &number)
{
    return form_drive::clickRow(list(window), QStringLiteral("hydjbh"), number);
}

// Clears by program, then types through the driver so that the field sees keys. An empty `text`
// leaves the field empty. The result of typing is not checked here; a key the field refuses shows
// up in the later comparisons.
void retype(QLineEdit *field, const QString &text)
{
    field->setFocus();
    field->clear();
    driver::type(field, text);
}

// How a policy line shows: "on"/"off", "-" when its field is disabled, then the field's text.
QString lineShown(const QObject &window, const char *box, const char *field)
{
    // The box and the enabled state are told apart on purpose: an unticked box with an empty field
    // reads "off " while the field is enabled and "off- " when it is disabled. The space before
    // the text stays even when the text is empty.
    const auto *check = driver::child<QCheckBox>(window, QString::fromLatin1(box));
    const QLineEdit *edit = form_drive::edit(window, field);
    return QStringLiteral("%1%2 %3").arg(check->isChecked() ? QStringLiteral("on") : QStringLiteral("off"),
                                         edit->isEnabled() ? QString() : QStringLiteral("-"), edit->text());
}

// The dialog that the button opens (修改 after a click on `number` when given), shown and active.
bool inDialog(member_desk::Desk &desk, const QString &dialog, const std::function<void(ResponseWindow &)> &act,
              const QString &number = {}, const std::function<void(ResponseWindow &)> &afterClose = {})
{
    // Counted beforehand because the desk remembers earlier openings. The result is true when this
    // call added at least one, so a button that opens nothing gives false even though the setup
    // window itself opened.
    const qsizetype before = desk.responses.opened().count(dialog);
    const bool opened = inSetup(desk, [&](ResponseWindow &setup) {
        // An empty `number` means no click, which leaves the selection as the window opened with
        // it. A QVERIFY that fails inside a lambda leaves that lambda only, so the window's
        // remaining steps are skipped but the test function carries on.
        if (!number.isEmpty())
            QVERIFY(clickLevel(setup, number));
        // Registered before the button is pressed, since the dialog is played while that click is
        // being handled.
        desk.responses.on(dialog, [&act](ResponseWindow &form) {
            QVERIFY(form_drive::shown(form));
            act(form);
        });
        // A `dialog` other than `kAdd` presses the 修改 button, so a third dialog would need its own
        // case here.
        driver::click(setup, dialog == kAdd ? QStringLiteral("cb_5") : QStringLiteral("cb_6"));
        // Runs once the click has returned, with the setup window still open, so it sees the list
        // as the dialog left it.
        if (afterClose)
            afterClose(setup);
    });
    return opened && desk.responses.opened().count(dialog) > before;
}

} // namespace

// Qt Test calls each `_data` slot first and then runs the slot of the same name once per row. The
// running slots each build their own Desk and seed what they need, so none relies on the order in
// which they are run.
class LevelSetupTest : public QObject {
    Q_OBJECT

private slots:
    // The lines open as the stored policy says, a missing row giving the state of creation.
    void policyOpensAsStored_data()
    {
        QTest::addColumn<bool>("hasRow");
        QTest::addColumn<QVariant>("points");
        QTest::addColumn<QVariant>("ratio");
        QTest::addColumn<QString>("pointsLine");
        QTest::addColumn<QString>("ratioLine");
        // A null value that still has the type QString, standing for SQL NULL in the ratio column.
        // It differs from `QVariant("")` in the last row, which stores an empty text.
        const QVariant null = QVariant(QMetaType::fromType<QString>());
        // With `hasRow` false the two values are not used. The ratio line is then off but its
        // field stays enabled ("off "), unlike a stored "0", which also disables the field ("off-
        // ").
        QTest::newRow("no row") << false << QVariant() << QVariant() << "on " << "off ";
        QTest::newRow("both off") << true << QVariant("0") << QVariant("0") << "off- " << "off- ";
        QTest::newRow("both on") << true << QVariant("10") << QVariant("1.2") << "on 10" << "on 1.2";
        QTest::newRow("null ratio") << true << QVariant("10") << null << "on 10" << "off- ";
        // An empty points text still counts as on. A ratio of -1 gives an unticked box, an enabled
        // field and no text, so the negative value is not shown to the operator.
        QTest::newRow("empty and negative") << true << QVariant("") << QVariant("-1") << "on " << "off ";
    }
    void policyOpensAsStored()
    {
        QFETCH(bool, hasRow);
        QFETCH(QVariant, points);
        QFETCH(QVariant, ratio);
        member_desk::Desk desk;
        REQUIRE_MEMBER_DESK(desk);
        if (hasRow) {
            QVERIFY(desk.sqlhy().execute(QStringLiteral("INSERT INTO xy_hysz_hyzc (jfjf, zdvl) VALUES (?, ?)"), {points, ratio}));
            QVERIFY(desk.sqlhy().commit());
        }
        // Filled while the window is open and compared afterwards, as `lineShown` reads live
        // widgets.
        QStringList shown;
        QVERIFY(inSetup(desk, [&](ResponseWindow &setup) {
            shown << lineShown(setup, "cbx_1", "em_1") << lineShown(setup, "cbx_2", "em_2");
        }));
        QFETCH(QString, pointsLine);
        QFETCH(QString, ratioLine);
        QCOMPARE(shown, (QStringList{pointsLine, ratioLine}));
    }

    // Every save replaces the policy with one row of the texts as typed, "0" for a line that is
    // off; the next opening shows them.
    void policySaveKeepsOneRow_data()
    {
        QTest::addColumn<bool>("pointsOn");
        QTest::addColumn<QString>("pointsTyped");
        QTest::addColumn<bool>("ratioOn");
        QTest::addColumn<QString>("ratioTyped");
        QTest::addColumn<QString>("stored");
        // The 10 typed before the box is unticked must not reach the table: an off line stores "0"
        // whatever was in its field.
        QTest::newRow("points off") << false << "10" << false << "" << "0|0";
        // A line that is on but empty stores an empty text rather than "0", which keeps it apart
        // from a line that is off at the next opening.
        QTest::newRow("points on, empty") << true << "" << true << "1.2" << "|1.2";
        QTest::newRow("both on") << true << "10" << true << "1.2" << "10|1.2";
    }
    void policySaveKeepsOneRow()
    {
        QFETCH(bool, pointsOn);
        QFETCH(QString, pointsTyped);
        QFETCH(bool, ratioOn);
        QFETCH(QString, ratioTyped);
        QFETCH(QString, stored);
        member_desk::Desk desk;
        REQUIRE_MEMBER_DESK(desk);
        QVERIFY(inSetup(desk, [&](ResponseWindow &setup) {
            retype(form_drive::edit(setup, "em_1"), pointsTyped);
            // No policy row is stored yet, so the window opens with the points line on and the
            // ratio line off. One click on `cbx_1` therefore switches points off, and one on
            // `cbx_2` switches the ratio on.
            if (!pointsOn)
                driver::click(setup, QStringLiteral("cbx_1"));
            if (ratioOn)
                driver::click(setup, QStringLiteral("cbx_2"));
            retype(form_drive::edit(setup, "em_2"), ratioTyped);
            // Saved twice so that the second save meets the row of the first. Were it to add a row
            // instead of replacing it, `storedPolicy` would list two.
            driver::click(setup, QStringLiteral("cb_4"));
            driver::click(setup, QStringLiteral("cb_4"));
        }));
        QCOMPARE(desk.messages.texts(), QStringList(2, QStringLiteral("会员消费设置操作成功.")));
        QCOMPARE(storedPolicy(desk), QStringList{stored});
        // The second opening reads the policy from the table. With points off it must show "off-
        // ", so the 10 typed earlier is gone as well.
        QString reopened;
        QVERIFY(inSetup(desk, [&](ResponseWindow &setup) { reopened = lineShown(setup, "cbx_1", "em_1"); }));
        QCOMPARE(reopened, pointsOn ? QStringLiteral("on %1").arg(pointsTyped) : QStringLiteral("off- "));
    }

    // "每消费 … 元积一分" takes whole yuan, however a point reaches it: typed or committed by an
    // input method it is refused with the digits typed after it, pasted or dropped it is refused
    // whole, each said; the field keeps what it held and the save stores that.
    void yuanPerPointTakesWholeYuan_data()
    {
        QTest::addColumn<QStringList>("steps");  // "clear", "commit:", "paste:" (over the text), "drop:", else keys typed
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("said");
        // One message per refusal, not per key: in "5.5" both the point and the 5 after it are
        // dropped, yet the text is said once.
        const QStringList refused{text::kWholeYuanOnly};
        QTest::newRow("typed 5.5") << QStringList{"clear", "5.5"} << "5" << refused;
        // The 5 typed after the refused point must be dropped too. If it were taken, the field
        // would read 55, ten times and more what the operator meant.
        QTest::newRow("input method's 。") << QStringList{"clear", "5", "commit:。", "5"} << "5" << refused;
        QTest::newRow("input method's full-width point") << QStringList{"clear", "5", "commit:．", "5"} << "5" << refused;
        QTest::newRow("pasted 5.5") << QStringList{"clear", "10", "paste:5.5"} << "10" << refused;
        QTest::newRow("dropped 5.5") << QStringList{"clear", "10", "drop:5.5"} << "10" << refused;
        QTest::newRow("pasted 20") << QStringList{"clear", "10", "paste:20"} << "20" << QStringList();
        // A paste step selects the whole text first, so 20 replaces 10. A drop step makes no
        // selection, so the accepted drop starts from a cleared field to end at exactly 20.
        QTest::newRow("dropped 20") << QStringList{"clear", "drop:20"} << "20" << QStringList();
    }
    void yuanPerPointTakesWholeYuan()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, shown);
        QFETCH(QStringList, said);
        member_desk::Desk desk;
        REQUIRE_MEMBER_DESK(desk);
        QStringList saidThere;
        QVERIFY(inSetup(desk, [&](ResponseWindow &setup) {
            QLineEdit *field = form_drive::edit(setup, "em_1");
            QTest::mouseClick(field, Qt::LeftButton);
            driver::settle();
            // The steps act as an operator's input on the active field, so the test stops here if
            // the click did not bring the focus.
            QVERIFY(QApplication::focusWidget() == field);
            for (const QString &step : std::as_const(steps)) {
                // Takes everything after the first colon: "paste:5.5" gives "5.5". A step without
                // a colon gives an empty text, which is why plain keys are typed from `step`
                // itself.
                const QString text = step.section(QLatin1Char(':'), 1);
                if (step.startsWith(QLatin1String("commit:"))) {
                    QVERIFY(driver::commitInput(field, text));
                } else if (step.startsWith(QLatin1String("paste:"))) {
                    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
                    QVERIFY(driver::paste(field, text));
                } else if (step.startsWith(QLatin1String("drop:"))) {
                    QVERIFY(driver::drop(field, text));
                } else if (step == QLatin1String("clear")) {
                    // Emptied by keys rather than by `clear()`, so the field's own key handling
                    // takes part as it does for an operator.
                    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
                    QTest::keyClick(field, Qt::Key_Delete);
                } else {
                    // Success here means that the keys were sent, not that the field took them:
                    // the row "typed 5.5" passes this check and still expects the field to show 5.
                    QVERIFY(driver::type(field, step));
                }
            }
            QCOMPARE(field->text(), shown);
            // Copied before the save, which adds a message of its own to the same list.
            saidThere = desk.messages.texts();
            driver::click(setup, QStringLiteral("cb_4"));
        }));
        QCOMPARE(saidThere, said);
        // The ratio line was left off as the window opened, hence the "|0" after the points.
        QCOMPARE(storedPolicy(desk), QStringList{shown + QStringLiteral("|0")});
    }

    // A fault at the delete, the insert or the commit keeps the policy that was stored.
    void failedPolicySaveKeepsTheRow()
    {
        member_desk::Desk desk;
        REQUIRE_MEMBER_DESK(desk);
        // Both values are set, so both lines open as on. The test retypes the points alone, and
        // the 1.2 in the final row shows that the ratio is saved along unchanged.
        QVERIFY(desk.sqlhy().execute(QStringLiteral("INSERT INTO xy_hysz_hyzc (jfjf, zdvl) VALUES ('10', '1.2')")));
        QVERIFY(desk.sqlhy().commit());
        QVERIFY(inSetup(desk, [&](ResponseWindow &setup) {
            retype(form_drive::edit(setup, "em_1"), QStringLiteral("20"));
            const faults::Result swept = faults::sweep(desk.sqlhy(), [&] {
                // Emptied at the start of every pass, so that the count of one in the check below
                // refers to this pass and not to earlier faults.
                desk.messages.clear();
                driver::click(setup, QStringLiteral("cb_4"));
            }, [&](const QString &) {
                const msg::Box box = desk.messages.last();
                return desk.messages.count() == 1 && box.title == QStringLiteral("错误")
                    && box.text.startsWith(levels::kPolicyFailText) && box.text.contains(Transaction::kInjectedFault);
            });
            QVERIFY2(swept.ok, qPrintable(swept.problem));
        }));
        // The sweep ends with a pass that goes through, so the new 20 is expected here and not the
        // seeded 10. It also shows that the window can still save after a row of failures.
        QCOMPARE(storedPolicy(desk), QStringList{QStringLiteral("20|1.2")});
    }

    // 删除 asks first and refuses a level that accounts hold; a second 删除 needs a new click.
    void deleteOnlyAFreeLevel_data()
    {
        QTest::addColumn<int>("holders");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("levelsLeft");
        QTest::addColumn<QString>("notice");
        // An answer of 1 confirms the question and 2 declines it. After a confirmed delete only 银卡
        // is left; in the other rows both levels stay.
        QTest::newRow("free, yes") << 0 << 1 << QStringList{"02 银卡 0 9.00"} << "";
        QTest::newRow("free, no") << 0 << 2 << QStringList{"01 金卡 0 9.00", "02 银卡 0 9.00"} << "";
        QTest::newRow("one holder") << 1 << 1 << QStringList{"01 金卡 0 9.00", "02 银卡 0 9.00"} << kInUse;
        QTest::newRow("two holders") << 2 << 1 << QStringList{"01 金卡 0 9.00", "02 银卡 0 9.00"} << kInUse;
    }
    void deleteOnlyAFreeLevel()
    {
        QFETCH(int, holders);
        QFETCH(int, answer);
        member_desk::Desk desk;
        REQUIRE_MEMBER_DESK(desk);
        addLevel(desk, QStringLiteral("01"), QStringLiteral("金卡"));
        addLevel(desk, QStringLiteral("02"), QStringLiteral("银卡"));
        // C9 holds the other level. It is there in every row, so a check that counted accounts of
        // any level would wrongly refuse the free 金卡.
        QList<std::pair<QString, QString>> accounts{{QStringLiteral("C9"), QStringLiteral("银卡")}};
        // With two holders this adds C1 and C2, both on 金卡; with none the loop does not run.
        for (int i = 1; i <= holders; ++i)
            accounts.append({QStringLiteral("C%1").arg(i), QStringLiteral("金卡")});
        addAccounts(desk, accounts);
        // One answer for each of the two clicks below. After a successful delete the second click
        // asks nothing and its answer stays unused.
        desk.messages.answer(answer).answer(answer);
        QVERIFY(inSetup(desk, [&](ResponseWindow &setup) {
            QVERIFY(clickLevel(setup, QStringLiteral("01")));
            driver::click(setup, QStringLiteral("cb_7"));
            driver::click(setup, QStringLiteral("cb_7"));
        }));
        QFETCH(QStringList, levelsLeft);
        QFETCH(QString, notice);
        QCOMPARE(storedLevels(desk), levelsLeft);
        // Builds the texts of one click, then doubles them if the second click asks again. "free,
        // yes" expects the question once, "free, no" twice, and a held level four texts: question,
        // notice, question, notice.
        QStringList expected{QStringLiteral("您确认要删除此项预定记录吗?")};
        if (!notice.isEmpty())
            expected << notice;
        if (answer != 1 || holders > 0)
            expected.append(expected);  // the selection stands while nothing was deleted
        QCOMPARE(desk.messages.texts(), expected);
    }

    // Another PC acts between the delete's check of the holders and its delete: an account given
    // the level keeps it, and the operator is told it is in use, the level still listed and
    // current; a level deleted there counts as gone, the list read again. SQLite lets no other
    // writer in while the delete holds its lock.
    void deleteMeetsAnotherPc_data()
    {
        QTest::addColumn<QString>("otherPc");
        QTest::addColumn<QStringList>("levelsLeft");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<int>("listed");
        const QString question = QStringLiteral("您确认要删除此项预定记录吗?");
        // C2 takes 银卡, the level about to be deleted, after the holders were counted as none. The
        // delete itself has to notice this, so both levels stay and the notice follows the
        // question.
        QTest::newRow("an account took it")
            << QStringLiteral("INSERT INTO xy_hygl (hybh, hyxm, hyklx, dqzt, dqjf, czje, xfje, hydj, cs, xfcs) "
                              "VALUES ('C2', '客人', '折扣卡', '可供', 0, 0, 0, '银卡', 0, 0)")
            << QStringList{"01 金卡 0 9.00", "02 银卡 0 9.00"} << QStringList{question, kInUse} << 2;
        // The level is already gone when the delete reaches it. That is the outcome the operator
        // asked for, so nothing is told beyond the question.
        QTest::newRow("deleted there") << QStringLiteral("DELETE FROM xy_hysz WHERE hydjbh = '02'")
                                       << QStringList{"01 金卡 0 9.00"} << QStringList{question} << 1;
    }
    void deleteMeetsAnotherPc()
    {
        if (TestDatabase::backend() != QStringLiteral("postgres"))
            QSKIP("only a server lets another connection write meanwhile");
        QFETCH(QString, otherPc);
        QFETCH(int, listed);
        member_desk::Desk desk;
        REQUIRE_MEMBER_DESK(desk);
        addLevel(desk, QStringLiteral("01"), QStringLiteral("金卡"));
        addLevel(desk, QStringLiteral("02"), QStringLiteral("银卡"));
        // The account is on 金卡, so 银卡 is free at the first count and the window goes on to its
        // delete.
        addAccounts(desk, {{QStringLiteral("C1"), QStringLiteral("金卡")}});
        // A second connection under its own name, opened with the desk's own settings so that both
        // work on one database.
        Transaction other(QStringLiteral("other_pc"));
        QVERIFY(other.connect(desk.database.connectionSpec()));
        // Proves that the other PC's write took place. In the row "deleted there" the level would
        // be missing either way, so the stored rows alone could not tell.
        bool written = false;
        QVERIFY(inSetup(desk, [&](ResponseWindow &setup) {
            QVERIFY(clickLevel(setup, QStringLiteral("02")));
            // Statement 1 counts the holders; the other PC commits just before statement 2.
            desk.sqlhy().armFaults({.failStatement = 2, .atStatement = [&] {
                // The commit belongs inside the hook: PostgreSQL hides uncommitted rows from the
                // desk's delete, and an uncommitted delete of the same level would leave the
                // desk's statement waiting on the row lock.
                written = other.execute(otherPc) && other.commit();
            }});
            desk.messages.answer(1);
            driver::click(setup, QStringLiteral("cb_7"));
            // Disarmed before anything else runs on this connection, as `storedLevels` below reads
            // through it too.
            desk.sqlhy().disarmFaults();
            // Two rows mean that the refused level is still there, and it must then also be
            // current so that the operator can act on it again. One row means that the list was
            // read again.
            QCOMPARE(list(setup)->rowCount(), listed);
            if (listed == 2)
                QCOMPARE(currentLevel(setup), QStringLiteral("02"));
        }));
        QVERIFY2(written, qPrintable(other.sqlerrtext));
        // QTEST fetches the expected column by its name, which is why `levelsLeft` and `shown`
        // have no QFETCH above.
        QTEST(storedLevels(desk), "levelsLeft");
        QTEST(desk.messages.texts(), "shown");
        // A refused delete has to end its transaction as well. Left open, it would keep its locks
        // and hold up the other PCs.
        QVERIFY(!desk.sqlhy().inTransaction());
    }

    // The three checks, and a number or name another level has: the message, the focus in the
    // field, the dialog open and nothing written.
    void dialogRefuses_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("points");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        const QString name = QStringLiteral("请定义会员等级.");
        const QString points = QStringLiteral("请定义初始积分.");
        // One text serves an empty rate, a rate of 0 and a rate that is no number, so the rows
        // below tell these cases apart by what is typed, not by the message.
        const QString rate = QStringLiteral("请定义折扣比率.");
        // Each row breaks a single rule and fills the other fields with acceptable values, so the
        // message and the focus can be traced to one field. `focus` is the name of the widget that
        // must hold it.
        QTest::newRow("add, no name") << kAdd << "03" << "" << "1" << "9" << name << "sle_1";
        QTest::newRow("add, negative points") << kAdd << "03" << "铂金" << "-1" << "9" << points << "sle_2";
        QTest::newRow("add, no rate") << kAdd << "03" << "铂金" << "1" << "" << rate << "em_2";
        QTest::newRow("add, rate 0") << kAdd << "03" << "铂金" << "1" << "0" << rate << "em_2";
        QTest::newRow("add, rate no number") << kAdd << "03" << "铂金" << "1" << "x" << rate << "em_2";
        QTest::newRow("add, number taken") << kAdd << "02" << "铂金" << "1" << "9" << levels::checkText(levels::Check::NumberTaken)
                                           << "sle_bh";
        QTest::newRow("add, name taken") << kAdd << "03" << "银卡" << "1" << "9" << levels::checkText(levels::Check::NameTaken)
                                         << "sle_1";
        // The change rows leave `number` empty because the test does not type one in that dialog:
        // the level is picked by clicking 01 in the list.
        QTest::newRow("change, no name") << kChange << "" << "" << "1" << "9" << name << "sle_1";
        QTest::newRow("change, rate 0") << kChange << "" << "铂金" << "1" << "0" << rate << "em_2";
        // Level 01 is given the name of level 02. Keeping its own name is allowed, as the row
        // "points only" of `changeCarriesTheName` shows.
        QTest::newRow("change, name taken") << kChange << "" << "银卡" << "1" << "9"
                                            << levels::checkText(levels::Check::NameTaken) << "sle_1";
    }
    void dialogRefuses()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, number);
        QFETCH(QString, name);
        QFETCH(QString, points);
        QFETCH(QString, rate);
        member_desk::Desk desk;
        REQUIRE_MEMBER_DESK(desk);
        addLevel(desk, QStringLiteral("01"), QStringLiteral("金卡"));
        addLevel(desk, QStringLiteral("02"), QStringLiteral("银卡"));
        // A snapshot taken after seeding, so the last comparison catches an added, changed or
        // removed level alike.
        const QStringList before = storedLevels(desk);
        QString focus;
        bool stillOpen = false;
        QVERIFY(inDialog(desk, dialog, [&](ResponseWindow &form) {
            const bool adding = dialog == kAdd;
            if (adding)
                retype(form_drive::edit(form, "sle_bh"), number);
            retype(form_drive::edit(form, "sle_1"), name);
            // The points field has a different name in each dialog, `sle_2` when adding and `em_1`
            // when changing, while the name and rate fields are called the same in both.
            retype(form_drive::edit(form, adding ? "sle_2" : "em_1"), points);
            retype(form_drive::edit(form, "em_2"), rate);
            driver::click(form, QStringLiteral("cb_4"));
            // Read inside the handler, straight after the refused save, while the dialog still has
            // the focus to show.
            focus = form_drive::focused();
            stillOpen = !form.isClosed();
        }, dialog == kChange ? QStringLiteral("01") : QString()));
        QFETCH(QString, message);
        QCOMPARE(desk.messages.texts(), QStringList{message});
        QTEST(focus, "focus");
        QVERIFY(stillOpen);
        QCOMPARE(storedLevels(desk), before);
    }

    // A new level, saved by Enter in the rate field, is the list's current row; 修改 waits for
    // a click. Points not typed are 0.
    void addedLevelBecomesCurrent()
    {
        member_desk::Desk desk;
        REQUIRE_MEMBER_DESK(desk);
        addLevel(desk, QStringLiteral("01"), QStringLiteral("金卡"));
        QString current;
        // The points field is left alone on purpose; the stored "03 铂金卡 0 8.50" then shows the
        // default. No button is clicked either, so Enter in the rate field has to do the saving.
        QVERIFY(inDialog(desk, kAdd, [&](ResponseWindow &form) {
            retype(form_drive::edit(form, "sle_bh"), QStringLiteral("03"));
            retype(form_drive::edit(form, "sle_1"), QStringLiteral("铂金卡"));
            retype(form_drive::edit(form, "em_2"), QStringLiteral("8.5"));
            form_drive::enter(form_drive::edit(form, "em_2"));
        }, {}, [&](ResponseWindow &setup) {
            // Read before the click on 修改, so it reflects what the add dialog left behind. That
            // click must open nothing although 03 is current, which the zero count of `kChange`
            // below confirms.
            current = currentLevel(setup);
            driver::click(setup, QStringLiteral("cb_6"));
        }));
        QCOMPARE(current, QStringLiteral("03"));
        QCOMPARE(desk.responses.opened().count(kChange), 0);
        QCOMPARE(storedLevels(desk), (QStringList{QStringLiteral("01 金卡 0 9.00"), QStringLiteral("03 铂金卡 0 8.50")}));
        // A successful add is silent, and so is 修改 without a clicked row.
        QVERIFY(desk.messages.texts().isEmpty());
    }

    // A new name reaches the accounts of the old one, in the same save; an unchanged or empty
    // old name renames none.
    void changeCarriesTheName_data()
    {
        QTest::addColumn<QString>("oldName");
        QTest::addColumn<QString>("newName");
        QTest::addColumn<QStringList>("accountsAfter");
        // C3 is on another level and C4 on none; neither may change when 金卡 is renamed.
        QTest::newRow("renamed") << "金卡" << "钻石卡" << QStringList{"C1=钻石卡", "C2=钻石卡", "C3=银卡", "C4="};
        QTest::newRow("points only") << "金卡" << "金卡" << QStringList{"C1=金卡", "C2=金卡", "C3=银卡", "C4="};
        // C4's empty level equals the old name here. A rename that simply matched accounts by the
        // old name would turn "C4=" into "C4=钻石卡".
        QTest::newRow("empty old name") << "" << "钻石卡" << QStringList{"C1=金卡", "C2=金卡", "C3=银卡", "C4="};
    }
    void changeCarriesTheName()
    {
        QFETCH(QString, oldName);
        QFETCH(QString, newName);
        member_desk::Desk desk;
        REQUIRE_MEMBER_DESK(desk);
        // The nameless level gets number 09 and the named one 01. `changed` then serves for
        // seeding, for the click in the list and for the checks at the end.
        const QString changed = oldName.isEmpty() ? QStringLiteral("09") : QStringLiteral("01");
        addLevel(desk, changed, oldName);
        addLevel(desk, QStringLiteral("02"), QStringLiteral("银卡"));
        addAccounts(desk, {{QStringLiteral("C1"), QStringLiteral("金卡")},
                           {QStringLiteral("C2"), QStringLiteral("金卡")},
                           {QStringLiteral("C3"), QStringLiteral("银卡")},
                           {QStringLiteral("C4"), QString("")}});
        QString current;
        QVERIFY(inDialog(desk, kChange, [&](ResponseWindow &form) {
            retype(form_drive::edit(form, "sle_1"), newName);
            // Points are typed in every row, so the save has something to write even where the
            // name stays the same.
            retype(form_drive::edit(form, "em_1"), QStringLiteral("50"));
            driver::click(form, QStringLiteral("cb_4"));
        }, changed, [&](ResponseWindow &setup) { current = currentLevel(setup); }));
        QFETCH(QStringList, accountsAfter);
        QCOMPARE(accountLevels(desk), accountsAfter);
        // The rate was not touched in the dialog, so 9.00 shows that the stored value was carried
        // through the save. For the first row the expected level is "01 钻石卡 50 9.00".
        QVERIFY(storedLevels(desk).contains(QStringLiteral("%1 %2 50 9.00").arg(changed, newName)));
        QCOMPARE(current, changed);
    }

    // A fault at either update or at the commit leaves the level and the accounts as they were,
    // tells the database's text and keeps the dialog open with what was typed.
    void failedChangeLeavesNothing()
    {
        member_desk::Desk desk;
        REQUIRE_MEMBER_DESK(desk);
        addLevel(desk, QStringLiteral("01"), QStringLiteral("金卡"));
        addAccounts(desk, {{QStringLiteral("C1"), QStringLiteral("金卡")}});
        QVERIFY(inDialog(desk, kChange, [&](ResponseWindow &form) {
            retype(form_drive::edit(form, "sle_1"), QStringLiteral("钻石卡"));
            // The name is typed once, before the sweep. Later passes click save on what the failed
            // one left in the dialog, and the check on `sle_1` makes sure it is still there.
            const faults::Result swept = faults::sweep(desk.sqlhy(), [&] {
                desk.messages.clear();
                driver::click(form, QStringLiteral("cb_4"));
            }, [&](const QString &) {
                const msg::Box box = desk.messages.last();
                return desk.messages.count() == 1 && box.title == QStringLiteral("错误提示")
                    && box.text.startsWith(levels::kChangeFailText) && box.text.contains(Transaction::kInjectedFault)
                    && !form.isClosed() && form_drive::edit(form, "sle_1")->text() == QStringLiteral("钻石卡");
            });
            QVERIFY2(swept.ok, qPrintable(swept.problem));
        }, QStringLiteral("01")));
        // The pass without a fault at the end of the sweep carries the rename through to the
        // account, so the new name is expected here.
        QCOMPARE(accountLevels(desk), QStringList{QStringLiteral("C1=钻石卡")});
    }

    // A fault at each statement and at the commit of a new level's save and of a delete: the
    // levels as they were, "错误提示" with the database's text, the dialog open with what was
    // typed (the delete: the level still listed and current); the clean run then writes.
    void failedAddOrDeleteLeavesTheLevels_data()
    {
        QTest::addColumn<bool>("adding");
        QTest::addColumn<QStringList>("levelsAfter");
        QTest::newRow("add") << true << QStringList{"01 金卡 0 9.00", "02 银卡 0 9.00", "03 铂金卡 0 8.50"};
        QTest::newRow("delete") << false << QStringList{"01 金卡 0 9.00"};
    }
    void failedAddOrDeleteLeavesTheLevels()
    {
        QFETCH(bool, adding);
        member_desk::Desk desk;
        REQUIRE_MEMBER_DESK(desk);
        addLevel(desk, QStringLiteral("01"), QStringLiteral("金卡"));
        addLevel(desk, QStringLiteral("02"), QStringLiteral("银卡"));
        // C1 holds 金卡, so 银卡 stays free and the delete gets past its check of the holders. The
        // last comparison shows that neither action touched the account.
        addAccounts(desk, {{QStringLiteral("C1"), QStringLiteral("金卡")}});
        const QString failText = adding ? levels::kAddFailText : levels::kDeleteFailText;
        // Checks shared by both actions. The number of messages differs: a failed add tells the
        // error alone, a failed delete has asked its question first, which makes two.
        const auto told = [&](const QString &where) {
            const msg::Box box = desk.messages.last();
            const bool shown = desk.messages.count() == (adding ? 1 : 2) && box.title == QStringLiteral("错误提示")
                               && box.text.startsWith(failText) && box.text.contains(Transaction::kInjectedFault);
            // The sweep gets a plain yes or no from this check, so the place of the fault and the
            // texts found are printed here to make a failure readable.
            if (!shown)
                qWarning("%s: %s", qPrintable(where), qPrintable(desk.messages.texts().join(QLatin1String(" / "))));
            return shown;
        };
        // Declared outside both branches, because the sweep runs inside a window's handler and its
        // result is verified after the window has closed.
        faults::Result swept;
        if (adding) {
            QVERIFY(inDialog(desk, kAdd, [&](ResponseWindow &form) {
                retype(form_drive::edit(form, "sle_bh"), QStringLiteral("03"));
                retype(form_drive::edit(form, "sle_1"), QStringLiteral("铂金卡"));
                retype(form_drive::edit(form, "em_2"), QStringLiteral("8.5"));
                // The fields are filled once, before the sweep, so a failed save that cleared one
                // of them would spoil the next pass; the check below compares all three.
                swept = faults::sweep(desk.sqlhy(), [&] {
                    desk.messages.clear();
                    driver::click(form, QStringLiteral("cb_4"));
                }, [&](const QString &where) {
                    return told(where) && !form.isClosed() && form_drive::edit(form, "sle_bh")->text() == QStringLiteral("03")
                           && form_drive::edit(form, "sle_1")->text() == QStringLiteral("铂金卡")
                           && form_drive::edit(form, "em_2")->text() == QStringLiteral("8.5");
                });
            }));
        } else {
            QVERIFY(inSetup(desk, [&](ResponseWindow &setup) {
                QVERIFY(clickLevel(setup, QStringLiteral("02")));
                // The row is clicked once for all passes, so each further delete depends on the
                // failed one having kept the selection.
                swept = faults::sweep(desk.sqlhy(), [&] {
                    desk.messages.clear();
                    // Queued anew in every pass, because each click on 删除 asks its question again.
                    desk.messages.answer(1);
                    driver::click(setup, QStringLiteral("cb_7"));
                }, [&](const QString &where) {
                    // Two rows with 02 current mean that the failed delete removed nothing from
                    // the list either.
                    return told(where) && list(setup)->rowCount() == 2 && currentLevel(setup) == QStringLiteral("02");
                });
            }));
        }
        QVERIFY2(swept.ok, qPrintable(swept.problem));
        QTEST(storedLevels(desk), "levelsAfter");
        QCOMPARE(accountLevels(desk), QStringList{QStringLiteral("C1=金卡")});
    }

    // A level gone before its dialog opened cannot be saved: nothing is written anywhere.
    void levelGoneAtOpenIsNotSaved()
    {
        member_desk::Desk desk;
        REQUIRE_MEMBER_DESK(desk);
        addLevel(desk, QStringLiteral("01"), QStringLiteral("金卡"));
        // The account has an empty level. A dialog that found no level has an empty old name, and
        // a rename by that name would reach C1.
        addAccounts(desk, {{QStringLiteral("C1"), QString("")}});
        // A marker that no level has as its name. It keeps a dialog that opened with an empty name
        // apart from a handler that was not run at all.
        QString shownName = QStringLiteral("<not opened>");
        const bool opened = inSetup(desk, [&](ResponseWindow &setup) {
            QVERIFY(clickLevel(setup, QStringLiteral("01")));
            // Deleted between the click in the list and the click on 修改, so the list still offers
            // the level. `inDialog` does both clicks in one go and leaves no room for this step.
            QVERIFY(desk.sqlhy().execute(QStringLiteral("DELETE FROM xy_hysz")));
            QVERIFY(desk.sqlhy().commit());
            desk.responses.on(kChange, [&](ResponseWindow &form) {
                shownName = form_drive::edit(form, "sle_1")->text();
                // Name and rate are given acceptable values so that the dialog's own checks pass
                // and the refusal comes from the missing level.
                retype(form_drive::edit(form, "sle_1"), QStringLiteral("钻石卡"));
                retype(form_drive::edit(form, "em_2"), QStringLiteral("9"));
                driver::click(form, QStringLiteral("cb_4"));
            });
            driver::click(setup, QStringLiteral("cb_6"));
        });
        QVERIFY(opened);
        QCOMPARE(shownName, QString());
        QCOMPARE(desk.messages.texts(), QStringList{levels::goneText(QStringLiteral("01"))});
        // The save must not bring the level back as a new row, nor carry the typed name to C1,
        // which is checked next.
        QVERIFY(storedLevels(desk).isEmpty());
        QCOMPARE(accountLevels(desk), QStringList{QStringLiteral("C1=")});
    }
};

// Supplies `main` with the QApplication that the widgets need. The moc output is included below
// because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_MAIN(LevelSetupTest)
#include "tst_level_setup.moc"
