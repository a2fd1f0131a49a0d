/*
 * Checks the test helpers themselves: the hotel builder against a real database, and the window
 * driver against a form of live controls. Database tests build a Fixture, state facts through
 * Hotel and read them back through the boards' own readers or plain SQL. Driver tests build a
 * Form, act on it and compare what its controls show or counted. Failures that must really fail
 * cannot run in the same process, so the program starts itself again with FIXTURES_PROBE set, and
 * main() then runs the probes instead of the suite.
 */
#include "frontdesk/boards/room_board_data.h"
#include "hotel/room_state.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/operation.h"
#include "platform/text.h"
#include "test_database.h"
#include "test_environment.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_commandbutton.h"
#include "window_driver.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using fixtures::Hotel;

namespace {

// The instant the fake server clock stands at. Expected values are written out from it, such as
// the guest number 26-05-10001 for 10 May 2026, so changing it means changing those literals too.
const QDateTime kNow = QDateTime(QDate(2026, 5, 10), QTime(12, 0, 0));

// What a database test needs, built anew in each test. Members are destroyed in reverse order, so
// the server clock is given back before the recorder and the database go.
struct Fixture {
    TestDatabase database;
    MessageRecorder recorder;
    FakeServerClock clock{kNow};

    Transaction &t() { return database.sqlca(); }
    QVariant value(const QString &sql, const QVariantList &binds = {}) const { return database.scalar(sql, binds); }
    Money money(const QString &sql, const QVariantList &binds = {}) const { return Money::fromVariant(value(sql, binds)); }
};

// For whole yuan; amounts with a fraction are written with Money::fromCents, where 18056 stands
// for 180.56.
Money yuan(qint64 amount)
{
    return Money::fromYuan(amount);
}

// A window of every kind of control the driver knows, each counting what reaches it.
struct Form {
    // The member initialisers have already made the controls when this body runs; here they get
    // the names the driver finds them by and the signals that feed `clicks`. The window is never
    // shown: the driver asks whether a control would be visible with its window, so no display
    // step is needed.
    Form()
    {
        window.setObjectName(QStringLiteral("w_form"));
        limited->setObjectName(QStringLiteral("sle_1"));
        // The limit counts GBK bytes, so 4 leaves room for two Chinese characters or four Latin
        // ones; typeGoesKeyByKey checks both.
        limited->setLimit(4);
        limited->clear();
        editable->setObjectName(QStringLiteral("ddlb_1"));
        editable->setEditable(true);
        text->setObjectName(QStringLiteral("mle_1"));
        mask->setObjectName(QStringLiteral("em_1"));
        mask->setMask(nvo_color_editmask::MaskType::String, QStringLiteral("###-####"));
        list->setObjectName(QStringLiteral("ddlb_2"));
        // "Floor" and "floor" differ in case alone, so a pick that ignored case would land on
        // index 2 instead of 3. Adding items to the empty list makes the first one current, which
        // is the index 0 that a refused pick must leave.
        list->addItems({QStringLiteral("一楼"), QStringLiteral("二楼"), QStringLiteral("Floor"), QStringLiteral("floor")});
        flat->setObjectName(QStringLiteral("cb_1"));
        picture->setObjectName(QStringLiteral("uo_1"));
        toolbar->setObjectName(QStringLiteral("uo_2"));
        command->setObjectName(QStringLiteral("cb_2"));
        hidden->setObjectName(QStringLiteral("cb_3"));
        // An explicit hide() is needed: a child that was merely not shown yet still counts as
        // visible to its window.
        hidden->hide();
        disabled->setObjectName(QStringLiteral("cb_4"));
        disabled->setEnabled(false);
        label->setObjectName(QStringLiteral("st_1"));
        // The counts are keyed by object name, so a test can compare them directly with the name
        // it clicked.
        QObject::connect(flat, &QAbstractButton::clicked, [this] { ++clicks[QStringLiteral("cb_1")]; });
        QObject::connect(picture, &uo_picbutton::clicked, [this] { ++clicks[QStringLiteral("uo_1")]; });
        // This button is counted at its mouseup signal, not at a clicked signal like the others.
        QObject::connect(toolbar, &uo_flat_button::mouseup, [this] { ++clicks[QStringLiteral("uo_2")]; });
        QObject::connect(command, &QAbstractButton::clicked, [this] { ++clicks[QStringLiteral("cb_2")]; });
        QObject::connect(hidden, &QAbstractButton::clicked, [this] { ++clicks[QStringLiteral("cb_3")]; });
        QObject::connect(disabled, &QAbstractButton::clicked, [this] { ++clicks[QStringLiteral("cb_4")]; });
    }

    // Declared first because the controls below take it as their parent while they are being
    // initialised. It owns them through that parent link, so Form deletes none of the raw
    // pointers.
    QWidget window;
    nvo_color_singlelineedit *limited = new nvo_color_singlelineedit(&window);
    nvo_color_dropdownlist *editable = new nvo_color_dropdownlist(&window);
    QPlainTextEdit *text = new QPlainTextEdit(&window);
    nvo_color_editmask *mask = new nvo_color_editmask(&window);
    nvo_color_dropdownlist *list = new nvo_color_dropdownlist(&window);
    uo_imflatbutton *flat = new uo_imflatbutton(QStringLiteral("确定"), &window);
    uo_picbutton_ok *picture = new uo_picbutton_ok(&window);
    uo_flat_button *toolbar = new uo_flat_button(&window);
    uo_commandbutton *command = new uo_commandbutton(QStringLiteral("保存"), &window);
    uo_commandbutton *hidden = new uo_commandbutton(QStringLiteral("删除"), &window);
    uo_commandbutton *disabled = new uo_commandbutton(QStringLiteral("修改"), &window);
    QLabel *label = new QLabel(QStringLiteral("房号"), &window);
    // An entry appears only at a button's first click, so the size of the map is the number of
    // different buttons that reacted.
    QHash<QString, int> clicks;

