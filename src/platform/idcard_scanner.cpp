#include "platform/idcard_scanner.h"

#include "platform/paths.h"
#include "platform/settings.h"
#include "platform/text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <array>

namespace idcard {
namespace {

struct Field {
    QString IdCardRecord::*member;
    int width;
};
const std::array<Field, 9> kFields{{
    {&IdCardRecord::name, 40},
    {&IdCardRecord::sex, 10},
    {&IdCardRecord::people, 20},
    {&IdCardRecord::birthday, 50},
    {&IdCardRecord::address, 200},
    {&IdCardRecord::signdate, 50},
    {&IdCardRecord::validterm, 10},
    {&IdCardRecord::number, 40},
    {&IdCardRecord::other, 100},
}};

QString fieldText(const QByteArray &bytes)
{
    const qsizetype zero = bytes.indexOf('\0');
    // A fresh decoder keeps a lead byte cut off at the end of the field to itself.
    QStringDecoder decoder("GBK");
    return decoder.decode(zero < 0 ? bytes : bytes.left(zero));
}

IdCardScanner *&installed()
{
    static IdCardScanner *value = nullptr;
    return value;
}

QString folderSetting(const QString &name, const QString &fallback)
{
    const QString value = settingOr(name, QString()).trimmed();
    return QDir::cleanPath(paths::inProgramFolder(value.isEmpty() ? fallback : value));
}

// Copies `from` over `to`; nothing happens when `to` is empty or `from` is absent.
void copyIfPresent(const QString &from, const QString &to)
{
    if (to.isEmpty() || !QFileInfo::exists(from))
        return;
    QFile::remove(to);
    QFile::copy(from, to);
}

} // namespace

IdCardRecord decode(const QByteArray &bytes)
{
    IdCardRecord record;
    int offset = 0;
    for (const Field &field : kFields) {
        record.*field.member = fieldText(bytes.mid(offset, field.width));
        offset += field.width;
    }
    return record;
}

QByteArray encode(const IdCardRecord &record)
{
    QByteArray bytes;
    bytes.reserve(kRecordSize);
    for (const Field &field : kFields) {
        QByteArray value = text::toGbk(text::leftGbkBytes(record.*field.member, field.width));
        value.append(QByteArray(field.width - value.size(), '\0'));
        bytes.append(value);
    }
    return bytes;
}

IdCardScanner &scanner()
{
    static FolderScanner simulator;
    return installed() ? *installed() : simulator;
}

void install(IdCardScanner *scanner)
{
    installed() = scanner;
}

QString scanFolder()
{
    return folderSetting(kScanFolderSetting, QStringLiteral("scan"));
}

QString deviceFolder()
{
    return folderSetting(kDeviceFolderSetting, QStringLiteral("scanner"));
}

bool prepareScanFolder()
{
    const QString folder = scanFolder();
    if (!QDir().mkpath(folder))
        return false;
    return QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

FolderScanner::FolderScanner(QString folder) : m_folder(std::move(folder)) {}

int FolderScanner::load()
{
    return 1;
}

int FolderScanner::recognise(Recognition, const QString &pageImage, IdCardRecord &record,
                             const QString &portrait)
{
    const QDir device(m_folder.isEmpty() ? deviceFolder() : m_folder);
    QFile card(device.filePath(kCardFile));
    if (!card.exists())
        return kNothingToRead;
    if (!card.open(QIODevice::ReadOnly) || card.size() != kRecordSize)
        return kUnreadable;
    const QByteArray bytes = card.readAll();
    if (bytes.size() != kRecordSize)
        return kUnreadable;
    record = decode(bytes);
    copyIfPresent(device.filePath(kPageFile), pageImage);
    copyIfPresent(device.filePath(kPortraitFile), portrait);
    return kRecognised;
}

void FolderScanner::free() {}

} // namespace idcard
