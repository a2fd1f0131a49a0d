/*
 * Tests that one document scan goes load, recognise, free on the device and comes back as form
 * fields plus two image files. Most tests install a fake device that logs its calls, hands over a
 * prepared card and writes marker bytes to the paths it is given; one runs through the file-backed
 * scanner instead. The data tables vary the document kind, the card texts, the device's result
 * code and the guest number. Failure cases check the empty outcome as well as what stays on disk,
 * so the order of scan, change and second scan inside a test matters.
 */
#include "frontdesk/registration/document_scan.h"
#include "platform/idcard_scanner.h"
#include "platform/settings.h"
#include "test_environment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using registration::DocumentScan;
using registration::ScanOutcome;
using idcard::Recognition;
using namespace Qt::StringLiterals;

// Lets the enum values travel through QVariant, which is how the data tables' columns are stored
// and how QFETCH reads them back.
Q_DECLARE_METATYPE(DocumentScan)
Q_DECLARE_METATYPE(Recognition)

namespace {

// Made only of digits and hyphens, so it is accepted as a file name. It also sorts before
// "page_image.jpg", which fixes the order in the expected folder listings.
const QString kGuest = u"26-12-18001"_s;

// A card with every text filled and no two alike, so a field copied from the wrong place shows up
// in a comparison.
idcard::IdCardRecord aCard()
{
    idcard::IdCardRecord r;
    r.name = u"张三"_s;
    r.sex = u"男"_s;
    r.people = u"汉"_s;
    r.birthday = u"1980-01-02"_s;
    r.address = u"北京市东城区景山前街4号"_s;
    r.signdate = u"北京市公安局"_s;
    r.validterm = u"2031-05-06"_s;
    r.number = u"110101198001020016"_s;
    r.other = u"备注"_s;
    return r;
}

// Creates the parent folders first, because opening a QFile does not. Existing content is
// replaced. A failed QVERIFY marks the test as failed but returns only from this helper, so the
// caller runs on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that is missing or cannot be opened reads as empty, so callers compare with non-empty
// bytes to prove that the file exists.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True when no group or other bit is set; the owner's own bits are not looked at. Mode 0600 gives
// true, while 0644 leaves ReadGroup and ReadOther after the mask and gives false.
bool ownerOnly(const QString &path)
{
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
                                      | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    return (QFileInfo(path).permissions() & others) == QFile::Permissions();
}

// Stands for the device: records the calls, fills the record (also when it reports a failure,
// as a library may) and writes both image files where it is asked to.
class FakeScanner : public idcard::IdCardScanner {
public:
    int result = idcard::kRecognised;
    idcard::IdCardRecord card = aCard();
    // Names of the calls in the order they came. It keeps growing over several scans, so a test
    // that looks at the second scan alone clears it first.
    QStringList calls;
    Recognition call = Recognition::NewIdCard;
    QString pageImage;
    QString portrait;

    int load() override
    {
        calls << u"load"_s;
        return 1;
    }
    // Keeps the arguments for later checks. An empty path means that image is not wanted and
    // nothing is written for it. The files are written whatever the result is, so a failing scan
    // too leaves bytes at the paths it was given.
    int recognise(Recognition which, const QString &page, idcard::IdCardRecord &record,
                  const QString &head) override
    {
        calls << u"recognise"_s;
        call = which;
        pageImage = page;
        portrait = head;
        record = card;
        if (!page.isEmpty())
            writeFile(page, "page");
        if (!head.isEmpty())
            writeFile(head, "portrait");
        return result;
    }
    void free() override { calls << u"free"_s; }
};

// The destructor's body runs before the members are destroyed, so the fake is uninstalled while it
// still exists and no later test meets a dangling pointer.
struct Fixture {
    TemporarySettings settings;
    FakeScanner device;
    Fixture() { idcard::install(&device); }
    ~Fixture() { idcard::install(nullptr); }
    QString scanFolder() const { return QDir(settings.programFolder()).filePath(u"scan"_s); }
};

// The message is left to the callers, since it differs with the reason for the failure.
void verifyNothingFilled(const ScanOutcome &o)
{
    QVERIFY(!o.ok);
    QVERIFY(o.name.isEmpty() && o.ethnicGroup.isEmpty() && o.address.isEmpty() && o.number.isEmpty());
    QVERIFY(!o.male);
    QVERIFY(!o.birth.isValid());
    QVERIFY(!o.validUntil.has_value());
    QVERIFY(!o.documentType.has_value());
    QVERIFY(o.pageImage.isEmpty() && o.portrait.isEmpty());
}

} // namespace

