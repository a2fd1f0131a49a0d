/*
 * Checks the rights of operator levels and the operators' photos against a real test database,
 * from the stored row up to the widgets on screen. A test seeds rows through a fixture, opens a
 * window or calls the rights and photos functions directly, clicks buttons by code, and then
 * compares the widgets, the recorded message boxes, the stored rows and the files on disk. Answers
 * to questions and file dialogs are queued before the click that needs them. Flags are numbered
 * from 1 in the tests and sit at index number minus 1 in the arrays, and the helpers at the top
 * translate between the two. The frame tests compare the whole menu with a table of what each flag
 * grants, so a wrongly enabled entry shows up as well as a missing one.
 */
#include "app/all_windows.h"
#include "frame_drive.h"
#include "frame_fixture.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "platform/units.h"
#include "response_script.h"
#include "scripted_files.h"
#include "settings/operators/names.h"
#include "settings/operators/photos_data.h"
#include "settings/operators/rights_data.h"
#include "settings/operators/w_manager_photo.h"
#include "settings/operators/w_manager_power.h"
#include "shell/main_menu.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_commandbutton.h"
#include "uikit/uo_imflatbutton.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kAdmin = QStringLiteral("系统管理员");  // the built-in level and operator
const QList<int> kMissing{-1};                        // a level that is not stored

// A database with the first rows (the built-in administrator level and operator), recorded
// message boxes and the program folder in a temporary folder.
struct RightsFixture {
    // The body runs after all members below are constructed, so the globals are reset once the
    // settings, database and recorder of this fixture exist.
    RightsFixture() { resetGlobals(); }

    Transaction &t() { return database.sqlca(); }
    // The commit runs only when the statement succeeded. Setup has to be committed here, because
    // many tests end by checking that no transaction is open, and a change left pending would make
    // that check fail for the wrong reason.
    bool run(const QString &sql, const QVariantList &binds = {}) { return t().execute(sql, binds) && t().commit(); }
    // Goes through the database object, not through t(). An empty or non-numeric result turns into
    // 0, so a count of 0 alone does not prove that the query found a row.
    int count(const QString &sql, const QVariantList &binds = {}) const { return database.scalar(sql, binds).toInt(); }

    // The flags of a level as stored, as the numbers of those granted; kMissing when there is no row.
    QList<int> stored(const QString &name)
    {
        // The optional separates a level without a row from a level without rights: the first
        // gives kMissing, {-1}, the second an empty list. Tests of failed inserts and of deletions
        // depend on that difference.
        const std::optional<session::Rights> flags = session::readRights(t(), name);
        if (!flags)
            return kMissing;
        QList<int> on;
        // Flag numbers start at 1, and the result comes out in ascending order, so tests can
        // compare it with a literal such as {1, 18} without sorting.
        for (int k = 1; k <= session::kRightFlags; ++k) {
            if (flags->granted(k))
                on << k;
        }
        return on;
    }

    // Makes every `operation` (INSERT, UPDATE or DELETE) on `table` fail in the database.
    bool refuse(const QString &operation, const QString &table)
    {
        // The trigger is named after the operation alone, for example refuse_insert for INSERT.
        // Call this after the setup rows are written, since it would refuse those as well.
        const QString trigger = QStringLiteral("refuse_%1").arg(operation.toLower());
        // PostgreSQL needs a function for a trigger to call, while the other branch puts the RAISE
        // into the trigger body, as SQLite allows. Both raise the text 'refused', which tests look
        // for in the message box to prove that the database's own text is passed on. Keep the word
        // the same in both branches.
        if (TestDatabase::backend() == QLatin1String("postgres")) {
            return run(QStringLiteral("CREATE OR REPLACE FUNCTION refuse_change() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$ "
                                      "LANGUAGE plpgsql"))
                   && run(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW EXECUTE FUNCTION refuse_change()")
                              .arg(trigger, operation, table));
        }
        return run(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                       .arg(trigger, operation, table));
    }

    // Members are constructed in this order and destroyed in reverse. hotel is initialised with
    // the transaction of database, so it has to stay below it.
    TemporarySettings settings;
    TestDatabase database;
    MessageRecorder recorder;
    fixtures::Hotel hotel{database.sqlca()};
};

// The counterpart of RightsFixture::stored(): turns a list of numbers into a rights record, so {1,
// 18} sets flags[0] and flags[17] and clears the rest. Numbers outside 1 to kRightFlags are
// ignored, and duplicates change nothing.
session::Rights flagsOf(const QList<int> &on)
{
    session::Rights flags;
    for (int k = 1; k <= session::kRightFlags; ++k)
        flags.flags[std::size_t(k - 1)] = on.contains(k) ? 1 : 0;
    return flags;
}

// The first line of each text: the message without the database's text after it.
QStringList firstLines(const QStringList &texts)
{
    // A text without a line break is returned whole, so messages with and without a database text
    // can go through the same comparison. Do not use it for messages that have several lines of
    // their own, such as the delete question.
    QStringList lines;
    for (const QString &text : texts)
        lines << text.section(QLatin1Char('\n'), 0, 0);
    return lines;
}

// Reads the check state and ignores visibility, so it also works while the add mode hides the
// boxes. The box of flag k is cbx[k - 1].
QList<int> checkedBoxes(const w_manager_power &w)
{
    QList<int> on;
    for (int k = 1; k <= session::kRightFlags; ++k) {
        if (w.cbx[std::size_t(k - 1)]->isChecked())
            on << k;
    }
    return on;
}

// The window marks a granted right by colouring the caption. The tests read that colour from the
// palette: blue (0, 0, 255) for a ticked box, black for an unticked one once a level has been read
// or the box clicked.
QColor textColour(const QCheckBox *box)
{
    return box->palette().color(QPalette::WindowText);
}

