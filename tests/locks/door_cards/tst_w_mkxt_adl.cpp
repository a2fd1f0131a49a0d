#include "app/all_windows.h"
#include "hotel/door_locks.h"
#include "hotel_builder.h"
#include "locks/door_cards/card_images.h"
#include "locks/door_cards/card_window_parm.h"
#include "locks/door_cards/lock_settings.h"
#include "locks/door_cards/names.h"
#include "locks/door_cards/simulated_locks.h"
#include "locks/door_cards/window_door_locks.h"
#include "message_recorder.h"
#include "platform/globals.h"
#include "platform/settings.h"
#include "response_script.h"
#include "test_database.h"
#include "test_environment.h"

#include <QTest>
#include <QTimer>

using namespace door_cards;
using simulated::Failure;

// The IC-card door-card windows on the simulated reader: the call sequences and questions of
// each window, retries that take a card number each, what the card reads back, the rooms handed
// back when the clerk gives up, and the refusals before any card call (no stay of the guest in
// the room, a room sharing another's lock bytes, no system code).
namespace {

const QString kCode = QStringLiteral("A1B2C3");
const QDateTime kNow = at(QStringLiteral("2009-06-20 18:51:00"));
const QString kAsk = QStringLiteral("询问");
const QString kRetry = QStringLiteral("错误,是否继续刷卡?");
const QString kRetryCancel = QStringLiteral("错误2,是否继续刷卡?");
const QString kWritten = QStringLiteral("写卡成功!");
const QString kCancelled = QStringLiteral("销卡成功!");
const QString kStayMissing = QStringLiteral("取客人入住信息出错!");

QString askWrite(const QString &room)
{
    return QStringLiteral("是否开始写【%1】房卡?").arg(room);
}
QString askCancel(const QString &room)
{
    return QStringLiteral("是否开始对【%1】销房卡?").arg(room);
}
QString lockBytes(const QString &room)
{
    return QString::fromLatin1(roomLockBytes(room).toHex().toUpper());
}

QString storedCounter()
{
    QString value = QStringLiteral("(missing)");
    f_get_file(kSettingsSection, QStringLiteral("cardno"), value);
    return value;
}

// 赵一 stays in 101 (two days), 102 (three hours from 22:00) and 103; 钱二 shares 101 and has
// 1208, whose lock bytes room 128 shares.
struct Fixture {
    TemporarySettings settings;
    FakeServerClock clock{kNow};
    TestDatabase database;
    MessageRecorder messages;
    ResponseScript responses;
    simulated::SimulatedIcCardReader &reader = simulated::icCardReader();
    std::optional<fixtures::Hotel> hotel;
    QString zhao, qian;  // guest numbers

    explicit Fixture(const QString &lockIni = QStringLiteral("syscode=") + kCode)
    {
        resetGlobals();
        tavrinel().g_mk = 1;
        door_locks::setDriver(&windowDoorLocks());
        simulated::resetAll();
        reader.placeBlankCard();
        settings.writeProgramFile(kLockIni, QStringLiteral("[MK]\n%1\n").arg(lockIni).toUtf8());
        if (!database.isReady())
            return;
        hotel.emplace(database.sqlca());
        hotel->type(QStringLiteral("标准间"))
            .floor(QStringLiteral("一楼"))
            .room(QStringLiteral("101"))
            .room(QStringLiteral("102"))
            .room(QStringLiteral("103"))
            .room(QStringLiteral("1208"))
            .room(QStringLiteral("128"))
            .guest(QStringLiteral("赵一"))
            .guest(QStringLiteral("钱二"))
            .stay(QStringLiteral("赵一"), QStringLiteral("101"), {.checkIn = kNow, .days = 2, .occupy = true})
            .stay(QStringLiteral("赵一"), QStringLiteral("102"),
                  {.checkIn = at(QStringLiteral("2009-06-20 22:00:00")), .days = 3, .pricing = QStringLiteral("0")})
            .stay(QStringLiteral("赵一"), QStringLiteral("103"), {.checkIn = kNow, .days = 1})
            .stay(QStringLiteral("钱二"), QStringLiteral("101"),
                  {.checkIn = at(QStringLiteral("2009-06-19 10:00:00")), .days = 3})
            .stay(QStringLiteral("钱二"), QStringLiteral("1208"), {.checkIn = kNow, .days = 1});
        zhao = hotel->guestNumber(QStringLiteral("赵一"));
        qian = hotel->guestNumber(QStringLiteral("钱二"));
    }
    ~Fixture()
    {
        simulated::resetAll();
        door_locks::setDriver(nullptr);
        resetGlobals();
    }