class DocumentScanTest : public QObject {
    Q_OBJECT
private slots:
    void eachButtonReadsItsDocument_data()
    {
        QTest::addColumn<DocumentScan>("kind");
        QTest::addColumn<Recognition>("call");
        QTest::addColumn<QString>("documentType");  // null: left as the form has it
        QTest::addColumn<bool>("validTerm");
        QTest::newRow("ID card, first generation")
            << DocumentScan::IdCardFirst << Recognition::NewIdCard << u"身份证"_s << false;
        QTest::newRow("ID card, second generation")
            << DocumentScan::IdCardSecond << Recognition::NewIdCard << u"身份证"_s << false;
        QTest::newRow("passport") << DocumentScan::Passport << Recognition::Passport << u"护照"_s << true;
        QTest::newRow("driving licence")
            << DocumentScan::DrivingLicence << Recognition::DrivingLicence << u"驾驶证"_s << true;
        QTest::newRow("Scan_1") << DocumentScan::IdCardEnglishFirst << Recognition::IdCardEx << QString() << false;
        QTest::newRow("Scan_2") << DocumentScan::IdCardEnglishSecond << Recognition::NewIdCard << QString() << false;
    }
    void eachButtonReadsItsDocument()
    {
        QFETCH(DocumentScan, kind);
        QFETCH(Recognition, call);
        QFETCH(QString, documentType);
        QFETCH(bool, validTerm);
        Fixture f;
        const ScanOutcome o = registration::scanDocument(kind, kGuest);

        QCOMPARE(f.device.calls, (QStringList{u"load"_s, u"recognise"_s, u"free"_s}));
        QCOMPARE(f.device.call, call);
        QVERIFY(o.ok);
        QCOMPARE(o.message, QString());
        QCOMPARE(o.name, u"张三"_s);
        QVERIFY(o.male);
        QCOMPARE(o.ethnicGroup, u"汉"_s);
        QCOMPARE(o.birth, QDate(1980, 1, 2));
        QCOMPARE(o.address, u"北京市东城区景山前街4号"_s);
        QCOMPARE(o.number, u"110101198001020016"_s);
        // Null, not merely empty, marks the rows where the scan must leave the document type
        // alone: QString() expects no value, u"护照" expects one.
        QCOMPARE(o.documentType.has_value(), !documentType.isNull());
        if (o.documentType)
            QCOMPARE(*o.documentType, documentType);
        // The card carries a valid term in every row, so its absence for the ID card kinds comes
        // from the kind and not from the card.
        QCOMPARE(o.validUntil.has_value(), validTerm);
        if (o.validUntil)
            QCOMPARE(*o.validUntil, QDate(2031, 5, 6));
    }

