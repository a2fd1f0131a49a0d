#include "app/all_windows.h"
#include "frontdesk/check_in/companion_rooms_data.h"
#include "frontdesk/check_in/names.h"
#include "frontdesk/check_in/w_xzxfjh.h"
#include "hotel/handover.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/dw_control.h"
#include "platform/globals.h"
#include "platform/windows.h"
#include "refused_updates.h"
#include "response_script.h"
#include "test_database.h"
#include "test_environment.h"
#include "window_driver.h"

#include <QPushButton>
#include <QTest>

using driver::child;

// The companion room dialog: the guest and the companions, each placed in one of the rooms the
// guest number stays in; 确定 records them all in one operation or nothing, 退出 nothing.
namespace {

const QDateTime kNow = at(QStringLiteral("2026-05-10 14:30:00"));
const QString kGuest = QStringLiteral("26-05-10001");  // 赵一 in 101 and 102, three companions
const QString kOther = QStringLiteral("26-05-10002");  // 钱二 in 103, a companion also named 李四, no room yet
const QString kAlone = QStringLiteral("26-05-10003");  // 孙三, registered, no room, no companion
const QString kEarlier = QStringLiteral("earlier");    // g_xzfjh before the dialog

const QString kLi = QStringLiteral("李四");

struct Fixture {
    TestDatabase database;
    FakeServerClock clock{kNow};
    MessageRecorder messages;
    ResponseScript script;
    std::optional<fixtures::Hotel> hotel;

    Fixture()
    {
        resetGlobals();
        registerAllWindows();
        handover::pickCompanionRoom(kEarlier);
        if (!database.isReady())
            return;
        hotel.emplace(database.sqlca());
        hotel->type(QStringLiteral("标准间"))
            .floor(QStringLiteral("一楼"))
            .room(QStringLiteral("101"))
            .room(QStringLiteral("102"))
            .room(QStringLiteral("103"))
            .guest(QStringLiteral("赵一"), {.number = kGuest})
            .guest(QStringLiteral("钱二"), {.number = kOther})
            .guest(QStringLiteral("孙三"), {.number = kAlone, .left = 3})
            .stay(kGuest, QStringLiteral("101"))
            .stay(kGuest, QStringLiteral("102"))
            .stay(kOther, QStringLiteral("103"));
        // Two companions of the same name: only their u_id tells them apart.
        addCompanion(kGuest, QStringLiteral("01"), kLi, QStringLiteral("101"));
        addCompanion(kGuest, QStringLiteral("02"), kLi, QString());
        addCompanion(kGuest, QStringLiteral("03"), QStringLiteral("王五"), QString());
        addCompanion(kOther, QStringLiteral("01"), kLi, QString());
    }
    ~Fixture() { resetGlobals(); }

    Transaction &t() { return database.sqlca(); }

    void addCompanion(const QString &guest, const QString &number, const QString &name, const QString &room)
    {
        QVERIFY(t().execute(QStringLiteral("INSERT INTO u_krxxtt (krbh, bh, xm, fjh) VALUES (?, ?, ?, ?)"),
                            {guest, number, name, room.isEmpty() ? QVariant() : QVariant(room)})
                && t().commit());
    }

    // 赵一's fj, his companions' fjh in the order registered, then 钱二's companion's fjh (a
    // null as empty text).
    QStringList rooms()
    {
        QStringList rooms;
        rooms << database.scalar(QStringLiteral("SELECT fj FROM 客人信息表 WHERE 客人编号 = ?"), {kGuest}).toString();
        for (const QString &guest : {kGuest, kOther}) {
            for (const Row &row : t().select(QStringLiteral("SELECT fjh FROM u_krxxtt WHERE krbh = ? ORDER BY u_id"), {guest}))
                rooms << row.text(QStringLiteral("fjh"));
        }
        return rooms;
    }

