/*
 * Tests the main window from opening to closing: first the layout arithmetic on plain rectangles,
 * then a live frame with its menu, toolbar, side bar, status bar and picture. The frame tests log
 * an operator in, set up settings, globals and clock, and only then call w_main::open(), since the
 * frame takes these up as it starts. Opening is in two steps: open() leaves the menu locked, and
 * shell_test::processEvents() lets the rest of the start run. State is shared through
 * session::current(), tavrinel() and windows::opendwin(), while the fixture's recorder collects
 * message boxes and supplies their answers.
 */
#include "platform/build_settings.h"
#include "frame_fixture.h"
#include "frontdesk/boards/names.h"
#include "frontdesk/room_views/names.h"
#include "frontdesk/interim_settlement/names.h"
#include "hotel/pending_windows.h"
#include "hotel/session.h"
#include "platform/frame_hooks.h"
#include "platform/units.h"
#include "recording_printer.h"
#include "settings/operator_info/names.h"
#include "shell/frame_layout.h"
#include "shell/frame_status_bar.h"
#include "shell/main_menu.h"
#include "shell/names.h"
#include "shell/w_about.h"
#include "uikit/colors.h"
#include "uikit/uo_qq_pb.h"
#include "uikit/uo_toolbar.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTest>

namespace {

// Windows nobody has built in this test program: the calculator, the lock screen, the picker of
// guests left unpaid, the room graph and the chain's top-up report.
const QSet<QString> kUnbuilt{QString::fromLatin1(names::w_computer), QString::fromLatin1(names::w_lock),
                             QString::fromLatin1(names::w_xzytwj), QString::fromLatin1(names::w_search_room_graph),
                             QString::fromLatin1(names::w_bb_hyczcx_ls)};

// Gives one character per button in the order of iuo_buttons, so a single string comparison covers
// the whole toolbar and a failure shows which position differs. "101000000000" means that only the
// first and third of twelve buttons are enabled.
QString buttonStates(const uo_toolbar *toolbar)
{
    QString states;
    for (const auto &button : toolbar->iuo_buttons)
        states += button->ownEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return states;
}

// Keeps the order of groups(), so comparisons with this list check the sequence of the side bar's
// groups as well as their presence.
QStringList groupIds(const uo_qq_pb *bar)
{
    QStringList ids;
    for (const nvo_qq_group *group : bar->groups())
        ids << group->groupid;
    return ids;
}

// Looks an entry up by the object names of its top menu and of itself. The names are UTF-8
// literals, hence fromUtf8. Most callers dereference the result at once, so both names must exist
// in the menu.
QAction *entry(w_main *frame, const char *top, const char *item)
{
    return main_menu::item(frame->menuBar(), QString::fromUtf8(top), QString::fromUtf8(item));
}

// Tells whether a top menu is shown, which is separate from whether its entries are enabled: after
// a log-out a menu can be shown with its entries disabled.
bool topShown(w_main *frame, const char *top)
{
    return main_menu::topMenu(frame->menuBar(), QString::fromUtf8(top))->isVisible();
}

// The layout works in units and widget geometry in pixels. Expected rectangles are converted here
// before they are compared with geometry().
QRect inPixels(const QRect &r)
{
    return units::rect(r.x(), r.y(), r.width(), r.height());
}

// Rebuilds the layout's workspace from the client area's pixel size. The origin is 0,0 because the
// result is relative to the client area, and the two axes have conversions of their own.
QRect workspaceOf(const w_main *frame)
{
    const QWidget *client = frame->centralWidget();
    return QRect(0, 0, units::toUnitsX(client->width()), units::toUnitsY(client->height()));
}

} // namespace

