/*
 * Shows one item model through two views, an icon list and a report, stacked so that one is
 * visible at a time and sharing one selection. New items are sorted by label before they enter the
 * model, and then either replace everything in a reset or, when the labels stand as before, update
 * single rows. What sets, clears or sorts the items also raises m_itemsVersion, by which a caller
 * can tell that they were touched. Mouse events are caught at the viewports of both views and
 * leave as signals with row numbers.
 */
#include "frontdesk/boards/room_list_view.h"

#include <QHeaderView>
#include <QListView>
#include <QMouseEvent>
#include <QStackedLayout>
#include <QTreeView>
#include <algorithm>
#include <numeric>

namespace {
constexpr int kLargeIcon = 68;
constexpr int kSmallIcon = 16;

// An item's label, read in place: the list compares thousands of them on each refresh.
const QString &labelOf(const room_list_view::Item &item)
{
    // Gives an item without texts something lasting to refer to; a temporary would be gone when
    // the reference is used.
    static const QString none;
    return item.texts.isEmpty() ? none : item.texts.constFirst();
}

// Compares character codes, not numbers or the rules of a language: "101" comes before "99".
bool labelBefore(const room_list_view::Item &a, const room_list_view::Item &b)
{
    return labelOf(a) < labelOf(b);
}
} // namespace

// Rows have no children. Answering with the item count for a valid parent would make the report
// see a tree below each room.
int room_list_view::Model::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(items.size());
}

// At least one column, even before headings are set; with none, the model could give no valid
// index and the icon list, which shows column 0, would stay empty.
int room_list_view::Model::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(qMax<qsizetype>(1, headings.size()));
}

QVariant room_list_view::Model::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= items.size())
        return {};
    const Item &item = items.at(index.row());
    // An item may have fewer texts than there are headings; value() then gives an empty cell.
    if (role == Qt::DisplayRole)
        return item.texts.value(index.column());
    // Pictures count from 1, so picture 3 is pictures.at(2). Position 0 or one past the list shows
    // no picture, and the report has it in its first column only.
    if (role == Qt::DecorationRole && index.column() == 0 && item.picture >= 1 && item.picture <= pictures.size())
        return pictures.at(item.picture - 1);
    return {};
}

QVariant room_list_view::Model::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return headings.value(section);
    return {};
}

// Changes to the number of rows or columns belong inside `change`, between the two calls. The
// views then drop their selection and read everything again.
void room_list_view::Model::reset(const std::function<void()> &change)
{
    beginResetModel();
    change();
    endResetModel();
}

// For a new order of the same items only: `change` must leave the number of rows and columns as it
// is.
void room_list_view::Model::reorder(const std::function<void()> &change)
{
    emit layoutAboutToBeChanged();
    change();
    emit layoutChanged();
}

room_list_view::room_list_view(QWidget *parent) : QWidget(parent)
{
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);

    m_icons = new QListView(this);
    m_icons->setObjectName(QStringLiteral("icons"));
    m_icons->setModel(&m_model);
    m_icons->setModelColumn(0);
    m_icons->setSelectionMode(QAbstractItemView::SingleSelection);
    m_icons->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_icons->setResizeMode(QListView::Adjust);
    m_icons->setMovement(QListView::Static);
    // Equal sizes spare the list measuring each item, and laying out 500 at a time lets other
    // events through while thousands of rooms are placed.
    m_icons->setUniformItemSizes(true);
    m_icons->setLayoutMode(QListView::Batched);
    m_icons->setBatchSize(500);
    m_icons->setWordWrap(true);
    m_icons->setStyleSheet(QStringLiteral("QListView { background: white; }"));

    m_report = new QTreeView(this);
    m_report->setObjectName(QStringLiteral("report"));
    m_report->setModel(&m_model);
    m_report->setRootIsDecorated(false);
    m_report->setItemsExpandable(false);
    m_report->setUniformRowHeights(true);
    m_report->setAllColumnsShowFocus(true);
    m_report->setSelectionMode(QAbstractItemView::SingleSelection);
    m_report->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_report->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_report->setIconSize(QSize(kSmallIcon, kSmallIcon));
    m_report->header()->setSectionsClickable(true);
    m_report->header()->setStretchLastSection(false);
    m_report->setStyleSheet(QStringLiteral("QTreeView { background: white; }"));
    // Both views share one selection.
    m_report->setSelectionModel(m_icons->selectionModel());
    // Header sections count from 0, the columns of this class from 1: a click on the first heading
    // emits 1.
    connect(m_report->header(), &QHeaderView::sectionClicked, this,
            [this](int section) { emit columnClicked(section + 1); });

    m_stack->addWidget(m_icons);
    m_stack->addWidget(m_report);
    // An item view receives its mouse events at its viewport, so a filter on the view itself would
    // miss them.
    for (QAbstractItemView *view : {static_cast<QAbstractItemView *>(m_icons), static_cast<QAbstractItemView *>(m_report)})
        view->viewport()->installEventFilter(this);
    // Comes after both views are in the stack, since setView() makes one of them the current
    // widget.
    setView(0);
}

