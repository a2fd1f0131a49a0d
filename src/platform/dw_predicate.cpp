/*
 * Builds row conditions as closures that are called with a store and a row. where() tests one
 * column, and the operators wrap copies of their operands in a new closure. keep() and keepEqual()
 * run such a condition once through the store's own filter.
 */
#include "platform/dw_predicate.h"

#include "platform/dw_store.h"
#include "platform/text.h"

#include <QRegularExpression>

namespace dw {

// The operands are copied because the combined predicate usually outlives the temporaries it was
// built from. An unset operand passes every row, so the other one decides.
Predicate Predicate::operator&&(const Predicate &other) const
{
    const Predicate a = *this;
    const Predicate b = other;
    return Predicate([a, b](const DataStore &store, int row) { return a(store, row) && b(store, row); });
}

// With an unset operand the result holds for every row.
Predicate Predicate::operator||(const Predicate &other) const
{
    const Predicate a = *this;
    const Predicate b = other;
    return Predicate([a, b](const DataStore &store, int row) { return a(store, row) || b(store, row); });
}

// Negating an unset predicate gives one that no row passes. Negating a comparison also lets null
// items through: !where(c, Op::Eq, 1) holds for a null, where(c, Op::Ne, 1) does not.
Predicate Predicate::operator!() const
{
    const Predicate a = *this;
    return Predicate([a](const DataStore &store, int row) { return !a(store, row); });
}

void keep(DataStore &store, const Predicate &keep)
{
    store.setFilter(keep);
    // filter() has to run while the condition is set; clearing it afterwards does not filter
    // again.
    store.filter();
    store.setFilter(Predicate());
}

void keepEqual(DataStore &store, const QString &column, const QString &typed)
{
    const QString wanted = text::trimSpaces(typed);
    if (!wanted.isEmpty())
        keep(store, where(column, Op::Eq, wanted));
}

// The pattern "a%_" becomes the expression "a.*.", anchored at both ends. Other characters are
// escaped, so a dot in the pattern matches only a dot, and % and _ match line breaks too.
bool likeMatch(const QString &text, const QString &pattern)
{
    QString expression;
    for (const QChar c : pattern) {
        if (c == QLatin1Char('%'))
            expression += QStringLiteral(".*");
        else if (c == QLatin1Char('_'))
            expression += QLatin1Char('.');
        else
            expression += QRegularExpression::escape(QString(c));
    }
    const QRegularExpression re(QRegularExpression::anchoredPattern(expression),
                                QRegularExpression::DotMatchesEverythingOption);
    return re.match(text).hasMatch();
}

namespace {
// Only plain spaces at the end go; tabs and leading spaces stay.
QString trailingTrimmed(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.left(end);
}
} // namespace

Predicate where(const QString &column, Op op, const QVariant &value)
{
    return Predicate([column, op, value](const DataStore &store, int row) {
        const QVariant item = store.item(row, column);
        // These operators settle the answer on nulls or text alone; the ordering operators go on
        // to the typed comparison below.
        switch (op) {
        case Op::IsNull: return item.isNull();
        case Op::NotNull: return !item.isNull();
        case Op::Like: return !item.isNull() && likeMatch(trailingTrimmed(item.toString()), value.toString());
        case Op::Contains: return !item.isNull() && item.toString().contains(value.toString());
        case Op::StartsWith: return !item.isNull() && item.toString().startsWith(value.toString());
        default: break;
        }
        if (item.isNull() || value.isNull())
            return false;  // like SQL: a comparison with nothing is not true
        // columnNumber() counts from 1 and columns() from 0; a number below 1 falls back to
        // comparing as text.
        const int columnIndex = store.columnNumber(column) - 1;
        const Type type = columnIndex >= 0 ? store.definition().columns().at(columnIndex).type : Type::String;
        const int order = compareValues(item, value, type);
        switch (op) {
        case Op::Eq: return order == 0;
        case Op::Ne: return order != 0;
        case Op::Lt: return order < 0;
        case Op::Le: return order <= 0;
        case Op::Gt: return order > 0;
        case Op::Ge: return order >= 0;
        default: return false;
        }
    });
}

} // namespace dw
