/*
 * Runs the reservation code against a test database: baskets are filled, completions and
 * cancellations are called, and the resulting rows and returned outcomes are compared with what is
 * expected. Each test builds its own fixture, which sets the clock, logs in a clerk and furnishes
 * a small hotel, and then checks that the database is usable before touching it. The usual path is
 * to put rooms into the guest's basket, turn those lines into a completion, and read the tables
 * back. Tests of refusals take a text snapshot of reservations and baskets just before the call
 * and expect the same snapshot after it. Two tests need a real server and skip themselves on the
 * embedded database.
 */
#include "frontdesk/check_in/basket_data.h"
#include "frontdesk/reservations/reservation_data.h"
#include "frontdesk/reservations/reservation_lists.h"
#include "hotel/room_state.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "other_pc.h"
#include "platform/dw_store.h"
#include "platform/globals.h"
#include "platform/operation.h"
#include "refused_updates.h"
#include "test_database.h"
#include "test_environment.h"

#include <QTest>

// Completing a reservation from the window's basket lines, reading a guest's reservations and
// cancelling one: each one operation that writes all of it or nothing.
using reservations::BasketLine;
using reservations::Completion;
using reservations::Language;
using reservations::Outcome;
using Kind = reservations::Outcome::Kind;

// Qt Test stores these types in its data tables, so they must be known to the meta-type system
// before a column of that type is added or fetched.
Q_DECLARE_METATYPE(Language)
Q_DECLARE_METATYPE(Outcome::Kind)

namespace {

// Ten days before the arrival date. The stays in the conflict cases are measured from this
// distance, so moving either date changes which of them reach the arrival day.
const QDateTime kNow = at(QStringLiteral("2026-05-10 14:30:00"));
const QString kClerk = QStringLiteral("服务员甲乙丙丁戊己庚辛壬癸子丑寅卯");  // 17 characters: wider than 16
const QString kType = QStringLiteral("标准间");
const QString kGuest = QStringLiteral("26-05-10001");  // 赵一, registered
const QString kOtherGuest = QStringLiteral("26-05-10002");  // 钱二, in house
const QDate kArrival(2026, 5, 20);
const QDate kDeparture(2026, 5, 22);
const QString kConflict = QStringLiteral("该房间该日期段已有预定或在住客!");

// Amounts are given as text so that the cents stay exact and never pass through a floating-point
// number. A text that does not parse becomes zero instead of failing, so a mistyped amount shows
// up only in a later comparison.
Money yuan(const char *text)
{
    return Money::parseOrZero(QString::fromLatin1(text));
}

// The state one test works on. Members are destroyed in reverse order, so the hotel builder, which
// was given the database's connection, goes before the database itself.
struct Fixture {
    TestDatabase database;
    FakeServerClock clock{kNow};
    MessageRecorder messages;  // none may appear: the actions show nothing
    CollectingReporter reporter;
    // Empty until the database is known to be ready. A test may use it only after its
    // REQUIRE_DATABASE line, because the constructor returns early when there is no database.
    std::optional<fixtures::Hotel> hotel;

    // Globals are reset first so that nothing from an earlier test leaks in, and the login comes
    // after that because a reset following it could undo it. The destructor resets them again for
    // the next test.
    Fixture()
    {
        resetGlobals();
        session::logIn(kClerk, QStringLiteral("前台"), QString(), kNow);
        if (!database.isReady())
            return;
        hotel.emplace(database.sqlca());
        // Four rooms of one type: 101 and 104 in the default state, 102 occupied and 103 out of
        // order. The tests rely on these numbers and states, so a change here reaches nearly all
        // of them.
        hotel->type(kType, {Money::fromYuan(300)})
            .floor(QStringLiteral("一楼"))
            .room(QStringLiteral("101"))
            .room(QStringLiteral("102"), {.state = room_state::Occupied})
            .room(QStringLiteral("103"), {.state = room_state::OutOfOrder})
            .room(QStringLiteral("104"))
            .guest(QStringLiteral("赵一"), {.number = kGuest, .left = 3})
            .guest(QStringLiteral("钱二"), {.number = kOtherGuest, .left = 0});
    }
    ~Fixture() { resetGlobals(); }

    Transaction &t() { return database.sqlca(); }

