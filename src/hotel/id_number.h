#pragma once

#include <QChar>
#include <QDate>
#include <QString>
#include <optional>

// The resident ID number (GB 11643): what the registration windows read from a number typed
// under the document type 身份证 (region, birth date, sex, the 18-character form) and why they
// refuse one. No database and no widgets: the windows look the region up and fill their fields
// (frontdesk/registration/id_number_field.h).
namespace id_number {

// The document type the check applies to.
inline const QString kIdCard = QStringLiteral("身份证");

// How far a number got: NotIdCard (another document type, nothing checked), the three refusals
// in the order they are tested, or Ok.
enum class Verdict { NotIdCard, Length, Date, CheckCharacter, Ok };

struct Outcome {
    Verdict verdict = Verdict::NotIdCard;
    QString number;         // the number as typed, less leading and trailing spaces
    QString regionCode;     // its first six positions; set once the length passed
    QString birthText;      // "yyyy年mm月dd日" from its digits; set from the date step on, also for no calendar day
    QDate birth;            // valid once the date passed
    std::optional<bool> male;  // set once the sex was read (after the date)
    QString number18;       // Ok: the 18-character form (a 15-character number converted)
    QString message;        // Length, Date, CheckCharacter: what the window shows; empty otherwise
    QString title;

    bool refused() const { return !message.isEmpty(); }
};

// Checks `number` typed under `documentType` (compared exactly: callers pass the type trimmed).
// The number is trimmed of spaces; it must take 15 or 18 GBK bytes. Positions count GBK bytes,
// as the length does: a character of two bytes fills two positions and is a digit in neither.
// A 15-character number is of the 1900s. Years 0001 to 9999 are calendar years; a sex code
// that is not three digits reads as 0 (female).
Outcome check(const QString &documentType, const QString &number);

// The check character of the first 17 characters (ISO 7064 MOD 11-2): "0" to "9" or "X".
// A character that is not an ASCII digit, or is missing, counts as 0.
QChar checkCharacter(const QString &first17);

// What the save of a registration refuses: a 身份证 number that fails the check, as the failed
// outcome (its message and title are what the window shows); none for a number it accepts
// and for any other document type.
std::optional<Outcome> refusalOnSave(const QString &documentType, const QString &number);

} // namespace id_number
