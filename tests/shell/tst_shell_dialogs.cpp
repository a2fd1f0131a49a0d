/*
 * Tests skin loading, the interface settings window, the about box, the hot-key help, the pop-up
 * menus and the registration of the shell's windows. Response windows are driven by
 * ResponseScript: a handler registered under the window's name runs during windows::open(), works
 * the controls and leaves its findings in locals that the test checks afterwards. Settings tests
 * write log.ini through TemporarySettings before the window or loader reads it, then read it back
 * with skinSetting(). Skin loading is checked once by its recorded calls and once by its effect on
 * real widgets.
 */
#include "platform/build_settings.h"
#include "message_recorder.h"
#include "platform/dw_control.h"
#include "platform/globals.h"
#include "platform/inifile.h"
#include "platform/program.h"
#include "platform/registry.h"
#include "platform/settings.h"
#include "response_script.h"
#include "uikit/m_popup.h"
#include "shell/names.h"
#include "shell/shell_windows.h"
#include "shell/w_about.h"
#include "shell/w_help_hotkey.h"
#include "shell/w_jmsz.h"
#include "test_environment.h"
#include "uikit/uo_picbutton.h"
#include "uikit/uo_xpbutton.h"
#include "uikit/w_renskin.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// The skin control, recording its calls instead of drawing.
class RecordingSkin final : public ole_skin {
public:
    using ole_skin::ole_skin;
    // Records the path exactly as received, so backslashes and an empty path stay visible to the
    // test.
    void loadskin(const QString &path) override { calls << QStringLiteral("loadskin(%1)").arg(path); }
    void applyskin(QWidget *window) override { calls << QStringLiteral("applyskin(%1)").arg(window->objectName()); }
    void applyskinbyname(QWidget *control, const QString &element) override
    {
        calls << QStringLiteral("applyskinbyname(%1,%2)").arg(control->objectName(), element);
    }
    // One list for all three methods, so a comparison covers their order relative to each other as
    // well as their arguments.
    QStringList calls;
};

QPixmap somePicture()
{
    QPixmap picture(8, 8);
    picture.fill(Qt::red);
    return picture;
}

// A window with two static texts, a picture, a button and a group box holding a third text.
struct SkinnedWindow {
    // The skin's type is deduced from the caller's pointer, giving RecordingSkin in one test and
    // ole_skin in another. The new control is handed back through that reference and belongs to
    // the window, so the pointer is valid only as long as this struct.
    template <typename Skin>
    explicit SkinnedWindow(Skin *&skin)
    {
        window.setObjectName(QStringLiteral("w_probe"));
        st_1 = add<QLabel>("st_1");
        st_1->setText(QStringLiteral("姓名"));
        p_1 = add<QLabel>("p_1");
        // A picture is a QLabel too. It is here to show that the loader tells static texts from
        // pictures and does not go by the class alone.
        p_1->setPixmap(somePicture());
        cb_1 = add<QPushButton>("cb_1");
        st_2 = add<QLabel>("st_2");
        st_2->setText(QStringLiteral("电话"));
        gb_1 = add<QGroupBox>("gb_1");
        // Its parent is the group box, not the window. As a grandchild it must stay without the
        // "label" element, which goes to direct children.
        inner = new QLabel(QStringLiteral("地址"), gb_1);
        inner->setObjectName(QStringLiteral("st_9"));
        skin = new Skin(&window);
    }
    template <typename T>
    T *add(const char *name)
    {
        // Qt keeps children in the order of creation, so the order of the add() calls is the order
        // expected in the recorded calls: cb_1 lies between st_1 and st_2.
        auto *control = new T(&window);
        control->setObjectName(QLatin1String(name));
        return control;
    }

    // Owns every control below; the pointers are for access and must not be deleted.
    QWidget window;
    QLabel *st_1;
    QLabel *p_1;
    QPushButton *cb_1;
    QLabel *st_2;
    QGroupBox *gb_1;
    QLabel *inner;
};

// The selector matches just those labels whose skinElement property is "label", so the colour
// shows which texts were marked. The odd colour is unlikely to be a default.
const QString kSheet = QStringLiteral("QLabel[skinElement=\"label\"] { color: #123456; }");

void writeSkinFile(const TemporarySettings &settings)
{
    // The file is written with forward slashes while the registry value has backslashes, so
    // loading it also exercises paths in the Windows form.
    settings.writeProgramFile(QStringLiteral("picture/Skin/skin2.skn"), kSheet.toUtf8());
    registry::set(kSkinKey, kSkinValue, QStringLiteral("picture\\Skin\\skin2.skn"));
}

// A null string leaves the key out, while an empty one writes the key without a value. Null and
// "3" give a [skin] section with just skin=3; "" and "3" put an empty enable= line before it.
void writeLogIni(const TemporarySettings &settings, const QString &enable, const QString &skin)
{
    QByteArray text = "[skin]\n";
    if (!enable.isNull())
        text += "enable=" + enable.toUtf8() + "\n";
    if (!skin.isNull())
        text += "skin=" + skin.toUtf8() + "\n";
    settings.writeProgramFile(QStringLiteral("log.ini"), text);
}

// The default "<missing>" is a text no test writes, so a key that was never written can be told
// from a stored value.
QString skinSetting(const QString &key)
{
    return ini::profileString(QStringLiteral("log.ini"), QStringLiteral("skin"), key, QStringLiteral("<missing>"));
}

