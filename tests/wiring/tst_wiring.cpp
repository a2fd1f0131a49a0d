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
#include "platform/program.h"
#include "platform/settings.h"
#include "platform/windows.h"
#include "printing/preview/names.h"
#include "recording_printer.h"
#include "response_script.h"
#include "shell/names.h"
#include "shell/w_main.h"
#include "shell/dispatch.h"
#include "shell/main_menu.h"
#include "shell/outlook_bar.h"
#include "test_database.h"
#include "test_environment.h"

#include <QMenu>
#include <QPointer>
#include <QScopeGuard>
#include <QSet>
#include <QTest>

#include <algorithm>

// Every window that a menu item, an outlook button, a room pop-up entry or a dispatch row names
// is either registered or on the list of windows still to come; every registered window opens
// and closes headless; every item the operator can choose on the frame's menu does its work.
class WiringTest : public QObject {
    Q_OBJECT

    // Every kind of row but the log-out, which is built disabled and is never enabled.
    static constexpr dispatch::Action kChoosableKinds[] = {
        dispatch::Action::Open,          dispatch::Action::Lock,          dispatch::Action::Exit,
        dispatch::Action::PrinterSetup,  dispatch::Action::PhoneReminder, dispatch::Action::SettleLeft,
        dispatch::Action::RoomGraph,     dispatch::Action::MemberCardTopUps,
    };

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

    // Why choosing `item` did not do its row's work; empty when it did. Whatever it opened is
    // closed again, and a locked frame shown again.
    static QString problemOfChoosing(QAction &item, const dispatch::Target &target, const QString &language,
                                     QPointer<w_main> &frame, MessageRecorder &recorder, ResponseScript &responses,
                                     const RecordingPrinter &printer, const int &ended)
    {
        const qsizetype boxes = recorder.boxes().size();
        switch (target.action) {
        case dispatch::Action::Open:
        case dispatch::Action::SettleLeft:
        case dispatch::Action::RoomGraph:
        case dispatch::Action::MemberCardTopUps: {
            // An English edition is registered under the Chinese window's name and "_e".
            const QString english = target.window + QStringLiteral("_e");
            const QString window =
                language != QLatin1String("c") && windows::isAvailable(english) ? english : target.window;
            const qsizetype answered = responses.opened().size();
            item.trigger();
            const QPointer<QWidget> sheet = windows::find(window);
            driver::settle();
            QString problem;
            if (!sheet && !responses.opened().mid(answered).contains(window))
                problem = window + QStringLiteral(" did not open");
            else if (target.action == dispatch::Action::RoomGraph
                     && !textsSince(recorder, boxes).contains(QStringLiteral("本功能占未完善")))
                problem = QStringLiteral("no notice before the room chart");
            // Whatever opened closes before the next item.
            for (const QString &name : {window, target.window}) {
                if (QWidget *open = windows::find(name))
                    open->close();
            }
            driver::settle();
            return problem;
        }
        case dispatch::Action::PhoneReminder: {
            item.trigger();
            driver::settle();
            const QString expected = item.text().section(QLatin1Char('\t'), 0, 0) + QStringLiteral("功能未能启动！");
            return textsSince(recorder, boxes) == QStringList{expected} ? QString() : QStringLiteral("no notice: ") + expected;
        }
        case dispatch::Action::PrinterSetup: {
            const int before = printer.timesChosen();
            item.trigger();
            driver::settle();
            return printer.timesChosen() == before + 1 ? QString() : QStringLiteral("no printer set-up");
        }
        case dispatch::Action::Lock: {
            bool hidden = false;
            responses.on(QString::fromLatin1(names::w_lock), [&](ResponseWindow &lock) {
                hidden = !frame->isVisible();
                lock.close();
            });
            const qsizetype answered = responses.opened().size();
            const int endings = ended;
            item.trigger();
            driver::settle();
            const bool locked = responses.opened().mid(answered).contains(QString::fromLatin1(names::w_lock));
            // Closed without the password, the lock ends the program.
            const bool endedByLock = ended == endings + 1;
            program::resetEnded();
            if (frame)
                frame->show();
            driver::settle();
            return locked && hidden && endedByLock ? QString() : QStringLiteral("the frame was not locked");
        }
        case dispatch::Action::Logout:
            item.trigger();
            driver::settle();
            return session::current().login_name.isEmpty() ? QString() : QStringLiteral("still logged in");
        case dispatch::Action::Exit:
            item.trigger();
            driver::settle();
            return !frame || !frame->isVisible() ? QString() : QStringLiteral("the frame stayed open");
        }
        return QStringLiteral("a kind of row the test does not know");
    }

