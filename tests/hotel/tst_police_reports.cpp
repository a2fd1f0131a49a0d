/*
 * Checks the police guest-report files at three levels. The lowest compares record lines, codes,
 * names and bytes made from plain values; the next writes real files through writeCheckIn and
 * writeCheckOut into a temporary program folder; the last fills database rows and lets
 * recordRoomsOfParty, reportCheckIn and reportCheckOut work from them. Expected values rest on
 * shared constants: one guest number, a fixed PC clock with its stamp, and two complete line lists
 * that tests alter line by line. The fixture Files supplies folder, switch and clock, and Database
 * adds the connection, so a fixture must exist before a writing function is called.
 */
#include "hotel/police_reports.h"
#include "hotel/police_reports_data.h"
#include "hotel_builder.h"
#include "platform/clock.h"
#include "platform/globals.h"
#include "platform/operation.h"
#include "platform/settings.h"
#include "platform/text.h"
#include "refused_updates.h"
#include "test_database.h"
#include "test_environment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

// The police guest-report files: record layouts and codes, the files' bytes, folder and names,
// and the rows they are read from.
using namespace police_reports;

// QTest keeps column values in QVariant, so Person needs a metatype before checkInRecord_data can
// use it as a column.
Q_DECLARE_METATYPE(police_reports::Person)

namespace {

const QString kGuest = QStringLiteral("26-05-10001");
// The 59 seconds matter: the stamp below ends in minute 30, so seconds are cut off. Rounding to
// the nearest minute would give 202605101431 and fail the comparisons.
const QDateTime kPcTime(QDate(2026, 5, 10), QTime(14, 30, 59));
const QString kStamp = QStringLiteral("202605101430");

Person domesticGuest()
{
    Person p;
    p.name = QStringLiteral("张三");
    p.male = true;
    p.ethnicGroup = QStringLiteral("汉族");
    p.birth = QStringLiteral("1980-05-01 00:00:00");
    p.documentType = QStringLiteral("身份证");
    p.documentNumber = QStringLiteral("430102198005011234");
    p.address = QStringLiteral("长沙市芙蓉路1号");
    p.nationality = QStringLiteral("中国");
    p.room = QStringLiteral("101");
    return p;
}

// The 18 lines domesticGuest must give. Counted from 1, as with() does, 4 is the sex, 5 the ethnic
// code, 7 the document code, 9 the area code, 11 the stamp, 12 the room and 14 the picture name.
// kGuest and kStamp have to stand above, since such objects are initialized in order of definition
// within a source file.
const QStringList kDomesticLines = {
    "CI", kGuest, "张三", "1", "HA", "1980-05-01 00:00:00", "11", "430102198005011234", "430102", "长沙市芙蓉路1号",
    kStamp, "101", "", kGuest + ".jpg", "", "", "", ""};

// The foreign layout has no line for sex, ethnic group or address, so the values set for them here
// must leave no trace in kForeignLines; the Latin names and the visa date appear there instead.
Person foreignGuest()
{
    Person p;
    p.name = QStringLiteral("约翰");
    p.male = true;
    p.ethnicGroup = QStringLiteral("汉族");
    p.birth = QStringLiteral("1975-03-02");
    p.documentType = QStringLiteral("护照");
    p.documentNumber = QStringLiteral("E1234567");
    p.address = QStringLiteral("纽约");
    p.nationality = QStringLiteral("美国");
    p.familyName = QStringLiteral("SMITH");
    p.givenName = QStringLiteral("JOHN");
    p.visaUntil = QStringLiteral("2026-12-31");
    p.room = QStringLiteral("102");
    return p;
}

const QStringList kForeignLines = {
    "JI", kGuest, "SMITH", "JOHN", "约翰", "1975-03-02", "CHN", "93", "E1234567", "C", "111111", "2026-12-31", "4503",
    "20000808", "014", kStamp, "102", "", "", "bz", kGuest + ".jpg", "", "", "", "", ""};

// `lines` with line n (counted from 1) replaced.
QStringList with(QStringList lines, std::initializer_list<std::pair<int, QString>> changes)
{
    // The list came in by value, so the shared constant keeps its lines. The number must lie
    // between 1 and the list's size; 7 writes index 6.
    for (const auto &[line, value] : changes)
        lines[line - 1] = value;
    return lines;
}

constexpr QFile::Permissions kGroupOrOthers = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                              | QFile::WriteOther | QFile::ExeOther;

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The lines of a report file, read as GBK; a line not ended by CR LF shows as a marker.
QStringList linesOf(const QString &path)
{
    // Splitting happens on the raw bytes before decoding. The second byte of a GBK character is
    // 0x40 or above, so a search for CR LF cannot hit the middle of one.
    const QByteArray bytes = readBytes(path);
    QStringList lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype end = bytes.indexOf("\r\n", start);
        const QByteArray line = bytes.mid(start, end < 0 ? -1 : end - start);
        // A lone CR or LF inside a line ends the reading with the marker: "a\nb\r\n" gives one
        // marker line instead of passing as a line of text.
        if (end < 0 || line.contains('\n') || line.contains('\r'))
            return lines << QStringLiteral("<no CR LF after: %1>").arg(text::fromGbk(line));
        lines << text::fromGbk(line);
        // Steps over both bytes of CR LF. For "a\r\n\r\n" the starts are 0, 3 and 5, which gives
        // "a" and an empty line; the final CR LF adds no further line.
        start = end + 2;
    }
    return lines;
}

