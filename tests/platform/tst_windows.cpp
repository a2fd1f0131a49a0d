/*
 * Exercises message boxes, response windows, sheets, the recorded work window and skins by opening
 * real widgets and checking what remains afterwards. MessageRecorder and ResponseScript play the
 * user: answers and handlers are set up before the call that would otherwise wait for input. Two
 * small window classes log or steer their own open and close events. Destruction is deferred, so
 * the sheet tests call runDeferred() before they check that a window is gone.
 */
#include "message_recorder.h"
#include "platform/registry.h"
#include "platform/settings.h"
#include "platform/skin.h"
#include "platform/windows.h"
#include "response_script.h"
#include "test_environment.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// A small response window: sle_1 takes the open parameter, cb_1 returns what sle_1 holds.
class w_probe : public ResponseWindow {
public:
    w_probe() : ResponseWindow(QStringLiteral("w_probe"))
    {
        edit = new QLineEdit(this);
        // Scripts look the child up by this object name, so it must match the string passed to
        // findChild().
        edit->setObjectName(QStringLiteral("sle_1"));
        ok = new QPushButton(QStringLiteral("确定"), this);
        ok->setObjectName(QStringLiteral("cb_1"));
        connect(ok, &QPushButton::clicked, this, [this] {
            // This only requests the close. "clicked" is logged after the request yet must come
            // before "closequery", so a close that ran inside this call would break the expected
            // order.
            closeWithReturn(edit->text());
            events << QStringLiteral("clicked");
        });
    }
    void onOpen() override
    {
        events << QStringLiteral("open");
        edit->setText(message().stringParm);
    }
    bool onCloseQuery() override
    {
        events << QStringLiteral("closequery");
        return true;
    }
    void onClose() override { events << QStringLiteral("close"); }

    QLineEdit *edit;
    QPushButton *ok;
    // Static, so the log can still be read once the window has closed. It is shared by all
    // instances, which is why init() empties it before each test function.
    static QStringList events;
};
QStringList w_probe::events;

class w_sheet : public SheetWindow {
public:
    explicit w_sheet(const QString &name = QStringLiteral("w_sheet")) : SheetWindow(name) {}
    void onOpen() override { opened = true; }
    bool onCloseQuery() override { return allowClose; }
    bool opened = false;
    // The answer given to the close query; setting it to false makes the sheet refuse to close.
    bool allowClose = true;
};