    // A line put into the guest's basket as the reservation window does.
    std::optional<BasketLine> add(const QString &room, Money amount, int days = 3, int discount = 100,
                                  const QString &note = {})
    {
        basket::Entry entry;
        entry.room = room;
        entry.type = kType;
        entry.days = days;
        entry.price = amount;
        entry.discount = discount;
        entry.note = note;
        entry.beds = 2;
        entry.guest = kGuest;
        if (!basket::addRoom(entry, &reporter, basket::Admission::Reservation))
            return std::nullopt;
        // Carries the same values as the entry just stored, so the completion's line and the
        // basket row describe the same room. When the basket refuses the room, the caller gets no
        // line and the reason is left in the reporter.
        return BasketLine{room, kType, days, amount, discount, note};
    }

    // The texts are padded with blanks on purpose. The stored rows are later compared with the
    // bare values, so a completion that stopped trimming would fail there. The dates are the
    // default period, 20 to 22 May, and tests that need others overwrite them afterwards.
    Completion completion(const QList<BasketLine> &lines, Language language = Language::Chinese)
    {
        Completion c;
        c.language = language;
        c.guest = QStringLiteral(" %1 ").arg(kGuest);
        c.guestName = QStringLiteral("赵一 ");
        c.booker = QStringLiteral(" 孙经理 ");
        c.phone = QStringLiteral(" 13800000000 ");
        c.arrival = kArrival;
        c.departure = kDeparture;
        c.lines = lines;
        return c;
    }

    // A reservation row of another guest or an earlier completion, committed; its u_id.
    qint64 reserve(const QString &room, const QDate &arrival, const QDate &departure, const QString &guest = kOtherGuest)
    {
        // Writes directly to the table, past the checks of a completion, so a test can set up a
        // row whatever the basket holds. The name is left empty and days, price and discount are
        // fixed, since the callers depend only on room, guest and dates.
        const auto row = t().selectOne(QStringLiteral("INSERT INTO u_kfydb (fjh, krbh, xm, ksrq, jcrq, ts, fj, zk) "
                                                      "VALUES (?, ?, '', ?, ?, 1, 100, 100) RETURNING u_id"),
                                       {room, guest, arrival, departure});
        // Zero stands for failure, which lets callers test the result as a plain condition. The
        // commit makes the row part of the starting state, so a later rollback cannot remove it.
        if (!row || !t().commit())
            return 0;
        return row->integer(QStringLiteral("u_id"));
    }

    QList<Row> rows(const QString &sql, const QVariantList &binds = {})
    {
        const QList<Row> result = t().select(sql, binds);
        // Ends the transaction the read may have opened, so the check leaves nothing pending on
        // the connection. It would also discard uncommitted changes, so whatever a test sets up
        // has to be committed before it reads through here.
        t().rollback();
        return result;
    }
    int count(const QString &from) { return database.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(from)).toInt(); }

    // The reservations and baskets, as text, to compare before and after.
    QStringList snapshot()
    {
        // Both queries are ordered so that equal contents give equal lists. Amounts, names and
        // notes are not part of the text: the comparison shows added, missing or moved rows, not
        // an altered price.
        QStringList lines;
        for (const Row &row : rows(QStringLiteral("SELECT u_id, fjh, krbh, ksrq, jcrq FROM u_kfydb ORDER BY u_id")))
            lines << QStringLiteral("reservation %1 %2 %3 %4 %5")
                         .arg(row.text(QStringLiteral("u_id")), row.text(QStringLiteral("fjh")), row.text(QStringLiteral("krbh")),
                              row.dateTime(QStringLiteral("ksrq")).toString(), row.dateTime(QStringLiteral("jcrq")).toString());
        for (const Row &row : rows(QStringLiteral("SELECT krbh, 房间名称 FROM 入住临时表 ORDER BY krbh, 房间名称")))
            lines << QStringLiteral("basket %1 %2").arg(row.text(QStringLiteral("krbh")), row.text(QStringLiteral("房间名称")));
        return lines;
    }
};

// How a completion is kept from writing.
enum class Spoil { ReservedMeanwhile, StayOverlaps, SharedRoomStay, SameRoomTwice, UnknownRoom, InsertRefused, BasketKept };

} // namespace

// Stands outside the unnamed namespace because the macro specializes a Qt template and has to be
// used at global scope.
Q_DECLARE_METATYPE(Spoil)

