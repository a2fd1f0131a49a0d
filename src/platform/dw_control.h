#pragma once

#include "platform/dw_bands.h"
#include "platform/dw_store.h"

#include <QColor>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QChartView;
class QPainter;
class QTableView;
class QModelIndex;
class Transaction;

namespace dw {

class Chart;
class HeaderBand;
class StoreModel;
class SummaryLine;

// The DataWindow control of a window (`dw_1`): shows a DataStore as a grid, as a free-form
// form or, when its definition has a chart presentation, as that chart (redrawn after the rows
// change), keeps the current row, highlights selected rows, edits the editable columns and tells
// the window what the user did. The window names it with setObjectName("dw_1").
// A grid of a grouped layout shows each group's header and trailer lines around its rows, as
// the printed page does; they only show (rows, row numbers, clicks and keys are the rows').
class DataWindow : public QWidget {
    Q_OBJECT
public:
    explicit DataWindow(QWidget *parent = nullptr);
    ~DataWindow() override;

    // The DataWindow object shown (a new, empty store of that layout).
    void setDataObject(const Definition &definition);
    // Shows an existing store (a copy, or rows two controls share).
    void setStore(std::shared_ptr<DataStore> store);
    DataStore &store() { return *m_store; }
    const DataStore &store() const { return *m_store; }
    std::shared_ptr<DataStore> sharedStore() const { return m_store; }

    // The transaction retrieve() runs in (sqlca unless set).
    void setTransObject(Transaction &transaction) { m_transaction = &transaction; }
    Transaction &transObject() const;
    // Retrieves; a failure shows the database's text in an "错误" box and returns -1.
    int retrieve(const QVariantList &arguments = {});
    int rowCount() const { return m_store->rowCount(); }

    int getRow() const { return m_currentRow; }
    bool setRow(int row);
    // Makes a row current and shows it; 0 or less = the first row, past the last = the last.
    void scrollToRow(int row);
    void selectRow(int row, bool selected);  // row 0: every row
    bool isSelected(int row) const { return m_selected.contains(row); }
    QString getColumnName() const;
    bool setColumn(const QString &column);
    // Takes what is being typed into the current cell; false when the value was refused.
    bool acceptText();
    // The current cell takes the focus, so that keys typed go into it; when its column cannot
    // be edited, the current row's first editable cell becomes current first.
    void focusEditableCell();

    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return m_readOnly; }
    // The background of the current row (none by default).
    void setCurrentRowColour(const QColor &colour);
    using CellColour = std::function<std::optional<QColor>(int row, const QString &column)>;
    void setCellBackground(CellColour colour);
    void setCellForeground(CellColour colour);
    // The itemchanged check: returning false refuses the value (the cell keeps its old one).
    using ItemCheck = std::function<bool(int row, const QString &column, const QVariant &value)>;
    void setItemCheck(ItemCheck check) { m_itemCheck = std::move(check); }
    // A header click sorts by that column, ascending first, then toggling.
    void setHeaderSort(bool enabled) { m_headerSort = enabled; }

    // The header band's texts shown above the headings, as the page prints them (off by default).
    void setHeaderBandShown(bool shown);
    // What the header band writes, where the control shows it (in its pixels); none when it is
    // not shown.
    QList<BandObject> headerObjects() const;

