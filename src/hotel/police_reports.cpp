/*
 * Builds the files that report arrivals and departures and writes them, one per person, into a
 * configured folder. writeCheckIn() and writeCheckOut() do nothing unless the feature is on;
 * otherwise they take one time stamp, prepare the folder, and turn each person's values into
 * lines, GBK bytes and a file. A value is known by its line position, so the order of the lines
 * and the empty ones belong to the format. Results go back as written paths and failure texts, and
 * no message is shown here.
 */
#include "hotel/police_reports.h"

#include "platform/clock.h"
#include "platform/file_replace.h"
#include "platform/globals.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "platform/text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace police_reports {
namespace {

const QString kDomestic = QStringLiteral("中国");
const QString kIdentityCard = QStringLiteral("身份证");
constexpr int kAreaCodeLength = 6;

// Names are compared exactly, so one with a stray space or another spelling gets the `otherwise`
// code.
QString lookUp(const QString &text, std::initializer_list<std::pair<const char16_t *, const char *>> table,
               const char *otherwise)
{
    for (const auto &[name, code] : table) {
        if (text == QStringView(name))
            return QString::fromLatin1(code);
    }
    return QString::fromLatin1(otherwise);
}

// Only ASCII letters and digits pass. QChar::isLetterOrNumber() would also let Chinese characters
// into the file name.
bool allowedInName(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-';
}

QString photoName(const QString &personNumber)
{
    return personNumber + QStringLiteral(".jpg");
}

// Gives 18 lines with the photo's name on the 14th. An empty value still takes its line, so none
// may be dropped.
QStringList domesticLines(const Person &p, const QString &number, const QString &stamp)
{
    return {QStringLiteral("CI"),
            number,
            p.name,
            p.male ? QStringLiteral("1") : QStringLiteral("2"),
            ethnicGroupCode(p.ethnicGroup),
            p.birth,
            documentCode(p.documentType),
            p.documentNumber,
            areaCode(p.documentType, p.documentNumber),
            p.address,
            stamp,
            p.room,
            QString(),
            photoName(number),
            QString(),
            QString(),
            QString(),
            QString()};
}

// Gives 26 lines, with the photo's name on the 21st.
QStringList foreignLines(const Person &p, const QString &number, const QString &stamp)
{
    // The fixed values are what the receiving system expects in these places.
    return {QStringLiteral("JI"),
            number,
            p.familyName,
            p.givenName,
            p.name,
            p.birth,
            QStringLiteral("CHN"),
            documentCode(p.documentType),
            p.documentNumber,
            QStringLiteral("C"),
            QStringLiteral("111111"),
            p.visaUntil,
            QStringLiteral("4503"),
            QStringLiteral("20000808"),
            QStringLiteral("014"),
            stamp,
            p.room,
            QString(),
            QString(),
            QStringLiteral("bz"),
            photoName(number),
            QString(),
            QString(),
            QString(),
            QString(),
            QString()};
}

// The folder, made when missing; empty text when it is there, else the failure.
QString prepareFolder(const QString &path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return {};
    const QString failure = QStringLiteral("无法建立公安接口文件夹 %1 ！").arg(QDir::toNativeSeparators(path));
    // exists() follows a link and is false for one whose target is gone, so isSymLink() is asked
    // as well.
    if (info.exists() || info.isSymLink())
        return failure;
    // Missing parents are made with default permissions; only the last folder is created for its
    // owner alone.
    const QString parent = info.absolutePath();
    if (!QDir().mkpath(parent))
        return failure;
    if (!QDir().mkdir(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return failure;
    return {};
}

// Writes one file into `folderPath`; empty text when written, else the failure.
QString writeFile(const QString &folderPath, const QString &number, Record record, const QStringList &lines,
                  QStringList &written)
{
    const QString name = fileName(number, record);
    if (name.isEmpty())
        return QStringLiteral("公安接口文件名“%1”只能含有字母、数字和“-”，文件未写入！").arg(number);
    const QString target = QDir(folderPath).filePath(name);
    // A file is listed as written only when it was both replaced and restricted to its owner.
    if (!files::replaceWithBytes(target, fileBytes(lines)) || !paths::restrictToOwner(target))
        return QStringLiteral("无法写入公安接口文件 %1 ！").arg(QDir::toNativeSeparators(target));
    written << target;
    return {};
}

} // namespace

QString ethnicGroupCode(const QString &ethnicGroup)
{
    return lookUp(ethnicGroup,
                  {{u"汉族", "HA"}, {u"土家族", "TJ"}, {u"苗族", "MH"}, {u"白族", "BA"}, {u"藏族", "ZA"}, {u"回族", "HU"}},
                  "ZZ");
}

QString documentCode(const QString &documentType)
{
    return lookUp(documentType, {{u"身份证", "11"}, {u"护照", "93"}, {u"军官证", "90"}, {u"驾驶证", "94"}}, "99");
}

QString areaCode(const QString &documentType, const QString &documentNumber)
{
    // For a number shorter than six characters left() returns all of it.
    return documentType == kIdentityCard ? documentNumber.left(kAreaCodeLength) : QString();
}

bool isDomestic(const QString &nationality)
{
    return nationality == kDomestic;
}

QString stamp(const QDateTime &pcTime)
{
    // Twelve digits down to the minute on a 24-hour clock: 2:07 in the afternoon ends in 1407.
    return pcTime.toString(QStringLiteral("yyyyMMddHHmm"));
}

QString companionNumber(const QString &guestNumber, int n)
{
    // The number is padded to two digits: guest 1001 with n = 1 gives 100101, with n = 12 gives
    // 100112. From 100 on it takes three digits.
    return guestNumber + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString memberNumber(const QString &guestNumber, const QString &bh)
{
    return guestNumber + bh;
}

QStringList checkInLines(const Person &person, const QString &personNumber, const QString &stamp)
{
    return isDomestic(person.nationality) ? domesticLines(person, personNumber, stamp)
                                          : foreignLines(person, personNumber, stamp);
}

QStringList checkOutLines(const Leaving &leaving, const QString &stamp)
{
    return {isDomestic(leaving.nationality) ? QStringLiteral("CC") : QStringLiteral("JC"), leaving.number, stamp};
}

QByteArray fileBytes(const QStringList &lines)
{
    QByteArray bytes;
    // Each line is a copy, so the replacement leaves the caller's list unchanged.
    for (QString line : lines) {
        // One value per line: a stored value holding a line break would shift every later one.
        line.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        // The last line is ended too, and an empty value becomes a bare line end that holds its
        // place.
        bytes += text::toGbk(line) + "\r\n";
    }
    return bytes;
}

QString fileName(const QString &number, Record record)
{
    // all_of() is true for an empty text, so emptiness needs its own test. Separators and dots are
    // refused, which keeps the file inside the folder.
    if (number.isEmpty() || !std::all_of(number.cbegin(), number.cend(), allowedInName))
        return {};
    // Number 1001 gives 1001.TXT at check-in and 1001C.TXT at check-out, so the second file does
    // not replace the first.
    return number + (record == Record::CheckIn ? QStringLiteral(".TXT") : QStringLiteral("C.TXT"));
}

bool enabled()
{
    return tavrinel().g_gajk == 1;
}

QString folder()
{
    // A missing setting and one of spaces only both fall back to "police".
    const QString configured = settingOr(QStringLiteral("gajkdir"), QString()).trimmed();
    return QDir::cleanPath(paths::inProgramFolder(configured.isEmpty() ? QStringLiteral("police") : configured));
}

Written writeCheckIn(const Party &party)
{
    Written result;
    if (!enabled())
        return result;
    // The time is read once, so the whole party carries the same stamp even when the minute
    // changes while writing.
    const QString now = stamp(pcNow());
    const QString path = folder();
    if (const QString failure = prepareFolder(path); !failure.isEmpty()) {
        // Without the folder no file can be written, so one failure is returned instead of one for
        // each person.
        result.failures << failure;
        return result;
    }
    const auto write = [&](const Person &person, const QString &number) {
        const QString failure =
            writeFile(path, number, Record::CheckIn, checkInLines(person, number, now), result.files);
        // A failure is noted and the next person is still written, so one result can hold both
        // files and failures.
        if (!failure.isEmpty())
            result.failures << failure;
    };
    write(party.guest, party.guestNumber);
    // Companions count from 1: the one at index 0 gets the guest's number followed by 01.
    for (int i = 0; i < party.companions.size(); ++i)
        write(party.companions.at(i), companionNumber(party.guestNumber, i + 1));
    return result;
}

Written writeCheckOut(const QList<Leaving> &leaving)
{
    Written result;
    // An empty list returns before the folder is created.
    if (!enabled() || leaving.isEmpty())
        return result;
    const QString now = stamp(pcNow());
    const QString path = folder();
    if (const QString failure = prepareFolder(path); !failure.isEmpty()) {
        result.failures << failure;
        return result;
    }
    for (const Leaving &person : leaving) {
        // The number is used as it stands in the entry; unlike at check-in, no companion number is
        // derived here.
        const QString failure =
            writeFile(path, person.number, Record::CheckOut, checkOutLines(person, now), result.files);
        if (!failure.isEmpty())
            result.failures << failure;
    }
    return result;
}

} // namespace police_reports