// Stands in for a turn of the event loop. The second call names DeferredDelete because a plain
// sendPostedEvents() outside a running loop leaves those events queued; it comes last so that
// deletions requested by the first pass are carried out too.
void runDeferred()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class WindowsTest : public QObject {
    Q_OBJECT
private slots:
    void init() { w_probe::events.clear(); }

    void recorderCapturesAndAnswersBoxes()
    {
        MessageRecorder recorder;
        // The queued 2 is not used up by the first box, which has no choice to make and returns 1.
        // The yes/no box takes it, returning 2 instead of its default 1.
        recorder.answer(2);
        QCOMPARE(msg::messageBox(QStringLiteral("提示"), QStringLiteral("数据库连接失败")), 1);
        QCOMPARE(msg::messageBox(QStringLiteral("询问"), QStringLiteral("是否退出?"), msg::Icon::Question,
                                 msg::Buttons::YesNo, 1), 2);
        // Nothing scripted: the default button, and the box is listed as unanswered.
        QCOMPARE(msg::messageBox(QStringLiteral("询问"), QStringLiteral("再问一次?"), msg::Icon::Question,
                                 msg::Buttons::YesNoCancel, 3), 3);
        QCOMPARE(recorder.count(), 3);
        QCOMPARE(recorder.texts(), (QStringList{QStringLiteral("数据库连接失败"), QStringLiteral("是否退出?"),
                                                QStringLiteral("再问一次?")}));
        QCOMPARE(recorder.boxes().at(1).icon, msg::Icon::Question);
        QCOMPARE(recorder.unanswered().size(), 1);
        QCOMPARE(recorder.unanswered().first().text, QStringLiteral("再问一次?"));
    }

    // The parameter reaches the open event; the return value reaches the caller; the window
    // closes only after the click handler that asked for it has returned.
    void responseWindowPassesParameterAndReturn()
    {
        ResponseScript script;
        // Must be registered before the window opens, as the handler runs during openWithParm(). A
        // failing QCOMPARE in here returns from the lambda only: the click is skipped and the test
        // function carries on.
        script.on(QStringLiteral("w_probe"), [](ResponseWindow &window) {
            auto *edit = window.findChild<QLineEdit *>(QStringLiteral("sle_1"));
            QCOMPARE(edit->text(), QStringLiteral("A101"));
            edit->setText(QStringLiteral("A102"));
            QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("cb_1")), Qt::LeftButton);
        });
        // A leftover value, to show that the new parameter replaces it before onOpen() reads it.
        message().stringParm = QStringLiteral("stale");
        auto *window = new w_probe;
        const QVariant result = windows::openWithParm(window, QStringLiteral("A101"));
        QCOMPARE(result.toString(), QStringLiteral("A102"));
        // The same field carries both directions: A101 on the way in, then A102 once the button
        // handler has returned the edited text.
        QCOMPARE(message().stringParm, QStringLiteral("A102"));
        QCOMPARE(w_probe::events, (QStringList{QStringLiteral("open"), QStringLiteral("clicked"),
                                               QStringLiteral("closequery"), QStringLiteral("close")}));
        QCOMPARE(script.opened(), QStringList{QStringLiteral("w_probe")});
        QVERIFY(!windows::find(QStringLiteral("w_probe")));
    }

    void responseWindowClosedWithoutReturn()
    {
        ResponseScript script;  // nothing queued: the window is closed as if cancelled
        message().stringParm = QStringLiteral("stale");
        const QVariant result = windows::open(new w_probe);
        // An invalid QVariant tells "closed without a return value" apart from a returned empty
        // string. The stale parameter must be cleared as well.
        QVERIFY(!result.isValid());
        QCOMPARE(message().stringParm, QString());
        QCOMPARE(w_probe::events.last(), QStringLiteral("close"));
    }

    void numbersAndObjectsGoToTheirParms()
    {
        Message m;
        m.set(12.5);
        QCOMPARE(m.doubleParm, 12.5);
        QVERIFY(m.stringParm.isEmpty());
        // The value's type selects the field, and the field filled earlier is reset: doubleParm
        // goes from 12.5 back to 0.0.
        m.set(QVariant::fromValue(QStringList{QStringLiteral("a")}));
        QCOMPARE(m.powerObjectParm.toStringList(), QStringList{QStringLiteral("a")});
        QCOMPARE(m.doubleParm, 0.0);
    }

    void sheetsAreFoundByNameUntilClosed()
    {
        auto *sheet = new w_sheet(QStringLiteral("w_rk"));
        windows::open(sheet);
        QVERIFY(sheet->opened);
        QCOMPARE(windows::find<w_sheet>(QStringLiteral("w_rk")), sheet);
        // QPointer turns null when the widget is destroyed, whereas the raw pointer would dangle
        // and could not be tested.
        QPointer<QWidget> guard(sheet);
        sheet->closeLater();
        QVERIFY(guard);  // still there until the event loop runs
        runDeferred();
        QVERIFY(!guard);
        QVERIFY(!windows::find(QStringLiteral("w_rk")));
    }

    void childwinClosesOnlyTheRecordedWorkWindow()
    {
        auto *report = new w_sheet(QStringLiteral("w_report"));
        auto *frontDesk = new w_sheet(QStringLiteral("w_trans_register"));
        windows::open(frontDesk);
        windows::open(report);
        // Only this record decides what f_childwin() closes; frontDesk is open too and must
        // survive.
        windows::opendwin() = report;
        windows::f_childwin();
        runDeferred();
        QVERIFY(!windows::find(QStringLiteral("w_report")));
        QVERIFY(windows::find(QStringLiteral("w_trans_register")));
        QVERIFY(windows::opendwin().isNull());
        windows::f_childwin();  // the recorded window is gone: nothing to close
        QVERIFY(windows::find(QStringLiteral("w_trans_register")));

        // A close-query that refuses keeps the window open.
        frontDesk->allowClose = false;
        // Recorded again because the record became null when the report window went away.
        windows::opendwin() = frontDesk;
        windows::f_childwin();
        runDeferred();
        QVERIFY(windows::find(QStringLiteral("w_trans_register")));
        // Lets the sheet close at last, so that it does not stay open and findable by name in
        // later tests.
        frontDesk->allowClose = true;
        frontDesk->close();
        runDeferred();
    }

    void skinAppliesOnlyWhenEnabledAndPresent()
    {
        TemporarySettings settings;
        const QString sheetText = QStringLiteral("QWidget { background: #e0e0ff; }");
        settings.writeProgramFile(QStringLiteral("picture/Skin/skin1.skn"), sheetText.toUtf8());
        // The stored path uses backslashes while the file was written with forward slashes; both
        // must lead to the same skin file.
        registry::set(kSkinKey, kSkinValue, QStringLiteral("picture\\Skin\\skin1.skn"));

        auto openAndRead = [] {
            auto *sheet = new w_sheet;
            windows::open(sheet);
            // Copied before the close, since runDeferred() destroys the sheet. Each call opens a
            // new sheet, so the result shows the skin settings in force at that moment.
            const QString applied = sheet->styleSheet();
            sheet->close();
            runDeferred();
            return applied;
        };
        QCOMPARE(openAndRead(), QString());  // no log.ini: skins off
        settings.writeProgramFile(QStringLiteral("log.ini"), "[skin]\r\nenable=1\r\nskin=1\r\n");
        QCOMPARE(openAndRead(), sheetText);
        registry::set(kSkinKey, kSkinValue, QStringLiteral("picture\\Skin\\missing.skn"));
        // skin1.skn has been applied by now, so the changed registry value is reloaded before the
        // next sheet opens.
        skin::reload();
        QCOMPARE(openAndRead(), QString());  // a missing skin file is not an error
    }
};

// Supplies main(). The moc include after it is needed because a Q_OBJECT class is defined in this
// .cpp rather than in a header.
QTEST_MAIN(WindowsTest)
#include "tst_windows.moc"
