/*
 * Turns room-state codes into SQL conditions and display texts, and texts back into codes. The
 * conditions all come out of one list builder, and the texts out of one table searched in either
 * direction. Unknown input gives an empty text or none, so callers must test for that.
 */
#include "hotel/room_state.h"

#include <QStringList>

namespace room_state {
namespace {

struct Texts {
    State state;
    const char *name;
    const char *word;
};

// Searched by the state field, never by index: code 6 does not exist, so HouseUse (7) stands at
// index 6. A new state needs an entry here, in kAll and in the list of knownSql.
constexpr Texts kTexts[] = {
    {Vacant, "空闲房", "空闲"},     {Occupied, "入住房", "入住"}, {ToClean, "打扫房", "打扫"},
    {Held, "预留房", "预留"},       {OutOfOrder, "维修房", "维修"}, {PartlyOccupied, "未满房", "未满"},
    {HouseUse, "自用房", "自用"},
};

const Texts *find(int state)
{
    for (const Texts &t : kTexts) {
        if (t.state == state)
            return &t;
    }
    return nullptr;
}

// Writes the codes as plain numbers into the text, so the condition needs no bound values: 当前状态
// with Vacant and PartlyOccupied becomes "当前状态 IN (0, 5)".
QString inList(const QString &column, bool negated, std::initializer_list<State> states)
{
    QStringList codes;
    for (State s : states)
        codes << QString::number(int(s));
    return column + (negated ? QStringLiteral(" NOT IN (") : QStringLiteral(" IN (")) + codes.join(QStringLiteral(", "))
           + QLatin1Char(')');
}

} // namespace

QString heldByStaySql(const QString &column)
{
    return inList(column, false, {Occupied, PartlyOccupied});
}

QString lettableSql(const QString &column)
{
    return inList(column, false, {Vacant, PartlyOccupied});
}

// Not the full complement of heldByStaySql: in SQL a null state satisfies neither condition.
QString notHeldByStaySql(const QString &column)
{
    return inList(column, true, {Occupied, PartlyOccupied});
}

QString inSql(const QString &column, std::initializer_list<State> states)
{
    return inList(column, false, states);
}

QString knownSql(const QString &column)
{
    return inList(column, false, {Vacant, Occupied, ToClean, Held, OutOfOrder, PartlyOccupied, HouseUse});
}

QString name(int state)
{
    const Texts *t = find(state);
    return t ? QString::fromUtf8(t->name) : QString();
}

QString word(int state)
{
    const Texts *t = find(state);
    return t ? QString::fromUtf8(t->word) : QString();
}

// Compares the whole name exactly, so the short word "空闲" or a name with blanks around it finds
// nothing.
std::optional<State> fromName(const QString &text)
{
    for (const Texts &t : kTexts) {
        if (text == QString::fromUtf8(t.name))
            return t.state;
    }
    return std::nullopt;
}

QString codeText(int state)
{
    return QString::number(state);
}

std::optional<State> fromCodeText(const QString &text)
{
    bool ok = false;
    const int code = text.toInt(&ok);
    // The check must come before the cast: "6" converts to a number but is no state, and gives
    // none like "abc" does.
    if (!ok || !isKnown(code))
        return std::nullopt;
    return State(code);
}

} // namespace room_state
