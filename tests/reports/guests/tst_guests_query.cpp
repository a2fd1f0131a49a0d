#include "app/all_windows.h"
#include "frame_drive.h"
#include "misplaced.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/dw_control.h"
#include "platform/dw_store.h"
#include "reports/guests/guest_query_data.h"
#include "platform/globals.h"
#include "platform/inifile.h"
#include "platform/dw_preview.h"
#include "platform/program.h"
#include "platform/units.h"
#include "printing/preview/names.h"
#include "report_fixture.h"
#include "reports/guests/names.h"
#include "reports/guests/w_search_user.h"
#include "response_script.h"
#include "test_database.h"
#include "test_environment.h"
#include "type_sizes.h"
#include "uikit/uo_comctl_datetime.h"
#include "window_driver.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>

// The guest query opened from the frame menu on a small hotel of its own, every figure worked
// by hand: the rooms and day prices of each guest, the count lines, each condition control
// and the delete of a guest who is only registered.
namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

const QDate kDay(2026, 3, 10);

QDateTime at(const QDate &day, int hour, int minute = 0, int second = 0)
{
    return QDateTime(day, QTime(hour, minute, second));
}

// The window opened from the menu row 客人信息资料 by an operator of the given flags (2 shows
// 查询处理, 17 is 预定接待) with the PC's clock at 10:00 of the day.
struct GuestDesk {
    TemporarySettings settings;
    FakePcClock pc{at(kDay, 10, 0)};
    TestDatabase database;
    MessageRecorder messages;
    ResponseScript responses;
    std::optional<frame_drive::Frame> frame;
    QPointer<w_search_user> window;
    std::unique_ptr<QSignalSpy> runs;

    GuestDesk(const std::function<void(fixtures::Hotel &)> &furnish, QList<int> rights = {2, 17}, bool skins = false)
    {
        driver::closeWorkWindows();
        resetGlobals();
        if (skins)
            ini::setProfileString(QStringLiteral("log.ini"), QStringLiteral("skin"), QStringLiteral("enable"),
                                  QStringLiteral("1"));
        program::resetEnded();
        program::setEndHandler([](int) {});
        tavrinel().hotel_first_date = QDate(2008, 10, 1);
        session::logIn(fixtures::kSeededOperator, QStringLiteral("经理"), QString(), at(kDay, 8, 0));
        if (!database.isReady())
            return;
        registerAllWindows();
        fixtures::Hotel h(database.sqlca());
        h.type(s("标准间")).floor(s("一楼"));
        for (const char *room : {"101", "102", "103", "207", "305"})
            h.room(s(room));
        h.setting(2, {.integer = 2}).setting(3, {.text200 = s(" 散客 ")}).setting(4, {.text200 = s("会员")});
        h.creditUnit(s("甲公司"));
        furnish(h);
        if (!h.ok()) {
            qWarning().noquote() << h.error();
            return;
        }
        frame.emplace(rights);
        window = frame_drive::fromMenu<w_search_user>(s("m_客人信息资料"), names::w_search_user);
        driver::settle();
        if (window)
            runs = std::make_unique<QSignalSpy>(&window->list()->store(), &dw::DataStore::rowsReset);
    }
    ~GuestDesk()
    {
        frame.reset();
        program::setEndHandler(nullptr);
        program::resetEnded();
        driver::closeWorkWindows();
    }

    const dw::DataStore &store() const { return window->list()->store(); }
    template <class T>
    T *control(const char *name) const
    {
        return driver::child<T>(*window, QString::fromLatin1(name));
    }
    QString text(const char *label) const { return control<QLabel>(label)->text(); }

    // The names listed, in the list's order.
    QStringList listed() const
    {
        QStringList names;
        for (int row = 1; row <= store().rowCount(); ++row)
            names << store().itemString(row, s("姓名"));
        return names;
    }
    QStringList column(const char *name) const
    {
        QStringList cells;
        for (int row = 1; row <= store().rowCount(); ++row)
            cells << store().itemString(row, s(name));
        return cells;
    }
    // The query runs since the last call.
    int runsSince()
    {
        const int n = int(runs->count());
        runs->clear();
        return n;
    }
    // A mouse click (or double click) on the guest's name in the list.
    bool clickGuest(const QString &name, bool twice = false)
    {
        const int row = listed().indexOf(name) + 1;
        if (row < 1)
            return false;
        QTableView *grid = window->list()->grid();
        const QRect cell = grid->visualRect(grid->model()->index(row - 1, store().definition().columnIndex(s("姓名"))));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        if (twice)
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        driver::settle();
        return true;
    }
};

} // namespace

class GuestQueryTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    // A stay's days in every form a driver gives them: a whole number, a real, a server's text
    // of a number with one place or more (a text with a second place not zero is read as the
    // number it is, as any other form), none; the day price of 365 over them.
    void dayPriceOverDaysInEveryForm_data()
    {
        QTest::addColumn<QVariant>("days");
        QTest::addColumn<QString>("price");
        QTest::newRow("whole number") << QVariant(2) << QStringLiteral("183");
        QTest::newRow("real") << QVariant(2.5) << QStringLiteral("146");
        QTest::newRow("text, one place") << QVariant(QStringLiteral("2.5")) << QStringLiteral("146");
        QTest::newRow("text, places of zeros") << QVariant(QStringLiteral("2.500")) << QStringLiteral("146");
        QTest::newRow("text, whole") << QVariant(QStringLiteral("3")) << QStringLiteral("122");
        QTest::newRow("text, half a day") << QVariant(QStringLiteral("0.5")) << QStringLiteral("730");
        QTest::newRow("text, two places") << QVariant(QStringLiteral("2.55")) << QStringLiteral("140");
        QTest::newRow("text, a tenth below one place") << QVariant(QStringLiteral("2.04")) << QStringLiteral("183");
        QTest::newRow("text, no whole part") << QVariant(QStringLiteral(".5")) << QStringLiteral("730");
        QTest::newRow("text, zero") << QVariant(QStringLiteral("0.0")) << QStringLiteral("0");
        QTest::newRow("none") << QVariant(QMetaType(QMetaType::QString)) << QStringLiteral("0");
    }
    void dayPriceOverDaysInEveryForm()
    {
        QFETCH(QVariant, days);
        QFETCH(QString, price);
        const guest_query::StayTexts texts =
            guest_query::stayTexts({{QStringLiteral("305"), QVariant::fromValue(Money::fromYuan(365)), days, true}});
        QCOMPARE(texts.rooms, QStringLiteral("305*"));
        QCOMPARE(texts.prices, price);
    }

    // Each guest's rooms, the current stays first, then the past ones with "*", and the day
    // price of each: 360 over 2 days, 500 over 3 (166.67), 365 over 2 (182.5 rounds away from
    // zero), 0 days 0, a past stay without its amount empties the whole price text, a guest
    // with no stay has neither. The counts take 离开 0, and 0 or 1; the print previews the list.
    void showsRoomsPricesAndCounts()
    {
        GuestDesk d([](fixtures::Hotel &h) {
            h.guest(s("甲"), {.registered = at(kDay, 9, 0)})
                .stay(s("甲"), s("305"), {.days = 2, .price = Money::fromYuan(360)})
                .pastStay(s("甲"), s("207"), {.checkOut = at(kDay, 8, 0), .days = 3, .due = Money::fromYuan(500)})
                .pastStay(s("甲"), s("305"), {.checkOut = at(kDay, 9, 0), .days = 2, .due = Money::fromYuan(365)})
                .guest(s("乙"), {.registered = at(kDay, 9, 1)})
                .stay(s("乙"), s("101"), {.days = 0, .price = Money::fromYuan(200)})
                .guest(s("丙"), {.left = 1, .registered = at(kDay, 9, 2)})
                .pastStay(s("丙"), s("102"), {.checkOut = at(kDay, 7, 0), .days = 1, .due = Money::fromYuan(90)})
                .pastStay(s("丙"), s("103"), {.checkOut = at(kDay, 8, 0), .days = 2, .noDue = true})
                .guest(s("丁"), {.left = 3, .registered = at(kDay, 9, 30)});
        });
        REQUIRE_DATABASE(d.database);
        QVERIFY(d.window);
        QCOMPARE(d.window->windowTitle(), s("客人信息资料"));
        QCOMPARE(d.control<QGroupBox>("gb_1")->title(), s("客人类型"));
        QVERIFY(d.control<QLabel>("st_21")->isHidden());
        QCOMPARE(d.store().rowCount(), 0);
        QVERIFY(driver::click(*d.window, QStringLiteral("rb_4")));
        QCOMPARE(d.listed(), QStringList({s("甲"), s("乙"), s("丙"), s("丁")}));
        QCOMPARE(d.column("fjmc"), QStringList({s("305;207*;305*"), s("101"), s("102*;103*"), QString()}));
        QCOMPARE(d.column("fj"), QStringList({s("180;167;183"), s("0"), QString(), QString()}));
        QCOMPARE(d.text("st_3"), s("4"));
        QCOMPARE(d.text("st_10"), s("酒店当前入住客人2人"));
        QCOMPARE(d.text("st_15"), s("2008-10-01起有3人次客人入住"));

        // The preview shows the rows the list shows.
        QVERIFY(driver::click(*d.window, QStringLiteral("cb_2")));
        QPointer<QWidget> preview = windows::find(QString::fromLatin1(names::w_print_preview));
        QVERIFY(preview);
        QCOMPARE(driver::child<dw::ReportView>(*preview, QStringLiteral("dw_print"))->store().rowCount(), 4);
        preview->close();
        driver::settle();
        QCOMPARE(d.messages.count(), 0);
    }

    // Each condition control, used as the operator does, asks for what it shows and runs the
    // query once; "未结算" applies from the first query, a span ends with its last day and
    // takes its days in either order, the reset runs once, and the name search ignores the
    // other conditions. The window opens with every control of the conditions shown.
    void eachControlRunsItsConditionOnce()
    {
        GuestDesk d([](fixtures::Hotel &h) {
            h.guest(s("王五"), {.registered = at(kDay.addDays(-40), 9, 0), .guestType = s("散客")})
                .guest(s("王"), {.sex = 0, .left = 1, .registered = at(kDay.addDays(-5), 9, 0), .payment = 2,
                                .signUnit = s("甲公司"), .guestType = s("会员")})
                .guest(s("李'四"), {.left = 3, .registered = at(kDay, 20, 0), .payment = 4, .blacklisted = 1})
                .guest(s("赵六"), {.sex = 0, .registered = at(kDay.addDays(-1), 23, 59, 59)});
        });
        REQUIRE_DATABASE(d.database);
        QVERIFY(d.window);
        const QStringList all{s("王五"), s("王"), s("赵六"), s("李'四")};
        for (const char *follower : {"uo_1", "st_1", "uo_2", "cbx_6", "ddlb_1", "sle_1", "cbx_4"})
            QVERIFY2(!d.control<QWidget>(follower)->isHidden(), follower);
        QCOMPARE(d.control<QCheckBox>("cbx_1")->text(), s("客人登记时间  介于"));
        const auto click = [&](const char *name) { return driver::click(*d.window, QString::fromLatin1(name)); };
        struct Step {
            const char *what;
            std::function<bool()> act;
            QStringList listed;
            int runs;
        };
        const QList<Step> steps{
            {"the first query, 未结算 shown", [&] { return click("cb_1"); }, {s("王五"), s("赵六")}, 1},
            {"全部", [&] { return click("rb_4"); }, all, 1},
            {"已结算", [&] { return click("rb_5"); }, {s("王")}, 1},
            {"全部 again", [&] { return click("rb_4"); }, all, 1},
            {"男性", [&] { return click("rb_11"); }, {s("王五"), s("李'四")}, 1},
            {"女性", [&] { return click("rb_12"); }, {s("王"), s("赵六")}, 1},
            {"either sex", [&] { return click("rb_10"); }, all, 1},
            {"签单", [&] { return click("rb_15"); }, {s("王")}, 1},
            {"其它", [&] { return click("rb_16"); }, {s("李'四")}, 1},
            {"现金", [&] { return click("rb_14"); }, {s("王五"), s("赵六")}, 1},
            {"any payment", [&] { return click("rb_13"); }, all, 1},
            {"黑名单 ticked: not listed", [&] { return click("cbx_5"); }, {s("王五"), s("王"), s("赵六")}, 1},
            {"已入黑名单", [&] { return click("cbx_6"); }, {s("李'四")}, 1},
            {"黑名单 unticked", [&] { return click("cbx_5"); }, all, 1},
            {"签单部门 on an empty entry", [&] { return click("cbx_2"); }, all, 1},
            {"a unit chosen", [&] { return driver::choose(d.control<QComboBox>("ddlb_1"), s("甲公司")); }, {s("王")}, 1},
            {"签单部门 unticked", [&] { return click("cbx_2"); }, all, 1},
            {"registered in the last 30 days, today to its end", [&] { return click("cbx_1"); },
             {s("王"), s("赵六"), s("李'四")}, 1},
            {"the type 会员", [&] { return driver::choose(d.control<QComboBox>("ddlb_2"), s("会员")); }, {s("王")}, 1},
            {"the type 散客 (trimmed)", [&] { return driver::choose(d.control<QComboBox>("ddlb_2"), s("散客")); }, {}, 1},
            {"every type", [&] { return driver::choose(d.control<QComboBox>("ddlb_2"), s("全部类型")); },
             {s("王"), s("赵六"), s("李'四")}, 1},
            {"the later day first: the days swapped",
             [&] {
                 d.control<uo_comctl_datetime>("uo_1")->of_setdatetime(at(kDay, 0, 0));
                 d.control<uo_comctl_datetime>("uo_2")->of_setdatetime(at(kDay.addDays(-1), 0, 0));
                 return click("cb_1");
             },
             {s("赵六"), s("李'四")}, 1},
            {"reset", [&] { return click("cb_3"); }, {s("王五"), s("赵六")}, 1},
            {"客人姓名 ticked, no name", [&] { return click("cbx_3"); }, {s("王五"), s("赵六")}, 0},
            {"a name within the name", [&] { return driver::type(d.control<QLineEdit>("sle_1"), s("王")) && click("cb_1"); },
             {s("王五"), s("王")}, 1},
            {"the whole name", [&] { return click("cbx_4") && click("cb_1"); }, {s("王")}, 1},
            {"a quote in the name", [&] {
                 d.control<QLineEdit>("sle_1")->clear();
                 return driver::type(d.control<QLineEdit>("sle_1"), s("李'四")) && click("cb_1");
             },
             {s("李'四")}, 1},
        };
        for (const Step &step : steps) {
            d.runsSince();
            QVERIFY2(step.act(), step.what);
            QVERIFY2(d.listed() == step.listed, qPrintable(s(step.what) + s(": ") + d.listed().join(s(","))));
            QVERIFY2(d.runsSince() == step.runs, step.what);
            if (step.runs == 1)
                QCOMPARE(d.text("st_3"), QString::number(step.listed.size()));
        }
        QCOMPARE(d.control<QCheckBox>("cbx_1")->text(), s("客人登记时间"));
        QCOMPARE(d.messages.count(), 0);
    }

    // Every text of the window is 9-point, the buttons and the kit's edit fields too.
    void everyControlInTheWindowsType()
    {
        GuestDesk d([](fixtures::Hotel &) {});
        REQUIRE_DATABASE(d.database);
        QVERIFY(d.window);
        QCOMPARE(wrongTypeSizes(d.window, {{"cb_1", 9, false}, {"cb_2", 9, false}, {"cb_5", 9, false},
                                           {"cb_3", 9, false}, {"cb_6", 9, false}, {"cb_4", 9, false},
                                           {"ddlb_1", 9, false}, {"sle_1", 9, false}}),
                 QString());
    }

    // With 客人姓名 ticked the name takes the focus: when the box is ticked, and when the query
    // button hands over to the name search, with a name or without one.
    void nameSearchTakesTheFocus()
    {
        GuestDesk d([](fixtures::Hotel &h) { h.guest(s("王五"), {.registered = at(kDay, 9, 0)}); });
        REQUIRE_DATABASE(d.database);
        QVERIFY(d.window);
        auto *name = d.control<QLineEdit>("sle_1");
        auto *query = d.control<QWidget>("cb_1");
        QVERIFY(driver::click(*d.window, QStringLiteral("cbx_3")));
        QCOMPARE(d.window->focusWidget(), name);
        for (const char *typed : {"", "王"}) {
            QVERIFY(driver::type(name, s(typed)) || !*typed);
            query->setFocus();
            QVERIFY(driver::click(query));
            QVERIFY2(d.window->focusWidget() == name, typed);
        }
        QCOMPARE(d.listed(), QStringList{s("王五")});
    }

    // A box's handler shows or hides its own controls alone: 黑名单 and 签单部门 leave the
    // pickers shown; a unit chosen while 签单部门 is unticked hides the unit list and applies
    // no unit; the reset brings every control in line with its box. Resizing the window moves
    // nothing: the list keeps its place and size.
    void eachBoxShowsItsOwnControls()
    {
        GuestDesk d([](fixtures::Hotel &h) {
            h.guest(s("王五"), {.registered = at(kDay, 9, 0)})
                .guest(s("王"), {.registered = at(kDay, 9, 1), .signUnit = s("甲公司")});
        });
        REQUIRE_DATABASE(d.database);
        QVERIFY(d.window);
        const auto shown = [&](const char *name) { return !d.control<QWidget>(name)->isHidden(); };
        QVERIFY(driver::click(*d.window, QStringLiteral("cbx_5")));
        QVERIFY(shown("cbx_6") && shown("uo_1") && shown("ddlb_1") && shown("sle_1"));
        QVERIFY(driver::click(*d.window, QStringLiteral("cbx_5")));
        QVERIFY(!shown("cbx_6") && shown("uo_1") && shown("uo_2") && shown("st_1"));
        d.runsSince();
        QVERIFY(driver::choose(d.control<QComboBox>("ddlb_1"), s("甲公司")));
        QCOMPARE(d.runsSince(), 1);
        QVERIFY(!shown("ddlb_1") && shown("uo_1") && shown("sle_1") && shown("cbx_4"));
        QCOMPARE(d.listed(), QStringList({s("王五"), s("王")}));

        QVERIFY(driver::click(*d.window, QStringLiteral("cb_3")));
        for (const char *follower : {"uo_1", "st_1", "uo_2", "cbx_6", "ddlb_1", "sle_1", "cbx_4"})
            QVERIFY2(!shown(follower), follower);
        QCOMPARE(d.control<QCheckBox>("cbx_1")->text(), s("客人登记时间"));

        QWidget *list = d.control<QWidget>("dw_1");
        QWidget *note = d.control<QWidget>("st_17");
        const QRect place = list->geometry();
        const QRect notePlace = note->geometry();
        QCOMPARE(place.topLeft(), units::rect(37, 1024, 0, 0).topLeft());
        d.window->resize(d.window->width() - 120, d.window->height() - 80);
        driver::settle();
        QCOMPARE(list->geometry(), place);
        QCOMPARE(note->geometry(), notePlace);
        QCOMPARE(d.messages.count(), 0);
    }

    // Opened from the menu in a frame wider than the window is drawn, the window shows first at
    // its design size, then the frame fits it into its work area; the groups, the count lines,
    // the buttons, the list and the note stand where the design places them, whatever its size.
    void standsWhereDrawn()
    {
        GuestDesk d([](fixtures::Hotel &) {});
        REQUIRE_DATABASE(d.database);
        QVERIFY(d.window);
        d.window->close();
        driver::settle();
        w_main *frame = d.frame->frame;
        frame->showNormal();
        frame->resize(1700, 1100);
        driver::settle();
        // The size each sheet of this name first shows at.
        struct FirstShown : QObject {
            QSize size;
            bool eventFilter(QObject *watched, QEvent *event) override
            {
                if (event->type() == QEvent::Show && size.isEmpty() && watched->objectName() == QLatin1String(names::w_search_user))
                    size = static_cast<QWidget *>(watched)->size();
                return false;
            }
        } first;
        qApp->installEventFilter(&first);
        d.window = frame_drive::fromMenu<w_search_user>(s("m_客人信息资料"), names::w_search_user);
        driver::settle();
        qApp->removeEventFilter(&first);
        QVERIFY(d.window);
        QCOMPARE(first.size, units::rect(0, 0, 4032, 2432).size());
        QVERIFY(d.window->size() != first.size);

        struct Drawn {
            const char *control;
            QRect units;
        };
        const QList<Drawn> drawn{
            {"gb_1", {73, 32, 818, 220}},    {"gb_4", {73, 340, 818, 216}},  {"gb_2", {73, 468, 818, 192}},
            {"gb_3", {73, 656, 818, 192}},   {"gb_5", {914, 32, 1609, 180}}, {"gb_6", {914, 204, 1609, 788}},
            {"cb_1", {3387, 84, 402, 92}},   {"cb_2", {3387, 200, 402, 92}}, {"cb_5", {3387, 316, 402, 92}},
            {"cb_3", {3387, 432, 402, 92}},  {"cb_6", {3387, 548, 402, 92}}, {"cb_4", {3387, 664, 402, 92}},
            {"st_16", {37, 1024, 3982, 1152}}, {"dw_1", {37, 1024, 3968, 1176}}, {"st_17", {37, 2212, 2121, 64}},
            {"ole_1", {2752, 0, 146, 128}}};
        for (const Drawn &c : drawn) {
            const QRect at = d.control<QWidget>(c.control)->geometry();
            const QRect want = units::rect(c.units.x(), c.units.y(), c.units.width(), c.units.height());
            // A text taller than its place grows it a few pixels about its place.
            const bool taller = at.left() == want.left() && at.width() == want.width() && at.top() <= want.top()
                && at.bottom() >= want.bottom() && at.height() - want.height() <= 8;
            QVERIFY2(at == want || taller, qPrintable(misplaced(QLatin1String(c.control), at, want)));
        }
        // The match count from 73,860; the count lines at 2560,776 and 2560,864; the hidden
        // amounts, labels at 2555 and fields at 2560, 407 × 88, from y 80 to 468.
        const QList<std::pair<const char *, QPoint>> corners{{"st_2", {73, 860}}, {"st_10", {2560, 776}}, {"st_15", {2560, 864}}};
        for (const auto &[name, corner] : corners)
            QCOMPARE(d.control<QWidget>(name)->geometry().topLeft(), units::rect(corner.x(), corner.y(), 0, 0).topLeft());
        int top = -1;
        for (const char *name : {"st_6", "st_11", "st_7", "st_12", "st_9", "st_14", "st_8", "st_13"}) {
            const QWidget *amount = d.control<QWidget>(name);
            const bool label = QByteArray(name).size() == 4;
            QCOMPARE(amount->geometry().size(), units::rect(0, 0, 407, 88).size());
            QCOMPARE(amount->x(), units::toPixelsX(label ? 2555 : 2560));
            QVERIFY2(amount->y() > top && amount->isHidden(), name);
            top = amount->y();
        }
        QCOMPARE(d.control<QWidget>("st_6")->y(), units::toPixelsY(80));
        QCOMPARE(top, units::toPixelsY(468));
    }

    // The list's rooms, guest type, registration and state columns are as wide as designed.
    void columnsAsDesigned()
    {
        const dw::Definition &list = guest_query::dw_search_user();
        const QList<std::pair<const char *, int>> widths{{"fjmc", 229}, {"客人类型", 229}, {"登记时间", 379}, {"离开", 219}};
        for (const auto &[column, designed] : widths)
            QVERIFY2(list.columns().at(list.columnIndex(s(column))).widthPx == units::toPixelsX(designed), column);
    }

    // A double click opens the guest's details with the guest's number; the details button
    // without a chosen guest asks for one. With the skin on, the labels carry the captions.
    void opensTheDetails()
    {
        GuestDesk d([](fixtures::Hotel &h) { h.guest(s("甲"), {.number = s("26-03-10001"), .registered = at(kDay, 9, 0)}); },
                    {2, 17}, true);
        REQUIRE_DATABASE(d.database);
        QVERIFY(d.window);
        QCOMPARE(d.control<QGroupBox>("gb_1")->title(), QString());
        QVERIFY(!d.control<QLabel>("st_21")->isHidden());
        QVERIFY(driver::click(*d.window, QStringLiteral("cb_5")));
        QCOMPARE(d.messages.texts(), QStringList{s("请选择打算查看详细资料的客人所在的行！")});
        QVERIFY(driver::click(*d.window, QStringLiteral("cb_1")));
        QString opened;
        d.responses.on(QString::fromLatin1(names::w_search_user_info), [&](ResponseWindow &w) {
            opened = message().stringParm;
            w.closeLater();
        });
        QVERIFY(d.clickGuest(s("甲"), true));
        QCOMPARE(opened, s("26-03-10001"));
    }

    // The delete: nothing on an empty list, nothing on No, a guest in house or left refused
    // after the question, a registered guest deleted and the list read again, a guest checked
    // in on another PC since the list was read refused, and no one without 预定接待.
    void deletesOnlyARegisteredGuest()
    {
        const auto furnish = [](fixtures::Hotel &h) {
            h.guest(s("住"), {.left = 0, .registered = at(kDay, 9, 0)})
                .guest(s("离"), {.left = 1, .registered = at(kDay, 9, 1)})
                .guest(s("登"), {.left = 3, .registered = at(kDay, 9, 2)})
                .guest(s("新"), {.left = 3, .registered = at(kDay, 9, 3)});
        };
        const auto guests = [](GuestDesk &d) {
            return d.database.sqlca().selectTexts(QStringLiteral("SELECT 姓名 FROM 客人信息表 ORDER BY 客人编号")).value_or(QStringList());
        };
        GuestDesk d(furnish);
        REQUIRE_DATABASE(d.database);
        QVERIFY(d.window);
        QVERIFY(driver::click(*d.window, QStringLiteral("cb_6")));
        QCOMPARE(d.messages.count(), 0);

        QVERIFY(driver::click(*d.window, QStringLiteral("rb_4")));
        QVERIFY(d.clickGuest(s("登")));
        d.messages.answer(2);
        QVERIFY(driver::click(*d.window, QStringLiteral("cb_6")));
        QCOMPARE(d.messages.texts(), QStringList{s("确认要删除当前客人资料吗?")});
        for (const char *refused : {"住", "离"}) {
            d.messages.clear();
            QVERIFY(d.clickGuest(s(refused)));
            d.messages.answer(1);
            QVERIFY(driver::click(*d.window, QStringLiteral("cb_6")));
            QCOMPARE(d.messages.texts(), QStringList({s("确认要删除当前客人资料吗?"), s("只能删除状态为登记的客人资料!")}));
        }
        QCOMPARE(guests(d).size(), 4);

        d.messages.clear();
        QVERIFY(d.clickGuest(s("登")));
        d.runsSince();
        d.messages.answer(1);
        QVERIFY(driver::click(*d.window, QStringLiteral("cb_6")));
        QCOMPARE(d.messages.texts(), QStringList{s("确认要删除当前客人资料吗?")});
        QCOMPARE(guests(d), QStringList({s("住"), s("离"), s("新")}));
        QCOMPARE(d.listed(), QStringList({s("住"), s("离"), s("新")}));
        QCOMPARE(d.runsSince(), 1);

        // 新 checks in on another PC after the list was read.
        Transaction other(QStringLiteral("other_pc"));
        QVERIFY(other.connect(d.database.connectionSpec()));
        QVERIFY(other.execute(QStringLiteral("UPDATE 客人信息表 SET 离开 = 0 WHERE 姓名 = ?"), {s("新")}) && other.commit());
        other.disconnect();
        d.messages.clear();
        QVERIFY(d.clickGuest(s("新")));
        d.messages.answer(1);
        QVERIFY(driver::click(*d.window, QStringLiteral("cb_6")));
        QCOMPARE(d.messages.texts(), QStringList({s("确认要删除当前客人资料吗?"), s("只能删除状态为登记的客人资料!")}));
        QCOMPARE(guests(d).size(), 3);
        QCOMPARE(d.column("离开"), QStringList({s("0"), s("1"), s("0")}));
    }

    void refusesWithoutTheRegistrationRight()
    {
        GuestDesk d([](fixtures::Hotel &h) { h.guest(s("登"), {.left = 3, .registered = at(kDay, 9, 2)}); }, {2});
        REQUIRE_DATABASE(d.database);
        QVERIFY(d.window);
        QVERIFY(driver::click(*d.window, QStringLiteral("rb_4")));
        QVERIFY(d.clickGuest(s("登")));
        d.messages.answer(1);
        QVERIFY(driver::click(*d.window, QStringLiteral("cb_6")));
        QCOMPARE(d.messages.texts(), QStringList({s("确认要删除当前客人资料吗?"), s("您没有“预定接待(17)”权限，不能删除客人资料！")}));
        QCOMPARE(d.database.sqlca().selectTexts(QStringLiteral("SELECT 姓名 FROM 客人信息表")).value_or(QStringList()),
                 QStringList{s("登")});
    }
};

QTEST_MAIN(GuestQueryTest)
#include "tst_guests_query.moc"
