#include "app/all_windows.h"
#include "hotel_builder.h"
#include "locks/door_cards/card_window_parm.h"
#include "locks/door_cards/names.h"
#include "locks/door_cards/simulated_locks.h"
#include "message_recorder.h"
#include "platform/windows.h"
#include "response_script.h"
#include "test_database.h"
#include "test_environment.h"
#include "window_driver.h"

#include <QTest>

using namespace door_cards;
using simulated::Failure;

// The encoder window on the simulated card encoder: the room comes from the card, the guest
// must hold a stay there in an occupied room, the card gets the stay's validity with every other
// character kept, and failures lead back to the question without writing anything.
namespace {

constexpr int Yes = 1;
constexpr int No = 2;
const QString kPassword = QStringLiteral("B7E2C9");

struct Desk {
    TemporarySettings settings;
    TestDatabase database;
    MessageRecorder recorder;
    ResponseScript responses;
    simulated::SimulatedCardEncoder &encoder = simulated::cardEncoder();
    QString zhao, qian;  // guest numbers

    Desk()
    {
        simulated::resetAll();
        registerAllWindows();
        settings.writeProgramFile(QStringLiteral("log.ini"), "[MK]\nsyspass=B7E2C9\n");
    }
    ~Desk() { simulated::resetAll(); }

    // 812 occupied by 赵 by the day from 2026-12-16 14:05 for 3 days, shared with 钱 by the hour
    // from 22:30 for 3 hours; 305 partly occupied by 赵; 306 being cleaned with 赵's stay still
    // there; 307 occupied with no stay row.
    bool furnish()
    {
        fixtures::Hotel h(database.sqlca());
        h.type(QStringLiteral("标准间")).floor(QStringLiteral("一楼"));
        h.room(QStringLiteral("812"), {.state = room_state::Occupied})
            .room(QStringLiteral("305"), {.state = room_state::PartlyOccupied})
            .room(QStringLiteral("306"), {.state = room_state::ToClean})
            .room(QStringLiteral("307"), {.state = room_state::Occupied})
            .guest(QStringLiteral("赵一"))
            .guest(QStringLiteral("钱二"))
            .stay(QStringLiteral("赵一"), QStringLiteral("812"), {.checkIn = at(QStringLiteral("2026-12-16 14:05:00")), .days = 3})
            .stay(QStringLiteral("钱二"), QStringLiteral("812"),
                  {.checkIn = at(QStringLiteral("2026-12-16 22:30:00")), .days = 3, .pricing = QStringLiteral("0")})
            .stay(QStringLiteral("赵一"), QStringLiteral("305"), {.checkIn = at(QStringLiteral("2026-12-16 10:00:00")), .days = 2, .pricing = QStringLiteral("0")})
            .stay(QStringLiteral("赵一"), QStringLiteral("306"), {.checkIn = at(QStringLiteral("2026-12-16 10:00:00"))});
        zhao = h.guestNumber(QStringLiteral("赵一"));
        qian = h.guestNumber(QStringLiteral("钱二"));
        // The room row names 赵 while no stay row backs it.
        return h.ok()
               && database.sqlca().execute(QStringLiteral("UPDATE 客房信息表 SET 客人编号 = ? WHERE 房间名称 = '307'"), {zhao})
               && database.sqlca().commit();
    }
    QString guest(const QString &name) const { return name == QLatin1String("qian") ? qian : zhao; }

    // Opens the window and lets its dialogue run; the rooms it handed back.
    QStringList open(const QString &parm)
    {
        responses.on(QString::fromLatin1(names::w_mk), [](ResponseWindow &) { driver::settle(); });
        windows::openByNameWithParm(QString::fromLatin1(names::w_mk), parm);
        return fromParmText(message().stringParm).rooms;
    }
};

// A card for `room` whose other characters are not all the same, to see that they stay.
QString cardFor(const QString &room)
{
    QString card;
    for (int i = 0; i < 192; ++i)
        card += QChar(u'A' + i % 26);
    const QString four = room.rightJustified(4, QLatin1Char('0'));
    card.replace(134, 2, four.mid(2, 2));
    card.replace(136, 2, four.left(2));
    return card;
}

} // namespace

