/*
 * Drives two lock windows through a simulated lock server and compares what came out: the boxes
 * shown, the server calls logged, the card left on the encoder and the rooms handed back. A data
 * row supplies the opening parameter, the answers and the expected results. The test then builds a
 * Desk, fills in rows or a card, queues answers and failures, and only then calls Desk::open,
 * because the window's dialogue runs inside that call. The records are read afterwards. The last
 * test needs no Desk: it calls cancelCardAsking directly with a server that fails.
 */
#include "app/all_windows.h"
#include "hotel_builder.h"
#include "locks/door_cards/card_window_parm.h"
#include "locks/door_cards/lock_server_cards.h"
#include "locks/door_cards/names.h"
#include "locks/door_cards/simulated_locks.h"
#include "message_recorder.h"
#include "platform/windows.h"
#include "response_script.h"
#include "test_database.h"
#include "test_environment.h"
#include "uikit/nvo_color_edits.h"
#include "window_driver.h"

#include <QLineEdit>
#include <QTest>

using namespace door_cards;
using simulated::Failure;

// The lock server's windows on the simulated lock server: the test window's basket run and
// buttons, and the card-cancelling window's questions and retries. Neither writes to the
// database; the rooms left without a card come back to the opener.
namespace {

// Button numbers, used both for the answers queued in the recorder and for comparing with
// Box::defaultButton.
constexpr int Yes = 1;
constexpr int No = 2;

const QString kGuest = QStringLiteral("09-06-20001");
// Owner of room 100 in the basket; a run for kGuest must not ask about that room.
const QString kOtherGuest = QStringLiteral("09-06-20002");

// The failure a data row asks for. It is a value and not a call because the rows are built before
// the Desk that arms it exists.
enum class Inject { Nothing, ConfigureFails, WriteFailsOnce, WriteFailsTwice };

struct Desk {
    TemporarySettings settings;
    TestDatabase database;
    MessageRecorder recorder;
    ResponseScript responses;
    // The expected starts of the basket run come from this time with the seconds left out:
    // 18:51:33 gives 18:51.
    FakeServerClock clock{at(QStringLiteral("2009-06-20 18:51:33"))};
    simulated::SimulatedLockServer &server = simulated::lockServer();

    // The simulated server lives outside the Desk, so its calls, card and armed failures would
    // carry over from one data row to the next. It is therefore reset here and again in the
    // destructor.
    Desk()
    {
        simulated::resetAll();
        registerAllWindows();
    }
    ~Desk() { simulated::resetAll(); }

    // Must run before open(), since the calls that are to fail happen inside it. WriteError
    // strikes the encode call in basketRun and the cancel call in cancelRun; with a count of 2 the
    // third attempt goes through. Nothing matches no branch and leaves the server working.
    void inject(Inject what)
    {
        if (what == Inject::ConfigureFails)
            server.failNext(Failure::DeviceMissing);
        else if (what == Inject::WriteFailsOnce)
            server.failNext(Failure::WriteError);
        else if (what == Inject::WriteFailsTwice)
            server.failNext(Failure::WriteError, 2);
    }
    // `planned` counts days or hours depending on `pricing`: 2 with '1' ends two days later, 3
    // with '0' ends three hours later. A failed insert skips the commit and gives false, which the
    // callers check with QVERIFY.
    bool basket(const QString &guest, const QString &room, int planned, const QString &pricing)
    {
        Transaction &t = database.sqlca();
        return t.execute(QStringLiteral("INSERT INTO 入住临时表 (房间名称, 预住天数, 记价方式, krbh) VALUES (?, ?, ?, ?)"),
                         {room, planned, pricing, guest})
               && t.commit();
    }
    int basketRows() const { return database.scalar(QStringLiteral("SELECT COUNT(*) FROM 入住临时表")).toInt(); }
    // Opens the window with `parm`, lets its run go, then `act` (may be empty); returns the rooms
    // it handed back.
    QStringList open(const char *window, const QString &parm, const std::function<void(ResponseWindow &)> &act = {})
    {
        // The reaction must be in place before the window opens, as the result is read right after
        // the opening call returns. `act` is captured by copy because the reaction is stored in
        // the script; settle() comes first so that `act` meets a window whose opening run is over.
        responses.on(QString::fromLatin1(window), [act](ResponseWindow &opened) {
            driver::settle();
            if (act)
                act(opened);
        });
        windows::openByNameWithParm(QString::fromLatin1(window), parm);
        return fromParmText(message().stringParm).rooms;
    }
    // Picks the boxes by their title, so success and error messages shown between the questions
    // don't disturb the comparison.
    QStringList questions() const
    {
        QStringList asked;
        for (const msg::Box &box : recorder.boxes()) {
            if (box.title == QStringLiteral("询问"))
                asked << box.text;
        }
        return asked;
    }
};

// A lock server that fails every call with a code and no text.
class SilentServer final : public LockServer {
public:
    bool configure(const QString &, const QString &, const QString &) override { return false; }
    bool renewGuest(const QString &) override { return false; }
    bool encode(const QString &, const QString &, const QString &, const QString &, const QString &) override { return false; }
    bool readCard(EncodedCard &) override { return false; }
    bool cancel(bool) override { return false; }
    LockError lastError() const override { return {lock_status::unknown_error, QString()}; }
};

// Builds the text under which the simulated server logs an encode call, so that expectations
// compare as plain strings. Only room, start and end vary between the calls expected here; a
// change to the log format has to be followed in this one place.
QString encodeCall(const char *room, const char *start, const char *end)
{
    return QStringLiteral("encode(%1,%2,%3,438527831,test)")
        .arg(QLatin1String(room), QString::fromUtf8(start), QString::fromUtf8(end));
}

} // namespace

