#pragma once

#include <QAbstractTableModel>
#include <QIcon>
#include <QPixmap>
#include <QStringList>
#include <QVector>
#include <QWidget>
#include <functional>

class QListView;
class QStackedLayout;
class QTreeView;

// The rooms of a board as a list view: one item per room with a picture and the texts of its
// columns; the first text is the item's label. Views: 0 large icons, 1 detailed (a report with
// column headings), 2 small icons, 3 list. The items stand sorted ascending by label unless a
// column was sorted since they were set. Indexes are 0-based rows of the current order, -1 for
// none.
class room_list_view : public QWidget {
    Q_OBJECT
public:
    struct Item {
        QStringList texts;
        int picture = 0;  // position in the large-picture list, from 1
    };

    explicit room_list_view(QWidget *parent = nullptr);

    // The large pictures, position 1 first, each shown at 68 by 68; the small pictures are the
    // same at 16 by 16.
    void setLargePictures(const QList<QPixmap> &pictures);
    int pictureCount() const { return int(m_model.pictures.size()); }

    // Replaces the columns (headings and widths in pixels) and drops every item.
    void setColumns(const QStringList &headings, const QList<int> &widths);
    QStringList headings() const { return m_model.headings; }
    // Replaces the items; they are ordered by label.
    void setItems(QVector<Item> items);
    // Both at once. When the labels stand as they are (the same rooms after a refresh), the
    // items are updated in place and only the changed ones redrawn; otherwise the list is
    // rebuilt. Either way the selection is gone and the items are in label order.
    void setColumnsAndItems(const QStringList &headings, const QList<int> &widths, QVector<Item> items);
    void clear();
    // Changes whenever the items do (set, cleared, sorted): whoever set them can tell whether
    // they stand as set.
    quint64 itemsVersion() const { return m_itemsVersion; }
    // No item selected and none current, as after setting the items.
    void clearSelection();

    int itemCount() const { return int(m_model.items.size()); }
    QString label(int index) const;
    QString text(int index, int column) const;  // column from 1
    int picture(int index) const;

    int view() const { return m_view; }
    void setView(int view);

    int selectedIndex() const;
    void selectItem(int index);

    // Sorts the items by the text of a column (from 1).
    void sortByColumn(int column, Qt::SortOrder order);

    QListView *iconView() const { return m_icons; }
    QTreeView *reportView() const { return m_report; }

signals:
    // A left click (index -1 on empty space), a right click with the pointer's screen position,
    // and a click on a column heading of the report (column from 1).
    void clicked(int index);
    void rightClicked(int index, const QPoint &globalPosition);
    void columnClicked(int column);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class Model : public QAbstractTableModel {
    public:
        int rowCount(const QModelIndex &parent = {}) const override;
        int columnCount(const QModelIndex &parent = {}) const override;
        QVariant data(const QModelIndex &index, int role) const override;
        QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
        void reset(const std::function<void()> &change);
        void reorder(const std::function<void()> &change);

        QStringList headings;
        QVector<Item> items;
        QVector<QIcon> pictures;
        bool smallIcons = false;
    };

    QModelIndex indexAt(QObject *viewport, const QPoint &position) const;
    // In the order of their labels, items of the same label in the order given.
    void sortByLabel(QVector<Item> &items);
    bool sameLabels(const QVector<Item> &items) const;

    Model m_model;
    QStackedLayout *m_stack = nullptr;
    QListView *m_icons = nullptr;
    QTreeView *m_report = nullptr;
    QList<int> m_widths;
    int m_view = 0;
    // The labels of the last items sorted, in the order they were given, and the place each
    // of them took: a refresh mostly gives the same rooms in the same order again.
    QStringList m_givenLabels;
    QVector<qsizetype> m_sortedOrder;
    quint64 m_itemsVersion = 0;
};
