#include "frontdesk/registration/document_scan.h"

#include "frontdesk/registration/registration_data.h"
#include "platform/idcard_scanner.h"
#include "platform/paths.h"
#include "platform/text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace registration {
namespace {

const QString kMale = QStringLiteral("男");
// The scanner writes to the two "scanning" files first; only a scan that read the document
// replaces the kept files. The '_' keeps these names apart from any portrait (guest numbers
// hold no '_').
const QString kPageImageName = QStringLiteral("page_image.jpg");
const QString kPageScanning = QStringLiteral("scanning_page.jpg");
const QString kPortraitScanning = QStringLiteral("scanning_portrait.jpg");

struct Button {
    idcard::Recognition call;
    std::optional<QString> documentType;
    bool validTerm;
};

Button buttonOf(DocumentScan kind)
{
    using idcard::Recognition;
    switch (kind) {
    case DocumentScan::IdCardFirst:
    case DocumentScan::IdCardSecond:
        return {Recognition::NewIdCard, kIdCard, false};
    case DocumentScan::Passport:
        return {Recognition::Passport, QStringLiteral("护照"), true};
    case DocumentScan::DrivingLicence:
        return {Recognition::DrivingLicence, QStringLiteral("驾驶证"), true};
    case DocumentScan::IdCardEnglishFirst:
        return {Recognition::IdCardEx, std::nullopt, false};
    case DocumentScan::IdCardEnglishSecond:
        return {Recognition::NewIdCard, std::nullopt, false};
    }
    Q_UNREACHABLE();
}

// A card date: "yyyymmdd", or year, month and day as three groups of digits with anything
// between them ("1980-01-02", "1980.1.2", "1980年01月02日"). Anything else is no date.
QDate cardDate(const QString &value)
{
    static const QRegularExpression digitGroup(QStringLiteral("\\d+"));
    QStringList groups;
    for (const auto &match : digitGroup.globalMatch(value))
        groups << match.captured();
    if (groups.size() == 1 && groups.front().size() == 8)
        return QDate::fromString(groups.front(), QStringLiteral("yyyyMMdd"));
    if (groups.size() == 3 && groups.at(0).size() == 4 && groups.at(1).size() <= 2
        && groups.at(2).size() <= 2)
        return QDate(groups.at(0).toInt(), groups.at(1).toInt(), groups.at(2).toInt());
    return {};
}

// Letters, digits and '-' only: the guest number becomes a file name as it is.
bool usableAsFileName(const QString &guestNumber)
{
    static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9-]+$"));
    return allowed.match(guestNumber).hasMatch();
}

// Frees the scanner however the scan ends.
struct LoadedScanner {
    idcard::IdCardScanner &device;
    explicit LoadedScanner(idcard::IdCardScanner &d) : device(d) { device.load(); }
    ~LoadedScanner() { device.free(); }
    LoadedScanner(const LoadedScanner &) = delete;
    LoadedScanner &operator=(const LoadedScanner &) = delete;
};

// Moves what the scan wrote at `scanning` to `kept`, limited to its owner; the kept path, or
// empty when the scan wrote nothing there.
QString keep(const QString &scanning, const QString &kept)
{
    if (scanning.isEmpty() || !QFileInfo::exists(scanning))
        return {};
    QFile::remove(kept);
    if (!QFile::rename(scanning, kept)) {
        QFile::remove(scanning);
        return {};
    }
    paths::restrictToOwner(kept);
    return kept;
}

} // namespace

ScanOutcome scanDocument(DocumentScan kind, const QString &guestNumber)
{
    ScanOutcome outcome;
    if (!idcard::prepareScanFolder()) {
        outcome.message = kScanFolderUnusable.arg(QDir::toNativeSeparators(idcard::scanFolder()));
        return outcome;
    }
    const QDir folder(idcard::scanFolder());
    const bool portraitNamed = usableAsFileName(guestNumber);
    const QString pageScanning = folder.filePath(kPageScanning);
    const QString portraitScanning = portraitNamed ? folder.filePath(kPortraitScanning) : QString();
    QFile::remove(pageScanning);
    QFile::remove(folder.filePath(kPortraitScanning));

    const Button button = buttonOf(kind);
    idcard::IdCardRecord record;
    int result = 0;
    {
        LoadedScanner loaded(idcard::scanner());
        result = loaded.device.recognise(button.call, pageScanning, record, portraitScanning);
    }
    if (result != idcard::kRecognised) {
        QFile::remove(pageScanning);
        QFile::remove(folder.filePath(kPortraitScanning));
        outcome.message = kScanFailed;
        return outcome;
    }

    outcome.ok = true;
    outcome.name = text::trimSpaces(record.name);
    outcome.male = text::trimSpaces(record.sex) == kMale;
    outcome.ethnicGroup = text::trimSpaces(record.people);
    outcome.birth = cardDate(record.birthday);
    outcome.address = text::trimSpaces(record.address);
    outcome.number = text::trimSpaces(record.number);
    if (button.validTerm)
        outcome.validUntil = cardDate(record.validterm);
    outcome.documentType = button.documentType;
    outcome.pageImage = keep(pageScanning, folder.filePath(kPageImageName));
    if (portraitNamed)
        outcome.portrait = keep(portraitScanning, folder.filePath(guestNumber + QStringLiteral(".jpg")));
    else
        outcome.message = kPortraitNotSaved;
    return outcome;
}

} // namespace registration
