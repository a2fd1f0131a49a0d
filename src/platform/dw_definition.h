#pragma once

#include "platform/money.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <optional>
#include <utility>

// A DataWindow object (`d_...`, `dw_...`) is a declaration: where its rows come from, its
// columns with headings, formats and code tables, its named texts and computed fields, one
// optional group, how it prints and, where it saves, its update table. Windows declare one in a
// few lines and hand it to a DataStore (rows) and a DataWindow control (view):
//
//     const dw::Definition &d_kfckb()
//     {
//         static const dw::Definition d = dw::Definition(QStringLiteral("d_kfckb"))
//             .select(QStringLiteral("SELECT u_id, ckmc FROM jd_kfckb ORDER BY u_id"))
//             .column(dw::Column(QStringLiteral("u_id"), dw::Type::Long).hidden())
//             .column(dw::Column(QStringLiteral("ckmc")).heading(QStringLiteral("仓库名称")).width(160).editable(26))
//             .updateTable(QStringLiteral("jd_kfckb"), {QStringLiteral("u_id")}, QStringLiteral("u_id"));
//         return d;
//     }
//
// Geometry (widths, heights, object rectangles) is in pixels at 96 dpi; printing scales it.
namespace dw {

enum class Type { String, Long, Decimal, Real, DateTime, Date };

// Data value -> display value, as a drop-down list or a code-table column shows it.
class CodeTable {
public:
    CodeTable() = default;
    CodeTable(std::initializer_list<std::pair<QVariant, QString>> entries);
    // Entries read at run time (a drop-down over a table's rows).
    explicit CodeTable(QVector<std::pair<QVariant, QString>> entries);
    bool isEmpty() const { return m_entries.isEmpty(); }
    const QVector<std::pair<QVariant, QString>> &entries() const { return m_entries; }
    // The display text of a data value; a value not in the table shows as it is.
    QString display(const QVariant &data) const;
    // The data value of a display text, or an invalid value.
    QVariant data(const QString &display) const;

private:
    // A value as display() matches it.
    struct Key {
        bool null = true;
        bool whole = false;
        qint64 number = 0;
        QString text;  // trimmed
    };
    static Key keyOf(const QVariant &value, bool withText);

    QVector<std::pair<QVariant, QString>> m_entries;
    QVector<Key> m_keys;  // one for each entry
};

enum class EditStyle { Edit, DropDown, CheckBox };

struct Column {
    explicit Column(QString name, Type type = Type::String);

    QString name;         // name in the rows, and the database column when it saves
    Type type;
    QString headingText;  // text of the heading `<name>_t`
    QString format;       // display format ("0.00", "#,##0.00", "yy-mm-dd hh:mm", ...)
    CodeTable codes;
    EditStyle editStyle = EditStyle::Edit;
    QVariant checkedValue = QStringLiteral("1");   // CheckBox: values for on and off
    QVariant uncheckedValue = QStringLiteral("0");
    int widthPx = 90;
    bool isEditable = false;
    int byteLimit = 0;    // input limit in GBK bytes, 0 = none
    bool isVisible = true;
    bool headingShown = true;  // the heading's text is drawn (a hidden heading keeps its place)
    bool isTimeOfDay = false;  // DateTime: typed as hh:mm and held on 1900-01-01 (display "hh:mm")
    bool isUpdatable = true;  // written by update() when the definition saves
    QVariant initialValue;    // what an inserted row holds before anything is typed
    Qt::Alignment alignment;  // default: numbers right, others left