QStringList items(const QListWidget *list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

// Selects by exact text and insists on one match, so a duplicate or missing entry fails with the
// name in the report. Setting the current item is what makes the window react as it does to a
// user's choice. By default a failed QVERIFY2 leaves only this helper; the calling test runs on,
// already marked as failed.
void select(QListWidget *list, const QString &name)
{
    const QList<QListWidgetItem *> found = list->findItems(name, Qt::MatchExactly);
    QVERIFY2(found.size() == 1, qPrintable(name));
    list->setCurrentItem(found.first());
}

// True only if the entry field and its buttons are up and the list, the group box and every right
// are hidden. isHidden() is used because the tests that call this never show the window:
// isVisible() would be false for all children, whereas isHidden() tells their own state.
bool addMode(const w_manager_power &w)
{
    bool boxesHidden = true;
    for (const QCheckBox *box : w.cbx)
        boxesHidden = boxesHidden && box->isHidden();
    return !w.st_1->isHidden() && !w.sle_1->isHidden() && !w.cb_7->isHidden() && !w.cb_8->isHidden() && !w.st_2->isHidden()
           && w.lb_1->isHidden() && w.gb_1->isHidden() && boxesHidden;
}

// The exact mirror of addMode(). A half-switched window, say with one box left hidden, satisfies
// neither, so a test that expects one of the modes fails on it.
bool browseMode(const w_manager_power &w)
{
    bool boxesShown = true;
    for (const QCheckBox *box : w.cbx)
        boxesShown = boxesShown && !box->isHidden();
    return w.st_1->isHidden() && w.sle_1->isHidden() && w.cb_7->isHidden() && w.cb_8->isHidden() && w.st_2->isHidden()
           && !w.lb_1->isHidden() && !w.gb_1->isHidden() && boxesShown;
}

// A picture file of `width` by `height` pixels.
bool writePicture(const QString &path, int width, int height, const char *format, QColor colour = Qt::red)
{
    // The format argument decides the content, whatever the name's extension is, so a test can
    // write a real PNG called x.dll or a.b.JPG. Tests paint an older photo blue and leave the new
    // one red, which makes the bytes differ.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image.save(path, format);
}

// A file that cannot be opened reads as empty, so two missing files would compare equal. Tests
// that compare a copy with its source therefore need a source that is known to exist.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Joins folder and name directly and skips the checks of photos::photoPath(), so tests can name
// any file they want to plant or look for.
QString photoFile(const QString &name)
{
    return QDir(photos::folder()).filePath(name);
}

// Where the window shows a picture of `pixels`.
QRect shownAt(QSize pixels)
{
    // Converts pixels to units, fits them into the photo box and converts back to a pixel
    // rectangle for comparison with the widget's geometry. The fitting itself is checked with
    // fixed numbers in photoFitting(), so using photos::fit() for the expectation here is not
    // circular.
    const QRect r = photos::fit(QSize(units::toUnitsX(pixels.width()), units::toUnitsY(pixels.height())));
    return units::rect(r.x(), r.y(), r.width(), r.height());
}

// What each right grants in the frame: top menus shown and items enabled.
struct Grant {
    // Names of top menus that the flag makes visible, in addition to kAlwaysShown.
    QStringList tops;
    // Paths of the form top/item that the flag enables, in addition to kBasicItems. An item can be
    // listed although its top menu is not in tops.
    QStringList items;
};

// Builds the paths used throughout: under("m_财务管理", {"m_冲帐"}) gives "m_财务管理/m_冲帐", which entry()
// takes apart again.
QStringList under(const QString &top, const QStringList &names)
{
    QStringList paths;
    for (const QString &name : names)
        paths << top + QLatin1Char('/') + name;
    return paths;
}

// The items that need flag 1 and also the shift of this terminal. One of them, the shift handover,
// sits under m_基本操作, a menu that is shown to everybody. Without the shift the test expects m_前台处理
// to appear with none of these items enabled.
const QStringList &dutyItems()
{
    static const QStringList list = QStringList{QStringLiteral("m_基本操作/m_员工交班")}
                                    + under(QStringLiteral("m_前台处理"),
                                            {"m_交纳押金", "m_客房续住", "m_异价续房", "m_客人换房", "m_钟房转日房", "m_客人退房",
                                             "m_客人结账", "m_签单结款", "m_已退未结结帐", "m_费用转帐", "m_客房并帐", "m_客房分帐",
                                             "m_中途结帐", "m_退返押金", "m_取消退房", "m_取消结帐", "m_餐饮费入账", "m_电话费入账",
                                             "m_杂费入账", "m_前台投款", "m_会议室管理", "m_票据打印"});
    return list;
}

// The expected effect of one flag on its own, written out by hand so that it does not depend on
// the code under test. When a flag gains or loses a menu entry, this table has to change with it.
// governedItems() also builds its list from here, so an item named nowhere in the table is never
// checked.
Grant grantOf(int flag)
{
    switch (flag) {
    case 1:
        return {{"m_前台处理"}, dutyItems()};
    case 2:
        return {{"m_查询处理"}, {}};
    case 3:
        return {{"m_系统报表"}, {}};
    // Flags 4, 5 and 6 name no top menu because their items are under m_系统维护, which is always
    // shown. They divide the items of that menu among them without overlap.
    case 4:
        return {{},
                under(QStringLiteral("m_系统维护"),
                      {"m_系统选项", "m_酒店设置", "m_打印机设置", "m_电话提醒设置", "m_旅行社设置", "m_签单部门设置", "m_黑名单管理",
                       "m_业务员管理", "m_会员管理", "m_协议单位管理", "m_会议室设置", "m_行政代码设置", "m_国籍设置"})};
    case 5:
        return {{},
                under(QStringLiteral("m_系统维护"),
                      {"m_数据库维护", "m_营业数据清理", "m_总台终端设置", "m_客房设置", "m_钟点房计费规则", "m_消费项目设置",
                       "m_收银点设置", "m_计费规则"})};
    case 6:
        return {{}, {"m_系统维护/m_操作员管理"}};
    case 7:
        return {{"m_人事工资"}, {}};
    case 8:
        return {{"m_vip客户管理"}, {}};
    // Flag 10 enables an item under m_客房管理, but showing that menu is the work of flag 11. With
    // flag 10 alone the item is enabled inside a hidden menu, and the test expects exactly that.
    // Flag 13 does the same with m_取消入住 in the menu that flag 1 shows.
    case 10:
        return {{}, {"m_客房管理/m_客房状态"}};
    case 11:
        return {{"m_客房管理"}, {}};
    case 12:
        return {{"m_财务管理"}, under(QStringLiteral("m_财务管理"), {"m_上缴营业款", "m_下放营业款", "m_冲帐", "m_收支帐录入"})};
    case 13:
        return {{}, {"m_前台处理/m_取消入住"}};
    case 14:
        return {{"m_库存管理"}, {}};
    case 15:
        return {{"m_客人消费收银x"}, {}};
    case 16:
        return {{"m_商务中心"}, {}};
    case 17:
        return {{"m_预定接待"},
                under(QStringLiteral("m_预定接待"),
                      {"m_客人登记", "m_会员登记", "m_修改登记", "m_团体登记", "m_客人预定", "m_预定处理", "m_客房入住", "m_团体入住",
                       "m_晨唤设置", "m_物品寄存"})};
    // Flags 12 and 18 both show m_财务管理, yet each enables different items in it.
    case 18:
        return {{"m_财务管理"}, {"m_财务管理/m_夜审"}};
    // Flag 9 ends up here: it changes no menu and is seen only in the session value g_xgfj.
    // Numbers outside the range get an empty grant too.
    default:
        return {};
    }
}

// shownTops() asks about these names only and uses the lookup result without a null check, so each
// name has to exist in the menu bar, and a new top menu has to be added here to be covered.
const QStringList kTops{"m_基本操作", "m_预定接待", "m_前台处理", "m_查询处理", "m_系统报表", "m_vip客户管理", "m_财务管理",
                        "m_客房管理", "m_客人消费收银x", "m_商务中心", "m_库存管理", "m_人事工资", "m_系统维护", "m_帮助"};
const QStringList kAlwaysShown{"m_基本操作", "m_系统维护", "m_帮助"};
// Enabled for every operator, even one whose level has no flag at all.
const QStringList kBasicItems = under(QStringLiteral("m_基本操作"), {"m_登录信息", "m_修改密码", "m_计算器", "m_锁定系统", "m_退出系统"});

// Splits at the first slash: the part before it is the top menu, everything after it the item. The
// result can be null when the menu has no such item, and callers test for that.
QAction *entry(const QWidget *menu, const QString &path)
{
    return main_menu::item(menu, path.section(QLatin1Char('/'), 0, 0), path.section(QLatin1Char('/'), 1));
}

// Whether the rights decide an item's state: an item whose window nobody has built yet stays
// disabled, and a hidden item (of another edition, or never shown) never reads as enabled.
bool governedByRights(const QWidget *menu, const QString &path)
{
    // Looks up the window behind the item by the item's name alone, without the top menu. An item
    // with no entry in the dispatch table opens no window that could be unavailable, so only its
    // visibility counts. A missing item gives false here, but enabledItems() still reports it.
    const dispatch::Target *target = dispatch::find(path.section(QLatin1Char('/'), 1));
    const QAction *action = entry(menu, path);
    return action && action->isVisible() && (!target || dispatch::available(*target));
}

// The union of the basic items and those of all flags, not only of the flag being tested. That is
// how an item enabled by mistake is noticed. The list is sorted here, so enabledItems() delivers
// its result in the order that sorted() gives the expectations.
QStringList governedItems()
{
    QStringList all = kBasicItems;
    for (int k = 1; k <= session::kRightFlags; ++k)
        all << grantOf(k).items;
    all.removeDuplicates();
    all.sort();
    return all;
}

QStringList shownTops(const QWidget *menu)
{
    QStringList shown;
    for (const QString &top : kTops) {
        if (main_menu::topMenu(menu, top)->isVisible())
            shown << top;
    }
    shown.sort();
    return shown;
}

QStringList enabledItems(const QWidget *menu)
{
    QStringList enabled;
    for (const QString &path : governedItems()) {
        QAction *action = entry(menu, path);
        // A renamed or removed item gives a list that matches no expectation and puts the lost
        // path into the failure text, where a skipped item would go unnoticed.
        if (!action)
            return {QStringLiteral("missing ") + path};
        if (action->isEnabled())
            enabled << path;
    }
    return enabled;
}

// Takes out of the expectation the items that cannot be enabled whatever the rights say. The order
// is kept, so a sorted input stays sorted.
QStringList governedOnly(const QWidget *menu, const QStringList &paths)
{
    QStringList list;
    for (const QString &path : paths) {
        if (governedByRights(menu, path))
            list << path;
    }
    return list;
}

QStringList sorted(QStringList list)
{
    list.removeDuplicates();
    list.sort();
    return list;
}

} // namespace

