/*
 * Checks the menu table at three levels: its rows alone, the menu bar that main_menu::build()
 * makes from them, and the running main window with an operator logged in. The row checks walk
 * menu_table::rows() and report the offending row by name, and that same name links a row to its
 * built action through main_menu::find(). The last two tests open w_main through
 * shell_test::Fixture and need a database. Session state is shared by the whole process, so
 * rulesByName() resets it before logging in and logs out when it is done.
 */
#include "frame_fixture.h"
#include "frontdesk/registration/names.h"
#include "hotel/menu_rule.h"
#include "hotel/session.h"
#include "shell/main_menu.h"
#include "shell/menu_table.h"
#include "uikit/uo_toolbar.h"

#include <QAction>
#include <QMenuBar>
#include <QSet>
#include <QTest>

using menu_table::Kind;
using menu_table::Pattern;
using MenuRow = menu_table::Row;

namespace {

QString nameOf(const MenuRow &row)
{
    return QString::fromUtf8(row.name);
}

// Right flags are numbered from 1 but stored from index 0, so {17} sets flags[16]. Numbers outside
// 1 to kRightFlags are dropped silently, because the loop asks only for those in range.
session::Rights rightsOf(const QList<int> &granted)
{
    session::Rights rights;
    for (int k = 1; k <= session::kRightFlags; ++k)
        rights.flags[std::size_t(k - 1)] = granted.contains(k) ? 1 : 0;
    return rights;
}

// Returns null both for a window that is not found and for one that is hidden, so callers can
// treat the result as "on show". isHidden() does not look at ancestors: a child window inside a
// frame that is not shown still counts.
QWidget *openWindow(const char *name)
{
    QWidget *window = windows::find(QString::fromLatin1(name));
    return window && !window->isHidden() ? window : nullptr;
}

} // namespace

