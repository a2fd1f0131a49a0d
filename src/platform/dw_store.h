#pragma once

#include "platform/dw_definition.h"
#include "platform/dw_predicate.h"

#include <QObject>
#include <QPointer>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

class Operation;
class Transaction;

namespace dw {

enum class RowStatus { NotModified, DataModified, New, NewModified };

// A select's ":name" arguments as "?", with the values of `names` bound in the order they
// appear; none, and `error` says which, when a name has no value.
std::pair<QString, QVariantList> bindArguments(const QString &sql, const QStringList &names, const QVariantList &values,
                                               QString *error);

namespace detail {
// A store's row: its values, those read or last saved, its state and its order of arrival.
// A row read may hold values as the driver gave them, not yet of their column's type
// (`unsettled`): they are converted as the row is first read.
struct StoredRow {
    QVector<QVariant> values;
    QVector<QVariant> original;
    RowStatus status = RowStatus::New;
    quint64 sequence = 0;  // order of arrival, kept through filtering
    bool unsettled = false;

    // Lets go of the values, handing back their room, empty, for the row that replaces this one.
    QVector<QVariant> emptiedValues()
    {
        original = {};
        QVector<QVariant> room = std::exchange(values, {});
        room.clear();
        return room;
    }
};
} // namespace detail

} // namespace dw

// Moved as bytes when a row buffer grows: a long read is not copied row by row.
Q_DECLARE_TYPEINFO(dw::detail::StoredRow, Q_RELOCATABLE_TYPE);

namespace dw {

struct SortKey {
    QString column;
    bool ascending = true;
};

// The rows of one DataWindow and everything done with them without a view: retrieve, items,
// insert and delete with row states, update by key, sort, filter, find, totals and named texts.
// Rows are numbered from 1 as the windows' logic counts them; a column is named, or numbered
// from 1 in the definition's order. Values are held as the column's type: QString, qint64,
// Money (Decimal), double (Real), QDateTime (DateTime and Date). A retrieve keeps the values
// the driver gives in another form as they are until a row's value is first asked for, so that
// a long list converts only what is shown or read of it; every reader gets the converted value.
class DataStore : public QObject {
    Q_OBJECT
public:
    explicit DataStore(Definition definition, QObject *parent = nullptr);
    ~DataStore() override;

    // A store with a layout of its own (the primary's as it stands now) over the primary's rows:
    // rows, items, sort and filter are one for both, and every row change of either reaches
    // both stores' views; widths, headings, texts and print settings stay each store's own.
    // The rows live as long as one of the stores does.
    static std::shared_ptr<DataStore> sharingRowsOf(DataStore &primary);
    bool sharesRowsWith(const DataStore &other) const;

    const Definition &definition() const { return m_def; }
    // Replaces the layout (the windows that switch their DataWindow object); rows are dropped,
    // and a store that shared rows gets rows of its own.
    void setDefinition(Definition definition);

    // --- retrieving and filling ---
    // Runs the query with the values of its arguments; the rows replace the current ones and are
    // sorted and filtered as set. Returns the number of rows, or -1 (errorText() tells why): a
    // select that fails before its first row keeps the rows there were, one failing after it
    // leaves none (announced with rowsReset()).
    int retrieve(Transaction &transaction, const QVariantList &arguments = {});
    void setSqlSelect(const QString &sql) { m_def.setSql(sql); }
    QString sqlSelect() const { return m_def.sql(); }
    QString errorText() const { return m_error; }
    // Drops every row (announced with rowsReset(), at the end of a Filling under one).
    void reset();

    int rowCount() const { return int(m_rows->primary.size()); }
    int filteredCount() const { return int(m_rows->filtered.size()); }
    int deletedCount() const { return int(m_rows->deleted.size()); }
    int modifiedCount() const;
    // Appends a row (before = 0) or inserts it before `before`; returns its number.
    int insertRow(int before = 0);
    // Appends a row holding `values` in the columns' order, as insertRow() and a setItem() of
    // each value would leave it (a value that does not fit keeps the column's initial value),
    // with one rowInserted() for the row (none while a Filling lives); returns its number.
    int appendRow(QVector<QVariant> values);
    // While one lives, a reset() and the rows appended to the store announce nothing; at its end
    // one rowsReset() announces them all, as a retrieve does: a view lays out once, not per row.
    class Filling {
    public:
        explicit Filling(DataStore &store);
        ~Filling();
        Filling(const Filling &) = delete;
        Filling &operator=(const Filling &) = delete;

    private:
        DataStore &m_store;
    };
    // Moves a row to the delete buffer (a row never saved is dropped). False for no such row.
    bool deleteRow(int row);
    // Copies rows first..last to `target` before its row `before` (0 = append), as new rows.
    void rowsCopy(int first, int last, DataStore &target, int before = 0) const;
    // Forgets the rows that the filter holds back.
    void discardFiltered();

    // --- items ---
    int columnNumber(const QString &column) const;  // 1-based, 0 when unknown
    QVariant item(int row, const QString &column) const;
    QVariant item(int row, int column) const;
    QString itemString(int row, const QString &column) const;
    qint64 itemLong(int row, const QString &column) const;
    // A key the database assigns (an identity column): none while the row has none (added and
    // not written yet).
    std::optional<qint64> itemKey(int row, const QString &column) const;
    Money itemMoney(int row, const QString &column) const;
    double itemReal(int row, const QString &column) const;
    QDateTime itemDateTime(int row, const QString &column) const;
    // Sets an item, converted to the column's type; false for no such row or column, or a
    // value that is not of the column's type.
    bool setItem(int row, const QString &column, const QVariant &value);
    bool setItem(int row, int column, const QVariant &value);
    RowStatus rowStatus(int row) const;

