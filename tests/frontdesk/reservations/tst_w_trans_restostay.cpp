#include "frame_drive.h"
#include "app/all_windows.h"
#include "frontdesk/boards/names.h"
#include "frontdesk/check_in/names.h"
#include "frontdesk/reservations/names.h"
#include "frontdesk/reservations/w_trans_restostay.h"
#include "frontdesk/vouchers/names.h"
#include "frontdesk/vouchers/print_bill_parm_data.h"
#include "hotel/door_locks.h"
#include "hotel/handover.h"
#include "hotel/pending_windows.h"
#include "hotel/police_reports.h"
#include "hotel/room_state.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/dw_control.h"
#include "platform/globals.h"
#include "recording_door_locks.h"
#include "response_script.h"
#include "test_database.h"
#include "test_environment.h"
#include "type_sizes.h"
#include "uikit/guest_tree.h"
#include "uikit/nvo_color_edits.h"
#include "window_driver.h"
#include "platform/units.h"
#include "counting_board.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QPushButton>
#include <QTableView>

using driver::child;

// 预定处理 through its controls: the tree of reserved guests, loading a guest with the deposit
// proposed, turning the clicked reservation or all of them into stays (with door cards, the police
// file and the voucher afterwards), and cancelling the clicked reservation. The money of the
// conversion itself is the action's (tst_reservation_data); here is what the window makes of it.
namespace {

using frame_drive::doubleClickGuest;

const QDateTime kNow = at(QStringLiteral("2026-05-10 14:30:00"));
const QDate kToday = kNow.date();
const QString kDesk = QStringLiteral("总台1");
const QString kClerk = QStringLiteral("张三");
const QString kType = QStringLiteral("标准间");
const QString kGuest = QStringLiteral("26-05-10001");  // 赵一, a sign-bill guest
const QString kOther = QStringLiteral("26-05-10002");  // 钱二
const QString kLeft = QStringLiteral("26-05-10003");   // 孙三, departed, still holding a reservation
const QString kNoAccount = QStringLiteral("26-05-10099");
const QString kGoneMessage = QStringLiteral("写入 \"u_kfydb\" 出错!");

Money yuan(const char *text)
{
    return Money::parseOrZero(QString::fromLatin1(text));
}

// The door-lock driver of the test: what it was asked to write.
struct RecordingLocks final : RecordingDoorLocks {
    QList<std::pair<QString, QStringList>> checkIns;
    QStringList writeCheckInCards(const QString &guest, const QStringList &rooms) override
    {
        checkIns.append({guest, rooms});
        return RecordingDoorLocks::writeCheckInCards(guest, rooms);
    }
};

// The values of a police check-in file, one per line.
QList<QByteArray> policeFile(const QString &number)
{
    QFile file(police_reports::folder() + QLatin1Char('/') + police_reports::fileName(number, police_reports::Record::CheckIn));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().split('\n');
}
// The room a police file names: the one of `rooms` that stands on a line of its own; empty
// for none (or more than one).
QString roomNamed(const QList<QByteArray> &lines, const QStringList &rooms)
{
    QStringList named;
    for (const QString &room : rooms) {
        if (lines.contains(room.toLatin1() + '\r'))
            named << room;
    }
    return named.size() == 1 ? named.first() : QString();
}

struct Fixture {
    TemporarySettings settings;
    FakeServerClock clock{kNow};
    TestDatabase database;
    MessageRecorder messages;
    ResponseScript responses;
    RecordingLocks locks;
    std::optional<fixtures::Hotel> hotel;

    explicit Fixture(bool onDuty = true)
    {
        driver::closeWorkWindows();
        resetGlobals();
        session::logIn(kClerk, QStringLiteral("前台"), QString(), kNow);
        session::setTerminal(kDesk);
        session::setFrontDesk(onDuty ? kClerk : QStringLiteral("李四"), kNow);
        tavrinel().g_mk = 1;
        door_locks::setDriver(&locks);
        if (!database.isReady())
            return;
        hotel.emplace(database.sqlca());
        hotel->type(kType, {yuan("288")})
            .floor(QStringLiteral("八楼"))
            .room(QStringLiteral("8101"))
            .room(QStringLiteral("8102"))
            .room(QStringLiteral("8103"))
            .terminal(kDesk)
            .shift(kDesk)
            .guest(QStringLiteral("赵一"), {.number = kGuest,
                                            .sex = 1,
                                            .left = 3,
                                            .payment = 2,
                                            .idType = QStringLiteral("身份证"),
                                            .idNumber = QStringLiteral("110101199003071233")})
            .guest(QStringLiteral("钱二"), {.number = kOther, .sex = 0, .left = 3, .payment = 3})
            .guest(QStringLiteral("孙三"), {.number = kLeft, .sex = 1, .left = 1})
            .guest(QStringLiteral("周四"), {.number = QStringLiteral("26-05-10004"), .left = 3});
        write(QStringLiteral("UPDATE 客人信息表 SET 客人类型 = '散客', 签单部门 = ' 销售部 ', 具体签单人 = '王经理' "
                             "WHERE 客人编号 = ?"),
              {kGuest});
    }
    ~Fixture()
    {
        driver::closeWorkWindows();
        door_locks::setDriver(nullptr);
        resetGlobals();
    }