// Lets Qt Test hold an Inject in a data column. The macro specialises a Qt template, so it stands
// outside the unnamed namespace and ahead of the first addColumn<Inject>.
Q_DECLARE_METATYPE(Inject)

class LockServerWindowsTest : public QObject {
    Q_OBJECT

private slots:
    // All rows share the basket that basketRun() fills. `encoded` lists the encode calls made,
    // whether or not they succeeded, and `left` the rooms that come back without a card.
    void basketRun_data()
    {
        QTest::addColumn<QString>("parm");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<Inject>("inject");
        QTest::addColumn<QStringList>("asked");  // rooms asked about
        QTest::addColumn<QStringList>("encoded");
        QTest::addColumn<QStringList>("left");

        // Room 101 is planned for 2 with pricing '1', so days: 20 June 18:51 becomes 22 June
        // 18:51.
        const QString day = encodeCall("101", "2009-06-20 18:51", "2009-06-22 18:51");
        // Room 102 is planned for 3 with pricing '0', so hours: 18:51 becomes 21:51 the same day.
        const QString hour = encodeCall("102", "2009-06-20 18:51", "2009-06-20 21:51");
        // Room 103 is planned for 40 with an empty pricing. Even 40 hours would reach 22 June
        // 10:51, but the card ends at 23:59 on the day after the start. Room 101 ends later than
        // that, so the limit doesn't apply to stays by the day.
        const QString capped = encodeCall("103", "2009-06-20 18:51", "2009-06-21 23:59");
        QTest::newRow("every room of this guest only") << kGuest << QList<int>{Yes, Yes, Yes} << Inject::Nothing
                                                      << QStringList{"101", "102", "103"}
                                                      << QStringList{day, hour, capped} << QStringList{};
        // No ends the whole run and doesn't just skip a room: 103 is not asked about, yet comes
        // back together with 102.
        QTest::newRow("no at the second question")
            << kGuest << QList<int>{Yes, No} << Inject::Nothing << QStringList{"101", "102"} << QStringList{day}
            << QStringList{"102", "103"};
        QTest::newRow("no at the first question") << kGuest << QList<int>{No} << Inject::Nothing << QStringList{"101"}
                                                 << QStringList{} << QStringList{"101", "102", "103"};
        // Room 101 is in both lists: its call was logged, but it failed, so the room still lacks a
        // card. No second answer is queued because no further question may come.
        QTest::newRow("a failed write ends the run")
            << kGuest << QList<int>{Yes} << Inject::WriteFailsOnce << QStringList{"101"} << QStringList{day}
            << QStringList{"101", "102", "103"};
        // Rooms 101 and 103 are in the basket too but were not named, so they are neither asked
        // about nor handed back.
        QTest::newRow("only the rooms named") << toParmText({kGuest, {"102"}}) << QList<int>{Yes} << Inject::Nothing
                                              << QStringList{"102"} << QStringList{hour} << QStringList{};
        QTest::newRow("no guest, no run") << QString() << QList<int>{} << Inject::Nothing << QStringList{}
                                          << QStringList{} << QStringList{};
    }
    void basketRun()
    {
        QFETCH(QString, parm);
        QFETCH(QList<int>, answers);
        QFETCH(Inject, inject);
        QFETCH(QStringList, asked);
        QFETCH(QStringList, encoded);
        QFETCH(QStringList, left);
        Desk desk;
        REQUIRE_DATABASE(desk.database);
        // Three rooms of the guest, one for each way the end of a card is worked out; the expected
        // times in basketRun_data() depend on these numbers.
        QVERIFY(desk.basket(kGuest, QStringLiteral("101"), 2, QStringLiteral("1")));
        QVERIFY(desk.basket(kGuest, QStringLiteral("102"), 3, QStringLiteral("0")));
        QVERIFY(desk.basket(kGuest, QStringLiteral("103"), 40, QString()));
        QVERIFY(desk.basket(kOtherGuest, QStringLiteral("100"), 1, QStringLiteral("1")));  // another PC's check-in
        // The guest's reservation line (a room reserved for other days) gets no card.
        QVERIFY(desk.database.sqlca().execute(
                    QStringLiteral("INSERT INTO 入住临时表 (房间名称, 预住天数, 记价方式, krbh, yd) VALUES ('104', 2, '1', ?, '1')"),
                    {kGuest})
                && desk.database.sqlca().commit());
        for (const int answer : answers)
            desk.recorder.answer(answer);
        desk.inject(inject);

        const QStringList returned = desk.open(names::w_mkxt, parm, [](ResponseWindow &window) {
            driver::click(window, QStringLiteral("cb_3"));
        });

        QStringList expectedQuestions;
        for (const QString &room : asked)
            expectedQuestions << QStringLiteral("是否开始写【%1】房卡?").arg(room);
        QCOMPARE(desk.questions(), expectedQuestions);
        QStringList encodes;
        // Other calls, such as configure, are logged as well and are left out here.
        for (const QString &call : desk.server.calls()) {
            if (call.startsWith(QLatin1String("encode")))
                encodes << call;
        }
        QCOMPARE(encodes, encoded);
        QCOMPARE(returned, left);
        if (inject == Inject::WriteFailsOnce)
            QCOMPARE(desk.recorder.last().title, QStringLiteral("错误"));
        // Three rooms of this guest, one of the other guest and the reservation line make 5. The
        // count must hold in every row, also after cards were written.
        QCOMPARE(desk.basketRows(), 5);
    }