    // The next opening of the window runs its posted card work, as the window's own event loop
    // would.
    void workRuns(const char *window)
    {
        responses.on(QString::fromLatin1(window),
                     [](ResponseWindow &w) { QCoreApplication::sendPostedEvents(&w, QEvent::MetaCall); });
    }

    // Opens the window with the parameter, lets its card work run, and returns the rooms it
    // handed back.
    QStringList run(const char *window, const QString &parm)
    {
        workRuns(window);
        bool opened = false;
        windows::openByNameWithParm(QString::fromLatin1(window), parm, &opened);
        if (!opened)
            return {QStringLiteral("(window not registered)")};
        return fromParmText(message().stringParm).rooms;
    }

    // What the card windows may read but never write.
    QStringList tables()
    {
        QStringList rows;
        const QList<Row> stays = database.sqlca().select(QStringLiteral(
            "SELECT 房间名称, 客人编号, 入住时间, 预住天数, 记价方式 FROM 客房客人入住表 ORDER BY 房间名称, 客人编号"));
        for (const Row &row : stays) {
            rows << QStringList{row.text(QStringLiteral("房间名称")), row.text(QStringLiteral("客人编号")),
                                row.value(QStringLiteral("入住时间")).toString(), row.text(QStringLiteral("预住天数")),
                                row.text(QStringLiteral("记价方式"))}
                        .join(QLatin1Char('/'));
        }
        rows << database.scalar(QStringLiteral("SELECT COUNT(*) FROM 客房信息表 WHERE 当前状态 = 1")).toString();
        return rows;
    }

    // Answers the questions in order (1 Yes, 2 No).
    void answers(const QList<int> &buttons)
    {
        for (int button : buttons)
            messages.answer(button);
    }
};

QStringList questions(const MessageRecorder &messages)
{
    QStringList asked;
    for (const msg::Box &box : messages.boxes()) {
        if (box.buttons == msg::Buttons::YesNo)
            asked << box.text;
    }
    return asked;
}

} // namespace

class IcCardWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { registerAllWindows(); }

    // No at the first question: nothing is read from the reader, the counter and the card stay,
    // the close step releases handle 0 and every room comes back.
    void noAtTheFirstQuestion_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("guest");  // "zhao", or empty
        QTest::addColumn<QStringList>("rooms");
        QTest::addColumn<QString>("question");
        QTest::newRow("check-in") << names::w_mkxt_kf_adl << "zhao" << QStringList{"101", "102"} << askWrite("101");
        QTest::newRow("renewal") << names::w_mkxt_yf_adl << "zhao" << QStringList{"101"} << askWrite("101");
        QTest::newRow("check-out") << names::w_mkxt_tf_adl << "" << QStringList{"101"} << askCancel("101");
        QTest::newRow("room change") << names::w_mkxt_hf_adl << "zhao" << QStringList{"103", "101"} << askCancel("103");
    }
    void noAtTheFirstQuestion()
    {
        QFETCH(QString, window);
        QFETCH(QString, guest);
        QFETCH(QStringList, rooms);
        QFETCH(QString, question);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.reader.placeCard(guestImage(kCode, QStringLiteral("101"), 9, kNow, kNow.addDays(1)), kCode);
        const QString before = f.reader.heldCard().data;

        f.answers({2});
        const QStringList left = f.run(qPrintable(window), toParmText({guest.isEmpty() ? QString() : f.zhao, rooms}));

        QCOMPARE(left, rooms);
        QCOMPARE(f.messages.texts(), QStringList{question});
        QCOMPARE(f.messages.last().defaultButton, 1);
        QCOMPARE(f.reader.calls(), QStringList{"release(0)"});
        QCOMPARE(f.reader.heldCard().data, before);
        QCOMPARE(storedCounter(), QStringLiteral("(missing)"));
    }

    // A reader that does not open, or a card not written, is retried on Yes: the reader is opened
    // again without a release between, every guest image takes a card number, and the card
    // carries the last.
    void retriesUntilWritten_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("guest");
        QTest::addColumn<QString>("room");
        QTest::addColumn<int>("failure");
        QTest::addColumn<QString>("retry");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<int>("cardNumber");  // 0: the cancel image
        const QStringList failedWrites{"open(1,9600)", "write(1)", "open(1,9600)", "write(2)", "open(1,9600)",
                                       "write(3)", "beep(3,10)"};
        const QStringList failedOpens{"open(1,9600)", "open(1,9600)", "open(1,9600)", "write(1)", "beep(1,10)"};
        QTest::newRow("renewal, writes") << names::w_mkxt_yf_adl << "zhao" << "101" << int(Failure::WriteError)
                                         << kRetry << failedWrites + QStringList{"release(3)"} << 129;
        QTest::newRow("renewal, reader") << names::w_mkxt_yf_adl << "zhao" << "101" << int(Failure::DeviceMissing)
                                         << kRetry << failedOpens + QStringList{"release(1)"} << 127;
        QTest::newRow("check-out, writes") << names::w_mkxt_tf_adl << "" << "101" << int(Failure::WriteError)
                                           << kRetryCancel << failedWrites + QStringList{"release(3)"} << 0;
        QTest::newRow("check-out, no card") << names::w_mkxt_tf_adl << "" << "101" << int(Failure::CardAbsent)
                                            << kRetryCancel << failedWrites + QStringList{"release(3)"} << 0;
        QTest::newRow("check-out, reader") << names::w_mkxt_tf_adl << "" << "101" << int(Failure::DeviceMissing)
                                           << kRetry << failedOpens + QStringList{"release(1)"} << 0;
        // The check-in run releases the reader after each card, and the close step again.
        QTest::newRow("check-in, writes") << names::w_mkxt_kf_adl << "zhao" << "101" << int(Failure::WriteError)
                                          << kRetry << failedWrites + QStringList{"release(3)", "release(3)"} << 129;
    }
    void retriesUntilWritten()
    {
        QFETCH(QString, window);
        QFETCH(QString, guest);
        QFETCH(QString, room);
        QFETCH(int, failure);
        QFETCH(QString, retry);
        QFETCH(QStringList, calls);
        QFETCH(int, cardNumber);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.reader.placeCard(guestImage(kCode, room, 9, kNow, kNow.addDays(1)), kCode);
        f.reader.failNext(Failure(failure), 2);

        f.answers({1, 1, 1});
        const QStringList left = f.run(qPrintable(window), toParmText({guest.isEmpty() ? QString() : f.zhao, {room}}));

        QCOMPARE(left, QStringList());
        QCOMPARE(f.reader.calls(), calls);
        const QStringList asked = questions(f.messages);
        QCOMPARE(asked.mid(1), (QStringList{retry, retry}));
        for (const msg::Box &box : f.messages.boxes()) {
            if (box.text == retry)
                QCOMPARE(box.defaultButton, 2);
        }
        const simulated::HeldCard card = f.reader.heldCard();
        if (cardNumber == 0) {
            QCOMPARE(f.messages.last().text, kCancelled);
            QVERIFY(card.blank);
            QCOMPARE(card.data, cancelImage());
        } else {
            QCOMPARE(f.messages.last().text, kWritten);
            QCOMPARE(card.cardNumber, cardNumber);
            QCOMPARE(card.room, lockBytes(room));
        }
    }

    // Giving up after an injected failure: the database is as it was, the card too, and the room
    // comes back to the opener (to be re-issued).
    void givingUpReportsTheRoom_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("guest");
        QTest::addColumn<QStringList>("rooms");
        QTest::addColumn<int>("failure");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("check-in") << names::w_mkxt_kf_adl << "zhao" << QStringList{"101", "102"}
                                  << int(Failure::WriteError) << QStringList{"101", "102"};
        QTest::newRow("renewal") << names::w_mkxt_yf_adl << "zhao" << QStringList{"102"} << int(Failure::DeviceMissing)
                                 << QStringList{"102"};
        QTest::newRow("check-out") << names::w_mkxt_tf_adl << "" << QStringList{"101"} << int(Failure::CardAbsent)
                                   << QStringList{"101"};
        QTest::newRow("room change, cancel stage")
            << names::w_mkxt_hf_adl << "zhao" << QStringList{"103", "101"} << int(Failure::WriteError)
            << QStringList{"103", "101"};
    }
    void givingUpReportsTheRoom()
    {
        QFETCH(QString, window);
        QFETCH(QString, guest);
        QFETCH(QStringList, rooms);
        QFETCH(int, failure);
        QFETCH(QStringList, left);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.reader.placeCard(guestImage(kCode, rooms.first(), 9, kNow, kNow.addDays(1)), kCode);
        const QString card = f.reader.heldCard().data;
        const QStringList tables = f.tables();
        f.reader.failNext(Failure(failure), -1);

        f.answers({1, 2});
        QCOMPARE(f.run(qPrintable(window), toParmText({guest.isEmpty() ? QString() : f.zhao, rooms})), left);

        QCOMPARE(f.tables(), tables);
        QCOMPARE(f.reader.heldCard().data, card);
        QCOMPARE(questions(f.messages).size(), 2);
        QVERIFY(!f.messages.texts().contains(kWritten));
        QVERIFY(!f.messages.texts().contains(kCancelled));
    }

    // The renewed card (also the re-issue of any guest card) is a whole guest card of the stay:
    // the room, 入住时间 as start and the end by the stay's pricing, the hours capped at the
    // next day's end. A room two guests share gets the card of the guest named.
    void renewedCardReadsBackAsTheStay_data()
    {
        QTest::addColumn<QString>("guest");  // "zhao" or "qian"
        QTest::addColumn<QString>("room");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::newRow("two days") << "zhao" << "101" << "0906201851" << "0906221851";
        QTest::newRow("hours past midnight") << "zhao" << "102" << "0906202200" << "0906210100";
        QTest::newRow("shared room, other guest") << "qian" << "101" << "0906191000" << "0906221000";
    }
    void renewedCardReadsBackAsTheStay()
    {
        QFETCH(QString, guest);
        QFETCH(QString, room);
        QFETCH(QString, start);
        QFETCH(QString, end);
        Fixture f;
        REQUIRE_DATABASE(f.database);

        f.workRuns(names::w_mkxt_yf_adl);
        door_locks::renewCard(guest == QLatin1String("zhao") ? f.zhao : f.qian, room);

        QCOMPARE(f.responses.opened(), QStringList{names::w_mkxt_yf_adl});
        QCOMPARE(windowDoorLocks().roomsLeft(), QStringList());
        QCOMPARE(f.messages.texts(), (QStringList{askWrite(room), kWritten}));
        const simulated::HeldCard card = f.reader.heldCard();
        QCOMPARE(card.room, lockBytes(room));
        QCOMPARE(card.start, start);
        QCOMPARE(card.end, end);
        QCOMPARE(card.cardNumber, 127);
        QCOMPARE(card.data.mid(2, 6), kCode);
    }

    // The room change: cancel, release, then the new room's card; the second card carries the
    // new room and the stay there.
    void roomChangeCancelsThenWrites()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.answers({1, 1});
        QCOMPARE(f.run(names::w_mkxt_hf_adl, toParmText({f.zhao, {"103", "102"}})), QStringList());

        QCOMPARE(f.reader.calls(), (QStringList{"open(1,9600)", "write(1)", "beep(1,10)", "release(1)", "open(1,9600)",
                                                "write(2)", "beep(2,10)", "release(2)"}));
        QCOMPARE(f.messages.texts(), (QStringList{askCancel("103"), kCancelled, askWrite("102"), kWritten}));
        const simulated::HeldCard card = f.reader.heldCard();
        QCOMPARE(card.room, lockBytes("102"));
        QCOMPARE(card.start, QStringLiteral("0906202200"));
        QCOMPARE(card.end, QStringLiteral("0906210100"));
        QCOMPARE(storedCounter(), QStringLiteral("128"));
    }

    // A room change whose new room gets no card: the old card is cancelled first, then the stay
    // in the new room is read and refused (no stay of the guest there, or lock bytes another
    // room shares). The old card stays blank, no card number is taken and the new room comes
    // back.
    void roomChangeWithoutANewCard_data()
    {
        QTest::addColumn<QStringList>("rooms");
        QTest::addColumn<QString>("message");  // a part of the last message
        QTest::newRow("no stay in the new room") << QStringList{"1208", "103"} << kStayMissing;
        QTest::newRow("new room sharing lock bytes") << QStringList{"101", "1208"} << "128";
    }
    void roomChangeWithoutANewCard()
    {
        QFETCH(QStringList, rooms);
        QFETCH(QString, message);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.reader.placeCard(guestImage(kCode, rooms.first(), 9, kNow, kNow.addDays(1)), kCode);
        f.answers({1});
        QCOMPARE(f.run(names::w_mkxt_hf_adl, toParmText({f.qian, rooms})), QStringList{rooms.last()});

        QCOMPARE(f.messages.count(), 3);
        QCOMPARE(f.messages.texts().mid(0, 2), (QStringList{askCancel(rooms.first()), kCancelled}));
        QVERIFY2(f.messages.last().text.contains(message), qPrintable(f.messages.last().text));
        QCOMPARE(f.messages.last().title, QStringLiteral("错误"));
        QCOMPARE(f.reader.calls(), (QStringList{"open(1,9600)", "write(1)", "beep(1,10)", "release(1)", "release(1)"}));
        QVERIFY(f.reader.heldCard().blank);
        QCOMPARE(storedCounter(), QStringLiteral("(missing)"));
    }

    // No at the write question of a room change leaves the old card blank and hands the new room
    // back, for a re-issue that needs no second cancel.
    void roomChangeGivenUpAfterTheCancel()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.reader.placeCard(guestImage(kCode, QStringLiteral("103"), 9, kNow, kNow.addDays(1)), kCode);
        f.answers({1, 2});
        QCOMPARE(f.run(names::w_mkxt_hf_adl, toParmText({f.zhao, {"103", "101"}})), QStringList{"101"});
        QVERIFY(f.reader.heldCard().blank);
        QCOMPARE(storedCounter(), QStringLiteral("(missing)"));

        f.messages.clear();
        f.workRuns(names::w_mkxt_yf_adl);
        door_locks::renewCard(f.zhao, QStringLiteral("101"));
        QCOMPARE(f.messages.texts(), (QStringList{askWrite("101"), kWritten}));
        QCOMPARE(f.reader.heldCard().room, lockBytes("101"));
    }

    // The check-in run: one card per room, each released at once; No at the second room ends
    // the run with that room and the ones after it handed back. Cards start at the run's time
    // and a day stay ends at noon.
    void checkInStopsAtNo()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.answers({1, 2});
        f.workRuns(names::w_mkxt_kf_adl);
        door_locks::writeCheckInCards(f.zhao, {QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103")});

        QCOMPARE(f.responses.opened(), QStringList{names::w_mkxt_kf_adl});
        QCOMPARE(windowDoorLocks().roomsLeft(), (QStringList{"102", "103"}));
        QCOMPARE(f.messages.texts(), (QStringList{askWrite("101"), kWritten, askWrite("102")}));
        QCOMPARE(f.reader.calls(),
                 (QStringList{"open(1,9600)", "write(1)", "beep(1,10)", "release(1)", "release(1)"}));
        const simulated::HeldCard card = f.reader.heldCard();
        QCOMPARE(card.room, lockBytes("101"));
        QCOMPARE(card.start, QStringLiteral("0906201851"));
        QCOMPARE(card.end, QStringLiteral("0906221200"));
        QCOMPARE(storedCounter(), QStringLiteral("128"));
    }

    // Only the rooms of the guest named get a card: a room without that guest's stay is reported
    // and passed over, the others are written.
    void checkInWritesOnlyTheGuestsRooms()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.answers({1});
        QCOMPARE(f.run(names::w_mkxt_kf_adl, toParmText({f.zhao, {"1208", "103"}})), QStringList{"1208"});
        QCOMPARE(f.messages.texts(), (QStringList{kStayMissing, askWrite("103"), kWritten}));
        QCOMPARE(f.reader.heldCard().room, lockBytes("103"));
    }

    // A parameter naming no room (a room change: no new room) leaves nothing to do: no message,
    // no card call, no card number.
    void withoutRoomsNothingHappens_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("parm");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("check-in, blank rooms") << names::w_mkxt_kf_adl << "g| ;" << QStringList();
        QTest::newRow("renewal") << names::w_mkxt_yf_adl << "g" << QStringList();
        QTest::newRow("check-out") << names::w_mkxt_tf_adl << "" << QStringList();
        QTest::newRow("room change, one room") << names::w_mkxt_hf_adl << "g|101" << QStringList{"101"};
    }
    void withoutRoomsNothingHappens()
    {
        QFETCH(QString, window);
        QFETCH(QString, parm);
        QFETCH(QStringList, left);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QCOMPARE(f.run(qPrintable(window), parm), left);
        QCOMPARE(f.messages.count(), 0);
        QVERIFY(!f.reader.calls().contains(QStringLiteral("open(1,9600)")));
        QCOMPARE(storedCounter(), QStringLiteral("(missing)"));
    }

    // Refused before any card call: a room whose lock bytes another room shares (its card would
    // open both doors), a guest with no stay in the room, a missing or malformed system code.
    // The cancel alone needs no system code. A room change reads the new room's stay only after
    // the old card is cancelled (roomChangeWithoutANewCard).
    void refusedBeforeAnyCardCall_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("lockIni");
        QTest::addColumn<QString>("guest");
        QTest::addColumn<QStringList>("rooms");
        QTest::addColumn<QString>("message");  // a part of the only message
        QTest::addColumn<QStringList>("left");
        const QString code = QStringLiteral("syscode=") + kCode;
        QTest::newRow("renewal, shared lock bytes") << names::w_mkxt_yf_adl << code << "qian" << QStringList{"1208"}
                                                    << "128" << QStringList{"1208"};
        QTest::newRow("check-in, shared lock bytes") << names::w_mkxt_kf_adl << code << "qian" << QStringList{"1208"}
                                                     << "128" << QStringList{"1208"};
        QTest::newRow("renewal, no stay of the guest") << names::w_mkxt_yf_adl << code << "qian" << QStringList{"103"}
                                                       << kStayMissing << QStringList{"103"};
        for (const QString &ini : {QString(), QStringLiteral("syscode=A1B2C")}) {
            const QByteArray how = ini.isEmpty() ? "missing" : "malformed";
            QTest::newRow("check-in, code " + how) << names::w_mkxt_kf_adl << ini << "zhao" << QStringList{"101"}
                                                   << "syscode" << QStringList{"101"};
            QTest::newRow("renewal, code " + how) << names::w_mkxt_yf_adl << ini << "zhao" << QStringList{"101"}
                                                  << "syscode" << QStringList{"101"};
            QTest::newRow("room change, code " + how) << names::w_mkxt_hf_adl << ini << "zhao"
                                                      << QStringList{"103", "101"} << "syscode"
                                                      << QStringList{"103", "101"};
        }
        QTest::newRow("unknown lock kind") << names::w_mkxt_tf_adl << "lx=9" << "" << QStringList{"101"} << "lx=9"
                                           << QStringList{"101"};
    }
    void refusedBeforeAnyCardCall()
    {
        QFETCH(QString, window);
        QFETCH(QString, lockIni);
        QFETCH(QString, guest);
        QFETCH(QStringList, rooms);
        QFETCH(QString, message);
        QFETCH(QStringList, left);
        Fixture f(lockIni);
        REQUIRE_DATABASE(f.database);
        f.reader.placeCard(guestImage(kCode, rooms.first(), 9, kNow, kNow.addDays(1)), kCode);
        const QString card = f.reader.heldCard().data;
        const QString who = guest == QLatin1String("zhao") ? f.zhao : guest == QLatin1String("qian") ? f.qian : QString();

        QCOMPARE(f.run(qPrintable(window), toParmText({who, rooms})), left);

        QCOMPARE(f.messages.count(), 1);
        QVERIFY2(f.messages.last().text.contains(message), qPrintable(f.messages.last().text));
        QCOMPARE(f.messages.last().title, QStringLiteral("错误"));
        for (const QString &call : f.reader.calls())
            QVERIFY2(call.startsWith(QLatin1String("release(")), qPrintable(call));
        QCOMPARE(f.reader.heldCard().data, card);
        QCOMPARE(storedCounter(), QStringLiteral("(missing)"));
    }

    void cancelNeedsNoSystemCode()
    {
        Fixture f(QString{});
        REQUIRE_DATABASE(f.database);
        f.reader.placeCard(guestImage(kCode, QStringLiteral("101"), 9, kNow, kNow.addDays(1)), kCode);
        f.workRuns(names::w_mkxt_tf_adl);
        door_locks::cancelCard(QStringLiteral("101"));
        QCOMPARE(windowDoorLocks().roomsLeft(), QStringList());
        QCOMPARE(f.messages.texts(), (QStringList{askCancel("101"), kCancelled}));
        QVERIFY(f.reader.heldCard().blank);
    }

    // Outside tests the window runs its own event loop: the work starts in it and the opener's
    // call returns once the work has closed the window.
    void workRunsInTheWindowsOwnLoop()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        windows::setResponseAnswerer(nullptr);
        bool stuck = false;
        QObject watch;  // ends the watch with the test
        QTimer::singleShot(5000, &watch, [&] {
            if (auto *window = windows::find<ResponseWindow>(QString::fromLatin1(names::w_mkxt_tf_adl))) {
                stuck = true;
                window->done(QDialog::Rejected);
            }
        });
        f.answers({1});
        windows::openByNameWithParm(QString::fromLatin1(names::w_mkxt_tf_adl), toParmText({QString(), {"101"}}));
        windows::setResponseAnswerer(&f.responses);

        QVERIFY(!stuck);
        QCOMPARE(f.messages.texts(), (QStringList{askCancel("101"), kCancelled}));
        QCOMPARE(f.reader.calls(), (QStringList{"open(1,9600)", "write(1)", "beep(1,10)", "release(1)"}));
        QVERIFY(!windows::find(QString::fromLatin1(names::w_mkxt_tf_adl)));
    }

    // Start-up installs the window driver; the switch mk decides whether any window opens.
    void frontDeskCallsOpenTheWindowsOnlyWhenSwitchedOn()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        door_locks::setDriver(nullptr);
        registerAllWindows();
        QCOMPARE(&door_locks::driver(), static_cast<door_locks::DoorLocks *>(&windowDoorLocks()));

        tavrinel().g_mk = 0;
        door_locks::writeCheckInCards(f.zhao, {QStringLiteral("101")});
        door_locks::cancelCard(QStringLiteral("101"));
        QCOMPARE(f.responses.opened(), QStringList());

        tavrinel().g_mk = 1;
        f.answers({2, 2});
        f.workRuns(names::w_mkxt_kf_adl);
        f.workRuns(names::w_mkxt_tf_adl);
        door_locks::writeCheckInCards(f.zhao, {QStringLiteral("101")});
        door_locks::cancelCard(QStringLiteral("102"));
        QCOMPARE(f.responses.opened(), (QStringList{names::w_mkxt_kf_adl, names::w_mkxt_tf_adl}));
        QCOMPARE(f.messages.texts(), (QStringList{askWrite("101"), askCancel("102")}));
        QCOMPARE(windowDoorLocks().roomsLeft(), QStringList{"102"});
    }
};

QTEST_MAIN(IcCardWindowsTest)
#include "tst_w_mkxt_adl.moc"