    Column &heading(QString text) { headingText = std::move(text); return *this; }
    Column &display(QString displayFormat) { format = std::move(displayFormat); return *this; }
    Column &codeTable(CodeTable table, EditStyle style = EditStyle::DropDown)
    {
        codes = std::move(table);
        editStyle = style;
        return *this;
    }
    Column &checkBox(QVariant on = QStringLiteral("1"), QVariant off = QStringLiteral("0"))
    {
        editStyle = EditStyle::CheckBox;
        checkedValue = std::move(on);
        uncheckedValue = std::move(off);
        return *this;
    }
    Column &width(int px) { widthPx = px; return *this; }
    Column &editable(int limitBytes = 0) { isEditable = true; byteLimit = limitBytes; return *this; }
    Column &hidden() { isVisible = false; return *this; }
    Column &timeOfDay() { isTimeOfDay = true; return *this; }
    Column &notUpdated() { isUpdatable = false; return *this; }
    // An inserted row starts with `value`; the row still counts as untouched until typed into.
    Column &initial(QVariant value) { initialValue = std::move(value); return *this; }
    Column &align(Qt::Alignment a) { alignment = a; return *this; }
    Qt::Alignment effectiveAlignment() const;
};

enum class Band { Header, Detail, Summary, Footer, GroupHeader, GroupTrailer };

class DataStore;

// What a computed field or a dynamic text sees: the store, the rows of its band (all rows for
// header, summary and footer; the group's rows in group bands; one row in the detail band)
// and the page being drawn (0 when not printing).
struct Scope {
    const DataStore *store = nullptr;
    int firstRow = 1;  // 1-based, inclusive
    int lastRow = 0;
    int row = 0;       // the detail row, or the first row of the scope
    int page = 0;
    int pageCount = 0;
};
using Expression = std::function<QVariant(const Scope &)>;

// A named text object (`t_1`, `t_title`) whose text and visibility a window may change.
struct Text {
    QString name;
    QString text;
    Band band = Band::Header;
    QRectF rect;               // empty: placed by the layout (header texts stack above the headings)
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QFont font;
    bool visible = true;
    Expression dynamicText;    // when set, the text is computed (page numbers, print time, ...)
};

// A computed field: an expression over its band's rows, shown with a format. A field in the
// summary, group trailer or detail band that names a column is drawn under that column.
struct Computed {
    QString name;
    Band band = Band::Summary;
    Expression expression;
    QString format;
    QString underColumn;
    QRectF rect;
    Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter;
    QFont font;
    bool visible = true;
};

// Drawn lines, boxes and pictures of free-form layouts (vouchers).
struct Drawing {
    enum class Kind { Line, Rect, Picture } kind = Kind::Line;
    Band band = Band::Header;
    QRectF rect;       // a line goes from topLeft to bottomRight
    QString picture;   // file in the program folder
};

// Where a column sits in a free-form layout (and its label, when the label is not the heading).
struct Placement {
    QString column;
    Band band = Band::Detail;
    QRectF rect;
    QRectF labelRect;  // empty: no label
};

struct Group {
    QStringList columns;                  // rows with equal values form a group (after sorting)
    std::function<QVariant(const DataStore &, int row)> key;  // or a key computed from the row
    Expression headerText;                // the group header line; empty: no header line
};

struct UpdateSpec {
    QString table;
    QStringList keyColumns;
    QString identityColumn;  // generated by the database on insert and read back into the row
    // A deleted row that another PC deleted meanwhile counts as deleted (the row is gone either
    // way); otherwise a delete that finds no row refuses the save, as a change does.
    bool goneRowDeleted = false;
    // An update or delete finds its row by the key and by the values read of every column the
    // store writes, so that a row another PC changed meanwhile refuses the save.
    bool guardedByReadValues = false;
    bool isSet() const { return !table.isEmpty(); }
};

struct PrintSpec {
    QString documentName;
    bool landscape = false;
    qreal marginLeftMm = 10, marginTopMm = 10, marginRightMm = 10, marginBottomMm = 10;
    QSizeF paperMm;  // empty: the printer's paper (A4 for files); receipts set a width
};

enum class Style { Grid, Freeform };

// A chart presentation: the rows drawn as a chart instead of lines, in the window, the preview
// and on paper. Each row gives one value; rows of one category and series value add up.
// Categories and series come in the order their first row has.
struct ChartPresentation {
    enum class Kind { Area, Bar, Column, Line, Pie, Scatter, StackedBar, StackedColumn };
    Kind kind = Kind::Column;
    QString valueColumn;
    QString categoryColumn;
    QString seriesColumn;  // empty: one series
    QString title;
    QString categoryAxisTitle;
    QString valueAxisTitle;
    QString seriesAxisTitle;  // the legend's title
};

class Definition {
public:
    explicit Definition(QString name = {});