    // Reads a control's text back whatever its class. The name must be that of a line edit,
    // drop-down list, text box or edit mask: the last cast is used without a check, and a name the
    // window lacks ends the program in driver::child.
    QString shown(const QString &name) const
    {
        QWidget *control = driver::child(window, name);
        if (auto *edit = qobject_cast<QLineEdit *>(control))
            return edit->text();
        if (auto *combo = qobject_cast<QComboBox *>(control))
            return combo->currentText();
        if (auto *box = qobject_cast<QPlainTextEdit *>(control))
            return box->toPlainText();
        return qobject_cast<nvo_color_editmask *>(control)->text();
    }
};

} // namespace

// Qt Test runs the private slots one by one; a slot ending in _data supplies the rows for the slot
// of the same name. Tests share no fixture, so they can be run singly or in another order.
class FixturesTest : public QObject {
    Q_OBJECT
private slots:
    // ---- the hotel builder ----

    // Rooms as the boards list them: type and floor default to the last ones added, the price
    // is the type's first price.
    void roomsAreWhatTheBoardsRead()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        Hotel h(f.t());
        // 单人间 is the last type added, so rooms 102 and 201 get it and its price of 120 without
        // naming it, while 101 has to ask for 标准间. The floors work by position too: 101 and 102
        // follow 一楼, and 201 follows 二楼.
        h.type(QStringLiteral("标准间"), {Money::fromCents(18056)})
            .type(QStringLiteral("单人间"), {yuan(120)})
            .floor(QStringLiteral("一楼"))
            .room(QStringLiteral("101"), {.type = QStringLiteral("标准间")})
            .room(QStringLiteral("102"), {.state = room_state::Occupied, .beds = 1})
            .floor(QStringLiteral("二楼"))
            .room(QStringLiteral("201"), {.state = room_state::ToClean, .pricing = QStringLiteral("2")});
        QVERIFY2(h.ok(), qPrintable(h.error()));

