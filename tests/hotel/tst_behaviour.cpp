/*
 * Checks what behaviour's readers answer for missing, ordinary and malformed settings, and
 * compares the list of first-run values with a fixed copy. The data-driven tests name a reader as
 * text; readerAnswer() turns that name into a call and wraps the result in a QVariant, so one test
 * body serves switches, numbers, times and texts. store() sends "key=value" texts through
 * behaviour::write(), so the tests of stored texts cover writing and reading together. Both
 * data-driven tests create a TemporarySettings before they store or read anything.
 */
#include "hotel/behaviour.h"
#include "platform/globals.h"
#include "test_environment.h"

#include <QHash>
#include <QTest>
#include <functional>

// The contract of this PC's behaviour and time settings: what the first run writes and what
// every reader makes of a stored, odd or missing value.
namespace {

using Pairs = QList<std::pair<QString, QString>>;

// What a reader answers now, by its name.
QVariant readerAnswer(const QString &reader)
{
    // Built once, on the first call, but an entry holds a function and not an answer, so the
    // setting is read anew at each lookup. The two readers that return an optional are unwrapped
    // here: no value becomes an invalid QVariant, which the tables write as QVariant().
    static const QHash<QString, std::function<QVariant()>> readers{
        {"leaveToPay", [] { return QVariant(behaviour::leaveToPay()); }},
        {"registrationToCheckIn", [] { return QVariant(behaviour::registrationToCheckIn()); }},
        {"openBoardAtStart", [] { return QVariant(behaviour::openBoardAtStart()); }},
        {"askBeforeExit", [] { return QVariant(behaviour::askBeforeExit()); }},
        {"frameOnTop", [] { return QVariant(behaviour::frameOnTop()); }},
        {"checkClockAtStart", [] { return QVariant(behaviour::checkClockAtStart()); }},
        {"showBackground", [] { return QVariant(behaviour::showBackground()); }},
        {"backgroundName", [] { return QVariant(behaviour::backgroundName()); }},
        {"halfDayAfter", [] { return QVariant(behaviour::halfDayAfter()); }},
        {"fullDayAfter", [] { return QVariant(behaviour::fullDayAfter()); }},
        {"earlyCheckInUntil", [] { const auto t = behaviour::earlyCheckInUntil(); return t ? QVariant(*t) : QVariant(); }},
        {"cleanToVacantMinutes", [] { const auto m = behaviour::cleanToVacantMinutes(); return m ? QVariant(*m) : QVariant(); }},
        {"offerEarlierGuests", [] { return QVariant(behaviour::offerEarlierGuests()); }},
        {"vipFromIdCard", [] { return QVariant(behaviour::vipFromIdCard()); }},
        {"receiptWidth", [] { return QVariant(behaviour::receiptWidth()); }},
        {"printModeAtStart", [] { return QVariant(behaviour::printModeAtStart()); }},
    };
    // The name must be one of the keys above: for an unknown one value() returns an empty
    // std::function, and calling that throws std::bad_function_call.
    return readers.value(reader)();
}

// Returns void because QVERIFY leaves the function with a plain return when a write fails.
void store(const QStringList &values)
{
    // The key ends at the first '=' and the rest is the value, unchanged: "leavetopay= 1" stores a
    // value with a leading blank, and "bgshow=" stores an empty text, which is not the same as a
    // missing key.
    for (const QString &entry : values)
        QVERIFY(behaviour::write(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1)));
}

} // namespace