int groupOrOthers(const QString &path)
{
    return (QFileInfo(path).permissions() & kGroupOrOthers).toInt();
}

// Settings and program folder of their own, the switch on and a fixed PC clock.
struct Files {
    TemporarySettings settings;
    FakePcClock clock{kPcTime};

    Files()
    {
        resetGlobals();
        // Set after resetGlobals, so the reset cannot undo it. With 0 here the writers return
        // empty results, as switchOffWritesNothing shows.
        tavrinel().g_gajk = 1;
    }
    ~Files() { resetGlobals(); }

    QString defaultFolder() const { return QDir(settings.programFolder()).filePath(QStringLiteral("police")); }
    // Goes through the tested folder(), so it follows the gajkdir setting; defaultFolder() is
    // worked out without it and suits checks of the location itself.
    QString file(const QString &name) const { return QDir(folder()).filePath(name); }
    // Hidden files are listed as well, so a temporary file left behind would be noticed.
    // Subfolders are not, which lets a test put a folder in a report's place.
    QStringList filesInFolder() const { return QDir(folder()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
};

struct Database : Files {
    TestDatabase database;
    fixtures::Hotel hotel{database.sqlca()};
    CollectingReporter reporter;

    Transaction &t() { return database.sqlca(); }

    // The guest `number` with the columns the reports read.
    void guest(const QString &number, const QString &name, const QString &nationality, int sex = 1)
    {
        // The builder makes the row, and the UPDATE after it fills further columns read by the
        // reports. The identity number, birth and address match domesticGuest, which lets
        // kDomesticLines serve for the stored guest; the ethnic group differs, giving HU instead
        // of HA.
        hotel.guest(name, {.number = number,
                                          .sex = sex,
                                          .idType = QStringLiteral("身份证"),
                                          .idNumber = QStringLiteral("430102198005011234")});
        // A failing QVERIFY marks the test as failed but returns from this helper alone; the
        // calling test goes on with whatever rows exist.
        QVERIFY(t().execute(QStringLiteral("UPDATE 客人信息表 SET 出生日期 = ?, 民族 = ?, 住址 = ?, gb = ?, qzyxq = ? "
                                           "WHERE 客人编号 = ?"),
                            {at(QStringLiteral("1980-05-01 00:00:00")), QStringLiteral("回族"),
                             QStringLiteral("长沙市芙蓉路1号"), nationality, QStringLiteral("2027-01-01"), number}));
        // Committed at once, so a rollback during the tested operation cannot take the prepared
        // guest with it.
        QVERIFY(t().commit());
    }
    // Sex, document, ethnic group, birth, address, visa date and Latin names are fixed, so
    // expected lines hold 2, 93, P7654321 and MH. An empty room is stored as NULL, not as an empty
    // text.
    void companion(const QString &guestNumber, const QString &bh, const QString &name, const QString &nationality,
                   const QString &room = {})
    {
        QVERIFY(t().execute(QStringLiteral("INSERT INTO u_krxxtt (krbh, bh, xm, xb, zjlx, zjhm, mz, birth, dz, fjh, gb, "
                                           "qzyxq, ex, em) VALUES (?, ?, ?, '女', '护照', 'P7654321', '苗族', "
                                           "'1990-02-03', '北京', ?, ?, '2026-09-30', 'LI', 'NA')"),
                            {guestNumber, bh, name, room.isEmpty() ? QVariant() : QVariant(room), nationality}));
        QVERIFY(t().commit());
    }
    QVariant scalar(const QString &sql, const QVariantList &binds = {}) const { return database.scalar(sql, binds); }
};

} // namespace

// QTest runs the private slots as tests, and a slot ending in _data supplies the rows for its
// namesake. Tests that write build their own fixture.
class PoliceReportsTest : public QObject {
    Q_OBJECT
private slots:
    // Every line of both layouts, in place: the layout follows the person's own nationality
    // (exactly "中国"), codes come from the tables, missing values keep their lines.
    void checkInRecord_data()
    {
        QTest::addColumn<Person>("person");
        QTest::addColumn<QStringList>("lines");

        // p is built anew before a change, so the edits of one row do not leak into the next;
        // streaming it into the row stores a copy.
        Person p = domesticGuest();
        QTest::newRow("domestic, identity card: area code from the number") << p << kDomesticLines;
        p = domesticGuest();
        p.documentType = QStringLiteral("护照");
        p.documentNumber = QStringLiteral("G12345678");
        QTest::newRow("domestic, passport: no area code")
            << p << with(kDomesticLines, {{7, "93"}, {8, "G12345678"}, {9, ""}});
        p = domesticGuest();
        p.documentNumber = QStringLiteral("4301");
        QTest::newRow("identity number shorter than six") << p << with(kDomesticLines, {{8, "4301"}, {9, "4301"}});
        p = domesticGuest();
        p.ethnicGroup = QStringLiteral("壮族");
        p.male = false;
        QTest::newRow("ethnic group outside the table, female") << p << with(kDomesticLines, {{4, "2"}, {5, "ZZ"}});
        p = domesticGuest();
        p.ethnicGroup.clear();
        p.documentType = QStringLiteral("学生证");
        QTest::newRow("no ethnic group, document outside the table")
            << p << with(kDomesticLines, {{5, "ZZ"}, {7, "99"}, {9, ""}});
        p = domesticGuest();
        p.address.clear();
        p.birth.clear();
        QTest::newRow("missing values keep their lines") << p << with(kDomesticLines, {{6, ""}, {10, ""}});

        p = foreignGuest();
        QTest::newRow("foreign") << p << kForeignLines;
        p = foreignGuest();
        p.familyName.clear();
        p.givenName.clear();
        QTest::newRow("foreign without Latin names") << p << with(kForeignLines, {{3, ""}, {4, ""}});
        p = domesticGuest();
        p.nationality = QStringLiteral("中国 ");
        QTest::newRow("中国 and a space is foreign")
            << p
            << QStringList{"JI", kGuest, "", "", "张三", "1980-05-01 00:00:00", "CHN", "11", "430102198005011234",
                           "C", "111111", "", "4503", "20000808", "014", kStamp, "101", "", "", "bz",
                           kGuest + ".jpg", "", "", "", "", ""};
        p = foreignGuest();
        p.nationality.clear();
        QTest::newRow("no nationality is foreign") << p << kForeignLines;
    }
    void checkInRecord()
    {
        QFETCH(Person, person);
        QFETCH(QStringList, lines);
        QCOMPARE(checkInLines(person, kGuest, kStamp), lines);
    }

