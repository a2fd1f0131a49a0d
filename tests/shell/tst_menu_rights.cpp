/*
 * Checks how an operator's numbered right flags decide what the main menu, the side bar and the
 * toolbar offer. Flags go into menu_rights, which shows menus, enables entries and returns marks;
 * the side bar contents are built from those marks, while the toolbar buttons take their state
 * from the menu itself. The helpers at the top build flag sets and turn menus, marks and bars into
 * lists or strings that compare in one step. Most cases are table rows, and the tests of rights
 * first put a menu into its base state and then apply flags. One test goes through the database
 * and the session instead of handing the flags over directly.
 */
#include "hotel/session.h"
#include "frame_fixture.h"
#include "shell/main_menu.h"
#include "shell/menu_rights.h"
#include "shell/menu_table.h"
#include "shell/outlook_bar.h"
#include "shell/toolbar_setup.h"
#include "uikit/nvo_qq_group.h"
#include "uikit/uo_picbutton.h"
#include "uikit/uo_qq_pb.h"
#include "uikit/uo_toolbar.h"

#include <QAction>
#include <QMap>
#include <QMenuBar>
#include <QTest>

#include <memory>

using menu_rights::Flags;

namespace {

// Names and order both matter: the built menu bar has to match this list exactly, and
// visibleTops() walks it, so the expected lists in the rows must name their menus in this order.
const QStringList kTops{
    QStringLiteral("m_基本操作"), QStringLiteral("m_预定接待"), QStringLiteral("m_前台处理"), QStringLiteral("m_查询处理"),
    QStringLiteral("m_系统报表"), QStringLiteral("m_vip客户管理"), QStringLiteral("m_财务管理"), QStringLiteral("m_客房管理"),
    QStringLiteral("m_客人消费收银x"), QStringLiteral("m_商务中心"), QStringLiteral("m_库存管理"), QStringLiteral("m_人事工资"),
    QStringLiteral("m_系统维护"), QStringLiteral("m_帮助")};

// The items the rights write, by what governs them (items hidden by the menu itself left out:
// a hidden item never reads as enabled).
const QMap<QString, QStringList> &itemGroups()
{
    // The keys are the words used in the "enabled" column of rightsBlocks. The map is static and
    // returned by reference, so the cbegin() and cend() taken from two separate calls belong to
    // the same container.
    static const QMap<QString, QStringList> groups{
        {QStringLiteral("basic"),
         {QStringLiteral("m_基本操作/m_登录信息"), QStringLiteral("m_基本操作/m_修改密码"),
          QStringLiteral("m_基本操作/m_计算器"), QStringLiteral("m_基本操作/m_锁定系统"),
          QStringLiteral("m_基本操作/m_退出系统")}},
        {QStringLiteral("duty"),
         {QStringLiteral("m_基本操作/m_员工交班"), QStringLiteral("m_前台处理/m_交纳押金"),
          QStringLiteral("m_前台处理/m_客房续住"), QStringLiteral("m_前台处理/m_异价续房"),
          QStringLiteral("m_前台处理/m_客人换房"), QStringLiteral("m_前台处理/m_钟房转日房"),
          QStringLiteral("m_前台处理/m_客人退房"), QStringLiteral("m_前台处理/m_客人结账"),
          QStringLiteral("m_前台处理/m_签单结款"), QStringLiteral("m_前台处理/m_已退未结结帐"),
          QStringLiteral("m_前台处理/m_客房并帐"), QStringLiteral("m_前台处理/m_客房分帐"),
          QStringLiteral("m_前台处理/m_中途结帐"), QStringLiteral("m_前台处理/m_退返押金"),
          QStringLiteral("m_前台处理/m_取消退房"), QStringLiteral("m_前台处理/m_餐饮费入账"),
          QStringLiteral("m_前台处理/m_电话费入账"), QStringLiteral("m_前台处理/m_杂费入账"),
          QStringLiteral("m_前台处理/m_前台投款"), QStringLiteral("m_前台处理/m_会议室管理"),
          QStringLiteral("m_前台处理/m_票据打印")}},
        {QStringLiteral("cancel"), {QStringLiteral("m_前台处理/m_取消入住")}},
        {QStringLiteral("reception"),
         {QStringLiteral("m_预定接待/m_客人登记"), QStringLiteral("m_预定接待/m_会员登记"),
          QStringLiteral("m_预定接待/m_修改登记"), QStringLiteral("m_预定接待/m_团体登记"),
          QStringLiteral("m_预定接待/m_客人预定"), QStringLiteral("m_预定接待/m_预定处理"),
          QStringLiteral("m_预定接待/m_客房入住"), QStringLiteral("m_预定接待/m_团体入住"),
          QStringLiteral("m_预定接待/m_晨唤设置"), QStringLiteral("m_预定接待/m_物品寄存")}},
        {QStringLiteral("settings"),
         {QStringLiteral("m_系统维护/m_系统选项"), QStringLiteral("m_系统维护/m_酒店设置"),
          QStringLiteral("m_系统维护/m_打印机设置"), QStringLiteral("m_系统维护/m_旅行社设置"),
          QStringLiteral("m_系统维护/m_签单部门设置"), QStringLiteral("m_系统维护/m_黑名单管理"),
          QStringLiteral("m_系统维护/m_业务员管理"), QStringLiteral("m_系统维护/m_会员管理"),
          QStringLiteral("m_系统维护/m_协议单位管理"), QStringLiteral("m_系统维护/m_会议室设置"),
          QStringLiteral("m_系统维护/m_行政代码设置"), QStringLiteral("m_系统维护/m_国籍设置")}},
        {QStringLiteral("maintenance"),
         {QStringLiteral("m_系统维护/m_数据库维护"), QStringLiteral("m_系统维护/m_营业数据清理"),
          QStringLiteral("m_系统维护/m_总台终端设置"), QStringLiteral("m_系统维护/m_客房设置"),
          QStringLiteral("m_系统维护/m_钟点房计费规则"), QStringLiteral("m_系统维护/m_消费项目设置"),
          QStringLiteral("m_系统维护/m_收银点设置"), QStringLiteral("m_系统维护/m_门店设置")}},
        {QStringLiteral("operators"), {QStringLiteral("m_系统维护/m_操作员管理")}},
        {QStringLiteral("finance"),
         {QStringLiteral("m_财务管理/m_上缴营业款"), QStringLiteral("m_财务管理/m_下放营业款"),
          QStringLiteral("m_财务管理/m_冲帐"), QStringLiteral("m_财务管理/m_收支帐录入")}},
        {QStringLiteral("audit"), {QStringLiteral("m_财务管理/m_夜审")}},
        {QStringLiteral("roomstate"), {QStringLiteral("m_客房管理/m_客房状态")}},
    };
    return groups;
}

QAction *entry(const QWidget *menu, const QString &path)
{
    // The path needs a slash, as in "m_客房管理/m_客房状态", because at(1) is out of range without one. A
    // third part would be ignored, so entries of a sub-menu are not reached this way.
    const QStringList parts = path.split(QLatin1Char('/'));
    return main_menu::item(menu, parts.at(0), parts.at(1));
}

// Builds the eighteen flags of one operator. A number in nulls wins over the same number in
// granted, and a number in neither list becomes 0. For example flagsOf({1}, {17}) puts 1 at index
// 0, no value at index 16 and 0 everywhere else, since flag k is stored at index k - 1.
Flags flagsOf(const QList<int> &granted, const QList<int> &nulls = {})
{
    Flags flags;
    for (int k = 1; k <= 18; ++k)
        flags.flags[std::size_t(k - 1)] = nulls.contains(k) ? std::optional<int>() : std::optional<int>(granted.contains(k) ? 1 : 0);
    return flags;
}

// Puts the menu into its base state before applying the flags, so a second call on the same menu
// acts like the next operator logging in. Without that first step, entries opened for the previous
// operator could stay open.
menu_rights::Applied run(QWidget *menu, const Flags &flags, bool duty)
{
    menu_rights::setBaseState(menu);
    return menu_rights::applyFlags(menu, flags, duty);
}

QList<int> marked(const menu_rights::Marks &marks)
{
    QList<int> list;
    // Goes one past the eighteen flags, so a mark on 19 would turn up as an extra number and fail
    // the comparison. The result is ascending, and the expected lists have to be too.
    for (int k = 1; k < 20; ++k) {
        if (marks.on(k))
            list << k;
    }
    return list;
}

QStringList visibleTops(const QWidget *menu)
{
    // Collects in kTops order, whatever order the rights touched the menus in. The result of
    // topMenu() is dereferenced unchecked, so each name must exist in the menu passed in.
    QStringList list;
    for (const QString &top : kTops) {
        if (main_menu::topMenu(menu, top)->isVisible())
            list << top;
    }
    return list;
}

// "group:button,button;group:..." of what a bar would show.
QString describe(const QList<outlook::Group> &groups)
{
    // Button ids look like "前台处理-1", and section() keeps what follows the first dash. A group with
    // buttons 1 and 2 therefore reads "前台处理:1,2", and a bar without groups gives an empty string.
    // Order is kept, so a comparison also catches buttons in the wrong place.
    QStringList parts;
    for (const outlook::Group &group : groups) {
        QStringList buttons;
        for (const outlook::Button &button : group.buttons)
            buttons << button.id.section(QLatin1Char('-'), 1);
        parts << group.id + QLatin1Char(':') + buttons.join(QLatin1Char(','));
    }
    return parts.join(QLatin1Char(';'));
}

// The complement within 1 to 18: allFlagsBut({}) is the operator with every right, and
// allFlagsBut({16}) has seventeen flags.
QList<int> allFlagsBut(const QList<int> &left)
{
    QList<int> flags;
    for (int k = 1; k <= 18; ++k) {
        if (!left.contains(k))
            flags << k;
    }
    return flags;
}

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot of the same name without that ending. Tests that need a menu build their own, so menu state
// does not pass from one row to the next; the session used by setMenuReadsTheLevel is global and
// is set up again for each row.
class MenuRightsTest : public QObject {
    Q_OBJECT
private slots:
    // Secures the names the other tests rely on. They dereference what entry() returns, so a
    // renamed or missing entry is reported here with its path, where elsewhere it would end in a
    // null pointer.
    void menuHasTheEntriesTheRightsName()
    {
        std::unique_ptr<QMenuBar> menu(main_menu::build());
        QCOMPARE(menu->objectName(), QStringLiteral("m_main"));
        QStringList tops;
        // Walks every action of the bar, so an extra, missing or moved top menu fails as well as a
        // renamed one.
        for (const QAction *top : menu->actions())
            tops << top->objectName();
        QCOMPARE(tops, kTops);
        for (const QStringList &items : itemGroups()) {
            for (const QString &path : items)
                QVERIFY2(entry(menu.get(), path), qPrintable(path));
        }
        // Entries created hidden, and a sub-menu addressed like an item.
        QVERIFY(!entry(menu.get(), QStringLiteral("m_前台处理/m_费用转帐"))->isVisible());
        QVERIFY(!entry(menu.get(), QStringLiteral("m_基本操作/m_员工登录"))->isVisible());
        QVERIFY(entry(menu.get(), QStringLiteral("m_系统维护/m_客房设置"))->menu());
        // Text after a tab is shown by Qt in the shortcut column but registers no key. That is why
        // this entry is checked through its text, while the two entries below are checked through
        // shortcut(), which is what makes F5 and F7 work.
        QCOMPARE(entry(menu.get(), QStringLiteral("m_帮助/m_快捷键说明"))->text(), QStringLiteral("快捷键说明\tCtrl+F1"));
        QCOMPARE(entry(menu.get(), QStringLiteral("m_帮助/m_关于系统"))->text(), QStringLiteral("关于系统...(&A)"));
        QCOMPARE(entry(menu.get(), QStringLiteral("m_基本操作/m_锁定系统"))->shortcut(), QKeySequence(Qt::Key_F5));
        QCOMPARE(entry(menu.get(), QStringLiteral("m_客房管理/m_客房状态"))->shortcut(), QKeySequence(Qt::Key_F7));
    }