    QTableView *grid() const { return m_grid; }
    // The width in pixels a shown column needs to show `text` whole in its cells and in a total
    // under it.
    int widthFor(const QString &column, const QString &text) const;
    QWidget *form() const { return m_form; }
    // The chart shown, as the rows now stand; null for a grid or a form.
    Chart *chart();
    // The text a summary field shows on the line under the grid's rows; empty when the grid
    // shows no such field.
    QString summaryText(const QString &computedName) const;
    // The grid's lines, top to bottom: the rows' and the groups' header and trailer lines.
    int lineCount() const;
    // The row a line of the grid shows; 0 for a group's line.
    int rowOfLine(int line) const;
    // What a group's header or trailer line writes and draws, where the grid now shows it (in
    // its viewport's pixels); none for a row's line.
    QList<BandObject> lineObjects(int line) const;

signals:
    void clicked(int row, const QString &column);
    void doubleClicked(int row, const QString &column);
    void rightClicked(int row, const QString &column, const QPoint &globalPosition);
    void rowFocusChanged(int row);
    void itemChanged(int row, const QString &column, const QVariant &value);
    void headerClicked(const QString &column);
    void retrieveEnd(int rows);

private:
    friend class StoreModel;
    friend class ColumnDelegate;
    // A cell's typed text refused: told, the cell's editor kept open with it, the take failed.
    void refuseCellText(const QString &refusal);
    void rebuild();
    // The header band follows the store's texts and rows, and the grid's sideways scroll and font.
    void connectHeaderBand();
    void followSidewaysScroll();
    void buildForm();
    void refreshForm();
    void applyColumnLayout();
    // Each shown column at least as wide as its heading, its dates, times, numbers and short
    // texts and its total need; the layout's width where that is more. The cells are measured
    // in the rows shown and a screen past them, the rows beyond as the grid is scrolled or grown
    // to them.
    void fitColumns();
    void fitColumnsSoon();
    void fitRowsComingIntoView();
    // Each shown column widened to what `needed` gives it, where that is more.
    void widenShownColumns(const std::function<int(int column, int cellMargins)> &needed);
    int neededWidth(int column, int cellMargins) const;
    // The width the texts of a column's rows `firstRow`..`lastRow` need.
    int cellsWidth(int column, int cellMargins, int firstRow, int lastRow) const;
    int rowsToMeasure() const;
    // The width the groups' fields under a column need (a group's lines are measured as its rows are).
    int groupFieldsWidth(const QString &column) const;
    // What a cell takes beside its text: the style's margins and padding, and the grid line.
    int cellMargins() const;
    int headingWidth(const QString &heading) const;
    // The width a cell's text needs; `shownWhole`: one a cell shows whole (figures, codes, short texts).
    int cellTextWidth(const QString &text, bool shownWhole) const;
    void keepMeasuresToFonts() const;
    void onHeaderClicked(int section);
    bool commitItem(int row, int column, const QVariant &value);
    QString columnName(int index) const;
    void onStoreReset();
    void redrawChartSoon();
    void redrawChart();
    void keepCurrentRow(int row);
    // The groups' lines spanning the grid at their bands' heights, as the lines now are.
    void layGroupLines();
    // After a changed value the groups are laid out again, once for a burst of changes.
    void regroupSoon();
    void paintGroupLine(QPainter &painter, int line, const QRect &rect) const;

    std::shared_ptr<DataStore> m_store;
    Transaction *m_transaction = nullptr;
    StoreModel *m_model = nullptr;
    QTableView *m_grid = nullptr;
    QWidget *m_form = nullptr;
    SummaryLine *m_summary = nullptr;
    HeaderBand *m_headerBand = nullptr;
    QChartView *m_chartView = nullptr;
    Chart *m_chart = nullptr;  // owned by the view
    bool m_chartStale = false;
    bool m_columnsStale = false;
    int m_measuredRows = 0;  // the rows the columns were fitted to, from the first
    bool m_groupsStale = false;
    // The widths headings and cell texts need, measured once per text in the fonts they had
    // (a list read again mostly shows the texts it showed).
    mutable QHash<QString, int> m_headingWidths;
    mutable QHash<QString, int> m_cellTextWidths;
    mutable QString m_measuredFonts;
    mutable int m_cellMargins = -1;
    mutable int m_cellMarginsRowHeight = -1;  // the row height they were measured in
    int m_currentRow = 0;
    // The grid's rows follow the store's: a current cell the grid moves meanwhile is no row focus change.
    bool m_showingStoreRows = false;
    QSet<int> m_selected;
    bool m_readOnly = false;
    bool m_headerSort = false;
    QString m_sortColumn;
    bool m_sortAscending = true;
    QColor m_currentRowColour;
    CellColour m_background;
    CellColour m_foreground;
    ItemCheck m_itemCheck;
    bool m_lastCommitOk = true;
    QVector<QMetaObject::Connection> m_storeConnections;
};

} // namespace dw
