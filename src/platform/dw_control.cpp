#include "platform/dw_control.h"

#include "platform/dw_bands.h"
#include "platform/dw_chart.h"
#include "platform/dw_format.h"
#include "platform/dw_header_band.h"
#include "platform/dw_summary_line.h"
#include "platform/dialect.h"
#include "platform/gbk_validator.h"
#include "platform/messagebox.h"
#include "platform/money.h"
#include "platform/text.h"
#include "platform/transaction.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace dw {

namespace {

// A time-of-day column is typed as hh:mm and held on a fixed day.
bool timeOfDay(const Column &column)
{
    return column.type == Type::DateTime && column.isTimeOfDay;
}
const QDate kTimeOfDayDate(1900, 1, 1);

// The text a value is edited as: plain digits for money, the canonical form for times (hh:mm
// for a time of day).
QString editText(const Column &column, const QVariant &value)
{
    if (value.isNull())
        return {};
    if (timeOfDay(column))
        return value.toDateTime().time().toString(QStringLiteral("hh:mm"));
    if (value.typeId() == qMetaTypeId<Money>())
        return value.value<Money>().toPlain();
    if (value.typeId() == QMetaType::QDateTime)
        return Dialect::canonical(value.toDateTime());
    return value.toString();
}

// A typed text as the column's value; nullopt when it does not fit the type (`refusal` then
// says why when the type's own message does not: an amount beyond what its column holds).
std::optional<QVariant> typedValue(const Column &column, const QString &text, QString &refusal)
{
    refusal.clear();
    if (text.trimmed().isEmpty() && column.type != Type::String)
        return QVariant();
    if (timeOfDay(column)) {
        const QTime time = QTime::fromString(text.trimmed(), QStringLiteral("H:mm"));
        return time.isValid() ? std::optional<QVariant>(QDateTime(kTimeOfDayDate, time)) : std::nullopt;
    }
    if (column.type == Type::Decimal) {
        const std::optional<Money> amount = Money::entered(text, &refusal);
        if (!amount)
            return std::nullopt;
        // The cell takes no more places than it shows, so that what it shows is what is kept.
        const QString shown = formatValue(QVariant::fromValue(*amount), Type::Decimal, column.format);
        const std::optional<Money> asShown = Money::parse(shown);
        if (asShown && *asShown != *amount) {
            const qsizetype point = shown.indexOf(QLatin1Char('.'));
            const qsizetype places = point < 0 ? 0 : shown.size() - point - 1;
            refusal = places > 0 ? QStringLiteral("金额最多只能有%1位小数，请重新输入！").arg(places)
                                 : QStringLiteral("金额只能是整数，请重新输入！");
            return std::nullopt;
        }
        return QVariant::fromValue(*amount);
    }
    const QVariant value = parseTyped(text, column.type);
    if (!value.isValid())
        return std::nullopt;
    return value;
}

// A cell opened and left as it was (an empty one left empty) changes nothing.
bool unchanged(const Column &column, const QVariant &before, const QVariant &after)
{
    const auto blank = [](const QVariant &v) { return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty()); };
    return (blank(before) && blank(after)) || compareValues(before, after, column.type) == 0;
}

// Two layouts with the same headings shown.
bool sameHeadings(const Definition &a, const Definition &b)
{
    if (a.columns().size() != b.columns().size())
        return false;
    for (qsizetype c = 0; c < a.columns().size(); ++c) {
        const Column &x = a.columns().at(c);
        const Column &y = b.columns().at(c);
        if (x.headingShown != y.headingShown || x.headingText != y.headingText)
            return false;
    }
    return true;
}

// The grid shows every column of the layout, each at the layout's width (a hidden column, or one
// the operator has resized, does not count as shown so).
bool showsColumnsOf(const QTableView &grid, const Definition &definition)
{
    for (qsizetype c = 0; c < definition.columns().size(); ++c) {
        const Column &column = definition.columns().at(c);
        if (!column.isVisible || grid.isColumnHidden(int(c)) || grid.columnWidth(int(c)) != column.widthPx)
            return false;
    }
    return true;
}

void refuseTyped(const QString &refusal)
{
    // The box takes the focus from the editor, which commits it again: told once.
    static bool telling = false;
    if (telling)
        return;
    telling = true;
    msg::messageBox(QStringLiteral("提示"), refusal.isEmpty() ? QStringLiteral("输入的数据格式不正确!") : refusal,
                    msg::Icon::Exclamation);
    telling = false;
}

QWidget *editorFor(const Column &column, QWidget *parent)
{
    if (!column.codes.isEmpty()) {
        auto *combo = new QComboBox(parent);
        for (const auto &[data, display] : column.codes.entries())
            combo->addItem(display, data);
        return combo;
    }
    auto *edit = new QLineEdit(parent);
    // A text column takes what GBK holds; any column with a limit is held to it.
    if (column.type == Type::String || column.byteLimit > 0)
        edit->setValidator(new GbkLimitValidator(column.byteLimit, edit));
    return edit;
}

// The grid: an editor whose text was refused stays open with what was typed, so that it can be
// corrected (a save first takes it, and is refused while it does not fit). Tab and Shift+Tab stop
// only on the cells that take input, row by row; past the last one (or before the first) they
// leave the grid, which a grid without such cells does at once.
class Grid final : public QTableView {
public:
    using QTableView::QTableView;
    void keepEditorOpen() { m_keepEditor = true; }
    bool isEditing() const { return state() == EditingState; }

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override
    {
        if (action != MoveNext && action != MovePrevious)
            return QTableView::moveCursor(action, modifiers);
        return inputCellBeside(action == MoveNext);
    }
    void commitData(QWidget *editor) override
    {
        m_keepEditor = false;
        QTableView::commitData(editor);
    }
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override
    {
        if (m_keepEditor) {
            m_keepEditor = false;
            editor->setFocus();
            return;
        }
        QTableView::closeEditor(editor, hint);
    }

private:
    // A line of a data row (not a group's header or trailer line).
    bool isDataLine(int line) const { return model()->flags(model()->index(line, 0)) & Qt::ItemIsEnabled; }
    // The visual positions of the shown columns whose cells take input, left to right.
    QList<int> inputColumns() const
    {
        QList<int> columns;
        int line = 0;
        while (line < model()->rowCount() && !isDataLine(line))
            ++line;
        const QHeaderView *header = horizontalHeader();
        for (int visual = 0; visual < header->count(); ++visual) {
            const int logical = header->logicalIndex(visual);
            const Qt::ItemFlags flags = model()->flags(model()->index(line, logical));
            if (!isColumnHidden(logical) && (flags & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
                columns << visual;
        }
        return columns;
    }
    QModelIndex inputCellBeside(bool next) const
    {
        const int rows = model()->rowCount();
        const QList<int> columns = inputColumns();
        if (rows == 0 || columns.isEmpty())
            return {};
        const QModelIndex current = currentIndex();
        int row = current.isValid() ? current.row() : (next ? 0 : rows - 1);
        int at = -1;  // the position in `columns` to move to
        if (!current.isValid()) {
            at = next ? 0 : int(columns.size()) - 1;
        } else {
            const int visual = horizontalHeader()->visualIndex(current.column());
            if (next) {
                at = int(std::upper_bound(columns.begin(), columns.end(), visual) - columns.begin());
            } else {
                at = int(std::lower_bound(columns.begin(), columns.end(), visual) - columns.begin()) - 1;
            }
        }
        for (;;) {
            if (at < 0 || at >= columns.size()) {
                row += next ? 1 : -1;
                at = next ? 0 : int(columns.size()) - 1;
            }
            if (row < 0 || row >= rows)
                return {};
            if (!isRowHidden(row) && isDataLine(row))
                return model()->index(row, horizontalHeader()->logicalIndex(columns.at(at)));
            at = -1;  // a hidden row or a group's line: on to the next one
        }
    }

    bool m_keepEditor = false;
};

} // namespace

// The grid's lines: the store's rows one to one, or, in a layout with group lines, each group's
// header line, its rows and its trailer line. A group's line only shows: it is not enabled, so
// that clicks and keys reach the rows alone.
class StoreModel final : public QAbstractTableModel {
public:
    explicit StoreModel(DataWindow *owner) : QAbstractTableModel(owner), m_owner(owner)
    {
        layLines();
        m_shownRows = lineCount();
        m_shownColumns = columnCount();
    }

