/*
 * Converts between the text of entry fields and the values behind them, and maps fixed hint texts
 * to "nothing chosen" or "no note", so that callers need not know those texts.
 */
#include "frontdesk/check_in/entry_fields_data.h"

#include "frontdesk/check_in/check_in_data.h"
#include "platform/text.h"

namespace entry_fields {

QStringList typeItems(const QStringList &types)
{
    return QStringList{kAnyType} + types;
}

std::optional<QString> typeCondition(const QString &item)
{
    const QString type = item.trimmed();
    if (type == kAnyType)
        return std::nullopt;
    return type;
}

int wholeNumber(const QString &text)
{
    bool ok = false;
    // Commas go before the conversion, so "1,200" gives 1200; "12a", "3.5" or a number too large
    // for int fails it and gives 0.
    const int value = text.trimmed().remove(QLatin1Char(',')).toInt(&ok);
    return ok ? value : 0;
}

std::optional<Money> amountOf(const QString &text)
{
    const QString plain = text.trimmed().remove(QLatin1Char(','));
    if (plain.isEmpty())
        return Money();
    return Money::entered(plain);
}

QString blankAsOne(const QString &text)
{
    // Text that is not blank comes back as typed, its outer spaces included.
    return text::trimSpaces(text).isEmpty() ? QStringLiteral("1") : text;
}

QString noteOf(const QString &text)
{
    const QString note = text::trimSpaces(text);
    if (note == kNoteHint || note == kChineseNoteText || note == kEnglishNoteText)
        return {};
    return note;
}

QString depositText(Money total, bool onDuty)
{
    return onDuty ? check_in::plainAmount(total) : QStringLiteral("0");
}

} // namespace entry_fields