        const auto rooms = room_board::readRooms(f.t(), {}, true);
        QVERIFY2(rooms, qPrintable(f.t().sqlerrtext));
        QCOMPARE(rooms->size(), 3);
        // Looked up by name, so the test does not depend on the order in which readRooms returns
        // the rooms.
        QMap<QString, room_board::RoomEntry> byName;
        for (const room_board::RoomEntry &room : *rooms)
            byName.insert(room.name, room);
        // A failed QCOMPARE returns from this lambda and not from the test, so the checks of the
        // other rooms still run. A room that is missing gives a default entry, which then fails on
        // its type.
        const auto check = [&](const QString &name, const QString &type, const QString &floor, int state,
                               const QString &beds, Money price) {
            const room_board::RoomEntry room = byName.value(name);
            QCOMPARE(room.type, type);
            QCOMPARE(room.floor, floor);
            QCOMPARE(room.state, state);
            QCOMPARE(room.beds, beds);
            QCOMPARE(room.price, std::optional<Money>(price));
            QVERIFY(!room.hourly);
        };
        check(QStringLiteral("101"), QStringLiteral("标准间"), QStringLiteral("一楼"), room_state::Vacant, QStringLiteral("2"),
              Money::fromCents(18056));
        check(QStringLiteral("102"), QStringLiteral("单人间"), QStringLiteral("一楼"), room_state::Occupied, QStringLiteral("1"),
              yuan(120));
        check(QStringLiteral("201"), QStringLiteral("单人间"), QStringLiteral("二楼"), room_state::ToClean, QStringLiteral("2"),
              yuan(120));
        const auto counts = room_board::readCounts(f.t());
        QVERIFY(counts);
        // One of the three rooms is occupied: 100 / 3 is 33.3, reported as the whole number 33.
        QCOMPARE(counts->occupancyRate(), 33);
        QStringList types = *room_board::readTypes(f.t());
        // Sorted here because the order of the rows read is not part of what is tested; by code
        // point 单 comes before 标.
        types.sort();
        QCOMPARE(types, (QStringList{QStringLiteral("单人间"), QStringLiteral("标准间")}));
        QCOMPARE(f.value(QStringLiteral("SELECT 记价方式 FROM 客房信息表 WHERE 房间名称 = '201'")).toString(), QStringLiteral("2"));
    }

    // A room with nothing said: the columns as the room set-up window writes them.
    void roomDefaults()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        Hotel h(f.t());
        h.room(QStringLiteral("101"));
        QVERIFY2(h.ok(), qPrintable(h.error()));
        // The column name is put into the SQL text because a bind value can stand only for data,
        // never for an identifier.
        const auto column = [&](const char *name) {
            return f.value(QStringLiteral("SELECT %1 FROM 客房信息表 WHERE 房间名称 = '101'").arg(QString::fromUtf8(name)));
        };
        QVERIFY(column("规格名称").isNull());
        QVERIFY(column("楼层名称").isNull());
        QCOMPARE(column("当前状态").toInt(), int(room_state::Vacant));
        QCOMPARE(column("床位数").toInt(), 2);
        QCOMPARE(column("电话号码").toString(), QStringLiteral("8001"));
        QCOMPARE(column("记价方式").toString(), QStringLiteral("1"));
        // Both checks are needed: toString() gives an empty string for NULL as well, so only
        // isNull() tells an empty text from a missing one.
        QVERIFY(!column("zdfjf").isNull());
        QCOMPARE(column("zdfjf").toString(), QString());
        QVERIFY(column("清洁").isNull());
        QVERIFY(column("客人编号").isNull());
    }

    // `given` is what the builder receives, `stored` the eight prices expected in the table, and
    // `null` says that the price columns must be NULL instead.
    void typePrices_data()
    {
        QTest::addColumn<QList<Money>>("given");
        QTest::addColumn<QList<Money>>("stored");
        QTest::addColumn<bool>("null");
        const Money a = Money::fromCents(12345);
        const Money b = Money::fromCents(6660);
        QTest::newRow("one price for all") << QList<Money>{a} << QList<Money>(8, a) << false;
        // Two prices fill eight columns as 123.45 once and then 66.60 seven times.
        QTest::newRow("the last one repeats") << QList<Money>{a, b} << (QList<Money>{a} << QList<Money>(7, b)) << false;
        QList<Money> eight;
        for (int i = 1; i <= 8; ++i)
            eight << yuan(i * 10);
        QTest::newRow("eight prices") << eight << eight << false;
        // `stored` can stay empty here, because typePrices does not read it when `null` is set.
        QTest::newRow("no price") << QList<Money>{} << QList<Money>{} << true;
    }
    void typePrices()
    {
        QFETCH(QList<Money>, given);
        QFETCH(QList<Money>, stored);
        QFETCH(bool, null);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        Hotel h(f.t());
        h.type(QStringLiteral("标准间"), given);
        QVERIFY2(h.ok(), qPrintable(h.error()));
        const QStringList columns{"价格一", "价格二", "价格三", "价格四", "价格五", "价格六", "价格七", "价格八"};
        for (int i = 0; i < columns.size(); ++i) {
            // No WHERE is needed: the type just written is the only row, as a new test database
            // starts without room types.
            const QVariant price = f.value(QStringLiteral("SELECT %1 FROM 客房规格表").arg(columns.at(i)));
            QCOMPARE(price.isNull(), null);
            // Guards stored.at(i) as well, which would be out of range for the row without prices.
            if (!null)
                QCOMPARE(Money::fromVariant(price), stored.at(i));
        }
    }

    // Numbers follow the day of registration and go on from the highest one of that day.
    void guestNumbers()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // Written past the builder and committed, so that the builder finds number 004 of 9 May
        // already taken by a guest it did not add itself.
        QVERIFY(f.t().execute(QStringLiteral("INSERT INTO 客人信息表 (客人编号, 姓名) VALUES ('26-05-09004', '旧客')")));
        QVERIFY(f.t().commit());
        Hotel h(f.t());
        h.guest(QStringLiteral("赵一"))
            .guest(QStringLiteral("钱二"), {.sex = 0, .left = 3})
            .guest(QStringLiteral("孙三"), {.registered = at(QStringLiteral("2026-05-09 23:59:59"))})
            .guest(QStringLiteral("李四"), {.number = QStringLiteral("VIP-1")});
        QVERIFY2(h.ok(), qPrintable(h.error()));
        // A number is the day as yy-MM-dd followed by three digits: "26-05-10" and "001". The
        // guest of 9 May does not disturb this count, since each day has its own.
        QCOMPARE(h.guestNumber(QStringLiteral("赵一")), QStringLiteral("26-05-10001"));
        QCOMPARE(h.guestNumber(QStringLiteral("钱二")), QStringLiteral("26-05-10002"));
        // One above the 004 already there. Registered a second before midnight, the guest still
        // belongs to 9 May and not to the clock's 10 May.
        QCOMPARE(h.guestNumber(QStringLiteral("孙三")), QStringLiteral("26-05-09005"));
        // A number given outright is stored as it is, and guestNumber finds the guest by it; a
        // guest who was never added gives an empty string.
        QCOMPARE(h.guestNumber(QStringLiteral("VIP-1")), QStringLiteral("VIP-1"));
        QCOMPARE(h.guestNumber(QStringLiteral("周五")), QString());
        // Filled in twice: arg() puts in the column name, and the guest number is bound to the
        // question mark.
        const QString query = QStringLiteral("SELECT %1 FROM 客人信息表 WHERE 客人编号 = ?");
        QCOMPARE(f.value(query.arg("姓名"), {"26-05-10001"}).toString(), QStringLiteral("赵一"));
        QCOMPARE(f.value(query.arg("离开"), {"26-05-10001"}).toInt(), 0);
        QCOMPARE(f.value(query.arg("性别"), {"26-05-10001"}).toInt(), 1);
        QCOMPARE(f.value(query.arg("离开"), {"26-05-10002"}).toInt(), 3);
        QCOMPARE(f.value(query.arg("性别"), {"26-05-10002"}).toInt(), 0);
        QCOMPARE(Dialect::toDateTime(f.value(query.arg("登记时间"), {"26-05-10001"}).toString()), kNow);
        QCOMPARE(f.money(query.arg("预付款"), {"26-05-10001"}), Money());
    }

    // A stay as the boards and the pop-up read it; it occupies its room only when asked.
    void staysAreWhatTheBoardsRead()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        Hotel h(f.t());
        // The two stays are opposites on purpose. 赵一 takes the defaults and occupies room 101; 钱二
        // has the check-in, days, pricing and beds given but does not ask to occupy 102, whose
        // state must therefore stay vacant.
        h.type(QStringLiteral("标准间"), {Money::fromCents(18056)})
            .floor(QStringLiteral("一楼"))
            .room(QStringLiteral("101"))
            .room(QStringLiteral("102"), {.beds = 3})
            .guest(QStringLiteral("赵一"))
            .guest(QStringLiteral("钱二"))
            .stay(QStringLiteral("赵一"), QStringLiteral("101"), {.occupy = true})
            .stay(QStringLiteral("钱二"), QStringLiteral("102"),
                  {.checkIn = kNow.addSecs(-3600), .days = 3, .pricing = QStringLiteral("0"), .beds = 1});
        QVERIFY2(h.ok(), qPrintable(h.error()));

        QCOMPARE(room_board::stateText(f.t(), QStringLiteral("101")), QStringLiteral("1"));
        QCOMPARE(room_board::stateText(f.t(), QStringLiteral("102")), QStringLiteral("0"));
        const auto guest = room_board::readGuest(f.t(), QStringLiteral("101"));
        QVERIFY(guest);
        QCOMPARE(guest->number, QStringLiteral("26-05-10001"));
        QCOMPARE(guest->name, QStringLiteral("赵一"));
        const auto mark = room_board::readPollMark(f.t());
        QVERIFY(mark);
        // The stay without a check-in time takes the clock's, and the other began an hour earlier,
        // so the newest check-in is exactly kNow.
        QCOMPARE(mark->newestCheckIn, kNow);
        QCOMPARE(mark->stays, 2);

        const QString stay = QStringLiteral("SELECT %1 FROM 客房客人入住表 WHERE 房间名称 = ?");
        // Without a number of beds a stay takes the whole room, here the default two; for 102 one
        // of the three beds was asked for, and the room's own count is kept beside it.
        QCOMPARE(f.value(stay.arg("床位使用数"), {"101"}).toInt(), 2);
        QCOMPARE(f.value(stay.arg("床位使用数"), {"102"}).toInt(), 1);
        QCOMPARE(f.value(stay.arg("床位数"), {"102"}).toInt(), 3);
        QCOMPARE(f.money(stay.arg("预定价格"), {"101"}), Money::fromCents(18056));
        // 3 × 180.56 = 541.68 for the stay of three days. The two beds used in 101 do not multiply
        // its price.
        QCOMPARE(f.money(stay.arg("预定价格"), {"102"}), Money::fromCents(3 * 18056));
        QCOMPARE(f.value(stay.arg("预住天数"), {"102"}).toInt(), 3);
        QCOMPARE(f.value(stay.arg("折扣"), {"101"}).toInt(), 100);
        QCOMPARE(f.value(stay.arg("sfbm"), {"101"}).toString(), QStringLiteral("普通"));
        QCOMPARE(f.value(stay.arg("入住处理服务员"), {"101"}).toString(), fixtures::kSeededOperator);

        // Occupied by the hour: the board marks it.
        Hotel(f.t()).guest(QStringLiteral("孙三")).stay(QStringLiteral("孙三"), QStringLiteral("102"),
                                                           {.pricing = QStringLiteral("0"), .occupy = true});
        room_board::RoomFilter occupied;
        occupied.state = room_state::Occupied;
        const auto rooms = room_board::readRooms(f.t(), occupied, true);
        QVERIFY(rooms);
        QCOMPARE(rooms->size(), 2);
        // Pricing "0" is what marks a room as hourly; 101 was let with the default pricing and
        // must not be marked.
        for (const room_board::RoomEntry &room : *rooms)
            QCOMPARE(room.hourly, room.name == QLatin1String("102"));
    }

    // Check-outs as the cleaned-room release reads them: a room waits after its latest one,
    // and becomes partly occupied while a stay still holds beds.
    void pastStaysDriveTheCleanedRoomRelease()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        Hotel h(f.t());
        // With a wait of 30 minutes, 101 was left 31 minutes ago and is released. 102 has one
        // check-out 31 minutes old and another only 29 minutes old, and the later one counts, so
        // it keeps waiting. 103 was left a day ago, but a current stay holds one of its beds, so
        // it becomes partly occupied instead of vacant.
        h.type(QStringLiteral("标准间"))
            .room(QStringLiteral("101"), {.state = room_state::ToClean})
            .room(QStringLiteral("102"), {.state = room_state::ToClean})
            .room(QStringLiteral("103"), {.state = room_state::ToClean})
            .guest(QStringLiteral("赵一"))
            .guest(QStringLiteral("钱二"))
            .pastStay(QStringLiteral("赵一"), QStringLiteral("101"), {.checkOut = kNow.addSecs(-31 * 60)})
            .pastStay(QStringLiteral("赵一"), QStringLiteral("102"), {.checkOut = kNow.addSecs(-31 * 60)})
            .pastStay(QStringLiteral("钱二"), QStringLiteral("102"), {.checkOut = kNow.addSecs(-29 * 60)})
            .pastStay(QStringLiteral("钱二"), QStringLiteral("103"), {.checkOut = kNow.addDays(-1), .settled = 1})
            .stay(QStringLiteral("钱二"), QStringLiteral("103"), {.beds = 1});
        QVERIFY2(h.ok(), qPrintable(h.error()));

        const auto mark = room_board::readPollMark(f.t());
        QVERIFY(mark);
        QCOMPARE(mark->newestCheckOut, kNow.addSecs(-29 * 60));
        // Only one check-out falls on the newest time; the two that are 31 minutes old share an
        // earlier one.
        QCOMPARE(mark->checkOutsAtNewest, 1);
        // The release works inside an Operation, and its changes are kept by the explicit commit
        // two lines down.
        Operation release(f.t());
        const auto released = room_board::releaseCleanedRooms(release, kNow, 30);
        QVERIFY(released && release.commit());
        QCOMPARE(released->vacant, QStringList{QStringLiteral("101")});
        QCOMPARE(released->partly, QStringList{QStringLiteral("103")});
        // The release has to work silently: no message may have reached the recorder.
        QCOMPARE(f.recorder.count(), 0);

        const QString past = QStringLiteral("SELECT %1 FROM 客房客人入住历史表 WHERE 房间名称 = '103'");
        QCOMPARE(f.value(past.arg("规格名称")).toString(), QStringLiteral("标准间"));
        QCOMPARE(f.money(past.arg("应付价格")), yuan(100));
        QCOMPARE(Dialect::toDateTime(f.value(past.arg("入住时间")).toString()), kNow.addDays(-2));
        // The settling time equals the check-out time given, because this past stay was marked as
        // settled.
        QCOMPARE(Dialect::toDateTime(f.value(past.arg("结帐时间")).toString()), kNow.addDays(-1));
        // The past stay of 101 was not marked as settled, so its settling time stays NULL although
        // the guest has left.
        QVERIFY(f.value(QStringLiteral("SELECT 结帐时间 FROM 客房客人入住历史表 WHERE 房间名称 = '101'")).isNull());
    }

    // The journal, the guest's balance and total taken, and the stay's share.
    void depositsKeepTheBalances()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        Hotel h(f.t());
        // Three entries that tell the sums apart: 500.00 paid for room 101, 120.50 paid back for
        // the same room by another clerk, and 0.01 paid without naming a room.
        h.room(QStringLiteral("101"))
            .guest(QStringLiteral("赵一"))
            .stay(QStringLiteral("赵一"), QStringLiteral("101"))
            .deposit(QStringLiteral("赵一"), yuan(500), {.room = QStringLiteral("101")})
            .deposit(QStringLiteral("赵一"), -Money::fromCents(12050),
                     {.room = QStringLiteral("101"), .clerk = QStringLiteral("张三"), .note = QStringLiteral("退返押金")})
            .deposit(QStringLiteral("赵一"), Money::fromCents(1));
        QVERIFY2(h.ok(), qPrintable(h.error()));
        // 500.00 - 120.50 + 0.01 = 379.51, the sum of the journal, which the guest's balance below
        // has to equal.
        QCOMPARE(f.money(QStringLiteral("SELECT SUM(je) FROM jd_yjb WHERE krbh = '26-05-10001'")), Money::fromCents(37951));
        // Just the first entry matches: the refund names its own clerk, and the last entry has no
        // room. An entry without a clerk goes to the seeded operator.
        QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM jd_yjb WHERE fjh = '101' AND czr = ?"), {fixtures::kSeededOperator})
                     .toInt(),
                 1);
        QCOMPARE(f.value(QStringLiteral("SELECT sm FROM jd_yjb WHERE je < 0")).toString(), QStringLiteral("退返押金"));
        QCOMPARE(f.money(QStringLiteral("SELECT 预付款 FROM 客人信息表")), Money::fromCents(37951));
        // The total taken adds up payments only, 500.00 + 0.01 = 500.01; money paid back does not
        // lower it.
        QCOMPARE(f.money(QStringLiteral("SELECT csyfk FROM 客人信息表")), Money::fromCents(50001));
        // The stay carries only the entries that name its room: 500.00 - 120.50 = 379.50, a cent
        // less than the guest's balance.
        QCOMPARE(f.money(QStringLiteral("SELECT 预付款 FROM 客房客人入住表")), Money::fromCents(37950));
    }

    // The seeded terminal is taken over, a new one added; the shift's sums as the terminal
    // information window reads them.
    void terminalsAndShifts()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        Hotel h(f.t());
        // Each of the eight sums gets a different amount, 1 to 7 yuan and then 8.01, so two
        // columns written the wrong way round would show. The last one also proves that cents are
        // kept.
        h.terminal(QStringLiteral("总台一号机"), {.onDuty = QStringLiteral("张三")})
            .terminal(QStringLiteral("总台2"), {.registered = false, .state = QStringLiteral("关闭")})
            .shift(QStringLiteral("总台2"),
                   {.onDuty = QStringLiteral("李四"), .start = at(QStringLiteral("2026-05-10 08:00:00")),
                    .carriedDeposits = yuan(1), .carriedTakings = yuan(2), .periodDeposits = yuan(3), .periodTakings = yuan(4),
                    .upDeposits = yuan(5), .upTakings = yuan(6), .downDeposits = yuan(7), .downTakings = Money::fromCents(801)});
        QVERIFY2(h.ok(), qPrintable(h.error()));
        // A count of exactly one shows that the seeded terminal was changed in place and not added
        // a second time.
        QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM u_zdszb WHERE zdh = '总台一号机' AND zc = '是' AND zby = '张三'")).toInt(), 1);
        QCOMPARE(f.value(QStringLiteral("SELECT zc FROM u_zdszb WHERE zdh = '总台2'")).toString(), QStringLiteral("否"));
        QCOMPARE(f.value(QStringLiteral("SELECT state FROM u_zdszb WHERE zdh = '总台2'")).toString(), QStringLiteral("关闭"));

        Transaction &t = f.t();
        const auto shift = t.selectOne(QStringLiteral("SELECT zby, jbsj, jyf, jyy, qyf, qyy, sjyy, xfyy, sjyf, xfyf FROM u_zbyb WHERE zdh = ?"),
                                       {QStringLiteral("总台2")});
        QVERIFY(shift);
        QCOMPARE(shift->text(QStringLiteral("zby")), QStringLiteral("李四"));
        QCOMPARE(shift->dateTime(QStringLiteral("jbsj")), at(QStringLiteral("2026-05-10 08:00:00")));
        // The order here is what ties a column to its amount: position 0 holds 1 yuan, position 6
        // holds 7. It need not follow the SELECT above, as the values are fetched by column name.
        const QStringList sums{"jyf", "jyy", "qyf", "qyy", "sjyf", "sjyy", "xfyf"};
        for (int i = 0; i < sums.size(); ++i)
            QCOMPARE(shift->money(sums.at(i)), yuan(i + 1));
        QCOMPARE(shift->money(QStringLiteral("xfyy")), Money::fromCents(801));

        // A shift with nothing given starts at the clock's time and carries no money.
        Hotel(f.t()).shift(QStringLiteral("总台一号机"));
        QCOMPARE(Dialect::toDateTime(f.value(QStringLiteral("SELECT jbsj FROM u_zbyb WHERE zdh = '总台一号机'")).toString()), kNow);
        QCOMPARE(f.money(QStringLiteral("SELECT jyf + qyy FROM u_zbyb WHERE zdh = '总台一号机'")), Money());
    }

    // Levels as the session reads their rights; accounts of the last level with the password's digest.
    void levelsAndAccounts()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        Hotel h(f.t());
        // The order matters: 王五 is added before any level and so falls under the seeded 系统管理员, 张三
        // follows 前台 and belongs to it, and 李四 names his level himself.
        h.account(QStringLiteral("王五"))
            .level(QStringLiteral("前台"), {1, 17})
            .account(QStringLiteral("张三"), {.password = QStringLiteral("abc123")})
            .account(QStringLiteral("李四"), {.level = QStringLiteral("系统管理员"), .barred = 1, .locked = 1});
        QVERIFY2(h.ok(), qPrintable(h.error()));

        const auto rights = session::readRights(f.t(), QStringLiteral("前台"));
        QVERIFY(rights);
        // Goes through every right from 1 to kRightFlags, so a right granted by mistake is caught
        // as well as one that is missing.
        for (int flag = 1; flag <= session::kRightFlags; ++flag)
            QCOMPARE(rights->granted(flag), flag == 1 || flag == 17);
        const QString account = QStringLiteral("SELECT %1 FROM 操作员工表 WHERE 姓名 = ?");
        QCOMPARE(f.value(account.arg("等级名称"), {"王五"}).toString(), QStringLiteral("系统管理员"));
        QCOMPARE(f.value(account.arg("等级名称"), {"张三"}).toString(), QStringLiteral("前台"));
        // The stored value is a digest, so it is checked through passwordMatches and not compared
        // as text. The next line does the same for an account that was given no password of its
        // own.
        QVERIFY(text::passwordMatches(f.value(account.arg("密码"), {"张三"}).toString(), QStringLiteral("abc123")));
        QVERIFY(text::passwordMatches(f.value(account.arg("密码"), {"王五"}).toString(), QStringLiteral("secret")));
        QCOMPARE(f.value(account.arg("禁止登录"), {"张三"}).toInt(), 0);
        QCOMPARE(f.value(account.arg("锁定"), {"张三"}).toInt(), 0);
        QCOMPARE(f.value(account.arg("禁止登录"), {"李四"}).toInt(), 1);
        QCOMPARE(f.value(account.arg("锁定"), {"李四"}).toInt(), 1);
    }

    // Only the columns given change; NULL empties one; a removed row comes back.
    void settingRows()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        Hotel h(f.t());
        // A column left out is not touched, whereas one given as an empty QVariant is set to NULL.
        // Row 4 is removed for good; row 5 is removed and then written again with two columns.
        h.setting(2, {.integer = 3})
            .setting(3, {.text30 = QVariant()})
            .setting(6, {.time = at(QStringLiteral("2020-01-01 08:30:00"))})
            .withoutSetting(4)
            .withoutSetting(5)
            .setting(5, {.amount = QVariant::fromValue(Money::fromCents(1050)), .text30 = QStringLiteral("团体价")});
        QVERIFY2(h.ok(), qPrintable(h.error()));
        const QString row = QStringLiteral("SELECT %1 FROM 系统设置表 WHERE 编号 = ?");
        QCOMPARE(f.value(row.arg("整型值"), {2}).toInt(), 3);
        // Only the integer of row 2 was given, so its text must still hold the seeded operator.
        QCOMPARE(f.value(row.arg("字串值200"), {2}).toString(), fixtures::kSeededOperator);
        QVERIFY(f.value(row.arg("字串值30"), {3}).isNull());
        QCOMPARE(f.value(row.arg("字串值200"), {3}).toString(), QStringLiteral("标准入住"));
        QCOMPARE(Dialect::toDateTime(f.value(row.arg("时间值"), {6}).toString()), at(QStringLiteral("2020-01-01 08:30:00")));
        QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM 系统设置表 WHERE 编号 = 4")).toInt(), 0);
        QCOMPARE(f.value(row.arg("字串值30"), {5}).toString(), QStringLiteral("团体价"));
        QCOMPARE(f.money(row.arg("金币值"), {5}), Money::fromCents(1050));
        // Shows that row 5 was made anew: a column not given is NULL and does not come back with
        // an earlier value.
        QVERIFY(f.value(row.arg("字串值200"), {5}).isNull());
    }

    // A fact that cannot be written fails the test at its line with the reason, is rolled back,
    // and the builder writes nothing after it; the connection stays usable.
    void failedFactFailsTheTest_data()
    {
        // `fact` selects the branch taken in the test, `reason` is a regular expression for the
        // builder's error, and `rows` is the count the table must still have after the refusal.
        QTest::addColumn<QString>("fact");
        QTest::addColumn<QString>("reason");  // pattern of the error
        QTest::addColumn<QString>("table");   // where nothing more may appear
        QTest::addColumn<int>("rows");
        // Databases word a broken unique constraint differently, and any of these words will do.
        // The match is case-sensitive, hence both spellings of "unique".
        const QString duplicate = QStringLiteral("UNIQUE|unique|duplicate");
        QTest::newRow("two rooms 101") << "room" << "^room 101 not written: .*(" + duplicate + ")" << "客房信息表" << 1;
        QTest::newRow("two types") << "type" << "^type 标准间 not written: .*(" + duplicate + ")" << "客房规格表" << 1;
        QTest::newRow("second stay of a guest in a room") << "stay"
                                                           << "^stay of 赵一 in 101 not written: .*(" + duplicate + ")"
                                                           << "客房客人入住表" << 1;
        // Here the builder itself gives the reason, so the text is known in full; the duplicates
        // above leave the wording to the database.
        QTest::newRow("stay of a guest not added") << "stranger" << "^stay of 周五 in 101 not written: no guest 周五"
                                                   << "客房客人入住表" << 1;
        QTest::newRow("stay in a room not added") << "nowhere" << "^stay of 赵一 in 909 not written: no room 909"
                                                  << "客房客人入住表" << 1;
        QTest::newRow("two shifts of a terminal") << "shift" << "^shift of 总台2 not written: .*(" + duplicate + ")"
                                                  << "u_zbyb" << 1;
        // Ten is the number of setting rows a new test database already holds, as this test adds
        // none.
        QTest::newRow("setting without a column") << "setting" << "^setting 2 not written: no column given" << "系统设置表" << 10;
    }
    void failedFactFailsTheTest()
    {
        QFETCH(QString, fact);
        QFETCH(QString, reason);
        QFETCH(QString, table);
        QFETCH(int, rows);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        Hotel h(f.t());
        // The facts the refused ones collide with: a second room 101, type, stay or shift repeats
        // one of these, while guest 周五 and room 909 are left out on purpose.
        h.type(QStringLiteral("标准间"))
            .room(QStringLiteral("101"))
            .guest(QStringLiteral("赵一"))
            .stay(QStringLiteral("赵一"), QStringLiteral("101"))
            .shift(QStringLiteral("总台2"));
        QVERIFY2(h.ok(), qPrintable(h.error()));

        // The builder reports a refused fact as a test failure, and this turns that one failure
        // into an expected one. It covers only the next check that is made, so it has to stand
        // directly before the fact; Continue lets the checks below run.
        QEXPECT_FAIL("", "the fact is refused", Continue);
        if (fact == QLatin1String("room"))
            h.room(QStringLiteral("101"));
        else if (fact == QLatin1String("type"))
            h.type(QStringLiteral("标准间"));
        else if (fact == QLatin1String("stay"))
            h.stay(QStringLiteral("赵一"), QStringLiteral("101"), {.occupy = true});
        else if (fact == QLatin1String("stranger"))
            h.stay(QStringLiteral("周五"), QStringLiteral("101"), {.occupy = true});
        else if (fact == QLatin1String("nowhere"))
            h.stay(QStringLiteral("赵一"), QStringLiteral("909"));
        else if (fact == QLatin1String("shift"))
            h.shift(QStringLiteral("总台2"));
        else
            h.setting(2, {});
        QVERIFY(!h.ok());
        QVERIFY2(QRegularExpression(reason).match(h.error()).hasMatch(), qPrintable(h.error()));
        // A refused fact must not leave its transaction open, or the count below would be read
        // inside it.
        QVERIFY(!f.t().inTransaction());
        QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(), rows);
        // The refused stays in 101 asked to occupy the room, so a state still at 0 proves that no
        // part of such a fact was kept.
        QCOMPARE(room_board::stateText(f.t(), QStringLiteral("101")), QStringLiteral("0"));

        // Later facts are skipped and the first failure is kept.
        const QString first = h.error();
        // Both facts would be valid by themselves. No second failure is expected here, so the
        // builder must pass over them without failing the test again.
        h.room(QStringLiteral("102")).floor(QStringLiteral("一楼"));
        QCOMPARE(h.error(), first);
        QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM 客房信息表 WHERE 房间名称 = '102'")).toInt(), 0);
        // The connection is not left in a failed transaction: a new builder writes.
        Hotel again(f.t());
        // The failure sticks to the builder object and not to the connection, so the same room 102
        // goes in through a new one.
        again.room(QStringLiteral("102"));
        QVERIFY2(again.ok(), qPrintable(again.error()));
    }

    // ---- the window driver ----

    void typeGoesKeyByKey_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // Each of these characters takes two GBK bytes, so the third would bring the text to six
        // and is refused.
        QTest::newRow("limit of 4 GBK bytes, Chinese") << "sle_1" << "房间一二" << "房间";
        QTest::newRow("limit of 4 GBK bytes, Latin") << "sle_1" << "ab cd" << "ab c";
        QTest::newRow("editable drop-down list") << "ddlb_1" << "King's 套房" << "King's 套房";
        QTest::newRow("text box") << "mle_1" << "朝南, 2F" << "朝南, 2F";
        // The letter is dropped, the digits fill the places marked #, and the hyphen is stepped
        // over without being typed: 12, 3, then 4567 after it.
        QTest::newRow("edit mask: letters refused, literal skipped") << "em_1" << "12a34567" << "123-4567";
    }
    void typeGoesKeyByKey()
    {
        QFETCH(QString, control);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        Form form;
        // The fields start empty, and typing adds at the cursor, so what is shown afterwards is
        // exactly what the field let through.
        QVERIFY(driver::type(driver::child(form.window, control), typed));
        QCOMPARE(form.shown(control), shown);
    }

    // Leaving a field lets it finish: the edit mask reports a change, the edit its lost focus.
    void leaveFinishesTheField()
    {
        Form form;
        QSignalSpy modified(form.mask, &nvo_color_editmask::modified);
        QSignalSpy lost(form.limited, &nvo_color_singlelineedit::losefocus);
        driver::type(form.mask, QStringLiteral("1234567"));
        // Typing alone must not report a change, otherwise the count of one after leaving would
        // prove nothing.
        QCOMPARE(modified.count(), 0);
        driver::leave(form.mask);
        QCOMPARE(modified.count(), 1);
        // The driver sends the focus event itself, so it does not matter that the window was never
        // shown and this field never held the focus.
        driver::leave(form.limited);
        QCOMPARE(lost.count(), 1);
    }

    // The outcome of a click is there on the next line, also where the button posts it.
    void clickHandlesWhatItPosts_data()
    {
        // The rows cover the driver's different ways to click: mouse events sent to the kit's two
        // flat buttons, the inner push button of the picture button, and a plain click() on an
        // ordinary button.
        QTest::addColumn<QString>("button");
        QTest::newRow("uo_imflatbutton: posted after the release") << "cb_1";
        QTest::newRow("uo_picbutton: posted") << "uo_1";
        QTest::newRow("uo_flat_button: at the release") << "uo_2";
        QTest::newRow("uo_commandbutton") << "cb_2";
    }
    void clickHandlesWhatItPosts()
    {
        QFETCH(QString, button);
        Form form;
        QVERIFY(driver::click(form.window, button));
        QCOMPARE(form.clicks.value(button), 1);
        // The two counts together rule out a click handled twice and a click that also reached
        // another button.
        QCOMPARE(form.clicks.size(), 1);
    }

    // What the user cannot do fails the test and does nothing (the failures' texts are checked
    // in failuresNameWhatAndWhere).
    void unreachableControlsFailTheTest_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("control");
        QTest::newRow("hidden button") << "click" << "cb_3";
        QTest::newRow("disabled button") << "click" << "cb_4";
        QTest::newRow("a label") << "click" << "st_1";
        QTest::newRow("item not in the list") << "choose" << "ddlb_2";
        // sle_1 is enabled in a new Form; the test disables it before acting.
        QTest::newRow("disabled field") << "type" << "sle_1";
    }
    void unreachableControlsFailTheTest()
    {
        QFETCH(QString, action);
        QFETCH(QString, control);
        Form form;
        // Done for every row, though only the typing row acts on this field.
        form.limited->setEnabled(false);
        QWidget *target = driver::child(form.window, control);
        // The driver reports the refusal as a test failure, which is expected once; the call that
        // causes it must be the next thing that can fail.
        QEXPECT_FAIL("", "the user cannot do this", Continue);
        bool done = true;
        if (action == QLatin1String("click"))
            done = driver::click(target);
        else if (action == QLatin1String("choose"))
            done = driver::choose(form.list, QStringLiteral("三楼"));
        else
            done = driver::type(target, QStringLiteral("abc"));
        QVERIFY(!done);
        QVERIFY(form.clicks.isEmpty());
        // Also holds for the rows that do not touch the list, where it is simply the first item
        // chosen when the list was filled.
        QCOMPARE(form.list->currentIndex(), 0);
        QCOMPARE(form.limited->text(), QString());
    }

    // A pick selects the item with exactly that text and tells the window it was picked.
    void chooseIsAPick()
    {
        Form form;
        // Setting the current index in code does not make a QComboBox emit activated, so the
        // single signal counted here comes from the driver's imitation of a pick.
        QSignalSpy activated(form.list, &QComboBox::activated);
        QVERIFY(driver::choose(form.list, QStringLiteral("floor")));
        QCOMPARE(form.list->currentIndex(), 3);
        QCOMPARE(activated.count(), 1);
        // The first argument of the first signal, which is the index picked.
        QCOMPARE(activated.first().first().toInt(), 3);
    }

    // A failure names what could not be done and points at the test's line. The probes run in
    // a child process, where they fail for real.
    void failuresNameWhatAndWhere_data()
    {
        // `probe` must be the exact name of a slot in Probes, since it is looked for in the
        // child's output; `text` is plain text and is escaped before it goes into the pattern.
        QTest::addColumn<QString>("probe");
        QTest::addColumn<QString>("text");
        QTest::newRow("hidden button") << "hiddenButton" << "cannot click cb_3 in window w_form: it is hidden";
        QTest::newRow("disabled button") << "disabledButton" << "cannot click cb_4 in window w_form: it is disabled";
        QTest::newRow("a label") << "label" << "cannot click st_1 in window w_form: a QLabel is no button";
        QTest::newRow("item not in the list") << "missingItem"
                                              << "no item \"三楼\" in ddlb_2 of window w_form (items: 一楼, 二楼, Floor, floor)";
        QTest::newRow("disabled field") << "disabledField" << "cannot type into sle_1 in window w_form: it is disabled";
        // Ends at the colon because what follows is the database's own wording.
        QTest::newRow("fact refused by the database") << "duplicateRoom" << "room 101 not written: ";
    }
    void failuresNameWhatAndWhere()
    {
        QFETCH(QString, probe);
        QFETCH(QString, text);
        // This probe needs a database in the child process, so the requirement is checked here
        // too, before its output is judged. The other rows do without one.
        if (probe == QLatin1String("duplicateRoom")) {
            TestDatabase database;
            REQUIRE_DATABASE(database);
        }
        // Static, so the child runs once, for the first row that gets here, and the later rows
        // search the same output.
        static const QString output = runProbes(QStringLiteral("failures"));
        // Matches the FAIL line of this probe with its message, then any further lines up to a
        // location in tst_fixtures.cpp with some line number. A location in the driver's or the
        // builder's own file would not match, so this shows that the caller's line is the one
        // reported.
        const QRegularExpression failure(QStringLiteral("FAIL!  : Probes::%1\\(\\) %2(?s:.*?)\\n\\s*Loc: \\[[^\\]]*tst_fixtures\\.cpp\\(\\d+\\)\\]")
                                             .arg(probe, QRegularExpression::escape(text)));
        QVERIFY2(failure.match(output).hasMatch(), qPrintable(output));
    }

    // A missing control (or one of another class) ends the program, naming it and the window.
    void missingControlEndsTheProgram()
    {
        // Needs a run of its own: driver::child ends the whole process through qFatal, so no other
        // probe could follow it.
        const QString output = runProbes(QStringLiteral("missing-control"));
        QVERIFY2(output.contains(QStringLiteral("sle_1 is a nvo_color_singlelineedit, not a QComboBox in window w_form")),
                 qPrintable(output));
    }