    const DataStore &store() const { return m_owner->store(); }
    void resetAll()
    {
        beginResetModel();
        layLines();
        m_shownRows = lineCount();
        m_shownColumns = columnCount();
        endResetModel();
    }
    // The store's rows shown anew in the columns shown: lines are added or taken at the end and
    // every cell is told changed, so the header keeps its sections and is not drawn again. Other
    // columns, or a cell being edited (which would stay open over another row), reset the view.
    void showStoreRows(bool editing)
    {
        if (editing || columnCount() != m_shownColumns)
            return resetAll();
        layLines();
        const int rows = lineCount();
        if (rows < m_shownRows) {
            beginRemoveRows({}, rows, m_shownRows - 1);
            m_shownRows = rows;
            endRemoveRows();
        } else if (rows > m_shownRows) {
            beginInsertRows({}, m_shownRows, rows - 1);
            m_shownRows = rows;
            endInsertRows();
        }
        if (rows > 0)
            emit dataChanged(index(0, 0), index(rows - 1, m_shownColumns - 1));
    }

    bool hasGroupLines() const { return m_grouped; }
    // The line's group line; null for a row's line.
    const BandLine *groupLine(int line) const
    {
        if (!m_grouped || line < 0 || line >= m_lines.size() || m_lines.at(line).kind == BandLine::Kind::Detail)
            return nullptr;
        return &m_lines.at(line);
    }
    // The row a line shows (1-based); 0 for a group's line or no line.
    int rowOfLine(int line) const
    {
        if (!m_grouped)
            return line >= 0 && line < m_shownRows ? line + 1 : 0;
        return line >= 0 && line < m_lines.size() && m_lines.at(line).kind == BandLine::Kind::Detail ? m_lines.at(line).row : 0;
    }
    int rowOf(const QModelIndex &index) const { return index.isValid() ? rowOfLine(index.row()) : 0; }
    // The cell of a row (1-based) and a column (0-based); invalid for no such row.
    QModelIndex cell(int row, int column) const
    {
        if (!m_grouped)
            return index(row - 1, column);
        return row >= 1 && row <= m_lineOfRow.size() ? index(m_lineOfRow.at(row - 1), column) : QModelIndex();
    }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : m_shownRows;
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(store().definition().columns().size());
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        const int row = rowOf(index);
        if (row == 0)
            return {};
        return roleData(row, store().definition().columns().at(index.column()), store().item(row, index.column() + 1), role);
    }
    // A painted cell asks for all its roles at once: its value is looked up once for them all.
    void multiData(const QModelIndex &index, QModelRoleDataSpan roles) const override
    {
        const int row = rowOf(index);
        if (row == 0)
            return QAbstractTableModel::multiData(index, roles);
        const Column &column = store().definition().columns().at(index.column());
        const QVariant value = store().item(row, index.column() + 1);
        for (QModelRoleData &role : roles)
            role.setData(roleData(row, column, value, role.role()));
    }

private:
    int lineCount() const { return m_grouped ? int(m_lines.size()) : store().rowCount(); }
    void layLines()
    {
        const Definition &d = store().definition();
        m_grouped = hasGroupHeader(d) || hasGroupTrailer(d);
        m_lines.clear();
        m_lineOfRow.clear();
        if (!m_grouped)
            return;
        m_lines = bandLines(store());
        m_lineOfRow.resize(store().rowCount());
        for (int line = 0; line < m_lines.size(); ++line) {
            if (m_lines.at(line).kind == BandLine::Kind::Detail)
                m_lineOfRow[m_lines.at(line).row - 1] = line;
        }
    }

    QVariant roleData(int row, const Column &column, const QVariant &value, int role) const
    {
        switch (role) {
        case Qt::DisplayRole:
            return column.editStyle == EditStyle::CheckBox ? QVariant() : QVariant(displayText(column, value));
        case Qt::EditRole:
            return column.codes.isEmpty() ? QVariant(editText(column, value)) : value;
        case Qt::CheckStateRole:
            if (column.editStyle != EditStyle::CheckBox)
                return {};
            return value.toString() == column.checkedValue.toString() ? Qt::Checked : Qt::Unchecked;
        case Qt::TextAlignmentRole:
            return int(column.effectiveAlignment());
        case Qt::BackgroundRole: {
            if (m_owner->m_background) {
                if (const auto colour = m_owner->m_background(row, column.name))
                    return *colour;
            }
            if (m_owner->m_selected.contains(row))
                return QApplication::palette().color(QPalette::Highlight).lighter(160);
            if (row == m_owner->m_currentRow && m_owner->m_currentRowColour.isValid())
                return m_owner->m_currentRowColour;
            return {};
        }
        case Qt::ForegroundRole:
            if (m_owner->m_foreground) {
                if (const auto colour = m_owner->m_foreground(row, column.name))
                    return *colour;
            }
            return {};
        default:
            return {};
        }
    }

public:
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < columnCount()) {
            const Column &column = store().definition().columns().at(section);
            return column.headingShown ? column.headingText : QString();
        }
        if (orientation == Qt::Vertical && role == Qt::DisplayRole) {
            const int row = rowOfLine(section);
            return row > 0 ? QVariant(row) : QVariant();
        }
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (!index.isValid())
            return result;
        if (groupLine(index.row()))
            return Qt::NoItemFlags;
        const Column &column = store().definition().columns().at(index.column());
        if (column.isEditable && !m_owner->m_readOnly)
            result |= column.editStyle == EditStyle::CheckBox ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
        return result;
    }

    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        const int row = rowOf(index);
        if (row == 0)
            return false;
        const Column &column = store().definition().columns().at(index.column());
        QVariant newValue;
        if (role == Qt::CheckStateRole) {
            newValue = value.toInt() == Qt::Checked ? column.checkedValue : column.uncheckedValue;
        } else if (role == Qt::EditRole) {
            if (!column.codes.isEmpty() || value.typeId() != QMetaType::QString) {
                newValue = value;
            } else {
                QString refusal;
                const auto typed = typedValue(column, value.toString(), refusal);
                if (!typed) {
                    m_owner->refuseCellText(refusal);
                    return false;
                }
                newValue = *typed;
            }
        } else {
            return false;
        }
        if (role == Qt::EditRole && unchanged(column, store().item(row, index.column() + 1), newValue))
            return true;
        return m_owner->commitItem(row, index.column() + 1, newValue);
    }