class ReservationDataTest : public QObject {
    Q_OBJECT
private slots:
    // The reservation basket takes any room that stands in no basket, whatever its state; the
    // check-in basket keeps its rule. Its free-room list is the rooms it takes.
    void reservationBasketAdmitsAnyFreeRoom()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.add(QStringLiteral("102"), yuan("300")));  // occupied
        QVERIFY(f.add(QStringLiteral("103"), yuan("300")));  // out of order
        QVERIFY(!f.add(QStringLiteral("103"), yuan("300")));
        // The texts are read by position: the two accepted rooms added none, so the first refusal
        // is at 0, the unknown room at 1 and the check-in refusal at 2. An extra report anywhere
        // before would shift them.
        QCOMPARE(f.reporter.texts().value(0), basket::inBasketText(QStringLiteral("103")));
        QVERIFY(!f.add(QStringLiteral("999"), yuan("300")));
        QCOMPARE(f.reporter.texts().value(1), basket::unknownRoomText(QStringLiteral("999")));
        basket::Entry checkIn{QStringLiteral("102"), kType, 1, yuan("300"), 100, {}, 1, QStringLiteral("1"), kOtherGuest};
        // Without an admission argument the check-in rule applies, so the occupied room 102 is
        // turned down here although the reservation basket has just taken it. Room 104 then passes
        // under the same rule.
        QVERIFY(!basket::addRoom(checkIn, &f.reporter));
        QCOMPARE(f.reporter.texts().value(2), basket::notLettableText(QStringLiteral("102")));
        checkIn.room = QStringLiteral("104");
        QVERIFY(basket::addRoom(checkIn, &f.reporter));

        const auto rooms = [&](const std::optional<QString> &type, basket::Admission admission) {
            const auto free = basket::readFreeRooms(f.t(), type, admission);
            QStringList names;
            for (const basket::FreeRoom &room : free.value_or(QList<basket::FreeRoom>{}))
                names << room.room;
            // A failed read gets a text of its own, otherwise it would look the same as a list
            // with no free rooms.
            return free ? names : QStringList{QStringLiteral("read failed")};
        };
        // 102 and 103 stand in the guest's basket and 104 in the check-in one, which leaves 101. A
        // room in either kind of basket is therefore missing from the list.
        QCOMPARE(rooms(std::nullopt, basket::Admission::Reservation), QStringList{QStringLiteral("101")});
        f.hotel->type(QStringLiteral("单人间")).room(QStringLiteral("201"), {.state = room_state::ToClean});
        QCOMPARE(rooms(std::nullopt, basket::Admission::Reservation), (QStringList{QStringLiteral("101"), QStringLiteral("201")}));
        QCOMPARE(rooms(QStringLiteral("单人间"), basket::Admission::Reservation), QStringList{QStringLiteral("201")});
        // Room 201 is still to be cleaned, so it may be reserved for later but not let now. That
        // is the one difference between this list and the reservation list above.
        QCOMPARE(rooms(std::nullopt, basket::Admission::CheckIn), QStringList{QStringLiteral("101")});
    }

    // A completion stores one row per line, to the cent, names the guest, booker, operator and
    // the days at midnight, and takes this window's lines out of the basket; another PC's line
    // for the same guest stays.
    void completionStoresEveryLine()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        const auto first = f.add(QStringLiteral("104"), yuan("388.60"), 3, 95, QStringLiteral("靠窗"));
        const auto second = f.add(QStringLiteral("102"), yuan("189.05"), 2, 90);
        QVERIFY(first && second);
        // Belongs to the same guest but is not handed to the completion. It shows that the basket
        // is cleared by the lines given and not by guest number, which would take this row too.
        basket::Entry otherPcsLine{QStringLiteral("101"), kType, 1, yuan("300"), 100, {}, 2, QStringLiteral("1"), kGuest};
        QVERIFY(basket::addRoom(otherPcsLine, &f.reporter, basket::Admission::Reservation));
        BasketLine noRoom{QString(), kType, 1, yuan("50"), 100, {}};

        // The line without a room sits between the two real ones, so skipping it must not end the
        // loop early. Its 50 yuan stay out of the total: 388.60 + 189.05 = 577.65 for two rooms.
        const Outcome outcome = reservations::complete(f.completion({*first, noRoom, *second}));

        QCOMPARE(outcome.kind, Kind::Done);
        QCOMPARE(outcome.title, QStringLiteral("操作成功"));
        QCOMPARE(outcome.text, QStringLiteral("客人编号：26-05-10001\n姓名：赵一\n此次预订房2套\n预价合计：￥577.65元\n"
                                              "入住时根据预住天数计算应预收费用."));
        const QList<Row> stored = f.rows(QStringLiteral("SELECT fjh, krbh, xm, ydr, lxdh, ydczy, ksrq, jcrq, ts, fj, zk, bz "
                                                        "FROM u_kfydb ORDER BY fjh"));
        QCOMPARE(stored.size(), 2);
        for (const Row &row : stored) {
            QCOMPARE(row.text(QStringLiteral("krbh")), kGuest);
            QCOMPARE(row.text(QStringLiteral("xm")), QStringLiteral("赵一"));
            QCOMPARE(row.text(QStringLiteral("ydr")), QStringLiteral("孙经理"));
            QCOMPARE(row.text(QStringLiteral("lxdh")), QStringLiteral("13800000000"));
            // The operator's code is longer than 16 characters, so this comparison also shows that
            // it is stored uncut.
            QCOMPARE(row.text(QStringLiteral("ydczy")), kClerk);
            QCOMPARE(row.dateTime(QStringLiteral("ksrq")), kArrival.startOfDay());
            QCOMPARE(row.dateTime(QStringLiteral("jcrq")), kDeparture.startOfDay());
        }
        // The rows come back by room number, so 102 is first although it was the last line of the
        // completion.
        QCOMPARE(stored[0].text(QStringLiteral("fjh")), QStringLiteral("102"));
        QCOMPARE(stored[0].money(QStringLiteral("fj")), yuan("189.05"));
        QCOMPARE(stored[0].integer(QStringLiteral("ts")), 2);
        QCOMPARE(stored[0].money(QStringLiteral("zk")), Money::fromYuan(90));
        QCOMPARE(stored[1].money(QStringLiteral("fj")), yuan("388.60"));
        // The days come from the basket line, not from the dates: this row keeps 3 although 20 to
        // 22 May is two nights.
        QCOMPARE(stored[1].integer(QStringLiteral("ts")), 3);
        QCOMPARE(stored[1].money(QStringLiteral("zk")), Money::fromYuan(95));
        QCOMPARE(stored[1].text(QStringLiteral("bz")), QStringLiteral("靠窗"));
        QCOMPARE(f.snapshot().filter(QStringLiteral("basket")), QStringList{QStringLiteral("basket 26-05-10001 101")});
        // The completion reports through its return value alone, and showing the message is left
        // to the window that called it.
        QVERIFY(f.messages.boxes().isEmpty());
    }

    // A room taken on a day of the period refuses the whole completion: nothing is stored and the
    // basket stays as it was. So does a statement that fails.
    void refusedCompletionStoresNothing_data()
    {
        QTest::addColumn<Spoil>("spoil");
        QTest::addColumn<Language>("language");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("title");
        // The order of the columns is the order in which each row streams its values, and the
        // names must match those fetched in the test below.
        QTest::addColumn<QString>("text");  // the first line of the message

        QTest::newRow("reservation leaving on the arrival day")
            << Spoil::ReservedMeanwhile << Language::Chinese << Kind::Refused << "提示" << kConflict;
        QTest::newRow("English window") << Spoil::ReservedMeanwhile << Language::English << Kind::Refused << "error"
                                        << "this time has room reservation or room is occupied!";
        QTest::newRow("in-house stay over the arrival day")
            << Spoil::StayOverlaps << Language::Chinese << Kind::Refused << "提示" << kConflict;
        QTest::newRow("second guest of a shared room")
            << Spoil::SharedRoomStay << Language::Chinese << Kind::Refused << "提示" << kConflict;
        QTest::newRow("the same room twice") << Spoil::SameRoomTwice << Language::Chinese << Kind::Refused << "提示" << kConflict;
        QTest::newRow("room deleted meanwhile") << Spoil::UnknownRoom << Language::Chinese << Kind::Refused << "提示"
                                                << basket::unknownRoomText(QStringLiteral("102"));
        // The last two rows expect Failed instead of Refused. Refused means that the data forbid
        // the reservation, Failed that a statement went wrong, and the two differ in title as
        // well.
        QTest::newRow("insert refused") << Spoil::InsertRefused << Language::Chinese << Kind::Failed << "出错"
                                        << "写入 \"u_kfydb\" 出错!";
        QTest::newRow("basket removal refused")
            << Spoil::BasketKept << Language::Chinese << Kind::Failed << "出错" << basket::kRemoveFailed;
    }
    void refusedCompletionStoresNothing()
    {
        QFETCH(Spoil, spoil);
        QFETCH(Language, language);
        QFETCH(Kind, kind);
        QFETCH(QString, title);
        QFETCH(QString, text);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // Three rooms; the trouble is with the second.
        QList<BasketLine> lines;
        // The lines go into the basket while all three rooms are still usable, and the trouble is
        // made afterwards, as if it came up while the window stood open. Since the first room is
        // fine in most cases, a completion that kept the work done before the refusal would leave
        // a row behind.
        for (const char *room : {"101", "102", "104"})
            lines << f.add(QString::fromLatin1(room), yuan("300")).value();
        switch (spoil) {
        case Spoil::ReservedMeanwhile:
            // Reserved from 17 to 20 May, while the new guest arrives on the 20th. Both ends of a
            // period count as taken, so sharing this single day is already a conflict.
            QVERIFY(f.reserve(QStringLiteral("102"), kArrival.addDays(-3), kArrival));
            break;
        case Spoil::StayOverlaps:
            // Checked in on 18 May at 23:00 for three days, so the stay runs to the 21st and
            // covers the arrival on the 20th. The late hour makes the time of day matter if days
            // are counted carelessly.
            f.hotel->stay(kOtherGuest, QStringLiteral("102"), {.checkIn = kArrival.addDays(-2).startOfDay().addSecs(23 * 3600), .days = 3});
            break;
        case Spoil::SharedRoomStay:
            // Both guests check in on 10 May. The first leaves on the 11th, well before the
            // arrival, and the second stays eleven days, to the 21st. Looking at only one stay of
            // the room could miss the conflict.
            f.hotel->guest(QStringLiteral("孙三"), {.number = QStringLiteral("26-05-10003")})
                .stay(kOtherGuest, QStringLiteral("102"), {.checkIn = kNow, .days = 1, .beds = 1})
                .stay(QStringLiteral("孙三"), QStringLiteral("102"), {.checkIn = kNow, .days = 11, .beds = 1});
            break;
        case Spoil::SameRoomTwice:
            // No reservation or stay blocks room 101 beforehand, so the clash lies between two
            // lines of the same completion.
            lines[1] = lines[0];
            break;
        case Spoil::UnknownRoom:
            // The basket line for 102 remains while the room's own record goes, so the completion
            // has to look the room up again and cannot rely on the check made when it was added.
            QVERIFY(f.t().execute(QStringLiteral("DELETE FROM 客房信息表 WHERE 房间名称 = '102'")) && f.t().commit());
            break;
        case Spoil::InsertRefused:
            QVERIFY(fixtures::refuseStatements(f.t(), QStringLiteral("u_kfydb"), QStringLiteral("INSERT")));
            break;
        case Spoil::BasketKept:
            // Here the rooms themselves are free and only the clearing of the basket fails. The
            // reservations must not survive that, or the same lines could be completed a second
            // time.
            QVERIFY(fixtures::refuseStatements(f.t(), QStringLiteral("入住临时表"), QStringLiteral("DELETE")));
            break;
        }
        // Taken after the trouble is set up, because some cases add or remove rows themselves.
        // Only what the completion changes may show as a difference.
        const QStringList before = f.snapshot();

        const Outcome outcome = reservations::complete(f.completion(lines, language));

        QCOMPARE(outcome.kind, kind);
        QCOMPARE(outcome.title, title);
        // The message may go on after its first line, for instance with details of the failure, so
        // only that line is compared.
        QCOMPARE(outcome.text.section(QLatin1Char('\n'), 0, 0), text);
        QCOMPARE(f.snapshot(), before);
        QVERIFY(!f.t().inTransaction());
    }

    // A guest whose record is gone meanwhile is reserved all the same: the rows carry his number
    // and an empty name, in both windows.
    void guestWithoutRecordIsReservedWithoutName_data()
    {
        QTest::addColumn<Language>("language");
        QTest::newRow("Chinese window") << Language::Chinese;
        QTest::newRow("English window") << Language::English;
    }
    void guestWithoutRecordIsReservedWithoutName()
    {
        QFETCH(Language, language);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        const auto first = f.add(QStringLiteral("101"), yuan("300"));
        const auto second = f.add(QStringLiteral("104"), yuan("200"));
        QVERIFY(first && second);
        // The record is deleted after the lines are in the basket. The completion still carries a
        // name, yet the stored name is expected to be empty, so the name comes from the guest's
        // record and not from what the window passed in.
        QVERIFY(f.t().execute(QStringLiteral("DELETE FROM 客人信息表 WHERE 客人编号 = ?"), {kGuest}) && f.t().commit());

        const Outcome outcome = reservations::complete(f.completion({*first, *second}, language));

        QCOMPARE(outcome.kind, Kind::Done);
        // Checked before the loop, since a loop over no rows would pass without comparing
        // anything.
        QCOMPARE(f.rows(QStringLiteral("SELECT fjh, krbh, xm FROM u_kfydb ORDER BY fjh")).size(), 2);
        for (const Row &row : f.rows(QStringLiteral("SELECT fjh, krbh, xm FROM u_kfydb ORDER BY fjh"))) {
            QCOMPARE(row.text(QStringLiteral("krbh")), kGuest);
            QCOMPARE(row.text(QStringLiteral("xm")), QString());
        }
        QCOMPARE(f.snapshot().filter(QStringLiteral("basket")), QStringList());
    }

    // Nothing to complete: no guest, no line with a room, or dates the wrong way round. Nothing is
    // written; the English window says nothing of an empty basket.
    void nothingToComplete_data()
    {
        QTest::addColumn<QString>("guest");
        QTest::addColumn<bool>("withLine");
        QTest::addColumn<QDate>("departure");
        QTest::addColumn<Language>("language");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");

        // A guest number of blanks counts as no guest. Declined carries neither title nor text, so
        // the window has nothing to show, whereas Refused brings a message.
        QTest::newRow("no guest") << " " << true << kDeparture << Language::Chinese << Kind::Declined << "" << "";
        QTest::newRow("no room") << kGuest << false << kDeparture << Language::Chinese << Kind::Refused << "提示"
                                 << "此操作未订任何房间！";
        QTest::newRow("no room, English window") << kGuest << false << kDeparture << Language::English << Kind::Declined
                                                 << "" << "";
        QTest::newRow("departure before arrival")
            << kGuest << true << kArrival.addDays(-1) << Language::Chinese << Kind::Refused << "提示"
            << "预离日期不能早于预到日期，请重新选择停留日期！";
        QTest::newRow("departure before arrival, English window")
            << kGuest << true << kArrival.addDays(-1) << Language::English << Kind::Refused << "error"
            << "the date of departure is before the date of arrival, please choose the dates of stay again!";
        // A departure that was never chosen is an invalid date, and it gets the same message as
        // one before the arrival.
        QTest::newRow("no departure") << kGuest << true << QDate() << Language::Chinese << Kind::Refused << "提示"
                                      << "预离日期不能早于预到日期，请重新选择停留日期！";
    }
    void nothingToComplete()
    {
        QFETCH(QString, guest);
        QFETCH(bool, withLine);
        QFETCH(QDate, departure);
        QFETCH(Language, language);
        QFETCH(Kind, kind);
        QFETCH(QString, title);
        QFETCH(QString, text);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // The list is never quite empty: it holds a line whose room is only blanks. That line must
        // count as no room, so the cases without a real line test the trimming as well.
        QList<BasketLine> lines{BasketLine{QStringLiteral("  "), kType, 1, yuan("100"), 100, {}}};
        if (withLine)
            lines << f.add(QStringLiteral("101"), yuan("300")).value();
        Completion completion = f.completion(lines, language);
        completion.guest = guest;
        completion.departure = departure;
        const QStringList before = f.snapshot();

        const Outcome outcome = reservations::complete(completion);

        QCOMPARE(outcome.kind, kind);
        QCOMPARE(outcome.title, title);
        QCOMPARE(outcome.text, text);
        QCOMPARE(f.snapshot(), before);
    }

    // The question before a completion counts the lines with a room and sums their amounts.
    void confirmationText_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("text");

        QTest::newRow("Chinese") << Language::Chinese
                                 << "请确认以下数据是否正确：\n客人编号：26-05-10001 姓名：赵一.此次预订房2套.\n预价合计：￥1029.05元.\n"
                                    "入住时根据预住天数计算应预收费用！";
        QTest::newRow("English") << Language::English << "account no：26-05-10001 name：赵一.2.\ntotal destine price：1029.05.";
    }
    void confirmationText()
    {
        QFETCH(Language, language);
        QFETCH(QString, text);
        Completion completion;
        completion.language = language;
        completion.guest = QStringLiteral(" 26-05-10001 ");
        completion.guestName = QStringLiteral(" 赵一 ");
        // Three lines, of which two name a room: 840 + 189.05 = 1029.05. Amounts are summed as
        // they stand, neither multiplied by the days nor reduced by the discount.
        completion.lines = {BasketLine{QStringLiteral("101"), kType, 3, yuan("840"), 100, {}},
                            BasketLine{QString(), kType, 1, yuan("50"), 100, {}},
                            BasketLine{QStringLiteral("102"), kType, 1, yuan("189.05"), 95, {}}};
        QCOMPARE(reservations::confirmationText(completion), text);
    }

    // Two PCs reserving one room for overlapping days: the second waits for the first at the room
    // and then sees its reservation.
    void twoPcsReserveOverlappingDays()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        if (TestDatabase::backend() != QLatin1String("postgres"))
            QSKIP("the embedded database lets one PC write at a time");
        const auto line = f.add(QStringLiteral("101"), yuan("300"));
        QVERIFY(line);
        // The other PC takes the room and inserts a reservation from 22 to 24 May, which meets
        // this completion's period on its departure day. The insert is not yet visible here while
        // that operation is open, so a completion that checked without waiting for the room would
        // find it free and both would be stored.
        OtherPc other(f.database.connectionSpec(), [&](Operation &op) {
            return basket::holdRoom(op, QStringLiteral("101"), QStringLiteral("出错"))
                && op.execute(QStringLiteral("INSERT INTO u_kfydb (fjh, krbh, ksrq, jcrq, ts, fj, zk) VALUES (?, ?, ?, ?, 1, 100, 100)"),
                              {QStringLiteral("101"), kOtherGuest, kDeparture, kDeparture.addDays(2)}, QStringLiteral("出错"));
        });
        QVERIFY2(other.hold(), qPrintable(other.failure()));
        const Outcome outcome = reservations::complete(f.completion({*line}));
        QVERIFY2(other.finish(), "the completion did not wait for the other PC's reservation of the room");

        QCOMPARE(outcome.kind, Kind::Refused);
        QCOMPARE(outcome.text, kConflict);
        // The one reservation left is the other PC's, and the one basket row is this guest's line,
        // kept so that the clerk can choose other dates.
        QCOMPARE(f.count(QStringLiteral("u_kfydb")), 1);
        QCOMPARE(f.count(QStringLiteral("入住临时表")), 1);
    }

    // A commit the server refuses is a failure: nothing stays, the basket is kept.
    void refusedCommitStoresNothing()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        if (TestDatabase::backend() != QLatin1String("postgres"))
            QSKIP("a check deferred to the commit needs the server");
        const auto line = f.add(QStringLiteral("101"), yuan("300"));
        QVERIFY(line);
        // Every statement succeeds and only the commit is refused, so a completion that ignored
        // the result of its commit would report success here. The server's own words are expected
        // in the outcome's text.
        QVERIFY(fixtures::refuseCommitsAfterInsert(f.t(), QStringLiteral("u_kfydb")));
        const QStringList before = f.snapshot();

        const Outcome outcome = reservations::complete(f.completion({*line}));

        QCOMPARE(outcome.kind, Kind::Failed);
        QVERIFY2(outcome.text.contains(QStringLiteral("refused at commit")), qPrintable(outcome.text));
        QCOMPARE(f.snapshot(), before);
    }

    // A guest's reservations by arrival then room, every column read; another guest's are not his.
    void readReservationsOfAGuest()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // The later stay is completed first and the sooner one second, so the order of insertion
        // is the opposite of the order by arrival. A list that came back in order of u_id would
        // fail.
        const auto later = f.add(QStringLiteral("104"), yuan("388.60"), 3, 95, QStringLiteral("靠窗"));
        QVERIFY(later);
        Completion completion = f.completion({*later});
        completion.arrival = kArrival.addDays(10);
        completion.departure = kArrival.addDays(12);
        QCOMPARE(reservations::complete(completion).kind, Kind::Done);
        const auto sooner = f.add(QStringLiteral("101"), yuan("300"), 1);
        QVERIFY(sooner);
        QCOMPARE(reservations::complete(f.completion({*sooner})).kind, Kind::Done);
        // Another guest's row on the same arrival day. It must be missing from this guest's two
        // reservations but is counted in the list of arrivals further down, which takes no guest
        // and so has three.
        QVERIFY(f.reserve(QStringLiteral("102"), kArrival, kDeparture));

        const auto read = reservations::readReservations(QStringLiteral(" %1 ").arg(kGuest));

        QVERIFY(read);
        QCOMPARE(read->size(), 2);
        QCOMPARE(read->at(0).room, QStringLiteral("101"));
        QCOMPARE(read->at(0).arrival, kArrival);
        const reservations::Reservation &r = read->at(1);
        QVERIFY(r.id > 0);
        QCOMPARE(r.room, QStringLiteral("104"));
        QCOMPARE(r.guest, kGuest);
        QCOMPARE(r.name, QStringLiteral("赵一"));
        QCOMPARE(r.booker, QStringLiteral("孙经理"));
        QCOMPARE(r.phone, QStringLiteral("13800000000"));
        QCOMPARE(r.operatorCode, kClerk);
        QCOMPARE(r.arrival, kArrival.addDays(10));
        QCOMPARE(r.departure, kArrival.addDays(12));
        QCOMPARE(r.days, 3);
        QCOMPARE(r.amount, yuan("388.60"));
        QCOMPARE(r.discount, 95);
        QCOMPARE(r.note, QStringLiteral("靠窗"));

        // The room list of 预定处理 shows the same rows, by position.
        dw::DataStore list(reservations::d_kfydb());
        QCOMPARE(list.retrieve(f.t(), {kGuest}), 2);
        // Rows and columns of a data store count from 1, so this is the second row's second
        // column. The position of the amount is checked too, because a column moved in the
        // definition would break code that reads by number.
        QCOMPARE(list.item(2, 2).toString().trimmed(), QStringLiteral("104"));
        QCOMPARE(list.columnNumber(QStringLiteral("fj")), 11);
        QCOMPARE(list.itemMoney(2, QStringLiteral("fj")), yuan("388.60"));
        dw::DataStore arrivals(reservations::d_kfydtx());
        QCOMPARE(arrivals.retrieve(f.t()), 3);

        // Comes last because nothing can read the table after this. A failed read must give no
        // value at all, not an empty list, which would tell the window that the guest has no
        // reservations.
        QVERIFY(f.t().execute(QStringLiteral("DROP TABLE u_kfydb")) && f.t().commit());
        QVERIFY(!reservations::readReservations(kGuest));
    }

    // Cancelling takes out the clicked reservation alone: the guest's other reservation of the
    // same room stays. One gone meanwhile, or of another guest, is a failure that changes nothing.
    void cancelOneReservation()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // Two reservations of the same room by the same guest, ten days apart, differ only in
        // their dates and u_id. Cancelling by guest and room would remove both.
        const qint64 first = f.reserve(QStringLiteral("101"), kArrival, kDeparture, kGuest);
        const qint64 second = f.reserve(QStringLiteral("101"), kArrival.addDays(10), kDeparture.addDays(10), kGuest);
        const qint64 others = f.reserve(QStringLiteral("104"), kArrival, kDeparture, kOtherGuest);
        QVERIFY(first && second && others);
        QCOMPARE(reservations::cancelQuestion(QStringLiteral(" 26-05-10001"), QStringLiteral("101 ")),
                 QStringLiteral("确认要取消客人:26-05-10001房间:101的预定吗?"));

        const Outcome done = reservations::cancel(kGuest, first);

        QCOMPARE(done.kind, Kind::Done);
        const auto left = reservations::readReservations(kGuest);
        QVERIFY(left);
        QCOMPARE(left->size(), 1);
        QCOMPARE(left->at(0).id, second);

        // The first id was cancelled just above, so it matches no row, and the other belongs to a
        // different guest. Both must fail the same way, which means that guest and id have to
        // match together and that removing no row counts as an error.
        for (const qint64 id : {first, others}) {
            const QStringList before = f.snapshot();
            const Outcome failed = reservations::cancel(kGuest, id);
            QCOMPARE(failed.kind, Kind::Failed);
            QCOMPARE(failed.title, QStringLiteral("出错"));
            QCOMPARE(failed.text, QStringLiteral("写入 \"u_kfydb\" 出错!"));
            QCOMPARE(f.snapshot(), before);
        }
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so the generated moc
// code has to be included here, after the class.
QTEST_MAIN(ReservationDataTest)
#include "tst_reservation_data.moc"
