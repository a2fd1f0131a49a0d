/*
 * Feeds document types and numbers to id_number::check and compares the whole Outcome, field by
 * field. The tables follow the order of the check: document type, length, birth date, check
 * character. A number that stops at one step keeps what earlier steps have read, and the expected
 * columns show this. Further tests compare refusalOnSave with the messages of check, and test
 * checkCharacter alone on bodies with simple sums.
 */
#include "hotel/id_number.h"

#include <QTest>

using id_number::Verdict;

// Lets a Verdict travel through the QVariant-based columns of the test tables.
Q_DECLARE_METATYPE(Verdict)

namespace {

const QString kId = id_number::kIdCard;

// The sex is optional and so has three states. Not read gives an empty text, which is what the
// tables hold for numbers that stop before that step.
QString sexOf(const id_number::Outcome &o)
{
    return o.male ? (*o.male ? QStringLiteral("男") : QStringLiteral("女")) : QString();
}

} // namespace

// The ID-number check as the registration windows rely on it.
class IdNumberTest : public QObject {
    Q_OBJECT
private slots:
    // Every step of the check: what each number gets to, and what is known of it by then.
    // Valid numbers are real ones (their check characters computed by the standard's rule).
    void check_data()
    {
        // The first two columns are the input, the others the expected Outcome. Length leaves all
        // its fields empty; Date has the region and the birth text; CheckCharacter adds the birth
        // date and the sex; only Ok has the 18-character number as well.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("number");
        QTest::addColumn<Verdict>("verdict");
        QTest::addColumn<QString>("region");
        QTest::addColumn<QString>("birthText");
        QTest::addColumn<QString>("birth");  // yyyy-MM-dd; empty: no valid date
        QTest::addColumn<QString>("sex");    // empty: not read
        QTest::addColumn<QString>("number18");

        // Document types and lengths.
        QTest::newRow("other document type") << "护照" << "E123" << Verdict::NotIdCard << "" << "" << "" << "" << "";
        // The document type has a trailing space here. Unlike the number it is not trimmed, so the
        // text is no longer the ID card's.
        QTest::newRow("type is compared exactly") << "身份证 " << "11010519491231002X" << Verdict::NotIdCard << "" << ""
                                                  << "" << "" << "";
        QTest::newRow("empty") << kId << "" << Verdict::Length << "" << "" << "" << "" << "";
        // The number is trimmed before it is measured, so spaces alone count as length 0.
        QTest::newRow("only spaces") << kId << "   " << Verdict::Length << "" << "" << "" << "" << "";
        QTest::newRow("17") << kId << "11010519491231002" << Verdict::Length << "" << "" << "" << "" << "";
        QTest::newRow("19") << kId << "11010519491231002X1" << Verdict::Length << "" << "" << "" << "" << "";
        QTest::newRow("16") << kId << "1101054912310021" << Verdict::Length << "" << "" << "" << "" << "";
        // Length is counted in bytes, with a full-width character as two: 17 digits and a
        // full-width X make 19.
        QTest::newRow("18 characters, a full-width one: 19 bytes")
            << kId << "11010519491231002Ｘ" << Verdict::Length << "" << "" << "" << "" << "";
        QTest::newRow("17 characters, a full-width one: 18 bytes, no check character at 18")
            << kId << "1101051949123100２" << Verdict::CheckCharacter << "110105" << "1949年12月31日" << "1949-12-31"
            << "女" << "";
        // Positions are counted in bytes too. The year is the four bytes after the region: the
        // full-width digit takes two of them and 4 and 9 the rest, so month and day are still read
        // as 12 and 31.
        QTest::newRow("full-width digit in the year") << kId << "110105１491231002X" << Verdict::Date << "110105"
                                                      << "１49年12月31日" << "" << "" << "";
        QTest::newRow("spaces around 18 pass") << kId << "  11010519491231002X  " << Verdict::Ok << "110105"
                                               << "1949年12月31日" << "1949-12-31" << "女" << "11010519491231002X";

        // Check characters: remainders 0, 1, 2 and a digit; letters count 0 but are kept.
        QTest::newRow("remainder 2: X") << kId << "11010519491231002X" << Verdict::Ok << "110105" << "1949年12月31日"
                                        << "1949-12-31" << "女" << "11010519491231002X";
        // 2000 is divisible by 400 and therefore a leap year, so 29 February is a valid day. The
        // sequence 002 is even, which means female.
        QTest::newRow("remainder 0: 1, 2000-02-29") << kId << "110105200002290021" << Verdict::Ok << "110105"
                                                    << "2000年02月29日" << "2000-02-29" << "女" << "110105200002290021";
        QTest::newRow("remainder 1: 0, 2004-02-29") << kId << "110105200402290020" << Verdict::Ok << "110105"
                                                    << "2004年02月29日" << "2004-02-29" << "女" << "110105200402290020";
        QTest::newRow("remainder 3: 9, odd sequence") << kId << "110105200002290099" << Verdict::Ok << "110105"
                                                      << "2000年02月29日" << "2000-02-29" << "男" << "110105200002290099";
        // The A stands at weight 4, where the 5 of the usual region adds 20. The sum drops from
        // 167 to 147, the remainder is 4 and the check character becomes 8.
        QTest::newRow("letter in the region counts 0") << kId << "11010A194912310028" << Verdict::Ok << "11010A"
                                                       << "1949年12月31日" << "1949-12-31" << "女" << "11010A194912310028";
        // The sequence 00A cannot be read as a number and is treated as not odd. Its A adds
        // nothing to the sum, which is 163: remainder 9, check character 3.
        QTest::newRow("sequence no number: female") << kId << "1101051949123100A3" << Verdict::Ok << "110105"
                                                    << "1949年12月31日" << "1949-12-31" << "女" << "1101051949123100A3";
        // The birth date is checked against the calendar, not against today.
        QTest::newRow("future birth date passes") << kId << "110105209912310010" << Verdict::Ok << "110105"
                                                  << "2099年12月31日" << "2099-12-31" << "男" << "110105209912310010";
        QTest::newRow("18: odd sequence 123") << kId << "440306199001011236" << Verdict::Ok << "440306"
                                              << "1990年01月01日" << "1990-01-01" << "男" << "440306199001011236";
        // The comparison is by exact character, and a lower-case x is not turned into X first.
        // Date and sex are known by then, but no 18-character number is given.
        QTest::newRow("lower-case x") << kId << "11010519491231002x" << Verdict::CheckCharacter << "110105"
                                      << "1949年12月31日" << "1949-12-31" << "女" << "";
        QTest::newRow("wrong digit") << kId << "110105194912310021" << Verdict::CheckCharacter << "110105"
                                     << "1949年12月31日" << "1949-12-31" << "女" << "";

        // Dates that name no calendar day; the text is built all the same.
        QTest::newRow("2001-02-29") << kId << "110105200102290012" << Verdict::Date << "110105" << "2001年02月29日" << ""
                                    << "" << "";
        // The birth text is put together from the digits before they are tested as a date, so it
        // shows month 00 while the date stays invalid.
        QTest::newRow("month 00") << kId << "110105199000100011" << Verdict::Date << "110105" << "1990年00月10日" << ""
                                  << "" << "";
        QTest::newRow("month 13") << kId << "110105199013010011" << Verdict::Date << "110105" << "1990年13月01日" << ""
                                  << "" << "";
        QTest::newRow("day 00") << kId << "110105199001000011" << Verdict::Date << "110105" << "1990年01月00日" << ""
                                << "" << "";
        QTest::newRow("day 32") << kId << "110105199001320011" << Verdict::Date << "110105" << "1990年01月32日" << ""
                                << "" << "";
        QTest::newRow("letter in the date") << kId << "11010519a001010011" << Verdict::Date << "110105"
                                            << "19a0年01月01日" << "" << "" << "";
        // QDate knows no year 0, so this is refused as a date although month and day are in range.
        QTest::newRow("year 0000") << kId << "110105000001010011" << Verdict::Date << "110105" << "0000年01月01日" << ""
                                   << "" << "";

        // 15 characters: of the 1900s, converted, no check character to test.
        QTest::newRow("15: the standard's pair") << kId << "110105491231002" << Verdict::Ok << "110105" << "1949年12月31日"
                                                 << "1949-12-31" << "女" << "11010519491231002X";
        // After trimming, 19 is put in behind the region: 440306 900101 123 becomes
        // 44030619900101123, and the computed check character 6 completes it.
        QTest::newRow("15: spaces dropped, odd") << kId << " 440306900101123 " << Verdict::Ok << "440306"
                                                 << "1990年01月01日" << "1990-01-01" << "男" << "440306199001011236";
        // The century is always 19 for this form. 1900 is divisible by 100 but not by 400, so it
        // has no 29 February, although 2000 would have one.
        QTest::newRow("15: 000229 is 1900") << kId << "110105000229001" << Verdict::Date << "110105" << "1900年02月29日"
                                            << "" << "" << "";
        // The body becomes 11010519960229001 with the weighted sum 209, which is 19 times 11:
        // remainder 0, check character 1.
        QTest::newRow("15: 960229 leap") << kId << "110105960229001" << Verdict::Ok << "110105" << "1996年02月29日"
                                         << "1996-02-29" << "男" << "110105199602290011";
    }
    void check()
    {
        QFETCH(QString, type);
        QFETCH(QString, number);
        QFETCH(Verdict, verdict);
        QFETCH(QString, region);
        QFETCH(QString, birthText);
        QFETCH(QString, birth);
        QFETCH(QString, sex);
        QFETCH(QString, number18);

        const id_number::Outcome o = id_number::check(type, number);
        QCOMPARE(o.verdict, verdict);
        // The Outcome carries the trimmed number for every verdict, including refusals and other
        // document types.
        QCOMPARE(o.number, number.trimmed());
        QCOMPARE(o.regionCode, region);
        QCOMPARE(o.birthText, birthText);
        // An invalid date is compared as an empty text, so the table needs no special value for
        // it.
        QCOMPARE(o.birth.isValid() ? o.birth.toString(QStringLiteral("yyyy-MM-dd")) : QString(), birth);
        QCOMPARE(sexOf(o), sex);
        QCOMPARE(o.number18, number18);
        // Matters most for the 15-character rows: the converted number has to pass the full
        // 18-character check, including the check character that was just computed.
        if (verdict == Verdict::Ok)
            QCOMPARE(id_number::check(kId, o.number18).verdict, Verdict::Ok);  // the 18-character form stands
    }