    Transaction &t() { return database.sqlca(); }

    bool write(const QString &sql, const QVariantList &binds = {})
    {
        const bool ok = t().execute(sql, binds) && t().commit();
        if (!ok)
            qWarning("%s: %s", qPrintable(sql), qPrintable(t().sqlerrtext));
        return ok;
    }
    // A reservation of `room` for the guest from `arrival`, `days` days, committed.
    bool reserve(const QString &guest, const QString &room, Money amount, QDate arrival = kToday, int days = 1)
    {
        return write(QStringLiteral("INSERT INTO u_kfydb (fjh, krbh, xm, ksrq, jcrq, ts, fj, zk, ydczy) "
                                    "VALUES (?, ?, '', ?, ?, ?, ?, 100, ?)"),
                     {room, guest, arrival, arrival.addDays(days - 1), days, QVariant::fromValue(amount), kClerk});
    }

    QPointer<w_trans_restostay> open()
    {
        QPointer<w_trans_restostay> w =
            qobject_cast<w_trans_restostay *>(windows::openByName(QString::fromLatin1(names::w_trans_restostay)));
        driver::settle();  // the tree fills after the window shows
        return w;
    }

    // The guest's reservations as "room arrival".
    QStringList reservationsOf(const QString &guest)
    {
        QStringList rows;
        for (const Row &row : t().select(QStringLiteral("SELECT fjh, ksrq FROM u_kfydb WHERE krbh = ? ORDER BY ksrq, fjh"), {guest}))
            rows << row.text(QStringLiteral("fjh")) + QLatin1Char(' ') + row.dateTime(QStringLiteral("ksrq")).date().toString(Qt::ISODate);
        t().rollback();
        return rows;
    }
    // The guest's stays as "room deposit price".
    QStringList staysOf(const QString &guest)
    {
        QStringList rows;
        for (const Row &row : t().select(QStringLiteral("SELECT 房间名称, 预付款, 预定价格 FROM 客房客人入住表 WHERE 客人编号 = ? "
                                                        "ORDER BY 房间名称"),
                                         {guest}))
            rows << QStringLiteral("%1 %2 %3").arg(row.text(QStringLiteral("房间名称")),
                                                   row.money(QStringLiteral("预付款")).toPlain(),
                                                   row.money(QStringLiteral("预定价格")).toPlain());
        t().rollback();
        return rows;
    }
};

QString text(QWidget &w, const char *name)
{
    QWidget *control = child<QWidget>(w, QString::fromLatin1(name));
    if (auto *label = qobject_cast<QLabel *>(control))
        return label->text();
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        return edit->text();
    if (auto *mask = qobject_cast<nvo_color_editmask *>(control))
        return mask->text();
    return {};
}
Money deposit(QWidget &w)
{
    return Money::parseOrZero(text(w, "em_3").remove(QLatin1Char(',')));
}
bool enabled(QWidget &w, const char *name)
{
    return child<QWidget>(w, QString::fromLatin1(name))->isEnabled();
}

dw::DataWindow *list(QWidget &w)
{
    return child<dw::DataWindow>(w, QStringLiteral("dw_1"));
}
QStringList listed(QWidget &w)
{
    QStringList rooms;
    for (int row = 1; row <= list(w)->rowCount(); ++row)
        rooms << list(w)->store().itemString(row, QStringLiteral("fjh"));
    return rooms;
}
QList<int> selectedRows(QWidget &w)
{
    QList<int> rows;
    for (int row = 1; row <= list(w)->rowCount(); ++row) {
        if (list(w)->isSelected(row))
            rows << row;
    }
    return rows;
}
void clickRow(QWidget &w, int row)
{
    Q_EMIT list(w)->clicked(row, QStringLiteral("fjh"));
    driver::settle();
}

// The tree's items as "label guest picture".
QStringList treeItems(QWidget &w)
{
    auto *tree = child<GuestTree>(w, QStringLiteral("tv_1"));
    QStringList items;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = tree->topLevelItem(i);
        items << QStringLiteral("%1 %2 %3")
                     .arg(item->text(0), GuestTree::guestOf(item))
                     .arg(item->data(0, GuestTree::kPictureRole).toInt());
    }
    return items;
}
// Types the number into sle_bh (replacing what it held) and presses Enter.
void enterNumber(QWidget &w, const QString &number)
{
    auto *field = child<QLineEdit>(w, QStringLiteral("sle_bh"));
    field->clear();
    driver::type(field, number);
    QTest::keyClick(field, Qt::Key_Return);
    driver::settle();
}
void retypeDeposit(QWidget &w, const QString &value)
{
    auto *field = child<nvo_color_editmask>(w, QStringLiteral("em_3"));
    field->setText(QString());
    field->setFocus();
    driver::type(field, value);
    driver::leave(field);
}

} // namespace

class ReservationProcessingWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        registerAllWindows();
        const QString voucher = QString::fromLatin1(names::w_list_dwprint);
        windows::registerResponseWindow(voucher, [voucher] { return new ResponseWindow(voucher); });
        for (const char *board : {names::w_search_room_info, names::w_room_info}) {
            const QString name = QString::fromLatin1(board);
            windows::registerWindow(name, [name] { return new CountingBoard(name); });
        }
    }

    // Every guest number holding a reservation, once, by number: the name whatever the account's
    // state (a departed guest too), the man for 性别 1; a number without an account shows itself.
    void treeOfReservedGuests()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.reserve(kOther, QStringLiteral("8103"), yuan("150")));
        QVERIFY(f.reserve(kGuest, QStringLiteral("8101"), yuan("288")));
        QVERIFY(f.reserve(kGuest, QStringLiteral("8102"), yuan("198")));
        QVERIFY(f.reserve(kLeft, QStringLiteral("8101"), yuan("288"), kToday.addDays(5)));
        QVERIFY(f.reserve(kNoAccount, QStringLiteral("8102"), yuan("198"), kToday.addDays(5)));
        QPointer<w_trans_restostay> w = f.open();
        QVERIFY(w);

        QCOMPARE(treeItems(*w), QStringList({"赵一 " + kGuest + " 1", "钱二 " + kOther + " 2", "孙三 " + kLeft + " 1",
                                             kNoAccount + ' ' + kNoAccount + " 2"}));
        QCOMPARE(listed(*w), QStringList());
        QCOMPARE(text(*w, "st_22"), QString());
        QCOMPARE(f.messages.texts(), QStringList());
    }

    // Loading a guest from the tree or by number fills the panel and the list; the deposit
    // proposed is the rows' amounts together, then the clicked row's, to the cent, for the
    // operator on duty only: anybody else's field stays disabled at "0".
    void loadingProposesTheDeposit_data()
    {
        QTest::addColumn<bool>("onDuty");
        QTest::addColumn<bool>("fromTree");
        QTest::addColumn<Money>("loaded");
        QTest::addColumn<Money>("clicked");
        QTest::newRow("on duty, from the tree") << true << true << yuan("486.50") << yuan("198");
        QTest::newRow("on duty, by number") << true << false << yuan("486.50") << yuan("198");
        QTest::newRow("not on duty, from the tree") << false << true << Money() << Money();
        QTest::newRow("not on duty, by number") << false << false << Money() << Money();
    }
    void loadingProposesTheDeposit()
    {
        QFETCH(bool, onDuty);
        QFETCH(bool, fromTree);
        Fixture f(onDuty);
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.reserve(kGuest, QStringLiteral("8101"), yuan("288.50")));
        QVERIFY(f.reserve(kGuest, QStringLiteral("8102"), yuan("198"), kToday.addDays(1)));
        QPointer<w_trans_restostay> w = f.open();
        QVERIFY(w);
        QCOMPARE(enabled(*w, "em_3"), onDuty);

        if (fromTree)
            QVERIFY(doubleClickGuest(*w, kGuest));
        else
            enterNumber(*w, QStringLiteral(" %1 ").arg(kGuest));

        QCOMPARE(text(*w, "sle_bh").trimmed(), kGuest);
        const QStringList panel = {text(*w, "st_22"), text(*w, "st_23"), text(*w, "st_24"), text(*w, "st_25"),
                                   text(*w, "st_26"), text(*w, "st_27"), text(*w, "st_28"), text(*w, "st_29")};
        QCOMPARE(panel, QStringList({kGuest, "赵一", "身份证", "110101199003071233", "散客", "签单", "销售部", "王经理"}));
        QCOMPARE(listed(*w), QStringList({"8101", "8102"}));
        QCOMPARE(selectedRows(*w), QList<int>());
        QTEST(deposit(*w), "loaded");
        QCOMPARE(enabled(*w, "em_3"), onDuty);

        clickRow(*w, 2);
        QCOMPARE(list(*w)->getRow(), 2);
        QCOMPARE(selectedRows(*w), QList<int>({2}));
        QTEST(deposit(*w), "clicked");
        clickRow(*w, 0);  // the header: nothing changes
        QCOMPARE(selectedRows(*w), QList<int>({2}));
        QTEST(deposit(*w), "clicked");
        QCOMPARE(f.messages.texts(), QStringList());
    }

    // The arrow keys move the current row and its highlight; the deposit proposed stays what the
    // load or the last click proposed: only a click proposes the row's amount.
    void depositProposedOnAClickOnly()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.reserve(kGuest, QStringLiteral("8101"), yuan("288.50")));
        QVERIFY(f.reserve(kGuest, QStringLiteral("8102"), yuan("198"), kToday.addDays(1)));
        QPointer<w_trans_restostay> w = f.open();
        QVERIFY(w);
        enterNumber(*w, kGuest);
        QCOMPARE(deposit(*w), yuan("486.50"));

        QTableView *grid = list(*w)->grid();
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, 1));
        QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(list(*w)->getRow(), 2);
        QCOMPARE(selectedRows(*w), QList<int>({2}));
        QCOMPARE(deposit(*w), yuan("486.50"));

        clickRow(*w, 1);
        QCOMPARE(deposit(*w), yuan("288.50"));
        QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(list(*w)->getRow(), 2);
        QCOMPARE(deposit(*w), yuan("288.50"));
        QCOMPARE(f.messages.texts(), QStringList());
    }

    // The controls where the design puts them: the left column, the panel and the list above the
    // deposit, its sign and unit, and the four buttons in one row at y 1572.
    void controlsInTheirPlaces()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QPointer<w_trans_restostay> w = f.open();
        QVERIFY(w);
        const auto topLeft = [&](const char *name) {
            QWidget *control = child<QWidget>(*w, QString::fromLatin1(name));
            return control->mapTo(w.data(), QPoint(0, 0));
        };
        QCOMPARE(topLeft("tv_1"), units::rect(73, 200, 0, 0).topLeft());
        QCOMPARE(topLeft("dw_1"), units::rect(695, 632, 0, 0).topLeft());
        QCOMPARE(topLeft("em_3"), units::rect(754, 1568, 0, 0).topLeft());
        QCOMPARE(topLeft("st_9"), units::rect(146, 1872, 0, 0).topLeft());
        QCOMPARE(child<QWidget>(*w, QStringLiteral("dw_1"))->size(), units::rect(0, 0, 2194, 808).size());
        int left = 0;
        for (const char *name : {"cb_1", "cb_5", "cb_3", "cb_6"}) {
            const QRect face = child<QPushButton>(*w, QString::fromLatin1(name))->geometry();
            QVERIFY2(face.x() > left, name);
            QCOMPARE(face.center().y(), units::rect(0, 1572, 0, 96).center().y());
            left = face.x();
        }
    }

    // Captions are 9-point, the command buttons' too, in their class's Arial; the deposit, its
    // sign and its unit are bold, the deposit and the unit 12 points and the sign 16.
    void typeSizesAsDesigned()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QPointer<w_trans_restostay> w = f.open();
        QVERIFY(w);
        QCOMPARE(wrongTypeSizes(w, {{"cb_5", 9, false, "Arial"}, {"cb_3", 9, false, "Arial"},
                                    {"cb_6", 9, false, "Arial"}, {"em_3", 12, true, "Arial"},
                                    {"st_18", 16, true}, {"st_17", 12, true}, {"st_16", 9, false}}),
                 QString());
    }

    // Another guest replaces the panel (a cheque guest shows no sign-bill fields); a guest
    // without reservations shows an empty list and no deposit; Enter on a blank number empties
    // the panel and keeps the list and the deposit of the guest before.
    void loadingAnotherGuest()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.reserve(kGuest, QStringLiteral("8101"), yuan("288")));
        QPointer<w_trans_restostay> w = f.open();
        QVERIFY(w);
        enterNumber(*w, kGuest);
        QCOMPARE(deposit(*w), yuan("288"));

        enterNumber(*w, kOther);
        QCOMPARE(QStringList({text(*w, "st_22"), text(*w, "st_23"), text(*w, "st_27"), text(*w, "st_28"), text(*w, "st_29")}),
                 QStringList({kOther, "钱二", "支票", "", ""}));
        QCOMPARE(listed(*w), QStringList());
        QCOMPARE(deposit(*w), Money());

        enterNumber(*w, kGuest);
        enterNumber(*w, QStringLiteral("  "));
        QCOMPARE(QStringList({text(*w, "st_22"), text(*w, "st_23"), text(*w, "st_27")}), QStringList({"", "", ""}));
        QCOMPARE(listed(*w), QStringList({"8101"}));
        QCOMPARE(deposit(*w), yuan("288"));

        // No guest shown: the conversions do nothing and say nothing.
        driver::click(*w, QStringLiteral("cb_3"));
        driver::click(*w, QStringLiteral("cb_5"));
        QVERIFY(w);
        QCOMPARE(f.reservationsOf(kGuest).size(), 1);
        QCOMPARE(f.messages.texts(), QStringList());
    }

    // 单个转入住 converts the clicked reservation only: the guest's other reservation stays,
    // also when it is of the same room for other days. Door cards for the room, the success
    // question, and the window closes (no voucher asked for).
    void singleConversionOfTheClickedRow_data()
    {
        QTest::addColumn<QString>("secondRoom");
        QTest::addColumn<int>("secondOffset");  // days after today
        QTest::addColumn<int>("clicked");
        QTest::addColumn<QString>("converted");
        QTest::addColumn<QStringList>("remaining");
        QTest::newRow("two rooms, the second clicked")
            << "8102" << 0 << 2 << "8102 198.00 198.00" << QStringList{"8101 2026-05-10"};
        QTest::newRow("one room twice, the nearer clicked")
            << "8101" << 30 << 1 << "8101 288.00 288.00" << QStringList{"8101 2026-06-09"};
    }
    void singleConversionOfTheClickedRow()
    {
        QFETCH(QString, secondRoom);
        QFETCH(int, secondOffset);
        QFETCH(int, clicked);
        QFETCH(QString, converted);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.reserve(kGuest, QStringLiteral("8101"), yuan("288")));
        QVERIFY(f.reserve(kGuest, secondRoom, yuan("198"), kToday.addDays(secondOffset)));
        QPointer<w_trans_restostay> w = f.open();
        QVERIFY(w);
        QVERIFY(doubleClickGuest(*w, kGuest));
        clickRow(*w, clicked);
        const QString room = converted.section(QLatin1Char(' '), 0, 0);
        f.messages.answer(1);  // convert
        f.messages.answer(2);  // no voucher

        driver::click(*w, QStringLiteral("cb_3"));
        driver::settle();

        const QList<msg::Box> boxes = f.messages.boxes();
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(boxes[0].title, QStringLiteral("询问:"));
        QCOMPARE(boxes[0].text, QStringLiteral("确认客人:%1房间:%2预定转入住吗?").arg(kGuest, room));
        QCOMPARE(boxes[0].buttons, msg::Buttons::YesNo);
        QCOMPARE(boxes[1].title, QStringLiteral("操作成功"));
        QCOMPARE(boxes[1].buttons, msg::Buttons::YesNo);
        QVERIFY2(boxes[1].text.contains(QStringLiteral("收取押金合计：￥%1元").arg(converted.section(' ', 1, 1).chopped(3))),
                 qPrintable(boxes[1].text));
        QCOMPARE(f.staysOf(kGuest), QStringList{converted});
        QTEST(f.reservationsOf(kGuest), "remaining");
        QCOMPARE(f.locks.checkIns.size(), 1);
        QCOMPARE(f.locks.checkIns[0], std::make_pair(kGuest, QStringList{room}));
        QVERIFY(!f.responses.opened().contains(QString::fromLatin1(names::w_list_dwprint)));
        QVERIFY(!w);
    }

    // A room the lock gave no card is named once the conversion is committed.
    void aRoomLeftWithoutCardIsNamed()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.reserve(kGuest, QStringLiteral("8101"), yuan("288")));
        f.locks.refused = QStringList{QStringLiteral("8101")};
        QPointer<w_trans_restostay> w = f.open();
        QVERIFY(w);
        QVERIFY(doubleClickGuest(*w, kGuest));
        clickRow(*w, 1);
        f.messages.answer(1).answer(2);  // convert; no voucher
        driver::click(*w, QStringLiteral("cb_3"));
        driver::settle();
        QCOMPARE(f.staysOf(kGuest).size(), 1);
        QCOMPARE(f.messages.texts().mid(1, 1), QStringList{QStringLiteral("【8101】房卡未写成功，请重新写卡!")});
        QVERIFY(!w);
    }

    // A guest who stayed in the room before (a history row, settled or not) takes his
    // reservation of it up: only a current stay of his in the room refuses him.
    void anEarlierStayInTheRoomIsNoRefusal_data()
    {
        QTest::addColumn<int>("settled");
        QTest::newRow("unsettled history") << 0;
        QTest::newRow("settled history") << 1;
    }
    void anEarlierStayInTheRoomIsNoRefusal()
    {
        QFETCH(int, settled);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.hotel->pastStay(kGuest, QStringLiteral("8101"), {.checkOut = kNow.addDays(-20), .settled = settled});
        QVERIFY(f.reserve(kGuest, QStringLiteral("8101"), yuan("288")));
        QPointer<w_trans_restostay> w = f.open();
        QVERIFY(w);
        QVERIFY(doubleClickGuest(*w, kGuest));
        clickRow(*w, 1);
        f.messages.answer(1);  // convert
        f.messages.answer(2);  // no voucher

        driver::click(*w, QStringLiteral("cb_3"));
        driver::settle();

        QCOMPARE(f.staysOf(kGuest), QStringList{"8101 288.00 288.00"});
        QCOMPARE(f.messages.count(), 2);
        QCOMPARE(f.messages.boxes()[1].title, QStringLiteral("操作成功"));
    }

    // 全部转入住 with 1000 over three rooms: the stays share it in cents, the last room takes the
    // remainder; door cards for the three rooms, the police file, the voucher of the conversion
    // with the deposit taken; then the window closes and the open boards refresh.
    void allRoomsConversion()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        tavrinel().g_gajk = 1;
        f.hotel->deposit(QStringLiteral("赵一"), yuan("50"));  // taken before: the balance is not the deposit
        for (const char *room : {"8101", "8102", "8103"})
            QVERIFY(f.reserve(kGuest, QString::fromLatin1(room), yuan("288")));
        QPointer<CountingBoard> status =
            static_cast<CountingBoard *>(windows::openByName(QString::fromLatin1(names::w_search_room_info)));
        QPointer<CountingBoard> information =
            static_cast<CountingBoard *>(windows::openByName(QString::fromLatin1(names::w_room_info)));
        QVERIFY(status && information);
        QVariant parm;
        f.responses.on(QString::fromLatin1(names::w_list_dwprint),
                       [&parm](ResponseWindow &) { parm = message().powerObjectParm; });
        QPointer<w_trans_restostay> w = f.open();
        QVERIFY(w);
        QVERIFY(doubleClickGuest(*w, kGuest));
        QCOMPARE(deposit(*w), yuan("864"));
        retypeDeposit(*w, QStringLiteral("1000"));
        f.messages.answer(1);  // the voucher

        driver::click(*w, QStringLiteral("cb_5"));
        driver::settle();

        QCOMPARE(f.messages.count(), 1);
        QCOMPARE(f.messages.last().title, QStringLiteral("操作成功"));
        QVERIFY2(f.messages.last().text.contains(QStringLiteral("此次订房3套")), qPrintable(f.messages.last().text));
        QVERIFY2(f.messages.last().text.contains(QStringLiteral("收取押金合计：￥1000元")), qPrintable(f.messages.last().text));
        QVERIFY2(f.messages.last().text.contains(QStringLiteral("预付费总额已达：￥1050元")), qPrintable(f.messages.last().text));
        QCOMPARE(f.staysOf(kGuest), QStringList({"8101 333.33 288.00", "8102 333.33 288.00", "8103 333.34 288.00"}));
        QCOMPARE(f.reservationsOf(kGuest), QStringList());
        QCOMPARE(f.locks.checkIns.size(), 1);
        QCOMPARE(f.locks.checkIns[0], std::make_pair(kGuest, QStringList({"8101", "8102", "8103"})));
        QVERIFY(QFile::exists(police_reports::folder() + QLatin1Char('/') +
                              police_reports::fileName(kGuest, police_reports::Record::CheckIn)));
        QVERIFY(parm.canConvert<str_print_bill_parm>());
        const str_print_bill_parm sent = parm.value<str_print_bill_parm>();
        QCOMPARE(sent.userid, kGuest);
        QCOMPARE(sent.nameid, QStringLiteral("赵一"));
        QCOMPARE(sent.dwid, QStringLiteral("dw_list_register_re"));
        QCOMPARE(sent.deposit, std::optional<Money>(yuan("1000")));
        QVERIFY(!w);
        QCOMPARE(status->refreshes, 1);
        QCOMPARE(information->refreshes, 1);
    }

    // A conversion is a check-in for the police too: the rooms of the guest's party are recorded
    // as the check-in window records them, and the files name them. One room takes the guest and
    // the companion without asking; with several the operator places them in the companion room
    // dialog, and after 退出 the guest keeps the room recorded before, never one an earlier
    // dialog handed over.
    void policeFilesNameThePartysRooms_data()
    {
        QTest::addColumn<QStringList>("reserved");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("answer");  // in the dialog; empty: not expected
        QTest::addColumn<QString>("guestRoom");
        QTest::addColumn<QString>("companionRoom");
        QTest::newRow("one of two rooms converted") << QStringList{"8101", "8102"} << "cb_3" << "" << "8101" << "8101";
        QTest::newRow("three rooms, placed") << QStringList{"8101", "8102", "8103"} << "cb_5" << "cb_1" << "8102"
                                             << "8103";
        QTest::newRow("three rooms, dialog left") << QStringList{"8101", "8102", "8103"} << "cb_5" << "cb_2" << ""
                                                  << "";
    }
    void policeFilesNameThePartysRooms()
    {
        QFETCH(QStringList, reserved);
        QFETCH(QString, button);
        QFETCH(QString, answer);
        QFETCH(QString, guestRoom);
        QFETCH(QString, companionRoom);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        tavrinel().g_gajk = 1;
        handover::pickCompanionRoom(QStringLiteral("8109"));  // another guest's, from an earlier dialog
        QVERIFY(f.write(QStringLiteral("INSERT INTO u_krxxtt (krbh, bh, xm) VALUES (?, '01', '李四')"), {kGuest}));
        for (const QString &room : reserved)
            QVERIFY(f.reserve(kGuest, room, yuan("288")));
        const QString companion = police_reports::companionNumber(kGuest, 1);
        for (const QString &number : {kGuest, companion})
            QFile::remove(police_reports::folder() + QLatin1Char('/') +
                          police_reports::fileName(number, police_reports::Record::CheckIn));
        f.responses.on(QString::fromLatin1(names::w_xzxfjh), [&](ResponseWindow &dialog) {
            auto *persons = child<dw::DataWindow>(dialog, QStringLiteral("dw_1"));
            QCOMPARE(persons->rowCount(), 2);
            persons->store().setItem(1, QStringLiteral("fjjh"), QStringLiteral("8102"));
            persons->store().setItem(2, QStringLiteral("fjjh"), QStringLiteral("8103"));
            driver::click(dialog, answer);
        });
        QPointer<w_trans_restostay> w = f.open();
        QVERIFY(w);
        enterNumber(*w, kGuest);
        clickRow(*w, 1);
        if (button == QLatin1String("cb_3"))
            f.messages.answer(1);  // convert
        f.messages.answer(2);      // no voucher

        driver::click(*w, button);
        driver::settle();

        QVERIFY(!w);
        QCOMPARE(f.messages.texts().size(), button == QLatin1String("cb_3") ? 2 : 1);
        QCOMPARE(f.responses.opened().contains(QString::fromLatin1(names::w_xzxfjh)), !answer.isEmpty());
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT fj FROM 客人信息表 WHERE 客人编号 = ?"), {kGuest}).toString(),
                 guestRoom);
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT fjh FROM u_krxxtt WHERE krbh = ?"), {kGuest}).toString(),
                 companionRoom);
        const QStringList rooms = {"8101", "8102", "8103", "8109"};
        const QList<QByteArray> guestFile = policeFile(kGuest);
        QVERIFY(!guestFile.isEmpty());
        QCOMPARE(roomNamed(guestFile, rooms), guestRoom);
        QCOMPARE(roomNamed(policeFile(companion), rooms), companionRoom);
    }

    // A conversion that cannot be done writes nothing, cuts no card and keeps the window as it
    // was, so the operator can mend the cause and try again.
    void refusalKeepsTheWindow_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("spoil");
        QTest::addColumn<QStringList>("texts");  // every box shown, in order
        QTest::newRow("room occupied meanwhile, all rooms")
            << "cb_5"
            << "occupied" << QStringList{"房间8101目前状态不能入住!"};
        QTest::newRow("room occupied meanwhile, clicked row")
            << "cb_3"
            << "occupied" << QStringList{"确认客人:" + kGuest + "房间:8101预定转入住吗?", "房间8101目前状态不能入住!"};
        QTest::newRow("reservation gone on another PC")
            << "cb_3"
            << "gone" << QStringList{"确认客人:" + kGuest + "房间:8101预定转入住吗?", kGoneMessage};
        QTest::newRow("question declined") << "cb_3"
                                           << "declined" << QStringList{"确认客人:" + kGuest + "房间:8101预定转入住吗?"};
        QTest::newRow("negative deposit") << "cb_5"
                                          << "negative" << QStringList{"收取的预付押金不是正确的金额!"};
    }
    void refusalKeepsTheWindow()
    {
        QFETCH(QString, button);
        QFETCH(QString, spoil);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.reserve(kGuest, QStringLiteral("8101"), yuan("288")));
        QVERIFY(f.reserve(kGuest, QStringLiteral("8102"), yuan("198")));
        QPointer<w_trans_restostay> w = f.open();
        QVERIFY(w);
        enterNumber(*w, kGuest);
        const QStringList reservations = f.reservationsOf(kGuest);
        if (spoil == QLatin1String("occupied"))
            QVERIFY(f.write(QStringLiteral("UPDATE 客房信息表 SET 当前状态 = 1 WHERE 房间名称 = '8101'")));
        if (spoil == QLatin1String("gone"))
            QVERIFY(f.write(QStringLiteral("DELETE FROM u_kfydb WHERE fjh = '8101'")));
        if (spoil == QLatin1String("negative"))
            child<nvo_color_editmask>(*w, QStringLiteral("em_3"))->setText(QStringLiteral("-100"));
        const QString shown = text(*w, "em_3");
        f.messages.answer(spoil == QLatin1String("declined") ? 2 : 1);

        driver::click(*w, button);
        driver::settle();

        QVERIFY(w);
        QTEST(f.messages.texts(), "texts");
        QCOMPARE(f.staysOf(kGuest), QStringList());
        QCOMPARE(f.reservationsOf(kGuest).size(), reservations.size() - (spoil == QLatin1String("gone") ? 1 : 0));
        QCOMPARE(f.locks.checkIns.size(), 0);
        QCOMPARE(listed(*w), QStringList({"8101", "8102"}));
        QCOMPARE(text(*w, "em_3"), shown);
        QCOMPARE(text(*w, "st_22"), kGuest);
    }

    // 取消预定 withdraws the clicked reservation only (the room's other one stays); the list,
    // the deposit (duty rule) and the tree show what remains, the number field is emptied and the
    // panel kept. Answering No changes nothing.
    void cancelTheClickedReservation_data()
    {
        QTest::addColumn<bool>("onDuty");
        QTest::addColumn<QString>("guest");
        QTest::addColumn<int>("clicked");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QStringList>("remaining");
        QTest::addColumn<Money>("deposit");
        QTest::addColumn<bool>("inTree");
        const QString ask = QStringLiteral("确认要取消客人:%1房间:%2的预定吗?");
        QTest::newRow("one of two of a room, on duty")
            << true << kGuest << 3 << 1 << ask.arg(kGuest, "8101") << QStringList{"8101 2026-05-10", "8102 2026-05-10"}
            << yuan("486") << true;
        QTest::newRow("one of two of a room, not on duty")
            << false << kGuest << 3 << 1 << ask.arg(kGuest, "8101") << QStringList{"8101 2026-05-10", "8102 2026-05-10"}
            << Money() << true;
        QTest::newRow("no row clicked: the first") << true << kGuest << 0 << 1 << ask.arg(kGuest, "8101")
                                                   << QStringList{"8102 2026-05-10", "8101 2026-06-09"} << yuan("498")
                                                   << true;
        QTest::newRow("the guest's last") << true << kOther << 1 << 1 << ask.arg(kOther, "8103") << QStringList{}
                                          << Money() << false;
    }
    void cancelTheClickedReservation()
    {
        QFETCH(bool, onDuty);
        QFETCH(QString, guest);
        QFETCH(int, clicked);
        QFETCH(int, answer);
        QFETCH(QStringList, remaining);
        Fixture f(onDuty);
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.reserve(kGuest, QStringLiteral("8101"), yuan("288")));
        QVERIFY(f.reserve(kGuest, QStringLiteral("8102"), yuan("198")));
        QVERIFY(f.reserve(kGuest, QStringLiteral("8101"), yuan("300"), kToday.addDays(30)));
        QVERIFY(f.reserve(kOther, QStringLiteral("8103"), yuan("150")));
        QPointer<w_trans_restostay> w = f.open();
        QVERIFY(w);
        QVERIFY(doubleClickGuest(*w, guest));
        if (clicked > 0)
            clickRow(*w, clicked);
        f.messages.answer(answer);

        driver::click(*w, QStringLiteral("cb_1"));
        driver::settle();

        QCOMPARE(f.messages.count(), 1);
        QCOMPARE(f.messages.last().title, QStringLiteral("询问:"));
        QTEST(f.messages.last().text, "question");
        QCOMPARE(f.reservationsOf(guest), remaining);
        QStringList rooms;
        for (const QString &row : remaining)
            rooms << row.section(QLatin1Char(' '), 0, 0);
        QCOMPARE(listed(*w), rooms);
        QCOMPARE(selectedRows(*w), QList<int>());
        QTEST(deposit(*w), "deposit");
        QCOMPARE(text(*w, "sle_bh"), QString());
        QCOMPARE(text(*w, "st_22"), guest);
        QFETCH(bool, inTree);
        QCOMPARE(treeItems(*w).join(QLatin1Char('\n')).contains(guest), inTree);
        QCOMPARE(treeItems(*w).size(), inTree ? 2 : 1);
    }

    void cancelDeclined()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.reserve(kGuest, QStringLiteral("8101"), yuan("288")));
        QPointer<w_trans_restostay> w = f.open();
        QVERIFY(w);
        enterNumber(*w, kGuest);
        f.messages.answer(2);

        driver::click(*w, QStringLiteral("cb_1"));

        QCOMPARE(f.messages.count(), 1);
        QCOMPARE(f.reservationsOf(kGuest), QStringList{"8101 2026-05-10"});
        QCOMPARE(listed(*w), QStringList{"8101"});
        QCOMPARE(text(*w, "sle_bh"), kGuest);
    }

    // The reservation cancelled (or converted) on another PC since the list was read: the message,
    // then the list, the deposit and the tree as the database now holds them.
    void cancelOfAReservationGoneElsewhere()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.reserve(kGuest, QStringLiteral("8101"), yuan("288")));
        QVERIFY(f.reserve(kGuest, QStringLiteral("8102"), yuan("198")));
        QPointer<w_trans_restostay> w = f.open();
        QVERIFY(w);
        QVERIFY(doubleClickGuest(*w, kGuest));
        clickRow(*w, 2);
        QVERIFY(f.write(QStringLiteral("DELETE FROM u_kfydb WHERE fjh = '8102'")));
        QVERIFY(f.reserve(kOther, QStringLiteral("8103"), yuan("150")));
        f.messages.answer(1);

        driver::click(*w, QStringLiteral("cb_1"));
        driver::settle();

        QCOMPARE(f.messages.count(), 2);
        QCOMPARE(f.messages.last().title, QStringLiteral("出错"));
        QCOMPARE(f.messages.last().text, kGoneMessage);
        QCOMPARE(f.reservationsOf(kGuest), QStringList{"8101 2026-05-10"});
        QCOMPARE(listed(*w), QStringList{"8101"});
        QCOMPARE(deposit(*w), yuan("288"));
        QCOMPARE(treeItems(*w), QStringList({"赵一 " + kGuest + " 1", "钱二 " + kOther + " 2"}));
    }

    // Closing by 关闭 refreshes the boards that are open, the status board first.
    void closeRefreshesTheOpenBoards_data()
    {
        QTest::addColumn<QStringList>("open");
        QTest::newRow("none") << QStringList();
        QTest::newRow("the information board alone") << QStringList{QString::fromLatin1(names::w_room_info)};
        QTest::newRow("both") << QStringList{QString::fromLatin1(names::w_search_room_info),
                                             QString::fromLatin1(names::w_room_info)};
    }
    void closeRefreshesTheOpenBoards()
    {
        QFETCH(QStringList, open);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QList<QPointer<CountingBoard>> boards;
        for (const QString &name : open)
            boards << static_cast<CountingBoard *>(windows::openByName(name));
        QPointer<w_trans_restostay> w = f.open();
        QVERIFY(w);

        driver::click(*w, QStringLiteral("cb_6"));
        driver::settle();

        QVERIFY(!w);
        for (const QPointer<CountingBoard> &board : boards) {
            QVERIFY(board);
            QCOMPARE(board->refreshes, 1);
        }
        QCOMPARE(f.messages.count(), 0);
    }
};

QTEST_MAIN(ReservationProcessingWindowTest)
#include "tst_w_trans_restostay.moc"
