#pragma once

#include <QByteArray>
#include <QString>

// The ID-document scanner: the record it fills, the calls the program makes on it, and the
// folders it works with.
namespace idcard {

// The record the scanner fills: nine fixed-width fields of GBK text, in this order and without
// gaps. A field is read up to its first zero byte or its full width.
struct IdCardRecord {
    QString name;       // 40 bytes
    QString sex;        // 10
    QString people;     // 20, ethnic group
    QString birthday;   // 50
    QString address;    // 200
    QString signdate;   // 50
    QString validterm;  // 10
    QString number;     // 40
    QString other;      // 100

    bool operator==(const IdCardRecord &) const = default;
};
constexpr int kRecordSize = 520;

// Missing bytes of a short input count as zero bytes; bytes past kRecordSize are ignored.
IdCardRecord decode(const QByteArray &bytes);
// kRecordSize bytes; a text too long for its field is cut at a character boundary.
QByteArray encode(const IdCardRecord &record);

// Which recognition the scanner runs.
enum class Recognition {
    NewIdCard,       // RecogNewIdcardALL
    IdCardEx,        // RecogIdcardExALL
    Passport,        // RecogPassPortALL
    DrivingLicence,  // RecogDPALL
};

// Results of recognise(): kRecognised when the record was read; anything else is a failure and
// the record must not be used.
constexpr int kRecognised = 1;
constexpr int kNothingToRead = 0;   // no document on the scanner
constexpr int kUnreadable = -1;     // a document was there but could not be read

// The calls the program makes, in this order for every scan: load, one recognise, free. An
// adapter for the vendor library passes its fixed values itself (save the result file, content
// 31; for IdCardEx hand print 0 and button type 1).
class IdCardScanner {
public:
    virtual ~IdCardScanner() = default;
    virtual int load() = 0;
    // Reads the document into `record` and writes the page image to `pageImage` and the
    // portrait to `portrait` (no portrait file when `portrait` is empty).
    virtual int recognise(Recognition call, const QString &pageImage, IdCardRecord &record,
                          const QString &portrait) = 0;
    virtual void free() = 0;
};

// The scanner in use: the one installed, else the simulator below.
IdCardScanner &scanner();
// Installs a scanner (not owned; it must outlive its use). nullptr brings back the simulator.
void install(IdCardScanner *scanner);

// Per-PC settings (section dirt) naming the folders:
//   scandir     where scans write their images; default "scan" in the program folder
//   scandevice  the simulator's device folder; default "scanner" in the program folder
// A relative setting is taken inside the program folder.
inline const QString kScanFolderSetting = QStringLiteral("scandir");
inline const QString kDeviceFolderSetting = QStringLiteral("scandevice");
QString scanFolder();
QString deviceFolder();
// Creates the scan folder when missing and limits it to its owner; false when either failed.
bool prepareScanFolder();

// The simulator stands for the device with files in the device folder: a document lies on the
// scanner while kCardFile (kRecordSize bytes, encode()) is there. Recognising copies it into the
// record and copies kPageFile and kPortraitFile, when present, to the paths asked for. No card
// file: kNothingToRead; a card file of another size or unreadable: kUnreadable.
inline const QString kCardFile = QStringLiteral("card.bin");
inline const QString kPageFile = QStringLiteral("page.jpg");
inline const QString kPortraitFile = QStringLiteral("portrait.jpg");

class FolderScanner : public IdCardScanner {
public:
    // Works on deviceFolder() as it stands at each call when `folder` is empty.
    explicit FolderScanner(QString folder = {});
    int load() override;
    int recognise(Recognition call, const QString &pageImage, IdCardRecord &record,
                  const QString &portrait) override;
    void free() override;

private:
    QString m_folder;
};

} // namespace idcard
