#include "app/all_windows.h"
#include "hotel/door_locks.h"
#include "locks/door_cards/names.h"
#include "locks/door_cards/window_door_locks.h"
#include "platform/globals.h"
#include "platform/windows.h"
#include "response_script.h"

#include <QTest>

// The front desk's card calls as the card windows see them: which window opens, with which
// parameter, and which rooms count as left by what the window answers.
using door_cards::windowDoorLocks;

namespace {

const QString kGuest = QStringLiteral("26-05-10001");

} // namespace

class WindowDoorLocksTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerAllWindows(); }
    void cleanup()
    {
        door_locks::setDriver(nullptr);
        resetGlobals();
    }

    void eachCallOpensItsWindow_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("parm");
        QTest::addColumn<QVariant>("answer");  // null: closed without one
        QTest::addColumn<QStringList>("roomsLeft");
        const QString change = QStringLiteral("change");
        const QString guestCards = QStringLiteral("guest cards");
        const QString hf = QString::fromLatin1(names::w_mkxt_hf_adl);
        const QString mk = QString::fromLatin1(names::w_mk);
        QTest::newRow("room change, both cards done")
            << change << hf << kGuest + "|101;301" << QVariant(kGuest + "|") << QStringList{};
        QTest::newRow("room change, no card for the new room")
            << change << hf << kGuest + "|101;301" << QVariant(kGuest + "|301") << QStringList{"301"};
        QTest::newRow("room change, closed without an answer")
            << change << hf << kGuest + "|101;301" << QVariant() << QStringList{"101", "301"};
        QTest::newRow("guest cards on the encoder") << guestCards << mk << kGuest << QVariant(kGuest + "|") << QStringList{};
        QTest::newRow("guest cards, closed without an answer") << guestCards << mk << kGuest << QVariant() << QStringList{};
        const QString checkIn = QStringLiteral("cancelled check-in");
        const QString tf = QString::fromLatin1(names::w_mkxt_tf);
        QTest::newRow("cancelled check-in, card cancelled") << checkIn << tf << "|102" << QVariant("|") << QStringList{};
        QTest::newRow("cancelled check-in, card left") << checkIn << tf << "|102" << QVariant("|102") << QStringList{"102"};
    }
    void eachCallOpensItsWindow()
    {
        QFETCH(QString, call);
        QFETCH(QString, window);
        QFETCH(QString, parm);
        QFETCH(QVariant, answer);
        QFETCH(QStringList, roomsLeft);
        ResponseScript responses;
        QString opened;
        responses.on(window, [&](ResponseWindow &w) {
            opened = w.windowName() + QLatin1Char(' ') + message().stringParm;
            if (!answer.isNull())
                w.closeWithReturn(answer);
        });
        door_locks::setDriver(&windowDoorLocks());
        tavrinel().g_mk = 1;

        if (call == QLatin1String("change"))
            door_locks::changeRoomCard(QStringLiteral(" ") + kGuest, QStringLiteral("101"), QStringLiteral("301"));
        else if (call == QLatin1String("cancelled check-in"))
            door_locks::cancelCheckInCard(QStringLiteral("102"));
        else
            door_locks::writeGuestCards(QStringLiteral(" ") + kGuest);

        QCOMPARE(responses.opened(), QStringList{window});
        QCOMPARE(opened, window + QLatin1Char(' ') + parm);
        QCOMPARE(windowDoorLocks().roomsLeft(), roomsLeft);
    }
};

QTEST_MAIN(WindowDoorLocksTest)
#include "tst_window_door_locks.moc"