    // What a refused number shows, and that the save refuses exactly those numbers.
    void refusals_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("message");  // empty: accepted
        QTest::addColumn<QString>("title");
        QTest::newRow("length") << kId << "1101051949" << "身份证号码错误len！" << "提示";
        QTest::newRow("date") << kId << "110105200102290012" << "身份证号码错误date！" << "提示";
        QTest::newRow("check character") << kId << "11010519491231002x" << "身份证号码出错code，请重输！" << "错误";
        QTest::newRow("valid 18") << kId << "11010519491231002X" << "" << "";
        QTest::newRow("valid 15") << kId << "110105491231002" << "" << "";
        // A number of another document type is not examined at all, so two characters are
        // accepted.
        QTest::newRow("other type, any number") << "军官证" << "12" << "" << "";
    }
    void refusals()
    {
        QFETCH(QString, type);
        QFETCH(QString, number);
        QFETCH(QString, message);
        QFETCH(QString, title);
        const id_number::Outcome o = id_number::check(type, number);
        QCOMPARE(o.message, message);
        QCOMPARE(o.title, title);
        // The save has a value to report exactly when the check has a message, so a window that
        // shows one and a save that tests the other cannot disagree.
        const std::optional<id_number::Outcome> refusal = id_number::refusalOnSave(type, number);
        QCOMPARE(refusal.has_value(), !message.isEmpty());
        if (refusal) {
            QCOMPARE(refusal->message, message);
            QCOMPARE(refusal->title, title);
        }
    }

    // The check character for every remainder of the weighted sum, from bodies whose sum is
    // easy to follow (the last two positions weigh 4 and 2).
    void checkCharacter_data()
    {
        QTest::addColumn<QString>("first17");
        QTest::addColumn<QString>("expected");
        // Indexed by the weighted sum modulo 11. A body ending in 6 has the sum 12, remainder 1,
        // and so gets 0; one ending in 5 has the sum 10 and gets 2.
        const QStringList codes{"1", "0", "X", "9", "8", "7", "6", "5", "4", "3", "2"};
        // 2 * d is the sum for a body ending in d; 4 + 2 * 8 = 20 gives 9.
        const QList<std::pair<QString, int>> bodies{
            {"00000000000000000", 0}, {"00000000000000006", 1}, {"00000000000000001", 2}, {"00000000000000007", 3},
            {"00000000000000002", 4}, {"00000000000000008", 5}, {"00000000000000003", 6}, {"00000000000000009", 7},
            {"00000000000000004", 8}, {"00000000000000018", 9}, {"00000000000000005", 10}};
        for (const auto &[body, remainder] : bodies)
            QTest::addRow("remainder %d", remainder) << body << codes.at(remainder);
        QTest::newRow("all weights") << "11111111111111111" << "0";  // the weights add up to 100: remainder 1
        // The A stands at the first weight and adds nothing; the final 1 adds 2, and remainder 2
        // gives X.
        QTest::newRow("letters count 0") << "A0000000000000001" << "X";
        QTest::newRow("short body: missing count 0") << "1" << "5";  // 7 * 1: remainder 7
    }
    void checkCharacter()
    {
        QFETCH(QString, first17);
        QFETCH(QString, expected);
        QCOMPARE(QString(id_number::checkCharacter(first17)), expected);
    }
};

QTEST_GUILESS_MAIN(IdNumberTest)
#include "tst_id_number.moc"
