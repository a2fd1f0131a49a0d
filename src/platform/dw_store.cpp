/*
 * Keeps a list's rows in memory, from the query that reads them to the statements that save them.
 * Retrieved, appended and inserted rows go into the primary buffer; a filter moves rows to the
 * filtered buffer and a deletion moves saved rows to the deleted one, and update() turns the
 * buffers and the row statuses into SQL. The buffers, sort keys, filter and sequence counter sit
 * in one Rows object that several stores can share, so changes to rows are signalled through
 * notifyRows() while layout changes concern one store. Rows and columns count from 1 for callers
 * and from 0 in the buffers. Values read in another type than their column's are converted only
 * when first needed, so code that reaches into a row directly must settle it first. After a
 * successful update() the statuses stay as they were until resetUpdate() is called.
 */
#include "platform/dw_store.h"

#include "platform/dialect.h"
#include "platform/operation.h"
#include "platform/text.h"
#include "platform/transaction.h"

#include <QSet>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

namespace dw {
namespace {

// Used by retrieve() for a definition without columns, with the first row's values only. A column
// whose first value has none of these types becomes a text column, and numbers in later rows are
// then converted to text.
Type guessType(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        return Type::Long;
    case QMetaType::Double:
        return Type::Real;
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        return Type::DateTime;
    default:
        return Type::String;
    }
}

} // namespace

// Replaces each :name by a question mark and lists the values in the order the marks appear, so a
// name used twice is bound twice: "a = :id OR b = :id" with id 7 gives "a = ? OR b = ?" and the
// binds 7, 7. `error` must point to a string; it is written on failure only, so the caller clears
// it first.
std::pair<QString, QVariantList> bindArguments(const QString &sql, const QStringList &names, const QVariantList &values,
                                               QString *error)
{
    // The text between two arguments is copied in one piece: a list narrowed at every key binds
    // its select again each time.
    QString out;
    out.reserve(sql.size());
    QVariantList binds;
    // A doubled quote inside a literal flips this twice and leaves it as it was, so 'it''s :x'
    // stays one literal and its :x is not an argument.
    bool quoted = false;
    qsizetype copied = 0;  // sql up to here is in `out`
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
            continue;
        }
        // The colon must be followed by a letter or an underscore and must not follow another
        // colon: neither 12:30 nor the second colon of a::b starts a name.
        const bool startsName = !quoted && c == QLatin1Char(':') && i + 1 < sql.size()
            && (sql.at(i + 1).isLetter() || sql.at(i + 1) == QLatin1Char('_'))
            && (i == 0 || sql.at(i - 1) != QLatin1Char(':'));
        if (!startsName)
            continue;
        qsizetype end = i + 1;
        while (end < sql.size() && (sql.at(end).isLetterOrNumber() || sql.at(end) == QLatin1Char('_')))
            ++end;
        const QStringView name = QStringView(sql).sliced(i + 1, end - i - 1);
        const qsizetype index = names.indexOf(name);
        // Names and values pair up by position, so a call with fewer values than names fails here,
        // but only if the SQL really uses one of the names left over.
        if (index < 0 || index >= values.size()) {
            *error = QStringLiteral("no value for the argument :") + name.toString();
            return {};
        }
        out += QStringView(sql).sliced(copied, i - copied);
        out += QLatin1Char('?');
        copied = end;
        binds.append(values.at(index));
        // The loop's own increment then lands on the character right after the name.
        i = end - 1;
    }
    out += QStringView(sql).sliced(copied);
    return {out, binds};
}