class EncoderWindowTest : public QObject {
    Q_OBJECT

private slots:
    // One card per open: who, which room's card, and what the card holds afterwards.
    void oneCard_data()
    {
        QTest::addColumn<QString>("guest");
        QTest::addColumn<QString>("room");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("validity");  // characters 153-168 afterwards; empty: not written

        const QString refused = QStringLiteral("房间%1未开房或该客人未住该房,不能做此操作!");
        QTest::newRow("by the day") << "zhao" << "812" << "写房卡812成功!" << "1416122614191226";
        QTest::newRow("a guest sharing the room, by the hour past midnight")
            << "qian" << "812" << "写房卡812成功!" << "2216122601171226";
        QTest::newRow("partly occupied, by the hour") << "zhao" << "305" << "写房卡305成功!" << "1016122612161226";
        QTest::newRow("room no longer held by the stay") << "zhao" << "306" << refused.arg("306") << "";
        QTest::newRow("room row without a stay row") << "zhao" << "307" << refused.arg("307") << "";
        QTest::newRow("another guest's room") << "qian" << "305" << refused.arg("305") << "";
    }
    void oneCard()
    {
        QFETCH(QString, guest);
        QFETCH(QString, room);
        QFETCH(QString, message);
        QFETCH(QString, validity);
        Desk desk;
        REQUIRE_DATABASE(desk.database);
        QVERIFY(desk.furnish());
        const QString placed = cardFor(room);
        desk.encoder.placeCardData(placed);
        desk.recorder.answer(Yes).answer(No);

        const QStringList left = desk.open(toParmText({desk.guest(guest), {room}}));

        QCOMPARE(desk.recorder.texts(), (QStringList{QStringLiteral("是否开始写房卡?"), room, message,
                                                     QStringLiteral("是否开始写房卡?")}));
        const simulated::HeldCard card = desk.encoder.heldCard();
        QCOMPARE(validity.isEmpty(), card.blank);
        QString expected = placed;
        if (!validity.isEmpty())
            expected.replace(152, 16, validity);
        QCOMPARE(card.data, expected);
        QCOMPARE(left, validity.isEmpty() ? QStringList{room} : QStringList{});
    }

    // The calls of failing devices: each failure leads back to the question, and the next Yes
    // opens the encoder again with no close in between.
    void failures_data()
    {
        QTest::addColumn<Failure>("failure");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("calls");

        QTest::newRow("open") << Failure::DeviceMissing << "初始化失败"
                              << QStringList{"open(0)", "open(0)", "read", "writeGuest", "close", "close"};
        QTest::newRow("read") << Failure::CardAbsent << "读卡失败"
                              << QStringList{"open(0)", "read", "open(0)", "read", "writeGuest", "close", "close"};
        QTest::newRow("write") << Failure::WriteError << "写卡失败"
                               << QStringList{"open(0)", "read", "writeGuest", "open(0)", "read", "writeGuest", "close",
                                              "close"};
    }
    void failures()
    {
        QFETCH(Failure, failure);
        QFETCH(QString, message);
        QFETCH(QStringList, calls);
        Desk desk;
        REQUIRE_DATABASE(desk.database);
        QVERIFY(desk.furnish());
        desk.encoder.placeCard(QStringLiteral("812"));
        desk.encoder.failNext(failure);
        desk.recorder.answer(Yes).answer(Yes).answer(No);

        const QStringList left = desk.open(toParmText({desk.zhao, {QStringLiteral("812"), QStringLiteral("305")}}));

        QCOMPARE(desk.encoder.calls(), calls);
        QVERIFY(desk.recorder.texts().contains(message));
        QVERIFY(desk.recorder.texts().contains(QStringLiteral("写房卡812成功!")));
        QCOMPARE(left, QStringList{QStringLiteral("305")});
    }

