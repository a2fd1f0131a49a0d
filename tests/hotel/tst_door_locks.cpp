/*
 * Runs one fixed list of card calls through the door_locks functions and compares what a recording
 * driver logged with the expected text. Two pieces of shared state decide the outcome: the global
 * g_mk, which lets calls through, and the driver installed with setDriver. Both outlive a test
 * function, so cleanup puts both back after each test.
 */
#include "hotel/door_locks.h"
#include "platform/globals.h"
#include "recording_door_locks.h"

#include <QTest>

// The front desk's card calls reach the installed driver only while the switch is on.
namespace {

using RecordingLocks = RecordingDoorLocks;

// Two of the eight calls pass an empty room list. With the switch on the log holds six entries,
// since an empty list never reaches the driver.
void callEach()
{
    door_locks::writeCheckInCards(QStringLiteral("26-05-10001"), {QStringLiteral("101"), QStringLiteral("102")});
    door_locks::writeCheckInCards(QStringLiteral("26-05-10001"), {});
    door_locks::renewCard(QStringLiteral("26-05-10001"), QStringLiteral("101"));
    door_locks::cancelCard(QStringLiteral("102"));
    door_locks::cancelCheckInCard(QStringLiteral("103"));
    door_locks::changeRoomCard(QStringLiteral("26-05-10001"), QStringLiteral("101"), QStringLiteral("301"));
    door_locks::writeGuestCards(QStringLiteral("26-05-10001"), {QStringLiteral("201")});
    door_locks::writeGuestCards(QStringLiteral("26-05-10001"), {});
}

} // namespace

class DoorLocksTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        // The recorder is a local of the test function and already destroyed here, so its pointer
        // must not stay installed.
        door_locks::setDriver(nullptr);
        resetGlobals();
    }

    void callsReachTheDriverOnlyWhileSwitchedOn_data()
    {
        QTest::addColumn<int>("switchValue");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("off") << 0 << QStringList{};
        QTest::newRow("on: no cards for no rooms")
            << 1
            << QStringList{"write 26-05-10001 101,102", "renew 26-05-10001 101", "cancel 102", "cancel check-in 103", "change 26-05-10001 101 301",
                           "guest 26-05-10001 201"};
    }
    void callsReachTheDriverOnlyWhileSwitchedOn()
    {
        QFETCH(int, switchValue);
        QFETCH(QStringList, calls);
        RecordingLocks locks;
        door_locks::setDriver(&locks);
        tavrinel().g_mk = switchValue;

        callEach();

        QCOMPARE(locks.calls, calls);
    }

    // Removing the driver puts back the one that does nothing.
    void removedDriverIsNoLongerCalled()
    {
        RecordingLocks locks;
        door_locks::setDriver(&locks);
        door_locks::setDriver(nullptr);
        tavrinel().g_mk = 1;

        callEach();

        QVERIFY(locks.calls.isEmpty());
        // Compares addresses as well, because an empty log would also result from calls that were
        // held back for another reason.
        QVERIFY(&door_locks::driver() != &locks);
    }
};

QTEST_GUILESS_MAIN(DoorLocksTest)
#include "tst_door_locks.moc"
