/*
 * Builds the description of a data window through chained setters and answers lookups on it. Each
 * setter changes the object itself and returns it; list parts such as columns, texts and drawings
 * grow in call order, while single parts such as the query, group or print settings are replaced
 * by a later call. The lookups walk those lists from the front, so the first match wins. A code
 * table translates between stored and shown values with keys prepared once. The expression makers
 * at the end compute nothing when called: they return closures that run later, over the rows of
 * the scope they are given.
 */
#include "platform/dw_definition.h"

#include "platform/dw_store.h"
#include "platform/row.h"

#include <QSet>
#include <utility>

namespace dw {

namespace {
// Just these two types compare as numbers; a value of another numeric type, a double for instance,
// is matched by its text.
bool wholeNumber(const QVariant &v)
{
    return v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int;
}
} // namespace

// Values are the same when both are null, both whole numbers of one number (compared without
// their texts), or else of one trimmed text. The text is made only `withText`.
CodeTable::Key CodeTable::keyOf(const QVariant &value, bool withText)
{
    // With `withText` false the text stays empty, so a caller that then compares texts must fill
    // it in first, as display() does.
    Key key;
    key.null = value.isNull();
    key.whole = !key.null && wholeNumber(value);
    // The number is 0 for null and for text as well, so it means something only while `whole` is
    // true.
    key.number = key.whole ? wholeNumberOf(value) : 0;
    if (!key.null && withText)
        key.text = value.toString().trimmed();
    return key;
}

CodeTable::CodeTable(std::initializer_list<std::pair<QVariant, QString>> entries) : CodeTable(QVector(entries)) {}

// Keeps m_keys parallel to m_entries, one key at the same index, which display() relies on. The
// loop reads the member because the parameter has already been moved from. Texts are made here
// even for whole numbers, since a cell may arrive as text.
CodeTable::CodeTable(QVector<std::pair<QVariant, QString>> entries) : m_entries(std::move(entries))
{
    m_keys.reserve(m_entries.size());
    for (const auto &entry : m_entries)
        m_keys.append(keyOf(entry.first, true));
}

// Returns the text of the first entry that matches. For an entry with the number 1, a cell holding
// the number 1 matches by number, while a cell holding the text " 1 " is trimmed and matches the
// key's text "1".
QString CodeTable::display(const QVariant &data) const
{
    // A grid shows a code per cell: the entries' values are compared as they were kept, the
    // cell's text is made at most once, and only when a text is compared.
    Key cell = keyOf(data, false);
    bool textMade = false;
    for (qsizetype i = 0; i < m_keys.size(); ++i) {
        const Key &key = m_keys.at(i);
        bool same;
        // Null matches null and nothing else; without this branch a null cell would equal an entry
        // whose text is empty.
        if (cell.null || key.null) {
            same = cell.null && key.null;
        } else if (cell.whole && key.whole) {
            same = cell.number == key.number;
        } else {
            // The flag turns true on the first text comparison, so later entries reuse the cell's
            // text.
            if (!std::exchange(textMade, true))
                cell.text = data.toString().trimmed();
            same = key.text == cell.text;
        }
        if (same)
            return m_entries.at(i).second;
    }
    // An unmatched value is shown untrimmed, as trimming serves the comparison alone.
    return cell.null ? QString() : data.toString();
}

// The reverse of display(), but stricter: the text must match exactly, case and spaces included.
// When two entries share a text, the first one's value is returned.
QVariant CodeTable::data(const QString &display) const
{
    for (const auto &[value, text] : m_entries) {
        if (text == display)
            return value;
    }
    return {};
}

Column::Column(QString columnName, Type columnType) : name(std::move(columnName)), type(columnType)
{
    // Copies from the member, since the parameter is empty after the move. A column without
    // heading() therefore shows its own name.
    headingText = name;
}

Qt::Alignment Column::effectiveAlignment() const
{
    if (alignment)
        return alignment;
    // A number with a code table appears as the table's text, so it goes left like other text. An
    // alignment set on the column has already been returned, whatever the type.
    if (codes.isEmpty() && (type == Type::Long || type == Type::Decimal || type == Type::Real))
        return Qt::AlignRight | Qt::AlignVCenter;
    return Qt::AlignLeft | Qt::AlignVCenter;
}

Definition::Definition(QString name) : m_name(std::move(name))
{
    // Gives print jobs a title even when print() is not called.
    m_print.documentName = m_name;
}

Definition &Definition::select(QString sql, QStringList arguments)
{
    m_sql = std::move(sql);
    m_arguments = std::move(arguments);
    return *this;
}

Definition &Definition::column(Column column)
{
    m_columns.append(std::move(column));
    return *this;
}

Definition &Definition::text(Text text)
{
    m_texts.append(std::move(text));
    return *this;
}

// Shorthand for a text with default alignment and an empty rectangle, which leaves its place to
// the layout.
Definition &Definition::text(const QString &name, const QString &value, Band band)
{
    Text t;
    t.name = name;
    t.text = value;
    t.band = band;
    return text(std::move(t));
}

Definition &Definition::computed(Computed computed)
{
    m_computeds.append(std::move(computed));
    return *this;
}

Definition &Definition::computed(const QString &name, Band band, Expression expression, const QString &format,
                                 const QString &underColumn)
{
    Computed c;
    c.name = name;
    c.band = band;
    c.expression = std::move(expression);
    c.format = format;
    c.underColumn = underColumn;
    return computed(std::move(c));
}

Definition &Definition::drawing(Drawing drawing)
{
    m_drawings.append(std::move(drawing));
    return *this;
}

Definition &Definition::place(Placement placement)
{
    m_placements.append(std::move(placement));
    return *this;
}

Definition &Definition::group(Group group)
{
    m_group = std::move(group);
    return *this;
}

// Sets three fields and leaves the two save flags alone, so goneRowDeleted() and
// guardedByReadValues() may be called before or after it.
Definition &Definition::updateTable(QString table, QStringList keyColumns, QString identityColumn)
{
    m_update.table = std::move(table);
    m_update.keyColumns = std::move(keyColumns);
    m_update.identityColumn = std::move(identityColumn);
    return *this;
}

Definition &Definition::goneRowDeleted()
{
    m_update.goneRowDeleted = true;
    return *this;
}

Definition &Definition::guardedByReadValues()
{
    m_update.guardedByReadValues = true;
    return *this;
}

Definition &Definition::freeform()
{
    m_style = Style::Freeform;
    return *this;
}

Definition &Definition::rowHeight(int px)
{
    m_rowHeight = px;
    return *this;
}

Definition &Definition::bandHeight(Band band, int px)
{
    m_bandHeights.append({band, px});
    return *this;
}

Definition &Definition::sortedBy(QStringList columns)
{
    m_sort = std::move(columns);
    return *this;
}

Definition &Definition::print(PrintSpec printing)
{
    // The whole specification is replaced, including the document name set by the constructor, so
    // an empty name is filled in again below.
    m_print = std::move(printing);
    if (m_print.documentName.isEmpty())
        m_print.documentName = m_name;
    return *this;
}

Definition &Definition::chart(ChartPresentation value)
{
    m_chart = std::move(value);
    return *this;
}

Definition &Definition::font(QFont value)
{
    m_font = std::move(value);
    return *this;
}

// Case is ignored here, unlike in findText() and findComputed(), which need the exact name.
int Definition::columnIndex(const QString &name) const
{
    // Names equal in any case have the same length.
    for (int i = 0; i < m_columns.size(); ++i) {
        const QString &column = m_columns.at(i).name;
        if (column.size() == name.size() && column.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// The pointer leads into the column list, so adding a column afterwards may leave it dangling.
const Column *Definition::findColumn(const QString &name) const
{
    const int index = columnIndex(name);
    return index < 0 ? nullptr : &m_columns.at(index);
}

Text *Definition::findText(const QString &name)
{
    for (Text &t : m_texts) {
        if (t.name == name)
            return &t;
    }
    return nullptr;
}

const Computed *Definition::findComputed(const QString &name) const
{
    for (const Computed &c : m_computeds) {
        if (c.name == name)
            return &c;
    }
    return nullptr;
}

Computed *Definition::findComputed(const QString &name)
{
    for (Computed &c : m_computeds) {  // detaches: a change stays with this definition
        if (c.name == name)
            return &c;
    }
    return nullptr;
}

int Definition::bandHeightPx(Band band) const
{
    for (const auto &[b, px] : m_bandHeights) {
        if (b == band)
            return px;
    }
    // No declared height, as opposed to a declared height of 0.
    return -1;
}

namespace {
// Shared frame of the column aggregates: binds a column name to a reducer and passes it the
// scope's inclusive row range.
template <typename Reduce>
Expression over(const QString &column, Reduce reduce)
{
    // Column and reducer are captured by value because the expression outlives this call.
    return [column, reduce](const Scope &scope) -> QVariant {
        // A scope without a store gives an invalid value, which formatValue() shows as empty text.
        if (!scope.store)
            return {};
        return reduce(*scope.store, column, scope.firstRow, scope.lastRow);
    };
}
} // namespace

Expression sum(const QString &column)
{
    return over(column, [](const DataStore &s, const QString &c, int a, int b) { return s.sum(c, a, b); });
}

Expression count(const QString &column)
{
    return over(column, [](const DataStore &s, const QString &c, int a, int b) { return QVariant(s.count(c, a, b)); });
}

Expression countDistinct(const QString &column)
{
    return over(column, [](const DataStore &s, const QString &c, int a, int b) {
        return QVariant(s.countDistinct(c, a, b));
    });
}

Expression minimum(const QString &column)
{
    return over(column, [](const DataStore &s, const QString &c, int a, int b) { return s.minimum(c, a, b); });
}

Expression maximum(const QString &column)
{
    return over(column, [](const DataStore &s, const QString &c, int a, int b) { return s.maximum(c, a, b); });
}

Expression average(const QString &column)
{
    return over(column, [](const DataStore &s, const QString &c, int a, int b) { return s.average(c, a, b); });
}

Expression pageText(const QString &pattern)
{
    // Each arg() fills the lowest-numbered marker left, so the page must come first: "%1/%2" on
    // page 2 of 5 becomes "2/5". The store is not used.
    return [pattern](const Scope &scope) -> QVariant { return pattern.arg(scope.page).arg(scope.pageCount); };
}

} // namespace dw