    void readsSexAndDatesFromCardTexts_data()
    {
        QTest::addColumn<QString>("sex");
        QTest::addColumn<QString>("date");  // the card's birthday and valid term alike
        QTest::addColumn<bool>("male");
        QTest::addColumn<QDate>("read");
        QTest::newRow("dashes") << u"男"_s << u"1980-01-02"_s << true << QDate(1980, 1, 2);
        QTest::newRow("eight digits") << u"女"_s << u"19800102"_s << false << QDate(1980, 1, 2);
        QTest::newRow("Chinese date, one-digit parts") << u" 男 "_s << u"1980年1月2日"_s << true << QDate(1980, 1, 2);
        QTest::newRow("dots") << QString() << u"2031.12.31"_s << false << QDate(2031, 12, 31);
        // The sex text has to match as a whole once outer blanks are gone: " 男 " counts as male,
        // "男性" does not. The date is well formed, but 30 February does not exist and reads as an
        // invalid date.
        QTest::newRow("other sex text") << u"男性"_s << u"1980-02-30"_s << false << QDate();
        QTest::newRow("no date") << u"M"_s << u"长期"_s << false << QDate();
        QTest::newRow("two-digit year") << u"男"_s << u"80-01-02"_s << true << QDate();
    }
    void readsSexAndDatesFromCardTexts()
    {
        QFETCH(QString, sex);
        QFETCH(QString, date);
        QFETCH(bool, male);
        QFETCH(QDate, read);
        Fixture f;
        f.device.card.sex = sex;
        f.device.card.birthday = date;
        f.device.card.validterm = date;
        // The passport is a kind that also reports the valid term, so one scan checks the same
        // text as birthday and as valid term.
        const ScanOutcome o = registration::scanDocument(DocumentScan::Passport, kGuest);
        QVERIFY(o.ok);
        QCOMPARE(o.male, male);
        QCOMPARE(o.birth, read);
        // An unreadable term still yields a value, holding an invalid QDate; no value at all would
        // mean that the kind has no term.
        QVERIFY(o.validUntil.has_value());
        QCOMPARE(*o.validUntil, read);
    }

    // A scan that read nothing leaves the form and the kept files as they were, and the
    // scanner is freed all the same.
    void failedScanChangesNothing_data()
    {
        QTest::addColumn<int>("result");
        QTest::newRow("nothing on the scanner") << idcard::kNothingToRead;
        QTest::newRow("unreadable") << idcard::kUnreadable;
        QTest::newRow("unknown code") << 7;
    }
    void failedScanChangesNothing()
    {
        QFETCH(int, result);
        Fixture f;
        const ScanOutcome first = registration::scanDocument(DocumentScan::IdCardFirst, kGuest);
        QVERIFY(first.ok);

        f.device.result = result;
        f.device.calls.clear();
        f.device.card.name = u"别人"_s;
        // The fake writes "page" on each scan, so the kept file gets different bytes here;
        // otherwise an overwritten page would look the same as an untouched one.
        writeFile(first.pageImage, "earlier page");
        const ScanOutcome o = registration::scanDocument(DocumentScan::Passport, kGuest);

        QCOMPARE(f.device.calls, (QStringList{u"load"_s, u"recognise"_s, u"free"_s}));
        verifyNothingFilled(o);
        QCOMPARE(o.message, registration::kScanFailed);
        QCOMPARE(readFile(first.pageImage), QByteArray("earlier page"));
        QCOMPARE(readFile(first.portrait), QByteArray("portrait"));
        // The full listing also catches temporary files left behind by the failed scan.
        QCOMPARE(QDir(f.scanFolder()).entryList(QDir::Files),
                 (QStringList{kGuest + u".jpg"_s, u"page_image.jpg"_s}));
    }

    // The whole road through the file-backed scanner: the document in the device folder, the
    // images in the scan folder, kept from other users.
    void simulatedDeviceFillsTheScanFolder()
    {
        TemporarySettings settings;
        QCOMPARE(f_set_file(kSettingsSection, idcard::kScanFolderSetting, u"证件图像"_s), 1);
        const QDir device(idcard::deviceFolder());
        writeFile(device.filePath(idcard::kCardFile), idcard::encode(aCard()));
        writeFile(device.filePath(idcard::kPageFile), "page bytes");
        writeFile(device.filePath(idcard::kPortraitFile), "portrait bytes");
        // The source is made readable for group and others, so the later check proves that the
        // scan sets the permissions of its copy instead of carrying these over.
        QFile::setPermissions(device.filePath(idcard::kPageFile), QFile::ReadOwner | QFile::WriteOwner
                                                                        | QFile::ReadGroup | QFile::ReadOther);

        const ScanOutcome o = registration::scanDocument(DocumentScan::IdCardSecond, kGuest);
        QVERIFY(o.ok);
        QCOMPARE(o.number, u"110101198001020016"_s);
        const QDir scan(QDir(settings.programFolder()).filePath(u"证件图像"_s));
        QCOMPARE(o.pageImage, scan.filePath(u"page_image.jpg"_s));
        QCOMPARE(o.portrait, scan.filePath(kGuest + u".jpg"_s));
        QCOMPARE(readFile(o.pageImage), QByteArray("page bytes"));
        QCOMPARE(readFile(o.portrait), QByteArray("portrait bytes"));
        QVERIFY(ownerOnly(scan.absolutePath()));
        QVERIFY(ownerOnly(o.pageImage));
        QVERIFY(ownerOnly(o.portrait));
        QCOMPARE(scan.entryList(QDir::Files), (QStringList{kGuest + u".jpg"_s, u"page_image.jpg"_s}));

        // The card taken away: the next scan fails.
        QVERIFY(QFile::remove(device.filePath(idcard::kCardFile)));
        const ScanOutcome none = registration::scanDocument(DocumentScan::IdCardSecond, kGuest);
        verifyNothingFilled(none);
        QCOMPARE(none.message, registration::kScanFailed);
    }