    // Each row runs after an operator with no rights and after one with every right, so the
    // base state has to undo both.
    void rightsBlocks_data()
    {
        // flags and nulls are the two arguments of flagsOf(). "enabled" holds keys of
        // itemGroups(), "shown" holds top menus in kTops order, and "marks" holds the ascending
        // numbers that marked() should return.
        QTest::addColumn<QList<int>>("flags");
        QTest::addColumn<QList<int>>("nulls");
        QTest::addColumn<bool>("duty");
        QTest::addColumn<QStringList>("enabled");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QList<int>>("marks");

        const QString basic = QStringLiteral("m_基本操作");
        const QString reception = QStringLiteral("m_预定接待");
        const QString cashier = QStringLiteral("m_前台处理");
        const QString maint = QStringLiteral("m_系统维护");
        const QString help = QStringLiteral("m_帮助");
        const QStringList everything = itemGroups().keys();
        QStringList everythingShown = kTops;
        // The rows using this list leave out flag 16, the one that shows m_商务中心, so every other
        // top menu is expected and this one is not.
        everythingShown.removeOne(QStringLiteral("m_商务中心"));

        QTest::newRow("no flag") << QList<int>{} << QList<int>{} << true << QStringList{"basic"}
                                 << QStringList{basic, maint, help} << QList<int>{};
        // Flags 14, 15 and 18 are granted here but are absent from the marks: they act on the menu
        // without leaving one. Marks come from 1 to 13 and 17.
        QTest::newRow("every flag but 16, on duty")
            << allFlagsBut({16}) << QList<int>{} << true << everything << everythingShown
            << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 17};
        QStringList offDuty = everything;
        offDuty.removeOne(QStringLiteral("duty"));
        // Compared with the row above, only the duty group and mark 1 drop out. The cashier menu
        // stays visible and m_取消入住 stays enabled, because neither depends on whose shift it is.
        QTest::newRow("every flag but 16, another operator's shift")
            << allFlagsBut({16}) << QList<int>{} << false << offDuty << everythingShown
            << QList<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 17};
        QTest::newRow("reception") << QList<int>{17} << QList<int>{} << true << QStringList{"basic", "reception"}
                                   << QStringList{basic, reception, maint, help} << QList<int>{17};
        QTest::newRow("cashier on duty") << QList<int>{1} << QList<int>{} << true << QStringList{"basic", "duty"}
                                         << QStringList{basic, cashier, maint, help} << QList<int>{1};
        // Flag 1 does two separate things: it shows m_前台处理 in any case, but enables the duty group
        // and sets mark 1 only for the operator on duty. The duty group also holds m_员工交班, which
        // sits in the basic menu.
        QTest::newRow("cashier off duty") << QList<int>{1} << QList<int>{} << false << QStringList{"basic"}
                                          << QStringList{basic, cashier, maint, help} << QList<int>{};
        QTest::newRow("cashier off duty, cancellation") << QList<int>{1, 13} << QList<int>{} << false
                                                        << QStringList{"basic", "cancel"}
                                                        << QStringList{basic, cashier, maint, help} << QList<int>{13};
        // An entry and the menu above it follow different flags. Flag 13 enables m_取消入住 and sets
        // its mark even though m_前台处理 stays hidden for lack of flag 1.
        QTest::newRow("cancellation without the cashier menu")
            << QList<int>{13} << QList<int>{} << true << QStringList{"basic", "cancel"} << QStringList{basic, maint, help}
            << QList<int>{13};
        // Null is not the same as 0 for flag 1. With 0, as in the "no flag" row, the cashier menu
        // is hidden; with null it stays visible, but the duty group stays disabled and no mark is
        // set.
        QTest::newRow("flag 1 null keeps the cashier menu") << QList<int>{} << QList<int>{1} << true
                                                            << QStringList{"basic"}
                                                            << QStringList{basic, cashier, maint, help} << QList<int>{};
        // Flag 17 goes the other way: null hides the reception menu just as 0 does. Code that
        // treated null alike for flags 1 and 17 would fail this row or the one before it.
        QTest::newRow("flag 17 null hides reception") << QList<int>{1} << QList<int>{17} << true
                                                      << QStringList{"basic", "duty"}
                                                      << QStringList{basic, cashier, maint, help} << QList<int>{1};
        QTest::newRow("queries and manager reports")
            << QList<int>{2, 3} << QList<int>{} << true << QStringList{"basic"}
            << QStringList{basic, QStringLiteral("m_查询处理"), QStringLiteral("m_系统报表"), maint, help} << QList<int>{2, 3};
        QTest::newRow("settings") << QList<int>{4} << QList<int>{} << true << QStringList{"basic", "settings"}
                                  << QStringList{basic, maint, help} << QList<int>{4};
        QTest::newRow("maintenance") << QList<int>{5} << QList<int>{} << true << QStringList{"basic", "maintenance"}
                                     << QStringList{basic, maint, help} << QList<int>{5};
        QStringList withoutMaintenance = everything;
        withoutMaintenance.removeOne(QStringLiteral("maintenance"));
        // m_门店设置 belongs to the maintenance group, so it must be disabled without flag 5 even
        // though flags 4 and 6 open other entries of the same menu. The list of visible menus does
        // not change, since m_系统维护 is shown even to an operator without any flag.
        QTest::newRow("every flag but 5 and 16: no store list")
            << allFlagsBut({5, 16}) << QList<int>{} << true << withoutMaintenance << everythingShown
            << QList<int>{1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 17};
        QTest::newRow("operators") << QList<int>{6} << QList<int>{} << true << QStringList{"basic", "operators"}
                                   << QStringList{basic, maint, help} << QList<int>{6};
        QTest::newRow("finance") << QList<int>{12} << QList<int>{} << true << QStringList{"basic", "finance"}
                                 << QStringList{basic, QStringLiteral("m_财务管理"), maint, help} << QList<int>{12};
        // Either 12 or 18 shows the finance menu, but each enables only its own entries. Flag 18
        // opens m_夜审 alone and sets no mark, so mark 12 cannot stand for "finance menu visible".
        QTest::newRow("night audit") << QList<int>{18} << QList<int>{} << true << QStringList{"basic", "audit"}
                                     << QStringList{basic, QStringLiteral("m_财务管理"), maint, help} << QList<int>{};
        // The entry follows flag 10 and its menu follows flag 11, so this row and the next expect
        // opposite results for the two. The toolbar test depends on the same split.
        QTest::newRow("room state without the room menu") << QList<int>{10} << QList<int>{} << true
                                                          << QStringList{"basic", "roomstate"}
                                                          << QStringList{basic, maint, help} << QList<int>{10};
        QTest::newRow("room menu without room state")
            << QList<int>{11} << QList<int>{} << true << QStringList{"basic"}
            << QStringList{basic, QStringLiteral("m_客房管理"), maint, help} << QList<int>{11};
        QTest::newRow("flag 10 null") << QList<int>{11} << QList<int>{10} << true << QStringList{"basic"}
                                      << QStringList{basic, QStringLiteral("m_客房管理"), maint, help} << QList<int>{11};
        QTest::newRow("personnel, VIP, stock, consumption")
            << QList<int>{7, 8, 14, 15} << QList<int>{} << true << QStringList{"basic"}
            << QStringList{basic, QStringLiteral("m_vip客户管理"), QStringLiteral("m_客人消费收银x"),
                           QStringLiteral("m_库存管理"), QStringLiteral("m_人事工资"), maint, help}
            << QList<int>{7, 8};
        QTest::newRow("business centre") << QList<int>{16} << QList<int>{} << true << QStringList{"basic"}
                                         << QStringList{basic, QStringLiteral("m_商务中心"), maint, help} << QList<int>{};
        // Flag 9 changes nothing in the menu. Its effect is mark 9 and the g_xgfj value of 1,
        // which rightsBlocks compares for each row.
        QTest::newRow("room price") << QList<int>{9} << QList<int>{} << true << QStringList{"basic"}
                                    << QStringList{basic, maint, help} << QList<int>{9};
    }
    void rightsBlocks()
    {
        QFETCH(QList<int>, flags);
        QFETCH(QList<int>, nulls);
        QFETCH(bool, duty);
        QFETCH(QStringList, enabled);
        QFETCH(QStringList, shown);
        QFETCH(QList<int>, marks);

        // The same menu object is used for both operators. Starting from no rights shows that
        // missing entries get opened, and starting from all eighteen shows that surplus ones get
        // closed. The first operator is on duty, so in the second pass the duty group really was
        // enabled before.
        for (const QList<int> &before : {QList<int>{}, allFlagsBut({})}) {
            std::unique_ptr<QMenuBar> menu(main_menu::build());
            run(menu.get(), flagsOf(before), true);
            const menu_rights::Applied applied = run(menu.get(), flagsOf(flags, nulls), duty);

            QCOMPARE(visibleTops(menu.get()), shown);
            // Compares in both directions: an entry enabled without being expected fails just like
            // one wrongly disabled. A row therefore has to name every group it opens.
            for (auto it = itemGroups().cbegin(); it != itemGroups().cend(); ++it) {
                for (const QString &path : it.value())
                    QVERIFY2(entry(menu.get(), path)->isEnabled() == enabled.contains(it.key()), qPrintable(path));
            }
            QCOMPARE(marked(applied.marks), marks);
            // These two values depend on the flags alone, whatever the duty. One is a number and
            // the other a string, so 9 and 12 give 1 and "1", and their absence gives 0 and "0".
            QCOMPARE(applied.g_xgfj, flags.contains(9) ? 1 : 0);
            QCOMPARE(applied.g_ggqx, flags.contains(12) ? QStringLiteral("1") : QStringLiteral("0"));
        }
    }

    // Menus whose flags only show or hide them: their entries stay enabled and as created
    // (hidden ones stay hidden) whatever the operator before and now.
    void entriesTheRightsNeverTouch_data()
    {
        QTest::addColumn<QString>("top");
        QTest::addColumn<QList<int>>("showing");  // the first one alone shows the menu
        QTest::addColumn<QStringList>("entries"); // empty: every entry of the menu
        QTest::newRow("queries") << "m_查询处理" << QList<int>{2} << QStringList{};
        QTest::newRow("manager reports") << "m_系统报表" << QList<int>{3} << QStringList{};
        QTest::newRow("VIP") << "m_vip客户管理" << QList<int>{8} << QStringList{};
        QTest::newRow("consumption") << "m_客人消费收银x" << QList<int>{15} << QStringList{};
        QTest::newRow("business centre") << "m_商务中心" << QList<int>{16} << QStringList{};
        QTest::newRow("stock") << "m_库存管理" << QList<int>{14} << QStringList{};
        QTest::newRow("personnel") << "m_人事工资" << QList<int>{7} << QStringList{};
        // Two flags can show this menu, so hiding it means withholding both 12 and 18, while
        // granting the first is enough to show it. The entries are named by hand because others in
        // the same menu are enabled and disabled by the rights.
        QTest::newRow("finance, hidden entries")
            << "m_财务管理" << QList<int>{12, 18}
            << QStringList{"m_金额修改", "m_应收帐管理", "m_当前帐务月份设置", "m_帐户期初余额设置", "m_月末处理",
                           "m_帐户余额表", "m_客户对帐单"};
    }
    void entriesTheRightsNeverTouch()
    {
        QFETCH(QString, top);
        QFETCH(QList<int>, showing);
        QFETCH(QStringList, entries);
        if (entries.isEmpty()) {
            // Takes the names from the table, so an entry added to one of these menus is covered
            // without touching the test. Top rows are skipped because their visibility is the very
            // thing that changes, and separators are skipped as well.
            for (const menu_table::Row &row : menu_table::rows()) {
                const QString name = QString::fromUtf8(row.name);
                if (row.kind != menu_table::Kind::Top && row.kind != menu_table::Kind::Separator
                    && menu_table::topOf(name) == top)
                    entries << name;
            }
        }
        // With an empty list the loop over the entries would have nothing to check and the row
        // would pass, for instance after a menu was renamed in the table.
        QVERIFY(!entries.isEmpty());
        for (const QList<int> &before : {QList<int>{}, allFlagsBut({})}) {
            for (const bool shown : {true, false}) {
                std::unique_ptr<QMenuBar> menu(main_menu::build());
                run(menu.get(), flagsOf(before), true);
                // For "queries" the shown case grants flag 2 alone and the hidden case grants the
                // other seventeen, so no other flag may show the menu. Together with the outer
                // loop each row runs four times.
                run(menu.get(), flagsOf(shown ? QList<int>{showing.first()} : allFlagsBut(showing)), true);
                QCOMPARE(main_menu::topMenu(menu.get(), top)->isVisible(), shown);
                for (const QString &name : entries) {
                    // A hidden action never reads as enabled.
                    const QAction *action = main_menu::find(menu.get(), name);
                    // The table holds the visibility an entry was created with, and that must
                    // survive both operators. The result of find() is dereferenced directly, so
                    // names listed by hand must exist in the table. Enabled is checked only for
                    // entries created visible.
                    const bool created = menu_table::find(name)->visible;
                    QVERIFY2(action && action->isVisible() == created, qPrintable(name));
                    QVERIFY2(!created || action->isEnabled(), qPrintable(name));
                }
            }
        }
    }

    // The whole menu part with the rights read from the database; both globals start as a
    // previous operator with flags 9 and 12 left them.
    void setMenuReadsTheLevel_data()
    {
        QTest::addColumn<QList<int>>("flags");
        QTest::addColumn<bool>("levelExists");
        QTest::addColumn<int>("power");
        QTest::addColumn<bool>("duty");
        QTest::addColumn<int>("result");
        QTest::addColumn<qint64>("xgfj");
        QTest::addColumn<QString>("ggqx");
        QTest::addColumn<bool>("queriesShown");
        QTest::addColumn<bool>("handOverEnabled");
        QTest::addColumn<QList<int>>("marks");
        // Power 0 locks the menu although the level grants the flags: the result is 0, no marks
        // are set, and both globals left by the previous operator go back to 0 and "0".
        QTest::newRow("locked") << QList<int>{1, 2, 9, 12} << true << 0 << true << 0 << qint64(0) << "0" << false << false
                                << QList<int>{};
        QTest::newRow("applied") << QList<int>{1, 2, 9, 12} << true << 1 << true << 2 << qint64(1) << "1" << true << true
                                 << QList<int>{1, 2, 9, 12};
        QTest::newRow("next operator without 9 and 12")
            << QList<int>{2} << true << 1 << true << 2 << qint64(0) << "0" << true << false << QList<int>{2};
        // Here the operator name and the front desk name are both empty. Two equal empty names
        // must not count as being on duty, so flag 1 brings neither the handover entry nor mark 1.
        QTest::newRow("nobody on duty") << QList<int>{1} << true << 1 << false << 2 << qint64(0) << "0" << false << false
                                        << QList<int>{};
        // The result is 0 as in the "locked" row, so the result alone does not tell the two apart;
        // readFailed does. The globals must still be reset, or the previous operator's 9 and 12
        // would live on after a failed read.
        QTest::newRow("no row for the level") << QList<int>{} << false << 1 << true << 0 << qint64(0) << "0" << false
                                              << false << QList<int>{};
    }
    void setMenuReadsTheLevel()
    {
        QFETCH(QList<int>, flags);
        QFETCH(bool, levelExists);
        QFETCH(int, power);
        QFETCH(bool, duty);
        QFETCH(int, result);
        QFETCH(qint64, xgfj);
        QFETCH(QString, ggqx);
        QFETCH(bool, queriesShown);
        QFETCH(bool, handOverEnabled);
        QFETCH(QList<int>, marks);

        shell_test::Fixture f;
        REQUIRE_DATABASE(f.database);
        // Has to come before session::logIn() below, which takes the login_type of the session
        // this call leaves behind. The row without a level skips it and logs in with a level name
        // that is expected to have no row.
        if (levelExists)
            QVERIFY(f.logIn(flags, duty));
        session::logIn(duty ? QStringLiteral("张三") : QString(),
                       levelExists ? session::current().login_type : QStringLiteral("无此等级"), QString(), QDateTime());
        // Being on duty is set up by giving the front desk the same name as the operator logged in
        // above.
        session::setFrontDesk(duty ? QStringLiteral("张三") : QString(), QDateTime());
        session::setMenuGrants(1, QStringLiteral("1"));
        // Bound before setMenu() runs and read after it, so g has to refer to the live session. A
        // copy taken here would still show the 1 and "1" set just above.
        const Session &g = session::current();

        std::unique_ptr<QMenuBar> menu(main_menu::build());
        const menu_rights::Outcome outcome = menu_rights::setMenu(menu.get(), power);
        QCOMPARE(outcome.result, result);
        QCOMPARE(outcome.readFailed, !levelExists);
        QCOMPARE(g.g_xgfj, xgfj);
        QCOMPARE(g.g_ggqx, ggqx);
        QCOMPARE(main_menu::topMenu(menu.get(), QStringLiteral("m_查询处理"))->isVisible(), queriesShown);
        QCOMPARE(entry(menu.get(), QStringLiteral("m_基本操作/m_员工交班"))->isEnabled(), handOverEnabled);
        QCOMPARE(marked(outcome.marks), marks);
        if (levelExists) {
            // A locked menu is not an error, so power 0 must stay silent too; only the failed read
            // shows a message, and exactly one.
            QCOMPARE(f.recorder.count(), 0);
        } else {
            QCOMPARE(f.recorder.count(), 1);
            QCOMPARE(f.recorder.last().title, QStringLiteral("提示"));
            // Only the start and the end of the message are fixed. The part between them is left
            // open, so its wording can differ without failing the test.
            QVERIFY(f.recorder.last().text.startsWith(QStringLiteral("权限读入错误，")));
            QVERIFY(f.recorder.last().text.endsWith(QStringLiteral("\n请与开发商联系取得技术支持！")));
            // The base state stays: nothing of a level was applied.
            QVERIFY(!entry(menu.get(), QStringLiteral("m_预定接待/m_客人登记"))->isEnabled());
        }
        // Reading the rights must not leave a transaction open, and this is checked after a failed
        // read as well as after a good one.
        QVERIFY(!db::sqlca().inTransaction());
    }

    void editionItems_data()
    {
        QTest::addColumn<int>("ver");
        QTest::addColumn<int>("zhb");
        QTest::addColumn<QStringList>("hidden");
        QTest::addColumn<QStringList>("shown");
        const QStringList meeting{QStringLiteral("m_前台处理/m_会议室管理"), QStringLiteral("m_系统报表/m_会议室结算报表"),
                                  QStringLiteral("m_系统维护/m_会议室设置")};
        const QStringList edition{QStringLiteral("m_预定接待/m_团体登记"),      QStringLiteral("m_预定接待/m_团体入住"),
                                  QStringLiteral("m_查询处理/m_团体信息资料"),  QStringLiteral("m_查询处理/m_客人消费汇总报表"),
                                  QStringLiteral("m_查询处理/m_客房入住分析报表"), QStringLiteral("m_系统报表/m_旅行社业绩报表"),
                                  QStringLiteral("m_系统报表/m_客房营业汇总报表"), QStringLiteral("m_系统维护/m_旅行社设置")};
        const QStringList cashierReports{
            QStringLiteral("m_财务管理/m_客房收银员收银汇总报表"), QStringLiteral("m_财务管理/m_桑拿收银员收银汇总报表"),
            QStringLiteral("m_财务管理/m_餐饮收银员收银汇总报表"), QStringLiteral("m_财务管理/m_客房洗浴餐饮挂帐汇总报表0"),
            QStringLiteral("m_财务管理/m_115")};
        // The two rows differ in both ver and zhb, and the edition and cashier report entries
        // change from hidden to shown between them. The meeting room entries stay hidden in both,
        // as the argument before ver is 1 each time.
        QTest::newRow("start-up values") << 1 << 0 << meeting + edition + cashierReports << QStringList{};
        QTest::newRow("other edition, comprehensive") << 2 << 1 << meeting << edition + cashierReports;
    }
    void editionItems()
    {
        QFETCH(int, ver);
        QFETCH(int, zhb);
        QFETCH(QStringList, hidden);
        QFETCH(QStringList, shown);
        std::unique_ptr<QMenuBar> menu(main_menu::build());
        // Runs on a freshly built menu without applying any rights, so "shown" means that the
        // entry was created visible and was left alone.
        menu_rights::hideEditionItems(menu.get(), 1, ver, zhb);
        for (const QString &path : hidden)
            QVERIFY2(!entry(menu.get(), path)->isVisible(), qPrintable(path));
        for (const QString &path : shown)
            QVERIFY2(entry(menu.get(), path)->isVisible(), qPrintable(path));
    }

    void outlookContents_data()
    {
        QTest::addColumn<QList<int>>("flags");
        QTest::addColumn<bool>("duty");
        QTest::addColumn<QString>("bar");
        // The numbers stand in display order, not numeric order: button 14 belongs to reception
        // and comes before the cashier's 5. With both rights the buttons merge into a single
        // group, reception first.
        const QString reception = QStringLiteral("前台处理:1,2,3,4,14");
        const QString cashier = QStringLiteral("5,6,7,8,9,10,11,12,13");
        QTest::newRow("no rights") << QList<int>{} << true << QString();
        QTest::newRow("reception") << QList<int>{17} << true << reception;
        QTest::newRow("cashier on duty") << QList<int>{1} << true << QStringLiteral("前台处理:") + cashier;
        // Without mark 1 the cashier buttons are gone, and the bar is empty: a group left without
        // buttons is not listed at all.
        QTest::newRow("cashier off duty") << QList<int>{1} << false << QString();
        QTest::newRow("reception and cashier") << QList<int>{1, 17} << true << reception + QLatin1Char(',') + cashier;
        QTest::newRow("manager reports second")
            << QList<int>{17, 3} << true << reception + QStringLiteral(";系统报表:1,4,2,3");
        QTest::newRow("manager reports first") << QList<int>{3} << true << QStringLiteral("系统报表:1,4,2,3");
        QTest::newRow("settings") << QList<int>{4} << true << QStringLiteral("系统维护:1,4,2");
        QTest::newRow("maintenance") << QList<int>{5} << true << QStringLiteral("系统维护:3");
        // The bar at its fullest: 5 reception and 9 cashier buttons, then 6, 4, 2 and 4 in the
        // other groups, which makes the 30 that outlookCaptions counts.
        QTest::newRow("all") << allFlagsBut({}) << true
                             << reception + QLatin1Char(',') + cashier
                                    + QStringLiteral(";查询处理:1,2,3,4,5,6;系统报表:1,4,2,3;财务管理:1,2;系统维护:1,4,2,3");
    }
    void outlookContents()
    {
        QFETCH(QList<int>, flags);
        QFETCH(bool, duty);
        QFETCH(QString, bar);
        std::unique_ptr<QMenuBar> menu(main_menu::build());
        const menu_rights::Marks marks = run(menu.get(), flagsOf(flags), duty).marks;
        QCOMPARE(describe(outlook::contents(marks, true)), bar);
        // The ids do not depend on the language.
        QCOMPARE(describe(outlook::contents(marks, false)), bar);
    }

    void outlookCaptions()
    {
        std::unique_ptr<QMenuBar> menu(main_menu::build());
        const menu_rights::Marks marks = run(menu.get(), flagsOf(allFlagsBut({})), true).marks;
        const QList<outlook::Group> chinese = outlook::contents(marks, true);
        const QList<outlook::Group> english = outlook::contents(marks, false);
        QStringList groupCaptions;
        for (const outlook::Group &group : english)
            groupCaptions << group.caption;
        // The extra parentheses keep the commas inside the braces from being read as further macro
        // arguments.
        QCOMPARE(groupCaptions, (QStringList{"Front desk", "Inquiry", "Manager inquire", "Financial", "System mainte."}));
        // Caption and id are separate things: this third group has the id 系统报表 but shows another
        // text. Code that looks up a group should use the id, which stays the same in both
        // languages.
        QCOMPARE(chinese.at(2).caption, QStringLiteral("经理查询"));
        QCOMPARE(chinese.at(0).buttons.at(4).caption, QStringLiteral("物品寄存"));
        QCOMPARE(english.at(0).buttons.at(4).caption, QStringLiteral("Goods check"));
        QCOMPARE(english.at(1).buttons.at(3).caption, QStringLiteral("Rec. of handover"));
        QCOMPARE(chinese.at(0).buttons.at(0).picture, QStringLiteral("e:\\tavrinel\\images\\krdj.bmp"));
        int buttons = 0;
        for (const outlook::Group &group : chinese) {
            for (const outlook::Button &button : group.buttons) {
                ++buttons;
                // The picture is given as a Windows path and has to be mapped to a resource first.
                // The name being known is checked here, and the next line checks that the image
                // really loads.
                QVERIFY2(!uikit::pictureResource(button.picture).isEmpty(), qPrintable(button.picture));
                QVERIFY(!QPixmap(uikit::pictureResource(button.picture)).isNull());
            }
        }
        QCOMPARE(buttons, 30);
        // The full list of ids must grow with the contents. A button added to a group but not to
        // this list makes the two counts differ.
        QCOMPARE(outlook::allButtonIds().size(), 30);
    }

    void outlookFillReplacesTheGroups()
    {
        QWidget host;
        auto *bar = new uo_qq_pb(&host);
        std::unique_ptr<QMenuBar> menu(main_menu::build());
        const menu_rights::Marks all = run(menu.get(), flagsOf(allFlagsBut({})), true).marks;
        // The same bar is filled three times, with five groups, one and none. Each call has to
        // clear what the previous one left, otherwise the group counts would add up.
        outlook::fill(bar, outlook::contents(all, true));
        QCOMPARE(bar->groups().size(), 5);
        QCOMPARE(bar->panels().size(), 5);
        QCOMPARE(bar->movespeed(), 15L);
        QCOMPARE(bar->groups().at(0)->firstnode->btnid, QStringLiteral("前台处理-1"));
        QCOMPARE(bar->groups().at(0)->firstnode->picfocus, bar->groups().at(0)->firstnode->picnormal);

        const menu_rights::Marks some = run(menu.get(), flagsOf({2}), true).marks;
        outlook::fill(bar, outlook::contents(some, true));
        QCOMPARE(bar->groups().size(), 1);
        QCOMPARE(bar->groups().at(0)->groupid, QStringLiteral("查询处理"));

        outlook::fill(bar, outlook::contents(menu_rights::Marks(), true));
        QCOMPARE(bar->groups().size(), 0);
        // The speed has to be 15 even after a fill without groups, so it must not depend on there
        // being something to show.
        QCOMPARE(bar->movespeed(), 15L);

        // allows() is given marks and an id but no bar, so it still answers for flag 2 although
        // the bar has just been emptied. Group 查询处理 ends at button 6, so 7 is refused even with
        // the right, as is an empty id.
        QVERIFY(outlook::allows(some, QStringLiteral("查询处理-6")));
        QVERIFY(!outlook::allows(some, QStringLiteral("系统维护-1")));
        QVERIFY(!outlook::allows(some, QStringLiteral("查询处理-7")));
        QVERIFY(!outlook::allows(some, QString()));
    }

    void toolbarSettings_data()
    {
        QTest::addColumn<QString>("show");  // null: not set
        QTest::addColumn<QString>("align");
        QTest::addColumn<QString>("size");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<QString>("placement");
        QTest::addColumn<int>("buttonSize");
        // With nothing stored the toolbar is visible, placed at the bottom and has 24 pixel
        // pictures. In the rows below only size "1" gives 16; "0" and "2" both fall back to 24.
        QTest::newRow("nothing set") << QString() << QString() << QString() << true << "Bottom" << 24;
        QTest::newRow("hidden, right, small") << "0" << "Right" << "1" << false << "Right" << 16;
        QTest::newRow("empty show, blank align") << "" << "   " << "0" << false << "Bottom" << 24;
        QTest::newRow("picture only, other size") << "1" << "None" << "2" << true << "None" << 24;
        // A blank placement falls back to "Bottom", but a value with other characters is handed on
        // as stored, leading space included.
        QTest::newRow("untrimmed align passes") << "1" << " Right" << "" << true << " Right" << 24;
    }
    void toolbarSettings()
    {
        QFETCH(QString, show);
        QFETCH(QString, align);
        QFETCH(QString, size);
        QFETCH(bool, visible);
        QFETCH(QString, placement);
        QFETCH(int, buttonSize);
        TemporarySettings settings;
        tavrinel().dirt = kSettingsSection;
        // Null means the key is not written at all, while an empty string is written as a value.
        // The test is isNull() rather than isEmpty() so that the rows can tell these two cases
        // apart.
        if (!show.isNull())
            f_set_file(kSettingsSection, QStringLiteral("showtoolbar"), show);
        if (!align.isNull())
            f_set_file(kSettingsSection, QStringLiteral("typetoolbar"), align);
        if (!size.isNull())
            f_set_file(kSettingsSection, QStringLiteral("sizetoolbar"), size);
        const toolbar_setup::Settings read = toolbar_setup::read();
        QCOMPARE(read.visible, visible);
        QCOMPARE(read.align, placement);
        QCOMPARE(read.buttonSize, buttonSize);
    }

    void toolbarFollowsItemsAndTopMenus()
    {
        QWidget host;
        auto *toolbar = new uo_toolbar(&host);
        std::unique_ptr<QMenuBar> menu(main_menu::build());
        menu_rights::setBaseState(menu.get());
        // Default settings are used here, and the checks below expect them to match the "nothing
        // set" row above: text at the bottom and size 24.
        toolbar_setup::initControls(toolbar, menu.get(), toolbar_setup::Settings());

        QStringList captions;
        for (const auto &button : toolbar->iuo_buttons)
            captions << button->buttontext;
        QCOMPARE(captions, (QStringList{"终端信息", "锁定系统", "退出系统", "客人登记", "客房入住", "客人退房", "客人结账",
                                        "票据打印", "客人信息", "预住过期", "客房图示", "客房状态"}));
        QCOMPARE(toolbar->spaces().size(), 4);
        QCOMPARE(toolbar->textalign, QStringLiteral("Bottom"));
        QCOMPARE(toolbar->picture_size, 24);

        // One digit per button, in the order of the captions above, so the twelfth digit is 客房状态.
        // It reads the buttons' own state, and setButtons() has to run first for a change in the
        // menu to show.
        auto states = [&] {
            QString s;
            for (const auto &button : toolbar->iuo_buttons)
                s += button->ownEnabled() ? QLatin1Char('1') : QLatin1Char('0');
            return s;
        };
        // Queries shown, room state enabled but its menu hidden.
        run(menu.get(), flagsOf({2, 10}), true);
        toolbar_setup::setButtons(toolbar, menu.get());
        // Digits 1 to 3 are the basic entries and 9 to 11 come from the query menu opened by flag
        // 2. The last digit is 0 because flag 11 is missing: a button needs its entry enabled and
        // the top menu visible as well.
        QCOMPARE(states(), QStringLiteral("111000001110"));
        QVERIFY(entry(menu.get(), QStringLiteral("m_客房管理/m_客房状态"))->isEnabled());

        run(menu.get(), flagsOf({1, 2, 10, 11, 17}), true);
        toolbar_setup::setButtons(toolbar, menu.get());
        // Flag 17 adds digits 4 and 5, flag 1 on duty adds 6 to 8, and flags 10 and 11 together
        // turn on the last one.
        QCOMPARE(states(), QStringLiteral("111111111111"));

        // The logout's state: locked, then three basic items disabled.
        menu_rights::setBaseState(menu.get());
        for (const QString &name : {QStringLiteral("m_登录信息"), QStringLiteral("m_修改密码"), QStringLiteral("m_锁定系统")})
            main_menu::item(menu.get(), QStringLiteral("m_基本操作"), name)->setEnabled(false);
        toolbar_setup::setButtons(toolbar, menu.get());
        // Three entries are disabled but only two digits fall compared with a plain base state,
        // since not every basic entry has a button. 退出系统 stays available so that a logged out
        // operator can still leave.
        QCOMPARE(states(), QStringLiteral("001000000000"));
        // Only the buttons changed.
        QVERIFY(entry(menu.get(), QStringLiteral("m_基本操作/m_退出系统"))->isEnabled());
        QVERIFY(!entry(menu.get(), QStringLiteral("m_基本操作/m_锁定系统"))->isEnabled());

        menu_rights::setBaseState(menu.get());
        main_menu::item(menu.get(), QStringLiteral("m_基本操作"), QStringLiteral("m_锁定系统"))->setEnabled(false);
        toolbar_setup::setButtons(toolbar, menu.get());
        // With only m_锁定系统 disabled the first button stays on, which shows that the two digits
        // that fell above depend on different entries.
        QCOMPARE(states(), QStringLiteral("101000000000"));
    }
};

// Creates the QApplication that the widgets and pixmaps need. The moc file is included below
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(MenuRightsTest)
#include "tst_menu_rights.moc"
