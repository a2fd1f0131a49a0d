#include "app/all_windows.h"
#include "frontdesk/boards/m_popupmain.h"
#include "hotel/pending_windows.h"
#include "hotel/session.h"
#include "message_recorder.h"
#include "platform/dw_definition.h"
#include "platform/dw_store.h"
#include "platform/globals.h"
#include "platform/windows.h"
#include "printing/preview/names.h"
#include "response_script.h"
#include "shell/dispatch.h"
#include "shell/outlook_bar.h"
#include "test_database.h"
#include "test_environment.h"

#include <QPointer>
#include <QSet>
#include <QTest>

// Every window that a menu item, an outlook button, a room pop-up entry or a dispatch row names
// is either registered or on the list of windows still to come; every registered window opens
// and closes headless.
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