    // Accepted names consist of ASCII letters, digits and hyphens. The full-width digits are
    // digits to Unicode too, so a check by QChar's digit class would let that row through.
    void guestNumberNamesThePortrait_data()
    {
        QTest::addColumn<QString>("guestNumber");
        QTest::addColumn<bool>("named");
        QTest::newRow("day number") << kGuest << true;
        QTest::newRow("letters") << u"ABc-9"_s << true;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("parent folder") << u"../26-12-18001"_s << false;
        QTest::newRow("absolute") << u"/tmp/x"_s << false;
        QTest::newRow("backslash") << u"..\\x"_s << false;
        QTest::newRow("space") << u"26 12"_s << false;
        QTest::newRow("dot") << u"x.jpg"_s << false;
        QTest::newRow("underscore") << u"scanning_page"_s << false;
        QTest::newRow("Chinese") << u"张三"_s << false;
        QTest::newRow("full-width digit") << u"２６"_s << false;
    }
    void guestNumberNamesThePortrait()
    {
        QFETCH(QString, guestNumber);
        QFETCH(bool, named);
        Fixture f;
        const ScanOutcome o = registration::scanDocument(DocumentScan::IdCardFirst, guestNumber);
        // A number that cannot name a file costs only the portrait: the scan still succeeds and
        // the message reports the loss.
        QVERIFY(o.ok);
        QCOMPARE(o.name, u"张三"_s);  // the document is read either way
        QVERIFY(!o.pageImage.isEmpty());
        if (named) {
            QCOMPARE(o.message, QString());
            QCOMPARE(o.portrait, QDir(f.scanFolder()).filePath(guestNumber + u".jpg"_s));
            QCOMPARE(readFile(o.portrait), QByteArray("portrait"));
        } else {
            QCOMPARE(o.message, registration::kPortraitNotSaved);
            QCOMPARE(o.portrait, QString());
            QCOMPARE(f.device.portrait, QString());  // the scanner was asked for no portrait
            QCOMPARE(QDir(f.scanFolder()).entryList(QDir::Files), QStringList{u"page_image.jpg"_s});
        }
    }

    // A scan folder that cannot be made: nothing is scanned and the form keeps its fields.
    void unusableScanFolderScansNothing()
    {
        Fixture f;
        // A plain file already holding the folder's name makes creating the folder fail.
        writeFile(f.scanFolder(), "a file where the folder should be");
        const ScanOutcome o = registration::scanDocument(DocumentScan::IdCardFirst, kGuest);
        verifyNothingFilled(o);
        QCOMPARE(o.message, registration::kScanFolderUnusable.arg(QDir::toNativeSeparators(f.scanFolder())));
        // Not even load is logged, so the folder is checked before the device is touched and there
        // is nothing to free.
        QCOMPARE(f.device.calls, QStringList());
    }
};

// The guiless main needs no display; the images here are plain bytes that are never decoded.
QTEST_GUILESS_MAIN(DocumentScanTest)
#include "tst_document_scan.moc"