    static QStringList textsSince(const MessageRecorder &recorder, qsizetype from)
    {
        QStringList texts;
        for (const msg::Box &box : recorder.boxes().mid(from))
            texts << box.text;
        return texts;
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
    // links: every item of the frame's menu that he can choose (enabled, under enabled menus;
    // one built hidden shown as a switch would show it) does its work when chosen, and every kind
    // of row he can choose is among them. A row that opens a window opens it (the English edition
    // where one is built and he works in English), the room chart after its notice; the routines
    // tell that the phone reminder cannot start, show the printer's set-up, lock the frame behind
    // the lock window, log out and, last, close the frame. A row that does nothing fails here.
    void everyChoosableItemActs_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("Chinese") << "c";
        QTest::newRow("English") << "e";
    }
    void everyChoosableItemActs()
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
        RecordingPrinter printer;
        int ended = 0;
        program::resetEnded();
        program::setEndHandler([&ended](int) { ++ended; });
        const auto restoreEnding = qScopeGuard([] {
            program::setEndHandler(nullptr);
            program::resetEnded();
        });
        frame_drive::Frame frame;
        QVERIFY(frame.frame);

        // The rows that leave the frame come last: the lock, the log-out, then the exit.
        const auto leaving = [](const QAction *item) {
            const dispatch::Target *target = dispatch::find(item->objectName());
            if (!target)
                return 0;
            switch (target->action) {
            case dispatch::Action::Lock:
                return 1;
            case dispatch::Action::Logout:
                return 2;
            case dispatch::Action::Exit:
                return 3;
            default:
                return 0;
            }
        };
        QList<QAction *> entries = main_menu::entries(frame.frame->menuBar());
        std::stable_sort(entries.begin(), entries.end(),
                         [&](const QAction *a, const QAction *b) { return leaving(a) < leaving(b); });
        // The exit takes the frame's menu with it.
        const QList<QPointer<QAction>> items(entries.begin(), entries.end());

        QStringList chosen;
        QSet<int> kinds;
        QStringList problems;
        for (const QPointer<QAction> &item : items) {
            if (!frame.frame || !item || item->isSeparator() || item->menu())
                continue;
            const QString name = item->objectName();
            const dispatch::Target *target = dispatch::find(name);
            if (!target)
                continue;
            // A row built hidden (or under a hidden menu) is shown for the choice, as a switch
            // would show it, and hidden again.
            const QList<QAction *> shown = frame_drive::showWithItsMenus(item);
            if (main_menu::canChoose(frame.frame->menuBar(), item)) {
                if (const QString problem = problemOfChoosing(*item, *target, language, frame.frame, recorder,
                                                              responses, printer, ended);
                    !problem.isEmpty())
                    problems << name + QStringLiteral(": ") + problem;
                chosen << name;
                kinds.insert(int(target->action));
            }
            for (QAction *entry : shown)
                entry->setVisible(false);
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        QVERIFY(chosen.contains(QStringLiteral("m_团体登记")));
        QVERIFY(chosen.contains(QStringLiteral("m_团体入住")));
        QVERIFY(chosen.contains(QStringLiteral("m_客人登记")));
        for (dispatch::Action kind : kChoosableKinds)
            QVERIFY2(kinds.contains(int(kind)), qPrintable(QStringLiteral("no row of kind %1 was chosen").arg(int(kind))));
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