    void codes_data()
    {
        QTest::addColumn<QString>("ethnicGroup");
        QTest::addColumn<QString>("ethnicCode");
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("documentCode");
        QTest::newRow("汉族, 身份证") << "汉族" << "HA" << "身份证" << "11";
        QTest::newRow("土家族, 护照") << "土家族" << "TJ" << "护照" << "93";
        QTest::newRow("苗族, 军官证") << "苗族" << "MH" << "军官证" << "90";
        QTest::newRow("白族, 驾驶证") << "白族" << "BA" << "驾驶证" << "94";
        QTest::newRow("藏族, other") << "藏族" << "ZA" << "学生证" << "99";
        QTest::newRow("回族, empty") << "回族" << "HU" << "" << "99";
        QTest::newRow("with a space, not the same text") << "汉族 " << "ZZ" << " 身份证" << "99";
    }
    void codes()
    {
        QFETCH(QString, ethnicGroup);
        QFETCH(QString, ethnicCode);
        QFETCH(QString, document);
        QFETCH(QString, documentCode);
        QCOMPARE(police_reports::ethnicGroupCode(ethnicGroup), ethnicCode);
        // The namespace has to be written out: QFETCH has just declared a local documentCode,
        // which hides the function of the same name.
        QCOMPARE(police_reports::documentCode(document), documentCode);
    }