private:
    DataWindow *m_owner;
    bool m_grouped = false;
    QVector<BandLine> m_lines;   // with group lines: every line
    QVector<int> m_lineOfRow;    // with group lines: the line of each row
    int m_shownRows = 0;         // lines
    int m_shownColumns = 0;
};

class ColumnDelegate final : public QStyledItemDelegate {
public:
    ColumnDelegate(DataWindow *owner, QObject *parent) : QStyledItemDelegate(parent), m_owner(owner) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        QWidget *editor = editorFor(m_owner->store().definition().columns().at(index.column()), parent);
        if (auto *combo = qobject_cast<QComboBox *>(editor)) {
            // A drop-down cell takes typed text (an input method's too): it names the item it
            // begins, as a drop-down list finds its item by the text typed.
            combo->setEditable(true);
            combo->setInsertPolicy(QComboBox::NoInsert);
        }
        m_openEditor = editor;
        return editor;
    }
    // The editor open in the grid, if any (to take its text on acceptText()).
    QWidget *openEditor() const { return m_openEditor.data(); }
    // A closed editor waits for its deletion; it is no longer the open one.
    void destroyEditor(QWidget *editor, const QModelIndex &index) const override
    {
        if (editor == m_openEditor)
            m_openEditor.clear();
        QStyledItemDelegate::destroyEditor(editor, index);
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        if (auto *combo = qobject_cast<QComboBox *>(editor)) {
            // A value not in the list shows no item (and leaving the list keeps it).
            combo->setCurrentIndex(-1);
            const QVariant value = index.data(Qt::EditRole);
            for (int i = 0; i < combo->count(); ++i) {
                if (combo->itemData(i).toString().trimmed() == value.toString().trimmed())
                    combo->setCurrentIndex(i);
            }
            if (QLineEdit *typed = combo->lineEdit())
                typed->selectAll();  // a key that opens the cell replaces the item shown
        } else if (auto *edit = qobject_cast<QLineEdit *>(editor)) {
            edit->setText(index.data(Qt::EditRole).toString());
        }
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        if (auto *combo = qobject_cast<QComboBox *>(editor)) {
            const int item = typedItem(*combo);
            if (item >= 0) {
                model->setData(index, combo->itemData(item), Qt::EditRole);
            } else if (item == kNoItem) {
                m_owner->refuseCellText(QStringLiteral("输入的内容不在下拉列表中，请从列表中选择!"));
            }
        } else if (auto *edit = qobject_cast<QLineEdit *>(editor)) {
            model->setData(index, edit->text(), Qt::EditRole);
        }
    }

    // A cell is drawn once per look and copied from then on: a grid of codes shows a few looks
    // many times, a list read again shows the texts it showed, and laying out a cell's text
    // costs more than a copy. A cell with no background of its own is drawn on the grid's.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (m_owner->m_model->groupLine(index.row()))
            return m_owner->paintGroupLine(*painter, index.row(), option.rect);
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        const QWidget *widget = option.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        const std::optional<QColor> ground = groundOf(cell, style);
        if (!ground || !drawnOnce(cell, *painter)) {
            style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
            return;
        }
        if (m_style != style || m_font != cell.font) {
            m_looks.clear();
            m_style = style;
            m_font = cell.font;
        }
        const qreal ratio = painter->device()->devicePixelRatioF();
        const CellLook look{cell.text,
                            cell.rect.size(),
                            ground->rgba(),
                            cell.palette.color(textGroup(cell.state), QPalette::Text).rgba(),
                            int(cell.displayAlignment),
                            int(cell.textElideMode),
                            int(cell.features),
                            int(cell.state),
                            int(cell.direction),
                            ratio};
        auto drawn = m_looks.constFind(look);
        if (drawn == m_looks.constEnd()) {
            constexpr qsizetype kLooksKept = 2000;
            if (m_looks.size() >= kLooksKept)
                m_looks.clear();
            QImage image((QSizeF(cell.rect.size()) * ratio).toSize(), QImage::Format_RGB32);
            image.setDevicePixelRatio(ratio);
            image.fill(*ground);
            QPainter onImage(&image);
            QStyleOptionViewItem atOrigin = cell;
            atOrigin.rect.moveTo(0, 0);
            style->drawControl(QStyle::CE_ItemViewItem, &atOrigin, &onImage, widget);
            onImage.end();
            drawn = m_looks.insert(look, image);
        }
        painter->drawImage(cell.rect.topLeft(), *drawn);
    }

private:
    static constexpr int kNothingTyped = -1;  // the cell keeps its value
    static constexpr int kNoItem = -2;        // the text names no item: refused
    // The item a drop-down cell's text names: the one shown, else the first whose text is the
    // typed text or begins with it.
    static int typedItem(const QComboBox &combo)
    {
        const QString typed = combo.currentText().trimmed();
        const int shown = combo.currentIndex();
        if (shown >= 0 && combo.itemText(shown).trimmed() == typed)
            return shown;
        if (typed.isEmpty())
            return kNothingTyped;
        for (int i = 0; i < combo.count(); ++i) {
            if (combo.itemText(i).trimmed() == typed)
                return i;
        }
        for (int i = 0; i < combo.count(); ++i) {
            if (combo.itemText(i).trimmed().startsWith(typed, Qt::CaseInsensitive))
                return i;
        }
        return kNoItem;
    }

    struct CellLook {
        QString text;
        QSize size;
        QRgb background;
        QRgb foreground;
        int alignment;
        int elide;
        int features;
        int state;
        int direction;
        qreal ratio;
        bool operator==(const CellLook &) const = default;
    };
    friend size_t qHash(const CellLook &look, size_t seed = 0)
    {
        return qHashMulti(seed, text::KeyHash()(look.text), look.size.width(), look.size.height(), look.background,
                          look.foreground, look.alignment, look.state);
    }

    // The palette group a cell's text is drawn in.
    static QPalette::ColorGroup textGroup(QStyle::State state)
    {
        if (!(state & QStyle::State_Enabled))
            return QPalette::Disabled;
        return state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;
    }

    // The opaque colour a cell is drawn on: its own background, or else the grid's plain one
    // (filled by the grid, not by a style sheet, and no alternate row colour over it); none
    // for any other.
    static std::optional<QColor> groundOf(const QStyleOptionViewItem &cell, const QStyle *style)
    {
        if (cell.backgroundBrush.style() == Qt::SolidPattern)
            return cell.backgroundBrush.color().alpha() == 255 ? std::optional(cell.backgroundBrush.color()) : std::nullopt;
        const auto *view = qobject_cast<const QAbstractScrollArea *>(cell.widget);
        if (cell.backgroundBrush.style() != Qt::NoBrush || !view || (cell.features & QStyleOptionViewItem::Alternate)
            || style->inherits("QStyleSheetStyle") || !view->viewport()->autoFillBackground())
            return std::nullopt;
        const QBrush &base = view->viewport()->palette().brush(view->viewport()->backgroundRole());
        if (base.style() != Qt::SolidPattern || base.color().alpha() != 255)
            return std::nullopt;
        return base.color();
    }

    // A plain text cell, not selected, current, hovered or edited, painted without scaling: its
    // look is all in the option.
    static bool drawnOnce(const QStyleOptionViewItem &cell, const QPainter &painter)
    {
        constexpr auto plain = QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::Alternate | QStyleOptionViewItem::WrapText;
        constexpr auto marked = QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver | QStyle::State_Editing;
        const QTransform &transform = painter.transform();
        return (cell.features & ~plain) == 0 && !(cell.state & marked) && !cell.rect.isEmpty() && transform.type() <= QTransform::TxTranslate
            && transform.dx() == std::floor(transform.dx()) && transform.dy() == std::floor(transform.dy());
    }

    DataWindow *m_owner;
    mutable QPointer<QWidget> m_openEditor;
    mutable QHash<CellLook, QImage> m_looks;
    mutable const QStyle *m_style = nullptr;
    mutable QFont m_font;
};