    // --- saving ---
    // Writes the deleted, changed and new rows by key in the operation's transaction (the first
    // failure rolls the operation back and shows `failText` with the database's text). New rows
    // get their generated key. A text to be written that is not storable (text::storable, of
    // several lines) fails it before anything is written, with `failText` and
    // text::kNotEncodable. Nothing is marked saved: after the commit call resetUpdate().
    bool update(Operation &operation, const QString &failText);
    // Marks every row saved and empties the delete buffer (after the caller's commit).
    void resetUpdate();

    // --- order, filter, find ---
    void setSort(const QVector<SortKey> &keys);
    void setSort(const QStringList &keys);  // "col" or "col A" ascending, "col D" descending
    const QVector<SortKey> &sortKeys() const { return m_rows->sort; }
    void sort();
    void setFilter(const Predicate &predicate) { m_rows->filter = predicate; }
    const Predicate &filterPredicate() const { return m_rows->filter; }
    // Applies the filter: rows that fail it move to the filter buffer, rows that pass come back
    // in their order (or sorted, when a sort is set).
    void filter();
    // The first row from `start` to `end` (inclusive, 1-based; end past the last = the last)
    // that passes; 0 when none. A start after end searches backwards.
    int find(const Predicate &predicate, int start = 1, int end = -1) const;

    // --- totals over rows first..last of the shown rows (last -1 = the last row) ---
    QVariant sum(const QString &column, int first = 1, int last = -1) const;
    int count(const QString &column, int first = 1, int last = -1) const;
    int countDistinct(const QString &column, int first = 1, int last = -1) const;
    QVariant minimum(const QString &column, int first = 1, int last = -1) const;
    QVariant maximum(const QString &column, int first = 1, int last = -1) const;
    QVariant average(const QString &column, int first = 1, int last = -1) const;
    // The value of a computed field over all rows (or its detail row).
    QVariant evaluate(const QString &computedName, int row = 0) const;

    // Row ranges (first, last) of the definition's group in the current order.
    QVector<std::pair<int, int>> groups() const;

    // --- what a window changes of the layout at run time ---
    bool setText(const QString &textName, const QString &value);
    QString text(const QString &textName) const;
    bool setTextVisible(const QString &textName, bool visible);
    bool setTextWidth(const QString &textName, int px);
    bool setHeading(const QString &column, const QString &value);
    bool setColumnVisible(const QString &column, bool visible);
    // The column's width (a grid's column; in free form, where the column is placed).
    bool setColumnWidth(const QString &column, int px);
    // Hides or shows a column's heading text; the column keeps its place and width.
    bool setHeadingVisible(const QString &column, bool visible);
    // The width of a computed field placed by its own rectangle (one under a column: false).
    bool setComputedWidth(const QString &name, int px);
    PrintSpec &printSpec() { return m_def.printSpec(); }
    const PrintSpec &printSpec() const { return m_def.printSpec(); }

    // A copy with its own definition (as changed at run time) and rows with their states,
    // sort and filter: what the print preview works on while the caller keeps its data.
    std::unique_ptr<DataStore> clone() const;

signals:
    void rowsReset();
    void rowInserted(int row);
    void rowRemoved(int row);
    void itemChanged(int row, int column);
    void layoutChanged();  // texts, headings, visibility or widths

private:
    using StoredRow = detail::StoredRow;
    int resolve(const QString &column) const;  // 0-based, -1 unknown
    bool validRow(int row) const { return row >= 1 && row <= m_rows->primary.size(); }
    QVariant normalized(int columnIndex, const QVariant &value) const;
    // The row's value of the column (0-based) in the column's type: a row read converts the
    // values it holds as read the first time one of them is asked for.
    const QVariant &settled(StoredRow &row, int columnIndex) const;
    void settle(StoredRow &row) const;
    StoredRow blankRow() const;
    void noteBlankValues();
    int lastOf(int last) const;
    bool changeText(const QString &textName, const std::function<void(Text &)> &change);
    bool changeColumn(const QString &column, const std::function<void(Column &)> &change);
    template <typename F>
    void forValues(const QString &column, int first, int last, F f) const;

    // The row buffers, with their order and filter: one store's, or shared by several.
    struct Rows {
        QVector<StoredRow> primary;
        QVector<StoredRow> filtered;
        QVector<StoredRow> deleted;
        QVector<StoredRow> room;  // no rows: the room of the rows the last retrieve replaced
        QVector<SortKey> sort;
        Predicate filter;
        quint64 nextSequence = 0;
        QVector<QPointer<DataStore>> stores;  // the stores that show these rows
    };
    // Sends a row signal from every store over these rows.
    void notifyRows(const std::function<void(DataStore &)> &signal);

    Definition m_def;
    // A row's values before anything is set: each column's initial value, of its type.
    QVector<QVariant> m_blankValues;
    std::shared_ptr<Rows> m_rows;
    QString m_error;
    int m_fillings = 0;             // Fillings alive
    bool m_changedQuietly = false;   // rows reset or appended under them, not announced yet
};

// Orders two values of a column's type (text by its GBK bytes, as the code page orders it).
int compareValues(const QVariant &a, const QVariant &b, Type type);

// Sets `columns` of the rows added or changed to their text without the blanks around it, where
// that differs, so that a list saves its keys and names as they are compared. Rows read and not
// touched are left as stored.
void trimTyped(DataStore &store, const QStringList &columns);

} // namespace dw