// Gives -1, 0 or 1. Null comes before every value and equals another null, so sorting and grouping
// have a place for it. Both values are read as `type`, whatever type they arrive in.
int compareValues(const QVariant &a, const QVariant &b, Type type)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    switch (type) {
    case Type::Long: {
        const qint64 x = a.toLongLong(), y = b.toLongLong();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // Compared as Money rather than as floating point, so equal amounts are equal exactly.
    case Type::Decimal: {
        const Money x = Money::fromVariant(a), y = Money::fromVariant(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case Type::Real: {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case Type::DateTime:
    case Type::Date: {
        const QDateTime x = Dialect::toDateTime(a), y = Dialect::toDateTime(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case Type::String:
        break;
    }
    // Trailing spaces do not count: "ab" and "ab  " are equal. Leading spaces do count.
    auto trimmed = [](QString s) {
        while (s.endsWith(QLatin1Char(' ')))
            s.chop(1);
        return s;
    };
    const QString first = trimmed(a.toString()), second = trimmed(b.toString());
    // Equal texts are equal in any encoding, and ASCII texts are their own GBK bytes: only other
    // texts need converting for their order.
    if (first == second)
        return 0;
    const auto ascii = [](const QString &s) {
        return std::all_of(s.begin(), s.end(), [](QChar c) { return c.unicode() < 0x80; });
    };
    // For ASCII texts the order of the UTF-16 units is the order of the bytes, so this gives the
    // same answer as the conversion below without its cost.
    if (ascii(first) && ascii(second))
        return first < second ? -1 : 1;
    const QByteArray x = text::toGbk(first), y = text::toGbk(second);
    return x < y ? -1 : (y < x ? 1 : 0);
}

// The rows object has to exist before the body runs, since setSort() stores its keys there. The
// initial sort is only noted here; it takes effect at the next retrieve(), sort() or filter().
DataStore::DataStore(Definition definition, QObject *parent)
    : QObject(parent), m_def(std::move(definition)), m_rows(std::make_shared<Rows>())
{
    m_rows->stores.append(this);
    setSort(m_def.initialSort());
    noteBlankValues();
}

// The new store starts with a rows object of its own, which is dropped when the primary's takes
// its place. From then on both show the same rows, sort and filter, while the definition is a
// copy, so a hidden column or a new heading in one does not show in the other.
std::shared_ptr<DataStore> DataStore::sharingRowsOf(DataStore &primary)
{
    auto secondary = std::make_shared<DataStore>(primary.m_def);
    secondary->m_rows = primary.m_rows;
    secondary->m_rows->stores.append(secondary.get());
    return secondary;
}

bool DataStore::sharesRowsWith(const DataStore &other) const
{
    return m_rows == other.m_rows;
}

// Sends a signal from every store that shows these rows, since each has its own listeners. Code
// that changes the shared buffers must come through here rather than emit on its own store alone.
void DataStore::notifyRows(const std::function<void(DataStore &)> &signal)
{
    // Most rows are shown by one store: its signal alone, without a copy of the list.
    if (m_rows->stores.size() == 1) {
        if (DataStore *only = m_rows->stores.first())
            signal(*only);
        return;
    }
    // The copied list stays valid if a slot adds or removes stores, and the QPointers in it turn
    // null for a store that a slot destroyed, which the loop then passes over.
    const QVector<QPointer<DataStore>> stores = m_rows->stores;  // a slot may end a sharing store
    for (const QPointer<DataStore> &store : stores) {
        if (store)
            signal(*store);
    }
}

// Other stores may keep the rows object alive, so this one has to leave its list; otherwise the
// list would never shrink back to one entry and notifyRows() would lose its short way.
DataStore::~DataStore()
{
    m_rows->stores.removeAll(this);
}

void DataStore::setDefinition(Definition definition)
{
    m_def = std::move(definition);
    // The blank values belong to the columns by position, so they must be made anew whenever the
    // list of columns is replaced.
    noteBlankValues();
    if (m_rows->stores.size() > 1) {  // a new layout ends the sharing: the others keep the rows
        m_rows->stores.removeAll(this);
        m_rows = std::make_shared<Rows>();
        m_rows->stores.append(this);
    }
    // This must come after leaving a shared rows object: cleared earlier, the buffers would be
    // emptied for the other stores as well.
    m_rows->primary.clear();
    m_rows->filtered.clear();
    m_rows->deleted.clear();
    m_rows->filter = Predicate();
    setSort(m_def.initialSort());
    // Emitted directly and not through notifyRows(), because by now this store is the only one on
    // its rows object.
    emit layoutChanged();
    emit rowsReset();
}

int DataStore::resolve(const QString &column) const
{
    return m_def.columnIndex(column);
}

// A column that resolve() does not find, with its negative index, ends up below 1, which item()
// and setItem() turn down as out of range.
int DataStore::columnNumber(const QString &column) const
{
    return resolve(column) + 1;
}

namespace {
// The type a column's values are held as.
QMetaType heldType(Type type)
{
    switch (type) {
    case Type::String:
        break;
    case Type::Long:
        return QMetaType::fromType<qint64>();
    case Type::Decimal:
        return QMetaType::fromType<Money>();
    // A plain date is held as a date-time too, so both kinds of column are compared and sorted the
    // same way.
    case Type::DateTime:
    case Type::Date:
        return QMetaType::fromType<QDateTime>();
    case Type::Real:
        return QMetaType::fromType<double>();
    }
    return QMetaType::fromType<QString>();
}

// A value the store holds as it is (what converting it gives): text for a text column, a whole
// number for a number column, money for a decimal column, a real number for a real column, a
// valid local date-time for a date or date-time column.
// (Asked of every cell a store takes and reads: the type is read where the value keeps it, and
// compared by its description before its number.)
inline bool heldAsIs(const QVariant &value, Type type)
{
    const QVariant::Private &d = value.data_ptr();
    // A null is never held as it is, not even one that carries the column's type; the settled form
    // of null is a QVariant without a type.
    if (d.is_null)
        return false;
    const QMetaType held = heldType(type);
    // The same type may be described by different interface objects, for example in different
    // libraries. The quick pointer test settles the usual case and the full comparison is made
    // only when it fails.
    if (d.typeInterface() != held.iface() && d.type() != held)
        return false;
    if (type != Type::DateTime && type != Type::Date)
        return true;
    const QDateTime &when = *static_cast<const QDateTime *>(value.constData());
    // A date-time in UTC or with another offset has the right type but still has to be converted,
    // so that all times in a column are local ones.
    return when.timeSpec() == Qt::LocalTime && when.isValid();
}

// A value that is not held as it is, converted to the column's type: none when it does not fit.
std::optional<QVariant> convertOther(const QVariant &value, Type type)
{
    // Null is a successful conversion to an empty value, unlike the nullopt for a value that does
    // not fit. This is what lets setItem() clear a cell.
    if (value.isNull() || !value.isValid())
        return QVariant();
    const bool isText = value.typeId() == QMetaType::QString;
    switch (type) {
    case Type::String:
        return QVariant(value.toString());
    case Type::Long: {
        if (isText) {
            bool ok = false;
            // Tried as a whole number first, so that large numbers keep all their digits; a double
            // would lose some. "12" gives 12, "12.5" fails here and is rounded to 13 below, and
            // "abc" or an empty text does not fit.
            const qint64 number = value.toString().trimmed().toLongLong(&ok);
            if (!ok) {
                const double real = value.toString().trimmed().toDouble(&ok);
                if (!ok)
                    return std::nullopt;
                return QVariant(qint64(std::llround(real)));
            }
            return QVariant(number);
        }
        if (value.typeId() == QMetaType::Int)
            return QVariant(qint64(*static_cast<const int *>(value.constData())));
        // Rounds to the nearest whole number with halves away from zero: 2.5 becomes 3 and -2.5
        // becomes -3.
        if (value.typeId() == QMetaType::Double)
            return QVariant(qint64(std::llround(value.toDouble())));
        return QVariant(value.toLongLong());
    }
    case Type::Decimal: {
        if (isText) {
            const auto money = Money::parse(value.toString());
            return money ? std::optional<QVariant>(QVariant::fromValue(*money)) : std::nullopt;
        }
        return QVariant::fromValue(Money::fromVariant(value));
    }
    case Type::Real: {
        // Worked out from the cents: 1250 cents become 12.5.
        if (value.typeId() == qMetaTypeId<Money>())
            return QVariant(double(value.value<Money>().cents()) / 100.0);
        bool ok = false;
        const double number = value.toDouble(&ok);
        return ok ? std::optional<QVariant>(QVariant(number)) : std::nullopt;
    }
    case Type::DateTime:
    case Type::Date: {
        const QDateTime when = Dialect::toDateTime(value);
        return when.isValid() ? std::optional<QVariant>(QVariant(when)) : std::nullopt;
    }
    }
    return std::nullopt;
}

// The checked conversion behind setItem() and normalized(). The caller can tell a null (a value)
// from a misfit (no value) and decide whether to refuse it.
std::optional<QVariant> convert(const QVariant &value, Type type)
{
    if (heldAsIs(value, type))
        return value;
    return convertOther(value, type);
}

// A value converted in place to its column's type; null when it does not fit.
void convertInPlace(QVariant &value, Type type)
{
    if (heldAsIs(value, type))
        return;
    if (std::optional<QVariant> converted = convertOther(value, type))
        value = std::move(*converted);
    else
        value = QVariant();
}

// Whether a value held in a row is still as read: every value set or converted is of its
// column's type, or none.
bool asRead(const QVariant &value, Type type)
{
    // A QVariant without a type is a settled null and needs no work. One with a type is as read
    // when it is a typed null or its type is not the column's.
    return value.data_ptr().typeInterface() && !heldAsIs(value, type);
}

// A value read, as a retrieve takes it: none for null, a value of the column's type as it is,
// a number widened to a whole number of the column's type; any other stays as read (true), to
// be converted when its row is first read. `held` is the column's heldType(), found once per
// column, not per cell.
bool takeRead(QVariant &value, Type type, QMetaType held)
{
    // Most values come as the type they are held as: only their type's description is compared.
    if (!value.data_ptr().is_null && value.data_ptr().typeInterface() == held.iface() && type != Type::DateTime
        && type != Type::Date)
        return false;
    // QVariant::isNull's test inline, as it runs for every cell read (a driver gives no pointers).
    if (value.data_ptr().is_null || !value.data_ptr().typeInterface()) {
        // A typed null would be taken for an unconverted value by asRead(), so it is replaced by
        // one without a type.
        if (value.data_ptr().typeInterface())
            value = QVariant();
        return false;
    }
    // Widening an int is cheap enough to do at once, and it spares a result full of such numbers
    // from being marked unsettled row by row.
    if (type == Type::Long && value.data_ptr().type() == QMetaType::fromType<int>()) {
        value = QVariant(qint64(*static_cast<const int *>(value.constData())));
        return false;
    }
    return !heldAsIs(value, type);
}
} // namespace

// For callers that cannot refuse a value: one that does not fit the column becomes null.
QVariant DataStore::normalized(int columnIndex, const QVariant &value) const
{
    return convert(value, m_def.columns().at(columnIndex).type).value_or(QVariant());
}

// Converts the initial values once, so that each new row can take the finished list. A column
// without an initial value, or with one that does not fit, is null.
void DataStore::noteBlankValues()
{
    m_blankValues = QVector<QVariant>(m_def.columns().size());
    for (int c = 0; c < m_blankValues.size(); ++c) {
        if (m_def.columns().at(c).initialValue.isValid())
            m_blankValues[c] = normalized(c, m_def.columns().at(c).initialValue);
    }
}

// Uses up a sequence number, so each blank row made must go into the rows. With the status New the
// row is not saved by update(): initial values alone do not make an INSERT, only a value set later
// does.
DataStore::StoredRow DataStore::blankRow() const
{
    StoredRow row;
    row.sequence = m_rows->nextSequence++;
    // Shared until a value is set: appending rows copies no blank values.
    row.values = m_blankValues;
    row.original = m_blankValues;
    row.status = RowStatus::New;
    return row;
}

// Runs the definition's query and replaces the rows, giving their number or -1 with the reason in
// m_error. Arguments go by position with the definition's argument names. The count returned is of
// the rows that pass the filter, since the filter is applied before returning.
int DataStore::retrieve(Transaction &transaction, const QVariantList &arguments)
{
    // bindArguments() writes the text only when it fails, so an old error left here would make
    // this run look failed.
    m_error.clear();
    if (m_def.sql().isEmpty()) {
        m_error = QStringLiteral("%1 has no query").arg(m_def.name());
        return -1;
    }
    const auto [sql, binds] = bindArguments(m_def.sql(), m_def.arguments(), arguments, &m_error);
    if (!m_error.isEmpty())
        return -1;
    // Each row goes into the store's form as it is read, so a long list is not copied twice.
    // The columns guessed for a definition that names none are taken once the whole select has
    // been read. The rows there were stay while the select may still fail to run; from its first
    // row on, each row read lets go of the values of the row it replaces, whose memory the next
    // values then take while it is warm (a list read again frees no whole list at once).
    QVector<Column> guessed;
    QVector<int> source;  // for each column of the store: its place in the result, or -1
    bool mapped = false;
    bool sameOrder = false;  // the result's columns are the store's, in its order
    bool oneEach = true;     // no result column goes to two of the store's: each is moved
    QVector<std::pair<Type, QMetaType>> types;  // the columns' types and those their values are held as
    // The room the last list read took: a list read again fills it without growing (and
    // copying its rows) as it goes, and the rows it replaces give back their values, not the room.
    QVector<StoredRow> rows = std::exchange(m_rows->room, {});
    // The function runs once for each row read. The first call also works out which result column
    // feeds which column of the store, and later rows reuse that.
    const bool read = transaction.selectEach(sql, binds, [&](const QStringList &names, QVector<QVariant> &values) {
        const QVector<Column> &columns = m_def.columns().isEmpty() ? guessed : m_def.columns();
        if (!mapped) {
            // Also tells the failure branch below that at least one row arrived, and so that the
            // old rows have begun to lose their values.
            mapped = true;
            if (m_def.columns().isEmpty()) {
                for (int i = 0; i < names.size(); ++i)
                    guessed.append(Column(names.at(i), guessType(values.at(i))));
            }
            // A column that the result lacks keeps -1 and its cells stay null. When the result has
            // a name twice, the first one is taken.
            source.fill(-1, columns.size());
            for (int c = 0; c < columns.size(); ++c) {
                for (int i = 0; i < names.size(); ++i) {
                    if (names.at(i).compare(columns.at(c).name, Qt::CaseInsensitive) == 0) {
                        source[c] = i;
                        break;
                    }
                }
            }
            sameOrder = names.size() == columns.size();
            for (int c = 0; sameOrder && c < columns.size(); ++c)
                sameOrder = source.at(c) == c;
            // Sorting brings equal places together, so a place used twice shows as two equal
            // neighbours: 0, 2, 2 has one, while the -1 of missing columns is not counted. Moving
            // such a value for the first column would leave the second one empty.
            QVector<int> taken = source;
            std::sort(taken.begin(), taken.end());
            oneEach = std::adjacent_find(taken.begin(), taken.end(), [](int a, int b) { return a >= 0 && a == b; }) == taken.end();
            for (const Column &column : columns)
                types.append({column.type, heldType(column.type)});
        }
        // The new row's index is also that of the old row it replaces. Taking that row's storage
        // leaves it without values, which is why a select that breaks off later cannot go back to
        // the old rows.
        QVector<QVariant> room;
        if (rows.size() < m_rows->primary.size())
            room = m_rows->primary[rows.size()].emptiedValues();
        StoredRow &stored = rows.emplaceBack();
        stored.sequence = m_rows->nextSequence++;
        if (sameOrder) {
            stored.values = std::move(values);
            values = std::move(room);  // the reader fills the next row into it
        } else {
            stored.values = std::move(room);
            stored.values.resize(columns.size());
            for (int c = 0; c < columns.size(); ++c) {
                if (source.at(c) < 0)
                    continue;
                // The row buffer is the reader's, filled anew for the next row.
                if (oneEach)
                    stored.values[c] = std::move(values[source.at(c)]);
                else
                    stored.values[c] = values.at(source.at(c));
            }
        }
        // Values the driver gives as the column's type stay as they are; the others are
        // converted as the row is first read (settle).
        QVariant *value = stored.values.data();
        bool unsettled = false;
        // takeRead() stands first in the condition on purpose: it also changes the value, so it
        // must run for every cell. With `unsettled` first, the cells after the first unconverted
        // one would be skipped.
        for (const auto &[type, held] : std::as_const(types))
            unsettled = takeRead(*value++, type, held) || unsettled;
        stored.unsettled = unsettled;
        // Both lists share one block of memory until a cell is set, so the copy costs next to
        // nothing, and settle() can see that the row has not been changed.
        stored.original = stored.values;
        stored.status = RowStatus::NotModified;
    });
    if (!read) {
        m_error = transaction.sqlerrtext;
        // When no row had arrived, the old rows are untouched and stay on show.
        if (mapped) {
            // Failed after its first row: the rows there were are gone, and so are those read.
            rows.clear();
            m_rows->room = std::move(rows);
            reset();
        }
        return -1;
    }
    // Moving the columns out leaves `guessed` with the same number of entries, so the test after
    // the loop still tells whether there were any. The blank values need the new columns to be in
    // place.
    for (Column &column : guessed)
        m_def.column(std::move(column));
    if (!guessed.isEmpty())
        noteBlankValues();
    // After the swap `rows` holds the replaced list. Clearing it frees the rows but keeps the
    // allocated room, which the next retrieve() fills again.
    m_rows->primary.swap(rows);
    rows.clear();
    m_rows->room = std::move(rows);
    m_rows->filtered.clear();
    m_rows->deleted.clear();
    // Listeners may get rowsReset several times in one retrieve, as sort() and filter() also send
    // it.
    if (!m_rows->sort.isEmpty())
        sort();
    if (m_rows->filter.isSet())
        filter();
    notifyRows([](DataStore &s) { emit s.rowsReset(); });
    return rowCount();
}

// Empties all three buffers, so deletions not yet saved are forgotten too. The sort keys, the
// filter and the definition stay.
void DataStore::reset()
{
    m_rows->primary.clear();
    m_rows->filtered.clear();
    m_rows->deleted.clear();
    // While a Filling is alive the signal is put off, and its end sends one for all the changes.
    if (m_fillings > 0)
        m_changedQuietly = true;
    else
        notifyRows([](DataStore &s) { emit s.rowsReset(); });
}

// Counts the rows with values to save, filtered ones included. Blank rows nobody has filled in and
// deleted rows are not counted, so 0 does not mean that update() has nothing to do.
int DataStore::modifiedCount() const
{
    int n = 0;
    for (const auto *buffer : {&m_rows->primary, &m_rows->filtered}) {
        for (const StoredRow &row : *buffer)
            n += row.status == RowStatus::DataModified || row.status == RowStatus::NewModified;
    }
    return n;
}

// Any `before` outside the present rows appends: with 3 rows, 2 inserts above the second row and
// gives 2, while 0 or 9 gives 4. The signal goes out at once, even during a Filling.
int DataStore::insertRow(int before)
{
    const int at = before >= 1 && before <= rowCount() ? before : rowCount() + 1;
    m_rows->primary.insert(at - 1, blankRow());
    notifyRows([at](DataStore &s) { emit s.rowInserted(at); });
    return at;
}

// Takes the values in column order. Surplus ones are dropped, and the columns without a value get
// their initial values. It does in one step, with one signal, what insertRow() and a setItem() per
// column would do.
int DataStore::appendRow(QVector<QVariant> values)
{
    const qsizetype columns = m_def.columns().size();
    const qsizetype given = qMin(values.size(), columns);
    values.resize(columns);
    bool set = false;
    for (qsizetype c = 0; c < columns; ++c) {
        QVariant &value = values[c];
        const Type type = m_def.columns().at(c).type;
        if (c < given && heldAsIs(value, type)) {
            set = true;
            continue;
        }
        // A null that was given counts as a value: it replaces the initial value and makes the row
        // one to be saved. A value that does not fit its column is treated as if it had not been
        // given.
        std::optional<QVariant> converted = c < given ? convertOther(value, type) : std::nullopt;
        set = set || converted.has_value();
        value = converted ? std::move(*converted) : m_blankValues.at(qsizetype(c));
    }
    // The values are taken as they are; a new row's original values are never read (it is
    // inserted whole), so they share the values until a save marks the row saved.
    StoredRow stored;
    stored.sequence = m_rows->nextSequence++;
    stored.values = std::move(values);
    stored.original = stored.values;
    stored.status = set ? RowStatus::NewModified : RowStatus::New;
    m_rows->primary.append(std::move(stored));
    const int at = rowCount();
    if (m_fillings > 0)
        m_changedQuietly = true;
    else
        notifyRows([at](DataStore &s) { emit s.rowInserted(at); });
    return at;
}

// Fillings can be nested, hence a counter and not a flag. It belongs to this store, while the
// signal at the end reaches every store that shares the rows.
DataStore::Filling::Filling(DataStore &store) : m_store(store)
{
    ++m_store.m_fillings;
}

DataStore::Filling::~Filling()
{
    // The flag is looked at and cleared only when the last Filling ends, so an inner one leaves
    // the signal to the outer one, and a Filling during which nothing changed quietly sends none.
    if (--m_store.m_fillings == 0 && std::exchange(m_store.m_changedQuietly, false))
        m_store.notifyRows([](DataStore &s) { emit s.rowsReset(); });
}

bool DataStore::deleteRow(int row)
{
    if (!validRow(row))
        return false;
    StoredRow removed = m_rows->primary.takeAt(row - 1);
    // Only rows that exist in the database are kept for a later DELETE. A New or NewModified row
    // was never saved, so it simply goes away.
    if (removed.status == RowStatus::NotModified || removed.status == RowStatus::DataModified)
        m_rows->deleted.append(std::move(removed));
    // The number is that of the row before its removal; by now the rows after it have moved up by
    // one.
    notifyRows([row](DataStore &s) { emit s.rowRemoved(row); });
    return true;
}

// Columns are matched by name and go through the target's setItem(), so values are converted to
// its types and the copies count as new, modified rows. `first` counts from 1 and is not clamped;
// a negative `last` means through the last row.
void DataStore::rowsCopy(int first, int last, DataStore &target, int before) const
{
    last = lastOf(last);
    int at = before >= 1 && before <= target.rowCount() ? before : target.rowCount() + 1;
    for (int row = first; row <= last; ++row, ++at) {
        target.insertRow(at);
        for (int c = 0; c < m_def.columns().size(); ++c) {
            const int targetColumn = target.resolve(m_def.columns().at(c).name);
            // Nulls are copied as well and overwrite an initial value of the target. Columns the
            // target does not have are left out.
            if (targetColumn >= 0)
                target.setItem(at, targetColumn + 1, settled(m_rows->primary[row - 1], c));
        }
    }
}

// The rows are forgotten, not deleted: they do not go to the deleted buffer, so update() neither
// removes them from the database nor saves changes made to them.
void DataStore::discardFiltered()
{
    m_rows->filtered.clear();
}

QVariant DataStore::item(int row, const QString &column) const
{
    return item(row, resolve(column) + 1);
}

// A row or column out of range gives an empty value, the same as a null cell. Though the method is
// const, reading can convert the row in the shared buffer.
QVariant DataStore::item(int row, int column) const
{
    if (!validRow(row) || column < 1 || column > m_def.columns().size())
        return {};
    return settled(m_rows->primary[row - 1], column - 1);
}

// Converts the whole row on the first read of a cell that needs it; reading a cell that is already
// right leaves the others as they are. The reference points into the row, so use it before the row
// is changed or moved.
const QVariant &DataStore::settled(StoredRow &row, int columnIndex) const
{
    if (row.unsettled && asRead(row.values.at(columnIndex), m_def.columns().at(columnIndex).type))
        settle(row);
    return row.values.at(columnIndex);
}

void DataStore::settle(StoredRow &row) const
{
    if (!row.unsettled)
        return;
    row.unsettled = false;
    const auto &columns = m_def.columns();
    // Values and original values are one list until the row is changed: converted once.
    const bool oneList = row.values.isSharedWith(row.original);
    // While the row is unchanged, only `values` is converted and `original` is then pointed at the
    // same list, which keeps them sharing. After a change both lists are converted, each on its
    // own.
    for (QVector<QVariant> *list : {&row.values, &row.original}) {
        if (list == &row.original && oneList) {
            row.original = row.values;
            break;
        }
        for (qsizetype c = 0; c < list->size() && c < columns.size(); ++c) {
            // Tested through at(), which does not detach the list; the writing access is made only
            // for a cell that really changes.
            if (asRead(list->at(c), columns.at(c).type))
                convertInPlace((*list)[c], columns.at(c).type);
        }
    }
}

// Text for showing or comparing a cell: amounts and times get their fixed forms, and a null, an
// unknown column or a missing row gives an empty text.
QString DataStore::itemString(int row, const QString &column) const
{
    const QVariant value = item(row, column);
    if (value.typeId() == qMetaTypeId<Money>())
        return value.value<Money>().toPlain();
    if (value.typeId() == QMetaType::QDateTime)
        return Dialect::canonical(value.toDateTime());
    return value.isNull() ? QString() : value.toString();
}

// Null reads as 0 here; use itemKey() where 0 and no value must be told apart.
qint64 DataStore::itemLong(int row, const QString &column) const
{
    const QVariant value = item(row, column);
    if (value.typeId() == qMetaTypeId<Money>())
        return value.value<Money>().wholeYuan();
    return value.toLongLong();
}

// Gives nothing for a null, so a missing key cannot be mistaken for the key 0.
std::optional<qint64> DataStore::itemKey(int row, const QString &column) const
{
    const QVariant value = item(row, column);
    if (value.isNull())
        return std::nullopt;
    return value.toLongLong();
}

Money DataStore::itemMoney(int row, const QString &column) const
{
    return Money::fromVariant(item(row, column));
}

double DataStore::itemReal(int row, const QString &column) const
{
    const QVariant value = item(row, column);
    if (value.typeId() == qMetaTypeId<Money>())
        return double(value.value<Money>().cents()) / 100.0;
    return value.toDouble();
}

QDateTime DataStore::itemDateTime(int row, const QString &column) const
{
    return Dialect::toDateTime(item(row, column));
}

bool DataStore::setItem(int row, const QString &column, const QVariant &value)
{
    return setItem(row, resolve(column) + 1, value);
}

// Refuses a value that does not fit and leaves the cell as it was, unlike normalized(), which
// would make it null. Null itself is accepted and clears the cell.
bool DataStore::setItem(int row, int column, const QVariant &value)
{
    if (!validRow(row) || column < 1 || column > m_def.columns().size())
        return false;
    auto converted = convert(value, m_def.columns().at(column - 1).type);  // a value of the column's type as it is
    if (!converted)
        return false;
    StoredRow &stored = m_rows->primary[row - 1];
    // Writing detaches this list from `original`, which keeps the value as read for the WHERE
    // clause of update(). The rest of the row may still be unconverted.
    stored.values[column - 1] = std::move(*converted);
    // The status changes even when the new value equals the old one; update() compares the values
    // later and writes only real differences.
    if (stored.status == RowStatus::NotModified)
        stored.status = RowStatus::DataModified;
    else if (stored.status == RowStatus::New)
        stored.status = RowStatus::NewModified;
    notifyRows([row, column](DataStore &s) { emit s.itemChanged(row, column); });
    return true;
}

RowStatus DataStore::rowStatus(int row) const
{
    return validRow(row) ? m_rows->primary.at(row - 1).status : RowStatus::NotModified;
}

// Deletes first, so that a key freed by a deletion can be used again by a row saved after it, then
// writes the changed and new rows. It stops at the first failure. Statuses are not touched either
// way, so the caller must call resetUpdate() once the save holds.
bool DataStore::update(Operation &operation, const QString &failText)
{
    const UpdateSpec &updating = m_def.update();
    if (!updating.isSet())
        return operation.fail(failText + QStringLiteral("\n%1 cannot be saved").arg(m_def.name()));
    const QString changedText = QStringLiteral("数据已被其他操作改变，请重新查询。");
    const QString changedElsewhere = failText.isEmpty() ? changedText : failText + QLatin1Char('\n') + changedText;

    // Everything below reads values and original values straight from the rows, so all of them
    // must be in their columns' types first.
    for (auto *buffer : {&m_rows->primary, &m_rows->filtered, &m_rows->deleted}) {
        for (StoredRow &row : *buffer)
            settle(row);
    }
    QVector<int> keys;
    for (const QString &key : updating.keyColumns)
        keys.append(resolve(key));
    const int identity = updating.identityColumn.isEmpty() ? -1 : resolve(updating.identityColumn);
    // The identity column is filled by the database and so never written. Without one, `identity`
    // is -1 and matches no column.
    auto writable = [&](int c) { return m_def.columns().at(c).isUpdatable && c != identity; };
    // Uses the original values, so a row whose key was edited is still found under its old key.
    // The binds are appended to those already in the list, in the order of the question marks.
    auto keyCondition = [&](const StoredRow &row, QVariantList &binds) {
        QStringList conditions;
        for (int k : keys) {
            conditions << m_def.columns().at(k).name + QStringLiteral(" = ?");
            binds << row.original.at(k);
        }
        // Also asks that the other writable columns still hold what was read. For the key id and a
        // name read as "x" the condition is "id = ? AND name = ?", which matches no row once
        // someone else has changed the name.
        if (updating.guardedByReadValues) {
            for (int c = 0; c < row.original.size(); ++c) {
                if (!writable(c) || keys.contains(c))
                    continue;
                const Column &column = m_def.columns().at(c);
                const QVariant &read = row.original.at(c);
                // In SQL "= NULL" is never true, so a value read as null needs a test of its own.
                if (read.isNull()) {
                    conditions << column.name + QStringLiteral(" IS NULL");
                } else if (column.type == Type::Decimal) {
                    // Amounts compare as whole cents, as they were read.
                    conditions << QStringLiteral("CAST(ROUND(%1 * 100) AS INTEGER) = ?").arg(column.name);
                    // An amount read as 12.30 binds 1230, which avoids comparing floating-point
                    // numbers for equality.
                    binds << Money::fromVariant(read).cents();
                } else {
                    conditions << column.name + QStringLiteral(" = ?");
                    binds << read;
                }
            }
        }
        return conditions.join(QStringLiteral(" AND "));
    };

    // The values a save writes: a changed row's changed values, a new row's values given.
    auto written = [&](const StoredRow &row, int c) {
        if (!writable(c))
            return false;
        // Nulls of a new row are left out of the INSERT, so the database's own defaults apply to
        // those columns.
        if (row.status == RowStatus::NewModified)
            return !row.values.at(c).isNull();
        // compareValues() decides what a change is, so a text that differs from the one read only
        // in trailing spaces is not written.
        return row.status == RowStatus::DataModified
            && compareValues(row.values.at(c), row.original.at(c), m_def.columns().at(c).type) != 0;
    };
    // A text that is not storable is never written, whatever put it in the rows: then nothing is.
    for (const auto *buffer : {&m_rows->primary, &m_rows->filtered}) {
        // Checked over all rows before the first statement runs, so that a bad text in the last
        // row does not stop a save that is half done. Deleted rows write no values and need no
        // check.
        for (const StoredRow &row : *buffer) {
            for (int c = 0; c < row.values.size(); ++c) {
                const QVariant &value = row.values.at(c);
                if (written(row, c) && value.typeId() == QMetaType::QString && !text::storable(value.toString(), text::Lines::Several))
                    return operation.fail(failText.isEmpty() ? text::kNotEncodable : failText + QLatin1Char('\n') + text::kNotEncodable);
            }
        }
    }

    for (const StoredRow &row : std::as_const(m_rows->deleted)) {
        QVariantList binds;
        const QString sql = QStringLiteral("DELETE FROM %1 WHERE %2").arg(updating.table, keyCondition(row, binds));
        // With goneRowDeleted the plain execute() is used, which gets no message about a change
        // made elsewhere; otherwise executeChanging() gets that message.
        const bool deleted = updating.goneRowDeleted ? operation.execute(sql, binds, failText)
                                                     : operation.executeChanging(sql, binds, failText, changedElsewhere);
        if (!deleted)
            return false;
    }
    for (auto *buffer : {&m_rows->primary, &m_rows->filtered}) {
        for (StoredRow &row : *buffer) {
            if (row.status == RowStatus::DataModified) {
                QStringList sets;
                QVariantList binds;
                for (int c = 0; c < row.values.size(); ++c) {
                    if (written(row, c)) {
                        sets << m_def.columns().at(c).name + QStringLiteral(" = ?");
                        binds << row.values.at(c);
                    }
                }
                // The row was set back to the values it was read with, or only columns that are
                // not saved were changed. An UPDATE without a SET list would not be valid SQL.
                if (sets.isEmpty())
                    continue;
                // Must follow the loop above: the values for SET are bound first and those for
                // WHERE after them, as the question marks stand in the statement.
                const QString where = keyCondition(row, binds);
                if (!operation.executeChanging(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(updating.table, sets.join(QStringLiteral(", ")), where),
                                               binds, failText, changedElsewhere))
                    return false;
            } else if (row.status == RowStatus::NewModified) {
                QStringList names;
                QVariantList binds;
                for (int c = 0; c < row.values.size(); ++c) {
                    if (written(row, c)) {
                        names << m_def.columns().at(c).name;
                        binds << row.values.at(c);
                    }
                }
                QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(updating.table, names.join(QStringLiteral(", ")),
                                       QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
                // A new row whose set values are all null or not writable still becomes a record,
                // and an empty column list would not be valid SQL.
                if (names.isEmpty())
                    sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(updating.table);
                if (identity >= 0) {
                    const auto generated = operation.selectOne(sql + QStringLiteral(" RETURNING ") + updating.identityColumn,
                                                               binds, failText);
                    if (operation.failed())
                        return false;
                    // Written straight into the row, without itemChanged and without touching the
                    // status. The key reaches the original values, which later UPDATE and DELETE
                    // statements look for, only through resetUpdate().
                    if (generated)
                        row.values[identity] = normalized(identity, generated->value(0));
                } else if (!operation.execute(sql, binds, failText)) {
                    return false;
                }
            }
        }
    }
    return true;
}

// Makes the present values the ones as read, in every row, and forgets the deletions. After this
// the store no longer knows what was changed, so call it only when the save has succeeded.
void DataStore::resetUpdate()
{
    for (auto *buffer : {&m_rows->primary, &m_rows->filtered}) {
        for (StoredRow &row : *buffer) {
            row.original = row.values;
            row.status = RowStatus::NotModified;
        }
    }
    m_rows->deleted.clear();
}

// Only notes the keys, for all stores that share the rows; the order changes when sort() runs.
void DataStore::setSort(const QVector<SortKey> &keys)
{
    m_rows->sort = keys;
}

// Each key is a column name, followed for a descending order by a word that starts with D in
// either case: " amount  desc " sorts amount downwards, "amount" or "amount A" upwards. Blank
// entries are skipped.
void DataStore::setSort(const QStringList &keys)
{
    QVector<SortKey> parsed;
    for (const QString &key : keys) {
        const QStringList parts = key.simplified().split(QLatin1Char(' '));
        if (parts.isEmpty() || parts.first().isEmpty())
            continue;
        const bool descending = parts.size() > 1 && parts.at(1).startsWith(QLatin1Char('D'), Qt::CaseInsensitive);
        parsed.append({parts.first(), !descending});
    }
    setSort(parsed);
}

void DataStore::sort()
{
    QVector<std::pair<int, Type>> keys;
    QVector<bool> ascending;
    for (const SortKey &key : std::as_const(m_rows->sort)) {
        const int c = resolve(key.column);
        if (c >= 0) {
            keys.append({c, m_def.columns().at(c).type});
            ascending.append(key.ascending);
        }
    }
    // Keys that name no column of the definition are left out. When none remains, the rows keep
    // their order and no signal is sent.
    if (keys.isEmpty())
        return;
    // Text keys compare by their GBK bytes, times as local times; compute them once per row, a
    // text's bytes once per text.
    QVector<QVector<QVariant>> sortValues(m_rows->primary.size());
    // Columns often repeat the same texts, so each different text is converted once and its bytes
    // are shared by all the rows that have it.
    QHash<QString, QVariant> gbk;
    for (int r = 0; r < m_rows->primary.size(); ++r) {
        sortValues[r].reserve(keys.size());
        for (const auto &[c, type] : keys) {
            const QVariant &v = settled(m_rows->primary[r], c);
            if (type == Type::String && !v.isNull()) {
                QString s = v.toString();
                while (s.endsWith(QLatin1Char(' ')))
                    s.chop(1);
                auto known = gbk.constFind(s);
                if (known == gbk.constEnd())
                    known = gbk.insert(s, QVariant(text::toGbk(s)));
                sortValues[r].append(*known);
            } else if ((type == Type::DateTime || type == Type::Date) && !v.isNull()) {
                sortValues[r].append(Dialect::toDateTime(v));
            } else {
                sortValues[r].append(v);
            }
        }
    }
    // Sorts row indexes instead of the rows, which are moved only once at the end. The sort is
    // stable, so rows with equal keys keep the order they had.
    QVector<int> order(m_rows->primary.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        for (int k = 0; k < keys.size(); ++k) {
            const QVariant &x = sortValues.at(a).at(k);
            const QVariant &y = sortValues.at(b).at(k);
            int cmp;
            const Type type = keys.at(k).second;
            // The text keys here are bytes already, not strings, so they must not go to
            // compareValues(). Pairs with a null do go there, which puts nulls first in ascending
            // and last in descending order.
            if (type == Type::String && !x.isNull() && !y.isNull()) {
                const QByteArray &bx = *static_cast<const QByteArray *>(x.constData());
                const QByteArray &by = *static_cast<const QByteArray *>(y.constData());
                cmp = bx < by ? -1 : (by < bx ? 1 : 0);
            } else if ((type == Type::DateTime || type == Type::Date) && !x.isNull() && !y.isNull()) {
                const QDateTime &tx = *static_cast<const QDateTime *>(x.constData());
                const QDateTime &ty = *static_cast<const QDateTime *>(y.constData());
                cmp = tx < ty ? -1 : (ty < tx ? 1 : 0);
            } else {
                cmp = compareValues(x, y, keys.at(k).second);
            }
            // The first key that differs decides. Equal rows must give false in both directions,
            // as std::stable_sort requires, so a descending key swaps the comparison instead of
            // negating the result.
            if (cmp != 0)
                return ascending.at(k) ? cmp < 0 : cmp > 0;
        }
        return false;
    });
    QVector<StoredRow> sorted;
    sorted.reserve(m_rows->primary.size());
    // Each index occurs once in `order`, so every row can be moved out of the old list.
    for (int index : order)
        sorted.append(std::move(m_rows->primary[index]));
    m_rows->primary = std::move(sorted);
    notifyRows([](DataStore &s) { emit s.rowsReset(); });
}

// Starts again from all the rows, so a new filter can bring back what the old one hid. Without a
// filter it returns every row to the primary buffer.
void DataStore::filter()
{
    m_rows->primary += m_rows->filtered;
    m_rows->filtered.clear();
    // Back to the order in which the rows were read or added. Otherwise rows coming back from the
    // filtered buffer would stay behind the others when there is no sort.
    std::stable_sort(m_rows->primary.begin(), m_rows->primary.end(),
                     [](const StoredRow &a, const StoredRow &b) { return a.sequence < b.sequence; });
    if (m_rows->filter.isSet()) {
        // Passing rows are gathered apart because the filter reads its row through the store by
        // number; taking rows out of the primary buffer during the loop would shift the numbers.
        QVector<StoredRow> passing;
        for (int r = 0; r < m_rows->primary.size(); ++r) {
            if (m_rows->filter(*this, r + 1))
                passing.append(m_rows->primary.at(r));
            else
                m_rows->filtered.append(m_rows->primary.at(r));
        }
        m_rows->primary = std::move(passing);
    }
    if (!m_rows->sort.isEmpty())
        sort();
    notifyRows([](DataStore &s) { emit s.rowsReset(); });
}

// Searches backwards when `start` lies after `end`: 8 and 3 test the rows 8, 7 and so on down to
// 3. A negative or too large `end` means the last row. A `start` past the last row is brought back
// to it, so a caller that goes on from the row after a hit must stop at rowCount() itself.
int DataStore::find(const Predicate &predicate, int start, int end) const
{
    if (rowCount() == 0)
        return 0;
    if (end < 0 || end > rowCount())
        end = rowCount();
    start = qBound(1, start, rowCount());
    const int step = start <= end ? 1 : -1;
    for (int row = start;; row += step) {
        if (predicate(*this, row))
            return row;
        if (row == end)
            break;
    }
    return 0;
}

int DataStore::lastOf(int last) const
{
    return last < 0 || last > rowCount() ? rowCount() : last;
}

// The common walk of the aggregates: it passes each value that is not null in first to last, with
// a negative `last` meaning all rows, and does nothing for an unknown column.
template <typename F>
void DataStore::forValues(const QString &column, int first, int last, F f) const
{
    const int c = resolve(column);
    if (c < 0)
        return;
    last = lastOf(last);
    for (int row = qMax(1, first); row <= last; ++row) {
        const QVariant &v = settled(m_rows->primary[row - 1], c);
        if (!v.isNull())
            f(v);
    }
}

// The result has the column's kind: exact money for decimals, a whole number for whole numbers,
// otherwise a double. Without values the sum is zero, not null; null means that the column is
// unknown.
QVariant DataStore::sum(const QString &column, int first, int last) const
{
    const int c = resolve(column);
    if (c < 0)
        return {};
    const Type type = m_def.columns().at(c).type;
    if (type == Type::Decimal) {
        Money total;
        forValues(column, first, last, [&](const QVariant &v) { total += Money::fromVariant(v); });
        return QVariant::fromValue(total);
    }
    if (type == Type::Long) {
        qint64 total = 0;
        forValues(column, first, last, [&](const QVariant &v) { total += v.toLongLong(); });
        return total;
    }
    double total = 0;
    forValues(column, first, last, [&](const QVariant &v) { total += v.toDouble(); });
    return total;
}

// Counts values, not rows: 3 rows of which one is null in this column give 2.
int DataStore::count(const QString &column, int first, int last) const
{
    int n = 0;
    forValues(column, first, last, [&](const QVariant &) { ++n; });
    return n;
}

// Values are the same when their texts are the same, so unlike in compareValues() "ab" and "ab "
// count as two. Nulls are not counted.
int DataStore::countDistinct(const QString &column, int first, int last) const
{
    QSet<QString> seen;
    forValues(column, first, last, [&](const QVariant &v) {
        seen.insert(v.typeId() == qMetaTypeId<Money>() ? v.value<Money>().toPlain() : v.toString());
    });
    return int(seen.size());
}

// Compares in the column's own order, so texts go by their GBK bytes. Without values the result is
// null. An unknown column never reaches the lambda, so `c` is a valid index there.
QVariant DataStore::minimum(const QString &column, int first, int last) const
{
    const int c = resolve(column);
    QVariant best;
    forValues(column, first, last, [&](const QVariant &v) {
        if (best.isNull() || compareValues(v, best, m_def.columns().at(c).type) < 0)
            best = v;
    });
    return best;
}

QVariant DataStore::maximum(const QString &column, int first, int last) const
{
    const int c = resolve(column);
    QVariant best;
    forValues(column, first, last, [&](const QVariant &v) {
        if (best.isNull() || compareValues(v, best, m_def.columns().at(c).type) > 0)
            best = v;
    });
    return best;
}

// Nulls count neither in the sum nor in the number: 10, null and 20 give 15. Without values the
// result is null, which also avoids dividing by zero. A decimal column's average stays an amount.
QVariant DataStore::average(const QString &column, int first, int last) const
{
    const int n = count(column, first, last);
    if (n == 0)
        return {};
    const QVariant total = sum(column, first, last);
    if (total.typeId() == qMetaTypeId<Money>())
        return QVariant::fromValue(total.value<Money>().times(1, n));
    return total.toDouble() / n;
}

QVariant DataStore::evaluate(const QString &computedName, int row) const
{
    const Computed *computed = m_def.findComputed(computedName);
    if (!computed || !computed->expression)
        return {};
    // A positive row makes a scope of that one row. Any other value spans all rows with row 1 as
    // the current one, as a total needs; in an empty store the last row, 0, is then below the
    // first.
    Scope scope;
    scope.store = this;
    scope.firstRow = row > 0 ? row : 1;
    scope.lastRow = row > 0 ? row : rowCount();
    scope.row = row > 0 ? row : 1;
    return computed->expression(scope);
}

// Gives the first and last row of each run of equal keys. Only neighbours are compared, so the
// rows must be sorted by the group's key: keys A, A, B, A give 1-2, 3-3 and 4-4. Without a
// grouping all rows are one range, and without rows there is none.
QVector<std::pair<int, int>> DataStore::groups() const
{
    QVector<std::pair<int, int>> ranges;
    const auto &grouping = m_def.grouping();
    if (!grouping || rowCount() == 0) {
        if (rowCount() > 0)
            ranges.append({1, rowCount()});
        return ranges;
    }
    auto keyOf = [&](int row) {
        // A key function takes precedence over the listed columns.
        if (grouping->key)
            return QVariantList{grouping->key(*this, row)};
        QVariantList key;
        for (const QString &column : grouping->columns)
            key << item(row, column);
        return key;
    };
    int start = 1;
    QVariantList current = keyOf(1);
    for (int row = 2; row <= rowCount(); ++row) {
        QVariantList key = keyOf(row);
        bool same = key.size() == current.size();
        for (int i = 0; same && i < key.size(); ++i) {
            // Column keys compare by their column's type. A key from a function compares as text
            // unless the grouping also lists a column at that place.
            const int c = i < grouping->columns.size() ? resolve(grouping->columns.at(i)) : -1;
            same = compareValues(key.at(i), current.at(i), c >= 0 ? m_def.columns().at(c).type : Type::String) == 0;
        }
        if (!same) {
            ranges.append({start, row - 1});
            start = row;
            current = std::move(key);
        }
    }
    // A range is closed only when the next key differs, so the last one has to be added here.
    ranges.append({start, rowCount()});
    return ranges;
}

// The layout belongs to this store's own definition, so only this store signals, even when its
// rows are shared. An unknown name changes nothing, sends no signal and gives false.
bool DataStore::changeText(const QString &textName, const std::function<void(Text &)> &change)
{
    Text *t = m_def.findText(textName);
    if (!t)
        return false;
    change(*t);
    emit layoutChanged();
    return true;
}

bool DataStore::changeColumn(const QString &column, const std::function<void(Column &)> &change)
{
    const int c = resolve(column);
    if (c < 0)
        return false;
    change(m_def.columns()[c]);
    emit layoutChanged();
    return true;
}

bool DataStore::setText(const QString &textName, const QString &value)
{
    return changeText(textName, [&](Text &t) { t.text = value; });
}

QString DataStore::text(const QString &textName) const
{
    for (const Text &t : m_def.texts()) {
        if (t.name == textName)
            return t.text;
    }
    return {};
}

bool DataStore::setTextVisible(const QString &textName, bool visible)
{
    return changeText(textName, [&](Text &t) { t.visible = visible; });
}

// Setting the width keeps the left edge and moves the right one.
bool DataStore::setTextWidth(const QString &textName, int px)
{
    return changeText(textName, [&](Text &t) { t.rect.setWidth(px); });
}

bool DataStore::setHeading(const QString &column, const QString &value)
{
    return changeColumn(column, [&](Column &c) { c.headingText = value; });
}

bool DataStore::setColumnVisible(const QString &column, bool visible)
{
    return changeColumn(column, [&](Column &c) { c.isVisible = visible; });
}

bool DataStore::setColumnWidth(const QString &column, int px)
{
    return changeColumn(column, [&](Column &c) {
        c.widthPx = px;
        // In free form the column is drawn where it is placed: the placements take the width.
        for (Placement &p : m_def.placements()) {
            if (p.column.compare(c.name, Qt::CaseInsensitive) == 0)
                p.rect.setWidth(px);
        }
    });
}

bool DataStore::setHeadingVisible(const QString &column, bool visible)
{
    return changeColumn(column, [&](Column &c) { c.headingShown = visible; });
}

bool DataStore::setComputedWidth(const QString &name, int px)
{
    Computed *computed = m_def.findComputed(name);
    if (!computed || !computed->underColumn.isEmpty())
        return false;  // one drawn under a column takes the column's width
    computed->rect.setWidth(px);
    emit layoutChanged();
    return true;
}

// An independent copy: later changes in one store do not show in the other, unlike with
// sharingRowsOf(). Unsaved changes, statuses and deletions come along, so either store could save
// them. The lists are copied in memory only when one side changes them.
std::unique_ptr<DataStore> DataStore::clone() const
{
    auto copy = std::make_unique<DataStore>(m_def);
    copy->m_rows->primary = m_rows->primary;
    copy->m_rows->filtered = m_rows->filtered;
    copy->m_rows->deleted = m_rows->deleted;
    copy->m_rows->sort = m_rows->sort;
    copy->m_rows->filter = m_rows->filter;
    // Rows added to the copy must get higher numbers than those it already has, or filter() would
    // put them among the old rows.
    copy->m_rows->nextSequence = m_rows->nextSequence;
    return copy;
}

void trimTyped(DataStore &store, const QStringList &columns)
{
    for (int row = 1; row <= store.rowCount(); ++row) {
        // Rows as they were read are left alone, so that saving does not rewrite stored texts that
        // happen to have spaces around them.
        if (store.rowStatus(row) == RowStatus::NotModified)
            continue;
        for (const QString &column : columns) {
            const QVariant value = store.item(row, column);
            if (value.isNull())
                continue;
            const QString trimmed = text::trimSpaces(value.toString());
            // Set only when something was trimmed, because setItem() changes the status and
            // signals even for an equal value, and an untouched New row would become one to be
            // saved.
            if (trimmed != value.toString())
                store.setItem(row, column, trimmed);
        }
    }
}

} // namespace dw