    void noAtTheFirstQuestionOnlyCloses()
    {
        Desk desk;
        REQUIRE_DATABASE(desk.database);
        QVERIFY(desk.furnish());
        desk.recorder.answer(No);
        QCOMPARE(desk.open(toParmText({desk.zhao, {QStringLiteral("812")}})), QStringList{QStringLiteral("812")});
        QCOMPARE(desk.encoder.calls(), QStringList{QStringLiteral("close")});
    }

    // Without a usable system password no card call is made, and the message names the key.
    void systemPasswordMissingOrMalformed_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::newRow("missing") << QByteArray("[MK]\n");
        QTest::newRow("five digits") << QByteArray("[MK]\nsyspass=B7E2C\n");
        QTest::newRow("not hex") << QByteArray("[MK]\nsyspass=B7E2CX\n");
    }
    void systemPasswordMissingOrMalformed()
    {
        QFETCH(QByteArray, ini);
        Desk desk;
        REQUIRE_DATABASE(desk.database);
        QVERIFY(desk.furnish());
        desk.settings.writeProgramFile(QStringLiteral("log.ini"), ini);

        QCOMPARE(desk.open(toParmText({desk.zhao, {QStringLiteral("812")}})), QStringList{QStringLiteral("812")});
        QVERIFY(desk.encoder.calls().isEmpty());
        QCOMPARE(desk.recorder.count(), 1);
        QCOMPARE(desk.recorder.last().title, QStringLiteral("错误"));
        QVERIFY2(desk.recorder.last().text.contains(QLatin1String("syspass")), qPrintable(desk.recorder.last().text));
    }

    // Opened with a room and no guest, the window cancels the room's card: the card laid must be
    // of that room, and it is written back with a validity that ends where it starts, now, every
    // other character kept; it no longer opens the door.
    void cancelsTheRoomsCard_data()
    {
        QTest::addColumn<QString>("cardRoom");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<bool>("cancelled");
        const QString ask = QStringLiteral("是否开始对【812】销房卡?");
        QTest::newRow("the room's card") << "812" << QList<int>{Yes} << QStringList{ask, "812", "销卡成功!"} << true;
        QTest::newRow("another room's card, then no")
            << "305" << QList<int>{Yes, No} << QStringList{ask, "305", "卡不对,请更换!", ask} << false;
        QTest::newRow("no") << "812" << QList<int>{No} << QStringList{ask} << false;
    }
    void cancelsTheRoomsCard()
    {
        QFETCH(QString, cardRoom);
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, texts);
        QFETCH(bool, cancelled);
        Desk desk;
        REQUIRE_DATABASE(desk.database);
        QVERIFY(desk.furnish());
        FakeServerClock clock(at(QStringLiteral("2026-12-17 09:40:00")));
        QString placed = cardFor(cardRoom);
        placed.replace(152, 16, QStringLiteral("1416122614191226"));
        // The guest card the stay got: it opens the door now.
        desk.encoder.open(kEncoderPort);
        QCOMPARE(desk.encoder.writeGuestCard(kPassword, placed), 0);
        desk.encoder.reset();
        QVERIFY(desk.encoder.heldCard().opens(clock.now()));
        for (const int answer : answers)
            desk.recorder.answer(answer);

        const QStringList left = desk.open(toParmText({QString(), {QStringLiteral("812")}}));

        QCOMPARE(desk.recorder.texts(), texts);
        QCOMPARE(left, cancelled ? QStringList() : QStringList{QStringLiteral("812")});
        QString expected = placed;
        if (cancelled)
            expected.replace(152, 16, QStringLiteral("0917122609171226"));
        const simulated::HeldCard card = desk.encoder.heldCard();
        QCOMPARE(card.data, expected);
        QCOMPARE(card.opens(clock.now()), !cancelled);
        QVERIFY(desk.recorder.unanswered().isEmpty());
    }
};

QTEST_MAIN(EncoderWindowTest)
#include "tst_w_mk.moc"
