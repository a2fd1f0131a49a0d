/*
 * Checks how the lock settings are read, each test writing its own settings into a
 * TemporarySettings that must exist before the first read or write. The lock file supplies the two
 * codes, the server login and the lock kind; the card folder and the card counter are kept under
 * kSettingsSection. A refused setting comes back as an empty value or a null driver set together
 * with a failure text, and the tests check that text as closely as the value. The simulated lock
 * server is shared by the whole program, so the test that uses it resets it before and after.
 */
#include "locks/door_cards/lock_drivers.h"
#include "locks/door_cards/lock_kinds.h"
#include "locks/door_cards/lock_settings.h"
#include "locks/door_cards/simulated_locks.h"
#include "platform/settings.h"
#include "test_environment.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTest>

using namespace door_cards;

// The lock settings: the six-digit codes that stop a card step with a message naming their key,
// the lock server's login (whose password never shows), the driver choice, the card folder and
// the per-PC card counter.
namespace {

// Long and distinctive, so that finding it in a text cannot be a chance match.
const QString kSecret = QStringLiteral("Pw-7731-secret");

void writeLockIni(const TemporarySettings &settings, const QString &lines)
{
    // With empty `lines` the file still has its [MK] section, which is how the rows for a missing
    // key are made.
    settings.writeProgramFile(kLockIni, QStringLiteral("[MK]\n%1\n").arg(lines).toUtf8());
}

QString storedCounter()
{
    // The marker stays in `value` if the read puts nothing there, which tells a counter that was
    // not stored from an empty one.
    QString value = QStringLiteral("(missing)");
    f_get_file(kSettingsSection, QStringLiteral("cardno"), value);
    return value;
}

} // namespace