    const QString &name() const { return m_name; }
    Style style() const { return m_style; }

    // The query; `:name` marks an argument, bound from retrieve()'s values in the order the
    // arguments are declared. Without a query the rows are filled by code.
    Definition &select(QString sql, QStringList arguments = {});
    Definition &column(Column column);
    Definition &text(Text text);
    Definition &text(const QString &name, const QString &value, Band band = Band::Header);
    Definition &computed(Computed computed);
    Definition &computed(const QString &name, Band band, Expression expression, const QString &format = {},
                         const QString &underColumn = {});
    Definition &drawing(Drawing drawing);
    Definition &place(Placement placement);
    Definition &group(Group group);
    Definition &updateTable(QString table, QStringList keyColumns, QString identityColumn = {});
    // Saving: deleting a row already gone is done, not refused (UpdateSpec::goneRowDeleted).
    Definition &goneRowDeleted();
    // Saving: a row changed elsewhere since it was read is refused (UpdateSpec::guardedByReadValues).
    Definition &guardedByReadValues();
    Definition &freeform();
    Definition &rowHeight(int px);
    Definition &bandHeight(Band band, int px);
    Definition &sortedBy(QStringList columns);  // "col" ascending, "col D" descending
    Definition &print(PrintSpec printing);
    Definition &font(QFont font);
    // The rows are shown as this chart.
    Definition &chart(ChartPresentation chart);

    const QString &sql() const { return m_sql; }
    void setSql(const QString &sql) { m_sql = sql; }
    const QStringList &arguments() const { return m_arguments; }

    const QVector<Column> &columns() const { return m_columns; }
    QVector<Column> &columns() { return m_columns; }
    int columnIndex(const QString &name) const;  // 0-based, -1 when unknown
    const Column *findColumn(const QString &name) const;

    const QVector<Text> &texts() const { return m_texts; }
    QVector<Text> &texts() { return m_texts; }
    Text *findText(const QString &name);
    const QVector<Computed> &computeds() const { return m_computeds; }
    const Computed *findComputed(const QString &name) const;
    Computed *findComputed(const QString &name);
    const QVector<Drawing> &drawings() const { return m_drawings; }
    const QVector<Placement> &placements() const { return m_placements; }
    QVector<Placement> &placements() { return m_placements; }
    const std::optional<Group> &grouping() const { return m_group; }
    const UpdateSpec &update() const { return m_update; }
    const QStringList &initialSort() const { return m_sort; }
    PrintSpec &printSpec() { return m_print; }
    const PrintSpec &printSpec() const { return m_print; }
    const QFont &baseFont() const { return m_font; }
    int rowHeightPx() const { return m_rowHeight; }
    const std::optional<ChartPresentation> &chartPresentation() const { return m_chart; }
    // The height of a band; -1 when the layout decides.
    int bandHeightPx(Band band) const;

private:
    QString m_name;
    Style m_style = Style::Grid;
    QString m_sql;
    QStringList m_arguments;
    QVector<Column> m_columns;
    QVector<Text> m_texts;
    QVector<Computed> m_computeds;
    QVector<Drawing> m_drawings;
    QVector<Placement> m_placements;
    std::optional<Group> m_group;
    UpdateSpec m_update;
    QStringList m_sort;
    PrintSpec m_print;
    QFont m_font;
    int m_rowHeight = 24;
    QVector<std::pair<Band, int>> m_bandHeights;
    std::optional<ChartPresentation> m_chart;
};

// Expressions for computed fields.
Expression sum(const QString &column);    // Money for decimals, else a number
Expression count(const QString &column);  // non-null values
Expression countDistinct(const QString &column);
Expression minimum(const QString &column);
Expression maximum(const QString &column);
Expression average(const QString &column);
Expression pageText(const QString &pattern);  // "%1" page, "%2" page count: "第 %1 页，共 %2 页"

} // namespace dw