private:
    // This program run again with FIXTURES_PROBE set; what it wrote.
    static QString runProbes(const QString &probe)
    {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The rest of the environment is passed on unchanged, so the child sees the same test
        // settings as this process.
        environment.insert(QStringLiteral("FIXTURES_PROBE"), probe);
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {});
        // Waits up to 60 seconds. The text returned instead fits none of the expected patterns, so
        // the calling test fails and prints it.
        if (!child.waitForFinished(60000))
            return QStringLiteral("<the probe did not finish>");
        // Both channels are joined because test results and the message of a fatal error can
        // arrive on different ones.
        const QString output = QString::fromUtf8(child.readAllStandardOutput() + child.readAllStandardError());
        // Either way of failing counts: a crash, as after qFatal, or the exit code that reports
        // failed tests. A child that ended well has its output marked, so that shows when the
        // caller prints it.
        const bool failed = child.exitStatus() == QProcess::CrashExit || child.exitCode() != 0;
        return failed ? output : QStringLiteral("<the probe did not fail>\n") + output;
    }
};

// Run by failuresNameWhatAndWhere in a child process: each fails on purpose.
class Probes : public QObject {
    Q_OBJECT
private slots:
    // Clicks by name, so the caller's line has to pass through two overloads of click before it is
    // reported; disabledButton below goes straight to the control.
    void hiddenButton()
    {
        Form form;
        driver::click(form.window, QStringLiteral("cb_3"));
    }
    void disabledButton()
    {
        Form form;
        driver::click(form.disabled);
    }
    void label()
    {
        Form form;
        driver::click(form.label);
    }
    void missingItem()
    {
        Form form;
        driver::choose(form.list, QStringLiteral("三楼"));
    }
    void disabledField()
    {
        Form form;
        // Has to be disabled here, because Form leaves this field usable.
        form.limited->setEnabled(false);
        driver::type(form.limited, QStringLiteral("abc"));
    }
    void duplicateRoom()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        Hotel h(f.t());
        // The second room breaks the unique name. No failure is expected beforehand, unlike in
        // failedFactFailsTheTest, so it counts as a real one.
        h.room(QStringLiteral("101")).room(QStringLiteral("101"));
    }
};

// Chooses what this process is. Without FIXTURES_PROBE it runs the suite; with one of the two
// names that runProbes sends it runs only what has to fail. A probe process never reaches
// FixturesTest, so it starts no further children.
int main(int argc, char **argv)
{
    // Made before any Form, since Qt widgets cannot be created without an application object.
    QApplication application(argc, argv);
    const QString probe = qEnvironmentVariable("FIXTURES_PROBE");
    if (probe == QLatin1String("missing-control")) {
        Form form;
        driver::child<QComboBox>(form.window, QStringLiteral("sle_1"));
        // Reached only if the control was found after all; the exit code 0 then makes runProbes
        // mark the output as a probe that did not fail.
        return 0;
    }
    if (probe == QLatin1String("failures")) {
        Probes probes;
        // qExec returns non-zero when tests failed, and runProbes reads that from the exit code.
        return QTest::qExec(&probes, argc, argv);
    }
    FixturesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_fixtures.moc"