namespace {
// Mouse presses on the grid, also below the last row (row 0), before the row focus moves.
class MouseWatch final : public QObject {
public:
    MouseWatch(QTableView *grid, DataWindow *owner, std::function<void(QEvent::Type, Qt::MouseButton, const QModelIndex &, QPoint)> report)
        : QObject(owner), m_grid(grid), m_report(std::move(report))
    {
        grid->viewport()->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            m_report(event->type(), mouse->button(), m_grid->indexAt(mouse->position().toPoint()),
                     mouse->globalPosition().toPoint());
        }
        return false;
    }

private:
    QTableView *m_grid;
    std::function<void(QEvent::Type, Qt::MouseButton, const QModelIndex &, QPoint)> m_report;
};
} // namespace

DataWindow::DataWindow(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_store = std::make_shared<DataStore>(Definition());
    rebuild();
}

DataWindow::~DataWindow()
{
    // The views go first, while the store they show still exists (an open editor commits on close).
    delete m_grid;
    delete m_form;
    delete m_chartView;
}

void DataWindow::setDataObject(const Definition &definition)
{
    setStore(std::make_shared<DataStore>(definition));
}

void DataWindow::setStore(std::shared_ptr<DataStore> store)
{
    for (const auto &connection : std::as_const(m_storeConnections))
        disconnect(connection);
    m_storeConnections.clear();
    // Rows of the same grid layout are shown in the grid already built: a new grid for every
    // new store costs more than the rows it shows.
    const bool sameGrid = m_grid && m_store && store && store->definition().style() != Style::Freeform
        && !store->definition().chartPresentation()
        && store->definition().name() == m_store->definition().name()
        && store->definition().columns().size() == m_store->definition().columns().size();
    const bool sameColumns = sameGrid && sameHeadings(store->definition(), m_store->definition())
        && showsColumnsOf(*m_grid, store->definition());
    m_store = std::move(store);
    m_selected.clear();
    m_currentRow = m_store->rowCount() > 0 ? 1 : 0;
    if (sameGrid) {
        // Columns shown as the new layout has them need no new layout: the header keeps its
        // sections. The rows are shown as a retrieve shows them, the first one current.
        if (!sameColumns) {
            m_model->resetAll();
            applyColumnLayout();
        }
        keepCurrentRow(m_currentRow);
        if (sameColumns && m_summary)
            m_summary->update();
    } else {
        rebuild();
    }
    m_storeConnections << connect(m_store.get(), &DataStore::rowsReset, this, &DataWindow::onStoreReset);
    m_storeConnections << connect(m_store.get(), &DataStore::rowInserted, this, [this](int) {
        // The current row keeps its number; in an empty control the new row becomes current.
        keepCurrentRow(qMax(1, m_currentRow));
    });
    m_storeConnections << connect(m_store.get(), &DataStore::rowRemoved, this, [this](int row) {
        m_selected.remove(row);
        keepCurrentRow(qMin(m_currentRow, rowCount()));
        // The rows after it move up: the row moving into the rows measured is measured.
        if (row <= m_measuredRows)
            --m_measuredRows;
        fitRowsComingIntoView();
    });
    m_storeConnections << connect(m_store.get(), &DataStore::itemChanged, this, [this](int row, int column) {
        const QModelIndex index = m_model->cell(row, column - 1);
        emit m_model->dataChanged(index, index);
        if (m_model->hasGroupLines())
            regroupSoon();  // the groups' totals, or the groups themselves, change with it
        refreshForm();
    });
    m_storeConnections << connect(m_store.get(), &DataStore::layoutChanged, this, &DataWindow::applyColumnLayout);
    connectHeaderBand();
    const auto refreshSummary = [this] {
        if (m_summary)
            m_summary->update();
    };
    m_storeConnections << connect(m_store.get(), &DataStore::rowsReset, this, refreshSummary);
    m_storeConnections << connect(m_store.get(), &DataStore::rowInserted, this, refreshSummary);
    m_storeConnections << connect(m_store.get(), &DataStore::rowRemoved, this, refreshSummary);
    m_storeConnections << connect(m_store.get(), &DataStore::itemChanged, this, refreshSummary);
    for (auto signal : {&DataStore::rowsReset, &DataStore::layoutChanged})
        m_storeConnections << connect(m_store.get(), signal, this, &DataWindow::fitColumnsSoon);
    m_storeConnections << connect(m_store.get(), &DataStore::rowInserted, this, &DataWindow::fitColumnsSoon);
    m_storeConnections << connect(m_store.get(), &DataStore::itemChanged, this, &DataWindow::fitColumnsSoon);
    if (m_chart) {
        for (auto signal : {&DataStore::rowsReset, &DataStore::layoutChanged})
            m_storeConnections << connect(m_store.get(), signal, this, &DataWindow::redrawChartSoon);
        for (auto signal : {&DataStore::rowInserted, &DataStore::rowRemoved})
            m_storeConnections << connect(m_store.get(), signal, this, &DataWindow::redrawChartSoon);
        m_storeConnections << connect(m_store.get(), &DataStore::itemChanged, this, &DataWindow::redrawChartSoon);
    }
}

// Rows filled by code change item by item: the chart is drawn again once for a burst of changes.
void DataWindow::redrawChartSoon()
{
    if (m_chartStale)
        return;
    m_chartStale = true;
    QMetaObject::invokeMethod(this, [this] {
        if (m_chartStale)
            redrawChart();
    }, Qt::QueuedConnection);
}

void DataWindow::redrawChart()
{
    m_chartStale = false;
    if (m_chart)
        m_chart->draw(*m_store->definition().chartPresentation(), chartData(*m_store, *m_store->definition().chartPresentation()));
}

