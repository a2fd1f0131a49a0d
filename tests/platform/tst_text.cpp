/*
 * Checks the helpers that measure, cut, trim and compare texts, and the password rules built on
 * them. QString holds UTF-16, so lengths in GBK bytes show only through conversion: an ASCII
 * letter takes one byte, a Chinese character two. Password digests are taken over those bytes,
 * which is why a character GBK lacks has to be refused before hashing. The slots share no state;
 * most of them read their cases from a `_data` partner.
 */
#include "platform/text.h"

#include <QTest>

class TextTest : public QObject {
    Q_OBJECT
private slots:
    void countsGbkBytes_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("bytes");
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("ascii") << "A101" << 4;
        QTest::newRow("chinese") << "总台一号机" << 10;
        // Three Chinese characters and three ASCII digits: 3 × 2 + 3 × 1 = 9.
        QTest::newRow("mixed") << "管理员123" << 9;
        // The full-width form of a digit counts as two bytes, unlike the ASCII digit.
        QTest::newRow("full-width digit") << "１" << 2;
    }
    void countsGbkBytes()
    {
        QFETCH(QString, value);
        QFETCH(int, bytes);
        QCOMPARE(text::gbkLength(value), bytes);
        // The round trip shows that the bytes counted carry the whole text, with nothing replaced
        // on the way.
        QCOMPARE(text::fromGbk(text::toGbk(value)), value);
    }

    void cutsAtCharacterBoundaries_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("maxBytes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("fits") << "张三" << 4 << "张三";
        // Three bytes hold 张 and half of 三; the half is dropped, so the result can be shorter than
        // the limit.
        QTest::newRow("half a character left out") << "张三" << 3 << "张";
        // A uses one byte and 张 needs two more, which passes the limit of 2. Cutting ends there: B
        // would fit but is not pulled forward.
        QTest::newRow("mixed") << "A张B" << 2 << "A";
        QTest::newRow("nothing") << "张" << 1 << "";
    }
    void cutsAtCharacterBoundaries()
    {
        QFETCH(QString, value);
        QFETCH(int, maxBytes);
        QFETCH(QString, expected);
        QCOMPARE(text::leftGbkBytes(value, maxBytes), expected);
    }

    void trimsSpacesOnly()
    {
        QCOMPARE(text::trimSpaces(QStringLiteral("  张三 ")), QStringLiteral("张三"));
        // Tabs and line feeds stay, which is where this differs from QString::trimmed.
        QCOMPARE(text::trimSpaces(QStringLiteral("\t张三\n")), QStringLiteral("\t张三\n"));
        QCOMPARE(text::trimSpaces(QStringLiteral("   ")), QString());
    }

    // `first` and `repeated` are -1 when no name repeats. By default only spaces are trimmed;
    // `whitespace` trims as QString::trimmed does.
    void findsTheFirstRepeatedName_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("whitespace");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("repeated");
        QTest::addColumn<QString>("name");
        QTest::newRow("no names") << QStringList() << false << -1 << -1 << QString();
        // Whole names are compared, so 总台 and 总台一 are different although one begins with the
        // other.
        QTest::newRow("all different") << QStringList{"总台", "餐厅", "总台一"} << false << -1 << -1 << QString();
        QTest::newRow("case counts") << QStringList{"a", "A"} << false << -1 << -1 << QString();
        QTest::newRow("empty and blank names never count")
            << QStringList{"", "B", "  ", "", " "} << false << -1 << -1 << QString();
        // Positions count from 0 in the list as given, while the name comes back trimmed.
        QTest::newRow("spaces around ignored") << QStringList{"总台", "  总台 "} << false << 0 << 1 << "总台";
        // The earliest second occurrence decides: B repeats at 3 and A only at 4, although A
        // stands first in the list.
        QTest::newRow("the earliest repeat wins")
            << QStringList{"A", "B", "C", "B", "A"} << false << 1 << 3 << "B";
        // A occurs at 1, 3 and 4; the pair reported is the first occurrence and the next one, and
        // the third plays no part.
        QTest::newRow("named with its first entry")
            << QStringList{"X", "A", "B", "A", "A"} << false << 1 << 3 << "A";
        QTest::newRow("tabs kept when trimming spaces") << QStringList{"A", "\tA"} << false << -1 << -1 << QString();
        QTest::newRow("tabs trimmed as whitespace") << QStringList{"A", "\tA\n"} << true << 0 << 1 << "A";
    }
    void findsTheFirstRepeatedName()
    {
        QFETCH(QStringList, names);
        QFETCH(bool, whitespace);
        QFETCH(int, first);
        QFETCH(int, repeated);
        QFETCH(QString, name);
        // The function passed in replaces the default trimming and yields the text that is
        // compared.
        const auto repeat = whitespace ? text::firstRepeated(names, [](const QString &s) { return s.trimmed(); })
                                       : text::firstRepeated(names);
        QCOMPARE(repeat.has_value(), first >= 0);
        // The optional is empty here, so reading its fields below would be undefined.
        if (!repeat)
            return;
        QCOMPARE(repeat->first, first);
        QCOMPARE(repeat->repeated, repeated);
        QCOMPARE(repeat->name, name);
    }

    // Digests of the GBK bytes, as stored in the operator table.
    void digestsPasswords_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("digest");
        // The digests are fixed texts because stored ones must keep matching. Hashing UTF-8
        // instead of GBK would change this row and the next but not the ASCII one, whose bytes are
        // the same in both.
        QTest::newRow("chinese") << "张三" << "894152fff4f97e8fb2b8f304c5c56ebb";
        QTest::newRow("mixed") << "管理员123" << "82319127b7564366893f75d2be6902ac";
        QTest::newRow("ascii") << "abc" << "900150983cd24fb0d6963f7d28e17f72";
    }
    void digestsPasswords()
    {
        QFETCH(QString, password);
        QFETCH(QString, digest);
        QCOMPARE(text::passwordDigest(password), digest);
        QVERIFY(text::passwordMatches(digest, password));
        // The letter case of the stored hex digits does not matter.
        QVERIFY(text::passwordMatches(digest.toUpper(), password));
        QVERIFY(!text::passwordMatches(digest, password + QLatin1Char('x')));
    }

    void passwordLengthRule_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("six ascii") << "abcdef" << true;
        QTest::newRow("five ascii") << "abcde" << false;
        // The minimum is six GBK bytes, not six characters: three Chinese characters make 6, while
        // two and a digit in the next row make 5.
        QTest::newRow("three chinese") << "管理员" << true;
        QTest::newRow("two chinese and a digit") << "管理1" << false;
        // Eight characters as typed, but only the four inside the blanks count.
        QTest::newRow("spaces do not count") << "  abcd  " << false;
        QTest::newRow("empty") << "" << false;
    }
    void passwordLengthRule()
    {
        QFETCH(QString, password);
        QFETCH(bool, accepted);
        QCOMPARE(text::passwordLongEnough(password), accepted);
    }

    // The whole rule for a new password, with the message each refusal shows. "ä" and "한" are
    // not in GBK; "ü" is (pinyin) and so is "é".
    void newPasswordRule_data()
    {
        using text::PasswordProblem;
        QTest::addColumn<QString>("password");
        QTest::addColumn<PasswordProblem>("problem");
        QTest::addColumn<QString>("message");
        const QString none;
        QTest::newRow("six ascii") << "abcdef" << PasswordProblem::None << none;
        QTest::newRow("three chinese") << "管理员" << PasswordProblem::None << none;
        QTest::newRow("pinyin letters") << "lüèyuan" << PasswordProblem::None << none;
        QTest::newRow("at the maximum") << QString(30, QLatin1Char('x')) << PasswordProblem::None << none;
        // The maximum counts characters where the minimum counts bytes: these thirty take 60 bytes
        // in GBK and still pass.
        QTest::newRow("thirty chinese") << QString(30, QChar(0x5BC6)) << PasswordProblem::None << none;
        // 33 characters as typed, 30 once the blanks around them are gone.
        QTest::newRow("blanks around the maximum") << "  " + QString(30, QLatin1Char('x')) + " "
                                                   << PasswordProblem::None << none;
        QTest::newRow("five ascii") << "abcde" << PasswordProblem::TooShort << text::kPasswordTooShort;
        QTest::newRow("blanks") << "      " << PasswordProblem::TooShort << text::kPasswordTooShort;
        // The message is spelt out here and names the limit, so changing the limit means changing
        // this text as well.
        QTest::newRow("one over the maximum") << QString(31, QLatin1Char('x')) << PasswordProblem::TooLong
                                              << QStringLiteral("密码不能超过30个字符，请重新输入！");
        QTest::newRow("umlaut") << "passwört" << PasswordProblem::NotEncodable
                                << QStringLiteral("密码含有无法识别的字符，请重新输入！");
        QTest::newRow("hangul") << "비밀번호12" << PasswordProblem::NotEncodable << text::kPasswordNotEncodable;
        // Long enough and below the maximum, so only the encoding can refuse it; the emoji is one
        // character held in two QChar units.
        QTest::newRow("emoji") << QStringLiteral("abcdef\U0001F600") << PasswordProblem::NotEncodable
                               << text::kPasswordNotEncodable;
        // Too short as well as not encodable: the encoding is judged first, and its message is the
        // one shown.
        QTest::newRow("short and not encodable") << "ä" << PasswordProblem::NotEncodable << text::kPasswordNotEncodable;
    }
    void newPasswordRule()
    {
        QFETCH(QString, password);
        QFETCH(text::PasswordProblem, problem);
        QFETCH(QString, message);
        const text::PasswordCheck check = text::checkNewPassword(password);
        QCOMPARE(check.problem, problem);
        QCOMPARE(check.message, message);
        // ok() has to agree with the problem in each row, so callers may test either.
        QCOMPARE(check.ok(), problem == text::PasswordProblem::None);
    }

    // Passwords GBK cannot hold all hash alike ('?' for each character): they must be refused.
    void unencodableCharactersWouldCollide()
    {
        // Pins the collision itself: two different passwords share one digest, so passwordDigest()
        // alone cannot tell them apart and gbkEncodable() has to be asked first.
        QCOMPARE(text::passwordDigest(QStringLiteral("ääääää")), text::passwordDigest(QStringLiteral("한한한한한한")));
        QVERIFY(!text::gbkEncodable(QStringLiteral("ääääää")));
        QVERIFY(text::gbkEncodable(QStringLiteral("管理员abc")));
        // An empty text has no character to refuse and counts as encodable; it is the length rule
        // that turns an empty password down.
        QVERIFY(text::gbkEncodable(QString()));
    }

    // An operator whose password was never set cannot log in, not even with an empty one.
    void emptyStoredDigestMatchesNothing()
    {
        QVERIFY(!text::passwordMatches(QString(), QString()));
        // A stored digest of blanks counts as not set, just like an empty one.
        QVERIFY(!text::passwordMatches(QStringLiteral("  "), QString()));
        QVERIFY(!text::passwordMatches(QString(), QStringLiteral("abc")));
    }
};

// Runs without an application object; the slots here call plain functions and need no event loop.
QTEST_APPLESS_MAIN(TextTest)
#include "tst_text.moc"
