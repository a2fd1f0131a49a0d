#include "app/all_windows.h"
#include "hotel/door_locks.h"
#include "locks/door_cards/names.h"
#include "locks/door_cards/window_door_locks.h"
#include "message_recorder.h"
#include "platform/globals.h"
#include "platform/windows.h"
#include "response_script.h"
#include "test_environment.h"

#include <QTest>

// The front desk's card calls as the card windows see them: which window of the hotel's lock kind
// opens, with which parameter, and which rooms count as left by what the windows answer.
using door_cards::windowDoorLocks;

namespace {

const QString kGuest = QStringLiteral("26-05-10001");

const QString kIc = QStringLiteral("lx=0");
const QString kServer = QStringLiteral("lx=1");
const QString kEncoder = QStringLiteral("lx=2");

// Runs one front-desk call by its name; what it answered.
QStringList call(const QString &name)
{
    const QString guest = QStringLiteral(" ") + kGuest;
    if (name == QLatin1String("check-in"))
        return door_locks::writeCheckInCards(guest, {QStringLiteral("101"), QStringLiteral("102")});
    if (name == QLatin1String("renewal"))
        return door_locks::renewCard(guest, QStringLiteral("101"));
    if (name == QLatin1String("check-out"))
        return door_locks::cancelCard(QStringLiteral("102"));
    if (name == QLatin1String("cancelled check-in"))
        return door_locks::cancelCheckInCard(QStringLiteral("102"));
    if (name == QLatin1String("room change"))
        return door_locks::changeRoomCard(guest, QStringLiteral("101"), QStringLiteral("301"));
    return door_locks::writeGuestCards(guest, {QStringLiteral("101"), QStringLiteral("102")});
}

struct Fixture {
    TemporarySettings settings;
    MessageRecorder messages;
    ResponseScript responses;
    QStringList opened;  // "window parameter" of each card window opened

    explicit Fixture(const QString &lockIni)
    {
        settings.writeProgramFile(QStringLiteral("log.ini"), "[MK]\n" + lockIni.toUtf8() + "\n");
        door_locks::setDriver(&windowDoorLocks());
        tavrinel().g_mk = 1;
    }
    ~Fixture()
    {
        door_locks::setDriver(nullptr);
        resetGlobals();
    }
    // The next opening of `window` is recorded and answers `answer` (null: closed without one).
    void answers(const char *window, const QVariant &answer)
    {
        responses.on(QString::fromLatin1(window), [this, answer](ResponseWindow &w) {
            opened << w.windowName() + QLatin1Char(' ') + message().stringParm;
            if (!answer.isNull())
                w.closeWithReturn(answer);
        });
    }
};

} // namespace

class WindowDoorLocksTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerAllWindows(); }

    // Every call goes to the windows of the lock kind set, each answering that it did its cards.
    void eachCallGoesToTheKindsWindow_data()
    {
        QTest::addColumn<QString>("lockIni");
        QTest::addColumn<QString>("call");
        QTest::addColumn<QStringList>("opened");
        const QString g = kGuest;
        const auto row = [](const QString &ini, const char *call) -> QTestData & {
            return QTest::newRow(qPrintable(ini + QLatin1Char(' ') + QLatin1String(call))) << ini << QString::fromLatin1(call);
        };
        row(kIc, "check-in") << QStringList{"w_mkxt_kf_adl " + g + "|101;102"};
        row(kIc, "renewal") << QStringList{"w_mkxt_yf_adl " + g + "|101"};
        row(kIc, "check-out") << QStringList{"w_mkxt_tf_adl |102"};
        row(kIc, "cancelled check-in") << QStringList{"w_mkxt_tf_adl |102"};
        row(kIc, "room change") << QStringList{"w_mkxt_hf_adl " + g + "|101;301"};
        row(kIc, "hourly to daily") << QStringList{"w_mkxt_yf_adl " + g + "|101", "w_mkxt_yf_adl " + g + "|102"};
        row(QString(), "cancelled check-in") << QStringList{"w_mkxt_tf_adl |102"};
        for (const auto &[ini, window] : {std::pair{kServer, QStringLiteral("w_mkxt_tf")}, std::pair{kEncoder, QStringLiteral("w_mk")}}) {
            const QString w = window + QLatin1Char(' ');
            row(ini, "check-in") << QStringList{w + g + "|101;102"};
            row(ini, "renewal") << QStringList{w + g + "|101"};
            row(ini, "check-out") << QStringList{w + "|102"};
            row(ini, "cancelled check-in") << QStringList{w + "|102"};
            row(ini, "room change") << QStringList{w + "|101", w + g + "|301"};
            row(ini, "hourly to daily") << QStringList{w + g + "|101;102"};
        }
    }
    void eachCallGoesToTheKindsWindow()
    {
        QFETCH(QString, lockIni);
        QFETCH(QString, call);
        QFETCH(QStringList, opened);
        Fixture f(lockIni);
        for (const char *window : {names::w_mkxt_kf_adl, names::w_mkxt_yf_adl, names::w_mkxt_tf_adl, names::w_mkxt_hf_adl,
                                   names::w_mkxt_tf, names::w_mk}) {
            f.answers(window, kGuest + QLatin1Char('|'));
            f.answers(window, kGuest + QLatin1Char('|'));
        }

        QCOMPARE(::call(call), QStringList());

        QCOMPARE(f.opened, opened);
        QCOMPARE(windowDoorLocks().roomsLeft(), QStringList());
        QCOMPARE(f.messages.count(), 0);
    }

    // The rooms left are those the windows name in their answers; a window closed without one
    // leaves every room it was opened for.
    void roomsLeftAreWhatTheWindowsAnswer_data()
    {
        QTest::addColumn<QString>("lockIni");
        QTest::addColumn<QString>("call");
        QTest::addColumn<QVariantList>("answers");  // one per window opened; null: closed without one
        QTest::addColumn<int>("windows");
        QTest::addColumn<QStringList>("roomsLeft");
        const QVariant none;
        const QVariant done(kGuest + "|");
        QTest::newRow("room change, no card for the new room")
            << kIc << "room change" << QVariantList{kGuest + "|301"} << 1 << QStringList{"301"};
        QTest::newRow("room change, closed without an answer")
            << kIc << "room change" << QVariantList{none} << 1 << QStringList{"101", "301"};
        QTest::newRow("check-in, one room left") << kEncoder << "check-in" << QVariantList{kGuest + "|102"} << 1
                                                 << QStringList{"102"};
        QTest::newRow("cancelled check-in, card left") << kServer << "cancelled check-in" << QVariantList{"|102"} << 1
                                                       << QStringList{"102"};
        QTest::newRow("hourly to daily, one renewal given up")
            << kIc << "hourly to daily" << QVariantList{done, none} << 2 << QStringList{"102"};
        // The old card still opens the old room: no card for the new one either.
        QTest::newRow("room change, old card not cancelled")
            << kServer << "room change" << QVariantList{"|101"} << 1 << QStringList{"101", "301"};
        QTest::newRow("room change, new card not written")
            << kEncoder << "room change" << QVariantList{"|", kGuest + "|301"} << 2 << QStringList{"301"};
    }
    void roomsLeftAreWhatTheWindowsAnswer()
    {
        QFETCH(QString, lockIni);
        QFETCH(QString, call);
        QFETCH(QVariantList, answers);
        QFETCH(int, windows);
        QFETCH(QStringList, roomsLeft);
        Fixture f(lockIni);
        for (const QVariant &answer : answers) {
            for (const char *window : {names::w_mkxt_yf_adl, names::w_mkxt_hf_adl, names::w_mkxt_tf, names::w_mk})
                f.answers(window, answer);
        }

        QCOMPARE(::call(call), roomsLeft);

        QCOMPARE(f.opened.size(), windows);
        QCOMPARE(windowDoorLocks().roomsLeft(), roomsLeft);
    }

    // A lock setting naming no lock kind opens no window: the message names the key and every
    // room of the call is left.
    void unknownLockKindOpensNoWindow()
    {
        Fixture f(QStringLiteral("lx=7"));
        QCOMPARE(::call(QStringLiteral("room change")), (QStringList{"101", "301"}));
        QCOMPARE(::call(QStringLiteral("check-in")), (QStringList{"101", "102"}));
        QCOMPARE(f.responses.opened(), QStringList());
        QCOMPARE(f.messages.count(), 2);
        QVERIFY2(f.messages.last().text.contains(QStringLiteral("lx=7")), qPrintable(f.messages.last().text));
    }
};

QTEST_MAIN(WindowDoorLocksTest)
#include "tst_window_door_locks.moc"