Chart *DataWindow::chart()
{
    if (m_chartStale)
        redrawChart();
    return m_chart;
}

void DataWindow::onStoreReset()
{
    m_selected.clear();
    keepCurrentRow(rowCount() > 0 ? 1 : 0);
}

void DataWindow::keepCurrentRow(int row)
{
    const int column = m_grid && m_grid->currentIndex().isValid() ? m_grid->currentIndex().column() : 0;
    m_currentRow = row;  // set first: the grid's own change below is then no row focus change
    {
        const QScopedValueRollback showing(m_showingStoreRows, true);
        const auto *grid = dynamic_cast<const Grid *>(m_grid);
        m_model->showStoreRows(grid && grid->isEditing());
    }
    if (m_grid && row > 0)
        m_grid->setCurrentIndex(m_model->cell(row, column));
    layGroupLines();
    refreshForm();
}

void DataWindow::rebuild()
{
    delete m_summary;
    delete m_grid;
    delete m_form;
    delete m_chartView;
    m_summary = nullptr;
    m_grid = nullptr;
    m_form = nullptr;
    m_chartView = nullptr;
    m_chart = nullptr;
    delete m_model;
    m_model = new StoreModel(this);
    if (m_store->definition().chartPresentation()) {
        m_chart = new Chart;
        m_chartView = new QChartView(m_chart, this);
        m_chartView->setObjectName(QStringLiteral("chart"));
        m_chartView->setRenderHint(QPainter::Antialiasing);
        // The chart only shows: Tab passes it by.
        m_chartView->setFocusPolicy(Qt::NoFocus);
        layout()->addWidget(m_chartView);
        redrawChart();
        return;
    }
    if (m_store->definition().style() == Style::Freeform) {
        buildForm();
        return;
    }
    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setModel(m_model);
    m_grid->setItemDelegate(new ColumnDelegate(this, m_grid));
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                            | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    m_grid->verticalHeader()->setDefaultSectionSize(m_store->definition().rowHeightPx());
    m_grid->horizontalHeader()->setSectionsClickable(true);
    layout()->addWidget(m_grid);
    if (SummaryLine::hasFields(*this)) {
        m_summary = new SummaryLine(*this, *m_grid);
        layout()->addWidget(m_summary);
    }
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, &DataWindow::onHeaderClicked);
    followSidewaysScroll();
    // Scrolled or grown, the grid shows rows not measured yet.
    connect(m_grid->verticalScrollBar(), &QScrollBar::valueChanged, this, &DataWindow::fitRowsComingIntoView);
    connect(m_grid->verticalScrollBar(), &QScrollBar::rangeChanged, this, &DataWindow::fitRowsComingIntoView);
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                const int row = m_model->rowOf(current);
                if (row == m_currentRow || m_showingStoreRows)
                    return;
                const int old = m_currentRow;
                m_currentRow = row;
                if (m_currentRowColour.isValid()) {
                    for (int r : {old, row}) {
                        if (r > 0)
                            emit m_model->dataChanged(m_model->cell(r, 0), m_model->cell(r, m_model->columnCount() - 1));
                    }
                }
                emit rowFocusChanged(row);
            });
    new MouseWatch(m_grid, this, [this](QEvent::Type type, Qt::MouseButton button, const QModelIndex &index, QPoint global) {
        // A group's line is no row: a click there is as one below the rows.
        const int row = m_model->rowOf(index);
        const QString column = row > 0 ? columnName(index.column()) : QString();
        if (type == QEvent::MouseButtonDblClick)
            emit doubleClicked(row, column);
        else if (button == Qt::RightButton)
            emit rightClicked(row, column, global);
        else if (button == Qt::LeftButton)
            emit clicked(row, column);
    });
    applyColumnLayout();
    layGroupLines();
}

void DataWindow::setHeaderBandShown(bool shown)
{
    if (shown == bool(m_headerBand))
        return;
    if (!shown) {
        delete m_headerBand;
        m_headerBand = nullptr;
        return;
    }
    m_headerBand = new HeaderBand(*this);
    static_cast<QBoxLayout *>(layout())->insertWidget(0, m_headerBand);
    connectHeaderBand();
    followSidewaysScroll();
}

void DataWindow::connectHeaderBand()
{
    if (!m_headerBand)
        return;
    m_headerBand->refit();
    m_storeConnections << connect(m_store.get(), &DataStore::layoutChanged, m_headerBand, &HeaderBand::refit);
    // Computed texts see the rows.
    const auto update = qOverload<>(&QWidget::update);
    m_storeConnections << connect(m_store.get(), &DataStore::rowsReset, m_headerBand, update);
    for (auto signal : {&DataStore::rowInserted, &DataStore::rowRemoved})
        m_storeConnections << connect(m_store.get(), signal, m_headerBand, update);
    m_storeConnections << connect(m_store.get(), &DataStore::itemChanged, m_headerBand, update);
}

void DataWindow::followSidewaysScroll()
{
    if (!m_headerBand || !m_grid)
        return;
    connect(m_grid->horizontalScrollBar(), &QScrollBar::valueChanged, m_headerBand, qOverload<>(&QWidget::update));
    m_grid->installEventFilter(m_headerBand);
}

QList<BandObject> DataWindow::headerObjects() const
{
    if (!m_headerBand || m_headerBand->isHidden())
        return {};
    QList<BandObject> objects = m_headerBand->objects();
    for (BandObject &o : objects)
        o.rect.translate(m_headerBand->pos());
    return objects;
}

QString DataWindow::summaryText(const QString &computedName) const
{
    return m_summary ? m_summary->text(computedName) : QString();
}

int DataWindow::lineCount() const
{
    return m_model->rowCount();
}

int DataWindow::rowOfLine(int line) const
{
    return m_model->rowOfLine(line);
}

QList<BandObject> DataWindow::lineObjects(int line) const
{
    const BandLine *group = m_grid ? m_model->groupLine(line) : nullptr;
    if (!group)
        return {};
    const Band band = group->kind == BandLine::Kind::GroupHeader ? Band::GroupHeader : Band::GroupTrailer;
    const QHeaderView *header = m_grid->horizontalHeader();
    BandPlace place;
    place.top = m_grid->rowViewportPosition(line);
    place.height = m_grid->rowHeight(line);
    place.originX = -header->offset();
    place.left = 0;
    place.width = m_grid->viewport()->width();
    place.detailHeight = m_grid->verticalHeader()->defaultSectionSize();
    place.columnSpan = [this](const QString &column) -> std::optional<std::pair<qreal, qreal>> {
        const int c = m_store->columnNumber(column) - 1;
        if (c < 0 || m_grid->isColumnHidden(c) || m_grid->columnWidth(c) <= 0)
            return std::nullopt;
        return std::pair(qreal(m_grid->columnViewportPosition(c)), qreal(m_grid->columnWidth(c)));
    };
    Scope scope;
    scope.store = m_store.get();
    scope.firstRow = group->row;
    scope.lastRow = group->lastRow;
    scope.row = group->row;
    return bandObjects(*m_store, band, scope, place);
}