// Items refer to pictures by position and are kept, so the new list changes what they show. A null
// picture still adds an empty icon; skipping it would shift the positions of all pictures after
// it.
void room_list_view::setLargePictures(const QList<QPixmap> &pictures)
{
    m_model.reset([&] {
        m_model.pictures.clear();
        for (const QPixmap &picture : pictures) {
            // Every tile is as large as the others, whatever the size of its picture.
            const QSize large(kLargeIcon, kLargeIcon);
            QIcon icon;
            icon.addPixmap(picture.isNull() || picture.size() == large
                               ? picture
                               : picture.scaled(large, Qt::KeepAspectRatio, Qt::SmoothTransformation));
            // One icon carries both sizes, and each view picks by its own icon size.
            icon.addPixmap(picture.scaled(kSmallIcon, kSmallIcon, Qt::KeepAspectRatio, Qt::SmoothTransformation));
            m_model.pictures.append(icon);
        }
    });
}

// Headings and items change in the same reset, so old items are not shown under new headings.
void room_list_view::setColumns(const QStringList &headings, const QList<int> &widths)
{
    ++m_itemsVersion;
    m_model.reset([&] {
        m_model.headings = headings;
        m_model.items.clear();
    });
    m_widths = widths;
    // Widths follow the reset, because the header has to know its sections before they can be
    // sized. Columns beyond the end of `widths` keep the width they have.
    for (int c = 0; c < widths.size(); ++c)
        m_report->setColumnWidth(c, widths.at(c));
}

void room_list_view::setColumnsAndItems(const QStringList &headings, const QList<int> &widths, QVector<Item> items)
{
    ++m_itemsVersion;
    // Sorting comes before the comparison, which goes row by row. If a column sort left the model
    // in another order, the labels differ and the list is rebuilt in label order.
    sortByLabel(items);
    if (headings == m_model.headings && widths == m_widths && sameLabels(items)) {
        // The same rooms in the same places: only the rooms that changed are redrawn, and the
        // views keep their layout.
        clearSelection();
        for (int row = 0; row < items.size(); ++row) {
            Item &current = m_model.items[row];
            // The label is equal here already; a new state shows in the picture or in the other
            // texts.
            if (current.texts == items.at(row).texts && current.picture == items.at(row).picture)
                continue;
            current = std::move(items[row]);
            emit m_model.dataChanged(m_model.index(row, 0), m_model.index(row, m_model.columnCount() - 1));
        }
        return;
    }
    m_model.reset([&] {
        m_model.headings = headings;
        m_model.items = std::move(items);
    });
    m_widths = widths;
    for (int c = 0; c < widths.size(); ++c)
        m_report->setColumnWidth(c, widths.at(c));
}

// Compares with what the model shows now, so `items` must already be sorted.
bool room_list_view::sameLabels(const QVector<Item> &items) const
{
    if (items.size() != m_model.items.size())
        return false;
    for (int row = 0; row < items.size(); ++row) {
        if (labelOf(items.at(row)) != labelOf(m_model.items.at(row)))
            return false;
    }
    return true;
}

// Sorts by label, reusing the order found last time when the same labels arrive in the same
// sequence. Given B, A, C, m_sortedOrder becomes 1, 0, 2: the first place takes item 1, the second
// item 0. Only labels decide the order, so it still holds when pictures or other texts have
// changed.
void room_list_view::sortByLabel(QVector<Item> &items)
{
    // A refresh mostly reads the rooms in the order they stand in already.
    if (std::is_sorted(items.cbegin(), items.cend(), labelBefore))
        return;
    bool givenBefore = items.size() == m_givenLabels.size();
    for (qsizetype i = 0; givenBefore && i < items.size(); ++i)
        givenBefore = labelOf(items.at(i)) == m_givenLabels.at(i);
    // Labels and order belong together and are replaced together; an order kept from other labels
    // could misplace items or point past the end.
    if (!givenBefore) {
        m_givenLabels.clear();
        m_givenLabels.reserve(items.size());
        for (const Item &item : std::as_const(items))
            m_givenLabels << labelOf(item);
        m_sortedOrder.resize(items.size());
        std::iota(m_sortedOrder.begin(), m_sortedOrder.end(), 0);
        std::stable_sort(m_sortedOrder.begin(), m_sortedOrder.end(),
                         [&](qsizetype a, qsizetype b) { return labelBefore(items.at(a), items.at(b)); });
    }
    QVector<Item> sorted;
    sorted.reserve(items.size());
    // The order names each position once, so no item is read again after it was moved.
    for (const qsizetype from : std::as_const(m_sortedOrder))
        sorted.append(std::move(items[from]));
    items = std::move(sorted);
}