    // Opens the dialog for `guest`; `act` works it while it is open.
    void open(const QString &guest, const std::function<void(ResponseWindow &)> &act)
    {
        script.on(names::w_xzxfjh, act);
        windows::openByNameWithParm(names::w_xzxfjh, guest);
    }
};

// Chooses a room in the row of the dialog's list, as the drop-down does.
void choose(ResponseWindow &dialog, int row, const QString &room)
{
    QVERIFY(child<dw::DataWindow>(dialog, QStringLiteral("dw_1"))->store().setItem(row, QStringLiteral("fjjh"), room));
}

const QString kRefusedStatement = QStringLiteral("refused statement");
const QString kRoomCheckedOut = QStringLiteral("room checked out");
const QString kCompanionGone = QStringLiteral("companion gone");

} // namespace

class CompanionRoomsTest : public QObject {
    Q_OBJECT
private slots:
    // The list: the guest first, then the companions as registered, each with the room recorded
    // for it; the choices are the rooms the guest number stays in now.
    void opensWithTheParty_data()
    {
        QTest::addColumn<QString>("guest");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("roomsShown");
        QTest::addColumn<QStringList>("choices");
        QTest::newRow("guest with companions")
            << kGuest << QStringList{QStringLiteral("赵一"), kLi, kLi, QStringLiteral("王五")}
            << QStringList{QString(), QStringLiteral("101"), QString(), QString()}
            << QStringList{QStringLiteral("101"), QStringLiteral("102")};
        QTest::newRow("no room, no companion") << kAlone << QStringList{QStringLiteral("孙三")} << QStringList{QString()}
                                               << QStringList();
        QTest::newRow("unknown number: one row without a name")
            << QStringLiteral("26-05-10999") << QStringList{QString()} << QStringList{QString()} << QStringList();
    }
    void opensWithTheParty()
    {
        QFETCH(QString, guest);
        QFETCH(QStringList, names);
        QFETCH(QStringList, roomsShown);
        QFETCH(QStringList, choices);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QStringList shownNames, shownRooms, offered;
        bool confirmable = false;

        f.open(guest, [&](ResponseWindow &dialog) {
            const dw::DataStore &list = child<dw::DataWindow>(dialog, QStringLiteral("dw_1"))->store();
            for (int row = 1; row <= list.rowCount(); ++row) {
                shownNames << list.itemString(row, QStringLiteral("xm"));
                shownRooms << list.itemString(row, QStringLiteral("fjjh"));
            }
            for (const auto &entry : list.definition().findColumn(QStringLiteral("fjjh"))->codes.entries())
                offered << entry.first.toString();
            confirmable = child<QPushButton>(dialog, QStringLiteral("cb_1"))->isEnabled();
        });

        QCOMPARE(shownNames, names);
        QCOMPARE(shownRooms, roomsShown);
        QCOMPARE(offered, choices);
        QVERIFY(confirmable);
        QCOMPARE(f.messages.count(), 0);
    }

    // 确定 records each person's choice, companions by their own row; a person whose room is
    // left as it was keeps it. g_xzfjh is the guest's room afterwards.
    void confirmRecordsEveryRow_data()
    {
        QTest::addColumn<QStringList>("choices");  // per row of the list; empty: left alone
        QTest::addColumn<QStringList>("rooms");    // Fixture::rooms() afterwards
        QTest::addColumn<QString>("guestRoom");    // g_xzfjh
        QTest::newRow("every row chosen, the same name twice")
            << QStringList{QStringLiteral("102"), QStringLiteral("102"), QStringLiteral("101"), QStringLiteral("102")}
            << QStringList{QStringLiteral("102"), QStringLiteral("102"), QStringLiteral("101"), QStringLiteral("102"),
                           QString()}
            << QStringLiteral("102");
        QTest::newRow("second 李四 only")
            << QStringList{QString(), QString(), QStringLiteral("102"), QString()}
            << QStringList{QString(), QStringLiteral("101"), QStringLiteral("102"), QString(), QString()}
            << QString();
        QTest::newRow("nothing chosen keeps every room")
            << QStringList{QString(), QString(), QString(), QString()}
            << QStringList{QString(), QStringLiteral("101"), QString(), QString(), QString()} << QString();
    }
    void confirmRecordsEveryRow()
    {
        QFETCH(QStringList, choices);
        QFETCH(QStringList, rooms);
        QFETCH(QString, guestRoom);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        bool closed = false;

        f.open(kGuest, [&](ResponseWindow &dialog) {
            for (int row = 1; row <= choices.size(); ++row) {
                if (!choices[row - 1].isEmpty())
                    choose(dialog, row, choices[row - 1]);
            }
            driver::click(dialog, QStringLiteral("cb_1"));
            closed = dialog.closeRequested();
        });

        QVERIFY(closed);
        QCOMPARE(f.messages.count(), 0);
        QCOMPARE(f.rooms(), rooms);
        QCOMPARE(handover::current().g_xzfjh, guestRoom);
    }