void DataWindow::paintGroupLine(QPainter &painter, int line, const QRect &rect) const
{
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.fillRect(rect, m_grid->palette().brush(QPalette::Base));
    painter.setPen(m_grid->palette().color(QPalette::Text));
    const QFont font = m_grid->font();
    paintBandObjects(painter, lineObjects(line), [&font](const QFont &own) { return own == QFont() ? font : own.resolve(font); });
    painter.restore();
}

void DataWindow::layGroupLines()
{
    if (!m_grid || !m_model->hasGroupLines())
        return;
    m_grid->clearSpans();
    QHeaderView *lines = m_grid->verticalHeader();
    const Definition &d = m_store->definition();
    const int columns = m_model->columnCount();
    const int rowHeight = lines->defaultSectionSize();
    for (int line = 0; line < m_model->rowCount(); ++line) {
        int height = rowHeight;
        if (const BandLine *group = m_model->groupLine(line)) {
            height = qRound(bandLineHeight(d, group->kind == BandLine::Kind::GroupHeader ? Band::GroupHeader : Band::GroupTrailer));
            if (columns > 1)
                m_grid->setSpan(line, 0, 1, columns);
        }
        if (lines->sectionSize(line) != height)
            lines->resizeSection(line, height);
    }
}

void DataWindow::regroupSoon()
{
    if (m_groupsStale)
        return;
    m_groupsStale = true;
    QMetaObject::invokeMethod(this, [this] {
        if (!m_groupsStale)
            return;
        m_groupsStale = false;
        keepCurrentRow(m_currentRow);
    }, Qt::QueuedConnection);
}

namespace {

// Groups whose lines a column's width is measured on: more than a screen shows or is scrolled to soon.
constexpr int kMeasuredGroups = 500;

// Texts a cell shows whole: dates, times and numbers, and in a text column short texts (a
// name, an operator, a code) and figures; a longer text keeps the layout's width and is cut.
bool shownWholeAsText(const QString &text)
{
    constexpr int kShortText = 5;
    if (text.size() <= kShortText)
        return true;
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || QStringView(u"-+,.:/ ").contains(c);
    });
}

// Both values hold one and the same text, not two equal copies: comparing them costs nothing.
bool sameText(const QVariant &a, const QVariant &b)
{
    if (a.typeId() != QMetaType::QString || b.typeId() != QMetaType::QString)
        return false;
    const auto *x = static_cast<const QString *>(a.constData());
    const auto *y = static_cast<const QString *>(b.constData());
    return x->size() == y->size() && x->constData() == y->constData();
}

} // namespace

int DataWindow::cellsWidth(int column, int cellMargins, int firstRow, int lastRow) const
{
    const Column &definition = m_store->definition().columns().at(column);
    if (definition.editStyle == EditStyle::CheckBox)
        return 0;
    int needed = 0;
    QVariant measured;
    for (int row = firstRow; row <= lastRow; ++row) {
        QVariant value = m_store->item(row, column + 1);
        // A cell holding the very text of the cell measured before it (a grid of codes
        // shares one text per code) needs no more room.
        if (row > firstRow && sameText(value, measured))
            continue;
        const QString text = displayText(definition, value);
        const bool whole = shownWholeAsText(text);
        // A text column cuts a long text that is no figure: it needs no room.
        if (!text.isEmpty() && (whole || definition.type != Type::String))
            needed = qMax(needed, cellTextWidth(text, whole) + cellMargins);
        measured = std::move(value);
    }
    return needed;
}

int DataWindow::rowsToMeasure() const
{
    // Counted in the grid's lines, which are never fewer than the rows they show.
    const int screen = m_grid->viewport()->height() / qMax(1, m_grid->verticalHeader()->defaultSectionSize()) + 1;
    return qMin(rowCount(), qMax(0, m_grid->rowAt(0)) + 2 * screen);
}

int DataWindow::neededWidth(int column, int cellMargins) const
{
    const Column &definition = m_store->definition().columns().at(column);
    int needed = 0;
    if (const QString heading = m_model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(); !heading.isEmpty())
        needed = headingWidth(heading);
    needed = qMax(needed, cellsWidth(column, cellMargins, 1, m_measuredRows));
    if (m_summary) {
        for (const SummaryLine::Field &field : m_summary->fields()) {
            const Computed *computed = nullptr;
            for (const Computed &c : m_store->definition().computeds())
                if (c.name == field.name)
                    computed = &c;
            if (computed && computed->underColumn == definition.name && !(computed->alignment & Qt::TextDontClip))
                needed = qMax(needed, SummaryLine::widthFor(QFontMetrics(field.font), field.text));
        }
    }
    if (m_model->hasGroupLines())
        needed = qMax(needed, groupFieldsWidth(definition.name));
    return needed;
}

int DataWindow::widthFor(const QString &column, const QString &text) const
{
    if (!m_grid)
        return 0;
    keepMeasuresToFonts();
    int needed = cellTextWidth(text, true) + cellMargins();
    if (m_summary) {
        for (const SummaryLine::Field &field : m_summary->fields()) {
            for (const Computed &c : m_store->definition().computeds())
                if (c.name == field.name && c.underColumn == column)
                    needed = qMax(needed, SummaryLine::widthFor(QFontMetrics(field.font), text));
        }
    }
    return needed;
}

int DataWindow::groupFieldsWidth(const QString &column) const
{
    const Definition &d = m_store->definition();
    const auto shown = [&d](const Computed &c) {
        return c.visible && !(c.alignment & Qt::TextDontClip)
            && ((c.band == Band::GroupHeader && hasGroupHeader(d)) || (c.band == Band::GroupTrailer && hasGroupTrailer(d)));
    };
    int needed = 0;
    QVector<std::pair<int, int>> groups;
    for (const Computed &c : d.computeds()) {
        if (!shown(c) || c.underColumn.compare(column, Qt::CaseInsensitive) != 0)
            continue;
        if (groups.isEmpty())
            groups = m_store->groups().mid(0, kMeasuredGroups);
        const QFontMetrics metrics(c.font == QFont() ? m_grid->font() : c.font.resolve(m_grid->font()));
        for (const auto &[first, last] : std::as_const(groups))
            needed = qMax(needed, SummaryLine::widthFor(metrics, computedText(c, Scope{m_store.get(), first, last, first, 0, 0})));
    }
    return needed;
}

int DataWindow::cellMargins() const
{
    const int rowHeight = m_grid->verticalHeader()->defaultSectionSize();
    if (m_cellMargins >= 0 && m_cellMarginsRowHeight == rowHeight)
        return m_cellMargins + (m_grid->showGrid() ? 1 : 0);
    QStyleOptionViewItem option;
    option.initFrom(m_grid->viewport());
    option.font = m_grid->font();
    option.fontMetrics = m_grid->fontMetrics();
    option.features = QStyleOptionViewItem::HasDisplay;
    // The style gives a text the cell less its margins, or less where the text is shorter, and
    // writes it inside a padding on each side (the focus frame's margin and a pixel).
    option.rect = QRect(0, 0, 200, rowHeight);
    option.text = QString(option.rect.width(), QLatin1Char('0'));
    const int textPadding = m_grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_grid) + 1;
    m_cellMargins = option.rect.width() - m_grid->style()->subElementRect(QStyle::SE_ItemViewItemText, &option, m_grid).width()
        + 2 * textPadding;
    m_cellMarginsRowHeight = rowHeight;
    return m_cellMargins + (m_grid->showGrid() ? 1 : 0);
}