// Resets even if the labels are the same; setColumnsAndItems() is the way to keep the layout.
void room_list_view::setItems(QVector<Item> items)
{
    ++m_itemsVersion;
    sortByLabel(items);
    m_model.reset([&] { m_model.items = std::move(items); });
}

// Headings, widths and pictures stay for the next items.
void room_list_view::clear()
{
    ++m_itemsVersion;
    m_model.reset([&] { m_model.items.clear(); });
}

// clear() drops the current item too, where the selection model's clearSelection() would leave it.
// The report follows, as it uses the same selection model.
void room_list_view::clearSelection()
{
    m_icons->selectionModel()->clear();
}

QString room_list_view::label(int index) const
{
    return text(index, 1);
}

// An index outside the items or a column outside the texts gives an empty text; column 0 becomes
// -1, which value() also answers with an empty one.
QString room_list_view::text(int index, int column) const
{
    if (index < 0 || index >= m_model.items.size())
        return {};
    return m_model.items.at(index).texts.value(column - 1);
}

int room_list_view::picture(int index) const
{
    if (index < 0 || index >= m_model.items.size())
        return 0;
    return m_model.items.at(index).picture;
}

// An unknown number falls back to large icons, and m_view then says 0. The report returns early
// and leaves the icon list's settings alone, since each icon view sets its own in full.
void room_list_view::setView(int view)
{
    m_view = view;
    switch (view) {
    case 1:
        m_stack->setCurrentWidget(m_report);
        return;
    case 2:
        m_icons->setViewMode(QListView::IconMode);
        m_icons->setFlow(QListView::LeftToRight);
        m_icons->setWrapping(true);
        m_icons->setIconSize(QSize(kSmallIcon, kSmallIcon));
        m_icons->setGridSize(QSize(110, 22));
        break;
    case 3:
        m_icons->setViewMode(QListView::ListMode);
        m_icons->setFlow(QListView::TopToBottom);
        m_icons->setWrapping(true);
        m_icons->setIconSize(QSize(kSmallIcon, kSmallIcon));
        // An empty size turns the grid off, so items are spaced by their own size; without this
        // the grid of the view shown before would remain.
        m_icons->setGridSize(QSize());
        break;
    default:
        m_view = 0;
        m_icons->setViewMode(QListView::IconMode);
        m_icons->setFlow(QListView::LeftToRight);
        m_icons->setWrapping(true);
        m_icons->setIconSize(QSize(kLargeIcon, kLargeIcon));
        // Cells of 92 by 100 leave room around a 68 picture for the label.
        m_icons->setGridSize(QSize(kLargeIcon + 24, kLargeIcon + 32));
        break;
    }
    // Keeps the rooms from being dragged out of their places.
    m_icons->setMovement(QListView::Static);
    m_stack->setCurrentWidget(m_icons);
}

int room_list_view::selectedIndex() const
{
    const QModelIndexList rows = m_icons->selectionModel()->selectedIndexes();
    // A row selected in the report may give one index per column; all have the same row, so the
    // first is enough.
    return rows.isEmpty() ? -1 : rows.first().row();
}

// An index out of range, such as -1, only deselects. No clicked() follows, as that signal comes
// from the mouse alone.
void room_list_view::selectItem(int index)
{
    QItemSelectionModel *selection = m_icons->selectionModel();
    if (index < 0 || index >= m_model.items.size()) {
        selection->clearSelection();
        return;
    }
    selection->select(m_model.index(index, 0),
                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows | QItemSelectionModel::Current);
}

// Descending order swaps the operands instead of reversing the result, so items with equal text
// keep their order in both directions. Texts are compared, not values: "100" comes before "90".
// The order lasts until items are set again.
void room_list_view::sortByColumn(int column, Qt::SortOrder order)
{
    ++m_itemsVersion;
    const int c = column - 1;
    m_model.reorder([&] {
        std::stable_sort(m_model.items.begin(), m_model.items.end(), [c, order](const Item &a, const Item &b) {
            return order == Qt::AscendingOrder ? a.texts.value(c) < b.texts.value(c) : b.texts.value(c) < a.texts.value(c);
        });
    });
}

// The position is relative to the viewport that got the event, so the matching view has to
// interpret it.
QModelIndex room_list_view::indexAt(QObject *viewport, const QPoint &position) const
{
    if (viewport == m_report->viewport())
        return m_report->indexAt(position);
    return m_icons->indexAt(position);
}

bool room_list_view::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            // The row under the pointer at release counts. The event goes on to the view
            // afterwards.
            const QModelIndex index = indexAt(watched, mouse->position().toPoint());
            emit clicked(index.isValid() ? index.row() : -1);
        }
    } else if (event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton) {
            const QModelIndex index = indexAt(watched, mouse->position().toPoint());
            emit rightClicked(index.isValid() ? index.row() : -1, mouse->globalPosition().toPoint());
            // The press ends here, so a right click does not change the selection; a receiver has
            // to go by the index in the signal, not by selectedIndex().
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
