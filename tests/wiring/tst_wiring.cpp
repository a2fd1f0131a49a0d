#include "app/all_windows.h"
#include "frame_drive.h"
#include "frontdesk/boards/m_popupmain.h"
#include "hotel/behaviour.h"
#include "hotel/pending_windows.h"
#include "hotel/session.h"
#include "hotel_fixtures.h"
#include "message_recorder.h"
#include "platform/dw_definition.h"
#include "platform/dw_store.h"
#include "platform/globals.h"
#include "platform/settings.h"
#include "platform/windows.h"
#include "printing/preview/names.h"
#include "response_script.h"
#include "shell/dispatch.h"
#include "shell/main_menu.h"
#include "shell/outlook_bar.h"
#include "test_database.h"
#include "test_environment.h"

#include <QPointer>
#include <QSet>
#include <QTest>

// Every window that a menu item, an outlook button, a room pop-up entry or a dispatch row names
// is either registered or on the list of windows still to come; every registered window opens
// and closes headless; every item the operator can choose on the frame's menu opens its window.
class WiringTest : public QObject {
    Q_OBJECT

    static QSet<QString> pending()
    {
        QSet<QString> names;
        for (const char *name : pending_windows::kAll)
            names.insert(QString::fromLatin1(name));
        return names;
    }

    // Why a named window is not wired: empty when it is registered or still to come.
    static QString problemOf(const QString &window)
    {
        if (window.isEmpty() || windows::isAvailable(window) || pending().contains(window))
            return {};
        return window + QStringLiteral(" is neither registered nor on the list of windows still to come");
    }

private slots:
    void initTestCase()
    {
        registerAllWindows();
        qInfo("%d windows are still to come", int(std::size(pending_windows::kAll)));
    }

    void dispatchIdsAreUnique()
    {
        const QStringList ids = dispatch::ids();
        QSet<QString> seen;
        QStringList twice;
        for (const QString &id : ids) {
            if (seen.contains(id))
                twice << id;
            seen.insert(id);
        }
        QVERIFY2(twice.isEmpty(), qPrintable(QStringLiteral("dispatch rows named twice: ") + twice.join(QLatin1Char(' '))));
    }

    void dispatchRowsNameWiredWindows()
    {
        QStringList problems;
        for (const QString &id : dispatch::ids()) {
            const dispatch::Target *target = dispatch::find(id);
            QVERIFY(target);
            if (const QString problem = problemOf(target->window); !problem.isEmpty())
                problems << id + QStringLiteral(": ") + problem;
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // Every outlook button opens through its dispatch row.
    void outlookButtonsHaveRows()
    {
        QStringList missing;
        for (const QString &id : outlook::allButtonIds()) {
            if (!dispatch::find(id))
                missing << id;
        }
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("without a dispatch row: ") + missing.join(QLatin1Char(' '))));
    }

