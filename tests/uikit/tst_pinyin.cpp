/*
 * Checks how Chinese text is reduced to the first letters of its pinyin. Text goes through
 * uf_getfirstletter, while raw GBK bytes go straight to pinyin::initials, so that broken or
 * unassigned byte pairs can be tried too. The remaining tests guard the two tables behind the
 * result: the level-1 boundaries, where a range of codes shares a letter, and the level-2 string,
 * which holds one letter per character.
 */
#include "platform/text.h"
#include "uikit/pinyin.h"

#include <QCryptographicHash>
#include <QTest>
#include <cstring>

namespace {

QByteArray bytes(const char *hex)
{
    return QByteArray::fromHex(hex);
}

} // namespace

class PinyinTest : public QObject {
    Q_OBJECT
private slots:
    void textsGiveTheirInitials_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("level 1") << QStringLiteral("酒店管理") << QStringLiteral("jdgl");
        QTest::newRow("z and g") << QStringLiteral("中国") << QStringLiteral("zg");
        QTest::newRow("ascii passes, lower case") << QStringLiteral("ABC-1") << QStringLiteral("abc-1");
        // Letter, blank and digit pass in place and each Chinese character adds one letter: A, 座,
        // blank, 3, 楼 become "az 3l".
        QTest::newRow("mixed") << QStringLiteral("A座 3楼") << QStringLiteral("az 3l");
        QTest::newRow("full-width symbols dropped") << QStringLiteral("（中）") << QStringLiteral("z");
        QTest::newRow("first level 2") << QStringLiteral("亍丌") << QStringLiteral("cj");
        QTest::newRow("radical") << QStringLiteral("丨") << QStringLiteral("[");
        QTest::newRow("fixed reading") << QStringLiteral("葚") << QStringLiteral("r");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("blank") << QStringLiteral(" ") << QStringLiteral(" ");
        // Characters outside GB2312 have no initial, whatever their bytes.
        QTest::newRow("gbk only, low trail") << text::fromGbk(bytes("b140")) << QString();
        QTest::newRow("gbk only, low lead") << QStringLiteral("犇a") << QStringLiteral("a");
        // Characters that cannot be converted must disappear and not turn into the question mark
        // an encoder may put in their place. The next row shows that a typed question mark is
        // kept.
        QTest::newRow("not in gbk") << QStringLiteral("x😀y€") << QStringLiteral("xy");
        QTest::newRow("question mark stays") << QStringLiteral("?") << QStringLiteral("?");
    }
    void textsGiveTheirInitials()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(uf_getfirstletter(input), expected);
    }

    void bytesGiveTheirInitials_data()
    {
        QTest::addColumn<QByteArray>("gbk");
        QTest::addColumn<QString>("expected");
        QTest::newRow("ha") << bytes("b9fe") << QStringLiteral("h");
        QTest::newRow("before ha") << bytes("b9fd") << QStringLiteral("g");
        QTest::newRow("last level 1") << bytes("d7f9") << QStringLiteral("z");
        QTest::newRow("empty positions after level 1") << bytes("d7fad7fe") << QString();
        QTest::newRow("last level 2") << bytes("f7fe") << QStringLiteral("z");
        QTest::newRow("symbols") << bytes("a1a1a3a1a9a1") << QString();
        QTest::newRow("user area after level 2") << bytes("f8a1fea1") << QString();
        // The trail byte 40 is an at sign in ASCII. The empty result shows that it is consumed
        // together with its lead byte and not passed through as a character of its own.
        QTest::newRow("trail below a1") << bytes("b140d840") << QString();
        QTest::newRow("trail ff") << bytes("b0ffd8ff") << QString();
        QTest::newRow("lead below a1") << bytes("81a1") << QString();
        // 41 gives "a"; the lead byte after it has no partner and must be dropped without reading
        // past the end.
        QTest::newRow("lone lead byte at end") << bytes("41b0") << QStringLiteral("a");
        QTest::newRow("ascii after a pair") << bytes("b0a1415a") << QStringLiteral("aaz");
    }
    void bytesGiveTheirInitials()
    {
        QFETCH(QByteArray, gbk);
        QFETCH(QString, expected);
        QCOMPARE(pinyin::initials(gbk), expected);
    }

    // Each level-1 boundary character starts its letter; the character before it still has
    // the previous one.
    void level1Boundaries_data()
    {
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("before");
        const struct {
            const char *hex;
            const char *letter;
        } boundaries[] = {{"b0a1", "a"}, {"b0c5", "b"}, {"b2c1", "c"}, {"b4ee", "d"}, {"b6ea", "e"}, {"b7a2", "f"},
                          {"b8c1", "g"}, {"b9fe", "h"}, {"bbf7", "j"}, {"bfa6", "k"}, {"c0ac", "l"}, {"c2e8", "m"},
                          {"c4c3", "n"}, {"c5b6", "o"}, {"c5be", "p"}, {"c6da", "q"}, {"c8bb", "r"}, {"c8f6", "s"},
                          {"cbfa", "t"}, {"cdda", "w"}, {"cef4", "x"}, {"d1b9", "y"}, {"d4d1", "z"}};
        QString previous;  // before 啊 come the symbols: nothing
        for (const auto &b : boundaries) {
            // The letter of the row above is what the preceding character must give: b0c5 starts
            // "b", so b0c4 still has "a".
            QTest::newRow(b.hex) << bytes(b.hex) << QString::fromLatin1(b.letter) << previous;
            previous = QString::fromLatin1(b.letter);
        }
    }
    void level1Boundaries()
    {
        QFETCH(QByteArray, first);
        QFETCH(QString, letter);
        QFETCH(QString, before);
        QCOMPARE(pinyin::initials(first), letter);
        // Taken as unsigned because plain char may be signed, and a byte such as A1 would then be
        // negative and fail the comparison below.
        auto lead = static_cast<unsigned char>(first.at(0));
        auto trail = static_cast<unsigned char>(first.at(1));
        // Trail bytes run from A1 to FE, so stepping back from A1 borrows from the lead byte: b0a1
        // becomes affe, which has no initial. Elsewhere the trail alone drops, as from b7a2 to
        // b7a1.
        if (trail == 0xA1) {
            --lead;
            trail = 0xFE;
        } else {
            --trail;
        }
        const char previous[] = {static_cast<char>(lead), static_cast<char>(trail)};
        // The array has no terminating zero, so the length is given.
        QCOMPARE(pinyin::initials(QByteArrayView(previous, 2)), before);
    }

    void tablesAreComplete()
    {
        QCOMPARE(pinyin::kLevel1Boundaries.size(), std::size_t(23));
        for (std::size_t i = 1; i < pinyin::kLevel1Boundaries.size(); ++i) {
            // Codes and letters must both rise strictly, which also rules out duplicates; a search
            // for the range a character falls in depends on that order.
            QVERIFY(pinyin::kLevel1Boundaries[i - 1].code < pinyin::kLevel1Boundaries[i].code);
            QVERIFY(pinyin::kLevel1Boundaries[i - 1].letter < pinyin::kLevel1Boundaries[i].letter);
        }

        const QByteArray level2(pinyin::kLevel2Initials);
        // 32 lead bytes, D8 to F7, times 94 trail bytes make 3008. The index is (lead - D8) * 94 +
        // (trail - A1): D8AD gives 12, and F7FE gives 31 * 94 + 93 = 3007.
        QCOMPARE(level2.size(), 3008);
        QCOMPARE(std::strlen(pinyin::kLevel2Initials), std::size_t(pinyin::kLevel2Count));
        QCOMPARE(level2.at(0), 'C');     // D8A1 亍
        QCOMPARE(level2.at(12), '[');    // D8AD 丨
        QCOMPARE(level2.at(3007), 'Z');  // F7FE
        QCOMPARE(level2.count('['), 41);
        // No pinyin syllable begins with I, U or V, so these letters would be mistakes. The
        // bracket marks a component without a reading.
        for (const char c : level2)
            QVERIFY2((c >= 'A' && c <= 'Z' && c != 'I' && c != 'U' && c != 'V') || c == '[', &c);
        // The digest pins the whole table, catching a changed letter that the checks above would
        // let through. An intended change to the table needs a new digest.
        QCOMPARE(QCryptographicHash::hash(level2, QCryptographicHash::Sha1).toHex(),
                 QByteArray("2b5fed7135d3cd6a130e81c0411b0dde23eafef6"));
    }

    void radicalComponentsHaveNoReading()
    {
        const QString radicals = QStringLiteral("丨丿丶匚刂冂亻勹亠冫冖讠卩阝廴凵艹廾扌囗彳彡犭夂饣忄丬氵宀辶彐屮纟攵灬礻肀钅疒衤虍");
        // Each component is a single UTF-16 unit, so the size is the number of characters. It
        // equals the count of brackets in the level-2 table, so these are all the entries marked
        // that way.
        QCOMPARE(radicals.size(), 41);
        QCOMPARE(uf_getfirstletter(radicals), QString(41, QLatin1Char('[')));
    }
};

// Runs the slots without creating an application object, as nothing here uses an event loop.
QTEST_APPLESS_MAIN(PinyinTest)
#include "tst_pinyin.moc"
