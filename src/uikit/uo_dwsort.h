// A list that sorts by a clicked column heading and shows its current row on a pale pink band.
#pragma once

#include "platform/dw_control.h"

// A header click sorts by that column: ascending first, each further click on the same heading
// flips the order, a click on another heading sorts that column ascending. The header shows
// the sort column and direction. Only the latest column sorts (no secondary keys).
//
// A window's own handling of headerClicked, connected after construction, runs after the
// sort (it extends the click). A window that replaces the click calls setSortOnClick(false):
// heading clicks then only reach the window, and the list keeps just its current-row band.
class uo_dwsort : public dw::DataWindow {
    Q_OBJECT
public:
    explicit uo_dwsort(QWidget *parent = nullptr);

    // The current sort: its column (empty before the first heading click) and direction,
    // "A" ascending or "D" descending. Kept until the next heading click.
    const QString &orderColumn() const { return is_ordercol; }
    const QString &sortType() const { return is_sorttype; }

    void setSortOnClick(bool enabled) { m_sortOnClick = enabled; }
    bool sortsOnClick() const { return m_sortOnClick; }

    // The click on the heading text `headingName` (a column's heading is named after the
    // column with "_t" appended): sorts by the heading's column, toggling as described above.
    void sortByHeading(const QString &headingName);

    // The sort mark on a header section (-1: none), ascending or descending.
    void of_asc(int section);
    void of_des(int section);

private:
    void markSection(int section, Qt::SortOrder order);

    QString is_ordercol;
    QString is_sorttype = QStringLiteral("D");
    bool m_sortOnClick = true;
};