// QTest runs the private slots in the order they are declared and calls each test once for every
// row of its _data() partner.
class MenuTableTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { shell_test::registerStandIns({}); }

    // Rows come in menu order: a parent is a top menu or sub-menu above its entries.
    void rowsFormATree()
    {
        // Holds just the rows above the current one. One pass therefore proves unique names and
        // also that a parent precedes its entries: a parent further down is not found yet.
        QHash<QString, const MenuRow *> seen;
        for (const MenuRow &row : menu_table::rows()) {
            const QString name = nameOf(row);
            QVERIFY2(!seen.contains(name), qPrintable(QStringLiteral("named twice: ") + name));
            const bool top = row.kind == Kind::Top;
            // Compares two conditions, so it fails for a top menu with a parent as well as for any
            // other row without one.
            QVERIFY2(top == (row.parent == nullptr), qPrintable(name));
            if (!top) {
                const MenuRow *parent = seen.value(QString::fromUtf8(row.parent));
                QVERIFY2(parent, qPrintable(name + QStringLiteral(": its parent is not above it")));
                QVERIFY2(parent->kind == Kind::Top || parent->kind == Kind::Submenu, qPrintable(name));
            }
            QCOMPARE(row.kind == Kind::Separator, qstrcmp(row.caption, "-") == 0);
            // Entered after the checks, so a row that names itself as its parent is not found.
            seen.insert(name, &row);
        }
        // The menu built from the table holds every row under its top menu.
        std::unique_ptr<QMenuBar> menu(main_menu::build());
        for (const MenuRow &row : menu_table::rows()) {
            QAction *action = main_menu::find(menu.get(), nameOf(row));
            QVERIFY2(action, qPrintable(nameOf(row)));
            // Walking up the built menu must end at the same top menu that the table gives for the
            // name; a top row has nothing above it to compare.
            if (row.kind != Kind::Top)
                QCOMPARE(main_menu::topMenuOf(menu.get(), action)->objectName(), menu_table::topOf(nameOf(row)));
        }
    }

    // One entry carries a check mark as created: the top menu 查询处理.
    void onlyTheQueriesMenuIsChecked()
    {
        std::unique_ptr<QMenuBar> menu(main_menu::build());
        for (const MenuRow &row : menu_table::rows()) {
            const QAction *action = main_menu::find(menu.get(), nameOf(row));
            QVERIFY2(action, qPrintable(nameOf(row)));
            // The equality works both ways: a stray check mark on another row fails, and so does a
            // missing one on this menu.
            QVERIFY2(action->isChecked() == (nameOf(row) == QStringLiteral("m_查询处理")), qPrintable(nameOf(row)));
        }
    }

    void keyCodes_data()
    {
        // In these rows the function keys run from 112 for F1 to 123 for F12, Ctrl adds 256 and
        // Alt adds 512. So 305 is 256 + 49, the character code of "1", and 627 is 512 + 115, which
        // is F4. A modifier without a key, 256, gives an empty sequence, just like 0.
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("key");
        QTest::newRow("F1") << 112 << "F1";
        QTest::newRow("F12") << 123 << "F12";
        QTest::newRow("Ctrl+1") << 305 << "Ctrl+1";
        QTest::newRow("Ctrl+7") << 311 << "Ctrl+7";
        QTest::newRow("Ctrl+F1") << 368 << "Ctrl+F1";
        QTest::newRow("Ctrl+F2") << 369 << "Ctrl+F2";
        QTest::newRow("Alt+0") << 560 << "Alt+0";
        QTest::newRow("Alt+7") << 567 << "Alt+7";
        QTest::newRow("Alt+F4") << 627 << "Alt+F4";
        QTest::newRow("Ctrl alone") << 256 << "";
        QTest::newRow("none") << 0 << "";
    }
    void keyCodes()
    {
        QFETCH(int, code);
        QFETCH(QString, key);
        // PortableText keeps the expected strings independent of platform and interface language.
        QCOMPARE(menu_table::keySequence(code).toString(QKeySequence::PortableText), key);
    }

    // The key label of a caption is the entry's key; no two shown entries share a key.
    void captionsNameTheirKeys()
    {
        QHash<QString, QString> owners;
        for (const MenuRow &row : menu_table::rows()) {
            const QString caption = QString::fromUtf8(row.caption);
            // The label is what follows the first tab. A caption without a tab has an empty label,
            // and its key code must then give an empty sequence too.
            const QString label = caption.contains(QLatin1Char('\t')) ? caption.section(QLatin1Char('\t'), 1) : QString();
            const QString key = menu_table::keySequence(row.key).toString(QKeySequence::PortableText);
            QVERIFY2(label == key, qPrintable(nameOf(row) + QStringLiteral(": ") + label + QStringLiteral(" / ") + key));
            // Rows without a key cannot collide, and a hidden row may carry the key of a shown
            // one.
            if (key.isEmpty() || !row.visible)
                continue;
            QVERIFY2(!owners.contains(key), qPrintable(key + QStringLiteral(": ") + owners.value(key) + QLatin1Char(' ') + nameOf(row)));
            owners.insert(key, nameOf(row));
        }
    }

    // What an entry does is complete: a window to open, a routine to run, steps that can run.
    void actionsAreComplete()
    {
        for (const MenuRow &row : menu_table::rows()) {
            const QByteArray name = nameOf(row).toUtf8();
            const bool item = row.kind == Kind::Item;
            if (!item)
                QVERIFY2(row.pattern == Pattern::None, name);
            switch (row.pattern) {
            case Pattern::None:
                // A row without a pattern must carry no leftovers: a window, step or routine here
                // would never match what its pattern says.
                QVERIFY2(!row.window && row.steps == menu_table::NoSteps && row.routine == menu_table::Routine::None, name);
                break;
            case Pattern::Sheet:
            case Pattern::Response:
                QVERIFY2(row.window && row.routine == menu_table::Routine::None, name);
                break;
            case Pattern::Routine:
                QVERIFY2(row.routine != menu_table::Routine::None && row.steps == menu_table::NoSteps, name);
                // Lock is the one routine that names a window; both a Lock row without a window
                // and another routine with one fail.
                QVERIFY2(bool(row.window) == (row.routine == menu_table::Routine::Lock), name);
                break;
            }
            // The fit runs only on the recorded window, and only a closed work window is replaced.
            if (row.steps & menu_table::Fit)
                QVERIFY2(row.steps & menu_table::Record, name);
            // Together with the check above, Fit requires Record and Record requires CloseWork, so
            // a row with Fit must have all three steps.
            if (row.steps & menu_table::Record)
                QVERIFY2(row.steps & menu_table::CloseWork, name);
            if (menu_table::hasButton(row))
                QVERIFY2(item && row.toolbar.text, name);
        }
    }

    void rulesAreWellFormed()
    {
        using menu_rule::Grants;
        using menu_rule::Refused;
        for (const MenuRow &row : menu_table::rows()) {
            const QByteArray name = nameOf(row).toUtf8();
            const menu_rule::Rule &rule = row.rule;
            // A rule has two flag slots and 0 marks an unused one, so a single non-zero slot makes
            // the row flagged.
            const bool flagged = rule.flags[0] != 0 || rule.flags[1] != 0;
            for (int flag : rule.flags)
                QVERIFY2(flag >= 0 && flag <= session::kRightFlags, name);
            QVERIFY2(flagged == (rule.grants != Grants::Nothing), name);
            // Without flags there is nothing to refuse, so neither the duty condition nor a
            // special refusal may be set.
            QVERIFY2(flagged || (!rule.onDuty && rule.refused == Refused::Keep), name);
            // Top menus are shown by the rights, entries enabled.
            if (rule.grants == Grants::Show)
                QVERIFY2(row.kind == Kind::Top, name);
            if (rule.grants == Grants::Enable)
                QVERIFY2(row.kind == Kind::Item || row.kind == Kind::Submenu, name);
            QVERIFY2(row.kind != Kind::Separator || !flagged, name);
        }
    }

    // Other code asks an entry's rule by its name.
    void rulesByName_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QList<int>>("flags");
        QTest::addColumn<bool>("duty");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("registration") << "m_客人登记" << QList<int>{17} << false << true;
        // Being on duty does not make up for the missing flag: flag 1 does not open this entry.
        QTest::newRow("registration, cashier only") << "m_客人登记" << QList<int>{1} << true << false;
        QTest::newRow("deposit on duty") << "m_交纳押金" << QList<int>{1} << true << true;
        // Same flag as the row above; duty alone turns the answer.
        QTest::newRow("deposit off duty") << "m_交纳押金" << QList<int>{1} << false << false;
        QTest::newRow("cancelled stay off duty") << "m_取消入住" << QList<int>{13} << false << true;
        QTest::newRow("room state") << "m_客房状态" << QList<int>{10} << false << true;
        QTest::newRow("room state, centre only") << "m_客房状态" << QList<int>{11} << false << false;
        QTest::newRow("finance by 18") << "m_财务管理" << QList<int>{18} << false << true;
        QTest::newRow("options") << "m_系统选项" << QList<int>{5} << true << false;
        // An entry in the table without flags is open to an operator with no rights, while a name
        // not in the table, as in the next row, is refused whatever the rights.
        QTest::newRow("no rule") << "m_界面设置" << QList<int>{} << false << true;
        QTest::newRow("unknown entry") << "m_客人结帐" << QList<int>{1, 17} << true << false;
    }
    void rulesByName()
    {
        QFETCH(QString, entry);
        QFETCH(QList<int>, flags);
        QFETCH(bool, duty);
        QFETCH(bool, allowed);
        // A failed QCOMPARE leaves the function before logOut(), so the session may still be open
        // from the previous row.
        resetGlobals();
        session::logIn(QStringLiteral("张三"), QStringLiteral("测试等级"), QString(), QDateTime());
        // The operator is on duty when the front desk is held under his own name, and off duty
        // when it is held under another.
        session::setFrontDesk(duty ? QStringLiteral("张三") : QStringLiteral("李四"), QDateTime());
        session::setRights(rightsOf(flags));
        QCOMPARE(menu_table::allows(entry), allowed);
        QCOMPARE(menu_table::ruleOf(entry).has_value(), menu_table::find(entry) != nullptr);
        // The rule evaluated directly, with rights and duty passed in, must agree with the answer
        // taken from the session.
        if (const auto rule = menu_table::ruleOf(entry))
            QCOMPARE(menu_rule::allows(*rule, rightsOf(flags), duty), allowed);
        session::logOut();
        // The first row has just granted this very entry, so rights surviving the logout would
        // show here.
        QVERIFY(!menu_table::allows(QStringLiteral("m_客人登记")));
    }

    // A chosen entry is checked against the operator's rights again, whatever its menu state.
    void choosingRechecksTheRule_data()
    {
        QTest::addColumn<QList<int>>("flags");
        QTest::addColumn<bool>("opens");
        QTest::newRow("granted") << QList<int>{17} << true;
        QTest::newRow("not granted") << QList<int>{2} << false;
    }
    void choosingRechecksTheRule()
    {
        QFETCH(QList<int>, flags);
        QFETCH(bool, opens);
        shell_test::Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.logIn(flags));
        w_main *frame = w_main::open();
        shell_test::processEvents();
        QAction *top = main_menu::topMenu(frame->menuBar(), QStringLiteral("m_预定接待"));
        QAction *registration = main_menu::find(frame->menuBar(), QStringLiteral("m_客人登记"));
        // Whatever set the menu state, the entry looks choosable.
        top->setVisible(true);
        // trigger() does nothing on a disabled action. Without this line the "not granted" row
        // would pass without ever reaching the check of the rights.
        registration->setEnabled(true);
        registration->trigger();
        shell_test::processEvents();
        QCOMPARE(bool(openWindow(names::w_trans_register)), opens);
    }

    // An entry hidden with its top menu acts neither when chosen nor from its toolbar button.
    void hiddenEntriesNeverAct()
    {
        shell_test::Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.logIn({10}));
        w_main *frame = w_main::open();
        shell_test::processEvents();
        QAction *roomState = main_menu::find(frame->menuBar(), QStringLiteral("m_客房状态"));
        // These two checks establish the case: flag 10 enables the entry while its top menu stays
        // hidden, so the entry's own state would not stop it.
        QVERIFY(roomState->isEnabled());
        QVERIFY(!main_menu::topMenu(frame->menuBar(), QStringLiteral("m_客房管理"))->isVisible());
        roomState->trigger();
        shell_test::processEvents();
        QVERIFY(!openWindow(names::w_room_info));
        // Relies on the room state button being the last one on the toolbar; a button added behind
        // it would be tested instead.
        QVERIFY(!frame->uo_1->iuo_buttons.last()->ownEnabled());
        // The refusal is silent, with no message to the operator.
        QCOMPARE(f.recorder.count(), 0);
    }
};

QTEST_MAIN(MenuTableTest)
#include "tst_menu_table.moc"