    // An empty choice (or none at all past the end) is no choice: the person keeps the room
    // recorded for it, and the guest's room handed back is the recorded one.
    void emptyChoiceKeepsTheRoom()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.t().execute(QStringLiteral("UPDATE 客人信息表 SET fj = '101' WHERE 客人编号 = ?"), {kGuest}) && f.t().commit());
        QString failure;
        const auto party = companion_rooms::readParty(f.t(), kGuest, failure);
        QVERIFY2(party, qPrintable(failure));
        const QStringList before = f.rooms();

        QCOMPARE(companion_rooms::assignRooms(*party, {QString(), QStringLiteral(" ")}), std::optional<QString>(QStringLiteral("101")));

        QCOMPARE(f.rooms(), before);
        QCOMPARE(before.mid(0, 2), (QStringList{QStringLiteral("101"), QStringLiteral("101")}));
        QCOMPARE(f.messages.count(), 0);
    }

    // A failure on the way writes nothing at all (the guest's room neither), says why, and
    // leaves the dialog open with g_xzfjh as it was.
    void failureWritesNothing_data()
    {
        QTest::addColumn<QString>("spoil");
        QTest::addColumn<QString>("message");
        QTest::newRow("a companion's update refused") << kRefusedStatement << companion_rooms::kWriteFailed;
        QTest::newRow("a chosen room checked out meanwhile")
            << kRoomCheckedOut << companion_rooms::notAStayText(kLi, QStringLiteral("102"));
        QTest::newRow("a companion deleted meanwhile") << kCompanionGone << companion_rooms::personGoneText(kLi);
    }
    void failureWritesNothing()
    {
        QFETCH(QString, spoil);
        QFETCH(QString, message);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        const QStringList before = f.rooms();
        bool closed = true;

        f.open(kGuest, [&](ResponseWindow &dialog) {
            choose(dialog, 1, QStringLiteral("101"));
            choose(dialog, 3, QStringLiteral("102"));
            if (spoil == kRefusedStatement)
                QVERIFY(fixtures::refuseUpdates(f.t(), QStringLiteral("u_krxxtt")));
            else if (spoil == kRoomCheckedOut)
                QVERIFY(f.t().execute(QStringLiteral("DELETE FROM 客房客人入住表 WHERE 房间名称 = '102'")) && f.t().commit());
            else
                QVERIFY(f.t().execute(QStringLiteral("DELETE FROM u_krxxtt WHERE krbh = ? AND bh = '02'"), {kGuest})
                        && f.t().commit());
            driver::click(dialog, QStringLiteral("cb_1"));
            closed = dialog.closeRequested();
        });

        QVERIFY(!closed);
        QCOMPARE(f.messages.count(), 1);
        QCOMPARE(f.messages.last().title, companion_rooms::kFailTitle);
        QVERIFY2(f.messages.last().text.startsWith(message), qPrintable(f.messages.last().text));
        QCOMPARE(f.messages.last().icon, msg::Icon::StopSign);
        QStringList after = f.rooms();
        if (spoil == kCompanionGone)
            after.insert(2, QString());
        QCOMPARE(after, before);
        QCOMPARE(handover::current().g_xzfjh, kEarlier);
    }

    // 退出 after choosing writes nothing and keeps g_xzfjh.
    void quitWritesNothing()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        const QStringList before = f.rooms();

        f.open(kGuest, [&](ResponseWindow &dialog) {
            choose(dialog, 1, QStringLiteral("102"));
            choose(dialog, 2, QStringLiteral("102"));
            driver::click(dialog, QStringLiteral("cb_2"));
        });

        QCOMPARE(f.rooms(), before);
        QCOMPARE(handover::current().g_xzfjh, kEarlier);
        QCOMPARE(f.messages.count(), 0);
    }

    // A party that cannot be read is said so, and 确定 cannot record anything.
    void unreadableParty()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.t().execute(QStringLiteral("DROP TABLE u_krxxtt")) && f.t().commit());
        bool confirmable = true;

        f.open(kGuest, [&](ResponseWindow &dialog) {
            confirmable = child<QPushButton>(dialog, QStringLiteral("cb_1"))->isEnabled();
        });

        QVERIFY(!confirmable);
        QCOMPARE(f.messages.count(), 1);
        QCOMPARE(f.messages.last().icon, msg::Icon::StopSign);
        QCOMPARE(handover::current().g_xzfjh, kEarlier);
    }

    // The room of the guest's police file: a single room is recorded for the whole party without
    // asking; several rooms open the dialog, and the guest's file names the room recorded for
    // this guest, never the one an earlier use of the dialog gave another guest.
    void roomForReport_data()
    {
        QTest::addColumn<QString>("guest");
        QTest::addColumn<QString>("answer");  // what the operator does in the dialog
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QString>("room");
        QTest::addColumn<QStringList>("rooms");  // Fixture::rooms() afterwards
        QTest::newRow("one room: everybody in it")
            << kOther << QString() << false << QStringLiteral("103")
            << QStringList{QString(), QStringLiteral("101"), QString(), QString(), QStringLiteral("103")};
        QTest::newRow("two rooms, confirmed")
            << kGuest << QStringLiteral("确定") << true << QStringLiteral("102")
            << QStringList{QStringLiteral("102"), QStringLiteral("101"), QString(), QString(), QString()};
        QTest::newRow("two rooms, left with 退出")
            << kGuest << QStringLiteral("退出") << true << QString()
            << QStringList{QString(), QStringLiteral("101"), QString(), QString(), QString()};
    }
    void roomForReport()
    {
        QFETCH(QString, guest);
        QFETCH(QString, answer);
        QFETCH(bool, asked);
        QFETCH(QString, room);
        QFETCH(QStringList, rooms);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        handover::pickCompanionRoom(QStringLiteral("103"));  // 钱二's room, from an earlier dialog
        f.script.on(names::w_xzxfjh, [&](ResponseWindow &dialog) {
            choose(dialog, 1, QStringLiteral("102"));
            driver::click(dialog, answer == QStringLiteral("确定") ? QStringLiteral("cb_1") : QStringLiteral("cb_2"));
        });

        QCOMPARE(companion_rooms::roomForReport(guest), std::optional<QString>(room));

        QCOMPARE(f.script.opened().contains(QString::fromLatin1(names::w_xzxfjh)), asked);
        QCOMPARE(f.rooms(), rooms);
        QCOMPARE(f.messages.count(), 0);
        if (!asked)
            QCOMPARE(f.database.scalar(QStringLiteral("SELECT fj FROM 客人信息表 WHERE 客人编号 = ?"), {kOther}).toString(),
                     QStringLiteral("103"));
    }

    // Recording the single room fails as a whole: nothing written, the message shown, no room.
    void roomForReportFailure()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(fixtures::refuseUpdates(f.t(), QStringLiteral("u_krxxtt")));

        QCOMPARE(companion_rooms::roomForReport(kOther), std::optional<QString>());

        QCOMPARE(f.messages.count(), 1);
        QCOMPARE(f.messages.last().icon, msg::Icon::StopSign);
        QVERIFY(f.database.scalar(QStringLiteral("SELECT fj FROM 客人信息表 WHERE 客人编号 = ?"), {kOther}).isNull());
        QVERIFY(f.script.opened().isEmpty());
    }
};

QTEST_MAIN(CompanionRoomsTest)
#include "tst_w_xzxfjh.moc"