void DataWindow::keepMeasuresToFonts() const
{
    const QString fonts = m_grid->horizontalHeader()->font().key() + QLatin1Char('|') + m_grid->font().key()
        + QLatin1Char('|') + m_grid->style()->name();
    if (fonts == m_measuredFonts)
        return;
    m_measuredFonts = fonts;
    m_headingWidths.clear();
    m_cellTextWidths.clear();
    m_cellMargins = -1;
}

int DataWindow::headingWidth(const QString &heading) const
{
    if (const auto known = m_headingWidths.constFind(heading); known != m_headingWidths.cend())
        return *known;
    const QHeaderView *header = m_grid->horizontalHeader();
    QStyleOptionHeader option;
    option.initFrom(header);
    option.text = heading;
    option.rect = QRect(0, 0, 1000, qMax(header->height(), header->sizeHint().height()));
    const QRect room = header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header);
    const int width = header->fontMetrics().boundingRect(room, Qt::AlignCenter, heading).width() + option.rect.width() - room.width();
    m_headingWidths.insert(heading, width);
    return width;
}

int DataWindow::cellTextWidth(const QString &text, bool shownWhole) const
{
    // Texts shown whole (figures, codes, short texts) repeat down a column: their widths are kept.
    if (!shownWhole)
        return m_grid->fontMetrics().horizontalAdvance(text);
    constexpr qsizetype kKeptTexts = 8192;
    auto known = m_cellTextWidths.constFind(text);
    if (known == m_cellTextWidths.cend()) {
        if (m_cellTextWidths.size() >= kKeptTexts)
            m_cellTextWidths.clear();
        known = m_cellTextWidths.insert(text, m_grid->fontMetrics().horizontalAdvance(text));
    }
    return *known;
}

void DataWindow::refuseCellText(const QString &refusal)
{
    m_lastCommitOk = false;
    if (auto *grid = dynamic_cast<Grid *>(m_grid))
        grid->keepEditorOpen();  // what was typed stays, to be corrected
    refuseTyped(refusal);
}

void DataWindow::widenShownColumns(const std::function<int(int column, int cellMargins)> &needed)
{
    keepMeasuresToFonts();
    const int margins = cellMargins();
    for (int c = 0; c < m_store->definition().columns().size(); ++c) {
        // A column set to no width is hidden by its width (the print tool's unmarked columns).
        if (m_grid->isColumnHidden(c) || m_grid->columnWidth(c) == 0)
            continue;
        if (const int width = needed(c, margins); m_grid->columnWidth(c) < width)
            m_grid->setColumnWidth(c, width);
    }
}

