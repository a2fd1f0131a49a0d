#pragma once

#include <QDate>
#include <QString>
#include <optional>

// What a registration window's document-scan button does, without widgets: it reads the
// document through the ID-document scanner (platform/idcard_scanner.h) and hands back the
// fields the form takes. The window fills its fields from the outcome and shows its message.
namespace registration {

// The scan buttons. The Chinese buttons (身份证扫描一代 / 身份证扫描二代 / 护照扫描 / 驾照扫描)
// also set the document type; the English ones (Scan_1, Scan_2) leave it as it is.
enum class DocumentScan {
    IdCardFirst,          // 身份证扫描一代: new-ID-card recognition, sets 身份证
    IdCardSecond,         // 身份证扫描二代: new-ID-card recognition, sets 身份证
    Passport,             // 护照扫描: passport recognition, sets 护照, gives the valid term
    DrivingLicence,       // 驾照扫描: driving-licence recognition, sets 驾驶证, gives the valid term
    IdCardEnglishFirst,   // Scan_1: ID-card "Ex" recognition
    IdCardEnglishSecond,  // Scan_2: new-ID-card recognition
};

inline const QString kScanFailed = QStringLiteral("扫描证件失败，请重试！");
inline const QString kScanFolderUnusable = QStringLiteral("扫描文件夹无法使用：%1");
inline const QString kPortraitNotSaved =
    QStringLiteral("客人编号含有无法用作文件名的字符，证件头像未保存。");

struct ScanOutcome {
    bool ok = false;        // false: the form keeps what it holds; `message` says why
    QString message;        // shown when not empty (also after a scan that read the document)

    // Filled only when ok; texts trimmed of spaces.
    QString name;                         // sle_2
    bool male = false;                    // rb_1 when true, rb_2 otherwise (sex exactly "男")
    QString ethnicGroup;                  // ddlb_4 (民族)
    QDate birth;                          // em_2; invalid when the card's text is no date
    QString address;                      // sle_3
    QString number;                       // sle_7
    std::optional<QDate> validUntil;      // passports and licences only; invalid when no date
    std::optional<QString> documentType;  // ddlb_3; Chinese buttons only

    QString pageImage;  // the page image written by the scan; empty when none was written
    QString portrait;   // the portrait written by the scan; empty when none was written
};

// Loads the scanner, recognises the document and frees the scanner again (also when the
// recognition fails). The page image goes to the scan folder as page_image.jpg, the portrait to
// <guestNumber>.jpg beside it; a guest number with other characters than letters, digits and
// '-' gets no portrait file and a note in `message`. Both files are readable by their owner only.
ScanOutcome scanDocument(DocumentScan kind, const QString &guestNumber);

} // namespace registration