// A slot whose name ends in _data only supplies rows; Qt Test then runs the slot of the same name
// without that ending once per row.
class BehaviourTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test and before each row of a data-driven one, so a row does
    // not start from globals the previous one changed.
    void init() { resetGlobals(); }

    // The first run's 22 values, in the order it writes them.
    void firstRunWritesItsValuesInOrder()
    {
        // These texts are not the readers' fallbacks: quitask and settime are written as "1",
        // while askBeforeExit and checkClockAtStart answer false when nothing is stored. ftt and
        // jzdzf are not in the list, so these values alone leave their readers on the fallback.
        const Pairs expected{{"firsted", "0"},       {"settime", "1"},        {"aontop", "0"},
                             {"quitask", "1"},       {"leavetopay", "1"},     {"regtostay", "1"},
                             {"mintoicon", "0"},     {"bgshow", "1"},         {"mainbg", "系统.jpg"},
                             {"leavetime", "12:00"}, {"moreleavetime", "18:00"}, {"ifstarttime", "0"},
                             {"starttime", "05:00"}, {"ifzkf", "0"},          {"zkftime", "30"},
                             {"dj", "0"},            {"ifzdf", "0"},          {"xpkd", "58"},
                             {"showtoolbar", "1"},   {"typetoolbar", "Bottom"}, {"sizetoolbar", "0"},
                             {"tiptoolbar", "1"}};
        // Copied into the type of the expected list, so that the comparison covers length, order
        // and both texts of a pair. The two calls must hand out iterators into the same sequence.
        QCOMPARE(Pairs(behaviour::firstRunValues().begin(), behaviour::firstRunValues().end()), expected);
    }

    // With nothing stored every reader takes its own fallback.
    void readersFallBackWhenMissing_data()
    {
        QTest::addColumn<QString>("reader");
        QTest::addColumn<QVariant>("answer");
        QTest::newRow("leavetopay on") << "leaveToPay" << QVariant(true);
        QTest::newRow("regtostay on") << "registrationToCheckIn" << QVariant(true);
        QTest::newRow("ftt on") << "openBoardAtStart" << QVariant(true);
        QTest::newRow("quitask off") << "askBeforeExit" << QVariant(false);
        QTest::newRow("aontop off") << "frameOnTop" << QVariant(false);
        QTest::newRow("settime off") << "checkClockAtStart" << QVariant(false);
        QTest::newRow("bgshow on") << "showBackground" << QVariant(true);
        QTest::newRow("mainbg") << "backgroundName" << QVariant(QStringLiteral("系统.jpg"));
        QTest::newRow("leavetime") << "halfDayAfter" << QVariant(QTime(12, 0));
        QTest::newRow("moreleavetime") << "fullDayAfter" << QVariant(QTime(18, 0));
        // With ifstarttime missing there is no time at all; the fallback time of 04:00 appears
        // only once the switch is stored as "1".
        QTest::newRow("early check-in off") << "earlyCheckInUntil" << QVariant();
        QTest::newRow("clean to vacant off") << "cleanToVacantMinutes" << QVariant();
        QTest::newRow("dj off") << "offerEarlierGuests" << QVariant(false);
        QTest::newRow("vip off") << "vipFromIdCard" << QVariant(false);
        // The fallback stands in for a missing key only: nothing stored gives 58, but a stored
        // empty text gives 78.
        QTest::newRow("xpkd 58") << "receiptWidth" << QVariant(58);
        QTest::newRow("jzdzf 0") << "printModeAtStart" << QVariant(0);
    }
    void readersFallBackWhenMissing()
    {
        QFETCH(QString, reader);
        QFETCH(QVariant, answer);
        TemporarySettings settings;
        QCOMPARE(readerAnswer(reader), answer);
    }

    // What readers make of stored texts: a switch is on for exactly "1" only, the receipt is
    // narrow for exactly "58", the early check-in time counts only with its switch on, and
    // start-up's print mode is the whole number the text spells.
    void readersReadStoredTexts_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("reader");
        QTest::addColumn<QVariant>("answer");
        QTest::newRow("1 is on") << QStringList{"leavetopay=1"} << "leaveToPay" << QVariant(true);
        QTest::newRow("blank and 1 is off") << QStringList{"leavetopay= 1"} << "leaveToPay" << QVariant(false);
        QTest::newRow("empty is off") << QStringList{"aontop="} << "frameOnTop" << QVariant(false);
        QTest::newRow("yes is off") << QStringList{"quitask=yes"} << "askBeforeExit" << QVariant(false);
        QTest::newRow("stored ftt 0") << QStringList{"ftt=0"} << "openBoardAtStart" << QVariant(false);
        // Missing means on for this switch, so the row proves that a stored empty text is not
        // treated as missing.
        QTest::newRow("empty bgshow is off") << QStringList{"bgshow="} << "showBackground" << QVariant(false);
        QTest::newRow("xpkd 58") << QStringList{"xpkd=58"} << "receiptWidth" << QVariant(58);
        QTest::newRow("xpkd 78") << QStringList{"xpkd=78"} << "receiptWidth" << QVariant(78);
        QTest::newRow("xpkd other") << QStringList{"xpkd=60"} << "receiptWidth" << QVariant(78);
        QTest::newRow("xpkd empty") << QStringList{"xpkd="} << "receiptWidth" << QVariant(78);
        QTest::newRow("early on") << QStringList{"ifstarttime=1", "starttime=03:30"} << "earlyCheckInUntil"
                                  << QVariant(QTime(3, 30));
        QTest::newRow("early off keeps no time") << QStringList{"ifstarttime=0", "starttime=03:30"}
                                                 << "earlyCheckInUntil" << QVariant();
        // 04:00 is the reader's own fallback and differs from the "05:00" that the first run
        // stores.
        QTest::newRow("early on, time missing") << QStringList{"ifstarttime=1"} << "earlyCheckInUntil"
                                                << QVariant(QTime(4, 0));
        QTest::newRow("early on, time unreadable") << QStringList{"ifstarttime=1", "starttime=早上"}
                                                   << "earlyCheckInUntil" << QVariant(QTime(4, 0));
        QTest::newRow("clean to vacant") << QStringList{"ifzkf=1", "zkftime=45"} << "cleanToVacantMinutes"
                                         << QVariant(45);
        QTest::newRow("leavetime") << QStringList{"leavetime=13:30"} << "halfDayAfter" << QVariant(QTime(13, 30));
        QTest::newRow("print 1") << QStringList{"jzdzf=1"} << "printModeAtStart" << QVariant(1);
        // Read as a number, so leading zeros do not matter, unlike the switches, which compare the
        // text itself. A text that is no number, as in the next row, gives 0.
        QTest::newRow("print 001") << QStringList{"jzdzf=001"} << "printModeAtStart" << QVariant(1);
        QTest::newRow("print word") << QStringList{"jzdzf=yes"} << "printModeAtStart" << QVariant(0);
    }
    void readersReadStoredTexts()
    {
        QFETCH(QStringList, stored);
        QFETCH(QString, reader);
        QFETCH(QVariant, answer);
        TemporarySettings settings;
        // The texts must be written after the temporary settings exist and before the reader is
        // asked, since the answer is taken at the moment of the call.
        store(stored);
        QCOMPARE(readerAnswer(reader), answer);
    }
};

// Supplies main(). The .moc file is included below because the Q_OBJECT class is defined in this
// .cpp and not in a header.
QTEST_MAIN(BehaviourTest)
#include "tst_behaviour.moc"
