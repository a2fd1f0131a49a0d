#pragma once

#include <QString>
#include <QTime>
#include <QVector>
#include <optional>
#include <utility>

// The behaviour and time settings of this PC: string values under the settings section, edited
// on the options window's first tab and read by the frame, registration, check-in, check-out,
// the boards, vouchers, receipts and reports. Switches are on only for exactly "1"; times are
// "hh:mm"; numbers plain digits.
namespace behaviour {

enum class Form { Switch, Time, WholeNumber, FileName, ReceiptWidth };

struct Value {
    const char *name;
    Form form;
    const char *firstRun;        // written by the first run; nullptr: left missing
    const char *optionsShows;    // what the options window shows while the value is missing
    const char *readerFallback;  // what the readers take while the value is missing
};

// The values of the options' first tab, in the order the tab loads them.
const QVector<Value> &values();
// The value of that name, or nullptr.
const Value *find(const QString &name);

// What the first run writes, in its order: the first-run marker, the tab's values that have a
// first-run text, and the frame's four toolbar values.
const QVector<std::pair<QString, QString>> &firstRunValues();

// The stored text, or nothing when the value is missing or unreadable.
std::optional<QString> stored(const QString &name);
// The stored text, or the reader fallback of a value of the table (empty for others).
QString text(const QString &name);
// Exactly "1" (the reader fallback when missing).
bool isOn(const QString &name);
// Stores `value`; false when the settings cannot be written.
bool write(const QString &name, const QString &value);

// An "hh:mm" text as a time of day; nothing for any other text.
std::optional<QTime> parseTime(const QString &text);

// --- the readers ---
bool leaveToPay();             // leavetopay: check-out goes on to settlement
bool registrationToCheckIn();  // regtostay: registration goes on to check-in
bool openBoardAtStart();       // ftt: the frame opens the room board (missing: on)
bool askBeforeExit();          // quitask
bool frameOnTop();             // aontop
bool checkClockAtStart();      // settime: start-up opens the PC clock check
bool showBackground();         // bgshow (missing: on)
QString backgroundName();      // mainbg: a file name in the frame's background folder
QTime halfDayAfter();          // leavetime: a later check-out pays half a day more
QTime fullDayAfter();          // moreleavetime: a later check-out pays a full day more
// starttime while ifstarttime is on: a check-in at or before it counts as the day before.
std::optional<QTime> earlyCheckInUntil();
// zkftime while ifzkf is on: minutes after its last check-out a room to clean turns vacant.
std::optional<int> cleanToVacantMinutes();
bool offerEarlierGuests();     // dj: registration offers earlier guests of the typed name
// dj as the registration's name field reads it each time: nothing while the value is missing or
// unreadable (the field then tells the operator to set it), else exactly "1".
std::optional<bool> offerEarlierGuestsAsStored();
bool vipFromIdCard();          // vip: registration by ID card creates a VIP customer
int receiptWidth();            // xpkd: 58, or 78 for any other stored text
// jzdzf as start-up reads it into g_print: the whole number the text spells, 0 when unreadable.
int printModeAtStart();

// The frame toolbar's four values of this PC, kept on the options window's third tab. The frame
// reads three of them when it opens after a login; tiptoolbar has no reader.
namespace toolbar {

inline const QString kShow = QStringLiteral("showtoolbar");  // "1" shown
inline const QString kType = QStringLiteral("typetoolbar");  // where the button texts stand
inline const QString kSize = QStringLiteral("sizetoolbar");  // "1" small pictures
inline const QString kTips = QStringLiteral("tiptoolbar");   // "1" tips shown
// The texts of typetoolbar: under, to the right of, or without the button pictures.
inline const QString kBottom = QStringLiteral("Bottom");
inline const QString kRight = QStringLiteral("Right");
inline const QString kNone = QStringLiteral("None");
// The texts of sizetoolbar: 16 x 16 pictures, or 24 x 24.
inline const QString kSmall = QStringLiteral("1");
inline const QString kLarge = QStringLiteral("0");
inline constexpr int kSmallPictures = 16;
inline constexpr int kLargePictures = 24;

// What the first run writes, in its order.
const QVector<std::pair<QString, QString>> &firstRunValues();

// What the frame makes of the values.
struct Settings {
    bool visible = true;      // showtoolbar exactly "1" (missing: "1")
    QString align = kBottom;  // typetoolbar as stored; missing, empty or blank: Bottom
    int buttonSize = kLargePictures;  // sizetoolbar exactly "1": 16, else 24
};
Settings read();

} // namespace toolbar

} // namespace behaviour