// Qt Test calls the private slots in the order of their declaration and runs a slot once per row
// of the matching _data slot. Slots that touch the database build their own fixture in the body,
// so no row sees what another one stored. Only the window registration in initTestCase() is shared
// by all of them.
class RightsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        shell_test::registerStandIns({QString::fromLatin1(names::w_manager_power), QString::fromLatin1(names::w_manager_photo)});
        registerAllWindows();
    }

    // ---- the eighteen flags in the frame ----------------------------------------------------

    void eachFlagInTheFrame_data()
    {
        QTest::addColumn<QList<int>>("flags");
        QTest::addColumn<bool>("duty");
        QTest::addColumn<QStringList>("tops");
        QTest::addColumn<QStringList>("enabled");
        QTest::addColumn<qint64>("xgfj");
        QTest::addColumn<QString>("ggqx");
        // Each flag is tested alone, so an effect can be traced to one flag. Flags 9 and 12 are
        // the two that also set a session value: for 9 g_xgfj is 1, for 12 g_ggqx is "1". The
        // first is compared as a number, the second as text.
        for (int k = 1; k <= session::kRightFlags; ++k) {
            const Grant grant = grantOf(k);
            QTest::addRow("flag %d", k) << QList<int>{k} << true << sorted(kAlwaysShown + grant.tops)
                                        << sorted(kBasicItems + grant.items) << qint64(k == 9 ? 1 : 0)
                                        << QString(k == 12 ? "1" : "0");
        }
        // The cashier right without the shift of this terminal: the menu, but no item.
        QTest::newRow("flag 1, another operator's shift")
            << QList<int>{1} << false << sorted(kAlwaysShown + QStringList{"m_前台处理"}) << sorted(kBasicItems) << qint64(0)
            << QStringLiteral("0");
        QTest::newRow("no flag") << QList<int>{} << true << sorted(kAlwaysShown) << sorted(kBasicItems) << qint64(0)
                                 << QStringLiteral("0");
    }
    void eachFlagInTheFrame()
    {
        QFETCH(QList<int>, flags);
        QFETCH(bool, duty);
        QFETCH(QStringList, tops);
        QFETCH(QStringList, enabled);
        QFETCH(qint64, xgfj);
        QFETCH(QString, ggqx);
        shell_test::Fixture f;
        REQUIRE_DATABASE(f.database);
        // The login comes before the frame opens, because the frame sets up its menus for the
        // operator who is logged in at that moment.
        QVERIFY(f.logIn(flags, duty));

        w_main *frame = w_main::open();
        shell_test::processEvents();
        QCOMPARE(shownTops(frame->menuBar()), tops);
        QCOMPARE(enabledItems(frame->menuBar()), governedOnly(frame->menuBar(), enabled));
        // Guards against an empty success: if the filter dropped nearly everything, the comparison
        // above would pass without checking much. With no flag there are 5 basic items and 5 / 2
        // is 2, so at least 3 of them must survive the filter.
        QVERIFY(governedOnly(frame->menuBar(), enabled).size() > enabled.size() / 2);
        QCOMPARE(session::current().g_xgfj, xgfj);
        QCOMPARE(session::current().g_ggqx, ggqx);
        QCOMPARE(f.recorder.count(), 0);
    }

    void operatorManagementOpensTheRightsWindows()
    {
        shell_test::Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.logIn({1, 6}));
        w_main *frame = w_main::open();
        shell_test::processEvents();
        QAction *levels = entry(frame->menuBar(), QStringLiteral("m_系统维护/m_等级权限设定"));
        QAction *photo = entry(frame->menuBar(), QStringLiteral("m_系统维护/m_员工照片设置"));
        QVERIFY(main_menu::canChoose(frame->menuBar(), levels));
        QVERIFY(main_menu::canChoose(frame->menuBar(), photo));

        // Both close the work window first and open as modal windows.
        QVERIFY(frame_drive::clickOutlookButton(QStringLiteral("前台处理-7")));
        QVERIFY(windows::opendwin());
        ResponseScript script;
        QStringList firstLevel;
        QStringList firstOperator;
        // The handler runs while the modal window is open, so it copies the values out and the
        // comparison follows after the trigger. The cast to a reference throws if another type of
        // window was opened under this name.
        script.on(QString::fromLatin1(names::w_manager_power), [&](ResponseWindow &window) {
            auto &w = dynamic_cast<w_manager_power &>(window);
            firstLevel << w.schoosed() << w.windowTitle();
        });
        script.on(QString::fromLatin1(names::w_manager_photo), [&](ResponseWindow &window) {
            auto &w = dynamic_cast<w_manager_photo &>(window);
            firstOperator << w.lb_1->currentItem()->text() << w.windowTitle();
        });
        levels->trigger();
        shell_test::processEvents();
        QVERIFY(!windows::opendwin());
        photo->trigger();
        // The order matters here: the two windows have to open in the order in which their menu
        // entries were triggered, and nothing else may open in between.
        QCOMPARE(script.opened(), (QStringList{QString::fromLatin1(names::w_manager_power), QString::fromLatin1(names::w_manager_photo)}));
        QCOMPARE(firstLevel, (QStringList{QStringLiteral("测试等级"), QStringLiteral("等级权限设置")}));
        // Only the title is compared, since the operator list has no defined order and the first
        // name may differ. value(1) yields an empty string if the handler never ran, so the test
        // then fails in the comparison and does not stop on an index error.
        QCOMPARE(firstOperator.value(1), QStringLiteral("员工照片设置"));

        // Without the right neither can be chosen.
        QVERIFY(f.logIn({1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}, true, QStringLiteral("无管理")));
        // Applies the rights of the new login to the frame that is already open; levels and photo
        // stay the same menu entries and are only asked again.
        frame->setMenu(1);
        QVERIFY(!main_menu::canChoose(frame->menuBar(), levels));
        QVERIFY(!main_menu::canChoose(frame->menuBar(), photo));
    }

    // A change of the operator's own level reaches the menus at the next login only.
    void ownLevelChangeWaitsForTheNextLogin()
    {
        shell_test::Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.logIn({2, 6}));
        w_main *frame = w_main::open();
        shell_test::processEvents();
        QCOMPARE(shownTops(frame->menuBar()), sorted(kAlwaysShown + QStringList{"m_查询处理"}));

        ResponseScript script;
        script.on(QString::fromLatin1(names::w_manager_power), [&](ResponseWindow &window) {
            auto &w = dynamic_cast<w_manager_power &>(window);
            select(w.lb_1, QStringLiteral("测试等级"));
            QCOMPARE(checkedBoxes(w), (QList<int>{2, 6}));
            // The level starts with {2, 6}. The two clicks take away flag 2 and grant flag 3, so
            // {3, 6} is stored. Flag 6 stays on, because taking it from the only managing level
            // would be refused and the test would never get to the menus.
            w.cbx[1]->click();
            w.cbx[2]->click();
            w.cb_6->click();
        });
        entry(frame->menuBar(), QStringLiteral("m_系统维护/m_等级权限设定"))->trigger();
        shell_test::processEvents();
        QCOMPARE(f.recorder.last().title, QStringLiteral("成功"));
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT 权限位3 FROM 权限等级表 WHERE 等级名称 = '测试等级'")).toInt(), 1);
        // Flag 3 is already in the database, but the frame still shows the menu of flag 2. Only
        // the setMenu() call below exchanges m_查询处理 for m_系统报表.
        QCOMPARE(shownTops(frame->menuBar()), sorted(kAlwaysShown + QStringList{"m_查询处理"}));

        // The next login sets the menu up from the stored flags.
        frame->setMenu(1);
        QCOMPARE(shownTops(frame->menuBar()), sorted(kAlwaysShown + QStringList{"m_系统报表"}));
    }

    // ---- the level window ---------------------------------------------------------------

    void listsLevelsSortedAndShowsTheFirst()
    {
        RightsFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.hotel.level(QStringLiteral("前台"), {1, 17}).ok());
        QVERIFY(f.hotel.level(QStringLiteral("B级"), {1}).ok());
        QVERIFY(f.hotel.level(QStringLiteral("A级"), {6, 17, 18}).ok());
        // The blanks around this name must not reach the list: it is expected as 夜班, sorted by the
        // name without them.
        QVERIFY(f.hotel.level(QStringLiteral(" 夜班 "), {18}).ok());

        w_manager_power w;
        QCOMPARE(w.gb_1->title(), QStringLiteral("权限设定"));
        // Taken before the first read, because a box has neither the ticked nor the unticked
        // colour assigned yet. The later check that it is not blue shows that blue comes from
        // reading a level and is not the default.
        const QColor initial = textColour(w.cbx[0]);
        w.onOpen();
        QCOMPARE(items(w.lb_1),
                 (QStringList{QStringLiteral("A级"), QStringLiteral("B级"), QStringLiteral("前台"), QStringLiteral("夜班"), kAdmin}));
        // The position counts from 1, as the row numbers of the list do not, and is 0 while
        // nothing has been selected. So 1 goes with the first entry here and 2 with B级 below.
        QCOMPARE(w.ichoosed(), 1);
        QCOMPARE(w.schoosed(), QStringLiteral("A级"));
        QCOMPARE(w.gb_1->title(), QStringLiteral("【A级】权限设定"));
        QCOMPARE(checkedBoxes(w), (QList<int>{6, 17, 18}));
        QVERIFY(browseMode(w));
        QVERIFY(w.cb_6->isEnabled());

        select(w.lb_1, QStringLiteral("B级"));
        QCOMPARE(w.ichoosed(), 2);
        QCOMPARE(checkedBoxes(w), (QList<int>{1}));
        QCOMPARE(textColour(w.cbx[0]), QColor(0, 0, 255));
        for (std::size_t i = 1; i < w.cbx.size(); ++i)
            QCOMPARE(textColour(w.cbx[i]), QColor(0, 0, 0));
        QVERIFY(initial != QColor(0, 0, 255));

        // A click changes the box and its colour only.
        w.cbx[4]->click();
        QCOMPARE(textColour(w.cbx[4]), QColor(0, 0, 255));
        w.cbx[0]->click();
        QCOMPARE(textColour(w.cbx[0]), QColor(0, 0, 0));
        QCOMPARE(f.stored(QStringLiteral("B级")), (QList<int>{1}));
        QCOMPARE(f.recorder.count(), 0);

        // Ties positions to meanings: index 16 is flag 17, index 17 is flag 18 and index 1 is flag
        // 2. If two boxes changed places, the flags would be stored under the wrong right while
        // the tests that use numbers only would still pass.
        QCOMPARE(w.cbx[16]->text(), QStringLiteral("前台接待"));
        QCOMPARE(w.cbx[17]->text(), QStringLiteral("夜审"));
        QCOMPARE(w.cbx[1]->text(), QStringLiteral("查询处理((02)"));
    }

    void emptyTableShowsNothing()
    {
        RightsFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.run(QStringLiteral("DELETE FROM 操作员工表")));
        QVERIFY(f.run(QStringLiteral("DELETE FROM 权限等级表")));
        w_manager_power w;
        const QColor initial = textColour(w.cbx[0]);
        w.onOpen();
        QCOMPARE(w.lb_1->count(), 0);
        QCOMPARE(w.ichoosed(), 0);
        QCOMPARE(w.schoosed(), QString());
        QCOMPARE(w.gb_1->title(), QStringLiteral("权限设定"));
        QVERIFY(checkedBoxes(w).isEmpty());
        // With no level to read, the boxes are not recoloured and keep the colour they were built
        // with.
        QCOMPARE(textColour(w.cbx[0]), initial);
        QVERIFY(!w.cb_6->isEnabled());

        // 刷新, 修改 and 删除 do nothing.
        w.cb_1->click();
        w.cb_5->click();
        QCOMPARE(f.recorder.count(), 0);
        QVERIFY(!w.closeRequested());
    }

    void unreadableListClosesTheWindow()
    {
        RightsFixture f;
        REQUIRE_DATABASE(f.database);
        // Renaming the table makes the query itself fail, which is a different case from the empty
        // table above: there the window stays open, here it reports the error and asks to be
        // closed.
        QVERIFY(f.run(QStringLiteral("ALTER TABLE 权限等级表 RENAME TO 旧权限等级表")));
        w_manager_power w;
        w.onOpen();
        QCOMPARE(f.recorder.texts(), QStringList{QStringLiteral("权限等级读取错误！")});
        QCOMPARE(f.recorder.last().title, QStringLiteral("错误"));
        QVERIFY(w.closeRequested());
    }

    // Boxes shown for one level are never stored under another: after a failed read the boxes
    // are cleared and 修改 stays off until the selected level has been read.
    void storesBoxesOnlyUnderTheLevelTheyWereReadFor()
    {
        RightsFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.hotel.level(QStringLiteral("A级"), {2}).ok());
        QVERIFY(f.hotel.level(QStringLiteral("C级"), {}).ok());
        w_manager_power w;
        w.onOpen();
        QCOMPARE(w.schoosed(), QStringLiteral("A级"));
        w.cbx[2]->click();  // an edit pending for A级

        // Another PC deletes C级; selecting it fails to read.
        QVERIFY(f.run(QStringLiteral("DELETE FROM 权限等级表 WHERE 等级名称 = 'C级'")));
        select(w.lb_1, QStringLiteral("C级"));
        QCOMPARE(f.recorder.texts(), QStringList{QStringLiteral("权限等级〖C级〗从数据库中数取失败！")});
        // The selection does move to C级 although its row is gone. Position and name follow the
        // list, while flagsLevel() tells which level the boxes belong to, and that is empty after
        // a failed read. Storing depends on the second, not on the first.
        QCOMPARE(w.ichoosed(), 2);
        QCOMPARE(w.schoosed(), QStringLiteral("C级"));
        QCOMPARE(w.gb_1->title(), QStringLiteral("权限设定"));
        QVERIFY(checkedBoxes(w).isEmpty());
        QCOMPARE(w.flagsLevel(), QString());
        QVERIFY(!w.cb_6->isEnabled());

        // ... and creates it again: nothing the boxes held reaches it.
        QVERIFY(f.hotel.level(QStringLiteral("C级"), {}).ok());
        // The box can still be ticked, but a click on the disabled 修改 button has no effect. C级
        // therefore keeps its empty flags, A级 keeps {2} without the pending flag 3, and the
        // message count stays at the 1 from the failed read.
        w.cbx[0]->click();
        w.cb_6->click();
        QCOMPARE(f.stored(QStringLiteral("C级")), QList<int>{});
        QCOMPARE(f.stored(QStringLiteral("A级")), QList<int>{2});
        QCOMPARE(f.recorder.count(), 1);

        // Once read, the level can be stored again.
        w.cb_1->click();
        QCOMPARE(w.flagsLevel(), QStringLiteral("C级"));
        QVERIFY(w.cb_6->isEnabled());
    }

    void refreshRereadsTheSelectedLevel()
    {
        RightsFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.hotel.level(QStringLiteral("A级"), {3}).ok());
        w_manager_power w;
        w.onOpen();
        // Two edits that are not stored: flag 3 is unticked and flag 10 ticked. Meanwhile flag 4
        // is set in the database. After the refresh the boxes show {3, 4}, which is the stored
        // state with both edits dropped.
        w.cbx[2]->click();
        w.cbx[9]->click();
        QVERIFY(f.run(QStringLiteral("UPDATE 权限等级表 SET 权限位4 = 1 WHERE 等级名称 = 'A级'")));
        w.cb_1->click();
        QCOMPARE(checkedBoxes(w), (QList<int>{3, 4}));
        QCOMPARE(textColour(w.cbx[9]), QColor(0, 0, 0));
        QCOMPARE(f.recorder.count(), 0);
    }

    void addLevel_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("created");
        QTest::newRow("new name between blanks") << "  新等级  " << "" << true;
        QTest::newRow("existing name") << "A级" << "对不起，该等级已经存在！" << false;
        QTest::newRow("blanks only") << "   " << "" << false;
    }
    void addLevel()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(bool, created);
        RightsFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.hotel.level(QStringLiteral("A级"), {2}).ok());
        w_manager_power w;
        w.onOpen();
        // Moves away from the first entry on purpose. When A级 is selected at the end, that proves
        // the list was read again and its first level chosen, not that the selection was simply
        // left alone.
        select(w.lb_1, kAdmin);
        w.cb_4->click();
        QVERIFY(addMode(w));
        QCOMPARE(w.sle_1->text(), QString());
        w.sle_1->setText(typed);
        w.cb_7->click();
        QCOMPARE(f.recorder.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        // There are 2 levels to start with, the built-in one and A级, so 3 means that exactly one
        // row was added. A name of blanks adds nothing and raises no message either.
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM 权限等级表")), created ? 3 : 2);
        if (created) {
            QCOMPARE(f.stored(QStringLiteral("新等级")), QList<int>{});
            QVERIFY(browseMode(w));
            QCOMPARE(items(w.lb_1).first(), QStringLiteral("A级"));
            QCOMPARE(w.schoosed(), QStringLiteral("A级"));
            QVERIFY(items(w.lb_1).contains(QStringLiteral("新等级")));
        } else {
            // After a refusal the window stays in the add mode with the field emptied, ready for
            // another name.
            QVERIFY(addMode(w));
            QCOMPARE(w.sle_1->text(), QString());
        }
    }

    void addLevelFailures_data()
    {
        QTest::addColumn<bool>("checkFails");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::newRow("name check") << true << "错误" << "权限等级读取错误！";
        QTest::newRow("insert") << false << "错误" << "增加权限等级出错，请重试或与系统管理员联系！";
    }
    void addLevelFailures()
    {
        QFETCH(bool, checkFails);
        QFETCH(QString, title);
        QFETCH(QString, message);
        RightsFixture f;
        REQUIRE_DATABASE(f.database);
        w_manager_power w;
        w.onOpen();
        w.cb_4->click();
        // The damage is done after onOpen(), so that opening still works. Renaming the table makes
        // the check for an existing name fail; the trigger lets that check pass and stops the
        // INSERT that follows. This way both steps of adding are reached separately.
        if (checkFails)
            QVERIFY(f.run(QStringLiteral("ALTER TABLE 权限等级表 RENAME TO 旧权限等级表")));
        else
            QVERIFY(f.refuse(QStringLiteral("INSERT"), QStringLiteral("权限等级表")));
        w.sle_1->setText(QStringLiteral("新等级"));
        w.cb_7->click();
        // The message, then the database's text.
        QCOMPARE(firstLines(f.recorder.texts()), QStringList{message});
        // One character for the line break and at least one more, so a message that ends without
        // any text from the database fails here.
        QVERIFY(f.recorder.last().text.size() > message.size() + 1);
        QCOMPARE(f.recorder.last().title, title);
        QVERIFY(addMode(w));
        QCOMPARE(w.sle_1->text(), QString());
        // A failed insert must be rolled back; an open transaction would carry over into whatever
        // the window does next.
        QVERIFY(!f.t().inTransaction());
        // In the other case the table is renamed and cannot be asked.
        if (!checkFails)
            QCOMPARE(f.stored(QStringLiteral("新等级")), kMissing);
    }

    void cancelWritesNothing()
    {
        RightsFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.hotel.level(QStringLiteral("A级"), {}).ok());
        w_manager_power w;
        w.onOpen();
        select(w.lb_1, kAdmin);
        w.cb_4->click();
        w.sle_1->setText(QStringLiteral("新等级"));
        w.cb_8->click();
        QVERIFY(browseMode(w));
        // Cancelling leaves the typed text in the hidden field, in contrast to a refused name,
        // which clears it. The list goes back to its first level, although the built-in one was
        // selected before.
        QCOMPARE(w.sle_1->text(), QStringLiteral("新等级"));
        QCOMPARE(w.schoosed(), QStringLiteral("A级"));
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM 权限等级表")), 2);
        QCOMPARE(f.recorder.count(), 0);
    }

    void modifyStoresExactlyTheBoxes()
    {
        RightsFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.hotel.level(QStringLiteral("A级"), {2, 5, 6}).ok());
        w_manager_power w;
        w.onOpen();
        // Unticks everything the level had, then 1 and 18 are ticked, so {2, 5, 6} becomes {1,
        // 18}. A store that only added flags, or only the changed ones, would not give this
        // result. Taking flag 6 away is allowed because the built-in level still has an operator
        // who can manage accounts.
        for (int k : {2, 5, 6})
            w.cbx[std::size_t(k - 1)]->click();
        w.cbx[0]->click();
        w.cbx[17]->click();
        w.cb_6->click();
        QCOMPARE(f.stored(QStringLiteral("A级")), (QList<int>{1, 18}));
        QCOMPARE(f.recorder.last().title, QStringLiteral("成功"));
        QCOMPARE(f.recorder.last().text, QStringLiteral("权限等级资料修改保存成功(如果当前操作员权限有变更，将在下次启动授权！)"));
        QCOMPARE(checkedBoxes(w), (QList<int>{1, 18}));
        QCOMPARE(textColour(w.cbx[17]), QColor(0, 0, 255));

        // In the add mode the hidden boxes are stored under the selected level.
        w.cbx[1]->click();
        w.cb_4->click();
        w.cb_6->click();
        QCOMPARE(f.stored(QStringLiteral("A级")), (QList<int>{1, 2, 18}));
        QVERIFY(addMode(w));
    }

    void modifyFailures_data()
    {
        QTest::addColumn<bool>("deleted");
        QTest::newRow("update refused") << false;
        QTest::newRow("level deleted by another PC") << true;
    }
    // A refused update says so with the database's text; a level that is gone says it alone.
    void modifyFailures()
    {
        QFETCH(bool, deleted);
        RightsFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.hotel.level(QStringLiteral("A级"), {2}).ok());
        w_manager_power w;
        w.onOpen();
        if (deleted)
            QVERIFY(f.run(QStringLiteral("DELETE FROM 权限等级表 WHERE 等级名称 = 'A级'")));
        else
            QVERIFY(f.refuse(QStringLiteral("UPDATE"), QStringLiteral("权限等级表")));
        // Ticks flag 7 on top of the stored flag 2. After the failure the boxes still show {2, 7},
        // so the user's input is not lost, while the row, where it still exists, keeps {2}.
        w.cbx[6]->click();
        w.cb_6->click();
        const QString message = QStringLiteral("权限等级〖A级〗信息更新到数据库失败！");
        if (deleted) {
            QCOMPARE(f.recorder.texts(), QStringList{message});
        } else {
            QCOMPARE(firstLines(f.recorder.texts()), QStringList{message});
            QVERIFY(f.recorder.last().text.contains(QStringLiteral("refused")));
        }
        QCOMPARE(f.recorder.last().title, QStringLiteral("错误"));
        QCOMPARE(checkedBoxes(w), (QList<int>{2, 7}));
        QVERIFY(!f.t().inTransaction());
        if (!deleted)
            QCOMPARE(f.stored(QStringLiteral("A级")), QList<int>{2});
    }

    void deleteRemovesTheLevelAndItsOperators()
    {
        RightsFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.hotel.level(QStringLiteral("A级"), {1}).ok());
        QVERIFY(f.hotel.level(QStringLiteral("B级"), {1}).ok());
        QVERIFY(f.hotel.account(QStringLiteral("张三"), {.level = QStringLiteral("A级")}).ok());
        QVERIFY(f.hotel.account(QStringLiteral("李四"), {.level = QStringLiteral("A级"), .barred = 1}).ok());
        QVERIFY(f.hotel.account(QStringLiteral("王五"), {.level = QStringLiteral("B级")}).ok());
        w_manager_power w;
        w.onOpen();
        QCOMPARE(w.schoosed(), QStringLiteral("A级"));

        // Answers are queued before the click that asks. With the Yes/No buttons 2 means No and 1
        // means Yes. The first click must therefore leave all 4 operators in place: the built-in
        // one and the three created above.
        f.recorder.answer(2);
        w.cb_5->click();
        QCOMPARE(f.recorder.last().title, QStringLiteral("删除确认"));
        QCOMPARE(f.recorder.last().text, QStringLiteral("你当真要从数据库中删除权限等级〖A级〗吗？\n在该权限等级删除的同时，将删除所有该等级的操作员\n是否打算继续？"));
        QCOMPARE(f.recorder.last().icon, msg::Icon::Question);
        QCOMPARE(f.recorder.last().buttons, msg::Buttons::YesNo);
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM 操作员工表")), 4);

        f.recorder.answer(1);
        w.cb_5->click();
        QCOMPARE(f.recorder.last().title, QStringLiteral("成功"));
        QCOMPARE(f.recorder.last().text, QStringLiteral("权限等级〖A级〗资料与相关操作人员资料已经成功删除！"));
        QCOMPARE(f.stored(QStringLiteral("A级")), kMissing);
        // Both operators of A级 are gone, including the barred one. The 2 that remain are the
        // built-in operator and 王五, whose level was not touched.
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM 操作员工表 WHERE 等级名称 = 'A级'")), 0);
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM 操作员工表")), 2);
        QCOMPARE(items(w.lb_1), (QStringList{QStringLiteral("B级"), kAdmin}));
        QCOMPARE(w.schoosed(), QStringLiteral("B级"));
    }

    // The operators go only with their level: a refused level delete keeps them too.
    void deleteIsOneTransaction()
    {
        RightsFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.hotel.level(QStringLiteral("A级"), {1}).ok());
        QVERIFY(f.hotel.account(QStringLiteral("张三"), {.level = QStringLiteral("A级")}).ok());
        QVERIFY(f.refuse(QStringLiteral("DELETE"), QStringLiteral("权限等级表")));
        w_manager_power w;
        w.onOpen();
        f.recorder.answer(1);
        w.cb_5->click();
        QCOMPARE(f.recorder.last().title, QStringLiteral("错误"));
        // The question and the error, and no third box: a message of success must not appear when
        // the level could not be deleted.
        QCOMPARE(f.recorder.count(), 2);
        QCOMPARE(firstLines({f.recorder.last().text}), QStringList{QStringLiteral("权限等级〖A级〗相关信息从数据库中删除失败！")});
        QVERIFY(f.recorder.last().text.contains(QStringLiteral("refused")));
        // The trigger refuses only the level's row. The operator is still there because the
        // deletion of operators belongs to the same transaction and is rolled back with it.
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM 操作员工表 WHERE 姓名 = '张三'")), 1);
        QCOMPARE(f.stored(QStringLiteral("A级")), QList<int>{1});
        QVERIFY(!f.t().inTransaction());
    }

    void deletingTheLastLevelLeavesAnEmptyList()
    {
        RightsFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.run(QStringLiteral("DELETE FROM 操作员工表")));
        QVERIFY(f.run(QStringLiteral("DELETE FROM 权限等级表")));
        // This level has no flag 6 and no operators, and the table holds nothing else. No operator
        // manager exists before the deletion, so the rule that protects the last one does not stop
        // it.
        QVERIFY(f.hotel.level(QStringLiteral("临时"), {3}).ok());
        w_manager_power w;
        w.onOpen();
        f.recorder.answer(1);
        w.cb_5->click();
        QCOMPARE(f.recorder.last().title, QStringLiteral("成功"));
        QCOMPARE(w.lb_1->count(), 0);
        // With no level left to select, name, position, title and boxes keep the values of the
        // deleted level. The buttons must not act on them: 修改 and 删除 raise no box at all, and only
        // the refresh clears the ticks.
        QCOMPARE(w.schoosed(), QStringLiteral("临时"));
        QCOMPARE(w.ichoosed(), 1);
        QCOMPARE(w.gb_1->title(), QStringLiteral("【临时】权限设定"));
        QCOMPARE(checkedBoxes(w), QList<int>{3});
        const int boxes = f.recorder.count();
        w.cb_6->click();
        w.cb_5->click();
        QCOMPARE(f.recorder.count(), boxes);
        w.cb_1->click();
        QVERIFY(checkedBoxes(w).isEmpty());
    }

    // ---- the last operator manager ------------------------------------------------------

    void lastManagerGuard_data()
    {
        QTest::addColumn<int>("other");        // another level with flag 6: 0 none, 1 with an operator who may log in,
                                               // 2 with a barred operator only, 3 without operators
        QTest::addColumn<bool>("adminBarred");  // the built-in operator barred from logging in
        QTest::addColumn<bool>("deleting");     // delete the built-in level instead of taking flag 6 from it
        QTest::addColumn<int>("result");

        // The enum values travel as int, so that a failed comparison can print both sides as
        // numbers.
        const int done = int(rights::WriteResult::Done);
        const int refused = int(rights::WriteResult::LastManager);
        QTest::newRow("only manager, change") << 0 << false << false << refused;
        QTest::newRow("only manager, delete") << 0 << false << true << refused;
        QTest::newRow("another manager, change") << 1 << false << false << done;
        QTest::newRow("another manager, delete") << 1 << false << true << done;
        QTest::newRow("other manager barred, change") << 2 << false << false << refused;
        QTest::newRow("other manager barred, delete") << 2 << false << true << refused;
        QTest::newRow("other level without operators, delete") << 3 << false << true << refused;
        // The rule protects an existing manager and does not demand one. If nobody who may log in
        // holds flag 6 to begin with, the change takes nothing away and is carried out.
        QTest::newRow("no manager before, change") << 0 << true << false << done;
        QTest::newRow("no manager before, delete") << 0 << true << true << done;
    }
    void lastManagerGuard()
    {
        QFETCH(int, other);
        QFETCH(bool, adminBarred);
        QFETCH(bool, deleting);
        QFETCH(int, result);
        RightsFixture f;
        REQUIRE_DATABASE(f.database);
        if (other > 0)
            QVERIFY(f.hotel.level(QStringLiteral("经理"), {6}).ok());
        if (other == 1 || other == 2)
            QVERIFY(f.hotel.account(QStringLiteral("张三"), {.level = QStringLiteral("经理"), .barred = other == 2 ? 1 : 0}).ok());
        // Bars every operator, which is only the built-in one here, since the rows with this
        // setting create no other.
        if (adminBarred)
            QVERIFY(f.run(QStringLiteral("UPDATE 操作员工表 SET 禁止登录 = 1")));

        // The built-in level owns all flags from the start, so this list is also its expected
        // state after a refusal. withoutSix is the smallest change that takes the management right
        // from it.
        QList<int> all;
        for (int k = 1; k <= session::kRightFlags; ++k)
            all << k;
        QList<int> withoutSix = all;
        withoutSix.removeOne(6);
        // Calls the functions that write to the database directly, without a window, so the rule
        // is shown to hold below the user interface. lastManagerGuardInTheWindow() checks what the
        // user gets to see of it.
        const rights::WriteResult outcome = deleting ? rights::deleteLevel(f.t(), kAdmin)
                                                     : rights::storeFlags(f.t(), kAdmin, flagsOf(withoutSix));
        QCOMPARE(int(outcome), result);
        // Holds for a refusal as much as for success: whatever the function started, it has ended
        // when it returns.
        QVERIFY(!f.t().inTransaction());
        if (outcome == rights::WriteResult::LastManager) {
            QCOMPARE(f.stored(kAdmin), all);
            // The built-in operator has the same name as its level, so kAdmin serves as the key in
            // both tables. A refused deletion has to leave both rows.
            QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM 操作员工表 WHERE 姓名 = ?"), {kAdmin}), 1);
        } else if (deleting) {
            QCOMPARE(f.stored(kAdmin), kMissing);
            QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM 操作员工表 WHERE 姓名 = ?"), {kAdmin}), 0);
        } else {
            QCOMPARE(f.stored(kAdmin), withoutSix);
        }
    }

    void lastManagerGuardInTheWindow()
    {
        RightsFixture f;
        REQUIRE_DATABASE(f.database);
        w_manager_power w;
        w.onOpen();
        QCOMPARE(w.schoosed(), kAdmin);
        w.cbx[5]->click();
        w.cb_6->click();
        QCOMPARE(f.recorder.last().title, QStringLiteral("提示"));
        QCOMPARE(f.recorder.last().text,
                 QStringLiteral("权限等级〖系统管理员〗不能取消“操作员管理(06)”权限：\n否则系统中将没有可以登录的有账号管理权限的员工账号！"));
        QVERIFY(!checkedBoxes(w).contains(6));  // the user's choice stays on screen

        // The Yes answers the question that comes first; the refusal follows only after the user
        // has confirmed.
        f.recorder.answer(1);
        w.cb_5->click();
        QCOMPARE(f.recorder.last().text,
                 QStringLiteral("权限等级〖系统管理员〗不能删除：\n否则系统中将没有可以登录的有账号管理权限的员工账号！"));
        QCOMPARE(f.stored(kAdmin).size(), session::kRightFlags);
        QCOMPARE(w.lb_1->count(), 1);

        // Other flags of the only managing level can be changed.
        w.cbx[5]->click();
        w.cbx[0]->click();
        w.cb_6->click();
        QCOMPARE(f.recorder.last().title, QStringLiteral("成功"));
        QVERIFY(!f.stored(kAdmin).contains(1));
    }

    void escapeClosesTheWindows()
    {
        RightsFixture f;
        REQUIRE_DATABASE(f.database);
        w_manager_power power;
        power.onOpen();
        // The key event needs a shown window, so this test calls show(), unlike the others that
        // drive the window by its buttons only. The pending events are processed before the check,
        // since the closing may finish there.
        power.show();
        QTest::keyClick(&power, Qt::Key_Escape);
        QCoreApplication::processEvents();
        QVERIFY(power.isClosed());
        w_manager_photo photo;
        photo.onOpen();
        photo.show();
        QTest::keyClick(&photo, Qt::Key_Escape);
        QCoreApplication::processEvents();
        QVERIFY(photo.isClosed());
        QVERIFY(power.cb_2->isCancel());
        QVERIFY(photo.cb_5->isCancel());
    }

    // ---- photos -----------------------------------------------------------------------

    void photoFitting_data()
    {
        QTest::addColumn<QSize>("natural");
        QTest::addColumn<QRect>("shown");
        // The photo box starts at (622, 84) and measures 1189 by 940 units. A smaller picture
        // keeps its size and is centred, halves rounded down: x is 622 + (1189 - 600) / 2 = 916
        // and y is 84 + (940 - 400) / 2 = 354.
        QTest::newRow("smaller than the box") << QSize(600, 400) << QRect(916, 354, 600, 400);
        QTest::newRow("the box itself") << QSize(1189, 940) << QRect(622, 84, 1189, 940);
        QTest::newRow("twice as wide") << QSize(2378, 470) << QRect(622, 425, 1189, 257);
        QTest::newRow("four times as high") << QSize(1189, 3760) << QRect(1099, 104, 235, 900);
        // Close to the shape of the box, the picture fills it completely, although exact
        // proportions would give a height of about 877 for the width of 1189.
        QTest::newRow("large, nearly the box's shape") << QSize(1783, 1316) << QRect(622, 84, 1189, 940);
        // Scaling 10 by 1189 / 40000 gives less than one unit. The height is held at 1 so that the
        // picture does not vanish, and y becomes 84 + 939 / 2 = 553.
        QTest::newRow("a thin line") << QSize(40000, 10) << QRect(622, 553, 1189, 1);
    }
    void photoFitting()
    {
        QFETCH(QSize, natural);
        QFETCH(QRect, shown);
        QCOMPARE(photos::fit(natural), shown);
    }

    void photoNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("usable");
        // An operator's name becomes the base name of the photo file, so it has to be valid as
        // one. Dots and blanks inside are accepted. Path separators, "..", wildcards and control
        // characters are not, nor are the device names Windows reserves, in either case and also
        // when an extension follows.
        QTest::newRow("Chinese") << "张三" << true;
        QTest::newRow("with a dot and a blank") << "Mr. Li" << true;
        QTest::newRow("slash") << "a/b" << false;
        QTest::newRow("backslash") << "..\\vestral" << false;
        QTest::newRow("parent") << ".." << false;
        QTest::newRow("colon") << "c:x" << false;
        QTest::newRow("wildcard") << "x*" << false;
        QTest::newRow("control character") << "a\tb" << false;
        QTest::newRow("device") << "con" << false;
        QTest::newRow("device with extension") << "LPT1.x" << false;
        QTest::newRow("empty") << "" << false;
    }
    void photoNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, usable);
        QCOMPARE(photos::isFileBaseName(name), usable);
        // photoPath() applies the same rule and signals a refusal with an empty path, so callers
        // must test for empty before they open or write anything.
        QCOMPARE(photos::photoPath(name, QStringLiteral("jpg")).isEmpty(), !usable);
    }

    void photoExtensions_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<bool>("picture");
        // The extension is what follows the last dot, with its case kept. Without a dot the whole
        // name is returned, so "photo" yields "photo", which is then refused as a picture type.
        // The comparison with the known types ignores case, as "Png" shows.
        QTest::newRow("last dot") << "a.b.JPG" << "JPG" << true;
        QTest::newRow("lower case") << "x.jpeg" << "jpeg" << true;
        QTest::newRow("png") << "x.Png" << "Png" << true;
        QTest::newRow("bmp") << "x.bmp" << "bmp" << true;
        QTest::newRow("gif") << "x.GIF" << "GIF" << true;
        QTest::newRow("no dot") << "photo" << "photo" << false;
        QTest::newRow("program file") << "x.dll" << "dll" << false;
        QTest::newRow("trailing dot") << "x." << "" << false;
    }
    void photoExtensions()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, extension);
        QFETCH(bool, picture);
        QCOMPARE(photos::extensionOf(fileName), extension);
        QCOMPARE(photos::isPictureExtension(extension), picture);
        QCOMPARE(photos::photoPath(QStringLiteral("张三"), extension).isEmpty(), !picture);
    }

    void photoRefresh_data()
    {
        QTest::addColumn<QVariant>("stored");   // 照片
        QTest::addColumn<QString>("file");      // written into the photo folder ("" none)
        QTest::addColumn<bool>("shown");
        QTest::newRow("null") << QVariant() << "" << false;
        QTest::newRow("empty") << QVariant(QStringLiteral("")) << "" << false;
        QTest::newRow("file missing") << QVariant(QStringLiteral("jpg")) << "" << false;
        QTest::newRow("photo") << QVariant(QStringLiteral("png")) << "张三.png" << true;
        QTest::newRow("stored with blanks") << QVariant(QStringLiteral(" png ")) << "张三.png" << true;
        // The trailing "!" is a mark for the test below: the file is written without it and filled
        // with text, so the name is right and the content is no image.
        QTest::newRow("not a picture") << QVariant(QStringLiteral("jpg")) << "张三.jpg!" << false;
        QTest::newRow("path in the extension") << QVariant(QStringLiteral("png/../../outside.png")) << "张三.png" << false;
    }
    void photoRefresh()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, file);
        QFETCH(bool, shown);
        RightsFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.hotel.level(QStringLiteral("前台"), {1}).ok());
        QVERIFY(f.hotel.account(QStringLiteral("张三"), {.level = QStringLiteral("前台")}).ok());
        QVERIFY(f.run(QStringLiteral("UPDATE 操作员工表 SET 照片 = ? WHERE 姓名 = '张三'"), {stored}));
        QVERIFY(QDir().mkpath(photos::folder()));
        // A genuine picture outside the photo folder. The row with a path in the extension points
        // at it, so if such a value were followed, a photo would appear and the test would fail.
        // Without this file the row could pass just because nothing was found.
        QVERIFY(writePicture(QDir(f.settings.programFolder()).filePath(QStringLiteral("outside.png")), 50, 50, "PNG"));
        if (file.endsWith(QLatin1Char('!'))) {
            QFile junk(photoFile(file.chopped(1)));
            QVERIFY(junk.open(QIODevice::WriteOnly));
            junk.write("not a picture");
        } else if (!file.isEmpty()) {
            QVERIFY(writePicture(photoFile(file), 200, 100, "PNG"));
        }

        w_manager_photo w;
        QVERIFY(w.p_1->isHidden());
        w.onOpen();
        select(w.lb_1, QStringLiteral("张三"));
        // Photo and placeholder are opposites: p_1 is shown only for a readable picture, otherwise
        // st_3 is. None of the unusable values raises a message, since looking through the list
        // must not be interrupted by boxes.
        QCOMPARE(!w.p_1->isHidden(), shown);
        QCOMPARE(w.st_3->isHidden(), shown);
        QVERIFY(w.st_4->isHidden());
        if (shown) {
            QCOMPARE(w.p_1->geometry(), shownAt(QSize(200, 100)));
            // The widget carries the full path of the displayed file in a dynamic property, which
            // lets the test tell which file was loaded. The row " png " ends at the same path, so
            // the blanks are dropped before the path is built.
            QCOMPARE(w.p_1->property("picturename").toString(), photoFile(QStringLiteral("张三.png")));
        }
        QCOMPARE(f.recorder.count(), 0);
    }

    void photoListInDatabaseOrder()
    {
        RightsFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.hotel.level(QStringLiteral("前台"), {1}).ok());
        for (const char *name : {"王五", "张三", "李四", " 赵六"})
            QVERIFY(f.hotel.account(QString::fromUtf8(name), {.level = QStringLiteral("前台")}).ok());
        // The expected order is read with a plain SELECT, because a query without ORDER BY
        // promises no order and a fixed list would tie the test to one database.
        QStringList expected;
        for (const Row &row : f.t().select(QStringLiteral("SELECT 姓名 FROM 操作员工表")))
            expected << row.text(QStringLiteral("姓名"));

        w_manager_photo w;
        w.onOpen();
        QCOMPARE(items(w.lb_1), expected);
        QCOMPARE(w.lb_1->currentRow(), 0);
        // Selecting the last entry first makes the refresh visible: here it returns to the first
        // row, unlike the refresh of the level window, which stays on the selected level.
        select(w.lb_1, expected.last());
        w.cb_1->click();
        QCOMPARE(w.lb_1->currentRow(), 0);
    }

    void unreadableOperatorsCloseThePhotoWindow()
    {
        RightsFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.run(QStringLiteral("ALTER TABLE 操作员工表 RENAME TO 旧操作员工表")));
        w_manager_photo w;
        w.onOpen();
        QCOMPARE(f.recorder.texts(), QStringList{QStringLiteral("员工姓名读取错误！")});
        QCOMPARE(f.recorder.last().title, QStringLiteral("错误"));
        QVERIFY(w.closeRequested());
    }

    // Copies a chosen picture into the photo folder (made when missing), under the operator's
    // name with the chosen file's extension; 照片 keeps that extension.
    void photoChange_data()
    {
        QTest::addColumn<QString>("chosen");      // file name chosen, in a folder of pictures
        QTest::addColumn<bool>("folderExists");
        QTest::addColumn<QString>("stored");      // 照片 afterwards
        QTest::addColumn<QString>("target");      // file in the photo folder afterwards
        QTest::newRow("last dot, case kept") << "a.b.JPG" << true << "JPG" << "张三.JPG";
        QTest::newRow("folder made") << "x.png" << false << "png" << "张三.png";
        QTest::newRow("bmp") << "x.bmp" << true << "bmp" << "张三.bmp";
    }
    void photoChange()
    {
        QFETCH(QString, chosen);
        QFETCH(bool, folderExists);
        QFETCH(QString, stored);
        QFETCH(QString, target);
        RightsFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.hotel.level(QStringLiteral("前台"), {1}).ok());
        QVERIFY(f.hotel.account(QStringLiteral("张三"), {.level = QStringLiteral("前台")}).ok());
        QVERIFY(f.run(QStringLiteral("UPDATE 操作员工表 SET 照片 = 'gif' WHERE 姓名 = '张三'")));
        if (folderExists) {
            QVERIFY(QDir().mkpath(photos::folder()));
            // An old photo already lies under the target name, so the change has to overwrite it.
            // The second old file has another extension and must survive: 照片 moves on from gif,
            // but the file is not deleted.
            QVERIFY(writePicture(photoFile(target), 10, 10, "PNG", Qt::blue));  // replaced
            QFile old(photoFile(QStringLiteral("张三.gif")));
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old photo");
        }
        QTemporaryDir pictures;
        const QString source = QDir(pictures.path()).filePath(chosen);
        // Only .bmp gets BMP data. The file called a.b.JPG holds PNG data and must still be
        // displayed, so the picture is recognised by its content and not by its name.
        QVERIFY(writePicture(source, 300, 120, QFileInfo(chosen).suffix().toLower() == QLatin1String("bmp") ? "BMP" : "PNG"));

        ScriptedFiles files;
        files.answer(source);
        w_manager_photo w;
        w.onOpen();
        select(w.lb_1, QStringLiteral("张三"));
        f.recorder.answer(1);
        w.cb_3->click();
        QCOMPARE(files.titles(), QStringList{QStringLiteral("选择『张三』照片")});
        QCOMPARE(files.filters(), QStringList{QStringLiteral("JPG Files (*.JPG);;BMP Files (*.BMP);;JPEG Files (*.JPEG);;GIF Files (*.GIF)")});
        QCOMPARE(f.recorder.texts(), QStringList{QStringLiteral("你确认要更改『张三』的照片吗？")});
        QCOMPARE(f.recorder.last().icon, msg::Icon::Question);
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT 照片 FROM 操作员工表 WHERE 姓名 = '张三'")).toString(), stored);
        // The copy must be byte for byte the same, not a re-encoded picture. The next line checks
        // that the source was copied and not moved, which also rules out that two empty reads were
        // compared.
        QCOMPARE(contents(photoFile(target)), contents(source));
        QVERIFY(QFile::exists(source));
        if (folderExists)
            QCOMPARE(contents(photoFile(QStringLiteral("张三.gif"))), QByteArray("old photo"));
        // Two files are the new photo and the old gif, one file is the new photo in the folder
        // just made. A temporary file left behind would raise the number.
        QCOMPARE(QDir(photos::folder()).entryList(QDir::Files).size(), folderExists ? 2 : 1);
        QVERIFY(!w.p_1->isHidden());
        QCOMPARE(w.p_1->geometry(), shownAt(QSize(300, 120)));
        QVERIFY(!f.t().inTransaction());
    }

    void choosingThePhotoItselfCopiesNothing()
    {
        RightsFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.hotel.level(QStringLiteral("前台"), {1}).ok());
        QVERIFY(f.hotel.account(QStringLiteral("张三"), {.level = QStringLiteral("前台")}).ok());
        QVERIFY(QDir().mkpath(photos::folder()));
        QVERIFY(writePicture(photoFile(QStringLiteral("张三.png")), 40, 40, "PNG"));
        const QDateTime written = QFileInfo(photoFile(QStringLiteral("张三.png"))).lastModified();

        ScriptedFiles files;
        files.answer(photoFile(QStringLiteral("张三.png")));
        w_manager_photo w;
        w.onOpen();
        select(w.lb_1, QStringLiteral("张三"));
        // The file is there, but 照片 is still empty, so nothing is shown yet. The change only has
        // to store the extension: the unchanged modification time shows that the file was not
        // copied onto itself.
        QVERIFY(w.p_1->isHidden());
        f.recorder.answer(1);
        w.cb_3->click();
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT 照片 FROM 操作员工表 WHERE 姓名 = '张三'")).toString(), QStringLiteral("png"));
        QCOMPARE(QDir(photos::folder()).entryList(QDir::Files), QStringList{QStringLiteral("张三.png")});
        QCOMPARE(QFileInfo(photoFile(QStringLiteral("张三.png"))).lastModified(), written);
        QVERIFY(!w.p_1->isHidden());
        QCOMPARE(f.recorder.count(), 1);
    }

    // Whatever stops a change leaves 照片 and the photo folder as they were.
    void photoChangeStops_data()
    {
        QTest::addColumn<QString>("operatorName");
        QTest::addColumn<QString>("chosen");     // "" cancels the dialog
        QTest::addColumn<int>("answer");         // to the question (0: none asked)
        QTest::addColumn<QString>("trouble");    // "update", "folder" or ""
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("dialog");
        const QString question = QStringLiteral("你确认要更改『张三』的照片吗？");
        const QString badExtension = QStringLiteral("照片只能是JPG、JPEG、PNG、BMP或GIF格式的图片文件！");
        // The rows follow the order of the checks. The operator's name is tested before the dialog
        // opens, the extension before the question is asked, and database and folder are touched
        // only after a Yes. The list of expected messages shows how far each row got.
        QTest::newRow("dialog cancelled") << "张三" << "" << 0 << "" << QStringList() << true;
        QTest::newRow("answered No") << "张三" << "x.png" << 2 << "" << QStringList{question} << true;
        QTest::newRow("no dot") << "张三" << "photo" << 0 << "" << QStringList{badExtension} << true;
        QTest::newRow("program file") << "张三" << "x.dll" << 0 << "" << QStringList{badExtension} << true;
        QTest::newRow("name with a path")
            << "../张三" << "x.png" << 0 << ""
            << QStringList{QStringLiteral("操作员〖../张三〗的姓名中含有不能用于文件名的字符（\\ / : * ? \" < > | 等），不能设置照片！")}
            << false;
        QTest::newRow("update fails") << "张三" << "x.png" << 1 << "update"
                                      << QStringList{question, QStringLiteral("更新员工资料出错！")} << true;
        // @target stands for the full path of the photo. The program folder is created by the
        // fixture and not known while the rows are built, so the test fills the path in later.
        QTest::newRow("photo folder cannot be made")
            << "张三" << "x.png" << 1 << "folder"
            << QStringList{question, QStringLiteral("对不起，照片复制失败！请手动复制文件到以下目录并重命名：\n@target")} << true;
    }
    void photoChangeStops()
    {
        QFETCH(QString, operatorName);
        QFETCH(QString, chosen);
        QFETCH(int, answer);
        QFETCH(QString, trouble);
        QFETCH(QStringList, messages);
        QFETCH(bool, dialog);
        RightsFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.hotel.level(QStringLiteral("前台"), {1}).ok());
        QVERIFY(f.hotel.account(operatorName, {.level = QStringLiteral("前台")}).ok());
        QVERIFY(f.run(QStringLiteral("UPDATE 操作员工表 SET 照片 = 'gif' WHERE 姓名 = ?"), {operatorName}));
        // Has to follow the UPDATE above, which the trigger would refuse as well.
        if (trouble == QLatin1String("update"))
            QVERIFY(f.refuse(QStringLiteral("UPDATE"), QStringLiteral("操作员工表")));
        if (trouble == QLatin1String("folder")) {
            // An ordinary file occupies the name of the photo folder, so the folder cannot be
            // created. 照片 must then still read gif, which means the update is undone when the copy
            // fails.
            QFile blocker(photos::folder());
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
        QTemporaryDir pictures;
        const QString source = QDir(pictures.path()).filePath(chosen);
        // The file is a real PNG under whatever name the row gives, so x.dll and photo are refused
        // for their names and not for their content.
        if (!chosen.isEmpty())
            QVERIFY(writePicture(source, 30, 30, "PNG"));

        ScriptedFiles files;
        files.answer(chosen.isEmpty() ? QString() : source);
        w_manager_photo w;
        w.onOpen();
        select(w.lb_1, operatorName);
        // An answer is queued only where a question is expected, so no unused answer is left for a
        // later box.
        if (answer)
            f.recorder.answer(answer);
        w.cb_3->click();
        for (QString &text : messages)
            text.replace(QStringLiteral("@target"), QDir::toNativeSeparators(photoFile(QStringLiteral("张三.png"))));
        QStringList shown = f.recorder.texts();
        if (trouble == QLatin1String("update") && !shown.isEmpty()) {
            // The message, then the database's text.
            QVERIFY(shown.last().contains(QStringLiteral("refused")));
            shown.last() = shown.last().section(QLatin1Char('\n'), 0, 0);
        }
        QCOMPARE(shown, messages);
        QCOMPARE(files.titles().size(), dialog ? 1 : 0);
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT 照片 FROM 操作员工表 WHERE 姓名 = ?"), {operatorName}).toString(),
                 QStringLiteral("gif"));
        // Also true when the folder does not exist, as it does not in most rows; the check is that
        // no file was made there. The next one looks a level higher, where the name "../张三" would
        // have led.
        QVERIFY(QDir(photos::folder()).entryList(QDir::Files).isEmpty());
        QVERIFY(!QFileInfo::exists(QDir(f.settings.programFolder()).filePath(QStringLiteral("张三.png"))));
        QVERIFY(!f.t().inTransaction());
    }

    void photoChangeNeedsAnOperator()
    {
        RightsFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.run(QStringLiteral("DELETE FROM 操作员工表")));
        ScriptedFiles files;
        w_manager_photo w;
        w.onOpen();
        // With no operators there is nothing to select, and the button stops with a hint before a
        // file dialog is opened. No answer is queued for the dialog, and the empty list of titles
        // confirms that none was needed.
        QCOMPARE(w.lb_1->count(), 0);
        QVERIFY(!w.st_3->isHidden());
        QVERIFY(w.p_1->isHidden());
        w.cb_3->click();
        QCOMPARE(f.recorder.texts(), QStringList{QStringLiteral("请选择打算修改照片的操作员！")});
        QCOMPARE(f.recorder.last().title, QStringLiteral("提示"));
        QVERIFY(files.titles().isEmpty());
    }

    // The picture replaces the photo file only once 照片 is committed: a refused update leaves the
    // operator's photo as it was, and nothing else in the folder.
    void photoFileWaitsForTheCommit()
    {
        RightsFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.hotel.level(QStringLiteral("前台"), {1}).account(QStringLiteral("张三"), {.level = QStringLiteral("前台")}).ok());
        QVERIFY(f.run(QStringLiteral("UPDATE 操作员工表 SET 照片 = 'png' WHERE 姓名 = '张三'")));
        QVERIFY(QDir().mkpath(photos::folder()));
        QVERIFY(writePicture(photoFile(QStringLiteral("张三.png")), 20, 20, "PNG", Qt::blue));
        const QByteArray before = contents(photoFile(QStringLiteral("张三.png")));
        // Placed after the UPDATE that sets up 照片 and after the old bytes are read, so only the
        // change under test meets the trigger.
        QVERIFY(f.refuse(QStringLiteral("UPDATE"), QStringLiteral("操作员工表")));
        QTemporaryDir pictures;
        const QString source = QDir(pictures.path()).filePath(QStringLiteral("new.png"));
        QVERIFY(writePicture(source, 30, 30, "PNG"));

        // Called without the window, so no question comes first and the failure is the only
        // recorded message.
        const photos::Change change = photos::replacePhoto(f.t(), QStringLiteral("张三"), source);
        QCOMPARE(int(change.result), int(photos::ChangeResult::UpdateFailed));
        QCOMPARE(firstLines(f.recorder.texts()), QStringList{photos::kUpdateFailed});
        QCOMPARE(f.recorder.last().title, QStringLiteral("提示"));
        QCOMPARE(contents(photoFile(QStringLiteral("张三.png"))), before);
        // Hidden files are listed too, so a temporary copy left behind under a hidden name would
        // be found.
        QCOMPARE(QDir(photos::folder()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("张三.png")});
        QVERIFY(!f.t().inTransaction());
    }

    // A link in the photo folder is replaced, not written through.
    void photoLinkIsReplaced()
    {
        RightsFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.hotel.level(QStringLiteral("前台"), {1}).ok());
        QVERIFY(f.hotel.account(QStringLiteral("张三"), {.level = QStringLiteral("前台")}).ok());
        QVERIFY(QDir().mkpath(photos::folder()));
        const QString outside = QDir(f.settings.programFolder()).filePath(QStringLiteral("vestral.ini"));
        QFile program(outside);
        QVERIFY(program.open(QIODevice::WriteOnly));
        program.write("[settings]");
        // Closing writes the text to disk before the link is made and the file is read again.
        program.close();
        QVERIFY(QFile::link(outside, photoFile(QStringLiteral("张三.png"))));
        QTemporaryDir pictures;
        const QString source = QDir(pictures.path()).filePath(QStringLiteral("new.png"));
        QVERIFY(writePicture(source, 30, 30, "PNG"));

        const photos::Change change = photos::replacePhoto(f.t(), QStringLiteral("张三"), source);
        QCOMPARE(int(change.result), int(photos::ChangeResult::Changed));
        // If the copy had been written through the link, this file would now hold the bytes of the
        // picture. The checks below complete the proof: the name in the photo folder is a file of
        // its own and holds the new photo.
        QCOMPARE(contents(outside), QByteArray("[settings]"));
        QVERIFY(!QFileInfo(photoFile(QStringLiteral("张三.png"))).isSymLink());
        QCOMPARE(contents(photoFile(QStringLiteral("张三.png"))), contents(source));
    }
};

// Supplies main(), which creates the application object and runs the slots of the class. The moc
// file has to be included after the class, because a class with Q_OBJECT declared in a source file
// gets its meta-object code that way.
QTEST_MAIN(RightsTest)
#include "tst_rights.moc"
