/*
 * Checks the fixed-width record of an identity card and the simulated scanner that reads such a
 * record from a folder. A record is 520 bytes: nine GBK texts one after another, padded with zero
 * bytes. The scanner tests write an encoded record into the device folder as the card file, let
 * FolderScanner recognise it and look at the result code, the record and the pictures written. A
 * slot with a _data partner runs once per row of that table. Tests that touch folders create
 * TemporarySettings first, because the default device and scan folders lie under its program
 * folder.
 */
#include "platform/idcard_scanner.h"
#include "platform/settings.h"
#include "platform/text.h"
#include "test_environment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using idcard::IdCardRecord;
using namespace Qt::StringLiterals;

namespace {

// The nine fields in record order, so a table row can spell a whole record.
QStringList nine(const IdCardRecord &r)
{
    // The order must match the widths listed in decodesFields_data; the expected lists are
    // compared by position, not by field name.
    return {r.name, r.sex, r.people, r.birthday, r.address, r.signdate, r.validterm, r.number, r.other};
}

// Reads up to the terminating zero, so a row that needs a zero byte inside a field has to append
// it to the bytes afterwards.
QByteArray gbk(const char16_t *value)
{
    return text::toGbk(QString::fromUtf16(value));
}

// A field of `width` bytes: `bytes` followed by zero bytes.
QByteArray field(const QByteArray &bytes, int width)
{
    // The text must not exceed the width: a negative count adds no padding and cuts nothing, so a
    // longer text would shift the fields after it.
    return bytes + QByteArray(width - bytes.size(), '\0');
}

// No field is left empty, so one that is dropped or swapped on the way through encode and decode
// shows up in the comparison.
IdCardRecord sampleRecord()
{
    IdCardRecord r;
    r.name = QStringLiteral("张三");
    r.sex = QStringLiteral("男");
    r.people = QStringLiteral("汉");
    r.birthday = QStringLiteral("1980-01-02");
    r.address = QStringLiteral("北京市东城区景山前街4号");
    r.signdate = QStringLiteral("北京市公安局");
    // Ten characters fill this field to its last byte, which tests that the text can end without a
    // zero byte.
    r.validterm = QStringLiteral("2030-01-01");
    r.number = QStringLiteral("110101198001020016");
    r.other = QStringLiteral("备注");
    return r;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // QVERIFY leaves just this helper when it fails; the failure is recorded, but the calling test
    // continues.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A missing file reads as empty, so comparing with non-empty contents also proves that the
    // file exists.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class IdCardScannerTest : public QObject {
    Q_OBJECT
private slots:
    void decodesFields_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("expected");

        // Every field full to its width with its own letter: no zero byte anywhere, so each
        // field ends exactly where the next one starts.
        const QList<int> widths{40, 10, 20, 50, 200, 50, 10, 40, 100};
        QByteArray full;
        QStringList fullTexts;
        for (int i = 0; i < widths.size(); ++i) {
            full += QByteArray(widths.at(i), char('A' + i));
            fullTexts << QString(widths.at(i), QChar(u'A' + i));
        }
        QTest::newRow("fields full to their width") << full << fullTexts;

        QTest::newRow("GBK Chinese text")
            << field(gbk(u"张三"), 40) + field(gbk(u"男"), 10) + field(gbk(u"汉"), 20)
                   + field("1980-01-02", 50) + field(gbk(u"北京市东城区"), 200) + field({}, 50)
                   + field("2030-01-01", 10) + field("110101198001020016", 40) + field(gbk(u"备注"), 100)
            << QStringList{u"张三"_s, u"男"_s, u"汉"_s, u"1980-01-02"_s, u"北京市东城区"_s,
                           QString(), u"2030-01-01"_s, u"110101198001020016"_s, u"备注"_s};

        // The explicit length 3 keeps the M behind the zero byte, where a plain literal would end
        // at F. The first two fields take 50 bytes and the 470 zeros complete the 520.
        QTest::newRow("text after a zero byte ignored")
            << field(gbk(u"李四") + '\0' + "stale name", 40) + field(QByteArray("F\0M", 3), 10)
                   + QByteArray(470, '\0')
            << QStringList{u"李四"_s, u"F"_s, {}, {}, {}, {}, {}, {}, {}};

        // A GBK character whose second byte would lie in the next field is not read as part of
        // either field.
        QTest::newRow("character cut at the field end")
            << QByteArray(39, 'x') + gbk(u"张").left(1) + field("M", 10) + QByteArray(470, '\0')
            << QStringList{QString(39, u'x'), u"M"_s, {}, {}, {}, {}, {}, {}, {}};

        // These 41 bytes hold the whole name and the first byte of the sex field; decode must take
        // the rest as empty instead of reading past the end.
        QTest::newRow("short input reads as zeros")
            << field(gbk(u"王五"), 40) + QByteArray("1")
            << QStringList{u"王五"_s, u"1"_s, {}, {}, {}, {}, {}, {}, {}};
    }
    void decodesFields()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, expected);
        QCOMPARE(nine(idcard::decode(bytes)), expected);
    }

    // Positions are the sums of the widths before them: the address starts at 40 + 10 + 20 + 50 =
    // 120. Checking raw bytes catches an offset error that encode and decode share, which the
    // round trip at the end would hide.
    void encodesAtFixedOffsets()
    {
        const QByteArray bytes = idcard::encode(sampleRecord());
        QCOMPARE(bytes.size(), idcard::kRecordSize);
        QCOMPARE(bytes.left(40), field(gbk(u"张三"), 40));
        QCOMPARE(bytes.mid(40, 10), field(gbk(u"男"), 10));
        QCOMPARE(bytes.mid(120, 200), field(gbk(u"北京市东城区景山前街4号"), 200));
        QCOMPARE(bytes.mid(370, 10), QByteArray("2030-01-01"));  // full width, no zero byte
        QCOMPARE(bytes.mid(380, 40), field("110101198001020016", 40));
        QCOMPARE(bytes.mid(420), field(gbk(u"备注"), 100));
        QCOMPARE(idcard::decode(bytes), sampleRecord());
    }

    // Text too long for its field is cut before the first character that does not fit whole.
    void encodeCutsAtCharacterBoundary_data()
    {
        // A Chinese character takes two bytes here, so 20 of them fill the 40-byte name. With a
        // leading A the text needs 41 bytes; 19 characters stay, making 39 bytes, and the last
        // byte is padding rather than half a character.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kept");
        QTest::newRow("fits exactly") << QString(20, u'张') << QString(20, u'张');
        QTest::newRow("one character too many") << QString(21, u'张') << QString(20, u'张');
        QTest::newRow("odd byte left over") << u"A"_s + QString(20, u'张') << u"A"_s + QString(19, u'张');
        QTest::newRow("latin") << QString(45, u'x') << QString(40, u'x');
    }
    void encodeCutsAtCharacterBoundary()
    {
        QFETCH(QString, name);
        QFETCH(QString, kept);
        IdCardRecord record = sampleRecord();
        record.name = name;
        const QByteArray bytes = idcard::encode(record);
        QCOMPARE(bytes.size(), idcard::kRecordSize);
        const IdCardRecord back = idcard::decode(bytes);
        QCOMPARE(back.name, kept);
        QCOMPARE(back.sex, record.sex);  // the next field is untouched by the cut
    }

    void simulatorReadsTheCardInItsFolder()
    {
        TemporarySettings settings;
        const QDir device(idcard::deviceFolder());
        // Without a setting the device folder is "scanner" under the program folder, apart from
        // the output files written below.
        QCOMPARE(device.absolutePath(), QDir(settings.programFolder()).filePath(u"scanner"_s));
        writeFile(device.filePath(idcard::kCardFile), idcard::encode(sampleRecord()));
        writeFile(device.filePath(idcard::kPageFile), "page bytes");
        writeFile(device.filePath(idcard::kPortraitFile), "portrait bytes");

        const QDir out(settings.programFolder());
        writeFile(out.filePath(u"page.jpg"_s), "an older scan");  // overwritten
        idcard::FolderScanner scanner;
        IdCardRecord record;
        QCOMPARE(scanner.recognise(idcard::Recognition::NewIdCard, out.filePath(u"page.jpg"_s), record,
                                   out.filePath(u"head.jpg"_s)),
                 idcard::kRecognised);
        QCOMPARE(record, sampleRecord());
        QCOMPARE(readFile(out.filePath(u"page.jpg"_s)), QByteArray("page bytes"));
        QCOMPARE(readFile(out.filePath(u"head.jpg"_s)), QByteArray("portrait bytes"));

        // No portrait asked for: none written, the record is still read.
        QFile::remove(out.filePath(u"head.jpg"_s));
        // The portrait left by the first call was deleted just before, otherwise the check that
        // none is written would find the old one.
        QCOMPARE(scanner.recognise(idcard::Recognition::Passport, out.filePath(u"page.jpg"_s), record, {}),
                 idcard::kRecognised);
        QVERIFY(!QFileInfo::exists(out.filePath(u"head.jpg"_s)));
    }

    void simulatorFailures_data()
    {
        QTest::addColumn<bool>("cardPresent");
        QTest::addColumn<QByteArray>("card");
        QTest::addColumn<int>("result");
        QTest::newRow("no card") << false << QByteArray() << idcard::kNothingToRead;
        // 519 and 521 lie one byte on either side of the record size, so a card file must match it
        // exactly. This is stricter than decode, which accepts short input.
        QTest::newRow("card too short") << true << QByteArray(519, 'x') << idcard::kUnreadable;
        QTest::newRow("card too long") << true << QByteArray(521, 'x') << idcard::kUnreadable;
    }
    void simulatorFailures()
    {
        QFETCH(bool, cardPresent);
        QFETCH(QByteArray, card);
        QFETCH(int, result);
        TemporarySettings settings;
        const QDir device(idcard::deviceFolder());
        if (cardPresent)
            writeFile(device.filePath(idcard::kCardFile), card);
        // The page picture is there in every row, so its absence from the output comes from the
        // card and not from a missing source.
        writeFile(device.filePath(idcard::kPageFile), "page bytes");

        // Filled beforehand so that a failed call which cleared or partly wrote the record would
        // be noticed.
        IdCardRecord record = sampleRecord();
        const QString page = QDir(settings.programFolder()).filePath(u"page.jpg"_s);
        QCOMPARE(idcard::FolderScanner().recognise(idcard::Recognition::NewIdCard, page, record, {}), result);
        QCOMPARE(record, sampleRecord());  // untouched
        QVERIFY(!QFileInfo::exists(page));
    }

    void foldersFollowTheirSettings_data()
    {
        QTest::addColumn<QString>("setting");  // null: not set
        QTest::addColumn<QString>("scanFolder");  // relative to the program folder
        QTest::newRow("default") << QString() << u"scan"_s;
        QTest::newRow("blank counts as unset") << u"  "_s << u"scan"_s;
        QTest::newRow("relative") << u"images/证件"_s << u"images/证件"_s;
        QTest::newRow("backslashes") << u"images\\id"_s << u"images/id"_s;
    }
    void foldersFollowTheirSettings()
    {
        QFETCH(QString, setting);
        QFETCH(QString, scanFolder);
        TemporarySettings settings;
        // Tests for null, not for empty: the blank row must really be written to the settings to
        // show that it falls back to the default.
        if (!setting.isNull())
            QCOMPARE(f_set_file(kSettingsSection, idcard::kScanFolderSetting, setting), 1);
        const QString expected = QDir(settings.programFolder()).filePath(scanFolder);
        QCOMPARE(idcard::scanFolder(), expected);

        QVERIFY(idcard::prepareScanFolder());
        QVERIFY(QFileInfo(expected).isDir());
        // The folder receives identity papers, so group and others may not list it and others may
        // not enter it; the masked bits must all be clear.
        QCOMPARE(QFileInfo(expected).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeOther),
                 QFile::Permissions());
    }

    // An absolute path is not put under the program folder, unlike the relative ones above.
    void absoluteFolderSettingsAreKept()
    {
        TemporarySettings settings;
        QTemporaryDir elsewhere;
        QCOMPARE(f_set_file(kSettingsSection, idcard::kDeviceFolderSetting, elsewhere.path()), 1);
        QCOMPARE(idcard::deviceFolder(), QDir::cleanPath(elsewhere.path()));
    }
};

// Runs with a core application and no display, as nothing here draws.
QTEST_GUILESS_MAIN(IdCardScannerTest)
#include "tst_idcard_scanner.moc"