    void popupEntriesNameWiredWindows()
    {
        QStringList problems;
        for (const m_popupmain::Entry &entry : m_popupmain::chineseEntries()) {
            if (const QString problem = problemOf(entry.window); !problem.isEmpty())
                problems << entry.name + QStringLiteral(": ") + problem;
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // A window that has been built leaves the list of windows still to come.
    void builtWindowsAreNotPending()
    {
        QStringList both;
        for (const QString &name : pending()) {
            if (windows::isAvailable(name))
                both << name;
        }
        QVERIFY2(both.isEmpty(), qPrintable(QStringLiteral("registered but still listed as to come: ") + both.join(QLatin1Char(' '))));
    }

    // An operator with every right, on duty, in the full edition with the one-card and restaurant
    // links: every item of the frame's menu that he can choose (shown and enabled, under shown
    // and enabled menus) opens its window when chosen, the English edition where one is built
    // and he works in English. A row that the menu offers but that opens nothing fails here.
    void everyChoosableItemOpensItsWindow_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("Chinese") << "c";
        QTest::newRow("English") << "e";
    }
    void everyChoosableItemOpensItsWindow()
    {
        QFETCH(QString, language);
        TemporarySettings settings;
        TestDatabase database;
        REQUIRE_DATABASE(database);
        resetGlobals();
        for (const auto &[name, value] : behaviour::firstRunValues())
            f_set_file(kSettingsSection, name, value);
        f_set_file(kSettingsSection, QStringLiteral("ftt"), QStringLiteral("0"));
        ApplicationState &g = tavrinel();
        g.g_v = language;
        g.g_ver = 2;
        g.g_ykt = 1;
        g.g_zhb = 1;
        QList<int> everyFlag;
        for (int flag = 1; flag <= 18; ++flag)
            everyFlag << flag;
        QVERIFY(fixtures::addLevel(database.sqlca(), QStringLiteral("全部权限"), everyFlag) && database.sqlca().commit());
        session::logIn(QStringLiteral("张三"), QStringLiteral("全部权限"), QString(), QDateTime());
        session::setFrontDesk(QStringLiteral("张三"), QDateTime());
        MessageRecorder recorder;
        ResponseScript responses;
        frame_drive::Frame frame;
        QVERIFY(frame.frame);

        QStringList chosen;
        QStringList problems;
        for (QAction *item : main_menu::entries(frame.frame->menuBar())) {
            if (item->isSeparator() || item->menu() || !main_menu::canChoose(frame.frame->menuBar(), item))
                continue;
            const dispatch::Target *target = dispatch::find(item->objectName());
            if (!target || !(target->action == dispatch::Action::Open || target->action == dispatch::Action::SettleLeft
                             || target->action == dispatch::Action::MemberCardTopUps))
                continue;
            // An English edition is registered under the Chinese window's name and "_e".
            const QString english = target->window + QStringLiteral("_e");
            const QString window =
                language != QLatin1String("c") && windows::isAvailable(english) ? english : target->window;
            const qsizetype answered = responses.opened().size();
            chosen << item->objectName();
            item->trigger();
            const QPointer<QWidget> sheet = windows::find(window);
            driver::settle();
            if (!sheet && !responses.opened().mid(answered).contains(window))
                problems << item->objectName() + QStringLiteral(": ") + window + QStringLiteral(" did not open");
            // Whatever opened closes before the next item.
            for (const QString &name : {window, target->window}) {
                if (QWidget *open = windows::find(name))
                    open->close();
            }
            driver::settle();
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        QVERIFY(chosen.contains(QStringLiteral("m_团体登记")));
        QVERIFY(chosen.contains(QStringLiteral("m_团体入住")));
        QVERIFY(chosen.contains(QStringLiteral("m_客人登记")));
    }

    void everyRegisteredWindowOpensAndCloses_data()
    {
        QTest::addColumn<QString>("window");
        for (const QString &name : windows::registeredNames())
            QTest::newRow(qPrintable(name)) << name;
    }
    void everyRegisteredWindowOpensAndCloses()
    {
        QFETCH(QString, window);
        TemporarySettings settings;
        TestDatabase database;
        REQUIRE_DATABASE(database);
        resetGlobals();
        session::logIn(QStringLiteral("系统管理员"), QStringLiteral("系统管理员"), QString(), QDateTime());
        QVERIFY(session::loadRights(database.sqlca()));
        MessageRecorder recorder;
        ResponseScript responses;

        // Windows that need a parameter get one of the kind their callers pass.
        dw::DataStore store(dw::Definition(QStringLiteral("d_wiring")));
        const QVariant parm = window == QLatin1String(names::w_print_preview) ? QVariant::fromValue<QObject *>(&store) : QVariant();
        bool opened = false;
        QPointer<SheetWindow> sheet = parm.isValid() ? windows::openByNameWithParm(window, parm, &opened)
                                                     : windows::openByName(window, &opened);
        QVERIFY(opened);
        if (sheet) {
            QCOMPARE(sheet->objectName(), window);
            sheet->close();
        } else {
            QCOMPARE(responses.opened().value(0), window);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        QVERIFY(!sheet);
        QVERIFY(!windows::find(window));
    }
};

QTEST_MAIN(WiringTest)
#include "tst_wiring.moc"