class DoorCardSettingsTest : public QObject {
    Q_OBJECT

private slots:
    void sixDigitCodes_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("line");  // empty: the key is missing
        QTest::addColumn<QString>("value");  // empty: refused
        for (const QString &key : {QStringLiteral("syscode"), QStringLiteral("syspass")}) {
            const QByteArray k = key.toLatin1();
            // The joined QByteArray lives until the end of the statement, and newRow copies the
            // name, so the pointer is not needed afterwards.
            QTest::newRow((k + " missing").constData()) << key << "" << "";
            QTest::newRow((k + " empty").constData()) << key << key + "=" << "";
            QTest::newRow((k + " five digits").constData()) << key << key + "=A1B2C" << "";
            QTest::newRow((k + " not hex").constData()) << key << key + "=B7E2CZ" << "";
            QTest::newRow((k + " inner space").constData()) << key << key + "=B7E 2C9" << "";
            // Spaces around the value are cut and the digits put in upper case, while a space
            // inside the code is refused.
            QTest::newRow((k + " lower case").constData()) << key << key + "= b7e2c9 " << "B7E2C9";
        }
    }
    void sixDigitCodes()
    {
        QFETCH(QString, key);
        QFETCH(QString, line);
        QFETCH(QString, value);
        TemporarySettings settings;
        writeLockIni(settings, line);
        const CodeSetting setting = key == QLatin1String("syscode") ? systemCode() : systemPassword();
        QCOMPARE(setting.value, value);
        QCOMPARE(setting.ok(), !value.isEmpty());
        if (!setting.ok()) {
            QVERIFY2(setting.failure.contains(key), qPrintable(setting.failure));
            QVERIFY(setting.failure.contains(kLockIni));
            // Cuts the key and its equals sign off the line: `syscode=A1B2C` leaves A1B2C, which
            // the message must not repeat. The check is skipped for an empty value because every
            // string contains the empty string.
            const QString typed = line.mid(key.size() + 1).trimmed();
            if (!typed.isEmpty())
                QVERIFY(!setting.failure.contains(typed));
        }
    }

    void serverLoginDefaultsAndValues()
    {
        TemporarySettings settings;
        // No lock file has been written yet, so these are the defaults.
        ServerLogin login = serverLogin();
        QCOMPARE(login.host, QStringLiteral("localhost"));
        QCOMPARE(login.user, QStringLiteral("qt"));
        QCOMPARE(login.password, QString());

        writeLockIni(settings, QStringLiteral("SERVERNAME=lockhost\nLOGID=desk\nLOGPASS=") + kSecret);
        login = serverLogin();
        QCOMPARE(login.host, QStringLiteral("lockhost"));
        QCOMPARE(login.user, QStringLiteral("desk"));
        QCOMPARE(login.password, kSecret);
    }

    // The password reaches the lock server and appears in no call record, error text, message or
    // card file, whether the calls succeed or fail.
    void serverPasswordNeverShows()
    {
        TemporarySettings settings;
        writeLockIni(settings, QStringLiteral("SERVERNAME=lockhost\nLOGPASS=%1\nlx=9").arg(kSecret));
        simulated::SimulatedLockServer &server = simulated::lockServer();
        server.reset();
        // The user is the default one, as the lock file above has no LOGID.
        server.requireLogin(QStringLiteral("lockhost"), QStringLiteral("qt"), kSecret);

        const ServerLogin login = serverLogin();
        QStringList shown;
        // Collects the server's error text after a failed call only; a successful one adds nothing
        // to `shown`.
        const auto note = [&](bool done) {
            if (!done)
                shown << server.lastError().text;
        };
        // The wrong password begins with the right one, so an error text quoting the attempt would
        // be caught by the search below.
        note(server.configure(login.host, login.user, login.password + QStringLiteral("x")));
        QCOMPARE(server.lastError().code, lock_status::auth_error);
        note(server.configure(login.host, login.user, login.password));
        QCOMPARE(server.lastError().code, lock_status::success);
        note(server.encode(QStringLiteral("305"), QStringLiteral("2009-06-20 18:51"), QStringLiteral("2009-06-22 18:51"),
                           kEncodeIdCard, kEncodeMemo));
        // Makes the next call fail, so that the cancel's error text is among those searched.
        server.failNext(simulated::Failure::WriteError);
        note(server.cancel(false));
        QString failure;
        // lx=9 names no kind, and the two codes are absent from the file, so all three failure
        // texts are filled.
        QVERIFY(!chosenDrivers(&failure));
        shown << failure << systemCode().failure << systemPassword().failure;

        const QString everything = (shown + server.calls()).join(QLatin1Char('\n'));
        QVERIFY(!everything.contains(kSecret));
        // Shows that the call record was kept; without it the search for the password could pass
        // on an empty list.
        QVERIFY(everything.contains(QStringLiteral("configure(lockhost,qt)")));
        QDirIterator files(cardFolder(), QDir::Files, QDirIterator::Subdirectories);
        // For the same reason there has to be at least one card file to search.
        QVERIFY(files.hasNext());
        while (files.hasNext()) {
            QFile file(files.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY(!file.readAll().contains(kSecret.toUtf8()));
        }
        server.reset();
    }

    // lx names the hotel's lock kind; any other value (one that is not a number too) stops every
    // card step with the key named, saying the card was not written, or not cancelled.
    void lockKindChoice_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("kind");  // -1: none
        QTest::newRow("missing") << "" << int(LockKind::IcCard);
        QTest::newRow("0") << "lx=0" << int(LockKind::IcCard);
        // A value that is not a number is refused and not read as 0, which would choose the
        // IC-card locks.
        QTest::newRow("not a number") << "lx=abc" << -1;
        QTest::newRow("blank") << "lx=" << int(LockKind::IcCard);
        QTest::newRow("1") << "lx=1" << int(LockKind::LockServer);
        QTest::newRow("2") << "lx=2" << int(LockKind::CardEncoder);
        QTest::newRow("unknown kind") << "lx=3" << -1;
    }
    void lockKindChoice()
    {
        QFETCH(QString, line);
        QFETCH(int, kind);
        TemporarySettings settings;
        writeLockIni(settings, line);
        QString failure;
        // Both calls get the same `failure`, which has to stay empty when a kind is chosen. The
        // kind and the driver set must agree: either both are there or neither.
        const std::optional<LockKind> chosen = lockKind(&failure);
        const DriverSet *set = chosenDrivers(&failure);
        QCOMPARE(chosen ? int(*chosen) : -1, kind);
        QCOMPARE(set != nullptr, chosen.has_value());
        if (chosen) {
            QCOMPARE(QString::fromLatin1(set->name), QStringLiteral("simulated"));
            QVERIFY(failure.isEmpty());
        } else {
            // The message repeats the line as it stands in the file, such as lx=3, and ends by
            // saying that no card was written. With CardStep::Cancel the same refusal ends by
            // saying that none was cancelled.
            QVERIFY2(failure.contains(line) && failure.endsWith(QStringLiteral("门卡未写。")), qPrintable(failure));
            QString cancelFailure;
            QVERIFY(!lockKind(&cancelFailure, CardStep::Cancel));
            QVERIFY2(cancelFailure.contains(line) && cancelFailure.endsWith(QStringLiteral("门卡未销。")), qPrintable(cancelFailure));
        }
    }

    void cardFolderSetting()
    {
        TemporarySettings settings;
        QCOMPARE(cardFolder(), QDir(settings.programFolder()).filePath(QStringLiteral("locks")));
        // f_set_file returns 1 when the value was stored. A relative folder is taken from the
        // program folder, not from the working directory.
        QCOMPARE(f_set_file(kSettingsSection, QStringLiteral("mkdir"), QStringLiteral("cards/desk1")), 1);
        QCOMPARE(cardFolder(), QDir(settings.programFolder()).filePath(QStringLiteral("cards/desk1")));
    }

    void cardCounterTakesOneNumberPerAttempt_data()
    {
        QTest::addColumn<QString>("stored");  // "(missing)": not stored
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<QString>("after");
        QTest::newRow("fresh PC") << "(missing)" << QList<int>{127, 128, 129} << "130";
        // 254 and 255 are handed out, the count goes back to 1, and the number stored for the next
        // card is 2.
        QTest::newRow("wraps after 255") << "254" << QList<int>{254, 255, 1} << "2";
        QTest::newRow("not a number") << "abc" << QList<int>{0, 1} << "2";
    }
    void cardCounterTakesOneNumberPerAttempt()
    {
        QFETCH(QString, stored);
        QFETCH(QList<int>, numbers);
        QFETCH(QString, after);
        TemporarySettings settings;
        // For a fresh PC nothing is stored, so that the key is really absent and the count starts
        // at 127.
        if (stored != QLatin1String("(missing)"))
            QCOMPARE(f_set_file(kSettingsSection, QStringLiteral("cardno"), stored), 1);
        QList<int> taken;
        // Each call stores the following number itself, so the later results depend on what the
        // earlier calls left behind.
        for (int i = 0; i < numbers.size(); ++i)
            taken << takeCardNumber();
        QCOMPARE(taken, numbers);
        QCOMPARE(storedCounter(), after);
    }
};

QTEST_GUILESS_MAIN(DoorCardSettingsTest)
#include "tst_door_card_settings.moc"
