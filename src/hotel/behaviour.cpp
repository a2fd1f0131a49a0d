/*
 * Reads and writes the program's behaviour settings as text in a settings file and gives them out
 * as switches, times and numbers. stored() tells whether a value is there at all, text() adds the
 * fallback from the values() table, and most of the typed readers build on these two. Text that
 * cannot be read as a time or number falls back to a default instead of failing. Nothing is cached
 * here, so each call asks the file functions again.
 */
#include "hotel/behaviour.h"

#include "platform/globals.h"
#include "platform/settings.h"

namespace behaviour {

namespace {

QString section()
{
    // Settings are kept under the section named by the global dirt, or under the common section
    // when that is empty. Reading and writing both go through here, so they always agree on the
    // place.
    const QString &dirt = tavrinel().dirt;
    return dirt.isEmpty() ? kSettingsSection : dirt;
}

// A switch is on only when its text is exactly "1"; "true" or " 1" counts as off.
const QString kOn = QStringLiteral("1");

// Blanks around the number are allowed: " 45 " gives 45, while "45 min" and an empty text give the
// fallback. The range is not checked, so "-5" gives -5.
int wholeNumber(const QString &text, int fallback)
{
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    return ok ? number : fallback;
}

// There are two fallbacks: a missing value takes the table's through text(), and a text that is no
// valid time, such as "25:00", takes the one passed in.
QTime timeOr(const QString &name, const QTime &fallback)
{
    return parseTime(text(name)).value_or(fallback);
}

} // namespace

const QVector<Value> &values()
{
    // The rows with nullptr are those whose names firstRunValues() does not write: ftt, vip, zdfy,
    // zdfxs and jzdzf.
    static const QVector<Value> table = {
        {"mintoicon", Form::Switch, "0", "0", "0"},
        {"leavetopay", Form::Switch, "1", "0", "1"},
        {"ftt", Form::Switch, nullptr, "0", "1"},
        {"regtostay", Form::Switch, "1", "0", "1"},
        {"quitask", Form::Switch, "1", "0", "0"},
        {"aontop", Form::Switch, "0", "0", "0"},
        {"settime", Form::Switch, "1", "0", "0"},
        {"bgshow", Form::Switch, "1", "0", "1"},
        {"mainbg", Form::FileName, "系统.jpg", "系统.jpg", "系统.jpg"},
        {"leavetime", Form::Time, "12:00", "12:00", "12:00"},
        {"moreleavetime", Form::Time, "18:00", "18:00", "18:00"},
        {"ifstarttime", Form::Switch, "0", "0", "0"},
        {"starttime", Form::Time, "05:00", "04:00", "04:00"},
        {"ifzkf", Form::Switch, "0", "0", "0"},
        {"zkftime", Form::WholeNumber, "30", "30", "30"},
        {"dj", Form::Switch, "0", "0", "0"},
        {"vip", Form::Switch, nullptr, "0", "0"},
        {"ifzdf", Form::Switch, "0", "0", "0"},
        {"zdfy", Form::WholeNumber, nullptr, "50", "50"},
        {"zdfxs", Form::WholeNumber, nullptr, "3", "3"},
        {"xpkd", Form::ReceiptWidth, "58", "58", "58"},
        {"jzdzf", Form::Switch, nullptr, "0", "0"},
    };
    return table;
}

// The comparison is case-sensitive. The pointer leads into the static table and stays valid; an
// unknown name gives nullptr.
const Value *find(const QString &name)
{
    for (const Value &value : values()) {
        if (name == QString::fromUtf8(value.name))
            return &value;
    }
    return nullptr;
}

const QVector<std::pair<QString, QString>> &firstRunValues()
{
    // The first run's order, as earlier versions wrote it.
    static const QVector<std::pair<QString, QString>> list = [] {
        const char *order[] = {"settime", "aontop", "quitask", "leavetopay", "regtostay", "mintoicon",
                               "bgshow", "mainbg", "leavetime", "moreleavetime", "ifstarttime", "starttime",
                               "ifzkf", "zkftime", "dj", "ifzdf", "xpkd"};
        QVector<std::pair<QString, QString>> written{{QStringLiteral("firsted"), QStringLiteral("0")}};
        // Every name in the order must also be in values(), because the result of find() is used
        // without a check.
        for (const char *name : order)
            written.append({QString::fromUtf8(name), QString::fromUtf8(find(QString::fromUtf8(name))->firstRun)});
        written.append(toolbar::firstRunValues());
        return written;
    }();
    return list;
}

std::optional<QString> stored(const QString &name)
{
    QString value;
    if (f_get_file(section(), name, value) != 1)
        return std::nullopt;
    return value;
}

// A stored value wins over the table, and a name found in neither gives an empty string.
QString text(const QString &name)
{
    if (auto value = stored(name))
        return *value;
    const Value *known = find(name);
    return known ? QString::fromUtf8(known->readerFallback) : QString();
}

bool isOn(const QString &name)
{
    return text(name) == kOn;
}

bool write(const QString &name, const QString &value)
{
    return f_set_file(section(), name, value) == 1;
}

// No value comes back for text that does not fit the format or is out of range, such as "24:00",
// which leaves the choice of default to the caller.
std::optional<QTime> parseTime(const QString &text)
{
    const QTime time = QTime::fromString(text, QStringLiteral("hh:mm"));
    if (!time.isValid())
        return std::nullopt;
    return time;
}

bool leaveToPay() { return isOn(QStringLiteral("leavetopay")); }
bool registrationToCheckIn() { return isOn(QStringLiteral("regtostay")); }
bool openBoardAtStart() { return isOn(QStringLiteral("ftt")); }
bool askBeforeExit() { return isOn(QStringLiteral("quitask")); }
bool frameOnTop() { return isOn(QStringLiteral("aontop")); }
bool checkClockAtStart() { return isOn(QStringLiteral("settime")); }
bool showBackground() { return isOn(QStringLiteral("bgshow")); }
bool offerEarlierGuests() { return isOn(QStringLiteral("dj")); }
bool vipFromIdCard() { return isOn(QStringLiteral("vip")); }

// Keeps "never stored" apart from "stored as off", which offerEarlierGuests() merges by using the
// fallback.
std::optional<bool> offerEarlierGuestsAsStored()
{
    const auto value = stored(QStringLiteral("dj"));
    if (!value)
        return std::nullopt;
    return *value == kOn;
}

QString backgroundName()
{
    return text(QStringLiteral("mainbg"));
}

QTime halfDayAfter()
{
    return timeOr(QStringLiteral("leavetime"), QTime(12, 0));
}

QTime fullDayAfter()
{
    return timeOr(QStringLiteral("moreleavetime"), QTime(18, 0));
}

std::optional<QTime> earlyCheckInUntil()
{
    // While the switch is off the stored time is ignored. With it on, "05:00" gives 05:00 and an
    // unreadable time gives 04:00.
    if (!isOn(QStringLiteral("ifstarttime")))
        return std::nullopt;
    return timeOr(QStringLiteral("starttime"), QTime(4, 0));
}

std::optional<int> cleanToVacantMinutes()
{
    // No value means the feature is off, which differs from a stored "0", returned as 0 minutes.
    if (!isOn(QStringLiteral("ifzkf")))
        return std::nullopt;
    return wholeNumber(text(QStringLiteral("zkftime")), 30);
}

int receiptWidth()
{
    // Any text other than exactly "58" gives 78.
    return text(QStringLiteral("xpkd")) == QLatin1String("58") ? 58 : 78;
}

int printModeAtStart()
{
    // Reads the stored value directly and passes over the table, so a missing value and one that
    // is no number both give 0.
    const auto value = stored(QStringLiteral("jzdzf"));
    return value ? wholeNumber(*value, 0) : 0;
}

namespace toolbar {

const QVector<std::pair<QString, QString>> &firstRunValues()
{
    static const QVector<std::pair<QString, QString>> list{{kShow, kOn}, {kType, kBottom}, {kSize, kLarge}, {kTips, kOn}};
    return list;
}

// The defaults for missing values are the ones firstRunValues() writes, so a fresh file and an
// absent one give the same toolbar. A blank alignment counts as missing, but any other text is
// passed on as stored. Every size except kSmall means large pictures.
Settings read()
{
    Settings settings;
    settings.visible = stored(kShow).value_or(kOn) == kOn;
    const QString align = stored(kType).value_or(kBottom);
    settings.align = align.trimmed().isEmpty() ? kBottom : align;
    settings.buttonSize = stored(kSize).value_or(kLarge) == kSmall ? kSmallPictures : kLargePictures;
    return settings;
}

} // namespace toolbar

} // namespace behaviour