// Qt Test runs the private slots in the order they are declared and calls a slot ending in _data
// first to supply the rows of its namesake. The class has no fields: each test that opens a frame
// builds its own Fixture, so what carries over between tests is only the program's global state.
class FrameTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this once before the first test. The names in kUnbuilt are passed on so that
    // their menu entries stay disabled, which frameAfterLogin and routinesWaitForTheirWindows
    // check.
    void initTestCase() { shell_test::registerStandIns(kUnbuilt); }

    // The worked examples of the layout: workspace 3000 × 1500, status bar 96 high, toolbar
    // 196 high at the top, bar 571 wide at y 196.
    void layout_data()
    {
        // Each row below must supply its values in exactly this column order and with these types,
        // because Qt Test checks the type of every value against its column.
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("toolbarHeight");
        QTest::addColumn<bool>("barVisible");
        QTest::addColumn<int>("line1");  // -1: the status bar has no line_1
        QTest::addColumn<bool>("full");
        QTest::addColumn<QRect>("mdi");
        QTest::addColumn<QRect>("status");
        QTest::addColumn<QList<int>>("objects");
        QTest::addColumn<int>("barHeight");
        QTest::addColumn<QRect>("picture");
        // The MDI area starts 12 right of the bar, 571 + 12 = 583, and takes the rest, 3000 - 583
        // = 2417. Its height is 1500 - 96 - 196 = 1208, which the bar gets too. The status bar
        // sits at 1500 - 96 + 4 = 1408, from -4 and 4 wider than the workspace. The picture starts
        // at the bar's edge and is 3000 - 571 - 10 = 2419 wide. The message text is 3000 - 100 -
        // 228 = 2672 wide.
        QTest::newRow("bar shown") << 3000 << 196 << true << 100 << true << QRect(583, 196, 2417, 1208)
                                   << QRect(-4, 1408, 3004, 96) << QList<int>{3000, 3000, 3000, 2946, 2672} << 1208
                                   << QRect(571, 196, 2419, 1208);
        // With the bar hidden the MDI area starts at the workspace's corner and is 1500 - 90 =
        // 1410 high. The bar keeps its 1044, while the picture is placed as if the bar were shown.
        QTest::newRow("bar hidden") << 3000 << 196 << false << 100 << true << QRect(0, 0, 3000, 1410)
                                    << QRect(-4, 1408, 3004, 96) << QList<int>{3000, 3000, 3000, 2946, 2672} << 1044
                                    << QRect(571, 196, 2419, 1208);
        // Without line_1 nothing is taken off for it, so the message text is 3000 - 228 = 2772
        // wide, 100 more than in the first row. The other results are the same.
        QTest::newRow("line_1 not described") << 3000 << 196 << true << -1 << true << QRect(583, 196, 2417, 1208)
                                              << QRect(-4, 1408, 3004, 96) << QList<int>{3000, 3000, 3000, 2946, 2772}
                                              << 1208 << QRect(571, 196, 2419, 1208);
        // A toolbar 24 higher takes 24 off the heights: 1500 - 96 - 220 = 1184. The MDI area's top
        // follows the bar, which is still at 196, whereas the picture's top follows the toolbar to
        // 220.
        QTest::newRow("taller toolbar") << 3000 << 220 << true << 100 << true << QRect(583, 196, 2417, 1184)
                                        << QRect(-4, 1408, 3004, 96) << QList<int>{3000, 3000, 3000, 2946, 2672} << 1184
                                        << QRect(571, 220, 2419, 1184);
        // Width 10 is the last that counts as collapsed. The result is not full, the status bar's
        // objects stay 0, the bar keeps its height, and the MDI area spans the width from -4 to
        // the status bar's top: 1412 - 4 = 1408.
        QTest::newRow("collapsed") << 10 << 196 << true << 100 << false << QRect(0, -4, 10, 1412) << QRect(-4, 1408, 14, 96)
                                   << QList<int>{0, 0, 0, 0, 0} << 1044 << QRect();
        // One unit wider, the full layout applies, with no clamping: the MDI width is 11 - 583 =
        // -572, the picture's 11 - 581 = -570, and the message text's 11 - 328 = -317. Together
        // with the row above this fixes the limit between 10 and 11.
        QTest::newRow("width 11") << 11 << 196 << true << 100 << true << QRect(583, 196, -572, 1208)
                                  << QRect(-4, 1408, 15, 96) << QList<int>{11, 11, 11, -43, -317} << 1208
                                  << QRect(571, 196, -570, 1208);
    }
    void layout()
    {
        QFETCH(int, width);
        QFETCH(int, toolbarHeight);
        QFETCH(bool, barVisible);
        QFETCH(int, line1);
        QFETCH(bool, full);
        QFETCH(QRect, mdi);
        QFETCH(QRect, status);
        QFETCH(QList<int>, objects);
        QFETCH(int, barHeight);
        QFETCH(QRect, picture);

        frame_layout::Input in;
        in.workspace = QRect(0, 0, width, 1500);
        in.statusHeight = 96;
        in.toolbarY = 0;
        in.toolbarHeight = toolbarHeight;
        // The bar's top is fixed at 196 and does not follow toolbarHeight, which is why the taller
        // toolbar moves the picture but not the MDI area. The height of 1044 is the one the bar
        // has before the layout.
        in.bar = QRect(0, 196, 571, 1044);
        in.barVisible = barVisible;
        // line1X1 is left unset for -1, which is different from setting it to 0: unset means that
        // the status bar has no such line.
        if (line1 >= 0)
            in.line1X1 = line1;
        const frame_layout::Result out = frame_layout::layout(in);
        QCOMPARE(out.full, full);
        QCOMPARE(out.mdi, mdi);
        QCOMPARE(out.status, status);
        // The extra parentheses are needed because the preprocessor does not treat braces as
        // grouping and would split the list at its commas into several macro arguments.
        QCOMPARE((QList<int>{out.objects.line1X2, out.objects.line3X1, out.objects.line3X2, out.objects.line2X2,
                             out.objects.stMessWidth}),
                 objects);
        QCOMPARE(out.barHeight, barHeight);
        // A collapsed result has no picture position to check, so that row's empty QRect is only a
        // filler.
        if (full)
            QCOMPARE(out.picture, picture);
    }

    // The width is worked out as in layout(), 3000 - 571 - 12 = 2417, but the height is 1208 - 15
    // = 1193, so showing the bar again does not give the same MDI area as a full layout.
    void mdiBesideTheBar()
    {
        // After ue_show the MDI client ends 15 units above the bar's bottom.
        QCOMPARE(frame_layout::mdiBesideBar(QRect(0, 0, 3000, 1500), QRect(0, 196, 571, 1208)),
                 QRect(583, 196, 2417, 1193));
    }

    void frameAfterLogin()
    {
        shell_test::Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.logIn({1, 2, 10, 11, 17}));
        Transaction &t = f.database.sqlca();
        // commit() runs only if the update succeeded. The phone number has to be stored before the
        // frame opens, because the status bar's text is checked straight after open().
        QVERIFY(t.execute(QStringLiteral("UPDATE 酒店信息表 SET 电话号码 = '0898-88888888'")) && t.commit());
        // The faked clock must live until the end of the test, as the frame reads the time when it
        // opens. A Sunday is chosen to check the weekend colour; titleAndLanguage uses the Monday
        // after it for the opposite case.
        FakeServerClock clock(at(QStringLiteral("2024-05-05 10:20:30")));  // a Sunday

        w_main *frame = w_main::open();
        QCOMPARE(w_main::instance(), frame);
        QCOMPARE(m_main(), frame->menuBar());
        QCOMPARE(frame->windowTitle(), QStringLiteral("海景酒店客房综合管理系统"));
        for (const char *name : {"mdi_1", "p_1", "dw_frame_status_bar", "uo_1", "uo_look"})
            QVERIFY2(frame->findChild<QWidget *>(QString::fromUtf8(name)), name);
        QCOMPARE(frame->menuBar()->objectName(), QStringLiteral("m_main"));

        frame_status_bar *status = frame->dw_frame_status_bar;
        QCOMPARE(status->dataObject(), QStringLiteral("d_cm_status_bar"));
        QCOMPARE(status->user(), QStringLiteral("海景 三亚"));
        QCOMPARE(status->sysDate(), at(QStringLiteral("2024-05-05 10:20:30")));
        QCOMPARE(status->day(), QStringLiteral("2024年5月5日"));
        QCOMPARE(status->weekname(), QStringLiteral("星期天"));
        QVERIFY(status->weekendColour());
        QCOMPARE(status->text(QStringLiteral("st_mess")), QStringLiteral("欢迎您入住酒店,我们将热忱为您服务!"));
        QCOMPARE(status->text(QStringLiteral("st_unitname")), QStringLiteral("联系电话:0898-88888888"));
        QCOMPARE(status->text(QStringLiteral("t_sys_date")), QStringLiteral("取服务器时间："));

        // Before ue_1 the menu is locked, with the basic items usable.
        QVERIFY(!topShown(frame, "m_查询处理"));
        QVERIFY(entry(frame, "m_基本操作", "m_登录信息")->isEnabled());
        QVERIFY(entry(frame, "m_基本操作", "m_修改密码")->isEnabled());
        QVERIFY(!entry(frame, "m_预定接待", "m_客人登记")->isEnabled());
        QCOMPARE(frame->uo_1->iuo_buttons.size(), 12);
        QCOMPARE(buttonStates(frame->uo_1), QStringLiteral("101000000000"));
        // The toolbar lies in the top-left corner, 8000 units wide and without a border: its
        // left edge shows the strip's own colour, not a frame line.
        QCOMPARE(QPoint(frame->uo_1->unitX(), frame->uo_1->unitY()), QPoint(0, 0));
        QCOMPARE(frame->uo_1->unitWidth(), 8000);
        QVERIFY(!frame->uo_1->border());
        const QImage strip = frame->uo_1->grab().toImage();
        QCOMPARE(strip.pixelColor(0, strip.height() / 2), colors::toQColor(frame->uo_1->backColor()));
        QVERIFY(groupIds(frame->uo_look).isEmpty());
        QVERIFY(frame->timer().isActive());

        // This lets the rest of the start run, which applies the operator's rights. The checks
        // above describe the locked frame and would fail if they were moved below this call.
        shell_test::processEvents();
        QVERIFY(topShown(frame, "m_查询处理"));
        QVERIFY(topShown(frame, "m_客房管理"));
        QVERIFY(!topShown(frame, "m_财务管理"));
        QVERIFY(entry(frame, "m_预定接待", "m_客人登记")->isEnabled());
        QVERIFY(entry(frame, "m_前台处理", "m_客人结账")->isEnabled());
        QVERIFY(entry(frame, "m_客房管理", "m_客房状态")->isEnabled());
        QVERIFY(!entry(frame, "m_系统维护", "m_系统选项")->isEnabled());
        // Not built: disabled whatever the rights say.
        QVERIFY(!entry(frame, "m_基本操作", "m_计算器")->isEnabled());
        QVERIFY(!entry(frame, "m_基本操作", "m_锁定系统")->isEnabled());
        // The second button is still disabled with these rights; the nine that were locked before
        // are now enabled.
        QCOMPARE(buttonStates(frame->uo_1), QStringLiteral("101111111111"));
        QCOMPARE(groupIds(frame->uo_look), (QStringList{QStringLiteral("前台处理"), QStringLiteral("查询处理")}));
        // The L suffix matters: QCOMPARE needs both sides to be of the same type, and movespeed()
        // returns a long.
        QCOMPARE(frame->uo_look->movespeed(), 15L);
        // The items of other editions and the meeting rooms are hidden.
        QVERIFY(!entry(frame, "m_前台处理", "m_会议室管理")->isVisible());
        QVERIFY(!entry(frame, "m_预定接待", "m_团体登记")->isVisible());
        QVERIFY(!entry(frame, "m_财务管理", "m_115")->isVisible());
        // With these flags the value stays 0. logoutLocksTheMenu logs in with 9 and 12 added and
        // expects 1.
        QCOMPARE(session::current().g_xgfj, 0);
        QCOMPARE(f.recorder.count(), 0);
    }

    void titleAndLanguage_data()
    {
        QTest::addColumn<qint64>("con");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("dataObject");
        QTest::addColumn<QString>("greeting");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("weekday");
        const QString english = QStringLiteral("Welcome to our hotel,we will server for you zealously!");
        // Only mode 1 leaves 酒店 out of the title; 2 and 0 give the same longer one. The qint64
        // casts are needed because a plain int would not match the column's type.
        QTest::newRow("standalone, Chinese") << qint64(1) << "c" << "海景客房综合管理系统" << "d_cm_status_bar"
                                             << "欢迎您入住酒店,我们将热忱为您服务!" << "联系电话:" << "2024年5月6日" << "星期一";
        QTest::newRow("network, English") << qint64(2) << "e" << "海景酒店客房综合管理系统" << "d_cm_status_bar_e" << english
                                          << " telephone:" << "2024-05-06" << "Monday";
        // Only "c" selects Chinese. An empty language gives the English status bar, texts and date
        // format, just as "e" does.
        QTest::newRow("no mode, empty language") << qint64(0) << "" << "海景酒店客房综合管理系统" << "d_cm_status_bar_e"
                                                 << english << " telephone:" << "2024-05-06" << "Monday";
    }
    void titleAndLanguage()
    {
        QFETCH(qint64, con);
        QFETCH(QString, language);
        QFETCH(QString, title);
        QFETCH(QString, dataObject);
        QFETCH(QString, greeting);
        QFETCH(QString, phone);
        QFETCH(QString, day);
        QFETCH(QString, weekday);
        shell_test::Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.logIn({2}));
        // Mode and language must be set before the frame opens, or the title, the status bar's
        // data object and the group captions would not follow them.
        tavrinel().g_con = con;
        tavrinel().g_v = language;
        Transaction &t = f.database.sqlca();
        // A NULL phone number must leave the bare label, so the expected phone texts end at the
        // colon.
        QVERIFY(t.execute(QStringLiteral("UPDATE 酒店信息表 SET 电话号码 = NULL")) && t.commit());
        FakeServerClock clock(at(QStringLiteral("2024-05-06 08:00:00")));

        w_main *frame = w_main::open();
        shell_test::processEvents();
        QCOMPARE(frame->windowTitle(), title);
        frame_status_bar *status = frame->dw_frame_status_bar;
        QCOMPARE(status->dataObject(), dataObject);
        QCOMPARE(status->text(QStringLiteral("st_mess")), greeting);
        QCOMPARE(status->text(QStringLiteral("st_unitname")), phone);
        QCOMPARE(status->day(), day);
        QCOMPARE(status->weekname(), weekday);
        QVERIFY(!status->weekendColour());
        // Flag 2 alone puts the query group first in the bar, so the caption at index 0 shows
        // whether the groups follow the language as well.
        QCOMPARE(frame->uo_look->groups().at(0)->text, language == QLatin1String("c") ? QStringLiteral("查询处理")
                                                                                        : QStringLiteral("Inquiry"));
    }

    void frameSettings_data()
    {
        QTest::addColumn<QString>("aontop");  // null: not set
        QTest::addColumn<QString>("mainbg");
        QTest::addColumn<QString>("file");    // a picture put into the background folder
        QTest::addColumn<QString>("bgshow");
        QTest::addColumn<QString>("ftt");
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("onTop");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<bool>("pictureShown");
        QTest::addColumn<QString>("board");   // the room board opened, or empty
        // With nothing set the frame is not on top, the picture is 系统.jpg and shown, and the room
        // board opens. So a missing ftt acts like "1", not like "0".
        QTest::newRow("nothing set") << QString() << QString() << QString() << QString() << QString() << "c" << false
                                     << "系统.jpg" << true << QString::fromLatin1(names::w_search_room_info);
        // 海.jpg is named in the setting but not put into the folder, so the picture falls back to
        // 系统.jpg. This happens even though the background is hidden.
        QTest::newRow("on top, missing picture, hidden, no board")
            << "1" << "海.jpg" << QString() << "0" << "0" << "c" << true << "系统.jpg" << false << QString();
        QTest::newRow("picture present") << "0" << "海.jpg" << "海.jpg" << "1" << "0" << "c" << false << "海.jpg" << true
                                         << QString();
        // Only the file name of the setting counts: "../海.jpg" leads to 海.jpg inside the
        // background folder, not to a file one level above it.
        QTest::newRow("a path in the setting") << QString() << "../海.jpg" << "海.jpg" << "1" << "0" << "c" << false
                                               << "海.jpg" << true << QString();
        QTest::newRow("English board") << QString() << QString() << QString() << QString() << "1" << "e" << false
                                       << "系统.jpg" << true << QString::fromLatin1(names::w_search_room_info_e);
    }
    void frameSettings()
    {
        QFETCH(QString, aontop);
        QFETCH(QString, mainbg);
        QFETCH(QString, file);
        QFETCH(QString, bgshow);
        QFETCH(QString, ftt);
        QFETCH(QString, language);
        QFETCH(bool, onTop);
        QFETCH(QString, picture);
        QFETCH(bool, pictureShown);
        QFETCH(QString, board);
        shell_test::Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.logIn({2}));
        tavrinel().g_v = language;
        const QList<QPair<QString, QString>> values{
            {QStringLiteral("aontop"), aontop}, {QStringLiteral("mainbg"), mainbg},
            {QStringLiteral("bgshow"), bgshow}, {QStringLiteral("ftt"), ftt}};
        for (const auto &value : values) {
            // A null string removes the setting, while an empty one would be stored as a value, so
            // the rows must use QString() and not "" to mean "not set".
            if (value.second.isNull())
                f.unset(value.first);
            else
                f.set(value.first, value.second);
        }
        if (!file.isEmpty())
            f.settings.writeProgramFile(QStringLiteral("background/") + file, "picture");

        w_main *frame = w_main::open();
        QCOMPARE(frame->windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop);
        shell_test::processEvents();
        QCOMPARE(frame->p_1->property("picturename").toString(),
                 QDir(f.settings.programFolder()).filePath(QStringLiteral("background/") + picture));
        // isVisibleTo asks whether the picture would show if the frame did, so the result depends
        // on the picture's own state and not on whether the frame is on screen.
        QCOMPARE(frame->p_1->isVisibleTo(frame), pictureShown);
        if (board.isEmpty()) {
            QVERIFY(windows::opendwin().isNull());
        } else {
            QVERIFY(windows::opendwin());
            QCOMPARE(windows::opendwin()->objectName(), board);
        }
    }

    // What the options and hotel details windows change on the open frame at once (frame_hooks.h).
    void optionsChangeTheFrameAtOnce()
    {
        shell_test::Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.logIn({2}));
        f.set(QStringLiteral("aontop"), QStringLiteral("0"));
        f.settings.writeProgramFile(QStringLiteral("background/海.jpg"), "picture");
        w_main *frame = w_main::open();
        shell_test::processEvents();

        // Qt hides a window when its flags are changed, so keepOnTop has to show it again. That is
        // why isVisible() is checked after each of the two calls.
        frame_hooks::keepOnTop(true);
        QVERIFY(frame->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(frame->isVisible());
        frame_hooks::keepOnTop(false);
        QVERIFY(!frame->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(frame->isVisible());
        frame_hooks::setBackgroundShown(false);
        QVERIFY(!frame->p_1->isVisibleTo(frame));
        // The picture is changed while hidden, which shows that choosing a picture and showing it
        // are independent: the new path is kept and the picture appears only with the next call.
        frame_hooks::setBackgroundPicture(QStringLiteral("海.jpg"));
        QCOMPARE(frame->p_1->property("picturename").toString(),
                 QDir(f.settings.programFolder()).filePath(QStringLiteral("background/海.jpg")));
        frame_hooks::setBackgroundShown(true);
        QVERIFY(frame->p_1->isVisibleTo(frame));
        // The hotel details window names the hotel anew: the name with the version, and the
        // status bar's user item with one space before an empty area.
        frame_hooks::showHotelIdentity(QStringLiteral("云顶"), QString());
        QCOMPARE(frame->windowTitle(), QStringLiteral("云顶管理系统 ") + build::kVersion);
        QCOMPARE(frame->dw_frame_status_bar->user(), QStringLiteral("云顶 "));

        // Without a frame the changes go nowhere.
        delete frame;
        frame_hooks::keepOnTop(true);
        frame_hooks::relayout();
        frame_hooks::showHotelIdentity(QStringLiteral("海景"), QStringLiteral("三亚"));
    }

    void closeJournalsTheExit_data()
    {
        QTest::addColumn<QString>("quitask");
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("title");  // of the question; empty: no question
        QTest::addColumn<QString>("text");
        // The first two rows expect no question, so their answer of 1 is not used. Both a missing
        // setting and "0" let the frame close unasked.
        QTest::newRow("not set") << QString() << "c" << 1 << true << QString() << QString();
        QTest::newRow("0") << "0" << "c" << 1 << true << QString() << QString();
        QTest::newRow("asked, OK") << "1" << "c" << 1 << true << "退出提示" << "你真的要【退出】本系统吗？";
        QTest::newRow("asked, Cancel") << "1" << "c" << 2 << false << "退出提示" << "你真的要【退出】本系统吗？";
        QTest::newRow("English, OK") << "1" << "e" << 1 << true << "Inquiry" << "Really exit system?";
    }
    void closeJournalsTheExit()
    {
        QFETCH(QString, quitask);
        QFETCH(QString, language);
        QFETCH(int, answer);
        QFETCH(bool, closes);
        QFETCH(QString, title);
        QFETCH(QString, text);
        shell_test::Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.logIn({2}));
        tavrinel().g_v = language;
        // A null quitask leaves the fixture's settings as they are, which the row "not set" relies
        // on.
        if (!quitask.isNull())
            f.set(QStringLiteral("quitask"), quitask);
        FakeServerClock clock(at(QStringLiteral("2024-05-06 18:30:00")));
        w_main *frame = w_main::open();
        shell_test::processEvents();

        // The answer must be prepared before close(), because the question is asked and answered
        // inside that call and decides its return value.
        f.recorder.answer(answer);
        QCOMPARE(frame->close(), closes);
        if (title.isEmpty()) {
            QCOMPARE(f.recorder.count(), 0);
        } else {
            QCOMPARE(f.recorder.count(), 1);
            const msg::Box box = f.recorder.last();
            QCOMPARE(box.title, title);
            QCOMPARE(box.text, text);
            QCOMPARE(box.icon, msg::Icon::Question);
            QCOMPARE(box.buttons, msg::Buttons::OKCancel);
            QCOMPARE(box.defaultButton, 1);
        }
        // The exit row is written and the timer stopped only when the frame really closes. After
        // Cancel there must be no row, and the timer must still run.
        QCOMPARE(f.exitRows(), closes ? 1 : 0);
        QCOMPARE(frame->timer().isActive(), !closes);
        if (closes) {
            // The row must carry the operator's name, so it has to be written while the session
            // still knows who is logged in.
            const QVariant who =
                f.database.scalar(QStringLiteral("SELECT 员工名称 FROM 员工登录表 WHERE 登录事件 = 2 AND 登录权限 = 0"));
            QCOMPARE(who.toString(), QStringLiteral("张三"));
            // Stamped by the program's server clock (faked).
            QCOMPARE(Dialect::toDateTime(f.database.scalar(QStringLiteral("SELECT 登录时间 FROM 员工登录表 WHERE 登录事件 = 2"))),
                     at(QStringLiteral("2024-05-06 18:30:00")));
            // close() leaves the object alive until the events are processed, which is why the
            // timer could still be read above. After this call the frame pointer must not be used.
            shell_test::processEvents();
            QVERIFY(!w_main::instance());
        }
    }

    void unreadableRightsCloseTheFrame()
    {
        shell_test::Fixture f;
        REQUIRE_DATABASE(f.database);
        // Logs in straight through the session with a level the database does not know, so reading
        // the rights fails when the frame opens.
        session::logIn(QStringLiteral("张三"), QStringLiteral("无此等级"), QString(), QDateTime());
        w_main::open();
        QCOMPARE(f.recorder.count(), 1);
        // Only the start of the message is compared, since the text goes on after the comma. The
        // message is already there when open() returns; the frame itself goes away only once the
        // events are processed.
        QVERIFY(f.recorder.last().text.startsWith(QStringLiteral("权限读入错误，")));
        shell_test::processEvents();
        QVERIFY(!w_main::instance());
        // The frame closed as always: with its exit row, and without a second message.
        QCOMPARE(f.recorder.count(), 1);
        QCOMPARE(f.exitRows(), 1);
    }

    void statusBarDoubleClick()
    {
        shell_test::Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.logIn({2}));
        w_main *frame = w_main::open();
        shell_test::processEvents();
        frame_status_bar *status = frame->dw_frame_status_bar;
        // The label's geometry is in its parent's coordinates. The clicks are sent to the status
        // bar itself at that point, so the bar must work out which item was hit.
        const auto centre = [&](const char *name) {
            return status->findChild<QLabel *>(QString::fromUtf8(name))->geometry().center();
        };
        QTest::mouseDClick(status, Qt::LeftButton, {}, centre("sys_date"));
        QTest::mouseDClick(status, Qt::LeftButton, {}, centre("st_mess"));
        // Double clicks on the time and on the greeting must open nothing. Both are made before
        // the count is read, so one check covers the two, and the click on the user item then
        // brings it to exactly 1.
        QCOMPARE(StandInWindow::openings().value(QString::fromLatin1(names::w_about)), 0);
        QTest::mouseDClick(status, Qt::LeftButton, {}, centre("user"));
        QCOMPARE(StandInWindow::openings().value(QString::fromLatin1(names::w_about)), 1);
    }

    void logoutLocksTheMenu()
    {
        shell_test::Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.logIn({1, 2, 9, 10, 11, 12, 17}));
        w_main *frame = w_main::open();
        shell_test::processEvents();
        QCOMPARE(session::current().g_xgfj, 1);
        // Opens a window first so that logout() has something to close; without it the null check
        // after the log-out would prove nothing.
        main_menu::find(frame->menuBar(), QStringLiteral("m_客人信息资料"))->trigger();
        shell_test::processEvents();
        QVERIFY(windows::opendwin());

        frame->logout();
        shell_test::processEvents();
        QVERIFY(windows::opendwin().isNull());
        QVERIFY(!topShown(frame, "m_查询处理"));
        QVERIFY(topShown(frame, "m_预定接待"));
        QVERIFY(!entry(frame, "m_预定接待", "m_客人登记")->isEnabled());
        // After a log-out only the third button stays enabled. This is stricter than the locked
        // state before the start is finished, "101000000000", where the first is enabled too.
        QCOMPARE(buttonStates(frame->uo_1), QStringLiteral("001000000000"));
        QVERIFY(groupIds(frame->uo_look).isEmpty());
        // The log-out must clear the session as well as the frame: a right, name, level or
        // password left behind would still count for whoever logs in next.
        QCOMPARE(session::current().g_xgfj, 0);
        QCOMPARE(session::current().g_ggqx, QStringLiteral("0"));
        QVERIFY(session::current().login_name.isEmpty());
        QVERIFY(session::current().login_type.isEmpty());
        QVERIFY(session::current().login_pwd.isEmpty());
    }

    // The log-out locks the menu and leaves the reception and cashier menus as the leaving
    // operator's rights had them; the next operator's rights show them again.
    void logoutKeepsTheFrontDeskMenus_data()
    {
        QTest::addColumn<QList<int>>("flags");
        QTest::addColumn<bool>("reception");
        QTest::addColumn<bool>("cashier");
        // The rows differ by one flag at a time: 17 shows the reception menu, and adding 1 shows
        // the cashier menu too. Flag 2 alone shows neither.
        QTest::newRow("reception and cashier") << QList<int>{1, 17} << true << true;
        QTest::newRow("reception only") << QList<int>{17} << true << false;
        QTest::newRow("queries only") << QList<int>{2} << false << false;
    }
    void logoutKeepsTheFrontDeskMenus()
    {
        QFETCH(QList<int>, flags);
        QFETCH(bool, reception);
        QFETCH(bool, cashier);
        shell_test::Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.logIn(flags));
        w_main *frame = w_main::open();
        shell_test::processEvents();
        QCOMPARE(topShown(frame, "m_预定接待"), reception);
        QCOMPARE(topShown(frame, "m_前台处理"), cashier);

        frame->logout();
        shell_test::processEvents();
        QCOMPARE(topShown(frame, "m_预定接待"), reception);
        QCOMPARE(topShown(frame, "m_前台处理"), cashier);
        // The entries are disabled in every row, also where their menu is hidden, so a menu that
        // stays shown after the log-out offers nothing to use.
        QVERIFY(!entry(frame, "m_预定接待", "m_客人登记")->isEnabled());
        QVERIFY(!entry(frame, "m_前台处理", "m_客人结账")->isEnabled());

        QVERIFY(f.logIn({1, 17}, true, QStringLiteral("前台全权")));
        // The new rights are applied before setMenu(1) returns, so no events are processed before
        // the checks. Starting from the row with flag 2, this is where both menus change from
        // hidden to shown.
        frame->setMenu(1);
        QVERIFY(topShown(frame, "m_预定接待"));
        QVERIFY(topShown(frame, "m_前台处理"));
        QVERIFY(entry(frame, "m_预定接待", "m_客人登记")->isEnabled());
    }

    // The printer set-up and the phone reminder open no window; both need the settings right.
    void settingsRoutines_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QList<int>>("flags");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QStringList>("messages");
        // Flag 4 is the settings right, and flag 5 serves as an operator without it. A refusal is
        // silent: nothing chosen and no message.
        QTest::newRow("printer set-up") << "m_打印机设置" << QList<int>{4} << 1 << QStringList{};
        QTest::newRow("printer set-up refused") << "m_打印机设置" << QList<int>{5} << 0 << QStringList{};
        QTest::newRow("phone reminder") << "m_电话提醒设置" << QList<int>{4} << 0
                                        << QStringList{QStringLiteral("电话提醒设置功能未能启动！")};
        QTest::newRow("phone reminder refused") << "m_电话提醒设置" << QList<int>{5} << 0 << QStringList{};
    }
    void settingsRoutines()
    {
        QFETCH(QString, item);
        QFETCH(QList<int>, flags);
        QFETCH(int, chosen);
        QFETCH(QStringList, messages);
        shell_test::Fixture f;
        REQUIRE_DATABASE(f.database);
        RecordingPrinter printer;
        QVERIFY(f.logIn(flags));
        w_main *frame = w_main::open();
        shell_test::processEvents();
        // Counted before the action so that the check does not depend on how many subwindows the
        // frame has after opening; only a change would fail.
        const int windowsBefore = frame->findChildren<QMdiSubWindow *>().size();
        QAction *action = main_menu::item(frame->menuBar(), QStringLiteral("m_系统维护"), item);
        // The reminder is created hidden; whatever showed it, it acts by the right alone.
        action->setVisible(true);
        // QAction::trigger() does nothing on a disabled action. Enabling it by force makes the
        // routine itself run, so the refused rows check its own test of the right and not the
        // menu's state.
        action->setEnabled(true);
        action->trigger();
        shell_test::processEvents();
        QCOMPARE(printer.timesChosen(), chosen);
        QCOMPARE(f.recorder.texts(), messages);
        if (!messages.isEmpty())
            QCOMPARE(f.recorder.last().title, QStringLiteral("提示"));
        QCOMPARE(frame->findChildren<QMdiSubWindow *>().size(), windowsBefore);
        QVERIFY(windows::opendwin().isNull());
    }

    // A routine acts only when every window it would open now is built; otherwise its entry
    // stays disabled and silent.
    void routinesWaitForTheirWindows_data()
    {
        QTest::addColumn<QString>("top");
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("lsd");
        QTest::addColumn<QString>("opens");  // empty: disabled
        QTest::newRow("settle left without its picker") << "m_前台处理" << "m_已退未结结帐" << 0 << QString();
        QTest::newRow("room graph") << "m_查询处理" << "m_客房信息图表" << 0 << QString();
        // The same entry opens w_bb_hyczcx in a single hotel, but w_bb_hyczcx_ls in a chain, which
        // is in kUnbuilt. Whether it is enabled therefore depends on the setting as well as on the
        // entry.
        QTest::newRow("top-ups, single hotel") << "m_vip客户管理" << "m_一卡通充值充次查询" << 0
                                               << QString::fromLatin1(names::w_bb_hyczcx);
        QTest::newRow("top-ups, chain") << "m_vip客户管理" << "m_一卡通充值充次查询" << 1 << QString();
    }
    void routinesWaitForTheirWindows()
    {
        QFETCH(QString, top);
        QFETCH(QString, item);
        QFETCH(int, lsd);
        QFETCH(QString, opens);
        shell_test::Fixture f;
        REQUIRE_DATABASE(f.database);
        // g_lsd must be set before the frame opens, because the entry is enabled or disabled then,
        // according to the window it would open.
        tavrinel().g_lsd = lsd;
        QVERIFY(f.logIn({1, 2, 8}));
        w_main *frame = w_main::open();
        shell_test::processEvents();
        QAction *action = main_menu::item(frame->menuBar(), top, item);
        QVERIFY(action);
        QCOMPARE(action->isEnabled(), !opens.isEmpty());
        action->trigger();
        shell_test::processEvents();
        // The whole list of opened windows is compared, so a second window, or a room board opened
        // at the start, would fail the test as well. For a disabled entry the trigger must leave
        // the list empty.
        QCOMPARE(StandInWindow::order(), opens.isEmpty() ? QStringList{} : QStringList{opens});
        QCOMPARE(f.recorder.count(), 0);
    }

    void layoutFollowsTheFrame()
    {
        shell_test::Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.logIn({2}));
        w_main *frame = w_main::open();
        // Puts the frame into its normal state before resizing, so that the layout is checked at a
        // chosen size and not at the one it opened with.
        frame->showNormal();
        frame->resize(1000, 700);
        shell_test::processEvents();

        // The bar stands under the toolbar: at 196 as designed, lower where the toolbar grew
        // for its captions' font.
        const int toolbarBottom = frame->uo_1->unitY() + frame->uo_1->unitHeight();
        // The bar keeps 5 units of distance from the toolbar but never rises above 196. A toolbar
        // ending at 180 gives 196, one ending at 220 gives 225.
        const int barY = qMax(196, toolbarBottom + 5);
        const QRect ws = workspaceOf(frame);
        frame_layout::Input in;
        in.workspace = ws;
        in.statusHeight = units::toUnitsY(frame->dw_frame_status_bar->height());
        in.toolbarY = frame->uo_1->unitY();
        in.toolbarHeight = frame->uo_1->unitHeight();
        // The bar's height is taken after the frame has laid itself out. That is no circle: with
        // the bar shown, layout() works the height out from workspace and toolbar, as the rows
        // turning 1044 into 1208 show.
        in.bar = QRect(0, barY, 571, frame->uo_look->unitHeight());
        in.line1X1 = frame->dw_frame_status_bar->line1X1();
        const frame_layout::Result out = frame_layout::layout(in);
        QCOMPARE(frame->mdi_1->geometry(), inPixels(out.mdi));
        QCOMPARE(frame->dw_frame_status_bar->geometry(), inPixels(out.status));
        QCOMPARE(frame->p_1->geometry(), inPixels(out.picture));
        QCOMPARE(frame->pictureArea(), out.picture);
        QCOMPARE(frame->uo_look->unitHeight(), out.barHeight);
        QCOMPARE(frame->uo_look->unitX(), 0);
        QCOMPARE(frame->uo_look->unitY(), barY);
        QVERIFY(frame->uo_look->unitY() > toolbarBottom);
        QCOMPARE(frame->uo_look->unitWidth(), 571);

        frame->ue_hide();
        QVERIFY(frame->uo_look->isHidden());
        // Same rule as the row "bar hidden": the MDI area takes the whole workspace less 90 at the
        // bottom, also behind the toolbar.
        QCOMPARE(frame->mdi_1->geometry(), inPixels(QRect(ws.x(), ws.y(), ws.width(), ws.height() - 90)));
        frame->ue_show();
        QVERIFY(!frame->uo_look->isHidden());
        // Showing the bar again goes by mdiBesideBar and not by layout(), so the MDI area ends 15
        // units higher than it did before ue_hide().
        QCOMPARE(frame->mdi_1->geometry(),
                 inPixels(frame_layout::mdiBesideBar(ws, QRect(0, barY, 571, frame->uo_look->unitHeight()))));
    }
};

// Provides main() with an application object, which the widgets need. The moc file is included
// after it because a class with Q_OBJECT declared in a .cpp file needs its generated code in the
// same translation unit, below the class.
QTEST_MAIN(FrameTest)
#include "tst_frame.moc"