    // The n-th companion's check-in file carries n, two digits at least.
    void numbersAndNames_data()
    {
        QTest::addColumn<int>("companion");
        QTest::addColumn<QString>("number");
        QTest::newRow("first") << 1 << kGuest + "01";
        QTest::newRow("ninth") << 9 << kGuest + "09";
        QTest::newRow("tenth") << 10 << kGuest + "10";
        QTest::newRow("hundredth") << 100 << kGuest + "100";
    }
    void numbersAndNames()
    {
        QFETCH(int, companion);
        QFETCH(QString, number);
        QCOMPARE(companionNumber(kGuest, companion), number);
        QCOMPARE(fileName(number, Record::CheckIn), number + ".TXT");
        QCOMPARE(fileName(number, Record::CheckOut), number + "C.TXT");
    }

    void checkOutRecord_data()
    {
        QTest::addColumn<QString>("nationality");
        QTest::addColumn<QString>("kind");
        QTest::newRow("domestic") << "中国" << "CC";
        QTest::newRow("foreign") << "日本" << "JC";
        QTest::newRow("none") << "" << "JC";
    }
    void checkOutRecord()
    {
        QFETCH(QString, nationality);
        QFETCH(QString, kind);
        // The second list stands in extra parentheses because QCOMPARE is a macro, and the commas
        // between the braces would otherwise split it into several arguments.
        QCOMPARE(checkOutLines({kGuest + "12", nationality}, kStamp), (QStringList{kind, kGuest + "12", kStamp}));
    }

    // GBK (not UTF-8), CR LF after every line, empty lines included, nothing else.
    void fileBytesAreGbkWithCrLf()
    {
        // The expected text is spelled as bytes: the two characters become D5 C5 and C8 FD, and
        // the empty third line leaves CR LF twice in a row.
        QCOMPARE(fileBytes({QStringLiteral("CI"), QStringLiteral("张三"), QString(), QStringLiteral("x")}),
                 QByteArray("CI\r\n\xd5\xc5\xc8\xfd\r\n\r\nx\r\n"));
        // A stored value with line breaks stays on its own line.
        QCOMPARE(fileBytes({QStringLiteral("a\r\nb"), QStringLiteral("c\nd")}), QByteArray("a  b\r\nc d\r\n"));
    }

    // A file is written in the default folder, made owner-only; the file is owner-only too.
    void writesIntoTheDefaultFolder()
    {
        Files f;
        QVERIFY(!QFileInfo::exists(f.defaultFolder()));
        Party party{kGuest, domesticGuest(), {}};

        const Written written = writeCheckIn(party);

        QVERIFY2(written.ok(), qPrintable(written.failureText()));
        const QString file = QDir(f.defaultFolder()).filePath(kGuest + ".TXT");
        QCOMPARE(written.files, QStringList{file});
        QCOMPARE(linesOf(file), kDomesticLines);
        QCOMPARE(readBytes(file), fileBytes(kDomesticLines));
        QVERIFY(QFileInfo(f.defaultFolder()).isDir());
        QCOMPARE(groupOrOthers(f.defaultFolder()), 0);
        QVERIFY(QFileInfo(f.defaultFolder()).permissions().testFlag(QFile::ExeOwner));
        QCOMPARE(groupOrOthers(file), 0);
    }

