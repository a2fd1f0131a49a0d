#include "app/all_windows.h"
#include "extension_fixture.h"
#include "frontdesk/extend_stay/extend_edition.h"
#include "frontdesk/extend_stay/names.h"
#include "frontdesk/extend_stay/w_trans_continue.h"
#include "frontdesk/guest_finder/names.h"
#include "frontdesk/vouchers/names.h"
#include "frontdesk/vouchers/print_bill_parm_data.h"
#include "hotel/booking_overlap.h"
#include "hotel/door_locks.h"
#include "hotel/handover.h"
#include "hotel/room_charge.h"
#include "hotel/stay_history.h"
#include "platform/dw_control.h"
#include "platform/globals.h"
#include "refused_updates.h"
#include "response_script.h"
#include "uikit/nvo_color_edits.h"
#include "platform/units.h"
#include "window_driver.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

// The four extension windows as the operator meets them: what the opening, the guest load and
// the room display show, the figures as the days and prices are typed, who may change what, and
// what 确定 hands on: the extension itself, then the door card, the report and the voucher, which
// come only after a commit. What the extensions write is tested with the actions.
using namespace extension_test;
using driver::child;

namespace {

const QString kThirdRoom = QStringLiteral("103");
const QString kVacantRoom = QStringLiteral("104");

// A response window the windows opened: a voucher with its parameter, or a guest finder with the
// selector it was opened under.
struct Opened {
    QString window;
    str_print_bill_parm parm;
    int stayor = 0;
};
QList<Opened> &opened()
{
    static QList<Opened> list;
    return list;
}

// The guest the next guest finder hands over, and the window whose cb_5 it raises; none: the
// finder is closed without a pick.
struct Pick {
    QString guest;
    QString name;
    QString receiver;
};
std::optional<Pick> &nextPick()
{
    static std::optional<Pick> pick;
    return pick;
}

class VoucherStandIn : public ResponseWindow {
public:
    using ResponseWindow::ResponseWindow;
    void onOpen() override
    {
        opened() << Opened{windowName(), message().powerObjectParm.value<str_print_bill_parm>(), 0};
    }
};

class FinderStandIn : public ResponseWindow {
public:
    using ResponseWindow::ResponseWindow;
    void onOpen() override
    {
        opened() << Opened{windowName(), {}, handover::current().stayor};
        if (const std::optional<Pick> pick = std::exchange(nextPick(), std::nullopt)) {
            handover::handToExtendStay(pick->guest, pick->name);
            windows::raiseClicked(pick->receiver, QStringLiteral("cb_5"));
        }
    }
};

// The door-lock driver of the test: the cards it was asked to renew, "guest room".
struct RecordingLocks final : door_locks::DoorLocks {
    QStringList renewed;
    QStringList writeCheckInCards(const QString &, const QStringList &) override { return {}; }
    QStringList renewCard(const QString &guest, const QString &room) override
    {
        renewed << guest + QLatin1Char(' ') + room;
        return {};
    }
    QStringList cancelCard(const QString &) override { return {}; }
    QStringList cancelCheckInCard(const QString &) override { return {}; }
    QStringList changeRoomCard(const QString &, const QString &, const QString &) override { return {}; }
    QStringList writeGuestCards(const QString &, const QStringList &) override { return {}; }
};

struct Window : Fixture {
    ResponseScript responses;  // closes the stand-ins without showing them
    RecordingLocks locks;

    explicit Window(const Setup &setup = {}, int doorLocks = 1) : Fixture(setup)
    {
        driver::closeWorkWindows();
        opened().clear();
        nextPick().reset();
        door_locks::setDriver(&locks);
        tavrinel().g_mk = doorLocks;
    }
    ~Window()
    {
        driver::closeWorkWindows();
        door_locks::setDriver(nullptr);
    }

    // The window opened as a room board opens it, for `room` (none: as the frame menu does).
    QPointer<w_trans_continue> open(const char *name, const QString &room = kRoom)
    {
        handover::pickRoom(room);
        QPointer<w_trans_continue> w = qobject_cast<w_trans_continue *>(windows::openByName(QString::fromLatin1(name)));
        driver::settle();
        return w;
    }

    // 赵一's second stay, in 103: 2 days at 199.98.
    bool secondStay(int planned = 2)
    {
        hotel->room(kThirdRoom).stay(kGuest, kThirdRoom, {.checkIn = kCheckIn, .days = planned, .price = yuan("199.98")});
        return hotel->ok();
    }
};

QString text(QWidget &w, const char *name)
{
    QWidget *control = child<QWidget>(w, QString::fromLatin1(name));
    if (auto *label = qobject_cast<QLabel *>(control))
        return label->text();
    if (auto *mask = qobject_cast<nvo_color_editmask *>(control))
        return mask->text();
    if (auto *box = qobject_cast<QPlainTextEdit *>(control))
        return box->toPlainText();
    if (auto *button = qobject_cast<QPushButton *>(control))
        return button->text();
    if (auto *group = qobject_cast<QGroupBox *>(control))
        return group->title();
    return {};
}
bool enabled(QWidget &w, const char *name)
{
    return child<QWidget>(w, QString::fromLatin1(name))->isEnabled();
}
bool shown(QWidget &w, const char *name)
{
    return child<QWidget>(w, QString::fromLatin1(name))->isVisibleTo(&w);
}

dw::DataWindow *list(QWidget &w)
{
    return child<dw::DataWindow>(w, QStringLiteral("dw_1"));
}
QStringList listedRooms(QWidget &w)
{
    QStringList rooms;
    for (int row = 1; row <= list(w)->rowCount(); ++row)
        rooms << list(w)->store().itemString(row, QStringLiteral("房间名称")).trimmed();
    return rooms;
}
// A click on the line of `room` in dw_1.
void clickLine(QWidget &w, const QString &room)
{
    const int row = int(listedRooms(w).indexOf(room)) + 1;
    QVERIFY2(row > 0, qPrintable(room + QStringLiteral(" is not listed")));
    Q_EMIT list(w)->clicked(row, QStringLiteral("房间名称"));
    driver::settle();
}

// Replaces what a field holds by typing, then leaves it.
void retype(QWidget &w, const QString &name, const QString &value)
{
    auto *field = child<nvo_color_editmask>(w, name);
    field->setFocus();  // the field left before runs its handling first
    field->setText(QString());
    driver::type(field, value);
    driver::leave(field);
}

// The guest finder of the window hands over `guest`.
void pick(QWidget &w, const QString &guest, const QString &name)
{
    nextPick() = Pick{guest, name, w.objectName()};
    driver::click(w, QStringLiteral("cb_1"));
}

// From now on every read of `table` fails (committed).
bool unreadable(Fixture &f, const QString &table)
{
    return f.t().execute(QStringLiteral("ALTER TABLE %1 RENAME TO %1_gone").arg(table)) && f.t().commit();
}

QStringList titles(const MessageRecorder &messages)
{
    QStringList result;
    for (const msg::Box &box : messages.boxes())
        result << box.title;
    return result;
}

QStringList voucherWindows()
{
    QStringList result;
    for (const Opened &o : opened()) {
        if (o.window == QLatin1String(names::w_list_dwprint) || o.window == QLatin1String(names::w_list_dwprint_e))
            result << o.window;
    }
    return result;
}

} // namespace

class ExtendStayWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        registerAllWindows();
        for (const char *name : {names::w_list_dwprint, names::w_list_dwprint_e}) {
            const QString window = QString::fromLatin1(name);
            windows::registerResponseWindow(window, [window] { return new VoucherStandIn(window); });
        }
        for (const char *name : {names::w_select_user, names::w_select_user_e}) {
            const QString window = QString::fromLatin1(name);
            windows::registerResponseWindow(window, [window] { return new FinderStandIn(window); });
        }
    }

    // Opened from the frame menu, each window is empty with its own texts: the figures at one day,
    // no charge, no deposit, and at a new price the old price and its days "none", the fee "0" and
    // the new price "888.88" until a room is shown; 确定 asks for a guest and a room first in the
    // window's language.
    void opensEmptyWithItsTexts_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("deposit");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("newPrice");
        QTest::addColumn<QString>("stopTitle");
        QTest::addColumn<QString>("stop");
        const QString chooseFirst = QStringLiteral("请先选客人，再点击房间列表!");
        QTest::newRow("客人续住") << QString::fromLatin1(names::w_trans_continue) << QStringLiteral("客人续住")
                              << QStringLiteral("补住天数") << QStringLiteral("增加押金") << QStringLiteral("确  定")
                              << QStringLiteral("续住客人信息") << false << QStringLiteral("提示：") << chooseFirst;
        QTest::newRow("异价续房") << QString::fromLatin1(names::w_trans_continue_yjf) << QStringLiteral("异价续房")
                              << QStringLiteral("续住天数") << QStringLiteral("补收押金") << QStringLiteral("确  定")
                              << QStringLiteral("续住客人信息") << true << QStringLiteral("提示：") << chooseFirst;
        QTest::newRow("English copy") << QString::fromLatin1(names::w_trans_continue_e) << QStringLiteral("Asking for overstay")
                                      << QStringLiteral("days of overstay") << QStringLiteral("Add deposit")
                                      << QStringLiteral("Ok") << QStringLiteral("Guest info") << false
                                      << QStringLiteral("information：") << QStringLiteral("please select guest first!");
        QTest::newRow("untranslated copy") << QString::fromLatin1(names::w_trans_continue_yjf_e) << QStringLiteral("异价续房")
                                           << QStringLiteral("续住天数") << QStringLiteral("补收押金")
                                           << QStringLiteral("确  定") << QStringLiteral("续住客人信息") << true
                                           << QStringLiteral("提示：") << chooseFirst;
    }
    void opensEmptyWithItsTexts()
    {
        QFETCH(QString, window);
        QFETCH(QString, title);
        QFETCH(QString, days);
        QFETCH(QString, deposit);
        QFETCH(QString, confirm);
        QFETCH(QString, caption);
        QFETCH(bool, newPrice);
        QFETCH(QString, stopTitle);
        QFETCH(QString, stop);
        Window f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        QPointer<w_trans_continue> w = f.open(qPrintable(window), QString());
        QVERIFY(w);
        QVERIFY(!w->isFrameSheet());
        QCOMPARE(w->windowTitle(), title);
        QCOMPARE(text(*w, "st_99"), days);
        QCOMPARE(text(*w, "st_50"), deposit);
        QCOMPARE(text(*w, "cb_2"), confirm);
        QCOMPARE(text(*w, "gb_1"), caption);  // skins are off
        QVERIFY(!shown(*w, "st_100"));
        for (const char *value : {"st_1", "st_2", "st_11", "st_14", "st_19", "st_20"})
            QCOMPARE(text(*w, value), QString());
        QCOMPARE(text(*w, "em_1"), QStringLiteral("1"));
        QCOMPARE(text(*w, "em_2"), QStringLiteral("0.00"));
        QCOMPARE(text(*w, "em_3"), QStringLiteral("0.00"));
        for (const char *hidden : {"st_62", "st_63", "st_12", "st_13", "cb_5", "cb_6", "ole_1"})
            QVERIFY2(!shown(*w, hidden), hidden);
        QCOMPARE(list(*w)->rowCount(), 0);
        QCOMPARE(w->findChild<QWidget *>(QStringLiteral("em_5")) != nullptr, newPrice);
        if (newPrice) {
            QCOMPARE(text(*w, "st_29"), QStringLiteral("none"));
            QCOMPARE(text(*w, "st_32"), QStringLiteral("none"));
            QCOMPARE(text(*w, "em_4"), QStringLiteral("0.00"));
            QCOMPARE(text(*w, "em_5"), QStringLiteral("888.88"));
        }

        driver::click(*w, QStringLiteral("cb_2"));
        QCOMPARE(f.messages.count(), 1);
        QCOMPARE(f.messages.last().title, stopTitle);
        QCOMPARE(f.messages.last().text, stop);
    }

    // Each window at the design's size (the Chinese at the English window's, its design giving
    // none), the stay list inside it; 异价续房 as much taller as its rows need. The kit's buttons
    // and masks in the design's type sizes: 9 points, 选择客人 and the day and price fields bold,
    // the deposit bold at 11 points (at a new price 12, the fee and the new price 11).
    void sizesAsDesigned_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("newPrice");
        QTest::newRow("客人续住") << QString::fromLatin1(names::w_trans_continue) << false;
        QTest::newRow("English copy") << QString::fromLatin1(names::w_trans_continue_e) << false;
        QTest::newRow("异价续房") << QString::fromLatin1(names::w_trans_continue_yjf) << true;
        QTest::newRow("untranslated copy") << QString::fromLatin1(names::w_trans_continue_yjf_e) << true;
    }
    void sizesAsDesigned()
    {
        QFETCH(QString, window);
        QFETCH(bool, newPrice);
        Window f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        QPointer<w_trans_continue> w = f.open(qPrintable(window), QString());
        QVERIFY(w);
        QCOMPARE(w->width(), units::toPixelsX(3054));
        if (newPrice)
            QCOMPARE_GE(w->height(), units::toPixelsY(1928));
        else
            QCOMPARE(w->height(), units::toPixelsY(1928));
        QWidget *grid = list(*w);
        QVERIFY(w->rect().contains(QRect(grid->mapTo(w, QPoint()), grid->size())));

        const auto typeSize = [&](const char *name) {
            const QFont font = child<QWidget>(*w, QString::fromLatin1(name))->font();
            return std::pair{font.pointSize(), font.bold()};
        };
        using Size = std::pair<int, bool>;
        QList<std::pair<const char *, Size>> sizes = {
            {"cb_1", {9, true}}, {"cb_2", {9, false}}, {"cb_3", {9, false}}, {"cb_4", {9, false}},
            {"em_1", {9, true}}, {"em_2", {9, true}},  {"em_3", {newPrice ? 12 : 11, true}},
        };
        if (newPrice)
            sizes << std::pair{"em_4", Size{11, true}} << std::pair{"em_5", Size{11, true}};
        for (const auto &[name, size] : sizes)
            QVERIFY2(typeSize(name) == size, name);
    }

    // The room display of the stay a board handed over: the price a day to the cent, the days
    // stayed by calendar dates (never negative), one day proposed at that price. A stay below one
    // planned day cannot be extended: the message, and 确定 disabled. 异价续房 also shows the
    // fee so far and proposes the old price as the new one, and never proposes a deposit.
    void roomDisplay_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<Money>("booked");
        QTest::addColumn<int>("planned");
        QTest::addColumn<QDateTime>("checkIn");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("unit");    // st_19; empty: refused
        QTest::addColumn<QString>("stayed");  // st_20
        QTest::addColumn<QString>("fee");     // em_4 of 异价续房
        const QString samePrice = QString::fromLatin1(names::w_trans_continue);
        const QString newPrice = QString::fromLatin1(names::w_trans_continue_yjf);
        QTest::newRow("300 for 3 days") << samePrice << yuan("300") << 3 << kCheckIn << kNow << "100.00" << "2" << "";
        QTest::newRow("100 for 3 days, to the cent") << samePrice << yuan("100") << 3 << kCheckIn << kNow << "33.33" << "2"
                                                     << "";
        QTest::newRow("checked in earlier today") << samePrice << yuan("300") << 3 << at("2026-05-10 08:00:00") << kNow
                                                  << "100.00" << "0" << "";
        QTest::newRow("checked in before midnight") << samePrice << yuan("300") << 3 << at("2026-05-09 23:50:00")
                                                    << at("2026-05-10 00:10:00") << "100.00" << "1" << "";
        QTest::newRow("checked in after the server's date") << samePrice << yuan("300") << 3 << at("2026-05-11 09:00:00")
                                                            << kNow << "100.00" << "0" << "";
        QTest::newRow("no planned day") << samePrice << yuan("300") << 0 << kCheckIn << kNow << "" << "2" << "";
        QTest::newRow("new price: the fee of three days") << newPrice << yuan("300") << 2 << at("2026-05-07 09:00:00")
                                                          << kNow << "150.00" << "3" << "450.00";
        QTest::newRow("new price: nothing run up today") << newPrice << yuan("100") << 3 << at("2026-05-10 08:00:00")
                                                         << kNow << "33.33" << "0" << "0.00";
        QTest::newRow("new price: no planned day") << newPrice << yuan("300") << 0 << kCheckIn << kNow << "" << "2" << "";
    }
    void roomDisplay()
    {
        QFETCH(QString, window);
        QFETCH(Money, booked);
        QFETCH(int, planned);
        QFETCH(QDateTime, checkIn);
        QFETCH(QDateTime, now);
        QFETCH(QString, unit);
        QFETCH(QString, stayed);
        QFETCH(QString, fee);
        Window f({.booked = booked, .planned = planned, .checkIn = checkIn});
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        f.clock.set(now);
        QPointer<w_trans_continue> w = f.open(qPrintable(window));
        QVERIFY(w);
        const bool newPrice = w->edition().mode == extend_edition::Mode::NewPrice;
        QCOMPARE(text(*w, "st_14"), kRoom);
        QCOMPARE(text(*w, "st_15"), kType);
        QCOMPARE(text(*w, "st_16"), kFloor);
        QCOMPARE(text(*w, "st_17"), QString::number(planned));
        QCOMPARE(text(*w, "st_18"), booked.toPlain());
        QCOMPARE(text(*w, "st_20"), stayed);
        QCOMPARE(text(*w, "st_22"), checkIn.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        QCOMPARE(handover::current().roomtype_select, kType);
        if (unit.isEmpty()) {
            // The room's look-up succeeded: no database text follows the heading.
            QCOMPARE(titles(f.messages), QStringList{extend_edition::kLoadErrorTitle});
            QCOMPARE(f.messages.last().text, extend_edition::kLoadError);
            QVERIFY(!enabled(*w, "cb_2"));
            QVERIFY(!w->shown());
            QCOMPARE(text(*w, "st_19"), QString());
            return;
        }
        QCOMPARE(f.messages.count(), 0);
        QVERIFY(enabled(*w, "cb_2"));
        QCOMPARE(text(*w, "st_19"), unit);
        QCOMPARE(text(*w, "em_1"), QStringLiteral("1"));
        QCOMPARE(text(*w, "em_2"), unit);
        QCOMPARE(w->shown()->line.id, f.stayId);
        if (!newPrice) {
            QCOMPARE(text(*w, "em_3"), unit);
            QCOMPARE(text(*w, "mle_1"), kRemark);
            return;
        }
        QCOMPARE(text(*w, "em_3"), QStringLiteral("0.00"));
        QCOMPARE(text(*w, "st_29"), unit);
        QCOMPARE(text(*w, "st_32"), stayed);
        QCOMPARE(text(*w, "em_4"), fee);
        QCOMPARE(text(*w, "em_5"), unit);
        // Shown by the opening, the remark is marked; a click on the line shows it as stored.
        QCOMPARE(text(*w, "mle_1"), kRemark + extend_edition::kNewPriceMark);
        clickLine(*w, kRoom);
        QCOMPARE(text(*w, "mle_1"), kRemark);
    }

    // A stay that cannot be extended disables 确定 only while it is shown: displaying a sound
    // stay of the guest enables it again, and showing the other one disables it again.
    void aSoundDisplayEnablesConfirm()
    {
        Window f({.planned = 0});
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready() && f.secondStay());
        QPointer<w_trans_continue> w = f.open(names::w_trans_continue);
        QVERIFY(w);
        QCOMPARE(f.messages.count(), 1);
        QVERIFY(!enabled(*w, "cb_2"));
        clickLine(*w, kThirdRoom);
        QVERIFY(enabled(*w, "cb_2"));
        QCOMPARE(text(*w, "st_19"), QStringLiteral("99.99"));
        clickLine(*w, kRoom);
        QCOMPARE(f.messages.count(), 2);
        QVERIFY(!enabled(*w, "cb_2"));
    }

    // The figures as the operator types: days × the price a day to the cent; in 客人续住 the
    // deposit proposed follows the days until it is typed after them; in 异价续房 the charge is
    // days × the new price and the deposit is never proposed.
    void figures_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("priceRight");
        QTest::addColumn<Money>("booked");
        QTest::addColumn<QStringList>("typing");  // "field=text", in order
        QTest::addColumn<QString>("charge");      // em_2
        QTest::addColumn<QString>("deposit");     // em_3
        const QString samePrice = QString::fromLatin1(names::w_trans_continue);
        const QString newPrice = QString::fromLatin1(names::w_trans_continue_yjf);
        QTest::newRow("days at a price with cents") << samePrice << false << yuan("100") << QStringList{"em_1=3"}
                                                    << "99.99" << "99.99";
        QTest::newRow("a deposit typed after the days stays") << samePrice << false << yuan("300")
                                                              << QStringList{"em_1=2", "em_3=500"} << "200.00" << "500.00";
        QTest::newRow("the days replace a deposit typed before") << samePrice << false << yuan("300")
                                                                 << QStringList{"em_3=500", "em_1=2"} << "200.00"
                                                                 << "200.00";
        QTest::newRow("a charge typed with the price right") << samePrice << true << yuan("300")
                                                             << QStringList{"em_1=2", "em_2=150.5"} << "150.50" << "200.00";
        QTest::newRow("days cleared charge nothing") << samePrice << false << yuan("300") << QStringList{"em_1="} << "0.00"
                                                     << "0.00";
        QTest::newRow("new price times the days") << newPrice << true << yuan("300")
                                                  << QStringList{"em_5=180.5", "em_1=3"} << "541.50" << "0.00";
        QTest::newRow("the old price times the days") << newPrice << false << yuan("100") << QStringList{"em_1=3"}
                                                       << "99.99" << "0.00";
    }
    void figures()
    {
        QFETCH(QString, window);
        QFETCH(bool, priceRight);
        QFETCH(Money, booked);
        QFETCH(QStringList, typing);
        QFETCH(QString, charge);
        QFETCH(QString, deposit);
        Window f({.priceRight = priceRight, .booked = booked});
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        QPointer<w_trans_continue> w = f.open(qPrintable(window));
        QVERIFY(w);
        for (const QString &step : typing)
            retype(*w, step.section(QLatin1Char('='), 0, 0), step.section(QLatin1Char('='), 1));
        QCOMPARE(text(*w, "em_2"), charge);
        QCOMPARE(text(*w, "em_3"), deposit);
    }

    // Who may change what: the charge (客人续住), the fee and the new price (异价续房) need the
    // room-price right; the deposit goes to this PC's shift, so only the operator on duty takes
    // one and it stays 0.00 otherwise. 异价续房's charge is never typed.
    void access_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("priceRight");
        QTest::addColumn<bool>("onDuty");
        QTest::addColumn<QList<bool>>("editable");  // em_2, em_3, em_4, em_5
        QTest::addColumn<QString>("deposit");
        const QString samePrice = QString::fromLatin1(names::w_trans_continue);
        const QString newPrice = QString::fromLatin1(names::w_trans_continue_yjf);
        QTest::newRow("same price, no right") << samePrice << false << true << QList<bool>{false, true} << "100.00";
        QTest::newRow("same price, the right") << samePrice << true << true << QList<bool>{true, true} << "100.00";
        QTest::newRow("same price, not on duty") << samePrice << true << false << QList<bool>{true, false} << "0.00";
        QTest::newRow("new price, no right") << newPrice << false << true << QList<bool>{false, true, false, false}
                                             << "0.00";
        QTest::newRow("new price, the right") << newPrice << true << true << QList<bool>{false, true, true, true}
                                              << "0.00";
        QTest::newRow("new price, not on duty") << newPrice << true << false << QList<bool>{false, false, true, true}
                                                << "0.00";
    }
    void access()
    {
        QFETCH(QString, window);
        QFETCH(bool, priceRight);
        QFETCH(bool, onDuty);
        QFETCH(QList<bool>, editable);
        QFETCH(QString, deposit);
        Window f({.onDuty = onDuty, .priceRight = priceRight});
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        QPointer<w_trans_continue> w = f.open(qPrintable(window));
        QVERIFY(w);
        const char *fields[] = {"em_2", "em_3", "em_4", "em_5"};
        for (qsizetype i = 0; i < editable.size(); ++i)
            QVERIFY2(enabled(*w, fields[i]) == editable[i], fields[i]);
        QCOMPARE(text(*w, "em_3"), deposit);
    }

    // Opened for a room of a guest with two rooms: both are listed, and the handed-over room's
    // line is current, highlighted and shown.
    void opensOnTheHandedRoom()
    {
        Window f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready() && f.secondStay());
        QPointer<w_trans_continue> w = f.open(names::w_trans_continue, kThirdRoom);
        QVERIFY(w);
        QCOMPARE(handover::current().userid_continue, kGuest);
        QCOMPARE(text(*w, "st_1"), kGuest);
        QCOMPARE(text(*w, "st_2"), kName);
        QCOMPARE(listedRooms(*w), (QStringList{kRoom, kThirdRoom}));
        QCOMPARE(list(*w)->getRow(), 2);
        QVERIFY(list(*w)->isSelected(2));
        QVERIFY(!list(*w)->isSelected(1));
        QCOMPARE(text(*w, "st_14"), kThirdRoom);
        QCOMPARE(w->shown()->line.id, f.idOf(kGuest, kThirdRoom));
    }

    // A room without a stay hands over no guest: the pair named before is emptied, nothing is
    // loaded and nothing is shown.
    void roomWithoutStayLoadsNobody()
    {
        Window f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        f.hotel->room(kVacantRoom);
        handover::handToExtendStay(kOtherGuest, QStringLiteral("钱二"));
        QPointer<w_trans_continue> w = f.open(names::w_trans_continue, kVacantRoom);
        QVERIFY(w);
        QCOMPARE(handover::current().userid_continue, QString());
        QCOMPARE(handover::current().username_continue, QString());
        QCOMPARE(text(*w, "st_1"), QString());
        QCOMPARE(list(*w)->rowCount(), 0);
        QCOMPARE(f.messages.count(), 0);
    }

    // 选择客人 opens the window's finder under its selector; the guest picked there is loaded and
    // the room shown before is gone with his predecessor, so that a stay of another guest can
    // never be extended: 确定 asks for a room first and nothing is written.
    void anotherGuestForgetsTheRoom_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("finder");
        QTest::addColumn<int>("stayor");
        QTest::newRow("客人续住") << QString::fromLatin1(names::w_trans_continue) << QString::fromLatin1(names::w_select_user)
                              << 4;
        QTest::newRow("English copy") << QString::fromLatin1(names::w_trans_continue_e)
                                      << QString::fromLatin1(names::w_select_user_e) << 4;
        QTest::newRow("异价续房 untranslated") << QString::fromLatin1(names::w_trans_continue_yjf_e)
                                           << QString::fromLatin1(names::w_select_user_e) << 9;
    }
    void anotherGuestForgetsTheRoom()
    {
        QFETCH(QString, window);
        QFETCH(QString, finder);
        QFETCH(int, stayor);
        Window f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        QPointer<w_trans_continue> w = f.open(qPrintable(window));
        QVERIFY(w && w->shown());
        const QStringList before = f.snapshot();

        nextPick() = Pick{kOtherGuest, QStringLiteral("钱二"), window};
        driver::click(*w, QStringLiteral("cb_1"));
        QCOMPARE(opened().size(), 1);
        QCOMPARE(opened().first().window, finder);
        QCOMPARE(opened().first().stayor, stayor);
        QCOMPARE(text(*w, "st_1"), kOtherGuest);
        QCOMPARE(listedRooms(*w), QStringList{kOtherRoom});
        for (const char *room : {"st_14", "st_17", "st_19", "mle_1"})
            QCOMPARE(text(*w, room), QString());
        QVERIFY(!w->shown());
        QVERIFY(enabled(*w, "cb_2"));

        f.messages.answer(1);
        driver::click(*w, QStringLiteral("cb_2"));
        QCOMPARE(f.messages.count(), 1);
        QCOMPARE(f.messages.last().text, w->edition().chooseFirst);
        QCOMPARE(f.snapshot(), before);
    }

    // The days are read as typed: an emptied field counts as 0 days, which 确定 puts to the
    // question like any other number; a No leaves everything as typed and nothing written.
    void emptiedDaysReachTheQuestion_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("question");
        QTest::newRow("客人续住") << QString::fromLatin1(names::w_trans_continue)
                              << QStringLiteral("101号房间续住0天，预价为：0.00元。\n此次由[26-05-08001]姓名：赵一的客户交纳预付费（押金）：80.00"
                                                "\n以上数据如果正确请按\"是\"完成操作，或按\"否\"取消操作。");
        QTest::newRow("English copy") << QString::fromLatin1(names::w_trans_continue_e)
                                      << QStringLiteral("101 overstay 0 days，destine price：0.00.\naccount no:[26-05-08001]name：赵一 pay "
                                                        "deposit：80.00\nIf above data correct please press [yes] completes the "
                                                        "operation, or cancel the operation press [no].");
    }
    void emptiedDaysReachTheQuestion()
    {
        QFETCH(QString, window);
        QFETCH(QString, question);
        Window f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        QPointer<w_trans_continue> w = f.open(qPrintable(window));
        QVERIFY(w);
        const QStringList before = f.snapshot();
        retype(*w, QStringLiteral("em_1"), QString());
        retype(*w, QStringLiteral("em_3"), QStringLiteral("80"));
        f.messages.answer(2);
        driver::click(*w, QStringLiteral("cb_2"));
        QCOMPARE(f.messages.texts(), QStringList{question});
        QCOMPARE(text(*w, "em_3"), QStringLiteral("80.00"));
        QCOMPARE(text(*w, "st_14"), kRoom);
        QCOMPARE(f.snapshot(), before);
    }

    // A committed extension at the stay's price: the question repeats the figures, then the
    // room's card is renewed (door locks in use only), the report gives the new totals, the
    // voucher is offered and printed with the deposit added, and the window opens afresh on the
    // room, now extended.
    void committedAtTheSamePrice_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("doorLocks");
        QTest::addColumn<bool>("voucher");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("reportTitle");
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("voucherWindow");
        QTest::addColumn<QString>("layout");
        const QString chineseQuestion =
            QStringLiteral("101号房间续住2天，预价为：200.00元。\n此次由[26-05-08001]姓名：赵一的客户交纳预付费（押金）：150.50"
                           "\n以上数据如果正确请按\"是\"完成操作，或按\"否\"取消操作。");
        const QString chineseReport =
            QStringLiteral("操作成功：\n房间编号为：[101]，补住2天\n现总天数为5天，已入住天数为2天，\n总预计价格（预价）为500.00元，"
                           "\n由ID[26-05-08001]姓名：赵一的客人补交150.50元预付费（押金）");
        QTest::newRow("door locks in use") << QString::fromLatin1(names::w_trans_continue) << 1 << true << chineseQuestion
                                           << QStringLiteral("续房操作成功") << chineseReport
                                           << QString::fromLatin1(names::w_list_dwprint)
                                           << QStringLiteral("dw_list_register_yf");
        QTest::newRow("no door locks, no voucher") << QString::fromLatin1(names::w_trans_continue) << 0 << false
                                                   << chineseQuestion << QStringLiteral("续房操作成功") << chineseReport
                                                   << QString() << QString();
        QTest::newRow("English copy")
            << QString::fromLatin1(names::w_trans_continue_e) << 1 << true
            << QStringLiteral("101 overstay 2 days，destine price：200.00.\naccount no:[26-05-08001]name：赵一 pay deposit："
                              "150.50\nIf above data correct please press [yes] completes the operation, or cancel the "
                              "operation press [no].")
            << QStringLiteral("Operate successfully")
            << QStringLiteral("room no：[101]， overstay 2 days\n total days5，days of stay2，\ntotal price:500.00，\naccount "
                              "no[26-05-08001]name：赵一 make a supplementary payment for150.50")
            << QString::fromLatin1(names::w_list_dwprint_e) << QStringLiteral("dw_list_register_yf_e");
    }
    void committedAtTheSamePrice()
    {
        QFETCH(QString, window);
        QFETCH(int, doorLocks);
        QFETCH(bool, voucher);
        QFETCH(QString, question);
        QFETCH(QString, reportTitle);
        QFETCH(QString, report);
        QFETCH(QString, voucherWindow);
        QFETCH(QString, layout);
        Window f({}, doorLocks);
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        QPointer<w_trans_continue> w = f.open(qPrintable(window));
        QVERIFY(w);
        retype(*w, QStringLiteral("em_1"), QStringLiteral("2"));
        retype(*w, QStringLiteral("em_3"), QStringLiteral("150.5"));
        f.messages.answer(1).answer(voucher ? 1 : 2);
        driver::click(*w, QStringLiteral("cb_2"));

        QCOMPARE(f.messages.count(), 3);
        const msg::Box asked = f.messages.boxes().at(0);
        QCOMPARE(asked.text, question);
        QCOMPARE(asked.buttons, msg::Buttons::YesNo);
        QCOMPARE(asked.defaultButton, 2);
        QCOMPARE(f.messages.boxes().at(1).title, reportTitle);
        QCOMPARE(f.messages.boxes().at(1).text, report);
        QCOMPARE(f.messages.boxes().at(2).title, w->edition().voucherQuestionTitle);
        QCOMPARE(f.messages.boxes().at(2).defaultButton, 1);
        QCOMPARE(f.locks.renewed, doorLocks == 1 ? QStringList{kGuest + QStringLiteral(" ") + kRoom} : QStringList());
        if (voucher) {
            QCOMPARE(voucherWindows(), QStringList{voucherWindow});
            const str_print_bill_parm &parm = opened().first().parm;
            QCOMPARE(parm.dwid, layout);
            QCOMPARE(parm.userid, kGuest);
            QCOMPARE(parm.nameid, kName);
            QCOMPARE(parm.deposit, std::optional<Money>(yuan("150.5")));
        } else {
            QVERIFY(voucherWindows().isEmpty());
        }
        QCOMPARE(f.scalar(QStringLiteral("SELECT 预住天数 FROM 客房客人入住表 WHERE 序号 = ?"), {f.stayId}).toInt(), 5);
        // Opened afresh on the same room, as extended.
        QVERIFY(w);
        QCOMPARE(text(*w, "st_17"), QStringLiteral("5"));
        QCOMPARE(text(*w, "em_1"), QStringLiteral("1"));
    }

    // A committed extension at a new price: without a deposit it says so and closes; with one
    // it reports the fee posted and the new price, offers the voucher and opens afresh. The card
    // is renewed first either way. The closed segment's history row carries the fee as 应付价格;
    // its 预定价格 is the fee too, except in the untranslated copy, which keeps the stay's booked
    // price there.
    void committedAtANewPrice_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("deposit");
        QTest::addColumn<QString>("voucherWindow");
        QTest::addColumn<QString>("history");  // 预定价格|应付价格 of the closed segment
        QTest::newRow("no deposit") << QString::fromLatin1(names::w_trans_continue_yjf) << QString() << QString()
                                    << "200.00|200.00";
        QTest::newRow("a deposit") << QString::fromLatin1(names::w_trans_continue_yjf) << QStringLiteral("50")
                                   << QString::fromLatin1(names::w_list_dwprint) << "200.00|200.00";
        QTest::newRow("untranslated copy, a deposit") << QString::fromLatin1(names::w_trans_continue_yjf_e)
                                                      << QStringLiteral("50") << QString::fromLatin1(names::w_list_dwprint_e)
                                                      << "300.00|200.00";
        QTest::newRow("untranslated copy, no deposit") << QString::fromLatin1(names::w_trans_continue_yjf_e) << QString()
                                                       << QString() << "300.00|200.00";
    }
    void committedAtANewPrice()
    {
        QFETCH(QString, window);
        QFETCH(QString, deposit);
        QFETCH(QString, voucherWindow);
        QFETCH(QString, history);
        Window f({.priceRight = true});
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        tavrinel().g_gff = 1;
        QPointer<w_trans_continue> w = f.open(qPrintable(window));
        QVERIFY(w);
        retype(*w, QStringLiteral("em_5"), QStringLiteral("120"));
        retype(*w, QStringLiteral("em_1"), QStringLiteral("2"));
        if (!deposit.isEmpty())
            retype(*w, QStringLiteral("em_3"), deposit);
        f.messages.answer(1).answer(1);
        driver::click(*w, QStringLiteral("cb_2"));

        QCOMPARE(f.locks.renewed, QStringList{kGuest + QStringLiteral(" ") + kRoom});
        QCOMPARE(f.scalar(QStringLiteral("SELECT 预定价格 FROM 客房客人入住表 WHERE 序号 = ?"), {f.stayId}).toString().toDouble(),
                 240.0);
        const auto row = f.t().selectOne(QStringLiteral("SELECT 预定价格, 应付价格 FROM 客房客人入住历史表 WHERE czflag = ?"),
                                         {stay_history::kNewPriceExtension});
        f.t().rollback();
        QVERIFY(row);
        QCOMPARE(row->money(QStringLiteral("预定价格")).toPlain() + QLatin1Char('|') + row->money(QStringLiteral("应付价格")).toPlain(),
                 history);
        if (deposit.isEmpty()) {
            QCOMPARE(titles(f.messages), (QStringList{QStringLiteral("确认"), extend_edition::kDoneTitle}));
            QCOMPARE(f.messages.last().text, extend_edition::kDone);
            QVERIFY(voucherWindows().isEmpty());
            driver::settle();
            QVERIFY(!w);
            return;
        }
        QCOMPARE(titles(f.messages),
                 (QStringList{QStringLiteral("确认"), QStringLiteral("续房操作成功"), QStringLiteral("询问：")}));
        QCOMPARE(f.messages.boxes().at(1).text,
                 QStringLiteral("操作成功：\n房间编号为：[101],续住2天\n已入住天数为2天,房费200.00已入帐\n新房价为120.00元，"
                                "\n由ID[26-05-08001]姓名：赵一的客人补交50.00元预付费（押金）"));
        QCOMPARE(voucherWindows(), QStringList{voucherWindow});
        QCOMPARE(opened().first().parm.dwid, QStringLiteral("dw_list_register_yjyf"));
        QCOMPARE(opened().first().parm.deposit, std::optional<Money>(yuan("50")));
        QVERIFY(w);
        QCOMPARE(text(*w, "em_3"), QStringLiteral("0.00"));
    }

    // An extension that does not happen leaves no card, no report and no voucher: refused (the
    // room is reserved for the added days), the stay changed meanwhile, or failed (rolled back).
    // 客人续住 opens afresh after a failure; otherwise the window keeps what it shows.
    void nothingAfterNoExtension_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("keeps");
        const QString samePrice = QString::fromLatin1(names::w_trans_continue);
        const QString newPrice = QString::fromLatin1(names::w_trans_continue_yjf);
        QTest::newRow("reserved") << samePrice << "reserved" << booking_overlap::kReservedTitle
                                  << booking_overlap::kReserved << true;
        QTest::newRow("stay gone") << samePrice << "gone" << extend_stay::kStayChangedTitle << extend_stay::kStayChanged
                                   << true;
        QTest::newRow("failed") << samePrice << "refused" << extend_stay::kExtendFailedTitle
                                << extend_stay::kExtendFailed << false;
        QTest::newRow("new price, reserved") << newPrice << "reserved" << booking_overlap::kReservedTitle
                                             << booking_overlap::kReserved << true;
        QTest::newRow("new price, failed") << newPrice << "refused" << extend_stay::kNewPriceFailedTitle
                                           << extend_stay::kNewPriceFailed << true;
    }
    void nothingAfterNoExtension()
    {
        QFETCH(QString, window);
        QFETCH(QString, cause);
        QFETCH(QString, title);
        QFETCH(QString, message);
        QFETCH(bool, keeps);
        Window f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        QPointer<w_trans_continue> w = f.open(qPrintable(window));
        QVERIFY(w);
        retype(*w, QStringLiteral("em_3"), QStringLiteral("80"));
        if (cause == QLatin1String("reserved"))
            QVERIFY(f.reserve(QDate(2026, 5, 10), QDate(2026, 5, 13)));
        else if (cause == QLatin1String("gone"))
            QVERIFY(f.t().execute(QStringLiteral("DELETE FROM 客房客人入住表 WHERE 序号 = ?"), {f.stayId}) && f.t().commit());
        else
            QVERIFY(fixtures::refuseStatements(f.t(), QStringLiteral("jd_yjb"), QStringLiteral("INSERT")));
        const QStringList before = f.snapshot();
        f.messages.answer(1);
        driver::click(*w, QStringLiteral("cb_2"));

        QCOMPARE(titles(f.messages), (QStringList{QStringLiteral("确认"), title}));
        QVERIFY2(f.messages.last().text.startsWith(message), qPrintable(f.messages.last().text));
        QVERIFY(f.locks.renewed.isEmpty());
        QVERIFY(voucherWindows().isEmpty());
        QCOMPARE(f.snapshot(), before);
        QVERIFY(w);
        QCOMPARE(text(*w, "em_3"), keeps ? QStringLiteral("80.00") : QStringLiteral("100.00"));
    }

    // A read that fails says so with the database's reason, and leaves nobody to extend: the
    // room's guest at the opening, or the stays of the guest handed over (the stays of the guest
    // shown before are gone with him).
    void failedReadSaysWhy_data()
    {
        QTest::addColumn<bool>("atOpening");
        QTest::newRow("the room's guest at the opening") << true;
        QTest::newRow("the stays of the guest handed over") << false;
    }
    void failedReadSaysWhy()
    {
        QFETCH(bool, atOpening);
        Window f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        QPointer<w_trans_continue> w;
        if (atOpening) {
            QVERIFY(unreadable(f, QStringLiteral("客房客人入住表")));
            w = f.open(names::w_trans_continue);
            QVERIFY(w);
            QCOMPARE(handover::current().userid_continue, QString());
        } else {
            w = f.open(names::w_trans_continue);
            QVERIFY(w && w->shown());
            QVERIFY(unreadable(f, QStringLiteral("客房客人入住表")));
            pick(*w, kOtherGuest, QStringLiteral("钱二"));
            QVERIFY(!enabled(*w, "cb_2"));
        }
        QCOMPARE(titles(f.messages), QStringList{extend_edition::kLoadErrorTitle});
        const QString why = f.messages.last().text;
        QVERIFY2(why.startsWith(extend_edition::kLoadError) && why.size() > extend_edition::kLoadError.size(), qPrintable(why));
        QCOMPARE(list(*w)->rowCount(), 0);
        for (const char *value : {"st_1", "st_2", "st_14", "mle_1"})
            QCOMPARE(text(*w, value), QString());
        QVERIFY(!w->shown());
    }

    // A line of the list shows its stay only under a loaded guest: the stays of a guest who is
    // no longer in house are listed, but none of them can be shown or extended.
    void aLineNeedsALoadedGuest()
    {
        Window f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        QVERIFY(f.t().execute(QStringLiteral("UPDATE 客人信息表 SET 离开 = 1 WHERE 客人编号 = ?"), {kOtherGuest})
                && f.t().commit());
        QPointer<w_trans_continue> w = f.open(names::w_trans_continue, QString());
        QVERIFY(w);
        pick(*w, kOtherGuest, QStringLiteral("钱二"));
        QCOMPARE(f.messages.count(), 1);
        QCOMPARE(f.messages.last().text, extend_edition::kLoadError);  // no in-house guest: no database text
        QCOMPARE(listedRooms(*w), QStringList{kOtherRoom});
        clickLine(*w, kOtherRoom);
        QCOMPARE(text(*w, "st_14"), QString());
        QVERIFY(!w->shown());
        QVERIFY(!enabled(*w, "cb_2"));
        QCOMPARE(f.messages.count(), 1);
    }

    // Opened afresh without a room handed over (重置, or after an extension), the window empties
    // the guest and room rows and the figures, and shows no stay; the list keeps its lines, the
    // beds in use their last value and, at a new price, the price figures theirs.
    void openingAfreshKeepsTheList_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("extended");
        QTest::newRow("重置") << QString::fromLatin1(names::w_trans_continue) << false;
        QTest::newRow("after an extension") << QString::fromLatin1(names::w_trans_continue) << true;
        QTest::newRow("异价续房, 重置") << QString::fromLatin1(names::w_trans_continue_yjf) << false;
        QTest::newRow("untranslated copy, 重置") << QString::fromLatin1(names::w_trans_continue_yjf_e) << false;
    }
    void openingAfreshKeepsTheList()
    {
        QFETCH(QString, window);
        QFETCH(bool, extended);
        Window f({.priceRight = true});
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        QPointer<w_trans_continue> w = f.open(qPrintable(window), QString());
        QVERIFY(w);
        pick(*w, kGuest, kName);
        QCOMPARE(listedRooms(*w), QStringList{kRoom});
        clickLine(*w, kRoom);
        QVERIFY(w->shown());
        const bool newPrice = w->edition().mode == extend_edition::Mode::NewPrice;
        const QString beds = text(*w, "st_24");
        QVERIFY(!beds.isEmpty());
        QStringList figures;
        if (newPrice) {
            retype(*w, QStringLiteral("em_5"), QStringLiteral("120"));
            for (const char *kept : {"st_29", "st_32", "em_4", "em_5"})
                figures << text(*w, kept);
        }
        retype(*w, QStringLiteral("em_1"), QStringLiteral("3"));
        if (extended) {
            retype(*w, QStringLiteral("em_1"), QStringLiteral("1"));
            f.messages.answer(1).answer(2);
            driver::click(*w, QStringLiteral("cb_2"));
            QCOMPARE(f.scalar(QStringLiteral("SELECT 预住天数 FROM 客房客人入住表 WHERE 序号 = ?"), {f.stayId}).toInt(), 4);
        } else {
            driver::click(*w, QStringLiteral("cb_3"));
        }
        QVERIFY(w);
        QCOMPARE(listedRooms(*w), QStringList{kRoom});
        QCOMPARE(text(*w, "st_1"), QString());
        QCOMPARE(text(*w, "st_14"), QString());
        QCOMPARE(text(*w, "em_1"), QStringLiteral("1"));
        QCOMPARE(text(*w, "em_3"), QStringLiteral("0.00"));
        QVERIFY(!w->shown());
        QCOMPARE(text(*w, "st_24"), beds);
        if (newPrice) {
            QStringList now;
            for (const char *kept : {"st_29", "st_32", "em_4", "em_5"})
                now << text(*w, kept);
            QCOMPARE(now, figures);
        }
        // A kept line shows nothing without a guest loaded, so nothing can be extended.
        clickLine(*w, kRoom);
        QVERIFY(!w->shown());
        QCOMPARE(text(*w, "st_14"), QString());
    }

    // The remark takes 200 characters: what is typed beyond is cut, a character outside the
    // basic plane counts once and is never cut in two.
    void remarkKeepsWholeCharacters_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        const QString smile = QStringLiteral("\U0001F600");
        QTest::newRow("201 characters") << QString(201, QChar(0x8BF4)) << QString(200, QChar(0x8BF4));
        QTest::newRow("a pair at the cut") << QString(199, QLatin1Char('a')) + smile + smile
                                           << QString(199, QLatin1Char('a')) + smile;
        QTest::newRow("pairs count once") << smile.repeated(150) << smile.repeated(150);
    }
    void remarkKeepsWholeCharacters()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        Window f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        QPointer<w_trans_continue> w = f.open(names::w_trans_continue);
        QVERIFY(w);
        child<QPlainTextEdit>(*w, QStringLiteral("mle_1"))->setPlainText(typed);
        QCOMPARE(text(*w, "mle_1"), kept);
    }

    // 异价续房 marks the remark of the stay it opens on only when the mark fits in it.
    void newPriceMarkOnlyWhenItFits_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("marked");
        QTest::newRow("room for the mark") << 196 << true;
        QTest::newRow("no room for it") << 197 << false;
    }
    void newPriceMarkOnlyWhenItFits()
    {
        QFETCH(int, length);
        QFETCH(bool, marked);
        Window f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        const QString note(length, QChar(0x8BF4));
        QVERIFY(f.t().execute(QStringLiteral("UPDATE 客房客人入住表 SET 入住说明 = ? WHERE 序号 = ?"), {note, f.stayId})
                && f.t().commit());
        QPointer<w_trans_continue> w = f.open(names::w_trans_continue_yjf);
        QVERIFY(w && w->shown());
        QCOMPARE(text(*w, "mle_1"), marked ? note + extend_edition::kNewPriceMark : note);
    }

    // 异价续房 cannot show a stay by the hour whose fee so far is unknown, and says why: the room
    // takes no hourly stays, or it could not be read (the database's reason).
    void unknownFeeSaysWhy_data()
    {
        QTest::addColumn<QString>("hourlyRule");
        QTest::addColumn<bool>("roomReadable");
        QTest::newRow("a room without hourly stays") << QString() << true;
        QTest::newRow("the room unreadable") << room_charge::kPerHour << false;
    }
    void unknownFeeSaysWhy()
    {
        QFETCH(QString, hourlyRule);
        QFETCH(bool, roomReadable);
        Window f({.pricing = QStringLiteral("0"), .hourlyRule = hourlyRule});
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        if (!roomReadable)
            QVERIFY(unreadable(f, QStringLiteral("客房信息表")));
        QPointer<w_trans_continue> w = f.open(names::w_trans_continue_yjf);
        QVERIFY(w);
        QCOMPARE(titles(f.messages), QStringList{extend_edition::kLoadErrorTitle});
        const QString why = f.messages.last().text;
        if (roomReadable) {
            QCOMPARE(why, extend_edition::kLoadError + room_charge::kNotAnHourlyRoom);
        } else {
            QVERIFY2(why.startsWith(extend_edition::kLoadError), qPrintable(why));
            for (const QString &guess : {room_charge::kNotAnHourlyRoom, extend_edition::kFeeUnknown})
                QVERIFY2(why != extend_edition::kLoadError + guess, qPrintable(why));
        }
        QVERIFY(!enabled(*w, "cb_2"));
        QVERIFY(!w->shown());
    }

    // The fee of the closed segment: an operator without the room-price right gets the fee the
    // stay has run up at the commit, also when his display is older; with the right, the fee
    // em_4 shows (as typed) is posted. The report gives what the commit posted and counted.
    void newPriceFeeAtTheCommit_data()
    {
        QTest::addColumn<bool>("priceRight");
        QTest::addColumn<QString>("typedFee");  // empty: em_4 left as shown
        QTest::addColumn<Money>("posted");
        QTest::newRow("no right, the day moved on") << false << QString() << yuan("300");
        QTest::newRow("the right, the fee shown") << true << QString() << yuan("200");
        QTest::newRow("the right, a fee typed") << true << QStringLiteral("150") << yuan("150");
    }
    void newPriceFeeAtTheCommit()
    {
        QFETCH(bool, priceRight);
        QFETCH(QString, typedFee);
        QFETCH(Money, posted);
        Window f({.priceRight = priceRight});
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        QPointer<w_trans_continue> w = f.open(names::w_trans_continue_yjf);
        QVERIFY(w && w->shown());
        QCOMPARE(text(*w, "em_4"), QStringLiteral("200.00"));
        if (!typedFee.isEmpty())
            retype(*w, QStringLiteral("em_4"), typedFee);
        retype(*w, QStringLiteral("em_3"), QStringLiteral("50"));
        f.clock.set(kNow.addDays(1));
        f.messages.answer(1).answer(2);
        driver::click(*w, QStringLiteral("cb_2"));

        QCOMPARE(titles(f.messages),
                 (QStringList{QStringLiteral("确认"), QStringLiteral("续房操作成功"), QStringLiteral("询问：")}));
        QCOMPARE(f.money(QStringLiteral("SELECT 应付价格 FROM 客房客人入住历史表 WHERE 客人编号 = ?"), {kGuest}), posted);
        QVERIFY2(f.messages.boxes().at(1).text.contains(QStringLiteral("已入住天数为3天,房费") + posted.toPlain()
                                                        + QStringLiteral("已入帐")),
                 qPrintable(f.messages.boxes().at(1).text));
    }

    // Esc closes the window as 退出 does, and the close forgets the room type a display chose.
    void escapeClosesAndForgets()
    {
        Window f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        QPointer<w_trans_continue> w = f.open(names::w_trans_continue);
        QVERIFY(w);
        QCOMPARE(handover::current().roomtype_select, kType);
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(child<QWidget>(*w, QStringLiteral("em_1")), &escape);
        driver::settle();
        QVERIFY(!w);
        QCOMPARE(handover::current().roomtype_select, QString());
        QCOMPARE(handover::current().userid_continue, kGuest);
    }
};

QTEST_MAIN(ExtendStayWindowTest)
#include "tst_w_trans_continue.moc"