void DataWindow::fitColumns()
{
    m_columnsStale = false;
    if (!m_grid)
        return;
    m_measuredRows = rowsToMeasure();
    widenShownColumns([this](int c, int margins) { return neededWidth(c, margins); });
    // A grid laid out without a horizontal scroll bar gets one where its columns (grown past the
    // layout's widths, or wider than its view as laid out) do not fit the view: none shows while
    // they fit.
    if (m_grid->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
        m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void DataWindow::fitRowsComingIntoView()
{
    if (m_columnsStale || !m_grid)
        return;
    const int from = m_measuredRows + 1;
    const int through = rowsToMeasure();
    if (through < from)
        return;
    m_measuredRows = through;
    widenShownColumns([&](int c, int margins) { return cellsWidth(c, margins, from, through); });
}

// Rows filled by code arrive one by one: the columns are measured once for a burst of them.
void DataWindow::fitColumnsSoon()
{
    if (m_columnsStale || !m_grid)
        return;
    m_columnsStale = true;
    QMetaObject::invokeMethod(this, [this] {
        if (m_columnsStale)
            fitColumns();
    }, Qt::QueuedConnection);
}

void DataWindow::applyColumnLayout()
{
    if (m_summary)
        m_summary->update();
    if (m_grid) {
        const auto &columns = m_store->definition().columns();
        for (int c = 0; c < columns.size(); ++c) {
            m_grid->setColumnHidden(c, !columns.at(c).isVisible);
            m_grid->setColumnWidth(c, columns.at(c).widthPx);
        }
        emit m_model->headerDataChanged(Qt::Horizontal, 0, qMax(0, int(columns.size()) - 1));
        fitColumns();
    }
    if (m_form)
        buildForm();
}

void DataWindow::buildForm()
{
    delete m_form;
    m_form = new QWidget(this);
    m_form->setObjectName(QStringLiteral("form"));
    layout()->addWidget(m_form);
    const Definition &d = m_store->definition();
    const bool placed = !d.placements().isEmpty();
    auto *formLayout = placed ? nullptr : new QFormLayout(m_form);
    auto addColumn = [&](const Column &column, const QRectF &rect, const QRectF &labelRect) {
        QWidget *editor;
        if (column.editStyle == EditStyle::CheckBox) {
            auto *box = new QCheckBox(column.headingText, m_form);
            connect(box, &QCheckBox::clicked, this, [this, column](bool on) {
                if (m_currentRow > 0 && !commitItem(m_currentRow, m_store->columnNumber(column.name), on ? column.checkedValue : column.uncheckedValue))
                    refreshForm();
            });
            editor = box;
        } else {
            editor = editorFor(column, m_form);
            if (auto *combo = qobject_cast<QComboBox *>(editor)) {
                connect(combo, &QComboBox::activated, this, [this, column, combo](int) {
                    if (m_currentRow > 0 && !commitItem(m_currentRow, m_store->columnNumber(column.name), combo->currentData()))
                        refreshForm();
                });
            } else if (auto *edit = qobject_cast<QLineEdit *>(editor)) {
                connect(edit, &QLineEdit::editingFinished, this, [this, column, edit] {
                    if (m_currentRow < 1 || !edit->isModified())
                        return;
                    edit->setModified(false);
                    QString refusal;
                    const auto typed = typedValue(column, edit->text(), refusal);
                    if (!typed) {
                        // What was typed stays, to be corrected; the next take checks it again.
                        m_lastCommitOk = false;
                        edit->setModified(true);
                        refuseTyped(refusal);
                        return;
                    }
                    if (!commitItem(m_currentRow, m_store->columnNumber(column.name), *typed))
                        refreshForm();
                });
            }
        }
        editor->setObjectName(column.name);
        editor->setEnabled(column.isEditable && !m_readOnly);
        if (placed) {
            editor->setGeometry(rect.toRect());
            if (!labelRect.isEmpty()) {
                auto *label = new QLabel(column.headingText, m_form);
                label->setObjectName(column.name + QStringLiteral("_t"));
                label->setGeometry(labelRect.toRect());
            }
        } else if (column.editStyle == EditStyle::CheckBox) {
            formLayout->addRow(editor);
        } else {
            auto *label = new QLabel(column.headingText, m_form);
            label->setObjectName(column.name + QStringLiteral("_t"));
            formLayout->addRow(label, editor);
        }
    };
    if (placed) {
        for (const Placement &p : d.placements()) {
            if (const Column *column = d.findColumn(p.column); column && column->isVisible)
                addColumn(*column, p.rect, p.labelRect);
        }
    } else {
        for (const Column &column : d.columns()) {
            if (column.isVisible)
                addColumn(column, {}, {});
        }
    }
    m_form->show();
    refreshForm();
}

void DataWindow::refreshForm()
{
    if (!m_form)
        return;
    for (const Column &column : m_store->definition().columns()) {
        QWidget *editor = m_form->findChild<QWidget *>(column.name, Qt::FindDirectChildrenOnly);
        if (!editor)
            continue;
        const QVariant value = m_currentRow > 0 ? m_store->item(m_currentRow, column.name) : QVariant();
        if (auto *box = qobject_cast<QCheckBox *>(editor)) {
            box->setChecked(value.toString() == column.checkedValue.toString());
        } else if (auto *combo = qobject_cast<QComboBox *>(editor)) {
            combo->setCurrentIndex(-1);
            for (int i = 0; i < combo->count(); ++i) {
                if (combo->itemData(i).toString().trimmed() == value.toString().trimmed())
                    combo->setCurrentIndex(i);
            }
        } else if (auto *edit = qobject_cast<QLineEdit *>(editor)) {
            if (!edit->hasFocus() || !edit->isModified())
                edit->setText(column.isEditable ? editText(column, value) : displayText(column, value));
        }
    }
}

int DataWindow::retrieve(const QVariantList &arguments)
{
    Transaction &transaction = transObject();
    const int rows = m_store->retrieve(transaction, arguments);
    if (rows < 0) {
        msg::messageBox(QStringLiteral("错误"), QStringLiteral("检索数据出错!\n") + m_store->errorText(), msg::Icon::StopSign);
        return -1;
    }
    emit retrieveEnd(rows);
    return rows;
}

bool DataWindow::setRow(int row)
{
    if (row < 1 || row > rowCount())
        return false;
    if (m_grid) {
        const int column = m_grid->currentIndex().isValid() ? m_grid->currentIndex().column() : 0;
        m_grid->setCurrentIndex(m_model->cell(row, column));
    } else if (row != m_currentRow) {
        m_currentRow = row;
        refreshForm();
        emit rowFocusChanged(row);
    }
    return true;
}

void DataWindow::scrollToRow(int row)
{
    if (rowCount() == 0)
        return;
    row = qBound(1, row, rowCount());
    setRow(row);
    if (m_grid)
        m_grid->scrollTo(m_model->cell(row, 0));
}

void DataWindow::selectRow(int row, bool selected)
{
    if (row == 0) {
        m_selected.clear();
        if (selected) {
            for (int r = 1; r <= rowCount(); ++r)
                m_selected.insert(r);
        }
    } else if (selected) {
        m_selected.insert(row);
    } else {
        m_selected.remove(row);
    }
    if (m_model->rowCount() > 0)
        emit m_model->dataChanged(m_model->index(0, 0), m_model->index(m_model->rowCount() - 1, m_model->columnCount() - 1));
}

QString DataWindow::columnName(int index) const
{
    const auto &columns = m_store->definition().columns();
    return index >= 0 && index < columns.size() ? columns.at(index).name : QString();
}

QString DataWindow::getColumnName() const
{
    if (m_grid && m_grid->currentIndex().isValid())
        return columnName(m_grid->currentIndex().column());
    if (m_form) {
        if (QWidget *focused = m_form->focusWidget())
            return focused->objectName();
    }
    return {};
}

bool DataWindow::setColumn(const QString &column)
{
    const int c = m_store->columnNumber(column);
    if (c < 1)
        return false;
    if (m_grid) {
        m_grid->setCurrentIndex(m_model->cell(qMax(1, m_currentRow), c - 1));
    } else if (m_form) {
        if (QWidget *editor = m_form->findChild<QWidget *>(column, Qt::FindDirectChildrenOnly))
            editor->setFocus();
    }
    return true;
}

void DataWindow::focusEditableCell()
{
    if (m_grid) {
        const auto editable = [this](int column) {
            const QModelIndex cell = m_model->cell(qMax(1, m_currentRow), column);
            return !m_grid->isColumnHidden(column) && (m_model->flags(cell) & Qt::ItemIsEditable);
        };
        const QModelIndex current = m_grid->currentIndex();
        if (!current.isValid() || !editable(current.column())) {
            const QHeaderView *header = m_grid->horizontalHeader();
            for (int visual = 0; visual < header->count(); ++visual) {
                if (editable(header->logicalIndex(visual))) {
                    m_grid->setCurrentIndex(m_model->cell(qMax(1, m_currentRow), header->logicalIndex(visual)));
                    break;
                }
            }
        }
        m_grid->setFocus();
    } else if (m_form) {
        for (const Column &column : m_store->definition().columns()) {
            QWidget *editor = m_form->findChild<QWidget *>(column.name, Qt::FindDirectChildrenOnly);
            if (editor && editor->isEnabled() && !editor->isHidden()) {
                editor->setFocus();
                break;
            }
        }
    }
}

bool DataWindow::acceptText()
{
    m_lastCommitOk = true;
    if (m_grid) {
        auto *delegate = static_cast<ColumnDelegate *>(m_grid->itemDelegate());
        if (QWidget *editor = delegate->openEditor()) {
            emit delegate->commitData(editor);
            emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    } else if (m_form) {
        if (auto *edit = qobject_cast<QLineEdit *>(m_form->focusWidget()); edit && edit->isModified())
            emit edit->editingFinished();
    }
    return m_lastCommitOk;
}

void DataWindow::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    if (m_form)
        buildForm();
}

void DataWindow::setCurrentRowColour(const QColor &colour)
{
    m_currentRowColour = colour;
}

void DataWindow::setCellBackground(CellColour colour)
{
    m_background = std::move(colour);
}

void DataWindow::setCellForeground(CellColour colour)
{
    m_foreground = std::move(colour);
}

void DataWindow::onHeaderClicked(int section)
{
    const QString column = columnName(section);
    emit headerClicked(column);
    if (!m_headerSort)
        return;
    m_sortAscending = column == m_sortColumn ? !m_sortAscending : true;
    m_sortColumn = column;
    m_store->setSort(QVector<SortKey>{{column, m_sortAscending}});
    m_store->sort();
    m_grid->horizontalHeader()->setSortIndicatorShown(true);
    m_grid->horizontalHeader()->setSortIndicator(section, m_sortAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

bool DataWindow::commitItem(int row, int column, const QVariant &value)
{
    const QString name = columnName(column - 1);
    if ((m_itemCheck && !m_itemCheck(row, name, value)) || !m_store->setItem(row, column, value)) {
        m_lastCommitOk = false;
        return false;
    }
    emit itemChanged(row, name, value);
    return true;
}

Transaction &DataWindow::transObject() const
{
    return m_transaction ? *m_transaction : db::sqlca();
}

} // namespace dw