    // The setting names the folder, relative to the program folder or absolute; missing levels
    // are made.
    void folderFromTheSetting_data()
    {
        QTest::addColumn<bool>("absolute");
        QTest::newRow("relative") << false;
        QTest::newRow("absolute") << true;
    }
    void folderFromTheSetting()
    {
        QFETCH(bool, absolute);
        Files f;
        const QString relative = QStringLiteral("out/gajk");
        const QString expected = QDir(f.settings.programFolder()).filePath(relative);
        QCOMPARE(f_set_file(kSettingsSection, QStringLiteral("gajkdir"), absolute ? expected : relative), 1);

        QCOMPARE(folder(), expected);
        const Written written = writeCheckOut({{kGuest, QStringLiteral("中国")}});
        QVERIFY2(written.ok(), qPrintable(written.failureText()));
        QCOMPARE(linesOf(QDir(expected).filePath(kGuest + "C.TXT")), (QStringList{"CC", kGuest, kStamp}));
        QVERIFY(!QFileInfo::exists(f.defaultFolder()));
    }

    // Writing again replaces the file whole and leaves nothing beside it.
    void writingAgainReplaces()
    {
        Files f;
        // The longer record goes first: 26 lines, then 18. If the second write kept the file's old
        // length, the tail of the foreign record would remain and linesOf would show it.
        Party party{kGuest, foreignGuest(), {}};
        QVERIFY(writeCheckIn(party).ok());
        party.guest = domesticGuest();
        QVERIFY(writeCheckIn(party).ok());
        QCOMPARE(linesOf(f.file(kGuest + ".TXT")), kDomesticLines);
        QCOMPARE(f.filesInFolder(), QStringList{kGuest + ".TXT"});
    }