// A descendant of the skin ancestor, noting what its own open work finds.
class w_hymm final : public w_renskin {
public:
    w_hymm() : w_renskin(QStringLiteral("w_hymm"))
    {
        setWindowTitle(QStringLiteral("会员密码"));
        // Created in the constructor, so the label already exists when the ancestor loads the skin
        // and could be marked if the ancestor did so.
        st_1 = new QLabel(QStringLiteral("密码"), this);
        st_1->setObjectName(QStringLiteral("st_1"));
    }
    void onOpen() override
    {
        // The ancestor's open work must come first; the copy taken on the next line would
        // otherwise miss the sheet it sets.
        w_renskin::onOpen();
        sheetAtOwnWork = styleSheet();
    }
    QLabel *st_1;
    QString sheetAtOwnWork;
};

// Deferred deletes normally wait until control returns to the event loop, which does not happen
// within a test function, so they are requested by type. The ordinary events go first because
// handling them may call deleteLater().
void runDeferred()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// A guest finder: its list dw_1 and its select button cb_4; it counts the list's double-clicks
// and the posted ue_show.
class w_finder : public QWidget {
    Q_OBJECT
public:
    w_finder()
    {
        // The class is local to this test, so a pop-up menu cannot refer to its members directly.
        // The object names set here and the invokable ue_show are what other code can find through
        // Qt's object system.
        setObjectName(QStringLiteral("w_select_user"));
        dw_1 = new dw::DataWindow(this);
        dw_1->setObjectName(QStringLiteral("dw_1"));
        cb_4 = new QPushButton(QStringLiteral("选择"), this);
        cb_4->setObjectName(QStringLiteral("cb_4"));
        // Connected to the list's signal, so the count proves that the double-click really came
        // from dw_1.
        connect(dw_1, &dw::DataWindow::doubleClicked, this, [this] { ++doubleClicks; });
    }
    // Q_INVOKABLE allows a call by name; without it a posted call to ue_show would find no method.
    Q_INVOKABLE void ue_show() { ++shows; }

    dw::DataWindow *dw_1;
    QPushButton *cb_4;
    int doubleClicks = 0;
    int shows = 0;
};

class ShellDialogsTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test function and again before each data row. The row that ends the program
    // would otherwise leave hasEnded() true for the rows after it.
    void init()
    {
        resetGlobals();
        program::resetEnded();
    }

    // ---- Skin loading ----

    // The calls the skin control receives, by the switch, the skin path and the form.
    void skinLoadingCalls_data()
    {
        QTest::addColumn<QString>("enable");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QStringList>("calls");
        const QStringList none;
        // The full form loads the sheet, applies it to the window and then marks each direct
        // static text. The picture, the button and the text in the group box are absent from the
        // list.
        const QStringList full = {QStringLiteral("loadskin(picture\\Skin\\skin2.skn)"), QStringLiteral("applyskin(w_probe)"),
                                  QStringLiteral("applyskinbyname(st_1,label)"), QStringLiteral("applyskinbyname(st_2,label)")};
        // QString() leaves the key out of log.ini and "" in the next row writes it empty; both
        // keep skins off.
        QTest::newRow("enable missing") << QString() << "picture\\Skin\\skin2.skn" << "full" << none;
        QTest::newRow("enable empty") << "" << "picture\\Skin\\skin2.skn" << "full" << none;
        QTest::newRow("enable 0") << "0" << "picture\\Skin\\skin2.skn" << "full" << none;
        // For the loader only "1" switches skins on; another non-empty word does not.
        QTest::newRow("enable yes") << "yes" << "picture\\Skin\\skin2.skn" << "full" << none;
        QTest::newRow("skins on: static texts in order") << "1" << "picture\\Skin\\skin2.skn" << "full" << full;
        // A missing path does not stop the loader: loadskin is still called, with an empty string,
        // and the remaining calls follow.
        QTest::newRow("skins on, no skin path") << "1" << QString() << "full"
                                                << QStringList{QStringLiteral("loadskin()"), QStringLiteral("applyskin(w_probe)"),
                                                               QStringLiteral("applyskinbyname(st_1,label)"),
                                                               QStringLiteral("applyskinbyname(st_2,label)")};
        // The extra kind is handled in the same pass over the children, so cb_1 appears between
        // the two texts and not after them.
        QTest::newRow("a further kind of control") << "1" << "picture\\Skin\\skin2.skn" << "buttons too"
                                                   << QStringList{full.at(0), full.at(1), QStringLiteral("applyskinbyname(st_1,label)"),
                                                                  QStringLiteral("applyskinbyname(cb_1,label)"),
                                                                  QStringLiteral("applyskinbyname(st_2,label)")};
        // The short form is the first two calls of the full one: the sheet is loaded and applied,
        // but no text is marked.
        QTest::newRow("short form") << "1" << "picture\\Skin\\skin2.skn" << "short" << full.mid(0, 2);
        QTest::newRow("short form, skins off") << "0" << "picture\\Skin\\skin2.skn" << "short" << none;
    }
    void skinLoadingCalls()
    {
        QFETCH(QString, enable);
        QFETCH(QString, path);
        QFETCH(QString, form);
        QFETCH(QStringList, calls);
        TemporarySettings settings;
        writeLogIni(settings, enable, QStringLiteral("2"));
        // With a null path the registry value is not written at all, which is the "no skin path"
        // case.
        if (!path.isNull())
            registry::set(kSkinKey, kSkinValue, path);
        RecordingSkin *skin = nullptr;
        SkinnedWindow probe(skin);
        // The form column selects the call: the short form, the full form with a predicate that
        // accepts push buttons as well, or the plain full form.
        if (form == QLatin1String("short"))
            skin_loading::loadShort(&probe.window, skin);
        else if (form == QLatin1String("buttons too"))
            skin_loading::load(&probe.window, skin, [](const QWidget *control) { return qobject_cast<const QPushButton *>(control); });
        else
            skin_loading::load(&probe.window, skin);
        QCOMPARE(skin->calls, calls);
    }

    // The real control: the skin's style sheet on the window, the "label" element on its texts.
    void skinLoadingStylesTheWindow_data()
    {
        QTest::addColumn<bool>("on");
        QTest::newRow("skins on") << true;
        QTest::newRow("skins off") << false;
    }
    void skinLoadingStylesTheWindow()
    {
        QFETCH(bool, on);
        TemporarySettings settings;
        writeSkinFile(settings);
        writeLogIni(settings, on ? QStringLiteral("1") : QStringLiteral("0"), QStringLiteral("2"));
        // Declaring the pointer as ole_skin makes SkinnedWindow create the real control.
        ole_skin *skin = nullptr;
        SkinnedWindow probe(skin);
        // SkinnedWindow gives the skin no name, so this one comes from the control itself; other
        // tests look the control up by it.
        QCOMPARE(skin->objectName(), QStringLiteral("ole_1"));
        skin_loading::load(&probe.window, skin);
        QCOMPARE(probe.window.styleSheet(), on ? kSheet : QString());
        // With skins off the property is not set; an invalid QVariant converts to an empty string,
        // which compares equal to QString().
        QCOMPARE(probe.st_1->property(ole_skin::kElementProperty).toString(), on ? QStringLiteral("label") : QString());
        QCOMPARE(probe.st_2->property(ole_skin::kElementProperty).toString(), on ? QStringLiteral("label") : QString());
        // isValid() is stricter than comparing text: it fails even if the property had been set to
        // an empty string.
        QVERIFY(!probe.p_1->property(ole_skin::kElementProperty).isValid());
        QVERIFY(!probe.cb_1->property(ole_skin::kElementProperty).isValid());
        QVERIFY(!probe.inner->property(ole_skin::kElementProperty).isValid());
        if (on) {
            // Showing the window makes Qt polish the labels, and the style sheet's colours reach
            // their palettes then.
            probe.window.show();
            QCOMPARE(probe.st_1->palette().color(QPalette::WindowText), QColor(0x12, 0x34, 0x56));
            // The inner text lies under the same style sheet but lacks the property, so the
            // selector must pass it by.
            QVERIFY(probe.inner->palette().color(QPalette::WindowText) != QColor(0x12, 0x34, 0x56));
        }
    }

    // A descendant of the ancestor gets the skin before its own open work, and no "label".
    void ancestorLoadsTheSkinFirst()
    {
        TemporarySettings settings;
        writeSkinFile(settings);
        writeLogIni(settings, QStringLiteral("1"), QStringLiteral("2"));
        w_hymm window;
        QCOMPARE(window.windowTitle(), QStringLiteral("会员密码"));
        // The skin control exists once the window is constructed, before onOpen() uses it.
        QVERIFY(window.findChild<ole_skin *>(QStringLiteral("ole_1")));
        // Called directly, so the test covers the open work without putting the window on screen.
        window.onOpen();
        QCOMPARE(window.sheetAtOwnWork, kSheet);
        QVERIFY(!window.st_1->property(ole_skin::kElementProperty).isValid());
    }

    // ---- Interface settings ----

    void interfaceSettingsOpen_data()
    {
        QTest::addColumn<QString>("enable");
        QTest::addColumn<QString>("skin");
        QTest::addColumn<bool>("classic");
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("plainButton");
        // The combo index is the skin number less one, so "3" selects index 2. A missing switch
        // counts as skins on here, unlike in the loader, where it keeps them off.
        QTest::newRow("enable missing, skin 3") << QString() << "3" << false << 2 << false;
        // Only "0" means the classic look. The -1 is not compared in this row, since the index is
        // checked just when the choice is enabled.
        QTest::newRow("enable 0") << "0" << "3" << true << -1 << false;
        // The plain button appears only for "1"; with the switch missing, "0" or "x" the picture
        // button is shown in its place.
        QTest::newRow("enable 1, skin 6") << "1" << "6" << false << 5 << true;
        QTest::newRow("enable other, skin 1") << "x" << "1" << false << 0 << false;
        // The list has six entries, so 7 falls outside it and nothing is selected, the same result
        // as for a missing number.
        QTest::newRow("skin 7") << "1" << "7" << false << -1 << true;
        QTest::newRow("skin missing") << "1" << QString() << false << -1 << true;
    }
    void interfaceSettingsOpen()
    {
        QFETCH(QString, enable);
        QFETCH(QString, skin);
        QFETCH(bool, classic);
        QFETCH(int, selected);
        QFETCH(bool, plainButton);
        TemporarySettings settings;
        writeLogIni(settings, enable, skin);
        ResponseScript script;
        // A failing QCOMPARE in here returns from the lambda and not from the test, though QTest
        // still records the failure.
        script.on(QString::fromLatin1(names::w_jmsz), [&](ResponseWindow &window) {
            QCOMPARE(window.windowTitle(), QStringLiteral("界面设置"));
            auto *cbx_1 = window.findChild<QCheckBox *>(QStringLiteral("cbx_1"));
            auto *ddlb_1 = window.findChild<QComboBox *>(QStringLiteral("ddlb_1"));
            auto *cb_1 = window.findChild<QPushButton *>(QStringLiteral("cb_1"));
            auto *uo_1 = window.findChild<uo_picbutton_ok *>(QStringLiteral("uo_1"));
            QCOMPARE(cbx_1->isChecked(), classic);
            QCOMPARE(ddlb_1->isEnabled(), !classic);
            QCOMPARE(cb_1->isEnabled(), !classic);
            QCOMPARE(uo_1->isEnabled(), !classic);
            if (!classic)
                QCOMPARE(ddlb_1->currentIndex(), selected);
            // The two OK buttons are alternatives: exactly one of them is visible.
            QCOMPARE(!cb_1->isHidden(), plainButton);
            QCOMPARE(!uo_1->isHidden(), !plainButton);
            QVERIFY(window.findChild<ole_skin *>(QStringLiteral("ole_1"))->isHidden());
            QCOMPARE(ddlb_1->count(), 6);
            QCOMPARE(ddlb_1->itemText(3), QStringLiteral("4 春意盎然."));
            QCOMPARE(ddlb_1->itemText(5), QStringLiteral("6 科技时代"));
        });
        windows::open(new w_jmsz);
        // Proves that the window was really opened once; without it a handler that never ran would
        // let the test pass.
        QCOMPARE(script.opened(), QStringList{QString::fromLatin1(names::w_jmsz)});
        // Opening writes nothing.
        QCOMPARE(skinSetting(QStringLiteral("enable")), enable.isNull() ? QStringLiteral("<missing>") : enable);
    }

    // The check box writes the switch at once; closing the window writes nothing more.
    void checkBoxWritesTheSwitch_data()
    {
        QTest::addColumn<QString>("enable");
        QTest::addColumn<QString>("written");
        QTest::addColumn<bool>("choiceEnabled");
        // The box stands for the classic look, so ticking it writes 0 and disables the choice of
        // skin, while unticking writes 1 and enables it.
        QTest::newRow("ticking") << "1" << "0" << false;
        // A missing switch opens with the box unticked, so the first click ticks it, just as with
        // "1".
        QTest::newRow("ticking with the switch missing") << QString() << "0" << false;
        QTest::newRow("unticking") << "0" << "1" << true;
    }
    void checkBoxWritesTheSwitch()
    {
        QFETCH(QString, enable);
        QFETCH(QString, written);
        QFETCH(bool, choiceEnabled);
        TemporarySettings settings;
        writeLogIni(settings, enable, QStringLiteral("5"));
        MessageRecorder recorder;
        ResponseScript script;
        // Starts as the opposite of what is expected, so the comparison fails if the handler never
        // runs.
        bool enabledAfter = !choiceEnabled;
        script.on(QString::fromLatin1(names::w_jmsz), [&](ResponseWindow &window) {
            // click() toggles the box and emits the signals of a user's click, which setChecked()
            // would not do in full.
            window.findChild<QCheckBox *>(QStringLiteral("cbx_1"))->click();
            enabledAfter = window.findChild<QComboBox *>(QStringLiteral("ddlb_1"))->isEnabled();
            QCOMPARE(window.findChild<QPushButton *>(QStringLiteral("cb_1"))->isEnabled(), choiceEnabled);
            QVERIFY(!window.closeRequested());
        });
        windows::open(new w_jmsz);
        QCOMPARE(enabledAfter, choiceEnabled);
        QCOMPARE(skinSetting(QStringLiteral("enable")), written);
        // The stored skin number survives the switch, so unticking the box later brings back the
        // same choice.
        QCOMPARE(skinSetting(QStringLiteral("skin")), QStringLiteral("5"));
        QCOMPARE(recorder.count(), 0);
    }

    // OK (either look of the button) switches skins on, writes the chosen number, tells the
    // user to restart and closes.
    void okWritesTheSkin_data()
    {
        QTest::addColumn<QString>("enable");
        QTest::addColumn<QString>("skin");
        QTest::addColumn<int>("choose");
        QTest::addColumn<QString>("writtenSkin");
        QTest::newRow("plain button, 4 春意盎然.") << "1" << "2" << 3 << "4";
        // An empty switch shows the picture button, so this row takes the other path through the
        // handler. Index 5 must be written as "6".
        QTest::newRow("picture button, 6 科技时代") << "" << "2" << 5 << "6";
        QTest::newRow("picture button, 1 蓝色幻想") << QString() << QString() << 0 << "1";
        // Index -1 means no selection. OK then leaves the stored number alone, even though 7 has
        // no entry in the list.
        QTest::newRow("nothing chosen keeps skin 7") << "1" << "7" << -1 << "7";
    }
    void okWritesTheSkin()
    {
        QFETCH(QString, enable);
        QFETCH(QString, skin);
        QFETCH(int, choose);
        QFETCH(QString, writtenSkin);
        TemporarySettings settings;
        writeLogIni(settings, enable, skin);
        MessageRecorder recorder;
        ResponseScript script;
        bool closed = false;
        script.on(QString::fromLatin1(names::w_jmsz), [&](ResponseWindow &window) {
            // Set before OK is pressed, because OK writes the number of the current entry.
            window.findChild<QComboBox *>(QStringLiteral("ddlb_1"))->setCurrentIndex(choose);
            auto *cb_1 = window.findChild<QPushButton *>(QStringLiteral("cb_1"));
            // The visible button depends on the enable value of the row, so the test asks the
            // window which one to press.
            if (!cb_1->isHidden()) {
                cb_1->click();
            } else {
                // The picture button wraps an inner QPushButton, and that one takes the click. The
                // posted events must run before the close request is read.
                window.findChild<uo_picbutton_ok *>(QStringLiteral("uo_1"))->findChild<QPushButton *>()->click();
                QCoreApplication::sendPostedEvents();
            }
            // Copied out while the window is certain to exist; after windows::open() the test no
            // longer touches it.
            closed = window.closeRequested();
        });
        windows::open(new w_jmsz);
        QVERIFY(closed);
        // Holds for the rows with an empty or missing switch as well: choosing a skin turns skins
        // on.
        QCOMPARE(skinSetting(QStringLiteral("enable")), QStringLiteral("1"));
        QCOMPARE(skinSetting(QStringLiteral("skin")), writtenSkin.isNull() ? QStringLiteral("<missing>") : writtenSkin);
        QCOMPARE(recorder.count(), 1);
        QCOMPARE(recorder.last().title, QStringLiteral("提示："));
        QCOMPARE(recorder.last().text, QStringLiteral("更换系统界面成功，请重启系统!"));
        QCOMPARE(recorder.last().icon, msg::Icon::Information);
        QCOMPARE(recorder.last().buttons, msg::Buttons::OK);
    }

    // f_pvisible does nothing.
    void pvisibleDoesNothing()
    {
        // The two values are written first and must read back unchanged after calls with both
        // arguments.
        TemporarySettings settings;
        writeLogIni(settings, QStringLiteral("1"), QStringLiteral("3"));
        f_pvisible(true);
        f_pvisible(false);
        QCOMPARE(skinSetting(QStringLiteral("enable")), QStringLiteral("1"));
        QCOMPARE(skinSetting(QStringLiteral("skin")), QStringLiteral("3"));
    }

    // ---- About ----

    void aboutTitleLine_data()
    {
        QTest::addColumn<int>("con");
        QTest::addColumn<int>("lsd");
        QTest::addColumn<int>("ver");
        QTest::addColumn<QString>("title");
        // The title is built from the system name, the mode, the chain word and the edition. Mode
        // 1 is standalone and edition 1 is standard.
        QTest::newRow("standalone, standard") << 1 << 0 << 1 << "泰瑞宁酒店管理信息系统单机标准版";
        // The chain flag counts only in network mode, so it changes nothing here.
        QTest::newRow("standalone ignores chain") << 1 << 1 << 1 << "泰瑞宁酒店管理信息系统单机标准版";
        QTest::newRow("network chain") << 2 << 1 << 1 << "泰瑞宁酒店管理信息系统网络连锁标准版";
        QTest::newRow("network") << 2 << 0 << 1 << "泰瑞宁酒店管理信息系统网络标准版";
        // Any edition tested other than 1 gives the star-rated name: 0 here and 2 in the next row.
        QTest::newRow("edition 0") << 1 << 0 << 0 << "泰瑞宁酒店管理信息系统单机星级版";
        QTest::newRow("edition 2") << 2 << 0 << 2 << "泰瑞宁酒店管理信息系统网络星级版";
        // Mode 0 falls to the network wording, so standalone needs exactly 1.
        QTest::newRow("mode 0") << 0 << 0 << 1 << "泰瑞宁酒店管理信息系统网络标准版";
    }
    void aboutTitleLine()
    {
        QFETCH(int, con);
        QFETCH(int, lsd);
        QFETCH(int, ver);
        QFETCH(QString, title);
        ApplicationState &g = tavrinel();
        // The globals are filled before the window is created, so its text can be taken from them
        // at any point of its construction or opening.
        g.g_xyname = QStringLiteral("泰瑞宁酒店管理信息系统");
        g.g_con = con;
        g.g_lsd = lsd;
        g.g_ver = ver;
        ResponseScript script;
        QString shown;
        // The text is copied inside the handler because the label belongs to the window.
        script.on(QString::fromLatin1(names::w_about), [&](ResponseWindow &window) { shown = window.findChild<QLabel *>(QStringLiteral("st_1"))->text(); });
        windows::open(new w_about);
        QCOMPARE(shown, title);
    }

    // The maker's lines come from the globals; the links show and target the text unchanged.
    void aboutContactLines()
    {
        ApplicationState &g = tavrinel();
        g.g_company = QStringLiteral("泰瑞宁软件有限公司");
        g.g_phone = QStringLiteral("0755-12345678");
        g.g_email = QStringLiteral("service@tavrinel.example");
        g.g_www = QStringLiteral("www.tavrinel.example");
        g.g_add = QStringLiteral("深圳市南山区科技园");
        ResponseScript script;
        script.on(QString::fromLatin1(names::w_about), [&](ResponseWindow &window) {
            QCOMPARE(window.windowTitle(), QStringLiteral("关于系统"));
            auto text = [&window](const char *name) { return window.findChild<QLabel *>(QLatin1String(name))->text(); };
            QCOMPARE(text("st_3"), w_about::kRightsNotice + g.g_company);
            QCOMPARE(text("st_12"), QStringLiteral("电话:0755-12345678"));
            QCOMPARE(text("st_14"), g.g_add);
            // Built from the same constant as the window's text, so a new version number does not
            // break the test.
            QCOMPARE(text("st_2"), QStringLiteral("版本： ") + build::kVersion);
            QCOMPARE(text("st_7"), QStringLiteral("电子信箱："));
            QCOMPARE(text("st_6"), QStringLiteral("联系方式："));
            QCOMPARE(text("st_13"), QStringLiteral("通信地址："));
            QCOMPARE(text("st_4"), QStringLiteral("公司网址："));
            auto *shl_2 = window.findChild<statichyperlink *>(QStringLiteral("shl_2"));
            auto *shl_1 = window.findChild<statichyperlink *>(QStringLiteral("shl_1"));
            QCOMPARE(shl_2->text(), g.g_email);
            QCOMPARE(shl_2->url(), g.g_email);
            QCOMPARE(shl_1->text(), g.g_www);
            QCOMPARE(shl_1->url(), g.g_www);
            QVERIFY(shl_1->font().underline());
            QCOMPARE(window.findChild<uo_xpbutton *>(QStringLiteral("cb_1"))->text(), QStringLiteral("确定(&Y)"));
            // The button exists but is not shown; aboutSystemButton() clicks it from code.
            QVERIFY(window.findChild<uo_xpbutton *>(QStringLiteral("cb_3"))->isHidden());
        });
        windows::open(new w_about);
        QCOMPARE(script.opened(), QStringList{QString::fromLatin1(names::w_about)});
    }

    // Only the OK button closes the box, and Esc, which does what OK does: not the close command.
    void aboutClosesOnlyByOk_data()
    {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("OK") << false;
        QTest::newRow("Esc") << true;
    }
    void aboutClosesOnlyByOk()
    {
        QFETCH(bool, byEscape);
        ResponseScript script;
        // False at first, so the test fails if the handler does not run at all.
        bool openAfterClose = false;
        bool closed = false;
        script.on(QString::fromLatin1(names::w_about), [&](ResponseWindow &window) {
            // The handler shows the window and waits for it, since the visibility check and the
            // key press below need a window on screen.
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QVERIFY(!window.windowFlags().testFlag(Qt::WindowCloseButtonHint));
            // The window must ignore this request. The missing close button checked above covers
            // only the title bar, while close() is the command itself.
            window.close();
            openAfterClose = window.isVisible() && !window.isClosed();
            if (byEscape)
                QTest::keyClick(&window, Qt::Key_Escape);
            else
                window.findChild<uo_xpbutton *>(QStringLiteral("cb_1"))->click();
            // Lets the work set off by the key or the click finish before the state is read.
            QCoreApplication::processEvents();
            closed = window.isClosed();
        });
        windows::open(new w_about);
        QVERIFY(openAfterClose);
        QVERIFY(closed);
    }

    // The hidden system button shows the system's about box and leaves the window open.
    void aboutSystemButton()
    {
        // The hotel's name is part of the application title, so it is set before the window opens.
        tavrinel().hotel_name = QStringLiteral("海景");
        MessageRecorder recorder;
        ResponseScript script;
        bool stillOpen = false;
        script.on(QString::fromLatin1(names::w_about), [&](ResponseWindow &window) {
            // The click is sent from code, so it works although the button is hidden.
            window.findChild<uo_xpbutton *>(QStringLiteral("cb_3"))->click();
            stillOpen = !window.closeRequested();
        });
        windows::open(new w_about);
        QVERIFY(stillOpen);
        QCOMPARE(recorder.count(), 1);
        const QString application = QStringLiteral("海景管理系统 ") + build::kVersion;
        // Only contained, as the title may hold further words; the message text below must match
        // exactly.
        QVERIFY(recorder.last().title.contains(application));
        QCOMPARE(recorder.last().text, application + QLatin1Char('\n') + w_about::kSystemAboutCredit);
    }

    void linkTargets_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("opened");
        QTest::newRow("mail address") << "service@tavrinel.example" << "mailto:service@tavrinel.example";
        // This target also contains @, so the existing scheme has to be noticed first or the
        // prefix would be doubled.
        QTest::newRow("mailto kept") << "mailto:a@b.example" << "mailto:a@b.example";
        QTest::newRow("web address") << "www.tavrinel.example" << "http://www.tavrinel.example";
        QTest::newRow("with scheme") << "https://tavrinel.example/x" << "https://tavrinel.example/x";
        QTest::newRow("empty") << "" << "";
    }
    void linkTargets()
    {
        QFETCH(QString, url);
        QFETCH(QString, opened);
        QCOMPARE(statichyperlink::resolvedUrl(url), opened);
    }

    // ---- Hot-key help ----

    void hotKeyRows_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("fields");
        // The row's name counts from 1 as a reader would, and its first value from 0 as
        // topLevelItem() does.
        QTest::newRow("1") << 0 << QStringList{"ESC", "退出或返回", "酒店系统", "回到上一级菜单或退出"};
        QTest::newRow("2") << 1 << QStringList{"Ctrl+X(C,V)", "剪切、复制、粘贴", "酒店系统", "对当前选取的文本操作"};
        QTest::newRow("3") << 2 << QStringList{"F1", "帮助主题", "主 菜 单", "系统使用操作帮助"};
        QTest::newRow("8") << 7 << QStringList{"F5", "锁定系统", "基本操作", "当班时离开防止别人操作"};
        QTest::newRow("10") << 9 << QStringList{"Ctrl+F6", "下放营业款", "财务管理", "员工在手款不足时由财务下发款以流通"};
        QTest::newRow("19") << 18 << QStringList{"Alt+6", "物品寄存", "业务处理", "客人贵重物品寄存"};
        QTest::newRow("23") << 22 << QStringList{"Ctrl+4", "交接缴款记录", "查询处理", "查询交接班,上缴款,下放款信息"};
        QTest::newRow("26") << 25 << QStringList{"Ctrl+7", "客房状态图示", "查询处理", "以列表方式查看客房当前状态"};
    }
    void hotKeyRows()
    {
        QFETCH(int, row);
        QFETCH(QStringList, fields);
        // QPointer turns null when the window is deleted, so it can be held safely across the
        // close below.
        QPointer<SheetWindow> window = windows::open(new w_help_hotkey);
        auto *lv_1 = window->findChild<QTreeWidget *>(QStringLiteral("lv_1"));
        QCOMPARE(lv_1->topLevelItemCount(), 26);
        QCOMPARE(lv_1->columnCount(), 4);
        // The header is hidden but its labels are set all the same, and the next lines read them
        // from the header item.
        QVERIFY(lv_1->isHeaderHidden());
        QCOMPARE(lv_1->headerItem()->text(0), QStringLiteral("控制热键"));
        QCOMPARE(lv_1->headerItem()->text(3), QStringLiteral("注释说明"));
        QTreeWidgetItem *item = lv_1->topLevelItem(row);
        QStringList shown;
        for (int column = 0; column < 4; ++column)
            shown << item->text(column);
        QCOMPARE(shown, fields);
        QCOMPARE(window->findChild<QGroupBox *>(QStringLiteral("gb_1"))->title(), QStringLiteral("系统控制键介绍"));
        QVERIFY(window->windowFlags().testFlag(Qt::FramelessWindowHint));
        window->close();
        // Carries out a deletion left pending by close(), so the window is gone before the next
        // row opens its own.
        runDeferred();
    }

    // Any click closes the window; a key does not.
    void hotKeyHelpClosesOnClick_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("on a row") << "row";
        QTest::newRow("empty part of the list") << "list";
        QTest::newRow("window outside the list") << "window";
        QTest::newRow("group box frame") << "frame";
        QTest::newRow("double click") << "double";
    }
    void hotKeyHelpClosesOnClick()
    {
        QFETCH(QString, where);
        QPointer<SheetWindow> window = windows::open(new w_help_hotkey);
        // The item rectangles used below are reliable only once the list has been laid out on
        // screen.
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto *lv_1 = window->findChild<QTreeWidget *>(QStringLiteral("lv_1"));
        // The key comes first, and pending events are flushed after it, so a window that closed on
        // a key would already be null at the check.
        QTest::keyClick(lv_1, Qt::Key_Down);
        runDeferred();
        QVERIFY(window);
        // Clicks on the list go to its viewport, the widget that receives the mouse events of a Qt
        // item view and whose coordinates visualItemRect() uses.
        if (where == QLatin1String("row"))
            QTest::mouseClick(lv_1->viewport(), Qt::LeftButton, {}, lv_1->visualItemRect(lv_1->topLevelItem(2)).center());
        else if (where == QLatin1String("list"))
            QTest::mouseClick(lv_1->viewport(), Qt::LeftButton, {}, lv_1->viewport()->rect().bottomRight() - QPoint(2, 2));
        else if (where == QLatin1String("window"))
            QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(1, 1));
        else if (where == QLatin1String("frame"))
            QTest::mouseClick(window->findChild<QGroupBox *>(QStringLiteral("gb_1")), Qt::LeftButton, {}, QPoint(4, 4));
        else {
            // A double click: the first click's press, then the double-click event.
            const QPoint row = lv_1->visualItemRect(lv_1->topLevelItem(0)).center();
            // runDeferred() is not called between the two events, so a deletion deferred by the
            // first cannot take the list away before the second.
            QTest::mouseClick(lv_1->viewport(), Qt::LeftButton, {}, row);
            QTest::mouseDClick(lv_1->viewport(), Qt::LeftButton, {}, row);
        }
        runDeferred();
        // Requires the window to be deleted, not merely hidden.
        QVERIFY(!window);
    }

    // ---- Pop-up menus ----

    // Three pop-up menus with their items in order; everything visible and enabled.
    void popupMenusAreBuilt()
    {
        // Declared before the menu, so it outlives the menu that refers to it.
        w_finder finder;
        m_popup menu(&finder);
        // Turns a menu into a list of "name|text" strings, with "-" as the text of a separator. An
        // item that is hidden, disabled or has a shortcut adds "<changed>", which makes the
        // comparison fail and shows where.
        auto describe = [](QAction *top) {
            QStringList items;
            for (QAction *item : top->menu()->actions()) {
                items << item->objectName() + QLatin1Char('|') + (item->isSeparator() ? QStringLiteral("-") : item->text());
                if (!item->isVisible() || !item->isEnabled() || !item->shortcut().isEmpty())
                    items << QStringLiteral("<changed>");
            }
            return items;
        };
        QCOMPARE(menu.actions(), (QList<QAction *>{menu.m_taskbar, menu.m_mainright, menu.m_suermoreinfo}));
        QCOMPARE(menu.m_taskbar->text(), QStringLiteral("taskbar"));
        QCOMPARE(menu.m_mainright->text(), QStringLiteral("mainright"));
        QCOMPARE(menu.m_suermoreinfo->text(), QStringLiteral("suermoreinfo"));
        QCOMPARE(describe(menu.m_taskbar), (QStringList{"m_还原窗口r|还原窗口(&R)", "m_exit|退出(&C)"}));
        QCOMPARE(describe(menu.m_mainright),
                 (QStringList{"m_操作登录i|操作登录(&I)", "m_员工注销o|员工注销(&O)", "m_登录信息m|登录信息(&M)", "m_2|-",
                              "m_锁定系统l|锁定系统(&L)", "m_-11|-", "m_关于a|关于(&A)", "m_-12|-", "m_交接班c|交接班(&C)",
                              "m_退出系统x|退出系统(&X)"}));
        QCOMPARE(describe(menu.m_suermoreinfo), (QStringList{"m_查看详细资料|查看详细资料", "m_选定该位客人|选定该位客人"}));
    }

    // Each item's action, addressed to the window that popped the menu up.
    void popupItemActions_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("doubleClicks");
        QTest::addColumn<int>("shows");
        QTest::addColumn<bool>("ends");
        QTest::newRow("选定该位客人 raises the list's double-click") << "m_选定该位客人" << 1 << 0 << false;
        QTest::newRow("查看详细资料 does nothing") << "m_查看详细资料" << 0 << 0 << false;
        QTest::newRow("还原窗口 posts ue_show") << "m_还原窗口r" << 0 << 1 << false;
        QTest::newRow("退出 ends the program") << "m_exit" << 0 << 0 << true;
        // The item exists in the menu, but choosing it must leave both counters at 0 and the
        // program running.
        QTest::newRow("锁定系统 of mainright does nothing") << "m_锁定系统l" << 0 << 0 << false;
        QTest::newRow("退出系统 of mainright does nothing") << "m_退出系统x" << 0 << 0 << false;
    }
    void popupItemActions()
    {
        QFETCH(QString, item);
        QFETCH(int, doubleClicks);
        QFETCH(int, shows);
        QFETCH(bool, ends);
        // Replaces what happens at the program's end, so the row for m_exit does not stop the test
        // run; hasEnded() still reports it.
        program::setEndHandler([](int) {});
        w_finder finder;
        m_popup menu(&finder);
        menu.item(item)->trigger();
        // The double-click is raised at once; ue_show only once posted events run.
        QCOMPARE(finder.doubleClicks, doubleClicks);
        // Expected to be 0 in every row, even the one for ue_show: a direct call instead of a
        // posted one would be caught here.
        QCOMPARE(finder.shows, 0);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(finder.shows, shows);
        QCOMPARE(program::hasEnded(), ends);
        // Takes the empty handler out again so that it does not reach later tests.
        program::setEndHandler(nullptr);
    }

    // The finders' right-click: 查看详细资料 always disabled, 选定该位客人 as the select button.
    void guestMenuFollowsTheSelectButton_data()
    {
        QTest::addColumn<bool>("selectEnabled");
        QTest::newRow("select button enabled") << true;
        QTest::newRow("select button disabled") << false;
    }
    void guestMenuFollowsTheSelectButton()
    {
        QFETCH(bool, selectEnabled);
        w_finder finder;
        finder.show();
        // Set before the menu pops up, since the menu takes over the button's state at that
        // moment.
        finder.cb_4->setEnabled(selectEnabled);
        // The call returns while the menu is still open, which lets the test inspect it and choose
        // from it.
        QPointer<m_popup> menu = m_popup::popGuestMenu(&finder, finder.mapToGlobal(QPoint(5, 5)));
        QVERIFY(menu->m_suermoreinfo->menu()->isVisible());
        QVERIFY(!menu->item(QStringLiteral("m_查看详细资料"))->isEnabled());
        QAction *select = menu->item(QStringLiteral("m_选定该位客人"));
        QCOMPARE(select->isEnabled(), selectEnabled);
        // With the button disabled the action is disabled too, and trigger() then does nothing, so
        // the count stays 0.
        select->trigger();
        QCOMPARE(finder.doubleClicks, selectEnabled ? 1 : 0);
        // A fresh menu each time: the closed one goes away.
        menu->m_suermoreinfo->menu()->hide();
        // The menu's deletion is deferred after hiding, so it has to be carried out before the
        // pointer can be null.
        runDeferred();
        QVERIFY(!menu);
    }

    // ---- Registration ----

    void windowsAreRegisteredByName()
    {
        // Must come first: it makes the windows known under their names, which isAvailable() and
        // openByName() rely on.
        registerShellWindows();
        for (const char *name : {names::w_lock, names::w_jmsz, names::w_about, names::w_help_hotkey})
            QVERIFY2(windows::isAvailable(QLatin1String(name)), name);
        QPointer<SheetWindow> help = windows::openByName(QString::fromLatin1(names::w_help_hotkey));
        QVERIFY(help);
        // The window made from a name must bear that same name as its object name.
        QCOMPARE(help->objectName(), QString::fromLatin1(names::w_help_hotkey));
        help->close();
        runDeferred();
    }
};

QTEST_MAIN(ShellDialogsTest)
#include "tst_shell_dialogs.moc"