    // The buttons: a card for a typed room, a renewal that keeps the card's start, the checks
    // that keep a wrong card or a missing room from the encoder.
    void buttons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("cardRoom");  // the card on the encoder; empty: blank
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("written");  // the card's room, start and end afterwards

        // Start and end both come from the two date fields, and the spaces around the typed room
        // must not reach the card.
        QTest::newRow("new card, room trimmed") << "cb_1" << " 101 " << "" << "写卡成功!"
                                                << "101 2009-06-21 14:00 2009-06-23 12:00";
        // Only the end comes from the fields. The start stays at the card's 20 June 18:51,
        // although the start field says 21 June 14:00.
        QTest::newRow("renewal keeps the card's start") << "cb_4" << "101" << "101" << "写卡成功!"
                                                         << "101 2009-06-20 18:51 2009-06-23 12:00";
        // The typed room is 101 but the card is for 102, so the card must keep its old end, 21
        // June 12:00.
        QTest::newRow("renewal of another room's card") << "cb_4" << "101" << "102" << "卡不对,请更换!"
                                                         << "102 2009-06-20 18:51 2009-06-21 12:00";
        QTest::newRow("only spaces typed") << "cb_1" << "   " << "" << "请输入房间号!" << "";
        // No room is typed, so this button doesn't depend on the room field; the card ends up
        // blank.
        QTest::newRow("cancel whatever card lies there") << "cb_2" << "" << "102" << "销卡成功!" << "";
    }
    void buttons()
    {
        QFETCH(QString, button);
        QFETCH(QString, typed);
        QFETCH(QString, cardRoom);
        QFETCH(QString, message);
        QFETCH(QString, written);
        Desk desk;
        REQUIRE_DATABASE(desk.database);
        if (!cardRoom.isEmpty())
            desk.server.placeCard(cardRoom, QStringLiteral("2009-06-20 18:51"), QStringLiteral("2009-06-21 12:00"),
                                  QStringLiteral("localhost"));

        // The basket is empty in this test, so opening with a guest brings no questions and no
        // answers have to be queued. Both date fields are filled for every button, with a start
        // that differs from the card's, to show which of them a button uses.
        desk.open(names::w_mkxt, kGuest, [&](ResponseWindow &window) {
            driver::child<QLineEdit>(window, QStringLiteral("sle_1"))->setText(typed);
            driver::child<nvo_color_editmask>(window, QStringLiteral("em_1"))->setText(QStringLiteral("2009-06-21 14:00"));
            driver::child<nvo_color_editmask>(window, QStringLiteral("em_2"))->setText(QStringLiteral("2009-06-23 12:00"));
            driver::click(window, button);
        });

        QCOMPARE(desk.recorder.last().text, message);
        const simulated::HeldCard card = desk.server.heldCard();
        // A blank card counts as an empty text, which is what the rows without a written card
        // expect.
        const QString held = card.blank ? QString() : QStringList({card.room, card.start, card.end}).join(QLatin1Char(' '));
        QCOMPARE(held, written);
        // The card alone would not show a rewrite with the same values, so the log is searched for
        // encode calls as well.
        if (message == QStringLiteral("请输入房间号!") || message == QStringLiteral("卡不对,请更换!")) {
            for (const QString &call : desk.server.calls())
                QVERIFY2(!call.startsWith(QLatin1String("encode")), qPrintable(call));
        }
    }

    void cancelRun_data()
    {
        QTest::addColumn<QString>("parm");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<Inject>("inject");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<bool>("cancelled");

        const QString ask = QStringLiteral("是否开始对【101】销房卡?");
        const QString configure = QStringLiteral("configure(localhost,qt)");
        const QString cancel = QStringLiteral("cancel(false)");
        const QString retry = QStringLiteral("错误[门锁通讯错误],是否继续刷卡?");
        // "|101" is a room with an empty guest in front; the last row passes a bare "101" and
        // reaches the same question. No at this point comes before any contact with the server,
        // hence the empty call list.
        QTest::newRow("no at the first question") << "|101" << QList<int>{No} << Inject::Nothing << QStringList{}
                                                 << QStringList{ask} << false;
        QTest::newRow("cancelled") << "|101" << QList<int>{Yes} << Inject::Nothing << QStringList{configure, cancel}
                                   << QStringList{ask, "销卡成功!"} << true;
        // Each Yes at the retry question starts over with configure, not just with cancel. Three
        // answers are needed: one for the opening question and one for each of the two failures.
        QTest::newRow("two failures, then cancelled")
            << "|101" << QList<int>{Yes, Yes, Yes} << Inject::WriteFailsTwice
            << QStringList{configure, cancel, configure, cancel, configure, cancel}
            << QStringList{ask, retry, retry, "销卡成功!"} << true;
        // When configure fails, cancel isn't attempted, but the same retry question follows with
        // the other error text.
        QTest::newRow("server missing, no at the retry")
            << "101" << QList<int>{Yes, No} << Inject::ConfigureFails << QStringList{configure}
            << QStringList{ask, "错误[门锁服务器不存在],是否继续刷卡?"} << false;
    }
    void cancelRun()
    {
        QFETCH(QString, parm);
        QFETCH(QList<int>, answers);
        QFETCH(Inject, inject);
        QFETCH(QStringList, calls);
        QFETCH(QStringList, texts);
        QFETCH(bool, cancelled);
        Desk desk;
        REQUIRE_DATABASE(desk.database);
        desk.server.placeCard(QStringLiteral("101"), QStringLiteral("2009-06-20 18:51"),
                              QStringLiteral("2009-06-21 12:00"), QStringLiteral("localhost"));
        for (const int answer : answers)
            desk.recorder.answer(answer);
        desk.inject(inject);

        const QStringList left = desk.open(names::w_mkxt_tf, parm);

        QCOMPARE(desk.server.calls(), calls);
        QCOMPARE(desk.recorder.texts(), texts);
        // Without a successful cancel call the card must still be there, also after a failed
        // attempt.
        QCOMPARE(desk.server.heldCard().blank, cancelled);
        QCOMPARE(left, cancelled ? QStringList() : QStringList{QStringLiteral("101")});
        // An answer left over would mean that a question expected by the row was not asked.
        QVERIFY(desk.recorder.unanswered().isEmpty());
        // The retry question offers No first: Enter gives up.
        for (const msg::Box &box : desk.recorder.boxes()) {
            if (box.text.startsWith(QStringLiteral("错误[")))
                QCOMPARE(box.defaultButton, No);
        }
    }

    // Opened with a guest and rooms, the card-cancelling window writes the guest's cards of those
    // rooms from his stays as stored: by the day from 入住时间 for the days planned, by the hour
    // for the hours; a room without his stay is reported and left, No ends the run.
    void stayCards_data()
    {
        QTest::addColumn<QStringList>("rooms");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QStringList>("encoded");
        QTest::addColumn<QStringList>("left");
        // The cards start at the stored check-in, not at the clock's 18:51: 18 June 10:00 plus 3
        // days is 21 June 10:00, and 18:00 plus 3 hours is 21:00.
        QTest::newRow("by the day and by the hour")
            << QStringList{"101", "102"} << QList<int>{Yes, Yes}
            << QStringList{encodeCall("101", "2009-06-18 10:00", "2009-06-21 10:00"),
                           encodeCall("102", "2009-06-20 18:00", "2009-06-20 21:00")}
            << QStringList{};
        // Room 103 is reported without using up an answer, and the run goes on: Yes falls to 101
        // and No to 102. The rooms left keep the order in which they were passed in.
        QTest::newRow("no stay in 103, no at 102") << QStringList{"103", "101", "102"} << QList<int>{Yes, No}
                                                   << QStringList{encodeCall("101", "2009-06-18 10:00", "2009-06-21 10:00")}
                                                   << QStringList{"103", "102"};
    }
    void stayCards()
    {
        QFETCH(QStringList, rooms);
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, encoded);
        QFETCH(QStringList, left);
        Desk desk;
        REQUIRE_DATABASE(desk.database);
        fixtures::Hotel h(desk.database.sqlca());
        h.type(QStringLiteral("标准间")).floor(QStringLiteral("一楼"));
        for (const char *room : {"101", "102", "103"})
            h.room(QString::fromLatin1(room));
        // The stays are tied to the guest by number, the same number that goes into the window's
        // parameter. Room 103 gets a room row but no stay, which is the case the second row tests.
        h.guest(QStringLiteral("赵一"), {.number = kGuest})
            .stay(kGuest, QStringLiteral("101"), {.checkIn = at(QStringLiteral("2009-06-18 10:00:00")), .days = 3, .occupy = true})
            .stay(kGuest, QStringLiteral("102"),
                  {.checkIn = at(QStringLiteral("2009-06-20 18:00:00")), .days = 3, .pricing = QStringLiteral("0"), .occupy = true});
        QVERIFY(h.ok());
        for (const int answer : answers)
            desk.recorder.answer(answer);

        QCOMPARE(desk.open(names::w_mkxt_tf, toParmText({kGuest, rooms})), left);

        QCOMPARE(desk.server.calls().filter(QStringLiteral("encode(")), encoded);
        if (rooms.contains(QStringLiteral("103")))
            QVERIFY(desk.recorder.texts().contains(QStringLiteral("取客人入住信息出错!")));
        QVERIFY(desk.recorder.unanswered().isEmpty());
        // The encoder holds one card at a time, so the last write shows: 101 after a single call,
        // 102 after both.
        QCOMPARE(desk.server.heldCard().room, encoded.isEmpty() ? QString() : encoded.size() == 1 ? QStringLiteral("101")
                                                                                                 : QStringLiteral("102"));
    }

    // A library failure without a text still asks, with the brackets empty.
    void retryQuestionWithAnEmptyText()
    {
        MessageRecorder recorder;
        recorder.answer(Yes).answer(No);
        SilentServer server;
        // Yes starts the attempt, the failure brings the retry question, and No there makes the
        // function return false.
        QVERIFY(!cancelCardAsking(server, {QStringLiteral("lockhost"), QStringLiteral("qt"), QString()},
                                  QStringLiteral("101")));
        QCOMPARE(recorder.texts(), (QStringList{QStringLiteral("是否开始对【101】销房卡?"),
                                                QStringLiteral("错误[],是否继续刷卡?")}));
    }
};

// Supplies main() for this test program. The moc include below it is needed because the Q_OBJECT
// class is defined in a source file and not in a header.
QTEST_MAIN(LockServerWindowsTest)
#include "tst_w_mkxt.moc"