    // Companions are numbered 01..09, 10 in the order given; all files of one call carry the
    // stamp taken at its start, however long it takes.
    void companionsNumberedAndStampedOnce()
    {
        Files f;
        int calls = 0;
        // Moves on a minute at each reading: 14:30:59, then 14:31:59 and so on. A writer that read
        // the clock again per file would give later files a later stamp than kStamp.
        clocks::setPcClock([&] { return kPcTime.addSecs(60 * calls++); });
        Party party{kGuest, domesticGuest(), {}};
        for (int i = 1; i <= 10; ++i) {
            Person companion = i == 2 ? foreignGuest() : domesticGuest();
            companion.name = QStringLiteral("随行%1").arg(i);
            party.companions << companion;
        }

        const Written written = writeCheckIn(party);
        // The counting clock refers to the local calls, so it is replaced before that variable
        // goes out of scope.
        clocks::setPcClock([] { return kPcTime; });

        QVERIFY2(written.ok(), qPrintable(written.failureText()));
        QStringList expectedFiles{f.file(kGuest + ".TXT")};
        for (const char *n : {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10"})
            expectedFiles << f.file(kGuest + n + ".TXT");
        QCOMPARE(written.files, expectedFiles);
        const QStringList second = linesOf(f.file(kGuest + "02.TXT"));
        QCOMPARE(second.size(), 26);
        QCOMPARE(second.at(4), QStringLiteral("随行2"));
        QCOMPARE(second.at(15), kStamp);
        QCOMPARE(second.at(20), kGuest + "02.jpg");
        const QStringList tenth = linesOf(f.file(kGuest + "10.TXT"));
        QCOMPARE(tenth, with(kDomesticLines, {{2, kGuest + "10"}, {3, "随行10"}, {14, kGuest + "10.jpg"}}));
    }

    // A number that is not letters, digits and '-' never becomes a file name; a file that
    // cannot be written is reported; the other persons' files are still written.
    void refusedAndFailedFilesAreReported_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("failure");
        QTest::newRow("path in the number") << "../26-05-10001" << "只能含有字母、数字和“-”";
        QTest::newRow("separator") << "26\\05" << "只能含有字母、数字和“-”";
        QTest::newRow("space") << "26 05" << "只能含有字母、数字和“-”";
        QTest::newRow("Chinese") << "二六" << "只能含有字母、数字和“-”";
        QTest::newRow("empty") << "" << "只能含有字母、数字和“-”";
        QTest::newRow("a folder in the file's place") << "BUSY" << "无法写入公安接口文件";
    }
    void refusedAndFailedFilesAreReported()
    {
        QFETCH(QString, number);
        QFETCH(QString, failure);
        Files f;
        QVERIFY(QDir().mkpath(f.file(QStringLiteral("BUSYC.TXT"))));

        // The refused number comes first, so the good one after it shows that a failure does not
        // end the call.
        const Written written = writeCheckOut({{number, QStringLiteral("中国")}, {kGuest, QStringLiteral("中国")}});

        QCOMPARE(written.failures.size(), 1);
        QVERIFY2(written.failureText().contains(failure), qPrintable(written.failureText()));
        QCOMPARE(written.files, QStringList{f.file(kGuest + "C.TXT")});
        QCOMPARE(f.filesInFolder(), QStringList{kGuest + "C.TXT"});
        // This is where "../26-05-10001" would end up if it were joined to the folder: one level
        // up, in the program folder.
        QVERIFY(!QFileInfo::exists(QDir(f.settings.programFolder()).filePath(kGuest + "C.TXT")));
    }

    // A folder that cannot be made is reported, and nothing is written.
    void folderThatIsAFileIsReported()
    {
        Files f;
        f.settings.writeProgramFile(QStringLiteral("police"), "not a folder");

        const Written checkIn = writeCheckIn({kGuest, domesticGuest(), {domesticGuest()}});
        const Written checkOut = writeCheckOut({{kGuest, QStringLiteral("中国")}});

        QVERIFY(checkIn.files.isEmpty());
        // Two persons, one failure: the missing folder is reported once for the call, not once per
        // file.
        QCOMPARE(checkIn.failures.size(), 1);
        QVERIFY2(checkIn.failureText().contains(QStringLiteral("无法建立公安接口文件夹")), qPrintable(checkIn.failureText()));
        QCOMPARE(checkOut.failures, checkIn.failures);
        QCOMPARE(readBytes(f.defaultFolder()), QByteArray("not a folder"));
    }

    // With the switch off nothing is read or written, not even the folder.
    void switchOffWritesNothing()
    {
        Database f;
        tavrinel().g_gajk = 0;
        QVERIFY(writeCheckIn({kGuest, domesticGuest(), {}}).files.isEmpty());
        QVERIFY(writeCheckOut({{kGuest, QString()}}).files.isEmpty());
        // With the switch on, a number without an account gives a failure, as
        // reportCheckInOfAMissingGuest shows. ok() here means that the call returned before
        // looking the guest up.
        const Written checkIn = reportCheckIn(f.t(), QStringLiteral("no such guest"), QStringLiteral("101"));
        QVERIFY(checkIn.ok() && checkIn.files.isEmpty());
        QVERIFY(!QFileInfo::exists(f.defaultFolder()));
    }

    // The check-in step: one room places the guest and every companion in it; several rooms (or
    // none) write nothing and give the rooms for the operator to place the persons.
    void roomsOfTheParty_data()
    {
        QTest::addColumn<QStringList>("rooms");
        QTest::addColumn<QString>("recorded");
        QTest::newRow("one room") << QStringList{"101"} << "101";
        QTest::newRow("two rooms") << QStringList{"102", "101"} << "";
        QTest::newRow("no room") << QStringList{} << "";
    }
    void roomsOfTheParty()
    {
        QFETCH(QStringList, rooms);
        QFETCH(QString, recorded);
        Database f;
        REQUIRE_DATABASE(f.database);
        fixtures::Hotel &h = f.hotel;
        h.type(QStringLiteral("标准间")).floor(QStringLiteral("一楼"));
        for (const char *room : {"101", "102", "103"})
            h.room(room);
        f.guest(kGuest, QStringLiteral("张三"), QStringLiteral("中国"));
        f.guest(QStringLiteral("26-05-10002"), QStringLiteral("李四"), QStringLiteral("中国"));
        h.stay(QStringLiteral("李四"), QStringLiteral("103"));
        for (const QString &room : rooms)
            h.stay(kGuest, room);
        // One companion has no room, the next holds 909, and a third belongs to another guest with
        // the same member number 1. Together they show that an empty room is filled, an old one
        // overwritten, and the rows picked by guest number.
        f.companion(kGuest, QStringLiteral("1"), QStringLiteral("王五"), QStringLiteral("中国"));
        f.companion(kGuest, QStringLiteral("2"), QStringLiteral("赵六"), QStringLiteral("中国"), QStringLiteral("909"));
        f.companion(QStringLiteral("26-05-10002"), QStringLiteral("1"), QStringLiteral("孙七"), QStringLiteral("中国"));

        Operation op(f.t(), QStringLiteral("错误"), &f.reporter);
        const auto found = recordRoomsOfParty(op, kGuest);
        // The writes belong to the caller's operation: recordRoomsOfParty makes them, and this
        // commit makes them last. With an empty result the commit is not tried.
        QVERIFY2(found && op.commit(), qPrintable(f.reporter.texts().join('\n')));

        QStringList sorted = rooms;
        sorted.sort();
        QCOMPARE(*found, sorted);
        QCOMPARE(f.scalar(QStringLiteral("SELECT fj FROM 客人信息表 WHERE 客人编号 = ?"), {kGuest}).toString(), recorded);
        const QString companionRooms = QStringLiteral("SELECT COUNT(*) FROM u_krxxtt WHERE krbh = ? AND fjh = ?");
        QCOMPARE(f.scalar(companionRooms, {kGuest, QStringLiteral("101")}).toInt(), recorded.isEmpty() ? 0 : 2);
        QCOMPARE(f.scalar(companionRooms, {kGuest, QStringLiteral("909")}).toInt(), recorded.isEmpty() ? 1 : 0);
        // Another guest's rows stay as they were.
        QVERIFY(f.scalar(QStringLiteral("SELECT fj FROM 客人信息表 WHERE 客人编号 = '26-05-10002'")).isNull());
        QVERIFY(f.scalar(QStringLiteral("SELECT fjh FROM u_krxxtt WHERE krbh = '26-05-10002'")).isNull());
    }

    // A failed update fails the caller's operation, which then writes neither room.
    void roomsOfThePartyFailTogether()
    {
        Database f;
        REQUIRE_DATABASE(f.database);
        f.hotel.type(QStringLiteral("标准间")).floor(QStringLiteral("一楼")).room(QStringLiteral("101"));
        f.guest(kGuest, QStringLiteral("张三"), QStringLiteral("中国"));
        f.hotel.stay(kGuest, QStringLiteral("101"));
        f.companion(kGuest, QStringLiteral("1"), QStringLiteral("王五"), QStringLiteral("中国"));
        // From here on updates of the companions' table fail, while the guest's own table still
        // accepts them. That is the case where half of the work could be left behind.
        QVERIFY(fixtures::refuseUpdates(f.t(), QStringLiteral("u_krxxtt")));

        {
            // The inner block ends the operation without a commit before the checks below read the
            // table.
            Operation op(f.t(), QStringLiteral("错误"), &f.reporter);
            QVERIFY(!recordRoomsOfParty(op, kGuest));
            QVERIFY(op.failed());
        }

        QVERIFY2(f.reporter.texts().join('\n').contains(QStringLiteral("记录随行人员的房间出错!")),
                 qPrintable(f.reporter.texts().join('\n')));
        QVERIFY(f.scalar(QStringLiteral("SELECT fj FROM 客人信息表 WHERE 客人编号 = ?"), {kGuest}).isNull());
    }

    // After the check-in: the guest's file from the account, a file per companion from its row,
    // each in its own layout and room, numbered by the companions' count whatever their member
    // numbers.
    void reportCheckInFromTheRows()
    {
        Database f;
        REQUIRE_DATABASE(f.database);
        f.guest(kGuest, QStringLiteral("张三"), QStringLiteral("中国"));
        f.companion(kGuest, QStringLiteral("5"), QStringLiteral("王五"), QStringLiteral("中国"), QStringLiteral("101"));
        f.companion(kGuest, QStringLiteral("x"), QStringLiteral("Li Na"), QStringLiteral("新加坡"), QStringLiteral("102"));

        // guest() sets no room, so the 101 in the guest's file comes from this argument;
        // companions take the room of their own row.
        const Written written = reportCheckIn(f.t(), kGuest, QStringLiteral("101"));

        QVERIFY2(written.ok(), qPrintable(written.failureText()));
        QCOMPARE(written.files,
                 (QStringList{f.file(kGuest + ".TXT"), f.file(kGuest + "01.TXT"), f.file(kGuest + "02.TXT")}));
        QCOMPARE(linesOf(f.file(kGuest + ".TXT")), with(kDomesticLines, {{5, "HU"}}));
        QCOMPARE(linesOf(f.file(kGuest + "01.TXT")),
                 (QStringList{"CI", kGuest + "01", "王五", "2", "MH", "1990-02-03", "93", "P7654321", "", "北京", kStamp,
                              "101", "", kGuest + "01.jpg", "", "", "", ""}));
        QCOMPARE(linesOf(f.file(kGuest + "02.TXT")),
                 (QStringList{"JI", kGuest + "02", "LI", "NA", "Li Na", "1990-02-03", "CHN", "93", "P7654321", "C",
                              "111111", "2026-09-30", "4503", "20000808", "014", kStamp, "102", "", "", "bz",
                              kGuest + "02.jpg", "", "", "", "", ""}));
        // The report must not leave a transaction open on the shared connection, or the caller's
        // next step would join it.
        QVERIFY(!f.t().inTransaction());
    }

    // A guest without an account gives no files, and says so.
    void reportCheckInOfAMissingGuest()
    {
        Database f;
        REQUIRE_DATABASE(f.database);
        const Written written = reportCheckIn(f.t(), kGuest, QStringLiteral("101"));
        QVERIFY(written.files.isEmpty());
        QVERIFY2(written.failureText().contains(kGuest), qPrintable(written.failureText()));
        QVERIFY(!QFileInfo::exists(f.defaultFolder()));
    }

    // After the check-out of a room: a record for the guest and for each member recorded in that
    // room, the member's number as stored directly after the guest's.
    void reportCheckOutOfARoom_data()
    {
        QTest::addColumn<QString>("room");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("kinds");
        // Member 3 gives a name ending in 3C.TXT, without the two-digit padding of the check-in
        // files.
        QTest::newRow("guest and a member") << "101" << QStringList{kGuest + "C.TXT", kGuest + "3C.TXT"}
                                            << QStringList{"CC", "JC"};
        QTest::newRow("a member alone") << "102" << QStringList{kGuest + "12C.TXT"} << QStringList{"CC"};
        QTest::newRow("nobody") << "103" << QStringList{} << QStringList{};
    }
    void reportCheckOutOfARoom()
    {
        QFETCH(QString, room);
        QFETCH(QStringList, files);
        QFETCH(QStringList, kinds);
        Database f;
        REQUIRE_DATABASE(f.database);
        f.guest(kGuest, QStringLiteral("张三"), QStringLiteral("中国"));
        QVERIFY(f.t().execute(QStringLiteral("UPDATE 客人信息表 SET fj = '101' WHERE 客人编号 = ?"), {kGuest}));
        QVERIFY(f.t().commit());
        f.companion(kGuest, QStringLiteral("3"), QStringLiteral("Li Na"), QStringLiteral("新加坡"), QStringLiteral("101"));
        f.companion(kGuest, QStringLiteral("12"), QStringLiteral("王五"), QStringLiteral("中国"), QStringLiteral("102"));

        const Written written = reportCheckOut(f.t(), kGuest, room);

        QVERIFY2(written.ok(), qPrintable(written.failureText()));
        QStringList paths;
        for (int i = 0; i < files.size(); ++i) {
            paths << f.file(files.at(i));
            const QString number = files.at(i).chopped(int(qstrlen("C.TXT")));
            QCOMPARE(linesOf(paths.last()), (QStringList{kinds.at(i), number, kStamp}));
        }
        QCOMPARE(written.files, paths);
    }
};

QTEST_GUILESS_MAIN(PoliceReportsTest)
#include "tst_police_reports.moc"
